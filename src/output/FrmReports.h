#pragma once
// FrmReports: the general report window. Its "&List Reports" menu fills the grid with
// the master lists (ShowMasterList); the reports of its other menus belong to the
// report subsystems, which bind them by the menu item's name when they are built:
//
//   registerGeneralReport("mnuStdlist", [](FrmReports &w) { ...fill w.MSHFlexGrid1, w.Label2... });
//
// An item without a bound report does nothing when chosen. "Export To Excel" exports
// whatever the grid shows.

#include <QWidget>
#include <functional>

class QLabel;
class QMenuBar;
class QAction;
class QListWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

// What Report > Print Preview says: the window's lists have no printable form.
inline constexpr const char *kNoPrintPreviewText =
    "This List Has No Printable Form !!!\rUse Export To Excel To Print It.";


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

    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label6 = nullptr;
    QWidget *Picture2 = nullptr;
    QListWidget *List1 = nullptr;
    QMenuBar *menuBar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QHash<QString, QAction *> actions_;
};

} // namespace raridi::output
