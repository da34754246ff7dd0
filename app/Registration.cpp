#include "app/Registration.h"

#include "accounts/ModClosing.h"
#include "accounts/RegisterAccounts.h"
#include "common/AppState.h"
#include "common/CrossTabReport.h"
#include "common/ExportExcel.h"
#include "common/StartupHooks.h"
#include "exams/FrmPeriodmaster.h"
#include "exams/RegisterExams.h"
#include "fees/RegisterFees.h"
#include "gridwin/RegisterServices.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "library/RegisterLibrary.h"
#include "hostel/RegisterHostel.h"
#include "masters/RegisterMasters.h"
#include "messages/RegisterMessages.h"
#include "output/DefaultLayouts.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "output/RegisterOutput.h"
#include "picklists/Dialogs.h"
#include "registers/RegisterScreens.h"
#include "settings/RegisterSettings.h"
#include "shell/ModMainRaridi.h"
#include "shell/Startup.h"
#include "staff/RegisterStaff.h"
#include "stock/RegisterStock.h"
#include "students/ModStudentAdmission.h"
#include "students/RegisterStudents.h"
#include "tools/RegisterTools.h"
#include "transport/RegisterTransport.h"
#include "ui/ScreenRegistry.h"
#include "users/RegisterUsers.h"
#include "users/Rights.h"

#include <memory>

void registerAllScreens(raridi::ui::ScreenRegistry &registry)
{
    raridi::output::registerOutputScreens(registry);
    raridi::settings::registerSettingsScreens(registry);
    registerMastersScreens(registry);
    raridi::accounts::registerAccountsScreens(registry);
    raridi::fees::registerFeesScreens(registry);
    raridi::exams::registerExamsScreens(registry);
    raridi::exams::registerTimetableScreens(registry);
    registerUsersScreens(registry);
    raridi::tools::registerToolsScreens(registry);
    raridi::students::registerStudentsScreens(registry);
    raridi::stock::registerStockScreens(registry);
    raridi::messages::registerMessagesScreens(registry);
    raridi::staff::registerStaffScreens(registry);
    raridi::library::registerLibraryScreens(registry);
    raridi::transport::registerTransportScreens(registry);
    raridi::hostel::registerHostelScreens(registry);
    raridi::registers::registerScreens(registry);
    raridi::shell::registerShellScreens();
}

void installProgramServices()
{
    using namespace raridi;
    // The report formulas' function library, connected to every data file opened.
    CRUFLVQFN::install();
    // The register window's split, freeze, cell editor and chart come from the grid
    // window library; its Save button writes the cross-tab text of the grid.
    output::RegisterGridServices grid;
    gridwin::fillRegisterGridServices(grid);
    grid.crossTabSave = [](const ui::FlexGrid &g) { common::ExportGridCrossTabReport(common::GridCells(g)); };
    output::setRegisterGridServices(grid);
    // Print styles follow the rights of their menu item; saving a layout from the
    // designer needs its Modify right (printing alone needs only Print).
    output::setOutputRightsCheck([](output::OutputRight right) {
        const QString item = QString::fromLatin1(output::kPrintStyleMenuKey);
        switch (right) {
        case output::OutputRight::StyleEntry:
            return users::hasRight(item, users::Role::Entry);
        case output::OutputRight::StyleDelete:
            return users::hasRight(item, users::Role::Delete);
        case output::OutputRight::StyleModify:
        case output::OutputRight::EditLayout:
            break;
        }
        return users::hasRight(item, users::Role::Modify);
    });
    // The spreadsheet export shows the progress window while it writes.
    static std::unique_ptr<picklists::ProgressWindow> exportProgress;
    common::setExportProgress(common::ExportProgress{
        [](const QString &caption) { exportProgress = std::make_unique<picklists::ProgressWindow>(caption); },
        [](double percent) {
            if (exportProgress)
                exportProgress->setValue(percent);
        },
        [] { exportProgress.reset(); }});
    // Every data file made or opened gets the printable forms and default styles it lacks.
    output::installPrintableFormsStep();
    // Opening dues an earlier release entered at admission come into the pupil's ledger.
    students::installEarlierOpeningDuesStep();
    accounts::installCarriedItemsStep();
    // A register's text printout is headed by the main window's two school-name lines,
    // the first with the financial year.
    output::setPrintHeadingProvider([] {
        const shell::MainCaptions c = shell::loadMainCaptions(common::Cnn(), Date::today(), common::app().currentUser);
        return c.label4 + QStringLiteral("::") + c.label8;
    });
    // The shipped report layouts, copied into the report folder where missing, and at
    // each opening where left unedited from an earlier release (also after a report
    // folder is brought back from a backup); a layout of an earlier design that the
    // school edited is kept, and said once.
    common::hooks::addAfterLoginStep(50, [](QWidget *) {
        const QString folder = output::reportFolder(common::Cnn());
        QString error;
        output::replaceEarlierLayouts(folder, &error);
        if (!error.isEmpty())
            qWarning("raridi: the earlier layouts of %s stay for the next opening: %s", qUtf8Printable(folder),
                     qUtf8Printable(error));
        output::installDefaultLayouts(folder);
        output::tellOfEarlierLayoutDesigns(folder);
    });
}
