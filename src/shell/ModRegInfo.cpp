#include "shell/ModRegInfo.h"

#include <QDir>
#include <QFileInfo>

namespace raridi::shell {

FrontPictures::FrontPictures(const QString &appPath) : appPath_(appPath)
{
    QDir dir(appPath + QStringLiteral("/Front"));
    if (dir.exists())
        files_ = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString FrontPictures::step(int delta)
{
    position_ += delta;
    const QString name = files_.value(position_ - 1);
    const QString path = appPath_ + QStringLiteral("/Front/") + name;
    if (!name.isEmpty() && QFileInfo(path).isFile()) {
        changed_ = true;
        return path;
    }
    position_ -= delta;
    return QString();
}

QString FrontPictures::next() { return step(+1); }

QString FrontPictures::previous() { return step(-1); }

QString FrontPictures::savedPicturePath() const { return appPath_ + QStringLiteral("/Front.Jpg"); }

} // namespace raridi::shell
