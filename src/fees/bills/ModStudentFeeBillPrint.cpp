/*
 * Builds the queries behind fee bills, text bill sheets, bill previews and identity cards, and
 * leads the clerk from the choice windows to the printer or preview. Each job adds its statements
 * to a StatementList, whose order is the order of the tables the layout gets. The bill jobs put
 * the bills at 0, their lines at 1, the masters at 2 to 4 and the late fine figures last.
 * Conditions name the bills by the alias B and are built afresh for each statement, so that
 * question marks and bound values stay in step.
 */
#include "fees/bills/ModStudentFeeBillPrint.h"

#include "accounts/DocumentPostings.h"

#include "fees/DemandBills.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/Unpaid.h"

#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "common/UserOutput.h"
#include "output/ClsRaridi.h"
#include "output/FrmCRviewer.h"
#include "output/ReportRunner.h"
#include "output/ReportStep.h"
#include "output/TextPrint.h"
#include "output/TextPrintPreview.h"
#include "picklists/Dialogs.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "report/Report.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <limits>

namespace raridi::fees {

namespace {

// "(?, ?, ...)" with the values appended to params; "(NULL)" for an empty list.
QString inList(const std::vector<qint64> &values, db::Params &params)
{
    // IN (NULL) is true for no row, so an empty choice selects nothing and the SQL stays valid.
    // The values 4 and 7 give "(?, ?)" and add 4, then 7, to params; marks are matched by
    // position, so the texts must stand in the statement in the order of the calls.
    if (values.empty())
        return QStringLiteral("(NULL)");
    QStringList marks;
    for (qint64 v : values) {
        marks << QStringLiteral("?");
        params.emplace_back(v);
    }
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The whole days from the due date of bill E to the date of bill B.
QString daysSql(db::Connection &cnn)
{
    // SQLite has no date type, so day numbers are subtracted; the other form relies on the
    // difference of two dates being a count of days. A bill E due on 10 June and a bill B of 15
    // June give 5; a negative result means that E was not yet due.
    if (cnn.backend() == db::Backend::SQLite)
        return QStringLiteral("CAST(julianday(B.Sdate) - julianday(E.Duedate) AS INTEGER)");
    return QStringLiteral("(B.Sdate - E.Duedate)");
}

// Which bills a sheet takes, as a condition on the bills' alias B.
QString sheetCondition(const BillSheetRequest &r, db::Params &params)
{
    // The condition that holds for each row lets the filters follow with AND in any combination.
    // Here an empty list means no filter, unlike in inList, where it matches nothing; a request
    // with nothing set takes all bills.
    QString w = QStringLiteral(" WHERE 1 = 1");
    if (r.feeMonth > 0) {
        w += QStringLiteral(" AND B.Feemonth = ?");
        params.emplace_back(r.feeMonth);
    }
    if (!r.classes.empty())
        w += QStringLiteral(" AND B.Classcode IN ") + inList(r.classes, params);
    if (!r.students.empty())
        w += QStringLiteral(" AND B.Admissionno IN ") + inList(r.students, params);
    return w;
}

int countHeaderFooterLines(const report::DataTable &mfbhf)
{
    if (mfbhf.rows.isEmpty())
        return 0;
    int n = 0;
    for (const char *f : {"Header1", "Header2", "Header3", "Header4", "Header5", "Footer1", "Footer2", "Footer3"}) {
        const QVariant v = mfbhf.cell(0, mfbhf.columnIndex(QString::fromLatin1(f)));
        if (v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty())
            ++n;
    }
    return n;
}

std::vector<qint64> sortedUnique(std::vector<qint64> v)
{
    // std::unique drops only neighbouring repeats, so the sort has to come first: 7, 3, 7 becomes
    // 3, 7.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// A student's other dues, opening balance (alias O) and admission fee (alias F) still
// owed, each read once grouped by student and joined to the rows of alias %1 (a sum
// per row would look each student up twice on every row).
const QString kOtherDuesJoins = QStringLiteral(" LEFT JOIN ") + accounts::openingItemsDuesByPupilSql() + QStringLiteral(
    " O ON O.Admissionno = %1.Admissionno"
    " LEFT JOIN (SELECT Admissionno, Sum(NetAmount - Paid) AS Dues FROM Admissionfee GROUP BY Admissionno) F"
    " ON F.Admissionno = %1.Admissionno");
// A student with no row in the joined sums gets null from the left join, which is turned into 0.
// The aliases O and F exist only where kOtherDuesJoins is part of the statement.
const QString kOpeningDues = QStringLiteral("CAST(COALESCE(O.Dues, 0) AS BIGINT)");
const QString kAdmissionDues = QStringLiteral("CAST(COALESCE(F.Dues, 0) AS BIGINT)");

// The bills B of the condition with their student's other dues: opening balance and
// admission fee still owed.
QString billsWithOtherDues(const QString &condition)
{
    // arg fills both places of %1 in the joins with B. It is applied to the joins alone, before
    // the condition is appended, which has to start with its own WHERE.
    return QStringLiteral("SELECT B.*, ") + kOpeningDues + QStringLiteral(" AS Opdues, ") + kAdmissionDues
           + QStringLiteral(" AS Admdues FROM StudentFeestruct B") + kOtherDuesJoins.arg(QStringLiteral("B")) + condition;
}

// Each bill B with the earlier bills E of its student (fees::billComesBefore).
QString billsWithEarlierBills()
{
    // The inner join gives one row for each pair of a bill and an earlier one, so a student's
    // first bill is absent from the statements built on this.
    return QStringLiteral(" FROM ") + placedBills() + QStringLiteral(" B INNER JOIN ") + placedBills()
           + QStringLiteral(" E ON ") + billComesBefore(QStringLiteral("E"), QStringLiteral("B"));
}

// Per bill B of the condition with earlier bills E of its student: what is still owed
// on them, and the days since the due date of those still unpaid, split at the late
// fine plan's period. Settled bills and bills not yet due add no days.
QString lateFineStatement(db::Connection &cnn, const QString &condition)
{
    // Each earlier bill lands in at most one of the two day sums, with its full day count and not
    // the excess over the period. With a period of 10, unpaid bills 5, 8 and 50 days past due give
    // MinFineday 13 and MaxFineday 50. Dues is summed without the day test, so bills not yet due
    // still count there.
    const QString days = daysSql(cnn);
    const QString unpaidDays = unpaidBill(QStringLiteral("E")) + QStringLiteral(" AND ") + days + QStringLiteral(" > 0");
    // A CASE without a match yields null, which Sum skips; where nothing matches, the sum itself
    // is null. The plan is left joined, so without a plan 'L' the dues still come and the fine
    // columns are null. The plan has to be a single row: a second one would repeat each earlier
    // bill and double Dues. Max only brings the plan's values through the grouping.
    return QStringLiteral("SELECT B.Sno, B.Admissionno, B.Sdate, B.Classcode, B.Feemonth, "
                          "CAST(Sum(") + unpaidBillDues(QStringLiteral("E")) + QStringLiteral(") AS BIGINT) AS Dues, Sum(CASE WHEN ")
           + unpaidDays + QStringLiteral(" AND ") + days + QStringLiteral(" <= P.FinePerdayPeriod THEN ") + days
           + QStringLiteral(" END) AS MinFineday, Sum(CASE WHEN ") + unpaidDays + QStringLiteral(" AND ") + days
           + QStringLiteral(" > P.FinePerdayPeriod THEN ") + days
           + QStringLiteral(" END) AS MaxFineday, "
                            "Max(P.FinePerday) AS MinFineCharge, Max(P.MaxFineAmt) AS MaxFineCharge, "
                            "Max(P.MaxFineAmtPeriod) AS MaxFineChargeForDays")
           + billsWithEarlierBills() + QStringLiteral(" LEFT JOIN LateFinePlan P ON P.PlanFor = 'L'")
           + condition + QStringLiteral(" GROUP BY B.Sno, B.Admissionno, B.Sdate, B.Classcode, B.Feemonth");
}

// A condition on the bills B (" WHERE ..."), its values added to the parameters.
using BillCondition = std::function<QString(db::Params &)>;

// One statement ending in the condition, bound to the condition's values.
void addOnBills(StatementList &s, const BillCondition &condition, const std::function<QString(const QString &)> &statement)
{
    // The condition is called again for each statement, with an empty list, because each statement
    // carries its own values.
    db::Params p;
    const QString w = condition(p);
    s.add(statement(w), p);
}

// The lines of the bills of the condition (the layouts link them by bill number).
void addBillLines(StatementList &s, const BillCondition &condition)
{
    addOnBills(s, condition, [](const QString &w) {
        return QStringLiteral("SELECT D.* FROM StudentFeestructdetail D INNER JOIN StudentFeestruct B ON D.Sno = B.Sno") + w
               + QStringLiteral(" ORDER BY D.Sno, D.Lineid");
    });
}

// The fee heads, bill header and footer lines and fee months every bill layout reads.
void addBillMasters(StatementList &s)
{
    // Added after the bills and their lines, these take positions 2, 3 and 4; billSheetTables
    // reads MFBHF back at 3.
    s.add(QStringLiteral("SELECT * FROM Party"));
    s.add(QStringLiteral("SELECT * FROM MFBHF"));
    s.add(QStringLiteral("SELECT * FROM FeeMonth"));
}

} // namespace

// ---- StatementList ----------------------------------------------------------------------

void StatementList::add(const QString &statement, db::Params values)
{
    // Both lists grow by one entry per call, also for a statement without values, so entry i of
    // params belongs to entry i of sql.
    sql << statement;
    params.push_back(std::move(values));
}

QString StatementList::joined() const
{
    // The double colon separates the statements, so no statement may hold one in its own text;
    // type changes are written CAST(... AS ...) and not in the short form with colons.
    return sql.join(QStringLiteral("::"));
}

QList<report::DataTable> StatementList::run(db::Connection &cnn, QStringList *problems) const
{
    return output::runQueryList(cnn, joined(), problems, params);
}

// ---- "DBILL" ----------------------------------------------------------------------------

StatementList demandBillStatements(db::Connection &cnn, const std::vector<qint64> &feeMonths,
                                   const std::vector<qint64> &admissionNos)
{
    // Both filters are set whatever the lists hold, so an empty list of months or students selects
    // no bill. Month 4 with students 101 and 102 gives WHERE B.Feemonth IN (?) AND B.Admissionno
    // IN (?, ?) and the values 4, 101, 102.
    auto chosen = [&](db::Params &p) {
        QString w = QStringLiteral(" WHERE B.Feemonth IN ") + inList(feeMonths, p);
        w += QStringLiteral(" AND B.Admissionno IN ") + inList(admissionNos, p);
        return w;
    };
    StatementList s;
    addOnBills(s, chosen, billsWithOtherDues);
    addBillLines(s, chosen);
    addBillMasters(s);
    // Position 5, with the students not narrowed to the chosen ones. Dues1 is the admission fee
    // and Dues2 the opening balance, the other way round from Opdues and Admdues in the bills.
    s.add(QStringLiteral("SELECT A.*, ") + kAdmissionDues + QStringLiteral(" AS Dues1, ") + kOpeningDues
          + QStringLiteral(" AS Dues2 FROM Admission A") + kOtherDuesJoins.arg(QStringLiteral("A")));
    s.add(QStringLiteral("SELECT * FROM Class"));
    s.add(QStringLiteral("SELECT * FROM [Section]"));
    addOnBills(s, chosen, [&cnn](const QString &w) { return lateFineStatement(cnn, w); });
    return s;
}

std::vector<BilledStudent> studentsToBill(db::Connection &cnn, const std::vector<qint64> &feeMonths,
                                          const std::vector<qint64> &classes,
                                          const std::optional<std::vector<qint64>> &sections)
{
    db::Params p;
    // DISTINCT lists a student billed in several of the months once. The class and section tested
    // are those the student has in Admission, not the class on the bill.
    QString sql = QStringLiteral("SELECT DISTINCT A.Admissionno AS Admno, A.Studentname AS Studentname "
                                 "FROM StudentFeestruct B INNER JOIN Admission A ON B.Admissionno = A.Admissionno "
                                 "INNER JOIN Class C ON A.Classcode = C.Classcode "
                                 "INNER JOIN FeeMonth M ON B.Feemonth = M.FeeMonthno");
    sql += QStringLiteral(" WHERE M.FeeMonthno IN ") + inList(feeMonths, p);
    sql += QStringLiteral(" AND C.Classcode IN ") + inList(classes, p);
    // No value means no test, which keeps students whose section is null; an IN test would drop
    // them. A value holding an empty list selects nobody.
    if (sections)
        sql += QStringLiteral(" AND A.Sectioncode IN ") + inList(*sections, p);
    sql += QStringLiteral(" ORDER BY A.Studentname, A.Admissionno");
    std::vector<BilledStudent> out;
    auto rs = cnn.query(sql, p);
    while (rs.next())
        out.push_back({rs.integer(0), rs.text(1)});
    return out;
}

void PrintDemandBillsOfStudents(const std::vector<qint64> &feeMonths, const std::vector<qint64> &admissionNos)
{
    // Checked here as well as in PrintDemandBills, since this can be called without the choice
    // windows; there the check comes before anything is asked.
    if (!users::checkRight(QString::fromLatin1(kDemandBillPrintMenuKey), users::Role::Print))
        return;
    db::Connection &cnn = common::Cnn();
    const StatementList s = demandBillStatements(cnn, feeMonths, admissionNos);
    output::RunPrintFormReport(QString::fromLatin1(kDemandBillReportCode), kDemandBillFormNo, s.joined(),
                               QStringLiteral("0,1,8"), cnn, s.params);
}

void PrintDemandBills(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kDemandBillPrintMenuKey), users::Role::Print))
        return;
    const DemandBillChoice c = ChooseDemandBills(parent);
    if (!c.feeMonths.empty() && !c.admissionNos.empty())
        PrintDemandBillsOfStudents(c.feeMonths, c.admissionNos);
}

