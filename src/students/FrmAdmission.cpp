/*
 * Runs the admission screen: it wires the keys, look-ups and buttons and carries the entry between
 * the widgets and s_, the one object that holds the screen's state. An action as a rule reads the
 * boxes into s_, hands s_ to a function that checks, changes or stores it, and draws s_ back with
 * showScreen; a refusal is shown and puts the keyboard on its field. While showScreen draws,
 * showing_ keeps the number box from taking the drawn number for a new one. What a new admission
 * has reserved is known to s_, so CloseAdmissionScreen has to run before s_ is replaced or the
 * window goes.
 */
#include "students/FrmAdmission.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "common/StudentPhoto.h"
#include "masters/CalledWindow.h"
#include "masters/CanvasWindow.h"
#include "masters/MasterWindowParts.h"
#include "masters/PhotoFile.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/QuickAdd.h"
#include "output/ReportRunner.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/UnsavedEntry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <map>

namespace raridi::students {

namespace parts = masters::parts;

namespace {

// Serves twice: as the widget's object name and as the form name under which the saved notes of
// its boxes are attached. Changing it changes both.
const QString kForm = QStringLiteral("FrmAdmission");

QString menuKey() { return QString::fromLatin1(kAdmissionMenuKey); }

// Blank text and text that is not a whole number both give 0, the value that stands for "no code"
// in s_. So " 12 " gives 12, while "12a" gives 0.
qint64 codeOf(const QLineEdit *b)
{
    bool ok = false;
    const qint64 v = b->text().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The way back from codeOf: a code of 0 leaves its box empty, and reading that empty box gives 0
// again.
QString codeText(qint64 c) { return c > 0 ? QString::number(c) : QString(); }

// The map is made at the first call and not at program start, so a module may register its window
// from its own start-up code, whichever of the two is initialised first.
std::map<AdmissionService, AdmissionServiceWindow> &serviceWindows()
{
    static std::map<AdmissionService, AdmissionServiceWindow> windows;
    return windows;
}

// count() is asked first because operator[] alone would add an empty entry for the service. The
// second test turns down an entry that was registered with an empty function.
bool hasServiceWindow(AdmissionService s) { return serviceWindows().count(s) && serviceWindows()[s]; }


// The look-up boxes: name box, code box, table, code field, name field, list
// statement, title, next control, "+" button and the master's quick-add title.
struct LookupDef {
    // `quick` is null for the two tables without a quick-add title, City and Feemonth; build()
    // then tells them apart by the table's name. The other members must be set, as build() makes
    // strings of them and looks up widgets by them.
    const char *name, *code, *table, *codeField, *nameField, *sql, *title, *next, *add, *quick;
};

// One row wires one pair of boxes, so a table may come more than once: Qualification and
// Occupation each serve the father and the mother through boxes of their own. `name`, `code` and
// `add` have to name widgets that the panels really make, since build() uses what it finds without
// a test. `next` is where the keyboard goes after a choice.
const LookupDef kLookups[] = {
    {"Text43", "Text19", "Session", "Sessionno", "Session", "Select [Session] As B From [Session] order By [Session]",
     "SESSION LIST", "Text44", "Command5", "Session"},
    {"Text44", "Text22", "Lmedium", "Lmediumno", "Lmedium", "Select Lmedium As B From Lmedium order By Lmedium",
     "LANGUAGE MEDIUM LIST", "Text45", "Command1", "Language Medium"},
    {"Text45", "Text20", "Class", "Classcode", "Class", "Select Class As B From Class order By Classcode", "CLASS LIST",
     "Text46", "Command6", "Class"},
    {"Text46", "Text21", "Section", "Sectioncode", "Section",
     "Select [Section] As B From [Section] order By [Section]", "SECTION LIST", "Text35", "Command8", "Section"},
    {"Text48", "Text25", "Caste", "Castecode", "Caste", "Select Caste As B From Caste order By Caste", "CASTE LIST",
     "Text49", "Command10", "Caste"},
    {"Text49", "Text26", "Religion", "Religioncode", "Religion",
     "Select Religion As B From Religion order By Religion", "RELIGION LIST", "Text50", "Command9", "Religion"},
    {"Text50", "Text27", "Nationality", "Nationalitycode", "Nationality",
     "Select Nationality As B From Nationality order By Nationality", "NATIONALITY LIST", "Text68", "Command11",
     "Nationality"},
    {"Text51", "Text23", "City", "Citycode", "City", "Select City As B From City order By City", "CITY LIST", "Text52",
     "Command13", nullptr},
    {"Text52", "Text24", "State", "Statecode", "State", "Select State As B From State order By State", "STATE LIST",
     "Text8", "Command14", "State"},
    {"Text53", "Text28", "Qualification", "Qualificationcode", "Qualification",
     "Select Qualification As B From Qualification order By Qualification", "QUALIFICATION LIST", "Text54",
     "Command15", "Qualification"},
    {"Text54", "Text29", "Occupation", "Occupationcode", "Occupation",
     "Select Occupation As B From Occupation order By Occupation", "OCCUPATION LIST", "Text69", "Command16",
     "Occupation"},
    {"Text55", "Text30", "Qualification", "Qualificationcode", "Qualification",
     "Select Qualification As B From Qualification order By Qualification", "QUALIFICATION LIST", "Text56",
     "Command17", "Qualification"},
    {"Text56", "Text31", "Occupation", "Occupationcode", "Occupation",
     "Select Occupation As B From Occupation order By Occupation", "OCCUPATION LIST", "Text70", "Command18",
     "Occupation"},
    {"Text68", "Text78", "Bloodgroup", "Bloodgroupno", "Bloodgroup",
     "Select Bloodgroup As B From Bloodgroup order By Bloodgroup", "LIST OF BLOOD-GROUP", "Text72", "Command30",
     "Blood-Group"},
    {"Text72", "Text79", "Physicalstatus", "Sno", "Sname", "Select Sname As B From Physicalstatus order By Sname",
     "LIST OF PHYSICAL STATUS", "Text77", "Command31", "Physical Status"},
    {"Text77", "Text80", "Nature", "Sno", "Sname", "Select Sname As B From [Nature] order By Sname",
     "LIST OF IN/OUT NATURE", "Text57", "Command32", "In/Out Nature"},
    {"Text85", "Text86", "ProjectType", "Sno", "Sname", "Select Sname As B From ProjectType order By Sname",
     "PROJECT TYPE LIST", "Text10", "Command34", "Project Type"},
    {"Text58", "Text32", "Document", "Documentno", "Document", "Select Document As B From Document order By Document",
     "DOCUMENT LIST", "Command20", "Command19", "Document"},
    {"Text66", "Text81", "Feemonth", "Feemonthno", "Feemonthname",
     "Select Feemonthname As B From Feemonth order By Feemonthno", "FEE MONTH LIST", "Text67", "Command27", nullptr},
};

// The look-ups an admission may leave blank (the save asks only for the session, the
// medium and the class; a document or a fee line is what its line is for): Enter on
// one of them while empty opens its list, as on every look-up; left empty there (Esc),
// the next Enter goes on to the next box.
bool optionalLookup(const char *name)
{
    // The names are compared by content, because two equal literals need not share an address. A
    // look-up added to kLookups counts as required until its name box is listed here as well.
    for (const char *n : {"Text46", "Text48", "Text49", "Text50", "Text51", "Text52", "Text53", "Text54", "Text55",
                          "Text56", "Text68", "Text72", "Text77", "Text85"})
        if (qstrcmp(n, name) == 0)
            return true;
    return false;
}

// What a "+" button's tool tip names; none for the fee month and project type.
const char *plusTip(const char *button)
{
    static const std::pair<const char *, const char *> tips[] = {
        {"Command5", "Session"},        {"Command1", "Language Medium"}, {"Command6", "Class"},
        {"Command8", "Section"},        {"Command10", "Caste"},          {"Command9", "Religion"},
        {"Command11", "Nationality"},   {"Command13", "City"},           {"Command14", "State"},
        {"Command30", "Blood Group"},   {"Command31", "Physical Status"}, {"Command32", "In/Out Nature"},
        {"Command15", "Qualification"}, {"Command17", "Qualification"},  {"Command16", "Occupation"},
        {"Command18", "Occupation"},    {"Command19", "Document"}};
    for (const auto &[name, what] : tips)
        if (qstrcmp(name, button) == 0)
            return what;
    return nullptr;
}

} // namespace

// Builds the screen but starts no entry. StartNewAdmission or ShowAdmission has to follow before
// it holds a record.
FrmAdmission::FrmAdmission(int mode, QWidget *parent) : QWidget(parent), mode_(mode)
{
    build();
}

// Covers a window that is destroyed without having been closed. After an ordinary close the call
// does nothing, because closed_ is set.
FrmAdmission::~FrmAdmission() { windowClosing(); }

// Widgets are reached by object name, and a name that does not exist gives null. The callers here
// use the result directly, so a box renamed in the panels must be renamed in this file's lists
// too.
QLineEdit *FrmAdmission::box(const char *name) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

void FrmAdmission::build()
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Student Admission"));
    // Laid out to the front panel of a 1366x768 display: every box and button in view
    // without scrolling (the scroll area serves a smaller display).
    QWidget *canvas = parts::scrollingCanvas(this, kWidthTw, kHeightTw, ui::vbColor(parts::kSteelBlue));
    // The panels come first: all the wiring that follows finds its boxes and buttons by name, and
    // it would find none before they are made.
    buildHeader(canvas);
    buildStudentPanels(canvas);
    buildFeePanels(canvas);

