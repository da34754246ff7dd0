/*
 * Shows one invoice's figures, lets the clerk change the amount to apply, and hands that amount to
 * the opener as an optional. fill must run before the amount can be checked, because amountFits
 * compares it with the dues shown in the window. The check runs as the box is left and again on
 * Accept, so Accept does not depend on the first one. The result is set just before the dialog is
 * accepted; Reject and the close box leave it empty.
 */
#include "fees/frmSaleInvAdjust.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/frmFeeheadAdjust.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QLineEdit>
#include <QPushButton>

namespace raridi::fees {

namespace parts = masters::parts;

FrmSaleInvAdjust::FrmSaleInvAdjust(QWidget *parent) : QDialog(parent)
{
    parts::steelBlueForm(this, QStringLiteral("frmSaleInvAdjust"), QStringLiteral("  Sale Invoice Adjust"), 6600, 2700);
    auto *frame = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame, 60, 60, 6480, 1560);
    // Places a caption and its box 1350 twips to the right. A box that is not for typing takes the
    // focus by click alone, so Tab passes it.
    auto row = [frame](const char *caption, const char *name, int l, int t, bool typed) {
        parts::placeTw(parts::label(frame, QString(), QString::fromLatin1(caption)), l, t, 1300, 315);
        QLineEdit *b = parts::entryBox(frame, QString::fromLatin1(name));
        parts::placeTw(b, l + 1350, t, 1500, 315);
        b->setAlignment(Qt::AlignRight);
        if (!typed) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::ClickFocus);
        }
        return b;
    };
    text1_ = row("Bill No.", "Text1", 120, 150, false);
    text1_->setAlignment(Qt::AlignLeft);
    text3_ = row("Bill Amount", "Text3", 3300, 150, false);
    text4_ = row("Paid Amount", "Text4", 120, 600, false);
    text5_ = row("Dues Amount", "Text5", 3300, 600, false);
    text6_ = row("Adjust Amount", "Text6", 120, 1050, true);
    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 1700, 6480, 800);
    command1_ = parts::button(buttons, QStringLiteral("Command1"), QStringLiteral("&Accept"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command1_, 1500, 200, 1500, 375);
    parts::placeTw(command4_, 3500, 200, 1500, 375);
    common::installKeyFilter(text6_, &common::FilterAmountKey);
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text6_, command1_, command4_});
    keys_->setButtons({command1_, command4_}, text6_);
    // Reject skips the amount check, so a wrong amount does not keep the clerk in the window.
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text6_, [this] { return amountFits(true); });
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (!amountFits(true)) {
            text6_->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (parts::areYouSure(QStringLiteral("Accept")))
            SaveSaleInvoiceAdjust();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            reject();
    });
    common::attachFocusHighlight(this);
    users::registerButtonRole(command1_, users::Role::Save);
}

void FrmSaleInvAdjust::fill(qint64 itemNo, Money gross, Money paid, Money dues, Money amount)
{
    text1_->setText(QString::number(itemNo));
    text3_->setText(gross.toString());
    text4_->setText(paid.toString());
    text5_->setText(dues.toString());
    text6_->setText(amount.toString());
    text6_->setFocus(Qt::OtherFocusReason);
    text6_->selectAll();
}

// With `tell` the clerk hears why the amount is refused; without it the answer is silent. The dues
// themselves are allowed: against dues of 500.00, 500.00 passes and 500.01 does not.
bool FrmSaleInvAdjust::amountFits(bool tell)
{
    if (!(tell ? common::acceptAmountBox(text6_, QStringLiteral("Adjust Amount")) : common::readAmount(text6_->text()).has_value()))
        return false;
    const Money dues = common::shownAmount(text5_->text());
    if (common::shownAmount(text6_->text()) > dues) {
        if (tell)
            ui::Msg::information(QStringLiteral("Adjust Amount Cannot Be More Than ") + dues.toString() + QStringLiteral(" ???"));
        return false;
    }
    return true;
}

void FrmSaleInvAdjust::SaveSaleInvoiceAdjust()
{
    if (!users::checkRight(QString::fromLatin1(kMoneyReceiptMenuKey), users::Role::Entry))
        return;
    const Money a = common::shownAmount(text6_->text());
    // The comparison with the dues sets no lower limit: -5 is not more than 500, so a negative
    // amount has to be stopped here. Zero passes.
    if (a.isNegative()) {
        ui::Msg::information(QStringLiteral("Adjust Amount Cannot Be Negative ???"));
        text6_->setFocus(Qt::OtherFocusReason);
        return;
    }
    result_ = a;
    accept();
}

std::optional<Money> OpenSaleInvoiceAdjust(QWidget *parent, qint64 itemNo, Money gross, Money paid, Money dues,
                                           Money amount)
{
    FrmSaleInvAdjust dialog(parent);
    dialog.fill(itemNo, gross, paid, dues, amount);
    dialog.exec();
    // This is the optional amount, not QDialog's integer result() that the class hides, and it is
    // copied out before the dialog on the stack is destroyed.
    return dialog.result();
}

} // namespace raridi::fees
