#include "tools/RegisterTools.h"

#include "tools/Vq_FrmRecycleBin.h"
#include "ui/ScreenRegistry.h"

namespace raridi::tools {

void registerToolsScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kRecycleBinMenuKey), QStringLiteral(" Recycle Bin"),
                            [] { return new Vq_FrmRecycleBin; });
}

} // namespace raridi::tools
