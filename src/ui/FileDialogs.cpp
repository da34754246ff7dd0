#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace raridi::ui {

namespace {
FileDialogs::Handler &handler()
{
    static FileDialogs::Handler h;
    return h;
}
} // namespace

FileDialogs::Handler FileDialogs::setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

bool FileDialogs::hasHandler()
{
    return bool(handler());
}

QString FileDialogs::filterFromPipes(const QString &pipes)
{
    if (!pipes.contains(QLatin1Char('|')))
        return pipes;
    const QStringList parts = pipes.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed());
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    if (handler())
        return handler()({FileDialogKind::Open, caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    if (handler())
        return handler()({FileDialogKind::Save, caption, dir, filter});
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString FileDialogs::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (handler())
        return handler()({FileDialogKind::Directory, caption, dir, {}});
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

} // namespace raridi::ui
