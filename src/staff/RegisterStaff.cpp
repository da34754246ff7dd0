#include "staff/RegisterStaff.h"

#include "staff/EmployeeRegisters.h"
#include "staff/FrmAttendanceType1.h"
#include "staff/FrmEmpAttendance.h"
#include "staff/FrmEmpDropOut.h"
#include "staff/FrmEmpMonthlyAttendance.h"
#include "staff/FrmEmpStatus.h"
#include "staff/FrmEmpLoan.h"
#include "staff/FrmEmpWork.h"
#include "staff/FrmLeavePlan.h"
#include "staff/FrmWorkmonthmaster.h"
#include "staff/FrmLeaveSanction.h"
#include "staff/FrmEmpmaster.h"
#include "staff/ModEmpStatus.h"
#include "staff/ModEmpWork.h"
#include "staff/ModLeaveAndDropOut.h"
#include "staff/ModEmpmaster.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

namespace raridi::staff {

namespace {

QWidget *dialogParent(QWidget *caller)
{
    if (caller)
        return caller->window();
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}

} // namespace

void registerStaffScreens(ui::ScreenRegistry &registry)
{
    registerEmployeeData();
    registerServiceRecordData();
    registerLeaveAndDropOutData();
    registerAttendanceData();
    registerWorkMonthData();
    registerSalaryData();
    registerLoanData();
    registry.registerScreen(QString::fromLatin1(kEmployeeMenuKey), QStringLiteral("Employee Appointment"),
                            [] { return new FrmEmpmaster; });
    registry.registerScreen(QString::fromLatin1(kServiceRecordMenuKey), QStringLiteral("Service Record"),
                            [] { return new FrmEmpStatus; });
    registry.registerScreen(QString::fromLatin1(kLeavePlanMenuKey), QStringLiteral("Leave Plan"),
                            [] { return new FrmLeavePlan; });
    registry.registerScreen(QString::fromLatin1(kDropOutMenuKey), QStringLiteral("Drop Out"),
                            [] { return new FrmEmpDropOut; });
    registry.registerScreen(QString::fromLatin1(kLeaveSanctionMenuKey), QStringLiteral("Leave Sanction"),
                            [] { return new FrmLeaveSanction; });
    registry.registerScreen(QString::fromLatin1(kAttendanceTypeMenuKey), QStringLiteral("Attendance Type"),
                            [] { return new FrmAttendanceType1; });
    registry.registerScreen(QString::fromLatin1(kAttendanceMenuKey), QStringLiteral("Daily Attendance"),
                            [] { return new FrmEmpAttendance; });
    registry.registerScreen(QString::fromLatin1(kMonthlyAttendanceMenuKey), QStringLiteral("Monthly Attendance"),
                            [] { return new FrmEmpMonthlyAttendance; });
    registry.registerScreen(QString::fromLatin1(kWorkMonthMenuKey), QStringLiteral("  Raridi Work Month"),
                            [] { return new FrmWorkmonthmaster1; });
    // Salary preparation: a new sheet in the front panel from the menu item and the
    // chooser; a ledger line's "ESAL" reference shows the stored sheet, modal.
    registry.registerScreen(QString::fromLatin1(kSalaryMenuKey), QStringLiteral("Salary Preperation"), []() -> QWidget * {
        auto *screen = new FrmEmpWork;
        common::hooks::hostDocumentScreen(screen);
        return screen;
    });
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::Salary), QString::fromLatin1(kSalaryMenuKey),
                                    [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        if (number.startsWith(QLatin1String("ESALARY"), Qt::CaseInsensitive))
                                            number = number.mid(7);
                                        const qint64 n = number.trimmed().toLongLong();
                                        if (n > 0)
                                            OpenSalarySheetWindow(n, caller);
                                    });
    registry.registerScreen(QString::fromLatin1(kLoanMenuKey), QStringLiteral("Loan/Advances"),
                            [] { return new FrmEmpLoan; });
    // The work month "+" of the salary and monthly attendance screens: the opener's
    // box keeps its text and the new work month is chosen from its list.
    ui::registerQuickAddWindow(QStringLiteral("workmonth"), [](const ui::QuickAddRequest &r) {
        RunWorkMonthPopup(dialogParent(r.parent));
        return QString();
    });
    // Misc Reports - Employee: the five registers ("Monthly Attendance Register" has no action).
    registerEmployeeRegisters(registry);
    // The toolbar's chooser opens nothing of its own: each choice goes through its
    // menu item, whose guard and rights apply.
    registry.registerScreen(QStringLiteral("ChooseEmployeeScreen"), QString(), []() -> QWidget * {
        ChooseEmployeeScreen();
        return nullptr;
    });
}

} // namespace raridi::staff
