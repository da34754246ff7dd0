// The keys of a prefixed document number's box.
#include "common/PrefixedNumberBox.h"

#include "common/KeyFilters.h"
#include "common/RecordNavigation.h"
#include "db/Connection.h"
#include "ui/FocusEntry.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace raridi::common {

namespace {

// The record key codes of the number box: Insert, PageUp and PageDown; 0 for any other.
int recordKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Insert: return 45;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    default: return 0;
    }
}

bool pressed(const QKeyEvent *k, const PrefixedNumberBox &box)
{
    if (k->key() == Qt::Key_Delete)
        return true;
    if (k->key() == Qt::Key_Backspace) {
        const bool overSelection = box.backspaceOverSelection && box.number->hasSelectedText();
        if (box.number->text().size() == box.prefix->text().trimmed().size() && !overSelection)
            return true;
        FlagDigitKey(8, box.typed);
        return false;
    }
    const QString t = k->text();
    if (t.size() == 1 && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        int key = t[0].unicode();
        if (FilterAmountKey(key) == 0)
            return true;
        FlagDigitKey(key, box.typed);
    }
    return false;
}

bool released(const QKeyEvent *k, const PrefixedNumberBox &box)
{
    const int code = recordKeyCode(k->key());
    if (code == 0 || k->isAutoRepeat())
        return false;
    qint64 start = qint64(db::val(box.start->text()));
    try {
        HandlePrefixedNumberKeys(box.prefix->text().trimmed(), code, box.number, box.keyColumn, box.table, start);
    } catch (const std::exception &) {
    }
    return true;
}

} // namespace

bool prefixedNumberKey(QEvent *event, const PrefixedNumberBox &box)
{
    // A number refused and sent back to be corrected keeps its prefix, which no key types.
    ui::keepLeadWhenCorrected(box.number, box.prefix);
    if (event->type() == QEvent::KeyPress)
        return pressed(static_cast<QKeyEvent *>(event), box);
    if (event->type() == QEvent::KeyRelease)
        return released(static_cast<QKeyEvent *>(event), box);
    return false;
}

} // namespace raridi::common
