#pragma once
// The profit and loss windows: the year view FrmPlAccount (one row per calendar month of
// the financial year), the month view FrmMPlAccount (one row per day) and the detail
// window FrmDPlAccount that the lists behind one figure fill.
//   - year view: Enter on a month opens its month view; F2 on a measure opens the
//     measure's list of the month;
//   - month view: Enter on a day's measure above zero opens that day's list;
//   - Enter and F2 on a total row do nothing.
// The windows keep each row's dates in the model (the hidden date columns are only
// written for the export).

#include "accounts/pl/ModPLAccount.h"
#include "accounts/pl/ReportFrame.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QLineEdit>
#include <functional>

namespace raridi::accounts {

inline constexpr const char *kPlAccountMenuKey = "mnuplacc(0)";
inline constexpr const char *kMonthPlKey = "FrmMPlAccount";
inline constexpr const char *kDetailPlKey = "FrmDPlAccount";

class FrmPlAccount : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmPlAccount(QWidget *parent = nullptr);
    // Builds the title and the grid; false (with the "Not Shown" message) when a query failed.
    bool ShowProfitAndLossYear();
    void openMonth();     // Enter
    void openList();      // F2
    const output::DrillModel &model() const { return model_; }

    QLineEdit *MaskEdBox2 = nullptr;
    QLineEdit *MaskEdBox3 = nullptr;

protected:
    QString exportTitle() const override;

private:
    void takeRowDates();
    output::DrillModel model_;
    Date first_, last_;
};

class FrmMPlAccount : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmMPlAccount(QWidget *parent = nullptr);
    bool build(const Date &first, const Date &last);
    void openList(); // Enter
    const output::DrillModel &model() const { return model_; }
    QLabel *Label4 = nullptr;

private:
    output::DrillModel model_;
};

class FrmDPlAccount : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmDPlAccount(QWidget *parent = nullptr);
};

// Builds the month view into the one month window, showing it in front.
FrmMPlAccount *ShowProfitAndLossMonth(const Date &first, const Date &last, const QString &chainKey = {});

// The lists behind a figure fill the detail window (PlLists.h); without a filler the
// window shows the list's title over an empty grid. A filler that returns false has
// said why and left the grid alone: the window keeps what it showed.
using PlListFiller = std::function<bool(ui::FlexGrid &grid, PlMeasure m, bool oneDay, const Date &from, const Date &to)>;
void setPlListFiller(PlListFiller filler);
FrmDPlAccount *ShowPlList(PlMeasure m, bool oneDay, const Date &from, const Date &to, const QString &chainKey = {});

void registerPlScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
