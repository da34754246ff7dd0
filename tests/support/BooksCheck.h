#pragma once
// The rules of the school's books, checked on a data file as it stands: every database
// test's own data file is checked when the test ends (DbTest::TearDown), so that a change
// that breaks the books anywhere fails in the test that made it. Each rule is worked out
// from the documents with SQL of its own, never through the program's verification or
// recount routines, which are what it checks:
//   cash      the cash book's student money (accounts::cashLines) is the money documents'
//             own: each receipt's amount, what a sale took at the counter; nothing else
//             of a pupil's account is cash;
//   ledger    each pupil's ledger (her account's document postings) equals her open items:
//             bills, admission fee, opening dues and sale invoices less what was paid on
//             them, less an advance she brought;
//   paid      a demand bill's, an admission fee's, an opening bill's and a sale's paid
//             amount is what its receipts and discount entries took (a carried bill's
//             beside what it came in with);
//   lines     every document's lines on a pupil's account hold the document once: a demand
//             bill's, admission fee's, discount's, opening dues', sale's and each receipt
//             voucher's, and no such line of a document that is gone (the library's fines,
//             "LIB", debit and credit her alike);
//   gone      no receipt row, bill line, fee line, discount line or ledger line names a
//             receipt, bill, admission or account that is gone (a pupil's opening bills stay
//             when her admission is deleted, as they are kept for a new admission unsaved);
//   numbers   no two receipts share an adjustment voucher reference (their ledger lines
//             would be one document's).
// Each fault names its rule and its row. A handful of queries; a test pays them once.

#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace raridi::test {

// The faults of the data file's books, each "rule: row"; empty when they hold.
QStringList booksFaults(db::Connection &cnn);

// The current test leaves its data file spoiled on purpose (a verification or repair
// test's damage, a killed save) or holds a fault another mend is owed for: its data file
// is not checked when it ends. Called where the file is spoiled, with why.
void leaveBooksUnchecked(const char *why);

// For the fixture: whether the current test asked for leaveBooksUnchecked (and why), and
// the reset for the next test.
bool booksLeftUnchecked();
void checkBooksAgain();

} // namespace raridi::test
