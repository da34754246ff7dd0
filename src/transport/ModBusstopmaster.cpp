/*
 * Lists, finds, checks, saves and deletes bus stops, each a single Busstop row keyed by Busstopno.
 * saveBusstop hands checkBusstop and the write to masters::saveWithAudit as callbacks, and
 * deleteBusstop describes the table and its recycle copy to masters::deleteWithAudit. The stamp
 * that findBusstop reads comes back as `shownStamp`, which ties a save or delete to the row as its
 * screen showed it.
 */
#include "transport/ModBusstopmaster.h"

#include "common/AmountEntry.h"

namespace raridi::transport {

using masters::Refusal;
using masters::EntryField;

QString chargeText(const QString &typed)
{
    const auto m = common::readAmount(typed);
    return m ? m->toString() : typed;
}

std::vector<BusstopRow> listBusstops(db::Connection &cnn)
{
    std::vector<BusstopRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT Busstopno, Busstop, Charge FROM Busstop ORDER BY Busstop, Busstopno"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.money(2).toString()});
    return rows;
}

std::optional<BusstopRecord> findBusstop(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT Busstop, Charge, COALESCE(Changestamp, 0) FROM Busstop WHERE Busstopno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    return BusstopRecord{rs.text(0), rs.money(1), rs.integer(2)};
}

// The stop's own number is passed over, so stop 3 can be saved again under its own name or with
// only the case changed; the same name on stop 8 is a duplicate.
bool isDuplicateBusstopName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Busstopno FROM Busstop WHERE upper(trim(Busstop)) = upper(?)"),
                        {name.trimmed()});
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// The first failed check decides the message and the box. The duplicate search comes last, when
// number and name are known to be usable.
std::optional<Refusal> checkBusstop(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                    const QString &chargeBox, bool isNew)
{
    if (auto refusal = masters::checkNumberText(numberText, {QStringLiteral("Please Enter Busstop Code !!!"),
                                                             QStringLiteral("Busstop No. Cannot be Zero"),
                                                             QStringLiteral("Please Enter A Valid Serial No. !!!")}))
        return refusal;
    if (isNew && findBusstop(cnn, numberText))
        return masters::alreadySaved(numberText);
    if (nameText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Busstop Name !!!"), EntryField::Name};
    // A blank box would pass as the amount 0.00 in readAmount, so it has to be refused before that
    // is asked.
    if (chargeBox.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Busstop Charge !!!"), EntryField::Opening};
    QString why;
    if (!common::readAmount(chargeBox, &why))
        return Refusal{why, EntryField::Opening, true};
    if (isDuplicateBusstopName(cnn, nameText, numberText))
        return Refusal{QStringLiteral("Duplicate Busstop Name Not Allowed"), EntryField::Name};
    return std::nullopt;
}

masters::SaveOutcome saveBusstop(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                 const QString &chargeBox, bool isNew, std::optional<qint64> shownStamp)
{
    return masters::saveWithAudit(
        cnn, QStringLiteral("Busstop"), numberText,
        [&] { return checkBusstop(cnn, numberText, nameText, chargeBox, isNew); },
        [&] {
            // Both dereferences count on checkBusstop having accepted these same texts.
            const qint64 number = *masters::parseMasterCode(numberText);
            const Money charge = *common::readAmount(chargeBox);
            // A new stop does not enter this branch, so a number that another desktop has used
            // meanwhile is not overwritten. The result tells an update (false) from an added row
            // (true).
            if (!isNew && findBusstop(cnn, numberText)) {
                cnn.exec(QStringLiteral("UPDATE Busstop SET Busstop = ?, Charge = ? WHERE Busstopno = ?"),
                         {nameText.trimmed(), charge, number});
                return false;
            }
            cnn.exec(QStringLiteral("INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (?, ?, ?)"),
                     {number, nameText.trimmed(), charge});
            return true;
        },
        masters::stampedRow(QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Bus Stop"), numberText,
                            isNew ? std::nullopt : shownStamp));
}

masters::DeleteOutcome deleteBusstop(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // The recycle copy's last list is empty because a stop has no rows of its own in other tables.
    // Routes and bus services that name the stop are uses registered in
    // registerTransportReferences, and they block the deletion.
    return masters::deleteWithAudit(
        cnn,
        {QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Busstop"), QStringLiteral("Busstop"),
         common::RecycleCopy{QStringLiteral("BUS STOP"), numberText.trimmed(), QStringLiteral("Busstopno"), 1,
                             QStringLiteral("Busstop"), {}}},
        numberText,
        masters::stampedRow(QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Bus Stop"), numberText,
                            shownStamp));
}

} // namespace raridi::transport
