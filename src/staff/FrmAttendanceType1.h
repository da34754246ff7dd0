#pragma once
// The "Attendance Type" screen. Controls: number Text1 (held number Text5, typed flag
// Check2), name Text2, the kinds Option1 "Present", Option2 "Overtime Present",
// Option3 "Payable Leave", Option4 "Non Payable Leave", short name Text4, days Text3;
// Accept Command2, Delete Command3, Reject Command4; the list MSHFlexGrid3 with its
// search strip Label2, always shown.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModAttendanceType.h"

class QRadioButton;

namespace raridi::staff {

class FrmAttendanceType1 : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmAttendanceType1(QWidget *parent = nullptr);

    void ShowAttendanceType();
    void SaveAttendanceType();
    void DeleteAttendanceType();
    void ListAttendanceTypes();

private:
    AttendanceTypeEntry entry() const;
    void focusField(AttendanceField f);
    void selectKind(const QString &kind);

    QRadioButton *options_[4] = {};
    // The stamp of the stored type as shown, or as this screen's last save left it
    // (db/TakeForChange.h); none while it shows a new type.
    std::optional<qint64> shownStamp_;
};

} // namespace raridi::staff
