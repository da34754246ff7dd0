// The PostgreSQL backend over libpq (text protocol). Statements are prepared once per
// connection; inside a transaction each one runs between a savepoint and its release,
// sent together in one pipeline, so that a refused row does not abort the transaction.

#include "db/Internal.h"

#include <charconv>
#include <cmath>
#include <libpq-fe.h>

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
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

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

[[noreturn]] void fail(const PGresult *r, PGconn *c, const QString &sql)
{
    const QString msg = resultMessage(r, c);
    if (sqlState(r) == "23505")
        throw UniqueViolation(msg, sql);
    throw Error(msg, sql);
}

bool ok(const PGresult *r)
{
    if (!r)
        return false;
    auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

void fetch(const PGresult *r, RecordsetImpl &rows)
{
    const int cols = PQnfields(r);
    QStringList names;
    names.reserve(cols);
    std::vector<Oid> types(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        names << QString::fromUtf8(PQfname(r, c));
        types[size_t(c)] = PQftype(r, c);
    }
    rows.setColumns(names);
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, i, c)) {
                rows.addNull();
                continue;
            }
            const char *v = PQgetvalue(r, i, c);
            const int len = PQgetlength(r, i, c);
            switch (types[size_t(c)]) {
            case kBool:
                rows.addInt(v[0] == 't' ? 1 : 0);
                break;
            case kInt2:
            case kInt4:
            case kInt8:
            case kOid: {
                qint64 x = 0;
                std::from_chars(v, v + len, x);
                rows.addInt(x);
                break;
            }
            case kNumeric: {
                qint64 x = 0;
                auto res = std::from_chars(v, v + len, x);
                if (res.ec == std::errc() && res.ptr == v + len) {
                    rows.addInt(x);
                    break;
                }
                [[fallthrough]];
            }
            case kFloat4:
            case kFloat8: {
                double d = 0;
                auto res = std::from_chars(v, v + len, d);
                if (res.ec != std::errc()) {
                    QByteArray t(v, len);
                    d = t == "NaN" ? std::nan("") : t.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
                }
                rows.addReal(d);
                break;
            }
            case kBytea: {
                size_t outLen = 0;
                unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &outLen);
                rows.addBytes(Cell::Blob, reinterpret_cast<const char *>(b), qsizetype(outLen));
                PQfreemem(b);
                break;
            }
            default:
                rows.addBytes(Cell::Text, v, len);
            }
        }
        ++rows.rows;
    }
}

class PgConnection final : public ConnectionImpl {
public:
    explicit PgConnection(const ConnectionInfo &info) : ConnectionImpl(info)
    {
        c_ = PQconnectdb(info.libpqConnInfo().constData());
        if (!c_ || PQstatus(c_) != CONNECTION_OK) {
            QString msg = c_ ? QString::fromUtf8(PQerrorMessage(c_)).trimmed() : QStringLiteral("out of memory");
            PQfinish(c_);
            c_ = nullptr;
            throw Error(QStringLiteral("Cannot open the data file %1: %2").arg(info.describe(), msg));
        }
        PQsetNoticeProcessor(c_, ignoreNotice, nullptr);
        PQsetClientEncoding(c_, "UTF8");
        simple(QStringLiteral("SET datestyle TO ISO, YMD; SET client_min_messages TO warning; "
                              "SET extra_float_digits TO 1"));
    }

    ~PgConnection() override { PQfinish(c_); }

    Backend backend() const override { return Backend::PostgreSQL; }
    bool lost() const override { return !c_ || PQstatus(c_) == CONNECTION_BAD; }
    QString lostReason() const override { return c_ ? QString::fromUtf8(PQerrorMessage(c_)).trimmed() : QString(); }

