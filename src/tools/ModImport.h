#pragma once
// Fees > Import Fee/Money Receipt: the receipts of a period copied from another data
// file into the open one, with what they need.
//
// All in one transaction with its audit row: a failure leaves the open file as it was.
// The other file is read in one moment (db::ReadSnapshot), each file's catalogue once,
// and the period's rows of each table are read and written in set statements (a group
// of numbers a statement, db::Batch for the rows written), never a receipt at a time.
// The paid amounts it judges by are held against other desktops' writes from the start
// to the end (holdPaidTables): their saves wait for it, and are never undone by it.
//
// Every receipt it brings is marked in ImportedReceipt with the other file's name (as
// the organisation list names it). The period imported again ends as one import of the
// other file as it now stands: a receipt marked as brought from that file that it no
// longer holds in the period is taken back (its rows and ledger lines), one it holds
// changed (any column but the verification marks) is taken back and brought again, one
// it holds as it is stays. Receipts of this file's own, or brought by an earlier
// version (no mark), are never taken back.
// For each receipt of the period in the other file:
//   - a receipt number the open file has, or that a desktop holds reserved in XXX,
//     is left out (counted); so is a receipt whose student or bill is not stored here
//     while a desktop holds its number (it could not come along under that number);
//   - a receipt that would pay a demand bill or an admission fee (or one of its heads)
//     above its amount here, counting what this file's receipts and fee discounts and
//     the receipts brought before it paid, is refused, nothing of it written, and named
//     in ImportResult::refused;
//   - the student comes along when the open file lacks the admission: the admission,
//     its fee and fee lines, and the student's ledger account (Party); a receipt whose
//     student's account number belongs here to another name is left out (counted);
//   - the receipt with its items and fee-head rows;
//   - the demand bills that its bill items ('M') name and the open file lacks, with
//     their lines (whether the receipt was copied now or was here before); the lines'
//     own numbers are this file's.
// Afterwards the copied receipts, admissions and bills are posted to the ledger as
// account verification writes them, and the paid amounts are counted again from the
// receipts (per fee head).

#include "db/Connection.h"
#include "db/Date.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace raridi::tools {

struct ImportResult {
    bool ok = false;
    int imported = 0;   // receipts copied
    int replaced = 0;   // receipts imported from that file before, changed there, taken back and copied again
    int takenBack = 0;  // receipts imported from that file before that it no longer holds in the period, taken back
    int unchanged = 0;  // receipts imported from that file before, as they stand there
    int leftOut = 0;    // receipts of the period not copied
    QStringList refused; // receipts that would pay a bill above its amount, each in words ("Receipt 12: ...")
    int bills = 0;      // demand bills brought along
    int students = 0;   // admissions brought along
    QString message;    // why it failed
};

ImportResult importReceipts(const db::ConnectionInfo &source, db::Connection &dest, const Date &from, const Date &to);

// The clerk's words for how an import went.
QString importOutcomeWords(const ImportResult &r);

// The menu item: the item's Entry right, the period, the other file, the outcome.
void ImportReceiptsFromDataFile(QWidget *parent);

} // namespace raridi::tools
