#include "ui/ScreenRegistry.h"

#include "ui/Msg.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace raridi::ui {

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
            if (m_mdi)
                m_mdi->setActiveSubWindow(sub);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
        emit screenOpened(key, w); // the rights of the entry apply again
        return w;
    }
    QWidget *w = nullptr;
    try {
        w = it->factory();
    } catch (const std::exception &e) {
        // A screen whose start-up fails (a missing table, say) opens nothing; the menu
        // goes on working.
        Msg::error(QStringLiteral("The screen could not be opened.\n") + QString::fromUtf8(e.what()));
        return nullptr;
    }
    if (!w)
        return nullptr;
    it->instance = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->windowTitle().isEmpty())
        w->setWindowTitle(it->title);
    if (m_mdi) {
        // The screen's own size (set by the form, else its layout's wish) plus the frame.
        const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The screen closing itself takes its sub-window with it.
        QPointer<QMdiSubWindow> subPtr = sub;
        connect(w, &QObject::destroyed, sub, [subPtr] {
            if (subPtr)
                subPtr->close();
        });
        sub->move(0, 0);
        sub->show();
        if (wanted.isValid() && !wanted.isEmpty())
            sub->resize(wanted + (sub->size() - w->size()));
        sub->raise();
        m_mdi->setActiveSubWindow(sub);
    } else {
        w->move(0, 0);
        w->show();
        w->raise();
        w->activateWindow();
    }
    emit screenOpened(key, w);
    return w;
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

void ScreenRegistry::registerDocumentOpener(const QString &kind, DocumentOpener opener)
{
    m_openers.insert(kind, std::move(opener));
}

bool ScreenRegistry::hasDocumentOpener(const QString &kind) const
{
    const auto it = m_openers.constFind(kind);
    return it != m_openers.constEnd() && bool(*it);
}

bool ScreenRegistry::openDocument(const QString &kind, const QString &docNo, QWidget *caller, int mode)
{
    const auto it = m_openers.constFind(kind);
    if (it == m_openers.constEnd() || !*it)
        return false;
    const DocumentOpener opener = *it; // a copy: the opener may register others
    opener(docNo, caller, mode);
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

} // namespace raridi::ui
