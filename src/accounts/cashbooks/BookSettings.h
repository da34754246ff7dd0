#pragma once
// The account groups the books select on, read afresh for every book: the cash group
// (the cash account's own group) and the settings' StudentAccno, Employeeaccno and
// Expenseaccno.

#include "db/Connection.h"

#include <QStringList>
#include <optional>

namespace raridi::accounts {

// The group number of a setting; nothing when it is empty or not a number.
std::optional<qint64> bookGroupSetting(db::Connection &cnn, const char *field);
// The same as a bound value: NULL when the setting is empty, so that a comparison with
// it matches no account (an empty group setting selects nothing and fails nothing).
db::Param bookGroupParam(const std::optional<qint64> &group);

// The cash group: the group of the cash account (Party 1), whose accounts hold cash and
// whose lines are never cash received or paid; the settings' CashAccno only when the
// cash account has no group.
std::optional<qint64> cashGroup(db::Connection &cnn);

// The documents that credit a pupil's account without money, by the first five letters
// of their lines' Mno in capitals: a fee discount entry ("SFDIS"), an account's opening
// balance ("OPBAL"), and the opening dues entered or taken out on the admission screen's
// opening-balance grid ("SOPDUE" + the admission: a Cr amount there, an advance, and a
// carried line taken out, "CARRIED BILL NO. n TAKEN OUT"). Every other automatic posting
// on a pupil's account that credits her is a document that took money: a receipt's
// adjustment (under whatever prefix the school gives its receipts), a receipt item's
// late fine, a library fine paid at the return, a sale paid at the counter.
const QStringList &noMoneyStudentSources();

// Whether a pupil's line (its Mno and Vchtype) is a posting of a document that took
// money, so that its credit is cash received: an automatic posting (voucher type 0) of
// none of noMoneyStudentSources(). The C++ reading of studentCashPosting(), line by line.
bool studentPostingTakesMoney(const QString &mno, qint64 voucherType = 0);

// The same as a condition on Voucherdetail D (the lines of a student account). The
// reference is told by its first five letters in capitals: the same test on both
// engines, and far cheaper per line than a pattern that ignores case.
QString studentCashPosting(const QString &alias = QStringLiteral("D"));

// What is cash, the one rule of every book that counts cash in hand (the daily, period
// and yearly cash books, the inflow and outflow book, their prints, and the closing's
// carried cash). Cash moves on three kinds of ledger lines (Voucherdetail D joined to
// its account Party P):
//   - student postings: P in the student group, studentCashPosting() (a document that
//     took money, never a discount, an opening balance or an opening due); credit received;
//   - entered-voucher lines: a Voucher header carries D.Mno and P is outside the cash
//     group; credit received, debit paid (voucherCashLine());
//   - document cash lines: P in the cash group, and D belongs to a document that is no
//     entered voucher, no opening balance ("OPBAL"), and has no student posting of its
//     own (whose credit already tells its money); debit received, credit paid
//     (documentCashLine()). A staff loan, a purchase or sale paid in cash, a salary
//     head on a cash account are cash this way.
// A line of both of the first two kinds is one line. The cash account's opening line
// ("OPBAL1"), debit less credit, is the cash a closed year handed on.
//
// The conditions take, in order, the bound values that their comment names.
// Voucher line: (no group stand-in, cash group).
QString voucherCashLine();
// Document cash line, with D and P as above: (cash group, student group).
QString documentCashLine();

// Stands for an account without a group in "COALESCE(P.Acctype, ?) <> ?": such an
// account is outside every group.
inline constexpr qint64 kNoAccountGroup = -2147483647;

} // namespace raridi::accounts
