#include "common/NumberReservation.h"

#include "common/StructureCheck.h"
#include "db/Schema.h"
#include "platform/ComputerName.h"
#include "platform/RunLock.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"

#include <QLineEdit>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace raridi::common {

namespace {

// Refused rows tolerated in one call: each one means another desktop took that
// number a moment earlier, so the search moves on; the limit only stops a call that
// could never succeed.
constexpr int kMaxRefusals = 1000;

thread_local QString t_lastError;
thread_local ReservationFailure t_lastFailure = ReservationFailure::None;
thread_local QString t_lastFullDisk;
bool g_failureTold = false;

// The last reservation call failed: `why` in the database's words, and whether it was a
// number that could not be read (a lost connection always is one) or a hold that could
// not be written; a full disk with the disk's name (db::DiskFull::diskOf).
void noteFailure(const QString &why, ReservationFailure kind, const QString &fullDisk = {})
{
    t_lastError = why;
    t_lastFailure = why.isEmpty() ? ReservationFailure::None : kind;
    t_lastFullDisk = why.isEmpty() ? QString() : fullDisk;
}
void noteFailure(const db::Error &e, ReservationFailure kind, const db::Connection &cnn)
{
    // The embedded file locked by other desktops' saves past its wait: said as such.
    if (isFileBusy(e, cnn)) {
        noteFailure(fileBusyWords(), ReservationFailure::NotWritten);
        return;
    }
    const bool full = dynamic_cast<const db::DiskFull *>(&e) != nullptr;
    noteFailure(e.message(), dynamic_cast<const db::ConnectionLost *>(&e) ? ReservationFailure::NotRead : kind,
                full && cnn.isOpen() ? db::DiskFull::diskOf(cnn.info()) : QString());
}
void clearFailure() { noteFailure(QString(), ReservationFailure::None); }

// A reservation outside a transaction is made of statements each of its own: one that
// met another desktop's transaction at that moment (a deadlock, a serialization failure:
// db::Contention) is made again, as a save is (db::retrying); when every try met one, the
// reservation fails with the words of it. Inside a transaction the Contention goes on to
// the caller's transaction, which alone can be run again.
template <class Result, class Once>
Result retriedReservation(db::Connection &cnn, const Result &failed, Once &&once)
{
    try {
        return db::retrying(cnn, once);
    } catch (const db::Contention &e) {
        if (cnn.inTransaction())
            throw;
        noteFailure(e, ReservationFailure::NotWritten, cnn);
        return failed;
    }
}

// Holds of retired numbers: never anybody's, never cleared.
const char *const kRetired = "(DELETED)";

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

// A table or column name as the template's catalogue and index texts spell it.
QString bareName(const QString &name)
{
    QString n = name.trimmed();
    if (n.size() >= 2 && ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
                          || (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))))
        n = n.mid(1, n.size() - 2);
    return n;
}

QString nameKey(const QString &table, const QString &col)
{
    return bareName(table).toUpper() + QLatin1Char('.') + bareName(col).toUpper();
}

// What the template says of the columns, read once: which are whole numbers, which are
// indexed as references (upper(trim(column))), which have a reference-number index.
struct TemplateColumns {
    QSet<QString> whole, referenceIndexed, referenceNumbered;
};

