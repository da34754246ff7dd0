#include "ui/ScreenSwitch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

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

// The screen's window in front, and every window that holds it in front of its own area.
void bringForward(QMdiSubWindow *sub)
{
    QList<QMdiSubWindow *> chain;
    for (QWidget *p = sub; p; p = p->parentWidget())
        if (auto *s = qobject_cast<QMdiSubWindow *>(p))
            chain.prepend(s);
    for (QMdiSubWindow *s : chain) {
        if (s->isMinimized())
            s->showNormal();
        if (QMdiArea *area = s->mdiArea())
            area->setActiveSubWindow(s);
    }
}

} // namespace

ScreenSwitch::ScreenSwitch(QMdiArea *area, QObject *parent) : QObject(parent), area_(area)
{
    if (!qApp)
        return;
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (round_.isEmpty())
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
    bringForward(round_[at_]);
}

bool ScreenSwitch::eventFilter(QObject *watched, QEvent *event)
{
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