    // The boxes and buttons the keys and lines below wire, by their names.
    auto named = [this](const char *name) { return findChild<QPushButton *>(QString::fromLatin1(name)); };
    QPushButton *command12 = named("Command12");
    QPushButton *command20 = named("Command20");
    QPushButton *command22 = named("Command22");
    QPushButton *command26 = named("Command26");
    QLineEdit *text47 = box("Text47");
    QLineEdit *text59 = box("Text59");
    QLineEdit *text62 = box("Text62");
    QLineEdit *text17 = box("Text17");

    // Keys: Enter and Up through the screen in this order.
    auto w = [this](const char *name) { return findChild<QWidget *>(QString::fromLatin1(name)); };
    // Each "+" button stands directly after its look-up box, so the keyboard can step from a name
    // not yet in the master to the button that adds it. The order follows the reading order of the
    // panels; a box added to the screen has to be put in here.
    QList<QWidget *> order;
    for (const char *n : {"Text1",     "MaskEdBox1", "Text2",     "Text43",    "Command5",  "Text44",    "Command1",
                          "Text45",    "Command6",   "Text46",    "Command8",  "Text35",    "Text5",     "MaskEdBox2",
                          "Text47",    "Text6",      "Text7",     "Text51",    "Command13", "Text52",    "Command14",
                          "Text8",     "Text9",      "Text75",    "Text76",    "Text48",    "Command10", "Text49",
                          "Command9",  "Text50",     "Command11", "Text68",    "Command30", "Text72",    "Command31",
                          "Text77",    "Command32",  "Text57",    "Text83",    "Text84",    "Text63",    "Text85",
                          "Command34", "Text10",     "Text53",    "Command15", "Text54",    "Command16", "Text69",
                          "Text11",    "Text55",     "Command17", "Text56",    "Command18", "Text70",    "Check3",
                          "Check4",    "Check5",     "Check6",    "Check7",    "Check8",    "Check9",    "Check10",
                          "Check11",   "Text73",     "Text58",    "Command19", "Command20", "Text59",
                          "Command21", "Text17",     "Command22"})
        order << w(n);
    keys_ = new ui::KeyRouter(this);
    keys_->setFields(order);
    keys_->addField(w("Text74"), ui::KeyRouter::NoMove);
    // The document list and the two grids use Enter to take a line up for correction, as wired
    // further down, so they are added as fields that Enter does not leave.
    keys_->addField(list1_, ui::KeyRouter::NoMove);
    keys_->addField(grid1_, ui::KeyRouter::NoMove);
    for (const char *n : {"Text62", "MaskEdBox3", "MaskEdBox4", "Text64", "Text65", "Text66", "Command27", "Text67",
                          "Command28", "Command26"})
        keys_->addField(w(n));
    keys_->addField(grid2_, ui::KeyRouter::NoMove);
    for (QPushButton *b : {command2_, command7_, command29_, command3_, command4_, command12})
        keys_->addField(b);
    keys_->setButtons({command2_, command7_, command3_, command4_}, text1_);
    // Close is exempt from the checks on leaving a box. Otherwise a refused number or a half-typed
    // date would keep the clerk from closing the screen.
    keys_->setCausesValidation(command4_, false);
    // The lines' Oks: Enter on one with its line blank goes on (past the fee line, to Accept).
    keys_->setLineOk(command20, {box("Text58")});
    keys_->setLineOk(command22, {text59, text17}, command2_);
    keys_->setLineOk(command26, {text62, w("MaskEdBox3"), w("MaskEdBox4"), w("Text64"), w("Text65"), w("Text66"),
                                 w("Text67")},
                     command2_);

