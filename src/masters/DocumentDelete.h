#pragma once
// The frame of a record's delete in a module: one transaction on the data file in which the
// module's steps find the record, check that nothing keeps it, copy it to the recycle bin,
// delete its rows, write the audit row and set the outcome's status. The steps tell whether
// what they did stands: where they refused (or found nothing), nothing they wrote is kept.
// A database error fails the delete with the engine's words; nothing is written but by a
// commit.

#include "db/Connection.h"

#include <QString>

namespace raridi::masters {

// `steps(out)` returns true where its writes are to be committed; `words` is the outcome's
// member for the engine's words of a failure.
template <class Outcome, class Steps>
Outcome deleteInTransaction(db::Connection &cnn, Steps &&steps, QString Outcome::*words = &Outcome::message)
{
    Outcome out;
    try {
        db::Transaction tx(cnn);
        if (steps(out))
            tx.commit();
    } catch (const db::Error &err) {
        out.status = Outcome::Failed;
        out.*words = err.message();
    }
    return out;
}

} // namespace raridi::masters
