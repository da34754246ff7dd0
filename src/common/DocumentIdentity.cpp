#include "common/DocumentIdentity.h"

#include "db/DocumentMarks.h"
#include "db/Schema.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace raridi::common {

namespace {

constexpr int kMarksAStatement = 400;

// Where the file lies: its path (SQLite), or the database itself (PostgreSQL: its own
// number on the server, which a copy of it, restored or made from it, never has).
QString placeOf(db::Connection &cnn)
{
    if (cnn.backend() == db::Backend::SQLite) {
        const QFileInfo f(cnn.info().path);
        const QString canonical = f.canonicalFilePath();
        return canonical.isEmpty() ? f.absoluteFilePath() : canonical;
    }
    return cnn.scalar(QStringLiteral("SELECT CAST(oid AS VARCHAR(20)) || '/' || datname FROM pg_database WHERE datname = "
                                     "current_database()"))
        .toString();
}

QString newIdentity()
{
    const quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
    return QStringLiteral("%1%2").arg(a, 16, 16, QLatin1Char('0')).arg(b, 16, 16, QLatin1Char('0'));
}

// Each group of marks as a list of '?' and its parameters.
template <typename Each>
void inMarkGroups(const QStringList &marks, Each each)
{
    QStringList unique = marks;
    unique.removeAll(QString());
    unique.removeDuplicates();
    for (qsizetype at = 0; at < unique.size(); at += kMarksAStatement) {
        QStringList q;
        db::Params params;
        for (const QString &m : unique.mid(at, kMarksAStatement)) {
            q << QStringLiteral("?");
            params.push_back(m);
        }
        each(QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')'), params);
    }
}

bool hasTable(db::Connection &cnn, const char *table)
{
    return db::Schema::hasColumn(cnn, QString::fromLatin1(table), QStringLiteral("Fileid"))
           || db::Schema::hasColumn(cnn, QString::fromLatin1(table), QStringLiteral("Docmark"));
}

} // namespace

bool KeepsIdentities(db::Connection &cnn)
{
    return db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark"))
           && hasTable(cnn, "DocumentHistory");
}

QString ReadDataFileIdentity(db::Connection &cnn)
{
    if (!hasTable(cnn, "DataFileIdentity"))
        return {};
    return cnn.scalar(QStringLiteral("SELECT MIN(Fileid) FROM DataFileIdentity WHERE Inuse = 1")).toString().trimmed();
}

QString DataFileIdentityOf(db::Connection &cnn)
{
    if (!hasTable(cnn, "DataFileIdentity"))
        return {};
    const QString place = placeOf(cnn);
    {
        auto rs = cnn.query(QStringLiteral("SELECT Fileid, Place FROM DataFileIdentity WHERE Inuse = 1"));
        if (rs.next() && rs.text(1).trimmed() == place)
            return rs.text(0).trimmed();
    }
    db::Transaction tx(cnn);
    // Found at another place: the row of that place when it has been there before (a
    // desktop that reaches it by another path), else an identity of its own from now on.
    QString id = cnn.scalar(QStringLiteral("SELECT MIN(Fileid) FROM DataFileIdentity WHERE Place = ?"), {place}).toString();
    cnn.exec(QStringLiteral("UPDATE DataFileIdentity SET Inuse = 0 WHERE Inuse = 1"));
    if (id.isEmpty()) {
        id = newIdentity();
        cnn.exec(QStringLiteral("INSERT INTO DataFileIdentity (Fileid, Place, Inuse, Madeon) VALUES (?, ?, 1, CURRENT_TIMESTAMP)"),
                 {id, place});
    } else {
        cnn.exec(QStringLiteral("UPDATE DataFileIdentity SET Inuse = 1 WHERE Fileid = ?"), {id});
    }
    tx.commit();
    return id.trimmed();
}

DocumentTrails ReadDocumentTrails(db::Connection &cnn, const QStringList &marks)
{
    DocumentTrails out;
    if (!hasTable(cnn, "DocumentHistory"))
        return out;
    inMarkGroups(marks, [&](const QString &list, const db::Params &params) {
        auto rs = cnn.query(QStringLiteral("SELECT Docmark, Event, Stamp FROM DocumentHistory WHERE Docmark IN ") + list,
                            params);
        while (rs.next()) {
            DocumentTrail &t = out[rs.text(0).trimmed()];
            // (An event carried from another file's history is written in small letters:
            // it tells the versions the document had, not what this file did.)
            const QString event = rs.text(1).trimmed();
            if (event == QLatin1String("D"))
                t.deleted = true;
            else if (event == QLatin1String("B"))
                t.brought = true;
            if (!rs.isNull(2))
                t.stamps.insert(rs.integer(2));
        }
        // The stamp each bears now, in its row.
        if (db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark"))) {
            auto now = cnn.query(QStringLiteral("SELECT Docmark, Changestamp FROM [Money] WHERE Changestamp IS NOT NULL AND "
                                                "Docmark IN ")
                                     + list,
                                 params);
            while (now.next())
                out[now.text(0).trimmed()].stamps.insert(now.integer(1));
        }
    });
    return out;
}

