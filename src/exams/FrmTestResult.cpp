/*
 * Runs a marks sheet for one regular test, in which students are entered one at a time on a line
 * above the grid. Picking a student sets the hidden admission number, whose change signal fills
 * the registration, roll and father boxes; Ok checks the line and appends it as a grid row. Enter
 * or a double click on a row moves it back into the line to be changed. The grid is the only store
 * of accepted lines: entry() reads the sheet from it, and its admission numbers go to the check of
 * each new line. The constructor must create the controls before the key order and look-ups that
 * refer to them.
 */
#include "exams/FrmTestResult.h"

#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "exams/ExamWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"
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
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// Stays above kSpec, which reads this string while it is itself being initialised: objects in one
// source file are initialised in the order they are defined.
const QString kMenuKey = QString::fromLatin1(kTestResultMenuKey);

// Entries are matched to the members of MarksSheetSpec by position, so a new or moved member there
// needs the same change here. Text23, Text14 and Text12 are the object names the constructor gives
// to the boxes.
const MarksSheetSpec kSpec{&testSheetKind,
                           kMenuKey,
                           QStringLiteral("Test Result"),
                           "RegularTest Name",
                           QStringLiteral("Text23"),
                           QStringLiteral("Text23"),
                           {{"Text14", "Full Marks"}, {"Text12", "Pass"}},
                           kTestColMarks,
                           previewTestResultSheet};

} // namespace

