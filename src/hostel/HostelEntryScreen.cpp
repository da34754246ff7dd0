/*
 * Gives the hostel entry screens their shared button row, list, number box and student box, and
 * runs their save and delete steps. A derived screen first creates text1_, the named boxes and
 * keys_, since the attach methods look these up and wire them together. Each later save or delete
 * passes through one fixed chain of tests, with the screen's own work given as callbacks, and any
 * refusal ends with the focus on a box. A record number held through number_ is given up once, at
 * closing or destruction, whichever comes first.
 */
#include "hostel/HostelEntryScreen.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "hostel/HostelScreenParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::hostel {

namespace parts = masters::parts;

HostelEntryScreen::HostelEntryScreen(QWidget *parent) : QWidget(parent) {}

// Covers a screen destroyed without a close event. This body runs before QWidget deletes its
// children, so the boxes still exist while the number is given up.
HostelEntryScreen::~HostelEntryScreen() { windowClosing(); }

void HostelEntryScreen::windowClosing()
{
    // The flag is set before the call, so a close event followed by the destructor gives up the
    // number once. number_ must have been attached by then.
    if (!closed_) {
        closed_ = true;
        number_->windowClosing();
    }
}

QLineEdit *HostelEntryScreen::box(const char *name) const
{
    // Searches the children by object name and gives null when none matches, so a box needs its
    // object name before an attach method asks for it.
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

void HostelEntryScreen::buildButtonsAndList(const RowAndListPlace &place)
{
    auto *frame4 = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(frame4, 120, place.rowTop, 13035, place.rowHeight);
    parts::buttonRow(frame4,
                     {{&command2_, "Command2", "&Accept"},
                      {&command6_, "Command6", "&Print Preview"},
                      {&command3_, "Command3", "&Delete"},
                      {&command4_, "Command4", "&Reject"}},
                     {place.buttonLeft, place.buttonTop, place.buttonWidth, 375, place.buttonStep});
    // Reject is left out of the roles because it neither saves, prints nor deletes.
    parts::buttonRoles(
        {{command2_, users::Role::Save}, {command6_, users::Role::Print}, {command3_, users::Role::Delete}});

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(frame10_, place.listLeft, place.listTop, place.listWidth, place.listHeight);
    grid3_ = new ui::FlexGrid(frame10_);
    grid3_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(grid3_, 60, 150, place.gridWidth, place.gridHeight);
    label17_ = parts::label(frame10_, QStringLiteral("Label17"), QString());
    // Sends the grid's events through eventFilter below, which hands the keys to the list search.
    grid3_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid3_);
}

void HostelEntryScreen::attachNumberBox(QCheckBox *check, const QString &table, const QString &heldPrefix,
                                        QWidget *afterEsc, std::function<void()> onShow, std::function<void()> onF2)
{
    number_ = new parts::RecordNumberBox(this, text1_, box("Text9"), check, QStringLiteral("Sno"), table);
    number_->heldPrefix = heldPrefix;
    number_->onShow = std::move(onShow);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // The number is held before its record is shown, and the focus moves last. When the hold
    // fails, nothing is shown and the focus is not moved on.
    keys_->onKey(text1_, Qt::Key_Escape, [this, afterEsc] {
        if (number_->holdTypedNumberOrSay()) {
            number_->showIfTyped();
            afterEsc->setFocus(Qt::OtherFocusReason);
        }
    });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, std::move(onF2));
}

void HostelEntryScreen::attachStudentBox(QLineEdit *nameBox, const fees::StudentList &list, QWidget *focusAfterChoice)
{
    ui::LookupBoxConfig cfg =
        screenparts::codeNameConfig(QStringLiteral("Studentname"), QStringLiteral("Admissionno"),
                                    QStringLiteral("Admission"), QStringLiteral("Registrationno"));
    // The list is captured by value because the configuration is used long after the caller's
    // reference may have ended.
    cfg.openList = [list](QLineEdit *b, QWidget *next) { fees::openStudentList(b, next, list); };
    cfg.focusAfterChoice = focusAfterChoice;
    student_ = new ui::LookupBox(nameBox, box("Text4"), cfg, keys_);
    keys_->setValidator(nameBox, [this] { return student_->resolve(); });
}

parts::SaveStop HostelEntryScreen::refusal(const QString &message, QWidget *focus)
{
    // The focus move is packed in a callback, so it can wait until the message has been shown. The
    // widget must be non-null and still exist at that moment.
    return parts::SaveStop{message, parts::SaveStop::Icon::Warning,
                           [focus] { focus->setFocus(Qt::OtherFocusReason); }};
}

bool HostelEntryScreen::runSave(const QString &menuKey, std::function<std::optional<parts::SaveStop>()> check,
                                std::function<Refusal()> save, std::function<QWidget *(const QString &)> refusalFocus,
                                std::function<void()> saved, std::function<bool()> found)
{
    // Taken before the save starts, so the later hold goes by the mode in which Accept was
    // pressed.
    const bool isNew = entryMode_ == ui::EntryMode::New;
    return parts::runEntrySave({
        .menuKey = menuKey,
        .mode = entryMode_,
        .check = std::move(check),
        .save = [&]() -> std::optional<parts::SaveStop> {
            // A database error is turned into refusal text, so it takes the same way out as a
            // refusal from the save itself.
            Refusal r;
            try {
                r = save();
            } catch (const db::Error &err) {
                r = err.message();
            }
            if (!r)
                return std::nullopt;
            // The box is chosen from the message text, so a changed refusal wording must be
            // matched in the screen's refusalFocus.
            return refusal(*r, refusalFocus(*r));
        },
        .saved = std::move(saved),
        .notSaved = QString(),
        .rightFirst = true,
        .afterRight =
            [&] {
                // The look-ups come before the hold, so a name that is not found stops the save
                // without taking a number.
                if (found && !found())
                    return false;
                // Only a new record needs its number held here; a record being modified goes
                // straight on.
                return !isNew || number_->holdTypedNumberOrSay(parts::RecordNumberBox::HoldAt::Accept);
            },
    });
}

void HostelEntryScreen::runDelete(const QString &menuKey, std::function<bool()> check, std::function<Refusal()> remove,
                                  std::function<void()> deleted)
{
    // The right is tested first, so a user without it meets neither the screen's check nor the
    // question.
    if (!users::checkRight(menuKey, users::Role::Delete))
        return;
    if (!check())
        return;
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    Refusal r;
    try {
        r = remove();
    } catch (const db::Error &err) {
        r = err.message();
    }
    // A refusal returns here, so deleted() runs only after a delete that went through.
    if (r) {
        ui::Msg::information(*r);
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    deleted();
}

bool HostelEntryScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid3_ && parts::routeListKey(event, grid3_, text1_, label17_, frame10_, true))
        return true;
    return QWidget::eventFilter(watched, event);
}

void HostelEntryScreen::closeEvent(QCloseEvent *event)
{
    // The close is always accepted, so the number is given up first; the destructor's later call
    // then does nothing.
    windowClosing();
    event->accept();
}

} // namespace raridi::hostel
