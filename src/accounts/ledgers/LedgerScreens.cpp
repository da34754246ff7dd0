/*
 * Builds the student, multi-student, party and employee ledger screens on the shared LedgerScreen
 * frame, and the chooser that opens account reports from the toolbar. On a ledger screen a lookup
 * box turns a typed or picked name into a code kept in a hidden box. A change of the account's
 * hidden box reloads the particulars beside the name and then empties the ledger grid, or refills
 * it at once on the multi-student screen. The constructors therefore build the boxes first, then
 * the key order and the lookups, then connect the code box, and call finishSetup after that. The
 * registration at the end binds the screens to their menu keys and declares their print forms.
 */
#include "accounts/ledgers/LedgerScreens.h"

#include "accounts/PartyLookup.h"
#include "accounts/ledgers/AccountLedger.h"
#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

// A Visual Basic colour, written blue-green-red: 0x80 blue, 0xC0 green, 0xFF red, a light orange.
// It has to pass through ui::vbColor before Qt uses it; read as RGB it would come out light blue.
const quint32 kCurrentCell = 0x80C0FF;

// Builds the two halves of a lookup: `find` matches a typed text against a table, and `openList`
// shows the pick list. The field and table names are captured by value because the lookup calls
// `find` long after this function has returned.
ui::LookupBoxConfig lookupConfig(const QString &nameField, const QString &codeField, const QString &table,
                                 const QString &extraField, std::function<void(QLineEdit *, QWidget *)> openList)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [=](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            if (auto row = common::findCodeAndName(text, nameField, codeField, table, extraField, common::Cnn()))
                return ui::LookupMatch{row->code, row->name};
        } catch (const std::exception &) {
        }
        // Reached both when no row matches and when the read throws, so the caller can't tell a
        // failed database read from an unknown name.
        return std::nullopt;
    };
    cfg.openList = std::move(openList);
    return cfg;
}

// An exception from the list ends here, because this runs inside a Qt event and Qt does not
// support exceptions passing through its event loop. The same holds for the other list openers
// below.
void pickClass(QLineEdit *box, QWidget *next)
{
    try {
        picklists::ShowPickList(box, QStringLiteral("Select Class As B From Class order By Classcode"),
                                QStringLiteral("CLASS LIST"), next);
    } catch (const std::exception &) {
    }
}

void pickSection(QLineEdit *box, QWidget *next)
{
    try {
        picklists::ShowPickList(box, QStringLiteral("Select [Section] As B From [Section] order By [Section]"),
                                QStringLiteral("SECTION LIST"), next);
    } catch (const std::exception &) {
    }
}

// The students of the class and section boxes (all admitted ones while the class box is
// empty): the WHERE clause added to `sql`, its values to `params`.
void whereClassAndSection(QString &sql, db::Params &params, const QLineEdit *classBox, const QLineEdit *sectionBox,
                          const QLineEdit *classCode, const QLineEdit *sectionCode)
{
    // The class box's text decides whether to filter, while the value bound is the code from the
    // hidden box. Both must therefore be in step before this runs. A section counts only together
    // with a class. With class code 5 and section code 2 the clause is "WHERE A.Classcode = ? AND
    // A.Sectioncode = ? " with 5 and 2 bound in that order. The trailing spaces matter, since the
    // callers append ORDER BY directly.
    if (classBox->text().trimmed().isEmpty()) {
        sql += QStringLiteral("WHERE A.Admissiondate IS NOT NULL ");
    } else {
        sql += QStringLiteral("WHERE A.Classcode = ? ");
        params.emplace_back(qint64(db::val(classCode->text())));
        if (!sectionBox->text().trimmed().isEmpty()) {
            sql += QStringLiteral("AND A.Sectioncode = ? ");
            params.emplace_back(qint64(db::val(sectionCode->text())));
        }
    }
}