// Controls are built frame by frame from the top down, then the student look-up, then the key
// router. The later parts fetch boxes by object name, so a box has to be created and named before
// the step that asks for it.
FrmTestResult::FrmTestResult(QWidget *parent) : MarksSheetScreen(kSpec, parent)
{
    parts::Header header =
        beginWindow(QStringLiteral("FrmTestResult"), 13260, 7560, QStringLiteral("Raridi Regular Tests Result"));
    setHeaderBanners(header, "Raridi", "Tests Result", true);

    // Takes the same top as the box beside it and drops the caption by 30, so both end on one
    // line: for top 200 the label covers 230 to 515 and a box of height 315 covers 200 to 515.
    auto label = [](QWidget *frame, const QString &caption, int left, int top, int width) {
        parts::placeTw(parts::label(frame, QStringLiteral("Label5"), caption), left, top + 30, width, 285);
    };
    // The sheet header.
    auto *head = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(head, 60, 720, 13155, 1000);
    label(head, QStringLiteral("Serial No."), 120, 200, 1000);
    number_ = parts::entryBox(head, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(number_, 1130, 200, 1275, 315);
    controls_.insert(QStringLiteral("Text1"), number_);
    label(head, QStringLiteral("S. Date"), 2500, 200, 700);
    parts::placeTw(maskedDateBox(head, QStringLiteral("MaskEdBox1"), controls_), 3200, 200, 1275, 315);
    // The box name after each master list is the next stop, forming the chain Text23, Text24,
    // Text25, Text26, Text27, Text14. A new look-up has to be linked in at both sides. Section has
    // no caption of its own and sits to the right of the class box.
    addHeaderLookups(
        head, LookupLook::YellowOnPurple,
        {{"Label5", "Test Name     ", 4600, 1050, "Text23", "Text7", &masterlist::kRegularTest, "Text24", "Command5",
          5650, 200, 3135},
         {"Label5", "Session", 9250, 800, "Text24", "Text8", &masterlist::kSession, "Text25", "Command8", 10050, 200,
          1935},
         {"Label5", "Class   ", 120, 1000, "Text25", "Text9", &masterlist::kClass, "Text26", "Command7", 1130, 590,
          2115},
         {nullptr, nullptr, 0, 0, "Text26", "Text11", &masterlist::kSection, "Text27", "Command9", 3700, 590, 555},
         {"Label5", "Subject", 4750, 800, "Text27", "Text10", &masterlist::kSubject, "Text14", "Command6", 5650, 590,
          3135}});
    const struct {
        const char *name, *caption;
        int labelLeft, left;
    } marks[] = {{"Text14", "Full Marks", 9250, 10300}, {"Text12", "Pass", 11250, 11800}};
    // The caption is made before its box on purpose for Pass: the label runs from 11250 to 12300
    // while the box starts at 11800, and a later sibling is stacked above an earlier one.
    for (const auto &m : marks) {
        label(head, QString::fromLatin1(m.caption), m.labelLeft, 590, 1050);
        QLineEdit *b = parts::entryBox(head, QString::fromLatin1(m.name), 30);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        installMarksKeyFilter(b);
        parts::placeTw(b, m.left, 590, 855, 315);
        controls_.insert(b->objectName(), b);
    }
    // The examiner is not entered here: its boxes lie below the frame, hidden.
    {
        // Both boxes are entered in controls_ like the visible ones, but whatever they hold does
        // not reach the sheet, because entry() sets the examiner to 0.
        QLineEdit *examiner = parts::hiddenBox(head, QStringLiteral("Text28"));
        controls_.insert(examiner->objectName(), examiner);
        controls_.insert(QStringLiteral("Text20"), parts::hiddenBox(this, QStringLiteral("Text20")));
    }
    addPlusButtons(head, true, {{"Command5", "Text23", "Click Here To Add New Exam", 8800, 200},
                          {"Command8", "Text24", "Click Here To Add New Session", 12000, 200},
                          {"Command7", "Text25", "Click Here To Add New Class", 3260, 590},
                          {"Command9", "Text26", "Click Here To Add New Section", 4270, 590},
                          {"Command6", "Text27", "Click Here To Add New Subject", 8800, 590}});

    // The student line.
    auto *line = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(line, 60, 1680, 13155, 795);
    const struct {
        const char *name, *caption;
        int left, width;
    } fields[] = {{"Text15", "Student Name", 120, 4335}, {"Text16", "Registration No. ", 4500, 1575},
                  {"Text17", "Roll No. ", 6120, 915},    {"Text18", "Father Name", 7080, 4335},
                  {"Text19", "Marks", 11460, 915}};
    for (const auto &f : fields) {
        parts::placeTw(parts::label(line, QStringLiteral("Label7"), QString::fromLatin1(f.caption)), f.left, 180,
                       f.width, 240);
        QLineEdit *b = parts::entryBox(line, QString::fromLatin1(f.name), 30);
        parts::placeTw(b, f.left, 420, f.width, 315);
        controls_.insert(b->objectName(), b);
    }
    student_ = box(QStringLiteral("Text15"));
    {
        QPalette p = student_->palette();
        p.setColor(QPalette::Base, QColor(64, 0, 64));
        p.setColor(QPalette::Text, QColor(255, 255, 0));
        student_->setPalette(p);
    }
    student_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    // These three follow from the chosen student, as showStudent() fills them. ClickFocus leaves
    // them out of Qt's own Tab order while a mouse click can still enter them.
    for (const char *n : {"Text16", "Text17", "Text18"}) {
        parts::upperCaseTyping(box(QString::fromLatin1(n)));
        box(QString::fromLatin1(n))->setFocusPolicy(Qt::ClickFocus);
    }
    box(QStringLiteral("Text19"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installMarksKeyFilter(box(QStringLiteral("Text19")));
    // Holds the admission number that identifies the student of the line. The visible name alone
    // would not do, since two students can share one.
    admission_ = parts::hiddenBox(this, QStringLiteral("Text21"));
    controls_.insert(admission_->objectName(), admission_);
    ok_ = parts::button(line, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok_, 12500, 300, 495, 435);
    controls_.insert(ok_->objectName(), ok_);

    // The marks grid and the count.
    auto *gridFrame = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(gridFrame, 60, 2400, 13155, 3465);
    grid_ = new ui::FlexGrid(gridFrame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 13035, 3225);
    grid_->setFocusPolicy(Qt::ClickFocus);
    controls_.insert(grid_->objectName(), grid_);
    parts::placeTw(parts::label(this, QStringLiteral("Label9"), QStringLiteral("No. Of Items : ")), 120, 5850, 2400,
                   285);
    items_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(items_, 2580, 5850, 1000, 285);

    auto *remarksFrame = parts::frame(this, QStringLiteral("Frame5"), QString());
    parts::placeTw(remarksFrame, 60, 6090, 13155, 675);
    parts::placeTw(parts::label(remarksFrame, QStringLiteral("Label8"), QStringLiteral("Remarks")), 120, 270, 900,
                   285);
    QLineEdit *remarks = parts::entryBox(remarksFrame, QStringLiteral("Text2"), 255);
    parts::upperCaseTyping(remarks);
    parts::placeTw(remarks, 1080, 240, 11955, 315);
    controls_.insert(remarks->objectName(), remarks);
    masters::attachNarrationNoteKeys(remarks, objectName(), QStringLiteral("Remarks"), QStringLiteral("TestResult"));

    auto *buttons = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(buttons, 60, 6750, 13155, 735);
    addButtons(buttons, {180, 3720, 7260, 10740}, 240, 2235);
    addListAndNumber();

    // The student look-up: the admission number box is its code box.
    {
        ui::LookupBoxConfig cfg;
        // A typed text is resolved by findStudentByNumberOrName, while the list comes from
        // openStudentList(), which narrows it to the header's class and section.
        cfg.find = findStudentByNumberOrName;
        cfg.openList = [this](QLineEdit *, QWidget *) { openStudentList(); };
        auto *lb = new ui::LookupBox(student_, admission_, cfg, nullptr, nullptr);
        lb->setFocusAfterChoice(box(QStringLiteral("Text19")));
        // Listening to the code box rather than the name box covers each way the number can
        // change: a choice from the list, a typed name that resolves, editLine() setting it and
        // acceptLine() clearing it.
        connect(admission_, &QLineEdit::textChanged, this, [this] { showStudent(); });
    }

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> order;
    // This is the order in which the key router steps through the window. Each look-up is followed
    // by its add button, and the student line ends on Ok before the remarks and the sheet buttons.
    for (const char *n : {"Text1", "MaskEdBox1", "Text23", "Command5", "Text24", "Command8", "Text25", "Command7",
                          "Text26", "Command9", "Text27", "Command6", "Text14", "Text12", "Text15", "Text16",
                          "Text17", "Text18", "Text19", "Command1", "Text2", "Command2", "Command10", "Command3",
                          "Command4"})
        order << control(QString::fromLatin1(n));
    keys_->setFields(order);
    keys_->setButtons({buttons_.accept, preview_, buttons_.remove, buttons_.reject}, number_);
    // Reject is exempt from the leave checks, so a window with a wrong date or number in the
    // focused box can still be abandoned.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    {
        QLineEdit *d = box(QStringLiteral("MaskEdBox1"));
        // A validator answers true to let the focus go, hence the negation: a date outside the
        // financial year holds the operator in the box.
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d); });
    }
    // A copy is extended, so lookups_ itself keeps the header look-ups only; eventFilter() relies
    // on that list for its double clicks.
    QList<QWidget *> resolving = lookups_;
    resolving << student_;
    wireLookups(
        resolving,
        [this](QLineEdit *b) {
            // Once the list has closed, a subject box that holds a name also gets the subject
            // check. The double click in eventFilter() repeats these steps, so the two places have
            // to change together.
            ui::LookupBox::of(b)->openList();
            if (b == control(QStringLiteral("Text27")) && !b->text().trimmed().isEmpty())
                subjectCheck();
        },
        student_);
    // Esc skips the rest of the header and goes straight to the student line, but only with a
    // number that passes its leave check.
    keys_->onKey(number_, Qt::Key_Escape, [this] {
        if (numberBox_->leaveCheck())
            student_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(number_, Qt::Key_F2, [this] { listSheets(); });
    keys_->onKey(student_, Qt::Key_Escape, [this] {
        auto *lb = ui::LookupBox::of(student_);
        // resolve() runs first, so a typed name is looked up before leaving. A name that does not
        // resolve keeps the focus here; a blank box may be left, which is how the operator ends
        // the entry of lines.
        if (lb->resolve() || student_->text().trimmed().isEmpty())
            focusControl(QStringLiteral("Text2"));
    });
    keys_->onKey(ok_, Qt::Key_Escape, [this] { student_->setFocus(Qt::OtherFocusReason); });
    // Enter on Ok with no student's line typed goes on past the marks, to the remarks.
    keys_->setLineOk(ok_, {student_, control(QStringLiteral("Text16")), control(QStringLiteral("Text17")),
                           control(QStringLiteral("Text18")), control(QStringLiteral("Text19"))},
                     control(QStringLiteral("Text2")));
    // Row 0 is the heading, so more than one row means at least one student is on the sheet. Only
    // then does Esc lead to Accept; with an empty sheet it leads to Reject.
    keys_->onKey(remarks, Qt::Key_Escape, [this] {
        (grid_->Rows() > 1 ? buttons_.accept : buttons_.reject)->setFocus(Qt::OtherFocusReason);
    });

    connect(ok_, &QPushButton::clicked, this, &FrmTestResult::acceptLine);
    finishWindow();
}

// Leaves the grid with its heading row alone, so Rows() == 1 stands for an empty sheet throughout
// this class. Signals are blocked meanwhile, so no listener sees the half-built grid.
void FrmTestResult::setupGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(kTestResultColumns);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    const QStringList headings{QStringLiteral("STUDENT NAME"), QStringLiteral("REGD. NO."),
                               QStringLiteral("ROLL NO."),     QStringLiteral("FATHER NAME"),
                               QStringLiteral("MARKS"),        QStringLiteral("ADMNO")};
    // The last column is 1 wide, which keeps the admission number practically out of sight. It
    // must stay in the grid all the same, because entry(), acceptLine() and editLine() read it
    // back from there.
    const int widths[] = {4400, 1600, 1000, 4300, 1200, 1};
    const int aligns[] = {1, 1, 1, 1, 7, 1};
    for (int c = 0; c < kTestResultColumns; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, aligns[c]);
        grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setRows(1);
}

