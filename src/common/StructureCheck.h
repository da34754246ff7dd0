#pragma once
// The structure check of a data file against the template (the tables and columns
// that the program's schema makes), run every time a data file is opened.
//
// When the template has a table or a column that the data file lacks, the user is
// asked ("Copy Data ???" / "Are You Sure ?", and what each answer does); on Yes the missing tables and columns
// are added, keeping every row, after a dated safety copy of the file, named as the
// tools name theirs (DataFileCopies.h) and never replaced by a later one:
//   SQLite      <file without .db>_<ddmmyyhhmmss>.OLD beside the data file; the
//               tables and columns are added in place
//   PostgreSQL  database <database>_<ddmmyyhhmmss>_old: the upgrade is made in a copy
//               of the database, which then takes its name (as the tools do)
// Nothing is changed while another desktop has the data file open, which the upgrade
// keeps to itself meanwhile (db::FileHold); the change is one transaction that is
// undone when any table would have fewer rows afterwards.
//
// Tables and columns that only the data file has are kept as they are.

#include "db/Connection.h"
#include "db/Schema.h"
#include "platform/RunLock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace raridi::common {

// 0: no difference; 1: the data file has something the template lacks (a table or a
// column, or more of them); 2: the template has more tables, or more columns in a
// table of the same name. Names are compared without regard to case; the first
// difference decides, as the tables come.
int CompareDataFileStructure(const db::Catalogue &dataFile, const db::Catalogue &templ);
int CompareDataFileStructure(db::Connection &dataFile); // against the template
// The same for files given by how they are reached: each is opened here and closed
// again; a file that cannot be opened counts as having no tables. Without a second
// file the data file is compared with the template.
int CompareDataFileStructure(const db::ConnectionInfo &dataFile);
int CompareDataFileStructure(const db::ConnectionInfo &dataFile, const db::ConnectionInfo &templateFile);

// What the template has that the data file lacks.
struct MissingStructure {
    QStringList tables;                                 // as the template names them
    std::vector<std::pair<QString, QString>> columns;   // table (as the data file names it), column
    bool isEmpty() const { return tables.isEmpty() && columns.empty(); }
};
MissingStructure findMissingStructure(const db::Catalogue &dataFile, const db::Catalogue &templ);

struct UpgradeResult {
    enum Outcome {
        UpToDate,  // nothing missing: no question, nothing written
        Declined,  // the user answered No: the file is unchanged
        Upgraded,  // missing tables and columns added, every row kept
        InUse,     // another desktop has the file open, or a tool holds it: unchanged
        NoRoom,    // the disk cannot hold the safety copy: unchanged
        Failed,    // the copy or the change failed (or rows would be lost): unchanged
    };
    Outcome outcome = UpToDate;
    QString message;     // what went wrong, for Failed, InUse and NoRoom (the clerk's words)
    QString safetyCopy;  // the copy's file path or database name (Upgraded)
    QStringList removedWorkCopies; // what a stopped tool had left, removed first
    MissingStructure added;
};

// The whole check of the opening of a data file, with its question and its closing
// message ("Copy Data Successfully !!!" only when this program's upgrade succeeded, with
// the words that name its safety copy; anotherUpgradeWords() when, after the clerk's
// Yes, another program opening the file at the same moment had done it). No
// connection to the file may be open in this program while it runs. The question
// comes on its own (ui::Msg::unaskedQuestion): typing meant for the login answers
// nothing.
UpgradeResult UpgradeDataFileStructure(const db::ConnectionInfo &dataFile);
// Whether another program's structure upgrade at opening holds the data file: then this
// waits (with the wait cursor) until its hold ends, whatever its outcome, and answers
// true; at once false when none does (false too should it hold the file still after ten
// minutes). For an opening that met the file held.
bool WaitForAnotherUpgrade(const db::ConnectionInfo &dataFile);
// Moments of the opening's upgrade at which a test sets the order of two programs
// opening a file at once: this program's upgrade holds the file (before it copies
// anything); its upgrade refused, it is about to look at the structure again (after any
// wait for another program's upgrade), and it has looked.
enum class UpgradeMoment { UpgradeHolds, RefusedLooksAgain, RefusedLooked };
using UpgradeMomentHook = std::function<void(UpgradeMoment)>;
// Called at each moment (none by default); tests only.
void setUpgradeMomentHook(UpgradeMomentHook hook);
// "Another program opening this data file at the same moment has brought its structure
// up to date: nothing was copied here, and the data file opens as that program left it."
QString anotherUpgradeWords();

// Its question: "Copy Data ???" / "Are You Sure ?", then what Yes does (the dated safety
// copy, its name's shape given, then the structure brought up to date) and what No
// leaves undone.
QString structureQuestion(const db::ConnectionInfo &dataFile);

