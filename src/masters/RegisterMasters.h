#pragma once
// Binds the master windows to their main-menu items: the code-and-name masters of the
// "Master Creation" menus, "City" and "Raridi Holidays" (a modal window; the task
// picker's "RARIDI HOLIDAYS" opens the same key). Also registers the quick-add windows of kinds
// "master" (the code-and-name pop-up) and "city" (the city pop-up) for lookup boxes.

#include "ui/ScreenWidgetsFwd.h"

void registerMastersScreens(raridi::ui::ScreenRegistry &registry);
