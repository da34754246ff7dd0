#include "registers/FeeReceiptReports.h"
#include "registers/ListTypes.h"

#include "picklists/Criteria.h"
#include "registers/FeeOutstanding.h"
#include "registers/feereceipts/ReceiptSql.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <future>
#include <limits>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>

namespace raridi::registers {

namespace {

QString code(qint64 c) { return QString::number(c); }

void append(db::Params &to, const db::Params &from) { to.insert(to.end(), from.begin(), from.end()); }

// The fee heads: accounts named on a demand-bill or an admission-fee line.
output::CodePivot readFeeHeads(db::Connection &cnn)
{
    // The codes of each kind of line apart, then their accounts: quicker than an IN over
    // both (and two INs joined by OR make PostgreSQL look through every bill line for
    // each account). Each code is the least above the one before, found through the
    // code's index: a look-up per head rather than a pass over a year's lines.
    QSet<qint64> codes;
    const struct {
        const char *least, *next;
    } reads[] = {{"SELECT MIN(Feeno) FROM StudentFeestructdetail", "SELECT MIN(Feeno) FROM StudentFeestructdetail WHERE Feeno > ?"},
                 {"SELECT MIN(Fee) FROM AdmissionFeedetail", "SELECT MIN(Fee) FROM AdmissionFeedetail WHERE Fee > ?"}};
    for (const auto &read : reads) {
        const QString next = QString::fromLatin1(read.next);
        QVariant code = cnn.scalar(QString::fromLatin1(read.least));
        for (std::optional<qint64> last; !code.isNull() && (!last || code.toLongLong() > *last); code = cnn.scalar(next, {*last})) {
            last = code.toLongLong();
            codes.insert(*last);
        }
    }
    std::vector<output::PivotHead> heads;
    const QList<qint64> list(codes.begin(), codes.end());
    const picklists::InList in = picklists::inValues(db::Params(list.begin(), list.end()));
    auto rs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode ") + in.sql, in.params);
    while (rs.next())
        heads.push_back({rs.integer(0), rs.text(1), QString()});
    return output::CodePivot(std::move(heads));
}

std::vector<ListColumn> leadingColumns(FeeReceiptReport report)
{
    auto col = [](const char *h, int w) { return ListColumn{QString::fromLatin1(h), w, 1, 1, 8}; };
    switch (report) {
    case FeeReceiptReport::DetailByDate:
        return {col("DATE / STUDENT NAME", 3500), col("CLASS", 2000), col("RECEIPT NO", 1100)};
    case FeeReceiptReport::SummaryByDate: return {col("DATE", 1500)};
    case FeeReceiptReport::ByClass:
        return {col("CLASS / STUDENT NAME", 3500), col("DATE", 1300), col("RECEIPT NO", 1100)};
    case FeeReceiptReport::ByStudent: break;
    }
    return {col("DATE / STUDENT NAME", 3500), col("RECEIPT NO", 1100)};
}

// Above this many receipts a report reads every fee-head line of the data file (one
// year's) at once: quicker than looking each receipt's lines up through the index.
constexpr size_t kManyReceipts = 2000;

// What is read with the receipt it belongs to, put under its receipt in one pass, each
// receipt's in the order read: two flat arrays where a table of one list per receipt
// would allocate a list for each.
template <typename T>
class PerReceipt {
public:
    explicit PerReceipt(size_t receipts) : start_(receipts + 1, 0) {}
    void reserve(size_t n)
    {
        read_.reserve(n);
        owner_.reserve(n);
    }
    void add(int receipt, T value)
    {
        inOrder_ = inOrder_ && (owner_.empty() || owner_.back() <= receipt);
        owner_.push_back(receipt);
        read_.push_back(std::move(value));
        ++start_[size_t(receipt) + 1];
    }
    // After the last add(): each receipt's values together.
    void finish()
    {
        for (size_t i = 1; i < start_.size(); ++i)
            start_[i] += start_[i - 1];
        if (inOrder_) {
            // Read receipt by receipt (a year's lines lie in the order of their receipts):
            // already together.
            all_ = std::move(read_);
            read_ = {};
            owner_ = {};
            return;
        }
        std::vector<size_t> next(start_.begin(), start_.end() - 1);
        all_.resize(read_.size());
        for (size_t i = 0; i < read_.size(); ++i)
            all_[next[size_t(owner_[i])]++] = std::move(read_[i]);
        read_ = {};
        owner_ = {};
    }
    std::span<T> of(size_t receipt) { return {all_.data() + start_[receipt], start_[receipt + 1] - start_[receipt]}; }
    size_t size() const { return all_.size(); } // after finish()

private:
    std::vector<size_t> start_;
    std::vector<T> all_, read_;
    std::vector<int> owner_;
    bool inOrder_ = true;
};

// The receipts read, found by number (what is read with them names its receipt): a
// table by number where the numbers lie close together, as a year's receipts do, else a
// sorted list.
class ReceiptFinder {
public:
    void reserve(size_t n) { byNumber_.reserve(n); }
    void add(qint64 sno, int at) { byNumber_.emplace_back(sno, at); }
    // After the last add().
    void finish()
    {
        std::sort(byNumber_.begin(), byNumber_.end());
        if (byNumber_.empty())
            return;
        low_ = byNumber_.front().first;
        const qint64 span = byNumber_.back().first - low_;
        if (span >= 0 && span < qint64(byNumber_.size()) * 4 + 4096) {
            table_.assign(size_t(span) + 1, -1);
            for (const auto &[sno, at] : byNumber_)
                table_[size_t(sno - low_)] = at;
            byNumber_ = {};
        }
    }
    // The receipt's place, -1 when not read.
    int find(qint64 sno) const
    {
        if (!table_.empty())
            return sno >= low_ && sno - low_ < qint64(table_.size()) ? table_[size_t(sno - low_)] : -1;
        const auto it = std::lower_bound(byNumber_.begin(), byNumber_.end(), std::pair<qint64, int>(sno, -1));
        return it != byNumber_.end() && it->first == sno ? it->second : -1;
    }

private:
    std::vector<std::pair<qint64, int>> byNumber_;
    std::vector<int> table_;
    qint64 low_ = 0;
};

QString classCaption(const QString &cls, const QString &section) { return cls + QLatin1Char(' ') + section; }
QString classKey(qint64 cls, qint64 section) { return code(cls) + QLatin1Char('|') + code(section); }

} // namespace

QString longDate(const Date &d, bool capitals)
{
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char *const upper[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    if (d.isNull())
        return QString();
    const int day = d.day();
    QString out;
    out.reserve(20);
    out += QLatin1Char(char('0' + day / 10));
    out += QLatin1Char(char('0' + day % 10));
    out += QLatin1Char(' ');
    out += QLatin1String((capitals ? upper : months)[d.month() - 1]);
    out += QLatin1Char(' ');
    out += QString::number(d.year());
    return out;
}

const output::CrossTab &feeReceiptCrossTab()
{
    static const output::CrossTab t{{}, {QStringLiteral("TOTAL")}, false, false};
    return t;
}

// ---- Fee receipts with the fee heads in columns ----

FeeReceiptData readFeeReceipts(db::Connection &cnn, FeeReceiptReport report, const Date &from, const Date &to,
                               const QList<qint64> &chosen)
{
    const output::CrossTab &t = feeReceiptCrossTab();
    FeeReceiptData out;
    db::ReadSnapshot moment(cnn); // the heads, the students, the receipts and their lines of one moment
    out.pivot = readFeeHeads(cnn);
    if (out.pivot.size() == 0)
        return out; // no fee head: the headings alone
    const bool byDay = report == FeeReceiptReport::SummaryByDate;

    // The students with their present class and section, once each, and the order of
    // their names, classes and sections (names first, codes after them; a receipt whose
    // student has no record sorts as an empty name, class and section).
    struct Student {
        QString name, caption, className, sectionName;
        qint64 classCode = 0, sectionCode = 0;
        int nameRank = 0, classRank = 0, sectionRank = 0;
    };
    std::vector<Student> students{Student{}}; // 0: no student record
    QHash<qint64, size_t> studentAt;
    auto ss = cnn.query(QStringLiteral("SELECT a.Admissionno, a.Studentname, a.Classcode, c.Class, a.Sectioncode, "
                                       "se.[Section] FROM Admission a LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode"));
    std::vector<qint64> admissionNos{0};
    while (ss.next()) {
        Student s;
        s.name = ss.text(1);
        s.caption = studentCaption(s.name, ss.integer(0));
        s.classCode = ss.integer(2);
        s.className = ss.text(3);
        s.sectionCode = ss.integer(4);
        s.sectionName = ss.text(5);
        studentAt.insert(ss.integer(0), students.size());
        admissionNos.push_back(ss.integer(0));
        students.push_back(std::move(s));
    }
    {
        std::vector<size_t> byName(students.size()), byClass(students.size()), bySection(students.size());
        for (size_t i = 0; i < students.size(); ++i)
            byName[i] = byClass[i] = bySection[i] = i;
        auto rank = [&](std::vector<size_t> &order, auto less, auto same, int Student::*field) {
            std::sort(order.begin(), order.end(), less);
            int r = 0;
            for (size_t k = 0; k < order.size(); ++k) {
                if (k > 0 && !same(order[k - 1], order[k]))
                    ++r;
                students[order[k]].*field = r;
            }
        };
        const std::vector<Student> &s = students;
        rank(byName, [&](size_t a, size_t b) {
                return s[a].name != s[b].name ? s[a].name < s[b].name : admissionNos[a] < admissionNos[b];
            },
            [&](size_t a, size_t b) { return s[a].name == s[b].name && admissionNos[a] == admissionNos[b]; },
            &Student::nameRank);
        rank(byClass, [&](size_t a, size_t b) {
                return s[a].className != s[b].className ? s[a].className < s[b].className : s[a].classCode < s[b].classCode;
            },
            [&](size_t a, size_t b) { return s[a].className == s[b].className && s[a].classCode == s[b].classCode; },
            &Student::classRank);
        rank(bySection, [&](size_t a, size_t b) {
                return s[a].sectionName != s[b].sectionName ? s[a].sectionName < s[b].sectionName
                                                            : s[a].sectionCode < s[b].sectionCode;
            },
            [&](size_t a, size_t b) {
                return s[a].sectionName == s[b].sectionName && s[a].sectionCode == s[b].sectionCode;
            },
            &Student::sectionRank);
    }

    // The receipts of the period, of the chosen classes (the student's present one) or
    // students ...
    const QSet<qint64> picked(chosen.begin(), chosen.end());
    std::vector<FeeReceiptRow> all;
    std::vector<size_t> whose; // each receipt's student
    ReceiptFinder at;          // receipt -> its row
    auto rs = cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, m.Admissionno FROM [Money] m WHERE m.Sdate BETWEEN ? AND ?"),
                        {from, to});
    while (rs.next()) {
        const size_t who = rs.isNull(2) ? 0 : studentAt.value(rs.integer(2), 0);
        const Student &s = students[who];
        if (report == FeeReceiptReport::ByClass && (who == 0 || !picked.contains(s.classCode)))
            continue;
        if (report == FeeReceiptReport::ByStudent && (who == 0 || !picked.contains(admissionNos[who])))
            continue;
        FeeReceiptRow r;
        r.sno = rs.integer(0);
        r.sdate = rs.date(1);
        r.admissionNo = admissionNos[who];
        r.student = s.caption;
        r.classCode = s.classCode;
        r.className = s.className;
        r.sectionCode = s.sectionCode;
        r.sectionName = s.sectionName;
        at.add(r.sno, int(all.size()));
        all.push_back(std::move(r));
        whose.push_back(who);
    }
    if (all.empty())
        return out;
    at.finish();
    // ... and their fee-head lines on the listed heads (the period's, or for many
    // receipts every line of the data file), summed per receipt here: a grouping by the
    // database would sort every line. Lines of receipts not read are passed over.
    const picklists::InList heads = picklists::inValues(db::Params(out.pivot.codes().begin(), out.pivot.codes().end()));
    db::Params params;
    QString lines;
    const bool many = all.size() > kManyReceipts;
    if (many) {
        // The whole table in its own order; the lines of other heads are passed over here
        // (cheaper than the database testing each line against the list).
        lines = QStringLiteral("SELECT m1.Sno, m1.Feeno, m1.Adjust FROM Moneydetail1 m1");
    } else {
        lines = QStringLiteral("SELECT m1.Sno, m1.Feeno, m1.Adjust FROM [Money] m INNER JOIN Moneydetail1 m1 "
                               "ON m1.Sno = m.Sno WHERE m.Sdate BETWEEN ? AND ? AND m1.Feeno ");
        params = {from, to};
    }
    if (!many) {
        lines += heads.sql;
        append(params, heads.params);
    }
    auto vs = cnn.query(lines, params);
    std::vector<char> paid(all.size(), 0);
    // A receipt's lines come together (the whole table is read in the order of its
    // receipt index): the receipt is looked up once for its run of lines.
    qint64 lastSno = 0;
    qsizetype lastAt = -1;
    bool haveLast = false;
    while (vs.next()) {
        const qint64 sno = vs.integer(0);
        if (!haveLast || sno != lastSno) {
            lastAt = at.find(sno);
            lastSno = sno;
            haveLast = true;
        }
        if (lastAt < 0)
            continue;
        if (many && (vs.isNull(1) || !out.pivot.isHead(vs.integer(1))))
            continue; // no listed head
        FeeReceiptRow &r = all[size_t(lastAt)];
        if (!paid[size_t(lastAt)]) {
            r.values = out.pivot.crossTabValues(t);
            paid[size_t(lastAt)] = 1;
        }
        out.pivot.addValue(t, r.values, vs.integer(1), 0, vs.money(2));
    }
    if (byDay) {
        std::map<Date, std::vector<Money>> days;
        for (size_t i = 0; i < all.size(); ++i) {
            if (!paid[i])
                continue;
            auto [it, fresh] = days.try_emplace(all[i].sdate, all[i].values);
            if (!fresh)
                for (size_t v = 0; v < it->second.size() && v < all[i].values.size(); ++v)
                    it->second[v] += all[i].values[v];
        }
        for (auto &[day, values] : days) {
            FeeReceiptRow r;
            r.sdate = day;
            r.values = std::move(values);
            out.rows.push_back(std::move(r));
        }
        return out;
    }
    // A receipt without money on a listed head is no row; the rest in the report's
    // order, by the ranks of their students' names, classes and sections.
    auto key = [&](size_t i) {
        const Student &s = students[whose[i]];
        const qint64 day = all[i].sdate.qdate().toJulianDay();
        switch (report) {
        case FeeReceiptReport::DetailByDate:
            return std::make_tuple(day, s.classRank, s.sectionRank, s.nameRank, qint64(0), all[i].sno);
        case FeeReceiptReport::ByClass:
            return std::make_tuple(qint64(0), s.classRank, s.sectionRank, s.nameRank, day, all[i].sno);
        case FeeReceiptReport::ByStudent:
        case FeeReceiptReport::SummaryByDate: break;
        }
        return std::make_tuple(qint64(0), 0, 0, s.nameRank, day, all[i].sno);
    };
    // Each key made once (a receipt's number makes it unique).
    std::vector<std::pair<decltype(key(0)), size_t>> order;
    order.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        if (paid[i])
            order.emplace_back(key(i), i);
    std::sort(order.begin(), order.end());
    out.rows.reserve(order.size());
    for (const auto &o : order)
        out.rows.push_back(std::move(all[o.second]));
    return out;
}

output::ReportList buildFeeReceipts(FeeReceiptReport report, const FeeReceiptData &data,
                                    const output::HeadingMeasure &measure, const RecordStep &recordStep)
{
    const output::CrossTab &t = feeReceiptCrossTab();
    const output::CodePivot &pivot = data.pivot;
    QList<ListColumn> columns;
    for (const ListColumn &c : leadingColumns(report))
        columns << c;
    const int first = int(columns.size()); // the first fee-head column
    // Each head's column as wide as its heading when that is above 1500 twips, else 1200.
    columns << pivot.crossTabColumns(t, [&measure](const QString &h) {
        return output::fitHeadingWidth(measure ? measure(h) : 0, 1500, 1200);
    });
    output::ReportFrame frame;
    frame.SetUpReportGrid(columns, report != FeeReceiptReport::SummaryByDate);

    const std::vector<FeeReceiptRow> &rows = data.rows;
    std::vector<ListRecord> records;
    records.reserve(rows.size());
    // The rows go typed: the receipt's number and date and the amounts as they are, the
    // texts of a class and section written once for all its receipts; a group's key
    // written once for its run of receipts.
    QHash<QPair<qint64, qint64>, QString> classTexts;
    auto classText = [&classTexts](const FeeReceiptRow &r) {
        auto it = classTexts.constFind({r.classCode, r.sectionCode});
        if (it == classTexts.cend())
            it = classTexts.insert({r.classCode, r.sectionCode}, classCaption(r.className, r.sectionName));
        return *it;
    };
    QStringList lastKeys;
    auto keysOf = [&lastKeys](QStringList keys) {
        if (keys == lastKeys)
            return lastKeys;
        lastKeys = std::move(keys);
        return lastKeys;
    };
    const size_t cellCount = size_t(columns.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const FeeReceiptRow &r = rows[i];
        ListRecord rec;
        rec.amounts = pivot.crossTabAmounts(t, r.values);
        rec.values.reserve(cellCount);
        switch (report) {
        case FeeReceiptReport::DetailByDate:
            if (i == 0 || rows[i - 1].sdate != r.sdate)
                lastKeys = {QString::number(r.sdate.qdate().toJulianDay())};
            rec.keys = lastKeys;
            rec.values = {r.student, classText(r), r.sno};
            break;
        case FeeReceiptReport::SummaryByDate: rec.values = {longDate(r.sdate)}; break;
        case FeeReceiptReport::ByClass: {
            rec.keys = keysOf({classKey(r.classCode, r.sectionCode), code(r.admissionNo)});
            // The student's name on his first receipt of the class group only.
            const bool first = i == 0 || rows[i - 1].admissionNo != r.admissionNo || rows[i - 1].classCode != r.classCode ||
                               rows[i - 1].sectionCode != r.sectionCode;
            rec.values = {first ? r.student : QString(), r.sdate, r.sno};
            break;
        }
        case FeeReceiptReport::ByStudent:
            rec.keys = keysOf({code(r.admissionNo), code(r.admissionNo)});
            rec.values = {r.sdate, r.sno};
            break;
        }
        pivot.appendCrossTabValues(rec.values, t, rec.amounts, false);
        rec.tag = int(i);
        records.push_back(std::move(rec));
    }

    output::GroupedListSpec spec;
    for (int c = first; c < columns.size(); ++c)
        spec.totalColumns << c;
    // A total row: the heads' sums, and TOTAL only when above 0.
    auto totals = [&pivot, &t, first](ListRow &row) {
        const QStringList cells = pivot.crossTabCells(t, row.amounts, true);
        for (int i = 0; i < cells.size(); ++i)
            row.cells[first + i] = cells[i];
    };
    auto heading = [&rows](QString (*text)(const FeeReceiptRow &)) {
        return [&rows, text](const ListRecord &r) { return QStringList{text(rows[size_t(r.tag)])}; };
    };
    switch (report) {
    case FeeReceiptReport::DetailByDate: {
        GroupLevel day;
        day.heading = heading([](const FeeReceiptRow &r) { return longDate(r.sdate); });
        day.headingColour = RowColour::WhiteOnBlueFirstCell;
        day.total = {QStringLiteral("DAY TOTAL"), RowColour::YellowRed};
        day.blankBetween = true;
        spec.levels = {day};
        spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
        break;
    }
    case FeeReceiptReport::SummaryByDate: spec.grandWhen = output::GrandWhen::TwoOrMoreRecords; break;
    case FeeReceiptReport::ByClass: {
        GroupLevel cls;
        cls.heading = heading([](const FeeReceiptRow &r) { return classCaption(r.className, r.sectionName); });
        cls.headingColour = RowColour::WhiteOnBlueFirstCell;
        cls.total = {QStringLiteral("CLASS TOTAL"), RowColour::YellowRed};
        cls.countInnerGroups = true; // a class of two or more students
        cls.blankBetween = true;
        GroupLevel student;
        student.total = {QStringLiteral("TOTAL"), RowColour::RedRow, 1};
        spec.levels = {cls, student};
        spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
        break;
    }
    case FeeReceiptReport::ByStudent: {
        // Two heading rows per student: the name, then the class.
        GroupLevel name;
        name.heading = heading([](const FeeReceiptRow &r) { return r.student; });
        name.headingColour = RowColour::WhiteOnBlueFirstCell;
        name.total = {QStringLiteral("TOTAL"), RowColour::YellowRed};
        name.blankBetween = true;
        GroupLevel cls;
        cls.heading = heading([](const FeeReceiptRow &r) {
            return QStringLiteral("CLASS: ") + classCaption(r.className, r.sectionName);
        });
        cls.headingColour = RowColour::WhiteOnBlueFirstCell;
        spec.levels = {name, cls};
        spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
        break;
    }
    }
    for (GroupLevel &level : spec.levels)
        if (!level.total.caption.isEmpty())
            level.adjust = [totals](ListRow &row, const ListRecord &) { totals(row); };
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.adjustGrand = totals;
    spec.columns = frame.columns();
    frame.appendRows(std::move(output::buildGroupedList(spec, std::move(records)).rows));
    return std::move(frame).FinishReportGrid({1, 1});
}

picklists::OptionList feeReceiptClasses(db::Connection &cnn, const Date &from, const Date &to)
{
    return output::FillReportChoiceList(
        cnn,
        QStringLiteral("SELECT DISTINCT c.Class AS Classname, c.Classcode AS Classcode FROM [Money] m "
                       "INNER JOIN Admission a ON a.Admissionno = m.Admissionno "
                       "INNER JOIN Class c ON c.Classcode = a.Classcode WHERE m.Sdate BETWEEN ? AND ? "
                       "ORDER BY c.Class, c.Classcode"),
        QStringLiteral("Classname"), QStringLiteral("Classcode"), {from, to});
}

picklists::OptionList feeReceiptStudents(db::Connection &cnn, const Date &from, const Date &to)
{
    picklists::OptionList list;
    list.visible = true;
    auto rs = cnn.query(QStringLiteral("SELECT DISTINCT a.Studentname, a.Admissionno FROM [Money] m "
                                       "INNER JOIN Admission a ON a.Admissionno = m.Admissionno "
                                       "WHERE m.Sdate BETWEEN ? AND ? ORDER BY a.Studentname, a.Admissionno"),
                        {from, to});
    while (rs.next())
        list.items << picklists::OptionItem{rs.text(0) + QLatin1Char(' ') + code(rs.integer(1)), rs.integer(1)};
    return list;
}

// ---- Money receipts by date and bill ----

namespace {

// The receipt's student as its admission record holds it now.
const char *kStudentJoins = " LEFT JOIN Class c ON c.Classcode = a.Classcode "
                            "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode ";

ReceiptStudent readStudent(const db::Recordset &rs, int at)
{
    // Columns from `at`: name, admission number, class code and name, section code and
    // name, registration and roll number.
    ReceiptStudent w;
    w.student = studentCaption(rs.text(at), rs.isNull(at + 1) ? std::nullopt : std::optional<qint64>(rs.integer(at + 1)));
    w.classCode = rs.integer(at + 2);
    w.className = rs.text(at + 3);
    w.sectionCode = rs.integer(at + 4);
    w.sectionName = rs.text(at + 5);
    w.regdNo = rs.text(at + 6);
    w.rollNo = rs.text(at + 7);
    return w;
}
const char *kStudentColumns = "a.Studentname, a.Admissionno, a.Classcode, c.Class, a.Sectioncode, se.[Section], "
                              "a.Registrationno, a.Rollno";

} // namespace

namespace {

// The sibling connections a money receipt detail reads on: the year's lines in parts,
// and the items beside them.
constexpr int kLineParts = 4;

// The fee-head lines of the receipts read: of the period (few receipts), or every line of
// the data file, on SQLite in parts of the table's own order (rowid ranges, in that
// order), each read aside. Put back part after part, the lines come as one read gives them.
// A demand bill's line (most of them) comes without its kind's text: read as "M". A line
// without an item number belongs to no item (passed over by the reader, quicker than a
// test in the statement).
std::vector<db::Pending> readLinesAside(db::Connection &cnn, db::ReadSnapshot &moment, bool many, const Date &from,
                                        const Date &to)
{
    const QString columns = QStringLiteral("SELECT m1.Sno, m1.Tono, NULLIF(m1.Type, 'M'), m1.Feeno, m1.Adjust ");
    std::vector<db::Pending> parts;
    if (!many) {
        parts.push_back(moment.aside(columns + QStringLiteral("FROM [Money] m INNER JOIN Moneydetail1 m1 ON m1.Sno = m.Sno "
                                                               "WHERE m.Sdate BETWEEN ? AND ? AND m1.Type IS NOT NULL"),
                                     {from, to}));
        return parts;
    }
    const QString all = columns + QStringLiteral("FROM Moneydetail1 m1 WHERE m1.Type IS NOT NULL");
    if (cnn.backend() != db::Backend::SQLite || !moment.readsAside()) {
        parts.push_back(moment.aside(all));
        return parts;
    }
    const auto ends = feereceipts::lineRowidEnds(cnn);
    if (!ends) {
        parts.push_back(moment.aside(all));
        return parts;
    }
    const QString part = columns + QStringLiteral("FROM Moneydetail1 m1 WHERE m1.rowid BETWEEN ? AND ? AND m1.Type IS NOT NULL");
    for (const auto &[first, last] : feereceipts::numberSpans(ends->first, ends->second, kLineParts))
        parts.push_back(moment.aside(part, {first, last}));
    return parts;
}

} // namespace

std::vector<MoneyReceipt> readMoneyReceiptDetail(db::Connection &cnn, const Date &from, const Date &to)
{
    // The receipts, their students, items and the items' lines in reads of one moment,
    // put together here: an item's lines are its own (by receipt, kind and item number).
    // The receipts alone by their date's index, each student then read once (the whole
    // table for many of them) rather than looked up for every receipt. The lines and the
    // items are read aside while the receipts' students and the accounts are read here.
    db::ReadSnapshot moment(cnn, kLineParts + 1);
    auto store = std::make_shared<MoneyReceiptStore>();
    std::vector<MoneyReceipt> out;
    std::vector<std::optional<qint64>> whose;
    QSet<qint64> numbers;
    auto rs = cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, m.Admissionno FROM [Money] m "
                                       "WHERE m.Sdate BETWEEN ? AND ? ORDER BY m.Sdate, m.Sno"),
                        {from, to});
    // The period's items and lines, or for many receipts every item and line of the data
    // file (those of receipts not read are passed over).
    const bool many = size_t(rs.rowCount()) > kManyReceipts;
    std::vector<db::Pending> lineParts = readLinesAside(cnn, moment, many, from, to);
    db::Pending itemsRead =
        many ? moment.aside(QStringLiteral("SELECT md.Sno, md.Tono, md.Type, md.Todate, md.Remarks FROM Moneydetail md"))
             : moment.aside(QStringLiteral("SELECT md.Sno, md.Tono, md.Type, md.Todate, md.Remarks FROM [Money] m "
                                           "INNER JOIN Moneydetail md ON md.Sno = m.Sno WHERE m.Sdate BETWEEN ? AND ?"),
                            {from, to});
    out.reserve(size_t(rs.rowCount()));
    whose.reserve(size_t(rs.rowCount()));
    while (rs.next()) {
        MoneyReceipt receipt;
        receipt.sno = rs.integer(0);
        receipt.sdate = rs.date(1);
        receipt.store = store;
        whose.push_back(rs.isNull(2) ? std::nullopt : std::optional<qint64>(rs.integer(2)));
        if (whose.back())
            numbers.insert(*whose.back());
        out.push_back(std::move(receipt));
    }
    {
        // A receipt whose student has no admission record shows him as an empty record
        // (the store's first student).
        store->students.reserve(size_t(numbers.size()) + 1);
        store->students.push_back({studentCaption(QString(), std::nullopt), 0, 0, {}, {}, {}, {}});
        QHash<qint64, size_t> studentAt;
        studentAt.reserve(numbers.size());
        feereceipts::readStudentsOf(cnn, QStringLiteral("a.Admissionno, ") + QString::fromLatin1(kStudentColumns),
                                    numbers, [&](qint64 number, const db::Recordset &r) {
                                        studentAt.insert(number, store->students.size());
                                        store->students.push_back(readStudent(r, 1));
                                    });
        for (size_t i = 0; i < out.size(); ++i)
            out[i].student = whose[i] ? studentAt.value(*whose[i], 0) : 0;
    }
    // The receipts by number, for putting what is read under its receipt.
    ReceiptFinder bySno;
    bySno.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i)
        bySno.add(out[i].sno, int(i));
    bySno.finish();
    qint64 lastSno = std::numeric_limits<qint64>::min();
    int lastReceipt = -1;
    auto receiptOf = [&](qint64 sno) {
        // What belongs to one receipt is mostly read together.
        if (sno != lastSno) {
            lastSno = sno;
            lastReceipt = bySno.find(sno);
        }
        return lastReceipt;
    };
    // Item kinds ("M", "A", "OS" ...) by a number of their own, for matching lines.
    QHash<QString, int> kinds;
    auto kind = [&kinds](const QString &type) {
        const auto it = kinds.constFind(type);
        return it != kinds.cend() ? *it : *kinds.insert(type, int(kinds.size()));
    };
    struct Item {
        std::optional<qint64> tono;
        QString type;
        int kind = 0;
        Date todate;
        QString remarks;
    };
    PerReceipt<Item> items(out.size());
    db::Recordset is = itemsRead.take();
    while (is.next())
    {
        const int receipt = receiptOf(is.integer(0));
        if (receipt < 0)
            continue;
        const QString type = is.text(2);
        items.add(receipt, {is.isNull(1) ? std::nullopt : std::optional<qint64>(is.integer(1)), type, kind(type),
                            is.date(3), is.text(4)});
    }
    items.finish();
    // The accounts' names, each account with the place of its name in name order (equal
    // names share a place): an item's lines go by that place, a line whose head has no
    // account by the place of the empty name. Read before the lines, so that a line
    // carries its head's account as it is read.
    std::vector<QString> &names = store->heads;
    names.assign(1, QString()); // 0: no account
    QHash<qint64, int> accountAt;
    auto ns = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party"));
    names.reserve(size_t(ns.rowCount()) + 1);
    accountAt.reserve(ns.rowCount());
    while (ns.next()) {
        accountAt.insert(ns.integer(0), int(names.size()));
        names.push_back(ns.text(1));
    }
    std::vector<int> place(names.size());
    {
        std::vector<int> byName(names.size());
        for (size_t i = 0; i < byName.size(); ++i)
            byName[i] = int(i);
        std::sort(byName.begin(), byName.end(), [&names](int a, int b) { return names[size_t(a)] < names[size_t(b)]; });
        int p = 0;
        for (size_t k = 0; k < byName.size(); ++k) {
            if (k > 0 && names[size_t(byName[k - 1])] != names[size_t(byName[k])])
                ++p;
            place[size_t(byName[k])] = p;
        }
    }
    struct Line {
        qint64 tono = 0;
        int kind = 0;
        int account = 0; // in `names`
        std::optional<Money> amount;
    };
    const int billKind = kind(QStringLiteral("M"));
    // A part's lines under their receipts. The parts after the first are taken here (a
    // part that could not be read aside is read when taken, on this connection) and
    // turned into lines each on a thread of its own, reading only what stands by then:
    // the receipts by number, the accounts and the items' kinds (a line of a kind no item
    // has matches no item, so it takes none).
    using PartLines = std::vector<std::pair<int, Line>>;
    const QHash<QString, int> &kindsSeen = kinds;
    const QHash<qint64, int> &accounts = accountAt;
    auto linesOf = [&bySno, &kindsSeen, &accounts, billKind](db::Recordset ls) {
        PartLines got;
        got.reserve(size_t(ls.rowCount()));
        // The lines name a few fee heads over and over: each head's account is kept in a
        // small table by the head's low bits once found.
        struct HeadSeen {
            qint64 head = std::numeric_limits<qint64>::min();
            int account = 0;
        };
        std::array<HeadSeen, 64> seen{};
        qint64 lastSno = std::numeric_limits<qint64>::min();
        int lastReceipt = -1;
        while (ls.next()) {
            // What belongs to one receipt is mostly read together.
            if (const qint64 sno = ls.integer(0); sno != lastSno) {
                lastSno = sno;
                lastReceipt = bySno.find(sno);
            }
            if (lastReceipt < 0 || ls.isNull(1))
                continue;
            const qint64 head = ls.integer(3);
            HeadSeen &h = seen[size_t(head) & (seen.size() - 1)];
            if (h.head != head)
                h = {head, accounts.value(head, 0)};
            got.emplace_back(lastReceipt, Line{ls.integer(1), ls.isNull(2) ? billKind : kindsSeen.value(ls.text(2), -1),
                                               h.account, ls.isNull(4) ? std::nullopt : std::optional<Money>(ls.money(4))});
        }
        return got;
    };
    std::vector<std::future<PartLines>> aside;
    for (size_t p = 0; p + 1 < lineParts.size(); ++p)
        aside.push_back(std::async(std::launch::async, linesOf, lineParts[p].take()));
    PartLines last = linesOf(lineParts.back().take());
    std::vector<PartLines> parts;
    for (std::future<PartLines> &f : aside)
        parts.push_back(f.get());
    parts.push_back(std::move(last));
    PerReceipt<Line> lines(out.size());
    size_t read = 0;
    for (const PartLines &part : parts)
        read += part.size();
    lines.reserve(read);
    for (PartLines &part : parts) {
        for (auto &[receipt, line] : part)
            lines.add(receipt, line);
        part = {};
    }
    lines.finish();
    // The items' texts, each once (a year's items repeat a few month names).
    QHash<QString, int> descriptionAt;
    store->descriptions.assign(1, QString());
    auto description = [&](const QString &text) {
        if (text.isEmpty())
            return 0;
        const auto it = descriptionAt.constFind(text);
        if (it != descriptionAt.cend())
            return *it;
        store->descriptions.push_back(text);
        return *descriptionAt.insert(text, int(store->descriptions.size() - 1));
    };
    std::vector<const Line *> own; // an item's lines, by the place of their head's name
    store->items.reserve(items.size());
    store->lines.reserve(lines.size());
    for (size_t r = 0; r < out.size(); ++r) {
        MoneyReceipt &receipt = out[r];
        // The items by date (none first), kind and number; an item's lines by head name.
        const std::span<Item> list = items.of(r);
        std::sort(list.begin(), list.end(), [](const Item &a, const Item &b) {
            if (a.todate.isNull() != b.todate.isNull())
                return a.todate.isNull();
            if (a.todate != b.todate)
                return a.todate < b.todate;
            if (a.type != b.type)
                return a.type < b.type;
            return a.tono.value_or(0) < b.tono.value_or(0);
        });
        const std::span<Line> all = lines.of(r);
        receipt.firstItem = store->items.size();
        receipt.items = list.size();
        for (Item &i : list) {
            own.clear();
            if (i.tono)
                for (const Line &l : all)
                    if (l.tono == *i.tono && l.kind == i.kind) {
                        // In order of place, lines of one place as read (an item has a
                        // few lines: sorted as they come).
                        auto at = own.end();
                        while (at != own.begin() && place[size_t((*(at - 1))->account)] > place[size_t(l.account)])
                            --at;
                        own.insert(at, &l);
                    }
            store->items.push_back({description(i.remarks), store->lines.size(), own.size()});
            for (const Line *l : own)
                store->lines.push_back({l->account, l->amount});
        }
    }
    return out;
}

