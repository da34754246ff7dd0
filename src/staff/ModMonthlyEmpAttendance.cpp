#include "staff/ModMonthlyEmpAttendance.h"

#include "staff/StaffRecords.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "masters/RowReading.h"
#include "staff/ModEmpStatus.h"

#include <algorithm>
#include <map>

namespace raridi::staff {

using namespace records;

namespace {

// The sheet's tables, and its names in the recycle bin and the user log.
const StoredDocument kMonthlySheet{.table = "EmpMonthlyAttendance", .lineTable = "EmpMonthlyAttendancedetail",
                                   .binLocation = "EMP. MONTHLY-ATTENDANCE", .auditType = "EMP Monthly Attendance",
                                   .linesWithoutRow = true};

WorkMonthInfo workMonthOf(const db::Recordset &rs)
{
    WorkMonthInfo m;
    masters::readFields(rs, m.number, m.name, m.from, m.to, m.totalDays, m.sundays, m.holidays);
    return m;
}

const char *const kMonthLock = "EmpMonthlyAttendance*MONTH";

const char *const kWorkMonthSql =
    "SELECT Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays FROM Workmonth WHERE %1";

} // namespace

std::vector<AttendanceColumn> MonthlyAttendanceColumns(db::Connection &cnn)
{
    return masters::readRows<AttendanceColumn>(
        cnn.query(QStringLiteral("SELECT Sno, Sname, CountDays, [Type] FROM AttendanceType ORDER BY Sno")),
        [](const db::Recordset &rs) {
            return AttendanceColumn{rs.integer(0), rs.text(1).trimmed(), rs.number(2), rs.text(3).trimmed().toUpper()};
        });
}

std::optional<WorkMonthInfo> ReadWorkMonth(db::Connection &cnn, qint64 number)
{
    auto rs = cnn.query(QString::fromLatin1(kWorkMonthSql).arg(QStringLiteral("Workmonthno = ?")), {number});
    if (!rs.next())
        return std::nullopt;
    return workMonthOf(rs);
}

std::optional<WorkMonthInfo> FindWorkMonth(db::Connection &cnn, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool numeric = false;
    const double n = t.toDouble(&numeric);
    if (numeric && n > 0)
        if (auto m = ReadWorkMonth(cnn, qint64(n)))
            return m;
    auto rs = cnn.query(QString::fromLatin1(kWorkMonthSql).arg(QStringLiteral("upper(trim(Workmonth)) = upper(?)")), {t});
    if (!rs.next())
        return std::nullopt;
    return workMonthOf(rs);
}

double creditedDays(const std::vector<AttendanceColumn> &columns, const std::vector<double> &counts)
{
    double total = 0;
    for (size_t k = 0; k < columns.size() && k < counts.size(); ++k)
        total += counts[k] * columns[k].countDays;
    return total;
}

std::vector<MonthlyRow> FillMonthlyStaffAttendance(db::Connection &cnn, const WorkMonthInfo &month,
                                                   const std::vector<AttendanceColumn> &columns,
                                                   const std::set<qint64> &onSheet)
{
    std::vector<MonthlyRow> out;
    if (month.from.isNull() || month.to.isNull())
        return out;
    std::map<qint64, size_t> columnOf;
    for (size_t k = 0; k < columns.size(); ++k)
        columnOf[columns[k].type] = k;

    // The post in force on the month's last day, of employees who have not left.
    const std::map<qint64, RecordInForceRow> posts = RecordsInForce(cnn, month.to);
    std::map<qint64, QString> departments, designations;
    for (auto rs = cnn.query(QStringLiteral("SELECT Departmentno, Department FROM Department")); rs.next();)
        departments[rs.integer(0)] = rs.text(1);
    for (auto rs = cnn.query(QStringLiteral("SELECT Designationno, Designation FROM Designation")); rs.next();)
        designations[rs.integer(0)] = rs.text(1);
    std::map<qint64, size_t> rowOf;
    for (auto rs = cnn.query(QStringLiteral("SELECT Empno, Empname FROM Empmaster WHERE Dropout = 0")); rs.next();) {
        const qint64 empno = rs.integer(0);
        const auto post = posts.find(empno);
        if (empno <= 0 || onSheet.count(empno) || post == posts.end())
            continue;
        const auto dept = departments.find(post->second.department);
        const auto desig = designations.find(post->second.designation);
        if (dept == departments.end() || desig == designations.end())
            continue;
        MonthlyRow r;
        r.empno = empno;
        r.name = rs.text(1);
        r.departmentNo = dept->first;
        r.department = dept->second;
        r.designationNo = desig->first;
        r.designation = desig->second;
        r.tdays = month.totalDays;
        r.sdays = month.sundays;
        r.hdays = month.holidays;
        r.wdays = month.workingDays();
        r.counts.assign(columns.size(), 0);
        out.push_back(r);
    }
    // Newest service records first, as the sheet has always run.
    std::stable_sort(out.begin(), out.end(), [&posts](const MonthlyRow &a, const MonthlyRow &b) {
        const Date &fa = posts.at(a.empno).fromDate, &fb = posts.at(b.empno).fromDate;
        return fa != fb ? fa > fb : a.empno < b.empno;
    });
    for (size_t i = 0; i < out.size(); ++i)
        rowOf[out[i].empno] = i;

    // The daily lines of the month per employee and type.
    auto daily = cnn.query(QStringLiteral("SELECT d.Empno, d.Attendance, COUNT(*) FROM Empattendance h "
                                          "JOIN EmpAttendancedetail d ON d.Sno = h.Sno "
                                          "WHERE h.Attendancedate >= ? AND h.Attendancedate <= ? "
                                          "GROUP BY d.Empno, d.Attendance"),
                           {month.from, month.to});
    while (daily.next()) {
        const auto row = rowOf.find(daily.integer(0));
        const auto col = columnOf.find(daily.integer(1));
        if (row != rowOf.end() && col != columnOf.end())
            out[row->second].counts[col->second] += daily.number(2);
    }
    // The sanctioned days that lie inside the month, whatever part of the leave does.
    auto leave = cnn.query(QStringLiteral("SELECT Empno, Leavetype, Fromdate, Todate FROM LeaveSanction "
                                          "WHERE Fromdate <= ? AND Todate >= ?"),
                           {month.to, month.from});
    while (leave.next()) {
        const auto row = rowOf.find(leave.integer(0));
        const auto col = columnOf.find(leave.integer(1));
        if (row == rowOf.end() || col == columnOf.end())
            continue;
        const Date from = std::max(leave.date(2), month.from), to = std::min(leave.date(3), month.to);
        if (!from.isNull() && !to.isNull() && from <= to)
            out[row->second].counts[col->second] += double(from.daysTo(to) + 1);
    }
    for (MonthlyRow &r : out)
        r.crdays = creditedDays(columns, r.counts);
    return out;
}

int MonthlySheet::marked() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const MonthlyRow &r) { return r.marked; }));
}

