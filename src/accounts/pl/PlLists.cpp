/*
 * Reads the records behind one profit and loss figure and lays them out as a grouped list. plList
 * turns the dates into a half-open range and calls readKind inside one read snapshot; the reader
 * for the measure returns a Kind with its columns, total columns and records. plList then
 * describes the grouping, by day and for fees also by student, and buildGroupedList makes the rows
 * that fillPlList puts into the grid. The records are not sorted after the query, so each reader's
 * ORDER BY decides the order of the list and must agree with the group keys.
 */
#include "accounts/pl/PlLists.h"

#include "accounts/LedgerText.h"
#include "accounts/pl/PlWindows.h"
#include "accounts/pl/ReportFrame.h"
#include "common/AppState.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"

#include <map>

namespace raridi::accounts {

namespace {

const QString kDateRow = QStringLiteral("dd MMM yyyy");

// One line of a list before grouping. cells holds one text per column of its Kind and amounts one
// value per entry of totalColumns, in the same order. The paid amount must come last, because
// plList takes the figure from the last grand total.
struct Record {
    Date date;
    QString inner; // the student of the fee period list
    QStringList cells;
    std::vector<Money> amounts;
};

struct Kind {
    QList<output::ListColumn> columns;
    // Column indexes counted from 0. In the fee list the five student columns take 0 to 4, so 5 is
    // Payable and 6 is Paid.
    QList<int> totalColumns;
    // Left empty by the other readers and by the fee day list; plList adds the student level only
    // when it is filled.
    QList<int> innerCells; // the fee period list's student cells
    std::vector<Record> records;
};

// The range a list reads: a day [D, D+1), a period [F, T+1).
struct Range {
    Date from, until;
    bool oneDay = true;
};

// A null amount shows as a blank cell, while a stored zero is printed. amountOf turns the same
// null into zero for the totals, so a cell and its amount must be read from the same column index.
QString amountCell(const db::Recordset &rs, int i) { return rs.isNull(i) ? QString() : rs.money(i).toString(); }
Money amountOf(const db::Recordset &rs, int i) { return rs.isNull(i) ? Money() : rs.money(i); }

// The field name goes into the SQL text because a column name cannot be bound as a parameter, so
// callers must pass fixed literals, as readKind does.
db::Param accountGroup(db::Connection &cnn, const char *field)
{
    const QVariant v = cnn.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field) + QStringLiteral(" FROM Raridi"));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Null is tested apart from the conversion so that an unset group can never pass as group 0.
    // The null parameter works because a comparison with NULL is never true in SQL.
    if (v.isNull() || !ok)
        return db::Param::null(); // selects nothing: an empty group setting is no failure
    return n;
}

// Every list built on these five columns has its first amount at index 5. A column added here
// shifts the totalColumns and innerCells of the lists that use it.
QList<output::ListColumn> studentColumns(int nameWidth, int regWidth)
{
    return {{QStringLiteral("Student Name"), nameWidth, 1},
            {QStringLiteral("Regd.No."), regWidth, 1},
            {QStringLiteral("Class"), regWidth, 1},
            {QStringLiteral("Section"), 800, 1},
            {QStringLiteral("Roll No."), 800, 1}};
}

// The readers append their amounts in this order, with Paid last.
QList<output::ListColumn> sixAmountColumns()
{
    return {{QStringLiteral("Total"), 1100, 7},  {QStringLiteral("Disc."), 900, 7},    {QStringLiteral("Gross"), 1100, 7},
            {QStringLiteral("Ronded"), 900, 7},  {QStringLiteral("Payable"), 1100, 7}, {QStringLiteral("Paid"), 1100, 7}};
}

// A list of the student columns and the six amounts, each amount totalled.
Kind sixAmountKind()
{
    Kind k;
    k.columns = studentColumns(2500, 1200) + sixAmountColumns();
    // Five student columns come first, so the six amounts sit at 5 to 10.
    k.totalColumns = {5, 6, 7, 8, 9, 10};
    return k;
}

