#pragma once
// A module's refusal, and a master save's outcome, as the one save step (runEntrySave)
// shows them: for screens whose module answers with a Refusal or a SaveOutcome.

#include "masters/MasterWindowParts.h"

#include <functional>
#include <optional>

namespace raridi::masters::parts {

// The refusal's words with the information or the exclamation icon, then the focus on its
// field.
inline SaveStop refusalStop(const Refusal &refusal, const std::function<void(EntryField)> &focus)
{
    return SaveStop{refusal.message, refusal.information ? SaveStop::Icon::Information : SaveStop::Icon::Warning,
                    [focus, field = refusal.focus] {
                        if (focus)
                            focus(field);
                    }};
}

// Where a master save stopped: its refusal as above, a failure with the error icon after
// `notSaved`; nothing once saved.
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
