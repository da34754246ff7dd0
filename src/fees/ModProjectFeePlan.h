#pragma once
// The project fee plan: table ProjectFeePlan, one amount per project type
// (ProjectType.Sno) and class (Class.Classcode). The window keeps the whole plan in its
// grid; Accept replaces the stored plan by the grid, Delete empties it.

#include "db/Connection.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kProjectFeePlanMenuKey = "mnuFeeMasterCreation(3)";

struct ProjectFeeRow {
    QString projectTypeName; // empty when the master no longer keeps the type
    QString className;       // empty when the master no longer keeps the class
    Money amount;
    qint64 classCode = 0;
    qint64 projectType = 0;
};

// The stored plan by project type name, then class code. The codes are the plan's
// own, so that a row whose master is gone is written back unchanged.
std::vector<ProjectFeeRow> listProjectFeePlan(db::Connection &cnn);
bool projectFeePlanStored(db::Connection &cnn);
// The plan as its window shows it, with the plan's mark (fees/PlanTables.h), read in one
// moment.
std::pair<std::vector<ProjectFeeRow>, qint64> showProjectFeePlan(db::Connection &cnn);

// The rows already hold this project type and class, names compared trimmed and in
// capitals.
bool IsDuplicateProjectFeeRow(const std::vector<ProjectFeeRow> &rows, const QString &projectTypeName,
                              const QString &className);

// Replaces the stored plan by the rows, with the audit row "Project Fee Plan", in one
// transaction: a row that cannot be written leaves the stored plan as it was. With
// `shownMark` (the plan's mark as its window showed it), only while the plan still
// bears it: else refused, "Project Fee Plan was changed or deleted on another desktop
// since this screen showed it: show it again ???", and nothing is written. The outcome
// holds the plan's new mark.
masters::SaveOutcome SaveProjectFeePlan(db::Connection &cnn, const std::vector<ProjectFeeRow> &rows,
                                        std::optional<qint64> shownMark = std::nullopt);
// Empties the stored plan, with its audit row, in one transaction; with `shownMark`
// refused as the save is (InUse).
masters::DeleteOutcome DeleteProjectFeePlan(db::Connection &cnn, std::optional<qint64> shownMark = std::nullopt);

} // namespace raridi::fees
