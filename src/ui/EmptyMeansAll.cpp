#include "ui/EmptyMeansAll.h"

#include "ui/Msg.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>

namespace raridi::ui {

bool goOnWithAll(const QList<EmptyMeansAll> &empties, qint64 count, const QString &noun)
{
    if (empties.isEmpty() || count <= 0)
        return true;
    QStringList meanings;
    for (const EmptyMeansAll &e : empties)
        meanings << e.meaning;
    QString what = meanings.join(QStringLiteral(", "));
    if (!what.isEmpty())
        what[0] = what[0].toUpper();
    const QString text = QStringLiteral("%1: %2 %3. Go on?").arg(what, QLocale(QLocale::English).toString(count), noun);
    if (Msg::question(text, {}, false))
        return true;
    for (const EmptyMeansAll &e : empties) {
        if (e.box && e.box->isVisible()) {
            e.box->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return false;
}

} // namespace raridi::ui
