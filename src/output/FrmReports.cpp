/*
 * Shows lists and reports in one grid, picked from a menu bar. A choice runs through choose() to
 * chooseItem(), which handles preview, export and exit itself, fills a master list straight from
 * its SQL text with ShowMasterList(), and passes other names to a report registered under that
 * name. Such a report gets the window and can put its rows on show with showList() or runReport().
 * The title, shownRightKey_ and masterListShown_ describe what the grid holds and have to change
 * along with it, because printing and exporting go by them.
 */
#include "output/FrmReports.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/StructureCheck.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "output/TextPrint.h"
#include "output/WindowMenu.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

namespace raridi::output {

namespace {
// A local static, so reports can register during start-up before a window exists. The keys are
// lower case, and the functions that use the table lower the name first.
QHash<QString, GeneralReport> &reports()
{
    static QHash<QString, GeneralReport> r;
    return r;
}

// Times of the timing lists are shown as "hh:mm AM/PM" by the window, not by the SQL.
const char *kTimeLists[] = {"mnuLExamTiming", "mnuLperiod"};
} // namespace

// A second registration under the same name, in whatever letter case, replaces the first.
void registerGeneralReport(const QString &itemName, GeneralReport report) { reports().insert(itemName.toLower(), std::move(report)); }
bool isGeneralReportBound(const QString &itemName) { return reports().contains(itemName.toLower()); }

// One row serves the menu caption, the heading, the query and the right to check, and the order of
// rows is the order of the menu. Column positions in the SQL matter as well: chooseItem() rewrites
// column 4 of the voucher types and columns 2 and 3 of the two timing lists by number, counted
// from 0, so a column inserted before them would shift the rewriting onto the wrong one.
const std::vector<MasterList> &masterLists()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MasterList> lists = {
        {"mnuLbus", "List of Bus", "LIST OF BUSES",
         "Select Busmaster.Busserialno As [Serial No],Busmaster.Busno As [Bus No/Name],Busmaster.Seats As [No Of Seats],Busmaster.NStop As [No of Stops],Party.Pname As [Driver Name],Busmaster.Dlno As [Driving Lic No] From Busmaster Left Join Party On Busmaster.Driver = Party.Pcode order By Busmaster.Busno", "mnuTransportMasterCreation(0)"},
        {"mnuLbusstop", "List of Bus Stop", "LIST OF BUS STOPS", "Select Busstopno As [Stop No],Busstop As [Bus Stop Name] From Busstop order By Busstop", "mnuTransportMasterCreation(1)"},
        {"mnuLbookcategory", "List of Book Category", "LIST OF BOOK CATEGORIES", "Select Categoryno As [Category No],Category As [Category Name] From Category order By Category", "mnuLibMastercreation(3)"},
        {"mnulcaste", "List of Caste", "LIST OF CASTES", "Select Castecode As [Caste Code],Caste As [Caste Name] From Caste order By Caste", "mnuStudentMastercreation(6)"},
        {"mnuLcity", "List of City", "LIST OF CITIES", "Select Citycode As [City Code],City As [City Name],State.State As [State Name] From City LEFT JOIN State On City.State = State.Statecode order By City.City", "mnuStudentMastercreation(4)"},
        {"mnuLclass", "List Of Class", "LIST OF CLASSES", "Select Classcode As [Class Code],Class As [Class Name] From Class order By Classcode", "mnuStudentMastercreation(0)"},
        {"mnuLclassrom", "List of Class Room", "LIST OF CLASS ROOMS", "Select Classroomno As [Serial No],Classroom As [Class Room Name] From Classeroom order By Classroomno", "mnuStudentMastercreation(0)"},
        {"mnuLdepartment", "List of Department", "LIST OF DEPARTMENTS", "Select Departmentno As [Department No],Department As [Department Name] From Department order By Department", "mnuEmpMastercreation(4)"},
        {"mnuLdesignation", "List of Designation", "LIST OF BOOK DESIGNATIONS", "Select Designationno As [Designation No],Designation As [Designation Name] From Designation order By Designation", "mnuEmpMastercreation(5)"},
        {"mnuldocuments", "List of Documents", "LIST OF DOCUMENTS", "Select Documentno As [Serial No],Document As [Document Name],Mandatory As Mandatory From Document order By Document", "mnuStudentMastercreation(11)"},
        {"mnuLExam", "List of Exam", "LIST OF EXAMS", "Select Examno As [Exam No],Examname As [Exam Name] From Exam order By Examname", "mnuExammastercreation(0)"},
        {"mnuLExamTiming", "List of Exam Timing", "LIST OF EXAM TIMMINGS", "Select Extimeno As [Serial No],ExTime As [Exam TIme Name],FromTime As [From TIme],ToTime As [TO TIme] From Extime order By Extimeno", "mnuExammastercreation(6)"},
        {"mnuLpayhead", "List of Emp Pay Head", "LIST OF EMPLOYEE PAY HEADS", "Select Sno As [Serial No],Payhead As [Pay Head Name] From Payhead order By Payhead", "mnuEmpMastercreation(6)"},
        {"mnuLfeemonth", "List of Fee Month", "LIST OF FEE MONTHS", "Select Feemonthno As [Fee Month Code],Feemonthname As [Fee Month Name] From Feemonth order By Feemonthno", "mnuFeeMasterCreation(1)"},
        {"mnuLfloor", "List of Floor", "LIST OF FLOORS", "Select Floorno As [Serial No],Floorname As [Floor Name] From Floor order By Floorno", "mnuHostalMasterCreation(1)"},
        {"mnuLhostel", "List of Hostal", "LIST OF HOSTALS", "Select Hostal.Hostalno As [Hostal No],Hostal.Hostalname As [Hostal Name],Hostal.Address1 As Address1,Hostal.Address2 As Address2,Party.Pname As Administrator From Hostal Left JOIN Party On Hostal.Administrator = Party.Pcode order By HostalName", "mnuHostalMasterCreation(0)"},
        {"mnullmedium", "List of Language Medium", "LIST OF LANGUAGE MEDIUMS", "Select Lmediumno As [Serial No],Lmedium As [Language Medium] From Lmedium order By Lmedium", "mnuStudentMastercreation(3)"},
        {"mnulnationality", "List of Nationality", "LIST OF NATIONALITY", "Select Nationalitycode As [Nationality Code],Nationality As [Nationality Name] From Nationality order By Nationality", "mnuStudentMastercreation(8)"},
        {"mnuLoccupation", "List of Occupation", "LIST OF OCCUPATIONS", "Select Occupationcode As [Occupation Code],Occupation As [Occupation Name] From Occupation order By Occupation", "mnuStudentMastercreation(10)"},
        {"mnuLperiod", "List of Period", "LIST OF CLASS PERIODS", "Select Periodno As [Period No],Period As [Period Name],FromTime As [From TIme],ToTime As [TO TIme] From Period order By Periodno", "mnuMiscmasterCreation(0)"},
        {"mnuLQual", "List of Qualification", "LIST OF QUALIFICATIONS", "Select Qualificationcode As [Qualification Code],Qualification As [Qualification Name] From Qualification order By Qualificationcode", "mnuStudentMastercreation(9)"},
        {"mnuLreligion", "List of Religion", "LIST OF RELIGIONS", "Select Religioncode As [Religion Code],Religion As [Religion Name] From Religion order By Religioncode", "mnuStudentMastercreation(7)"},
        {"mnulsection", "List of Section", "LIST OF SECTIONS", "Select [Sectioncode] As [Section Code],[Section] As [Section Name] From [Section] order By [Sectioncode]", "mnuStudentMastercreation(1)"},
        {"mnuLstate", "List of State", "LIST OF STATES", "Select Statecode As [State Code],State As [State Name] From State order By State", "mnuStudentMastercreation(5)"},
        {"mnuLsubject", "List of Subject", "LIST OF SUBJECTS", "Select Subcode As [SUbject Code],Subname As [Subject Name],Fullmarks As [Full Marks],PassMarks As [Pass Marks] From Subject order By Subname", "mnuExammastercreation(3)"},
        {"mnuLvchtype", "List of Voucher Type", "LIST OF VOUCHER TYPES", "SELECT Vchtype.Sno As [Serial No], Vchtype.Vchname As [Voucher Name], Vchtype.Prefix As [Prefix], Vchtype.Startno As [Startno], Vchtype.Type As [Voucher Type], Party.Pname As [Opposite Account Name], Vchtype.Shortcut As [Shortcut Key] FROM Vchtype LEFT JOIN Party ON Vchtype.Optype = Party.Pcode Order By Vchtype.Vchname", "mnuAccountmastercreation(2)"},
    };
    return lists;
}

