#include "common/NumberReservation.h"

#include "platform/ComputerName.h"

#include <QLineEdit>
#include <cmath>

namespace raridi::common {

namespace {

// Refused rows tolerated in one call: each one means another desktop took that
// number a moment earlier, so the search moves on; the limit only stops a call that
// could never succeed.
constexpr int kMaxRefusals = 1000;

thread_local QString t_lastError;

// A column name as the SQL text uses it: bracketed, unless the caller bracketed it.
QString column(const QString &name)
{
    const QString n = name.trimmed();
    return n.startsWith(QLatin1Char('[')) ? n : QLatin1Char('[') + n + QLatin1Char(']');
}

// A number as the reservation key writes it: plain digits for a whole number.
QString numberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

qint64 wholeNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    const double d = v.typeId() == QMetaType::QString ? db::val(v.toString()) : v.toDouble();
    if (!std::isfinite(d))
        return 0;
    return std::llround(d);
}

// The highest numeric value of the column; 0 when the table is empty or the query
// fails (the search then starts from the first number).
qint64 highestNumber(db::Connection &cnn, const QString &col, const QString &table)
{
    try {
        return wholeNumber(cnn.scalar(QStringLiteral("SELECT MAX(val(%1)) FROM %2").arg(column(col), table)));
    } catch (const db::Error &) {
        return 0;
    }
}

// The holder of a reservation key: its row's Cn (the framework's CL when Cn is
// blank). Nothing when there is no row; throws db::Error when XXX cannot be read.
std::optional<QString> holderOf(db::Connection &cnn, const QString &key)
{
    auto rs = cnn.query(QStringLiteral("SELECT Cn, CL FROM XXX WHERE upper(trim(Sno)) = upper(?)"),
                        {key.trimmed()});
    if (!rs.next())
        return std::nullopt;
    QString holder = rs.text(0);
    if (holder.trimmed().isEmpty())
        holder = rs.text(1);
    return holder;
}

void insertReservation(db::Connection &cnn, const QString &key, const QString &table,
                       const QString &col, const QString &value, const QString &computer)
{
    cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES (?, ?, ?, ?, ?)"),
             {key, table, col, value, computer});
}

// A row of another desktop is its own; a row that names no desktop counts as held by
// this one (it cannot be told apart).
bool heldHere(const QString &holder, const QString &me)
{
    return holder.trimmed().isEmpty() || platform::sameComputer(holder, me);
}

// Common end of ReserveEnteredNumber and ReserveEnteredKey: the key is not a record.
bool reserveTyped(db::Connection &cnn, const QString &key, const QString &table,
                  const QString &col, const QString &value, QString *holder)
{
    const QString me = platform::computerName();
    try {
        if (auto h = holderOf(cnn, key)) {
            if (holder)
                *holder = *h;
            return heldHere(*h, me);
        }
        try {
            insertReservation(cnn, key, table, col, value, me);
            return true;
        } catch (const db::UniqueViolation &) {
            // Another desktop stored the key since the look-up: it holds the number.
            if (auto h = holderOf(cnn, key)) {
                if (holder)
                    *holder = *h;
                return heldHere(*h, me);
            }
            return false;
        }
    } catch (const db::Error &e) {
        t_lastError = e.message();
        return false;
    }
}

QString boxText(QLineEdit *box) { return box ? box->text() : QString(); }

} // namespace

QString lastReservationError() { return t_lastError; }

std::optional<qint64> ReserveNextNumber(const QString &keyColumn, const QString &table, db::Connection &cnn)
{
    t_lastError.clear();
    const QString me = platform::computerName();
    qint64 n = highestNumber(cnn, keyColumn, table);
    int refusals = 0;
    for (;;) {
        ++n;
        if (NumberExistsInTable(double(n), keyColumn, table, cnn)) {
            // Saved meanwhile by another desktop: start again from the highest.
            n = std::max(highestNumber(cnn, keyColumn, table), n);
            continue;
        }
        const QString key = table + QString::number(n);
        try {
            if (holderOf(cnn, key))
                continue; // held by a desktop, this one included
            insertReservation(cnn, key, table, keyColumn, QString::number(n), me);
            return n;
        } catch (const db::UniqueViolation &) {
            if (++refusals > kMaxRefusals)
                return std::nullopt;
        } catch (const db::Error &e) {
            t_lastError = e.message();
            return std::nullopt;
        }
    }
}

