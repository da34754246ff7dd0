#pragma once
// The progress of a report as its rows are built: called once before each record is
// handled (the report modules step the progress window with it, so that the bar moves
// and the screen stays drawn while the rows are laid out). Unset: no progress.

#include <functional>

namespace raridi::registers {

using RecordStep = std::function<void()>;

} // namespace raridi::registers
