/*
 * Builds and drives the entry screen that starts, stops, changes and deletes a student's bus
 * service. One form serves two modes: the menu screen, with student particulars and a list of
 * services, and a smaller dialog opened for one student. Hidden code boxes hold the chosen
 * student, stop and bus, and a change in the student or bus code refreshes the labels that depend
 * on it. ShowBusServiceRecord loads a record and enables the Stop option only for a stored one;
 * saving and deleting read that state to tell a stored service from a new one. The host windows
 * supply closeWindow.
 */
#include "transport/FrmBusService.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "common/StudentPhoto.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "transport/TransportLookups.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/UnsavedEntry.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace raridi::transport {

namespace parts = masters::parts;
using masters::EntryField;

namespace {
// The menu screen's height and the top of its button band, in twips: its list stands
// between the band and the foot.
constexpr int kMainHeight = 7455, kMainButtonsTop = 4920;
} // namespace

BusServiceForm::BusServiceForm(Mode mode, QWidget *parent) : QWidget(parent), mode_(mode)
{
    build();
}

QLabel *BusServiceForm::valueLabel(QWidget *parent, const char *name, int left, int top, int width)
{
    QLabel *l = parts::label(parent, QString::fromLatin1(name), QString());
    l->setStyleSheet(QStringLiteral("color: rgb(64, 0, 64); background: rgb(255, 224, 192);"));
    parts::placeTw(l, left, top, width, 285);
    return l;
}

