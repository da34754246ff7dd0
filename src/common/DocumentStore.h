#pragma once
// The frame of a document's save in a module: the save's steps fill its outcome (they open
// and commit their own transaction); a database error or a typed value that does not read
// fails the save with its words. An outcome has a status (Saved, Refused, Failed), a refusal
// and the error's words.

#include "db/Connection.h"
#include "db/Money.h"

#include <QString>

namespace raridi::common {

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

} // namespace raridi::common
