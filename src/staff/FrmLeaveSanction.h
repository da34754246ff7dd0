#pragma once
// The "Employees Leave Sanction" screen. Controls: number Text1 (held number Text11,
// typed flag Check3), approved date MaskEdBox1, employee Text18 (number Text3), the
// post in force on the approved date Label1 (department), Label3 (designation), Label4
// (employee type, its code Label5), leave type Text12 (code Text4), From MaskEdBox2,
// To MaskEdBox3, days Text7, the balance Text8 (allowed), Text9 (taken), Text10
// (remaining), approved by Text2; Accept Command2, Delete Command3, Reject Command4;
// the list MSHFlexGrid3 with its search strip Label2, always shown.

#include "staff/ModLeaveSanction.h"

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

class FrmLeaveSanction : public QWidget {
    Q_OBJECT
public:
    explicit FrmLeaveSanction(QWidget *parent = nullptr);

    void ShowSanction();
    void ShowSanctionEmployee();
    void ShowDayBalance();
    void CountDays();
    void SaveSanction();
    void DeleteSanction();
    void ListSanctions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *box(const char *name) const;
    QLabel *label(const char *name) const;
    SanctionEntry entry() const;
    void focusField(LeaveField f);

    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *approved_ = nullptr;
    ui::MaskedDateEdit *from_ = nullptr;
    ui::MaskedDateEdit *to_ = nullptr;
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
