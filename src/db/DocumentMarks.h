#pragma once
// The marks of a document's identity, given and kept by the data file itself.
//
// A receipt (table Money) is one document for its whole life, across every data file
// that holds a copy of it: its mark (Docmark) is drawn where it is made, from the
// system's random source, so that no later receipt of that file (nor of a file that
// began as a copy of it) ever bears it, deleted or not; its number, which a deletion
// frees for the next receipt, is not its identity. The file it was made in is named in
// Madein (the file's identity, common/DocumentIdentity.h). Every stamp of its last change
// (Changestamp) that it bore in a file, and its deletion there, are kept in that file's
// DocumentHistory; an import carries a receipt's mark, stamp and history with it.
//
// All of it is written by the database's own triggers, whichever writer inserts,
// corrects or deletes a receipt (this program, an earlier release's desktop, a tool, SQL
// typed by hand):
//   money_identity_new    a receipt inserted without a mark is given one, and the file
//                         it is made in (PostgreSQL: before the insert); a row inserted
//                         with its mark (a copy brought, a restore) keeps what it bears;
//   money_history_*       each stamp it bore here before a later change, and its
//                         deletion, are recorded (the stamp it bears now is its row's).
// A receipt of a file made before the marks were kept is given a mark from its number
// and stamp ("L<number>-<stamp>"), the same in every copy of that file that holds it as
// it was. The receipts an earlier release's import brought (its list, ImportedReceipt)
// are recorded as brought ('B') then, as this release's import records what it brings.

#include "db/Connection.h"

#include <QStringList>

namespace raridi::db {

struct Catalogue;

// Makes the triggers that the data file lacks, gives the receipts without a mark theirs
// and records each one's stamp, in one transaction; false (nothing done) when the file
// lacks the tables or columns (an older structure not brought up to date), or another
// desktop's save held it (left for the next opening).
bool keepDocumentMarks(Connection &cnn);

// The statements that make them on `backend` (PostgreSQL's functions first): the
// template's fingerprint holds them. Empty when `tables` lacks the marks' columns.
QStringList documentMarkStatements(Backend backend, const Catalogue &tables);

// The mark of a receipt of a file made before the marks were kept.
QString legacyDocumentMark(qint64 number, qint64 stamp);

} // namespace raridi::db
