#pragma once
// The report screens' common design: FrmReportCard (exam report card with the
// attendance calendar), FrmTestReportCard (regular test report card) and
// FrmCCECertificate (CCE certificate), each a thin subclass.
//
// The student block: session Text2/Text1, class Text12/Text5 and section Text13/Text6
// (lookup boxes over hidden code boxes), student Text11 (by admission number, name or
// registration number, or from the student list) over the admission number Text7,
// which is also typed into directly (reached by a click on Text8 or Text9): every
// change of Text7 shows its student's name, father, registration and roll numbers,
// class and section (Text11, Text14, Text8, Text9, Text12, Text13). Enter in an empty
// Text7 opens the in-screen student chooser (Frame8, MSHFlexGrid4, Label18) on the two
// report cards. "&Ok" Command1 builds the report into MSHFlexGrid1. Ctrl+A in Text7
// goes into the grid. Esc anywhere asks "Reject  !!!" / "Are you Sure ?".
// Menu "Report": Print Preview (Ctrl+P), Export To Excel (Ctrl+M, not on the CCE
// screen), Exit. The screens read only; print and export need the Print right of the
// screen's menu item.

#include "exams/ExamReportWindow.h"
#include "exams/ReportGrid.h"

namespace raridi::exams {

class FrmReportScreen : public ExamReportWindow {
    Q_OBJECT
public:
    enum class Kind { ExamCard, TestCard, CCE };
    FrmReportScreen(Kind kind, QWidget *parent = nullptr);

    // "&Ok": the report of the student in Text7 and the session in Text1.
    void buildReport();
    virtual void printPreview();
    void exportToExcel();
    // Enter in an empty Text7 on the report cards.
    void showStudentPickGrid();
    // Fills the student boxes from Text7.
    void fillStudentBoxes();

    ui::FlexGrid *grid() const { return grid_; }
    const ReportGrid &shown() const { return shown_; }
    Kind kind() const { return kind_; }
    QString menuKey() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The report of the boxes' texts; throws db::Error.
    virtual ReportGrid build(const QString &session, const QString &admission) = 0;
    void show(ReportGrid grid);
    QLineEdit *box(const char *name) const;

    // The exam card's attendance frame, under the report grid.
    static constexpr int kAttendanceHeightTw = 1515;
    QWidget *gridFrame_ = nullptr;

private:
    QLineEdit *lookup(QWidget *parent, const QString &name, const QString &code, const NamedMaster &master);
    void openStudentList();

    Kind kind_;
    ReportGrid shown_;
    ui::FlexGrid *grid_ = nullptr;
    ui::FlexGrid *pick_ = nullptr;
    QGroupBox *pickFrame_ = nullptr;
    QLabel *search_ = nullptr;
    QPushButton *ok_ = nullptr;
    int menuTw_ = 0;
};

// Exam > Report Card (also Student > Report Card and the result chooser).
class FrmReportCard : public FrmReportScreen {
    Q_OBJECT
public:
    explicit FrmReportCard(QWidget *parent = nullptr);
    ui::FlexGrid *attendance() const { return attendance_; }

protected:
    ReportGrid build(const QString &session, const QString &admission) override;

private:
    ui::FlexGrid *attendance_ = nullptr;
};

// Exam > Regular Test > Report Card.
class FrmTestReportCard : public FrmReportScreen {
    Q_OBJECT
public:
    explicit FrmTestReportCard(QWidget *parent = nullptr);

protected:
    ReportGrid build(const QString &session, const QString &admission) override;
};

// Exam > CCE Report Card.
class FrmCCECertificate : public FrmReportScreen {
    Q_OBJECT
public:
    explicit FrmCCECertificate(QWidget *parent = nullptr);
    void printPreview() override;

protected:
    ReportGrid build(const QString &session, const QString &admission) override;
};

} // namespace raridi::exams