Versions CompareVersions(qint64 ourStamp, const DocumentTrail &ours, qint64 theirStamp, const DocumentTrail &theirs)
{
    if (ourStamp == theirStamp)
        return Versions::Same;
    const bool theyHadOurs = theirs.knows(ourStamp), weHadTheirs = ours.knows(theirStamp);
    if (theyHadOurs && weHadTheirs)
        return Versions::Same; // held alike in both, under either stamp
    if (theyHadOurs)
        return Versions::TheirsLater;
    if (weHadTheirs)
        return Versions::OursLater;
    return Versions::Apart;
}

QHash<QString, std::pair<qint64, DocumentVersion>> ReceiptsByMark(db::Connection &cnn, const QStringList &marks)
{
    QHash<QString, std::pair<qint64, DocumentVersion>> out;
    if (!db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark")))
        return out;
    const bool madeIn = db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Madein"));
    inMarkGroups(marks, [&](const QString &list, const db::Params &params) {
        auto rs = cnn.query(QStringLiteral("SELECT Sno, Docmark, COALESCE(Changestamp, 0), %1 FROM [Money] WHERE Docmark IN ")
                                    .arg(madeIn ? QStringLiteral("Madein") : QStringLiteral("NULL"))
                                + list,
                            params);
        while (rs.next())
            out.insert(rs.text(1).trimmed(), {rs.integer(0), {rs.text(1).trimmed(), rs.integer(2), rs.text(3).trimmed()}});
    });
    return out;
}

std::vector<HistoryRow> ReadHistoryRows(db::Connection &cnn, const QStringList &marks)
{
    std::vector<HistoryRow> out;
    if (!hasTable(cnn, "DocumentHistory"))
        return out;
    inMarkGroups(marks, [&](const QString &list, const db::Params &params) {
        auto rs = cnn.query(QStringLiteral("SELECT Kind, Docmark, Docno, Stamp, Event, Fileid, Fromfile FROM "
                                           "DocumentHistory WHERE Docmark IN ")
                                + list,
                            params);
        while (rs.next())
            out.push_back({rs.text(0).trimmed(), rs.text(1).trimmed(), rs.integer(2), rs.isNull(3) ? 0 : rs.integer(3),
                           rs.text(4).trimmed(), rs.text(5).trimmed(), rs.text(6).trimmed()});
    });
    return out;
}

namespace {

void writeHistory(db::Connection &dest, const std::vector<HistoryRow> &rows)
{
    if (rows.empty())
        return;
    db::Batch batch(dest, QStringLiteral(
                              "INSERT INTO DocumentHistory (Kind, Docmark, Docno, Stamp, Event, Fileid, Fromfile) "
                              "SELECT ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM DocumentHistory h WHERE "
                              "h.Docmark = ? AND COALESCE(h.Stamp, 0) = ? AND h.Event = ? AND COALESCE(h.Fileid, '') = ?)"));
    for (const HistoryRow &r : rows) {
        const db::Param stamp = r.stamp == 0 ? db::Param() : db::Param(r.stamp);
        const db::Param file = r.fileId.isEmpty() ? db::Param() : db::Param(r.fileId);
        const db::Param from = r.fromFile.isEmpty() ? db::Param() : db::Param(r.fromFile);
        batch.add({r.kind, r.mark, r.number, stamp, r.event, file, from, r.mark, r.stamp, r.event, r.fileId});
    }
    batch.finish();
}

} // namespace

void RecordBrought(db::Connection &dest, const std::vector<HistoryRow> &carried, const std::vector<BroughtDocument> &brought,
                   const QString &fromFile)
{
    if (!KeepsIdentities(dest))
        return;
    // What happened in the other files is kept apart from what happened here: 's', 'd',
    // 'b' (that file's, and what it carried itself).
    std::vector<HistoryRow> rows = carried;
    for (HistoryRow &r : rows) {
        r.event = r.event.toLower();
        if (r.fileId.isEmpty())
            r.fileId = fromFile;
    }
    const QString here = DataFileIdentityOf(dest);
    for (const BroughtDocument &b : brought) {
        if (!b.heldBefore)
            rows.push_back({QString::fromLatin1(kReceiptKind), b.mark, b.number, b.stamp, QStringLiteral("B"), here, fromFile});
    }
    writeHistory(dest, rows);
}

void AdoptAlikeVersions(db::Connection &dest, const std::vector<BroughtDocument> &alike)
{
    if (alike.empty() || !KeepsIdentities(dest))
        return;
    db::Batch batch(dest, QStringLiteral("UPDATE [Money] SET Changestamp = ? WHERE Sno = ? AND Docmark = ?"));
    for (const BroughtDocument &b : alike)
        batch.add({b.stamp, b.number, b.mark});
    batch.finish();
}

} // namespace raridi::common
