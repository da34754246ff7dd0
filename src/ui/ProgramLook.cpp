#include "ui/ProgramLook.h"

#include "ui/DroppedList.h"
#include "ui/FocusEntry.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/MsgShown.h"
#include "ui/ProgramFonts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QFont>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>

namespace raridi::ui {

namespace {

// The Alt+letter of a key event, as the mnemonic of a caption reads it; empty for any
// other key.
QKeySequence accessKeyOf(const QKeyEvent &e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier || e.key() < Qt::Key_Space || e.key() > Qt::Key_AsciiTilde)
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(e.key())));
}

// The sub-window (of a main window's working area) that holds the widget, or null.
QMdiSubWindow *screenWindowOf(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(const_cast<QWidget *>(p)))
            return sub;
    return nullptr;
}

// The windows of the program's own that stand as a box's list (a pick list over the box it was
// opened from), each with its box and the way it closes as Esc closes it.
struct ListOfBox
{
    QPointer<QWidget> box;
    std::function<void()> close;
};

QHash<const QObject *, ListOfBox> &listsOfBoxes()
{
    static QHash<const QObject *, ListOfBox> lists;
    return lists;
}

// The list window that holds the widget, standing over its box, or null.
QWidget *listWindowOf(const QWidget *w)
{
    QWidget *window = w ? w->window() : nullptr;
    const auto it = window ? listsOfBoxes().constFind(window) : listsOfBoxes().constEnd();
    return it != listsOfBoxes().constEnd() && it->box && it->box->isVisible() ? window : nullptr;
}

// One control of a screen that an access key reaches: a button, a tab, or a title of
// the screen's own menu bar.
struct AccessTarget
{
    QPointer<QWidget> widget;
    QPointer<QAction> menuTitle; // in the menu bar `widget`
    int tab = -1;                // of the tab bar `widget`
};

// Where the controls an access key reaches from `focus` live: its screen's window inside the
// main window; reached from a list that stands over a box (`fromList`), the box's window of
// its own as well (a dialog, a bill sheet window), whose keys Qt's shortcuts give to no one
// while the list has the keyboard. Null: none (Qt's own shortcuts and menus take the key).
QWidget *accessScope(QWidget *focus, bool fromList)
{
    if (QMdiSubWindow *screen = screenWindowOf(focus))
        return screen;
    QWidget *window = focus && fromList ? focus->window() : nullptr;
    // (Not the main window outside its screens: its menu titles keep their letters.)
    return window && !window->findChild<QMdiArea *>() ? window : nullptr;
}

QList<AccessTarget> accessTargets(QWidget *focus, const QKeySequence &key, bool fromList = false)
{
    QList<AccessTarget> out;
    QWidget *scope = accessScope(focus, fromList);
    if (!scope || key.isEmpty())
        return out;
    // What Qt itself offers while the focus is in this screen: the controls shown and
    // enabled whose nearest sub-window is this one (not a screen held inside it), or in a
    // window of its own, whose window it is.
    auto mine = [scope](const QWidget *w) {
        if (!w->isVisible() || !w->isEnabled())
            return false;
        QMdiSubWindow *screen = screenWindowOf(w);
        return (screen ? static_cast<QWidget *>(screen) : w->window()) == scope;
    };
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (!mine(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (QKeySequence::mnemonic(b->text()) == key)
                out.append({b, nullptr, -1});
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && QKeySequence::mnemonic(tabs->tabText(i)) == key)
                    out.append({tabs, nullptr, i});
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            for (QAction *a : bar->actions())
                if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key)
                    out.append({bar, a, -1});
        }
    }
    return out;
}

