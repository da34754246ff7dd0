#pragma once
// FrmReports: the general report window. Its "&List Reports" menu fills the grid with
// the master lists (ShowMasterList); the reports of its other menus belong to the
// report subsystems, which bind them by the menu item's name when they are built:
//
//   registerGeneralReport("mnuStdlist", [](FrmReports &w) { ...fill w.MSHFlexGrid1, w.Label2... });
//
// An item without a bound report does nothing when chosen. A bound report shows its
// list through runReport (the progress window, the failure said once, the grid filled by
// fillGroupedGrid and the title); "Print Preview" then prints the grid as text under the
// title and "Export To Excel" exports it, both after the report's own Print right. A
// master list exports after the Print right of its master's menu item (the list of
// castes, that of Student > Master Creation - Student > Caste).

#include "output/GroupedList.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <functional>

class QMenuBar;
class QAction;

namespace raridi::picklists {
class ProgressWindow;
}

namespace raridi::output {

// What Report > Print Preview says under a master list: it has no printable form.
inline constexpr const char *kNoPrintPreviewText =
    "This List Has No Printable Form !!!\rUse Export To Excel To Print It.";

// A bound report's list: the columns and the rows of buildGroupedList; `fixedCols`
// columns stay in place when the grid scrolls sideways.
struct ReportList {
    QList<ListColumn> columns;
    std::vector<ListRow> rows;
    int fixedCols = 1;
    // The current cell once shown; -1: row 1, the first column after the fixed ones.
    int currentRow = -1;
    int currentCol = -1;
};

class FrmReports;
using GeneralReport = std::function<void(FrmReports &)>;
// Binds a report procedure to a menu item of the window (by its control name).
void registerGeneralReport(const QString &itemName, GeneralReport report);
bool isGeneralReportBound(const QString &itemName);

struct MasterList {
    const char *item;
    const char *caption;
    const char *title;
    const char *statement;
    const char *rightKey; // the menu item of the master, whose Print right its export needs
};
// The 26 master lists of the "&List Reports" menu, in menu order.
const std::vector<MasterList> &masterLists();

class FrmReports : public QWidget {
    Q_OBJECT
public:
    explicit FrmReports(QWidget *parent = nullptr);

    // Fills the grid with the statement's result (headings upper case, widths to the
    // texts) and sets the title. False when the statement could not be run (nothing
    // is reported; the grid stays as the last list left it).
    bool ShowMasterList(const QString &statement, const QString &title);
    // Runs a menu item by its control name ("mnuLbus", "Mnucancel", "mnuStdlist" ...).
    void choose(const QString &itemName);
    QAction *action(const QString &itemName) const;
    // Shows a bound report's list under its title (Label2). Print Preview and Export To
    // Excel then need the Print right of `rightKey`.
    void showList(const QString &title, const ReportList &list, const QString &rightKey);
    // The same, the rows moved into the grid.
    void showList(const QString &title, ReportList &&list, const QString &rightKey);
    // The menu item whose Print right the list shown needs to be printed or exported.
    QString shownRightKey() const { return shownRightKey_; }

    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label6 = nullptr;
    QWidget *Picture2 = nullptr;
    QListWidget *List1 = nullptr;
    QMenuBar *menuBar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showListOf(const QString &title, const ReportList &list, ReportList *own, const QString &rightKey);
    void chooseItem(const QString &itemName);
    void printPreview();
    QHash<QString, QAction *> actions_;
    QString shownRightKey_; // the shown report's (or master list's) menu item
    bool masterListShown_ = false;
};

// Runs a bound report into the window: `build` runs with the progress window up and
// gives the list, which the window then shows. A failure closes the progress window,
// says "<title> Not Shown: <reason> ???" and leaves the grid and title as they were.
bool runReport(FrmReports &w, const QString &title, const QString &rightKey,
               const std::function<ReportList(picklists::ProgressWindow &)> &build);

} // namespace raridi::output
