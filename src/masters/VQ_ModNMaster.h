#pragma once
// Narration notes: short texts that come back again and again in the free-text boxes
// of the entry screens, kept per screen (FName, the form's name) and box (LName, the
// box's name) in table NMaster. Notes are added from the boxes (Insert) and picked
// into them (F2) through the note keys (NarrationNoteKeys.h); the notes window
// (VQ_Formnmaster.h) lists, searches, edits, deletes and undoes them.
//
// Every note is handled by its number (Sno), so that two notes with the same text
// under different boxes are never taken for one another. The last edit of a note can
// be undone: its text before and after the edit are kept in this desktop's settings
// store (application "NMasterdetail", sections "Saved" and "NMEdit"), under keys made
// of "Row", "Previous" or "Now", the note's number, its FName and its LName.

#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::masters {

// The longest note text, counted without its leading and trailing blanks.
inline constexpr int kNoteMaxLength = 80;

struct NarrationNote {
    qint64 sno = 0;
    QString text;
    QString fname;
    QString lname;
};

// The notes of one box (mode 0), of one screen (mode 2) or all notes (mode 4), by
// text; any other mode lists nothing.
std::vector<NarrationNote> listNarrationNotes(db::Connection &cnn, int mode, const QString &screenName,
                                              const QString &boxName);

// The values stored in a field of a table, in order: each once, except for a long-text
// field, whose values come as often as they are stored. Empty when the table or the
// field does not exist.
QStringList listDistinctFieldValues(db::Connection &cnn, const QString &table, const QString &field);

enum class NoteCheck { Ok, Blank, TooLong, Duplicate };
// The checks of a new note: not blank, at most 80 characters, not already a note of
// the same screen and box (compared trimmed, without regard to case).
NoteCheck checkNewNote(db::Connection &cnn, const QString &screenName, const QString &boxName, const QString &text);

struct NoteAddOutcome {
    NoteCheck check = NoteCheck::Ok;
    bool added = false;
    qint64 sno = 0;
    QString error; // the database's message when the note could not be written
};
// Adds the note (the checks first) under the next number, reserved for this desktop
// while the note is written and released afterwards.
NoteAddOutcome addNarrationNote(db::Connection &cnn, const QString &screenName, const QString &boxName,
                                const QString &text);

std::optional<NarrationNote> findNarrationNote(db::Connection &cnn, qint64 sno);
// The first note whose trimmed text equals the trimmed text (for a list that carries
// no numbers: the value list).
std::optional<NarrationNote> findNarrationNoteByText(db::Connection &cnn, const QString &text);
// Replaces the note's text (as typed; no duplicate test). False when there is no such note.
bool updateNarrationNote(db::Connection &cnn, qint64 sno, const QString &text);
// Deletes the note; false when there is no such note.
bool deleteNarrationNote(db::Connection &cnn, qint64 sno);

// ---- edit history ------------------------------------------------------------------------

inline constexpr const char *kNoteHistoryApp = "NMasterdetail";

// The key suffix of a note's history: its number, FName and LName run together.
QString noteHistorySuffix(const NarrationNote &note);

struct NoteEditHistory {
    bool saved = false; // "Yes" under "Saved" / "Row" + suffix
    QString previous;   // the text before the last saved edit
    QString now;        // the text after it
};
NoteEditHistory readNoteHistory(const QString &suffix);
void writeNoteHistory(const QString &suffix, const QString &previous, const QString &now);
void removeNoteHistory(const QString &suffix);

// ---- adding a note from a box ------------------------------------------------------------

// The Insert key of a note box: asks "Accept ???" / "Are You Sure ?", then checks and
// adds the note, saying why when it refuses. Nothing confirms a save.
void SaveNarrationNote(const QString &screenName, const QString &boxName, const QString &text);

} // namespace raridi::masters
