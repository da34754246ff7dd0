/*
 * Builds and runs the hostel allotment entry screen: it loads one allotment by number, shows the
 * student's details beside it, and saves, deletes, prints and lists allotments. Hidden boxes hold
 * the numbers behind the visible names (Text4 the student, Text5 the hostel, Text6 the room), and
 * changes to Text4 and Text6 drive the student panel and the room charge. ShowHostelAllotment sets
 * the entry mode and the change stamp that the later save or delete depends on. The screen runs
 * either as a window with visitor tabs (mode 1), which starts a new entry itself, or inside the
 * modal window opened for one student, where the caller starts it once its close handler is set.
 */
#include "hostel/FrmHostalAllotment.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/LoadTabStops.h"
#include "common/NoFocusHighlight.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/StudentPhoto.h"
#include "db/Connection.h"
#include "hostel/HostelLists.h"
#include "hostel/HostelPrint.h"
#include "hostel/HostelScreenParts.h"
#include "hostel/Occupancy.h"
#include "masters/MasterWindowParts.h"
#include "picklists/PickLists.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QImageReader>
#include <QPainter>
#include <QTabWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::hostel {

namespace parts = masters::parts;
using screenparts::codeNameConfig;

namespace {

// The one key under which opening, saving, deleting, printing and the form's button rights are
// checked, so that they all follow the same menu entry.
QString menuKey() { return QString::fromLatin1(kAllotmentMenuKey); }

// The student panel: caption, the query column shown beside it.
struct PanelLine {
    const char *caption;
    const char *column;
};
// The order is a contract: ShowAllotmentStudentDetails fills line i from column i of its query,
// and treats indexes 6 (Birth Date) and 11 (Adm. Date) as dates. A line moved or added here needs
// the same change in that SELECT, in the date test and in both loops that run to 12.
const PanelLine kPanel[] = {
    {"Regd No", "Registrationno"}, {"Class Name", "Class"},       {"Section", "Section"},
    {"Roll No", "Rollno"},         {"Father Name", "Fathername"}, {"Mother Name", "Mothername"},
    {"Birth Date", "Birthdate"},   {"Sex", "Sex"},                {"Address", "Address1"},
    {"City", "City"},              {"Phone", "Phone"},            {"Adm. Date", "Admissiondate"},
};

// Reads the whole part of a box's number: "12.7" gives 12, while blank text or text that is no
// number gives 0. Callers therefore take 0 or less to mean that nothing is chosen, and a lookup by
// 0 stands for an empty box.
qint64 valueOf(const QString &t) { return qint64(t.trimmed().toDouble()); }

} // namespace

