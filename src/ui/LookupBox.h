#pragma once
// LookupBox: a visible name box paired with a hidden code box.
//
// The clerk types a name (or a code) into the name box, or picks it from a list; the
// box resolves it to the row's code, which the hidden code box keeps and the screen
// saves. The behaviour is the same on every screen; only the data differs, and the
// database work and the pick list are handed in as functions, so this file needs
// nothing below the widgets:
//
//   ui::LookupBoxConfig cfg;
//   cfg.find = [](const QString &text) { ... };              // code first, then name
//   cfg.openList = [](QLineEdit *box, QWidget *next) { ... }; // the pick list
//   cfg.quickAdd = [](QLineEdit *box) { return addedName; };  // "+" button, optional
//   cfg.focusAfterChoice = Text86;
//   auto *lb = new ui::LookupBox(Text85, Text20, cfg, keys, Command6);
//
// Resolving the box:
//   - an empty or blank name box resolves at once: neither box changes, so the code
//     box keeps the code it had (emptying a name does not clear a setting);
//   - otherwise find() looks the trimmed text up; on a match the name box shows the
//     stored name and the code box the code; on no match nothing changes and the box
//     does not resolve; a search that cannot read (find() throws, or a statement of it
//     failed: the server gone, the file unreadable) is not taken for no match: the box
//     says that the text could not be looked up, keeps it and does not resolve;
//   - a text the box resolved itself (or that markResolved() vouched for), with its
//     code still in the code box, keeps that code without a new search: only a
//     changed text is resolved anew, so a picked second of two same-named rows stays
//     the one picked.
// Keys and mouse:
//   - letters a to z become capitals as they are typed (setUpperCase(false) keeps
//     them as typed);
//   - Enter on an empty box, or on a text that no row matches, opens the list (and
//     resolves again after it; a choice put into the box marks its screen as holding
//     an entry, ui/UnsavedEntry.h); on a resolved text the focus moves on. A box marked
//     optional (setOptional, with a KeyRouter) opens its list on Enter while empty as
//     well; when the list leaves it empty (Esc), the next Enter goes on to
//     focusAfterChoice (past the quick-add button) or else the next box: the clerk
//     leaves it blank and goes on, never round a loop of lists (KeyRouter::
//     setOptionalBox); a text that does not resolve still opens the list;
//   - a double-click opens the list whatever the box holds, and so does F2 in a box with a
//     KeyRouter (unless the screen gives the box a list of its own, KeyRouter::setLookup);
//   - the focus cannot leave the box while its text does not resolve (Esc in the list
//     changes nothing); a window change or a popup does not count as leaving;
//   - the quick-add button opens the add window; the name saved there goes into the
//     box, which is resolved at once, so the code box receives the new row's code;
//     closed without a save, or with the row it saved gone again (deleted in the same
//     window), the window leaves the name box empty (the code box keeps its code, as
//     for any emptied name). The focus goes to the box in both cases.
//     Every quick-add first asks quickAddAllowed() below: an operator barred from
//     creating masters gets no window, and the box's button is disabled for him.
// With a KeyRouter the box takes part in the screen's Enter / Up arrow order: Enter
// is routed through the router and the "cannot leave" rule is the router's validator.
//
// Quick-add windows belong to the areas that own their tables; they register here
// under a kind ("master": the code-and-name masters, "ledger": ledger accounts) so
// that any screen can offer them without including those areas.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace raridi::ui {

class KeyRouter;

// A row that a lookup found: its code and its name, both as stored.
struct LookupMatch {
    QString code;
    QString name;
};

struct LookupBoxConfig {
    // The row for a trimmed, non-empty text; nothing when no row matches. A search that
    // cannot run throws (db::Error ...), or finds nothing after a statement of it failed:
    // the box says so, never "not found".
    std::function<std::optional<LookupMatch>(const QString &text)> find;
    // Shows the pick list over the box; a choice writes the name into the box and moves
    // the focus to `next` (the box keeps the focus when next cannot take it).
    std::function<void(QLineEdit *box, QWidget *next)> openList;
    // Shows the add window; the name saved in it, or an empty text when nothing was saved.
    std::function<QString(QLineEdit *box)> quickAdd;
    // The control that receives the focus after a choice from the list.
    QPointer<QWidget> focusAfterChoice;
};

class LookupBox : public QObject
{
    Q_OBJECT
public:
    // The LookupBox is a child of the name box. The code box should be hidden; the
    // quick-add button (optional) is wired to runQuickAdd().
    LookupBox(QLineEdit *nameBox, QLineEdit *codeBox, LookupBoxConfig config,
              KeyRouter *router = nullptr, QAbstractButton *quickAddButton = nullptr);

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *codeBox() const { return m_code; }
    QAbstractButton *quickAddButton() const { return m_button; }
    const LookupBoxConfig &config() const { return m_config; }

