#pragma once

// The frame of a fee window: its name and title, the steel-blue ground and the title band.

#include <QColor>
#include <QString>

class QWidget;

namespace raridi::fees {

// Names and titles the window, sizes it, paints it steel blue and lays the title band on it.
void steelBlueFeeWindow(QWidget *form, const QString &name, const QString &title, int widthTw, int heightTw);

// The same for a window drawn at its own size on a scrolling canvas, so that a 1366x768 display
// can reach all of it; returns the canvas.
QWidget *scrollingFeeWindow(QWidget *form, const QString &name, const QString &title, int widthTw, int heightTw,
                            const QColor &ground);

} // namespace raridi::fees
