#pragma once
// Closing the financial year: the next year's data file, made from the program's
// template, holding the closing year's masters and settings, its own dates, none of
// the closing year's documents and the chosen open items and balances carried in:
// unpaid demand bills and sale invoices, students', parties' and employees' ledger
// balances, the stock on hand, the library books still out and the cash in hand.
//
//   accounts::ClosingRequest r{QStringLiteral("NORTH-10"), "01/04/2025", "31/03/2026", {}};
//   if (auto refusal = accounts::checkClosing(r, place)) ...  // message and box
//   accounts::ClosingResult done = accounts::CloseFinancialYear(Cnn().info(), r, place);
//
// The closing year is kept from every other program from the check to the end, as
// Repair Database keeps its file (common::holdDataFile): the closing is refused while
// another desktop has it open or another tool holds it, in the words that name who
// has it ("OPENYEAR is open on another desktop: close it there first"), and a desktop
// that opens it meanwhile is told it is being worked on. So the new year holds every
// receipt saved before the closing, and nothing is saved in the closing year under it
// that the new year would miss. The closing year is only read, through the hold's
// connection in one read snapshot, and nothing is ever written there. The program's
// own connection to it must be closed (the window closes it around the run). Everything
// written into the new file (the copy, the dates, the clearing, the carried items and
// the audit row) is one transaction; the new year's Master row in the organisation
// database is a second one, taken only after the first committed. Any failure rolls
// back, removes the new file and adds no Master row: the year is closed whole or not
// at all. A closing killed half-way leaves its year marked as being made, and the next
// closing under the name removes it (yearLeftHalfMade).

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::accounts {

// The menu entry of the closing window, whose Entry right the closing needs.
inline constexpr const char *kClosingMenuKey = "mnuFyearclosing(0)";
// The closing as another desktop's refusal names it while it holds the closing year
// ("... is being worked on by Close Financial Year on DESK-2: ...").
inline constexpr const char *kClosingTool = "Close Financial Year";

// The six options of the window (Check1 to Check6), all ticked by default.
struct ClosingOptions {
    bool studentDues = true;      // Export Student Outstandings As Opening Balance
    bool partyBalances = true;    // Export Party Outstandings As Opening Balance
    bool stock = true;            // Export Current Stock As Opening Stock
    bool employeeBalances = true; // Export Employees Outstandings As Opening Balance
    bool libraryIssues = true;    // Export Library Books In Pending Details
    bool cash = true;             // Export Cash In Hand  As Opening Cash Balance
    static ClosingOptions none() { return {false, false, false, false, false, false}; }
};

// The new year as the window holds it.
struct ClosingRequest {
    QString name;     // Text2: the new data file's short name (trimmed here)
    QString fromText; // MaskEdBox3, dd/mm/yyyy or the blank mask
    QString toText;   // MaskEdBox4
    ClosingOptions options;
};

// The next year proposed for a year: the day after its last day, to the last day of
// the month as many months on as the year spans (01/04/2008-31/03/2009 gives
// 01/04/2009-31/03/2010; a half year 01/04/2009-30/09/2009 gives
// 01/10/2009-31/03/2010). Nothing when either date is empty.
struct YearSpan {
    Date from;
    Date to;
};
std::optional<YearSpan> proposeNextYear(const Date &from, const Date &to);

// Where the data files live: the installation's (common::dataFileInfo), or a test's.
struct ClosingPlace {
    std::function<db::ConnectionInfo(const QString &)> dataFile; // by short name
    db::ConnectionInfo main;                                     // the organisation database
    QString openDataFile;                                        // the closing year's short name
};
ClosingPlace installationClosingPlace();

// A refused closing: the message and the box that gets the cursor.
struct ClosingRefusal {
    QString message;
    QString control;
};

// Empty when the operator may close the year: an administrator (group 1) with the
// Entry right of the closing's menu entry; otherwise why not.
QString closingRightsRefusal();

// The checks of the new year, in order: the three blanks ("Please Enter Branch
// Name ???", "Please Enter From Date ???", "Please Enter To Date ???"), the short-name
// rule, valid dates ("Not A Valid date ???"), From not after To ("From Date Must Not
// Be After To Date ???"), then a name that no data file and no Master row has yet.
std::optional<ClosingRefusal> checkClosing(const ClosingRequest &request, const ClosingPlace &place);

// Whether a closing stopped half-way (killed, its desktop gone) left a year under the
// name: a new year is marked in the organisation database as being made from before its
// file is made until the transaction that adds it to the organisation list. Such a year
// is no year: the next closing under the name removes its file (unless another program
// has it open) and makes the year again; a whole year (in the list) is never removed.
bool yearLeftHalfMade(db::Connection &main, const QString &name);

// The moments of a closing, handed to the test seam after each (a seam that throws
// makes the closing fail there).
enum class ClosingStep {
    Made,   // the new year's file exists (marked as being made), nothing written in it yet
    Copied,
    Dates,
    Cleared,
    StudentDues,
    PartyBalances,
    Stock,
    EmployeeBalances,
    LibraryIssues,
    Cash,
    Audited,
    Registered, // the Master row is written, before its transaction commits
};
using ClosingStepSeam = std::function<void(ClosingStep)>;
// Installs the seam (tests); returns the one it replaces.
ClosingStepSeam setClosingStepSeam(ClosingStepSeam seam);

struct ClosingResult {
    bool closed = false;
    QString reason;  // why not, for "Financial Year Not Closed: <reason> ???"
    QString compno;  // the new Master row's number
};

// The closing run on the data file `closingYear` (checked already: see checkClosing,
// which it repeats where another desktop may have been quicker), which no connection of
// this program may have open. Refused (closed false, the words in reason) while another
// program has it open. `progress` is told the steps 1 to 12.
ClosingResult CloseFinancialYear(const db::ConnectionInfo &closingYear, const ClosingRequest &request,
                                 const ClosingPlace &place, const std::function<void(int)> &progress = {});

// ---- the steps, on open connections: `closing` is read only, `newYear` written -----

// Every table of the closing year that the new file has, over the columns both have,
// replacing the template's rows; the tables that the clearing empties are not copied,
// nor the students who left (Admission.Transfer) or the employees who left
// (Empmaster.Dropout); of XXX only the retired numbers ("(DELETED)").
void CopyYearIntoNewFile(db::Connection &closing, db::Connection &newYear);
// Empties the new file of the closing year's documents (ledger, vouchers, bills,
// receipts, sales, purchases, attendance, results, salary sheets, library issues,
// carried items, ...), drops the students and employees who left and the students'
// admission opening dues. A table that the template lacks is passed over.
void ClearNewYearTables(db::Connection &newYear);
// Unpaid demand bills (Gross above their own Paid, with lines and a student) to
// OpFee and OpFeedetail, unpaid sale invoices to OpSale, and the balances of the
// accounts of group 2.
void CarryStudentDues(db::Connection &closing, const Date &opening, db::Connection &newYear);
// The balances of every account outside groups 2, 3, 6, 11 and 12.
void CarryPartyBalances(db::Connection &closing, const Date &opening, db::Connection &newYear);
// The balances of the accounts of groups 3 and 12.
void CarryEmployeeBalances(db::Connection &closing, const Date &opening, db::Connection &newYear);
// Empty batches dropped, the opening stock replaced by one line per non-empty batch.
void CarryStock(db::Connection &closing, db::Connection &newYear);
// The library book lines not returned to OpLibIsuue.
void CarryLibraryIssues(db::Connection &closing, db::Connection &newYear);
// The cash in hand that the closing year's cash book shows at the end of its last day
// (Dt.Toyear), Dr or Cr, as the cash account's opening line.
void CarryCashBalance(db::Connection &closing, const Date &opening, db::Connection &newYear);
// ---- the carried items as the new year's open items ----------------------------------
// A closing writes what it carries where the new year's screens take it: each carried
// bill's fee-head lines and each carried sale invoice of a pupil as her opening-balance
// rows (Openingbalance, type "M" or "S") under the carried number, beside the rows still
// owing that it keeps, so that the money receipt lists them as open items and moves
// OpFee.Paid / OpSale.Paid of that number; and each book still out as an issue of the
// new year (BookIssue, BookIssuedetail) under its issue number, date and card, so that
// Book Issue counts it out and Book Return takes it back. The year's own bills and
// issues are numbered after the carried ones (common/NumberReservation.h).
//
// A year closed by an earlier release (OpFee, OpSale and OpLibIsuue only) gets these
// rows at its opening. Each carried row is made an open item once and marked as made
// (its Openitem): the closing marks every row it carries, and an opening makes the
// missing open items of the rows no one has marked (a row an earlier release's closing
// wrote) and marks them. From then on the item is the clerk's: renumbered or taken out
// on the admission screen, or its issue deleted on Book Issue, it is not made again. The
// rows of a year from before the marks (kCarriedItemsMarked not yet kept) were made
// already where any carried item of the year is an open item (every writer made them all
// at once): they are marked without making any; a year none of whose carried items is,
// gets them all. A mark copied along by a closing tells nothing of the new year's rows,
// which carry their own. The look is a quick read of unmarked rows; only a year that has
// some takes a transaction. A closing of this release still writes the old mark
// (kCarriedItemsChange) in the year it makes, for the desktops of the release that reads
// it.
inline constexpr const char *kCarriedItemsChange = "Carried items as open items";
// Kept once the year's carried rows are marked (by its closing, or its first opening
// since): a row found unmarked afterwards is one still to be made.
inline constexpr const char *kCarriedItemsMarked = "Carried items marked as made";
// The open items still missing for the year's carried rows not yet marked, which it
// marks (a second run adds nothing); how many rows it wrote.
int MakeCarriedOpenItems(db::Connection &year);

// A pupil whose carried dues are more than her ledger owes for them: what her opening-
// balance rows owe as open items (every row a closing carries: bills, invoices, opening
// dues and credits entered at an admission), against her ledger account's balance less
// what this year's demand bills, admission fee and sale invoices still owe. So it is
// where last year's arrears were settled by a voucher (an earlier release took no
// receipt of them): the money receipt offers them as due beside "Amount to Pay 0.00".
struct OverCarriedPupil {
    qint64 admissionNo = 0;
    QString name;
    Money carried;    // the carried dues
    Money ledgerOwes; // what the ledger owes for them (may be below 0)
};
// Every such pupil of the year, by admission number.
std::vector<OverCarriedPupil> pupilsCarriedBeyondTheirLedger(db::Connection &year);
// The words that name them, empty for none:
//   "Last year's carried dues are now open items of the Money Receipt. The carried dues
//   of these pupils are more than their ledger owes (settled earlier, perhaps by a
//   journal voucher):\rASHA  501: carried 500.00, ledger owes 0.00\rBefore taking their
//   receipts, delete the voucher that settled such dues and take them by a Money
//   Receipt instead (the guide: Accounts, Carried dues settled by a voucher)."
QString overCarriedWords(const std::vector<OverCarriedPupil> &pupils);

struct CarriedItemsUpgrade {
    int rows = 0;                               // open-item and issue rows made
    std::vector<OverCarriedPupil> overCarried;  // when rows were made: the pupils to clear
};
// MakeCarriedOpenItems where the year lacks rows (nothing otherwise, nor when another
// desktop opening the year at the same moment made them first); the pupils to clear are
// named when it made rows, and at the first opening of the year by this release (the
// previous release's closing made the carried items open items itself, and named none).
CarriedItemsUpgrade UpgradeCarriedItems(db::Connection &year);
// The opening's step that runs UpgradeCarriedItems on every data file opened, and tells
// the clerk of the pupils to clear (overCarriedWords).
void installCarriedItemsStep();

// The account's opening line ("OPBAL" + code) in the given file.
void PostOpeningBalanceLine(db::Connection &newYear, qint64 account, Money credit, Money debit, const Date &opening);

} // namespace raridi::accounts
