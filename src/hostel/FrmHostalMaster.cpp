#include "hostel/FrmHostalMaster.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/ReadOrNone.h"
#include "hostel/ModHostelMasters.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/SaveStops.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::hostel {

namespace parts = masters::parts;
using masters::EntryField;

namespace {

// "########0.00" of a typed amount ("0.00" for a blank box); a text that is no amount
// stays as typed, for the box's check to refuse.
QString amountText(const QString &typed)
{
    const auto m = common::readAmount(typed);
    return m ? m->toString() : typed;
}

// The list beside the entry on the main-menu screens, and the screens' height: the list
// ends a little above the foot, so that the screen opens whole at 1366x768 under a title
// bar and the school's name band.
const masters::parts::ListPlace kListPlace{6540, 780, 6660, 6600, 6050, 6300};
constexpr int kMainHeight = 780 + 6600 + 60;

} // namespace

// ---- what both windows share ----------------------------------------------------------------

HostelMasterForm::HostelMasterForm(Mode mode, const Spec &spec, int popupHeight, int popupListHeight,
                                   QWidget *parent)
    : ListedMasterForm(mode, spec, parent), popupListHeight_(popupListHeight)
{
    const bool main = mode_ == MainMenu;
    buildWindow(main ? 13260 : 6600, main ? kMainHeight : popupHeight);
    // The band's word boxes would share their names with this screen's boxes.
    for (const char *n : {"Text9", "Text10"})
        if (auto *word = header_.band->findChild<QLineEdit *>(QString::fromLatin1(n)))
            word->setObjectName(QStringLiteral("HeaderWord") + QString::fromLatin1(n));
}

void HostelMasterForm::buildEntryFrame(int height)
{
    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(spec_.frameCaption));
    parts::placeTw(frame1_, 60, 780, kFrameWidth, height);
}

QLineEdit *HostelMasterForm::addRow(const char *caption, const char *name, int width)
{
    if (*caption)
        parts::placeTw(parts::label(frame1_, QString(), QString::fromLatin1(caption)), 120, rowTop_, 1350, 315);
    QLineEdit *box = parts::entryBox(frame1_, QString::fromLatin1(name));
    parts::placeTw(box, kBoxLeft, rowTop_, width, 315);
    rowTop_ += 400;
    return box;
}

void HostelMasterForm::listRecords()
{
    fillGrid();
}

void HostelMasterForm::listInPopup()
{
    listRecords();
    const int height = popupListHeight_;
    parts::popUpList(frame10_, grid_, label2_, {60, 900, 6435, height, height - 545, height - 295},
                     parts::ListCursor::SortedByName);
}

void HostelMasterForm::focusField(EntryField f)
{
    if (f == EntryField::Code)
        text1_->setFocus(Qt::OtherFocusReason);
    else if (f == EntryField::Name)
        text2_->setFocus(Qt::OtherFocusReason);
    for (const auto &[field, box] : fieldBoxes_)
        if (field == f)
            box->setFocus(Qt::OtherFocusReason);
}

