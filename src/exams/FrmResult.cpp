/*
 * Takes in the marks of one exam for a class: the header boxes name the sheet, the grid holds a
 * line for each student, and a line edit floats over the cell being changed. Choosing a class or
 * section draws the lines, and a new subject or exam code loads the marks scheme that grades them.
 * The editor's text goes into the grid through commitEditor(), and entry() gathers header and
 * lines for the base class. The grid is the only store of the lines until then. Flags tell a
 * stored sheet being shown from one being typed, and an open editor from one being closed.
 */
#include "exams/FrmResult.h"

#include "common/AmountEntry.h"
#include "common/LoadTabStops.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/StartupHooks.h"
#include "exams/ExamWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"
#include "staff/EmployeePickList.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// kSpec below copies this string. Objects at namespace scope are initialised from top to bottom
// within a file, so it has to stay above kSpec.
const QString kMenuKey = QString::fromLatin1(kResultMenuKey);
constexpr quint32 kEditorOrange = 0xC0E0FF; // red 255, green 224, blue 192
// Blue is the high byte and red the low one, as for the orange above: blue 0, green 255, red 255.
constexpr quint32 kEditorYellow = 0x00FFFF;

// Serves both the editor and the frames: a line edit paints its ground with Base, a frame with
// Window. A plain frame paints no ground of its own, so the automatic fill has to be on.
void paintBox(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::vbColor(bgr));
    p.setColor(QPalette::Window, ui::vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The fields are given by position. Text24, Text23, Text14, Text12 and Text35 are the names the
// constructor gives its boxes, so a box renamed there must be renamed here too.
const MarksSheetSpec kSpec{&examSheetKind,
                           kMenuKey,
                           QStringLiteral("Result"),
                           "Exam Name",
                           QStringLiteral("Text24"),
                           QStringLiteral("Text23"),
                           {{"Text14", "Full"}, {"Text12", "Pass"}, {"Text35", "WTG%"}},
                           kColMarks,
                           previewResultSheet};

} // namespace

