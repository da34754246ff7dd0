/*
 * Keeps, in the row Releaseno = 1 of table Programrelease, the highest release recorded as having
 * opened the data file, and uses it to stop an older desktop from running tools on it.
 * recordOpeningRelease only ever raises that row; olderReleaseRefusal compares a desktop's release
 * with it, and an empty answer means there is no refusal. Database errors count as no release
 * found, so they refuse nothing.
 */
#include "common/ProgramRelease.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QStringList>

#ifndef RARIDI_RELEASE
#error "RARIDI_RELEASE is the project's version, given by the build"
#endif

namespace raridi::common {

QString programRelease() { return QStringLiteral(RARIDI_RELEASE); }

// Packs up to three parts in base 1000, so that 1.10 (1010000) ranks above 1.9 (1009000), which a
// text comparison would reverse. Missing parts count as 0; the limit of 999 keeps a part from
// spilling into the one before it. Text that does not fit gives -1.
qint64 releaseOrder(const QString &release)
{
    const QStringList parts = release.trimmed().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 3)
        return -1;
    qint64 order = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = true;
        const qint64 n = i < parts.size() ? parts[i].toLongLong(&ok) : 0;
        if (!ok || n < 0 || n > 999)
            return -1;
        order = order * 1000 + n;
    }
    return order;
}

namespace {

// The release recorded in the data file; nothing when none is (or the table is missing).
std::optional<QString> recordedRelease(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Releasename FROM Programrelease WHERE Releaseno = 1"));
    if (!rs.next())
        return std::nullopt;
    return rs.text(0);
}

} // namespace

std::optional<QString> recordOpeningRelease(db::Connection &cnn, const QString &release)
{
    const qint64 order = releaseOrder(release);
    if (order < 0)
        return std::nullopt;
    try {
        if (!db::Schema::hasColumn(cnn, QStringLiteral("Programrelease"), QStringLiteral("Releaseorder")))
            return std::nullopt;
        // Raised only: an older release's opening leaves a newer one's row as it is,
        // judged in the statement that writes it.
        const auto raise = [&] {
            // A result of 0 has two meanings: no row yet, or a row of the same or a newer release.
            // The code below tells them apart with recordedRelease.
            return cnn.exec(QStringLiteral("UPDATE Programrelease SET Releasename = ?, Releaseorder = ?, Openedon = ? "
                                           "WHERE Releaseno = 1 AND Releaseorder < ?"),
                            {release, order, QDateTime::currentDateTime(), order});
        };
        return db::retrying(cnn, [&] {
            db::Transaction tx(cnn);
            if (raise() == 0 && !recordedRelease(cnn)) {
                try {
                    cnn.exec(QStringLiteral("INSERT INTO Programrelease (Releaseno, Releasename, Releaseorder, Openedon) "
                                            "VALUES (1, ?, ?, ?)"),
                             {release, order, QDateTime::currentDateTime()});
                } catch (const db::UniqueViolation &) {
                    // The other desktop may have written an older release, so the raise is tried
                    // again; against a newer one it changes nothing.
                    raise(); // another desktop's opening wrote it a moment ago
                }
            }
            // May be newer than the release passed in, when the row was left alone.
            const std::optional<QString> now = recordedRelease(cnn);
            tx.commit();
            return now;
        });
    } catch (const db::Error &) {
        return std::nullopt; // a file that cannot be written keeps what it holds
    }
}

std::optional<QString> newerReleaseOf(db::Connection &cnn, const QString &release)
{
    try {
        if (!db::Schema::hasColumn(cnn, QStringLiteral("Programrelease"), QStringLiteral("Releaseorder")))
            return std::nullopt;
        auto rs = cnn.query(QStringLiteral("SELECT Releasename, Releaseorder FROM Programrelease WHERE Releaseno = 1"));
        // The same release is not newer. A release that releaseOrder cannot read ranks as -1,
        // below every order that recordOpeningRelease writes.
        if (rs.next() && rs.integer(1) > releaseOrder(release))
            return rs.text(0);
    } catch (const db::Error &) {
    }
    return std::nullopt;
}

std::optional<QString> newerReleaseOf(const db::ConnectionInfo &dataFile, const QString &release)
{
    try {
        db::Connection cnn = db::Connection::open(dataFile);
        return newerReleaseOf(cnn, release);
    } catch (const db::Error &) {
        // A data file that cannot be opened yields no newer release, and so no refusal from the
        // overload that asks here.
        return std::nullopt;
    }
}

QString olderReleaseWords(const QString &tool, const QString &fileRelease, const QString &release)
{
    // The three-argument arg() fills all places in one pass, so a place marker inside a name is
    // not replaced again.
    return QStringLiteral("%1 is not run from this desktop: the data file is worked on by a newer release of raridi "
                          "(%2) than this desktop's (%3), whose tools would undo what the newer one mended. Upgrade "
                          "raridi on this desktop first (every desktop of the office is upgraded before anyone runs "
                          "the tools).")
        .arg(tool, fileRelease, release);
}

QString olderReleaseRefusal(db::Connection &cnn, const QString &tool, const QString &release)
{
    const std::optional<QString> newer = newerReleaseOf(cnn, release);
    return newer ? olderReleaseWords(tool, *newer, release) : QString();
}

QString olderReleaseRefusal(const db::ConnectionInfo &dataFile, const QString &tool, const QString &release)
{
    const std::optional<QString> newer = newerReleaseOf(dataFile, release);
    return newer ? olderReleaseWords(tool, *newer, release) : QString();
}

} // namespace raridi::common