bool HostelMasterForm::readyToSave(bool isNew, QLineEdit *namedBox, ui::LookupBox *lookup)
{
    if (isNew && masters::parseMasterCode(text1_->text())
        && !number_->holdTypedNumberOrSay(masters::parts::RecordNumberBox::HoldAt::Accept)) {
        text1_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!namedBox->text().trimmed().isEmpty() && !lookup->resolve()) {
        namedBox->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void HostelMasterForm::save(bool isNew, const QString &name, const std::function<std::optional<masters::Refusal>()> &check,
                            const std::function<masters::SaveOutcome()> &write)
{
    const auto focus = [this](EntryField f) { focusField(f); };
    const QString notSaved = QString::fromLatin1(spec_.notSaved);
    parts::runEntrySave({
        .menuKey = QString::fromLatin1(spec_.menuKey),
        .mode = isNew ? ui::EntryMode::New : ui::EntryMode::Stored,
        .check = [&]() -> std::optional<parts::SaveStop> {
            if (const auto refusal = check())
                return parts::refusalStop(*refusal, focus);
            return std::nullopt;
        },
        .save = [&] { return parts::outcomeStop(keepingStamp(write()), notSaved, focus); },
        .saved = [&] { afterSave(isNew, name); },
        .notSaved = notSaved,
        // A new record from the pop-up is a quick-add: "No Master Creation" bars it.
        .afterRight = [this, isNew] { return !(mode_ == Popup && isNew) || ui::quickAddAllowed(true); },
    });
}

void HostelMasterForm::afterSave(bool isNew, const QString &name)
{
    if (mode_ == Popup)
        lastSavedName_ = name.trimmed();
    else
        listRecords();
    parts::afterSave(isNew, number_, text1_, text2_);
}

void HostelMasterForm::deleteClicked()
{
    if (!parts::deleteConfirmed(QString::fromLatin1(spec_.menuKey)))
        return;
    if (!parts::deleteWentThrough(deleteRecord(), text1_, QString::fromLatin1(spec_.notDeleted)))
        return;
    if (mode_ == MainMenu)
        listRecords();
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void HostelMasterForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        text2_->setFocus(Qt::OtherFocusReason);
}

// ---- hostels ------------------------------------------------------------------------------

namespace {
const masters::ListedMasterForm::Spec kHostelSpec{
    "frmHostalMaster1", "HostelForm", "  Hostal Master", "Raridi Hostal Master", "Raridi Hostal Master", " Hostal ",
    nullptr,            kHostelMenuKey, "Hostalno",      "Hostal",               "Hostal Not Saved ???",
    "Hostal Not Deleted ???", false, false, "Hostal No "};
const masters::ListedMasterForm::Spec kRoomSpec{
    "frmRoomsMaster1", "RoomForm", "  Room/Bed Master", "Raridi Room/Bed Master", "Raridi Room/Bed Master", " Room/Bed ",
    nullptr,           kRoomMenuKey, "Roomno",          "Room",                   "Room/Bed Not Saved ???",
    "Room/Bed Not Deleted ???", false, false, "Room/Bed No "};
} // namespace

HostelForm::HostelForm(Mode mode, QWidget *parent) : HostelMasterForm(mode, kHostelSpec, 5100, 4095, parent)
{
    buildEntryFrame(3180);
    text1_ = addRow("No.", "Text1", 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    text2_ = addRow("Name", "Text2", 4700);
    address_.line1 = addRow("Address", "Text3", 4700);
    address_.line2 = addRow("", "Text4", 4700);
    address_.phone = addRow("Phone No.", "Text5", 3000);
    admin_.name = addRow("Administrator", "Text9", 4700);
    admin_.name->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    admin_.name->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: rgb(255, 255, 0);"));
    roomCharges_ = addRow("Room Charges", "Text10", 1800);
    roomCharges_->setAlignment(Qt::AlignRight);
    for (QLineEdit *b : {text2_, address_.line1, address_.line2, address_.phone})
        parts::upperCaseTyping(b);
    common::installKeyFilter(roomCharges_, &common::FilterAmountKey);
    masters::attachNarrationNoteKeys(address_.line1, objectName(), QStringLiteral("Address1"),
                                     QStringLiteral("Hostal"));
    masters::attachNarrationNoteKeys(address_.line2, objectName(), QStringLiteral("Address2"),
                                     QStringLiteral("Hostal"));

    buildButtonsAndList(4020, kFrameWidth, 855, 280, 1635, kListPlace);
    fieldBoxes_ = {{EntryField::Opening, roomCharges_}};

    admin_.code = parts::hiddenBox(this, QStringLiteral("Text6"));
    employeeGroup_ = parts::hiddenBox(this, QStringLiteral("Text7"));
    common::readOrNone([this](db::Connection &cnn) {
        employeeGroup_->setText(common::GetRaridiField(QStringLiteral("Employeeaccno"), cnn).toString());
    });
    buildNumber(QStringLiteral("Text8"), QStringLiteral("Check3"));
    routeKeys({text1_, text2_, address_.line1, address_.line2, address_.phone, admin_.name, roomCharges_, command2_,
               command3_, command4_},
              {command2_, command3_, command4_});
    connect(command2_, &QPushButton::clicked, this, &HostelForm::saveRecord);

    // The administrator: any ledger account by code or name; the list offers the
    // employees' accounts.
    auto adminCfg = accounts::partyLookup(QString(), QStringLiteral("EMPLOYEES LIST"), roomCharges_);
    adminCfg.openList = [this](QLineEdit *box, QWidget *next) {
        try {
            picklists::ShowMultiColumnPickList(
                box,
                QStringLiteral("SELECT p.Pcode, p.Pname, p.Address1, p.Address2, p.City, p.State, p.Phone, p.Mobile "
                               "FROM Party p INNER JOIN AccountGroup g ON p.Acctype = g.Groupno WHERE p.Acctype = ? "
                               "ORDER BY p.Pname"),
                next, QStringLiteral("CODE,NAME,ADDRESS1,ADDRESS2,CITY,STATE,PHONE,MOBILE"),
                QStringLiteral("1000,3500,3500,3500,2000,2000,2000,2000"), QStringLiteral("1,1,1,1,1,1,1,1"), 0, 0,
                {qint64(db::val(employeeGroup_->text()))});
        } catch (const std::exception &) {
        }
    };
    adminCfg.focusAfterChoice = roomCharges_;
    admin_.lookup = new ui::LookupBox(admin_.name, admin_.code, adminCfg, keys_);
    admin_.lookup->setOptional(true); // a hostel may be saved without its administrator
    keys_->setValidator(admin_.name, [this] { return admin_.lookup->resolve(); });
    connect(roomCharges_, &QLineEdit::editingFinished, this,
            [this] { roomCharges_->setText(amountText(roomCharges_->text())); });
    keys_->setValidator(roomCharges_, [this] { return common::acceptAmountBox(roomCharges_, QStringLiteral("Room Charges")); });

    finishBuild();
}

void HostelForm::showRecord()
{
    for (QLineEdit *b : {admin_.name, text2_, address_.line1, address_.line2, address_.phone, admin_.code, roomCharges_})
        b->clear();
    std::optional<HostelRecord> h = common::readOrNone(findHostel, text1_->text());
    showStamp(h ? std::optional<qint64>(h->stamp) : std::nullopt);
    if (h) {
        text2_->setText(h->name);
        address_.line1->setText(h->address1);
        address_.line2->setText(h->address2);
        address_.phone->setText(h->phone);
        if (h->administrator > 0) {
            admin_.code->setText(QString::number(h->administrator));
            admin_.name->setText(h->administratorName);
            if (!h->administratorName.isEmpty())
                admin_.lookup->markResolved();
        }
        if (h->roomCharges)
            roomCharges_->setText(h->roomCharges->toString());
    }
    ui::setEntryMode(entryMode_, h ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
}

void HostelForm::fillGrid()
{
    std::vector<QStringList> rows;
    common::listOrNone([&](db::Connection &cnn) {
        for (const HostelRow &r : listHostels(cnn))
            rows.push_back({r.number, r.name, r.address1, r.address2, r.phone, r.administrator, r.roomCharges});
    });
    parts::fillList(grid_, label2_,
                    {{"No.", 700},
                     {"Name", 4000},
                     {"Address", 4500},
                     {"", 3000},
                     {"Phone", 2000},
                     {"Administartor", 3000},
                     {"Room Charges", 1500, 7}},
                    rows);
}

void HostelForm::saveRecord()
{
    const bool isNew = showsNewRecord();
    // An administrator named but not found is not saved under a stale code.
    if (!readyToSave(isNew, admin_.name, admin_.lookup))
        return;
    HostelEntry e;
    e.number = text1_->text();
    e.name = text2_->text();
    e.address1 = address_.line1->text();
    e.address2 = address_.line2->text();
    e.phone = address_.phone->text();
    e.administratorCode = admin_.name->text().trimmed().isEmpty() ? QString() : admin_.code->text();
    e.roomCharges = roomCharges_->text();
    e.stamp = stampShown();
    save(isNew, e.name, [&] { return checkHostel(common::Cnn(), e, isNew); }, [&] { return saveHostel(common::Cnn(), e, isNew); });
}

masters::DeleteOutcome HostelForm::deleteRecord()
{
    return deleteHostel(common::Cnn(), text1_->text(), shownStamp_);
}

// ---- rooms and beds -------------------------------------------------------------------------

RoomForm::RoomForm(Mode mode, QWidget *parent) : HostelMasterForm(mode, kRoomSpec, 4500, 3375, parent)
{
    buildEntryFrame(2280);
    text1_ = addRow("No.", "Text1", 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    text2_ = addRow("Name", "Text2", 4200);
    parts::upperCaseTyping(text2_);
    const int hostelTop = rowTop_;
    hostel_.name = addRow("Hostal", "Text9", 4200);
    hostel_.name->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    hostel_.add = parts::button(frame1_, QStringLiteral("Command1"), QStringLiteral("+"));
    hostel_.add->setToolTip(QStringLiteral("Click Here To Add New Hostal"));
    parts::placeTw(hostel_.add, kBoxLeft + 4260, hostelTop, 375, 315);
    location_ = addRow("Location", "Text3", 4700);
    parts::upperCaseTyping(location_);
    masters::attachNarrationNoteKeys(location_, objectName(), QStringLiteral("Location"), QStringLiteral("Room"));
    charge_ = addRow("Charge", "Text4", 1800);
    charge_->setAlignment(Qt::AlignRight);
    common::installKeyFilter(charge_, &common::FilterAmountKey);

    buildButtonsAndList(3120, kFrameWidth, 855, 280, 1635, kListPlace);
    fieldBoxes_ = {{EntryField::Group, hostel_.name}, {EntryField::Opening, charge_}};

    hostel_.code = parts::hiddenBox(this, QStringLiteral("Text5"));
    users::registerButtonRole(hostel_.add, users::Role::QuickAdd);
    buildNumber(QStringLiteral("Text8"), QStringLiteral("Check3"));
    routeKeys({text1_, text2_, hostel_.name, hostel_.add, location_, charge_, command2_, command3_, command4_},
              {command2_, command3_, command4_});
    connect(command2_, &QPushButton::clicked, this, &RoomForm::saveRecord);

    auto hostelCfg = settings::tableLookup({QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("Hostalname"),
                                            QStringLiteral("SELECT Hostalname FROM Hostal ORDER BY Hostalname"),
                                            QStringLiteral("HOSTAL LIST")},
                                           location_);
    hostelCfg.quickAdd = [this](QLineEdit *) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("hostel");
        r.parent = this;
        return ui::runQuickAddWindow(r);
    };
    hostel_.lookup = new ui::LookupBox(hostel_.name, hostel_.code, hostelCfg, keys_, hostel_.add);
    hostel_.lookup->setQuickAddTabStopWhenEmpty(true);
    keys_->setValidator(hostel_.name, [this] { return hostel_.lookup->resolve(); });
    keys_->setValidator(charge_, [this] { return common::acceptAmountBox(charge_, QStringLiteral("Charge")); });
    // Choosing a hostel proposes its standard room charge.
    connect(hostel_.code, &QLineEdit::textChanged, this, [this](const QString &t) {
        common::readOrNone([&](db::Connection &cnn) {
            charge_->setText(hostelRoomCharge(cnn, qint64(db::val(t.trimmed()))));
        });
    });

    finishBuild();
}

void RoomForm::showRecord()
{
    for (QLineEdit *b : {text2_, location_, charge_, hostel_.code, hostel_.name})
        b->clear();
    std::optional<RoomRecord> r = common::readOrNone(findRoom, text1_->text());
    showStamp(r ? std::optional<qint64>(r->stamp) : std::nullopt);
    if (r) {
        text2_->setText(r->name);
        if (r->hostel > 0)
            hostel_.code->setText(QString::number(r->hostel));
        hostel_.name->setText(r->hostelName);
        if (r->hostel > 0 && !r->hostelName.isEmpty())
            hostel_.lookup->markResolved();
        location_->setText(r->location);
        charge_->setText(r->charge.toString()); // the room's own charge, after the hostel's
    }
    ui::setEntryMode(entryMode_, r ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
}

void RoomForm::fillGrid()
{
    std::vector<QStringList> rows;
    common::listOrNone([&](db::Connection &cnn) {
        for (const RoomRow &r : listRooms(cnn))
            rows.push_back({r.number, r.name, r.hostelName, r.location, r.charge});
    });
    parts::fillList(grid_, label2_,
                    {{"No.", 700}, {"Name", 3000}, {"Hostal Name", 3500}, {"Location", 4000}, {"Charge", 1500, 7}},
                    rows);
}

void RoomForm::saveRecord()
{
    const bool isNew = showsNewRecord();
    // A hostel named but not found is not saved under a stale number.
    if (!readyToSave(isNew, hostel_.name, hostel_.lookup))
        return;
    RoomEntry e;
    e.number = text1_->text();
    e.name = text2_->text();
    e.hostelName = hostel_.name->text();
    e.hostelCode = hostel_.code->text();
    e.location = location_->text();
    e.charge = charge_->text();
    e.stamp = stampShown();
    save(isNew, e.name, [&] { return checkRoom(common::Cnn(), e, isNew); }, [&] { return saveRoom(common::Cnn(), e, isNew); });
}

masters::DeleteOutcome RoomForm::deleteRecord()
{
    return deleteRoom(common::Cnn(), text1_->text(), shownStamp_);
}

} // namespace raridi::hostel
