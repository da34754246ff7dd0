#pragma once
// The rows of the invoice registers, worked out from plain data without any widget:
// the months of a year and the days of a month (the value of the lines, their
// discounts and taxes, the invoices' cash discount, other adjustments and round off
// and the net amount), the bills of a day or a period one row each, and the products
// of each bill with invoice, party, day and grand totals.
//
//   output::RegisterView v = output::billsOfPeriodView(words, bills);   // computing
//   output::renderRegister(*MSHFlexGrid1, v);                            // showing
//
// Amounts are Money throughout: an invoice line's value is its quantity times its rate
// rounded once to paise (half away from zero) when it is read, so every figure shown
// is exact and every net and total is worked out from the figures as shown.
//
// Parties break by account code (two accounts of one name are two parties); the
// bills come ordered by date (in the period views), the party's name without regard
// to case, the account code and the bill number.

#include "db/Date.h"
#include "db/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

enum class RegisterRowKind {
    Period,       // a month or a day of the summaries
    Bill,         // one bill of the bill views
    DateHeading,  // the day of the bills under it (white on blue)
    PartyHeading, // the party of the bills under it (white on blue)
    Invoice,      // "INVOICE NO. :- n"
    Product,      // a product of a bill at one rate
    InvoiceTotal, // "INV. TOTAL"
    PartyTotal,   // "PARTY TOTAL"
    DayTotal,     // "DAY TOTAL"
    GrandTotal,   // "GRAND TOTAL" / "Grand Total"
    Blank,
    Record,       // a record a key opens from its row (a class, a student: its code)
};

enum class RegisterColour {
    Normal,
    Red,          // every cell red text on the grid's own background
    HeadingCell,  // column 0 white on blue
};

struct RegisterRow {
    RegisterRowKind kind = RegisterRowKind::Blank;
    QStringList cells;  // as many as the view has columns
    RegisterColour colour = RegisterColour::Normal;
    Date first;         // the period the row drills to (months: first and last day;
    Date last;          // days: the day twice); null for the other rows
    Money value;        // a period row's value of the lines, as shown (0 when empty)
    qint64 code = 0;    // the row's own record a key opens (a class code, an admission number); 0: none
};

struct RegisterColumn {
    QString heading;
    int widthTw = 1500;
    int align = -1;        // cells: -1 as the grid has it, else a FlexGrid alignment code
    int headingAlign = -1; // the heading cell
    double headingPoints = 0; // the heading cell's font size; 0: the grid's
};

struct RegisterView {
    QList<RegisterColumn> columns;
    std::vector<RegisterRow> rows; // without the heading row
    int rowHeightTw = 0;           // 0: the grid's default
    int headingHeightTw = 0;       // 0: as the other rows
};

// Rebuilds the grid whole: headings, widths, alignments, rows and colours (the heading
// row red), one fixed row and one fixed column, the current cell on row 1, column 1.
void renderRegister(ui::FlexGrid &grid, const RegisterView &view);
// The rows of a view as the grid shows them (heading row first), for checks and export.
std::vector<QStringList> registerCells(const RegisterView &view);

// ---- the summaries ---------------------------------------------------------------------

// The figures of a month or a day; a figure is empty when no row was summed.
struct PeriodFigures {
    std::optional<Money> value;    // the lines' quantity times rate
    std::optional<Money> discount; // the lines' discounts
    std::optional<Money> tax;      // the lines' taxes
    std::optional<Money> cashDiscount;
    std::optional<Money> otherAdj; // freight plus other adjustment, each 0 when empty
    std::optional<Money> roundOff;
    bool hasLines() const { return value || discount || tax; }
};

// Words of a summary: the value column's heading and the widths that differ.
struct SummaryWords {
    QString firstHeading;          // "Month" / "Date"
    QString valueHeading;          // "Sales Value", "Purch Amount" ...
    QString cashHeading;           // "Cash Disc." / "Cash Disc"
    QList<int> widths;             // eight widths in twips
    bool firstLeft = false;        // column 0 left-aligned (the month view)
};
SummaryWords saleYearWords();
SummaryWords purchaseYearWords();
SummaryWords saleMonthWords();
SummaryWords purchaseMonthWords();

// A period row: its label, the six figures and the net amount (value + taxes + other
// adjustments - round off - discount - cash discount: what the invoices made payable,
// their round off being Gross - Payable), written only above 0.
RegisterRow periodRow(const QString &label, const PeriodFigures &f);
// The cells' values as shown, an empty cell 0 (for totals).
Money shownNet(const RegisterRow &row);

struct PeriodSpan {
    Date first;
    Date last;
    QString label;
};
// The twelve months of a financial year from April, each "April" ... "March" with
// its first and last day; without a year the twelve names and no dates.
QList<PeriodSpan> financialYearMonths(const std::optional<Date> &yearStart);

// The year view: a row per month (figures[i] for months[i]) and "Grand Total" with each
// column's sum, 0.00 included.
RegisterView yearView(const SummaryWords &words, const QList<PeriodSpan> &months,
                      const std::vector<PeriodFigures> &figures);
// The month view: a row per day that has lines ("05 Apr 2008"), and when there are two
// or more, an empty row and "Grand Total"; a month without any: one empty row.
struct DayFigures {
    Date day;
    PeriodFigures figures;
};
RegisterView monthView(const SummaryWords &words, const std::vector<DayFigures> &days);