    // The number box.
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The signal is textChanged and not textEdited because a number set by code has to open
        // its admission too: choosing a line in the list of admissions works by setting this box's
        // text. The test leaves out the drawing itself, which would otherwise read and draw again
        // from inside showScreen.
        if (!showing_)
            numberChanged(t);
    });
    // textEdited comes from the clerk's own typing and not from setText. numberLeaveCheck uses
    // typed_ to decide whether the screen needs drawing again.
    connect(text1_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    keys_->setValidator(text1_, [this] { return numberLeaveCheck(); });
    // Escape goes straight to the student's name, past the date, class and roll number, but under
    // the same check as leaving the box: a refused number keeps the keyboard.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (numberLeaveCheck())
            box("Text5")->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListAllAdmissions(); });
    auto recordKey = [this](int key) {
        int k = key;
        common::HandleRecordNumberKeys(k, text1_, QStringLiteral("Admissionno"), QStringLiteral("Admission"), this);
        applyRights();
    };
    keys_->setRecordKeys(
        text1_, [recordKey] { recordKey(45); }, [recordKey] { recordKey(33); },
        [recordKey] { recordKey(34); });
    // The admission date: a stored admission's own date passes as it stands (also one of
    // an earlier year), any other must lie in the year; the save asks the same.
    keys_->setValidator(date1_, [this] {
        QString refusal;
        const bool read = common::readOrNone([&](db::Connection &cnn) {
            // For a new number, or one that does not read, a null date is handed on, so there is
            // no own date that could pass as it stands. For a stored admission the date is read
            // from the database and not taken from the box, which the clerk may have changed.
            const std::optional<qint64> stored = s_.isNew ? std::nullopt : admissionNumber(s_.admissionNo);
            refusal = admissionDateRefusal(cnn, date1_->Text(), stored ? storedAdmissionDate(cnn, *stored) : Date());
        });
        if (!read || refusal.isEmpty())
            return true; // a date not read is not refused for it: the save reads it again
        ui::Msg::information(refusal);
        return false;
    });
    keys_->setValidator(birth_, [this] {
        // A blank birth date passes here, and a filled one only has to be a real date; no range of
        // years is asked. Whether a date is needed at all is not decided on leaving the box.
        if (birth_->isBlank() || !Date::parseOrNull(birth_->Text()).isNull())
            return true;
        ui::Msg::information(QStringLiteral("nNot a Valid Date ???"));
        return false;
    });

    // Look-ups.
    for (const LookupDef &d : kLookups) {
        const QString table = QString::fromLatin1(d.table);
        ui::LookupBoxConfig cfg = settings::tableLookup({table, QString::fromLatin1(d.codeField),
                                                         QString::fromLatin1(d.nameField), QString::fromLatin1(d.sql),
                                                         QString::fromLatin1(d.title)},
                                                        w(d.next));
        // There are three ways to add a missing entry: a master with a title opens the common
        // quick-add window, City has a window of its own, and what is left is the fee month. A
        // further table without a title would fall to the fee month's window and needs its own
        // branch.
        if (d.quick) {
            const QString title = QString::fromLatin1(d.quick);
            cfg.quickAdd = [title](QLineEdit *target) { return masters::OpenQuickMasterEntry(target, title).name; };
        } else if (table == QLatin1String("City")) {
            cfg.quickAdd = [](QLineEdit *cityName) { return masters::OpenCityQuickAdd(cityName).name; };
        } else {
            // Fee months come with their dates from the fee month window.
            cfg.quickAdd = [](QLineEdit *monthBox) -> QString {
                // The right is asked before the window opens. Without it the empty name goes back,
                // which is to say that nothing was added.
                if (!users::checkRight(menuKey(), users::Role::QuickAdd))
                    return {};
                ui::QuickAddRequest r;
                r.kind = QStringLiteral("feemonth");
                // The parent is the window around the box and not the box itself; a call without a
                // box is allowed and gives no parent.
                r.parent = monthBox ? monthBox->window() : nullptr;
                return ui::runQuickAddWindow(r);
            };
        }
        auto *add = findChild<QPushButton *>(QString::fromLatin1(d.add));
        if (const char *what = plusTip(d.add))
            add->setToolTip(QStringLiteral("<'Enter> or <Click>  To Open %1 (Entry/Modify/Delete)").arg(QString::fromLatin1(what)));
        auto *lb = new ui::LookupBox(box(d.name), box(d.code), cfg, keys_, add);
        lb->setQuickAddTabStopWhenEmpty(true);
        lb->setOptional(optionalLookup(d.name));
        box(d.name)->setToolTip(listTip());
        QLineEdit *codeBox = box(d.code);
        // A name rubbed out has to take its code along. readBoxes takes the two boxes separately,
        // so the old code would otherwise still stand in s_ beside an empty name.
        connect(box(d.name), &QLineEdit::textEdited, codeBox, [codeBox](const QString &t) {
            if (t.trimmed().isEmpty())
                codeBox->clear();
        });
    }
    // The fee heads: the list offers the fee group, any account resolves.
    for (const auto &[name, code, next, add] :
         {std::tuple{"Text59", "Text33", "Text17", "Command21"}, std::tuple{"Text67", "Text82", "Command26", "Command28"}}) {
        ui::LookupBoxConfig cfg =
            accounts::partyLookup(accounts::partyNamesSql(), QStringLiteral("RARIDI FEE LIST"), w(next));
        cfg.quickAdd = settings::ledgerQuickAdd();
        QLineEdit *nameBox = box(name);
        // The box resolves any account, but its list is narrowed to the fee group. The lambda
        // reads s_.feeAccountGroup when the list is opened and not now: s_ is still empty while
        // the screen is built, and each new admission replaces it.
        cfg.openList = [this](QLineEdit *b, QWidget *nextField) {
            picklists::ShowPickList(b,
                                    QStringLiteral("Select Pname As B From Party Where Acctype = (%1) order By Pname")
                                        .arg(s_.feeAccountGroup),
                                    QStringLiteral("RARIDI FEE LIST"), nextField);
        };
        auto *lb = new ui::LookupBox(nameBox, box(code), cfg, keys_, findChild<QPushButton *>(QString::fromLatin1(add)));
        lb->setQuickAddTabStopWhenEmpty(true);
        QLineEdit *codeBox = box(code);
        // As with the other look-ups, an emptied fee name drops its account code, so that no line
        // is added to an account the clerk no longer sees.
        connect(nameBox, &QLineEdit::textEdited, codeBox, [codeBox](const QString &t) {
            if (t.trimmed().isEmpty())
                codeBox->clear();
        });
    }
    // Class and section propose the roll number; one the clerk types is his own, kept
    // or refused at Accept, never moved.
    for (const char *n : {"Text45", "Text46"})
        if (auto *lb = ui::LookupBox::of(box(n)))
            connect(lb, &ui::LookupBox::resolved, this, [this] { proposeRollNo(); });
    // setText does not send this signal, so the number that proposeRollNo writes is not taken for
    // one the clerk typed.
    connect(box("Text35"), &QLineEdit::textEdited, this, [this] { s_.rollNoTyped = true; });

    // Gender: a typed beginning completes, else the fixed list; then on to the address,
    // the next box in reading order.
    {
        QLineEdit *b = text47;
        QWidget *next = box("Text6");
        auto openList = [b, next] {
            picklists::ShowFixedChoiceList(b, QStringLiteral("MALE,FEMALE"), QStringLiteral("GENDER LIST"), next);
        };
        // Enter has three outcomes: an empty box opens the list, a text that cannot be completed
        // opens it too, and a completed one moves on. The emptiness is tested first, so that a
        // blank box always gets the list.
        keys_->onKey(b, Qt::Key_Return, [this, b, openList] {
            if (b->text().trimmed().isEmpty() || !common::CompleteGenderText(b))
                openList();
            else
                keys_->focusNext(b);
        });
        keys_->setLookup(b, openList);
        // Leaving by another way than Enter asks for the same completion, so a beginning typed
        // before a mouse click is completed as well.
        keys_->setValidator(b, [b] { return common::CompleteGenderText(b); });
    }

    // Saved notes.
    const std::pair<const char *, const char *> notes[] = {
        {"Text6", "Address1"},  {"Text7", "Address2"},        {"Text10", "Fathername"}, {"Text11", "Mothername"},
        {"Text57", "Idmark"},   {"Text83", "Previousclass"},  {"Text84", "Previousschool"},
        {"Text73", "ALLERGYFROM"},  {"Text74", "HISTORYOFDISORDER"}};
    for (const auto &[n, field] : notes)
        masters::attachNarrationNoteKeys(w(n), kForm, QString::fromLatin1(field), QStringLiteral("Admission"));

    // Lines.
    connect(command22, &QPushButton::clicked, this, &FrmAdmission::AddFeeLine);
    connect(command20, &QPushButton::clicked, this, &FrmAdmission::AddDocument);
    connect(command26, &QPushButton::clicked, this, &FrmAdmission::AddBillLine);
    connect(grid1_, &ui::FlexGrid::cellDoubleClicked, this, [this] { EditFeeLine(); });
    connect(grid2_, &ui::FlexGrid::cellDoubleClicked, this, [this] { EditBillLine(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { EditDocument(); });
    // Enter and a double click do the same on the grids and the list, so a line can be taken up
    // with or without the mouse.
    keys_->onKey(grid1_, Qt::Key_Return, [this] { EditFeeLine(); });
    keys_->onKey(grid2_, Qt::Key_Return, [this] { EditBillLine(); });
    keys_->onKey(list1_, Qt::Key_Return, [this] { EditDocument(); });
    keys_->onKey(grid2_, Qt::Key_Escape, [this] { command2_->setFocus(Qt::OtherFocusReason); });
    // The shortcuts between an entry box and its grid are answered in eventFilter, which sees only
    // the widgets it is installed on. The two fee widgets and the two bill widgets need it.
    for (QWidget *x : std::initializer_list<QWidget *>{text59, grid1_, text62, grid2_})
        x->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid1_);
    parts::paintCurrentCellOnEnter(grid2_);
    // On leaving, a charge that reads as an amount is rewritten in its standard form. A blank one,
    // or one that does not read, stays exactly as typed, and the adding of the line deals with it.
    connect(text17, &QLineEdit::editingFinished, text17, [text17] {
        if (!text17->text().trimmed().isEmpty())
            if (const auto m = common::readAmount(text17->text()))
                text17->setText(m->toString());
    });

    connect(command2_, &QPushButton::clicked, this, &FrmAdmission::SaveAdmission);
    connect(command7_, &QPushButton::clicked, this, &FrmAdmission::PrintPreview);
    connect(command29_, &QPushButton::clicked, this, &FrmAdmission::ToggleOpeningBalance);
    connect(command12, &QPushButton::clicked, this, &FrmAdmission::BrowsePhoto);
    connect(command3_, &QPushButton::clicked, this, &FrmAdmission::DeleteAdmission);
    connect(command4_, &QPushButton::clicked, this,
            [this] { parts::closeConfirmed([this] { ui::ScreenRegistry::closeScreen(this); }); });

    common::attachFocusHighlight(this);
    // The rights come after the wiring because they work on the finished controls. applyRights
    // follows, since it narrows some buttons further than the user's rights do.
    users::ApplyFormRights(this, menuKey());
    applyRights();
    SetAdmissionFeeGridLayout(s_);
    SetOpeningBalanceGridLayout(s_);
    // Draws the headings and the zero totals once, so that the grids are laid out before any
    // record has been shown.
    showFees();
    showBills();
}

// ---- the state and the widgets ----------------------------------------------------------

