#include "tools/ToolProgress.h"

#include "common/WaitCursor.h"
#include "picklists/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace raridi::tools {

namespace {

// What the work's thread tells the window's thread.
struct RunState {
    std::mutex m;
    std::condition_variable changed;
    QString step;
    double percent = 0;
    bool news = false;
    bool done = false;
    std::exception_ptr error;

    void tell(const QString &s, double p)
    {
        {
            std::lock_guard<std::mutex> lock(m);
            step = s;
            percent = p;
            news = true;
        }
        changed.notify_all();
    }
};

std::mutex g_runningMutex;
RunState *g_running = nullptr;

// The clerk's keys and clicks while a tool works: dropped, but those for a message box
// that stood up since the tool began (the work's own question).
class InputHeld : public QObject
{
public:
    InputHeld() : before_(QApplication::activeModalWidget()) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before_) {
            if (auto *w = qobject_cast<QWidget *>(watched); w && (w == modal || modal->isAncestorOf(w)))
                return false;
            if (auto *win = qobject_cast<QWindow *>(watched); win && win == modal->windowHandle())
                return false;
        }
        // A window closed by the program itself (not the clerk) goes as it is told.
        if (event->type() == QEvent::Close && !event->spontaneous())
            return false;
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> before_;
};

} // namespace

void toolStep(const QString &step, double percent)
{
    std::lock_guard<std::mutex> lock(g_runningMutex);
    if (g_running)
        g_running->tell(step, percent);
}

void runShowingSteps(const QString &tool, const std::function<void(const StepShown &shown)> &work)
{
    RunState state;
    const StepShown shown = [&state](const QString &step, double percent) { state.tell(step, percent); };
    {
        std::lock_guard<std::mutex> lock(g_runningMutex);
        g_running = &state;
    }
    struct Finished {
        ~Finished()
        {
            std::lock_guard<std::mutex> lock(g_runningMutex);
            g_running = nullptr;
        }
    } finished;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        work(shown);
        return;
    }
    common::WaitCursor wait;
    picklists::ProgressWindow window(tool);
    window.setValue(0);
    InputHeld held;
    qApp->installEventFilter(&held);
    std::thread worker([&] {
        try {
            work(shown);
        } catch (...) {
            state.error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(state.m);
            state.done = true;
        }
        state.changed.notify_all();
    });
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QString step;
        double percent = -1;
        bool done = false;
        {
            std::unique_lock<std::mutex> lock(state.m);
            if (!state.news && !state.done)
                state.changed.wait_for(lock, std::chrono::milliseconds(40));
            if (state.news) {
                step = state.step;
                percent = state.percent;
                state.news = false;
            }
            done = state.done;
        }
        if (percent >= 0) {
            window.setCaption(step.isEmpty() ? tool : QStringLiteral("%1: %2 ...").arg(tool, step));
            window.setValue(percent);
        }
        if (done)
            break;
    }
    worker.join();
    qApp->removeEventFilter(&held);
    window.close();
    if (state.error)
        std::rethrow_exception(state.error);
}

} // namespace raridi::tools
