// raridi: school office management.
#include "app/Registration.h"
#include "shell/Startup.h"
#include "ui/ScreenRegistry.h"

int main(int argc, char **argv)
{
    // The lambda passes both start-up steps to runRaridi: screens are bound first, then services
    // are installed.
    return raridi::shell::runRaridi(argc, argv, [] {
        registerAllScreens(raridi::ui::ScreenRegistry::instance());
        installProgramServices();
    });
}
