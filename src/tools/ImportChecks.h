#pragma once
// Fees > Import Fee/Money Receipt: what another data file brings, checked as the receipt
// and admission screens check what a clerk types, before anything of it is judged or
// written here.
//
// The other file: opened for reading only (a SQLite file keeps its journal mode and its
// bytes), and refused in words when it is this data file itself, empty, no database, or
// no data file of this program (no table of receipts, their items or their fee heads; a
// view of that name is no table). The words name the file by its name, never its folder,
// and never give the database engine's words (those go to the log).
//
// Each receipt of the period, as that file holds it: a receipt that fails a check is left
// out and named (its number, date, pupil and amount as that file has them, each shortened
// to a few dozen characters) with what is wrong and what the clerk does; the others are
// imported. A receipt comes only when:
//   - its number is a whole number above 0, and no other receipt there has it;
//   - every value fits its column here (whole numbers, amounts, readable dates, texts no
//     longer than the column);
//   - its date lies in this file's financial year (when the file has one);
//   - its payment mode is one the program knows (cash, cheque, draft, ECS) or none;
//   - its pupil is admitted here, or comes whole from that file (a name, a class this
//     school has, and the rows she brings as her admission's save writes them: her own
//     pupil's account, which no other pupil names; her admission fee's lines each of a fee
//     head here, once, above 0, paid no more than they charge, its net amount theirs less
//     its discount; her opening and carried bills on her account, each with a number, a
//     date, a Cr or Dr amount, paid no more than it owes, of a fee head and fee month this
//     school has, a carried bill's header what its rows owe; her carried invoices paid no
//     more than they ask: a pupil one of whose rows fails comes with none of her receipts),
//     and its class, when it names one, is this school's;
//   - its account is its pupil's own account (never another the file names for it);
//   - it has items, each of a kind the program knows, paying an item of its own pupil
//     (a bill of hers that exists here or there, her own admission fee), nothing below 0;
//     its fee-head rows each belong to one of its items and name a fee head of that item
//     (never a pupil's account or the cash), the rows of each item adding up to the item;
//   - its items add up to its adjusted amount, and its amount is above 0, no more than
//     the largest amount, and that adjusted amount (less the balance the screen took off).
// A receipt whose date cannot be read is in no period: every import names it.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Schema.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace raridi::tools {

// The other data file as the clerk is told of it: the file's name without its folder, or
// the organisation's database.
QString importSourceWords(const db::ConnectionInfo &source);

// The other data file as the import opens it: a SQLite file for reading only.
db::ConnectionInfo importSourceInfo(const db::ConnectionInfo &source);

// Why the other file cannot be imported from, before it is opened (this file itself, an
// empty file, a file that is no database); empty when it may be opened.
QString importSourceRefusal(const db::ConnectionInfo &source, const db::ConnectionInfo &here);

// Why the opened file is no data file of this program (the tables the import reads missing);
// empty when it is one.
QString importCatalogueRefusal(const db::ConnectionInfo &source, const db::Catalogue &srcCat);

// The words for a file that could not be opened or read; the engine's words go to the log.
QString importUnreadableWords(const db::ConnectionInfo &source, const db::Error &e);

// A text of the other file as the clerk is told of it: at most `most` characters, the rest
// told by its length.
QString shortenedForWords(const QString &text, int most = 40);

// Why a value of the other file does not fit a column of the kind `kind` here (as the
// catalogue names kinds: "integer", "amount", "date", "varchar(30)", ...), in words after
// the column's name ("is not a whole number"); empty when it fits.
QString importValueMisfit(const QVariant &value, const QString &kind);

// The receipts of the period that the other file cannot bring, each in words.
struct ReceiptChecks {
    // By the receipt's number as the import keys its rows (the leading number of its
    // text): the words of each receipt there under that number.
    QHash<qint64, QStringList> leftOut;
    // Of those, the numbers that are no receipt's identity (two receipts there under one
    // number, a number that is no whole number above 0): judged before anything else.
    QSet<qint64> unnumbered;
    // Receipts whose date cannot be read, in no period, each in words.
    QStringList undated;
};

ReceiptChecks checkImportedReceipts(db::Connection &source, const db::Catalogue &srcCat, db::Connection &dest,
                                    const db::Catalogue &destCat, const Date &from, const Date &to);

} // namespace raridi::tools