// The order matters: boxes are created and registered first, then the key router, validators and
// signals look them up by name, and finishWindow() closes the set-up once all of it is in place.
FrmResult::FrmResult(QWidget *parent) : MarksSheetScreen(kSpec, parent)
{
    // 7500 twips high: the work area of a 1366x768 display, every button in view.
    parts::Header header =
        beginWindow(QStringLiteral("FrmResult"), 13260, 7500, QStringLiteral("Raridi Exam Result Entry"));
    setHeaderBanners(header, "Raridi", "Exam Result", false);
    if (header.product)
        header.product->setText(QStringLiteral("Brinor Raridi Veraduvozo"));
    // "Exam Result" is longer than the band's word it replaces.
    if (auto *w = header.band->findChild<QLineEdit *>(QStringLiteral("Text4")))
        w->resize(std::max(w->width(), w->fontMetrics().horizontalAdvance(w->text()) + 12), w->height());

    // The header.
    auto *head = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(head, 60, 720, 13140, 1335);
    auto label = [](QWidget *frame, const QString &name, const QString &caption, int left, int top, int width) {
        parts::placeTw(parts::label(frame, name, caption), left, top + 30, width, 285);
    };
    label(head, QStringLiteral("Label1"), QStringLiteral("Serial No."), 120, 200, 1120);
    number_ = parts::entryBox(head, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(number_, 1250, 200, 1000, 315);
    controls_.insert(QStringLiteral("Text1"), number_);
    label(head, QStringLiteral("Label3"), QStringLiteral("S. Date"), 2350, 200, 700);
    parts::placeTw(maskedDateBox(head, QStringLiteral("MaskEdBox1"), controls_), 3050, 200, 1300, 315);
    // Each row names a box, its code box, its master and the box that follows it, which chains
    // session, exam, class, section, subject and examiner. The section has no caption because it
    // shares that of the class.
    addHeaderLookups(
        head, LookupLook::PurpleText,
        {{"Label5", "Session", 4500, 750, "Text24", "Text8", &masterlist::kSession, "Text23", "Command8", 5250, 200,
          2200},
         {"Label6", "Exam Name     ", 7900, 1100, "Text23", "Text7", &masterlist::kExam, "Text25", "Command5", 9000,
          200, 3600},
         {"Label7", "Class/Course  ", 120, 1120, "Text25", "Text9", &masterlist::kClass, "Text26", "Command7", 1250,
          590, 2150},
         {nullptr, nullptr, 0, 0, "Text26", "Text11", &masterlist::kSection, "Text27", "Command9", 3800, 590, 900},
         {"Label8", "Subject", 5150, 700, "Text27", "Text10", &masterlist::kSubject, "Text28", "Command6", 5900, 590,
          3000}});
    const struct {
        const char *name, *caption;
        int labelLeft, left;
    } marks[] = {{"Text14", "Full", 9350, 9750}, {"Text12", "Pass", 10550, 10950}, {"Text35", "WTG%", 11650, 12330}};
    for (const auto &m : marks) {
        label(head, QStringLiteral("Label11"), QString::fromLatin1(m.caption), m.labelLeft, 590, 550);
        QLineEdit *b = parts::entryBox(head, QString::fromLatin1(m.name), 30);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        installMarksKeyFilter(b);
        parts::placeTw(b, m.left, 590, 720, 315);
        controls_.insert(b->objectName(), b);
    }
    label(head, QStringLiteral("Label12"), QStringLiteral("Examiner"), 120, 980, 1120);
    // The examiner: the staff windows' employee look-up (a number, an employee code or a
    // name; the list holds the employees who have not left), no "+".
    parts::placeTw(addLookup(head, QStringLiteral("Text28"), QStringLiteral("Text20"), LookupLook::PurpleText,
                             staff::employeeLookup(nullptr), QStringLiteral("Text2"), QString()),
                   1250, 980, 3350, 315);
    ui::LookupBox::of(box(QStringLiteral("Text28")))->setOptional(true); // a sheet may name no examiner
    label(head, QStringLiteral("Label13"), QStringLiteral("Remarks"), 4800, 980, 850);
    QLineEdit *remarks = parts::entryBox(head, QStringLiteral("Text2"), 255);
    parts::upperCaseTyping(remarks);
    parts::placeTw(remarks, 5700, 980, 7300, 315);
    controls_.insert(remarks->objectName(), remarks);
    masters::attachNarrationNoteKeys(remarks, objectName(), QStringLiteral("Remarks"), QStringLiteral("Result"));

    // The quick-add buttons beside their boxes.
    addPlusButtons(head, true,
                   {{"Command8", "Text24", "Click Here To Add New Session", 7480, 200},
                          {"Command5", "Text23", "Click Here To Add New Exam", 12640, 200},
                          {"Command7", "Text25", "Click Here To Add New Class", 3430, 590},
                          {"Command9", "Text26", "Click Here To Add New Section", 4730, 590},
                          {"Command6", "Text27", "Click Here To Add New Subject", 8930, 590}});

    // The marks grid and its cell editor.
    auto *gridFrame = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(gridFrame, 60, 1920, 13140, 4345);
    grid_ = new ui::FlexGrid(gridFrame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 13035, 4105);
    controls_.insert(grid_->objectName(), grid_);
    // The editor's frame is a child of the grid, so a cell's rectangle from cellRect() can be used
    // as its geometry without converting coordinates.
    editorFrame_ = new QFrame(grid_);
    editorFrame_->setObjectName(QStringLiteral("Picture3"));
    editor_ = new QLineEdit(editorFrame_);
    editor_->setObjectName(QStringLiteral("Text39"));
    editor_->setFrame(false);
    editor_->setProperty(common::kHighlightModeProperty, 2); // keeps its own colour
    editorFrame_->hide();
    // Holds the master number that goes with the grade or indicator name in the editor. It is
    // cleared each time the editor opens on a cell.
    editorCode_ = parts::hiddenBox(this, QStringLiteral("Text38"));
    controls_.insert(editor_->objectName(), editor_);

    parts::placeTw(parts::label(this, QStringLiteral("Label9"), QStringLiteral("No. Of Items : ")), 120, 6310, 1300,
                   285);
    items_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(items_, 1420, 6310, 800, 285);
    legendPanel_ = new QFrame(this);
    legendPanel_->setObjectName(QStringLiteral("Picture2"));
    paintBox(legendPanel_, 0xC0FFFF);
    parts::placeTw(legendPanel_, 2300, 6290, 10900, 330);
    legend_ = parts::label(legendPanel_, QStringLiteral("Label4"), QString());
    parts::placeTw(legend_, 60, 30, 10780, 270);
    legendPanel_->hide();

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 6670, 13140, 735);
    addButtons(buttons, {2200, 4500, 6800, 9100}, 200, 1900);
    addListAndNumber();

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    // The keyboard's way through the window, with the grid between the remarks and the buttons.
    // Each name is looked up by control(), so its widget must have been made and registered above.
    for (const char *n : {"Text1", "MaskEdBox1", "Text24", "Command8", "Text23", "Command5", "Text25", "Command7",
                          "Text26", "Command9", "Text27", "Command6", "Text14", "Text12", "Text35", "Text28", "Text2",
                          "MSHFlexGrid1", "Command2", "Command10", "Command3", "Command4"})
        fields << control(QString::fromLatin1(n));
    keys_->setFields(fields);
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({buttons_.accept, preview_, buttons_.remove, buttons_.reject}, number_);
    // The number and date: no tab stops until the session or the exam box has the focus.
    common::holdTabStopsUntilFocus({number_, control(QStringLiteral("MaskEdBox1"))},
                                   {control(QStringLiteral("Text24")), control(QStringLiteral("Text23"))});
    // Reject has to be reachable even while the number or the date is wrong, so going to it does
    // not run their checks.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    {
        QLineEdit *d = box(QStringLiteral("MaskEdBox1"));
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d); });
    }
    wireLookups(lookups_, [this](QLineEdit *b) { pickFromList(b); });
    keys_->onKey(number_, Qt::Key_Escape, [this] { numberBox_->leaveCheck(); });
    keys_->onKey(number_, Qt::Key_F2, [this] { listSheets(); });
    keys_->onKey(remarks, Qt::Key_Escape, [this] {
        (grid_->Rows() > 1 ? buttons_.accept : buttons_.reject)->setFocus(Qt::OtherFocusReason);
    });

    // A scheme that changes (the subject or the exam) or a Full or WTG% the clerk
    // corrects grades the lines with marks again.
    connect(box(QStringLiteral("Text10")), &QLineEdit::textChanged, this, [this] { loadScheme(); });
    connect(box(QStringLiteral("Text7")), &QLineEdit::textChanged, this, [this] { loadScheme(); });
    // textEdited fires for typing only, unlike textChanged. loadScheme() sets these boxes itself
    // and grades the lines once at its end; with textChanged the lines would first be graded with
    // the new Full and the old WTG%. Pass is not connected, as computeRow() does not use it.
    for (const char *n : {"Text14", "Text35"})
        connect(box(QString::fromLatin1(n)), &QLineEdit::textEdited, this, [this] { recomputeMarkedRows(); });

    // The editor opens as soon as the grid gets the focus. closeEditorToGrid() builds on this: it
    // only moves the current cell and focuses the grid to open the editor on the next line.
    connect(grid_, &ui::FlexGrid::GotFocus, this, [this] {
        parts::paintCurrentCell(grid_, parts::kCellOrange);
        placeEditor();
    });
    // The open editor follows its cell when the grid scrolls.
    connect(grid_, &ui::FlexGrid::Scroll, this, [this] {
        if (editorOpen())
            editorFrame_->setGeometry(grid_->cellRect(gridRow_, gridCol_));
    });
    editor_->installEventFilter(this);
    finishWindow();
}

