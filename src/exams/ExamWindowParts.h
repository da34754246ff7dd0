#pragma once
// The parts the exam windows build alike: the header band's two banners, and for the
// report windows (class result sheets, report cards, CCE certificates) the steel-blue
// window with its menu bar and one menu "Report".

#include "exams/ModExamMasters.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "ui/LookupBox.h"

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace raridi::exams {

// The window's steel-blue background and its menu bar ("MenuBar") holding the menu
// "Report" ("Mnufile"), which `*report` receives.
QMenuBar *buildReportMenuBar(QWidget *window, QMenu **report);

// An entry of the menu "Report" by its name and caption, kept in `actions` by its name. A
// shortcut works anywhere in `window`; `act` (when given) runs when it is chosen.
QAction *addReportAction(QWidget *window, QMenu *report, QHash<QString, QAction *> &actions, const char *name,
                         const char *caption, const QKeySequence &keys, std::function<void()> act);

// The header's two banners renamed Text3 (`first`) and Text4 (`second`); with `widen`
// each is made wide enough for its text.
void setHeaderBanners(const masters::parts::Header &header, const char *first, const char *second, bool widen);

// The report windows' action button (Show, Ok): green, orange while it has the focus.
void paintActionButton(QPushButton *button, bool focused);

// Each look-up box of `boxes` finds what it names; the first that does not keeps the
// focus, and false is answered.
bool allResolved(const QList<QLineEdit *> &boxes);

// Where an exam window's F2 list stands over its fields (twips): its frame, the grid's
// height (150 down, as wide as the frame less 120) and the note line's top (270 high).
struct ListPlace {
    int left, top, width, height;
    int gridHeight, noteTop;
};
// The F2 list shown, raised over the fields, with the cursor on row 1 in `column`,
// painted orange, and the focus; placed first at `place`.
void raiseList(QWidget *frame, ui::FlexGrid *list, int column = 1);
void showListAt(QWidget *frame, ui::FlexGrid *list, QLabel *note, const ListPlace &place, int column = 1);

// The keys of a window's line grid and its first line box: in the grid Enter takes the
// current line back into the boxes, Ctrl+A goes to the line box and Esc to `escapeTo`;
// Ctrl+A in the line box goes to the grid's first line (painted orange) when it has one.
struct LineGridKeys {
    ui::FlexGrid *grid;
    QWidget *lineBox;
    QWidget *escapeTo;
    std::function<void()> takeBack;
};
// True when the key is taken.
bool routeLineGridKey(QObject *watched, QEvent *event, const LineGridKeys &keys);

// The hidden F2 list of a window's stored entries: Frame10 at `place` with the grid
// MSHFlexGrid3 (focused only by a click, its current cell painted) and the search text
// Label2.
masters::parts::ListFrame hiddenListFrame(QWidget *form, const masters::parts::ListPlace &place);

// Before a delete: the operator's Delete right of `menuKey`, then "Are you sure".
using masters::parts::deleteConfirmed;

// The student box of the result windows: a student by admission number (a whole number),
// else by name, else by registration number (blanks around and letter case ignored).
std::optional<ui::LookupMatch> findStudentByNumberOrName(const QString &text);

// The save step's stop for an exam window's refusal: the information or the exclamation
// icon as it says, then the focus to the box it names (through `focus`).
masters::parts::SaveStop refusalStop(const ExamRefusal &r, std::function<void(const QString &)> focus);
// The save step's stop for a failure: `notSaved` ("Result Not Saved: "), the database's
// words and " ???", with the error icon.
masters::parts::SaveStop failureStop(const QString &notSaved, const QString &words);
// The check step of an exam window's save: the window's checks (`check`, which may read
// the data file), then, when `held` is given, the number typed held for this desktop
// (refused after `held.prefix` with the focus on Text1 while another desktop holds it).
// A refusal is a stop with the focus on its box; a database error a failure after
// `notSaved`.
struct HeldNumber {
    QString keyField, table, number, prefix;
};
std::optional<masters::parts::SaveStop> checkBeforeSave(const std::function<std::optional<ExamRefusal>()> &check,
                                                        const std::optional<HeldNumber> &held,
                                                        const QString &notSaved,
                                                        const std::function<void(const QString &)> &focus);
// The stop for a save's outcome (a refusal or a failure), or none when it was saved.
std::optional<masters::parts::SaveStop> outcomeStop(const ExamSaveOutcome &out, const QString &notSaved,
                                                    const std::function<void(const QString &)> &focus);

// A date box `name` in `frame`: the dd/mm/yyyy mask in bold Courier New, kept in
// `controls` by name.
QLineEdit *maskedDateBox(QWidget *frame, const QString &name, QHash<QString, QWidget *> &controls);

// The look-up boxes of the entry windows: the name box `name` in `frame` in its look
// (dark purple text, or yellow on dark purple) with the hint to open the list, and its
// hidden code box `code` on `owner`; both kept in `controls` by name.
enum class LookupLook { PurpleText, YellowOnPurple };
struct LookupPair {
    QLineEdit *name = nullptr;
    QLineEdit *code = nullptr;
};
LookupPair lookupBoxes(QWidget *owner, QWidget *frame, const QString &name, const QString &code,
                       QHash<QString, QWidget *> &controls, LookupLook look);
// A "+" `name` in `frame` beside the look-up box `box` (tooltip `tip`, none when empty):
// passed over by Enter and Tab while the box holds a name, `clicked` run when it is
// pressed; kept in `controls` by name.
QPushButton *plusBeside(QWidget *frame, const QString &name, const QString &tip, QLineEdit *box,
                        QHash<QString, QWidget *> &controls, std::function<void()> clicked);
// The keys of look-up boxes in a row: each moves on to its name of `after` (kept in
// `controls`) as a name is chosen, is resolved when left, and on Enter opens its list
// while blank or unknown, else moves on (a box marked optional goes on once its list left
// it blank, see passWhenLeftBlank).
void chainLookups(ui::KeyRouter *keys, const QList<QLineEdit *> &lookups, const QStringList &after,
                  const QHash<QString, QWidget *> &controls);
// A look-up box whose Enter the screen's keys route: when it is marked optional
// (LookupBox::setOptional) and its list left it blank, the next Enter goes on to the box a
// choice leads to, as on the look-ups routed by their own keys (KeyRouter::setOptionalBox).
// Called once the box's focus after a choice is set.
void passWhenLeftBlank(ui::KeyRouter *keys, QWidget *box);
// The look-up over a pair by `cfg`; Enter on a found name moves to `focusAfter`. The name
// box joins `lookups`.
ui::LookupBox *attachLookup(const LookupPair &boxes, const ui::LookupBoxConfig &cfg, const QString &focusAfter,
                            QList<QWidget *> &lookups);

} // namespace raridi::exams