FrmReports::FrmReports(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmReports"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    root->setMenuBar(menuBar);
    // The heading band: the decorative "Excutive" and "Report" and the window's name.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("HeadingBand"));
    band->setStyleSheet(QStringLiteral("#HeadingBand{background:#800000;} QLabel{color:white;}"));
    auto *bl = new QHBoxLayout(band);
    bl->setContentsMargins(10, 4, 10, 4);
    for (const char *word : {"Excutive", "Report"}) {
        auto *l = new QLabel(QString::fromLatin1(word), band);
        l->setStyleSheet(QStringLiteral("font:italic bold 20pt;"));
        bl->addWidget(l);
    }
    bl->addStretch();
    auto *name = new QLabel(QStringLiteral("Miscellenious Reports "), band);
    name->setStyleSheet(QStringLiteral("font:bold 14pt;"));
    bl->addWidget(name);
    root->addWidget(band);
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *pl = new QVBoxLayout(Picture2);
    pl->setContentsMargins(8, 2, 8, 2);
    Label2 = new QLabel(Picture2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("font:bold 12pt;color:#000080;"));
    // Until something is shown, the title line gives today's date, with English month names
    // whatever the system's language. A list or report then replaces it with its title.
    Label2->setText(QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy")));
    pl->addWidget(Label2);
    root->addWidget(Picture2);
    MSHFlexGrid1 = new ui::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    root->addWidget(MSHFlexGrid1, 1);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    connect(MSHFlexGrid1, &ui::FlexGrid::GotFocus, this,
            [this] { common::HighlightActiveControl(this, MSHFlexGrid1, 0); });

    // Makes one menu line and files its action under the lower-case name, where action() finds it.
    // The inner lambda keeps its own copy of the name, so the text passed in may be a temporary. A
    // "-" caption gives a separator, which has no entry in actions_.
    auto add = [this](QMenu *m, const QString &name, const QString &caption) {
        if (caption == QLatin1String("-")) {
            m->addSeparator();
            return;
        }
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        actions_.insert(name.toLower(), a);
        connect(a, &QAction::triggered, this, [this, name] { choose(name); });
    };
    QMenu *file = menuBar->addMenu(QStringLiteral("&Report"));
    // The item names do not follow their captions: Mnusave opens the print preview and Mnucancel
    // exports. chooseItem() and the shortcuts below go by the names.
    add(file, QStringLiteral("Mnusave"), QStringLiteral("Print Preview"));
    add(file, QString(), QStringLiteral("-"));
    add(file, QStringLiteral("Mnucancel"), QStringLiteral("Export To Excel"));
    add(file, QString(), QStringLiteral("-"));
    add(file, QStringLiteral("mnuexit"), QStringLiteral("Exit"));
    add(file, QStringLiteral("mnuSplitwindow"), QStringLiteral("Split Window"));
    add(file, QStringLiteral("mnuFreezewindow"), QStringLiteral("Freeze Window"));
    QMenu *lists = menuBar->addMenu(QStringLiteral("&List Reports"));
    for (const auto &l : masterLists())
        add(lists, QString::fromLatin1(l.item), QString::fromLatin1(l.caption));
    // These four tables hold names and captions, no queries. What an item does comes from
    // registerGeneralReport(); with nothing registered under its name, choosing it leaves the grid
    // as it is.
    const QList<QPair<const char *, const char *>> general = {
        {"mnuStdlist", "Student List [ Class wise ]"}, {"mnubusstdclass", "Bus Students [ Class Wise ]"},
        {"mnubusstdbus", "Bus Students [ Bus Wise ]"}};
    const QList<QPair<const char *, const char *>> account = {
        {"mnuclassfeestruct", "Classes Demand Bills Structure [ Month Wise ]"},
        {"mnudemandbillsmonth", "Demand Bills Detail [ Month Wise ]"},
        {"mnudbillmonthclass", "Demand Bills Summary [ Month/Class Wise ]"}, {"", "-"},
        {"mnufrecdatesummary", "Fee Receipt Summary [ Date Wise ] "},
        {"mnudatewisefeercpt", "Fee Receipt Detail [ Date Wise ]"},
        {"mnufeereceiptClass", "Fee Receipt [ Class WIse ]"}, {"mnufeereceiptStd", "Fee Receipt [ Student Wise ]"},
        {"", "-"}, {"mnusout", "Students Outstandings Summary [ Class Wise ]"},
        {"mnuhj", "Fee Outstanding Summary [Month/Class Wise]"},
        {"mnumfeeout", "Fee Outstandings Summary [ Month Wise ]"},
        {"billsoutheadwise", "Monthly Fee Outstandings [Bill/Head Wise ]"}, {"", "-"},
        {"mnuinoutflowsummary", "Inflow-Outflow Summary [All Date Wise]"},
        {"mnuinoutaccount", "Inflow-Outflow Summary [ Account Selected ]"}, {"", "-"},
        {"mnurfres", "Money Receipt Summary [ Date/Bill Wise ]"},
        {"mnuFrerow", "Money Receipt Detail [ Date/Bill Wise ]"}, {"", "-"},
        {"mnuvchdateper", "Voucher Detail [ All Date Period ]"}, {"vouchertewise", "Voucher Detail [ All Date Wise]"},
        {"mnuinoutflowDetail", "Voucher Detail [ All Voucher Type Wise]"},
        {"mnuVctypevoucher", "Voucher Detail [ Voucher Type Selected ]"},
        {"AccountVoucher", "Voucher Detail [ Account Wise Selected]"}, {"", "-"},
        {"mnuprftloss", "Profit / Loss Detail"}};
    const QList<QPair<const char *, const char *>> purchase = {
        {"mnuPdetBill", "Purchase Detail [ Bill Wise ]"}, {"mnuPurcgdetailParty", "Purchase Detail [ Party Wise ]"},
        {"mnuPdetailProduct", "Purchase Detail [ Product Wise ]"}, {"mnupurchsummary", "Purchase Detail [ Summary ]"},
        {"", "-"}, {"mnuPoutParty", "Purchase Outstanding"}};
    const QList<QPair<const char *, const char *>> sales = {
        {"mnusalebillwise", "Sales Detail [ Bill Wise ]"}, {"mnusalestudent", "Sales Detail [ Student Wise ]"},
        {"mnusalesproduct", "Sales Detail [ Product Wise ]"}, {"mnusalessummary", "Sales Detail [Summary ]"},
        {"", "-"}, {"mnusalesout", "Sales Outstandings"}, {"mnusalesprofit", "Profit/Loss By Sales"}};
    auto addAll = [&](const QString &title, const QList<QPair<const char *, const char *>> &items) {
        QMenu *m = menuBar->addMenu(title);
        for (const auto &i : items)
            add(m, QString::fromLatin1(i.first), QString::fromLatin1(i.second));
    };
    addAll(QStringLiteral("&General Reports"), general);
    addAll(QStringLiteral("&Account Reports"), account);
    addAll(QStringLiteral("&Purchase"), purchase);
    addAll(QStringLiteral("Sales"), sales);
    // Print Preview and Export To Excel from the keyboard too, the keys shown in the menu.
    for (const auto &[name, keys] : {std::pair{"mnusave", QKeySequence(Qt::CTRL | Qt::Key_P)},
                                     std::pair{"mnucancel", QKeySequence(Qt::CTRL | Qt::Key_M)}}) {
        // The name is in lower case because add() stored it so, and the lookup follows the
        // building of the menus, since value() would give null before.
        QAction *a = actions_.value(QString::fromLatin1(name));
        a->setShortcut(keys);
        // This context covers the widgets that hold the action and their children, which is why
        // the window gets the action as well as the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    resize(900, 600);
    ui::ScreenRegistry::setFillsWorkArea(this);
}

QAction *FrmReports::action(const QString &itemName) const { return actions_.value(itemName.toLower()); }

// Wraps chooseItem() so that the focus step follows whichever branch returned. A choice can close
// and destroy this window while it runs, so self is tested before a member is touched; exit is
// left out by name, because the window may still exist at that point although it is closing.
void FrmReports::choose(const QString &itemName)
{
    const QPointer<FrmReports> self = this;
    chooseItem(itemName);
    // After a list, a report, a print or an export the keyboard is back in the grid.
    if (self && itemName.compare(QLatin1String("mnuexit"), Qt::CaseInsensitive) != 0)
        ui::ScreenRegistry::focusBack(MSHFlexGrid1);
}

// Looks in three places in turn: the fixed commands, the master lists, the registered reports. The
// first match ends the search, so a report registered under a master list's name would not run
// from here.
void FrmReports::chooseItem(const QString &itemName)
{
    const QString key = itemName.toLower();
    if (key == QLatin1String("mnusave")) {
        printPreview();
        return;
    }
    if (key == QLatin1String("mnucancel")) {
        // The right belongs to what is on show, not to this window. The key is empty in a new
        // window and after a master list that failed to load, and the check is then passed over.
        if (!shownRightKey_.isEmpty() && !users::checkRight(shownRightKey_, users::Role::Print))
            return;
        common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1), Label2->text());
        return;
    }
    if (key == QLatin1String("mnuexit")) {
        ui::ScreenRegistry::closeScreen(this);
        return;
    }
    for (const auto &l : masterLists()) {
        if (key != QString::fromLatin1(l.item).toLower())
            continue;
        if (!ShowMasterList(QString::fromLatin1(l.statement), QString::fromLatin1(l.title)))
            return;
        // Has to follow ShowMasterList(), which clears the key. It serves the export;
        // printPreview() turns master lists down before it checks a right.
        shownRightKey_ = QString::fromLatin1(l.rightKey);
        const QString item = QString::fromLatin1(l.item);
        if (item == QLatin1String("mnuLvchtype")) {
            // Row 0 holds the headings, so the rewriting starts at 1. A code other than 1, 2 or 3
            // stays as stored.
            for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
                const QString t = MSHFlexGrid1->TextMatrix(r, 4);
                if (t == QLatin1String("1")) MSHFlexGrid1->setTextMatrix(r, 4, QStringLiteral("CR"));
                else if (t == QLatin1String("2")) MSHFlexGrid1->setTextMatrix(r, 4, QStringLiteral("DR"));
                else if (t == QLatin1String("3")) MSHFlexGrid1->setTextMatrix(r, 4, QStringLiteral("CR/DR BOTH"));
            }
        }
        for (const char *tl : kTimeLists)
            if (item == QLatin1String(tl))
                for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
                    for (int c = 2; c <= 3; ++c) {
                        // Tries the time with seconds first, then without. "14:30:00" becomes
                        // "02:30 PM"; "09:15" fails the first pattern, fits the second and becomes
                        // "09:15 AM". Text that fits neither stays unchanged.
                        QTime t = QTime::fromString(MSHFlexGrid1->TextMatrix(r, c).left(8), QStringLiteral("hh:mm:ss"));
                        if (!t.isValid())
                            t = QTime::fromString(MSHFlexGrid1->TextMatrix(r, c).left(5), QStringLiteral("hh:mm"));
                        if (t.isValid())
                            MSHFlexGrid1->setTextMatrix(r, c, t.toString(QStringLiteral("hh:mm AP")));
                    }
        return;
    }
    // The report gets this window and shows its own result in it. An entry holding an empty
    // function is skipped, since calling one would throw.
    if (auto it = reports().find(key); it != reports().end() && *it)
        (*it)(*this);
}

