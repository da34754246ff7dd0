#pragma once
// Reminder messages: table RemMessage, one dated message per number, of one of four
// kinds (the screen shows the word, the table keeps the letter). The messages of
// today and the next ten days are shown after login, when the backup window was left
// with Reject. The window FrmRMSG calls these with its boxes' texts.

#include "db/Connection.h"
#include "db/Date.h"
#include "messages/TextRecords.h"

#include <vector>

namespace raridi::messages {

inline constexpr const char *kReminderMenuKey = "mnuremmessage(0)";

// "HOLIDAY,REMINDER,SPECIAL-ASSEMBLY,RARIDI-CALENDAR", as the type list offers them.
QString reminderTypeWords();
// The letter of a word ("" for any other word) and the word of a letter.
QString reminderTypeLetter(const QString &word);
QString reminderTypeWord(const QString &letter);

struct ReminderRecord {
    Date date;
    QString typeWord;
    QString message;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<ReminderRecord> findReminder(db::Connection &cnn, const QString &numberText);

// The focus fields of a refusal: Code the number, FromDate the date, State the type,
// Reason the message.
std::optional<Refusal> checkReminder(db::Connection &cnn, const QString &numberText, const QString &dateText,
                                     const QString &typeText, const QString &messageText, bool isNew);

// Writes the message and its audit row "Reminder Message" in one transaction. A type
// word that is none of the four leaves the stored kind as it was (none on a new one). A
// stored message with `shownStamp` is written only while it bears that stamp ("Reminder
// Message No. 3 was changed or deleted on another desktop ...", masters::StampedRow).
SaveOutcome saveReminder(db::Connection &cnn, const QString &numberText, const QString &dateText,
                         const QString &typeText, const QString &messageText, bool isNew,
                         std::optional<qint64> shownStamp = std::nullopt);

// Deletes the message with its recycle-bin copy ("REMINDER MESSAGE") and audit row.
DeleteOutcome deleteReminder(db::Connection &cnn, const QString &numberText,
                             std::optional<qint64> shownStamp = std::nullopt);

struct ReminderRow {
    QString number;
    QString date; // dd/mm/yyyy
    QString message;
};
// Every message by number (the F2 list).
std::vector<ReminderRow> listReminders(db::Connection &cnn);
// The messages dated from `today` to ten days later, both included, by date.
std::vector<ReminderRow> remindersFrom(db::Connection &cnn, const Date &today);

} // namespace raridi::messages
