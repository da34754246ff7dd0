/*
 * Builds the data tables behind the school's printed registers: daily collection, dues list, fee
 * ledgers, monthly report and admission register. The criteria functions turn ticked codes into a
 * StudentCondition, an SQL text on the alias A with its bound values, which the dues and ledger
 * functions add to their queries. The monthly report takes a FeeMonthChoice, which readFeeMonth
 * looks up. Each register comes back as a list of tables in a fixed order, so a table's position
 * is part of the contract. Nothing is kept between calls: database reads go through the connection
 * passed in, and sums that are slow in SQL are made in memory.
 */
#include "registers/StudentPrintouts.h"

#include "fees/Unpaid.h"
#include "masters/CriteriaLists.h"
#include "output/GroupedList.h"
#include "output/ReportRunner.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>

namespace raridi::registers {

using report::DataTable;

namespace {

// Statements run in order, each with its bound values; the first failure throws.
QList<DataTable> runStatements(db::Connection &cnn, const QStringList &statements, const std::vector<db::Params> &params)
{
    // The runner reports failures in this list instead of throwing. Turning the first into an
    // exception lets callers pick tables by position without checking that each one arrived.
    QStringList problems;
    // The statements travel as one text with "::" between them, so no statement may hold that pair
    // itself. The values are matched by position: params[0] belongs to the first statement. An
    // empty vector is passed where no statement has a placeholder.
    QList<DataTable> tables = output::runQueryList(cnn, statements.join(QStringLiteral("::")), &problems, params);
    if (!problems.isEmpty())
        throw db::Error(problems.first());
    return tables;
}

// Values are bound by position, so a must belong to the placeholders that stand first in the SQL
// and b to those after them.
db::Params joined(const db::Params &a, const db::Params &b)
{
    db::Params out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The text starts with AND, so the query it is added to must already have a condition; that is why
// some queries below say WHERE 1 = 1. An empty condition adds nothing and leaves all students in.
QString where(const StudentCondition &c)
{
    return c.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + c.sql;
}

// Fee1 to Fee20 serve both as the settings fields to read and as the column names of the printed
// tables. Position n - 1 in a list of heads therefore belongs to the column Fee n.
QStringList feeColumnNames()
{
    QStringList out;
    for (int n = 1; n <= 20; ++n)
        out << QStringLiteral("Fee%1").arg(n);
    return out;
}

// The set heads of the twenty columns (each once), bound.
picklists::InList setHeads(const FeeSettings &s)
{
    // Zero and negative heads count as unset. Heads 5, 0, 7, 5 bind as 5, 7: the set only detects
    // repeats, the vector keeps the order in which they were met.
    db::Params values;
    std::set<qint64> seen;
    for (qint64 h : s.feeColumns)
        if (h > 0 && seen.insert(h).second)
            values.emplace_back(h);
    return picklists::inValues(std::move(values));
}

// Gives exactly n cells in paise, filling up with zeros when there are fewer amounts and ignoring
// those beyond n. Amounts of 150 and 200 paise with n = 4 give 150, 200, 0, 0.
QVariantList moneyCells(const std::vector<Money> &amounts, int n)
{
    QVariantList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << QVariant(size_t(i) < amounts.size() ? amounts[size_t(i)].paise() : qint64(0));
    return out;
}

// None of these whole-table reads has a placeholder, so they run with empty values.
const QString kMfbhf = QStringLiteral("SELECT * FROM MFBHF");
const QString kClasses = QStringLiteral("SELECT * FROM Class");
const QString kSections = QStringLiteral("SELECT * FROM [Section]");
const QString kFeeMonths = QStringLiteral("SELECT * FROM FeeMonth");

// The students of a period's receipts (every column), in order of admission number:
// read by their numbers, taken from the receipts already read, a few hundred a
// statement, which spares the database a second pass over the period's receipts.
// Through the receipts when a number is no whole number.
DataTable studentsOfReceipts(db::Connection &cnn, const DataTable &money, const db::Params &period)
{
    constexpr size_t kChunk = 500;
    // A negative index means the receipts have no such column; whole then starts false and the
    // query through the receipts is used.
    const int at = money.columnIndex(QStringLiteral("Admissionno"));
    // The set drops repeated students and hands the numbers out in ascending order. The chunks
    // therefore cover rising, separate ranges, and joining their sorted results end to end keeps
    // the whole table in order.
    std::set<qint64> numbers;
    bool whole = at >= 0;
    for (qsizetype r = 0; r < money.rows.size() && whole; ++r) {
        const QVariant v = money.cell(int(r), at);
        if (v.isNull())
            continue; // matches no student
        // One number stored as text or as a fraction is enough to give up the list, since binding
        // it as an integer could miss its student.
        if (v.typeId() != QMetaType::LongLong)
            whole = false;
        else
            numbers.insert(v.toLongLong());
    }
    if (!whole)
        return runStatements(cnn,
                             {QStringLiteral("SELECT * FROM Admission WHERE Admissionno IN (SELECT M.Admissionno FROM [Money] M "
                                             "WHERE M.Sdate BETWEEN ? AND ?) ORDER BY Admissionno")},
                             {period})
            .first();
    QStringList statements;
    std::vector<db::Params> params;
    db::Params chunk;
    // Turns the collected numbers into one statement with its values, keeping statements and
    // params the same length. After the move the vector's content is unspecified, so clear() is
    // needed before it is filled again.
    const auto flush = [&] {
        const picklists::InList in = picklists::inValues(std::move(chunk));
        statements << QStringLiteral("SELECT * FROM Admission WHERE Admissionno ") + in.sql + QStringLiteral(" ORDER BY Admissionno");
        params.push_back(in.params);
        chunk.clear();
    };
    for (qint64 n : numbers) {
        chunk.emplace_back(n);
        if (chunk.size() == kChunk)
            flush();
    }
    // Sends the last, partly filled chunk: 1200 numbers make statements of 500, 500 and 200. With
    // no numbers at all one statement still runs, so that parts.first() exists and the table has
    // its columns.
    if (!chunk.empty() || statements.isEmpty())
        flush();
    QList<DataTable> parts = runStatements(cnn, statements, params);
    DataTable students = std::move(parts.first());
    // Only the rows are taken over; name and columns come from the first part, as all parts select
    // the same columns.
    for (qsizetype k = 1; k < parts.size(); ++k)
        students.rows << std::move(parts[k].rows);
    return students;
}

} // namespace

// ---- criteria ----------------------------------------------------------------------------

std::optional<picklists::InList> ReadChosenCodes(const picklists::CriteriaGrid &grid, int column, WhenNoneTicked rule)
{
    // Row 0 is left out of the search for a tick. The loop stops at the first ticked row, since
    // only the presence of one matters here.
    bool anyTicked = false;
    for (int r = 1; r < grid.Rows() && !anyTicked; ++r)
        anyTicked = grid.ticked(r);
    // No value means "do not restrict", which differs from a list without codes. Under any other
    // rule the list is built even when nothing is ticked, and the caller gets a condition to
    // apply.
    if (!anyTicked && rule == WhenNoneTicked::NoCondition)
        return std::nullopt;
    return grid.inNumbers(column);
}

// Two lists, classes first and sections second, each with its code in the second selected column.
// The three comma lists after a query hold one entry per selected column, so a new column means
// extending all of them.
picklists::CriteriaParams classSectionCriteria()
{
    return masters::criteriaLists(
        {{"Select Class,Classcode From Class Order By Classcode", "CLASS,NO", "3500,1", "1,1"},
         {"Select [Section],Sectioncode From [Section] Order By Sectioncode", "SECTION,NO", "3500,1", "1,1"}});
}

// The left joins keep a student in the list when the class or section code matches no record; the
// name is then empty. All seven selected columns need their entry in each of the three comma
// lists.
picklists::CriteriaParams studentCriteria()
{
    picklists::CriteriaParams p = masters::criteriaLists(
        {{"Select Admission.Admissionno, Admission.Studentname, Class.Class, [Section].[Section], Admission.Rollno, "
          "Admission.Fathername, Admission.Mothername From Admission "
          "Left Join Class On Admission.Classcode = Class.ClassCode "
          "Left Join [Section] On Admission.Sectioncode = [Section].SectionCode Order By Admission.Admissionno",
          "ADM.NO,STUDENT NAME,CLASS,SEC,ROLL NO,FATHER NAME,MOTHER NAME", "1000,3500,1000,1000,1000,3000,3000",
          "1,1,1,1,1,1,1"}});
    p.FitGrids = 1;
    return p;
}

// The class condition is required, the section one optional; without it every section of the
// classes is taken. Class values come before section values, as in the text: classes 3 and 4 with
// section 2 bind 3, 4, 2. Queries using the result must name the Admission table A.
StudentCondition classSectionCondition(const picklists::InList &classes, const std::optional<picklists::InList> &sections)
{
    StudentCondition c;
    c.sql = QStringLiteral("A.Classcode ") + classes.sql;
    c.params = classes.params;
    if (sections) {
        c.sql += QStringLiteral(" AND A.Sectioncode ") + sections->sql;
        c.params = joined(c.params, sections->params);
    }
    return c;
}

// Without a list the condition stays empty and where() adds nothing, so the register covers all
// students.
StudentCondition studentListCondition(const std::optional<picklists::InList> &students)
{
    StudentCondition c;
    if (students) {
        c.sql = QStringLiteral("A.Admissionno ") + students->sql;
        c.params = students->params;
    }
    return c;
}

FeeSettings readFeeSettings(db::Connection &cnn)
{
    FeeSettings s;
    // The field order fixes the indexes read below: the twenty fee columns are 0 to 19 and the
    // three single heads 20, 21 and 22 in the order they are appended.
    QStringList fields = feeColumnNames();
    fields << QStringLiteral("TransportFeeno") << QStringLiteral("TutionFeeAcc") << QStringLiteral("Pupilsfeeno");
    auto rs = cnn.query(QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM Raridi"));
    const bool found = rs.next();
    // Twenty entries are added even when the settings table has no row, as zeros that count as
    // unset. Code that walks the columns by position can rely on that length. Only the first row
    // is read.
    for (int n = 0; n < 20; ++n)
        s.feeColumns << (found ? rs.integer(n) : 0);
    if (found) {
        s.transportFee = rs.integer(20);
        s.tuitionFee = rs.integer(21);
        s.pupilsFee = rs.integer(22);
    }
    return s;
}

// ---- the daily collection register ------------------------------------------------------

QList<DataTable> collectionRegisterTables(db::Connection &cnn, const Date &from, const Date &to)
{
    // Both dates belong to the period, as BETWEEN includes its ends.
    const db::Params period{from, to};
    QList<DataTable> tables = runStatements(cnn, {QStringLiteral("SELECT * FROM [Money] WHERE Sdate BETWEEN ? AND ?")}, {period});
    tables << studentsOfReceipts(cnn, tables.first(), period);
    tables << runStatements(cnn, {kClasses, kSections, kMfbhf}, {});

    // The receipts by number. Put in order here: the query goes by the date index, and
    // SQLite's sort of a year's receipts with all their columns cost more than the rest.
    DataTable &money = tables.first();
    const int snoCol = money.columnIndex(QStringLiteral("Sno"));
    // Pairs of receipt number and row position. Once sorted, this list puts the receipt rows in
    // order and later tells which block of sums belongs to a receipt.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(money.rows.size()));
    for (qsizetype r = 0; r < money.rows.size(); ++r)
        order.emplace_back(money.rows.at(r).value(snoCol).toLongLong(), r);
    // Stable, so rows with equal numbers would keep the order in which they were read.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    {
        // Each position occurs once in the list, so every row is moved out exactly once and the
        // emptied old list can be replaced.
        QList<QVariantList> sorted;
        sorted.reserve(money.rows.size());
        for (const auto &[sno, r] : order)
            sorted << std::move(money.rows[r]);
        money.rows = std::move(sorted);
    }

    // The fee columns: the settings' heads and their names.
    const FeeSettings settings = readFeeSettings(cnn);
    // One name per column position, including unset and repeated heads, so that names and columns
    // stay aligned. A head of zero or one without a Party record gives an empty name.
    QStringList headNames;
    {
        QHash<qint64, QString> names;
        const picklists::InList heads = setHeads(settings);
        auto rs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode ") + heads.sql, heads.params);
        while (rs.next())
            names.insert(rs.integer(0), rs.text(1));
        for (qint64 h : settings.feeColumns)
            headNames << (h > 0 ? names.value(h) : QString());
    }
    const output::CodePivot pivot = output::CodePivot::fixedPositions(settings.feeColumns, headNames);
    constexpr int kColumns = 20;

    // The columns each head adds into, asked of the pivot once per head met: a head no
    // column shows adds nowhere, a head set twice into both its columns.
    QHash<qint64, QList<int>> columnsOf;
    // Finds a head's columns by adding one paisa to a row of zeros and looking which cells
    // changed. If head 5 is set in Fee1 and Fee4 the result is 0 and 3. An empty result is stored
    // too, so an unlisted head is probed once. The returned reference points into the hash and may
    // become invalid at the next insertion, so it must be used before the next call.
    const auto columnsFor = [&](qint64 head) -> const QList<int> & {
        auto it = columnsOf.constFind(head);
        if (it == columnsOf.cend()) {
            std::vector<Money> probe = pivot.zeros();
            QList<int> at;
            // The bound on k keeps a column index within the twenty cells of a receipt; a larger
            // one would write into the next receipt's sums.
            if (pivot.add(probe, head, Money::fromPaise(1)))
                for (int k = 0; k < int(probe.size()) && k < kColumns; ++k)
                    if (probe[size_t(k)] != Money())
                        at << k;
            it = columnsOf.insert(head, at);
        }
        return *it;
    };

    // The receipts' sums, kColumns per receipt in the receipts' order.
    const size_t count = order.size();
    // One flat array: the receipt at position i of the sorted list owns cells i * 20 to i * 20 +
    // 19.
    std::vector<qint64> sums(count * kColumns, 0);
    if (count > 0) {
        // Every line of the receipts, summed per receipt and column as read (grouping
        // them in the database cost SQLite more than the whole register). Receipt
        // numbers are keys: when the period's receipts fill most of the numbers from
        // its first to its last, the lines of that range are read straight from the
        // receipt index (lines of receipts outside the period are passed over here);
        // otherwise through the period's receipts.
        const qint64 first = order.front().first, last = order.back().first;
        // Receipts 1001 to 1300 span 300 numbers. With 150 receipts the limit is 364 and the range
        // is read; with 100 it is 264 and the join is used. The fixed 64 lets short periods
        // qualify. Doubles are used so that the subtraction cannot overflow.
        const bool byRange = double(last) - double(first) + 1 <= 2.0 * double(count) + 64;
        // No line after the last receipt (the usual register, up to the latest receipt):
        // the range needs no upper end, which SQLite would test at every line.
        const bool open = byRange && cnn.scalar(QStringLiteral("SELECT MAX(Sno) FROM Moneydetail1")).toLongLong() <= last;
        // All three queries give receipt number, head and amount in that order, so the same loop
        // reads any of them. Only the two range queries can bring lines of receipts outside the
        // period.
        auto rs = open      ? cnn.query(QStringLiteral("SELECT Sno, Feeno, Adjust FROM Moneydetail1 WHERE Sno >= ?"), {first})
                  : byRange ? cnn.query(QStringLiteral("SELECT Sno, Feeno, Adjust FROM Moneydetail1 WHERE Sno BETWEEN ? AND ?"),
                                        {first, last})
                            : cnn.query(QStringLiteral("SELECT D1.Sno, D1.Feeno, D1.Adjust FROM Moneydetail1 D1 "
                                                     "JOIN [Money] M ON M.Sno = D1.Sno WHERE M.Sdate BETWEEN ? AND ?"),
                                      period);
        // A receipt's lines mostly come together: the receipt found last is tried first.
        qint64 lastSno = 0;
        // Start of the current receipt's twenty cells, or null when the receipt is not in the
        // period. The null is remembered as well, so the following lines of such a receipt are
        // skipped without another search.
        qint64 *at = nullptr;
        // Needed because lastSno starts at 0: without the flag, a first line with number 0 would
        // be taken as already looked up.
        bool known = false;
        while (rs.next()) {
            const qint64 sno = rs.integer(0);
            if (!known || sno != lastSno) {
                lastSno = sno;
                known = true;
                // The binary search relies on the sort by number above. A receipt found at
                // position 3 has its cells from sums[60] on.
                const auto it = std::lower_bound(order.begin(), order.end(), sno,
                                                 [](const auto &o, qint64 v) { return o.first < v; });
                at = it != order.end() && it->first == sno ? sums.data() + size_t(it - order.begin()) * kColumns : nullptr;
            }
            if (!at)
                continue; // a receipt outside the period
            const qint64 head = rs.integer(1);
            const QList<int> &columns = columnsFor(head);
            // The head is shown in no column, so its amount is left out of this table.
            if (columns.isEmpty())
                continue;
            const qint64 amount = rs.money(2).paise();
            for (int k : columns)
                at[k] += amount;
        }
    }
    // Row i belongs to row i of the receipts table, since both follow the sorted list. Receipts
    // without lines keep a row of zeros.
    DataTable fees;
    fees.name = QStringLiteral("Fees");
    fees.columns = QStringList{QStringLiteral("Sno")} + feeColumnNames();
    fees.moneyColumns = feeColumnNames();
    fees.rows.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        QVariantList row;
        row.reserve(kColumns + 1);
        row.emplaceBack(order[i].first);
        const qint64 *s = sums.data() + i * kColumns;
        for (int k = 0; k < kColumns; ++k)
            row.emplaceBack(s[k]);
        fees.rows.emplaceBack(std::move(row));
    }
    // A single row with the twenty head names under the same column names as the sums, so a
    // heading is found by the column's name.
    DataTable heads;
    heads.name = QStringLiteral("Heads");
    heads.columns = feeColumnNames();
    QVariantList headRow;
    for (const QString &h : headNames)
        headRow << h;
    heads.rows << headRow;

