#pragma once

// The frame of a fee window: its name and title, the steel-blue ground and the title band;
// and the look-up boxes of its entry with the "+" button beside each.

#include <QColor>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace raridi::fees {

// Names and titles the window, sizes it, paints it steel blue and lays the title band on it.
void steelBlueFeeWindow(QWidget *form, const QString &name, const QString &title, int widthTw, int heightTw);

// The same for a window drawn at its own size on a scrolling canvas, so that a 1366x768 display
// can reach all of it; returns the canvas.
QWidget *scrollingFeeWindow(QWidget *form, const QString &name, const QString &title, int widthTw, int heightTw,
                            const QColor &ground);

// A look-up box on a fee window's frame and the "+" button beside it that adds to the box's
// master, each with the member that keeps it (twips): the box named, placed 315 high and
// tipped with how its list opens; the button named, placed 360 x 345 and tipped with what
// it adds (no tip when empty).
struct PickBoxPlace {
    QLineEdit **box;
    const char *boxName;
    int left, top, width;
    QPushButton **add;
    const char *buttonName;
    int buttonLeft, buttonTop;
    const char *buttonTip = "";
};
void pickBoxWithAdd(QWidget *frame, const PickBoxPlace &place);

// The box the window opens in, and takes the focus each time the window is shown with
// none of its own.
void focusWhenShown(QWidget *form, QWidget *box);

} // namespace raridi::fees
