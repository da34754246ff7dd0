/*
 * Turns small numbers into character and animation names and into a screen position, with no state
 * kept between calls.
 */
#include "shell/ModAgent.h"

#include <cmath>

namespace raridi::shell {

QString characterName(int number)
{
    static const char *const names[] = {"CLIP",  "FANCYDOG", "COURTNEY", "DOG",     "CAT",  "JOKER",
                                        "EARL",  "ROBOT",    "CARTOON",  "MNATURE", "LOGO"};
    if (number < 1 || number > 11)
        return QString();
    return QString::fromLatin1(names[number - 1]);
}

QString animationName(int number)
{
    static const char *const names[] = {
        "CheckingSomething", "GetTechy",     "GetWizardy",   "LookDown",    "Searching",  "Thinking",
        "RestPose",          "GetArtsy",     "EmptyTrash",   "Goodbye",     "GetAttention",
        "LookDownLeft",      "LookDownRight", "LookLeft",    "LookRight",   "LookUp",     "LookUpLeft",
        "LookUpRight",       "GestureDown",  "GestureLeft",  "GestureRight", "GestureUp", "Greeting"};
    // The bound equals the number of names above; a name added there needs it raised.
    if (number < 1 || number > 23)
        return QString();
    return QString::fromLatin1(names[number - 1]);
}

// Positions 3 to 6 start at the window's right or bottom edge, so the character stands outside it;
// 7 ignores the window and centres on the screen. For a 400 x 300 window at 0, 0 and a 100 x 80
// character, position 0 gives 200 - 50 = 150 and 150 - 40 = 110.
QPoint assistantPosition(int position, const QRect &window, const QSize &size, const QSize &screen)
{
    // Edges as the original reads them: right = left + width, bottom = top + height.
    const double L = window.left(), T = window.top();
    // QRect::right() and bottom() would each be one pixel less.
    const double R = L + window.width(), B = T + window.height();
    const double W = size.width(), H = size.height();
    const double cx = L + (R - L) / 2 - W / 2;
    double x = 0, y = 0;
    switch (position) {
    case 0: x = cx; y = T + (B - T) / 2 - H / 2; break;
    case 1: x = cx; y = T; break;
    case 2: x = L; y = T; break;
    case 3: x = R; y = T; break;
    case 4: x = L; y = B; break;
    case 5: x = R; y = B; break;
    case 6: x = cx; y = B; break;
    case 7: x = screen.width() / 2.0 - W / 2; y = screen.height() / 2.0 - H / 2; break;
    case 8: x = cx; y = B - H; break;
    case 9: x = cx; y = T - H; break;
    default: return QPoint(0, 0);
    }
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return QPoint(int(std::nearbyint(x)), int(std::nearbyint(y)));
}

} // namespace raridi::shell
