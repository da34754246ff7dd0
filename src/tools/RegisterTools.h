#pragma once
// The database utilities' part of the program: their screens under their menu keys.
//
//   "mnuRecycleBin(0)"  Recycle Bin  -> Vq_FrmRecycleBin

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::tools {

void registerToolsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::tools
