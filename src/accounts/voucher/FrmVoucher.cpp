/*
 * Runs the voucher entry window: choosing the voucher type, taking and holding a number, showing a
 * stored voucher, routing keys and opening the window from menus and ledger lines. The held type
 * number drives a type change: the code sets it and counts on typeNumberChanged to load the type
 * and, unless quiet_ is set, take a new number. dirty_ marks typed lines that a switch must ask
 * about, and the previous type and name are what a No puts back. The menu and type openers choose
 * a type before readying the entry, while the voucher opener sets a number that ShowVoucher reads.
 */
#include "accounts/voucher/FrmVoucher.h"

#include "accounts/ModVouchertype.h"
#include "accounts/PartyLookup.h"
#include "accounts/PaymentModes.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/PrefixedNumberBox.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/SettingsStore.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PrefixedNumberOffer.h"
#include "masters/ScreenBuilders.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "ui/DialogParent.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

const QString kVoucherTable = QStringLiteral("Voucher");
const QString kMno = QStringLiteral("Mno");

// A virtual-key code of the keys the shortcut lookups know; 0 for any other key.
int virtualKey(int qtKey)
{
    // Counts on Qt numbering the letters and the function keys in sequence: C gives 65 + 2 = 67
    // and F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    default: return 0;
    }
}

bool isCtrlA(const QKeyEvent *k)
{
    // Only the Ctrl bit is tested, so Ctrl+Shift+A matches as well.
    return k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
}

} // namespace

// ---- the type chosen ----------------------------------------------------------------

void FrmVoucher::typeButtonClicked(int index)
{
    if (index < 0 || index >= typePanel_.names.size())
        return;
    // The button text is split at its last space, so a type name may itself hold spaces: "Cash
    // Payment 3" gives the number 3 and the name "Cash Payment".
    const QString number = common::TextAfterLastSpace(typePanel_.names[index]);
    if (number != typeHeld_.number->text() && !confirmTypeSwitch())
        return;
    {
        // The name changes silently because the type number set below is what loads the type.
        const QSignalBlocker quiet(header_.type);
        header_.type->setText(common::TextBeforeLastSpace(typePanel_.names[index]));
    }
    // The name is recorded and dirty_ cleared before the number changes; otherwise
    // typeNumberChanged would ask the same question a second time.
    previousName_ = header_.type->text();
    dirty_ = false;
    typeHeld_.number->setText(number);
    header_.number->setFocus(Qt::OtherFocusReason);
}

bool FrmVoucher::confirmTypeSwitch()
{
    // With nothing typed the switch is allowed without a question; false comes only from the
    // user's No, and the callers then keep the type they have.
    if (!dirty_)
        return true;
    return parts::areYouSure(QStringLiteral("Reject"));
}

void FrmVoucher::typeNumberChanged()
{
    // Used while a stored voucher's type or a type missed at opening is put in: no question is
    // asked and no number is taken, but the type is still recorded as the one a later No goes back
    // to.
    if (quiet_) {
        loadType(false);
        previousType_ = typeHeld_.number->text();
        return;
    }
    // A type switch over lines typed and not saved asks first; No keeps them.
    if (dirty_ && !confirmTypeSwitch()) {
        // dirty_ is still true here, so putting the old number back with signals on would run this
        // method again and ask again.
        const QSignalBlocker q1(typeHeld_.number), q2(header_.type);
        typeHeld_.number->setText(previousType_);
        header_.type->setText(previousName_);
        return;
    }
    dirty_ = false;
    previousType_ = typeHeld_.number->text();
    previousName_ = header_.type->text();
    loadType(true);
}

void FrmVoucher::loadType(bool reserve)
{
    // When no type comes back, the prefix, start number and entry type stay as they were and no
    // number is taken.
    std::optional<VoucherTypeInfo> t = common::readOrNone(findVoucherTypeInfo, typeHeld_.number->text());
    if (t) {
        typeHeld_.prefix->setText(t->prefix);
        typeHeld_.startNumber->setText(QString::number(t->startNo));
        const QString et = QString::number(t->entryType);
        // Setting a box to the text it already holds signals no change. Going from one type with
        // entry type 1 to another with entry type 1 therefore applies the layout directly, while a
        // different code leaves it to the change of the box.
        if (typeHeld_.entryType->text() == et)
            ApplyVoucherEntryLayout();
        else
            typeHeld_.entryType->setText(et);
    }
    // The prefix and start number must be in their boxes by now, because numberBox hands those
    // boxes to the code that offers the number.
    if (reserve && t)
        takeNextNumber();
    HighlightVoucherTypeButton();
    updateAcceptState();
}

