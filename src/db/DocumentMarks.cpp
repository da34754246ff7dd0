/*
 * Builds the trigger SQL for receipts' marks and history, and installs it in a data file that
 * lacks it. One list, triggers(), serves both documentMarkStatements(), which returns the SQL as
 * text, and keepDocumentMarks(), which compares the list's names with the triggers present and
 * runs that text when one is missing. hasMarks() guards both, since the statements name tables and
 * columns that an older structure may not have. Installing also fills in the marks of receipts
 * already stored, in the same transaction.
 */
#include "db/DocumentMarks.h"

#include "db/Internal.h"
#include "db/Schema.h"

namespace raridi::db {

namespace {

// The file's own identity as the triggers name it (the row of DataFileIdentity in use).
const char *kFileNow = "(SELECT fileid FROM datafileidentity WHERE inuse = 1 LIMIT 1)";

// The first function runs before the insert, so assigning to NEW is enough to store the mark. The
// second runs after the change, where the returned NULL is ignored. It writes the old stamp, not
// the new one: a change from 10 to 20 records 10 as 'S', once per mark and stamp, while 20 stays
// on the row. IS DISTINCT FROM also sees a change to or from NULL. A deletion is recorded even
// when the stamp is NULL.
const QString kPostgresFunctions = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION raridi_identity_mark() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.docmark IS NULL THEN
    NEW.docmark := md5(random()::text || clock_timestamp()::text || txid_current()::text);
    IF NEW.madein IS NULL THEN
      NEW.madein := (SELECT fileid FROM datafileidentity WHERE inuse = 1 LIMIT 1);
    END IF;
  END IF;
  RETURN NEW;
END
$$;
CREATE OR REPLACE FUNCTION raridi_identity_history() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE f varchar(40);
BEGIN
  IF OLD.docmark IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT fileid INTO f FROM datafileidentity WHERE inuse = 1 LIMIT 1;
  IF TG_OP = 'DELETE' THEN
    INSERT INTO documenthistory (kind, docmark, docno, stamp, event, fileid)
      VALUES (TG_ARGV[0], OLD.docmark, OLD.sno, OLD.changestamp, 'D', f);
  ELSIF OLD.changestamp IS NOT NULL AND (NEW.changestamp IS DISTINCT FROM OLD.changestamp
      OR NEW.docmark IS DISTINCT FROM OLD.docmark) THEN
    INSERT INTO documenthistory (kind, docmark, docno, stamp, event, fileid)
      SELECT TG_ARGV[0], OLD.docmark, OLD.sno, OLD.changestamp, 'S', f WHERE NOT EXISTS (SELECT 1 FROM documenthistory h
        WHERE h.docmark = OLD.docmark AND h.stamp = OLD.changestamp AND h.event = 'S');
  END IF;
  RETURN NULL;
END
$$;
)SQL");

struct Trigger {
    QString name, sql;
};

bool hasMarks(const Catalogue &tables)
{
    const TableInfo *money = tables.table(QStringLiteral("Money"));
    return money && money->column(QStringLiteral("Docmark")) && money->column(QStringLiteral("Madein"))
           && money->column(QStringLiteral("Changestamp")) && tables.table(QStringLiteral("DocumentHistory"))
           && tables.table(QStringLiteral("DataFileIdentity"));
}

std::vector<Trigger> triggers(Backend backend)
{
    // One history trigger is enough here, because its function tells deletion from update by
    // TG_OP; 'RECEIPT' reaches it as TG_ARGV[0].
    if (backend == Backend::PostgreSQL)
        return {{QStringLiteral("money_identity_new"),
                 QStringLiteral("CREATE OR REPLACE TRIGGER money_identity_new BEFORE INSERT ON [money] FOR EACH ROW "
                                "EXECUTE FUNCTION raridi_identity_mark()")},
                {QStringLiteral("money_history"),
                 // Every update: a stamp moved by the stamp's own trigger names no column.
                 QStringLiteral("CREATE OR REPLACE TRIGGER money_history AFTER DELETE OR UPDATE ON [money] FOR EACH ROW "
                                "EXECUTE FUNCTION raridi_identity_history('RECEIPT')")}};
    const QString file = QString::fromLatin1(kFileNow);
    // An SQLite trigger cannot assign to NEW, so the mark is written by an UPDATE of the row just
    // inserted. That UPDATE leaves no history, because money_history_change requires the old mark
    // to be non-NULL. IS NOT compares NULLs as values, like IS DISTINCT FROM in the PostgreSQL
    // function.
    return {{QStringLiteral("money_identity_new"),
             QStringLiteral("CREATE TRIGGER IF NOT EXISTS money_identity_new AFTER INSERT ON [money] FOR EACH ROW "
                            "WHEN NEW.docmark IS NULL BEGIN UPDATE [money] SET "
                            "docmark = lower(hex(randomblob(16))), madein = COALESCE(madein, %1) "
                            "WHERE rowid = NEW.rowid; END")
                 .arg(file)},
            {QStringLiteral("money_history_change"),
             QStringLiteral("CREATE TRIGGER IF NOT EXISTS money_history_change AFTER UPDATE OF changestamp, docmark ON [money] "
                            "FOR EACH ROW WHEN OLD.docmark IS NOT NULL AND OLD.changestamp IS NOT NULL AND "
                            "(NEW.changestamp IS NOT OLD.changestamp OR NEW.docmark IS NOT OLD.docmark) BEGIN "
                            "INSERT INTO documenthistory (kind, docmark, docno, stamp, event, fileid) "
                            "SELECT 'RECEIPT', OLD.docmark, OLD.sno, OLD.changestamp, 'S', %1 WHERE NOT EXISTS "
                            "(SELECT 1 FROM documenthistory h WHERE h.docmark = OLD.docmark AND "
                            "h.stamp = OLD.changestamp AND h.event = 'S'); END")
                 .arg(file)},
            {QStringLiteral("money_history_gone"),
             QStringLiteral("CREATE TRIGGER IF NOT EXISTS money_history_gone AFTER DELETE ON [money] FOR EACH ROW "
                            "WHEN OLD.docmark IS NOT NULL BEGIN INSERT INTO documenthistory (kind, docmark, docno, "
                            "stamp, event, fileid) VALUES ('RECEIPT', OLD.docmark, OLD.sno, OLD.changestamp, 'D', %1); END")
                 .arg(file)}};
}

} // namespace

