#pragma once
// Dates typed into masked boxes ("__/__/____", day/month/year) and the data file's
// financial year (table Dt, first and last day).
//
//   validate of a date box:  if (IsDateOutsideFinYear(Mask1)) keep the focus;
//
// The box routines read the box's shown text; the blank character of the mask
// ('_' or ' ') counts as a blank. Messages go through ui::Msg with the information
// icon. Every routine reads its table afresh.

#include "common/AppState.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace raridi::common {

// The empty date text as the routines compare it.
inline constexpr const char *kEmptyDateText = "  /  /    ";

// A box's text with the mask's blanks as spaces ("12/03/    ").
QString maskedText(const QLineEdit *box);

// The first and last day of the financial year (first row of Dt); nothing when the
// table has no row. A Dt that cannot be read throws db::Error: no date is to be refused
// for a year that could not be read.
struct FinancialYear {
    Date first;
    Date last;
};
std::optional<FinancialYear> readFinancialYear(db::Connection &cnn = Cnn());

// Why a typed date is refused: "" when it may stay (empty, or inside the year),
// "Not A Valid date ???", or "Date Must Be Between <first> And <last> ???" (the
// limits blank when the data file has no year). Shows nothing. Throws db::Error when
// the year cannot be read (a save's checks: the save step says the data file could not
// be read, and the entry stays).
QString finYearRefusal(const QString &dateText, db::Connection &cnn = Cnn());

// True when the date is to be refused, after its message; false for an empty box
// and a date inside the financial year, and when the year could not be read (said as
// the data file not read: the date is not refused for what could not be read).
bool IsDateOutsideFinYear(const QString &dateText, db::Connection &cnn = Cnn());
bool IsDateOutsideFinYear(QLineEdit *box, db::Connection &cnn = Cnn());

// The recycle bin's check against table Company: true for an empty box or an
// accepted date; false after "Not A Valid Date ???" or, in mode 1 with a Company row,
// the "PLEASE !!!" message for a date outside it. Mode 1 leaves the Company dates
// in app().fromDate and app().toDate.
bool IsDateInCompanyYear(QLineEdit *box, int mode, db::Connection &cnn = Cnn());

// Whether the box shows nothing but its mask: mode 1 the time mask "##:## >??",
// any other the date mask.
bool IsMaskedBoxBlank(const QLineEdit *box, int mode = 0);

// A partly typed date completed from a reference date: a day, month or year that is
// blank or 0 takes the reference's; a one- or two-digit year is widened as dates are
// (yy >= 30: 19yy, else 20yy); a day or month beyond its range carries into the next
// month or year. An empty text stays empty. Result "dd/mm/yyyy".
QString completeMaskedDate(const QString &dateText, const Date &reference);
// Mode 1 takes the missing parts from the reference box, any other mode from today.
void CompleteMaskedDate(QLineEdit *box, const QLineEdit *referenceBox = nullptr, int mode = 0);

// "2008 - 2009" for a financial year that starts in 2008 (April to December) or in
// 2009 (January to March); "" when the data file has no year. Throws db::Error when the
// year cannot be read.
QString GetFinancialYearText(db::Connection &cnn = Cnn());

} // namespace raridi::common
