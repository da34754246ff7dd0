#pragma once
// The school fee register ("Raridi Fee Register"): what was charged to students under
// each fee head, and what has been paid against it, for the financial year by month,
// for one month by class, and for one class and month by student, with or without a
// paid column per fee head. Nothing is written.
//
// A charge is a demand-bill line, counted with its Amount (after discount) in the month
// of its bill's date under the class the bill names, or an admission-fee line, counted
// with its Charge in the month of the student's admission date under the class the
// student's admission record names now; both count their Paid. Admission-fee lines of
// head 0 are no charge at any level. The columns are every fee head (a Party row) that
// any bill line or admission-fee line of the data file uses, whatever its date, ordered
// by name and then code; a charge whose head has no Party row adds into a first column
// without heading, there only then.
//
//   auto data = readMonthWiseFeeRegister(cnn, year);               // one moment of the file
//   output::RegisterView v = buildMonthWiseFeeRegister(data, measure);
//   FeeRegisterKind k{FeeRegisterLevel::Class, true};
//   output::RegisterView c = buildFeeRegister(k, readFeeRegister(cnn, k, 0, first, last), measure);
//
// Rows go by codes (a class by its Classcode, a student by the admission number), so
// two classes or students of one name are two rows; students are ordered by name and
// then admission number. The month rows are the calendar months from the year's first
// month to its last, both whole, and only charges dated in them count. The views carry
// what the keys open in their rows (a month's first and last day, a class code with the
// month), never in the grid's row or column data.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/GroupedList.h"
#include "output/PeriodDrill.h"
#include "output/RegisterRows.h"
#include "output/ReportFrame.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::registers {

enum class ChargeSource { Bill = 1, Admission = 2 };

// The charges of one group of one source: a day's lines of one head (the month level),
// or a class's or a student's lines of one head in the month.
struct FeeCharge {
    ChargeSource source = ChargeSource::Bill;
    Date day;        // the month level: the bill's or the admission's date
    qint64 code = 0; // the class code, or the student's admission number
    QString name;    // the class's or the student's name
    qint64 head = 0;
    Money amount, paid;
};

struct FeeRegisterData {
    std::vector<output::PivotHead> heads; // the register's fee heads
    std::vector<FeeCharge> charges;
};

struct MonthWiseFeeRegister {
    QList<output::PeriodRow> months; // "APR 2008" ... with their first and last day
    FeeRegisterData data;
};

// The heads of the columns: every Party row that a bill line or an admission-fee line
// (head not 0) names.
std::vector<output::PivotHead> readFeeRegisterHeads(db::Connection &cnn);

// The calendar months from `firstDay`'s month to `lastDay`'s (none without a year) and
// their charges, in one moment of the data file.
MonthWiseFeeRegister readMonthWiseFeeRegister(db::Connection &cnn, const Date &firstDay, const Date &lastDay);
// The months of the data file's financial year (table Dt); none when it has no row.
MonthWiseFeeRegister readMonthWiseFeeRegister(db::Connection &cnn);

// "Month", a column per head, "TOTAL", "PAID" and the hidden "FROM DATE" and "TO DATE"
// (the month's first and last day); a row per month (Period, its dates kept), then
// "GRAND TOTAL" with every column's sum ("0.00" when nothing was added). A month cell
// that receives nothing stays empty. Headings measured above 1200 twips widen their
// column to the measure, others are 1500 wide.
output::RegisterView buildMonthWiseFeeRegister(const MonthWiseFeeRegister &data, const output::HeadingMeasure &measure);

enum class FeeRegisterLevel { Class, Student };
struct FeeRegisterKind {
    FeeRegisterLevel level = FeeRegisterLevel::Class;
    bool withPaid = false;
};

// The month's charges by class, or by student of one class (`classCode`), in one moment
// of the data file. The month is [first, last], both days in.
FeeRegisterData readFeeRegister(db::Connection &cnn, FeeRegisterKind kind, qint64 classCode, const Date &first,
                                const Date &last);

// The class or student level: "CLASS NAME" (2000 twips) or "STUDENT NAME" (3000, or
// 2000 with paid columns), the heads (each with its "PAID" column with payments),
// "TOTAL" and "PAID", or "TOTAL FEE" and "TOTAL PAID" with payments; a Record row per
// class or student carrying its code and the month [first, last]; "Grand Total" (red)
// after one row or more, or with payments after two or more and an empty row, its
// TOTAL FEE and TOTAL PAID empty unless above 0. No row: one empty row. Headings
// measured above 1500 twips widen their column.
output::RegisterView buildFeeRegister(FeeRegisterKind kind, const FeeRegisterData &data,
                                      const output::HeadingMeasure &measure, const Date &first = {},
                                      const Date &last = {});

// Titles of the levels.
QString monthWiseFeeRegisterTitle(const QString &financialYearText); // "FINANCIAL YEAR : 2008 - 2009"
QString classWiseFeeRegisterTitle(const Date &last);                 // "MONTH : April 2008"
QString studentWiseFeeRegisterTitle(const QString &className, const Date &last); // "FEE DETAIL OF CLASS VI (April 2010)"

} // namespace raridi::registers
