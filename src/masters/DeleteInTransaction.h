#pragma once
// The frame of a delete in a module (a master row, a document with its lines): one
// transaction in which the module's steps check and delete, and the refusal of a row
// that another table still uses.

#include "common/References.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>

namespace raridi::masters {

// A delete in one transaction on `cnn`: `steps(out)` checks and deletes (the recycle-bin
// copy, the lines, the row, the audit row) and answers whether what it did stands, when
// the transaction commits; else it rolls back (a refusal, nothing found before anything
// was written). The outcome is Deleted unless the steps set another status; a database
// error fails it with the database's words, nothing deleted.
template <class Steps>
DeleteOutcome deleteInTransaction(db::Connection &cnn, Steps &&steps)
{
    DeleteOutcome out;
    out.status = DeleteOutcome::Deleted;
    try {
        db::Transaction tx(cnn);
        if (steps(out))
            tx.commit();
    } catch (const db::Error &e) {
        out.status = DeleteOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

// True, the delete refused as in use (the refusal naming the master `usedAs`), while a
// record of another table keeps `number` of `table`.
inline bool refusedInUse(db::Connection &cnn, DeleteOutcome &out, const QString &table, const QString &number,
                         const QString &usedAs)
{
    const auto use = common::findUse(cnn, table, number);
    if (!use)
        return false;
    out.status = DeleteOutcome::InUse;
    out.message = common::inUseMessage(usedAs, *use);
    return true;
}

} // namespace raridi::masters
