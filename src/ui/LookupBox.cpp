#include "ui/LookupBox.h"

#include "db/Connection.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/MsgShown.h"
#include "ui/ReadFailed.h"
#include "ui/UnsavedEntry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace raridi::ui {

LookupBox::LookupBox(QLineEdit *nameBox, QLineEdit *codeBox, LookupBoxConfig config, KeyRouter *router,
                     QAbstractButton *quickAddButton)
    : QObject(nameBox), m_name(nameBox), m_code(codeBox), m_button(quickAddButton), m_router(router),
      m_config(std::move(config))
{
    if (!m_name)
        return;
    m_name->installEventFilter(this);
    if (m_router) {
        m_router->onKey(m_name, Qt::Key_Return, [this] { enter(); });
        m_router->setValidator(m_name, [this] { return resolve(); });
        // F2 opens the list, as a double-click does, unless the screen gives the box a list
        // of its own (its setLookup, before or after this one, is the one that counts).
        if (!m_router->hasLookup(m_name))
            m_router->setLookup(m_name, [this] { openList(); });
    }
    if (m_button) {
        m_button->setFocusPolicy(Qt::ClickFocus); // clickable, but passed over by Tab
        connect(m_button, &QAbstractButton::clicked, this, [this] { runQuickAdd(); });
        if (!quickAddAllowed(false))
            m_button->setEnabled(false);
    }
    connect(m_name, &QLineEdit::textChanged, this, [this] { updateButtonTabStop(); });
}

