#pragma once
// A document's identity and history across data files.
//
// A receipt is one receipt for its whole life, in every file that holds a copy of it: it
// is known by its mark (Money.Docmark), drawn by the data file where it is made and
// never given again there, deleted or not (db/DocumentMarks.h), never by its number,
// which a deletion frees for the next receipt. It names the file it was made in
// (Money.Madein: that file's identity). Each file keeps the receipt's history there
// (DocumentHistory): every stamp of its last change it bore (Changestamp, drawn afresh at
// each save, and carried with a copy), its deletion, and its coming by an import; an
// import carries the history of what it brings, so that a receipt in a third file still
// knows the versions it had in the files it came through.
//
// Two copies of one receipt are judged by their histories alone: the copy whose history
// holds the other's stamp is the later one (a correction of it); when neither history
// holds the other's stamp, the two were changed apart. A claim of another file (its
// Madein, its marks of where a receipt came from) decides nothing: a receipt is this
// file's only as this file's own history knows it.
//
// The data file's identity (DataFileIdentity): made on first need, and made anew when the
// file is found at another place than the one its identity names, so that two files that
// began as copies of one are told apart from the moment they part.

#include "common/RecycleBin.h"
#include "db/Connection.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace raridi::common {

inline constexpr const char *kReceiptKind = "RECEIPT";

// This data file's identity, made (and its place recorded) when it has none for where it
// now lies. Writes; inside the caller's transaction when there is one. Empty when the
// file lacks the table (an older structure).
QString DataFileIdentityOf(db::Connection &cnn);
// The identity the file names as its own, reading only; empty when none.
QString ReadDataFileIdentity(db::Connection &cnn);

// A copy of a document in one file: its mark and the stamp of its last change there.
struct DocumentVersion {
    QString mark;
    qint64 stamp = 0;
    QString madeIn;
    bool isNull() const { return mark.isEmpty(); }
};

// What one file's history holds of a document.
struct DocumentTrail {
    QSet<qint64> stamps;  // the stamps it bore in that file (saved there, or brought as it stood)
    bool deleted = false; // deleted there, at some time
    bool brought = false; // brought there by an import
    bool knows(qint64 stamp) const { return stamps.contains(stamp); }
    bool isEmpty() const { return stamps.isEmpty() && !deleted && !brought; }
};
using DocumentTrails = QHash<QString, DocumentTrail>;

// The trails of the documents of `kind` with these marks in the file (none: its history
// holds nothing of them, or the file keeps none).
DocumentTrails ReadDocumentTrails(db::Connection &cnn, const QStringList &marks);

// How two copies of a document stand: one version, the other's a later one (a
// correction of it), or changed apart.
enum class Versions { Same, TheirsLater, OursLater, Apart };
Versions CompareVersions(qint64 ourStamp, const DocumentTrail &ours, qint64 theirStamp, const DocumentTrail &theirs);

// The receipts (number, version) of the file whose marks are these, wherever they are
// dated.
QHash<QString, std::pair<qint64, DocumentVersion>> ReceiptsByMark(db::Connection &cnn, const QStringList &marks);

// A row of a file's history, as an import carries it.
struct HistoryRow {
    QString kind, mark;
    qint64 number = 0, stamp = 0;
    QString event, fileId, fromFile;
};
std::vector<HistoryRow> ReadHistoryRows(db::Connection &cnn, const QStringList &marks);

// Writes into `dest` the rows of another file's history that it lacks, and for each
// document brought its coming ('B', from `fromFile`) and the stamp it came with. Inside
// the import's transaction.
struct BroughtDocument {
    QString mark;
    qint64 number = 0, stamp = 0;
    // A copy this file held before (one both files had from before they parted, brought
    // again as corrected there): not recorded as brought, for it did not come by an import.
    bool heldBefore = false;
};
void RecordBrought(db::Connection &dest, const std::vector<HistoryRow> &carried, const std::vector<BroughtDocument> &brought,
                   const QString &fromFile);
// A receipt this file holds alike with another file's copy under another stamp (changed
// alike in both): it takes that copy's stamp (`stamp`), so that both files hold it as one
// version, and what either does to it from then on is a correction of that version.
void AdoptAlikeVersions(db::Connection &dest, const std::vector<BroughtDocument> &alike);

// Whether the file keeps identities (the columns and the history table).
bool KeepsIdentities(db::Connection &cnn);

// Each receipt's mark is held once in the file: the unique index Money_Docmark_Once, made
// with the template and, for a file made before it, at its opening with the file's other
// indexes (common::addMissingIndexes). Run after them at each opening: where the index
// stands, the plain index of the marks it replaces goes; a file whose receipts already
// share a mark opened without it, and the words returned name those receipts (empty:
// nothing to say), at each opening until they are put right.
QString KeepReceiptMarksOnce(db::Connection &cnn);

// ---- The numbering ---------------------------------------------------------------------
//
// A file's own receipt series, which its numbering follows, is every receipt but those an
// import brought here: their history's coming ('B'; in a file that keeps no histories, the
// import's list of what it brought, ImportedReceipt). A receipt this file held before two
// files parted, brought again as corrected in the other, stays one of its own.

// Whether receipt `number` is one an import brought here.
bool BroughtByAnImport(db::Connection &cnn, qint64 number);
// The condition, in SQL over a row of [Money], that the receipt is of this file's own series.
QString OwnReceiptCondition(db::Connection &cnn);

// ---- A receipt in the recycle bin --------------------------------------------------------
//
// A deleted receipt keeps its identity in the bin: restored, it is the receipt it was (its
// mark, the file it was made in, its history), never a new one, and its coming back is a
// fact of its history here ('R', with the stamp it bears).

// Whether the entry keeps a receipt (its master table is Money).
bool IsRecycledReceipt(const RecycleEntry &entry);
// The identity of the receipt an entry keeps: its stored mark, or for a receipt deleted
// before the marks were kept the one its number and stamp give (db::legacyDocumentMark),
// as the file's opening gave the receipts it held then; null for another kind of entry.
DocumentVersion RecycledVersion(const RecycleEntry &entry);
// The entry with the receipt's mark written into its row where it keeps none, so that the
// restore writes it back under that identity. Nothing for another kind of entry.
void KeepRecycledIdentity(RecycleEntry &entry);
// Records in this file's history that receipt `number` came back from the recycle bin,
// with the stamp it bears now. Inside the restore's transaction.
void RecordRestored(db::Connection &cnn, qint64 number);
// Why a receipt the bin keeps cannot come back, beside what the file holds now: the
// receipt itself is here again under another number, or (`numberTaken`) another receipt
// was given its number since its deletion (both named, with their pupils, dates and
// amounts). Empty when nothing stands in its way.
QString RecycledReceiptClash(db::Connection &cnn, const RecycleEntry &entry, bool numberTaken);

} // namespace raridi::common
