/*
 * Enters, shows, saves and deletes one employee: personal data, two addresses, photo,
 * qualification and experience lines, and the ledger account code that belongs to him. build
 * creates the controls and wires keys, lookups and buttons; ShowEmployee then empties the window
 * and fills it for the number in Text1, and entry() reads the same boxes back for the save. The
 * boxes above each line grid put a line in with Ok, and Enter or a double click on a line takes it
 * out into them again. shownStamp_ remembers the state that was loaded, and the account code is
 * held in reserve while it stands in its hidden box.
 */
#include "staff/FrmEmpmaster.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/StudentPhoto.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "masters/PhotoFile.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PhotoFrame.h"
#include "masters/QuickAdd.h"
#include "output/ReportRunner.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "staff/EmployeePhoto.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {

// The entry's texts by the boxes that hold them (shown from a stored employee, read back
// for a save), the employee code last.
using E = EmployeeEntry;
// fill writes through this table and entry reads through it, so one pair serves both directions.
// ShowEmployee has its own list of boxes to clear: a box added here has to be added there too, or
// an empty field would leave the previous employee's text standing. Text41 is missing from that
// list because it is preset with the number.
const std::pair<const char *, QString E::*> kTextBoxes[] = {
    {"Text2", &E::name}, {"Text13", &E::fatherName}, {"Text47", &E::gender},
    {"Text36", &E::maritalStatus}, {"Text21", &E::casteCode}, {"Text48", &E::casteName},
    {"Text22", &E::religionCode}, {"Text49", &E::religionName}, {"Text5", &E::cAddress1},
    {"Text6", &E::cAddress2}, {"Text23", &E::cCityCode}, {"Text51", &E::cCityName},
    {"Text24", &E::cStateCode}, {"Text52", &E::cStateName}, {"Text7", &E::cPin},
    {"Text8", &E::cPhone}, {"Text9", &E::pAddress1}, {"Text10", &E::pAddress2},
    {"Text25", &E::pCityCode}, {"Text37", &E::pCityName}, {"Text26", &E::pStateCode},
    {"Text38", &E::pStateName}, {"Text11", &E::pPin}, {"Text12", &E::pPhone},
    {"Text42", &E::bankAccount}, {"Text43", &E::panNo}, {"Text44", &E::epfNo},
    {"Text45", &E::esicNo}, {"Text41", &E::empCode},
};

// Names the window and is also passed along with every saved text, so those texts are tied to this
// name.
const QString kForm = QStringLiteral("FrmEmpmaster");

} // namespace

FrmEmpmaster::FrmEmpmaster(QWidget *parent) : DocumentEntryScreen(parent, kEmployeeMenuKey)
{
    build();
}

