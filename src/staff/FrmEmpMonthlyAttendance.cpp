/*
 * Keeps the monthly attendance sheet: one grid row per employee, three grid columns per attendance
 * type, and a total of credited days. Choosing a work month puts its number in Text2, whose change
 * fills the grid with employees not yet on it; opening a stored serial number loads its rows
 * instead. Typing in a count recalculates that row, and marks choose rows and drive the item
 * count. The grid itself holds the working data: sheet() reads it back into a MonthlySheet for
 * saving. Columns must therefore be laid out before rows are appended, and the set of employees on
 * the sheet must be emptied whenever the grid is.
 */
#include "staff/FrmEmpMonthlyAttendance.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "staff/EmployeePickList.h"
#include "staff/MonthSheetScreen.h"
#include "staff/StaffScreenParts.h"
#include "ui/FocusEntry.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {

// Grid columns 0 to 9 are the fixed ones; from here each attendance type takes three: its count,
// the days credited for it, and its kind. The credited total and the row mark come last, so with
// two types the counts sit in 10 and 13, the total in 16 and the mark in 17.
constexpr int kFirstCount = 10;

// With blankZero set, a zero becomes an empty cell instead of a written 0.
QString figure(double v, bool blankZero = false)
{
    return blankZero && v == 0 ? QString() : plainFigure(v);
}

} // namespace

FrmEmpMonthlyAttendance::FrmEmpMonthlyAttendance(QWidget *parent) : MonthSheetScreen(parent, kMonthlyAttendanceMenuKey)
{
    buildHead({.objectName = QStringLiteral("FrmEmpMonthlyAttendance"),
               .title = QStringLiteral("Monthly Employee Attendance"), .widthTw = 15600, .titleWidthTw = 12400,
               .date = {QStringLiteral("Serial Date"), 2500, 1000, 3520},
               .month = {5200, 6620, 9660, QStringLiteral("\u25BC")}});
    // Running list of the employee numbers on the sheet, each quoted. The leading '0' lets
    // appendRow add every number with a comma in front, giving '0','7','12'.
    label2_ = parts::label(this, QStringLiteral("Label2"), QStringLiteral("'0'"));
    label2_->hide();
    // Holds the number the current cell had when it was entered or last recalculated; cellChanged
    // compares against it.
    label6_ = parts::label(this, QStringLiteral("Label6"), QString());
    label6_->hide();
    parts::hiddenCheck(this, QStringLiteral("Check1"));
    buildGrid();
    connect(grid1_, &ui::FlexGrid::RowColChange, this, &FrmEmpMonthlyAttendance::cellEntered);

    QWidget *footer = buildFooter(11000, 4500);
    footerLabel(footer, QStringLiteral("Label9"), QStringLiteral("No. Of Items : "), false, 0, 1800);
    label10_ = footerLabel(footer, QStringLiteral("Label10"), QStringLiteral("0"), true, 1850, 1000);

    command1_ = buildButtons({.parent = this, .frameTw = QRect(60, 6240, 9200, 640), .printName = "Command1",
                              .lefts = {120, 2370, 4620, 6870}, .topTw = 160, .widthTw = 2000, .printRight = true});
    // These stay off until applyButtons sets them for the sheet that is shown.
    for (QPushButton *b : {command2_, command1_, command3_})
        b->setEnabled(false);
    users::registerButtonRole(command6_, users::Role::QuickAdd);

    buildList(this, QRect(4320, 720, 8835, 5400), 150, 4900, QStringLiteral("Label4"), 5100, 6000);
    frame10_->hide();

    routeKeys();
    numberSerial({.key = QStringLiteral("Sno"),
                  .table = QStringLiteral("EmpMonthlyAttendance"),
                  .heldPrefix = QStringLiteral("Monthly Attendance No "),
                  .show = [this] { ShowMonthlyStaffAttendance(); },
                  .list = [this] { ListMonthlyStaffAttendance(); }});

    new ui::LookupBox(text9_, box("Text2"), workMonthLookup(grid1_), keys_, nullptr);
    // Text2 carries the chosen month's number, and its change is what fills the sheet. Check4 is
    // on while stored rows are shown, which keeps this from adding employees to them.
    connect(box("Text2"), &QLineEdit::textChanged, this, [this] {
        if (!check4_->isChecked())
            FillMonthlyStaffAttendance();
    });
    connect(command6_, &QPushButton::clicked, this, [this] {
        const std::optional<QString> added = quickAddWorkMonth(window());
        // No result leaves everything as it was, focus included. An empty name only returns the
        // focus to the month box, while a real one is also resolved there as if typed.
        if (!added)
            return;
        if (!added->trimmed().isEmpty()) {
            text9_->setText(*added);
            if (auto *lb = ui::LookupBox::of(text9_))
                lb->resolve();
        }
        text9_->setFocus(Qt::OtherFocusReason);
    });

    connect(command1_, &QPushButton::clicked, this, &FrmEmpMonthlyAttendance::PrintPreview);
    connectEntryButtons([this] { SaveMonthlyStaffAttendance(); }, [this] { DeleteMonthlyStaffAttendance(); });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    SetMonthlyAttendanceGrid();
    // Set before a number is offered: a new sheet keeps today's date, and
    // ShowMonthlyStaffAttendance replaces it only when a stored sheet has a date.
    date_->setText(Date::today().toString());
    number_->offerNextNumber();
    // With no number in the box, the blank sheet is set up directly.
    if (text1_->text().isEmpty())
        ShowMonthlyStaffAttendance();
    openOnEmployeeBox(text9_, {text1_, date_});
}

