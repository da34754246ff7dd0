#pragma once
// The rows of a master of named periods (the fee months, the work months): each has a
// number, a name no other row has (compared trimmed and in capitals) and a first and a
// last day whose days no other row shares. The checks and the one save that the period
// masters' modules make alike; each module keeps its own fields and messages.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::masters {

struct PeriodTable {
    QString table;         // e.g. "Workmonth"
    QString numberField;   // its number, e.g. "Workmonthno"
    QString nameField;     // its name, e.g. "Workmonth"
    QString saveLock;      // the lock the saves of the table take turns by
    QString auditType;     // the record type of its audit rows
    QString noName;        // the refusal of a blank name
    QString duplicateName; // the refusal of a name another row has
    QString alreadySaved;  // the refusal of a new row whose number is saved meanwhile (%1: the number)
    // The words a stale screen's refusal names a row by ("Fee Month No. %1"): the table
    // keeps a stamp of each row's last change (db/TakeForChange.h).
    QString stampedAs;
};

// Another row than `otherThan` (the number as the module binds it) has the name.
bool isPeriodNameTaken(db::Connection &cnn, const PeriodTable &t, const QString &name, const db::Param &otherThan);

// Another row than `otherThan` shares a day with from..to (both ends included); false
// while the period is not whole.
bool isPeriodTaken(db::Connection &cnn, const PeriodTable &t, const db::Param &otherThan, const Date &from,
                   const Date &to);

// The checks every period row has, in their order: the number (`numberTexts`), a name,
// no other row of that name, then the dates (`alsoInYear` as checkPeriod takes them).
std::optional<Refusal> checkPeriodRow(db::Connection &cnn, const PeriodTable &t, const NumberRefusals &numberTexts,
                                      const QString &numberText, const QString &name, const QString &fromText,
                                      const QString &toText, const std::vector<DateInYear> &alsoInYear,
                                      const db::Param &otherThan);

// One save of a period row in one transaction while the saves take turns: `check` again
// inside it; a new row (`isNew`) whose number is stored meanwhile refused; then `write`
// (told the number and whether the row is stored) and the audit row. A name another
// desktop saved meanwhile refuses the save (`duplicateName`); a database error fails it.
// A stored row is written only while it bears `shownStamp`, the stamp its screen read
// (refused, "Fee Month No. 3 was changed or deleted on another desktop ..."); the
// outcome holds the stamp the save leaves.
SaveOutcome savePeriodRow(db::Connection &cnn, const PeriodTable &t, const QString &numberText, bool isNew,
                          const std::function<std::optional<Refusal>()> &check,
                          const std::function<void(qint64 number, bool stored)> &write,
                          std::optional<qint64> shownStamp);

// The stamped row of a period master's number (`stampedAs` names it), with the stamp its
// screen showed: the save's and the delete's guard (saveWithAudit, deleteWithAudit).
StampedRow stampedPeriodRow(const PeriodTable &t, const QString &numberText, std::optional<qint64> shownStamp);

} // namespace raridi::masters