// An opening of the data file under way in this program, from its first look at the file
// until its own connection to it is open (OpenDataFile), marked for the other programs
// of the file's folder (platform::RunMark) while it lives. The structure upgrade of
// another program, refused because this one has the file open for a look, tries again;
// refused by a program that has it open and is opening nothing (it works in the file, or
// is of an earlier version), it says so at once. Marks an embedded data file only.
class OpeningUnderWay {
public:
    explicit OpeningUnderWay(const db::ConnectionInfo &dataFile);
    ~OpeningUnderWay();
    OpeningUnderWay(const OpeningUnderWay &) = delete;
    OpeningUnderWay &operator=(const OpeningUnderWay &) = delete;

private:
    std::unique_ptr<platform::RunMark> mark_;
};

// The upgrade itself, without any question or message: removes the work copies a
// stopped tool left, makes the safety copy (named with `when`), adds what is missing
// and checks the row counts.
UpgradeResult upgradeStructureInPlace(const db::ConnectionInfo &dataFile,
                                      const QDateTime &when = QDateTime::currentDateTime());

// Creates the template's indexes that an existing data file lacks (a data file made
// before an index came into the template), each on its own: one that the rows stored
// do not allow (a unique index over names stored twice) is left out and named in
// the answer. The indexes that the template drops (an index of an earlier version,
// made again under a new name) are dropped first. Run when a data file opens; nothing
// when the file cannot be written.
struct IndexReport {
    QStringList added;
    QStringList dropped;
    QStringList refused; // "name: reason"
};
IndexReport addMissingIndexes(db::Connection &cnn);

// The template's index statements ("CREATE [UNIQUE] INDEX name ON table (...)"), each
// with the table it is on, as the structure check reads them (once).
struct TemplateIndex {
    QString table;
    QString sql;
};
QList<TemplateIndex> templateIndexes();

// The tables that a statement reads which the template makes and the data file lacks
// (a data file made by an earlier version, its structure not brought up to date), as
// the template names them; empty when it lacks none of them.
QStringList tablesMissingFor(db::Connection &cnn, const QString &statement);

// The select list for copying rows from one table into another of the same or
// another data file: the destination's columns that the source also has, in the
// destination's order, joined by "," (a column named No bracketed), leaving out the
// comma-separated `exclude` names. Empty when they share none or a table is missing.
QString CommonFieldList(const QString &destTable, const QString &sourceTable, db::Connection &source,
                        db::Connection &dest, const QString &exclude = QString());

// Copies the rows of every table of `source` that `dest` also has into `dest`,
// replacing the rows there, over the columns the two tables share; the number
// reservations (XXX) are not carried over and stay empty. Each table is one
// transaction. A row that the destination refuses (a duplicate key, a missing
// required value, a value of the wrong kind) is left out and counted. A full disk or a
// lost connection is no refusal: it stops the copy, thrown (db::DiskFull,
// db::ConnectionLost), the table it met undone. A table's rows go in one batch
// (CopyTableRows); only a table that refuses a row is copied again a row at a time. The
// keys that the database numbers go on after the rows copied (ResumeNumberedKeys).
struct RowCopyReport {
    int tables = 0;          // tables copied
    qint64 rows = 0;         // rows copied
    qint64 refusedRows = 0;  // rows the destination refused
    QStringList problems;    // per table: what was refused or could not be done (the engine's words)
    QStringList tablesNotWhole; // the tables of the problems, by name
    bool complete() const { return problems.isEmpty(); }
};
RowCopyReport CopyTableRowsToFile(const db::ConnectionInfo &source, const db::ConnectionInfo &dest);
// The same between two open connections (a file held for a rebuild is read through
// the connection that holds it); `eachTable` is told each table as its copy begins
// (its name, how many came before it, and how many tables there are).
RowCopyReport CopyTableRowsToFile(db::Connection &source, db::Connection &dest,
                                  const std::function<void(const QString &table, int done, int tables)> &eachTable = {});

// The rows of one table copied into a table of another open data file over the
// columns the two share (as CopyTableRowsToFile pairs them), inside the caller's
// transaction: all of them or, with db::Error thrown, none. Between two databases on
// PostgreSQL (no parameters) by the server's copy, streamed (db::Connection::
// copyRowsFrom); otherwise, or when that refuses a row, in one batch (db::Batch). The
// source rows may be limited by a WHERE clause with its parameters. Returns the rows
// copied. The destination's rows are left as they are; nothing is deleted here.
qint64 CopyTableRows(db::Connection &source, db::Connection &dest, const db::TableInfo &sourceTable,
                     const db::TableInfo &destTable, const QString &where = QString(),
                     const db::Params &params = {});
// After rows were copied with their keys: the keys that the database numbers itself
// (PostgreSQL identity columns) of the tables go on after the highest one stored.
// Nothing on SQLite.
void ResumeNumberedKeys(db::Connection &dest, const QStringList &tables);

} // namespace raridi::common
