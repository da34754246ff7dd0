#pragma once
// A stored document taken for a correction or a deletion.

#include "db/Connection.h"

#include <optional>

namespace raridi::db {

// Takes a stored document for a correction or a deletion, before anything of it is read:
// its header row (`table` where `where` holds, with '?' parameters; a table in
// [brackets] as in SQL) is written to itself, so that it stays this transaction's until
// the transaction ends (PostgreSQL: the row's lock, as FOR UPDATE takes it; SQLite: the
// file's write lock). A second desktop correcting or deleting the same document waits
// here, then reads what the first one left. Inside a transaction. False when no such row
// is stored (deleted on another desktop meanwhile): the caller refuses in its own words.
//
//   db::Transaction tx(cnn);
//   if (!db::takeForChange(cnn, "[Money]", "Sno", "Sno = ?", {number}))
//       throw Refused("Receipt 3 was deleted on another desktop meanwhile ???");
//   ...then read its lines and what they paid, take them back, write...
bool takeForChange(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                   const Params &params);

// ---- Change stamps ----------------------------------------------------------------------
//
// A document whose number is given again once it is deleted (the highest number plus
// one) keeps a stamp of its last change in its header row (column Changestamp): a
// number drawn afresh at each save, never one that any other save wrote. A screen keeps
// the stamp it loaded with the document; its correction or deletion takes the document
// only while the stored row still bears that stamp, so that a screen left standing over
// a document that another desktop changed, or deleted and saved anew under the same
// number, never writes over it.
//
// A row with none (NULL, read as 0: a file whose structure was not brought up to date,
// or a stamp cleared by hand) is taken by a screen that loaded it while it still has
// none; the first save after that stamps it. Every other writer moves the stamp too, by
// the data file's triggers (keepStampsMoving below), which also stamp the rows that have
// none when they are made.
//
//   shown.stamp = rs.integer("Changestamp");                      // the screen's load
//   ...
//   switch (db::takeAsShown(cnn, "[Money]", "Sno", "Sno = ?", {no}, shown.stamp)) {
//   case db::Taken::Gone:    refuse: deleted on another desktop meanwhile
//   case db::Taken::Changed: refuse: changedOnAnotherDesktop(...)
//   case db::Taken::AsShown: ...take back its lines, write...
//   }
//   db::stampChange(cnn, "[Money]", "Sno = ?", {no});              // after the header's write

inline constexpr const char *kChangeStampColumn = "Changestamp";

enum class Taken { AsShown, Gone, Changed };

// takeForChange, and the stored row must bear `shownStamp` (0: none). Gone when no row
// is stored, Changed when the stored row bears another stamp (it is not taken then).
// Inside a transaction.
Taken takeAsShown(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                  const Params &params, qint64 shownStamp);

// takeAsShown for a screen that may hold no stamp: without one (a document it did not
// load, a tool's own change) the stored row is taken as it stands (takeForChange):
// AsShown, or Gone when none is stored.
Taken takeShown(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                const Params &params, std::optional<qint64> shownStamp);

// A screen's correction or deletion of the document it loaded, its header row taken by
// its number (`keyColumn` = `key`): nothing when the screen showed no stamp (a document
// it did not load) or the stored row bears the one shown, else the refusal,
// changedOnAnotherDesktop(what), also when the row is gone. Inside a transaction.
std::optional<QString> refusalUnlessAsShown(Connection &cnn, const QString &table, const QString &keyColumn, qint64 key,
                                            std::optional<qint64> shownStamp, const QString &what);

// Writes a new stamp on the header row (or rows) where `where` holds: every save of a
// stamped document, new or corrected, calls it once its header row is written. Inside
// the save's transaction. Returns the stamp written, which the row ends the save with:
// a later write of the same save that moves it (by the triggers) is followed, as the
// transaction's last write, by the stamp written again (Connection::beforeCommit).
qint64 stampChange(Connection &cnn, const QString &table, const QString &where, const Params &params);

// A stamp drawn afresh: above 0, from the system's random source.
qint64 newChangeStamp();

// ---- A table of one row ------------------------------------------------------------------
//
// A table kept as one row with no key (the bills' header and footer lines MFBHF, the SMS
// gateway's SMSSetting) has its stamp moved by a write of any of its columns (the
// triggers below watch them all). Its window keeps the stamp it read; its save or delete
// takes the table (holdTables) and goes on only while the row bears that stamp (0: no row
// was shown), then stamps the row it leaves.

// The stamp of the table's row as stored: 0 when it has none, no row, or (a file of an
// earlier release) no stamp column.
qint64 oneRowStamp(Connection &cnn, const QString &table);
// Inside the save's transaction: the table held, and the refusal
// (changedOnAnotherDesktop(what)) when its row is not the one shown; nothing without a
// shown stamp (a caller that loaded nothing).
std::optional<QString> takeOneRowAsShown(Connection &cnn, const QString &table, std::optional<qint64> shownStamp,
                                         const QString &what);
// After the write: the row stamped anew, the stamp returned (0: no row, or no stamp column).
qint64 stampOneRow(Connection &cnn, const QString &table);

// "<what> was changed or deleted on another desktop since this screen showed it: show it
// again ???" (what: "Receipt 41"): the refusal of a correction or deletion whose screen
// no longer shows the stored document.
QString changedOnAnotherDesktop(const QString &what);

} // namespace raridi::db

