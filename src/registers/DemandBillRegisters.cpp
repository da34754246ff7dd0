#include "registers/DemandBillRegisters.h"
#include "registers/ListTypes.h"
#include "registers/DemandBillParts.h"

#include "fees/Unpaid.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <numeric>

namespace raridi::registers {

MonthClassKey BillRecord::key() const
{
    return {feemonthNo, feemonthName, classCode, className, sectionCode, sectionName};
}

// ---- Reading --------------------------------------------------------------------------

namespace {

// The students with their present class and section, and the fee months, read once: a
// bill takes them by its codes. A class or section code without its master row counts
// as none (code 0, no name).
struct StudentRow {
    QString name, regdNo;
    qint64 classCode = 0;
    QString className;
    qint64 sectionCode = 0;
    QString sectionName;
    std::optional<qint64> rollNo;
    std::optional<qint64> account; // the student's own ledger account
};
struct Masters {
    QHash<qint64, StudentRow> students;
    QHash<qint64, QString> months;
};

std::optional<Money> optMoney(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? std::nullopt : std::optional<Money>(rs.money(i));
}
std::optional<qint64> optInt(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? std::nullopt : std::optional<qint64>(rs.integer(i));
}

Masters readMasters(db::Connection &cnn)
{
    Masters m;
    auto rs = cnn.query(QStringLiteral("SELECT a.Admissionno, a.Studentname, a.Registrationno, c.Classcode, c.Class, "
                                       "se.Sectioncode, se.[Section], a.Rollno, a.Pcode FROM Admission a "
                                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode"));
    while (rs.next())
        m.students.insert(rs.integer(0), StudentRow{rs.text(1), rs.text(2), rs.integer(3), rs.text(4), rs.integer(5),
                                                    rs.text(6), optInt(rs, 7), optInt(rs, 8)});
    auto ms = cnn.query(QStringLiteral("SELECT FeeMonthno, FeeMonthname FROM FeeMonth"));
    while (ms.next())
        m.months.insert(ms.integer(0), ms.text(1));
    return m;
}

// Which bills: the SQL condition on the bill (alias b), and what the month/class choice
// asks besides of the student's present class and section.
struct Where {
    QString sql; // " WHERE ..."
    db::Params params;
    std::optional<MonthClassCriteria> monthClass;
};

Where byDate(const Date &from, const Date &to)
{
    return {QStringLiteral(" WHERE b.Sdate BETWEEN ? AND ?"), {from, to}, std::nullopt};
}

// The chosen fee months by their codes (names unique); the classes and sections are
// the students' and are taken in C++.
Where byMonthClass(const Masters &m, const MonthClassCriteria &c)
{
    db::Params codes;
    for (auto it = m.months.cbegin(); it != m.months.cend(); ++it)
        if (c.months.contains(it.value()))
            codes.emplace_back(it.key());
    const picklists::InList in = picklists::inValues(std::move(codes));
    return {QStringLiteral(" WHERE b.Feemonth ") + in.sql, in.params, c};
}

// Whether a bill read belongs to the choice: its fee month chosen, its student's class
// chosen and, with sections ticked, the student's section too.
bool chosen(const Where &w, const BillRecord &b)
{
    if (!w.monthClass)
        return true;
    const MonthClassCriteria &c = *w.monthClass;
    if (b.feemonthName.isNull() || !c.months.contains(b.feemonthName))
        return false;
    if (b.classCode == 0 || !c.classes.contains(b.className))
        return false;
    return !c.sections || (b.sectionCode != 0 && c.sections->contains(b.sectionName));
}

// A bill's fee month and student (with the student's present class and section) from
// the masters, by the bill's codes; a student not given (NULL) or without a record
// leaves them empty.
void takeMasters(BillRecord &b, const Masters &m, qint64 feemonth, bool hasStudent, qint64 admissionNo)
{
    if (const auto month = m.months.constFind(feemonth); month != m.months.cend()) {
        b.feemonthNo = month.key();
        b.feemonthName = month.value().isNull() ? QStringLiteral("") : month.value();
    }
    if (const auto st = m.students.constFind(admissionNo); hasStudent && st != m.students.cend()) {
        b.admissionNo = st.key();
        b.studentName = st->name;
        b.regdNo = st->regdNo;
        b.classCode = st->classCode;
        b.className = st->className;
        b.sectionCode = st->sectionCode;
        b.sectionName = st->sectionName;
        b.rollNo = st->rollNo;
    }
}

// What a reader of bills takes of each: every column, or only what a register of lines
// shows of its bills (number, dates, fee month and student: no amounts nor remarks).
enum class BillColumns { All, Listed };

// The statement of the bills' rows (billRecords makes them records).
db::Query billQuery(const Where &w, const QString &extra, BillColumns columns)
{
    // In no order for the date registers, which sort them by date and number (orderOf):
    // the back end would sort the whole rows (a year's bills: twice the read); by number
    // for the month/class registers (the table's own order), which order them further.
    const bool all = columns == BillColumns::All;
    return {QStringLiteral("SELECT b.Sno, b.Sdate, b.Duedate, b.Feemonth, b.Admissionno") +
                (all ? QStringLiteral(", b.Gross, b.Paid, b.Nitems, b.Remarks") : QString()) +
                QStringLiteral(" FROM StudentFeestruct b") + w.sql + extra +
                (w.monthClass ? QStringLiteral(" ORDER BY b.Sno") : QString()),
            w.params};
}
db::Recordset billRows(db::Connection &cnn, const Where &w, const QString &extra, BillColumns columns)
{
    const db::Query q = billQuery(w, extra, columns);
    return cnn.query(q.sql, q.params);
}

// The chosen bills of billRows' rows, as read.
std::vector<BillRecord> billRecords(db::Recordset &rs, const Masters &m, const Where &w, BillColumns columns)
{
    std::vector<BillRecord> out;
    const bool all = columns == BillColumns::All;
    out.reserve(size_t(rs.rowCount()));
    // Whether the bills of a fee month, class and section are chosen, found once for
    // each (a year's bills fall into a few hundred of them): kept by their codes with
    // the names they were found for.
    struct Chosen {
        QString month, className, section;
        bool chosen;
    };
    std::map<std::tuple<qint64, qint64, qint64>, Chosen> chosenGroups;
    auto isChosen = [&](const BillRecord &b) {
        if (!w.monthClass)
            return true;
        auto it = chosenGroups.find({b.feemonthNo, b.classCode, b.sectionCode});
        if (it == chosenGroups.end())
            it = chosenGroups
                     .emplace(std::tuple(b.feemonthNo, b.classCode, b.sectionCode),
                              Chosen{b.feemonthName, b.className, b.sectionName, chosen(w, b)})
                     .first;
        const Chosen &c = it->second;
        const bool same = c.month.isNull() == b.feemonthName.isNull() && c.month == b.feemonthName &&
                          c.className == b.className && c.section == b.sectionName;
        return same ? c.chosen : chosen(w, b);
    };
    while (rs.next()) {
        BillRecord b;
        b.sno = rs.integer(0);
        b.sdate = rs.date(1);
        b.duedate = rs.date(2);
        takeMasters(b, m, rs.integer(3), !rs.isNull(4), rs.integer(4));
        if (all) {
            b.gross = optMoney(rs, 5);
            b.paid = optMoney(rs, 6);
            if (b.gross)
                b.balance = *b.gross - b.paid.value_or(Money());
            b.nitems = optInt(rs, 7);
            b.remarks = rs.text(8);
        }
        if (isChosen(b))
            out.push_back(std::move(b));
    }
    return out;
}

std::vector<BillRecord> readBills(db::Connection &cnn, const Masters &m, const Where &w, const QString &extra = QString(),
                                  BillColumns columns = BillColumns::All)
{
    db::Recordset rs = billRows(cnn, w, extra, columns);
    return billRecords(rs, m, w, columns);
}

int compareOptional(const std::optional<qint64> &a, const std::optional<qint64> &b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b)); // a missing one first
    return *a < *b ? -1 : *a > *b ? 1 : 0;
}

// The order of the bills as the register lists them, as indices into `bills`.
enum class BillOrder {
    Date,       // by date and number
    MonthClass, // by fee month name, class, section, roll number, then bill number
};
std::vector<size_t> orderOf(const std::vector<BillRecord> &bills, BillOrder order)
{
    std::vector<size_t> out(bills.size());
    std::iota(out.begin(), out.end(), size_t(0));
    if (order == BillOrder::Date) {
        // Sorted on their keys side by side, not through the records (a year's bills).
        struct Key {
            Date date;
            qint64 sno;
            size_t at;
        };
        std::vector<Key> keys;
        keys.reserve(bills.size());
        for (size_t i = 0; i < bills.size(); ++i)
            keys.push_back({bills[i].sdate, bills[i].sno, i});
        auto before = [](const Key &a, const Key &b) { return a.date != b.date ? a.date < b.date : a.sno < b.sno; };
        if (!std::is_sorted(keys.begin(), keys.end(), before)) {
            std::sort(keys.begin(), keys.end(), before);
            for (size_t i = 0; i < keys.size(); ++i)
                out[i] = keys[i].at;
        }
        return out;
    }
    // The groups (fee month, class and section by codes, which name them) ranked once:
    // there are few of them; the bills then sort by numbers.
    using Codes = std::tuple<qint64, qint64, qint64>;
    std::map<Codes, size_t> groups;
    for (size_t i = 0; i < bills.size(); ++i)
        groups.emplace(Codes{bills[i].feemonthNo, bills[i].classCode, bills[i].sectionCode}, i);
    std::vector<size_t> ranked;
    ranked.reserve(groups.size());
    for (const auto &g : groups)
        ranked.push_back(g.second);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&bills](size_t x, size_t y) { return compareMonthClass(bills[x].key(), bills[y].key()) < 0; });
    for (size_t i = 0; i < ranked.size(); ++i) {
        const BillRecord &b = bills[ranked[i]];
        groups[Codes{b.feemonthNo, b.classCode, b.sectionCode}] = i;
    }
    std::vector<size_t> rank(bills.size());
    for (size_t i = 0; i < bills.size(); ++i)
        rank[i] = groups.at(Codes{bills[i].feemonthNo, bills[i].classCode, bills[i].sectionCode});
    std::stable_sort(out.begin(), out.end(), [&](size_t x, size_t y) {
        if (rank[x] != rank[y])
            return rank[x] < rank[y];
        if (int c = compareOptional(bills[x].rollNo, bills[y].rollNo))
            return c < 0;
        return bills[x].sno < bills[y].sno; // a roll number shared by two students: the bills apart
    });
    return out;
}

std::vector<BillRecord> reordered(std::vector<BillRecord> &&bills, BillOrder order)
{
    std::vector<BillRecord> out;
    out.reserve(bills.size());
    for (size_t i : orderOf(bills, order))
        out.push_back(std::move(bills[i]));
    return out;
}

// The results of a read in slices taken on a thread of their own while the next slices
// are read on the connection: `take` sees them one after another in the order put, at
// most two waiting (a result is let go once taken). The reader's thread touches
// nothing `take` writes until finish(), which waits for the last and throws again what
// `take` threw (the slices after it are let go untaken).
class TakenAside {
public:
    explicit TakenAside(std::function<void(db::Recordset &)> take) : take_(std::move(take)), thread_([this] { run(); })
    {
    }
    ~TakenAside() { stop(); }
    TakenAside(const TakenAside &) = delete;
    TakenAside &operator=(const TakenAside &) = delete;

    void put(db::Recordset &&rs)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.size() < 2 || error_; });
        if (!error_)
            waiting_.push_back(std::move(rs));
        changed_.notify_all();
    }
    void finish()
    {
        stop();
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    void run()
    {
        for (;;) {
            std::optional<db::Recordset> rs;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !waiting_.empty() || done_; });
                if (waiting_.empty())
                    return;
                rs.emplace(std::move(waiting_.front()));
                waiting_.pop_front();
                changed_.notify_all();
            }
            try {
                if (!error_)
                    take_(*rs);
            } catch (...) {
                std::lock_guard lock(mutex_);
                error_ = std::current_exception();
                waiting_.clear();
                changed_.notify_all();
            }
        }
    }
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
    }

    std::function<void(db::Recordset &)> take_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<db::Recordset> waiting_;
    bool done_ = false;
    std::exception_ptr error_;
    std::thread thread_; // last: it starts once the rest stands
};

