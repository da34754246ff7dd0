#include "ui/ScreenSwitch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace raridi::ui {

namespace {

// The area a window of the area holds screens in, when it holds any now.
QMdiArea *heldArea(const QMdiSubWindow *sub)
{
    QWidget *w = sub->widget();
    QMdiArea *inner = w ? w->findChild<QMdiArea *>() : nullptr;
    return inner && inner->isVisible() && !inner->subWindowList().isEmpty() ? inner : nullptr;
}

// A window that takes the keyboard: something in it does (a picture panel does not).
bool takesKeyboard(const QMdiSubWindow *sub)
{
    const QWidget *w = sub->widget();
    if (!w)
        return false;
    const auto children = w->findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(), [](const QWidget *c) {
        return (c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisible();
    });
}

// The area's screens, and those of the windows in it that hold screens, the most
// recently used first (Qt lists an area's windows by use, the latest last).
void addByUse(QMdiArea *area, QList<QMdiSubWindow *> &out)
{
    const QList<QMdiSubWindow *> subs = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        QMdiSubWindow *sub = *it;
        if (!sub->isVisible())
            continue;
        if (QMdiArea *inner = heldArea(sub))
            addByUse(inner, out);
        else if (sub->widget() && !sub->widget()->findChild<QMdiArea *>() && takesKeyboard(sub))
            out << sub;
    }
}

// The innermost screen window that holds the widget.
QMdiSubWindow *screenOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}

// The window in front of the sub-window's area is maximised, and it is another one: the
// area would maximise the sub-window as it comes to the front.
bool maximisedInFront(const QMdiSubWindow *sub)
{
    const QMdiArea *area = sub->mdiArea();
    const QMdiSubWindow *front = area ? area->activeSubWindow() : nullptr;
    return front && front != sub && front->isMaximized();
}

} // namespace

// The screen's window in front, and every window that holds it in front of its own area,
// with the keyboard in `box`, the box the screen had when it was left.
//
// Where the window in front of an area is maximised, the one coming to the front is
// maximised in its turn. The area would do that itself, restoring the other one first;
// but a window hides for a moment while its state changes, and an active one whose boxes
// show again takes the keyboard back into them: the keyboard would move on through the
// boxes of the screen being left, each box's leave check running, and one that refuses
// (a date left incomplete) would pull the keyboard back into that screen. So the keyboard
// waits in `aside` (a widget that holds no screen), the box takes it straight away (which
// brings its windows to the front), and only then are they maximised; the window that
// was in front stays as it is, behind them.
void bringScreenForward(QMdiSubWindow *sub, QWidget *box, QWidget *aside)
{
    QList<QMdiSubWindow *> chain;
    for (QWidget *p = sub; p; p = p->parentWidget())
        if (auto *s = qobject_cast<QMdiSubWindow *>(p))
            chain.prepend(s);
    QList<bool> maximise;
    for (const QMdiSubWindow *s : chain)
        maximise << maximisedInFront(s);
    if (!box || !sub->isAncestorOf(box))
        box = sub->widget() ? sub->widget()->focusWidget() : nullptr;
    const auto takes = [sub](const QWidget *b) { return b && sub->isAncestorOf(b) && b->isVisible() && b->isEnabled(); };
    if (!maximise.contains(true)) {
        // The areas give their windows the keyboard where they had it.
        for (QMdiSubWindow *s : chain) {
            if (s->isMinimized())
                s->showNormal();
            if (QMdiArea *area = s->mdiArea())
                area->setActiveSubWindow(s);
        }
        // An area whose window in front is that one already gives it nothing (the front
        // panel holding a single screen): the keyboard would stay on the panel's window.
        // The box the screen was left in takes it then.
        const QWidget *now = QApplication::focusWidget();
        if (!(now && sub->isAncestorOf(now)) && takes(box))
            box->setFocus(Qt::OtherFocusReason);
        return;
    }
    aside->setFocus(Qt::OtherFocusReason);
    QList<bool> own;
    for (QMdiSubWindow *s : chain) {
        QMdiArea *area = s->mdiArea();
        own << (area && area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation));
        if (area)
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        if (s->isMinimized())
            s->showNormal();
    }
    if (takes(box))
        box->setFocus(Qt::OtherFocusReason);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        QMdiSubWindow *s = chain[i];
        if (maximise[i] && !s->isMaximized())
            s->showMaximized();
        if (QMdiArea *area = s->mdiArea()) {
            area->setActiveSubWindow(s);
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, own[i]);
        }
    }
    if (takes(box) && QApplication::focusWidget() != box)
        box->setFocus(Qt::OtherFocusReason);
}


ScreenSwitch::ScreenSwitch(QMdiArea *area, QObject *parent) : QObject(parent), area_(area)
{
    if (!qApp)
        return;
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The keyboard that moves while a window changes its state is no use of a screen.
        if (!round_.isEmpty() || windowChanging_)
            return;
        left(old, now);
        used(screenOf(now));
    });
}

