#pragma once
// Student photos: one row of table Spic per student, keyed by the admission number,
// holding the picture file's bytes as they are (JPEG, PNG, BMP, ...). Pictures go
// straight between the picture control and the table, in memory.
//
//   SaveStudentPhoto(Image2, admissionNo);                  // admission save, photo box ticked
//   LoadStudentPhoto(admissionNo, Image2, Check1, 1);       // admission screen
//   LoadStudentPhoto(admissionNo, Image2, nullptr, 0);      // any other screen
//
// The picture control is a QLabel. A picture put in with setPictureBytes keeps its file
// bytes, which are stored unchanged; any other pixmap is stored as PNG.

#include "common/AppState.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QAbstractButton;
class QLabel;

namespace raridi::common {

// Replaces the student's stored photo by these bytes, in one transaction (a savepoint
// inside the caller's). Empty bytes (no picture) keep the stored photo and return
// false; so does an admission number that is not a number above 0.
bool SaveStudentPhotoBytes(const QString &admissionNo, const QByteArray &bytes,
                           db::Connection &cnn = Cnn());
// The stored photo's bytes; nullopt when the student has none.
std::optional<QByteArray> LoadStudentPhotoBytes(const QString &admissionNo,
                                                db::Connection &cnn = Cnn());

// Stores the control's picture as the student's photo. A control without a picture
// keeps the stored photo. Returns whether a photo was stored.
bool SaveStudentPhoto(const QLabel *picture, const QString &admissionNo,
                      db::Connection &cnn = Cnn());

// Shows the student's stored photo in the control; when flag is 1 the check box (may
// be null) is ticked. Without a stored photo nothing changes. A stored content that
// is no readable picture leaves the control as it was (the box is still ticked).
// Returns whether the student has a stored photo.
bool LoadStudentPhoto(const QString &admissionNo, QLabel *picture, QAbstractButton *checkBox,
                      int flag, db::Connection &cnn = Cnn());

// Shows a picture file's bytes in the control and keeps them for saving; empty or
// unreadable bytes clear the control. Returns whether a picture is shown.
bool setPictureBytes(QLabel *picture, const QByteArray &bytes);
// The bytes to store for the control's picture: the bytes it was given, else its
// pixmap as PNG; empty when it shows no picture.
QByteArray pictureBytes(const QLabel *picture);
// Removes the control's picture.
void clearPicture(QLabel *picture);

} // namespace raridi::common