namespace raridi::db {

struct Catalogue;

// ---- The stamp moved by the database itself --------------------------------------------
//
// A stamp guards a correction only when every writer moves it: this program's saves
// (stampChange), and as well a desktop of an earlier release, a tool and SQL typed by
// hand, which know nothing of it. So each table with a Changestamp column carries two
// triggers of the database's own:
//   <table>_stamp_new    a row inserted without a stamp is given a fresh one;
//   <table>_stamp_<mark> a row whose columns are written while its stamp is left as it
//                        was is given a fresh one (a stamp written with the row, as
//                        stampChange writes it, stands).
// Not every write is the document's own: the key written to itself (takeForChange's
// taking of the row), the stamp alone written to itself, and what other documents write
// into it (a bill's Paid, which its receipts and discounts settle) leave the stamp as it
// is. The second trigger names the columns it watches; its mark is drawn from them, so
// that a table whose columns changed gets it anew. PostgreSQL: both run the function
// raridi_stamp_change(), made with them.
//
// Beside them the file keeps guards against what a desktop of an earlier release writes
// over what this release did (<table>_guard_<mark>, made the same way, where the file
// has the columns they read):
//   openingbalance  a carried line renumbered or taken out on the admission screen
//                   (Openingrenumbered, Openingtakenout) is not made an open item again
//                   under the number it was carried with: the row is left out, so that
//                   it stays as the clerk left it (an earlier release's opening makes one
//                   for every carried bill or invoice without a row of its number). A
//                   line entered there (Posted 1) is kept.
//   importedreceipt an import that records what it brought without a copy's digest (an
//                   earlier release's, which brings back receipts deleted here) is refused
//                   whole: "Import Fee/Money Receipt is not run from this desktop: the data
//                   file is worked on by a newer release of raridi than this desktop's,
//                   whose import would bring back receipts deleted there. Upgrade raridi on
//                   this desktop first (every desktop of the office is upgraded before
//                   anyone runs the tools)."
//   money           a receipt inserted with neither its mark (Docmark, which the import
//                   gives what it brings) nor the file it is made in (Madein, which this
//                   release's saves give) is an earlier release's, numbered after the
//                   file's highest receipt: refused while the receipt numbered below it
//                   was brought by an import (ImportedReceipt), for it would join the
//                   other counter's series ("The receipt is not saved from this desktop:
//                   ... Upgrade raridi on this desktop first ...").

struct StampTriggerReport {
    QStringList made;    // the tables whose triggers were made (or made anew)
    QStringList refused; // "table: reason" (another desktop's save held the table)
};

// Makes the triggers (stamps and guards) that the data file's tables lack, drops those of an earlier
// shape, and stamps the rows that have no stamp in a table that gets them for the first
// time (rows written before stamps were kept, or by an earlier release). One
// transaction a table, so that a table another desktop holds is left for the next
// opening (named in the report) and the others go on; on SQLite, where one writer holds
// the whole file, a file held past the busy limit leaves every table still to be done
// for the next opening, so that the step waits that limit once at most. Nothing is read of the file's
// tables when it has every trigger that the template's tables ask for.
StampTriggerReport keepStampsMoving(Connection &cnn);
// The same for a data file whose tables are `tables` (a template being made).
StampTriggerReport keepStampsMoving(Connection &cnn, const Catalogue &tables);

// The statements that make the triggers of `tables` on `backend`, PostgreSQL's functions
// first: the template's fingerprint holds them.
QStringList stampTriggerStatements(Backend backend, const Catalogue &tables);

} // namespace raridi::db
