#pragma once
// The "Employees Leave Sanction" screen. Controls: number Text1 (held number Text11,
// typed flag Check3), approved date MaskEdBox1, employee Text18 (number Text3), the
// post in force on the approved date Label1 (department), Label3 (designation), Label4
// (employee type, its code Label5), leave type Text12 (code Text4), From MaskEdBox2,
// To MaskEdBox3, days Text7, the balance Text8 (allowed), Text9 (taken), Text10
// (remaining), approved by Text2; Accept Command2, Delete Command3, Reject Command4;
// the list MSHFlexGrid3 with its search strip Label2, always shown.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModLeaveSanction.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmLeaveSanction : public masters::parts::DocumentEntryScreen {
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

private:
    // The stamp of the stored sanction as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    QLabel *label(const char *name) const;
    SanctionEntry entry() const;
    void focusField(LeaveField f);

    ui::MaskedDateEdit *approved_ = nullptr;
    ui::MaskedDateEdit *from_ = nullptr;
    ui::MaskedDateEdit *to_ = nullptr;
};

} // namespace raridi::staff