// Creates the controls first, then the lookups that take pointers to them, then the signal
// connections, and last the highlight and the rights. The order matters because later steps find
// boxes by object name or use members set earlier.
FrmHostalAllotment1::FrmHostalAllotment1(int mode, QWidget *parent) : HostelEntryScreen(parent), mode_(mode)
{
    setObjectName(mode == 1 ? QStringLiteral("FrmHostalAllotment1") : QStringLiteral("FrmHostalAllotment"));
    setWindowTitle(QStringLiteral("Hostal Allotment"));
    // 7530 twips high: the work area of a 1366x768 display, under a title bar and the
    // school's name band, holds it with a few pixels to spare.
    screenparts::fullScreen(this, QStringLiteral("Raridi Hostal Allotment"), 7530);

    // Places an unnamed caption of fixed height; nothing looks these labels up again, so they need
    // no object name.
    auto lab = [](QWidget *f, const QString &caption, int left, int top, int width = 1500) {
        auto *l = parts::label(f, QString(), caption);
        parts::placeTw(l, left, top, width, 285);
    };
    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 120, 840, 6795, 940);
    lab(frame2, QStringLiteral("Allotment No."), 120, 200);
    text1_ = parts::entryBox(frame2, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1560, 180, 1200, 315);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(frame2, QStringLiteral("Allotment Date"), 3240, 200);
    mask1_ = new ui::MaskedDateEdit(frame2);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    mask1_->setToolTip(parts::serviceStartToolTip());
    parts::placeTw(mask1_, 4800, 180, 1400, 315);
    lab(frame2, QStringLiteral("Student Name"), 120, 560);
    QLineEdit *text12 = parts::entryBox(frame2, QStringLiteral("Text12"));
    parts::placeTw(text12, 1560, 540, 5040, 315);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 120, 1800, 6795, 1840);
    lab(frame1, QStringLiteral("Hostal Name"), 120, 180);
    QLineEdit *text13 = parts::entryBox(frame1, QStringLiteral("Text13"));
    parts::placeTw(text13, 1560, 160, 4560, 315);
    auto *command1 = parts::button(frame1, QStringLiteral("Command1"), QStringLiteral("+"));
    parts::placeTw(command1, 6180, 160, 375, 315);
    command1->setToolTip(QStringLiteral("Click Here To Add New Hostal"));
    lab(frame1, QStringLiteral("Room/Bed No."), 120, 510);
    QLineEdit *text14 = parts::entryBox(frame1, QStringLiteral("Text14"));
    parts::placeTw(text14, 1560, 490, 4560, 315);
    auto *command5 = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    parts::placeTw(command5, 6180, 490, 375, 315);
    command5->setToolTip(QStringLiteral("Click Here To Add New Room/Bed"));
    users::registerButtonRole(command1, users::Role::QuickAdd);
    users::registerButtonRole(command5, users::Role::QuickAdd);
    lab(frame1, QStringLiteral("Under C/O"), 120, 840);
    QLineEdit *text3 = parts::entryBox(frame1, QStringLiteral("Text3"));
    parts::placeTw(text3, 1560, 820, 5000, 315);
    parts::upperCaseTyping(text3);
    lab(frame1, QStringLiteral("Fee Charge"), 120, 1170);
    QLineEdit *text7 = parts::entryBox(frame1, QStringLiteral("Text7"));
    parts::placeTw(text7, 1560, 1150, 1500, 315);
    text7->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text7, &common::FilterAmountKey);
    lab(frame1, QStringLiteral("Charge For No of Months"), 3240, 1170, 2200);
    QLineEdit *text17 = parts::entryBox(frame1, QStringLiteral("Text17"));
    parts::placeTw(text17, 5520, 1150, 1040, 315);
    text17->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text17, &common::FilterAmountKey);
    lab(frame1, QStringLiteral("Remarks"), 120, 1500);
    QLineEdit *text15 = parts::entryBox(frame1, QStringLiteral("Text15"));
    parts::placeTw(text15, 1560, 1480, 5000, 315);
    parts::upperCaseTyping(text15);

    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Student Personal Detail "));
    parts::placeTw(frame5, 7020, 840, 6135, 2820);
    photo_ = parts::label(frame5, QStringLiteral("Image2"), QString());
    parts::placeTw(photo_, 4320, 240, 1695, 1935);
    photo_->setScaledContents(true);
    photo_->setFrameShape(QFrame::Box);
    // The first eight values end at 1380 + 2880 = 4260, just left of the photo at 4320. From
    // Address on, the values are 4600 wide to make room for longer text.
    for (int i = 0; i < 12; ++i) {
        lab(frame5, QString::fromLatin1(kPanel[i].caption), 120, 220 + i * 210, 1200);
        auto *v = parts::label(frame5, QStringLiteral("Label%1").arg(30 + i), QString());
        parts::placeTw(v, 1380, 220 + i * 210, i < 8 ? 2880 : 4600, 210);
        v->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        panel_.push_back(v);
    }

    // Created before the lookups are attached, because those are handed pointers to Text5 and
    // Text6, and before the textChanged connections to Text4 and Text6 are made.
    for (const char *n : {"Text4", "Text5", "Text6", "Text9"})
        parts::hiddenBox(this, QString::fromLatin1(n));
    QLineEdit *text18 = parts::hiddenBox(this, QStringLiteral("Text18"));
    text18->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));
    // Holds the due date without showing it: a stored record fills it, FillRoomCharge works it out
    // for a chosen room, and the save reads it back.
    mask2_ = new ui::MaskedDateEdit(this);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    mask2_->hide();

    // The list shares its right edge with the panels above: 2700 + 10455 = 13155, the same as 7020
    // + 6135 for the student frame and 120 + 13035 for the visitor tabs.
    buildButtonsAndList({.rowTop = 7070, .rowHeight = 460, .buttonLeft = 120, .buttonTop = 45, .buttonWidth = 1700,
                         .buttonStep = 1840, .listLeft = 2700, .listTop = 840, .listWidth = 10455, .listHeight = 6595,
                         .gridWidth = 10335, .gridHeight = 6095});
    label17_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(label17_, 60, 6295, 6000, 255);
    // The list stays out of sight until ListHostelAllotments fills, shows and raises it over the
    // entry fields.
    frame10_->hide();

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, text12, text13, command1, text14, command5, text3, text7});
    // The number and date: no tab stops until the student box has the focus.
    common::holdTabStopsUntilFocus({text1_, mask1_}, {text12});
    // The months box is no tab stop: Tab and Enter pass over it (from the charge to the
    // remarks), the mouse reaches it, and Enter in it goes on to the remarks.
    text17->setFocusPolicy(Qt::ClickFocus);
    keys_->addField(text17);
    keys_->addField(text15);
    for (QPushButton *b : {command2_, command6_, command3_, command4_})
        keys_->addField(b);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);

    attachNumberBox(check3, QStringLiteral("Hostalstudent"), QStringLiteral("Allotment No "), text13,
                    [this] { ShowHostelAllotment(); }, [this] { ListHostelAllotments(); });
    attachStudentBox(text12, fees::admittedStudentsList(), text13);

    hostel_ = screenparts::hostelLookup(this, text13, box("Text5"), command1, keys_);

    // The room lookup also gets the hostel's number box, since a room is identified together with
    // its hostel; FillRoomCharge uses the same pair.
    room_ = screenparts::roomLookup(this, text14, box("Text6"), box("Text5"), command5, text3, keys_);

    // textChanged also fires when code sets the text, so any assignment to Text4 or Text6 triggers
    // a database read unless signals are blocked. ShowHostelAllotment makes use of both: it blocks
    // Text6 and lets Text4 through.
    connect(box("Text4"), &QLineEdit::textChanged, this, [this] { ShowAllotmentStudentDetails(); });
    connect(box("Text6"), &QLineEdit::textChanged, this, [this] { FillRoomCharge(); });
    // The charge: a valid amount is shown with two decimals as the box is left; anything
    // else is refused there and stays as typed.
    connect(text7, &QLineEdit::editingFinished, this, [text7] {
        if (const auto m = common::readAmount(text7->text()))
            text7->setText(m->toString());
    });
    keys_->setValidator(text7, [text7] { return common::acceptAmountBox(text7, QStringLiteral("Fee Charge")); });

    connect(command2_, &QPushButton::clicked, this, [this] { SaveHostelAllotment(); });
    connect(command3_, &QPushButton::clicked, this, [this] { DeleteHostelAllotment(); });
    // Only the number is passed on, not the contents of the other boxes, so edits on the screen
    // are not handed to the slip.
    connect(command6_, &QPushButton::clicked, this, [this] {
        if (users::checkRight(menuKey(), users::Role::Print))
            PrintHostelSlip(HostelSlip::Allotment, valueOf(text1_->text()));
    });
    // After the confirmation the form leaves through closeWindow when its host has set one, as the
    // modal window does; otherwise the screen registry closes it.
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (!parts::areYouSure(QStringLiteral("Reject")))
            return;
        if (closeWindow)
            closeWindow();
        else
            ui::ScreenRegistry::closeScreen(this);
    });

    // The tabs are built before attachFocusHighlight runs so that their boxes already exist and
    // carry the no-highlight property by then.
    if (mode_ == 1)
        buildVisitorTabs();
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // Comes last because it writes to the number box, moves the focus and may run
    // ShowHostelAllotment, which touches most of the controls and lookups set up above. In the
    // other mode the caller runs startForStudent instead.
    if (mode_ == 1)
        startNew();
}

