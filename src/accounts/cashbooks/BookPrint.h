#pragma once
// Printing the books: each print is a job (report text, print form, statements with
// their bound values) built from the page the window shows, handed to the report
// runner. The header values (day, balances, totals, title) are a one-row table computed
// from the page at statement 4, so two desktops printing at once keep their own.
//
//   BookPrintJob job = cashBookPrintJob(page);   // what would be printed
//   PrintBook(job);                               // the print option window, then the print

#include "accounts/cashbooks/BookPage.h"
#include "db/Connection.h"
#include "output/ReportRunner.h"

#include <QStringList>
#include <vector>

namespace raridi::accounts {

// The print forms of the books.
inline constexpr int kDailyCashBookForm = 12;
inline constexpr int kPeriodCashBookForm = 45;
inline constexpr int kInflowOutflowForm = 13;
inline constexpr int kExpensesBookForm = 14;

struct BookPrintJob {
    QString reportText;            // a plain name: the runner's text file is named after it
    int formno = 0;
    QStringList statements;        // in the order the layout's tables take them
    std::vector<db::Params> params; // the values of each statement
    QString queryList() const { return statements.join(QStringLiteral("::")); }
};

// The daily cash book (form 12) or the cash book of a period (form 45): receipts,
// payments, MFBHF, the header row (Mdate, Obal, Cbal, TColl, TPaid, Month).
BookPrintJob cashBookPrintJob(const BookPage &page);

// The report text of a title: "/" (which no file name holds) becomes "-".
QString plainReportText(const QString &title);

// The daily inflow and outflow book (form 13, "DBOOK"): inflow, outflow (Mdate, Mno,
// Party, Amount, Narration), MFBHF, the header row.
BookPrintJob inflowOutflowPrintJob(const BookPage &page);
// The expenses book (form 14, "DBOOK"): the day's expenses twice, MFBHF, the header
// row (no TColl), the outstandings by account (Studentname, Gross).
BookPrintJob expensesPrintJob(const BookPage &page);

output::RunOutcome PrintBook(const BookPrintJob &job);
output::RunOutcome PrintCashBook(const BookPage &page);

// Declares the print forms of the books.
void registerBookForms();

} // namespace raridi::accounts
