#include "masters/PhotoFrame.h"

#include "masters/MasterWindowParts.h"

#include <QGroupBox>
#include <QLabel>

namespace raridi::masters {

QLabel *framedPhoto(QWidget *parent, const QRect &frameTw, const QString &caption)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(frame, frameTw.x(), frameTw.y(), frameTw.width(), frameTw.height());
    auto *photo = new QLabel(frame);
    photo->setObjectName(QStringLiteral("Image2"));
    photo->setScaledContents(true);
    photo->setAlignment(Qt::AlignCenter);
    photo->setText(caption);
    parts::placeTw(photo, 30, 30, frameTw.width() - 60, frameTw.height() - 60);
    return photo;
}

} // namespace raridi::masters
