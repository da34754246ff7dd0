/*
 * Gives the student documents' screens their refusals and one way of deleting a document. The two
 * refusal functions answer with the words to show, an empty text meaning that the caller may go
 * on. The delete hands its steps as one function to masters::deleteInTransaction: the function's
 * true or false says whether the document went, while the outcome it fills says why.
 */
#include "students/DocumentRecord.h"
#include "students/RecordText.h"

#include "common/DateEntry.h"
#include "common/NumberReservation.h"
#include "common/UserLog.h"
#include "db/Date.h"
#include "masters/DocumentDelete.h"

namespace raridi::students::record {

QString newNumberRefusal(db::Connection &cnn, bool stored, qint64 number, const QString &field, const QString &table,
                         const QString &heldPrefix)
{
    const QString n = QString::number(number);
    if (stored)
        return common::alreadySavedMessage(n);
    // Filled by the reservation when another desktop has the number, so that the refusal can name
    // it.
    QString holder;
    if (!common::ReserveEnteredNumber(field, table, n, &holder, cnn))
        return common::reservationRefusal(heldPrefix, n, holder);
    return {};
}

QString dateRefusal(db::Connection &cnn, const QString &dateText, const QString &blankRefusal)
{
    if (Date::isBlankMask(dateText))
        return blankRefusal;
    return common::finYearRefusal(dateText, cnn);
}

masters::DeleteOutcome deleteDocument(db::Connection &cnn, const QString &numberText, const DocumentDelete &d,
                                      const std::function<bool(qint64)> &found,
                                      const std::function<std::optional<QString>(qint64)> &remove)
{
    const auto number = numberOf(numberText);
    if (!number)
        return {masters::DeleteOutcome::NotFound, {}};
    const auto steps = [&](masters::DeleteOutcome &out) {
        // Set before `found` is asked, so that its false can simply return.
        out.status = masters::DeleteOutcome::NotFound;
        if (!found(*number))
            return false;
        const QString n = QString::number(*number);
        // Copied while the rows still stand; after `remove` there would be nothing left to copy.
        common::SaveToRecycleBin(cnn, {.location = d.binLocation,
                                       .recordNo = n,
                                       .numberField = d.numberField,
                                       .numberType = 1,
                                       .masterTable = d.masterTable,
                                       .details = d.details});
        if (auto why = remove(*number)) {
            out.status = masters::DeleteOutcome::InUse;
            out.message = *why;
            return false;
        }
        if (!d.auditType.isEmpty())
            common::WriteUserLog(cnn, d.auditType, n, common::UserLogAction::Deleted);
        out.status = masters::DeleteOutcome::Deleted;
        return true;
    };
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, steps);
}

} // namespace raridi::students::record
