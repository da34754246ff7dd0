/*
 * Turns the texts of a city window into queries and changes on table City. Saving and deleting go
 * through saveWithAudit and deleteWithAudit, which own the transaction, the stamp comparison and
 * the audit row; the code here supplies the checks, the SQL and the description of the row.
 * checkCity runs inside the save's transaction ahead of the write, so the write can rely on a
 * number that parses.
 */
#include "masters/ModCitymaster.h"

#include "common/Lookup.h"

namespace raridi::masters {

std::vector<CityRow> listCities(db::Connection &cnn)
{
    std::vector<CityRow> rows;
    // City.State holds a state's code, while State.State is the name shown; the join turns the one
    // into the other.
    auto rs = cnn.query(QStringLiteral("SELECT City.Citycode AS Citycode, City.City AS City, State.State AS State "
                                       "FROM City INNER JOIN State ON City.State = State.Statecode ORDER BY City.City"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2)});
    return rows;
}

std::optional<CityRecord> findCity(db::Connection &cnn, const QString &numberText)
{
    // The left join matters beyond the state's name: checkCity and saveCity use this query to
    // learn whether a number is stored. With an inner join a city whose state row is gone would
    // count as missing, and changing it would run the INSERT.
    auto rs = cnn.query(QStringLiteral("SELECT City.City, City.State, State.State AS StateName, COALESCE(City.Changestamp, 0) FROM City "
                                       "LEFT JOIN State ON City.State = State.Statecode WHERE City.Citycode = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    CityRecord c;
    c.name = rs.text(0);
    c.stateCode = rs.integer(1);
    c.stateName = rs.text(2);
    c.stamp = rs.integer(3);
    return c;
}

bool isDuplicateCityName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    // The number goes along so that a city saved again under its own name does not clash with
    // itself.
    return common::NameHeldByAnother(cnn, QStringLiteral("City"), QStringLiteral("Citycode"), QStringLiteral("City"), name,
                                     numberText);
}

std::optional<Refusal> checkCity(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                 const QString &stateText, bool isNew)
{
    if (auto refusal = checkNumberText(numberText, {QStringLiteral("Please Enter City Code !!!"),
                                                    QStringLiteral("City No. Cannot be Zero"),
                                                    QStringLiteral("Please Enter A Valid City No !!!")}))
        return refusal;
    // Asked after the number check, so the lookup gets a usable number. A changed city skips it,
    // since its row is expected to be there.
    if (isNew && findCity(cnn, numberText))
        return alreadySaved(numberText);
    if (nameText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter City Name !!!"), EntryField::Name};
    // Looks at the text alone; the code that gets stored is saveCity's separate stateCode.
    if (stateText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Sate Name !!!"), EntryField::State};
    if (isDuplicateCityName(cnn, nameText, numberText.trimmed()))
        return Refusal{QStringLiteral("Duplicate City Name Not Allowed"), EntryField::Name};
    return std::nullopt;
}

SaveOutcome saveCity(db::Connection &cnn, const QString &numberText, const QString &nameText,
                     const QString &stateText, qint64 stateCode, bool isNew, std::optional<qint64> shownStamp)
{
    return saveWithAudit(
        cnn, QStringLiteral("City"), numberText, [&] { return checkCity(cnn, numberText, nameText, stateText, isNew); },
        [&] {
            // Can be dereferenced because checkCity has already refused any text that
            // parseMasterCode rejects.
            const qint64 number = *parseMasterCode(numberText);
            if (!isNew && findCity(cnn, numberText)) {
                cnn.exec(QStringLiteral("UPDATE City SET City = ?, State = ? WHERE Citycode = ?"),
                         {nameText.trimmed(), stateCode, number});
                // The result picks the audit action: false logs a change, true a creation.
                return false;
            }
            cnn.exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, ?)"),
                     {number, nameText.trimmed(), stateCode});
            return true;
        },
        stampedRow(QStringLiteral("City"), QStringLiteral("Citycode"), QStringLiteral("City"), numberText,
                   isNew ? std::nullopt : shownStamp));
}

DeleteOutcome deleteCity(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // The "City" texts after the key column are the audit's record type and the word used in the
    // in-use message.
    return deleteWithAudit(cnn,
                           {QStringLiteral("City"), QStringLiteral("Citycode"), QStringLiteral("City"), QStringLiteral("City"),
                            common::RecycleCopy{QStringLiteral("CITY MASTER"), numberText.trimmed(),
                                                QStringLiteral("Citycode"), 1, QStringLiteral("City"), {}}},
                           numberText,
                           stampedRow(QStringLiteral("City"), QStringLiteral("Citycode"), QStringLiteral("City"), numberText,
                                      shownStamp));
}

} // namespace raridi::masters