void FrmReports::printPreview()
{
    // Two cases share one message: a master list on show, and no right key, as in a new window. A
    // master list chosen from the menu does have a key, so the flag is needed to tell it from a
    // report.
    if (masterListShown_ || shownRightKey_.isEmpty()) {
        // The master lists have no printable form: say so, rather than leave the clerk
        // waiting for a preview.
        ui::Msg::information(QString::fromLatin1(kNoPrintPreviewText));
        return;
    }
    if (!users::checkRight(shownRightKey_, users::Role::Print) || nothingToPrint(*MSHFlexGrid1))
        return;
    PrintGridAsText(*MSHFlexGrid1, Label2->text(), printHeading(), this);
}

void FrmReports::showList(const QString &title, const ReportList &list, const QString &rightKey)
{
    showListOf(title, list, nullptr, rightKey);
}

// Gives the rows away instead of copying them, so a long report need not be held twice. The caller
// has to treat its list as used up.
void FrmReports::showList(const QString &title, ReportList &&list, const QString &rightKey)
{
    showListOf(title, list, &list, rightKey);
}

// Shared body of both overloads. own is null or points at the very object that list refers to, and
// then no more than its rows may be moved out: columns, fixedCols and the wanted cell are still
// read through list.
void FrmReports::showListOf(const QString &title, const ReportList &list, ReportList *own, const QString &rightKey)
{
    // Hidden while it is filled, so that it does not repaint at each step. Hiding also takes the
    // keyboard away from the grid, which choose() makes good afterwards.
    MSHFlexGrid1->setVisible(false);
    if (own)
        fillGroupedGrid(*MSHFlexGrid1, list.columns, std::move(own->rows), list.fixedCols);
    else
        fillGroupedGrid(*MSHFlexGrid1, list.columns, list.rows, list.fixedCols);
    // The wanted cell has to lie inside the filled grid; -1 in either field leaves the cursor
    // where the filling put it.
    if (list.currentRow >= 0 && list.currentRow < MSHFlexGrid1->Rows() && list.currentCol >= 0 &&
        list.currentCol < MSHFlexGrid1->Cols())
        MSHFlexGrid1->setCurrentCell(list.currentRow, list.currentCol);
    Label2->setText(title);
    // These two steer later printing and exporting: the report's own right is checked, and the
    // preview is open again after a master list had shut it.
    shownRightKey_ = rightKey;
    masterListShown_ = false;
    MSHFlexGrid1->setVisible(true);
}