// The admissions with a paid admission fee, by admission date and number.
Kind admissions(db::Connection &cnn, const Range &r)
{
    Kind k = sixAmountKind();
    // The inner join drops a fee row that has no admission, while the left joins keep a student
    // whose class or section code matches nothing. The test on Paid also removes rows where it is
    // null.
    auto rs = cnn.query(QStringLiteral("SELECT a.Admissiondate, a.Studentname, a.Registrationno, c.Class, s.[Section], a.Rollno, "
                                       "f.Total, f.Discount, f.Gross, f.Roundoff, f.NetAmount, f.Paid "
                                       "FROM Admissionfee f JOIN Admission a ON a.Admissionno = f.Admissionno "
                                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                                       "WHERE a.Admissiondate >= ? AND a.Admissiondate < ? AND f.Paid > 0 "
                                       "ORDER BY a.Admissiondate, a.Admissionno"),
                        {r.from, r.until});
    while (rs.next()) {
        Record rec{rs.date(0), QString(), {rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5)}, {}};
        // Result columns 6 to 11 become list columns 5 to 10, because the date in column 0 goes to
        // the record and not into a cell. Cell and amount are added in the same pass so that they
        // stay aligned.
        for (int i = 6; i <= 11; ++i) {
            rec.cells << amountCell(rs, i);
            rec.amounts.push_back(amountOf(rs, i));
        }
        k.records.push_back(std::move(rec));
    }
    return k;
}

// The monthly-bill items of the receipts; the class and section stored on the receipt.
Kind feeItems(db::Connection &cnn, const Range &r)
{
    Kind k;
    // Payable shows the item's Dues and Paid its Adjust, the only two amounts of this list.
    k.columns = studentColumns(3000, 1300)
                + QList<output::ListColumn>{{QStringLiteral("Payable"), 1200, 7},
                                            {QStringLiteral("Paid"), 1200, 7},
                                            {QStringLiteral("Remarks"), 3000, 1}};
    k.totalColumns = {5, 6};
    // A day list keeps innerCells empty and so gets no TOTAL row per student.
    if (!r.oneDay)
        k.innerCells = {0, 1, 2, 3, 4};
    // Each receipt item gives a record, so a receipt with three monthly items takes three rows.
    // Class and section are joined through the receipt's own codes, so moving the student to
    // another class later does not change old lists.
    auto rs = cnn.query(QStringLiteral("SELECT m.Sdate, m.Admissionno, m.Sno, a.Studentname, a.Registrationno, c.Class, "
                                       "s.[Section], a.Rollno, d.Dues, d.Adjust, d.Remarks "
                                       "FROM Moneydetail d JOIN [Money] m ON m.Sno = d.Sno "
                                       "LEFT JOIN Admission a ON a.Admissionno = m.Admissionno "
                                       "LEFT JOIN Class c ON c.Classcode = m.Classcode "
                                       "LEFT JOIN [Section] s ON s.Sectioncode = m.Sectioncode "
                                       "WHERE m.Sdate >= ? AND m.Sdate < ? AND d.Type = 'M' ORDER BY m.Sdate, ")
                            // a student's items together within each day of a period
                            + (r.oneDay ? QStringLiteral("m.Sno, d.Tono") : QStringLiteral("m.Admissionno, m.Sno, d.Tono")),
                        {r.from, r.until});
    while (rs.next()) {
        // A receipt without a student is a group of its own.
        const QString student = rs.isNull(1) ? QStringLiteral("R") + rs.text(2) : QStringLiteral("A") + rs.text(1);
        // The prefix keeps two number ranges apart: receipt 15 without a student gets the key R15,
        // admission 15 gets A15. Without it, two unrelated groups on the same day could share a
        // key.
        Record rec{rs.date(0), student,
                   {rs.text(3), rs.text(4), rs.text(5), rs.text(6), rs.text(7), amountCell(rs, 8), amountCell(rs, 9),
                    rs.text(10)},
                   {amountOf(rs, 8), amountOf(rs, 9)}};
        k.records.push_back(std::move(rec));
    }
    return k;
}

