#pragma once
// The cash-basis profit and loss account: seven measures (three collections, four
// payments), each one grouped query usable over any span, and the year and month views
// built from them on the period drill-down.
//
// Collections: the paid amount of each admission fee under the admission date, the
// monthly-bill items ("M") of receipts under the receipt date, the paid amount of each
// sale invoice under the invoice date. Payments: the debits of the ledger lines on the
// accounts of the employee, supplier, expense and liability groups (settings record).

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/PeriodDrill.h"

#include <QString>
#include <optional>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::accounts {

enum class PlMeasure { Admission, Fee, Sale, Employee, Purchase, Expense, Liability };
inline constexpr int kPlMeasureCount = 7;

// The measure's grouped query; the payment measures read their group number now.
output::DrillMeasure plMeasure(db::Connection &cnn, PlMeasure m);
QList<output::DrillMeasure> plMeasures(db::Connection &cnn);

// A measure over a period or a day: "########0.00", or empty when nothing matched.
QString plSum(db::Connection &cnn, PlMeasure m, const Date &from, const Date &to);

QString SumAdmissionCollectionFromTo(const Date &from, const Date &to);
QString SumFeeCollectionFromTo(const Date &from, const Date &to);
QString SumSaleCollectionFromTo(const Date &from, const Date &to);
QString SumEmployeePaymentsFromTo(const Date &from, const Date &to);
QString SumPurchasePaymentsFromTo(const Date &from, const Date &to);
QString SumExpensesFromTo(const Date &from, const Date &to);
QString SumLiabilityPaymentsFromTo(const Date &from, const Date &to);
QString SumAdmissionCollectionAsOn(const Date &day);
QString SumFeeCollectionAsOn(const Date &day);
QString SumSaleCollectionAsOn(const Date &day);
QString SumEmployeePaymentsAsOn(const Date &day);
QString SumPurchasePaymentsAsOn(const Date &day);
QString SumExpensesAsOn(const Date &day);
QString SumLiabilityPaymentsAsOn(const Date &day);

// The financial year of the data file (first row of Dt).
struct FinancialYear {
    Date from, to;
};
FinancialYear readFinancialYear(db::Connection &cnn);

// "FINANCIAL YEAR : APR 2009 - MAR 2010"
QString yearTitle(const FinancialYear &y);
// "MONTH : April 2010"
QString monthTitle(const Date &to);

// The two views' models (one read transaction each) and grid layouts.
output::DrillModel buildYearModel(db::Connection &cnn, const FinancialYear &y);
output::DrillModel buildMonthModel(db::Connection &cnn, const Date &first, const Date &last);
output::DrillGridSpec yearGridSpec();
output::DrillGridSpec monthGridSpec();

// Runs `work` in one read-only transaction (a repeatable-read snapshot on PostgreSQL),
// so that saves made meanwhile on other desktops never split a view.
void readSnapshot(db::Connection &cnn, const std::function<void()> &work);

// The detail list of one figure: "Expenses Detail From 01 Mar 2010 To 31 Mar 2010"...
QString plListTitle(PlMeasure m, bool oneDay, const Date &from, const Date &to);

} // namespace raridi::accounts
