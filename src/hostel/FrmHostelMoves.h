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

#include "ui/ScreenWidgetsFwd.h"
#include "ui/EntryMode.h"

#include <QWidget>
#include <vector>

namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::hostel {

inline constexpr const char *kTransferMenuKey = "mnuRoomtransfer(0)";
inline constexpr const char *kReleaseMenuKey = "mnuDeparture(0)";

class HostelMoveForm : public QWidget {
    Q_OBJECT
public:
    enum Kind { Transfer, Release };
    explicit HostelMoveForm(Kind kind, QWidget *parent = nullptr);
    ~HostelMoveForm() override;

    void showRecord();      // ShowRoomTransfer / ShowRoomRelease
    void showStudent();     // ShowHostelStudentForTransfer / ...ForRelease
    bool saveRecord();      // SaveRoomTransfer / SaveRoomRelease
    void deleteRecord();    // DeleteRoomTransfer / DeleteRoomRelease
    void listRecords();     // ListRoomTransfers / ListRoomReleases
    void printPreview();    // the stored transfer or release through its printable form

    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *box(const char *name) const;
    QString menuKey() const;
    Kind kind_;
    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr, *command6_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QLabel *label17_ = nullptr;
    QLabel *photo_ = nullptr;
    std::vector<QLabel *> panel_; // father, mother, address 1, 2, city, state, pin, phone, regd, class, section, roll
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *student_ = nullptr;
    ui::LookupBox *hostel_ = nullptr;
    ui::LookupBox *room_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    bool loading_ = false; // Check1: a stored record is being shown
    bool closed_ = false;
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
