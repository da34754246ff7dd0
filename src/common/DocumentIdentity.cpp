/*
 * Follows receipts across data files by a mark that stays with the document and a stamp that tells
 * its versions apart. ReadDocumentTrails gathers the stamps a file has known for each mark, and
 * CompareVersions sets two such trails against each other to tell which file has the later
 * version. After an import RecordBrought writes the history into the receiving file, under the
 * identity that DataFileIdentityOf ties to the file's place. The recycle bin's routines keep the
 * mark through deletion and restoring, so that a receipt does not come back twice. The routines
 * look for the columns they need first, and a data file without them gets an empty answer or no
 * change.
 */
#include "common/DocumentIdentity.h"

#include "db/DocumentMarks.h"
#include "db/Schema.h"
#include "ui/Msg.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace raridi::common {

namespace {

// The most marks put into one statement, each being a parameter of its own.
constexpr int kMarksAStatement = 400;

// Where the file lies: its path (SQLite), or the database itself (PostgreSQL: its own
// number on the server, which a copy of it, restored or made from it, never has).
QString placeOf(db::Connection &cnn)
{
    if (cnn.backend() == db::Backend::SQLite) {
        const QFileInfo f(cnn.info().path);
        // The canonical path resolves links, so a file reached through a link and directly has one
        // place. Qt answers an empty path for a file that is not there, and then the absolute path
        // serves.
        const QString canonical = f.canonicalFilePath();
        return canonical.isEmpty() ? f.absoluteFilePath() : canonical;
    }
    return cnn.scalar(QStringLiteral("SELECT CAST(oid AS VARCHAR(20)) || '/' || datname FROM pg_database WHERE datname = "
                                     "current_database()"))
        .toString();
}

QString newIdentity()
{
    // 128 random bits from the system's generator, written as 32 hexadecimal digits. Each half is
    // padded with zeros to 16, so that the length is the same for every identity.
    const quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
    return QStringLiteral("%1%2").arg(a, 16, 16, QLatin1Char('0')).arg(b, 16, 16, QLatin1Char('0'));
}

// Each group of marks as a list of '?' and its parameters.
template <typename Each>
void inMarkGroups(const QStringList &marks, Each each)
{
    // Empty and repeated marks go first, so 1000 different marks make groups of 400, 400 and 200.
    // With no marks left `each` is not called at all, and no statement with an empty "IN ()" is
    // sent.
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
    // A table is known by its columns, so this answers rightly just for tables that have Fileid or
    // Docmark, as the two asked for here do.
    return db::Schema::hasColumn(cnn, QString::fromLatin1(table), QStringLiteral("Fileid"))
           || db::Schema::hasColumn(cnn, QString::fromLatin1(table), QStringLiteral("Docmark"));
}

} // namespace

bool KeepsIdentities(db::Connection &cnn)
{
    // Both are needed: the mark in the receipt's row and the table that records what happened to
    // it.
    return db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark"))
           && hasTable(cnn, "DocumentHistory");
}

QString ReadDataFileIdentity(db::Connection &cnn)
{
    if (!hasTable(cnn, "DataFileIdentity"))
        return {};
    // Reads without comparing the place or writing anything: a copied file still answers with the
    // identity it was copied with until DataFileIdentityOf has run on it. MIN gives one row even
    // when no identity is in use, which becomes an empty text.
    return cnn.scalar(QStringLiteral("SELECT MIN(Fileid) FROM DataFileIdentity WHERE Inuse = 1")).toString().trimmed();
}

