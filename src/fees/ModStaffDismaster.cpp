/*
 * Reads, replaces and empties the discount lines in StaffDis, treating the whole table as one
 * plan. A screen gets the lines with their mark from showStaffDiscounts and hands that mark back
 * to the save or the delete, which refuse when the table no longer bears it. The transaction, the
 * lock and the audit row belong to replacePlanLines and deletePlanLines; the functions here supply
 * the SQL.
 */
#include "fees/ModStaffDismaster.h"

#include "fees/PlanTables.h"

namespace raridi::fees {

namespace detail {
std::vector<FeeDiscountLine> readLines(db::Recordset &rs);
} // namespace detail

namespace {

// The condition 1 = 1 takes in every row, so the mark covers the whole table.
PlanRows staffList()
{
    return {QStringLiteral("StaffDis"), QStringLiteral("Feeno"), QStringLiteral("1 = 1"), {},
            QString::fromLatin1(kStaffDiscountRecordType)};
}

} // namespace

std::vector<FeeDiscountLine> LoadStaffDiscounts(db::Connection &cnn)
{
    // The left join keeps a line whose fee head has no Party row; its name counts as empty and
    // sorts first.
    auto rs = cnn.query(QStringLiteral("SELECT p.Pname, d.Disper, d.Disamt, d.Feeno FROM StaffDis d "
                                       "LEFT JOIN Party p ON p.Pcode = d.Feeno ORDER BY COALESCE(p.Pname, ''), d.Feeno"));
    return detail::readLines(rs);
}

ShownDiscounts showStaffDiscounts(db::Connection &cnn)
{
    return readPlanShown(cnn, staffList(), [&] { return LoadStaffDiscounts(cnn); });
}

masters::SaveOutcome SaveStaffDiscounts(db::Connection &cnn, const std::vector<FeeDiscountLine> &lines,
                                        std::optional<qint64> shownMark)
{
    return replacePlanLines(
        cnn, QString::fromLatin1(kStaffDiscountRecordType), QString::number(lines.size()),
        [&] {
            // The count of deleted rows tells a changed list from a first one, so it is taken
            // before the inserts.
            const bool had = cnn.exec(QStringLiteral("DELETE FROM StaffDis")) > 0;
            for (const FeeDiscountLine &l : lines)
                cnn.exec(QStringLiteral("INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (?, ?, ?)"),
                         {l.feeNo, l.percent, l.amount});
            return had;
        },
        staffList(), shownMark);
}

masters::DeleteOutcome DeleteStaffDiscounts(db::Connection &cnn, std::optional<qint64> shownMark)
{
    return deletePlanLines(
        cnn, QString::fromLatin1(kStaffDiscountRecordType),
        [&] { return deleteWholeTable(cnn, QStringLiteral("StaffDis")); }, staffList(), shownMark);
}

} // namespace raridi::fees