// The student pick list, narrowed by the class and section boxes.
void pickStudent(QLineEdit *box, QWidget *next, const QLineEdit *classBox, const QLineEdit *sectionBox,
                 const QLineEdit *classCode, const QLineEdit *sectionCode)
{
    // The joins are LEFT joins, so a student whose class, city, session or medium has no matching
    // record is still listed, with that column empty. The selected columns, the headings, the
    // widths and the alignments are four parallel lists of 13 entries and have to be changed
    // together.
    QString sql = QStringLiteral(
        "SELECT A.Pcode, A.Admissionno, A.Admissiondate, A.Registrationno, A.Studentname, C.Class, S.[Section], A.Rollno, "
        "A.Fathername, T.City, R.State, N.[Session], L.Lmedium FROM Admission A "
        "LEFT JOIN Class C ON A.Classcode = C.Classcode LEFT JOIN [Section] S ON A.Sectioncode = S.Sectioncode "
        "LEFT JOIN City T ON A.City = T.CityCode LEFT JOIN State R ON A.State = R.StateCode "
        "LEFT JOIN [Session] N ON A.[Session] = N.Sessionno LEFT JOIN Lmedium L ON A.Lmedium = L.Lmediumno ");
    db::Params params;
    whereClassAndSection(sql, params, classBox, sectionBox, classCode, sectionCode);
    sql += QStringLiteral("ORDER BY A.Studentname, A.Admissionno");
    try {
        // The 4 is the column whose text goes back into the box, counted from 0: PCODE is 0 and
        // STUDENT NAME is 4. The code column is given width 1, so it is there but not readable.
        picklists::ShowMultiColumnPickList(
            box, sql, next,
            QStringLiteral("PCODE,ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,SESSION,MEDIUM"),
            QStringLiteral("1,1000,1100,2000,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
            QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"), 4, 0, params);
    } catch (const std::exception &) {
    }
}

// Leaving a box runs its lookup (a name it resolved itself keeps its code).
void validateByLookup(ui::KeyRouter *keys, ui::LookupBox *lb)
{
    // The validator keeps a bare pointer to the lookup, so the lookup has to live as long as the
    // router can still call it.
    keys->setValidator(lb->nameBox(), [lb] { return lb->resolve(); });
}

// A lookup from the name box to the code box on the table's fields (`extraField` a
// second field a typed text may match), going on to `next` after a choice.
ui::LookupBox *lookupBox(QLineEdit *name, QLineEdit *code, ui::KeyRouter *keys, QWidget *next, ui::LookupBoxConfig cfg)
{
    // Set before the lookup is constructed, because the configuration is handed over there. `cfg`
    // is this function's own copy, so the caller's configuration does not change.
    cfg.focusAfterChoice = next;
    auto *lb = new ui::LookupBox(name, code, cfg, keys);
    validateByLookup(keys, lb);
    return lb;
}

ui::LookupBox *simpleLookup(QLineEdit *name, QLineEdit *code, ui::KeyRouter *keys, QWidget *next, const QString &nameField,
                            const QString &codeField, const QString &table,
                            std::function<void(QLineEdit *, QWidget *)> openList, const QString &extraField = QString())
{
    return lookupBox(name, code, keys, next, lookupConfig(nameField, codeField, table, extraField, std::move(openList)));
}

// The account box: any ledger account by code or name.
ui::LookupBox *partyBox(QLineEdit *name, QLineEdit *code, ui::KeyRouter *keys, QWidget *next,
                        std::function<void(QLineEdit *, QWidget *)> openList)
{
    ui::LookupBoxConfig cfg;
    cfg.find = partyFinder();
    cfg.openList = std::move(openList);
    return lookupBox(name, code, keys, next, std::move(cfg));
}

// The lookup both student screens use: a typed text may match the student's name or the
// registration number, and the Pcode found goes into the code box.
ui::LookupBox *studentLookup(QLineEdit *name, QLineEdit *code, ui::KeyRouter *keys, QWidget *next,
                             std::function<void(QLineEdit *, QWidget *)> openList)
{
    return simpleLookup(name, code, keys, next, QStringLiteral("StudentName"), QStringLiteral("Pcode"),
                        QStringLiteral("Admission"), std::move(openList), QStringLiteral("Registrationno"));
}

// A multi-column pick list as a lookup's list.
std::function<void(QLineEdit *, QWidget *)> multiColumnList(const QString &sql, const QString &headings,
                                                             const QString &widths, const QString &alignments,
                                                             int returnColumn)
{
    // Copies the statement and the column texts into the returned function, which runs only when
    // the clerk opens the list, after the constructor's temporaries are gone. `returnColumn`
    // counts from 0: the party list passes 1 for NAME, the employee list 3.
    return [=](QLineEdit *box, QWidget *next) {
        try {
            picklists::ShowMultiColumnPickList(box, sql, next, headings, widths, alignments, returnColumn, 0);
        } catch (const std::exception &) {
        }
    };
}

// What the student ledgers print besides the ledger, and the title of their sheet.
QStringList studentPrintStatements()
{
    // These come after the frame's own first four statements, and the print gets one table per
    // statement in the same order. Reordering them here would reorder the tables that the layout
    // receives.
    return {QStringLiteral("Select * From Admission"), QStringLiteral("Select * From Class"),
            QStringLiteral("Select * From [Section]")};
}

// Built from what the boxes show at the moment of export, not from a fresh read. Student X of
// class V, section A gives "Student : X  Class : V A".
QString studentExportTitle(const QLineEdit *student, const QLineEdit *cls, const QLineEdit *section)
{
    return QStringLiteral("Student : ") + student->text() + QStringLiteral("  Class : ") + cls->text() + QLatin1Char(' ')
        + section->text();
}

// Positions and sizes are in twips, 1440 to the inch. The default height of 315, one text row, is
// 21 pixels at 96 dots per inch.
void place(QWidget *w, int left, int top, int width, int height = 315) { parts::placeTw(w, left, top, width, height); }

// One box of a ledger's entry frame with its caption on the same row: a lookup box the
// clerk types a name in, or a box that only shows what the account holds.
enum class BoxKind { Lookup, Display };
// The rows are filled by position in braces, so the order of these fields is part of every table
// below. `box` is the address of the screen's own pointer, through which placeBoxes hands back the
// box it creates.
struct EntryBox {
    int top;
    const char *labelName; // the caption's object name (empty: none)
    const char *caption;   // null: the box stands without a caption
    int labelLeft, labelWidth;
    QLineEdit **box;
    const char *boxName;
    BoxKind kind;
    int boxLeft, boxWidth;
};

// The captions and boxes built and placed on `frame`, row by row.
void placeBoxes(QWidget *frame, std::initializer_list<EntryBox> boxes)
{
    // Until this has run, the screen's box pointers have nothing to point at, so lookups, key
    // order and connections must come later in the constructor. A null caption skips the label and
    // its two measures, as for the section box, which shares the caption "Class & Section". An
    // empty label name still creates a label.
    for (const EntryBox &b : boxes) {
        if (b.caption)
            place(ledgerLabel(frame, QString::fromLatin1(b.labelName), QString::fromLatin1(b.caption)), b.labelLeft, b.top,
                  b.labelWidth);
        const QString name = QString::fromLatin1(b.boxName);
        *b.box = b.kind == BoxKind::Lookup ? ledgerLookupBox(frame, name) : ledgerDisplayBox(frame, name);
        place(*b.box, b.boxLeft, b.top, b.boxWidth);
    }
}

// The ledger's boxes in the order Enter and Tab go through them, "&Ok" its one button.
void fieldsInOrder(ui::KeyRouter *keys, QPushButton *ok, const QList<QWidget *> &order)
{
    // The same list feeds two mechanisms: the router's field order and Qt's Tab chain. The chain
    // is linked pair by pair, so A, B, C becomes A to B and then B to C. Qt needs the widgets to
    // be in the same window for that, so they must already have their parents.
    keys->setFields(order);
    keys->setButtons({ok}, nullptr);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void setStudentBoxes(const StudentParticulars &p, QLineEdit *name, QLineEdit *father, QLineEdit *regd, QLineEdit *roll,
                     QLineEdit *cls, QLineEdit *sec, QLineEdit *clsCode, QLineEdit *secCode)
{
    // The name box is left out on purpose of this loop: when no student is found its text stays
    // while the particulars go blank. Clearing first also keeps the last student's class codes
    // from surviving into a search for the next one.
    for (QLineEdit *b : {cls, sec, clsCode, secCode, father, regd, roll})
        b->clear();
    if (!p.found)
        return;
    // A record without a name does not wipe out the text already in the name box.
    if (!p.studentName.isEmpty())
        name->setText(p.studentName);
    father->setText(p.fatherName);
    regd->setText(p.registrationNo);
    roll->setText(p.rollNo);
    cls->setText(p.className);
    sec->setText(p.sectionName);
    // The codes come from the student's own record and not from looking up the class and section
    // names. The marking below has to follow the last setText, since it vouches for the texts then
    // standing in the boxes.
    clsCode->setText(p.classCode);
    secCode->setText(p.sectionCode);
    // The boxes now name the student's own records: leaving them keeps these codes.
    for (QLineEdit *box : {name, cls, sec})
        if (auto *lb = ui::LookupBox::of(box))
            lb->markResolved();
}

// The student's particulars, none where they cannot be read.
StudentParticulars studentParticulars(const QString &account)
{
    StudentParticulars p = common::readOrNone(readStudentParticulars, account);
    return p;
}

} // namespace

// ---- student ledger ----------------------------------------------------------------------

FrmSAcstatus::FrmSAcstatus(QWidget *parent)
    : LedgerScreen({QStringLiteral("FrmSAcstatus"), QStringLiteral("Students Account Ledger"),
                    QString::fromLatin1(kStudentLedgerMenuKey), kStudentLedgerForm, true, true, true, 13200, 7500, 950},
                   parent)
{
    QWidget *f = Frame1;
    // The two rows start at 120 and 520 twips; the lower one ends at 520 + 315 = 835, inside the
    // entry frame's height of 950. A third row would need a taller frame in the setup above.
    placeBoxes(f, {
        {120, "Label14", "Class & Section", 120, 1700, &Text12, "Text12", BoxKind::Lookup, 1850, 1800},
        {120, "", nullptr, 0, 0, &Text13, "Text13", BoxKind::Lookup, 3700, 950},
        {120, "", "Student Name", 4750, 1500, &Text11, "Text11", BoxKind::Lookup, 6300, 4000},
        {520, "", "Father Name", 120, 1700, &Text6, "Text6", BoxKind::Display, 1850, 2800},
        {520, "", "Regd. No.", 4750, 1500, &Text7, "Text7", BoxKind::Display, 6300, 1500},
        {520, "", "Roll No.", 7900, 900, &Text8, "Text8", BoxKind::Display, 8850, 1450},
    });
    place(Command1, 10500, 120, 2400, 715);
    // The hidden code boxes: Text5 holds the student's code, Text1 the class's and Text2 the
    // section's. The ledger is built from Text5; the other two only narrow the student list.
    parts::hiddenBoxes(f, {{&Text5, "Text5"}, {&Text1, "Text1"}, {&Text2, "Text2"}});

    fieldsInOrder(keys_, Command1, {Text12, Text13, Text11, Command1, MSHFlexGrid1});
    // The class and the section only narrow the student list: either may stay empty.
    simpleLookup(Text12, Text1, keys_, Text13, QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                 pickClass)
        ->setOptional(true);
    simpleLookup(Text13, Text2, keys_, Text11, QStringLiteral("[Section]"), QStringLiteral("Sectioncode"),
                 QStringLiteral("[Section]"), pickSection)
        ->setOptional(true);
    // The class and section boxes are read when the list opens, through `this`, so the list
    // follows whatever they hold at that time.
    studentLookup(Text11, Text5, keys_, Command1, [this](QLineEdit *box, QWidget *next) {
        pickStudent(box, next, Text12, Text13, Text1, Text2);
    });
    // Qt sends textChanged only when the text really differs, so choosing the same student again
    // leaves a built ledger standing. The details routine writes to the other boxes but not to
    // Text5, so it does not set this off again.
    connect(Text5, &QLineEdit::textChanged, this, [this] {
        ShowStudentLedgerDetails();
        accountChanged();
    });
    finishSetup();
}

QString FrmSAcstatus::accountCode() const { return Text5->text(); }
LedgerKind FrmSAcstatus::ledgerKind() const { return LedgerKind::Student; }
void FrmSAcstatus::fillLedger() { FillStudentLedger(Text5->text(), *MSHFlexGrid1); }
// -1 is no row's number, so the emptied grid names no summary row. A number left over from the
// previous ledger would still point at some row and treat it as the summary.
void FrmSAcstatus::setupGrid() { SetupStudentLedgerGrid(*MSHFlexGrid1); MSHFlexGrid1->setProperty(kSummaryRowProperty, -1); }

QStringList FrmSAcstatus::extraPrintStatements() const { return studentPrintStatements(); }
QString FrmSAcstatus::exportTitle() const { return studentExportTitle(Text11, Text12, Text13); }

// Finding a student also fills the class and section boxes, so the next student list is narrowed
// to that student's class and section. The arguments after the name are father, registration,
// roll, class, section and the two codes. They share one type, so the compiler does not notice a
// swap.
void FrmSAcstatus::ShowStudentLedgerDetails()
{
    setStudentBoxes(studentParticulars(Text5->text()), Text11, Text6, Text7, Text8, Text12, Text13, Text1, Text2);
}

// ---- multi-student ledger ------------------------------------------------------------------

FrmMultiSAcstatus::FrmMultiSAcstatus(QWidget *parent)
    : LedgerScreen({QStringLiteral("FrmMultiSAcstatus"), QStringLiteral("Students Account Ledger"),
                    QString::fromLatin1(kMultiStudentLedgerMenuKey), kStudentLedgerForm, true, true, true, 13200, 7740, 1420},
                   parent)
{
    QWidget *f = Frame1;
    placeBoxes(f, {
        {100, "Label14", "Class & Section", 120, 1700, &Text12, "Text12", BoxKind::Lookup, 1850, 1800},
        {100, "", nullptr, 0, 0, &Text13, "Text13", BoxKind::Lookup, 3700, 950},
    });
    // Shows the letters typed so far on the student list and is also the only place they are kept:
    // studentKey reads its text back, extends it and writes it again.
    Label4 = new QLabel(f);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color:#800000; font:bold 11pt;"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(Label4, 7000, 100, 5900);
    // Below the visible row: the student box, "&Ok", the particulars and the codes.
    placeBoxes(f, {
        {600, "", "Student Name", 120, 1500, &Text11, "Text11", BoxKind::Lookup, 1850, 4000},
    });
    place(Command1, 6000, 600, 1500);
    placeBoxes(f, {
        {1000, "", "Father Name", 120, 1500, &Text6, "Text6", BoxKind::Display, 1850, 2800},
        {1000, "", "Regd. No.", 4750, 1200, &Text7, "Text7", BoxKind::Display, 6000, 1500},
        {1000, "", "Roll No.", 7600, 900, &Text8, "Text8", BoxKind::Display, 8600, 1200},
    });
    parts::hiddenBoxes(f, {{&Text5, "Text5"}, {&Text1, "Text1"}, {&Text2, "Text2"}});

    // The student list between the entry frame and the ledger.
    auto *listFrame = new QFrame(this);
    // The object names and the members part ways here. The student list's frame is named "Frame2",
    // while the frame behind the member Frame2, which holds the ledger, is renamed "Frame3". A
    // search by object name and a use of the member thus reach different frames.
    listFrame->setObjectName(QStringLiteral("Frame2"));
    Frame2->setObjectName(QStringLiteral("Frame3"));
    // Adds the menu bar's height, converted to twips, to the fixed heights above the list. A menu
    // bar of 300 twips gives 300 + 740 + 1420 + 40 = 2500. The ledger then starts below the list
    // at 2500 + 2500 + 60 = 5060, which finishSetup is told further down.
    const int listTop = ui::pixelsToTwipsY(menuBar->height(), this) + 740 + setup().entryHeightTw + 40;
    const int listHeight = 2500;
    place(listFrame, 60, listTop, setup().widthTw - 120, listHeight);
    MSHFlexGrid2 = new ui::FlexGrid(listFrame);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    place(MSHFlexGrid2, 0, 0, setup().widthTw - 120, listHeight);
    MSHFlexGrid2->installEventFilter(this);
    Text13->installEventFilter(this);

    fieldsInOrder(keys_, Command1, {Text12, Text13, MSHFlexGrid2, MSHFlexGrid1, Text11, Command1});
    // Enter has no action of its own on the student list: moving to a row already loads that
    // student's ledger through RowColChange below.
    keys_->onKey(MSHFlexGrid2, Qt::Key_Return, [] {});
    // A class or section picked from its list refills the student list.
    classBox_ = simpleLookup(Text12, Text1, keys_, Text13, QStringLiteral("Class"), QStringLiteral("Classcode"),
                             QStringLiteral("Class"), [this](QLineEdit *box, QWidget *next) {
                                 // The order matters: the choice puts the class name into the box,
                                 // resolve turns it into the code in Text1, and only then can the
                                 // student list be read with that code. Without the resolve the
                                 // list would be filtered by the previous class. `classBox_` is
                                 // read when the list opens, by which time the assignment on this
                                 // statement is done.
                                 pickClass(box, next);
                                 classBox_->resolve();
                                 FillClassStudentList();
                             });
    sectionBox_ = simpleLookup(Text13, Text2, keys_, MSHFlexGrid2, QStringLiteral("[Section]"),
                               QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
                               [this](QLineEdit *box, QWidget *) {
                                   // The flag is taken and reset before the list opens, so one
                                   // double-click steers one opening only. After a choice the
                                   // focus goes to the student's name box when the mouse opened
                                   // the list, and to the student list otherwise.
                                   const bool byMouse = sectionByDoubleClick_;
                                   sectionByDoubleClick_ = false;
                                   // The cast is needed because the two branches are pointers to
                                   // different widget classes, for which the conditional operator
                                   // finds no common type by itself.
                                   pickSection(box, byMouse ? static_cast<QWidget *>(Text11) : MSHFlexGrid2);
                                   sectionBox_->resolve();
                                   FillClassStudentList();
                               });
    // Either may stay empty: the list holds every student then, or the whole class.
    classBox_->setOptional(true);
    sectionBox_->setOptional(true);
    studentLookup(Text11, Text5, keys_, Command1, [this](QLineEdit *box, QWidget *next) {
        pickStudent(box, next, Text12, Text13, Text1, Text2);
    });
    // Unlike the single-student screen, this one fills the ledger at once instead of waiting for
    // "&Ok", so walking down the student list shows one ledger after another.
    connect(Text5, &QLineEdit::textChanged, this, [this] {
        ShowMultiStudentLedgerDetails();
        fillLedger();
    });
    // The signal also comes when only the column changes. `shownRow_` remembers the row already
    // loaded, so a move sideways does not read the ledger again. Row 0 holds the headings and is
    // skipped; column 0 holds the student's code.
    connect(MSHFlexGrid2, &ui::FlexGrid::RowColChange, this, [this] {
        const int r = MSHFlexGrid2->Row();
        if (r >= 1 && r != shownRow_) {
            shownRow_ = r;
            Text5->setText(MSHFlexGrid2->TextMatrix(r, 0));
        }
    });
    // The painting routine colours whichever cell is current at the time. Clearing on LeaveCell
    // therefore relies on the signal coming while the old cell is still the current one.
    connect(MSHFlexGrid2, &ui::FlexGrid::EnterCell, this, [this] { paintListCell(true); });
    connect(MSHFlexGrid2, &ui::FlexGrid::LeaveCell, this, [this] { paintListCell(false); });
    connect(MSHFlexGrid2, &ui::FlexGrid::GotFocus, this, [this] { paintListCell(true); });
    connect(MSHFlexGrid2, &ui::FlexGrid::LostFocus, this, [this] { paintListCell(false); });
    finishSetup(listTop + listHeight + 60);
    // Has to be the last step: filling the list selects its first student, which changes Text5 and
    // so writes a ledger into MSHFlexGrid1 straight away.
    FillClassStudentList();
}

QString FrmMultiSAcstatus::accountCode() const { return Text5->text(); }
LedgerKind FrmMultiSAcstatus::ledgerKind() const { return LedgerKind::Student; }
void FrmMultiSAcstatus::fillLedger() { FillStudentLedger(Text5->text(), *MSHFlexGrid1); }
void FrmMultiSAcstatus::setupGrid()
{
    SetupMultiStudentLedgerGrid(*MSHFlexGrid1);
    MSHFlexGrid1->setProperty(kSummaryRowProperty, -1);
}

QStringList FrmMultiSAcstatus::extraPrintStatements() const { return studentPrintStatements(); }
QString FrmMultiSAcstatus::exportTitle() const { return studentExportTitle(Text11, Text12, Text13); }

QString FrmMultiSAcstatus::searchText() const { return Label4->text(); }

void FrmMultiSAcstatus::ShowMultiStudentLedgerDetails()
{
    setStudentBoxes(studentParticulars(Text5->text()), Text11, Text6, Text7, Text8, Text12, Text13, Text1, Text2);
    // setStudentBoxes leaves the name standing when it finds nobody. With no student selected that
    // would leave the last name above an empty ledger, so it is cleared here.
    if (Text5->text().trimmed().isEmpty())
        Text11->clear();
}

// Reads the students of the class and section boxes, rebuilds the list from scratch and makes its
// first student current, which loads that student's ledger. An empty result clears the student's
// code instead.
void FrmMultiSAcstatus::FillClassStudentList()
{
    QString sql = QStringLiteral("SELECT A.Pcode, A.Admissionno, A.Registrationno, A.Studentname, C.Class, S.[Section], "
                                 "A.Rollno, A.Fathername FROM Admission A "
                                 "LEFT JOIN Class C ON A.Classcode = C.Classcode "
                                 "LEFT JOIN [Section] S ON A.Sectioncode = S.Sectioncode ");
    db::Params params;
    whereClassAndSection(sql, params, Text12, Text13, Text1, Text2);
    sql += QStringLiteral("ORDER BY A.Classcode, A.Sectioncode, A.Rollno, A.Admissionno");
    // A list that could not be read says so and shows no student, as an empty class does.
    const QList<QStringList> rows = common::listOrNone([&](db::Connection &cnn) {
        QList<QStringList> read;
        auto rs = cnn.query(sql, params);
        while (rs.next()) {
            QStringList row;
            // Copies the eight selected columns by position. The 8 recurs in the widths, the
            // column count and the heading loop, and the select list and headings must match it
            // too.
            for (int i = 0; i < 8; ++i)
                row << rs.text(i);
            read << row;
        }
        return read;
    });
    const QStringList headings = {QStringLiteral("PCODE"), QStringLiteral("ADM NO."), QStringLiteral("REGD NO"),
                                  QStringLiteral("STUDENT NAME"), QStringLiteral("CLASS"), QStringLiteral("SECTION"),
                                  QStringLiteral("ROLL NO"), QStringLiteral("FATHER NAME")};
    const int widths[8] = {1, 1000, 1500, 3500, 1000, 1000, 1000, 3500};
    auto *g = MSHFlexGrid2;
    {
        // Holds back the grid's signals while it is cleared and resized, since a RowColChange in
        // the middle would load a student from a half-built list. The block ends before the first
        // row is made current, because that signal is wanted.
        const QSignalBlocker quiet(g);
        g->Clear();
        // One row more than there are students, for the headings: 30 students make 31 rows, none
        // leaves the heading row alone.
        g->setRows(rows.size() + 1);
        g->setCols(8);
        g->setFixedCols(0);
        g->setFixedRows(1);
        for (int c = 0; c < 8; ++c) {
            g->setTextMatrix(0, c, headings[c]);
            g->setColWidth(c, widths[c]);
            g->setColAlignment(c, 1);
            g->setColAlignmentFixed(c, 1);
        }
        g->setColWidth(0, 15); // too narrow to read; a choice still gives its code
        g->setRowTexts(1, rows);
    }
    // The row numbers now belong to a new list, so row 1 must count as not yet shown even if row 1
    // of the old list was the last one loaded.
    shownRow_ = -1;
    if (rows.isEmpty()) {
        // No student: nothing is shown beside an empty list.
        Text5->clear();
        return;
    }
    // Column 3 is STUDENT NAME. As the search looks in the current column, typing on a freshly
    // filled list searches by name.
    g->setCurrentCell(1, 3);
    if (shownRow_ != 1) { // the cell was already current: show its student all the same
        shownRow_ = 1;
        Text5->setText(g->TextMatrix(1, 0));
    }
}

void FrmMultiSAcstatus::paintListCell(bool current)
{
    auto *g = MSHFlexGrid2;
    // With the heading row alone, or while the heading row is current, there is no student cell to
    // colour.
    if (g->Rows() < 2 || g->Row() < 1)
        return;
    g->setCellBackColor(current ? ui::vbColor(kCurrentCell) : QColor());
}

// Takes one typed character, or 8 for Backspace, keeps the search text in upper case and searches
// again. "SH" followed by "a" becomes "SHA"; Backspace makes it "SH" again.
void FrmMultiSAcstatus::studentKey(int keyAscii)
{
    QString text = Label4->text();
    if (keyAscii == 8) {
        // Trailing spaces are dropped before the last letter is, so Backspace on "SHA " gives "SH"
        // and not "SHA".
        const QString t = text.trimmed();
        if (!t.isEmpty())
            text = t.left(t.size() - 1).toUpper();
    } else {
        text = (text + QChar(keyAscii)).toUpper();
    }
    // A text of spaces alone counts as no search, so a space typed first does not start one.
    if (text.trimmed().isEmpty())
        text.clear();
    Label4->setText(text);
    searchList();
}

// Moves the list to the first row whose cell in the current column begins with the search text,
// ignoring case. When none does, the current row and its ledger stay.
void FrmMultiSAcstatus::searchList()
{
    auto *g = MSHFlexGrid2;
    if (g->Rows() < 2)
        return;
    const QString text = Label4->text();
    // The colour applies to the current cell, so it has to be taken off before the row is changed
    // below.
    g->setCellBackColor(QColor());
    // An emptied search text goes back to the first student instead of staying at the last match.
    if (text.isEmpty()) {
        g->setTopRow(1);
        g->setRow(1);
        g->setCellBackColor(ui::vbColor(kCurrentCell));
        return;
    }
    // Only as many letters of a cell are compared as were typed: for "SHA" k is 3, and the first
    // three letters of each cell are held against it, from row 1 downwards.
    const int k = int(text.trimmed().size());
    const int col = g->Col();
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, col).trimmed().left(k).compare(text, Qt::CaseInsensitive) == 0) {
            g->setTopRow(r);
            g->setRow(r);
            g->setCellBackColor(ui::vbColor(kCurrentCell));
            return;
        }
    }
}