namespace {

// The rows of the money receipt detail below a receipt's first one show at most a
// description, a head and an amount, or a total's caption and sum: the same few
// hundred rows over and over in a year. Each is made once, as texts, and the rows
// that show it share its texts.
class SharedRows {
public:
    // The store whose texts the rows show; the rows made from another are dropped.
    void use(const MoneyReceiptStore &store)
    {
        if (store_ != &store)
            rows_.clear();
        store_ = &store;
    }

    // The texts of a row and whether they are all empty (a blank row).
    struct Row {
        QStringList cells;
        bool blank = false;
    };
    // A line's row: its item's description (-1: not shown), its head (-1: no head
    // line) and amount.
    const Row &line(int description, int head, const std::optional<Money> &amount)
    {
        const Key key{description, head, amount.has_value(), amount ? amount->paise() : 0};
        auto it = rows_.find(key);
        if (it == rows_.end()) {
            QStringList cells(9);
            if (description >= 0)
                cells[6] = store_->descriptions[size_t(description)];
            if (head >= 0)
                cells[7] = store_->heads[size_t(head)];
            if (amount)
                cells[8] = amount->toString();
            it = rows_.emplace(key, made(std::move(cells))).first;
        }
        return it->second;
    }
    // A total row: `caption` in column `captionCol` (6 or 7), the sum in the last.
    const Row &total(int captionCol, const QString &caption, Money sum)
    {
        const Key key{-2 - captionCol, -1, true, sum.paise()};
        auto it = rows_.find(key);
        if (it == rows_.end()) {
            QStringList cells(9);
            cells[captionCol] = caption;
            cells[8] = sum.toString();
            it = rows_.emplace(key, made(std::move(cells))).first;
        }
        return it->second;
    }

private:
    static Row made(QStringList cells)
    {
        const bool blank = std::all_of(cells.cbegin(), cells.cend(), [](const QString &c) { return c.isEmpty(); });
        return {std::move(cells), blank};
    }
    struct Key {
        int description, head;
        bool hasAmount;
        qint64 paise;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const
        {
            return std::hash<qint64>()(k.paise * 1000003 + (qint64(k.description) << 20) + qint64(k.head) * 2 +
                                       (k.hasAmount ? 1 : 0));
        }
    };
    const MoneyReceiptStore *store_ = nullptr;
    std::unordered_map<Key, Row, KeyHash> rows_;
};

} // namespace

