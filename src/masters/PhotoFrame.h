#pragma once
// The framed photo of a record's screen (an employee's, a student's): the sunken frame
// "Picture2" and in it the picture "Image2", scaled to the frame, with its caption shown
// while there is no picture.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace raridi::masters {

// The frame placed at `frameTw` (twips) on `parent`, the picture 30 twips inside it; returns
// the picture.
QLabel *framedPhoto(QWidget *parent, const QRect &frameTw, const QString &caption);

} // namespace raridi::masters
