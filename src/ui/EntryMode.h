#pragma once
// Whether an entry screen holds a new record or a stored one. A screen keeps the mode in
// its state, set by the routines that clear the entry and show a stored record; the
// Accept button's caption is drawn from it ("&Accept" for a new entry, "&Modify" for a
// stored one) and never read back.

#include <QAbstractButton>
#include <QString>

namespace raridi::ui {

enum class EntryMode { New, Stored };

// The Accept button's caption in a mode.
inline QString acceptCaption(EntryMode mode)
{
    return mode == EntryMode::New ? QStringLiteral("&Accept") : QStringLiteral("&Modify");
}

// The word of the question before a save: "Accept" for a new entry, "Modify" for a stored one.
inline QString saveWord(EntryMode mode)
{
    return mode == EntryMode::New ? QStringLiteral("Accept") : QStringLiteral("Modify");
}

// Keeps the mode and draws the button's caption from it.
inline void setEntryMode(EntryMode &kept, EntryMode mode, QAbstractButton *accept)
{
    kept = mode;
    if (accept)
        accept->setText(acceptCaption(mode));
}

} // namespace raridi::ui
