#pragma once
// Staff loans and advances (tables EmpLoan and EmpLoanDetail): the amount paid to an
// employee under a loan or advance head, repaid by monthly instalments that the
// salary sheets deduct. Paying posts the head's debit and the cash credit under
// "ELOAN" followed by the loan's number. The schedule is a plain model here, which the
// loan screen shows; nothing here touches a widget.
//
// Each instalment added carries one period's interest at the rate (per cent per
// instalment, in hundredths) on the part of the loan not yet covered by the
// instalments before it. Spreading shares the total interest equally over the
// instalments, the remainder of the division on the last one, so that the
// instalments add up to the amount to be repaid.

#include "common/DocumentStore.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::staff {

inline constexpr const char *kLoanMenuKey = "mnuEmployeemenu(11)";
inline constexpr const char *kLoanBinLocation = "EMP. LOAN/ADVANCES";

QString loanReference(qint64 number); // "ELOAN" + number

struct LoanInstalment {
    qint64 number = 0;
    Date month; // the first day of the month
    Money amount;    // deducted in the month
    QString narration;
    Money principal; // the amount as entered
    Money interest;
};

// "mm/yyyy" of a month and back (an empty Date for a blank or impossible month).
QString monthText(const Date &month);
Date parseMonth(const QString &text);

struct LoanSchedule {
    Money loanAmount;
    qint64 rate = 0;     // per cent per instalment, in hundredths
    Money interestTotal; // "Interest Amount"
    bool spread = false;
    std::vector<LoanInstalment> rows;

    Money netRecovery() const { return loanAmount + interestTotal; }
    Money instalmentTotal() const;
    // Accept may be pressed: the instalments add up to the amount to be repaid.
    bool balanced() const { return instalmentTotal() == netRecovery(); }

    // What may still be scheduled.
    Money roomLeft() const { return netRecovery() - instalmentTotal(); }
    // Adds an instalment of `amount` at the end with its interest; a ticked spread is
    // applied again.
    void add(qint64 number, const Date &month, Money amount, const QString &narration);
    // Takes row `index` out (for correction): the row as it was; the interest total
    // loses its interest.
    LoanInstalment takeBack(int index);
    // The instalments' amounts: principal plus share while `spread`, else principal.
    void applySpread();
};

// The entry row's checks before Ok, in order; the message and whether the amount box
// then takes the limit.
struct InstalmentRefusal {
    QString message;
    enum Field { Number, Month, Amount } field = Number;
    std::optional<Money> limit;
    // A duplicate of an instalment already in the schedule: its box is left blank, and Enter
    // on it goes on past the line (ui::KeyRouter::lineRefusedAsDuplicate).
    bool duplicate = false;
};
std::optional<InstalmentRefusal> checkInstalment(const LoanSchedule &s, const QString &number, const QString &month,
                                                 const QString &amount);

enum class LoanField { None, Number, Date, Employee, Head, Amount, Rate, Grid };
struct LoanRefusal {
    QString message;
    LoanField focus = LoanField::None;
};

struct LoanEntry {
    QString number;  // Text1
    QString date;    // MaskEdBox1
    QString employeeName, employeeNo; // Text18, Text3
    QString headName, headNo;         // Text9, Text4
    QString amount;  // Text7
    QString rate;    // Text2
    QString remarks; // Text15
    bool isNew = true;
    const LoanSchedule *schedule = nullptr;
    // A stored loan's stamp as its screen loaded it (StoredLoan::stamp): the save writes
    // over only that loan, refused "Loan No. 3 was changed or deleted on another desktop
    // since this screen showed it: show it again ???" when another desktop saved it
    // since, or deleted it and saved another under its number. None: any stored loan.
    std::optional<qint64> stamp = std::nullopt;
};

// The header checks shared by Ok and Accept, in order.
std::optional<LoanRefusal> checkLoanHeader(const LoanEntry &e);
// Accept's checks: the header, amounts above 0, rate 0 or more, the date in the year,
// employee and head known, the instalments adding up.
std::optional<LoanRefusal> checkLoan(db::Connection &cnn, const LoanEntry &e);

using LoanSaveOutcome = common::SaveOutcomeOf<LoanRefusal>;
// One transaction: the checks again, a new number not saved meanwhile, a stored one
// not deleted; the instalments, the loan, its two ledger lines (a former head's line
// removed) and the audit row.
LoanSaveOutcome SaveEmployeeLoan(db::Connection &cnn, const LoanEntry &e);

struct StoredLoan {
    bool exists = false;
    Date date;
    qint64 empno = 0, pcode = 0;
    QString employeeName, headName;
    QString remarks;
    LoanSchedule schedule;
    qint64 stamp = 0; // of the loan's last save (db/TakeForChange.h); 0: none
};
// The loan and its instalments of one moment (db::ReadSnapshot, outside a transaction).
StoredLoan ShowEmployeeLoan(db::Connection &cnn, qint64 number);

struct LoanDeleteOutcome {
    enum Status { Deleted, NotFound, InUse, Changed, Failed } status = Failed;
    QString error; // InUse, Changed: the refusal shown as it is
};
// Refused (InUse, "Loan/Advance In Use By Salary Sheet Record, Delete Not Allowed ???")
// while a saved salary sheet holds a deduction of one of its instalments; a change of a
// stored loan is refused likewise (SaveEmployeeLoan) when it would alter a deducted
// instalment, the employee or the head.
// With `shownStamp` (the stamp the screen loaded), refused (Changed, in the words of
// LoanEntry::stamp) when the stored loan is no longer the one loaded.
LoanDeleteOutcome DeleteEmployeeLoan(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);

// The F2 list: number, date, employee, head, amount, rate, interest, total,
// instalments, remarks; by number.
std::vector<QStringList> ListEmployeeLoans(db::Connection &cnn);

// The references to loans' codes and the restore step that posts a loan again.
void registerLoanData();

} // namespace raridi::staff
