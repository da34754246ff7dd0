#pragma once
// Fees > Import Fee/Money Receipt: the receipts of a period copied from another data
// file into the open one, with what they need.
//
// All in one transaction with its audit row: a failure leaves the open file as it was.
// The other file is read in one moment (db::ReadSnapshot), each file's catalogue once,
// and the period's rows of each table are read and written in set statements (a group
// of numbers a statement, db::Batch for the rows written), never a receipt at a time.
// It reads, judges, brings and posts before it holds the paid amounts it judges by
// against other desktops' writes (holdPaidTables), so that their receipts are saved
// meanwhile; held, those amounts are read again, and a run that another desktop's
// receipt, discount or bill overtook (leaving a receipt it brought paying above what is
// owed, or an item it pays gone) is run again the same way. No run holds them from its
// start: after three runs so overtaken, the receipts overtaken are left out of the next
// and named. The saves that come after the hold wait for its end (the last step alone),
// and are never undone by it. A run that meets another desktop's
// save is run again as Account Verification is (retryingAsATool), for up to a minute.
//
// A receipt has one identity across files (common/DocumentIdentity.h): the mark its file
// gave it where it was made, carried with every copy with its stamp and its history;
// never its number, which a deletion frees for the next receipt. The period imported
// again ends as one import of the other file as it now stands: a receipt that file holds
// as a later version of this file's copy (its history holds this copy's stamp) is taken
// back (as a deletion takes a receipt back: the paid amounts of its items, its ledger
// lines and rows) and brought again, whichever file made it; one brought here that that
// file deleted as this file holds it is taken back; one as it was stays. What this file
// did stands: a receipt corrected here since stays as corrected here, one deleted here
// stays deleted (its history says so; for a deletion from before histories were kept,
// its recycle bin's copy), and where that file changed it apart it is named
// (ImportResult::kept). Two copies alike in every row are one version, whatever their
// stamps: this file's takes that file's stamp. A receipt this file made, or held before
// the files parted, is never taken back for that file's deletion. That file's own marks
// of where a receipt came from decide nothing. Each receipt brought is still marked in
// ImportedReceipt with that file's name and digests, for an earlier release's import and
// for this file's receipt numbering (which follows its own receipts). A receipt
// taken back leaves the lines of this file's receipts under an adjustment number it also
// had: they are posted again from their own rows.
//
// Both files number their adjustment vouchers from MADJ1: every receipt brought is
// written under adjustment voucher numbers of this file's own series (the next free
// ones, taken as a save takes them), never under the other file's, so that nothing of
// this file loses a ledger line and each voucher's lines stay on its own pupil.
//
// The other file is opened for reading only and refused in words when it is this file or
// no data file of this program; a receipt of it that the screens would refuse (its pupil,
// bills, fee heads, accounts, amounts, date, mode, widths: tools/ImportChecks.h) is left
// out and named before anything else is judged.
//
// On a database server, before its transaction the import holds, for this run and in
// a short transaction of its own, the numbers it is to write: the receipt numbers of the
// period that no receipt here has, and as many adjustment voucher numbers as the receipts
// that may come have vouchers. Another desktop's reservation passes over them in one
// step, so that its save never meets a row the import wrote and has not committed; they
// are given up when the import ends. (An SQLite file is the import's alone while it
// writes.) Another desktop's receipt overtakes the judging only on an item that a
// receipt judged pays.
//
// For each receipt of the period in the other file, in number order:
//   - one this file holds that is the same receipt is here already: made here, brought from
//     there, or one both files had before they parted (the same rows and the same stamp of
//     its last save; two receipts alike but saved apart are two payments, and the one of
//     that file is left out and named);
//   - left out, and named in ImportResult::leftOutWords with its number, date, pupil and
//     amount, why, and what the clerk does: a receipt number this file has for another
//     receipt, or a desktop holds in XXX (looked at again as the receipts' rows are
//     written: a desktop's receipt saved meanwhile under the number stands, and the import
//     goes on); a
//     student or bill number a desktop only holds; an admission number that is another
//     pupil here; a bill number that is another pupil's or month's bill here; a bill of a
//     pupil and month this file has its own bill for; a carried item not in this file; a
//     student's account number that belongs here to another name; an account its ledger
//     lines would name (its pupil's, a fee head's) that this file does not have, nor
//     gets with the pupil (a receipt stored and not posted would leave the books short);
//   - spread: a receipt that would pay a head of a bill, admission fee or carried bill
//     above its amount, the item itself not, is written with what it pays of that item
//     spread over the heads still owed here, in the item's order (an instalment the other
//     counter put on the first heads, which this file's instalments paid);
//   - refused, nothing of it written, and named in ImportResult::refused with what to do:
//     a receipt that would pay a demand bill, an admission fee or a carried item above its
//     amount here, counting what this file's receipts and fee discounts and the receipts
//     brought before it paid;
//   - the student comes along when the open file lacks the admission: the admission,
//     its fee and fee lines, its carried items (Openingbalance, OpFee, OpSale: as that file
//     carried them, before its receipts paid them) and the student's ledger account
//     (Party) with its opening balance posted;
//   - the receipt with its items and fee-head rows (naming no bank-deposit voucher: the
//     other file's is not brought, and one of its number here is another's);
//   - the demand bills that its bill items ('M') name and the open file lacks, with
//     their lines (whether the receipt was copied now or was here before); the lines'
//     own numbers are this file's. One of a pupil and month this file has its own bill
//     for is named in ImportResult::billsLeftOut.
// Afterwards the copied receipts, admissions and bills are posted to the ledger as
// account verification writes them (with the late fines the receipts' items took, under
// the items' adjustment vouchers), the carried items the receipts pay have their paid
// amounts moved as a receipt's save moves them, and the paid amounts of what the receipts
// brought or taken back pay (bills, admission fees, sales, their pupils' carried items)
// and of the bills and pupils brought are counted again from the receipts (per fee head),
// as a whole recount counts them; nothing else of the file is counted.

