#include "registers/FeeOutstanding.h"

#include "fees/Unpaid.h"
#include "picklists/Criteria.h"

#include <QHash>

namespace raridi::registers {

using output::GroupLevel;
using output::ListColumn;
using output::ListRecord;
using output::ListRow;
using output::RowColour;

namespace {

QString code(qint64 c) { return QString::number(c); }

// The bills' columns, under the same names from OpFee and StudentFeestruct, with the
// student's present class and section.
QString billSelect(const QString &table)
{
    return QStringLiteral(
               "SELECT b.Sno AS Sno, b.Sdate AS Sdate, b.Duedate AS Duedate, b.Feemonth AS Feemonthno, "
               "f.Feemonthname AS Feemonthname, a.Classcode AS Classcode, c.Class AS Classname, "
               "a.Sectioncode AS Sectioncode, se.[Section] AS Sectionname, a.Studentname AS Studentname, "
               "a.Admissionno AS Admissionno, a.Fathername AS Fathername, a.Registrationno AS Regdno, "
               "a.Rollno AS Rollno, b.Gross AS Gross, b.Paid AS Paid FROM ") +
           table +
           QStringLiteral(" b LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                          "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                          "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
                          "LEFT JOIN Feemonth f ON f.Feemonthno = b.Feemonth WHERE b.Feemonth ");
}

struct BillFilter {
    QString table;
    bool unpaid = false;
    bool byClass = false;
};

// What a bill list is put in order by: the fee month (by name first, when asked), the
// class and section by name then code, the student by name then number, the bill's
// date and number; a missing name as empty, a missing code as 0, a missing date first.
struct BillOrder {
    QString monthName;
    qint64 monthNo = 0;
    QString className;
    qint64 classCode = 0;
    QString sectionName;
    qint64 sectionCode = 0;
    QString studentName;
    qint64 admissionNo = 0;
    Date sdate;
    qint64 sno = 0;
};

// The positions of `keys` in order. The lists are put in order here, not by the
// database: an ORDER BY of every bill's columns cost SQLite more than all the rest of
// a year's list, and the order is then the same on both backends.
std::vector<size_t> ordered(const std::vector<BillOrder> &keys, bool monthByName)
{
    std::vector<size_t> at(keys.size());
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = i;
    std::stable_sort(at.begin(), at.end(), [&keys, monthByName](size_t x, size_t y) {
        const BillOrder &a = keys[x], &b = keys[y];
        if (monthByName)
            if (const int c = QString::compare(a.monthName, b.monthName); c != 0)
                return c < 0;
        if (a.monthNo != b.monthNo)
            return a.monthNo < b.monthNo;
        if (const int c = QString::compare(a.className, b.className); c != 0)
            return c < 0;
        if (a.classCode != b.classCode)
            return a.classCode < b.classCode;
        if (const int c = QString::compare(a.sectionName, b.sectionName); c != 0)
            return c < 0;
        if (a.sectionCode != b.sectionCode)
            return a.sectionCode < b.sectionCode;
        if (const int c = QString::compare(a.studentName, b.studentName); c != 0)
            return c < 0;
        if (a.admissionNo != b.admissionNo)
            return a.admissionNo < b.admissionNo;
        if (a.sdate != b.sdate)
            return a.sdate < b.sdate;
        return a.sno < b.sno;
    });
    return at;
}

template <typename T>
std::vector<T> inOrder(std::vector<T> &&rows, const std::vector<size_t> &at)
{
    std::vector<T> out;
    out.reserve(rows.size());
    for (size_t i : at)
        out.push_back(std::move(rows[i]));
    return out;
}

// One SELECT per table (UNION ALL: a carried-over bill and this year's one never
// merge), then the order (BillOrder; the fee month by name first when `monthByName`).
std::vector<OutstandingBill> readBills(db::Connection &cnn, const std::vector<BillFilter> &parts,
                                       const QList<qint64> &classes, const QList<qint64> &months, bool monthByName)
{
    const picklists::InList inMonths = picklists::inValues(db::Params(months.begin(), months.end()));
    const picklists::InList inClasses = picklists::inValues(db::Params(classes.begin(), classes.end()));
    QStringList selects;
    db::Params params;
    for (const BillFilter &p : parts) {
        QString sql = billSelect(p.table) + inMonths.sql;
        params.insert(params.end(), inMonths.params.begin(), inMonths.params.end());
        if (p.byClass) {
            sql += QStringLiteral(" AND b.Classcode ") + inClasses.sql;
            params.insert(params.end(), inClasses.params.begin(), inClasses.params.end());
        }
        if (p.unpaid)
            sql += QStringLiteral(" AND ") + fees::unpaidBill(QStringLiteral("b"));
        selects << sql;
    }
    std::vector<OutstandingBill> out;
    std::vector<BillOrder> keys;
    auto rs = cnn.query(selects.join(QStringLiteral(" UNION ALL ")), params);
    out.reserve(size_t(rs.rowCount()));
    keys.reserve(size_t(rs.rowCount()));
    while (rs.next()) {
        // Sno, Sdate, Duedate, Feemonthno, Feemonthname, Classcode, Classname, Sectioncode,
        // Sectionname, Studentname, Admissionno, Fathername, Regdno, Rollno, Gross, Paid
        OutstandingBill b;
        b.sno = rs.integer(0);
        b.sdate = rs.date(1);
        b.duedate = rs.date(2);
        b.feemonthNo = rs.integer(3);
        b.feemonthName = rs.text(4);
        b.classCode = rs.integer(5);
        b.className = rs.text(6);
        b.sectionCode = rs.integer(7);
        b.sectionName = rs.text(8);
        const QString name = rs.text(9);
        const qint64 admission = rs.integer(10);
        b.student = studentCaption(name, rs.isNull(10) || rs.isNull(9) ? std::nullopt : std::optional<qint64>(admission));
        b.fatherName = rs.text(11);
        b.regdNo = rs.text(12);
        b.rollNo = rs.text(13);
        b.gross = rs.money(14);
        if (!rs.isNull(15))
            b.paid = rs.money(15);
        keys.push_back({b.feemonthName, b.feemonthNo, b.className, b.classCode, b.sectionName, b.sectionCode, name,
                        admission, b.sdate, b.sno});
        out.push_back(std::move(b));
    }
    return inOrder(std::move(out), ordered(keys, monthByName));
}

// "dd/MM/yy" and "dd/MM/yyyy" (empty for no date), written digit by digit: a list of
// a year's bills formats tens of thousands of them.
QString dateText(const Date &d, bool shortYear)
{
    if (d.isNull())
        return QString();
    const int y = d.year();
    char t[10] = {char('0' + d.day() / 10), char('0' + d.day() % 10), '/', char('0' + d.month() / 10),
                  char('0' + d.month() % 10), '/', char('0' + y / 1000 % 10), char('0' + y / 100 % 10),
                  char('0' + y / 10 % 10), char('0' + y % 10)};
    return shortYear ? QString::fromLatin1(t, 6) + QLatin1StringView(t + 8, 2) : QString::fromLatin1(t, 10);
}

QString classKey(const OutstandingBill &b) { return code(b.classCode) + QLatin1Char('|') + code(b.sectionCode); }

// The amounts of a bill row: the bill, what was paid (nothing recorded: an empty cell),
// the dues; the dues are the shown bill less the shown paid.
void billAmounts(const OutstandingBill &b, QStringList &cells, std::vector<Money> &amounts)
{
    const Money paid = b.paid.value_or(Money());
    cells << b.gross.toString() << (b.paid ? paid.toString() : QString()) << (b.gross - paid).toString();
    amounts = {b.gross, paid, b.gross - paid};
}

QList<ListColumn> columnsOf(std::initializer_list<std::pair<const char *, int>> table, int rightFrom)
{
    QList<ListColumn> out;
    int c = 0;
    for (const auto &[heading, width] : table)
        out << ListColumn{QString::fromLatin1(heading), width, c++ >= rightFrom ? 7 : 1, -1, 0};
    return out;
}

// The fee-month and class groups of the month/class lists and the cross-tabs: a blue
// "FEE-MONTH: " heading, a red "CLASS: " heading, a class total after two bills, a
// fee-month total after two classes, the grand total after two fee months.
std::vector<GroupLevel> monthClassLevels(bool blankBetweenClasses)
{
    GroupLevel month;
    month.headingColour = RowColour::WhiteOnBlueFirstCell;
    month.total = {QStringLiteral("FEE-MONTH TOTAL"), RowColour::YellowRed};
    month.countInnerGroups = true;
    month.blankBetween = true;
    GroupLevel cls;
    cls.headingColour = RowColour::RedFirstCell;
    cls.total = {QStringLiteral("CLASS TOTAL"), RowColour::RedRow};
    cls.blankBetween = blankBetweenClasses;
    return {month, cls};
}

output::ReportList monthClassList(const std::vector<OutstandingBill> &bills, bool late, bool blankBetweenClasses,
                                  const output::FrameFinish &finish)
{
    output::ReportFrame frame;
    QList<ListColumn> columns =
        late ? columnsOf({{"Student Name", 3500}, {"Father Name", 3000}, {"Regd. No.", 1500}, {"Roll No.", 1000},
                          {"Bill No.", 1000}, {"Due Date", 1200}, {"Late", 800}, {"Bill Amount", 1500},
                          {"Paid", 1500}, {"Dues", 1500}},
                         7)
             : columnsOf({{"Student Name", 3500}, {"Father Name", 3000}, {"Regd. No.", 1500}, {"Roll No.", 1000},
                          {"Bill No.", 1000}, {"Due Date", 1200}, {"Bill Amount", 1500}, {"Paid", 1500},
                          {"Dues", 1500}},
                         6);
    frame.SetUpReportGrid(columns);
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        const OutstandingBill &b = bills[i];
        if (b.feemonthName.isEmpty())
            continue; // a bill of a fee month without a name is no row and adds nothing
        ListRecord r;
        r.keys = {code(b.feemonthNo), classKey(b)};
        const Date shown = b.duedate.isNull() ? b.sdate : b.duedate;
        r.cells << b.student << b.fatherName << b.regdNo << b.rollNo << code(b.sno) << dateText(shown, true);
        if (late)
            r.cells << lateDays(b.duedate, b.sdate);
        billAmounts(b, r.cells, r.amounts);
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    output::GroupedListSpec spec;
    spec.totalColumns = late ? QList<int>{7, 8, 9} : QList<int>{6, 7, 8};
    spec.levels = monthClassLevels(blankBetweenClasses);
    spec.levels[0].heading = [&bills](const ListRecord &r) {
        return QStringList{QStringLiteral("FEE-MONTH: ") + bills[size_t(r.tag)].feemonthName};
    };
    spec.levels[1].heading = [&bills](const ListRecord &r) {
        const OutstandingBill &b = bills[size_t(r.tag)];
        return QStringList{QStringLiteral("CLASS: ") + b.className + QLatin1Char(' ') + b.sectionName};
    };
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = false;
    frame.appendGrouped(spec, records);
    return frame.FinishReportGrid(finish);
}

} // namespace

QString studentCaption(const QString &name, const std::optional<qint64> &admissionNo)
{
    if (name.isEmpty() || !admissionNo)
        return QString();
    return name + QStringLiteral("  ") + QString::number(*admissionNo);
}

QString lateDays(const Date &due, const Date &billDate)
{
    const Date base = due.isNull() ? billDate : due;
    if (base.isNull())
        return QString();
    const qint64 days = base.daysTo(Date::today());
    return days > 0 ? QString::number(days) : QString();
}

// ---- Monthly fee outstanding ----

std::vector<OutstandingBill> readOutstandingByMonth(db::Connection &cnn, const QList<qint64> &months)
{
    return readBills(cnn, {{QStringLiteral("StudentFeestruct"), true, false}}, {}, months, false);
}

output::ReportList buildOutstandingByMonth(const std::vector<OutstandingBill> &bills)
{
    output::ReportFrame frame;
    frame.SetUpReportGrid(columnsOf({{"Student Name", 3500}, {"Class", 1500}, {"Regd. No.", 1500}, {"Roll No.", 900},
                                     {"Bill No.", 1000}, {"Amount", 1500}, {"Paid", 1500}, {"Dues", 1400},
                                     {"Duedate", 1200}, {"Late", 800}},
                                    5));
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        const OutstandingBill &b = bills[i];
        ListRecord r;
        r.keys = {code(b.feemonthNo)};
        r.cells << b.student << b.className + QLatin1Char(' ') + b.sectionName << b.regdNo << b.rollNo << code(b.sno);
        billAmounts(b, r.cells, r.amounts);
        r.cells << dateText(b.duedate, false) << lateDays(b.duedate, b.sdate);
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    output::GroupedListSpec spec;
    spec.totalColumns = {5, 6, 7};
    GroupLevel month;
    month.heading = [&bills](const ListRecord &r) {
        return QStringList{QStringLiteral("Fee Month : ") + bills[size_t(r.tag)].feemonthName};
    };
    month.headingColour = RowColour::WhiteOnBlueFirstCell;
    month.total = {QStringLiteral("TOTAL"), RowColour::RedRow};
    month.blankAfter = true;
    spec.levels = {month};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = false;
    frame.appendGrouped(spec, records);
    return frame.FinishReportGrid({0, 1});
}

// ---- Fee outstanding by month and class; demand bills summary ----

std::vector<OutstandingBill> readOutstandingByMonthClass(db::Connection &cnn, const QList<qint64> &classes,
                                                         const QList<qint64> &months)
{
    return readBills(cnn, {{QStringLiteral("OpFee"), true, true}, {QStringLiteral("StudentFeestruct"), true, true}},
                     classes, months, false);
}

output::ReportList buildOutstandingByMonthClass(const std::vector<OutstandingBill> &bills)
{
    return monthClassList(bills, true, true, {1, 0});
}

std::vector<OutstandingBill> readDemandBills(db::Connection &cnn, const QList<qint64> &classes,
                                             const QList<qint64> &months)
{
    return readBills(cnn, {{QStringLiteral("StudentFeestruct"), false, true}}, classes, months, true);
}

output::ReportList buildDemandBillSummary(const std::vector<OutstandingBill> &bills)
{
    return monthClassList(bills, false, false, {1, 0, output::FinishCell::LastMarked});
}

// ---- Students outstanding by class ----

std::vector<StudentBalance> readStudentBalances(db::Connection &cnn, const QList<qint64> &classes, const Date &from,
                                                const Date &to)
{
    std::vector<StudentBalance> out;
    if (classes.isEmpty())
        return out;
    const picklists::InList in = picklists::inValues(db::Params(classes.begin(), classes.end()));
    db::Params params = in.params;
    params.push_back(from);
    params.push_back(to);
    // Each student's sums by the student's number alone (the ledger lines read from the
    // account and date index), then the student's names beside them.
    auto rs = cnn.query(
        QStringLiteral("SELECT a.Classcode, c.Class, a.Sectioncode, se.[Section], a.Admissionno, a.Studentname, "
                       "a.Fathername, a.Registrationno, a.Rollno, COALESCE(s.Dr, 0), COALESCE(s.Cr, 0) FROM "
                       "(SELECT x.Admissionno, SUM(v.Dramount) AS Dr, SUM(v.Cramount) AS Cr FROM Admission x "
                       "INNER JOIN Voucherdetail v ON v.Pcode = x.Pcode WHERE x.Classcode ") +
            in.sql +
            QStringLiteral(" AND v.Mdate BETWEEN ? AND ? GROUP BY x.Admissionno) s "
                           "INNER JOIN Admission a ON a.Admissionno = s.Admissionno "
                           "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                           "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
                           "ORDER BY COALESCE(a.Sectioncode, 0), a.Rollno, a.Admissionno"),
        params);
    std::vector<StudentBalance> rows;
    while (rs.next()) {
        StudentBalance s;
        s.classCode = rs.integer(0);
        s.className = rs.text(1);
        s.sectionCode = rs.integer(2);
        s.sectionName = rs.text(3);
        s.admissionNo = rs.integer(4);
        s.name = rs.text(5);
        s.fatherName = rs.text(6);
        s.regdNo = rs.text(7);
        s.rollNo = rs.text(8);
        s.dr = rs.money(9);
        s.cr = rs.money(10);
        rows.push_back(std::move(s));
    }
    // The classes in the order chosen, each in section and roll order.
    for (qint64 c : classes)
        for (const StudentBalance &s : rows)
            if (s.classCode == c)
                out.push_back(s);
    return out;
}

QString balanceText(Money dr, Money cr)
{
    return cr < dr ? (dr - cr).toString() + QStringLiteral(" Dr ") : (cr - dr).toString() + QStringLiteral(" Cr ");
}

output::ReportList buildStudentBalances(const std::vector<StudentBalance> &rows)
{
    output::ReportFrame frame;
    frame.SetUpReportGrid(columnsOf({{"CLASS/STUDENT NAME", 3000}, {"FATHER NAME", 3000}, {"ADM NO", 900},
                                     {"REG NO", 1000}, {"ROLL NO", 1000}, {"DR AMOUNT", 1300}, {"CR AMOUNT", 1300},
                                     {"BALANCE", 1400}},
                                    5));
    std::vector<ListRecord> records;
    records.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const StudentBalance &s = rows[i];
        if (s.dr == s.cr)
            continue; // a student whose debits and credits meet is not listed
        ListRecord r;
        r.keys = {code(s.classCode) + QLatin1Char('|') + code(s.sectionCode)};
        r.cells << s.name << s.fatherName << code(s.admissionNo) << s.regdNo << s.rollNo << s.dr.toString()
                << s.cr.toString() << balanceText(s.dr, s.cr);
        r.amounts = {s.dr, s.cr};
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    output::GroupedListSpec spec;
    spec.totalColumns = {5, 6};
    GroupLevel section;
    section.heading = [&rows](const ListRecord &r) {
        const StudentBalance &s = rows[size_t(r.tag)];
        const QString name = s.sectionName.isEmpty() ? QString() : QStringLiteral("[ ") + s.sectionName + QStringLiteral(" ]");
        return QStringList{QStringLiteral("Class : ") + s.className + QLatin1Char(' ') + name};
    };
    section.headingColour = RowColour::WhiteOnBlueFirstCell;
    section.total = {QStringLiteral("TOTAL"), RowColour::RedRow};
    section.blankAfter = true;
    auto balance = [](ListRow &row) { row.cells[7] = balanceText(row.amounts[0], row.amounts[1]); };
    section.adjust = [balance](ListRow &row, const ListRecord &) { balance(row); };
    spec.levels = {section};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = false;
    spec.adjustGrand = balance;
    frame.appendGrouped(spec, records);
    return frame.FinishReportGrid({0, 1});
}

// ---- Sales outstanding ----

std::vector<UnpaidInvoice> readSalesOutstanding(db::Connection &cnn)
{
    std::vector<UnpaidInvoice> out;
    auto rs = cnn.query(QStringLiteral(
        "SELECT a.Admissionno, a.Studentname, c.Class, se.[Section], a.Registrationno, a.Rollno, s.Sno, s.Sdate, "
        "s.Payable, s.Paid FROM Sale s INNER JOIN Admission a ON a.Pcode = s.Pcode "
        "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
        "WHERE s.Payable > s.Paid ORDER BY COALESCE(a.Studentname, ''), a.Admissionno, s.Sdate, s.Sno"));
    while (rs.next()) {
        UnpaidInvoice i;
        i.admissionNo = rs.integer(0);
        i.name = rs.text(1);
        i.className = rs.text(2);
        i.sectionName = rs.text(3);
        i.regdNo = rs.text(4);
        i.rollNo = rs.text(5);
        i.sno = rs.integer(6);
        i.sdate = rs.date(7);
        i.payable = rs.money(8);
        i.paid = rs.money(9);
        out.push_back(std::move(i));
    }
    return out;
}

output::ReportList buildSalesOutstanding(const std::vector<UnpaidInvoice> &rows)
{
    output::ReportFrame frame;
    frame.SetUpReportGrid(columnsOf({{"Student Name", 3000}, {"Class", 2000}, {"Section", 800}, {"Regd. No.", 1500},
                                     {"Roll No.", 900}, {"Inv.No", 900}, {"Inv.Date", 1200}, {"Gross", 1200},
                                     {"Paid", 1200}, {"Dues", 1200}, {"Late", 800}},
                                    7),
                          false);
    std::vector<ListRecord> records;
    records.reserve(rows.size());
    for (const UnpaidInvoice &i : rows) {
        ListRecord r;
        r.keys = {code(i.admissionNo)};
        r.cells << i.name << i.className << i.sectionName << i.regdNo << i.rollNo << code(i.sno) << i.sdate.toString()
                << i.payable.toString() << i.paid.toString() << (i.payable - i.paid).toString()
                << lateDays(Date(), i.sdate);
        r.amounts = {i.payable, i.paid, i.payable - i.paid};
        records.push_back(std::move(r));
    }
    output::GroupedListSpec spec;
    spec.totalColumns = {7, 8, 9};
    GroupLevel student;
    student.firstRowOnly = {0, 1, 2, 3, 4};
    student.total = {QStringLiteral("TOTAL"), RowColour::RedRow};
    spec.levels = {student};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    frame.appendGrouped(spec, records);
    if (!records.empty())
        frame.AppendReportRow(); // the end of the invoices
    return frame.FinishReportGrid({0, 1});
}

// ---- The fee-head cross-tabs ----

const output::CrossTab &crossTabOf(CrossTabReport report)
{
    static const output::CrossTab structure{{}, {QStringLiteral("TOTAL")}, false, false};
    static const output::CrossTab detail{{QStringLiteral("PAID")}, {QStringLiteral("TOTAL"), QStringLiteral("PAID")},
                                         false, false};
    static const output::CrossTab outstanding{{QStringLiteral("PAID"), QStringLiteral("DUES")},
                                              {QStringLiteral("BILL TOTAL"), QStringLiteral("PAID"),
                                               QStringLiteral("DUES")},
                                              true, true};
    switch (report) {
    case CrossTabReport::Structure: return structure;
    case CrossTabReport::Detail: return detail;
    case CrossTabReport::Outstanding: break;
    }
    return outstanding;
}

CrossTabData readCrossTab(db::Connection &cnn, CrossTabReport report, const QList<qint64> &classes,
                          const QList<qint64> &months)
{
    const output::CrossTab &t = crossTabOf(report);
    const picklists::InList inClasses = picklists::inValues(db::Params(classes.begin(), classes.end()));
    const picklists::InList inMonths = picklists::inValues(db::Params(months.begin(), months.end()));
    db::Params params = inClasses.params;
    params.insert(params.end(), inMonths.params.begin(), inMonths.params.end());
    QString where = QStringLiteral(" WHERE b.Classcode ") + inClasses.sql + QStringLiteral(" AND b.Feemonth ") + inMonths.sql;
    if (report == CrossTabReport::Outstanding)
        where += QStringLiteral(" AND ") + fees::unpaidBill(QStringLiteral("b"));

    CrossTabData out;
    db::ReadSnapshot moment(cnn); // the lines and the bills of one moment: every line has its bill and column
    // The chosen bills' lines, summed per bill and head here as they are read (SQLite
    // took a second to group a year's 400,000 lines); a line whose head is no account
    // is left out, and a bill without any other line is no row.
    struct LineSum {
        qint64 sno, head;
        Money amount, paid;
    };
    std::vector<LineSum> lines;
    const bool paid = t.values() > 1;
    auto ls = cnn.query(QStringLiteral("SELECT d.Sno, d.Feeno, d.Amount") + (paid ? QStringLiteral(", d.Paid") : QString()) +
                            QStringLiteral(" FROM StudentFeestruct b INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno") +
                            where,
                        params);
    lines.reserve(size_t(ls.rowCount()));
    QList<qint64> codes;
    while (ls.next()) {
        lines.push_back({ls.integer(0), ls.integer(1), ls.money(2), paid ? ls.money(3) : Money()});
        if (!codes.contains(lines.back().head))
            codes << lines.back().head;
    }
    std::vector<output::PivotHead> heads;
    const picklists::InList inHeads = picklists::inValues(db::Params(codes.begin(), codes.end()));
    auto hs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode ") + inHeads.sql, inHeads.params);
    while (hs.next())
        heads.push_back({hs.integer(0), hs.text(1), QString()});
    out.pivot = output::CodePivot(std::move(heads));
    if (out.pivot.size() == 0)
        return out;

    // The bills, then their order (BillOrder, the fee month by name first).
    auto rs = cnn.query(
        QStringLiteral("SELECT b.Sno, b.Sdate, b.Feemonth, f.Feemonthname, a.Classcode, c.Class, a.Sectioncode, "
                       "se.[Section], a.Studentname, b.Admissionno, a.Admissionno FROM StudentFeestruct b "
                       "LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
                       "LEFT JOIN Feemonth f ON f.Feemonthno = b.Feemonth") +
            where,
        params);
    std::vector<BillOrder> keys;
    while (rs.next()) {
        CrossTabBill b;
        b.sno = rs.integer(0);
        b.sdate = rs.date(1);
        b.feemonthNo = rs.integer(2);
        b.feemonthName = rs.text(3);
        b.classCode = rs.integer(4);
        b.className = rs.text(5);
        b.sectionCode = rs.integer(6);
        b.sectionName = rs.text(7);
        const QString name = rs.text(8);
        b.student = studentCaption(name, rs.isNull(10) ? std::nullopt : std::optional<qint64>(rs.integer(10)));
        b.values = out.pivot.crossTabValues(t);
        keys.push_back({b.feemonthName, b.feemonthNo, b.className, b.classCode, b.sectionName, b.sectionCode, name,
                        rs.integer(9), b.sdate, b.sno});
        out.bills.push_back(std::move(b));
    }
    out.bills = inOrder(std::move(out.bills), ordered(keys, true));
    QHash<qint64, size_t> at; // bill number -> its row
    at.reserve(qsizetype(out.bills.size()));
    for (size_t i = 0; i < out.bills.size(); ++i)
        at.insert(out.bills[i].sno, i);
    std::vector<char> lined(out.bills.size(), 0);
    for (const LineSum &l : lines) {
        const auto it = at.constFind(l.sno);
        if (it == at.cend())
            continue;
        CrossTabBill &b = out.bills[*it];
        if (!out.pivot.addValue(t, b.values, l.head, 0, l.amount))
            continue; // no account: not a column
        if (t.values() > 1)
            out.pivot.addValue(t, b.values, l.head, 1, l.paid);
        lined[*it] = 1;
    }
    std::vector<CrossTabBill> kept;
    kept.reserve(out.bills.size());
    for (size_t i = 0; i < out.bills.size(); ++i)
        if (lined[i])
            kept.push_back(std::move(out.bills[i]));
    out.bills = std::move(kept);
    return out;
}

output::ReportList buildCrossTab(CrossTabReport report, const CrossTabData &data, const output::HeadingMeasure &measure)
{
    const output::CrossTab &t = crossTabOf(report);
    const output::CodePivot &pivot = data.pivot;
    QList<ListColumn> columns{{QStringLiteral("CLASS / STUDENT NAME"), 3500, 1, 1, 8},
                              {QStringLiteral("BILL NO"), 1100, 1, 1, 8}};
    // Each head's columns and the totals' as wide as their headings, at least 1500 twips.
    columns << pivot.crossTabColumns(t, [&measure](const QString &h) {
        return output::fitHeadingWidth(measure ? measure(h) : 0);
    });
    output::ReportFrame frame;
    frame.SetUpReportGrid(columns);
    const std::vector<CrossTabBill> &bills = data.bills;
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        const CrossTabBill &b = bills[i];
        if (b.feemonthName.isEmpty())
            continue;
        ListRecord r;
        r.keys = {code(b.feemonthNo), code(b.classCode) + QLatin1Char('|') + code(b.sectionCode)};
        r.amounts = pivot.crossTabAmounts(t, b.values);
        r.cells << b.student << code(b.sno) << pivot.crossTabCells(t, r.amounts, false);
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    output::GroupedListSpec spec;
    for (int c = 2; c < columns.size(); ++c)
        spec.totalColumns << c;
    spec.levels = monthClassLevels(false);
    spec.levels[0].heading = [&bills](const ListRecord &r) {
        return QStringList{QStringLiteral("FEE-MONTH: ") + bills[size_t(r.tag)].feemonthName};
    };
    spec.levels[1].heading = [&bills](const ListRecord &r) {
        const CrossTabBill &b = bills[size_t(r.tag)];
        return QStringList{QStringLiteral("CLASS: ") + b.className + QLatin1Char(' ') + b.sectionName};
    };
    auto totals = [&pivot, &t](ListRow &row) {
        const QStringList cells = pivot.crossTabCells(t, row.amounts, true);
        for (int i = 0; i < cells.size(); ++i)
            row.cells[2 + i] = cells[i];
    };
    for (GroupLevel &level : spec.levels)
        level.adjust = [totals](ListRow &row, const ListRecord &) { totals(row); };
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.adjustGrand = totals;
    frame.appendGrouped(spec, records);
    return frame.FinishReportGrid({1, 0, output::FinishCell::LastMarked});
}

} // namespace raridi::registers
