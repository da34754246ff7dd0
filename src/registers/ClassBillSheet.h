#pragma once
// Monthly Class Demand Bills (Demand Bills Reports > Monthly Class Demand Bills): every
// demand bill of the chosen fee months, classes and sections laid out as printable
// bills on one sheet, up to N bills side by side in a band. Each group (a fee month,
// class and section) opens with a yellow title row; each bill has its optional header
// lines, its head (bill number and date, student, class, fee month, due date), one
// line per fee head, the previous dues, the total and the amount in words, and, with
// "Including Header And Footer", a signature line and the footer lines.
//
//   auto n = billsPerBandFromText(answer.text);                 // none: refused
//   ClassBillOptions o = classBillOptions(*n, ticked, fees::LoadBillHeaderFooter(cnn));
//   auto records = readClassBills(cnn, criteria);              // lines and dues, sorted
//   ClassBillSheet sheet = buildClassBillSheet(o, records);    // pure, row for row
//   renderClassBillSheet(*window->MSHFlexGrid1, sheet);        // onto the register grid
//
// The sheet. Slot k (1 .. N) of a band takes the columns 5(k-1) .. 5(k-1)+3, widths
// 1000, 2050, 1000, 1000 (the fourth right-aligned), and a gap column of 500. The bills
// of a band share its rows: the band's first bill appends its head, lines and closing
// at the end of the sheet; a later bill writes its head and lines into the same rows
// from the band's first row on; when it has more lines than fit, a row is inserted
// below the band's lowest line, which pushes the first bill's closing down, so that
// every closing of the band stands on the same rows. Rows spanning a slot hold the
// same text in its four cells and merge (the grid merges equal neighbours on a row
// whose MergeRow is set). RowData marks tell the text print how to print a row
// (999999, 9999991, 9999994: equal neighbours as one field) and, on the empty row
// above a band, how many rows follow that belong to the band, so that the print
// starts a new page rather than split a band.
//
// Records come in the order of the register frame's months, classes and sections (by
// name, then code), then roll number, bill number, fee-head name (upper-cased, a line
// of no head first), line: each bill's lines are together even when two students share
// a roll number. A group is the fee month, class and section compared as a tuple of
// codes ("I" "IA" and "II" "A" are two groups).

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "registers/RegisterFrame.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}
namespace raridi::fees {
struct BillHeaderFooter;
}
namespace raridi::output {
class FrmRaridiRegister;
}

namespace raridi::registers {

inline constexpr const char *kMonthlyClassDemandBillsKey = "mnuDBillRpt(21)";
inline constexpr const char *kMonthlyClassDemandBillsTitle = "Monthly Class Demand Bills";
inline constexpr const char *kHeaderFooterCaption = "Including Header And Footer";
inline constexpr const char *kBillsColumnCaption = "No. of Bills Column";
inline constexpr const char *kBillsColumnRefusal = "No. of Bills Column Must Be From 1 To 10 ???";
inline constexpr int kMostBillsPerBand = 10;

// The print marks of a sheet row.
inline constexpr int kMarkRun = 999999;         // equal neighbours print once; right when the run ends in an amount column
inline constexpr int kMarkRunLeft = 9999991;    // equal neighbours print once, never right-aligned
inline constexpr int kMarkRunCentred = 9999994; // equal neighbours print once, centred

// One fee-head line of a chosen bill; a bill without lines gives one record with no
// head and no amount. The fee month and the student's present class and section by
// code (0: no master row) and name.
struct ClassBillRecord {
    qint64 sno = 0;
    Date sdate, duedate;
    MonthClassKey group;
    QString studentName;
    std::optional<qint64> admissionNo;
    QString regdNo;
    std::optional<qint64> rollNo;
    QString party;                 // the fee head's name; empty when none
    std::optional<Money> amount;   // none: a bill without lines
    std::optional<Money> dues;     // the student's balance before the bill date; none: no line
    qint64 lineId = 0;
};

// N from the "No. of Bills Column" entry: its leading number, whole part; none, or
// below 1, gives 1. Above kMostBillsPerBand: refused (nothing).
std::optional<int> billsPerBandFromText(const QString &text);

struct ClassBillOptions {
    int billsPerBand = 2;
    bool headerFooter = false;       // "Including Header And Footer" ticked
    std::array<QString, 5> headers;  // the header lines; empty: absent (blanks are present)
    std::array<QString, 3> footers;  // "* " + the footer line; empty: absent
};
// The options of a run; the header and footer lines only when ticked.
ClassBillOptions classBillOptions(int billsPerBand, bool headerFooter, const fees::BillHeaderFooter &lines);

// The records of the chosen bills (the option window's fee months, classes and ticked
// sections: none ticked takes students without a section too), sorted, each carrying
// its bill's previous dues: one grouped statement over the ledger lines. Run it inside
// a db::ReadSnapshot for one moment of the data file.
std::vector<ClassBillRecord> readClassBills(db::Connection &cnn, const MonthClassCriteria &criteria);
// The sheet's order (see above); the read sorts with it.
void sortClassBills(std::vector<ClassBillRecord> &records);

// One row of the sheet.
struct SheetRow {
    QStringList cells;  // one per column
    bool merge = false; // MergeRow
    int rowData = 0;    // RowData: a print mark, or a band's row count on the row above it
    int align = 0;      // CellAlignment of every cell of the row; 0: the columns' own
    bool title = false; // a group title: yellow, bold (and centred)
    bool operator==(const SheetRow &) const = default;
};

struct ClassBillSheet {
    int columns = 0;
    std::vector<SheetRow> rows;
    // The "  TOTAL" amount of every bill, in the order written (for ties and checks).
    std::vector<Money> billTotals;
};

// Lays the records out, in their order; `progress` (optional) advances a step a record.
ClassBillSheet buildClassBillSheet(const ClassBillOptions &options, const std::vector<ClassBillRecord> &records,
                                   FrameProgress *progress = nullptr);

// Puts a sheet on a register grid: 5 x N columns, free merging, no grid lines, no
// fixed rows or columns; each row's texts, MergeRow, RowData, whole-row alignment and
// the titles' yellow bold cells; the current cell on row 1, column 1.
void renderClassBillSheet(ui::FlexGrid &grid, const ClassBillSheet &sheet);
// The same, the sheet's rows handed over as they are taken (it is left without them).
void renderClassBillSheet(ui::FlexGrid &grid, ClassBillSheet &&sheet);

// The criteria on the register frame: fee months, classes, sections, the check box and
// the entry field.
const RegisterDescription &monthlyClassDemandBillsDescription();

// The menu item: the option window, then a new register window with the sheet; null
// after Reject, a refused N or a failure (which it says).
output::FrmRaridiRegister *ShowMonthlyClassDemandBills();
// The same once the criteria are answered (the refusal of N said).
output::FrmRaridiRegister *showMonthlyClassDemandBills(db::Connection &cnn, const FrameChoice &choice);

} // namespace raridi::registers
