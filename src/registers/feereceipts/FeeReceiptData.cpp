// What the fee receipt registers read: the receipts of the period, their items and
// fee-head lines in one moment of the data file, with the names of the heads and
// classes they show. A year holds some 40,000 receipts and 300,000 lines: the lines
// are read once, as plain numbers, each put under its item (receipt, item number and
// type) here, and summed or ordered here rather than sorted by the database.

#include "picklists/Criteria.h"
#include "registers/RegisterFrame.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"
#include "registers/feereceipts/ReceiptSql.h"

#include <QPair>
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <limits>
#include <numeric>
#include <tuple>

namespace raridi::registers::feereceipts {

namespace {

constexpr qint64 kNoCode = std::numeric_limits<qint64>::min();

std::optional<qint64> optionalInteger(const db::Recordset &rs, int field)
{
    return rs.isNull(field) ? std::nullopt : std::optional<qint64>(rs.integer(field));
}

// The named accounts among the codes: a head whose account is gone, or has no name, is
// left out (its lines are unheaded).
QHash<qint64, output::PivotHead> readHeads(db::Connection &cnn, const QSet<qint64> &codes)
{
    QHash<qint64, output::PivotHead> out;
    if (codes.isEmpty())
        return out;
    QList<qint64> list(codes.begin(), codes.end());
    std::sort(list.begin(), list.end());
    const picklists::InList in = picklists::inValues(db::Params(list.begin(), list.end()));
    auto rs = cnn.query(QStringLiteral("SELECT Pcode, Pname, Sname FROM Party WHERE Pname IS NOT NULL AND Pcode ") + in.sql,
                        in.params);
    while (rs.next())
        out.insert(rs.integer(0), {rs.integer(0), rs.text(1), rs.text(2)});
    return out;
}

QHash<qint64, QString> readClasses(db::Connection &cnn)
{
    QHash<qint64, QString> out;
    auto rs = cnn.query(QStringLiteral("SELECT Classcode, Class FROM Class"));
    while (rs.next())
        out.insert(rs.integer(0), rs.text(1));
    return out;
}

// A student as the registers show him: his admission record as it is now.
struct BoundStudent {
    QString name, regNo, className, sectionName, rollNo;
    qint64 classCode = 0, sectionCode = 0;
};

// The students of these admission numbers, each read once.
QHash<qint64, BoundStudent> readBoundStudents(db::Connection &cnn, const QSet<qint64> &numbers)
{
    QHash<qint64, BoundStudent> out;
    out.reserve(numbers.size());
    readStudentsOf(cnn,
                   QStringLiteral("a.Admissionno, a.Studentname, a.Registrationno, c.Class, se.[Section], a.Rollno, "
                                  "a.Classcode, a.Sectioncode"),
                   numbers, [&out](qint64 number, const db::Recordset &rs) {
                       out.insert(number, {rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.integer(6),
                                           rs.integer(7)});
                   });
    return out;
}

// Every student, for a register of most of the data file's receipts.
QHash<qint64, BoundStudent> readEveryBoundStudent(db::Connection &cnn)
{
    QHash<qint64, BoundStudent> out;
    readEveryStudent(cnn,
                     QStringLiteral("a.Admissionno, a.Studentname, a.Registrationno, c.Class, se.[Section], a.Rollno, "
                                    "a.Classcode, a.Sectioncode"),
                     [&out](qint64 number, const db::Recordset &rs) {
                         out.insert(number, {rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.integer(6),
                                             rs.integer(7)});
                     });
    return out;
}

// The receipt's student as the bound list shows him; none when he has no admission record.
void giveStudent(ReceiptRow &r, qint64 number, const QHash<qint64, BoundStudent> &students)
{
    const auto s = students.constFind(number);
    if (s == students.cend())
        return;
    r.admissionNo = number;
    r.student = s->name;
    r.regNo = s->regNo;
    r.className = s->className;
    r.sectionName = s->sectionName;
    r.rollNo = s->rollNo;
}

// A column's few texts over many rows (the modes and banks of payment), each kept once
// and shared by the rows (and the register's cells) that show it. While a text repeats
// from row to row the layer hands out the same one again: then it is the one kept last,
// found without a look-up.
class SharedTexts {
public:
    QString operator()(const QString &t)
    {
        if (t.isEmpty())
            return t;
        if (t.constData() != from_.constData()) {
            const auto it = kept_.constFind(t);
            to_ = it != kept_.cend() ? *it : *kept_.insert(t);
            from_ = t; // held, so that its text is not made again at the same place
        }
        return to_;
    }

private:
    QSet<QString> kept_;
    QString from_, to_;
};

// The receipts' first and last day and their lowest and highest number, each found from
// one end of its index (the date's, the table's key), in one statement: MIN and MAX of
// one column in one sub-select would read the whole table.
struct ReceiptEnds {
    Date first, last;
    std::optional<qint64> low, high;

