#pragma once
// Binds every area's screens and document openers into the screen registry. The
// program calls it once at start-up; the gallery test calls it to reach every screen.

namespace raridi::ui {
class ScreenRegistry;
}

void registerAllScreens(raridi::ui::ScreenRegistry &registry);
