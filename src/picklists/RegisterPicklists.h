#pragma once
// The pick lists and criteria windows have no menu items of their own: screens and
// reports open them through the functions of PickLists.h, Criteria.h and Dialogs.h.
// Each window is registered under its form name with a factory that shows it on
// sample data, so that the screen gallery can open and picture it.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::picklists {

void registerPicklistsScreens(raridi::ui::ScreenRegistry &registry);

} // namespace raridi::picklists