    // Whether the period holds every dated receipt of the data file (a year's register
    // of a year's file).
    bool heldBy(const ReceiptCriteria &c) const
    {
        return !first.isNull() && !last.isNull() && !(first < c.from) && !(c.to < last);
    }
};

ReceiptEnds receiptEnds(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT (SELECT MIN(Sdate) FROM [Money]), (SELECT MAX(Sdate) FROM [Money]), "
                                       "(SELECT MIN(Sno) FROM [Money]), (SELECT MAX(Sno) FROM [Money])"));
    ReceiptEnds out;
    if (!rs.next())
        return out;
    out.first = rs.date(0);
    out.last = rs.date(1);
    out.low = optionalInteger(rs, 2);
    out.high = optionalInteger(rs, 3);
    return out;
}

qint64 receiptCount(db::Connection &cnn)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]")).toLongLong();
}

// Receipts by number: a plain table over the numbers' range when they lie close
// together (as a data file's receipt numbers do), else a hash.
class ReceiptsByNumber {
public:
    template <class Receipt> // anything with its `sno`
    void build(const std::vector<Receipt> &receipts)
    {
        if (receipts.empty())
            return;
        low_ = high_ = receipts.front().sno;
        for (const Receipt &r : receipts) {
            low_ = std::min(low_, r.sno);
            high_ = std::max(high_, r.sno);
        }
        if (high_ - low_ <= qint64(receipts.size()) * 4 + 4096) {
            table_.assign(size_t(high_ - low_ + 1), -1);
            for (size_t i = 0; i < receipts.size(); ++i)
                table_[size_t(receipts[i].sno - low_)] = int(i);
        } else {
            hash_.reserve(qsizetype(receipts.size()));
            for (size_t i = 0; i < receipts.size(); ++i)
                hash_.insert(receipts[i].sno, int(i));
        }
    }
    qint64 low() const { return low_; }
    qint64 high() const { return high_; }
    // The receipt's place; -1 when it is not among them.
    int find(qint64 sno) const
    {
        if (!table_.empty())
            return sno < low_ || sno > high_ ? -1 : table_[size_t(sno - low_)];
        return hash_.value(sno, -1);
    }

private:
    qint64 low_ = 0, high_ = -1;
    std::vector<int> table_;
    QHash<qint64, int> hash_;
};

// The bound list's columns of a receipt, and a receipt's row from them (without its
// student and amount).
const QString kBoundColumns = QStringLiteral("m.Sno, m.Sdate, m.Admissionno, m.Mop, m.Mopno, m.Mopdate, m.Mopbank, m.Remarks");

void readReceiptRow(const db::Recordset &rs, ReceiptRow &r, SharedTexts &modes, SharedTexts &banks)
{
    r.sno = rs.integer(0);
    r.sdate = rs.date(1);
    r.mop = modes(rs.text(3));
    r.mopNo = rs.text(4);
    r.mopDate = rs.date(5);
    r.mopBank = banks(rs.text(6));
    r.remarks = rs.text(7);
}

// The bound list's order: by date, then number.
void putInOrder(std::vector<ReceiptRow> &receipts)
{
    auto less = [](const ReceiptRow &a, const ReceiptRow &b) { return a.sdate != b.sdate ? a.sdate < b.sdate : a.sno < b.sno; };
    if (std::is_sorted(receipts.begin(), receipts.end(), less))
        return;
    // (The date's index gives them in order; a table read may not.) Their places
    // sorted, then each receipt moved once to its own: a receipt is large to swap.
    std::vector<int> order(receipts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return less(receipts[size_t(a)], receipts[size_t(b)]); });
    std::vector<ReceiptRow> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted.push_back(std::move(receipts[size_t(i)]));
    receipts.swap(sorted);
}

const QString kEveryItem = QStringLiteral("SELECT Sno, Adjust FROM Moneydetail");

// The items' amounts summed by receipt number, over the numbers from `low` to `high`
// (the items of other numbers are passed over): a plain table when the numbers lie
// close together, as a data file's receipt numbers do, else a hash.
class ItemSums {
public:
    ItemSums(qint64 low, qint64 high, qint64 items) : low_(low), high_(high)
    {
        if (high >= low && quint64(high) - quint64(low) <= quint64(items) * 4 + 4096)
            table_.resize(size_t(quint64(high) - quint64(low)) + 1);
    }
    void add(qint64 sno, const Money &m)
    {
        if (sno < low_ || sno > high_)
            return;
        std::optional<Money> &sum = table_.empty() ? hash_[sno] : table_[size_t(quint64(sno) - quint64(low_))];
        sum = sum.value_or(Money()) + m;
    }
    // None: the receipt has no items.
    std::optional<Money> of(qint64 sno) const
    {
        if (sno < low_ || sno > high_)
            return std::nullopt;
        if (!table_.empty())
            return table_[size_t(quint64(sno) - quint64(low_))];
        return hash_.value(sno);
    }

private:
    qint64 low_, high_;
    std::vector<std::optional<Money>> table_;
    QHash<qint64, std::optional<Money>> hash_;
};

