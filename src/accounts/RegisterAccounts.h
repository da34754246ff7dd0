#pragma once
// The accounts area's screens, pop-ups, document openers and data-file steps.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::accounts {

void registerAccountsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
