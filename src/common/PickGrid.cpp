/*
 * Moves what a user picks, in a grid or a separate window, into the text control that asked for
 * it. AttachPickGrid puts a key filter on a grid; the filter turns key presses into character
 * codes for HandlePickGridKey, which keeps the search text in the label itself. ShowPickForm
 * covers the separate window, whose result travels through app().pickReturn. Both routes write
 * through setControlText, which hides the differences between widget classes.
 */
#include "common/PickGrid.h"

#include <QHash>
#include <algorithm>

#include "common/AppState.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace raridi::common {

QString controlText(const QWidget *control)
{
    if (!control)
        return {};
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *t = qobject_cast<const QTextEdit *>(control))
        return t->toPlainText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(control))
        return p->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(control))
        return b->text();
    return control->property("text").toString();
}

void setControlText(QWidget *control, const QString &text)
{
    if (!control)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(control)) {
        // Only an editable combo can show text outside its list. In the other kind findText gives
        // -1 for an unknown text, and index -1 leaves nothing selected.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto *t = qobject_cast<QTextEdit *>(control))
        t->setPlainText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control))
        p->setPlainText(text);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(control))
        b->setText(text);
    else
        control->setProperty("text", text);
}

namespace {

// The form remembers its last focused child even while another window is active, so it is asked
// first. Null when neither lookup lands on a FlexGrid.
ui::FlexGrid *activeGrid(QWidget *form)
{
    if (form) {
        if (auto *g = qobject_cast<ui::FlexGrid *>(form->focusWidget()))
            return g;
    }
    return qobject_cast<ui::FlexGrid *>(QApplication::focusWidget());
}

void closeFrame(QWidget *frame, QWidget *textBox)
{
    // Hiding comes first: when the grid inside the frame has the focus, hiding it makes Qt move
    // the focus elsewhere, and the text box must have the last word.
    if (frame)
        frame->hide();
    if (textBox)
        textBox->setFocus(Qt::OtherFocusReason);
}

// Row 0 is the heading, so a grid of 5 rows accepts rows 1 to 4. The separate ok flag tells an
// empty cell, which is a valid choice, from no choice.
QString chosenText(const ui::FlexGrid *grid, bool *ok)
{
    *ok = grid && grid->Row() >= 1 && grid->Row() < grid->Rows() && grid->Cols() > 0;
    return *ok ? grid->TextMatrix(grid->Row(), 0) : QString();
}

// Routes a grid's character keys to the pick-grid key handler.
class PickGridKeys : public QObject {
public:
    // The grid is the parent, so the filter is deleted along with it. The widgets are held as
    // QPointers, which turn null if one is destroyed earlier.
    PickGridKeys(ui::FlexGrid *grid, QWidget *textBox, QLabel *label, QWidget *frame,
                 PickGridKind kind)
        : QObject(grid), grid_(grid), textBox_(textBox), label_(label), frame_(frame), kind_(kind)
    {
    }

    void handle(int code)
    {
        if (grid_)
            HandlePickGridKey(code, grid_.data(), textBox_.data(), label_.data(), frame_.data(), kind_);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != grid_)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        int code = 0;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            code = kKeyEnter;
            break;
        case Qt::Key_Escape:
            code = kKeyEsc;
            break;
        case Qt::Key_Backspace:
            code = kKeyBackspace;
            break;
        default: {
            const QString t = key->text();
            // Arrows and page keys carry no text, and Ctrl or Alt combinations are not search
            // text; returning false leaves them to the grid.
            if (t.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            const char16_t ch = t.at(0).unicode();
            // Control characters such as Tab (9) and Delete (127) also stay with the grid, so a
            // typed code cannot collide with 8, 13 or 27.
            if (ch < 32 || ch == 127)
                return false;
            code = ch;
        }
        }
        handle(code);
        return true;
    }

private:
    QPointer<ui::FlexGrid> grid_;
    QPointer<QWidget> textBox_;
    QPointer<QLabel> label_;
    QPointer<QWidget> frame_;
    PickGridKind kind_;
};

} // namespace

void HandlePickGridKey(int keyCode, ui::FlexGrid *grid, QWidget *textBox, QLabel *label,
                       QWidget *frame, PickGridKind kind)
{
    const bool active = kind == PickGridKind::Active;
    // Override cursors stack, so this one needs the matching restore at the end. The cases all
    // leave by break and so reach it; a return inside the switch would keep the hourglass showing.
    if (active)
        QApplication::setOverrideCursor(Qt::WaitCursor);

    switch (keyCode) {
    case kKeyEnter: {
        bool ok = false;
        const QString text = chosenText(grid, &ok);
        if (active) {
            // Emptied even when no row is chosen, so this kind then ends with a blank box, while
            // the Form kind keeps the text it had.
            setControlText(textBox, QString());
            if (ok)
                setControlText(textBox, text);
            if (textBox)
                textBox->setFocus(Qt::OtherFocusReason);
            if (frame)
                frame->hide();
        } else {
            if (ok)
                setControlText(textBox, text);
            closeFrame(frame, textBox);
        }
        break;
    }
    case kKeyEsc:
        closeFrame(frame, textBox);
        break;
    case kKeyBackspace: {
        if (!label)
            break;
        const QString typed = label->text().trimmed();
        if (!typed.isEmpty())
            label->setText(active ? typed.chopped(1).toUpper() : typed.chopped(1));
        // Example: "NEW" becomes "NE" and the grid searches for that. On an empty label the Form
        // kind still searches, with the label's text as it stands.
        if (!active || !typed.isEmpty())
            SearchPickGrid(grid, label->text(), kind);
        break;
    }
    default:
        if (!label || keyCode <= 0)
            break;
        label->setText((label->text() + QChar(char16_t(keyCode))).toUpper());
        SearchPickGrid(grid, label->text(), kind);
        break;
    }

    if (active)
        QApplication::restoreOverrideCursor();
}

