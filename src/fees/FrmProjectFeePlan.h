#pragma once
// The project fee plan window ("  Project Fee Plan"): Project Type Text8 (code Text6,
// "+" Command5), Class Name Text3 (code Text4, "+" Command6), Amount Text5, Ok
// Command1, the plan MSHFlexGrid1 (project type, class, amount, hidden class code and
// project type code), Accept Command2, Delete Command3, Reject Command4. Opened
// modally from its menu item under that item's rights.

#include "fees/FeeLookups.h"
#include "fees/ModProjectFeePlan.h"
#include "masters/MasterWindowParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace raridi::fees {

class LineGridKeys;

class FrmProjectFeePlan : public QWidget {
    Q_OBJECT
public:
    explicit FrmProjectFeePlan(QWidget *parent = nullptr);

    void FillProjectFeePlanGrid();
    void AddProjectFeeRow();
    void EditProjectFeeRow();
    void SaveProjectFeePlan();
    void DeleteProjectFeePlan();

    std::function<void()> closeWindow;

private:
    void build();
    void showRows();
    bool LookupBoxResolves(QLineEdit *box);

    masters::parts::Header header_;
    MasterPick type_;  // Project Type Text8, its code Text6, "+" Command5
    MasterPick class_; // Class Name Text3, its code Text4, "+" Command6
    QLineEdit *text5_ = nullptr;
    QPushButton *command1_ = nullptr;
    masters::parts::EntryButtons buttons_; // Accept Command2, Delete Command3, Reject Command4
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    LineGridKeys *gridKeys_ = nullptr;
    std::vector<ProjectFeeRow> rows_;
    std::optional<ProjectFeeRow> heldBack_; // a row taken back into the entry boxes
    // The mark of the stored plan as shown, or as this window's last save left it
    // (fees/PlanTables.h); none when it could not be read.
    std::optional<qint64> shownMark_;
};

// Shows the window modally over `parent` and returns when it has closed.
void ShowProjectFeePlanWindow(QWidget *parent);

} // namespace raridi::fees
