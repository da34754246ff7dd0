#pragma once
// The monthly fee receipt screen FrmFeeReceipt ("Monthly Fee Receipt"): the clerk picks
// the number, the receipt date, the From and To dates and the student; the grid fills
// with what the student owes for the period; lines are changed or added one at a time in
// the line-entry row and the receipt is accepted in one transaction. A saved receipt is
// called back by its number, changed, deleted or previewed.
//
// Controls: Serial No. Text1, Receipt Date MaskEdBox1, From MaskEdBox2, To MaskEdBox3,
// Student Name Text12 (admission no. Text10), Payment Mode Text23, M.O.P. No. Text5,
// line entry Text9 (month, code Text13), Text14 (fee name, code Text15), Text17 fee,
// Text38 discount, Text39 net, Text18 prev. paid, Text19 dues, Text20 paid, Ok Command1,
// grid MSHFlexGrid1, summary Label5/Label7/Label9/Label17/Label21, totals Text34-Text37,
// Remarks Text2, Accept Command2, Print Preview Command5, Delete Command3, Reject
// Command4; hidden: Text29 ledger account, Text30 class, Text31 section, Text32 ward
// type, Text33 registration no.

#include "fees/monthly/ModFeeReceipt.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <optional>

namespace raridi::fees {

class FrmFeeReceipt : public QWidget {
    Q_OBJECT
public:
    enum Col { CMonth = 0, CFee, CFeeAmt, CDis, CNet, CPrev, CDues, CPaid, CMonthNo, CFeeNo, CBillDate, CType, CTono,
               CPrevType, CFromNo, CCount };

    explicit FrmFeeReceipt(QWidget *parent = nullptr);
    ~FrmFeeReceipt() override;

    void StartNewReceipt();
    bool ShowMonthlyFeeReceipt(qint64 number);
    void ShowFeeReceiptStudent();
    void CollectDueFeeLines();
    void EditFeeReceiptLine(int row); // takes the grid row into the entry row
    void AddFeeReceiptLine();         // Ok
    void SaveMonthlyFeeReceipt();     // Accept
    void DeleteMonthlyFeeReceipt();
    void PrintPreview();

    qint64 shownNumber() const { return number_; }
    std::vector<FeeReceiptLine> lines() const;

private:
    bool numberBoxLeft();
    void build();
    void setGridLayout();
    void fillGrid(const std::vector<FeeReceiptLine> &lines);
    void putLine(int row, const FeeReceiptLine &l);
    FeeReceiptLine lineAt(int row) const;
    void showTotals();
    void clearEntry();
    void recomputeEntry();
    void releaseHeld();
    bool refuseIfMoneyReceipt();
    bool numberMayBeUsed();

    QLineEdit *text1_ = nullptr, *text12_ = nullptr, *text23_ = nullptr, *text5_ = nullptr, *text9_ = nullptr,
              *text14_ = nullptr, *text17_ = nullptr, *text38_ = nullptr, *text39_ = nullptr, *text18_ = nullptr,
              *text19_ = nullptr, *text20_ = nullptr, *text2_ = nullptr;
    QLineEdit *text10_ = nullptr, *text13_ = nullptr, *text15_ = nullptr, *text29_ = nullptr, *text30_ = nullptr,
              *text31_ = nullptr, *text32_ = nullptr, *text33_ = nullptr, *text34_ = nullptr, *text35_ = nullptr,
              *text36_ = nullptr, *text37_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr, *mask2_ = nullptr, *mask3_ = nullptr, *mask4_ = nullptr, *mask5_ = nullptr;
    QLineEdit *text6_ = nullptr, *text7_ = nullptr; // M.O.P Bank, MOP Amount
    QLabel *label5_ = nullptr, *label7_ = nullptr, *label9_ = nullptr, *label17_ = nullptr, *label21_ = nullptr;
    QLabel *label2_ = nullptr, *label19_ = nullptr, *label13_ = nullptr, *label15_ = nullptr, *label11_ = nullptr;
    QLabel *label18_ = nullptr, *label12_ = nullptr, *image2_ = nullptr; // M. Name, section, photo
    ui::FlexGrid *grid_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr, *command5_ = nullptr, *command3_ = nullptr,
                *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *studentBox_ = nullptr, *monthBox_ = nullptr, *feeBox_ = nullptr;

    qint64 number_ = 0;
    qint64 held_ = 0;
    qint64 toldEarlierDues_ = 0; // the student last told where her earlier dues are taken
    bool numberTyped_ = false;  // number_ typed by the clerk (else offered by the screen)
    std::optional<MonthlyFeeReceipt> saved_;
    bool moneyReceipt_ = false; // the number shows a money receipt
    bool loading_ = false;
    int editRow_ = -1;          // the grid row taken into the entry row
    std::optional<FeeReceiptLine> editing_;
    QString lastFrom_, lastTo_;
};

// Opens the monthly fee receipt in the front panel (mode 0, a new receipt) or the receipt
// with the number in a modal window (mode 1).
QWidget *OpenMonthlyFeeReceipt(const QString &number, QWidget *caller, int mode);

} // namespace raridi::fees
