#pragma once
// Data and account verification: bringing the receipt tables and the ledger back into
// line with the documents they come from.
//
// Account verification runs as one transaction with an audit row: a failing step undoes
// the run. It holds the documents it reads and the tables it writes against other
// desktops' writes for the run (their saves wait for it, and are never undone by it),
// and is run again from its start when it met a save under way (db::retrying). Data
// verification works page by page (a few thousand rows each), read outside any
// transaction, each write as short as a save, so that other desktops' saves and deletes
// never wait for a page or the whole run; it changes only the rows that come out
// different, each judged again by the statement that writes it on what is saved at that
// moment (a receipt corrected meanwhile keeps its rows and lines), a failure leaves the
// pages before it done, and running it again finishes it. A step whose tables (or
// columns) the data file does not have is skipped.
//
// Data verification gives every ledger line of Voucherdetail a bill type and number
// from its document and deletes the lines of no recognised document. Besides the
// documents' prefixes it keeps the library's late-fine lines ("LIB", type "L") and the
// purchase postings (the lines marked Purchase, type "P").
//
// Account verification keeps the lines of entered vouchers, loans, salaries, late
// fines (Mno "L..."), the library ("LIB") and the purchase postings, and writes every
// other document's lines again through the posting rule its save posts through
// (accounts/DocumentPostings.h): opening balances, demand bills, admission fees,
// purchases (only where no marked purchase line is kept), sales, fee discounts and the
// receipts' adjustment vouchers; then it recounts the paid amounts. A document whose
// lines name an account that does not exist is not posted: its lines stay as stored,
// and it is named in the result (VerifyResult::unposted). Lines that already
// hold what their document's rule gives are left as the save wrote them (their
// operator too); running it twice leaves the same lines as running it once.

#include "tools/ToolProgress.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

namespace raridi::db {
class Connection;
struct Catalogue;
}

namespace raridi::tools {

struct VerifyResult {
    bool ok = false;
    QString message;      // the failing step and why
    QStringList skipped;  // steps whose tables are missing
    // Account verification: the documents it could not post, as they name no account or
    // an account that is gone ("MADJ12 (account 101)"); their stored lines are left as
    // they are, every other document is posted and the run is done.
    QStringList unposted;
};

// What Account Verification shows when some documents could not be posted: the first
// of them named, and what to do.
QString unpostedMessage(const QStringList &unposted);

VerifyResult verifyReceiptData(db::Connection &cnn, const StepShown &shown = {});
VerifyResult verifyAccountData(db::Connection &cnn, const StepShown &shown = {});

// The paid amounts of demand bills and their lines (fee-head receipts and discounts),
// admission fees and their lines, sales (the part paid at the sale plus the receipts)
// and the carried dues (Openingbalance rows: what was paid on them before the year plus
// the pupil's receipts' items of type OM on the number and fee head, OS on the number;
// their headers OpFee and OpSale what their rows are), counted again from the receipts. Runs in the caller's transaction, whose
// tables of receipts, discounts and documents it holds against other desktops' writes
// from then to its end (db::holdTables): a receipt saved meanwhile waits for it, then adds
// to the amounts written, never undone by them.
// `catalogue` (here and below): the data file's, when the caller has read it already.
void recountPaidAmounts(db::Connection &cnn, QStringList *skipped = nullptr, const db::Catalogue *catalogue = nullptr);
// The documents a recount of paid amounts is narrowed to: what the receipts of a tool's
// run pay or paid (the receipt import's: those it brought and took back, the bills and
// pupils it brought along). Demand bills and their lines, admission fees and their lines
// (by admission number), sale invoices, and the carried dues of the pupils (Openingbalance
// and OpFee, by admission number) and accounts (OpSale, by account) named: each is counted
// as the whole recount counts it, every other document is left as it stands.
struct PaidScope {
    QList<qint64> bills, admissionFees, sales, pupils, accounts;
    bool whole = false; // every paid amount of the file (so many documents that naming them costs more)
};
// Above so many documents a scope is counted whole, which gives each the same amount.
constexpr qsizetype kPaidScopeNamedAtMost = 10000;
void recountPaidAmounts(db::Connection &cnn, const PaidScope &scope, QStringList *skipped = nullptr,
                        const db::Catalogue *catalogue = nullptr);
// Holds the tables recountPaidAmounts counts from and writes (those the data file has)
// against other desktops' writes for the rest of the caller's transaction, in the order
// the saves write them (db::holdTables): for a tool that judges paid amounts before it
// writes, as the receipt import does.
void holdPaidTables(db::Connection &cnn, const db::Catalogue *catalogue = nullptr);

// `work`, which makes one whole transaction of its own on `cnn`, run again while it meets
// other desktops' saves (db::Contention): db::retrying's tries, and again after them, for
// up to a minute in all, so that a tool (Account Verification, the receipt import) waits
// out a desktop hung inside a save until the server ends that desktop's session (the hold
// limit) and then goes on. Inside a transaction `work` runs once, as db::retrying runs it.
// The last run's failure is thrown.
void retryingAsATool(db::Connection &cnn, const std::function<void()> &work);

// Writes the ledger lines of the given receipts (with the late fines their items took,
// as the receipt's save writes them), admissions (their fees) and demand bills through
// their posting rules, after removing lines left under the same references. Runs in the caller's transaction. With `unposted`, a document whose lines
// name no account or an account that is gone is not posted (its old lines are removed
// all the same) and is named there, as Account Verification names it ("MADJ12 (account
// 101)"), every other one posted; without it, such a document fails the whole call.
void postDocuments(db::Connection &cnn, const QList<qint64> &receipts, const QList<qint64> &admissions,
                   const QList<qint64> &bills, QStringList *skipped = nullptr, const db::Catalogue *catalogue = nullptr,
                   QStringList *unposted = nullptr);

// The menu items: administrators only, asked first, the steps shown in the progress
// window (runShowingSteps, on a connection of their own), the outcome shown.
void VerifyReceiptData();
void VerifyAccountData();

} // namespace raridi::tools
