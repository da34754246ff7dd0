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

#include "masters/EntryScreenClasses.h"
#include "masters/MasterWindowParts.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace raridi::hostel {

// What the hostel and room windows share: the header, the Accept / Delete / Reject
// row, the list (beside the entry on the main-menu screen, on F2 in the pop-up), the
// number box, and the steps around saving and deleting.
class HostelMasterForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };

    // The name of the record saved last in this window (the pop-up's hand-back).
    QString lastSaved() const { return lastSaved_; }
    std::function<void()> closeWindow;
    void windowClosing();

protected:
    struct Names {
        const char *mainName, *popupName, *title, *headerTitle, *menuKey;
        int popupHeight;
    };
    HostelMasterForm(Mode mode, const Names &names, QWidget *parent);

    // Frame2 at `top` with Accept, Delete and Reject; Frame10 with the list and its
    // search text.
    void buildButtonsAndList(int top);
    void buildNumberBox(const QString &numberField, const QString &table, const QString &heldPrefix);
    void buildKeys(const QList<QWidget *> &fields);
    // The buttons wired, the rights applied, the next number offered and the list filled.
    void finishBuild();

    // The pop-up's list on F2, in a frame `height` high, sorted on names.
    void showPickList(int height);

    // A new typed number is held for this desktop before the save; false where it is not.
    bool holdNewNumber(bool isNew);
    // The rights, question and focus of a save; the caller adds its check and save.
    masters::parts::SaveSteps saveSteps(bool isNew, const QString &notSaved);
    void afterSave(bool isNew, const QString &name);
    void afterDelete(const masters::DeleteOutcome &out, const QString &notDeleted);

    virtual void showRecord() = 0;
    virtual void fillRecordList() = 0;
    virtual void showRecordPickList() = 0;
    virtual void saveRecord() = 0;
    virtual void deleteRecord() = 0;
    virtual void focusField(masters::EntryField f) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    Mode mode_;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    QString menuKey_;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text8_ = nullptr;
    QCheckBox *check3_ = nullptr;
    QPushButton *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    QString lastSaved_;

private:
    void deleteClicked();
    void rejectClicked();
};

class HostelForm : public HostelMasterForm {
    Q_OBJECT
public:
    explicit HostelForm(Mode mode, QWidget *parent = nullptr);

    void SaveHostelRecord();
    void DeleteHostelRecord();
    void ShowHostelRecord();
    void FillHostelList();
    void ShowHostelPickList();

protected:
    void showRecord() override { ShowHostelRecord(); }
    void fillRecordList() override { FillHostelList(); }
    void showRecordPickList() override { ShowHostelPickList(); }
    void saveRecord() override { SaveHostelRecord(); }
    void deleteRecord() override { DeleteHostelRecord(); }
    void focusField(masters::EntryField f) override;

private:
    void fillGrid();

    QLineEdit *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr, *text9_ = nullptr, *text6_ = nullptr,
              *text10_ = nullptr, *text7_ = nullptr;
    ui::LookupBox *admin_ = nullptr;
};

class FrmHostalMaster1 : public HostelForm {
    Q_OBJECT
public:
    explicit FrmHostalMaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

class FrmHostalMaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmHostalMaster(QWidget *parent = nullptr);
    HostelForm *form() const { return form_; }

private:
    HostelForm *form_ = nullptr;
};

class RoomForm : public HostelMasterForm {
    Q_OBJECT
public:
    explicit RoomForm(Mode mode, QWidget *parent = nullptr);

    void SaveRoomRecord();
    void DeleteRoomRecord();
    void ShowRoomRecord();
    void FillRoomList();
    void ShowRoomPickList();

protected:
    void showRecord() override { ShowRoomRecord(); }
    void fillRecordList() override { FillRoomList(); }
    void showRecordPickList() override { ShowRoomPickList(); }
    void saveRecord() override { SaveRoomRecord(); }
    void deleteRecord() override { DeleteRoomRecord(); }
    void focusField(masters::EntryField f) override;

private:
    void fillGrid();

    QLineEdit *text9_ = nullptr, *text5_ = nullptr, *text3_ = nullptr, *text4_ = nullptr;
    QPushButton *command1_ = nullptr;
    ui::LookupBox *hostel_ = nullptr;
};

class FrmRoomsMaster1 : public RoomForm {
    Q_OBJECT
public:
    explicit FrmRoomsMaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

class FrmRoomsMaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmRoomsMaster(QWidget *parent = nullptr);
    RoomForm *form() const { return form_; }

private:
    RoomForm *form_ = nullptr;
};

} // namespace raridi::hostel