// How many spans of receipt numbers the receipt list of every receipt reads aside at once
// (each on a sibling of its own, beside the items').
constexpr int kReceiptSpans = 3;

// The receipt list of every receipt of the data file, numbered `low` to `high`, read
// aside: the receipts in spans of their numbers and the items, each on a sibling, while
// every student is read here. Each span's receipts are made into rows on a thread of its
// own and the items summed by receipt on another (those threads read only their own rows
// and the students, complete by then); the spans come back one after another, in their
// order. A span that could not be read aside is read here when taken.
void readEveryReceiptAside(db::Connection &cnn, db::ReadSnapshot &moment, qint64 low, qint64 high, ReceiptData &out)
{
    std::vector<db::Pending> spans;
    for (const auto &[first, last] : numberSpans(low, high, kReceiptSpans))
        spans.push_back(moment.aside(QStringLiteral("SELECT ") + kBoundColumns + QStringLiteral(" FROM [Money] m WHERE m.Sno BETWEEN ? AND ?"),
                                     {first, last}));
    db::Pending items = moment.aside(kEveryItem);
    const QHash<qint64, BoundStudent> students = readEveryBoundStudent(cnn);
    frameReadStep();
    std::vector<db::Recordset> read;
    for (db::Pending &p : spans)
        read.push_back(p.take());
    // Each span's rows in its own slice of the list; a receipt without a date is in no
    // period and leaves its place empty, taken out below.
    std::vector<size_t> at(read.size() + 1, 0);
    for (size_t p = 0; p < read.size(); ++p)
        at[p + 1] = at[p] + size_t(read[p].rowCount());
    out.receipts.resize(at.back());
    auto rowsOf = [&out, &students](db::Recordset &rs, size_t from) {
        SharedTexts modes, banks;
        size_t n = from;
        while (rs.next()) {
            if (rs.isNull(1))
                continue; // no date: in no period
            ReceiptRow &r = out.receipts[n++];
            readReceiptRow(rs, r, modes, banks);
            if (!rs.isNull(2))
                giveStudent(r, rs.integer(2), students);
        }
        rs = {}; // what it read goes as soon as it is used
        return n;
    };
    auto sumsOf = [low, high](db::Recordset rs) {
        ItemSums sums(low, high, rs.rowCount());
        while (rs.next())
            if (!rs.isNull(0))
                sums.add(rs.integer(0), rs.money(1));
        return sums;
    };
    std::vector<size_t> made(read.size());
    {
        std::vector<std::future<size_t>> aside;
        for (size_t p = 0; p + 1 < read.size(); ++p)
            aside.push_back(std::async(std::launch::async, rowsOf, std::ref(read[p]), at[p]));
        std::future<ItemSums> summed = std::async(std::launch::async, sumsOf, items.take());
        made.back() = rowsOf(read.back(), at[read.size() - 1]);
        for (size_t p = 0; p < aside.size(); ++p)
            made[p] = aside[p].get();
        const ItemSums sums = summed.get();
        for (size_t p = 0; p < read.size(); ++p)
            for (size_t i = at[p]; i < made[p]; ++i)
                out.receipts[i].gross = sums.of(out.receipts[i].sno);
    }
    read.clear();
    frameReadStep();
    // The places left empty taken out, the spans kept in their order.
    size_t kept = made[0];
    for (size_t p = 1; p < made.size(); ++p)
        for (size_t i = at[p]; i < made[p]; ++i, ++kept)
            if (kept != i)
                out.receipts[kept] = std::move(out.receipts[i]);
    out.receipts.resize(kept);
    putInOrder(out.receipts);
}

