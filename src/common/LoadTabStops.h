#pragma once
// The number and date boxes of an entry screen are filled when it opens and are no tab
// stops then, so that the screen opens in its first entry box. The first time one of
// the entry boxes named gets the focus they become tab stops again, and from then on
// Up arrow and Shift+Tab from that box reach the date and the number.
//
//   common::holdTabStopsUntilFocus({text1_, mask1_}, {text24_, text23_});

#include <QList>

class QWidget;

namespace raridi::common {

void holdTabStopsUntilFocus(const QList<QWidget *> &boxes, const QList<QWidget *> &firstBoxes);

} // namespace raridi::common
