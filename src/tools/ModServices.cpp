#include "tools/ModServices.h"

#include "accounts/cashbooks/CashKept.h"
#include "common/AppState.h"
#include "common/WaitCursor.h"
#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/StartupHooks.h"
#include "common/StructureCheck.h"
#include "db/Schema.h"
#include "db/TakeForChange.h"
#include "tools/ToolProgress.h"
#include "tools/ToolRights.h"
#include "tools/Vq_FrmCopyData.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>

namespace raridi::tools {

namespace {

QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A table or column name as the SQL of both backends takes it.
QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

ToolOutcome refused(const QString &why)
{
    ToolOutcome r;
    r.result = ToolOutcome::InUse;
    r.message = why;
    return r;
}

ToolOutcome failed(const QString &why)
{
    ToolOutcome r;
    r.result = ToolOutcome::Failed;
    r.message = why;
    return r;
}

// The outcome `r` turned into a failure, keeping what it says was done first (a work
// copy removed, a safety copy made).
ToolOutcome failed(ToolOutcome r, const QString &why)
{
    r.result = ToolOutcome::Failed;
    r.message = why;
    return r;
}

// The outcome `r` turned into a failure at `step` of `tool` on `info`, in the clerk's
// words (common::toolFailureWords: what failed, that the data file was not changed, what
// to do), `e` what the step threw (nothing: a check of the tool's own refused).
ToolOutcome failedAt(ToolOutcome r, const db::ConnectionInfo &info, const QString &tool, const common::ToolStep &step,
                     const db::Error *e)
{
    return failed(std::move(r), common::toolFailureWords(info, step, e, QStringLiteral("run %1 again").arg(tool)));
}

ToolOutcome noRoom(ToolOutcome r, const QString &why)
{
    r.result = ToolOutcome::NoRoom;
    r.message = why;
    return r;
}

// Keeps every other program out of the data file for the whole of a tool's work, from
// the check that nobody has it open to the end (common::holdDataFile, naming `tool` and
// this desktop as its holder), removes first the work copies that a tool stopped half-way
// left (named in outcome->removedWorkCopies), then looks at the room that the tool's
// copies need (`room`). Nothing, with the refusal in *outcome, while another program
// has the file open or another tool holds it (named as the organisation list names
// it), or when the disk cannot hold the copies.
std::unique_ptr<db::FileHold> holdFile(const db::ConnectionInfo &info, db::FileHold::Session session,
                                       const QString &tool, common::ToolRoom room, ToolOutcome *outcome)
{
    try {
        QString refusal;
        QStringList openOn;
        auto hold = common::holdDataFile(info, session, tool, {}, &refusal, &outcome->heldBy, &openOn);
        if (!hold) {
            const std::optional<QString> heldBy = outcome->heldBy;
            *outcome = refused(refusal);
            outcome->heldBy = heldBy;
            outcome->openOn = openOn;
            return nullptr;
        }
        outcome->removedWorkCopies = common::removeLeftWorkCopies(info);
        if (const QString why = common::roomRefusal(info, room, tool); !why.isEmpty()) {
            *outcome = noRoom(*outcome, why);
            return nullptr;
        }
        return hold;
    } catch (const db::Error &e) {
        *outcome = failedAt({}, info, tool, {QStringLiteral("%1 could not open the data file").arg(tool)}, &e);
    }
    return nullptr;
}

// PostgreSQL: a tool's work (returning the rows it changed) done on a copy of the held
// database, which then takes its name; the old database stays as the safety copy. The
// work is the step `work`, as its failure names it.
ToolOutcome workOnCopy(const db::ConnectionInfo &info, const QDateTime &when, const QString &tool, const QString &workStep,
                       const std::function<qint64(db::Connection &)> &work)
{
    ToolOutcome r;
    const auto hold = holdFile(info, db::FileHold::Session::None, tool, common::ToolRoom::CopyAndChanges, &r);
    if (!hold)
        return r;
    common::ToolStep step;
    try {
        toolStep(QStringLiteral("Copying the data file"), 5);
        r.safetyCopy = common::workOnCopy(
            *hold, info, when,
            [&](db::Connection &cnn) {
                step = {workStep};
                toolStep(tool, 40);
                r.count = work(cnn);
                toolStep(QStringLiteral("Putting it in place"), 95);
                return true;
            },
            &step);
    } catch (const db::Error &e) {
        return failedAt(r, info, tool, step, &e);
    }
    r.result = ToolOutcome::Done;
    return r;
}

qint64 countRows(db::Connection &cnn, const QString &table)
{
    if (table.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0)
        return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE upper(trim(Cn)) = ?"), {QString::fromLatin1(kDeletedHolder)})
            .toLongLong();
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + ref(table)).toLongLong();
}

// Copies the rows of one table over the columns both have (common::CopyTableRows: one
// batch, all or nothing), then the keys that the database numbers go on past them;
// throws on any refused row.
qint64 copyTable(db::Connection &source, db::Connection &dest, const db::TableInfo &st, const db::TableInfo &dt,
                 const QString &where = {}, const db::Params &whereParams = {})
{
    const qint64 n = common::CopyTableRows(source, dest, st, dt, where, whereParams);
    common::ResumeNumberedKeys(dest, {dt.name});
    return n;
}

using common::WaitCursor;

// The step of every tool that keeps a safety copy first, as its failure names it.
const QString kSafetyCopyStep = QStringLiteral("the safety copy of the data file could not be made");

// Runs a tool that needs the data file to itself: this program's connection is closed
// around it and opened again afterwards, whatever happened.
// Its work runs shown in the progress window (runShowingSteps), every window drawn meanwhile.
ToolOutcome withFileClosed(const QString &tool, const std::function<ToolOutcome(const db::ConnectionInfo &)> &work)
{
    WaitCursor wait;
    const common::SuspendedDataFile s = common::SuspendDataFile();
    ToolOutcome r;
    if (!s.wasOpen)
        r = failed(QStringLiteral("no data file is open"));
    else
        runShowingSteps(tool, [&](const StepShown &) { r = work(s.info); });
    // Refused, the data file is named as the organisation list named it when it was opened.
    if (r.result == ToolOutcome::InUse && !s.dataFile.isEmpty())
        r.message = common::fileHeldRefusal(s.dataFile, r.heldBy, r.openOn);
    QString error;
    if (!common::ResumeDataFile(s, &error)) {
        r.result = ToolOutcome::Failed;
        r.message += (r.message.isEmpty() ? QString() : QStringLiteral("\r")) + error;
    }
    return r;
}

// Says how a tool went: its success words with the safety copy it kept and the safety
// copies of the data file there are now, or its refusal or failure words; either with
// the work copies it found left and removed first, and the copies that an earlier
// version left in the home folder, named once. `dataFile` is the data file it worked on.
void report(const ToolOutcome &r, const db::ConnectionInfo &dataFile, const QString &tool, const QString &success,
            const QString &failure)
{
    QStringList after;
    if (const QString removed = common::removedWorkCopiesWords(r.removedWorkCopies); !removed.isEmpty())
        after << removed;
    if (const QString earlier = common::earlierLeftoversNoticeOnce(common::programFolder()); !earlier.isEmpty())
        after << earlier;
    if (r.ok()) {
        QStringList words{success};
        if (!r.safetyCopy.isEmpty()) {
            words << common::safetyCopyWords(dataFile, r.safetyCopy);
            if (const QString kept = common::keptCopiesWords(dataFile); !kept.isEmpty())
                words << kept;
        }
        words << after;
        ui::Msg::information(words.join(QLatin1Char('\r')));
        return;
    }
    auditToolQuietly(tool, QStringLiteral("Failed"));
    if (r.result == ToolOutcome::InUse || r.result == ToolOutcome::NoRoom) {
        ui::Msg::information((QStringList{QStringLiteral("%1 ???").arg(failure), r.message} + after).join(QLatin1Char('\r')));
    } else {
        ui::Msg::error((QStringList{QStringLiteral("%1 ???").arg(failure), r.message} + after).join(QLatin1Char('\n')));
    }
}

} // namespace

