#pragma once
// The "Employee Salary Preperation" screen. Controls: serial Text1 (held number
// Text7, typed flag Check5), date MaskEdBox1, work month Text9 (number Text2, day
// counts Text5, Text6, Text8, first and last day MaskEdBox2, MaskEdBox3) with the
// work month window's "+" Command6; the sheet MSHFlexGrid1: column 0 the mark box, 1
// name, 2 department (hidden), 3 designation, 4 W.Days, 5 Cr.Days (the one cell typed
// into), a group of four columns per head (the pay headed by the head's short name
// and tagged with its account, then TP, DC and NA, hidden), Net Salary, the hidden
// service record number and mark ("1" / "0"); each row tagged with the employee
// number. The total Label2 and count Label10 of the marked rows, Accept Command2,
// Print Preview Command1, Delete Command3, Reject Command4; the sheet list Frame10
// with MSHFlexGrid3 and its search strip Label4 (F2). Check3 is the all-marked flag,
// Check4 the stored-sheet flag.
//
// The sheet itself is a SalarySheetModel that the grid shows; Accept saves the model.

#include "staff/MonthSheetScreen.h"
#include "staff/ModEmpWork.h"

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpWork : public MonthSheetScreen {
    Q_OBJECT
public:
    // Mode 0: a new sheet under the next number. Mode 1: the stored sheet `number`.
    explicit FrmEmpWork(int mode = 0, qint64 number = 0, QWidget *parent = nullptr);

    void SetSalaryGrid();
    void FillSalarySheet();
    void ToggleSalaryRow();
    void ToggleAllSalaryRows();
    void SaveSalarySheet();
    void DeleteSalarySheet();
    void ShowSalarySheet();
    void ListSalarySheets();
    void PrintPreview();

    const SalarySheetModel &sheet() const { return sheet_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSheet();
    void showRow(int index);
    void showTotals();
    void gridKey(QKeyEvent *k);
    void takeCrDays(int row, const QString &text);
    void focusField(SalaryField f);
    void setMonthBoxes(const std::optional<SalaryMonth> &m);

    int openMode_ = 0;
    SalarySheetModel sheet_;
    // The stamp of the stored sheet as this screen loaded it (db/TakeForChange.h); 0: none.
    qint64 shownStamp_ = 0;
    qint64 limitDays_ = 0; // the month's total days: the most a row may be credited
    QLabel *label2_ = nullptr;
    QLabel *label10_ = nullptr;
};

// The salary screen of a ledger line's "ESAL" reference: the stored sheet, modal.
void OpenSalarySheetWindow(qint64 number, QWidget *caller);

} // namespace raridi::staff
