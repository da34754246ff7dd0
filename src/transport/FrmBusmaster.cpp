/*
 * Builds the bus window and carries a bus between its boxes and the table. The constructor calls
 * build(), which lays out the controls and ties the driver and stop boxes to lookups that work
 * with hidden code boxes. showRecord() fills the window from the stored bus and notes its stamp
 * and whether it is new. SaveBusRecord() reads both back with the boxes. The route lives in list1_
 * alone: each row shows a stop's name and carries its number as item data, and the order of the
 * rows is the order saved.
 */
#include "transport/FrmBusmaster.h"

#include "accounts/PartyLookup.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "common/Lookup.h"
#include "settings/LookupBoxData.h"
#include "transport/TransportLookups.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/SaveStep.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "ui/UnsavedEntry.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace raridi::transport {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

namespace {
const masters::ListedMasterForm::Spec kBusSpec{
    "frmBusmaster1", "BusForm", "  Raridi Bus", "Raridi Bus Master", "Raridi Bus Master", " Raridi Bus ", nullptr,
    kBusMenuKey,     "Busserialno", "Busmaster", "Bus Not Saved ???", "Bus Not Deleted ???", false, false,
    "Serial No ",    false};
} // namespace

BusForm::BusForm(Mode mode, QWidget *parent) : ListedMasterForm(mode, kBusSpec, parent)
{
    build();
}