output::ReportList buildMoneyReceiptDetail(const std::vector<MoneyReceipt> &receipts, const RecordStep &recordStep)
{
    output::ReportFrame f;
    f.SetUpReportGrid({{QStringLiteral("RECEIPT NO"), 1500, 1, 1, 0},
                       {QStringLiteral("RECEIPT DATE"), 1500, 1, 1, 0},
                       {QStringLiteral("STUDENT NAME"), 3500, 1, 1, 0},
                       {QStringLiteral("CLASS"), 1500, 1, 1, 0},
                       {QStringLiteral("REGD NO"), 1000, 1, 1, 0},
                       {QStringLiteral("ROLL NO"), 1000, 1, 1, 0},
                       {QStringLiteral("DESCRIPTION"), 3000, 1, 1, 0},
                       {QStringLiteral("ACCOUNT HEAD"), 2500, 1, 1, 0},
                       {QStringLiteral("AMOUNT"), 1500, 7, 1, 0}},
                      false);
    // A receipt's first row goes typed (its number, date and amount as they are), a class
    // and section's text written once for all its receipts; the rows below it share
    // their texts with every row that shows the same (SharedRows).
    SharedRows shared;
    QHash<QPair<qint64, qint64>, QString> classTexts;
    auto classText = [&classTexts](const ReceiptStudent &w) {
        auto it = classTexts.constFind({w.classCode, w.sectionCode});
        if (it == classTexts.cend())
            it = classTexts.insert({w.classCode, w.sectionCode}, classCaption(w.className, w.sectionName));
        return *it;
    };
    bool open = false;
    qint64 prevSno = 0;
    int prevDesc = 0;
    int groupLines = 0, groups = 0, receiptsListed = 0;
    Money groupSum, receiptSum, grand;
    auto totalRow = [&](int captionCol, const QString &caption, Money sum) {
        const SharedRows::Row &row = shared.total(captionCol, caption, sum);
        f.MarkTotalRow(f.appendSharedRow(row.cells, row.blank));
    };
    // A receipt's closing rows: TOTAL of its last description of two or more lines,
    // BILL TOTAL of a receipt of two or more descriptions.
    const QString total = QStringLiteral("TOTAL"), billTotal = QStringLiteral("BILL TOTAL");
    auto closeReceipt = [&] {
        if (groupLines >= 2)
            totalRow(7, total, groupSum);
        if (groups >= 2)
            totalRow(6, billTotal, receiptSum);
    };
    size_t lineRows = 0;
    for (const MoneyReceipt &rc : receipts)
        for (size_t i = rc.firstItem; i < rc.firstItem + rc.items; ++i)
            lineRows += std::max<size_t>(1, rc.store->items[i].lines);
    f.reserveRows(lineRows + receipts.size() * 2 + 3);
    // One row per fee-head line of an item (an item without lines, or a receipt without
    // items, one row of its own).
    // `description`: in the store's descriptions (0: empty); `sameItem`: the line follows
    // a line of the same item (so of the same description).
    auto line = [&](const MoneyReceipt &rc, int description, const MoneyReceiptStore::Line *hl, bool sameItem) {
        const bool newReceipt = !open || rc.sno != prevSno;
        if (newReceipt) {
            if (open)
                closeReceipt();
            open = true;
            groups = groupLines = 0;
            groupSum = receiptSum = Money();
            prevDesc = 0;
            ++receiptsListed;
        }
        prevSno = rc.sno;
        // A new description opens a group (an empty first one opens none); the group it
        // ends gets its TOTAL when it had two or more lines.
        const bool newDesc = !sameItem && description != prevDesc;
        if (newDesc && groupLines >= 2)
            totalRow(7, total, groupSum);
        if (newDesc) {
            groupLines = 0;
            groupSum = Money();
            ++groups;
        }
        if (!sameItem)
            prevDesc = description;
        const Money shown = hl && hl->amount ? *hl->amount : Money();
        if (!newReceipt) {
            const SharedRows::Row &row =
                shared.line(newDesc ? description : -1, hl ? hl->head : -1, hl ? hl->amount : std::nullopt);
            f.appendSharedRow(row.cells, row.blank);
        } else {
            f.appendTypedRow([&](std::vector<ui::GridCell> &cells) {
                const MoneyReceiptStore &store = *rc.store;
                const ReceiptStudent &who = store.students[rc.student];
                cells[0] = rc.sno; // shown: the row shows
                cells[1] = rc.sdate;
                cells[2] = who.student;
                cells[3] = classText(who);
                cells[4] = who.regdNo;
                cells[5] = who.rollNo;
                if (newDesc)
                    cells[6] = store.descriptions[size_t(description)];
                if (hl) {
                    cells[7] = store.heads[size_t(hl->head)];
                    if (hl->amount)
                        cells[8] = *hl->amount;
                }
                return true;
            });
        }
        groupSum += shown;
        receiptSum += shown;
        grand += shown;
        ++groupLines;
    };
    for (const MoneyReceipt &rc : receipts) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const MoneyReceiptStore &store = *rc.store;
        shared.use(store);
        if (rc.items == 0)
            line(rc, 0, nullptr, false);
        for (size_t i = rc.firstItem; i < rc.firstItem + rc.items; ++i) {
            const MoneyReceiptStore::Item &item = store.items[i];
            if (item.lines == 0)
                line(rc, item.description, nullptr, false);
            for (size_t k = 0; k < item.lines; ++k)
                line(rc, item.description, &store.lines[item.firstLine + k], k > 0);
        }
    }
    if (open)
        closeReceipt();
    if (receiptsListed > 1) {
        f.AppendReportRow();
        const int r = f.AppendReportRow();
        f.setCell(r, 7, QStringLiteral("GRAND TOTAL"));
        f.setCell(r, 8, grand.toString());
        f.MarkGrandTotalRow(r);
    }
    return std::move(f).FinishReportGrid({0, 0});
}