ScreenSwitch::~ScreenSwitch()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ScreenSwitch::used(QMdiSubWindow *screen)
{
    used_.removeIf([screen](const QPointer<QMdiSubWindow> &s) { return s.isNull() || s == screen; });
    if (screen)
        used_.prepend(screen);
}

void ScreenSwitch::left(QWidget *box, QWidget *to)
{
    // A window holding the keyboard on its frame (minimised, or pressed on) is no box: its
    // screen keeps the box it was left in.
    if (qobject_cast<QMdiSubWindow *>(box))
        return;
    QMdiSubWindow *screen = screenOf(box);
    if (!screen || screen == screenOf(to))
        return;
    boxes_.removeIf([screen](const LeftIn &l) { return l.screen.isNull() || l.screen == screen; });
    boxes_.append({screen, box});
}

QWidget *ScreenSwitch::boxOf(const QMdiSubWindow *screen) const
{
    for (const LeftIn &l : boxes_)
        if (l.screen == screen)
            return l.box;
    return nullptr;
}

QList<QMdiSubWindow *> ScreenSwitch::screensByUse() const
{
    QList<QMdiSubWindow *> areas;
    if (!area_)
        return areas;
    addByUse(area_, areas);
    // By this program's own account of their use (the areas' own counts the screens a
    // round passed), then those it has not seen used, as the areas have them.
    QList<QMdiSubWindow *> out;
    for (const QPointer<QMdiSubWindow> &s : used_)
        if (s && areas.contains(s.data()))
            out << s.data();
    for (QMdiSubWindow *s : areas)
        if (!out.contains(s))
            out << s;
    // The screen the keyboard is in comes first.
    if (QMdiSubWindow *now = screenOf(QApplication::focusWidget()); now && out.removeOne(now))
        out.prepend(now);
    return out;
}

