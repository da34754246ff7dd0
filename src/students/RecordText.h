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

} // namespace raridi::students::record
