#include "ui/ProgramLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace raridi::ui {

namespace {

// Sits on the application and sees every key press after the shortcuts have had it.
class AcceleratorGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        // An open menu takes Alt+letter as its item's mnemonic.
        if (qobject_cast<QMenu *>(o) || qobject_cast<QMenuBar *>(o))
            return false;
        return isStrayAccelerator(*static_cast<QKeyEvent *>(e));
    }
};

QPointer<AcceleratorGuard> &guard()
{
    static QPointer<AcceleratorGuard> g;
    return g;
}

} // namespace

bool isStrayAccelerator(const QKeyEvent &event)
{
#ifdef Q_OS_MACOS
    // Option composes characters there.
    Q_UNUSED(event);
    return false;
#else
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!(mods & (Qt::AltModifier | Qt::MetaModifier)) || (mods & Qt::ControlModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
#endif
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (const int size : {16, 32, 48, 64})
            i.addFile(QStringLiteral(":/raridi/icons/raridi-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return icon;
}

void prepareApplication()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    if (!guard()) {
        guard() = new AcceleratorGuard(app);
        app->installEventFilter(guard());
    }
    QApplication::setWindowIcon(programIcon());
}

} // namespace raridi::ui
