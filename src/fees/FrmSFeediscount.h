#pragma once
// The student fee discount screen frmSFeediscount ("Students Fees Discount"): Serial No.
// Text1 (held number Text11, typed flag Check2), Serial Date MaskEdBox1, Student Name
// Text12 (admission number Text10), the discount grid MSHFlexGrid1 (fee month,
// particulars, amount, paid, dues, DISCOUNT, hidden bill number, fee month number and
// fee head), Total Discount Label10, Remarks Text2, Accept/Modify Command2, Delete
// Command3, Reject Command4. Choosing the student of a new entry lists the student's
// open bill lines with their whole dues proposed; only the DISCOUNT column is typed
// into, never above the line's dues.

#include "ui/EntryMode.h"
#include "fees/ModSFeeDis.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::fees {

class FrmSFeediscount : public QWidget {
    Q_OBJECT
public:
    explicit FrmSFeediscount(QWidget *parent = nullptr);

    void SetFeeDiscountGrid();
    void ListOpenBillLinesForDiscount();
    void ShowStudentFeeDiscount();
    void SaveStudentFeeDiscount();
    void DeleteStudentFeeDiscount();
    // Puts a number into the serial number box (the screen shows that entry).
    void setSerialNo(const QString &number);
    // A new entry under the next free number held for this desktop.
    void offerNextNumber();

    std::function<void()> closeWindow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillGrid(const std::vector<FeeDiscountEntryLine> &lines, bool blankRowWhenEmpty);
    void refreshTotal();
    bool gridKey(QKeyEvent *k);
    bool saved() const;
    // The stamp of the stored entry as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;

    QLineEdit *text1_ = nullptr, *text11_ = nullptr, *text12_ = nullptr, *text10_ = nullptr, *text2_ = nullptr;
    QCheckBox *check1_ = nullptr, *check2_ = nullptr, *check4_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    QLabel *label10_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *studentBox_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// The Fees menu's new entry (mode 0, in the main window's front panel) or a stored entry
// shown modally over the caller (mode 1, the ledger's "DIS::" lines).
QWidget *OpenStudentFeeDiscount(const QString &number, QWidget *caller, int mode);

} // namespace raridi::fees
