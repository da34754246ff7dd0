#include "fees/ModProjectFeePlan.h"

#include "fees/PlanTables.h"
#include "masters/RowReading.h"

namespace raridi::fees {

namespace {

const QString kRecordType = QStringLiteral("Project Fee Plan");

PlanRows wholePlan()
{
    return {QStringLiteral("ProjectFeePlan"), QStringLiteral("ProjectType"), QStringLiteral("1 = 1"), {}, kRecordType};
}

} // namespace

std::vector<ProjectFeeRow> listProjectFeePlan(db::Connection &cnn)
{
    return masters::readRows<ProjectFeeRow>(
        cnn.query(QStringLiteral(
            "SELECT t.Sname, c.Class, p.Amount, p.Classcode, p.ProjectType FROM ProjectFeePlan p "
            "LEFT JOIN Class c ON c.Classcode = p.Classcode LEFT JOIN ProjectType t ON t.Sno = p.ProjectType "
            "ORDER BY COALESCE(t.Sname, ''), p.Classcode")),
        [&](db::Recordset &rs) -> ProjectFeeRow {
            return {rs.text(0), rs.text(1), rs.money(2), rs.integer(3), rs.integer(4)};
        });
}

bool projectFeePlanStored(db::Connection &cnn)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ProjectFeePlan")).toLongLong() > 0;
}

std::pair<std::vector<ProjectFeeRow>, qint64> showProjectFeePlan(db::Connection &cnn)
{
    return readPlanShown(cnn, wholePlan(), [&] { return listProjectFeePlan(cnn); });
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

masters::SaveOutcome SaveProjectFeePlan(db::Connection &cnn, const std::vector<ProjectFeeRow> &rows,
                                        std::optional<qint64> shownMark)
{
    return replacePlanLines(
        cnn, kRecordType, QString::number(rows.size()),
        [&] {
            const bool stored = projectFeePlanStored(cnn);
            cnn.exec(QStringLiteral("DELETE FROM ProjectFeePlan"));
            for (const ProjectFeeRow &r : rows)
                cnn.exec(QStringLiteral("INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (?, ?, ?)"),
                         {r.projectType, r.classCode, r.amount});
            return stored;
        },
        wholePlan(), shownMark);
}

masters::DeleteOutcome DeleteProjectFeePlan(db::Connection &cnn, std::optional<qint64> shownMark)
{
    return deletePlanLines(
        cnn, kRecordType,
        [&] { return deleteWholeTable(cnn, QStringLiteral("ProjectFeePlan")); }, wholePlan(), shownMark);
}

} // namespace raridi::fees