bool runReport(FrmReports &w, const QString &title, const QString &rightKey,
               const std::function<ReportList(picklists::ProgressWindow &)> &build)
{
    // Builds first and shows afterwards. The rows are gathered in a local list while the progress
    // window is up, and when runShown() returns false the window keeps its former rows, title and
    // right. On success the list is moved, since it is not needed again.
    ReportList list;
    if (!runShown(title, [&](picklists::ProgressWindow &progress) { list = build(progress); }))
        return false;
    w.showList(title, std::move(list), rightKey);
    return true;
}

namespace {
// Why a master list cannot be shown, in the clerk's words.
QString masterListFailure(const QString &title, const QString &statement, const db::Error &error)
{
    // Runs inside the handler of a first database error, so a second one from the table check is
    // caught and dropped here; missing then stays empty, and the general message with the original
    // error is used.
    QStringList missing;
    try {
        missing = common::tablesMissingFor(common::Cnn(), statement);
    } catch (const db::Error &) {
    }
    if (!missing.isEmpty())
        return QStringLiteral("%1 cannot be shown: this data file has no table %2, which the version of the program "
                              "that made it did not have.\rOpen the organisation again and answer Yes to \"Copy Data ???\" "
                              "to bring the data file up to date (a dated safety copy is made first).")
            .arg(title, missing.join(QStringLiteral(", ")));
    // The two-argument arg() fills both places in one pass, so a "%1" occurring inside the title
    // or the error text is printed as it is.
    return QStringLiteral("%1 cannot be shown: the data file did not give its rows.\r%2").arg(title, error.message());
}
} // namespace

