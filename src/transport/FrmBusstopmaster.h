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

#include "masters/MasterWindowParts.h"
#include "transport/ModBusstopmaster.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
} // namespace raridi::ui

namespace raridi::transport {

class BusstopForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    explicit BusstopForm(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }

    void SaveBusStopRecord();
    void DeleteBusStopRecord();
    void ShowBusStopRecord();
    void ListBusStops();
    void ListBusStopsOnF2();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void applyRights();
    void fillGrid(int w0, int w1, int w2);
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);

    Mode mode_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text12_ = nullptr;
    QLineEdit *text6_ = nullptr;
    QCheckBox *check2_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// The main-menu screen.
class FrmBusstopmaster1 : public BusstopForm {
    Q_OBJECT
public:
    explicit FrmBusstopmaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The quick-add pop-up: modal, closed by Reject or its close box.
class FrmBusstopmaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmBusstopmaster(QWidget *parent = nullptr);
    BusstopForm *form() const { return form_; }

private:
    BusstopForm *form_ = nullptr;
};

} // namespace raridi::transport