void FrmAdmission::readBoxes()
{
    // What has no box is not touched by this function: the fee lines, bills and documents, the
    // photo's bytes, the account code, the change stamp and isNew live in s_ alone and are changed
    // by the steps that work on them.
    auto t = [this](const char *n) { return box(n)->text(); };
    auto c = [this](const char *n) { return codeOf(box(n)); };
    s_.admissionNo = text1_->text();
    s_.admissionDate = date1_->Text();
    s_.registrationNo = t("Text2");
    s_.sessionCode = c("Text19");
    s_.sessionName = t("Text43");
    s_.mediumCode = c("Text22");
    s_.mediumName = t("Text44");
    s_.classCode = c("Text20");
    s_.className = t("Text45");
    s_.sectionCode = c("Text21");
    s_.sectionName = t("Text46");
    s_.rollNo = t("Text35");
    s_.studentName = t("Text5");
    s_.address1 = t("Text6");
    s_.address2 = t("Text7");
    s_.cityCode = c("Text23");
    s_.cityName = t("Text51");
    s_.stateCode = c("Text24");
    s_.stateName = t("Text52");
    s_.pincode = t("Text8");
    s_.phone = t("Text9");
    s_.officePhone = t("Text75");
    s_.mobile = t("Text76");
    s_.dateOfBirth = birth_->Text();
    s_.gender = t("Text47");
    s_.casteCode = c("Text25");
    s_.casteName = t("Text48");
    s_.religionCode = c("Text26");
    s_.religionName = t("Text49");
    s_.nationalityCode = c("Text27");
    s_.nationalityName = t("Text50");
    s_.bloodGroupCode = c("Text78");
    s_.bloodGroupName = t("Text68");
    s_.physicalStatusCode = c("Text79");
    s_.physicalStatusName = t("Text72");
    s_.natureCode = c("Text80");
    s_.natureName = t("Text77");
    s_.idMark = t("Text57");
    s_.previousClass = t("Text83");
    s_.previousSchool = t("Text84");
    s_.tcNo = t("Text63");
    s_.fatherName = t("Text10");
    s_.fatherQualificationCode = c("Text28");
    s_.fatherQualificationName = t("Text53");
    s_.fatherOccupationCode = c("Text29");
    s_.fatherOccupationName = t("Text54");
    s_.fatherIncome = common::shownAmount(t("Text69")); // checked by the save first
    s_.motherName = t("Text11");
    s_.motherQualificationCode = c("Text30");
    s_.motherQualificationName = t("Text55");
    s_.motherOccupationCode = c("Text31");
    s_.motherOccupationName = t("Text56");
    s_.motherIncome = common::shownAmount(t("Text70"));
    // Worked out and not read from a box: incomes of 120000 and 80000 make 200000, whatever total
    // the stored admission had.
    s_.totalIncome = s_.fatherIncome + s_.motherIncome;
    // The order is that of the boxes Check3 to Check11, not that of the names: index 2 is Check5,
    // which is dpt, and opvBooster comes after it. showScreen has the same list, and the two must
    // be changed together, or a tick would move to another vaccine at the next reading.
    bool *checks[9] = {&s_.bcg, &s_.opv, &s_.dpt, &s_.opvBooster, &s_.dptBooster, &s_.measles, &s_.mmr, &s_.thyroid,
                       &s_.hepatitisB};
    for (int i = 0; i < 9; ++i)
        *checks[i] = findChild<QCheckBox *>(QStringLiteral("Check%1").arg(3 + i))->isChecked();
    s_.allergy = t("Text73");
    s_.history = findChild<QPlainTextEdit *>(QStringLiteral("Text74"))->toPlainText();
    // The place of a button is the number of its WardType, so the buttons must stand in the order
    // of the enum. With none chosen the type in s_ stays as it was.
    for (int i = 0; i < 6; ++i)
        if (options_[i]->isChecked())
            s_.wardType = WardType(i);
    s_.projectTypeCode = c("Text86");
    s_.projectTypeName = t("Text85");
    s_.photoFlag = check1_->isChecked();
    s_.documentEntry = {t("Text58"), c("Text32")};
    // The row is -1 when nothing is chosen, which EditDocument tests for. It is an index into
    // s_.documents, as showDocuments fills the list in that order.
    s_.selectedDocument = list1_->currentRow();
    // The charge is kept as typed text and not as an amount, so that a text that does not read is
    // still there to be refused or corrected when the line is added.
    s_.feeEntry = {t("Text59"), c("Text33"), t("Text17")};
    // The line taken up for correction is the screen's, not a box's: it stays.
    s_.billEntry = {t("Text62"),  billDate_->Text(), dueDate_->Text(), t("Text64"),
                    t("Text65"),  t("Text66"),       c("Text81"),      t("Text67"),
                    c("Text82"),  s_.billEntry.takenUp};
}