const TemplateColumns &templateColumns()
{
    static const TemplateColumns cols = [] {
        TemplateColumns c;
        const db::Catalogue cat = db::Schema::templateCatalogue();
        for (const db::TableInfo &t : cat.tables)
            for (const db::ColumnInfo &col : t.columns)
                if (col.kind == QLatin1String("integer") || col.kind == QLatin1String("bigint")
                    || col.kind == QLatin1String("smallint"))
                    c.whole.insert(nameKey(t.name, col.name));
        static const QRegularExpression columnsOf(QStringLiteral("\\bON\\s+\\S+\\s*\\((.*)\\)\\s*;?\\s*$"),
                                                  QRegularExpression::CaseInsensitiveOption
                                                      | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression reference(QStringLiteral("^upper\\(trim\\((\\w+)\\)\\)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression word(QStringLiteral("trim\\((\\w+)\\)"));
        for (const TemplateIndex &ix : templateIndexes()) {
            const auto m = columnsOf.match(ix.sql);
            if (!m.hasMatch())
                continue;
            const QString columns = m.captured(1).trimmed();
            if (const auto r = reference.match(columns); r.hasMatch())
                c.referenceIndexed.insert(nameKey(ix.table, r.captured(1)));
            if (const auto w = word.match(columns); w.hasMatch()) {
                const QString col = w.captured(1);
                if (columns == referencePrefixSql(col) + QStringLiteral(", ") + referenceNumberSql(col))
                    c.referenceNumbered.insert(nameKey(ix.table, col));
            }
        }
        return c;
    }();
    return cols;
}

bool wholeNumberColumn(const QString &table, const QString &col)
{
    return templateColumns().whole.contains(nameKey(table, col));
}

// The highest numeric value of the column; 0 when the table is empty. A whole-number
// column's highest value is the end of its index. Throws db::Error when the table cannot
// be read: a highest number that could not be read is no 0, and no number follows it.
// The documents that a year closing carried into the year under their own numbers (the
// unpaid demand bills, the books still out): the year's own go on after them, so that a
// carried number is never given to a new document (a receipt, a register or a return
// that names it finds one document).
struct CarriedNumbers {
    const char *table, *column, *carried, *carriedColumn;
};
const CarriedNumbers kCarriedNumbers[] = {
    {"STUDENTFEESTRUCT", "SNO", "OpFee", "Sno"},
    {"BOOKISSUE", "ISSUENO", "OpLibIsuue", "Issueno"},
};

qint64 highestNumber(db::Connection &cnn, const QString &col, const QString &table, const NumberSeries &series = {})
{
    const QString within = series.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + series.where;
    qint64 highest = 0;
    if (wholeNumberColumn(table, col))
        highest = wholeNumber(
            cnn.scalar(QStringLiteral("SELECT MAX(%1) FROM %2%3").arg(column(col), table, within), series.params));
    else
        highest = wholeNumber(
            cnn.scalar(QStringLiteral("SELECT MAX(val(%1)) FROM %2%3").arg(column(col), table, within), series.params));
    if (series.where.isEmpty())
        for (const CarriedNumbers &c : kCarriedNumbers)
            if (bareName(table).toUpper() == QLatin1String(c.table) && bareName(col).toUpper() == QLatin1String(c.column))
                highest = std::max(highest, wholeNumber(cnn.scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                                                                       .arg(QString::fromLatin1(c.carriedColumn),
                                                                            QString::fromLatin1(c.carried)))));
    return highest;
}

// The holds that this run's reservations handed to a screen or a save and that have not
// been given up since, by data file. A hold of this run that is not among them was
// written by a call whose answer never came back (the connection went between the
// write and its answer): no screen has its number, so it is offered again.
class GivenHolds {
public:
    void give(db::Connection &cnn, const QString &key)
    {
        const std::lock_guard lock(mutex_);
        keys_.insert(name(cnn, key));
    }
    // Hands the hold out unless it is out already, or another call of this run is
    // writing it at this moment (its row is there, its handing out about to come): true
    // when it was neither. `ownWriting` counts the marks of the calling call itself.
    bool claim(db::Connection &cnn, const QString &key, int ownWriting = 0)
    {
        const std::lock_guard lock(mutex_);
        const QString n = name(cnn, key);
        if (keys_.contains(n) || writing_.value(n) > ownWriting)
            return false;
        keys_.insert(n);
        return true;
    }
    // Marks the key as being written by a call of this run until the mark is dropped.
    void beginWriting(db::Connection &cnn, const QString &key)
    {
        const std::lock_guard lock(mutex_);
        ++writing_[name(cnn, key)];
    }
    void endWriting(db::Connection &cnn, const QString &key)
    {
        const std::lock_guard lock(mutex_);
        const QString n = name(cnn, key);
        if (--writing_[n] <= 0)
            writing_.remove(n);
    }
    void giveUp(db::Connection &cnn, const QString &key)
    {
        const std::lock_guard lock(mutex_);
        keys_.remove(name(cnn, key));
    }

private:
    static QString name(db::Connection &cnn, const QString &key)
    {
        return cnn.info().describe() + QLatin1Char('\n') + key.trimmed().toUpper();
    }
    std::mutex mutex_;
    QSet<QString> keys_;
    QHash<QString, int> writing_;
};

GivenHolds &givenHolds()
{
    static GivenHolds holds;
    return holds;
}

void insertReservation(db::Connection &cnn, const QString &key, const QString &table,
                       const QString &col, const QString &value)
{
    cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, ?, ?, ?, ?, ?)"),
             {key, table, col, value, platform::computerName(), platform::runId()});
}