// Works the control as its own access key would, had no menu of the main window
// claimed the key: a single control is pressed (a tab shown, a menu opened); several
// sharing the key take the focus in turn.
void pressAccessTarget(const QList<AccessTarget> &targets, QWidget *focus)
{
    if (targets.size() > 1) {
        int at = -1;
        for (int i = 0; i < targets.size(); ++i)
            if (targets[i].widget == focus)
                at = i;
        if (QWidget *next = targets[(at + 1) % targets.size()].widget)
            next->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    const AccessTarget &t = targets.first();
    if (!t.widget)
        return;
    if (t.menuTitle) {
        static_cast<QMenuBar *>(t.widget.data())->setActiveAction(t.menuTitle);
    } else if (t.tab >= 0) {
        static_cast<QTabBar *>(t.widget.data())->setCurrentIndex(t.tab);
    } else if (auto *b = qobject_cast<QAbstractButton *>(t.widget)) {
        b->click();
    }
}

// The check of the box that has the keyboard (its screen's KeyRouter validator, or a look-up
// box's own where no router routes it) run as leaving it for `button` would run it, where the
// button is pressed without the keyboard moving (its access key): true when the box lets the
// keyboard go. The check is the box's,
// also where the keyboard is in an editor inside it (an editable drop-down's, a spin box's);
// a button of another screen or window than the box's needs none.
bool leavesForButton(QWidget *box, QWidget *button)
{
    if (!box || !button || box == button)
        return true;
    auto scopeOf = [](QWidget *w) -> QWidget * {
        QMdiSubWindow *screen = screenWindowOf(w);
        return screen ? static_cast<QWidget *>(screen) : w->window();
    };
    if (scopeOf(box) != scopeOf(button))
        return true;
    QWidget *outer = box->parentWidget();
    if (!outer || box->isWindow() || !(qobject_cast<QComboBox *>(outer) || qobject_cast<QAbstractSpinBox *>(outer)))
        outer = nullptr;
    const int told = msgToldBoxesShown();
    // A look-up box that no router routes checks itself as the keyboard leaves it.
    if ((!outer || KeyRouter::checkAsLeaving(outer, button)) && KeyRouter::checkAsLeaving(box, button)
        && LookupBox::checkAsLeaving(box, button))
        return true;
    // A look-up box (or a drop-down) that refused without a word holds a name that no entry of
    // its list has: the button is not pressed, and the clerk is told why, the keyboard back in
    // the box to correct it.
    QWidget *refused = outer ? outer : box;
    if (tellNotListedIfSilent(refused, told))
        sendBackToCorrect(refused);
    return false;
}

// The check of `box` run as leaving the box for the one button that the access key presses;
// true when it lets the keyboard go (no check, a control that needs none, several controls
// sharing the key, which only take the focus in turn).
bool leavesForTarget(QWidget *box, const QList<AccessTarget> &targets)
{
    if (targets.size() != 1 || !qobject_cast<QAbstractButton *>(targets.first().widget))
        return true;
    return leavesForButton(box, targets.first().widget);
}

// Sits on the application and sees every key press after the shortcuts have had it.
// It also keeps the access keys of a screen inside the main window for that screen:
// the main window's menu titles claim Alt+letter all over the window, and would
// otherwise take the keys of the screen's own captions.
// And it gives the keyboard that a menu bar took back to the box it took it from.
class AcceleratorGuard : public QObject
{
public:
    explicit AcceleratorGuard(QApplication *app) : QObject(app)
    {
        connect(app, &QApplication::focusChanged, this, &AcceleratorGuard::focusChanged);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        if (e->type() == QEvent::Show) {
            // A drop-down's list dropped, by the screen or by the clerk: it stands alike.
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow())
                if (QComboBox *combo = comboOfDroppedList(w); combo && combo->view() && combo->view()->window() == w)
                    watchDroppedList(combo);
            return false;
        }
        if (e->type() == QEvent::Shortcut)
            return pressesAtOnce(o, static_cast<QShortcutEvent *>(e));
        if (e->type() == QEvent::KeyPress && leavesMenuBar(o, static_cast<QKeyEvent *>(e)))
            return true;
        if (e->type() == QEvent::ShortcutOverride) {
            // The screen's own control wins: the key comes as a key press then.
            auto *k = static_cast<QKeyEvent *>(e);
            if (o == QApplication::focusWidget()) {
                QWidget *from = keysOwner(o, accessKeyOf(*k));
                if (!accessTargets(from, accessKeyOf(*k), from != o).isEmpty()) {
                    k->accept();
                    return true;
                }
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        // An open menu takes Alt+letter as its item's mnemonic.
        if (qobject_cast<QMenu *>(o) || qobject_cast<QMenuBar *>(o))
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == QApplication::focusWidget()) {
            auto *w = static_cast<QWidget *>(o);
            QWidget *from = keysOwner(o, accessKeyOf(*k));
            const QList<AccessTarget> targets = accessTargets(from, accessKeyOf(*k), from != o);
            if (!targets.isEmpty()) {
                // A list that stands over its box closes first, the keyboard back in the box,
                // as the access key of its screen's (or window's) control is worked: a
                // drop-down's list at once; a pick list as Esc closes it, the control worked
                // once the list window is gone and its opener has done with it.
                // The box's check then runs as leaving it for the control would: a value it
                // refuses keeps the keyboard in the box, and the control is not worked.
                if (QWidget *list = from != o ? listWindowOf(w) : nullptr) {
                    const ListOfBox entry = listsOfBoxes().value(list);
                    QPointer<QWidget> box = from;
                    QObject::connect(list, &QObject::destroyed, qApp, [targets, box] {
                        QTimer::singleShot(0, qApp, [targets, box] {
                            if (box && box->isVisible() && leavesForTarget(box, targets))
                                pressAccessTarget(targets, box);
                        });
                    });
                    if (entry.close)
                        entry.close();
                    return true;
                }
                if (auto *combo = qobject_cast<QComboBox *>(from); combo && from != o)
                    combo->hidePopup();
                // With or without a list, a button pressed by its access key takes the box's
                // check first, as a click or Tab leaving the box would.
                if (!leavesForTarget(from, targets))
                    return true;
                pressAccessTarget(targets, from);
                return true;
            }
        }
        return isStrayAccelerator(*k);
    }

    // Where the keys of `o` belong: the drop-down box of a list that stands dropped, or the box a
    // pick list of the program's own stands over (unless the list has a control of its own for
    // `key`), else `o`.
    static QWidget *keysOwner(QObject *o, const QKeySequence &key)
    {
        auto *w = static_cast<QWidget *>(o);
        if (QComboBox *combo = comboOfDroppedList(w))
            return combo;
        if (QWidget *list = listWindowOf(w); list && !key.isEmpty()) {
            for (const QAbstractButton *b : list->findChildren<QAbstractButton *>())
                if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key)
                    return w;
            return listsOfBoxes().value(list).box;
        }
        return w;
    }

    // A button's own access key: pressed now, not by Qt's animated click, which presses it a
    // tenth of a second later (an Enter typed meanwhile would press the default button of its
    // window first: N then Enter answering a question Yes). The box that has the keyboard
    // takes its check first, as leaving it for the button would: a value it refuses keeps
    // the keyboard, and the button is not pressed.
    static bool pressesAtOnce(QObject *o, const QShortcutEvent *e)
    {
        auto *b = qobject_cast<QAbstractButton *>(o);
        if (!b || e->isAmbiguous() || e->key() != b->shortcut() || !b->isEnabled())
            return false;
        if (leavesForButton(QApplication::focusWidget(), b))
            b->click();
        return true;
    }

private:
    // A menu bar holds the keyboard while the clerk walks its titles (Alt alone, or a menu
    // closed with Esc): it took it from a box of its window, and Esc gives it back there.
    // Qt gives it back only while the bar still holds it: a window that took the keyboard
    // meanwhile (a message box, another program) ends the walk, and the keyboard comes
    // back with the window to the bar itself, where no key reaches anything.
    struct Walk
    {
        QPointer<QMenuBar> bar;
        QPointer<QWidget> from;
    };

    // The bar's titles walked by the keyboard: one stands lit.
    static bool walked(const QMenuBar *bar)
    {
        return bar->activeAction() && !QApplication::activePopupWidget();
    }

    QWidget *walkedFrom(const QMenuBar *bar) const
    {
        for (const Walk &w : walks_)
            if (w.bar == bar)
                return w.from;
        return nullptr;
    }

    // The box the keyboard goes back to, where it can take it still.
    QWidget *boxToGoBackTo(const QMenuBar *bar) const
    {
        QWidget *box = walkedFrom(bar);
        return box && box->isVisible() && box->isEnabled() && box->window() == bar->window() ? box : nullptr;
    }

    void focusChanged(QWidget *old, QWidget *now)
    {
        auto *bar = qobject_cast<QMenuBar *>(now);
        if (!bar)
            return;
        if (old && old->window() == bar->window()) {
            // Into the bar from a box of its window, or from another bar of it (the main
            // window's and a screen's both see Alt): the keyboard came from that box.
            auto *otherBar = qobject_cast<QMenuBar *>(old);
            QPointer<QWidget> from = otherBar ? walkedFrom(otherBar) : old;
            walks_.removeIf([bar](const Walk &w) { return !w.bar || !w.from || w.bar == bar; });
            if (from)
                walks_.append({bar, from});
            return;
        }
        // Back with its window: no walk goes on in the bar now; the box has the keyboard.
        if (!bar->activeAction())
            if (QWidget *box = boxToGoBackTo(bar))
                box->setFocus(Qt::MenuBarFocusReason);
    }

    // Esc in a menu bar whose titles are walked leaves the bar for the box the keyboard
    // came from, before a screen that watches its widgets' keys takes the Esc as its own
    // (a screen's Esc asks whether to leave the screen).
    bool leavesMenuBar(QObject *o, const QKeyEvent *k)
    {
        auto *bar = qobject_cast<QMenuBar *>(o);
        if (!bar || o != QApplication::focusWidget() || k->key() != Qt::Key_Escape
            || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !walked(bar))
            return false;
        QWidget *box = boxToGoBackTo(bar);
        if (!box)
            return false;
        box->setFocus(Qt::MenuBarFocusReason); // the bar, losing the keyboard, ends its walk
        return true;
    }

    QList<Walk> walks_;
};