#include "db/Connection.h"
#include "db/Date.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace raridi::tools {

struct ImportResult {
    bool ok = false;
    int imported = 0;   // receipts copied
    int replaced = 0;   // receipts both files hold, a later version there (corrected there since): taken back and copied again
    int takenBack = 0;  // receipts brought here before that that file deleted as this file holds them, taken back
    int unchanged = 0;  // receipts brought here from a file before, as they stand there
    int alreadyHere = 0; // receipts this file holds as they stand there, or later here: made here, or before the files parted
    int correctedHere = 0; // receipts brought here before and corrected here since: they stand as corrected here
    // Receipts that file holds that this file held and deleted since: not brought back,
    // each in words ("Receipt 12 of 10/04/2026, ASHA KUMARI (admission 1), 200.00").
    QStringList stayDeletedWords;
    // Receipts kept as this file holds them though that file holds them otherwise (changed
    // in both files, or made here and corrected there), each in words with what to do.
    QStringList kept;
    int leftOut = 0;    // receipts of the period not copied (for they could not come)
    QStringList leftOutWords; // each of them in words: "Receipt 12 of 10/04/2026, ASHA KUMARI (admission 1), 200.00: why"
    QStringList refused; // receipts that would pay an item above its amount, each in words ("Receipt 12: ...")
    QStringList billsLeftOut; // bills that receipts here name not brought, each in words
    // Documents stored and not posted, as they name an account that does not exist ("DB21
    // (account 501)": a bill or admission fee brought along, or a receipt of this file
    // posted again): every other document is posted (as Account Verification does).
    QStringList unposted;
    int bills = 0;      // demand bills brought along
    int students = 0;   // admissions brought along
    QString message;    // why it failed
};

ImportResult importReceipts(const db::ConnectionInfo &source, db::Connection &dest, const Date &from, const Date &to);

// The clerk's words for how an import went.
QString importOutcomeWords(const ImportResult &r);

// Tests: called with the name of each of the import's steps as it reaches it, in each run
// ("holding numbers": before the numbers it is to write are held, once an import;
// "judged": the receipts judged, nothing written yet but what was taken back; "voucher
// numbers chosen": the adjustment voucher numbers given, the receipts' numbers looked at
// again, their rows not yet written; "receipts written": the receipts' rows written, not
// yet posted), to save from another desktop there. Null: none.
void setImportStepHook(std::function<void(const QString &step)> hook);

// The menu item: the item's Entry right, the period, the other file, the outcome.
void ImportReceiptsFromDataFile(QWidget *parent);

} // namespace raridi::tools
