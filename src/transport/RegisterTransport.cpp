#include "transport/RegisterTransport.h"

#include "common/References.h"
#include "output/PrintableForms.h"
#include "students/FrmAdmission.h"
#include "transport/BusStudentLists.h"
#include "transport/FrmBusService.h"
#include "transport/FrmBusmaster.h"
#include "transport/FrmBusstopmaster.h"
#include "transport/ModBusStudentLists.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

namespace raridi::transport {

void registerTransportReferences()
{
    using common::addReference;
    addReference(QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Busdetail"),
                 QStringLiteral("Busstop"), QStringLiteral("Bus Route"));
    addReference(QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Busstudent"),
                 QStringLiteral("Busstop"), QStringLiteral("Bus Service"));
    addReference(QStringLiteral("Busmaster"), QStringLiteral("Busserialno"), QStringLiteral("Busstudent"),
                 QStringLiteral("Busserialno"), QStringLiteral("Bus Service"));
    addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Busmaster"),
                 QStringLiteral("Driver"), QStringLiteral("Bus Master"));
    // The pupil while a bus service names her.
    addReference(QStringLiteral("Admission"), QStringLiteral("Admissionno"), QStringLiteral("Busstudent"),
                 QStringLiteral("Admissionno"), QStringLiteral("Bus Service"));
}

void registerTransportScreens(ui::ScreenRegistry &registry)
{
    registerTransportReferences();

    // The route-wise bus printout of the Transport menu: each bus with its driver, seats
    // and stops in route order.
    output::PrintableForm busList;
    busList.formno = 37;
    busList.formname = QStringLiteral("BUSLIST");
    busList.displayName = QStringLiteral("ROUTE WISE BUSES");
    busList.style.name = QStringLiteral("ROUTE WISE BUSES");
    busList.style.layout = QStringLiteral("BUSLIST");
    output::registerPrintableForm(busList);

    registry.registerScreen(QString::fromLatin1(kBusstopMenuKey), QStringLiteral("  Bus-Stop"),
                            [] { return new BusstopForm(BusstopForm::MainMenu); });
    registry.registerScreen(QString::fromLatin1(kBusMenuKey), QStringLiteral("  Raridi Bus"),
                            [] { return new BusForm(BusForm::MainMenu); });
    registry.registerScreen(QString::fromLatin1(kServiceMenuKey), QStringLiteral("  Transport Service Start/Stop"),
                            [] { return new FrmBusService1; });
    // Transport > Bus Student: each run shows a new register window of its own.
    const std::pair<const char *, output::FrmRaridiRegister *(*)(QWidget *)> lists[] = {
        {kAllBusStudentsMenuKey, &ShowAllBusStudents},
        {kClassWiseBusStudentsMenuKey, &ShowBusStudentsClassWise},
        {kRouteWiseBusStudentsMenuKey, &ShowBusStudentsRouteWise},
        {kBusWiseBusStudentsMenuKey, &ShowBusStudentsBusWise},
    };
    for (const auto &[key, run] : lists)
        registry.registerScreen(QString::fromLatin1(key), QString(), [run]() -> QWidget * {
            run(nullptr);
            return nullptr;
        });
    // The admission screen's bus button: the student's service, then the charge of his
    // first service (the screen updates its transport fee line from it).
    students::registerAdmissionServiceWindow(
        students::AdmissionService::Bus,
        [](const QString &admissionNo, QWidget *screen) { return OpenStudentBusService(admissionNo, screen); });
    ui::registerQuickAddWindow(QStringLiteral("bus"), [](const ui::QuickAddRequest &r) {
        FrmBusmaster popup(r.parent);
        popup.exec();
        return QString();
    });
    ui::registerQuickAddWindow(QStringLiteral("busstop"), [](const ui::QuickAddRequest &r) {
        FrmBusstopmaster popup(r.parent);
        popup.exec();
        return QString(); // the stop is then picked in the opener's box
    });
}

} // namespace raridi::transport
