#pragma once
// The sixteen registers of Fee Receipt Reports: one table of their configurations and
// four shapes that lay their rows out, each built once.
//
//   bound list     one row per receipt and its total (Summary - Date/Bill Wise)
//   heads in rows  grouped lines with their totals: a day's or a class's fee heads or
//                  classes, or every fee-head line of the receipts by bill, class or day
//   cross-tab      two keys among date, fee head and class, the amounts in the cells,
//                  a TOTAL column and a TOTAL row; each pair of twins is one another's
//                  transpose
//   head columns   a row per receipt and run of equal fee-month texts, one column per
//                  fee head, with bill, class or day and grand totals
//
// A run reads everything it shows in one moment of the data file (readFeeReceiptData,
// one db::ReadSnapshot), then lays out the rows without any widget
// (buildFeeReceiptRegister); the window shows what was built.
//
//   const FeeReceiptRegister &r = *feeReceiptRegister(13);
//   ReceiptData data = readFeeReceiptData(cnn, r, {from, to});
//   FeeReceiptList list = buildFeeReceiptRegister(r, data);
//
// Keys go by codes and show names: fee heads by account code (ordered by name, then
// code; a line whose head is no named account is "unheaded"), classes by class code
// (a receipt class without a Class row is one unnamed class, first), dates by day.
// Amounts are Money; every total adds the amounts as they are shown.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/GroupedList.h"
#include "registers/RegisterFrame.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::registers::feereceipts {

inline constexpr const char *kFeeReceiptMenu = "mnuFreceiptRpt";

enum class ReceiptShape { BoundList, HeadsInRows, CrossTab, HeadColumns };

// What a register's groups, lines, rows or columns go by.
enum class ReceiptKey { None, Date, Head, Class, Receipt, ClassSection };

// What a fixed column of a register shows.
enum class ReceiptField {
    None,
    ReceiptNo,
    ReceiptDate,    // "dd/mm/yy"
    Student,
    AdmissionNo,
    RegistrationNo,
    Class,          // the student's present class name
    Section,        // the student's present section name
    ClassSection,   // class, one blank, section (when there is a class)
    RollNo,
    Amount,         // the receipt's items summed (bound list)
    PaymentMode,
    PaymentNo,
    PaymentDate,
    PaymentBank,
    Remarks,
    FeeMonth,       // the item's fee-month text
    Particulars,    // the fee head's name
    LineAmount,     // the line's amount ("0.00" when none)
};

struct ReceiptColumn {
    const char *heading;
    int widthTw;
    int align; // 1 left, 4 centre, 7 right
    ReceiptField field = ReceiptField::None;
};

// A total row's caption and the column it stands in; no caption: no such row.
struct ReceiptTotal {
    const char *caption = nullptr;
    int column = 0;
};

struct FeeReceiptRegister {
    int item = 0;               // mnuFreceiptRpt(item)
    const char *operation = ""; // ShowFeeReceipt...
    const char *caption = "";   // the menu item's caption
    bool detail = false;        // "Fee Receipt Detail From " (else "Fee Receipt Summary From ")
    ReceiptShape shape = ReceiptShape::HeadsInRows;
    ReceiptKey outer = ReceiptKey::None; // groups (heads in rows, head columns) or the cross-tab's rows
    ReceiptKey inner = ReceiptKey::None; // a summary's lines or the cross-tab's columns
    bool asksClasses = false;   // classes and sections in the option window
    bool firstRowBlank = false; // row 1 stays empty above the first group
    std::vector<ReceiptColumn> columns; // the fixed columns (a cross-tab: its column 0)
    // The detail registers' totals.
    ReceiptTotal monthTotal{};  // a fee-month group of two or more lines, in a receipt of two or more groups
    ReceiptTotal billTotal{};   // a receipt of two or more lines (rows)
    ReceiptTotal outerTotal{};  // a class or day of two or more receipts
    ReceiptTotal grand{};       // two or more receipts (bill-wise) or classes or days
    int billsColumn = -1;       // "NO OF BILLS : " on the grand total (and the class totals)
    bool outerBills = false;    // the class totals carry "NO OF BILLS : " too
    bool blankBeforeGrand = true;

    QString menuKey() const;    // "mnuFreceiptRpt(13)"
};

