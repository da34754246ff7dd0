#include "ui/ScreenRegistry.h"

#include "ui/FocusScroll.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"
#include "ui/SaveStep.h"
#include "ui/ScreenSwitch.h"
#include "ui/UnsavedEntry.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

namespace raridi::ui {

namespace {

// The room a screen has inside the working area: the area less a sub-window's frame, as
// a sub-window of the area's style and font draws it (its title bar and its borders).
QSize roomForScreen(QMdiArea *mdi)
{
    QWidget host;
    host.setStyle(mdi->style());
    host.setFont(mdi->viewport()->font());
    QMdiSubWindow probe(&host);
    probe.ensurePolished();
    const QMargins frame = probe.contentsMargins();
    return mdi->viewport()->size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// The corner of the farthest box a screen of boxes placed by position shows, before the
// screen is shown (boxes kept hidden left out).
QSize placedBoxesExtent(const QWidget *screen)
{
    QRect used;
    for (QObject *o : screen->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow() || (c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        used |= c->geometry();
    }
    return used.isValid() ? QSize(used.right() + 1, used.bottom() + 1) : QSize();
}

// The scroll area around a screen passes its closing on to the screen, so that the
// screen's own closing runs (a number it holds is given up) and may refuse.
class ScreenScrollArea : public QScrollArea
{
protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWidget *screen = widget();
        if (screen && !screen->close()) {
            event->ignore();
            return;
        }
        QScrollArea::closeEvent(event);
    }
};

// A scroll area that holds the screen at its designed size and follows the focus, so
// that Enter moving to a box or button out of sight brings it into view.
QWidget *scrollingHolder(QWidget *screen, QSize designed)
{
    auto *scroll = new ScreenScrollArea;
    scroll->setObjectName(screen->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    takeNoKeyboardByClick(scroll); // the keyboard belongs to the screen's boxes
    scroll->setAttribute(Qt::WA_DeleteOnClose);
    scroll->setWindowTitle(screen->windowTitle());
    if (!screen->windowIcon().isNull())
        scroll->setWindowIcon(screen->windowIcon());
    if (!screen->layout())
        screen->setMinimumSize(designed); // placed boxes: keep every one in reach
    scroll->setWidgetResizable(true);
    scroll->setWidget(screen);
    QObject::connect(screen, &QWidget::windowTitleChanged, scroll, &QWidget::setWindowTitle);
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now))
            return;
        // Once the layouts have placed the box.
        QPointer<QWidget> box = now;
        QTimer::singleShot(0, scroll, [scroll, box] {
            if (box && box->hasFocus())
                scrollToFocusedBox(scroll, box);
        });
    });
    return scroll;
}

// A place of the screen that takes the keyboard: a box, a button, a grid; not the
// scroll area that only holds a form larger than its window.
bool takesKeys(QWidget *screen, QWidget *c)
{
    return c && c != screen && screen->isAncestorOf(c) && c->isEnabled() && c->isVisibleTo(screen)
        && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<QScrollArea *>(c);
}

