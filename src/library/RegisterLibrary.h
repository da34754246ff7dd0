#pragma once

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::library {

// The library's screens under their menu items, its quick-add pop-ups and the uses
// of master codes that its tables keep.
void registerLibraryScreens(ui::ScreenRegistry &registry);

} // namespace raridi::library