QStringList clearDataKeepList()
{
    return {QStringLiteral("COMPANY"), QStringLiteral("COMPANYLIST"), QStringLiteral("MASTER"),
            QStringLiteral("OPERATOR"), QStringLiteral("OPERATORRIGHT"), QStringLiteral("OPERATORGROUP"),
            QStringLiteral("OPERATORGROUPRIGHT"), QStringLiteral("PRINTFORMS"), QStringLiteral("PRINTFILEDETAIL"),
            QStringLiteral("ACCOUNTGROUP"), QStringLiteral("USER"), QStringLiteral("DAYMASTER"),
            QStringLiteral("RARIDI"), QStringLiteral("DT"), QStringLiteral("EXAM"), QStringLiteral("EXAMGROUP"),
            QStringLiteral("EXAMSUBGROUP"), QStringLiteral("GRADE"), QStringLiteral("SUBGROUP"),
            QStringLiteral("SUBJECT"), QStringLiteral("SUBJECTDETAIL"), QStringLiteral("SUBSECTION"),
            // The marks of the one-time changes: the print styles kept above, and the
            // layouts, stay as those changes left them.
            QStringLiteral("ONETIMECHANGE"),
            // The newest release that has opened the file: an older desktop stays kept
            // from the tools after it.
            QStringLiteral("PROGRAMRELEASE")};
}

