/*
 * Shows a widget if need be, lets pending events run, and saves its picture as a PNG under a
 * cleaned-up name in the screens folder, replacing a picture of that name.
 */
#include "Gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

namespace raridi::test {

QString screensDir()
{
    const QByteArray build = qgetenv("RARIDI_BUILD_DIR");
    const QString root = build.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(build);
    const QString dir = QDir(root).filePath(QStringLiteral("screens"));
    QDir().mkpath(dir);
    return dir;
}

QString screenshotFileName(const QString &name)
{
    QString safe = name;
    static const QRegularExpression bad(QStringLiteral("[^A-Za-z0-9_.-]"));
    // Different names can end up as one file: "a b" and "a/b" both give "a_b.png".
    safe.replace(bad, QStringLiteral("_"));
    if (safe.isEmpty())
        safe = QStringLiteral("screen");
    return safe + QStringLiteral(".png");
}

QString saveScreenshot(QWidget *w, const QString &name)
{
    if (!w)
        return {};
    if (!w->isVisible())
        w->show();
    // Several rounds, since handling one event can post further ones, such as a layout followed by
    // a paint.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString path = QDir(screensDir()).filePath(screenshotFileName(name));
    const QPixmap pic = w->grab();
    if (pic.isNull() || !pic.save(path, "PNG"))
        return {};
    return path;
}

} // namespace raridi::test
