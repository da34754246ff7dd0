#pragma once
// The bus stop master's two windows, with the same controls under the same names:
//  - FrmBusstopmaster1, the main-menu screen ("Bus Stop" of "Master Creation -
//    Transport"): the list of stops beside the entry fields, following the name as
//    it is typed;
//  - FrmBusstopmaster, the quick-add pop-up of the bus and bus service screens' add
//    buttons: a small modal window whose list appears on F2. It hands nothing back.
//
// Controls: number box Text1, name box Text2 (30), charge box Text12, Accept Command2,
// Delete Command3, Reject Command4, hidden Text6 (the number held) and Check2 (typed
// flag), the list MSHFlexGrid3 in Frame10 with its search text Label2.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/ListedMasterForm.h"
#include "masters/PeriodMasterForm.h"
#include "transport/ModBusstopmaster.h"

namespace raridi::transport {

class BusstopForm : public masters::ListedMasterForm {
    Q_OBJECT
public:
    explicit BusstopForm(Mode mode, QWidget *parent = nullptr);

    void SaveBusStopRecord();
    void ShowBusStopRecord();
    void ListBusStops();
    void ListBusStopsOnF2();

private:
    void build();
    void fillGrid(int w0, int w1, int w2);

    void showRecord() override { ShowBusStopRecord(); }
    void listRecords() override { ListBusStops(); }
    void listInPopup() override { ListBusStopsOnF2(); }
    masters::DeleteOutcome deleteRecord() override;
    void focusField(masters::EntryField f) override;

    QLineEdit *text12_ = nullptr;
};

// The quick-add pop-up: the form in the listed masters' modal pop-up window, closed by
// Reject or its close box.
class FrmBusstopmaster : public masters::PeriodPopup<BusstopForm> {
public:
    explicit FrmBusstopmaster(QWidget *parent = nullptr) : PeriodPopup("FrmBusstopmaster", parent) {}
};

} // namespace raridi::transport