// May write: when the identity in use belongs to another place, the file changes to the one of its
// present place. A file used at place X, then at Y, then at X again bears its first identity, a
// new one, and the first again.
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
    // The old row is taken out of use before another is put in, in one transaction, so that the
    // file does not end up with two identities in use or with none.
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
            // The entry is made at the first row read for a mark; a mark with neither history nor
            // a stamped receipt has no entry in the answer.
            DocumentTrail &t = out[rs.text(0).trimmed()];
            // (An event carried from another file's history is written in small letters:
            // it tells the versions the document had, not what this file did.)
            const QString event = rs.text(1).trimmed();
            if (event == QLatin1String("D"))
                t.deleted = true;
            else if (event == QLatin1String("B"))
                t.brought = true;
            // An event without a stamp still counts for deleted or brought, but adds no version to
            // the trail.
            if (!rs.isNull(2))
                t.stamps.insert(rs.integer(2));
        }
        // The stamp each bears now, in its row.
        if (db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark"))) {
            // The present stamp is added from the receipt itself, so the trail knows the current
            // version even when no history row tells of it.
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
    // The file whose trail knows the other's present stamp has moved on from it. With our stamp 5
    // and theirs 9, if they know 5 and we do not know 9, theirs is later. If each file changed the
    // receipt by itself, to 7 and to 9, neither knows the other's stamp and the versions are
    // apart.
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
        // A file without Madein selects NULL in its place, so the columns keep their positions. A
        // receipt without a stamp counts as stamp 0.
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
        // A missing stamp is carried as 0, and writeHistory turns 0 back into NULL.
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
    // A row already there is not written again, so repeating an import does not double the
    // history. The comparison goes through COALESCE because NULL equals nothing in SQL, not even
    // another NULL; that is why the last four parameters are the plain stamp 0 and empty text
    // where the inserted ones are NULL.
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
        // The small letter keeps another file's deletion from counting as one made here:
        // ReadDocumentTrails takes 'D' for deleted but reads just the stamp of a 'd'. Rows that
        // were already carried once stay as they are.
        r.event = r.event.toLower();
        // An event that names no file is put down to the file it was carried from.
        if (r.fileId.isEmpty())
            r.fileId = fromFile;
    }
    const QString here = DataFileIdentityOf(dest);
    for (const BroughtDocument &b : brought) {
        // A document that was here before the import gets no 'B', so broughtCondition goes on
        // treating it as this file's own unless an earlier 'B' says otherwise.
        if (!b.heldBefore)
            rows.push_back({QString::fromLatin1(kReceiptKind), b.mark, b.number, b.stamp, QStringLiteral("B"), here, fromFile});
    }
    writeHistory(dest, rows);
}

void AdoptAlikeVersions(db::Connection &dest, const std::vector<BroughtDocument> &alike)
{
    if (alike.empty() || !KeepsIdentities(dest))
        return;
    // Gives the receipt the stamp of the version it equals, so that CompareVersions finds the two
    // the same at its first test. Number and mark must both match: a number that now belongs to
    // another receipt is left untouched.
    db::Batch batch(dest, QStringLiteral("UPDATE [Money] SET Changestamp = ? WHERE Sno = ? AND Docmark = ?"));
    for (const BroughtDocument &b : alike)
        batch.add({b.stamp, b.number, b.mark});
    batch.finish();
}

namespace {

// The condition, over a row of [Money], that an import brought it here.
QString broughtCondition(db::Connection &cnn)
{
    // The condition names [Money] itself, so the query it is put into must use that table without
    // an alias. Just the capital 'B' counts, since 'b' tells of an import into some other file.
    if (KeepsIdentities(cnn))
        return QStringLiteral("EXISTS (SELECT 1 FROM DocumentHistory h WHERE h.Docmark = [Money].Docmark AND h.Event = 'B')");
    // Without identities the list of imported numbers decides. With neither record the condition
    // is empty, and each caller has to handle that.
    if (db::Schema::hasColumn(cnn, QStringLiteral("ImportedReceipt"), QStringLiteral("Sno")))
        return QStringLiteral("EXISTS (SELECT 1 FROM ImportedReceipt i WHERE i.Sno = [Money].Sno)");
    return {};
}

} // namespace

bool BroughtByAnImport(db::Connection &cnn, qint64 number)
{
    const QString brought = broughtCondition(cnn);
    return !brought.isEmpty()
           && cnn.scalar(QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = ? AND ") + brought, {number}).isValid();
}

QString OwnReceiptCondition(db::Connection &cnn)
{
    const QString brought = broughtCondition(cnn);
    // Empty when the file keeps no record of imports: the caller must then leave out the whole
    // condition, its AND included.
    return brought.isEmpty() ? QString() : QStringLiteral("NOT ") + brought;
}

namespace {

bool hasIndex(db::Connection &cnn, const char *name)
{
    // PostgreSQL stores unquoted names in small letters, so the name asked for is lowered; SQLite
    // keeps the spelling, so there both sides are.
    return cnn.scalar(cnn.backend() == db::Backend::SQLite
                          ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)")
                          : QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = "
                                           "lower(?)"),
                      {QString::fromLatin1(name)})
        .isValid();
}

} // namespace

