/*
 * Runs the bus student lists from the rights check to a filled register window. Each list takes
 * the same path: check the right, ask for the choices, read the rows under output::runShown, then
 * hand a fill callback to showRegister. A step that is refused, cancelled or fails returns null
 * before a register window exists. The route and bus lists share showGrouped, and no state is kept
 * between calls.
 */
#include "transport/BusStudentLists.h"

#include "common/AppState.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "picklists/Criteria.h"
#include "transport/ModBusStudentLists.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QApplication>

namespace raridi::transport {

namespace {

const QString kSelect = QStringLiteral("SELECT");

// Grid 1 holds the status in every list. Callers name CONTINUED before STOPPED, and statusOf reads
// the ticks by row position, so that order must stay.
void statusGrid(picklists::CriteriaParams &p, const QString &options)
{
    p.setCheckGrid(1, options, kSelect, true);
}

ServiceStatus statusOf(const picklists::CriteriaGrid &g)
{
    // The row count is tested before each tick: with Rows() == 2 the second argument is false and
    // row 2 is not touched.
    return statusChoice(g.Rows() > 1 && g.ticked(1), g.Rows() > 2 && g.ticked(2));
}

// The ticked rows' texts; none ticked: nothing (not every row).
QStringList tickedTexts(const picklists::CriteriaGrid &g)
{
    QStringList out;
    // Data starts at row 1, which is also why the callers take Rows() <= 1 as an empty grid.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.ticked(r))
            out << g.TextMatrix(r, 2);
    return out;
}

QWidget *dialogParent(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// The fill callback runs before this returns, so callers may capture their rows by reference. The
// window has no parent and stays hidden until it is filled.
output::FrmRaridiRegister *showRegister(const QString &title, const std::function<void(ui::FlexGrid &)> &fill)
{
    auto *w = new output::FrmRaridiRegister;
    w->hide();
    fill(*w->MSHFlexGrid1);
    w->MSHFlexGrid1->setCurrentCell(1, 1);
    w->setTitle(title);
    w->showRegister();
    return w;
}

// The grouping picks the right, the second grid and the title, and goes on to both the query and
// the fill, so that rows and layout agree.
output::FrmRaridiRegister *showGrouped(QWidget *parent, BusGrouping grouping)
{
    const bool route = grouping == BusGrouping::Route;
    if (!users::checkRight(QString::fromLatin1(route ? kRouteWiseBusStudentsMenuKey : kBusWiseBusStudentsMenuKey),
                           users::Role::Open))
        return nullptr;
    picklists::CriteriaParams p;
    statusGrid(p, QStringLiteral("|SL|CONTINUED,|CURP|STOPPED"));
    p.setCheckGrid(2,
                   route ? QStringLiteral("Select Busstop From Busstop Order By Busstop")
                         : QStringLiteral("Select Busno From Busmaster Order By Busno"),
                   route ? QStringLiteral("BUS-STOP/ROUTE") : QStringLiteral("BUS NO/NAME"));
    const picklists::CriteriaResult r = picklists::ShowCriteriaWindow(p, dialogParent(parent));
    // Rows() counts the rows offered, not the ticked ones; a grid with nothing ticked passes this
    // test.
    if (!r || r.grid(1).Rows() <= 1 || r.grid(2).Rows() <= 1)
        return nullptr;
    const QString title = route ? QStringLiteral("ROUTE WISE BUS STUDENTS") : QStringLiteral("BUS WISE BUS STUDENTS");
    std::vector<BusStudentRow> rows;
    if (!output::runShown(title, [&](picklists::ProgressWindow &) {
            rows = listBusStudentsGrouped(common::Cnn(), statusOf(r.grid(1)), grouping, r.grid(2).chosenValues());
        }))
        return nullptr; // said: a list that cannot be read does not open empty
    return showRegister(title, [&](ui::FlexGrid &g) { fillBusStudentsGrouped(g, grouping, rows); });
}

} // namespace

output::FrmRaridiRegister *ShowAllBusStudents(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kAllBusStudentsMenuKey), users::Role::Open))
        return nullptr;
    picklists::CriteriaParams p;
    statusGrid(p, QStringLiteral("|CURP|CONTINUED,STOPPED"));
    const picklists::CriteriaResult r = picklists::ShowCriteriaWindow(p, dialogParent(parent));
    if (!r || r.grid(1).Rows() <= 1)
        return nullptr;
    const QString title = QStringLiteral("LIST OF ALL BUS STUDENT");
    std::vector<BusStudentRow> rows;
    if (!output::runShown(title, [&](picklists::ProgressWindow &) {
            rows = listAllBusStudents(common::Cnn(), statusOf(r.grid(1)));
        }))
        return nullptr;
    return showRegister(title, [&](ui::FlexGrid &g) { fillAllBusStudents(g, rows); });
}

output::FrmRaridiRegister *ShowBusStudentsClassWise(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kClassWiseBusStudentsMenuKey), users::Role::Open))
        return nullptr;
    picklists::CriteriaParams p;
    statusGrid(p, QStringLiteral("|SL|CONTINUED,|CURP|STOPPED"));
    p.setCheckGrid(2, QStringLiteral("Select Class From Class Order By Classcode"), QStringLiteral("CLASS"));
    p.setCheckGrid(3, QStringLiteral("Select [Section] From [Section] Order By Sectioncode"), QStringLiteral("SECTION"));
    const picklists::CriteriaResult r = picklists::ShowCriteriaWindow(p, dialogParent(parent));
    if (!r || r.grid(1).Rows() <= 1 || r.grid(2).Rows() <= 1)
        return nullptr;
    // Sections are optional, unlike classes: grid 3 may be empty or unticked. Ticking A and B
    // passes the list A, B; ticking none leaves the optional unset, so the query can tell no
    // condition from an empty list.
    const QStringList sectionsTicked = tickedTexts(r.grid(3));
    std::optional<QStringList> sections;
    if (!sectionsTicked.isEmpty())
        sections = sectionsTicked;
    const QString title = QStringLiteral("CLASS WISE BUS STUDENTS");
    std::vector<BusStudentRow> rows;
    if (!output::runShown(title, [&](picklists::ProgressWindow &) {
            rows = listBusStudentsByClass(common::Cnn(), statusOf(r.grid(1)), r.grid(2).chosenValues(), sections);
        }))
        return nullptr;
    return showRegister(title, [&](ui::FlexGrid &g) { fillBusStudentsClassWise(g, rows); });
}

output::FrmRaridiRegister *ShowBusStudentsRouteWise(QWidget *parent)
{
    return showGrouped(parent, BusGrouping::Route);
}

output::FrmRaridiRegister *ShowBusStudentsBusWise(QWidget *parent)
{
    return showGrouped(parent, BusGrouping::Bus);
}

} // namespace raridi::transport
