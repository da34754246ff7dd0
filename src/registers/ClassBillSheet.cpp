#include "registers/ClassBillSheet.h"

#include "common/AmountInWords.h"
#include "common/AppState.h"
#include "fees/bills/ModFeebillHF.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "ui/FlexGrid.h"
#include "ui/FlexGridMetrics.h"
#include "ui/GridRow.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace raridi::registers {

// ---- N and the options -------------------------------------------------------------

std::optional<int> billsPerBandFromText(const QString &text)
{
    const double v = db::val(text);
    if (!(v >= 1))
        return 1;
    const double whole = std::floor(v);
    if (whole > kMostBillsPerBand)
        return std::nullopt;
    return int(whole);
}

ClassBillOptions classBillOptions(int billsPerBand, bool headerFooter, const fees::BillHeaderFooter &lines)
{
    ClassBillOptions o;
    o.billsPerBand = std::clamp(billsPerBand, 1, kMostBillsPerBand);
    o.headerFooter = headerFooter;
    if (!headerFooter)
        return o;
    for (size_t i = 0; i < o.headers.size(); ++i)
        o.headers[i] = lines.lines[i];
    for (size_t i = 0; i < o.footers.size(); ++i)
        if (!lines.lines[5 + i].isEmpty())
            o.footers[i] = QStringLiteral("* ") + lines.lines[5 + i];
    return o;
}

// ---- Reading -------------------------------------------------------------------------

namespace {

std::optional<qint64> integerOrNone(const db::Recordset &rs, int i)
{
    if (rs.isNull(i))
        return std::nullopt;
    return rs.integer(i);
}

// The chosen bills' joins (the student's present class and section, the fee month) and
// condition, with its values.
const QString kBillJoins = QStringLiteral(
    " LEFT JOIN Class c ON a.Classcode = c.Classcode"
    " LEFT JOIN [Section] s ON a.Sectioncode = s.Sectioncode"
    " LEFT JOIN FeeMonth f ON b.Feemonth = f.FeeMonthno");

FrameCondition chosenBills(const MonthClassCriteria &c)
{
    FrameCondition w = monthClassCondition(c, QStringLiteral("f.FeeMonthname"), QStringLiteral("c.Class"),
                                           QStringLiteral("s.[Section]"));
    w.sql = QStringLiteral(" WHERE ") + w.sql;
    return w;
}

} // namespace

namespace {

// The groups (fee month, class and section by codes) in the frame's order, ranked once
// (there are few of them).
using GroupCodes = std::tuple<qint64, qint64, qint64>;
GroupCodes codesOf(const MonthClassKey &k) { return {k.monthNo, k.classCode, k.sectionCode}; }

std::map<GroupCodes, size_t> rankGroups(const std::vector<const MonthClassKey *> &keys)
{
    std::map<GroupCodes, const MonthClassKey *> groups;
    for (const MonthClassKey *k : keys)
        groups.emplace(codesOf(*k), k);
    std::vector<const MonthClassKey *> ranked;
    ranked.reserve(groups.size());
    for (const auto &g : groups)
        ranked.push_back(g.second);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const MonthClassKey *a, const MonthClassKey *b) { return compareMonthClass(*a, *b) < 0; });
    std::map<GroupCodes, size_t> rankOf;
    for (size_t i = 0; i < ranked.size(); ++i)
        rankOf.emplace(codesOf(*ranked[i]), i);
    return rankOf;
}

// The heads' names (the keys of `names`) ranked once (there are few of them): by the
// name upper-cased, then as written.
void rankHeads(QHash<QString, size_t> &names)
{
    std::vector<std::pair<QString, QString>> sorted; // upper-cased, as written
    sorted.reserve(size_t(names.size()));
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        sorted.emplace_back(it.key().toUpper(), it.key());
    std::sort(sorted.begin(), sorted.end(), [](const auto &x, const auto &y) {
        if (const int c = x.first.compare(y.first))
            return c < 0;
        return x.second.compare(y.second) < 0;
    });
    for (size_t i = 0; i < sorted.size(); ++i)
        names[sorted[i].second] = i;
}

} // namespace

void sortClassBills(std::vector<ClassBillRecord> &records)
{
    std::vector<const MonthClassKey *> groups;
    groups.reserve(records.size());
    for (const ClassBillRecord &r : records)
        groups.push_back(&r.group);
    const std::map<GroupCodes, size_t> rankOf = rankGroups(groups);
    std::vector<const MonthClassKey *>().swap(groups);
    QHash<QString, size_t> headRank;
    for (const ClassBillRecord &r : records)
        headRank.insert(r.party, 0);
    rankHeads(headRank);
    // Each record's place as plain numbers: group, roll number (none first), bill, head,
    // line.
    struct Key {
        size_t group;
        bool hasRoll;
        qint64 roll, sno;
        size_t head;
        qint64 lineId;
        size_t index;
        bool operator<(const Key &o) const
        {
            return std::tie(group, hasRoll, roll, sno, head, lineId) <
                   std::tie(o.group, o.hasRoll, o.roll, o.sno, o.head, o.lineId);
        }
    };
    std::vector<Key> keys;
    keys.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ClassBillRecord &r = records[i];
        keys.push_back({rankOf.at(codesOf(r.group)), r.rollNo.has_value(), r.rollNo.value_or(0), r.sno,
                        headRank.value(r.party), r.lineId, i});
    }
    std::stable_sort(keys.begin(), keys.end());
    std::vector<size_t> order;
    order.reserve(keys.size());
    for (const Key &k : keys)
        order.push_back(k.index);
    std::vector<Key>().swap(keys);
    std::vector<ClassBillRecord> sorted;
    sorted.reserve(records.size());
    for (size_t i : order)
        sorted.push_back(std::move(records[i]));
    records = std::move(sorted);
}

