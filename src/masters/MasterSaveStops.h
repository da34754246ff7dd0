#pragma once
// What a master's check found, as a stop of the one save step (parts::runEntrySave), for
// the windows whose modules check with a Refusal (the stops themselves: SaveStops.h).

#include "masters/SaveStops.h"

#include <functional>
#include <optional>

namespace raridi::masters::parts {

// The check's refusal as a stop (refusalStop), or nothing.
inline std::optional<SaveStop> checkStop(const std::optional<Refusal> &refusal,
                                         const std::function<void(EntryField)> &focus)
{
    if (!refusal)
        return std::nullopt;
    return refusalStop(*refusal, focus);
}

} // namespace raridi::masters::parts
