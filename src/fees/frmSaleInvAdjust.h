#pragma once
// The sale invoice adjustment frmSaleInvAdjust ("  Sale Invoice Adjust"): F3 on a sale
// invoice or an old invoice of the money receipt shows the invoice's bill amount, paid
// and dues and proposes the amount to apply; Accept hands the amount back to the
// receipt (0 clears the item), which writes it when the receipt is accepted.
//
// Controls: Bill No. Text1, Bill Amount Text3, Paid Amount Text4, Dues Amount Text5,
// Adjust Amount Text6, Accept Command1, Reject Command4.

#include "db/Money.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>
#include <optional>

namespace raridi::fees {

class FrmSaleInvAdjust : public QDialog {
    Q_OBJECT
public:
    explicit FrmSaleInvAdjust(QWidget *parent = nullptr);
    void fill(qint64 itemNo, Money gross, Money paid, Money dues, Money amount);
    // The amount accepted; nothing after Reject or the close box.
    const std::optional<Money> &result() const { return result_; }
    void SaveSaleInvoiceAdjust();

private:
    bool amountFits(bool tell);
    QLineEdit *text1_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr, *text6_ = nullptr;
    QPushButton *command1_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    std::optional<Money> result_;
};

// Shows the dialog modally; the accepted amount (0: the item is cleared) or nothing.
std::optional<Money> OpenSaleInvoiceAdjust(QWidget *parent, qint64 itemNo, Money gross, Money paid, Money dues,
                                           Money amount);

} // namespace raridi::fees
