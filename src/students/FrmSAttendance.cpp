/*
 * Builds and runs the entry screen for a class attendance sheet. A number in the number box leads
 * to ShowAttendanceSheet, which empties the screen, reads the sheet stored under that number and
 * sets the stored or new mode. On a new sheet the class and section lookups refill the grid with
 * students, the grid's key handling writes the marks, and sheet() gathers boxes and grid for the
 * save. check1_ locks class and section while a stored sheet is shown, and shownStamp_ carries the
 * loaded stamp into save and delete.
 */
#include "students/FrmSAttendance.h"
#include "common/ReadOrNone.h"
#include "students/StudentScreenParts.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "output/ReportRunner.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::students {

namespace parts = masters::parts;

namespace {

const QString kForm = QStringLiteral("FrmSAttendance");
const QString kListTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");

// The column order is shared with kWidths, the cells in showRows and the rows built in sheet(), so
// a column moved here must move there too. Column 1, the admission number, also serves as the test
// for a real student row, and column 5 takes the mark.
const char *const kHeadings[6] = {"STUDENT NAME", "ADM. NO.", "REGD. NO.", "ROLL NO.", "FATHER NAME", "ATTENDANCE"};
const int kWidths[6] = {4000, 1000, 1150, 1000, 3900, 1400};

} // namespace