// Every sale invoice; its buyer's student record (the first that points to the account),
// else the account's name with the student columns empty.
Kind sales(db::Connection &cnn, const Range &r)
{
    Kind k = sixAmountKind();
    // The subquery reduces each account to its lowest admission number before the join. Joining
    // Admission on Pcode directly would repeat an invoice for every student who shares the
    // account, and its amounts would be counted more than once.
    auto rs = cnn.query(QStringLiteral("SELECT s.Sdate, COALESCE(a.Studentname, p.Pname), a.Registrationno, c.Class, "
                                       "se.[Section], a.Rollno, s.Total, s.ProductDiscount, s.Cashdiscount, s.Gross, "
                                       "s.Roundoff, s.Payable, s.Paid, a.Admissionno "
                                       "FROM Sale s LEFT JOIN Party p ON p.Pcode = s.Pcode "
                                       "LEFT JOIN (SELECT Pcode, MIN(Admissionno) AS Admissionno FROM Admission "
                                       "GROUP BY Pcode) b ON b.Pcode = s.Pcode "
                                       "LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
                                       "WHERE s.Sdate >= ? AND s.Sdate < ? ORDER BY s.Sdate, s.Sno"),
                        {r.from, r.until});
    while (rs.next()) {
        // Column 13 is the joined admission number, null when no student points to the buyer's
        // account.
        const bool student = !rs.isNull(13);
        Record rec{rs.date(0), QString(), {rs.text(1)}, {}};
        // The four cells are added even when there is no student; leaving them out would move the
        // amounts under the wrong headings.
        for (int i = 2; i <= 5; ++i)
            rec.cells << (student ? rs.text(i) : QString());
        // Adds a cell and its amount together, so the amounts keep the order of totalColumns.
        auto put = [&](const QString &cell, Money m) {
            rec.cells << cell;
            rec.amounts.push_back(m);
        };
        put(amountCell(rs, 6), amountOf(rs, 6));
        // Product and cash discount share the one Disc. column: 20.00 and 5.00 show as 25.00. If
        // one is null it counts as zero, and the cell stays blank only when both are null.
        const Money discount = amountOf(rs, 7) + amountOf(rs, 8);
        put(rs.isNull(7) && rs.isNull(8) ? QString() : discount.toString(), discount);
        // Gross, round-off, payable and paid fill the last four columns, with Paid at the end.
        for (int i = 9; i <= 12; ++i)
            put(amountCell(rs, i), amountOf(rs, i));
        k.records.push_back(std::move(rec));
    }
    return k;
}

// The balances of a group's accounts before each day of a range: one sum per account
// before the range, one per account and day inside it.
class GroupBalances {
public:
    // Loads the whole group in two queries, so before() needs no further query for each ledger
    // line. Amounts are kept as debit minus credit: positive is a debit balance, negative a credit
    // balance.
    GroupBalances(db::Connection &cnn, const db::Param &group, const Range &r)
    {
        auto before = cnn.query(QStringLiteral("SELECT v.Pcode, SUM(v.Dramount), SUM(v.Cramount) "
                                               "FROM Party p CROSS JOIN Voucherdetail v "
                                               "WHERE v.Pcode = p.Pcode AND p.Acctype = ? AND v.Mdate < ? GROUP BY v.Pcode"),
                                {group, r.from});
        while (before.next())
            before_[before.integer(0)] = amountOf(before, 1) - amountOf(before, 2);
        auto days = cnn.query(QStringLiteral("SELECT v.Pcode, v.Mdate, SUM(v.Dramount), SUM(v.Cramount) "
                                             "FROM Party p CROSS JOIN Voucherdetail v "
                                             "WHERE v.Pcode = p.Pcode AND p.Acctype = ? AND v.Mdate >= ? AND v.Mdate < ? "
                                             "GROUP BY v.Pcode, v.Mdate"),
                              {group, r.from, r.until});
        // A new map entry starts as an empty Money, and the sum is added to it.
        while (days.next())
            days_[days.integer(0)][days.date(1)] += amountOf(days, 2) - amountOf(days, 3);
    }
    // Debit minus credit of the account's lines before `day`.
    Money before(qint64 account, const Date &day) const
    {
        // The result is the sum before the range plus the days of the range that lie before the
        // given day. With 100.00 before the range, 50.00 on 1 March and -20.00 on 3 March, the
        // balance before 3 March is 150.00 and before 4 March 130.00. The day must not lie before
        // the start of the range, since before_ already holds everything up to there.
        Money m;
        if (auto it = before_.find(account); it != before_.end())
            m = it->second;
        if (auto it = days_.find(account); it != days_.end())
            for (const auto &[d, amount] : it->second) {
                // The inner map is sorted by date, so the first day that is not earlier ends the
                // sum. The day itself is left out, and all lines of one day get the same old
                // balance.
                if (!(d < day))
                    break;
                m += amount;
            }
        return m;
    }

private:
    // An account without earlier lines has no entry and counts as zero.
    std::map<qint64, Money> before_;
    // Movement per account and day, only for days inside the range.
    std::map<qint64, std::map<Date, Money>> days_;
};

