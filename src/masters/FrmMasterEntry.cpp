#include "masters/FrmMasterEntry.h"

#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "masters/FindGridRowByPrefix.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/LookupBox.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::masters {

namespace {

// Sizes and places of the two windows, in twips.
struct Layout {
    int width, height;
    int entry[4];
    int buttons[4];
    int list[4];
    int buttonWidth;
    int codeWidth, nameWidth;
    int listWidths[2];
};

const Layout kPopup{9975, 3900, {60, 840, 4935, 1395}, {60, 2760, 4935, 915}, {5040, 840, 4875, 2835}, 1275, 1200, 3400, {700, 3700}};
const Layout kMainMenu{13245, 9375, {120, 840, 6555, 1395}, {120, 2760, 6555, 915}, {6840, 840, 6255, 2835}, 1635, 1500, 4800, {1000, 4800}};

const Layout &layoutOf(MasterRoute r) { return r == MasterRoute::QuickAdd ? kPopup : kMainMenu; }

} // namespace

MasterEntryForm::MasterEntryForm(MasterRoute route, QWidget *parent) : QWidget(parent), route_(route)
{
    build();
    // A master opens in its name: the code box stands first in the chain, and the window
    // that shows the screen would hand it the keyboard before the screen shows.
    ui::ScreenRegistry::setOpeningBox(this, name_);
}

MasterEntryForm::~MasterEntryForm() = default;