    // The period chosen, for the title: the receipts' own dates may start later or
    // end earlier.
    DataTable chosen;
    chosen.name = QStringLiteral("Period");
    chosen.columns = QStringList{QStringLiteral("Fromdate"), QStringLiteral("Todate")};
    chosen.rows << QVariantList{from.qdate(), to.qdate()};

    // Inserting at 1 moves the students and all later tables one place on. The result is receipts,
    // fees, students, classes, sections, MFBHF, heads, period.
    tables.insert(1, fees);
    tables << heads << chosen;
    return tables;
}

// ---- dues list and fee ledgers ------------------------------------------------------------------

QList<DataTable> duesListTables(db::Connection &cnn, const StudentCondition &students)
{
    // A bill and an admission fee are two debts even when their cells are alike.
    const QString bills = QStringLiteral(
        "SELECT S.Sno, S.Sdate, S.Admissionno, S.Feemonth, S.Gross, S.Paid, S.Duedate FROM StudentFeestruct S "
        "JOIN Admission A ON A.Admissionno = S.Admissionno WHERE ") + fees::unpaidBill(QStringLiteral("S")) + where(students);
    // The columns must line up one by one with those of the bills. The admission number takes the
    // place of the bill number, the fee month is 0, and the admission date serves as both date and
    // due date.
    const QString admissionFees = QStringLiteral(
        "SELECT A.Admissionno, A.Admissiondate, A.Admissionno, 0, F.NetAmount, F.Paid, A.Admissiondate FROM Admission A "
        "JOIN Admissionfee F ON F.Admissionno = A.Admissionno WHERE ") + fees::unpaidAdmissionFee(QStringLiteral("F")) +
        where(students);
    // Students with at least one open debt, found by the same two tests as the debts above, so
    // every debt listed has its student here. The outer brackets around the OR matter: without
    // them the added student condition would restrict only the second EXISTS.
    const QString owing = QStringLiteral(
        "SELECT * FROM Admission A WHERE (EXISTS (SELECT 1 FROM StudentFeestruct S WHERE S.Admissionno = A.Admissionno "
        "AND ") + fees::unpaidBill(QStringLiteral("S")) +
        QStringLiteral(") OR EXISTS (SELECT 1 FROM Admissionfee F WHERE F.Admissionno = A.Admissionno AND ") +
        fees::unpaidAdmissionFee(QStringLiteral("F")) + QStringLiteral("))") + where(students) +
        QStringLiteral(" ORDER BY A.Admissionno");
    // The first statement holds the student condition twice, once in each half of the union, and
    // so needs its values twice; the second holds it once.
    return runStatements(cnn, {bills + QStringLiteral(" UNION ALL ") + admissionFees, owing, kClasses, kSections, kFeeMonths, kMfbhf},
                         {joined(students.params, students.params), students.params, {}, {}, {}, {}});
}

QList<DataTable> feeLedgerTables(db::Connection &cnn, const StudentCondition &students, bool heads)
{
    const QString cond = where(students);
    const db::Params &p = students.params;
    // Bills carry type M and admission fees type A, with thirteen matching columns in each half.
    // The left join gives every chosen student an A row, with empty amounts when no admission fee
    // is recorded. A bill shows its own class, the A row the student's present one.
    const QString items =
        QStringLiteral("SELECT S.Sno, S.Sdate, S.Admissionno, S.Classcode, S.Feemonth, S.Nitems, S.Gross, S.Duedate, "
                       "S.Remarks, S.Paid, S.Total, S.Discount, 'M' AS Type FROM StudentFeestruct S "
                       "JOIN Admission A ON A.Admissionno = S.Admissionno WHERE 1 = 1") + cond +
        QStringLiteral(" UNION ALL SELECT A.Admissionno, A.Admissiondate, A.Admissionno, A.Classcode, 0, F.Nitems, "
                       "F.NetAmount, A.Admissiondate, '', F.Paid, F.Total, F.Discount, 'A' FROM Admission A "
                       "LEFT JOIN Admissionfee F ON F.Admissionno = A.Admissionno WHERE 1 = 1") + cond;
    // This subquery and the next each contain the condition once, so every place that uses one of
    // them needs one more set of the student values.
    const QString taken = QStringLiteral("SELECT A.Admissionno FROM Admission A WHERE 1 = 1") + cond;
    const QString takenBills = QStringLiteral("SELECT S.Sno FROM StudentFeestruct S JOIN Admission A "
                                              "ON A.Admissionno = S.Admissionno WHERE 1 = 1") + cond;
    QList<DataTable> tables = runStatements(
        cnn,
        {items, kFeeMonths, QStringLiteral("SELECT * FROM Admission A WHERE 1 = 1") + cond + QStringLiteral(" ORDER BY A.Admissionno"),
         kClasses, kSections, kMfbhf,
         QStringLiteral("SELECT * FROM Busstudent WHERE Status <> 0 AND Admissionno IN (") + taken + QLatin1Char(')')},
        {joined(p, p), {}, p, {}, {}, {}, p});

    // Receipts per item: what all receipts applied, and the earliest of them (by date,
    // then number). The receipts' lines of the items read in one go and summed here: a
    // grouped and ordered query over a school's year cost SQLite a quarter of a second.
    DataTable receipts;
    receipts.name = QStringLiteral("Receipts");
    receipts.columns = {QStringLiteral("Tono"), QStringLiteral("Type"), QStringLiteral("Rcpno"), QStringLiteral("Rcpdate"),
                        QStringLiteral("RcpAmt")};
    receipts.moneyColumns = {QStringLiteral("RcpAmt")};
    {
        struct ItemReceipts {
            Date first;
            qint64 firstNo = 0;
            Money amount;
        };
        // The type is part of the key because a bill number and an admission number can be equal:
        // item 12 of type M and item 12 of type A are different debts. The map also sorts the rows
        // by item.
        std::map<std::pair<qint64, QString>, ItemReceipts> byItem;
        const QString lines = QStringLiteral("SELECT D.Tono, D.Type, M.Sno, M.Sdate, D.Adjust FROM Moneydetail D "
                                             "JOIN [Money] M ON M.Sno = D.Sno WHERE D.Type = ");
        auto rs = cnn.query(lines + QStringLiteral("'M' AND D.Tono IN (") + takenBills + QStringLiteral(") UNION ALL ") +
                                lines + QStringLiteral("'A' AND D.Tono IN (") + taken + QLatin1Char(')'),
                            joined(p, p));
        while (rs.next()) {
            const Date d = rs.date(3);
            const qint64 no = rs.integer(2);
            // A new item starts with this receipt and a zero amount; the amount is added below for
            // new and known items alike, so the first receipt is not counted twice.
            auto [it, fresh] = byItem.try_emplace({rs.integer(0), rs.text(1)}, ItemReceipts{d, no, Money()});
            ItemReceipts &r = it->second;
            // With receipt 40 of 5 June, 38 of 5 June and 30 of 9 June, number 38 is kept: the
            // date decides first, the number only between equal dates.
            if (!fresh && (d < r.first || (d == r.first && no < r.firstNo))) {
                r.first = d;
                r.firstNo = no;
            }
            r.amount += rs.money(4);
        }
        for (const auto &[item, r] : byItem)
            receipts.rows << QVariantList{item.first, item.second, r.firstNo,
                                          r.first.isNull() ? QVariant() : QVariant(r.first.qdate()), r.amount.paise()};
    }
    // Goes in before the Busstudent rows, which move from position 6 to 7. With heads asked for,
    // the lines follow at 8 and the Party records at 9.
    tables.insert(6, receipts);
    if (heads) {
        // The fee-head lines of the items, and the heads they name. Filled here: a
        // school's 400,000 lines through the general statement runner cost twice as much.
        DataTable lines;
        lines.columns = {QStringLiteral("Sno"), QStringLiteral("Feeno"), QStringLiteral("Amount"), QStringLiteral("Paid"),
                         QStringLiteral("Type")};
        // Inside this block the name hides the bool parameter. It gathers each head once while the
        // lines are read, for the Party query at the end, so both fills must run before that
        // query.
        std::set<qint64> heads;
        // Appends one query's lines, marked with the given type. The query must give item number,
        // head, amount and paid in that order and hold the student condition exactly once, as p is
        // bound to it.
        auto fill = [&](const QString &sql, const QString &typeText) {
            const QVariant type(typeText);
            auto rs = cnn.query(sql, p);
            lines.rows.reserve(lines.rows.size() + rs.rowCount());
            while (rs.next()) {
                QVariantList row;
                row.reserve(5);
                row << rs.value(0) << rs.value(1) << rs.value(2) << rs.value(3) << type;
                heads.insert(rs.integer(1));
                lines.rows << std::move(row);
            }
        };
        fill(QStringLiteral("SELECT SD.Sno, SD.Feeno, SD.Amount, SD.Paid FROM StudentFeestructdetail SD WHERE SD.Sno IN (") +
                 takenBills + QLatin1Char(')'),
             QStringLiteral("M"));
        // Here the item number is the admission number, as in the A rows of the items table, so
        // item number and type together link lines to items.
        fill(QStringLiteral("SELECT AD.Admissionno, AD.Fee, AD.Charge, AD.Paid FROM AdmissionFeedetail AD "
                            "WHERE AD.Admissionno IN (") + taken + QLatin1Char(')'),
             QStringLiteral("A"));
        const picklists::InList named = picklists::inValues(db::Params(heads.begin(), heads.end()));
        tables << lines << runStatements(cnn, {QStringLiteral("SELECT * FROM Party WHERE Pcode ") + named.sql}, {named.params});
    }
    return tables;
}

// ---- the monthly report ------------------------------------------------------------------------

std::optional<FeeMonthChoice> readFeeMonth(db::Connection &cnn, qint64 number)
{
    // No value is returned when the number has no record, so the caller must check before asking
    // for the monthly report.
    auto rs = cnn.query(QStringLiteral("SELECT FeeMonthno, FeeMonthname, Fromdate, Todate FROM FeeMonth WHERE FeeMonthno = ?"),
                        {number});
    if (!rs.next())
        return std::nullopt;
    return FeeMonthChoice{rs.integer(0), rs.text(1), rs.date(2), rs.date(3)};
}

namespace {

// The values index WardCounts and the printed ward columns. A new ward goes before Wards, which is
// the number of wards, and needs its name at the same place in kWardColumns.
enum Ward { Project, General, Staff, Fullfree, Halffree, Wards };
// Spaces around the letter are ignored, but case counts. Both G and M fall under General. Any
// other text, an empty one included, gives -1, which callers must test before using the result as
// an index.
int wardOf(const QString &letter)
{
    const QString l = letter.trimmed();
    if (l == QLatin1String("P")) return Project;
    if (l == QLatin1String("G") || l == QLatin1String("M")) return General;
    if (l == QLatin1String("S")) return Staff;
    if (l == QLatin1String("F")) return Fullfree;
    if (l == QLatin1String("H")) return Halffree;
    return -1;
}
// In the order of the Ward values, because rows are filled from index 0 upwards.
const QStringList kWardColumns{QStringLiteral("Project"), QStringLiteral("General"), QStringLiteral("Staff"),
                               QStringLiteral("Fullfree"), QStringLiteral("Halffree")};

using WardCounts = std::array<qint64, Wards>;

// Counts by class code and ward column from rows (class, ward letter, count).
std::map<qint64, WardCounts> wardCounts(db::Recordset rs)
{
    // Counts are added, not set, as several letters can share a ward: 20 students with G and 15
    // with M in one class give 35 under General. A class with only unknown letters gets no entry.
    std::map<qint64, WardCounts> out;
    while (rs.next()) {
        const int w = wardOf(rs.text(1));
        if (w < 0)
            continue;
        auto it = out.try_emplace(rs.integer(0), WardCounts{}).first;
        it->second[size_t(w)] += rs.integer(2);
    }
    return out;
}

// Keeps "nothing recorded" apart from an amount of zero: no value becomes a null cell, a zero
// amount becomes 0.
QVariant moneyOrNull(const std::optional<Money> &m)
{
    return m ? QVariant(m->paise()) : QVariant();
}

} // namespace

QList<DataTable> monthlyReportTables(db::Connection &cnn, const FeeMonthChoice &month)
{
    const FeeSettings settings = readFeeSettings(cnn);
    // Receipts count up to and including the month's last date, while the strength counts and the
    // total dues below take only dates before it.
    const db::Params inMonth{month.from, month.to};
    // Both texts are written for the alias S, so every query using them must give StudentFeestruct
    // that name.
    const QString unpaid = fees::unpaidBill(QStringLiteral("S"));
    const QString dues = fees::unpaidBillDues(QStringLiteral("S"));
    auto positive = [](const Money &m) { return m.isNegative() ? Money() : m; };

    // The month's receipt lines, read once for every table that sums them: the receipt's
    // student and class, the head and amount, and the student's present class and ward
    // (none when the student has no record).
    struct MonthLine {
        // The class on the receipt and the student's present class are kept apart, since they
        // differ once a student has moved up. Amounts go by the first, ward counts by the second.
        qint64 student = 0, receiptClass = 0, head = 0;
        Money adjust;
        bool hasRecord = false;
        qint64 classCode = 0;
        QString ward;
    };
    std::vector<MonthLine> monthLines;
    {
        // The left join keeps lines whose student has no Admission record, so their amounts still
        // reach the sums. A null in the fifth column marks them.
        auto rs = cnn.query(QStringLiteral("SELECT M.Admissionno, M.Classcode, D1.Feeno, D1.Adjust, A.Admissionno, A.Classcode, "
                                           "A.Wardtype FROM Moneydetail1 D1 JOIN [Money] M ON M.Sno = D1.Sno "
                                           "LEFT JOIN Admission A ON A.Admissionno = M.Admissionno "
                                           "WHERE M.Sdate BETWEEN ? AND ?"),
                            inMonth);
        monthLines.reserve(size_t(rs.rowCount()));
        while (rs.next())
            monthLines.push_back({rs.integer(0), rs.integer(1), rs.integer(2), rs.money(3), !rs.isNull(4), rs.integer(5),
                                  rs.text(6)});
    }
    auto headSum = [&monthLines](qint64 head) {
        Money sum;
        for (const MonthLine &l : monthLines)
            if (l.head == head)
                sum += l.adjust;
        return sum;
    };

    // Table14: the summary.
    DataTable t14;
    t14.name = QStringLiteral("Table14");
    t14.columns = {QStringLiteral("Month"),         QStringLiteral("Fromreceiptno"),        QStringLiteral("Toreceiptno"),
                   QStringLiteral("TotalfeeAmt"),   QStringLiteral("noofdefaulters"),       QStringLiteral("noofdefaultersCurrent"),
                   QStringLiteral("currentdueses"), QStringLiteral("Totaldueses"),          QStringLiteral("BusfeeAmt"),
                   QStringLiteral("Totalstrength")};
    t14.moneyColumns = {QStringLiteral("TotalfeeAmt"), QStringLiteral("currentdueses"), QStringLiteral("Totaldueses"),
                        QStringLiteral("BusfeeAmt")};
    {
        // The cells must be added in the order of the column names above, as nothing else ties a
        // value to its column.
        QVariantList row{month.name};
        auto rs = cnn.query(QStringLiteral("SELECT MIN(Sno), MAX(Sno), SUM(Amount) FROM [Money] WHERE Sdate BETWEEN ? AND ?"),
                            inMonth);
        // An aggregate without GROUP BY gives one row even when no receipt matches, so the step
        // needs no test. The clamps below keep negative numbers and totals out of the summary.
        rs.next();
        row << std::max<qint64>(rs.integer(0), 0) << std::max<qint64>(rs.integer(1), 0) << positive(rs.money(2)).paise();
        // All unpaid bills dated before the month's last date, whatever their fee month. A student
        // with several open bills counts once as a defaulter, while the dues of all those bills
        // are summed.
        auto before = cnn.query(QStringLiteral("SELECT COUNT(DISTINCT S.Admissionno), SUM(") + dues +
                                    QStringLiteral(") FROM StudentFeestruct S WHERE ") + unpaid + QStringLiteral(" AND S.Sdate < ?"),
                                {month.to});
        before.next();
        // The same count and sum for bills of this fee month only, whatever their date.
        auto current = cnn.query(QStringLiteral("SELECT COUNT(DISTINCT S.Admissionno), SUM(") + dues +
                                     QStringLiteral(") FROM StudentFeestruct S WHERE ") + unpaid + QStringLiteral(" AND S.Feemonth = ?"),
                                 {month.number});
        current.next();
        // The counts go all dues first, then current; the amounts go current first, then all. That
        // follows the column order and must not be evened out.
        row << before.integer(0) << current.integer(0) << positive(current.money(1)).paise()
            << positive(before.money(1)).paise();
        row << positive(headSum(settings.transportFee)).paise();
        // Students admitted before the month's last date and not marked as transferred; an empty
        // mark counts as not transferred.
        row << cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissiondate < ? AND COALESCE(Transfer, 0) = 0"),
                          {month.to})
                   .toLongLong();
        t14.rows << row;
    }

