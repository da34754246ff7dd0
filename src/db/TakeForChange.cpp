#include "db/TakeForChange.h"
#include "db/Schema.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>

namespace raridi::db {

namespace {

void requireTransaction(const Connection &cnn)
{
    if (!cnn.inTransaction())
        throw Error(QStringLiteral("A document is taken for a change only inside a transaction"));
}

} // namespace

bool takeForChange(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                   const Params &params)
{
    requireTransaction(cnn);
    return cnn.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(table, keyColumn, where), params) > 0;
}

Taken takeAsShown(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                  const Params &params, qint64 shownStamp)
{
    requireTransaction(cnn);
    // The stamp is judged in the statement that takes the row: on PostgreSQL a second
    // desktop waiting for the row judges it again as the first one left it.
    Params p = params;
    p.push_back(shownStamp);
    const QString stamp = QString::fromLatin1(kChangeStampColumn);
    if (cnn.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE (%3) AND COALESCE(%4, 0) = ?").arg(table, keyColumn, where, stamp), p)
        > 0)
        return Taken::AsShown;
    // Not as shown: still there under another stamp (taken all the same, so that what
    // the caller reads next stands), or gone.
    return takeForChange(cnn, table, keyColumn, where, params) ? Taken::Changed : Taken::Gone;
}

std::optional<QString> refusalUnlessAsShown(Connection &cnn, const QString &table, const QString &keyColumn, qint64 key,
                                            std::optional<qint64> shownStamp, const QString &what)
{
    if (!shownStamp
        || takeAsShown(cnn, table, keyColumn, keyColumn + QStringLiteral(" = ?"), {key}, *shownStamp) == Taken::AsShown)
        return std::nullopt;
    return changedOnAnotherDesktop(what);
}

qint64 stampChange(Connection &cnn, const QString &table, const QString &where, const Params &params)
{
    requireTransaction(cnn);
    const qint64 stamp = newChangeStamp();
    Params p{stamp};
    p.insert(p.end(), params.begin(), params.end());
    cnn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, QString::fromLatin1(kChangeStampColumn), where), p);
    return stamp;
}

qint64 newChangeStamp()
{
    // 62 bits: never 0, never negative, and two saves drawing the same is not to be met.
    return qint64(QRandomGenerator::system()->generate64() >> 2) + 1;
}

QString changedOnAnotherDesktop(const QString &what)
{
    return QStringLiteral("%1 was changed or deleted on another desktop since this screen showed it: show it again ???").arg(what);
}

// ---- The stamp moved by the database itself ----------------------------------------

namespace {

const QString kStampColumn = QStringLiteral("changestamp");

// The columns of a stamped table that other documents write (a bill's Paid, which its
// receipts and discount entries settle): the stamp is of the document's own last change.
bool writtenByOthers(const QString &table, const QString &column)
{
    // A document's identity (its mark and the file it was made in, DocumentMarks.h) is
    // no change of it either.
    if (column == QLatin1String("docmark") || column == QLatin1String("madein"))
        return true;
    return table == QLatin1String("studentfeestruct") && column == QLatin1String("paid");
}

// PostgreSQL's fresh stamp, as newChangeStamp draws it (above 0, 62 bits), and the
// triggers' function: a row inserted without a stamp, or written with its stamp left as
// it was, is given a fresh one.
const QString kPostgresStampFunctions = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION raridi_new_stamp() RETURNS bigint LANGUAGE sql VOLATILE AS
$$SELECT floor(random() * 4611686018427387903)::bigint + 1$$;
CREATE OR REPLACE FUNCTION raridi_stamp_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF NEW.changestamp IS NULL THEN
      NEW.changestamp := raridi_new_stamp();
    END IF;
  ELSIF NEW.changestamp IS NOT DISTINCT FROM OLD.changestamp THEN
    NEW.changestamp := raridi_new_stamp();
  END IF;
  RETURN NEW;
END
$$;
)SQL");

