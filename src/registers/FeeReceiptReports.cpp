#include "registers/FeeReceiptReports.h"

#include "picklists/Criteria.h"
#include "registers/FeeOutstanding.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>
#include <QLocale>

namespace raridi::registers {

using output::GroupLevel;
using output::ListColumn;
using output::ListRecord;
using output::ListRow;
using output::RowColour;

namespace {

QString code(qint64 c) { return QString::number(c); }

void append(db::Params &to, const db::Params &from) { to.insert(to.end(), from.begin(), from.end()); }

// The fee heads: accounts named on a demand-bill or an admission-fee line.
output::CodePivot readFeeHeads(db::Connection &cnn)
{
    std::vector<output::PivotHead> heads;
    // One IN over both kinds of line: two INs joined by OR make PostgreSQL look through
    // every bill line for each account.
    auto rs = cnn.query(QStringLiteral("SELECT p.Pcode, p.Pname FROM Party p WHERE p.Pcode IN "
                                       "(SELECT d.Feeno FROM StudentFeestructdetail d "
                                       "UNION ALL SELECT f.Fee FROM AdmissionFeedetail f)"));
    while (rs.next())
        heads.push_back({rs.integer(0), rs.text(1), QString()});
    return output::CodePivot(std::move(heads));
}

// The receipts' own filter of a report (the chosen classes or students), for a query
// over [Money] m.
struct ReceiptFilter {
    QString sql;
    db::Params params;
};
ReceiptFilter receiptFilter(FeeReceiptReport report, const QList<qint64> &chosen)
{
    const picklists::InList in = picklists::inValues(db::Params(chosen.begin(), chosen.end()));
    switch (report) {
    case FeeReceiptReport::ByClass:
        return {QStringLiteral(" AND m.Admissionno IN (SELECT ca.Admissionno FROM Admission ca WHERE ca.Classcode ") +
                    in.sql + QLatin1Char(')'),
                in.params};
    case FeeReceiptReport::ByStudent: return {QStringLiteral(" AND m.Admissionno ") + in.sql, in.params};
    case FeeReceiptReport::DetailByDate:
    case FeeReceiptReport::SummaryByDate: break;
    }
    return {};
}

QString receiptOrder(FeeReceiptReport report)
{
    const QString cls = QStringLiteral("COALESCE(c.Class, ''), COALESCE(a.Classcode, 0), COALESCE(se.[Section], ''), "
                                       "COALESCE(a.Sectioncode, 0), ");
    const QString student = QStringLiteral("COALESCE(a.Studentname, ''), COALESCE(a.Admissionno, 0), ");
    switch (report) {
    case FeeReceiptReport::DetailByDate: return QStringLiteral("m.Sdate, ") + cls + student + QStringLiteral("m.Sno");
    case FeeReceiptReport::ByClass: return cls + student + QStringLiteral("m.Sdate, m.Sno");
    case FeeReceiptReport::ByStudent:
    case FeeReceiptReport::SummaryByDate: break;
    }
    return student + QStringLiteral("m.Sdate, m.Sno");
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

QString classCaption(const QString &cls, const QString &section) { return cls + QLatin1Char(' ') + section; }
QString classKey(qint64 cls, qint64 section) { return code(cls) + QLatin1Char('|') + code(section); }

} // namespace

QString longDate(const Date &d) { return d.isNull() ? QString() : QLocale(QLocale::English).toString(d.qdate(), QStringLiteral("dd MMMM yyyy")); }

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
    db::ReadSnapshot moment(cnn); // the heads, the lines and the receipts of one moment
    out.pivot = readFeeHeads(cnn);
    if (out.pivot.size() == 0)
        return out; // no fee head: the headings alone
    const picklists::InList heads = picklists::inValues(db::Params(out.pivot.codes().begin(), out.pivot.codes().end()));
    const ReceiptFilter filter = receiptFilter(report, chosen);
    const bool byDay = report == FeeReceiptReport::SummaryByDate;

