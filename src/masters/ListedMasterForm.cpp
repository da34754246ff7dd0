/*
 * Runs the common life of a master window, from drawing it to saving and deleting, in a main-menu
 * or a pop-up shape chosen by mode_. A derived screen supplies its wording through Spec and its
 * record work through the virtual methods. Its constructor calls the build steps in order: frame
 * and buttons, number box, keys, then finishBuild, which already shows a record and so needs the
 * screen's own boxes in place. entryMode_ is only read here; the screen sets it, and it decides
 * whether a save counts as new or as a change.
 */
#include "masters/ListedMasterForm.h"

#include "common/FocusHighlight.h"
#include "masters/FindGridRowByPrefix.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "ui/TabOrderHold.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::masters {

// Builds nothing, because finishBuild calls virtual methods that cannot reach the derived screen
// from a base constructor. Spec is copied, but its text pointers are not duplicated, so the
// strings must outlive the window. For a pop-up closeWindow stays empty until placeInPopup sets
// it.
ListedMasterForm::ListedMasterForm(Mode mode, const Spec &spec, QWidget *parent)
    : QWidget(parent), mode_(mode), spec_(spec)
{
    if (mode_ == MainMenu)
        closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

// Called by ListedPopup once the form is fully built. Replacing closeWindow that late still works,
// since the Reject handler reads the member at the click.
void ListedMasterForm::placeInPopup(parts::ModalWindow *window)
{
    window->setForm(this, [this] { windowClosing(); });
    closeWindow = [window] { window->reject(); };
}

void ListedMasterForm::closeEvent(QCloseEvent *event)
{
    // Only the main-menu screen gives its number up here; for a pop-up the callback set in
    // placeInPopup does it.
    if (mode_ == MainMenu) {
        windowClosing();
        event->accept();
        return;
    }
    QWidget::closeEvent(event);
}

void ListedMasterForm::buildWindow(int width, int height)
{
    const bool main = mode_ == MainMenu;
    setObjectName(QString::fromLatin1(main ? spec_.mainName : spec_.popupName));
    parts::sizeTw(this, width, height);
    setWindowTitle(QString::fromLatin1(spec_.windowTitle));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    // Without it a child widget would not paint the palette's window colour itself.
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, QString::fromLatin1(main ? spec_.mainTitle : spec_.popupTitle));
}

void ListedMasterForm::buildFrame(const std::function<void()> &thirdBox)
{
    const bool main = mode_ == MainMenu;
    buildWindow(main ? 13260 : 5220, main ? 9285 : 3555);

    frameW_ = main ? 5295 : 5100;
    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(spec_.frameCaption));
    parts::placeTw(frame1_, 60, 840, frameW_, 1740);
    boxLeft_ = 1000;
    // Leaves 180 twips free at the right: 5295 - 1000 - 180 = 4115 on the main-menu screen, 5100 -
    // 1000 - 180 = 3920 in the pop-up.
    boxW_ = frameW_ - boxLeft_ - 180;
    auto *l1 = parts::label(frame1_, QStringLiteral("Label14"), QStringLiteral("No."));
    parts::placeTw(l1, 150, 330, 800, 315);
    text1_ = parts::entryBox(frame1_, QStringLiteral("Text1"));
    parts::placeTw(text1_, boxLeft_, 330, 1200, 315);
    auto *l2 = parts::label(frame1_, QString(), QStringLiteral("Name"));
    parts::placeTw(l2, 150, 780, 800, 315);
    text2_ = parts::entryBox(frame1_, QStringLiteral("Text2"), 30);
    parts::placeTw(text2_, boxLeft_, 780, boxW_, 315);
    parts::upperCaseTyping(text2_);
    auto *l3 = parts::label(frame1_, QString(), QString::fromLatin1(spec_.thirdCaption));
    parts::placeTw(l3, 150, kThirdTop, 800, 315);
    // Runs once frame1_, boxLeft_ and boxW_ are set, which the screen needs to place its box, and
    // before the buttons are made, so that Qt's default tab order, which follows creation, puts
    // the box ahead of them.
    thirdBox();

    buildButtonsAndList(2640, frameW_, main ? 915 : 855, 300, main ? 1635 : 1500, {5520, 840, 7635, 2715, 2200, 2430});
    buildNumber(QStringLiteral("Text6"), QStringLiteral("Check2"));
}

void ListedMasterForm::buildButtonsAndList(int top, int frameW, int height, int buttonTop, int buttonW,
                                           const parts::ListPlace &list)
{
    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, top, frameW, height);
    // The width left over is split into four equal gaps, in whole twips: (5295 - 3 * 1635) / 4 =
    // 97 on the main-menu screen, (5100 - 3 * 1500) / 4 = 150 in the pop-up.
    const parts::EntryButtons buttons = parts::entryButtons(frame2, buttonTop, buttonW, (frameW - 3 * buttonW) / 4);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    const parts::ListFrame placed = parts::listFrame(this, mode_ == MainMenu, list);
    frame10_ = placed.frame;
    grid_ = placed.grid;
    label2_ = placed.search;
}