// Gives up a hold of this run (another run's row stays). No longer handed out from
// here on, so that a hold whose deletion fails is offered again. While its row goes, no
// other call of this run (a thread) takes it as left: that call's hold would go with the
// row.
void dropOwnHold(db::Connection &cnn, const QString &key)
{
    GivenHolds &holds = givenHolds();
    holds.beginWriting(cnn, key);
    const auto dropped = qScopeGuard([&] { holds.endWriting(cnn, key); });
    holds.giveUp(cnn, key);
    cnn.exec(QStringLiteral("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?) AND Runid = ?"),
             {key.trimmed(), platform::runId()});
}

// The look-up that finds a record of `table` whose column holds the number (as
// NumberExistsInTable compares it) or the key (as KeyExistsInTable does).
db::Query numberTaken(double value, const QString &col, const QString &table, const NumberSeries &series = {})
{
    db::Query q;
    if (wholeNumberColumn(table, col) && std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15)
        q = {QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column(col)), {qint64(value)}};
    else
        q = {QStringLiteral("SELECT 1 FROM %1 WHERE val(%2) = ?").arg(table, column(col)), {value}};
    if (!series.where.isEmpty()) {
        q.sql += QStringLiteral(" AND (%1)").arg(series.where);
        q.params.insert(q.params.end(), series.params.begin(), series.params.end());
    }
    return q;
}

db::Query keyTaken(const QString &value, const QString &col, const QString &table)
{
    // A value equal to the key without regard to case is equal to it trimmed as well:
    // the reference index narrows the rows, the comparison itself stays.
    if (templateColumns().referenceIndexed.contains(nameKey(table, col)))
        return {QStringLiteral("SELECT 1 FROM %1 WHERE upper(trim(%2)) = upper(trim(?)) AND "
                               "upper(CAST(%3 AS VARCHAR(255))) = upper(?)")
                    .arg(table, bareName(col), column(col)),
                {value, value}};
    return {QStringLiteral("SELECT 1 FROM %1 WHERE upper(CAST(%2 AS VARCHAR(255))) = upper(?)").arg(table, column(col)),
            {value}};
}

// Takes a hold of this run that none of its reservations has handed out (the call that
// wrote it lost its answer): true when taken, and handed out from now on. Called by
// holdIfFree, whose own writing mark on the key it passes over.
bool takeAbandonedOwnHold(db::Connection &cnn, const QString &key)
{
    const std::optional<NumberHold> h = findHold(cnn, key);
    return h && h->ours() && givenHolds().claim(cnn, key, 1);
}

// Writes the hold of `key` when no run holds it and `taken` finds no record: true when
// held. The hold is written by one statement that looks for both; once written, a
// record is looked for again, since a desktop that saved the number and gave its hold
// up while the statement ran is seen only by a statement begun after it (the record
// then gives the hold up again). A hold of this run that no screen has (its writing's
// answer was lost) is taken as written now. Throws UniqueViolation when another run
// wrote the same key at that moment, db::Error when the tables cannot be used.
bool holdIfFree(db::Connection &cnn, const QString &key, const QString &table, const QString &col,
                const QString &value, const db::Query &taken)
{
    // While this call writes the hold and looks for a record, the hold is not one that
    // another call of this run (another screen's connection, a thread) may take as left.
    GivenHolds &holds = givenHolds();
    holds.beginWriting(cnn, key);
    const auto written = qScopeGuard([&] { holds.endWriting(cnn, key); });
    db::Params p{key, table, col, value, platform::computerName(), platform::runId(), key.trimmed()};
    p.insert(p.end(), taken.params.begin(), taken.params.end());
    if (cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                                "SELECT ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM XXX WHERE "
                                "upper(trim(Sno)) = upper(?)) AND NOT EXISTS (%1)")
                     .arg(taken.sql),
                 p)
            == 0
        && !takeAbandonedOwnHold(cnn, key))
        return false;
    if (!cnn.query(taken.sql, taken.params).next()) {
        givenHolds().give(cnn, key);
        return true;
    }
    dropOwnHold(cnn, key);
    return false;
}

// What a reservation call that gave up after kMaxRefusals refused rows says: each refusal
// was a hold written by another desktop at that moment, the file busy with their saves.
QString busyReason() { return fileBusyWords(); }