// Reads the whole result before it touches the grid, so an error halfway through cannot leave old
// and new rows mixed. Returns false after a failure, with the reason already shown. In both
// outcomes shownRightKey_ is empty on return, and a caller that wants a right checked has to set
// it.
bool FrmReports::ShowMasterList(const QString &statement, const QString &title)
{
    auto *g = MSHFlexGrid1;
    QStringList headings;
    QList<QStringList> rows;
    try {
        auto rs = common::Cnn().query(statement);
        for (int i = 0; i < rs.fieldCount(); ++i)
            headings << rs.fieldName(i);
        while (rs.next()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.text(i);
            rows << row;
        }
    } catch (const db::Error &e) {
        // Not the list shown before under this one's title: an empty grid, and why.
        g->setRows(0);
        g->setCols(0);
        Label2->setText(title);
        shownRightKey_.clear();
        masterListShown_ = true;
        // Comes last, so that grid, title and flags already agree while the message is open.
        ui::Msg::information(masterListFailure(title, statement, e));
        return false;
    }
    g->setVisible(false);
    // Shrinking to nothing first gets rid of the former list's cells. The size of 2 by 2 comes
    // before setFixedRows(), so that a row is left below the fixed one. When the query gives no
    // rows this blank grid is what stays, without headings.
    g->setRows(0);
    g->setCols(0);
    g->setRows(2);
    g->setCols(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    if (!rows.isEmpty())
        g->setRecordsetRows(headings, rows);
    Label6->setFont(g->font());
    const QFontMetrics fm(g->font());
    // Finds the width in twips. It starts at 1000 and, when a text is wider, jumps to that text
    // plus 800, so later texts count only if they pass the padded width. Texts of 900, 1200, 1900
    // and 2100 take it through 1000, 2000, 2000 and 2900.
    for (int c = 0; c < g->Cols(); ++c) {
        int width = 1000;
        for (int r = 0; r < g->Rows(); ++r) {
            // Measured in capitals because the headings are put in capitals below; the body texts
            // are shown as stored.
            const int w = ui::pixelsToTwipsX(fm.horizontalAdvance(g->TextMatrix(r, c).toUpper()), g);
            if (width < w)
                width = w + 800;
        }
        // Reached by columns whose texts stayed within 1000, since the first jump already goes
        // past 1800.
        if (width < 1500)
            width = 1500;
        g->setColWidth(c, width);
        g->setColAlignment(c, 1);
        g->setColAlignmentFixed(c, 1);
        g->setTextMatrix(0, c, g->TextMatrix(0, c).toUpper());
    }
    // The cursor starts in the last cell, not the first.
    if (g->Rows() > 0 && g->Cols() > 0)
        g->setCurrentCell(g->Rows() - 1, g->Cols() - 1);
    Label2->setText(title);
    shownRightKey_.clear();
    masterListShown_ = true;
    g->setVisible(true);
    return true;
}

// Esc asks before closing, while the Exit item of the menu closes at once. After a No the key is
// still used up and goes no further.
void FrmReports::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            ui::ScreenRegistry::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace raridi::output
