#pragma once
// The balance sheet FrmBalanceSheet and the trial balance window FrmBSheetdetail.
//   - Enter on a sheet row with a figure opens the list behind it by the row's kind: the
//     accounts of its group (by group number), the stock in hand, the sales profit by
//     product, the taxes and duties;
//   - FrmBSheetdetail shows those lists and the two trial balances; it keeps which list
//     it shows (Text2's marker) and the chosen group numbers in its model, and Ctrl+D
//     rebuilds a trial balance for a period.
// A query that fails shows "<title> Not Shown: <reason> ???" and the window keeps what
// it showed.

#include "accounts/pl/ModBalanceSheet.h"
#include "accounts/pl/ReportFrame.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QLineEdit>

namespace raridi::accounts {

inline constexpr const char *kBalanceSheetMenuKey = "mnubalancesheet(0)";
inline constexpr const char *kTrialBalanceMenuKey = "mnuTrialbalance(0)";
inline constexpr const char *kGroupTrialBalanceMenuKey = "mnuAcbalance(0)";
inline constexpr const char *kSheetDetailKey = "FrmBSheetdetail";

class FrmBalanceSheet : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmBalanceSheet(QWidget *parent = nullptr);
    bool ShowBalanceSheet();
    void drillDown(); // Enter
    const QList<SheetRow> &rows() const { return rows_; }

private:
    QList<SheetRow> rows_;
};

class FrmBSheetdetail : public ReportFrame {
    Q_OBJECT
public:
    enum Marker { None = 0, GroupBalances = 1, StockInHand = 2, SalesProfit = 4, Taxes = 5, GroupTrial = 10, Trial = 11,
                  TrialPeriod = 12, GroupTrialPeriod = 13 };
    explicit FrmBSheetdetail(QWidget *parent = nullptr);
    int marker() const { return marker_; }
    const QList<qint64> &groupFilter() const { return groups_; }
    void setMarker(int marker);
    void setGroupFilter(const QList<qint64> &groups);
    void ctrlD();

    QLineEdit *Text2 = nullptr; // the marker, as text
    QLineEdit *Text3 = nullptr; // the group filter: '3','7'

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int marker_ = None;
    QList<qint64> groups_;
};

// The lists and trial balances; each fills the one trial balance window. The as-on
// forms show it in front; the period forms rebuild it in place.
FrmBSheetdetail *ShowAccountGroupBalances(qint64 groupno, const QString &chainKey = {});
FrmBSheetdetail *ShowStockInHand(const QString &chainKey = {});
FrmBSheetdetail *ShowTaxesAndDuties(const QString &chainKey = {});
FrmBSheetdetail *ShowSalesProfitByProduct(const QString &chainKey = {});
FrmBSheetdetail *ShowTrialBalance();
void ShowTrialBalanceFromTo(FrmBSheetdetail *w);
FrmBSheetdetail *ShowTrialBalanceByGroup();
void ShowTrialBalanceByGroupFromTo(FrmBSheetdetail *w);

void registerBalanceSheetScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