    // The listed classes, in their order.
    std::vector<std::pair<qint64, QString>> classes;
    {
        // An empty status counts as 0, so such classes are listed. The class code settles the
        // order between equal Corder values.
        auto rs = cnn.query(QStringLiteral("SELECT Classcode, Class FROM Class WHERE COALESCE(Status, 0) = 0 "
                                           "ORDER BY Corder, Classcode"));
        while (rs.next())
            classes.emplace_back(rs.integer(0), rs.text(1));
    }

    // Table11: the strength by ward type.
    DataTable t11;
    t11.name = QStringLiteral("Table11");
    t11.columns = QStringList{QStringLiteral("Month"), QStringLiteral("Class")} + kWardColumns;
    {
        const auto counts = wardCounts(cnn.query(
            QStringLiteral("SELECT Classcode, Wardtype, COUNT(*) FROM Admission WHERE Admissiondate < ? "
                           "AND COALESCE(Transfer, 0) = 0 GROUP BY Classcode, Wardtype"),
            {month.to}));
        // Rows follow the class list: a class without students gets zeros, and students of a class
        // not listed appear in no row.
        for (const auto &[code, name] : classes) {
            QVariantList row{month.name, name};
            const auto it = counts.find(code);
            for (int w = 0; w < Wards; ++w)
                row << (it == counts.end() ? qint64(0) : it->second[size_t(w)]);
            t11.rows << row;
        }
    }

