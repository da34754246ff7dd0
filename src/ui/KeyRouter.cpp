#include "ui/KeyRouter.h"

#include "ui/FocusEntry.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/MsgShown.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace raridi::ui {

KeyRouter::KeyRouter(QWidget *root) : QObject(root), m_root(root)
{
    if (root) {
        isWhole(root);
        // Keys that no widget of the screen took come up to the screen: Enter on a push
        // button the router has no role for is caught there.
        root->installEventFilter(this);
    }
}

void KeyRouter::install(QWidget *w)
{
    if (!w || m_installed.contains(w))
        return;
    m_installed.insert(w);
    isWhole(w);
    w->installEventFilter(this);
    // Keys and double-clicks of a combo or spin box arrive at its inner line edit.
    QLineEdit *inner = nullptr;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        inner = combo->lineEdit();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        inner = spin->findChild<QLineEdit *>();
    if (inner && !m_installed.contains(inner)) {
        m_installed.insert(inner);
        m_owner.insert(inner, w);
        inner->installEventFilter(this);
    }
}

QWidget *KeyRouter::owner(QObject *o) const
{
    if (QWidget *w = m_owner.value(o))
        return w;
    return qobject_cast<QWidget *>(o);
}

void KeyRouter::setFields(const QList<QWidget *> &fields, int nav)
{
    m_order.clear();
    for (QWidget *w : fields)
        addField(w, nav);
}

void KeyRouter::addField(QWidget *w, int nav)
{
    if (!w)
        return;
    m_order.append(w);
    m_nav.insert(w, nav);
    install(w);
}

void KeyRouter::setNavigation(QWidget *w, int nav)
{
    if (!w)
        return;
    m_nav.insert(w, nav);
    install(w);
}

QList<QWidget *> KeyRouter::fields() const
{
    QList<QWidget *> out;
    for (const auto &p : m_order)
        if (p)
            out << p.data();
    return out;
}

void KeyRouter::onKey(QWidget *w, int key, Callback cb)
{
    if (!w)
        return;
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    if (cb)
        m_keys[w].insert(key, std::move(cb));
    else
        m_keys[w].remove(key);
    install(w);
}

void KeyRouter::setLookup(QWidget *w, Callback cb)
{
    if (!w)
        return;
    m_lookup.insert(w, std::move(cb));
    install(w);
}

void KeyRouter::setRecordKeys(QWidget *w, Callback insert, Callback pageUp, Callback pageDown)
{
    if (insert)
        onKey(w, Qt::Key_Insert, std::move(insert));
    if (pageUp)
        onKey(w, Qt::Key_PageUp, std::move(pageUp));
    if (pageDown)
        onKey(w, Qt::Key_PageDown, std::move(pageDown));
}

void KeyRouter::setButtons(const QList<QAbstractButton *> &buttons, QWidget *escTarget)
{
    for (QAbstractButton *b : buttons) {
        if (!b)
            continue;
        m_escTarget.insert(b, escTarget);
        install(b);
    }
}

void KeyRouter::setLineOk(QAbstractButton *ok, const QList<QWidget *> &boxes, QWidget *after)
{
    if (!ok)
        return;
    LineOk line;
    for (QWidget *b : boxes)
        if (b)
            line.boxes << b;
    line.after = after;
    m_lineOks.insert(ok, line);
    install(ok);
}

bool KeyRouter::isBlank(const QWidget *box)
{
    if (!box)
        return true;
    if (auto *date = qobject_cast<const MaskedDateEdit *>(box))
        return date->isBlank();
    if (auto *edit = qobject_cast<const QLineEdit *>(box)) {
        // A box with an input mask keeps the mask's separators ("/") when nothing is typed.
        if (!edit->inputMask().isEmpty()) {
            const QString t = edit->text();
            return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
        }
        // An amount box shows a nought ("0.00") once left empty: that is no amount typed.
        static const QRegularExpression nought(QStringLiteral("^0*\\.?0*$"));
        return nought.match(edit->text().trimmed()).hasMatch();
    }
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText().trimmed().isEmpty();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->text().trimmed().isEmpty();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText().trimmed().isEmpty();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText().trimmed().isEmpty();
    if (auto *tick = qobject_cast<const QCheckBox *>(box))
        return !tick->isChecked();
    return true;
}

