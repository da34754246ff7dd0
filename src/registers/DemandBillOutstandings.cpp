/*
 * Defines four registers of unpaid demand bills and binds them, with the monthly class bills, to
 * their menu keys. A menu call runs the register's description, whose `build` callback reads the
 * records from the connection and then lays them out as a FrameList. Three registers do this
 * through readThenBuild; the month/class one with heads in columns reads and lays out in a single
 * shared call. The descriptions and the cross-tab layout are made once and shared by reference.
 * The row builders look their own description up again, so they must run after the descriptions
 * are made, not while they are being made.
 */
#include "registers/DemandBillOutstandings.h"
#include "registers/ListTypes.h"

#include "registers/ClassBillSheet.h"
#include "registers/DemandBillParts.h"
#include "ui/ScreenRegistry.h"


namespace raridi::registers {

namespace {

ListColumn money(const char *heading) { return demandBillMoneyColumn(heading); }

// Each bill's cells and group keys, worked out once for all its lines.
struct BillParts {
    // Both lists run parallel to the bills, so a line's `bill` index finds its entry in either.
    std::vector<QStringList> cells, keys;
};
// With `billLevel` the bill number goes into the keys too, which sets the lines of two bills of
// one class apart; the caller must then also set `billLevel` on its grouping.
BillParts monthClassParts(const std::vector<BillRecord> &bills, bool billLevel)
{
    BillParts out;
    out.cells.reserve(bills.size());
    out.keys.reserve(bills.size());
    for (const BillRecord &b : bills) {
        out.cells.push_back(demandBillMonthClassCells(b));
        out.keys.push_back(monthClassKeys(b.key(), billLevel ? std::optional<qint64>(b.sno) : std::nullopt));
    }
    return out;
}

void step(FrameProgress *p)
{
    if (p)
        p->advance();
}

// Records read, one step each as the rows are built, then one for the rows.
void started(FrameProgress &p, size_t records) { p.start(int(records)); }
// A bill without lines still stands in `lines` as one record, so it counts as one step here and is
// advanced once by the builder.
size_t recordCount(const BillLines &l) { return l.lines.size(); }
size_t recordCount(const std::vector<BillRecord> &b) { return b.size(); }
// A builder that reads (read(cnn, choice)), then builds step by step (build(records, progress)).
template <class Read, class Build>
FrameBuilder readThenBuild(Read read, Build build)
{
    // `read` and `build` are captured by value because the description keeps this callback long
    // after makeDescription has returned.
    return [read, build](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
        const auto records = read(cnn, c);
        // The number of steps is known only after the read. With 200 records, `build` advances 200
        // times and the call after it once more.
        started(p, recordCount(records));
        FrameList list = build(records, &p);
        p.advance();
        return list;
    };
}

// The month/class registers' option window has no check box.
RegisterDescription monthClass(OutstandingRegister r, const char *title)
{
    RegisterDescription d;
    d.menuKey = outstandingMenuKey(r);
    d.title = QString::fromLatin1(title);
    d.options = FrameOptions::MonthClass;
    return d;
}

RegisterDescription makeDescription(OutstandingRegister r)
{
    using R = OutstandingRegister;
    // The last register leaves the switch by `break` and is made below it, so the function returns
    // a description on each path.
    switch (r) {
    case R::DateColumn: {
        RegisterDescription d;
        d.menuKey = outstandingMenuKey(r);
        d.title = QStringLiteral("Demand Bills Outstanding Detail");
        d.askDates = true;
        d.firstRows = 1;
        d.build = readThenBuild(
            [](db::Connection &cnn, const FrameChoice &c) {
                return readBillLinesByDate(cnn, c.from, c.to, LineFilter::Unpaid);
            },
            buildOutstandingDetailByDateInColumns);
        return d;
    }
    case R::MonthClassBill: {
        RegisterDescription d = monthClass(r, "Demand Bills Outstanding Summary ( Month/Class Wise )");
        d.build = readThenBuild(
            [](db::Connection &cnn, const FrameChoice &c) { return readUnpaidBillsByMonthClass(cnn, monthClassCriteria(c)); },
            buildOutstandingSummaryByMonthClass);
        return d;
    }
    case R::MonthClassRow: {
        RegisterDescription d = monthClass(r, "Demand Bills Outstanding Detail ( Month/Class Wise )");
        d.build = readThenBuild(
            [](db::Connection &cnn, const FrameChoice &c) {
                return readUnpaidBillLinesByMonthClass(cnn, monthClassCriteria(c));
            },
            buildOutstandingDetailByMonthClassInRows);
        return d;
    }
    case R::MonthClassColumn:
        break;
    }
    RegisterDescription d = monthClass(r, "Demand Bills Outstandings Detail ( Month/Class Wise )");
    // The shared call starts and advances the progress itself, so readThenBuild is not used. The
    // description is looked up when the callback runs: a look-up while this function is making it
    // would re-enter the initialisation of the static list in describedOnce.
    d.build = [](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
        return demandBillUnpaidMonthClassCrossTab(cnn, outstandingDescription(OutstandingRegister::MonthClassColumn),
                                                  monthClassCriteria(c), outstandingCrossTab(), p);
    };
    return d;
}

} // namespace

int outstandingMenuIndex(OutstandingRegister r)
{
    switch (r) {
    case OutstandingRegister::DateColumn: return 18;
    case OutstandingRegister::MonthClassBill: return 13;
    case OutstandingRegister::MonthClassRow: return 16;
    case OutstandingRegister::MonthClassColumn: break;
    }
    return 19;
}

// MonthClassRow, for example, gives "mnuDBillRpt(16)"; the same key goes into the description and
// the screen registry.
QString outstandingMenuKey(OutstandingRegister r) { return QStringLiteral("mnuDBillRpt(%1)").arg(outstandingMenuIndex(r)); }

const RegisterDescription &outstandingDescription(OutstandingRegister r)
{
    // The reference stays valid for the whole run. A register left out of kOutstandingRegisters
    // would get the first one's description.
    return describedOnce(kOutstandingRegisters, r, makeDescription);
}

const output::CrossTab &outstandingCrossTab()
{
    // The first list names the columns that follow a head's own amount, the second the closing
    // ones. Two heads therefore give 2 x 3 + 3 = 9 money columns.
    static const output::CrossTab t{{QStringLiteral("PAID"), QStringLiteral("BALANCE")},
                                    {QStringLiteral("TOTAL"), QStringLiteral("PAID"), QStringLiteral("BALANCE")},
                                    true,
                                    true};
    return t;
}

// ---- Reading ----------------------------------------------------------------------------

output::CodePivot readOutstandingHeadsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c,
                                                   const BillLines &unpaidBills)
{
    // Not const, because the heads are moved out of it into the pivot. Without the unheaded column
    // the amounts of lines that have no head account would find no column and be left out of the
    // row.
    BillHeads read = readBillHeadsByMonthClass(cnn, c, unpaidBills);
    output::CodePivot pivot(std::move(read.heads));
    if (read.unheaded)
        pivot.addUnheadedColumn();
    return pivot;
}

