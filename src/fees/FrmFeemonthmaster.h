#pragma once
// The fee month windows ("  Raridi Work Month"): FrmFeemonthmaster1, the main-menu
// screen with the list of all months beside the fields, and FrmFeemonthmaster, the
// modal pop-up of the fee-month "+" buttons, whose list shows on F2 and which hands
// the month saved last back to the caller's box.
//
// Controls: number box Text1, Name Text2, From MaskEdBox1, To MaskEdBox2, Due
// MaskEdBox3, Accept/Modify Command2, Delete Command3, Reject Command4, hidden Text7
// (the number held) and Check3 (a number was typed), list Frame10 with MSHFlexGrid3
// and the search label Label2.

#include "fees/ModFeemonthmaster.h"
#include "masters/PeriodMasterForm.h"

namespace raridi::fees {

class FeeMonthForm : public masters::PeriodMasterForm {
    Q_OBJECT
public:
    explicit FeeMonthForm(Mode mode, QWidget *parent = nullptr);

    void SaveFeeMonth();
    void ShowFeeMonth();
    void FillFeeMonthList();

private:
    void showRecord() override { ShowFeeMonth(); }
    void listRecords() override { FillFeeMonthList(); }
    masters::DeleteOutcome deleteRecord() override;
    void noteSaved() override;

    ui::MaskedDateEdit *mask3_ = nullptr;
};

// The main-menu screen.
class FrmFeemonthmaster1 : public FeeMonthForm {
    Q_OBJECT
public:
    explicit FrmFeemonthmaster1(QWidget *parent = nullptr) : FeeMonthForm(MainMenu, parent) {}
};

// The pop-up: modal, closed by Reject or its close box.
class FrmFeemonthmaster : public masters::PeriodPopup<FeeMonthForm> {
    Q_OBJECT
public:
    explicit FrmFeemonthmaster(QWidget *parent = nullptr) : PeriodPopup("FrmFeemonthmaster", parent) {}
    QString lastSavedName() const { return form()->lastSavedName(); }
};

// The pop-up over `parent`: the name of the month saved last in it (empty when none).
QString RunFeeMonthPopup(QWidget *parent);

} // namespace raridi::fees
