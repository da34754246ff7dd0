#pragma once
// The letter master: table LetterMaster, one row per letter kept for the office (a
// name, a subject, three paragraphs and a footer). The window FrmLetterMaster calls
// these with its boxes' texts; nothing else reads the letters.

#include "messages/TextRecords.h"

namespace raridi::messages {

inline constexpr const char *kLetterMenuKey = "mnuMiscmasterCreation(2)";

struct LetterEntry {
    QString name;
    QString subject;
    QString para1;
    QString para2;
    QString para3;
    QString footer;
};

// The stored letter of the number (blank fields as empty texts), and the stamp of its
// last change (0: none; db/TakeForChange.h).
struct LetterRecord {
    LetterEntry entry;
    qint64 stamp = 0;
};
std::optional<LetterRecord> findLetter(db::Connection &cnn, const QString &numberText);

bool IsDuplicateLetterName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save in their order: the number (see checkRecordNumber), a name,
// no other letter of that name.
std::optional<Refusal> checkLetter(db::Connection &cnn, const QString &numberText, const LetterEntry &e, bool isNew);

// Writes the letter and its audit row "Letter Master" in one transaction; a stored one
// with `shownStamp` only while it bears that stamp ("Letter No. 3 was changed or deleted
// on another desktop ...", masters::StampedRow).
SaveOutcome saveLetter(db::Connection &cnn, const QString &numberText, const LetterEntry &e, bool isNew,
                       std::optional<qint64> shownStamp = std::nullopt);

// Deletes the letter with its recycle-bin copy ("LETTER MASTER") and audit row.
DeleteOutcome deleteLetter(db::Connection &cnn, const QString &numberText,
                           std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::messages