void HandlePickGridKey(int keyCode, QWidget *form, QWidget *textBox, QLabel *label, QWidget *frame)
{
    HandlePickGridKey(keyCode, activeGrid(form), textBox, label, frame, PickGridKind::Form);
}

void HandleActiveGridKey(QWidget *form, QWidget *textBox, QLabel *label, int keyCode, QWidget *frame)
{
    HandlePickGridKey(keyCode, activeGrid(form), textBox, label, frame, PickGridKind::Active);
}

void AttachPickGrid(ui::FlexGrid *grid, QWidget *textBox, QLabel *label, QWidget *frame,
                    PickGridKind kind, bool doubleClickIsEnter)
{
    if (!grid)
        return;
    auto *keys = new PickGridKeys(grid, textBox, label, frame, kind);
    grid->installEventFilter(keys);
    if (doubleClickIsEnter)
        QObject::connect(grid, &ui::FlexGrid::DblClick, keys, [keys] { keys->handle(kKeyEnter); });
}

void ShowPickForm(QWidget *window, QWidget *target, int topTwips)
{
    // Without this, a window closed with no choice would hand back the previous pick.
    app().pickReturn.clear();
    if (window) {
        if (topTwips > 0)
            window->move(window->x(), ui::twipsToPixelsY(topTwips, window));
        if (auto *dialog = qobject_cast<QDialog *>(window)) {
            dialog->exec();
        } else {
            // A window that is not a dialog: shown application-modal, and waited for
            // until it is hidden or closed.
            QPointer<QWidget> w(window);
            QEventLoop loop;
            struct HideWatch : QObject {
                QEventLoop *loop;
                explicit HideWatch(QEventLoop *l) : loop(l) {}
                bool eventFilter(QObject *, QEvent *e) override
                {
                    if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                        loop->quit();
                    return false;
                }
            } watch(&loop);
            window->installEventFilter(&watch);
            // A window deleted during the wait may send neither event to the filter, so its
            // destruction ends the loop too.
            QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
            const Qt::WindowModality modality = window->windowModality();
            window->setWindowModality(Qt::ApplicationModal);
            window->show();
            // A window that hid itself during show() has already called quit(), which does nothing
            // on a loop not yet running; exec() would then wait for an event that is past.
            if (window->isVisible())
                loop.exec();
            // Null when the window was deleted meanwhile. Otherwise the filter, which lives on
            // this stack frame, must come off before the function returns.
            if (w) {
                w->removeEventFilter(&watch);
                w->setWindowModality(modality);
            }
        }
    }
    const QString value = app().pickReturn;
    if (target) {
        if (!value.trimmed().isEmpty())
            setControlText(target, value);
        target->setFocus(Qt::OtherFocusReason);
    }
}

void AutoFitGridColumns(ui::FlexGrid *grid, QLabel *measuringLabel)
{
    if (!grid || !measuringLabel)
        return;
    measuringLabel->setFont(grid->font());
    // Each distinct text of a column is measured once: a long register repeats few.
    QHash<QString, int> measured;
    // The cache spans all columns, since a text measures the same in each. A label 1200 twips wide
    // gives 1350.
    auto widthOf = [&](const QString &text) {
        auto it = measured.constFind(text);
        if (it != measured.constEnd())
            return *it;
        measuringLabel->setText(text);
        measuringLabel->adjustSize();
        const int w = ui::pixelsToTwipsX(measuringLabel->width(), grid) + 150;
        measured.insert(text, w);
        return w;
    };
    for (int c = 0; c < grid->Cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < grid->Rows(); ++r)
            widest = r == 0 ? widthOf(grid->TextMatrix(r, c)) : std::max(widest, widthOf(grid->TextMatrix(r, c)));
        // A grid with no rows keeps its widths; widest would still be 0 and collapse the column.
        if (grid->Rows() > 0)
            grid->setColWidth(c, widest);
    }
    // Cached texts do not reach the label, so what it shows after the loops depends on repeats;
    // this leaves it at the last cell's text either way.
    if (grid->Rows() > 0 && grid->Cols() > 0)
        measuringLabel->setText(grid->TextMatrix(grid->Rows() - 1, grid->Cols() - 1));
}

void EqualizeGridRowHeights(ui::FlexGrid *grid)
{
    if (!grid)
        return;
    const int height = grid->RowHeight(0);
    for (int r = 0; r < grid->Rows(); ++r)
        grid->setRowHeight(r, height);
}

} // namespace raridi::common