// Ledger lines of a group's accounts with old and new balances (employees, suppliers).
// `names` selects the name columns after the line's date, number, account and debit.
Kind ledgerLinesWithBalances(db::Connection &cnn, const Range &r, const char *groupField, bool employees)
{
    // The query is a common head, a middle part that differs for employees and suppliers, and a
    // common tail. Result columns 0 to 2 are date, account and debit in both forms; the names
    // start at column 3.
    Kind k;
    if (employees)
        k.columns = {{QStringLiteral("Employee Name"), 3000, 1},
                     {QStringLiteral("Designation"), 2500, 1},
                     {QStringLiteral("Department"), 2500, 1}};
    else
        k.columns = {{QStringLiteral("Party Name"), 3000, 1}, {QStringLiteral("Address"), 3000, 1}, {QStringLiteral("City"), 2000, 1}};
    k.columns << output::ListColumn{QStringLiteral("Old Balance"), 1600, 7} << output::ListColumn{QStringLiteral("Paid"), 1400, 7}
              << output::ListColumn{QStringLiteral("New Balance"), 1600, 7};
    // Only Paid is totalled, since adding up balances of different lines would give no useful sum.
    k.totalColumns = {4};
    const db::Param group = accountGroup(cnn, groupField);
    // Both forms must supply the aliases v and p, which the WHERE clause uses. For employees, the
    // lowest Empno per account is chosen first, so that two employee records on one account do not
    // double its ledger lines.
    const QString names = employees
        ? QStringLiteral("COALESCE(e.Empname, p.Pname), dg.Designation, dp.Department FROM Voucherdetail v "
                         "JOIN Party p ON p.Pcode = v.Pcode "
                         "LEFT JOIN (SELECT Pcode, MIN(Empno) AS Empno FROM Empmaster GROUP BY Pcode) em ON em.Pcode = v.Pcode "
                         "LEFT JOIN Empmaster e ON e.Empno = em.Empno "
                         "LEFT JOIN Designation dg ON dg.Designationno = e.Designation "
                         "LEFT JOIN Department dp ON dp.Departmentno = e.Department ")
        : QStringLiteral("p.Pname, p.Address1, p.Address2, p.City FROM Voucherdetail v JOIN Party p ON p.Pcode = v.Pcode ");
    // The bound values must follow the question marks: start, end, group.
    auto rs = cnn.query(QStringLiteral("SELECT v.Mdate, v.Pcode, v.Dramount, ") + names
                            + QStringLiteral("WHERE v.Mdate >= ? AND v.Mdate < ? AND p.Acctype = ? ")
                            + (r.oneDay ? QString() : QStringLiteral("AND v.Dramount > 0 "))
                            + QStringLiteral("ORDER BY v.Mdate, v.Detailno"),
                        {r.from, r.until, group});
    // Takes the same group and range as the line query, so every account and day asked for below
    // is covered.
    const GroupBalances balances(cnn, group, r);
    while (rs.next()) {
        const Date day = rs.date(0);
        const Money old = balances.before(rs.integer(1), day);
        const Money paid = amountOf(rs, 2);
        Record rec{day, QString(), {rs.text(3)}, {paid}};
        // Employees use three name columns, suppliers four, with the two address parts joined into
        // one cell; both forms thus fill three cells.
        if (employees)
            rec.cells << rs.text(4) << rs.text(5);
        else
            rec.cells << rs.text(4) + QStringLiteral(", ") + rs.text(5) << rs.text(6);
        // The new balance is the old one plus this line's payment alone. With an old balance of
        // 300.00 Cr, two payments of 100.00 and 50.00 on one day show 200.00 Cr and 250.00 Cr.
        rec.cells << balanceText(old, ZeroSide::Cr) + QLatin1Char(' ') << amountCell(rs, 2) << newBalanceText(old, paid);
        k.records.push_back(std::move(rec));
    }
    return k;
}