// Shows one window for months, classes and sections and, when the box is ticked, a second one for
// the students found. The result is either two filled lists or an empty choice. A list whose query
// fails does not stop the window from opening.
DemandBillChoice ChooseDemandBills(QWidget *parent)
{
    db::Connection &cnn = common::Cnn();
    picklists::ReportOptions o;
    try {
        // The fee months come last first: each is put at the top of the list.
        auto rs = cnn.query(QStringLiteral("SELECT FeeMonthname, FeeMonthno FROM FeeMonth"));
        while (rs.next())
            o.List1.items.prepend({rs.text(0), rs.integer(1)});
    } catch (const db::Error &) {
    }
    try {
        o.List2 = picklists::optionListFromQuery(cnn, QStringLiteral("SELECT Class, Classcode FROM Class"));
    } catch (const db::Error &) {
    }
    try {
        o.List3 = picklists::optionListFromQuery(cnn, QStringLiteral("SELECT [Section], Sectioncode FROM [Section]"));
    } catch (const db::Error &) {
    }
    o.List1.visible = o.List2.visible = o.List3.visible = true;
    o.List4.visible = false;
    o.Check1Caption = QStringLiteral("Selection of Students");
    // Months or classes left unticked print every one of them: said first, unless the
    // students are chosen next.
    o.List1.allMeans = QStringLiteral("All fee months");
    o.List2.allMeans = QStringLiteral("every class");
    o.countNoun = QStringLiteral("bills");
    // Gives the number of bills for the current ticks. It is 0 while the box is ticked, because
    // the students are then still to be chosen.
    o.count = [&cnn](const picklists::ReportOptionsResult &r) -> qint64 {
        if (r.checked)
            return 0;
        const QList<qint64> months = r.List1.chosenData(), classes = r.List2.chosenData();
        db::Params p;
        QString sql = QStringLiteral("SELECT count(*) FROM StudentFeestruct B INNER JOIN Admission A ON B.Admissionno = A.Admissionno "
                                     "WHERE B.Feemonth IN ")
                      + inList(std::vector<qint64>(months.begin(), months.end()), p) + QStringLiteral(" AND A.Classcode IN ")
                      + inList(std::vector<qint64>(classes.begin(), classes.end()), p);
        // Tested on the ticks themselves, in the same way as the final choice below, so that the
        // number also includes students without a section when none is ticked.
        if (r.List3.ticked.contains(true)) {
            const QList<qint64> sections = r.List3.chosenData();
            sql += QStringLiteral(" AND A.Sectioncode IN ") + inList(std::vector<qint64>(sections.begin(), sections.end()), p);
        }
        qint64 n = 0;
        common::readOrNone([&](db::Connection &c) { n = c.scalar(sql, p).toLongLong(); });
        return n;
    };
    const picklists::ReportOptionsResult first = picklists::ShowReportOptions(o, parent);
    if (!first || first.List1.items.isEmpty())
        return {};
    const QList<qint64> months = first.List1.chosenData();
    const QList<qint64> classes = first.List2.chosenData();
    const std::vector<qint64> monthList(months.begin(), months.end());
    // Sections only where the clerk ticked some: with none ticked every section is meant,
    // and a student without a section is billed and printed as well.
    std::optional<std::vector<qint64>> sections;
    if (first.List3.ticked.contains(true)) {
        const QList<qint64> ticked = first.List3.chosenData();
        sections.emplace(ticked.begin(), ticked.end());
    }
    std::vector<BilledStudent> students;
    try {
        students = studentsToBill(cnn, monthList, std::vector<qint64>(classes.begin(), classes.end()), sections);
    } catch (const db::Error &) {
    }
    std::vector<qint64> admissions;
    if (first.checked) {
        picklists::ReportOptions second;
        second.List1.visible = true;
        for (const BilledStudent &b : students)
            second.List1.items.append({b.name, b.admissionNo});
        second.List1.allMeans = QStringLiteral("every student listed");
        second.countNoun = QStringLiteral("bills");
        // The months are settled by now, so only the students vary. The count is of bills, not of
        // students: one student with bills in two chosen months adds 2.
        second.count = [&cnn, &monthList](const picklists::ReportOptionsResult &r) -> qint64 {
            const QList<qint64> chosen = r.List1.chosenData();
            db::Params p;
            const QString sql = QStringLiteral("SELECT count(*) FROM StudentFeestruct B WHERE B.Feemonth IN ") + inList(monthList, p)
                                + QStringLiteral(" AND B.Admissionno IN ")
                                + inList(std::vector<qint64>(chosen.begin(), chosen.end()), p);
            qint64 n = 0;
            common::readOrNone([&](db::Connection &c) { n = c.scalar(sql, p).toLongLong(); });
            return n;
        };
        const picklists::ReportOptionsResult picked = picklists::ShowReportOptions(second, parent);
        if (!picked || picked.List1.items.isEmpty())
            return {};
        for (qint64 a : picked.List1.chosenData())
            admissions.push_back(a);
    } else {
        for (const BilledStudent &b : students)
            admissions.push_back(b.admissionNo);
    }
    if (monthList.empty() || admissions.empty())
        return {};
    return {monthList, admissions};
}

