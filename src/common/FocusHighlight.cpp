#include "common/FocusHighlight.h"
#include "common/NoFocusHighlight.h"

#include "common/AppState.h"
#include "common/RecordNavigation.h"
#include "ui/FocusEntry.h"
#include "ui/MaskedDateEdit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>

namespace raridi::common {

namespace {

enum class Kind { Button, ItemView, TextBox, Other };

bool isMaskedBox(const QWidget *w)
{
    auto *le = qobject_cast<const QLineEdit *>(w);
    return le && (!le->inputMask().isEmpty() || qobject_cast<const ui::MaskedDateEdit *>(w));
}

Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w))
        return Kind::Button;
    if (qobject_cast<const QAbstractItemView *>(w))
        return Kind::ItemView;
    if ((qobject_cast<const QLineEdit *>(w) && !isMaskedBox(w)) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w))
        return Kind::TextBox;
    return Kind::Other;
}

// The palette role that shows as the control's background.
QPalette::ColorRole backgroundRole(const QWidget *w)
{
    if (kindOf(w) == Kind::Button)
        return QPalette::Button;
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable() ? QPalette::Base : QPalette::Button;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w))
        return QPalette::Base;
    return QPalette::Window;
}

void setBackColor(QWidget *w, const QColor &c)
{
    const QPalette::ColorRole role = backgroundRole(w);
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
    if (role == QPalette::Window)
        w->setAutoFillBackground(true);
}

void selectAllText(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        if (!le->text().isEmpty())
            le->selectAll();
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
        if (!pe->toPlainText().isEmpty())
            pe->selectAll();
    } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
        if (!te->toPlainText().isEmpty())
            te->selectAll();
    }
}

// Panel 1 of the main window's status bar: its label named "Panel1" when the main
// window has one, else the bar's message line.
void setStatusPanel1(const QString &text)
{
    QStatusBar *bar = app().appStatusBar;
    if (!bar)
        return;
    if (auto *label = bar->findChild<QLabel *>(QStringLiteral("Panel1")))
        label->setText(text);
    else if (text.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(text);
}

QString captionOf(QWidget *control)
{
    QWidget *form = formOf(control);
    if (!form)
        return {};
    QString caption = form->windowTitle();
    if (caption.isEmpty())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
            caption = sub->windowTitle();
    return caption;
}

class Highlighter : public QObject {
public:
    explicit Highlighter(QWidget *form) : QObject(form), form_(form)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && form_ && (now == form_ || form_->isAncestorOf(now))
                && !now->property(kNoHighlightProperty).toBool()) {
                const QVariant m = now->property(kHighlightModeProperty);
                HighlightActiveControl(form_, now, m.isValid() ? m.toInt() : 0);
            }
        });
        form->installEventFilter(this);
    }
    ~Highlighter() override
    {
        // The form goes with its controls: when the remembered control went with
        // it, forget it, as the form's unload does.
        if (app().focusControl.isNull())
            ClearActiveControlHighlight();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form_ && event->type() == QEvent::Close)
            ClearActiveControlHighlight();
        // A window that names what it shows once it has it (a list run into a shared
        // window) keeps the help line of its highlighted control in step.
        if (watched == form_ && event->type() == QEvent::WindowTitleChange) {
            QWidget *control = app().focusControl;
            if (control && form_->isAncestorOf(control))
                setStatusPanel1(control->toolTip() + QStringLiteral(" | ") + captionOf(control));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> form_;
};

} // namespace

QColor controlBackColor(const QWidget *control)
{
    return control ? control->palette().color(backgroundRole(control)) : QColor();
}

void HighlightActiveControl(QWidget * /*form*/, QWidget *control, int mode)
{
    AppState &s = app();
    if (!control)
        return;
    const Kind kind = kindOf(control);

    // 1. Select on entry: when the clerk moved into the box, not when the keyboard only
    // came back to it (a menu closed, the window or its screen in front again).
    if (mode == 0 && (kind == Kind::TextBox || isMaskedBox(control)) && ui::movedInto(control))
        selectAllText(control);

    // 2. The control highlighted before gets its own colour back.
    if (s.focusBackColor.isValid() && s.focusControl)
        setBackColor(s.focusControl, s.focusBackColor);

    // 3. Remember this one, with the colour it has now (after step 2, so that a control
    // focused twice in a row remembers its own colour).
    s.focusBackColor = controlBackColor(control);
    s.focusControl = control;

    // 4. Paint.
    switch (kind) {
    case Kind::Button:
        setBackColor(control, kButtonHighlight);
        break;
    case Kind::ItemView:
        break;
    case Kind::TextBox:
        if (mode != 2) {
            control->setProperty("appearance", 0); // flat
            control->setProperty("borderStyle", 1); // fixed single
            if (auto *le = qobject_cast<QLineEdit *>(control))
                le->setFrame(true);
            setBackColor(control, kEntryHighlight);
        }
        break;
    case Kind::Other:
        if (mode != 2)
            setBackColor(control, kEntryHighlight);
        break;
    }

    // 5. Status text.
    setStatusPanel1(control->toolTip() + QStringLiteral(" | ") + captionOf(control));
}

void ClearActiveControlHighlight()
{
    setStatusPanel1(QString());
    app().focusBackColor = QColor();
    app().focusControl = nullptr;
}

QObject *attachFocusHighlight(QWidget *form)
{
    ui::watchFocusReturns();
    return form ? new Highlighter(form) : nullptr;
}

} // namespace raridi::common
