/*
 * Checks, stores, deletes and lists the rows of RemMessage, translating between the word of a kind
 * on the screen and its letter in the table. A save hands checkReminder and the writing step to
 * masters::saveWithAudit as two callbacks, and a deletion goes through deleteTextRecord; both pass
 * on a stamped row, which ties the change to the state the window showed. findReminder serves the
 * window as well as the checks. The two list functions only read.
 */
#include "messages/ModRMSG.h"

#include "common/DateEntry.h"

namespace raridi::messages {

namespace {
// Each pair is the word, then its letter. Both lookups below use it, and the words must match the
// list in reminderTypeWords.
const char *const kWords[4][2] = {{"HOLIDAY", "H"}, {"REMINDER", "R"}, {"SPECIAL-ASSEMBLY", "S"}, {"RARIDI-CALENDAR", "C"}};
} // namespace

QString reminderTypeWords()
{
    return QStringLiteral("HOLIDAY,REMINDER,SPECIAL-ASSEMBLY,RARIDI-CALENDAR");
}

QString reminderTypeLetter(const QString &word)
{
    // The word is trimmed but compared with regard to case: " HOLIDAY " gives "H", "Holiday" gives
    // nothing.
    for (const auto &w : kWords)
        if (word.trimmed() == QLatin1String(w[0]))
            return QString::fromLatin1(w[1]);
    // saveReminder takes this empty text as the sign of an unknown word.
    return {};
}

QString reminderTypeWord(const QString &letter)
{
    for (const auto &w : kWords)
        if (letter.trimmed() == QLatin1String(w[1]))
            return QString::fromLatin1(w[0]);
    return {};
}

std::optional<ReminderRecord> findReminder(db::Connection &cnn, const QString &numberText)
{
    // A number that does not parse gives the same empty result as one with no row; checkReminder
    // parses it separately to tell the two apart.
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    auto rs = cnn.query(QStringLiteral("SELECT Msgdate, MSGType, MSG, %1 FROM RemMessage WHERE Sno = ?").arg(stampColumn()),
                        {*number});
    if (!rs.next())
        return std::nullopt;
    // The values follow the column order of the SELECT, with the stamp last. A letter outside the
    // four gives an empty word.
    return ReminderRecord{rs.date(0), reminderTypeWord(rs.text(1)), rs.isNull(2) ? QString() : rs.text(2), rs.integer(3)};
}

// Returns the first refusal in the order number, date, type, message, or nothing when all pass.
// The type only has to be filled in here; an unknown word passes and is dealt with in
// saveReminder.
std::optional<Refusal> checkReminder(db::Connection &cnn, const QString &numberText, const QString &dateText,
                                     const QString &typeText, const QString &messageText, bool isNew)
{
    if (numberText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter No. ???"), EntryField::Code, true};
    if (!masters::parseMasterCode(numberText))
        return Refusal{QStringLiteral("Please Enter A Valid No !!!"), EntryField::Code, true};
    // Only a new message is refused for a number in use; an edit expects its row to be there.
    if (isNew && findReminder(cnn, numberText))
        return masters::alreadySaved(numberText);
    // Tested before the financial year, so an untouched date box asks for a date instead of being
    // judged as one.
    if (Date::isBlankMask(dateText) || dateText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Msg Date ???"), EntryField::FromDate, true};
    // An empty text from finYearRefusal means that the date is accepted.
    const QString dateRefusal = common::finYearRefusal(dateText, cnn);
    if (!dateRefusal.isEmpty())
        return Refusal{dateRefusal, EntryField::FromDate, true};
    if (typeText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Msg Type ???"), EntryField::State, true};
    if (messageText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Message ???"), EntryField::Reason, true};
    return std::nullopt;
}

SaveOutcome saveReminder(db::Connection &cnn, const QString &numberText, const QString &dateText,
                         const QString &typeText, const QString &messageText, bool isNew,
                         std::optional<qint64> shownStamp)
{
    return masters::saveWithAudit(
        cnn, QStringLiteral("Reminder Message"), numberText,
        [&] { return checkReminder(cnn, numberText, dateText, typeText, messageText, isNew); },
        [&] {
            // Dereferenced without a test, which relies on checkReminder having refused a number
            // that does not parse.
            const qint64 number = *masters::parseMasterCode(numberText);
            const Date date = Date::parse(dateText);
            const QString letter = reminderTypeLetter(typeText);
            // An edit whose row is not found goes on to the INSERT below, like a new message.
            const bool exists = !isNew && findReminder(cnn, numberText).has_value();
            if (exists) {
                // The kind is left out of this UPDATE because binding the empty letter would wipe
                // the stored one: "MEETING" typed over a stored "H" keeps "H".
                if (letter.isEmpty())
                    cnn.exec(QStringLiteral("UPDATE RemMessage SET Msgdate = ?, MSG = ? WHERE Sno = ?"),
                             {date, messageText.trimmed(), number});
                else
                    cnn.exec(QStringLiteral("UPDATE RemMessage SET Msgdate = ?, MSGType = ?, MSG = ? WHERE Sno = ?"),
                             {date, letter, messageText.trimmed(), number});
                // The result tells saveWithAudit whether a row was added: false after an update,
                // true after the INSERT.
                return false;
            }
            cnn.exec(QStringLiteral("INSERT INTO RemMessage (Sno, Msgdate, MSGType, MSG) VALUES (?, ?, ?, ?)"),
                     {number, date, letter.isEmpty() ? db::Param::null() : db::Param(letter), messageText.trimmed()});
            return true;
        },
        masters::stampedRow(QStringLiteral("RemMessage"), QStringLiteral("Sno"), QStringLiteral("Reminder Message"),
                            numberText, isNew ? std::nullopt : shownStamp));
}

DeleteOutcome deleteReminder(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return deleteTextRecord(cnn, QStringLiteral("RemMessage"), QStringLiteral("Reminder Message"),
                            QStringLiteral("REMINDER MESSAGE"), numberText,
                            masters::stampedRow(QStringLiteral("RemMessage"), QStringLiteral("Sno"),
                                                QStringLiteral("Reminder Message"), numberText, shownStamp));
}

std::vector<ReminderRow> listReminders(db::Connection &cnn)
{
    std::vector<ReminderRow> out;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Msgdate, MSG FROM RemMessage ORDER BY Sno"));
    while (rs.next())
        out.push_back({rs.text(0), rs.date(1).toString(), rs.isNull(2) ? QString() : rs.text(2)});
    return out;
}

std::vector<ReminderRow> remindersFrom(db::Connection &cnn, const Date &today)
{
    std::vector<ReminderRow> out;
    // Both ends are included: from 25 March the list runs to 4 April. Messages of one day follow
    // by number.
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Msgdate, MSG FROM RemMessage WHERE Msgdate >= ? AND Msgdate <= ? "
                                       "ORDER BY Msgdate, Sno"),
                        {today, today.addDays(10)});
    while (rs.next())
        out.push_back({rs.text(0), rs.date(1).toString(), rs.isNull(2) ? QString() : rs.text(2)});
    return out;
}

} // namespace raridi::messages
