#pragma once
// The windows of the exam masters, all on one frame:
//  - FrmExammaster1 / FrmExammaster: exams (main-menu screen / quick-add pop-up);
//  - FrmGrademaster: result grade bands (main-menu screen only);
//  - FrmIndicatormaster1 / FrmIndicatormaster: descriptive indicators (the second a
//    pop-up with a sub-section box that is never stored; no menu item opens it);
//  - FrmExTimemaster1 / FrmExTimemaster: exam timings;
//  - FrmRegularTestmaster1 / FrmRegularTestmaster: regular tests;
//  - FrmSubjectmaster1 / FrmSubjectmaster: subjects with their marks scheme per exam
//    (a line box row Text20..Text11 with Ok Command5 over the scheme grid MSHFlexGrid1).
//
// Frame controls: number box Text1, name box Text2, the reserved-number box (Text6;
// Text4 in the grade window, Text5 in the timing windows), the typed flag Check2,
// Accept Command2, Delete Command3, Reject Command4, the list MSHFlexGrid3 in Frame10
// with its search text Label2. A main-menu screen lists beside the fields and follows
// the name as it is typed; a pop-up shows its list on F2 over the fields.
//
// Every action first runs the leave check of the box that has the focus (a look-up
// resolves, the number box must be held for this desktop), then the operator's right
// of the master's menu item, then the store.

#include "exams/ModExamMasters.h"
#include "exams/ModSubjectmaster.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"

#include <QHash>
#include <QWidget>

#include <initializer_list>

namespace raridi::exams {

struct NamedMaster;

enum class ExamMaster { Exam, Grade, Indicator, SecondIndicator, Timing, RegularTest, Subject };

class ExamMasterForm : public QWidget {
    Q_OBJECT
public:
    // mainMenu: the screen of the menu item (list beside the fields), else the pop-up
    // form. applyRights: the menu item's rights go onto the buttons (the result
    // chooser opens the grade window without); the actions check them in any case.
    ExamMasterForm(ExamMaster kind, bool mainMenu, bool applyRights = true, QWidget *parent = nullptr);

    ExamMaster kind() const { return kind_; }
    bool isMainMenu() const { return main_; }
    QString menuKey() const;

    void showRecord();
    void listRecords();
    void listInPopup();
    void save();
    void deleteClicked();
    void rejectClicked();
    // A "+" button ("Command5", "Command1") pressed, by click or key.
    void plusClicked(const QString &plusName);
    // The subject windows' marks scheme: Ok adds the line boxes as a line at the end;
    // Enter on a line takes it back into the boxes.
    void addMarksLine();
    void takeBackMarksLine();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct LookupSpec {
        QString box, code;
        const NamedMaster &master;
        QString focusAfter;
        bool optional = false; // the save takes the record with the box empty
    };
    void build();
    void addExamFields();
    void addGradeFields();
    void addIndicatorFields(bool second, QList<QWidget *> &trailing);
    void addTimingFields();
    void addSubjectFields();
    void addRegularTestFields();
    QLineEdit *addLine(const QString &name, const QString &caption, int maxLength, bool upper, bool number);
    QLineEdit *addTime(const QString &name, const QString &caption);
    QPlainTextEdit *addMemo(const QString &name, const QString &caption, int heightTw);
    QLineEdit *addLookup(const LookupSpec &spec, const QString &caption, const QString &plusName,
                         QWidget *in = nullptr);
    void placeRow(QWidget *label, QWidget *box, int heightTw = 315, QWidget *plus = nullptr);
    QLineEdit *line(const QString &name) const;
    QPlainTextEdit *memo(const QString &name) const;
    QWidget *control(const QString &name) const;
    bool leaveFocused();
    void applyButtonRights();
    bool stored() const { return mode_ == ui::EntryMode::Stored; }
    void fillGrid(const ListRows &rows, std::initializer_list<const char *> headings, const QList<int> &widths,
                  const QList<int> &rightAligned);
    std::optional<ExamRefusal> checkHeld();
    void afterSave(bool wasNew);
    void focusControl(const QString &name);
    QString recordTitle() const;
    void buildMarksScheme(int top, int frameW);
    void prepareMarksGrid();
    void appendMarksLine(const MarksLine &l);
    std::vector<MarksLine> gridLines() const;

    ExamMaster kind_;
    bool main_;
    bool applyRights_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored entry as shown, or as this window's last save left it
    // (ModExamMasters.h); none while it shows a new entry.
    std::optional<qint64> shownStamp_;
    int row_ = 0;
    masters::parts::Header header_;
    QGroupBox *frame1_ = nullptr;
    masters::parts::ListFrame list_; // Frame10, MSHFlexGrid3 and its search text Label2
    ui::FlexGrid *marks_ = nullptr; // MSHFlexGrid1
    QCheckBox *nonTeaching_ = nullptr; // Check1
    masters::parts::EntryButtons buttons_;
    QLineEdit *number_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLineEdit *reserved_ = nullptr;
    QCheckBox *typed_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *numberBox_ = nullptr;
    QHash<QString, QWidget *> controls_;
    QList<QWidget *> order_;
};

// The main-menu screens.
class FrmExamMasterScreen : public ExamMasterForm {
    Q_OBJECT
public:
    FrmExamMasterScreen(ExamMaster kind, bool applyRights = true, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The pop-ups: modal, closed by Reject or the close box.
class FrmExamMasterPopup : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    FrmExamMasterPopup(ExamMaster kind, QWidget *parent = nullptr);
    ExamMasterForm *form() const { return form_; }

private:
    ExamMasterForm *form_ = nullptr;
};

// The window names: "FrmExammaster1", "FrmExammaster", ...
QString examWindowName(ExamMaster kind, bool mainMenu);

} // namespace raridi::exams
