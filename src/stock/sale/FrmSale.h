#pragma once
// FrmSale: the sale invoice screen. An invoice to a student is entered line by line:
// the product is picked, then the lot its quantity comes from (the lot panel lists
// the product's sale lots, or its library lots when "Sale From Library Stock" is
// ticked); Ok stores each line at once with its stock and the buyer's ledger line, a
// line of the grid is taken back into the item row with Enter or a double-click,
// Accept confirms the invoice and offers its print, Delete removes it, F2 in the serial
// box lists the stored invoices and Print Preview prints the one shown.
//
// Controls: title Text3 / Text4 / Label1; Serial No. Text1 (reserved serial in hidden
// Text31), Date MaskEdBox1, Party Name Text32 (hidden code Text14; the student group
// in hidden Text30), "Sale From Library Stock" Check2; item row: PARTICULARS Text33
// (hidden product code Text21), QTY Text2, SALE RATE Text5, M.R.P Text26, TAX @ %
// Text6, DISC @ % Text7, AMOUNT Text8, Ok Command1; hidden lot Text22, its cost Text25,
// line position Text23; the line grid MSHFlexGrid1 and the item count Label10; totals:
// TOTAL AMOUNT Text9, PROD TAX Text10, PROD DISCOUNT Text11, CASH DISCOUNT ON Text12,
// @ % Text13, CASH DISCOUNT Text15, FREIGHT Text16, OTHER ADJ. Text17, GROSS AMOUNT
// Text18, ROUNDED OFF Text19, NET PAYABLE Text20, PAID AMOUNT Text27 (receipts in
// hidden Text28, paid at the counter in hidden Text29); Remarks Text24; Accept /
// Modify Command2, Print Preview Command7, Delete Command3, Reject Command4; the
// invoice list MSHFlexGrid3 in Frame10 (search Label2); the lot panel MSHFlexGrid4 in
// Frame8 (search Label5); the quiet flag Check1.

#include "stock/common/InvoiceScreen.h"
#include "stock/sale/ModSale.h"
#include "ui/ScreenWidgetsFwd.h"

namespace raridi::stock {

class FrmSale : public InvoiceScreen {
    Q_OBJECT
public:
    explicit FrmSale(QWidget *parent = nullptr);
    ~FrmSale() override;

    // Mode 0: today's date, the next free serial held for this desktop, focus on the
    // party. Mode 1 (showSerial): the given serial shown.
    void newInvoice();

    void LoadSaleInvoice();
    void ListSaleInvoices();
    void ShowStockBatchPicker();
    void AddSaleLine();
    void EditSaleLine();
    void AcceptSaleInvoice();
    void DeleteSaleInvoice();
    void PrintSaleInvoice();

    SaleScreenState screenState() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showInvoice() override { LoadSaleInvoice(); }
    void deleteInvoice() override { DeleteSaleInvoice(); }

private:
    void build();
    void SetupSaleLineGrid();
    void setLineRow(int row, const SaleLine &l);
    void recomputeCurrentPayment();
    void ShowStockBatchRates();
    void showPayment(Money paid, Money receipts);
    void afterLineOperation(const SaleOutcome &out);
    void clearItemRow();
    void focusField(SaleField f);
    bool productNamed();
    void pickProduct();
    void lotChosen();

    QLineEdit *text31_ = nullptr, *text32_ = nullptr, *text30_ = nullptr;
    QCheckBox *check1_ = nullptr, *check2_ = nullptr;
    QLineEdit *text33_ = nullptr, *text21_ = nullptr, *text22_ = nullptr, *text25_ = nullptr;
    QLineEdit *text26_ = nullptr;
    QLineEdit *text27_ = nullptr, *text28_ = nullptr, *text29_ = nullptr;
    QLabel *label5_ = nullptr;
    QGroupBox *frame8_ = nullptr;
    ui::FlexGrid *lots_ = nullptr;
    bool partyFromDoubleClick_ = false;
};

// Opens a stored invoice (mode 1) in a modal window of its own; returns when it closes.
void OpenSaleInvoice(const QString &serial, QWidget *caller);

} // namespace raridi::stock
