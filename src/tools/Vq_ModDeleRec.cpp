#include "tools/Vq_ModDeleRec.h"

#include "accounts/cashbooks/CashKept.h"
#include "common/DocumentIdentity.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/Connection.h"
#include "fees/ModSFeeReceipt.h"
#include "db/Schema.h"

#include <QTime>
#include <optional>

namespace raridi::tools {

namespace {

const QString kListColumns = QStringLiteral("SELECT Recno, Rectype, Sdate, Stime, Delby, Sno FROM DeleRec");
const QString kListOrder = QStringLiteral(" ORDER BY Sdate, Stime, Sno");

std::vector<RecycleListRow> readList(db::Connection &cnn, const QString &where, const db::Params &params)
{
    std::vector<RecycleListRow> out;
    auto rs = cnn.query(kListColumns + where + kListOrder, params);
    while (rs.next()) {
        RecycleListRow r;
        r.recordNo = rs.text("Recno");
        r.location = rs.text("Rectype");
        r.deletedAt = rs.date("Sdate").toString() + QLatin1Char(' ')
                      + rs.time("Stime").toString(QStringLiteral("hh:mm:ss AP"));
        r.deletedBy = rs.text("Delby");
        r.sno = rs.integer("Sno");
        out.push_back(std::move(r));
    }
    return out;
}

QString bare(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2).trimmed();
    return n;
}

// A name from the catalogue as SQL text: bracketed, so that a reserved word works on
// both backends.
QString sqlName(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

struct Column {
    QString name;
    QString kind;
    bool identity = false;  // numbered by a sequence (PostgreSQL)
    bool rowNumber = false; // the row's number, which the database gives (its integer key)
};
struct TableColumns {
    QString name; // as the catalogue spells it
    std::vector<Column> columns;
    const Column *find(const QString &n) const
    {
        for (const Column &c : columns)
            if (c.name.compare(n, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
};

// The columns a table has now; nothing when there is no such table.
std::optional<TableColumns> readColumns(db::Connection &cnn, const QString &table)
{
    TableColumns t;
    const QString wanted = bare(table);
    if (cnn.backend() == db::Backend::SQLite) {
        auto name = cnn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                              {wanted});
        if (!name.next())
            return std::nullopt;
        t.name = name.text(0);
        auto rs = cnn.query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {t.name});
        int keys = 0;
        while (rs.next()) {
            const bool key = rs.integer(2) > 0;
            keys += key ? 1 : 0;
            t.columns.push_back({rs.text(0), db::Schema::normaliseKind(rs.text(1)), false,
                                 key && rs.text(1).trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0});
        }
        if (keys != 1)
            for (Column &c : t.columns)
                c.rowNumber = false;
    } else {
        auto rs = cnn.query(QStringLiteral(
                                "SELECT c.table_name, c.column_name, c.data_type, c.character_maximum_length, "
                                "c.domain_name, c.is_identity FROM information_schema.columns c "
                                "WHERE c.table_schema = current_schema() AND c.table_name = lower(?) "
                                "ORDER BY c.ordinal_position"),
                            {wanted});
        while (rs.next()) {
            t.name = rs.text(0);
            const QString domain = rs.text(4).toLower();
            const QString kind = domain == QLatin1String("amount") || domain == QLatin1String("blob")
                                     ? domain
                                     : db::Schema::normaliseKind(rs.text(2), rs.isNull(3) ? -1 : int(rs.integer(3)));
            const bool identity = rs.text(5) == QLatin1String("YES");
            t.columns.push_back({rs.text(1), kind, identity, identity});
        }
        if (t.columns.empty())
            return std::nullopt;
    }
    return t;
}

[[noreturn]] void refuse(const QString &why)
{
    throw db::Error(why);
}

// A refusal's words inside the restore's own ("NO-3 Not Restored To ...: <words> ???").
QString withoutQuestion(const QString &words)
{
    QString w = words.trimmed();
    if (w.endsWith(QLatin1String("???")))
        w.chop(3);
    return w.trimmed();
}

// A stored text as a value of the column's kind; `field` names it in a refusal.
db::Param valueFor(const Column &c, const QString &text, const QString &field)
{
    const QString &k = c.kind;
    if (k == QLatin1String("integer") || k == QLatin1String("bigint") || k == QLatin1String("smallint")
        || k == QLatin1String("amount")) {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        if (!ok)
            refuse(QStringLiteral("%1 is not a whole number for %2").arg(text, field));
        return db::Param(v);
    }
    if (k == QLatin1String("double")) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            refuse(QStringLiteral("%1 is not a number for %2").arg(text, field));
        return db::Param(v);
    }
    if (k == QLatin1String("blob")) {
        const auto decoded = QByteArray::fromHex(text.toLatin1());
        return db::Param(decoded);
    }
    if (k == QLatin1String("date")) {
        const Date d = Date::fromIso(text);
        if (d.isNull())
            refuse(QStringLiteral("%1 is not a date for %2").arg(text, field));
        return db::Param(d);
    }
    return db::Param(text);
}

// Writes the rows of one stored table. A detail row's own number, which the database gave
// it (a ledger line's Detailno), that a row written since the delete took is given afresh:
// the line is written back after the ones made meanwhile.
void insertRows(db::Connection &cnn, const common::RecycleTable &stored, std::vector<QString> &identityTables,
                bool detail = false)
{
    const auto table = readColumns(cnn, stored.table);
    if (!table)
        refuse(QStringLiteral("Table %1 is no longer in the data file").arg(bare(stored.table)));
    bool hasIdentity = false;
    for (const Column &c : table->columns)
        hasIdentity = hasIdentity || c.identity;
    for (const QStringList &row : stored.rows) {
        QStringList names, marks;
        db::Params params;
        for (qsizetype i = 0; i < stored.fields.size() && i < row.size(); ++i) {
            const QString value = row[i].trimmed();
            if (value.isEmpty())
                continue;
            const Column *c = table->find(stored.fields[i].trimmed());
            if (!c)
                continue; // a column the table no longer has
            if (detail && c->rowNumber && c->name.compare(bare(stored.keyField), Qt::CaseInsensitive) != 0
                && cnn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(sqlName(table->name), sqlName(c->name)),
                              {valueFor(*c, value, stored.fields[i].trimmed())})
                       .isValid())
                continue;
            names << sqlName(c->name);
            marks << QStringLiteral("?");
            params.push_back(valueFor(*c, value, stored.fields[i].trimmed()));
        }
        if (names.isEmpty())
            continue;
        cnn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(sqlName(table->name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 params);
    }
    if (hasIdentity)
        identityTables.push_back(table->name);
    // Ledger lines, voucher headers or accounts back: the cash books read their days again.
    for (const char *cash : {"Voucherdetail", "Voucher", "Party"})
        if (table->name.compare(QLatin1String(cash), Qt::CaseInsensitive) == 0)
            accounts::cashKeptDropped(cnn);
}

// PostgreSQL numbers new rows of a table with an identity column from a sequence that
// does not see rows written with their own number: move it past them.
void advanceIdentities(db::Connection &cnn, const std::vector<QString> &tables)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return;
    for (const QString &t : tables) {
        const auto cols = readColumns(cnn, t);
        if (!cols)
            continue;
        for (const Column &c : cols->columns) {
            if (!c.identity)
                continue;
            cnn.query(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                     "GREATEST((SELECT MAX(%1) FROM %2), 1))")
                          .arg(sqlName(c.name), sqlName(cols->name)),
                      {cols->name, c.name});
        }
    }
}

