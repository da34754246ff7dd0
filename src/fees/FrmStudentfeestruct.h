#pragma once
// The demand bill screen FrmStudentfeestruct ("Monthly Demand Bill Creation"): the
// clerk picks the fee month and the class, ticks students (Space, double-click, F3 for
// all), adjusts the shared fee lines and bills them with Accept; a stored bill typed
// into the serial number box is shown, modified or deleted.
//
// Controls: serial Text1, date MaskEdBox1, Fee Month Text19 (code Text7), Class Text18
// (code Text5), Due Date MaskEdBox2, students MSHFlexGrid2 (ticked count Text8, F3 flag
// Check1), Particulars Text20 (code Text13), Fee Amt Text3, Discount Text4, Amount Text6
// (read-only), Ok Command1, lines MSHFlexGrid1, Grand Total Label21, Remarks Text2,
// Vehical Fee Discount Check4 and Text25, Accept/Modify Command2, Print Preview
// Command5, Delete Command3, Reject Command4; Check2 is ticked while a stored bill is
// shown. After a run of new bills the clerk may preview them at once.

#include "fees/DemandBills.h"
#include "fees/FeeLookups.h"
#include "ui/EntryMode.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::fees {

class FrmStudentfeestruct : public QWidget {
    Q_OBJECT
public:
    // A stored bill's number: the screen shows that bill and reserves no number.
    explicit FrmStudentfeestruct(QWidget *parent = nullptr, qint64 billNo = 0);
    ~FrmStudentfeestruct() override;

    void ListUnbilledStudents();
    void FillFeeLinesFromStructure();
    void ToggleStudentTick(int row);
    void ToggleAllStudentTicks();
    void AddFeeLine();
    void RemoveFeeLine();
    void SaveDemandBills();
    void LoadDemandBill();
    void DeleteDemandBill();
    void ListDemandBills();
    // Print Preview: the bill of the student in the first row, for the month and class.
    void PreviewShownBill();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void setupStudentGrid();
    void setupLineGrid();
    void showLines();
    void paintTick(int row, bool on);
    // The entry's checks both the line and the save make, each said with its box focused.
    bool serialNumberGiven() const;
    bool classAndMonthGiven() const;
    void newBill();
    void releaseNumber();
    // The next number held into the number box; true when it is there. At the Accept, a
    // number that could not be read is said as nothing saved.
    bool reserveNumber(bool atAccept = false);
    std::vector<BillGridLine> gridLines() const;

    MasterPick month_; // Fee Month Text19, its code Text7
    MasterPick class_; // Class Text18, its code Text5
    MasterPick head_;  // Particulars Text20, its code Text13, "+" Command6
    QLineEdit *text1_ = nullptr, *text8_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text6_ = nullptr,
              *text2_ = nullptr, *text25_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr, *mask2_ = nullptr;
    QCheckBox *check1_ = nullptr, *check2_ = nullptr, *check4_ = nullptr;
    ui::FlexGrid *students_ = nullptr, *lines_ = nullptr;
    QLabel *label21_ = nullptr, *label2_ = nullptr, *label10_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    ui::FlexGrid *list_ = nullptr;
    bool listing_ = false;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *command1_ = nullptr, *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    QPushButton *command5_ = nullptr; // Print Preview
    ui::KeyRouter *keys_ = nullptr;

    BillSettings settings_;
    std::vector<BillGridLine> feeLines_;
    qint64 heldNumber_ = 0; // the bill number this screen holds, 0 none
    StoredBill shown_;
};

// Opens the demand bill screen: mode 0 new bills (the Fees menu's screen), mode 1 one
// stored bill in a modal window of its own (F4 on a bill of the receipt screen, a
// ledger line's drill-down), leaving an open run alone.
void OpenDemandBillCreation(QWidget *parent, qint64 billNo, int mode);

} // namespace raridi::fees
