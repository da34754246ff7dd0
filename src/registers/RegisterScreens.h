#pragma once
// The student lists and registers from their menu items. Student > Misc Reports -
// Student > List of Students: the five registers, each asking in the criteria window
// and showing a new register window (none after Reject). F10 > General Reports: the
// quick student and bus-student lists, each asking in the option window and filling
// the report window. Student > Misc Reports - Student: the admission, transfer and
// promotion registers of a date period (a new window each, none after Esc) and the
// attendance register (one window, refilled by each accepted run). Special Reports:
// the printouts of StudentPrintouts.h.

namespace raridi::ui {
class ScreenRegistry;
}
namespace raridi::output {
class FrmReports;
class FrmRaridiRegister;
} // namespace raridi::output

namespace raridi::registers {

enum class StudentGrouping;
enum class PeriodRegister;

// The register window shown; null after Reject or a failure (which it says).
output::FrmRaridiRegister *ShowStudentList(StudentGrouping grouping);
void ShowStudentListClassWise();
void ShowStudentListCityWise();
void ShowStudentListSessionWise();
void ShowStudentListNatureWise();
void ShowStudentListMediumWise();

void ShowMiscStudentListClassWise(output::FrmReports &w);
void ShowMiscBusStudentListClassWise(output::FrmReports &w);
void ShowMiscBusStudentListBusWise(output::FrmReports &w);

// The register window shown; null after Esc, Reject or a failure (which it says).
output::FrmRaridiRegister *ShowPeriodRegister(PeriodRegister which);
void ShowAdmissionRegister();
void ShowTransferRegister();
void ShowPromotionRegister();
output::FrmRaridiRegister *ShowStudentAttendanceRegister();
// The attendance register's one window, while it is open.
output::FrmRaridiRegister *AttendanceRegisterWindow();

// Binds the menu items of List of Students, Misc Reports - Student and Special Reports,
// the three items of the report window, and declares the special reports' forms.
void registerScreens(ui::ScreenRegistry &registry);

} // namespace raridi::registers
