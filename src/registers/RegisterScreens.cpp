/*
 * Turns menu items into student lists: a choice is asked for, the matching students are read, and
 * a list is built and shown. ShowStudentList carries one StudentGrouping through the criteria
 * window, the reader and the builder, ending in a register window, while runQuickList does the
 * same through the option window and fills the report window it was given. The two halves of the
 * criteria step, criteriaFor and readCriteria, share no named constants for the grid numbers, so
 * the order of grids and rows has to be kept equal in both. registerScreens runs at start-up to
 * bind these functions and those of the neighbouring registers to their keys.
 */
#include "registers/RegisterScreens.h"

#include "common/AppState.h"
#include "output/FrmReports.h"
#include "output/ReportStep.h"
#include "picklists/Criteria.h"
#include "picklists/Dialogs.h"
#include "registers/DemandBillOutstandings.h"
#include "registers/DemandBillRegisters.h"
#include "registers/ModStudentReports.h"
#include "registers/ModReceiptReports.h"
#include "registers/PeriodRegisters.h"
#include "registers/QuickLists.h"
#include "registers/StudentPrintouts.h"
#include "registers/StudentRegisters.h"
#include "registers/feereceipts/FeeReceiptScreens.h"
#include "registers/feeregister/FeeRegisterWindows.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

