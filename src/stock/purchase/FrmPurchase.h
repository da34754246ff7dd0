#pragma once
// FrmPurchase: the purchase invoice screen. A supplier's invoice is entered line by
// line: Ok stores each line at once (its stock and the supplier's ledger line with
// it), a line of the grid is taken back into the item row with Enter or a
// double-click, Accept confirms the invoice, Delete removes it, F2 in the serial box
// lists the stored invoices and Print Preview prints the one shown.
//
// Controls: header words Text3 / Text4, title Label1; Serial No. Text1 (reserved
// serial in hidden Text28), Serial Date MaskEdBox1, Party Name Text30 (hidden code
// Text14) with its "+" Command5; item row: TYPE Text29, PARTICULARS Text31 (hidden
// product code Text21) with its "+" Command6, STOCK TYPE Text32 (hidden code Text22),
// QTY Text2, P. RATE Text5, M.R.P. Text25, TAX% Text6, DISC% Text7, AMOUNT Text8, Ok
// Command1, hidden line position Text23; the line grid MSHFlexGrid1; the item count
// Label10 after "No. Of Items : " (Label9); totals: TOTAL AMOUNT Text9, PROD TAX
// Text10, PROD DISCOUNT Text11, CASH DISCOUNT ON Text12, @ % Text13, CASH DISCOUNT
// Text15, FREIGHT Text16, OTHER ADJ. Text17, GROSS AMOUNT Text18, ROUNDED OFF Text19,
// NET PAYABLE Text20; Remarks Text24; Accept / Modify Command2, Print Preview
// Command7, Delete Command3, Reject Command4; the invoice list MSHFlexGrid3 in Frame10
// with its search text Label2.

#include "stock/common/InvoiceScreen.h"
#include "stock/purchase/ModPurchase.h"

namespace raridi::stock {

class FrmPurchase : public InvoiceScreen {
    Q_OBJECT
public:
    explicit FrmPurchase(QWidget *parent = nullptr);
    ~FrmPurchase() override;

    // Mode 0: today's date, the next free serial held for this desktop, focus on the
    // party. Mode 1 (showSerial): the given serial shown.
    void newInvoice();

    void ShowPurchase();
    void ListPurchases();
    void AddPurchaseLine();
    void EditPurchaseLine();
    void AcceptPurchase();
    void DeletePurchase();
    void PrintPurchase();

    // The invoice as the boxes hold it (tests and print).
    PurchaseScreenState screenState() const;
    // The query list the printed invoice is fed with.
    static QString printQueries(qint64 serial);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showInvoice() override { ShowPurchase(); }
    void deleteInvoice() override { DeletePurchase(); }

private:
    void build();
    void layoutLineGrid();
    void setLineRow(int row, const PurchaseLine &l);
    void clearItemRow();
    void focusField(PurchaseField f);
    // The item count and totals of a line operation's header, loaded as stored.
    void afterLineOperation(const PurchaseOutcome &out);

    QLineEdit *text28_ = nullptr, *text30_ = nullptr;
    QLineEdit *text29_ = nullptr, *text31_ = nullptr, *text21_ = nullptr, *text32_ = nullptr, *text22_ = nullptr;
    QLineEdit *text25_ = nullptr, *typeCode_ = nullptr;
    QPushButton *command5_ = nullptr, *command6_ = nullptr;
};

// Opens a stored invoice (mode 1) in a modal window of its own; returns when it closes.
void OpenPurchaseEntry(const QString &serial, QWidget *caller);

} // namespace raridi::stock
