/*
 * Carries a register from its description to a filled window: the criteria are asked, the rows are
 * built under a read snapshot, and the grid is filled before the window is shown. runRegister
 * chains the steps and stops when the criteria or the rows are missing; the one FrameChoice feeds
 * both the builder and the title. While the builder runs, the snapshot is also held in a
 * thread-local slot, where frameMoment finds it. The remaining functions help builders with the
 * query condition, the progress count, cell texts, sorting and the month and class grouping.
 */
#include "registers/RegisterFrame.h"

#include "common/AppState.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "registers/ListTypes.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace raridi::registers {

// ---- Criteria -------------------------------------------------------------------------

MonthClassCriteria monthClassCriteria(const FrameChoice &choice)
{
    const picklists::ReportOptionsResult &o = choice.options;
    MonthClassCriteria c;
    c.months = o.List1.chosenTexts();
    c.classes = o.List2.chosenTexts();
    // With no section ticked the optional stays unset and the condition is left out. Listing all
    // section names instead would drop rows whose section is null, since null never satisfies IN.
    if (o.List3.ticked.contains(true))
        c.sections = o.List3.chosenTexts();
    c.payments = o.checked;
    return c;
}

FrameCondition monthClassCondition(const MonthClassCriteria &c, const QString &monthColumn,
                                   const QString &classColumn, const QString &sectionColumn)
{
    FrameCondition out;
    // Appends the condition text and its values in the same step, so the placeholders and params
    // keep one order. Months April and May with class V give two placeholders, then one, and the
    // values April, May, V.
    auto in = [&out](const QString &column, const QStringList &names) {
        db::Params values;
        for (const QString &n : names)
            values.emplace_back(n);
        const picklists::InList list = picklists::inValues(std::move(values));
        if (!out.sql.isEmpty())
            out.sql += QStringLiteral(" AND ");
        out.sql += column + QLatin1Char(' ') + list.sql;
        out.params.insert(out.params.end(), list.params.begin(), list.params.end());
    };
    in(monthColumn, c.months);
    in(classColumn, c.classes);
    if (c.sections)
        in(sectionColumn, *c.sections);
    return out;
}

// ---- Progress -------------------------------------------------------------------------

void FrameProgress::start(int records)
{
    // With 97 records the total is 100: the bar starts at 1 percent, stands at 98 after the
    // records and at 99 once the builder has taken its closing step, and finish brings it to 100.
    // A negative count is taken as 0.
    total_ = std::max(records, 0) + 3;
    step_ = 1;
    show();
}

void FrameProgress::advance(int steps)
{
    // Negative steps are ignored and the step stops at the total, so the bar neither runs
    // backwards nor passes 100.
    step_ = std::min(step_ + std::max(steps, 0), total_);
    show();
}

void FrameProgress::finish()
{
    // A builder that never called start gets a run of no records here, because show does nothing
    // while the total is 0.
    if (total_ == 0)
        start(0);
    advance();
}

void FrameProgress::show()
{
    // The bar is set (and drawn) when the percent it shows moves, not once per record.
    if (bar_ && total_ > 0 && int(std::lround(value())) != shown_) {
        shown_ = int(std::lround(value()));
        bar_->setValue(value());
    }
    // The observer is told on each call, also when the rounded percent has not moved or there is
    // no bar.
    if (observer_ && total_ > 0)
        observer_(value());
}

// ---- The run --------------------------------------------------------------------------

