#pragma once
// The screens of notices, letters, reminders and SMS, bound to their menu items.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::messages {
void registerMessagesScreens(ui::ScreenRegistry &registry);
}