// Rebuilds the grid as a bare heading row from the attendance types read now. It drops all rows
// but leaves onSheet_, the employee list in Label2 and the item count alone, so a caller that
// starts afresh must reset those as well.
void FrmEmpMonthlyAttendance::SetMonthlyAttendanceGrid()
{
    columns_ = common::readOrNone(MonthlyAttendanceColumns);
    // The heading loop below moves the current cell, which would otherwise run cellEntered on a
    // half-built grid.
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    // Nothing is fixed while the heading is the only row; appendRow fixes it once a row stands
    // below.
    grid1_->setFixedRows(0);
    grid1_->setFixedCols(0);
    const int n = int(columns_.size());
    // Ten fixed columns, three per type, then the credited total and the mark: two types give 18.
    grid1_->setCols(12 + 3 * n);
    grid1_->setRows(1);
    // Columns of width 1 are there for the code rather than the eye: sheet() reads the department
    // and designation numbers back from them. An align of -1 leaves the column's alignment
    // untouched.
    const struct {
        const char *heading;
        int width, align;
    } fixed[10] = {{"", 300, 4},           {"EMPLOYEE NAME", 3000, 1}, {"DEPARTMENT", 1, 1},
                   {"Departmentno", 1, -1}, {"DESIGNATION", 2500, 1},   {"Designationno", 1, -1},
                   {"T.DAYS", 850, 4},     {"S.DAYS", 850, 4},         {"H.DAYS", 850, 4},
                   {"W.DAYS", 900, 4}};
    for (int c = 0; c < 10; ++c) {
        grid1_->setColWidth(c, fixed[c].width);
        if (fixed[c].align >= 0) {
            grid1_->setColAlignment(c, fixed[c].align);
            grid1_->setColAlignmentFixed(c, fixed[c].align);
        }
        grid1_->setTextMatrix(0, c, QString::fromLatin1(fixed[c].heading));
        grid1_->setColData(c, 0);
    }
    for (int k = 0; k < n; ++k) {
        const int j = kFirstCount + 3 * k;
        grid1_->setColWidth(j, 800);
        grid1_->setColAlignment(j, 4);
        grid1_->setColAlignmentFixed(j, 4);
        grid1_->setTextMatrix(0, j, columns_[size_t(k)].shortName);
        // The type is kept as the column's tag, by which sheet() finds the count again.
        grid1_->setColData(j, int(columns_[size_t(k)].type));
        grid1_->setColWidth(j + 1, 1);
        // The heading cell of the second column holds the days one count is worth.
        // RecalculateMonthlyAttendanceRow multiplies by this text, so it must stay a plain number.
        grid1_->setTextMatrix(0, j + 1, plainFigure(columns_[size_t(k)].countDays));
        grid1_->setColData(j + 1, 0);
        grid1_->setColWidth(j + 2, 1);
        // The kind is stored in the heading row, where editable() looks for L to lock the count.
        grid1_->setTextMatrix(0, j + 2, columns_[size_t(k)].kind);
        grid1_->setColData(j + 2, 0);
    }
    const int cr = grid1_->Cols() - 2;
    grid1_->setColWidth(cr, 900);
    grid1_->setColAlignment(cr, 4);
    grid1_->setColAlignmentFixed(cr, 4);
    grid1_->setTextMatrix(0, cr, QStringLiteral("CRDAYS"));
    grid1_->setColWidth(cr + 1, 1);
    // Row 0 is still an ordinary row here, so it is given the fixed colours cell by cell.
    for (int c = 0; c < grid1_->Cols(); ++c) {
        grid1_->setRow(0);
        grid1_->setCol(c);
        grid1_->setCellBackColor(grid1_->BackColorFixed());
        grid1_->setCellForeColor(grid1_->ForeColorFixed());
    }
}

