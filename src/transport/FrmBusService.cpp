#include "transport/FrmBusService.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "masters/ScreenBuilders.h"
#include "common/StudentPhoto.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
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
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace raridi::transport {

namespace parts = masters::parts;
using masters::EntryField;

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

void BusServiceForm::build()
{
    const bool main = mode_ == MainMenu;
    setObjectName(main ? QStringLiteral("FrmBusService1") : QStringLiteral("BusServiceForm"));
    const int width = main ? 13260 : 7800;
    parts::sizeTw(this, width, main ? 9345 : 7000);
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
    parts::placeTw(frame1, 60, 780, frameW, 3300);
    const int left = 1500;
    auto caption = [&](const char *text, int l, int top) {
        parts::placeTw(parts::label(frame1, QString(), QString::fromLatin1(text)), l, top, 1350, 315);
    };
    caption("Serial No.", 120, 240);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, left, 240, 1100, 315);
    caption("Date", 3000, 240);
    date1_ = new ui::MaskedDateEdit(frame1);
    date1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date1_, 3900, 240, 1300, 315);
    int top = 640;
    text2_ = parts::hiddenBox(this, QStringLiteral("Text2"));
    text9_ = parts::entryBox(frame1, QStringLiteral("Text9"), 50);
    if (main) {
        caption("Student Name", 120, top);
        parts::placeTw(text9_, left, top, 4500, 315);
        top += 400;
    } else {
        text9_->hide();
    }
    caption("Bus Stop", 120, top);
    text12_ = parts::entryBox(frame1, QStringLiteral("Text12"), 30);
    parts::placeTw(text12_, left, top, 4000, 315);
    command1_ = parts::button(frame1, QStringLiteral("Command1"), QStringLiteral("2"));
    command1_->setToolTip(QStringLiteral("Click Here To Add New Bus Stop"));
    parts::placeTw(command1_, left + 4060, top - 15, 360, 345);
    top += 400;
    caption("Bus No./Name", 120, top);
    text4_ = parts::entryBox(frame1, QStringLiteral("Text4"), 30);
    parts::placeTw(text4_, left, top, 4000, 315);
    command5_ = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("2"));
    command5_->setToolTip(QStringLiteral("Click Here To Add New Bus"));
    parts::placeTw(command5_, left + 4060, top - 15, 360, 345);
    for (QPushButton *b : {command1_, command5_}) {
        b->setFont(QFont(QStringLiteral("Webdings")));
        b->setFocusPolicy(Qt::NoFocus);
    }
    top += 400;
    option1_ = new QRadioButton(QStringLiteral("Start Bus Service"), frame1);
    option1_->setObjectName(QStringLiteral("Option1"));
    parts::placeTw(option1_, left, top, 2100, 315);
    option2_ = new QRadioButton(QStringLiteral("Stop Bus Service"), frame1);
    option2_->setObjectName(QStringLiteral("Option2"));
    parts::placeTw(option2_, left + 2200, top, 2100, 315);
    top += 400;
    caption("Start Date", 120, top);
    date2_ = new ui::MaskedDateEdit(frame1);
    date2_->setObjectName(QStringLiteral("MaskEdBox2"));
    date2_->setToolTip(parts::serviceStartToolTip());
    parts::placeTw(date2_, left, top, 1300, 315);
    picture3_ = new QWidget(frame1);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    parts::placeTw(picture3_, 3000, top, 2400, 315);
    parts::placeTw(parts::label(picture3_, QString(), QStringLiteral("End Date")), 0, 0, 950, 315);
    date3_ = new ui::MaskedDateEdit(picture3_);
    date3_->setObjectName(QStringLiteral("MaskEdBox3"));
    parts::placeTw(date3_, 1000, 0, 1300, 315);
    picture3_->hide();
    top += 400;
    caption("Fee Charge", 120, top);
    text7_ = parts::entryBox(frame1, QStringLiteral("Text7"));
    text7_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(text7_, left, top, 1300, 315);
    common::installKeyFilter(text7_, &common::FilterAmountKey);

    auto *frameBus = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Bus Detail "));
    parts::placeTw(frameBus, 60, 4140, frameW, main ? 1260 : 1740);
    auto busCaption = [&](const char *text, int l, int t) {
        parts::placeTw(parts::label(frameBus, QString(), QString::fromLatin1(text)), l, t, 1100, 285);
    };
    busCaption("Driver", 120, 260);
    driver_ = valueLabel(frameBus, main ? "Label20" : "Label12", 1300, 260, 4800);
    int bt = 620;
    if (!main) {
        busCaption("Address", 120, bt);
        address_ = valueLabel(frameBus, "Label16", 1300, bt, 4800);
        bt += 360;
        busCaption("Phone", 120, bt);
        phone_ = valueLabel(frameBus, "Label17", 1300, bt, 1800);
        busCaption("D.L. No.", 3200, bt);
        dl_ = valueLabel(frameBus, "Label18", 4300, bt, 1800);
        bt += 360;
    }
    busCaption("Seats", 120, bt);
    seats_ = valueLabel(frameBus, main ? "Label19" : "Label13", 1300, bt, 1000);
    busCaption("Alloted", 3200, bt);
    allotted_ = valueLabel(frameBus, main ? "Labe15" : "Label15", 4300, bt, 1000);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    const int buttonsTop = main ? 5460 : 5940;
    parts::placeTw(frame2, 60, buttonsTop, main ? 13140 : frameW, 780);
    command2_ = parts::button(frame2, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command3_ = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    const int bw = 1635, gap = ((main ? 13140 : frameW) - 3 * bw) / 4;
    int x = gap;
    for (QPushButton *b : {command2_, command3_, command4_}) {
        parts::placeTw(b, x, 240, bw, 375);
        x += bw + gap;
    }

    if (main) {
        auto *frameStudent = parts::frame(this, QStringLiteral("Frame4"), QStringLiteral(" Student Personal Detail "));
        parts::placeTw(frameStudent, 6480, 780, 6720, 4620);
        const char *captions[] = {"Father's Name", "Mother's Name", "Address", "", "City", "State", "Pin Code",
                                  "Phone", "Regd. No.", "Class", "Section", "Roll No."};
        const char *names[] = {"Label2", "Label4", "Label5", "Label6", "Label7", "Label8",
                               "Label9", "Label10", "Label11", "Label12", "Label13", "Label15"};
        for (int i = 0; i < 12; ++i) {
            parts::placeTw(parts::label(frameStudent, QString(), QString::fromLatin1(captions[i])), 120, 260 + i * 345,
                           1500, 285);
            studentLabels_ << valueLabel(frameStudent, names[i], 1700, 260 + i * 345, i < 2 ? 4900 : 3000);
        }
        auto *photoCaption = parts::label(frameStudent, QStringLiteral("Label16"), QStringLiteral("Student Photo"));
        photoCaption->setAlignment(Qt::AlignCenter);
        parts::placeTw(photoCaption, 4860, 950, 1740, 285);
        auto *picture4 = new QFrame(frameStudent);
        picture4->setObjectName(QStringLiteral("Picture4"));
        picture4->setFrameShape(QFrame::Box);
        parts::placeTw(picture4, 4860, 1260, 1740, 2100);
        image2_ = new QLabel(picture4);
        image2_->setObjectName(QStringLiteral("Image2"));
        image2_->setScaledContents(true);
        parts::placeTw(image2_, 30, 30, 1680, 2040);
        auto *frame10 = parts::frame(this, QStringLiteral("Frame10"), QString());
        parts::placeTw(frame10, 60, 6300, 13140, 2980);
        grid_ = new ui::FlexGrid(frame10);
        grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
        parts::placeTw(grid_, 60, 120, 13020, 2540);
        label1_ = parts::label(frame10, QStringLiteral("Label1"), QString());
        label1_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
        parts::placeTw(label1_, 60, 2690, 13020, 240);
        parts::paintCurrentCellOnEnter(grid_);
        grid_->setFocusPolicy(Qt::ClickFocus);
        grid_->installEventFilter(this);
    }

    parts::hiddenBoxes(this, {{&text5_, "Text5"}, {&text6_, "Text6"}, {&text8_, "Text8"}});
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    users::registerButtonRole(command1_, users::Role::QuickAdd);
    users::registerButtonRole(command5_, users::Role::QuickAdd);

    number_ = new parts::RecordNumberBox(this, text1_, text8_, check2_, QStringLiteral("Sno"), QStringLiteral("Busstudent"));
    number_->heldPrefix = QStringLiteral("Serial No ");
    number_->onShow = [this] { ShowBusServiceRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields = {text1_, date1_};
    if (main)
        fields << text9_;
    fields << QList<QWidget *>{text12_, command1_, text4_, command5_, option1_, option2_, date2_, date3_, text7_,
                               command2_,   command3_, command4_};
    keys_->setFields(fields);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // The transport fee: what is no amount keeps the focus as the clerk leaves it.
    keys_->setValidator(text7_, [this] { return common::acceptAmountBox(text7_); });

    // The student: by admission number, name or registration number.
    if (main) {
        ui::LookupBoxConfig cfg;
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
            const bool wide = studentListByMouse_;
            studentListByMouse_ = false;
            picklists::ShowMultiColumnPickList(
                box, studentPickListSql(), next,
                QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,"
                               "SESSION,MEDIUM"),
                wide ? QStringLiteral("1000,1100,2000,3500,1500,1000,1200,3000,2000,2000,1500,2000")
                     : QStringLiteral("1000,1100,1800,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
                QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3, 0);
        };
        cfg.focusAfterChoice = text12_;
        student_ = new ui::LookupBox(text9_, text2_, cfg, keys_);
        text9_->installEventFilter(this); // after the lookup's own: sees a double-click first
        connect(text9_, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (t.trimmed().isEmpty())
                text2_->clear();
        });
        connect(text2_, &QLineEdit::textChanged, this, [this] { ShowBusServiceStudent(); });
    }

    // The stop: a choice from the list brings the stop's charge into the fee box.
    auto stopCfg = settings::tableLookup({QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Busstop"),
                                          QStringLiteral("Select Busstop As B From Busstop order By Busstop"),
                                          QStringLiteral("BUS-STOPS LIST")},
                                         text4_);
    auto stopList = stopCfg.openList;
    stopCfg.openList = [this, stopList](QLineEdit *box, QWidget *next) {
        stopList(box, next);
        // Closed without a choice on an empty box, the fee stays as it was.
        if (!box->text().trimmed().isEmpty() && stop_->resolve()) {
            try {
                text7_->setText(stopCharge(common::Cnn(), qint64(db::val(text5_->text()))));
            } catch (const std::exception &) {
            }
        }
    };
    stopCfg.quickAdd = [](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("busstop");
        r.parent = box->window();
        ui::runQuickAddWindow(r);
        return box->text();
    };
    stop_ = new ui::LookupBox(text12_, text5_, stopCfg, keys_, command1_);
    stop_->setQuickAddTabStopWhenEmpty(true);

    // The bus: the list offers the buses whose route passes the stop.
    auto busCfg = settings::tableLookup({QStringLiteral("Busmaster"), QStringLiteral("Busserialno"), QStringLiteral("Busno"),
                                         QString(), QStringLiteral("BUSES LIST")},
                                        option1_);
    busCfg.openList = [this](QLineEdit *box, QWidget *next) {
        picklists::ShowPickList(box, busesPassingStopSql(qint64(db::val(text5_->text()))), QStringLiteral("BUSES LIST"),
                                next);
    };
    busCfg.quickAdd = [](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("bus");
        r.parent = box->window();
        ui::runQuickAddWindow(r);
        return box->text();
    };
    bus_ = new ui::LookupBox(text4_, text6_, busCfg, keys_, command5_);
    bus_->setQuickAddTabStopWhenEmpty(true);
    // An emptied box names no stop and no bus.
    connect(text12_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            text5_->clear();
    });
    connect(text4_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            text6_->clear();
    });
    connect(text6_, &QLineEdit::textChanged, this, [this] { ShowBusDetail(); });

    connect(option1_, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(option2_, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(command2_, &QPushButton::clicked, this, &BusServiceForm::SaveBusServiceRecord);
    connect(command3_, &QPushButton::clicked, this, &BusServiceForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &BusServiceForm::rejectClicked);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kServiceMenuKey));

    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    date1_->setText(today);
    if (!main) {
        date2_->setText(today);
        date3_->setText(today);
    }
    if (main) {
        number_->offerNextNumber();
        if (text1_->text().isEmpty())
            ShowBusServiceRecord();
        ListBusServices();
    }
}

