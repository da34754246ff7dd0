#include "db/Connection.h"
#include "db/Internal.h"

#include <charconv>
#include <cmath>

namespace raridi::db {

// ---------------------------------------------------------------- Error

static std::string describeError(const QString &message, const QString &sql)
{
    QString s = message;
    if (!sql.isEmpty())
        s += QStringLiteral("\nStatement: ") + sql;
    return s.toStdString();
}

Error::Error(const QString &message, const QString &sql)
    : std::runtime_error(describeError(message, sql)), message_(message), sql_(sql)
{
}

// ---------------------------------------------------------------- Param

Param::Param(const QTime &v)
{
    if (v.isValid()) {
        kind_ = Kind::Time;
        s_ = v.toString(QStringLiteral("HH:mm:ss"));
    }
}

Param::Param(const QDateTime &v)
{
    if (v.isValid()) {
        kind_ = Kind::DateTime;
        s_ = v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
}

Param Param::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Param();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Param(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Param(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Param(v.toDouble());
    case QMetaType::QDate:
        return Param(v.toDate());
    case QMetaType::QTime:
        return Param(v.toTime());
    case QMetaType::QDateTime:
        return Param(v.toDateTime());
    case QMetaType::QByteArray:
        return Param(v.toByteArray());
    default:
        return Param(v.toString());
    }
}

QString Param::toText() const
{
    switch (kind_) {
    case Kind::Null:
        return {};
    case Kind::Int:
    case Kind::Bool:
    case Kind::Money:
        return QString::number(i_);
    case Kind::Double:
        return shortestText(d_);
    case Kind::Blob:
        return QString::fromLatin1(b_.toHex());
    default:
        return s_;
    }
}

// ---------------------------------------------------------------- numbers

QString shortestText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

template <typename Ch>
static double leadingNumber(const Ch *p, qsizetype n, bool *whole, qint64 *wholeValue)
{
    // Blanks (space, tab, line breaks) are ignored wherever they stand.
    auto isBlank = [](Ch c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    char buf[64];
    int len = 0;
    bool digits = false, point = false, overflow = false;
    qsizetype i = 0;
    auto skip = [&] { while (i < n && isBlank(p[i])) ++i; };
    skip();
    if (i < n && (p[i] == '+' || p[i] == '-')) {
        if (p[i] == '-')
            buf[len++] = '-';
        ++i;
    }
    for (;; ++i) {
        skip();
        if (i >= n)
            break;
        Ch c = p[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (len < int(sizeof buf) - 1)
                buf[len++] = char(c);
            else if (!point)
                overflow = true;
        } else if (c == '.' && !point) {
            point = true;
            if (len < int(sizeof buf) - 1)
                buf[len++] = '.';
        } else {
            break;
        }
    }
    if (whole)
        *whole = false;
    if (!digits)
        return 0.0;
    buf[len] = 0;
    if (overflow) {
        // More digits than fit the buffer: the value is far beyond any amount or
        // code; give the largest double of its sign rather than a wrong small one.
        return buf[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    double d = 0;
    std::from_chars(buf, buf + len, d);
    if (!point && whole) {
        qint64 w = 0;
        const char *b = buf;
        auto r = std::from_chars(b, buf + len, w);
        if (r.ec == std::errc()) {
            *whole = true;
            if (wholeValue)
                *wholeValue = w;
        }
    }
    return d;
}

double parseLeadingNumber(QStringView text, bool *whole, qint64 *wholeValue)
{
    return leadingNumber(text.utf16(), text.size(), whole, wholeValue);
}

double parseLeadingNumber(const char *utf8, qsizetype len, bool *whole, qint64 *wholeValue)
{
    return leadingNumber(utf8, len, whole, wholeValue);
}

double val(QStringView text)
{
    return parseLeadingNumber(text);
}

static qint64 roundToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return std::llround(d);
}

// ---------------------------------------------------------------- RecordsetImpl

void RecordsetImpl::setColumns(QStringList n)
{
    names = std::move(n);
    cols = int(names.size());
    byName_.clear();
    for (int i = 0; i < cols; ++i) {
        QString key = names[i].toLower();
        if (!byName_.contains(key))
            byName_.insert(key, i);
    }
}

int RecordsetImpl::indexOf(const QString &name) const
{
    // Most lookups name the column as the query spelled it: try that first.
    for (int i = 0; i < cols; ++i)
        if (names[i].size() == name.size() && names[i] == name)
            return i;
    return byName_.value(name.toLower(), -1);
}

const Cell &RecordsetImpl::cell(int col) const
{
    if (current < 0 || current >= rows)
        throw Error(QStringLiteral("No current row"));
    if (col < 0 || col >= cols)
        throw Error(QStringLiteral("No field number %1").arg(col));
    return cells[size_t(current) * size_t(cols) + size_t(col)];
}

QString RecordsetImpl::textOf(const Cell &c) const
{
    switch (c.type) {
    case Cell::Null:
        return QString();
    case Cell::Int:
        return QString::number(c.i);
    case Cell::Real:
        return shortestText(c.d);
    case Cell::Text:
    case Cell::Blob:
        return QString::fromUtf8(bytes.constData() + c.off, c.len);
    }
    return QString();
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset() : impl_(std::make_unique<RecordsetImpl>()) {}
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::next()
{
    if (impl_->current < impl_->rows)
        ++impl_->current;
    return impl_->current < impl_->rows;
}

bool Recordset::eof() const
{
    return impl_->current < 0 || impl_->current >= impl_->rows;
}

int Recordset::rowCount() const { return impl_->rows; }
int Recordset::fieldCount() const { return impl_->cols; }

QString Recordset::fieldName(int i) const
{
    return i >= 0 && i < impl_->cols ? impl_->names[i] : QString();
}

int Recordset::fieldIndex(const QString &name) const { return impl_->indexOf(name); }

int Recordset::column(const QString &field) const
{
    int i = impl_->indexOf(field);
    if (i < 0)
        throw Error(QStringLiteral("The result has no field %1").arg(field));
    return i;
}

bool Recordset::isNull(int i) const { return impl_->cell(i).type == Cell::Null; }

QString Recordset::text(int i) const
{
    const Cell &c = impl_->cell(i);
    return c.type == Cell::Null ? QString("") : impl_->textOf(c);
}

qint64 Recordset::integer(int i) const
{
    const Cell &c = impl_->cell(i);
    switch (c.type) {
    case Cell::Int:
        return c.i;
    case Cell::Real:
        return roundToInt(c.d);
    case Cell::Text: {
        bool whole = false;
        qint64 w = 0;
        double d = parseLeadingNumber(impl_->bytes.constData() + c.off, c.len, &whole, &w);
        return whole ? w : roundToInt(d);
    }
    default:
        return 0;
    }
}

double Recordset::number(int i) const
{
    const Cell &c = impl_->cell(i);
    switch (c.type) {
    case Cell::Int:
        return double(c.i);
    case Cell::Real:
        return c.d;
    case Cell::Text:
        return parseLeadingNumber(impl_->bytes.constData() + c.off, c.len);
    default:
        return 0;
    }
}

Money Recordset::money(int i) const
{
    return Money::fromPaise(integer(i));
}

static QString leadingText(const RecordsetImpl &r, const Cell &c)
{
    if (c.type != Cell::Text)
        return QString();
    return r.textOf(c).trimmed();
}

Date Recordset::date(int i) const
{
    QString s = leadingText(*impl_, impl_->cell(i));
    if (s.size() < 10)
        return Date();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? Date(d) : Date();
}

static QString timePart(const QString &s)
{
    // "yyyy-mm-dd hh:mm:ss" or "yyyy-mm-ddThh:mm:ss" keep the part after the date.
    if (s.size() > 10 && s[4] == '-' && (s[10] == ' ' || s[10] == 'T'))
        return s.mid(11);
    return s;
}

QTime Recordset::time(int i) const
{
    QString s = timePart(leadingText(*impl_, impl_->cell(i)));
    if (s.isEmpty())
        return QTime();
    QTime t = QTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODate);
    return t;
}

QDateTime Recordset::dateTime(int i) const
{
    QString s = leadingText(*impl_, impl_->cell(i));
    if (s.size() < 10)
        return QDateTime();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        return QDateTime();
    QTime t(0, 0);
    if (s.size() > 11) {
        QTime p = QTime::fromString(s.mid(11), Qt::ISODateWithMs);
        if (p.isValid())
            t = p;
    }
    return QDateTime(d, t);
}

QByteArray Recordset::blob(int i) const
{
    const Cell &c = impl_->cell(i);
    if (c.type == Cell::Blob || c.type == Cell::Text)
        return impl_->rawBytes(c);
    return QByteArray();
}

bool Recordset::boolean(int i) const { return number(i) != 0; }

QVariant Recordset::value(int i) const
{
    const Cell &c = impl_->cell(i);
    switch (c.type) {
    case Cell::Null:
        return QVariant();
    case Cell::Int:
        return QVariant(qlonglong(c.i));
    case Cell::Real:
        return QVariant(c.d);
    case Cell::Text:
        return QVariant(impl_->textOf(c));
    case Cell::Blob:
        return QVariant(impl_->rawBytes(c));
    }
    return QVariant();
}

bool Recordset::isNull(const QString &f) const { return isNull(column(f)); }
QString Recordset::text(const QString &f) const { return text(column(f)); }
qint64 Recordset::integer(const QString &f) const { return integer(column(f)); }
double Recordset::number(const QString &f) const { return number(column(f)); }
Money Recordset::money(const QString &f) const { return money(column(f)); }
Date Recordset::date(const QString &f) const { return date(column(f)); }
QTime Recordset::time(const QString &f) const { return time(column(f)); }
QDateTime Recordset::dateTime(const QString &f) const { return dateTime(column(f)); }
QByteArray Recordset::blob(const QString &f) const { return blob(column(f)); }
bool Recordset::boolean(const QString &f) const { return boolean(column(f)); }
QVariant Recordset::value(const QString &f) const { return value(column(f)); }

// ---------------------------------------------------------------- ConnectionInfo

ConnectionInfo ConnectionInfo::sqlite(const QString &path)
{
    ConnectionInfo i;
    i.backend = Backend::SQLite;
    i.path = path;
    return i;
}

ConnectionInfo ConnectionInfo::postgres(const QString &server, const QString &database,
                                        const QString &password)
{
    ConnectionInfo i;
    i.backend = Backend::PostgreSQL;
    i.server = server;
    i.database = database;
    i.password = password;
    return i;
}

QString ConnectionInfo::postgresDatabaseName(const QString &dataFile)
{
    return QStringLiteral("raridi_") + dataFile.toLower();
}

QString ConnectionInfo::describe() const
{
    if (backend == Backend::SQLite)
        return path;
    // Only the host and port of the server text: it may hold a password.
    QStringList shown;
    const QStringList parts = server.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        if (p.startsWith(QLatin1String("host=")) || p.startsWith(QLatin1String("port=")))
            shown << p;
    }
    shown << QStringLiteral("dbname=") + database;
    return shown.join(QLatin1Char(' '));
}

static QString conninfoQuote(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QByteArray ConnectionInfo::libpqConnInfo() const
{
    // libpq takes the last of repeated keywords, so ours override the server text's.
    QString s = server.trimmed();
    s += QStringLiteral(" dbname=") + conninfoQuote(database);
    if (!password.isEmpty())
        s += QStringLiteral(" password=") + conninfoQuote(password);
    return s.toUtf8();
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&o) noexcept
{
    if (this != &o) {
        close();
        impl_ = std::move(o.impl_);
    }
    return *this;
}

Connection::~Connection() { close(); }

Connection Connection::open(const ConnectionInfo &info)
{
    Connection c;
    c.impl_ = info.backend == Backend::SQLite ? openSqlite(info) : openPostgres(info);
    return c;
}

bool Connection::isOpen() const { return impl_ != nullptr; }

void Connection::close()
{
    if (!impl_)
        return;
    if (impl_->depth > 0) {
        try {
            impl_->rollbackTransaction();
        } catch (...) {
        }
        impl_->depth = 0;
    }
    impl_.reset();
}

ConnectionImpl &Connection::impl() const
{
    if (!impl_)
        throw Error(QStringLiteral("The data file is not open"));
    return *impl_;
}

Backend Connection::backend() const { return impl().backend(); }
const ConnectionInfo &Connection::info() const { return impl().info(); }

Recordset Connection::query(const QString &sql, const Params &params)
{
    auto rs = std::make_unique<RecordsetImpl>();
    impl().run(sql, params, rs.get());
    return Recordset(std::move(rs));
}

qint64 Connection::exec(const QString &sql, const Params &params)
{
    return impl().run(sql, params, nullptr);
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    Recordset rs = query(sql, params);
    if (!rs.next() || rs.fieldCount() == 0)
        return QVariant();
    return rs.value(0);
}

void Connection::execScript(const QString &sql) { impl().script(sql); }
qint64 Connection::lastInsertId() { return impl().lastInsertId(); }
QString Connection::translate(const QString &sql) const { return impl().translate(sql); }
bool Connection::inTransaction() const { return impl_ && impl_->depth > 0; }
int Connection::transactionDepth() const { return impl_ ? impl_->depth : 0; }

static QString savepointName(int depth) { return QStringLiteral("raridi_tx%1").arg(depth); }

int Connection::begin()
{
    ConnectionImpl &c = impl();
    if (c.depth == 0)
        c.beginTransaction();
    else
        c.savepoint(savepointName(c.depth + 1));
    return ++c.depth;
}

void Connection::commit(int depth)
{
    ConnectionImpl &c = impl();
    if (depth != c.depth)
        throw Error(QStringLiteral("A transaction was committed while an inner one was still open"));
    if (depth == 1) {
        try {
            c.commitTransaction();
        } catch (...) {
            try {
                c.rollbackTransaction();
            } catch (...) {
            }
            c.depth = 0;
            throw;
        }
    } else {
        c.releaseSavepoint(savepointName(depth));
    }
    c.depth = depth - 1;
}

void Connection::rollback(int depth)
{
    if (!impl_ || depth > impl_->depth || depth < 1)
        return; // already ended by an outer rollback or a close
    ConnectionImpl &c = *impl_;
    if (depth == 1) {
        c.depth = 0;
        c.rollbackTransaction();
    } else {
        c.depth = depth - 1;
        c.rollbackToSavepoint(savepointName(depth));
        c.releaseSavepoint(savepointName(depth));
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &cnn) : cnn_(cnn) { depth_ = cnn_.begin(); }

Transaction::~Transaction()
{
    if (!done_) {
        try {
            cnn_.rollback(depth_);
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (done_)
        throw Error(QStringLiteral("The transaction has already ended"));
    cnn_.commit(depth_); // on failure the destructor rolls back what is left
    done_ = true;
}

void Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    cnn_.rollback(depth_);
}

} // namespace raridi::db
