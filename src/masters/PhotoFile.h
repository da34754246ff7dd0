#pragma once
// The photo file a clerk picks for a record (an employee's, a student's): the open-file
// dialog over Jpeg, Bitmap and Gif pictures, and the chosen file's bytes.

#include <QByteArray>

#include <optional>

class QWidget;

namespace raridi::masters {

// The bytes of the picture file picked over `parent` (empty when it cannot be read); none
// when the clerk cancels the dialog.
std::optional<QByteArray> pickPhotoFile(QWidget *parent);

} // namespace raridi::masters