// ---- bill sheets -------------------------------------------------------------------------

BillSheetTables billSheetTables(db::Connection &cnn, const BillSheetRequest &request)
{
    BillSheetTables out;
    StatementList s;
    const BillCondition chosen = [&request](db::Params &p) { return sheetCondition(request, p); };
    // The bills with the student's other dues, as the printed bill has them.
    addOnBills(s, chosen, billsWithOtherDues);
    addBillLines(s, chosen);
    addBillMasters(s);
    s.add(QStringLiteral("SELECT * FROM Admission"));
    s.add(QStringLiteral("SELECT * FROM Class"));
    s.add(QStringLiteral("SELECT * FROM [Section]"));
    // The class form sums the earlier dues for all bills in the table, not just the requested
    // ones, and carries class, month and date to tell them apart. The student form gives one total
    // per student.
    if (request.students.empty()) {
        // Every bill with earlier bills of its student: what those still owe.
        s.add(QStringLiteral("SELECT B.Admissionno, B.Sdate, B.Classcode, B.Feemonth, CAST(Sum(") + unpaidBillDues(QStringLiteral("E"))
              + QStringLiteral(") AS BIGINT) AS Dues")
              + billsWithEarlierBills() + QStringLiteral(" GROUP BY B.Admissionno, B.Sdate, B.Classcode, B.Feemonth"));
    } else {
        // The unpaid selected bills up to the latest of them, per student.
        db::Params p;
        // The same text and values serve two statements: first the search for the latest date,
        // then the dues, where the date is added as the last value because its question mark comes
        // after the condition.
        const QString w = sheetCondition(request, p);
        try {
            auto rs = cnn.query(QStringLiteral("SELECT Max(B.Sdate) FROM StudentFeestruct B") + w, p);
            if (rs.next())
                out.referenceDate = rs.date(0);
        } catch (const db::Error &) {
        }
        // Max over no bills returns a row with null, and a failed query sets no date; today then
        // takes its place.
        if (out.referenceDate.isNull())
            out.referenceDate = Date::today();
        p.emplace_back(out.referenceDate);
        // No fee month: the dues till the date, which the sheet prints under each bill.
        s.add(QStringLiteral("SELECT B.Admissionno, CAST(NULL AS INTEGER) AS Feemonth, CAST(Sum(") + unpaidBillDues(QStringLiteral("B"))
                  + QStringLiteral(") AS BIGINT) AS Dues FROM StudentFeestruct B") + w + QStringLiteral(" AND B.Sdate <= ? AND ")
                  + unpaidBill(QStringLiteral("B")) + QStringLiteral(" GROUP BY B.Admissionno"),
              p);
    }
    // Beyond the nine: the earlier dues and late fine figures of each bill, so that the
    // sheet's net payable is the printed bill's.
    addOnBills(s, chosen, [&cnn](const QString &w) { return lateFineStatement(cnn, w); });
    out.tables = s.run(cnn);
    // value() returns an empty table for a position that is not there, so a short result counts as
    // 0 rows instead of reading past the end.
    out.bills = out.tables.value(0).rows.size();
    out.lines = out.tables.value(1).rows.size();
    out.dues = out.tables.value(8).rows.size();
    out.headerFooterLines = countHeaderFooterLines(out.tables.value(3));
    return out;
}

