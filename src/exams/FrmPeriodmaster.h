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
#include "ui/ScreenWidgetsFwd.h"
#include "masters/ListedMasterForm.h"
#include "masters/PeriodMasterForm.h"

#include <QWidget>

namespace raridi::exams {

// A period window on the listed-master part: the name and the two time boxes, and the
// period's showing, listing, checking and saving.
class PeriodForm : public masters::ListedMasterForm {
    Q_OBJECT
public:
    explicit PeriodForm(Mode mode, QWidget *parent = nullptr);

    void listInPopup() override;

    // The display text of the last period saved here (the pop-up's answer).
    QString pickReturn() const { return pickReturn_; }

protected:
    void showRecord() override;
    void listRecords() override;
    masters::DeleteOutcome deleteRecord() override;
    void focusField(masters::EntryField) override {}
    void deleteClicked() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *timeBox(QWidget *frame, const QString &name);
    bool leaveFocused();
    void save();

    QString pickReturn_;
    QLineEdit *from_ = nullptr;
    QLineEdit *to_ = nullptr;
};

// The pop-up: the form in the listed masters' modal pop-up window.
class FrmPeriodmaster : public masters::PeriodPopup<PeriodForm> {
public:
    explicit FrmPeriodmaster(QWidget *parent = nullptr) : PeriodPopup("FrmPeriodmaster", parent) {}
};

// The timetables' screens, print forms, daily views and the period windows.
void registerTimetableScreens(ui::ScreenRegistry &registry);

} // namespace raridi::exams
