#pragma once
// The hourglass over a long piece of work: shown while the object lives, and only where the
// program runs with windows (a tool run from the command line or a test has none).

#include <QCoreApplication>
#include <QGuiApplication>

namespace raridi::common {

class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            active_ = true;
        }
    }
    ~WaitCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool active_ = false;
};

} // namespace raridi::common