// The debits of a group's accounts, entered vouchers and automatic postings alike.
Kind groupDebits(db::Connection &cnn, const Range &r, const char *groupField, const QString &heading)
{
    Kind k;
    k.columns = {{heading, 4000, 1}, {QStringLiteral("Narration"), 6600, 1}, {QStringLiteral("Paid"), 2000, 7}};
    k.totalColumns = {2};
    // NULLIF turns an empty narration into null, so COALESCE falls through to the line's remarks.
    // The left join keeps ledger lines that have no voucher row.
    auto rs = cnn.query(QStringLiteral("SELECT v.Mdate, p.Pname, COALESCE(NULLIF(h.Narration, ''), v.Remarks), v.Dramount "
                                       "FROM Party p CROSS JOIN Voucherdetail v "
                                       "LEFT JOIN Voucher h ON h.Mno = v.Mno "
                                       "WHERE v.Pcode = p.Pcode AND v.Mdate >= ? AND v.Mdate < ? AND p.Acctype = ? ")
                            + (r.oneDay ? QString() : QStringLiteral("AND v.Dramount > 0 "))
                            + QStringLiteral("ORDER BY v.Mdate, v.Detailno"),
                        {r.from, r.until, accountGroup(cnn, groupField)});
    while (rs.next())
        k.records.push_back({rs.date(0), QString(), {rs.text(1), rs.text(2), amountCell(rs, 3)}, {amountOf(rs, 3)}});
    return k;
}

// Chooses the reader, and for the ledger measures also the settings column that holds the account
// group. There is no default branch, so a compiler that warns about unhandled enum values will
// point here when a measure is added.
Kind readKind(db::Connection &cnn, PlMeasure m, const Range &r)
{
    switch (m) {
    case PlMeasure::Admission: return admissions(cnn, r);
    case PlMeasure::Fee: return feeItems(cnn, r);
    case PlMeasure::Sale: return sales(cnn, r);
    case PlMeasure::Employee: return ledgerLinesWithBalances(cnn, r, "Employeeaccno", true);
    case PlMeasure::Purchase: return ledgerLinesWithBalances(cnn, r, "PurAccno", false);
    case PlMeasure::Expense: return groupDebits(cnn, r, "Expenseaccno", QStringLiteral("Expense Head"));
    case PlMeasure::Liability: return groupDebits(cnn, r, "Liabilityaccno", QStringLiteral("Liability Name"));
    }
    return {};
}

} // namespace

// Expects debit minus credit, so a credit balance is negative: an old balance of -300.00 and a
// payment of 100.00 give -200.00, shown as "200.00 Cr ".
QString newBalanceText(Money oldBalance, Money paid) { return balanceText(oldBalance + paid, ZeroSide::Cr) + QLatin1Char(' '); }

