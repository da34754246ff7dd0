#include "db/TakeForChange.h"
#include "db/Schema.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>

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

Taken takeShown(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                const Params &params, std::optional<qint64> shownStamp)
{
    if (shownStamp)
        return takeAsShown(cnn, table, keyColumn, where, params, *shownStamp);
    return takeForChange(cnn, table, keyColumn, where, params) ? Taken::AsShown : Taken::Gone;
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
    const QString column = QString::fromLatin1(kChangeStampColumn);
    cnn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, where), p);
    // A write of the same save after this one (a column written later, by this routine's
    // caller or another routine of the save) moves the stamp again by the data file's
    // trigger: the stamp returned is put back as the save's last write, so that the row
    // ends with the stamp its screen keeps. The stamp alone written leaves the triggers
    // still; the row is this transaction's, so no other desktop's change is covered.
    p.push_back(stamp);
    cnn.beforeCommit([p, sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3) AND COALESCE(%2, 0) <> ?")
                                  .arg(table, column, where)](Connection &c) { c.exec(sql, p); });
    return stamp;
}

namespace {

bool stamped(Connection &cnn, const QString &table)
{
    return Schema::hasColumn(cnn, table, QString::fromLatin1(kChangeStampColumn));
}

} // namespace

qint64 oneRowStamp(Connection &cnn, const QString &table)
{
    if (!stamped(cnn, table))
        return 0;
    const QVariant v = cnn.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(kChangeStampColumn), table));
    return v.isNull() ? 0 : v.toLongLong();
}

std::optional<QString> takeOneRowAsShown(Connection &cnn, const QString &table, std::optional<qint64> shownStamp,
                                         const QString &what)
{
    requireTransaction(cnn);
    holdTables(cnn, {table});
    if (shownStamp && oneRowStamp(cnn, table) != *shownStamp)
        return changedOnAnotherDesktop(what);
    return std::nullopt;
}

qint64 stampOneRow(Connection &cnn, const QString &table)
{
    if (!stamped(cnn, table) || !cnn.scalar(QStringLiteral("SELECT 1 FROM %1").arg(table)).isValid())
        return 0;
    return stampChange(cnn, table, QStringLiteral("1 = 1"), {});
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
// receipts and discount entries settle; a sale invoice's Paid, which its receipts
// settle; an employee's leaving marks, which his drop-out record sets): the stamp is of
// the document's own last change.
bool writtenByOthers(const QString &table, const QString &column)
{
    // A document's identity (its mark and the file it was made in, DocumentMarks.h) is
    // no change of it either.
    if (column == QLatin1String("docmark") || column == QLatin1String("madein"))
        return true;
    if (table == QLatin1String("empmaster"))
        return column == QLatin1String("dropout") || column == QLatin1String("dropoutdate");
    return (table == QLatin1String("studentfeestruct") || table == QLatin1String("sale")) && column == QLatin1String("paid");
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

// One trigger of the data file's own: made on `table` by `sql`, named `name`; `family`
// is the start of the names of its kind on that table (a trigger of the family that is
// not wanted any more, an earlier shape's, is dropped); `firstFill`, when given, runs
// once the trigger is made where it was missing.
struct FileTrigger {
    QString table; // lower case
    QString name, family, sql, firstFill;
};

// The mark of a trigger's shape, drawn from what it watches and does.
QString shapeMark(const QString &sql, const QString &functions)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    h.addData(sql.toUtf8());
    h.addData(functions.toUtf8());
    return QString::fromLatin1(h.result().toHex().left(8));
}

// The stamp triggers of each table of `tables` that has a Changestamp column. Names and
// columns in lower case, so that both backends give the same marks for the same columns.
void stampTriggersFor(Backend backend, const Catalogue &tables, std::vector<FileTrigger> &out)
{
    for (const TableInfo &t : tables.tables) {
        if (!t.column(kStampColumn) || t.columns.empty())
            continue;
        const QString table = t.name.toLower();
        QStringList watched;
        // The first column is the key: the document's number, which takeForChange
        // writes to itself to take the row. A table of one row has none: every column
        // is its own.
        const bool keyed = table != QLatin1String("mfbhf") && table != QLatin1String("smssetting");
        for (size_t i = keyed ? 1 : 0; i < t.columns.size(); ++i) {
            const QString c = t.columns[i].name.toLower();
            if (c != kStampColumn && !writtenByOthers(table, c))
                watched << QLatin1Char('[') + c + QLatin1Char(']');
        }
        if (watched.isEmpty())
            continue;
        // In name order: a column added by an upgrade comes last in the file, not where
        // the template has it.
        watched.sort();
        const QString ref = QLatin1Char('[') + table + QLatin1Char(']');
        FileTrigger inserted{table, table + QStringLiteral("_stamp_new"), table + QStringLiteral("_stamp_"), {},
                             QStringLiteral("UPDATE %1 SET changestamp = %2 WHERE changestamp IS NULL")
                                 .arg(ref, freshStamp(backend))};
        QString update;
        if (backend == Backend::SQLite) {
            inserted.sql = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 FOR EACH ROW "
                                          "WHEN NEW.changestamp IS NULL BEGIN "
                                          "UPDATE %2 SET changestamp = %3 WHERE rowid = NEW.rowid; END")
                               .arg(inserted.name, ref, freshStamp(backend));
            update = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %3 ON %2 FOR EACH ROW "
                                    "WHEN NEW.changestamp IS OLD.changestamp BEGIN "
                                    "UPDATE %2 SET changestamp = %4 WHERE rowid = NEW.rowid; END")
                         .arg(QStringLiteral("%1"), ref, watched.join(QStringLiteral(", ")), freshStamp(backend));
        } else {
            inserted.sql = QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW "
                                          "EXECUTE FUNCTION raridi_stamp_change()")
                               .arg(inserted.name, ref);
            update = QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE UPDATE OF %3 ON %2 FOR EACH ROW "
                                    "EXECUTE FUNCTION raridi_stamp_change()")
                         .arg(QStringLiteral("%1"), ref, watched.join(QStringLiteral(", ")));
        }
        // The mark: what the trigger watches and does (and, on PostgreSQL, the function it runs).
        const QString name = table + QStringLiteral("_stamp_")
                             + shapeMark(update, backend == Backend::PostgreSQL ? kPostgresStampFunctions : QString());
        out.push_back(std::move(inserted));
        out.push_back({table, name, table + QStringLiteral("_stamp_"), update.arg(name), {}});
    }
}

