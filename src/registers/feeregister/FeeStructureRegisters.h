#pragma once
// The fee structure registers (Fees > Fee Structure Reports): the monthly fee structures
// of chosen classes and fee months, as a summary cross table (classes against fee
// months, or fee months against classes) and as a detail grid with a column per fee
// head, grouped by class or by fee month. Each run asks in the option window (classes
// and fee months, none ticked counting as all) and shows a new register window on the
// register frame (RegisterFrame.h); Reject, the window closed, or no class (fee month)
// to choose from shows nothing. Nothing is written.
//
//   RegisterDescription d = feeStructureRegister(false, StructureOrder::ClassMonth);
//   auto sums = readFeeStructureSums(cnn, StructureOrder::ClassMonth, {1, 2}, {1, 2, 3});
//   FrameList l = buildFeeStructureSummary(d, StructureOrder::ClassMonth, chosenMonths, sums);
//
// Classes and fee months are chosen and keyed by code (Classcode, FeeMonthno) and shown
// by name, so two classes or months of one name stay apart. Structures for every class
// or every month (code 0) have no master row and are not listed.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/GroupedList.h"
#include "picklists/Dialogs.h"
#include "registers/RegisterFrame.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::ui {
class ScreenRegistry;
}
namespace raridi::output {
class FrmRaridiRegister;
}

namespace raridi::registers {

enum class StructureOrder {
    ClassMonth, // classes first (rows, or groups), fee months second
    MonthClass, // fee months first, classes second
};

inline constexpr const char *kStructureSummaryClassMonthKey = "mnuFstructRpt(0)";
inline constexpr const char *kStructureSummaryMonthClassKey = "mnuFstructRpt(1)";
inline constexpr const char *kStructureDetailClassMonthKey = "mnuFstructRpt(3)";
inline constexpr const char *kStructureDetailMonthClassKey = "mnuFstructRpt(4)";

// The register of a menu item: its title, key, option window and builder.
RegisterDescription feeStructureRegister(bool detail, StructureOrder order);

// ---- the summary ------------------------------------------------------------------
// One structure: the sum of its lines (none when it has no line).
struct StructureSum {
    qint64 classCode = 0;
    QString className;
    qint64 monthNo = 0;
    QString monthName;
    std::optional<Money> amount;
};
// The structures of the chosen classes and fee months, in the register's order
// (class code then month number, or month number then class code).
std::vector<StructureSum> readFeeStructureSums(db::Connection &cnn, StructureOrder order, const QList<qint64> &classes,
                                               const QList<qint64> &months);
// Rows: the first codes found (each once, in the order read), named; columns: the
// chosen second items in their order (by code, headed by name), then "TOTAL". A cell
// without a structure stays empty, a structure without lines shows "0.00". With two
// rows or more an empty row and a "TOTAL" row of the column sums; always one empty row
// at the end.
FrameList buildFeeStructureSummary(const RegisterDescription &d, StructureOrder order,
                                   const QList<picklists::OptionItem> &columns, const std::vector<StructureSum> &sums);

// ---- the detail ---------------------------------------------------------------------
// One line of a structure, or a structure without lines (no head, no amount).
struct StructureLine {
    qint64 classCode = 0;
    QString className;
    qint64 monthNo = 0;
    QString monthName;
    Date due;                     // empty when the structure has none
    std::optional<qint64> head;   // none: no line, or no Party row for its head
    QString headName, headShort;  // the head's Pname and Sname
    std::optional<Money> amount;
};
std::vector<StructureLine> readFeeStructureLines(db::Connection &cnn, StructureOrder order, const QList<qint64> &classes,
                                                 const QList<qint64> &months);
// Columns: the group/row name, "DUE DATE", a column per head of the lines (by code,
// ordered by name, headed by the short name or else the name; a first column without
// heading for structures without lines and lines of no account), "TOTAL". Rows: an
// empty row, then per group a header (yellow first cell), a row per structure (its due
// date "dd/MM/yy", "0.00" where it has nothing), a TOTAL row when it has two structures
// or more, an empty row before the next group; after two groups or more an empty row
// and GRAND TOTAL; last, always, an empty row.
FrameList buildFeeStructureDetail(const RegisterDescription &d, StructureOrder order,
                                  const std::vector<StructureLine> &lines);

// ---- the runs ---------------------------------------------------------------------------
// The option window's lists: classes by Classcode and fee months by FeeMonthno, the
// first list the register's first order.
picklists::ReportOptions feeStructureOptions(db::Connection &cnn, StructureOrder order);

// Each asks, builds and shows a new register window; null when nothing is shown.
output::FrmRaridiRegister *ShowFeeStructureSummaryClassMonthWise();
output::FrmRaridiRegister *ShowFeeStructureSummaryMonthClassWise();
output::FrmRaridiRegister *ShowFeeStructureDetailClassMonthWise();
output::FrmRaridiRegister *ShowFeeStructureDetailMonthClassWise();

// Binds mnuFstructRpt(0), (1), (3) and (4).
void registerFeeStructureRegisters(ui::ScreenRegistry &registry);

} // namespace raridi::registers
