/*
 * Lowers the given boxes to click-only focus through an event filter owned by the opening box, and
 * gives them strong focus at that box's first focus, after which the filter deletes itself.
 */
#include "ui/TabOrderHold.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace raridi::ui {

namespace {

class TabOrderReturn : public QObject
{
public:
    TabOrderReturn(QWidget *box, std::initializer_list<QWidget *> heldBack) : QObject(box)
    {
        for (QWidget *w : heldBack) {
            held_.append(w);
            w->setFocusPolicy(Qt::ClickFocus);
        }
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            for (const QPointer<QWidget> &w : held_)
                if (w)
                    w->setFocusPolicy(Qt::StrongFocus);
            // Taken off first, so that another focus before the deferred deletion runs nothing
            // twice; deleting at once would destroy the filter inside its own call.
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> held_;
};

} // namespace

void holdOutOfTabOrder(QWidget *openingBox, std::initializer_list<QWidget *> heldBack)
{
    if (openingBox)
        new TabOrderReturn(openingBox, heldBack);
}

} // namespace raridi::ui
