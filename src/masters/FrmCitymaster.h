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

#include "ui/ScreenWidgetsFwd.h"
#include "masters/ListedMasterForm.h"
#include "masters/ListedPopup.h"
#include "masters/ModCitymaster.h"
#include <optional>

namespace raridi::masters {

class CityForm : public ListedMasterForm {
    Q_OBJECT
public:
    explicit CityForm(Mode mode, QWidget *parent = nullptr);

    // The operations of the city master, bound to this window.
    void SaveCity();
    void ShowCity();
    void ListCities();
    void ListCitiesInPopup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void fillGrid(int w0, int w1, int w2);
    // The state typed looked up into its boxes: stateFound throws when the State table
    // cannot be read; stateLookedUp says so and gives nothing; stateBoxFound counts that
    // as not found (the box keeps the keyboard).
    bool stateFound();
    std::optional<bool> stateLookedUp();
    bool stateBoxFound();
    void stateEnter();
    void pickState();
    void addState();

    void showRecord() override { ShowCity(); }
    void listRecords() override { ListCities(); }
    void listInPopup() override { ListCitiesInPopup(); }
    DeleteOutcome deleteRecord() override;
    void focusField(EntryField f) override;

    QLineEdit *text12_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QPushButton *command5_ = nullptr;
};

// The main-menu screen.
class FrmCitymaster1 : public CityForm {
    Q_OBJECT
public:
    explicit FrmCitymaster1(QWidget *parent = nullptr) : CityForm(MainMenu, parent) {}
};

// The quick-add pop-up: modal, closed by Reject or its close box.
class FrmCitymaster : public ListedPopup<CityForm>
{
    Q_OBJECT
public:
    explicit FrmCitymaster(QWidget *parent = nullptr) : ListedPopup(QStringLiteral("FrmCitymaster"), parent) {}
};

} // namespace raridi::masters