// The order counts. The frames create the boxes, hiddenBoxes creates the stop and bus code boxes,
// and keys_ must exist before the lookups receive it. The first record is shown last, when the
// signals that fill the detail labels are connected.
void BusServiceForm::build()
{
    const bool main = mode_ == MainMenu;
    setObjectName(main ? QStringLiteral("FrmBusService1") : QStringLiteral("BusServiceForm"));
    const int width = main ? 13260 : 7800;
    parts::sizeTw(this, width, main ? kMainHeight : 7000);
    setWindowTitle(main ? QStringLiteral("  Transport Service Start/Stop")
                        : QStringLiteral("  Student Bus Service [ Start / Stop ]"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, main ? QStringLiteral("Transport Service Start/Stop")
                                        : QStringLiteral("Student Bus Service [ Start / Stop ]"));
    // The band's "Master" word box would share its name with this screen's Text9.
    if (auto *word = header_.band->findChild<QLineEdit *>(QStringLiteral("Text9")))
        word->setObjectName(QStringLiteral("HeaderWord1"));

    const int frameW = main ? 6300 : 7680;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    // The menu screen's rows stand closer, its frames and button band are thinner, so that
    // it opens whole with its list at 1366x768 under a title bar and the school's name band.
    parts::placeTw(frame1, 60, 780, frameW, main ? 3000 : 3300);
    buildServiceFrame(frame1, main);

    auto *frameBus = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Bus Detail "));
    // Each frame starts 60 twips below the one above. On the menu screen 780 + 3000 + 60 = 3840
    // and 3840 + 1020 + 60 = 4920; in the dialog 780 + 3300 + 60 = 4140 and 4140 + 1740 + 60 =
    // 5940. A changed height must move the tops that follow it.
    parts::placeTw(frameBus, 60, main ? 3840 : 4140, frameW, main ? 1020 : 1740);
    buildBusFrame(frameBus, main);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    const int buttonsTop = main ? kMainButtonsTop : 5940;
    const int buttonsW = main ? 13140 : frameW;
    parts::placeTw(frame2, 60, buttonsTop, buttonsW, main ? 540 : 780);
    const int bw = 1635;
    // The width left by three buttons is split into four gaps by integer division: (13140 - 4905)
    // / 4 = 2058 on the menu screen, (7680 - 4905) / 4 = 693 in the dialog.
    const parts::EntryButtons buttons = parts::entryButtons(frame2, main ? 90 : 240, bw, (buttonsW - 3 * bw) / 4);

    // The dialog goes without these frames, so list_.grid stays unset there; ListBusServices and
    // eventFilter test for it.
    if (main)
        buildStudentFrames();

    QLineEdit *held = nullptr;
    // The boxes come back through the pointers' addresses, so this must run before the record
    // number box takes held and the lookups take the code boxes.
    parts::hiddenBoxes(this, {{&service_.stop.code, "Text5"}, {&service_.bus.code, "Text6"}, {&held, "Text8"}});
    QCheckBox *typed = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(buttons.accept, users::Role::Save);
    users::registerButtonRole(buttons.remove, users::Role::Delete);
    users::registerButtonRole(service_.stop.add, users::Role::QuickAdd);
    users::registerButtonRole(service_.bus.add, users::Role::QuickAdd);

    ServiceBoxes &b = service_;
    number_ = new parts::RecordNumberBox(this, b.number, held, typed, QStringLiteral("Sno"), QStringLiteral("Busstudent"));
    number_->heldPrefix = QStringLiteral("Serial No ");
    number_->onShow = [this] { ShowBusServiceRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields = {b.number, b.date};
    if (main)
        fields << b.student.name;
    fields << QList<QWidget *>{b.stop.name, b.stop.add, b.bus.name, b.bus.add, b.start, b.end, b.fromDate, b.toDate,
                               b.charge, buttons.accept, buttons.remove, buttons.reject};
    keys_->setFields(fields);
    keys_->setButtons({buttons.accept, buttons.remove, buttons.reject}, b.number);
    // Leaving for this button skips the validators, so a wrong number or fee does not stop the
    // clerk from closing the screen.
    keys_->setCausesValidation(buttons.reject, false);
    keys_->setValidator(b.number, [this] { return number_->leaveCheck(); });
    // The transport fee: what is no amount keeps the focus as the clerk leaves it.
    keys_->setValidator(b.charge, [this] { return common::acceptAmountBox(service_.charge, QStringLiteral("Fee Charge")); });

    // In the dialog the student lookup stays unset, since startFor supplies the student. Code
    // shared by both modes must test student.lookup before using it.
    if (main)
        lookUpStudent();
    lookUpStopAndBus();

    // Switching the option toggles both buttons and so runs optionChanged twice; it only reads the
    // state, so the second run changes nothing.
    connect(b.start, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(b.end, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(buttons.accept, &QPushButton::clicked, this, &BusServiceForm::SaveBusServiceRecord);
    connect(buttons.remove, &QPushButton::clicked, this, &BusServiceForm::deleteClicked);
    connect(buttons.reject, &QPushButton::clicked, this, &BusServiceForm::rejectClicked);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kServiceMenuKey));

    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // ShowBusServiceRecord does not clear the date boxes, so these dates stay until a record with
    // valid dates or the clerk replaces them.
    b.date->setText(today);
    if (!main) {
        b.fromDate->setText(today);
        b.toDate->setText(today);
    }
    // The dialog gets its first record from startFor instead, once the student is known.
    if (main) {
        number_->offerNextNumber();
        // An empty number box still needs the state of a new entry: boxes cleared, Start chosen
        // and Stop disabled.
        if (b.number->text().isEmpty())
            ShowBusServiceRecord();
        ListBusServices();
    }
}

// Lays out the rows by advancing top by one step after each. The menu screen has rows at 240, 600,
// 960, 1320, 1680, 2040 and 2400, and the last ends at 2715 within a frame of 3000. The dialog
// leaves out the student row and steps by 400, so its fee row starts at 2240.
void BusServiceForm::buildServiceFrame(QWidget *frame1, bool main)
{
    ServiceBoxes &b = service_;
    const int left = 1500;
    const int step = main ? 360 : 400;
    auto caption = [&](const char *text, int l, int top) {
        parts::placeTw(parts::label(frame1, QString(), QString::fromLatin1(text)), l, top, 1350, 315);
    };
    caption("Serial No.", 120, 240);
    b.number = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(b.number, left, 240, 1100, 315);
    caption("Date", 3000, 240);
    b.date = new ui::MaskedDateEdit(frame1);
    b.date->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(b.date, 3900, 240, 1300, 315);
    int top = 240 + step;
    b.student.code = parts::hiddenBox(this, QStringLiteral("Text2"));
    b.student.name = parts::entryBox(frame1, QStringLiteral("Text9"), 50);
    if (main) {
        caption("Student Name", 120, top);
        parts::placeTw(b.student.name, left, top, 4500, 315);
        top += step;
    } else {
        // The box is hidden rather than left out, because ShowBusServiceRecord writes to it in
        // both modes.
        b.student.name->hide();
    }
    caption("Bus Stop", 120, top);
    b.stop.name = parts::entryBox(frame1, QStringLiteral("Text12"), 30);
    parts::placeTw(b.stop.name, left, top, 4000, 315);
    b.stop.add = parts::addButton(frame1, QStringLiteral("Command1"));
    b.stop.add->setToolTip(QStringLiteral("Click Here To Add New Bus Stop"));
    parts::placeTw(b.stop.add, left + 4060, top - 15, 360, 345);
    top += step;
    caption("Bus No./Name", 120, top);
    b.bus.name = parts::entryBox(frame1, QStringLiteral("Text4"), 30);
    parts::placeTw(b.bus.name, left, top, 4000, 315);
    b.bus.add = parts::addButton(frame1, QStringLiteral("Command5"));
    b.bus.add->setToolTip(QStringLiteral("Click Here To Add New Bus"));
    parts::placeTw(b.bus.add, left + 4060, top - 15, 360, 345);
    for (QPushButton *add : {b.stop.add, b.bus.add})
        add->setFocusPolicy(Qt::NoFocus);
    top += step;
    b.start = new QRadioButton(QStringLiteral("Start Bus Service"), frame1);
    b.start->setObjectName(QStringLiteral("Option1"));
    parts::placeTw(b.start, left, top, 2100, 315);
    b.end = new QRadioButton(QStringLiteral("Stop Bus Service"), frame1);
    b.end->setObjectName(QStringLiteral("Option2"));
    parts::placeTw(b.end, left + 2200, top, 2100, 315);
    top += step;
    caption("Start Date", 120, top);
    b.fromDate = new ui::MaskedDateEdit(frame1);
    b.fromDate->setObjectName(QStringLiteral("MaskEdBox2"));
    b.fromDate->setToolTip(parts::serviceStartToolTip());
    parts::placeTw(b.fromDate, left, top, 1300, 315);
    // The caption and the date share one panel, so optionChanged shows or hides them together. The
    // date keeps its text while hidden, and SaveBusServiceRecord passes it on either way.
    b.endPanel = new QWidget(frame1);
    b.endPanel->setObjectName(QStringLiteral("Picture3"));
    parts::placeTw(b.endPanel, 3000, top, 2400, 315);
    parts::placeTw(parts::label(b.endPanel, QString(), QStringLiteral("End Date")), 0, 0, 950, 315);
    b.toDate = new ui::MaskedDateEdit(b.endPanel);
    b.toDate->setObjectName(QStringLiteral("MaskEdBox3"));
    parts::placeTw(b.toDate, 1000, 0, 1300, 315);
    b.endPanel->hide();
    top += step;
    caption("Fee Charge", 120, top);
    b.charge = parts::entryBox(frame1, QStringLiteral("Text7"));
    b.charge->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(b.charge, left, top, 1300, 315);
    // This filters single keys as they are typed; the validator set in build() judges the whole
    // amount when the box is left.
    common::installKeyFilter(b.charge, &common::FilterAmountKey);
}

// Address, phone and licence labels are made only for the dialog, and ShowBusDetail tests those
// pointers before use. The seats row therefore stands at 620 on the menu screen and at 620 + 360 +
// 360 = 1340 in the dialog.
void BusServiceForm::buildBusFrame(QWidget *frameBus, bool main)
{
    BusDetailLabels &d = busDetail_;
    auto busCaption = [&](const char *text, int l, int t) {
        parts::placeTw(parts::label(frameBus, QString(), QString::fromLatin1(text)), l, t, 1100, 285);
    };
    busCaption("Driver", 120, 260);
    d.driver = valueLabel(frameBus, main ? "Label20" : "Label12", 1300, 260, 4800);
    int bt = 620;
    if (!main) {
        busCaption("Address", 120, bt);
        d.address = valueLabel(frameBus, "Label16", 1300, bt, 4800);
        bt += 360;
        busCaption("Phone", 120, bt);
        d.phone = valueLabel(frameBus, "Label17", 1300, bt, 1800);
        busCaption("D.L. No.", 3200, bt);
        d.dl = valueLabel(frameBus, "Label18", 4300, bt, 1800);
        bt += 360;
    }
    busCaption("Seats", 120, bt);
    d.seats = valueLabel(frameBus, main ? "Label19" : "Label13", 1300, bt, 1000);
    busCaption("Alloted", 3200, bt);
    d.allotted = valueLabel(frameBus, main ? "Labe15" : "Label15", 4300, bt, 1000);
}

// The menu screen's Frame4 (the student's particulars and photo) and Frame10 (the list of
// services).
void BusServiceForm::buildStudentFrames()
{
    auto *frameStudent = parts::frame(this, QStringLiteral("Frame4"), QStringLiteral(" Student Personal Detail "));
    // The height is 4920 - 60 - 780 = 4080, so the frame ends at 4860, 60 twips above the button
    // band.
    parts::placeTw(frameStudent, 6480, 780, 6720, kMainButtonsTop - 60 - 780);
    // Captions and label names run in the column order of the query in ShowBusServiceStudent,
    // which fills the labels by index. The empty caption is the second address line. A row added
    // or moved here needs the same change in that query.
    const char *captions[] = {"Father's Name", "Mother's Name", "Address", "", "City", "State", "Pin Code",
                              "Phone", "Regd. No.", "Class", "Section", "Roll No."};
    const char *names[] = {"Label2", "Label4", "Label5", "Label6", "Label7", "Label8",
                           "Label9", "Label10", "Label11", "Label12", "Label13", "Label15"};
    for (int i = 0; i < 12; ++i) {
        parts::placeTw(parts::label(frameStudent, QString(), QString::fromLatin1(captions[i])), 120, 260 + i * 300,
                       1500, 285);
        // The first two labels may be wide because they end above the photo, at 845 against its
        // caption's 950. The others stop at 1700 + 3000 = 4700, left of the photo at 4860.
        studentDetail_.labels << valueLabel(frameStudent, names[i], 1700, 260 + i * 300, i < 2 ? 4900 : 3000);
    }
    auto *photoCaption = parts::label(frameStudent, QStringLiteral("Label16"), QStringLiteral("Student Photo"));
    photoCaption->setAlignment(Qt::AlignCenter);
    parts::placeTw(photoCaption, 4860, 950, 1740, 285);
    auto *picture4 = new QFrame(frameStudent);
    picture4->setObjectName(QStringLiteral("Picture4"));
    picture4->setFrameShape(QFrame::Box);
    parts::placeTw(picture4, 4860, 1260, 1740, 2100);
    studentDetail_.photo = new QLabel(picture4);
    studentDetail_.photo->setObjectName(QStringLiteral("Image2"));
    studentDetail_.photo->setScaledContents(true);
    parts::placeTw(studentDetail_.photo, 30, 30, 1680, 2040);
    list_.frame = parts::frame(this, QStringLiteral("Frame10"), QString());
    // The list takes what the button band leaves: it starts at 4920 + 540 + 60 = 5520 and is 7455
    // - 60 - 5520 = 1875 high. The grid is then 1435 high and ends at 1555, just above the search
    // line at 1585.
    const int listTop = kMainButtonsTop + 540 + 60;
    const int listH = kMainHeight - 60 - listTop;
    parts::placeTw(list_.frame, 60, listTop, 13140, listH);
    list_.grid = new ui::FlexGrid(list_.frame);
    list_.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(list_.grid, 60, 120, 13020, listH - 440);
    list_.search = parts::label(list_.frame, QStringLiteral("Label1"), QString());
    list_.search->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(list_.search, 60, listH - 290, 13020, 240);
    parts::paintCurrentCellOnEnter(list_.grid);
    // Tab passes the list by; only a click gives it the focus. Its events go through eventFilter.
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);
}

// The student: by admission number, name or registration number.
void BusServiceForm::lookUpStudent()
{
    ui::LookupBoxConfig cfg;
    // One text is tried as admission number, name and registration number at once. The ordering
    // puts a matching admission number first: if 125 is one student's admission number and
    // another's registration number, the first one is taken. Among the other matches the lowest
    // admission number wins. A failed query counts as no match.
    cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            auto rs = common::Cnn().query(
                QStringLiteral("SELECT Admissionno, Studentname FROM Admission WHERE Admissionno = ? OR "
                               "upper(trim(Studentname)) = upper(?) OR upper(trim(Registrationno)) = upper(?) "
                               "ORDER BY CASE WHEN Admissionno = ? THEN 0 ELSE 1 END, Admissionno"),
                {db::val(text), text.trimmed(), text.trimmed(), db::val(text)});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        } catch (const std::exception &) {
        }
        return std::nullopt;
    };
    // Twelve columns, searched by the name; the admission number comes back into the
    // box, which the lookup then turns into the name.
    cfg.openList = [this](QLineEdit *box, QWidget *next) {
        // The flag is copied and reset before the list opens, so a double-click widens only the
        // list it opens. The registration column is then 2000 wide instead of 1800; the other
        // widths are equal.
        const bool wide = studentListByMouse_;
        studentListByMouse_ = false;
        // The last two arguments are column positions counted from 0: 3 is STUDENT NAME, the
        // column searched, and 0 is ADM NO, the value returned.
        picklists::ShowMultiColumnPickList(
            box, studentPickListSql(), next,
            QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,"
                           "SESSION,MEDIUM"),
            wide ? QStringLiteral("1000,1100,2000,3500,1500,1000,1200,3000,2000,2000,1500,2000")
                 : QStringLiteral("1000,1100,1800,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
            QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3, 0);
    };
    cfg.focusAfterChoice = service_.stop.name;
    service_.student.lookup = new ui::LookupBox(service_.student.name, service_.student.code, cfg, keys_);
    service_.student.name->installEventFilter(this); // after the lookup's own: sees a double-click first
    // Emptying the name also empties the code, so a former student's number cannot be saved with a
    // blank name. The code box's own signal then clears the particulars.
    connect(service_.student.name, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            service_.student.code->clear();
    });
    // The particulars follow the code box and not the name, so a typed name, a choice from the
    // list and a loaded record all refresh them the same way.
    connect(service_.student.code, &QLineEdit::textChanged, this, [this] { ShowBusServiceStudent(); });
}