void readBoundList(db::Connection &cnn, db::ReadSnapshot *moment, const ReceiptCriteria &c, ReceiptData &out)
{
    const ReceiptEnds ends = receiptEnds(cnn);
    const bool whole = ends.heldBy(c);
    if (whole && moment && moment->readsAside() && ends.low && ends.high) {
        readEveryReceiptAside(cnn, *moment, *ends.low, *ends.high, out);
        return;
    }
    // The receipts alone by their date's index (the whole table in its own order when the
    // period holds every one of them), then their students, each once; a receipt whose
    // student has no admission record shows none.
    std::vector<std::optional<qint64>> whose;
    QSet<qint64> numbers;
    qint64 all = -1; // the data file's receipts, when counted
    // The receipts of the whole file name most of its students: every student read
    // first, and each receipt given his as it is read.
    QHash<qint64, BoundStudent> students;
    if (whole)
        students = readEveryBoundStudent(cnn);
    {
        ReceiptQuery q(c.from, c.to);
        auto rs = whole ? cnn.query(QStringLiteral("SELECT ") + kBoundColumns + QStringLiteral(" FROM [Money] m"))
                        : cnn.query(q.select(kBoundColumns), q.params());
        if (whole)
            all = rs.rowCount(); // every receipt of the data file, dated or not
        out.receipts.reserve(size_t(rs.rowCount()));
        if (!whole)
            whose.reserve(size_t(rs.rowCount()));
        SharedTexts modes, banks;
        while (rs.next()) {
            if (whole && rs.isNull(1))
                continue; // no date: in no period
            ReceiptRow &r = out.receipts.emplace_back();
            readReceiptRow(rs, r, modes, banks);
            const std::optional<qint64> number = optionalInteger(rs, 2);
            if (whole) {
                if (number)
                    giveStudent(r, *number, students);
                continue;
            }
            if (number)
                numbers.insert(*number);
            whose.push_back(number);
        }
    }
    frameReadStep();
    if (!whole) {
        students = readBoundStudents(cnn, numbers);
        for (size_t i = 0; i < out.receipts.size(); ++i)
            if (whose[i])
                giveStudent(out.receipts[i], *whose[i], students);
    }
    frameReadStep();
    if (!out.receipts.empty()) {
        // Each receipt's items summed; a receipt without items has no amount. The items
        // are read alone, never joined to the receipts again: those of the receipts' range
        // of numbers by its index, or, when the period holds most of the data file's
        // receipts, the whole table in its own order (the items of other receipts are
        // passed over here).
        ReceiptsByNumber at;
        at.build(out.receipts);
        if (all < 0)
            all = receiptCount(cnn);
        auto rs = qint64(out.receipts.size()) * 4 >= all
                      ? cnn.query(kEveryItem)
                      : cnn.query(QStringLiteral("SELECT Sno, Adjust FROM Moneydetail WHERE Sno BETWEEN ? AND ?"),
                                  {at.low(), at.high()});
        while (rs.next()) {
            if (rs.isNull(0))
                continue;
            const int i = at.find(rs.integer(0));
            if (i < 0)
                continue;
            std::optional<Money> &gross = out.receipts[size_t(i)].gross;
            gross = gross.value_or(Money()) + rs.money(1);
        }
    }
    putInOrder(out.receipts);
}

// ---- Receipts, items and lines ----

struct RawReceipt {
    qint64 sno = 0;
    Date sdate;
    std::optional<qint64> receiptClass;
    int listed = -1;             // its ListedReceipt (details)
    std::vector<int> items;      // its items, as read
};

struct RawLine {
    int receipt = -1, item = -1;
    std::optional<qint64> feeNo;
    Money amount;
};

struct Raw {
    std::vector<RawReceipt> receipts;
    ReceiptsByNumber bySno;
    std::vector<ListedItem> items;
    std::vector<RawLine> lines;
    QSet<qint64> codes;          // the lines' head codes
    bool headless = false;       // a line without a head code
};

// How many spans of receipt numbers the details of every receipt read the lines in,
// each on a sibling of its own (beside the items').
constexpr int kLineSpans = 4;

// Every fee-head line of the data file, read aside in spans: on SQLite of the table's own
// order (its rowids, each end found from one end of the table), elsewhere of receipt
// numbers (a line of a receipt outside them is of no receipt).
std::vector<db::Pending> readLinesAside(db::Connection &cnn, db::ReadSnapshot &moment, const QString &columns,
                                        qint64 low, qint64 high)
{
    const QString every = ReceiptQuery::everyLine(columns);
    QString part = every + QStringLiteral(" WHERE l.Sno BETWEEN ? AND ?");
    if (cnn.backend() == db::Backend::SQLite) {
        const auto ends = lineRowidEnds(cnn);
        if (!ends)
            return {};
        std::tie(low, high) = *ends;
        part = every + QStringLiteral(" WHERE l.rowid BETWEEN ? AND ?");
    }
    std::vector<db::Pending> out;
    for (const auto &[first, last] : numberSpans(low, high, kLineSpans))
        out.push_back(moment.aside(part, {first, last}));
    return out;
}

// A span's lines, each under its item, written from `to` on: how many, their heads'
// codes and whether one had none.
struct SpanLines {
    size_t count = 0;
    QSet<qint64> codes;
    bool headless = false;
};

SpanLines linesOf(const Raw &raw, db::Recordset &rs, RawLine *to)
{
    SpanLines out;
    qint64 lastSno = kNoCode;
    // The heads found, the last of each kept by its code's lowest bits: a few heads
    // come again and again, one after another, and are looked for only the first time.
    std::array<qint64, 64> knownCodes;
    knownCodes.fill(kNoCode);
    int receipt = -1, lastItem = -1; // the receipt of the line before: a receipt's lines come together
    // A line without a kind reads as an empty one (its text is "", as a NULL's is).
    // The kinds repeat line after line: the layer hands the same text out again.
    while (rs.next()) {
        const qint64 sno = rs.integer(0);
        if (sno != lastSno) {
            lastSno = sno;
            receipt = raw.bySno.find(sno);
        }
        if (receipt < 0)
            continue;
        const qint64 tono = rs.integer(1);
        const QString kind = rs.text(2);
        // An item's lines mostly come together: the item of the line before first.
        auto matches = [&](int i) { return raw.items[size_t(i)].tono == tono && raw.items[size_t(i)].type == kind; };
        int item = -1;
        if (lastItem >= 0 && raw.items[size_t(lastItem)].receipt == receipt && matches(lastItem))
            item = lastItem;
        else
            for (int i : raw.receipts[size_t(receipt)].items)
                if (matches(i)) {
                    item = i;
                    break;
                }
        lastItem = item;
        if (item < 0)
            continue; // a line of no item of the receipt
        RawLine &line = to[out.count++];
        line = {receipt, item, optionalInteger(rs, 3), rs.money(4)};
        if (!line.feeNo)
            out.headless = true;
        else if (qint64 &known = knownCodes[size_t(quint64(*line.feeNo) % knownCodes.size())]; known != *line.feeNo)
            out.codes.insert(known = *line.feeNo);
    }
    return out;
}

