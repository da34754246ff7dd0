#pragma once
// The framework's data-entry helpers for its own screens (operators, operator groups,
// saved SQL, recycle bin, notices, result entry): record navigation from the number
// box, look-ups by code and name, the changed flag and two key filters.
//
// Table and field names come from program code; every value a clerk typed is a bound
// parameter. Text comparisons ignore letter case, as the data files always did.
// Database failures throw db::Error.

#include "db/Connection.h"
#include "db/Date.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <QVariant>

namespace raridi::picklists {

// ---- record navigation ------------------------------------------------------------
// The number box's new text after a key released in it: PageUp the previous record's
// number, PageDown the next one's (in the number field's order; unchanged at either
// end, and PageDown from a number no record has), Insert the next free number reserved
// for this desktop (GetNextReservedNumber). Any other key: `current` unchanged.
// A number field named NO (any case) becomes [NO], and numberField receives it.
// key: a Qt key code (Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert).
QString NavigateRecordKeys(int key, const QString &current, QString &numberField,
                           const QString &table, db::Connection &cnn,
                           Date *documentDate = nullptr, const QString &dateField = QString());
// The same on a number box: its text is replaced (which runs the screen's own change
// handling) only when it changes.
void NavigateRecordKeys(int key, QLineEdit *numberBox, QString &numberField, const QString &table,
                        db::Connection &cnn, Date *documentDate = nullptr,
                        const QString &dateField = QString());

// ---- look-ups by code and name ----------------------------------------------------
// The name of the first row whose code, read as a number, equals the code's numeric
// value; an invalid QVariant when there is none.
QVariant LookupNameByCode(const QString &nameField, const QString &codeField, const QString &code,
                          const QString &table, db::Connection &cnn);

// A clerk typed a code or a name into `entry`: true when it is blank (nothing changes)
// or was found, by number, then by name, then by the alternate field; entry then shows
// the stored name and codeBox the code. False when nothing matches (both unchanged).
bool ResolveCodeOrName(QLineEdit *entry, QLineEdit *codeBox, const QString &codeField,
                       const QString &nameField, const QString &table, db::Connection &cnn,
                       const QString &alternateField = QString());
struct Resolved {
    bool ok = false;   // blank or found
    bool found = false;
    QString name;
    QString code;
};
Resolved resolveCodeOrName(const QString &entry, const QString &codeField, const QString &nameField,
                           const QString &table, db::Connection &cnn,
                           const QString &alternateField = QString());

// True when a record with that name exists and its number differs from currentNumber.
bool IsDuplicateName(const QString &numberField, const QString &nameField, const QString &table,
                     const QString &currentNumber, const QString &name, db::Connection &cnn);

// True when the text is blank or a row has the field equal to it (as typed, untrimmed).
bool IsKnownValueOrBlank(const QString &text, const QString &field, const QString &table,
                         db::Connection &cnn);
bool IsKnownValueOrBlank(QLineEdit *box, const QString &field, const QString &table,
                         db::Connection &cnn);

// Deletes the first row whose key field equals the key (as text), when the key's
// numeric value is above 0. A reservation of XXX is given up with
// ReleaseNumberReservation, not with this (its key begins with the table's name).
void DeleteRecordByKey(const QString &key, const QString &keyField, const QString &table,
                       db::Connection &cnn);

// ---- changed flag and key filters -------------------------------------------------
// The 63 characters that count as an edit.
extern const QString EditCharacters;
bool isEditCharacter(QChar c); // c upper-cased, then looked up

// Tick the changed flag (value 1) when the typed character is an edit character.
void MarkEntryChanged(QChar typed, QCheckBox *changedFlag);
void MarkEntryChangedByKey(QChar typed, QCheckBox *changedFlag);
// True when the window may close: no changes, or the clerk answers Yes to
// "Reject ???" / "Are You Sure ?".
bool ConfirmRejectChanges(QCheckBox *changedFlag);
// The words it asks.
QString RejectChangesQuestion();
// The flag tells closing the main window whether the screen holds an entry not saved,
// which it then asks about in those words; Yes unticks the flag (ui/UnsavedEntry.h).
void WatchChangedFlag(QWidget *screen, QCheckBox *changedFlag);
// A statement box that loses the focus: trailing white space and line breaks go, and
// nothing else ("order by pname" and "a > b" stay whole).
QString trimTrailingWhiteSpace(const QString &text);
void TrimInvalidTrailingChars(QWidget *statementBox);
// 0 for the apostrophe (the key is cancelled), else the key unchanged.
int BlockApostropheKey(int key);

} // namespace raridi::picklists