std::optional<QString> ReserveNextPrefixedNumber(const QString &prefix, const QString &keyColumn,
                                                 const QString &table, qint64 &startNumber,
                                                 db::Connection &cnn)
{
    t_lastError.clear();
    const QString me = platform::computerName();
    const qsizetype afterPrefix = prefix.trimmed().size() + 1;
    const QString col = column(keyColumn);
    auto firstNumber = [&]() -> qint64 {
        qint64 highest = 0;
        try {
            highest = wholeNumber(cnn.scalar(
                QStringLiteral("SELECT MAX(val(substr(%1, %2))) FROM %3 WHERE upper(substr(%1, 1, %4)) = upper(?)")
                    .arg(col).arg(afterPrefix).arg(table).arg(prefix.size()),
                {prefix}));
        } catch (const db::Error &) {
            highest = 0;
        }
        if (startNumber == 0)
            startNumber = 1;
        return highest == 0 ? startNumber : highest + 1;
    };

    qint64 n = firstNumber();
    int refusals = 0;
    for (;;) {
        const QString keyText = prefix + QString::number(n);
        if (KeyExistsInTable(keyText, keyColumn, table, cnn)) {
            const qint64 next = firstNumber();
            n = next > n ? next : n + 1;
            continue;
        }
        const QString key = table + keyText;
        try {
            if (holderOf(cnn, key)) {
                ++n;
                continue;
            }
            insertReservation(cnn, key, table, keyColumn, keyText, me);
            return keyText;
        } catch (const db::UniqueViolation &) {
            if (++refusals > kMaxRefusals)
                return std::nullopt;
            ++n;
        } catch (const db::Error &e) {
            t_lastError = e.message();
            return std::nullopt;
        }
    }
}

bool ReserveEnteredNumber(const QString &keyColumn, const QString &table, const QString &typed,
                          QString *holder, db::Connection &cnn)
{
    t_lastError.clear();
    const double v = db::val(typed);
    if (!(v > 0))
        return true;
    if (NumberExistsInTable(v, keyColumn, table, cnn))
        return true;
    // The key holds the number as plain digits, so that "012" and "12" are one number.
    return reserveTyped(cnn, table + numberText(v), table, keyColumn, typed.trimmed(), holder);
}

bool ReserveEnteredNumber(const QString &keyColumn, const QString &table, QLineEdit *numberBox,
                          QString *holder, db::Connection &cnn)
{
    return ReserveEnteredNumber(keyColumn, table, boxText(numberBox), holder, cnn);
}

bool ReserveEnteredKey(const QString &keyColumn, const QString &table, const QString &typed,
                       QString *holder, db::Connection &cnn)
{
    t_lastError.clear();
    const QString keyText = typed.trimmed();
    if (keyText.isEmpty())
        return true;
    if (KeyExistsInTable(keyText, keyColumn, table, cnn))
        return true;
    return reserveTyped(cnn, table + keyText, table, keyColumn, keyText, holder);
}

bool ReserveEnteredKey(const QString &keyColumn, const QString &table, QLineEdit *numberBox,
                       QString *holder, db::Connection &cnn)
{
    return ReserveEnteredKey(keyColumn, table, boxText(numberBox), holder, cnn);
}

void ReleaseReservation(const QString &table, const QString &key, db::Connection &cnn)
{
    try {
        cnn.exec(QStringLiteral("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?) AND upper(trim(Cn)) = upper(?)"),
                 {(table + key).trimmed(), platform::computerName().trimmed()});
    } catch (const db::Error &) {
        // A reservation that cannot be removed stays until the reservations are
        // cleared; the number is only skipped meanwhile.
    }
}

void ReleaseReservedNumber(const QString &table, const QString &numberText_, QString &reserved,
                           db::Connection &cnn)
{
    const double v = db::val(reserved);
    if (v > 0)
        ReleaseReservation(table, numberText(v), cnn);
    reserved = numberText_;
}

void ReleaseReservedNumber(const QString &table, QLineEdit *numberBox, QLineEdit *reservedBox,
                           db::Connection &cnn)
{
    if (!reservedBox)
        return;
    QString reserved = reservedBox->text();
    ReleaseReservedNumber(table, boxText(numberBox), reserved, cnn);
    reservedBox->setText(reserved);
}

void ReleaseReservedKey(const QString &table, const QString &keyText, QString &reserved, db::Connection &cnn)
{
    if (!reserved.trimmed().isEmpty())
        ReleaseReservation(table, reserved.trimmed(), cnn);
    reserved = keyText;
}

void ReleaseReservedKey(const QString &table, QLineEdit *numberBox, QLineEdit *reservedBox,
                        db::Connection &cnn)
{
    if (!reservedBox)
        return;
    QString reserved = reservedBox->text();
    ReleaseReservedKey(table, boxText(numberBox), reserved, cnn);
    reservedBox->setText(reserved);
}

bool NumberExistsInTable(double value, const QString &col, const QString &table, db::Connection &cnn)
{
    try {
        return cnn.query(QStringLiteral("SELECT 1 FROM %1 WHERE val(%2) = ?").arg(table, column(col)),
                         {value})
            .next();
    } catch (const db::Error &) {
        return false;
    }
}

bool KeyExistsInTable(const QString &value, const QString &col, const QString &table, db::Connection &cnn)
{
    try {
        return cnn.query(QStringLiteral("SELECT 1 FROM %1 WHERE upper(CAST(%2 AS VARCHAR(255))) = upper(?)")
                             .arg(table, column(col)),
                         {value})
            .next();
    } catch (const db::Error &) {
        return false;
    }
}

qint64 GetNextNumber(const QString &col, const QString &table, db::Connection &cnn)
{
    const qint64 m = highestNumber(cnn, col, table);
    return m != 0 ? m + 1 : 1;
}

} // namespace raridi::common