output::CodePivot readOutstandingHeadsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c)
{
    return readOutstandingHeadsByMonthClass(cnn, c, readUnpaidBillLinesByMonthClass(cnn, c));
}

// ---- Rows ---------------------------------------------------------------------------------

FrameList buildOutstandingDetailByDateInColumns(const BillLines &unpaidLines, FrameProgress *progress)
{
    // The heads come from the unpaid lines themselves, so a head with nothing unpaid in the period
    // gets no column.
    return demandBillDateCrossTab(outstandingDescription(OutstandingRegister::DateColumn), unpaidLines,
                                  demandBillHeads(unpaidLines), outstandingCrossTab(), false, progress);
}

FrameList buildOutstandingSummaryByMonthClass(const std::vector<BillRecord> &bills, FrameProgress *progress)
{
    const RegisterDescription &d = outstandingDescription(OutstandingRegister::MonthClassBill);
    QList<ListColumn> columns = demandBillMonthClassColumns();
    columns << demandBillBalanceColumns();
    std::vector<ListRecord> records;
    records.reserve(bills.size());
    for (size_t i = 0; i < bills.size(); ++i) {
        ListRecord r = demandBillMonthClassRecord(bills, i);
        addDemandBillBalance(r, bills[i]);
        records.push_back(std::move(r));
        step(progress);
    }
    MonthClassGrouping g;
    // The seven bill columns are 0 to 6, which puts AMOUNT, PAID and BALANCE at 7 to 9, in the
    // order addDemandBillBalance fills `amounts`. N.ITEMS and REMARKS follow and are not summed.
    g.totalColumns = {7, 8, 9};
    return demandBillMonthClassList(d, columns, g, bills, std::move(records));
}