void BusServiceForm::lookUpStopAndBus()
{
    // The stop: a choice from the list brings the stop's charge into the fee box.
    auto stopCfg = busStopLookup(service_.bus.name);
    // The lookup's own list function is kept and called inside the replacement, which adds the fee
    // step after it.
    auto stopList = stopCfg.openList;
    stopCfg.openList = [this, stopList](QLineEdit *box, QWidget *next) {
        stopList(box, next);
        // Closed without a choice on an empty box, the fee stays as it was.
        if (!box->text().trimmed().isEmpty() && service_.stop.lookup->resolve()) {
            // The resolve() in the condition has to come first, because the charge is read by the
            // code it puts into stop.code.
            common::readOrNone([&](db::Connection &cnn) {
                service_.charge->setText(stopCharge(cnn, qint64(db::val(service_.stop.code->text()))));
            });
        }
    };
    service_.stop.lookup = new ui::LookupBox(service_.stop.name, service_.stop.code, stopCfg, keys_, service_.stop.add);
    service_.stop.lookup->setQuickAddTabStopWhenEmpty(true);

    // The bus: the list offers the buses whose route passes the stop.
    auto busCfg = settings::tableLookup({QStringLiteral("Busmaster"), QStringLiteral("Busserialno"), QStringLiteral("Busno"),
                                         QString(), QStringLiteral("BUSES LIST")},
                                        service_.start);
    // The stop code is read when the list opens, not when the lookup is built, so the buses
    // offered match the stop chosen at that moment.
    busCfg.openList = [this](QLineEdit *box, QWidget *next) {
        picklists::ShowPickList(box, busesPassingStopSql(qint64(db::val(service_.stop.code->text()))),
                                QStringLiteral("BUSES LIST"),
                                next);
    };
    busCfg.quickAdd = addInPopup(QStringLiteral("bus"));
    service_.bus.lookup = new ui::LookupBox(service_.bus.name, service_.bus.code, busCfg, keys_, service_.bus.add);
    service_.bus.lookup->setQuickAddTabStopWhenEmpty(true);
    // An emptied box names no stop and no bus.
    connect(service_.stop.name, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            service_.stop.code->clear();
    });
    connect(service_.bus.name, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            service_.bus.code->clear();
    });
    // The driver and seat labels follow the bus code, whichever way it was set.
    connect(service_.bus.code, &QLineEdit::textChanged, this, [this] { ShowBusDetail(); });
}