QPointer<AcceleratorGuard> &guard()
{
    static QPointer<AcceleratorGuard> g;
    return g;
}

// Keys that the platform routes to a window no longer shown (a message box or dialog that an
// answer's key closed, to which the keys typed just after that key were already given), and
// every key typed while a KeysWait stands. They are held, with every key after them so that
// their order stays, and each goes in its turn to the window that has the keyboard once it has
// settled in a shown one that may take keys (not a window behind a modal box that is not active
// yet), as the platform gives a key: its shortcuts, a list dropped over it and a modal box over
// it have it as they would. One at a time: a box the one before brings up takes the next. Keys
// held for a while with no window to take them (the program's windows all gone) are dropped.
class KeysOfAGoneWindow : public QObject
{
public:
    explicit KeysOfAGoneWindow(QApplication *app) : QObject(app)
    {
        connect(app, &QGuiApplication::focusWindowChanged, this, &KeysOfAGoneWindow::deliverSoon);
        retry_.setInterval(20);
        connect(&retry_, &QTimer::timeout, this, &KeysOfAGoneWindow::deliverSoon);
    }

    void waitBegins() { ++waits_; }
    void waitEnds()
    {
        if (--waits_ == 0)
            deliverSoon();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type type = e->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            || !o->isWindowType() || e == delivering_)
            return false;
        // (A drop-down's list that a key closes takes the rest of that key itself, as ever.)
        const auto *window = static_cast<QWindow *>(o);
        if (held_.empty() && waits_ == 0 && (window->isVisible() || window->type() == Qt::Popup))
            return false;
        // No shortcut of the window that went (nor of another) takes it now: it is held.
        if (type == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // The release of the key that answered: nothing to deliver.
        if (held_.empty() && type == QEvent::KeyRelease)
            return true;
        held_.emplace_back(static_cast<QKeyEvent *>(e)->clone());
        if (!heldSince_.isValid())
            heldSince_.start();
        deliverSoon();
        return true;
    }