BillSheetScope billSheetScope(db::Connection &cnn, const BillSheetRequest &request)
{
    db::Params p;
    const QString w = sheetCondition(request, p);
    auto rs = cnn.query(QStringLiteral("SELECT count(*), count(DISTINCT B.Feemonth), count(DISTINCT B.Classcode) "
                                       "FROM StudentFeestruct B")
                            + w,
                        p);
    BillSheetScope out;
    if (rs.next())
        out = {rs.integer(0), rs.integer(1), rs.integer(2)};
    return out;
}

qint64 billSheetPageLength(qint64 bills, int headerFooterLines, qint64 duesRows, qint64 billLines)
{
    // Three bills with 4 header and footer lines, 2 dues rows and 12 bill lines give 3 * (20 + 4)
    // + 2 + 12 + 2 = 88. PrintBillSheets only starts from this length and corrects it by what is
    // really printed.
    return bills * (20 + headerFooterLines) + duesRows + billLines + 2;
}

QString billSheetFile(QString *error)
{
    // The computer name keeps the sheets of different desktops apart. If it does not make a plain
    // file name, the fixed name is used, which such desktops then have in common.
    QString name = QStringLiteral("Demandbills") + platform::computerName() + QStringLiteral(".txt");
    if (!platform::isPlainFileName(name))
        name = QStringLiteral("Demandbills.txt");
    return common::userOutputFile(name, error);
}