// Opens the dialog on the student's first service, or on a new entry if there is none. A result of
// 0 means no service was found.
void BusServiceForm::startFor(qint64 admissionNo)
{
    qint64 first = 0;
    first = common::readOrNone(firstServiceOf, admissionNo);
    if (first > 0) {
        service_.number->setText(QString::number(first));
    } else {
        // The number comes before the student code: showing a record clears the student code box,
        // so a code set earlier would be lost.
        number_->offerNextNumber();
        service_.student.code->setText(QString::number(admissionNo));
    }
    service_.stop.name->setFocus(Qt::OtherFocusReason);
}

void BusServiceForm::optionChanged()
{
    service_.endPanel->setVisible(service_.end->isChecked());
}

// Blanks the entry first and then fills it from the record with the typed number, so nothing of
// the former record remains in the cleared boxes when no record is found. An enabled Stop option
// marks a stored service: SaveBusServiceRecord and DeleteBusServiceRecord decide by it, so
// enabling it anywhere else would turn a new entry into an update.
void BusServiceForm::ShowBusServiceRecord()
{
    const ServiceBoxes &boxes = service_;
    // Clearing the student and bus code boxes also blanks the particulars and the bus detail
    // through their signals.
    for (QLineEdit *b : {boxes.charge, boxes.student.code, boxes.stop.code, boxes.bus.code, boxes.stop.name,
                         boxes.bus.name})
        b->clear();
    service_.end->setEnabled(false);
    service_.start->setChecked(true);
    service_.student.name->clear();
    std::optional<ServiceRecord> s = common::readOrNone(findService, service_.number->text());
    // The stamp belongs to the record now on the screen and goes back with a save or delete of it;
    // 0 stands for no record.
    shownStamp_ = s ? s->stamp : 0;
    if (s) {
        if (s->recordDate.isValid())
            service_.date->setDate(s->recordDate);
        // A record without an admission number shows its date only; the other boxes stay blank and
        // Stop stays disabled.
        if (s->admissionNo > 0) {
            service_.end->setEnabled(true);
            service_.student.code->setText(QString::number(s->admissionNo));
            service_.student.name->setText(s->studentName);
            // Only the menu screen has a student lookup.
            if (service_.student.lookup)
                service_.student.lookup->markResolved();
            if (s->stop > 0)
                service_.stop.code->setText(QString::number(s->stop));
            service_.stop.name->setText(s->stopName);
            if (!s->stopName.isEmpty())
                service_.stop.lookup->markResolved();
            if (s->bus > 0)
                service_.bus.code->setText(QString::number(s->bus));
            service_.bus.name->setText(s->busName);
            if (!s->busName.isEmpty())
                service_.bus.lookup->markResolved();
            service_.charge->setText(s->charge.toString());
            if (s->fromDate.isValid())
                service_.fromDate->setDate(s->fromDate);
            (s->running ? service_.start : service_.end)->setChecked(true);
            // The end date is taken only from a stopped service; for a running one the box keeps
            // the date it had.
            if (!s->running && s->toDate.isValid())
                service_.toDate->setDate(s->toDate);
            ui::entryShown(service_.number); // only looked up: nothing on the screen is unsaved
        }
    }
    users::ApplyRightsToFormControls(this);
}