QString freshStamp(Backend backend)
{
    return backend == Backend::SQLite ? QStringLiteral("((random() & 4611686018427387903) + 1)")
                                      : QStringLiteral("raridi_new_stamp()");
}

struct StampTriggers {
    QString table;       // lower case
    QString insertName, insertSql;
    QString updateName, updateSql;
};

// The triggers of each table of `tables` that has a Changestamp column. Names and columns
// in lower case, so that both backends give the same marks for the same columns.
std::vector<StampTriggers> triggersFor(Backend backend, const Catalogue &tables)
{
    std::vector<StampTriggers> out;
    for (const TableInfo &t : tables.tables) {
        if (!t.column(kStampColumn) || t.columns.empty())
            continue;
        const QString table = t.name.toLower();
        QStringList watched;
        // The first column is the key: the document's number, which takeForChange
        // writes to itself to take the row.
        for (size_t i = 1; i < t.columns.size(); ++i) {
            const QString c = t.columns[i].name.toLower();
            if (c != kStampColumn && !writtenByOthers(table, c))
                watched << QLatin1Char('[') + c + QLatin1Char(']');
        }
        if (watched.isEmpty())
            continue;
        // In name order: a column added by an upgrade comes last in the file, not where
        // the template has it.
        watched.sort();
        StampTriggers s;
        s.table = table;
        const QString ref = QLatin1Char('[') + table + QLatin1Char(']');
        s.insertName = table + QStringLiteral("_stamp_new");
        QString update;
        if (backend == Backend::SQLite) {
            s.insertSql = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 FOR EACH ROW "
                                         "WHEN NEW.changestamp IS NULL BEGIN "
                                         "UPDATE %2 SET changestamp = %3 WHERE rowid = NEW.rowid; END")
                              .arg(s.insertName, ref, freshStamp(backend));
            update = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %3 ON %2 FOR EACH ROW "
                                    "WHEN NEW.changestamp IS OLD.changestamp BEGIN "
                                    "UPDATE %2 SET changestamp = %4 WHERE rowid = NEW.rowid; END")
                         .arg(QStringLiteral("%1"), ref, watched.join(QStringLiteral(", ")), freshStamp(backend));
        } else {
            s.insertSql = QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW "
                                         "EXECUTE FUNCTION raridi_stamp_change()")
                              .arg(s.insertName, ref);
            update = QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE UPDATE OF %3 ON %2 FOR EACH ROW "
                                    "EXECUTE FUNCTION raridi_stamp_change()")
                         .arg(QStringLiteral("%1"), ref, watched.join(QStringLiteral(", ")));
        }
        // The mark: what the trigger watches and does (and, on PostgreSQL, the function it runs).
        QCryptographicHash h(QCryptographicHash::Md5);
        h.addData(update.toUtf8());
        if (backend == Backend::PostgreSQL)
            h.addData(kPostgresStampFunctions.toUtf8());
        s.updateName = table + QStringLiteral("_stamp_") + QString::fromLatin1(h.result().toHex().left(8));
        s.updateSql = update.arg(s.updateName);
        out.push_back(std::move(s));
    }
    return out;
}

