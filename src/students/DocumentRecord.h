#pragma once
// The steps the student documents' modules share (attendance sheets, promotions,
// transfers): the number of a new document held for this desktop, a date box checked,
// and a stored document deleted with its copy in the recycle bin.

#include "common/RecycleBin.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::students::record {

// For a new document: why its number cannot be taken (saved already, or held by another
// desktop: "<heldPrefix><number> ..."); else the number is now held for this desktop and
// the words are empty. `field` and `table` name the number's column and its table.
QString newNumberRefusal(db::Connection &cnn, bool stored, qint64 number, const QString &field, const QString &table,
                         const QString &heldPrefix);

// Why a date box cannot be saved: blank (`blankRefusal`) or outside the financial year;
// empty when it can.
QString dateRefusal(db::Connection &cnn, const QString &dateText, const QString &blankRefusal);

// A stored document's delete: where its copy goes in the recycle bin (the location, the
// number's field, the master table and its detail tables) and the audit row's record
// type (empty: none).
struct DocumentDelete {
    QString binLocation;
    QString numberField;
    QString masterTable;
    std::vector<common::RecycleDetailTable> details;
    QString auditType;
};
// Deletes the document of the number in one transaction: `found` reads it (false:
// NotFound, as for a number that does not read), then the recycle-bin copy, then
// `remove` deletes its rows (words: InUse with them, nothing deleted), then the audit
// row "Deleted". A database error rolls back (Failed).
masters::DeleteOutcome deleteDocument(db::Connection &cnn, const QString &numberText, const DocumentDelete &d,
                                      const std::function<bool(qint64)> &found,
                                      const std::function<std::optional<QString>(qint64)> &remove);

} // namespace raridi::students::record
