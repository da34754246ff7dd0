/*
 * Keeps employees' service records: dated statements of type, department, designation and salary
 * lines. Salary lines may carry formulas that name other lines by position, as R1, R2 and so on,
 * so taking a line out, recalculating and storing all have to respect the order of the lines.
 * Saving checks the entry, recalculates a copy of its lines, writes lines and totals together and
 * hands the recalculated figures back. The lookups at the end find, for a date, the record that
 * applies to one employee or to all of them.
 */
#include "staff/ModEmpStatus.h"

#include "staff/StaffRecords.h"
#include "accounts/PartyLookup.h"
#include "common/DateEntry.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "output/PrintableForms.h"
#include "staff/SalaryFormula.h"

namespace raridi::staff {

using namespace records;

namespace {

// The service record's tables, and its names in the recycle bin and the user log.
const StoredDocument kServiceRecord{.table = "EmpStatus", .lineTable = "EmpStatusdetail",
                                    .binLocation = "EMP. SERVICE-RECORD", .auditType = "Employee Status"};

// The name by which formulas refer to a line. Rows count from 1, so the first element of the
// vector is R1.
QString label(int row)
{
    return QStringLiteral("R%1").arg(row);
}

// Reads columns by name, so the order of the select list in kInForceSql is free, but each of these
// names has to stay in it.
RecordInForceRow inForceRow(const db::Recordset &rs)
{
    RecordInForceRow r;
    r.sno = rs.integer(QStringLiteral("Sno"));
    r.empno = rs.integer(QStringLiteral("Empno"));
    r.fromDate = rs.date(QStringLiteral("Fromdate"));
    r.emptype = rs.integer(QStringLiteral("Emptype"));
    r.department = rs.integer(QStringLiteral("Department"));
    r.designation = rs.integer(QStringLiteral("Designation"));
    r.dcbasis = rs.text(QStringLiteral("Dcbasis"));
    r.netSalary = rs.money(QStringLiteral("NetSalary"));
    return r;
}

// The records in force: no other record of the employee is on or before the date and
// later (or of the same date with a higher number).
const char *const kInForceSql =
    "SELECT s.Sno, s.Empno, s.Fromdate, s.Emptype, s.Department, s.Designation, s.Dcbasis, s.NetSalary "
    "FROM EmpStatus s WHERE s.Fromdate <= ? %1 AND NOT EXISTS (SELECT 1 FROM EmpStatus t "
    "WHERE t.Empno = s.Empno AND t.Fromdate <= ? AND (t.Fromdate > s.Fromdate OR "
    "(t.Fromdate = s.Fromdate AND t.Sno > s.Sno)))";

// The words that name a record in a stale screen's refusal.
QString serviceRecordNamed(qint64 number)
{
    // Used by both the save and the deletion, so a stale screen gets the same wording from either.
    return QStringLiteral("Status No %1").arg(number);
}

} // namespace

// Amounts are added as positive figures on their own side and the deductions subtracted at the
// end: earnings of 5000.00 and 1000.00 with a deduction of 300.00 give a net of 5700.00. No lines
// give zeros.
SalaryTotals salaryTotals(const std::vector<SalaryLine> &lines)
{
    SalaryTotals t;
    for (const SalaryLine &l : lines)
        (l.isDeduction() ? t.deductions : t.earnings) += l.amount;
    t.net = t.earnings - t.deductions;
    return t;
}

// Element 0 holds the amount of R1, element 1 that of R2. No line may be skipped here, or formulas
// would read the wrong rows.
std::vector<Money> lineAmounts(const std::vector<SalaryLine> &lines)
{
    std::vector<Money> out;
    out.reserve(lines.size());
    for (const SalaryLine &l : lines)
        out.push_back(l.amount);
    return out;
}

// The scan covers all lines, the row itself included, so a line whose formula names its own label
// counts as referenced.
bool IsSalaryLineReferenced(const std::vector<SalaryLine> &lines, int row)
{
    const QString l = label(row);
    for (const SalaryLine &line : lines)
        if (FormulaRefersTo(line.formula, l))
            return true;
    return false;
}

// Takes a row counted from 1. A row out of range, or one that a formula still names, gives nullopt
// and leaves the lines untouched; the test has to come before the erase, since afterwards the
// label would mean another line.
std::optional<SalaryLine> takeOutSalaryLine(std::vector<SalaryLine> &lines, int row)
{
    if (row < 1 || row > int(lines.size()) || IsSalaryLineReferenced(lines, row))
        return std::nullopt;
    SalaryLine out = lines[size_t(row - 1)];
    lines.erase(lines.begin() + (row - 1));
    // Lines below the gap move up: when row 2 goes, the old R3 becomes R2, and formulas naming R3
    // must follow or they would silently read a different amount.
    for (SalaryLine &l : lines)
        l.formula = RelabelAfterRemoval(l.formula, row);
    // The removed line's own formula is relabelled as well, so that it fits the shortened list if
    // the line is entered again.
    out.formula = RelabelAfterRemoval(out.formula, row);
    return out;
}

// Repeats over the lines until a pass changes nothing, because a formula may name a line further
// down. Say R2 depends on R3, R3 depends on R1, and R1 was just changed: the first pass corrects
// R3, the second R2, and the third finds nothing to do and returns true. False means that amounts
// were still changing when the passes ran out, as with a formula that adds to its own line.
bool recomputeFormulaLines(std::vector<SalaryLine> &lines)
{
    // One pass more than there are lines: a chain running against the order settles at least one
    // line per pass, and the last pass confirms it. The bound also ends the loop for circular
    // formulas.
    for (size_t pass = 0; pass <= lines.size(); ++pass) {
        bool changed = false;
        for (SalaryLine &l : lines) {
            if (blank(l.formula))
                continue;
            // The amounts are collected anew for each line, so a result from earlier in the same
            // pass is already used. A formula that cannot be evaluated leaves the line's amount as
            // it is and does not count as a change.
            if (auto v = EvaluateSalaryFormula(lineAmounts(lines), l.formula); v && *v != l.amount) {
                l.amount = *v;
                changed = true;
            }
        }
        if (!changed)
            return true;
    }
    return false;
}

// Stops at the first refusal and names the field to return to. Employee, type, department and
// designation are tested by their names being filled in, not by their codes. At least one salary
// line is required.
std::optional<ServiceRefusal> checkServiceRecord(db::Connection &cnn, const ServiceEntry &e)
{
    if (e.number.isEmpty() || blank(e.number))
        return ServiceRefusal{QStringLiteral("Please Enter Serial No. ???"), ServiceField::Number};
    if (!masters::parseMasterCode(e.number))
        return ServiceRefusal{QStringLiteral("Please Enter A Valid Serial No. !!!"), ServiceField::Number};
    if (Date::isBlankMask(e.fromDate))
        return ServiceRefusal{QStringLiteral("Please Enter Effected From Date ???"), ServiceField::Date};
    // An empty text means the date is accepted. The blank date was caught just before, so it gets
    // its own message.
    if (const QString why = common::finYearRefusal(e.fromDate, cnn); !why.isEmpty())
        return ServiceRefusal{why, ServiceField::Date};
    if (blank(e.employeeName))
        return ServiceRefusal{QStringLiteral("Please Enter Employee Name ???"), ServiceField::Employee};
    if (blank(e.typeName))
        return ServiceRefusal{QStringLiteral("Please Enter Employee Type ???"), ServiceField::Type};
    if (blank(e.departmentName))
        return ServiceRefusal{QStringLiteral("Please Enter Department ???"), ServiceField::Department};
    if (blank(e.designationName))
        return ServiceRefusal{QStringLiteral("Please Enter Designation ???"), ServiceField::Designation};
    if (e.lines.empty())
        return ServiceRefusal{QStringLiteral("Please Enter Salary Details ???"), ServiceField::Head};
    return std::nullopt;
}

// The steps run as one unit inside saveInTransaction. Each refusal is put into the outcome and
// leaves the lambda before the first write to the record, so the checks must stay above the
// deletion of the old lines.
ServiceSaveOutcome SaveServiceRecord(db::Connection &cnn, const ServiceEntry &e, bool asNew)
{
    return common::saveInTransaction<ServiceSaveOutcome>(cnn, [&](ServiceSaveOutcome &out) {
        const auto refuse = [&out](const ServiceRefusal &r) { common::refuseDocument(out, r); };
        if (auto refusal = checkServiceRecord(cnn, e))
            return refuse(*refusal);
        // The employee whose record it is stays while it is saved (a record may keep a
        // department or designation no longer kept: the list shows it without its name).
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Empmaster"), QStringLiteral("Empno"),
                                                         qint64(db::val(e.employeeNo)), QStringLiteral("Employee"),
                                                         e.employeeName}}))
            return refuse({*gone, ServiceField::Employee});
        // checkServiceRecord has refused a number that cannot be parsed, so the optional holds a
        // value here.
        const qint64 number = *masters::parseMasterCode(e.number);
        const QString numberText = QString::number(number);
        // A correction takes only the record its screen loaded.
        if (!asNew && e.stamp && takeShownDocument(cnn, "EmpStatus", number, e.stamp) != db::Taken::AsShown)
            return refuse({changedMeanwhile(serviceRecordNamed(number)), ServiceField::Number});
        // Read before anything is written, because it decides four things later: the refusal of a
        // used number, the insert, the action in the user log and the created flag.
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM EmpStatus WHERE Sno = ?"), {number}).next();
        if (asNew)
            if (const QString why = newNumberRefusal(cnn, stored, number, "EmpStatus", "Status No "); !why.isEmpty())
                return refuse({why, ServiceField::Number});

        // The recalculation works on a copy, as the entry is const. Rows and totals are both taken
        // from that copy, so the stored net agrees with the stored lines.
        std::vector<SalaryLine> lines = e.lines;
        recomputeFormulaLines(lines);
        const SalaryTotals totals = salaryTotals(lines);

        // Lines are written again from scratch with RecPos counting from 1. That position is what
        // R1, R2 and so on in the formulas mean, so it must follow the order of the vector, and
        // loading sorts by it.
        cnn.exec(QStringLiteral("DELETE FROM EmpStatusdetail WHERE Sno = ?"), {number});
        int pos = 0;
        for (const SalaryLine &l : lines)
            cnn.exec(QStringLiteral("INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Formula, Amount, "
                                    "Dailycalculation) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {number, ++pos, l.pcode, QString::fromLatin1(l.isDeduction() ? "D" : "E"),
                      blank(l.formula) ? db::Param::null() : db::Param(l.formula.trimmed()), l.amount,
                      l.daily ? 1 : 0});

        // A new record first gets a row with only its number. The update below then fills new and
        // stored records alike, which keeps the column list in one place.
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO EmpStatus (Sno) VALUES (?)"), {number});
        // A blank remark is stored as null, so clearing the box clears the stored text. The basis
        // is "T" when total days is ticked and "W" otherwise; loading tests for "T".
        cnn.exec(QStringLiteral("UPDATE EmpStatus SET Fromdate = ?, Empno = ?, Emptype = ?, Department = ?, "
                                "Designation = ?, Dcbasis = ?, nitems = ?, SalaryEarnigs = ?, SalaryDeductions = ?, "
                                "NetSalary = ?, Remarks = ? WHERE Sno = ?"),
                 {Date::parse(e.fromDate.trimmed()), codeOf(e.employeeNo), codeOf(e.typeNo), codeOf(e.departmentNo),
                  codeOf(e.designationNo), QString::fromLatin1(e.totalDays ? "T" : "W"), int(lines.size()),
                  totals.earnings, totals.deductions, totals.net,
                  blank(e.remarks) ? db::Param::null() : db::Param(e.remarks.trimmed()), number});
        out.stamp = stampDocument(cnn, "EmpStatus", number);

        common::WriteUserLog(cnn, QString::fromLatin1(kServiceRecord.auditType), numberText,
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        out.created = !stored;
        // The caller gets the lines as stored, with recalculated amounts, and can show them
        // without loading the record again.
        out.lines = std::move(lines);
        out.totals = totals;
    });
}

