#pragma once
// The printouts of a stored allotment, room transfer or release: the Print Preview of
// their screens runs the printable form of the record (found by name, numbered from
// 901 in each data file) with the shipped layout HOSTELSLIP, fed three tables:
// "Slip" (Title, Sno, Sdate, Studentname), "Lines" (Caption, Value: the record's details
// in order) and "MFBHF" (the school's heading lines).

#include "db/Connection.h"
#include "report/DataTable.h"

#include <QList>

class QWidget;

namespace raridi::hostel {

enum class HostelSlip { Allotment, Transfer, Release };

inline constexpr const char *kAllotmentFormName = "HOSTEL ALLOTMENT";
inline constexpr const char *kTransferFormName = "ROOM TRANSFER";
inline constexpr const char *kReleaseFormName = "HOSTEL RELEASE";

// Declares the three forms with their default style (called at start-up).
void registerHostelPrintForms();

// The tables of a stored record; empty when the number has no record.
QList<report::DataTable> hostelSlipTables(db::Connection &cnn, HostelSlip kind, qint64 number);

// Print Preview: refuses a number without a stored record ("<kind> No <n> Not Saved ???"),
// then the print option window of the form.
void PrintHostelSlip(HostelSlip kind, qint64 number);

} // namespace raridi::hostel
