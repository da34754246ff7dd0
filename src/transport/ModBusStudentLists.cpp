/*
 * Lists bus students and lays them out in grids, plain or in groups. Each list function adds its
 * conditions and order to one shared SELECT, collects the bound values in the order of their
 * question marks, and passes both to readRows. The fill functions hand the rows on in the order
 * they receive them, so a grouped grid needs rows from the list function ordered for it, and the
 * route and bus lists need the same BusGrouping in both calls.
 */
#include "transport/ModBusStudentLists.h"

#include "db/Date.h"
#include "db/Money.h"
#include "masters/RowReading.h"
#include "picklists/Criteria.h"
#include "ui/FlexGrid.h"

namespace raridi::transport {

namespace {

// readRows picks these columns by position, so a change here needs one there. "WHERE 1 = 1" lets
// every condition be added as " AND ...", whether or not another stands before it. The LEFT JOINs
// keep a service whose student, stop or bus is gone, until a condition on a joined name drops it.
const char *const kSelect =
    "SELECT b.Sno, a.Studentname, a.Fathername, a.Registrationno, a.Rollno, c.Classcode, se.Sectioncode, c.Class, "
    "se.Section, s.Busstopno, m.Busserialno, s.Busstop, m.Busno, b.Charge, b.Fromdate, b.Todate, "
    "a.Admissionno, a.DOB, a.Sex, a.Address1, a.Address2, ci.City, a.Phone "
    "FROM Busstudent b LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
    "LEFT JOIN Busstop s ON s.Busstopno = b.Busstop LEFT JOIN Busmaster m ON m.Busserialno = b.Busserialno "
    "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
    "LEFT JOIN City ci ON ci.Citycode = a.City "
    "WHERE 1 = 1";

// COALESCE puts a null Status with the stopped services; a bare comparison would leave such a row
// out of both lists. Both adds no condition at all.
QString statusCondition(ServiceStatus status)
{
    switch (status) {
    case ServiceStatus::Running: return QStringLiteral(" AND COALESCE(b.Status, 0) <> 0");
    case ServiceStatus::Stopped: return QStringLiteral(" AND COALESCE(b.Status, 0) = 0");
    case ServiceStatus::Both: break;
    }
    return QString();
}

// " AND <field> IN (?, ...)" with the values bound (none: nothing matches).
QString andIn(const QString &field, db::Params values, db::Params &params)
{
    picklists::InList in = picklists::inValues(std::move(values));
    // The values are bound by position, so they go at the end of params, and conditions must be
    // added to the SQL in the order of these calls.
    params.insert(params.end(), in.params.begin(), in.params.end());
    return QStringLiteral(" AND ") + field + QLatin1Char(' ') + in.sql;
}

// The names travel as bound values, so an apostrophe in a class or stop name cannot break the SQL.
QString inNames(const QString &field, const QStringList &names, db::Params &params)
{
    return andIn(field, db::Params(names.begin(), names.end()), params);
}

// For display only: 5 April 2024 becomes "05/04/24", and a missing date, such as the end of a
// running service, an empty text.
QString shortDate(const Date &d)
{
    return d.isNull() ? QString() : d.qdate().toString(QStringLiteral("dd/MM/yy"));
}

std::vector<BusStudentRow> readRows(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    return masters::readRows<BusStudentRow>(cnn.query(sql, params), [](const db::Recordset &rs) {
        BusStudentRow r;
        // Takes columns 0 to 12 in the order of the arguments. Columns 13 to 15 are read one by
        // one because they are kept as formatted text, and the last call goes on from 16.
        masters::readFields(rs, r.sno, r.studentName, r.fatherName, r.regdNo, r.rollNo, r.classCode, r.sectionCode,
                            r.className, r.sectionName, r.stopNo, r.busSerial, r.stopName, r.busNo);
        r.charge = rs.money(13).toString();
        r.fromDate = shortDate(rs.date(14));
        r.toDate = shortDate(rs.date(15));
        masters::readFieldsFrom(rs, 16, r.admissionNo, r.dob, r.sex, r.address1, r.address2, r.cityName, r.phone);
        return r;
    });
}

// One grid column of the plain list. The heading is read as Latin-1, so it must hold no other
// characters.
struct Column {
    const char *heading;
    int width;
    int alignment;
};

// Sizes the grid before writing, so that the headings have cells to go into. It leaves the heading
// row and one empty row, which is what an empty list starts from.
void layOut(ui::FlexGrid &grid, const std::vector<Column> &columns)
{
    grid.Clear();
    grid.setRows(2);
    grid.setCols(int(columns.size()));
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].heading));
        grid.setColWidth(c, columns[size_t(c)].width);
        grid.setColAlignment(c, columns[size_t(c)].alignment);
        grid.setColAlignmentFixed(c, 1);
    }
}

QString classAndSection(const BusStudentRow &r)
{
    return r.className + QLatin1Char(' ') + r.sectionName;
}

} // namespace