// The sixteen, in menu order (items 4, 11 and 15 are separators).
const std::vector<FeeReceiptRegister> &feeReceiptRegisters();
const FeeReceiptRegister *feeReceiptRegister(int item);

// "Fee Receipt Summary From 01/04/24 To 30/04/24" / "Fee Receipt Detail From ...".
QString feeReceiptTitle(const FeeReceiptRegister &r, const Date &from, const Date &to);

struct ReceiptCriteria {
    Date from, to;
    // Classes and sections (the option window): the chosen class codes; the chosen
    // section codes, empty for no section condition.
    QList<qint64> classes;
    QList<qint64> sections;
};

// ---- What a run reads ----

// One receipt of the bound list.
struct ReceiptRow {
    qint64 sno = 0;
    Date sdate;
    QString student;
    std::optional<qint64> admissionNo;
    QString regNo, className, sectionName, rollNo;
    std::optional<Money> gross; // none: a receipt without items
    QString mop, mopNo;
    Date mopDate;
    QString mopBank, remarks;
};

// The lines of one date, receipt class and fee-head code, summed.
struct ReceiptSum {
    Date sdate;
    std::optional<qint64> classCode; // [Money].Classcode
    std::optional<qint64> feeNo;     // none: no line, or a line without a head code
    Money amount;
    int lines = 0;                   // 0: receipts or items without lines
};

// A receipt of the details, with its student's present record.
struct ListedReceipt {
    qint64 sno = 0;
    Date sdate;
    QString student;
    std::optional<qint64> admissionNo;
    QString regNo, className, sectionName, rollNo;
    qint64 classCode = 0, sectionCode = 0; // the student's present class and section
    QString outerKey;                      // its class and section, or its day, as a group key (set
                                           // for the registers grouped by either)
    QString number;                        // its number as text
};

// An item of a receipt (a bill, an admission fee, an invoice ... it pays).
struct ListedItem {
    int receipt = -1;   // in ReceiptData::listed
    qint64 tono = 0;
    QString type;
    Date todate;
    QString feeMonth;   // a missing text reads as empty
};

// One fee-head line of an item, or one row for a receipt without items or an item
// without lines.
struct ReceiptLine {
    int receipt = -1;   // in ReceiptData::listed
    int item = -1;      // in ReceiptData::items; -1: a receipt without items
    bool hasLine = false;
    std::optional<qint64> feeNo;
    Money amount;
};

struct ReceiptData {
    std::vector<ReceiptRow> receipts;  // bound list
    std::vector<ReceiptSum> sums;      // summaries and cross-tabs
    std::vector<ListedReceipt> listed; // details: the receipts (their lines come in the registers' order)
    std::vector<ListedItem> items;     // details: their items
    std::vector<ReceiptLine> lines;    // details: their lines, in the registers' order
    QList<qint64> rangeHeads;          // head columns: the head codes of the range's lines
    QHash<qint64, output::PivotHead> heads;   // the named accounts among the lines' heads
    QHash<qint64, QString> classes;    // the class master
};

// Reads what the register shows, in one moment of the data file; the details' lines
// come in the registers' order (by class and section when the register asks for them,
// date, receipt, the item's period date, the item (number, type), the fee head's name
// and code). Throws db::Error.
ReceiptData readFeeReceiptData(db::Connection &cnn, const FeeReceiptRegister &r, const ReceiptCriteria &c);

// The register's rows: the column table and the rows without the heading row, in `rows`,
// or, for the details with their lines in rows (a year holds some 370,000), laid out in
// the list's own blocks (`laid`; then `rows` is empty). The record rows of the receipt
// list and of those details carry their amount in its cell only (no `amounts`): typed,
// or, for a detail's line that shows only its head and amount, as the texts shared by
// every such line of that head and amount; the receipt list's total row carries its
// sum, the details' total rows their sums' texts only.
using FeeReceiptList = FrameList;

// The register's rows, from what was read. The details call `lineStep` before each of
// their lines is laid out (the progress window's steps).
FeeReceiptList buildFeeReceiptRegister(const FeeReceiptRegister &r, const ReceiptData &data,
                                       const std::function<void()> &lineStep = {});

// The number of rows of the register's main reading (its progress runs over it + 3).
int mainRowCount(const FeeReceiptRegister &r, const ReceiptData &data);

} // namespace raridi::registers::feereceipts