// The rows of a stored table that hold the key now; names checked against the catalogue.
qint64 countByKey(db::Connection &cnn, const QString &table, const QString &field, const QString &key, int keyType)
{
    const auto cols = readColumns(cnn, table);
    if (!cols)
        refuse(QStringLiteral("Table %1 is no longer in the data file").arg(bare(table)));
    const Column *c = cols->find(bare(field));
    if (!c)
        refuse(QStringLiteral("Table %1 has no field %2").arg(cols->name, bare(field)));
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(sqlName(cols->name), sqlName(c->name)),
                      {common::recycleKeyParam(key, keyType)})
        .toLongLong();
}

} // namespace

std::vector<RecycleListRow> readRecycleBinList(db::Connection &cnn, const RecycleListCriteria &criteria)
{
    QStringList conditions;
    db::Params params;
    if (!criteria.location.trimmed().isEmpty()) {
        conditions << QStringLiteral("upper(trim(Rectype)) = upper(?)");
        params.push_back(criteria.location.trimmed());
    }
    if (!criteria.from.isNull()) {
        conditions << QStringLiteral("Sdate >= ?");
        params.push_back(criteria.from);
    }
    if (!criteria.to.isNull()) {
        conditions << QStringLiteral("Sdate <= ?");
        params.push_back(criteria.to);
    }
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return readList(cnn, where, params);
}

std::vector<RecycleListRow> readAllRecycleBinEntries(db::Connection &cnn)
{
    return readList(cnn, QString(), {});
}

QString recycleLocationListQuery()
{
    return QStringLiteral("Select Distinct Rectype As B From DeleRec Order By Rectype");
}

