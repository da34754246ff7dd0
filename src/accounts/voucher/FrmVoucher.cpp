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
#include "masters/ScreenBuilders.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "ui/DialogParent.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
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
    return k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
}

} // namespace

// ---- the type chosen ----------------------------------------------------------------

void FrmVoucher::typeButtonClicked(int index)
{
    if (index < 0 || index >= text15_.size())
        return;
    const QString number = common::TextAfterLastSpace(text15_[index]);
    if (number != text10_->text() && !confirmTypeSwitch())
        return;
    {
        const QSignalBlocker quiet(text20_);
        text20_->setText(common::TextBeforeLastSpace(text15_[index]));
    }
    previousName_ = text20_->text();
    dirty_ = false;
    text10_->setText(number);
    text1_->setFocus(Qt::OtherFocusReason);
}

bool FrmVoucher::confirmTypeSwitch()
{
    if (!dirty_)
        return true;
    return parts::areYouSure(QStringLiteral("Reject"));
}

void FrmVoucher::typeNumberChanged()
{
    if (quiet_) {
        loadType(false);
        previousType_ = text10_->text();
        return;
    }
    // A type switch over lines typed and not saved asks first; No keeps them.
    if (dirty_ && !confirmTypeSwitch()) {
        const QSignalBlocker q1(text10_), q2(text20_);
        text10_->setText(previousType_);
        text20_->setText(previousName_);
        return;
    }
    dirty_ = false;
    previousType_ = text10_->text();
    previousName_ = text20_->text();
    loadType(true);
}

void FrmVoucher::loadType(bool reserve)
{
    std::optional<VoucherTypeInfo> t = common::readOrNone(findVoucherTypeInfo, text10_->text());
    if (t) {
        text18_->setText(t->prefix);
        text19_->setText(QString::number(t->startNo));
        const QString et = QString::number(t->entryType);
        if (text12_->text() == et)
            ApplyVoucherEntryLayout();
        else
            text12_->setText(et);
    }
    if (reserve && t)
        takeNextNumber();
    HighlightVoucherTypeButton();
    updateAcceptState();
}

void FrmVoucher::takeNextNumber()
{
    qint64 start = qint64(db::val(text19_->text()));
    std::optional<QString> next;
    try {
        next = common::ReserveNextPrefixedNumber(text18_->text().trimmed(), kMno, kVoucherTable, start);
    } catch (const std::exception &) {
    }
    if (next)
        text1_->setText(*next);
    else
        common::tellReservationFailure();
}

QString FrmVoucher::entryTypeCode() const
{
    return text12_->text().trimmed();
}
QString FrmVoucher::voucherTypeNumber() const
{
    return text10_->text();
}
QString FrmVoucher::lineSide() const
{
    return text21_->text().trimmed();
}
QString FrmVoucher::typeButtonText(int index) const
{
    return index >= 0 && index < text15_.size() ? text15_[index] : QString();
}
// ---- openers --------------------------------------------------------------------------

void FrmVoucher::OpenForMenu()
{
    const common::LastVoucherType last = common::ReadLastVoucherType();
    std::optional<VoucherTypeInfo> t;
    try {
        if (last.used)
            t = findVoucherTypeInfo(common::Cnn(), last.number);
        // A remembered type deleted meanwhile: the first type.
        if (!t) {
            auto all = voucherTypesByName(common::Cnn());
            if (!all.empty())
                t = all.front();
        }
    } catch (const std::exception &) {
    }
    if (mask1_->isBlank())
        mask1_->setText(Date::today().toString());
    if (t && db::val(text10_->text()) != double(t->sno)) {
        if (confirmTypeSwitch()) {
            dirty_ = false;
            setType(*t);
        }
    }
    readyForEntry();
}

void FrmVoucher::OpenForType(const QString &typeName)
{
    mask1_->setText(Date::today().toString());
    std::optional<VoucherTypeInfo> t = common::readOrNone(findVoucherTypeByName, typeName);
    if (t && db::val(text10_->text()) != double(t->sno) && confirmTypeSwitch()) {
        dirty_ = false;
        setType(*t);
    }
    readyForEntry();
}

