#include "fees/ModStaffDismaster.h"

#include "common/UserLog.h"

namespace raridi::fees {

namespace detail {
std::vector<FeeDiscountLine> readLines(db::Recordset &rs);
masters::SaveOutcome failed(const db::Error &e);
masters::SaveOutcome duplicate();
} // namespace detail

using namespace detail;

std::vector<FeeDiscountLine> LoadStaffDiscounts(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT p.Pname, d.Disper, d.Disamt, d.Feeno FROM StaffDis d "
                                       "LEFT JOIN Party p ON p.Pcode = d.Feeno ORDER BY COALESCE(p.Pname, ''), d.Feeno"));
    return readLines(rs);
}

masters::SaveOutcome SaveStaffDiscounts(db::Connection &cnn, const std::vector<FeeDiscountLine> &lines)
{
    masters::SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        const bool had = cnn.exec(QStringLiteral("DELETE FROM StaffDis")) > 0;
        for (const FeeDiscountLine &l : lines)
            cnn.exec(QStringLiteral("INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (?, ?, ?)"), {l.feeNo, l.percent, l.amount});
        common::WriteUserLog(cnn, QString::fromLatin1(kStaffDiscountRecordType), qint64(lines.size()),
                             had ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = masters::SaveOutcome::Saved;
        out.created = !had;
    } catch (const db::UniqueViolation &) {
        return duplicate();
    } catch (const db::Error &e) {
        return failed(e);
    }
    return out;
}

masters::DeleteOutcome DeleteStaffDiscounts(db::Connection &cnn)
{
    masters::DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        const qint64 n = cnn.exec(QStringLiteral("DELETE FROM StaffDis"));
        if (n > 0)
            common::WriteUserLog(cnn, QString::fromLatin1(kStaffDiscountRecordType), n, common::UserLogAction::Deleted);
        tx.commit();
        out.status = n > 0 ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
    } catch (const db::Error &e) {
        out.status = masters::DeleteOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

} // namespace raridi::fees
