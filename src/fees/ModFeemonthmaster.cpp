#include "fees/ModFeemonthmaster.h"

#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "masters/RowReading.h"

namespace raridi::fees {

namespace {

const char *const kMonthsLock = "FeeMonth*SAVES";

const QString kDuplicateName = QStringLiteral("Duplicate Fee-Month Name Not Allowed");

} // namespace

std::optional<FeeMonthRecord> findFeeMonth(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate FROM FeeMonth WHERE FeeMonthno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    return FeeMonthRecord{rs.integer(0), rs.text(1), rs.date(2), rs.date(3), rs.date(4)};
}

std::vector<FeeMonthRow> listFeeMonths(db::Connection &cnn)
{
    return masters::readRows<FeeMonthRow>(
        cnn.query(QStringLiteral(
            "SELECT FeeMonthno, FeeMonthname, Fromdate, Todate FROM FeeMonth ORDER BY Fromdate, Todate, FeeMonthno")),
        [&](db::Recordset &rs) -> FeeMonthRow {
            return {rs.text(0), rs.text(1), rs.date(2).toString(), rs.date(3).toString()};
        });
}

bool IsDuplicateFeeMonthName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const QVariant n = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM FeeMonth WHERE upper(trim(FeeMonthname)) = ? AND FeeMonthno <> ?"),
                                  {name.trimmed().toUpper(), db::val(numberText.trimmed())});
    return n.toLongLong() > 0;
}

bool IsFeeMonthPeriodTaken(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to)
{
    if (from.isNull() || to.isNull() || to < from)
        return false;
    const QVariant n = cnn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM FeeMonth WHERE Fromdate <= ? AND Todate >= ? AND FeeMonthno <> ?"),
        {to, from, db::val(numberText.trimmed())});
    return n.toLongLong() > 0;
}

std::optional<Refusal> checkFeeMonth(db::Connection &cnn, const FeeMonthEntry &e)
{
    if (auto refusal = masters::checkNumberText(e.number, {QStringLiteral("Please Enter Fee-Month No. !!!"),
                                                           QStringLiteral("Fee-Month No. Cannot be Zero"),
                                                           QStringLiteral("Please Enter A Valid Fee-Month No. !!!")}))
        return refusal;
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Fee-Month Name !!!"), EntryField::Name};
    if (IsDuplicateFeeMonthName(cnn, e.name, e.number))
        return Refusal{kDuplicateName, EntryField::Name};
    return masters::checkPeriod(cnn, e.fromDate, e.toDate, {{e.dueDate, EntryField::Date}},
                                [&](const Date &from, const Date &to) {
                                    return IsFeeMonthPeriodTaken(cnn, e.number, from, to);
                                });
}

SaveOutcome SaveFeeMonth(db::Connection &cnn, const FeeMonthEntry &e)
{
    SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        common::TakeSaveLock(cnn, QString::fromLatin1(kMonthsLock), QStringLiteral("FeeMonth"), QStringLiteral("FeeMonthname"));
        if (auto refusal = checkFeeMonth(cnn, e)) {
            out.status = SaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        const qint64 number = *masters::parseMasterCode(e.number);
        const bool exists = findFeeMonth(cnn, e.number).has_value();
        if (exists && e.isNew) {
            out.status = SaveOutcome::Refused;
            out.refusal = Refusal{QStringLiteral("Fee-Month No. %1 Is Already Saved ???").arg(number), EntryField::Code, true};
            return out;
        }
        const Date from = Date::parse(e.fromDate);
        const Date to = Date::parse(e.toDate);
        const QString name = e.name.trimmed();
        if (exists) {
            cnn.exec(QStringLiteral("UPDATE FeeMonth SET FeeMonthname = ?, Fromdate = ?, Todate = ? WHERE FeeMonthno = ?"),
                     {name, from, to, number});
            if (!Date::isBlankMask(e.dueDate))
                cnn.exec(QStringLiteral("UPDATE FeeMonth SET Duedate = ? WHERE FeeMonthno = ?"), {Date::parse(e.dueDate), number});
        } else {
            cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) VALUES (?, ?, ?, ?, ?)"),
                     {number, name, from, to, Date::parseOrNull(e.dueDate)});
        }
        common::WriteUserLog(cnn, QStringLiteral("Fee-Month"), QString::number(number),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::DropSaveLock(cnn, QString::fromLatin1(kMonthsLock));
        tx.commit();
        out.status = SaveOutcome::Saved;
        out.created = !exists;
    } catch (const db::UniqueViolation &) {
        out.status = SaveOutcome::Refused;
        out.refusal = Refusal{kDuplicateName, EntryField::Name};
    } catch (const db::Error &e) {
        out.status = SaveOutcome::Failed;
        out.error = e.message();
    }
    return out;
}

DeleteOutcome DeleteFeeMonth(db::Connection &cnn, const QString &numberText)
{
    const QString number = numberText.trimmed();
    masters::RowDelete row{QStringLiteral("FeeMonth"), QStringLiteral("FeeMonthno"), QStringLiteral("Work Month"),
                           QStringLiteral("Fee Month"),
                           common::RecycleCopy{QStringLiteral("FEE-MONTH"), number, QStringLiteral("FeeMonthno"), 1,
                                               QStringLiteral("FeeMonth"), {}}};
    return masters::deleteWithAudit(cnn, row, number);
}

} // namespace raridi::fees
