/*
 * Turns bill lines and admission-fee lines into the grids of the fee register, in two separate
 * stages. The read functions fetch the fee heads and then the charges, both inside one snapshot;
 * the charges come through one UNION query that readCharges folds into a FeeCharge per source, day
 * or code, and head. The build functions touch no database: they pivot those charges into a column
 * per head, adding each to its row's cells and to the column sums in the same loop, so the grand
 * total agrees with the rows above it. A builder needs data read for its own level, since the
 * month grid places charges by day and the other grids by code.
 */
#include "registers/feeregister/SchoolFeeRegister.h"

#include "common/DateEntry.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>

namespace raridi::registers {

using output::RegisterColour;
using output::RegisterColumn;
using output::RegisterRow;
using output::RegisterRowKind;
using output::RegisterView;

namespace {

// A cell that shows an amount once one was added, and stays empty before.
struct AmountCell {
    std::optional<Money> value;
    // Adding zero also fills the cell, so a charge with nothing paid prints a zero under PAID,
    // while a row without charges prints nothing there.
    void add(Money m) { value = value.value_or(Money()) + m; }
    QString text() const { return value ? value->toString() : QString(); }
};

// Without a measuring function every heading counts as 0 wide, which makes the callers fall back
// to their standard widths.
int measured(const output::HeadingMeasure &measure, const QString &heading)
{
    return measure ? measure(heading) : 0;
}

RegisterColumn amountColumn(const QString &heading, int width, double points)
{
    RegisterColumn c;
    c.heading = heading;
    c.widthTw = width;
    c.align = 7;
    c.headingAlign = 1;
    c.headingPoints = points;
    return c;
}

// The pivot of the register's heads, with the unheaded column when a charge needs it.
output::CodePivot pivotFor(const std::vector<output::PivotHead> &heads, const std::vector<const FeeCharge *> &counted)
{
    // The extra column must be settled before anyone takes the pivot's size or indexes, because
    // both depend on it. Only counted charges are looked at, so a charge outside the shown months
    // can't open a column that would then stay empty.
    output::CodePivot pivot(heads);
    for (const FeeCharge *c : counted)
        if (!pivot.isHead(c->head)) {
            pivot.addUnheadedColumn();
            break;
        }
    return pivot;
}

// One level's query: each half's key columns (a day, or a code and a name), tables
// and condition.
struct ChargeHalves {
    QString billKeys, billFrom, billWhere;
    QString admissionKeys, admissionFrom, admissionWhere;
};

// The two halves joined by UNION ALL, each tagged with its source. PostgreSQL sums each
// group itself; SQLite would sort every line for it (about a second for a year of
// 36,000 bills), so there the lines come one by one and are summed in readCharges.
QString chargeSql(db::Connection &cnn, const ChargeHalves &h)
{
    // Both forms return the same columns in the same order: source, key columns, head, amount,
    // paid. Only the number of rows per group differs, so readCharges can treat them alike.
    const bool serverSums = cnn.backend() != db::Backend::SQLite;
    // At month level on SQLite the first half reads "SELECT 1 AS Type, b.Sdate, d.Feeno, d.Amount,
    // d.Paid FROM ..."; on a summing server the last two become SUM(d.Amount), SUM(d.Paid).
    auto half = [serverSums](int type, const QString &keys, const QString &head, const QString &amount,
                             const QString &paid, const QString &from, const QString &where) {
        QString s = QStringLiteral("SELECT %1 AS Type, %2, %3, ").arg(type).arg(keys, head);
        s += serverSums ? QStringLiteral("SUM(%1), SUM(%2)").arg(amount, paid) : amount + QStringLiteral(", ") + paid;
        s += QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") + where;
        // The key text is reused whole, so at class or student level the name is grouped together
        // with its code, as PostgreSQL demands of a selected column that is not summed.
        if (serverSums)
            s += QStringLiteral(" GROUP BY ") + keys + QStringLiteral(", ") + head;
        return s;
    };
    // The bill half stands first, so its placeholders take the first parameters and those of the
    // admission half follow.
    return half(1, h.billKeys, QStringLiteral("d.Feeno"), QStringLiteral("d.Amount"), QStringLiteral("d.Paid"),
                h.billFrom, h.billWhere) +
           QStringLiteral(" UNION ALL ") +
           half(2, h.admissionKeys, QStringLiteral("f.Fee"), QStringLiteral("f.Charge"), QStringLiteral("f.Paid"),
                h.admissionFrom, h.admissionWhere);
}

// The charges of both sources summed by source, day (or code) and head; a Null amount
// adds nothing.
void readCharges(db::Connection &cnn, const QString &sql, const db::Params &params, bool byDay,
                 std::vector<FeeCharge> &out)
{
    // The source is part of the key, so a bill and an admission fee of the same day and head stay
    // two charges.
    struct Key {
        int source;
        qint64 at; // the day's number, or the code
        qint64 head;
        bool operator==(const Key &o) const { return source == o.source && at == o.at && head == o.head; }
    };
    struct KeyHash {
        size_t operator()(const Key &k) const
        {
            // The shift keeps a swapped pair apart: with plain integer hashes, 5 and 7 give 11
            // where 7 and 5 give 13. A collision costs only time, as operator== compares the full
            // key.
            return std::hash<qint64>()(k.at) ^ (std::hash<qint64>()(k.head) << 1) ^ size_t(k.source);
        }
    };
    // Holds positions in `out` rather than pointers, because push_back may move the elements.
    std::unordered_map<Key, size_t, KeyHash> at;
    auto rs = cnn.query(sql, params);
    // By day the columns are source, day, head; by code they are source, code, name, head. Amount
    // and paid come right after the head in both, hence head + 1 and head + 2 below.
    const int head = byDay ? 2 : 3;
    while (rs.next()) {
        const int source = int(rs.integer(0));
        const Date day = byDay ? rs.date(1) : Date();
        const Key key{source, byDay ? day.qdate().toJulianDay() : rs.integer(1), rs.integer(head)};
        auto it = at.find(key);
        if (it == at.end()) {
            FeeCharge c;
            c.source = source == 2 ? ChargeSource::Admission : ChargeSource::Bill;
            c.day = day;
            if (!byDay) {
                c.code = key.at;
                c.name = rs.text(2);
            }
            c.head = key.head;
            // The size before push_back is the position the new charge is about to take.
            it = at.emplace(key, out.size()).first;
            out.push_back(std::move(c));
        }
        FeeCharge &c = out[it->second];
        c.amount += rs.money(head + 1);
        c.paid += rs.money(head + 2);
    }
}

// The caller must already hold a ReadSnapshot; this function opens none, so that the reading of
// the financial year can share it.
MonthWiseFeeRegister readMonths(db::Connection &cnn, const Date &firstDay, const Date &lastDay)
{
    MonthWiseFeeRegister out;
    out.months = output::monthRows(firstDay, lastDay, QStringLiteral("MMM yyyy"));
    out.data.heads = readFeeRegisterHeads(cnn);
    // The heads are still returned, so the grid keeps its columns; first() and last() below need a
    // list that is not empty.
    if (out.months.isEmpty())
        return out;
    // By day and head in each source, the days bucketed into their months by the builder.
    const Date from = out.months.first().first, after = out.months.last().last.addDays(1);
    ChargeHalves h;
    h.billKeys = QStringLiteral("b.Sdate");
    h.billFrom = QStringLiteral("StudentFeestruct b INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno");
    // The range is half open: for a year ending 31/03/2009 the upper bound is "before 01/04/2009",
    // which also takes in a last-day value that carries a time.
    h.billWhere = QStringLiteral("b.Sdate >= ? AND b.Sdate < ?");
    h.admissionKeys = QStringLiteral("a.Admissiondate");
    h.admissionFrom = QStringLiteral("Admission a INNER JOIN AdmissionFeedetail f ON f.Admissionno = a.Admissionno");
    h.admissionWhere = QStringLiteral("a.Admissiondate >= ? AND a.Admissiondate < ? AND f.Fee <> 0");
    // Each half has its own pair of placeholders, so the same two dates are passed twice.
    readCharges(cnn, chargeSql(cnn, h), {from, after, from, after}, true, out.data.charges);
    return out;
}

} // namespace

std::vector<output::PivotHead> readFeeRegisterHeads(db::Connection &cnn)
{
    // The query has no date condition, so a head keeps its column in a month that doesn't use it.
    // It sets no order either; nothing may rely on the order of this list.
    std::vector<output::PivotHead> heads;
    // Each account is looked up in the bill lines by their head's index.
    auto rs = cnn.query(QStringLiteral("SELECT p.Pcode, p.Pname FROM Party p "
                                       "WHERE EXISTS (SELECT 1 FROM StudentFeestructdetail d WHERE d.Feeno = p.Pcode) "
                                       "OR p.Pcode IN (SELECT f.Fee FROM AdmissionFeedetail f WHERE f.Fee <> 0)"));
    while (rs.next())
        heads.push_back({rs.integer(0), rs.text(1), QString()});
    return heads;
}

MonthWiseFeeRegister readMonthWiseFeeRegister(db::Connection &cnn, const Date &firstDay, const Date &lastDay)
{
    db::ReadSnapshot moment(cnn); // the heads and the charges of one moment: every charge finds its column
    return readMonths(cnn, firstDay, lastDay);
}

MonthWiseFeeRegister readMonthWiseFeeRegister(db::Connection &cnn)
{
    // Opened before the year is read, so that the year's limits belong to the same moment as the
    // charges selected by them.
    db::ReadSnapshot moment(cnn);
    const auto year = common::readFinancialYear(cnn);
    // Without a financial year both dates are null, which leads to a register with no month rows.
    return readMonths(cnn, year ? year->first : Date(), year ? year->last : Date());
}

RegisterView buildMonthWiseFeeRegister(const MonthWiseFeeRegister &data, const output::HeadingMeasure &measure)
{
    const QList<output::PeriodRow> &months = data.months;
    // Each counted charge with its month row; charges dated outside the months are left out.
    std::vector<const FeeCharge *> counted;
    // Runs parallel to `counted`: entry i is the month row of charge i, so the two must be filled
    // together.
    std::vector<int> monthOf;
    // Months are numbered through the years to make a row index by subtraction. With April 2008
    // first the base is 2008 * 12 + 4 = 24100; a charge of January 2009 has 24109 and lands in row
    // 9, the tenth.
    const int base = months.isEmpty() ? 0 : months.first().first.year() * 12 + months.first().first.month();
    for (const FeeCharge &c : data.data.charges) {
        if (c.day.isNull() || months.isEmpty())
            continue;
        const int m = c.day.year() * 12 + c.day.month() - base;
        // Keeps the index within the rows, since the charges are handed in by the caller and could
        // be dated anywhere.
        if (m < 0 || m >= months.size())
            continue;
        counted.push_back(&c);
        monthOf.push_back(m);
    }
    const output::CodePivot pivot = pivotFor(data.data.heads, counted);
    const int heads = pivot.size();

    RegisterView v;
    v.rowHeightTw = 400;
    v.headingHeightTw = 400;
    RegisterColumn first;
    first.heading = QStringLiteral("Month");
    first.widthTw = 1600;
    v.columns << first;
    // A heading measured at 1300 gets a column of 1300, one measured at 1100 gets 1500.
    auto fitted = [&](const QString &h) {
        const int w = measured(measure, h);
        return w > 1200 ? w : 1500;
    };
    for (const QString &h : pivot.headings())
        v.columns << amountColumn(h, fitted(h), 9);
    for (const char *h : {"TOTAL", "PAID"})
        v.columns << amountColumn(QString::fromLatin1(h), fitted(QString::fromLatin1(h)), 10);
    for (const char *h : {"FROM DATE", "TO DATE"}) {
        RegisterColumn c;
        c.heading = QString::fromLatin1(h);
        c.widthTw = 1;
        v.columns << c;
    }

    // Per month: the heads, TOTAL and PAID; the column sums for the GRAND TOTAL row.
    std::vector<std::vector<AmountCell>> cells(size_t(months.size()), std::vector<AmountCell>(size_t(heads + 2)));
    // One sum per head column, then TOTAL at index `heads` and PAID at `heads + 1`, the same
    // layout as a row of `cells`.
    std::vector<Money> sums(size_t(heads + 2));
    for (size_t i = 0; i < counted.size(); ++i) {
        const FeeCharge &c = *counted[i];
        std::vector<AmountCell> &row = cells[size_t(monthOf[i])];
        // pivotFor has seen this very charge, so a head without an account already has its
        // unheaded column here.
        const size_t col = size_t(pivot.indexOf(c.head));
        row[col].add(c.amount);
        row[size_t(heads)].add(c.amount);
        row[size_t(heads + 1)].add(c.paid);
        sums[col] += c.amount;
        sums[size_t(heads)] += c.amount;
        sums[size_t(heads + 1)] += c.paid;
    }
    for (int m = 0; m < months.size(); ++m) {
        const output::PeriodRow &p = months.at(m);
        RegisterRow r;
        r.kind = RegisterRowKind::Period;
        r.first = p.first;
        r.last = p.last;
        r.cells << p.label;
        for (const AmountCell &c : cells[size_t(m)])
            r.cells << c.text();
        // The row's value is the amount charged, not the amount paid, and is zero for a month
        // whose cells are empty.
        r.value = cells[size_t(m)][size_t(heads)].value.value_or(Money());
        r.cells << p.first.format(QStringLiteral("dd/MM/yyyy")) << p.last.format(QStringLiteral("dd/MM/yyyy"));
        v.rows.push_back(std::move(r));
    }
    RegisterRow grand;
    grand.kind = RegisterRowKind::GrandTotal;
    grand.colour = RegisterColour::Red;
    grand.cells << QStringLiteral("GRAND TOTAL");
    for (const Money &s : sums)
        grand.cells << s.toString();
    // Fills the two date columns, so that this row has as many cells as there are columns.
    grand.cells << QString() << QString();
    v.rows.push_back(std::move(grand));
    return v;
}

FeeRegisterData readFeeRegister(db::Connection &cnn, FeeRegisterKind kind, qint64 classCode, const Date &first,
                                const Date &last)
{
    FeeRegisterData out;
    db::ReadSnapshot moment(cnn);
    out.heads = readFeeRegisterHeads(cnn);
    // The day after the last one, used as an exclusive bound in both halves.
    const Date after = last.addDays(1);
    ChargeHalves h;
    h.billFrom = QStringLiteral("StudentFeestruct b INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno");
    h.admissionFrom = QStringLiteral("Admission a INNER JOIN AdmissionFeedetail f ON f.Admissionno = a.Admissionno");
    db::Params params;
    if (kind.level == FeeRegisterLevel::Class) {
        // Under the class the bill names, and the class the student's record names now.
        h.billKeys = h.admissionKeys = QStringLiteral("c.Classcode, c.Class");
        // An inner join: a bill whose class has no Class row is left out of this level.
        h.billFrom += QStringLiteral(" INNER JOIN Class c ON c.Classcode = b.Classcode");
        h.billWhere = QStringLiteral("b.Sdate >= ? AND b.Sdate < ?");
        h.admissionFrom += QStringLiteral(" INNER JOIN Class c ON c.Classcode = a.Classcode");
        h.admissionWhere = QStringLiteral("a.Admissiondate >= ? AND a.Admissiondate < ? AND f.Fee <> 0");
        params = {first, after, first, after};
    } else {
        // Both halves can use the same key text because each one names its Admission table `a`.
        h.billKeys = h.admissionKeys = QStringLiteral("a.Admissionno, a.Studentname");
        h.billFrom += QStringLiteral(" INNER JOIN Admission a ON a.Admissionno = b.Admissionno");
        h.billWhere = QStringLiteral("b.Classcode = ? AND b.Sdate >= ? AND b.Sdate < ?");
        h.admissionWhere =
            QStringLiteral("a.Classcode = ? AND a.Admissiondate >= ? AND a.Admissiondate < ? AND f.Fee <> 0");
        // The order follows the placeholders: class, from and to for the bills, then the same
        // three for the admissions.
        params = {classCode, first, after, classCode, first, after};
    }
    // `withPaid` plays no part in the reading, so one set of data can be built with or without the
    // paid columns.
    readCharges(cnn, chargeSql(cnn, h), params, false, out.charges);
    return out;
}

RegisterView buildFeeRegister(FeeRegisterKind kind, const FeeRegisterData &data, const output::HeadingMeasure &measure,
                              const Date &first, const Date &last)
{
    const bool student = kind.level == FeeRegisterLevel::Student;
    const bool paid = kind.withPaid;
    // No date is checked here, unlike in the month grid: every charge given counts, so the reader
    // must have limited them to the month.
    std::vector<const FeeCharge *> all;
    all.reserve(data.charges.size());
    for (const FeeCharge &c : data.charges)
        all.push_back(&c);
    const output::CodePivot pivot = pivotFor(data.heads, all);
    const int heads = pivot.size();
    const int per = paid ? 2 : 1; // columns per head

    RegisterView v;
    v.headingHeightTw = 500;
    RegisterColumn name;
    name.heading = student ? QStringLiteral("STUDENT NAME") : QStringLiteral("CLASS NAME");
    name.widthTw = student && !paid ? 3000 : 2000;
    name.align = 1;
    name.headingAlign = 1;
    v.columns << name;
    auto fitted = [&](const QString &h) {
        const int w = measured(measure, h);
        return w > 1500 ? w : 1500;
    };
    const double headPoints = student && !paid ? 8 : 9;
    for (const QString &h : pivot.headings()) {
        v.columns << amountColumn(h, fitted(h), headPoints);
        if (paid)
            v.columns << amountColumn(QStringLiteral("PAID"), fitted(QStringLiteral("PAID")), headPoints);
    }
    const QStringList totals = paid ? QStringList{QStringLiteral("TOTAL FEE"), QStringLiteral("TOTAL PAID")}
                                    : QStringList{QStringLiteral("TOTAL"), QStringLiteral("PAID")};
    for (const QString &h : totals)
        v.columns << amountColumn(h, fitted(h), 10);

    // The rows by code, in the order of the level: classes by code, students by name and
    // admission number.
    struct Line {
        qint64 code = 0;
        QString name;
        std::vector<AmountCell> cells; // per head (amount, and paid with payments), then the two totals
    };
    std::vector<Line> lines;
    QHash<qint64, size_t> at;
    // Head k has its amount at k * per and, with payments, its paid sum one further; the last two
    // places are the totals. Three heads with payments make 8 cells: head 1 uses 2 and 3, the
    // totals 6 and 7.
    const size_t width = size_t(heads * per + 2);
    std::vector<Money> sums(width);
    for (const FeeCharge &c : data.charges) {
        auto it = at.constFind(c.code);
        if (it == at.cend()) {
            // Stores the index the new line is about to take. These indexes hold only until the
            // sort below, after which `at` is no longer used.
            it = at.insert(c.code, lines.size());
            lines.push_back({c.code, c.name, std::vector<AmountCell>(width)});
        }
        Line &l = lines[*it];
        const size_t col = size_t(pivot.indexOf(c.head) * per);
        l.cells[col].add(c.amount);
        sums[col] += c.amount;
        // Paid sums per head are kept only when they have columns; the paid total below is kept in
        // both forms.
        if (paid) {
            l.cells[col + 1].add(c.paid);
            sums[col + 1] += c.paid;
        }
        l.cells[width - 2].add(c.amount);
        l.cells[width - 1].add(c.paid);
        sums[width - 2] += c.amount;
        sums[width - 1] += c.paid;
    }
    // The query gives no order, so it is made here. The code settles equal names, and names
    // differing only in case count as equal, which keeps the order fixed from run to run.
    std::stable_sort(lines.begin(), lines.end(), [student](const Line &a, const Line &b) {
        if (student) {
            const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
            if (byName != 0)
                return byName < 0;
        }
        return a.code < b.code;
    });
    for (const Line &l : lines) {
        RegisterRow r;
        r.kind = RegisterRowKind::Record;
        r.code = l.code;
        r.first = first;
        r.last = last;
        r.cells << l.name;
        for (const AmountCell &c : l.cells)
            r.cells << c.text();
        r.value = l.cells[width - 2].value.value_or(Money());
        v.rows.push_back(std::move(r));
    }
    const int count = int(lines.size());
    // The grid still gets one row, as wide as the columns, and no total.
    if (count == 0) {
        RegisterRow empty;
        empty.cells = QStringList(v.columns.size(), QString());
        v.rows.push_back(std::move(empty));
        return v;
    }
    // With payments a single row needs no total. Without payments this is never true, as the empty
    // case has returned already.
    if (count < (paid ? 2 : 1))
        return v;
    if (paid) {
        RegisterRow blank;
        blank.cells = QStringList(v.columns.size(), QString());
        v.rows.push_back(std::move(blank));
    }
    RegisterRow grand;
    grand.kind = RegisterRowKind::GrandTotal;
    grand.colour = RegisterColour::Red;
    grand.cells << QStringLiteral("Grand Total");
    // Written as i + 2 < width to stop before the two totals; these head sums print even when they
    // are zero.
    for (size_t i = 0; i + 2 < width; ++i)
        grand.cells << sums[i].toString();
    // Without payments both totals print as they are; with payments a sum of zero or below leaves
    // its cell empty.
    for (size_t i = width - 2; i < width; ++i)
        grand.cells << (!paid || sums[i] > Money() ? sums[i].toString() : QString());
    v.rows.push_back(std::move(grand));
    return v;
}

QString monthWiseFeeRegisterTitle(const QString &financialYearText)
{
    return QStringLiteral("FINANCIAL YEAR : ") + financialYearText;
}

// Only the last day names the month, so the range shown should not run over a month's end.
QString classWiseFeeRegisterTitle(const Date &last) { return QStringLiteral("MONTH : ") + last.format(QStringLiteral("MMMM yyyy")); }

QString studentWiseFeeRegisterTitle(const QString &className, const Date &last)
{
    return QStringLiteral("FEE DETAIL OF CLASS ") + className + QStringLiteral(" (") +
           last.format(QStringLiteral("MMMM yyyy")) + QStringLiteral(")");
}

} // namespace raridi::registers
