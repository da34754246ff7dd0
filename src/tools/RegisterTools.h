#pragma once
// The database utilities' part of the program: their screens and menu actions under
// their menu keys, and the backup window after the login.
//
//   "mnuRecycleBin(0)"           Recycle Bin  -> Vq_FrmRecycleBin
//   "mnuservicesmenu(0)" .. (5)  Open Table, Clear Data, Copy Data, SQL Master,
//                                Run Command, Copy Records
//   "mnuRearrangeDatabase(0)", "mnurepairdate(0)", "mnudataverification(0)",
//   "mnuaccountverification(0)", "mnuMreceipt(12)" (Import Fee/Money Receipt)
//   "mnuimbackup(0)"             Backup -> FrmBackup, as after the login

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::tools {

inline constexpr const char *kBackupMenuKey = "mnuimbackup(0)";

void registerToolsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::tools