// The receipts of the period (with their students when `details`), their items and
// their lines, each line under its item; a line whose item is missing is left out.
Raw readRaw(db::Connection &cnn, db::ReadSnapshot *moment, const FeeReceiptRegister &r, const ReceiptCriteria &c,
            bool details, ReceiptData &out)
{
    Raw raw;
    auto query = [&] {
        ReceiptQuery q(c.from, c.to);
        if (details)
            q.student();
        if (r.asksClasses) {
            const picklists::InList classes = picklists::inValues(db::Params(c.classes.begin(), c.classes.end()));
            q.where(QStringLiteral("a.Classcode ") + classes.sql, classes.params);
            if (!c.sections.isEmpty()) {
                const picklists::InList sections = picklists::inValues(db::Params(c.sections.begin(), c.sections.end()));
                q.where(QStringLiteral("a.Sectioncode ") + sections.sql, sections.params);
            }
        }
        return q;
    };
    // (A period that holds every dated receipt is taken for most without counting them.)
    const ReceiptEnds ends = receiptEnds(cnn);
    const bool everyReceipt = ends.heldBy(c);
    // The details of every receipt read the data file's lines aside, in spans, and its
    // items beside them, while the receipts and students are read here.
    const QString itemColumns = details ? QStringLiteral("d.Sno, d.Tono, d.Type, d.Todate, d.Remarks")
                                        : QStringLiteral("d.Sno, d.Tono, d.Type");
    const QString lineColumns = QStringLiteral("l.Sno, l.Tono, l.Type, l.Feeno, l.Adjust");
    std::vector<db::Pending> lineSpans;
    std::optional<db::Pending> itemsAside;
    if (details && everyReceipt && moment && moment->readsAside() && ends.low && ends.high) {
        lineSpans = readLinesAside(cnn, *moment, lineColumns, *ends.low, *ends.high);
        itemsAside = moment->aside(QStringLiteral("SELECT ") + itemColumns + QStringLiteral(" FROM Moneydetail d"));
    }
    {
        // The details' students: joined to the receipts when the classes chosen decide
        // which receipts are read, else each read once after the receipts alone.
        const bool joined = details && r.asksClasses;
        // A period of every receipt of the data file has the table read in its own order
        // rather than by the date's index (the receipts' order is made below).
        const bool whole = everyReceipt && !r.asksClasses;
        ReceiptQuery q = query();
        if (details && !joined)
            q = ReceiptQuery(c.from, c.to);
        const QString columns = joined    ? QStringLiteral("m.Sno, m.Sdate, m.Classcode, a.Studentname, a.Admissionno, "
                                                           "a.Registrationno, c.Class, se.[Section], a.Rollno, "
                                                           "a.Classcode, a.Sectioncode")
                                : details ? QStringLiteral("m.Sno, m.Sdate, m.Classcode, m.Admissionno")
                                          : QStringLiteral("m.Sno, m.Sdate, m.Classcode");
        auto rs = whole ? cnn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM [Money] m"))
                        : cnn.query(q.select(columns), q.params());
        std::vector<std::optional<qint64>> whose;
        QSet<qint64> numbers;
        const size_t count = size_t(rs.rowCount());
        raw.receipts.reserve(count);
        if (details) {
            out.listed.reserve(count);
            whose.reserve(count);
        }
        while (rs.next()) {
            if (whole && rs.isNull(1))
                continue; // no date: in no period
            RawReceipt rec;
            rec.sno = rs.integer(0);
            rec.sdate = rs.date(1);
            rec.receiptClass = optionalInteger(rs, 2);
            if (details) {
                ListedReceipt l;
                l.sno = rec.sno;
                l.sdate = rec.sdate;
                if (joined) {
                    l.student = rs.text(3);
                    l.admissionNo = optionalInteger(rs, 4);
                    l.regNo = rs.text(5);
                    l.className = rs.text(6);
                    l.sectionName = rs.text(7);
                    l.rollNo = rs.text(8);
                    l.classCode = rs.integer(9);
                    l.sectionCode = rs.integer(10);
                } else {
                    whose.push_back(optionalInteger(rs, 3));
                    if (whose.back())
                        numbers.insert(*whose.back());
                }
                l.number = QString::number(l.sno);
                rec.listed = int(out.listed.size());
                out.listed.push_back(std::move(l));
            }
            raw.receipts.push_back(std::move(rec));
        }
        raw.bySno.build(raw.receipts);
        if (details && !joined) {
            // A receipt whose student has no admission record shows none.
            const QHash<qint64, BoundStudent> students = readBoundStudents(cnn, numbers);
            for (size_t i = 0; i < out.listed.size(); ++i) {
                const auto s = whose[i] ? students.constFind(*whose[i]) : students.cend();
                if (s == students.cend())
                    continue;
                ListedReceipt &l = out.listed[i];
                l.student = s->name;
                l.admissionNo = *whose[i];
                l.regNo = s->regNo;
                l.className = s->className;
                l.sectionName = s->sectionName;
                l.rollNo = s->rollNo;
                l.classCode = s->classCode;
                l.sectionCode = s->sectionCode;
            }
        }
        if (r.outer == ReceiptKey::ClassSection || r.outer == ReceiptKey::Date)
            for (ListedReceipt &l : out.listed)
                l.outerKey = r.outer == ReceiptKey::ClassSection
                                 ? QString::number(l.classCode) + QLatin1Char('|') + QString::number(l.sectionCode)
                                 : QString::number(l.sdate.qdate().toJulianDay());
    }
    frameReadStep();
    // Whether the period's receipts are most of the data file's: then every item and
    // line of the data file read in its own order costs less than finding each
    // receipt's (those of other receipts are passed over here).
    const bool most = everyReceipt || qint64(raw.receipts.size()) * 4 >= receiptCount(cnn);
    {
        // The summaries need an item only to put its lines under it.
        ReceiptQuery q = r.asksClasses ? query() : ReceiptQuery(c.from, c.to);
        q.items().where(QStringLiteral("d.Sno IS NOT NULL"));
        auto rs = itemsAside ? itemsAside->take()
                  : most     ? cnn.query(QStringLiteral("SELECT ") + itemColumns + QStringLiteral(" FROM Moneydetail d"))
                             : cnn.query(q.select(itemColumns), q.params());
        raw.items.reserve(size_t(rs.rowCount()));
        while (rs.next()) {
            const int at = raw.bySno.find(rs.integer(0));
            if (at < 0)
                continue;
            ListedItem item;
            item.receipt = at;
            item.tono = rs.integer(1);
            item.type = rs.text(2);
            if (details) {
                item.todate = rs.date(3);
                item.feeMonth = rs.text(4);
            }
            raw.receipts[size_t(at)].items.push_back(int(raw.items.size()));
            raw.items.push_back(std::move(item));
        }
    }
    frameReadStep();
    {
        // The lines of the period's receipts: one read, or the spans read aside, each span's
        // lines found their items on a thread of its own (reading only the receipts and
        // items, complete by now) into its own slice of the lines, the spans one after
        // another in their order.
        std::vector<db::Recordset> read;
        for (db::Pending &p : lineSpans)
            read.push_back(p.take());
        lineSpans.clear();
        if (read.empty()) {
            ReceiptQuery q = r.asksClasses ? query() : ReceiptQuery(c.from, c.to);
            q.receiptLines();
            read.push_back(most ? cnn.query(ReceiptQuery::everyLine(lineColumns)) : cnn.query(q.select(lineColumns), q.params()));
        }
        std::vector<size_t> at(read.size() + 1, 0);
        for (size_t p = 0; p < read.size(); ++p)
            at[p + 1] = at[p] + size_t(read[p].rowCount());
        raw.lines.resize(at.back());
        std::vector<SpanLines> spans(read.size());
        {
            const Raw &found = raw;
            std::vector<std::future<void>> aside;
            for (size_t p = 0; p + 1 < read.size(); ++p)
                aside.push_back(std::async(std::launch::async, [&found, &read, &spans, p, to = raw.lines.data() + at[p]] {
                    spans[p] = linesOf(found, read[p], to);
                    read[p] = {}; // what it read goes as soon as it is used
                }));
            spans.back() = linesOf(found, read.back(), raw.lines.data() + at[read.size() - 1]);
            read.back() = {};
            for (std::future<void> &f : aside)
                f.get();
        }
        read.clear();
        // The places left empty (lines of no item) taken out.
        size_t kept = spans[0].count;
        for (size_t p = 1; p < spans.size(); ++p)
            for (size_t i = at[p]; i < at[p] + spans[p].count; ++i, ++kept)
                if (kept != i)
                    raw.lines[kept] = raw.lines[i];
        raw.lines.resize(kept);
        for (const SpanLines &span : spans) {
            raw.headless = raw.headless || span.headless;
            raw.codes.unite(span.codes);
        }
    }
    frameReadStep();
    out.heads = readHeads(cnn, raw.codes);
    out.items = std::move(raw.items);
    return raw;
}

