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
// The window is a marks sheet (MarksSheetScreen.h) with the cell editor and the grading
// its own. The working line of the marks computation is plain state here: a line is
// graded by ComputeResultLineMarks with the scheme read once per subject and exam.
//
// Every action first runs the leave check of the focused box, then the operator's
// right of the menu item "Result", whichever way the window was opened.

#include "exams/MarksSheetScreen.h"

#include <optional>
#include <utility>

class QFrame;

namespace raridi::exams {

class FrmResult : public MarksSheetScreen {
    Q_OBJECT
public:
    explicit FrmResult(QWidget *parent = nullptr);

    void showResult();
    void listResults() { listSheets(); }

    // The class's students into the grid (the class or section list closed on a name).
    void fillClass();
    // Marks, grade and remark of one row worked out again from its marks cell.
    void computeRow(int row);
    // The grid got the focus: the editor over its current cell (marks, grade,
    // indicator).
    void placeEditor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showSheet() override { showResult(); }
    void setupGrid() override;
    ResultSheetEntry entry() const override;
    bool leaveFocused() override;

private:
    void appendRow(const ResultGridRow &row);
    void pickFromList(QLineEdit *b);
    // The class and section the boxes name now (a blank name: 0), as the grid's lines are
    // drawn for them.
    std::pair<qint64, qint64> classAndSection() const;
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

    bool showing_ = false;
    // The class and section whose students the grid's lines are (none: no lines drawn).
    // A list closed with Esc, or on the class already drawn, keeps the lines and the marks
    // typed into them; only another class or section draws them again.
    std::optional<std::pair<qint64, qint64>> linesDrawnFor_;
    MarksScheme scheme_;
    int gridRow_ = 0;
    int gridCol_ = 0;
    bool editorOpen_ = false;
    bool inEditorList_ = false;

    QLabel *legend_ = nullptr;
    QFrame *legendPanel_ = nullptr;
    QFrame *editorFrame_ = nullptr;
    QLineEdit *editor_ = nullptr;
    QLineEdit *editorCode_ = nullptr;
};

} // namespace raridi::exams
