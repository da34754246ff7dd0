#pragma once
// Binds every area's screens and document openers into the screen registry. The
// program calls it once at start-up; the gallery test calls it to reach every screen.

namespace raridi::ui {
class ScreenRegistry;
}

void registerAllScreens(raridi::ui::ScreenRegistry &registry);

// The services that the program starts before its first window: the report-formula
// library and the steps that run after every login.
void installProgramServices();
