/*
 * Moves student pictures between a QLabel and table Spic, and keeps the original file bytes beside
 * the pixmap shown. Loading reads the row, decodes it and leaves the raw bytes on the label as
 * dynamic properties, tagged with the pixmap's cache key. Saving asks the label for its bytes,
 * which are the kept ones while that key still matches and a fresh PNG otherwise, then replaces
 * the row. Thus a JPEG loaded and saved again is not re-encoded.
 */
#include "common/StudentPhoto.h"

#include "db/Connection.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace raridi::common {

namespace {

// The file bytes a picture was shown from, and the pixmap they belong to (a pixmap
// put in some other way later is saved as PNG instead).
constexpr const char *kBytesProperty = "raridiPictureBytes";
constexpr const char *kKeyProperty = "raridiPictureKey";

void keepBytes(QLabel *picture, const QByteArray &bytes)
{
    picture->setProperty(kBytesProperty, bytes);
    // Call this after setPixmap: the key is read from the pixmap the label holds now, and an older
    // pixmap's key would make pictureBytes ignore the bytes.
    picture->setProperty(kKeyProperty, picture->pixmap().cacheKey());
}

// The admission number read as a number, as the rows are matched; 0 when it is none.
double admissionKey(const QString &admissionNo)
{
    return db::val(admissionNo);
}

db::Param keyParam(double key)
{
    // A whole number is bound as an integer, so "1024" becomes 1024, while "12.5" stays a double.
    if (key == qint64(key))
        return db::Param(qint64(key));
    return db::Param(key);
}

} // namespace

bool SaveStudentPhotoBytes(const QString &admissionNo, const QByteArray &bytes, db::Connection &cnn)
{
    const double key = admissionKey(admissionNo);
    if (bytes.isEmpty() || key <= 0)
        return false;
    db::Transaction tx(cnn);
    // One photo per student: any row of that number goes, then the new one is added.
    cnn.exec("DELETE FROM Spic WHERE val(Sno) = ?", {keyParam(key)});
    cnn.exec("INSERT INTO Spic (Sno, Spic) VALUES (?, ?)", {admissionNo.trimmed(), bytes});
    tx.commit();
    return true;
}

std::optional<QByteArray> LoadStudentPhotoBytes(const QString &admissionNo, db::Connection &cnn)
{
    const double key = admissionKey(admissionNo);
    if (key <= 0)
        return std::nullopt;
    auto rs = cnn.query("SELECT Spic FROM Spic WHERE val(Sno) = ?", {keyParam(key)});
    if (!rs.next())
        return std::nullopt;
    // A row with zero-length content gives an empty array, not nullopt, so LoadStudentPhoto still
    // counts it as a photo and ticks the box.
    return rs.blob(0);
}

bool SaveStudentPhoto(const QLabel *picture, const QString &admissionNo, db::Connection &cnn)
{
    // A null or empty label yields empty bytes, which are refused before the DELETE runs.
    return SaveStudentPhotoBytes(admissionNo, pictureBytes(picture), cnn);
}

bool LoadStudentPhoto(const QString &admissionNo, QLabel *picture, QAbstractButton *checkBox,
                      int flag, db::Connection &cnn)
{
    const std::optional<QByteArray> bytes = LoadStudentPhotoBytes(admissionNo, cnn);
    if (!bytes)
        return false;
    if (picture) {
        QImage image;
        if (image.loadFromData(*bytes)) {
            picture->setPixmap(QPixmap::fromImage(image));
            keepBytes(picture, *bytes);
        }
    }
    if (flag == 1 && checkBox)
        checkBox->setChecked(true);
    return true;
}

bool setPictureBytes(QLabel *picture, const QByteArray &bytes)
{
    if (!picture)
        return false;
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        clearPicture(picture);
        return false;
    }
    picture->setPixmap(QPixmap::fromImage(image));
    keepBytes(picture, bytes);
    return true;
}

QByteArray pictureBytes(const QLabel *picture)
{
    if (!picture)
        return {};
    const QPixmap pixmap = picture->pixmap();
    if (pixmap.isNull())
        return {};
    const QByteArray kept = picture->property(kBytesProperty).toByteArray();
    // Any later setPixmap with a different image changes the cache key, so stale bytes are never
    // returned for it.
    if (!kept.isEmpty() && picture->property(kKeyProperty).toLongLong() == pixmap.cacheKey())
        return kept;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return png;
}

void clearPicture(QLabel *picture)
{
    if (!picture)
        return;
    picture->clear();
    // An invalid QVariant removes the dynamic property, releasing the label's hold on the bytes.
    picture->setProperty(kBytesProperty, QVariant());
    picture->setProperty(kKeyProperty, QVariant());
}

} // namespace raridi::common
