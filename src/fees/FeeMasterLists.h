#pragma once

// The masters most fee windows look up (class, section, fee month) as one look-up each, and a
// master box's look-up put over its boxes.

#include "fees/FeeLookups.h"
#include "ui/LookupBox.h"

namespace raridi::fees {

// The class typed or picked from "CLASS LIST" (by class code).
ui::LookupBoxConfig classLookup();
// The section typed or picked from "SECTION LIST" (by name).
ui::LookupBoxConfig sectionLookup();
// The fee month typed or picked from "FEE MONTH LIST", the list by name or by month number.
enum class FeeMonthListOrder { ByName, ByNumber };
ui::LookupBoxConfig feeMonthLookup(FeeMonthListOrder order = FeeMonthListOrder::ByName);

// The look-up over a master box's name and code boxes (and its "+" button when it has one),
// under the window's keys.
void lookUp(MasterPick &pick, ui::LookupBoxConfig config, ui::KeyRouter *keys);

} // namespace raridi::fees
