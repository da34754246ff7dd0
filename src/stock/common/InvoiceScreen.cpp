// The shared routines of the purchase and the sale invoice screens (see InvoiceScreen.h).
#include "stock/common/InvoiceScreen.h"

#include "common/FocusHighlight.h"
#include "db/Connection.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace raridi::stock {

namespace parts = masters::parts;

InvoiceScreen::InvoiceScreen(const QString &table, const QString &menuKey, QWidget *parent)
    : QWidget(parent), table_(table), menuKey_(menuKey)
{
}

QString InvoiceScreen::failureWords(Step step) const
{
    // The reason is appended by the caller: for the table Sale a failed delete starts "Sale Not
    // Deleted: ", any other step "Sale Not Saved: ".
    return table_ + (step == Step::Delete ? QStringLiteral(" Not Deleted: ") : QStringLiteral(" Not Saved: "));
}

quint64 InvoiceScreen::lostCommitSerial()
{
    return db::lostCommitNews().serial;
}

// Takes a number read earlier with lostCommitSerial, which counts lost-commit news and is not an
// invoice serial. With 4 noted before a step, news 5 of unknown outcome gives true; still 4, or a
// 5 whose outcome is known, gives false.
bool InvoiceScreen::leftInDoubtSince(quint64 serial)
{
    const db::LostCommitNews news = db::lostCommitNews();
    return news.serial != serial && news.outcome == db::LostCommit::NotKnown;
}

QString InvoiceScreen::entryWords() const
{
    // Without a party box the brackets stay empty, as in "Sale 12 ()". The three texts go in by
    // one arg call, so a percent sign and digit typed in a party name is not taken for a
    // placeholder.
    const QString party = partyBox_ ? partyBox_->text().trimmed() : QString();
    return QStringLiteral("%1 %2 (%3)").arg(table_, text1_->text().trimmed(), party);
}

QString InvoiceScreen::storedWords() const
{
    if (!stored_)
        return {};
    return QStringLiteral("%1 is in the data file: each of its lines was stored at its Ok.").arg(entryWords());
}

void InvoiceScreen::showSerial(const QString &serial)
{
    showSerialIn(date_, text1_, serial, [this] { showInvoice(); });
}

void InvoiceScreen::releaseSerial()
{
    releaseHeldSerial(table_, text1_, heldBox_);
}

void InvoiceScreen::serialChanged()
{
    // The hold is settled before the invoice is shown; heldBox_ carries it on to releaseSerial.
    holdTypedSerial(table_, text1_, heldBox_);
    showInvoice();
}

void InvoiceScreen::rejectClicked()
{
    rejectScreen(this);
}

void InvoiceScreen::deleteClicked()
{
    if (confirmDelete(this))
        deleteInvoice();
}

void InvoiceScreen::closeEvent(QCloseEvent *event)
{
    // A hold left behind would make serialHeldElsewhere refuse this serial on other desktops after
    // the window is gone.
    releaseSerial();
    common::ClearActiveControlHighlight();
    event->accept();
}

void InvoiceScreen::offerNewInvoice(QWidget *partyBox, bool alwaysShow)
{
    date_->setText(Date::today().toString());
    const QString before = text1_->text();
    // A serial that could not be offered empties the box, which shows a new invoice; one
    // that could not be held leaves the box as it was.
    const bool offered = offerNextSerial(table_, text1_, heldBox_);
    // A changed serial box brings up its invoice by itself, so showing it here as well would do
    // the work twice. If the box held 15 and 15 is offered again, nothing has changed and the
    // invoice is shown only with alwaysShow.
    if (text1_->text() == before && (!offered || alwaysShow))
        showInvoice();
    partyBox->setFocus(Qt::OtherFocusReason);
}

void InvoiceScreen::showNewHeader()
{
    totals_.recomputeTotals();
    ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
}

bool InvoiceScreen::mayWrite(ui::EntryMode by)
{
    // Any mode other than New needs the Modify right.
    return users::checkFormRight(this, by == ui::EntryMode::New ? users::Role::Entry : users::Role::Modify);
}

void InvoiceScreen::say(const parts::SaveStop &stop)
{
    if (stop.icon == parts::SaveStop::Icon::Error)
        ui::Msg::error(stop.message);
    else
        ui::Msg::information(stop.message);
    // Focus moves after the message call, so the message does not take it away again. A stop may
    // carry no focus action.
    if (stop.focus)
        stop.focus();
}

void InvoiceScreen::showInvoiceList(const ListColumns &cols, const std::vector<QStringList> &cells)
{
    fillListGrid(list_, cols, cells);
    showPickPanel(frame10_, list_);
}

bool InvoiceScreen::routeInvoiceKeys(QObject *watched, QEvent *event, QWidget *itemBox)
{
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Only a bare Escape is consumed here; with Shift or Ctrl held it goes on to the normal
        // handling.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            focusFirstLineOr(grid_, itemBox);
            return true;
        }
    }
    if (watched == list_ && parts::routeListKey(event, list_, text1_, label2_, frame10_, false))
        return true;
    // False leaves the event to the caller, which can add keys of its own after this call.
    return false;
}

} // namespace raridi::stock