namespace {

// The hook lives in a function-local static, created on first use and shared by all threads.
std::function<void()> &readStepHook()
{
    static std::function<void()> hook;
    return hook;
}

// The option window of the month/class registers: the fee months by number, the
// classes and sections by name, each item carrying its code.
picklists::ReportOptions monthClassOptions(db::Connection &cnn, const QString &checkCaption)
{
    picklists::ReportOptions o;
    o.List1 = picklists::optionListFromQuery(
        cnn, QStringLiteral("SELECT FeeMonthname, FeeMonthno FROM FeeMonth ORDER BY FeeMonthno"));
    o.List2 = picklists::optionListFromQuery(
        cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY upper(Class), Classcode"));
    o.List3 = picklists::optionListFromQuery(
        cnn, QStringLiteral("SELECT [Section], Sectioncode FROM [Section] ORDER BY upper([Section]), Sectioncode"));
    o.List1.visible = o.List2.visible = o.List3.visible = true;
    o.Check1Caption = checkCaption;
    return o;
}

// The run's moment, while a builder reads in it.
struct FrameMoment {
    // Used for its address alone, to tell whether a caller asks about the same connection.
    const db::Connection *cnn = nullptr;
    db::ReadSnapshot *moment = nullptr;
};
// One slot per thread, so a run on one thread is not seen from another. It is empty except while
// buildFrameList is inside a builder.
thread_local FrameMoment currentMoment;

} // namespace

db::ReadSnapshot *frameMoment(const db::Connection &cnn)
{
    return currentMoment.cnn == &cnn ? currentMoment.moment : nullptr;
}

void frameReadStep()
{
    if (readStepHook())
        readStepHook()();
}

// An empty function removes the hook, and frameReadStep then does nothing.
void setFrameReadStepHook(std::function<void()> hook) { readStepHook() = std::move(hook); }

QString frameTitle(const RegisterDescription &d, const FrameChoice &choice)
{
    if (d.titleOf)
        return d.titleOf(choice);
    if (d.askDates)
        return d.title + QStringLiteral(" From ") + dateCell(choice.from) + QStringLiteral(" To ") + dateCell(choice.to);
    return d.title;
}

std::optional<FrameChoice> askFrameCriteria(const RegisterDescription &d)
{
    FrameChoice choice;
    if (d.askDates) {
        const std::optional<picklists::DatePeriod> period = picklists::ShowDatePeriodDialog();
        if (!period)
            return std::nullopt; // Esc: nothing runs on an earlier period
        choice.from = period->from;
        choice.to = period->to;
    }
    if (d.options == FrameOptions::None)
        return choice;
    picklists::ReportOptions options;
    try {
        // The period is already in choice at this point, so a register's own lists can depend on
        // it. Own without a fillOptions gives an empty set of options.
        options = d.options == FrameOptions::MonthClass ? monthClassOptions(common::Cnn(), d.checkCaption)
                  : d.fillOptions                        ? d.fillOptions(common::Cnn(), choice)
                                                         : picklists::ReportOptions();
    } catch (const std::exception &e) {
        output::notShown(frameTitle(d, choice), e);
        return std::nullopt;
    }
    // A caption set by fillOptions wins over the one in the description. The month and class
    // options have taken theirs already.
    if (d.options == FrameOptions::Own && !d.checkCaption.isEmpty() && options.Check1Caption.isEmpty())
        options.Check1Caption = d.checkCaption;
    if (!d.entryCaption.isEmpty()) {
        options.Label1Caption = d.entryCaption;
        options.Text1 = d.entryText;
    }
    choice.options = picklists::ShowReportOptions(options);
    // Reject ends the run; so does Accept on an empty first list (no fee months).
    if (!choice.options || (d.needsList1 && choice.options.List1.items.isEmpty()))
        return std::nullopt;
    return choice;
}

// Rows laid out in blocks take precedence: if laid holds anything, rows is not looked at. The
// result is a copy in either case, so changing it leaves the list as it was.
std::vector<output::ListRow> FrameList::listedRows() const
{
    if (laid.empty())
        return rows;
    std::vector<output::ListRow> out;
    out.reserve(laid.size());
    for (size_t i = 0; i < laid.size(); ++i)
        out.push_back(laid.row(i));
    return out;
}

std::optional<FrameList> buildFrameList(const RegisterDescription &d, db::Connection &cnn, const FrameChoice &choice)
{
    // Declared outside the try block so that the handler can still close it. Without a bar,
    // FrameProgress gets null and only counts.
    std::unique_ptr<picklists::ProgressWindow> bar;
    if (d.progress)
        bar = std::make_unique<picklists::ProgressWindow>(QString::fromLatin1(picklists::ProgressCaption));
    FrameProgress progress(bar.get());
    try {
        FrameList list;
        {
            db::ReadSnapshot moment(cnn, d.readAside); // every statement of the run sees one moment
            // Publishes the snapshot for frameMoment and puts the earlier value back on leaving,
            // also when the builder throws. Being declared after moment, it is destroyed first, so
            // the slot does not point to a snapshot that has ended; keeping the old value lets one
            // run take place inside another.
            struct Current {
                explicit Current(FrameMoment now) : was(currentMoment) { currentMoment = now; }
                ~Current() { currentMoment = was; }
                FrameMoment was;
            } current({&cnn, &moment});
            list = d.build(cnn, choice, progress);
        }
        // The snapshot has ended with the block above, so the last step is shown after reading is
        // over.
        progress.finish();
        return list;
    } catch (const std::exception &e) {
        // The bar would otherwise stay open until the return, behind the message that follows.
        if (bar)
            bar->close();
        output::notShown(frameTitle(d, choice), e);
        return std::nullopt;
    }
}

namespace {

// own is null when the caller keeps its list, and the rows are then copied into the grid.
// Otherwise own points to the same object as list and its rows are moved out, while the columns
// are still read through list.
output::FrmRaridiRegister *showList(const RegisterDescription &d, const QString &title, const FrameList &list,
                                    FrameList *own)
{
    auto *w = new output::FrmRaridiRegister;
    w->hide();
    ui::FlexGrid &grid = *w->MSHFlexGrid1;
    if (own && !own->laid.empty())
        output::fillGroupedGrid(grid, list.columns, std::move(own->laid));
    else if (own)
        output::fillGroupedGrid(grid, list.columns, std::move(own->rows));
    else if (!list.laid.empty())
        output::fillGroupedGrid(grid, list.columns, output::ListRows(list.laid));
    else
        output::fillGroupedGrid(grid, list.columns, list.rows);
    // A list without rows or with too few columns has no such cell, so the current cell is then
    // left alone.
    if (grid.Rows() > 1 && d.currentCol < grid.Cols()) {
        grid.setRow(1);
        grid.setCol(d.currentCol);
    }
    w->setTitle(title);
    // The rights are applied before showRegister, so the window does not appear without them.
    users::ApplyFormRights(w, d.menuKey);
    w->showRegister();
    return w;
}

} // namespace

output::FrmRaridiRegister *showFrameList(const RegisterDescription &d, const QString &title, const FrameList &list)
{
    return showList(d, title, list, nullptr);
}

output::FrmRaridiRegister *showFrameList(const RegisterDescription &d, const QString &title, FrameList &&list)
{
    // Inside the function the named parameter is an lvalue, so its address can be passed as the
    // list to empty. The caller must not count on its rows afterwards.
    return showList(d, title, list, &list);
}

output::FrmRaridiRegister *runRegister(const RegisterDescription &d)
{
    const std::optional<FrameChoice> choice = askFrameCriteria(d);
    if (!choice)
        return nullptr;
    std::optional<FrameList> list = buildFrameList(d, common::Cnn(), *choice);
    if (!list)
        return nullptr;
    return showFrameList(d, frameTitle(d, *choice), std::move(*list));
}

// ---- Rows -----------------------------------------------------------------------------

output::GroupedListSpec frameSpec(const RegisterDescription &d, const QList<ListColumn> &columns)
{
    // The levels are left for the caller to add; just the columns and the empty first and last
    // rows come from the description.
    output::GroupedListSpec spec;
    spec.columns = columns;
    spec.blankFirst = d.firstRows >= 2;
    spec.blankLast = d.closingRow;
    return spec;
}

QString dateCell(const Date &d)
{
    if (d.isNull())
        return QString();
    // "dd/mm/yy", written straight (a register writes thousands of them).
    const int day = d.day(), month = d.month(), year = std::abs(d.year()) % 100;
    // Each part is padded to two digits and the century is dropped: 5 April 2024 becomes 05/04/24.
    const QChar text[8] = {QChar(u'0' + day / 10),   QChar(u'0' + day % 10),  QChar(u'/'), QChar(u'0' + month / 10),
                           QChar(u'0' + month % 10), QChar(u'/'),             QChar(u'0' + year / 10),
                           QChar(u'0' + year % 10)};
    // The length is given because the array has no terminating null.
    return QString(text, 8);
}

// The flag matters for a missing amount alone; a stored zero is formatted like any other amount.
QString moneyCell(const std::optional<Money> &m, bool zeroWhenMissing)
{
    if (m)
        return m->toString();
    return zeroWhenMissing ? Money().toString() : QString();
}

QString plainNumber(Money m)
{
    QString s = m.toString();
    if (s.endsWith(QLatin1String(".00")))
        s.chop(3);
    else if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

QString numberCell(const std::optional<qint64> &n) { return n ? QString::number(*n) : QString(); }

// ---- The month/class grouping ---------------------------------------------------------

namespace {

// Two empty names are equal, and an empty one sorts before any other. Names that differ in case
// alone also compare equal, which leaves the decision to the codes.
int compareNames(const QString &a, const QString &b)
{
    // A missing (or empty) name first, then the names upper-cased character by character.
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    return QString::compare(a.toUpper(), b.toUpper(), Qt::CaseSensitive);
}

// Compares instead of subtracting, since a 64-bit difference could overflow or be cut when
// returned as int.
int compareCodes(qint64 a, qint64 b) { return a < b ? -1 : a > b ? 1 : 0; }

} // namespace

// The first difference decides, with the code right after its name, so the records of two classes
// both named V do not mix. Months sort by name and not by calendar: April, August, December.
int compareMonthClass(const MonthClassKey &a, const MonthClassKey &b)
{
    if (int c = compareNames(a.monthName, b.monthName))
        return c;
    if (int c = compareCodes(a.monthNo, b.monthNo))
        return c;
    if (int c = compareNames(a.className, b.className))
        return c;
    if (int c = compareCodes(a.classCode, b.classCode))
        return c;
    if (int c = compareNames(a.sectionName, b.sectionName))
        return c;
    return compareCodes(a.sectionCode, b.sectionCode);
}

QStringList monthClassKeys(const MonthClassKey &k, std::optional<qint64> bill)
{
    // Class and section share one key, so a change of either starts a new class group. The bar
    // keeps the codes apart: class 1 with section 12 and class 11 with section 2 would both read
    // 112 without it.
    QStringList keys{QString::number(k.monthNo),
                     QString::number(k.classCode) + QLatin1Char('|') + QString::number(k.sectionCode)};
    if (bill)
        keys << QString::number(*bill);
    return keys;
}

// keyOf returns a reference, so the keys behind it must live until the spec has been used. The
// grouping and keyOf are captured by value, because the callbacks outlast this call.
output::GroupedListSpec monthClassSpec(const RegisterDescription &d, const QList<ListColumn> &columns,
                                       const MonthClassGrouping &g,
                                       std::function<const MonthClassKey &(int tag)> keyOf)
{
    output::GroupedListSpec spec = frameSpec(d, columns);
    spec.totalColumns = g.totalColumns;
    // Wraps the register's optional function, so an unset one is skipped rather than called, which
    // would throw.
    auto adjust = [g](ListRow &row, const ListRecord &) {
        if (g.adjust)
            g.adjust(row);
    };

    GroupLevel month;
    month.heading = [keyOf](const ListRecord &r) { return QStringList{keyOf(r.tag).monthName}; };
    month.headingColour = RowColour::YellowFirstCell;
    month.total = {QStringLiteral("MONTH TOTAL"), RowColour::None};
    month.countInnerGroups = true; // a month counts its class groups
    month.blankBetween = true;     // a spacer before every month but the first
    month.adjust = adjust;

    GroupLevel cls;
    cls.heading = [keyOf](const ListRecord &r) {
        const MonthClassKey &k = keyOf(r.tag);
        return QStringList{QStringLiteral("CLASS : ") + k.className + QLatin1Char(' ') + k.sectionName};
    };
    cls.headingColour = RowColour::BoldUnderlineFirstCell;
    cls.total = {QStringLiteral("CLASS TOTAL"), RowColour::None};
    // Without the bill level there is no inner group to count, so the class counts its records.
    cls.countInnerGroups = g.billLevel; // a class counts its bills
    cls.adjust = adjust;
    // The levels stand in the order of the keys from monthClassKeys. They are copied here, so
    // month and cls must be complete by this line.
    spec.levels = {month, cls};

    if (g.billLevel) {
        // The innermost level has no heading of its own. It needs the third key, so records must
        // be keyed with their bill number when billLevel is set.
        GroupLevel bill;
        bill.total = {QStringLiteral("BILL TOTAL"), RowColour::None};
        bill.firstRowOnly = g.billColumns;
        bill.adjust = adjust;
        spec.levels.push_back(bill);
    }
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::None};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = true;
    // The grand total takes a callback without a record, hence a second wrapper around the same
    // function.
    spec.adjustGrand = [g](ListRow &row) {
        if (g.adjust)
            g.adjust(row);
    };
    return spec;
}

} // namespace raridi::registers
