#pragma once
// Employee photos: one row of table Empic per employee, keyed by the employee number,
// holding the bytes of a BMP file. A chosen picture file (JPEG, GIF, BMP, ...) is
// stretched to the photo box's size, 2055 x 1875 twips at the screen's resolution,
// and kept as BMP bytes in memory until the employee is saved.
//
//   ShowChosenEmployeePhoto(fileBytes, Image2)              // Browse; false: not a picture
//   SaveEmployeePhoto(Image2, number)                       // the employee's save
//   LoadEmployeePhoto(number, Image2, Check1)               // any screen showing the photo
//
// The picture control is a QLabel; the check box (may be null) is ticked when a stored
// photo was found and cleared otherwise.

#include "common/AppState.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QAbstractButton;
class QLabel;

namespace raridi::staff {

// The photo box in twips.
inline constexpr int kPhotoWidthTw = 2055;
inline constexpr int kPhotoHeightTw = 1875;

// A picture file's bytes stretched to the photo box at `dpi` dots per inch, as BMP
// bytes; nothing when the bytes are no picture.
std::optional<QByteArray> employeePhotoFromFile(const QByteArray &fileBytes, int dpi);

// Replaces the employee's stored photo by the bytes, on the caller's connection (in its
// transaction). Throws db::Error.
void SaveEmployeePhotoBytes(const QString &number, const QByteArray &bytes, db::Connection &cnn = common::Cnn());
// The stored photo's bytes; nothing when the employee has none.
std::optional<QByteArray> LoadEmployeePhotoBytes(const QString &number, db::Connection &cnn = common::Cnn());

// Stores the control's picture for the employee (nothing when it shows none).
void SaveEmployeePhoto(const QLabel *image, const QString &number, db::Connection &cnn = common::Cnn());
// Shows the stored photo in the control, or empties it; the flag follows.
void LoadEmployeePhoto(const QString &number, QLabel *image, QAbstractButton *flag,
                       db::Connection &cnn = common::Cnn());

} // namespace raridi::staff
