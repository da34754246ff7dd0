#pragma once
// The printed fee bills' and identity cards' screens and printable form.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::fees {

// Fees > "Demand Bill Print" and the two bill sheet windows, Student > "Identity Card
// Preview", the header and footer window "frmFeebillHF", and print form 11 "DBILL".
void registerFeeBillScreens(ui::ScreenRegistry &registry);

} // namespace raridi::fees
