/*
 * Runs one screen in two kinds, moving a boarder to another room or releasing a boarder, with
 * `kind_` choosing captions, boxes, tables and rights. The constructor builds the controls first
 * and wires them afterwards, since the key order and look-ups need finished boxes. A number in
 * Text1 leads to `showRecord`, which loads a stored record or leaves an empty new one; a change of
 * the hidden Text4 (admission number) leads to `showStudent`, which fills the personal detail and
 * the current allotment. Hidden boxes carry the numbers behind the visible names, and saving reads
 * them back from there. `entryMode_` and `shownStamp_` tell saving and deleting whether a stored
 * record is on screen and which state of it was read.
 */
#include "hostel/FrmHostelMoves.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/StudentPhoto.h"
#include "db/Connection.h"
#include "hostel/HostelLists.h"
#include "hostel/HostelPrint.h"
#include "hostel/HostelScreenParts.h"
#include "hostel/ModHostelMasters.h"
#include "hostel/Occupancy.h"
#include "masters/MasterWindowParts.h"
#include "masters/ModMasterEntry.h"
#include "masters/NarrationNoteKeys.h"
#include "picklists/PickLists.h"
#include "students/StudentLookup.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::hostel {

namespace parts = masters::parts;
using screenparts::codeNameConfig;

namespace {

// Turns a box's text into a whole number; any fraction is cut off. `showStudent` takes a result of
// zero or less as no student.
qint64 valueOf(const QString &t) { return qint64(db::val(t.trimmed())); }

// The allotments not released, for the student box's list.
// The boarders not yet released, by allotment.
const fees::StudentList kBoarderList{
    QStringLiteral(
        "SELECT a.Admissionno, h.Sno, h.Sdate, t.Hostalname, r.Roomname, a.Studentname, a.Registrationno, c.Class, "
        "s.[Section], a.Rollno, r.Location FROM Hostalstudent h LEFT JOIN Admission a ON a.Admissionno = h.Admissionno "
        "LEFT JOIN Hostal t ON t.Hostalno = h.Hostalno LEFT JOIN Room r ON r.Roomno = h.Roomno "
        "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
        "WHERE h.Discharge = 0 OR h.Discharge IS NULL ORDER BY h.Sdate, h.Sno"),
    QStringLiteral("ADM NO,HSA NO,HSA DATE,HOSTAL NAME,ROOM NAME,STUDENT NAME,REGD NO,CLASS,SECTION,ROLL NO,ROOM LOCATION"),
    QStringLiteral("1,1000,1100,2000,2000,3500,1500,1200,1000,1000,5000"), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1"), 1};

} // namespace

// Order matters here: boxes exist before `keys_` is given them, `keys_` exists before the look-ups
// that take it, and the rights, the date and the first number come after all the wiring, so that
// the first record already runs through it.
HostelMoveForm::HostelMoveForm(Kind kind, QWidget *parent) : HostelEntryScreen(parent), kind_(kind)
{
    const bool transfer = kind_ == Transfer;
    // Set before the note keys are attached further down, because they are given `objectName()`.
    setObjectName(transfer ? QStringLiteral("FrmRoomTransfer") : QStringLiteral("FrmRoomdischarge"));
    setWindowTitle(transfer ? QStringLiteral("Hostal Room/Bed Transfer") : QStringLiteral("Hostal Student Release/Discharge"));
    // The height is the list's top plus its height plus a margin of 60: 5400 + 1995 + 60 = 7455
    // twips. A change to `listTop` or `listHeight` below has to be repeated here.
    const parts::Header header = screenparts::fullScreen(this, windowTitle(), 5400 + 1995 + 60);
    // The header's own boxes give up names such as Text9, which becomes HeaderWordText9. This form
    // adds a hidden Text9 of its own, and controls are looked up by name, so two of one name would
    // be ambiguous.
    for (const char *n : {"Text9", "Text10", "Text11"})
        if (auto *word = header.band->findChild<QLineEdit *>(QString::fromLatin1(n)))
            word->setObjectName(QStringLiteral("HeaderWord") + QString::fromLatin1(n));

    // Captions get no object name, as nothing looks them up later.
    auto lab = [](QWidget *f, const QString &caption, int left, int top, int width = 1400) {
        auto *l = parts::label(f, QString(), caption);
        parts::placeTw(l, left, top, width, 285);
    };
    // Positions and sizes are in twips, relative to the frame; the box is returned so that the
    // caller can set it read-only or add a tool tip.
    auto entry = [](QWidget *f, const char *name, int left, int top, int width) {
        QLineEdit *b = parts::entryBox(f, QString::fromLatin1(name));
        parts::placeTw(b, left, top, width, 315);
        return b;
    };
    const QString no = transfer ? QStringLiteral("Transfer") : QStringLiteral("Release");

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 120, 840, 6795, 1155);
    lab(frame2, no + QStringLiteral(" No."), 120, 240);
    text1_ = entry(frame2, "Text1", 1560, 220, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(frame2, no + QStringLiteral(" Date"), 3240, 240);
    mask1_ = new ui::MaskedDateEdit(frame2);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 4800, 220, 1400, 315);
    lab(frame2, QStringLiteral("Student Name"), 120, 660);
    QLineEdit *text12 = entry(frame2, "Text12", 1560, 640, 5040);
    text12->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));

    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(frame3, 120, 2040, 6795, 1155);
    lab(frame3, QStringLiteral("Allotment No"), 120, 240);
    entry(frame3, "Text2", 1560, 220, 1200)->setReadOnly(true);
    lab(frame3, QStringLiteral("Allotment Date"), 3240, 240);
    mask2_ = new ui::MaskedDateEdit(frame3);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(mask2_, 4800, 220, 1400, 315);
    mask2_->setReadOnly(true);
    lab(frame3, QStringLiteral("Hostal Name"), 120, 660);
    entry(frame3, "Text3", 1560, 640, 2000)->setReadOnly(true);
    lab(frame3, QStringLiteral("Room/Bed No."), 3620, 660, 1340);
    entry(frame3, "Text7", 4980, 640, 1620)->setReadOnly(true);
    // A read-only box would still take the focus from Tab or a click. The loop reaches just the
    // children that exist by now, so it has to follow the last box of this frame.
    for (QWidget *w : frame3->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), transfer ? QStringLiteral("Transfer To") : QString());
    parts::placeTw(frame1, 120, 3240, 6795, 1575);
    // These stay null for the kind that does not build them, so any use further down must sit
    // under the same test of `kind_`.
    QLineEdit *text13 = nullptr, *text14 = nullptr, *text5 = nullptr;
    QPushButton *command1 = nullptr, *command5 = nullptr;
    if (transfer) {
        lab(frame1, QStringLiteral("Hostal Name"), 120, 300);
        text13 = entry(frame1, "Text13", 1560, 280, 4560);
        text13->setToolTip(text12->toolTip());
        command1 = parts::button(frame1, QStringLiteral("Command1"), QStringLiteral("+"));
        parts::placeTw(command1, 6180, 280, 375, 315);
        command1->setToolTip(QStringLiteral("Click Here To Add New Hostal"));
        lab(frame1, QStringLiteral("Room/Bed No."), 120, 720);
        text14 = entry(frame1, "Text14", 1560, 700, 4560);
        text14->setToolTip(text12->toolTip());
        command5 = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
        parts::placeTw(command5, 6180, 700, 375, 315);
        command5->setToolTip(QStringLiteral("Click Here To Add New Room/Bed"));
        // The add buttons are registered as quick-add before `ApplyFormRights` runs at the end of
        // the constructor, so that their role is known by then.
        users::registerButtonRole(command1, users::Role::QuickAdd);
        users::registerButtonRole(command5, users::Role::QuickAdd);
        // On a transfer Text5 and Text6 are hidden and hold the numbers of the new hostel and
        // room. On a release Text5 is the visible reason and there is no Text6, so code that reads
        // Text5 must know the kind.
        parts::hiddenBox(this, QStringLiteral("Text5"));
        parts::hiddenBox(this, QStringLiteral("Text6"));
    } else {
        lab(frame1, QStringLiteral("Reason"), 120, 300);
        text5 = entry(frame1, "Text5", 1560, 280, 5000);
        text5->setMaxLength(80);
        parts::upperCaseTyping(text5);
        masters::attachNarrationNoteKeys(text5, objectName(), QStringLiteral("Reasonofdischarge"),
                                         QStringLiteral("Roomdischarge"));
    }
    lab(frame1, QStringLiteral("Remarks"), 120, 1140);
    QLineEdit *text15 = entry(frame1, "Text15", 1560, 1120, 5000);
    parts::upperCaseTyping(text15);
    if (!transfer)
        text15->setMaxLength(80);
    masters::attachNarrationNoteKeys(text15, objectName(), QStringLiteral("Remarks"),
                                     transfer ? QStringLiteral("RoomTransfer") : QStringLiteral("Roomdischarge"));

    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Student Personal Detail "));
    parts::placeTw(frame5, 7020, 840, 6135, 3975);
    photo_ = parts::label(frame5, QStringLiteral("Image2"), QString());
    parts::placeTw(photo_, 4320, 240, 1695, 1935);
    // The picture is stretched to the label, so a photo of any size keeps within the frame.
    photo_->setScaledContents(true);
    photo_->setFrameShape(QFrame::Box);
    auto *photoCaption = parts::label(frame5, QStringLiteral("Label16"), QStringLiteral("Student Photo"));
    parts::placeTw(photoCaption, 4320, 2200, 1695, 255);
    // Value labels by name: the release screen names class and section the other way round.
    struct Line {
        const char *caption;
        const char *name;
    };
    // The order is that of the first twelve columns of the student query in `showStudent`, which
    // fills the labels by index: index 9 is the class and 10 the section, whatever the labels are
    // called. A line moved here needs its column moved there.
    const Line lines[] = {{"Father Name", "Label2"}, {"Mother Name", "Label4"}, {"Address", "Label5"}, {"", "Label6"},
                          {"", "Label7"},            {"", "Label8"},            {"Pin Code", "Label9"}, {"Phone", "Label10"},
                          {"Regd. No.", "Label11"},  {"Class Name", transfer ? "Label12" : "Label13"},
                          {"Section", transfer ? "Label13" : "Label12"},      {"Roll No.", "Label15"}};
    // The first eight values stop short of the photo: 1380 + 2880 = 4260, and the photo starts at
    // 4320. The ninth, at 240 + 8 * 300 = 2640, is below the photo's caption, which ends at 2455,
    // so from there on the values can be 4600 wide.
    for (int i = 0; i < 12; ++i) {
        // An empty caption marks a further line of the address, which gets a value label alone.
        if (*lines[i].caption)
            lab(frame5, QString::fromLatin1(lines[i].caption), 120, 240 + i * 300, 1200);
        auto *v = parts::label(frame5, QString::fromLatin1(lines[i].name), QString());
        parts::placeTw(v, 1380, 240 + i * 300, i < 8 ? 2880 : 4600, 255);
        v->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        panel_.push_back(v);
    }

    // Text4 holds the student's admission number, Text17 and Text18 the numbers of the hostel and
    // room the student has now or, for a stored transfer, moved from.
    for (const char *n : {"Text4", "Text9", "Text17", "Text18"})
        parts::hiddenBox(this, QString::fromLatin1(n));
    QLineEdit *text8 = parts::hiddenBox(this, QStringLiteral("Text8"));
    // Text8 holds the number of the room stay (`roomdetailsno`), with 0 standing for none.
    text8->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));

    // A thin button row and a list ending a little above the screen's foot, so that the
    // screen opens whole at 1366x768 under a title bar and the school's name band.
    buildButtonsAndList({.rowTop = 4860, .rowHeight = 495, .buttonLeft = 480, .buttonTop = 75, .buttonWidth = 2535,
                         .buttonStep = 3120, .listLeft = 120, .listTop = 5400, .listWidth = 13035, .listHeight = 1995,
                         .gridWidth = 12915, .gridHeight = 1730});
    label17_->hide();

    keys_ = new ui::KeyRouter(this);
    // The list gives the order in which the keys move through the entry; the add buttons stand
    // right after the box they serve.
    if (transfer)
        keys_->setFields({text1_, mask1_, text12, text13, command1, text14, command5, text15});
    else
        keys_->setFields({text1_, mask1_, text12, text5, text15});
    for (QPushButton *b : {command2_, command6_, command3_, command4_})
        keys_->addField(b);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    // Reject is exempt from validation, so that a half-filled entry can be given up without first
    // being put right.
    keys_->setCausesValidation(command4_, false);

    // The first box after the student: the new hostel on a transfer, the reason on a release.
    QWidget *afterEsc = transfer ? static_cast<QWidget *>(text13) : text5;
    attachNumberBox(check3, transfer ? QStringLiteral("RoomTransfer") : QStringLiteral("Roomdischarge"),
                    transfer ? QStringLiteral("Transfer No ") : QStringLiteral("Discharge No "), afterEsc,
                    [this] { showRecord(); }, [this] { grid3_->setFocus(Qt::OtherFocusReason); });
    // Showing another number can switch between new and stored and touch the Accept button, so the
    // rights are applied again after the key has been handled.
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };
    attachStudentBox(text12, kBoarderList, afterEsc);
    // The panel hangs on the number and not on the name, so a student picked from the list and one
    // loaded with a record are shown by the same path. Writing Text4 under a signal blocker skips
    // it, and then `showStudent` has to be called by hand.
    connect(box("Text4"), &QLineEdit::textChanged, this, [this] { showStudent(); });

    if (transfer) {
        hostel_ = screenparts::hostelLookup(this, text13, box("Text5"), command1, keys_);
        // Esc leaves the hostel box only when its text is found. It then goes to Accept if a
        // student is named, and to Reject if the entry is still without one.
        keys_->onKey(text13, Qt::Key_Escape, [this, text12] {
            if (!hostel_->resolve())
                return;
            (text12->text().trimmed().isEmpty() ? command4_ : command2_)->setFocus(Qt::OtherFocusReason);
        });

        // The room look-up gets Text6 for its own number and also Text5, the hostel's number, so
        // the hostel look-up and its box are set up first.
        room_ = screenparts::roomLookup(this, text14, box("Text6"), box("Text5"), command5, text15, keys_);
    } else {
        // The reason is free text with nothing to look up, so Esc goes straight on to Accept or
        // Reject.
        keys_->onKey(text5, Qt::Key_Escape, [this, text12] {
            (text12->text().trimmed().isEmpty() ? command4_ : command2_)->setFocus(Qt::OtherFocusReason);
        });
    }

    connect(command2_, &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(command3_, &QPushButton::clicked, this, [this] { deleteRecord(); });
    connect(command6_, &QPushButton::clicked, this, [this] { printPreview(); });
    // Closing drops whatever was typed, hence the question first; a refusal leaves the entry as it
    // is.
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // `showRecord` does not touch the date of a new record, so today's date has to be put in here.
    mask1_->setDate(Date::today().qdate());
    number_->offerNextNumber();
    // Without an offered number there is no number to start from, so the empty new state is set up
    // directly.
    if (text1_->text().isEmpty())
        showRecord();
    listRecords();
}

