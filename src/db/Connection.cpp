#include "db/Connection.h"
#include "db/Internal.h"
#include "db/ReconnectState.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <random>
#include <thread>
#include <charconv>
#include <cstring>
#include <cmath>
#include <utility>

namespace raridi::db {

// ---------------------------------------------------------------- Error

Error::Error(const QString &message, const QString &sql)
    : std::runtime_error(message.toStdString()), message_(message), sql_(sql)
{
}

UniqueViolation::UniqueViolation(const QString &engineWords, const QString &sql)
    : Error(words(), sql), engineWords_(engineWords)
{
}

QString UniqueViolation::words()
{
    return QStringLiteral("an entry with the same number or name is already in the data file (another desktop may "
                          "have saved it a moment ago)");
}

Contention::Contention(const QString &engineWords, const QString &sql) : Error(words(), sql), engineWords_(engineWords) {}

QString Contention::words()
{
    return QStringLiteral("Another desktop was changing the same entries at that moment: nothing was saved. Please try again.");
}

FileBusy::FileBusy(const QString &engineWords, const QString &sql) : Error(words(), sql), engineWords_(engineWords) {}

QString FileBusy::words()
{
    return QStringLiteral("Another desktop's work held the data file for more than 10 seconds: nothing was saved. "
                          "Please try again.");
}

namespace {
std::atomic<int> holdLimit{kDefaultHoldLimitSeconds};
}

void setHoldLimitSeconds(int seconds) { holdLimit = seconds > 0 ? seconds : kDefaultHoldLimitSeconds; }
int holdLimitSeconds() { return holdLimit; }

void waitBeforeTryingAgain(int tries)
{
    thread_local std::minstd_rand random{std::random_device{}()};
    const int ms = 5 * std::clamp(tries, 1, 10) + int(random() % 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

// How long a transaction that gives way waits for a lock another holds: long enough for
// a save under way to end, and well before the server's own deadlock check (after a
// second), so that a save waiting on it never meets that check.
const char *const kGiveWayAfter = "'250ms'";

void requireTransaction(Connection &cnn, const char *what)
{
    if (!cnn.inTransaction())
        throw Error(QStringLiteral("%1 only inside a transaction").arg(QLatin1String(what)));
}

} // namespace

// The connection's wait for locks now, as a SET takes it back.
QString lockWait(Connection &cnn)
{
    return cnn.scalar(QStringLiteral("SELECT current_setting('lock_timeout')")).toString().remove(QLatin1Char('\''));
}

GivingWay::GivingWay(Connection &cnn) : cnn_(cnn), exceptions_(std::uncaught_exceptions())
{
    if (cnn.backend() != Backend::PostgreSQL)
        return;
    requireTransaction(cnn, "A transaction gives way");
    const QString earlier = lockWait(cnn);
    cnn.execScript(QStringLiteral("SET LOCAL lock_timeout = %1").arg(QLatin1String(kGiveWayAfter)));
    earlier_ = earlier.isEmpty() ? QStringLiteral("0") : earlier;
}

GivingWay::~GivingWay()
{
    // Left by a failure, the transaction is undone anyway, and its setting with it.
    if (earlier_.isEmpty() || std::uncaught_exceptions() > exceptions_)
        return;
    try {
        cnn_.execScript(QStringLiteral("SET LOCAL lock_timeout = '%1'").arg(earlier_));
    } catch (const Error &) {
        // the transaction's own end fails it in turn
    }
}

namespace {

// How long the hold of `tables` waits for them: a moment (kGiveWayAfter), or, while the
// server's own vacuum (autovacuum) works on one of them, past the server's deadlock check.
// The vacuum keeps the table in a mode the hold waits for, and it gives way only to a
// request that has waited that check out (deadlock_timeout, a second unless the server
// sets it): a hold that gave up after its moment would be refused on every try for as
// long as the vacuum runs, a tool told that another desktop was at work while none was.
QString serverVacuumsAnyOf(Connection &cnn, const QStringList &tables)
{
    QStringList marks;
    Params names;
    for (const QString &t : tables) {
        QString name = t.trimmed();
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        marks << QStringLiteral("?");
        names.push_back(name.toLower());
    }
    auto rs = cnn.query(QStringLiteral("SELECT CAST(EXTRACT(EPOCH FROM CAST(current_setting('deadlock_timeout') AS interval)) "
                                       "* 1000 AS integer) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                       "JOIN pg_class c ON c.oid = l.relation WHERE a.backend_type = 'autovacuum worker' "
                                       "AND l.locktype = 'relation' AND l.granted AND l.database = (SELECT oid FROM pg_database WHERE "
                                       "datname = current_database()) AND pg_table_is_visible(c.oid) AND c.relname IN (%1) "
                                       "LIMIT 1")
                            .arg(marks.join(QStringLiteral(", "))),
                        names);
    if (!rs.next())
        return QLatin1String(kGiveWayAfter);
    return QStringLiteral("'%1ms'").arg(rs.integer(0) + 1000);
}

} // namespace

void holdTables(Connection &cnn, const QStringList &tables)
{
    if (tables.isEmpty() || cnn.backend() != Backend::PostgreSQL)
        return;
    requireTransaction(cnn, "Tables are held");
    // Once held, nothing else can keep the transaction waiting on these tables: the
    // wait after it is the connection's own again.
    const QString earlier = lockWait(cnn);
    cnn.execScript(QStringLiteral("SET LOCAL lock_timeout = %1; LOCK TABLE %2 IN EXCLUSIVE MODE; SET LOCAL lock_timeout = '%3'")
                       .arg(serverVacuumsAnyOf(cnn, tables), tables.join(QStringLiteral(", ")),
                            earlier.isEmpty() ? QStringLiteral("0") : earlier));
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
    known_.clear();
    knownDates_.clear();
    utf8_.clear();
    lower_.clear();
    utf8_.reserve(size_t(cols));
    lower_.reserve(size_t(cols));
    for (const QString &name : std::as_const(names)) {
        utf8_.push_back(name.toUtf8());
        lower_.push_back(name.toLower().toUtf8());
    }
}

int RecordsetImpl::indexOf(QAnyStringView name) const
{
    // Most lookups name the column as the query spelled it, and in plain letters:
    // compare bytes, first as given, then in lower case; other names go the long way.
    auto findBytes = [this](const char *p, qsizetype n) {
        auto same = [n](const QByteArray &name, const char *q) {
            if (name.size() != n)
                return false;
            const char *r = name.constData();
            for (qsizetype k = 0; k < n; ++k)
                if (r[k] != q[k])
                    return false;
            return true;
        };
        // A loop over the rows reads the fields in one order: try the one after the
        // field found last before all of them, as spelled and in lower case (the
        // names PostgreSQL gives back).
        if (hint_ < cols && same(utf8_[size_t(hint_)], p))
            return hint_++;
        char low[128];
        bool plain = n <= qsizetype(sizeof low);
        for (qsizetype k = 0; plain && k < n; ++k) {
            const unsigned char c = static_cast<unsigned char>(p[k]);
            plain = c < 0x80;
            low[k] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        if (plain && hint_ < cols && same(lower_[size_t(hint_)], low))
            return hint_++;
        for (int i = 0; i < cols; ++i)
            if (same(utf8_[size_t(i)], p)) {
                hint_ = i + 1;
                return i;
            }
        for (int i = 0; plain && i < cols; ++i)
            if (same(lower_[size_t(i)], low)) {
                hint_ = i + 1;
                return i;
            }
        return -1;
    };
    int found = name.visit([&](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            char bytes[128];
            const qsizetype n = view.size();
            if (n > qsizetype(sizeof bytes))
                return -1;
            for (qsizetype k = 0; k < n; ++k) {
                const char16_t c = view[k].unicode();
                if (c >= 0x80)
                    return -1;
                bytes[k] = char(c);
            }
            return findBytes(bytes, n);
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            for (qsizetype k = 0; k < view.size(); ++k)
                if (static_cast<unsigned char>(view.data()[k]) >= 0x80)
                    return -1;
            return findBytes(view.data(), view.size());
        } else {
            return findBytes(reinterpret_cast<const char *>(view.data()), view.size());
        }
    });
    if (found >= 0)
        return found;
    for (int i = 0; i < cols; ++i)
        if (QAnyStringView::compare(names[i], name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordsetImpl::noCell(int col) const
{
    if (current < 0 || current >= rows)
        throw Error(QStringLiteral("No current row"));
    throw Error(QStringLiteral("No field number %1").arg(col));
}

const char *RecordsetImpl::store(const char *p, qsizetype n)
{
    static const char empty = 0;
    if (n <= 0)
        return &empty;
    const size_t len = size_t(n);
    if (len > left_) {
        // A large value gets a block of its own; the current block stays the one
        // to fill.
        if (len > kByteBlock / 4) {
            byteBlocks_.push_back(std::make_unique_for_overwrite<char[]>(len));
            std::memcpy(byteBlocks_.back().get(), p, len);
            return byteBlocks_.back().get();
        }
        byteBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kByteBlock));
        free_ = byteBlocks_.back().get();
        left_ = kByteBlock;
    }
    char *at = free_;
    std::memcpy(at, p, len);
    free_ += len;
    left_ -= len;
    return at;
}

// A date cell as the text cell of its ISO text, written into `iso`.
static Cell isoTextCell(const Cell &c, char (&iso)[10])
{
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(c.i).getDate(&y, &m, &d);
    auto put = [&iso](int at, int digits, int v) {
        for (int k = digits - 1; k >= 0; --k, v /= 10)
            iso[at + k] = char('0' + v % 10);
    };
    put(0, 4, y);
    iso[4] = '-';
    put(5, 2, m);
    iso[7] = '-';
    put(8, 2, d);
    Cell t;
    t.type = Cell::Text;
    t.len = sizeof iso;
    t.p = iso;
    return t;
}

// The cell as getters other than date() read it: a date as its ISO text (in `iso`).
static Cell readable(const Cell &c, char (&iso)[10])
{
    return c.type == Cell::Date ? isoTextCell(c, iso) : c;
}

QString RecordsetImpl::dateText(int col, const Cell &c) const
{
    if (knownDates_.empty())
        knownDates_.resize(size_t(cols));
    KnownDate &k = knownDates_[size_t(col)];
    if (!k.made || k.day != c.i) {
        char iso[10];
        const Cell t = isoTextCell(c, iso);
        k.text = QString::fromLatin1(t.p, t.len);
        k.day = c.i;
        k.made = true;
    }
    return k.text;
}

QString RecordsetImpl::textOf(const Cell &cell) const
{
    char iso[10];
    const Cell c = readable(cell, iso);
    switch (c.type) {
    case Cell::Null:
        return QString();
    case Cell::Int:
        return QString::number(c.i);
    case Cell::Real:
        return shortestText(c.d);
    case Cell::Text:
    case Cell::Blob:
        return QString::fromUtf8(c.p, c.len);
    case Cell::Date:
        break;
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

int Recordset::fieldIndex(QAnyStringView name) const { return impl_->indexOf(name); }

int Recordset::column(QAnyStringView field) const
{
    int i = impl_->indexOf(field);
    if (i < 0)
        throw Error(QStringLiteral("The result has no field %1").arg(field.toString()));
    return i;
}

bool Recordset::isNull(int i) const { return impl_->cell(i).type == Cell::Null; }

QString Recordset::text(int i) const
{
    const Cell c = impl_->cell(i);
    if (c.type == Cell::Text)
        return impl_->textIn(i, c);
    if (c.type == Cell::Date)
        return impl_->dateText(i, c);
    return c.type == Cell::Null ? QString("") : impl_->textOf(c);
}

qint64 Recordset::integer(int i) const
{
    char iso[10];
    const Cell c = readable(impl_->cell(i), iso);
    switch (c.type) {
    case Cell::Int:
        return c.i;
    case Cell::Real:
        return roundToInt(c.d);
    case Cell::Text: {
        bool whole = false;
        qint64 w = 0;
        double d = parseLeadingNumber(c.p, c.len, &whole, &w);
        return whole ? w : roundToInt(d);
    }
    default:
        return 0;
    }
}

double Recordset::number(int i) const
{
    char iso[10];
    const Cell c = readable(impl_->cell(i), iso);
    switch (c.type) {
    case Cell::Int:
        return double(c.i);
    case Cell::Real:
        return c.d;
    case Cell::Text:
        return parseLeadingNumber(c.p, c.len);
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

// "yyyy-mm-dd" at the start of a text (after blanks), read straight from its bytes:
// the form every date is stored in. False when the text has another form.
static bool isoDateFromBytes(const char *p, quint32 n, Date *out)
{
    quint32 k = 0;
    while (k < n && (p[k] == ' ' || p[k] == '\t' || p[k] == '\r' || p[k] == '\n'))
        ++k;
    if (n - k < 10)
        return false;
    p += k;
    auto digit = [p](int at) { return p[at] >= '0' && p[at] <= '9'; };
    for (int at : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!digit(at))
            return false;
    if (p[4] != '-' || p[7] != '-')
        return false;
    auto num = [p](int at, int len) {
        int v = 0;
        for (int j = 0; j < len; ++j)
            v = v * 10 + (p[at + j] - '0');
        return v;
    };
    const QDate d(num(0, 4), num(5, 2), num(8, 2));
    *out = d.isValid() ? Date(d) : Date();
    return true;
}

Date Recordset::date(int i) const
{
    const Cell c = impl_->cell(i);
    if (c.type == Cell::Date)
        return Date(QDate::fromJulianDay(c.i));
    if (c.type == Cell::Text) {
        Date d;
        if (isoDateFromBytes(c.p, c.len, &d))
            return d;
    }
    QString s = leadingText(*impl_, c);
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
    char iso[10];
    const Cell c = readable(impl_->cell(i), iso);
    QString s = timePart(leadingText(*impl_, c));
    if (s.isEmpty())
        return QTime();
    QTime t = QTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODate);
    return t;
}

QDateTime Recordset::dateTime(int i) const
{
    char iso[10];
    const Cell c = readable(impl_->cell(i), iso);
    QString s = leadingText(*impl_, c);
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
    char iso[10];
    const Cell c = readable(impl_->cell(i), iso);
    if (c.type == Cell::Blob || c.type == Cell::Text)
        return impl_->rawBytes(c);
    return QByteArray();
}

bool Recordset::boolean(int i) const { return number(i) != 0; }

QVariant Recordset::value(int i) const
{
    char iso[10];
    const Cell c = readable(impl_->cell(i), iso);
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
    case Cell::Date:
        break;
    }
    return QVariant();
}

bool Recordset::isNull(QAnyStringView f) const { return isNull(column(f)); }
QString Recordset::text(QAnyStringView f) const { return text(column(f)); }
qint64 Recordset::integer(QAnyStringView f) const { return integer(column(f)); }
double Recordset::number(QAnyStringView f) const { return number(column(f)); }
Money Recordset::money(QAnyStringView f) const { return money(column(f)); }
Date Recordset::date(QAnyStringView f) const { return date(column(f)); }
QTime Recordset::time(QAnyStringView f) const { return time(column(f)); }
QDateTime Recordset::dateTime(QAnyStringView f) const { return dateTime(column(f)); }
QByteArray Recordset::blob(QAnyStringView f) const { return blob(column(f)); }
bool Recordset::boolean(QAnyStringView f) const { return boolean(column(f)); }
QVariant Recordset::value(QAnyStringView f) const { return value(column(f)); }

// ---------------------------------------------------------------- ConnectionInfo

ConnectionInfo ConnectionInfo::sqlite(const QString &path)
{
    ConnectionInfo i;
    i.backend = Backend::SQLite;
    i.path = path;
    return i;
}

ConnectionInfo ConnectionInfo::sqliteReadOnly(const QString &path)
{
    ConnectionInfo i = sqlite(path);
    i.readOnly = true;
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

QString DiskFull::reason() { return QStringLiteral("database or disk is full"); }

QString DiskFull::folderDisk(const QString &folder)
{
    return QStringLiteral("The disk that holds the home folder %1").arg(QDir::toNativeSeparators(folder));
}

QString DiskFull::diskOf(const ConnectionInfo &info)
{
    if (info.backend == Backend::SQLite)
        return folderDisk(QFileInfo(info.path).absolutePath());
    return QStringLiteral("The disk of %1").arg(info.serverWords());
}

QString DiskFull::words(const QString &disk, const QString &cannot, const QString &again)
{
    return QStringLiteral("%1 is full: %2.\rMake room on that disk, then %3.").arg(disk, cannot, again);
}

QString DataFileHeld::words(const QString &shortName, const QString &holder)
{
    if (!holder.trimmed().isEmpty())
        return QStringLiteral("%1 is being changed as a whole on another desktop (%2): open it again when that is done.")
            .arg(shortName, holder.trimmed());
    return QStringLiteral("%1 is being changed as a whole on another desktop (Repair Database, Clear Data, "
                          "Copy Data, Copy Records or Close Financial Year): open it again when that is done.")
        .arg(shortName);
}

QString DataFileHeld::shortNameOf(const ConnectionInfo &info)
{
    if (info.backend == Backend::SQLite)
        return QFileInfo(info.path).completeBaseName();
    const QString prefix = ConnectionInfo::postgresDatabaseName(QString());
    return info.database.startsWith(prefix) ? info.database.mid(prefix.size()) : info.database;
}

QString ServerUnreachable::words(const ConnectionInfo &server)
{
    const QString who = server.serverWords();
    return who.left(1).toUpper() + who.mid(1)
           + QStringLiteral(" cannot be reached: it is not running, or the network to it is down.");
}

QString ServerUnreachable::whatToDo(const QString &again)
{
    return QStringLiteral("Start it, or ask whoever looks after it, then %1.").arg(again);
}

QString ConnectionInfo::describe() const
{
    if (backend == Backend::SQLite)
        return path;
    return QStringLiteral("the database %1 on %2").arg(database, serverWords());
}

QString ConnectionInfo::serverWords() const
{
    QString host;
    for (const QString &p : server.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (p.startsWith(QLatin1String("host=")))
            host = p.mid(5).remove(QLatin1Char('\'')).trimmed();
    // (A socket folder, an abstract socket, or no host: libpq's local socket.)
    static const QStringList here{QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'))
        || here.contains(host, Qt::CaseInsensitive))
        return QStringLiteral("the database server of this computer");
    return QStringLiteral("the database server ") + host;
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

// ---------------------------------------------------------------- lost connections

QString lostMessage()
{
    // In the clerk's words: neither the server's socket, host and port nor the engine's
    // own text of the failure.
    return QStringLiteral("The connection to the database server was lost.");
}

// The server's words for a session it ended because its transaction stood idle past the
// hold limit (idle_in_transaction_session_timeout), as the session of a desktop that hung
// or slept.
static bool endedIdleInTransaction(const QString &engineWords)
{
    return engineWords.contains(QLatin1String("idle-in-transaction timeout"));
}

QString lostInTransactionMessage(const QString &engineWords, bool idlePastLimit)
{
    if (idlePastLimit || endedIdleInTransaction(engineWords))
        return lostMessage()
               + QStringLiteral(" This desktop's work stood unfinished for more than %1 seconds (the desktop did not "
                                "answer: it hung or slept), and the server ended it so that the other desktops could go "
                                "on. That unfinished work was not saved: do it again.")
                     .arg(holdLimitSeconds());
    return lostMessage();
}

bool ConnectionLost::endedPastHoldLimit() const
{
    return endedPastHoldLimit(message());
}

bool ConnectionLost::endedPastHoldLimit(const QString &lossWords)
{
    const QString lost = lostMessage();
    return lossWords.startsWith(lost) && lossWords.size() > lost.size()
           && lossWords.mid(lost.size()).startsWith(QLatin1String(" This desktop's work stood unfinished"));
}

namespace {

ReconnectQuestion &reconnectQuestion()
{
    static ReconnectQuestion q;
    return q;
}

LossNews lossNews;

// Statements fail on any thread that has a connection of its own.
std::mutex failureMutex;
FailureNews failureNews;

// Whether a statement only reads: it begins with SELECT or WITH.
bool readsOnly(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    return text.startsWith(u"SELECT", Qt::CaseInsensitive) || text.startsWith(u"WITH", Qt::CaseInsensitive);
}

void noteFailure(const Error &e, const ConnectionInfo &info)
{
    // A duplicate refused is a normal outcome; a contention is tried again (retrying).
    if (dynamic_cast<const UniqueViolation *>(&e) || dynamic_cast<const Contention *>(&e))
        return;
    const std::lock_guard lock(failureMutex);
    ++failureNews.serial;
    failureNews.message = e.message();
    failureNews.read = readsOnly(e.sql());
    failureNews.fullDisk = dynamic_cast<const DiskFull *>(&e) ? DiskFull::diskOf(info) : QString();
}

// A statement or a commit fails with the connection lost.
void noteLoss(const ConnectionLost &why)
{
    ++lossNews.serial;
    lossNews.message = why.message();
}

bool askingToReconnect = false;
// The user said No to connecting again during the action under way: until the next
// action the lost connection fails each statement without asking again.
bool declinedThisAction = false;
QString declinedWhy;
int questionsAsked = 0;

// Asks the question once: whether the user wants to connect again. One question at a
// time: a statement run while the question is shown (a timer's) fails at once. Once
// declined, not asked again until the user's next action.
bool askOnce(const ConnectionLost &why)
{
    const ReconnectQuestion question = reconnectQuestion();
    if (!question || askingToReconnect || declinedThisAction)
        return false;
    askingToReconnect = true;
    struct Reset {
        ~Reset() { askingToReconnect = false; }
    } reset;
    ++questionsAsked;
    const bool yes = question(why);
    declinedThisAction = !yes;
    declinedWhy = yes ? QString() : why.message();
    return yes;
}

// Connects again while it fails and the user agrees to try once more.
bool reconnectWhileAgreed(Connection &cnn, ConnectionLost why)
{
    for (;;) {
        try {
            cnn.reconnect();
            return true;
        } catch (const Error &e) {
            why = ConnectionLost(e.message());
        }
        if (!askOnce(why))
            return false;
    }
}

// Asks whether to connect again while the user agrees and it fails. True when the
// connection is back.
bool askToReconnect(Connection &cnn, const ConnectionLost &why)
{
    return askOnce(why) && reconnectWhileAgreed(cnn, why);
}

// Inside a transaction the question comes at once, on the first statement that finds
// the connection gone; the connecting waits until the transaction has ended, so that
// none of its remaining statements runs on the new connection and commits alone.
void askInTransaction(ConnectionImpl &c, const ConnectionLost &why)
{
    if (c.lossAsked)
        return;
    c.lossAsked = true;
    c.reconnectWhenEnded = askOnce(why);
}

} // namespace

ReconnectQuestion setReconnectQuestion(ReconnectQuestion question)
{
    std::swap(reconnectQuestion(), question);
    declinedThisAction = false;
    declinedWhy.clear();
    return question;
}

void userActionBegins()
{
    declinedThisAction = false;
    declinedWhy.clear();
}

QString declinedLoss() { return declinedWhy; }
FailureNews failedStatementNews()
{
    const std::lock_guard lock(failureMutex);
    return failureNews;
}
LossNews connectionLossNews() { return lossNews; }
int reconnectQuestionsAsked() { return questionsAsked; }

template <typename F>
auto Connection::guarded(F &&call)
{
    try {
        return guardedCall(std::forward<F>(call));
    } catch (const Error &e) {
        noteFailure(e, isOpen() ? info() : ConnectionInfo());
        throw;
    }
}

template <typename F>
auto Connection::guardedCall(F &&call)
{
    ConnectionImpl *c = &impl();
    const auto now = std::chrono::steady_clock::now();
    const bool idlePastLimit = c->depth > 0 && now - c->lastAnswer >= std::chrono::seconds(holdLimitSeconds());
    if (c->lost()) {
        ConnectionLost why(!c->lostPastLimit.isEmpty() ? c->lostPastLimit
                           : c->depth > 0              ? lostInTransactionMessage(c->lostReason(), idlePastLimit)
                                                       : lostMessage());
        if (why.endedPastHoldLimit())
            c->lostPastLimit = why.message();
        if (c->depth > 0) {
            // The transaction went with the connection: nothing more is sent in it.
            askInTransaction(*c, why);
            noteLoss(why);
            throw why;
        }
        if (!askToReconnect(*this, why)) {
            noteLoss(why);
            throw why;
        }
        c = &impl();
    }
    struct Answered {
        ConnectionImpl *c;
        ~Answered() { c->lastAnswer = std::chrono::steady_clock::now(); }
    };
    try {
        const Answered answered{c};
        return call(*c);
    } catch (const ConnectionLost &) {
        throw;
    } catch (const Error &e) {
        if (!c->lost())
            throw;
        // (A commit refused so has ended its transaction already: the server's words still
        // tell that the hold limit ended it.)
        const QString engine = e.message() + QLatin1Char(' ') + c->lostReason();
        ConnectionLost why(!c->lostPastLimit.isEmpty() ? c->lostPastLimit
                           : c->depth > 0 || endedIdleInTransaction(engine) ? lostInTransactionMessage(engine, idlePastLimit)
                                                                            : lostMessage(),
                           e.sql());
        if (why.endedPastHoldLimit())
            c->lostPastLimit = why.message();
        if (c->depth == 0)
            askToReconnect(*this, why);
        else
            askInTransaction(*c, why); // connected again when the caller has rolled back
        noteLoss(why);
        throw why;
    }
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;
Connection::Connection(Connection &&o) noexcept
    : impl_(std::move(o.impl_)), doubtWriter_(std::exchange(o.doubtWriter_, {})),
      doubtSeq_(std::exchange(o.doubtSeq_, 0)), afterCommit_(std::exchange(o.afterCommit_, {})),
      beforeCommit_(std::exchange(o.beforeCommit_, {}))
{
}
Connection &Connection::operator=(Connection &&o) noexcept
{
    if (this != &o) {
        close();
        impl_ = std::move(o.impl_);
        doubtWriter_ = std::exchange(o.doubtWriter_, {});
        doubtSeq_ = std::exchange(o.doubtSeq_, 0);
        afterCommit_ = std::exchange(o.afterCommit_, {});
        beforeCommit_ = std::exchange(o.beforeCommit_, {});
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

quint64 ConnectionImpl::nextSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}

QString Connection::changeStamp()
{
    const QString opening = QString::number(impl().serial) + QLatin1Char(':');
    if (backend() == Backend::SQLite) {
        const QVariant version = scalar(QStringLiteral("PRAGMA data_version"));
        const QVariant changes = scalar(QStringLiteral("SELECT total_changes()"));
        return opening + version.toString() + QLatin1Char(':') + changes.toString();
    }
    return opening + scalar(QStringLiteral("SELECT CAST(pg_current_snapshot() AS TEXT)")).toString();
}

bool Connection::isOpen() const { return impl_ != nullptr; }
bool Connection::isLost() const { return impl_ && impl_->lost(); }

void Connection::reconnect()
{
    const ConnectionInfo info = impl().info();
    std::unique_ptr<ConnectionImpl> fresh = info.backend == Backend::SQLite ? openSqlite(info) : openPostgres(info);
    // A transaction of the old connection ended with it; its Transaction objects
    // find nothing left to roll back, and nothing of it is committed.
    impl_->depth = 0;
    afterCommit_.clear();
    beforeCommit_.clear();
    try {
        impl_->rollbackTransaction();
    } catch (...) {
    }
    impl_ = std::move(fresh);
    // Before anything else runs on the new connection: what became of a commit whose
    // answer was lost with the old one.
    if (hasLostCommit())
        lookUpLostCommit();
}

// ---------------------------------------------------------------- lost commits

namespace {

LostCommitNews lostNews;
bool settlingAtCommit = false;

void tellLostCommit(LostCommit outcome, bool pending = false)
{
    ++lostNews.serial;
    lostNews.outcome = outcome;
    lostNews.atCommit = settlingAtCommit;
    lostNews.pending = pending;
}

} // namespace

LostCommitNews lostCommitNews() { return lostNews; }

QString lostCommitSavedWords()
{
    return QStringLiteral("The connection to the database server was lost while saving. Connected again, the entry "
                          "was looked up: it is saved.");
}
QString lostCommitNotSavedWords()
{
    return QStringLiteral("Connected again, the entry was looked up: it was not saved. The entry is kept: accept it "
                          "again to save it.");
}
QString lostCommitNotKnownWords()
{
    return QStringLiteral("It is not known whether the entry was saved: it will be looked up at the next Accept.");
}
QString lostCommitUnknowableWords()
{
    return QStringLiteral("It is not known whether the entry was saved, and the server cannot tell: look for it in "
                          "the data file before you accept it again.");
}

LostCommit Connection::lookUpLostCommit()
{
    if (!hasLostCommit())
        return LostCommit::None;
    LostCommit out = LostCommit::NotKnown;
    try {
        out = impl().lookUpCommit(LostCommitId{doubtWriter_, doubtSeq_});
    } catch (const Error &) {
        // Asked again later.
    }
    if (out != LostCommit::NotKnown) {
        doubtWriter_.clear();
        doubtSeq_ = 0;
        tellLostCommit(out);
    }
    return out;
}

void Connection::commitAnswerLost(const QByteArray &writer, qint64 seq, const ConnectionLost &why)
{
    noteLoss(why);
    const quint64 before = lostNews.serial;
    settlingAtCommit = true;
    struct Reset {
        ~Reset() { settlingAtCommit = false; }
    } reset;
    if (seq == 0) {
        // Nothing to look up: connected again when the user agrees, not known for good.
        askToReconnect(*this, why);
        tellLostCommit(LostCommit::NotKnown);
        throw CommitInDoubt(why.message() + QLatin1Char('\r') + lostCommitUnknowableWords(), why.sql());
    }
    doubtWriter_ = writer;
    doubtSeq_ = seq;
    askToReconnect(*this, why); // settled by the reconnect
    if (!hasLostCommit() && lostNews.serial != before) {
        if (lostNews.outcome == LostCommit::Saved)
            return;
        throw ConnectionLost(why.message() + QLatin1Char('\r') + lostCommitNotSavedWords(), why.sql());
    }
    tellLostCommit(LostCommit::NotKnown, true);
    throw CommitInDoubt(why.message() + QLatin1Char('\r') + lostCommitNotKnownWords(), why.sql());
}

LostCommit Connection::settleLostCommit()
{
    if (!impl_ || !hasLostCommit())
        return LostCommit::None;
    if (!impl_->lost()) {
        const LostCommit out = lookUpLostCommit();
        if (out != LostCommit::NotKnown || !impl_->lost())
            return out;
    }
    const quint64 before = lostNews.serial;
    askToReconnect(*this, ConnectionLost(lostMessage()));
    return lostNews.serial != before ? lostNews.outcome : LostCommit::NotKnown;
}

void Connection::close()
{
    afterCommit_.clear();
    beforeCommit_.clear();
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
    return guarded([&](ConnectionImpl &c) {
        auto rs = std::make_unique<RecordsetImpl>();
        c.run(sql, params, rs.get());
        return Recordset(std::move(rs));
    });
}

qint64 Connection::exec(const QString &sql, const Params &params)
{
    return guarded([&](ConnectionImpl &c) { return c.run(sql, params, nullptr); });
}

void Connection::execLater(const QString &sql, const Params &params)
{
    guarded([&](ConnectionImpl &c) { c.runLater(sql, params); });
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    Recordset rs = query(sql, params);
    if (!rs.next() || rs.fieldCount() == 0)
        return QVariant();
    return rs.value(0);
}

void Connection::execScript(const QString &sql)
{
    guarded([&](ConnectionImpl &c) { c.script(sql); });
}

std::optional<qint64> Connection::copyRowsFrom(Connection &source, const QString &select, const QString &into)
{
    if (backend() != Backend::PostgreSQL || source.backend() != Backend::PostgreSQL)
        return std::nullopt;
    // Each side's failure is told as its own: a connection found lost, on whichever side.
    return guarded([&](ConnectionImpl &d) {
        return source.guarded([&](ConnectionImpl &s) { return d.copyRowsFrom(s, select, into); });
    });
}

qint64 Connection::lastInsertId()
{
    return guarded([&](ConnectionImpl &c) { return c.lastInsertId(); });
}

QString Connection::translate(const QString &sql) const { return impl().translate(sql); }
bool Connection::inTransaction() const { return impl_ && impl_->depth > 0; }
int Connection::transactionDepth() const { return impl_ ? impl_->depth : 0; }

void Connection::afterCommit(std::function<void()> done)
{
    if (!done)
        return;
    if (!inTransaction()) {
        done();
        return;
    }
    afterCommit_.push_back({impl_->depth, std::move(done)});
}

void Connection::beforeCommit(std::function<void(Connection &)> step)
{
    if (!step)
        return;
    if (!inTransaction()) {
        step(*this);
        return;
    }
    beforeCommit_.push_back({impl_->depth, std::move(step)});
}

static QString savepointName(int depth) { return QStringLiteral("raridi_tx%1").arg(depth); }

int Connection::begin()
{
    return guarded([&](ConnectionImpl &c) {
        if (c.depth == 0)
            c.beginTransaction();
        else
            c.savepoint(savepointName(c.depth + 1));
        return ++c.depth;
    });
}

void Connection::commit(int depth)
{
    // What waits for the outermost commit, taken out first: a commit whose answer was
    // lost connects again (and drops what waited on the old connection) before it is
    // found saved.
    if (depth == 1 && impl_ && impl_->depth == 1) {
        // The last writes of the transaction, in it: a step may add another, which runs too.
        while (!beforeCommit_.empty()) {
            std::vector<BeforeCommit> steps = std::exchange(beforeCommit_, {});
            for (BeforeCommit &s : steps)
                s.step(*this);
        }
    }
    std::vector<AfterCommit> done;
    if (depth == 1)
        done = std::exchange(afterCommit_, {});
    guarded([&](ConnectionImpl &c) {
        if (depth > c.depth)
            throw Error(QStringLiteral("The transaction has already ended"));
        if (depth != c.depth)
            throw Error(QStringLiteral("A transaction was committed while an inner one was still open"));
        if (depth == 1) {
            try {
                c.commitTransaction();
            } catch (const Error &e) {
                // Asked before the rollback, which forgets that the COMMIT went out.
                const std::optional<LostCommitId> doubt = c.commitInDoubt();
                try {
                    c.rollbackTransaction();
                } catch (...) {
                }
                c.depth = 0;
                if (!doubt)
                    throw;
                // The old connection goes with a reconnect: nothing of it is used after.
                commitAnswerLost(doubt->writer, doubt->seq, ConnectionLost(lostMessage(), e.sql()));
                return;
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
    });
    if (depth > 1) {
        // Kept for the transaction around the savepoint.
        for (AfterCommit &a : afterCommit_)
            if (a.depth >= depth)
                a.depth = depth - 1;
        for (BeforeCommit &b : beforeCommit_)
            if (b.depth >= depth)
                b.depth = depth - 1;
        return;
    }
    for (AfterCommit &a : done)
        a.done();
}

void Connection::rollback(int depth)
{
    std::erase_if(afterCommit_, [depth](const AfterCommit &a) { return a.depth >= depth; });
    std::erase_if(beforeCommit_, [depth](const BeforeCommit &b) { return b.depth >= depth; });
    if (!impl_ || depth > impl_->depth || depth < 1)
        return; // already ended by an outer rollback or a close
    ConnectionImpl &c = *impl_;
    try {
        if (depth == 1) {
            c.depth = 0;
            c.rollbackTransaction();
        } else {
            c.depth = depth - 1;
            c.rollbackToSavepoint(savepointName(depth));
            c.releaseSavepoint(savepointName(depth));
        }
    } catch (const Error &) {
        // A lost connection took the transaction with it: nothing is left to undo. An
        // outer transaction stays open until its own rollback, so that nothing more of
        // it is sent meanwhile.
        if (!c.lost())
            throw;
        c.depth = depth - 1;
    }
    // The whole transaction is over: the user agreed to connect again when it was lost.
    if (depth == 1 && c.reconnectWhenEnded) {
        c.reconnectWhenEnded = false;
        try {
            reconnectWhileAgreed(*this, ConnectionLost(lostMessage()));
        } catch (...) {
        }
    }
}

// ---------------------------------------------------------------- ReadSnapshot

ReadSnapshot::ReadSnapshot(Connection &cnn, int aside) : cnn_(cnn)
{
    if (cnn.inTransaction())
        throw Error(QStringLiteral("A read snapshot cannot begin inside a transaction"));
    cnn.guarded([&](ConnectionImpl &c) {
        // On SQLite the siblings' gate is taken before this connection begins.
        auto side = std::make_shared<SnapshotAside>(cnn, c, aside);
        const bool sqlite = c.backend() == Backend::SQLite;
        auto begin = [&] {
            c.script(sqlite ? QStringLiteral("BEGIN DEFERRED")
                            : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        };
        // The moment is fixed by the first read, so read at once (outside a savepoint:
        // PostgreSQL exports no snapshot from one).
        auto firstRead = [&](const QString &sql) {
            RecordsetImpl rows;
            c.run(sql, {}, &rows);
            rows.current = 0;
            return rows.rows > 0 ? rows.textOf(rows.cell(0)).toLatin1() : QByteArray();
        };
        auto undo = [&] {
            c.depth = 0;
            try {
                c.rollbackTransaction();
            } catch (...) {
            }
        };
        QByteArray shared;
        try {
            begin();
            if (side->wantsShared()) {
                try {
                    shared = firstRead(QStringLiteral("SELECT pg_export_snapshot()"));
                } catch (const Error &) {
                    if (c.lost())
                        throw;
                    // The server keeps its snapshot to itself: read here alone.
                    undo();
                    side->fallBack();
                    begin();
                }
            }
            if (shared.isEmpty())
                firstRead(sqlite ? QStringLiteral("SELECT count(*) FROM sqlite_master") : QStringLiteral("SELECT 1"));
        } catch (...) {
            undo();
            side->fallBack();
            throw;
        }
        c.depth = 1;
        side->start(shared);
        aside_ = std::move(side);
    });
}

ReadSnapshot::~ReadSnapshot()
{
    if (aside_)
        aside_->end();
    try {
        cnn_.rollback(1);
    } catch (...) {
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

// ---------------------------------------------------------------- Batch

Batch::Batch(Connection &cnn, const QString &sql) : cnn_(cnn), tx_(cnn)
{
    impl_ = cnn.guarded([&](ConnectionImpl &c) { return c.batch(sql); });
}

Batch::~Batch() = default; // the transaction rolls back unless committed

void Batch::add(const Params &row)
{
    if (broken_ || done_)
        throw Error(done_ ? QStringLiteral("The batch has already ended")
                          : QStringLiteral("The batch failed earlier; its rows were undone"));
    try {
        // As every statement goes: a connection found lost is said so (and asked back
        // once the transaction has ended), not left to fail with the engine's words.
        affected_ += cnn_.guarded([&](ConnectionImpl &) { return impl_->add(row); });
    } catch (...) {
        broken_ = true;
        impl_.reset(); // before the rollback, which may connect again and end its connection
        try {
            tx_.rollback();
        } catch (...) {
        }
        throw;
    }
}

qint64 Batch::finish()
{
    if (broken_ || done_)
        throw Error(done_ ? QStringLiteral("The batch has already ended")
                          : QStringLiteral("The batch failed earlier; its rows were undone"));
    try {
        affected_ += cnn_.guarded([&](ConnectionImpl &) { return impl_->flush(); });
        impl_.reset();
        tx_.commit();
    } catch (...) {
        broken_ = true;
        impl_.reset();
        try {
            tx_.rollback();
        } catch (...) {
        }
        throw;
    }
    done_ = true;
    return affected_;
}

} // namespace raridi::db
