#include "app/Registration.h"

#include "picklists/RegisterPicklists.h"
#include "settings/RegisterSettings.h"
#include "shell/Startup.h"
#include "ui/ScreenRegistry.h"

void registerAllScreens(raridi::ui::ScreenRegistry &registry)
{
    raridi::picklists::registerPicklistsScreens(registry);
    raridi::settings::registerSettingsScreens(registry);
    raridi::shell::registerShellScreens();
}
