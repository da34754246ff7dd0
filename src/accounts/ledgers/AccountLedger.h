#pragma once
// The account ledger statement: every ledger line (Voucherdetail row) of one account in
// date order with the running balance after each line, an empty row, and, for two or
// more lines, the yellow "ACCOUNT SUMMARRY" row with the debit total, the credit total
// and the closing balance, followed by one more empty row.
//
// Three members share one routine; what differs between them is the table returned by
// ledgerMember(): the headings, the order of the amount columns, the sort, the side a
// zero balance takes, how PARTICULARS is worded, the progress window and where the
// current cell goes. The statement is built on plain rows (buildLedgerStatement) and
// then shown in any grid (showLedgerStatement):
//
//   auto lines = readLedgerLines(cnn, "107", LedgerKind::Student);   // one query
//   auto st = buildLedgerStatement(LedgerKind::Student, lines, modeContext(cnn, "107", kind));
//   showLedgerStatement(*MSHFlexGrid1, LedgerKind::Student, st);
//
// or in one call, with the failure message, FillStudentLedger("107", *MSHFlexGrid1).
// Nothing here writes to the database.

#include "accounts/LedgerLines.h"
#include "accounts/LedgerText.h"
#include "db/Date.h"
#include "db/Money.h"
#include "report/DataTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::db {
class Connection;
}
namespace raridi::ui {
class FlexGrid;
}

