#pragma once
// The library's screens under their menu items, its quick-add pop-ups and the uses
// of master codes that its tables keep.

#include "ui/ScreenWidgetsFwd.h"

namespace raridi::library {

void registerLibraryScreens(ui::ScreenRegistry &registry);

} // namespace raridi::library