    void customEvent(QEvent *e) override
    {
        if (e->type() != deliverEvent())
            return;
        posted_ = false;
        deliver();
    }

private:
    static QEvent::Type deliverEvent()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    // (As an event of its own, not a timer's step: a key delivered begins the clerk's next
    // action, as a key from the keyboard does.)
    void deliverSoon()
    {
        if (held_.empty() || posted_)
            return;
        posted_ = true;
        QCoreApplication::postEvent(this, new QEvent(deliverEvent()));
    }

    // The window the keyboard has settled in, where it may take keys; null while it has not.
    static QWindow *settledWindow()
    {
        QWindow *to = QGuiApplication::focusWindow();
        if (!to || !to->isVisible())
            return nullptr;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->windowHandle() != to)
            return nullptr;
        return to;
    }

    void deliver()
    {
        if (held_.empty()) {
            retry_.stop();
            return;
        }
        if (waits_ > 0)
            return; // the wait's end delivers them
        QWindow *to = settledWindow();
        if (!to) {
            if (heldSince_.elapsed() > kGiveUpMs) {
                held_.clear();
                heldSince_.invalidate();
                retry_.stop();
            } else if (!retry_.isActive()) {
                retry_.start();
            }
            return;
        }
        retry_.stop();
        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        if (held_.empty())
            heldSince_.invalidate();
        else
            deliverSoon();
        const QEvent *outer = delivering_; // (a key delivered in a box the one before brought up)
        delivering_ = key.get();
        QCoreApplication::sendEvent(to, key.get());
        delivering_ = outer;
    }

    static constexpr qint64 kGiveUpMs = 2000;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QElapsedTimer heldSince_;
    QTimer retry_;
    const QEvent *delivering_ = nullptr;
    bool posted_ = false;
    int waits_ = 0;
};