// The labels are cleared before the bus is read, so an empty or unknown bus code leaves them blank
// instead of showing the former bus.
void BusServiceForm::ShowBusDetail()
{
    const BusDetailLabels &labels = busDetail_;
    for (QLabel *l : {labels.driver, labels.address, labels.phone, labels.dl, labels.seats, labels.allotted})
        if (l)
            l->clear();
    std::optional<BusDetail> d = common::readOrNone(busDetail, qint64(db::val(service_.bus.code->text())));
    if (!d)
        return;
    busDetail_.driver->setText(d->driverName);
    // The address is filled only when the bus has a driver's name; the label itself exists only in
    // the dialog.
    if (busDetail_.address && !d->driverName.isEmpty())
        busDetail_.address->setText(d->driverAddress);
    if (busDetail_.phone)
        busDetail_.phone->setText(d->driverPhone);
    if (busDetail_.dl)
        busDetail_.dl->setText(d->dlNo);
    busDetail_.seats->setText(d->seats);
    busDetail_.allotted->setText(QString::number(d->running));
}

// Fills the student frame from the code box. The dialog has no such frame, so it leaves at once.
void BusServiceForm::ShowBusServiceStudent()
{
    if (mode_ != MainMenu)
        return;
    for (QLabel *l : studentDetail_.labels)
        l->clear();
    common::clearPicture(studentDetail_.photo);
    const qint64 adm = qint64(db::val(service_.student.code->text()));
    // An emptied code box ends here, with the labels and the photo already cleared.
    if (adm <= 0)
        return;
    // A photo that cannot be loaded is passed over, so that the particulars below still appear.
    try {
        common::LoadStudentPhoto(QString::number(adm), studentDetail_.photo, nullptr, 0);
    } catch (const std::exception &) {
    }
    common::readOrNone([&](db::Connection &cnn) {
        // The left joins keep the student's row when a city, state, class or section code has no
        // match. The twelve columns go to the labels by position, so their order must follow the
        // captions in buildStudentFrames.
        auto rs = cnn.query(
            QStringLiteral("SELECT a.Fathername, a.Mothername, a.Address1, a.Address2, ci.City, st.State, a.Pincode, "
                           "a.Phone, a.Registrationno, c.Class, se.Section, a.Rollno FROM Admission a "
                           "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.Statecode = a.State "
                           "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                           "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode WHERE a.Admissionno = ?"),
            {adm});
        if (rs.next())
            for (int i = 0; i < studentDetail_.labels.size(); ++i)
                studentDetail_.labels[i]->setText(rs.text(i));
    });
}

void BusServiceForm::ListBusServices()
{
    if (!list_.grid)
        return;
    std::vector<QStringList> cells;
    // Each row has eleven cells in the order of the headings given to fillList below; a column
    // added to one must be added to the other at the same place.
    common::listOrNone([&](db::Connection &cnn) {
        for (const ServiceRow &r : listServices(cnn))
            cells.push_back({r.number, r.fromDate, r.student, r.regdNo, r.className, r.section, r.rollNo, r.busNo, r.stop,
                             r.charge, r.toDate});
    });
    parts::fillList(list_.grid, list_.search,
                    {{"No", 700},
                     {"F.Date", 1200},
                     {"Student Name", 3500},
                     {"Regd No", 2000},
                     {"Class", 2000},
                     {"Section", 1000},
                     {"Roll No", 1000},
                     {"Bus No/Name", 2000},
                     {"Bus-Stop", 4000},
                     {"Charge", 1500, 7},
                     {"T.Date", 1200}},
                    cells);
}

// Maps the field a failed check reports to its box on this screen. A field without a case here
// leaves the focus where it is.
void BusServiceForm::focusField(EntryField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case EntryField::Code: w = service_.number; break;
    case EntryField::Reason:
        // Reason stands for the student here. The dialog hides the student box, so the focus goes
        // to the bus stop instead.
        w = mode_ == MainMenu ? static_cast<QWidget *>(service_.student.name) : service_.stop.name;
        break;
    case EntryField::Group: w = service_.stop.name; break;
    case EntryField::State: w = service_.bus.name; break;
    case EntryField::FromDate: w = service_.fromDate; break;
    case EntryField::ToDate: w = service_.toDate; break;
    case EntryField::Date: w = service_.date; break;
    case EntryField::Opening: w = service_.charge; break;
    default: break;
    }
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Holds a new record's number, settles the lookups, collects the boxes into a ServiceEntry and
// leaves check, right, question and save to parts::runSave. Any return before the end leaves the
// entry on the screen.
void BusServiceForm::SaveBusServiceRecord()
{
    // The disabled Stop option means no stored service is shown. The choice then runs through the
    // whole save: a new entry needs the Save right and carries no stamp, a stored one needs Modify
    // and sends its stamp.
    const bool isNew = !service_.end->isEnabled();
    // Only a new entry whose number parses has to hold that number first. A number that does not
    // parse skips this step and goes to checkService with the rest.
    if (isNew && masters::parseMasterCode(service_.number->text())
        && !number_->holdTypedNumberOrSay(masters::parts::RecordNumberBox::HoldAt::Accept)) {
        service_.number->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A student, stop or bus named but not found is never saved under a stale number.
    for (const masters::LookupPick *p : {&service_.student, &service_.stop, &service_.bus})
        if (p->lookup && !p->name->text().trimmed().isEmpty() && !p->lookup->resolve()) {
            p->name->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Dates, codes and the fee are passed on as the text in the boxes; checkService gets them
    // before anything is saved.
    ServiceEntry e;
    e.number = service_.number->text();
    e.recordDate = service_.date->Text();
    e.admissionNo = service_.student.code->text();
    if (service_.student.name)
        e.studentName = service_.student.name->text();
    e.stopName = service_.stop.name->text();
    e.busName = service_.bus.name->text();
    e.charge = service_.charge->text();
    e.fromDate = service_.fromDate->Text();
    e.toDate = service_.toDate->Text();
    e.running = service_.start->isChecked();
    e.stopCode = service_.stop.code->text();
    e.busCode = service_.bus.code->text();
    if (!isNew)
        e.stamp = shownStamp_;
    const QString key = QString::fromLatin1(kServiceMenuKey);
    parts::SaveSteps steps;
    // The steps capture the local entry by reference, so they may only run while this method does.
    steps.check = [&] { return checkService(common::Cnn(), e, isNew); };
    steps.allowed = [&] { return users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify); };
    steps.question = QStringLiteral("Accept");
    steps.save = [&] { return saveService(common::Cnn(), e, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Bus Service Not Saved ???");
    if (!parts::runSave(steps))
        return;
    // The menu screen stays open for the next service, with the list read again and a new number
    // offered. The dialog closes, and OpenStudentBusService then reads the result.
    if (mode_ == MainMenu) {
        ListBusServices();
        number_->offerNextNumber();
        service_.bus.name->setFocus(Qt::OtherFocusReason);
    } else if (closeWindow) {
        closeWindow();
    }
}

void BusServiceForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kServiceMenuKey)))
        DeleteBusServiceRecord();
}

