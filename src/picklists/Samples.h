#pragma once
// Each window of this area built on sample data and not yet shown, for the screen
// gallery and the registry: the window is modeless here and closes like any other.

class QWidget;

namespace raridi::picklists::samples {

QWidget *pickList();           // FrmSelection
QWidget *multiColumnPickList(); // FrmMultiColSelection
QWidget *pagedPickList();      // VQ_FrmSelection
QWidget *pagedMultiColumnPickList(); // VQ_FrmMulticolSelection
QWidget *datePeriodDialog();   // FrmDatedialog
QWidget *reportOptions();      // SOPT
QWidget *singleDateDialog();   // Frmaskdailydate
QWidget *taskPicker();         // FrmAskoption
QWidget *progressWindow();     // Frmprogress
QWidget *criteriaWindow();     // VQ_FrmCusparty

} // namespace raridi::picklists::samples
