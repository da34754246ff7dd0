#pragma once
// The grouped list's types as the registers of this area name them: each register
// builds its columns, records, group levels and rows with these.

#include "output/GroupedList.h"

namespace raridi::registers {

using output::GroupedListSpec;
using output::GroupLevel;
using output::ListColumn;
using output::ListRecord;
using output::ListRow;
using output::ListRowRole;
using output::RowColour;

} // namespace raridi::registers