// Needs text1_ and the buttons to exist already, as it registers the button roles and ties the
// number box to text1_. It must come before routeKeys, which uses the number_ and keys_ made here.
void ListedMasterForm::buildNumber(const QString &heldName, const QString &typedName)
{
    heldBox_ = parts::hiddenBox(this, heldName);
    typedCheck_ = parts::hiddenCheck(this, typedName);

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, heldBox_, typedCheck_, QString::fromLatin1(spec_.numberField),
                                         QString::fromLatin1(spec_.table));
    // Without a prefix in the spec, the number box keeps its own wording.
    if (spec_.heldPrefix)
        number_->heldPrefix = QString::fromLatin1(spec_.heldPrefix);
    number_->onShow = [this] { showRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };
    keys_ = new ui::KeyRouter(this);
}

void ListedMasterForm::finishBuild(const QList<QWidget *> &fields, const QList<QAbstractButton *> &buttons)
{
    routeKeys(fields, buttons);
    finishBuild();
}

void ListedMasterForm::routeKeys(const QList<QWidget *> &fields, const QList<QAbstractButton *> &buttons)
{
    keys_->setFields(fields);
    keys_->setButtons(buttons, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { number_->escape(text2_, command2_, command4_); });
    // On the main-menu screen the list is already in view and only takes the focus; the pop-up has
    // to fill and show it first.
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == MainMenu)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            listInPopup();
    });
}

// Expects routeKeys to have run. The signals and filters are set before the first number is
// offered, so that the record shown with it meets a window already wired.
void ListedMasterForm::finishBuild()
{
    const bool main = mode_ == MainMenu;
    if (main && spec_.listFollowsName)
        connect(text2_, &QLineEdit::textChanged, this, [this](const QString &t) { FindGridRowByPrefix(grid_, t); });
    connect(command3_, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(command4_, &QPushButton::clicked, this, [this] { parts::closeConfirmed(closeWindow); });

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);
    // The cursor starts in the name: the number box comes into the tab order once the
    // name has had the focus.
    ui::holdOutOfTabOrder(text2_, {text1_});

    // An empty number box after the offer means no number was given, so the record is shown
    // directly to set the fields. The pop-up is not listed here because its list comes with F2.
    applyRights();
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        showRecord();
    if (main)
        listRecords();
}

void ListedMasterForm::applyRights()
{
    const QString key = QString::fromLatin1(spec_.menuKey);
    if (mode_ == MainMenu)
        users::ApplyFormRights(this, key);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(key), key);
}

void ListedMasterForm::runMasterSave(std::function<std::optional<Refusal>()> check, std::function<SaveOutcome()> save)
{
    // Read once at the start, so the hold, the right asked and the steps after the save all judge
    // the record alike.
    const bool isNew = showsNewRecord();
    const QString number = text1_->text();
    const QString name = text2_->text();
    // A number that does not parse skips the hold and is left to the caller's check. A hold that
    // fails ends the save before any question, with the cursor back in the number.
    if (spec_.holdNewNumber && isNew && parseMasterCode(number)
        && !number_->holdTypedNumberOrSay(parts::RecordNumberBox::HoldAt::Accept)) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    parts::SaveSteps steps;
    steps.check = std::move(check);
    // The menu item's rights, however the window was reached.
    steps.allowed = [this, isNew] {
        const users::Role role = isNew ? users::Role::Save : users::Role::Modify;
        if (spec_.popupAddsFreely)
            return (mode_ == Popup && isNew) || users::checkRight(QString::fromLatin1(spec_.menuKey), role);
        if (!users::checkRight(QString::fromLatin1(spec_.menuKey), role))
            return false;
        // Only a new record from the pop-up goes on to quickAddAllowed, and only after the menu
        // right was granted.
        return !(mode_ == Popup && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = ui::saveWord(entryMode_);
    steps.save = [this, save = std::move(save)] { return keepingStamp(save()); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QString::fromLatin1(spec_.notSaved);
    if (!parts::runSave(steps))
        return;
    // Stores the number as parsed, not as typed. The dereference needs a number that parses, so a
    // screen's check must refuse one that does not.
    lastSavedCode_ = QString::number(*parseMasterCode(number));
    lastSavedName_ = name.trimmed();
    noteSaved();
    if (mode_ == MainMenu)
        listRecords();
    parts::afterSave(isNew, number_, text1_, text2_);
}

// The screen's deleteRecord runs only after the confirmation. finishDelete receives the outcome
// together with the relisting step, which does nothing in the pop-up.
void ListedMasterForm::deleteClicked()
{
    if (!parts::deleteConfirmed(QString::fromLatin1(spec_.menuKey)))
        return;
    const DeleteOutcome out = deleteRecord();
    parts::finishDelete(out, number_, text1_, QString::fromLatin1(spec_.notDeleted), [this] {
        if (mode_ == MainMenu)
            listRecords();
    });
}

void ListedMasterForm::windowClosing()
{
    number_->windowClosing();
}

void ListedMasterForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Leaves the cursor alone if it already stands in the name or the number.
    if (!text2_->hasFocus() && !text1_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

// Returning true ends a key that routeListKey has dealt with, so the grid does not act on it a
// second time; other events go on as usual.
bool ListedMasterForm::eventFilter(QObject *watched, QEvent *event)
{
    // The list stays on the main-menu screen; the pop-up's list hides on Enter and Esc.
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::masters
