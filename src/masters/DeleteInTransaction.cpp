#include "masters/DeleteInTransaction.h"

#include "db/Connection.h"

namespace raridi::masters {

DeleteOutcome deleteInTransaction(db::Connection &cnn, const std::function<std::optional<DeleteOutcome>()> &steps)
{
    try {
        db::Transaction tx(cnn);
        if (auto stop = steps()) {
            if (stop->status == DeleteOutcome::NotFound)
                tx.commit();
            return *stop;
        }
        tx.commit();
        return {DeleteOutcome::Deleted, {}};
    } catch (const db::Error &e) {
        return {DeleteOutcome::Failed, e.message()};
    }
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
