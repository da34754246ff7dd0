#pragma once
// The work month windows ("  Raridi Work Month"): FrmWorkmonthmaster1, the main-menu
// screen with the list of all work months beside the fields, and FrmWorkmonthmaster,
// the modal pop-up of the work month "+" buttons, whose list shows on F2. The pop-up
// hands nothing back: the opener's box keeps its text.
//
// Controls: number Text1, Name Text2, From MaskEdBox1, To MaskEdBox2, Total Days
// Text3, N.Sunday Text4, Holidays Text5, Work Days Text6 (Text3, Text4, Text6 read
// only), Accept/Modify Command2, Delete Command3, Reject Command4, hidden Text7 (the
// number held) and Check3 (a number was typed), list Frame10 with MSHFlexGrid3 and the
// search label Label2.

#include "masters/PeriodMasterForm.h"
#include "staff/ModWorkmonthmaster.h"

namespace raridi::staff {

class WorkMonthForm : public masters::PeriodMasterForm {
    Q_OBJECT
public:
    explicit WorkMonthForm(Mode mode, QWidget *parent = nullptr);

    void SaveWorkMonth();
    void LoadWorkMonth();
    void ListWorkMonths();
    void CountWorkMonthDays();

private:
    QList<QWidget *> buildCounts(QGroupBox *frame1);
    void recomputeWorkDays();

    void showRecord() override { LoadWorkMonth(); }
    void listRecords() override { ListWorkMonths(); }
    masters::DeleteOutcome deleteRecord() override;

    QLineEdit *text3_ = nullptr;
    QLineEdit *text4_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text6_ = nullptr;
};

// The main-menu screen.
class FrmWorkmonthmaster1 : public WorkMonthForm {
    Q_OBJECT
public:
    explicit FrmWorkmonthmaster1(QWidget *parent = nullptr) : WorkMonthForm(MainMenu, parent) {}
};

// The pop-up: modal, closed by Reject or its close box.
class FrmWorkmonthmaster : public masters::PeriodPopup<WorkMonthForm> {
    Q_OBJECT
public:
    explicit FrmWorkmonthmaster(QWidget *parent = nullptr) : PeriodPopup("FrmWorkmonthmaster", parent) {}
};

// The pop-up over `parent`, modal.
void RunWorkMonthPopup(QWidget *parent);

} // namespace raridi::staff
