#pragma once
// The "Loan/Advances" screen. Controls: serial Text1 (held number Text8, typed flag
// Check3), date MaskEdBox1, employee Text18 (number Text3), head Text9 (account
// Text4) with the ledger "+" Command5, loan amount Text7, rate Text2; the instalment
// entry row Text10 (number), MaskEdBox2 (mm/yyyy), Text11 (amount), Text12
// (narration) and Ok Command8; the instalments MSHFlexGrid1 (number, month, amount,
// narration, and hidden principal and interest), their count Label10 and total Label2;
// interest amount Text13, net recovery Text14, spread Check1, remarks Text15; Accept
// Command2, Print Preview Command9 (no print), Delete Command3, Reject Command4; the
// loan list Frame10 with MSHFlexGrid3 and its search strip Label3 (F2).
//
// The schedule is a LoanSchedule that the grid shows; Accept saves the model, and
// may be pressed only while the instalments add up to the net recovery amount.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModEmpLoan.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpLoan : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmEmpLoan(QWidget *parent = nullptr);

    void ShowEmployeeLoan();
    void AddLoanInstalment();
    void EditLoanInstalment();
    void SaveEmployeeLoan();
    void DeleteEmployeeLoan();
    void ListEmployeeLoans();

    const LoanSchedule &schedule() const { return schedule_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSchedule();
    void amountsChanged();
    // Whether the loan amount, rate and interest amount boxes each hold an amount.
    bool typedAmountsRead() const;
    // The rate and interest amount boxes at Ok and Accept: the first that holds no
    // amount is refused with its message and gets the focus (false).
    bool rateAndInterestRead();
    void showNetRecovery();
    void updateAccept();
    LoanEntry entry() const;
    void focusField(LoanField f);

    LoanSchedule schedule_;
    ui::MaskedDateEdit *date_ = nullptr;
    QLineEdit *month_ = nullptr;
    QCheckBox *equalInterest_ = nullptr;
    QPushButton *print_ = nullptr;
    // The instalments, with their count and total under them.
    struct Instalments {
        ui::FlexGrid *grid = nullptr;
        QLabel *count = nullptr;
        QLabel *total = nullptr;
    };
    Instalments instalments_;
    bool loading_ = false;
    // The stamp of the stored loan as this screen loaded it (db/TakeForChange.h); 0: none.
    qint64 shownStamp_ = 0;
};

} // namespace raridi::staff
