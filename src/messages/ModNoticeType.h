#pragma once
// Notice and certificate types: table NoticeType, one row per kind of notice, with the
// prefix and first serial of its numbers and the header, matter and footer a new
// notice of the kind starts from. Each type is an item of the main window's menu
// "Notice / Certificates" (array MNOTICE), captioned with its name, in name order.
// The window FrmNoticeType calls these with its boxes' texts.

#include "common/StartupHooks.h"
#include "messages/TextRecords.h"

#include <vector>

namespace raridi::messages {

inline constexpr const char *kNoticeTypeMenuKey = "mnuMiscmasterCreation(1)";

struct NoticeTypeEntry {
    QString name;
    QString prefix;
    QString startNo; // as typed
    QString header;
    QString matter;
    QString footer;
};

// The texts of a notice: a type's, which a new notice of the type starts from, and a
// stored notice's.
struct NoticeTexts {
    QString header;
    QString matter;
    QString footer;
};

struct NoticeTypeRecord {
    qint64 number = 0;
    QString name;
    QString prefix;
    qint64 startNo = 1;
    NoticeTexts texts;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};

std::optional<NoticeTypeRecord> findNoticeType(db::Connection &cnn, const QString &numberText);
// The type of a name (compared trimmed, without regard to case).
std::optional<NoticeTypeRecord> findNoticeTypeByName(db::Connection &cnn, const QString &name);

bool IsDuplicateNoticeTypeName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save in their order; the focus fields: Code the number, Name the
// name, State the prefix, FromDate the start number.
inline constexpr EntryField kPrefixField = EntryField::State;
inline constexpr EntryField kStartNoField = EntryField::FromDate;
std::optional<Refusal> checkNoticeType(db::Connection &cnn, const QString &numberText, const NoticeTypeEntry &e,
                                       bool isNew);

// The stored start number: the typed whole value when above 0, else 1.
qint64 storedStartNo(const QString &startNoText);

// Writes the type and its audit row "Notice/Certificate-Type" in one transaction; the
// checks run again inside it. A new type (`isNew`) is only ever added; a stored one with
// `shownStamp` only while it bears that stamp ("Notice/Certificate-Type No. 3 was changed
// or deleted on another desktop ...", masters::StampedRow).
SaveOutcome saveNoticeType(db::Connection &cnn, const QString &numberText, const NoticeTypeEntry &e, bool isNew,
                           std::optional<qint64> shownStamp = std::nullopt);

// Deletes the type with its recycle-bin copy ("NOTICE/CERTIFICATES TYPE") and audit
// row in one transaction. Notices of the type stay as they are.
DeleteOutcome deleteNoticeType(db::Connection &cnn, const QString &numberText,
                               std::optional<qint64> shownStamp = std::nullopt);

// The items of the notice menu: one per type with a name, by name; the caption is the
// name, the Tag and the rights index the type's number.
std::vector<common::hooks::TypeMenuEntry> BuildNoticeMenu(db::Connection &cnn);

} // namespace raridi::messages