// Leaves the grid with its heading row alone, belonging to no class. Whoever calls it to draw
// lines must set linesDrawnFor_ again afterwards, or the next choice of the same class draws them
// anew.
void FrmResult::setupGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(kResultColumns);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    const QStringList headings{QStringLiteral("Student Name"), QStringLiteral("Regd. No"), QStringLiteral("Roll No"),
                               QStringLiteral("Father Name"),  QStringLiteral("Marks"),   QStringLiteral("ADMNO"),
                               QStringLiteral("Grade"),        QStringLiteral("Point"),   QStringLiteral("WTG"),
                               QStringLiteral("Indicator"),    QStringLiteral("Indicatorno")};
    // Headings, widths and alignments run in the order of the column constants. ADMNO, Point, WTG
    // and Indicatorno are 1 twip wide: the clerk does not see them, but computeRow() and entry()
    // use them, so they must stay.
    const int widths[] = {3000, 1350, 800, 2650, 700, 1, 700, 1, 1, 3500, 1};
    const int aligns[] = {1, 1, 1, 1, 7, 1, 1, 7, 7, 1, 1};
    for (int c = 0; c < kResultColumns; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, aligns[c]);
        grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setRows(1);
    linesDrawnFor_.reset();
    hideEditor();
}

// The old row count is the index of the new row: with the headings alone, Rows() is 1 and the
// first student lands in row 1.
void FrmResult::appendRow(const ResultGridRow &row)
{
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    for (int c = 0; c < kResultColumns; ++c)
        grid_->setTextMatrix(r, c, row[c]);
}

