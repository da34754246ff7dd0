#pragma once
// The header and footer lines of printed bills and most printouts: the one row of
// table MFBHF (Header1 .. Header5, Footer1 .. Footer3).
//
// The save replaces the row's eight lines in one transaction with its audit row
// ("Print Header/Footer", the first line as typed, "Modified"): the row is updated, or
// added when the table has none; a failing save leaves the old row as it was. A line
// left empty is stored unset; a stored line has no leading or trailing blanks. Saving
// needs the Accept right of the school settings' menu item.

#include <QString>
#include <array>

namespace raridi::db {
class Connection;
}

namespace raridi::fees {

inline constexpr const char *kBillHeaderFooterKey = "frmFeebillHF";
inline constexpr const char *kBillHeaderFooterRecordType = "Print Header/Footer";
inline constexpr const char *kSettingsMenuKey = "mnuscrollRaridiInfo(0)";

struct BillHeaderFooter {
    std::array<QString, 8> lines; // Header1 .. Header5, Footer1 .. Footer3
};

// The row's lines (empty when the table has no row). A table that cannot be read throws
// db::Error: its lines are not taken for blank ones.
BillHeaderFooter LoadBillHeaderFooter(db::Connection &cnn);

struct HeaderFooterSave {
    bool saved = false;
    QString message; // shown by the window when not saved
};
// Stores the lines (as typed: trimmed here) and the audit row. No right: nothing written.
HeaderFooterSave SaveBillHeaderFooter(db::Connection &cnn, const BillHeaderFooter &typed);

} // namespace raridi::fees
