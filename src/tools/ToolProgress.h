#pragma once
// A tool's work shown in the program's progress window (picklists::ProgressWindow, the
// wait window with its bar that the reports show): the window stands, captioned with the
// tool's name and the step its work is at, its bar at the part done, and every window of
// the program stays drawn however long one statement of the work takes.
//
//   tools::runShowingSteps(QStringLiteral("Data Verification"), [&](const tools::StepShown &shown) {
//       db::Connection own = db::Connection::open(info);   // never the program's own
//       r = verifyReceiptData(own, shown);
//   });
//
// The work runs on a thread of its own while this thread keeps the windows drawn. It
// touches no window and not the program's connection (common::Cnn()); a message it
// raises (ui::Msg: the reconnect question) comes up over the progress window as usual.
// Meanwhile the clerk's keys and clicks are not taken (nor kept for afterwards), but in
// such a message box. Without windows (a test without them, a benchmark) the work runs
// here, at once.

#include <QString>
#include <functional>

namespace raridi::tools {

// What a tool's work tells as it goes: the step it is at and how much of the run is done
// (0 to 100).
using StepShown = std::function<void(const QString &step, double percent)>;

void runShowingSteps(const QString &tool, const std::function<void(const StepShown &shown)> &work);

// The step of the tool that runShowingSteps runs now, for the shared routines that tools
// run through (the copying of tables): shown in its window; nothing when no tool runs.
void toolStep(const QString &step, double percent);

} // namespace raridi::tools