// The ids of the lines' table cut into slices to be read one after another (each
// slice's rows let go once taken, their memory taken again by the next): at most 64, of
// at least 65,536 ids each, the distances in unsigned numbers (ids of any sign); with the
// table's count of lines. No slice for an empty table.
struct LineSlices {
    std::vector<std::pair<qint64, qint64>> ids; // each slice's first and last id
    qint64 lines = 0;
};
LineSlices lineSlices(db::Connection &cnn)
{
    LineSlices out;
    auto span = cnn.query(QStringLiteral("SELECT (SELECT MIN(Lineid) FROM StudentFeestructdetail), "
                                         "(SELECT MAX(Lineid) FROM StudentFeestructdetail), "
                                         "(SELECT COUNT(*) FROM StudentFeestructdetail)"));
    if (!span.next() || span.isNull(0))
        return out;
    const qint64 first = span.integer(0), last = span.integer(1);
    out.lines = std::max<qint64>(span.integer(2), 0);
    constexpr quint64 kSlice = 65536;
    const quint64 width = std::max(kSlice, (quint64(last) - quint64(first)) / 64 + 1);
    for (qint64 from = first;;) {
        const qint64 to = quint64(last) - quint64(from) < width ? last : qint64(quint64(from) + (width - 1));
        out.ids.emplace_back(from, to);
        if (to >= last)
            break;
        from = to + 1;
    }
    return out;
}

// The statements of the lines' slices: `sql` ends in "BETWEEN ? AND ?" on the line id.
std::vector<db::Query> sliceQueries(const QString &sql, const LineSlices &slices)
{
    std::vector<db::Query> out;
    out.reserve(slices.ids.size());
    for (const auto &[from, to] : slices.ids)
        out.push_back({sql, {from, to}});
    return out;
}

// The rows of `queries`, each put into `aside` in the order asked, all of the run's
// moment: on its siblings, a few at a time (each result waiting holds its rows), where the
// moment reads aside; else here, one after another. `afterFirst` runs once the first
// query's rows are put.
void readInOrder(db::Connection &cnn, const std::vector<db::Query> &queries, TakenAside &aside,
                 const std::function<void()> &afterFirst = {})
{
    db::ReadSnapshot *moment = frameMoment(cnn);
    size_t taken = 0;
    auto put = [&](db::Recordset &&rs) {
        aside.put(std::move(rs));
        if (taken++ == 0 && afterFirst)
            afterFirst();
    };
    if (!moment || !moment->readsAside()) {
        for (const db::Query &q : queries)
            put(cnn.query(q.sql, q.params));
        return;
    }
    constexpr size_t kReading = 3;
    std::deque<db::Pending> reading;
    size_t next = 0;
    auto more = [&] {
        for (; next < queries.size() && reading.size() < kReading; ++next)
            reading.push_back(moment->aside(queries[next].sql, queries[next].params));
    };
    more();
    while (!reading.empty()) {
        db::Recordset rs = reading.front().take();
        reading.pop_front();
        more();
        put(std::move(rs));
    }
}

// A line as read, at its bill's place in the register's order.
struct PlainLine {
    quint32 place;
    bool hasId, hasHead, hasAmount, hasPaid;
    qint64 feeno;
    Money amount, paid;
};

// The bills of a register of lines in its order with the accounts of their lines' heads,
// and the lines as read, handed over bill by bill (each) without a list of their own: a
// register that lays its rows out straight from them holds no second copy of the year.
struct ReadLines {
    static constexpr quint32 kLeftOut = std::numeric_limits<quint32>::max();
    BillLines listed;              // the bills and the heads' accounts; no lines
    std::vector<PlainLine> read;   // as read
    std::vector<qint64> ids;       // each line's id; empty: a line's place in the read stands for it
    std::vector<quint32> inOrder;  // the lines in the bills' order, each bill's by line
    std::vector<quint32> perBill;  // where each place's lines begin in inOrder (one more at the end)
    std::vector<quint32> billAt;   // a place's bill in listed.bills; kLeftOut: not listed
    QHash<qint64, quint32> accounts; // a head -> its place in listed.heads
    size_t count = 0;              // the lines handed over
    // Some line handed over has no head's account: a bill without lines, a line without
    // a head, or a head without its Party row.
    bool unheaded = false;

    // The id of the line read `i`-th.
    qint64 lineId(size_t i) const { return ids.empty() ? qint64(i) : ids[i]; }

    // f(const BillLineRecord &) for each line in order (a bill without lines: one line
    // without a head, except where only unpaid lines are listed).
    template <class F>
    void each(F f) const
    {
        // The heads' accounts as found, by the head's lowest bits: a bill's lines name a
        // few heads over and over, each its own (not one hash look-up a line).
        struct Seen {
            qint64 head;
            quint32 account;
            bool set;
        };
        std::array<Seen, 64> seen{};
        for (size_t pos = 0; pos + 1 < perBill.size(); ++pos) {
            if (billAt[pos] == kLeftOut)
                continue;
            BillLineRecord l;
            l.bill = billAt[pos];
            const size_t first = perBill[pos], next = perBill[pos + 1];
            if (first == next)
                f(l);
            for (size_t i = first; i < next; ++i) {
                const PlainLine &r = read[inOrder[i]];
                l.lineId = r.hasId ? std::optional<qint64>(lineId(inOrder[i])) : std::nullopt;
                l.feeno = r.hasHead ? std::optional<qint64>(r.feeno) : std::nullopt;
                if (!r.hasHead) {
                    l.account = BillLineRecord::kNoAccount;
                } else {
                    Seen &h = seen[size_t(quint64(r.feeno) % seen.size())];
                    if (!h.set || h.head != r.feeno) {
                        const auto found = accounts.constFind(r.feeno);
                        h = {r.feeno, found != accounts.cend() ? *found : BillLineRecord::kNoAccount, true};
                    }
                    l.account = h.account;
                }
                l.amount = r.hasAmount ? std::optional<Money>(r.amount) : std::nullopt;
                l.paid = r.hasPaid ? std::optional<Money>(r.paid) : std::nullopt;
                f(l);
            }
        }
    }
};

// The accounts of the fee heads `codes`, as the accounts' table gives them: `take` is
// called with each one's code, name and short name (a code without an account is not).
template <typename Codes, typename Take>
void readHeadAccounts(db::Connection &cnn, const Codes &codes, Take take)
{
    if (codes.empty())
        return;
    const picklists::InList in = picklists::inValues(db::Params(codes.cbegin(), codes.cend()));
    auto hs = cnn.query(QStringLiteral("SELECT Pcode, Pname, Sname FROM Party WHERE Pcode ") + in.sql, in.params);
    while (hs.next())
        take(hs.integer(0), hs.text(1), hs.text(2));
}

// The bills, then (in the same moment) their lines and the accounts of their heads, in
// the bills' order.
// `paid`: what was paid on each line is read (else none is: a register that shows no
// payments).
ReadLines readPlainLines(db::Connection &cnn, const Masters &m, const Where &w, LineFilter filter, BillOrder order,
                         BillColumns columns = BillColumns::All, bool paid = true)
{
    ReadLines plain;
    BillLines &out = plain.listed;
    // The bills by date are all listed: their records are made and placed in order aside
    // (with the lines' slices, below) while the lines are read; the month/class choice
    // takes its classes and sections from the records, which come first.
    std::optional<db::Recordset> billsAside(billRows(cnn, w, QString(), columns));
    const qint64 listed = billsAside->rowCount();
    if (w.monthClass) {
        out.bills = billRecords(*billsAside, m, w, columns);
        billsAside.reset();
    }
    frameReadStep();
    // Most of the bills: every line read straight through and the others left aside;
    // a few: the chosen bills listed first, then their lines through the bill index
    // (not the lines scanned and each one's bill looked up).
    const qint64 all = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong();
    const bool whole = (billsAside ? listed : qint64(out.bills.size())) * 4 >= all;
    // SQLite scans the table in Lineid order (its row id): the lines read straight through
    // are asked for in that order, and a line's place in the read stands for its id (one
    // column less to fetch and decode). PostgreSQL would sort them: their ids are read.
    const bool inLineOrder = whole && cnn.backend() == db::Backend::SQLite;
    const QString values = paid ? QStringLiteral("d.Feeno, d.Amount, d.Paid") : QStringLiteral("d.Feeno, d.Amount");
    QString sql = inLineOrder ? QStringLiteral("SELECT d.Sno, ") + values +
                                    QStringLiteral(" FROM StudentFeestructdetail d WHERE 1 = 1")
                  : whole     ? QStringLiteral("SELECT d.Sno, d.Lineid, ") + values +
                                QStringLiteral(" FROM StudentFeestructdetail d WHERE 1 = 1")
                              : QStringLiteral("SELECT d.Sno, d.Lineid, ") + values +
                                    QStringLiteral(" FROM StudentFeestructdetail d WHERE d.Sno IN (SELECT b.Sno "
                                                   "FROM StudentFeestruct b") +
                                    w.sql + QLatin1Char(')');
    const db::Params params = whole ? db::Params() : w.params;
    if (filter == LineFilter::Unpaid)
        sql += QStringLiteral(" AND ") + fees::unpaidLine(QStringLiteral("d"));
    if (inLineOrder)
        sql += QStringLiteral(" AND d.Lineid BETWEEN ? AND ? ORDER BY d.Lineid");
    // The bills' places in the register's order, by bill number: straight from a table
    // when the numbers lie close together (a year's bills), else through a hash.
    std::vector<size_t> sequence;
    constexpr quint32 kNotChosen = std::numeric_limits<quint32>::max();
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    bool dense = false;
    std::vector<quint32> placeByNumber;
    QHash<qint64, quint32> place; // bill number -> its place (numbers far apart)
    // The lines kept plain while read, then put in the bills' order.
    using Line = PlainLine;
    std::vector<Line> &read = plain.read;
    std::vector<qint64> heads;
    std::vector<quint32> &perBill = plain.perBill;
    auto placeBills = [&] {
        sequence = orderOf(out.bills, order);
        // The bills put in that order where they stand, a cycle of the order at a time
        // (not moved into a second list as long).
        std::vector<BillRecord> &bills = out.bills;
        for (size_t start = 0; start < sequence.size(); ++start) {
            if (sequence[start] == start)
                continue;
            BillRecord held = std::move(bills[start]);
            size_t at = start;
            while (sequence[at] != start) {
                const size_t from = sequence[at];
                bills[at] = std::move(bills[from]);
                sequence[at] = at; // in place
                at = from;
            }
            bills[at] = std::move(held);
            sequence[at] = at;
        }
        for (const BillRecord &b : out.bills) {
            low = std::min(low, b.sno);
            high = std::max(high, b.sno);
        }
        dense = !out.bills.empty() && high - low < qint64(out.bills.size()) * 4 + 4096;
        placeByNumber.assign(dense ? size_t(high - low + 1) : 0, kNotChosen);
        if (!dense)
            place.reserve(qsizetype(out.bills.size()));
        for (size_t i = 0; i < sequence.size(); ++i) {
            const qint64 sno = out.bills[i].sno;
            if (dense)
                placeByNumber[size_t(sno - low)] = quint32(i);
            else
                place.insert(sno, quint32(i));
        }
        perBill.assign(sequence.size() + 1, 0); // lines per place, then where each place's lines begin
    };
    if (!billsAside)
        placeBills();
    auto placeOf = [&](qint64 sno) -> quint32 {
        if (dense)
            return sno < low || sno > high ? kNotChosen : placeByNumber[size_t(sno - low)];
        const auto it = place.constFind(sno);
        return it == place.cend() ? kNotChosen : *it;
    };
    qint64 lastHead = std::numeric_limits<qint64>::min();
    auto take = [&](db::Recordset &rs) {
        if (billsAside) {
            // The bills' rows, put first: their records, placed.
            out.bills = billRecords(rs, m, w, columns);
            billsAside.reset();
            placeBills();
            return;
        }
        while (rs.next()) {
            const quint32 at = placeOf(rs.integer(0));
            if (at == kNotChosen)
                continue; // a bill not chosen
            const int k = inLineOrder ? 0 : 1; // the columns after Sno (and Lineid)
            // A value other than 0 was stored: only a 0 may stand for NULL.
            const qint64 feeno = rs.integer(1 + k);
            const Money amount = rs.money(2 + k), paidOn = paid ? rs.money(3 + k) : Money();
            Line l{at,
                   inLineOrder || !rs.isNull(1),
                   feeno != 0 || !rs.isNull(1 + k),
                   !amount.isZero() || !rs.isNull(2 + k),
                   paid && (!paidOn.isZero() || !rs.isNull(3 + k)),
                   feeno,
                   amount,
                   paidOn};
            if (!inLineOrder)
                plain.ids.push_back(rs.integer(1));
            plain.unheaded = plain.unheaded || !l.hasHead;
            if (l.hasHead && l.feeno != lastHead) {
                // The few heads kept in order as they come (not every line's head sorted).
                lastHead = l.feeno;
                const auto it = std::lower_bound(heads.begin(), heads.end(), l.feeno);
                if (it == heads.end() || *it != l.feeno)
                    heads.insert(it, l.feeno);
            }
            read.push_back(l);
            ++perBill[at + 1];
        }
    };
    if (inLineOrder) {
        // The lines by slices of their ids, one statement after another: each slice's
        // result is let go once taken, and its memory taken again by the next (the year's
        // lines read at once would stand twice, as the result and as kept). A slice is
        // taken aside while the next ones are read (the bills first, where they wait).
        const LineSlices slices = lineSlices(cnn);
        if (filter == LineFilter::All) // room for every line of the table
            read.reserve(size_t(slices.lines));
        TakenAside aside(take);
        if (billsAside)
            aside.put(std::move(*billsAside));
        readInOrder(cnn, sliceQueries(sql, slices), aside);
        aside.finish();
    } else if (billsAside) {
        take(*billsAside);
    }
    if (!inLineOrder) {
        auto rs = cnn.query(sql, params);
        read.reserve(size_t(rs.rowCount()));
        plain.ids.reserve(size_t(rs.rowCount()));
        take(rs);
    }
    std::vector<quint32>().swap(placeByNumber);
    // The lines in the bills' order (as read within a bill), then each bill's by line:
    // one pass to place them, a sort only of a bill whose lines came out of order.
    for (size_t i = 1; i < perBill.size(); ++i)
        perBill[i] += perBill[i - 1];
    std::vector<quint32> &inOrder = plain.inOrder;
    inOrder.resize(read.size());
    {
        std::vector<quint32> next(perBill.begin(), perBill.end() - 1);
        for (size_t i = 0; i < read.size(); ++i)
            inOrder[next[read[i].place]++] = quint32(i);
    }
    auto byLine = [&read, &plain](quint32 a, quint32 b) {
        const Line &x = read[a], &y = read[b];
        return x.hasId != y.hasId ? !x.hasId : plain.lineId(a) < plain.lineId(b);
    };
    for (size_t p = 0; p + 1 < perBill.size(); ++p) {
        const auto first = inOrder.begin() + perBill[p], last = inOrder.begin() + perBill[p + 1];
        if (!std::is_sorted(first, last, byLine))
            std::stable_sort(first, last, byLine);
    }
    // The heads' accounts, once each; a line keeps its account's place.
    QHash<qint64, quint32> &accounts = plain.accounts;
    readHeadAccounts(cnn, heads, [&](qint64 code, const QString &name, const QString &shortName) {
        if (accounts.contains(code))
            return;
        accounts.insert(code, quint32(out.heads.size()));
        out.heads.push_back({code, name, shortName});
    });
    plain.unheaded = plain.unheaded || size_t(accounts.size()) < heads.size();
    // The bills (in that order since they were placed) closed up over the ones left out
    // (where only unpaid lines are listed, a bill without one).
    std::vector<BillRecord> &bills = out.bills;
    plain.billAt.assign(sequence.size(), ReadLines::kLeftOut);
    size_t kept = 0;
    for (size_t pos = 0; pos < sequence.size(); ++pos) {
        const size_t lines = perBill[pos + 1] - perBill[pos];
        if (lines == 0 && filter == LineFilter::Unpaid)
            continue; // nothing unpaid on it
        if (kept != pos)
            bills[kept] = std::move(bills[pos]);
        plain.billAt[pos] = quint32(kept++);
        plain.count += std::max<size_t>(lines, 1);
        plain.unheaded = plain.unheaded || lines == 0; // its one line without a head
    }
    bills.erase(bills.begin() + qsizetype(kept), bills.end());
    return plain;
}