BillSheetOutcome PrintBillSheets(const BillSheetRequest &request, bool print)
{
    BillSheetOutcome out;
    db::Connection &cnn = common::Cnn();
    // Opened before the old file is touched or any bill is read, so a missing layout leaves the
    // last sheet in place.
    auto rep = output::openLayout(cnn, QString::fromLatin1(kBillSheetLayout), &out.error);
    if (!rep) {
        ui::Msg::error(out.error);
        return out;
    }
    picklists::ProgressWindow progress;
    progress.setValue(5);
    QString why;
    const QString file = billSheetFile(&why);
    if (file.isEmpty()) {
        progress.close();
        out.error = ui::headedReason(QStringLiteral("The bill sheet could not be written."), why);
        ui::Msg::error(out.error);
        return out;
    }
    // The old sheet goes before the new one is made: if a later step fails, no earlier bills can
    // be taken for the new ones. A file that cannot be removed, for instance because it is held
    // open, ends the run.
    if (QFile::exists(file) && !QFile::remove(file)) {
        progress.close();
        out.error = QStringLiteral("The bill sheet file could not be replaced.\r%1").arg(file);
        ui::Msg::error(out.error);
        return out;
    }
    BillSheetTables t;
    // A failure is only kept in out.error here; the export below is skipped because of it, and the
    // message near the end reports it after the progress window has closed.
    try {
        t = billSheetTables(cnn, request);
    } catch (const std::exception &e) {
        out.error = QString::fromUtf8(e.what());
    }
    progress.setValue(50);
    output::feedReport(*rep, t.tables);
    // The sheet is one page as long as its bills print. The formula's page length is
    // where it starts; where the bills print more lines than it counts (names that take
    // two lines, with no earlier dues to spare), the pages it made hold them all on one
    // page as long as all of them together, and the sheet is made again so. Its page ends
    // at its last printed line, so that no blank lines after the bills feed blank sheets
    // or forms.
    report::TextExportOptions opt;
    constexpr qint64 Longest = std::numeric_limits<int>::max();
    opt.linesPerPage = int(std::min<qint64>(billSheetPageLength(t.bills, t.headerFooterLines, t.dues, t.lines), Longest));
    QString err;
    bool written = false;
    report::TextBlocks blocks;
    if (out.error.isEmpty()) {
        QList<QStringList> pages = rep->textPages(opt);
        // Say the start is 88 lines and the bills need 100: two pages come out, the length becomes
        // 2 * 88 = 176 and the second pass fits them on one page. The product is tested in 64 bits
        // first; a sheet too long for an int keeps its several pages.
        if (pages.size() > 1 && qint64(opt.pageLength()) * pages.size() <= Longest) {
            opt.linesPerPage = opt.pageLength() * int(pages.size());
            pages = rep->textPages(opt);
        }
        blocks = rep->textBlocks();
        if (!pages.isEmpty()) {
            QStringList &last = pages.last();
            // One line is kept even on a blank page, so the trimming cannot bring the page length
            // to 0.
            while (last.size() > 1 && last.last().trimmed().isEmpty())
                last.removeLast();
            // With several pages the length applies to all of them and stays; only a single page
            // can be cut to its last printed line, from 176 down to 100 in the example above.
            if (pages.size() == 1)
                opt.linesPerPage = int(last.size());
        }
        written = report::saveText(file, report::formFeedPages(pages, opt.lineEnd), &err);
    }
    out.linesPerPage = opt.pageLength();
    progress.setValue(90);
    progress.close();
    if (!written) {
        if (out.error.isEmpty())
            out.error = err;
        ui::Msg::error(ui::headedReason(QStringLiteral("The bill sheet could not be written."), out.error));
        return out;
    }
    // Set only once the sheet is on disk; it stays set if the printing then fails, while handedOn
    // is false.
    out.file = file;
    // Through the program's own Print, the sheets break between bills.
    if (print) {
        out.handedOn = output::printTextFile(file, opt.pageLength(), &err, 0, blocks);
        if (!out.handedOn) {
            out.error = err;
            ui::Msg::error(err);
        }
    } else {
        out.handedOn = output::showTextForPrint(file, opt.pageLength(), nullptr, 0, blocks);
    }
    return out;
}

