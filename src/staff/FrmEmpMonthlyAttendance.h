#pragma once
// The "Monthly Employee Attendance" screen. Controls: serial Text1 (held number Text7,
// typed flag Check5), date MaskEdBox1, work month Text9 (number Text2, day counts
// Text5, Text6, Text8, first and last day MaskEdBox2, MaskEdBox3) with the work month
// window's button Command6; the sheet MSHFlexGrid1: column 0 the mark box, 1 name,
// 2-5 department and designation with their hidden numbers, 6-9 T.DAYS, S.DAYS,
// H.DAYS, W.DAYS, a group of three columns per attendance type (the count headed by
// its short name and tagged with its number, then the credited days and the kind,
// hidden; row 0 of the hidden ones holds CountDays and the kind), CRDAYS and the
// hidden mark ("1" / "0"); each row tagged with the employee number. The count
// Label10, Accept Command2, Print Preview Command1, Delete Command3, Reject Command4;
// the sheet list Frame10 with MSHFlexGrid3 and its search strip Label4 (F2).
// Check3 is the all-marked flag, Check4 the loaded-sheet flag.

#include "staff/MonthSheetScreen.h"
#include "staff/ModMonthlyEmpAttendance.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpMonthlyAttendance : public MonthSheetScreen {
    Q_OBJECT
public:
    explicit FrmEmpMonthlyAttendance(QWidget *parent = nullptr);

    void SetMonthlyAttendanceGrid();
    void FillMonthlyStaffAttendance();
    void RecalculateMonthlyAttendanceRow(int row);
    void ToggleMonthlyAttendanceRowMark();
    void MarkAllMonthlyAttendanceRows();
    void SaveMonthlyStaffAttendance();
    void DeleteMonthlyStaffAttendance();
    void ShowMonthlyStaffAttendance();
    void ListMonthlyStaffAttendance();
    void PrintPreview();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored sheet as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    MonthlySheet sheet() const;
    void appendRow(const MonthlyRow &r);
    bool editable(int row, int col) const;
    void gridKey(QKeyEvent *k);
    void cellEntered();
    void cellChanged();
    void focusField(AttendanceField f);
    void applyButtons(bool saved);

    QLabel *label2_ = nullptr;
    QLabel *label6_ = nullptr;
    QLabel *label10_ = nullptr;
    std::vector<AttendanceColumn> columns_;
    std::set<qint64> onSheet_;
    qint64 filledMonth_ = 0;
};

} // namespace raridi::staff
