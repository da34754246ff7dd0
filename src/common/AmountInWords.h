#pragma once
// Amounts in English words in the Indian numbering style, as printed on bills and
// receipts: " One Thousand Two Hundreds Thirty Four Rupees Fifty Paise Only".
//
// Groups: crores, lakhs, thousands, hundreds, then the rupees below a hundred. A group
// of one takes the singular word (" Lakh ", " Thousand ", " Hundred ", " Crore "), any
// other value the plural (" Lakhs ", " Thousands ", " Hundreds ", " Crores "). The
// text begins with one space, has one space between words and ends with "Only".
// A crore group of a hundred or more is itself worded in lakhs, thousands and
// hundreds ("One Hundred Twenty Three Crores"). A negative amount is the wording of
// its absolute value preceded by "Minus".
//
// The report-formula library words its amounts with the same routine.

#include "db/Money.h"

#include <QString>

namespace raridi::common {

// The amount (exact paise) in words.
QString AmountInWords(Money amount);

// The amount given as text ("1234.5", "12.", ".75", "" ...): the text is read as an
// amount first, more than two decimals rounded to paise; empty or unreadable text
// counts as nothing (" Rupees Only").
QString AmountInWords(const QString &amountText);

// Words for 1 to 99, each word preceded by one space (" Forty Five"); any other
// value gives "". Digit text with leading zeros counts by its value ("05" is five).
QString TwoDigitWords(qint64 value);
QString TwoDigitWords(const QString &digits);

// Every run of spaces reduced to one space (leading and trailing runs included;
// other white space untouched).
QString CollapseSpaces(const QString &text);

} // namespace raridi::common
