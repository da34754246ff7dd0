#include "messages/RegisterMessages.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "messages/FrmNoticeType.h"
#include "messages/ModLettermaster.h"
#include "messages/ModNoticeType.h"
#include "ui/ScreenRegistry.h"

namespace raridi::messages {

void registerMessagesScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kNoticeTypeMenuKey), QStringLiteral("Notices / Certificates Type"),
                            [] { return createNoticeTypeWindow(); });
    registry.registerScreen(QString::fromLatin1(kLetterMenuKey), QStringLiteral("Letter Master (E/M/D)"),
                            [] { return createLetterMasterWindow(); });
    common::hooks::setTypeMenu(
        QStringLiteral("MNOTICE"), [] { return BuildNoticeMenu(common::Cnn()); }, {});
}

} // namespace raridi::messages