void MasterEntryForm::build()
{
    const Layout &L = layoutOf(route_);
    setObjectName(route_ == MasterRoute::QuickAdd ? QStringLiteral("MasterEntryForm") : QStringLiteral("FrmMasterEntry"));
    parts::sizeTw(this, L.width, L.height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, L.width);

    entryFrame_ = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entryFrame_, L.entry[0], L.entry[1], L.entry[2], L.entry[3]);
    auto *lNo = parts::label(entryFrame_, QStringLiteral("Label14"), QStringLiteral("No."));
    parts::placeTw(lNo, 180, 330, 900, 315);
    code_ = parts::entryBox(entryFrame_, QStringLiteral("Text1"));
    parts::placeTw(code_, 1200, 330, L.codeWidth, 315);
    auto *lName = parts::label(entryFrame_, QString(), QStringLiteral("Name"));
    parts::placeTw(lName, 180, 810, 900, 315);
    name_ = parts::entryBox(entryFrame_, QStringLiteral("Text2"), 50);
    parts::placeTw(name_, 1200, 810, L.nameWidth, 315);
    parts::upperCaseTyping(name_);

    auto *buttonFrame = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttonFrame, L.buttons[0], L.buttons[1], L.buttons[2], L.buttons[3]);
    const int gap = (L.buttons[2] - 3 * L.buttonWidth) / 4;
    buttons_.accept = parts::button(buttonFrame, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    buttons_.remove = parts::button(buttonFrame, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(buttonFrame, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = gap;
    for (QPushButton *b : {buttons_.accept, buttons_.remove, buttons_.reject}) {
        parts::placeTw(b, x, 330, L.buttonWidth, 375);
        x += L.buttonWidth + gap;
    }

    list_.frame = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(list_.frame, L.list[0], L.list[1], L.list[2], L.list[3]);
    list_.grid = new ui::FlexGrid(list_.frame);
    list_.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(list_.grid, 60, 200, L.list[2] - 120, L.list[3] - 260);
    list_.search = parts::label(this, QStringLiteral("Label2"), QString());
    list_.search->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(list_.search, L.list[0], L.list[1] + L.list[3] + 20, L.list[2], 240);

    master_.title = parts::hiddenBox(this, QStringLiteral("Text5"));
    master_.codeField = parts::hiddenBox(this, QStringLiteral("Text6"));
    master_.nameField = parts::hiddenBox(this, QStringLiteral("Text7"));
    master_.table = parts::hiddenBox(this, QStringLiteral("Text8"));
    held_ = parts::hiddenBox(this, QStringLiteral("Text11"));
    auto *typedFlag = parts::hiddenCheck(this, QStringLiteral("Check3"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);

    // The number box: release, hold and show on every change.
    number_ = new parts::RecordNumberBox(this, code_, held_, typedFlag, QString(), QString());
    number_->onShow = [this] { ShowMasterEntry(); };
    number_->afterKey = [this] { applyButtonRights(); };

    // Keys of the fields and buttons.
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({code_, name_, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, code_);
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(code_, [this] { return number_->leaveCheck(); });
    keys_->onKey(code_, Qt::Key_Escape, [this] { number_->escape(name_, buttons_.accept, buttons_.reject); });
    keys_->onKey(code_, Qt::Key_F2, [this] { focusList(); });
    keys_->onKey(name_, Qt::Key_F2, [this] { focusList(); });

    connect(name_, &QLineEdit::textChanged, this, [this](const QString &t) { FindGridRowByPrefix(list_.grid, t); });
    connect(buttons_.accept, &QPushButton::clicked, this, &MasterEntryForm::acceptClicked);
    connect(buttons_.remove, &QPushButton::clicked, this, &MasterEntryForm::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &MasterEntryForm::rejectClicked);

    // The list: current cell light orange, typed keys search it, Enter takes its number.
    parts::paintCurrentCellOnEnter(list_.grid);
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);
    connect(list_.grid, &ui::FlexGrid::LostFocus, this, [this] { list_.search->clear(); });

    common::attachFocusHighlight(this);
}

MasterSpec MasterEntryForm::spec() const
{
    return {master_.title->text(), master_.codeField->text(), master_.nameField->text(), master_.table->text()};
}

bool MasterEntryForm::showsNewEntry() const
{
    return mode_ == ui::EntryMode::New;
}

void MasterEntryForm::setUp(const MasterSpec &spec, const QString &rightsKey)
{
    // A master shown before gives up the number it held.
    if (!master_.table->text().isEmpty())
        number_->release();
    rightsKey_ = rightsKey;
    lastSavedCode_.clear();
    const QString caption = QLatin1Char(' ') + spec.title;
    setWindowTitle(caption);
    if (window() != this)
        window()->setWindowTitle(caption);
    entryFrame_->setTitle(QLatin1Char(' ') + spec.title + QLatin1Char(' '));
    parts::setHeaderTitle(header_, spec.title + QStringLiteral(" Master"));
    master_.title->setText(spec.title);
    master_.codeField->setText(spec.codeField);
    master_.nameField->setText(spec.nameField);
    master_.table->setText(spec.table);
    number_->setTable(spec.codeField, spec.table);
    applyRights();
    {
        // The number box takes the next number without its change handling giving up
        // a number of another master that happens to be the same.
        const QSignalBlocker quiet(code_);
        code_->clear();
        held_->clear();
    }
    // A master whose table or fields the data file lacks offers no number: that is said.
    QString unread;
    try {
        common::Cnn().query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE 1 = 0").arg(spec.codeField, spec.nameField, spec.table));
    } catch (const std::exception &e) {
        unread = ui::readFailureReason(e);
    }
    if (unread.isEmpty())
        number_->offerNextNumber();
    else
        number_->numberNotRead(unread);
    if (code_->text().isEmpty())
        ShowMasterEntry();
    ListMasterEntries();
}

void MasterEntryForm::applyRights()
{
    if (route_ == MasterRoute::MainMenu)
        users::ApplyFormRights(this, rightsKey_);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(rightsKey_), rightsKey_);
}

void MasterEntryForm::applyButtonRights()
{
    users::ApplyRightsToFormControls(this);
}

void MasterEntryForm::ShowMasterEntry()
{
    name_->clear();
    std::optional<StoredMasterEntry> entry = common::readOrNone(readMasterEntry, spec(), code_->text());
    shownStamp_ = entry ? std::optional<qint64>(entry->stamp) : std::nullopt;
    if (entry)
        name_->setText(entry->name);
    ui::setEntryMode(mode_, entry ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    applyButtonRights();
}

void MasterEntryForm::ListMasterEntries()
{
    const Layout &L = layoutOf(route_);
    std::vector<QStringList> cells;
    common::listOrNone([&](db::Connection &cnn) {
        for (const MasterRow &r : listMasterEntries(cnn, spec(), route_))
            cells.push_back({r.code, r.name});
    });
    parts::fillList(list_.grid, list_.search, {{"NO", L.listWidths[0]}, {"NAME", L.listWidths[1], 2, 2}}, cells);
}

void MasterEntryForm::focusField(EntryField f)
{
    if (f == EntryField::Code)
        code_->setFocus(Qt::OtherFocusReason);
    else if (f == EntryField::Name)
        name_->setFocus(Qt::OtherFocusReason);
}

void MasterEntryForm::acceptClicked()
{
    SaveMasterEntry();
}

void MasterEntryForm::SaveMasterEntry()
{
    const MasterSpec s = spec();
    const bool isNew = showsNewEntry();
    const QString code = code_->text();
    const QString name = name_->text();
    parts::SaveSteps steps;
    steps.check = [&] { return checkMasterEntry(common::Cnn(), s, code, name, isNew); };
    // The rights of the menu item, checked where the save happens, however the window
    // was reached; a new entry from the pop-up also meets "No Master Creation".
    steps.allowed = [&] {
        if (!users::checkRight(rightsKey_, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        return !(route_ == MasterRoute::QuickAdd && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] {
        return keepingStamp(saveMasterEntry(common::Cnn(), s, code, name, isNew, isNew ? std::nullopt : shownStamp_),
                            shownStamp_);
    };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Entry Not Saved ???");
    if (!parts::runSave(steps))
        return;
    lastSavedCode_ = QString::number(*parseMasterCode(code));
    if (route_ == MasterRoute::QuickAdd)
        common::app().pickReturn = name.trimmed();
    ListMasterEntries();
    if (isNew) {
        number_->offerNextNumber();
        name_->setFocus(Qt::OtherFocusReason);
    } else {
        code_->setFocus(Qt::OtherFocusReason);
    }
}

void MasterEntryForm::deleteClicked()
{
    if (parts::deleteConfirmed(rightsKey_))
        DeleteMasterEntry();
}

void MasterEntryForm::DeleteMasterEntry()
{
    // Only the entry as this window showed it, or as its own save left it.
    const DeleteOutcome out = deleteMasterEntry(common::Cnn(), spec(), code_->text(), route_, shownStamp_);
    if (!parts::deleteWentThrough(out, code_, QStringLiteral("Entry Not Deleted ???")))
        return;
    // The pop-up's list keeps showing a deleted entry until it is next filled.
    if (out.status == DeleteOutcome::Deleted && route_ == MasterRoute::MainMenu)
        ListMasterEntries();
    number_->retype();
    code_->setFocus(Qt::OtherFocusReason);
}

void MasterEntryForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void MasterEntryForm::focusList()
{
    list_.grid->setFocus(Qt::OtherFocusReason);
}

void MasterEntryForm::windowClosing()
{
    number_->windowClosing();
}

void MasterEntryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!name_->hasFocus() && !code_->hasFocus())
        name_->setFocus(Qt::OtherFocusReason);
}

bool MasterEntryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_.grid && parts::routeListKey(event, list_.grid, code_, list_.search, list_.frame, true))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the two windows ---------------------------------------------------------------

FrmMasterEntry::FrmMasterEntry(QWidget *parent) : MasterEntryForm(MasterRoute::MainMenu, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmMasterEntry::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmMasterEntry1::FrmMasterEntry1(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmMasterEntry1"), parent)
{
    form_ = new MasterEntryForm(MasterRoute::QuickAdd, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::masters
