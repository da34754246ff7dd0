#include "registers/ModStudentReports.h"

#include "common/AppState.h"
#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "output/ReportStep.h"
#include "picklists/Dialogs.h"
#include "registers/FeeOutstanding.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <optional>

namespace raridi::registers {

namespace {

// The choice lists: classes by name, fee months by number; the text field, the code field.
struct ChoiceQuery {
    const char *sql;
    const char *text;
    const char *code;
};
const ChoiceQuery kClassesAdmitted{"SELECT DISTINCT c.Class AS Classname, c.Classcode AS Classcode FROM Admission a "
                                   "INNER JOIN Class c ON a.Classcode = c.Classcode ORDER BY c.Class, c.Classcode",
                                   "Classname", "Classcode"};
const ChoiceQuery kClassesBilled{"SELECT DISTINCT c.Class AS Classname, c.Classcode AS Classcode FROM StudentFeestruct b "
                                 "INNER JOIN Class c ON b.Classcode = c.Classcode ORDER BY c.Class, c.Classcode",
                                 "Classname", "Classcode"};
const ChoiceQuery kMonthsBilled{"SELECT DISTINCT f.Feemonthname AS Feemonthname, f.Feemonthno AS Feemonthno "
                                "FROM StudentFeestruct b INNER JOIN Feemonth f ON b.Feemonth = f.Feemonthno "
                                "ORDER BY f.Feemonthno",
                                "Feemonthname", "Feemonthno"};
const ChoiceQuery kAllMonths{"SELECT Feemonthname, Feemonthno FROM Feemonth ORDER BY Feemonthno", "Feemonthname",
                             "Feemonthno"};

picklists::OptionList fill(const ChoiceQuery &q)
{
    return output::FillReportChoiceList(common::Cnn(), QString::fromLatin1(q.sql), QString::fromLatin1(q.text),
                                        QString::fromLatin1(q.code));
}

struct Choice {
    QList<qint64> first, second; // the chosen codes of List1 and List2
    int steps = 0;               // the progress total: the chosen items (product of both) + 3
};

// The option window with one or two lists; none when Reject ends it, or when a list
// it offers is empty.
std::optional<Choice> choose(output::FrmReports &w, const QString &title, const ChoiceQuery &first,
                             const ChoiceQuery *second)
{
    picklists::ReportOptions options;
    try {
        options.List1 = fill(first);
        if (second)
            options.List2 = fill(*second);
    } catch (const std::exception &e) {
        output::notShown(title, e);
        return std::nullopt;
    }
    const picklists::ReportOptionsResult answer = picklists::ShowReportOptions(options, &w);
    if (!answer || answer.List1.items.isEmpty() || (second && answer.List2.items.isEmpty()))
        return std::nullopt;
    Choice c;
    c.first = answer.List1.chosenData();
    c.second = answer.List2.chosenData();
    c.steps = output::chosenOrAll(answer.List1) * (second ? output::chosenOrAll(answer.List2) : 1) + 3;
    return c;
}

bool allowed(const char *rightKey) { return users::checkRight(QString::fromLatin1(rightKey), users::Role::Open); }

// Builds the list with the progress stepped: the start, one step per chosen item, the
// rows laid out, the totals.
void run(output::FrmReports &w, const QString &title, const char *rightKey, int steps,
         const std::function<output::ReportList()> &build)
{
    output::runReport(w, title, QString::fromLatin1(rightKey), [&](picklists::ProgressWindow &bar) {
        output::ReportProgress progress(&bar);
        progress.StartReportProgress(steps);
        output::ReportList list = build();
        for (int i = 1; i < steps; ++i) // the chosen items, the rows laid out, the totals: 100
            progress.AdvanceReportProgress();
        return list;
    });
}

void crossTab(output::FrmReports &w, CrossTabReport report, const QString &title, const char *rightKey)
{
    if (!allowed(rightKey))
        return;
    const std::optional<Choice> c = choose(w, title, kClassesBilled, &kMonthsBilled);
    if (!c)
        return;
    const output::HeadingMeasure measure = output::measureInFont(w.MSHFlexGrid1);
    run(w, title, rightKey, c->steps, [&] {
        return buildCrossTab(report, readCrossTab(common::Cnn(), report, c->first, c->second), measure);
    });
}

} // namespace

void ShowMiscFeeOutstandingMonthWise(output::FrmReports &w)
{
    const char *right = "mnuDBillRpt(13)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("MONTHLY FEE OUTSTANDING REPORT");
    const std::optional<Choice> c = choose(w, title, kMonthsBilled, nullptr);
    if (!c)
        return;
    run(w, title, right, c->steps, [&] { return buildOutstandingByMonth(readOutstandingByMonth(common::Cnn(), c->first)); });
}

void ShowMiscStudentsOutstandingClassWise(output::FrmReports &w)
{
    const char *right = "mnuAdmission(9)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("STUDENTS OUTSTANDING REPORT [ CLASS WISE ]");
    const std::optional<picklists::DatePeriod> period = picklists::ShowDatePeriodDialog(&w);
    if (!period)
        return; // Esc: nothing runs on an old period
    const std::optional<Choice> c = choose(w, title, kClassesAdmitted, nullptr);
    if (!c)
        return;
    run(w, title, right, c->steps, [&] {
        return buildStudentBalances(readStudentBalances(common::Cnn(), c->first, period->from, period->to));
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
    run(w, title, right, c->steps, [&] {
        return buildOutstandingByMonthClass(readOutstandingByMonthClass(common::Cnn(), c->first, c->second));
    });
}

void ShowMiscSalesOutstandings(output::FrmReports &w)
{
    const char *right = "mnusalesledger(0)";
    if (!allowed(right))
        return;
    run(w, QStringLiteral("SALES OUTSTANDING REPORT"), right, 3,
        [] { return buildSalesOutstanding(readSalesOutstanding(common::Cnn())); });
}

void ShowMiscDemandBillSummaryMonthClassWise(output::FrmReports &w)
{
    const char *right = "mnuDBillRpt(2)";
    if (!allowed(right))
        return;
    const QString title = QStringLiteral("STUDENTS DEMAND BILLS REPORT [ CLASS WISE ]");
    const std::optional<Choice> c = choose(w, title, kClassesAdmitted, &kMonthsBilled);
    if (!c)
        return;
    run(w, title, right, c->steps,
        [&] { return buildDemandBillSummary(readDemandBills(common::Cnn(), c->first, c->second)); });
}

void ShowMiscClassDemandBillStructure(output::FrmReports &w)
{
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
