#pragma once
// The lists of allotments, room transfers and releases, each by date and number: the
// screens' list grids and the three hostel registers show them. Dates as dd/mm/yyyy.
//
//   HostelList l = transferList(cnn);       // headings, widths (twips), rows
//   ShowHostelRegister(HostelRegister::Transfers);   // the menu item's register window

#include "db/Connection.h"

#include <QStringList>
#include <vector>

namespace raridi::ui {
class FlexGrid;
class ScreenRegistry;
}

namespace raridi::hostel {

inline constexpr const char *kAllotmentRegisterKey = "mnuAllotregister(0)";
inline constexpr const char *kTransferRegisterKey = "mnuRtransRegister(0)";
inline constexpr const char *kReleaseRegisterKey = "mnuHostalReleaseRegister(0)";

struct HostelList {
    QStringList headings;
    std::vector<int> widths;
    std::vector<QStringList> rows;
};

enum class HostelRegister { Allotments, Transfers, Releases };

// The headings and widths of a list, without rows.
HostelList listHeadings(HostelRegister which);
HostelList allotmentList(db::Connection &cnn);
HostelList transferList(db::Connection &cnn);
HostelList releaseList(db::Connection &cnn);

// Puts a list on a grid: one fixed row, every column left-aligned; an empty list keeps
// one empty row under the headings.
void fillListGrid(ui::FlexGrid &grid, const HostelList &list);

// A new register window with the list; a failing query says "<title> Not Shown: ...".
void ShowHostelRegister(HostelRegister which);
void registerHostelRegisters(ui::ScreenRegistry &registry);

} // namespace raridi::hostel
