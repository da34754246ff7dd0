#include "staff/RegisterStaff.h"

#include "staff/FrmEmpmaster.h"
#include "staff/ModEmpStatus.h"
#include "staff/ModEmpmaster.h"
#include "ui/ScreenRegistry.h"

namespace raridi::staff {

void registerStaffScreens(ui::ScreenRegistry &registry)
{
    registerEmployeeData();
    registerServiceRecordData();
    registry.registerScreen(QString::fromLatin1(kEmployeeMenuKey), QStringLiteral("Employee Appointment"),
                            [] { return new FrmEmpmaster; });
    // The toolbar's chooser opens nothing of its own: each choice goes through its
    // menu item, whose guard and rights apply.
    registry.registerScreen(QStringLiteral("ChooseEmployeeScreen"), QString(), []() -> QWidget * {
        ChooseEmployeeScreen();
        return nullptr;
    });
}

} // namespace raridi::staff
