#pragma once
// The library's toolbar chooser and the issue-return register.

class QWidget;

namespace raridi::output {
class FrmRaridiRegister;
}

namespace raridi::library {

inline constexpr const char *kIssueRegisterMenuKey = "mnuissueretregister(0)";

// The toolbar button "F8 : Library": issue or return screen, as their menu items open
// them (rights included); the other tasks open nothing.
void ChooseLibraryScreen();

// Library > Issue/Return Register: a period, a status, then the lines issued in the
// period in the register window, which the next run reuses. Returns the window shown
// (null when cancelled or refused).
output::FrmRaridiRegister *ShowIssueReturnRegister(QWidget *parent = nullptr);

} // namespace raridi::library
