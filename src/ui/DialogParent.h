#pragma once
// The window a modal window opens over: the window of the control that called it, or
// else the main window holding the screens (the active window without one).

#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

namespace raridi::ui {

inline QWidget *dialogParent(QWidget *caller)
{
    if (caller)
        return caller->window();
    QMdiArea *mdi = ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}

} // namespace raridi::ui