// Adds one employee at the bottom and records the number in onSheet_ and Label2. The item count is
// not touched even for a marked row; the caller sets it.
void FrmEmpMonthlyAttendance::appendRow(const MonthlyRow &r)
{
    const QSignalBlocker quiet(grid1_);
    const int row = grid1_->Rows();
    grid1_->setRows(row + 1);
    // The employee number lives only in the row data, not in a cell, and sheet() takes it from
    // there.
    grid1_->setRowData(row, int(r.empno));
    const QString cells[9] = {r.name,         r.department,  QString::number(r.departmentNo),
                              r.designation,  QString::number(r.designationNo), figure(r.tdays),
                              figure(r.sdays), figure(r.hdays), figure(r.wdays)};
    for (int c = 1; c <= 9; ++c)
        grid1_->setTextMatrix(row, c, cells[c - 1]);
    // Stops at the shorter of the two lists, so a row with fewer counts than there are types
    // leaves its last cells empty.
    for (size_t k = 0; k < columns_.size() && k < r.counts.size(); ++k) {
        const int j = kFirstCount + 3 * int(k);
        // A zero count is left blank on an unmarked row but written as 0 on a marked one.
        grid1_->setTextMatrix(row, j, figure(r.counts[k], !r.marked));
        // Count times the days each is worth: 3 at 0.5 shows 1.5, and nothing at all for zero.
        grid1_->setTextMatrix(row, j + 1, figure(r.counts[k] * columns_[k].countDays, true));
    }
    // The total is taken as the row brings it; it is summed from the counts only once a cell is
    // edited.
    grid1_->setTextMatrix(row, grid1_->Cols() - 2, figure(r.crdays));
    paintRowMark(grid1_, row, r.marked);
    onSheet_.insert(r.empno);
    label2_->setText(label2_->text() + QStringLiteral(",'%1'").arg(r.empno));
    if (grid1_->Rows() > 1) {
        grid1_->setFixedRows(1);
        grid1_->setFixedCols(2);
    }
}

// Adds the employees of the month numbered in Text2. A number that is not positive, or a month
// that cannot be read, leaves the sheet as it is, so clearing the box does no harm to the rows.
void FrmEmpMonthlyAttendance::FillMonthlyStaffAttendance()
{
    const qint64 number = qint64(db::val(box("Text2")->text().trimmed()));
    if (number <= 0)
        return;
    std::optional<WorkMonthInfo> month = common::readOrNone(ReadWorkMonth, number);
    if (!month)
        return;
    // Another month starts the sheet afresh; the same month adds those missing.
    if (filledMonth_ != month->number && grid1_->Rows() > 1) {
        SetMonthlyAttendanceGrid();
        // Without this the employees just removed from the grid would still count as present and
        // not be filled in again.
        onSheet_.clear();
        label2_->setText(QStringLiteral("'0'"));
        label10_->setText(QStringLiteral("0"));
        check3_->setChecked(false);
    }
    filledMonth_ = month->number;
    box("Text5")->setText(figure(month->totalDays));
    // Sundays and holidays are shown as one figure: 4 and 2 give 6.
    box("Text6")->setText(figure(month->sundays + month->holidays));
    box("Text8")->setText(figure(month->workingDays()));
    box("MaskEdBox2")->setText(month->from.toString());
    box("MaskEdBox3")->setText(month->to.toString());
    std::vector<MonthlyRow> rows;
    try {
        // onSheet_ goes along so that employees already in the grid are not added twice.
        rows = staff::FillMonthlyStaffAttendance(common::Cnn(), *month, columns_, onSheet_);
    } catch (const db::Error &err) {
        ui::Msg::information(QStringLiteral("Attendance Not Filled ???\n") + err.message());
        return;
    }
    for (const MonthlyRow &r : rows)
        appendRow(r);
    if (grid1_->Rows() > 1)
        grid1_->setCurrentCell(1, 6);
}