// Adds the visitor and item tabs and fills visitorPhoto_, which BrowseVisitorPhoto and
// ClearVisitorPhoto work on. The constructor calls it in mode 1 only.
void FrmHostalAllotment1::buildVisitorTabs()
{
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    parts::placeTw(tabs, 120, 3670, 13035, 3380);
    auto *visitors = new QWidget(tabs);
    visitors->setObjectName(QStringLiteral("Picture7"));
    auto *items = new QWidget(tabs);
    items->setObjectName(QStringLiteral("Picture8"));
    tabs->addTab(visitors, QStringLiteral("VISITOR'S DETAIL"));
    tabs->addTab(items, QStringLiteral("ITEM CHECK LIST"));
    struct Names {
        const char *name, *address, *relation, *check, *image, *caption, *detail, *detailCaption, *clear;
    };
    // These are object names, which Qt compares with regard to letter case. Their uneven spelling
    // (TxtV1name, Txtv2name) has to be kept wherever a control is looked up by name.
    const Names names[4] = {
        {"TxtV1name", "TxtV1address", "TxtV1relation", "chkv1", "ImgV1", "1st Visotor's Photo", "CmdV1",
         "1ST VISITOR'S DETAIL", "Cmdclearv1"},
        {"Txtv2name", "Txtv2address", "Txtv2relation", "Chkv2", "ImgV2", "2nd Visitor's Photo", "CmdV2",
         "2ND VISITOR'S DETAIL", "Cmdclearv2"},
        {"Txtv3name", "Txtv3address", "Txtv3relation", "ChkV3", "ImgV3", "3rd Visitor's Photo", "CmdV3",
         "3RD VISITOR'S DETAIL", "Cmdclearv3"},
        {"Txtv4name", "Txtv4address", "Txtv4relation", "ChkV4", "ImgV4", "4th Visitor's Photo", "CmdV4",
         "4TH VISITOR'S DETAIL", "Cmdclearv4"},
    };
    for (int v = 0; v < 4; ++v) {
        const Names &n = names[v];
        // Lays the four visitors out two by two: v = 1 goes to the right of the first, v = 2 below
        // it, and v = 3 lands at left 6480 + 60 = 6540 and top 1480 + 30 = 1510.
        const int left = (v % 2) * 6480 + 60, top = (v / 2) * 1480 + 30;
        auto text = [&](const char *caption, const char *name, int row) {
            auto *l = parts::label(visitors, QString(), QString::fromLatin1(caption));
            parts::placeTw(l, left, top + row * 300, 800, 285);
            auto *b = new QLineEdit(visitors);
            b->setObjectName(QString::fromLatin1(name));
            b->setProperty(common::kNoHighlightProperty, true); // a note box: no focus handling
            parts::placeTw(b, left + 840, top + row * 300, 3600, 300);
        };
        text("Name", n.name, 0);
        text("Address", n.address, 1);
        text("Relation", n.relation, 2);
        auto *check = new QCheckBox(QStringLiteral("Allowed To Take Out The Boarder"), visitors);
        check->setObjectName(QString::fromLatin1(n.check));
        parts::placeTw(check, left + 840, top + 905, 3600, 240);
        auto *detail = parts::button(visitors, QString::fromLatin1(n.detail), QString::fromLatin1(n.detailCaption));
        parts::placeTw(detail, left, top + 1150, 2800, 300);
        auto *clear = parts::button(visitors, QString::fromLatin1(n.clear), QStringLiteral("CLEAR"));
        parts::placeTw(clear, left + 2880, top + 1150, 1560, 300);
        auto *box = new QFrame(visitors);
        box->setStyleSheet(QStringLiteral("background: black;"));
        parts::placeTw(box, left + 4500, top, 1875, 1450);
        auto *caption = new QLabel(QString::fromLatin1(n.caption), box);
        caption->setStyleSheet(QStringLiteral("color: white;"));
        caption->setAlignment(Qt::AlignCenter);
        parts::placeTw(caption, 0, 580, 1875, 285);
        // Created after the caption and so stacked above it in the same black box: an opaque photo
        // hides the caption, and clearing the photo brings it back.
        auto *image = new QLabel(box);
        image->setObjectName(QString::fromLatin1(n.image));
        image->setScaledContents(true);
        image->setStyleSheet(QStringLiteral("background: transparent;")); // the caption shows through while empty
        parts::placeTw(image, 0, 0, 1815, 1390);
        visitorPhoto_[v] = image;
        // v is captured by value because the loop variable is gone when the button is clicked. The
        // handlers count visitors from 1, while visitorPhoto_ is indexed from 0, hence v + 1 here
        // and visitor - 1 there.
        connect(detail, &QPushButton::clicked, this, [this, v] { BrowseVisitorPhoto(v + 1); });
        connect(clear, &QPushButton::clicked, this, [this, v] { ClearVisitorPhoto(v + 1); });
    }
    auto itemBox = [&](const char *caption, const char *name, int left, int width) {
        auto *l = parts::label(items, QString(), QString::fromLatin1(caption));
        parts::placeTw(l, left, 120, width, 285);
        auto *b = new QLineEdit(items);
        b->setObjectName(QString::fromLatin1(name));
        parts::placeTw(b, left, 420, width, 315);
    };
    itemBox("Item Name", "Text31", 60, 5000);
    auto *command12 = parts::button(items, QStringLiteral("Command12"), QStringLiteral("+"));
    parts::placeTw(command12, 5100, 420, 375, 315);
    itemBox("Quantity", "Text33", 5580, 1200);
    itemBox("Remarks", "Text34", 6900, 4800);
    auto *command11 = parts::button(items, QStringLiteral("Command11"), QStringLiteral("Ok"));
    parts::placeTw(command11, 11820, 420, 900, 315);
    auto *grid = new ui::FlexGrid(items);
    grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid->setRows(2);
    grid->setCols(2);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    parts::placeTw(grid, 60, 840, 12780, 2100);
    // The items tab and the tab control are a note area without focus handling.
    for (QWidget *w : items->findChildren<QWidget *>())
        w->setProperty(common::kNoHighlightProperty, true);
    tabs->setProperty(common::kNoHighlightProperty, true);
}

