#pragma once
// The money receipt print ("RCP", print form 10): the receipt, its items and their
// fee-head lines, the accounts, students, classes, sections, the school's header lines,
// and a table with one column per fee-head account of the school's fee-head group (by
// account code, named after the account) holding what each receipt paid on the head.

#include "db/Connection.h"
#include "report/DataTable.h"

#include <QList>
#include <QString>

class QWidget;

namespace raridi::fees {

inline constexpr const char *kReceiptReportCode = "RCP";

// The nine tables of the print, in the layout's order.
QList<report::DataTable> MoneyReceiptTables(db::Connection &cnn, qint64 receiptNo, qint64 feeHeadGroup);
// The fee-head table alone: one row per receipt (Sno), one column per fee head.
report::DataTable FeeHeadPivotTable(db::Connection &cnn, qint64 feeHeadGroup);

// Shows the print option window and prints the receipt through its layout.
void PrintMoneyReceipt(qint64 receiptNo, qint64 feeHeadGroup, QWidget *parent = nullptr);

} // namespace raridi::fees