void FrmResult::applyLegend(const QString &legend)
{
    legend_->setText(legend);
    legendPanel_->setVisible(!legend.trimmed().isEmpty());
}

ResultSheetEntry FrmResult::entry() const
{
    ResultSheetEntry e = headerEntry();
    auto code = [this](const char *name) { return qint64(db::val(box(QString::fromLatin1(name))->text().trimmed())); };
    auto text = [this](const char *name) { return box(QString::fromLatin1(name))->text(); };
    // The code box may still hold the number of an examiner whose name has been emptied, so a
    // blank name counts as no examiner, stored as 0.
    e.examiner = text("Text28").trimmed().isEmpty() ? 0 : code("Text20");
    e.examinerName = text("Text28").trimmed();
    // Starts at 1 to pass over the headings. Lines without marks are handed over as well; nothing
    // is filtered here.
    for (int r = 1; r < grid_->Rows(); ++r) {
        ResultLine l;
        l.admissionNo = qint64(db::val(grid_->TextMatrix(r, kColAdmission)));
        l.studentName = grid_->TextMatrix(r, kColStudent);
        l.obtained = Marks::fromText(grid_->TextMatrix(r, kColMarks));
        l.grade = grid_->TextMatrix(r, kColGrade);
        l.gradePoint = Marks::fromText(grid_->TextMatrix(r, kColPoint));
        l.credit = Marks::fromText(grid_->TextMatrix(r, kColWeighted));
        l.remarks = grid_->TextMatrix(r, kColIndicator);
        l.indicatorNo = qint64(db::val(grid_->TextMatrix(r, kColIndicatorNo)));
        e.lines.push_back(l);
    }
    return e;
}

// The open editor is stored first, so that the marks just typed are in the grid whatever the date
// and look-up checks then answer.
bool FrmResult::leaveFocused()
{
    if (editorOpen())
        leaveEditor();
    return leaveChecked({"MaskEdBox1"}, lookups_);
}

// ---- header ------------------------------------------------------------------------