BillSheetOutcome PrintClassBillSheets(qint64 feeMonth, const std::vector<qint64> &classes, int printFlag)
{
    BillSheetRequest r;
    // No students are set, so billSheetTables uses the class form of the dues; an empty class list
    // takes all classes.
    r.feeMonth = feeMonth;
    r.classes = classes;
    return PrintBillSheets(r, printFlag != 0);
}

BillSheetOutcome PrintStudentBillSheets(const std::vector<qint64> &students, qint64 feeMonth, qint64 classCode,
                                        int printFlag)
{
    BillSheetRequest r;
    r.feeMonth = feeMonth;
    if (classCode > 0)
        r.classes = {classCode};
    r.students = students;
    // In sheetCondition an empty list is no filter and would take the bills of every student, so
    // it must not go further.
    if (r.students.empty())
        return BillSheetOutcome{}; // the callers then print the class sheet
    return PrintBillSheets(r, printFlag != 0);
}

// ---- the lists of the bill print windows -------------------------------------------------

namespace {

// The queries name the text column first and the code second; the pair is stored the other way
// round. An error ends the list with the rows read so far.
std::vector<CodeName> codeNames(db::Connection &cnn, const QString &sql, const db::Params &params = {})
{
    std::vector<CodeName> out;
    try {
        auto rs = cnn.query(sql, params);
        while (rs.next())
            out.push_back({rs.integer(1), rs.text(0)});
    } catch (const db::Error &) {
    }
    return out;
}

} // namespace

std::vector<CodeName> billedFeeMonths(db::Connection &cnn)
{
    return codeNames(cnn, QStringLiteral("SELECT DISTINCT M.FeeMonthname AS Feemonth, M.FeeMonthno AS Feemonthno FROM FeeMonth M "
                                         "INNER JOIN StudentFeestruct B ON B.Feemonth = M.FeeMonthno ORDER BY M.FeeMonthno"));
}

