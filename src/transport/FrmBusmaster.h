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

#include "masters/EntryScreenClasses.h"
#include "masters/MasterWindowParts.h"
#include "transport/ModBusmaster.h"

#include <QWidget>

class QListWidget;

namespace raridi::transport {

class BusForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    explicit BusForm(Mode mode, QWidget *parent = nullptr);

    void SaveBusRecord();
    void DeleteBusRecord();
    void ShowBusRecord();
    void AddStopToRoute();
    void RemoveStopFromRoute();
    void ListBuses();
    void ListBusesOnF2();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fillGrid();
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);
    void escapeToButtons();

    Mode mode_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text18_ = nullptr, *text9_ = nullptr, *text3_ = nullptr,
              *text4_ = nullptr, *text12_ = nullptr, *text6_ = nullptr, *text5_ = nullptr, *text7_ = nullptr,
              *text8_ = nullptr;
    QCheckBox *check2_ = nullptr;
    QPushButton *command5_ = nullptr, *command1_ = nullptr, *command6_ = nullptr, *command2_ = nullptr,
                *command3_ = nullptr, *command4_ = nullptr;
    QListWidget *list1_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *driver_ = nullptr;
    ui::LookupBox *stop_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

class FrmBusmaster1 : public BusForm {
    Q_OBJECT
public:
    explicit FrmBusmaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

class FrmBusmaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmBusmaster(QWidget *parent = nullptr);
    BusForm *form() const { return form_; }

private:
    BusForm *form_ = nullptr;
};

} // namespace raridi::transport