LookupBox *LookupBox::of(const QWidget *nameBox)
{
    return nameBox ? nameBox->findChild<LookupBox *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool LookupBox::checkAsLeaving(QWidget *box, QWidget *to)
{
    LookupBox *lb = of(box);
    if (!lb || lb->m_router || lb->m_inList || !lb->m_name || KeyRouter::checksNothing(to))
        return true;
    if (lb->resolve())
        return true;
    lb->m_name->setFocus(Qt::OtherFocusReason);
    return false;
}

void LookupBox::setQuickAddTabStopWhenEmpty(bool on)
{
    m_tabStopWhenEmpty = on;
    updateButtonTabStop();
}

void LookupBox::updateButtonTabStop()
{
    if (!m_button || !m_name || !m_tabStopWhenEmpty)
        return;
    m_button->setFocusPolicy(m_name->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool LookupBox::resolve()
{
    return resolution() == Resolution::Resolved;
}

LookupBox::Resolution LookupBox::resolution()
{
    if (!m_name)
        return Resolution::NotFound;
    const QString text = m_name->text().trimmed();
    if (text.isEmpty())
        return Resolution::Resolved;
    // Resolved before and unchanged since: Enter or the focus leaving a box the clerk did not
    // touch is no choice, and the screen hears nothing; the same name typed over again is
    // the clerk's choice once more (isModified: typed since the last resolution).
    if (m_code && !m_resolvedName.isEmpty() && m_name->text() == m_resolvedName &&
        m_code->text() == m_resolvedCode) {
        if (m_name->isModified()) {
            m_name->setModified(false);
            emit resolved(m_resolvedCode, m_resolvedName);
        }
        return Resolution::Resolved;
    }
    if (!m_config.find)
        return Resolution::NotFound;
    // A search that could not read is not "not found", whether find() threw or took the
    // failure quietly: the clerk is told that the text could not be looked up, and the box
    // keeps it.
    const quint64 failuresBefore = db::failedStatementNews().serial;
    std::optional<LookupMatch> match;
    QString unread;
    try {
        match = m_config.find(text);
    } catch (const std::exception &e) {
        unread = readFailureReason(e);
    }
    if (!match && unread.isEmpty()) {
        const db::FailureNews failed = db::failedStatementNews();
        if (failed.serial != failuresBefore)
            unread = failed.message;
    }
    if (!unread.isEmpty()) {
        tellLookupNotRead(text, unread);
        if (m_name) { // the keyboard back in the box, its window the active one again
            if (!m_name->window()->isActiveWindow())
                m_name->window()->activateWindow();
            m_name->setFocus(Qt::OtherFocusReason);
        }
        return Resolution::NotRead;
    }
    if (!match)
        return Resolution::NotFound;
    const bool another = !m_code || m_code->text() != match->code || m_name->isModified();
    if (m_name->text() != match->name)
        m_name->setText(match->name);
    if (m_code)
        m_code->setText(match->code);
    m_resolvedName = m_name->text();
    m_resolvedCode = m_code ? m_code->text() : QString();
    // The row the code box holds already, named by the screen rather than typed, is no change.
    m_name->setModified(false);
    if (another)
        emit resolved(match->code, match->name);
    return Resolution::Resolved;
}

void LookupBox::setOptional(bool on)
{
    m_optional = on;
    // Left blank by its list, the next Enter goes on to the box a choice would lead to,
    // past the quick-add button (a tab stop while the box is blank, which Enter would press).
    if (m_router && m_name)
        m_router->setOptionalBox(m_name, on, m_config.focusAfterChoice);
}

void LookupBox::setFocusAfterChoice(QWidget *w)
{
    m_config.focusAfterChoice = w;
    if (m_optional)
        setOptional(true);
}

void LookupBox::markResolved()
{
    m_resolvedName = m_name ? m_name->text() : QString();
    m_resolvedCode = m_code ? m_code->text() : QString();
}

void LookupBox::openList()
{
    if (!m_name || m_inList)
        return;
    if (m_config.openList) {
        m_inList = true;
        // A choice the list puts into the box is an entry begun, as a name typed is; a
        // stored record that the choice then brings up clears the mark again as it is
        // shown (ui/UnsavedEntry.h).
        const QMetaObject::Connection chosen =
            connect(m_name, &QLineEdit::textChanged, this, [this] { markEntry(m_name); });
        m_config.openList(m_name, m_config.focusAfterChoice);
        disconnect(chosen);
        m_inList = false;
    }
    resolve();
}

void LookupBox::enter()
{
    if (!m_name)
        return;
    const bool blank = m_name->text().trimmed().isEmpty();
    const Resolution found = resolution();
    if (found == Resolution::NotRead)
        return; // said; the list could not be read either
    if (blank || found == Resolution::NotFound) {
        openList();
        return;
    }
    moveOn();
}

void LookupBox::moveOn()
{
    if (m_router) {
        m_router->focusNext(m_name);
        return;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(m_name, &tab);
}

void LookupBox::runQuickAdd()
{
    if (!m_name)
        return;
    if (!m_config.quickAdd || !quickAddAllowed(true)) {
        m_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString name = m_config.quickAdd(m_name);
    if (!m_name)
        return;
    takeQuickAddName(m_name, name, [this](const QString &) { return resolve(); });
}

bool LookupBox::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_name)
        return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            if (m_router)
                return false; // the router routes Enter to enter()
            enter();
            return true;
        }
        if (!m_router && key == Qt::Key_Up && k->modifiers() == Qt::NoModifier) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QApplication::sendEvent(m_name, &back);
            return true;
        }
        const QString text = k->text();
        if (m_upper && text.size() == 1 && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z')) {
            QKeyEvent upper(QEvent::KeyPress, key, k->modifiers(), text.toUpper(), k->isAutoRepeat(), k->count());
            QApplication::sendEvent(m_name, &upper);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        openList();
        return true;
    case QEvent::FocusOut: {
        if (m_router || m_inList)
            return false;
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A Reject button takes the keyboard whatever the box holds.
        if (KeyRouter::checksNothing(QApplication::focusWidget()))
            return false;
        if (!resolve()) {
            QPointer<QLineEdit> box = m_name;
            QTimer::singleShot(0, box, [box] {
                if (box)
                    box->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }
    default:
        return false;
    }
}

QString notListedText(const QString &what, const QString &typed)
{
    const QString name = typed.trimmed();
    return what.trimmed().isEmpty()
               ? QStringLiteral("No Entry \"%1\" In Its List !!!\rChoose one from the list.").arg(name)
               : QStringLiteral("No %1 \"%2\" !!!\rChoose one from the list.").arg(what.trimmed(), name);
}

bool tellNotListedIfSilent(QWidget *refused, int toldBefore)
{
    if (!refused || msgToldBoxesShown() != toldBefore || !refused->isVisible())
        return false;
    QString typed;
    if (auto *combo = qobject_cast<QComboBox *>(refused))
        typed = combo->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(refused); edit && LookupBox::of(edit))
        typed = edit->text();
    if (typed.trimmed().isEmpty())
        return false;
    Msg::information(notListedText(QString(), typed));
    return true;
}

// ---- quick-add windows --------------------------------------------------------------

namespace {
QHash<QString, QuickAddWindow> &quickAddWindows()
{
    static QHash<QString, QuickAddWindow> windows;
    return windows;
}

QuickAddPermission &quickAddPermission()
{
    static QuickAddPermission check;
    return check;
}
} // namespace

void setQuickAddPermission(QuickAddPermission check) { quickAddPermission() = std::move(check); }

bool quickAddAllowed(bool explain)
{
    const QuickAddPermission &check = quickAddPermission();
    return !check || check(explain);
}

void registerQuickAddWindow(const QString &kind, QuickAddWindow window)
{
    if (window)
        quickAddWindows().insert(kind, std::move(window));
    else
        quickAddWindows().remove(kind);
}

bool hasQuickAddWindow(const QString &kind)
{
    return quickAddWindows().contains(kind);
}

QString runQuickAddWindow(const QuickAddRequest &request)
{
    const auto it = quickAddWindows().constFind(request.kind);
    if (it == quickAddWindows().constEnd() || !*it)
        return {};
    return (*it)(request);
}

QString takeQuickAddName(QWidget *box, const QString &name, const std::function<bool(const QString &)> &isThere)
{
    if (!box)
        return {};
    const QString taken = name.trimmed();
    auto put = [box](const QString &text) {
        if (auto *e = qobject_cast<QLineEdit *>(box))
            e->setText(text);
        else if (auto *c = qobject_cast<QComboBox *>(box))
            c->isEditable() ? c->setEditText(text) : c->setCurrentIndex(c->findText(text));
        else
            box->setProperty("text", text);
    };
    put(name);
    const bool kept = !taken.isEmpty() && (!isThere || isThere(taken));
    if (!kept)
        put(QString());
    box->setFocus(Qt::OtherFocusReason);
    return kept ? taken : QString();
}

} // namespace raridi::ui
