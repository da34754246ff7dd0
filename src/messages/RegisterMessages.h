#pragma once
// The screens of notices, letters, reminders and SMS, bound to their menu items.

#include "ui/ScreenWidgetsFwd.h"

namespace raridi::messages {
void registerMessagesScreens(ui::ScreenRegistry &registry);
}
