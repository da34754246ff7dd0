#pragma once
// The "Employees Leave Plan" screen: the days of a leave type that an employee type
// may take. Controls: number Text1 (held number Text7, typed flag Check3), employee
// type Text8 (code Text3), leave type Text9 (code Text4), allowed days Text2; Accept
// Command2, Delete Command3, Reject Command4; the list of plans MSHFlexGrid3 with its
// search strip Label2, always shown.

#include "staff/ModLeaveAndDropOut.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
} // namespace raridi::ui
namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::staff {

class FrmLeavePlan : public QWidget {
    Q_OBJECT
public:
    explicit FrmLeavePlan(QWidget *parent = nullptr);

    void ShowLeavePlan();
    void SaveLeavePlan();
    void DeleteLeavePlan();
    void ListLeavePlans();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *box(const char *name) const;
    LeavePlanEntry entry() const;
    void focusField(LeaveField f);

    QLineEdit *text1_ = nullptr;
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