bool sameDataFile(const db::ConnectionInfo &a, const db::ConnectionInfo &b)
{
    if (a.backend != b.backend)
        return false;
    if (a.backend == db::Backend::SQLite)
        return QFileInfo(a.path).canonicalFilePath() == QFileInfo(b.path).canonicalFilePath();
    return a.database.compare(b.database, Qt::CaseInsensitive) == 0 && a.server == b.server;
}

namespace {

// The rows of the tables `tables` of `dest` (every table it has when none are named)
// replaced with those of `source` over the columns both have, reading one moment of the
// source (db::ReadSnapshot), so that what other desktops save there meanwhile is in the
// copy whole or not at all; XXX left out when asked. The names of the tables written in
// *copied. Throws db::Error at the first refused row, naming its table.
qint64 replaceRowsFromOneMoment(db::Connection &source, db::Connection &dest, const std::optional<QStringList> &tables,
                                bool skipReservations, QStringList *copied)
{
    db::ReadSnapshot moment(source);
    const db::Catalogue srcCat = db::Schema::readCatalogue(source);
    const db::Catalogue destCat = db::Schema::readCatalogue(dest);
    QStringList names = tables.value_or(QStringList());
    if (!tables)
        for (const db::TableInfo &t : destCat.tables)
            names << t.name;
    qint64 n = 0;
    for (qsizetype k = 0; k < names.size(); ++k) {
        const db::TableInfo *st = srcCat.table(names.at(k));
        const db::TableInfo *dt = destCat.table(names.at(k));
        if (!st || !dt)
            continue;
        toolStep(dt->name, 10 + 80.0 * double(k) / double(names.size()));
        const bool reservations = dt->name.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0;
        if (reservations && skipReservations && tables)
            continue; // (never named for a copy of some tables: the numbers held here stay)
        dest.exec(QStringLiteral("DELETE FROM ") + ref(dt->name));
        if (reservations && skipReservations)
            continue;
        try {
            n += common::CopyTableRows(source, dest, *st, *dt);
            copied->append(dt->name);
        } catch (const db::DiskFull &) {
            throw; // said as such
        } catch (const db::ConnectionLost &) {
            throw;
        } catch (const db::Error &e) {
            throw db::Error(QStringLiteral("%1: %2").arg(dt->name, e.message()), e.sql());
        }
    }
    common::ResumeNumberedKeys(dest, *copied);
    return n;
}

} // namespace

qint64 copyAllRows(db::Connection &source, db::Connection &dest, bool skipReservations)
{
    QStringList copied;
    return replaceRowsFromOneMoment(source, dest, std::nullopt, skipReservations, &copied);
}

// ---- Clear Data ---------------------------------------------------------------------------

namespace {

// Every table not on the keep-list emptied, the rows every new data file gets written
// again (common::hooks' new-data-file steps: the cash and sale accounts), and the audit
// row, in one transaction.
qint64 clearTables(db::Connection &cnn)
{
    const QStringList keep = clearDataKeepList();
    qint64 n = 0;
    db::Transaction tx(cnn);
    for (const db::TableInfo &t : db::Schema::readCatalogue(cnn).tables) {
        if (keep.contains(t.name.toUpper()))
            continue;
        n += cnn.exec(QStringLiteral("DELETE FROM ") + ref(t.name));
    }
    common::hooks::runNewDataFileSteps(cnn);
    auditTool(cnn, QStringLiteral("Clear Data"), QStringLiteral("Done"));
    tx.commit();
    return n;
}

} // namespace

