#pragma once
// A master record's delete in one transaction, on the frame of masters/DocumentDelete.h:
// `steps` removes what the record holds (its rows, the recycle-bin copy, the audit row) or
// says why it may not: InUse with the words to show (nothing it did is kept), or NotFound
// (what it did is kept: a record already gone may leave rows of its own to clear). Where
// it does not stop, the transaction is committed and the outcome is Deleted. A database
// error rolls all of it back and comes back as Failed with its words.
//
//   return masters::deleteInTransaction(cnn, [&]() -> std::optional<DeleteOutcome> {
//       if (!stored) return masters::notFound();
//       cnn.exec(...);
//       return std::nullopt;
//   });

#include "masters/ModMasterEntry.h"

#include <functional>
#include <optional>

namespace raridi::masters {

DeleteOutcome deleteInTransaction(db::Connection &cnn, const std::function<std::optional<DeleteOutcome>()> &steps);

// The stops of a delete's steps.
DeleteOutcome notFound();
DeleteOutcome inUse(const QString &words);

} // namespace raridi::masters