// The summaries' sums: per date, receipt class and head code, the lines summed; per
// date and class, an entry without lines for receipts without items and items without
// lines.
void sumLines(Raw &raw, const ReceiptData &data, ReceiptData &out)
{
    // A receipt's bucket: its day and class; the sums per bucket, head and whether of lines.
    QHash<QPair<qint64, qint64>, int> bucketOf;
    std::vector<int> bucket(raw.receipts.size());
    for (size_t i = 0; i < raw.receipts.size(); ++i) {
        const RawReceipt &rec = raw.receipts[i];
        const QPair<qint64, qint64> k{rec.sdate.isNull() ? kNoCode : rec.sdate.qdate().toJulianDay(),
                                      rec.receiptClass.value_or(kNoCode)};
        auto it = bucketOf.constFind(k);
        if (it == bucketOf.cend())
            it = bucketOf.insert(k, int(bucketOf.size()));
        bucket[i] = *it;
    }
    QHash<QPair<qint64, qint64>, size_t> at; // (bucket, head or none) -> its sum
    auto sumOf = [&](size_t receipt, const std::optional<qint64> &feeNo, bool lines) -> ReceiptSum & {
        // Lines without a head code and the receipts without lines are kept apart by the
        // sign of the bucket.
        const qint64 b = lines ? bucket[receipt] : -1 - bucket[receipt];
        const QPair<qint64, qint64> k{b, feeNo.value_or(kNoCode)};
        auto it = at.constFind(k);
        if (it == at.cend()) {
            const RawReceipt &rec = raw.receipts[receipt];
            it = at.insert(k, out.sums.size());
            out.sums.push_back({rec.sdate, rec.receiptClass, feeNo, Money(), 0});
        }
        return out.sums[*it];
    };
    std::vector<int> linesOfItem(data.items.size(), 0);
    for (const RawLine &l : raw.lines) {
        ReceiptSum &s = sumOf(size_t(l.receipt), l.feeNo, true);
        s.amount += l.amount;
        ++s.lines;
        ++linesOfItem[size_t(l.item)];
    }
    for (size_t i = 0; i < raw.receipts.size(); ++i) {
        const RawReceipt &rec = raw.receipts[i];
        bool lineless = rec.items.empty();
        for (int item : rec.items)
            lineless = lineless || linesOfItem[size_t(item)] == 0;
        if (lineless)
            sumOf(i, std::nullopt, false);
    }
}