void FrmTestResult::appendRow(const QStringList &cells)
{
    // The old row count is the index of the new row: with the heading alone Rows() is 1, so the
    // first student lands in row 1. Missing cells stay unset and surplus ones are ignored.
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    for (int c = 0; c < kTestResultColumns && c < cells.size(); ++c)
        grid_->setTextMatrix(r, c, cells[c]);
}

// Reads the header boxes and then the grid rows in their order, starting below the heading. A
// student still standing in the entry line is not included until Ok has moved it into the grid.
ResultSheetEntry FrmTestResult::entry() const
{
    ResultSheetEntry e = headerEntry();
    e.examiner = 0; // not entered on this screen
    for (int r = 1; r < grid_->Rows(); ++r) {
        ResultLine l;
        l.admissionNo = qint64(db::val(grid_->TextMatrix(r, kTestColAdmission)));
        l.studentName = grid_->TextMatrix(r, kTestColStudent);
        l.obtained = Marks::fromText(grid_->TextMatrix(r, kTestColMarks));
        e.lines.push_back(l);
    }
    return e;
}

// The student box is checked along with the header look-ups. A false answer means the focused box
// did not pass, and the caller has to stop, as acceptLine() does.
bool FrmTestResult::leaveFocused()
{
    QList<QWidget *> resolving = lookups_;
    resolving << student_;
    return leaveChecked({"MaskEdBox1"}, resolving);
}

