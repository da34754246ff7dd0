#pragma once
// The fee plans kept whole (one student's standing discounts, the staff-ward discounts,
// the project fee plan, the late fine plans): one save writes every line of a plan in
// place of the stored ones, one delete empties it, each in one transaction with its
// audit row. The plan's own files say which rows are written; these say how a save or
// a delete of a plan goes through.
//
// A plan has no header row of its own, so what a screen showed of it is kept as a mark
// drawn from its rows: each row's first column (its key, which the data file's stamp
// triggers leave unwatched) and its change stamp (Changestamp, moved by every writer:
// db/TakeForChange.h). A row corrected, added or taken away by another desktop, a tool
// or an earlier release's desktop moves the mark. A screen's Accept or Delete with the
// mark it showed writes only while the plan still bears it; else it is refused in the
// shared words ("Project Fee Plan was changed or deleted on another desktop since this
// screen showed it: show it again ???") and nothing is written. A save stamps every row
// of the plan anew and gives the screen the plan's new mark (SaveOutcome::stamp), so that
// the next Accept of the same screen goes through.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace raridi::fees {

// The rows of one plan in its table.
struct PlanRows {
    QString table;
    QString keyColumn; // the table's first column
    QString where;     // the plan's rows, with '?' parameters ("1 = 1": the table is one plan)
    db::Params params;
    QString what;      // the plan as a refusal names it ("Project Fee Plan")
};

// The mark of a plan's rows: the same rows give the same mark whatever their order; no
// rows give a mark of their own.
class PlanMark {
public:
    void add(const QString &key, qint64 stamp);
    qint64 value() const;

private:
    QStringList rows_;
};

// The mark of the plan as it is stored now.
qint64 readPlanMark(db::Connection &cnn, const PlanRows &plan);

// Reads what a screen shows of a plan (`read`) and its mark in one moment, so that a
// save of another desktop between the two never pairs old lines with a new mark.
template <typename Read>
auto readPlanShown(db::Connection &cnn, const PlanRows &plan, Read &&read)
{
    db::ReadSnapshot moment(cnn);
    auto shown = read();
    const qint64 mark = readPlanMark(cnn, plan);
    return std::make_pair(std::move(shown), mark);
}

// Inside a save's or delete's transaction: takes the plan (the saves of one plan take
// turns, common/SaveLock) and says why it may not be written when it no longer bears
// the mark its screen showed (nothing without a shown mark: a caller that loaded none).
// The turn is given back by planDone before the commit.
std::optional<QString> refusalUnlessPlanAsShown(db::Connection &cnn, const PlanRows &plan,
                                                std::optional<qint64> shownMark);
// After the plan's rows are written: stamps them anew (db::stampChange), gives back the
// turn and returns the plan's new mark.
qint64 planDone(db::Connection &cnn, const PlanRows &plan);

// A plan that is a whole table emptied, for deletePlanLines: the number of rows deleted,
// for the audit row; nothing when there was none.
std::optional<QString> deleteWholeTable(db::Connection &cnn, const QString &table);

// Writes the plan in one transaction: `replace` deletes the stored lines and inserts
// the new ones (true when lines were stored), then the audit row under the record type
// and `logNumber` ("Modified" when lines were stored, else "Created"). A duplicate key
// refuses the save ("Duplicate Fee Name Not Allowed !!!" on the name); any other
// database error fails it. Either rolls everything back. With `shownMark`, refused
// before anything is written when the plan no longer bears it; the outcome holds the
// plan's new mark.
masters::SaveOutcome replacePlanLines(db::Connection &cnn, const QString &recordType, const QString &logNumber,
                                      const std::function<bool()> &replace, const PlanRows &plan,
                                      std::optional<qint64> shownMark);

// Deletes the plan's lines in one transaction: `remove` deletes them and gives the
// number for the audit row "Deleted" (nothing when there was no line: NotFound). A
// database error rolls back (Failed, with its message). With `shownMark`, refused
// (InUse, in the shared words) when the plan no longer bears it, nothing deleted.
masters::DeleteOutcome deletePlanLines(db::Connection &cnn, const QString &recordType,
                                       const std::function<std::optional<QString>()> &remove, const PlanRows &plan,
                                       std::optional<qint64> shownMark);

} // namespace raridi::fees