QString KeepReceiptMarksOnce(db::Connection &cnn)
{
    // With this index in place the search for copies is skipped, and what remains is to drop
    // Money_Docmark.
    if (hasIndex(cnn, "Money_Docmark_Once")) {
        if (hasIndex(cnn, "Money_Docmark")) {
            // Never behind another desktop's work for long: a table it holds is left for
            // the next opening.
            try {
                db::Transaction tx(cnn);
                // The limit is in milliseconds, two seconds, and SET LOCAL lets it end with the
                // transaction, so it has to come after the transaction's start.
                if (cnn.backend() == db::Backend::PostgreSQL)
                    cnn.execScript(QStringLiteral("SET LOCAL lock_timeout = 2000"));
                cnn.exec(QStringLiteral("DROP INDEX Money_Docmark"));
                tx.commit();
            } catch (const db::Error &) {
            }
        }
        return {};
    }
    if (!db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark")))
        return {};
    QStringList copies;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Docmark, Sno FROM [Money] WHERE Docmark IN (SELECT Docmark FROM [Money] "
                                           "WHERE Docmark IS NOT NULL GROUP BY Docmark HAVING COUNT(*) > 1) ORDER BY Docmark, Sno"));
        QString mark;
        QStringList numbers;
        // Closes the group of one mark: numbers 12, 40 and 41 become "Receipts 12, 40 and 41". It
        // relies on the rows coming sorted by mark, and on each mark having at least two rows, so
        // that a number is left after the last is taken.
        const auto name = [&] {
            if (numbers.isEmpty())
                return;
            const QString last = numbers.takeLast();
            copies << QStringLiteral("Receipts %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
            numbers.clear();
        };
        while (rs.next()) {
            if (rs.text(0) != mark)
                name();
            mark = rs.text(0);
            numbers << QString::number(rs.integer(1));
        }
        // The last group has no following mark to close it. With no rows at all the list is empty
        // and nothing is added.
        name();
    }
    if (copies.isEmpty())
        return {};
    copies = ui::firstNamed(copies);
    return QStringLiteral("Some receipts of this data file are copies of one receipt (they bear one identity), so that no "
                          "import can tell them apart:\r%1\rFor each: if the pupil paid once, delete the copy taken in "
                          "error (Fees > Money Receipt); if she paid twice, delete one of them and take that payment again, "
                          "so that it has an identity of its own. The file is checked again at its next opening.")
        .arg(copies.join(QLatin1Char('\r')));
}