// Every line of the bills dated in the period, as read (with what was paid on it: `paid`).
ReadLines readPlainLinesByDate(db::Connection &cnn, const Date &from, const Date &to, bool paid)
{
    return readPlainLines(cnn, readMasters(cnn), byDate(from, to), LineFilter::All, BillOrder::Date, BillColumns::Listed,
                          paid);
}

// The same with the lines listed.
BillLines readLines(db::Connection &cnn, const Masters &m, const Where &w, LineFilter filter, BillOrder order)
{
    ReadLines plain = readPlainLines(cnn, m, w, filter, order);
    BillLines out = std::move(plain.listed);
    out.lines.reserve(plain.count);
    plain.each([&out](const BillLineRecord &l) { out.lines.push_back(l); });
    return out;
}

} // namespace

const QString &BillLines::headName(const BillLineRecord &l) const
{
    static const QString none;
    return l.headed() ? heads[l.account].name : none;
}

std::vector<BillRecord> readBillsByDate(db::Connection &cnn, const Date &from, const Date &to, bool unpaidOnly)
{
    const Masters m = readMasters(cnn);
    return reordered(readBills(cnn, m, byDate(from, to),
                               unpaidOnly ? QStringLiteral(" AND ") + fees::unpaidBill(QStringLiteral("b")) : QString()),
                     BillOrder::Date);
}

std::vector<BillRecord> readBillsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c)
{
    const Masters m = readMasters(cnn);
    return reordered(readBills(cnn, m, byMonthClass(m, c)), BillOrder::MonthClass);
}

BillLines readBillLinesByDate(db::Connection &cnn, const Date &from, const Date &to, LineFilter filter)
{
    const Masters m = readMasters(cnn);
    return readLines(cnn, m, byDate(from, to), filter, BillOrder::Date);
}

BillLines readBillLinesByMonthClass(db::Connection &cnn, const MonthClassCriteria &c)
{
    const Masters m = readMasters(cnn);
    return readLines(cnn, m, byMonthClass(m, c), LineFilter::All, BillOrder::MonthClass);
}

std::vector<CorruptedRow> readCorruptedBills(db::Connection &cnn)
{
    // A bill's key is "SMFEE" and its number, compared with each line's Mno trimmed and
    // upper-cased (as the back end does both), as the bill's own posting writes it ("S" +
    // "MFee" + number). Each bill sums the lines of its key on its student's account; each
    // bill posting finds the bill its key names of its account's student. Every table is
    // read once: the students, the bills by number, and only the bill postings, through
    // the index of the keys (the range of keys that begin with SMFEE).
    const Masters m = readMasters(cnn);
    QMultiHash<qint64, qint64> byAccount; // a student's account -> the student
    for (auto it = m.students.cbegin(); it != m.students.cend(); ++it)
        if (it->account)
            byAccount.insert(*it->account, it.key());

    struct Posting {
        qint64 detailNo;
        QString mno;
        std::optional<qint64> bill; // the number its key names, written as a bill's key writes it
        Date date;
        std::optional<qint64> account;
        std::optional<Money> debit;
    };
    std::vector<Posting> postings;
    {
        auto rs = cnn.query(QStringLiteral(
            "SELECT v.Detailno, v.Mno, upper(trim(v.Mno)), v.Mdate, v.Pcode, v.Dramount FROM Voucherdetail v "
            "WHERE upper(trim(v.Mno)) >= 'SMFEE' AND upper(trim(v.Mno)) < 'SMFEF' AND upper(trim(v.Mno)) LIKE 'SMFEE%'"));
        while (rs.next()) {
            Posting p{rs.integer(0), rs.text(1), std::nullopt, rs.date(3), optInt(rs, 4), optMoney(rs, 5)};
            const QString number = rs.text(2).mid(5);
            bool ok = false;
            const qint64 n = number.toLongLong(&ok);
            if (ok && QString::number(n) == number)
                p.bill = n;
            postings.push_back(std::move(p));
        }
    }
    // The postings of a bill's key by number and account.
    std::vector<size_t> byKey;
    for (size_t i = 0; i < postings.size(); ++i)
        if (postings[i].bill && postings[i].account)
            byKey.push_back(i);
    std::sort(byKey.begin(), byKey.end(), [&postings](size_t a, size_t b) {
        return std::pair(*postings[a].bill, *postings[a].account) < std::pair(*postings[b].bill, *postings[b].account);
    });
    // The debits posted under bill `sno`'s key on `account` (none while every debit is empty).
    auto postedOn = [&](qint64 sno, qint64 account) {
        std::optional<Money> sum;
        auto it = std::lower_bound(byKey.begin(), byKey.end(), std::pair(sno, account), [&postings](size_t i, const auto &k) {
            return std::pair(*postings[i].bill, *postings[i].account) < k;
        });
        for (; it != byKey.end() && *postings[*it].bill == sno && *postings[*it].account == account; ++it)
            if (postings[*it].debit)
                sum = sum.value_or(Money()) + *postings[*it].debit;
        return sum;
    };

    std::vector<CorruptedRow> out;
    auto student = [&m](CorruptedRow &r, std::optional<qint64> admission) {
        if (!admission)
            return;
        const auto st = m.students.constFind(*admission);
        if (st == m.students.cend())
            return;
        r.admissionNo = *admission;
        r.studentName = st->name;
        r.regdNo = st->regdNo;
        r.className = st->className;
        r.sectionName = st->sectionName;
        r.rollNo = st->rollNo;
    };
    // The bills, each against what its key posted on its student's account; kept by
    // number (as read) for the postings.
    struct BillOf {
        qint64 sno;
        std::optional<qint64> admission;
        std::optional<Money> gross;
    };
    std::vector<BillOf> bills;
    {
        auto rs = cnn.query(
            QStringLiteral("SELECT Sno, Sdate, Gross, Admissionno, Feemonth, Duedate FROM StudentFeestruct ORDER BY Sno"));
        bills.reserve(size_t(std::max<qint64>(rs.rowCount(), 0)));
        while (rs.next()) {
            const BillOf b{rs.integer(0), optInt(rs, 3), optMoney(rs, 2)};
            bills.push_back(b);
            std::optional<Money> sum;
            if (b.admission)
                if (const auto st = m.students.constFind(*b.admission); st != m.students.cend() && st->account)
                    sum = postedOn(b.sno, *st->account);
            if (b.gross.value_or(Money()) == sum.value_or(Money()))
                continue;
            CorruptedRow r;
            r.sno = b.sno;
            r.date = rs.date(1);
            r.gross = b.gross;
            r.posted = sum;
            student(r, b.admission);
            if (const auto month = m.months.constFind(rs.integer(4)); !rs.isNull(4) && month != m.months.cend())
                r.feemonthName = month.value();
            r.duedate = rs.date(5);
            out.push_back(std::move(r));
        }
    }
    // The postings whose student has no bill of their key with an amount: a row for each
    // student of the line's account (none: one row without a student).
    for (const Posting &p : postings) {
        const BillOf *b = nullptr;
        if (p.bill) {
            const auto it = std::lower_bound(bills.begin(), bills.end(), *p.bill,
                                             [](const BillOf &x, qint64 n) { return x.sno < n; });
            if (it != bills.end() && it->sno == *p.bill)
                b = &*it;
        }
        auto row = [&](std::optional<qint64> admission) {
            if (admission && b && b->admission == admission && !b->gross.value_or(Money()).isZero())
                return; // its bill, with an amount
            CorruptedRow r;
            r.posting = true;
            r.mno = p.mno;
            r.detailNo = p.detailNo;
            r.date = p.date;
            r.posted = p.debit;
            student(r, admission);
            out.push_back(std::move(r));
        };
        const QList<qint64> students = p.account ? byAccount.values(*p.account) : QList<qint64>();
        if (students.isEmpty())
            row(std::nullopt);
        for (qint64 a : students)
            row(a);
    }
    // By date, bills before postings, then the bill's number (a posting's: the number
    // its key names), then the line.
    auto number = [](const CorruptedRow &r) -> qint64 {
        if (!r.posting)
            return r.sno;
        return qint64(db::val(r.mno.trimmed().mid(5)));
    };
    std::stable_sort(out.begin(), out.end(), [&number](const CorruptedRow &a, const CorruptedRow &b) {
        if (a.date != b.date)
            return a.date.isNull() || (!b.date.isNull() && a.date < b.date);
        if (a.posting != b.posting)
            return !a.posting;
        const qint64 na = number(a), nb = number(b);
        if (na != nb)
            return na < nb;
        return a.detailNo < b.detailNo;
    });
    return out;
}

