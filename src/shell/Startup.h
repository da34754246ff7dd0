#pragma once
// The start of the program: the home folder, its folders and the organisation
// database, then the organisation list; Enter on it runs the chain
//   OpenDataFile -> login -> after-login windows (backup, reminders) -> main window.
// Each later step is a hook of common/StartupHooks.h, so the chain does not change
// when the areas that fill them arrive.

#include "output/ReportRunner.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace raridi::shell {

class DataFiles;
class FrmMainRaridi;

// The program: resolves the home folder (--home, RARIDI_HOME, the default), makes its
// folders and the organisation database when missing, shows the organisation list
// and runs the event loop. `registerScreens` runs once the application object exists
// and before the list shows (app/ passes the registration of every area's screens);
// screens registered before the call count as well.
int runRaridi(int argc, char **argv, const std::function<void()> &registerScreens = {});

// The chain behind Enter on the organisation list for `datafile`: opens the data
// file, runs the login and after-login steps and shows the main window (which puts
// `orgList` away). Null, with the list still active, when a step stops it.
FrmMainRaridi *openOrganisation(QWidget *orgList, const QString &datafile);

// Makes the home folder ready for a run: its folders, raridi.ini (the commented
// default when it is missing), this desktop's name from it, and the organisation
// database (made from the template when it is missing). Sets app().appPath. Throws
// std::exception with the reason when one of them cannot be made or read.
std::unique_ptr<DataFiles> prepareHome(const QString &home);

// prepareHome as the program's start meets it: null after one message when the home
// folder cannot be made ready. A full disk under the home folder is said as such,
// naming the folder (homeDiskFullText), whichever step met it; what was being made
// when it filled up is not left half-made.
std::unique_ptr<DataFiles> startHome(const QString &home);
QString homeDiskFullText(const QString &home);

// Transport > "Route Wise Buses": the buses, stops, accounts, header lines and bus
// details, statement by statement, to the report runner as report "BUSLIST" of print
// form 37.
inline constexpr const char *kRouteWiseBusesQueries =
    "Select * From Busmaster::Select * From Busstop::Select * From Party::Select * From MFBHF::"
    "Select * From Busdetail Order By Busserialno, Seqno";
output::RunOutcome ShowRouteWiseBuses();

// The shell's own screens and menu entries (the about box; "Route Wise Buses" once the
// data files have the bus tables and no area has bound it) and the assistant
// character.
void registerShellScreens();

} // namespace raridi::shell