// Deletes the service whose number is in the box, then brings the screen back to a usable entry.
// It asks nothing itself; deleteClicked gets the confirmation first.
void BusServiceForm::DeleteBusServiceRecord()
{
    // The stamp goes along only when a stored service is shown; otherwise the delete is given
    // none.
    const std::optional<qint64> shown = service_.end->isEnabled() ? std::optional<qint64>(shownStamp_) : std::nullopt;
    const masters::DeleteOutcome out = deleteService(common::Cnn(), service_.number->text(), shown);
    if (!parts::deleteWentThrough(out, service_.number, QStringLiteral("Bus Service Not Deleted ???")))
        return;
    // The student code is taken before retype(), because showing the number again clears the code
    // box. The dialog puts it back, so a new service can be entered for the same student.
    const QString student = service_.student.code->text();
    if (mode_ == MainMenu)
        ListBusServices();
    number_->retype();
    if (mode_ == Admission) {
        service_.student.code->setText(student);
        service_.stop.name->setFocus(Qt::OtherFocusReason);
    } else {
        service_.number->setFocus(Qt::OtherFocusReason);
    }
}

void BusServiceForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

// Both hosts call this as they close: the menu window from closeEvent, the dialog through the
// callback given to setForm.
void BusServiceForm::windowClosing()
{
    number_->windowClosing();
}

