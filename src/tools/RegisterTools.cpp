#include "tools/RegisterTools.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "tools/FrmBackup.h"
#include "tools/FrmRunCommand.h"
#include "tools/ModDataVerification.h"
#include "tools/ModImport.h"
#include "tools/ModServices.h"
#include "tools/ToolRights.h"
#include "tools/VQ_frmSQLMaster.h"
#include "tools/Vq_FrmOpenTable.h"
#include "tools/Vq_FrmRecycleBin.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <functional>

namespace raridi::tools {

namespace {

QWidget *mainWindow()
{
    if (QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea())
        return mdi->window();
    return QApplication::activeWindow();
}

// A menu item that runs a tool and opens no screen of its own.
ui::ScreenRegistry::Factory action(std::function<void()> run)
{
    return [run]() -> QWidget * {
        run();
        return nullptr;
    };
}

} // namespace

void registerToolsScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kRecycleBinMenuKey), QStringLiteral(" Recycle Bin"),
                            [] { return new Vq_FrmRecycleBin; });
    registry.registerScreen(QStringLiteral("mnuservicesmenu(0)"), QStringLiteral(" Open Table"), []() -> QWidget * {
        if (!requireAdministrator(QStringLiteral("Open Table")))
            return nullptr;
        return new Vq_FrmOpenTable;
    });
    registry.registerScreen(QStringLiteral("mnuservicesmenu(1)"), QStringLiteral("Clear Data"), action(ClearDataTables));
    registry.registerScreen(QStringLiteral("mnuservicesmenu(2)"), QStringLiteral("Copy Data"),
                            action(RebuildDataFileFromTemplate));
    registry.registerScreen(QStringLiteral("mnuservicesmenu(3)"), QStringLiteral("  SQL Master"), action([] {
                                if (!requireAdministrator(QStringLiteral("SQL Master")))
                                    return;
                                VQ_frmSQLMaster w(mainWindow());
                                w.exec();
                            }));
    registry.registerScreen(QStringLiteral("mnuservicesmenu(4)"), QStringLiteral("  Run SQL [ Update Database ]"),
                            action([] {
                                FrmRunCommand w(mainWindow());
                                w.exec();
                            }));
    registry.registerScreen(QStringLiteral("mnuservicesmenu(5)"), QStringLiteral("Copy Records"),
                            action([] { CopyRecordsFromDataFile(mainWindow()); }));
    registry.registerScreen(QStringLiteral("mnuRearrangeDatabase(0)"), QStringLiteral("Re-Arrange"),
                            action(ClearNumberReservations));
    registry.registerScreen(QStringLiteral("mnurepairdate(0)"), QStringLiteral("Repair Database"), action(RepairDatabase));
    registry.registerScreen(QStringLiteral("mnudataverification(0)"), QStringLiteral("Data Verification"),
                            action(VerifyReceiptData));
    registry.registerScreen(QStringLiteral("mnuaccountverification(0)"), QStringLiteral("Account Verification"),
                            action(VerifyAccountData));

    registry.registerScreen(QStringLiteral("mnuMreceipt(12)"), QStringLiteral("Import Fee/Money Receipt"),
                            action([] { ImportReceiptsFromDataFile(mainWindow()); }));

    // Utility > Backup: the same window as after the login, at any time.
    registry.registerScreen(QString::fromLatin1(kBackupMenuKey), QStringLiteral(" Backup "), action([] {
                                FrmBackup w(mainWindow());
                                w.exec();
                            }));

    // The backup window comes first after every login, and how it was left decides:
    // the reminders that follow are shown only when no backup was taken.
    common::hooks::addAfterLoginStep(100, [](QWidget *parent) {
        FrmBackup w(parent);
        w.exec();
        common::app().backupExit = w.lastBackupFolder().isEmpty() ? common::AppState::BackupExit::Rejected
                                                                  : common::AppState::BackupExit::Taken;
    });
}

} // namespace raridi::tools
