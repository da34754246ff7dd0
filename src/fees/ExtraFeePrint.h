#pragma once
// The printout of a saved extra fee (the extra fee screen's Print Preview): print form
// "EXTRA FEES" (numbered from 901 in each data file, found by name) with the shipped
// layout EXTRAFEE, fed three tables: "ExtraFee" (Sno, Sdate, Feemonth, Feename,
// Nitems, Total), "Lines" (Studentname, Class, Rollno, Amount: the charged students in
// the order saved) and "MFBHF" (the school's heading lines).

#include "db/Connection.h"
#include "report/DataTable.h"

#include <QList>

namespace raridi::fees {

inline constexpr const char *kExtraFeePrintForm = "EXTRA FEES";
inline constexpr const char *kExtraFeeLayout = "EXTRAFEE";

// Declares the form with its default style (called at start-up).
void registerExtraFeePrintForm();

// The tables of a saved extra fee; empty when the number has none.
QList<report::DataTable> extraFeePrintTables(db::Connection &cnn, qint64 sno);

// Print Preview: the Print right of the menu item, a saved extra fee ("Extra Fee No <n>
// Not Saved ???" otherwise), then the print option window of the form.
void PrintExtraFee(qint64 sno);

} // namespace raridi::fees