// ---- Rows -----------------------------------------------------------------------------

namespace {

struct Col {
    const char *heading;
    int width;
    int align;
};

QList<ListColumn> columnsOf(std::initializer_list<Col> cols)
{
    QList<ListColumn> out;
    for (const Col &c : cols)
        out << ListColumn{QString::fromLatin1(c.heading), c.width, c.align, 1, 0};
    return out;
}

// The ten bill columns of the date registers.
QList<ListColumn> dateBillColumns()
{
    return columnsOf({{"BILL NO", 1000, 1}, {"BILL DATE", 1100, 1}, {"DUE DATE", 1100, 1},
                      {"FEE FOR MONTH", 2500, 1}, {"STUDENT NAME", 3500, 1}, {"ADM NO", 1000, 1},
                      {"REGD NO", 2000, 1}, {"CLASS", 2000, 1}, {"SECTION", 1000, 4}, {"ROLL NO", 1000, 4}});
}
QStringList dateBillCells(const BillRecord &b)
{
    return {QString::number(b.sno), dateCell(b.sdate), dateCell(b.duedate), b.feemonthName, b.studentName,
            numberCell(b.admissionNo), b.regdNo, b.className, b.sectionName, numberCell(b.rollNo)};
}

// The seven bill columns of the month/class registers.
QList<ListColumn> monthClassBillColumns()
{
    return columnsOf({{"MONTH/CLASS/STUDENT NAME", 3500, 1}, {"ADM NO", 1000, 1}, {"REGD NO", 2000, 1},
                      {"ROLL NO", 1000, 1}, {"BILL NO", 1000, 1}, {"BILL DATE", 1100, 1}, {"DUE DATE", 1100, 1}});
}
QStringList monthClassBillCells(const BillRecord &b)
{
    return {b.studentName, numberCell(b.admissionNo), b.regdNo, numberCell(b.rollNo), QString::number(b.sno),
            dateCell(b.sdate), dateCell(b.duedate)};
}

ui::GridCell numberValue(const std::optional<qint64> &n)
{
    return n ? ui::GridCell(*n) : ui::GridCell();
}

// The bill cells of the date registers (dateBillCells) and of the month/class ones
// (monthClassBillCells) typed, written into a row's first cells (ten, seven) or added to
// a row's values; their date columns show "dd/mm/yy" (shortDates).
void putDateBillValues(ui::GridCell *to, const BillRecord &b)
{
    to[0] = qint64(b.sno);
    to[1] = b.sdate;
    to[2] = b.duedate;
    to[3] = b.feemonthName;
    to[4] = b.studentName;
    to[5] = numberValue(b.admissionNo);
    to[6] = b.regdNo;
    to[7] = b.className;
    to[8] = b.sectionName;
    to[9] = numberValue(b.rollNo);
}
void addDateBillValues(std::vector<ui::GridCell> &to, const BillRecord &b)
{
    to.resize(to.size() + 10);
    putDateBillValues(to.data() + to.size() - 10, b);
}
void putMonthClassBillValues(ui::GridCell *to, const BillRecord &b)
{
    to[0] = b.studentName;
    to[1] = numberValue(b.admissionNo);
    to[2] = b.regdNo;
    to[3] = numberValue(b.rollNo);
    to[4] = qint64(b.sno);
    to[5] = b.sdate;
    to[6] = b.duedate;
}
void shortDates(QList<ListColumn> &columns, std::initializer_list<int> dateColumns)
{
    for (int c : dateColumns)
        columns[c].dateFormat = QStringLiteral("dd/MM/yy");
}

// The bill's cells and keys of a register of lines, made once per bill: its first line
// carries the bill's cells, the lines after it empty ones (as its bill level shows them).
class BillCells {
public:
    // `count` bill cells, then `own` cells of the line.
    BillCells(const BillLines *lines, QStringList (*cells)(const BillRecord &), int count, int own)
        : lines_(lines), cells_(cells), blank_(count, QString()), own_(own)
    {
    }
    // The record's keys (by default the bill's number) and bill cells.
    void put(const BillLineRecord &l, ListRecord &r, const std::function<QStringList()> &keys)
    {
        const bool first = l.bill != bill_;
        if (first) {
            bill_ = l.bill;
            const BillRecord &b = lines_->bills[l.bill];
            keys_ = keys ? keys() : QStringList{QString::number(b.sno)};
        }
        r.keys = keys_;
        // Room for the line's own cells after the bill's: the row is made in one piece.
        r.cells.reserve(blank_.size() + own_);
        if (first)
            r.cells << cells_(lines_->bills[l.bill]);
        else
            r.cells.resize(blank_.size());
        r.tag = int(l.bill);
    }

private:
    const BillLines *lines_;
    QStringList (*cells_)(const BillRecord &);
    QStringList blank_, keys_;
    int own_;
    size_t bill_ = size_t(-1);
};

// The lines of a list, one after another.
auto listedLines(const BillLines &lines)
{
    return [&lines](auto f) {
        for (const BillLineRecord &l : lines.lines)
            f(l);
    };
}

ListColumn money(const char *heading, int width = 1500) { return {QString::fromLatin1(heading), width, 7, 1, 0}; }

// A register's amounts as cells, each amount's text made once and shared by the cells
// that show it (a year's lines repeat the same fees); a missing amount as moneyCell.
class AmountCells {
public:
    QString operator()(const std::optional<Money> &m, bool zeroWhenMissing)
    {
        return m ? texts_(*m) : moneyCell(m, zeroWhenMissing);
    }
    QString operator()(Money m) { return texts_(m); }

private:
    output::AmountTexts texts_;
};

const RegisterDescription &describe(DemandBillRegister r) { return demandBillDescription(r); }

// A list without levels: its records, and the bound registers' totals after an empty row.
FrameList boundList(const RegisterDescription &d, const QList<ListColumn> &columns, std::vector<ListRecord> records,
                    const QList<int> &totalColumns)
{
    output::GroupedListSpec spec = frameSpec(d, columns);
    spec.blankFirst = records.empty(); // row 1 stays empty only when there is nothing to show
    spec.totalColumns = totalColumns;
    if (!totalColumns.isEmpty()) {
        spec.grand = {QStringLiteral("TOTAL"), RowColour::Bold};
        spec.grandWhen = output::GrandWhen::Always;
        spec.blankBeforeGrand = true;
        if (records.empty()) // no bill: the sums are empty
            spec.adjustGrand = [totalColumns](ListRow &row) {
                for (int c : totalColumns)
                    row.cells[c].clear();
            };
    }
    return {columns, output::buildGroupedList(spec, std::move(records)).rows};
}

// The fee-head columns of the lines (handed over by `each`): a column per head that has
// its account, ordered by name then code, headed by its short name (else its name); the
// unheaded column first when a bill has no line or a line's head no account.
template <class Each>
output::CodePivot pivotOf(const BillLines &lines, Each each)
{
    std::vector<output::PivotHead> heads;
    std::vector<char> seen(lines.heads.size(), 0);
    bool unheaded = false;
    each([&](const BillLineRecord &l) {
        if (!l.headed()) {
            unheaded = true;
            return;
        }
        if (!seen[l.account]) {
            seen[l.account] = 1;
            heads.push_back(lines.heads[l.account]);
        }
    });
    output::CodePivot pivot(std::move(heads));
    if (unheaded)
        pivot.addUnheadedColumn();
    return pivot;
}
output::CodePivot pivotOf(const BillLines &lines) { return pivotOf(lines, listedLines(lines)); }
// The same of the lines read: every head's account found is named by some line handed
// over (a bill left out has none), which the read has told already.
output::CodePivot pivotOf(const ReadLines &read)
{
    output::CodePivot pivot(read.listed.heads);
    if (read.unheaded)
        pivot.addUnheadedColumn();
    return pivot;
}

std::vector<MonthClassKey> keysOf(const std::vector<BillRecord> &bills)
{
    std::vector<MonthClassKey> out;
    out.reserve(bills.size());
    for (const BillRecord &b : bills)
        out.push_back(b.key());
    return out;
}

QStringList moneyCells(const std::vector<Money> &amounts)
{
    static const QString zero = Money().toString(); // most cells of a cross-tab: shared
    QStringList out;
    out.reserve(qsizetype(amounts.size()));
    for (const Money &m : amounts)
        out << (m.isZero() ? zero : m.toString());
    return out;
}

// The first line of a bill in a date register of fee heads in rows, typed, laid out in
// `rows` (tagged with its bill): the bill's cells (putDateBillValues), the line's head and
// its `n` amounts.
void addFirstLine(const BillLines &lines, const BillLineRecord &l, const Money *amounts, int n, output::ListRows &rows)
{
    ui::GridCell *cells = rows.addTyped(ListRowRole::Record, -1, RowColour::None, int(l.bill), 10 + 1 + n);
    putDateBillValues(cells, lines.bills[l.bill]);
    cells[10] = lines.headName(l);
    for (int i = 0; i < n; ++i)
        cells[11 + i] = amounts[i];
}

// The cells of a line after its bill's first (the ten bill cells empty, then the line's
// head and amounts), made once for all the lines that show the same: a year's lines
// repeat the same fees. A head is known by its text's characters: the lines of one head
// share its account's one text.
class LineCells {
public:
    LineCells(const BillLines &lines, int amounts) : lines_(lines), n_(amounts), lastOfHead_(lines.heads.size()) {}

