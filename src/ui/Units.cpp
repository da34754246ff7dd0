/*
 * Converts lengths by way of the widget's logical dots per inch, each axis with its own, and packs
 * or unpacks colours by shifting bytes.
 */
#include "ui/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace raridi::ui {

namespace {
QScreen *screenOf(const QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default rounding mode: half to even
}
} // namespace

int logicalDpiX(const QWidget *w)
{
    if (w)
        return w->logicalDpiX();
    QScreen *s = screenOf(w);
    return s ? qRound(s->logicalDotsPerInchX()) : 96;
}

int logicalDpiY(const QWidget *w)
{
    if (w)
        return w->logicalDpiY();
    QScreen *s = screenOf(w);
    return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

int twipsToPixelsX(int twips, const QWidget *w)
{
    // At 120 dots per inch 30 twips come to 2.5 and give 2 pixels, while 42 come to 3.5 and give
    // 4.
    return roundHalfEven(twips * double(logicalDpiX(w)) / 1440.0);
}

int twipsToPixelsY(int twips, const QWidget *w)
{
    return roundHalfEven(twips * double(logicalDpiY(w)) / 1440.0);
}

int pixelsToTwipsX(int pixels, const QWidget *w)
{
    // A round trip can lose twips: at 96 dots per inch 20 twips become 1 pixel, which comes back
    // as 15.
    return roundHalfEven(pixels * 1440.0 / logicalDpiX(w));
}

int pixelsToTwipsY(int pixels, const QWidget *w)
{
    return roundHalfEven(pixels * 1440.0 / logicalDpiY(w));
}

QColor vbColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toVbColor(const QColor &c)
{
    // Alpha is dropped and the high byte stays 0.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace raridi::ui