// Number 12 with stamp 345 gives "L12-345". The UPDATE in keepDocumentMarks() builds the same form
// in SQL, with 0 for a NULL stamp ("L12-0"), so the two must change together.
QString legacyDocumentMark(qint64 number, qint64 stamp)
{
    return QStringLiteral("L%1-%2").arg(number).arg(stamp);
}

QStringList documentMarkStatements(Backend backend, const Catalogue &tables)
{
    QStringList out;
    if (!hasMarks(tables))
        return out;
    // CREATE TRIGGER needs its function to exist already, so the functions go first.
    if (backend == Backend::PostgreSQL)
        out << kPostgresFunctions;
    for (const Trigger &t : triggers(backend))
        out << t.sql;
    return out;
}

bool keepDocumentMarks(Connection &cnn)
{
    const QHash<QString, QString> have = dataFileTriggers(cnn);
    bool missing = false;
    // Only names are compared: a trigger present under its name counts as there, whatever its
    // body. The names in triggers() must stay lower-case to match the keys of dataFileTriggers().
    for (const Trigger &t : triggers(cnn.backend()))
        missing = missing || !have.contains(t.name);
    if (!missing)
        return true;
    const Catalogue tables = Schema::readCatalogue(cnn);
    if (!hasMarks(tables))
        return false;
    try {
        Transaction tx(cnn);
        // Creating a trigger waits for a lock on the table; after 5000 ms the wait fails with an
        // error, which ends in the false below. SET LOCAL confines the limit to this transaction.
        if (cnn.backend() == Backend::PostgreSQL)
            cnn.execScript(QStringLiteral("SET LOCAL lock_timeout = 5000"));
        // The marks are filled in before the imported receipts are recorded, because that INSERT
        // takes only receipts with a mark.
        for (const QString &sql : documentMarkStatements(cnn.backend(), tables))
            cnn.execScript(sql);
        // The receipts of the file from before: a mark of their number and stamp, the same
        // in each copy of the file that holds them as they were.
        cnn.exec(QStringLiteral("UPDATE [Money] SET Docmark = 'L' || CAST(Sno AS VARCHAR(20)) || '-' || "
                                "CAST(COALESCE(Changestamp, 0) AS VARCHAR(20)) WHERE Docmark IS NULL"));
        // The receipts an earlier release's import brought (its list of them): their coming
        // here, as this release's import records it, so that the numbering still passes
        // them over.
        if (const TableInfo *brought = tables.table(QStringLiteral("ImportedReceipt")); brought && brought->column(QStringLiteral("Source")))
            cnn.exec(QStringLiteral("INSERT INTO DocumentHistory (Kind, Docmark, Docno, Stamp, Event, Fileid, Fromfile) "
                                    "SELECT 'RECEIPT', m.Docmark, m.Sno, m.Changestamp, 'B', %1, substr(i.Source, 1, 40) "
                                    "FROM ImportedReceipt i INNER JOIN [Money] m ON m.Sno = i.Sno WHERE m.Docmark IS NOT NULL "
                                    "AND NOT EXISTS (SELECT 1 FROM DocumentHistory h WHERE h.Docmark = m.Docmark AND "
                                    "h.Event = 'B')")
                         .arg(QString::fromLatin1(kFileNow)));
        tx.commit();
        return true;
    } catch (const Error &) {
        // The commit was not reached or failed, so the triggers are still missing at the next call
        // and the whole work is tried again.
        return false;
    }
}

} // namespace raridi::db
