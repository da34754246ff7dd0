/*
 * Builds the frame and its buttons on the caller's form and returns the button pointers; no click
 * is connected here.
 */
#include "accounts/MasterButtons.h"

#include "masters/MasterWindowParts.h"

#include <QGroupBox>
#include <QPushButton>

namespace raridi::accounts {

namespace parts = masters::parts;

MasterButtons masterButtons(QWidget *form, int topTw, int widthTw)
{
    auto *frame2 = parts::frame(form, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, topTw, widthTw, 915);
    const int bw = 1635;
    // Four equal gaps surround three buttons: width 6240 gives 1335 / 4 = 333, and the rounding
    // leaves 336 at the right. Below 4905 the gap turns negative and buttons overlap.
    const int gap = (widthTw - 3 * bw) / 4;
    MasterButtons b;
    b.accept = parts::button(frame2, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    b.remove = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    b.reject = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = gap;
    for (QPushButton *button : {b.accept, b.remove, b.reject}) {
        parts::placeTw(button, x, 300, bw, 375);
        x += bw + gap;
    }
    return b;
}

} // namespace raridi::accounts