    // The shared cells of line `l` showing its `amounts` (as many as given at the start).
    const QStringList &operator()(const BillLineRecord &l, const Money *amounts)
    {
        const QString &head = lines_.headName(l);
        Same key{head.constData(), {}};
        for (int i = 0; i < n_; ++i)
            key.paise[size_t(i)] = amounts[i].paise();
        // The last cells of the line's head first: a bill's lines come back bill after bill.
        Recent &recent = l.headed() ? lastOfHead_[l.account] : lastUnheaded_;
        if (!recent.cells || !(recent.key == key)) {
            auto it = same_.find(key);
            if (it == same_.end()) {
                QStringList cells(10, QString());
                cells.reserve(10 + 1 + n_);
                cells << head;
                for (int i = 0; i < n_; ++i)
                    cells << texts_(amounts[i]);
                it = same_.emplace(key, std::move(cells)).first;
            }
            recent = {key, &it->second};
        }
        return *recent.cells;
    }

private:
    struct Same {
        const QChar *head;
        std::array<qint64, 3> paise;
        bool operator==(const Same &) const = default;
    };
    struct SameHash {
        size_t operator()(const Same &s) const
        {
            size_t h = std::hash<const QChar *>()(s.head);
            for (qint64 p : s.paise)
                h = h * 1000003u ^ size_t(p);
            return h;
        }
    };
    struct Recent {
        Same key{};
        const QStringList *cells = nullptr;
    };
    const BillLines &lines_;
    int n_;
    output::AmountTexts texts_;
    std::unordered_map<Same, QStringList, SameHash> same_; // its nodes stay where they are
    std::vector<Recent> lastOfHead_;
    Recent lastUnheaded_;
};

// The rows of the date registers of fee heads in rows, laid out straight from the lines
// (no records between them and the rows): a row per line under its bill, the bill's
// cells on its first line only, a bold TOTAL with the number of items after a bill of
// two lines, an empty row and the bold grand total (`grand`) with the number of bills
// after two bills; row 1 and the closing row empty as the description has them. A line's
// row is laid out by `row(line, firstOfBill, rows, amounts)` (a record tagged with its
// bill), which writes its amounts (one per total column) into `amounts`: they are summed
// here (the rows, laid out in the list's own blocks, keep only their texts); a progress
// step per line.
template <class Each, class RowOf>
FrameList billLinesByDate(const RegisterDescription &d, QList<ListColumn> columns, const QList<int> &totalColumns,
                          const QString &grand, Each each, RowOf row, FrameProgress *progress)
{
    const output::GroupedListSpec spec = frameSpec(d, columns);
    const int cols = int(columns.size());
    const size_t nTotals = size_t(totalColumns.size());
    constexpr int kCountColumn = 10;
    size_t bills = 0;
    quint32 last = 0;
    // The rows laid out in the list's own blocks, handed to the grid block by block.
    output::ListRows rows;
    const QStringList blankCells(cols, QString());
    auto blank = [&] { rows.addTexts(ListRowRole::Blank, -1, RowColour::None, -1, blankCells); };
    auto totalRow = [&](ListRowRole role, int level, const QString &caption, const std::vector<Money> &sums, int tag,
                        const QString &number) {
        ListRow t{role, level, RowColour::Bold, QStringList(cols, QString()), sums, tag};
        t.cells[0] = caption;
        for (size_t i = 0; i < nTotals; ++i)
            t.cells[totalColumns.at(qsizetype(i))] = sums[i].toString();
        t.cells[kCountColumn] = number;
        rows.add(std::move(t));
    };
    if (spec.blankFirst)
        blank();
    std::vector<Money> billSums(nTotals), grandSums(nTotals), lineAmounts(nTotals);
    size_t items = 0;
    // A bill's TOTAL row: its cells made once for all the bills of the same sums and
    // number of items (a class's bills are much alike), their amounts' texts shared.
    struct Totals {
        std::array<qint64, 3> paise;
        size_t items;
        bool operator==(const Totals &) const = default;
    };
    struct TotalsHash {
        size_t operator()(const Totals &t) const
        {
            size_t h = t.items;
            for (qint64 p : t.paise)
                h = h * 1000003u ^ size_t(p);
            return h;
        }
    };
    std::unordered_map<Totals, QStringList, TotalsHash> billTotals;
    output::AmountTexts totalTexts;
    auto closeBill = [&](quint32 bill) {
        if (items >= 2) {
            Totals key{{}, items};
            for (size_t i = 0; i < nTotals && i < key.paise.size(); ++i)
                key.paise[i] = billSums[i].paise();
            auto it = billTotals.find(key);
            if (it == billTotals.end() || nTotals > key.paise.size()) {
                QStringList cells(cols, QString());
                cells[0] = QStringLiteral("TOTAL");
                for (size_t i = 0; i < nTotals; ++i)
                    cells[totalColumns.at(qsizetype(i))] = totalTexts(billSums[i]);
                cells[kCountColumn] = QStringLiteral("TOTAL NO OF ITEMS : ") + QString::number(items);
                it = billTotals.insert_or_assign(key, std::move(cells)).first;
            }
            rows.addTexts(ListRowRole::Total, 0, RowColour::Bold, int(bill), it->second);
        }
        for (size_t i = 0; i < nTotals; ++i)
            grandSums[i] += billSums[i];
        std::fill(billSums.begin(), billSums.end(), Money());
        items = 0;
    };
    each([&](const BillLineRecord &l) {
        const bool first = items == 0 || l.bill != last;
        if (first && items > 0)
            closeBill(last);
        bills += first;
        last = l.bill;
        row(l, first, rows, lineAmounts.data());
        for (size_t k = 0; k < nTotals; ++k)
            billSums[k] += lineAmounts[k];
        ++items;
        if (progress)
            progress->advance();
    });
    if (items > 0)
        closeBill(last);
    if (bills >= 2) {
        blank();
        totalRow(ListRowRole::GrandTotal, -1, grand, grandSums, -1,
                 QStringLiteral("TOTAL NO OF BILLS : ") + QString::number(bills));
    }
    if (spec.blankLast)
        blank();
    return {std::move(columns), {}, std::move(rows)};
}

output::CrossTab crossTabOf(bool payments)
{
    if (payments)
        return {{QStringLiteral("PAID")}, {QStringLiteral("TOTAL"), QStringLiteral("PAID")}, false, true};
    return {{}, {QStringLiteral("TOTAL")}, false, true};
}

// Each head's columns (with its PAID column), then TOTAL (and PAID), 1500 twips, amounts
// to the right; the heads' headings to the right in `headsRight`.
QList<ListColumn> headColumns(const output::CodePivot &pivot, const output::CrossTab &t, bool headsRight)
{
    QList<ListColumn> cols = pivot.crossTabColumns(t, {}, 0, 0);
    const int heads = pivot.size() * t.width();
    for (int i = 0; i < cols.size(); ++i)
        cols[i].headingAlign = headsRight && i < heads && i % t.width() == 0 ? 7 : 1;
    return cols;
}

} // namespace

FrameList buildSummaryByDate(const std::vector<BillRecord> &bills, bool payments)
{
    const RegisterDescription &d =
        describe(payments ? DemandBillRegister::SummaryDatePayments : DemandBillRegister::SummaryDate);
    QList<ListColumn> columns = dateBillColumns();
    columns << money("AMOUNT");
    if (payments)
        columns << money("PAID");
    columns << ListColumn{QStringLiteral("N.ITEMS"), 1000, 4, 1, 0} << ListColumn{QStringLiteral("REMARKS"), 4000, 1, 1, 0};
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (const BillRecord &b : bills) {
        ListRecord r;
        r.cells = dateBillCells(b);
        r.cells << moneyCell(b.gross, true);
        r.amounts = {b.gross.value_or(Money())};
        if (payments) {
            r.cells << moneyCell(b.paid, true);
            r.amounts.push_back(b.paid.value_or(Money()));
        }
        r.cells << numberCell(b.nitems) << b.remarks;
        records.push_back(std::move(r));
    }
    return boundList(d, columns, std::move(records), payments ? QList<int>{10, 11} : QList<int>{10});
}

FrameList buildCorruptedBills(const std::vector<CorruptedRow> &rows)
{
    const RegisterDescription &d = describe(DemandBillRegister::CorruptedBills);
    const QList<ListColumn> columns =
        columnsOf({{"BILL NO", 1500, 1}, {"BILL DATE", 1100, 1}, {"BILL AMT", 1500, 7}, {"A/C AMT", 1500, 7},
                   {"STUDENT NAME", 3500, 1}, {"ADM NO", 1000, 1}, {"REGD NO", 2000, 1}, {"CLASS", 2000, 1},
                   {"SECTION", 1000, 4}, {"ROLL NO", 1000, 4}, {"FEE FOR MONTH", 2500, 1}, {"DUE DATE", 1100, 1}});
    std::vector<ListRecord> records;
    for (const CorruptedRow &r : rows) {
        ListRecord rec;
        rec.cells << (r.posting ? QStringLiteral("VCH-") + r.mno : QStringLiteral("DBILL-") + QString::number(r.sno))
                  << dateCell(r.date) << (r.posting ? Money().toString() : moneyCell(r.gross, true))
                  << (r.posted ? plainNumber(*r.posted) : QString()) << r.studentName << numberCell(r.admissionNo)
                  << r.regdNo << r.className << r.sectionName << numberCell(r.rollNo) << r.feemonthName
                  << dateCell(r.duedate);
        records.push_back(std::move(rec));
    }
    return boundList(d, columns, std::move(records), {});
}

namespace {

// The detail by date, fee heads in rows, of the bills and heads of `lines`, their lines
// handed over by `each`.
template <class Each>
FrameList detailByDateInRows(const BillLines &lines, Each each, bool payments, FrameProgress *progress)
{
    const RegisterDescription &d =
        describe(payments ? DemandBillRegister::DetailDateRowPayments : DemandBillRegister::DetailDateRow);
    QList<ListColumn> columns = dateBillColumns();
    columns << ListColumn{QStringLiteral("PARTICULARS"), 3500, 1, 1, 0} << money("AMOUNT");
    if (payments)
        columns << money("PAID");
    // A bill's first line typed (its bill's numbers and dates as they are); the lines
    // after it as texts shared by the lines that show the same (LineCells).
    shortDates(columns, {1, 2});
    LineCells later(lines, payments ? 2 : 1);
    auto row = [&](const BillLineRecord &l, bool first, output::ListRows &rows, Money *amounts) {
        amounts[0] = l.amount.value_or(Money());
        if (payments)
            amounts[1] = l.paid.value_or(Money());
        if (first)
            addFirstLine(lines, l, amounts, payments ? 2 : 1, rows);
        else
            rows.addTexts(ListRowRole::Record, -1, RowColour::None, int(l.bill), later(l, amounts));
    };
    return billLinesByDate(d, std::move(columns), payments ? QList<int>{11, 12} : QList<int>{11},
                           payments ? QStringLiteral("G.TOTAL") : QStringLiteral("GRAND TOTAL"), each, row, progress);
}

} // namespace

FrameList buildDetailByDateInRows(const BillLines &lines, bool payments, FrameProgress *progress)
{
    return detailByDateInRows(lines, listedLines(lines), payments, progress);
}

FrameList buildDetailByDateInColumns(const BillLines &lines, bool payments, FrameProgress *progress)
{
    const RegisterDescription &d =
        describe(payments ? DemandBillRegister::DetailDateColumnPayments : DemandBillRegister::DetailDateColumn);
    return demandBillDateCrossTab(d, lines, pivotOf(lines), crossTabOf(payments), !payments, progress);
}

FrameList buildSummaryByMonthClass(const std::vector<BillRecord> &bills, bool payments, FrameProgress *progress)
{
    const RegisterDescription &d = describe(DemandBillRegister::SummaryMonthClass);
    QList<ListColumn> columns = monthClassBillColumns();
    columns << money("AMOUNT") << money("PAID", payments ? 1500 : 1)
            << ListColumn{QStringLiteral("N.ITEMS"), 1000, 4, 1, 0} << ListColumn{QStringLiteral("REMARKS"), 4000, 1, 1, 0};
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        const BillRecord &b = bills[i];
        ListRecord r = demandBillMonthClassRecord(bills, i);
        r.cells << moneyCell(b.gross, false) << moneyCell(b.paid, false) << numberCell(b.nitems) << b.remarks;
        r.amounts = {b.gross.value_or(Money()), b.paid.value_or(Money())};
        records.push_back(std::move(r));    if (progress)
            progress->advance();
    }
    MonthClassGrouping g;
    g.totalColumns = {7, 8};
    return demandBillMonthClassList(d, columns, g, bills, std::move(records));
}

FrameList buildDetailByMonthClassInRows(const BillLines &lines, bool payments, FrameProgress *progress)
{
    const RegisterDescription &d = describe(DemandBillRegister::DetailMonthClassRow);
    QList<ListColumn> columns = monthClassBillColumns();
    columns << ListColumn{QStringLiteral("PARTICULARS"), 3000, 1, 1, 0} << money("AMOUNT")
            << money("PAID", payments ? 1500 : 1);
    std::vector<ListRecord> records;
    records.reserve(lines.lines.size());
    BillCells billCells(&lines, monthClassBillCells, 7, 3);
    AmountCells amounts;
    for (const BillLineRecord &l : lines.lines) {
        const BillRecord &b = lines.bills[l.bill];
        ListRecord r;
        billCells.put(l, r, [&b] { return monthClassKeys(b.key(), b.sno); });
        r.cells << lines.headName(l) << amounts(l.amount, false) << amounts(l.paid, false);
        r.amounts = {l.amount.value_or(Money()), l.paid.value_or(Money())};
        r.tag = int(l.bill);
        records.push_back(std::move(r));    if (progress)
            progress->advance();
    }
    MonthClassGrouping g;
    g.totalColumns = {8, 9};
    g.billLevel = true;
    g.billColumns = {0, 1, 2, 3, 4, 5, 6};
    return demandBillMonthClassList(d, columns, g, lines.bills, std::move(records));
}

