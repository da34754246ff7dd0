#pragma once
// The students area's screens, document openers and the uses of codes its tables keep.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::students {

void registerStudentsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::students