// The control a place of the chain belongs to: a drop-down or a number box for its own
// editor.
QWidget *controlOf(QWidget *screen, QWidget *c)
{
    for (QWidget *p = c ? c->parentWidget() : nullptr; p && p != screen; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return p;
    return c;
}


// The screen's first stop in its tab chain; with `entryBox`, its first entry box.
QWidget *firstStop(QWidget *screen, bool entryBox)
{
    for (QWidget *c = screen->nextInFocusChain(); c && c != screen; c = c->nextInFocusChain())
        if (takesKeys(screen, c) && (!entryBox || isEntryBox(controlOf(screen, c))))
            return c;
    return nullptr;
}

// The keyboard goes to the screen brought to the front: to the box it had last, else
// to its first stop, unless the screen has put the focus into a box of its own already.
void giveFocus(QWidget *screen)
{
    // A wait or a question that came and went (a progress window, a period dialog)
    // leaves no window of the program active: the screen's window takes the keyboard.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && screen->isVisible())
        screen->window()->activateWindow();
    if (takesKeys(screen, QApplication::focusWidget()))
        return;
    QWidget *target = screen->focusWidget();
    if (!takesKeys(screen, target))
        target = firstStop(screen, false);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// The property of a screen that names the box it opens in.
constexpr const char *kOpeningBox = "raridiOpeningBox";

// Where a screen that has just been built opens: the box it names, else the box it gave
// the focus as it was built.
struct OpeningBox
{
    QPointer<QWidget> box;
    bool named = false;
};

OpeningBox openingBoxOf(QWidget *screen)
{
    if (auto *named = qvariant_cast<QObject *>(screen->property(kOpeningBox)); named && named->isWidgetType())
        return {static_cast<QWidget *>(named), true};
    return {screen->focusWidget(), false};
}

// The keyboard of a screen that has just opened: in the box it names; else in its first
// entry box, in the order Tab walks. The window that shows a screen gives its first
// focus to the first place of its chain that takes any, which may be a tree, a list, a
// grid or a button that the layout put first: such a place keeps the keyboard only when
// it is the box the screen gave the focus as it was built, or when the screen has no
// entry box. An entry box the screen has put the focus into as it showed keeps it.
void giveOpeningFocus(QWidget *screen, const OpeningBox &opening)
{
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && screen->isVisible())
        screen->window()->activateWindow();
    QWidget *now = QApplication::focusWidget();
    QWidget *chosen = opening.box.data();
    if (opening.named && takesKeys(screen, chosen)) {
        if (now != chosen)
            chosen->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (takesKeys(screen, now) && (now == chosen || isEntryBox(controlOf(screen, now))))
        return;
    QWidget *target = takesKeys(screen, chosen) ? chosen : firstStop(screen, true);
    if (!target && takesKeys(screen, now))
        return; // no entry box: the first stop keeps the keyboard
    if (!target) {
        target = screen->focusWidget();
        if (!takesKeys(screen, target))
            target = firstStop(screen, false);
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// Once the opening is over (a menu closing gives the focus back to where it was
// before the menu, a sub-window's activation to its window), the screen still has the
// keyboard, unless a window or list of its own has come up meanwhile or another
// screen has come to the front; after a screen's first opening, where that opening put
// it.
void keepFocus(QWidget *screen, const std::optional<OpeningBox> &opening = std::nullopt)
{
    QPointer<QWidget> s = screen;
    QTimer::singleShot(0, screen, [s, opening] {
        if (!s || !s->isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        QMdiSubWindow *sub = ScreenRegistry::subWindowOf(s);
        if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
            return;
        QWidget *now = QApplication::focusWidget();
        if (now && now->window() != s->window())
            return; // another window took the keyboard
        if (opening)
            giveOpeningFocus(s, *opening);
        else
            giveFocus(s);
    });
}

// The property of a window that opens filling the working area.
constexpr const char *kFillsWorkArea = "raridiFillsWorkArea";
// The property of a window filled while hidden, shown with its sub-window (showWindow).
constexpr const char *kShowWithFrame = "raridiShowWithFrame";

// When the sub-window closes (hides, not minimised), the window that opened it comes
// back to the front with the keyboard, once the closing is over (a level above the
// closed one is enabled again by then). The main window's frameless front panel is
// no opener: the area's own order then stands.
class OpenerReturn : public QObject
{
public:
    OpenerReturn(QMdiSubWindow *sub, QMdiSubWindow *opener) : QObject(sub), sub_(sub), opener_(opener) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == sub_ && event->type() == QEvent::Hide && sub_ && !sub_->isMinimized()) {
            QPointer<QMdiSubWindow> opener = opener_;
            QPointer<QMdiSubWindow> sub = sub_;
            QTimer::singleShot(0, opener.data(), [opener, sub] {
                if (!opener || !opener->isVisible() || !opener->mdiArea() || QApplication::activeModalWidget())
                    return;
                // Shown again: it only hid for a moment (a window maximised or restored
                // hides while it changes), it did not close.
                if (sub && sub->isVisible())
                    return;
                opener->raise();
                opener->mdiArea()->setActiveSubWindow(opener);
                if (QWidget *screen = opener->widget())
                    giveFocus(screen);
            });
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub_;
    QPointer<QMdiSubWindow> opener_;
};

void returnToOpenerOnClose(QMdiSubWindow *sub, QMdiSubWindow *opener)
{
    if (!opener || opener == sub || (opener->windowFlags() & Qt::FramelessWindowHint))
        return;
    sub->installEventFilter(new OpenerReturn(sub, opener));
}

} // namespace

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry *registry = new ScreenRegistry; // lives for the whole run
    return *registry;
}

void ScreenRegistry::registerScreen(const QString &key, const QString &title, Factory factory)
{
    if (!m_entries.contains(key))
        m_order << key;
    Entry &e = m_entries[key];
    e.title = title;
    e.factory = std::move(factory);
    updateActions(key);
}

bool ScreenRegistry::isBound(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    return it != m_entries.constEnd() && bool(it->factory);
}

QString ScreenRegistry::title(const QString &key) const
{
    return m_entries.value(key).title;
}

QStringList ScreenRegistry::keys() const
{
    return m_order;
}

QMdiSubWindow *ScreenRegistry::subWindowOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}

QWidget *ScreenRegistry::open(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->factory)
        return nullptr;
    if (m_guard && !m_guard(key))
        return nullptr;
    if (QWidget *w = it->instance.data()) {
        if (QMdiSubWindow *sub = subWindowOf(w)) {
            sub->show();
            if (sub->isMinimized())
                sub->showNormal();
            sub->move(0, 0); // back to the top left, keeping what is typed in it
            sub->raise();
            // In front as Ctrl+Tab brings it, maximised where the one in front is.
            if (m_mdi && sub->mdiArea() == m_mdi)
                bringScreenForward(sub, w->focusWidget(), m_mdi);
            giveFocus(w);
            keepFocus(w);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
        emit screenOpened(key, w); // the rights of the entry apply again
        return w;
    }
    QWidget *w = nullptr;
    // The key of the factory that runs, given back however the factory ends.
    struct Opening {
        QString &slot;
        QString outer;
        ~Opening() { slot = outer; }
    };
    try {
        const Opening opening{m_opening, std::exchange(m_opening, key)};
        w = it->factory();
    } catch (const std::exception &e) {
        // A screen whose start-up fails (a missing table, say) opens nothing; the menu
        // goes on working.
        Msg::error(QStringLiteral("The screen could not be opened.\n") + readFailureReason(e));
        return nullptr;
    }
    if (!w)
        return nullptr;
    it->instance = w;
    watchForEntry(w, areYouSureText(QStringLiteral("Reject")),
                  !m_entryScreen || m_entryScreen(key) ? EntryScreen::TakesEntries : EntryScreen::ShowsOnly);
    if (w->parentWidget()) {
        // Placed by its factory (a document screen in the main window's front panel):
        // kept as the key's screen, and left where it is.
        const OpeningBox opening = openingBoxOf(w);
        giveOpeningFocus(w, opening);
        keepFocus(w, opening);
        emit screenOpened(key, w);
        return w;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->windowTitle().isEmpty())
        w->setWindowTitle(it->title);
    placeNew(w, true);
    emit screenOpened(key, w);
    return w;
}

void ScreenRegistry::placeNew(QWidget *w, bool screen)
{
    const bool showContent = w->property(kShowWithFrame).toBool();
    const OpeningBox opening = openingBoxOf(w);
    if (m_mdi) {
        // The screen's own size (set by the form, else its layout's wish) plus the frame.
        QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
        const bool fill = w->property(kFillsWorkArea).toBool();
        // A screen larger than the working area scrolls inside its window, so that
        // every box and button can be reached on a small display.
        QWidget *content = w;
        const QSize room = roomForScreen(m_mdi);
        // A laid-out screen shrinks to its layout's smallest size; boxes placed by
        // position need the room up to the farthest of them.
        QSize needed = w->layout() ? w->minimumSizeHint().expandedTo(w->minimumSize()) : wanted;
        if (!w->layout()) {
            const QSize used = placedBoxesExtent(w);
            if (used.isValid())
                needed = used.boundedTo(wanted.expandedTo(QSize(1, 1))).expandedTo(w->minimumSize());
            // A form larger than the room whose boxes all stand within it is empty beyond
            // them: it opens cut to its boxes (and a margin below or beside them), whole in
            // its window, rather than scrolling over the empty part.
            if (used.isValid() && m_mdi->isVisible() && !room.isEmpty() && used.width() <= room.width()
                && used.height() <= room.height()
                && (needed.width() > room.width() || needed.height() > room.height())) {
                const int margin = w->fontMetrics().height() / 2;
                QSize cut = needed;
                if (cut.width() > room.width())
                    cut.setWidth(std::min(used.width() + margin, room.width()));
                if (cut.height() > room.height())
                    cut.setHeight(std::min(used.height() + margin, room.height()));
                w->setMinimumSize(w->minimumSize().boundedTo(cut));
                w->resize(cut);
                wanted = needed = cut;
            }
        }
        if (m_mdi->isVisible() && !room.isEmpty()
            && (needed.width() > room.width() || needed.height() > room.height())) {
            content = scrollingHolder(w, needed);
            // Room for the scroll bar beside (or below) the screen where the area has it.
            const int bar = m_mdi->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, content);
            if (needed.height() > room.height())
                wanted.rwidth() += bar;
            if (needed.width() > room.width())
                wanted.rheight() += bar;
            wanted = wanted.boundedTo(room);
        }
        // The window in front now is the one this opens from: it comes back when this closes.
        QMdiSubWindow *opener = m_mdi->activeSubWindow();
        // Over a maximised window the new one opens maximised. The area would restore the
        // other one first; a window hides for a moment while its state changes, which would
        // walk the keyboard through the boxes of the screen in front (each box's leave check
        // running, a date begun there pulling the keyboard back). So, as Ctrl+Tab brings a
        // screen forward (ui/ScreenSwitch.h), the keyboard waits aside, the new screen takes it
        // in front as it is, and only then is it maximised; the other one stays as it is,
        // behind it, with the box it was left in.
        const bool overMaximised = opener && opener->isMaximized();
        const bool dontMaximise = m_mdi->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        if (overMaximised) {
            if (QWidget *now = QApplication::focusWidget(); now && opener->isAncestorOf(now))
                m_mdi->setFocus(Qt::OtherFocusReason);
            m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        }
        QMdiSubWindow *sub = m_mdi->addSubWindow(content);
        takeNoKeyboardByClick(sub);
        returnToOpenerOnClose(sub, opener);
        if (showContent)
            w->setVisible(true); // filled while hidden: shown with its frame, not an empty one
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The screen closing itself takes its sub-window with it.
        QPointer<QMdiSubWindow> subPtr = sub;
        connect(w, &QObject::destroyed, sub, [subPtr] {
            if (subPtr)
                subPtr->close();
        });
        sub->move(0, 0);
        sub->show();
        if (fill)
            sub->resize(m_mdi->viewport()->size());
        else if (wanted.isValid() && !wanted.isEmpty())
            sub->resize((wanted + (sub->size() - content->size())).boundedTo(m_mdi->viewport()->size()));
        sub->raise();
        m_mdi->setActiveSubWindow(sub);
        if (screen)
            giveOpeningFocus(w, opening);
        else
            giveFocus(w);
        if (overMaximised) {
            sub->showMaximized();
            m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, dontMaximise);
        }
        if (screen)
            keepFocus(w, opening);
        else
            keepFocus(w);
    } else {
        w->move(0, 0);
        w->show();
        w->raise();
        w->activateWindow();
    }
}