FrameList buildDetailByMonthClassInColumns(const BillLines &lines, bool payments, FrameProgress *progress)
{
    return demandBillMonthClassCrossTab(describe(DemandBillRegister::DetailMonthClassColumn), lines, pivotOf(lines),
                                        crossTabOf(payments), progress);
}

FrameList buildOutstandingsByDateBill(const std::vector<BillRecord> &bills)
{
    const RegisterDescription &d = describe(DemandBillRegister::OutstandingDateBill);
    QList<ListColumn> columns = dateBillColumns();
    columns << demandBillBalanceColumns();
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (const BillRecord &b : bills) {
        ListRecord r;
        r.cells = dateBillCells(b);
        addDemandBillBalance(r, b);
        records.push_back(std::move(r));
    }
    return boundList(d, columns, std::move(records), {10, 11, 12});
}

FrameList buildOutstandingDetailByDateInRows(const BillLines &lines, FrameProgress *progress)
{
    const RegisterDescription &d = describe(DemandBillRegister::OutstandingDateRow);
    QList<ListColumn> columns = dateBillColumns();
    columns << ListColumn{QStringLiteral("PARTICULARS"), 3500, 1, 1, 0} << money("AMOUNT") << money("PAID")
            << money("BALANCE");
    shortDates(columns, {1, 2});
    LineCells later(lines, 3);
    auto row = [&](const BillLineRecord &l, bool first, output::ListRows &rows, Money *amounts) {
        amounts[0] = l.amount.value_or(Money());
        amounts[1] = l.paid.value_or(Money());
        amounts[2] = amounts[0] - amounts[1];
        if (first)
            addFirstLine(lines, l, amounts, 3, rows);
        else
            rows.addTexts(ListRowRole::Record, -1, RowColour::None, int(l.bill), later(l, amounts));
    };
    return billLinesByDate(d, std::move(columns), {11, 12, 13}, QStringLiteral("G.TOTAL"), listedLines(lines), row,
                           progress);
}

// ---- Descriptions ---------------------------------------------------------------------

int demandBillMenuIndex(DemandBillRegister r)
{
    switch (r) {
    case DemandBillRegister::SummaryDate: return 0;
    case DemandBillRegister::SummaryDatePayments: return 1;
    case DemandBillRegister::SummaryMonthClass: return 2;
    case DemandBillRegister::DetailDateRow: return 4;
    case DemandBillRegister::DetailDateRowPayments: return 5;
    case DemandBillRegister::DetailMonthClassRow: return 6;
    case DemandBillRegister::DetailDateColumn: return 8;
    case DemandBillRegister::DetailDateColumnPayments: return 9;
    case DemandBillRegister::DetailMonthClassColumn: return 10;
    case DemandBillRegister::OutstandingDateBill: return 12;
    case DemandBillRegister::OutstandingDateRow: return 15;
    case DemandBillRegister::CorruptedBills: break;
    }
    return 22;
}

QString demandBillMenuKey(DemandBillRegister r)
{
    return QStringLiteral("mnuDBillRpt(%1)").arg(demandBillMenuIndex(r));
}

namespace {

// Detail by fee month and class, fee heads in columns, read and laid out: the lines go
// into the bills' rows as read (no list of them is made).
FrameList detailByMonthClassInColumnsRead(db::Connection &cnn, const MonthClassCriteria &c, FrameProgress &p);

RegisterDescription makeDescription(DemandBillRegister r)
{
    using R = DemandBillRegister;
    RegisterDescription d;
    d.menuKey = demandBillMenuKey(r);
    // Records read, one step each, then the rows built.
    // Records read (step 1), a step each as the rows are laid out, one for the rows.
    auto stepped = [](FrameProgress &p, size_t records, const std::function<FrameList(FrameProgress *)> &build) {
        p.start(int(records));
        FrameList list = build(&p);
        p.advance();
        return list;
    };
    auto byDate = [&d](const char *title, bool firstRowBlank) {
        d.title = QString::fromLatin1(title);
        d.askDates = true;
        d.firstRows = firstRowBlank ? 2 : 1;
    };
    auto byMonthClass = [&d](const char *title) {
        d.title = QString::fromLatin1(title);
        d.options = FrameOptions::MonthClass;
        d.checkCaption = QString::fromLatin1(kPaymentsCaption);
    };
    switch (r) {
    case R::SummaryDate:
    case R::SummaryDatePayments: {
        byDate("Demand Bills Summary", true);
        d.closingRow = false;
        d.progress = false;
        const bool payments = r == R::SummaryDatePayments;
        d.build = [payments](db::Connection &cnn, const FrameChoice &c, FrameProgress &) {
            return buildSummaryByDate(readBillsByDate(cnn, c.from, c.to, false), payments);
        };
        break;
    }
    case R::CorruptedBills:
        d.title = QStringLiteral("Corrupted Demand Bills");
        d.closingRow = false;
        d.progress = false;
        d.build = [](db::Connection &cnn, const FrameChoice &, FrameProgress &) {
            return buildCorruptedBills(readCorruptedBills(cnn));
        };
        break;
    case R::DetailDateRow:
    case R::DetailDateRowPayments:
    case R::DetailDateColumn:
    case R::DetailDateColumnPayments: {
        byDate("Demand Bills Detail", false);
        if (r == R::DetailDateRow || r == R::DetailDateRowPayments)
            d.readAside = 3; // the year's line slices read at once
        const bool payments = r == R::DetailDateRowPayments || r == R::DetailDateColumnPayments;
        const auto build = r == R::DetailDateRow || r == R::DetailDateRowPayments ? buildDetailByDateInRows
                                                                                  : buildDetailByDateInColumns;
        d.build = [payments, build, stepped](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
            const BillLines lines = readBillLinesByDate(cnn, c.from, c.to, LineFilter::All);
            return stepped(p, lines.lines.size(), [&](FrameProgress *s) { return build(lines, payments, s); });
        };
        if (r == R::DetailDateRow || r == R::DetailDateRowPayments) // a row per line: the lines let go first
            d.build = [payments](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
                const ReadLines read = readPlainLinesByDate(cnn, c.from, c.to, payments);
                p.start(int(read.count));
                auto each = [&read](auto f) { read.each(f); };
                FrameList list = detailByDateInRows(read.listed, each, payments, &p);
                p.advance();
                return list;
            };
        break;
    }
    case R::SummaryMonthClass:
        byMonthClass("Demand Bills Summary ( Month/Class Wise )");
        d.build = [stepped](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
            const MonthClassCriteria criteria = monthClassCriteria(c);
            const std::vector<BillRecord> bills = readBillsByMonthClass(cnn, criteria);
            return stepped(p, bills.size(),
                           [&](FrameProgress *s) { return buildSummaryByMonthClass(bills, criteria.payments, s); });
        };
        break;
    case R::DetailMonthClassRow:
    case R::DetailMonthClassColumn: {
        byMonthClass("Demand Bills Detail ( Month/Class Wise )");
        if (r == R::DetailMonthClassColumn)
            d.readAside = 3; // the year's line slices read at once, summed as they come
        const auto build = r == R::DetailMonthClassRow ? buildDetailByMonthClassInRows : buildDetailByMonthClassInColumns;
        d.build = [build, stepped](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
            const MonthClassCriteria criteria = monthClassCriteria(c);
            const BillLines lines = readBillLinesByMonthClass(cnn, criteria);
            return stepped(p, lines.lines.size(), [&](FrameProgress *s) { return build(lines, criteria.payments, s); });
        };
        if (r == R::DetailMonthClassColumn) // a row per bill: its lines taken as read
            d.build = [](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
                return detailByMonthClassInColumnsRead(cnn, monthClassCriteria(c), p);
            };
        break;
    }
    case R::OutstandingDateBill:
        byDate("Demand Bills Outstandings", true);
        d.progress = false;
        d.build = [](db::Connection &cnn, const FrameChoice &c, FrameProgress &) {
            return buildOutstandingsByDateBill(readBillsByDate(cnn, c.from, c.to, true));
        };
        break;
    case R::OutstandingDateRow:
        byDate("Demand Bills Outstanding Detail", false);
        d.build = [stepped](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
            const BillLines lines = readBillLinesByDate(cnn, c.from, c.to, LineFilter::Unpaid);
            return stepped(p, lines.lines.size(), [&](FrameProgress *s) { return buildOutstandingDetailByDateInRows(lines, s); });
        };
        break;
    }
    return d;
}

} // namespace

const RegisterDescription &demandBillDescription(DemandBillRegister r)
{
    return describedOnce(kDemandBillRegisters, r, makeDescription);
}

// ---- Shared with the outstanding registers ---------------------------------------------

std::vector<BillRecord> readUnpaidBillsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c)
{
    const Masters m = readMasters(cnn);
    return reordered(readBills(cnn, m, byMonthClass(m, c), QStringLiteral(" AND ") + fees::unpaidBill(QStringLiteral("b"))),
                     BillOrder::MonthClass);
}

BillLines readUnpaidBillLinesByMonthClass(db::Connection &cnn, const MonthClassCriteria &c)
{
    const Masters m = readMasters(cnn);
    Where w = byMonthClass(m, c);
    w.sql += QStringLiteral(" AND ") + fees::unpaidBill(QStringLiteral("b"));
    return readLines(cnn, m, w, LineFilter::All, BillOrder::MonthClass);
}

namespace {

// The same with the masters read, the lines of `someBills` handed over by `each`.
template <class Each>
BillHeads billHeadsByMonthClass(db::Connection &cnn, const Masters &m, const MonthClassCriteria &c, Each each)
{
    const Where w = byMonthClass(m, c);
    BillHeads out;
    // What the bills already read show: their heads, a line without a head, a bill
    // without lines.
    std::vector<qint64> codes;
    qint64 last = std::numeric_limits<qint64>::min();
    each([&](const BillLineRecord &l) {
        if (!l.feeno) {
            out.unheaded = true; // a line without a head, or the line of a bill without lines
            return;
        }
        if (*l.feeno == last)
            return;
        last = *l.feeno;
        const auto it = std::lower_bound(codes.begin(), codes.end(), *l.feeno);
        if (it == codes.end() || *it != *l.feeno)
            codes.insert(it, *l.feeno);
    });
    // Whether a bill of the statement's rows (its fee month, then its student) is one
    // of the chosen: their class and section are the students' present ones.
    auto anyChosen = [&](const QString &sql, db::Params params) {
        auto rs = cnn.query(sql, params);
        while (rs.next()) {
            BillRecord b;
            takeMasters(b, m, rs.integer(0), !rs.isNull(1), rs.integer(1));
            if (chosen(w, b))
                return true;
        }
        return false;
    };
    const QString billsOfLines = QStringLiteral("SELECT b.Feemonth, b.Admissionno FROM StudentFeestruct b "
                                                "JOIN StudentFeestructdetail d ON d.Sno = b.Sno") +
                                 w.sql;
    // Every head named on some line, from the head index one after another (the least
    // above the last: a look-up each, not every line's entry read); a head not seen yet
    // is looked for on the chosen bills through its lines.
    std::vector<qint64> named;
    {
        auto hs = cnn.query(QStringLiteral("WITH RECURSIVE h(Feeno) AS (SELECT MIN(Feeno) FROM StudentFeestructdetail "
                                           "UNION ALL SELECT (SELECT MIN(n.Feeno) FROM StudentFeestructdetail n "
                                           "WHERE n.Feeno > h.Feeno) FROM h WHERE h.Feeno IS NOT NULL) "
                                           "SELECT h.Feeno FROM h WHERE h.Feeno IS NOT NULL"));
        while (hs.next())
            named.push_back(hs.integer(0));
    }
    for (const qint64 code : named) {
        if (std::binary_search(codes.begin(), codes.end(), code))
            continue;
        db::Params params = w.params;
        params.emplace_back(code);
        if (anyChosen(billsOfLines + QStringLiteral(" AND d.Feeno = ?"), params))
            codes.insert(std::lower_bound(codes.begin(), codes.end(), code), code);
    }
    // A line of a chosen bill without a head (through the head index), else a chosen
    // bill without lines.
    if (!out.unheaded)
        out.unheaded = anyChosen(billsOfLines + QStringLiteral(" AND d.Feeno IS NULL"), w.params);
    if (!out.unheaded)
        out.unheaded = anyChosen(QStringLiteral("SELECT b.Feemonth, b.Admissionno FROM StudentFeestruct b") + w.sql +
                                     QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM StudentFeestructdetail d "
                                                    "WHERE d.Sno = b.Sno)"),
                                 w.params);
    if (!codes.empty()) {
        const size_t wanted = codes.size();
        readHeadAccounts(cnn, codes, [&out](qint64 code, const QString &name, const QString &shortName) {
            out.heads.push_back({code, name, shortName});
        });
        if (out.heads.size() < wanted)
            out.unheaded = true; // a line whose head has no account
    }
    return out;
}

} // namespace

