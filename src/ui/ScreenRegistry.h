#pragma once
// ScreenRegistry: which screen each menu item opens, and the one open instance of each.
//
// Every area registers its screens once at start-up:
//
//   reg.registerScreen("mnuMaster(3)", "Class Master", [] { return new FrmClass; });
//   reg.registerDocumentOpener("DBILL", "mnuMreceipt(3)", [](const QString &no, QWidget *caller, int mode) {...});
//
// Keys are stable texts: a screen opened from a menu item uses the item's control name
// and index, "<controlName>(<index>)"; a screen without a menu item uses its form name.
//
// open(key) keeps one shared instance per key: the first call creates it with the
// factory, puts it into the MDI area as a sub-window at the top left, shows it and
// brings it to the front; later calls move the same instance back to the top left and
// bring it to the front, keeping what is typed in it. A new screen takes the keyboard in
// the box it opens in (setOpeningBox), else in the box it gave the focus as it was
// built, else in its
// first entry box in the order Tab walks (a text, number or date box, a drop-down, a
// memo; never a tree, list, grid or button that stands before it), else in its first
// stop; a screen brought back has it in the box it had last. Either way never in a
// scroll area that only holds a large form, also when the menu that opened it hands the
// focus back afterwards. While the screen in front is maximised, the one opened or
// brought back comes maximised in its turn, the keyboard kept out of the screen left while
// the windows change (ui/ScreenSwitch.h: no box of it walked through, no leave check of
// one run), so that screen keeps its box as it was. screenOpened is emitted after
// every opening, the first and the later ones (the rights of the entry apply again).
// Closing the sub-window (or the screen closing itself) destroys the instance, so the
// next open makes a new one, and brings the window that was in front when it opened
// (the one that opened it) back to the front with the keyboard, when that is still
// open. Without an MDI area (tests) the screen is a top-level window.
// A factory that places its screen itself (a document screen hosted in the main
// window's front panel) returns it with its parent: the registry keeps it as the
// key's screen and leaves it where it is.
//
// Every screen and window it shows is watched for entries typed and not saved
// (ui/UnsavedEntry.h), which closing the main window asks about.
//
// Menu items: bindAction(action, key) opens the screen on triggered and keeps the
// action disabled while nothing is registered under the key.