ToolOutcome clearData(const db::ConnectionInfo &info, const QDateTime &when)
{
    const QString tool = QStringLiteral("Clear Data");
    const QString emptying = QStringLiteral("the tables could not be emptied");
    if (info.backend == db::Backend::PostgreSQL) // a copy is cleared, then takes the name
        return workOnCopy(info, when, tool, emptying, [](db::Connection &cnn) { return clearTables(cnn); });
    ToolOutcome r;
    const auto hold = holdFile(info, db::FileHold::Session::Keep, tool, common::ToolRoom::CopyAndChanges, &r);
    if (!hold)
        return r;
    common::ToolStep step{kSafetyCopyStep};
    try {
        toolStep(QStringLiteral("Safety copy"), 5);
        r.safetyCopy = common::makeSafetyCopy(hold->connection(), when);
        step = {emptying, common::ToolStep::ByTransaction};
        toolStep(QStringLiteral("Emptying the tables"), 50);
        r.count = clearTables(hold->connection());
    } catch (const db::Error &e) {
        return failedAt(r, info, tool, step, &e);
    }
    r.result = ToolOutcome::Done;
    return r;
}

// ---- Copy Data ------------------------------------------------------------------------------

ToolOutcome rebuildFromTemplate(const db::ConnectionInfo &info, const QDateTime &when)
{
    const QString tool = QStringLiteral("Copy Data");
    ToolOutcome r;
    const auto hold = holdFile(info, db::FileHold::Session::Keep, tool, common::ToolRoom::CopyWorkCopyAndRewrite, &r);
    if (!hold)
        return r;
    common::ToolStep step{QStringLiteral("the new data file could not be made")};
    db::ConnectionInfo fresh = info;
    try {
        if (info.backend == db::Backend::SQLite)
            fresh.path = common::workCopyName(info, common::WorkCopy::Rebuilt, when);
        else
            fresh.database = common::workCopyName(info, common::WorkCopy::Rebuilt, when);
    } catch (const db::Error &e) {
        return failedAt(r, info, tool, step, &e);
    }
    auto dropFresh = [&] {
        try {
            db::Schema::dropDataFile(fresh);
        } catch (const db::Error &) {
        }
    };

    try {
        toolStep(QStringLiteral("New data file"), 2);
        dropFresh();
        db::Schema::createDataFile(fresh);
        db::Connection &source = hold->connection();
        {
            step = {QStringLiteral("the rows could not be copied into the new data file")};
            db::Connection dest = db::Connection::open(fresh);
            const common::RowCopyReport copied = common::CopyTableRowsToFile(source, dest, [](const QString &table, int done, int tables) {
                toolStep(table, 10 + 60.0 * double(done) / double(std::max(tables, 1)));
            });
            if (!copied.complete()) {
                dest.close();
                dropFresh();
                // (What the new file refused, in the engine's words, goes to the log.)
                const db::Error refusals(copied.problems.join(QStringLiteral("; ")));
                return failedAt(r, info, tool,
                                {QStringLiteral("the rows of %1 could not all be copied into the new data file")
                                     .arg(copied.tablesNotWhole.join(QStringLiteral(", ")))},
                                &refusals);
            }
            // The numbers of deleted records stay held, and every table has all its rows.
            QStringList lost;
            const db::Catalogue destCat = db::Schema::readCatalogue(dest);
            const db::Catalogue srcCat = db::Schema::readCatalogue(source);
            if (const db::TableInfo *sx = srcCat.table(QStringLiteral("XXX")); sx && destCat.table(QStringLiteral("XXX"))) {
                db::Transaction tx(dest);
                copyTable(source, dest, *sx, *destCat.table(QStringLiteral("XXX")), QStringLiteral("WHERE upper(trim(Cn)) = ?"),
                          {QString::fromLatin1(kDeletedHolder)});
                tx.commit();
            }
            step = {QStringLiteral("the rows of the new data file could not be counted")};
            toolStep(QStringLiteral("Counting the rows"), 70);
            for (const db::TableInfo &t : srcCat.tables) {
                if (!destCat.table(t.name))
                    continue;
                const qint64 before = countRows(source, t.name);
                const qint64 after = countRows(dest, t.name);
                if (before != after)
                    lost << QStringLiteral("%1 (%2 rows, %3 copied)").arg(t.name).arg(before).arg(after);
            }
            r.count = qint64(destCat.tables.size());
            if (!lost.isEmpty()) {
                dest.close();
                dropFresh();
                return failedAt(r, info, tool,
                                {QStringLiteral("rows would be lost in %1").arg(lost.join(QStringLiteral(", ")))}, nullptr);
            }
            step = {QStringLiteral("the rows could not be copied into the new data file")};
            auditTool(dest, tool, QStringLiteral("Done"));
        }

        // The new file takes the old one's place: on SQLite written into the held file
        // after its safety copy; on PostgreSQL by name, the old database kept as the copy.
        toolStep(QStringLiteral("Putting it in place"), 80);
        if (info.backend == db::Backend::SQLite) {
            step = {kSafetyCopyStep};
            r.safetyCopy = common::makeSafetyCopy(source, when);
            step = {QStringLiteral("the new data file could not be written into the data file"), common::ToolStep::ByTransaction};
            hold->writeBack(fresh.path);
            dropFresh();
        } else {
            step = {QStringLiteral("the name for the safety copy of the database could not be had")};
            const QString target = common::newSafetyCopyName(info, when);
            step = {QStringLiteral("the new database could not take the data file's place"), common::ToolStep::ByStatement};
            hold->swapIn(fresh.database, target);
            r.safetyCopy = target;
        }
    } catch (const db::Error &e) {
        dropFresh();
        return failedAt(r, info, tool, step, &e);
    }
    r.result = ToolOutcome::Done;
    return r;
}

