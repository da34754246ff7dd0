#include "helpers/calfmt/EntryKeys.h"

#include "helpers/calfmt/Calfmt.h"
#include "ui/FocusEntry.h"
#include "ui/KeyRouter.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace raridi::calfmt {

namespace {

const char *const kFilterName = "calfmtEntryKeys";

// The habits that the router cannot give: the text selected on focus, and Shift+Up,
// which the router leaves to the field.
class EntryFilter : public QObject
{
public:
    explicit EntryFilter(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(kFilterName)); }

    void add(QWidget *w, int habits)
    {
        if (habits & (SelectOnFocus | UpMoves)) {
            if (!habits_.contains(w))
                w->installEventFilter(this);
            habits_.insert(w, habits);
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const int habits = habits_.value(o, 0);
        if (!habits)
            return false;
        if (e->type() == QEvent::FocusIn && (habits & SelectOnFocus)) {
            // Not when the keyboard only comes back (a menu closed, the window in front again).
            if (ui::movedInto(static_cast<QWidget *>(o))) {
                // After the focus change is over, so that the click that gave the focus
                // does not put the caret back over the selection.
                QPointer<QWidget> w = static_cast<QWidget *>(o);
                QTimer::singleShot(0, this, [w] {
                    if (w && w->hasFocus())
                        TextSelect(w);
                });
            }
        } else if (e->type() == QEvent::KeyPress && (habits & UpMoves)) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Up && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
                int key = 38;
                KeyB(key);
                return true;
            }
        } else if (e->type() == QEvent::Destroy) {
            habits_.remove(o);
        }
        return false;
    }

private:
    QHash<QObject *, int> habits_;
};

EntryFilter *filterOf(ui::KeyRouter *router)
{
    for (QObject *child : router->children())
        if (auto *f = dynamic_cast<EntryFilter *>(child))
            return f;
    return new EntryFilter(router);
}

// The habits a field of this kind takes when the whole screen is attached; 0 for
// controls that are not entry fields (buttons, lists, grids, multi-line text).
int habitsOf(QWidget *form, QWidget *w)
{
    // Editors that a grid or list opens in its cells keep the grid's own keys.
    for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p))
            return 0;
    QWidget *parent = w->parentWidget();
    if (qobject_cast<QLineEdit *>(w)) {
        // The editor inside a combo or spin box belongs to that box.
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            return 0;
        return AllHabits;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->isEditable() ? (EnterMoves | SelectOnFocus) : EnterMoves;
    if (qobject_cast<QAbstractSpinBox *>(w))
        return EnterMoves | SelectOnFocus;
    if (qobject_cast<QCheckBox *>(w))
        return EnterMoves | UpMoves;
    return 0;
}

} // namespace

void attachEntryKeys(ui::KeyRouter *router, QWidget *field, int habits)
{
    if (!router || !field)
        return;
    if (habits & EnterMoves)
        router->onKey(field, Qt::Key_Return, [] {
            int k = 13;
            KeyF(k);
        });
    if (habits & UpMoves)
        router->onKey(field, Qt::Key_Up, [] {
            int k = 38;
            KeyB(k);
        });
    filterOf(router)->add(field, habits);
}

ui::KeyRouter *attachEntryKeys(QWidget *form, ui::KeyRouter *router)
{
    if (!form)
        return router;
    if (!router)
        router = form->findChild<ui::KeyRouter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!router)
        router = new ui::KeyRouter(form);
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets)
        if (const int habits = habitsOf(form, w))
            attachEntryKeys(router, w, habits);
    return router;
}

} // namespace raridi::calfmt
