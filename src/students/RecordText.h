#pragma once

// Reading the boxes of the student registers' entries: the small rules every register's
// records share for a blank box, a code, an entry number and a name looked up by its code.

#include "db/Connection.h"

#include <QString>
#include <optional>

namespace raridi::students::record {

inline bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A code box: its number, 0 when blank or not a number.
inline qint64 codeOf(const QString &text)
{
    return qint64(db::val(text.trimmed()));
}

// The number of the box as a whole number above 0, or nothing.
inline std::optional<qint64> numberOf(const QString &text)
{
    const double v = db::val(text.trimmed());
    if (v <= 0 || v != double(qint64(v)))
        return std::nullopt;
    return qint64(v);
}

// The name stored under a code; table and field names come from code only. Nothing for a code
// of 0 or below, or one not on file.
inline QString nameByCode(db::Connection &cnn, const char *nameField, const char *codeField, const char *table,
                          qint64 code)
{
    if (code <= 0)
        return {};
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(nameField), QString::fromLatin1(table), QString::fromLatin1(codeField)),
                        {code});
    return rs.next() ? rs.text(0) : QString();
}

// Why an entry number box cannot be saved ("Please Enter Serial No. ???", "Serial No. Cannot Be
// Zero !!!", "Please Enter A Valid Serial No. ???"), or nothing for a whole number above 0. what
// names the number; zeroMark ends the zero refusal.
inline QString numberRefusal(const QString &text, const QString &what, const QString &zeroMark)
{
    if (blank(text))
        return QStringLiteral("Please Enter %1 ???").arg(what);
    if (db::val(text.trimmed()) == 0)
        return QStringLiteral("%1 Cannot Be Zero %2").arg(what, zeroMark);
    if (!numberOf(text))
        return QStringLiteral("Please Enter A Valid %1 ???").arg(what);
    return {};
}

} // namespace raridi::students::record
