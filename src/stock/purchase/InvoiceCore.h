#pragma once
// What the purchase and the sale invoice screens share: reading the money boxes, the
// totals of an invoice, the checks of its header and which grid rows can be taken
// back into the item row.
//
// Boxes are read by their leading number: blanks skipped, then a sign, digits and one
// decimal point; reading stops at the first other character, and text that does not
// begin with a number reads as 0 ("12abc" is 12, "1.2.3" is 1.2, "-" is 0). Money is
// rounded to paise once, halves away from zero (a freight of 0.009 is 0.01).
//
// Totals: gross = total + product tax + freight + other adj. - product discount -
// cash discount, exact in paise; payable = gross cut toward zero to whole rupees
// (-12.50 gives -12.00); roundoff = gross - payable.

#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace raridi::db {
class Connection;
}

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::stock {

// The leading number of a box's text (0 when none).
double leadingNumber(const QString &text);
// The leading number as money, rounded to paise.
Money leadingMoney(const QString &text);
// An invoice serial as typed: the whole part of its leading number.
qint64 serialOf(const QString &text);

struct InvoiceCharges {
    Money total;
    Money productTax;
    Money productDiscount;
    Money cashDiscount;
    Money freight;
    Money otherAdj;
};

struct InvoiceTotals {
    Money gross;
    Money payable;
    Money roundoff;
};

InvoiceTotals computeInvoiceTotals(const InvoiceCharges &c);

// The cash discount on `base` at `percent` %, to paise.
Money cashDiscountOf(Money base, double percent);

// Writes a box only when its text differs, so that a box's change handling runs on a
// real change alone (a computed total written again ends the chain of recomputations).
// Returns whether the text changed.
bool setBoxText(QLineEdit *box, const QString &text);

// Which field a header check sends the focus to.
enum class HeaderField { Serial, Date, Party };

struct HeaderRefusal {
    QString message;
    HeaderField focus = HeaderField::Serial;
};

// The checks of an invoice's number, date and party, in this order: a serial, a
// serial above 0, a date, a date inside the financial year (its own message, the year
// of the data file on `cnn`), a party. `partyMessage` is the
// screen's own text for a blank party.
std::optional<HeaderRefusal> checkInvoiceHeader(const QString &serial, const QString &dateText,
                                                const QString &partyName, const QString &partyMessage,
                                                db::Connection &cnn);

// A line grid row that holds a line that can be taken back: below the heading and not
// blanked by an earlier take-back (column 0 and the product column `productCol` both
// empty).
bool isTakeBackRow(const ui::FlexGrid *grid, int row, int productCol);

} // namespace raridi::stock