// Common end of ReserveEnteredNumber and ReserveEnteredKey: the key is not a record.
// The hold is written first; a record saved meanwhile (`stored`) then gives it up
// again, and the typed number is an existing record.
template <class Stored>
bool reserveTypedOnce(db::Connection &cnn, const QString &key, const QString &table,
                      const QString &col, const QString &value, QString *holder, Stored stored)
{
    try {
        for (int refusals = 0; refusals <= kMaxRefusals; ++refusals) {
            if (auto h = findHold(cnn, key)) {
                if (holder)
                    *holder = h->desktop;
                if (h->ours())
                    givenHolds().give(cnn, key);
                return h->ours();
            }
            try {
                insertReservation(cnn, key, table, col, value);
            } catch (const db::UniqueViolation &) {
                // Another run wrote the key since the look-up; look again: either it
                // holds the number, or it has given it up already and the number is
                // free once more.
                continue;
            }
            if (stored())
                dropOwnHold(cnn, key);
            else
                givenHolds().give(cnn, key);
            return true;
        }
        noteFailure(busyReason(), ReservationFailure::NotWritten);
        return false;
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &e) {
        noteFailure(e, ReservationFailure::NotWritten, cnn);
        return false;
    }
}

template <class Stored>
bool reserveTyped(db::Connection &cnn, const QString &key, const QString &table,
                  const QString &col, const QString &value, QString *holder, Stored stored)
{
    return retriedReservation(cnn, false, [&] { return reserveTypedOnce(cnn, key, table, col, value, holder, stored); });
}

QString boxText(QLineEdit *box) { return box ? box->text() : QString(); }

} // namespace

QString fileBusyWords(const QString &what)
{
    return QStringLiteral("The data file was busy with other desktops' saves, so no %1 could be held: please try again.")
        .arg(what);
}

bool isFileBusy(const db::Error &e, const db::Connection &cnn)
{
    // SQLite's words for its busy and locked refusals ("database is locked", "database
    // table is locked"); a server's waits end in Contention instead.
    if (dynamic_cast<const db::FileBusy *>(&e))
        return true;
    return cnn.isOpen() && cnn.backend() == db::Backend::SQLite
           && !dynamic_cast<const db::ConnectionLost *>(&e) && e.message().contains(QLatin1String("is locked"));
}

QString lastReservationError() { return t_lastError; }

ReservationFailure lastReservationFailure() { return t_lastFailure; }

QString lastReservationFullDisk() { return t_lastFullDisk; }

void NoteHoldHandedOut(db::Connection &cnn, const QString &key) { givenHolds().give(cnn, key); }

void GiveUpOwnHold(db::Connection &cnn, const QString &key) { dropOwnHold(cnn, key); }

void NoteHoldsGivenUp(db::Connection &cnn, const QStringList &keys)
{
    for (const QString &key : keys)
        givenHolds().giveUp(cnn, key);
}

bool NumberHold::ours() const
{
    return !desktop.trimmed().isEmpty() && run.trimmed() == platform::runId();
}

std::optional<NumberHold> findHold(db::Connection &cnn, const QString &key)
{
    auto rs = cnn.query(QStringLiteral("SELECT Cn, CL, Runid FROM XXX WHERE upper(trim(Sno)) = upper(?)"),
                        {key.trimmed()});
    if (!rs.next())
        return std::nullopt;
    NumberHold h;
    h.desktop = rs.text(0);
    if (h.desktop.trimmed().isEmpty())
        h.desktop = rs.text(1);
    h.run = rs.text(2);
    return h;
}

int ClearEndedHolds(db::Connection &cnn, const QString &homeFolder)
{
    const QString me = platform::computerName().trimmed().toUpper();
    const QString retired = QString::fromLatin1(kRetired);
    // This desktop's rows, by run.
    QStringList runs;
    bool unnamed = false;
    {
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT Runid FROM XXX WHERE (upper(trim(Cn)) = ? OR upper(trim(CL)) = ?)"),
                            {me, me});
        while (rs.next()) {
            const QString run = rs.text(0).trimmed();
            if (run.isEmpty())
                unnamed = true;
            else
                runs << run;
        }
    }
    int cleared = 0;
    const QString mine = QStringLiteral("(upper(trim(Cn)) = ? OR upper(trim(CL)) = ?) "
                                        "AND COALESCE(Cn, '') <> ? AND COALESCE(CL, '') <> ?");
    if (unnamed)
        cleared += int(cnn.exec(QStringLiteral("DELETE FROM XXX WHERE %1 AND (Runid IS NULL OR trim(Runid) = '')").arg(mine),
                                {me, me, retired, retired}));
    for (const QString &run : std::as_const(runs)) {
        if (platform::runState(homeFolder, run) != platform::RunState::Ended)
            continue;
        cleared += int(cnn.exec(QStringLiteral("DELETE FROM XXX WHERE %1 AND Runid = ?").arg(mine),
                                {me, me, retired, retired, run}));
    }
    return cleared;
}