namespace raridi::registers {

namespace {

// Fills one numbered slot of CriteriaParams. The slot's six values are separate fields, so the
// caller passes them by reference. With list set, src is a literal of comma-separated choices;
// otherwise it is a SELECT that yields the rows. Every slot filled here has a single text column.
void checkList(QString &source, int &isList, QString &headers, QString &widths, QString &aligns, int &mode,
               const QString &src, bool list, const QString &header)
{
    source = src;
    isList = list ? 1 : 0;
    headers = header;
    widths = QStringLiteral("3500");
    aligns = QStringLiteral("1");
    mode = 1;
}

// Lays out four grids whose numbers readCriteria relies on: 1 is the grouping's values or the
// status, 2 the classes, 3 the sections, 4 the ward types. A null g means a grouping without
// values of its own, and that decides what grid 1 holds.
picklists::CriteriaParams criteriaFor(const GroupingParams *g)
{
    picklists::CriteriaParams p;
    if (g) {
        checkList(p.Source1, p.IsList1, p.Headers1, p.Widths1, p.Aligns1, p.Mode1, QString::fromLatin1(g->listSource),
                  false, QString::fromLatin1(g->listHeader));
        // Grid 1 is taken by the grouping's values here, so the status comes from a single check
        // box instead of two rows.
        p.CheckCaption = QString::fromLatin1(kStatusCheckCaption);
    } else {
        // The row order matters: readCriteria takes row 1 as CONTINUED and row 2 as NOT CONTINUED
        // by position, not by text.
        checkList(p.Source1, p.IsList1, p.Headers1, p.Widths1, p.Aligns1, p.Mode1,
                  QStringLiteral("|SL|CONTINUED,|CURP|NOT CONTINUED"), true, QStringLiteral("SELECT"));
    }
    checkList(p.Source2, p.IsList2, p.Headers2, p.Widths2, p.Aligns2, p.Mode2,
              QStringLiteral("Select Class From Class Order By Classcode"), false, QStringLiteral("CLASS"));
    checkList(p.Source3, p.IsList3, p.Headers3, p.Widths3, p.Aligns3, p.Mode3,
              QStringLiteral("Select [Section] From [Section] Order By Sectioncode"), false, QStringLiteral("SECTION"));
    // These options must stand in the same order as kWardLetters, because a ticked row is turned
    // into a letter by its position.
    checkList(p.Source4, p.IsList4, p.Headers4, p.Widths4, p.Aligns4, p.Mode4, QString::fromLatin1(kWardTypeOptions),
              true, QStringLiteral("SELECT"));
    return p;
}

// Collects the text in column 2 of each ticked row, in grid order. Row 0 is the heading, so the
// walk starts at 1, and a grid with nothing ticked gives an empty list.
QStringList tickedTexts(const picklists::CriteriaGrid &grid)
{
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.ticked(r))
            out << grid.TextMatrix(r, 2);
    return out;
}

// Reads back the grids laid out by criteriaFor. The grouped flag must match the null test made
// there, or grid 1 would be read as the wrong kind of list.
RegisterCriteria readCriteria(const picklists::CriteriaResult &r, bool grouped)
{
    RegisterCriteria c;
    if (grouped) {
        c.status = r.checked ? RegisterStatus::Previous : RegisterStatus::Current;
        c.groups = r.grid(1).chosenValues();
    } else {
        const picklists::CriteriaGrid &s = r.grid(1);
        // The row count is tested before each tick, so a shorter grid counts as unticked instead
        // of being read past its end. Ticking only the second row passes (false, true).
        c.status = statusFromRows(s.Rows() > 1 && s.ticked(1), s.Rows() > 2 && s.ticked(2));
    }
    c.classes = r.grid(2).chosenValues();
    const QStringList sections = tickedTexts(r.grid(3));
    // With no section ticked, c.sections keeps its initial state, which keeps "nothing asked"
    // apart from a list of chosen sections.
    if (!sections.isEmpty())
        c.sections = sections;
    const picklists::CriteriaGrid &wards = r.grid(4);
    // Row 1 belongs to letter 0, so a tick in row 3 adds kWardLetters[2]. The second bound stops
    // the walk at the end of the letters even if the grid has more rows.
    for (int row = 1; row < wards.Rows() && row <= int(std::size(kWardLetters)); ++row)
        if (wards.ticked(row))
            c.wardLetters << QString(QChar::fromLatin1(kWardLetters[row - 1]));
    return c;
}

// The quick lists: the option window's choice, then the report built into the window.
void runQuickList(output::FrmReports &w, QuickList list)
{
    // The right is checked before the database is read or a window opened, and the same key is
    // passed on to runReport below.
    const QString rightKey = QString::fromLatin1(quickListRightKey(list));
    if (!users::checkRight(rightKey, users::Role::Open))
        return;
    const QString title = quickListTitle(list);
    picklists::ReportOptions options;
    options.List1.visible = true;
    // The choices are read outside runReport, so a failed query has to be caught and told here;
    // the option window is then not opened.
    try {
        for (const QuickChoice &c : quickListChoices(common::Cnn(), list))
            options.List1.items << picklists::OptionItem{c.text, c.code};
    } catch (const std::exception &e) {
        output::notShown(title, e);
        return;
    }
    const picklists::ReportOptionsResult answer = picklists::ShowReportOptions(options, &w);
    if (!answer || answer.List1.items.isEmpty())
        return;
    const QList<qint64> codes = answer.List1.chosenData();
    output::runReport(w, title, rightKey, [&](picklists::ProgressWindow &progress) {
        // The steps: the start, the chosen classes (or buses) read, the list built.
        const double total = double(codes.size()) + 3;
        progress.setValue(100 / total);
        const std::vector<QuickStudent> rows = readQuickList(common::Cnn(), list, codes);
        progress.setValue((total - 1) * 100 / total);
        return buildQuickList(list, rows);
    });
}

} // namespace

output::FrmRaridiRegister *ShowStudentList(StudentGrouping grouping)
{
    const GroupingParams *g = groupingParams(grouping);
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(criteriaFor(g));
    // Reject leaves grids of one row; so does a criteria window without classes.
    if (!answer || answer.grid(1).Rows() <= 1 || answer.grid(2).Rows() <= 1)
        return nullptr;
    // The test for null is the one criteriaFor branched on, so the grids are read the way they
    // were laid out.
    const RegisterCriteria criteria = readCriteria(answer, g != nullptr);
    // The title depends on the chosen status, so it can only be made once the answer has been
    // read.
    const QString title = registerTitle(grouping, criteria.status);
    // Declared outside the step so that the built rows outlive the lambda; they are used only when
    // runShown reports success.
    RegisterList list;
    const bool shown = output::runShown(title, [&](picklists::ProgressWindow &progress) {
        progress.setValue(50);
        const std::vector<RegisterStudent> students = readRegisterStudents(common::Cnn(), grouping, criteria);
        progress.setValue(80);
        list = buildStudentRegister(grouping, students);
        progress.setValue(100);
    });
    if (!shown)
        return nullptr;
    return output::showRegisterList(title, list.columns, list.rows, QString::fromLatin1(menuKeyOf(grouping)));
}

