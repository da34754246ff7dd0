#pragma once
// Screen units and colour values of the program's forms.
//
// Sizes on the forms and grids are written in twips (1/1440 inch); they become pixels
// through the logical dots per inch of the screen the widget is on. Colours are
// written as 0x00BBGGRR numbers (blue in the high byte, red in the low byte), as the
// forms' colour constants are given; vbColor turns one into a QColor.

#include <QColor>

class QWidget;

namespace raridi::ui {

// Logical dots per inch of the widget's screen (the primary screen when the widget is
// null or not yet on a screen; 96 when there is no screen at all).
int logicalDpiX(const QWidget *w = nullptr);
int logicalDpiY(const QWidget *w = nullptr);

// Twips to pixels and back. Pixel values are rounded to whole numbers, a half to the
// even neighbour.
int twipsToPixelsX(int twips, const QWidget *w = nullptr);
int twipsToPixelsY(int twips, const QWidget *w = nullptr);
int pixelsToTwipsX(int pixels, const QWidget *w = nullptr);
int pixelsToTwipsY(int pixels, const QWidget *w = nullptr);

// 0x00BBGGRR -> QColor (for example vbColor(0x0080C0FF) is light orange, vbColor(255)
// red). The high byte is ignored.
QColor vbColor(quint32 bgr);
// QColor -> 0x00BBGGRR.
quint32 toVbColor(const QColor &c);

} // namespace raridi::ui
