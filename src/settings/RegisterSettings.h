#pragma once
// The screens of the school settings, for the program's screen registry.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::settings {

// "FrmRaridiInfo" (the toolbar's key) and the settings' menu entry
// "mnuscrollRaridiInfo(0)" both open the settings screen; opening it under one key
// closes a copy open under the other, so that one settings screen is open at a time.
void registerSettingsScreens(raridi::ui::ScreenRegistry &registry);

} // namespace raridi::settings
