#pragma once
// The frame of a record's delete in a module: its steps run in one transaction, which
// commits unless they refused; a database error rolls everything back and fails the
// delete with the database's words.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

namespace raridi::masters {

// `steps(out)` reads, checks and deletes. It may answer NotFound (what it tidied up on the
// way, a stray detail row of the number, stays gone) or InUse with the refusal's words in
// `out.message` (nothing is written). Otherwise the delete went through: the transaction
// commits and the outcome is Deleted.
template <class Steps>
DeleteOutcome deleteInTransaction(db::Connection &cnn, Steps &&steps)
{
    DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        out.status = DeleteOutcome::Deleted;
        steps(out);
        if (out.status != DeleteOutcome::InUse)
            tx.commit();
    } catch (const db::Error &e) {
        out.status = DeleteOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

} // namespace raridi::masters