void FrmVoucher::takeNextNumber()
{
    parts::offerNextPrefixedNumber(numberBox());
}

common::PrefixedNumberBox FrmVoucher::numberBox() const
{
    // Built anew on each call from pointers to the live widgets, so it keeps no state of its own;
    // the boxes and the typed flag do.
    return {header_.number, typeHeld_.prefix, typeHeld_.startNumber, numberHold_.typed, kMno, kVoucherTable, true};
}

QString FrmVoucher::entryTypeCode() const
{
    return typeHeld_.entryType->text().trimmed();
}
QString FrmVoucher::voucherTypeNumber() const
{
    return typeHeld_.number->text();
}
QString FrmVoucher::lineSide() const
{
    return line_.side.box->text().trimmed();
}
QString FrmVoucher::typeButtonText(int index) const
{
    return index >= 0 && index < typePanel_.names.size() ? typePanel_.names[index] : QString();
}
// ---- openers --------------------------------------------------------------------------

namespace {

// The type the voucher menu opens with: the one this desktop used last, else the first.
std::optional<VoucherTypeInfo> menuVoucherType(db::Connection &cnn)
{
    // Gives nothing when there are no types at all. A read that fails is left to the callers,
    // which run this through readOrNone.
    const common::LastVoucherType last = common::ReadLastVoucherType();
    std::optional<VoucherTypeInfo> found;
    if (last.used)
        found = findVoucherTypeInfo(cnn, last.number);
    // A remembered type deleted meanwhile: the first type.
    if (!found) {
        auto all = voucherTypesByName(cnn);
        if (!all.empty())
            found = all.front();
    }
    return found;
}

} // namespace

void FrmVoucher::OpenForMenu()
{
    {
        // The types that could not be read (the server stopped) leave the number box
        // empty: the Accept takes the type and its number then.
        const ui::NumberOpening opening(header_.number, [this] { return takeNumberAfterOpening(); });
        const std::optional<VoucherTypeInfo> t = common::readOrNone(menuVoucherType);
        // A date already in the box is kept here, whereas OpenForType puts today in each time.
        if (header_.date->isBlank())
            header_.date->setText(Date::today().toString());
        // The type already held is not set again, so opening the menu item once more keeps the
        // typed lines and the number. The numbers are compared as values, not as text.
        if (t && db::val(typeHeld_.number->text()) != double(t->sno)) {
            if (confirmTypeSwitch()) {
                // Cleared first because setType leads to typeNumberChanged, which would otherwise
                // repeat the question just answered.
                dirty_ = false;
                setType(*t);
            }
        }
    }
    readyForEntry();
}

void FrmVoucher::OpenForType(const QString &typeName)
{
    {
        // The inner block ends this object's life before readyForEntry, so reading the type and
        // taking its number fall within the opening and the focus move does not.
        const ui::NumberOpening opening(header_.number, [this] { return takeNumberAfterOpening(); });
        header_.date->setText(Date::today().toString());
        std::optional<VoucherTypeInfo> t = common::readOrNone(findVoucherTypeByName, typeName);
        // The order of the tests matters: the user is asked only when the type was found and
        // differs from the one held.
        if (t && db::val(typeHeld_.number->text()) != double(t->sno) && confirmTypeSwitch()) {
            dirty_ = false;
            setType(*t);
        }
    }
    readyForEntry();
}

