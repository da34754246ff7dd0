#pragma once
// The two late fine plans, "FEE-LATE FINE" (PlanFor "F") and "LIBRARY-LATE FINE"
// (PlanFor "L"), in table LateFinePlan: a fine per day of delay up to a number of
// days, beyond that a fixed fine for each started block of days, credited to one
// ledger account. The late fine plan window works through these; the readers (the
// late fine of a receipt item, the library bill print) take a plan by its letter.

#include "db/Connection.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <utility>

namespace raridi::fees {

inline constexpr const char *kLateFinePlanMenuKey = "mnulatefineplan(0)";
inline constexpr const char *kFeeLateFinePlan = "FEE-LATE FINE";
inline constexpr const char *kLibraryLateFinePlan = "LIBRARY-LATE FINE";
inline constexpr const char *kLateFinePlanRecordType = "Late Fine Plan";

// Completes the plan text in place: a blank text passes unchanged; a non-empty prefix
// of "FEE-LATE FINE", else of "LIBRARY-LATE FINE" (after trimming, exact case) becomes
// that name. True when blank or completed; anything else false, the text unchanged.
bool CompleteLateFinePlanName(QString &text);

struct LateFinePlan {
    QString name;    // the trimmed plan name, the key
    QString planFor; // "F" or "L"
    qint64 account = 0;
    QString accountName; // empty when the account is gone
    Money finePerDay;
    qint64 finePerDayPeriod = 0; // days
    Money maxFine;               // per started block of maxFinePeriod days
    qint64 maxFinePeriod = 0;
};

// The plan of that name (compared trimmed), or of that letter.
std::optional<LateFinePlan> loadLateFinePlan(db::Connection &cnn, const QString &name);
std::optional<LateFinePlan> loadLateFinePlanFor(db::Connection &cnn, const QString &planFor);
// The plan of that name as its window shows it (none stored: nothing), with the plan's
// mark (fees/PlanTables.h), read in one moment.
std::pair<std::optional<LateFinePlan>, qint64> showLateFinePlan(db::Connection &cnn, const QString &name);

// The plan letter of a completed plan name; empty for any other text.
QString lateFinePlanLetter(const QString &name);

// Adds the plan (name and letter set once) or changes its account and four numbers,
// with the audit row "Late Fine Plan" ("Created" or "Modified"), in one transaction.
// Refused: a blank name ("Please Enter Plan Name ???"), a name that is no plan name,
// a blank account ("Please Enter Account Name For Plan ???"). With `shownMark` (the
// plan's mark as its window showed it, also of no plan stored), only while the plan
// still bears it: else refused, "Late Fine Plan FEE-LATE FINE was changed or deleted on
// another desktop since this screen showed it: show it again ???", and nothing is
// written; the outcome holds the plan's new mark. Without one, another desktop that
// added the same plan first makes this save a change of it.
masters::SaveOutcome SaveLateFinePlan(db::Connection &cnn, const LateFinePlan &plan,
                                      std::optional<qint64> shownMark = std::nullopt);

// Deletes the plan of that name with its audit row "Deleted"; NotFound when there is
// none (nothing written); with `shownMark` refused as the save is (InUse).
masters::DeleteOutcome DeleteLateFinePlan(db::Connection &cnn, const QString &name,
                                          std::optional<qint64> shownMark = std::nullopt);

} // namespace raridi::fees
