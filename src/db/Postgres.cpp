// The PostgreSQL backend over libpq (parameters as text, results in binary form where
// every column's type allows). Statements are prepared once per connection; inside a
// transaction each one runs between a savepoint and its release,
// sent together in one pipeline, so that a refused row does not abort the transaction.
// What no caller waits for (a transaction's BEGIN, a nested transaction's savepoint and
// release, a batch's DEALLOCATE) waits on the connection and goes out in the round trip
// of the next statement, so that a save pays one round trip per statement it reads or
// writes and one for its COMMIT.

#include "db/Internal.h"
#include "platform/ComputerName.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <string>
#include <utility>

namespace raridi::db {

QString postgresFunctionsSql()
{
    // The domains of the schema's column kinds and the portable functions. val() of
    // a text gives its leading number with blanks ignored (0 when none); numbers pass
    // through. year(), month() and day() take dates, timestamps and ISO date texts.
    return QStringLiteral(R"SQL(
CREATE DOMAIN amount AS bigint;
CREATE DOMAIN blob AS bytea;
CREATE FUNCTION val(text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$SELECT CASE WHEN $1 IS NULL THEN NULL ELSE coalesce(substring(regexp_replace($1, '[ \t\r\n]+', '', 'g')
  FROM '^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)')::double precision, 0) END$$;
CREATE FUNCTION val(smallint) RETURNS smallint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT $1';
CREATE FUNCTION val(integer) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT $1';
CREATE FUNCTION val(bigint) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT $1';
CREATE FUNCTION val(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT $1';
CREATE FUNCTION val(real) RETURNS real LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT $1';
CREATE FUNCTION val(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT $1';
CREATE FUNCTION raridi_date_parts(text) RETURNS integer[] LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$SELECT CASE WHEN m IS NOT NULL AND m[2]::integer BETWEEN 1 AND 12 AND m[3]::integer BETWEEN 1 AND 31
  THEN ARRAY[m[1]::integer, m[2]::integer, m[3]::integer] END
  FROM (SELECT regexp_match($1, '^\s*([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?![0-9])') AS m) s$$;
CREATE FUNCTION year(date) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT extract(year FROM $1)::integer';
CREATE FUNCTION month(date) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT extract(month FROM $1)::integer';
CREATE FUNCTION day(date) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT extract(day FROM $1)::integer';
CREATE FUNCTION year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT extract(year FROM $1)::integer';
CREATE FUNCTION month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT extract(month FROM $1)::integer';
CREATE FUNCTION day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT extract(day FROM $1)::integer';
CREATE FUNCTION year(timestamptz) RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE AS 'SELECT extract(year FROM $1)::integer';
CREATE FUNCTION month(timestamptz) RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE AS 'SELECT extract(month FROM $1)::integer';
CREATE FUNCTION day(timestamptz) RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE AS 'SELECT extract(day FROM $1)::integer';
CREATE FUNCTION year(text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT (raridi_date_parts($1))[1]';
CREATE FUNCTION month(text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT (raridi_date_parts($1))[2]';
CREATE FUNCTION day(text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS 'SELECT (raridi_date_parts($1))[3]';
)SQL");
}

namespace {

constexpr int kStatementCacheLimit = 300;
constexpr Oid kBool = 16, kBytea = 17, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kNumeric = 1700;

void ignoreNotice(void *, const char *) {}

struct ResultGuard {
    PGresult *r = nullptr;
    ResultGuard() = default;
    ResultGuard(const ResultGuard &) = delete;
    ResultGuard &operator=(const ResultGuard &) = delete;
    ~ResultGuard() { PQclear(r); }
    void reset(PGresult *n)
    {
        PQclear(r);
        r = n;
    }
};

QString resultMessage(const PGresult *r, PGconn *c)
{
    const char *primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!primary)
        return QString::fromUtf8(PQerrorMessage(c)).trimmed();
    QString msg = QString::fromUtf8(primary);
    if (const char *detail = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL))
        msg += QStringLiteral(" (") + QString::fromUtf8(detail) + QLatin1Char(')');
    return msg;
}

QByteArray sqlState(const PGresult *r)
{
    const char *s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? QByteArray(s) : QByteArray();
}

// A refused duplicate is a UniqueViolation; the server's disk with no room left for
// the write (disk_full) a DiskFull in the words the embedded files' full disk has; a
// transaction the server undid for another's locks a Contention.
[[noreturn]] void fail(const PGresult *r, PGconn *c, const QString &sql)
{
    const QByteArray state = sqlState(r);
    if (state == "23505")
        throw UniqueViolation(resultMessage(r, c), sql);
    if (state == "53100")
        throw DiskFull(DiskFull::reason(), sql);
    // A deadlock, a serialization failure, or a lock asked for with a time limit
    // (holdTables) not had in time: the transaction is to be run again.
    if (state == "40P01" || state == "40001" || state == "55P03")
        throw Contention(resultMessage(r, c), sql);
    throw Error(resultMessage(r, c), sql);
}

bool ok(const PGresult *r)
{
    if (!r)
        return false;
    auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// A number's text as the server writes it: a whole number that fits 64 bits an Int
// (when `whole` may be one), any other a Real.
Cell numberCell(const char *v, qsizetype len, bool whole)
{
    Cell cell;
    if (whole) {
        qint64 x = 0;
        auto res = std::from_chars(v, v + len, x);
        if (res.ec == std::errc() && res.ptr == v + len) {
            cell.type = Cell::Int;
            cell.i = x;
            return cell;
        }
    }
    double d = 0;
    auto res = std::from_chars(v, v + len, d);
    if (res.ec != std::errc()) {
        QByteArray t(v, len);
        d = t == "NaN" ? std::nan("") : t.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    }
    cell.type = Cell::Real;
    cell.d = d;
    return cell;
}

// A value of a result and its length; null for NULL (a value of length 0 is NULL or
// an empty text, the only case that asks which).
const char *valueOf(const PGresult *r, int row, int col, int &len)
{
    len = PQgetlength(r, row, col);
    return len == 0 && PQgetisnull(r, row, col) ? nullptr : PQgetvalue(r, row, col);
}

// One value of a result as a cell: numbers read from their text, texts where they
// are. Not for bytea.
Cell cellOf(const PGresult *r, int row, int col, Oid type)
{
    Cell cell;
    int len = 0;
    const char *v = valueOf(r, row, col, len);
    if (!v)
        return cell;
    switch (type) {
    case kBool:
        cell.type = Cell::Int;
        cell.i = v[0] == 't' ? 1 : 0;
        return cell;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        cell.type = Cell::Int;
        std::from_chars(v, v + len, cell.i);
        return cell;
    case kNumeric:
        return numberCell(v, len, true);
    case kFloat4:
    case kFloat8:
        return numberCell(v, len, false);
    default:
        cell.type = Cell::Text;
        cell.len = quint32(len);
        cell.p = v;
        return cell;
    }
}

Cell lazyCell(const RecordsetImpl &rows, int row, int col, quint32 type)
{
    return cellOf(static_cast<const PGresult *>(rows.keep.get()), row, col, Oid(type));
}

// ---- results in binary form
// A statement whose columns are all of the types below has its results sent in binary
// form (a statement whose rows are read is described when it is prepared; one prepared
// otherwise learns its columns' types from its first results, in text): the server
// writes and the client reads numbers and dates without turning them into text and
// back. Each value reads exactly as its text would (the text form's rules are applied
// to the text the server would have written wherever they could differ).

bool readsInBinary(Oid type)
{
    switch (type) {
    case kBool:
    case kBytea:
    case kName:
    case kInt8:
    case kInt2:
    case kInt4:
    case kText:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kBpchar:
    case kVarchar:
    case kDate:
    case kNumeric:
        return true;
    default:
        return false;
    }
}

quint16 be16(const char *p) { return qFromBigEndian<quint16>(p); }
quint32 be32(const char *p) { return qFromBigEndian<quint32>(p); }
quint64 be64(const char *p) { return qFromBigEndian<quint64>(p); }

// A text the reading made, as a number cell or a text cell.
Cell madeText(const RecordsetImpl &rows, QByteArray text)
{
    Cell cell;
    cell.type = Cell::Text;
    cell.len = quint32(text.size());
    cell.p = rows.keepBytes(std::move(text));
    return cell;
}

// A double or float as the server writes it (the shortest text that reads back as the
// value, "NaN", "Infinity", "-Infinity"), read as cellOf() reads that text.
template <typename F>
Cell floatCell(F f)
{
    char buf[64];
    qsizetype n = 0;
    if (std::isnan(f)) {
        n = std::strlen(std::strcpy(buf, "NaN"));
    } else if (std::isinf(f)) {
        n = std::strlen(std::strcpy(buf, f < 0 ? "-Infinity" : "Infinity"));
    } else {
        n = std::to_chars(buf, buf + sizeof buf, f).ptr - buf;
    }
    return numberCell(buf, n, false);
}

// A numeric: its digits base 10,000 (the first of weight `weight`), its sign and the
// decimals it shows. Written as the server's text would be, unless it is a whole
// number of up to 16 digits.
Cell numericCell(const char *v, int len)
{
    if (len < 8)
        return numberCell("NaN", 3, true);
    const int ndigits = qint16(be16(v)), weight = qint16(be16(v + 2)), dscale = be16(v + 6);
    const quint16 sign = be16(v + 4);
    if (sign == 0xC000)
        return numberCell("NaN", 3, true);
    if (sign == 0xD000)
        return numberCell("Infinity", 8, true);
    if (sign == 0xF000)
        return numberCell("-Infinity", 9, true);
    const bool negative = sign == 0x4000;
    auto digit = [&](int k) { return k >= 0 && k < ndigits && 8 + 2 * k + 2 <= len ? int(be16(v + 8 + 2 * k)) : 0; };
    if (dscale == 0 && weight < 4) {
        qint64 x = 0;
        for (int k = 0; k <= weight; ++k)
            x = x * 10000 + digit(k);
        Cell cell;
        cell.type = Cell::Int;
        cell.i = negative ? -x : x;
        return cell;
    }
    std::string t;
    if (negative)
        t += '-';
    int k = 0;
    if (weight < 0) {
        k = weight + 1;
        t += '0';
    } else {
        for (; k <= weight; ++k) {
            const int d = digit(k);
            char four[4] = {char('0' + d / 1000), char('0' + d / 100 % 10), char('0' + d / 10 % 10), char('0' + d % 10)};
            int from = 0;
            if (k == 0) // no leading zeros
                while (from < 3 && four[from] == '0')
                    ++from;
            t.append(four + from, size_t(4 - from));
        }
    }
    if (dscale > 0) {
        t += '.';
        const size_t end = t.size() + size_t(dscale);
        for (int written = 0; written < dscale; ++k, written += 4) {
            const int d = digit(k);
            t += char('0' + d / 1000);
            t += char('0' + d / 100 % 10);
            t += char('0' + d / 10 % 10);
            t += char('0' + d % 10);
        }
        t.resize(end);
    }
    return numberCell(t.data(), qsizetype(t.size()), true);
}

// A date: days from 2000-01-01. A date of the years 1 to 9999 as a Date cell, any
// other as the server's text ("infinity", "0044-03-15 BC", "12000-01-01").
Cell dateCell(const RecordsetImpl &rows, qint32 days)
{
    if (days == std::numeric_limits<qint32>::min())
        return madeText(rows, QByteArrayLiteral("-infinity"));
    if (days == std::numeric_limits<qint32>::max())
        return madeText(rows, QByteArrayLiteral("infinity"));
    const qint64 jd = qint64(days) + 2451545;
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(jd).getDate(&y, &m, &d);
    if (y >= 1 && y <= 9999) {
        Cell cell;
        cell.type = Cell::Date;
        cell.i = jd;
        return cell;
    }
    char buf[48];
    const int n = y > 0 ? std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d)
                        : std::snprintf(buf, sizeof buf, "%04d-%02d-%02d BC", -y, m, d);
    return madeText(rows, QByteArray(buf, n));
}

Cell binaryCell(const RecordsetImpl &rows, int row, int col, quint32 type)
{
    Cell cell;
    int len = 0;
    const char *v = valueOf(static_cast<const PGresult *>(rows.keep.get()), row, col, len);
    if (!v)
        return cell;
    switch (type) {
    case kBool:
        cell.type = Cell::Int;
        cell.i = len > 0 && v[0] ? 1 : 0;
        return cell;
    case kInt2:
        cell.type = Cell::Int;
        cell.i = len >= 2 ? qint16(be16(v)) : 0;
        return cell;
    case kInt4:
        cell.type = Cell::Int;
        cell.i = len >= 4 ? qint32(be32(v)) : 0;
        return cell;
    case kOid:
        cell.type = Cell::Int;
        cell.i = len >= 4 ? be32(v) : 0;
        return cell;
    case kInt8:
        cell.type = Cell::Int;
        cell.i = len >= 8 ? qint64(be64(v)) : 0;
        return cell;
    case kFloat8: {
        const double d = len >= 8 ? std::bit_cast<double>(be64(v)) : 0.0;
        if (d == 0 || std::isnormal(d)) { // reads back from its shortest text as itself
            cell.type = Cell::Real;
            cell.d = d;
            return cell;
        }
        return floatCell(d);
    }
    case kFloat4:
        return floatCell(len >= 4 ? std::bit_cast<float>(be32(v)) : 0.0f);
    case kNumeric:
        return numericCell(v, len);
    case kDate:
        return len >= 4 ? dateCell(rows, qint32(be32(v))) : cell;
    default: // texts and bytea, as they are
        cell.type = type == kBytea ? Cell::Blob : Cell::Text;
        cell.len = quint32(len);
        cell.p = v;
        return cell;
    }
}

// Fills the rows from a result, taking the result over. Without bytea columns the
// values are read from the result when they are asked for, as libpq holds them.
void fetch(PGresult *r, RecordsetImpl &rows)
{
    rows.keep = std::shared_ptr<void>(r, [](void *p) { PQclear(static_cast<PGresult *>(p)); });
    const int cols = PQnfields(r);
    QStringList names;
    names.reserve(cols);
    std::vector<quint32> types(static_cast<size_t>(cols));
    bool bytea = false;
    for (int c = 0; c < cols; ++c) {
        names << QString::fromUtf8(PQfname(r, c));
        types[size_t(c)] = PQftype(r, c);
        bytea = bytea || types[size_t(c)] == kBytea;
    }
    rows.setColumns(names);
    const int n = PQntuples(r);
    if (cols > 0 && PQfformat(r, 0) == 1) {
        for (quint32 t : types)
            if (!readsInBinary(Oid(t)))
                throw Error(QStringLiteral("A column of type %1 came in binary form").arg(t));
        rows.readInPlace(binaryCell, std::move(types), n);
        return;
    }
    if (!bytea) {
        rows.readInPlace(lazyCell, std::move(types), n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols; ++c) {
            if (types[size_t(c)] == kBytea && !PQgetisnull(r, i, c)) {
                size_t outLen = 0;
                unsigned char *b =
                    PQunescapeBytea(reinterpret_cast<const unsigned char *>(PQgetvalue(r, i, c)), &outLen);
                rows.addBytes(Cell::Blob, reinterpret_cast<const char *>(b), qsizetype(outLen));
                PQfreemem(b);
                continue;
            }
            const Cell cell = cellOf(r, i, c, types[size_t(c)]);
            switch (cell.type) {
            case Cell::Null:
                rows.addNull();
                break;
            case Cell::Int:
                rows.addInt(cell.i);
                break;
            case Cell::Real:
                rows.addReal(cell.d);
                break;
            default:
                rows.addBytesInPlace(cell.type, cell.p, cell.len);
            }
        }
        ++rows.rows;
    }
}

// The parameters of a statement as libpq takes them: text, except blobs (binary).
// Double and blob parameters carry their type; the others let the server infer it
// from where they stand, as a literal would. `kinds` tells them apart for the
// statement cache ('d' double, 'b' blob, '-' any other).
struct ParamEncoding {
    std::string kinds;
    std::string buf;              // the texts, each ending in a 0
    std::vector<qsizetype> at;    // where each text starts in buf; -1 none
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;

    void encode(const Params &params)
    {
        const size_t n = params.size();
        kinds.assign(n, '-');
        buf.clear();
        at.assign(n, -1);
        values.assign(n, nullptr);
        lengths.assign(n, 0);
        formats.assign(n, 0);
        types.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const Param &p = params[i];
            switch (p.kind()) {
            case Param::Kind::Null:
                continue;
            case Param::Kind::Blob:
                kinds[i] = 'b';
                types[i] = kBytea;
                formats[i] = 1;
                values[i] = p.blob().constData();
                lengths[i] = int(p.blob().size());
                continue;
            case Param::Kind::Int:
            case Param::Kind::Bool:
            case Param::Kind::Money: {
                char tmp[24];
                auto r = std::to_chars(tmp, tmp + sizeof tmp, p.integer());
                append(i, tmp, r.ptr - tmp);
                break;
            }
            case Param::Kind::Double: {
                kinds[i] = 'd';
                types[i] = kFloat8;
                const double d = p.number();
                if (std::isfinite(d)) {
                    char tmp[32];
                    auto r = std::to_chars(tmp, tmp + sizeof tmp, d);
                    append(i, tmp, r.ptr - tmp);
                } else {
                    const QByteArray t = shortestText(d).toLatin1();
                    append(i, t.constData(), t.size());
                }
                break;
            }
            default: {
                const QByteArray t = p.text().toUtf8();
                append(i, t.constData(), t.size());
            }
            }
        }
        // buf no longer grows: the texts' addresses hold.
        for (size_t i = 0; i < n; ++i)
            if (at[i] >= 0)
                values[i] = buf.data() + at[i];
    }

private:
    void append(size_t i, const char *p, qsizetype len)
    {
        at[i] = qsizetype(buf.size());
        lengths[i] = int(len);
        buf.append(p, size_t(len));
        buf.push_back('\0');
    }
};

// An INSERT ... VALUES (...) that ends with its one row of values: the text before
// the row and the row, so that a statement for several rows can be written. False
// for any other statement.
bool splitInsertValues(const QString &sql, QString *head, QString *row)
{
    const QString t = sql.trimmed();
    if (!t.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
        return false;
    qsizetype end = t.size();
    while (end > 0 && (t[end - 1] == QLatin1Char(';') || t[end - 1].isSpace()))
        --end;
    int depth = 0;
    qsizetype valuesAt = -1, rowStart = -1;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar ch = t[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('[')) {
            const QChar close = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
            for (++i; i < end && t[i] != close; ++i) {
            }
            if (i >= end)
                return false;
            continue;
        }
        if (ch == QLatin1Char('-') && i + 1 < end && t[i + 1] == QLatin1Char('-'))
            return false; // comments: not worth reading through
        if (ch == QLatin1Char('(')) {
            if (depth == 0 && valuesAt >= 0 && rowStart < 0)
                rowStart = i;
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            if (--depth < 0)
                return false;
            if (depth == 0 && rowStart >= 0)
                return i == end - 1 && (*head = t.left(rowStart), *row = t.mid(rowStart, i - rowStart + 1), true);
        } else if (depth == 0 && valuesAt < 0 && (ch == QLatin1Char('V') || ch == QLatin1Char('v'))
                   && t.mid(i, 6).compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0
                   && (i == 0 || !(t[i - 1].isLetterOrNumber() || t[i - 1] == QLatin1Char('_')))
                   && (i + 6 >= end || !(t[i + 6].isLetterOrNumber() || t[i + 6] == QLatin1Char('_')))) {
            valuesAt = i;
            i += 5;
        } else if (depth == 0 && valuesAt >= 0 && rowStart < 0 && !ch.isSpace()) {
            return false; // VALUES followed by something other than a row
        }
    }
    return false;
}

class PgConnection final : public ConnectionImpl {
public:
    explicit PgConnection(const ConnectionInfo &info) : ConnectionImpl(info), writer_(newWriterName())
    {
        // The session carries this opening's writer name, so that the server's list of
        // sessions tells which one it is after the link to it was lost, and the desktop's
        // name, so that it tells who has the data file open. The link is watched from
        // both ends (libpq's keepalives here, the server's below): a desktop that leaves
        // the network or sleeps is found gone within a minute, and its session ended.
        const QString desktop = info.desktop.trimmed().isEmpty() ? platform::computerName() : info.desktop;
        const int holdLimit = info.holdLimit > 0 ? info.holdLimit : holdLimitSeconds();
        c_ = PQconnectdb(info.libpqConnInfo() + " application_name=" + quotedOption(sessionTitle(writer_, desktop))
                         + " keepalives=1 keepalives_idle=10 keepalives_interval=5 keepalives_count=3"
                           " tcp_user_timeout=30000");
        if (!c_ || PQstatus(c_) != CONNECTION_OK) {
            const QString why = openFailure(c_);
            PQfinish(c_);
            c_ = nullptr;
            // A server that cannot be reached is the server's failure, not the data file's.
            if (why == unreachableWords())
                throw ServerUnreachable(ServerUnreachable::words(info));
            throw Error(QStringLiteral("Cannot open the data file %1: %2").arg(DataFileHeld::shortNameOf(info), why));
        }
        PQsetNoticeProcessor(c_, ignoreNotice, nullptr);
        PQsetClientEncoding(c_, "UTF8");
        // No JIT compilation: the program's statements are short and prepared once per
        // connection, and a plan whose estimated cost passed the server's threshold was
        // compiled again on every run (hundreds of milliseconds for a book's sum). In the
        // same round trip: whether the database holds the commit marks' table.
        // A transaction left idle past the hold limit (its desktop hung or slept holding
        // rows or tables the other desktops' saves wait for) is ended by the server.
        const QString settings = QStringLiteral("SET datestyle TO ISO, YMD; SET client_min_messages TO warning; "
                                                "SET extra_float_digits TO 1; SET jit TO off; "
                                                "SET idle_in_transaction_session_timeout TO %1; "
                                                "SET tcp_keepalives_idle TO 10; SET tcp_keepalives_interval TO 5; "
                                                "SET tcp_keepalives_count TO 3; SET tcp_user_timeout TO 30000; ")
                                     .arg(qint64(holdLimit) * 1000)
                                 + QLatin1String(kMarkTableThere);
        ResultGuard g;
        g.reset(PQexec(c_, settings.toUtf8().constData()));
        if (!ok(g.r))
            failWith(g.r, settings);
        marking_ = PQntuples(g.r) == 1 && PQgetvalue(g.r, 0, 0)[0] == 't';
    }

    ~PgConnection() override { PQfinish(c_); }

    // Why a connection could not be made, in the clerk's words: libpq's own text names the
    // server's socket or host and port, and is not for the clerk.
    static QString openFailure(PGconn *c)
    {
        const QString engine = c ? QString::fromUtf8(PQerrorMessage(c)) : QString();
        if (c && PQconnectionNeedsPassword(c))
            return QStringLiteral("the database server asks for a password that the installation does not give.");
        if (engine.contains(QLatin1String("password authentication failed")))
            return QStringLiteral("the database server refused the installation's password.");
        if (engine.contains(QLatin1String("does not exist")))
            return QStringLiteral("the database server does not hold it.");
        if (engine.contains(QLatin1String("too many")))
            return QStringLiteral("the database server takes no more connections now.");
        return unreachableWords();
    }
    static QString unreachableWords() { return QStringLiteral("the database server could not be reached."); }

    Backend backend() const override { return Backend::PostgreSQL; }
    bool lost() const override { return !c_ || gone_ || PQstatus(c_) == CONNECTION_BAD; }
    QString lostReason() const override { return c_ ? QString::fromUtf8(PQerrorMessage(c_)).trimmed() : QString(); }
    bool transactionOpen() const override
    {
        return c_ && (beginWaits() || PQtransactionStatus(c_) == PQTRANS_INTRANS);
    }

    qint64 run(const QString &sql, const Params &params, RecordsetImpl *rows) override
    {
        refuseWhenBroken();
        noteWrite(sql);
        enc_.encode(params);
        const int n = int(params.size());

        for (int attempt = 0;; ++attempt) {
            const Prepared *found = lookup(sql);
            bool prepared = found != nullptr;
            Prepared st;
            if (prepared)
                st = *found;
            else
                st = newStatement(sql);
            requireParams(st, n, sql);

            // Inside a transaction the statement runs between a savepoint and its
            // release, all sent at once, so that a refused row leaves the transaction
            // usable. The savepoint's statements are prepared once per connection.
            const bool wrap = depth > 0;
            if (wrap)
                prepareSavepointStatements();
            if (!prepared && rows) {
                // A statement whose rows are read is described before its first run, so
                // that its first results come in binary form too when they may.
                prepareAndDescribe(sql, st, wrap);
                prepared = true;
            }
            const int format = prepared && st.binary ? 1 : 0;
            int savepointAt = -1, prepareAt = -1, execAt = -1, end = 1;
            std::vector<ResultGuard> results;
            if (!wrap && prepared && !waiting()) {
                // Nothing to send with it: the plain call, without a pipeline.
                results = std::vector<ResultGuard>(1);
                results[0].reset(PQexecPrepared(c_, st.name.constData(), n, enc_.values.data(),
                                                enc_.lengths.data(), enc_.formats.data(), format));
                execAt = 0;
                if (results[0].r && PQresultStatus(results[0].r) == PGRES_FATAL_ERROR && endsTheSession(results[0].r))
                    failWith(results[0].r, sql); // the server's word for the session's end
                if (!results[0].r || PQstatus(c_) == CONNECTION_BAD)
                    linkFailed(sql);
            } else {
                Pipe p(*this, sql);
                if (wrap)
                    savepointAt = p.prepared(kSavepointName);
                if (!prepared)
                    prepareAt = p.prepare(st.name, st.sql, n, enc_.types.data());
                execAt = p.prepared(st.name.constData(), n, enc_, format);
                if (wrap)
                    p.prepared(kReleaseName);
                end = p.count();
                results = p.run();
            }

            if (prepareAt >= 0 && ok(results[size_t(prepareAt)].r))
                remember(sql, st);
            const int failed = firstFailed(results, end);
            if (failed < 0) {
                PGresult *r = results[size_t(execAt)].r;
                const char *tuples = PQcmdTuples(r);
                const qint64 affected = tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
                if (rows && format == 0 && last_) {
                    // The columns' types tell whether the next runs may come in binary.
                    bool binary = true;
                    for (int c = 0; c < PQnfields(r) && binary; ++c)
                        binary = readsInBinary(PQftype(r, c));
                    last_->binary = binary;
                }
                if (rows) {
                    results[size_t(execAt)].r = nullptr;
                    fetch(r, *rows);
                }
                return affected;
            }
            const PGresult *bad = results[size_t(failed)].r;
            if (wrap && failed > savepointAt)
                undoStatement(); // the savepoint was taken
            // A cached plan whose tables changed shape is prepared again, once.
            if (prepared && attempt == 0 && sqlState(bad) == "0A000") {
                forget(st.name);
                try {
                    simple(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(st.name));
                } catch (const Error &) {
                }
                continue;
            }
            failWith(bad, sql);
        }
    }

    // Inside a transaction the write waits for the next round trip, without a
    // savepoint of its own: its failure fails the transaction.
    void runLater(const QString &sql, const Params &params) override
    {
        refuseWhenBroken();
        if (depth == 0) {
            run(sql, params, nullptr);
            return;
        }
        noteWrite(sql);
        waitToGo(sql, params);
    }

    // A statement of the program's, with its parameters, waiting to go ahead of the next
    // command (prepared in the same pipeline when it is new).
    void waitToGo(const QString &sql, const Params &params)
    {
        Waiting w;
        w.sql = sql;
        w.params = params;
        ParamEncoding enc;
        enc.encode(params);
        const Prepared *found = lookupWith(sql, enc.kinds);
        const Prepared st = found ? *found : newStatement(sql);
        requireParams(st, int(params.size()), sql);
        w.name = st.name;
        if (!found) {
            // Known from now on, so that the same statement after it in the pipeline is
            // not prepared twice; forgotten again when its PREPARE fails.
            rememberWith(sql, enc.kinds, st);
            w.translated = st.sql;
            w.prepare = true;
        }
        ahead_.push_back(std::move(w));
    }

    void script(const QString &sql) override
    {
        refuseWhenBroken();
        const QString text = translateForPostgres(sql);
        if (depth == 0) {
            simple(text, sql);
            return;
        }
        noteWrite({});
        simple(QStringLiteral("SAVEPOINT raridi_st"));
        try {
            simple(text, sql);
        } catch (...) {
            try {
                simple(QStringLiteral("ROLLBACK TO SAVEPOINT raridi_st; RELEASE SAVEPOINT raridi_st"));
            } catch (const Error &) {
            }
            throw;
        }
        simple(QStringLiteral("RELEASE SAVEPOINT raridi_st"));
    }

    // Rows of an INSERT ... VALUES go a group at a time as one statement of many rows;
    // other statements go a group at a time in one pipeline. No savepoint per row:
    // db::Batch holds one around the whole batch.
    std::unique_ptr<BatchImpl> batch(const QString &sql) override
    {
        noteWrite({});
        class PgBatch final : public BatchImpl {
            struct Fresh {
                QByteArray key, name;
                int at = 0; // its PREPARE's place in the pipeline
            };

        public:
            PgBatch(PgConnection &c, const QString &sql) : c_(c), sql_(sql)
            {
                translateForPostgres(sql, &params_);
                QString head, row;
                multi_ = params_ > 0 && splitInsertValues(sql, &head, &row);
                // As many rows as keep a group's parameters well under the protocol's
                // limit of 65535.
                perGroup_ = multi_ ? std::clamp(16384 / params_, 1, 250) : 100;
                if (multi_) {
                    head_ = head;
                    row_ = row;
                }
            }
            ~PgBatch() override
            {
                for (const QByteArray &name : std::as_const(names_))
                    c_.after_.push_back("DEALLOCATE " + name);
            }

            qint64 add(const Params &row) override
            {
                if (int(row.size()) != params_)
                    throw Error(QStringLiteral("The statement takes %1 parameters but %2 were given")
                                    .arg(params_).arg(row.size()), sql_);
                pending_.insert(pending_.end(), row.begin(), row.end());
                return ++rows_ >= perGroup_ ? flush() : 0;
            }

            qint64 flush() override
            {
                c_.refuseWhenBroken();
                if (rows_ == 0)
                    return 0;
                const int rows = rows_;
                rows_ = 0;
                Params group;
                group.swap(pending_);
                return multi_ ? sendRows(group, rows) : sendEach(group, rows);
            }

        private:
            // The statement for `rows` rows at once, prepared once for each set of
            // parameter kinds: a statement not prepared yet is prepared in the pipeline
            // that first runs it (`p`), and known once that went well.
            QByteArray statementFor(int rows, const ParamEncoding &enc, Pipe &p, std::vector<Fresh> &fresh)
            {
                const QByteArray key = QByteArray::number(rows) + ':' + QByteArray::fromStdString(enc.kinds);
                if (auto it = names_.constFind(key); it != names_.constEnd())
                    return it.value();
                for (const Fresh &f : fresh)
                    if (f.key == key)
                        return f.name;
                QString text = multi_ ? head_ : sql_;
                for (int k = 0; multi_ && k < rows; ++k)
                    text += (k ? QStringLiteral(", ") : QString()) + row_;
                const QByteArray name = "raridi_b" + QByteArray::number(++c_.counter_);
                const int at = p.prepare(name, translateForPostgres(text).toUtf8(), int(enc.types.size()), enc.types.data());
                fresh.push_back({key, name, at});
                return name;
            }

            // The statements prepared by a pipeline that went well are known from then on.
            void prepared(const std::vector<Fresh> &fresh, const std::vector<ResultGuard> &results)
            {
                for (const Fresh &f : fresh)
                    if (ok(results[size_t(f.at)].r))
                        names_.insert(f.key, f.name);
            }

            qint64 sendRows(const Params &group, int rows)
            {
                enc_.encode(group);
                Pipe p(c_, sql_);
                std::vector<Fresh> fresh;
                const QByteArray name = statementFor(rows, enc_, p, fresh);
                const int at = p.prepared(name.constData(), int(group.size()), enc_, 0);
                const int end = p.count();
                const std::vector<ResultGuard> results = p.run();
                prepared(fresh, results);
                if (const int failed = firstFailed(results, end); failed >= 0)
                    c_.failWith(results[size_t(failed)].r, sql_);
                const char *tuples = PQcmdTuples(results[size_t(at)].r);
                return tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
            }

            qint64 sendEach(const Params &group, int rows)
            {
                std::vector<ParamEncoding> encs(static_cast<size_t>(rows));
                for (int k = 0; k < rows; ++k) {
                    Params one(group.begin() + qsizetype(k) * params_, group.begin() + qsizetype(k + 1) * params_);
                    encs[size_t(k)].encode(one);
                }
                Pipe p(c_, sql_);
                std::vector<Fresh> fresh;
                std::vector<int> at(static_cast<size_t>(rows));
                for (int k = 0; k < rows; ++k) {
                    const ParamEncoding &e = encs[size_t(k)];
                    const QByteArray name = statementFor(1, e, p, fresh);
                    at[size_t(k)] = p.prepared(name.constData(), params_, e, 0);
                }
                const int end = p.count();
                const std::vector<ResultGuard> results = p.run();
                prepared(fresh, results);
                if (const int failed = firstFailed(results, end); failed >= 0)
                    c_.failWith(results[size_t(failed)].r, sql_);
                qint64 affected = 0;
                for (int k : at) {
                    const char *tuples = PQcmdTuples(results[size_t(k)].r);
                    affected += tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
                }
                return affected;
            }

            PgConnection &c_;
            const QString sql_;
            int params_ = 0;
            bool multi_ = false;
            int perGroup_ = 1;
            QString head_, row_;
            Params pending_;
            int rows_ = 0;
            ParamEncoding enc_;
            QHash<QByteArray, QByteArray> names_;
        };
        return std::make_unique<PgBatch>(*this, sql);
    }

    // COPY (select) TO STDOUT on the source, COPY into FROM STDIN here, the data passed
    // across as it comes. Both sides' results are always read to their end, so that
    // each connection is left ready for its next statement whatever failed.
    std::optional<qint64> copyRowsFrom(ConnectionImpl &sourceImpl, const QString &select, const QString &into) override
    {
        auto *source = dynamic_cast<PgConnection *>(&sourceImpl);
        if (!source)
            return std::nullopt;
        refuseWhenBroken();
        source->refuseWhenBroken();
        const QString out = QStringLiteral("COPY (%1) TO STDOUT").arg(select);
        const QString in = QStringLiteral("COPY %1 FROM STDIN").arg(into);
        noteWrite(in);
        source->sendWaiting(out);
        sendWaiting(in);

        ResultGuard reading;
        reading.reset(PQexec(source->c_, translateForPostgres(out).toUtf8().constData()));
        if (!reading.r)
            source->linkFailed(out);
        if (PQresultStatus(reading.r) != PGRES_COPY_OUT)
            source->failWith(reading.r, out);
        ResultGuard writing;
        writing.reset(PQexec(c_, translateForPostgres(in).toUtf8().constData()));
        if (!writing.r || PQresultStatus(writing.r) != PGRES_COPY_IN) {
            try {
                source->endCopyOut(out, false); // what it read is not wanted
            } catch (const Error &) {
                // the writing side's failure is the one to tell
            }
            if (!writing.r)
                linkFailed(in);
            failWith(writing.r, in);
        }

        bool put = true;
        bool readFailed = false;
        for (;;) {
            char *data = nullptr;
            const int n = PQgetCopyData(source->c_, &data, 0);
            if (n == -1)
                break;
            if (n < 0) {
                readFailed = true;
                break;
            }
            put = put && PQputCopyData(c_, data, n) == 1;
            PQfreemem(data);
        }
        // The reading side's own end: its failure undoes the writing one, which is ended
        // with an error so that the server keeps none of its rows.
        if (put)
            put = PQputCopyEnd(c_, readFailed ? "the rows could not be read" : nullptr) == 1;
        std::exception_ptr readError;
        try {
            source->endCopyOut(out, readFailed);
        } catch (...) {
            readError = std::current_exception();
        }
        // (A failed read ended the writing side too: the reading side's failure is told.)
        qint64 copied = 0;
        try {
            copied = endCopyIn(in, put);
        } catch (...) {
            if (!readError)
                throw;
        }
        if (readError)
            std::rethrow_exception(readError);
        return copied;
    }

    // The rest of a COPY TO STDOUT read (and thrown away) and its result: its failure
    // thrown when `mustFail` or when it failed.
    void endCopyOut(const QString &sql, bool mustFail)
    {
        char *data = nullptr;
        int n = 0;
        while ((n = PQgetCopyData(c_, &data, 0)) > 0)
            PQfreemem(data);
        std::optional<ResultGuard> failed;
        bool gotResult = false;
        while (PGresult *r = PQgetResult(c_)) {
            gotResult = true;
            if (!failed && !ok(r)) {
                failed.emplace();
                failed->reset(r);
            } else {
                PQclear(r);
            }
        }
        if (failed)
            failWith(failed->r, sql);
        if (mustFail || !gotResult || PQstatus(c_) == CONNECTION_BAD)
            linkFailed(sql);
    }

    // The results of a COPY FROM STDIN whose data went (`put`) or could not go: the rows
    // it wrote, or its failure thrown.
    qint64 endCopyIn(const QString &sql, bool put)
    {
        std::optional<ResultGuard> failed;
        qint64 copied = 0;
        bool gotResult = false;
        while (PGresult *r = PQgetResult(c_)) {
            gotResult = true;
            if (PQresultStatus(r) == PGRES_COPY_IN) {
                // Still waiting for data that cannot come: ended, the statement undone.
                PQclear(r);
                if (PQputCopyEnd(c_, "the rows could not be sent") != 1)
                    break;
                continue;
            }
            if (!failed && !ok(r)) {
                failed.emplace();
                failed->reset(r);
                continue;
            }
            if (const char *tuples = PQcmdTuples(r); tuples && *tuples)
                copied = QByteArray(tuples).toLongLong();
            PQclear(r);
        }
        if (failed)
            failWith(failed->r, sql);
        if (!put || !gotResult || PQstatus(c_) == CONNECTION_BAD)
            linkFailed(sql);
        return copied;
    }

    qint64 lastInsertId() override
    {
        RecordsetImpl rows;
        run(QStringLiteral("SELECT lastval()"), {}, &rows);
        rows.current = 0;
        return rows.rows > 0 ? rows.cell(0).i : 0;
    }

    QString translate(const QString &sql) const override { return translateForPostgres(sql); }

    // BEGIN goes with the transaction's first statement; a transaction that sent
    // nothing ends without a word to the server.
    void beginTransaction() override
    {
        if (!ahead_.empty())
            Pipe(*this, QStringLiteral("BEGIN")).run();
        if (!marking_ && !markTableTried_)
            makeMarkTable();
        ahead_.push_back(Waiting::of(kBegin));
        wrote_ = false;
        markSeq_ = 0;
        commitSent_ = false;
    }
    bool beginWaits() const { return !ahead_.empty() && ahead_.front().text == kBegin; }
    void commitTransaction() override
    {
        refuseWhenBroken();
        if (beginWaits() && std::all_of(ahead_.begin(), ahead_.end(), [](const Waiting &w) { return !w.text.isEmpty(); })) {
            ahead_.clear(); // nothing was written in it
            return;
        }
        // A transaction that wrote leaves its mark, in the COMMIT's own round trip and
        // outside every savepoint, so that the mark is in the data file exactly when the
        // transaction is: a COMMIT whose answer is lost is looked up by it.
        if (wrote_ && marking_)
            leaveMark();
        commitSent_ = true;
        Pipe p(*this, QStringLiteral("COMMIT"));
        const int at = p.text("COMMIT");
        const std::vector<ResultGuard> results = p.run();
        const PGresult *r = results[size_t(at)].r;
        if (!ok(r))
            failWith(r, QStringLiteral("COMMIT"));
        if (qstrcmp(PQcmdStatus(const_cast<PGresult *>(r)), "ROLLBACK") == 0)
            throw Error(QStringLiteral("The transaction could not be committed and was rolled back"),
                        QStringLiteral("COMMIT"));
    }
    std::optional<LostCommitId> commitInDoubt() const override
    {
        // A session the server ended for standing idle in its transaction past the hold
        // limit ended before the COMMIT came: the transaction was rolled back.
        if (!commitSent_ || !wrote_ || !lost() || endedIdle_)
            return std::nullopt;
        return LostCommitId{writer_, markSeq_};
    }

    LostCommit lookUpCommit(const LostCommitId &id) override
    {
        // The session that sent the COMMIT, when the server still has it (the link broke
        // without a word to it), is ended first and waited for: its transaction is then
        // over, committed with its mark or rolled back with it.
        {
            RecordsetImpl sessions;
            run(QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
                               "WHERE split_part(application_name, ' ', 1) = ?"),
                {QString::fromLatin1(sessionName(id.writer))}, &sessions);
            for (sessions.current = 0; sessions.current < sessions.rows; ++sessions.current)
                if (sessions.cell(0).i == 0)
                    return LostCommit::NotKnown; // still there: asked again later
        }
        RecordsetImpl mark;
        run(QStringLiteral("SELECT seq FROM commitmark WHERE writer = ?"), {QString::fromLatin1(id.writer)}, &mark);
        mark.current = 0;
        return mark.rows > 0 && mark.cell(0).i == id.seq ? LostCommit::Saved : LostCommit::NotSaved;
    }
    void rollbackTransaction() override
    {
        commitSent_ = false;
        const bool begun = !beginWaits();
        dropWaiting(ahead_.begin()); // the rollback undoes whatever waits to go ahead
        broken_ = nullptr;
        unsentSavepoint_.clear();
        if (!begun)
            return;
        Pipe p(*this, QStringLiteral("ROLLBACK"));
        const int at = p.text("ROLLBACK");
        const std::vector<ResultGuard> results = p.run();
        if (!ok(results[size_t(at)].r))
            failWith(results[size_t(at)].r, QStringLiteral("ROLLBACK"));
    }
    void savepoint(const QString &name) override { ahead_.push_back(Waiting::of("SAVEPOINT " + name.toUtf8())); }
    void releaseSavepoint(const QString &name) override
    {
        if (unsentSavepoint_ == name) {
            unsentSavepoint_.clear(); // rolled back before it was sent
            return;
        }
        const QByteArray taken = "SAVEPOINT " + name.toUtf8();
        if (!ahead_.empty() && ahead_.back().text == taken) {
            ahead_.pop_back(); // nothing was sent inside it
            return;
        }
        ahead_.push_back(Waiting::of("RELEASE " + taken));
    }
    void rollbackToSavepoint(const QString &name) override
    {
        const QByteArray taken = "SAVEPOINT " + name.toUtf8();
        const auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const Waiting &w) { return w.text == taken; });
        if (it != ahead_.end()) {
            // Not sent yet: neither is anything after it.
            dropWaiting(it);
            unsentSavepoint_ = name;
            return;
        }
        // Sent: whatever waits came after it, and is undone unsent.
        dropWaiting(ahead_.begin());
        simple(QStringLiteral("ROLLBACK TO ") + QString::fromUtf8(taken));
    }

private:
    struct Prepared {
        QByteArray name;
        QByteArray sql;
        int params = 0;
        bool binary = false; // results in binary form (see readsInBinary)
    };

    static constexpr const char *kSavepointName = "raridi_savepoint";
    static constexpr const char *kReleaseName = "raridi_release";
    static constexpr const char *kBegin = "BEGIN";
    static constexpr const char *kMarkTable =
        "CREATE TABLE IF NOT EXISTS commitmark (writer VARCHAR(32) PRIMARY KEY, seq BIGINT NOT NULL, "
        "made TIMESTAMP WITH TIME ZONE NOT NULL)";
    static constexpr const char *kMarkTableThere = "SELECT to_regclass('commitmark') IS NOT NULL";

    bool waiting() const { return !ahead_.empty() || !after_.empty(); }
    void refuseWhenBroken() const
    {
        if (broken_)
            std::rethrow_exception(broken_);
    }

    // A statement that waits on the connection: a text without parameters, or a
    // statement of the program's with its parameters, prepared in the same pipeline
    // when it is new.
    struct Waiting {
        QByteArray text;
        QString sql;
        Params params;
        QByteArray name, translated;
        bool prepare = false;
        int prepareAt = -1, at = -1; // places in the pipeline that sent it
        static Waiting of(const QByteArray &text)
        {
            Waiting w;
            w.text = text;
            return w;
        }
    };

    // Drops what waits from `from` on, unsent; a statement that was to be prepared on
    // its way is not known to the server.
    void dropWaiting(std::vector<Waiting>::iterator from)
    {
        for (auto it = from; it != ahead_.end(); ++it) {
            if (it->prepare)
                forget(it->name);
        }
        ahead_.erase(from, ahead_.end());
    }


    // One round trip in pipeline mode: what waits to go ahead (ahead_), the commands
    // added, what waits to go after them (after_), and the sync point. The commands'
    // positions count from the pipeline's start. run() throws the failure of a command
    // that went ahead (the caller's commands were then not run); a command that went
    // after is not waited for: its failure is ignored, and one not run waits again.
    class Pipe {
    public:
        Pipe(PgConnection &c, const QString &sql) : c_(c), sql_(sql)
        {
            if (!PQenterPipelineMode(c_.c_))
                c_.linkFailed(sql_);
            ahead_.swap(c_.ahead_);
            for (Waiting &w : ahead_) {
                if (!w.text.isEmpty()) {
                    w.at = text(w.text.constData());
                    continue;
                }
                enc_.encode(w.params);
                if (w.prepare)
                    w.prepareAt = prepare(w.name, w.translated, int(w.params.size()), enc_.types.data());
                w.at = prepared(w.name.constData(), int(w.params.size()), enc_, 0);
            }
        }
        Pipe(const Pipe &) = delete;
        Pipe &operator=(const Pipe &) = delete;

        int text(const char *t)
        {
            sent_ = sent_ && PQsendQueryParams(c_.c_, t, 0, nullptr, nullptr, nullptr, nullptr, 0);
            return count_++;
        }
        int prepared(const char *name)
        {
            sent_ = sent_ && PQsendQueryPrepared(c_.c_, name, 0, nullptr, nullptr, nullptr, 0);
            return count_++;
        }
        int prepared(const char *name, int n, const ParamEncoding &enc, int resultFormat)
        {
            sent_ = sent_ && PQsendQueryPrepared(c_.c_, name, n, enc.values.data(), enc.lengths.data(),
                                                 enc.formats.data(), resultFormat);
            return count_++;
        }
        int prepare(const QByteArray &name, const QByteArray &sql, int n, const Oid *types)
        {
            sent_ = sent_ && PQsendPrepare(c_.c_, name.constData(), sql.constData(), n, types);
            return count_++;
        }
        int describe(const QByteArray &name)
        {
            sent_ = sent_ && PQsendDescribePrepared(c_.c_, name.constData());
            return count_++;
        }
        int count() const { return count_; }

        std::vector<ResultGuard> run()
        {
            std::vector<QByteArray> after;
            after.swap(c_.after_);
            const int firstAfter = count_;
            for (const QByteArray &t : after)
                text(t.constData());
            sent_ = sent_ && PQpipelineSync(c_.c_);
            std::vector<ResultGuard> results = c_.collectPipeline(count_, sent_, sql_);
            for (size_t k = 0; k < after.size(); ++k)
                if (const PGresult *r = results[size_t(firstAfter) + k].r; r && PQresultStatus(r) == PGRES_PIPELINE_ABORTED)
                    c_.after_.push_back(after[k]);
            // A statement whose PREPARE did not go through is prepared again when next sent.
            for (const Waiting &w : ahead_)
                if (w.prepareAt >= 0 && !ok(results[size_t(w.prepareAt)].r))
                    c_.forget(w.name);
            for (const Waiting &w : ahead_) {
                for (const int at : {w.prepareAt, w.at}) {
                    if (at < 0 || ok(results[size_t(at)].r))
                        continue;
                    try {
                        c_.failWith(results[size_t(at)].r, w.text.isEmpty() ? w.sql : QString::fromUtf8(w.text));
                    } catch (...) {
                        // Sent without a savepoint of its own: the transaction is spoilt,
                        // and says so again until it is rolled back.
                        if (c_.depth > 0)
                            c_.broken_ = std::current_exception();
                        throw;
                    }
                }
            }
            return results;
        }

    private:
        PgConnection &c_;
        const QString sql_;
        std::vector<Waiting> ahead_;
        ParamEncoding enc_; // of the waiting statements, each copied out as it is sent
        int count_ = 0;
        bool sent_ = true;
    };

    // The cache is keyed by the statement's text and the kinds of its parameters
    // (see ParamEncoding). The statement run last is found again without hashing its
    // text when the same string comes back: lastSql_ keeps that string's bytes alive.
    Prepared *lookup(const QString &sql)
    {
        if (last_ && sql.constData() == lastSql_.constData() && sql.size() == lastSql_.size()
            && enc_.kinds == lastKinds_)
            return last_;
        auto it = cache_.find(cacheKey(sql, enc_.kinds));
        if (it == cache_.end())
            return nullptr;
        lastSql_ = sql;
        lastKinds_ = enc_.kinds;
        last_ = &it.value();
        return last_;
    }

    // Prepares `st` (inside a transaction between a savepoint and its release, as run()
    // sends a statement) and learns from its description whether its results may come
    // in binary form; remembers it. Throws as run() does when it is refused.
    void prepareAndDescribe(const QString &sql, Prepared &st, bool wrap)
    {
        Pipe p(*this, sql);
        const int savepointAt = wrap ? p.prepared(kSavepointName) : -1;
        const int prepareAt = p.prepare(st.name, st.sql, st.params, enc_.types.data());
        const int describeAt = p.describe(st.name);
        if (wrap)
            p.prepared(kReleaseName);
        const int end = p.count();
        const std::vector<ResultGuard> results = p.run();
        const int failed = firstFailed(results, end);
        if (ok(results[size_t(prepareAt)].r)) {
            st.binary = false;
            if (failed < 0) {
                const PGresult *d = results[size_t(describeAt)].r;
                st.binary = true;
                for (int c = 0; c < PQnfields(d) && st.binary; ++c)
                    st.binary = readsInBinary(PQftype(d, c));
            }
            remember(sql, st);
        }
        if (failed < 0)
            return;
        if (wrap && failed > savepointAt)
            undoStatement();
        failWith(results[size_t(failed)].r, sql);
    }

    // The results of `commands` commands sent in pipeline mode (`sent`: all of them
    // and the sync point went out), each command's last, then the sync point; leaves
    // pipeline mode. Outside a transaction the commands that went well are committed at
    // the sync point, and the server may refuse that commit (a serialization failure or
    // a deadlock found at the end, a deferred check): its error comes in the sync point's
    // place, and the sync point after it. That is the commit's failure, thrown as any
    // statement's (a Contention is run again by the callers that retry), never a link
    // lost. A connection that broke, or the server's word that it ends the session, is
    // the link's: the server's word is kept, for it tells why.
    std::vector<ResultGuard> collectPipeline(int commands, bool sent, const QString &sql)
    {
        std::vector<ResultGuard> results(static_cast<size_t>(commands));
        ResultGuard atSync;
        if (sent) {
            for (int k = 0; k < commands; ++k)
                while (PGresult *r = PQgetResult(c_))
                    results[size_t(k)].reset(r);
            ResultGuard sync;
            sync.reset(PQgetResult(c_));
            if (sync.r && PQresultStatus(sync.r) == PGRES_FATAL_ERROR) {
                std::swap(atSync.r, sync.r);
                // The end of the commit's result, then the sync point (none when the link broke).
                for (int ends = 0; ends < 2 && !sync.r && PQstatus(c_) != CONNECTION_BAD;) {
                    PGresult *r = PQgetResult(c_);
                    if (!r)
                        ++ends;
                    else if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
                        sync.reset(r);
                    else
                        PQclear(r);
                }
            }
            sent = sync.r && PQresultStatus(sync.r) == PGRES_PIPELINE_SYNC;
        }
        PQexitPipelineMode(c_);
        if (!sent) {
            // The server's own word for the end of the session, when it gave one.
            for (const ResultGuard &r : results)
                if (r.r && PQresultStatus(r.r) == PGRES_FATAL_ERROR && endsTheSession(r.r))
                    failWith(r.r, sql);
            if (atSync.r && endsTheSession(atSync.r))
                failWith(atSync.r, sql);
            linkFailed(sql);
        }
        if (atSync.r)
            failWith(atSync.r, sql);
        return results;
    }

    // The first of the commands before `end` that failed, -1 when none did.
    static int firstFailed(const std::vector<ResultGuard> &results, int end)
    {
        for (size_t k = 0; k < size_t(end) && k < results.size(); ++k)
            if (!ok(results[k].r))
                return int(k);
        return -1;
    }

    // Undoes the statement run after the savepoint; the transaction goes on.
    void undoStatement()
    {
        try {
            simple(QStringLiteral("ROLLBACK TO SAVEPOINT raridi_st; RELEASE SAVEPOINT raridi_st"));
        } catch (const Error &) {
        }
    }

    static QString cacheKey(const QString &sql, const std::string &kinds)
    {
        QString key = sql;
        key += QChar(0x1f);
        key += QLatin1StringView(kinds.data(), qsizetype(kinds.size()));
        return key;
    }

    // A statement not in the cache: its name and its text as the server takes it (the
    // cache is emptied first when it is full).
    Prepared newStatement(const QString &sql)
    {
        if (cache_.size() >= kStatementCacheLimit)
            forgetStatements();
        Prepared st;
        st.name = "raridi_s" + QByteArray::number(++counter_);
        st.sql = translateForPostgres(sql, &st.params).toUtf8();
        return st;
    }
    static void requireParams(const Prepared &st, int given, const QString &sql)
    {
        if (st.params != given)
            throw Error(QStringLiteral("The statement takes %1 parameters but %2 were given").arg(st.params).arg(given),
                        sql);
    }

    // The cache's statement for these kinds of parameters, leaving the statement run
    // last as it is.
    Prepared *lookupWith(const QString &sql, const std::string &kinds)
    {
        auto it = cache_.find(cacheKey(sql, kinds));
        return it == cache_.end() ? nullptr : &it.value();
    }
    void rememberWith(const QString &sql, const std::string &kinds, const Prepared &st)
    {
        cache_.insert(cacheKey(sql, kinds), st);
        last_ = nullptr; // the table may have moved
        lastSql_.clear();
    }

    void remember(const QString &sql, const Prepared &st)
    {
        auto it = cache_.insert(cacheKey(sql, enc_.kinds), st);
        lastSql_ = sql;
        lastKinds_ = enc_.kinds;
        last_ = &it.value();
    }

    void forget(const QByteArray &name)
    {
        last_ = nullptr;
        lastSql_.clear();
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it.value().name == name) {
                cache_.erase(it);
                break;
            }
        }
    }