// ---- the bills -------------------------------------------------------------------------

struct RegisterBill {
    Date date;
    qint64 party = 0;     // the account code
    QString partyName;
    qint64 number = 0;
    std::optional<Money> total, discount, tax, cashDiscount, freight, otherAdj, roundOff, payable;
    // freight plus other adjustment, each 0 when empty
    Money otherAdjustments() const { return freight.value_or(Money()) + otherAdj.value_or(Money()); }
};

// One product of a bill at one rate: its lines summed.
struct RegisterLine {
    qint64 bill = 0;
    QString product;
    std::optional<Money> rate;
    double qty = 0;
    Money value;          // the lines' quantity times rate, rounded once to paise
    std::optional<Money> discount, tax;
};

// Sorts bills into the registers' order: date (when `byDate`), the party's name without
// regard to case, the account code, the bill number.
void sortBills(std::vector<RegisterBill> &bills, bool byDate);
// Sorts lines by bill, product name (any case), product, rate.
void sortLines(std::vector<RegisterLine> &lines);

// "Party Name", "S.No.", "Total" ... "Net Amount" (the stored payable amount).
RegisterView billsOfDayView(std::vector<RegisterBill> bills);
// The same columns; a date row per day, DAY TOTAL after a day of two or more bills,
// GRAND TOTAL after a period of two or more days.
RegisterView billsOfPeriodView(std::vector<RegisterBill> bills);
// "Product Name", "Rate", "Qty", "Total" ... "Net Amount": party rows, invoice rows,
// product rows, INV. TOTAL, PARTY TOTAL after a party of two or more bills, GRAND TOTAL
// after a day of two or more parties.
RegisterView productsOfDayView(std::vector<RegisterBill> bills, std::vector<RegisterLine> lines);
// With date rows: DAY TOTAL after a day of two or more party rows, GRAND TOTAL after a
// period of two or more days; a party whose bills run on into the next day keeps its
// group (no new party row), its PARTY TOTAL covering both days.
RegisterView productsOfPeriodView(std::vector<RegisterBill> bills, std::vector<RegisterLine> lines);

// ---- the profit of sales --------------------------------------------------------------
// "Sales Value", "Discount", "Taxes", "Other Adj.", "Net Sales", "P.Value(Sales)",
// "Net Profit": a period's discount holds the cash discount too, emptied when the value
// is not above 0; Net Sales (value + other adjustments - discount - taxes) is shown only
// above 0, Net Profit (Net Sales - P.Value) only when Net Sales is shown.

struct ProfitFigures {
    std::optional<Money> value, discount, tax, cost; // the lines'
    std::optional<Money> cashDiscount, otherAdj;     // the invoices' (freight + other adjustment)
    bool hasLines() const { return value || discount || tax || cost; }
};
RegisterRow profitRow(const QString &label, const ProfitFigures &f);
RegisterView profitYearView(const QList<PeriodSpan> &months, const std::vector<ProfitFigures> &figures);
struct DayProfit {
    Date day;
    ProfitFigures figures;
};
// A row per day with lines; two or more: an empty row and "Grand Total"; none: one empty row.
RegisterView profitMonthView(const std::vector<DayProfit> &days);

// A bill of the detail lists: its lines summed, its own amounts once.
struct ProfitBill {
    Date date;
    qint64 party = 0;
    QString name;
    qint64 number = 0;
    std::optional<Money> value, discount, tax, cost;
    std::optional<Money> cashDiscount, freight, otherAdj, roundOff;
};
// "Student Name", "S.No.", "S.Total", "Disc." (lines' and cash discount), "Tax", "Other Adj."
// (freight and other adjustment less the round off kept as Gross - Payable, each 0 when
// empty), "Net Sale", "Purch Value",
// "Net Profit", shown whatever their sign. The day: GRAND TOTAL after two or more bills;
// the period: date rows, DAY TOTAL after a date of two or more bills, GRAND TOTAL after
// two or more dates.
RegisterView profitBillsOfDayView(std::vector<ProfitBill> bills);
RegisterView profitBillsOfPeriodView(std::vector<ProfitBill> bills);

// A product's lines of one date.
struct ProfitProduct {
    Date date;
    qint64 product = 0;
    QString name;
    std::optional<Money> value, discount, tax, cost;
};
// A date's invoices: their cash discounts and their adjustments (freight, other
// adjustment and round off), which only the total rows carry.
struct ProfitDayAmounts {
    std::optional<Money> cashDiscount, adjustments;
};
// "Product Name", "S.Total", "Disc.", "Tax", "Other Adj." ("0.00" on product rows),
// "Net Sale", "Purch Value", "Net Profit". A date's total (GRAND TOTAL of the day list,
// DAY TOTAL of the period list) is written after two or more products, or whenever the
// date's cash discount or adjustments are not 0; its Net Sale and Net Profit are worked
// out from its own cells. GRAND TOTAL of the period after two or more dates.
RegisterView profitProductsOfDayView(std::vector<ProfitProduct> products, const ProfitDayAmounts &day);
RegisterView profitProductsOfPeriodView(std::vector<ProfitProduct> products,
                                        const std::map<Date, ProfitDayAmounts> &days);

// A quantity as a plain number: "5", "2.5", "0.125".
QString quantityText(double qty);
// "05 Apr 2008", English month names whatever the locale.
QString dayText(const Date &d);

} // namespace raridi::output
