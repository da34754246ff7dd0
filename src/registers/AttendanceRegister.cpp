/*
 * Turns attendance marks into a grouped, coloured monthly list in three steps. The reading step
 * runs two queries, one for the marks and one for the students, and joins them in memory by
 * admission number. The building step makes one record per student and month, counts its days and
 * lets the grouped list add headings and blank rows; only then are the coloured cells given their
 * grid rows. The last step fills the grid and paints those cells. The building step and
 * attendanceColumns must agree on the column positions.
 */
#include "registers/AttendanceRegister.h"

#include "masters/RowReading.h"
#include "picklists/Criteria.h"
#include "registers/ListTypes.h"
#include "staff/EmployeeRegisters.h"
#include "ui/FlexGrid.h"

#include <QColor>
#include <unordered_map>

namespace raridi::registers {

namespace {

constexpr int kFirstDayColumn = 4; // day 1; day d in column 3 + d
// Follows day 31 in column 34; WD, AD, PD and PD% take columns 36 to 39, in the order
// attendanceColumns adds them.
constexpr int kTdColumn = 35;

// One date range per month, so January and March do not bring in February. The outer brackets keep
// the ORs together when more conditions are joined with AND. Needs at least one month, as none
// would give an empty pair of brackets.
QString monthCondition(const std::vector<Date> &months, db::Params &params)
{
    QStringList parts;
    for (const Date &m : months) {
        parts << QStringLiteral("SA.Attendancedate BETWEEN ? AND ?");
        params.emplace_back(m);
        params.emplace_back(m.monthEnd());
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Appends the codes' values to params as it returns their condition text, so calls must follow the
// order in which the conditions stand in the statement.
QString inNumbers(const QList<qint64> &codes, db::Params &params)
{
    const picklists::InList in = picklists::inValues(db::Params(codes.begin(), codes.end()));
    params.insert(params.end(), in.params.begin(), in.params.end());
    return in.sql;
}

} // namespace

std::vector<AttendanceStudent> readStudentAttendance(db::Connection &cnn, const AttendanceCriteria &criteria)
{
    std::vector<AttendanceStudent> out;
    if (criteria.months.empty())
        return out;
    db::Params params;
    QString students = QStringLiteral("A.Classcode ") + inNumbers(criteria.classes, params);
    // An empty list of sections still adds a condition; only an absent one leaves the sections
    // open.
    if (criteria.sections)
        students += QStringLiteral(" AND A.Sectioncode ") + inNumbers(*criteria.sections, params);

    // The marks of the chosen months, sheet by sheet (the lowest sheet's mark of a day first).
    db::Params markParams;
    const QString months = monthCondition(criteria.months, markParams);
    // The values are bound by position: the month dates come first, as in the WHERE text, then the
    // class and section codes. params itself stays without dates for the student query below.
    markParams.insert(markParams.end(), params.begin(), params.end());
    std::unordered_map<qint64, std::map<Date, std::array<std::optional<QString>, 32>>> marks;
    {
        auto rs = cnn.query(QStringLiteral("SELECT D.Admissionno, SA.Attendancedate, D.Attendance FROM SAttendance SA "
                                           "JOIN SAttendancedetail D ON D.Sno = SA.Sno "
                                           "JOIN Admission A ON A.Admissionno = D.Admissionno WHERE ") +
                                months + QStringLiteral(" AND ") + students + QStringLiteral(" ORDER BY SA.Sno"),
                            markParams);
        while (rs.next()) {
            const Date day = rs.date(1);
            if (day.isNull())
                continue;
            // The rows come by ascending Sno and only an unset day is filled: with A on sheet 12
            // and P on sheet 15 for the same day, A stays. An empty text also counts as set.
            auto &mark = marks[rs.integer(0)][day.monthStart()][size_t(day.day())];
            if (!mark)
                mark = rs.text(2);
        }
    }
    if (marks.empty())
        return out;

    // The students with a mark, by their present class and section (students without a
    // section, or roll, first on both backends).
    auto rs = cnn.query(QStringLiteral("SELECT A.Admissionno, A.Studentname, A.Registrationno, A.Rollno, A.Classcode, "
                                       "Class.Class, A.Sectioncode, [Section].[Section] AS CSec FROM Admission A "
                                       "JOIN Class ON A.Classcode = Class.ClassCode "
                                       "LEFT JOIN [Section] ON A.Sectioncode = [Section].SectionCode WHERE ") +
                            students +
                            QStringLiteral(" ORDER BY Class.Class, A.Classcode, COALESCE([Section].[Section], ''), "
                                           "COALESCE(A.Sectioncode, 0), COALESCE(A.Rollno, 0), A.Admissionno"),
                        params);
    while (rs.next()) {
        auto found = marks.find(rs.integer(0));
        if (found == marks.end())
            continue;
        AttendanceStudent s;
        s.admissionno = found->first;
        // Fills the fields from columns 1 to 5 in argument order, so the SELECT list and these
        // arguments must change together.
        masters::readFieldsFrom(rs, 1, s.name, s.regno, s.rollno, s.classCode, s.className);
        s.sectionCode = rs.isNull(6) ? 0 : rs.integer(6);
        s.sectionName = rs.text(7);
        // The marks are moved out of the map, so the query must give each student only once.
        s.months = std::move(found->second);
        out.push_back(std::move(s));
    }
    return out;
}

const QList<ListColumn> &attendanceColumns()
{
    static const QList<ListColumn> columns = [] {
        QList<ListColumn> c{{QStringLiteral("MONTH/CLASS/STUDENT NAME"), 3500, 1, 1},
                            {QStringLiteral("ADM NO"), 1000, 1, 1},
                            {QStringLiteral("REGD NO"), 2000, 1, 1},
                            {QStringLiteral("ROLL NO"), 1000, 4, 4}};
        for (int d = 1; d <= 31; ++d)
            c << ListColumn{QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), 400, 4, 4};
        for (const char *h : {"TD", "WD", "AD", "PD"})
            c << ListColumn{QString::fromLatin1(h), 400, 4, 4};
        c << ListColumn{QStringLiteral("PD%"), 500, 4, 4};
        return c;
    }();
    return columns;
}

// 20 present of 23 working days gives 86.9565217391304, and 18 of 24 gives 75. The early return
// also prevents a division by zero.
QString presencePercent(int present, int working)
{
    if (present <= 0 || working <= 0)
        return QStringLiteral("0");
    return QString::number(double(present) / double(working) * 100.0, 'g', 15);
}

AttendanceList buildStudentAttendanceRegister(const std::vector<AttendanceStudent> &students,
                                              const std::vector<staff::HolidayPeriod> &holidays)
{
    const QColor red(255, 0, 0), green(0, 255, 0);
    // Both ends of a period belong to the holiday.
    auto holiday = [&holidays](const Date &d) {
        for (const staff::HolidayPeriod &h : holidays)
            if (h.from <= d && d <= h.to)
                return true;
        return false;
    };

    // One record per student and month, months first, the students in their order.
    struct Block {
        Date month;
        size_t student;
    };
    std::vector<Block> blocks;
    {
        // The map sorts the months, and each month's indexes keep the input order. If student 0
        // has April and May and student 1 only April, the blocks are April/0, April/1, May/0.
        std::map<Date, std::vector<size_t>> byMonth;
        for (size_t i = 0; i < students.size(); ++i)
            for (const auto &m : students[i].months)
                byMonth[m.first].push_back(i);
        for (const auto &[month, list] : byMonth)
            for (size_t i : list)
                blocks.push_back({month, i});
    }

    const int cols = int(attendanceColumns().size());
    std::vector<ListRecord> records;
    std::vector<QList<QPair<int, QColor>>> colours;
    records.reserve(blocks.size());
    for (const Block &b : blocks) {
        const AttendanceStudent &s = students[b.student];
        const auto &marks = s.months.at(b.month);
        ListRecord r;
        // Keys 0 and 1 identify the month and the class with its section by codes, so classes that
        // share a name still differ; the heading functions below read keys 2 and 3.
        r.keys = {b.month.toIso(), QString::number(s.classCode) + QLatin1Char('/') + QString::number(s.sectionCode),
                  QStringLiteral("MONTH : ") + staff::englishMonthName(b.month).toUpper(),
                  QStringLiteral("CLASS : ") + (s.className + QLatin1Char(' ') + s.sectionName).trimmed()};
        r.cells = QStringList(cols, QString());
        r.cells[0] = s.name;
        r.cells[1] = QString::number(s.admissionno);
        r.cells[2] = s.regno;
        r.cells[3] = s.rollno;
        QList<QPair<int, QColor>> painted;
        // In a 30-day month with 4 unmarked Sundays, 1 unmarked weekday holiday, 20 P, 3 A and 2
        // unmarked weekdays, WD is 25, AD 3, PD 20 and PD% 80.
        int pd = 0, ad = 0, wd = 0;
        const int days = b.month.daysInMonth();
        for (int d = 1; d <= days; ++d) {
            const int col = 3 + d;
            const Date date(b.month.year(), b.month.month(), d);
            const QString mark = marks[size_t(d)].value_or(QString());
            // The mark is tested first, so one made on a Sunday or holiday is shown and counts as
            // a working day. The cell keeps the stored text, while the comparison is trimmed and
            // case-sensitive: " P" is present, "p" only a working day.
            if (!mark.trimmed().isEmpty()) {
                r.cells[col] = mark;
                const QString m = mark.trimmed();
                pd += m == QLatin1String("P");
                ad += m == QLatin1String("A");
                // Sunday is tested before the holidays, so an unmarked holiday that falls on a
                // Sunday shows a red S.
                ++wd;
            } else if (date.dayOfWeek() == 7) {
                r.cells[col] = QStringLiteral("S");
                painted.append({col, red});
            } else if (holiday(date)) {
                r.cells[col] = QStringLiteral("H");
                painted.append({col, green});
            } else {
                // The cell stays blank, yet the day lowers the presence percentage.
                ++wd;
            }
        }
        r.cells[kTdColumn] = QString::number(days);
        r.cells[kTdColumn + 1] = QString::number(wd);
        r.cells[kTdColumn + 2] = QString::number(ad);
        r.cells[kTdColumn + 3] = QString::number(pd);
        r.cells[kTdColumn + 4] = presencePercent(pd, wd);
        // The index of the entry pushed next, so it must be taken before the push. It links the
        // record to its colours once grouping has moved it to another row.
        r.tag = int(colours.size());
        colours.push_back(painted);
        records.push_back(std::move(r));
    }

    output::GroupedListSpec spec;
    spec.columns = attendanceColumns();
    output::GroupLevel month;
    month.heading = [](const ListRecord &r) { return QStringList{r.keys.value(2)}; };
    month.headingColour = RowColour::YellowFirstCell;
    output::GroupLevel cls;
    cls.heading = [](const ListRecord &r) { return QStringList{r.keys.value(3)}; };
    cls.headingColour = RowColour::BoldFirstCell;
    // Outer level first: classes are grouped within their month.
    spec.levels = {month, cls};
    spec.grand = {QStringLiteral("TOTAL NO OF STUDENTS : "), RowColour::BoldFirstCell, 0, true};
    spec.grandWhen = output::GrandWhen::AnyRecord;
    spec.blankBeforeGrand = false;
    spec.blankAfterGrand = true;
    spec.blankFirst = true;
    spec.blankLast = true;
    AttendanceList list{spec.columns, output::buildGroupedList(spec, records).rows, {}};
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const output::ListRow &row = list.rows[i];
        // Only record rows carry day cells. Grid row 0 holds the headings, so list index 4 is grid
        // row 5.
        if (row.role == output::ListRowRole::Record && row.tag >= 0)
            for (const auto &[col, colour] : colours[size_t(row.tag)])
                list.colouredCells.push_back({int(i) + 1, col, colour});
    }
    return list;
}

void fillAttendanceGrid(ui::FlexGrid &grid, const AttendanceList &list)
{
    output::fillGroupedGrid(grid, list.columns, list.rows);
    // The colour goes to the current cell, so each cell is selected first, and only after the grid
    // has been filled.
    for (const ColouredCell &c : list.colouredCells) {
        grid.setRow(c.row);
        grid.setCol(c.col);
        grid.setCellForeColor(c.fore);
    }
    // The painting moved the current cell; it returns to the first row under the headings, or to
    // row 0 when there is none.
    grid.setRow(grid.Rows() > 1 ? 1 : 0);
    grid.setCol(0);
}

} // namespace raridi::registers