namespace {

// One run of the restore's transaction; one that met another desktop's save (Contention)
// is left to restoreRecycleEntry to run again.
RestoreOutcome restoreRecycleEntryOnce(db::Connection &cnn, qint64 sno, QString &number, QString &location)
{
    RestoreOutcome out;
    try {
        db::Transaction tx(cnn);
        auto entry = common::readRecycleEntry(cnn, sno);
        if (!entry)
            return out; // purged or restored meanwhile
        // A receipt comes back as the receipt it was: its identity as the bin keeps it.
        common::KeepRecycledIdentity(*entry);
        number = entry->recordNo;
        location = entry->location;
        const common::RecycleTable &master = entry->master;
        if (master.table.isEmpty() || master.fields.isEmpty() || master.rows.empty())
            return out;
        // The claim: of two desktops restoring this entry, one removes its row; the
        // other waits for it and then finds nothing to remove.
        if (cnn.exec(QStringLiteral("DELETE FROM DeleRec WHERE Sno = ?"), {sno}) == 0)
            return out;
        if (const common::RestoreFirstStep first = common::restoreFirstStepFor(master.table))
            first(cnn);
        const bool taken = countByKey(cnn, master.table, master.keyField, entry->recordNo, master.keyType) != 0;
        // What stands in a receipt's way: its number given to another receipt since (both
        // named), or the receipt itself here again.
        const QString clash = common::RecycledReceiptClash(cnn, *entry, taken);
        if (taken) {
            out.status = RestoreOutcome::Exists;
            out.message = QStringLiteral("NO-%1 Exists In %2 ???").arg(number, location);
            if (!clash.isEmpty())
                out.message += QLatin1Char('\r') + clash;
            return out; // rolled back: the entry stays
        }
        if (!clash.isEmpty())
            refuse(clash);
        // A receipt's number is taken as a receipt screen takes it: one that a screen shows
        // for a receipt it is taking (on this desktop or another) stays in the bin, and a
        // screen asking for it meanwhile waits for the restore's end and then finds it here.
        if (common::IsRecycledReceipt(*entry)
            && !common::TakeKeyInSave(cnn, QStringLiteral("Sno"), QString::fromLatin1(fees::kReceiptReservationTable),
                                      entry->recordNo))
            refuse(QStringLiteral("a receipt screen shows that number for a receipt it is taking: restore it once that "
                                  "receipt is saved or left"));
        // The masters it names are taken as its save takes them: one deleted while it lay
        // in the bin (or at this moment on another desktop) keeps it there.
        if (const auto gone = common::takeMastersForUse(cnn, common::mastersNamedBy(*entry)))
            refuse(withoutQuestion(*gone));
        std::vector<QString> identityTables;
        insertRows(cnn, master, identityTables);
        for (const common::RecycleTable &detail : entry->details) {
            if (detail.table.isEmpty() || detail.fields.isEmpty() || detail.rows.empty())
                continue;
            // A row kept under a key of its own (a student's ledger account) comes back
            // only while nothing else holds that key.
            if (!detail.keyValue.isEmpty() && !detail.keyField.isEmpty()
                && countByKey(cnn, detail.table, detail.keyField, detail.keyValue, detail.keyType) != 0) {
                const QString words = common::restoreKeyNameFor(detail.table);
                refuse(words.isEmpty()
                           ? QStringLiteral("%1 %2 is in use in %3").arg(detail.keyField, detail.keyValue, bare(detail.table))
                           : QStringLiteral("%1 %2 Is In Use").arg(words, detail.keyValue));
            }
            insertRows(cnn, detail, identityTables, true);
        }
        advanceIdentities(cnn, identityTables);
        QString note;
        if (const common::RestoreStepWithNote step = common::restoreStepWithNoteFor(master.table))
            note = step(cnn, *entry);
        if (common::IsRecycledReceipt(*entry))
            common::RecordRestored(cnn, entry->recordNo.trimmed().toLongLong());
        common::WriteUserLog(cnn, location, number, QStringLiteral("Restored"));
        tx.commit();
        out.status = RestoreOutcome::Restored;
        out.message = QStringLiteral("NO-%1 Restored To %2 Successfully !!!").arg(number, location);
        if (!note.isEmpty())
            out.message += QLatin1Char('\r') + note;
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &e) {
        out.status = RestoreOutcome::Failed;
        out.message = QStringLiteral("NO-%1 Not Restored To %2: %3 ???").arg(number, location, e.message());
    } catch (const std::exception &e) { // a restore step's own failure
        out.status = RestoreOutcome::Failed;
        out.message = QStringLiteral("NO-%1 Not Restored To %2: %3 ???").arg(number, location, QString::fromUtf8(e.what()));
    }
    return out;
}

} // namespace

RestoreOutcome restoreRecycleEntry(db::Connection &cnn, qint64 sno)
{
    QString number, location;
    try {
        return db::retrying(cnn, [&] { return restoreRecycleEntryOnce(cnn, sno, number, location); });
    } catch (const db::Contention &c) {
        RestoreOutcome out;
        out.status = RestoreOutcome::Failed;
        out.message = QStringLiteral("NO-%1 Not Restored To %2: %3 ???").arg(number, location, c.message());
        return out;
    }
}

int purgeRecycleEntries(db::Connection &cnn, const std::vector<qint64> &snos)
{
    int removed = 0;
    db::Transaction tx(cnn);
    for (qint64 sno : snos) {
        auto rs = cnn.query(QStringLiteral("SELECT Rectype, Recno FROM DeleRec WHERE Sno = ?"), {sno});
        if (!rs.next())
            continue;
        const QString location = rs.text("Rectype");
        const QString number = rs.text("Recno");
        if (cnn.exec(QStringLiteral("DELETE FROM DeleRec WHERE Sno = ?"), {sno}) == 0)
            continue;
        common::WriteUserLog(cnn, location, number, QStringLiteral("Purged"));
        ++removed;
    }
    tx.commit();
    return removed;
}

} // namespace raridi::tools
