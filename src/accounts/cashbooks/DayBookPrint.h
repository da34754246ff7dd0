#pragma once
// Printing the six day books: each print computes its book afresh for the day of the
// page shown (the same lists the window shows), takes the page's balances and totals
// for its header row, and hands the tables to the report runner under "DBOOK":
//
//   1 the first list of the day   Mdate, Party, Mno, Amount (the school fee book: no Mno;
//                                 the purchase book's payments: Mdate, Mno, Party, Amount)
//   2 the second list of the day
//   3 MFBHF                       the report's header lines
//   4 the header row              Mdate, Obal, Cbal, TColl, TPaid, Month
//   5 the outstandings            Studentname, Regno, Class, Section, Rollno, Feemonth,
//                                 Gross, Paid (the school fee book: Pcode, Party,
//                                 Cramount, Dramount, then 6 the fee-head accounts)
//
// References print as "BILL:;", "RCP:;", "PUR:;", "INV:;" and a number; ":;" joins the
// two parts of a Feemonth value.
//
//   const auto tables = dayBookPrintTables(DayBookKind::Sales, page, cnn);  // what prints
//   PrintDayBook(DayBookKind::Sales, page);                                  // the print

#include "accounts/daybooks/DayBookPages.h"
#include "output/ReportRunner.h"

namespace raridi::accounts {

inline constexpr int kRaridiFeeBookForm = 15;
inline constexpr int kMonthlyFeeBookForm = 16;
inline constexpr int kAdmissionBookForm = 17;
inline constexpr int kEmployeesBookForm = 18;
inline constexpr int kPurchaseBookForm = 19;
// The sales book's form has no fixed number: found by this name (from 901 up).
inline constexpr const char *kSalesBookFormName = "SALES BOOK";

// The print form of a book; 0 when the sales book's form is missing from the data file.
int dayBookForm(DayBookKind kind, db::Connection &cnn);

// The tables of a book's print, in the layout's order.
QList<report::DataTable> dayBookPrintTables(DayBookKind kind, const BookPage &shown, db::Connection &cnn);

// The print option window, then the print of the book.
output::RunOutcome PrintDayBook(DayBookKind kind, const BookPage &shown);

// Declares the six forms.
void registerDayBookForms();

} // namespace raridi::accounts
