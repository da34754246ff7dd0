#pragma once
// The screens and menu items of the database tools.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::tools {

void registerToolsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::tools