namespace {

// The chosen bills read once, in one moment of the data file, and handed out as records
// in the sheet's order one at a time: a bill's texts are kept once, not once per line.
class ClassBillReader {
public:
    ClassBillReader(db::Connection &cnn, const MonthClassCriteria &criteria);
    // How many records each() hands out.
    size_t records() const { return lines_.size() + unlined_; }
    // Each record in the sheet's order; the record handed out is valid during the call.
    template <class F>
    void each(F &&take) const;

private:
    struct Bill {
        ClassBillRecord record;        // its texts, dues and no line
        std::optional<qint64> account; // the student's ledger account
        bool lined = false;            // a line was read
    };
    struct Line {
        size_t bill;
        std::optional<qint64> head;
        std::optional<Money> amount;
        qint64 lineId;
    };
    struct Placed {
        size_t head;
        qint64 lineId;
        const QString *party;
        quint32 line;
    };
    void readBills(db::Connection &cnn, const FrameCondition &where);
    void readLines(db::Connection &cnn, const FrameCondition &where, bool whole);
    void readDues(db::Connection &cnn, const FrameCondition &where, bool whole);
    void order();

    std::vector<Bill> bills_;
    std::unordered_map<qint64, size_t> billOf_; // number -> its place in `bills_`
    std::vector<Line> lines_;
    size_t unlined_ = 0;
    QHash<qint64, QString> heads_; // a head's name (its account's), none: no account or no name
    std::vector<size_t> billOrder_;
    std::vector<quint32> firstLine_; // a bill's first line in `placed_`
    std::vector<Placed> placed_;
};

const QString &noHead()
{
    static const QString none = QStringLiteral("");
    return none;
}

ClassBillReader::ClassBillReader(db::Connection &cnn, const MonthClassCriteria &criteria)
{
    const FrameCondition where = chosenBills(criteria);
    readBills(cnn, where);
    // Most of the file's bills chosen (the whole school): their lines and their students'
    // ledger lines are read whole in the tables' own order and the others passed over,
    // rather than looked up bill by bill through the chosen bills' list.
    qint64 allBills = 0;
    if (!bills_.empty()) {
        auto rs = cnn.query(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct"));
        if (rs.next())
            allBills = rs.integer(0);
    }
    const bool whole = !bills_.empty() && qint64(bills_.size()) * 4 >= allBills;
    readLines(cnn, where, whole);
    frameReadStep();
    readDues(cnn, where, whole);
    order();
}

void ClassBillReader::readBills(db::Connection &cnn, const FrameCondition &where)
{
    // The chosen bills with their texts, once each.
    auto rs = cnn.query(
        QStringLiteral("SELECT b.Sno, b.Sdate, b.Duedate, f.FeeMonthno, f.FeeMonthname, c.Classcode, c.Class, "
                       "s.Sectioncode, s.[Section], a.Studentname, a.Admissionno, a.Registrationno, a.Rollno, "
                       "a.Pcode FROM StudentFeestruct b LEFT JOIN Admission a ON b.Admissionno = a.Admissionno") +
            kBillJoins + where.sql,
        where.params);
    bills_.reserve(size_t(std::max<qint64>(rs.rowCount(), 0)));
    billOf_.reserve(bills_.capacity());
    // A month's, class's or section's name, and a student's texts, read once and shared
    // by the bills that name them (each is its table's row by its key).
    QHash<qint64, QString> names[3];
    auto name = [&](int which, int column) {
        if (rs.isNull(column))
            return rs.text(column + 1);
        const qint64 code = rs.integer(column);
        auto it = names[which].constFind(code);
        if (it == names[which].cend())
            it = names[which].insert(code, rs.text(column + 1));
        return *it;
    };
    struct Student {
        QString name, regdNo;
    };
    QHash<qint64, Student> students;
    while (rs.next()) {
        Bill bill;
        ClassBillRecord &r = bill.record;
        r.sno = rs.integer(0);
        r.sdate = rs.date(1);
        r.duedate = rs.date(2);
        r.group = {rs.integer(3), name(0, 3), rs.integer(5), name(1, 5), rs.integer(7), name(2, 7)};
        r.admissionNo = integerOrNone(rs, 10);
        if (r.admissionNo) {
            auto it = students.constFind(*r.admissionNo);
            if (it == students.cend())
                it = students.insert(*r.admissionNo, {rs.text(9), rs.text(11)});
            r.studentName = it->name;
            r.regdNo = it->regdNo;
        } else {
            r.studentName = rs.text(9);
            r.regdNo = rs.text(11);
        }
        r.rollNo = integerOrNone(rs, 12);
        r.party = noHead();
        bill.account = integerOrNone(rs, 13);
        if (billOf_.try_emplace(r.sno, bills_.size()).second)
            bills_.push_back(std::move(bill));
    }
}

void ClassBillReader::readLines(db::Connection &cnn, const FrameCondition &where, bool whole)
{
    // The chosen bills' lines (the bill, the head, the amount); each fee head's name once.
    std::vector<qint64> codes;
    {
        const QString lines = QStringLiteral("SELECT d.Sno, d.Feeno, d.Amount, d.Lineid FROM StudentFeestructdetail d");
        auto rs = whole ? cnn.query(lines)
                        : cnn.query(lines + QStringLiteral(" WHERE d.Sno IN (SELECT b.Sno FROM StudentFeestruct b "
                                                           "LEFT JOIN Admission a ON b.Admissionno = a.Admissionno") +
                                        kBillJoins + where.sql + QLatin1Char(')'),
                                    where.params);
        lines_.reserve(size_t(std::max<qint64>(rs.rowCount(), 0)));
        while (rs.next()) {
            const auto b = billOf_.find(rs.integer(0));
            if (b == billOf_.end())
                continue;
            Line l{b->second, integerOrNone(rs, 1), std::nullopt, rs.integer(3)};
            if (!rs.isNull(2))
                l.amount = rs.money(2);
            if (l.head && (codes.empty() || codes.back() != *l.head))
                codes.push_back(*l.head);
            bills_[l.bill].lined = true;
            lines_.push_back(l);
        }
    }
    for (const Bill &bill : bills_)
        unlined_ += bill.lined ? 0 : 1;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (!codes.empty()) {
        const picklists::InList in = picklists::inValues(db::Params(codes.cbegin(), codes.cend()));
        auto hs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode ") + in.sql, in.params);
        while (hs.next())
            heads_.insert(hs.integer(0), hs.text(1));
    }
}

void ClassBillReader::readDues(db::Connection &cnn, const FrameCondition &where, bool whole)
{
    // The previous dues of every chosen bill: the student's own ledger lines dated before
    // the bill date. The chosen students' lines (the whole school: every student's) are
    // read once, day by day in the order of the account and date index, and added up as
    // they come; a bill takes the sum of the days before its date. A bill without such a
    // line has none.
    struct Day {
        Date date;
        Money upTo; // the account's lines of this day and the days before
    };
    std::unordered_map<qint64, std::vector<Day>> days; // account -> its days
    {
        const QString students =
            whole ? QStringLiteral("SELECT a.Pcode FROM Admission a")
                  : QStringLiteral("SELECT a.Pcode FROM StudentFeestruct b INNER JOIN Admission a ON b.Admissionno = "
                                   "a.Admissionno") +
                        kBillJoins + where.sql;
        auto rs = cnn.query(QStringLiteral("SELECT v.Pcode, v.Mdate, SUM(COALESCE(v.Dramount, 0) - "
                                           "COALESCE(v.Cramount, 0)) FROM Voucherdetail v WHERE v.Mdate IS NOT NULL "
                                           "AND v.Pcode IN (") +
                                students + QStringLiteral(") GROUP BY v.Pcode, v.Mdate ORDER BY v.Pcode, v.Mdate"),
                            whole ? db::Params() : where.params);
        std::vector<Day> *account = nullptr;
        qint64 current = 0;
        while (rs.next()) {
            const qint64 pcode = rs.integer(0);
            if (!account || pcode != current) {
                account = &days[pcode];
                current = pcode;
            }
            const Money before = account->empty() ? Money() : account->back().upTo;
            account->push_back({rs.date(1), before + rs.money(2)});
        }
    }
    for (Bill &bill : bills_) {
        if (!bill.account)
            continue;
        const auto d = days.find(*bill.account);
        const Date &sdate = bill.record.sdate;
        if (d == days.end() || sdate.isNull())
            continue;
        const std::vector<Day> &v = d->second;
        const auto after = std::lower_bound(v.begin(), v.end(), sdate, [](const Day &x, const Date &t) { return x.date < t; });
        if (after == v.begin())
            continue; // nothing before the bill date
        bill.record.dues = std::prev(after)->upTo;
    }
}

void ClassBillReader::order()
{
    // The sheet's order (sortClassBills): the bills ordered once by group, roll number and
    // number, then each bill's lines by head name and line.
    QHash<QString, size_t> headRank;
    headRank.insert(noHead(), 0);
    for (const QString &name : std::as_const(heads_))
        headRank.insert(name, 0);
    rankHeads(headRank);
    billOrder_.resize(bills_.size());
    std::iota(billOrder_.begin(), billOrder_.end(), size_t(0));
    {
        std::vector<const MonthClassKey *> groups;
        groups.reserve(bills_.size());
        for (const Bill &bill : bills_)
            groups.push_back(&bill.record.group);
        const std::map<GroupCodes, size_t> rankOf = rankGroups(groups);
        std::vector<size_t> groupRank(bills_.size());
        for (size_t i = 0; i < bills_.size(); ++i)
            groupRank[i] = rankOf.at(codesOf(bills_[i].record.group));
        std::stable_sort(billOrder_.begin(), billOrder_.end(), [&](size_t x, size_t y) {
            const ClassBillRecord &a = bills_[x].record, &b = bills_[y].record;
            return std::tuple(groupRank[x], a.rollNo.has_value(), a.rollNo.value_or(0), a.sno) <
                   std::tuple(groupRank[y], b.rollNo.has_value(), b.rollNo.value_or(0), b.sno);
        });
    }
    // Each bill's lines together (as read), then in head and line order.
    firstLine_.assign(bills_.size() + 1, 0);
    for (const Line &l : lines_)
        ++firstLine_[l.bill + 1];
    for (size_t i = 1; i < firstLine_.size(); ++i)
        firstLine_[i] += firstLine_[i - 1];
    placed_.resize(lines_.size());
    std::vector<quint32> next(firstLine_.begin(), firstLine_.end() - 1);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line &l = lines_[i];
        const QString *party = &noHead();
        if (l.head)
            if (const auto h = heads_.constFind(*l.head); h != heads_.cend())
                party = &*h;
        placed_[next[l.bill]++] = {headRank.value(*party), l.lineId, party, quint32(i)};
    }
    for (size_t b = 0; b < bills_.size(); ++b)
        std::stable_sort(placed_.begin() + firstLine_[b], placed_.begin() + firstLine_[b + 1],
                         [](const Placed &x, const Placed &y) { return std::tie(x.head, x.lineId) < std::tie(y.head, y.lineId); });
}

template <class F>
void ClassBillReader::each(F &&take) const
{
    ClassBillRecord r;
    for (size_t b : billOrder_) {
        const Bill &bill = bills_[b];
        if (!bill.lined) {
            take(bill.record);
            continue;
        }
        r = bill.record; // the bill's texts shared, not copied
        for (auto p = placed_.begin() + firstLine_[b], last = placed_.begin() + firstLine_[b + 1]; p != last; ++p) {
            r.party = *p->party;
            r.amount = lines_[p->line].amount;
            r.lineId = p->lineId;
            take(std::as_const(r));
        }
    }
}

} // namespace

