#include "registers/FeeOutstanding.h"
#include "registers/ListTypes.h"

#include "fees/ReceiptCore.h"
#include "fees/Unpaid.h"
#include "picklists/Criteria.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace raridi::registers {

namespace {

QString code(qint64 c) { return QString::number(c); }

// The bills' own columns, under the same names from StudentFeestruct and the carried
// bills (carriedBills).
QString billSelect(const QString &table)
{
    return QStringLiteral("SELECT b.Sno AS Sno, b.Sdate AS Sdate, b.Duedate AS Duedate, b.Feemonth AS Feemonthno, "
                          "b.Admissionno AS Admissionno, b.Gross AS Gross, b.Paid AS Paid FROM ") +
           table + QStringLiteral(" b WHERE b.Feemonth ");
}

struct BillFilter {
    QString table;
    bool unpaid = false;
    bool byClass = false;
};

// The ranks of (name, code) pairs in which the code decides the name (a key joined to
// its row): in the order of the names (character by character), then of the codes. A
// NULL code is a key of its own (its name is empty), apart from a code 0 that has a row.
class NameRanks {
public:
    static qint64 nullKey() { return std::numeric_limits<qint64>::min(); }
    // The pair's slot; the name is read (by `name`) only the first time its code comes.
    template <typename Name>
    int slot(qint64 key, qint64 code, Name &&name)
    {
        const auto it = slots_.constFind(key);
        if (it != slots_.cend())
            return *it;
        pairs_.push_back({name(), code});
        slots_.insert(key, int(pairs_.size() - 1));
        return int(pairs_.size() - 1);
    }
    const QString &name(int slot) const { return pairs_[size_t(slot)].first; }
    // Each slot's rank; slots of equal pairs (a NULL code and a code 0, both unnamed)
    // rank alike.
    std::vector<int> ranks() const
    {
        std::vector<int> at(pairs_.size());
        for (size_t i = 0; i < at.size(); ++i)
            at[i] = int(i);
        auto compare = [this](int x, int y) {
            const auto &a = pairs_[size_t(x)], &b = pairs_[size_t(y)];
            const int c = QString::compare(a.first, b.first);
            return c != 0 ? c : a.second < b.second ? -1 : a.second > b.second ? 1 : 0;
        };
        std::sort(at.begin(), at.end(), [&compare](int x, int y) { return compare(x, y) < 0; });
        std::vector<int> rank(at.size());
        int r = 0;
        for (size_t i = 0; i < at.size(); ++i) {
            if (i > 0 && compare(at[i - 1], at[i]) != 0)
                ++r;
            rank[size_t(at[i])] = r;
        }
        return rank;
    }

private:
    QHash<qint64, int> slots_;
    std::vector<std::pair<QString, qint64>> pairs_;
};

// What a bill list is put in order by: the fee month (by name first, when asked), the
// class and section by name then code, the student by name then number, the bill's
// date and number; a missing name as empty, a missing code as 0, a missing date first.
// The names stand as their slots in NameRanks.
struct BillOrder {
    int month = 0; // slot
    qint64 monthNo = 0;
    int cls = 0, section = 0, student = 0; // slots
    Date sdate;
    qint64 sno = 0;
};

struct BillRanks {
    NameRanks months, classes, sections, students;
};

// The positions of `keys` in order. The lists are put in order here, not by the
// database: an ORDER BY of every bill's columns cost SQLite more than all the rest of
// a year's list, and the order is then the same on both backends.
std::vector<size_t> ordered(const std::vector<BillOrder> &keys, const BillRanks &names, bool monthByName)
{
    struct Key {
        int month;
        qint64 monthNo;
        int cls, section, student;
        Date sdate;
        qint64 sno;
    };
    const std::vector<int> month = names.months.ranks(), cls = names.classes.ranks(),
                           section = names.sections.ranks(), student = names.students.ranks();
    std::vector<Key> ranked;
    ranked.reserve(keys.size());
    for (const BillOrder &k : keys)
        ranked.push_back({monthByName ? month[size_t(k.month)] : 0, k.monthNo, cls[size_t(k.cls)],
                          section[size_t(k.section)], student[size_t(k.student)], k.sdate, k.sno});
    std::vector<size_t> at(keys.size());
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = i;
    std::stable_sort(at.begin(), at.end(), [&ranked](size_t x, size_t y) {
        const Key &a = ranked[x], &b = ranked[y];
        if (a.month != b.month)
            return a.month < b.month;
        if (a.monthNo != b.monthNo)
            return a.monthNo < b.monthNo;
        if (a.cls != b.cls)
            return a.cls < b.cls;
        if (a.section != b.section)
            return a.section < b.section;
        if (a.student != b.student)
            return a.student < b.student;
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

// A key of NameRanks for a code field: its value, or nullKey() when NULL.
qint64 keyOf(const db::Recordset &rs, int field)
{
    return rs.isNull(field) ? NameRanks::nullKey() : rs.integer(field);
}

// What bill lists show of the students (with their present class and section) and of
// the fee months, read apart from the bills and joined to them here: a join for each of
// a year's bills cost SQLite more than reading the bills. Read in the bills' moment.
struct Masters {
    struct Student {
        qint64 classKey = NameRanks::nullKey(), classCode = 0; // keyOf: NULL apart
        QString className;
        qint64 sectionKey = NameRanks::nullKey(), sectionCode = 0;
        QString sectionName;
        QString name, fatherName, regdNo, rollNo;
    };
    QHash<qint64, Student> students; // by admission number
    QHash<qint64, QString> months;   // fee month names by number

    explicit Masters(db::Connection &cnn)
    {
        auto rs = cnn.query(QStringLiteral(
            "SELECT a.Admissionno, a.Classcode, c.Class, a.Sectioncode, se.[Section], a.Studentname, "
            "a.Fathername, a.Registrationno, a.Rollno FROM Admission a "
            "LEFT JOIN Class c ON c.Classcode = a.Classcode "
            "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode"));
        students.reserve(rs.rowCount());
        while (rs.next()) {
            Student s;
            s.classKey = keyOf(rs, 1);
            s.classCode = rs.integer(1);
            s.className = rs.text(2);
            s.sectionKey = keyOf(rs, 3);
            s.sectionCode = rs.integer(3);
            s.sectionName = rs.text(4);
            s.name = rs.text(5);
            s.fatherName = rs.text(6);
            s.regdNo = rs.text(7);
            s.rollNo = rs.text(8);
            students.insert(rs.integer(0), std::move(s));
        }
        auto ms = cnn.query(QStringLiteral("SELECT Feemonthno, Feemonthname FROM Feemonth"));
        while (ms.next())
            months.insert(ms.integer(0), ms.text(1));
    }
    // A bill's student (by its admission number, NULL as nullKey()); none: nullptr.
    const Student *student(qint64 key) const
    {
        const auto it = students.constFind(key);
        return key == NameRanks::nullKey() || it == students.cend() ? nullptr : &*it;
    }
    QString month(qint64 key) const { return key == NameRanks::nullKey() ? QString() : months.value(key); }
};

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
    // A student's columns come alike on each of his bills: made once, shared.
    struct Student {
        qint64 classCode, sectionCode;
        QString student, fatherName, regdNo, rollNo;
        int cls, section, name; // slots
    };
    db::ReadSnapshot moment(cnn); // the bills and their students of one moment
    const Masters masters(cnn);
    QHash<qint64, Student> students; // by admission number; nullKey(): no student
    BillRanks names;
    std::vector<OutstandingBill> out;
    std::vector<BillOrder> keys;
    auto rs = cnn.query(selects.join(QStringLiteral(" UNION ALL ")), params);
    out.reserve(size_t(rs.rowCount()));
    keys.reserve(size_t(rs.rowCount()));
    const Masters::Student none;
    while (rs.next()) {
        // Sno, Sdate, Duedate, Feemonthno, Admissionno, Gross, Paid
        OutstandingBill b;
        b.sno = rs.integer(0);
        b.sdate = rs.date(1);
        b.duedate = rs.date(2);
        b.feemonthNo = rs.integer(3);
        const qint64 monthKey = keyOf(rs, 3);
        const int month = names.months.slot(monthKey, b.feemonthNo, [&] { return masters.month(monthKey); });
        b.feemonthName = names.months.name(month);
        const Masters::Student *a = masters.student(keyOf(rs, 4));
        const qint64 key = a ? rs.integer(4) : NameRanks::nullKey();
        auto it = students.constFind(key);
        if (it == students.cend()) {
            const Masters::Student &m = a ? *a : none;
            Student s;
            s.classCode = m.classCode;
            s.sectionCode = m.sectionCode;
            s.cls = names.classes.slot(m.classKey, m.classCode, [&m] { return m.className; });
            s.section = names.sections.slot(m.sectionKey, m.sectionCode, [&m] { return m.sectionName; });
            s.name = names.students.slot(key, a ? key : 0, [&m] { return m.name; });
            s.student = studentCaption(m.name, a ? std::optional<qint64>(key) : std::nullopt);
            s.fatherName = m.fatherName;
            s.regdNo = m.regdNo;
            s.rollNo = m.rollNo;
            it = students.insert(key, s);
        }
        const Student &s = *it;
        b.classCode = s.classCode;
        b.className = names.classes.name(s.cls);
        b.sectionCode = s.sectionCode;
        b.sectionName = names.sections.name(s.section);
        b.student = s.student;
        b.fatherName = s.fatherName;
        b.regdNo = s.regdNo;
        b.rollNo = s.rollNo;
        b.gross = rs.money(5);
        if (!rs.isNull(6))
            b.paid = rs.money(6);
        keys.push_back({month, b.feemonthNo, s.cls, s.section, s.name, b.sdate, b.sno});
        out.push_back(std::move(b));
    }
    return inOrder(std::move(out), ordered(keys, names, monthByName));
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

// Texts that a list of a year's bills shows again and again (fee months, classes,
// dates, amounts), each made once and shared by the cells that show it.
class RepeatedTexts {
public:
    const QString &amount(Money m) { return amounts_(m); }
    const QString &code(qint64 c) { return cached(codes_, c, [c] { return raridi::registers::code(c); }); }
    const QString &classKey(qint64 classCode, qint64 sectionCode)
    {
        return cached(classKeys_, {classCode, sectionCode}, [&] {
            return raridi::registers::code(classCode) + QLatin1Char('|') + raridi::registers::code(sectionCode);
        });
    }
    const QString &date(const Date &d, bool shortYear)
    {
        return cached(dates_, {d.isNull() ? 0 : d.qdate().toJulianDay(), shortYear ? 1 : 0},
                      [&] { return dateText(d, shortYear); });
    }
    // lateDays(due, billDate): the days from the due date (else the bill's) to today.
    // The keys of a bill's fee month and class groups: one list shared by the bills of a
    // group (they come one after another).
    const QStringList &monthClassKeys(qint64 month, qint64 classCode, qint64 sectionCode)
    {
        if (keys_.isEmpty() || month != keyMonth_ || classCode != keyClass_ || sectionCode != keySection_) {
            keys_ = {code(month), classKey(classCode, sectionCode)};
            keyMonth_ = month;
            keyClass_ = classCode;
            keySection_ = sectionCode;
        }
        return keys_;
    }
    const QString &late(const Date &due, const Date &billDate)
    {
        const Date base = due.isNull() ? billDate : due;
        return cached(late_, base.isNull() ? std::numeric_limits<qint64>::min() : base.qdate().toJulianDay(),
                      [&] { return lateDays(due, billDate); });
    }

private:
    template <typename K, typename Make>
    static const QString &cached(QHash<K, QString> &texts, const K &key, Make &&make)
    {
        auto it = texts.constFind(key);
        if (it == texts.cend())
            it = texts.insert(key, make());
        return *it;
    }
    output::AmountTexts amounts_;
    QHash<qint64, QString> codes_;
    QHash<std::pair<qint64, qint64>, QString> classKeys_;
    QHash<std::pair<qint64, int>, QString> dates_;
    QHash<qint64, QString> late_;
    QStringList keys_;
    qint64 keyMonth_ = 0, keyClass_ = 0, keySection_ = 0;
};

// The amounts of a bill row: the bill, what was paid (nothing recorded: an empty cell),
// the dues; the dues are the shown bill less the shown paid.
void billAmounts(const OutstandingBill &b, QStringList &cells, std::vector<Money> &amounts, RepeatedTexts &texts)
{
    const Money paid = b.paid.value_or(Money());
    cells << texts.amount(b.gross) << (b.paid ? texts.amount(paid) : QString()) << texts.amount(b.gross - paid);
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

// The rows of a grouped list onto the frame, moved there whole.
void appendGrouped(output::ReportFrame &frame, output::GroupedListSpec spec, const std::vector<ListRecord> &records)
{
    spec.columns = frame.columns();
    frame.appendRows(output::buildGroupedList(spec, records).rows);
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
                                  const output::FrameFinish &finish, const RecordStep &recordStep)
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
    RepeatedTexts texts;
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const OutstandingBill &b = bills[i];
        if (b.feemonthName.isEmpty())
            continue; // a bill of a fee month without a name is no row and adds nothing
        ListRecord r;
        r.keys = texts.monthClassKeys(b.feemonthNo, b.classCode, b.sectionCode);
        const Date shown = b.duedate.isNull() ? b.sdate : b.duedate;
        r.cells.reserve(columns.size());
        r.cells << b.student << b.fatherName << b.regdNo << b.rollNo << code(b.sno) << texts.date(shown, true);
        if (late)
            r.cells << texts.late(b.duedate, b.sdate);
        billAmounts(b, r.cells, r.amounts, texts);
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
    appendGrouped(frame, std::move(spec), records);
    return std::move(frame).FinishReportGrid(finish);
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

// The carried bills as the money receipt takes them: the pupils' old fee bills, their
// opening-balance rows of type "M" (one a fee head) summed by pupil and number, with what
// the receipts paid on them and what her opening credits (an advance, what she paid
// before) pay on them (fees::openingCreditSharesSql), so that a bill owes here what her
// open items and her ledger say. A bill carried at the last closing keeps the class OpFee
// holds for it; one carried twice, or entered at admission, has none stored: the
// pupil's present class.
namespace {
QString carriedBills()
{
    return QStringLiteral(
               "(SELECT o.Sno AS Sno, MIN(o.Sdate) AS Sdate, MIN(o.duedate) AS Duedate, MAX(o.Feemonth) AS Feemonth, "
               "o.Admissionno AS Admissionno, COALESCE((SELECT MAX(f.Classcode) FROM OpFee f WHERE f.Sno = o.Sno "
               "AND f.Admissionno = o.Admissionno), (SELECT a.Classcode FROM Admission a WHERE a.Admissionno = o.Admissionno), 0) "
               "AS Classcode, CAST(SUM(o.Dramount) AS BIGINT) AS Gross, CAST(CASE WHEN MAX(c.Paidbefore) > 0 "
               "THEN COALESCE(SUM(o.Paid), 0) + MAX(c.Paidbefore) ELSE SUM(o.Paid) END AS BIGINT) AS Paid "
               "FROM Openingbalance o LEFT JOIN ")
        + fees::openingCreditSharesSql(false)
        + QStringLiteral(" c ON c.Admissionno = o.Admissionno AND c.Sno = o.Sno AND c.Kind = 'M' "
                         "WHERE upper(o.Type) = 'M' GROUP BY o.Admissionno, o.Sno)");
}
} // namespace

std::vector<OutstandingBill> readOutstandingByMonth(db::Connection &cnn, const QList<qint64> &months)
{
    return readBills(cnn,
                     {{carriedBills(), true, false}, {QStringLiteral("StudentFeestruct"), true, false}},
                     {}, months, false);
}

output::ReportList buildOutstandingByMonth(const std::vector<OutstandingBill> &bills, const RecordStep &recordStep)
{
    output::ReportFrame frame;
    frame.SetUpReportGrid(columnsOf({{"Student Name", 3500}, {"Class", 1500}, {"Regd. No.", 1500}, {"Roll No.", 900},
                                     {"Bill No.", 1000}, {"Amount", 1500}, {"Paid", 1500}, {"Dues", 1400},
                                     {"Duedate", 1200}, {"Late", 800}},
                                    5));
    RepeatedTexts texts;
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const OutstandingBill &b = bills[i];
        ListRecord r;
        r.keys = {texts.code(b.feemonthNo)};
        r.cells.reserve(10);
        r.cells << b.student << b.className + QLatin1Char(' ') + b.sectionName << b.regdNo << b.rollNo << code(b.sno);
        billAmounts(b, r.cells, r.amounts, texts);
        r.cells << texts.date(b.duedate, false) << texts.late(b.duedate, b.sdate);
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
    appendGrouped(frame, std::move(spec), records);
    return std::move(frame).FinishReportGrid({0, 1});
}

// ---- Fee outstanding by month and class; demand bills summary ----

std::vector<OutstandingBill> readOutstandingByMonthClass(db::Connection &cnn, const QList<qint64> &classes,
                                                         const QList<qint64> &months)
{
    return readBills(cnn,
                     {{carriedBills(), true, true}, {QStringLiteral("StudentFeestruct"), true, true}},
                     classes, months, false);
}

output::ReportList buildOutstandingByMonthClass(const std::vector<OutstandingBill> &bills, const RecordStep &recordStep)
{
    return monthClassList(bills, true, true, {1, 0}, recordStep);
}

std::vector<OutstandingBill> readDemandBills(db::Connection &cnn, const QList<qint64> &classes,
                                             const QList<qint64> &months)
{
    return readBills(cnn, {{QStringLiteral("StudentFeestruct"), false, true}}, classes, months, true);
}

output::ReportList buildDemandBillSummary(const std::vector<OutstandingBill> &bills, const RecordStep &recordStep)
{
    return monthClassList(bills, false, false, {1, 0, output::FinishCell::LastMarked}, recordStep);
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

output::ReportList buildStudentBalances(const std::vector<StudentBalance> &rows, const RecordStep &recordStep)
{
    output::ReportFrame frame;
    frame.SetUpReportGrid(columnsOf({{"CLASS/STUDENT NAME", 3000}, {"FATHER NAME", 3000}, {"ADM NO", 900},
                                     {"REG NO", 1000}, {"ROLL NO", 1000}, {"DR AMOUNT", 1300}, {"CR AMOUNT", 1300},
                                     {"BALANCE", 1400}},
                                    5));
    std::vector<ListRecord> records;
    records.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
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
    appendGrouped(frame, std::move(spec), records);
    return std::move(frame).FinishReportGrid({0, 1});
}

// ---- Sales outstanding ----
// The year's own invoices and those a year closing carried in (OpSale), still owed.

std::vector<UnpaidInvoice> readSalesOutstanding(db::Connection &cnn)
{
    std::vector<UnpaidInvoice> out;
    auto rs = cnn.query(QStringLiteral(
        "SELECT a.Admissionno, a.Studentname, c.Class, se.[Section], a.Registrationno, a.Rollno, s.Sno, s.Sdate, "
        "s.Payable, s.Paid FROM (SELECT Sno, Sdate, Pcode, Payable, Paid FROM Sale UNION ALL "
        "SELECT Sno, Sdate, Pcode, Payable, Paid FROM OpSale) s INNER JOIN Admission a ON a.Pcode = s.Pcode "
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

output::ReportList buildSalesOutstanding(const std::vector<UnpaidInvoice> &rows, const RecordStep &recordStep)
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
        if (recordStep)
            recordStep(); // the progress, before the record is handled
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
    appendGrouped(frame, std::move(spec), records);
    if (!records.empty())
        frame.AppendReportRow(); // the end of the invoices
    return std::move(frame).FinishReportGrid({0, 1});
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
    db::ReadSnapshot moment(cnn); // the bills, their students and lines of one moment: every line has its bill and column

    // The chosen bills. A student's caption, class and section come alike on each of his
    // bills: made once, shared.
    const Masters masters(cnn);
    auto rs = cnn.query(QStringLiteral("SELECT b.Sno, b.Sdate, b.Feemonth, b.Admissionno FROM StudentFeestruct b") + where,
                        params);
    struct Student {
        qint64 classCode, sectionCode;
        QString caption;
        int cls, section, name; // slots
    };
    QHash<qint64, Student> students; // by the bill's admission number
    BillRanks names;
    std::vector<BillOrder> keys;
    std::vector<CrossTabBill> bills;
    bills.reserve(size_t(rs.rowCount()));
    keys.reserve(size_t(rs.rowCount()));
    const Masters::Student none;
    while (rs.next()) {
        CrossTabBill b;
        b.sno = rs.integer(0);
        b.sdate = rs.date(1);
        b.feemonthNo = rs.integer(2);
        const qint64 monthKey = keyOf(rs, 2);
        const int month = names.months.slot(monthKey, b.feemonthNo, [&] { return masters.month(monthKey); });
        b.feemonthName = names.months.name(month);
        const qint64 key = keyOf(rs, 3);
        auto it = students.constFind(key);
        if (it == students.cend()) {
            const Masters::Student *a = masters.student(key);
            const Masters::Student &m = a ? *a : none;
            Student s;
            s.classCode = m.classCode;
            s.sectionCode = m.sectionCode;
            s.cls = names.classes.slot(m.classKey, m.classCode, [&m] { return m.className; });
            s.section = names.sections.slot(m.sectionKey, m.sectionCode, [&m] { return m.sectionName; });
            s.name = names.students.slot(key, rs.integer(3), [&m] { return m.name; });
            s.caption = studentCaption(m.name, a ? std::optional<qint64>(key) : std::nullopt);
            it = students.insert(key, s);
        }
        const Student &s = *it;
        b.classCode = s.classCode;
        b.className = names.classes.name(s.cls);
        b.sectionCode = s.sectionCode;
        b.sectionName = names.sections.name(s.section);
        b.student = s.caption;
        keys.push_back({month, b.feemonthNo, s.cls, s.section, s.name, b.sdate, b.sno});
        bills.push_back(std::move(b));
    }
    if (bills.empty())
        return out;

    // Bill number -> its place in `bills`: by the number's place when the numbers are
    // close together (as a year's bills are), else through a hash.
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (const CrossTabBill &b : bills) {
        low = std::min(low, b.sno);
        high = std::max(high, b.sno);
    }
    const bool dense = high - low < qint64(4 * bills.size() + 1024);
    std::vector<int> place(dense ? size_t(high - low + 1) : 0, -1);
    QHash<qint64, int> at;
    for (size_t i = 0; i < bills.size(); ++i) {
        if (dense)
            place[size_t(bills[i].sno - low)] = int(i);
        else
            at.insert(bills[i].sno, int(i));
    }
    auto rowOf = [&](qint64 sno) {
        if (dense)
            return sno < low || sno > high ? -1 : place[size_t(sno - low)];
        return at.value(sno, -1);
    };

    // The chosen bills' lines, summed per bill and head here as they are read (SQLite
    // took a second to group a year's 400,000 lines); a line whose head is no account
    // is left out, and a bill without any other line is no row. When the chosen bills
    // are half of all or more, every line is read in the table's order and those of
    // other bills are passed over: cheaper than finding each bill's lines.
    bool everyLine = false;
    {
        auto n = cnn.query(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct"));
        everyLine = n.next() && qint64(bills.size()) * 2 >= n.integer(0);
    }
    const bool paid = t.values() > 1;
    const QString fields = QStringLiteral("SELECT d.Sno, d.Feeno, d.Amount") + (paid ? QStringLiteral(", d.Paid") : QString());
    auto ls = everyLine ? cnn.query(fields + QStringLiteral(" FROM StudentFeestructdetail d"))
                        : cnn.query(fields +
                                        QStringLiteral(" FROM StudentFeestruct b INNER JOIN StudentFeestructdetail d "
                                                       "ON d.Sno = b.Sno") +
                                        where,
                                    params);
    struct LineSum {
        int row;  // in `bills`
        int head; // in `codes`
        Money amount, paid;
    };
    std::vector<LineSum> lines;
    lines.reserve(size_t(ls.rowCount()));
    QList<qint64> codes;        // the heads named in the lines
    QHash<qint64, int> headAt;  // head code -> its place in `codes`
    qint64 lastCode = 0;
    int lastAt = -1;
    while (ls.next()) {
        const int row = rowOf(ls.integer(0));
        if (row < 0)
            continue; // a bill not chosen
        const qint64 head = ls.integer(1);
        if (lastAt < 0 || head != lastCode) {
            auto it = headAt.constFind(head);
            if (it == headAt.cend()) {
                it = headAt.insert(head, int(codes.size()));
                codes << head;
            }
            lastCode = head;
            lastAt = *it;
        }
        lines.push_back({row, lastAt, ls.money(2), paid ? ls.money(3) : Money()});
    }
    std::vector<output::PivotHead> heads;
    const picklists::InList inHeads = picklists::inValues(db::Params(codes.begin(), codes.end()));
    auto hs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode ") + inHeads.sql, inHeads.params);
    while (hs.next())
        heads.push_back({hs.integer(0), hs.text(1), QString()});
    out.pivot = output::CodePivot(std::move(heads));
    if (out.pivot.size() == 0)
        return out;
    std::vector<int> column(size_t(codes.size())); // each named head's column; -1: none (no account)
    for (int i = 0; i < codes.size(); ++i)
        column[size_t(i)] = out.pivot.indexOf(codes.at(i));

    const std::vector<Money> zeros = out.pivot.crossTabValues(t);
    for (CrossTabBill &b : bills)
        b.values = zeros;
    const int k = t.values();
    std::vector<char> lined(bills.size(), 0);
    for (const LineSum &l : lines) {
        const int c = column[size_t(l.head)];
        if (c < 0)
            continue; // no account: not a column
        // The values of a bill: t.values() per head, in the heads' order (crossTabValues).
        Money *v = bills[size_t(l.row)].values.data() + size_t(c) * size_t(k);
        v[0] += l.amount;
        if (k > 1)
            v[1] += l.paid;
        lined[size_t(l.row)] = 1;
    }
    // The bills with a line in a column, in their order (BillOrder, the fee month by name first).
    out.bills.reserve(bills.size());
    for (size_t i : ordered(keys, names, true))
        if (lined[i])
            out.bills.push_back(std::move(bills[i]));
    return out;
}

output::ReportList buildCrossTab(CrossTabReport report, const CrossTabData &data, const output::HeadingMeasure &measure,
                                 const RecordStep &recordStep)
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
    RepeatedTexts texts;
    output::AmountTexts amounts;
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const CrossTabBill &b = bills[i];
        if (b.feemonthName.isEmpty())
            continue;
        ListRecord r;
        r.keys = texts.monthClassKeys(b.feemonthNo, b.classCode, b.sectionCode);
        r.amounts = pivot.crossTabAmounts(t, b.values);
        r.cells.reserve(columns.size());
        r.cells << b.student << code(b.sno);
        pivot.appendCrossTabCells(r.cells, t, r.amounts, false, &amounts);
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
    auto totals = [&pivot, &t, &amounts](ListRow &row) {
        const QStringList cells = pivot.crossTabCells(t, row.amounts, true, &amounts);
        for (int i = 0; i < cells.size(); ++i)
            row.cells[2 + i] = cells[i];
    };
    for (GroupLevel &level : spec.levels)
        level.adjust = [totals](ListRow &row, const ListRecord &) { totals(row); };
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.adjustGrand = totals;
    appendGrouped(frame, std::move(spec), records);
    return std::move(frame).FinishReportGrid({1, 0, output::FinishCell::LastMarked});
}

} // namespace raridi::registers
