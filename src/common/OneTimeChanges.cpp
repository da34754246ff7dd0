#include "common/OneTimeChanges.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <algorithm>

namespace raridi::common {

namespace {

const QString kMarks = QStringLiteral("Onetimechange");

bool marked(db::Connection &cnn, const QString &name)
{
    return cnn.query(QStringLiteral("SELECT Changename FROM Onetimechange WHERE Changename = ?"), {name}).next();
}

} // namespace

QString oneTimeChangeName(const QString &what, QByteArrayList entries)
{
    for (QByteArray &e : entries)
        e = e.trimmed();
    std::sort(entries.begin(), entries.end());
    const QByteArray sum = QCryptographicHash::hash(entries.join('\n'), QCryptographicHash::Sha256).toHex();
    return what.trimmed() + QLatin1Char(' ') + QString::fromLatin1(sum.left(16));
}

bool keepsOneTimeChanges(db::Connection &cnn)
{
    return db::Schema::hasColumn(cnn, kMarks, QStringLiteral("Changename"));
}

bool oneTimeChangeDone(db::Connection &cnn, const QString &name)
{
    return keepsOneTimeChanges(cnn) && marked(cnn, name);
}

std::optional<int> runOneTimeChange(db::Connection &cnn, const QString &name,
                                    const std::function<int(db::Connection &)> &change)
{
    // Most openings find the mark: they only read.
    if (!keepsOneTimeChanges(cnn) || marked(cnn, name))
        return std::nullopt;
    db::Transaction tx(cnn);
    // Another desktop may have made the change since the look above.
    if (marked(cnn, name))
        return std::nullopt;
    const int changed = change(cnn);
    try {
        cnn.exec(QStringLiteral("INSERT INTO Onetimechange (Changename, Changedon, Rowschanged) VALUES (?, ?, ?)"),
                 {name, QDateTime::currentDateTime(), changed});
    } catch (const db::UniqueViolation &) {
        // Made and marked by another desktop meanwhile (PostgreSQL: read committed lets
        // both look before either marks): this one's work goes with the transaction.
        return std::nullopt;
    }
    tx.commit();
    return changed;
}

} // namespace raridi::common