void BusForm::build()
{
    const bool main = mode_ == MainMenu;
    buildWindow(main ? 13260 : 6540, main ? 9330 : 5970);
    // The band's "Master" word box would share its name with this screen's Text9.
    if (auto *word = header_.band->findChild<QLineEdit *>(QStringLiteral("Text9")))
        word->setObjectName(QStringLiteral("HeaderWord1"));

    const int frameW = 6300;
    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(spec_.frameCaption));
    parts::placeTw(frame1_, 60, 780, frameW, 4080);
    const int left = 1300;
    int top = 300;
    // Each call places a label and a box at the current top and then moves top down by 400, so the
    // order of the calls is the order on the screen. A call put in between shifts every row below
    // it.
    auto row = [&](const char *caption, const char *name, int w, int maxLen = 0) {
        auto *l = parts::label(frame1_, QString(), QString::fromLatin1(caption));
        parts::placeTw(l, 120, top, 1150, 315);
        QLineEdit *box = parts::entryBox(frame1_, QString::fromLatin1(name), maxLen);
        parts::placeTw(box, left, top, w, 315);
        top += 400;
        return box;
    };
    text1_ = row("Serial No.", "Text1", 1200);
    text2_ = row("No./Name", "Text2", 3000, 30);
    parts::upperCaseTyping(text2_);
    text18_ = row("Driver", "Text18", 4200);
    command5_ = parts::addButton(frame1_, QStringLiteral("Command5"));
    command5_->setToolTip(QStringLiteral("Click Here To Add New Ledger Account"));
    // The Driver row is the third, at 300 + 2 * 400 = 1100, so the button stands 15 above it, at
    // 1085. This is worked out by hand and must be changed if a row is added above.
    parts::placeTw(command5_, left + 4260, 300 + 800 - 15, 360, 345);
    text3_ = row("D.L. No.", "Text3", 3000, 30);
    parts::upperCaseTyping(text3_);
    text4_ = row("Capacity", "Text4", 1200);
    common::installKeyFilter(text4_, &common::FilterAmountKey);
    // Taken before row() moves top on: the stop row stands at 2300 while top is 2700 afterwards,
    // and the two buttons beside the box need the former.
    const int stopTop = top;
    text12_ = row("Bus Stops", "Text12", 3300);
    command1_ = parts::addButton(frame1_, QStringLiteral("Command1"));
    command1_->setToolTip(QStringLiteral("Click Here To Add New Bus Stop"));
    parts::placeTw(command1_, left + 3360, stopTop - 15, 360, 345);
    command6_ = parts::button(frame1_, QStringLiteral("Command6"), QStringLiteral("Ok"));
    parts::placeTw(command6_, left + 3780, stopTop - 15, 660, 345);
    for (QPushButton *b : {command1_, command5_})
        b->setFocusPolicy(Qt::NoFocus);
    list1_ = new QListWidget(frame1_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setStyleSheet(QStringLiteral("background: rgb(255, 255, 0);"));
    // The list takes what is left of the frame: 4080 - 2700 - 120 = 1260 high.
    parts::placeTw(list1_, left, top, 3300, 4080 - top - 120);

    buildButtonsAndList(4920, frameW, 855, 280, 1635, {6420, 840, 6795, 4995, 4450, 4690});

    parts::hiddenBoxes(this, {{&text9_, "Text9"}, {&text6_, "Text6"}, {&text5_, "Text5"}, {&text7_, "Text7"}});
    // The employees' account group has to be in text7_ before the driver lookup is made below,
    // because its query is put together from this box once, during the build.
    common::readOrNone([this](db::Connection &cnn) {
        text7_->setText(common::GetRaridiField(QStringLiteral("Employeeaccno"), cnn).toString());
    });

    buildNumber(QStringLiteral("Text8"), QStringLiteral("Check2"));
    users::registerButtonRole(command1_, users::Role::QuickAdd);
    users::registerButtonRole(command5_, users::Role::QuickAdd);

    routeKeys({text1_, text2_, text18_, command5_, text3_, text4_, text12_, command1_, command6_, list1_, command2_,
               command3_, command4_},
              {command2_, command3_, command4_});
    // Esc leaves the number box only when leaveCheck() agrees; otherwise the focus stays on the
    // number.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (number_->leaveCheck())
            escapeToButtons();
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == Popup)
            listInPopup();
    });
    keys_->onKey(text12_, Qt::Key_Escape, [this] { escapeToButtons(); });
    keys_->onKey(command6_, Qt::Key_Escape, [this] { text12_->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(list1_, Qt::Key_Return, [this] { RemoveStopFromRoute(); });
    // Enter on Ok with no stop typed goes on past the route, to Accept.
    keys_->setLineOk(command6_, {text12_}, command2_);

    // Turned into a number before it goes into the SQL text, so that only digits can end up in the
    // query, whatever the box holds.
    qint64 group = qint64(db::val(text7_->text()));
    auto driverCfg =
        accounts::partyLookup(QStringLiteral("Select Pname As B From Party Where Acctype = %1 order By Pname").arg(group),
                              QStringLiteral("EMPLOYEES LIST"), text3_);
    driverCfg.quickAdd = settings::ledgerQuickAdd();
    driver_ = new ui::LookupBox(text18_, text9_, driverCfg, keys_, command5_);
    driver_->setQuickAddTabStopWhenEmpty(true);
    driver_->setOptional(true); // a bus may be saved without its driver
    stop_ = new ui::LookupBox(text12_, text6_, busStopLookup(command6_), keys_, command1_);
    stop_->setQuickAddTabStopWhenEmpty(true);
    // An emptied box names no driver and no stop.
    connect(text18_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Blanks alone count as empty too. Without this the code of the driver chosen before would
        // stay behind the emptied name.
        if (t.trimmed().isEmpty())
            text9_->clear();
    });

    connect(command6_, &QPushButton::clicked, this, &BusForm::AddStopToRoute);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { RemoveStopFromRoute(); });
    connect(command2_, &QPushButton::clicked, this, &BusForm::SaveBusRecord);
    // The Ctrl+A jump between these two, in eventFilter(), depends on their keys passing through
    // this form.
    text12_->installEventFilter(this);
    list1_->installEventFilter(this);

    finishBuild();
}

// Goes to Accept when the route has at least one stop, and to Reject when it is empty.
void BusForm::escapeToButtons()
{
    (list1_->count() > 0 ? static_cast<QWidget *>(command2_) : command4_)->setFocus(Qt::OtherFocusReason);
}

