#include "app/Registration.h"

#include "picklists/RegisterPicklists.h"
#include "shell/Startup.h"
#include "ui/ScreenRegistry.h"

void registerAllScreens(raridi::ui::ScreenRegistry &registry)
{
    raridi::picklists::registerPicklistsScreens(registry);
    raridi::shell::registerShellScreens();
}
