// The configuration table of the sixteen fee receipt registers.

#include "registers/feereceipts/FeeReceiptRegisters.h"

#include <algorithm>

namespace raridi::registers::feereceipts {

namespace {

using F = ReceiptField;
using K = ReceiptKey;
using S = ReceiptShape;

// Builds the fee receipt register table in three batches: list registers written out in full,
// summaries expanded from short rows, and cross-tabs expanded from shorter rows still. The batches
// go into one vector, which is sorted by item number before it is returned. feeReceiptRegisters()
// keeps the result for the life of the program, and feeReceiptRegister() searches it by item. A
// register found there supplies its own menu key through menuKey() and the wording of its heading
// through feeReceiptTitle().
std::vector<FeeReceiptRegister> makeTable()
{
    std::vector<FeeReceiptRegister> t;
    // Takes the register by value, so an element of a const array is copied once at the call and
    // that copy is then moved into the vector. The lambda holds t by reference and is used only
    // while t is alive in this function.
    auto add = [&t](FeeReceiptRegister r) { t.push_back(std::move(r)); };

    // 0: one row per receipt, its items summed, and the total; 12, 13, 14: every fee-head
    // line, by day, by bill, by class and section; 16, 17, 18: the same receipts with one
    // column per fee head.
    const FeeReceiptRegister lists[] = {
        {.item = 0,
         .operation = "ShowFeeReceiptSummaryDateBillWise",
         .caption = "Summary - Date/Bill Wise",
         .shape = S::BoundList,
         .firstRowBlank = true,
         .columns = {{"RCP NO", 1000, 1, F::ReceiptNo},       {"RCP DATE", 1100, 1, F::ReceiptDate},
                     {"STUDENT NAME", 3000, 1, F::Student},   {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo}, {"CLASS", 2000, 1, F::Class},
                     {"SECTION", 1000, 4, F::Section},        {"ROLL NO", 1000, 4, F::RollNo},
                     {"AMOUNT", 1500, 7, F::Amount},          {"M.O.P", 1000, 4, F::PaymentMode},
                     {"MOP NO", 2000, 1, F::PaymentNo},       {"MOP DATE", 1100, 1, F::PaymentDate},
                     {"MOP BANK", 3000, 1, F::PaymentBank},   {"REMARKS", 4000, 1, F::Remarks}},
         .grand = {"TOTAL", 0}},
        {.item = 12,
         .operation = "ShowFeeReceiptDetailDateWiseHeadInRow",
         .caption = "Detail - Date Wise (Fee Head In Row)",
         .detail = true,
         .outer = K::Date,
         .firstRowBlank = true,
         .columns = {{"STUDENT NAME", 3000, 1, F::Student},  {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo}, {"CLASS", 2000, 1, F::ClassSection},
                     {"ROLL NO", 1000, 4, F::RollNo},         {"RCP NO", 1000, 1, F::ReceiptNo},
                     {"V/S FEE MONTH", 3000, 1, F::FeeMonth}, {"PARTICULARS", 3000, 1, F::Particulars},
                     {"AMOUNT", 1500, 7, F::LineAmount}},
         .monthTotal = {"TOTAL", 6},
         .billTotal = {"BILL TOTAL", 0},
         .outerTotal = {"DAY TOTAL", 0},
         .grand = {"GRAND TOTAL", 0},
         .billsColumn = 6},
        {.item = 13,
         .operation = "ShowFeeReceiptDetailBillWiseHeadInRow",
         .caption = "Detail - Bill Wise (Fee Head In Row)",
         .detail = true,
         .outer = K::Receipt,
         .columns = {{"RCP NO", 1000, 1, F::ReceiptNo},       {"RCP DATE", 1100, 1, F::ReceiptDate},
                     {"STUDENT NAME", 3000, 1, F::Student},   {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo}, {"CLASS", 2000, 1, F::ClassSection},
                     {"ROLL NO", 1000, 4, F::RollNo},         {"V/S FEE MONTH", 3000, 1, F::FeeMonth},
                     {"PARTICULARS", 3000, 1, F::Particulars}, {"AMOUNT", 1500, 7, F::LineAmount}},
         .monthTotal = {"TOTAL", 7},
         .billTotal = {"TOTAL", 0},
         .grand = {"GRAND TOTAL", 0},
         .billsColumn = 7},
        {.item = 14,
         .operation = "ShowFeeReceiptDetailClassBillWiseHeadInRow",
         .caption = "Detail - Class/Bill Wise (Fee Head In Row)",
         .detail = true,
         .outer = K::ClassSection,
         .asksClasses = true,
         .firstRowBlank = true,
         .columns = {{"CLASS/STUDENT NAME", 3000, 1, F::Student}, {"RCP NO", 1000, 1, F::ReceiptNo},
                     {"RCP DATE", 1100, 1, F::ReceiptDate},       {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo},     {"ROLL NO", 1000, 4, F::RollNo},
                     {"V/S FEE MONTH", 3000, 1, F::FeeMonth},     {"PARTICULARS", 3000, 1, F::Particulars},
                     {"AMOUNT", 1500, 7, F::LineAmount}},
         .monthTotal = {"TOTAL", 6},
         .billTotal = {"BILL TOTAL", 0},
         .outerTotal = {"CLASS TOTAL", 0},
         .grand = {"GRAND TOTAL", 0},
         .billsColumn = 6,
         .outerBills = true},
        {.item = 16,
         .operation = "ShowFeeReceiptDetailDateWiseHeadInColumn",
         .caption = "Detail - Date Wise (Fee Head In Column)",
         .detail = true,
         .shape = S::HeadColumns,
         .outer = K::Date,
         .firstRowBlank = true,
         .columns = {{"STUDENT NAME", 3000, 1, F::Student},  {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo}, {"CLASS", 2000, 1, F::ClassSection},
                     {"ROLL NO", 1000, 4, F::RollNo},         {"RCP NO", 1000, 1, F::ReceiptNo},
                     {"V/S FEE MONTH", 3000, 1, F::FeeMonth}},
         .billTotal = {"BILL TOTAL", 0},
         .outerTotal = {"DAY TOTAL", 0},
         .grand = {"GRAND TOTAL", 0},
         .blankBeforeGrand = false},
        {.item = 17,
         .operation = "ShowFeeReceiptDetailBillWiseHeadInColumn",
         .caption = "Detail - Bill Wise (Fee Head In Column)",
         .detail = true,
         .shape = S::HeadColumns,
         .outer = K::Receipt,
         .columns = {{"RCP NO", 1000, 1, F::ReceiptNo},       {"RCP DATE", 1100, 1, F::ReceiptDate},
                     {"STUDENT NAME", 3000, 1, F::Student},   {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo}, {"CLASS", 2000, 1, F::ClassSection},
                     {"ROLL NO", 1000, 4, F::RollNo},         {"V/S FEE MONTH", 3000, 1, F::FeeMonth}},
         .billTotal = {"BILL TOTAL", 7},
         .grand = {"GRAND TOTAL", 7},
         .blankBeforeGrand = false},
        {.item = 18,
         .operation = "ShowFeeReceiptDetailClassBillWiseHeadInColumn",
         .caption = "Detail - Class/Bill Wise (Fee Head In Column)",
         .detail = true,
         .shape = S::HeadColumns,
         .outer = K::ClassSection,
         .asksClasses = true,
         .firstRowBlank = true,
         .columns = {{"CLASS / STUDENT NAME", 3000, 1, F::Student}, {"RCP NO", 1000, 1, F::ReceiptNo},
                     {"RCP DATE", 1100, 1, F::ReceiptDate},         {"ADM NO", 1000, 1, F::AdmissionNo},
                     {"REGD NO", 2000, 1, F::RegistrationNo},       {"ROLL NO", 1000, 4, F::RollNo},
                     {"V/S FEE MONTH", 3000, 1, F::FeeMonth}},
         .billTotal = {"BILL TOTAL", 0},
         .outerTotal = {"CLASS TOTAL", 0},
         .grand = {"GRAND TOTAL", 0},
         .blankBeforeGrand = false},
    };
    // Fields a list entry leaves out keep the defaults of FeeReceiptRegister. The numbers in
    // monthTotal and billsColumn agree with the zero-based place of V/S FEE MONTH among the
    // columns: 6 in items 12 and 14, 7 in item 13, where RCP DATE also stands before it. Adding or
    // moving a column ahead of it means revisiting those numbers, as well as the 7 in the totals
    // of item 17.
    for (const FeeReceiptRegister &r : lists)
        add(r);
    // 1, 2, 3: the summaries with their lines in rows: a day's fee heads, a day's classes,
    // a class's fee heads.
    struct Summary {
        int item;
        // The rows below are filled by position, and these two have the same type, so swapping
        // them would still compile and put the caption where the operation belongs.
        const char *operation, *caption;
        // The outer key is the group that gets the TOTAL line; the inner key gives the lines
        // within it. Item 1 groups by date and lists fee heads under each date.
        K outer, inner;
        // Headings for the outer and inner keys, in that order; they must be changed together with
        // the keys, since nothing ties the two pairs to each other.
        ReceiptColumn c0, c1;
    };
    const Summary summaries[] = {
        {1, "ShowFeeReceiptSummaryDateWiseHeadInRow", "Summary - Date Wise (Fee Head In Row)", K::Date, K::Head,
         {"DATE", 1500, 1}, {"FEE ACCOUNT NAME", 3000, 1}},
        {2, "ShowFeeReceiptSummaryDateWiseClassInRow", "Summary - Date Wise (Class In Row)", K::Date, K::Class,
         {"DATE", 1500, 1}, {"CLASS NAME", 3000, 1}},
        {3, "ShowFeeReceiptSummaryClassWiseHeadInRow", "Summary - Class Wise (Fee Head In Row)", K::Class, K::Head,
         {"CLASS NAME", 2500, 1}, {"FEE ACCOUNT NAME", 3500, 1}},
    };
    for (const Summary &s : summaries) {
        // A fresh register on each pass, so nothing set for one summary carries over into the
        // next. Its detail flag is left at the default, and feeReceiptTitle() picks its wording
        // from that flag.
        FeeReceiptRegister r;
        r.item = s.item;
        r.operation = s.operation;
        r.caption = s.caption;
        r.shape = S::HeadsInRows;
        r.outer = s.outer;
        r.inner = s.inner;
        // The amount column is the same for the three summaries, so it is added here and not
        // repeated in the rows. Unlike the columns of the list registers, these name no
        // ReceiptField.
        r.columns = {s.c0, s.c1, {"AMOUNT", 1500, 7}};
        r.outerTotal = {"TOTAL", 0};
        r.grand = {"GRAND TOTAL", 0};
        // Set explicitly, as in items 16, 17 and 18; the other registers keep the default.
        r.blankBeforeGrand = false;
        add(r);
    }
    // 5 - 10: the cross-tabs, each twin the other's transpose.
    struct Cross {
        int item;
        const char *operation, *caption;
        // Both are ReceiptKey values filled by position, so their order alone decides which way
        // the table lies: item 5 has Date then Head, item 6 Head then Date.
        K rows, columns;
        // Heading of the leading column, which names the row key: DATE when the rows are dates,
        // CLASS NAME when they are classes.
        ReceiptColumn c0;
    };
    const Cross crosses[] = {
        {5, "ShowFeeReceiptSummaryDateHeadWiseHeadInColumn", "Summary - Date/Fee-Head Wise (Fee Head In Column)", K::Date,
         K::Head, {"DATE", 1100, 1}},
        {6, "ShowFeeReceiptSummaryDateHeadWiseDateInColumn", "Summary - Date/Fee-Head Wise (Date In Column)", K::Head,
         K::Date, {"FEE ACCOUNT NAME", 3000, 1}},
        {7, "ShowFeeReceiptSummaryDateClassWiseClassInColumn", "Summary - Date/Class Wise (Class In Column)", K::Date,
         K::Class, {"DATE", 1100, 1}},
        {8, "ShowFeeReceiptSummaryDateClassWiseDateInColumn", "Summary - Date/Class Wise (Date In Column)", K::Class,
         K::Date, {"CLASS NAME", 3000, 1}},
        {9, "ShowFeeReceiptSummaryClassHeadWiseHeadInColumn", "Summary - Class/Fee-Head Wise (Fee Head In Column)",
         K::Class, K::Head, {"CLASS NAME", 2000, 1}},
        {10, "ShowFeeReceiptSummaryClassHeadWiseClassInColumn", "Summary - Class/Fee-Head Wise (Class In Column)",
         K::Head, K::Class, {"FEE ACCOUNT NAME", 3000, 1}},
    };
    for (const Cross &c : crosses) {
        FeeReceiptRegister r;
        r.item = c.item;
        r.operation = c.operation;
        r.caption = c.caption;
        r.shape = S::CrossTab;
        // The row key goes into outer and the column key into inner, the same two fields the
        // summaries use for their grouping.
        r.outer = c.rows;
        r.inner = c.columns;
        // Only the row heading is fixed here. The columns that come from the inner key are not
        // part of the table, so code reading columns must not take its size as the full width of a
        // cross-tab.
        r.columns = {c.c0};
        r.grand = {"TOTAL", 0};
        add(r);
    }
    // The batches arrive as 0, 12 to 14, 16 to 18, then 1 to 3 and 5 to 10, so sorting is what
    // puts the table in item order. Item numbers are unique, so it does not matter that std::sort
    // may reorder equal elements.
    std::sort(t.begin(), t.end(), [](const FeeReceiptRegister &a, const FeeReceiptRegister &b) { return a.item < b.item; });
    return t;
}

} // namespace

QString FeeReceiptRegister::menuKey() const
{
    // The first arg() fills %1 and the second fills %2, so item 12 gives the menu name followed by
    // "(12)". The menu constant is read as Latin-1, so it should hold no characters outside that
    // set.
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(kFeeReceiptMenu)).arg(item);
}

