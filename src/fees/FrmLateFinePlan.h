#pragma once
// The late fine plan window (" Plan For Late Fine (Fee/Library)"): Plan For Text1,
// Account Text4 (code Text7, add-account Command5), Fine/ Day Text2, Period (Days)
// Text3, Max Fine Text5, Period (Days) Text6, Accept/Modify Command2, Delete Command3,
// Reject Command4; hidden Text8 holds the fee-account group offered in the account
// list. Every change of the plan box shows the stored plan of that name. Opened
// modally from its menu item under that item's rights.

#include "masters/MasterWindowParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace raridi::fees {

class FrmLateFinePlan : public QWidget {
    Q_OBJECT
public:
    explicit FrmLateFinePlan(QWidget *parent = nullptr);

    void ShowLateFinePlan();
    void SaveLateFinePlan();
    void DeleteLateFinePlan();
    // Completes the plan box; false (the box keeps the focus) when it cannot.
    bool completePlanBox();

    std::function<void()> closeWindow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openPlanList();

    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr,
              *text6_ = nullptr, *text7_ = nullptr, *text8_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The mark of the plan named in the plan box as shown (also of no plan stored), or as
    // this window's last save left it (fees/PlanTables.h); none when it could not be read.
    std::optional<qint64> shownMark_;
    QPushButton *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr, *command5_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *accountBox_ = nullptr;
};

// Shows the window modally over `parent` and returns when it has closed.
void ShowLateFinePlanWindow(QWidget *parent);

} // namespace raridi::fees