// ---- Repair ---------------------------------------------------------------------------------

ToolOutcome repairDataFile(const db::ConnectionInfo &info, const QDateTime &when)
{
    const QString tool = QStringLiteral("Repair Database");
    if (info.backend == db::Backend::PostgreSQL) {
        // A copy's storage and indexes are rebuilt, then it takes the name.
        return workOnCopy(info, when, tool, QStringLiteral("the storage and indexes of the database could not be rebuilt"),
                          [&](db::Connection &c) {
                              c.execScript(QStringLiteral("VACUUM (FULL, ANALYZE)"));
                              c.execScript(QStringLiteral("REINDEX DATABASE %1").arg(quoteIdent(c.info().database)));
                              auditTool(c, tool, QStringLiteral("Done"));
                              return qint64(0);
                          });
    }
    ToolOutcome r;
    const auto hold = holdFile(info, db::FileHold::Session::Keep, tool, common::ToolRoom::CopyWorkCopyAndRewrite, &r);
    if (!hold)
        return r;
    db::Connection &held = hold->connection();
    const db::ConnectionInfo compact = db::ConnectionInfo::sqlite(common::workCopyName(info, common::WorkCopy::Compacted, when));
    auto dropCompact = [&] { db::Schema::dropDataFile(compact); };
    dropCompact();
    common::ToolStep step{QStringLiteral("the compacted copy of the data file could not be made")};
    try {
        toolStep(QStringLiteral("Compacting"), 5);
        db::Schema::copySqliteFile(held, compact.path);
        {
            toolStep(QStringLiteral("Checking"), 40);
            db::Connection c = db::Connection::open(compact);
            const QString check = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
            if (check != QLatin1String("ok")) {
                c.close();
                dropCompact();
                const db::Error damage(check);
                return failedAt(r, info, tool, {QStringLiteral("the compacted copy of the data file came out damaged")},
                                &damage);
            }
            // The audit row goes in with the compacted contents: once they are written
            // into the data file, nothing of the repair is left to fail.
            auditTool(c, tool, QStringLiteral("Done"));
        }
        step = {kSafetyCopyStep};
        toolStep(QStringLiteral("Safety copy"), 60);
        r.safetyCopy = common::makeSafetyCopy(held, when);
        toolStep(QStringLiteral("Putting it in place"), 80);
        // The compacted copy is written into the data file itself, under the hold.
        step = {QStringLiteral("the compacted copy could not be written into the data file"), common::ToolStep::ByTransaction};
        hold->writeBack(compact.path);
    } catch (const db::Error &e) {
        dropCompact();
        return failedAt(r, info, tool, step, &e);
    }
    dropCompact();
    r.result = ToolOutcome::Done;
    return r;
}

// ---- Re-Arrange ---------------------------------------------------------------------------