bool FrmMultiSAcstatus::eventFilter(QObject *watched, QEvent *event)
{
    // Only notes that the mouse was used and lets the event go on, so the double-click still has
    // its usual effect. The section list's opener reads the note.
    if (watched == Text13 && event->type() == QEvent::MouseButtonDblClick)
        sectionByDoubleClick_ = true;
    if (watched == MSHFlexGrid2 && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        if (key == Qt::Key_Backspace) {
            studentKey(8);
            return true;
        }
        const QString t = ke->text();
        // Only a single printable character typed without Ctrl belongs to the search. Esc must
        // pass on to reach the frame's closing question, Tab and Enter keep their own roles, and
        // Ctrl combinations remain free for the menu shortcuts. Arrow keys carry no printable text
        // and so still move through the list. Returning true keeps a searched letter from the grid
        // itself.
        if (key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return
            && key != Qt::Key_Enter && t.size() == 1 && t.at(0).isPrint() && !(ke->modifiers() & Qt::ControlModifier)) {
            studentKey(t.at(0).unicode());
            return true;
        }
    }
    return LedgerScreen::eventFilter(watched, event);
}

// ---- one account's ledger ------------------------------------------------------------------

QString OneAccountLedger::accountCode() const
{
    // On these screens the hidden Text1 holds the account's code. On the student screens the box
    // of that name holds the class code, and the account is in Text5.
    return Text1->text();
}