// The reverse of readBoxes. A field that readBoxes takes from a box must also be drawn here:
// otherwise the box keeps its old content, and the next action would read that back over the value
// just loaded.
void FrmAdmission::showScreen()
{
    showing_ = true;
    auto set = [this](const char *n, const QString &v) {
        QLineEdit *b = box(n);
        // With its signals blocked, the box does not report a drawn value as a change, so the
        // handlers wired in build() stay quiet. The blocker ends with the call, box by box.
        const QSignalBlocker quiet(b);
        b->setText(v);
    };
    auto code = [&set](const char *n, qint64 v) { set(n, codeText(v)); };
    set("Text1", s_.admissionNo);
    date1_->setText(s_.admissionDate);
    set("Text2", s_.registrationNo);
    set("Text60", codeText(s_.accountCode));
    code("Text19", s_.sessionCode);
    set("Text43", s_.sessionName);
    code("Text22", s_.mediumCode);
    set("Text44", s_.mediumName);
    code("Text20", s_.classCode);
    set("Text45", s_.className);
    code("Text21", s_.sectionCode);
    set("Text46", s_.sectionName);
    set("Text35", s_.rollNo);
    set("Text5", s_.studentName);
    set("Text6", s_.address1);
    set("Text7", s_.address2);
    code("Text23", s_.cityCode);
    set("Text51", s_.cityName);
    code("Text24", s_.stateCode);
    set("Text52", s_.stateName);
    set("Text8", s_.pincode);
    set("Text9", s_.phone);
    set("Text75", s_.officePhone);
    set("Text76", s_.mobile);
    birth_->setText(s_.dateOfBirth);
    set("Text47", s_.gender);
    code("Text25", s_.casteCode);
    set("Text48", s_.casteName);
    code("Text26", s_.religionCode);
    set("Text49", s_.religionName);
    code("Text27", s_.nationalityCode);
    set("Text50", s_.nationalityName);
    code("Text78", s_.bloodGroupCode);
    set("Text68", s_.bloodGroupName);
    code("Text79", s_.physicalStatusCode);
    set("Text72", s_.physicalStatusName);
    code("Text80", s_.natureCode);
    set("Text77", s_.natureName);
    set("Text57", s_.idMark);
    set("Text83", s_.previousClass);
    set("Text84", s_.previousSchool);
    set("Text63", s_.tcNo);
    set("Text10", s_.fatherName);
    code("Text28", s_.fatherQualificationCode);
    set("Text53", s_.fatherQualificationName);
    code("Text29", s_.fatherOccupationCode);
    set("Text54", s_.fatherOccupationName);
    set("Text69", s_.fatherIncome.isZero() ? QString() : s_.fatherIncome.toString());
    set("Text11", s_.motherName);
    code("Text30", s_.motherQualificationCode);
    set("Text55", s_.motherQualificationName);
    code("Text31", s_.motherOccupationCode);
    set("Text56", s_.motherOccupationName);
    set("Text70", s_.motherIncome.isZero() ? QString() : s_.motherIncome.toString());
    const bool checks[9] = {s_.bcg, s_.opv, s_.dpt, s_.opvBooster, s_.dptBooster, s_.measles, s_.mmr, s_.thyroid,
                            s_.hepatitisB};
    for (int i = 0; i < 9; ++i)
        findChild<QCheckBox *>(QStringLiteral("Check%1").arg(3 + i))->setChecked(checks[i]);
    set("Text73", s_.allergy);
    {
        // This box is a QPlainTextEdit, so box(), which looks for line edits, would not find it.
        auto *history = findChild<QPlainTextEdit *>(QStringLiteral("Text74"));
        const QSignalBlocker quiet(history);
        history->setPlainText(s_.history);
    }
    // The button is chosen by the number of the type, and wardTypeChanged then shows or hides the
    // project type boxes to match.
    options_[int(s_.wardType)]->setChecked(true);
    wardTypeChanged();
    code("Text86", s_.projectTypeCode);
    set("Text85", s_.projectTypeName);
    check1_->setChecked(s_.photoFlag);
    // The old picture is cleared first, so that one pupil's photo cannot stay behind for the next.
    // With no bytes, or bytes that do not make a picture, the words are put in its place.
    common::clearPicture(image2_);
    if (s_.photo.isEmpty() || !common::setPictureBytes(image2_, s_.photo))
        image2_->setText(QStringLiteral("Student Photo"));
    set("Text58", s_.documentEntry.name);
    code("Text32", s_.documentEntry.documentNo);
    set("Text59", s_.feeEntry.feeName);
    code("Text33", s_.feeEntry.feeNo);
    set("Text17", s_.feeEntry.charge);
    set("Text62", s_.billEntry.billNo);
    billDate_->setText(s_.billEntry.billDate);
    dueDate_->setText(s_.billEntry.dueDate);
    set("Text64", s_.billEntry.credit);
    set("Text65", s_.billEntry.debit);
    set("Text66", s_.billEntry.feeMonthName);
    code("Text81", s_.billEntry.feeMonth);
    set("Text67", s_.billEntry.feeName);
    code("Text82", s_.billEntry.feeNo);
    // In the order of Label7 to Label9: index 1, the library card, goes to Label8. A number above
    // 0 means that the pupil has the service.
    const qint64 services[3] = {s_.busServiceNo, s_.libraryCardNo, s_.hostelAllotmentNo};
    for (int i = 0; i < 3; ++i)
        findChild<QLabel *>(QStringLiteral("Label%1").arg(7 + i))
            ->setText(services[i] > 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    command2_->setText(ui::acceptCaption(s_.isNew ? ui::EntryMode::New : ui::EntryMode::Stored));
    showFees();
    showBills();
    showDocuments();
    // Lowered at the one end of the function. A return added further up would have to lower it
    // too, or the number box would no longer answer to what is typed in it.
    showing_ = false;
    applyRights();
}

void FrmAdmission::showFees()
{
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    grid1_->setCols(4);
    // One row more than there are lines, for the headings: line i of s_.feeLines stands in row i +
    // 1, and EditFeeLine takes the 1 off again. Two fee lines make three rows.
    grid1_->setRows(int(s_.feeLines.size()) + 1);
    grid1_->setFixedCols(0);
    const char *headings[4] = {"Fee Name", "Amount", "Feeno", "Paid"};
    // The fee's number and the paid amount are kept in the grid at a width of 1, in practice out
    // of sight, beside the two columns meant for the clerk.
    const int widths[4] = {3000, 1100, 1, 1};
    for (int c = 0; c < 4; ++c) {
        grid1_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid1_->setColWidth(c, widths[c]);
        grid1_->setColAlignmentFixed(c, 1);
    }
    grid1_->setColAlignment(0, 1);
    grid1_->setColAlignment(1, 7);
    for (size_t i = 0; i < s_.feeLines.size(); ++i) {
        const FeeLine &l = s_.feeLines[i];
        const int r = int(i) + 1;
        grid1_->setTextMatrix(r, 0, l.feeName);
        grid1_->setTextMatrix(r, 1, l.charge.toString());
        grid1_->setTextMatrix(r, 2, QString::number(l.feeNo));
        grid1_->setTextMatrix(r, 3, l.paid.isZero() ? QString() : l.paid.toString());
    }
    // The heading row is fixed only when a line stands below it. eventFilter makes the same test
    // before it moves the keyboard into the grid.
    if (grid1_->Rows() >= 2)
        grid1_->setFixedRows(1);
    findChild<QLabel *>(QStringLiteral("Label12"))->setText(s_.feeTotals.total.toString());
}

void FrmAdmission::showBills()
{
    const QSignalBlocker quiet(grid2_);
    grid2_->Clear();
    grid2_->setCols(10);
    grid2_->setRows(int(s_.bills.size()) + 1);
    grid2_->setFixedCols(0);
    const char *headings[10] = {"Bill No",  "Bill Date", "Due Date",     "Cr Amount", "Dr Amount",
                                "Fee Month", "Fee Name", "Fee Month No", "Pcode",     "Paid"};
    const int widths[10] = {1300, 1300, 1300, 1400, 1400, 2500, 3150, 1, 1, 1};
    for (int c = 0; c < 10; ++c) {
        grid2_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid2_->setColWidth(c, widths[c]);
        grid2_->setColAlignmentFixed(c, 1);
        grid2_->setColAlignment(c, c == 3 || c == 4 ? 7 : 1);
    }
    // Bills without a date get an empty cell, and a paid amount of zero is left blank too. The
    // credit and debit are written even when they are zero.
    for (size_t i = 0; i < s_.bills.size(); ++i) {
        const OpeningBill &b = s_.bills[i];
        const QString cells[10] = {QString::number(b.billNo),
                                   !b.billDate.isNull() ? b.billDate.toString() : QString(),
                                   !b.dueDate.isNull() ? b.dueDate.toString() : QString(),
                                   b.credit.toString(),
                                   b.debit.toString(),
                                   b.feeMonthName,
                                   b.feeName,
                                   QString::number(b.feeMonth),
                                   QString::number(b.feeNo),
                                   b.paid.isZero() ? QString() : b.paid.toString()};
        for (int c = 0; c < 10; ++c)
            grid2_->setTextMatrix(int(i) + 1, c, cells[c]);
    }
    if (grid2_->Rows() >= 2)
        grid2_->setFixedRows(1);
    // The count and the two totals are worked out from s_ and not from the cells, so they go by
    // the bills the save gets and not by the text shown.
    findChild<QLabel *>(QStringLiteral("LblNitem"))->setText(QString::number(billCount(s_)));
    findChild<QLabel *>(QStringLiteral("LblOpCr"))->setText(billCreditTotal(s_).toString());
    findChild<QLabel *>(QStringLiteral("LblOpDr"))->setText(billDebitTotal(s_).toString());
}

void FrmAdmission::showDocuments()
{
    const QSignalBlocker quiet(list1_);
    list1_->clear();
    for (const SubmittedDocument &d : s_.documents) {
        // Made with the list as its parent, the item is added to it at once and is deleted by it,
        // so clear() above leaves nothing behind.
        auto *item = new QListWidgetItem(d.name, list1_);
        item->setData(Qt::UserRole, d.documentNo);
    }
    // clear() has dropped the selection, so it is put back by its index. The range is tested
    // because a document may have been taken off since the index was read.
    if (s_.selectedDocument >= 0 && s_.selectedDocument < list1_->count())
        list1_->setCurrentRow(s_.selectedDocument);
}

// ---- opening, the number box -----------------------------------------------------------

void FrmAdmission::StartNewAdmission()
{
    // The state has to hold what is in the boxes before it is closed: CloseAdmissionScreen below
    // works from s_ and gets the number now standing in the box, as it does from windowClosing.
    readBoxes();
    AdmissionField focus = AdmissionField::AdmissionNo;
    {
        // Whatever read of the opening fails (the school's settings, the session, the
        // connection to the server gone before the number is read), the Accept takes the
        // number the box is left without.
        const ui::NumberOpening opening(text1_, numberTake());
        // Before the next line replaces s_. The old state alone knows what this screen has
        // reserved, such as the account code it holds; once it is overwritten, that could no
        // longer be given back.
        CloseAdmissionScreen(common::Cnn(), s_);
        s_ = AdmissionScreen{};
        // If the opening cannot be read, `focus` keeps its first value and the keyboard goes to
        // the number box.
        common::readOrNone([&](db::Connection &cnn) { focus = OpenNewAdmission(cnn, s_); });
        showOpeningBalance(false);
        frame10_->hide();
        typed_ = false;
        showScreen();
        sayNumberNotRead();
    }
    // Outside the block, so that the keyboard is moved only after `opening` has ended its work on
    // the number box.
    focusField(focus);
}

// Returns the way to take a number and does not take one: the function is kept and may run as late
// as the Accept. It works on this screen and on s_ as they are at that moment. Its answer is
// either a number without words or words without a number.
std::function<ui::NumberTaken()> FrmAdmission::numberTake()
{
    return [this]() -> ui::NumberTaken {
        if (const std::optional<QString> n = TakeNextAdmissionNo(common::Cnn(), s_)) {
            // The registration number that a number offered brings, where none is typed.
            QLineEdit *registration = box("Text2");
            // The box and not s_ is asked, because the clerk may have typed a registration number
            // since the boxes were last read. It is written with signals blocked, as in
            // showScreen.
            if (registration->text().trimmed().isEmpty()) {
                SetDefaultRegistrationNo(common::Cnn(), s_);
                const QSignalBlocker quiet(registration);
                registration->setText(s_.registrationNo);
            }
            return {*n, {}};
        }
        // Two kinds of failure: when s_ holds words they are returned for the caller to tell, and
        // when it holds none the failed reservation is told here. Either way the clerk hears of it
        // once from this function.
        if (s_.numberNotRead.isEmpty())
            common::tellReservationFailure();
        return {{}, s_.numberNotRead};
    };
}

void FrmAdmission::sayNumberNotRead()
{
    // There is nothing to say when the number was read, or when the box has one all the same. Only
    // an empty box is given over to the Accept, which must not replace a number already standing
    // there.
    if (s_.numberNotRead.isEmpty() || !text1_->text().isEmpty())
        return;
    ui::tellNumberNotRead(s_.numberNotRead);
    ui::takeNumberAtAccept(text1_, numberTake());
}

// Replaces s_ without closing what it held, so it is meant for a window that has reserved nothing
// yet, like the one OpenStudentAdmission makes just before the call.
void FrmAdmission::ShowAdmission(const QString &number)
{
    s_ = AdmissionScreen{};
    common::readOrNone([&](db::Connection &cnn) { OpenAdmissionView(cnn, s_, number); });
    typed_ = false;
    showScreen();
    shownAsStored();
    text1_->setFocus(Qt::OtherFocusReason);
}

// Runs at each change of the number, so typing 125 looks up 1, 12 and 125 in turn. The boxes are
// read first because ChangeAdmissionNo decides from s_ what of the screen is kept.
void FrmAdmission::numberChanged(const QString &text)
{
    readBoxes();
    common::readOrNone([&](db::Connection &cnn) { ChangeAdmissionNo(cnn, s_, text); });
    // Drawing sets the text anew, which sends the cursor to the end. It is put back where the
    // clerk was typing: a 7 typed after the 1 of 12 gives 172 with the cursor at 2, and there it
    // stays. qMin guards against a text that has become shorter.
    const int cursor = text1_->cursorPosition();
    showScreen();
    shownAsStored();
    text1_->setCursorPosition(qMin(cursor, int(text1_->text().size())));
}

void FrmAdmission::shownAsStored()
{
    // A stored admission brought up by its number holds nothing unsaved: the number
    // typed to find it is no entry.
    if (!s_.isNew)
        ui::entryShown(text1_);
}

// True lets the keyboard go. It stays when the read failed or when the number is refused; in the
// second case the screen is drawn before the message, so that the clerk sees the state the words
// speak of. It serves both the box's validator and the Escape key.
bool FrmAdmission::numberLeaveCheck()
{
    readBoxes();
    QString holder;
    const QString text = text1_->text();
    bool free = true;
    // An admission that could not be read keeps the keyboard in its number box.
    if (!common::readOrNone([&](db::Connection &cnn) { free = ChangeAdmissionNo(cnn, s_, text, &holder); }))
        return false;
    if (!free) {
        showScreen();
        ui::Msg::information(s_.numberRefusal);
        return false;
    }
    // Drawn again only if the clerk typed. Passing through an untouched number box changes nothing
    // on the screen.
    if (typed_)
        showScreen();
    typed_ = false;
    return true;
}

// The link between a refusal, which names a field, and the widget that gets the keyboard.
// AdmissionField::None is not in the table, and focusField does nothing when it gets no box. A
// field newly used in a refusal has to be entered here to be reached.
QWidget *FrmAdmission::fieldBox(AdmissionField f) const
{
    using F = AdmissionField;
    return ui::mappedBox(f, {{F::AdmissionNo, text1_},          {F::AdmissionDate, date1_},
                        {F::RegistrationNo, box("Text2")}, {F::Session, box("Text43")},
                        {F::Medium, box("Text44")},        {F::ClassName, box("Text45")},
                        {F::RollNo, box("Text35")},        {F::StudentName, box("Text5")},
                        {F::DateOfBirth, birth_},          {F::Gender, box("Text47")},
                        {F::FatherName, box("Text10")},    {F::FeeName, box("Text59")},
                        {F::FeeCharge, box("Text17")},     {F::BillNo, box("Text62")},
                        {F::BillDate, billDate_},          {F::BillDueDate, dueDate_},
                        {F::BillCredit, box("Text64")},    {F::DocumentName, box("Text58")},
                        {F::SaveButton, command2_},        {F::City, box("Text51")},
                        {F::State, box("Text52")},         {F::Caste, box("Text48")},
                        {F::Religion, box("Text49")},      {F::Nationality, box("Text50")},
                        {F::BloodGroup, box("Text68")},    {F::PhysicalStatus, box("Text72")},
                        {F::Nature, box("Text77")},        {F::FatherQualification, box("Text53")},
                        {F::FatherOccupation, box("Text54")}, {F::MotherQualification, box("Text55")},
                        {F::MotherOccupation, box("Text56")}, {F::ProjectType, box("Text85")}});
}

void FrmAdmission::focusField(AdmissionField f)
{
    using F = AdmissionField;
    // A refusal of the save on a bill line opens the opening-balance panel at it.
    if ((f == F::BillNo || f == F::BillDate || f == F::BillDueDate || f == F::BillCredit) && !openingShown_)
        showOpeningBalance(true);
    // The panel is opened first because a hidden box cannot take the keyboard. A field without a
    // box leaves the keyboard where it is.
    if (QWidget *w = fieldBox(f))
        w->setFocus(Qt::OtherFocusReason);
}

// A refusal may come without words; then only the keyboard moves. A duplicate line goes through
// the key router instead of focusField, and in that case the bill panel is not opened from here.
void FrmAdmission::say(const AdmissionRefusal &r)
{
    if (!r.message.isEmpty())
        ui::Msg::information(r.message);
    if (r.duplicate)
        keys_->lineRefusedAsDuplicate(fieldBox(r.focus));
    else
        focusField(r.focus);
}

void FrmAdmission::wardTypeChanged()
{
    // The button at index 2 brings up the project type with its "+" and label, and the one at
    // index 5 enables the discount button, which also needs its window to be registered.
    // applyRights calls this again, since the rights may have switched the discount button on.
    const bool project = options_[2]->isChecked();
    for (const char *n : {"Text85", "Command34", "Label85"})
        if (auto *x = findChild<QWidget *>(QString::fromLatin1(n)))
            x->setVisible(project);
    if (command33_)
        command33_->setEnabled(options_[5]->isChecked() && hasServiceWindow(AdmissionService::ManualDiscount));
}

void FrmAdmission::openService(AdmissionService service)
{
    if (!hasServiceWindow(service))
        return;
    readBoxes();
    // The bus, library and hostel windows store at once: they need the stored student.
    if (service != AdmissionService::ManualDiscount && s_.isNew) {
        ui::Msg::information(QStringLiteral("Please Save The Admission First ???"));
        return;
    }
    // The window runs inside this call and answers with the record it has kept. The number is
    // passed as it stands in the box, without its outer blanks.
    const ServiceRecord kept = serviceWindows()[service](text1_->text().trimmed(), this);
    switch (service) {
    case AdmissionService::Bus: s_.busServiceNo = kept.number; break;
    case AdmissionService::Library: s_.libraryCardNo = kept.number; break;
    case AdmissionService::Hostel: s_.hostelAllotmentNo = kept.number; break;
    case AdmissionService::ManualDiscount: break;
    }
    if (service != AdmissionService::ManualDiscount) {
        std::optional<AdmissionRefusal> refused;
        try {
            db::Connection &cnn = common::Cnn();
            // The service's number is used directly as the ServiceKind, so Bus, Library and Hostel
            // must have the same values in both enums. By now the service window has done its
            // storing and its number is in s_, so a fee line that is refused does not take the
            // number back.
            refused = ApplyServiceFeeLine(cnn, s_, serviceFeeHead(cnn, ServiceKind(int(service))), kept);
        } catch (const std::exception &e) {
            // An error becomes a refusal, so that the screen below is still drawn with the new
            // service number before the words appear.
            refused = AdmissionRefusal{QString::fromUtf8(e.what()), AdmissionField::None};
        }
        showScreen();
        if (refused)
            ui::Msg::information(refused->message);
        return;
    }
    // The discount window gives back nothing that is put into s_ here, so the screen is drawn as
    // it was read.
    showScreen();
}

void FrmAdmission::applyRights()
{
    // The general rights go first, as they may switch any control on. The conditions that follow
    // can then only take away: a service button without a window ends up disabled, whatever the
    // user's rights are.
    users::ApplyRightsToFormControls(this);
    // The first three services lie on Command23 to Command25 in the order of the enum, so service
    // 1 has Command24.
    for (int i = 0; i < 3; ++i)
        findChild<QPushButton *>(QStringLiteral("Command%1").arg(23 + i))->setEnabled(hasServiceWindow(AdmissionService(i)));
    wardTypeChanged();
    // The fee month window is there only with the fee structures.
    if (!ui::hasQuickAddWindow(QStringLiteral("feemonth")))
        findChild<QPushButton *>(QStringLiteral("Command27"))->setEnabled(false);
}

void FrmAdmission::proposeRollNo()
{
    // A roll number that could not be read is said, and none is proposed in its place.
    const std::optional<qint64> roll = common::readOrSay(SetNextRollNo, codeOf(box("Text20")), codeOf(box("Text21")));
    // Replaces whatever the box held, and a failed read empties it. From here on the number counts
    // as proposed and no longer as typed, until the clerk edits it.
    box("Text35")->setText(roll ? QString::number(*roll) : QString());
    s_.rollNoTyped = false;
}

// ---- actions -------------------------------------------------------------------------------

void FrmAdmission::SaveAdmission()
{
    // A refusal without words is the field alone (or the check told it itself).
    const auto stop = [this](const AdmissionRefusal &r) {
        // The field is copied into the lambda because the refusal is a passing reference and may
        // be gone when the keyboard is finally moved.
        return parts::SaveStop{r.message, parts::SaveStop::Icon::Information, [this, f = r.focus] { focusField(f); }};
    };
    // Filled by the `save` step and read by the `saved` step. All the steps hold them by
    // reference, so they are declared out here and have to outlive the whole run.
    bool created = false;
    AdmissionOutcome done;
    parts::runEntrySave({
        .menuKey = menuKey(),
        .mode = s_.isNew ? ui::EntryMode::New : ui::EntryMode::Stored,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // The parents' incomes read whole: a box that holds no amount is named, nothing saved.
            if (!common::amountOfBox(box("Text69"), QStringLiteral("Father's Inc. P.A."))
                || !common::amountOfBox(box("Text70"), QStringLiteral("Mother's Inc. P.A.")))
                return parts::SaveStop{};
            // After the two incomes have been tested, because readBoxes takes them through
            // shownAmount without a refusal of its own. In the other order a text that is no
            // amount would already have gone into s_.
            readBoxes();
            std::optional<AdmissionRefusal> refusal;
            try {
                refusal = checkAdmissionHeader(common::Cnn(), s_, false);
                // Asked only when the header has passed, so that the clerk gets one refusal at a
                // time, the header's first.
                if (!refusal)
                    refusal = billNotPutBack(s_); // asked before the question, as the save asks it
            } catch (const db::Error &e) {
                // The error's words are shown like a refusal but without a field, so the keyboard
                // is not sent anywhere.
                refusal = AdmissionRefusal{e.message(), AdmissionField::None};
            }
            if (refusal)
                return stop(*refusal);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            // Works on s_ as the check read it; the boxes are not read a second time between the
            // question and the storing.
            const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s_);
            if (o.status != AdmissionOutcome::Done)
                return stop(o.refusal);
            // Kept apart from s_.isNew, which may already speak of the next record when the
            // `saved` step asks whether this one was new.
            created = o.created;
            done = o;
            return std::nullopt;
        },
        .saved =
            [&] {
                // A proposed roll number taken meanwhile: the pupil's form shows the one
                // stored while the note says so, then the screen moves on.
                if (!done.note.isEmpty()) {
                    box("Text35")->setText(QString::number(done.rollNo));
                    ui::Msg::information(done.note);
                }
                typed_ = false;
                showScreen();
                sayNumberNotRead();
                // After a new admission the keyboard goes to the class, ready for the next pupil;
                // after a changed one it goes to the number, to look up another.
                focusField(created ? AdmissionField::ClassName : AdmissionField::AdmissionNo);
            },
        .notSaved = QStringLiteral("Admission Not Saved ???"),
        .quietWithoutWords = true,
    });
}

