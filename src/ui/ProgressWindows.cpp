#include "ui/ProgressWindows.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace raridi::ui {

namespace {

// The property that marks a progress window; its value grows with each window shown, so
// that the one shown last is found first.
constexpr const char *kProgressMark = "raridiProgressWindow";

quint64 nextShowing()
{
    static quint64 showing = 0;
    return ++showing;
}

} // namespace

void markProgressWindow(QWidget *window)
{
    if (window)
        window->setProperty(kProgressMark, QVariant::fromValue(nextShowing()));
}

QWidget *standingProgressWindow()
{
    QWidget *found = nullptr;
    quint64 latest = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const QVariant mark = w->property(kProgressMark);
        if (!mark.isValid() || !w->isVisible())
            continue;
        // A library's windows count their showings apart: a tie goes to the later one
        // in the list, which is as good a guess as any.
        if (!found || mark.toULongLong() >= latest) {
            found = w;
            latest = mark.toULongLong();
        }
    }
    return found;
}

RunProgress::RunProgress(const QString &label, int steps, QWidget *parent)
    : QProgressDialog(label, QStringLiteral("&Cancel"), 0, steps, parent)
{
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setValue(0);
    markProgressWindow(this);
    show();
    // Drawn before the run's first step holds the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool RunProgress::step(int done)
{
    if (wasCanceled())
        return false;
    setValue(done);
    QCoreApplication::processEvents();
    return !wasCanceled();
}

} // namespace raridi::ui
