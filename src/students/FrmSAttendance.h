#pragma once
// "Students Attendance Entry": one attendance sheet per date, class and section.
// Controls: number Text1 (held number Text2, typed flag Check3), serial date
// MaskEdBox1, class Text15 (code Text9), section Text16 (code Text11), attendance date
// MaskEdBox2, the student grid MSHFlexGrid1 (marks in column 5), stored-sheet flag
// Check1; Accept Command2, Print Preview Command1, Delete Command3, Reject Command4;
// the sheet list Frame10 with MSHFlexGrid3 and its search label Label2.

#include "masters/DocumentEntryScreen.h"
#include "students/ModSAttendance.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::students {

class FrmSAttendance : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmSAttendance(QWidget *parent = nullptr);

    void ResetAttendanceGrid();
    void FillAttendanceStudents();
    void ShowAttendanceSheet();
    void SaveAttendanceSheet();
    void DeleteAttendanceSheet();
    void ListAttendanceSheets();
    void PrintPreview();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored sheet as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    AttendanceSheet sheet() const;
    void showRows(const std::vector<AttendanceRow> &rows, bool emptyRow);
    void focusField(AttendanceField f);
    void toMarks();
    bool attendanceDateCheck();

    ui::MaskedDateEdit *date1_ = nullptr;
    ui::MaskedDateEdit *date2_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QPushButton *command1_ = nullptr;
    ui::FlexGrid *grid1_ = nullptr;
};

} // namespace raridi::students
