#pragma once
// A master's refusals and save outcomes as the stops of the one save step
// (parts::runEntrySave), for the windows whose modules answer with a Refusal and a
// SaveOutcome.

#include "masters/MasterWindowParts.h"
#include "masters/ModMasterEntry.h"

#include <functional>
#include <optional>

namespace raridi::masters::parts {

// A refusal: its words with the information or the exclamation icon, as it says, then the
// focus on its field.
inline SaveStop refusalStop(const Refusal &refusal, const std::function<void(EntryField)> &focus)
{
    return SaveStop{refusal.message, refusal.information ? SaveStop::Icon::Information : SaveStop::Icon::Warning,
                    [focus, field = refusal.focus] {
                        if (focus)
                            focus(field);
                    }};
}

// What a check found: its refusal as a stop, or nothing.
inline std::optional<SaveStop> checkStop(const std::optional<Refusal> &refusal,
                                         const std::function<void(EntryField)> &focus)
{
    if (!refusal)
        return std::nullopt;
    return refusalStop(*refusal, focus);
}

// A save's outcome: a refusal as above; a failure with the database's words after
// `notSaved` (the error icon); nothing when saved.
inline std::optional<SaveStop> outcomeStop(const SaveOutcome &out, const QString &notSaved,
                                           const std::function<void(EntryField)> &focus)
{
    if (out.status == SaveOutcome::Refused)
        return refusalStop(out.refusal, focus);
    if (out.status == SaveOutcome::Failed)
        return SaveStop{notSaved + QLatin1Char('\r') + out.error, SaveStop::Icon::Error, {}};
    return std::nullopt;
}

} // namespace raridi::masters::parts