void ShowStudentListClassWise() { ShowStudentList(StudentGrouping::Class); }
void ShowStudentListCityWise() { ShowStudentList(StudentGrouping::City); }
void ShowStudentListSessionWise() { ShowStudentList(StudentGrouping::Session); }
void ShowStudentListNatureWise() { ShowStudentList(StudentGrouping::Nature); }
void ShowStudentListMediumWise() { ShowStudentList(StudentGrouping::Medium); }

void ShowMiscStudentListClassWise(output::FrmReports &w) { runQuickList(w, QuickList::Students); }
void ShowMiscBusStudentListClassWise(output::FrmReports &w) { runQuickList(w, QuickList::BusStudentsByClass); }
void ShowMiscBusStudentListBusWise(output::FrmReports &w) { runQuickList(w, QuickList::BusStudentsByBus); }

void registerScreens(ui::ScreenRegistry &registry)
{
    // A plain function pointer is enough because no entry carries state. Each registered lambda
    // copies the pointer, since the tables are local and gone by the time a menu item is chosen.
    struct Item {
        const char *key;
        const char *title;
        void (*run)();
    };
    const Item items[] = {
        {kClassWiseListMenuKey, "Student List Class Wise", ShowStudentListClassWise},
        {kCityWiseListMenuKey, "Student List City Wise", ShowStudentListCityWise},
        {kSessionWiseListMenuKey, "Student List Session Wise", ShowStudentListSessionWise},
        {kNatureWiseListMenuKey, "Student List In-Out Nature Wise", ShowStudentListNatureWise},
        {kMediumWiseListMenuKey, "Student List L.Medium Wise", ShowStudentListMediumWise},
    };
    // Each run opens a register window of its own; the registry keeps none.
    for (const Item &i : items)
        registry.registerScreen(QString::fromLatin1(i.key), QString::fromLatin1(i.title), [run = i.run]() -> QWidget * {
            run();
            return nullptr;
        });
    // The attendance entry is wrapped in a lambda because its function returns the window, while
    // run must return nothing. The other entries already have the right signature.
    const Item more[] = {
        {kAdmissionRegisterKey, "Admission Register", ShowAdmissionRegister},
        {kTransferRegisterKey, "Transfer Register", ShowTransferRegister},
        {kPromotionRegisterKey, "Promotion Register", ShowPromotionRegister},
        {kAttendanceRegisterKey, "Attendance Register", [] { ShowStudentAttendanceRegister(); }},
        {kSpecialAdmissionRegisterKey, "Admission Register", PrintSpecialAdmissionRegister},
        {kCollectionRegisterKey, "Daily Collection Register", PrintDailyCollectionRegister},
        {kFeeLedgerClassWiseKey, "Fee Ledger - Class Wise", PrintFeeLedgerClassWise},
        {kFeeLedgerStudentWiseKey, "Fee Ledger - Student Wise", PrintFeeLedgerStudentWise},
        {kStudentDuesListKey, "Student Dues List", PrintStudentDuesList},
        {kMonthlyReportKey, "Monthly Report", PrintMonthlyReport},
    };
    for (const Item &i : more)
        registry.registerScreen(QString::fromLatin1(i.key), QString::fromLatin1(i.title), [run = i.run]() -> QWidget * {
            run();
            return nullptr;
        });
    // Declares the forms whose numbers the Special Reports printouts pass to the report runner.
    registerSpecialReportForms();
    // These three go to the general reports rather than the screen registry because they need the
    // FrmReports window they are to fill.
    output::registerGeneralReport(QStringLiteral("mnuStdlist"), ShowMiscStudentListClassWise);
    output::registerGeneralReport(QStringLiteral("mnubusstdclass"), ShowMiscBusStudentListClassWise);
    output::registerGeneralReport(QStringLiteral("mnubusstdbus"), ShowMiscBusStudentListBusWise);
    registerStudentReports();
    feereceipts::registerFeeReceiptScreens(registry);
    registerDemandBillScreens(registry);
    registerDemandBillOutstandings(registry);
    registerFeeRegisterScreens(registry);
    registerReceiptReports();
}

} // namespace raridi::registers