// The same key serves the form's rights, saving, deleting and printing, so each kind is ruled by
// its own menu entry.
QString HostelMoveForm::menuKey() const
{
    return QString::fromLatin1(kind_ == Transfer ? kTransferMenuKey : kReleaseMenuKey);
}

// The number is already offered, so the entry starts at the student. When the screen is shown
// again with the focus in some other box, the focus stays there.
void HostelMoveForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget() || focusWidget() == text1_)
        box("Text12")->setFocus(Qt::OtherFocusReason);
}

// Empties the screen and sets it to a new record, then reads the number in Text1; just a row that
// is found and fully read turns the mode to stored. The visible date is left alone when there is
// no row.
void HostelMoveForm::showRecord()
{
    const bool transfer = kind_ == Transfer;
    box("Text8")->setText(QStringLiteral("0"));
    const char *cleared[] = {"Text3", "Text7", "Text5", "Text6", "Text4", "Text12", "Text13", "Text14", "Text15",
                             "Text2", "Text17", "Text18"};
    // The list covers both kinds; a release has no Text6, Text13 or Text14, and `box` gives null
    // for these.
    for (const char *n : cleared)
        if (QLineEdit *b = box(n)) {
            // Clearing with signals on would start `showStudent` from Text4 while the other boxes
            // still hold the old record.
            const QSignalBlocker quiet(b);
            b->clear();
        }
    // Text4 was cleared silently, so the panel is emptied by this direct call.
    showStudent();
    // Set before the read, so that a number without a row, or a read that fails, leaves a new
    // record with stamp 0.
    ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    shownStamp_ = 0;
    common::readOrNone([&](db::Connection &cnn) {
        const qint64 number = valueOf(text1_->text());
        // Writes a hidden number without telling its listeners, which would otherwise react while
        // the number is new and the name beside it is still the old one.
        auto quietSet = [this](const char *n, const QString &v) {
            const QSignalBlocker quiet(box(n));
            box(n)->setText(v);
        };
        if (transfer) {
            auto rs = cnn.query(QStringLiteral("SELECT Sdate, Admissionno, Hsdno, FromHostal, FromRoomno, ToHostal, ToRoomno, "
                                               "remarks, roomdetailsno, COALESCE(Changestamp, 0) FROM RoomTransfer WHERE Sno = ?"),
                                {number});
            // This leaves the lambda alone; the mode stays new.
            if (!rs.next())
                return;
            // Must be set before Text4 is written. That write runs `showStudent` at once, and with
            // `loading_` set it shows the personal detail but not today's allotment.
            loading_ = true;
            if (!rs.date(0).isNull())
                mask1_->setDate(rs.date(0).qdate());
            if (rs.integer(1) > 0)
                box("Text4")->setText(rs.text(1));
            box("Text12")->setText(students::studentName(cnn, rs.integer(1)));
            student_->markResolved();
            // The allotment boxes are filled after Text4, because `showStudent` clears Text2,
            // Text3, Text7, Text17 and Text18. Filled earlier, they would end up empty.
            if (rs.integer(2) > 0)
                box("Text2")->setText(rs.text(2));
            box("Text17")->setText(rs.isNull(3) ? QString() : rs.text(3));
            box("Text3")->setText(hostelName(cnn, rs.integer(3)));
            box("Text18")->setText(rs.isNull(4) ? QString() : rs.text(4));
            box("Text7")->setText(roomName(cnn, rs.integer(4)));
            quietSet("Text5", rs.isNull(5) ? QString() : rs.text(5));
            box("Text13")->setText(hostelName(cnn, rs.integer(5)));
            // The name came from the stored number, so the look-up is told that it is already
            // settled; the student and the room are treated alike.
            hostel_->markResolved();
            quietSet("Text6", rs.isNull(6) ? QString() : rs.text(6));
            box("Text14")->setText(roomName(cnn, rs.integer(6)));
            room_->markResolved();
            box("Text15")->setText(rs.text(7));
            // Saving hands this back as `shownStay`. A null becomes 0.
            box("Text8")->setText(rs.isNull(8) ? QStringLiteral("0") : rs.text(8));
            shownStamp_ = rs.integer(9);
        } else {
            auto rs = cnn.query(QStringLiteral("SELECT Sdate, Admissionno, Reasonofdischarge, remarks, roomdetailsno, "
                                               "COALESCE(Changestamp, 0) FROM Roomdischarge WHERE Sno = ?"),
                                {number});
            if (!rs.next())
                return;
            if (!rs.date(0).isNull())
                mask1_->setDate(rs.date(0).qdate());
            if (rs.integer(1) > 0)
                box("Text4")->setText(rs.text(1)); // shows the student and the allotment
            // The student's name was put in by `showStudent`, as Text12 was empty when Text4
            // changed.
            student_->markResolved();
            box("Text5")->setText(rs.text(2));
            box("Text15")->setText(rs.text(3));
            // Comes after Text4, since `showStudent` writes Text8 from the allotment; the stay
            // stored with the release replaces that value.
            box("Text8")->setText(rs.isNull(4) ? QStringLiteral("0") : rs.text(4));
            shownStamp_ = rs.integer(5);
        }
        // Last step of the read: had it stood earlier, a read breaking off half way would leave
        // the screen marked as stored.
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    });
    // Reset outside the read, so that it also happens once a read has ended part way. Left set,
    // the next student picked would show no allotment.
    loading_ = false;
}