// ---- The guards against a previous release's writers --------------------------------
//
// What a desktop of an earlier release writes against what this release did, refused by
// the data file itself (its code cannot be changed; the file's triggers can):
//   openingbalance_guard_<mark>  a carried line that the clerk renumbered or took out on
//       the admission screen (Openingrenumbered, Openingtakenout) is not made an open
//       item again under the number it was carried with: an earlier release's opening
//       makes one for every carried bill or invoice without a row of its number. The row
//       is left out (the writer goes on); a line the clerk enters (Posted 1) is kept.
//   importedreceipt_guard_<mark> an import that records what it brought without this
//       release's digests (an earlier release's import, which brings back receipts
//       deleted here) is refused whole, in words that send the clerk to an upgraded
//       desktop.
//   money_guard_<mark> a receipt inserted without its identity's columns (an earlier
//       release's save) whose number follows a receipt an import brought is refused in
//       words: that release numbers after the file's highest receipt, which would join
//       the other counter's series.
// PostgreSQL: each runs a function of its own, made with it.

struct Guard {
    const char *table;
    QStringList columns; // "table.column" the guard reads, each of which the file must have
    QString when;        // the rows it is for, over NEW
    const QString *refusal; // the statement refused in these words, else (null) the row left out
    const char *function; // PostgreSQL's
};

const QString kOlderImportWords =
    QStringLiteral("Import Fee/Money Receipt is not run from this desktop: the data file is worked on by a newer release "
                   "of raridi than this desktop's, whose import would bring back receipts deleted there. Upgrade raridi "
                   "on this desktop first (every desktop of the office is upgraded before anyone runs the tools).");

const QString kOlderReceiptWords =
    QStringLiteral("The receipt is not saved from this desktop: the receipt before its number was brought from another "
                   "counter's file by an import, and this desktop, of an earlier release of raridi, numbers after it, in "
                   "that counter's series, whose own receipt of the number would then be left out of the next import. "
                   "Upgrade raridi on this desktop first (every desktop of the office is upgraded before anyone runs the "
                   "tools).");

