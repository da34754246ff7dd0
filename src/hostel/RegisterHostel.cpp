#include "hostel/RegisterHostel.h"

#include "hostel/FrmHostalAllotment.h"
#include "students/FrmAdmission.h"
#include "ui/ScreenRegistry.h"

namespace raridi::hostel {

void registerHostelScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kAllotmentMenuKey), QStringLiteral("Hostal Allotment"),
                            [] { return new FrmHostalAllotment1; });
    students::registerAdmissionServiceWindow(students::AdmissionService::Hostel, &ShowHostelAllotmentWindow);
}

} // namespace raridi::hostel