void FrmResult::pickFromList(QLineEdit *b)
{
    // linesDrawnFor_ decides whether the grid is drawn again. With lines drawn for class 5 and no
    // section, it holds (5, 0); choosing section 2 gives (5, 2) and new lines, while choosing
    // class 5 again leaves the typed marks alone. When it is empty it differs from every pair, so
    // the lines are drawn.
    auto *lb = ui::LookupBox::of(b);
    lb->openList();
    const bool found = lb->resolve();
    if (b == control(QStringLiteral("Text25")) || b == control(QStringLiteral("Text26"))) {
        // Only another class or section draws the lines again: the list closed with Esc, or
        // on what the lines are already drawn for, keeps the marks typed into them. A class
        // box left blank names no class to draw.
        if (found && !box(QStringLiteral("Text25"))->text().trimmed().isEmpty()
            && linesDrawnFor_ != classAndSection())
            fillClass();
    } else if (b == control(QStringLiteral("Text27"))) {
        if (found && !b->text().trimmed().isEmpty())
            subjectCheck();
    }
}

// For class 7 with the section box emptied while its code box still holds 3, the result is (7, 0).
std::pair<qint64, qint64> FrmResult::classAndSection() const
{
    // An emptied section box is the whole class, whatever code it held.
    auto code = [this](const char *name, const char *codeBox) {
        return box(QString::fromLatin1(name))->text().trimmed().isEmpty()
                   ? qint64(0)
                   : qint64(db::val(box(QString::fromLatin1(codeBox))->text()));
    };
    return {code("Text25", "Text9"), code("Text26", "Text11")};
}

// Replaces all lines, with any marks typed into them; the test whether that is wanted is made in
// pickFromList(). The whole list is read before the first line is added, so a failed read leaves
// no half-drawn class.
void FrmResult::fillClass()
{
    hideEditor();
    setupGrid();
    if (!box(QStringLiteral("Text25"))->text().trimmed().isEmpty()) {
        const std::pair<qint64, qint64> drawn = classAndSection();
        common::listOrNone([&](db::Connection &cnn) {
            for (const ResultGridRow &r : FillResultGridWithClass(cnn, drawn.first, drawn.second))
                appendRow(r);
        });
        // Set only when there are lines. After an empty or failed read the pair stays unset, so
        // choosing the same class again tries once more.
        if (grid_->Rows() > 1)
            linesDrawnFor_ = drawn;
    }
    if (grid_->Rows() > 1) {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(1, kColMarks);
    }
    setItems();
}

// Runs on each change of the subject or exam code and overwrites Full, Pass and WTG%, also where
// the clerk had typed them. The scheme is emptied first, the boxes are set next, and the lines are
// graded last because computeRow() reads both the boxes and the bands.
void FrmResult::loadScheme()
{
    const qint64 subcode = qint64(db::val(box(QStringLiteral("Text10"))->text()));
    const qint64 exam = qint64(db::val(box(QStringLiteral("Text7"))->text()));
    scheme_ = MarksScheme();
    scheme_ = common::readOrNone(LoadSubjectMarksScheme, subcode, exam);
    box(QStringLiteral("Text14"))->setText(scheme_.fullMarks);
    box(QStringLiteral("Text12"))->setText(scheme_.passMarks);
    box(QStringLiteral("Text35"))->setText(scheme_.wtgPercent);
    applyLegend(scheme_.legend);
    recomputeMarkedRows();
}

// Lines without marks are passed over, so a grade or indicator picked by hand on such a line
// survives a change of scheme.
void FrmResult::recomputeMarkedRows()
{
    if (showing_)
        return; // a stored sheet shows what it stored
    for (int r = 1; r < grid_->Rows(); ++r)
        if (!grid_->TextMatrix(r, kColMarks).trimmed().isEmpty())
            computeRow(r);
}

