#pragma once
// Whether an entry screen holds a new record or a stored one. A screen keeps the mode in
// its state, set by the routines that clear the entry and show a stored record; the
// Accept button's caption is drawn from it ("&Accept" for a new entry, "&Modify" for a
// stored one) and never read back. A stored record shown holds nothing unsaved: closing
// the program asks nothing about a screen where the clerk only looked one up
// (ui/UnsavedEntry.h).

#include "ui/UnsavedEntry.h"

#include <QAbstractButton>
#include <QString>
#include <QVariant>
#include <optional>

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

// The property of an Accept button that tells the rights which mode it saves in (set
// by setEntryMode; the Entry right governs a new entry, the Modify right a stored one).
inline constexpr char kEntryModeProperty[] = "raridiEntryMode";

// The mode an Accept button saves in, when its screen keeps one.
inline std::optional<EntryMode> buttonEntryMode(const QAbstractButton *accept)
{
    const QVariant v = accept ? accept->property(kEntryModeProperty) : QVariant();
    if (!v.isValid())
        return std::nullopt;
    return EntryMode(v.toInt());
}

// Keeps the mode and draws the button's caption from it. A screen that now shows a
// stored record (read from the data file, or just saved) holds no unsaved entry until the
// clerk types into it again (ui/UnsavedEntry.h).
inline void setEntryMode(EntryMode &kept, EntryMode mode, QAbstractButton *accept)
{
    kept = mode;
    if (accept) {
        accept->setProperty(kEntryModeProperty, int(mode));
        accept->setText(acceptCaption(mode));
        if (mode == EntryMode::Stored)
            entryShown(accept);
    }
}

} // namespace raridi::ui
