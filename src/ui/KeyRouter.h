#pragma once
// KeyRouter: the keyboard habits of the entry screens, installed on their widgets.
//
//   auto *keys = new KeyRouter(this);                  // this = the screen
//   keys->setFields({Text1, Text2, Text18, Text4, Check3});
//   keys->setLookup(Text18, [this] { pickFormName(); });           // F2, double-click
//   keys->setRecordKeys(Text1, [this] { nextFree(); }, [this] { previous(); },
//                       [this] { next(); });                        // Insert, PgUp, PgDn
//   keys->setButtons({Command2, Command3, Command4}, Text1);       // Esc -> Text1
//   keys->setValidator(Text4, [this] { return reportFileExists(); });
//   keys->setCausesValidation(Command4, false);                     // Reject
//
// - Enter in a field moves the focus to the next field, Up arrow to the previous one,
//   in the order given (fields that are hidden, disabled or cannot take the focus are
//   skipped; the order wraps around). A widget that is not in the order moves along
//   the screen's focus chain instead.
// - onKey(widget, key, callback) runs the callback for that key and swallows the key;
//   it takes priority over the moves above (an own Enter on a lookup box, say).
//   Key_Enter (keypad) counts as Key_Return.
// - Buttons: Enter clicks the button, Esc puts the focus on the given field. Enter on
//   any other push button of the screen presses it too (a field of the order, or one
//   the router was given no role for), unless onKey gives that button its own Enter.
// - A line's Ok (setLineOk): the button that adds the line typed in its boxes to the list
//   or grid below them. Enter on it presses it while any box of the line holds something;
//   with the whole line blank Enter goes on past the line instead (to the widget given,
//   or else the field after the button), so that a clerk who walks the screen with Enter
//   leaves an empty line behind and reaches Accept. A click presses it as ever. This
//   comes before an Enter that onKey gives the Ok: that one runs while the line holds something.
//   A box of such a line whose own Enter (onKey) opens a list: when the list leaves it
//   blank (Esc, or a list without rows) and the focus in it, the next Enter on it goes on
//   past the line as the Ok would, while the whole line is still blank (a box left for
//   another of the screen, or moved into again by Tab or a click, opens its list again; the
//   keyboard only gone away and come back, a menu or another screen in between, does
//   not). So too for a drop-down box of a line whose list is closed (Esc) with the box
//   blank, and for the box of a line that its Ok refused as a duplicate
//   (lineRefusedAsDuplicate): that box is left blank.
// - A box that may be left blank (setOptionalBox), whose own Enter opens its list even
//   while it is blank: when the list leaves it blank and the focus in it, the next Enter
//   goes on to the widget given (or the next field), as a blank line's box goes on past
//   its line; moved away and back, Enter opens the list again. Never a loop of lists.
// - A key's callback that refuses with a message (an information, warning or error box)
//   and leaves the keyboard in a box of the screen, its own or the one the refusal named,
//   sends that box back to be corrected: its whole text stands selected, so that what is
//   typed next replaces the refused value (ui/FocusEntry.h), also where the box had the
//   keyboard all along.
// - A validator keeps the focus in its widget while it returns false: when the focus
//   goes to another widget of the screen, the check runs, and on false the focus comes
//   back and the click or key that moved it is dropped (refused with a message, the
//   widget is sent back to be corrected, as above; with or without words, the widget the
//   focus was going to drops no list on the way (ui::GoingBackToCorrect), and what is typed
//   after the refusal (after its message's OK) waits until the refused widget has it again;
//   a check that refuses because another box must be filled first sends the keyboard there,
//   sendRefusalTo). Widgets marked with
//   setCausesValidation(w, false) (a Reject button) may always take the focus.
// - The focus hook is told when a widget the router knows gets or loses the focus
//   (not when the whole window is deactivated or a popup opens: the field keeps its
//   look then).

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <typeinfo>

class QAbstractButton;
class QWidget;

namespace raridi::ui {

class KeyRouter : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;
    using FocusHook = std::function<void(QWidget *widget, bool focusIn)>;
    using Validator = std::function<bool()>;

    enum Nav { NoMove = 0, EnterMoves = 1, UpMoves = 2, EnterAndUp = 3 };

    // root: the screen; the router is its child and works within it.
    explicit KeyRouter(QWidget *root);

    // The entry fields in order (replaces an earlier order).
    void setFields(const QList<QWidget *> &fields, int nav = EnterAndUp);
    // Appends one field to the order.
    void addField(QWidget *w, int nav = EnterAndUp);
    // Changes which moves a field takes part in (the field keeps its place).
    void setNavigation(QWidget *w, int nav);
    QList<QWidget *> fields() const;

    void onKey(QWidget *w, int key, Callback cb);
    // F2 and double-click.
    void setLookup(QWidget *w, Callback cb);
    // Whether `w` was given its F2 and double-click.
    bool hasLookup(const QWidget *w) const { return m_lookup.contains(const_cast<QWidget *>(w)); }
    // Insert, PageUp, PageDown (any of them may be empty).
    void setRecordKeys(QWidget *w, Callback insert, Callback pageUp, Callback pageDown);
    // Enter clicks a button, Esc focuses escTarget (null: Esc is left alone).
    void setButtons(const QList<QAbstractButton *> &buttons, QWidget *escTarget);

