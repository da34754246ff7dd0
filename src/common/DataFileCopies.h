#pragma once
// The copies that the whole-file tools (Repair Database, Clear Data, Copy Data, Copy
// Records, and the structure upgrade at opening) make of a data file.
//
// Safety copies, the data file as it was before the tool, made before anything is
// replaced and never replaced or dropped by the program:
//   SQLite      <home>/<Datafile>_<stamp>.OLD, beside the data file
//   PostgreSQL  database <database>_<stamp>_old
// The stamp is the moment of the tool, ddmmyyhhmmss (24-hour clock); a second copy of
// the same second takes "_2" after the stamp, a third "_3", and so on.
//
// Work copies, made by a tool for its work and removed by it; only a tool that was
// stopped half-way (killed, a crash) leaves one, which the next tool on that data file
// removes:
//   SQLite      <Datafile>_<stamp>.NEW (Copy Data's new file), R_<Datafile>_<stamp>.db
//               (Repair's compacted copy), <safety copy>.tmp (a copy being made), each
//               with its -wal, -shm and -journal
//   PostgreSQL  database <database>_<stamp>_new (the copy a tool works on)
// Each name holds the data file's own name, so that a tool recognises the copies of its
// data file and no other's.

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace raridi::common {

// The stamp of the copies of a tool run at `when`: "ddmmyyhhmmss".
QString copyStamp(const QDateTime &when);

// The name for the safety copy of `dataFile` made at `when`: the first of the stamp,
// then "_2", "_3" ... after it, that no copy has (SQLite: a path beside the data file;
// PostgreSQL: a database name). Throws db::Error when there is none (99 copies of one
// second), or on PostgreSQL when the name is longer than the server keeps.
QString newSafetyCopyName(const db::ConnectionInfo &dataFile, const QDateTime &when);

// The safety copies of `dataFile` that are there (paths, or database names), in name
// order; those of earlier versions of the program (stamps to the day or to the
// minute) among them.
QStringList safetyCopiesOf(const db::ConnectionInfo &dataFile);

// The shape of the name of a safety copy, for words said before it is made:
// "data_<ddmmyyhhmmss>.OLD, beside the data file" or "the database raridi_data_<ddmmyyhhmmss>_old".
QString safetyCopyShape(const db::ConnectionInfo &dataFile);

// The words that name a safety copy made:
// "The data file as it was before is kept as the safety copy data_171226103000.OLD, beside
// the data file." (PostgreSQL: "... the safety copy, the database raridi_data_171226103000_old.")
QString safetyCopyWords(const db::ConnectionInfo &dataFile, const QString &copy);

// SQLite: the safety copy of the data file that `held` (the connection of a db::FileHold)
// has open, made at `when` under a name of its own: written beside it as a work copy
// (<copy>.tmp) and renamed when whole, never over another file. Its path. Throws
// db::Error, db::DiskFull when the disk is full (nothing left behind: neither the copy
// nor its journal).
QString makeSafetyCopy(db::Connection &held, const QDateTime &when);

enum class WorkCopy {
    Rebuilt,   // SQLite <Datafile>_<stamp>.NEW; PostgreSQL <database>_<stamp>_new
    Compacted, // SQLite R_<Datafile>_<stamp>.db (PostgreSQL: as Rebuilt)
};
// The name of the work copy of `dataFile` that a tool run at `when` makes (a path, or a
// database name). Throws db::Error on PostgreSQL when the name is longer than the
// server keeps.
QString workCopyName(const db::ConnectionInfo &dataFile, WorkCopy kind, const QDateTime &when);

// The step a whole-file tool is at, as the words of its failure name it.
struct ToolStep {
    QString words; // "the safety copy of the data file could not be made"
    // Whether it puts the tool's work in the data file's place, all or nothing: in a
    // transaction (whose answer, lost with the server, the layer looks up: not known only
    // when it throws db::CommitInDoubt), or in one statement of the server's alone (the
    // renaming on PostgreSQL: not known whenever its answer was lost).
    enum Replaces { Nothing, ByTransaction, ByStatement };
    Replaces replaces = Nothing;
};

// PostgreSQL, under the data file's db::FileHold with Session::None: the held database
// copied into the work copy of `when`, `work` done on that copy through a connection of
// its own, then the copy takes the data file's name and the data file as it was stays,
// as its safety copy, under a name of its own: that name is the answer. When `work`
// answers false nothing is replaced, the copy is dropped and the answer is empty.
// Throws db::Error with the copy dropped and the data file as it was (unless the
// server's answer to the renaming was lost), `*step` (when given) at the step that
// failed: its own steps, and `work`'s, which names its own steps there.
QString workOnCopy(db::FileHold &hold, const db::ConnectionInfo &dataFile, const QDateTime &when,
                   const std::function<bool(db::Connection &)> &work, ToolStep *step = nullptr);

// Removes the work copies of `dataFile` that a stopped tool left, each only when no
// program holds it (SQLite: its own lock can be taken, as the data file's is by a hold;
// PostgreSQL: no session is on it); never a safety copy, never another data file's
// copy. Called under the data file's db::FileHold, so that no tool is at work on this
// data file meanwhile. The names removed (file names without their folder, or database
// names).
QStringList removeLeftWorkCopies(const db::ConnectionInfo &dataFile);
// The same at any moment, as an opening of the data file does: only while no tool holds
// the data file, the tools kept from starting on it meanwhile (db::Schema::whileNoHold),
// and only when there are work copies of it to remove. Nothing when the server or the
// folder cannot be read now.
QStringList removeLeftWorkCopiesUnlessHeld(const db::ConnectionInfo &dataFile);
// The words of what removeLeftWorkCopies removed; empty when nothing:
// "A work copy that a tool stopped half-way had left was removed: R_data_171226103000.db."
QString removedWorkCopiesWords(const QStringList &removed);

// ---- the room a tool needs ---------------------------------------------------------------
//
// Before it copies, a tool looks at the room left where its copies go: SQLite the disk
// of the data file's folder (the home folder); PostgreSQL the disk of the server's
// tablespace of the database, when the server runs on this machine and lets this
// program's user see where it keeps its data (otherwise it cannot be known from here,
// and the server's own refusal of a full disk stops the tool with nothing changed).

// What a tool adds on the disk at its peak, counted in sizes of the data file.
enum class ToolRoom {
    CopyOnly,               // the structure upgrade: the safety copy (what it adds takes little)
    CopyAndChanges,         // Clear Data, Copy Records: the safety copy and the changes written
    CopyWorkCopyAndRewrite, // Repair, Copy Data: the safety copy, the work copy, and its writing back
};

// The free room of the disk that holds `folder` for this program (statvfs's f_bavail),
// in bytes; none when it cannot be read or the folder is not there. Tests put a reading of their own in its place
// (setFreeRoomReading, which answers the one it replaced; an empty one is the disk's).
using FreeRoomReading = std::function<std::optional<qint64>(const QString &folder)>;
std::optional<qint64> freeRoomAt(const QString &folder);
FreeRoomReading setFreeRoomReading(FreeRoomReading reading);

// The size of the data file, in bytes: SQLite the file with its -wal; PostgreSQL the
// database's (pg_database_size). Throws db::Error.
qint64 dataFileSize(const db::ConnectionInfo &dataFile);

// Empty when the disk holds what `tool` ("Repair Database") adds to it, with a margin,
// or when its room cannot be known; else the refusal, in the clerk's words: what is
// needed, what is free, where, and how to make room there (the safety copies kept of
// this data file, and the guide's section on removing them). Nothing is changed.
QString roomRefusal(const db::ConnectionInfo &dataFile, ToolRoom room, const QString &tool);

// A size as the messages give it: "632 MB", "1.4 GB", "96 KB".
QString sizeWords(qint64 bytes);

// The safety copies of this data file (by their names: safetyCopiesOf) and the room
// they take, for the closing message of a tool: "4 safety copies of this data file are
// kept beside it (data_<ddmmyyhhmmss>.OLD), 632 MB in all; raridi never removes them:
// remove the old ones yourself ..." Empty when there are none; on PostgreSQL the
// databases' sizes. A size that cannot be read is left out and said so.
QString keptCopiesWords(const db::ConnectionInfo &dataFile);

// ---- who holds a data file ------------------------------------------------------------------

// The organisation's short name of a data file, as the organisation list (Main.db
// Master) spells it ("GVS-2024"): the open data file's name when it is that file, else
// the organisation list's entry whose data file it is, else the file's base name
// (PostgreSQL: the database's name without the program's prefix).
QString organisationNameOf(const db::ConnectionInfo &dataFile);

// What a tool gives as the holder of the data file it holds (db::FileHold): "<tool> on
// <this desktop's name>".
QString toolHolderWords(const QString &tool);

// The refusal of a tool while another tool holds the data file:
// "GVS-2024 is being worked on by Repair Database on DESK-2: try again when it is done"
// (an unknown holder: "... by another tool (Repair Database, Clear Data, ...) ...").
QString heldByToolWords(const QString &organisation, const QString &holder);

// The refusal of a whole-file action that cannot have the data file, on both backends:
// the tool that holds it and its desktop when a tool holds it or is taking it
// (`toolHolder` is what its hold gave, db::HeldByTool::holder(); an empty one is named
// as another tool), else that another desktop has it open:
// "GVS-2024 is being worked on by Repair Database on DESK-2: try again when it is done",
// "GVS-2024 is open on another desktop (DESK-1): close it there first" (`desktops`, as
// db::OpenElsewhere::desktops() names them; none named: "... on another desktop: ...").
QString fileHeldRefusal(const QString &organisation, const std::optional<QString> &toolHolder,
                        const QStringList &desktops = {});

// A whole-file action's hold on the data file `info` (db::FileHold with `session`, naming
// `tool` and this desktop as its holder: toolHolderWords), which keeps every other
// program out of the file from this check to the hold's end. Nothing while another
// program has the file open or another tool holds it: then *refusal holds the words of
// fileHeldRefusal, naming the data file `organisation` (empty: as organisationNameOf
// names it), *heldBy the holding tool's words when a tool holds it, and *openOn the
// desktops that have it open as far as they are named. Throws db::Error
// when the file cannot be opened for another reason.
//   QString why; std::optional<QString> by;
//   auto hold = common::holdDataFile(info, db::FileHold::Session::Keep, tool, {}, &why, &by);
//   if (!hold) return refused(why);
std::unique_ptr<db::FileHold> holdDataFile(const db::ConnectionInfo &info, db::FileHold::Session session, const QString &tool,
                                           const QString &organisation, QString *refusal,
                                           std::optional<QString> *heldBy = nullptr, QStringList *openOn = nullptr);

// ---- a tool that failed ------------------------------------------------------------------------

// The words of a whole-file tool that failed at `step`, for the clerk, in three parts:
// what failed (the disk full, the database server lost, or the step alone), what the
// data file is now (as it was: each step before the replacing one works on copies, and
// that one is all or nothing; not known only when the server's answer to the replacing
// step was lost, ToolStep::replaces), and what to do (`again`: "run Repair Database again"). `error` is
// what the step threw, or nothing when a check of the tool's own refused: its text and
// statement are the engine's, never shown, and go to the program's log (its error
// output) with the step.
//   "The disk that holds the home folder /home/office/.local/share/raridi is full: the
//    safety copy of the data file could not be made.\rThe data file was not changed.\rMake
//    room on that disk and run Repair Database again: 2 safety copies of this data file
//    (GVS-2024_<ddmmyyhhmmss>.OLD) take 316 MB there; remove the old ones, ..."
//   "The safety copy of the data file could not be made.\rThe data file was not changed.\r
//    Run Repair Database again; if it fails again, ask whoever looks after raridi here:
//    the reason is in raridi's log."
QString toolFailureWords(const db::ConnectionInfo &dataFile, const ToolStep &step, const db::Error *error,
                         const QString &again);

// ---- copies an earlier version left ----------------------------------------------------------

// The work copies that Repair Database of earlier versions left in the home folder when
// it was stopped half-way: R_<ddmmyyhhmm>.db, named by no data file, so that no tool can
// tell whose they are; they are never removed nor taken for a data file's work copy.
// File names, in name order.
QStringList earlierRepairLeftovers(const QString &home);
// Their words for a tool's closing message, once per home folder: those not named
// before are named (with their sizes) and remembered as named in the home folder
// (.named-earlier-copies); empty when there are none left to name.
QString earlierLeftoversNoticeOnce(const QString &home);

} // namespace raridi::common