// Works out the credited days of each type and their sum from the count cells, replacing the row's
// total. For example, 20 at 1 and 3 at 0.5 give 20 and 1.5, total 21.5. Locked counts are included
// too. The heading row and rows out of range are ignored.
void FrmEmpMonthlyAttendance::RecalculateMonthlyAttendanceRow(int row)
{
    if (row < 1 || row >= grid1_->Rows())
        return;
    const QSignalBlocker quiet(grid1_);
    double total = 0;
    // The last type starts at Cols - 5: its own three columns, then the total and the mark.
    for (int j = kFirstCount; j <= grid1_->Cols() - 5; j += 3) {
        const double credited = db::val(grid1_->TextMatrix(row, j)) * db::val(grid1_->TextMatrix(0, j + 1));
        grid1_->setTextMatrix(row, j + 1, figure(credited, true));
        total += credited;
    }
    grid1_->setTextMatrix(row, grid1_->Cols() - 2, figure(total));
}

void FrmEmpMonthlyAttendance::ToggleMonthlyAttendanceRowMark()
{
    const int r = grid1_->Row();
    if (r < 1 || r >= grid1_->Rows())
        return;
    // The mark is the text 1 in the last column, which sheet() also reads.
    const bool on = grid1_->TextMatrix(r, grid1_->Cols() - 1) != QLatin1String("1");
    paintRowMark(grid1_, r, on);
    // The item count exists only as this label's text, so it is moved by one with each mark and
    // must agree with the rows beforehand.
    label10_->setText(QString::number(qint64(db::val(label10_->text())) + (on ? 1 : -1)));
}

void FrmEmpMonthlyAttendance::MarkAllMonthlyAttendanceRows()
{
    // Check3 remembers whether the last use marked or cleared all rows, and each use turns it
    // round. Rows marked one by one do not change it.
    const bool on = !check3_->isChecked();
    for (int r = 1; r < grid1_->Rows(); ++r)
        paintRowMark(grid1_, r, on);
    check3_->setChecked(on);
    // One less than Rows, as the heading row is no item.
    label10_->setText(QString::number(on ? grid1_->Rows() - 1 : 0));
}

// True for the count cell of a type that is not of kind L. Credited days, kinds, the total and the
// mark fail the test for every third column or the upper bound. That bound also keeps col + 2
// inside the grid when the kind is looked up.
bool FrmEmpMonthlyAttendance::editable(int row, int col) const
{
    return row >= 1 && row < grid1_->Rows() && col >= kFirstCount && col < grid1_->Cols() - 2 &&
           (col - kFirstCount) % 3 == 0 && grid1_->TextMatrix(0, col + 2).trimmed() != QLatin1String("L");
}

void FrmEmpMonthlyAttendance::cellEntered()
{
    label6_->setText(plainFigure(db::val(grid1_->TextMatrix(grid1_->Row(), grid1_->Col()))));
}

// Runs after every key passed to gridKey, but recalculates only if the cell's number differs from
// the one in Label6. Going from 2 to 2. changes the text, not the number, and so costs nothing.
void FrmEmpMonthlyAttendance::cellChanged()
{
    const double now = db::val(grid1_->TextMatrix(grid1_->Row(), grid1_->Col()));
    if (now == db::val(label6_->text()))
        return;
    label6_->setText(plainFigure(now));
    RecalculateMonthlyAttendanceRow(grid1_->Row());
}

// Edits the current cell's text in place; cells that editable() refuses keep their text whatever
// the key.
void FrmEmpMonthlyAttendance::gridKey(QKeyEvent *k)
{
    const int r = grid1_->Row(), c = grid1_->Col();
    const bool canEdit = editable(r, c);
    if (k->key() == Qt::Key_Backspace) {
        if (canEdit) {
            QString t = grid1_->TextMatrix(r, c).trimmed();
            if (!t.isEmpty()) {
                t.chop(1);
                grid1_->setTextMatrix(r, c, t);
            }
        }
    } else if (k->key() == Qt::Key_Delete) {
        if (canEdit)
            grid1_->setTextMatrix(r, c, QString());
    } else if (canEdit && !k->text().isEmpty()) {
        int key = k->text().at(0).unicode();
        if (common::FilterAmountKey(key) != 0 && key != 8 && key != 13) {
            const QString typed = QString(QChar(key));
            // While Check2 is off the first character replaces the old figure, and later ones are
            // added to it: over 26, typing 2 and then 5 gives 2 and then 25.
            grid1_->setTextMatrix(r, c, check2_->isChecked() ? grid1_->TextMatrix(r, c) + typed : typed);
            check2_->setChecked(true);
        }
    }
    cellChanged();
}

