#pragma once
// The refusal of a delete while another table still uses the record's number.

#include "common/References.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>

namespace raridi::masters {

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
