#pragma once
// The "Daily Employee Attendance" screen. Controls: serial Text1 (held number Text8,
// typed flag Check3), serial date MaskEdBox1, attendance date MaskEdBox2; the line
// entry: employee Text18 (number Text2), department Text10 (Text5), designation
// Text11 (Text6), attendance type Text9 (Text7), in and out time MaskEdBox3 and
// MaskEdBox4, Ok Command1; the lines MSHFlexGrid1 (hidden numbers in columns 6 to 9);
// Accept Command2, Print Preview Command5 (no print: always disabled), Delete
// Command3, Reject Command4; the count Label10; the sheet list Frame10 with
// MSHFlexGrid3 and its search strip Label4, shown by F2 in the serial box.

#include "staff/ModEmpAttendance.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class MaskedDateEdit;
} // namespace raridi::ui
namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::staff {

class FrmEmpAttendance : public QWidget {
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
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *box(const char *name) const;
    DailySheet sheet() const;
    void appendLine(const DailyLine &l);
    void focusField(AttendanceField f);

    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *serialDate_ = nullptr;
    ui::MaskedDateEdit *date_ = nullptr;
    QLineEdit *in_ = nullptr;
    QLineEdit *out_ = nullptr;
    QPushButton *command1_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QPushButton *command5_ = nullptr;
    ui::FlexGrid *grid1_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QLabel *label4_ = nullptr;
    QLabel *label10_ = nullptr;
    QWidget *frame10_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    bool closed_ = false;
};

} // namespace raridi::staff