const std::vector<Guard> &guards()
{
    static const std::vector<Guard> g = {
        {"openingbalance",
         {QStringLiteral("openingbalance.posted"), QStringLiteral("openingbalance.type"),
          QStringLiteral("openingbalance.feeno"), QStringLiteral("openingtakenout.feeno"),
          QStringLiteral("openingrenumbered.feeno")},
         QStringLiteral("COALESCE(NEW.posted, 0) <> 1 AND (EXISTS (SELECT 1 FROM openingtakenout t WHERE t.admissionno = "
                        "NEW.admissionno AND t.sno = NEW.sno AND upper(t.type) = upper(NEW.type) AND COALESCE(t.feeno, 0) "
                        "= COALESCE(NEW.feeno, 0)) OR EXISTS (SELECT 1 FROM openingrenumbered r WHERE r.admissionno = "
                        "NEW.admissionno AND r.sno = NEW.sno AND upper(r.type) = upper(NEW.type) AND COALESCE(r.feeno, 0) "
                        "= COALESCE(NEW.feeno, 0)))"),
         nullptr, "raridi_carried_line_kept"},
        {"importedreceipt", {QStringLiteral("importedreceipt.copydigest")}, QStringLiteral("NEW.copydigest IS NULL"),
         &kOlderImportWords, "raridi_older_import"},
        // This release's saves name the file a receipt is made in (Madein) and the import
        // the mark of what it brings (Docmark): a receipt inserted with neither is an
        // earlier release's, which numbers after the file's highest receipt.
        {"money", {QStringLiteral("money.docmark"), QStringLiteral("money.madein"), QStringLiteral("importedreceipt.sno")},
         QStringLiteral("NEW.docmark IS NULL AND NEW.madein IS NULL AND EXISTS (SELECT 1 FROM importedreceipt i WHERE "
                        "i.sno = (SELECT MAX(m.sno) FROM money m WHERE m.sno < NEW.sno))"),
         &kOlderReceiptWords, "raridi_older_receipt"},
    };
    return g;
}

QString sqlText(const QString &words)
{
    return QLatin1Char('\'') + QString(words).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// PostgreSQL's function of a guard: the row as it came unless the guard is for it.
QString postgresGuardFunction(const Guard &g)
{
    const QString act = g.refusal ? QStringLiteral("RAISE EXCEPTION '%', %1;").arg(sqlText(*g.refusal))
                                  : QStringLiteral("RETURN NULL;");
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                          "BEGIN\n  IF %2 THEN\n    %3\n  END IF;\n  RETURN NEW;\nEND\n$$;\n")
        .arg(QString::fromLatin1(g.function), g.when, act);
}

QString postgresGuardFunctions()
{
    QString out;
    for (const Guard &g : guards())
        out += postgresGuardFunction(g);
    return out;
}

void guardTriggersFor(Backend backend, const Catalogue &tables, std::vector<FileTrigger> &out)
{
    for (const Guard &g : guards()) {
        const bool whole = std::all_of(g.columns.begin(), g.columns.end(), [&](const QString &c) {
            const QStringList part = c.split(QLatin1Char('.'));
            const TableInfo *t = tables.table(part[0]);
            return t && t->column(part[1]);
        });
        if (!whole)
            continue;
        const QString table = QString::fromLatin1(g.table);
        const bool postgres = backend == Backend::PostgreSQL;
        const QString sql =
            postgres ? QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT ON [%2] FOR EACH ROW EXECUTE FUNCTION %3()")
                           .arg(QStringLiteral("%1"), table, QString::fromLatin1(g.function))
                     : QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON [%2] FOR EACH ROW WHEN %3 BEGIN %4 END")
                           .arg(QStringLiteral("%1"), table, g.when,
                                g.refusal ? QStringLiteral("SELECT RAISE(ABORT, %1);").arg(sqlText(*g.refusal))
                                          : QStringLiteral("SELECT RAISE(IGNORE);"));
        const QString name = table + QStringLiteral("_guard_") + shapeMark(sql, postgres ? postgresGuardFunction(g) : QString());
        out.push_back({table, name, table + QStringLiteral("_guard_"), sql.arg(name), {}});
    }
}

std::vector<FileTrigger> triggersFor(Backend backend, const Catalogue &tables)
{
    std::vector<FileTrigger> out;
    stampTriggersFor(backend, tables, out);
    guardTriggersFor(backend, tables, out);
    return out;
}