    // The fee-head lines on the listed heads, summed per receipt (or day) here: a
    // grouping by the database would sort every line of the period.
    const QString key = byDay ? QStringLiteral("m.Sdate") : QStringLiteral("m.Sno");
    db::Params params{from, to};
    append(params, heads.params);
    append(params, filter.params);
    auto vs = cnn.query(QStringLiteral("SELECT ") + key +
                            QStringLiteral(", m1.Feeno, m1.Adjust FROM [Money] m INNER JOIN Moneydetail1 m1 "
                                           "ON m1.Sno = m.Sno WHERE m.Sdate BETWEEN ? AND ? AND m1.Feeno ") +
                            heads.sql + filter.sql,
                        params);
    if (byDay) {
        std::map<Date, std::vector<Money>> days;
        while (vs.next()) {
            auto [it, fresh] = days.try_emplace(vs.date(0));
            if (fresh)
                it->second = out.pivot.crossTabValues(t);
            out.pivot.addValue(t, it->second, vs.integer(1), 0, vs.money(2));
        }
        for (auto &[day, values] : days) {
            FeeReceiptRow r;
            r.sdate = day;
            r.values = std::move(values);
            out.rows.push_back(std::move(r));
        }
        return out;
    }
    QHash<qint64, std::vector<Money>> sums; // receipt -> its money per head
    while (vs.next()) {
        std::vector<Money> &values = sums[vs.integer(0)];
        if (values.empty())
            values = out.pivot.crossTabValues(t);
        out.pivot.addValue(t, values, vs.integer(1), 0, vs.money(2));
    }
    if (sums.isEmpty())
        return out;

    db::Params rp{from, to};
    append(rp, filter.params);
    auto rs = cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, a.Admissionno, a.Studentname, a.Classcode, c.Class, "
                                       "a.Sectioncode, se.[Section] FROM [Money] m "
                                       "LEFT JOIN Admission a ON a.Admissionno = m.Admissionno "
                                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
                                       "WHERE m.Sdate BETWEEN ? AND ?") +
                            filter.sql + QStringLiteral(" ORDER BY ") + receiptOrder(report),
                        rp);
    while (rs.next()) {
        const auto it = sums.constFind(rs.integer(0));
        if (it == sums.cend())
            continue; // no money on a listed head: no row
        FeeReceiptRow r;
        r.sno = rs.integer(0);
        r.sdate = rs.date(1);
        if (!rs.isNull(2)) {
            r.admissionNo = rs.integer(2);
            r.student = studentCaption(rs.text(3), r.admissionNo);
        }
        r.classCode = rs.integer(4);
        r.className = rs.text(5);
        r.sectionCode = rs.integer(6);
        r.sectionName = rs.text(7);
        r.values = *it;
        out.rows.push_back(std::move(r));
    }
    return out;
}

output::ReportList buildFeeReceipts(FeeReceiptReport report, const FeeReceiptData &data,
                                    const output::HeadingMeasure &measure)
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
    for (size_t i = 0; i < rows.size(); ++i) {
        const FeeReceiptRow &r = rows[i];
        ListRecord rec;
        rec.amounts = pivot.crossTabAmounts(t, r.values);
        switch (report) {
        case FeeReceiptReport::DetailByDate:
            rec.keys = {r.sdate.toIso()};
            rec.cells << r.student << classCaption(r.className, r.sectionName) << code(r.sno);
            break;
        case FeeReceiptReport::SummaryByDate: rec.cells << longDate(r.sdate); break;
        case FeeReceiptReport::ByClass:
            rec.keys = {classKey(r.classCode, r.sectionCode), code(r.admissionNo)};
            rec.cells << r.student << r.sdate.toString() << code(r.sno);
            break;
        case FeeReceiptReport::ByStudent:
            rec.keys = {code(r.admissionNo), code(r.admissionNo)};
            rec.cells << r.sdate.toString() << code(r.sno);
            break;
        }
        rec.cells << pivot.crossTabCells(t, rec.amounts, false);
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
        student.firstRowOnly = {0};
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
        level.adjust = [totals](ListRow &row, const ListRecord &) { totals(row); };
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    spec.adjustGrand = totals;
    frame.appendGrouped(spec, records);
    return frame.FinishReportGrid({1, 1});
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
// A receipt's items by their date (none first), kind and number.
const char *kItemOrder = "CASE WHEN md.Todate IS NULL THEN 0 ELSE 1 END, md.Todate, md.Type, md.Tono";

void readStudent(db::Recordset &rs, int at, MoneyReceiptLine &l)
{
    // Columns from `at`: name, admission number, class code and name, section code and
    // name, registration and roll number.
    l.student = studentCaption(rs.text(at), rs.isNull(at + 1) ? std::nullopt : std::optional<qint64>(rs.integer(at + 1)));
    l.classCode = rs.integer(at + 2);
    l.className = rs.text(at + 3);
    l.sectionCode = rs.integer(at + 4);
    l.sectionName = rs.text(at + 5);
    l.regdNo = rs.text(at + 6);
    l.rollNo = rs.text(at + 7);
}
const char *kStudentColumns = "a.Studentname, a.Admissionno, a.Classcode, c.Class, a.Sectioncode, se.[Section], "
                              "a.Registrationno, a.Rollno";

} // namespace

