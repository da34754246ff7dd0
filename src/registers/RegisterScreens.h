#pragma once
// The student lists from their menu items. Student > Misc Reports - Student > List of
// Students: the five registers, each asking in the criteria window and showing a new
// register window (none after Reject). F10 > General Reports: the quick student and
// bus-student lists, each asking in the option window and filling the report window.

namespace raridi::ui {
class ScreenRegistry;
}
namespace raridi::output {
class FrmReports;
class FrmRaridiRegister;
} // namespace raridi::output

namespace raridi::registers {

enum class StudentGrouping;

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

// Binds the menu items of List of Students and the three items of the report window.
void registerScreens(ui::ScreenRegistry &registry);

} // namespace raridi::registers