bool FrmEmpMonthlyAttendance::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    // The shared sheet handler sorts the grid's keys and calls back into this screen for marking,
    // typing and the test for an entry cell.
    if (watched == grid1_ && event->type() == QEvent::KeyPress)
        return markedSheetKey(static_cast<QKeyEvent *>(event),
                              {.toggleRow = [this] { ToggleMonthlyAttendanceRowMark(); },
                               .toggleAll = [this] { MarkAllMonthlyAttendanceRows(); },
                               .atEntryCell = [this] { return editable(grid1_->Row(), grid1_->Col()); },
                               .type = [this](QKeyEvent *k) { gridKey(k); },
                               .accept = command2_,
                               .buttons = {command2_, command1_, command3_, command4_}});
    return QWidget::eventFilter(watched, event);
}

// Builds the model from what the grid and boxes show, marked and unmarked rows alike. Cell
// positions must match those appendRow writes.
MonthlySheet FrmEmpMonthlyAttendance::sheet() const
{
    MonthlySheet s;
    s.number = text1_->text();
    s.date = date_->Text();
    s.workMonthName = box("Text9")->text();
    s.workMonthNo = box("Text2")->text();
    // Only a stored sheet carries the stamp it was loaded with; a new one has none to compare.
    if (!isNew())
        s.stamp = shownStamp_;
    s.columns = columns_;
    for (int r = 1; r < grid1_->Rows(); ++r) {
        MonthlyRow row;
        row.empno = grid1_->RowData(r);
        row.name = grid1_->TextMatrix(r, 1);
        row.department = grid1_->TextMatrix(r, 2);
        row.departmentNo = qint64(db::val(grid1_->TextMatrix(r, 3)));
        row.designation = grid1_->TextMatrix(r, 4);
        row.designationNo = qint64(db::val(grid1_->TextMatrix(r, 5)));
        row.tdays = db::val(grid1_->TextMatrix(r, 6));
        row.sdays = db::val(grid1_->TextMatrix(r, 7));
        row.hdays = db::val(grid1_->TextMatrix(r, 8));
        row.wdays = db::val(grid1_->TextMatrix(r, 9));
        for (size_t k = 0; k < columns_.size(); ++k) {
            const int j = kFirstCount + 3 * int(k);
            // The count column is found by its tag, as every reader of the sheet does.
            int found = j;
            for (int c = kFirstCount; c < grid1_->Cols() - 2; c += 3)
                if (grid1_->ColData(c) == int(columns_[k].type))
                    found = c;
            row.counts.push_back(db::val(grid1_->TextMatrix(r, found)));
        }
        row.crdays = db::val(grid1_->TextMatrix(r, grid1_->Cols() - 2));
        row.marked = grid1_->TextMatrix(r, grid1_->Cols() - 1) == QLatin1String("1");
        s.rows.push_back(row);
    }
    return s;
}