    qint64 run(const QString &sql, const Params &params, RecordsetImpl *rows) override
    {
        // Double and blob parameters carry their type; the others let the server
        // infer it from where they stand, as a literal would.
        QString key = sql;
        key += QChar(0x1f);
        for (const Param &p : params)
            key += p.kind() == Param::Kind::Double ? QLatin1Char('d')
                 : p.kind() == Param::Kind::Blob   ? QLatin1Char('b')
                                                   : QLatin1Char('-');
        const int n = int(params.size());
        std::vector<QByteArray> store(static_cast<size_t>(n));
        std::vector<const char *> values(static_cast<size_t>(n), nullptr);
        std::vector<int> lengths(size_t(n), 0), formats(size_t(n), 0);
        std::vector<Oid> types(size_t(n), 0);
        for (int i = 0; i < n; ++i) {
            const Param &p = params[size_t(i)];
            switch (p.kind()) {
            case Param::Kind::Null:
                continue;
            case Param::Kind::Blob:
                store[size_t(i)] = p.blob();
                formats[size_t(i)] = 1;
                types[size_t(i)] = kBytea;
                break;
            case Param::Kind::Double:
                types[size_t(i)] = kFloat8;
                store[size_t(i)] = p.toText().toUtf8();
                break;
            default:
                store[size_t(i)] = p.toText().toUtf8();
            }
            values[size_t(i)] = store[size_t(i)].constData();
            lengths[size_t(i)] = int(store[size_t(i)].size());
        }

        for (int attempt = 0;; ++attempt) {
            auto it = cache_.constFind(key);
            const bool prepared = it != cache_.constEnd();
            Prepared st;
            if (prepared) {
                st = it.value();
            } else {
                if (cache_.size() >= kStatementCacheLimit) {
                    simple(QStringLiteral("DEALLOCATE ALL"));
                    cache_.clear();
                }
                st.name = "raridi_s" + QByteArray::number(++counter_);
                st.sql = translateForPostgres(sql, &st.params).toUtf8();
            }
            if (st.params != n)
                throw Error(QStringLiteral("The statement takes %1 parameters but %2 were given")
                                .arg(st.params).arg(n), sql);

            const bool wrap = depth > 0;
            if (!PQenterPipelineMode(c_))
                throw Error(QString::fromUtf8(PQerrorMessage(c_)).trimmed(), sql);
            int commands = 0, prepareAt = -1, execAt = -1;
            bool sent = true;
            if (wrap) {
                sent = sent && PQsendQueryParams(c_, "SAVEPOINT raridi_st", 0, nullptr, nullptr, nullptr, nullptr, 0);
                ++commands;
            }
            if (!prepared) {
                sent = sent && PQsendPrepare(c_, st.name.constData(), st.sql.constData(), n, types.data());
                prepareAt = commands++;
            }
            sent = sent && PQsendQueryPrepared(c_, st.name.constData(), n, values.data(), lengths.data(),
                                               formats.data(), 0);
            execAt = commands++;
            if (wrap) {
                sent = sent && PQsendQueryParams(c_, "RELEASE SAVEPOINT raridi_st", 0, nullptr, nullptr, nullptr,
                                                 nullptr, 0);
                ++commands;
            }
            sent = sent && PQpipelineSync(c_);

            // Collect every command's result, then the sync point.
            std::vector<ResultGuard> results(static_cast<size_t>(commands));
            if (sent) {
                for (int k = 0; k < commands; ++k) {
                    while (PGresult *r = PQgetResult(c_))
                        results[size_t(k)].reset(r);
                }
                PGresult *sync = PQgetResult(c_);
                sent = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
                PQclear(sync);
            }
            PQexitPipelineMode(c_);
            if (!sent)
                throw Error(QString::fromUtf8(PQerrorMessage(c_)).trimmed(), sql);

            if (prepareAt >= 0 && ok(results[size_t(prepareAt)].r))
                cache_.insert(key, st);
            int failed = -1;
            for (int k = 0; k < commands && failed < 0; ++k)
                if (!ok(results[size_t(k)].r))
                    failed = k;
            if (failed < 0) {
                const PGresult *r = results[size_t(execAt)].r;
                if (rows)
                    fetch(r, *rows);
                const char *tuples = PQcmdTuples(const_cast<PGresult *>(r));
                return tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
            }
            const PGresult *bad = results[size_t(failed)].r;
            if (wrap && failed > 0) {
                // The savepoint was taken: undo the statement, keep the transaction.
                try {
                    simple(QStringLiteral("ROLLBACK TO SAVEPOINT raridi_st; RELEASE SAVEPOINT raridi_st"));
                } catch (const Error &) {
                }
            }
            // A cached plan whose tables changed shape is prepared again, once.
            if (prepared && attempt == 0 && sqlState(bad) == "0A000") {
                cache_.remove(key);
                try {
                    simple(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(st.name));
                } catch (const Error &) {
                }
                continue;
            }
            fail(bad, c_, sql);
        }
    }

    void script(const QString &sql) override
    {
        const QString text = translateForPostgres(sql);
        if (depth == 0) {
            simple(text, sql);
            return;
        }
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

    qint64 lastInsertId() override
    {
        RecordsetImpl rows;
        run(QStringLiteral("SELECT lastval()"), {}, &rows);
        rows.current = 0;
        return rows.rows > 0 ? rows.cell(0).i : 0;
    }

    QString translate(const QString &sql) const override { return translateForPostgres(sql); }

    void beginTransaction() override { simple(QStringLiteral("BEGIN")); }
    void commitTransaction() override
    {
        ResultGuard g;
        g.reset(PQexec(c_, "COMMIT"));
        if (!ok(g.r))
            fail(g.r, c_, QStringLiteral("COMMIT"));
        if (qstrcmp(PQcmdStatus(g.r), "ROLLBACK") == 0)
            throw Error(QStringLiteral("The transaction could not be committed and was rolled back"),
                        QStringLiteral("COMMIT"));
    }
    void rollbackTransaction() override { simple(QStringLiteral("ROLLBACK")); }
    void savepoint(const QString &name) override { simple(QStringLiteral("SAVEPOINT ") + name); }
    void releaseSavepoint(const QString &name) override { simple(QStringLiteral("RELEASE SAVEPOINT ") + name); }
    void rollbackToSavepoint(const QString &name) override
    {
        simple(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    }

private:
    struct Prepared {
        QByteArray name;
        QByteArray sql;
        int params = 0;
    };

    void simple(const QString &text, const QString &shown = {})
    {
        ResultGuard g;
        g.reset(PQexec(c_, text.toUtf8().constData()));
        if (!ok(g.r))
            fail(g.r, c_, shown.isEmpty() ? text : shown);
    }

    PGconn *c_ = nullptr;
    QHash<QString, Prepared> cache_;
    int counter_ = 0;
};

} // namespace

std::unique_ptr<ConnectionImpl> openPostgres(const ConnectionInfo &info)
{
    return std::make_unique<PgConnection>(info);
}

} // namespace raridi::db