// Clears everything that depends on the student, then refills it from the number in Text4. With no
// number it serves as a plain clear, which `showRecord` relies on.
void HostelMoveForm::showStudent()
{
    photo_->clear();
    for (QLabel *l : panel_)
        l->clear();
    for (const char *n : {"Text2", "Text3", "Text7", "Text17", "Text18"})
        box(n)->clear();
    // A null date empties the date box.
    mask2_->setDate(QDate());
    if (kind_ == Release)
        box("Text8")->setText(QStringLiteral("0"));
    const qint64 adm = valueOf(box("Text4")->text());
    if (adm <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        // The left joins keep the student's row when the city, state, class or section is missing;
        // those labels then stay blank. The first twelve columns follow `panel_`, and the
        // thirteenth is the name.
        auto rs = cnn.query(
            QStringLiteral("SELECT a.Fathername, a.Mothername, a.Address1, a.Address2, ci.City, st.State, a.Pincode, a.Phone, "
                           "a.Registrationno, c.Class, s.[Section], a.Rollno, a.Studentname FROM Admission a "
                           "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.StateCode = a.State "
                           "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                           "WHERE a.Admissionno = ?"),
            {adm});
        if (rs.next()) {
            for (int i = 0; i < 12; ++i)
                panel_[size_t(i)]->setText(rs.text(i));
            // A name already in the box is kept. A stored release writes just Text4 and gets its
            // name here, while a student picked from the list keeps the text picked.
            if (box("Text12")->text().trimmed().isEmpty()) {
                box("Text12")->setText(rs.text(12));
                student_->markResolved();
            }
            common::LoadStudentPhoto(QString::number(adm), photo_, nullptr, 0);
        }
        if (loading_)
            return; // a stored transfer keeps the rooms it moved between
        // The release flag is not part of the condition, so a stored release can still show an
        // allotment that is no longer open.
        auto al = cnn.query(QStringLiteral("SELECT h.Sno, h.Sdate, h.Hostalno, t.Hostalname, h.Roomno, r.Roomname, "
                                           "h.roomdetailsno FROM Hostalstudent h LEFT JOIN Hostal t ON t.Hostalno = h.Hostalno "
                                           "LEFT JOIN Room r ON r.Roomno = h.Roomno WHERE h.Admissionno = ? ORDER BY h.Sno"),
                            {adm});
        // A student without an allotment keeps the personal detail, with the allotment boxes left
        // empty.
        if (!al.next())
            return;
        box("Text2")->setText(al.text(0));
        mask2_->setDate(al.date(1).qdate());
        box("Text17")->setText(al.text(2));
        box("Text3")->setText(al.text(3));
        box("Text18")->setText(al.text(4));
        box("Text7")->setText(al.text(5));
        box("Text8")->setText(al.isNull(6) ? QStringLiteral("0") : al.text(6));
    });
}