// Four stages, each of which can end it: the check, the reading of her sheet lines, the clerk's
// answer and the delete itself. Nothing is deleted before the last of them.
void FrmAdmission::DeleteAdmission()
{
    readBoxes();
    std::optional<AdmissionRefusal> refusal;
    try {
        refusal = checkAdmissionDelete(common::Cnn(), s_);
    } catch (const db::Error &e) {
        refusal = AdmissionRefusal{e.message(), AdmissionField::AdmissionNo};
    }
    if (refusal) {
        say(*refusal);
        return;
    }
    // Her own lines on her class's sheets go with her: the question names them.
    PupilSheetLines lines;
    // The lines are read before the question because the question names them. If they cannot be
    // read the delete ends here, as the clerk could not be told what goes along.
    if (!common::readOrNone([&](db::Connection &cnn) {
            lines = pupilSheetLines(cnn, admissionNumber(s_.admissionNo).value_or(0));
        }))
        return;
    const QString sure = ui::areYouSureText(QStringLiteral("Delete"));
    if (!ui::Msg::question(lines.empty() ? sure
                                         : pupilSheetLinesWords(s_.studentName, lines) + QStringLiteral("\r") + sure))
        return;
    // Gets the very lines the question named, so that the delete works from what the clerk agreed
    // to.
    const AdmissionOutcome o = DeleteAdmissionRecord(common::Cnn(), s_, lines);
    if (o.status != AdmissionOutcome::Done) {
        say(o.refusal);
        return;
    }
    // On success s_ has been changed by the delete, and this draws what it left. After a refusal
    // the boxes are not drawn again.
    showScreen();
    sayNumberNotRead();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmAdmission::PrintPreview()
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // Printing goes by the number alone and reads the database, so what is typed but not yet
    // accepted is not on the print. A text that is no number asks for admission 0.
    const std::optional<qint64> n = admissionNumber(text1_->text());
    output::RunPrintFormReport(QStringLiteral("ADM"), QStringLiteral("0"), admissionPrintQueries(n.value_or(0)),
                               QString());
}

