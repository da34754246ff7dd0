/*
 * Turns a picture file into BMP bytes of the photo box's size and moves such bytes between a label
 * and table Empic. The label functions build on the byte functions, which turn the employee number
 * text into a number for the key. Saving lets database errors through to the caller, while loading
 * into a label treats them as no photo.
 */
#include "staff/EmployeePhoto.h"

#include "common/StudentPhoto.h"
#include "db/Connection.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace raridi::staff {

std::optional<QByteArray> employeePhotoFromFile(const QByteArray &fileBytes, int dpi)
{
    QImage image;
    if (fileBytes.isEmpty() || !image.loadFromData(fileBytes) || image.isNull())
        return std::nullopt;
    // At 96 dpi the box is 2055 * 96 / 1440 = 137 by 125 pixels; a very small dpi still gives one
    // pixel.
    const int w = qMax(1, kPhotoWidthTw * dpi / 1440);
    const int h = qMax(1, kPhotoHeightTw * dpi / 1440);
    const QImage scaled = image.convertToFormat(QImage::Format_RGB32)
                              .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "BMP"))
        return std::nullopt;
    return out;
}

void SaveEmployeePhotoBytes(const QString &number, const QByteArray &bytes, db::Connection &cnn)
{
    const double n = db::val(number.trimmed());
    // Deleting first keeps one row per employee. Without the caller's transaction, a failed insert
    // would leave the employee with no photo.
    cnn.exec(QStringLiteral("DELETE FROM Empic WHERE empno = ?"), {n});
    cnn.exec(QStringLiteral("INSERT INTO Empic (empno, emphoto) VALUES (?, ?)"), {qint64(n), bytes});
}

std::optional<QByteArray> LoadEmployeePhotoBytes(const QString &number, db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT emphoto FROM Empic WHERE empno = ?"), {db::val(number.trimmed())});
    if (!rs.next() || rs.isNull(0))
        return std::nullopt;
    return rs.blob(0);
}

void SaveEmployeePhoto(const QLabel *image, const QString &number, db::Connection &cnn)
{
    const QByteArray bytes = common::pictureBytes(image);
    // A label without a picture leaves the stored row as it was.
    if (!bytes.isEmpty())
        SaveEmployeePhotoBytes(number, bytes, cnn);
}

void LoadEmployeePhoto(const QString &number, QLabel *image, QAbstractButton *flag, db::Connection &cnn)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = LoadEmployeePhotoBytes(number, cnn);
    } catch (const db::Error &) {
    }
    const bool shown = bytes && common::setPictureBytes(image, *bytes);
    if (!shown)
        common::clearPicture(image);
    if (flag)
        flag->setChecked(shown);
}

} // namespace raridi::staff
