#pragma once
// A fee document's write in one transaction, for the outcomes that answer in one message
// (extra fees, student fee discounts, the deletes of fee structures).

#include "db/Connection.h"

#include <QString>

namespace raridi::fees {

// The outcome of a fee document's save or delete: its words are the refusal's when Refused
// and the database's when Failed.
struct FeeDocumentOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false; // a new document
    QString message;
};

// `write(out)` writes and returns true to keep what it wrote: the transaction commits and
// the outcome is `done`. False leaves the outcome as `write` set it and writes nothing. A
// transaction that met another desktop's save is run again (db::retrying); a database
// error rolls everything back and fails the outcome with the database's words.
template <class Outcome, class Write>
Outcome writeInTransaction(db::Connection &cnn, typename Outcome::Status done, Write &&write)
{
    Outcome out;
    try {
        db::retrying(cnn, [&] {
            out = Outcome();
            db::Transaction tx(cnn);
            if (!write(out))
                return;
            tx.commit();
            out.status = done;
        });
    } catch (const db::Error &e) {
        out.status = Outcome::Failed;
        out.message = e.message();
    }
    return out;
}

} // namespace raridi::fees
