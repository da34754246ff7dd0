#pragma once
// The database utilities' part of the program: their screens and menu actions under
// their menu keys, and the backup window after the login.
//
//   "mnuRecycleBin(0)"           Recycle Bin  -> Vq_FrmRecycleBin
//   "mnuservicesmenu(0)" .. (5)  Open Table, Clear Data, Copy Data, SQL Master,
//                                Run Command, Copy Records
//   "mnuRearrangeDatabase(0)", "mnurepairdate(0)", "mnudataverification(0)",
//   "mnuaccountverification(0)", "mnuMreceipt(12)" (Import Fee/Money Receipt)

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::tools {

void registerToolsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::tools
