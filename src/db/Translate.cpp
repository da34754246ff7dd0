// Rewrites the portable SQL text for PostgreSQL: [Name] becomes the quoted lower-case
// name that an unquoted identifier folds to, each ? becomes $1, $2, ..., and LIKE
// becomes ILIKE so that it ignores letter case as on SQLite. String literals, quoted
// identifiers, dollar-quoted bodies and comments are copied untouched.

#include "db/Internal.h"

namespace raridi::db {

static bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

QString translateForPostgres(const QString &sql, int *paramCount)
{
    QString out;
    out.reserve(sql.size() + 16);
    int params = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal or quoted name; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, n);
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('$') && i + 1 < n && !sql[i + 1].isDigit()) {
            // $tag$ ... $tag$ (the tag may be empty).
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                qsizetype end = sql.indexOf(tag, j + 1);
                end = end < 0 ? n : end + tag.size();
                out += QStringView(sql).mid(i, end - i);
                i = end;
            } else {
                out += c;
                ++i;
            }
        } else if (c == QLatin1Char('[') && i + 1 < n && sql[i + 1] == QLatin1Char(']')) {
            out += QLatin1String("[]"); // an array type, not a name
            i += 2;
        } else if (c == QLatin1Char('[')) {
            qsizetype j = sql.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0) {
                out += QStringView(sql).mid(i);
                break;
            }
            QString name = sql.mid(i + 1, j - i - 1).toLower();
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            out += QLatin1Char('"') + name + QLatin1Char('"');
            i = j + 1;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++params);
            ++i;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            QStringView word = QStringView(sql).mid(i, j - i);
            if (word.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("ILIKE");
            else
                out += word;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    if (paramCount)
        *paramCount = params;
    return out;
}

} // namespace raridi::db
