#include "fees/PlanTables.h"

#include "common/UserLog.h"

namespace raridi::fees {

masters::SaveOutcome replacePlanLines(db::Connection &cnn, const QString &recordType, const QString &logNumber,
                                      const std::function<bool()> &replace)
{
    masters::SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        const bool had = replace();
        common::WriteUserLog(cnn, recordType, logNumber,
                             had ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = masters::SaveOutcome::Saved;
        out.created = !had;
    } catch (const db::UniqueViolation &) {
        out.status = masters::SaveOutcome::Refused;
        out.refusal = masters::Refusal{QStringLiteral("Duplicate Fee Name Not Allowed !!!"), masters::EntryField::Name};
    } catch (const db::Error &e) {
        out.status = masters::SaveOutcome::Failed;
        out.error = e.message();
    }
    return out;
}

masters::DeleteOutcome deletePlanLines(db::Connection &cnn, const QString &recordType,
                                       const std::function<std::optional<QString>()> &remove)
{
    masters::DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        const std::optional<QString> number = remove();
        if (number)
            common::WriteUserLog(cnn, recordType, *number, common::UserLogAction::Deleted);
        tx.commit();
        out.status = number ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
    } catch (const db::Error &e) {
        out.status = masters::DeleteOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

} // namespace raridi::fees
