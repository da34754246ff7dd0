#include "common/LoadTabStops.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace raridi::common {

namespace {

// Watches the first entry boxes; on the first focus of one, gives the held boxes their
// tab stop back and goes.
class TabStopRelease : public QObject {
public:
    TabStopRelease(const QList<QWidget *> &boxes, const QList<QWidget *> &firstBoxes, QObject *parent)
        : QObject(parent)
    {
        for (QWidget *b : boxes)
            if (b) {
                held_.append({b, b->focusPolicy()});
                b->setFocusPolicy(Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
            }
        for (QWidget *w : firstBoxes)
            if (w)
                w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            for (const auto &[box, policy] : held_)
                if (box)
                    box->setFocusPolicy(policy);
            held_.clear();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> held_;
};

} // namespace

void holdTabStopsUntilFocus(const QList<QWidget *> &boxes, const QList<QWidget *> &firstBoxes)
{
    if (boxes.isEmpty() || firstBoxes.isEmpty() || !firstBoxes.first())
        return;
    new TabStopRelease(boxes, firstBoxes, firstBoxes.first());
}

} // namespace raridi::common