namespace {

// The value of a stored field of the entry's first master row, trimmed (empty: none).
QString storedValue(const RecycleTable &t, const char *field)
{
    if (t.rows.empty())
        return {};
    // Stops at the shorter of the two lists, as a row may hold fewer values than there are fields.
    // A missing field, a short row and a blank value all give an empty text.
    for (qsizetype i = 0; i < t.fields.size() && i < t.rows.front().size(); ++i)
        if (t.fields.at(i).trimmed().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return t.rows.front().at(i).trimmed();
    return {};
}

bool isMoney(const QString &table)
{
    QString t = table.trimmed();
    // The table may be stored with or without brackets: "[Money]" and "money" are both taken.
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        t = t.mid(1, t.size() - 2).trimmed();
    return t.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0;
}

// "receipt 33 of ASHA KUMARI (Adm No. 1), 100.00 on 15/06/2024"
QString receiptNamed(db::Connection &cnn, qint64 number, qint64 admissionNo, const Money &amount, const Date &date)
{
    // The name is looked up as it is now, not as it was at the deletion, so a pupil deleted since
    // has none.
    const QString pupil = cnn.scalar(QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = ?"), {admissionNo})
                              .toString()
                              .trimmed();
    return QStringLiteral("receipt %1 of %2 (Adm No. %3), %4 on %5")
        .arg(number)
        .arg(pupil.isEmpty() ? QStringLiteral("a pupil no longer here") : pupil)
        .arg(admissionNo)
        .arg(amount.toString(), date.toString());
}

} // namespace

bool IsRecycledReceipt(const RecycleEntry &entry)
{
    return isMoney(entry.master.table) && !entry.master.rows.empty();
}

DocumentVersion RecycledVersion(const RecycleEntry &entry)
{
    if (!IsRecycledReceipt(entry))
        return {};
    const qint64 stamp = storedValue(entry.master, "Changestamp").toLongLong();
    QString mark = storedValue(entry.master, "Docmark");
    // An entry stored without a mark gets one worked out from its number and stamp, so these two
    // must still be as they were stored.
    if (mark.isEmpty())
        mark = db::legacyDocumentMark(entry.recordNo.trimmed().toLongLong(), stamp);
    return {mark, stamp, storedValue(entry.master, "Madein")};
}

void KeepRecycledIdentity(RecycleEntry &entry)
{
    if (!IsRecycledReceipt(entry) || !storedValue(entry.master, "Docmark").isEmpty())
        return;
    // Taken before the entry is changed. Once the mark is stored, RecycledVersion reads it from
    // the row and no longer works it out.
    const QString mark = RecycledVersion(entry).mark;
    qsizetype at = -1;
    for (qsizetype i = 0; i < entry.master.fields.size(); ++i)
        if (entry.master.fields.at(i).trimmed().compare(QLatin1String("Docmark"), Qt::CaseInsensitive) == 0)
            at = i;
    if (at < 0) {
        entry.master.fields << QStringLiteral("Docmark");
        at = entry.master.fields.size() - 1;
    }
    for (QStringList &row : entry.master.rows) {
        // Short rows are filled up so that the mark lands under its own field: with five fields
        // the new one is at 5, and a row of three values gets three empty ones before the mark
        // goes in.
        while (row.size() <= at)
            row << QString();
        row[at] = mark;
    }
}

void RecordRestored(db::Connection &cnn, qint64 number)
{
    if (!KeepsIdentities(cnn))
        return;
    const QString here = DataFileIdentityOf(cnn);
    // The row is built from the receipt in [Money], so it must be back there before this is
    // called; otherwise, or when it has no mark, nothing is written.
    cnn.exec(QStringLiteral("INSERT INTO DocumentHistory (Kind, Docmark, Docno, Stamp, Event, Fileid) SELECT ?, Docmark, Sno, "
                            "Changestamp, 'R', ? FROM [Money] WHERE Sno = ? AND Docmark IS NOT NULL"),
             {QString::fromLatin1(kReceiptKind), here.isEmpty() ? db::Param() : db::Param(here), number});
}

QString RecycledReceiptClash(db::Connection &cnn, const RecycleEntry &entry, bool numberTaken)
{
    const DocumentVersion kept = RecycledVersion(entry);
    if (kept.isNull() || !db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Docmark")))
        return {};
    const qint64 number = entry.recordNo.trimmed().toLongLong();
    // The stored values are text: the amount a whole number of paise, so 10000 reads as 100.00,
    // and the date in ISO form.
    const QString deleted = receiptNamed(cnn, number, storedValue(entry.master, "Admissionno").toLongLong(),
                                         Money::fromPaise(storedValue(entry.master, "Amount").toLongLong()),
                                         Date::fromIso(storedValue(entry.master, "Sdate")));
    // The receipt itself, here again (under whatever number).
    const auto again = ReceiptsByMark(cnn, {kept.mark});
    if (const auto it = again.constFind(kept.mark); it != again.cend())
        return it->first == number
                   ? QStringLiteral("The deleted %1 is in the data file again: there is nothing to restore").arg(deleted)
                   : QStringLiteral("The deleted %1 is in the data file again as receipt %2: it is not restored a second "
                                    "time")
                         .arg(deleted)
                         .arg(it->first);
    // From here the receipt itself is not in the file, so a free number leaves nothing in its way.
    if (!numberTaken)
        return {};
    auto now = cnn.query(QStringLiteral("SELECT Admissionno, Amount, Sdate FROM [Money] WHERE Sno = ?"), {number});
    // The number was said to be taken, but no receipt bears it now, so there is no clash to tell
    // of.
    if (!now.next())
        return {};
    return QStringLiteral("The deleted %1 cannot come back under its number: %2 was given it since. Both stay as they "
                          "are; if the deleted payment was made, take it again as a new receipt (Fees > Money Receipt)")
        .arg(deleted, receiptNamed(cnn, number, now.integer(0), now.money(1), now.date(2)));
}

} // namespace raridi::common
