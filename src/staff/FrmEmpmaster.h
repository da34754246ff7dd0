#pragma once
// The Employee Appointment screen: an employee's bio-data with the photo, two
// addresses, qualification and experience lines, declaration and remarks.
//
// Controls keep the names the stored data and the tests know: number Text1 (held
// number in hidden Text31, typed flag Check3), joining date MaskEdBox1, code Text41,
// name Text2, birth date MaskEdBox2, father Text13, gender Text47, religion Text49
// (code Text22, "+" Command5), caste Text48 (code Text21, "+" Command1), marital
// status Text36, EPF Text44, PAN Text43, ESIC Text45, bank Text42; correspondence
// address Text5, Text6, city Text51 (Text23, Command14), state Text52 (Text24,
// Command13), pin Text7, phone Text8; permanent address Text9, Text10, city Text37
// (Text25, Command6), state Text38 (Text26, Command7), pin Text11, phone Text12;
// qualification entry Text39 (code Text33, "+" Command8), Text14, Text15, Text17, Ok
// Command9 and grid MSHFlexGrid1; experience entry Text40 (code Text34, "+"
// Command11), Text20, Text19, Ok Command10 and grid MSHFlexGrid2; declaration Text46,
// remarks Text16; the account code Text29 (held code Text35) and group Text30; photo
// Image2 with its flag Check1 and Browse Command12; Accept Command2, Print Preview
// Command15, Delete Command3, Reject Command4; the F2 list MSHFlexGrid3 in Frame10
// with its search strip Label4.

#include "masters/DocumentEntryScreen.h"
#include "staff/ModEmpmaster.h"

class QPlainTextEdit;
class QTabWidget;

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::staff {

class FrmEmpmaster : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmEmpmaster(QWidget *parent = nullptr);

    void PrepareNewEmployee();
    void ShowEmployee();
    void SaveEmployee();
    void DeleteEmployee();
    void ListEmployees();
    void PrintPreview();
    void BrowseEmployeePhoto();

    void SetQualificationGrid();
    void AddQualificationLine();
    void EditQualificationLine();
    void SetExperienceGrid();
    void AddExperienceLine();
    void EditExperienceLine();

    // What the boxes hold.
    EmployeeEntry entry() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void released() override;

private:
    void build();
    void fill(const EmployeeEntry &e);
    // The stamp of the stored employee as shown, or as this screen's last save left it
    // (db/TakeForChange.h); none while it shows a new entry.
    std::optional<qint64> shownStamp_;
    void accountCodeChanged();
    void focusField(EmployeeField f);
    bool checkLineHeader();

    // The boxes read apart from the table of texts: the name and the two dates.
    struct Biodata {
        QLineEdit *name = nullptr;
        ui::MaskedDateEdit *joining = nullptr;
        ui::MaskedDateEdit *birth = nullptr;
    };
    Biodata bio_;
    // The employee's account: the code shown, the code held for this desktop, and the
    // accounts' group the employees' accounts stand in.
    struct Account {
        QLineEdit *code = nullptr;
        QLineEdit *held = nullptr;
        QLineEdit *group = nullptr;
    };
    Account account_;
    // The photo, and whether the employee has one.
    struct Photo {
        QLabel *image = nullptr;
        QCheckBox *given = nullptr;
    };
    Photo photo_;
    // The qualification and experience pages, each with its grid of lines.
    struct Pages {
        QTabWidget *tabs = nullptr;
        ui::FlexGrid *qualifications = nullptr;
        ui::FlexGrid *experiences = nullptr;
    };
    Pages pages_;
    // The declaration and the remarks.
    struct Notes {
        QPlainTextEdit *declaration = nullptr;
        QPlainTextEdit *remarks = nullptr;
    };
    Notes notes_;
    QPushButton *print_ = nullptr;
};

// The toolbar's staff chooser: employee appointment, attendance or salary, each
// through its menu item (so that item's rights apply).
void ChooseEmployeeScreen();

} // namespace raridi::staff