    // A line's Ok with the boxes of its line; `after` (null: the field after the button)
    // takes the focus when Enter finds the whole line blank.
    void setLineOk(QAbstractButton *ok, const QList<QWidget *> &boxes, QWidget *after = nullptr);
    // Nothing typed or chosen: an empty or all-blank text, a nought ("0", "0.00", which an
    // amount box shows once left empty), a masked box with only its separators, a date box
    // with no date, an unticked check box.
    static bool isBlank(const QWidget *box);
    // A line's Ok refused its line as a duplicate of one already added, its message told:
    // `box`, the box of the line that holds the duplicate, takes the keyboard and is emptied,
    // and Enter on it then goes on past the line while the whole line is blank, as after Esc
    // in its list (the box is focused before it is emptied: one that drops its list down as
    // it takes the keyboard blank does not).
    void lineRefusedAsDuplicate(QWidget *box);
    // Enter on `box` goes on past its line (its list left it blank, or its duplicate was
    // refused), rather than opening its list: a box that drops its list down as it takes the
    // keyboard leaves it closed then.
    bool goesPastLine(const QWidget *box) const;
    // A box the entry may leave blank (or, with `optional` false, no longer): once its list
    // (its own Enter) left it blank, the next Enter moves the focus to `after` (null, or the
    // box itself: the field after the box) instead.
    void setOptionalBox(QWidget *box, bool optional, QWidget *after = nullptr);

    void setFocusHook(FocusHook hook);
    // Lets the focus hook see a widget the router has no other role for.
    void watchFocus(QWidget *w);

    void setValidator(QWidget *w, Validator check);
    void setCausesValidation(QWidget *w, bool on);
    // Called by a validator that refuses, with a message, because another box must be filled
    // first (its message names it): the keyboard goes to `box` rather than back to the widget
    // left, to be corrected there.
    void sendRefusalTo(QWidget *box);

    // The check of `box` run as leaving it for `to` would run it, where the keyboard does not
    // move (an access key presses `to` while a list stands over the box): true when the box
    // has no check, `to` needs none (setCausesValidation), or the check takes what the box
    // holds; false when it refuses, the refusal handled as on leaving (the refused box, or the
    // one the refusal names, has the keyboard with its text selected). The check is the one
    // of the router of the box's screen.
    static bool checkAsLeaving(QWidget *box, QWidget *to);
    // Whether `to` takes the keyboard without a check of the box it leaves: it, or a widget
    // it lies in, was marked setCausesValidation(false) by a router of its window (a Reject
    // button), whichever router the box's own check belongs to, or none.
    static bool checksNothing(const QWidget *to);

    // Focus moves as Enter and Up arrow make them; false when there is nowhere to go.
    bool focusNext(QWidget *from);
    bool focusPrevious(QWidget *from);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void install(QWidget *w);
    QWidget *owner(QObject *o) const;
    bool handleKey(QWidget *w, int key, Qt::KeyboardModifiers mods);
    // Clicks w when it is an enabled, shown push button; false otherwise.
    static bool pressButton(QWidget *w);
    bool canTakeFocus(QWidget *w) const;
    QWidget *step(QWidget *from, bool forward) const;
    void validateOnFocusOut(QWidget *w);
    void validateLeaving(QWidget *w, QWidget *next);
    void checkLeftUnchecked(QWidget *w, Qt::FocusReason reason);
    bool checkLeaving(QWidget *w, QWidget *to);
    bool isWhole(QObject *o);
    struct LineOk {
        QList<QPointer<QWidget>> boxes;
        QPointer<QWidget> after;
    };
    // Enter on a line's Ok whose line is blank: the focus goes on past the line.
    bool passBlankLine(QWidget *ok);
    static bool lineIsBlank(const LineOk &line);
    void goPastLine(QWidget *ok, const LineOk &line);
    // A box of a line given to setLineOk.
    bool isLineBox(const QWidget *box) const;
    // A box of a line given to setLineOk, and that whole line blank.
    bool lineOfBoxIsBlank(const QWidget *box) const;
    // With the whole line of `box` blank, the focus goes on past the line, as Enter on its
    // Ok does; false (nothing moved) when box is of no line or the line holds something.
    bool passBlankLineFrom(QWidget *box);
    // A box of setOptionalBox: the focus goes on to its widget; false for any other box.
    bool passOptionalBox(QWidget *box);

    QPointer<QWidget> m_root;
    QList<QPointer<QWidget>> m_order;
    QHash<QWidget *, int> m_nav;
    QHash<QWidget *, QHash<int, Callback>> m_keys;
    QHash<QWidget *, Callback> m_lookup;
    QHash<QWidget *, QPointer<QWidget>> m_escTarget; // buttons
    QHash<QWidget *, Validator> m_validators;
    QHash<QWidget *, LineOk> m_lineOks;
    QHash<QWidget *, QPointer<QWidget>> m_optionalBoxes; // box -> where a blank Enter goes
    QSet<QWidget *> m_noValidation;
    QSet<QObject *> m_installed;
    QHash<QObject *, QWidget *> m_owner; // inner editors of combo and spin boxes
    QHash<QObject *, const QMetaObject *> m_classOf; // most derived class seen per object
    QHash<QObject *, const std::type_info *> m_typeOf; // class of each widget when installed
    FocusHook m_focusHook;
    QPointer<QWidget> m_refusalTo;   // where a failing check sends the keyboard (none: back)
    QPointer<QWidget> m_blockTarget; // a widget whose click/keys are dropped after a failed check
    QPointer<QWidget> m_leftUnchecked; // a checked box left for a widget that checks nothing
    QPointer<QWidget> m_leftBlank;   // a line's (or optional) box its list left blank, the focus still in it
    bool m_validating = false;
};

} // namespace raridi::ui