std::vector<CodeName> allClasses(db::Connection &cnn)
{
    return codeNames(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode"));
}

std::vector<CodeName> billedClasses(db::Connection &cnn, qint64 feeMonth)
{
    if (feeMonth <= 0)
        return {};
    return codeNames(cnn,
                     QStringLiteral("SELECT DISTINCT C.Class AS Class, C.Classcode AS Classcode FROM Class C "
                                    "INNER JOIN StudentFeestruct B ON B.Classcode = C.Classcode "
                                    "INNER JOIN FeeMonth M ON B.Feemonth = M.FeeMonthno WHERE B.Feemonth = ? ORDER BY C.Classcode"),
                     {feeMonth});
}

std::vector<CodeName> billedStudents(db::Connection &cnn, qint64 feeMonth, qint64 classCode, bool bySection,
                                     qint64 sectionCode)
{
    db::Params p{feeMonth, classCode};
    // A student is listed only while the class in Admission is still the one on the bill; one who
    // has changed class since is left out.
    QString sql = QStringLiteral("SELECT A.Studentname AS Student, A.Admissionno FROM StudentFeestruct B "
                                 "INNER JOIN Class C ON B.Classcode = C.Classcode "
                                 "INNER JOIN FeeMonth M ON B.Feemonth = M.FeeMonthno "
                                 "INNER JOIN Admission A ON A.Admissionno = B.Admissionno AND A.Classcode = B.Classcode ");
    // A section chosen: its students only (one without a section is not of it); none
    // chosen: the whole class, a student without a section too.
    if (bySection)
        sql += QStringLiteral("INNER JOIN [Section] S ON A.Sectioncode = S.Sectioncode ");
    sql += QStringLiteral("WHERE B.Feemonth = ? AND B.Classcode = ?");
    if (bySection) {
        sql += QStringLiteral(" AND A.Sectioncode = ?");
        p.emplace_back(sectionCode);
    }
    return codeNames(cnn, sql + QStringLiteral(" ORDER BY A.Studentname, A.Admissionno"), p);
}

// ---- single bill preview --------------------------------------------------------------

QList<report::DataTable> demandBillPreviewTables(db::Connection &cnn, const std::vector<qint64> &admissionNos,
                                                 qint64 feeMonth, qint64 classCode, QStringList *problems)
{
    auto chosen = [&](db::Params &p) {
        // Sorting and dropping repeats changes no result, as IN ignores both; it only shortens the
        // list of bound values.
        QString w = QStringLiteral(" WHERE B.Admissionno IN ") + inList(sortedUnique(admissionNos), p);
        if (feeMonth > 0) {
            w += QStringLiteral(" AND B.Feemonth = ?");
            p.emplace_back(feeMonth);
        }
        if (classCode > 0) {
            w += QStringLiteral(" AND B.Classcode = ?");
            p.emplace_back(classCode);
        }
        return w;
    };
    // The dues at position 8 include the shown month's own bill, unlike those in the late fine
    // figures. With 500 owed for April and 300 for May, the May preview gets 800 there and 500 in
    // the late fine row. Without a month the value bound is null, which equals nothing, so the
    // table keeps its place but has no rows.
    StatementList s;
    addOnBills(s, chosen, billsWithOtherDues);
    addBillLines(s, chosen);
    addBillMasters(s);
    s.add(QStringLiteral("SELECT * FROM Admission"));
    s.add(QStringLiteral("SELECT * FROM Class"));
    s.add(QStringLiteral("SELECT * FROM [Section]"));
    // Each student billed in the month: what that month's bill and the bills before it
    // (fees::billComesBefore) still owe.
    s.add(QStringLiteral("SELECT B.Admissionno, CAST(Sum(") + unpaidBillDues(QStringLiteral("E"))
              + QStringLiteral(") AS BIGINT) AS Dues FROM ") + placedBills()
              + QStringLiteral(" B INNER JOIN ") + placedBills() + QStringLiteral(" E ON E.Sno = B.Sno OR (")
              + billComesBefore(QStringLiteral("E"), QStringLiteral("B"))
              + QStringLiteral(") WHERE B.Feemonth = ? GROUP BY B.Admissionno"),
          {feeMonth > 0 ? db::Param(feeMonth) : db::Param()});
    // Beyond the nine: the late fine figures of the bills shown, as the printed bills have them.
    addOnBills(s, chosen, [&cnn](const QString &w) { return lateFineStatement(cnn, w); });
    return s.run(cnn, problems);
}

bool PreviewDemandBill(const std::vector<qint64> &admissionNos, qint64 feeMonth, qint64 classCode)
{
    const QString title = QString::fromLatin1(kBillPreviewTitle);
    if (admissionNos.empty()) {
        output::notShown(title, QStringLiteral("No Student Chosen"));
        return false;
    }
    db::Connection &cnn = common::Cnn();
    QString error, path;
    auto rep = output::openLayout(cnn, QString::fromLatin1(kBillPreviewLayout), &error, &path);
    if (!rep) {
        ui::Msg::error(error);
        return false;
    }
    QList<report::DataTable> tables;
    QStringList problems;
    // An exception becomes an entry in problems and does not end the preview, which is still
    // called, then with no tables, and is handed the list.
    try {
        tables = demandBillPreviewTables(cnn, admissionNos, feeMonth, classCode, &problems);
    } catch (const std::exception &e) {
        problems << QString::fromUtf8(e.what());
    }
    output::feedReport(*rep, tables);
    return output::previewReport(*rep, path, title, tables, problems, output::FrmCRviewer::Mode::ViewerWithDesigner);
}

// ---- identity cards --------------------------------------------------------------------

QList<report::DataTable> identityCardTables(db::Connection &cnn, const std::vector<qint64> &classes,
                                            const std::vector<qint64> &sections, QStringList *problems)
{
    StatementList s;
    db::Params p;
    // Empty lists differ here: without classes no card is made, while without sections the section
    // is not tested and pupils without one are included.
    QString sql = QStringLiteral("SELECT * FROM Admission WHERE Classcode IN ") + inList(classes, p);
    if (!sections.empty())
        sql += QStringLiteral(" AND Sectioncode IN ") + inList(sections, p);
    s.add(sql + QStringLiteral(" ORDER BY Classcode, Sectioncode, Rollno, Admissionno"), p);
    s.add(QStringLiteral("SELECT * FROM Class"));
    s.add(QStringLiteral("SELECT * FROM [Section]"));
    s.add(QStringLiteral("SELECT * FROM MFBHF"));
    return s.run(cnn, problems);
}

IdentityCards openIdentityCards(db::Connection &cnn, const std::vector<qint64> &classes,
                                const std::vector<qint64> &sections, QString *error)
{
    IdentityCards out;
    out.report = output::openLayout(cnn, QString::fromLatin1(kIdentityCardLayout), error, &out.layoutPath);
    if (!out.report)
        return out;
    // Held in the result beside the report, so that the attached object lives as long as the cards
    // do and not just until this function returns.
    auto photos = std::make_shared<output::ClsRaridi>(cnn);
    photos->attach(*out.report, QStringLiteral("D"));
    out.photos = photos;
    try {
        out.tables = identityCardTables(cnn, classes, sections, &out.problems);
    } catch (const std::exception &e) {
        out.problems << QString::fromUtf8(e.what());
    }
    output::feedReport(*out.report, out.tables);
    return out;
}

void PrintIdentityCards(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kIdentityCardMenuKey), users::Role::Print))
        return;
    db::Connection &cnn = common::Cnn();
    QString error;
    // The layout first: a missing one is reported before anything is asked.
    if (!output::openLayout(cnn, QString::fromLatin1(kIdentityCardLayout), &error)) {
        ui::Msg::error(error);
        return;
    }
    picklists::ReportOptions o;
    try {
        o.List1 = picklists::optionListFromQuery(
            cnn, QStringLiteral("SELECT DISTINCT C.Class AS Class, C.Classcode AS Classcode FROM Admission A "
                                "INNER JOIN Class C ON A.Classcode = C.Classcode ORDER BY C.Class"));
    } catch (const db::Error &) {
    }
    try {
        o.List2 = picklists::optionListFromQuery(
            cnn, QStringLiteral("SELECT DISTINCT S.[Section] AS CSec, S.Sectioncode AS Cseccode FROM Admission A "
                                "INNER JOIN [Section] S ON A.Sectioncode = S.Sectioncode ORDER BY S.[Section]"));
    } catch (const db::Error &) {
    }
    o.List1.visible = o.List2.visible = true;
    // Classes left unticked make every pupil's card: said first.
    o.List1.allMeans = QStringLiteral("every class");
    o.countNoun = QStringLiteral("identity cards");
    o.count = [&cnn](const picklists::ReportOptionsResult &r) -> qint64 {
        const QList<qint64> classes = r.List1.chosenData();
        db::Params p;
        QString sql = QStringLiteral("SELECT count(*) FROM Admission A WHERE A.Classcode IN ")
                      + inList(std::vector<qint64>(classes.begin(), classes.end()), p);
        // The ticked sections are gathered one by one, so that none ticked means no section test
        // and the number includes pupils without a section, as the cards themselves do.
        if (r.List2.ticked.contains(true)) {
            std::vector<qint64> sections;
            for (int i = 0; i < r.List2.items.size(); ++i)
                if (r.List2.ticked.value(i))
                    sections.push_back(r.List2.items.at(i).data);
            sql += QStringLiteral(" AND A.Sectioncode IN ") + inList(sections, p);
        }
        qint64 n = 0;
        common::readOrNone([&](db::Connection &c) { n = c.scalar(sql, p).toLongLong(); });
        return n;
    };
    const picklists::ReportOptionsResult r = picklists::ShowReportOptions(o, parent);
    if (!r || r.List1.items.isEmpty())
        return;
    const QList<qint64> classes = r.List1.chosenData();
    std::vector<qint64> sections;
    for (int i = 0; i < r.List2.items.size(); ++i)
        if (r.List2.ticked.value(i))
            sections.push_back(r.List2.items.at(i).data);
    // Declared outside the block, so that the cards outlast the progress window, which is gone
    // before a message or the preview appears.
    IdentityCards cards;
    {
        picklists::ProgressWindow progress;
        progress.setValue(100.0 / 15);
        cards = openIdentityCards(cnn, std::vector<qint64>(classes.begin(), classes.end()), sections, &error);
        progress.setValue(100);
    }
    // The layout was opened before the questions only to test it; this is the result of a second
    // opening, which can still fail.
    if (!cards.report) {
        ui::Msg::error(error);
        return;
    }
    output::previewReport(*cards.report, cards.layoutPath, QStringLiteral("Identity Card Preview"), cards.tables,
                          cards.problems, output::FrmCRviewer::Mode::ViewerWithDesigner, parent);
}

} // namespace raridi::fees
