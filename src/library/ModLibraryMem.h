#pragma once
// Library member cards (table Library): one card per student, numbered, with the fee
// charged each period of membership. The card window of the admission screen keeps
// them; book issue and return find the member by card number.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>

namespace raridi::library {

// The admission screen's rights cover its card window.
inline constexpr const char *kAdmissionMenuKey = "mnuAdmission(0)";

struct LibraryCard {
    qint64 cardNo = 0;
    qint64 admissionNo = 0;
    Date issueDate;
    Date validUpto;
    Date dueDate; // the next fee date; may be empty
    Money fee;
    int feeForPeriod = 0;
    QString periodType; // "YYYY", "M" or "D"
    qint64 stamp = 0;   // of the card's last save (db/TakeForChange.h); 0: none
};

std::optional<LibraryCard> findLibraryCard(db::Connection &cnn, qint64 cardNo);
std::optional<LibraryCard> findStudentLibraryCard(db::Connection &cnn, qint64 admissionNo);

// The stored period code of a period word ("Year", "month", "DAY"); empty for others.
QString periodCode(const QString &word);
// The list word of a stored period code; empty for others.
QString periodWord(const QString &code);

// The next fee date: the issue date plus `units` of the period word; an empty date
// for an empty issue date or another word. Months and years keep the day, or take
// the month's last day.
Date nextFeeDate(const Date &issue, int units, const QString &periodWordText);

// What the card window's boxes hold.
struct CardEntry {
    QString numberText;
    QString admissionNo;
    QString issueDate;  // "dd/mm/yyyy" or blank
    QString validUpto;
    QString dueDate;
    QString fee;
    QString units;
    QString periodWordText;
    // A stored card's stamp as its window loaded it: the save writes over only that card,
    // refused "Lib Card 3 was changed or deleted on another desktop since this screen
    // showed it: show it again ???" when another desktop saved it since, or deleted it
    // (and perhaps gave its number to another student's card). Nothing: any stored card.
    std::optional<qint64> stamp = std::nullopt;
};
enum class CardField { None, Number, IssueDate, ValidUpto, Fee, Units, Period };
// The card's words for a fee that is no amount (or is negative), on leaving the box and
// at the save.
inline constexpr const char *kBadFeeMessage = "Please Enter A Valid Library Fee !!!";
struct CardRefusal {
    QString message;
    CardField focus = CardField::None;
    bool information = false;
};

// The checks of a card save in their order; nothing when it may be saved. `isNew`:
// the window showed no stored card for the number.
std::optional<CardRefusal> checkLibraryCard(db::Connection &cnn, const CardEntry &e, bool isNew);

struct CardSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    CardRefusal refusal;
    QString error;
};
// Stores the card and its audit row ("Library Member") in one transaction, the
// checks run again inside it; a blank next fee date keeps the stored one.
CardSaveOutcome saveLibraryCard(db::Connection &cnn, const CardEntry &e, bool isNew);

// Deletes the card with its recycle-bin copy ("LIBRARY MEMBER") and audit row.
// With `shownStamp` (the stamp the window loaded), refused (InUse, in the words of
// CardEntry::stamp) when the stored card is no longer the one loaded.
masters::DeleteOutcome deleteLibraryCard(db::Connection &cnn, const QString &numberText,
                                         std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::library
