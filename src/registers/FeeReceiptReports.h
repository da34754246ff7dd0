#pragma once
// The fee and money receipt reports of the general report window (F10 > Reports >
// Account Reports): the fee receipts of a period with the fee heads in columns (by date
// in detail and in summary, by class, by student), and the money receipts by date and
// bill, item by item with their fee-head lines (detail) or split into dues and the
// current month's money (summary). Each report reads its rows into plain records
// (read...), lays them out on the report frame (output/ReportFrame.h) in a pure
// function (build...), and is run from its menu item by ModReceiptReports.h. Nothing is
// written.
//
//   FeeReceiptData d = readFeeReceipts(cnn, FeeReceiptReport::ByClass, from, to, {4, 7});
//   output::ReportList list = buildFeeReceipts(FeeReceiptReport::ByClass, d, measure);
//
// Fee heads are the accounts named on demand-bill or admission-fee lines, one column
// each by code (ordered by name, then code); the money of a receipt on a head is the sum
// of its fee-head lines (Moneydetail1.Adjust). Groups go by codes (receipt date, class
// and section code, admission number) and show names; a student is shown as "name, two
// blanks, admission number".

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "picklists/Dialogs.h"
#include "registers/RecordStep.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace raridi::registers {

// ---- Fee receipts with the fee heads in columns ----
enum class FeeReceiptReport {
    DetailByDate,  // each receipt under its day, DAY TOTAL
    SummaryByDate, // one row per day
    ByClass,       // chosen classes (the student's present one): class and student totals
    ByStudent,     // chosen students: a block each
};

// One row of a cross-tab: a receipt (or, in the summary, a day) with its money per head.
struct FeeReceiptRow {
    qint64 sno = 0; // the receipt; 0 in the summary by date
    Date sdate;
    qint64 admissionNo = 0; // 0: no student record
    QString student;        // "name  number", empty without a student record
    qint64 classCode = 0, sectionCode = 0; // the student's present class and section
    QString className, sectionName;
    std::vector<Money> values; // output::CodePivot::crossTabValues: one per head
};
struct FeeReceiptData {
    output::CodePivot pivot; // the fee heads
    std::vector<FeeReceiptRow> rows;
};
// The cross-tab's value columns: the heads, then TOTAL.
const output::CrossTab &feeReceiptCrossTab();

// The receipts of the period carrying money on a fee head, in the report's order, with
// the heads of the same moment. `chosen`: the class codes (ByClass) or admission numbers
// (ByStudent); the other reports take every receipt.
FeeReceiptData readFeeReceipts(db::Connection &cnn, FeeReceiptReport report, const Date &from, const Date &to,
                               const QList<qint64> &chosen = {});
// `measure` gives a heading's width in the grid's font (none: every head 1200 twips);
// `recordStep` runs before each of the data's rows is laid out.
output::ReportList buildFeeReceipts(FeeReceiptReport report, const FeeReceiptData &data,
                                    const output::HeadingMeasure &measure, const RecordStep &recordStep = {});

// The classes offered to the class-wise report: the present classes of the students who
// paid in the period, by name, then code.
picklists::OptionList feeReceiptClasses(db::Connection &cnn, const Date &from, const Date &to);
// The students offered to the student-wise report: those who paid in the period, as
// "name number", by name, then number.
picklists::OptionList feeReceiptStudents(db::Connection &cnn, const Date &from, const Date &to);

// ---- Money receipts by date and bill ----
// A receipt's student as the admission record holds it now.
struct ReceiptStudent {
    QString student; // "name  number"
    qint64 classCode = 0, sectionCode = 0;
    QString className, sectionName;
    QString regdNo, rollNo;
};

// What one read of the receipts holds for all of them: their students, the items they
// settled and the items' fee-head lines, each in one flat list (a year's receipts have
// some 330,000 lines: no list per item).
struct MoneyReceiptStore {
    struct Item {
        int description = 0; // in descriptions: the item's remarks
        size_t firstLine = 0, lines = 0;
    };
    struct Line {
        int head = 0;                // in heads: the fee head's name, empty when its account is gone
        std::optional<Money> amount; // none: the line holds no amount
    };
    std::vector<ReceiptStudent> students; // 0: a receipt without an admission record
    std::vector<QString> heads;
    std::vector<QString> descriptions; // each text once; 0: the empty one
    std::vector<Item> items;
    std::vector<Line> lines;
};
// A receipt with the items it settled, each with its own fee-head lines, in its read's store.
struct MoneyReceipt {
    qint64 sno = 0;
    Date sdate;
    std::shared_ptr<const MoneyReceiptStore> store;
    size_t student = 0; // in the store's students
    size_t firstItem = 0, items = 0;
};
// Every receipt of the period by date and number, its items by date (none first), kind
// and number, an item's lines by head name.
std::vector<MoneyReceipt> readMoneyReceiptDetail(db::Connection &cnn, const Date &from, const Date &to);
output::ReportList buildMoneyReceiptDetail(const std::vector<MoneyReceipt> &receipts, const RecordStep &recordStep = {});

// One item of a receipt: the money it applied, and whether it settles an item of the
// receipt's own month and year (else dues, also when the item has no date).
struct MoneyReceiptLine {
    qint64 sno = 0;
    Date sdate;
    ReceiptStudent who;
    QString description;
    Money adjust;
    bool current = false;
};
// Every item of the receipts of the period whose student is now in one of the classes
// (by class code, section, roll number, receipt date and number).
std::vector<MoneyReceiptLine> readMoneyReceiptSummary(db::Connection &cnn, const Date &from, const Date &to,
                                                      const QList<qint64> &classes);
output::ReportList buildMoneyReceiptSummary(const std::vector<MoneyReceiptLine> &lines,
                                            const RecordStep &recordStep = {});
// The classes offered: the class master by name, then code.
picklists::OptionList moneyReceiptClasses(db::Connection &cnn);

// "dd MMMM yyyy" with the English month names (05 April 2024), or in capitals (05
// APRIL 2024).
QString longDate(const Date &d, bool capitals = false);

} // namespace raridi::registers
