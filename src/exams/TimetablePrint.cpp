// The timetable printouts (forms 31 to 33, report code "TBL") and the daily views of a
// day by period, teacher or class in the daily register window.

#include "exams/ModTimetable.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "common/ReadOrNone.h"
#include "common/RecycleBin.h"
#include "output/FrmDailyRegister.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "output/WindowMenu.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QApplication>

namespace raridi::exams {

namespace {

const QString kCode = QStringLiteral("TBL");

// "IN (?, ?, ...)" and its values.
QString inList(const QList<qint64> &codes, db::Params &params)
{
    // Text and values grow together: codes 4 and 7 give "IN (?, ?)" and append 4, 7 behind
    // whatever params already holds. The caller must therefore place the text in its SQL after the
    // placeholders already counted. An empty list would give "IN ()", so the callers test for that
    // first.
    QStringList marks;
    for (qint64 c : codes) {
        marks << QStringLiteral("?");
        params.push_back(c);
    }
    return QStringLiteral("IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Puts the given statement in front of the fixed ones and runs the form. Just the first statement
// has placeholders, so the other parameter lists stay empty.
void runPrint(int formno, const QString &first, const db::Params &firstParams)
{
    // One list per statement of timetableStatements: the chosen one and eight fixed. A statement
    // added there needs this count raised.
    std::vector<db::Params> params(9);
    params[0] = firstParams;
    output::RunPrintFormReport(kCode, formno, timetableStatements(first).join(QStringLiteral("::")), QString(),
                               common::Cnn(), params);
}

void registerForm(int formno, const char *name, const char *layout)
{
    output::DefaultPrintStyle style;
    style.name = QString::fromLatin1(name);
    style.layout = QString::fromLatin1(layout);
    output::registerPrintableForm({formno, QString::fromLatin1(name), QString::fromLatin1(name), style});
}

} // namespace

// The first statement picks the time-tables and differs by printout; the rest read whole tables
// for the form to look names up in. runPrint pairs parameters with statements by position, so the
// chosen one must stay in front.
QStringList timetableStatements(const QString &first)
{
    return {first,
            QStringLiteral("Select * From Timetabledetail"),
            QStringLiteral("Select * From Empmaster"),
            QStringLiteral("Select * From Class"),
            QStringLiteral("Select * From [Section]"),
            QStringLiteral("Select * From [Period]"),
            QStringLiteral("Select * From Daymaster"),
            QStringLiteral("Select * From Subject"),
            QStringLiteral("Select * From MFBHF")};
}

void previewTimetable(const QString &numberText)
{
    runPrint(kTimetableForm, QStringLiteral("Select * From Timetable Where Sno = ?"),
             {qint64(db::val(numberText.trimmed()))});
}

// inList fills params while the conditions are written, classes before sections, so the values
// follow the placeholders. Classes 1, 2 and section 5 give "Class IN (?, ?) And
// COALESCE([Section], 0) IN (?)" with 1, 2, 5. An empty list adds no condition, and two empty
// lists select every time-table.
std::pair<QString, db::Params> classTimetablesStatement(const QList<qint64> &classes, const QList<qint64> &sections)
{
    db::Params params;
    QStringList where;
    if (!classes.isEmpty())
        where << QStringLiteral("Class ") + inList(classes, params);
    // A time-table without a section counts as section 0; a bare null would match no entry of the
    // list.
    if (!sections.isEmpty())
        where << QStringLiteral("COALESCE([Section], 0) ") + inList(sections, params);
    QString sql = QStringLiteral("Select * From Timetable");
    if (!where.isEmpty())
        sql += QStringLiteral(" Where ") + where.join(QStringLiteral(" And "));
    return {sql + QStringLiteral(" Order By Sno"), params};
}

// The join gives one row per matching period line, so a time-table's header comes back once for
// each such line. With no teacher given, the inner join still leaves out time-tables that have no
// lines.
std::pair<QString, db::Params> teacherTimetablesStatement(const QList<qint64> &teachers)
{
    db::Params params;
    QString sql = QStringLiteral("Select Timetable.* From Timetable Inner Join Timetabledetail "
                                 "On Timetable.Sno = Timetabledetail.Sno");
    if (!teachers.isEmpty())
        sql += QStringLiteral(" Where Timetabledetail.Teacher ") + inList(teachers, params);
    return {sql + QStringLiteral(" Order By Timetable.Sno"), params};
}

// Only the ticked entries count; nothing ticked: no condition.
static QList<qint64> tickedData(const picklists::OptionAnswer &a)
{
    QList<qint64> out;
    // value(i) gives false for an index the ticked list does not hold, so a missing mark counts as
    // not ticked.
    for (int i = 0; i < a.items.size(); ++i)
        if (a.ticked.value(i))
            out << a.items[i].data;
    return out;
}

// Checks the print right, reads both lists, asks, then prints. Each step that fails or gives
// nothing ends the command before anything reaches the report runner.
void PrintClassTimetables()
{
    if (!users::checkRight(QString::fromLatin1(kClassTimetablesMenuKey), users::Role::Print))
        return;
    picklists::ReportOptions options;
    // Both lists are read before the dialog opens, so a failing read ends in one message and not
    // in a half-filled dialog.
    try {
        db::Connection &cnn = common::Cnn();
        options.List1 = picklists::optionListFromQuery(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode"));
        options.List2 = picklists::optionListFromQuery(
            cnn, QStringLiteral("SELECT [Section], Sectioncode FROM [Section] ORDER BY Sectioncode"));
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Time-Table Not Printed: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    options.List1.visible = true;
    options.List2.visible = true;
    const auto answer = picklists::ShowReportOptions(options);
    // An answer with no class entries ends quietly. Entries with none ticked are a different case:
    // tickedData is then empty, the statement gets no class condition, and the time-tables of all
    // classes are printed.
    if (!answer || answer.List1.items.isEmpty())
        return;
    const auto [sql, params] = classTimetablesStatement(tickedData(answer.List1), tickedData(answer.List2));
    runPrint(kClassTimetablesForm, sql, params);
}

// Works like PrintClassTimetables with one list. The joins offer just the teachers who stand in a
// period line of an existing time-table, and the grouping shows a teacher once however many
// periods she has.
void PrintTeacherTimetables()
{
    if (!users::checkRight(QString::fromLatin1(kTeacherTimetablesMenuKey), users::Role::Print))
        return;
    picklists::ReportOptions options;
    try {
        options.List1 = picklists::optionListFromQuery(
            common::Cnn(), QStringLiteral("SELECT e.Empname, e.Empno FROM (Timetabledetail d INNER JOIN Timetable t "
                                          "ON d.Sno = t.Sno) INNER JOIN Empmaster e ON d.Teacher = e.Empno "
                                          "GROUP BY e.Empname, e.Empno ORDER BY e.Empname, e.Empno"));
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Time-Table Not Printed: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    // No teacher has a period in any time-table: nothing to choose from, nor to print.
    if (options.List1.items.isEmpty()) {
        ui::Msg::information(QString::fromLatin1(output::kNothingToPrintText));
        return;
    }
    options.List1.visible = true;
    const auto answer = picklists::ShowReportOptions(options);
    if (!answer || answer.List1.items.isEmpty())
        return;
    const auto [sql, params] = teacherTimetablesStatement(tickedData(answer.List1));
    runPrint(kTeacherTimetablesForm, sql, params);
}

// ---- the daily views -----------------------------------------------------------------

QString dayViewTitle(DayView view)
{
    switch (view) {
    case DayView::Period: return QStringLiteral("Period Wise Time-Table");
    case DayView::Teacher: return QStringLiteral("Teacher Wise Time-Table");
    // Class shares the return after the switch with a value outside the enum, so the function has
    // a result on every path.
    case DayView::Class: break;
    }
    return QStringLiteral("Class Wise Time-Table");
}

// The same three texts name the routines in registerTimetableData, so a change here belongs there
// too.
QString dayViewKind(DayView view)
{
    switch (view) {
    case DayView::Period: return QStringLiteral("Period Time-Table");
    case DayView::Teacher: return QStringLiteral("Teacher Time-Table");
    case DayView::Class: break;
    }
    return QStringLiteral("Class Time-Table");
}

static const char *menuKeyOf(DayView view)
{
    switch (view) {
    case DayView::Period: return kPeriodViewMenuKey;
    case DayView::Teacher: return kTeacherViewMenuKey;
    case DayView::Class: break;
    }
    return kClassViewMenuKey;
}

// Gives the entries to choose from as pairs of shown text and code. The three statements select
// the text first and the code second, because the loop below reads them by position.
std::vector<std::pair<QString, qint64>> dayViewChoices(db::Connection &cnn, DayView view)
{
    QString sql;
    db::Params params;
    switch (view) {
    case DayView::Period:
        sql = QStringLiteral("SELECT Pname, Periodno FROM [Period] ORDER BY Periodno");
        break;
    case DayView::Teacher: {
        // Teachers are the employees whose status carries the designation kept in this setting.
        // While it is empty they cannot be told from other staff, so the list is empty and no
        // query runs. The IN subquery lists an employee once even if several status rows match.
        const QString setting = common::GetRaridiField(QStringLiteral("Teacherdesignation"), cnn).toString().trimmed();
        if (setting.isEmpty())
            return {};
        sql = QStringLiteral("SELECT e.Empname, e.Empno FROM Empmaster e WHERE e.Empno IN "
                             "(SELECT Empno FROM EmpStatus WHERE Designation = ?) ORDER BY e.Empname, e.Empno");
        params.push_back(qint64(db::val(setting)));
        break;
    }
    case DayView::Class:
        sql = QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode");
        break;
    }
    std::vector<std::pair<QString, qint64>> out;
    auto rs = cnn.query(sql, params);
    while (rs.next())
        out.emplace_back(rs.text(0), rs.integer(1));
    return out;
}

// Builds the grid's content as rows of three cells: the headings, a blank row, then for each group
// a yellow title row and its lines, with a blank row between groups and one at the end. It touches
// no window, so showDayView can do the read first and fill the grid afterwards.
DayViewRows dayViewRows(db::Connection &cnn, DayView view, const Date &day, const QList<qint64> &chosen)
{
    // Indexed by the view's numeric value, so these rows must stand in the order of the DayView
    // values.
    static const QStringList headings[] = {{"PERIOD/CLASS NAME", "SUBJECT", "TEACHER"},
                                           {"TEACHER / PERIOD", "CLASS", "SUBJECT"},
                                           {"CLASS/PERIOD NAME", "SUBJECT", "TEACHER"}};
    DayViewRows rows;
    auto plain = [](const QString &t) { return DayViewCell{t, false, false}; };
    const QStringList &h = headings[int(view)];
    rows.push_back({plain(h[0]), plain(h[1]), plain(h[2])});
    rows.push_back({plain({}), plain({}), plain({})});

    // In the order of the placeholders in the statement below: attendance date, weekday, then the
    // day for Fdate and for Tdate. The chosen codes are appended by inList after these four, which
    // fits because the filter is the last condition.
    db::Params params{day, weekdayNumber(day), day, day};
    QString filter, order;
    // Each order begins with what identifies a group in that view. The loop below opens a group
    // whenever the key changes, so rows of one group must arrive together or its title would be
    // repeated.
    switch (view) {
    case DayView::Period:
        filter = QStringLiteral("p.Periodno ");
        order = QStringLiteral("p.Periodno, c.Classcode, s.Sectioncode");
        break;
    case DayView::Teacher:
        filter = QStringLiteral("e.Empno ");
        order = QStringLiteral("e.Empname, e.Empno, p.Periodno, c.Classcode, s.Sectioncode");
        break;
    case DayView::Class:
        filter = QStringLiteral("c.Classcode ");
        order = QStringLiteral("c.Classcode, s.Sectioncode, p.Periodno");
        break;
    }
    // With nothing chosen inList would write "IN ()"; the headings and two blank rows are returned
    // without a query.
    if (chosen.isEmpty()) {
        rows.push_back({plain({}), plain({}), plain({})});
        return rows;
    }
    filter += inList(chosen, params);
    // TRS counts the teacher's attendance entries of type P on the day. The left joins leave a
    // cell empty where a class, subject or teacher row is missing, but the filter drops a line
    // whose own group row is missing, since a null is in no list.
    const QString sql = QStringLiteral(
        "SELECT p.Pname AS Periodname, c.Class AS Class, s.[Section] AS CSec, sb.Subname AS Subject, "
        "e.Empname AS Teacher, "
        "(SELECT COUNT(*) FROM EmpAttendancedetail ea INNER JOIN AttendanceType atp ON ea.Attendance = atp.Sno "
        "WHERE ea.Empno = d.Teacher AND ea.Attendancedate = ? AND atp.[Type] = 'P') AS TRS, "
        "p.Periodno, e.Empno, c.Classcode, s.Sectioncode "
        "FROM (((((Timetable t INNER JOIN Timetabledetail d ON t.Sno = d.Sno) "
        "LEFT JOIN Class c ON c.Classcode = t.Class) LEFT JOIN [Section] s ON s.Sectioncode = t.[Section]) "
        "LEFT JOIN Subject sb ON sb.Subcode = d.Subject) LEFT JOIN Empmaster e ON e.Empno = d.Teacher) "
        "LEFT JOIN [Period] p ON p.Periodno = d.[Period] "
        "WHERE d.[Day] = ? AND t.Fdate <= ? AND t.Tdate >= ? AND ") + filter + QStringLiteral(" ORDER BY ") + order;
    auto rs = cnn.query(sql, params);
    QString previous;
    bool first = true;
    while (rs.next()) {
        // Class "UKG" and section "A" give "UKG A"; without a section the trim leaves "UKG".
        const QString classSection = (rs.text(1) + QLatin1Char(' ') + rs.text(2)).trimmed();
        QString key, text;
        switch (view) {
        case DayView::Period:
            // The key is the code and not the shown name, so two teachers of the same name, or two
            // periods named alike, stay separate groups.
            key = rs.text(6);
            text = rs.text(0).isEmpty() ? QString() : QStringLiteral("PERIOD ") + rs.text(0);
            break;
        case DayView::Teacher:
            key = rs.text(7);
            text = rs.text(4);
            break;
        case DayView::Class:
            // The bar keeps the two codes apart: class 1 with section 12 and class 11 with section
            // 2 would both read "112" without it.
            key = rs.text(8) + QLatin1Char('|') + rs.text(9);
            text = classSection;
            break;
        }
        // The first group needs no separator of its own, as the blank row under the headings
        // already stands before it.
        if (first || key != previous) {
            if (!first)
                rows.push_back({plain({}), plain({}), plain({})});
            rows.push_back({DayViewCell{text, true, false}, plain({}), plain({})});
            previous = key;
            first = false;
        }
        // Blue marks a teacher with no present entry that day. A teacher with no attendance
        // entered yet counts the same, and so does a line without a teacher, because the count is
        // 0 in each case.
        const bool absent = rs.integer(5) == 0;
        QStringList cells;
        switch (view) {
        case DayView::Period: cells = {classSection, rs.text(3), rs.text(4)}; break;
        case DayView::Teacher: cells = {rs.text(0), classSection, rs.text(3)}; break;
        case DayView::Class: cells = {rs.text(0), rs.text(3), rs.text(4)}; break;
        }
        rows.push_back({DayViewCell{cells[0], false, absent}, DayViewCell{cells[1], false, absent},
                        DayViewCell{cells[2], false, absent}});
    }
    rows.push_back({plain({}), plain({}), plain({})});
    return rows;
}

// Shared by the three daily views: reads the day, offers the choices, reads the rows, and only
// then touches the shared register window, so a failed read leaves what it shows as it was.
static void showDayView(DayView view, const QString &dayText)
{
    // A text that does not read as a date, or reads as an empty one, ends here without a message.
    const auto day = Date::tryParse(dayText);
    if (!day || day->isNull())
        return;
    const QString menuKey = QString::fromLatin1(menuKeyOf(view));
    picklists::ReportOptions options;
    options.List1.visible = true;
    const auto choices = common::listOrSay(dayViewChoices, view);
    if (!choices)
        return; // said
    for (const auto &[text, code] : *choices)
        options.List1.items.append({text, code});
    const auto answer = picklists::ShowReportOptions(options);
    if (!answer || answer.List1.items.isEmpty())
        return;
    DayViewRows rows;
    try {
        rows = dayViewRows(common::Cnn(), view, *day, answer.List1.chosenData());
    } catch (const db::Error &e) {
        ui::Msg::warning(dayViewTitle(view) + QStringLiteral(" Not Shown: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    auto *w = output::FrmDailyRegister::shared();
    if (!w)
        return;
    ui::FlexGrid *g = w->MSHFlexGrid1;
    {
        // The grid's signals are held back and the grid is hidden while it is rebuilt cell by
        // cell. The block ends before setRegister, so signals flow again by then.
        const QSignalBlocker quiet(g);
        g->setVisible(false);
        g->Clear();
        g->setMergeCells(0);
        // The fixed parts are dropped before the size changes, and the heading row is fixed again
        // once it exists. dayViewRows returns at least three rows, so there is one to fix.
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setCols(3);
        g->setRows(int(rows.size()));
        g->setFixedRows(1);
        for (int c = 0; c < 3; ++c) {
            g->setColWidth(c, 3500);
            g->setColAlignment(c, 1);
            g->setColAlignmentFixed(c, 1);
        }
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 3; ++c) {
                const DayViewCell &cell = rows[size_t(r)][size_t(c)];
                g->setTextMatrix(r, c, cell.text);
                if (cell.yellow || cell.blue) {
                    // The colour setters take no cell and act on the current one, so it must be
                    // moved first; the cursor is put back under the headings after the loop.
                    g->setCurrentCell(r, c);
                    if (cell.yellow)
                        g->setCellBackColor(QColor(255, 255, 0));
                    if (cell.blue)
                        g->setCellForeColor(QColor(0, 0, 255));
                }
            }
        g->setCurrentCell(rows.size() > 1 ? 1 : 0, 1);
        g->setVisible(true);
    }
    // The print right is handed over as a function, to be asked when it is called. It holds
    // menuKey by value, because this function's own variable is gone by then.
    w->setRegister(dayViewKind(view), *day, day->format(QStringLiteral("dddd dd MMMM yyyy")), dayViewTitle(view),
                   [menuKey] { return users::checkRight(menuKey, users::Role::Print); });
}

void ShowPeriodWiseTimetableForDay(const QString &day) { showDayView(DayView::Period, day); }
void ShowTeacherTimetableForDay(const QString &day) { showDayView(DayView::Teacher, day); }
void ShowClassTimetableForDay(const QString &day) { showDayView(DayView::Class, day); }

namespace detail {
void recheckRestoredTimetable(db::Connection &cnn, const common::RecycleEntry &entry);
}

// Registers the forms under the numbers that the preview and the two print commands give to
// runPrint, the check run on a restored time-table, and the daily views by name.
void registerTimetableData()
{
    registerForm(kTimetableForm, "TIME TABLE", "TIMETABLE");
    registerForm(kClassTimetablesForm, "CLASSES TIME TABLE", "CLASSTIMETABLE");
    registerForm(kTeacherTimetablesForm, "TEACHERS TIME TABLE", "TEACHERTIMETABLE");
    common::addRestoreStep(QStringLiteral("Timetable"), &detail::recheckRestoredTimetable);
    picklists::registerDayBookRoutine(QStringLiteral("Period Time-Table"), &ShowPeriodWiseTimetableForDay);
    picklists::registerDayBookRoutine(QStringLiteral("Teacher Time-Table"), &ShowTeacherTimetableForDay);
    picklists::registerDayBookRoutine(QStringLiteral("Class Time-Table"), &ShowClassTimetableForDay);
}

} // namespace raridi::exams