    void setFocusAfterChoice(QWidget *w);
    void setUpperCase(bool on) { m_upper = on; }
    // An optional box: once its list left it empty, the next Enter moves on. A box built
    // without a KeyRouter, whose Enter the screen's keys route, only keeps the mark: the
    // screen hands it to its router (KeyRouter::setOptionalBox).
    void setOptional(bool on);
    bool isOptional() const { return m_optional; }
    // The quick-add button is a tab stop exactly while the name box is blank.
    void setQuickAddTabStopWhenEmpty(bool on);

    // The resolve rules above; true when the box resolved.
    bool resolve();
    // The name and code the boxes hold now belong together (a screen that wrote both
    // from a stored record): resolve() keeps them until the name changes.
    void markResolved();
    // Opens the list, then resolves the box.
    void openList();
    // What Enter in the box does.
    void enter();
    // What a click on the quick-add button does.
    void runQuickAdd();

    // The lookup box that manages a name box, if any.
    static LookupBox *of(const QWidget *nameBox);
    // The check a box built without a KeyRouter makes as the keyboard leaves it, run where
    // the keyboard does not move (an access key presses `to`, a button of its screen): true
    // when `box` is no such lookup's name box, `to` checks nothing (a Reject button,
    // KeyRouter::checksNothing) or the box resolves; false when it does not, the keyboard
    // then in the box. A box whose keys a KeyRouter routes is checked by the router.
    static bool checkAsLeaving(QWidget *box, QWidget *to);

signals:
    // The code box received a code from a resolution the clerk made (a name or a code typed,
    // the list, a quick-add), or another code from one the screen's own text made. A box
    // walked unchanged (Enter, the focus leaving it untouched) sends nothing: what the screen
    // drew from the code (lines, a proposal) stays as the clerk left it.
    void resolved(const QString &code, const QString &name);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Resolution { Resolved, NotFound, NotRead };
    Resolution resolution();
    void moveOn();
    void updateButtonTabStop();

    QPointer<QLineEdit> m_name;
    QPointer<QLineEdit> m_code;
    QPointer<QAbstractButton> m_button;
    QPointer<KeyRouter> m_router;
    LookupBoxConfig m_config;
    bool m_upper = true;
    bool m_optional = false;
    bool m_tabStopWhenEmpty = false;
    bool m_inList = false;
    QString m_resolvedName; // the name box's text when it last resolved
    QString m_resolvedCode; // and the code it gave
};

// The words of a box that refuses a name no entry of its list has, `what` the kind of
// entry: "No Company \"XYZ\" !!!\rChoose one from the list."; with no kind given (a box
// whose own check refused without a word): "No Entry \"XYZ\" In Its List !!!\rChoose one
// from the list.". Every look-up that refuses in words says this.
QString notListedText(const QString &what, const QString &typed);

// A look-up box (or a drop-down) whose own check refused it without a word (no message since
// `toldBefore`, msgToldBoxesShown) holds a name no entry of its list has: the clerk is told
// so in notListedText's words. True when she was told.
bool tellNotListedIfSilent(QWidget *refused, int toldBefore);

// ---- quick-add windows --------------------------------------------------------------

struct QuickAddRequest {
    QString kind;      // "master", "ledger", ...
    QString title;     // master: the window's title ("Session")
    QString codeField; // master: "Sessionno"
    QString nameField; // master: "[Session]"
    QString table;     // master: "[Session]"
    QWidget *parent = nullptr;
};
// Shows the window modally; returns the name saved there, empty when nothing was saved.
using QuickAddWindow = std::function<QString(const QuickAddRequest &)>;

// Whether the operator may create entries through a quick-add window at all. The
// users area installs the check ("No Master Creation"); without one every quick-add
// is allowed. With `explain` a refusal is told in a message box. Each window checks
// the right of its own table when it saves.
using QuickAddPermission = std::function<bool(bool explain)>;
void setQuickAddPermission(QuickAddPermission check);
bool quickAddAllowed(bool explain);

// Registers (or with an empty function removes) the window of a kind.
void registerQuickAddWindow(const QString &kind, QuickAddWindow window);
bool hasQuickAddWindow(const QString &kind);
// Runs the kind's window; an empty text when none is registered.
QString runQuickAddWindow(const QuickAddRequest &request);

// Takes the name a quick-add window handed back into `box` (a line edit, or a combo
// box that can be typed in) and gives the box the focus. The name is taken only while
// its row is there, as `isThere` finds with the name already in the box: a window may
// delete again what it saved. An empty name, or one whose row is gone, leaves the box
// empty. Returns the name taken (empty when none). Every "+" beside a box fills it
// this way: the lookup boxes, the master pop-up's boxes and the combo boxes.
QString takeQuickAddName(QWidget *box, const QString &name, const std::function<bool(const QString &)> &isThere);

} // namespace raridi::ui
