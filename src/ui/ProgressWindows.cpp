#include "ui/ProgressWindows.h"

#include "ui/Msg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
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

RunProgress::RunProgress(const QString &label, int steps, QWidget *parent, StopQuestion question)
    : QProgressDialog(label, QString(), 0, steps, parent), question_(std::move(question)), steps_(steps)
{
    // A Cancel that never has the keyboard and is no default button: Enter and Space,
    // typed ahead or not, cannot press it.
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("RunProgressCancel"));
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setAutoDefault(false);
    cancel->setDefault(false);
    setCancelButton(cancel);
    // Every way of cancelling (the button, its Alt+C, Esc, closing the window) comes
    // through canceled(): it asks, it does not stop by itself.
    // (QProgressDialog makes its own connection by name, and only that undoes it.)
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, [this] { stopAsked_ = true; });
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
    done_ = done;
    setValue(done);
    QCoreApplication::processEvents();
    if (stopAsked_)
        askToStop();
    return !wasCanceled();
}

void RunProgress::askToStop()
{
    if (asking_)
        return;
    asking_ = true;
    const QString text = question_ ? question_(done_)
                                   : QStringLiteral("Stop the run? %1 of %2 are done; the others are not made.")
                                         .arg(done_)
                                         .arg(steps_);
    const bool stop = Msg::question(text, {}, false);
    // A Cancel pressed again while the question stood is answered by it.
    stopAsked_ = false;
    asking_ = false;
    if (stop)
        cancel();
}

void RunProgress::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept(); // never stops the work
        return;
    case Qt::Key_Escape:
        event->accept();
        emit canceled();
        return;
    default:
        QProgressDialog::keyPressEvent(event);
    }
}

void RunProgress::closeEvent(QCloseEvent *event)
{
    // Closed by the clerk (the window's own button, Alt+F4): asked as Cancel is. The
    // run's own close once it is over closes it.
    if (event->spontaneous() && !wasCanceled()) {
        event->ignore();
        emit canceled();
        return;
    }
    QDialog::closeEvent(event);
}

void RunProgress::reject()
{
    emit canceled();
}

} // namespace raridi::ui
