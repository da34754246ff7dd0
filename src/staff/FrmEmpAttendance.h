#pragma once
// The "Daily Employee Attendance" screen. Controls: serial Text1 (held number Text8,
// typed flag Check3), serial date MaskEdBox1, attendance date MaskEdBox2; the line
// entry: employee Text18 (number Text2), department Text10 (Text5), designation
// Text11 (Text6), attendance type Text9 (Text7), in and out time MaskEdBox3 and
// MaskEdBox4, Ok Command1; the lines MSHFlexGrid1 (hidden numbers in columns 6 to 9);
// Accept Command2, Print Preview Command5 (no print: always disabled), Delete
// Command3, Reject Command4; the count Label10; the sheet list Frame10 with
// MSHFlexGrid3 and its search strip Label4, shown by F2 in the serial box.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModEmpAttendance.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpAttendance : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmEmpAttendance(QWidget *parent = nullptr);

    void SetDailyAttendanceGrid();
    void ShowEmployeePostForAttendance();
    void AddDailyAttendanceLine();
    void EditDailyAttendanceLine();
    void SaveDailyStaffAttendance();
    void DeleteDailyStaffAttendance();
    void ShowDailyStaffAttendance();
    void ListDailyStaffAttendance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored sheet as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    DailySheet sheet() const;
    void appendLine(const DailyLine &l);
    // The box a refusal's field names (null: none).
    QWidget *fieldBox(AttendanceField f) const;
    void focusField(AttendanceField f);

    ui::MaskedDateEdit *serialDate_ = nullptr;
    ui::MaskedDateEdit *date_ = nullptr;
    // The line entry's in and out times.
    struct Times {
        QLineEdit *in = nullptr;
        QLineEdit *out = nullptr;
    };
    Times times_;
    // The day's lines, and their count under them.
    struct Lines {
        ui::FlexGrid *grid = nullptr;
        QLabel *count = nullptr;
    };
    Lines lines_;
};

} // namespace raridi::staff
