#include "settings/RegisterSettings.h"

#include "settings/FrmRaridiInfo.h"
#include "ui/ScreenRegistry.h"

namespace raridi::settings {

void registerSettingsScreens(ui::ScreenRegistry &registry)
{
    // The toolbar button opens the settings; the menu's "Raridi Information" item
    // only chooses what the scrolling line shows, so it opens nothing. Accept and
    // Delete check the rights of that item (see FrmRaridiInfo).
    // Settings that could not be read open no screen of blank boxes (the read says so).
    registry.registerScreen(QStringLiteral("FrmRaridiInfo"), QStringLiteral("Raridi Information"),
                            []() -> QWidget * {
                                auto *w = new FrmRaridiInfo;
                                if (w->settingsRead())
                                    return w;
                                delete w;
                                return nullptr;
                            });
}

} // namespace raridi::settings