// ---- the student line ----------------------------------------------------------------

void FrmTestResult::showStudent()
{
    // The old student's details go first, so a blank number, or a read that yields nothing, leaves
    // empty boxes and not the details of the previous student.
    for (const char *n : {"Text16", "Text17", "Text18"})
        box(QString::fromLatin1(n))->clear();
    const qint64 adm = qint64(db::val(admission_->text()));
    if (adm <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        // Element 0 is left unused; the name box is filled by the look-up or by editLine().
        const std::array<QString, 4> s = ShowResultLineStudent(cnn, adm);
        box(QStringLiteral("Text16"))->setText(s[1]);
        box(QStringLiteral("Text17"))->setText(s[2]);
        box(QStringLiteral("Text18"))->setText(s[3]);
    });
}

// The LEFT JOINs keep students whose class, section, city or other code has no match; inner joins
// would drop them from the list.
void FrmTestResult::openStudentList()
{
    // The header's class (and section), or every student with an admission date.
    QString sql = QStringLiteral(
        "SELECT a.Admissionno, a.Admissiondate, a.Registrationno, a.Studentname, Class.Class, sc.[Section], "
        "a.Rollno, a.Fathername, City.City, State.State, se.[Session], Lmedium.Lmedium "
        "FROM ((((((Admission a LEFT JOIN Class ON a.Classcode = Class.Classcode) "
        "LEFT JOIN [Section] sc ON a.Sectioncode = sc.Sectioncode) "
        "LEFT JOIN City ON a.City = City.Citycode) LEFT JOIN State ON a.State = State.Statecode) "
        "LEFT JOIN [Session] se ON a.[Session] = se.Sessionno) "
        "LEFT JOIN Lmedium ON a.Lmedium = Lmedium.Lmediumno) ");
    db::Params params;
    if (box(QStringLiteral("Text25"))->text().trimmed().isEmpty()) {
        sql += QStringLiteral("WHERE a.Admissiondate IS NOT NULL ");
    } else {
        // Whether to filter is decided by the visible name, but the value compared is the code
        // beside it. A section counts only under a class, and its parameter is pushed second to
        // match the order of the question marks.
        sql += QStringLiteral("WHERE a.Classcode = ? ");
        params.push_back(qint64(db::val(box(QStringLiteral("Text9"))->text())));
        if (!box(QStringLiteral("Text26"))->text().trimmed().isEmpty()) {
            sql += QStringLiteral("AND a.Sectioncode = ? ");
            params.push_back(qint64(db::val(box(QStringLiteral("Text11"))->text())));
        }
    }
    sql += QStringLiteral("ORDER BY a.Studentname, a.Admissionno");
    // Headings, widths and alignments are parallel lists with twelve entries, one for each
    // selected column. Counted from 0, column 3 is the student name and column 0 the admission
    // number, so a column added before either shifts these numbers too.
    picklists::ShowMultiColumnPickList(
        student_, sql, box(QStringLiteral("Text19")),
        QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,SESSION,"
                       "MEDIUM"),
        QStringLiteral("1000,1100,2000,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
        QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3, 0, params);
}