std::vector<MoneyReceiptLine> readMoneyReceiptDetail(db::Connection &cnn, const Date &from, const Date &to)
{
    // The receipts, their items and the items' lines in three reads of one moment, put
    // together here: an item's lines are its own (by receipt, kind and item number).
    db::ReadSnapshot moment(cnn);
    struct Item {
        qint64 tono = 0;
        QString type;
        Date todate;
        QString remarks;
    };
    struct Line {
        qint64 head = 0;
        QString name;
        Money amount;
        bool hasAmount = false;
    };
    QHash<qint64, std::vector<Item>> items;
    auto is = cnn.query(QStringLiteral("SELECT md.Sno, md.Tono, md.Type, md.Todate, md.Remarks FROM [Money] m "
                                       "INNER JOIN Moneydetail md ON md.Sno = m.Sno WHERE m.Sdate BETWEEN ? AND ?"),
                        {from, to});
    while (is.next())
        items[is.integer(0)].push_back({is.isNull(1) ? std::numeric_limits<qint64>::min() : is.integer(1), is.text(2),
                                        is.date(3), is.text(4)});
    // A line belongs to the item of its receipt, kind and number (a line without a kind or
    // number to no item).
    auto itemKey = [](qint64 sno, qint64 tono, const QString &type) {
        return QString::number(sno) + QLatin1Char('|') + QString::number(tono) + QLatin1Char('|') + type;
    };
    QHash<QString, std::vector<Line>> lines;
    QSet<qint64> heads;
    auto ls = cnn.query(QStringLiteral("SELECT m1.Sno, m1.Tono, m1.Type, m1.Feeno, m1.Adjust FROM [Money] m "
                                       "INNER JOIN Moneydetail1 m1 ON m1.Sno = m.Sno WHERE m.Sdate BETWEEN ? AND ? "
                                       "AND m1.Tono IS NOT NULL AND m1.Type IS NOT NULL"),
                        {from, to});
    while (ls.next()) {
        lines[itemKey(ls.integer(0), ls.integer(1), ls.text(2))].push_back(
            {ls.integer(3), QString(), ls.money(4), !ls.isNull(4)});
        heads.insert(ls.integer(3));
    }
    QHash<qint64, QString> names; // a head without an account row has no name
    {
        const QList<qint64> codes(heads.begin(), heads.end());
        const picklists::InList in = picklists::inValues(db::Params(codes.begin(), codes.end()));
        auto ns = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode ") + in.sql, in.params);
        while (ns.next())
            names.insert(ns.integer(0), ns.text(1));
    }
    auto rs = cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, ") + QString::fromLatin1(kStudentColumns) +
                            QStringLiteral(" FROM [Money] m LEFT JOIN Admission a ON a.Admissionno = m.Admissionno") +
                            QString::fromLatin1(kStudentJoins) +
                            QStringLiteral("WHERE m.Sdate BETWEEN ? AND ? ORDER BY m.Sdate, m.Sno"),
                        {from, to});
    std::vector<MoneyReceiptLine> out;
    out.reserve(size_t(items.size()) * 4);
    while (rs.next()) {
        MoneyReceiptLine receipt;
        receipt.sno = rs.integer(0);
        receipt.sdate = rs.date(1);
        readStudent(rs, 2, receipt);
        auto its = items.find(receipt.sno);
        if (its == items.end()) {
            out.push_back(receipt); // a receipt of no item: its own row
            continue;
        }
        // The items by date (none first), kind and number; their lines by head name.
        std::vector<Item> &list = *its;
        std::sort(list.begin(), list.end(), [](const Item &a, const Item &b) {
            if (a.todate.isNull() != b.todate.isNull())
                return a.todate.isNull();
            if (a.todate != b.todate)
                return a.todate < b.todate;
            if (a.type != b.type)
                return a.type < b.type;
            return a.tono < b.tono;
        });
        for (const Item &i : list) {
            MoneyReceiptLine l = receipt;
            l.hasItem = true;
            l.description = i.remarks;
            auto found = lines.find(itemKey(receipt.sno, i.tono, i.type));
            if (found == lines.end() || i.tono == std::numeric_limits<qint64>::min()) {
                out.push_back(std::move(l)); // an item without lines: no amount
                continue;
            }
            std::vector<Line> &own = *found;
            for (Line &x : own)
                x.name = names.value(x.head);
            std::sort(own.begin(), own.end(), [](const Line &a, const Line &b) {
                return a.name != b.name ? a.name < b.name : a.head < b.head;
            });
            for (const Line &x : own) {
                MoneyReceiptLine hl = l;
                hl.head = x.name;
                if (x.hasAmount)
                    hl.amount = x.amount;
                out.push_back(std::move(hl));
            }
        }
    }
    return out;
}