// PostgreSQL's functions that the triggers run.
QString postgresFunctions() { return kPostgresStampFunctions + postgresGuardFunctions(); }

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
struct TableWork {
    QString table;
    std::vector<const FileTrigger *> missing;
    QStringList stale;
};

std::vector<TableWork> workFor(const std::vector<FileTrigger> &wanted, const QHash<QString, QString> &have)
{
    std::vector<TableWork> out;
    QStringList order;
    QHash<QString, std::vector<const FileTrigger *>> byTable;
    for (const FileTrigger &w : wanted) {
        if (!byTable.contains(w.table))
            order << w.table;
        byTable[w.table].push_back(&w);
    }
    for (const QString &table : order) {
        const std::vector<const FileTrigger *> &mine = byTable[table];
        TableWork work{table, {}, {}};
        for (const FileTrigger *w : mine)
            if (!have.contains(w->name))
                work.missing.push_back(w);
        for (auto it = have.cbegin(); it != have.cend(); ++it) {
            if (it.value() != table)
                continue;
            const bool ofFamily = std::any_of(mine.begin(), mine.end(), [&](const FileTrigger *w) {
                return it.key().startsWith(w->family);
            });
            const bool wantedName = std::any_of(mine.begin(), mine.end(), [&](const FileTrigger *w) {
                return it.key() == w->name;
            });
            if (ofFamily && !wantedName)
                work.stale << it.key();
        }
        if (!work.missing.empty() || !work.stale.isEmpty())
            out.push_back(std::move(work));
    }
    return out;
}

StampTriggerReport makeFileTriggers(Connection &cnn, const std::vector<TableWork> &work)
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
            cnn.execScript(postgresFunctions());
            tx.commit();
        } catch (const Error &e) {
            report.refused << QStringLiteral("raridi_stamp_change: ") + e.message();
            return report;
        }
    }
    // SQLite holds the whole file for one writer: once another desktop's save has held it
    // past the busy limit, the tables left are left for the next opening too, unwaited, so
    // that the step waits that limit once at most (as the opening of a file that has its
    // triggers waits for such a save).
    std::optional<QString> held;
    for (const TableWork &w : work) {
        if (held) {
            report.refused << w.table + QStringLiteral(": ") + *held;
            continue;
        }
        const QString ref = QLatin1Char('[') + w.table + QLatin1Char(']');
        try {
            Transaction tx(cnn);
            bounded();
            for (const QString &name : w.stale)
                cnn.execScript(postgres ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, ref)
                                        : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
            for (const FileTrigger *t : w.missing)
                cnn.execScript(t->sql);
            // A table without its stamp triggers until now: its rows that have no stamp
            // (an earlier release's, or rows from before stamps were kept) get one.
            for (const FileTrigger *t : w.missing)
                if (!t->firstFill.isEmpty())
                    cnn.exec(t->firstFill);
            tx.commit();
            report.made << w.table;
        } catch (const FileBusy &e) {
            report.refused << w.table + QStringLiteral(": ") + e.message();
            held = QStringLiteral("left for the next opening: ") + e.message();
        } catch (const Error &e) {
            report.refused << w.table + QStringLiteral(": ") + e.message();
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
        out << postgresFunctions();
    for (const FileTrigger &t : triggersFor(backend, tables))
        out << t.sql;
    return out;
}

StampTriggerReport keepStampsMoving(Connection &cnn, const Catalogue &tables)
{
    const std::vector<FileTrigger> wanted = triggersFor(cnn.backend(), tables);
    return makeFileTriggers(cnn, workFor(wanted, triggersOfFile(cnn)));
}

StampTriggerReport keepStampsMoving(Connection &cnn)
{
    const QHash<QString, QString> have = triggersOfFile(cnn);
    // A file that has every trigger the template's tables ask for, and none of an earlier
    // shape, is as it should be: its tables are not read.
    if (workFor(triggersFor(cnn.backend(), Schema::templateCatalogue()), have).empty())
        return {};
    const std::vector<FileTrigger> wanted = triggersFor(cnn.backend(), Schema::readCatalogue(cnn));
    return makeFileTriggers(cnn, workFor(wanted, have));
}

} // namespace raridi::db