void BusServiceForm::startFor(qint64 admissionNo)
{
    qint64 first = 0;
    try {
        first = firstServiceOf(common::Cnn(), admissionNo);
    } catch (const std::exception &) {
    }
    if (first > 0) {
        text1_->setText(QString::number(first));
    } else {
        number_->offerNextNumber();
        text2_->setText(QString::number(admissionNo));
    }
    text12_->setFocus(Qt::OtherFocusReason);
}

void BusServiceForm::optionChanged()
{
    picture3_->setVisible(option2_->isChecked());
}

void BusServiceForm::ShowBusServiceRecord()
{
    for (QLineEdit *b : {text7_, text2_, text5_, text6_, text12_, text4_})
        b->clear();
    option2_->setEnabled(false);
    option1_->setChecked(true);
    text9_->clear();
    std::optional<ServiceRecord> s;
    try {
        s = findService(common::Cnn(), text1_->text());
    } catch (const std::exception &) {
    }
    if (s) {
        if (s->recordDate.isValid())
            date1_->setDate(s->recordDate);
        if (s->admissionNo > 0) {
            option2_->setEnabled(true);
            text2_->setText(QString::number(s->admissionNo));
            text9_->setText(s->studentName);
            if (student_)
                student_->markResolved();
            if (s->stop > 0)
                text5_->setText(QString::number(s->stop));
            text12_->setText(s->stopName);
            if (!s->stopName.isEmpty())
                stop_->markResolved();
            if (s->bus > 0)
                text6_->setText(QString::number(s->bus));
            text4_->setText(s->busName);
            if (!s->busName.isEmpty())
                bus_->markResolved();
            text7_->setText(s->charge.toString());
            if (s->fromDate.isValid())
                date2_->setDate(s->fromDate);
            (s->running ? option1_ : option2_)->setChecked(true);
            if (!s->running && s->toDate.isValid())
                date3_->setDate(s->toDate);
        }
    }
    users::ApplyRightsToFormControls(this);
}

