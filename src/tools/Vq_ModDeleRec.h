#pragma once
// The recycle bin's list, restore and purge (the store itself is common::SaveToRecycleBin).
//
//   auto rows = readRecycleBinList(cnn, {.location = "CITY MASTER"});
//   RestoreOutcome r = restoreRecycleEntry(cnn, rows[0].sno);   // one transaction
//   purgeRecycleEntries(cnn, {3, 5});                             // one transaction
//
// A restore claims its entry by deleting its DeleRec row inside its transaction, so of
// two desktops restoring the same entry one writes the rows and the other finds
// nothing; a failure rolls everything back and the entry stays in the bin.

#include "db/Date.h"

#include <QString>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::tools {

// The criteria of the filtered list: an empty location or a null date is not a
// condition.
struct RecycleListCriteria {
    QString location;
    Date from;
    Date to;
};

// One listed entry, as the grid shows it.
struct RecycleListRow {
    QString recordNo;
    QString location;
    QString deletedAt; // "dd/mm/yyyy hh:mm:ss AM"
    QString deletedBy;
    qint64 sno = 0;
};

// The entries by the criteria, oldest first. Throws db::Error.
std::vector<RecycleListRow> readRecycleBinList(db::Connection &cnn, const RecycleListCriteria &criteria);
// Every entry, oldest first. Throws db::Error.
std::vector<RecycleListRow> readAllRecycleBinEntries(db::Connection &cnn);
// The locations that entries carry, in order (the location pick list).
QString recycleLocationListQuery();

struct RestoreOutcome {
    enum Status {
        Restored,  // rows written back, entry removed
        Exists,    // the record number is in use again: nothing written, entry kept
        Failed,    // the database refused a step: nothing written, entry kept
        Skipped,   // no such entry (any more), or it holds no master rows: no message
    };
    Status status = Skipped;
    QString message; // what the window shows (empty for Skipped)
};

// Writes one entry's rows back in one transaction: the claim, the existence test, the
// master and detail rows over the columns the tables still have, the table's restore
// step and the audit row "Restored". Values come back trimmed; an empty value leaves
// the column at its default. Never throws for a database failure: it is the outcome.
RestoreOutcome restoreRecycleEntry(db::Connection &cnn, qint64 sno);

// Removes the entries for good in one transaction, with an audit row "Purged" for
// each one still there; the number removed. Throws db::Error (nothing removed then).
int purgeRecycleEntries(db::Connection &cnn, const std::vector<qint64> &snos);

} // namespace raridi::tools