// Nothing changes in the grid until every check has passed. Each early return leaves the typed
// line as it stands, so the operator can correct it and press Ok again.
void FrmTestResult::acceptLine()
{
    if (!leaveFocused())
        return;
    // Has to come before entry() below, which takes the header codes from these same boxes.
    zeroBlankSheetCodes(controls_);
    // The admission numbers already on the sheet go to the line check with the new one. A row
    // taken out by editLine() is no longer among them, so the same student can be put back.
    std::vector<qint64> inGrid;
    for (int r = 1; r < grid_->Rows(); ++r)
        inGrid.push_back(qint64(db::val(grid_->TextMatrix(r, kTestColAdmission))));
    if (!common::marksOfBox(box(QStringLiteral("Text19")), QStringLiteral("Marks"), true))
        return;
    const TestResultLine line{student_->text(), admission_->text(), box(QStringLiteral("Text19"))->text()};
    std::optional<ExamRefusal> refusal;
    try {
        refusal = checkTestResultLine(common::Cnn(), entry(), line, inGrid);
    } catch (const db::Error &err) {
        // The line's checks could not read the data file: nothing typed is refused.
        ui::tellChecksNotRead(err.message());
        return;
    }
    if (refusal)
        return refuse(*refusal);
    QStringList cells;
    // The boxes are named in grid column order: student, registration, roll, father, marks,
    // admission number. Changing the columns in setupGrid() means changing this list as well.
    for (const char *n : {"Text15", "Text16", "Text17", "Text18", "Text19", "Text21"})
        cells << box(QString::fromLatin1(n))->text();
    appendRow(cells);
    setItems();
    // Text16 to Text18 need no mention: clearing Text21 changes the admission number, and
    // showStudent() then blanks them.
    for (const char *n : {"Text15", "Text19", "Text21"})
        box(QString::fromLatin1(n))->clear();
    student_->setFocus(Qt::OtherFocusReason);
}

