#include "app/Registration.h"

#include "shell/Startup.h"
#include "ui/ScreenRegistry.h"

void registerAllScreens(raridi::ui::ScreenRegistry &registry)
{
    (void)registry;
    raridi::shell::registerShellScreens();
}
