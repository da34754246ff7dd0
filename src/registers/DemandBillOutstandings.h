#pragma once
// The demand bill outstanding registers and the monthly class demand bills, bound to
// their items of Demand Bills Reports.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::registers {

// Binds mnuDBillRpt(13), (16), (18), (19) and (21); each run opens a window of its own.
void registerDemandBillOutstandings(ui::ScreenRegistry &registry);

} // namespace raridi::registers
