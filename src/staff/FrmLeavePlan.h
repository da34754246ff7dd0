#pragma once
// The "Employees Leave Plan" screen: the days of a leave type that an employee type
// may take. Controls: number Text1 (held number Text7, typed flag Check3), employee
// type Text8 (code Text3), leave type Text9 (code Text4), allowed days Text2; Accept
// Command2, Delete Command3, Reject Command4; the list of plans MSHFlexGrid3 with its
// search strip Label2, always shown.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModLeaveAndDropOut.h"

namespace raridi::staff {

class FrmLeavePlan : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmLeavePlan(QWidget *parent = nullptr);

    void ShowLeavePlan();
    void SaveLeavePlan();
    void DeleteLeavePlan();
    void ListLeavePlans();

private:
    // The stamp of the stored document as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    LeavePlanEntry entry() const;
    void focusField(LeaveField f);
};

} // namespace raridi::staff
