#pragma once
// The fee structure windows: FrmClassfeestruct ("Monthly Fee Structure", a class and
// fee month with a due date) and FrmAdmfeestruct ("Admission Fee Structure", a class).
// Both keep one structure per serial number: its fee lines are entered in Particulars
// and Amount, added with Ok and taken back from the grid with Enter or a double-click;
// Accept / Modify stores it, Delete keeps a copy in the recycle bin.
//
// Controls: serial Text1 (hidden Text9 the number held, Check3 typed), Class Text18
// (code Text5, "+" Command5), Fee Month Text19 (code Text7, "+" Command8) and Due Date
// MaskEdBox1 on the monthly window, Particulars Text20 (code Text13, "+" Command6),
// Amount Text6, Ok Command1, lines MSHFlexGrid1, No. Of Items Label10, Grand Total
// Label21, Remarks Text2, Accept/Modify Command2, Delete Command3, Reject Command4,
// tree TreeView1, F2 list Frame10 with MSHFlexGrid3 and Label2, hidden fee group Text8.

#include "fees/FeeLookups.h"
#include "fees/ModClassfeestruct.h"
#include "masters/MasterWindowParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <optional>

class QTreeWidget;

namespace raridi::fees {

class LineGridKeys;

class FeeStructureForm : public QWidget {
    Q_OBJECT
public:
    FeeStructureForm(StructureKind kind, QWidget *parent = nullptr);

    StructureKind kind() const { return kind_; }
    QString menuKey() const;

    void ShowStructure();
    void AddFeeLine();
    void TakeBackFeeLine();
    Money shownTotal() const;
    void SaveStructure();
    void DeleteStructure();
    void ListStructures();
    void FillStructureTree();

    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void resetLineGrid();
    void fillLineGrid();
    void setTotals(int items, const Money &total);
    bool duplicateRefused(QLineEdit *box);
    // The box a refusal's field names (null: none).
    QWidget *fieldBox(EntryField f) const;
    void focusField(EntryField f);
    void deleteClicked();
    void rejectClicked();
    void escapeFromParticulars();
    void escapeFromRemarks();

    StructureKind kind_;
    bool monthly_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text9_ = nullptr;
    QCheckBox *check3_ = nullptr;
    MasterPick class_; // Class Text18, its code Text5, "+" Command5
    MasterPick month_; // Fee Month Text19, its code Text7, "+" Command8 (the monthly window)
    ui::MaskedDateEdit *mask1_ = nullptr;
    MasterPick head_; // Particulars Text20, its code Text13, "+" Command6
    QLineEdit *text6_ = nullptr;
    QLineEdit *text8_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QPushButton *command1_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored structure as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new structure.
    std::optional<qint64> shownStamp_;
    masters::parts::EntryButtons buttons_; // Accept Command2, Delete Command3, Reject Command4
    QLabel *label10_ = nullptr;
    QLabel *label21_ = nullptr;
    ui::FlexGrid *lines_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    masters::parts::ListFrame pick_; // the F2 list Frame10 with MSHFlexGrid3 and its search Label2
    ui::KeyRouter *keys_ = nullptr;
    LineGridKeys *gridKeys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    std::vector<FeeLine> feeLines_;
    std::optional<FeeLine> heldBack_; // a line taken back into the entry boxes
    bool closed_ = false;
};

class FrmClassfeestruct : public FeeStructureForm {
    Q_OBJECT
public:
    explicit FrmClassfeestruct(QWidget *parent = nullptr) : FeeStructureForm(StructureKind::Monthly, parent) {}
    void LoadClassFeeStructure() { ShowStructure(); }
    void AddClassFeeLine() { AddFeeLine(); }
    void EditClassFeeLine() { TakeBackFeeLine(); }
    void SaveClassFeeStructure() { SaveStructure(); }
    void DeleteClassFeeStructure() { DeleteStructure(); }
    void ListClassFeeStructures() { ListStructures(); }
    void BuildFeeStructureTree() { FillStructureTree(); }
};

class FrmAdmfeestruct : public FeeStructureForm {
    Q_OBJECT
public:
    explicit FrmAdmfeestruct(QWidget *parent = nullptr) : FeeStructureForm(StructureKind::Admission, parent) {}
    void ShowAdmissionFeeStructure() { ShowStructure(); }
    void AddAdmissionFeeStructureLine() { AddFeeLine(); }
    void TakeBackAdmissionFeeLine() { TakeBackFeeLine(); }
    void SaveAdmissionFeeStructure() { SaveStructure(); }
    void DeleteAdmissionFeeStructure() { DeleteStructure(); }
    void ListAdmissionFeeStructures() { ListStructures(); }
    void FillAdmissionFeeStructureTree() { FillStructureTree(); }
};

} // namespace raridi::fees
