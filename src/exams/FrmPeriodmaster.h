#pragma once
// The period windows, one design: FrmPeriodmaster1, the main-menu screen (the list of
// all periods beside the fields, following the name as it is typed), and
// FrmPeriodmaster, the pop-up of the timetable's period "+" (its list shown on F2;
// it hands back the text of the last period saved in it). Controls: number Text1,
// name Text2, from and to times MaskEdBox1..2, Accept Command2 ("&Modify" for a stored
// period), Delete Command3, Reject Command4, the list MSHFlexGrid3 in Frame10 with
// its search text Label2, the reserved number Text5.
//
// Both take the rights of the menu item "Period" on their buttons and actions.

#include "exams/ModPeriodmaster.h"
#include "masters/MasterWindowParts.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class ScreenRegistry;
} // namespace raridi::ui

namespace raridi::exams {

class PeriodForm : public QWidget {
    Q_OBJECT
public:
    explicit PeriodForm(bool mainMenu, QWidget *parent = nullptr);

    void showPeriod();
    void fillList();
    void listInPopup();
    void save();
    void deleteClicked();
    void rejectClicked();

    // The display text of the last period saved here (the pop-up's answer).
    QString pickReturn() const { return pickReturn_; }
    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *timeBox(QWidget *frame, const QString &name);
    bool leaveFocused();

    bool main_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QString pickReturn_;
    QGroupBox *frame1_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    QLineEdit *number_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLineEdit *from_ = nullptr;
    QLineEdit *to_ = nullptr;
    QLineEdit *reserved_ = nullptr;
    QCheckBox *typed_ = nullptr;
    QPushButton *accept_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *reject_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *numberBox_ = nullptr;
};

class FrmPeriodmaster1 : public PeriodForm {
    Q_OBJECT
public:
    explicit FrmPeriodmaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

class FrmPeriodmaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmPeriodmaster(QWidget *parent = nullptr);
    PeriodForm *form() const { return form_; }

private:
    PeriodForm *form_ = nullptr;
};

// The timetables' screens, print forms, daily views and the period windows.
void registerTimetableScreens(ui::ScreenRegistry &registry);

} // namespace raridi::exams
