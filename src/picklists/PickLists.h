#pragma once
// The pick lists that lookup boxes open. Each opener shows its window modally over
// the box, and when the clerk picks a row writes the value into the box and moves the
// focus on, as every lookup box of the program expects; it also returns the answer.
//
//   // from a box's Enter (blank or unknown text) and double-click handlers:
//   ShowPickList(ui.Text3, "Select Class As B From Class order By Classcode", "CLASS LIST", ui.Text4);
//   ShowFixedChoiceList(ui.Text9, "CASH,CHEQUE,DRAFT,ECS", "MODE OF PAYMENTS", ui.Text10);
//   if (auto r = ShowMultiColumnPickList(ui.Text1, sql, ui.Text2, headers, widths, aligns, 3, 0))
//       showStudent(r.value);
//
// The statement runs as given on Cnn(); a caller that narrows its list by typed text
// passes that text in `params` (bound to the statement's '?'), never spliced in. A list
// whose statement fails (the server gone, the file unreadable) is not shown empty: the
// opener says that the list could not be read, leaves the box as it was with the focus
// in it, and returns as after Esc (`unread` set).
// Dates in a list show as dd/mm/yyyy. Amounts must be formatted by the statement.
//
// Two families with deliberate differences:
// - main lists (FrmSelection, FrmMultiColSelection): the list opens sorted by its
//   column; near the right/bottom screen edge the window moves left/up by its own
//   size; light orange current cell; Enter picks (the multi-column list also takes a
//   double-click); Esc leaves.
// - framework lists (VQ_FrmSelection, VQ_FrmMulticolSelection): near the edges the
//   window's right/bottom edge lines up with the box's; green current cell;
//   double-click picks like Enter; Tab and Shift+Tab close the list and move the
//   focus on from the box; the single list counts the records beyond the first
//   twelve; the multi-column list remembers its value, query and filter per box.

#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

namespace raridi::picklists {

enum class PickExit {
    Chosen,    // Enter or double-click on a row
    Cancelled, // Esc
    Tab,       // Tab: the focus moved on from the box
    BackTab,   // Shift+Tab: the focus moved back from the box
    Insert,    // Insert (framework multi-column list with an insert target)
    HotKey,    // one of the caller's hot keys (framework multi-column list)
};

struct PickResult {
    PickExit exit = PickExit::Cancelled;
    QString value;      // the value handed back (written into the box)
    QStringList row;    // every cell of the picked row, column 0 first
    QString hotKey;     // "^d", "^e", "^f", "{F11}" or "{F12}" for PickExit::HotKey
    int code = 0;       // the window's result code (0 chosen, 5 Esc, ... as each list numbers them)
    bool unread = false; // the list's rows could not be read: it said so and was not shown (as Esc)
    bool chosen() const { return exit == PickExit::Chosen; }
    explicit operator bool() const { return exit == PickExit::Chosen; }
};

// FrmSelection over `entry`, filled from the statement's first column.
PickResult ShowPickList(QLineEdit *entry, const QString &statement, const QString &title,
                        QWidget *nextControl, const db::Params &params = {});
// FrmSelection filled from comma-separated words (not trimmed; an empty word is a
// blank row).
PickResult ShowFixedChoiceList(QLineEdit *entry, const QString &items, const QString &title,
                               QWidget *nextControl);
// FrmMultiColSelection: every column of the statement, the caller's headings, widths
// (twips; 1 hides a column) and alignment codes as comma lists; the search starts in
// startColumn and the box receives returnColumn of the picked row.
PickResult ShowMultiColumnPickList(QLineEdit *entry, const QString &statement, QWidget *nextControl,
                                   const QString &headers, const QString &widths,
                                   const QString &alignments, int startColumn, int returnColumn,
                                   const db::Params &params = {});

// VQ_FrmSelection: the framework's single-column list. The box's text (trimmed) starts
// the search text, which the clerk's typing continues.
PickResult ShowPagedPickList(QLineEdit *entry, const QString &statement, const QString &title,
                             db::Connection &cnn, QWidget *nextControl);

// VQ_FrmMulticolSelection: the opener's 21 arguments by name, plus onHotKey.
struct PagedMultiColumnPick {
    QLineEdit *TargetBox = nullptr;
    QString ListQuery;
    db::Connection *Connection = nullptr; // nullptr: Cnn()
    QWidget *NextControl = nullptr;
    QString Headers;
    QString Widths;
    QString Alignments;
    int SearchColumn = 0;
    int ReturnColumn = 0;
    std::function<void()> AddForm;        // F3: shows the add window modally; may be empty
    QString ListTitle;
    int NoPreSearch = 0;
    int PreviewMode = 0;                  // 1: Alt+Up/Alt+Down compact live preview
    QString AlternateQuery;
    int TabAfterChoice = 0;
    QWidget *InsertTarget = nullptr;      // Insert closes the list and focuses it
    QString HotKeys;                      // "^d,^e,^f,{F11},{F12}" (any of them)
    QString CodeSortColumn;
    int CodeSortDescending = 0;
    QString DetailQuery;                  // holds SP_CRVALUE, bound to the key cell
    int DetailKeyColumn = 0;
    // A hot key that closed the list, after the box received the value and the focus.
    // Without it the key is delivered to the box as a key press, so that the screen's
    // own handling of that key runs.
    std::function<void(const QString &hotKey)> onHotKey;
};
PickResult ShowPagedMultiColumnPickList(const PagedMultiColumnPick &args);

// The remembered state of a box that has had a framework multi-column list.
struct RememberedPick {
    QString value;
    QString query;
    QString filter;
};
RememberedPick rememberedPick(const QWidget *box);
void setRememberedPick(QWidget *box, const RememberedPick &state);

// The detail line of a row: the first row of the template's query, with every
// SP_CRVALUE bound to value, as "FIELD : value" parts (the first field left out)
// joined by three blanks. Empty when there is no row or only one field.
QString BuildRowDetailLine(const QString &queryTemplate, const QString &value,
                           db::Connection &cnn);

// The column filter of the framework multi-column list: the clerk's answer split at
// ":" into terms; a row passes when its field begins with any term (without regard to
// case; % and * stand for any text). Empty terms pass every row.
struct ColumnFilter {
    QString field;
    QStringList terms;
    bool isEmpty() const { return field.isEmpty(); }
    QString toText() const;                    // kept with the box
    static ColumnFilter fromText(const QString &text);
    bool matches(const QString &cell) const;
};
ColumnFilter BuildLikeFilterFromPrompt(const QString &fieldName, const QString &answer);

} // namespace raridi::picklists