QString AccountBalanceBefore(db::Connection &cnn, qint64 account, const Date &cutoff)
{
    Money balance;
    try {
        auto rs = cnn.query(QStringLiteral("SELECT SUM(Dramount), SUM(Cramount) FROM Voucherdetail WHERE Pcode = ? AND Mdate < ?"),
                            {account, cutoff});
        // A SUM without GROUP BY returns one row even when no line matches; its nulls become zero
        // through amountOf.
        if (rs.next())
            balance = amountOf(rs, 0) - amountOf(rs, 1);
    } catch (const std::exception &) {
        balance = Money(); // unreadable: no balance
    }
    return balanceText(balance, ZeroSide::Cr) + QLatin1Char(' ');
}

PlList plList(db::Connection &cnn, PlMeasure m, bool oneDay, const Date &from, const Date &to)
{
    PlList out;
    // Set before the read, because fillPlList needs the title for its message when the query
    // fails.
    out.title = plListTitle(m, oneDay, from, to);
    // The end is exclusive, so 1 to 31 March 2010 runs until 1 April. For a day list `to` is
    // ignored.
    const Range range{from, (oneDay ? from : to).addDays(1), oneDay};
    Kind kind;
    try {
        // The group number, the lines and the balances are all read in this one snapshot, so they
        // describe the same state of the data. Grouping starts after it has ended.
        readSnapshot(cnn, [&] { kind = readKind(cnn, m, range); });
    } catch (const std::exception &e) {
        out.failure = QString::fromUtf8(e.what());
        return out;
    }
    output::GroupedListSpec spec;
    spec.columns = kind.columns;
    spec.totalColumns = kind.totalColumns;
    spec.grand = {QStringLiteral("GRAND TOTAL"), output::RowColour::RedText};
    if (oneDay) {
        spec.grandWhen = output::GrandWhen::Always;
    } else {
        output::GroupLevel day;
        // Key 0 is the ISO date written into rec.keys below; it is parsed back here only to print
        // it in the heading format.
        day.heading = [](const output::ListRecord &r) { return QStringList{Date::fromIso(r.keys.value(0)).format(kDateRow)}; };
        day.headingColour = output::RowColour::WhiteOnBlueFirstCell;
        day.total = {QStringLiteral("DAY TOTAL"), output::RowColour::RedText};
        day.blankBeforeTotal = true;
        day.blankBetween = true;
        // Levels go in from the outside inwards, in the same order as rec.keys: the day first,
        // then the student.
        spec.levels.push_back(day);
        if (!kind.innerCells.isEmpty()) {
            output::GroupLevel student;
            student.total = {QStringLiteral("TOTAL"), output::RowColour::None};
            student.firstRowOnly = kind.innerCells;
            spec.levels.push_back(student);
        }
        spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    }
    std::vector<output::ListRecord> records;
    records.reserve(kind.records.size());
    for (Record &r : kind.records) {
        output::ListRecord rec;
        // The student key is empty outside the fee list, where no student level exists to use it.
        rec.keys = {r.date.toIso(), r.inner};
        // Cells and amounts are moved out, so kind.records must not be read after this loop;
        // kind.columns is still intact for the result.
        rec.cells = std::move(r.cells);
        rec.amounts = std::move(r.amounts);
        records.push_back(std::move(rec));
    }
    output::GroupedList list = output::buildGroupedList(spec, records);
    out.columns = kind.columns;
    out.rows = std::move(list.rows);
    // The last total column is Paid in every list.
    out.paid = list.grand.back();
    return out;
}

bool fillPlList(ui::FlexGrid &grid, PlMeasure m, bool oneDay, const Date &from, const Date &to)
{
    picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
    progress.setValue(50);
    const PlList list = plList(common::Cnn(), m, oneDay, from, to);
    if (!list.ok()) {
        // The progress window is closed before the message appears, and the grid has not been
        // changed yet; ShowPlList relies on that to keep an older list.
        progress.close();
        ReportFrame::notShown(list.title, list.failure);
        return false;
    }
    progress.setValue(100);
    output::fillGroupedGrid(grid, list.columns, list.rows, 1);
    return true;
}

// Called from registerPlScreens, so the filler is in place before a detail window is opened.
void installPlLists() { setPlListFiller(fillPlList); }

} // namespace raridi::accounts