bool KeyRouter::lineIsBlank(const LineOk &line)
{
    return std::all_of(line.boxes.begin(), line.boxes.end(), [](const QPointer<QWidget> &box) { return isBlank(box); });
}

void KeyRouter::goPastLine(QWidget *ok, const LineOk &line)
{
    if (QWidget *after = line.after) {
        // On a page of tabs behind the one shown: that page comes to the front.
        for (QWidget *page = after; page && page != m_root; page = page->parentWidget())
            for (QWidget *p = page->parentWidget(); p && p != m_root; p = p->parentWidget())
                if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                    if (tabs->indexOf(page) >= 0)
                        tabs->setCurrentWidget(page);
                    break;
                }
        if (canTakeFocus(after)) {
            after->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focusNext(ok);
}

bool KeyRouter::passBlankLine(QWidget *ok)
{
    const auto line = m_lineOks.constFind(ok);
    if (line == m_lineOks.constEnd() || !lineIsBlank(*line))
        return false;
    goPastLine(ok, *line);
    return true;
}

bool KeyRouter::isLineBox(const QWidget *box) const
{
    for (const LineOk &line : m_lineOks)
        for (const auto &b : line.boxes)
            if (b == box)
                return true;
    return false;
}

bool KeyRouter::passBlankLineFrom(QWidget *box)
{
    for (auto it = m_lineOks.constBegin(); it != m_lineOks.constEnd(); ++it) {
        if (!it->boxes.contains(box))
            continue;
        if (!lineIsBlank(*it))
            return false;
        const LineOk line = *it; // a copy: the focus move may change the router
        goPastLine(it.key(), line);
        return true;
    }
    return false;
}

void KeyRouter::setOptionalBox(QWidget *box, bool optional, QWidget *after)
{
    if (!box)
        return;
    if (!optional) {
        m_optionalBoxes.remove(box);
        return;
    }
    m_optionalBoxes.insert(box, after);
    install(box);
}

bool KeyRouter::passOptionalBox(QWidget *box)
{
    const auto it = m_optionalBoxes.constFind(box);
    if (it == m_optionalBoxes.constEnd())
        return false;
    // A box whose choice leaves the keyboard in it goes on to the field after it.
    if (QWidget *after = *it; after != box && canTakeFocus(after))
        after->setFocus(Qt::TabFocusReason);
    else
        focusNext(box);
    return true;
}

void KeyRouter::lineRefusedAsDuplicate(QWidget *box)
{
    if (!box)
        return;
    sendBackToCorrect(box);
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    } else if (auto *date = qobject_cast<MaskedDateEdit *>(box)) {
        date->setText(QString());
    } else if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->clear();
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box)) {
        spin->clear();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->clear();
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        rich->clear();
    }
    if (isLineBox(box))
        m_leftBlank = box;
}

bool KeyRouter::lineOfBoxIsBlank(const QWidget *box) const
{
    for (const LineOk &line : m_lineOks)
        for (const auto &b : line.boxes)
            if (b == box)
                return lineIsBlank(line);
    return false;
}

bool KeyRouter::goesPastLine(const QWidget *box) const
{
    return box && m_leftBlank == box && lineOfBoxIsBlank(box);
}

void KeyRouter::setFocusHook(FocusHook hook)
{
    m_focusHook = std::move(hook);
}

void KeyRouter::watchFocus(QWidget *w)
{
    install(w);
}

void KeyRouter::setValidator(QWidget *w, Validator check)
{
    if (!w)
        return;
    if (check)
        m_validators.insert(w, std::move(check));
    else
        m_validators.remove(w);
    install(w);
}

void KeyRouter::sendRefusalTo(QWidget *box)
{
    m_refusalTo = box;
}

void KeyRouter::setCausesValidation(QWidget *w, bool on)
{
    if (!w)
        return;
    if (on)
        m_noValidation.remove(w);
    else
        m_noValidation.insert(w);
}

