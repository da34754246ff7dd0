/*
 * Checks and saves the rows of any period master, with table, fields and messages supplied by a
 * PeriodTable. savePeriodRow runs the caller's check and write between taking and dropping the
 * save lock, in one transaction with the stamp and the audit row. checkPeriodRow holds the shared
 * checks, from number and name to dates.
 */
#include "masters/PeriodMaster.h"

#include "db/TakeForChange.h"

#include "common/SaveLock.h"
#include "common/UserLog.h"

namespace raridi::masters {

bool isPeriodNameTaken(db::Connection &cnn, const PeriodTable &t, const QString &name, const db::Param &otherThan)
{
    // Both sides are trimmed and upper-cased, so " june " meets a stored "June". Table and field
    // names are set into the text because a placeholder can bind only values.
    const QVariant n = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE upper(trim(%2)) = ? AND %3 <> ?")
                                      .arg(t.table, t.nameField, t.numberField),
                                  {name.trimmed().toUpper(), otherThan});
    return n.toLongLong() > 0;
}

bool isPeriodTaken(db::Connection &cnn, const PeriodTable &t, const db::Param &otherThan, const Date &from,
                   const Date &to)
{
    if (from.isNull() || to.isNull() || to < from)
        return false;
    // Overlap means starting by the other's end and ending on or after its start, so `to` is bound
    // first; a shared boundary day counts.
    const QVariant n = cnn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Fromdate <= ? AND Todate >= ? AND %2 <> ?").arg(t.table, t.numberField),
        {to, from, otherThan});
    return n.toLongLong() > 0;
}

std::optional<Refusal> checkPeriodRow(db::Connection &cnn, const PeriodTable &t, const NumberRefusals &numberTexts,
                                      const QString &numberText, const QString &name, const QString &fromText,
                                      const QString &toText, const std::vector<DateInYear> &alsoInYear,
                                      const db::Param &otherThan)
{
    if (auto refusal = checkNumberText(numberText, numberTexts))
        return refusal;
    if (name.trimmed().isEmpty())
        return Refusal{t.noName, EntryField::Name};
    if (isPeriodNameTaken(cnn, t, name, otherThan))
        return Refusal{t.duplicateName, EntryField::Name};
    return checkPeriod(cnn, fromText, toText, alsoInYear,
                       [&](const Date &from, const Date &to) { return isPeriodTaken(cnn, t, otherThan, from, to); });
}

StampedRow stampedPeriodRow(const PeriodTable &t, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A text that is no valid number gives key 0, which parseMasterCode never returns for a typed
    // number.
    const qint64 number = parseMasterCode(numberText).value_or(0);
    return StampedRow{t.table, t.numberField, number, t.stampedAs.arg(number), shownStamp};
}

SaveOutcome savePeriodRow(db::Connection &cnn, const PeriodTable &t, const QString &numberText, bool isNew,
                          const std::function<std::optional<Refusal>()> &check,
                          const std::function<void(qint64 number, bool stored)> &write,
                          std::optional<qint64> shownStamp)
{
    SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        // Taken before the check, so that what it finds about names and dates still holds at the
        // write against other saves using this lock.
        common::TakeSaveLock(cnn, t.saveLock, t.table, t.nameField);
        if (auto refusal = check()) {
            out.status = SaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        const qint64 number = *parseMasterCode(numberText);
        // Read inside the transaction; it tells `write` whether the row exists and later chooses
        // between "Modified" and "Created".
        const bool stored =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.table, t.numberField), {number})
                .toLongLong()
            > 0;
        if (stored && isNew) {
            out.status = SaveOutcome::Refused;
            out.refusal = Refusal{t.alreadySaved.arg(number), EntryField::Code, true};
            return out;
        }
        // Must come before the write, which would otherwise replace another desktop's change.
        // Without a shown stamp nothing is refused here.
        if (!isNew)
            if (auto why = refusalUnlessAsShown(cnn, stampedPeriodRow(t, numberText, shownStamp))) {
                out.status = SaveOutcome::Refused;
                out.refusal = Refusal{*why, EntryField::Code};
                return out;
            }
        write(number, stored);
        // Follows the write because an added row does not exist earlier. The caller needs this new
        // stamp for its next save; with the old one its own change would look like another
        // desktop's.
        out.stamp = db::stampChange(cnn, t.table, t.numberField + QStringLiteral(" = ?"), {number});
        common::WriteUserLog(cnn, t.auditType, QString::number(number),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::DropSaveLock(cnn, t.saveLock);
        tx.commit();
        out.status = SaveOutcome::Saved;
        out.created = !stored;
    } catch (const db::UniqueViolation &) {
        // A duplicate key is something the user can correct, so it is reported as a refusal at the
        // name and not as a failure.
        out.status = SaveOutcome::Refused;
        out.refusal = Refusal{t.duplicateName, EntryField::Name};
    } catch (const db::Error &err) {
        out.status = SaveOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

} // namespace raridi::masters
