#pragma once
// The fees area's screens: fee months, the admission and monthly fee structures and
// the project fee plan, each under its menu item, and the fee-month pop-up that every
// fee-month "+" button opens (quick-add kind "feemonth").
namespace raridi::ui {
class ScreenRegistry;
}
namespace raridi::fees {
void registerFeesScreens(ui::ScreenRegistry &registry);
} // namespace raridi::fees
