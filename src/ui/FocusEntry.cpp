#include "ui/FocusEntry.h"

#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace raridi::ui {

namespace {

// The window a box belongs to as the keyboard goes: its screen's sub-window, else its
// own window (the main window, a dialog).
const QObject *windowOf(const QWidget *w)
{
    if (QMdiSubWindow *sub = ScreenRegistry::subWindowOf(const_cast<QWidget *>(w)))
        return sub;
    return w->window();
}

// The boxes whose text begins with a lead that typing does not give (a document number's
// prefix), each with the box that holds its lead.
QHash<const QObject *, QPointer<QLineEdit>> &keptLeads()
{
    static QHash<const QObject *, QPointer<QLineEdit>> leads;
    return leads;
}

// The length of the lead that `edit`'s text begins with (0: none, or none kept).
int keptLeadOf(const QLineEdit *edit)
{
    const QLineEdit *lead = keptLeads().value(edit);
    const QString prefix = lead ? lead->text().trimmed() : QString();
    const QString text = edit->text();
    return !prefix.isEmpty() && text.size() > prefix.size() && text.startsWith(prefix, Qt::CaseInsensitive)
        ? int(prefix.size())
        : 0;
}

// The refused value of a box that takes typing, all of its text (a combo's and a number
// box's editor included) but the lead it keeps: typed over, the lead stays.
void selectWholeText(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (const int lead = keptLeadOf(edit))
            edit->setSelection(lead, int(edit->text().size()) - lead);
        else
            edit->selectAll();
    }
    else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        spin->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->selectAll();
    else if (auto *grid = qobject_cast<FlexGrid *>(w))
        grid->selectCellText(); // the cell the refusal names, typed over as when entered
}

// A drop-down's list that stands dropped closes, the keyboard back in its box: one that dropped
// as its box took the keyboard while a refusal's message stood (the window active again after
// the message), whose list would take what is typed to correct the refused box.
void closeDroppedLists()
{
    for (int guard = 0; guard < 8; ++guard) {
        QWidget *popup = QApplication::activePopupWidget();
        QComboBox *combo = nullptr;
        for (QWidget *p = popup ? popup->parentWidget() : nullptr; p && !combo; p = p->parentWidget())
            combo = qobject_cast<QComboBox *>(p);
        if (!combo)
            return;
        combo->hidePopup();
    }
}

// Once the focus change is over (the click or the focus-in handlers of the box done), while
// the box still has the keyboard.
void selectWholeTextOnceSettled(QWidget *w)
{
    QPointer<QWidget> box = w;
    QTimer::singleShot(0, w, [box] {
        if (box && box->hasFocus())
            selectWholeText(box);
    });
}

class FocusReturns : public QObject
{
public:
    explicit FocusReturns(QObject *parent) : QObject(parent) {}

    bool movedInto(const QWidget *box) const { return lastIn_.box != box || lastIn_.moved; }
    bool sentBackTo(const QWidget *box) const { return lastIn_.box == box && lastIn_.refused; }

    // While a refusal's step puts the keyboard into the box it refused: the box that takes it
    // is sent back, not moved into.
    void placingBegins() { ++placing_; }
    void placingEnds() { --placing_; }

    void sendBack(QWidget *box)
    {
        closeDroppedLists();
        // Its next focus-in (now, or as its window is active again) is a move into it.
        sentBack_ = box;
        box->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() == box) {
            // It had the keyboard all along, or took it just now.
            sentBack_ = nullptr;
            lastIn_ = {box, true, true};
            left_.remove(windowOf(box));
        }
        // Selected now as well: a window that gets the keyboard back finds it so.
        selectWholeText(box);
        selectWholeTextOnceSettled(box);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        // A sub-window holding the keyboard itself (pressed on, or minimised) is no box: it
        // passes the keyboard on to the box it was in, which stays the one its window left.
        if (qobject_cast<QMdiSubWindow *>(w))
            return false;
        if (e->type() == QEvent::FocusOut) {
            // The focus widget is the one taking the keyboard by now (null: none).
            const QWidget *next = QApplication::focusWidget();
            // The box's own sub-window takes the keyboard for a press on its title bar or its
            // frame (maximise, restore, minimise, a double-click, a drag) and hands it back to
            // the box it was in: the keyboard went away and comes back, as after a menu.
            const bool toItsFrame = next && next == windowOf(w) && qobject_cast<const QMdiSubWindow *>(next);
            if (reason != Qt::PopupFocusReason && (!next || windowOf(next) != windowOf(w) || toItsFrame)) {
                left_.removeIf([](const auto &entry) { return entry.value().box.isNull(); }); // closed windows
                // The box's selection too: a box loses it as the keyboard leaves for the
                // menu bar or another screen (not for a message box or a list over it).
                left_.insert(windowOf(w), {w, textOf(w), Selection::of(w)});
            }
            return false;
        }
        const QObject *win = windowOf(w);
        if (placing_ > 0 && reason != Qt::PopupFocusReason) {
            sentBack_ = nullptr;
            left_.remove(win);
            lastIn_ = {w, true, true};
            return false;
        }
        if (sentBack_) {
            // The keyboard that a refusal handed back to its box arrives there; anywhere
            // else, the clerk went on and the refusal is over.
            const bool sentBack = sentBack_ == w;
            sentBack_ = nullptr;
            if (sentBack && reason != Qt::PopupFocusReason) {
                left_.remove(win);
                lastIn_ = {w, true, true};
                selectWholeTextOnceSettled(w);
                return false;
            }
        }
        // Back in the box it left, and with the text it had then: a box that the program
        // filled meanwhile (a list's choice put into it) is moved into afresh.
        const auto it = left_.constFind(win);
        const bool back = it != left_.constEnd() && it->box.data() == w && it->text == textOf(w);
        const Selection leftWith = back ? it->selection : Selection();
        left_.remove(win);
        bool moved = false;
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            moved = true;
            break;
        case Qt::PopupFocusReason: // a menu or a list over the box closed: it never left
            moved = false;
            break;
        default:
            // A click, the program's own move, a window that opens (its first box), the
            // menu bar, a window active again or a sub-window giving its box back.
            moved = !back;
            break;
        }
        lastIn_ = {w, moved, false};
        // Come back to by the keyboard (not a click, which puts the caret where it points):
        // the text selected when the box was left stands selected again, so that what is
        // typed next replaces it as it would have then (a refused value, or a text the
        // keyboard moved in over).
        if (!moved && reason != Qt::MouseFocusReason && leftWith.length > 0)
            leftWith.restore(w);
        return false;
    }