// Neither box ticked means the same as both: no filter, rather than an empty list.
ServiceStatus statusChoice(bool continuedTicked, bool stoppedTicked)
{
    if (continuedTicked && !stoppedTicked)
        return ServiceStatus::Running;
    if (stoppedTicked && !continuedTicked)
        return ServiceStatus::Stopped;
    return ServiceStatus::Both;
}

// Earliest start date first; the service number settles equal dates, so the order stays the same
// from one call to the next.
std::vector<BusStudentRow> listAllBusStudents(db::Connection &cnn, ServiceStatus status)
{
    return readRows(cnn,
                    QString::fromLatin1(kSelect) + statusCondition(status) +
                        QStringLiteral(" ORDER BY b.Fromdate, b.Sno"),
                    {});
}

// No sections given means no condition on them, whereas an empty list of sections matches nothing.
// Once sections are given, a student without one drops out, since a null name is in no list.
std::vector<BusStudentRow> listBusStudentsByClass(db::Connection &cnn, ServiceStatus status,
                                                  const QStringList &classes,
                                                  const std::optional<QStringList> &sections)
{
    db::Params params;
    QString sql = QString::fromLatin1(kSelect) + inNames(QStringLiteral("c.Class"), classes, params);
    if (sections)
        sql += inNames(QStringLiteral("se.Section"), *sections, params);
    // This condition binds no values, so its place among the others does not disturb the order of
    // params.
    sql += statusCondition(status);
    // Shown and ordered by the names; the codes keep two classes of one name apart.
    sql += QStringLiteral(" ORDER BY c.Class, c.Classcode, se.Section, se.Sectioncode, a.Studentname, b.Sno");
    return readRows(cnn, sql, params);
}

// The grouping chooses both the name that is filtered and the order of the rows. Pass the same
// grouping to fillBusStudentsGrouped, which builds its group keys from it.
std::vector<BusStudentRow> listBusStudentsGrouped(db::Connection &cnn, ServiceStatus status, BusGrouping grouping,
                                                  const QStringList &names)
{
    db::Params params;
    const bool route = grouping == BusGrouping::Route;
    QString sql = QString::fromLatin1(kSelect) +
                  inNames(route ? QStringLiteral("s.Busstop") : QStringLiteral("m.Busno"), names, params) +
                  statusCondition(status);
    // The number after the name keeps namesakes apart: the students of two stops called "Market",
    // numbered 3 and 8, come as two runs instead of one mixed by student name.
    sql += route ? QStringLiteral(" ORDER BY s.Busstop, s.Busstopno, a.Studentname, b.Sno")
                 : QStringLiteral(" ORDER BY m.Busno, m.Busserialno, a.Studentname, b.Sno");
    return readRows(cnn, sql, params);
}

// Filters on the codes stored with the service and the student, not on joined names, so a service
// is still found when the row of its bus is gone.
std::vector<BusStudentRow> listRunningServices(db::Connection &cnn, ServicesOf of, const QList<qint64> &codes)
{
    db::Params params;
    const bool buses = of == ServicesOf::Buses;
    QString sql = QString::fromLatin1(kSelect) + statusCondition(ServiceStatus::Running);
    sql += andIn(buses ? QStringLiteral("b.Busserialno") : QStringLiteral("a.Classcode"),
                 db::Params(codes.begin(), codes.end()), params);
    sql += buses ? QStringLiteral(" ORDER BY m.Busno, b.Busserialno") : QStringLiteral(" ORDER BY a.Classcode");
    // Continues either ORDER BY above, hence the leading comma. The CASE puts students without a
    // section first, wherever the database would sort nulls by itself.
    sql += QStringLiteral(", CASE WHEN a.Sectioncode IS NULL THEN 0 ELSE 1 END, a.Sectioncode, a.Rollno, "
                          "a.Admissionno, b.Sno");
    return readRows(cnn, sql, params);
}

void fillAllBusStudents(ui::FlexGrid &grid, const std::vector<BusStudentRow> &rows)
{
    layOut(grid, {{"NO", 700, 1},
                  {"STUDENT NAME", 3500, 1},
                  {"REGD. NO", 2000, 1},
                  {"CLASS", 2000, 1},
                  {"SECTION", 1000, 1},
                  {"ROLL NO", 1000, 1},
                  {"BUS NO/NAME", 2000, 1},
                  {"BUS-STOP", 2000, 1},
                  {"CHARGE", 1500, 7},
                  {"START DATE", 1300, 1},
                  {"END DATE", 1300, 1}});
    // One row more than the services, for the heading. An empty list keeps the two rows of layOut,
    // as setting one would leave only the heading.
    if (!rows.empty())
        grid.setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const BusStudentRow &r = rows[i];
        // The cells stand in the order of the headings above. A new column needs a heading, a cell
        // and a higher bound in the loop below.
        const QString cells[] = {QString::number(r.sno), r.studentName, r.regdNo, r.className, r.sectionName,
                                 r.rollNo, r.busNo, r.stopName, r.charge, r.fromDate, r.toDate};
        for (int c = 0; c < 11; ++c)
            grid.setTextMatrix(int(i) + 1, c, cells[c]);
    }
    // Adds the blank last row: three services give 4 rows above and 5 here, an empty list 2 and
    // then 3.
    grid.setRows(grid.Rows() + 1);
}