// Grades one line from its marks text, the Full and WTG% boxes and the loaded scheme. The grade,
// point and weighted cells are always written, so a grade chosen by hand gives way when the line
// is graded again. A row outside the lines is ignored.
void FrmResult::computeRow(int r)
{
    if (r < 1 || r >= grid_->Rows())
        return;
    const LineMarks m = ComputeResultLineMarks(grid_->TextMatrix(r, kColMarks),
                                               Marks::fromText(box(QStringLiteral("Text14"))->text()),
                                               Marks::fromText(box(QStringLiteral("Text35"))->text()),
                                               scheme_.nonTeaching, scheme_.bands);
    grid_->setTextMatrix(r, kColGrade, m.grade);
    grid_->setTextMatrix(r, kColPoint, m.point);
    grid_->setTextMatrix(r, kColWeighted, m.weighted);
    // A band's remark replaces the indicator (and its number); without one the
    // indicator stays with its number.
    if (!m.remark.trimmed().isEmpty()) {
        // The remark comes from the band and not from the DIndicator list, so the number of an
        // indicator chosen earlier must not stay beside it.
        grid_->setTextMatrix(r, kColIndicator, m.remark);
        grid_->setTextMatrix(r, kColIndicatorNo, QStringLiteral("0"));
    }
}

// ---- sheets ------------------------------------------------------------------------

void FrmResult::showResult()
{
    // Loading a sheet sets the header boxes, and a changed subject or exam code calls
    // loadScheme(). This flag keeps recomputeMarkedRows() from grading the stored lines by today's
    // scheme, so it stays set until the sheet is complete.
    showing_ = true;
    hideEditor();
    setupGrid();
    applyLegend(QString());
    const bool found = loadSheet([this](const ResultGridRow &r) { appendRow(r); }, true);
    if (found)
        linesDrawnFor_ = classAndSection();
    if (grid_->Rows() > 1) {
        // The marks of the first line are where the keyboard goes on.
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(1, kColMarks);
    }
    showMode(found);
    showing_ = false;
}

// ---- the cell editor ---------------------------------------------------------------

bool FrmResult::editorOpen() const
{
    return editorOpen_ && editorFrame_->isVisible();
}

// The flag is dropped before the frame is hidden: hiding a focused editor takes its focus away,
// and the FocusOut branch of eventFilter would otherwise store the text.
void FrmResult::hideEditor()
{
    editorOpen_ = false;
    if (editorFrame_)
        editorFrame_->hide();
}