// The details' lines in the registers' order: class (by code) and section (by name,
// then code) where they are chosen, date, receipt; within a receipt its items by
// period date (none first), number and type; within an item its lines by the head's
// name (none first), then code. A receipt without items, and an item without lines,
// is one line.
void orderLines(const FeeReceiptRegister &r, Raw &raw, ReceiptData &out)
{
    const bool byClass = r.outer == ReceiptKey::ClassSection;
    std::vector<int> receipts(raw.receipts.size());
    std::iota(receipts.begin(), receipts.end(), 0);
    if (!byClass) {
        // By day and number, each receipt's pair side by side.
        std::vector<std::pair<qint64, qint64>> key(raw.receipts.size());
        for (size_t i = 0; i < raw.receipts.size(); ++i)
            key[i] = {raw.receipts[i].sdate.qdate().toJulianDay(), raw.receipts[i].sno};
        if (!std::is_sorted(key.begin(), key.end()))
            std::sort(receipts.begin(), receipts.end(), [&key](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });
    } else {
        std::sort(receipts.begin(), receipts.end(), [&](int ia, int ib) {
            const ListedReceipt &a = out.listed[size_t(raw.receipts[size_t(ia)].listed)];
            const ListedReceipt &b = out.listed[size_t(raw.receipts[size_t(ib)].listed)];
            if (a.classCode != b.classCode)
                return a.classCode < b.classCode;
            if (const int s = QString::compare(a.sectionName, b.sectionName, Qt::CaseSensitive))
                return s < 0;
            if (a.sectionCode != b.sectionCode)
                return a.sectionCode < b.sectionCode;
            if (a.sdate != b.sdate)
                return a.sdate < b.sdate;
            return a.sno < b.sno;
        });
    }
    // The heads' order: none first, then by name and code.
    QHash<qint64, int> rank;
    {
        std::vector<output::PivotHead> named(out.heads.cbegin(), out.heads.cend());
        std::sort(named.begin(), named.end(), [](const output::PivotHead &a, const output::PivotHead &b) {
            if (const int n = QString::compare(a.name, b.name, Qt::CaseSensitive))
                return n < 0;
            return a.code < b.code;
        });
        for (size_t i = 0; i < named.size(); ++i)
            rank.insert(named[i].code, int(i) + 1);
    }
    // Each line's head rank, found once; the lines of each item side by side in one array
    // (item k's from start[k] to start[k + 1]), as read.
    std::vector<int> headRank(raw.lines.size());
    {
        qint64 lastCode = kNoCode;
        int lastRank = 0;
        for (size_t i = 0; i < raw.lines.size(); ++i) {
            const std::optional<qint64> &fee = raw.lines[i].feeNo;
            if (fee && *fee != lastCode) {
                lastCode = *fee;
                lastRank = rank.value(*fee, 0);
            }
            headRank[i] = fee ? lastRank : 0;
        }
    }
    std::vector<int> start(out.items.size() + 1, 0), byItem(raw.lines.size());
    for (const RawLine &l : raw.lines)
        ++start[size_t(l.item) + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    {
        std::vector<int> at(start.begin(), start.end() - 1);
        for (size_t i = 0; i < raw.lines.size(); ++i)
            byItem[size_t(at[size_t(raw.lines[i].item)]++)] = int(i);
    }
    out.lines.clear();
    out.lines.reserve(raw.lines.size() + raw.receipts.size());
    for (int ri : receipts) {
        RawReceipt &rec = raw.receipts[size_t(ri)];
        const int listed = rec.listed;
        if (rec.items.empty()) {
            out.lines.push_back({listed, -1, false, std::nullopt, Money()});
            continue;
        }
        std::sort(rec.items.begin(), rec.items.end(), [&out](int ia, int ib) {
            const ListedItem &a = out.items[size_t(ia)], &b = out.items[size_t(ib)];
            if (a.todate != b.todate)
                return a.todate < b.todate; // an empty date is the least
            if (a.tono != b.tono)
                return a.tono < b.tono;
            return QString::compare(a.type, b.type, Qt::CaseSensitive) < 0;
        });
        for (int item : rec.items) {
            const auto ls = byItem.begin() + start[size_t(item)], end = byItem.begin() + start[size_t(item) + 1];
            if (ls == end) {
                out.lines.push_back({listed, item, false, std::nullopt, Money()});
                continue;
            }
            std::sort(ls, end, [&](int ia, int ib) {
                const RawLine &a = raw.lines[size_t(ia)], &b = raw.lines[size_t(ib)];
                const int ra = headRank[size_t(ia)], rb = headRank[size_t(ib)];
                if (ra != rb)
                    return ra < rb;
                const qint64 fa = a.feeNo.value_or(kNoCode), fb = b.feeNo.value_or(kNoCode);
                if (fa != fb)
                    return fa < fb;
                return a.amount < b.amount;
            });
            for (auto li = ls; li != end; ++li) {
                const RawLine &l = raw.lines[size_t(*li)];
                out.lines.push_back({listed, item, true, l.feeNo, l.amount});
            }
        }
    }
    for (ListedItem &item : out.items)
        item.receipt = raw.receipts[size_t(item.receipt)].listed;
}

// The head columns of the period's lines, of every class, whatever classes were chosen.
void readRangeHeads(db::Connection &cnn, const ReceiptCriteria &c, Raw &raw, ReceiptData &out)
{
    ReceiptQuery h(c.from, c.to);
    h.receiptLines();
    auto hs = cnn.query(h.select(QStringLiteral("DISTINCT l.Feeno")), h.params());
    QSet<qint64> extra;
    while (hs.next()) {
        // A line without a head code is unheaded: a code no account has stands for it.
        const qint64 code = hs.isNull(0) ? kNoCode : hs.integer(0);
        out.rangeHeads << code;
        if (!hs.isNull(0) && !raw.codes.contains(code))
            extra.insert(code);
    }
    const QHash<qint64, output::PivotHead> more = readHeads(cnn, extra);
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        out.heads.insert(it.key(), it.value());
}

} // namespace

