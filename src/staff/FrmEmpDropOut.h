#pragma once
// The "Employees Drop Out" screen: an employee leaving the school. Controls: number
// Text1 (held number Text8, typed flag Check3), date MaskEdBox1, employee Text18
// (number Text3), drop-out type Text9 (code Text4, "+" Command5), reason Text7,
// approved by Text2; the employee panel Label9, Label2, Label5, Label1, Label3, Label8,
// Label10 with the photo Image2; Accept Command2, Print Preview Command9 (never
// enabled: there is nothing to print), Delete Command3, Reject Command4; the list
// MSHFlexGrid3 with its search strip Label20, always shown.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModLeaveAndDropOut.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpDropOut : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmEmpDropOut(QWidget *parent = nullptr);

    void ShowDropOut();
    void ShowDropOutEmployee();
    void SaveDropOut();
    void DeleteDropOut();
    void ListDropOuts();

private:
    // The stamp of the stored document as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    DropOutEntry entry() const;
    void focusField(LeaveField f);

    ui::MaskedDateEdit *date_ = nullptr;
    QLabel *image2_ = nullptr;
    QPushButton *command9_ = nullptr;
};

} // namespace raridi::staff
