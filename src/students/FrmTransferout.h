#pragma once
// "Students Transfer Out": a student leaving the school. Controls: number Text1 (held
// number Text16, typed flag Check2), date MaskEdBox1, student Text12 (admission number
// Text10, account Text13, both hidden), type Text23, Up To Date MaskEdBox2 (panel
// Picture2), Prev. Exam Text22 (panel Picture6), Passing Year Text2 (panel Picture5),
// Text6, Text5, Text7, Text14, Text15, Text21, reason Text17, activities Text18 to
// Text20; the student panel Label2 ... Label24 with the photo Image2; the ledger grid
// MSHFlexGrid1 with the totals Label20 (Dr) and Label22 (Cr); Accept Command2, Print
// Preview Command7, Delete Command3, Reject Command4; the list Frame10 with
// MSHFlexGrid3 and its search label Label17.

#include "masters/DocumentEntryScreen.h"
#include "students/ModTransferout.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::students {

class FrmTransferout : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmTransferout(QWidget *parent = nullptr);

    void ShowTransferRecord();
    void LoadTransferStudent();
    void SaveTransferRecord();
    void DeleteTransferRecord();
    void ListTransfers();
    void PrintPreview();

    // The panels that the type shows: Passing Year, Prev. Exam, Up To Date.
    void showPanelsForType();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored transfer as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    QLabel *label(const char *name) const;
    TransferEntry entry() const;
    void focusField(TransferField f);
    void fillLedger();
    void typeEnter();
    void openTypeList();

    ui::MaskedDateEdit *date_ = nullptr;
    ui::MaskedDateEdit *upto_ = nullptr;
    // The panels that the type shows (showPanelsForType).
    struct TypePanels {
        QWidget *upTo = nullptr;
        QWidget *passingYear = nullptr;
        QWidget *prevExam = nullptr;
    };
    TypePanels typePanels_;
    QLabel *photo_ = nullptr;
    QPushButton *print_ = nullptr;
    ui::FlexGrid *ledger_ = nullptr;
};

} // namespace raridi::students