ui::NumberTaken FrmVoucher::takeNumberAfterOpening()
{
    // What the opening could not read is read first; a read that fails says so itself.
    const ui::ReadWatch watch;
    // An empty panel is taken as one that could not be read at the opening, so it is built now.
    if (typePanel_.buttons.empty())
        BuildVoucherTypePanel();
    // A blank prefix is taken as a type not loaded yet. With no type number held, the menu's
    // choice is read; otherwise the held number is looked up again.
    if (typeHeld_.prefix->text().trimmed().isEmpty()) {
        std::optional<VoucherTypeInfo> t;
        if (typeHeld_.number->text().trimmed().isEmpty())
            t = common::readOrNone(menuVoucherType);
        else
            t = common::readOrNone(findVoucherTypeInfo, typeHeld_.number->text());
        if (!t)
            return {};
        // The type shown and loaded as the opening would have; the lines typed stay.
        quiet_ = true;
        // A type number that is already in the box would signal no change, so loadType is called
        // directly; a different one goes through setType and the quiet branch of
        // typeNumberChanged.
        if (db::val(typeHeld_.number->text()) == double(t->sno))
            loadType(false);
        else
            setType(*t);
        // Left on, this would make later type switches skip both the question and the new number.
        quiet_ = false;
    }
    // The watch was started before the panel and the type were read, so a failure in either stops
    // here, before a number is taken. An empty result tells the caller that none was.
    if (!watch.notRead().isEmpty())
        return {};
    const ui::NumberTaken taken = parts::takeNextPrefixedNumber(numberBox());
    if (!taken.number.isEmpty())
        numberHold_.held->setText(taken.number); // given up as the box moves on, as an offered number is
    return taken;
}

void FrmVoucher::OpenForVoucher(const QString &number)
{
    // Today goes in before the number, so that the stored date ShowVoucher writes comes later and
    // stays.
    header_.date->setText(Date::today().toString());
    header_.number->setText(number.trimmed());
    readyForEntry();
}