void FrmAdmission::ListAllAdmissions()
{
    label10_->clear();
    const QSignalBlocker quiet(grid3_);
    grid3_->Clear();
    grid3_->setCols(11);
    // Two rows even for an empty list: there must be a row below the heading for setCurrentCell(1,
    // 1) further down. Enter on that blank row only closes the list.
    grid3_->setRows(2);
    grid3_->setFixedRows(1);
    grid3_->setFixedCols(0);
    // A list that could not be read says so and does not open.
    const std::optional<std::vector<AdmissionListRow>> read = common::listOrSay(ListAdmissions);
    if (!read)
        return;
    const std::vector<AdmissionListRow> &rows = *read;
    // One row more than there are admissions, for the heading: three admissions make four rows.
    if (!rows.empty())
        grid3_->setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const AdmissionListRow &r = rows[i];
        // The admission number has to stay in column 0, from where eventFilter takes it when a
        // line is chosen. The order must also match the widths and headings below, which go by the
        // same index.
        const QString cells[11] = {r.admissionNo, r.admissionDate, r.studentName, r.registrationNo,
                                   r.rollNo,      r.className,     r.sectionName, r.cityName,
                                   r.stateName,   r.sessionName,   r.mediumName};
        for (int c = 0; c < 11; ++c)
            grid3_->setTextMatrix(int(i) + 1, c, cells[c]);
    }
    const int widths[11] = {1000, 1100, 3500, 2000, 1200, 1500, 1000, 2000, 2000, 1500, 2000};
    const char *headings[11] = {"Adm.No.", "Adm.Date", "Student Name", "Registration No.", "Roll No.", "Class",
                                "Section", "City",     "State",        "Session",          "Medium"};
    for (int c = 0; c < 11; ++c) {
        grid3_->setColWidth(c, widths[c]);
        grid3_->setColAlignmentFixed(c, 1);
        grid3_->setColAlignment(c, 1);
        grid3_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    frame10_->show();
    frame10_->raise();
    grid3_->setCurrentCell(1, 1);
    parts::paintCurrentCell(grid3_, parts::kCellOrange);
    grid3_->setFocus(Qt::OtherFocusReason);
}

void FrmAdmission::ToggleOpeningBalance()
{
    // Hiding leaves the keyboard alone; showing puts it on the bill number, where a new line
    // begins.
    showOpeningBalance(!openingShown_);
    if (openingShown_)
        box("Text62")->setFocus(Qt::OtherFocusReason);
}

// The opening-balance panel shown over the lower sections or hidden, the button's caption
// drawn from it.
void FrmAdmission::showOpeningBalance(bool shown)
{
    openingShown_ = shown;
    if (shown) {
        picture4_->show();
        picture4_->raise();
    } else {
        picture4_->hide();
        picture4_->setAutoFillBackground(true); // over the lower sections: painted, not see-through
    }
    command29_->setText(shown ? QStringLiteral("&Hide Op-Balance") : QStringLiteral("&Show Op-Balance"));
}