std::vector<MoneyReceiptLine> readMoneyReceiptSummary(db::Connection &cnn, const Date &from, const Date &to,
                                                      const QList<qint64> &classes)
{
    const picklists::InList in = picklists::inValues(db::Params(classes.begin(), classes.end()));
    db::Params params = in.params;
    params.push_back(from);
    params.push_back(to);
    auto rs = cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, ") + QString::fromLatin1(kStudentColumns) +
                            QStringLiteral(", md.Remarks, md.Adjust, md.Todate, md.Type, md.Tono FROM [Money] m "
                                           "INNER JOIN Moneydetail md ON md.Sno = m.Sno "
                                           "INNER JOIN Admission a ON a.Admissionno = m.Admissionno") +
                            QString::fromLatin1(kStudentJoins) + QStringLiteral("WHERE a.Classcode ") + in.sql +
                            QStringLiteral(" AND m.Sdate BETWEEN ? AND ?"),
                        params);
    struct Keyed {
        MoneyReceiptLine line;
        std::optional<qint64> roll;
        Date todate;
        QString type;
        qint64 tono = 0;
    };
    std::vector<Keyed> read;
    while (rs.next()) {
        Keyed k;
        MoneyReceiptLine &l = k.line;
        l.sno = rs.integer(0);
        l.sdate = rs.date(1);
        l.who = readStudent(rs, 2);
        if (!rs.isNull(9))
            k.roll = rs.integer(9);
        l.description = rs.text(10);
        l.adjust = rs.money(11);
        k.todate = rs.date(12);
        k.type = rs.text(13);
        k.tono = rs.integer(14);
        // Current money settles an item of the receipt's own month and year; anything
        // else (an older or a later month, an item without a date) is dues. A receipt
        // without items has no line.
        l.current = !k.todate.isNull() && k.todate.year() == l.sdate.year() && k.todate.month() == l.sdate.month();
        read.push_back(std::move(k));
    }
    // By class code, section (name, code), roll number (none first), receipt date and
    // number, then the receipt's items by date (none first), kind and number.
    std::sort(read.begin(), read.end(), [](const Keyed &x, const Keyed &y) {
        const ReceiptStudent &a = x.line.who, &b = y.line.who;
        if (a.classCode != b.classCode)
            return a.classCode < b.classCode;
        if (a.sectionName != b.sectionName)
            return a.sectionName < b.sectionName;
        if (a.sectionCode != b.sectionCode)
            return a.sectionCode < b.sectionCode;
        if (x.roll != y.roll)
            return x.roll < y.roll; // no roll number sorts first
        if (x.line.sdate != y.line.sdate)
            return x.line.sdate < y.line.sdate;
        if (x.line.sno != y.line.sno)
            return x.line.sno < y.line.sno;
        if (x.todate.isNull() != y.todate.isNull())
            return x.todate.isNull();
        if (x.todate != y.todate)
            return x.todate < y.todate;
        if (x.type != y.type)
            return x.type < y.type;
        return x.tono < y.tono;
    });
    std::vector<MoneyReceiptLine> out;
    out.reserve(read.size());
    for (Keyed &k : read)
        out.push_back(std::move(k.line));
    return out;
}

