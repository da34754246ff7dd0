#pragma once
// The ticked and the empty box (15 x 13 pixels) that the tick columns of grids show
// centred in their cells (FlexGrid::setCellPicture).

#include <QPixmap>

namespace raridi::common {

QPixmap tickBoxPicture(bool ticked);

} // namespace raridi::common