void OneAccountLedger::setupGrid()
{
    // The party and the employee ledger share this one grid layout; what differs is the fill
    // routine each of them calls.
    SetupEmployeeLedgerGrid(*MSHFlexGrid1);
    MSHFlexGrid1->setProperty(kSummaryRowProperty, -1);
}

// Creates the hidden code box, so a screen calls this after placing its own boxes, since `nameBox`
// must exist, and before attaching the lookup that writes into Text1.
void OneAccountLedger::placeAccountBox(QLineEdit *nameBox)
{
    place(Command1, 10500, 120, 2400, 715);
    Text1 = parts::hiddenBox(Frame1, QStringLiteral("Text1"));
    fieldsInOrder(keys_, Command1, {nameBox, Command1, MSHFlexGrid1});
}

// The last call of a derived constructor. It is made from that constructor's body, not from this
// base class's, so virtual calls made during the setup already reach the derived screen's own
// routines.
void OneAccountLedger::finishAccountSetup()
{
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        showParticulars();
        accountChanged();
    });
    finishSetup();
}

// ---- party ledger --------------------------------------------------------------------------

FrmAcstatus::FrmAcstatus(QWidget *parent)
    : OneAccountLedger({QStringLiteral("FrmAcstatus"), QStringLiteral("Party Account Ledger"),
                        QString::fromLatin1(kPartyLedgerMenuKey), kPartyLedgerForm, false, false, false, 13200, 7500,
                        950},
                       parent)
{
    // The three false values in the setup above set this screen apart from the others: its text
    // boxes select their text instead of using the focus highlight, a grid of headings alone may
    // be exported, and Ctrl+P and Ctrl+M are not bound.
    QWidget *f = Frame1;
    placeBoxes(f, {
        {120, "Label5", "Party Account Name", 120, 2040, &Text11, "Text11", BoxKind::Lookup, 2190, 3660},
        {120, "Label6", "Address", 5950, 1000, &Text5, "Text5", BoxKind::Display, 7000, 3400},
        {520, "Label4", "Under A/c Group", 120, 1900, &Text2, "Text2", BoxKind::Display, 2050, 3800},
        {520, "Label7", "City", 5950, 600, &Text6, "Text6", BoxKind::Display, 6600, 1750},
        {520, "Label8", "State", 8400, 600, &Text7, "Text7", BoxKind::Display, 9000, 1400},
    });
    placeAccountBox(Text11);
    // An account without a group still appears in the list, because the group is a LEFT JOIN. The
    // nine columns match nine headings, widths and alignments, and the final 1 returns NAME to the
    // box.
    partyBox(Text11, Text1, keys_, Command1,
             multiColumnList(QStringLiteral("SELECT Party.Pcode, Party.Pname, Party.Address1, Party.Address2, "
                                            "Party.City, Party.State, Party.Phone, Party.Mobile, "
                                            "AccountGroup.Groupname FROM Party LEFT JOIN AccountGroup ON "
                                            "Party.Acctype = AccountGroup.Groupno ORDER BY Party.Pname, Party.Pcode"),
                             QStringLiteral("CODE NO,NAME,ADDRESS1,ADDRESS2,CITY,STATE,PHONE,MOBILE,UNDER A/C GROUP"),
                             QStringLiteral("1000,3500,3500,3500,2000,2000,2000,2000,3000"),
                             QStringLiteral("1,1,1,1,1,1,1,1,1"), 1));
    finishAccountSetup();
}