output::ReportList buildMoneyReceiptSummary(const std::vector<MoneyReceiptLine> &lines, const RecordStep &recordStep)
{
    output::ReportFrame f;
    f.SetUpReportGrid({{QStringLiteral("STUDENT NAME"), 3500, 1, 1, 0},
                       {QStringLiteral("REGD NO"), 1000, 1, 1, 0},
                       {QStringLiteral("ROLL NO"), 1000, 1, 1, 0},
                       {QStringLiteral("RCP NO"), 1000, 1, 1, 0},
                       {QStringLiteral("RCP DATE"), 1200, 1, 1, 0},
                       {QStringLiteral("DESCRIPTION"), 2800, 1, 1, 0},
                       {QStringLiteral("RCP(DUES)"), 1300, 7, 1, 0},
                       {QStringLiteral("RCP(CURR)"), 1300, 7, 1, 0},
                       {QStringLiteral("TOTAL RCP"), 1300, 7, 1, 0}},
                      false);
    struct Sums {
        Money dues, curr;
        int count = 0; // lines of a receipt, receipts of a class
        void add(Money d, Money c) { dues += d; curr += c; }
    };
    Sums receipt, group, grand;
    int groups = 0;
    bool open = false, receiptOpen = false;
    QString prevKey;
    qint64 prevSno = 0;
    int lastLine = 0;
    auto sumsRow = [&](int r, const Sums &s) {
        f.setCell(r, 6, s.dues.toString());
        f.setCell(r, 7, s.curr.toString());
        f.setCell(r, 8, (s.dues + s.curr).toString());
    };
    // A receipt of two or more lines gets its TOTAL row; a receipt of one line shows its
    // total in that line's last cell, in red.
    auto completeReceipt = [&](bool last) {
        if (!receiptOpen)
            return;
        receiptOpen = false;
        if (receipt.count > 1) {
            const int r = f.AppendReportRow();
            f.setCell(r, last ? 0 : 5, QStringLiteral("TOTAL"));
            sumsRow(r, receipt);
            f.MarkTotalRow(r);
            return;
        }
        f.setCell(lastLine, 8, (receipt.dues + receipt.curr).toString());
        f.MarkRedLastCell(lastLine);
    };
    auto classTotal = [&] {
        if (group.count <= 1)
            return;
        const int r = f.AppendReportRow();
        f.setCell(r, 0, QStringLiteral("CLASS TOTAL"));
        sumsRow(r, group);
        f.MarkSubTotalRow(r);
    };
    for (const MoneyReceiptLine &l : lines) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const QString key = classKey(l.who.classCode, l.who.sectionCode);
        bool newClass = false;
        if (!open || key != prevKey) {
            completeReceipt(false);
            if (open)
                classTotal();
            f.AppendReportRow();
            const int h = f.AppendReportRow();
            f.setCell(h, 0, classCaption(l.who.className, l.who.sectionName));
            f.MarkGroupHeadingCell(h);
            receipt = Sums();
            group = Sums();
            ++groups;
            open = true;
            newClass = true;
        }
        prevKey = key;
        const bool newReceipt = newClass || l.sno != prevSno;
        if (newReceipt && !newClass)
            completeReceipt(false); // a new class has completed it already
        // The amounts as shown are the amounts: Money keeps whole paise.
        const Money d = l.current ? Money() : l.adjust, c = l.current ? l.adjust : Money();
        QStringList cells(9);
        if (newReceipt) {
            receipt = Sums();
            ++group.count;
            receiptOpen = true;
            cells[0] = l.who.student;
            cells[1] = l.who.regdNo;
            cells[2] = l.who.rollNo;
            cells[3] = code(l.sno);
            cells[4] = l.sdate.toString();
        }
        cells[5] = l.description;
        cells[6] = d.toString();
        cells[7] = c.toString();
        const int r = f.AppendReportRow(std::move(cells));
        receipt.add(d, c);
        group.add(d, c);
        grand.add(d, c);
        ++receipt.count;
        lastLine = r;
        prevSno = l.sno;
    }
    if (open) {
        completeReceipt(true); // the report's last receipt: its TOTAL under the student's name
        classTotal();
    }
    if (groups > 1) {
        f.AppendReportRow();
        const int r = f.AppendReportRow();
        f.setCell(r, 0, QStringLiteral("GRAND TOTAL"));
        sumsRow(r, grand);
        f.MarkGrandTotalRow(r);
    }
    return std::move(f).FinishReportGrid({0, 0});
}

picklists::OptionList moneyReceiptClasses(db::Connection &cnn)
{
    return output::FillReportChoiceList(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Class, Classcode"),
                                        QStringLiteral("Class"), QStringLiteral("Classcode"));
}

} // namespace raridi::registers