// The holds of every desktop go, so no other program may have the file open meanwhile:
// a desktop at work would lose the number its screen shows and another would take it.
// Like the whole-file tools, it keeps them out from its check to its end (no safety copy:
// the holds are no school's data).
ToolOutcome clearNumberReservations(const db::ConnectionInfo &info)
{
    const QString tool = QStringLiteral("Re-Arrange");
    ToolOutcome r;
    std::unique_ptr<db::FileHold> hold;
    try {
        QString refusal;
        QStringList openOn;
        hold = common::holdDataFile(info, db::FileHold::Session::Keep, tool, {}, &refusal, &r.heldBy, &openOn);
        if (!hold) {
            const std::optional<QString> heldBy = r.heldBy;
            r = refused(refusal);
            r.heldBy = heldBy;
            r.openOn = openOn;
            return r;
        }
    } catch (const db::Error &e) {
        return failedAt({}, info, tool, {QStringLiteral("%1 could not open the data file").arg(tool)}, &e);
    }
    try {
        db::Connection &cnn = hold->connection();
        db::Transaction tx(cnn);
        r.count = cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Cn IS NULL OR upper(trim(Cn)) <> ?"),
                           {QString::fromLatin1(kDeletedHolder)});
        auditTool(cnn, tool, QStringLiteral("Done"));
        tx.commit();
    } catch (const db::Error &e) {
        return failedAt({}, info, tool,
                        {QStringLiteral("the number reservations could not be cleared"), common::ToolStep::ByTransaction}, &e);
    }
    r.result = ToolOutcome::Done;
    return r;
}

// ---- Copy Records -----------------------------------------------------------------------

QStringList copyableTables(db::Connection &source)
{
    QStringList out;
    for (const db::TableInfo &t : db::Schema::readCatalogue(source).tables)
        if (t.name.compare(QLatin1String("XXX"), Qt::CaseInsensitive) != 0)
            out << t.name.toUpper();
    return out;
}

namespace {

// The rows of the chosen tables of `dest` replaced with those of one moment of `source`,
// in one transaction with its audit row; the rows copied.
qint64 replaceTables(db::Connection &source, db::Connection &dest, const QStringList &tables)
{
    db::Transaction tx(dest);
    QStringList copied;
    const qint64 n = replaceRowsFromOneMoment(source, dest, tables, true, &copied);
    // The rows brought are this file's writes now: those of a stamped document (its
    // Changestamp) get a stamp drawn afresh. The other file's copy of a document may bear
    // the stamp (or the none) that a screen left standing here loaded with its own
    // document of that number; it must not take the one brought as the one it showed.
    const db::Catalogue cat = db::Schema::readCatalogue(dest);
    for (const QString &t : copied)
        if (const db::TableInfo *ti = cat.table(t); ti && ti->column(QString::fromLatin1(db::kChangeStampColumn)))
            dest.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(ref(ti->name), QString::fromLatin1(db::kChangeStampColumn)),
                      {db::newChangeStamp()});
    // The copied ledger or accounts go round the postings' routines: the cash books
    // keep their days again from the ledger as it now stands.
    accounts::cashKeptDropped(dest);
    auditTool(dest, QStringLiteral("Copy Records"), QStringLiteral("Done"));
    tx.commit();
    return n;
}

} // namespace

ToolOutcome copyRecords(const db::ConnectionInfo &sourceInfo, const db::ConnectionInfo &destInfo,
                        const QStringList &tables, const QDateTime &when)
{
    const QString tool = QStringLiteral("Copy Records");
    if (sameDataFile(sourceInfo, destInfo))
        return failed(QStringLiteral("the chosen file is the open data file itself"));
    // The other file is read before anything is held or copied.
    db::Connection source;
    try {
        source = db::Connection::open(sourceInfo);
    } catch (const db::Error &e) {
        return failedAt({}, destInfo, tool, {QStringLiteral("the chosen data file could not be opened")}, &e);
    }
    const QString replacing = QStringLiteral("the rows of the chosen tables could not be copied");
    if (destInfo.backend == db::Backend::PostgreSQL) // as the other tools: in a copy, which takes the name
        return workOnCopy(destInfo, when, tool, replacing,
                          [&](db::Connection &dest) { return replaceTables(source, dest, tables); });
    ToolOutcome r;
    const auto hold = holdFile(destInfo, db::FileHold::Session::Keep, tool, common::ToolRoom::CopyAndChanges, &r);
    if (!hold)
        return r;
    common::ToolStep step{kSafetyCopyStep};
    try {
        toolStep(QStringLiteral("Safety copy"), 2);
        r.safetyCopy = common::makeSafetyCopy(hold->connection(), when);
        step = {replacing, common::ToolStep::ByTransaction};
        r.count = replaceTables(source, hold->connection(), tables);
    } catch (const db::Error &e) {
        return failedAt(r, destInfo, tool, step, &e);
    }
    r.result = ToolOutcome::Done;
    return r;
}