QString reservationRefusal(const QString &label, const QString &number, const QString &holder)
{
    // A full disk, as a save says it: which disk, and what to do.
    if (holder.trimmed().isEmpty() && !t_lastFullDisk.isEmpty())
        return db::DiskFull::words(t_lastFullDisk, QStringLiteral("%1%2 cannot be reserved").arg(label, number.trimmed()),
                                   QStringLiteral("try the number again"));
    // A hold that could not be read (the connection lost) is neither held nor free.
    if (holder.trimmed().isEmpty() && t_lastFailure == ReservationFailure::NotRead)
        return ui::lookupNotReadText(number, t_lastError);
    if (holder.trimmed().isEmpty() && !t_lastError.isEmpty())
        return QStringLiteral("%1%2 cannot be reserved: the data file cannot be written.\r%3")
            .arg(label, number.trimmed(), t_lastError);
    if (isRetiredHolder(holder))
        return label + number.trimmed() + QStringLiteral(" was deleted: the number of a deleted entry is not given again ???");
    return label + number + QStringLiteral(" Reserved By ") + holder;
}

bool isRetiredHolder(const QString &holder)
{
    return holder.trimmed().compare(QLatin1String(kRetired), Qt::CaseInsensitive) == 0;
}

bool tellReservationFailure()
{
    if (t_lastError.isEmpty())
        return false;
    if (!t_lastFullDisk.isEmpty()) {
        // Not the file's fault for good: said each time, as a save says it.
        ui::Msg::error(db::DiskFull::words(t_lastFullDisk,
                                           QStringLiteral("no number can be reserved and nothing can be saved"),
                                           QStringLiteral("try again")));
        return true;
    }
    if (t_lastFailure == ReservationFailure::NotRead) {
        // Nor a read that failed: said each time, as any read that fails is.
        ui::tellNumberNotRead(t_lastError);
        return true;
    }
    if (!g_failureTold) {
        g_failureTold = true;
        ui::Msg::error(QStringLiteral("The data file cannot be written, so no number can be reserved and nothing "
                                      "can be saved.\r")
                       + t_lastError);
    }
    return true;
}

void resetReservationNotice() { g_failureTold = false; }

void noteReservationFailure(const QString &message, ReservationFailure kind)
{
    noteFailure(message, kind);
}

void noteReservationFailure(const db::Error &e, ReservationFailure kind, const db::Connection &cnn)
{
    noteFailure(e, kind, cnn);
}

QString alreadySavedMessage(const QString &number)
{
    return QStringLiteral("No ") + number.trimmed() + QStringLiteral(" Already Saved ???");
}

std::optional<qint64> ReserveNextNumber(const QString &keyColumn, const QString &table, db::Connection &cnn)
{
    return ReserveNextNumber(keyColumn, table, 0, cnn);
}

