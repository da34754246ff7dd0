/*
 * Gives the print windows a button that answers Enter, a sizing that fills the screen, and a
 * delayed return of the focus; the three functions are independent and keep no state between
 * calls.
 */
#include "output/PrintDialogParts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace raridi::output {

namespace {
// Enter or Return on a focused print button clicks it.
class EnterClicks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        auto *b = qobject_cast<QPushButton *>(o);
        if (!b || !b->isEnabled())
            return false;
        b->click();
        // True eats the key press, so the dialog does not also act on Enter; a disabled button
        // lets it through.
        return true;
    }
};
} // namespace

void stylePrintButton(QPushButton *b)
{
    b->setAutoDefault(false);
    b->setDefault(false);
    // The button is the filter's parent, so the filter is deleted with it.
    b->installEventFilter(new EnterClicks(b));
    b->setStyleSheet(QStringLiteral("QPushButton{background:#00C000;color:white;font-weight:bold;padding:4px 10px;}"
                                    "QPushButton:focus{background:#C04000;}"));
}

void fitToWorkArea(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(1000, 700);
        return;
    }
    const QRect area = screen->availableGeometry();
    QMargins frame(0, 32, 0, 0);
    if (window->isVisible()) {
        const QRect g = window->geometry(), f = window->frameGeometry();
        frame = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    // setGeometry sets the area inside the frame, so the frame comes off first: a 1920 x 1080 area
    // at 0,0 with the assumed 32 pixel title bar gives 1920 x 1048 at y = 32.
    window->setGeometry(area.marginsRemoved(frame));
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void refocusLater(QObject *context, QLineEdit *box)
{
    QPointer<QLineEdit> back(box);
    QMetaObject::invokeMethod(
        context, [back] {
            if (back)
                back->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace raridi::output