    void forgetStatements()
    {
        simple(QStringLiteral("DEALLOCATE ALL"));
        after_.clear();
        cache_.clear();
        last_ = nullptr;
        lastSql_.clear();
        savepointPrepared_ = false;
    }

    void prepareSavepointStatements()
    {
        if (savepointPrepared_)
            return;
        for (const auto &[name, text] : {std::pair{kSavepointName, "SAVEPOINT raridi_st"},
                                         std::pair{kReleaseName, "RELEASE SAVEPOINT raridi_st"}}) {
            ResultGuard g;
            g.reset(PQprepare(c_, name, text, 0, nullptr));
            if (!ok(g.r))
                failWith(g.r, QString::fromLatin1(text));
        }
        savepointPrepared_ = true;
    }

    // What waits to go ahead of the next command (BEGIN, SAVEPOINT, later writes) sent now.
    void sendWaiting(const QString &sql)
    {
        if (!ahead_.empty())
            Pipe(*this, sql).run();
    }

    void simple(const QString &text, const QString &shown = {})
    {
        sendWaiting(shown.isEmpty() ? text : shown); // what waits goes first
        ResultGuard g;
        g.reset(PQexec(c_, text.toUtf8().constData()));
        if (!ok(g.r))
            failWith(g.r, shown.isEmpty() ? text : shown);
    }

