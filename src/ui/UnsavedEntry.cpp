#include "ui/UnsavedEntry.h"

#include "ui/FlexGrid.h"
#include "ui/EntryMode.h"
#include "ui/Msg.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace raridi::ui {

bool isEntryBox(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return !le->isReadOnly();
    if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
        return !sb->isReadOnly();
    if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        return !pe->isReadOnly();
    if (auto *te = qobject_cast<QTextEdit *>(w))
        return !te->isReadOnly();
    return qobject_cast<QComboBox *>(w) != nullptr;
}

namespace {

const char *const kWatchName = "raridiEntryWatch";

// What is known of one watched screen; a child of the screen, gone with it.
class EntryWatch : public QObject
{
public:
    explicit EntryWatch(QWidget *screen) : QObject(screen) { setObjectName(QString::fromLatin1(kWatchName)); }

    bool typed = false;
    bool showsOnly = false;      // a register's or a report's screen
    std::function<bool()> holds; // the screen's own test, when it keeps a flag
    QString question;
    std::function<void()> discard;
};

std::vector<QPointer<QWidget>> &watchedScreens()
{
    static std::vector<QPointer<QWidget>> screens;
    return screens;
}

EntryWatch *watchOf(const QWidget *screen)
{
    return screen ? screen->findChild<EntryWatch *>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The watched screen that holds the widget, within the widget's own window (a pick
// list or a quick-add window over a screen belongs to none).
QWidget *watchedScreenOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (watchOf(p))
            return p;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// A key that types, deletes or pastes text.
bool editsText(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))
        return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Sees every key before its box does, and marks the screen whose entry box it edits. A
// grid that takes typing into its cells itself (marks, attendance, roll numbers) is marked
// once the key has changed one of its cells' texts: a key that only moves or searches in a
// grid marks nothing.
class KeyWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto *combo = qobject_cast<QComboBox *>(watched)) {
                watchChoices(combo);
                // (Not as its own list closes over it: the choice made there comes after.)
                if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                    noteShownItem(combo);
            } else if (auto *button = qobject_cast<QAbstractButton *>(watched); button && button->isCheckable()) {
                watchTicks(button);
            }
            return false;
        }
        noteBeforeGesture(watched, event);
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!editsText(key))
                return false;
            if (isEntryBox(w)) {
                if (QWidget *screen = watchedScreenOf(w))
                    watchOf(screen)->typed = true;
            } else if (auto *grid = qobject_cast<FlexGrid *>(w)) {
                if (QWidget *screen = watchedScreenOf(grid)) {
                    // The key's own handling is over by the next turn of the events.
                    const quint32 before = grid->cellTextChanges();
                    QPointer<QWidget> s = screen;
                    QTimer::singleShot(0, grid, [grid, s, before] {
                        if (s && grid->cellTextChanges() != before)
                            watchOf(s)->typed = true;
                    });
                }
            }
        }
        return false;
    }

private:
    // A drop-down of a watched screen, from when it first takes the keyboard: an item the
    // clerk chooses in it (from its list, with the arrow keys or the wheel) that puts another
    // text into it is an entry, as a text typed is; one the program sets is not, nor is Enter
    // or a click that takes again the item it shows (an editable drop-down takes Enter for a
    // choice of the item its text names).
    static void watchChoices(QComboBox *combo)
    {
        if (combo->property(kChoiceWatched).toBool() || !watchedScreenOf(combo))
            return;
        combo->setProperty(kChoiceWatched, true);
        QObject::connect(combo, &QComboBox::activated, combo, [combo] {
            const QVariant shown = combo->property(kShownBefore);
            const bool changed = !shown.isValid() || shown.toString() != combo->currentText();
            if (QWidget *screen = watchedScreenOf(combo); screen && changed)
                watchOf(screen)->typed = true;
            noteShownItem(combo);
        });
    }
    // A check box or an option button of a watched screen, from when it first takes the
    // keyboard (a click or its Alt key gives it the keyboard too): a tick the clerk gives or
    // takes away (Space, a click) is an entry; one the program sets, showing a stored
    // record, is not (clicked comes of the clerk alone), nor is a click or Space on an
    // option button that stands ticked already. Its neighbours in the same frame are
    // watched with it: an arrow key in a set of option buttons ticks the next one before
    // that one takes the keyboard.
    static void watchTicks(QAbstractButton *button)
    {
        if (button->property(kChoiceWatched).toBool() || !watchedScreenOf(button))
            return;
        QList<QAbstractButton *> buttons{button};
        if (QWidget *frame = button->parentWidget())
            buttons = frame->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
        for (QAbstractButton *b : buttons) {
            if (!b->isCheckable() || b->property(kChoiceWatched).toBool())
                continue;
            b->setProperty(kChoiceWatched, true);
            QObject::connect(b, &QAbstractButton::clicked, b, [b](bool ticked) {
                const QVariant before = b->property(kShownBefore);
                b->setProperty(kShownBefore, QVariant());
                if (QWidget *screen = watchedScreenOf(b); screen && (!before.isValid() || before.toBool() != ticked))
                    watchOf(screen)->typed = true;
            });
        }
    }

    // What a watched drop-down shows (its text), or whether a watched check box or option
    // button stands ticked, as a key, a press or the wheel reaches it (the drop-down's own
    // editor included) or the drop-down's list drops down: the choice that follows is weighed
    // against it. A button that the keyboard leaves forgets it (an arrow key in the set then
    // ticks a neighbour that no key reached).
    static void noteBeforeGesture(QObject *watched, QEvent *event)
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::Wheel && type != QEvent::FocusOut)
            return;
        if (!watched->isWidgetType())
            return;
        auto *w = static_cast<QWidget *>(watched);
        const bool dropped = type == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason;
        auto *combo = qobject_cast<QComboBox *>(w);
        if (!combo && qobject_cast<QLineEdit *>(w))
            combo = qobject_cast<QComboBox *>(w->parentWidget());
        if (combo) {
            if (combo->property(kChoiceWatched).toBool() && (type != QEvent::FocusOut || dropped))
                noteShownItem(combo);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w);
                   button && button->isCheckable() && button->property(kChoiceWatched).toBool()) {
            if (type != QEvent::FocusOut)
                button->setProperty(kShownBefore, button->isChecked());
            else if (!dropped)
                button->setProperty(kShownBefore, QVariant());
        }
    }
    static void noteShownItem(QComboBox *combo) { combo->setProperty(kShownBefore, combo->currentText()); }

    static constexpr const char *kChoiceWatched = "raridiEntryChoiceWatched";
    static constexpr const char *kShownBefore = "raridiEntryShownBefore";
};

