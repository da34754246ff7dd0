#pragma once
// The balance sheet, its drill-down lists and the trial balances, read from the ledger
// lines of Voucherdetail (and the stock and sale lines for the stock and sales rows).
//
// Every figure comes from one account-sum query (credit and debit sums per account, with
// its group): the sheet's group rows are sums over it, the trial balance by account group
// lists it by group, the trial balance by account applies the group rules to it. So the
// three views agree to the paisa. Rows are keyed by codes (group number, account code),
// never by names; blocks are ordered by name and then code.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QList>
#include <QString>
#include <optional>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::accounts {

struct Period {
    Date from, to;
};

struct AccountSum {
    qint64 groupno = 0;
    QString groupname;
    qint64 pcode = 0;
    QString pname;
    Money cr, dr;
};

// Every account with ledger lines (in the period when given) whose group exists, with
// its sums; restricted to `groups` when not empty. Ordered by group name, group number,
// account name, account code.
QList<AccountSum> accountSums(db::Connection &cnn, const std::optional<Period> &period = std::nullopt,
                              const QList<qint64> &groups = {});

// ---- balance sheet ----------------------------------------------------------------------
struct SheetRow {
    enum Kind { Group, Stock, SalesProfit, Taxes, Blank, Total };
    Kind kind = Group;
    qint64 groupno = 0;
    QString label;
    std::optional<Money> cr, dr; // the figure's side; both set on the total row
};
struct SaleFigures {
    Money value, tax, lineDiscount, cost, cashDiscount, adjustments;
    Money netSales() const { return value + adjustments - tax - (lineDiscount + cashDiscount); }
};
// The stock value: each Stock row's quantity x cost rounded to paise, summed.
Money stockValue(db::Connection &cnn);
SaleFigures saleFigures(db::Connection &cnn);
QList<SheetRow> buildBalanceSheet(db::Connection &cnn);
void fillBalanceSheet(ui::FlexGrid &grid, const QList<SheetRow> &rows);
QString balanceSheetTitle(const Date &today);

// ---- drill-down lists (trial balance window) -------------------------------------------
// The accounts of one group with their balances as on today.
bool fillGroupBalances(db::Connection &cnn, ui::FlexGrid &grid, qint64 groupno, QString *title);
void fillStockInHand(db::Connection &cnn, ui::FlexGrid &grid, QString *title);
void fillTaxesAndDuties(db::Connection &cnn, ui::FlexGrid &grid, QString *title);
void fillSalesProfitByProduct(db::Connection &cnn, ui::FlexGrid &grid, QString *title);

// ---- trial balances ---------------------------------------------------------------------
// The cash group is the cash account's own group; the others are the settings' groups.
struct TrialGroups {
    std::optional<qint64> cash, student, purchase, employee;
};
TrialGroups readTrialGroups(db::Connection &cnn);
struct TrialRow {
    AccountSum account;
    Money income, expense;
};
// The accounts of the trial balance by account with their income and expense sides.
QList<TrialRow> trialBalanceRows(const QList<AccountSum> &sums, const TrialGroups &g);
void fillTrialBalance(ui::FlexGrid &grid, const QList<TrialRow> &rows);
void fillTrialBalanceByGroup(ui::FlexGrid &grid, const QList<AccountSum> &sums);
// " Cr " / " Dr " balance of the trial balances.
QString trialBalanceText(Money income, Money expense);

// Money from quantity x rate, rounded to paise once.
Money lineAmount(double qty, Money rate);
// "12", "12.5": a quantity without fixed decimals.
QString plainNumber(double v);

} // namespace raridi::accounts