// A number that cannot be parsed gives an empty result. For one that parses but has no record,
// found stays false while the number is filled in, so callers should go by found and not by the
// entry's contents.
ServiceRecord LoadServiceRecord(db::Connection &cnn, const QString &numberText)
{
    ServiceRecord r;
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return r;
    {
        // Sorted by position so that each line returns to the row its label stands for in the
        // formulas.
        auto rs = cnn.query(QStringLiteral("SELECT Pcode, Type, Formula, Amount, Dailycalculation FROM EmpStatusdetail "
                                           "WHERE Sno = ? ORDER BY RecPos"),
                            {*number});
        while (rs.next()) {
            SalaryLine l;
            l.pcode = rs.integer(0);
            l.head = accounts::partyName(cnn, l.pcode);
            // Only an exact "D" becomes a deduction; any other stored type is shown as an earning.
            l.type = rs.text(1) == QLatin1String("D") ? QStringLiteral("DEDUCTION") : QStringLiteral("EARNING");
            l.formula = rs.isNull(2) ? QString() : rs.text(2);
            l.amount = rs.money(3);
            l.daily = rs.boolean(4);
            r.entry.lines.push_back(l);
        }
    }
    auto rs = cnn.query(QStringLiteral("SELECT Fromdate, Empno, Emptype, Department, Designation, Dcbasis, "
                                       "SalaryEarnigs, SalaryDeductions, NetSalary, Remarks, COALESCE(Changestamp, 0) "
                                       "FROM EmpStatus WHERE Sno = ?"),
                        {*number});
    r.entry.number = QString::number(*number);
    if (!rs.next())
        return r;
    r.found = true;
    ServiceEntry &e = r.entry;
    e.fromDate = rs.date(0).toString();
    // Sets a code and its name as a pair. A code of 0 or less leaves both boxes empty, so no "0"
    // appears on the screen.
    auto fill = [&](int col, QString &no, QString &name, const char *nameField, const char *codeField, const char *table) {
        const qint64 code = rs.integer(col);
        if (code > 0) {
            no = QString::number(code);
            name = nameByCode(cnn, nameField, codeField, table, code);
        }
    };
    fill(1, e.employeeNo, e.employeeName, "Empname", "Empno", "Empmaster");
    fill(2, e.typeNo, e.typeName, "Sname", "Sno", "Emptype");
    fill(3, e.departmentNo, e.departmentName, "Department", "Departmentno", "Department");
    fill(4, e.designationNo, e.designationName, "Designation", "Designationno", "Designation");
    e.totalDays = rs.text(5) == QLatin1String("T");
    r.totals = {rs.money(6), rs.money(7), rs.money(8)};
    e.remarks = rs.isNull(9) ? QString() : rs.text(9);
    r.stamp = rs.integer(10);
    return r;
}

