#pragma once
// The fee plans kept whole (one student's standing discounts, the staff-ward discounts,
// the project fee plan, the late fine plans): one save writes every line of a plan in
// place of the stored ones, one delete empties it, each in one transaction with its
// audit row. The plan's own files say which rows are written; these say how a save or
// a delete of a plan goes through.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <functional>
#include <optional>

namespace raridi::fees {

// Writes the plan in one transaction: `replace` deletes the stored lines and inserts
// the new ones (true when lines were stored), then the audit row under the record type
// and `logNumber` ("Modified" when lines were stored, else "Created"). A duplicate key
// refuses the save ("Duplicate Fee Name Not Allowed !!!" on the name); any other
// database error fails it. Either rolls everything back.
masters::SaveOutcome replacePlanLines(db::Connection &cnn, const QString &recordType, const QString &logNumber,
                                      const std::function<bool()> &replace);

// Deletes the plan's lines in one transaction: `remove` deletes them and gives the
// number for the audit row "Deleted" (nothing when there was no line: NotFound). A
// database error rolls back (Failed, with its message).
masters::DeleteOutcome deletePlanLines(db::Connection &cnn, const QString &recordType,
                                       const std::function<std::optional<QString>()> &remove);

} // namespace raridi::fees