QPointer<KeysOfAGoneWindow> &keysOfAGoneWindow()
{
    static QPointer<KeysOfAGoneWindow> k;
    return k;
}

// The size of the menus' captions.
constexpr double kMenuPoints = 9;

} // namespace

bool isStrayAccelerator(const QKeyEvent &event)
{
#ifdef Q_OS_MACOS
    // Option composes characters there.
    Q_UNUSED(event);
    return false;
#else
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!(mods & (Qt::AltModifier | Qt::MetaModifier)) || (mods & Qt::ControlModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
#endif
}

void standsAsListOf(QWidget *list, QWidget *box, std::function<void()> close)
{
    if (!list)
        return;
    auto &lists = listsOfBoxes();
    if (!lists.contains(list))
        QObject::connect(list, &QObject::destroyed,
                         [key = static_cast<const QObject *>(list)] { listsOfBoxes().remove(key); });
    lists.insert(list, {box, std::move(close)});
}

KeysWait::KeysWait()
{
    if (KeysOfAGoneWindow *k = keysOfAGoneWindow()) {
        k->waitBegins();
        counted_ = true;
    }
}

KeysWait::~KeysWait()
{
    if (KeysOfAGoneWindow *k = keysOfAGoneWindow(); k && counted_)
        k->waitEnds();
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        // Read as PNG by name: a file given without its format has every image plug-in
        // loaded to guess it, at the program's start.
        for (const int size : {16, 32, 48, 64})
            i.addPixmap(QPixmap(QStringLiteral(":/raridi/icons/raridi-%1.png").arg(size), "PNG"));
        return i;
    }();
    return icon;
}

void prepareApplication()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    if (!guard()) {
        guard() = new AcceleratorGuard(app);
        app->installEventFilter(guard());
    }
    if (!keysOfAGoneWindow()) {
        keysOfAGoneWindow() = new KeysOfAGoneWindow(app);
        app->installEventFilter(keysOfAGoneWindow());
    }
    QApplication::setWindowIcon(programIcon());
    installProgramFonts();
    // The forms are drawn for captions in an 8-point sans serif face: the program's own
    // stand-in for it at that size keeps every caption inside the room its form gives
    // it, whatever face the desktop uses. The menus are in the same face at 9 points,
    // not in the desktop's own font: the menu bar then stays as high as the controls a
    // maximised screen puts into it, and its height (and with it the working area the
    // screens have) is the same on every desktop, whatever face or size its font
    // settings prefer.
    QFont f = QApplication::font();
    f.setFamily(formCaptionFace());
    QFont menus = f;
    if (f.pointSizeF() > 8)
        f.setPointSizeF(8);
    menus.setPointSizeF(kMenuPoints);
    QApplication::setFont(f); // first: it drops the fonts set per class
    QApplication::setFont(menus, "QMenuBar");
    QApplication::setFont(menus, "QMenu");
}

} // namespace raridi::ui
