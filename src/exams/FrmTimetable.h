#pragma once
// The class timetable window (FrmTimetable): the header (number Text1, entry date
// MaskEdBox1, class Text15/Text2 with "+" Command8, section Text16/Text5 with "+"
// Command9, from and to dates MaskEdBox2..3); the line boxes (day Text12/Text6, period
// Text13/Text7 with "+" Command7, subject Text14/Text8 with "+" Command5, teacher
// Text17/Text9, Ok Command1) over the line grid MSHFlexGrid1; the line counter Text10;
// Accept Command2, Delete Command3, Reject Command4, Print Preview Command6; the F2
// list MSHFlexGrid3 in Frame10 with its search text Label4.
//
// Lines are stored as they are added (Ok) and taken back (Enter or a double-click on
// a line); Accept confirms the header. Every action first runs the leave check of the
// focused box, then the operator's rights of the menu item "Time Table": Ok, taking
// back and Accept need Entry for a new timetable and Modify for a stored one.

#include "exams/ExamEntryScreen.h"
#include "exams/ModTimetable.h"

namespace raridi::exams {

class FrmTimetable : public ExamEntryScreen {
    Q_OBJECT
public:
    explicit FrmTimetable(QWidget *parent = nullptr);

    void showTimetable();
    void listTimetables();
    void addLine();
    void takeBackLine();
    void save();
    void deleteClicked();
    void previewClicked();
    void plusClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored timetable as this screen loaded or last wrote it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    QLineEdit *lookup(QWidget *frame, const QString &box, const QString &code, const NamedMaster &master,
                      const QString &focusAfter);
    void prepareGrid();
    void appendLine(const TimetableLine &l);
    TimetableHeader header() const;
    bool leaveFocused();
    bool heldHere();
    bool allowedToWrite();
    void applyWriteRights();
    void refuse(const TimetableRefusal &r);
    void setCounter(qint64 n);

    QLineEdit *counter_ = nullptr;
};

} // namespace raridi::exams
