/*
 * Builds the six day books, each a page of three grids with the three tables its print uses. A
 * book function sets up grids and tables, then works inside one try: the balances before and after
 * the day, the day's two lists, and the outstandings at its end. Grid rows and print rows are
 * filled from the same records, so their figures agree. Dates are compared with the half-open
 * range of dayBounds. On an exception setFailure stores the text and empties the lists. Between
 * calls only the month sums of monthSums are kept; computeDayBook picks the function by kind.
 */
#include "accounts/daybooks/DayBookPages.h"

#include "accounts/cashbooks/BookSettings.h"
#include "common/VoucherRef.h"
#include "db/Connection.h"
#include "output/GroupedList.h"

#include <algorithm>
#include <map>
#include <memory>

namespace raridi::accounts {

namespace {

using report::DataTable;

// The column order in which addLine writes. A book whose print differs changes its rows
// afterwards: the school fee book takes out Mno, and the purchase book's payments swap Party and
// Mno.
const QStringList kListColumns{QStringLiteral("Mdate"), QStringLiteral("Party"), QStringLiteral("Mno"),
                               QStringLiteral("Amount")};
// One layout serves the outstandings of five books, with names that suit students' bills. The
// others fill it by position: suppliers and employees have their credits under Gross and their
// debits under Paid.
const QStringList kOwingColumns{QStringLiteral("Studentname"), QStringLiteral("Regno"), QStringLiteral("Class"),
                                QStringLiteral("Section"),     QStringLiteral("Rollno"), QStringLiteral("Feemonth"),
                                QStringLiteral("Gross"),       QStringLiteral("Paid")};

DataTable listTable(const char *name)
{
    DataTable t(kListColumns, {}, {QStringLiteral("Amount")});
    t.name = QString::fromLatin1(name);
    return t;
}

DataTable owingTable()
{
    DataTable t(kOwingColumns, {}, {QStringLiteral("Gross"), QStringLiteral("Paid")});
    t.name = QStringLiteral("Outstandings");
    return t;
}

// Print amounts go out as whole paise in a 64-bit integer, while grid cells hold formatted text:
// 12.50 becomes 1250.
QVariant paise(const Money &m) { return QVariant::fromValue<qint64>(m.paise()); }

// A row of a list of the day: shown, counted, and kept for the print.
void addLine(BookGrid &grid, DataTable &print, const Date &day, QStringList cells, const QString &reference,
             const Money &amount, const QString &party, const QString &printedRef)
{
    // The cells are moved away here, so nothing below may read them. The grid's total grows
    // together with the row, which keeps it equal to the sum of the rows listed.
    grid.rows.push_back({BookRowKind::Line, std::move(cells), reference, amount});
    grid.total += amount;
    print.rows.append({day.qdate(), party, printedRef, paise(amount)});
}

// The two sums a balance compares, each zero when there is nothing to add.
std::pair<Money, Money> twoSums(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    auto rs = cnn.query(sql, params);
    if (!rs.next())
        return {};
    return {rs.money(0), rs.money(1)};
}

BookGrid grid(const char *caption, const char *totalCaption, const char *exportTitle, QList<BookColumn> columns,
              int referenceColumn = 1)
{
    // The default reference column 1 is the second one, where the day lists of documents show
    // their number. The admission debits pass 0, and the fee-head lists and the outstandings pass
    // -1, as their rows are given no reference.
    BookGrid g;
    g.caption = QString::fromLatin1(caption);
    g.totalCaption = QString::fromLatin1(totalCaption);
    g.exportTitle = QString::fromLatin1(exportTitle);
    g.columns = std::move(columns);
    g.referenceColumn = referenceColumn;
    return g;
}

// An empty book of the day whose balances equal sums put on `side`.
DayBook startBook(const Date &day, ZeroSide side)
{
    DayBook book;
    book.page.first = book.page.last = day;
    book.page.zeroSide = side;
    return book;
}

// Turns a failed computation into a page that can still be shown. The grids keep captions and
// columns, because the books set them before their try, and lose rows and totals. Opening and
// closing are left as they stand and may already be assigned, so failure has to be looked at
// first.
void setFailure(DayBook &book, const std::exception &e)
{
    book.page.failure = QString::fromUtf8(e.what());
    for (BookGrid &g : book.page.grids) {
        g.rows.clear();
        g.total = Money();
    }
    book.printList1.rows.clear();
    book.printList2.rows.clear();
    book.printOwing.rows.clear();
}

// The documents of the day from `rs` (number, admission number, student name, amount),
// one row each above zero: "<student>", the number after `shownPrefix`, the amount; the
// row's key has `keyPrefix`, the print's number `printedPrefix`.
void studentDocuments(db::Recordset &rs, BookGrid &g, DataTable &print, const Date &day, const QString &shownPrefix,
                      const QString &keyPrefix, const QString &printedPrefix)
{
    // Rows appear in the order of the recordset, so sorting is left to the caller's statement.
    // With number 45 and the prefixes of the monthly bills, the cell and the key read DBILL::45
    // and the print BILL:;45.
    while (rs.next()) {
        const Money amount = rs.money(3);
        if (amount <= Money())
            continue;
        const QString student = studentText(rs.text(2), rs.integer(1));
        const QString no = rs.text(0).trimmed();
        addLine(g, print, day, {student, shownPrefix + no, amount.toString()}, keyPrefix + no, amount, student,
                printedPrefix + no);
    }
}

// The receipts of the day that applied money to items of one type, one row per receipt
// of a known student: "<student>", "RCP::<receipt>", the sum applied.
void receiptsOfDay(db::Connection &cnn, const DateBounds &range, const char *type, BookGrid &g, DataTable &print)
{
    // Items of 300 and 200 on one receipt make one row of 500. The inner join to Admission leaves
    // out receipts of no known student, although adjustedBefore counts their items in the
    // balances.
    auto rs = cnn.query(QStringLiteral("SELECT M.Sno, A.Admissionno, MIN(A.Studentname), SUM(D.Adjust) FROM Moneydetail D "
                                       "JOIN [Money] M ON M.Sno = D.Sno JOIN Admission A ON A.Admissionno = M.Admissionno "
                                       "WHERE D.Type = ? AND M.Sdate >= ? AND M.Sdate < ? GROUP BY M.Sno, A.Admissionno "
                                       "ORDER BY MIN(A.Studentname), A.Admissionno, M.Sno"),
                        {QString::fromLatin1(type), range.from, range.until});
    studentDocuments(rs, g, print, range.from, QStringLiteral("RCP::"), QStringLiteral("RCP::"), QStringLiteral("RCP:;"));
}

// The sums of one kind of amount per day over one month, read once while the data file
// stands still: everything dated before the month in one sum, the days of the month in
// one grouped statement. A day book shown for one day after another (Ctrl+D) reads them
// once per month, not once per day; any change committed to the data file in between
// (on this desktop or another: the connection's change stamp) has them read again.
class MonthSums {
public:
    // `beforeSql` sums the amounts dated before its last parameter; `perDaySql` gives
    // (date, sum) per day for dates from its second last parameter up to its last one,
    // excluded. `first` are the parameters both take before their dates.
    MonthSums(QString beforeSql, QString perDaySql, db::Params first = {})
        : beforeSql_(std::move(beforeSql)), perDaySql_(std::move(perDaySql)), first_(std::move(first))
    {
    }