    // Table12, Table17: one head's receipts per class. Each head line counts once.
    auto headTable = [&](const QString &name, qint64 head) {
        // Three figures meet in a row by class code but come from different places. If a student
        // paid in class 3 and is now in class 4, the amount stands under class 3 and the ward
        // count under class 4.
        DataTable t;
        t.name = name;
        t.columns = QStringList{QStringLiteral("Month"), QStringLiteral("Class")} + kWardColumns +
                    QStringList{QStringLiteral("Rate2"), QStringLiteral("Total")};
        t.moneyColumns = {QStringLiteral("Rate2"), QStringLiteral("Total")};
        // Each head line once, under its student's present class and ward.
        std::map<qint64, WardCounts> counts;
        std::map<qint64, Money> totals; // by the class written on the receipt
        for (const MonthLine &l : monthLines) {
            if (l.head != head)
                continue;
            // Added before the ward is looked at, so a line without a student record or with an
            // unknown ward letter still counts in the money.
            totals[l.receiptClass] += l.adjust;
            const int w = wardOf(l.ward);
            if (l.hasRecord && w >= 0)
                counts.try_emplace(l.classCode, WardCounts{}).first->second[size_t(w)] += 1;
        }
        std::map<qint64, Money> rates; // the lowest structure's line
        {
            // The order decides the rate: try_emplace keeps the first row per class, hence the
            // lowest structure number and within it the lowest line. Without the ORDER BY the rate
            // could change from run to run.
            auto rs = cnn.query(QStringLiteral("SELECT CF.Class, CD.Amount FROM Classfeestruct CF JOIN Classfeestructdetail CD "
                                               "ON CD.Sno = CF.Sno WHERE CD.Feeno = ? ORDER BY CF.Class, CF.Sno, CD.Lineid"),
                                {head});
            while (rs.next())
                rates.try_emplace(rs.integer(0), rs.money(1));
        }
        for (const auto &[code, cname] : classes) {
            QVariantList row{month.name, cname};
            const auto it = counts.find(code);
            for (int w = 0; w < Wards; ++w)
                row << (it == counts.end() ? qint64(0) : it->second[size_t(w)]);
            const auto r = rates.find(code);
            const auto tot = totals.find(code);
            // A class without a rate or without receipts gets an empty cell here, while its ward
            // counts are shown as zeros.
            row << moneyOrNull(r == rates.end() ? std::nullopt : std::optional<Money>(r->second))
                << moneyOrNull(tot == totals.end() ? std::nullopt : std::optional<Money>(tot->second));
            t.rows << row;
        }
        return t;
    };
    const DataTable t12 = headTable(QStringLiteral("Table12"), settings.tuitionFee);
    const DataTable t17 = headTable(QStringLiteral("Table17"), settings.pupilsFee);

