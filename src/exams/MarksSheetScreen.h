#pragma once
// MarksSheetScreen: the marks sheet window that the exam result screen (FrmResult) and
// the regular test result screen (FrmTestResult) are built on. Both keep one sheet of
// marks of a class (and section) in one subject of one exam or regular test and
// session, stored by the sheet core (ModResult.h) under their SheetKind.
//
// What is the same stands here (on the exam entry window, ExamEntryScreen.h): the serial Text1 with its held number Text22 and typed
// flag Check3, the date MaskEdBox1, the look-ups of the header (their "+" buttons beside
// them, passed over while their box holds a name), full Text14 and pass Text12, the marks
// grid MSHFlexGrid1 with its count Label10, Accept Command2, Print Preview Command10,
// Delete Command3, Reject Command4, the F2 list MSHFlexGrid3 in Frame10 with Label2; the
// stored sheet shown, the save step, Delete, Print Preview and Reject. Each screen adds
// its own lines (the exam's cell editor and grading, the test's student line).
//
// Also here: the parts of the sheets' header and list that other exam windows use (the
// master look-ups, the sheet list, the marks key filter).

#include "exams/ExamEntryScreen.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"
#include "exams/ModResult.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"
#include "ui/LookupBox.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;

namespace raridi::exams {

// What a marks sheet screen is: its sheet kind, menu item, the noun of its messages, the
// exam column's heading in its list, where the focus goes when it is shown and after a
// new sheet is saved, the marks boxes of its header read before a save (object name,
// caption) with the grid's marks column, and its printed sheet.
struct MarksSheetSpec {
    const SheetKind &(*kind)();
    QString menuKey;
    QString noun;            // "Result": "Result Not Saved: ..."
    const char *examHeading; // "Exam Name"
    QString shownFocus;      // the look-up box the window opens in
    QString nextFocus;       // after a new sheet is saved
    std::vector<std::pair<const char *, const char *>> marksBoxes;
    int marksColumn = 0;
    void (*preview)(const QString &numberText) = nullptr;
};

class MarksSheetScreen : public ExamEntryScreen {
public:
    void save();
    void deleteClicked();
    void previewClicked();
    void listSheets();

protected:
    MarksSheetScreen(const MarksSheetSpec &spec, QWidget *parent);

    // The screen's own parts.
    virtual void showSheet() = 0;
    virtual void setupGrid() = 0;
    virtual ResultSheetEntry entry() const = 0;
    virtual bool leaveFocused() = 0;

    // The F2 list's frame, the number box with its held number and typed flag, and the
    // buttons' rights.
    void addListAndNumber();
    // The keys of the look-up boxes: Enter on a blank or unknown name runs `pick`, the
    // subject box checks for a duplicate sheet as it is left, a "+" adds to its table.
    // `ownFocusAfter` keeps the focus the box's look-up already moves to.
    void wireLookups(const QList<QWidget *> &boxes, const std::function<void(QLineEdit *)> &pick,
                     QWidget *ownFocusAfter = nullptr);
    // The buttons, the grid's and the list's cells and keys connected, today's date, the
    // grid laid out, the rights applied and the next free number offered.
    void finishWindow();

    // A look-up pair of the header (name box, hidden code box) in `look`, `plus` its "+"
    // button; Enter on a found name moves to `focusAfter`.
    QLineEdit *addLookup(QWidget *frame, const QString &name, const QString &code, LookupLook look,
                         ui::LookupBoxConfig cfg, const QString &focusAfter, const QString &plus);
    // A "+" that adds to a master through its quick-add window of `kind` ("master",
    // "exam", "subject", "regulartest") under `title`, with the QuickAdd right of the menu
    // item; a master window hands back the name it saved, the others nothing (the box
    // keeps its text).
    std::function<QString(QLineEdit *)> quickAdd(const QString &kind, const QString &title, const QString &table,
                                                 const QString &codeField, const QString &nameField);
    // One look-up of the header: the caption before it (none: nullptr) with its label's
    // object name, left and width; the name and code boxes over `master`, the box Enter
    // on a found name moves to, its "+" button; the box's place (twips, 315 high).
    struct HeaderLookup {
        const char *captionName;
        const char *caption;
        int captionLeft, captionWidth;
        const char *box, *code;
        const NamedMaster *master;
        const char *focusAfter, *plus;
        int left, top, width;
    };
    // The header's look-ups in `look`, in the order given, each with its master's quick-add window.
    void addHeaderLookups(QWidget *frame, LookupLook look, std::initializer_list<HeaderLookup> lookups);

    // The sheet of the number box read: the boxes emptied, the stored lines given to
    // `appendLine`, the header shown (`withExaminer`: the examiner too), the count; true
    // when the sheet is stored. `showMode` then draws the mode and applies the rights.
    bool loadSheet(const std::function<void(const ResultGridRow &)> &appendLine, bool withExaminer);
    void showMode(bool stored);
    // The subject named: no other sheet of the combination.
    bool subjectCheck();
    void setItems();
    // The sheet's header as the boxes hold it: number, date, the names with their codes,
    // full and pass marks, remarks (no examiner, no lines).
    ResultSheetEntry headerEntry() const;

    const MarksSheetSpec spec_;
    std::optional<QString> shownStamp_;
    // The stamp of the stored sheet's header as this screen loaded it (db/TakeForChange.h).
    qint64 sheetStamp_ = 0;
    QLabel *items_ = nullptr;
};

// The F2 list of a result screen's sheets of kind `k` under the list's headings (the
// exam column called `examHeading`), shown in `frame` with its note line cleared, the
// first row current. A list that cannot be read shows empty.
void showSheetList(ui::FlexGrid *list, QGroupBox *frame, QLabel *note, const SheetKind &k,
                   const char *examHeading);
// Blank look-up names (session, exam, class, subject, section) stand for code 0 from here on.
void zeroBlankSheetCodes(const QHash<QString, QWidget *> &controls);

// The marks of a result screen's sheet read whole (common::readMarks): each header box of
// `boxes` (object name, caption; full and pass marks, weightage: never below zero) and every
// row's marks cell in `marksCol` (the marks obtained, which may stand below zero). The first that
// holds no marks is named in a message, the focus is put on its box or cell, and false is
// answered; nothing of the sheet is read by its leading digits.
bool sheetMarksRead(const QHash<QString, QWidget *> &controls,
                    const std::vector<std::pair<const char *, const char *>> &boxes, ui::FlexGrid *grid, int marksCol);

// A marks box: digits, ".", "-", Backspace and Enter reach it, two decimals at most.
void installMarksKeyFilter(QLineEdit *box);
// The same rule for one key typed into `box`: true when it passes.
bool marksKeyPasses(QLineEdit *box, QKeyEvent *key);

} // namespace raridi::exams
