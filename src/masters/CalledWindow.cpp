/*
 * Makes a screen a modal window and holds its caller in a nested event loop until that screen is
 * destroyed.
 */
#include "masters/CalledWindow.h"

#include "ui/Units.h"

#include <QEventLoop>
#include <QWidget>

namespace raridi::masters {

void makeCalledWindow(QWidget *screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setWindowFlag(Qt::Window);
    screen->setWindowModality(Qt::ApplicationModal);
}

void runBelowCaller(QWidget *screen, QWidget *caller)
{
    const QPoint origin = caller ? caller->window()->geometry().topLeft() : QPoint();
    screen->move(origin.x(), origin.y() + ui::twipsToPixelsY(1120));
    QEventLoop loop;
    // Delete-on-close, set by makeCalledWindow, turns a close into destruction; a screen merely
    // hidden would leave the loop running.
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    screen->show();
    loop.exec();
}

} // namespace raridi::masters