void BusServiceForm::ShowBusDetail()
{
    for (QLabel *l : {driver_, address_, phone_, dl_, seats_, allotted_})
        if (l)
            l->clear();
    std::optional<BusDetail> d;
    try {
        d = busDetail(common::Cnn(), qint64(db::val(text6_->text())));
    } catch (const std::exception &) {
    }
    if (!d)
        return;
    driver_->setText(d->driverName);
    if (address_ && !d->driverName.isEmpty())
        address_->setText(d->driverAddress);
    if (phone_)
        phone_->setText(d->driverPhone);
    if (dl_)
        dl_->setText(d->dlNo);
    seats_->setText(d->seats);
    allotted_->setText(QString::number(d->running));
}

void BusServiceForm::ShowBusServiceStudent()
{
    if (mode_ != MainMenu)
        return;
    for (QLabel *l : studentLabels_)
        l->clear();
    common::clearPicture(image2_);
    const qint64 adm = qint64(db::val(text2_->text()));
    if (adm <= 0)
        return;
    try {
        common::LoadStudentPhoto(QString::number(adm), image2_, nullptr, 0);
    } catch (const std::exception &) {
    }
    try {
        auto rs = common::Cnn().query(
            QStringLiteral("SELECT a.Fathername, a.Mothername, a.Address1, a.Address2, ci.City, st.State, a.Pincode, "
                           "a.Phone, a.Registrationno, c.Class, se.Section, a.Rollno FROM Admission a "
                           "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.Statecode = a.State "
                           "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                           "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode WHERE a.Admissionno = ?"),
            {adm});
        if (rs.next())
            for (int i = 0; i < studentLabels_.size(); ++i)
                studentLabels_[i]->setText(rs.text(i));
    } catch (const std::exception &) {
    }
}

void BusServiceForm::ListBusServices()
{
    if (!grid_)
        return;
    std::vector<QStringList> cells;
    try {
        for (const ServiceRow &r : listServices(common::Cnn()))
            cells.push_back({r.number, r.fromDate, r.student, r.regdNo, r.className, r.section, r.rollNo, r.busNo, r.stop,
                             r.charge, r.toDate});
    } catch (const std::exception &) {
    }
    parts::fillList(grid_, label1_,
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

void BusServiceForm::focusField(EntryField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case EntryField::Code: w = text1_; break;
    case EntryField::Reason: w = mode_ == MainMenu ? static_cast<QWidget *>(text9_) : text12_; break;
    case EntryField::Group: w = text12_; break;
    case EntryField::State: w = text4_; break;
    case EntryField::FromDate: w = date2_; break;
    case EntryField::ToDate: w = date3_; break;
    case EntryField::Date: w = date1_; break;
    case EntryField::Opening: w = text7_; break;
    default: break;
    }
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void BusServiceForm::SaveBusServiceRecord()
{
    const bool isNew = !option2_->isEnabled();
    if (isNew && masters::parseMasterCode(text1_->text()) && !number_->holdTypedNumberOrSay()) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A student, stop or bus named but not found is never saved under a stale number.
    const std::pair<QLineEdit *, ui::LookupBox *> lookups[] = {{text9_, student_}, {text12_, stop_}, {text4_, bus_}};
    for (const auto &[box, lookup] : lookups)
        if (lookup && !box->text().trimmed().isEmpty() && !lookup->resolve()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    ServiceEntry e;
    e.number = text1_->text();
    e.recordDate = date1_->Text();
    e.admissionNo = text2_->text();
    e.stopName = text12_->text();
    e.busName = text4_->text();
    e.charge = text7_->text();
    e.fromDate = date2_->Text();
    e.toDate = date3_->Text();
    e.running = option1_->isChecked();
    e.stopCode = text5_->text();
    e.busCode = text6_->text();
    const QString key = QString::fromLatin1(kServiceMenuKey);
    parts::SaveSteps steps;
    steps.check = [&] { return checkService(common::Cnn(), e, isNew); };
    steps.allowed = [&] { return users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify); };
    steps.question = QStringLiteral("Accept");
    steps.save = [&] { return saveService(common::Cnn(), e, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Bus Service Not Saved ???");
    if (!parts::runSave(steps))
        return;
    if (mode_ == MainMenu) {
        ListBusServices();
        number_->offerNextNumber();
        text4_->setFocus(Qt::OtherFocusReason);
    } else if (closeWindow) {
        closeWindow();
    }
}

void BusServiceForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kServiceMenuKey)))
        DeleteBusServiceRecord();
}

void BusServiceForm::DeleteBusServiceRecord()
{
    const masters::DeleteOutcome out = deleteService(common::Cnn(), text1_->text());
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Bus Service Not Deleted ???")))
        return;
    const QString student = text2_->text();
    if (mode_ == MainMenu)
        ListBusServices();
    number_->retype();
    if (mode_ == Admission) {
        text2_->setText(student);
        text12_->setFocus(Qt::OtherFocusReason);
    } else {
        text1_->setFocus(Qt::OtherFocusReason);
    }
}

void BusServiceForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void BusServiceForm::windowClosing()
{
    number_->windowClosing();
}

bool BusServiceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text9_ && event->type() == QEvent::MouseButtonDblClick)
        studentListByMouse_ = true;
    if (grid_ && watched == grid_ && parts::routeListKey(event, grid_, text1_, label1_, grid_->parentWidget(), true))
        return true;
    return QWidget::eventFilter(watched, event);
}

FrmBusService1::FrmBusService1(QWidget *parent) : BusServiceForm(MainMenu, parent)
{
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
    form_->closeWindow = [this] { reject(); };
}

students::ServiceRecord OpenStudentBusService(const QString &admissionNo, QWidget *screen)
{
    const qint64 adm = qint64(db::val(admissionNo));
    {
        FrmBusService window(screen);
        window.form()->startFor(adm);
        window.exec();
    }
    try {
        db::Connection &cnn = common::Cnn();
        const qint64 sno = firstServiceOf(cnn, adm);
        if (sno > 0)
            if (auto s = findService(cnn, QString::number(sno)))
                return students::ServiceRecord{sno, s->charge};
    } catch (const std::exception &) {
    }
    return students::ServiceRecord{};
}

} // namespace raridi::transport
