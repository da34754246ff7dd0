/*
 * Registers three output windows with the screen registry, each as a key, a title and a factory
 * that builds the window when it is called.
 */
#include "output/RegisterOutput.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "output/FrmDailyRegister.h"
#include "output/FrmPrintFiledetail.h"
#include "output/FrmReports.h"
#include "ui/ScreenRegistry.h"

namespace raridi::output {

void registerOutputScreens(ui::ScreenRegistry &registry)
{
    // The factory calls common::Cnn() when it runs, not at registration, so registering needs no
    // connection.
    registry.registerScreen(common::MenuTree::key(QStringLiteral("mnuprintfiledetail"), 0),
                            QStringLiteral("Print Files Detail"),
                            [] { return new FrmPrintFiledetail(common::Cnn()); });
    registry.registerScreen(QStringLiteral("FrmReports"), QStringLiteral("Miscellenious Reports"),
                            [] { return new FrmReports; });
    // The daily registers' window (filled by the receipt registers, the accounts status
    // and the day timetables).
    registry.registerScreen(FrmDailyRegister::registryKey(), QStringLiteral("Daily Register"),
                            [] { return new FrmDailyRegister; });
}

} // namespace raridi::output