FrameList buildOutstandingDetailByMonthClassInRows(const BillLines &lines, FrameProgress *progress)
{
    const RegisterDescription &d = outstandingDescription(OutstandingRegister::MonthClassRow);
    QList<ListColumn> columns = demandBillMonthClassColumns();
    columns << ListColumn{QStringLiteral("PARTICULARS"), 3000, 1, 1, 0} << money("AMOUNT") << money("PAID")
            << money("BALANCE");
    const BillParts parts = monthClassParts(lines.bills, true);
    std::vector<ListRecord> records;
    records.reserve(lines.lines.size());
    output::AmountTexts texts; // each amount's text once, shared by its cells
    for (const BillLineRecord &l : lines.lines) {
        ListRecord r;
        r.keys = parts.keys[l.bill];
        // Seven bill cells, the head's name and three amounts make 11.
        r.cells.reserve(11);
        for (const QString &c : parts.cells[l.bill])
            r.cells << c;
        // The line id decides, not the head: a line without a head still shows its amounts, under
        // an empty PARTICULARS.
        if (l.lineId) {
            // A missing value counts as zero: an amount of 500 with nothing recorded as paid shows
            // 500.00, 0.00 and 500.00. Fully paid lines of an unpaid bill appear as well, with a
            // balance of 0.00.
            const Money amount = l.amount.value_or(Money()), paid = l.paid.value_or(Money());
            r.cells << lines.headName(l) << texts(amount) << texts(paid) << texts(amount - paid);
            r.amounts = {amount, paid, amount - paid};
        } else {
            // A bill without lines: its row, nothing under PARTICULARS and the amounts.
            r.cells << QString() << QString() << QString() << QString();
            r.amounts = {Money(), Money(), Money()};
        }
        // The tag is the index by which demandBillMonthClassList finds the bill's month and class,
        // so `lines.bills` must be passed to it in the same order.
        r.tag = int(l.bill);
        records.push_back(std::move(r));
        step(progress);
    }
    MonthClassGrouping g;
    // One further right than in the summary, since PARTICULARS takes column 7.
    g.totalColumns = {8, 9, 10};
    g.billLevel = true;
    // Each record carries all seven bill cells; these are the columns the bill level treats as the
    // bill's own rather than the line's.
    g.billColumns = {0, 1, 2, 3, 4, 5, 6};
    return demandBillMonthClassList(d, columns, g, lines.bills, std::move(records));
}

// `heads` should cover the heads of `lines`, as amounts without a column are dropped; a head that
// none of these bills names shows zeros. The menu run does not pass through here but shares the
// same row layout, monthClassCrossTab.
FrameList buildOutstandingDetailByMonthClassInColumns(const output::CodePivot &heads, const BillLines &lines,
                                                       FrameProgress *progress)
{
    return demandBillMonthClassCrossTab(outstandingDescription(OutstandingRegister::MonthClassColumn), lines, heads,
                                        outstandingCrossTab(), progress);
}

// ---- From the menu ------------------------------------------------------------------------

output::FrmRaridiRegister *ShowOutstandingRegister(OutstandingRegister r)
{
    return runRegister(outstandingDescription(r));
}

void ShowDemandBillOutstandingsDateWiseHeadInColumn() { ShowOutstandingRegister(OutstandingRegister::DateColumn); }
void ShowDemandBillOutstandingsMonthClassBillWise() { ShowOutstandingRegister(OutstandingRegister::MonthClassBill); }
void ShowDemandBillOutstandingsMonthClassHeadInRow() { ShowOutstandingRegister(OutstandingRegister::MonthClassRow); }
void ShowDemandBillOutstandingsMonthClassHeadInColumn() { ShowOutstandingRegister(OutstandingRegister::MonthClassColumn); }

void registerDemandBillOutstandings(ui::ScreenRegistry &registry)
{
    const struct {
        OutstandingRegister which;
        void (*run)();
    } items[] = {
        {OutstandingRegister::DateColumn, ShowDemandBillOutstandingsDateWiseHeadInColumn},
        {OutstandingRegister::MonthClassBill, ShowDemandBillOutstandingsMonthClassBillWise},
        {OutstandingRegister::MonthClassRow, ShowDemandBillOutstandingsMonthClassHeadInRow},
        {OutstandingRegister::MonthClassColumn, ShowDemandBillOutstandingsMonthClassHeadInColumn},
    };
    // Each run opens a register window of its own; the registry keeps none.
    for (const auto &i : items)
        registry.registerScreen(outstandingMenuKey(i.which), outstandingDescription(i.which).title,
                                [run = i.run]() -> QWidget * {
                                    run();
                                    return nullptr;
                                });
    // This item is no OutstandingRegister: it has its own key and title constants and opens its
    // window without runRegister.
    registry.registerScreen(QString::fromLatin1(kMonthlyClassDemandBillsKey),
                            QString::fromLatin1(kMonthlyClassDemandBillsTitle), []() -> QWidget * {
                                ShowMonthlyClassDemandBills();
                                return nullptr;
                            });
}

} // namespace raridi::registers
