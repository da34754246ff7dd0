// The painting of the pick windows' widgets and their focus-coloured button.
#include "picklists/PickColours.h"

#include <QPalette>

namespace raridi::picklists {

void paintWidget(QWidget *w, const QColor &back, const QColor &fore, PaintRoles roles)
{
    const bool boxes = roles == PaintRoles::WithBoxes;
    QPalette p = w->palette();
    // One colour on a widget's own role, its boxes' role (where asked) and its buttons'.
    auto paint = [&p, boxes](const QColor &c, QPalette::ColorRole own, QPalette::ColorRole box,
                             QPalette::ColorRole button) {
        if (!c.isValid())
            return false;
        p.setColor(own, c);
        if (boxes)
            p.setColor(box, c);
        p.setColor(button, c);
        return true;
    };
    if (paint(back, QPalette::Window, QPalette::Base, QPalette::Button))
        w->setAutoFillBackground(true);
    paint(fore, QPalette::WindowText, QPalette::Text, QPalette::ButtonText);
    w->setPalette(p);
}

FocusColourButton::FocusColourButton(const QString &text, QWidget *parent, PaintRoles roles)
    : QPushButton(text, parent), roles_(roles)
{
    setAutoDefault(false);
    paintWidget(this, kButtonGreen, QColor(), roles_);
}

void FocusColourButton::focusInEvent(QFocusEvent *e)
{
    QPushButton::focusInEvent(e);
    paintWidget(this, kButtonFocus, QColor(), roles_);
}

void FocusColourButton::focusOutEvent(QFocusEvent *e)
{
    QPushButton::focusOutEvent(e);
    paintWidget(this, kButtonGreen, QColor(), roles_);
}

} // namespace raridi::picklists
