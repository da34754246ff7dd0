#include "masters/PhotoFile.h"

#include "ui/FileDialogs.h"

#include <QFile>

namespace raridi::masters {

std::optional<QByteArray> pickPhotoFile(QWidget *parent)
{
    const QString file = ui::FileDialogs::getOpenFileName(
        parent, QString(), QString(),
        ui::FileDialogs::filterFromPipes(
            QStringLiteral("Jpeg Images(*.Jpg)|*.Jpg|Bitmap Images|*.bmp|Gif Images(*.Gif)|*.Gif")));
    if (file.isEmpty())
        return std::nullopt;
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    return bytes;
}

} // namespace raridi::masters