void FrmHostalAllotment1::BrowseVisitorPhoto(int visitor)
{
    // Rejects numbers outside 1 to 4 before indexing the array, and does nothing where no photo
    // label is set.
    if (visitor < 1 || visitor > 4 || !visitorPhoto_[visitor - 1])
        return;
    const QString file = ui::FileDialogs::getOpenFileName(
        this, QString(), QString(),
        ui::FileDialogs::filterFromPipes(QStringLiteral("Jpeg Images(*.Jpg)|*.Jpg|Bitmap Images|*.bmp|Gif Images(*.Gif)|*.Gif")));
    if (file.isEmpty())
        return; // Cancel: the photo stays as it was
    // The picture drawn over a black box of the photo box's size, stretched to it; a
    // file that is no picture gives the black box.
    const QSize size(ui::twipsToPixelsX(1875, this), ui::twipsToPixelsY(1695, this));
    QImage scratch(size, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (!picture.isNull()) {
        // The painter lives only inside this block, so it has finished with scratch before the
        // image is turned into a pixmap below.
        QPainter p(&scratch);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), size), picture);
    }
    visitorPhoto_[visitor - 1]->setPixmap(QPixmap::fromImage(scratch));
}

void FrmHostalAllotment1::ClearVisitorPhoto(int visitor)
{
    if (visitor < 1 || visitor > 4 || !visitorPhoto_[visitor - 1])
        return;
    // Only the picture on the screen is dropped; no file is touched.
    if (parts::areYouSure(QStringLiteral("Clear")))
        visitorPhoto_[visitor - 1]->clear();
}


