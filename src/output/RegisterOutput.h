#pragma once
// The screens of report output: the print style master (Utility menu "Print Files
// Detail") and the general report window (toolbar "F10 : Reports", key "FrmReports").

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::output {

void registerOutputScreens(raridi::ui::ScreenRegistry &registry);

} // namespace raridi::output