// Loads the bus whose number stands in text1_. The boxes are emptied first, so a number without a
// bus leaves a blank entry and not the remains of the bus shown before.
void BusForm::showRecord()
{
    for (QLineEdit *b : {text18_, text9_, text2_, text3_, text4_, text5_, text6_, text12_})
        b->clear();
    list1_->clear();
    std::optional<BusRecord> bus = common::readOrNone(findBus, text1_->text());
    // The Accept keeps its caption; the save is a new bus or a correction as shown here
    // (route rows of the number without a bus show a new bus).
    const bool stored = bus && bus->stored;
    showStamp(stored ? std::optional<qint64>(bus->stamp) : std::nullopt);
    entryMode_ = stored ? ui::EntryMode::Stored : ui::EntryMode::New;
    if (bus) {
        for (const RouteStop &s : bus->route) {
            // Giving the list as parent appends the item and hands it to the list, so the rows
            // keep the order of bus->route.
            auto *item = new QListWidgetItem(s.name, list1_);
            item->setData(Qt::UserRole, s.stop);
        }
        text2_->setText(bus->busNo);
        // A bus without a driver has no code above 0; the code box then stays empty instead of
        // showing "0".
        if (bus->driver > 0)
            text9_->setText(QString::number(bus->driver));
        text18_->setText(bus->driverName);
        // Name and code come together from the record, so the pair is marked as resolved here.
        // SaveBusRecord() asks the lookup to resolve any driver name that is not blank.
        if (bus->driver > 0)
            driver_->markResolved();
        text3_->setText(bus->dlNo);
        text4_->setText(bus->seats);
        text5_->setText(QString::number(bus->route.size()));
        ui::entryShown(text1_); // the bus as it is stored: nothing typed to lose yet
    }
    // No row may stay selected, because AddStopToRoute() takes a selected row as the place to
    // insert after.
    list1_->setCurrentRow(-1);
    list1_->clearSelection();
    users::ApplyRightsToFormControls(this);
}