// Prepares the steps as lambdas and hands them to `runSave`, whose answer is returned. They
// capture by reference, so they may run only while this call lasts.
bool HostelMoveForm::saveRecord()
{
    const bool transfer = kind_ == Transfer;
    // Fixed before anything is written, because `showRecord` can change `entryMode_` during the
    // steps after the save.
    const bool isNew = entryMode_ == ui::EntryMode::New;
    // The tests follow the order of the boxes and stop at the first that fails, so one message
    // appears and the focus goes to its box. Whether the names exist is left to `found`.
    const auto check = [&]() -> std::optional<parts::SaveStop> {
        const QString word = transfer ? QStringLiteral("Transfer") : QStringLiteral("Release");
        if (auto r = masters::checkNumberText(text1_->text(), {QStringLiteral("Please Enter %1 No !!!").arg(word),
                                                               QStringLiteral("%1 No Cannot Be Zero !!!").arg(word),
                                                               QStringLiteral("Please Enter A Valid No !!!")}))
            return refusal(r->message, text1_);
        // Blank is tested before validity: an empty date is not valid either and would get the
        // wrong message.
        if (mask1_->isBlank())
            return refusal(QStringLiteral("Please Enter %1 Date !!!").arg(word), mask1_);
        if (!mask1_->date().isValid())
            return refusal(QStringLiteral("Please Enter A Valid %1 Date !!!").arg(word), mask1_);
        if (box("Text12")->text().trimmed().isEmpty())
            return refusal(QStringLiteral("Please Enter Student Name !!!"), box("Text12"));
        if (transfer) {
            if (box("Text13")->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Hostal Name !!!"), box("Text13"));
            if (box("Text14")->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Room/Bed Name !!!"), box("Text14"));
        }
        return std::nullopt;
    };
    // The boxes find what they name (a box that finds nothing says so itself).
    const auto found = [&] {
        // The order is hostel, room, student, and the first that is not found ends it, so a single
        // look-up complains.
        if (transfer && (!hostel_->resolve() || !room_->resolve()))
            return false;
        return student_->resolve();
    };
    const auto save = [&]() -> Refusal {
        if (transfer) {
            TransferEntry e;
            e.number = valueOf(text1_->text());
            e.date = Date(mask1_->date());
            // The entry takes the hidden numbers, not the names, so they have to be settled by the
            // look-ups before this runs.
            e.admissionNo = valueOf(box("Text4")->text());
            e.toHostel = valueOf(box("Text5")->text());
            e.toRoom = valueOf(box("Text6")->text());
            e.toHostelName = box("Text13")->text();
            e.toRoomName = box("Text14")->text();
            e.remarks = box("Text15")->text();
            e.shownStay = valueOf(box("Text8")->text());
            // The stamp goes along just for a stored record, as the state the user saw; for a new
            // one the entry keeps its default.
            if (entryMode_ == ui::EntryMode::Stored)
                e.stamp = shownStamp_;
            return SaveTransfer(common::Cnn(), e);
        }
        ReleaseEntry e;
        e.number = valueOf(text1_->text());
        e.date = Date(mask1_->date());
        e.admissionNo = valueOf(box("Text4")->text());
        e.reason = box("Text5")->text();
        e.remarks = box("Text15")->text();
        if (entryMode_ == ui::EntryMode::Stored)
            e.stamp = shownStamp_;
        return SaveRelease(common::Cnn(), e);
    };
    // The box is chosen from the wording of the refusal, so rewording a message can move the
    // focus. "Date" is tested first: a text starting with "Hostal " that also contains "Date" goes
    // to the date. What matches nothing goes to the student.
    const auto refusalFocus = [&](const QString &r) -> QWidget * {
        if (r.contains(QStringLiteral("Date")))
            return mask1_;
        if (transfer && r.startsWith(QStringLiteral("Hostal ")))
            return box("Text13");
        return transfer && r.startsWith(QStringLiteral("Room/Bed")) ? box("Text14") : box("Text12");
    };
    const auto saved = [&] {
        listRecords();
        // A changed record is read again to pick up its present stamp; otherwise a second save
        // would send the one read before the first.
        if (!isNew)
            showRecord();
        parts::afterSave(isNew, number_, text1_, box("Text12"));
    };
    return runSave(menuKey(), check, save, refusalFocus, saved, found);
}

// Works on the number typed in Text1 and takes it once at the start, so the check, the message and
// the delete all mean the same record.
void HostelMoveForm::deleteRecord()
{
    const qint64 number = valueOf(text1_->text());
    const auto check = [&] {
        try {
            db::Connection &cnn = common::Cnn();
            if (kind_ == Transfer) {
                // Only the latest transfer of an allotment: the stay it opened is still open.
                auto rs = cnn.query(QStringLiteral("SELECT Checkout FROM Roomsdetail WHERE Transferno = ?"), {number});
                // With transfers 5 and then 8 of one allotment, the stay opened by 5 is checked
                // out, so 5 is refused until 8 is gone. A number without a stay passes here and is
                // left to `DeleteTransfer`.
                if (rs.next() && rs.integer(0) != 0) {
                    ui::Msg::information(QStringLiteral("First Delete All Room/Bed Transfer After That ???"));
                    text1_->setFocus(Qt::OtherFocusReason);
                    return false;
                }
            } else if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Roomdischarge WHERE Sno = ?"), {number}).toLongLong() == 0) {
                // A release is checked merely for being there.
                ui::Msg::information(QStringLiteral("Release No %1 Not Saved ???").arg(number));
                text1_->setFocus(Qt::OtherFocusReason);
                return false;
            }
        } catch (const db::Error &) {
        }
        // A failed read also ends here and is not taken as a refusal; the delete itself then has
        // to deal with the database.
        return true;
    };
    // Without a stored record on screen no stamp is passed, which is different from passing a
    // stamp of 0.
    const std::optional<qint64> shown = entryMode_ == ui::EntryMode::Stored ? std::optional<qint64>(shownStamp_) : std::nullopt;
    const auto remove = [&] {
        return kind_ == Transfer ? DeleteTransfer(common::Cnn(), number, shown) : DeleteRelease(common::Cnn(), number, shown);
    };
    runDelete(menuKey(), check, remove, [this] {
        listRecords();
        number_->retype();
        text1_->setFocus(Qt::OtherFocusReason);
    });
}

// The headings are set first and replaced by the full list when the read succeeds, so after a
// failed read the grid still shows its columns, with no rows.
void HostelMoveForm::listRecords()
{
    label17_->clear();
    HostelList list = listHeadings(kind_ == Transfer ? HostelRegister::Transfers : HostelRegister::Releases);
    common::listOrNone([&](db::Connection &cnn) {
        list = kind_ == Transfer ? transferList(cnn) : releaseList(cnn);
    });
    fillListGrid(*grid3_, list);
}

// The slip is given just the number in Text1, so changes typed but not yet saved are not handed to
// it.
void HostelMoveForm::printPreview()
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    PrintHostelSlip(kind_ == Transfer ? HostelSlip::Transfer : HostelSlip::Release, valueOf(text1_->text()));
}

} // namespace raridi::hostel
