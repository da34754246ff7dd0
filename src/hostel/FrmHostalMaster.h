#pragma once
// The hostel master's two windows, with the same controls under the same names:
//  - frmHostalMaster1, the main-menu screen ("Hostel" of "Master Creation - Hostel"),
//    with the list of hostels beside the entry fields;
//  - frmHostalMaster, the quick-add pop-up ("hostel") of the room, allotment and
//    transfer screens, whose list appears on F2; it hands back the name of the hostel
//    saved last.
// The room master's two windows follow the same pattern: frmRoomsMaster1 and the
// quick-add pop-up frmRoomsMaster ("room"), which hands back the room saved last.
//
// Hostel controls: number Text1, name Text2, address Text3 and Text4, phone Text5,
// administrator Text9 with its account code Text6, room charges Text10, Accept
// Command2, Delete Command3, Reject Command4; hidden Text7 (employees' account group),
// Text8 (the number held), Check3 (typed flag); the list MSHFlexGrid3 in Frame10 with
// its search text Label2.
// Room controls: number Text1, name Text2, hostel Text9 with its number Text5 and the
// add-hostel button Command1, location Text3, charge Text4, Accept Command2, Delete
// Command3, Reject Command4; hidden Text8 and Check3; the list as above.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/ListedMasterForm.h"
#include "masters/LookupPick.h"
#include "masters/PeriodMasterForm.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::hostel {

// What the hostel and room windows add to the listed-master part: the window of their
// size, the Accept / Delete / Reject row and the list of their place, and the steps around
// saving and deleting that tell a new record by the table (not by the window's mode).
class HostelMasterForm : public masters::ListedMasterForm {
    Q_OBJECT
public:
    // The name of the record saved last in the pop-up (its hand-back).
    QString lastSaved() const { return lastSavedName_; }

protected:
    // The pop-up `popupHeight` high (twips); its list on F2 in a frame `popupListHeight` high.
    HostelMasterForm(Mode mode, const Spec &spec, int popupHeight, int popupListHeight, QWidget *parent);

    // The list beside the entry, or on F2 in the pop-up sorted on names.
    void listRecords() override;
    void listInPopup() override;
    virtual void fillGrid() = 0;
    // The focus on a refused field: number and name, then the boxes of `fieldBoxes_`.
    void focusField(masters::EntryField f) override;

    // Before a save: a new typed number is held for this desktop, and a look-up box
    // that names something finds it; false where either is not so.
    bool readyToSave(bool isNew, QLineEdit *namedBox, ui::LookupBox *lookup);
    // The save step with the record's check and write: the right by `isNew` (and, for a
    // new record from the pop-up, the quick-add right), the question, the write; once
    // saved, the list or the hand-back and the next number.
    void save(bool isNew, const QString &name, const std::function<std::optional<masters::Refusal>()> &check,
              const std::function<masters::SaveOutcome()> &write);
    void afterSave(bool isNew, const QString &name);
    virtual void saveRecord() = 0;

    // The entry frame Frame1 (`kFrameWidth` wide, `height` high) under the header, and
    // its rows one under the other: a caption (none where empty) and a box `width` wide.
    static constexpr int kFrameWidth = 6420, kBoxLeft = 1500;
    void buildEntryFrame(int height);
    QLineEdit *addRow(const char *caption, const char *name, int width);
    int rowTop_ = 300; // where the next row stands

    std::vector<std::pair<masters::EntryField, QWidget *>> fieldBoxes_;

    void deleteClicked() override;
    void showEvent(QShowEvent *event) override;

private:
    int popupListHeight_;
};

class HostelForm : public HostelMasterForm {
    Q_OBJECT
public:
    explicit HostelForm(Mode mode, QWidget *parent = nullptr);

protected:
    void showRecord() override;
    void fillGrid() override;
    void saveRecord() override;
    masters::DeleteOutcome deleteRecord() override;

private:
    // The address lines Text3 and Text4, and the phone Text5.
    struct Address {
        QLineEdit *line1 = nullptr;
        QLineEdit *line2 = nullptr;
        QLineEdit *phone = nullptr;
    } address_;
    // The administrator Text9 with the account code Text6 (no "+" button), found in the
    // employees' account group Text7.
    masters::LookupPick admin_;
    QLineEdit *employeeGroup_ = nullptr;
    QLineEdit *roomCharges_ = nullptr; // Text10
};

class FrmHostalMaster1 : public HostelForm {
    Q_OBJECT
public:
    explicit FrmHostalMaster1(QWidget *parent = nullptr) : HostelForm(MainMenu, parent) {}
};

// The quick-add pop-ups are the masters' one pop-up around a listed form.
class FrmHostalMaster : public masters::PeriodPopup<HostelForm> {
    Q_OBJECT
public:
    explicit FrmHostalMaster(QWidget *parent = nullptr) : PeriodPopup("frmHostalMaster", parent) {}
};

class RoomForm : public HostelMasterForm {
    Q_OBJECT
public:
    explicit RoomForm(Mode mode, QWidget *parent = nullptr);

protected:
    void showRecord() override;
    void fillGrid() override;
    void saveRecord() override;
    masters::DeleteOutcome deleteRecord() override;

private:
    // The hostel Text9 with its number Text5 and the add-hostel button Command1.
    masters::LookupPick hostel_;
    QLineEdit *location_ = nullptr; // Text3
    QLineEdit *charge_ = nullptr;   // Text4
};

class FrmRoomsMaster1 : public RoomForm {
    Q_OBJECT
public:
    explicit FrmRoomsMaster1(QWidget *parent = nullptr) : RoomForm(MainMenu, parent) {}
};

class FrmRoomsMaster : public masters::PeriodPopup<RoomForm> {
    Q_OBJECT
public:
    explicit FrmRoomsMaster(QWidget *parent = nullptr) : PeriodPopup("frmRoomsMaster", parent) {}
};

} // namespace raridi::hostel