output::ReportList buildMoneyReceiptDetail(const std::vector<MoneyReceiptLine> &lines)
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
    bool open = false;
    qint64 prevSno = 0;
    QString prevDesc;
    int groupLines = 0, groups = 0, receipts = 0;
    Money groupSum, receiptSum, grand;
    auto totalRow = [&](int captionCol, const QString &caption, Money sum) {
        const int r = f.AppendReportRow();
        f.setCell(r, captionCol, caption);
        f.setCell(r, 8, sum.toString());
        f.MarkTotalRow(r);
    };
    // A receipt's closing rows: TOTAL of its last description of two or more lines,
    // BILL TOTAL of a receipt of two or more descriptions.
    auto closeReceipt = [&] {
        if (groupLines >= 2)
            totalRow(7, QStringLiteral("TOTAL"), groupSum);
        if (groups >= 2)
            totalRow(6, QStringLiteral("BILL TOTAL"), receiptSum);
    };
    for (const MoneyReceiptLine &l : lines) {
        const bool newReceipt = !open || l.sno != prevSno;
        if (newReceipt) {
            if (open)
                closeReceipt();
            open = true;
            groups = groupLines = 0;
            groupSum = receiptSum = Money();
            prevDesc.clear();
            ++receipts;
        }
        prevSno = l.sno;
        // A new description opens a group (an empty first one opens none); the group it
        // ends gets its TOTAL when it had two or more lines.
        const bool newDesc = l.description != prevDesc;
        if (newDesc && groupLines >= 2)
            totalRow(7, QStringLiteral("TOTAL"), groupSum);
        const int r = f.AppendReportRow();
        if (newReceipt) {
            const QStringList cells{code(l.sno), l.sdate.toString(), l.student, classCaption(l.className, l.sectionName),
                                    l.regdNo, l.rollNo};
            for (int c = 0; c < cells.size(); ++c)
                f.setCell(r, c, cells[c]);
        }
        if (newDesc) {
            f.setCell(r, 6, l.description);
            groupLines = 0;
            groupSum = Money();
            ++groups;
        }
        prevDesc = l.description;
        if (!l.head.isEmpty())
            f.setCell(r, 7, l.head);
        if (l.amount)
            f.setCell(r, 8, l.amount->toString());
        const Money shown = output::leadingAmount(f.cell(r, 8));
        groupSum += shown;
        receiptSum += shown;
        grand += shown;
        ++groupLines;
    }
    if (open)
        closeReceipt();
    if (receipts > 1) {
        f.AppendReportRow();
        const int r = f.AppendReportRow();
        f.setCell(r, 7, QStringLiteral("GRAND TOTAL"));
        f.setCell(r, 8, grand.toString());
        f.MarkGrandTotalRow(r);
    }
    return f.FinishReportGrid({0, 0});
}

