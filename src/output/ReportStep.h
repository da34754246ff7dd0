#pragma once
// One step that every report window runs its report through: the progress window is up
// while the report is read and built; a failure closes it and says, once,
// "<title> Not Shown: <reason> ???" (the window keeps what it showed before).
//
//   if (!output::runShown("P/L Account", [&](picklists::ProgressWindow &p) { ... p.setValue(50); ... }))
//       return;                                    // said; nothing changed

#include <QString>
#include <exception>
#include <functional>

namespace raridi::picklists {
class ProgressWindow;
}

namespace raridi::output {

// "<title> Not Shown: <reason> ???", a database failure by its engine's message.
void notShown(const QString &title, const QString &reason);
void notShown(const QString &title, const std::exception &e);
// Runs `build` with the progress window up; false (after notShown) when it throws.
bool runShown(const QString &title, const std::function<void(picklists::ProgressWindow &)> &build);

} // namespace raridi::output
