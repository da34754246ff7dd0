#pragma once
// The exam schedule window (FrmExamSchedule): the schedule tree TreeView1 at the left;
// the header (serial Text1, date MaskEdBox1, exam Text14/Text7, session Text15/Text8,
// class Text16/Text9, period MaskEdBox2..3); the line boxes (subject Text17/Text10,
// exam date MaskEdBox4, timing Text18/Text11, Ok Command1) over the line grid
// MSHFlexGrid1; remarks Text2; Accept Command2, Print Preview Command10, Delete
// Command3, Reject Command4; the F2 list MSHFlexGrid3 in Frame10.
//
// Every action first runs the leave check of the focused box, then the operator's
// rights of the menu item "Schedule" (whichever way the window was opened).

#include "exams/ExamEntryScreen.h"
#include "exams/ModExamSchedule.h"

class QTreeWidget;

namespace raridi::exams {

class FrmExamSchedule : public ExamEntryScreen {
    Q_OBJECT
public:
    explicit FrmExamSchedule(bool applyRights = true, QWidget *parent = nullptr);

    void showSchedule();
    void listSchedules();
    void fillTree();
    void addLine();
    void takeBackLine();
    void save();
    void deleteClicked();
    void previewClicked();
    void plusClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lookup(QWidget *frame, const QString &box, const QString &code, const NamedMaster &master,
                      const QString &focusAfter);
    void prepareGrid();
    void appendLine(const ScheduleLine &l);
    ScheduleEntry entry() const;
    bool leaveFocused();
    bool classLeaveCheck();
    void setItems(int n);

    bool applyRights_;
    QLabel *items_ = nullptr;
    // The stamp of the stored schedule as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    QTreeWidget *tree_ = nullptr;
};

// The one window, opened from the exam chooser: no rights go onto its buttons (its
// actions check them all the same).
QWidget *OpenExamScheduleFromChooser();
// True (once) while the chooser opens the window.
bool examScheduleChooserOpening();

} // namespace raridi::exams