// The data file's triggers, lower-case name -> lower-case table.
QHash<QString, QString> triggersOfFile(Connection &cnn)
{
    QHash<QString, QString> have;
    Recordset rs = cnn.query(cnn.backend() == Backend::SQLite
                                 ? QStringLiteral("SELECT lower(name), lower(tbl_name) FROM sqlite_master WHERE type = 'trigger'")
                                 : QStringLiteral("SELECT lower(t.tgname), lower(c.relname) FROM pg_trigger t "
                                                  "JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                  "WHERE NOT t.tgisinternal AND n.nspname = current_schema()"));
    while (rs.next())
        have.insert(rs.text(0), rs.text(1));
    return have;
}

// What is to be done on each table: its triggers missing, or an earlier shape's left.
struct StampWork {
    const StampTriggers *wanted = nullptr;
    bool insertMissing = false, updateMissing = false;
    QStringList stale;
};

std::vector<StampWork> workFor(const std::vector<StampTriggers> &wanted, const QHash<QString, QString> &have)
{
    std::vector<StampWork> out;
    for (const StampTriggers &w : wanted) {
        StampWork work{&w, !have.contains(w.insertName), !have.contains(w.updateName), {}};
        const QString ours = w.table + QStringLiteral("_stamp_");
        for (auto it = have.cbegin(); it != have.cend(); ++it)
            if (it.value() == w.table && it.key().startsWith(ours) && it.key() != w.insertName && it.key() != w.updateName)
                work.stale << it.key();
        if (work.insertMissing || work.updateMissing || !work.stale.isEmpty())
            out.push_back(std::move(work));
    }
    return out;
}

StampTriggerReport makeStampTriggers(Connection &cnn, const std::vector<StampWork> &work)
{
    StampTriggerReport report;
    if (work.empty())
        return report;
    const bool postgres = cnn.backend() == Backend::PostgreSQL;
    const auto bounded = [&] {
        // A table that a desktop's save holds is left for the next opening rather than waited for.
        if (postgres)
            cnn.execScript(QStringLiteral("SET LOCAL lock_timeout = 5000"));
    };
    if (postgres) {
        try {
            Transaction tx(cnn);
            bounded();
            cnn.execScript(kPostgresStampFunctions);
            tx.commit();
        } catch (const Error &e) {
            report.refused << QStringLiteral("raridi_stamp_change: ") + e.message();
            return report;
        }
    }
    for (const StampWork &w : work) {
        const QString ref = QLatin1Char('[') + w.wanted->table + QLatin1Char(']');
        try {
            Transaction tx(cnn);
            bounded();
            for (const QString &name : w.stale)
                cnn.execScript(postgres ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, ref)
                                        : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
            if (w.insertMissing)
                cnn.execScript(w.wanted->insertSql);
            if (w.updateMissing)
                cnn.execScript(w.wanted->updateSql);
            // A table without its triggers until now: its rows that have no stamp (an
            // earlier release's, or rows from before stamps were kept) get one.
            if (w.insertMissing)
                cnn.exec(QStringLiteral("UPDATE %1 SET changestamp = %2 WHERE changestamp IS NULL")
                             .arg(ref, freshStamp(cnn.backend())));
            tx.commit();
            report.made << w.wanted->table;
        } catch (const Error &e) {
            report.refused << w.wanted->table + QStringLiteral(": ") + e.message();
        }
    }
    return report;
}

} // namespace

QHash<QString, QString> dataFileTriggers(Connection &cnn) { return triggersOfFile(cnn); }

QStringList stampTriggerStatements(Backend backend, const Catalogue &tables)
{
    QStringList out;
    if (backend == Backend::PostgreSQL)
        out << kPostgresStampFunctions;
    for (const StampTriggers &s : triggersFor(backend, tables))
        out << s.insertSql << s.updateSql;
    return out;
}

StampTriggerReport keepStampsMoving(Connection &cnn, const Catalogue &tables)
{
    const std::vector<StampTriggers> wanted = triggersFor(cnn.backend(), tables);
    return makeStampTriggers(cnn, workFor(wanted, triggersOfFile(cnn)));
}

StampTriggerReport keepStampsMoving(Connection &cnn)
{
    const QHash<QString, QString> have = triggersOfFile(cnn);
    // A file that has every trigger the template's tables ask for, and none of an earlier
    // shape, is as it should be: its tables are not read.
    if (workFor(triggersFor(cnn.backend(), Schema::templateCatalogue()), have).empty())
        return {};
    const std::vector<StampTriggers> wanted = triggersFor(cnn.backend(), Schema::readCatalogue(cnn));
    return makeStampTriggers(cnn, workFor(wanted, have));
}

} // namespace raridi::db
