#pragma once
// The city master's two windows, with the same controls under the same names:
//  - FrmCitymaster1, the main-menu screen ("City" of "Master Creation - Student"): the
//    list of cities beside the entry fields, following the name as it is typed;
//  - FrmCitymaster, the quick-add pop-up of the admission and employee screens' "+"
//    buttons: a small modal window whose list appears on F2. It hands nothing back.
//
// Controls: number box Text1, name box Text2 (30), state box Text12 with its hidden
// code box Text5, the add-state button Command5, Accept Command2, Delete Command3,
// Reject Command4, hidden Text6 (the number held) and Check2 (typed flag), the list
// MSHFlexGrid3 in Frame10 with its search text Label2.

#include "masters/MasterWindowParts.h"
#include "masters/ModCitymaster.h"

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

namespace raridi::masters {

class CityForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    explicit CityForm(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }
    QString lastSavedCode() const { return lastSavedCode_; }
    QString lastSavedName() const { return lastSavedName_; }

    // The operations of the city master, bound to this window.
    void SaveCity();
    void DeleteCity();
    void ShowCity();
    void ListCities();
    void ListCitiesInPopup();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void applyRights();
    void fillGrid(int w0, int w1, int w2);
    bool stateBoxFound();
    void stateEnter();
    void pickState();
    void addState();
    void deleteClicked();
    void rejectClicked();
    void focusField(EntryField f);

    Mode mode_;
    QString lastSavedCode_;
    QString lastSavedName_;
    parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text12_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text6_ = nullptr;
    QCheckBox *check2_ = nullptr;
    QPushButton *command5_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    parts::RecordNumberBox *number_ = nullptr;
};

// The main-menu screen.
class FrmCitymaster1 : public CityForm {
    Q_OBJECT
public:
    explicit FrmCitymaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The quick-add pop-up: modal, closed by Reject or its close box.
class FrmCitymaster : public parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmCitymaster(QWidget *parent = nullptr);
    CityForm *form() const { return form_; }
    QString lastSavedCode() const { return form_->lastSavedCode(); }
    QString lastSavedName() const { return form_->lastSavedName(); }

private:
    CityForm *form_ = nullptr;
};

} // namespace raridi::masters