// Prepares an empty entry dated today. ShowHostelAllotment leaves the date alone unless it finds a
// stored record with one, so today's date survives the reset.
void FrmHostalAllotment1::startNew()
{
    mask1_->setDate(Date::today().qdate());
    number_->offerNextNumber();
    // With no number offered, the fields are reset directly, so that the screen still ends up
    // blank and in New mode.
    if (text1_->text().isEmpty())
        ShowHostelAllotment();
    box("Text12")->setFocus(Qt::OtherFocusReason);
}

// Opens the student's existing allotment for change, or begins a new one with the student already
// filled in. A number that is not above 0 means that the student has none.
void FrmHostalAllotment1::startForStudent(qint64 admissionNo)
{
    StudentAllotment a = common::readOrNone(AllotmentOfStudent, admissionNo);
    if (a.number > 0) {
        text1_->setText(QString::number(a.number));
        box("Text13")->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Must come before Text4 is set, because loading a number clears the student boxes. Setting
    // Text4 afterwards fills the panel and, as Text12 is still blank, the student's name too.
    startNew();
    box("Text4")->setText(QString::number(admissionNo));
    student_->markResolved();
    box("Text13")->setFocus(Qt::OtherFocusReason);
}

// Empties the screen into New mode first and then looks for the number in Text1. Only a row that
// is found turns the mode to Stored, so an unused number leaves a blank new entry with stamp 0.
void FrmHostalAllotment1::ShowHostelAllotment()
{
    box("Text18")->setText(QStringLiteral("0"));
    for (const char *n : {"Text3", "Text7", "Text5", "Text6", "Text4", "Text12", "Text13", "Text14", "Text15"}) {
        // Silenced so that emptying Text4 and Text6 does not set off their handlers, with a charge
        // query, halfway through the reset.
        const QSignalBlocker quiet(box(n));
        box(n)->clear();
    }
    // Called by hand because the change of Text4 was silenced above; with Text4 empty it just
    // clears the panel and the photo.
    ShowAllotmentStudentDetails();
    ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    shownStamp_ = 0;
    common::readOrNone([&](db::Connection &cnn) {
        // Columns are read by position below, from 0 (the date) to 13 (the stamp), so a new column
        // belongs at the end. The left joins still return the allotment when its student, hostel
        // or room row no longer exists, and a null stamp reads as 0.
        auto rs = cnn.query(QStringLiteral("SELECT h.Sdate, h.Admissionno, h.Hostalno, h.Roomno, h.Charge, h.undercareof, "
                                           "h.remarks, h.Duedate, h.FeeForPeriod, h.roomdetailsno, a.Studentname, "
                                           "t.Hostalname, r.Roomname, COALESCE(h.Changestamp, 0) FROM Hostalstudent h "
                                           "LEFT JOIN Admission a ON a.Admissionno = h.Admissionno "
                                           "LEFT JOIN Hostal t ON t.Hostalno = h.Hostalno LEFT JOIN Room r ON r.Roomno = h.Roomno "
                                           "WHERE h.Sno = ?"),
                            {valueOf(text1_->text())});
        if (!rs.next())
            return;
        // Sets a number without its handler. For Text6 the handler would query the room and put in
        // its present charge, a new due date and 12 months, all of which belong to a new choice
        // and not to a stored record.
        auto quietSet = [this](const char *n, const QString &v) {
            const QSignalBlocker quiet(box(n));
            box(n)->setText(v);
        };
        if (!rs.date(0).isNull())
            mask1_->setDate(rs.date(0).qdate());
        quietSet("Text5", rs.isNull(2) ? QString() : rs.text(2));
        quietSet("Text6", rs.isNull(3) ? QString() : rs.text(3));
        // The number is already in Text5, so once the name is shown the lookup is told that the
        // two belong together; the room and the student are treated the same way below.
        box("Text13")->setText(rs.text(11));
        hostel_->markResolved();
        box("Text14")->setText(rs.text(12));
        room_->markResolved();
        // Not silenced on purpose: the change runs ShowAllotmentStudentDetails, which fills the
        // panel and the photo. A number of 0 or less leaves the box empty, and the panel with it.
        box("Text4")->setText(rs.integer(1) > 0 ? rs.text(1) : QString());
        box("Text12")->setText(rs.text(10));
        student_->markResolved();
        box("Text7")->setText(rs.isNull(4) ? QString() : rs.money(4).toString());
        box("Text3")->setText(rs.text(5));
        box("Text15")->setText(rs.text(6));
        mask2_->setDate(rs.date(7).qdate());
        box("Text17")->setText(rs.isNull(8) ? QString() : rs.text(8));
        box("Text18")->setText(rs.isNull(9) ? QStringLiteral("0") : rs.text(9));
        // Remembers which state of the record was shown; SaveHostelAllotment and
        // DeleteHostelAllotment pass it along with their request.
        shownStamp_ = rs.integer(13);
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    });
}

// Clears the panel before anything else, so that a blank or unknown student never leaves the
// previous one's details or photo standing.
void FrmHostalAllotment1::ShowAllotmentStudentDetails()
{
    photo_->clear();
    for (QLabel *l : panel_)
        l->clear();
    const qint64 adm = valueOf(box("Text4")->text());
    if (adm <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        // The first twelve columns follow kPanel line by line; the thirteenth, the student's name
        // at index 12, is for Text12 and not for the panel.
        auto rs = cnn.query(
            QStringLiteral("SELECT a.Registrationno, c.Class, s.[Section], a.Rollno, a.Fathername, a.Mothername, a.DOB, "
                           "a.Sex, a.Address1, ci.City, a.Phone, a.Admissiondate, a.Studentname FROM Admission a "
                           "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                           "LEFT JOIN City ci ON ci.Citycode = a.City WHERE a.Admissionno = ?"),
            {adm});
        if (!rs.next())
            return;
        for (int i = 0; i < 12; ++i) {
            const bool isDate = i == 6 || i == 11;
            panel_[size_t(i)]->setText(isDate ? rs.date(i).toString() : rs.text(i));
        }
        // Fills the name only when the box is blank, as after startForStudent sets just the
        // number; a name already shown is not replaced.
        if (box("Text12")->text().trimmed().isEmpty()) {
            box("Text12")->setText(rs.text(12));
            student_->markResolved();
        }
        common::LoadStudentPhoto(QString::number(adm), photo_, nullptr, 0);
    });
}

// Offers the room's charge, a due date and a number of months for a newly chosen room. It runs
// when Text6 changes and reads Text5 at that moment, so the hostel number has to be in place
// before the room number.
void FrmHostalAllotment1::FillRoomCharge()
{
    // Emptied first so that a room that is not found leaves no charge or months from the one
    // before.
    box("Text7")->clear();
    box("Text17")->clear();
    common::readOrNone([&](db::Connection &cnn) {
        auto rs = cnn.query(QStringLiteral("SELECT Charge FROM Room WHERE Roomno = ? AND Hostalno = ?"),
                            {valueOf(box("Text6")->text()), valueOf(box("Text5")->text())});
        if (!rs.next())
            return;
        box("Text7")->setText(rs.money(0).toString());
        const QDate from = mask1_->date();
        // One year after the allotment date, which agrees with the 12 months set below; 29
        // February becomes 28 February when the next year has no such day. Without a valid
        // allotment date the due date is blank.
        mask2_->setDate(from.isValid() ? from.addYears(1) : QDate());
        box("Text17")->setText(QStringLiteral("12"));
    });
}

// Hands runSave its steps as lambdas: check the boxes, store the record, choose the box to return
// to after a refusal, and finish up.
bool FrmHostalAllotment1::SaveHostelAllotment()
{
    // Taken before the save, because afterSave has to know whether the entry was new, and the
    // entry mode may have changed by then.
    const bool isNew = entryMode_ == ui::EntryMode::New;
    // Set by check and read by save, which dereferences it without a test; save must therefore run
    // only after check has passed.
    std::optional<Money> charge;
    const auto check = [&]() -> std::optional<parts::SaveStop> {
        const QString no = text1_->text().trimmed();
        if (no.isEmpty())
            return refusal(QStringLiteral("Please Enter Allotment No !!!"), text1_);
        bool whole = false;
        // Stricter than valueOf: "12.5", letters or a number too large for 64 bits are not whole
        // and get the valid-number message, as does "-3". Only a plain 0 gets the zero message.
        const qint64 number = no.toLongLong(&whole);
        if (!whole || number <= 0)
            return refusal(number == 0 && whole ? QStringLiteral("Allotment No Cannot Be Zero !!!")
                                                : QStringLiteral("Please Enter A Valid No !!!"),
                           text1_);
        if (mask1_->isBlank())
            return refusal(QStringLiteral("Please Enter Allotment Date !!!"), mask1_);
        if (!mask1_->date().isValid())
            return refusal(QStringLiteral("Please Enter A Valid Date !!!"), mask1_);
        // A typed name is not enough: the number in Text4 must be there as well, so a name that
        // was never matched to a student is refused.
        if (box("Text12")->text().trimmed().isEmpty() || valueOf(box("Text4")->text()) <= 0)
            return refusal(QStringLiteral("Please Enter Student Name !!!"), box("Text12"));
        if (box("Text13")->text().trimmed().isEmpty())
            return refusal(QStringLiteral("Please Enter Hostal Name !!!"), box("Text13"));
        if (box("Text14")->text().trimmed().isEmpty())
            return refusal(QStringLiteral("Please Enter Room/Bed Name !!!"), box("Text14"));
        if (box("Text7")->text().trimmed().isEmpty())
            return refusal(QStringLiteral("Please Enter Yearly Room/Bed Charge !!!"), box("Text7"));
        QString why;
        charge = common::readAmount(box("Text7")->text(), &why);
        if (!charge)
            return refusal(why, box("Text7"));
        return std::nullopt;
    };
    const auto save = [&]() -> Refusal {
        AllotmentEntry e;
        e.number = valueOf(text1_->text());
        e.date = Date(mask1_->date());
        e.admissionNo = valueOf(box("Text4")->text());
        e.hostelNo = valueOf(box("Text5")->text());
        e.roomNo = valueOf(box("Text6")->text());
        e.hostelName = box("Text13")->text();
        e.roomName = box("Text14")->text();
        e.studentName = box("Text12")->text();
        e.charge = *charge;
        e.dueDate = Date(mask2_->date());
        e.underCareOf = box("Text3")->text();
        e.remarks = box("Text15")->text();
        e.months = int(valueOf(box("Text17")->text()));
        // A new entry has no earlier state to compare with, so the stamp is filled in only for a
        // stored one.
        if (entryMode_ == ui::EntryMode::Stored)
            e.stamp = shownStamp_;
        // The entry carries its own copy of the stamp, while the member is passed by address so
        // that the call can update it.
        return SaveAllotment(common::Cnn(), e, &shownStamp_);
    };
    // Picks the box from the opening words of the refusal: "Hostal " leads to the hostel,
    // "Duplicate" or "Student " to the student, and everything else to the room. Rewording a
    // refusal in SaveAllotment can therefore move the focus.
    const auto refusalFocus = [this](const QString &r) {
        if (r.startsWith(QStringLiteral("Hostal ")))
            return box("Text13");
        return r.startsWith(QStringLiteral("Duplicate")) || r.startsWith(QStringLiteral("Student ")) ? box("Text12")
                                                                                                       : box("Text14");
    };
    const auto saved = [&] {
        if (mode_ != 1) {
            // The modal window is done after one save; its caller then reads the result from the
            // database.
            if (closeWindow)
                closeWindow();
            return;
        }
        ListHostelAllotments();
        parts::afterSave(isNew, number_, text1_, box("Text12"));
    };
    return runSave(menuKey(), check, save, refusalFocus, saved);
}

// The number and the shown stamp are fixed before runDelete starts, so the deletion concerns the
// record that was on the screen when the button was pressed.
void FrmHostalAllotment1::DeleteHostelAllotment()
{
    const qint64 number = valueOf(text1_->text());
    const auto check = [&] {
        try {
            // A returned text is the reason why the allotment must stay: it is shown, and false
            // stops the deletion.
            if (auto r = CanDeleteAllotment(common::Cnn(), number)) {
                ui::Msg::information(*r);
                text1_->setFocus(Qt::OtherFocusReason);
                return false;
            }
        } catch (const db::Error &) {
        }
        return true;
    };
    const auto deleted = [&] {
        if (mode_ == 1) {
            ListHostelAllotments();
            number_->retype();
            text1_->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Kept aside because retyping the number resets the fields, Text4 included. Putting it
        // back keeps the modal window on the same student and fills the panel again.
        const QString adm = box("Text4")->text();
        number_->retype();
        box("Text4")->setText(adm);
        box("Text12")->setText(QStringLiteral("HOSTAL ALLOTMENT"));
        student_->markResolved();
        box("Text13")->setFocus(Qt::OtherFocusReason);
    };
    // No stamp is given unless a stored record is shown, which keeps "nothing shown" apart from a
    // real stamp of 0.
    const std::optional<qint64> shown = entryMode_ == ui::EntryMode::Stored ? std::optional<qint64>(shownStamp_) : std::nullopt;
    runDelete(menuKey(), check, [&] { return DeleteAllotment(common::Cnn(), number, shown); }, deleted);
}

void FrmHostalAllotment1::ListHostelAllotments()
{
    label17_->clear();
    HostelList list = listHeadings(HostelRegister::Allotments);
    if (auto read = common::listOrSay(allotmentList))
        list = std::move(*read); // else the headings alone
    fillListGrid(*grid3_, list);
    frame10_->show();
    frame10_->raise();
    {
        // Moves to the first data cell without the grid's signals, which is why that cell is
        // painted explicitly afterwards.
        const QSignalBlocker quiet(grid3_);
        grid3_->setRow(1);
        grid3_->setCol(1);
    }
    parts::paintCurrentCell(grid3_, 0x80C0FF);
    grid3_->setFocus(Qt::OtherFocusReason);
}

// Runs the form modally for one student and returns the number and charge of the allotment the
// student has afterwards. Without the right to open the screen it returns an empty record and
// shows no window.
students::ServiceRecord ShowHostelAllotmentWindow(const QString &admissionNo, QWidget *parent)
{
    if (!users::checkRight(menuKey(), users::Role::Open))
        return {};
    {
        // The window lives only in this block. The form is its child and is destroyed with it, and
        // closeWindow holds a reference to it, so neither may be used after the block ends.
        parts::ModalWindow host(QStringLiteral("FrmHostalAllotmentWindow"), parent);
        auto *form = new FrmHostalAllotment1(0, &host);
        host.setForm(form, [form] { form->windowClosing(); });
        // Set before the form is started, since both Reject and a successful save leave through
        // it; reject() is what ends exec() below.
        form->closeWindow = [&host] { host.reject(); };
        form->startForStudent(valueOf(admissionNo));
        host.exec();
    }
    // Read again from the database instead of from the form, so the answer is right whether the
    // user saved, deleted or rejected.
    StudentAllotment a = common::readOrNone(AllotmentOfStudent, valueOf(admissionNo));
    return students::ServiceRecord{a.number, a.charge};
}

} // namespace raridi::hostel