FrmSAttendance::FrmSAttendance(QWidget *parent) : DocumentEntryScreen(parent, kAttendanceMenuKey)
{
    setObjectName(kForm);
    setWindowTitle(QString());
    QWidget *header = steelBlueWindow(this, 12900, 7580);
    bandTitle(header, QStringLiteral("Label7"), QStringLiteral("Students Attendance Entry"), 3000, 60, 9700, 480);
    bandBrand(header, QStringLiteral("Raridi  Students"));

    auto *entry = new QWidget(this);
    parts::placeTw(entry, 0, 640, 12900, 1100);
    auto lab = [entry](const QString &caption, int left, int top, int width) {
        QLabel *l = parts::label(entry, QString(), caption);
        parts::placeTw(l, left, top, width, 315);
    };
    lab(QStringLiteral("Serial No."), 120, 240, 1300);
    text1_ = parts::entryBox(entry, QStringLiteral("Text1"), 9);
    parts::placeTw(text1_, 1500, 240, 1200, 315);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(QStringLiteral("Serial Date"), 6600, 240, 1300);
    date1_ = new ui::MaskedDateEdit(entry);
    date1_->setObjectName(QStringLiteral("MaskEdBox1"));
    date1_->setFont(QFont(QStringLiteral("Courier New")));
    parts::placeTw(date1_, 7980, 240, 1500, 315);
    lab(QStringLiteral("Class Name"), 120, 600, 1300);
    QLineEdit *text15 = parts::entryBox(entry, QStringLiteral("Text15"), 30);
    parts::placeTw(text15, 1500, 600, 3100, 315);
    text15->setToolTip(kListTip);
    QLineEdit *text16 = parts::entryBox(entry, QStringLiteral("Text16"), 30);
    parts::placeTw(text16, 4740, 600, 1500, 315);
    text16->setToolTip(kListTip);
    lab(QStringLiteral("Attendance Date"), 6350, 600, 1600);
    date2_ = new ui::MaskedDateEdit(entry);
    date2_->setObjectName(QStringLiteral("MaskEdBox2"));
    date2_->setFont(QFont(QStringLiteral("Courier New")));
    parts::placeTw(date2_, 7980, 600, 1500, 315);

    grid1_ = new ui::FlexGrid(this);
    grid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid1_, 60, 1760, 12780, 4980);
    // Lets eventFilter see the grid's keys before the grid does; marking with P, A and Delete
    // depends on it.
    grid1_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid1_);

    command1_ = buildButtons({.parent = this, .frameTw = QRect(60, 6800, 12780, 720), .printName = "Command1",
                              .lefts = {1200, 4200, 7200, 10200}, .topTw = 160, .widthTw = 2000, .heightTw = 400,
                              .printRight = true});

    // These hold the class and section codes behind the visible names. They must exist before the
    // lookups below ask for them through box().
    for (const char *name : {"Text9", "Text11"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    QLineEdit *text2 = parts::hiddenBox(this, QStringLiteral("Text2"));
    text2->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));
    // Ticked while a stored sheet is on screen. It stops the pick lists and the refill of
    // students, which would put unmarked rows over the stored ones.
    check1_ = parts::hiddenCheck(this, QStringLiteral("Check1"));

    buildList(this, QRect(6180, 960, 6675, 6500), 150, 6000, QStringLiteral("Label2"), 6200, 6000, 240);
    frame10_->hide();

    keys_ = new ui::KeyRouter(this);
    // The attendance date follows class and section because its check reads both codes to look for
    // a duplicate sheet.
    keys_->setFields({text1_, date1_, text15, text16, date2_});
    keys_->setNavigation(text1_, ui::KeyRouter::EnterMoves);
    keys_->addField(grid1_, ui::KeyRouter::NoMove);
    for (QPushButton *b : {command2_, command1_, command3_, command4_})
        keys_->addField(b);
    keys_->setButtons({command2_, command1_, command3_, command4_}, text1_);
    // Going to Reject does not run the validator of the field being left, so a wrong date cannot
    // hold the user on the screen.
    keys_->setCausesValidation(command4_, false);

    number_ = new parts::RecordNumberBox(this, text1_, text2, check3, QStringLiteral("Sno"), QStringLiteral("SAttendance"));
    number_->heldPrefix = QStringLiteral("S.Attendance No ");
    number_->onShow = [this] { ShowAttendanceSheet(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->leaveCheck())
            return;
        // Rows() alone is not enough here: a fill that finds nobody still leaves one blank row, so
        // the first admission number is checked as well before the cursor goes to the marks.
        if (grid1_->Rows() > 1 && !grid1_->TextMatrix(1, 1).trimmed().isEmpty())
            toMarks();
        else
            command4_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListAttendanceSheets(); });
    keys_->setValidator(date1_, [this] { return !common::IsDateOutsideFinYear(date1_->Text()); });
    // Unlike the serial date, which needs only to lie in the financial year, this date must also
    // be free for the chosen class and section.
    keys_->setValidator(date2_, [this] { return attendanceDateCheck(); });

    // Class and section: a choice from the pick list refills the students of a new sheet.
    // The save asks for the class; a sheet may be kept for the whole class, its section empty.
    auto lookup = [this](QLineEdit *nameBox, QLineEdit *codeBox, const settings::LookupSource &src, QWidget *next,
                         bool optional) {
        ui::LookupBoxConfig cfg = settings::tableLookup(src, next);
        // The table lookup's own opener is taken out before cfg.openList is replaced, because the
        // replacement still calls it to show the list.
        auto open = cfg.openList;
        cfg.openList = [this, open](QLineEdit *b, QWidget *n) {
            if (check1_->isChecked())
                return; // a stored sheet keeps its class and section
            open(b, n);
            // Resolving comes before the refill because FillAttendanceStudents queries by the code
            // boxes, not by the name just picked.
            if (auto *lb = ui::LookupBox::of(b))
                lb->resolve();
            // The flag is asked again after the list closes, since a refill over a stored sheet
            // would lose its marks.
            if (!check1_->isChecked())
                FillAttendanceStudents();
        };
        (new ui::LookupBox(nameBox, codeBox, cfg, keys_, nullptr))->setOptional(optional);
    };
    lookup(text15, box("Text9"),
           {QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
            QStringLiteral("Select Class As B From Class order By Classcode"), QStringLiteral("CLASS LIST")},
           text16, false);
    lookup(text16, box("Text11"),
           {QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
            QStringLiteral("Select [Section] As B From [Section] order By [Section]"), QStringLiteral("SECTION LIST")},
           date2_, true);

    connectEntryButtons([this] { SaveAttendanceSheet(); }, [this] { DeleteAttendanceSheet(); });
    connect(command1_, &QPushButton::clicked, this, &FrmSAttendance::PrintPreview);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // Today's dates go in before the number is offered, so a sheet loaded by that number can still
    // put its own dates over them.
    date1_->setText(Date::today().toString());
    date2_->setText(Date::today().toString());
    ResetAttendanceGrid();
    number_->offerNextNumber();
    // With no number to offer, the load is run directly so that the boxes, the lock and the entry
    // mode still start in a defined state.
    if (text1_->text().isEmpty())
        ShowAttendanceSheet();
    // Tab passes over the number and serial date at first, and the focus proxy starts the user on
    // the class. eventFilter gives both fields normal focus once the class box has been entered.
    text1_->setFocusPolicy(Qt::ClickFocus);
    date1_->setFocusPolicy(Qt::ClickFocus);
    text15->installEventFilter(this);
    setFocusProxy(text15);
}

