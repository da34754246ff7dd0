#pragma once
// A control left out of the focus highlight of attachFocusHighlight (a note box without
// focus handling): set this dynamic property to true on it. The control highlighted
// before keeps its look while such a control has the focus.
//
//   noteBox->setProperty(common::kNoHighlightProperty, true);

namespace raridi::common {

inline constexpr const char *kNoHighlightProperty = "noFocusHighlight";

} // namespace raridi::common
