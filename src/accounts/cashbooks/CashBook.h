#pragma once
// The cash book: cash in hand at the start and the end of a day or a period, and the
// cash received and paid in it, line by line.
//
// What is cash is the one rule of accounts/cashbooks/BookSettings.h (studentCashPosting,
// voucherCashLine, documentCashLine): student postings' credits, entered-voucher lines
// outside the cash group, and what any other document posts on an account of the cash
// group (a staff loan paid, a sale or purchase paid in cash), each counted once. The
// inflow and outflow book and the closing's carried cash count the same lines.
// A document's cash lines are one line of the book per day: their debits less their
// credits, received when above zero, paid when below, named by the document's first
// account outside the cash group (its party), else by the cash account itself.

// Balances count every line, whatever its amount; the lists leave out amounts that are
// not above zero. The daily book orders its lines by reference, the period book by
// day then reference, each with the day's heading row.

#include "accounts/cashbooks/BookPage.h"

#include <functional>

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

// One line of cash received or paid.
struct CashLine {
    enum class Kind { Student, Voucher, Document };
    Kind kind = Kind::Student;
    qint64 lineNo = 0; // Detailno (a document's: its first cash line's)
    Date date;
    QString source; // Mno
    qint64 partyCode = 0;
    QString party;
    Money received; // a student's credit, a voucher line's credit, a document's net debit
    Money paid;     // a voucher line's debit, a document's net credit; never a student's
    qint64 group = 0;
    QString reference;     // as shown (SourceToVoucherRef)
    qint64 receiptNo = -1; // an adjustment's receipt: the reference is "RCP::<receiptNo>"
    QString order;         // the sort key of any other reference (numberedKey)
    bool referenced = false; // reference, receiptNo and order already worked out with the line
};

// The cash lines of the days from `range.from` to before `range.until`, each once, with
// their display references, in no particular order. Throws db::Error.
std::vector<CashLine> cashLines(db::Connection &cnn, const DateBounds &range);

// The grids' layout: "Description", "Ref. No.", "Amount".
QList<BookColumn> cashBookColumns();

// Cash in hand at the start of `cutoff` (lines dated before it), debit minus credit:
// the kept days' cash (CashKept.h) before it, kept up to it first when this runs outside
// a transaction, else the ledger summed. Throws db::Error when the ledger cannot be read.
Money cashInHandBefore(db::Connection &cnn, const Date &cutoff);

// The book of one day. With `employeesTogether` the lines on employee accounts
// (Raridi.Employeeaccno) are summed into one "OTHERS" row at the end of each list.
// A failing query leaves the page empty with the reason in `failure`.
BookPage DailyCashBook(db::Connection &cnn, const Date &day, bool employeesTogether);
// The book of a period, first and last day included, with day heading rows.
BookPage PeriodCashBook(db::Connection &cnn, const Date &first, const Date &last);

// Runs `hook` (empty: nothing) whenever a period's book has begun the one moment it reads
// and before it reads a line: what another desktop saves then must not show in the book.
// For the tests of several desktops.
void setPeriodBookReadHook(std::function<void()> hook);

// Whether the logged-in operator has the employees summed in the day books
// (Operator.Empindbook).
bool employeesTogetherInDayBooks(db::Connection &cnn);

} // namespace raridi::accounts
