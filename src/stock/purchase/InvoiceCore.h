#pragma once
// What the purchase and the sale invoice screens share: reading the money boxes, the
// totals of an invoice, the checks of its header and which grid rows can be taken
// back into the item row.
//
// Amount, quantity and percent boxes are read strictly (common/AmountEntry.h): a text
// that is no amount or quantity is refused at the line's Ok and at the save, never cut
// to its leading number. An invoice's serial is read by its leading number: blanks
// skipped, then a sign, digits and one decimal point ("12abc" is 12, "-" is 0).
//
// Totals: gross = total + product tax + freight + other adj. - product discount -
// cash discount, exact in paise; payable = gross cut toward zero to whole rupees
// (-12.50 gives -12.00); roundoff = gross - payable.

#include "db/Date.h"
#include "db/Money.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <optional>

namespace raridi::db {
class Connection;
}

namespace raridi::stock {

// The figures of an invoice line as typed, checked in this order: a rate that is an
// amount (else the screen's `rateMessage`), a quantity above 0 with up to three
// decimals (else `qtyMessage`), then the MRP and the line amount as amounts from 0.00
// up to the largest amount and the tax and discount percentages as plain decimals (the
// program's message; the focus goes to the rate).
struct LineFigures {
    QString rate, qty, mrp, taxPercent, discPercent, amount;
};
struct LineFigureRefusal {
    enum Field { Rate, Qty } field = Rate;
    QString message;
};
std::optional<LineFigureRefusal> checkLineFigures(const LineFigures &f, const QString &rateMessage,
                                                  const QString &qtyMessage);

// The leading number of a serial box's text (0 when none).
double leadingNumber(const QString &text);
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

// The charges of an invoice's header as stored (Nitem to Payable): its lines' count and
// sums, the cash discount on its base, freight and adjustment, and what they come to.
struct HeaderCharges {
    int items = 0;
    Money total;
    Money productTax;
    Money productDiscount;
    Money cashDiscountOn;
    double cashDiscountPercent = 0;
    Money cashDiscount;
    Money freight;
    Money otherAdj;
    Money gross;
    Money roundoff;
    Money payable;
    // The stamp of the stored header's last change (db/TakeForChange.h), as read or as
    // the last save left it; 0: none.
    qint64 stamp = 0;
};

// The figures of an invoice's stored line.
struct LineAmounts {
    int position = 0;   // ProductPos: the grid row
    qint64 product = 0; // Pno1
    QString productName;
    double qty = 0;
    Money rate;
    Money mrp;
    double taxPercent = 0;
    double discPercent = 0;
    Money amount;
    Money tax;
    Money discount;
};

// An invoice's item row as typed.
struct LineTyped {
    QString productName;
    qint64 product = 0;
    QString qty;
    QString rate;
    QString mrp;
    QString taxPercent;
    QString discPercent;
    QString amount;
    int position = 1; // the grid row the line takes
};

// The invoice on the screen as a line operation or Accept sees it: the serial and date as
// typed, the header boxes (`shown`, the totals area read as numbers), and what the screen
// last loaded or saved (its stored line count and total), which must still be what is
// stored.
template <class Header>
struct InvoiceScreenState {
    QString serialText;
    QString dateText;
    Header shown;
    int loadedItems = 0;
    Money loadedTotal;
    // The stamp of the stored invoice as the screen loaded it or its last step left it:
    // a step writes over only that invoice. None: the screen holds no stored invoice (or
    // a caller's own change).
    std::optional<qint64> loadedStamp;
};

// A refusal of an invoice's operation: the words, and the field the focus goes to.
template <class Field>
struct InvoiceRefusal {
    QString message;
    Field focus = Field::Serial;
};

// What a line operation, Accept or Delete of an invoice comes to: done (with the header
// as stored now and the line added or taken back), refused for a field, refused because
// the stored invoice is no longer the one shown (Changed), or failed.
template <class Refusal, class Header, class Line>
struct InvoiceOutcome {
    enum Status { Done, Refused, Changed, Failed } status = Failed;
    Refusal refusal;      // Refused
    QString error;        // Changed, Failed: why
    Header header;        // Done: the header as stored now
    Line line;            // Done: the line added or taken back
    bool created = false; // Done: the header row was made by this operation
};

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