int feeReceiptReadAside(const FeeReceiptRegister &r)
{
    if (r.shape == ReceiptShape::BoundList)
        return kReceiptSpans + 1;
    return r.detail ? kLineSpans + 1 : 0;
}

ReceiptData readFeeReceiptData(db::Connection &cnn, const FeeReceiptRegister &r, const ReceiptCriteria &c)
{
    ReceiptData out;
    // The receipts, their lines, the heads and classes of one moment (the caller's, when
    // it holds one already).
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn, feeReceiptReadAside(r));
    if (r.shape == ReceiptShape::BoundList) {
        readBoundList(cnn, moment ? &*moment : registers::frameMoment(cnn), c, out);
        return out;
    }
    const bool details = r.detail;
    Raw raw = readRaw(cnn, moment ? &*moment : registers::frameMoment(cnn), r, c, details, out);
    if (!details) {
        sumLines(raw, out, out);
        out.classes = readClasses(cnn);
        return out;
    }
    if (r.shape == ReceiptShape::HeadColumns) {
        if (r.asksClasses) {
            readRangeHeads(cnn, c, raw, out);
        } else {
            QList<qint64> codes(raw.codes.begin(), raw.codes.end());
            if (raw.headless)
                codes << kNoCode;
            out.rangeHeads = codes;
        }
    }
    orderLines(r, raw, out);
    return out;
}

int mainRowCount(const FeeReceiptRegister &r, const ReceiptData &data)
{
    switch (r.shape) {
    case ReceiptShape::BoundList: return int(data.receipts.size());
    case ReceiptShape::CrossTab: return int(data.sums.size());
    case ReceiptShape::HeadsInRows: return int(r.detail ? data.lines.size() : data.sums.size());
    case ReceiptShape::HeadColumns: break;
    }
    return int(data.lines.size());
}

} // namespace raridi::registers::feereceipts