// ---- menu items ---------------------------------------------------------------------------------

void ClearDataTables()
{
    const QString tool = QStringLiteral("Clear Data");
    if (!requireAdministrator(tool) || !ui::Msg::question(QStringLiteral("Clear Data ???\rAre You Sure ?")))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    db::ConnectionInfo file;
    const ToolOutcome r = withFileClosed(tool, [&](const db::ConnectionInfo &info) {
        file = info;
        return clearData(info, now);
    });
    report(r, file, tool, QStringLiteral("Clear Data Successfully !!!"), QStringLiteral("Clear Data Not Done"));
}

void RebuildDataFileFromTemplate()
{
    const QString tool = QStringLiteral("Copy Data");
    if (!requireAdministrator(tool) || !ui::Msg::question(QStringLiteral("Copy Data ???\rAre You Sure ?")))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    db::ConnectionInfo file;
    const ToolOutcome r = withFileClosed(tool, [&](const db::ConnectionInfo &info) {
        file = info;
        return rebuildFromTemplate(info, now);
    });
    report(r, file, tool, QStringLiteral("Copy Data Successfully !!!"), QStringLiteral("Copy Data Not Done"));
}

void RepairDatabase()
{
    const QString tool = QStringLiteral("Repair Database");
    if (!requireAdministrator(tool) || !ui::Msg::question(QStringLiteral("Repair Database ???\rAre You Sure ?")))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    db::ConnectionInfo file;
    const ToolOutcome r = withFileClosed(tool, [&](const db::ConnectionInfo &info) {
        file = info;
        return repairDataFile(info, now);
    });
    report(r, file, tool, QStringLiteral("Database Repaired Successfully !!!"),
           QStringLiteral("Database Cannot Be Repaired"));
}

void ClearNumberReservations()
{
    const QString tool = QStringLiteral("Re-Arrange");
    if (!requireAdministrator(tool) || !ui::Msg::question(QStringLiteral("Re-Arrange ???\rAre You Sure ?")))
        return;
    db::ConnectionInfo file;
    const ToolOutcome r = withFileClosed(tool, [&](const db::ConnectionInfo &info) {
        file = info;
        return clearNumberReservations(info);
    });
    report(r, file, tool, QStringLiteral("Re-Arrange Successfully !!!"), QStringLiteral("Re-Arrange Not Done"));
}

void CopyRecordsFromDataFile(QWidget *parent)
{
    const QString tool = QStringLiteral("Copy Records");
    if (!requireAdministrator(tool))
        return;
    db::Connection &dest = common::Cnn();
    const std::optional<db::ConnectionInfo> picked = chooseSourceDataFile(parent, QStringLiteral("Copy Records"));
    if (!picked)
        return;
    const db::ConnectionInfo &source = *picked;
    if (sameDataFile(source, dest.info())) {
        ui::Msg::information(QStringLiteral("The open data file cannot be copied into itself ???"));
        return;
    }
    QStringList tables;
    try {
        db::Connection src = db::Connection::open(source);
        tables = copyableTables(src);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Copy Records Not Done ???\n%1")
                           .arg(common::toolFailureWords(dest.info(), {QStringLiteral("the chosen data file could not be read")},
                                                         &e, QStringLiteral("run Copy Records again"))));
        return;
    }
    const QString from = source.backend == db::Backend::SQLite ? QDir::toNativeSeparators(source.path) : source.database;
    const QStringList chosen = Vq_FrmCopyData::choose(tables, from, parent);
    if (chosen.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    db::ConnectionInfo file;
    const ToolOutcome r = withFileClosed(tool, [&](const db::ConnectionInfo &info) {
        file = info;
        return copyRecords(source, info, chosen, now);
    });
    report(r, file, tool, QStringLiteral("Copy Records Successfully !!!"), QStringLiteral("Copy Records Not Done"));
}

} // namespace raridi::tools
