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

// A student pick list in columns: its statement, the columns' headings, widths (twips) and
// alignments, each list comma-separated, and the column it opens on; a choice hands back
// the admission number of the first column.
struct StudentList {
    QString statement;
    QString headers;
    QString widths;
    QString alignments;
    int startColumn = 0;
};
// The admitted students by name, as the student boxes of the fee discount and the hostel
// allotment list them.
const StudentList &admittedStudentsList();
// Opens `list` under `box`, the focus going to `next` after a choice; nothing when the data
// file cannot be read.
void openStudentList(QLineEdit *box, QWidget *next, const StudentList &list);

// The look-up over a master box's name and code boxes (and its "+" button when it has one),
// under the window's keys.
void lookUp(MasterPick &pick, ui::LookupBoxConfig config, ui::KeyRouter *keys);

} // namespace raridi::fees