// The double-click is only noted and not consumed, so the lookup's own filter still receives it;
// the flag then sets the column widths in lookUpStudent. An event that routeListKey handles for
// the list stops here.
bool BusServiceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == service_.student.name && event->type() == QEvent::MouseButtonDblClick)
        studentListByMouse_ = true;
    if (list_.grid && watched == list_.grid &&
        parts::routeListKey(event, list_.grid, service_.number, list_.search, list_.frame, true))
        return true;
    return QWidget::eventFilter(watched, event);
}

FrmBusService1::FrmBusService1(QWidget *parent) : BusServiceForm(MainMenu, parent)
{
    // The form does not know what holds it, so each host sets closeWindow: this one closes through
    // the screen registry, the dialog rejects itself.
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmBusService1::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmBusService::FrmBusService(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmBusService"), parent)
{
    form_ = new BusServiceForm(BusServiceForm::Admission, this);
    setForm(form_, [this] { form_->windowClosing(); });
    // A successful save closes through this as well, so the dialog ends in reject() whether or not
    // anything was saved, and its result does not tell the two apart.
    form_->closeWindow = [this] { reject(); };
}

// Runs the dialog for one student and returns the number and charge of the student's first
// service. When there is none, the returned record is the default one.
students::ServiceRecord OpenStudentBusService(const QString &admissionNo, QWidget *screen)
{
    const qint64 adm = qint64(db::val(admissionNo));
    {
        // The inner block destroys the window and its form before the service is read back.
        FrmBusService window(screen);
        window.form()->startFor(adm);
        window.exec();
    }
    return common::readOrNone([adm](db::Connection &cnn) {
        // The service is looked up again instead of being taken from the dialog, because the clerk
        // may have added, changed or deleted it there.
        const qint64 sno = firstServiceOf(cnn, adm);
        if (sno > 0)
            if (auto s = findService(cnn, QString::number(sno)))
                return students::ServiceRecord{sno, s->charge};
        return students::ServiceRecord{};
    });
}

} // namespace raridi::transport