void FrmEmpMonthlyAttendance::focusField(AttendanceField f)
{
    QWidget *w = f == AttendanceField::Number      ? static_cast<QWidget *>(text1_)
                 : f == AttendanceField::Date      ? static_cast<QWidget *>(date_)
                 : f == AttendanceField::WorkMonth ? static_cast<QWidget *>(box("Text9"))
                 : f == AttendanceField::Lines     ? static_cast<QWidget *>(grid1_)
                                                   : nullptr;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Rights are applied first and printing switched off after, so an unsaved sheet cannot be printed
// whatever the rights allow.
void FrmEmpMonthlyAttendance::applyButtons(bool saved)
{
    users::ApplyRightsToFormControls(this);
    if (!saved)
        command1_->setEnabled(false);
}

// Checks the typed counts before sheet() turns them into numbers, since a bad text would no longer
// be seen afterwards. At the first bad one the cell is selected, the message names its type and
// employee, and nothing is saved.
void FrmEmpMonthlyAttendance::SaveMonthlyStaffAttendance()
{
    // Every typed count read whole (half days stand): the first that is none is named.
    for (int r = 1; r < grid1_->Rows(); ++r)
        for (int c = kFirstCount; c < grid1_->Cols(); ++c) {
            QString why;
            if (!editable(r, c) || common::readMarks(grid1_->TextMatrix(r, c), &why))
                continue;
            ui::Msg::information(common::boxRefusal(
                grid1_->TextMatrix(0, c).trimmed() + QStringLiteral(" of ") + grid1_->TextMatrix(r, 1).trimmed(), why));
            grid1_->setCurrentCell(r, c);
            ui::sendBackToCorrect(grid1_);
            return;
        }
    saveEntry(sheet(), checkMonthlySheet, staff::SaveMonthlyStaffAttendance,
              [this](const AttendanceRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text9"),
               .notSaved = QStringLiteral("Monthly Attendance Not Saved ???"),
               // The screen goes on over the sheet it saved: its stamp is kept now.
               .saved = [this](const AttendanceSaveOutcome &out) { shownStamp_ = out.stamp; }});
}

void FrmEmpMonthlyAttendance::DeleteMonthlyStaffAttendance()
{
    // The stamp from loading goes with the number; a sheet still new passes none.
    deleteEntry(staff::DeleteMonthlyStaffAttendance(common::Cnn(), text1_->text(),
                                                    isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)),
                QStringLiteral("Monthly Attendance Not Deleted ???"));
}

// Shows the sheet of the number in Text1, or an empty one if none is stored. Everything from the
// previous sheet is cleared first, as appendRow only adds.
void FrmEmpMonthlyAttendance::ShowMonthlyStaffAttendance()
{
    SetMonthlyAttendanceGrid();
    onSheet_.clear();
    filledMonth_ = 0;
    label2_->setText(QStringLiteral("'0'"));
    clearQuietly(this, {"Text9", "Text2", "Text5", "Text6", "Text8", "MaskEdBox2", "MaskEdBox3"});
    label10_->setText(QStringLiteral("0"));
    check4_->setChecked(false);
    check3_->setChecked(false);
    MonthlyRecord r = common::readOrNone(staff::ShowMonthlyStaffAttendance, text1_->text());
    shownStamp_ = r.stamp;
    if (!r.sheet.rows.empty()) {
        // Must be on before Text2 is set further down, or that change would start a fill over the
        // stored rows.
        check4_->setChecked(true);
        for (const MonthlyRow &row : r.sheet.rows)
            appendRow(row);
        grid1_->setCurrentCell(1, 5);
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    applyButtons(r.found);
    if (r.found) {
        if (!r.sheet.date.isEmpty())
            date_->setText(r.sheet.date);
        label10_->setText(QString::number(r.items));
        {
            // Keeps the name box silent, so nothing reacts to the name before the month's number
            // is in place.
            const QSignalBlocker quiet(box("Text9"));
            box("Text9")->setText(r.sheet.workMonthName);
        }
        if (!r.sheet.workMonthNo.isEmpty()) {
            if (auto m = common::readOrNone(ReadWorkMonth, qint64(db::val(r.sheet.workMonthNo)))) {
                box("Text5")->setText(figure(m->totalDays));
                box("Text6")->setText(figure(m->sundays + m->holidays));
                box("Text8")->setText(figure(m->workingDays()));
                box("MaskEdBox2")->setText(m->from.toString());
                box("MaskEdBox3")->setText(m->to.toString());
            }
            if (check4_->isChecked())
                filledMonth_ = qint64(db::val(r.sheet.workMonthNo));
            box("Text2")->setText(r.sheet.workMonthNo); // fills a sheet stored without rows
        }
    }
}

void FrmEmpMonthlyAttendance::ListMonthlyStaffAttendance()
{
    // Each row's four texts follow the order of the headings.
    fillList({{"S.No.", 1000}, {"S.Date", 2000}, {"Work Month", 2000}, {"No. Of Items", 2000}}, [] {
        std::vector<QStringList> rows;
        for (const MonthlyListRow &r : staff::ListMonthlyStaffAttendance(common::Cnn()))
            rows.push_back({r.number, r.date, r.workMonth, r.items});
        return rows;
    });
    showList(0, false);
}

void FrmEmpMonthlyAttendance::PrintPreview()
{
    printSheet(QString::fromLatin1(kMonthlyAttendanceReportCode), qint64(kMonthlyAttendanceFormNo),
               monthlyAttendanceQueryList(), monthlyAttendanceQueryParams);
}

} // namespace raridi::staff