EntryWatch *ensureWatch(QWidget *screen)
{
    static KeyWatch *keys = nullptr;
    if (!keys && qApp) {
        keys = new KeyWatch;
        keys->setParent(qApp);
        qApp->installEventFilter(keys);
    }
    if (EntryWatch *w = watchOf(screen))
        return w;
    auto &screens = watchedScreens();
    std::erase_if(screens, [](const QPointer<QWidget> &s) { return s.isNull(); });
    screens.emplace_back(screen);
    return new EntryWatch(screen);
}

// The sub-window that holds the widget (an MDI area's window of it), or null.
QMdiSubWindow *subWindowOf(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}

// Its sub-window is the one in front of its area, and so on out (a screen inside the
// main window's front panel).
bool inFront(QWidget *screen)
{
    QMdiSubWindow *sub = subWindowOf(screen);
    if (!sub)
        return false;
    for (; sub; sub = subWindowOf(sub))
        if (!sub->mdiArea() || sub->mdiArea()->currentSubWindow() != sub)
            return false;
    return true;
}

// The screen's sub-window (a minimised one shown again) in front of its area.
void bringToFront(QWidget *screen)
{
    if (QMdiSubWindow *sub = subWindowOf(screen)) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->raise();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        screen->window()->raise();
    }
}

} // namespace

void watchForEntry(QWidget *screen, const QString &question, EntryScreen kind)
{
    if (!screen)
        return;
    EntryWatch *w = ensureWatch(screen);
    w->showsOnly = kind == EntryScreen::ShowsOnly;
    if (!w->holds)
        w->question = question;
}

void setUnsavedEntryTest(QWidget *screen, std::function<bool()> holds, const QString &question,
                         std::function<void()> discard)
{
    if (!screen)
        return;
    EntryWatch *w = ensureWatch(screen);
    w->holds = std::move(holds);
    w->question = question;
    w->discard = std::move(discard);
}

namespace {

// The screen saves what is typed in it: one of its buttons saves in an entry mode.
bool keepsEntryMode(const QWidget *screen)
{
    const auto buttons = screen->findChildren<QAbstractButton *>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QAbstractButton *b) { return buttonEntryMode(b).has_value(); });
}

} // namespace

bool holdsUnsavedEntry(QWidget *screen)
{
    const EntryWatch *w = watchOf(screen);
    if (!w)
        return false;
    if (w->holds)
        return w->holds();
    return w->typed && (!w->showsOnly || keepsEntryMode(screen));
}

namespace {

// The watched screen the clerk works in (see entrySaved).
QWidget *screenWorkedIn()
{
    // A save run without a widget application (a tool or a benchmark over the logic
    // alone) has no screens to clear.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget *focus = QApplication::focusWidget())
        return watchedScreenOf(focus);
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return nullptr;
    for (const QPointer<QWidget> &s : watchedScreens())
        if (s && inFront(s))
            return s;
    return nullptr;
}

} // namespace

void entryShown(QWidget *w)
{
    if (QWidget *screen = watchedScreenOf(w))
        watchOf(screen)->typed = false;
}

void entrySaved(QWidget *w)
{
    if (QWidget *screen = w ? watchedScreenOf(w) : screenWorkedIn())
        watchOf(screen)->typed = false;
}

QWidget *screenSavedFrom() { return screenWorkedIn(); }

bool entryMarked(QWidget *w)
{
    QWidget *screen = watchedScreenOf(w);
    return screen && watchOf(screen)->typed;
}

void markEntry(QWidget *w)
{
    if (QWidget *screen = watchedScreenOf(w))
        watchOf(screen)->typed = true;
}

bool mayThrowAwayEntries(QWidget *window)
{
    std::vector<QWidget *> holding;
    for (const QPointer<QWidget> &s : watchedScreens())
        if (s && window && (window == s || window->isAncestorOf(s)) && holdsUnsavedEntry(s))
            holding.push_back(s);
    for (QWidget *screen : holding) {
        const EntryWatch *w = watchOf(screen);
        bringToFront(screen);
        QString title = screen->windowTitle();
        if (title.isEmpty())
            if (QMdiSubWindow *sub = subWindowOf(screen))
                title = sub->windowTitle();
        if (!Msg::question(w->question, title))
            return false; // the screen in front, as it was
    }
    for (QWidget *screen : holding) {
        EntryWatch *w = watchOf(screen);
        w->typed = false;
        if (w->discard)
            w->discard();
    }
    return true;
}

} // namespace raridi::ui