    // The amounts dated before `cutoff`, which lies in the month of `day` or is the
    // first day of the month after it.
    Money before(db::Connection &cnn, const Date &day, const Date &cutoff)
    {
        // A cutoff inside the month, or on the first of the next, is answered from one read. With
        // 1000 before the month, 200 on the 3rd, 50 on the 10th and 70 on the 11th, a cutoff of
        // the 11th gives 1250. The map is ordered by date, so the loop can stop at the first day
        // that is not before the cutoff.
        read(cnn, day.monthStart());
        Money sum = beforeMonth_;
        for (const auto &[date, amount] : days_) {
            if (!(date < cutoff))
                break;
            sum += amount;
        }
        return sum;
    }

private:
    void read(db::Connection &cnn, const Date &month)
    {
        // The stamp is taken before the statements run. A change committed while they run then
        // leaves the older stamp behind, and the next call reads again; a stamp taken afterwards
        // could be kept with sums read before the change.
        const QString stamp = cnn.changeStamp();
        if (month == month_ && stamp == stamp_)
            return;
        // Marks the sums as not filled. If a statement below throws, month_ and stamp_ are not set
        // again, so a later call reads afresh and does not use half-read sums. For the same reason
        // both are assigned last.
        month_ = Date();
        days_.clear();
        // The values must follow the placeholders of both statements. For type M and April the
        // first statement gets M and 1 April; the second gets 1 May as well, its excluded end.
        db::Params params = first_;
        params.emplace_back(month);
        {
            auto rs = cnn.query(beforeSql_, params);
            beforeMonth_ = rs.next() ? rs.money(0) : Money();
        }
        params.emplace_back(month.addMonths(1));
        auto rs = cnn.query(perDaySql_, params);
        // Added and not assigned, so two records that yield the same date are summed.
        while (rs.next())
            days_[rs.date(0)] += rs.money(1);
        month_ = month;
        stamp_ = stamp;
    }

