#pragma once
// The money receipt screen FrmSFeeReceipt ("Students Money Receipt"): the clerk picks
// the student, applies money to the student's open items with F3 (the fee-head
// adjustment for bills, the admission fee and old fee bills; the sale invoice
// adjustment for invoices), and accepts: the receipt with all its items is saved in one
// transaction. A saved receipt (number, F2 list, a ledger line's reference) is shown
// for Modify, Delete and Print Preview.
//
// Controls: Serial No. Text1, Receipt Date MaskEdBox1, Class Text21 (code Text8),
// Section Text22 (code Text9), Student Name Text12 (admission no. Text10, ledger account
// Text13), Payment Mode Text23 with the document panel Picture2 (No. Text2, Date
// MaskEdBox2, Bank Text5), Amount to Pay Text6, Balance Text14, Paid Amount Text7,
// Adjust Text15, student panel Frame5 (Label2..Label15, photo Image2), open items
// MSHFlexGrid2, ledger MSHFlexGrid1, Remarks Text17, Accept/Modify Command2, Print
// Preview Command7, Delete Command3, Reject Command4, list Frame10/MSHFlexGrid3/Label17,
// refund notice Picture4/Label19; hidden: Check2 saved receipt, Check4 unsaved typing,
// Text33 adjustment prefix, Text34 start number, Text26 fee-head group, Text31 bank group,
// bank-deposit frame Frame7 (Check5, Text29, Text30, Text32), Text16 the stored Fromno.

#include "ui/EntryMode.h"
#include "fees/FeeLookups.h"
#include "fees/ModSFeeReceipt.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <optional>
#include <vector>

class QTimer;

namespace raridi::fees {

class FrmSFeeReceipt : public QWidget {
    Q_OBJECT
public:
    explicit FrmSFeeReceipt(QWidget *parent = nullptr);
    ~FrmSFeeReceipt() override;

    // A new receipt under the next number (mode 0).
    void StartNewReceipt();
    // Shows the receipt with this number (a saved one, or a new one under the number).
    // False when the clerk kept the receipt on the screen (unsaved changes, No).
    bool ShowReceiptNumber(qint64 number);

    void ShowReceiptStudentDetails();
    void ApplyMoneyToRow(int row); // F3
    void SaveMoneyReceipt();       // Accept / Modify
    void DeleteMoneyReceipt();
    void ListMoneyReceipts();      // F2
    void PrintPreview();
    // Asks before unsaved work is dropped; true when the screen may leave it.
    bool MayLeave();

    qint64 shownNumber() const { return number_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void setupDuesGrid();
    void fillDuesGrid();
    void showRow(int row);
    void recomputeAmounts();
    void updateRefundNotice();
    void clearStudentPanel();
    void resetForNumber();
    void loadSaved(const MoneyReceipt &r);
    void releaseHeld();
    void releaseVouchers(bool onlyUnused);
    bool numberBoxLeft();
    bool refuseIfHeldElsewhere();
    bool refuseIfMonthly();
    void setStudentLocked(bool locked);
    void showPaymentPanel();

    // One open item on the screen with the money staged on it.
    struct Row {
        ReceiptItem item;
        bool applied = false;
        bool voucherReserved = false; // reserved by this screen, not yet saved
    };
    std::vector<Row> rows_;

    MasterPick class_;   // Class Text21, its code Text8
    MasterPick section_; // Section Text22, its code Text9
    QLineEdit *text1_ = nullptr, *text12_ = nullptr, *text23_ = nullptr,
              *text2_ = nullptr, *text5_ = nullptr, *text6_ = nullptr, *text14_ = nullptr, *text7_ = nullptr,
              *text15_ = nullptr, *text17_ = nullptr;
    QLineEdit *text10_ = nullptr, *text13_ = nullptr, *text16_ = nullptr,
              *text26_ = nullptr, *text31_ = nullptr, *text33_ = nullptr, *text34_ = nullptr, *text29_ = nullptr,
              *text30_ = nullptr, *text32_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr, *mask2_ = nullptr;
    QCheckBox *check2_ = nullptr, *check4_ = nullptr, *check5_ = nullptr, *check1_ = nullptr;
    QWidget *picture2_ = nullptr, *picture4_ = nullptr, *frame7_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label19_ = nullptr, *label17_ = nullptr, *image2_ = nullptr;
    std::vector<QLabel *> panel_;
    ui::FlexGrid *dues_ = nullptr, *ledger_ = nullptr, *list_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr, *command7_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *studentBox_ = nullptr, *modeBox_ = nullptr;
    QTimer *timer1_ = nullptr;

    qint64 number_ = 0;       // the number shown
    qint64 held_ = 0;         // the number this screen holds in the reservations
    QString heldElsewhere_;   // the desktop that holds the number shown, when another
    std::optional<MoneyReceipt> saved_;
    bool loading_ = false;
    bool dirty_ = false; // money applied or taken off since the receipt was shown
    bool listing_ = false;
    int pulse_ = 0;
};

// Opens the money receipt: mode 0 a new receipt on the screen of the Fees menu (the
// receipt in progress is given up only after the clerk agrees), mode 1 the receipt with
// the number in a modal window of its own.
QWidget *OpenMoneyReceipt(const QString &number, QWidget *caller, int mode);

} // namespace raridi::fees
