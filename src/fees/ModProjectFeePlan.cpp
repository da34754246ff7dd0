#include "fees/ModProjectFeePlan.h"

#include "common/UserLog.h"

namespace raridi::fees {

namespace {
const QString kRecordType = QStringLiteral("Project Fee Plan");
}

std::vector<ProjectFeeRow> listProjectFeePlan(db::Connection &cnn)
{
    std::vector<ProjectFeeRow> rows;
    auto rs = cnn.query(QStringLiteral(
        "SELECT t.Sname, c.Class, p.Amount, p.Classcode, p.ProjectType FROM ProjectFeePlan p "
        "LEFT JOIN Class c ON c.Classcode = p.Classcode LEFT JOIN ProjectType t ON t.Sno = p.ProjectType "
        "ORDER BY COALESCE(t.Sname, ''), p.Classcode"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.money(2), rs.integer(3), rs.integer(4)});
    return rows;
}

bool projectFeePlanStored(db::Connection &cnn)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ProjectFeePlan")).toLongLong() > 0;
}

bool IsDuplicateProjectFeeRow(const std::vector<ProjectFeeRow> &rows, const QString &projectTypeName,
                              const QString &className)
{
    const QString type = projectTypeName.trimmed().toUpper();
    const QString klass = className.trimmed().toUpper();
    for (const ProjectFeeRow &r : rows)
        if (r.projectTypeName.trimmed().toUpper() == type && r.className.trimmed().toUpper() == klass)
            return true;
    return false;
}

masters::SaveOutcome SaveProjectFeePlan(db::Connection &cnn, const std::vector<ProjectFeeRow> &rows)
{
    masters::SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        const bool stored = projectFeePlanStored(cnn);
        cnn.exec(QStringLiteral("DELETE FROM ProjectFeePlan"));
        for (const ProjectFeeRow &r : rows)
            cnn.exec(QStringLiteral("INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (?, ?, ?)"),
                     {r.projectType, r.classCode, r.amount});
        common::WriteUserLog(cnn, kRecordType, QString::number(rows.size()),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = masters::SaveOutcome::Saved;
        out.created = !stored;
    } catch (const db::UniqueViolation &) {
        out.status = masters::SaveOutcome::Refused;
        out.refusal = masters::Refusal{QStringLiteral("Duplicate Fee Name Not Allowed !!!"), masters::EntryField::Name};
    } catch (const db::Error &e) {
        out.status = masters::SaveOutcome::Failed;
        out.error = e.message();
    }
    return out;
}

masters::DeleteOutcome DeleteProjectFeePlan(db::Connection &cnn)
{
    masters::DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        const qint64 n = cnn.exec(QStringLiteral("DELETE FROM ProjectFeePlan"));
        if (n > 0)
            common::WriteUserLog(cnn, kRecordType, QString::number(n), common::UserLogAction::Deleted);
        tx.commit();
        out.status = n > 0 ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
    } catch (const db::Error &e) {
        out.status = masters::DeleteOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

} // namespace raridi::fees