// The callback refuses a record that is still in use. The link from EmpStatus to the salary sheet
// lines is among the references added in registerServiceRecordData.
masters::DeleteOutcome DeleteServiceRecord(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A screen's deletion takes only the record it loaded.
    return deleteShownDocument(cnn, kServiceRecord, numberText, shownStamp, serviceRecordNamed,
                               [&cnn](qint64 number) -> std::optional<QString> {
                                   if (auto use = common::findUse(cnn, QStringLiteral("EmpStatus"), number))
                                       return common::inUseMessage(QStringLiteral("Service Record"), *use);
                                   return std::nullopt;
                               });
}

// Sorted by effective date, with the number deciding between equal dates. Fields are pushed in the
// order of the select list, so the two have to change together.
std::vector<ServiceListRow> ShowServiceRecordList(db::Connection &cnn)
{
    std::vector<ServiceListRow> out;
    auto rs = cnn.query(QStringLiteral(
        "SELECT s.Sno, s.Fromdate, e.Empname, t.Sname, d.Department, g.Designation, s.SalaryEarnigs, "
        "s.SalaryDeductions, s.NetSalary, s.Remarks FROM EmpStatus s "
        "JOIN Empmaster e ON e.Empno = s.Empno JOIN Emptype t ON t.Sno = s.Emptype "
        "JOIN Department d ON d.Departmentno = s.Department JOIN Designation g ON g.Designationno = s.Designation "
        "ORDER BY s.Fromdate, s.Sno"));
    while (rs.next())
        out.push_back({rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5),
                       rs.money(6).toString(), rs.money(7).toString(), rs.money(8).toString(), rs.text(9)});
    return out;
}

