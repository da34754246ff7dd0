/*
 * Opens the library's screens from a task picker and runs the issue-return register. The register
 * asks for a period and then a status, reads the rows, and only then fills and shows its window,
 * so a cancelled choice or a failed read returns null before the grid is touched. The period lives
 * in the application state and is therefore the one offered to other users of those dates as well.
 */
#include "library/LibraryRegisters.h"

#include "common/AppState.h"
#include "library/ModBookIssue.h"
#include "library/ModBookReturn.h"
#include "library/ModIssueRegister.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "masters/CriteriaLists.h"
#include "picklists/Criteria.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QPointer>

namespace raridi::library {

void ChooseLibraryScreen()
{
    const picklists::TaskChoice choice = picklists::ShowTaskPicker(
        {QStringLiteral("LIBRARY BOOKS ISSUE"), QStringLiteral("LIBRARY BOOKS RETURN"),
         QStringLiteral("LIB TRANSACTION DETAIL"), QStringLiteral("ISSUED MEMBER WISE"),
         QStringLiteral("ISSUED TITLE WISE")},
        3355);
    // Through the registry, as the Library menu opens them: the same rights apply.
    if (choice.index == 0)
        ui::ScreenRegistry::instance().open(QString::fromLatin1(kIssueMenuKey));
    else if (choice.index == 1)
        ui::ScreenRegistry::instance().open(QString::fromLatin1(kReturnMenuKey));
}

output::FrmRaridiRegister *ShowIssueReturnRegister(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kIssueRegisterMenuKey), users::Role::Open))
        return nullptr;
    QWidget *owner = parent ? parent : QApplication::activeWindow();
    // Esc in the date window keeps the period last set.
    if (const auto period = picklists::ShowDatePeriodDialog(owner)) {
        common::app().fromDate = period->from;
        common::app().toDate = period->to;
    }
    // One window serves every run. The QPointer turns null when the window is destroyed, and a new
    // one is then made further down.
    static QPointer<output::FrmRaridiRegister> window;
    // Hidden before the status is asked, so after a cancel the old register does not come back.
    if (window)
        window->hide();
    const picklists::CriteriaParams p =
        masters::criteriaLists({{"|SL|ALL,|CURP|PENDING,RETURNED", "SELECT", "3500", "1", 2, true}});
    const picklists::CriteriaResult r = picklists::ShowCriteriaWindow(p, owner);
    if (!r || r.grid(1).Rows() <= 1)
        return nullptr;
    // The ticked position is cast straight to LoanStatus, so the order of the choices and the
    // enumerator values must change together. A position outside 1 to 3 leaves All.
    LoanStatus status = LoanStatus::All;
    if (const int at = r.grid(1).tickedPosition(); at >= 1 && at <= 3)
        status = LoanStatus(at);
    const Date from = common::app().fromDate, to = common::app().toDate;
    const QString title = QStringLiteral("ISSUE/RETURN REGISTER FROM %1 TO %2").arg(from.toString(), to.toString());
    std::vector<QStringList> rows;
    // A register that cannot be read says so and does not open empty.
    if (!output::runShown(title, [&](picklists::ProgressWindow &) {
            // If either date is null nothing is read and the register opens with its headings
            // only.
            if (!from.isNull() && !to.isNull())
                rows = issueReturnRegister(common::Cnn(), from, to, status);
        }))
        return nullptr;
    if (!window)
        window = new output::FrmRaridiRegister;
    ui::FlexGrid *g = window->MSHFlexGrid1;
    g->Clear();
    g->setRows(2);
    g->setCols(10);
    g->setFixedCols(0);
    g->setFixedRows(1);
    const QStringList headings = issueRegisterHeadings();
    const int widths[10] = {1200, 1500, 1000, 5000, 2000, 3000, 1500, 1000, 1200, 1400};
    if (!rows.empty())
        g->setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 10 && c < rows[i].size(); ++c)
            g->setTextMatrix(int(i) + 1, c, rows[i][c]);
    for (int c = 0; c < 10; ++c) {
        // value() gives an empty heading, not a failure, where the list has fewer than ten.
        g->setTextMatrix(0, c, headings.value(c));
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, 1);
        g->setColAlignmentFixed(c, 1);
    }
    // One blank row is added below the data: five lines give a heading, five rows and this one,
    // seven in all.
    g->setRows(g->Rows() + 1);
    g->setCurrentCell(1, 0);
    window->setTitle(title);
    window->showRegister();
    return window;
}

} // namespace raridi::library