BillHeads readBillHeadsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c, const BillLines &someBills)
{
    return billHeadsByMonthClass(cnn, readMasters(cnn), c, listedLines(someBills));
}

QList<ListColumn> demandBillMonthClassColumns() { return monthClassBillColumns(); }
QStringList demandBillMonthClassCells(const BillRecord &b) { return monthClassBillCells(b); }
ListRecord demandBillMonthClassRecord(const std::vector<BillRecord> &bills, size_t bill)
{
    const BillRecord &b = bills[bill];
    ListRecord r;
    r.keys = monthClassKeys(b.key());
    r.cells = monthClassBillCells(b);
    r.tag = int(bill);
    return r;
}
output::CodePivot demandBillHeads(const BillLines &lines) { return pivotOf(lines); }
ListColumn demandBillMoneyColumn(const char *heading, int width) { return money(heading, width); }
QStringList demandBillMoneyCells(const std::vector<Money> &amounts) { return moneyCells(amounts); }

QList<ListColumn> demandBillBalanceColumns()
{
    return {money("AMOUNT"), money("PAID"), money("BALANCE"), ListColumn{QStringLiteral("N.ITEMS"), 1000, 4, 1, 0},
            ListColumn{QStringLiteral("REMARKS"), 4000, 1, 1, 0}};
}

void addDemandBillBalance(ListRecord &r, const BillRecord &b)
{
    r.cells << moneyCell(b.gross, false) << moneyCell(b.paid, false) << moneyCell(b.balance, false)
            << numberCell(b.nitems) << b.remarks;
    r.amounts = {b.gross.value_or(Money()), b.paid.value_or(Money()), b.balance.value_or(Money())};
}

FrameList demandBillMonthClassList(const RegisterDescription &d, const QList<ListColumn> &columns,
                                   const MonthClassGrouping &g, const std::vector<BillRecord> &bills,
                                   std::vector<ListRecord> &&records)
{
    const std::vector<MonthClassKey> keys = keysOf(bills);
    const output::GroupedListSpec spec =
        monthClassSpec(d, columns, g, [&keys](int tag) -> const MonthClassKey & { return keys[size_t(tag)]; });
    return {columns, output::buildGroupedList(spec, std::move(records)).rows};
}

namespace {

// The bills of a cross-tab register with their values per head, from the lines (handed
// over by `each`, their heads' accounts `heads`): `bill(index, values)` for each bill in
// turn, `values` as the pivot lays them out (crossTabValues: amount, and paid where the
// cross-tab reads two values; a line of no head, none when the bill has no line, goes to
// the unheaded column); a step per line read after its bill. Each account's column is
// found once, not for every line.
template <class Each, class Bill>
void crossTabBills(Each each, const std::vector<output::PivotHead> &heads, const output::CodePivot &pivot,
                   const output::CrossTab &t, Bill bill, FrameProgress *progress)
{
    std::vector<int> columnOf(heads.size());
    for (size_t i = 0; i < heads.size(); ++i)
        columnOf[i] = pivot.indexOf(heads[i].code);
    const int unheadedColumn = pivot.indexOf(std::numeric_limits<qint64>::min());
    const size_t k = size_t(t.values());
    std::vector<Money> values = pivot.crossTabValues(t);
    size_t lines = 0, current = 0;
    auto close = [&] {
        bill(current, values);
        if (progress)
            for (size_t i = 0; i < lines; ++i)
                progress->advance(); // a step per line of the bill
    };
    each([&](const BillLineRecord &l) {
        if (lines == 0 || l.bill != current) {
            if (lines > 0)
                close();
            current = l.bill;
            lines = 0;
            std::fill(values.begin(), values.end(), Money());
        }
        ++lines;
        if (!l.lineId)
            return; // a bill without lines: "0.00" throughout
        const int column = l.headed() ? columnOf[l.account] : unheadedColumn;
        if (column < 0)
            return;
        values[size_t(column) * k] += l.amount.value_or(Money());
        if (k > 1)
            values[size_t(column) * k + 1] += l.paid.value_or(Money());
    });
    if (lines > 0)
        close();
}

// The bills' values per head from their lines (crossTabBills) as monthClassCrossTab
// takes them: eachBill(row) calls row(bill, values) bill after bill.
template <class Each>
auto linesOfBills(Each each, const std::vector<output::PivotHead> &heads, const output::CodePivot &pivot,
                  const output::CrossTab &t, FrameProgress *progress)
{
    return [each, &heads, &pivot, &t, progress](auto row) { crossTabBills(each, heads, pivot, t, row, progress); };
}

// The records of a cross-tab register: a row per bill (`bill` gives its keys, tag and
// bill cells), then its amounts per head (crossTabBills), all typed (the grid writes them
// out only where it paints them); a row's values are made in one piece (`billCells` of
// the bill, then the amounts).
template <class Each>
std::vector<ListRecord> crossTabRecords(Each each, const std::vector<output::PivotHead> &heads, size_t bills,
                                        const output::CodePivot &pivot, const output::CrossTab &t, size_t billCells,
                                        const std::function<void(size_t bill, ListRecord &r)> &bill,
                                        FrameProgress *progress)
{
    std::vector<ListRecord> records;
    records.reserve(bills);
    crossTabBills(
        each, heads, pivot, t,
        [&](size_t current, const std::vector<Money> &values) {
            ListRecord r;
            r.amounts = pivot.crossTabAmounts(t, values);
            r.values.reserve(billCells + r.amounts.size());
            bill(current, r);
            for (const Money &m : r.amounts)
                r.values.emplace_back(m);
            records.push_back(std::move(r));
        },
        progress);
    return records;
}

} // namespace

FrameList demandBillDateCrossTab(const RegisterDescription &d, const BillLines &lines, const output::CodePivot &pivot,
                                 const output::CrossTab &t, bool headsRight, FrameProgress *progress)
{
    QList<ListColumn> columns = dateBillColumns();
    shortDates(columns, {1, 2});
    const int first = int(columns.size());
    columns << headColumns(pivot, t, headsRight);
    std::vector<ListRecord> records = crossTabRecords(
        listedLines(lines), lines.heads, lines.bills.size(), pivot, t, 10,
        [&lines](size_t bill, ListRecord &r) { addDateBillValues(r.values, lines.bills[bill]); }, progress);
    output::GroupedListSpec spec = frameSpec(d, columns);
    for (int c = first; c < columns.size(); ++c)
        spec.totalColumns << c;
    spec.grand = {QStringLiteral("TOTAL"), RowColour::Bold};
    spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
    spec.blankBeforeGrand = true;
    return {columns, output::buildGroupedList(spec, std::move(records)).rows};
}

namespace {

// The month/class cross-tab of `bills`, each bill's values per head handed over in the
// register's order by `eachBill(row)` (row(bill, values), as crossTabBills gives them),
// laid out straight into the list's own blocks (no record nor row list between the bills
// and the grid), as monthClassSpec groups them: the fee month's name (yellow) heads each
// month, a spacer before every month but the first; "CLASS : " + class + " " + section
// (bold, underlined) heads each class and section; "CLASS TOTAL" after a class of two
// bills or more, "MONTH TOTAL" after a month of two classes or more, a spacer and "GRAND
// TOTAL" after two months or more. The groups go by the codes (monthClassKeys): a new
// month opens a new class group.
template <class EachBill>
FrameList monthClassCrossTab(const RegisterDescription &d, const std::vector<BillRecord> &bills, EachBill eachBill,
                             const output::CodePivot &pivot, const output::CrossTab &t)
{
    QList<ListColumn> columns = monthClassBillColumns();
    shortDates(columns, {5, 6});
    constexpr int kBillCells = 7;
    columns << headColumns(pivot, t, false);
    const output::GroupedListSpec spec = frameSpec(d, columns);
    const int cols = int(columns.size());
    const size_t nTotals = size_t(cols - kBillCells);
    output::ListRows rows;
    const QStringList blankCells(cols, QString());
    auto blank = [&] { rows.addTexts(ListRowRole::Blank, -1, RowColour::None, -1, blankCells); };
    auto heading = [&](int level, RowColour colour, const QString &text, int tag) {
        QStringList cells(cols, QString());
        cells[0] = text;
        rows.addTexts(ListRowRole::Heading, level, colour, tag, std::move(cells));
    };
    auto totalRow = [&](ListRowRole role, int level, const QString &caption, const std::vector<Money> &sums, int tag) {
        QStringList cells(cols, QString());
        cells[0] = caption;
        for (size_t i = 0; i < nTotals; ++i)
            cells[kBillCells + int(i)] = sums[i].toString();
        rows.addTexts(role, level, RowColour::None, tag, std::move(cells));
    };
    // An open group: its first bill (the tag of its rows), its bills or classes, its sums.
    struct Group {
        bool open = false;
        qint64 key1 = 0, key2 = 0;
        int first = -1;
        int count = 0;
        std::vector<Money> sums;
    };
    Group month, cls;
    month.sums.assign(nTotals, Money());
    cls.sums.assign(nTotals, Money());
    std::vector<Money> grand(nTotals);
    int months = 0;
    auto add = [](std::vector<Money> &to, const std::vector<Money> &amounts) {
        for (size_t i = 0; i < to.size(); ++i)
            to[i] += amounts[i];
    };
    auto closeClass = [&] {
        if (!cls.open)
            return;
        add(month.sums, cls.sums);
        if (cls.count >= 2)
            totalRow(ListRowRole::Total, 1, QStringLiteral("CLASS TOTAL"), cls.sums, cls.first);
        cls.open = false;
    };
    auto closeMonth = [&] {
        if (!month.open)
            return;
        add(grand, month.sums);
        if (month.count >= 2)
            totalRow(ListRowRole::Total, 0, QStringLiteral("MONTH TOTAL"), month.sums, month.first);
        month.open = false;
    };
    if (spec.blankFirst)
        blank();
    eachBill([&](size_t bill, const std::vector<Money> &values) {
            const BillRecord &b = bills[bill];
            const int tag = int(bill);
            const bool newMonth = !month.open || month.key1 != b.feemonthNo;
            const bool newClass = newMonth || cls.key1 != b.classCode || cls.key2 != b.sectionCode;
            if (newClass)
                closeClass();
            if (newMonth) {
                closeMonth();
                if (months > 0)
                    blank();
                ++months;
                month = {true, b.feemonthNo, 0, tag, 0, std::move(month.sums)};
                std::fill(month.sums.begin(), month.sums.end(), Money());
                heading(0, RowColour::YellowFirstCell, b.feemonthName, tag);
            }
            if (newClass) {
                cls = {true, b.classCode, b.sectionCode, tag, 0, std::move(cls.sums)};
                std::fill(cls.sums.begin(), cls.sums.end(), Money());
                ++month.count;
                heading(1, RowColour::BoldUnderlineFirstCell,
                        QStringLiteral("CLASS : ") + b.className + QLatin1Char(' ') + b.sectionName, tag);
            }
            const std::vector<Money> amounts = pivot.crossTabAmounts(t, values);
            ui::GridCell *cells = rows.addTyped(ListRowRole::Record, -1, RowColour::None, tag, cols);
            putMonthClassBillValues(cells, b);
            for (size_t i = 0; i < nTotals && i < amounts.size(); ++i)
                cells[kBillCells + i] = amounts[i];
            add(cls.sums, amounts);
            ++cls.count;
        });
    closeClass();
    closeMonth();
    if (months >= 2) {
        blank();
        totalRow(ListRowRole::GrandTotal, -1, QStringLiteral("GRAND TOTAL"), grand, -1);
    }
    if (spec.blankLast)
        blank();
    return {std::move(columns), {}, std::move(rows)};
}

} // namespace

