#pragma once
// The data-file tools of the Services and Utility menus.
//
// Each tool has a routine that works on a data file given by how it is reached
// (testable without a window) and a menu routine that checks the operator's right,
// asks, closes this program's connection around the work when the file is replaced,
// and says how it went.
//
// Safety copies, made before the file is changed (no copy, no change), each under a
// name of its own that no later tool replaces (common/DataFileCopies.h):
//   SQLite      <home>/<Datafile>_<ddmmyyhhmmss>.OLD (then _2, _3 ... in one second)
//   PostgreSQL  database <database>_<ddmmyyhhmmss>_old
// Each tool first removes the work copies that a tool stopped half-way left of the data
// file (held by no program), and says so; then it looks at the room its copies need on
// the disk and refuses, changing nothing, when the disk cannot hold them. Its closing
// message says how many safety copies of the data file are kept and the room they take,
// and names once the copies that an earlier version left in the home folder.
// A tool that rewrites the file or replaces whole tables of it refuses while any other
// connection (another desktop) has it open or another tool holds it (saying which, and
// on which desktop), naming the data file as the organisation list does, and keeps every other program out of it
// from that check to its end (db::FileHold): a program that tries to open it meanwhile
// is told it is being changed and waits for nothing. On SQLite the new contents are
// written into the file through SQLite under that hold, never by renaming a copy over
// it; on PostgreSQL the tool works on a copy of the database, which takes the old one's
// name while no session can be on either, the old one kept as the safety copy.
// A tool that fails at a step says so in the clerk's words (common::toolFailureWords:
// what failed, such as a full disk, that the data file was not changed, and what to do),
// never in the engine's, which go to the log; it leaves nothing of its own beside the
// data file but a safety copy it finished.

#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace raridi::tools {

struct ToolOutcome {
    // InUse: another program has the data file open, or another tool holds it;
    // NoRoom: the disk cannot hold the tool's copies. Neither changes anything.
    enum Result { Done, InUse, NoRoom, Failed };
    Result result = Failed;
    QString message;     // why it failed or was refused, in the clerk's words
    QString safetyCopy;  // file path or database name of the copy made first
    QStringList removedWorkCopies; // what a stopped tool had left, removed first
    std::optional<QString> heldBy; // InUse because another tool holds the file: its holder's words
    QStringList openOn;            // InUse because other desktops have it open: those named
    qint64 count = 0;    // rows (Re-Arrange, Copy Records) or tables (Copy Data)
    bool ok() const { return result == Done; }
};

// A reservation row of XXX that marks a number as used by a deleted record: it is
// kept by Re-Arrange and carried over by Copy Data.
inline constexpr const char *kDeletedHolder = "(DELETED)";

// The tables whose rows Clear Data keeps (names in capitals).
QStringList clearDataKeepList();

// ---- the work, on a file this program has closed ------------------------------------

// Safety copy, then one transaction: every table not on the keep-list is emptied, the
// rows every new data file gets are written again (common::hooks' new-data-file
// steps: the cash and sale accounts), and the audit row.
ToolOutcome clearData(const db::ConnectionInfo &dataFile, const QDateTime &when);
// A new file from the template, every row copied into it (number reservations only
// those of deleted records), the row counts compared; only then the safety copy is
// made and the new file takes the old one's place.
ToolOutcome rebuildFromTemplate(const db::ConnectionInfo &dataFile, const QDateTime &when);
// SQLite: a compacted copy (VACUUM INTO R_<Datafile>_<stamp>.db beside the file),
// checked by integrity_check, then the safety copy, then the compacted copy written into
// the data file and removed. PostgreSQL: VACUUM (FULL, ANALYZE) and REINDEX DATABASE of
// a copy, which then takes the database's place.
ToolOutcome repairDataFile(const db::ConnectionInfo &dataFile, const QDateTime &when);

// ---- the work on the open data file ----------------------------------------------------

// Deletes every reservation of XXX except those of deleted records, with its audit row,
// on a data file this program has closed: refused (InUse) while another program has it
// open or another tool holds it, for the holds of a desktop at work would go, and kept
// to itself meanwhile.
ToolOutcome clearNumberReservations(const db::ConnectionInfo &dataFile);

// The tables of another data file that Copy Records offers: every table but XXX, in
// capitals, in name order.
QStringList copyableTables(db::Connection &source);
// Replaces the rows of the chosen tables of `dest` with those of `source` over the
// columns both have, all in one transaction with its audit row: any refused row
// undoes everything. The source is read in one moment, as copyAllRows reads it: a
// source in use on other desktops gives a copy of the file as it stood at one moment,
// every receipt with its items and every bill with what its receipts paid. As the whole-file tools do, it keeps a safety copy of `dest` first
// (named with `when`), is refused (InUse) while another program has `dest` open, and
// keeps it to itself meanwhile; on PostgreSQL the rows are replaced in a copy of `dest`,
// which then takes its name. Refused when both are the same data file. This program's
// own connection to `dest` must be closed.
ToolOutcome copyRecords(const db::ConnectionInfo &source, const db::ConnectionInfo &dest, const QStringList &tables,
                        const QDateTime &when);

// Replaces the rows of every table `dest` shares with `source` with the source's rows,
// over the columns both have (number reservations left out when asked), in whatever
// transaction the caller holds on `dest`; the source is read in one moment
// (db::ReadSnapshot: it must not be inside a transaction), so that what other desktops
// save there meanwhile is copied whole or not at all. Throws db::Error at the first
// refused row.
qint64 copyAllRows(db::Connection &source, db::Connection &dest, bool skipReservations = true);

// Whether two ways of reaching a data file reach the same one.
bool sameDataFile(const db::ConnectionInfo &a, const db::ConnectionInfo &b);

// ---- the menu items ----------------------------------------------------------------------

void ClearDataTables();
void RebuildDataFileFromTemplate();
void CopyRecordsFromDataFile(QWidget *parent);
void ClearNumberReservations();
void RepairDatabase();

} // namespace raridi::tools