bool KeyRouter::canTakeFocus(QWidget *w) const
{
    if (!w || !m_root || w == m_root || !m_root->isAncestorOf(w))
        return false;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() || w->focusProxy())
        return false;
    // Hidden (or on a hidden page): not reachable. Before the screen is first shown
    // every widget counts as hidden, so look at what would show.
    return w->isVisibleTo(m_root);
}

QWidget *KeyRouter::step(QWidget *from, bool forward) const
{
    QList<QWidget *> order;
    for (const auto &p : m_order)
        if (p)
            order << p.data();
    const int at = order.indexOf(from);
    if (at >= 0) {
        const int n = int(order.size());
        for (int i = 1; i < n; ++i) {
            QWidget *w = order[(at + (forward ? i : n - i)) % n];
            if (canTakeFocus(w))
                return w;
        }
        return nullptr;
    }
    // Not in the order: the focus chain, kept within the screen.
    QWidget *w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (canTakeFocus(w))
            return w;
    }
    return nullptr;
}

bool KeyRouter::focusNext(QWidget *from)
{
    QWidget *to = step(from, true);
    if (!to)
        return false;
    to->setFocus(Qt::TabFocusReason);
    return true;
}

bool KeyRouter::focusPrevious(QWidget *from)
{
    QWidget *to = step(from, false);
    if (!to)
        return false;
    to->setFocus(Qt::BacktabFocusReason);
    return true;
}

bool KeyRouter::handleKey(QWidget *w, int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    mods &= ~Qt::KeypadModifier;
    // A blank line's Ok goes on past the line, also where the Ok has an Enter of its own.
    if (key == Qt::Key_Return && mods == Qt::NoModifier && passBlankLine(w))
        return true;
    // A box of a blank line (or a box that may stay blank) whose list its last Enter
    // opened left it blank (Esc, or a list without rows): this Enter goes on past the line
    // (or the box), instead of the list again.
    if (key == Qt::Key_Return && mods == Qt::NoModifier && m_leftBlank == w) {
        m_leftBlank = nullptr;
        if (isBlank(w) && (passBlankLineFrom(w) || passOptionalBox(w)))
            return true;
    }
    const auto keys = m_keys.constFind(w);
    if (keys != m_keys.constEnd()) {
        const auto cb = keys->constFind(key);
        if (cb != keys->constEnd() && mods == Qt::NoModifier) {
            const Callback run = *cb; // a copy: the callback may change the router
            QPointer<QWidget> box = w;
            const QPointer<QWidget> window = w->window();
            const int told = msgToldBoxesShown();
            run();
            // Refused with a message, the keyboard left in a box of the screen (the key's own
            // box, or the one the refusal named): that box is sent back to be corrected.
            if (msgToldBoxesShown() != told && window && window->isVisible()) {
                QWidget *now = window->focusWidget();
                if (now && m_root && (now == m_root || m_root->isAncestorOf(now)))
                    sendBackToCorrect(now);
            }
            // Still in the box and the box still blank: its list gave it nothing.
            if (key == Qt::Key_Return && box && (isLineBox(box) || m_optionalBoxes.contains(box)) && isBlank(box)
                && box->window()->focusWidget() == box)
                m_leftBlank = box;
            return true;
        }
    }
    if (mods != Qt::NoModifier)
        return false;
    if (key == Qt::Key_F2) {
        const auto it = m_lookup.constFind(w);
        if (it != m_lookup.constEnd() && *it) {
            const Callback run = *it;
            run();
            return true;
        }
    }
    const auto button = m_escTarget.constFind(w);
    if (button != m_escTarget.constEnd()) {
        if (key == Qt::Key_Escape && *button) {
            (*button)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Return) {
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                b->click();
            return true;
        }
    }
    // Enter presses a push button, also one that is a field of the order.
    if (key == Qt::Key_Return && pressButton(w))
        return true;
    const int nav = m_nav.value(w, NoMove);
    if (key == Qt::Key_Return && (nav & EnterMoves)) {
        focusNext(w);
        return true;
    }
    if (key == Qt::Key_Up && (nav & UpMoves)) {
        focusPrevious(w);
        return true;
    }
    return false;
}

void KeyRouter::validateOnFocusOut(QWidget *w)
{
    validateLeaving(w, QApplication::focusWidget()); // already the new focus widget
}