std::vector<MoneyReceiptLine> readMoneyReceiptSummary(db::Connection &cnn, const Date &from, const Date &to,
                                                      const QList<qint64> &classes)
{
    const picklists::InList in = picklists::inValues(db::Params(classes.begin(), classes.end()));
    db::Params params = in.params;
    params.push_back(from);
    params.push_back(to);
    // Current money settles an item of the receipt's own month and year; anything else
    // (an older or a later month, an item without a date) is dues. A receipt without
    // items has no line.
    auto rs = cnn.query(QStringLiteral("SELECT m.Sno, m.Sdate, ") + QString::fromLatin1(kStudentColumns) +
                            QStringLiteral(", md.Remarks, md.Adjust, CASE WHEN md.Todate IS NOT NULL "
                                           "AND year(md.Todate) = year(m.Sdate) AND month(md.Todate) = month(m.Sdate) "
                                           "THEN 1 ELSE 0 END FROM [Money] m INNER JOIN Moneydetail md ON md.Sno = m.Sno "
                                           "INNER JOIN Admission a ON a.Admissionno = m.Admissionno") +
                            QString::fromLatin1(kStudentJoins) + QStringLiteral("WHERE a.Classcode ") + in.sql +
                            QStringLiteral(" AND m.Sdate BETWEEN ? AND ? ORDER BY a.Classcode, COALESCE(se.[Section], ''), "
                                           "COALESCE(a.Sectioncode, 0), CASE WHEN a.Rollno IS NULL THEN 0 ELSE 1 END, "
                                           "a.Rollno, m.Sdate, m.Sno, ") +
                            QString::fromLatin1(kItemOrder),
                        params);
    std::vector<MoneyReceiptLine> out;
    while (rs.next()) {
        MoneyReceiptLine l;
        l.sno = rs.integer(0);
        l.sdate = rs.date(1);
        readStudent(rs, 2, l);
        l.hasItem = true;
        l.description = rs.text(10);
        l.adjust = rs.money(11);
        l.current = rs.integer(12) == 1;
        out.push_back(std::move(l));
    }
    return out;
}

output::ReportList buildMoneyReceiptSummary(const std::vector<MoneyReceiptLine> &lines)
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
        f.setCell(lastLine, 8, (output::leadingAmount(f.cell(lastLine, 6)) + output::leadingAmount(f.cell(lastLine, 7))).toString());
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
        const QString key = classKey(l.classCode, l.sectionCode);
        bool newClass = false;
        if (!open || key != prevKey) {
            completeReceipt(false);
            if (open)
                classTotal();
            f.AppendReportRow();
            const int h = f.AppendReportRow();
            f.setCell(h, 0, classCaption(l.className, l.sectionName));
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
        const int r = f.AppendReportRow();
        if (newReceipt) {
            receipt = Sums();
            ++group.count;
            receiptOpen = true;
            const QStringList cells{l.student, l.regdNo, l.rollNo, code(l.sno), l.sdate.toString()};
            for (int c = 0; c < cells.size(); ++c)
                f.setCell(r, c, cells[c]);
        }
        f.setCell(r, 5, l.description);
        f.setCell(r, 6, (l.current ? Money() : l.adjust).toString());
        f.setCell(r, 7, (l.current ? l.adjust : Money()).toString());
        const Money d = output::leadingAmount(f.cell(r, 6)), c = output::leadingAmount(f.cell(r, 7));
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
    return f.FinishReportGrid({0, 0});
}

picklists::OptionList moneyReceiptClasses(db::Connection &cnn)
{
    return output::FillReportChoiceList(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Class, Classcode"),
                                        QStringLiteral("Class"), QStringLiteral("Classcode"));
}

} // namespace raridi::registers