namespace raridi::accounts {

enum class LedgerKind { Student, Party, Employee };

// What sets one member apart from the others.
struct LedgerMember {
    LedgerKind kind;
    QString referenceHeading;   // column 1: "BILL/VCH NO." or "REF NO"
    bool creditFirst;           // columns 3 and 4: credit then debit
    bool sortByCredit;          // lines of one date by Cramount (then by line number)
    ZeroSide zeroSide;          // "0.00 Cr" or "0.00 Dr"
    bool openingBalanceFirst;   // the "OPBAL" line stands first
    bool showProgress;          // the progress window during a fill
    bool currentCellOnFirstLine; // row 1, column 2 after a fill (else where it was)
};
const LedgerMember &ledgerMember(LedgerKind kind);

// The six headings of a member's statement, in column order.
QStringList ledgerHeadings(LedgerKind kind);
// The headings of the empty grid as the party and employee screens lay it out at load
// (debit before credit).
QStringList loadLayoutHeadings();

// The account number of a code text: a whole number ("07" is 7), nothing for an empty
// text or one that is not a whole number ("12A", "7.5").
std::optional<qint64> ledgerAccountCode(const QString &codeText);

// The lines of the account in the member's order, each with its display reference and
// its voucher's mode of payment (LedgerLine, accounts/LedgerLines.h), in one query (plus one for the receipts of adjustment references, when there are any).
// No lines for a code that is not a whole number. A failing query throws db::Error.
std::vector<LedgerLine> readLedgerLines(db::Connection &cnn, const QString &codeText, LedgerKind kind);

// What the mode texts need to know of the account.
struct ModeContext {
    bool cashAccount = false; // the account is 1, the cash account
    bool bankSide = false;    // the account belongs to the bank accounts' group
};
// Read once per fill: the account's group and the school's bank group (Raridi.Bankaccno).
// The employee member words every account as one outside the bank group.
ModeContext modeContext(db::Connection &cnn, const QString &codeText, LedgerKind kind);

// "DEPOSIT BY ..." on the bank side, "PAYMENT BY ..." on the other; the cash text of the
// side when the line has no voucher; empty for a mode code that is none of the table's.
QString DepositPaymentModeText(const LedgerLine &line, bool bankSide);
// "WITHDRAW BY ..." on the bank side, "RECEIPT BY ..." on the other.
QString WithdrawReceiptModeText(const LedgerLine &line, bool bankSide);
// The PARTICULARS cell of a line for the member.
QString ledgerParticulars(LedgerKind kind, const LedgerLine &line, const ModeContext &context);

// A statement on plain rows: row 0 of `rows` is the first line's row (grid row 1).
struct LedgerStatement {
    QStringList headings;
    std::vector<QStringList> rows; // six cells each; empty rows are six empty cells
    int summaryRow = -1;           // grid row of the summary row, -1 when there is none
    int lineCount = 0;
    Money debitTotal;
    Money creditTotal;
};
LedgerStatement buildLedgerStatement(LedgerKind kind, const std::vector<LedgerLine> &lines,
                                     const ModeContext &context);

// The statement of an account as its screen shows it: the member's lines
// (readLedgerLines) worded for the member (modeContext) and built
// (buildLedgerStatement). The ledger screens' grid and their print both come from it.
// `linesRead` runs once the lines are read, before the statement is built. A failing
// query throws db::Error.
LedgerStatement readLedgerStatement(db::Connection &cnn, LedgerKind kind, const QString &codeText,
                                    const std::function<void()> &linesRead = {});

// The statement as the tables its print is fed with after the print's statements:
//   "Ledger": one row per line, in the order shown: Pcode (the account, which reaches
//     its particulars), Lineno (1 up), Mdate, Refno, Particulars, Dramount, Cramount
//     and Balance, each as the line's cell reads on screen;
//   "Ledgersummary": the summary row when the screen shows one (two lines or more):
//     Drtotal, Crtotal and Closing as its cells read; no row otherwise.
QList<report::DataTable> ledgerPrintTables(LedgerKind kind, const LedgerStatement &statement, qint64 account);
// The account itself for the print's heading, the table "Ledgeraccount" after those: one
// row, whether the account has lines or not, with its Pcode and what the member's
// heading shows of it: a student's Name, Fathername, Registrationno, Rollno, Class and
// Section; a party's Name, Address1 and City; an employee's Name, Fathername, Empcode,
// Department and Designation (the others empty). A failing query throws db::Error.
report::DataTable ledgerAccountTable(db::Connection &cnn, LedgerKind kind, qint64 account);

// The summary row's colours: yellow background, red text.
QColor ledgerSummaryBackColor();
QColor ledgerSummaryForeColor();

// The empty grid: the heading row alone, with widths and alignments.
void SetupStudentLedgerGrid(ui::FlexGrid &grid);
void SetupMultiStudentLedgerGrid(ui::FlexGrid &grid);
void SetupEmployeeLedgerGrid(ui::FlexGrid &grid);

// The grid property that keeps the grid row of the summary row (-1: none).
inline constexpr const char *kSummaryRowProperty = "ledgerSummaryRow";

// Puts a statement into the grid: headings, rows, the summary row's colours, and the
// current cell as the member wants it.
void showLedgerStatement(ui::FlexGrid &grid, LedgerKind kind, const LedgerStatement &statement);

// The text said when the lines cannot be read.
QString ledgerReadFailure(const QString &reason);

// Read, build and show, in one call. A failing query says "Ledger Cannot Be Read:
// <reason> ???" and leaves the grid with its headings; false then.
bool FillLedger(LedgerKind kind, const QString &codeText, ui::FlexGrid &grid, db::Connection &cnn);
bool FillStudentLedger(const QString &codeText, ui::FlexGrid &grid);
bool FillPartyLedger(const QString &codeText, ui::FlexGrid &grid);
bool FillEmployeeLedger(const QString &codeText, ui::FlexGrid &grid);

// ---- particulars ------------------------------------------------------------------

struct StudentParticulars {
    bool found = false;
    QString studentName, fatherName, registrationNo, rollNo;
    QString className, sectionName;
    QString classCode, sectionCode;
};
StudentParticulars readStudentParticulars(db::Connection &cnn, const QString &codeText);

struct PartyParticulars {
    bool found = false;
    QString groupName, address, city, state;
};
// Found only when the account's group is an account group.
PartyParticulars readPartyParticulars(db::Connection &cnn, const QString &codeText);

struct EmployeeParticulars {
    bool found = false;
    QString fatherName, department, designation;
};
// From the employee's service record with the latest Fromdate on or before `asOf`.
EmployeeParticulars readEmployeeParticulars(db::Connection &cnn, const QString &codeText, const Date &asOf);

// The display references of many ledger sources (Mno texts) at once, in their order:
// each as SourceToVoucherRef gives it, the receipts of adjustments found in one query.
QStringList ledgerDisplayReferences(db::Connection &cnn, const QStringList &sources);

// Whether a source (blanks trimmed) is an adjustment: "SAADJ", "SMADJ" or "SSADJ" in
// any case, whose reference is the receipt that took it ("RCP::<receipt>").
bool isAdjustmentSource(const QString &trimmed);
// The receipt items' Fromno an adjustment source meets: the source without its first
// letter, blanks trimmed as the engines trim them ("SMADJ12" meets "MADJ12").
QString adjustmentFromNo(const QString &source);
// The same as a part of `source`.
QStringView adjustmentFromNoIn(QStringView source);
// The receipt of each of these Fromno texts (each may come more than once): the lowest
// Sno of the receipt items (Moneydetail) that carry it (the first, as
// FindReceiptNoByFromNo takes it); a text that no item carries is left out. Read apart
// from the lines, never one look-up per line: a few texts by the (Fromno, Sno) index,
// many in one pass over that index.
QHash<QString, qint64> adjustmentReceipts(db::Connection &cnn, const QStringList &fromNos);
// The same for texts the caller keeps alive: each key's value, below 0 until then,
// becomes its receipt; a text that no item carries keeps its value. Nothing is copied.
void findAdjustmentReceipts(db::Connection &cnn, QHash<QStringView, qint64> &receipts);
// The display reference of a source with the receipt adjustmentReceipts() found for it
// (-1: none): "RCP::<receipt>" for an adjustment, else what SourceToVoucherRef gives (no
// look-up).
QString ledgerDisplayReference(const QString &source, qint64 receipt, db::Connection &cnn);

} // namespace raridi::accounts