// Opens the editor on the grid's current cell. Only Marks, Grade and Indicator can be edited; on
// another column, or with no lines, nothing opens and the focus stays where it is.
void FrmResult::placeEditor()
{
    if (grid_->Rows() <= 1)
        return;
    const int col = grid_->Col();
    if (col != kColMarks && col != kColGrade && col != kColIndicator)
        return;
    const int row = std::max(1, grid_->Row());
    gridRow_ = row;
    gridCol_ = col;
    {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(row, col);
    }
    // Has to come before cellRect() is asked, since scrolling the cell into view moves its
    // rectangle.
    grid_->ensureCellVisible(row, col);
    editor_->setMaxLength(32767);
    const quint32 colour = (col == kColMarks) ? kEditorOrange : kEditorYellow;
    paintBox(editorFrame_, colour);
    paintBox(editor_, colour);
    editor_->setText(grid_->TextMatrix(row, col));
    editor_->setAlignment(col == kColMarks ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    editorCode_->clear();
    const QRect cell = grid_->cellRect(row, col);
    editorFrame_->setGeometry(cell);
    // One pixel is left free on each side so that the frame shows as a border: a cell of 60 by 22
    // gets an editor of 58 by 20. Very small cells still get 4 by 4.
    editor_->setGeometry(1, 1, std::max(4, cell.width() - 2), std::max(4, cell.height() - 2));
    editorFrame_->show();
    editorFrame_->raise();
    editorOpen_ = true;
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
}

// Closes the editor and tries to open it again on nextRow in the same column. There must be at
// least one line, as the bounds of the clamp would otherwise cross; that holds because the editor
// opens only over a line.
void FrmResult::closeEditorToGrid(int nextRow)
{
    // Cleared before the focus moves, so that the FocusOut this causes stores nothing. Esc relies
    // on it to drop what was typed.
    editorOpen_ = false;
    parts::clearCurrentCell(grid_);
    {
        const QSignalBlocker quiet(grid_);
        // On the last line the editor stays there: with three lines Rows() is 4, and a nextRow of
        // 4 is brought back to 3.
        grid_->setCurrentCell(std::clamp(nextRow, 1, grid_->Rows() - 1), gridCol_);
    }
    grid_->setFocus(Qt::OtherFocusReason);
    // Focusing the grid calls placeEditor() through GotFocus. If that opened the editor again, the
    // flag is set once more and the frame must stay visible.
    if (!editorOpen_)
        editorFrame_->hide();
}

// Writes the editor's text into its cell and returns true when the caller may move on. Marks are
// taken as typed; a grade or indicator must be found in its master, and with listOnMiss a miss
// opens the list.
bool FrmResult::commitEditor(bool listOnMiss)
{
    const int r = gridRow_;
    if (r < 1 || r >= grid_->Rows())
        return false;
    const QString text = editor_->text();
    if (gridCol_ == kColGrade || gridCol_ == kColIndicator) {
        const bool grade = gridCol_ == kColGrade;
        // Reads the editor afresh, because it is called before the list opens and again after it
        // closes. A blank text counts as a miss. On a match the master's own spelling replaces
        // what was typed.
        auto resolveText = [&]() -> bool {
            if (editor_->text().trimmed().isEmpty())
                return false;
            const auto m = grade ? findMasterRow(QStringLiteral("Grade"), QStringLiteral("Gradeno"),
                                           QStringLiteral("Gradename"), editor_->text())
                                 : findMasterRow(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"),
                                           QStringLiteral("DIndicatorname"), editor_->text());
            if (!m)
                return false;
            editor_->setText(m->name);
            editorCode_->setText(m->code);
            return true;
        };
        if (resolveText()) {
            // A typed or picked grade writes the grade cell only.
            grid_->setTextMatrix(r, gridCol_, editor_->text());
            if (!grade)
                grid_->setTextMatrix(r, kColIndicatorNo, QString::number(qint64(db::val(editorCode_->text()))));
            return true;
        }
        if (listOnMiss) {
            editorList();
            if (resolveText()) {
                grid_->setTextMatrix(r, gridCol_, editor_->text());
                if (!grade)
                    grid_->setTextMatrix(r, kColIndicatorNo, QString::number(qint64(db::val(editorCode_->text()))));
                editor_->setFocus(Qt::OtherFocusReason);
                editor_->selectAll();
            }
        }
        // Also reached after a name was picked and stored. The editor then keeps the focus with
        // the name selected, and a second Enter finds it and goes to the next line.
        return false;
    }
    // Marks: stored as typed, the line graded again.
    grid_->setTextMatrix(r, gridCol_, text);
    if (gridCol_ == kColMarks)
        computeRow(r);
    return true;
}

// The comparison with the cell matters for marks: leaving them untouched does not grade the line
// again, so a grade chosen by hand stays.
void FrmResult::leaveEditor()
{
    // Left for another control: what was typed is stored by Enter's rules, without
    // moving on; an editor left as it opened changes nothing.
    if (gridRow_ >= 1 && gridRow_ < grid_->Rows() && editor_->text() != grid_->TextMatrix(gridRow_, gridCol_))
        commitEditor(false);
    hideEditor();
}

void FrmResult::editorList()
{
    // The list takes the focus from the editor. While this is set, the FocusOut branch of
    // eventFilter neither stores the text nor closes the editor, which the list still has to fill.
    inEditorList_ = true;
    if (gridCol_ == kColGrade)
        picklists::ShowPickList(editor_,
                                QStringLiteral("Select Gradename As B From Grade Where Subgroup = ? And SubSection = ? "
                                               "order By Gradename"),
                                QStringLiteral("SUBJECTS LIST"), editor_, {scheme_.subgroup, scheme_.subsection});
    else if (gridCol_ == kColIndicator)
        picklists::ShowPickList(editor_, QStringLiteral("Select DIndicatorname As B From DIndicator order By DIndicatorname"),
                                QStringLiteral("SUBJECTS LIST"), editor_);
    inEditorList_ = false;
}

// A grade or indicator that is not settled yet keeps the editor where it is. Marks always move on,
// and their line is graded even if the text did not change.
void FrmResult::editorEnter()
{
    const int r = gridRow_;
    if (gridCol_ == kColGrade || gridCol_ == kColIndicator) {
        if (commitEditor(true))
            closeEditorToGrid(r + 1);
        return;
    }
    commitEditor(false);
    closeEditorToGrid(r + 1);
}

bool FrmResult::eventFilter(QObject *watched, QEvent *event)
{
    // List events are offered to the base class first; what it takes does not reach the rules
    // below.
    if (routeListEvent(watched, event))
        return true;
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                editorEnter();
                return true;
            case Qt::Key_Escape: {
                // Nothing typed is stored; the editor opens again on the cell.
                const int r = gridRow_;
                closeEditorToGrid(r);
                return true;
            }
            case Qt::Key_Up:
                if (k->modifiers() == Qt::NoModifier) {
                    // Moving to the remarks takes the focus from the editor, so the FocusOut
                    // branch below stores what was typed.
                    focusControl(QStringLiteral("Text2"));
                    return true;
                }
                break;
            default:
                break;
            }
            if (gridCol_ == kColMarks)
                return !marksKeyPasses(editor_, k);
            const QString t = k->text();
            // The letter is sent again as a capital: "b" arrives here a second time as "B", fails
            // this test and goes on to the line edit, so there is no endless loop. Letters outside
            // a to z pass as typed.
            if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
                QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper(), k->isAutoRepeat(), k->count());
                QCoreApplication::sendEvent(editor_, &upper);
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (gridCol_ == kColGrade || gridCol_ == kColIndicator) {
                // The choice fills the editor alone; the cell is written when the editor is left
                // or Enter is pressed.
                editorList();
                const auto m = gridCol_ == kColGrade
                                   ? findMasterRow(QStringLiteral("Grade"), QStringLiteral("Gradeno"),
                                             QStringLiteral("Gradename"), editor_->text())
                                   : findMasterRow(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"),
                                             QStringLiteral("DIndicatorname"), editor_->text());
                if (m) {
                    editor_->setText(m->name);
                    editorCode_->setText(m->code);
                }
            }
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Stores nothing when the editor is already being closed, when its own list has
            // opened, or when the focus went to another window or a popup menu. In those last
            // cases the clerk comes back to the same text.
            if (!editorOpen_ || inEditorList_ || reason == Qt::ActiveWindowFocusReason ||
                reason == Qt::PopupFocusReason)
                return false;
            leaveEditor();
            return false;
        }
        return false;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            buttons_.accept->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Works when the grid itself has the focus. The line is graded at once with blank marks,
        // because recomputeMarkedRows() passes over such lines and the old grade would stay.
        if (k->key() == Qt::Key_Delete && grid_->Col() == kColMarks && grid_->Row() >= 1) {
            grid_->setTextMatrix(grid_->Row(), kColMarks, QString());
            computeRow(grid_->Row());
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto *b = qobject_cast<QLineEdit *>(watched); b && lookups_.contains(b)) {
            // Goes through pickFromList() and not straight to the look-up, so that a class or
            // section chosen by mouse also draws its lines.
            pickFromList(b);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
