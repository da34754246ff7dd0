#include "messages/RegisterMessages.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "messages/FrmNotice.h"
#include "messages/FrmNoticeType.h"
#include "messages/ModNotice.h"
#include "messages/FrmRMSG.h"
#include "messages/FrmSMSSetting.h"
#include "messages/ModSendSMS.h"
#include "messages/Vq_FrmSendSMS.h"
#include "messages/ModRMSG.h"
#include "messages/ModSMSSetting.h"
#include "messages/ModLettermaster.h"
#include "messages/ModNoticeType.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

namespace raridi::messages {

namespace {
// The window the modal screens of this area are centred over.
QWidget *mainWindow()
{
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}
} // namespace

void registerMessagesScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kNoticeTypeMenuKey), QStringLiteral("Notices / Certificates Type"),
                            [] { return createNoticeTypeWindow(); });
    registry.registerScreen(QString::fromLatin1(kLetterMenuKey), QStringLiteral("Letter Master (E/M/D)"),
                            [] { return createLetterMasterWindow(); });
    registry.registerScreen(QString::fromLatin1(kSmsSettingMenuKey), QStringLiteral(" SMS - Setting"),
                            []() -> QWidget * {
                                ShowSmsSettingWindow(mainWindow());
                                return nullptr;
                            });
    registry.registerScreen(QString::fromLatin1(kReminderMenuKey), QStringLiteral("  Reminder Message"),
                            []() -> QWidget * {
                                ShowReminderWindow(mainWindow());
                                return nullptr;
                            });
    // After login: the messages of the next ten days, when the backup window was left
    // with Reject (or no backup window ran); not after a backup was taken.
    common::hooks::addAfterLoginStep(200, [](QWidget *parent) {
        if (common::app().backupExit == common::AppState::BackupExit::Taken)
            return;
        ShowTodaysReminders(parent);
    });
    registry.registerScreen(QString::fromLatin1(kSendMessageMenuKey), QStringLiteral("Form1"),
                            [] { return new Vq_FrmSendSMS; });
    // One notice window for every type; the notice menu opens it for the clicked type.
    registry.registerScreen(QString::fromLatin1(kNoticeScreenKey), QStringLiteral("Raridi Notices / Certificates"),
                            [] { return new FrmNotice; });
    common::hooks::setTypeMenu(
        QStringLiteral("MNOTICE"), [] { return BuildNoticeMenu(common::Cnn()); },
        [](const QString &caption, const QString &tag) { OpenNotice(caption, tag); });
    registerNoticePrintForm();
}

} // namespace raridi::messages
