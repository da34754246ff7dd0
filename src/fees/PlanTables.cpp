/*
 * Guards and runs the saves and deletes of fee plans whose rows are replaced or removed as a
 * whole. A plan's mark is a hash of its rows' keys and change stamps; a caller passes back the
 * mark it was shown, and a different one now stops the write. Both writers open a transaction,
 * take the plan's lock, compare marks, run the caller's SQL, drop the lock, log and commit.
 * Database errors come back as an outcome, not as an exception.
 */
#include "fees/PlanTables.h"

#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace raridi::fees {

namespace {

// The turn of the saves and deletes of one plan (common/SaveLock).
QString planLockKey(const PlanRows &plan)
{
    return QStringLiteral("PLAN*") + plan.what.toUpper();
}

} // namespace

// The separator keeps key and stamp apart: without it key 1 with stamp 23 and key 12 with stamp 3
// would both read 123.
void PlanMark::add(const QString &key, qint64 stamp)
{
    rows_ << key.trimmed() + QLatin1Char('\x1f') + QString::number(stamp);
}

// Rows are sorted first, so the order the query returns them in does not matter. The row count is
// hashed too, and an empty plan still has a mark.
qint64 PlanMark::value() const
{
    QStringList rows = rows_;
    rows.sort();
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArray::number(rows.size()));
    for (const QString &r : rows) {
        h.addData(QByteArrayView("\n"));
        h.addData(r.toUtf8());
    }
    // 62 bits, above 0, as a change stamp is.
    return qint64(qFromBigEndian<quint64>(h.result().constData()) >> 2) + 1;
}

qint64 readPlanMark(db::Connection &cnn, const PlanRows &plan)
{
    // A row with a null stamp counts as stamp 0.
    auto rs = cnn.query(QStringLiteral("SELECT %1, COALESCE(%2, 0) FROM %3 WHERE %4")
                            .arg(plan.keyColumn, QString::fromLatin1(db::kChangeStampColumn), plan.table, plan.where),
                        plan.params);
    PlanMark mark;
    while (rs.next())
        mark.add(rs.text(0), rs.integer(1));
    return mark.value();
}

std::optional<QString> refusalUnlessPlanAsShown(db::Connection &cnn, const PlanRows &plan,
                                                std::optional<qint64> shownMark)
{
    // The lock comes before the mark is read, so another save of this plan taking the same lock
    // cannot slip in between check and write. It is taken even without a shown mark.
    common::TakeSaveLock(cnn, planLockKey(plan), plan.table, plan.keyColumn);
    if (!shownMark || readPlanMark(cnn, plan) == *shownMark)
        return std::nullopt;
    return db::changedOnAnotherDesktop(plan.what);
}

// Stamps before reading the mark: a mark read earlier would be out of date, and the caller's next
// save with it would be refused.
qint64 planDone(db::Connection &cnn, const PlanRows &plan)
{
    db::stampChange(cnn, plan.table, plan.where, plan.params);
    common::DropSaveLock(cnn, planLockKey(plan));
    return readPlanMark(cnn, plan);
}

// Returns the number of rows removed as text for the audit row, 12 rows giving "12", or nothing
// when the table was already empty.
std::optional<QString> deleteWholeTable(db::Connection &cnn, const QString &table)
{
    const qint64 n = cnn.exec(QStringLiteral("DELETE FROM %1").arg(table));
    if (n == 0)
        return std::nullopt;
    return QString::number(n);
}

masters::SaveOutcome replacePlanLines(db::Connection &cnn, const QString &recordType, const QString &logNumber,
                                      const std::function<bool()> &replace, const PlanRows &plan,
                                      std::optional<qint64> shownMark)
{
    masters::SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        if (const std::optional<QString> why = refusalUnlessPlanAsShown(cnn, plan, shownMark)) {
            out.status = masters::SaveOutcome::Refused;
            out.refusal = masters::Refusal{*why, masters::EntryField::Name};
            return out;
        }
        // The callback returns whether the plan had rows before, which decides between Modified
        // and Created.
        const bool had = replace();
        out.stamp = planDone(cnn, plan);
        common::WriteUserLog(cnn, recordType, logNumber,
                             had ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = masters::SaveOutcome::Saved;
        out.created = !had;
    } catch (const db::UniqueViolation &) {
        // Clears the stamp planDone may already have set, since nothing was committed.
        out = {};
        out.status = masters::SaveOutcome::Refused;
        out.refusal = masters::Refusal{QStringLiteral("Duplicate Fee Name Not Allowed !!!"), masters::EntryField::Name};
    } catch (const db::Error &e) {
        out = {};
        out.status = masters::SaveOutcome::Failed;
        out.error = e.message();
    }
    return out;
}

masters::DeleteOutcome deletePlanLines(db::Connection &cnn, const QString &recordType,
                                       const std::function<std::optional<QString>()> &remove, const PlanRows &plan,
                                       std::optional<qint64> shownMark)
{
    masters::DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        if (const std::optional<QString> why = refusalUnlessPlanAsShown(cnn, plan, shownMark)) {
            out.status = masters::DeleteOutcome::InUse;
            out.message = *why;
            return out;
        }
        const std::optional<QString> number = remove();
        // No planDone here: a delete returns no mark. When nothing was removed no audit row is
        // written and the outcome is NotFound.
        common::DropSaveLock(cnn, planLockKey(plan));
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