// Suppose an employee has record 3 from 1 April and records 8 and 9, both from 1 June. For 15 May
// the result is record 3; for 1 June it is record 9, the higher number on the same date. Before 1
// April there is none, and nullopt is returned.
std::optional<RecordInForceRow> RecordInForce(db::Connection &cnn, qint64 empno, const Date &date)
{
    // The added condition stands between the two date marks in the SQL, so the employee's number
    // has to be the second parameter.
    auto rs = cnn.query(QString::fromLatin1(kInForceSql).arg(QStringLiteral("AND s.Empno = ?")), {date, empno, date});
    if (!rs.next())
        return std::nullopt;
    return inForceRow(rs);
}

// Applies the same rule to all employees in one query. An employee with no record on or before the
// date has no entry in the map, so look it up with find; operator[] would add an empty row.
std::map<qint64, RecordInForceRow> RecordsInForce(db::Connection &cnn, const Date &date)
{
    std::map<qint64, RecordInForceRow> out;
    auto rs = cnn.query(QString::fromLatin1(kInForceSql).arg(QString()), {date, date});
    while (rs.next()) {
        RecordInForceRow r = inForceRow(rs);
        out[r.empno] = r;
    }
    return out;
}

// Joins the queries into one text with "::" between them. A single arg call fills in both places
// of %1, so the record and its lines are selected by the same number.
QString serviceRecordQueryList(qint64 number)
{
    return QStringLiteral("Select * From EmpStatus Where Sno = %1::Select * From EmpStatusdetail Where Sno = %1 Order By "
                          "RecPos::Select * From Party::Select * From Empmaster::Select * From Designation::Select * From "
                          "Department::Select * From Emptype::Select * From MFBHF")
        .arg(number);
}

void registerServiceRecordData()
{
    output::registerNamedPrintableForm(QString::fromLatin1(kServiceRecordReportCode), QStringLiteral("SERVICERECORD"));

    // Each row gives the table and key being referred to, then the table and column that hold the
    // code, then the name shown to the user. The two AttendanceType rows concern leave plans and
    // leave sanctions, not service records.
    records::addReferences({
        {"EmpStatus", "Sno", "EmpWorkdetail", "Statusno", "Salary Sheet"},
        {"Party", "Pcode", "EmpStatusdetail", "Pcode", "Service Record"},
        {"AttendanceType", "Sno", "LeavePlan", "Leavetype", "Leave Plan"},
        {"AttendanceType", "Sno", "LeaveSanction", "Leavetype", "Leave Sanction"},
    });
}

} // namespace raridi::staff
