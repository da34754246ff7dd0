#pragma once
// The "Attendance Type" screen. Controls: number Text1 (held number Text5, typed flag
// Check2), name Text2, the kinds Option1 "Present", Option2 "Overtime Present",
// Option3 "Payable Leave", Option4 "Non Payable Leave", short name Text4, days Text3;
// Accept Command2, Delete Command3, Reject Command4; the list MSHFlexGrid3 with its
// search strip Label2, always shown.

#include "staff/ModAttendanceType.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
} // namespace raridi::ui
namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::staff {

class FrmAttendanceType1 : public QWidget {
    Q_OBJECT
public:
    explicit FrmAttendanceType1(QWidget *parent = nullptr);

    void ShowAttendanceType();
    void SaveAttendanceType();
    void DeleteAttendanceType();
    void ListAttendanceTypes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *box(const char *name) const;
    AttendanceTypeEntry entry() const;
    void focusField(AttendanceField f);
    void selectKind(const QString &kind);

    QLineEdit *text1_ = nullptr;
    QRadioButton *options_[4] = {};
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QLabel *label2_ = nullptr;
    QWidget *frame10_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    bool closed_ = false;
};

} // namespace raridi::staff