FrameList demandBillMonthClassCrossTab(const RegisterDescription &d, const BillLines &lines,
                                       const output::CodePivot &pivot, const output::CrossTab &t,
                                       FrameProgress *progress)
{
    return monthClassCrossTab(d, lines.bills, linesOfBills(listedLines(lines), lines.heads, pivot, t, progress), pivot,
                              t);
}

namespace {

// What each bill's lines come to per fee head, summed as the lines are read, in whatever
// order they come (sums of whole paise do not depend on it): the bills by number, each
// with its count of lines and, per head (the lines without a head under one of their
// own), the sum of their amounts, of what was paid on them, and whether a line named it.
class HeadSums {
public:
    static constexpr quint32 kNone = std::numeric_limits<quint32>::max();
    struct Head {
        bool headed = false; // else: the lines without a head
        qint64 code = 0;
        std::vector<Money> amount, paid; // by bill
        std::vector<quint8> named;       // by bill: some line of it names the head
    };

    // The bills' numbers from `low` to `high` (`count` of them): by their distance from
    // `low` when they lie close together (a year's bills), else through a hash.
    HeadSums(qint64 low, qint64 high, qint64 count, bool paid)
        : low_(low), high_(high), dense_(count > 0 && high - low >= 0 && high - low < count * 4 + 4096),
          paid_(paid)
    {
        if (dense_)
            lines_.assign(size_t(high - low + 1), 0);
    }

    // Rows of Sno, Feeno, Amount (and Paid where what was paid is read), in any order.
    void take(db::Recordset &rs)
    {
        while (rs.next()) {
            const quint32 bill = billFor(rs.integer(0));
            if (bill == kNone)
                continue; // no bill has that number
            // A value other than 0 was stored: only a 0 may stand for NULL.
            const qint64 feeno = rs.integer(1);
            const bool hasHead = feeno != 0 || !rs.isNull(1);
            Head &h = heads_[headFor(hasHead, feeno)];
            if (h.amount.size() <= bill) {
                const size_t size = std::max<size_t>(size_t(bill) + 1, lines_.size());
                h.amount.resize(size);
                h.named.resize(size);
                if (paid_)
                    h.paid.resize(size);
            }
            h.amount[bill] += rs.money(2);
            if (paid_)
                h.paid[bill] += rs.money(3);
            h.named[bill] = 1;
            ++lines_[bill];
        }
    }

    // A bill's place in the sums; kNone: none of its lines was read.
    quint32 billOf(qint64 sno) const
    {
        if (dense_)
            return sno < low_ || sno > high_ || lines_[size_t(sno - low_)] == 0 ? kNone : quint32(sno - low_);
        const auto it = byNumber_.constFind(sno);
        return it == byNumber_.cend() ? kNone : *it;
    }
    quint32 lines(quint32 bill) const { return bill == kNone ? 0 : lines_[bill]; }
    const std::vector<Head> &heads() const { return heads_; }
    // Whether a line of bill `bill` names head `h`.
    static bool names(const Head &h, quint32 bill) { return bill < h.named.size() && h.named[bill]; }

private:
    quint32 billFor(qint64 sno)
    {
        if (dense_)
            return sno < low_ || sno > high_ ? kNone : quint32(sno - low_);
        const auto it = byNumber_.constFind(sno);
        if (it != byNumber_.cend())
            return *it;
        const quint32 at = quint32(lines_.size());
        byNumber_.insert(sno, at);
        lines_.push_back(0);
        return at;
    }
    // The head's place in heads_, by the head's lowest bits first: a bill's lines name a
    // few heads over and over.
    size_t headFor(bool hasHead, qint64 code)
    {
        if (!hasHead) {
            if (noHead_ == kNone) {
                noHead_ = quint32(heads_.size());
                heads_.emplace_back();
            }
            return noHead_;
        }
        Seen &seen = seen_[size_t(quint64(code) % seen_.size())];
        if (seen.set && seen.code == code)
            return seen.at;
        auto it = byCode_.constFind(code);
        if (it == byCode_.cend()) {
            it = byCode_.insert(code, quint32(heads_.size()));
            Head h;
            h.headed = true;
            h.code = code;
            heads_.push_back(std::move(h));
        }
        seen = {code, *it, true};
        return *it;
    }

    struct Seen {
        qint64 code;
        quint32 at;
        bool set;
    };
    qint64 low_, high_;
    bool dense_, paid_;
    std::vector<quint32> lines_;       // by bill
    QHash<qint64, quint32> byNumber_;  // bill number -> its place (numbers far apart)
    std::vector<Head> heads_;
    QHash<qint64, quint32> byCode_;    // head -> its place in heads_
    quint32 noHead_ = kNone;
    std::array<Seen, 64> seen_{};
};

// The month/class cross-tab of the whole year's lines on SQLite: the lines read by slices
// of their ids and summed per bill and head as each slice comes (on the taking thread,
// while the next are read), the bills read with them; the bills then ordered and laid
// out, each from its sums. None when the choice's bills are few (their lines are better
// read through the bill index), and on PostgreSQL (which would sort the slices' lines).
std::optional<FrameList> monthClassCrossTabOfSums(db::Connection &cnn, const Masters &m, const Where &w,
                                                  const RegisterDescription &d, const output::CrossTab &t,
                                                  bool payments, FrameProgress &p)
{
    if (cnn.backend() != db::Backend::SQLite)
        return std::nullopt;
    auto counts = cnn.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM StudentFeestruct), "
                                           "(SELECT MIN(Sno) FROM StudentFeestruct), "
                                           "(SELECT MAX(Sno) FROM StudentFeestruct), "
                                           "(SELECT COUNT(*) FROM StudentFeestruct b") +
                                w.sql + QLatin1Char(')'),
                            w.params);
    if (!counts.next())
        return std::nullopt;
    const qint64 all = counts.integer(0), ofMonths = counts.integer(3);
    // The chosen months' bills against the whole table, before their classes are taken:
    // the lines of a few are read through the bill index, as the other registers do.
    if (ofMonths * 4 < all)
        return std::nullopt;
    HeadSums sums(counts.integer(1), counts.integer(2), all, payments);
    std::vector<BillRecord> bills;
    {
        bool first = true;
        TakenAside aside([&](db::Recordset &rs) {
            if (std::exchange(first, false))
                bills = billRecords(rs, m, w, BillColumns::Listed); // the bills come first
            else
                sums.take(rs);
        });
        const LineSlices slices = lineSlices(cnn);
        std::vector<db::Query> queries{billQuery(w, QString(), BillColumns::Listed)};
        for (db::Query &q : sliceQueries(QStringLiteral("SELECT d.Sno, ") +
                                             (payments ? QStringLiteral("d.Feeno, d.Amount, d.Paid")
                                                       : QStringLiteral("d.Feeno, d.Amount")) +
                                             QStringLiteral(" FROM StudentFeestructdetail d "
                                                            "WHERE d.Lineid BETWEEN ? AND ? ORDER BY d.Lineid"),
                                         slices))
            queries.push_back(std::move(q));
        readInOrder(cnn, queries, aside, [] { frameReadStep(); });
        aside.finish();
    }
    bills = reordered(std::move(bills), BillOrder::MonthClass);
    // The heads the chosen bills' lines name, with their accounts; the unheaded column
    // when such a bill has no lines, a line no head or a head no account.
    const std::vector<HeadSums::Head> &heads = sums.heads();
    std::vector<quint32> places;
    places.reserve(bills.size());
    size_t records = 0;
    bool unheaded = false;
    std::vector<char> named(heads.size(), 0);
    for (const BillRecord &b : bills) {
        const quint32 at = sums.billOf(b.sno);
        places.push_back(at);
        records += std::max<size_t>(sums.lines(at), 1);
        unheaded = unheaded || at == HeadSums::kNone;
        for (size_t h = 0; h < heads.size(); ++h)
            named[h] = named[h] || HeadSums::names(heads[h], at);
    }
    std::vector<qint64> codes;
    for (size_t h = 0; h < heads.size(); ++h) {
        if (!named[h])
            continue;
        if (heads[h].headed)
            codes.push_back(heads[h].code);
        else
            unheaded = true; // a line without a head
    }
    std::vector<output::PivotHead> accounts;
    QSet<qint64> withAccount;
    readHeadAccounts(cnn, codes, [&](qint64 code, const QString &name, const QString &shortName) {
        if (withAccount.contains(code))
            return;
        withAccount.insert(code);
        accounts.push_back({code, name, shortName});
    });
    unheaded = unheaded || size_t(withAccount.size()) < codes.size(); // a head without its account
    output::CodePivot pivot(std::move(accounts));
    if (unheaded)
        pivot.addUnheadedColumn();
    // Each head's column: its account's, else the unheaded one.
    const int unheadedColumn = pivot.indexOf(std::numeric_limits<qint64>::min());
    std::vector<int> columnOf(heads.size());
    for (size_t h = 0; h < heads.size(); ++h)
        columnOf[h] = heads[h].headed && withAccount.contains(heads[h].code) ? pivot.indexOf(heads[h].code)
                                                                              : unheadedColumn;
    p.start(int(records));
    const size_t k = size_t(t.values());
    std::vector<Money> values = pivot.crossTabValues(t);
    // Bill after bill in the register's order, a progress step per line after its row.
    auto eachBill = [&](auto row) {
        for (size_t i = 0; i < bills.size(); ++i) {
            std::fill(values.begin(), values.end(), Money());
            const quint32 at = places[i];
            for (size_t h = 0; h < heads.size() && at != HeadSums::kNone; ++h) {
                const HeadSums::Head &head = heads[h];
                if (!HeadSums::names(head, at) || columnOf[h] < 0)
                    continue;
                values[size_t(columnOf[h]) * k] += head.amount[at];
                if (k > 1 && at < head.paid.size())
                    values[size_t(columnOf[h]) * k + 1] += head.paid[at];
            }
            row(i, values);
            for (size_t n = std::max<size_t>(sums.lines(at), 1); n > 0; --n)
                p.advance();
        }
    };
    FrameList list = monthClassCrossTab(d, bills, eachBill, pivot, t);
    p.advance();
    return list;
}

FrameList detailByMonthClassInColumnsRead(db::Connection &cnn, const MonthClassCriteria &c, FrameProgress &p)
{
    const Masters m = readMasters(cnn);
    const RegisterDescription &d = describe(DemandBillRegister::DetailMonthClassColumn);
    const output::CrossTab t = crossTabOf(c.payments);
    const Where w = byMonthClass(m, c);
    if (std::optional<FrameList> list = monthClassCrossTabOfSums(cnn, m, w, d, t, c.payments, p))
        return std::move(*list);
    const ReadLines read = readPlainLines(cnn, m, w, LineFilter::All, BillOrder::MonthClass, BillColumns::Listed, c.payments);
    p.start(int(read.count));
    auto each = [&read](auto f) { read.each(f); };
    const output::CodePivot pivot = pivotOf(read);
    FrameList list = monthClassCrossTab(d, read.listed.bills, linesOfBills(each, read.listed.heads, pivot, t, &p), pivot, t);
    p.advance();
    return list;
}

} // namespace

FrameList demandBillUnpaidMonthClassCrossTab(db::Connection &cnn, const RegisterDescription &d,
                                             const MonthClassCriteria &c, const output::CrossTab &t, FrameProgress &p)
{
    const Masters m = readMasters(cnn);
    Where w = byMonthClass(m, c);
    w.sql += QStringLiteral(" AND ") + fees::unpaidBill(QStringLiteral("b"));
    const ReadLines read = readPlainLines(cnn, m, w, LineFilter::All, BillOrder::MonthClass, BillColumns::Listed);
    auto each = [&read](auto f) { read.each(f); };
    BillHeads heads = billHeadsByMonthClass(cnn, m, c, each);
    output::CodePivot pivot(std::move(heads.heads));
    if (heads.unheaded)
        pivot.addUnheadedColumn();
    p.start(int(read.count));
    FrameList list =
        monthClassCrossTab(d, read.listed.bills, linesOfBills(each, read.listed.heads, pivot, t, &p), pivot, t);
    p.advance();
    return list;
}

} // namespace raridi::registers