// Gathers the screen as it stands, without checking anything; checkAttendanceSheet does that
// during the save. The stamp is set only for a stored sheet, so a new one keeps the default.
AttendanceSheet FrmSAttendance::sheet() const
{
    AttendanceSheet s;
    s.number = text1_->text();
    s.serialDate = date1_->Text();
    s.attendanceDate = date2_->Text();
    s.className = box("Text15")->text();
    s.classCode = box("Text9")->text();
    s.sectionName = box("Text16")->text();
    s.sectionCode = box("Text11")->text();
    // Row 0 holds the headings, so a grid of 31 rows gives 30 entries. The blank row shown when no
    // students were found is gathered like the others.
    for (int r = 1; r < grid1_->Rows(); ++r)
        s.rows.push_back({grid1_->TextMatrix(r, 0), grid1_->TextMatrix(r, 1), grid1_->TextMatrix(r, 2),
                          grid1_->TextMatrix(r, 3), grid1_->TextMatrix(r, 4), grid1_->TextMatrix(r, 5)});
    if (!isNew())
        s.stamp = shownStamp_;
    return s;
}

// Takes the user to the field a refusal names. A value not listed here gives a null widget and
// leaves the focus where it is.
void FrmSAttendance::focusField(AttendanceField f)
{
    QWidget *w = f == AttendanceField::Number           ? static_cast<QWidget *>(text1_)
                 : f == AttendanceField::SerialDate     ? static_cast<QWidget *>(date1_)
                 : f == AttendanceField::AttendanceDate ? static_cast<QWidget *>(date2_)
                 : f == AttendanceField::Class          ? box("Text15")
                 : f == AttendanceField::Students       ? static_cast<QWidget *>(grid1_)
                                                        : nullptr;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the whole grid, so earlier marks and the cursor position do not survive a call.
// emptyRow matters only when there are no rows: it asks for one blank line under the headings.
void FrmSAttendance::showRows(const std::vector<AttendanceRow> &rows, bool emptyRow)
{
    // Keeps the grid's signals silent while it is half built, so no handler acts on cells that are
    // not filled yet.
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    grid1_->setCols(6);
    grid1_->setFixedRows(1);
    grid1_->setFixedCols(0);
    // With 30 students this gives 31 rows; with none it gives 2 when a blank row is wanted and 1,
    // the headings alone, when it is not.
    grid1_->setRows(rows.empty() ? (emptyRow ? 2 : 1) : int(rows.size()) + 1);
    for (int c = 0; c < 6; ++c) {
        grid1_->setTextMatrix(0, c, QString::fromLatin1(kHeadings[c]));
        grid1_->setColWidth(c, kWidths[c]);
        grid1_->setColAlignment(c, 1);
        grid1_->setColAlignmentFixed(c, 1);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const AttendanceRow &r = rows[i];
        const QString cells[6] = {r.studentName, r.admissionNo, r.registrationNo, r.rollNo, r.fatherName, r.mark};
        for (int c = 0; c < 6; ++c)
            grid1_->setTextMatrix(int(i) + 1, c, cells[c]);
    }
}

void FrmSAttendance::ResetAttendanceGrid()
{
    showRows({}, false);
}

// Lists the students of the chosen class and section in place of whatever the grid held, marks
// included. Callers therefore check first that no stored sheet is shown.
void FrmSAttendance::FillAttendanceStudents()
{
    std::vector<AttendanceRow> rows;
    if (!box("Text15")->text().trimmed().isEmpty()) {
        // The students:: prefix is needed: inside the class the bare name would find this method
        // instead of the function that reads the database.
        rows = common::listOrNone(students::FillAttendanceStudents, qint64(db::val(box("Text9")->text().trimmed())),
                                  qint64(db::val(box("Text11")->text().trimmed())));
    }
    showRows(rows, true);
}

// Loads the number in text1_ in a fixed order: clear and unlock, read, fill, lock, then set the
// mode. Clearing first means an unknown number cannot keep the class or marks of the sheet shown
// before.
void FrmSAttendance::ShowAttendanceSheet()
{
    ResetAttendanceGrid();
    for (const char *name : {"Text9", "Text11", "Text15", "Text16"}) {
        // Signals are held back so that nothing connected to the boxes treats the clearing as
        // typing by the user.
        const QSignalBlocker quiet(box(name));
        box(name)->clear();
    }
    check1_->setChecked(false);
    box("Text15")->setReadOnly(false);
    box("Text16")->setReadOnly(false);
    StoredAttendance r = common::readOrNone(students::ShowAttendanceSheet, text1_->text());
    // Taken on each load, found or not; sheet() and the delete use it only in stored mode.
    shownStamp_ = r.stamp;
    if (!r.sheet.rows.empty()) {
        showRows(r.sheet.rows, false);
        check1_->setChecked(true);
    }
    if (r.found) {
        const AttendanceSheet &s = r.sheet;
        // Empty stored dates are passed over, so the boxes keep the dates they already show.
        if (!s.serialDate.isEmpty())
            date1_->setText(s.serialDate);
        if (!s.attendanceDate.isEmpty())
            date2_->setText(s.attendanceDate);
        const std::pair<const char *, QString> texts[] = {
            {"Text9", s.classCode}, {"Text15", s.className}, {"Text11", s.sectionCode}, {"Text16", s.sectionName}};
        for (const auto &[name, text] : texts) {
            const QSignalBlocker quiet(box(name));
            box(name)->setText(text);
        }
        // A stored sheet keeps its class and section.
        check1_->setChecked(true);
    }
    // Both name boxes follow the flag, which closes typing as the wrapped openList closes the pick
    // list.
    box("Text15")->setReadOnly(check1_->isChecked());
    box("Text16")->setReadOnly(check1_->isChecked());
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
}

// Returns false to keep the user on the date. The year is checked first, so a date outside it
// never reaches the database.
bool FrmSAttendance::attendanceDateCheck()
{
    if (common::IsDateOutsideFinYear(date2_->Text()))
        return false;
    bool dup = false;
    try {
        // A failed query leaves dup false, so a database error does not hold the user on this
        // field.
        dup = IsDuplicateAttendanceSheet(common::Cnn(), text1_->text(), date2_->Text(),
                                         qint64(db::val(box("Text9")->text().trimmed())),
                                         qint64(db::val(box("Text11")->text().trimmed())));
    } catch (const db::Error &) {
    }
    if (dup) {
        ui::Msg::information(QStringLiteral("Duplicate Attendance Date Not Allowed ???"));
        return false;
    }
    // Ready for the marks: the first student's attendance cell.
    if (grid1_->Rows() > 1 && !grid1_->TextMatrix(1, 1).trimmed().isEmpty()) {
        // Places the cursor without signals, because the focus has not reached the grid yet.
        const QSignalBlocker quiet(grid1_);
        grid1_->setCurrentCell(1, 5);
    }
    return true;
}

// Expects a student in row 1; the Escape handler checks that before calling. The cell is painted
// here explicitly, so the cursor shows even if it already stood there.
void FrmSAttendance::toMarks()
{
    grid1_->setFocus(Qt::OtherFocusReason);
    grid1_->setCurrentCell(1, 5);
    parts::paintCurrentCell(grid1_, parts::kCellOrange);
}

// The sheet is gathered once, before the check and the write, so both work on the same values. A
// refusal comes back with the field to correct, which focusField then selects.
void FrmSAttendance::SaveAttendanceSheet()
{
    saveEntry(sheet(), checkAttendanceSheet, students::SaveAttendanceSheet,
              [this](const AttendanceRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text15"), .notSaved = QStringLiteral("Attendance Not Saved ???"),
               .saved =
                   [this](const AttendanceOutcome &out) {
                       // The screen goes on over the sheet it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                   }});
}

void FrmSAttendance::DeleteAttendanceSheet()
{
    // A new sheet passes no stamp; a stored one passes the stamp it was loaded or last saved with.
    const masters::DeleteOutcome out = students::DeleteAttendanceSheet(
        common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_));
    if (out.status == masters::DeleteOutcome::NotFound)
        return; // no sheet under the number: nothing to do
    deleteEntry(out, QStringLiteral("Attendance Not Deleted ???"));
}

void FrmSAttendance::ListAttendanceSheets()
{
    // The cells must follow the order of the headings, as they are matched by position.
    fillList({{"S.No.", 1000}, {"S.Date", 1500}, {"Attendance Date", 1500}, {"Class", 2500}, {"Section", 1000}}, [] {
        std::vector<QStringList> cells;
        for (const AttendanceListRow &r : students::ListAttendanceSheets(common::Cnn()))
            cells.push_back({r.number, r.serialDate, r.attendanceDate, r.className, r.sectionName});
        return cells;
    });
    showList(1, true);
}

void FrmSAttendance::PrintPreview() {
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // The report is given the sheet number, not the grid, so marks typed but not yet saved are not
    // handed to it.
    output::RunPrintFormReport(QString::fromLatin1(kAttendanceReportCode), kAttendanceFormNo, attendancePrintQueryList(),
                               QString(), common::Cnn(), attendancePrintParams(text1_->text()));
}

// Returning true ends the handling of a key here; what is not taken goes on to the base class. The
// sheet list has first call on its own keys.
bool FrmSAttendance::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    if (watched == grid1_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The mask drops other modifiers, such as the keypad flag, so the comparisons below see
        // only Shift, Ctrl and Alt.
        const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Must come before the marking test, which would otherwise swallow Ctrl+A as a mark key.
        if (k->key() == Qt::Key_A && mods == Qt::ControlModifier) {
            box("Text15")->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            command2_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        const bool mark = k->key() == Qt::Key_P || k->key() == Qt::Key_A || k->key() == Qt::Key_Delete;
        if (mark) {
            const int r = grid1_->Row();
            // A mark needs a plain key, the attendance column and a row with an admission number.
            // P in row 3, column 5 writes "P" there, while Shift+P or P in column 2 changes
            // nothing. Delete empties the mark.
            if (mods == Qt::NoModifier && grid1_->Col() == 5 && r >= 1 &&
                !grid1_->TextMatrix(r, 1).trimmed().isEmpty())
                grid1_->setTextMatrix(r, 5, k->key() == Qt::Key_P   ? QStringLiteral("P")
                                            : k->key() == Qt::Key_A ? QStringLiteral("A")
                                                                    : QString());
            // The key is consumed even when no mark was written, so it does not reach the grid.
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
    }
    // The first entry into the class box ends the opening phase in which Tab skipped the number
    // and serial date.
    if (watched == box("Text15") && event->type() == QEvent::FocusIn) {
        text1_->setFocusPolicy(Qt::StrongFocus);
        date1_->setFocusPolicy(Qt::StrongFocus);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::students
