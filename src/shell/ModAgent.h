#pragma once
// The assistant character beside a progress window: which character and animation a
// number names, and where a position number puts the character.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace raridi::shell {

// 1 "CLIP" ... 11 "LOGO"; empty outside 1 to 11.
QString characterName(int number);
// 1 "CheckingSomething" ... 23 "Greeting"; empty outside 1 to 23.
QString animationName(int number);

// The character's top-left corner for a position number (0 to 9) over `window` (the
// host window's rectangle on the screen, pixels), for a character of `size` on a
// screen of `screen` pixels. Halves round to the even number; any other position
// number gives 0, 0.
QPoint assistantPosition(int position, const QRect &window, const QSize &size, const QSize &screen);

} // namespace raridi::shell
