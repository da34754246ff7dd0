#pragma once
// The service record screen "Employee Status / Salary Detail": an employee's type,
// department, designation and salary lines from an effective date on.
//
// Controls keep the names the tests know: number Text1 (held number Text10, typed
// flag Check3), effective date MaskEdBox1, employee Text18 (number Text11), type
// Text19 (Text12, "+" Command1), department Text20 (Text13, "+" Command5),
// designation Text21 (Text14, "+" Command6); personal details Label21..Label27 with
// photo Image2; the line panel: head Text22 (code Text15, "+" Command7), type Text23,
// formula Text2, amount Text5, daily Check1, Ok Command8; lines grid MSHFlexGrid1;
// totals Text6, Text7, Text8; basis Option1 (total days) / Option2 (working days);
// remarks Text9; Accept Command2, Print Preview Command9, Delete Command3, Reject
// Command4; the F2 list MSHFlexGrid3 in Frame10 with its search strip Label4.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModEmpStatus.h"

class QRadioButton;

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpStatus : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmEmpStatus(QWidget *parent = nullptr);

    void ShowServiceRecord();
    void SaveServiceRecord();
    void DeleteServiceRecord();
    void ShowServiceRecordList();
    void ShowServiceRecordEmployee();
    void PrintPreview();
    void AddSalaryLine();
    void EditSalaryLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored document as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    void build();
    std::vector<SalaryLine> gridLines() const;
    void showLines(const std::vector<SalaryLine> &lines);
    void showTotals(const SalaryTotals &t);
    void setFormulaBoxState();
    ServiceEntry entry() const;
    void focusField(ServiceField f);
    bool checkLineHeader();

    ui::MaskedDateEdit *date_ = nullptr;
    QLabel *photo_ = nullptr;
    // The salary detail: its lines, and whether the amounts are for the days worked.
    struct Salary {
        ui::FlexGrid *lines = nullptr;
        QCheckBox *daily = nullptr;
    };
    Salary salary_;
    // The days a daily amount is reckoned over: all the month's days, or its working days.
    struct Basis {
        QRadioButton *totalDays = nullptr;
        QRadioButton *workingDays = nullptr;
    };
    Basis basis_;
    QPushButton *print_ = nullptr;
};

} // namespace raridi::staff