void FrmAcstatus::fillLedger() { FillPartyLedger(Text1->text(), *MSHFlexGrid1); }
LedgerKind FrmAcstatus::ledgerKind() const { return LedgerKind::Party; }
QString FrmAcstatus::exportTitle() const { return QStringLiteral("Party : ") + Text11->text(); }

void FrmAcstatus::showParticulars()
{
    // The name box is not touched here, unlike on the student screens. An account that cannot be
    // read leaves these boxes blank.
    for (QLineEdit *b : {Text2, Text5, Text6, Text7})
        b->clear();
    PartyParticulars p = common::readOrNone(readPartyParticulars, Text1->text());
    Text2->setText(p.groupName);
    Text5->setText(p.address);
    Text6->setText(p.city);
    Text7->setText(p.state);
}

// ---- employee ledger -----------------------------------------------------------------------

FrmEmpAcstatus::FrmEmpAcstatus(QWidget *parent)
    : OneAccountLedger({QStringLiteral("FrmEmpAcstatus"), QStringLiteral("Employees Account Ledger"),
                        QString::fromLatin1(kEmployeeLedgerMenuKey), kEmployeeLedgerForm, true, true, true, 13200, 7500,
                        950},
                       parent)
{
    QWidget *f = Frame1;
    placeBoxes(f, {
        {120, "Label14", "Employee Name", 120, 1700, &Text18, "Text18", BoxKind::Lookup, 1850, 3800},
        {120, "", "Department", 5750, 1300, &Text5, "Text5", BoxKind::Display, 7100, 3300},
        {520, "", "Father Name", 120, 1700, &Text2, "Text2", BoxKind::Display, 1850, 3800},
        {520, "", "Designation", 5750, 1300, &Text6, "Text6", BoxKind::Display, 7100, 3300},
    });
    placeAccountBox(Text18);
    // City and State are each joined twice: C1 and S1 for the correspondence address, C2 and S2
    // for the permanent one. The 21 columns have to stay in step with the headings, widths and
    // alignments; column 3, counted from 0, is the name returned. A typed text may also match the
    // employee code, the last argument.
    simpleLookup(
        Text18, Text1, keys_, Command1, QStringLiteral("EmpName"), QStringLiteral("Pcode"), QStringLiteral("Empmaster"),
        multiColumnList(QStringLiteral("SELECT E.Pcode, E.Empno, E.Empcode, E.Empname, E.Fathername, E.Sex, E.Birthdate, "
                                       "E.Cadd1, E.Cadd2, C1.City, S1.State, E.Cpin, E.Cphone, E.Padd1, E.Padd2, C2.City, "
                                       "S2.State, E.PPin, E.Pphone, E.Joiningdate, E.Maritalstatus FROM Empmaster E "
                                       "LEFT JOIN City C1 ON E.Ccity = C1.CityCode LEFT JOIN State S1 ON E.Cstate = S1.StateCode "
                                       "LEFT JOIN City C2 ON E.Pcity = C2.CityCode LEFT JOIN State S2 ON E.Pstate = S2.StateCode "
                                       "ORDER BY E.Empno"),
                        QStringLiteral("Pcode,EMP NO,EMP CODE,NAME,FATHER NAME,SEX,D.O.B,CORRESPONDANCE ADDRESS1,"
                                       "ADDRESS2,CITY,STATE,PIN,PHONE,PERMANENT ADDRESS1,ADDRESS2,CITY,STATE,PIN,"
                                       "PHONE,JOINING DATE,MARITAL STATUS"),
                        QStringLiteral("1,1000,1500,3500,3500,1000,1200,3000,3000,2000,2000,1000,2000,3000,"
                                       "3000,2000,2000,1000,2000,1500,2000"),
                        QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"), 3),
        QStringLiteral("Empcode"));
    finishAccountSetup();
}

void FrmEmpAcstatus::fillLedger() { FillEmployeeLedger(Text1->text(), *MSHFlexGrid1); }
LedgerKind FrmEmpAcstatus::ledgerKind() const { return LedgerKind::Employee; }

QStringList FrmEmpAcstatus::extraPrintStatements() const
{
    return {QStringLiteral("Select * From Empmaster"), QStringLiteral("Select * From Department"),
            QStringLiteral("Select * From Designation")};
}

QString FrmEmpAcstatus::exportTitle() const { return QStringLiteral("Employee : ") + Text18->text(); }

void FrmEmpAcstatus::showParticulars()
{
    for (QLineEdit *b : {Text2, Text5, Text6})
        b->clear();
    // The read takes today's date along with the code, not a date from the ledger's lines.
    EmployeeParticulars p = common::readOrNone(readEmployeeParticulars, Text1->text(), Date::today());
    Text2->setText(p.fatherName);
    Text5->setText(p.department);
    Text6->setText(p.designation);
}

// ---- the account status chooser ---------------------------------------------------------------

QStringList accountStatusEntries()
{
    // Runs parallel to accountStatusKeys: the position chosen here picks the menu key there.
    // Position 2, "OTHERS ACCOUNT STATUS", opens the party ledger. An entry added, removed or
    // moved in one list needs the same change in the other, or the chooser opens the wrong screen.
    return {QStringLiteral("STUDENT ACCOUNT STATUS"), QStringLiteral("EMPLOYEES A/C STATUS"),
            QStringLiteral("OTHERS ACCOUNT STATUS"),  QStringLiteral("P/L ACCOUNT STATUS"),
            QStringLiteral("NET SALES PROFIT"),       QStringLiteral("BALANCE SHEET"),
            QStringLiteral("ACCOUNTS BALANCES"),      QStringLiteral("RARIDI FEE REGISTER"),
            QStringLiteral("SALES REGISTER"),         QStringLiteral("PURCHASE REGISTER"),
            QStringLiteral("TRAIL BALANCE")};
}

QStringList accountStatusKeys()
{
    return {QString::fromLatin1(kStudentLedgerMenuKey), QString::fromLatin1(kEmployeeLedgerMenuKey),
            QString::fromLatin1(kPartyLedgerMenuKey),   QStringLiteral("mnuplacc(0)"),
            QStringLiteral("mnusalesprofit(0)"),        QStringLiteral("mnubalancesheet(0)"),
            QStringLiteral("mnuAcbalance(0)"),          QStringLiteral("mnuMreceipt(14)"),
            QStringLiteral("mnusalesledger(0)"),        QStringLiteral("mnuPurchledger(0)"),
            QStringLiteral("mnuTrialbalance(0)")};
}

void ChooseAccountStatus()
{
    const picklists::TaskChoice choice = picklists::ShowTaskPicker(accountStatusEntries(), 6055);
    const QStringList keys = accountStatusKeys();
    // An index outside the list, such as a negative one, opens nothing.
    if (choice.index < 0 || choice.index >= keys.size())
        return;
    auto &reg = ui::ScreenRegistry::instance();
    const QString key = keys.at(choice.index);
    // An entry whose menu key has no screen bound to it does nothing, without a message.
    if (reg.isBound(key))
        reg.open(key);
}

// ---- registration -------------------------------------------------------------------------------

void registerLedgerScreens(ui::ScreenRegistry &registry)
{
    // A party's or an employee's ledger runs to seven-figure amounts and balances (the
    // cash account, a fee head, a year's salary), which its text print holds at 12
    // characters an inch; a student's ledger holds its own at 10.
    auto form = [](int no, const char *name, const char *display, const char *layout, double charPerInch) {
        // The layout name serves as the style's name too. The characters per inch decide how much
        // fits on a line: over 8 inches, 12 an inch hold 96 characters and 10 an inch hold 80.
        output::PrintableForm f;
        f.formno = no;
        f.fixedNumber = true;
        f.formname = QString::fromLatin1(name);
        f.displayName = QString::fromLatin1(display);
        f.style.name = QString::fromLatin1(layout);
        f.style.layout = QString::fromLatin1(layout);
        f.style.charPerInch = charPerInch;
        output::registerPrintableForm(f);
    };
    // The single-student and multi-student screens both use this form number, so a change to this
    // form affects the print of both.
    form(kStudentLedgerForm, "SAC", "STUDENT A/C LEDGER", "SAC", 10);
    form(kPartyLedgerForm, "SACPARTY", "PARTY A/C LEDGER", "SACPARTY", 12);
    form(kEmployeeLedgerForm, "SACEMP", "EMPLOYEE A/C LEDGER", "SACEMP", 12);
    // The ledger layouts of earlier releases printed the vouchers' posting rows; one that
    // a school edited is kept, and the clerk is told what the current one prints.
    for (const auto &[layout, what] : {std::pair{"SAC", "the student ledger"}, std::pair{"SACPARTY", "the party ledger"},
                                       std::pair{"SACEMP", "the employee ledger"}})
        output::registerEarlierLayoutDesign(
            {QString::fromLatin1(layout), QStringLiteral("Voucherdetail"), QString::fromLatin1(what),
             QStringLiteral("the vouchers' posting keys (SMFee1, SMADJ601) and their remarks"),
             QStringLiteral("the ledger as its screen shows it, with the screen's references (DBILL::1, RCP::624) "
                            "and particulars")});

    // The keys are the same constants the constructors pass as their menu key, so a screen opens
    // under the item whose rights it applies. Each opening creates a new window. The two student
    // ledgers share a title and differ only by key.
    registry.registerScreen(QString::fromLatin1(kStudentLedgerMenuKey), QStringLiteral("Students Account Ledger"),
                            [] { return new FrmSAcstatus; });
    registry.registerScreen(QString::fromLatin1(kMultiStudentLedgerMenuKey), QStringLiteral("Students Account Ledger"),
                            [] { return new FrmMultiSAcstatus; });
    registry.registerScreen(QString::fromLatin1(kPartyLedgerMenuKey), QStringLiteral("Party Account Ledger"),
                            [] { return new FrmAcstatus; });
    registry.registerScreen(QString::fromLatin1(kEmployeeLedgerMenuKey), QStringLiteral("Employees Account Ledger"),
                            [] { return new FrmEmpAcstatus; });
    // The toolbar's chooser opens nothing of its own: each entry goes through its menu
    // item, whose rights apply.
    registry.registerScreen(QString::fromLatin1(kAccountStatusChooserKey), QString(), []() -> QWidget * {
        ChooseAccountStatus();
        return nullptr;
    });
}

} // namespace raridi::accounts