void KeyRouter::checkLeftUnchecked(QWidget *w, Qt::FocusReason reason)
{
    QWidget *box = m_leftUnchecked;
    if (!box || m_validating)
        return;
    if (!box->isVisible() || !w->window()->isVisible()) {
        // The window is closing (Reject answered Yes): nothing is left to check.
        m_leftUnchecked = nullptr;
        return;
    }
    // Only the clerk going on (a click, Tab, a button's letter) checks the box; the keyboard
    // put somewhere by the program (a window closing or coming back, a screen that clears
    // itself) is no move of hers.
    if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
        && reason != Qt::ShortcutFocusReason)
        return;
    if (w == box || box->isAncestorOf(w)) {
        // Back in the box: its own leaving checks it.
        m_leftUnchecked = nullptr;
        return;
    }
    if (checksNothing(w))
        return;
    m_leftUnchecked = nullptr;
    validateLeaving(box, w);
}

void KeyRouter::validateLeaving(QWidget *w, QWidget *next)
{
    if (m_validating)
        return;
    const auto check = m_validators.constFind(w);
    if (check == m_validators.constEnd() || !*check)
        return;
    if (!next || !m_root || !m_root->isAncestorOf(next) || next == w || w->isAncestorOf(next))
        return;
    if (checksNothing(next)) {
        // Reject, Esc's button and the like take the keyboard without the box's check; the
        // box is checked when the keyboard goes on from there to anything but the box itself
        // (Reject answered No, then Accept or another box).
        m_leftUnchecked = w;
        return;
    }
    const Validator run = *check;
    const int told = msgToldBoxesShown();
    m_refusalTo = nullptr;
    if (run())
        return;
    // A look-up left (a click elsewhere, Tab) holding a name its list lacks is refused in words.
    const bool refusedInWords = msgToldBoxesShown() != told || tellNotListedIfSilent(w, told);
    // Where the refusal sends the keyboard: a box of the screen it named, else back.
    QPointer<QWidget> back = w;
    if (m_refusalTo && refusedInWords && m_root && m_root->isAncestorOf(m_refusalTo))
        back = m_refusalTo;
    m_refusalTo = nullptr;
    // Refused: the widget that took the focus gets no click or key from this gesture,
    // and the focus returns once the focus change is over.
    m_blockTarget = next;
    if (!m_installed.contains(next)) {
        m_installed.insert(next);
        next->installEventFilter(this);
    }
    // The box the focus was going to drops no list as it takes the keyboard on the way, and what
    // the clerk types after the refusal (its message's OK) goes to the box the keyboard goes
    // back to.
    auto going = std::make_shared<GoingBackToCorrect>(back);
    QTimer::singleShot(0, this, [this, back, refusedInWords, going]() mutable {
        m_validating = true;
        if (back && refusedInWords)
            sendBackToCorrect(back); // its refused text selected, to be typed over
        else if (back)
            back->setFocus(Qt::OtherFocusReason);
        m_validating = false;
        m_blockTarget = nullptr;
        going.reset();
    });
}

bool KeyRouter::checkAsLeaving(QWidget *box, QWidget *to)
{
    for (QWidget *p = box; p; p = p->parentWidget()) {
        for (KeyRouter *r : p->findChildren<KeyRouter *>(QString(), Qt::FindDirectChildrenOnly))
            if (r->m_validators.contains(box))
                return r->checkLeaving(box, to);
        if (p->isWindow())
            break;
    }
    return true;
}

bool KeyRouter::checksNothing(const QWidget *to)
{
    if (!to)
        return false;
    // The routers of the window `to` is in, each a child of a widget on its way up: a screen
    // may route some boxes by a router of its own and others by one of a panel.
    QWidget *window = to->window();
    const QList<KeyRouter *> routers = window->findChildren<KeyRouter *>();
    for (const QWidget *p = to; p; p = p->parentWidget()) {
        for (const KeyRouter *r : routers)
            if (r->m_noValidation.contains(const_cast<QWidget *>(p)))
                return true;
        if (p->isWindow())
            break;
    }
    return false;
}

