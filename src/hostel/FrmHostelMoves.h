#pragma once
// The two screens that move a boarder after the allotment, sharing one layout:
//  - FrmRoomTransfer ("Room Transfer"): moves a student's allotment to another room or
//    bed, of the same hostel or another; the latest transfer of an allotment can be
//    modified or deleted;
//  - FrmRoomdischarge ("Release/Discharge"): releases the allotment and frees its bed.
// Both save and delete through the occupancy routine (hostel/Occupancy.h), each step
// in one transaction.
//
// Controls: number Text1 (held number Text9, typed flag Check3), date MaskEdBox1,
// student Text12 with its admission number Text4; the present allotment Text2,
// MaskEdBox2, Text3 (hostel), Text7 (room), hidden Text17/Text18 (their numbers) and
// Text8 (the open stay); the student panel Label2 ... Label15 with the photo Image2;
// transfer: new hostel Text13 (Text5) with Command1, new room Text14 (Text6) with
// Command5, remarks Text15; release: reason Text5, remarks Text15; buttons Command2
// (Accept/Modify), Command6 (Print Preview), Command3 (Delete), Command4 (Reject); the
// list MSHFlexGrid3 in Frame10 with its search text Label17.

#include "hostel/HostelEntryScreen.h"

namespace raridi::hostel {

inline constexpr const char *kTransferMenuKey = "mnuRoomtransfer(0)";
inline constexpr const char *kReleaseMenuKey = "mnuDeparture(0)";

class HostelMoveForm : public HostelEntryScreen {
    Q_OBJECT
public:
    enum Kind { Transfer, Release };
    explicit HostelMoveForm(Kind kind, QWidget *parent = nullptr);

    void showRecord();      // ShowRoomTransfer / ShowRoomRelease
    void showStudent();     // ShowHostelStudentForTransfer / ...ForRelease
    bool saveRecord();      // SaveRoomTransfer / SaveRoomRelease
    void deleteRecord();    // DeleteRoomTransfer / DeleteRoomRelease
    void listRecords();     // ListRoomTransfers / ListRoomReleases
    void printPreview();    // the stored transfer or release through its printable form

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString menuKey() const;
    Kind kind_;
    // The stamp of the stored transfer or release as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    bool loading_ = false; // Check1: a stored record is being shown
};

class FrmRoomTransfer : public HostelMoveForm {
    Q_OBJECT
public:
    explicit FrmRoomTransfer(QWidget *parent = nullptr) : HostelMoveForm(Transfer, parent) {}
};

class FrmRoomdischarge : public HostelMoveForm {
    Q_OBJECT
public:
    explicit FrmRoomdischarge(QWidget *parent = nullptr) : HostelMoveForm(Release, parent) {}
};

} // namespace raridi::hostel