// Callers share one read-only table; the reference, and pointers to its elements, stay good until
// static objects are destroyed at program exit.
const std::vector<FeeReceiptRegister> &feeReceiptRegisters()
{
    // Built on the first call and reused afterwards; the language guarantees that the
    // initialisation runs once even if several threads arrive together.
    static const std::vector<FeeReceiptRegister> table = makeTable();
    return table;
}

// Returns a pointer into the shared table, which the caller must not delete, or nullptr for a
// number with no register, such as 4, 11 or 15. Callers have to test the result before using it.
const FeeReceiptRegister *feeReceiptRegister(int item)
{
    // Compares item numbers because the gaps keep them from serving as indexes: item 12 sits at
    // position 10.
    for (const FeeReceiptRegister &r : feeReceiptRegisters())
        if (r.item == item)
            return &r;
    return nullptr;
}

// Joins the wording and the two dates in the order given, without comparing them. For a detail
// register and dates that format as 01/04/24 and 30/04/24 it yields "Fee Receipt Detail From
// 01/04/24 To 30/04/24".
QString feeReceiptTitle(const FeeReceiptRegister &r, const Date &from, const Date &to)
{
    // Both phrases end in a space because the date is appended directly. The choice follows the
    // detail flag, not the shape, so items 12 and 16 share a heading although their layouts
    // differ.
    const QString words = r.detail ? QStringLiteral("Fee Receipt Detail From ") : QStringLiteral("Fee Receipt Summary From ");
    return words + from.format(QStringLiteral("dd/MM/yy")) + QStringLiteral(" To ") + to.format(QStringLiteral("dd/MM/yy"));
}

} // namespace raridi::registers::feereceipts
