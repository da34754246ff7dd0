#pragma once
// The screens of the school settings, for the program's screen registry.

#include "ui/ScreenWidgetsFwd.h"

namespace raridi::settings {

// "FrmRaridiInfo" (the toolbar's key) opens the settings screen. The menu's "Raridi
// Information" entry (mnuscrollRaridiInfo) only chooses what the scrolling line shows;
// its Modify and Delete rights are the ones the screen's Accept and Delete ask for.
void registerSettingsScreens(raridi::ui::ScreenRegistry &registry);

} // namespace raridi::settings
