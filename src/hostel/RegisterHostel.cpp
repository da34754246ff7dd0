/*
 * Enters the hostel screens, print forms, registers and quick-add windows with the parts of the
 * program that open them. The five menu screens go in as factories, so a window is created when
 * its lambda is called and not at registration, and the lambda hands back a plain new object. The
 * quick-add windows and the admission hook are registered through functions that do not take
 * `registry`.
 */
#include "hostel/RegisterHostel.h"

#include "hostel/FrmHostalAllotment.h"
#include "hostel/FrmHostalMaster.h"
#include "hostel/FrmHostelMoves.h"
#include "hostel/HostelLists.h"
#include "hostel/HostelPrint.h"
#include "hostel/ModHostelMasters.h"
#include "students/FrmAdmission.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

namespace raridi::hostel {

void registerHostelScreens(ui::ScreenRegistry &registry)
{
    addHostelReferences();
    registerHostelPrintForms();
    registry.registerScreen(QString::fromLatin1(kHostelMenuKey), QStringLiteral("Hostel"),
                            [] { return new FrmHostalMaster1; });
    registry.registerScreen(QString::fromLatin1(kRoomMenuKey), QStringLiteral("Room/Bed"),
                            [] { return new FrmRoomsMaster1; });
    registry.registerScreen(QString::fromLatin1(kAllotmentMenuKey), QStringLiteral("Hostal Allotment"),
                            [] { return new FrmHostalAllotment1; });
    registry.registerScreen(QString::fromLatin1(kTransferMenuKey), QStringLiteral("Room Transfer"),
                            [] { return new FrmRoomTransfer; });
    registry.registerScreen(QString::fromLatin1(kReleaseMenuKey), QStringLiteral("Release/Discharge"),
                            [] { return new FrmRoomdischarge; });
    // The "+" beside the hostel and room boxes: the pop-ups hand back the name saved last.
    ui::registerQuickAddWindow(QStringLiteral("hostel"), [](const ui::QuickAddRequest &r) {
        // The pop-up lives on the stack. exec() blocks until it is closed, and the name has to be
        // read before the return destroys the form that holds it.
        FrmHostalMaster popup(r.parent);
        popup.exec();
        return popup.form()->lastSaved();
    });
    ui::registerQuickAddWindow(QStringLiteral("room"), [](const ui::QuickAddRequest &r) {
        FrmRoomsMaster popup(r.parent);
        popup.exec();
        return popup.form()->lastSaved();
    });
    registerHostelRegisters(registry);
    students::registerAdmissionServiceWindow(students::AdmissionService::Hostel, &ShowHostelAllotmentWindow);
}

} // namespace raridi::hostel