namespace {

std::optional<qint64> reserveNextNumberOnce(const QString &keyColumn, const QString &table, qint64 after, db::Connection &cnn)
{
    clearFailure();
    qint64 n = 0;
    try {
        n = std::max(after, highestNumber(cnn, keyColumn, table));
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &e) {
        noteFailure(e, ReservationFailure::NotRead, cnn);
        return std::nullopt;
    }
    int refusals = 0;
    for (;;) {
        ++n;
        const QString key = table + QString::number(n);
        try {
            // Passed over when a run holds it (this one included) or a record was
            // saved under it since the highest number was read.
            if (holdIfFree(cnn, key, table, keyColumn, QString::number(n), numberTaken(double(n), keyColumn, table)))
                return n;
        } catch (const db::UniqueViolation &) {
            if (++refusals > kMaxRefusals) {
                noteFailure(busyReason(), ReservationFailure::NotWritten);
                return std::nullopt;
            }
        } catch (const db::Contention &) {
            throw;
        } catch (const db::Error &e) {
            noteFailure(e, ReservationFailure::NotWritten, cnn);
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<qint64> ReserveNextNumber(const QString &keyColumn, const QString &table, qint64 after, db::Connection &cnn)
{
    return retriedReservation(cnn, std::optional<qint64>(), [&]() -> std::optional<qint64> {
        return reserveNextNumberOnce(keyColumn, table, after, cnn);
    });
}

qint64 InsertUnderFreeNumber(db::Connection &cnn, const NumberedRow &row, qint64 *heldPassedOver)
{
    Q_ASSERT(cnn.inTransaction());
    const QString keyName = row.series.name.isEmpty() ? row.table : row.series.name;
    const auto keyOf = [&](qint64 n) { return keyName + QString::number(n); };
    const auto holdFree = [&](qint64 n) {
        return holdIfFree(cnn, keyOf(n), row.table, row.keyColumn, QString::number(n),
                          numberTaken(double(n), row.keyColumn, row.table, row.series));
    };
    // The hold's row alone: what this run's numbering has handed out stays so, whether
    // the transaction commits (the number is stored then) or rolls back (a screen's hold
    // is back as it was; a hold written here is gone with it).
    const auto deleteHoldRow = [&](qint64 n) {
        cnn.exec(QStringLiteral("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?) AND Runid = ?"),
                 {keyOf(n), platform::runId()});
    };
    bool heldLeft = row.held <= 0;
    bool unheldLeft = row.unheld <= 0;
    qint64 last = row.after;
    int refusals = 0;
    const auto refused = [&] {
        if (++refusals > kMaxRefusals)
            throw db::Error(busyReason());
    };
    for (;;) {
        qint64 n = 0;
        if (!heldLeft) {
            n = row.held;
        } else if (!unheldLeft) {
            // The number shown, when no run holds it and no row has it; a writer that
            // holds it at this moment is waited for, and its row then sends it on.
            unheldLeft = true;
            n = row.unheld;
            bool free = false;
            try {
                free = holdFree(n);
            } catch (const db::UniqueViolation &) {
            }
            if (!free) {
                if (row.typedByClerk)
                    return 0;
                continue;
            }
        } else {
            // The next free number, held inside this transaction: a run's hold (this
            // one's too) or a row stored since the highest was read sends it on.
            const auto next = [&](qint64 from) {
                return row.firstFree ? row.firstFree(from) : from;
            };
            n = row.firstFree ? next(std::max<qint64>(last + 1, 1))
                              : std::max(last, highestNumber(cnn, row.keyColumn, row.table, row.series)) + 1;
            for (;;) {
                // (past the numbers held together, in one step)
                n = FirstUnheldNumber(cnn, keyName, n);
                try {
                    if (holdFree(n))
                        break;
                } catch (const db::UniqueViolation &) {
                    refused();
                }
                n = next(n + 1);
            }
        }
        try {
            row.insert(n);
        } catch (const db::UniqueViolation &) {
            if (row.clashOnAnotherKey)
                row.clashOnAnotherKey();
            const db::Query stored = numberTaken(double(n), row.keyColumn, row.table, row.series);
            if (!cnn.query(stored.sql, stored.params).next())
                throw;
            // Stored meanwhile by another writer: the next free number (none for a
            // number the clerk typed).
            if (heldLeft && row.typedByClerk && row.unheld == n) {
                deleteHoldRow(n);
                return 0;
            }
            if (heldLeft) {
                deleteHoldRow(n);
            } else {
                heldLeft = true;
                if (heldPassedOver)
                    *heldPassedOver = row.held;
            }
            last = n;
            refused();
            continue;
        }
        // The row stands under the number: its hold goes with the commit.
        deleteHoldRow(n);
        return n;
    }
}

qint64 FirstFreeNumber(const QString &col, const QString &table, qint64 from, db::Connection &cnn)
{
    // The number itself, or one above a stored number, whichever comes first unstored: a
    // walk of the index from `from` on, in the database, not a look-up a number.
    const QString c = column(col);
    const QVariant v = cnn.scalar(QStringLiteral("SELECT MIN(t.c) FROM (SELECT CAST(? AS BIGINT) AS c UNION ALL "
                                                 "SELECT %1 + 1 FROM %2 WHERE %1 >= ?) t WHERE NOT EXISTS "
                                                 "(SELECT 1 FROM %2 x WHERE x.%1 = t.c)")
                                      .arg(c, table),
                                  {from, from});
    return v.isValid() && !v.isNull() ? wholeNumber(v) : from;
}

bool TakeKeyInSave(db::Connection &cnn, const QString &keyColumn, const QString &table, const QString &key)
{
    Q_ASSERT(cnn.inTransaction());
    const QString value = key.trimmed();
    const QString holdKey = table + value;
    try {
        if (!holdIfFree(cnn, holdKey, table, keyColumn, value, keyTaken(value, keyColumn, table)))
            return false;
    } catch (const db::UniqueViolation &) {
        return false; // another run wrote its hold of the key at that moment
    }
    // The hold's row alone goes, as a save's own hold does (InsertUnderFreeNumber): the
    // transaction keeps the key until it ends.
    cnn.exec(QStringLiteral("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?) AND Runid = ?"), {holdKey, platform::runId()});
    return true;
}

bool HoldNumberIfFree(const QString &keyColumn, const QString &table, qint64 number, db::Connection &cnn)
{
    const QString n = QString::number(number);
    return holdIfFree(cnn, table + n, table, keyColumn, n, numberTaken(double(number), keyColumn, table));
}

qint64 FirstUnheldNumber(db::Connection &cnn, const QString &keyName, qint64 from)
{
    // The keys of numbers: the name followed by digits alone (a name that itself ends in
    // a digit cannot be told from its numbers: nothing is passed over then). The
    // candidates are `from` and the number after each one held; the lowest that no hold
    // has is the answer, each looked for by the holds' own index.
    const QString name = keyName.trimmed().toUpper();
    if (name.isEmpty() || name.back().isDigit())
        return from;
    const qsizetype length = name.size();
    const QVariant v = cnn.scalar(
        QStringLiteral("SELECT MIN(t.c) FROM (SELECT CAST(? AS BIGINT) AS c UNION ALL SELECT CAST(substr(upper(Sno), %1) "
                       "AS BIGINT) + 1 FROM XXX WHERE rtrim(upper(Sno), '0123456789') = ? AND length(Sno) > %2 AND "
                       "length(Sno) < %3) t WHERE t.c >= ? AND NOT EXISTS (SELECT 1 FROM XXX x WHERE upper(x.Sno) = "
                       "CAST(? AS VARCHAR(255)) || CAST(t.c AS VARCHAR(20)))")
            .arg(length + 1)
            .arg(length)
            .arg(length + 16),
        {from, name, from, name});
    return v.isValid() && !v.isNull() ? std::max(from, v.toLongLong()) : from;
}

static std::optional<QString> reserveNextPrefixedNumberOnce(const QString &prefix, const QString &keyColumn,
                                                            const QString &table, qint64 &startNumber,
                                                            db::Connection &cnn)
{
    clearFailure();
    const qsizetype afterPrefix = prefix.trimmed().size() + 1;
    const QString col = column(keyColumn);
    const bool numbered = templateColumns().referenceNumbered.contains(nameKey(table, keyColumn));
    // The highest number of the prefix read (throws db::Error when it cannot be: the
    // start number is no answer then).
    auto firstNumber = [&]() -> qint64 {
        qint64 highest = 0;
        if (numbered)
            highest = std::llround(HighestPrefixedNumber(prefix.trimmed(), keyColumn, table, cnn));
        else
            highest = wholeNumber(cnn.scalar(
                QStringLiteral("SELECT MAX(val(substr(%1, %2))) FROM %3 WHERE upper(substr(%1, 1, %4)) = upper(?)")
                    .arg(col).arg(afterPrefix).arg(table).arg(prefix.size()),
                {prefix}));
        if (startNumber == 0)
            startNumber = 1;
        return highest == 0 ? startNumber : highest + 1;
    };

    qint64 n = 0;
    try {
        n = firstNumber();
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &e) {
        noteFailure(e, ReservationFailure::NotRead, cnn);
        return std::nullopt;
    }
    int refusals = 0;
    for (;;) {
        const QString keyText = prefix + QString::number(n);
        const QString key = table + keyText;
        try {
            if (holdIfFree(cnn, key, table, keyColumn, keyText, keyTaken(keyText, keyColumn, table)))
                return keyText;
            // held by a run, or saved since the highest number was read: on past the
            // numbers held with it
            n = FirstUnheldNumber(cnn, table + prefix, n + 1);
        } catch (const db::UniqueViolation &) {
            if (++refusals > kMaxRefusals) {
                noteFailure(busyReason(), ReservationFailure::NotWritten);
                return std::nullopt;
            }
            ++n;
        } catch (const db::Contention &) {
            throw;
        } catch (const db::Error &e) {
            noteFailure(e, ReservationFailure::NotWritten, cnn);
            return std::nullopt;
        }
    }
}

std::optional<QString> ReserveNextPrefixedNumber(const QString &prefix, const QString &keyColumn,
                                                 const QString &table, qint64 &startNumber,
                                                 db::Connection &cnn)
{
    return retriedReservation(cnn, std::optional<QString>(), [&] {
        return reserveNextPrefixedNumberOnce(prefix, keyColumn, table, startNumber, cnn);
    });
}

bool ReserveEnteredNumber(const QString &keyColumn, const QString &table, const QString &typed,
                          QString *holder, db::Connection &cnn)
{
    clearFailure();
    const double v = db::val(typed);
    if (!(v > 0))
        return true;
    if (NumberExistsInTable(v, keyColumn, table, cnn))
        return true;
    // The key holds the number as plain digits, so that "012" and "12" are one number.
    return reserveTyped(cnn, table + numberText(v), table, keyColumn, typed.trimmed(), holder,
                        [&] { return NumberExistsInTable(v, keyColumn, table, cnn); });
}

bool ReserveEnteredNumber(const QString &keyColumn, const QString &table, QLineEdit *numberBox,
                          QString *holder, db::Connection &cnn)
{
    return ReserveEnteredNumber(keyColumn, table, boxText(numberBox), holder, cnn);
}

bool ReserveEnteredKey(const QString &keyColumn, const QString &table, const QString &typed,
                       QString *holder, db::Connection &cnn)
{
    clearFailure();
    const QString keyText = typed.trimmed();
    if (keyText.isEmpty())
        return true;
    if (KeyExistsInTable(keyText, keyColumn, table, cnn))
        return true;
    return reserveTyped(cnn, table + keyText, table, keyColumn, keyText, holder,
                        [&] { return KeyExistsInTable(keyText, keyColumn, table, cnn); });
}

bool ReserveEnteredKey(const QString &keyColumn, const QString &table, QLineEdit *numberBox,
                       QString *holder, db::Connection &cnn)
{
    return ReserveEnteredKey(keyColumn, table, boxText(numberBox), holder, cnn);
}

void ReleaseReservation(const QString &table, const QString &key, db::Connection &cnn)
{
    try {
        // Whichever numbering wrote the hold, the run that wrote it gives it up.
        db::retrying(cnn, [&] { dropOwnHold(cnn, table + key); });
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
    const db::Query q = numberTaken(value, col, table);
    return cnn.query(q.sql, q.params).next();
}

bool KeyExistsInTable(const QString &value, const QString &col, const QString &table, db::Connection &cnn)
{
    const db::Query q = keyTaken(value, col, table);
    return cnn.query(q.sql, q.params).next();
}

QString referencePrefixSql(const QString &col)
{
    return QStringLiteral("rtrim(upper(trim(%1)), '0123456789')").arg(bareName(col));
}

QString referenceNumberSql(const QString &col)
{
    return QStringLiteral("CAST(NULLIF(substr(upper(trim(%1)), length(%2) + 1), '') AS NUMERIC)").arg(bareName(col), referencePrefixSql(col));
}

double HighestPrefixedNumber(const QString &prefix, const QString &col, const QString &table, db::Connection &cnn)
{
    const QString p = prefix.trimmed();
    const QString c = bareName(col);
    const QString rest = QStringLiteral("val(substr(upper(trim(%1)), %2))").arg(c).arg(p.size() + 1);
    const QString begins = QStringLiteral("substr(upper(trim(%1)), 1, %2) = upper(?)").arg(c).arg(p.size());
    auto number = [](const QVariant &v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; };
    bool ascii = !p.isEmpty();
    for (const QChar ch : p)
        ascii = ascii && ch.unicode() > 32 && ch.unicode() < 126;
    // The index splits a value into the part before its trailing digits and their number.
    // A value that begins with a prefix not ending in a digit is either the prefix and
    // digits (read by the index's equality, the highest number its last entry) or the
    // prefix and something else, whose part before the digits then sorts after the
    // prefix and before the prefix with its last letter raised (a few index entries).
    if (ascii && !p.back().isDigit() && templateColumns().referenceNumbered.contains(nameKey(table, col))) {
        const QString upper = p.toUpper();
        QString above = upper;
        above.back() = QChar(above.back().unicode() + 1);
        // Both ends read in one statement.
        auto rs = cnn.query(QStringLiteral("SELECT (SELECT MAX(%1) FROM %2 WHERE %3 = ?), "
                                           "(SELECT MAX(%4) FROM %2 WHERE %3 > ? AND %3 < ? AND %5)")
                                .arg(referenceNumberSql(c), table, referencePrefixSql(c), rest, begins),
                            {upper, upper, above, p});
        if (!rs.next())
            return 0;
        return std::max(number(rs.value(0)), number(rs.value(1)));
    }
    return number(cnn.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(rest, table, begins), {p}));
}

qint64 GetNextNumber(const QString &col, const QString &table, db::Connection &cnn)
{
    return GetNextNumber(col, table, NumberSeries{}, cnn);
}

qint64 GetNextNumber(const QString &col, const QString &table, const NumberSeries &series, db::Connection &cnn)
{
    const qint64 m = highestNumber(cnn, col, table, series); // throws: a failed read gives no 1
    return m != 0 ? m + 1 : 1;
}

} // namespace raridi::common
