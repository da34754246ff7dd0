#pragma once
// The steps every report runs through. runShown: the progress window is up while the
// report is read and built; a failure closes it and says, once, "<title> Not Shown:
// <reason> ???" (the window keeps what it showed before). showRegisterList: a built
// list in a new register window (the general report window has runReport, FrmReports.h).
//
//   RegisterList list;
//   if (!output::runShown(title, [&](picklists::ProgressWindow &p) { list = build(...); p.setValue(90); }))
//       return;                                    // said; nothing opened
//   output::showRegisterList(title, list.columns, list.rows, "mnuListofstudentsM(0)");

#include "output/GroupedList.h"

#include <QString>
#include <exception>
#include <functional>

namespace raridi::picklists {
class ProgressWindow;
}

namespace raridi::output {

class FrmRaridiRegister;

// "<title> Not Shown: <reason> ???", a database failure by its engine's message.
void notShown(const QString &title, const QString &reason);
void notShown(const QString &title, const std::exception &e);
// Runs `build` with the progress window up; false (after notShown) when it throws.
bool runShown(const QString &title, const std::function<void(picklists::ProgressWindow &)> &build);

// A new register window with the list (fillGroupedGrid: the heading row fixed, the
// current cell on row 1) under the title; Print and Export follow the rights of
// `menuKey`. Shown at the top left without blocking; it lives until the clerk closes it.
FrmRaridiRegister *showRegisterList(const QString &title, const QList<ListColumn> &columns,
                                    const std::vector<ListRow> &rows, const QString &menuKey);

} // namespace raridi::output
