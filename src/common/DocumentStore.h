#pragma once
// The frame of a document's save in a module: the save's steps fill its outcome (they open
// and commit their own transaction); a database error or a typed value that does not read
// fails the save with its words. An outcome has a status (Saved, Refused, Failed), a refusal
// and the error's words.

#include "db/Connection.h"
#include "db/Money.h"

#include <QString>

#include <functional>

namespace raridi::common {

// The outcome of a document's save: saved (`created` for a new document), refused for the
// words and field of `refusal`, or failed with the database's words.
// A stored entry as a screen shows it: whether the number has one, and its boxes' texts.
template <class Entry>
struct StoredEntry {
    bool found = false;
    Entry entry;
};

template <class Refusal>
struct SaveOutcomeOf {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    Refusal refusal; // Refused
    QString error;   // Failed: why
    // Saved, of a kind that keeps a stamp of its last change (db/TakeForChange.h): the
    // stamp its row ends the save with, which the screen that goes on over it keeps.
    qint64 stamp = 0;
};

template <class Outcome, class Steps>
Outcome storeDocument(Steps &&steps)
{
    Outcome out;
    try {
        steps(out);
    } catch (const db::Error &err) {
        out.status = Outcome::Failed;
        out.error = err.message();
    } catch (const ParseError &err) {
        out.status = Outcome::Failed;
        out.error = QString::fromUtf8(err.what());
    }
    return out;
}

// The save refused, for the words and the field of `refusal`; nothing is written.
template <class Outcome, class Refusal>
void refuseDocument(Outcome &out, const Refusal &refusal)
{
    out.status = Outcome::Refused;
    out.refusal = refusal;
}

// An outcome refused for `refusal`, for a save that answers before it writes.
template <class Outcome, class Refusal>
Outcome refusedOutcome(const Refusal &refusal)
{
    Outcome out;
    refuseDocument(out, refusal);
    return out;
}

// A save in one transaction on `cnn`: `steps(out)` checks and writes, and fills what the
// outcome tells besides its status (created, the stored lines); a refusal it gives
// (refuseDocument) leaves nothing written. Otherwise the transaction commits and the outcome
// is Saved. A statement that meets a unique key (another desktop saved the number or the
// same entry meanwhile) is refused by `duplicate(out)` where there is one; any other database
// error, or a typed value that does not read, fails the save with its words. Nothing is
// written but by a commit.
template <class Outcome, class Steps>
Outcome saveInTransaction(db::Connection &cnn, Steps &&steps, const std::function<void(Outcome &)> &duplicate = {})
{
    const auto write = [&](Outcome &out) {
        db::Transaction tx(cnn);
        steps(out);
        if (out.status == Outcome::Refused)
            return;
        tx.commit();
        out.status = Outcome::Saved;
    };
    if (!duplicate)
        return storeDocument<Outcome>(write);
    return storeDocument<Outcome>([&](Outcome &out) {
        try {
            write(out);
        } catch (const db::UniqueViolation &) {
            out = Outcome{};
            duplicate(out);
        }
    });
}

} // namespace raridi::common