    // Table13: transport by the charge of each student's service in force.
    DataTable t13;
    t13.name = QStringLiteral("Table13");
    t13.columns = {QStringLiteral("Month"),  QStringLiteral("Rate"),   QStringLiteral("noofstudents"),
                   QStringLiteral("noofpaidstudents"), QStringLiteral("Amount"), QStringLiteral("Paidamt")};
    t13.moneyColumns = {QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("Paidamt")};
    {
        // The service in force: the latest start not after the month's last date (then
        // the highest number); a student whose services all start later: the highest number.
        struct Service {
            Date from;
            qint64 sno = 0;
            Money charge;
            bool started = false;
        };
        std::map<qint64, Service> inForce;
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Sno, Fromdate, Charge FROM Busstudent"));
        while (rs.next()) {
            Service s{rs.date(2), rs.integer(1), rs.money(3), false};
            // A service without a start date counts as not started and gives way to any started
            // one.
            s.started = !s.from.isNull() && s.from <= month.to;
            // The first service of a student is stored as it is; each further one must beat it in
            // the comparison below, so the reading order does not matter.
            auto [it, fresh] = inForce.try_emplace(rs.integer(0), s);
            if (fresh)
                continue;
            Service &cur = it->second;
            // A started service beats one not started; between two started ones the later date
            // wins; otherwise the higher number. For a month ending 30 June, starts of 1 April, 1
            // June and 1 July select the one of 1 June. Among services not yet started the dates
            // are not compared.
            const bool better = s.started != cur.started ? s.started
                                : s.started && s.from != cur.from ? s.from > cur.from
                                                                  : s.sno > cur.sno;
            if (better)
                cur = s;
        }
        // Sets of students, so that several lines for one student count once. The paid amount has
        // no value until a receipt line arrives, which prints as an empty cell.
        struct Charge {
            std::set<qint64> billed, paid;
            Money amount;
            std::optional<Money> paidAmt;
        };
        std::map<qint64, Charge> byCharge; // by the charge in paise
        // The bills must be read before the receipt lines below, since only they create the rows
        // that receipts can add to.
        auto bills = cnn.query(QStringLiteral("SELECT S.Admissionno, SD.Amount FROM StudentFeestruct S JOIN StudentFeestructdetail SD "
                                              "ON SD.Sno = S.Sno WHERE S.Feemonth = ? AND SD.Feeno = ?"),
                               {month.number, settings.transportFee});
        while (bills.next()) {
            const auto s = inForce.find(bills.integer(0));
            if (s == inForce.end())
                continue;
            // Creates the row at the first bill line with this charge. The rate comes from the
            // student's service and the amount from the bill, so the amount need not be the rate
            // times the students.
            Charge &c = byCharge[s->second.charge.paise()];
            c.billed.insert(s->first);
            c.amount += bills.money(1);
        }
        for (const MonthLine &l : monthLines) {
            if (l.head != settings.transportFee)
                continue;
            const auto s = inForce.find(l.student);
            if (s == inForce.end())
                continue;
            const auto c = byCharge.find(s->second.charge.paise());
            if (c == byCharge.end())
                continue; // a charge without a bill line of the month has no row
            c->second.paid.insert(s->first);
            // The first line starts from zero; a receipt line of zero therefore still shows 0
            // instead of an empty cell.
            c->second.paidAmt = c->second.paidAmt.value_or(Money()) + l.adjust;
        }
        // The map is ordered by charge, so the rows rise by rate; the key is already in paise and
        // goes into the cell unchanged.
        for (const auto &[rate, c] : byCharge)
            t13.rows << QVariantList{month.name, rate, qint64(c.billed.size()), qint64(c.paid.size()), c.amount.paise(),
                                     moneyOrNull(c.paidAmt)};
    }