QMdiSubWindow *ScreenRegistry::showWindow(QWidget *w)
{
    if (!w)
        return nullptr;
    if (QMdiSubWindow *sub = subWindowOf(w)) {
        // Shown already: brought to the front as it is (maximised where the one in front is).
        sub->show();
        sub->raise();
        if (m_mdi && sub->mdiArea() == m_mdi)
            bringScreenForward(sub, w->focusWidget(), m_mdi);
        else if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        w->show();
        giveFocus(w);
        return sub;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty(kShowWithFrame, true);
    watchForEntry(w, areYouSureText(QStringLiteral("Reject")), EntryScreen::ShowsOnly);
    placeNew(w);
    return subWindowOf(w);
}

void ScreenRegistry::setOpeningBox(QWidget *screen, QWidget *box)
{
    if (screen && box && screen->isAncestorOf(box))
        screen->setProperty(kOpeningBox, QVariant::fromValue(static_cast<QObject *>(box)));
}

void ScreenRegistry::setFillsWorkArea(QWidget *w)
{
    if (w)
        w->setProperty(kFillsWorkArea, true);
}

void ScreenRegistry::focusBack(QWidget *box)
{
    if (!box)
        return;
    auto now = [](QWidget *b) {
        if (!b->isVisible() || !b->isEnabled() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        if (QMdiSubWindow *sub = subWindowOf(b)) {
            if (QMdiArea *mdi = sub->mdiArea(); mdi && mdi->activeSubWindow() != sub) {
                sub->raise();
                mdi->setActiveSubWindow(sub);
            }
        }
        if (!b->window()->isActiveWindow())
            b->window()->activateWindow();
        b->setFocus(Qt::OtherFocusReason);
    };
    now(box);
    QPointer<QWidget> b = box;
    QTimer::singleShot(0, box, [b, now] {
        if (!b || b->hasFocus())
            return;
        // Unless another window (a dialog, a preview) has taken the keyboard meanwhile.
        QWidget *active = QApplication::activeWindow();
        QWidget *focus = QApplication::focusWidget();
        if ((active && active != b->window()) || (focus && focus->window() != b->window()))
            return;
        now(b);
    });
}

QWidget *ScreenRegistry::openInstance(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? nullptr : it->instance.data();
}

void ScreenRegistry::closeScreen(QWidget *screen)
{
    if (!screen)
        return;
    if (QMdiSubWindow *sub = subWindowOf(screen))
        sub->close();
    else
        screen->window()->close();
}

void ScreenRegistry::close(const QString &key)
{
    if (QWidget *w = openInstance(key))
        closeScreen(w);
}

void ScreenRegistry::setMdiArea(QMdiArea *area)
{
    m_mdi = area;
}

QMdiArea *ScreenRegistry::mdiArea() const
{
    return m_mdi.data();
}

void ScreenRegistry::setOpenGuard(OpenGuard guard)
{
    m_guard = std::move(guard);
}

void ScreenRegistry::setEntryScreenTest(EntryScreenTest test)
{
    m_entryScreen = std::move(test);
}

void ScreenRegistry::registerDocumentOpener(const QString &kind, const QString &screenKey, DocumentOpener opener)
{
    m_openers.insert(kind, Opener{screenKey, std::move(opener)});
}

void ScreenRegistry::registerDocumentOpener(const QString &kind, DocumentOpener opener)
{
    registerDocumentOpener(kind, QString(), std::move(opener));
}

bool ScreenRegistry::hasDocumentOpener(const QString &kind) const
{
    const auto it = m_openers.constFind(kind);
    return it != m_openers.constEnd() && bool(it->open);
}

QString ScreenRegistry::documentScreenKey(const QString &kind) const
{
    return m_openers.value(kind).screenKey;
}

bool ScreenRegistry::openDocument(const QString &kind, const QString &docNo, QWidget *caller, int mode)
{
    const auto it = m_openers.constFind(kind);
    if (it == m_openers.constEnd() || !it->open)
        return false;
    const Opener opener = *it; // a copy: the opener may register others
    // The screen's Open right, as the menu asks it.
    if (m_guard && !opener.screenKey.isEmpty() && !m_guard(opener.screenKey))
        return true;
    opener.open(docNo, caller, mode);
    return true;
}

void ScreenRegistry::bindAction(QAction *action, const QString &key)
{
    if (!action)
        return;
    m_actions.append({QPointer<QAction>(action), key});
    connect(action, &QAction::triggered, this, [this, key] { open(key); });
    action->setEnabled(isBound(key));
}

void ScreenRegistry::updateActions(const QString &key)
{
    const bool bound = isBound(key);
    for (int i = m_actions.size() - 1; i >= 0; --i) {
        QAction *a = m_actions[i].first.data();
        if (!a) {
            m_actions.removeAt(i);
            continue;
        }
        if (m_actions[i].second == key)
            a->setEnabled(bound);
    }
}

void ScreenRegistry::clear()
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (QWidget *w = it->instance.data()) {
            QMdiSubWindow *sub = subWindowOf(w);
            delete (sub ? static_cast<QWidget *>(sub) : w);
        }
    const QStringList old = m_order;
    m_entries.clear();
    m_order.clear();
    m_openers.clear();
    m_guard = nullptr;
    for (const QString &k : old)
        updateActions(k);
}

void takeNoKeyboardByClick(QWidget *holder)
{
    if (holder)
        holder->setFocusPolicy(Qt::NoFocus);
}

} // namespace raridi::ui
