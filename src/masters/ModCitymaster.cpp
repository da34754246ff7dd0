#include "masters/ModCitymaster.h"

#include "common/References.h"
#include "common/UserLog.h"
#include "masters/RecycleBin.h"

#include <QRegularExpression>

namespace raridi::masters {

std::vector<CityRow> listCities(db::Connection &cnn)
{
    std::vector<CityRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT City.Citycode AS Citycode, City.City AS City, State.State AS State "
                                       "FROM City INNER JOIN State ON City.State = State.Statecode ORDER BY City.City"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2)});
    return rows;
}

std::optional<CityRecord> findCity(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT City.City, City.State, State.State AS StateName FROM City "
                                       "LEFT JOIN State ON City.State = State.Statecode WHERE City.Citycode = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    CityRecord c;
    c.name = rs.text(0);
    c.stateCode = rs.integer(1);
    c.stateName = rs.text(2);
    return c;
}

bool isDuplicateCityName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Citycode FROM City WHERE upper(trim(City)) = upper(?)"), {name.trimmed()});
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

std::optional<Refusal> checkCity(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                 const QString &stateText)
{
    const QString number = numberText.trimmed();
    if (number.isEmpty())
        return Refusal{QStringLiteral("Please Enter City Code !!!"), EntryField::Code};
    static const QRegularExpression digits(QStringLiteral("^\\d+(\\.\\d*)?$"));
    if (digits.match(number).hasMatch() && db::val(number) == 0)
        return Refusal{QStringLiteral("City No. Cannot be Zero"), EntryField::Code};
    if (!parseMasterCode(number))
        return Refusal{QStringLiteral("Please Enter A Valid City No !!!"), EntryField::Code};
    if (nameText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter City Name !!!"), EntryField::Name};
    if (stateText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Sate Name !!!"), EntryField::State};
    if (isDuplicateCityName(cnn, nameText, number))
        return Refusal{QStringLiteral("Duplicate City Name Not Allowed"), EntryField::Name};
    return std::nullopt;
}

SaveOutcome saveCity(db::Connection &cnn, const QString &numberText, const QString &nameText,
                     const QString &stateText, qint64 stateCode)
{
    SaveOutcome out;
    try {
        db::Transaction tx(cnn);
        if (auto refusal = checkCity(cnn, numberText, nameText, stateText)) {
            out.status = SaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        const qint64 number = *parseMasterCode(numberText);
        const bool exists = findCity(cnn, numberText).has_value();
        if (exists)
            cnn.exec(QStringLiteral("UPDATE City SET City = ?, State = ? WHERE Citycode = ?"),
                     {nameText.trimmed(), stateCode, number});
        else
            cnn.exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, ?)"),
                     {number, nameText.trimmed(), stateCode});
        common::WriteUserLog(cnn, QStringLiteral("City"), numberText.trimmed(),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = SaveOutcome::Saved;
        out.created = !exists;
    } catch (const db::Error &e) {
        out.status = SaveOutcome::Failed;
        out.error = e.message();
    }
    return out;
}

DeleteOutcome deleteCity(db::Connection &cnn, const QString &numberText)
{
    DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        if (!findCity(cnn, numberText)) {
            out.status = DeleteOutcome::NotFound;
            return out;
        }
        if (auto use = common::findUse(cnn, QStringLiteral("City"), numberText)) {
            out.status = DeleteOutcome::InUse;
            out.message = common::inUseMessage(QStringLiteral("City"), *use);
            return out;
        }
        saveToRecycleBin(cnn, {numberText.trimmed(), QStringLiteral("Citycode"), 1, QStringLiteral("City"),
                               QStringLiteral("CITY MASTER")});
        cnn.exec(QStringLiteral("DELETE FROM City WHERE Citycode = ?"), {db::val(numberText.trimmed())});
        common::WriteUserLog(cnn, QStringLiteral("City"), numberText.trimmed(), common::UserLogAction::Deleted);
        tx.commit();
        out.status = DeleteOutcome::Deleted;
    } catch (const db::Error &e) {
        out.status = DeleteOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

} // namespace raridi::masters
