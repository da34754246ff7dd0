#include "output/RegisterOutput.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "output/FrmPrintFiledetail.h"
#include "output/FrmReports.h"
#include "ui/ScreenRegistry.h"

namespace raridi::output {

void registerOutputScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(common::MenuTree::key(QStringLiteral("mnuprintfiledetail"), 0),
                            QStringLiteral("Print Files Detail"),
                            [] { return new FrmPrintFiledetail(common::Cnn()); });
    registry.registerScreen(QStringLiteral("FrmReports"), QStringLiteral("Miscellenious Reports"),
                            [] { return new FrmReports; });
}

} // namespace raridi::output
