#pragma once
// The regular test result entry window (FrmTestResult): one sheet of marks of a class
// (and section) in one subject of one regular test and session, a student at a time.
//
// Header: serial Text1 (held number Text22, typed flag Check3), date MaskEdBox1, the
// look-ups test Text23/Text7 (+ Command5), session Text24/Text8 (+ Command8), class
// Text25/Text9 (+ Command7), section Text26/Text11 (+ Command9), subject Text27/Text10
// (+ Command6), full Text14, pass Text12; the examiner Text28/Text20 is hidden. The
// student line: the student look-up Text15 over the admission number Text21 (its list
// of twelve columns), registration Text16, roll Text17, father Text18 (no tab stops),
// marks Text19 and "&Ok" Command1 that moves the line into the marks grid
// MSHFlexGrid1; Enter or a double-click on a grid line takes it back. The item count
// Label10, remarks Text2, Accept Command2, Print Preview Command10, Delete Command3,
// Reject Command4; the F2 list MSHFlexGrid3 in Frame10 with Label2.
//
// Sheets are kept by the sheet core (ModTestResult.h); the window is a marks sheet
// (MarksSheetScreen.h) with the student line its own. Every action first runs the
// leave check of the focused box, then the operator's right of the menu item
// "Regular Test > Result".

#include "exams/MarksSheetScreen.h"
#include "exams/ModTestResult.h"

namespace raridi::exams {

class FrmTestResult : public MarksSheetScreen {
    Q_OBJECT
public:
    explicit FrmTestResult(QWidget *parent = nullptr);

    void showSheet() override;
    void acceptLine(); // "&Ok"
    void editLine();   // a grid line back into the student line

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setupGrid() override;
    ResultSheetEntry entry() const override;
    bool leaveFocused() override;

private:
    void appendRow(const QStringList &cells);
    void showStudent();
    void openStudentList();

    QLineEdit *student_ = nullptr;
    QLineEdit *admission_ = nullptr;
    QPushButton *ok_ = nullptr;
};

} // namespace raridi::exams