    // Table15: the month's collection under the twenty fee-head columns.
    DataTable t15;
    t15.name = QStringLiteral("Table15");
    t15.columns = QStringList{QStringLiteral("Month")} + feeColumnNames();
    t15.moneyColumns = feeColumnNames();
    {
        // The same column layout as in the daily register, without names because only the amounts
        // are needed. A head set in no column adds nothing, so these cells can sum to less than
        // the month's receipts.
        const output::CodePivot pivot = output::CodePivot::fixedPositions(settings.feeColumns);
        std::vector<Money> amounts = pivot.zeros();
        for (const MonthLine &l : monthLines)
            pivot.add(amounts, l.head, l.adjust);
        t15.rows << (QVariantList{month.name} + moneyCells(amounts, 20));
    }

    // The order of this list is what the reader of the result goes by, and it differs from the
    // table numbers: 14, 11, 12, 17, 13, 15, then MFBHF and Raridi.
    QList<DataTable> tables{t14, t11, t12, t17, t13, t15};
    tables << runStatements(cnn, {kMfbhf, QStringLiteral("SELECT * FROM Raridi")}, {{}, {}});
    return tables;
}

// ---- the admission register with photographs ---------------------------------------------------------

QList<DataTable> admissionRegisterTables(db::Connection &cnn, const QStringList &classNames)
{
    QString students = QStringLiteral("SELECT * FROM Admission ORDER BY Admissionno");
    db::Params params;
    // Without class names all students are taken and nothing is bound.
    if (!classNames.isEmpty()) {
        db::Params names;
        for (const QString &n : classNames)
            names.emplace_back(n);
        const picklists::InList in = picklists::inValues(std::move(names));
        // The choice is made by class name and turned into codes in the subquery, so classes
        // sharing a name are all included. The names are bound as values, not written into the
        // text.
        students = QStringLiteral("SELECT Admission.* FROM Admission WHERE Admission.Classcode IN "
                                  "(SELECT Class.Classcode FROM Class WHERE Class.Class ") +
                   in.sql + QStringLiteral(") ORDER BY Admission.Admissionno");
        params = in.params;
    }
    // The class table fills both the second and the third place; dropping one would move
    // Occupation and MFBHF forward. The values list needs one entry per statement, empty where
    // nothing is bound.
    return runStatements(cnn, {students, kClasses, kClasses, QStringLiteral("SELECT * FROM Occupation"), kMfbhf},
                         {params, {}, {}, {}, {}});
}

} // namespace raridi::registers