void FrmVoucher::OpenForVoucher(const QString &number)
{
    mask1_->setText(Date::today().toString());
    text1_->setText(number.trimmed());
    readyForEntry();
}

void FrmVoucher::readyForEntry()
{
    updateAcceptState();
    text23_->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::setType(const VoucherTypeInfo &t)
{
    {
        const QSignalBlocker quiet(text20_);
        text20_->setText(t.name);
    }
    previousName_ = t.name;
    text10_->setText(QString::number(t.sno));
}

// ---- the number -------------------------------------------------------------------------

void FrmVoucher::numberChanged()
{
    try {
        RemoveEmptyVoucher(common::Cnn(), text17_->text());
    } catch (const std::exception &) {
    }
    try {
        common::ReleaseReservedKey(kVoucherTable, text1_, text17_);
        const QString t = text1_->text().trimmed();
        bool plain = !t.isEmpty();
        for (QChar c : t)
            plain = plain && c.isDigit();
        if (plain && t.toLongLong() > 0)
            common::ReserveEnteredNumber(kMno, kVoucherTable, text1_);
    } catch (const std::exception &) {
    }
    ShowVoucher();
}

bool FrmVoucher::leaveNumber()
{
    QString holder;
    bool ok = true;
    try {
        ok = common::ReserveEnteredKey(kMno, kVoucherTable, text1_, &holder);
    } catch (const std::exception &) {
    }
    if (!ok) {
        ui::Msg::information(holder.isEmpty()
                                 ? common::reservationRefusal(QStringLiteral("Voucher No "), text1_->text(), holder)
                                 : QStringLiteral("Voucher No ") + text1_->text() + QStringLiteral(" Reserved By ") +
                                       holder);
        return false;
    }
    if (check3_->isChecked()) {
        ShowVoucher();
        check3_->setChecked(false);
    }
    return true;
}

void FrmVoucher::showStoredType(qint64 type)
{
    // A voucher of another type is shown under its own type; no number is reserved.
    if (type <= 0 || db::val(text10_->text()) == double(type))
        return;
    std::optional<VoucherTypeInfo> t = common::readOrNone(findVoucherTypeInfo, QString::number(type));
    if (!t)
        return;
    quiet_ = true;
    setType(*t);
    quiet_ = false;
}

void FrmVoucher::ShowVoucher()
{
    auto &cnn = common::Cnn();
    std::optional<VoucherHeader> h;
    try {
        h = readVoucherHeader(cnn, text1_->text());
    } catch (const std::exception &) {
    }
    if (h)
        showStoredType(h->type);
    ApplyVoucherEntryLayout();
    for (QLineEdit *b : {text13_, text11_, text23_, text2_, text3_, text4_, text5_, text6_, text7_})
        b->clear();
    mask2_->setText(QString());
    mask3_->setText(QString());
    std::vector<VoucherLine> lines;
    try {
        lines = readVoucherLines(cnn, text1_->text(), text12_->text());
    } catch (const std::exception &) {
    }
    Money cr, dr;
    for (const VoucherLine &l : lines) {
        const int r = grid_->Rows();
        grid_->setRows(r + 1);
        grid_->setTextMatrix(r, 0, l.side);
        grid_->setTextMatrix(r, 1, l.party);
        grid_->setTextMatrix(r, 2, voucherAmountText(l.cr));
        grid_->setTextMatrix(r, 3, voucherAmountText(l.dr));
        grid_->setTextMatrix(r, 4, QString::number(l.pcode));
        cr += l.cr;
        dr += l.dr;
    }
    setTotals(cr, dr, int(lines.size()));
    mode_ = h ? ui::EntryMode::Stored : ui::EntryMode::New;
    if (h) {
        if (!h->date.isNull())
            mask1_->setText(h->date.toString());
        text23_->setText(h->mop);
        text2_->setText(h->mopNo);
        if (!h->mopDate.isNull())
            mask2_->setText(h->mopDate.toString());
        text3_->setText(h->mopBank);
        if (h->mopAmount) {
            const Money m = *h->mopAmount;
            text4_->setText(m.paise() % 100 == 0 ? QString::number(m.paise() / 100) : m.toString());
        }
        if (!h->clearDate.isNull())
            mask3_->setText(h->clearDate.toString());
        text11_->setText(h->narration);
    }
    command2_->setText(ui::acceptCaption(mode_));
    // The side box and the balancing amount follow the lines just shown.
    const QString et = entryTypeCode();
    if (et == QLatin1String("1"))
        text21_->setText(QStringLiteral("CR"));
    else if (et == QLatin1String("2"))
        text21_->setText(QStringLiteral("DR"));
    else
        SuggestBalancingLine();
    dirty_ = false;
    updateAcceptState();
}

// ---- keys -------------------------------------------------------------------------------

void FrmVoucher::applyShortcut(const QString &modifier, int keyCode)
{
    const int i = findVoucherShortcut(shortcuts_, modifier, keyCode);
    if (i >= 0)
        buttons_[size_t(i)]->click();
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
    if (ctrl)
        ApplyCtrlTypeShortcut(vk);
    if (alt)
        ClickAltVoucherShortcut(vk);
    if (shift && !typing)
        ClickShiftVoucherShortcut(vk);
    if (!typing)
        ApplyPlainTypeShortcut(vk);
    return false;
}

bool FrmVoucher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text23_ && event->type() == QEvent::FocusIn && text1_->focusPolicy() != Qt::StrongFocus)
        for (QWidget *b : {static_cast<QWidget *>(text20_), static_cast<QWidget *>(text1_), static_cast<QWidget *>(mask1_)})
            b->setFocusPolicy(Qt::StrongFocus);
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The screen sees every key of its controls before they do (once: a key that a
        // control passes on to its parent is not seen again).
        auto *w = static_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        const bool ours = w == this || isAncestorOf(w);
        const bool focusOurs = focus && (focus == this || isAncestorOf(focus));
        if (ours && (w == focus || !focusOurs))
            formKeyDown(k);
    }
    if (watched == text1_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
                ListVouchers();
                return true;
            }
        }
        if (common::prefixedNumberKey(event, {text1_, text18_, text19_, check3_, kMno, kVoucherTable, true}))
            return true;
    } else if ((watched == text21_ || watched == text5_) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isCtrlA(k)) {
            goToGrid();
            return true;
        }
    } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isCtrlA(k)) {
            text5_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditVoucherLine();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            text11_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmVoucher::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    try {
        RemoveEmptyVoucher(common::Cnn(), text17_->text());
        common::ReleaseReservedKey(kVoucherTable, text1_, text17_);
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
bool openingForType = false;

} // namespace

QWidget *OpenVoucherEntry(const QString &number, QWidget *caller, int mode)
{
    if (mode >= 1) {
        // A stored voucher from a ledger line: a screen of its own, modal, so that a
        // voucher being typed in the front panel keeps its lines.
        auto *screen = new FrmVoucher;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setWindowFlag(Qt::Window);
        screen->setWindowModality(Qt::ApplicationModal);
        users::ApplyFormRights(screen, QString::fromLatin1(kVoucherMenuKey));
        screen->OpenForVoucher(number);
        QWidget *owner = ui::dialogParent(caller);
        const QPoint origin = owner ? owner->geometry().topLeft() : QPoint();
        screen->move(origin.x(), origin.y() + ui::twipsToPixelsY(1120));
        QEventLoop loop;
        QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
        screen->show();
        loop.exec();
        return nullptr;
    }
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
            for (auto &item : items)
                item.rightsIndex = int(db::val(item.tag));
            return items;
        },
        [](const QString &caption, const QString &tag) { OpenVoucherEntryForType(caption, tag); });
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::Voucher), key,
                                    [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        const QString kind = QString::fromLatin1(common::DocKind::Voucher);
                                        if (number.startsWith(kind + QStringLiteral("::"), Qt::CaseInsensitive))
                                            number = number.mid(kind.size() + 2);
                                        OpenVoucherEntry(number.trimmed(), caller, 1);
                                    });
    registerVoucherPrintForm();
}

} // namespace raridi::accounts
