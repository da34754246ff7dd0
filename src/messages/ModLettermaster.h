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

// The stored letter of the number (blank fields as empty texts).
std::optional<LetterEntry> findLetter(db::Connection &cnn, const QString &numberText);

bool IsDuplicateLetterName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save in their order: the number (see checkRecordNumber), a name,
// no other letter of that name.
std::optional<Refusal> checkLetter(db::Connection &cnn, const QString &numberText, const LetterEntry &e, bool isNew);

// Writes the letter and its audit row "Letter Master" in one transaction.
SaveOutcome saveLetter(db::Connection &cnn, const QString &numberText, const LetterEntry &e, bool isNew);

// Deletes the letter with its recycle-bin copy ("LETTER MASTER") and audit row.
DeleteOutcome deleteLetter(db::Connection &cnn, const QString &numberText);

} // namespace raridi::messages