#include "ui/UnsavedEntry.h" // isEntryBox

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace raridi::ui {

class ScreenRegistry : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *()>;
    using DocumentOpener = std::function<void(const QString &docNo, QWidget *caller, int mode)>;
    // Asked before a screen is opened (operator rights); false refuses the opening.
    using OpenGuard = std::function<bool(const QString &key)>;
    // Whether the key's screen takes entries (closing the program asks before what is
    // typed in it and not saved is thrown away); a register's or a report's does not,
    // unless it saves what is typed in it (ui/UnsavedEntry.h, EntryScreen::ShowsOnly).
    using EntryScreenTest = std::function<bool(const QString &key)>;

    static ScreenRegistry &instance();

    // A second registration under one key replaces the first (an open instance stays).
    void registerScreen(const QString &key, const QString &title, Factory factory);
    // The key whose factory is running now (empty outside one): a window that a
    // factory shows by itself, rather than handing it back, belongs to that entry.
    QString openingKey() const { return m_opening; }
    bool isBound(const QString &key) const;
    QString title(const QString &key) const;
    // Every registered key, in the order of registration.
    QStringList keys() const;

    // Opens (or brings to the front) the key's screen; null when the key is not bound,
    // the guard refuses, or the factory gives nothing. A factory that throws is
    // reported in a message box and opens nothing.
    QWidget *open(const QString &key);
    // The key's open instance, or null.
    QWidget *openInstance(const QString &key) const;
    // Closes the key's open instance (if any).
    void close(const QString &key);

    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const;
    void setOpenGuard(OpenGuard guard);
    // Without one, every screen is taken to take entries.
    void setEntryScreenTest(EntryScreenTest test);

    // Document openers, by document kind (mode 0 new, 1 show). `screenKey` names the
    // menu item of the document's screen: every opening meets the open guard under that
    // key first, as the menu's own opening does, so that an operator who may not use
    // the screen is refused (the guard says so) and the opener is not called.
    void registerDocumentOpener(const QString &kind, const QString &screenKey, DocumentOpener opener);
    // An opener that no menu item's rights govern (tests, stand-ins).
    void registerDocumentOpener(const QString &kind, DocumentOpener opener);
    bool hasDocumentOpener(const QString &kind) const;
    // The menu item whose rights govern the kind's documents; empty when none.
    QString documentScreenKey(const QString &kind) const;
    // false when no opener is registered for the kind; true when it was called or the
    // guard refused it.
    bool openDocument(const QString &kind, const QString &docNo, QWidget *caller, int mode);

    // The action opens the key's screen; it is disabled until the key is bound.
    void bindAction(QAction *action, const QString &key);

    // Forgets every registration and closes the open screens (tests).
    void clear();

    // Closes the window that holds a screen: its MDI sub-window, or the screen itself
    // when it is a window of its own. Screens call this for their own Close/Reject.
    static void closeScreen(QWidget *screen);
    // Shows a window that no key keeps (a register a report has filled) as open() shows
    // a new screen: in its own sub-window at the top left, in front, with the keyboard;
    // closing it brings the window that opened it back. Gives the sub-window (null
    // without an MDI area, where the window shows on its own). Such a window only shows
    // what it was filled with: what is typed in it (a register's cells in its editable
    // window) is no entry, and closing the program does not ask about it, unless the
    // window saves what is typed in it (ui/UnsavedEntry.h, EntryScreen::ShowsOnly).
    QMdiSubWindow *showWindow(QWidget *w);
    // The box a screen opens in when that is not its first entry box (the number box
    // that starts out of the tab order, say): set as the screen is built.
    static void setOpeningBox(QWidget *screen, QWidget *box);
    // A window that opens filling the working area (the registers: a list of thousands
    // of rows shows as many as the display holds). Set before it is shown.
    static void setFillsWorkArea(QWidget *w);
    // The keyboard back to a box of a screen once a modal window, a wait or a print is
    // over: the main window active, the screen's sub-window in front, the box focused,
    // now and again once the events that follow have run.
    static void focusBack(QWidget *box);
    // The MDI sub-window that holds the widget (or one of its ancestors), or null.
    static QMdiSubWindow *subWindowOf(QWidget *w);

signals:
    void screenOpened(const QString &key, QWidget *screen);

private:
    ScreenRegistry() = default;
    void updateActions(const QString &key);
    // `screen`: a key's screen opening, which takes the keyboard in its first entry box.
    void placeNew(QWidget *w, bool screen = false);

    struct Entry
    {
        QString title;
        Factory factory;
        QPointer<QWidget> instance;
    };
    QHash<QString, Entry> m_entries;
    QStringList m_order;
    struct Opener
    {
        QString screenKey;
        DocumentOpener open;
    };
    QHash<QString, Opener> m_openers;
    QList<QPair<QPointer<QAction>, QString>> m_actions;
    QPointer<QMdiArea> m_mdi;
    OpenGuard m_guard;
    EntryScreenTest m_entryScreen;
    QString m_opening;
};

// A window of the working area, or an area that only holds a screen's boxes (the scroll
// area around a screen, the toolbar strip), takes no keyboard by a click: a click on a blank
// part of it (a caption, a frame, the picture of the front panel, the panel's own area around
// the screens it holds) would otherwise give the keyboard to the window's frame or the area,
// away from the box that has it, whose green would stay. A click on a box, a list or a button
// takes the keyboard as ever, and a window still comes in front by a click.
void takeNoKeyboardByClick(QWidget *holder);

} // namespace raridi::ui
