#include "masters/DeleteInTransaction.h"

#include "masters/DocumentDelete.h"

namespace raridi::masters {

DeleteOutcome deleteInTransaction(db::Connection &cnn, const std::function<std::optional<DeleteOutcome>()> &steps)
{
    // The one frame of masters/DocumentDelete.h: a stop other than NotFound keeps nothing.
    return deleteInTransaction<DeleteOutcome>(cnn, [&](DeleteOutcome &out) {
        const std::optional<DeleteOutcome> stop = steps();
        out = stop ? *stop : DeleteOutcome{DeleteOutcome::Deleted, {}};
        return !stop || stop->status == DeleteOutcome::NotFound;
    });
}

DeleteOutcome notFound()
{
    return {DeleteOutcome::NotFound, {}};
}

DeleteOutcome inUse(const QString &words)
{
    return {DeleteOutcome::InUse, words};
}

} // namespace raridi::masters