bool ScreenSwitch::changeWindowState(QMdiSubWindow *sub, QEvent *event)
{
    // The box the keyboard is in is the one its screen has; while the windows change, the
    // keyboard waits aside (see bringScreenForward), and the box has it again afterwards.
    QPointer<QWidget> box = QApplication::focusWidget();
    if (!box || !area_ || !area_->isAncestorOf(box) || !area_->isAncestorOf(sub))
        box = nullptr;
    // The window holds the keyboard itself (minimised, or its title bar pressed on): the
    // box to come back to is the one its screen was left in.
    if (box == sub) {
        QWidget *kept = boxOf(sub);
        if (!kept && sub->widget())
            kept = sub->widget()->focusWidget();
        if (kept && sub->isAncestorOf(kept))
            box = kept;
    }
    if (box)
        left(box, nullptr);
    // The screen takes no keyboard while its window changes: a screen that puts the
    // keyboard into a box of its own as it shows (its first box) would otherwise pull it
    // there from the box it was in, and Qt hands a window restored from minimised the
    // keyboard on its frame, where the keys typed go to no box.
    QPointer<QWidget> screen = box ? sub->widget() : nullptr;
    bool held = false;
    windowChanging_ = true;
    {
        struct Over {
            bool &flag;
            ~Over() { flag = false; }
        } over{windowChanging_};
        if (box)
            area_->setFocus(Qt::OtherFocusReason);
        held = screen && screen->isEnabled() && !screen->isAncestorOf(QApplication::focusWidget());
        if (held)
            screen->setEnabled(false);
        QCoreApplication::sendEvent(sub, event);
        if (held && screen)
            screen->setEnabled(true);
    }
    if (sub->isMinimized())
        showScreenUsedBefore(sub);
    else if (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized)
        raiseWithItsHolders(sub); // in front again of the screen that came in view meanwhile
    if (!box || !box->isVisible() || !box->isEnabled())
        return true;
    // Back in the box, unless the keyboard went on elsewhere meanwhile: to another window,
    // or (the box of another screen) into a screen.
    const QWidget *now = QApplication::focusWidget();
    const bool waiting = now == area_.data() || (sub->isAncestorOf(box) && (now == sub || sub->isAncestorOf(now)));
    if (waiting && now != box)
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

void ScreenSwitch::raiseWithItsHolders(QMdiSubWindow *sub)
{
    for (QWidget *p = sub; p && p != area_.data(); p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(p))
            p->raise();
}

void ScreenSwitch::showScreenUsedBefore(QMdiSubWindow *minimised)
{
    // A screen of the working area's own gives way as its area has it. One that another
    // window holds (the front panel) leaves that window in front, over the screens opened
    // since, showing nothing of its own (the panel's picture) once none of its screens is
    // shown: the screen used before it comes in front of it again.
    QMdiArea *inner = minimised->mdiArea();
    if (!area_ || !inner || inner == area_.data() || !area_->isAncestorOf(inner))
        return;
    for (const QMdiSubWindow *s : inner->subWindowList())
        if (s != minimised && s->isVisible() && !s->isMinimized())
            return;
    for (QMdiSubWindow *s : screensByUse()) {
        if (s == minimised || !s->isVisible() || s->isMinimized() || s->mdiArea() == inner)
            continue;
        bool shown = true; // (not inside a window that is minimised)
        for (QWidget *p = s->parentWidget(); p && p != area_.data() && shown; p = p->parentWidget())
            if (auto *holder = qobject_cast<QMdiSubWindow *>(p))
                shown = !holder->isMinimized();
        if (!shown)
            continue;
        // In view over the window left in front, the keyboard where the minimising left it
        // (a click on the screen takes it there, and the icon restores the other as ever).
        raiseWithItsHolders(s);
        return;
    }
}

bool ScreenSwitch::changeMainWindowState(QWidget *window, QEvent *event)
{
    // The box the keyboard is in, or (the window not active: iconified) the one it has again
    // as the window is active again.
    QPointer<QWidget> box = QApplication::focusWidget();
    if (!box)
        box = window->focusWidget();
    if (box && !area_->isAncestorOf(box))
        box = nullptr;
    windowChanging_ = true;
    {
        struct Over {
            bool &flag;
            ~Over() { flag = false; }
        } over{windowChanging_};
        QCoreApplication::sendEvent(window, event);
    }
    // Back from iconified, the window shows its screens again, and a screen that puts the
    // keyboard into a box of its own as it shows would pull it there: the box it was in has
    // it again (while the window is not active yet, as the window's box for its activation).
    if (!box || !box->isVisible() || !box->isEnabled() || window->focusWidget() == box)
        return true;
    const QWidget *now = QApplication::focusWidget();
    if (!now || now == area_.data() || area_->isAncestorOf(now))
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

void ScreenSwitch::step(int by)
{
    const bool first = round_.isEmpty();
    if (first) {
        for (QMdiSubWindow *s : screensByUse())
            round_ << s;
        at_ = 0;
    }
    round_.removeIf([](const QPointer<QMdiSubWindow> &s) { return s.isNull() || !s->isVisible(); });
    const int n = int(round_.size());
    if (n < 2)
        return;
    // The first step of a round, either way, goes back to the screen used before.
    at_ = first ? 1 : ((at_ + by) % n + n) % n;
    if (QWidget *now = QApplication::focusWidget())
        left(now, nullptr);
    QMdiSubWindow *to = round_[at_];
    bringScreenForward(to, boxOf(to), area_);
}

void ScreenSwitch::clicked(QWidget *on)
{
    if (!area_ || !on || !area_->isAncestorOf(on) || !round_.isEmpty() || windowChanging_
        || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    QMdiSubWindow *sub = screenOf(on);
    // The window that holds screens in an area of its own (the front panel), clicked beside
    // them (its picture, its own area around them), is a blank part of the working area: it
    // takes nothing, and brings none of its screens in front.
    if (!sub || heldArea(sub) || !takesKeyboard(sub))
        return;
    bool inFront = true;
    for (QWidget *p = sub; p && p != area_.data(); p = p->parentWidget()) {
        auto *s = qobject_cast<QMdiSubWindow *>(p);
        if (!s)
            continue;
        if (s->isMinimized())
            return; // its icon's own clicks restore it, as ever
        if (s->mdiArea() && s->mdiArea()->activeSubWindow() != s)
            inFront = false;
    }
    if (!inFront)
        bringScreenForward(sub, boxOf(sub), area_);
}

bool ScreenSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // (Whichever of the widgets under the pointer the press reaches first.)
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            clicked(qobject_cast<QWidget *>(watched));
        return false;
    }
    if (event->type() == QEvent::WindowStateChange && !windowChanging_) {
        // (Its activation is a change of its state too, which hides nothing.)
        constexpr Qt::WindowStates sizes = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        auto *sub = qobject_cast<QMdiSubWindow *>(watched);
        const Qt::WindowStates was = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if (sub && ((was ^ sub->windowState()) & sizes))
            return changeWindowState(sub, event);
        // The main window (the area's own) brought back from iconified.
        if (area_ && watched == area_->window() && (was & Qt::WindowMinimized) && !(area_->window()->windowState() & Qt::WindowMinimized))
            return changeMainWindowState(area_->window(), event);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_Control) {
        if (!round_.isEmpty()) {
            round_.clear(); // a new round begins with the next Tab
            used(screenOf(QApplication::focusWidget()));
        }
        // Before the areas made since (each takes the keys of its own screens first),
        // for the Tab that follows.
        if (event->type() == QEvent::KeyPress)
            qApp->installEventFilter(this);
        return false;
    }
    if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) || !(k->modifiers() & Qt::ControlModifier)
        || (k->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !area_ || !area_->isAncestorOf(w) || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    if (event->type() == QEvent::KeyPress)
        step(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier) ? -1 : 1);
    return true;
}

} // namespace raridi::ui