private:
    static QString textOf(const QWidget *w)
    {
        const auto *edit = qobject_cast<const QLineEdit *>(w);
        return edit ? edit->text() : QString();
    }

    // The selected part of a box's text, and which end of it the caret stands at.
    struct Selection {
        int start = -1;
        int length = 0;
        bool caretAtStart = false;

        static Selection of(const QWidget *w)
        {
            const auto *edit = qobject_cast<const QLineEdit *>(w);
            if (!edit || !edit->hasSelectedText())
                return {};
            return {edit->selectionStart(), edit->selectionLength(), edit->cursorPosition() == edit->selectionStart()};
        }
        // Selected again in the box, now and once the focus change is over, unless what the
        // clerk does meanwhile changes its text or its selection.
        void restore(QWidget *w) const
        {
            auto *edit = qobject_cast<QLineEdit *>(w);
            if (!edit)
                return;
            const Selection sel = *this;
            const auto apply = [sel](QLineEdit *e) {
                if (sel.caretAtStart)
                    e->setSelection(sel.start + sel.length, -sel.length);
                else
                    e->setSelection(sel.start, sel.length);
            };
            if (edit->hasSelectedText())
                return;
            apply(edit);
            QPointer<QLineEdit> box = edit;
            const QString text = edit->text();
            QTimer::singleShot(0, edit, [box, text, apply] {
                if (box && box->hasFocus() && !box->hasSelectedText() && box->text() == text)
                    apply(box);
            });
        }
    };

    // The box each window had when the keyboard left it, the box's text then and the part
    // of it that was selected.
    struct Left {
        QPointer<QWidget> box;
        QString text;
        Selection selection;
    };
    QHash<const QObject *, Left> left_;
    struct {
        QPointer<QWidget> box;
        bool moved = true;
        bool refused = false; // a refusal handed the keyboard back to it
    } lastIn_;
    // The box a refusal handed the keyboard back to, while its window has it not yet.
    QPointer<QWidget> sentBack_;
    int placing_ = 0;
};

FocusReturns *watch()
{
    static QPointer<FocusReturns> w;
    if (!w && qApp) {
        w = new FocusReturns(qApp);
        qApp->installEventFilter(w);
    }
    return w;
}

} // namespace

void watchFocusReturns()
{
    watch();
}

bool movedInto(const QWidget *box)
{
    const FocusReturns *w = watch();
    return !w || w->movedInto(box);
}

bool sentBackToCorrect(const QWidget *box)
{
    const FocusReturns *w = watch();
    return w && w->sentBackTo(box);
}

void selectWholeTextOnEntry(QLineEdit *box, const QFocusEvent *e)
{
    if (!box || !e || e->type() != QEvent::FocusIn || !movedInto(box))
        return;
    QPointer<QLineEdit> b = box;
    QTimer::singleShot(0, box, [b] {
        if (b && b->hasFocus())
            b->selectAll();
    });
}

namespace {
// The boxes that refusals are taking the keyboard back to, while they are.
QList<QPointer<QWidget>> &goingBackTo()
{
    static QList<QPointer<QWidget>> boxes;
    return boxes;
}
} // namespace

GoingBackToCorrect::GoingBackToCorrect(QWidget *box) : box_(box)
{
    goingBackTo().append(box_);
}

GoingBackToCorrect::~GoingBackToCorrect()
{
    goingBackTo().removeOne(box_);
}

bool keyboardPassesThrough(const QWidget *box)
{
    for (const QPointer<QWidget> &to : goingBackTo())
        if (to && to != box)
            return true;
    return false;
}

void keepLeadWhenCorrected(QLineEdit *box, QLineEdit *lead)
{
    if (!box)
        return;
    auto &leads = keptLeads();
    if (!leads.contains(box))
        QObject::connect(box, &QObject::destroyed,
                         [key = static_cast<const QObject *>(box)] { keptLeads().remove(key); });
    leads.insert(box, lead);
}

void sendBackToCorrect(const std::function<void()> &putFocus, QWidget *window)
{
    {
        struct Placing {
            FocusReturns *watch;
            explicit Placing(FocusReturns *w) : watch(w) { if (watch) watch->placingBegins(); }
            ~Placing() { if (watch) watch->placingEnds(); }
        } placing(watch());
        if (putFocus)
            putFocus();
    }
    if (QWidget *box = window ? window->focusWidget() : QApplication::focusWidget())
        sendBackToCorrect(box);
}

void sendBackToCorrect(QWidget *box)
{
    if (!box)
        return;
    if (FocusReturns *w = watch())
        w->sendBack(box);
    else
        box->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::ui
