// The painting of the pick windows' widgets and their focus-coloured button.
#include "picklists/PickColours.h"

#include <QPalette>

namespace raridi::picklists {

void paintWidget(QWidget *w, const QColor &back, const QColor &fore, PaintRoles roles)
{
    const bool boxes = roles == PaintRoles::WithBoxes;
    QPalette p = w->palette();
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        if (boxes)
            p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Button, back);
        w->setAutoFillBackground(true);
    }
    if (fore.isValid()) {
        p.setColor(QPalette::WindowText, fore);
        if (boxes)
            p.setColor(QPalette::Text, fore);
        p.setColor(QPalette::ButtonText, fore);
    }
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
