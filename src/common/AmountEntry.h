#pragma once
// The one reading of the amount and quantity boxes of every screen, and the limits
// that every save routine puts on the amounts and dates it stores.
//
// An amount box holds what Money::parse reads: an optional sign, digits and at most
// one decimal point ("1500", "1500.5", "-3"); a blank box reads as 0.00. Anything
// else is refused, never cut to its leading number: "1,500.00", "1e5", "12-5",
// "1.5.0", "2abc" and amounts beyond the largest amount are not amounts.
// A quantity box holds a plain decimal in the same form with at most three decimals
// and at most nine whole digits ("0.0000001" and "2abc" are refused).
// A count box (days, periods, period units, seats, pages, attendance counts) holds a
// whole number of at most nine digits, never signed ("12", " 7 "); a marks box (marks,
// percentages of a marks scheme, grade points, and the days of an attendance sheet, which
// may be halves) a plain decimal with at most two decimals and six whole digits ("37.5"),
// never below zero except where the caller lets a leading minus stand (the marks a student
// obtained on a result or test result sheet, "-3").
// Blank reads as 0 in both. A box that a save refuses is named in the message (its
// caption before the reason), and the focus is put into it.
//
// The save routines refuse, whatever screen or import calls them, an amount below
// 0.01 or above kLargestAmount (a line of that size, and the totals of any document
// or register made of such lines, fit every amount column), and a date outside the
// financial year.

#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace raridi::db {
class Connection;
}

namespace raridi::common {

// 99,99,99,999.99: ten whole digits.
inline constexpr Money kLargestAmount = Money::fromPaise(999'999'999'999);
inline constexpr int kQuantityDecimals = 3;
inline constexpr int kCountDigits = 9;
inline constexpr int kMarksDecimals = 2;
inline constexpr int kMarksDigits = 6;

// The amount a box's text stands for; nothing when the text is not an amount, with
// the program's message for it in *why ("\"1,500.00\" is not a valid amount.").
std::optional<Money> readAmount(const QString &text, QString *why = nullptr);
// An amount that the program itself wrote into a box, label or grid cell (a total, a
// line taken from the record): read the same way, 0.00 when blank or not an amount.
// Never for what a clerk typed: such a box is checked with readAmount first.
Money shownAmount(const QString &text);
// The same for a quantity box (percentages too: a plain decimal).
std::optional<double> readQuantity(const QString &text, QString *why = nullptr);
double shownQuantity(const QString &text);
// The same for a count box ("\"12abc\" is not a whole number.") and a marks box
// ("\"-2\" is not a valid number.").
std::optional<qint64> readCount(const QString &text, QString *why = nullptr);
qint64 shownCount(const QString &text);
std::optional<double> readMarks(const QString &text, QString *why = nullptr, bool allowNegative = false);

// The message of a box refused at a save: its caption, then the reason
// ("Seats: \"12abc\" is not a whole number.").
QString boxRefusal(const QString &caption, const QString &why);
// A save's check of one box: its figure; or, when the text is not one, nothing after the
// message naming the box was shown (`boxRefusal`) and the focus put into the box.
// An amount box, and a marks box, refuse a figure below zero too, unless `allowNegative`.
std::optional<Money> amountOfBox(QLineEdit *box, const QString &caption, bool allowNegative = false);
std::optional<qint64> countOfBox(QLineEdit *box, const QString &caption);
std::optional<double> marksOfBox(QLineEdit *box, const QString &caption, bool allowNegative = false);

// The check of an amount (quantity) box as the clerk leaves it (a screen's validator):
// a valid text is written back in the program's form ("1500.00"; a quantity trimmed)
// and true is answered; otherwise the refusal names the box by its caption, before the
// box's message (the program's when `message` is empty: "Fee Charge: \"12x\" is not
// a valid amount."), the box keeps its text and false is answered, so that the focus
// stays in the box.
bool acceptAmountBox(QLineEdit *box, const QString &caption, const QString &message = {});
bool acceptQuantityBox(QLineEdit *box, const QString &caption, const QString &message = {});
// The same check through the box's own reading (`amountOfBox`): what holds no amount, or
// a negative one unless `allowNegative`, is refused naming the box
// ("Loan Amount: Amount Cannot Be Negative ???"), the focus kept in it.
bool acceptNamedAmountBox(QLineEdit *box, const QString &caption, bool allowNegative = false);

// Why a save refuses an amount: "" when it lies between 0.01 and kLargestAmount.
// `allowZero` lets 0.00 stand (a document line that may be nil), `allowNegative` a
// negative amount down to -kLargestAmount.
QString amountRefusal(Money amount, bool allowZero = false, bool allowNegative = false);
// Why a save refuses a document's date: "" when it lies inside the financial year of
// the data file on `cnn`; "Please Enter Date ???" for no date.
QString documentDateRefusal(const Date &date, db::Connection &cnn);

} // namespace raridi::common