bool KeyRouter::checkLeaving(QWidget *w, QWidget *to)
{
    const auto check = m_validators.constFind(w);
    if (m_validating || check == m_validators.constEnd() || !*check || !m_root || !isWhole(m_root))
        return true;
    if (checksNothing(to))
        return true;
    const Validator run = *check;
    const int told = msgToldBoxesShown();
    m_refusalTo = nullptr;
    if (run())
        return true;
    const bool refusedInWords = msgToldBoxesShown() != told;
    QPointer<QWidget> back = w;
    if (m_refusalTo && refusedInWords && m_root->isAncestorOf(m_refusalTo))
        back = m_refusalTo;
    m_refusalTo = nullptr;
    m_validating = true;
    if (back && refusedInWords)
        sendBackToCorrect(back);
    else if (back)
        back->setFocus(Qt::OtherFocusReason);
    m_validating = false;
    return false;
}

// False while the object is being destroyed: its own class's part is gone already,
// so it reads as one of its base classes. Events that arrive then (the focus leaving a
// widget that is being deleted) must not reach the screen's callbacks, whose data may
// be gone. Widgets are whole when installed, so their class then is the reference; the
// screen may still be under construction when the router is made, so for it the most
// derived class seen so far counts.
bool KeyRouter::isWhole(QObject *o)
{
    if (o == m_root.data()) {
        const QMetaObject *now = o->metaObject();
        const QMetaObject *&seen = m_classOf[o];
        if (!seen || now->inherits(seen)) {
            seen = now;
            return true;
        }
        return false;
    }
    const std::type_info *&type = m_typeOf[o];
    if (!type) {
        type = &typeid(*o);
        return true;
    }
    return *type == typeid(*o);
}

bool KeyRouter::pressButton(QWidget *w)
{
    auto *b = qobject_cast<QPushButton *>(w);
    if (!b || !b->isEnabled() || !b->isVisible())
        return false;
    b->click();
    return true;
}

bool KeyRouter::eventFilter(QObject *o, QEvent *e)
{
    if (!m_root || !isWhole(m_root) || !isWhole(o))
        return false;
    if (o == m_root.data() && !m_installed.contains(o)) {
        // The screen itself: a key that came up from a push button of the screen that
        // did not take it (one the router was given no role for).
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        QWidget *f = QApplication::focusWidget();
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier)
            || !f || !m_root->isAncestorOf(f) || m_installed.contains(f))
            return false;
        return pressButton(f);
    }
    if (m_blockTarget && o == m_blockTarget.data()) {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    QWidget *w = owner(o);
    if (!w)
        return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        return handleKey(w, k->key(), k->modifiers());
    }
    case QEvent::ShortcutOverride: {
        // Keys the router handles must reach it even where a shortcut uses them.
        auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key() == Qt::Key_Enter ? int(Qt::Key_Return) : k->key();
        if (m_keys.value(w).contains(key)) {
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        const auto it = m_lookup.constFind(w);
        if (it != m_lookup.constEnd() && *it) {
            const Callback run = *it;
            run();
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A popup, or the window losing the activation, is no move between fields (a
        // window that is activated does put the focus into its field).
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        const bool in = e->type() == QEvent::FocusIn;
        // A line's drop-down box whose list closed over it with nothing chosen (Esc): the
        // next Enter goes on past the blank line, as after any list that left its box blank.
        if (in && o == w && reason == Qt::PopupFocusReason && qobject_cast<QComboBox *>(w) && lineOfBoxIsBlank(w))
            m_leftBlank = w;
        if (o != w || reason == Qt::PopupFocusReason || (!in && reason == Qt::ActiveWindowFocusReason))
            return false;
        if (m_leftBlank == w) {
            // The clerk moved on to another box of the screen, or moved back into this one
            // (Tab, a click): Enter opens the list again. The keyboard only gone away and
            // come back (a menu, another screen, a message) finds the box as it left it.
            const QWidget *next = QApplication::focusWidget();
            const bool moved = in ? reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                        || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason
                                  : next && m_root && m_root->isAncestorOf(next);
            if (moved)
                m_leftBlank = nullptr;
        }
        if (m_focusHook)
            m_focusHook(w, in);
        if (in)
            checkLeftUnchecked(w, reason);
        else
            validateOnFocusOut(w);
        return false;
    }
    default:
        return false;
    }
}

} // namespace raridi::ui