void FrmVoucher::readyForEntry()
{
    updateAcceptState();
    // Focus reaching this box is also what makes eventFilter open the type, number and date boxes
    // to focus.
    header_.payMode->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::setType(const VoucherTypeInfo &t)
{
    {
        // The name is set silently and the number with signals on, as the number's change loads
        // the type. Callers clear dirty_ or set quiet_ first: a No in typeNumberChanged would put
        // back previousName_, which holds the new name by then.
        const QSignalBlocker quiet(header_.type);
        header_.type->setText(t.name);
    }
    previousName_ = t.name;
    typeHeld_.number->setText(QString::number(t.sno));
}

// ---- the number -------------------------------------------------------------------------

void FrmVoucher::numberChanged()
{
    // The held number is still the earlier one here, so an empty voucher left under it goes before
    // its reservation is released. Removal and reservation have a try each, so a failed removal
    // does not hold back the release, and ShowVoucher runs either way.
    try {
        RemoveEmptyVoucher(common::Cnn(), numberHold_.held->text());
    } catch (const std::exception &) {
    }
    try {
        common::ReleaseReservedKey(kVoucherTable, header_.number, numberHold_.held);
        const QString t = header_.number->text().trimmed();
        // Only a positive number made of digits is reserved at once: "105" is, "A105" and "0" are
        // not. Digits too long for 64 bits convert to 0 and are not reserved either.
        bool plain = !t.isEmpty();
        for (QChar c : t)
            plain = plain && c.isDigit();
        if (plain && t.toLongLong() > 0)
            common::ReserveEnteredNumber(kMno, kVoucherTable, header_.number);
    } catch (const std::exception &) {
    }
    ShowVoucher();
}

bool FrmVoucher::leaveNumber()
{
    QString holder;
    // Starts as true so that a reservation that throws does not trap the user in the box; only a
    // plain refusal, with its holder named, keeps the focus there.
    bool ok = true;
    try {
        ok = common::ReserveEnteredKey(kMno, kVoucherTable, header_.number, &holder);
    } catch (const std::exception &) {
    }
    if (!ok) {
        ui::Msg::information(common::reservationRefusal(QStringLiteral("Voucher No "), header_.number->text(), holder));
        return false;
    }
    // A number marked as typed has its voucher shown on leaving the box. The mark is then dropped,
    // so that leaving the box again does not reload the voucher over lines entered since.
    if (numberHold_.typed->isChecked()) {
        ShowVoucher();
        numberHold_.typed->setChecked(false);
    }
    return true;
}

void FrmVoucher::showStoredType(qint64 type)
{
    // A voucher of another type is shown under its own type; no number is reserved.
    if (type <= 0 || db::val(typeHeld_.number->text()) == double(type))
        return;
    std::optional<VoucherTypeInfo> t = common::readOrNone(findVoucherTypeInfo, QString::number(type));
    if (!t)
        return;
    // With quiet_ on, the type change neither asks nor takes a number, so the number box keeps the
    // stored voucher's own number.
    quiet_ = true;
    setType(*t);
    quiet_ = false;
}

void FrmVoucher::ShowVoucher()
{
    // A voucher that could not be read says so, and its lines are not shown as none.
    const std::optional<VoucherHeader> h = common::readOrNone(readVoucherHeader, header_.number->text());
    // The header (and its stamp) before the lines: lines saved meanwhile are shown under
    // the older stamp, and their Accept is refused rather than written over.
    shownStamp_ = h ? std::optional<qint64>(h->stamp) : std::nullopt;
    // Comes before the lines are read, because readVoucherLines is given the entry type that this
    // may change.
    if (h)
        showStoredType(h->type);
    // The loop below only adds rows and this method does not empty the grid itself, so the layout
    // has to be applied before it.
    ApplyVoucherEntryLayout();
    for (QLineEdit *b : {line_.partyCode, remarks_, header_.payMode, cheque_.number, cheque_.bank, cheque_.amount,
                         line_.party.box, line_.cr.box, line_.dr.box})
        b->clear();
    cheque_.date->setText(QString());
    cheque_.clearDate->setText(QString());
    const std::vector<VoucherLine> lines =
        common::readOrNone(readVoucherLines, header_.number->text(), typeHeld_.entryType->text(), true);
    Money cr, dr;
    for (const VoucherLine &l : lines) {
        // Each line goes below the rows present: with Rows() at 1 the first line fills row 1 and
        // the count becomes 2. Columns 0 to 4 hold the side, party, credit, debit and party code.
        const int r = lines_.grid->Rows();
        lines_.grid->setRows(r + 1);
        lines_.grid->setTextMatrix(r, 0, l.side);
        lines_.grid->setTextMatrix(r, 1, l.party);
        lines_.grid->setTextMatrix(r, 2, voucherAmountText(l.cr));
        lines_.grid->setTextMatrix(r, 3, voucherAmountText(l.dr));
        lines_.grid->setTextMatrix(r, 4, QString::number(l.pcode));
        cr += l.cr;
        dr += l.dr;
    }
    setTotals(cr, dr, int(lines.size()));
    if (h) {
        // A voucher without a date, like a number with no stored voucher, leaves the date already
        // in the box.
        if (!h->date.isNull())
            header_.date->setText(h->date.toString());
        header_.payMode->setText(h->mop);
        cheque_.number->setText(h->mopNo);
        if (!h->mopDate.isNull())
            cheque_.date->setText(h->mopDate.toString());
        cheque_.bank->setText(h->mopBank);
        // No stored amount leaves the box empty, while a stored zero shows as 0. Whole amounts
        // drop the decimals: 150000 paise shows as 1500, while 150050 goes through toString.
        if (h->mopAmount) {
            const Money m = *h->mopAmount;
            cheque_.amount->setText(m.paise() % 100 == 0 ? QString::number(m.paise() / 100) : m.toString());
        }
        if (!h->clearDate.isNull())
            cheque_.clearDate->setText(h->clearDate.toString());
        remarks_->setText(h->narration);
    }
    ui::setEntryMode(mode_, h ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    // The side box and the balancing amount follow the lines just shown.
    const QString et = entryTypeCode();
    // Entry type 1 fixes the side at CR and 2 at DR; for the others SuggestBalancingLine chooses,
    // which is why the totals are set before this.
    if (et == QLatin1String("1"))
        line_.side.box->setText(QStringLiteral("CR"));
    else if (et == QLatin1String("2"))
        line_.side.box->setText(QStringLiteral("DR"));
    else
        SuggestBalancingLine();
    // Cleared after the boxes are filled, so a voucher just shown counts as unchanged whatever the
    // filling did to the flag.
    dirty_ = false;
    updateAcceptState();
}

// ---- keys -------------------------------------------------------------------------------

void FrmVoucher::applyShortcut(const QString &modifier, int keyCode)
{
    // The position found among the shortcuts is used as the button's index, so both lists must
    // stay in the same order. A negative result means no match, and click() takes the same path as
    // the mouse.
    const int i = findVoucherShortcut(typePanel_.shortcuts, modifier, keyCode);
    if (i >= 0)
        typePanel_.buttons[size_t(i)]->click();
}

void FrmVoucher::ApplyCtrlTypeShortcut(int keyCode)
{
    applyShortcut(QStringLiteral("Ctrl"), keyCode);
}
void FrmVoucher::ApplyPlainTypeShortcut(int keyCode)
{
    applyShortcut(QString(), keyCode);
}
void FrmVoucher::ClickShiftVoucherShortcut(int keyCode)
{
    applyShortcut(QStringLiteral("Shift"), keyCode);
}
void FrmVoucher::ClickAltVoucherShortcut(int keyCode)
{
    applyShortcut(QStringLiteral("Alt"), keyCode);
}

bool FrmVoucher::formKeyDown(QKeyEvent *k)
{
    const int vk = virtualKey(k->key());
    if (vk == 0)
        return false;
    const Qt::KeyboardModifiers mods = k->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    // In a box that takes typing, a capital letter and the editing keys are typed.
    const bool typing = qobject_cast<QLineEdit *>(QApplication::focusWidget()) && !ctrl && !alt &&
                        (vk < 112 || vk > 123);
    // The lookups do not exclude one another: a key pressed with both Ctrl and Alt is looked up
    // under each of them.
    if (ctrl)
        ApplyCtrlTypeShortcut(vk);
    if (alt)
        ClickAltVoucherShortcut(vk);
    // In a line box Shift+A has code 65, outside 112 to 123, so it counts as typing and is not
    // looked up; F2 has 113 and still is.
    if (shift && !typing)
        ClickShiftVoucherShortcut(vk);
    if (!typing)
        ApplyPlainTypeShortcut(vk);
    // The result is false in each case and eventFilter does not use it, so a key that matched a
    // shortcut still goes on to its control.
    return false;
}

bool FrmVoucher::eventFilter(QObject *watched, QEvent *event)
{
    // Runs when the payment mode box first gains focus. The number box's policy stands for all
    // three, so once they are set later focus events skip the loop.
    if (watched == header_.payMode && event->type() == QEvent::FocusIn &&
        header_.number->focusPolicy() != Qt::StrongFocus)
        for (QWidget *b : {static_cast<QWidget *>(header_.type), static_cast<QWidget *>(header_.number),
                           static_cast<QWidget *>(header_.date)})
            b->setFocusPolicy(Qt::StrongFocus);
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The screen sees every key of its controls before they do (once: a key that a
        // control passes on to its parent is not seen again).
        auto *w = static_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // isAncestorOf does not count the widget itself, hence the separate test for the window.
        const bool ours = w == this || isAncestorOf(w);
        const bool focusOurs = focus && (focus == this || isAncestorOf(focus));
        if (ours && (w == focus || !focusOurs))
            formKeyDown(k);
    }
    if (watched == header_.number) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
                ListVouchers();
                return true;
            }
        }
        // Events of other kinds than key presses are passed on too, and a true result keeps them
        // from the box.
        if (common::prefixedNumberKey(event, numberBox()))
            return true;
    } else if ((watched == line_.side.box || watched == line_.party.box) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Ctrl+A moves to the grid here and from the grid back to the party box. Returning true
        // keeps the line box from also selecting its text.
        if (isCtrlA(k)) {
            goToGrid();
            return true;
        }
    } else if (watched == lines_.grid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isCtrlA(k)) {
            line_.party.box->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditVoucherLine();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            remarks_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmVoucher::windowClosing()
{
    // Makes a second call do nothing, so the number is not given up twice.
    if (closed_)
        return;
    closed_ = true;
    try {
        // The empty voucher is removed while its number is still held; the release after it is
        // handed the same held box that this line reads.
        RemoveEmptyVoucher(common::Cnn(), numberHold_.held->text());
        common::ReleaseReservedKey(kVoucherTable, header_.number, numberHold_.held);
    } catch (const std::exception &) {
    }
    common::ClearActiveControlHighlight();
}

void FrmVoucher::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

// ---- openers and registration ------------------------------------------------------------

namespace {
// True only while OpenVoucherEntryForType has the registry open the window, so that the
// screenOpened handler does not fill it for the menu first.
bool openingForType = false;

} // namespace

QWidget *OpenVoucherEntry(const QString &number, QWidget *caller, int mode)
{
    if (mode >= 1) {
        // A stored voucher from a ledger line: a screen of its own, modal, so that a
        // voucher being typed in the front panel keeps its lines.
        auto *screen = new FrmVoucher;
        // The loop below ends on the screen's destroyed signal, so closing must delete the screen;
        // without this attribute the call would not return.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setWindowFlag(Qt::Window);
        screen->setWindowModality(Qt::ApplicationModal);
        users::ApplyFormRights(screen, QString::fromLatin1(kVoucherMenuKey));
        screen->OpenForVoucher(number);
        QWidget *owner = ui::dialogParent(caller);
        // Without an owner window the position is counted from the screen's origin.
        const QPoint origin = owner ? owner->geometry().topLeft() : QPoint();
        screen->move(origin.x(), origin.y() + ui::twipsToPixelsY(1120));
        QEventLoop loop;
        QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
        screen->show();
        loop.exec();
        // The screen is already deleted when the loop ends, so there is no pointer to give back.
        return nullptr;
    }
    // Below mode 1 the window is only made and hosted; the number and caller are not used, and the
    // type and number are filled in by whoever opened it.
    auto *screen = new FrmVoucher;
    common::hooks::hostDocumentScreen(screen);
    return screen;
}

void OpenVoucherEntryForType(const QString &typeName, const QString &tag)
{
    auto &reg = ui::ScreenRegistry::instance();
    openingForType = true;
    auto *w = qobject_cast<FrmVoucher *>(reg.open(QString::fromLatin1(kVoucherMenuKey)));
    openingForType = false;
    if (!w)
        return;
    // The first part of the tag is the type number: "12,3" gives the key MVCH(12), and an empty
    // first part gives MVCH(0).
    const QString number = tag.section(QLatin1Char(','), 0, 0).trimmed();
    const QString key = QStringLiteral("MVCH(%1)").arg(number.isEmpty() ? QStringLiteral("0") : number);
    users::ApplyFormRightsByMenuTag(w, tag, key);
    w->OpenForType(typeName);
    w->activateWindow();
    w->raise();
}

void registerVoucherEntry()
{
    auto &registry = ui::ScreenRegistry::instance();
    const QString key = QString::fromLatin1(kVoucherMenuKey);
    registry.registerScreen(key, QStringLiteral("Multi - Voucher Entry"),
                            [] { return OpenVoucherEntry(QString(), nullptr, 0); });
    // Kept across calls so that registering again drops the earlier connection; otherwise one
    // opening would run the handler twice.
    static QMetaObject::Connection opened;
    QObject::disconnect(opened);
    opened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                              [key](const QString &k, QWidget *screen) {
                                  if (k != key || openingForType)
                                      return;
                                  if (auto *w = qobject_cast<FrmVoucher *>(screen)) {
                                      users::ApplyFormRights(w, key);
                                      w->OpenForMenu();
                                  }
                              });
    // The voucher menu: one item per type, its rights kept under the type's number, so
    // that adding or deleting a type moves no operator's rights to another type.
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"),
        [] {
            auto items = voucherTypeMenu(common::Cnn());
            // The index is the type's number from the tag, not its place in the menu: a tag of 12
            // gives index 12 wherever the item stands.
            for (auto &item : items)
                item.rightsIndex = int(db::val(item.tag));
            return items;
        },
        [](const QString &caption, const QString &tag) { OpenVoucherEntryForType(caption, tag); });
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::Voucher), key,
                                    [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        const QString kind = QString::fromLatin1(common::DocKind::Voucher);
                                        // The two added to the length skip the colons, so the kind
                                        // followed by "::105" gives 105, while a bare 105 passes
                                        // unchanged.
                                        if (number.startsWith(kind + QStringLiteral("::"), Qt::CaseInsensitive))
                                            number = number.mid(kind.size() + 2);
                                        // The mode is fixed at 1 whatever the caller passed, so a
                                        // document opens in its own modal window.
                                        OpenVoucherEntry(number.trimmed(), caller, 1);
                                    });
    registerVoucherPrintForm();
}

} // namespace raridi::accounts