    QString beforeSql_, perDaySql_;
    db::Params first_;
    Date month_;
    QString stamp_;
    Money beforeMonth_;
    // Sums by day of the month that was read; a day without a record has no entry and adds
    // nothing.
    std::map<Date, Money> days_;
};

// The month sums of one kind of amount, kept for the run (one per statement pair).
MonthSums &monthSums(const QString &beforeSql, const QString &perDaySql, const db::Params &first = {})
{
    // Lives until the program ends, so going from day to day finds the sums read earlier. Entries
    // are never removed, which keeps the returned references valid.
    static std::map<QString, std::unique_ptr<MonthSums>> kept;
    // The parameters are part of the key: the receipts' sums of types M, A and S share their
    // statement texts and differ in the type alone, so without them one type would be given the
    // sums of another.
    QString key = beforeSql + QLatin1Char('\n') + perDaySql;
    for (const db::Param &p : first)
        key += QLatin1Char('\n') + p.toText();
    auto &m = kept[key];
    if (!m)
        m = std::make_unique<MonthSums>(beforeSql, perDaySql, first);
    return *m;
}

// The balance pair of a day: the sums before the day and before the next one.
std::pair<Money, Money> dayPair(db::Connection &cnn, MonthSums &sums, const DateBounds &range)
{
    // Both calls pass the month of range.from. On the last day of a month range.until is the first
    // of the next; passing that as the day would make MonthSums read a second month and drop the
    // first.
    return {sums.before(cnn, range.from, range.from), sums.before(cnn, range.from, range.until)};
}

// The type's adjustments of receipts dated before the day and before the next one.
std::pair<Money, Money> adjustedBefore(db::Connection &cnn, const char *type, const DateBounds &range)
{
    // The per-day statement names Money first in a CROSS JOIN, which SQLite keeps as the order of
    // reading: the receipts of the month first, then their items.
    MonthSums &sums = monthSums(QStringLiteral("SELECT COALESCE(SUM(D.Adjust), 0) FROM Moneydetail D JOIN [Money] M "
                                               "ON M.Sno = D.Sno WHERE D.Type = ? AND M.Sdate < ?"),
                                QStringLiteral("SELECT M.Sdate, SUM(D.Adjust) FROM [Money] M CROSS JOIN Moneydetail D "
                                               "WHERE D.Sno = M.Sno AND D.Type = ? AND M.Sdate >= ? AND M.Sdate < ? "
                                               "GROUP BY M.Sdate"),
                                {QString::fromLatin1(type)});
    return dayPair(cnn, sums, range);
}

// What receipts dated from `from` on applied to items of a type, per item number:
// taken off an item's stored Paid, it gives what was paid on it before that day.
QString laterAdjustments(const char *type)
{
    // The text holds one placeholder, the first day that counts as later, and the caller binds it
    // at the place where the subquery stands. With 500 paid by now, 200 of it by a receipt after
    // the day, Paid less this sum gives 300.
    return QStringLiteral("(SELECT D.Tono, SUM(D.Adjust) AS Amt FROM Moneydetail D JOIN [Money] M ON M.Sno = D.Sno "
                          "WHERE D.Type = '%1' AND M.Sdate >= ? GROUP BY D.Tono)")
        .arg(QString::fromLatin1(type));
}

// A null, such as the left joins give for a student without a section, becomes an empty text, and
// stored blanks around a text are cut off.
QString text(const db::Recordset &rs, int i) { return rs.isNull(i) ? QString() : rs.text(i).trimmed(); }


// The grouped list's columns and total columns; a total row's last column, when it
// shows a difference, is set by the caller.
output::GroupedListSpec listSpec(const BookGrid &grid, QList<int> totalColumns)
{
    output::GroupedListSpec spec;
    spec.columns = listColumns(grid.columns);
    spec.totalColumns = std::move(totalColumns);
    return spec;
}

// Gross less paid in a total row's dues column.
void setDues(output::ListRow &row, int column)
{
    // Expects gross and paid as the first two sums, which is the order of totalColumns in the
    // books that call it. Dues are not summed themselves: with 3000 gross and 1200 paid in a total
    // row the cell becomes 1800.
    if (row.amounts.size() >= 2)
        row.cells[column] = (row.amounts[0] - row.amounts[1]).toString();
}

} // namespace

// A number of zero or more gets a second space where a minus sign would stand: 12 gives the name,
// two spaces and 12, while -5 gives the name, one space and -5. AdmissionDayBook cuts off the
// first space, so the two must change together.
QString studentText(const QString &name, qint64 admissionNo)
{
    return name + QLatin1Char(' ') + (admissionNo >= 0 ? QStringLiteral(" ") : QString()) + QString::number(admissionNo);
}

// ---------------------------------------------------------------------------------
// Monthly fees: bills (StudentFeestruct) and the receipts' type 'M' items.

DayBook MonthlyFeeDayBook(db::Connection &cnn, const Date &day)
{
    DayBook book = startBook(day, ZeroSide::Cr);
    BookPage &page = book.page;
    page.grids = {grid(" Fee Charged ( Today ) ", "Total Fee Charged :", "Fee Charged ( Today )",
                       {{QStringLiteral("Student Name"), 3000, 1},
                        {QStringLiteral("Bill No."), 1500, 1},
                        {QStringLiteral("Amount"), 1500, 7}}),
                  grid(" Fee Receipts ( Today ) ", "Total Fee Receipts :", "Fee Receipts ( Today )",
                       {{QStringLiteral("Student Name"), 3000, 1},
                        {QStringLiteral("Receipt No."), 1500, 1},
                        {QStringLiteral("Amount"), 1500, 7}}),
                  grid(" Monthly Fee Outstandings Till Today ", "", "Monthly Fee Outstandings",
                       {{QStringLiteral("Student Name"), 3000, 1},
                        {QStringLiteral("Regd. No."), 1400, 1},
                        {QStringLiteral("Class"), 1500, 1},
                        {QStringLiteral("Sec."), 600, 1},
                        {QStringLiteral("Roll No."), 850, 1},
                        {QStringLiteral("Fee Month"), 1700, 1},
                        {QStringLiteral("Gross"), 1200, 7},
                        {QStringLiteral("Paid"), 1200, 7},
                        {QStringLiteral("Dues"), 1200, 7}},
                       -1)};
    book.printList1 = listTable("Bills");
    book.printList2 = listTable("Receipts");
    book.printOwing = owingTable();
    const DateBounds range = dayBounds(day);
    try {
        // The balances count bills by date, with or without a student on record, while the day's
        // list joins Admission and skips amounts that are not above zero. Closing less opening can
        // therefore differ from the day's two totals.
        const auto [billsBefore, billsTo] = dayPair(
            cnn,
            monthSums(QStringLiteral("SELECT COALESCE(SUM(Gross), 0) FROM StudentFeestruct WHERE Sdate < ?"),
                      QStringLiteral("SELECT Sdate, SUM(Gross) FROM StudentFeestruct WHERE Sdate >= ? AND Sdate < ? "
                                     "GROUP BY Sdate")),
            range);
        const auto [paidBefore, paidTo] = adjustedBefore(cnn, "M", range);
        // Receipts less bills: 1000 billed and 400 received before the day give -600. The
        // admission book holds fees less receipts, so the signs of the two books cannot be
        // compared directly.
        page.opening = paidBefore - billsBefore;
        page.closing = paidTo - billsTo;
        {
            auto rs = cnn.query(QStringLiteral("SELECT S.Sno, A.Admissionno, A.Studentname, S.Gross FROM StudentFeestruct S "
                                               "JOIN Admission A ON A.Admissionno = S.Admissionno "
                                               "WHERE S.Sdate >= ? AND S.Sdate < ? ORDER BY A.Studentname, A.Admissionno, S.Sno"),
                                {range.from, range.until});
            studentDocuments(rs, page.grids[0], book.printList1, day, QStringLiteral("DBILL::"), QStringLiteral("DBILL::"),
                             QStringLiteral("BILL:;"));
        }
        receiptsOfDay(cnn, range, "M", page.grids[1], book.printList2);
        // The bills up to the day still open at its end, per student (bills of no
        // student record last, together). A bill was open then when it is open now
        // (the open bills' index) or when a receipt or a discount dated after the day
        // settled some of it: only those bills are read, not every bill of the year.
        auto rs = cnn.query(
            QStringLiteral(
                "WITH L AS (SELECT D.Tono, SUM(D.Adjust) AS Amt FROM [Money] M CROSS JOIN Moneydetail D "
                "WHERE D.Sno = M.Sno AND M.Sdate >= ? AND D.Type = 'M' GROUP BY D.Tono), "
                "Q AS (SELECT T.Billno, SUM(T.Disamt) AS Amt FROM StudentFeeDis H CROSS JOIN StudentFeeDisdetail T "
                "WHERE T.Sno = H.Sno AND H.Sdate >= ? GROUP BY T.Billno) "
                "SELECT A.Admissionno, A.Studentname, A.Registrationno, C.Class, X.[Section], A.Rollno, F.FeeMonthname, "
                "S.Gross, S.Paid - COALESCE(L.Amt, 0) - COALESCE(Q.Amt, 0) AS Paidthen, S.Sno "
                "FROM StudentFeestruct S LEFT JOIN Admission A ON A.Admissionno = S.Admissionno "
                "LEFT JOIN [Section] X ON X.Sectioncode = A.Sectioncode "
                "LEFT JOIN FeeMonth F ON F.FeeMonthno = S.Feemonth "
                "LEFT JOIN Class C ON C.Classcode = A.Classcode "
                "LEFT JOIN L ON L.Tono = S.Sno LEFT JOIN Q ON Q.Billno = S.Sno "
                "WHERE S.Sno IN (SELECT Sno FROM StudentFeestruct WHERE Gross > Paid UNION SELECT Tono FROM L "
                "UNION SELECT Billno FROM Q) "
                "AND S.Sdate < ? AND S.Gross > S.Paid - COALESCE(L.Amt, 0) - COALESCE(Q.Amt, 0) "
                "ORDER BY CASE WHEN A.Admissionno IS NULL THEN 1 ELSE 0 END, A.Studentname, A.Admissionno, S.Sdate, S.Sno"),
            {range.until, range.until, range.until});
        // The statement's three values are the same date, the day's end: receipts and discounts
        // from then on are taken off Paid, and bills dated before it are looked at. A bill of 1000
        // that is paid in full now, 600 of it later, had 400 paid then and is listed with dues of
        // 600.
        std::vector<output::ListRecord> records;
        while (rs.next()) {
            const bool known = !rs.isNull(0);
            const QString student = known ? studentText(rs.text(1), rs.integer(0)) : QString();
            const Money gross = rs.money(7);
            const Money paid = rs.money(8);
            // The key groups the bills of one student. Bills without a student share the key "-",
            // and as the statement puts them next to each other at the end they make one group.
            const QString key = known ? rs.text(0) : QStringLiteral("-");
            records.push_back({{key},
                               {student, text(rs, 2), text(rs, 3), text(rs, 4), text(rs, 5), text(rs, 6), gross.toString(),
                                paid.toString(), (gross - paid).toString()},
                               {gross, paid}});
            // The print gets each bill with the student's details repeated; the left-out repeats
            // and the total rows made below belong to the grid alone.
            book.printOwing.rows.append(
                {student, text(rs, 2), text(rs, 3), text(rs, 4), text(rs, 5), text(rs, 6), paise(gross), paise(paid)});
        }
        // Per student a TOTAL row from two bills; the GRAND TOTAL from two students.
        output::GroupedListSpec spec = listSpec(page.grids[2], {6, 7});
        output::GroupLevel student;
        // Name to roll number appear on the first bill of a student, while fee month and amounts
        // appear on each.
        student.firstRowOnly = {0, 1, 2, 3, 4};
        student.total = {QStringLiteral("TOTAL"), output::RowColour::RedText};
        // The builder sums gross and paid, columns 6 and 7; the dues in column 8 are worked out
        // from those two sums, here and in the grand total.
        student.adjust = [](output::ListRow &row, const output::ListRecord &) { setDues(row, 8); };
        spec.levels = {student};
        spec.grand = {QStringLiteral("GRAND TOTAL"), output::RowColour::RedText};
        spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
        spec.adjustGrand = [](output::ListRow &row) { setDues(row, 8); };
        appendListRows(page.grids[2], output::buildGroupedList(spec, records).rows);
    } catch (const std::exception &e) {
        setFailure(book, e);
    }
    return book;
}

// ---------------------------------------------------------------------------------
// School fee heads: the accounts that a bill line or an admission-fee line names.


DayBook RaridiFeeDayBook(db::Connection &cnn, const Date &day)
{
    DayBook book = startBook(day, ZeroSide::Dr);
    BookPage &page = book.page;
    const QList<BookColumn> dayColumns{{QStringLiteral("Fee Head"), 4000, 1}, {QStringLiteral("Amount"), 2000, 7, 1}};
    page.grids = {grid(" Receipts ( Today ) ", "Total Receipts :", "Receipts", dayColumns, -1),
                  grid(" Payments ( Today ) ", "Total Payments :", "Payments", dayColumns, -1),
                  grid("Raridi Fees Status Till Today ( Head Wise )  ", "", "Raridi Fees Status Till Today ( Head Wise )",
                       {{QStringLiteral("Raridi Fee Head"), 6000, 1},
                        {QStringLiteral("Cr Amount"), 2200, 7, 1},
                        {QStringLiteral("Dr Amount"), 2200, 7, 1},
                        {QStringLiteral("Balance"), 2200, 7, 1}},
                       -1)};
    // This table has three columns, though addLine appends four values to a row. The rows carry an
    // empty Mno until the loop at the end of the try removes it, so a row added after that loop
    // would not fit the table.
    book.printList1 = DataTable({QStringLiteral("Mdate"), QStringLiteral("Party"), QStringLiteral("Amount")}, {},
                                {QStringLiteral("Amount")});
    book.printList2 = book.printList1;
    book.printOwing = DataTable({QStringLiteral("Pcode"), QStringLiteral("Party"), QStringLiteral("Cramount"),
                                 QStringLiteral("Dramount")},
                                {}, {QStringLiteral("Cramount"), QStringLiteral("Dramount")});
    const DateBounds range = dayBounds(day);
    try {
        // The fee heads' lines up to the day's end, summed per head in one statement: the
        // heads (the accounts that bill lines or admission fee lines name) found value by
        // value in those lines' indexes on the head, not by reading every line; each
        // head's lines through its own part of the ledger's (Pcode, Mdate, ...) index,
        // which holds the amounts. The day's sums, and all.
        auto rs = cnn.query(QStringLiteral("WITH RECURSIVE F(Head) AS (SELECT MIN(Feeno) FROM StudentFeestructdetail "
                                           "UNION ALL SELECT (SELECT MIN(T.Feeno) FROM StudentFeestructdetail T "
                                           "WHERE T.Feeno > F.Head) FROM F WHERE F.Head IS NOT NULL), "
                                           "A(Head) AS (SELECT MIN(Fee) FROM AdmissionFeedetail "
                                           "UNION ALL SELECT (SELECT MIN(T.Fee) FROM AdmissionFeedetail T "
                                           "WHERE T.Fee > A.Head) FROM A WHERE A.Head IS NOT NULL) "
                                           "SELECT P.Pcode, P.Pname, "
                                           "COALESCE(SUM(CASE WHEN D.Mdate >= ? THEN D.Dramount ELSE 0 END), 0), "
                                           "COALESCE(SUM(CASE WHEN D.Mdate >= ? THEN D.Cramount ELSE 0 END), 0), "
                                           "COALESCE(SUM(D.Cramount), 0), COALESCE(SUM(D.Dramount), 0) "
                                           "FROM Party P CROSS JOIN Voucherdetail D "
                                           "WHERE P.Pcode IN (SELECT Head FROM F UNION SELECT Head FROM A) "
                                           "AND D.Pcode = P.Pcode AND D.Mdate < ? "
                                           "GROUP BY P.Pcode, P.Pname ORDER BY P.Pname, P.Pcode"),
                            {range.from, range.from, range.until});
        // F and A each step through an index from one head to the next larger: heads 5, 9 and 12
        // give 5, 9, 12 and null. The null ends the recursion and matches no account. The UNION
        // names a head once, even when bills and admission fees both use it.
        std::vector<output::ListRecord> status;
        while (rs.next()) {
            const QString name = text(rs, 1);
            const Money dayDr = rs.money(2), dayCr = rs.money(3), cr = rs.money(4), dr = rs.money(5);
            // The sums run to the day's end, so the day's own part is taken off for the opening.
            // Debits of 900 with 200 on the day and credits of 500 with 50 on the day give (900 -
            // 200) - (500 - 50) = 250 before and 400 after.
            page.opening += (dr - dayDr) - (cr - dayCr);
            page.closing += dr - cr;
            // A head's debits of the day go to the receipts list and its credits to the payments
            // list, so a head with both has a row in each. The references are empty because a sum
            // per head has no single voucher.
            if (dayDr > Money())
                addLine(page.grids[0], book.printList1, day, {name, dayDr.toString()}, QString(), dayDr, name, QString());
            if (dayCr > Money())
                addLine(page.grids[1], book.printList2, day, {name, dayCr.toString()}, QString(), dayCr, name, QString());
            // A head with ledger lines stays in the status list even when its two sides cancel
            // out. The sums are given credit first, like columns 1 and 2.
            status.push_back({{}, {name, cr.toString(), dr.toString(), balanceText(dr, cr, ZeroSide::Dr)}, {cr, dr}});
            book.printOwing.rows.append({rs.integer(0), name, paise(cr), paise(dr)});
        }
        // The GRAND TOTAL, in red, from two heads.
        output::GroupedListSpec spec = listSpec(page.grids[2], {1, 2});
        spec.grand = {QStringLiteral("GRAND TOTAL"), output::RowColour::RedText};
        spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
        spec.blankBeforeGrand = false;
        spec.adjustGrand = [](output::ListRow &row) {
            // amounts[0] is the credit sum and amounts[1] the debit sum, while balanceText takes
            // the debit first; hence the turned order.
            row.cells[3] = balanceText(row.amounts[1], row.amounts[0], ZeroSide::Dr);
        };
        appendListRows(page.grids[2], output::buildGroupedList(spec, status).rows);
        // The print's lists have no voucher column.
        for (DataTable *t : {&book.printList1, &book.printList2})
            for (QVariantList &r : t->rows)
                r.removeAt(2);
    } catch (const std::exception &e) {
        setFailure(book, e);
    }
    return book;
}

// ---------------------------------------------------------------------------------
// Admissions: the admission fee of each admission (Admissionfee) and the receipts' type
// 'A' items.

DayBook AdmissionDayBook(db::Connection &cnn, const Date &day)
{
    DayBook book = startBook(day, ZeroSide::Dr);
    BookPage &page = book.page;
    page.grids = {grid(" Admission Debits ( Today ) ", "Total Adm.Debits:", "Admission Debits ( Today )",
                       {{QStringLiteral("Student Name"), 3000, 1},
                        {QStringLiteral("Class"), 1500, 1},
                        {QStringLiteral("Amount"), 1500, 7}},
                       0),
                  grid(" Admission Fee Receipts ( Today ) ", "Total Adm.Receipts:", "Admission Fee Receipts ( Today )",
                       {{QStringLiteral("Student Name"), 3000, 1},
                        {QStringLiteral("Receipt No."), 1500, 1},
                        {QStringLiteral("Amount"), 1500, 7}}),
                  grid(" Admission Outstandings ", "", "Admission Fee Outstandings",
                       {{QStringLiteral("Student Name"), 3000, 1},
                        {QStringLiteral("Regd. No."), 1200, 1},
                        {QStringLiteral("Class"), 1300, 1},
                        {QStringLiteral("Sec."), 600, 1},
                        {QStringLiteral("Roll No."), 850, 1},
                        {QStringLiteral("Adm No./Date"), 1500, 1},
                        {QStringLiteral("Gross"), 1400, 7},
                        {QStringLiteral("Paid"), 1400, 7},
                        {QStringLiteral("Dues"), 1400, 7}},
                       -1)};
    book.printList1 = listTable("Admissions");
    book.printList2 = listTable("Receipts");
    book.printOwing = owingTable();
    const DateBounds range = dayBounds(day);
    try {
        // The fee is dated by the student's admission date, in these balances as well as in the
        // day's list and the outstandings.
        const auto [feesBefore, feesTo] = dayPair(
            cnn,
            monthSums(QStringLiteral("SELECT COALESCE(SUM(F.NetAmount), 0) FROM Admissionfee F "
                                     "JOIN Admission A ON A.Admissionno = F.Admissionno WHERE A.Admissiondate < ?"),
                      QStringLiteral("SELECT A.Admissiondate, SUM(F.NetAmount) FROM Admissionfee F "
                                     "JOIN Admission A ON A.Admissionno = F.Admissionno "
                                     "WHERE A.Admissiondate >= ? AND A.Admissiondate < ? GROUP BY A.Admissiondate")),
            range);
        const auto [paidBefore, paidTo] = adjustedBefore(cnn, "A", range);
        // Fees less receipts: 5000 charged and 2000 received before the day give an opening of
        // 3000.
        page.opening = feesBefore - paidBefore;
        page.closing = feesTo - paidTo;
        {
            auto rs = cnn.query(QStringLiteral("SELECT A.Admissionno, A.Studentname, C.Class, F.NetAmount FROM Admissionfee F "
                                               "JOIN Admission A ON A.Admissionno = F.Admissionno "
                                               "LEFT JOIN Class C ON C.Classcode = A.Classcode "
                                               "WHERE A.Admissiondate >= ? AND A.Admissiondate < ? "
                                               "ORDER BY A.Studentname, A.Admissionno"),
                                {range.from, range.until});
            while (rs.next()) {
                const Money amount = rs.money(3);
                if (amount <= Money())
                    continue;
                // The print's Mno column takes the class in this book, like the second column of
                // the grid, where other books have a document number.
                const QString student = studentText(rs.text(1), rs.integer(0));
                // The admission number is the row's key; the name stays as it is shown.
                addLine(page.grids[0], book.printList1, day, {student, text(rs, 2), amount.toString()},
                        QStringLiteral("ADM::") + rs.text(0), amount, student, text(rs, 2));
            }
        }
        receiptsOfDay(cnn, range, "A", page.grids[1], book.printList2);
        auto rs = cnn.query(
            QStringLiteral("SELECT A.Admissionno, A.Studentname, A.Registrationno, C.Class, X.[Section], A.Rollno, "
                           "A.Admissiondate, F.NetAmount, F.Paid - COALESCE(L.Amt, 0) AS Paidthen "
                           "FROM Admissionfee F JOIN Admission A ON A.Admissionno = F.Admissionno "
                           "LEFT JOIN [Section] X ON X.Sectioncode = A.Sectioncode "
                           "LEFT JOIN Class C ON C.Classcode = A.Classcode "
                           "LEFT JOIN %1 L ON L.Tono = F.Admissionno "
                           "WHERE A.Admissiondate < ? AND F.NetAmount > F.Paid - COALESCE(L.Amt, 0) "
                           "ORDER BY A.Studentname, A.Classcode, A.Admissionno")
                .arg(laterAdjustments("A")),
            {range.until, range.until});
        std::vector<output::ListRecord> owing;
        while (rs.next()) {
            // The paid amount is the stored Paid less the receipts dated after the day, so an
            // admission fee settled since then is still listed, with the dues of that day.
            const Money g = rs.money(7), p = rs.money(8);
            // For number 12 studentText gives two spaces and 12, and mid(1) leaves one of them;
            // with the date the cell reads " 12::05/04/24". For -5 the text starts with the minus
            // sign.
            const QString admitted = studentText(QString(), rs.integer(0)).mid(1) + QStringLiteral("::")
                + rs.date(6).format(QStringLiteral("dd/MM/yy"));
            // The key list is empty because the spec below has no group levels: the fees form one
            // run, and its total comes at the end.
            owing.push_back({{},
                             {text(rs, 1), text(rs, 2), text(rs, 3), text(rs, 4), text(rs, 5), admitted, g.toString(),
                              p.toString(), (g - p).toString()},
                             {g, p}});
            QString printed = admitted;
            printed.replace(QStringLiteral("::"), QStringLiteral(":;"));
            book.printOwing.rows.append(
                {text(rs, 1), text(rs, 2), text(rs, 3), text(rs, 4), text(rs, 5), printed, paise(g), paise(p)});
        }
        // From two fees an empty row and the yellow TOTAL row; an empty row last.
        output::GroupedListSpec spec = listSpec(page.grids[2], {6, 7});
        spec.grand = {QStringLiteral("TOTAL"), output::RowColour::YellowRed};
        spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
        spec.adjustGrand = [](output::ListRow &row) { setDues(row, 8); };
        spec.blankLast = true;
        appendListRows(page.grids[2], output::buildGroupedList(spec, owing).rows);
    } catch (const std::exception &e) {
        setFailure(book, e);
    }
    return book;
}

// ---------------------------------------------------------------------------------
// Sales to students: Sale (Payable, CurPaid) and the receipts' type 'S' items.

DayBook SalesDayBook(db::Connection &cnn, const Date &day)
{
    DayBook book = startBook(day, ZeroSide::Cr);
    BookPage &page = book.page;
    page.grids = {grid(" Today Sales ", "Total Sales :", "Today Sales",
                       {{QStringLiteral("Student Name"), 3300, 1},
                        {QStringLiteral("Inv No."), 1200, 1},
                        {QStringLiteral("Amount"), 1500, 7}}),
                  grid("Todays Sales Receipt ", "Total Receipts :", "Sales Receipts",
                       {{QStringLiteral("Student Name"), 3300, 1},
                        {QStringLiteral("Receipt No."), 1300, 1},
                        {QStringLiteral("Amount"), 1500, 7}}),
                  grid(" Sales Outstandings ", "", "Sales Outstandings",
                       {{QStringLiteral("S.No./S.Date"), 1500, 1},
                        {QStringLiteral("Student Name"), 2900, 1},
                        {QStringLiteral("Regd. No."), 1400, 1},
                        {QStringLiteral("Class"), 1500, 1},
                        {QStringLiteral("Section"), 850, 1},
                        {QStringLiteral("Roll.No."), 850, 1},
                        {QStringLiteral("Gross"), 1200, 7},
                        {QStringLiteral("Paid"), 1200, 7},
                        {QStringLiteral("Dues"), 1200, 7}},
                       -1)};
    book.printList1 = listTable("Sales");
    book.printList2 = listTable("Receipts");
    book.printOwing = owingTable();
    const DateBounds range = dayBounds(day);
    try {
        // Paid on the invoices less sold, before the day and before the next one.
        const auto [owedBefore, owedTo] = dayPair(
            cnn,
            monthSums(QStringLiteral("SELECT COALESCE(SUM(CurPaid - Payable), 0) FROM Sale WHERE Sdate < ?"),
                      QStringLiteral("SELECT Sdate, SUM(CurPaid - Payable) FROM Sale WHERE Sdate >= ? AND Sdate < ? "
                                     "GROUP BY Sdate")),
            range);
        const auto [paidBefore, paidTo] = adjustedBefore(cnn, "S", range);
        // An invoice of 1000 with 300 in CurPaid and 500 by receipt counts -700 + 500 = -200, so
        // 200 is still owed. Sales to an account of no student count here too, but the lists join
        // Admission by account code and leave them out.
        page.opening = owedBefore + paidBefore;
        page.closing = owedTo + paidTo;
        {
            auto rs = cnn.query(QStringLiteral("SELECT S.Sno, A.Admissionno, A.Studentname, S.Payable FROM Sale S "
                                               "JOIN Admission A ON A.Pcode = S.Pcode WHERE S.Sdate >= ? AND S.Sdate < ? "
                                               "ORDER BY A.Studentname, A.Admissionno, S.Sno"),
                                {range.from, range.until});
            // The key's prefix comes from the shared document kind and not from the INV:: shown in
            // the cell, so a change to the shown prefix does not alter the key.
            studentDocuments(rs, page.grids[0], book.printList1, day, QStringLiteral("INV::"),
                             QString::fromLatin1(common::DocKind::Sale) + QStringLiteral("::"), QStringLiteral("INV:;"));
        }
        receiptsOfDay(cnn, range, "S", page.grids[1], book.printList2);
        // Each invoice's receipts up to the day's end, in one grouped subquery.
        auto rs = cnn.query(
            QStringLiteral("SELECT S.Sno, S.Sdate, A.Studentname, A.Registrationno, C.Class, X.[Section], A.Rollno, "
                           "S.Payable, S.CurPaid + COALESCE(R.Amt, 0) AS Paidthen "
                           "FROM Sale S JOIN Admission A ON A.Pcode = S.Pcode "
                           "LEFT JOIN [Section] X ON X.Sectioncode = A.Sectioncode "
                           "LEFT JOIN Class C ON C.Classcode = A.Classcode "
                           "LEFT JOIN (SELECT D.Tono, SUM(D.Adjust) AS Amt FROM Moneydetail D JOIN [Money] M ON M.Sno = D.Sno "
                           "WHERE D.Type = 'S' AND M.Sdate < ? GROUP BY D.Tono) R ON R.Tono = S.Sno "
                           "WHERE S.Sdate < ? AND S.Payable > S.CurPaid + COALESCE(R.Amt, 0) ORDER BY S.Sdate, S.Sno"),
            {range.until, range.until});
        while (rs.next()) {
            // Paid is CurPaid plus the receipts up to the day's end, where the fee and admission
            // books start from the stored Paid and take later receipts off. An invoice of 1000
            // with 300 in CurPaid and 500 by receipt shows 800 paid and 200 due.
            const Money gross = rs.money(7), paid = rs.money(8);
            const QString no = rs.text(0).trimmed();
            const Date sold = rs.date(1);
            // The rows go straight into the grid, by date and number, without the grouped list
            // builder and so without a total row. Each carries its dues as the row's amount.
            page.grids[2].rows.push_back({BookRowKind::Line,
                                          {no + QStringLiteral(" [") + sold.toString() + QStringLiteral("]"), text(rs, 2),
                                           text(rs, 3), text(rs, 4), text(rs, 5), text(rs, 6), gross.toString(),
                                           paid.toString(), (gross - paid).toString()},
                                          QString(),
                                          gross - paid});
            // The shared layout begins with the student, so the invoice number and date move from
            // the grid's first column to the place of Feemonth.
            book.printOwing.rows.append({text(rs, 2), text(rs, 3), text(rs, 4), text(rs, 5), text(rs, 6),
                                         no + QStringLiteral(":;") + sold.format(QStringLiteral("dd/MM/yy")), paise(gross),
                                         paise(paid)});
        }
    } catch (const std::exception &e) {
        setFailure(book, e);
    }
    return book;
}

// ---------------------------------------------------------------------------------
// Suppliers (the purchase group, Raridi.PurAccno) and the purchase invoices.

namespace {

// A line of the supplier lists before sorting, used for credits and payments alike. The grid shows
// ref, which is also the row's key once trimmed; printed is the form that goes to the print.
struct Credit {
    QString party;
    QString ref;
    QString printed;
    Money amount;
};

void addCredits(std::vector<Credit> &credits, BookGrid &g, DataTable &print, const Date &day)
{
    // The credits come from two statements and neither has an ORDER BY, so the lists are sorted
    // here, by party and then reference. The stable sort leaves equal lines in the order in which
    // they were read.
    std::stable_sort(credits.begin(), credits.end(), [](const Credit &a, const Credit &b) {
        if (a.party != b.party)
            return referenceLess(a.party, b.party);
        return referenceLess(a.ref, b.ref);
    });
    for (const Credit &c : credits)
        addLine(g, print, day, {c.party, c.ref, c.amount.toString()}, c.ref.trimmed(), c.amount, c.party, c.printed);
}

// Debits less credits of an account group's accounts before `cutoff`.
Money groupBalance(db::Connection &cnn, const db::Param &group, const Date &cutoff)
{
    // The cutoff day itself is not counted: the books pass the start of the day for the opening
    // and the start of the next day for the closing.
    const auto [dr, cr] = twoSums(cnn,
                                  QStringLiteral("SELECT COALESCE(SUM(D.Dramount), 0), COALESCE(SUM(D.Cramount), 0) "
                                                 "FROM Voucherdetail D WHERE D.Mdate < ? AND D.Pcode IN "
                                                 "(SELECT Pcode FROM Party WHERE Acctype = ?)"),
                                  {cutoff, group});
    return dr - cr;
}

// The comma is put in even when a part is empty: an empty first part and 12 give ", 12".
QString joinedTexts(const QString &a, const QString &b) { return a + QStringLiteral(", ") + b; }

} // namespace

DayBook PurchaseDayBook(db::Connection &cnn, const Date &day)
{
    DayBook book = startBook(day, ZeroSide::Cr);
    BookPage &page = book.page;
    const QList<BookColumn> dayColumns{{QStringLiteral("Party Name"), 3000, 1},
                                       {QStringLiteral("Inv./Vch.No."), 1500, 1},
                                       {QStringLiteral("Amount"), 1500, 7, 1}};
    page.grids = {grid(" Today Purchase Party Credits ", "Total Credit :", "Today Purchase", dayColumns),
                  grid("Todays Purchase Party Payments ", "Total Payments :", "Purchase Payments", dayColumns),
                  grid(" Purchase Outstandings ", "", "Purchase Outstandings",
                       {{QStringLiteral("Party Name"), 3000, 1},
                        {QStringLiteral("Address"), 2500, 1},
                        {QStringLiteral("City"), 1500, 1},
                        {QStringLiteral("Phone"), 1500, 1},
                        {QStringLiteral("Cr Amount"), 1300, 7},
                        {QStringLiteral("Dr Amount"), 1300, 7},
                        {QStringLiteral("Balance"), 1500, 7}},
                       -1)};
    book.printList1 = listTable("Credits");
    // Mno stands before Party in this table. Its rows are first filled in the usual order and
    // swapped afterwards.
    book.printList2 = DataTable({QStringLiteral("Mdate"), QStringLiteral("Mno"), QStringLiteral("Party"),
                                 QStringLiteral("Amount")},
                                {}, {QStringLiteral("Amount")});
    book.printOwing = owingTable();
    const DateBounds range = dayBounds(day);
    try {
        // The accounts of this group make up the balances, the voucher lines and the outstandings,
        // while the purchase invoices are not limited to it. The setting is read inside the try,
        // so that a failed read also ends in setFailure.
        const db::Param group = bookGroupParam(bookGroupSetting(cnn, "PurAccno"));
        // Debits less credits, so money owed to suppliers is negative: credits of 5000 and debits
        // of 3000 give -2000.
        page.opening = groupBalance(cnn, group, range.from);
        page.closing = groupBalance(cnn, group, range.until);
        // The day's purchase invoices (any supplier) and the day's other credits of the
        // group: every line, two equal ones two rows.
        std::vector<Credit> credits, payments;
        {
            auto rs = cnn.query(QStringLiteral("SELECT P.Pname, U.Sno, U.Payable FROM Purchase U JOIN Party P ON P.Pcode = U.Pcode "
                                               "WHERE U.Sdate >= ? AND U.Sdate < ?"),
                                {range.from, range.until});
            // Invoices are listed from their own table. The next statement leaves out ledger lines
            // whose Purchase is not zero, so that an invoice does not appear a second time through
            // its ledger line; a null there counts as zero.
            while (rs.next())
                if (rs.money(2) > Money())
                    credits.push_back({text(rs, 0), QStringLiteral("PUR:: ") + rs.text(1).trimmed(),
                                       QStringLiteral("PUR:;") + rs.text(1).trimmed(), rs.money(2)});
        }
        {
            auto rs = cnn.query(QStringLiteral("SELECT P.Pname, D.Mno, D.Cramount, D.Dramount FROM Voucherdetail D "
                                               "JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate >= ? AND D.Mdate < ? "
                                               "AND P.Acctype = ? AND COALESCE(D.Purchase, 0) = 0"),
                                {range.from, range.until, group});
            while (rs.next()) {
                // A ledger line with both sides above zero gives a row in each list. The voucher
                // number serves unchanged as the shown and as the printed text.
                const QString mno = rs.text(1);
                if (rs.money(2) > Money())
                    credits.push_back({text(rs, 0), mno, mno, rs.money(2)});
                if (rs.money(3) > Money())
                    payments.push_back({text(rs, 0), mno, mno, rs.money(3)});
            }
        }
        addCredits(credits, page.grids[0], book.printList1, day);
        addCredits(payments, page.grids[1], book.printList2, day);
        // Has to run once, after addCredits has filled the rows; a second pass would put the
        // columns back.
        for (QVariantList &r : book.printList2.rows)
            r.swapItemsAt(1, 2); // Mdate, Mno, Party, Amount
        // Each supplier's credits and debits up to the day's end.
        auto rs = cnn.query(QStringLiteral("SELECT P.Pcode, MIN(P.Pname), MIN(P.Address1), MIN(P.Address2), MIN(P.City), "
                                           "MIN(P.Phone), MIN(P.State), COALESCE(SUM(D.Cramount), 0), "
                                           "COALESCE(SUM(D.Dramount), 0) FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                           "WHERE D.Mdate < ? AND D.Pcode IN (SELECT Pcode FROM Party WHERE Acctype = ?) "
                                           "GROUP BY P.Pcode ORDER BY MIN(P.Pname), P.Pcode"),
                            {range.until, group});
        while (rs.next()) {
            // A supplier with equal sides is left out. The others can stand on either side:
            // credits of 5000 and debits of 3000 leave 2000 in credit and a row amount of -2000,
            // while one paid in advance has the larger debits.
            const Money cr = rs.money(7), dr = rs.money(8);
            if (cr == dr)
                continue;
            page.grids[2].rows.push_back({BookRowKind::Line,
                                          {text(rs, 1), joinedTexts(text(rs, 2), text(rs, 3)), text(rs, 4), text(rs, 5),
                                           cr.toString(), dr.toString(), balanceText(dr, cr, ZeroSide::Cr)},
                                          QString(),
                                          dr - cr});
            // The shared columns are filled by position: city under Regno, state under Class and
            // phone under Feemonth, with Section and Rollno empty. The address goes to the grid
            // alone.
            book.printOwing.rows.append(
                {text(rs, 1), text(rs, 4), text(rs, 6), QString(), QString(), text(rs, 5), paise(cr), paise(dr)});
        }
    } catch (const std::exception &e) {
        setFailure(book, e);
    }
    return book;
}

// ---------------------------------------------------------------------------------
// Employees: the employee group's accounts (Raridi.Employeeaccno); the outstandings per
// employee (Empmaster) on the employee's own account.

DayBook EmployeesDayBook(db::Connection &cnn, const Date &day)
{
    DayBook book = startBook(day, ZeroSide::Cr);
    BookPage &page = book.page;
    const QList<BookColumn> dayColumns{{QStringLiteral("Employee Name"), 3000, 1},
                                       {QStringLiteral("Voucher No."), 1700, 1},
                                       {QStringLiteral("Amount"), 1300, 7, 1}};
    page.grids = {grid(" Employee Credit ( Today ) ", "Total Credits :", "Credit", dayColumns),
                  grid(" Employee Payments ( Today ) ", "Total Payments :", "Payments", dayColumns),
                  grid(" Employee Outstandings Till Today ", "", "Employee Outstandings",
                       {{QStringLiteral("Employee Name"), 2500, 1},
                        {QStringLiteral("Designation"), 2500, 1},
                        {QStringLiteral("Department"), 1500, 1},
                        {QStringLiteral("Phone"), 1500, 1},
                        {QStringLiteral("Cr Amount"), 1500, 7},
                        {QStringLiteral("Dr Amount"), 1500, 7},
                        {QStringLiteral("Balance"), 1500, 7}},
                       -1)};
    book.printList1 = listTable("Credits");
    book.printList2 = listTable("Payments");
    book.printOwing = owingTable();
    const DateBounds range = dayBounds(day);
    try {
        // The balances cover the accounts of this group, while the outstandings below go by the
        // accounts in Empmaster. An account found in one and not in the other makes the closing
        // differ from the sum of the list.
        const db::Param group = bookGroupParam(bookGroupSetting(cnn, "Employeeaccno"));
        page.opening = groupBalance(cnn, group, range.from);
        page.closing = groupBalance(cnn, group, range.until);
        // Per account and voucher number: the credits, and the debits not of a purchase.
        auto rs = cnn.query(QStringLiteral("SELECT P.Pcode, MIN(P.Pname), D.Mno, COALESCE(SUM(D.Cramount), 0), "
                                           "COALESCE(SUM(CASE WHEN COALESCE(D.Purchase, 0) = 0 THEN D.Dramount ELSE 0 END), 0) "
                                           "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                           "WHERE D.Mdate >= ? AND D.Mdate < ? AND P.Acctype = ? GROUP BY P.Pcode, D.Mno"),
                            {range.from, range.until, group});
        // The sums of one account under one voucher number, so several lines of a voucher show as
        // one row per side.
        struct Line {
            QString name;
            qint64 code;
            QString mno;
            Money cr, dr;
        };
        std::vector<Line> lines;
        while (rs.next())
            lines.push_back({text(rs, 1), rs.integer(0), rs.text(2), rs.money(3), rs.money(4)});
        // The statement has no ORDER BY. Comparing the code after the name keeps the vouchers of
        // two employees with the same name from mixing.
        std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
            if (a.name != b.name)
                return referenceLess(a.name, b.name);
            if (a.code != b.code)
                return a.code < b.code;
            return referenceLess(a.mno, b.mno);
        });
        // Debits that belong to a purchase were left out of these sums but are part of the
        // balances, so the two lists need not add up to closing less opening.
        for (const Line &l : lines) {
            // The grid and the row's key use the reference worked out from the stored number,
            // while the print takes the stored number itself, trimmed.
            const QString ref = common::SourceToVoucherRef(l.mno, cnn);
            if (l.cr > Money())
                addLine(page.grids[0], book.printList1, day, {l.name, ref, l.cr.toString()}, ref, l.cr, l.name, l.mno.trimmed());
            if (l.dr > Money())
                addLine(page.grids[1], book.printList2, day, {l.name, ref, l.dr.toString()}, ref, l.dr, l.name, l.mno.trimmed());
        }
        // One row per employee in service by the day: the latest service record up to
        // the day, the employee's own lines up to the day counted once.
        auto os = cnn.query(
            QStringLiteral("SELECT E.Empno, E.Empname, G.Designation, T.Department, E.Cphone, E.Pphone, V.Cr, V.Dr "
                           "FROM Empmaster E "
                           "JOIN (SELECT Pcode, COALESCE(SUM(Cramount), 0) AS Cr, COALESCE(SUM(Dramount), 0) AS Dr "
                           "FROM Voucherdetail WHERE Mdate < ? AND Pcode IN (SELECT Pcode FROM Empmaster) GROUP BY Pcode) V "
                           "ON V.Pcode = E.Pcode "
                           "JOIN EmpStatus S ON S.Sno = (SELECT S2.Sno FROM EmpStatus S2 WHERE S2.Empno = E.Empno "
                           "AND S2.Fromdate < ? ORDER BY S2.Fromdate DESC, S2.Sno DESC LIMIT 1) "
                           "LEFT JOIN Designation G ON G.Designationno = S.Designation "
                           "LEFT JOIN Department T ON T.Departmentno = S.Department "
                           "ORDER BY E.Empname, E.Empno"),
            {range.until, range.until});
        // The joins to the ledger sums and the service record are inner ones: an employee without
        // ledger lines up to the day, or whose first service record starts later, gets no row.
        // LIMIT 1 picks a single service record, so an employee with two of them is not listed
        // twice.
        while (os.next()) {
            // Credits of 8000 and debits of 6000 leave 2000 in credit and a row amount of -2000;
            // equal sides give no row.
            const Money cr = os.money(6), dr = os.money(7);
            if (cr == dr)
                continue;
            const QString phones = joinedTexts(text(os, 4), text(os, 5));
            page.grids[2].rows.push_back({BookRowKind::Line,
                                          {text(os, 1), text(os, 2), text(os, 3), phones, cr.toString(), dr.toString(),
                                           balanceText(dr, cr, ZeroSide::Cr)},
                                          QString(),
                                          dr - cr});
            // The designation goes under Regno, the department under Class and the phones under
            // Feemonth; Section and Rollno stay empty.
            book.printOwing.rows.append({text(os, 1), text(os, 2), text(os, 3), QString(), QString(), phones, paise(cr),
                                         paise(dr)});
        }
    } catch (const std::exception &e) {
        setFailure(book, e);
    }
    return book;
}

// Chooses the book by kind; the result is computed anew on each call, apart from the month sums.
// The switch has no default label, so a new kind needs its own case here: a value without one
// falls through to an empty DayBook.
DayBook computeDayBook(DayBookKind kind, db::Connection &cnn, const Date &day)
{
    switch (kind) {
    case DayBookKind::MonthlyFee: return MonthlyFeeDayBook(cnn, day);
    case DayBookKind::RaridiFee: return RaridiFeeDayBook(cnn, day);
    case DayBookKind::Admission: return AdmissionDayBook(cnn, day);
    case DayBookKind::Sales: return SalesDayBook(cnn, day);
    case DayBookKind::Purchase: return PurchaseDayBook(cnn, day);
    case DayBookKind::Employees: return EmployeesDayBook(cnn, day);
    }
    return {};
}

} // namespace raridi::accounts
