#pragma once
// The hostel area's screens, and the admission screen's hostel window.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::hostel {

void registerHostelScreens(ui::ScreenRegistry &registry);

} // namespace raridi::hostel
