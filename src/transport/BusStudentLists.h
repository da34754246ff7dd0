#pragma once
// Transport > Bus Student: the four lists. Each asks for its choices in the criteria
// window and shows a new register window; a rejected criteria window shows nothing.
// Each returns the register window it showed (null when cancelled or refused).

class QWidget;

namespace raridi::output {
class FrmRaridiRegister;
}

namespace raridi::transport {

output::FrmRaridiRegister *ShowAllBusStudents(QWidget *parent = nullptr);
output::FrmRaridiRegister *ShowBusStudentsClassWise(QWidget *parent = nullptr);
output::FrmRaridiRegister *ShowBusStudentsRouteWise(QWidget *parent = nullptr);
output::FrmRaridiRegister *ShowBusStudentsBusWise(QWidget *parent = nullptr);

} // namespace raridi::transport