std::optional<AttendanceRefusal> checkMonthlySheet(db::Connection &cnn, const MonthlySheet &sheet)
{
    if (auto r = checkSheetNumber(sheet.number, QStringLiteral("Please Enter Serial No. ???"),
                                  QStringLiteral("Serial No. Cannot Be Zero ???")))
        return r;
    if (Date::isBlankMask(sheet.date))
        return AttendanceRefusal{QStringLiteral("Please Enter Serial Date ???"), AttendanceField::Date};
    if (!dateOf(sheet.date))
        return AttendanceRefusal{QStringLiteral("Not A Valid date ???"), AttendanceField::Date};
    const qint64 month = qint64(db::val(sheet.workMonthNo.trimmed()));
    if (blank(sheet.workMonthName) || month <= 0 || !ReadWorkMonth(cnn, month))
        return AttendanceRefusal{QStringLiteral("Please Enter Work_Month ???"), AttendanceField::WorkMonth};
    // Salary reads one credited figure per employee and work month.
    std::map<qint64, std::pair<qint64, QString>> elsewhere;
    auto rs = cnn.query(QStringLiteral("SELECT DISTINCT d.Empno, h.Sno FROM EmpMonthlyAttendance h "
                                       "JOIN EmpMonthlyAttendancedetail d ON d.Sno = h.Sno "
                                       "WHERE h.Workmonth = ? AND h.Sno <> ? ORDER BY h.Sno"),
                        {month, db::val(sheet.number.trimmed())});
    while (rs.next())
        elsewhere.emplace(rs.integer(0), std::pair{rs.integer(1), QString()});
    for (const MonthlyRow &r : sheet.rows)
        if (r.marked)
            if (auto e = elsewhere.find(r.empno); e != elsewhere.end())
                return AttendanceRefusal{QStringLiteral("Employee %1 Already In Sheet No %2 ???")
                                             .arg(r.name.trimmed())
                                             .arg(e->second.first),
                                         AttendanceField::Lines};
    return std::nullopt;
}