    // A failed call that tells the connection is gone, though libpq may not have
    // marked it bad yet: an error of libpq's own (no SQLSTATE: the link broke, as
    // when the server's host resets it), a connection failure (class 08) or the
    // server shutting down (57P01-57P03), or a pipeline that never reached its end.
    // Nothing more is sent on it; the layer asks to connect again.
    static bool endsTheConnection(const QByteArray &state)
    {
        return state.isEmpty() || state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03";
    }
    // The server's word that it ends this session: a FATAL or PANIC error (the hold
    // limit passed with a transaction left idle, an administrator's end of it, a
    // shutdown). Nothing more can be sent on it.
    static bool endsTheSession(const PGresult *r)
    {
        const char *severity = r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr;
        return severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0);
    }
    [[noreturn]] void failWith(const PGresult *r, const QString &sql)
    {
        if (endsTheConnection(sqlState(r)) || endsTheSession(r))
            gone_ = true;
        endedIdle_ = endedIdle_ || sqlState(r) == "25P03"; // idle_in_transaction_session_timeout
        fail(r, c_, sql);
    }
    [[noreturn]] void linkFailed(const QString &sql)
    {
        gone_ = true;
        throw Error(QString::fromUtf8(PQerrorMessage(c_)).trimmed(), sql);
    }

    // Notes that the open transaction writes: a statement other than a SELECT, a script
    // or a batch (`sql` empty).
    void noteWrite(const QString &sql)
    {
        if (depth == 0 || wrote_)
            return;
        if (!sql.isEmpty()) {
            qsizetype i = 0;
            while (i < sql.size() && sql[i].isSpace())
                ++i;
            if (QStringView(sql).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
                return;
        }
        wrote_ = true;
    }

    // ---- commit marks
    // Every transaction that writes also writes its mark: one row per opening of a
    // connection (its writer name, random, never given to another), holding the number
    // of the opening's last committed write transaction. Only that transaction writes
    // that number under that name, so the row proves its commit after any stop of the
    // server; a transaction id does not, for the server gives an id whose log never
    // reached the disk to the next transaction after a crash. The marks of openings
    // that wrote nothing for a month are removed by the next opening that writes.

    static QByteArray newWriterName()
    {
        quint64 bits[2];
        QRandomGenerator::system()->fillRange(bits);
        return QByteArray(reinterpret_cast<const char *>(bits), sizeof bits).toHex();
    }
    static QByteArray sessionName(const QByteArray &writer) { return "raridi-" + writer; }
    // The session's application name: its writer's, then the desktop's name (the server
    // keeps 63 bytes of it, in plain ASCII).
    static QByteArray sessionTitle(const QByteArray &writer, const QString &desktopName)
    {
        QByteArray desktop;
        for (const QChar ch : desktopName)
            desktop += ch.unicode() > 32 && ch.unicode() < 127 ? char(ch.unicode()) : '?';
        return (sessionName(writer) + ' ' + desktop).left(63);
    }
    // A value for a libpq connection text, in quotes.
    static QByteArray quotedOption(const QByteArray &value)
    {
        QByteArray q = value;
        q.replace('\\', "\\\\").replace('\'', "\\'");
        return '\'' + q + '\'';
    }

    // The table of a database made before it: made now, outside any transaction. A
    // database where it cannot be made is written without marks.
    void makeMarkTable()
    {
        markTableTried_ = true;
        for (const char *sql : {kMarkTable, kMarkTableThere}) {
            ResultGuard g;
            g.reset(PQexec(c_, sql));
            if (PQstatus(c_) == CONNECTION_BAD) {
                gone_ = true; // the transaction's first statement says so
                return;
            }
            if (ok(g.r) && PQresultStatus(g.r) == PGRES_TUPLES_OK)
                marking_ = PQntuples(g.r) == 1 && PQgetvalue(g.r, 0, 0)[0] == 't';
        }
    }

    // The open transaction's mark (and, once per opening, the removal of old marks),
    // waiting to go with the COMMIT.
    void leaveMark()
    {
        markSeq_ = ++marks_;
        if (!pruned_) {
            pruned_ = true;
            waitToGo(QStringLiteral("DELETE FROM commitmark WHERE writer IN (SELECT writer FROM commitmark "
                                    "WHERE made < now() - interval '30 days' FOR UPDATE SKIP LOCKED)"),
                     {});
        }
        waitToGo(QStringLiteral("INSERT INTO commitmark (writer, seq, made) VALUES (?, ?, now()) "
                                "ON CONFLICT (writer) DO UPDATE SET seq = excluded.seq, made = excluded.made"),
                 {QString::fromLatin1(writer_), markSeq_});
    }

    PGconn *c_ = nullptr;
    bool gone_ = false;
    // The server ended the session for a transaction left idle past the hold limit.
    bool endedIdle_ = false;
    // This opening's writer name (32 hexadecimal digits), the number of its last mark,
    // whether the database has the marks' table (and whether this opening tried to make
    // it), and whether old marks were removed.
    const QByteArray writer_;
    qint64 marks_ = 0;
    bool marking_ = false;
    bool markTableTried_ = false;
    bool pruned_ = false;
    // Whether the open transaction writes, its mark (0: none) and whether its COMMIT
    // has gone out.
    bool wrote_ = false;
    qint64 markSeq_ = 0;
    bool commitSent_ = false;
    QHash<QString, Prepared> cache_;
    int counter_ = 0;
    ParamEncoding enc_;
    QString lastSql_;
    std::string lastKinds_;
    Prepared *last_ = nullptr;
    bool savepointPrepared_ = false;
    // Statements that wait to go ahead of the next command: BEGIN, SAVEPOINT and
    // RELEASE SAVEPOINT of the open transaction, its writes sent later (runLater) and its
    // mark.
    std::vector<Waiting> ahead_;
    // Statements that wait to go after the next command: DEALLOCATE of a batch's
    // statements, whose failure changes nothing.
    std::vector<QByteArray> after_;
    // A savepoint rolled back before it was sent: its release sends nothing either.
    QString unsentSavepoint_;
    // The failure of a statement sent later (runLater), which spoilt the open transaction:
    // thrown again by every statement and by the commit until the rollback.
    std::exception_ptr broken_;
};

} // namespace

std::unique_ptr<ConnectionImpl> openPostgres(const ConnectionInfo &info)
{
    try {
        return std::make_unique<PgConnection>(info);
    } catch (const DataFileHeld &) {
        throw;
    } catch (const Error &) {
        // A database that a whole-file action keeps from new sessions: its words, or,
        // when the program that kept it has gone, one more try.
        if (!reopenAbandonedHold(info))
            throw;
        return std::make_unique<PgConnection>(info);
    }
}

} // namespace raridi::db