std::vector<ClassBillRecord> readClassBills(db::Connection &cnn, const MonthClassCriteria &criteria)
{
    const ClassBillReader reader(cnn, criteria);
    std::vector<ClassBillRecord> out;
    out.reserve(reader.records());
    reader.each([&out](const ClassBillRecord &r) { out.push_back(r); });
    return out;
}

// ---- The sheet --------------------------------------------------------------------------

namespace {

const QString kDashLine(90, QLatin1Char('-'));

// The characters a row spanning a slot shows whole: its four columns (5050 twips, 100
// a character) less the one that the text print keeps free at a field's end.
constexpr int kSlotChars = 49;

// A text broken at its blanks into lines of at most `width` characters (a longer word
// is broken where the width ends); a text that fits stays as it is, blanks and all.
QStringList wrapped(const QString &text, int width)
{
    if (text.size() <= width)
        return {text};
    QStringList lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() <= width) {
            line += QLatin1Char(' ') + word;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        while (word.size() > width) {
            lines << word.left(width);
            word = word.mid(width);
        }
        line = word;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// The cells of one row within a slot (four texts) and how the row is marked.
struct SlotRow {
    std::array<QString, 4> cells;
    bool merge = false;
    int rowData = 0;
    int align = 0;
};

SlotRow spanning(const QString &text, int rowData = kMarkRun, int align = 0)
{
    return {{text, text, text, text}, true, rowData, align};
}

SlotRow labelled(const QString &label, const QString &amount)
{
    return {{label, label, label, amount}, true, kMarkRun, 0};
}

QString dateText(const Date &d)
{
    return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy"));
}

QString numberText(const std::optional<qint64> &n)
{
    return n ? QString::number(*n) : QString();
}

// The situations in which a bill is closed.
enum class Closing {
    GroupChange, // (a) the next record opens another group
    NewBand,     // (b) the next bill takes the first slot of a new band
    NextSlot,    // (c) the next bill takes a later slot of this band
    End,         // (d) no record follows
};

// The sheet as it is written: each row's marks, and its cells as places in a list of
// texts (0: empty), a text written into many cells (a label, a rule, a head, an amount)
// kept once. A row of ten cells costs 40 bytes and no allocation of its own.
class PackedSheet {
public:
    struct Marks {
        bool merge = false;
        int rowData = 0;
        int align = 0;
        bool title = false;
    };

    explicit PackedSheet(int columns) : columns_(columns) {}
    int columns() const { return columns_; }
    int rows() const { return int(marks_.size()); }
    // An empty row goes in at `at` (the end: appended).
    void insertRow(int at) { insertRow(at, Marks()); }
    void insertRow(int at, const Marks &marks)
    {
        marks_.insert(marks_.begin() + at, marks);
        cells_.insert(cells_.begin() + ptrdiff_t(at) * columns_, size_t(columns_), 0);
    }
    Marks &marks(int r) { return marks_[size_t(r)]; }
    const Marks &marks(int r) const { return marks_[size_t(r)]; }
    const QString &text(int r, int c) const { return texts_[cells_[size_t(r) * size_t(columns_) + size_t(c)]]; }
    void setText(int r, int c, const QString &t) { cells_[size_t(r) * size_t(columns_) + size_t(c)] = place(t); }
    std::vector<Money> billTotals; // as ClassBillSheet's

private:
    // A text's place: the same characters at the same address are the same text (every
    // text placed is held here, so no address is taken by another meanwhile).
    quint32 place(const QString &t)
    {
        if (t.isEmpty())
            return 0;
        const void *at = t.constData();
        Recent &r = recent_[(quintptr(at) >> 4) % recent_.size()];
        if (r.at == at && texts_[r.place].size() == t.size())
            return r.place;
        texts_.push_back(t);
        r = {texts_.back().constData(), quint32(texts_.size() - 1)};
        return r.place;
    }
    struct Recent {
        const void *at = nullptr;
        quint32 place = 0;
    };
    int columns_;
    std::vector<Marks> marks_;
    std::vector<quint32> cells_; // columns_ per row
    std::vector<QString> texts_{QString()};
    std::array<Recent, 4096> recent_{};
};

class SheetWriter {
public:
    explicit SheetWriter(const ClassBillOptions &o) : o_(o), cols_(5 * std::max(1, o.billsPerBand)), sheet_(cols_)
    {
        sheet_.insertRow(0);
    }

    void record(const ClassBillRecord &r)
    {
        const auto key = std::make_tuple(r.group.monthNo, r.group.classCode, r.group.sectionCode);
        // A first record without month, class or section names opens no group: its
        // band starts below row 0.
        if (!prevGroup_ && r.group.monthName.isEmpty() && r.group.className.isEmpty() &&
            r.group.sectionName.isEmpty())
            prevGroup_ = key;
        if (key != prevGroup_)
            openGroup(r);
        prevGroup_ = key;
        if (!prevBill_ || *prevBill_ != r.sno)
            openBill(r);
        line(r);
    }

    PackedSheet finish()
    {
        closeBill(Closing::End);
        endBand();
        append();
        return std::move(sheet_);
    }

private:
    int append()
    {
        sheet_.insertRow(sheet_.rows());
        return sheet_.rows() - 1;
    }
    // Writes a slot row into row r at the current bill's columns; marks only when asked.
    void put(int r, const SlotRow &s, bool marks)
    {
        PackedSheet::Marks &row = sheet_.marks(r);
        for (int i = 0; i < 4; ++i)
            sheet_.setText(r, billCol_ + i, s.cells[size_t(i)]);
        if (s.merge)
            row.merge = true;
        if (marks) {
            if (s.rowData)
                row.rowData = s.rowData;
            if (s.align)
                row.align = s.align;
        }
    }

    // (a) A new group: the open bill is closed, its band ends, the title row (row 0 while
    // the sheet has nothing else) and the empty row above the group's first band.
    void openGroup(const ClassBillRecord &r)
    {
        closeBill(Closing::GroupChange);
        endBand();
        const int t = sheet_.rows() == 1 ? 0 : append();
        PackedSheet::Marks &title = sheet_.marks(t);
        const QString text = QStringLiteral("DEMAND BILLS OF ") + r.group.className + QLatin1Char(' ') +
                             r.group.sectionName + QStringLiteral(" ( ") + r.group.monthName + QStringLiteral(" )");
        for (int c = 0; c < cols_; ++c)
            sheet_.setText(t, c, text);
        title.merge = true;
        title.rowData = kMarkRunCentred;
        title.align = 4;
        title.title = true;
        slotNo_ = 1;
        billLines_ = 0;
        rowMode_ = 0;
        billCol_ = 0;
        slotCol_ = 0;
        prevBill_.reset();
        append(); // the mark row of the group's first band
    }

    // The head rows of a bill, top to bottom, as the band's first bill appends them.
    std::vector<SlotRow> headRows(const ClassBillRecord &r) const
    {
        std::vector<SlotRow> rows;
        if (o_.headerFooter) {
            for (const QString &h : headerLines())
                rows.push_back(spanning(h, kMarkRunCentred, 4));
            rows.push_back(spanning(kDashLine));
        }
        rows.push_back({{QStringLiteral("Bill No."), QString::number(r.sno), QStringLiteral("Bill Date"), dayText(r.sdate)}});
        rows.push_back({{QStringLiteral("Name"), r.studentName, r.studentName, r.studentName}, true, kMarkRunLeft});
        rows.push_back({{QStringLiteral("ADM No."), numberText(r.admissionNo), QStringLiteral("Regd. No."), r.regdNo}});
        rows.push_back({{QStringLiteral("Class"), r.group.className + QLatin1Char(' ') + r.group.sectionName,
                         QStringLiteral("Roll No."), numberText(r.rollNo)}});
        rows.push_back({{QStringLiteral("For Month"), r.group.monthName, QStringLiteral("Due Date"), dayText(r.duedate)}});
        rows.push_back(spanning(kDashLine));
        rows.push_back(labelled(QStringLiteral("  PARTICULARS"), QStringLiteral("AMOUNT")));
        rows.push_back(spanning(kDashLine));
        if (r.dues && r.dues->paise() > 0)
            rows.push_back(labelled(QStringLiteral("  PREVIOUS DUESES"), r.dues->toString()));
        return rows;
    }

    void openBill(const ClassBillRecord &r)
    {
        const std::vector<SlotRow> head = headRows(r);
        if (slotNo_ == 1) {
            // The first bill of a band: the band before is complete once its last bill
            // is closed; the head is appended at the end of the sheet.
            closeBill(Closing::NewBand);
            endBand();
            rowMode_ = 5;
            billCol_ = slotCol_;
            for (size_t i = 0; i < head.size(); ++i) {
                curRow_ = append();
                if (i == 0) {
                    bandFirstRow_ = curRow_;
                    bandMarkRow_ = curRow_ - 1;
                }
                put(curRow_, head[i], true);
            }
        } else {
            // A later bill of the band: its head goes into the rows the first bill's
            // head appended; only the header lines carry their marks again.
            closeBill(Closing::NextSlot);
            curRow_ = bandFirstRow_;
            rowMode_ = 0;
            billCol_ = slotCol_;
            const size_t headerRows = o_.headerFooter ? size_t(headerLines().size()) + 1 : 0; // header lines, dash row
            for (size_t i = 0; i < head.size(); ++i)
                put(curRow_++, head[i], i < headerRows);
        }
        billLines_ = 0;
        billTotal_ = Money();
        ++slotNo_;
        slotCol_ = billCol_ + 5;
        if (o_.billsPerBand < slotNo_) {
            slotNo_ = 1;
            slotCol_ = 0;
        }
        if (r.dues && r.dues->paise() > 0) {
            billTotal_ = *r.dues;
            ++billLines_;
        }
        sheet_.billTotals.push_back(Money()); // set when the bill is closed
        openTotal_ = sheet_.billTotals.size() - 1;
    }

    // A bill or due date's text, made once a day (the bills of a class share their dates).
    QString dayText(const Date &d) const
    {
        if (d.isNull())
            return {};
        const qint64 day = d.qdate().toJulianDay();
        auto it = days_.constFind(day);
        if (it == days_.cend())
            it = days_.insert(day, dateText(d));
        return *it;
    }

    // The header lines' rows: each present line, wrapped to the slot.
    QStringList headerLines() const
    {
        QStringList rows;
        for (const QString &h : o_.headers)
            if (!h.isEmpty())
                rows << (h.trimmed().isEmpty() ? QStringList{h} : wrapped(h, kSlotChars));
        return rows;
    }

    // One particular line of the open bill.
    void line(const ClassBillRecord &r)
    {
        prevBill_ = r.sno;
        if (rowMode_ > 0) {
            curRow_ = append();
            bandLastLineRow_ = curRow_;
        }
        if (curRow_ > bandLastLineRow_) {
            // A later bill runs past the band's lines: a row goes in below the lowest
            // line, moving the first bill's closing down with its marks.
            sheet_.insertRow(curRow_);
            ++bandLastLineRow_;
        }
        const QString amount = r.amount ? amounts_(*r.amount) : QString(); // shared by the lines of one amount
        auto p = particulars_.constFind(r.party); // the head's text once, shared by its cells
        if (p == particulars_.cend())
            p = particulars_.insert(r.party, QStringLiteral("  ") + r.party);
        SlotRow s{{*p, *p, *p, amount}, true, kMarkRun};
        put(curRow_, s, true);
        billTotal_ += r.amount.value_or(Money());
        if (rowMode_ == 0)
            ++curRow_;
        ++billLines_;
    }

    // Writes the open bill's closing: appended for the first bill of a band, into the
    // rows of the first bill's closing for a later one.
    void closeBill(Closing situation)
    {
        if (billLines_ <= 0)
            return;
        sheet_.billTotals[openTotal_] = billTotal_;
        const QString amount = amounts_(billTotal_);
        // The amount in words on as many rows as it needs to show whole in the slot;
        // the bills of a band share the most any of them needs.
        auto said = words_.constFind(billTotal_.paise()); // the bills of a class share their totals
        if (said == words_.cend())
            said = words_.insert(billTotal_.paise(), wrapped(common::AmountInWords(billTotal_), kSlotChars));
        QStringList words = *said;
        const SlotRow signature = spanning(QStringLiteral("Signature  "), kMarkRun, 7);
        const bool single = situation == Closing::GroupChange || situation == Closing::End;
        auto topRows = [&] {
            std::vector<SlotRow> top{spanning(kDashLine), labelled(QStringLiteral("  TOTAL"), amount), spanning(kDashLine)};
            for (const QString &w : words)
                top.push_back(spanning(w, kMarkRunCentred, 4));
            top.push_back(spanning(kDashLine));
            return top;
        };
        if (rowMode_ > 0) {
            bandWordRows_ = int(words.size());
            for (const SlotRow &s : topRows())
                put(append(), s, true);
            append();
            if (single)
                append();
            if (o_.headerFooter) {
                append();
                put(append(), signature, true);
                append();
                for (const QString &f : o_.footers)
                    if (!f.isEmpty())
                        put(append(), spanning(f, kMarkRunLeft), true);
                append();
                if (!single)
                    append();
            }
            curRow_ = sheet_.rows() - 1;
        } else {
            int r = bandLastLineRow_ + 1;
            const int firstWordRow = r + 3;
            if (int(words.size()) > bandWordRows_) {
                // More words than the band's rows hold: rows go in below its last words
                // row, marked as words rows, moving the closings' lower rows down.
                const int extra = int(words.size()) - bandWordRows_;
                const int at = firstWordRow + bandWordRows_;
                for (int k = 0; k < extra; ++k)
                    sheet_.insertRow(at, {true, kMarkRunCentred, 4, false});
                bandWordRows_ = int(words.size());
            }
            while (int(words.size()) < bandWordRows_)
                words << QString();
            for (const SlotRow &s : topRows())
                put(r++, s, false);
            if (o_.headerFooter) {
                r += 2;
                put(r, signature, true);
                r += 2;
                for (const QString &f : o_.footers)
                    if (!f.isEmpty())
                        put(r++, spanning(f, kMarkRunLeft), true);
            }
            curRow_ = r;
        }
        billLines_ = 0;
    }

    // The band is complete: the empty row above it learns how many rows follow that
    // belong to it (the band ends the sheet so far).
    void endBand()
    {
        if (bandMarkRow_ < 0)
            return;
        sheet_.marks(bandMarkRow_).rowData = sheet_.rows() - 1 - bandMarkRow_;
        bandMarkRow_ = -1;
    }

    const ClassBillOptions &o_;
    const int cols_;
    QHash<QString, QString> particulars_; // a head's name -> its particular line's text
    QHash<qint64, QStringList> words_;    // a total (paise) -> its amount in words' rows
    mutable QHash<qint64, QString> days_; // a day -> its text
    output::AmountTexts amounts_;         // each amount's text once
    PackedSheet sheet_;
    std::optional<std::tuple<qint64, qint64, qint64>> prevGroup_;
    std::optional<qint64> prevBill_;
    int slotNo_ = 1, slotCol_ = 0, billCol_ = 0, rowMode_ = 0;
    int curRow_ = 0, bandFirstRow_ = 0, bandMarkRow_ = -1, bandLastLineRow_ = 0;
    int billLines_ = 0;
    int bandWordRows_ = 1; // the rows of the band's amounts in words
    Money billTotal_;
    size_t openTotal_ = 0;
};

// The sheet's rows as the public sheet gives them, and back.
ClassBillSheet unpacked(const PackedSheet &p)
{
    ClassBillSheet out;
    out.columns = p.columns();
    out.billTotals = p.billTotals;
    out.rows.resize(size_t(p.rows()));
    for (int r = 0; r < p.rows(); ++r) {
        SheetRow &row = out.rows[size_t(r)];
        const PackedSheet::Marks &m = p.marks(r);
        row.cells.reserve(p.columns());
        for (int c = 0; c < p.columns(); ++c)
            row.cells << p.text(r, c);
        row.merge = m.merge;
        row.rowData = m.rowData;
        row.align = m.align;
        row.title = m.title;
    }
    return out;
}

PackedSheet packed(const ClassBillSheet &sheet)
{
    PackedSheet p(sheet.columns);
    p.billTotals = sheet.billTotals;
    for (const SheetRow &row : sheet.rows) {
        const int r = p.rows();
        p.insertRow(r, {row.merge, row.rowData, row.align, row.title});
        for (int c = 0; c < std::min<int>(int(row.cells.size()), sheet.columns); ++c)
            p.setText(r, c, row.cells.at(c));
    }
    return p;
}

} // namespace

ClassBillSheet buildClassBillSheet(const ClassBillOptions &options, const std::vector<ClassBillRecord> &records,
                                   FrameProgress *progress)
{
    SheetWriter w(options);
    for (const ClassBillRecord &r : records) {
        w.record(r);
        if (progress)
            progress->advance();
    }
    return unpacked(w.finish());
}

// ---- The grid ------------------------------------------------------------------------------

namespace {

// The sheet goes into the grid and is gone before the grid lays its merges.
void renderSheet(ui::FlexGrid &grid, PackedSheet &&taken)
{
    PackedSheet sheet = std::move(taken);
    const int rows = sheet.rows(), cols = sheet.columns();
    // Filled without its cell-change signals, painted once at the end.
    const bool blocked = grid.blockSignals(true);
    grid.setRedraw(false);
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setMergeCells(1);
    grid.setGridLines(0);
    for (int c = 0; c < cols; ++c) {
        static const int widths[5] = {1000, 2050, 1000, 1000, 500};
        grid.setColWidth(c, widths[c % 5]);
        grid.setColAlignment(c, c % 5 == 3 ? 7 : 1);
        grid.setColData(c, 0);
    }
    // A centred row whose text is wider than its slot would show neither its start nor
    // its end: it is shown from its start.
    const QFontMetrics metrics(grid.font());
    const int slotPixels = ui::twipsToPixelsX(1000 + 2050 + 1000 + 1000, &grid) - 8;
    QHash<QString, bool> measured; // a text's width once (the bills of a class share their totals' words)
    auto wide = [&](const QString &text) {
        auto it = measured.constFind(text);
        if (it == measured.cend())
            it = measured.insert(text, metrics.horizontalAdvance(text) > slotPixels);
        return *it;
    };
    auto tooWide = [&](int r) {
        for (int c = 0; c < cols; c += 5)
            if (wide(sheet.text(r, c)))
                return true;
        return false;
    };
    // Each row's marks, then its texts, a few thousand rows at a time, with its alignment
    // and a title's yellow and bold as the row's own (no format per cell): the grid keeps
    // them packed, a text shared by many cells once.
    // A bill's caption wider than its column ("Bill Date" in its 1000 twips) takes a
    // second line: its row is as high as two.
    const int captionRoom = ui::twipsToPixelsX(1000, &grid) - 2 * ui::kFlexCellTextMargin;
    const int twoLines = ui::pixelsToTwipsY(2 * metrics.lineSpacing() + 3, &grid);
    QHash<QString, bool> captionWide;
    auto wideCaption = [&](const QString &text) {
        auto it = captionWide.constFind(text);
        if (it == captionWide.cend())
            it = captionWide.insert(text, metrics.horizontalAdvance(text) > captionRoom);
        return *it;
    };
    for (int r = 0; r < rows; ++r) {
        grid.setMergeRow(r, sheet.marks(r).merge);
        grid.setRowData(r, sheet.marks(r).rowData);
        if (sheet.marks(r).merge)
            continue;
        for (int c = 0; c < cols; ++c)
            if ((c % 5 == 0 || c % 5 == 2) && wideCaption(sheet.text(r, c))) {
                grid.setRowHeight(r, std::max(twoLines, grid.RowHeight(r)));
                break;
            }
    }
    // The rows go over a few thousand at a time, each row's texts side by side in one
    // list for the lot (no list per row).
    constexpr int kChunk = 4096;
    std::vector<ui::GridRowView> chunk;
    std::vector<QString> texts;
    std::vector<size_t> starts;
    for (int first = 0; first < rows; first += kChunk) {
        const int end = std::min(rows, first + kChunk);
        chunk.assign(size_t(end - first), {});
        texts.clear();
        texts.reserve(size_t(end - first) * size_t(cols));
        starts.clear();
        for (int i = first; i < end; ++i) {
            const PackedSheet::Marks &row = sheet.marks(i);
            ui::GridRowView &to = chunk[size_t(i - first)];
            if (row.align || row.title) {
                const int align = row.align == 4 && !row.title && tooWide(i) ? 1 : row.align;
                if (align)
                    to.align = align;
                if (row.title) {
                    to.back = QColor(255, 255, 0);
                    to.bold = true;
                }
            }
            int n = cols; // the empty cells at the row's end are left out
            while (n > 0 && sheet.text(i, n - 1).isEmpty())
                --n;
            starts.push_back(texts.size());
            for (int c = 0; c < n; ++c)
                texts.push_back(sheet.text(i, c));
            to.size = n;
        }
        for (size_t k = 0; k < chunk.size(); ++k)
            chunk[k].texts = texts.data() + starts[k];
        grid.packTypedRows(first, chunk);
    }
    {
        const PackedSheet gone = std::move(sheet);
    }
    grid.setRedraw(true);
    grid.blockSignals(blocked);
    if (grid.Rows() > 1 && grid.Cols() > 1)
        grid.setCurrentCell(1, 1);
}

} // namespace

void renderClassBillSheet(ui::FlexGrid &grid, const ClassBillSheet &sheet)
{
    renderSheet(grid, packed(sheet));
}

void renderClassBillSheet(ui::FlexGrid &grid, ClassBillSheet &&sheet)
{
    PackedSheet p = packed(sheet);
    std::vector<SheetRow>().swap(sheet.rows); // handed over
    renderSheet(grid, std::move(p));
}

// ---- The menu item ------------------------------------------------------------------------

const RegisterDescription &monthlyClassDemandBillsDescription()
{
    static const RegisterDescription d = [] {
        RegisterDescription d;
        d.menuKey = QString::fromLatin1(kMonthlyClassDemandBillsKey);
        d.title = QString::fromLatin1(kMonthlyClassDemandBillsTitle);
        d.options = FrameOptions::MonthClass;
        d.checkCaption = QString::fromLatin1(kHeaderFooterCaption);
        d.entryCaption = QString::fromLatin1(kBillsColumnCaption);
        d.entryText = QStringLiteral("2");
        return d;
    }();
    return d;
}

output::FrmRaridiRegister *ShowMonthlyClassDemandBills()
{
    const std::optional<FrameChoice> choice = askFrameCriteria(monthlyClassDemandBillsDescription());
    if (!choice)
        return nullptr;
    return showMonthlyClassDemandBills(common::Cnn(), *choice);
}

output::FrmRaridiRegister *showMonthlyClassDemandBills(db::Connection &cnn, const FrameChoice &choice)
{
    const RegisterDescription &d = monthlyClassDemandBillsDescription();
    const std::optional<int> n = billsPerBandFromText(choice.options.text);
    if (!n) {
        ui::Msg::warning(QString::fromLatin1(kBillsColumnRefusal));
        return nullptr;
    }
    const MonthClassCriteria criteria = monthClassCriteria(choice);
    const bool headerFooter = choice.options.checked;
    std::optional<PackedSheet> sheet;
    const bool built = output::runShown(d.title, [&](picklists::ProgressWindow &bar) {
        FrameProgress progress(&bar);
        std::optional<ClassBillReader> bills;
        fees::BillHeaderFooter lines;
        {
            db::ReadSnapshot moment(cnn); // the bills, their dues and the lines in one moment
            bills.emplace(cnn, criteria);
            if (headerFooter)
                lines = fees::LoadBillHeaderFooter(cnn);
        }
        progress.start(int(bills->records()));
        // The records written as they are handed out: none is kept apart from its bill.
        const ClassBillOptions options = classBillOptions(*n, headerFooter, lines);
        SheetWriter w(options);
        bills->each([&](const ClassBillRecord &r) {
            w.record(r);
            progress.advance();
        });
        bills.reset();
        sheet.emplace(w.finish());
        progress.advance();
        progress.finish();
    });
    if (!built)
        return nullptr;
    auto *w = new output::FrmRaridiRegister;
    w->hide();
    renderSheet(*w->MSHFlexGrid1, std::move(*sheet));
    sheet.reset();
    w->setTitle(d.title);
    users::ApplyFormRights(w, d.menuKey);
    w->showRegister();
    return w;
}

} // namespace raridi::registers
