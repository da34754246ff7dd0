#pragma once
// The bus master's two windows, with the same controls under the same names:
//  - frmBusmaster1, the main-menu screen ("Raridi Bus" of "Master Creation -
//    Transport"), with the list of buses beside the entry fields;
//  - frmBusmaster, the quick-add pop-up of the bus service screens, whose list
//    appears on F2. It hands nothing back.
//
// Controls: serial number Text1, name Text2, driver Text18 with its code Text9 and add
// button Command5, licence Text3, capacity Text4, stop Text12 with its code Text6, add
// button Command1 and the add-stop button Command6 ("Ok"), the route List1 (item data:
// the stop's number), Accept Command2, Delete Command3, Reject Command4, hidden Text5
// (stop count), Text7 (employees' account group), Text8 (the number held), Check2
// (typed flag); the bus list MSHFlexGrid3 in Frame10 with its search text Label2.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/ListedMasterForm.h"
#include "masters/PeriodMasterForm.h"
#include "transport/ModBusmaster.h"

#include <QWidget>

class QListWidget;

namespace raridi::transport {

// The bus window on the listed-master part: the driver and the route of stops, and the
// bus's showing, listing, checking and saving. Where it goes its own way: a bus is new
// when the table has none of its number, its list stays where it is and does not follow
// the name, F2 lists only in the pop-up, and Esc on the number goes to the buttons.
class BusForm : public masters::ListedMasterForm {
    Q_OBJECT
public:
    explicit BusForm(Mode mode, QWidget *parent = nullptr);

    void SaveBusRecord();
    void AddStopToRoute();
    void RemoveStopFromRoute();
    void ListBusesOnF2() { listInPopup(); }

protected:
    void showRecord() override;
    void listRecords() override;
    void listInPopup() override;
    masters::DeleteOutcome deleteRecord() override;
    void focusField(masters::EntryField f) override;
    void deleteClicked() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fillGrid();
    void escapeToButtons();

    QLineEdit *text18_ = nullptr, *text9_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text12_ = nullptr,
              *text6_ = nullptr, *text5_ = nullptr, *text7_ = nullptr;
    QPushButton *command5_ = nullptr, *command1_ = nullptr, *command6_ = nullptr;
    QListWidget *list1_ = nullptr;
    ui::LookupBox *driver_ = nullptr;
    ui::LookupBox *stop_ = nullptr;
};

// The quick-add pop-up: the form in the listed masters' modal pop-up window.
class FrmBusmaster : public masters::PeriodPopup<BusForm> {
public:
    explicit FrmBusmaster(QWidget *parent = nullptr) : PeriodPopup("frmBusmaster", parent) {}
};

} // namespace raridi::transport
