#pragma once

// Pieces the student registers' windows share: the steel-blue window with its black title band.

#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::students {

// Sizes the window, paints it steel blue and lays the black band ("Picture1") across its top;
// returns the band for the titles.
QWidget *steelBlueWindow(QWidget *form, int widthTw, int heightTw);

// The window's title on the band: bold yellow, right-aligned. An empty name leaves it unnamed.
QLabel *bandTitle(QWidget *band, const QString &name, const QString &caption, int left, int top, int width,
                  int height);

// The program's own name at the band's left, in white.
QLabel *bandBrand(QWidget *band, const QString &caption);

} // namespace raridi::students
