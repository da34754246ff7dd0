/*
 * Builds the monthly fee structure registers, a summary and a detail, each ordered by class then
 * fee month or the other way round. feeStructureRegister describes one of the four variants; its
 * build function turns the operator's two lists into class and month codes, reads the structures
 * and hands them to a builder that lays out a grid with columns found at run time. Both readers
 * share one FROM and WHERE text and its parameter order. The detail builder also relies on the
 * reader's sort order, as it starts a new record when the class or month changes.
 */
#include "registers/feeregister/FeeStructureRegisters.h"

#include "masters/RowReading.h"
#include "output/FrmRaridiRegister.h"
#include "registers/ListTypes.h"
#include "ui/ScreenRegistry.h"

#include <QHash>

namespace raridi::registers {

namespace {

const QString kSummaryTitle = QStringLiteral("Monthly Fee Structure Summary");
const QString kDetailTitle = QStringLiteral("Monthly Fee Structure Detail");

ListColumn nameColumn(const QString &heading, int width) { return ListColumn{heading, width, 1, 1, 0}; }
ListColumn amountColumn(const QString &heading) { return ListColumn{heading, 1500, 7, 1, 0}; }

// The structures of the chosen classes and fee months with their masters; a structure
// whose class or fee month has no master row is never chosen.
QString structuresOf(const picklists::InList &classes, const picklists::InList &months)
{
    // The left join keeps a structure that has no lines, as one row with NULL in the d columns.
    // readFeeStructureLines puts a further join in front of " WHERE ", so that word must occur
    // once in this text, with a space on either side.
    return QStringLiteral(" FROM Classfeestruct s INNER JOIN Class c ON c.Classcode = s.Class "
                          "INNER JOIN FeeMonth f ON f.FeeMonthno = s.Feemonth "
                          "LEFT JOIN Classfeestructdetail d ON d.Sno = s.Sno") +
           QStringLiteral(" WHERE s.Class ") + classes.sql + QStringLiteral(" AND s.Feemonth ") + months.sql;
}

// The class values come first because structuresOf writes the class condition first; swapping one
// without the other would bind month codes to classes.
db::Params paramsOf(const picklists::InList &classes, const picklists::InList &months)
{
    db::Params p = classes.params;
    p.insert(p.end(), months.params.begin(), months.params.end());
    return p;
}

picklists::InList inCodes(const QList<qint64> &codes) { return picklists::inValues(db::Params(codes.begin(), codes.end())); }

QString orderBy(StructureOrder order)
{
    // Both columns are sorted in either order, so all lines of one class and month arrive
    // together.
    return order == StructureOrder::ClassMonth ? QStringLiteral(" ORDER BY s.Class, s.Feemonth")
                                               : QStringLiteral(" ORDER BY s.Feemonth, s.Class");
}

} // namespace

// ---- the summary ----------------------------------------------------------------------

std::vector<StructureSum> readFeeStructureSums(db::Connection &cnn, StructureOrder order, const QList<qint64> &classes,
                                               const QList<qint64> &months)
{
    const picklists::InList inClasses = inCodes(classes), inMonths = inCodes(months);
    // Grouping adds up the lines of each class and month. A structure with lines of 100 and 250
    // comes back as one row of 350.
    auto rs = cnn.query(QStringLiteral("SELECT s.Class, c.Class, s.Feemonth, f.FeeMonthname, SUM(d.Amount)") +
                            structuresOf(inClasses, inMonths) +
                            QStringLiteral(" GROUP BY s.Class, c.Class, s.Feemonth, f.FeeMonthname") + orderBy(order),
                        paramsOf(inClasses, inMonths));
    std::vector<StructureSum> out;
    while (rs.next()) {
        StructureSum s;
        masters::readFields(rs, s.classCode, s.className, s.monthNo, s.monthName);
        // SUM is NULL when there is no line or no line has an amount; the amount then stays unset.
        if (!rs.isNull(4))
            s.amount = rs.money(4);
        out.push_back(std::move(s));
    }
    return out;
}

// Turns the sums into a cross table: one side of the order gives the rows, the other the columns.
// The columns are the chosen items, so one without any structure still appears, while a row
// appears only when a sum was found for it.
FrameList buildFeeStructureSummary(const RegisterDescription &d, StructureOrder order,
                                   const QList<picklists::OptionItem> &columns, const std::vector<StructureSum> &sums)
{
    const bool byClass = order == StructureOrder::ClassMonth;
    FrameList out;
    // Only the name column of the description is kept; its TOTAL column is added again after the
    // chosen ones.
    out.columns = d.columns.mid(0, 1);
    QHash<qint64, int> columnOf; // a chosen code -> its column (from 1)
    for (const picklists::OptionItem &item : columns) {
        out.columns << amountColumn(item.text);
        // If a code occurs twice, its first column takes the amounts and the later one stays
        // empty. The size less one is the index just appended, so the first item gets column 1,
        // after the name.
        if (!columnOf.contains(item.data))
            columnOf.insert(item.data, int(out.columns.size()) - 1);
    }
    out.columns << amountColumn(QStringLiteral("TOTAL"));
    // Amounts have k + 1 places and cells k + 2, because the name has no amount. With 3 chosen
    // columns, column 1 adds to amounts[0], and the row total is amounts[3], shown in cells[4].
    const int k = int(columns.size());

    // A grid row per row code, in the order read; its structures placed by column code.
    std::vector<ListRecord> records;
    QHash<qint64, size_t> rowOf;
    for (const StructureSum &s : sums) {
        const qint64 rowCode = byClass ? s.classCode : s.monthNo;
        const qint64 colCode = byClass ? s.monthNo : s.classCode;
        // This test comes before the row is looked up, so a sum outside the chosen columns cannot
        // create an empty row.
        const int col = columnOf.value(colCode, -1);
        if (col < 0)
            continue;
        auto it = rowOf.constFind(rowCode);
        // The hash holds an index, not a pointer, because push_back may move the records.
        if (it == rowOf.cend()) {
            it = rowOf.insert(rowCode, records.size());
            ListRecord r;
            r.cells = QStringList(k + 2, QString());
            r.cells[0] = byClass ? s.className : s.monthName;
            r.amounts.assign(size_t(k + 1), Money());
            records.push_back(std::move(r));
        }
        ListRecord &r = records[*it];
        // An unset amount counts as zero, and the cell still gets that zero's text. A class and
        // month with no structure at all keeps an empty cell.
        const Money amount = s.amount.value_or(Money());
        // Sums of 100 in the first column and 50 in the second leave the row with 100, 50 and a
        // total of 150.
        r.amounts[size_t(col - 1)] += amount;
        r.amounts[size_t(k)] += amount;
        r.cells[col] = r.amounts[size_t(col - 1)].toString();
        r.cells[k + 1] = r.amounts[size_t(k)].toString();
    }

    // The specification takes the finished column list, so it can be made only after TOTAL has
    // been appended.
    output::GroupedListSpec spec = frameSpec(d, out.columns);
    for (int c = 1; c <= k + 1; ++c)
        spec.totalColumns << c;
    spec.grand = {QStringLiteral("TOTAL"), output::RowColour::None};
    spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
    spec.blankBeforeGrand = true;
    out.rows = output::buildGroupedList(spec, records).rows;
    return out;
}

// ---- the detail -----------------------------------------------------------------------

std::vector<StructureLine> readFeeStructureLines(db::Connection &cnn, StructureOrder order, const QList<qint64> &classes,
                                                 const QList<qint64> &months)
{
    const picklists::InList inClasses = inCodes(classes), inMonths = inCodes(months);
    // The Party join uses d.Feeno and so has to follow the join of d. Sorting by Lineid last keeps
    // the lines of a structure in a steady order.
    auto rs = cnn.query(QStringLiteral("SELECT s.Class, c.Class, s.Feemonth, f.FeeMonthname, s.Duedate, p.Pcode, "
                                       "p.Pname, p.Sname, d.Amount") +
                            structuresOf(inClasses, inMonths).replace(
                                QStringLiteral(" WHERE "),
                                QStringLiteral(" LEFT JOIN Party p ON p.Pcode = d.Feeno WHERE ")) +
                            orderBy(order) + QStringLiteral(", d.Lineid"),
                        paramsOf(inClasses, inMonths));
    std::vector<StructureLine> out;
    while (rs.next()) {
        StructureLine l;
        masters::readFields(rs, l.classCode, l.className, l.monthNo, l.monthName, l.due);
        // Pcode is taken from Party, not from the line, so it is NULL both for a structure without
        // lines and for a head that has no account. In either case the head stays unset and the
        // line counts as unheaded.
        if (!rs.isNull(5))
            masters::readFieldsFrom(rs, 5, l.head, l.headName, l.headShort);
        if (!rs.isNull(8))
            l.amount = rs.money(8);
        out.push_back(std::move(l));
    }
    return out;
}

// Makes one record per class and month under a heading for the outer of the two, with a column for
// each fee head that occurs in the lines. Lines of the same class and month must stand next to
// each other; if they were scattered, one structure would be split over several records.
FrameList buildFeeStructureDetail(const RegisterDescription &d, StructureOrder order,
                                  const std::vector<StructureLine> &lines)
{
    const bool byClass = order == StructureOrder::ClassMonth;
    // The heads of the lines found, and the unheaded column when a structure has no
    // line or a line's head no account.
    std::vector<output::PivotHead> heads;
    bool unheaded = false;
    for (const StructureLine &l : lines) {
        if (l.head)
            heads.push_back({*l.head, l.headName, l.headShort});
        else
            unheaded = true;
    }
    output::CodePivot pivot(std::move(heads));
    // The unheaded column has to be added before size() is read, since k sets the length of the
    // records and the range of the totals.
    if (unheaded)
        pivot.addUnheadedColumn();
    const int k = pivot.size();

    FrameList out;
    // The outer name becomes a group heading, so only the inner name and the due date stand before
    // the heads.
    out.columns = d.columns.mid(0, 2);
    for (const QString &h : pivot.headings())
        out.columns << amountColumn(h);
    out.columns << amountColumn(QStringLiteral("TOTAL"));

    // A record per structure (class and fee month), its lines added by head.
    std::vector<ListRecord> records;
    qint64 lastClass = -1, lastMonth = -1;
    for (const StructureLine &l : lines) {
        // The test for an empty list starts the first record whatever its codes are, so the -1
        // values need not be impossible codes. A change in either code starts the next one.
        if (records.empty() || l.classCode != lastClass || l.monthNo != lastMonth) {
            lastClass = l.classCode;
            lastMonth = l.monthNo;
            ListRecord r;
            // Key 0 is the code of the outer side and key 1 its name, which the group heading
            // reads below. The inner name goes into the first cell.
            r.keys << QString::number(byClass ? l.classCode : l.monthNo) << (byClass ? l.className : l.monthName);
            // Name, due date, k heads and the total make k + 3 cells. With 2 heads there are 5
            // cells, and amounts[0] to amounts[2] go to cells 2 to 4.
            r.cells = QStringList(k + 3, QString());
            r.cells[0] = byClass ? l.monthName : l.className;
            // The due date comes from the first line of the record; later lines add only amounts.
            r.cells[1] = l.due.isNull() ? QString() : l.due.format(QStringLiteral("dd/MM/yy"));
            r.amounts.assign(size_t(k + 1), Money());
            records.push_back(std::move(r));
        }
        ListRecord &r = records.back();
        // A line without a head goes to column 0, the place of the unheaded column.
        const int col = l.head ? pivot.indexOf(*l.head) : (pivot.hasUnheaded() ? 0 : -1);
        const Money amount = l.amount.value_or(Money());
        if (col >= 0)
            r.amounts[size_t(col)] += amount;
        // The total is added outside the test, so it includes an amount that found no head column.
        r.amounts[size_t(k)] += amount;
    }
    // The texts are written once all lines are in. Unlike in the summary, a head that the
    // structure lacks shows a zero amount, not an empty cell.
    for (ListRecord &r : records)
        for (int i = 0; i <= k; ++i)
            r.cells[i + 2] = r.amounts[size_t(i)].toString();

    output::GroupedListSpec spec = frameSpec(d, out.columns);
    // With 2 heads these are columns 2, 3 and 4, the last being TOTAL. Columns 0 and 1 hold a name
    // and a date and cannot be summed.
    for (int c = 2; c <= k + 2; ++c)
        spec.totalColumns << c;
    output::GroupLevel group;
    group.heading = [](const ListRecord &first) { return QStringList{first.keys.value(1)}; };
    group.headingColour = output::RowColour::YellowFirstCell;
    group.total = {QStringLiteral("TOTAL"), output::RowColour::None};
    group.totalFrom = 2;
    group.blankBetween = true;
    spec.levels = {group};
    spec.grand = {QStringLiteral("GRAND TOTAL"), output::RowColour::None};
    // With a single group its own TOTAL already gives the whole sum.
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = true;
    out.rows = output::buildGroupedList(spec, records).rows;
    return out;
}

// ---- the runs ---------------------------------------------------------------------------

picklists::ReportOptions feeStructureOptions(db::Connection &cnn, StructureOrder order)
{
    picklists::OptionList classes =
        picklists::optionListFromQuery(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode"));
    classes.caption = QStringLiteral("CLASSES");
    picklists::OptionList months = picklists::optionListFromQuery(
        cnn, QStringLiteral("SELECT FeeMonthname, FeeMonthno FROM FeeMonth ORDER BY FeeMonthno"));
    months.caption = QStringLiteral("FEE MONTHS");
    picklists::ReportOptions o;
    // List1 is the outer side of the order and List2 the inner one; the summary takes its columns
    // from List2. The build function has to undo this swap.
    o.List1 = order == StructureOrder::ClassMonth ? classes : months;
    o.List2 = order == StructureOrder::ClassMonth ? months : classes;
    return o;
}

RegisterDescription feeStructureRegister(bool detail, StructureOrder order)
{
    const bool byClass = order == StructureOrder::ClassMonth;
    RegisterDescription d;
    d.menuKey = QString::fromLatin1(detail ? (byClass ? kStructureDetailClassMonthKey : kStructureDetailMonthClassKey)
                                           : (byClass ? kStructureSummaryClassMonthKey : kStructureSummaryMonthClassKey));
    d.title = detail ? kDetailTitle : kSummaryTitle;
    d.options = FrameOptions::Own;
    // The order is captured by value because the description, and this function with it, outlives
    // the call.
    d.fillOptions = [order](db::Connection &cnn, const FrameChoice &) { return feeStructureOptions(cnn, order); };
    d.needsList1 = true; // no class (fee month) at all: nothing
    d.firstRows = detail ? 2 : 1;
    d.closingRow = true;
    d.currentCol = 1;
    // The TOTAL column here serves the grid before a run; the builders keep just the columns in
    // front of it.
    if (detail)
        d.columns << nameColumn(byClass ? QStringLiteral("CLASS/FEE-MONTH NAME") : QStringLiteral("FEE-MONTH/CLASS NAME"),
                                2000)
                  << nameColumn(QStringLiteral("DUE DATE"), 1100) << amountColumn(QStringLiteral("TOTAL"));
    else
        d.columns << (byClass ? nameColumn(QStringLiteral("CLASS NAME"), 2000)
                              : nameColumn(QStringLiteral("FEE-MONTH NAME"), 2500))
                  << amountColumn(QStringLiteral("TOTAL"));
    d.build = [detail, order](db::Connection &cnn, const FrameChoice &c, FrameProgress &progress) {
        // The description is made afresh because d cannot be captured while it is still being
        // filled. The call does not recurse further, as it stores its build function without
        // running it.
        const RegisterDescription self = feeStructureRegister(detail, order);
        const bool byClass = order == StructureOrder::ClassMonth;
        // For the month then class order List1 holds the months, so the lists are swapped back and
        // the readers always get classes first.
        const picklists::OptionAnswer &classList = byClass ? c.options.List1 : c.options.List2;
        const picklists::OptionAnswer &monthList = byClass ? c.options.List2 : c.options.List1;
        const QList<qint64> classes = classList.chosenData(), months = monthList.chosenData();
        if (detail) {
            const std::vector<StructureLine> lines = readFeeStructureLines(cnn, order, classes, months);
            // The rows are already read, so the whole count is reported in one step.
            progress.start(int(lines.size()));
            progress.advance(int(lines.size()));
            return buildFeeStructureDetail(self, order, lines);
        }
        // The items are passed with their texts because the summary needs the headings as well as
        // the codes.
        QList<picklists::OptionItem> columns;
        for (int i : c.options.List2.chosen())
            columns << c.options.List2.items.at(i);
        const std::vector<StructureSum> sums = readFeeStructureSums(cnn, order, classes, months);
        progress.start(int(sums.size()));
        progress.advance(int(sums.size()));
        return buildFeeStructureSummary(self, order, columns, sums);
    };
    return d;
}

// These four functions take no arguments, so the table below can hold them as plain function
// pointers.
output::FrmRaridiRegister *ShowFeeStructureSummaryClassMonthWise()
{
    return runRegister(feeStructureRegister(false, StructureOrder::ClassMonth));
}
output::FrmRaridiRegister *ShowFeeStructureSummaryMonthClassWise()
{
    return runRegister(feeStructureRegister(false, StructureOrder::MonthClass));
}
output::FrmRaridiRegister *ShowFeeStructureDetailClassMonthWise()
{
    return runRegister(feeStructureRegister(true, StructureOrder::ClassMonth));
}
output::FrmRaridiRegister *ShowFeeStructureDetailMonthClassWise()
{
    return runRegister(feeStructureRegister(true, StructureOrder::MonthClass));
}

void registerFeeStructureRegisters(ui::ScreenRegistry &registry)
{
    struct Item {
        const char *key;
        const char *title;
        output::FrmRaridiRegister *(*run)();
    };
    const Item items[] = {
        {kStructureSummaryClassMonthKey, "Fee Structure Summary - Class/Month Wise", ShowFeeStructureSummaryClassMonthWise},
        {kStructureSummaryMonthClassKey, "Fee Structure Summary - Month/Class Wise", ShowFeeStructureSummaryMonthClassWise},
        {kStructureDetailClassMonthKey, "Fee Structure Detail - Class/Month Wise", ShowFeeStructureDetailClassMonthWise},
        {kStructureDetailMonthClassKey, "Fee Structure Detail - Month/Class Wise", ShowFeeStructureDetailMonthClassWise},
    };
    // Each run opens a register window of its own; the registry keeps none.
    for (const Item &i : items)
        registry.registerScreen(QString::fromLatin1(i.key), QString::fromLatin1(i.title), [run = i.run]() -> QWidget * {
            // The pointer was copied into the capture, as the table of items is gone once
            // registration ends.
            run();
            return nullptr;
        });
}

} // namespace raridi::registers
