#pragma once
// The exam result entry window (FrmResult): one sheet of marks of a class (and section)
// in one subject of one exam and session.
//
// Header: serial Text1 (held number Text22, typed flag Check3), date MaskEdBox1, the
// look-ups session Text24/Text8 (+ Command8), exam Text23/Text7 (+ Command5), class
// Text25/Text9 (+ Command7), section Text26/Text11 (+ Command9), subject Text27/Text10
// (+ Command6), full Text14, pass Text12, WTG% Text35, examiner Text28/Text20, remarks
// Text2. The marks grid MSHFlexGrid1 with its cell editor Text39 on Picture3 (Text38
// the number a grade or indicator resolved to); the item count Label10; the grade
// legend Label4 on Picture2; Accept Command2, Print Preview Command10, Delete
// Command3, Reject Command4; the F2 list MSHFlexGrid3 in Frame10 with Label2.
//
// The working line of the marks computation is plain state here: a line is graded by
// ComputeResultLineMarks with the scheme read once per subject and exam.
//
// Every action first runs the leave check of the focused box, then the operator's
// right of the menu item "Result", whichever way the window was opened.

#include "exams/ModResult.h"
#include "masters/MasterWindowParts.h"
#include "ui/LookupBox.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
} // namespace raridi::ui

namespace raridi::exams {

class FrmResult : public QWidget {
    Q_OBJECT
public:
    explicit FrmResult(QWidget *parent = nullptr);

    void showResult();
    void listResults();
    void save();
    void deleteClicked();
    void previewClicked();
    void rejectClicked();

    // The class's students into the grid (the class or section list closed on a name).
    void fillClass();
    // Marks, grade and remark of one row worked out again from its marks cell.
    void computeRow(int row);
    // The grid got the focus: the editor over its current cell (marks, grade,
    // indicator).
    void placeEditor();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lookup(QWidget *frame, const QString &box, const QString &code, const QString &table,
                      const QString &codeField, const QString &nameField, const QString &query,
                      const QString &title, const QString &focusAfter);
    QLineEdit *box(const QString &name) const;
    QWidget *control(const QString &name) const { return controls_.value(name); }
    void focusControl(const QString &name);
    void setupGrid();
    void appendRow(const ResultGridRow &row);
    void setItems();
    ResultSheetEntry entry() const;
    bool leaveFocused();
    void refuse(const ExamRefusal &r);
    void pickFromList(QLineEdit *b);
    bool subjectCheck();
    void loadScheme();
    void recomputeMarkedRows();
    void applyLegend(const QString &legend);

    // The cell editor.
    bool editorOpen() const;
    void editorEnter();
    // Stores what the editor holds by Enter's rules; false when nothing was stored
    // (a grade or indicator that does not resolve). With `listOnMiss` the list opens.
    bool commitEditor(bool listOnMiss);
    void closeEditorToGrid(int nextRow);
    void editorList();
    void leaveEditor();
    void hideEditor();

    bool stored_ = false;
    bool showing_ = false;
    std::optional<QString> shownStamp_;
    MarksScheme scheme_;
    int gridRow_ = 0;
    int gridCol_ = 0;
    bool editorOpen_ = false;
    bool inEditorList_ = false;

    QHash<QString, QWidget *> controls_;
    QList<QWidget *> lookups_;
    QLineEdit *number_ = nullptr;
    QLineEdit *reserved_ = nullptr;
    QCheckBox *typed_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::FlexGrid *list_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *items_ = nullptr;
    QLabel *legend_ = nullptr;
    QFrame *legendPanel_ = nullptr;
    QFrame *editorFrame_ = nullptr;
    QLineEdit *editor_ = nullptr;
    QLineEdit *editorCode_ = nullptr;
    QPushButton *accept_ = nullptr;
    QPushButton *preview_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *reject_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *numberBox_ = nullptr;
};

// A master row (session, exam, class, section, subject ...) by a typed number (its
// code) or its name, letter case ignored; the look-up of the result screens' boxes,
// with the one-column pick list of `query`.
std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                             const QString &text);
ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title);

// The F2 list of a result screen's sheets of kind `k` under the list's headings (the
// exam column called `examHeading`), shown in `frame` with its note line cleared, the
// first row current. A list that cannot be read shows empty.
void showSheetList(ui::FlexGrid *list, QGroupBox *frame, QLabel *note, const SheetKind &k,
                   const QString &examHeading);
// Blank look-up names (session, exam, class, subject, section) stand for code 0 from here on.
void zeroBlankSheetCodes(const QHash<QString, QWidget *> &controls);

// The marks of a result screen's sheet read whole (common::readMarks): each header box of
// `boxes` (object name, caption) and every row's marks cell in `marksCol`. The first that
// holds no marks is named in a message, the focus is put on its box or cell, and false is
// answered; nothing of the sheet is read by its leading digits.
bool sheetMarksRead(const QHash<QString, QWidget *> &controls,
                    std::initializer_list<std::pair<const char *, const char *>> boxes, ui::FlexGrid *grid,
                    int marksCol);

// Accept / Modify of the sheet a result screen shows (after its leave check and with blank
// names zeroed): the checks, a new number reserved, the operator's right of `menuKey`,
// "Are you sure", the save; a refusal goes to `refuse`, a failure is named after `noun`.
// A modified sheet's `shownStamp` is read again.
enum class SheetSaved { No, Accepted, Modified };
SheetSaved saveShownSheet(const QString &menuKey, const SheetKind &k, const QString &noun, const ResultSheetEntry &e,
                          bool isNew, std::optional<QString> &shownStamp, const QPushButton *accept,
                          const QLineEdit *number, const std::function<void(const ExamRefusal &)> &refuse);

// Delete and Print Preview of the sheet a result screen shows (after its leave check):
// the operator's right of `menuKey`; Delete asks first, names a failure after `noun` and
// has the number typed again; Preview wants the sheet saved.
void deleteShownSheet(const QString &menuKey, const SheetKind &k, const QString &noun, QLineEdit *number,
                      masters::parts::RecordNumberBox *numberBox);
void previewShownSheet(const QString &menuKey, bool stored, const QString &numberText,
                       void (*preview)(const QString &));

// A marks box: digits, ".", "-", Backspace and Enter reach it, two decimals at most.
void installMarksKeyFilter(QLineEdit *box);

// The toolbar's choosers: the exam tasks (F9) and the result tasks (F12). An entry
// opens its menu item's screen through the registry, as the menu does, when the
// operator may use that item.
void ChooseExamScreen();
void ChooseResultScreen();

} // namespace raridi::exams