// The order matters: later parts find boxes by object name through box() and findChild, so every
// control must exist before the keys and lookups are set up. PrepareNewEmployee comes last because
// it fills the finished window.
void FrmEmpmaster::build()
{
    QWidget *header = staffWindow(this, {.form = kForm, .title = QStringLiteral("Employee Appointment"),
                                         .widthTw = 13260, .heightTw = 7530, .stripTw = 700, .titleTopTw = 100,
                                         .titleWidthTw = 10000, .titleHeightTw = 500});
    stripCaption(header, QStringLiteral("Raridi  Employees"), QStringLiteral("Text3"), 120, 150, 3000);

    // Main frame.
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 720, 13095, 2240);
    // The tops of the six rows in the main frame, 330 twips apart.
    const int r1 = 200, r2 = 530, r3 = 860, r4 = 1190, r5 = 1520, r6 = 1850;
    captionTw(frame1, QStringLiteral("Emp. No."), 120, r1, 1300);
    text1_ = capitalsBox(frame1, "Text1", 1440, r1, 1200);
    text1_->setToolTip(QStringLiteral("'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For "
                                      "Next Record , 'F2' For All Records List View"));
    captionTw(frame1, QStringLiteral("Date of Joining"), 2760, r1, 1500);
    bio_.joining = new ui::MaskedDateEdit(frame1);
    bio_.joining->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(bio_.joining, 4320, r1, 1400, 315);
    captionTw(frame1, QStringLiteral("Emp. Code"), 5880, r1, 1100);
    QLineEdit *text41 = capitalsBox(frame1, "Text41", 7020, r1, 3240);

    captionTw(frame1, QStringLiteral("Emp. Name"), 120, r2, 1300);
    bio_.name = capitalsBox(frame1, "Text2", 1440, r2, 5700, 50);
    captionTw(frame1, QStringLiteral("Date Of Birth"), 7260, r2, 1500);
    bio_.birth = new ui::MaskedDateEdit(frame1);
    bio_.birth->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(bio_.birth, 8820, r2, 1440, 315);

    captionTw(frame1, QStringLiteral("Father Name"), 120, r3, 1300);
    QLineEdit *text13 = capitalsBox(frame1, "Text13", 1440, r3, 5700, 50);
    captionTw(frame1, QStringLiteral("Gender"), 7260, r3, 1500);
    QLineEdit *text47 = capitalsBox(frame1, "Text47", 8820, r3, 1440);
    text47->setToolTip(listTip());

    captionTw(frame1, QStringLiteral("Religion"), 120, r4, 1300);
    QLineEdit *text49 = capitalsBox(frame1, "Text49", 1440, r4, 2300);
    text49->setToolTip(listTip());
    QPushButton *command5 = quickAddButton(frame1, "Command5", 3780, r4, QStringLiteral("Click Here To Add New Religion"));
    captionTw(frame1, QStringLiteral("Caste"), 4260, r4, 700);
    QLineEdit *text48 = capitalsBox(frame1, "Text48", 5000, r4, 1800);
    text48->setToolTip(listTip());
    QPushButton *command1 = quickAddButton(frame1, "Command1", 6840, r4, QStringLiteral("Click Here To Add New Caste"));
    captionTw(frame1, QStringLiteral("Marital Status"), 7260, r4, 1500);
    QLineEdit *text36 = capitalsBox(frame1, "Text36", 8820, r4, 1440);
    text36->setToolTip(listTip());

    captionTw(frame1, QStringLiteral("EPF A/c No"), 120, r5, 1300);
    QLineEdit *text44 = capitalsBox(frame1, "Text44", 1440, r5, 2300, 30);
    captionTw(frame1, QStringLiteral("Pan No"), 3900, r5, 800);
    QLineEdit *text43 = capitalsBox(frame1, "Text43", 4740, r5, 2400, 30);
    captionTw(frame1, QStringLiteral("ESIC No"), 7260, r5, 1500);
    QLineEdit *text45 = capitalsBox(frame1, "Text45", 8820, r5, 1440, 30);
    captionTw(frame1, QStringLiteral("Bank A/C"), 120, r6, 1300);
    QLineEdit *text42 = capitalsBox(frame1, "Text42", 1440, r6, 8820, 80);

    // Photo.
    photo_.image = masters::framedPhoto(frame1, QRect(10380, r1, 2115, 1800), QStringLiteral("Employee Photo"));
    QPushButton *command12 = parts::button(frame1, QStringLiteral("Command12"), QStringLiteral("B\nR\nO\nW\nS\nE"));
    parts::placeTw(command12, 12540, r1, 435, 1800);
    // Tagging the button with a role lets the rights handling treat it by what it does.
    users::registerButtonRole(command12, users::Role::Browse);

    // Hidden bookkeeping.
    for (const char *name : {"Text22", "Text21", "Text23", "Text24", "Text25", "Text26", "Text33", "Text34"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    // The code box drives the reservation: its change signal runs accountCodeChanged, which also
    // uses the held box to know what to give up.
    account_.code = parts::hiddenBox(this, QStringLiteral("Text29"));
    account_.group = parts::hiddenBox(this, QStringLiteral("Text30"));
    QLineEdit *text31 = parts::hiddenBox(this, QStringLiteral("Text31"));
    text31->setText(QStringLiteral("0"));
    account_.held = parts::hiddenBox(this, QStringLiteral("Text35"));
    photo_.given = parts::hiddenCheck(this, QStringLiteral("Check1"));
    QCheckBox *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));

    // Address blocks.
    auto addressBlock = [&](const char *frameName, const QString &caption, int left, int width,
                            const char *a1, const char *a2, const char *city, const char *cityAdd, const char *state,
                            const char *stateAdd, const char *pin, const char *phone) {
        auto *f = parts::frame(this, QString::fromLatin1(frameName), caption);
        parts::placeTw(f, left, 2980, width, 1575);
        // bl is the left edge of the boxes and bw the width left for them. For the first block,
        // 6435 wide, bw is 5315: the city box runs from 1000 to 2957 with its button at 2977, and
        // the state box from 4017 to 5934 with its button at 5970.
        const int bl = 1000, bw = width - bl - 120;
        const int a = 220, b = 550, c3 = 880, d = 1210;
        captionTw(f, QStringLiteral("Address"), 120, a, 850);
        capitalsBox(f, a1, bl, a, bw, 50);
        capitalsBox(f, a2, bl, b, bw, 50);
        captionTw(f, QStringLiteral("City"), 120, c3, 850);
        QLineEdit *c = capitalsBox(f, city, bl, c3, bw / 2 - 700, 0);
        c->setToolTip(listTip());
        quickAddButton(f, cityAdd, bl + bw / 2 - 680, c3);
        captionTw(f, QStringLiteral("State"), bl + bw / 2 - 260, c3, 600);
        QLineEdit *s = capitalsBox(f, state, bl + bw / 2 + 360, c3, bw / 2 - 740, 0);
        s->setToolTip(listTip());
        quickAddButton(f, stateAdd, bl + bw - 345, c3);
        captionTw(f, QStringLiteral("Pincode"), 120, d, 850);
        capitalsBox(f, pin, bl, d, 1200, 6);
        captionTw(f, QStringLiteral("Phone"), bl + 1320, d, 700);
        capitalsBox(f, phone, bl + 2100, d, bw - 2100, 20);
    };
    // The two blocks differ only in place, width and control names. The name and code boxes are
    // matched up later in the lookup table, which finds these boxes by the names given here.
    addressBlock("Frame2", QStringLiteral(" Correspondance Address "), 60, 6435, "Text5", "Text6", "Text51", "Command14",
                 "Text52", "Command13", "Text7", "Text8");
    addressBlock("Frame5", QStringLiteral(" Permanent Address "), 6600, 6555, "Text9", "Text10", "Text37", "Command6",
                 "Text38", "Command7", "Text11", "Text12");

    // Qualification and experience pages.
    pages_.tabs = new QTabWidget(this);
    pages_.tabs->setObjectName(QStringLiteral("SSTab1"));
    parts::placeTw(pages_.tabs, 60, 4575, 13095, 1820);
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("Frame6"));
    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("Frame12"));
    pages_.tabs->addTab(page1, QStringLiteral("&Qualifications Detail"));
    pages_.tabs->addTab(page2, QStringLiteral("Working &Experiences Detail"));
    captionTw(page1, QStringLiteral("Qualification Name"), 60, 30, 3700);
    captionTw(page1, QStringLiteral("Board / University"), 4200, 30, 3800);
    captionTw(page1, QStringLiteral("Passing Year"), 8460, 30, 1500);
    captionTw(page1, QStringLiteral("Marks %"), 10300, 30, 1000);
    QLineEdit *text39 = capitalsBox(page1, "Text39", 60, 300, 3700);
    text39->setToolTip(listTip());
    QPushButton *command8 = quickAddButton(page1, "Command8", 3800, 300);
    QLineEdit *text14 = capitalsBox(page1, "Text14", 4200, 300, 4200, 50);
    QLineEdit *text15 = capitalsBox(page1, "Text15", 8460, 300, 1780, 30);
    QLineEdit *text17 = capitalsBox(page1, "Text17", 10300, 300, 1200, 10);
    text17->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text17, &common::FilterAmountKey);
    QPushButton *command9 = parts::button(page1, QStringLiteral("Command9"), QStringLiteral("Ok"));
    parts::placeTw(command9, 11600, 270, 800, 375);
    pages_.qualifications = new ui::FlexGrid(page1);
    pages_.qualifications->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(pages_.qualifications, 60, 680, 12855, 700);

    captionTw(page2, QStringLiteral("Experience Name"), 60, 30, 4155);
    captionTw(page2, QStringLiteral("Working Company / Place"), 4680, 30, 4995);
    captionTw(page2, QStringLiteral("Working Period"), 9720, 30, 2535);
    QLineEdit *text40 = capitalsBox(page2, "Text40", 60, 300, 4155);
    text40->setToolTip(listTip());
    QPushButton *command11 = quickAddButton(page2, "Command11", 4260, 300);
    QLineEdit *text20 = capitalsBox(page2, "Text20", 4680, 300, 4995, 50);
    QLineEdit *text19 = capitalsBox(page2, "Text19", 9720, 300, 2535, 50);
    QPushButton *command10 = parts::button(page2, QStringLiteral("Command10"), QStringLiteral("Ok"));
    parts::placeTw(command10, 12300, 270, 615, 375);
    pages_.experiences = new ui::FlexGrid(page2);
    pages_.experiences->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(pages_.experiences, 60, 680, 12855, 700);

    // Declaration and remarks.
    auto *frame13 = parts::frame(this, QStringLiteral("Frame13"), QStringLiteral("DECLARATION"));
    parts::placeTw(frame13, 60, 6415, 6435, 640);
    notes_.declaration = new QPlainTextEdit(frame13);
    notes_.declaration->setObjectName(QStringLiteral("Text46"));
    parts::placeTw(notes_.declaration, 60, 220, 6315, 370);
    auto *frame8 = parts::frame(this, QStringLiteral("Frame8"), QStringLiteral("REMARKS"));
    parts::placeTw(frame8, 6600, 6415, 6555, 640);
    notes_.remarks = new QPlainTextEdit(frame8);
    notes_.remarks->setObjectName(QStringLiteral("Text16"));
    parts::placeTw(notes_.remarks, 60, 220, 6435, 370);
    for (QPlainTextEdit *t : {notes_.declaration, notes_.remarks}) {
        // Tab leaves the box and puts no tab character in the text, so the keyboard can pass
        // through the notes.
        t->setTabChangesFocus(true);
        connect(t, &QPlainTextEdit::textChanged, t, [t] {
            const QString s = t->toPlainText();
            QString up = s;
            // Only the letters a to z are raised; other characters stay as typed, and the length
            // does not change in this step.
            for (QChar &c : up)
                if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    c = c.toUpper();
            // The limit of 250 characters applies to the remarks alone. The lambda serves both
            // boxes and knows only t, so it finds out which one it has by looking the remarks box
            // up through the parent.
            if (t == t->parentWidget()->findChild<QPlainTextEdit *>(QStringLiteral("Text16")) && up.size() > 250)
                up.truncate(250);
            // Replacing the text would emit textChanged again and send the cursor to the start.
            // The blocker stops the first, and the cursor is put back afterwards, no further than
            // the new end: position 251 in a text cut to 250 becomes 250.
            if (up != s) {
                const QSignalBlocker quiet(t);
                QTextCursor cur = t->textCursor();
                const int pos = qMin(cur.position(), int(up.size()));
                t->setPlainText(up);
                cur = t->textCursor();
                cur.setPosition(pos);
                t->setTextCursor(cur);
            }
        });
    }

    // Buttons.
    print_ = buildButtons({.parent = this, .frameTw = QRect(60, 7075, 13095, 455), .printName = "Command15",
                           .lefts = {120, 3600, 7200, 10680}, .topTw = 45, .widthTw = 2295, .printRight = true});

    // The F2 list.
    buildList(this, QRect(4320, 720, 8835, 6810), 180, 6390, QStringLiteral("Label4"), 6555, 7275);
    frame10_->hide();

    // Keys.
    keys_ = new ui::KeyRouter(this);
    // Fields stand in the order of entry, with each "+" button directly behind the name box it
    // adds to.
    keys_->setFields({text1_,                 bio_.joining,
                      text41,                 bio_.name,
                      bio_.birth,             text13,
                      text47,                 text49,
                      command5,               text48,
                      command1,               text36,
                      text44,                 text43,
                      text45,                 text42,
                      box("Text5"),           box("Text6"),
                      box("Text51"),          findChild<QPushButton *>(QStringLiteral("Command14")),
                      box("Text52"),          findChild<QPushButton *>(QStringLiteral("Command13")),
                      box("Text7"),           box("Text8"),
                      box("Text9"),           box("Text10"),
                      box("Text37"),          findChild<QPushButton *>(QStringLiteral("Command6")),
                      box("Text38"),          findChild<QPushButton *>(QStringLiteral("Command7")),
                      box("Text11"),          box("Text12"),
                      text39,                 command8,
                      text14,                 text15,
                      text17,                 command9,
                      pages_.qualifications,  text40,
                      command11,              text20,
                      text19,                 command10,
                      pages_.experiences});
    keys_->addField(notes_.declaration, ui::KeyRouter::NoMove);
    keys_->addField(notes_.remarks, ui::KeyRouter::NoMove);
    for (QPushButton *b : {command2_, print_, command3_, command4_, command12})
        keys_->addField(b);
    keys_->setButtons({command2_, print_, command3_, command4_, command12}, text1_);
    // Reject must work even when the field being left holds a value its validator refuses.
    keys_->setCausesValidation(command4_, false);
    // Enter on a line's Ok with the line blank: from the qualifications on to the
    // experiences, from the experiences on to the declaration.
    keys_->setLineOk(command9, {text39, text14, text15, text17}, text40);
    keys_->setLineOk(command10, {text40, text20, text19}, notes_.declaration);

    // The number box calls ShowEmployee through onShow, so a change of number reloads the window.
    // The same leaveCheck guards ordinary leaving and the Escape jump below.
    number_ = new parts::RecordNumberBox(this, text1_, text31, check3, QStringLiteral("Empno"), QStringLiteral("Empmaster"));
    number_->heldPrefix = QStringLiteral("Employee No ");
    number_->onShow = [this] { ShowEmployee(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (number_->leaveCheck())
            box("Text5")->setFocus(Qt::OtherFocusReason);
    });
    // An empty handler takes the key, since no field comes before the number.
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListEmployees(); });
    // A validator returns true when the field may be left, so a joining date outside the financial
    // year keeps the focus here.
    keys_->setValidator(bio_.joining, [this] { return !common::IsDateOutsideFinYear(bio_.joining->Text()); });
    // This is connected before the first employee is shown, so that the very first account code is
    // also held through it.
    connect(account_.code, &QLineEdit::textChanged, this, [this] { accountCodeChanged(); });

    // Lookups: religion, caste, cities, states, qualification, experience.
    struct LookupDef {
        // Ties a visible name box to the hidden box that keeps its code. `next` is the field after
        // a choice, and a null quickTitle means the "+" button opens the city window and not the
        // general one.
        QLineEdit *name;
        const char *code;
        const char *table, *codeField, *nameField, *title;
        QWidget *next;
        QPushButton *add;
        const char *quickTitle;
    };
    auto cityBox = [this](const char *n) { return box(n); };
    // The two address blocks use the same City and State tables but separate code boxes, so one
    // address never changes the codes of the other.
    const LookupDef defs[] = {
        {text49, "Text22", "Religion", "ReligionCode", "Religion", "RELIGION LIST", text48, command5, "Religion"},
        {text48, "Text21", "Caste", "CasteCode", "Caste", "CASTE LIST", text36, command1, "Caste"},
        {box("Text51"), "Text23", "City", "Citycode", "City", "CITY LIST", box("Text52"),
         findChild<QPushButton *>(QStringLiteral("Command14")), nullptr},
        {box("Text52"), "Text24", "State", "StateCode", "State", "STATE LIST", box("Text7"),
         findChild<QPushButton *>(QStringLiteral("Command13")), "State"},
        {cityBox("Text37"), "Text25", "City", "Citycode", "City", "CITY LIST", box("Text38"),
         findChild<QPushButton *>(QStringLiteral("Command6")), nullptr},
        {box("Text38"), "Text26", "State", "StateCode", "State", "STATE LIST", box("Text11"),
         findChild<QPushButton *>(QStringLiteral("Command7")), "State"},
        {text39, "Text33", "Qualification", "QualificationCode", "Qualification", "QUALIFICATION LIST", text14, command8,
         "Qualification"},
        {text40, "Text34", "Experience", "Experienceno", "Experiencename", "EXPERIENCE LIST", text20, command11,
         "Experience"},
    };
    for (const LookupDef &d : defs) {
        const QString table = QString::fromLatin1(d.table);
        const QString nameField = QString::fromLatin1(d.nameField);
        // The list query is built from the names in the table above. The experience entry, for
        // example, gives "Select Experiencename As B From Experience order By Experiencename".
        ui::LookupBoxConfig cfg = settings::tableLookup(
            {table, QString::fromLatin1(d.codeField), nameField,
             QStringLiteral("Select %1 As B From %2 order By %1").arg(nameField, table), QString::fromLatin1(d.title)},
            d.next);
        if (d.quickTitle) {
            const QString title = QString::fromLatin1(d.quickTitle), codeField = QString::fromLatin1(d.codeField);
            // The strings are captured by value, because the button is pressed long after this
            // loop and its table are gone.
            cfg.quickAdd = [title, codeField, nameField, table](QLineEdit *target) {
                return masters::OpenQuickMasterEntry(target, title, codeField, nameField, table).name;
            };
        } else
            cfg.quickAdd = [](QLineEdit *cityName) { return masters::OpenCityQuickAdd(cityName).name; };
        auto *lb = new ui::LookupBox(d.name, box(d.code), cfg, keys_, d.add);
        lb->setQuickAddTabStopWhenEmpty(true);
        // The save asks for the religion and the caste; the addresses' cities and states may
        // stay empty (the qualification and the experience are their lines' boxes).
        lb->setOptional(table == QLatin1String("City") || table == QLatin1String("State"));
        // An emptied box clears its code.
        QLineEdit *codeBox = box(d.code);
        // textEdited reports only what the user types. Names set by fill or cleared by
        // ShowEmployee do not pass through here, so they leave the code box to the code that sets
        // it.
        connect(d.name, &QLineEdit::textEdited, codeBox, [codeBox](const QString &t) {
            if (t.trimmed().isEmpty())
                codeBox->clear();
        });
    }

    // Gender and marital status: a typed beginning completes, else the fixed list.
    const struct {
        // The function both tests the box and completes it; false means the text is not the
        // beginning of an allowed word.
        QLineEdit *box;
        bool (*complete)(QLineEdit *);
        const char *words, *title;
        QWidget *next;
    } fixed[] = {{text47, &common::CompleteGenderText, "MALE,FEMALE", "GENDER LIST", text49},
                 {text36, &common::CompleteMaritalText, "MARRIED,UNMARRIED", "MARITAL STATUS", text44}};
    // The members are copied into locals because the lambdas outlive the array.
    for (const auto &f : fixed) {
        QLineEdit *b = f.box;
        auto complete = f.complete;
        const QString words = QString::fromLatin1(f.words), title = QString::fromLatin1(f.title);
        QWidget *next = f.next;
        auto openList = [b, words, title, next] { picklists::ShowFixedChoiceList(b, words, title, next); };
        // Enter on an empty box, or on text that cannot be completed, opens the list; otherwise
        // the completed word stands and the focus moves on.
        keys_->onKey(b, Qt::Key_Return, [this, b, complete, openList] {
            if (b->text().trimmed().isEmpty() || !complete(b))
                openList();
            else
                keys_->focusNext(b);
        });
        keys_->setLookup(b, openList);
        // Leaving the box by another way runs the same completion, so a half-typed word does not
        // stay behind unnoticed.
        keys_->setValidator(b, [b, complete] { return complete(b); });
    }

    // Saved texts.
    const std::pair<QWidget *, const char *> notes[] = {
        {text13, "Fathername"}, {text42, "BankAcno"}, {box("Text5"), "Cadd1"}, {box("Text6"), "Cadd2"},
        {box("Text9"), "Padd1"}, {box("Text10"), "Padd2"}, {notes_.declaration, "Declaration"},
        {notes_.remarks, "remarks"}};
    for (const auto &[w, field] : notes)
        masters::attachNarrationNoteKeys(w, kForm, QString::fromLatin1(field), QStringLiteral("Empmaster"));
    // The boxes of the line editors file their texts under the detail tables, apart from those of
    // the employee itself.
    masters::attachNarrationNoteKeys(text14, kForm, QStringLiteral("Universityname"), QStringLiteral("EmpQualificationdetail"));
    masters::attachNarrationNoteKeys(text15, kForm, QStringLiteral("Passingyear"), QStringLiteral("EmpQualificationdetail"));
    masters::attachNarrationNoteKeys(text20, kForm, QStringLiteral("WorkingPlace"), QStringLiteral("EmpExperiencedetail"));
    masters::attachNarrationNoteKeys(text19, kForm, QStringLiteral("Workingperiod"), QStringLiteral("EmpExperiencedetail"));

    // Esc jumps.
    keys_->onKey(box("Text5"), Qt::Key_Escape, [this] { box("Text9")->setFocus(Qt::OtherFocusReason); });
    // Escape skips a block at a time: from the correspondence address to the permanent one, then
    // to the qualifications, the experiences, the remarks and finally the buttons.
    keys_->onKey(box("Text9"), Qt::Key_Escape, [text39] { text39->setFocus(Qt::OtherFocusReason); });
    // The jump happens only if the lookup accepts the name in the box, so Escape cannot leave an
    // unknown qualification behind.
    keys_->onKey(text39, Qt::Key_Escape, [text39, text40] {
        if (auto *lb = ui::LookupBox::of(text39); lb && lb->resolve())
            text40->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text40, Qt::Key_Escape, [this, text40] {
        if (auto *lb = ui::LookupBox::of(text40); lb && lb->resolve())
            notes_.remarks->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(notes_.declaration, Qt::Key_Escape, [this] { notes_.remarks->setFocus(Qt::OtherFocusReason); });
    // With no employee name there is nothing to accept, so Escape ends on Reject; with a name it
    // ends on Accept.
    keys_->onKey(notes_.remarks, Qt::Key_Escape, [this] {
        (isBlankText(bio_.name) ? command4_ : command2_)->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(pages_.qualifications, Qt::Key_Return, [this] { EditQualificationLine(); });
    keys_->onKey(pages_.experiences, Qt::Key_Return, [this] { EditExperienceLine(); });
    keys_->onKey(pages_.qualifications, Qt::Key_Escape, [text40] { text40->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(pages_.experiences, Qt::Key_Escape, [this] { notes_.remarks->setFocus(Qt::OtherFocusReason); });
    connect(pages_.qualifications, &ui::FlexGrid::cellDoubleClicked, this, [this] { EditQualificationLine(); });
    connect(pages_.experiences, &ui::FlexGrid::cellDoubleClicked, this, [this] { EditExperienceLine(); });
    for (QPlainTextEdit *t : {notes_.declaration, notes_.remarks})
        t->installEventFilter(this);
    // Ctrl+A between a line editor's name box and its grid.
    for (QWidget *x : std::initializer_list<QWidget *>{text39, text40, pages_.qualifications, pages_.experiences})
        x->installEventFilter(this);
    parts::paintCurrentCellOnEnter(pages_.qualifications);
    parts::paintCurrentCellOnEnter(pages_.experiences);
    // The page of a focused entry box comes to the front.
    for (QWidget *w : std::initializer_list<QWidget *>{text39, command9, pages_.qualifications})
        keys_->watchFocus(w);
    // Focus can be sent to a box on the page at the back, as when Escape goes from the
    // qualifications to Text40. Bringing its page forward keeps the focused box visible.
    keys_->setFocusHook([this, page1, page2](QWidget *w, bool in) {
        if (!in)
            return;
        if (page1->isAncestorOf(w))
            pages_.tabs->setCurrentIndex(0);
        else if (page2->isAncestorOf(w))
            pages_.tabs->setCurrentIndex(1);
    });

    connect(command9, &QPushButton::clicked, this, &FrmEmpmaster::AddQualificationLine);
    connect(command10, &QPushButton::clicked, this, &FrmEmpmaster::AddExperienceLine);
    connect(print_, &QPushButton::clicked, this, &FrmEmpmaster::PrintPreview);
    connect(command12, &QPushButton::clicked, this, &FrmEmpmaster::BrowseEmployeePhoto);
    connectEntryButtons([this] { SaveEmployee(); }, [this] { DeleteEmployee(); });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    PrepareNewEmployee();
}

// Sets up the window for the next free number. ShowEmployee does not touch the joining date for an
// employee it cannot find, so today's date set here stands for a new entry.
void FrmEmpmaster::PrepareNewEmployee()
{
    bio_.joining->setText(Date::today().toString());
    bio_.birth->setText(Date::today().toString());
    SetQualificationGrid();
    SetExperienceGrid();
    try {
        // The account group for employees comes from the settings row. A null or a missing row
        // empties the box, and a failed read leaves it as it was.
        auto rs = common::Cnn().query(QStringLiteral("SELECT Employeeaccno FROM Raridi"));
        account_.group->setText(rs.next() && !rs.isNull(0) ? rs.text(0) : QString());
    } catch (const db::Error &) {
    }
    number_->offerNextNumber();
    // If no number was offered, the box is still empty; showing from here clears the window and
    // reserves an account code all the same.
    if (text1_->text().isEmpty())
        ShowEmployee();
    pages_.tabs->setCurrentIndex(0);
}

void FrmEmpmaster::accountCodeChanged()
{
    // The code held before is given up first, then the one now in the box is reserved. This runs
    // on every change of the box, whether ShowEmployee, the save or the delete made it.
    common::ReleaseReservedNumber(QStringLiteral("Party"), account_.code, account_.held);
    try {
        common::ReserveEnteredNumber(QStringLiteral("Pcode"), QStringLiteral("Party"), account_.code);
    } catch (const db::Error &) {
        // whether the code is an account could not be read: the save looks again
    }
}

// Writes only fields that have a value, so it relies on ShowEmployee having cleared the boxes. The
// employee code gains from this: it was preset with the number, so an employee 12 stored without a
// code shows 12.
void FrmEmpmaster::fill(const EmployeeEntry &e)
{
    for (const auto &[name, field] : kTextBoxes)
        if (!(e.*field).isEmpty())
            box(name)->setText(e.*field);
    if (!e.remarks.isEmpty())
        notes_.remarks->setPlainText(e.remarks);
    if (!e.declaration.isEmpty())
        notes_.declaration->setPlainText(e.declaration);
    if (!e.joiningDate.isEmpty())
        bio_.joining->setText(e.joiningDate);
    if (!e.birthDate.isEmpty())
        bio_.birth->setText(e.birthDate);
}

// Shows the employee whose number is in Text1, or an empty entry if there is none. It clears
// everything, loads, adds the lines, fills the boxes and sets the mode; the account code follows,
// and the rights come last because they build on the mode.
void FrmEmpmaster::ShowEmployee()
{
    // Both grids go back to their heading row, so the lines added below are this employee's only.
    SetQualificationGrid();
    SetExperienceGrid();
    common::clearPicture(photo_.image);
    photo_.image->setText(QStringLiteral("Employee Photo"));
    // The employee code starts out equal to the number; a stored code replaces it in fill.
    box("Text41")->setText(text1_->text());
    photo_.given->setChecked(false);
    for (const char *name : {"Text48", "Text49", "Text51", "Text52", "Text37", "Text38", "Text47", "Text39", "Text36",
                             "Text40", "Text42", "Text43", "Text44", "Text45", "Text2",  "Text5",  "Text6",  "Text7",
                             "Text8",  "Text9",  "Text10", "Text11", "Text12", "Text13", "Text14", "Text15", "Text17",
                             "Text19", "Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Text26", "Text33",
                             "Text34"})
        box(name)->clear();
    notes_.declaration->clear();
    notes_.remarks->clear();
    bio_.birth->setText(QString());

    // A number that brings no employee has found false and is treated as a new entry from here on.
    EmployeeRecord r = common::readOrNone(loadEmployee, text1_->text());
    auto addRows = [](ui::FlexGrid *g, const std::vector<QStringList> &rows) {
        for (const QStringList &cells : rows) {
            // The old row count is the index of the new row: with only the heading, Rows() is 1
            // and the first line goes to row 1.
            const int n = g->Rows();
            g->setRows(n + 1);
            for (int c = 0; c < cells.size(); ++c)
                g->setTextMatrix(n, c, cells[c]);
        }
        if (g->Rows() >= 2)
            g->setFixedRows(1);
    };
    std::vector<QStringList> q, x;
    // The values follow the grid's columns, with the code last in the hidden one. entry() reads
    // them back by the same positions.
    for (const QualificationLine &l : r.entry.qualifications)
        q.push_back({l.name, l.university, l.passingYear, l.marks, l.code});
    for (const ExperienceLine &l : r.entry.experiences)
        x.push_back({l.name, l.place, l.period, l.code});
    addRows(pages_.qualifications, q);
    addRows(pages_.experiences, x);

    // Only an employee that was found has a stamp. Clearing it otherwise keeps the previous
    // employee's stamp from going along with this one.
    shownStamp_ = r.found ? r.entry.stamp : std::nullopt;
    if (r.found) {
        fill(r.entry);
        if (!r.entry.accountCode.isEmpty())
            account_.code->setText(r.entry.accountCode);
        // The flag is set only if the bytes really gave a picture, so it matches what the frame
        // shows.
        if (r.entry.photoFlag && common::setPictureBytes(photo_.image, r.entry.photo))
            photo_.given->setChecked(true);
        setMode(ui::EntryMode::Stored);
    } else {
        setMode(ui::EntryMode::New);
    }
    // A new employee needs an account code, and so does a stored one that was saved without any.
    if (!r.found || r.entry.accountCode.isEmpty()) {
        // A code no account uses yet, held for this desktop.
        const qint64 shown = qint64(db::val(account_.code->text()));
        bool keep = false;
        if (shown > 0) {
            try {
                // The code already in the box is kept if neither an account nor an employee uses
                // it, so moving between unused numbers does not take a fresh code each time. If it
                // turns out to be in use, the next free one is reserved.
                keep = !common::NumberExistsInTable(double(shown), QStringLiteral("Pcode"), QStringLiteral("Party"));
                if (keep) {
                    auto rs = common::Cnn().query(QStringLiteral("SELECT Empno FROM Empmaster WHERE Pcode = ?"), {shown});
                    keep = !rs.next();
                }
            } catch (const db::Error &) {
            }
        }
        if (!keep) {
            // A code that could not be held is none: the save takes one afresh.
            const std::optional<qint64> next = common::ReserveNextNumber(QStringLiteral("Pcode"), QStringLiteral("Party"));
            account_.code->setText(next ? QString::number(*next) : QString());
            if (!next)
                common::tellReservationFailure();
        }
    }
    // The rights are applied once the mode is known. The print button is set after them because it
    // also needs a stored employee to print.
    users::ApplyRightsToFormControls(this);
    print_->setEnabled(r.found && users::hasRight(menuKey(), users::Role::Print));
}

// Gathers the window into one entry, with the texts as typed; checking them is left to
// checkEmployee when the entry is saved. It changes nothing on the screen.
EmployeeEntry FrmEmpmaster::entry() const
{
    EmployeeEntry e;
    e.number = text1_->text();
    e.joiningDate = bio_.joining->Text();
    e.birthDate = bio_.birth->Text();
    for (const auto &[name, field] : kTextBoxes)
        e.*field = box(name)->text();
    e.remarks = notes_.remarks->toPlainText();
    e.declaration = notes_.declaration->toPlainText();
    e.accountCode = account_.code->text();
    e.accountGroup = account_.group->text();
    const ui::FlexGrid *q = pages_.qualifications;
    // Row 0 is the heading, so the lines start at 1. A line that has been taken out into the boxes
    // for editing is not in the grid and so not in the entry until Ok puts it back.
    for (int r = 1; r < q->Rows(); ++r)
        e.qualifications.push_back(
            {q->TextMatrix(r, 0), q->TextMatrix(r, 1), q->TextMatrix(r, 2), q->TextMatrix(r, 3), q->TextMatrix(r, 4)});
    const ui::FlexGrid *x = pages_.experiences;
    for (int r = 1; r < x->Rows(); ++r)
        e.experiences.push_back({x->TextMatrix(r, 0), x->TextMatrix(r, 1), x->TextMatrix(r, 2), x->TextMatrix(r, 3)});
    // The flag goes along with the bytes, so the save can tell a given photo from an empty frame.
    e.photoFlag = photo_.given->isChecked();
    e.photo = common::pictureBytes(photo_.image);
    // A new employee has no stored state to compare with, so no stamp is sent.
    e.stamp = isNew() ? std::nullopt : shownStamp_;
    return e;
}

void FrmEmpmaster::focusField(EmployeeField f)
{
    ui::focusMapped(f, {{EmployeeField::Number, text1_}, {EmployeeField::Name, bio_.name},
                        {EmployeeField::JoiningDate, bio_.joining}, {EmployeeField::BirthDate, bio_.birth},
                        {EmployeeField::Gender, box("Text47")}, {EmployeeField::Religion, box("Text49")},
                        {EmployeeField::Caste, box("Text48")}, {EmployeeField::Marital, box("Text36")}});
}

void FrmEmpmaster::SaveEmployee()
{
    // The mode is noted before the save, because the window may already have moved on to the next
    // entry when the callback runs.
    const bool asNew = isNew();
    saveEntry(entry(), checkEmployee, staff::SaveEmployee, [this](const EmployeeRefusal &r) { focusField(r.focus); },
              {.nameBox = bio_.name, .notSaved = QStringLiteral("Employee Not Saved ???"),
               .saved =
                   [this, asNew](const EmployeeSaveOutcome &out) {
                       // A new entry's next number: its showing holds the next account code as well.
                       if (!asNew) {
                           // A stored employee stays on the screen after saving, so the box takes
                           // the account code the save settled on. With the new stamp, a second
                           // save compares against this save and not against the first load.
                           account_.code->setText(QString::number(out.accountCode));
                           shownStamp_ = out.stamp; // the employee as this save left him
                       }
                   }});
}

void FrmEmpmaster::DeleteEmployee()
{
    // The stamp of the loaded employee goes with the delete; a new entry has none to give.
    const DeleteOutcome out = staff::DeleteEmployee(common::Cnn(), text1_->text(), isNew() ? std::nullopt : shownStamp_);
    deleteEntry(out, QStringLiteral("Employee Not Deleted ???"), [this, &out] {
        // Clearing the box runs accountCodeChanged, which gives up the held code. A delete that
        // did not go through keeps the code in place.
        if (out.status == DeleteOutcome::Deleted)
            account_.code->clear(); // the deleted account's code is not offered again
    });
}

void FrmEmpmaster::ListEmployees()
{
    fillList({{"Emp.No.", 700}, {"J.Date", 1200}, {"Emp. Name", 4000}, {"Father Name", 3000}, {"Gender", 1500},
              {"Marital Status", 2000, -1}},
             [] {
                 std::vector<QStringList> rows;
                 // The values follow the six headings above one for one, so a column added to one
                 // has to be added to the other.
                 for (const EmployeeListRow &r : listEmployees(common::Cnn()))
                     rows.push_back({r.number, r.joiningDate, r.name, r.fatherName, r.gender, r.maritalStatus});
                 return rows;
             });
    showList(1, true);
}

// Prints by the employee's number, with data the queries fetch, and not from the boxes on the
// screen. The right is checked here too, besides deciding whether the button is enabled, and text
// that is no employee number ends it quietly.
void FrmEmpmaster::PrintPreview() {
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    const std::optional<qint64> n = parseEmployeeNumber(text1_->text());
    if (!n)
        return;
    output::RunPrintFormReport(QString::fromLatin1(kBiodataReportCode), QString::number(kBiodataFormNo),
                               biodataQueryList(*n), QString());
}

void FrmEmpmaster::BrowseEmployeePhoto()
{
    // No value means no file was picked, and the photo stays as it is.
    const std::optional<QByteArray> picked = masters::pickPhotoFile(this);
    if (!picked)
        return;
    const QByteArray &bytes = *picked;
    // The file is turned into the stored form before anything on the screen changes, so a file
    // that is no picture leaves the former photo and its flag untouched.
    const std::optional<QByteArray> bmp = employeePhotoFromFile(bytes, logicalDpiX());
    if (!bmp) {
        ui::Msg::information(QStringLiteral("Not A Valid Picture File ???"));
        return;
    }
    common::setPictureBytes(photo_.image, *bmp);
    // The flag marks the photo as given; entry() reads it for the save.
    photo_.given->setChecked(true);
}

// ---- line grids ------------------------------------------------------------------------

namespace {

// Gives a line grid its headings and leaves it without lines. The grid gets one column more than
// `cols` names, and hiddenCode must be the index of that extra column: 4 for four headings, 3 for
// three.
void layOutGrid(ui::FlexGrid *g, const std::vector<std::pair<const char *, int>> &cols, int hiddenCode)
{
    const QSignalBlocker quiet(g);
    // Two rows are needed while the heading is made fixed, since a fixed row needs an ordinary one
    // beneath it. The spare row goes at the end.
    g->setRows(2);
    g->setCols(int(cols.size()) + 1);
    g->setFixedCols(0);
    g->setFixedRows(1);
    for (int c = 0; c < int(cols.size()); ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(cols[c].first));
        g->setColWidth(c, cols[c].second);
        g->setColAlignment(c, 1);
        g->setColAlignmentFixed(c, 1);
    }
    // The code column is kept almost without width and without a heading: the user does not see
    // it, but its text stays readable for entry() and the editors.
    g->setColWidth(hiddenCode, 1);
    g->setTextMatrix(0, hiddenCode, QString());
    // Drops everything below the heading, so the first line added lands in row 1.
    g->setRows(1);
}

// Takes row r out of the grid, keeping the other lines in order.
QStringList takeRow(ui::FlexGrid *g, int r)
{
    // The cells are copied before the rows move up, because the move overwrites row r. The callers
    // make sure that r is a line and not the heading.
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c)
        cells << g->TextMatrix(r, c);
    // Each later line moves up by one and the last row, now a double, is dropped. With lines A, B
    // and C in rows 1 to 3 and r = 2, C moves to row 2, row 3 goes and B is returned.
    for (int i = r; i < g->Rows() - 1; ++i)
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(i, c, g->TextMatrix(i + 1, c));
    g->setRows(g->Rows() - 1);
    // The heading is fixed again only while a line remains beneath it.
    if (g->Rows() >= 2)
        g->setFixedRows(1);
    return cells;
}

} // namespace

// The column order set here is shared: ShowEmployee, entry() and the Add and Edit methods address
// these columns by number, so a change has to be made in all of them.
void FrmEmpmaster::SetQualificationGrid()
{
    layOutGrid(pages_.qualifications,
               {{"Qualification Name", 4600}, {"Board/University Name", 4900}, {"Passing Year", 1700}, {"Marks%", 1000}},
               4);
    // This follows layOutGrid, which gives every column the same alignment.
    pages_.qualifications->setColAlignment(3, 7);
}

// There is one column fewer than for the qualifications, so the hidden experience code is in
// column 3.
void FrmEmpmaster::SetExperienceGrid()
{
    layOutGrid(pages_.experiences,
               {{"Experience Name", 4600}, {"Working Company/Place", 5000}, {"Working Period", 2600}}, 3);
}

// Both Ok buttons ask this before a line is added. It stops at the first blank field of the
// employee and tells the user; it tests for blanks only and does not judge the values.
bool FrmEmpmaster::checkLineHeader()
{
    if (isBlankText(text1_)) {
        ui::Msg::information(QStringLiteral("Please enter Emp. No. ???"));
        text1_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (isBlankText(bio_.name)) {
        ui::Msg::information(QStringLiteral("Please Enter Emp. Name ???"));
        bio_.name->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (bio_.joining->isBlank()) {
        ui::Msg::information(QStringLiteral("Please Enter Joining Date ???"));
        return false;
    }
    if (bio_.birth->isBlank()) {
        ui::Msg::information(QStringLiteral("Please Enter Date Of Birth ???"));
        bio_.birth->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void FrmEmpmaster::AddQualificationLine()
{
    if (!checkLineHeader())
        return;
    // All four boxes must be filled before the grid is touched, so a refused line leaves no empty
    // row behind.
    if (!noBoxBlank(this, {{"Text39", "Please Enter Qualification Name ???"},
                           {"Text14", "Please Enter Board/University Name ???"},
                           {"Text15", "Please Enter Passing Year ???"},
                           {"Text17", "Please Enter Marks% ???"}}))
        return;
    // The row count before growing is the index of the new line: a heading and two lines make 3,
    // and the new line goes to row 3.
    const int n = pages_.qualifications->Rows();
    pages_.qualifications->setRows(n + 1);
    pages_.qualifications->setTextMatrix(n, 0, box("Text39")->text());
    pages_.qualifications->setTextMatrix(n, 1, box("Text14")->text());
    pages_.qualifications->setTextMatrix(n, 2, box("Text15")->text());
    pages_.qualifications->setTextMatrix(n, 3, formatMarks(box("Text17")->text()));
    // The code travels with the name in the hidden column, so a line taken back for editing still
    // knows which qualification it stands for.
    pages_.qualifications->setTextMatrix(n, 4, box("Text33")->text());
    // Text33 has to be cleared by name: clearing Text39 from code does not raise textEdited, which
    // is what empties the code box when the user types.
    for (const char *name : {"Text39", "Text14", "Text15", "Text17", "Text33"})
        box(name)->clear();
    pages_.qualifications->setFixedRows(1);
    box("Text39")->setFocus(Qt::OtherFocusReason);
}

// Moves the current line out of the grid into the boxes, replacing what they held. The line leaves
// the grid at once, and Ok adds it again at the end and not at its old place.
void FrmEmpmaster::EditQualificationLine()
{
    const int r = pages_.qualifications->Row();
    if (r < 1 || r >= pages_.qualifications->Rows())
        return;
    const QStringList cells = takeRow(pages_.qualifications, r);
    // The names stand in the order of the grid's columns, so cell c goes to names[c], the code
    // last.
    const char *names[5] = {"Text39", "Text14", "Text15", "Text17", "Text33"};
    for (int c = 0; c < 5; ++c) {
        // The boxes are set silently, so that neither the lookup nor any other slot reacts to a
        // name put there by code and disturbs the pair of name and code.
        const QSignalBlocker quiet(box(names[c]));
        box(names[c])->setText(cells.value(c));
    }
    box("Text39")->setFocus(Qt::OtherFocusReason);
}

// Works like the qualifications, but every cell is copied as it stands, because no column here
// needs formatting.
void FrmEmpmaster::AddExperienceLine()
{
    if (!checkLineHeader())
        return;
    if (!noBoxBlank(this, {{"Text40", "Please Enter Experience Name ???"},
                           {"Text20", "Please Enter Working Company/Place ???"},
                           {"Text19", "Please Enter Working Period ???"}}))
        return;
    const int n = pages_.experiences->Rows();
    pages_.experiences->setRows(n + 1);
    // The boxes in column order; Text34, the hidden code, is last. EditExperienceLine uses the
    // same order to put a line back, so the two lists have to stay alike.
    const char *names[4] = {"Text40", "Text20", "Text19", "Text34"};
    for (int c = 0; c < 4; ++c)
        pages_.experiences->setTextMatrix(n, c, box(names[c])->text());
    for (const char *name : names)
        box(name)->clear();
    pages_.experiences->setFixedRows(1);
    box("Text40")->setFocus(Qt::OtherFocusReason);
}

void FrmEmpmaster::EditExperienceLine()
{
    const int r = pages_.experiences->Row();
    if (r < 1 || r >= pages_.experiences->Rows())
        return;
    // The grid closes up over the line at once; from here the boxes hold its only copy on the
    // screen until Ok is pressed.
    const QStringList cells = takeRow(pages_.experiences, r);
    const char *names[4] = {"Text40", "Text20", "Text19", "Text34"};
    for (int c = 0; c < 4; ++c) {
        const QSignalBlocker quiet(box(names[c]));
        box(names[c])->setText(cells.value(c));
    }
    box("Text40")->setFocus(Qt::OtherFocusReason);
}

// Handles three things in turn: the keys of the F2 list, Ctrl+A between a line editor and its
// grid, and tidying a note when it loses the focus. Only the first two consume the event.
bool FrmEmpmaster::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // On these four widgets Ctrl+A moves the focus and does not select the text. Other watched
        // widgets pass through and keep their own handling of the key.
        if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
            const std::pair<QObject *, ui::FlexGrid *> toGrid[] = {{box("Text39"), pages_.qualifications},
                                                                   {box("Text40"), pages_.experiences}};
            for (const auto &[from, grid] : toGrid)
                if (watched == from) {
                    // A grid with only its heading has no line to go to, so the focus stays; the
                    // key is still consumed, so it does not select the text in the name box.
                    if (grid->Rows() >= 2) {
                        grid->setFocus(Qt::OtherFocusReason);
                        grid->setCurrentCell(1, 0);
                        parts::paintCurrentCell(grid, parts::kCellOrange);
                    }
                    return true;
                }
            // From the grid the same key leads back to the name box of its own editor.
            if (watched == pages_.qualifications || watched == pages_.experiences) {
                box(watched == pages_.qualifications ? "Text39" : "Text40")->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    // Trailing characters that are not allowed are removed once typing is over. The event then
    // goes on, because the box needs it to finish losing the focus.
    if ((watched == notes_.declaration || watched == notes_.remarks) && event->type() == QEvent::FocusOut)
        common::StripTrailingInvalidChars(static_cast<QWidget *>(watched));
    return QWidget::eventFilter(watched, event);
}

// The account code the new employee holds is given up with the number.
void FrmEmpmaster::released()
{
    // Unlike accountCodeChanged, this reserves nothing in exchange.
    common::ReleaseReservedNumber(QStringLiteral("Party"), account_.code, account_.held);
}

// ---- the toolbar's chooser ---------------------------------------------------------------

void ChooseEmployeeScreen()
{
    const picklists::TaskChoice choice = picklists::ShowTaskPicker(
        {QStringLiteral("EMPLOYEE APPOINTMENT"), QStringLiteral("EMPLOYEE ATTENDANCE"), QStringLiteral("EMPLOYEE CREDIT WORK")},
        2355);
    // The keys stand in the order of the choices above, so index 1, the attendance, opens
    // kAttendanceMenuKey. An index outside 0 to 2 opens nothing.
    const char *keys[3] = {kEmployeeMenuKey, kAttendanceMenuKey, kSalaryMenuKey};
    if (choice.index >= 0 && choice.index < 3)
        ui::ScreenRegistry::instance().open(QString::fromLatin1(keys[choice.index]));
}

} // namespace raridi::staff
