#pragma once
// The header and footer lines of printed bills and most printouts: the one row of
// table MFBHF (Header1 .. Header5, Footer1 .. Footer3).
//
// The save replaces the row's eight lines in one transaction with its audit row
// ("Print Header/Footer", the first line as typed, "Modified"): the row is updated, or
// added when the table has none; a failing save leaves the old row as it was. A line
// left empty is stored unset; a stored line has no leading or trailing blanks. Saving
// needs the Accept right of the school settings' menu item.
//
// The row keeps a stamp of its last change (Changestamp, db/TakeForChange.h): a window's
// save over lines another desktop saved since the window showed them is refused, "The
// Bill Header / Footer was changed or deleted on another desktop since this screen showed
// it: show it again ???", and writes nothing; a save that goes through holds the stamp the
// row ends with, which the window keeps for its next save.

#include <QString>
#include <array>
#include <optional>

namespace raridi::db {
class Connection;
}

namespace raridi::fees {

inline constexpr const char *kBillHeaderFooterKey = "frmFeebillHF";
inline constexpr const char *kBillHeaderFooterRecordType = "Print Header/Footer";
inline constexpr const char *kSettingsMenuKey = "mnuscrollRaridiInfo(0)";

struct BillHeaderFooter {
    std::array<QString, 8> lines; // Header1 .. Header5, Footer1 .. Footer3
    qint64 stamp = 0;             // as read (0: no row, or one without a stamp)
};

// The row's lines (empty when the table has no row). A table that cannot be read throws
// db::Error: its lines are not taken for blank ones.
BillHeaderFooter LoadBillHeaderFooter(db::Connection &cnn);

struct HeaderFooterSave {
    bool saved = false;
    QString message; // shown by the window when not saved
    qint64 stamp = 0; // saved: the stamp the row ends with
};
// Stores the lines (as typed: trimmed here) and the audit row. No right: nothing written.
// With `shownStamp` (the stamp the window read, 0 for no row) the lines are written only
// while the stored row still bears it.
HeaderFooterSave SaveBillHeaderFooter(db::Connection &cnn, const BillHeaderFooter &typed,
                                      std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::fees
