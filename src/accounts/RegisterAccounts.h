#pragma once
// The accounts area's screens, pop-ups, document openers and data-file steps.

#include "ui/ScreenWidgetsFwd.h"

namespace raridi::accounts {

void registerAccountsScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
