#pragma once
// The staff area's screens, data-file steps and the toolbar's staff chooser.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::staff {

void registerStaffScreens(ui::ScreenRegistry &registry);

} // namespace raridi::staff