// Moves the current row into the entry line instead of copying it. The student is off the sheet
// until Ok appends the line again, then as the last row: editing row 2 of 5 brings it back as row
// 5.
void FrmTestResult::editLine()
{
    const int r = grid_->Row();
    if (r < 1 || r >= grid_->Rows())
        return;
    // The cells are copied before RemoveItem(), after which index r belongs to the next row or to
    // none.
    QStringList cells;
    for (int c = 0; c < kTestResultColumns; ++c)
        cells << grid_->TextMatrix(r, c);
    {
        const QSignalBlocker quiet(grid_);
        grid_->RemoveItem(r);
    }
    setItems();
    // Goes first because the change makes showStudent() rewrite the three detail boxes from the
    // data file. The later lines then put back what the row itself held.
    admission_->setText(cells[kTestColAdmission]);
    student_->setText(cells[kTestColStudent]);
    // The name and number come from an accepted row, so the pair is marked as resolved and need
    // not be looked up again.
    ui::LookupBox::of(student_)->markResolved();
    box(QStringLiteral("Text16"))->setText(cells[kTestColRegdNo]);
    box(QStringLiteral("Text17"))->setText(cells[kTestColRollNo]);
    box(QStringLiteral("Text18"))->setText(cells[kTestColFather]);
    box(QStringLiteral("Text19"))->setText(cells[kTestColMarks]);
    student_->setFocus(Qt::OtherFocusReason);
}

// ---- sheets ------------------------------------------------------------------------

void FrmTestResult::showSheet()
{
    // The grid is emptied first because the loader below only appends; without this the rows of
    // the previous sheet would remain above the new ones.
    setupGrid();
    const bool found = loadSheet(
        [this](const ResultGridRow &r) {
            // Picks six cells out of the shared row by its own column names and puts them in this
            // grid's order, the marks before the admission number.
            appendRow({r[kColStudent], r[kColRegdNo], r[kColRollNo], r[kColFather], r[kColMarks], r[kColAdmission]});
        },
        false);
    showMode(found);
}

bool FrmTestResult::eventFilter(QObject *watched, QEvent *event)
{
    // List events get the first say; when one is handled there, the grid and look-up rules below
    // must not act on it too.
    if (routeListEvent(watched, event))
        return true;
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Escape) {
                focusControl(QStringLiteral("Text2"));
                return true;
            }
            // Ctrl+A works as a switch: from the grid it goes to the student box, and from the
            // student box, further down, to the first row of the grid.
            if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
                student_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                editLine();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            editLine();
            return true;
        }
        return false;
    }
    if (watched == student_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
            // With no student rows there is nowhere to go, yet the key is still consumed, which
            // keeps the line edit from selecting its whole text.
            if (grid_->Rows() > 1) {
                grid_->setFocus(Qt::OtherFocusReason);
                grid_->setCurrentCell(1, 0);
                parts::paintCurrentCell(grid_, parts::kCellOrange);
            }
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && lookups_.contains(static_cast<QWidget *>(watched))) {
        auto *b = static_cast<QLineEdit *>(watched);
        ui::LookupBox::of(b)->openList();
        if (b == control(QStringLiteral("Text27")) && !b->text().trimmed().isEmpty())
            subjectCheck();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