AttendanceSaveOutcome SaveMonthlyStaffAttendance(db::Connection &cnn, const MonthlySheet &sheet, bool asNew)
{
    using Out = AttendanceSaveOutcome;
    const auto save = [&](Out &out) {
        const auto refuse = [&out](const AttendanceRefusal &r) { common::refuseDocument(out, r); };
        // Saves of monthly sheets take turns, so that an employee's one sheet of a work
        // month holds for two desktops too.
        common::TakeSaveLock(cnn, QString::fromLatin1(kMonthLock), QStringLiteral("EmpMonthlyAttendance"),
                             QStringLiteral("Workmonth"));
        if (auto r = checkMonthlySheet(cnn, sheet))
            return refuse(*r);
        const qint64 number = *masters::parseMasterCode(sheet.number);
        // A correction takes only the sheet its screen loaded.
        if (!asNew && sheet.stamp &&
            records::takeShownDocument(cnn, "EmpMonthlyAttendance", number, sheet.stamp) != db::Taken::AsShown)
            return refuse({changedMeanwhile(QStringLiteral("Monthly Attendance No %1").arg(number)),
                           AttendanceField::Number});
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM EmpMonthlyAttendance WHERE Sno = ?"), {number}).next();
        if (asNew && stored)
            return refuse({common::alreadySavedMessage(QString::number(number)), AttendanceField::Number});
        // Each employee the sheet marks is taken: one deleted on another desktop since the
        // sheet listed him is refused by name, and his deletion waits for this save and
        // then finds his lines.
        for (const MonthlyRow &r : sheet.rows)
            if (r.marked)
                if (auto gone = employeeGone(cnn, r.empno, r.name))
                    return refuse({*gone, AttendanceField::Lines});
        cnn.exec(QStringLiteral("DELETE FROM EmpMonthlyAttendancedetail WHERE Sno = ?"), {number});
        db::Batch lines(cnn, QStringLiteral("INSERT INTO EmpMonthlyAttendancedetail (Sno, Empno, Department, Designation, "
                                            "Tdays, Sdays, Hdays, Wdays, Attendance, Dvalue, Crdays) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const MonthlyRow &r : sheet.rows) {
            if (!r.marked)
                continue;
            for (size_t k = 0; k < sheet.columns.size(); ++k)
                lines.add({number, r.empno, r.departmentNo, r.designationNo, r.tdays, r.sdays, r.hdays, r.wdays,
                           sheet.columns[k].type, k < r.counts.size() ? r.counts[k] : 0.0, r.crdays});
        }
        lines.finish();
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO EmpMonthlyAttendance (Sno) VALUES (?)"), {number});
        cnn.exec(QStringLiteral("UPDATE EmpMonthlyAttendance SET Sdate = ?, Workmonth = ?, Nitem = ? WHERE Sno = ?"),
                 {*dateOf(sheet.date), qint64(db::val(sheet.workMonthNo.trimmed())), sheet.marked(), number});
        out.stamp = records::stampDocument(cnn, "EmpMonthlyAttendance", number);
        common::WriteUserLog(cnn, QString::fromLatin1(kMonthlySheet.auditType), QString::number(number),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::DropSaveLock(cnn, QString::fromLatin1(kMonthLock));
        out.created = !stored;
    };
    return common::saveInTransaction<Out>(cnn, save, [&](Out &out) {
        if (asNew)
            common::refuseDocument(out, AttendanceRefusal{common::alreadySavedMessage(sheet.number.trimmed()),
                                                          AttendanceField::Number});
        else
            out.error = QStringLiteral("An employee stands twice on the sheet");
    });
}

MonthlyRecord ShowMonthlyStaffAttendance(db::Connection &cnn, const QString &numberText)
{
    MonthlyRecord r;
    const auto number = masters::parseMasterCode(numberText);
    // The columns, the lines and the header with its stamp of one moment.
    db::DocumentMoment moment(cnn);
    r.sheet.columns = MonthlyAttendanceColumns(cnn);
    if (!number)
        return r;
    r.sheet.number = QString::number(*number);
    std::map<qint64, size_t> columnOf, rowOf;
    for (size_t k = 0; k < r.sheet.columns.size(); ++k)
        columnOf[r.sheet.columns[k].type] = k;
    auto rs = cnn.query(QStringLiteral("SELECT d.Empno, e.Empname, p.Department, d.Department, g.Designation, "
                                       "d.Designation, d.Tdays, d.Sdays, d.Hdays, d.Wdays, d.Crdays, d.Attendance, d.Dvalue "
                                       "FROM EmpMonthlyAttendancedetail d JOIN Empmaster e ON e.Empno = d.Empno "
                                       "LEFT JOIN Department p ON p.Departmentno = d.Department "
                                       "LEFT JOIN Designation g ON g.Designationno = d.Designation "
                                       "WHERE d.Sno = ? ORDER BY e.Empname, d.Empno, d.Attendance"),
                        {*number});
    while (rs.next()) {
        const qint64 empno = rs.integer(0);
        auto at = rowOf.find(empno);
        if (at == rowOf.end()) {
            MonthlyRow row;
            masters::readFields(rs, row.empno, row.name, row.department, row.departmentNo, row.designation,
                                row.designationNo, row.tdays, row.sdays, row.hdays, row.wdays, row.crdays);
            row.counts.assign(r.sheet.columns.size(), 0);
            row.marked = true;
            r.sheet.rows.push_back(row);
            at = rowOf.emplace(empno, r.sheet.rows.size() - 1).first;
        }
        if (auto col = columnOf.find(rs.integer(11)); col != columnOf.end())
            r.sheet.rows[at->second].counts[col->second] = rs.number(12);
    }
    moment.step();
    auto h = cnn.query(QStringLiteral("SELECT m.Sdate, m.Workmonth, w.Workmonth, m.Nitem, COALESCE(m.Changestamp, 0) "
                                      "FROM EmpMonthlyAttendance m "
                                      "LEFT JOIN Workmonth w ON w.Workmonthno = m.Workmonth WHERE m.Sno = ?"),
                       {*number});
    if (h.next()) {
        r.found = true;
        r.sheet.date = h.isNull(0) ? QString() : h.date(0).toString();
        if (h.integer(1) > 0) {
            r.sheet.workMonthNo = QString::number(h.integer(1));
            r.sheet.workMonthName = h.text(2);
        }
        r.items = h.integer(3);
        r.stamp = h.integer(4);
    }
    return r;
}

masters::DeleteOutcome DeleteMonthlyStaffAttendance(db::Connection &cnn, const QString &numberText,
                                                    std::optional<qint64> shownStamp)
{
    // A screen's deletion takes only the sheet it loaded.
    return deleteShownDocument(cnn, kMonthlySheet, numberText, shownStamp, [](qint64 n) { return QStringLiteral("Monthly Attendance No %1").arg(n); });
}

std::vector<MonthlyListRow> ListMonthlyStaffAttendance(db::Connection &cnn)
{
    return masters::readRows<MonthlyListRow>(
        cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, w.Workmonth, m.Nitem FROM EmpMonthlyAttendance m "
                                 "LEFT JOIN Workmonth w ON w.Workmonthno = m.Workmonth "
                                 "WHERE m.Sdate IS NOT NULL ORDER BY m.Sno")),
        [](const db::Recordset &rs) {
            return MonthlyListRow{rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3)};
        });
}

QString monthlyAttendanceQueryList()
{
    return QStringLiteral("Select * From EmpMonthlyAttendance Where Sno = ?::Select * From EmpMonthlyAttendancedetail "
                          "Where Sno = ? Order By Empno, Attendance::Select * From Workmonth::Select * From "
                          "AttendanceType::Select * From Empmaster::Select * From MFBHF::Select * From Department::"
                          "Select * From Designation");
}

std::vector<db::Params> monthlyAttendanceQueryParams(qint64 number)
{
    return {{number}, {number}, {}, {}, {}, {}, {}, {}};
}

} // namespace raridi::staff