namespace {

// The grouped lists: a yellow group row (class and section, stop or bus), its students,
// a count row under a group of two or more, a blank row between groups, a total row
// when there are two groups or more; a blank row first and last.
void fillGrouped(ui::FlexGrid &grid, const QList<output::ListColumn> &columns, const QString &countText,
                 const std::vector<output::ListRecord> &records)
{
    output::GroupedListSpec spec;
    spec.columns = columns;
    output::GroupLevel group;
    // The second key is the text shown in the group row, taken from the group's first record.
    // Callers must therefore fill keys as identity first, text second.
    group.heading = [](const output::ListRecord &first) { return QStringList{first.keys.value(1)}; };
    group.headingColour = output::RowColour::YellowFirstCell;
    group.total = {countText, output::RowColour::Bold, 0, true};
    // A group of one student gets no count row, as its single line already says it.
    group.totalFrom = 2;
    group.blankBetween = true;
    spec.levels = {group};
    spec.grand = {QStringLiteral("TOTAL BUS-STUDENTS: "), output::RowColour::Bold, 0, true};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = true;
    spec.blankFirst = true;
    spec.blankLast = true;
    output::fillGroupedGrid(grid, columns, output::buildGroupedList(spec, records).rows);
}

} // namespace

void fillBusStudentsClassWise(ui::FlexGrid &grid, const std::vector<BusStudentRow> &rows)
{
    std::vector<output::ListRecord> records;
    records.reserve(rows.size());
    for (const BusStudentRow &r : rows) {
        // The bar in the key below keeps the two codes apart: class 1 with section 12 gives "1|12"
        // and class 11 with section 2 gives "11|2", where plain joining would make both "112" and
        // merge the groups.
        output::ListRecord rec;
        // Grouped by the codes, shown by the names.
        rec.keys = {QString::number(r.classCode) + QLatin1Char('|') + QString::number(r.sectionCode),
                    classAndSection(r)};
        // Nine cells for the nine columns below, in the same order. Class and section are not
        // among them because the group row shows them.
        rec.cells = {r.studentName, r.fatherName, r.regdNo, r.rollNo, r.busNo, r.stopName, r.charge, r.fromDate, r.toDate};
        records.push_back(std::move(rec));
    }
    fillGrouped(grid,
                {{QStringLiteral("CLASS/STUDENT NAME"), 3500, 1, 1},
                 {QStringLiteral("FATHER NAME"), 3500, 1, 1},
                 {QStringLiteral("REGD. NO"), 2000, 1, 1},
                 {QStringLiteral("ROLL NO"), 1000, 1, 1},
                 {QStringLiteral("BUS NO/NAME"), 2000, 1, 1},
                 {QStringLiteral("BUS-STOP"), 2000, 1, 1},
                 {QStringLiteral("CHARGE"), 1500, 7, 1},
                 {QStringLiteral("START DATE"), 1300, 1, 1},
                 {QStringLiteral("END DATE"), 1300, 1, 1}},
                QStringLiteral("CLASS BUS-STUDENTS: "), records);
}

void fillBusStudentsGrouped(ui::FlexGrid &grid, BusGrouping grouping, const std::vector<BusStudentRow> &rows)
{
    const bool route = grouping == BusGrouping::Route;
    std::vector<output::ListRecord> records;
    records.reserve(rows.size());
    for (const BusStudentRow &r : rows) {
        output::ListRecord rec;
        // The number identifies the group and the name is only shown, so two buses of one name
        // stay two groups.
        rec.keys = {QString::number(route ? r.stopNo : r.busSerial), route ? r.stopName : r.busNo};
        // The group row already names the stop or the bus, so this column shows the other one. Its
        // heading below turns on the same flag and must change with it.
        rec.cells = {r.studentName, r.fatherName, r.regdNo, classAndSection(r), r.rollNo,
                     route ? r.busNo : r.stopName, r.charge, r.fromDate, r.toDate};
        records.push_back(std::move(rec));
    }
    fillGrouped(grid,
                {{route ? QStringLiteral("ROUTE/STUDENT NAME") : QStringLiteral("BUS/STUDENT NAME"), 3500, 1, 1},
                 {QStringLiteral("FATHER NAME"), 3500, 1, 1},
                 {QStringLiteral("REGD. NO"), 2000, 1, 1},
                 {QStringLiteral("CLASS"), 2000, 1, 1},
                 {QStringLiteral("ROLL NO"), 1000, 1, 1},
                 {route ? QStringLiteral("BUS NO/NAME") : QStringLiteral("BUS-STOP"), 3000, 1, 1},
                 {QStringLiteral("CHARGE"), 1500, 7, 1},
                 {QStringLiteral("START DATE"), 1300, 1, 1},
                 {QStringLiteral("END DATE"), 1300, 1, 1}},
                route ? QStringLiteral("ROUTE BUS-STUDENTS: ") : QStringLiteral("BUS-STUDENTS: "), records);
}

} // namespace raridi::transport
