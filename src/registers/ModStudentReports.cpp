/*
 * Carries a menu item of the report window to a filled grid along one path: the right is checked,
 * the choices are asked, and run then calls a lambda that reads the records, announces their
 * number and builds the list from them. The SQL here serves only the choice lists; the report
 * records come from the read functions and are laid out by the build functions. The cross-tab
 * reports go through crossTab and differ in kind, title and right. Nothing is kept between two
 * calls, and every read goes through the shared connection of common::Cnn().
 */
#include "registers/ModStudentReports.h"

#include "common/AppState.h"
#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "output/ReportStep.h"
#include "picklists/Dialogs.h"
#include "registers/FeeOutstanding.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <algorithm>
#include <optional>

namespace raridi::registers {

namespace {

// The choice lists: classes by name, fee months by number; the text field, the code field.
struct ChoiceQuery {
    const char *sql;
    // Both names have to match the aliases in the SQL, as fill hands them over apart from the
    // statement; rename an alias and its name here together.
    const char *text;
    const char *code;
};
// The inner join offers only classes with at least one admission. DISTINCT works on name and code
// together, so two classes of the same name stay two entries, and the code in ORDER BY keeps their
// order fixed.
const ChoiceQuery kClassesAdmitted{"SELECT DISTINCT c.Class AS Classname, c.Classcode AS Classcode FROM Admission a "
                                   "INNER JOIN Class c ON a.Classcode = c.Classcode ORDER BY c.Class, c.Classcode",
                                   "Classname", "Classcode"};
// Offers classes with fee structure lines instead of admissions, so a class with pupils but no
// bills is left out of the cross-tab choices.
const ChoiceQuery kClassesBilled{"SELECT DISTINCT c.Class AS Classname, c.Classcode AS Classcode FROM StudentFeestruct b "
                                 "INNER JOIN Class c ON b.Classcode = c.Classcode ORDER BY c.Class, c.Classcode",
                                 "Classname", "Classcode"};
// Sorted by month number, not by name, so that the list follows the fee year and not the alphabet.
const ChoiceQuery kMonthsBilled{"SELECT DISTINCT f.Feemonthname AS Feemonthname, f.Feemonthno AS Feemonthno "
                                "FROM StudentFeestruct b INNER JOIN Feemonth f ON b.Feemonth = f.Feemonthno "
                                "ORDER BY f.Feemonthno",
                                "Feemonthname", "Feemonthno"};
// The fee months of a bill, this year's or one carried over (a pupil's old fee bill).
const ChoiceQuery kMonthsOwed{"SELECT f.Feemonthname AS Feemonthname, f.Feemonthno AS Feemonthno FROM Feemonth f "
                              "WHERE f.Feemonthno IN (SELECT b.Feemonth FROM StudentFeestruct b) "
                              "OR f.Feemonthno IN (SELECT o.Feemonth FROM Openingbalance o WHERE upper(o.Type) = 'M') "
                              "ORDER BY f.Feemonthno",
                              "Feemonthname", "Feemonthno"};
// Every fee month, billed or not; the month and class report therefore can be asked for a month
// that yields no records.
const ChoiceQuery kAllMonths{"SELECT Feemonthname, Feemonthno FROM Feemonth ORDER BY Feemonthno", "Feemonthname",
                             "Feemonthno"};

// May throw when the read fails; choose catches that, so call it inside a try block.
picklists::OptionList fill(const ChoiceQuery &q)
{
    return output::FillReportChoiceList(common::Cnn(), QString::fromLatin1(q.sql), QString::fromLatin1(q.text),
                                        QString::fromLatin1(q.code));
}

// Filled by choose and read by the lambdas given to run. A report with one list uses first alone.
struct Choice {
    QList<qint64> first, second; // the chosen codes of List1 and List2
    // Kept with the codes because the item count comes from the option window's answer, which is
    // gone once choose returns.
    int steps = 0;               // the progress total: the chosen items (product of both) + 3
};

// The option window with one or two lists; none when Reject ends it, or when a list
// it offers is empty.
std::optional<Choice> choose(output::FrmReports &w, const QString &title, const ChoiceQuery &first,
                             const ChoiceQuery *second)
{
    picklists::ReportOptions options;
    // The lists are read before run sets up its own reporting of failures, so an error here has to
    // be told in this function; the caller sees the same empty result as after Reject and just
    // returns.
    try {
        options.List1 = fill(first);
        if (second)
            options.List2 = fill(*second);
    } catch (const std::exception &e) {
        output::notShown(title, e);
        return std::nullopt;
    }
    // One call serves both forms: without a second query List2 stays as constructed, and the check
    // below leaves it out.
    const picklists::ReportOptionsResult answer = picklists::ShowReportOptions(options, &w);
    if (!answer || answer.List1.items.isEmpty() || (second && answer.List2.items.isEmpty()))
        return std::nullopt;
    Choice c;
    c.first = answer.List1.chosenData();
    c.second = answer.List2.chosenData();
    // The items are the pairs of both lists: 2 classes and 3 months give 2 * 3 + 3 = 9 steps. With
    // one list the factor is 1, so 4 months give 4 + 3 = 7.
    c.steps = output::chosenOrAll(answer.List1) * (second ? output::chosenOrAll(answer.List2) : 1) + 3;
    return c;
}

// Asked before any dialog, so that a user without the right is not led through choices for a
// report that will not be shown.
bool allowed(const char *rightKey) { return users::checkRight(QString::fromLatin1(rightKey), users::Role::Open); }

// Reads and builds the list with the progress stepped: the start (the window drawn
// before the read), one step per chosen item as the records read are handled (the
// records spread evenly over the items), one after the rows, one after the totals: 100.
// `steps` is the chosen items + 3; 0 for a report without lists, whose records take
// the place of the items once they are read: its bar stays empty until they are
// counted and then has its one scale.
using Build = std::function<output::ReportList(const RecordStep &recordStep, const std::function<void(size_t)> &records)>;
// The build function has to call records once with the count before the first recordStep, since
// the share of the bar is worked out from that count. The lambdas hold references to the locals
// here and to the caller's choices, so they must not outlive this call.
void run(output::FrmReports &w, const QString &title, const char *rightKey, int steps, const Build &build)
{
    output::runReport(w, title, QString::fromLatin1(rightKey), [&](picklists::ProgressWindow &bar) {
        output::ReportProgress progress(&bar);
        if (steps > 0)
            progress.StartReportProgress(std::max(steps, 3));
        // Takes the three fixed steps off again: 9 steps leave 6 items. The max keeps a total of 0
        // from going negative and turning into a huge size_t.
        size_t items = size_t(std::max(steps - 3, 0));
        size_t records = 0, handled = 0, itemsDone = 0;
        // Moves forward only and stops at items, so it may be called repeatedly with the same or a
        // larger target without stepping the bar twice for one item.
        auto advanceTo = [&](size_t done) {
            for (; itemsDone < std::min(done, items); ++itemsDone)
                progress.AdvanceReportProgress();
        };
        output::ReportList list = build(
            [&] {
                ++handled;
                // Multiplying before dividing keeps the integer share exact enough: with 6 items
                // and 4 records the targets are 1, 3, 4 and 6, so the last record always reaches
                // the full number. With no count given, the first step goes straight to the end
                // and avoids a division by zero.
                advanceTo(records ? handled * items / records : items);
            },
            [&](size_t n) {
                records = n;
                // With items equal to the record count, the share above becomes one step per
                // record. This is the late start of the bar; a report with lists has started it
                // already and must not start it again.
                if (steps == 0) {
                    items = n;
                    progress.StartReportProgress(int(n) + 3);
                }
            });
        // Needed when nothing was read: no record step ran, yet the bar must still pass all items
        // before the last two steps.
        advanceTo(items);                    // the chosen items without records
        progress.AdvanceReportProgress();    // the rows laid out
        progress.AdvanceReportProgress();    // the totals: 100
        return list;
    });
}

// The shared body of the cross-tab reports; report selects the kind for both reading and building,
// so the two calls below have to receive the same value.
void crossTab(output::FrmReports &w, CrossTabReport report, const QString &title, const char *rightKey)
{
    if (!allowed(rightKey))
        return;
    const std::optional<Choice> c = choose(w, title, kClassesBilled, &kMonthsBilled);
    if (!c)
        return;
    // Taken from the window's grid before the run, so that the layout can measure headings in the
    // font they are shown in without knowing the window.
    const output::HeadingMeasure measure = output::measureInFont(w.MSHFlexGrid1);
    run(w, title, rightKey, c->steps, [&](const RecordStep &step, const std::function<void(size_t)> &records) {
        const CrossTabData data = readCrossTab(common::Cnn(), report, c->first, c->second);
        records(data.bills.size());
        return buildCrossTab(report, data, measure, step);
    });
}

} // namespace

void ShowMiscFeeOutstandingMonthWise(output::FrmReports &w)
{
    const char *right = "mnuDBillRpt(13)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("MONTHLY FEE OUTSTANDING REPORT");
    // No second list, so the steps are the chosen months + 3.
    const std::optional<Choice> c = choose(w, title, kMonthsOwed, nullptr);
    if (!c)
        return;
    run(w, title, right, c->steps, [&](const RecordStep &step, const std::function<void(size_t)> &records) {
        const std::vector<OutstandingBill> bills = readOutstandingByMonth(common::Cnn(), c->first);
        records(bills.size());
        return buildOutstandingByMonth(bills, step);
    });
}

void ShowMiscStudentsOutstandingClassWise(output::FrmReports &w)
{
    const char *right = "mnuAdmission(9)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("STUDENTS OUTSTANDING REPORT [ CLASS WISE ]");
    // The period is asked before the classes; ending either dialog leaves before run is called, so
    // the grid is not touched.
    const std::optional<picklists::DatePeriod> period = picklists::ShowDatePeriodDialog(&w);
    if (!period)
        return; // Esc: nothing runs on an old period
    const std::optional<Choice> c = choose(w, title, kClassesAdmitted, nullptr);
    if (!c)
        return;
    run(w, title, right, c->steps, [&](const RecordStep &step, const std::function<void(size_t)> &records) {
        const std::vector<StudentBalance> rows = readStudentBalances(common::Cnn(), c->first, period->from, period->to);
        records(rows.size());
        return buildStudentBalances(rows, step);
    });
}

void ShowMiscFeeOutstandingMonthClassWise(output::FrmReports &w)
{
    const char *right = "mnuDBillRpt(13)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("STUDENTS OUTSTANDING REPORT [ CLASS WISE ]");
    const std::optional<Choice> c = choose(w, title, kClassesAdmitted, &kAllMonths);
    if (!c)
        return;
    run(w, title, right, c->steps, [&](const RecordStep &step, const std::function<void(size_t)> &records) {
        // Classes first, months second, in the order of the two queries given to choose. Both are
        // lists of qint64, so the compiler would accept them swapped.
        const std::vector<OutstandingBill> bills = readOutstandingByMonthClass(common::Cnn(), c->first, c->second);
        records(bills.size());
        return buildOutstandingByMonthClass(bills, step);
    });
}

void ShowMiscSalesOutstandings(output::FrmReports &w)
{
    const char *right = "mnusalesledger(0)";
    if (!allowed(right))
        return;
    // No list: the records read take the place of the chosen items.
    run(w, QStringLiteral("SALES OUTSTANDING REPORT"), right, 0,
        [&](const RecordStep &step, const std::function<void(size_t)> &records) {
            const std::vector<UnpaidInvoice> rows = readSalesOutstanding(common::Cnn());
            records(rows.size());
            return buildSalesOutstanding(rows, step);
        });
}

void ShowMiscDemandBillSummaryMonthClassWise(output::FrmReports &w)
{
    const char *right = "mnuDBillRpt(2)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("STUDENTS DEMAND BILLS REPORT [ CLASS WISE ]");
    // Offers billed months only, unlike the outstanding report by month and class, but classes
    // from the admissions; a chosen class may thus have no bill, and the bar is then filled by run
    // after the build.
    const std::optional<Choice> c = choose(w, title, kClassesAdmitted, &kMonthsBilled);
    if (!c)
        return;
    run(w, title, right, c->steps, [&](const RecordStep &step, const std::function<void(size_t)> &records) {
        const std::vector<OutstandingBill> bills = readDemandBills(common::Cnn(), c->first, c->second);
        records(bills.size());
        return buildDemandBillSummary(bills, step);
    });
}

void ShowMiscClassDemandBillStructure(output::FrmReports &w)
{
    // Shares its right with the detail report below, so a user who may open one may open the
    // other; the outstanding cross-tab has a key of its own.
    crossTab(w, CrossTabReport::Structure, QStringLiteral("CLASSES DEMAND BILLS STRUCTURE"), "mnuDBillRpt(10)");
}

void ShowMiscDemandBillDetailMonthWise(output::FrmReports &w)
{
    crossTab(w, CrossTabReport::Detail, QStringLiteral("CLASSES DEMAND BILLS DETAIL"), "mnuDBillRpt(10)");
}

void ShowMiscFeeOutstandingsBillHeadWise(output::FrmReports &w)
{
    crossTab(w, CrossTabReport::Outstanding, QStringLiteral("MONTHLY FEE OUTSTANDINGS [BILL WISE]"), "mnuDBillRpt(19)");
}

void registerStudentReports()
{
    // Pairs the menu item's name with its function. The name is plain text that the compiler can't
    // check, so a changed item name has to be changed here too.
    const struct {
        const char *item;
        output::GeneralReport report;
    } items[] = {
        {"mnumfeeout", ShowMiscFeeOutstandingMonthWise},
        {"mnusout", ShowMiscStudentsOutstandingClassWise},
        {"mnuhj", ShowMiscFeeOutstandingMonthClassWise},
        {"mnusalesout", ShowMiscSalesOutstandings},
        {"mnudbillmonthclass", ShowMiscDemandBillSummaryMonthClassWise},
        {"mnuclassfeestruct", ShowMiscClassDemandBillStructure},
        {"mnudemandbillsmonth", ShowMiscDemandBillDetailMonthWise},
        {"billsoutheadwise", ShowMiscFeeOutstandingsBillHeadWise},
    };
    for (const auto &i : items)
        output::registerGeneralReport(QString::fromLatin1(i.item), i.report);
}

} // namespace raridi::registers
