/*
 * Watches an amount box through an event filter that swallows refused keys and rewrites a readable
 * entry when the focus leaves.
 */
#include "fees/AmountKeys.h"

#include "common/AmountEntry.h"
#include "db/Money.h"

#include <QEvent>
#include <QLineEdit>

namespace raridi::fees {

namespace {

class AmountBoxKeys : public QObject {
public:
    AmountBoxKeys(QLineEdit *box, AmountShown shown) : QObject(box), box_(box), shown_(shown)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // Returning true ends the event here, so the box does not see the key.
            if (keyRefusedByAmount(static_cast<QKeyEvent *>(event)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            if (shown_ == AmountShown::Percent) {
                if (const auto p = common::readQuantity(box_->text()))
                    box_->setText(Money::fromDouble(*p).toString());
            } else if (const auto m = common::readAmount(box_->text())) {
                box_->setText(m->toString());
            }
        }
        // Focus-out is passed on too, so the box still does its own work.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *box_;
    AmountShown shown_;
};

} // namespace

void keepAmountBox(QLineEdit *box, AmountShown shown)
{
    // The box is the filter's parent and deletes it.
    new AmountBoxKeys(box, shown);
}

} // namespace raridi::fees
