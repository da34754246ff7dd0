#pragma once
// The numbered text records of this area (notice types, letters): a whole-number key
// Sno, a unique name Sname and further fields, texts stored trimmed and Null when
// blank. The pieces here find, check, save and delete such a row; ModNoticeType and
// ModLettermaster say which table and fields (the reminder messages use the number's
// check and the delete too).

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::messages {

using masters::DeleteOutcome;
using masters::EntryField;
using masters::Refusal;
using masters::SaveOutcome;

// The stored row of the number, field by field as text (Null and empty alike give ""),
// in the order of `fields`; nothing when the number has no row or is no number.
std::optional<QStringList> findTextRecord(db::Connection &cnn, const QString &table, const QStringList &fields,
                                          const QString &numberText);

// True when a row with another number has the name, compared trimmed and without
// regard to case.
bool isDuplicateName(db::Connection &cnn, const QString &table, const QString &name, const QString &numberText);

// The number box's refusals: nothing typed "Please Enter No. !!!", zero "No. Cannot be
// Zero ???", anything but a whole number above 0 "Please Enter A Valid No !!!"; for
// a new record (`isNew`) a number saved meanwhile.
std::optional<Refusal> checkRecordNumber(db::Connection &cnn, const QString &table, const QString &numberText,
                                         bool isNew);

// A stored record as its window shows it: its fields' texts, and the stamp of its last
// change (Changestamp, 0: none; db/TakeForChange.h), which the window's correction passes
// to the save (masters::StampedRow).
struct ShownRecord {
    QStringList texts;
    qint64 stamp = 0;
};

// The column list that reads a row's stamp, 0 for none: "COALESCE(Changestamp, 0)".
QString stampColumn();

// A trimmed text, or Null when blank.
db::Param textOrNull(const QString &text);

// Adds the row (a new record: only ever added) or replaces its fields; true when added.
bool writeTextRecord(db::Connection &cnn, const QString &table, const QString &numberText,
                     const QStringList &fields, const db::Params &values, bool isNew);

// Deletes the row of the number with its audit row under `recordType`, keeping a copy in
// the recycle bin under `binLocation` first (masters::deleteWithAudit): with `stamped`,
// only while the row is as its window showed it.
DeleteOutcome deleteTextRecord(db::Connection &cnn, const QString &table, const QString &recordType,
                               const QString &binLocation, const QString &numberText,
                               const std::optional<masters::StampedRow> &stamped = std::nullopt);

// The numbers and names of every row, by number (the F2 list of the number box).
struct NumberedName {
    QString number;
    QString name;
};
std::vector<NumberedName> listNumberedNames(db::Connection &cnn, const QString &table);

} // namespace raridi::messages