void FrmAdmission::BrowsePhoto()
{
    const std::optional<QByteArray> picked = masters::pickPhotoFile(this);
    if (!picked)
        return;
    const QByteArray &bytes = *picked;
    // The boxes are read before the photo is put into s_, since readBoxes would set photoFlag from
    // a check box that is not ticked yet.
    readBoxes();
    if (auto r = BrowseStudentPhoto(s_, bytes, logicalDpiX())) {
        say(*r);
        return;
    }
    // Drawn from s_.photo and not from the picked bytes, so that the clerk sees the picture the
    // entry really holds. The rest of the screen is left alone.
    common::setPictureBytes(image2_, s_.photo);
    // The tick is what readBoxes turns into photoFlag; without it the next action would read the
    // flag as false.
    check1_->setChecked(true);
}

// The common course of the line actions: read the boxes, do the step, then draw and go back to the
// line's first box for the next entry. A refused step returns before the drawing, so what was
// typed stays in the boxes to be corrected.
void FrmAdmission::lineStep(const std::function<std::optional<AdmissionRefusal>()> &step, const char *firstBox)
{
    readBoxes();
    if (auto r = step()) {
        say(*r);
        return;
    }
    showScreen();
    box(firstBox)->setFocus(Qt::OtherFocusReason);
}

void FrmAdmission::AddFeeLine()
{
    lineStep([this] { return AddAdmissionFeeLine(common::Cnn(), s_); }, "Text59");
}

void FrmAdmission::EditFeeLine()
{
    // Row 0 is the heading and the lines begin at 1, so grid row 3 is feeLines[2]. The range is
    // tested against s_ and not against the grid; an empty grid or the heading does nothing.
    const int r = grid1_->Row();
    if (r < 1 || r > int(s_.feeLines.size()))
        return;
    lineStep([this, r] { return RemoveAdmissionFeeLine(s_, r - 1); }, "Text59");
}

void FrmAdmission::LoadClassFees()
{
    // Reached by Ctrl+D in the fee name box, through eventFilter. It shares the course of a single
    // added line, so a refusal leaves the typed entry as it is.
    lineStep([this] { return LoadClassAdmissionFees(common::Cnn(), s_); }, "Text59");
}

namespace {

// A step on the opening-balance bills: a database error is refused on the bill number.
std::optional<AdmissionRefusal> billStep(const std::function<std::optional<AdmissionRefusal>()> &step)
{
    try {
        return step();
    } catch (const db::Error &e) {
        return AdmissionRefusal{e.message(), AdmissionField::BillNo};
    }
}

} // namespace

void FrmAdmission::AddBillLine()
{
    lineStep([this] { return billStep([this] { return AddOpeningBalanceLine(common::Cnn(), s_); }); }, "Text62");
}

void FrmAdmission::EditBillLine()
{
    // The same shift by one as for the fee lines, here against s_.bills. Unlike a fee line's
    // removal, a bill's also gets the connection, so it runs through billStep.
    const int r = grid2_->Row();
    if (r < 1 || r > int(s_.bills.size()))
        return;
    lineStep([this, r] { return billStep([this, r] { return RemoveOpeningBalanceLine(common::Cnn(), s_, r - 1); }); },
             "Text62");
}

void FrmAdmission::AddDocument()
{
    lineStep([this] { return AddSubmittedDocument(s_); }, "Text58");
}

void FrmAdmission::EditDocument()
{
    // Read first, because selectedDocument comes from the list's current row. lineStep is not
    // used: this step has no refusal to give, and without a chosen document nothing should be
    // drawn.
    readBoxes();
    if (s_.selectedDocument < 0)
        return;
    EditDocumentLine(s_);
    showScreen();
    box("Text58")->setFocus(Qt::OtherFocusReason);
}

// True means that the key has been dealt with and does not reach the widget. The list of
// admissions is looked at first and for events of other kinds too; the shortcuts below it are for
// key presses.
bool FrmAdmission::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid3_) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
            const int r = grid3_->Row();
            // Taken before the list is hidden. The list is closed and the keyboard moved first;
            // setting the number comes last, because it sends textChanged and so brings the
            // admission up through numberChanged.
            const QString number = r >= 1 ? grid3_->TextMatrix(r, 0) : QString();
            frame10_->hide();
            text1_->setFocus(Qt::OtherFocusReason);
            if (!number.isEmpty())
                text1_->setText(number);
            return true;
        }
        if (parts::routeListKey(event, grid3_, text1_, label10_, frame10_, false))
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (watched == box("Text59") && ctrl && k->key() == Qt::Key_D) {
            LoadClassFees();
            return true;
        }
        // Two ways between the fee name and the fee grid, Ctrl+A and F9; the bill panel below
        // answers to Ctrl+A alone. The key is used up even when the grid has no line, because a
        // line edit would otherwise take Ctrl+A as "select all".
        const bool toGrid = (ctrl && k->key() == Qt::Key_A) || k->key() == Qt::Key_F9;
        if (watched == box("Text59") && toGrid) {
            if (grid1_->Rows() >= 2) {
                grid1_->setFocus(Qt::OtherFocusReason);
                grid1_->setCurrentCell(1, 0);
            }
            return true;
        }
        if (watched == grid1_ && toGrid) {
            box("Text59")->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (watched == box("Text62") && ctrl && k->key() == Qt::Key_A) {
            if (grid2_->Rows() >= 2) {
                grid2_->setFocus(Qt::OtherFocusReason);
                grid2_->setCurrentCell(1, 0);
            }
            return true;
        }
        if (watched == grid2_ && ctrl && k->key() == Qt::Key_A) {
            box("Text62")->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Called both by the close event and by the destructor, and closed_ lets the work be done once. In
// the destructor the number box still exists, because Qt deletes the child widgets later, in the
// base class.
void FrmAdmission::windowClosing()
{
    if (closed_)
        return;
    // Set before the work and not after it, so that an attempt that fails is not repeated by the
    // destructor.
    closed_ = true;
    try {
        // Only the number is refreshed from its box; the other fields of the entry are not read
        // for closing. A database error ends here without words, as it must not leave a
        // destructor.
        s_.admissionNo = text1_->text();
        CloseAdmissionScreen(common::Cnn(), s_);
    } catch (const db::Error &) {
    }
}

void FrmAdmission::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

// ---- opening ---------------------------------------------------------------------------------

void registerAdmissionServiceWindow(AdmissionService service, AdmissionServiceWindow window)
{
    // A second registration for the same service replaces the first. A screen already open enables
    // its button the next time applyRights runs, which each showScreen does.
    serviceWindows()[service] = std::move(window);
}

QString admissionPrintQueries(qint64 admissionNo)
{
    // The admission alone; the layout links the other tables to it.
    const QStringList statements = {
        QStringLiteral("Select * From Admission Where Admissionno = %1").arg(admissionNo),
        QStringLiteral("Select * From Admissionfee"),
        QStringLiteral("Select * From Admissionfeedetail"),
        QStringLiteral("Select * From Party"),
        QStringLiteral("Select * From Documentdetail"),
        QStringLiteral("Select * From Document"),
        QStringLiteral("Select * From MFBHF"),
        QStringLiteral("Select * From Library"),
        QStringLiteral("Select * From Busstudent"),
        QStringLiteral("Select * From Hostalstudent")};
    // The statements travel as one text with "::" between them, so none of them may contain that
    // pair itself.
    return statements.join(QStringLiteral("::"));
}

QWidget *OpenStudentAdmission(const QString &number, QWidget *caller, int mode)
{
    // Mode 1 shows one given admission over its caller. The record is loaded before the window is
    // run, and null goes back because the window has been dealt with here. In mode 0 the screen
    // itself is returned, without an entry begun.
    if (mode == 1) {
        auto *screen = new FrmAdmission(1);
        masters::makeCalledWindow(screen);
        screen->ShowAdmission(number);
        masters::runBelowCaller(screen, caller);
        return nullptr;
    }
    // Mode 0: in the front panel when the main window has one, else a screen of its
    // own; the registry's opening then starts a new admission on it.
    auto *screen = new FrmAdmission(0);
    if (common::hooks::hostDocumentScreen(screen))
        parts::fitCanvasWindow(screen);
    return screen;
}

} // namespace raridi::students