// Puts the typed stop into the route. An empty name, a name already listed and a name the lookup
// cannot resolve are turned away in that order, and the list is not touched until all three checks
// are passed.
void BusForm::AddStopToRoute()
{
    const QString name = text12_->text().trimmed();
    if (name.isEmpty()) {
        ui::Msg::information(QStringLiteral("Please Enter Stop Name ???"));
        text12_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Compared by name without regard to case: with "Main Gate" in the route, "main gate" is
    // refused.
    for (int i = 0; i < list1_->count(); ++i)
        if (list1_->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            ui::Msg::information(QStringLiteral("Duplicate Stop Name Not Allowed ???"));
            keys_->lineRefusedAsDuplicate(text12_);
            return;
        }
    if (!stop_->resolve() || text6_->text().trimmed().isEmpty()) {
        text12_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A list can have a current row that is not selected, so both are asked for; only a row the
    // user sees as selected decides the place.
    QListWidgetItem *selected = list1_->currentRow() >= 0 && list1_->currentItem()->isSelected() ? list1_->currentItem()
                                                                                                   : nullptr;
    // The stop goes below the selected row, or to the top when none is selected. With the route A,
    // B, C and B selected, D gives A, B, D, C; with nothing selected it gives D, A, B, C.
    const int at = selected ? list1_->row(selected) + 1 : 0;
    auto *item = new QListWidgetItem(text12_->text().trimmed());
    item->setData(Qt::UserRole, qint64(db::val(text6_->text())));
    list1_->insertItem(at, item);
    // The same row stays selected, so the next stop also goes directly below it: with B selected,
    // adding D and then E gives B, E, D.
    if (selected)
        list1_->setCurrentItem(selected);
    else {
        list1_->setCurrentRow(-1);
        list1_->clearSelection();
    }
    text5_->setText(QString::number(list1_->count()));
    text12_->clear();
    text12_->setFocus(Qt::OtherFocusReason);
}

// Takes the selected stop out of the route and puts it back into the entry box with its number,
// ready to be added again at another place. Does nothing when no row is selected.
void BusForm::RemoveStopFromRoute()
{
    QListWidgetItem *item = list1_->currentItem();
    if (!item || !item->isSelected())
        return;
    text12_->setText(item->text());
    text6_->setText(QString::number(item->data(Qt::UserRole).toLongLong()));
    stop_->markResolved();
    // takeItem() gives the item up to the caller, who must delete it. Its name and number
    // therefore have to be read before this line.
    delete list1_->takeItem(list1_->row(item));
    // Qt may make a neighbouring row current after the removal. With the selection cleared,
    // pressing Ok at once puts the stop at the top; to place it elsewhere a row must be selected
    // first.
    list1_->setCurrentRow(-1);
    list1_->clearSelection();
    text5_->setText(QString::number(list1_->count()));
    text12_->setFocus(Qt::OtherFocusReason);
}

void BusForm::fillGrid()
{
    std::vector<QStringList> cells;
    common::listOrNone([&](db::Connection &cnn) {
        // The cells follow the order of the column headings given to fillList() below, so the two
        // must be changed together.
        for (const BusRow &r : listBuses(cnn))
            cells.push_back({r.number, r.busNo, r.driverName, r.dlNo, r.seats, r.nstop});
    });
    parts::fillList(grid_, label2_,
                    {{"S.No.", 700},
                     {"Bus Name/No.", 3000},
                     {"Driver Name", 3000},
                     {"D.L. No.", 1500},
                     {"Seats", 800},
                     {"N.Stops", 800}},
                    cells);
}

void BusForm::listRecords()
{
    fillGrid();
}

void BusForm::listInPopup()
{
    fillGrid();
    parts::popUpList(frame10_, grid_, label2_, {120, 840, 6255, 4695, 4150, 4400}, parts::ListCursor::OnName);
}

// Moves to the box a refused check names. The shared field names are used loosely here: Opening
// stands for the capacity and Group for the stop box of the route.
void BusForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: text2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Opening: text4_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Group: text12_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

// Checks and saves the bus in the window. The number is held first and the driver resolved next;
// only then are the boxes gathered into one entry, which the check and the save both use.
void BusForm::SaveBusRecord()
{
    const bool isNew = showsNewRecord();
    // Only a new bus needs its number held. A number that does not parse skips the hold and goes
    // on to checkBus().
    if (isNew && masters::parseMasterCode(text1_->text())
        && !number_->holdTypedNumberOrSay(masters::parts::RecordNumberBox::HoldAt::Accept)) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A driver named but not found is not saved under a stale code.
    if (!text18_->text().trimmed().isEmpty() && !driver_->resolve()) {
        text18_->setFocus(Qt::OtherFocusReason);
        return;
    }
    BusEntry e;
    e.number = text1_->text();
    e.busNo = text2_->text();
    e.driverCode = text18_->text().trimmed().isEmpty() ? QString() : text9_->text();
    e.dlNo = text3_->text();
    e.seats = text4_->text();
    e.stamp = stampShown();
    // Only the stops' numbers are passed on, from the top row down, so the order in the list is
    // the order of the route.
    for (int i = 0; i < list1_->count(); ++i)
        e.route.push_back(list1_->item(i)->data(Qt::UserRole).toLongLong());
    const QString key = QString::fromLatin1(kBusMenuKey);
    // The steps refer to e, isNew and key of this method by reference, so they may be run only
    // while it is still running, as runSave() does here.
    parts::SaveSteps steps;
    steps.check = [&] { return checkBus(common::Cnn(), e, isNew); };
    steps.allowed = [&] {
        if (!users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        // A new bus in the pop-up must pass the quick-add check on top of the Save right. A
        // correction there, or any save on the menu screen, needs the first right alone.
        return !(mode_ == Popup && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = QStringLiteral("Accept");
    steps.save = [&] { return keepingStamp(saveBus(common::Cnn(), e, isNew)); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Bus Not Saved ???");
    if (!parts::runSave(steps))
        return;
    // Reached only after a successful save; a refused or failed one returns above and leaves the
    // entry as typed.
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

// The delete leaves the list as it stands.
void BusForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kBusMenuKey)))
        parts::finishDelete(deleteRecord(), number_, text1_, QString::fromLatin1(spec_.notDeleted), nullptr);
}

masters::DeleteOutcome BusForm::deleteRecord()
{
    return deleteBus(common::Cnn(), text1_->text(), shownStamp_);
}

// Starts on the name box, but only if no control of the window has the focus yet, so showing it
// again does not move the user.
void BusForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        text2_->setFocus(Qt::OtherFocusReason);
}

// Ctrl+A in the stop box jumps to the first route row, and in the route back to the stop box.
// Returning true keeps the key from also selecting all the text. With an empty route the stop box
// keeps its usual Ctrl+A.
bool BusForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
            if (watched == text12_ && list1_->count() > 0) {
                // This row becomes the selected one and stays so after the jump back, so a stop
                // added then goes below it.
                list1_->setCurrentRow(0);
                list1_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (watched == list1_) {
                text12_->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, false))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::transport
