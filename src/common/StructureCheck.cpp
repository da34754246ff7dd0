#include "common/StructureCheck.h"

#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/WaitCursor.h"
#include "db/DocumentMarks.h"

#include "platform/Files.h"
#include "ui/Msg.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace raridi::common {

namespace {

// ---- the template's statements, per table ------------------------------------------

struct TemplateTable {
    QString createSql;
    QHash<QString, QString> columnDefs; // lower-case column name -> "Name TYPE ..." as written
    QStringList otherSql;               // its indexes and rows
};

// Splits SQL text into statements: comments dropped, ';' outside quotes ends one.
QStringList statementsOf(const QString &sql)
{
    QStringList out;
    QString cur;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (inQuote) {
            cur += c;
            if (c == QLatin1Char('\''))
                inQuote = false;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            inQuote = true;
            cur += c;
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

// The items of a column list, split at the commas outside parentheses and quotes.
QStringList splitTopLevel(const QString &body)
{
    QStringList out;
    QString cur;
    int depth = 0;
    bool inQuote = false;
    for (QChar c : body) {
        if (inQuote) {
            if (c == QLatin1Char('\''))
                inQuote = false;
        } else if (c == QLatin1Char('\'')) {
            inQuote = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

QString bareName(QString n)
{
    n = n.trimmed();
    if ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        || (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))))
        n = n.mid(1, n.size() - 2);
    return n.toLower();
}

QHash<QString, TemplateTable> readTemplateTables()
{
    static const QRegularExpression createRe(
        QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression indexRe(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+.*?\\bON\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression insertRe(
        QStringLiteral("^INSERT\\s+INTO\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    static const QRegularExpression constraintRe(
        QStringLiteral("^(PRIMARY|UNIQUE|CONSTRAINT|FOREIGN|CHECK)\\b"), QRegularExpression::CaseInsensitiveOption);

    QHash<QString, TemplateTable> tables;
    for (const QString &st : statementsOf(db::Schema::schemaTemplate())) {
        if (auto m = createRe.match(st); m.hasMatch()) {
            TemplateTable &t = tables[bareName(m.captured(1))];
            t.createSql = st;
            for (const QString &item : splitTopLevel(m.captured(2))) {
                if (item.isEmpty() || constraintRe.match(item).hasMatch())
                    continue;
                const QString name = item.section(whitespace, 0, 0);
                t.columnDefs.insert(bareName(name), item);
            }
        } else if (auto mi = indexRe.match(st); mi.hasMatch()) {
            tables[bareName(mi.captured(1))].otherSql << st;
        } else if (auto mr = insertRe.match(st); mr.hasMatch()) {
            tables[bareName(mr.captured(1))].otherSql << st;
        }
    }
    return tables;
}

// The template is part of the program: its statements are split up once.
QHash<QString, TemplateTable> templateTables()
{
    static const QHash<QString, TemplateTable> tables = readTemplateTables();
    return tables;
}

// A column definition as ADD COLUMN takes it: no key or uniqueness of its own, and
// NOT NULL only with a default (the rows already there need a value).
QString addableColumnDef(QString def)
{
    static const QRegularExpression pk(QStringLiteral("\\bPRIMARY\\s+KEY(\\s+AUTOINCREMENT)?\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unique(QStringLiteral("\\bUNIQUE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notNull(QStringLiteral("\\bNOT\\s+NULL\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deflt(QStringLiteral("\\bDEFAULT\\b"), QRegularExpression::CaseInsensitiveOption);
    def.replace(pk, QString());
    def.replace(unique, QString());
    if (!deflt.match(def).hasMatch())
        def.replace(notNull, QString());
    return def.simplified();
}

// The template's CREATE TABLE as PostgreSQL runs it (as the data files were made).
QString forBackend(QString sql, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL) {
        static const QRegularExpression autoKey(QStringLiteral("\\bINTEGER\\s+PRIMARY\\s+KEY(\\s+AUTOINCREMENT)?\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        sql.replace(autoKey, QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    }
    return sql;
}

QString tableRef(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

QHash<QString, qint64> rowCounts(db::Connection &cnn, const db::Catalogue &cat)
{
    QHash<QString, qint64> counts;
    for (const auto &t : cat.tables)
        counts.insert(t.name.toLower(),
                      cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tableRef(t.name)).toLongLong());
    return counts;
}

// Adds what is missing inside the caller's transaction; returns what it added.
MissingStructure addMissing(db::Connection &cnn, const db::Catalogue &data)
{
    const db::Catalogue templ = db::Schema::templateCatalogue();
    const MissingStructure missing = findMissingStructure(data, templ);
    if (missing.isEmpty())
        return missing;
    const QHash<QString, TemplateTable> parts = templateTables();
    for (const auto &[table, col] : missing.columns) {
        QString def;
        const auto it = parts.constFind(table.toLower());
        if (it != parts.constEnd())
            def = it->columnDefs.value(col.toLower());
        if (def.isEmpty()) {
            const db::TableInfo *tt = templ.table(table);
            const db::ColumnInfo *tc = tt ? tt->column(col) : nullptr;
            def = col + QLatin1Char(' ') + db::Schema::typeName(tc ? tc->kind : QStringLiteral("text"));
        }
        cnn.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tableRef(table), addableColumnDef(def)));
    }
    for (const QString &table : missing.tables) {
        const auto it = parts.constFind(table.toLower());
        if (it == parts.constEnd() || it->createSql.isEmpty())
            throw db::Error(QStringLiteral("The template has no definition of table %1").arg(table));
        cnn.exec(forBackend(it->createSql, cnn.backend()));
        for (const QString &st : it->otherSql)
            cnn.exec(st);
    }
    return missing;
}

// Every table of the data file keeps at least the rows it had.
QString lostRows(const QHash<QString, qint64> &before, const QHash<QString, qint64> &after)
{
    QStringList lost;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        const qint64 now = after.value(it.key(), -1);
        if (now < it.value())
            lost << QStringLiteral("%1 (%2 rows before, %3 after)").arg(it.key()).arg(it.value()).arg(std::max<qint64>(now, 0));
    }
    return lost.join(QStringLiteral(", "));
}

// The structure upgrade's work, as its failure names it, and what the clerk does once
// it failed.
const QString kUpgradeStep = QStringLiteral("the missing tables and columns could not be added");
const QString kUpgradeAgain = QStringLiteral("open the organisation again (the question comes again)");

// Adds what `data` lacks within `tx` and commits it, unless a table would lose rows by
// it: then the work is undone, `r` says why, and the answer is false.
bool addMissingKeepingRows(db::Connection &cnn, db::Transaction &tx, const db::Catalogue &data, UpgradeResult &r)
{
    const auto before = rowCounts(cnn, data);
    r.added = addMissing(cnn, data);
    const auto after = rowCounts(cnn, db::Schema::readCatalogue(cnn));
    if (const QString lost = lostRows(before, after); !lost.isEmpty()) {
        tx.rollback();
        r.outcome = UpgradeResult::Failed;
        r.message = toolFailureWords(cnn.info(), {QStringLiteral("rows would be lost in %1").arg(lost)}, nullptr, kUpgradeAgain);
        r.added = {};
        return false;
    }
    tx.commit();
    return true;
}

UpgradeMomentHook &momentHook()
{
    static UpgradeMomentHook hook;
    return hook;
}

void upgradeMoment(UpgradeMoment moment)
{
    if (momentHook())
        momentHook()(moment);
}

// ---- SQLite ---------------------------------------------------------------------

// The data file kept from every other program for the upgrade (db::FileHold: refused
// while another connection has it open), or nothing, with `r` saying why.
// The upgrade as it names itself to a tool that is refused meanwhile, and in its own
// refusal for want of room.
const QString kUpgradeName = QStringLiteral("the structure upgrade at opening");

std::unique_ptr<db::FileHold> holdForUpgrade(const db::ConnectionInfo &info, db::FileHold::Session session,
                                             UpgradeResult &r)
{
    try {
        return std::make_unique<db::FileHold>(info, session, toolHolderWords(kUpgradeName));
    } catch (const db::HeldByTool &e) {
        r.outcome = UpgradeResult::InUse;
        r.message = fileHeldRefusal(organisationNameOf(info), e.holder());
    } catch (const db::OpenElsewhere &e) {
        r.outcome = UpgradeResult::InUse;
        r.message = fileHeldRefusal(organisationNameOf(info), std::nullopt, e.desktops());
    }
    return nullptr;
}

// Whether the disk holds the upgrade's copy: false, with `r` saying why, when not.
bool roomForUpgrade(const db::ConnectionInfo &info, UpgradeResult &r)
{
    const QString why = roomRefusal(info, ToolRoom::CopyOnly, QStringLiteral("Bringing the structure up to date"));
    if (why.isEmpty())
        return true;
    r.outcome = UpgradeResult::NoRoom;
    r.message = why;
    return false;
}

// (Each of the two fills in `r` as it goes, so that a step that throws leaves in it what
// was done before: the work copies removed, the safety copy made.)
UpgradeResult upgradeSqlite(const db::ConnectionInfo &info, const QDateTime &when, ToolStep &step, UpgradeResult &r)
{
    const auto hold = holdForUpgrade(info, db::FileHold::Session::Keep, r);
    if (!hold)
        return r;
    upgradeMoment(UpgradeMoment::UpgradeHolds);
    db::Connection &cnn = hold->connection();
    r.removedWorkCopies = removeLeftWorkCopies(info);

    const db::Catalogue data = db::Schema::readCatalogue(cnn);
    if (findMissingStructure(data, db::Schema::templateCatalogue()).isEmpty())
        return r; // brought up to date meanwhile
    if (!roomForUpgrade(info, r))
        return r;

    // The safety copy: a consistent copy of the whole file, under a name of its own.
    step = {QStringLiteral("the safety copy of the data file could not be made")};
    r.safetyCopy = makeSafetyCopy(cnn, when);

    step = {kUpgradeStep, ToolStep::ByTransaction};
    db::Transaction tx(cnn);
    if (!addMissingKeepingRows(cnn, tx, data, r))
        return r;
    r.outcome = UpgradeResult::Upgraded;
    return r;
}

// ---- PostgreSQL -------------------------------------------------------------------

// As the tools do: the structure is brought up to date in a copy of the held database,
// which then takes its name; the database as it was stays as the safety copy.
UpgradeResult upgradePostgres(const db::ConnectionInfo &info, const QDateTime &when, ToolStep &step, UpgradeResult &r)
{
    const auto hold = holdForUpgrade(info, db::FileHold::Session::None, r);
    if (!hold)
        return r;
    upgradeMoment(UpgradeMoment::UpgradeHolds);
    r.removedWorkCopies = removeLeftWorkCopies(info);
    if (!roomForUpgrade(info, r))
        return r;
    const QString copy = workOnCopy(
        *hold, info, when,
        [&](db::Connection &cnn) {
            step = {kUpgradeStep};
            db::Transaction tx(cnn);
            const db::Catalogue data = db::Schema::readCatalogue(cnn);
            if (findMissingStructure(data, db::Schema::templateCatalogue()).isEmpty())
                return false; // brought up to date meanwhile
            return addMissingKeepingRows(cnn, tx, data, r);
        },
        &step);
    if (copy.isEmpty())
        return r;
    r.safetyCopy = copy;
    r.outcome = UpgradeResult::Upgraded;
    return r;
}

// The indexes that the template drops ("DROP INDEX IF EXISTS name"): an index whose
// expressions changed comes under a new name, and the old one goes.
QStringList retiredIndexes()
{
    static const QStringList names = [] {
        static const QRegularExpression dropRe(QStringLiteral("^DROP\\s+INDEX\\s+IF\\s+EXISTS\\s+(\\w+)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
        QStringList out;
        for (const QString &st : statementsOf(db::Schema::schemaTemplate()))
            if (const auto m = dropRe.match(st); m.hasMatch())
                out << m.captured(1);
        return out;
    }();
    return names;
}

} // namespace

QList<TemplateIndex> templateIndexes()
{
    static const QRegularExpression indexRe(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<TemplateIndex> out;
    const QHash<QString, TemplateTable> tables = templateTables();
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        for (const QString &st : it.value().otherSql)
            if (indexRe.match(st).hasMatch())
                out.append({it.key(), st});
    return out;
}

IndexReport addMissingIndexes(db::Connection &cnn)
{
    static const QRegularExpression nameRe(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    IndexReport report;
    QSet<QString> have;
    {
        auto rs = cnn.query(cnn.backend() == db::Backend::SQLite
                                ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
                                : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
        while (rs.next())
            have.insert(rs.text(0).toLower());
    }
    // An index that the template no longer makes goes first (its replacement may be
    // among the missing ones).
    for (const QString &name : retiredIndexes()) {
        if (!have.contains(name.toLower()))
            continue;
        try {
            cnn.exec(QStringLiteral("DROP INDEX ") + name);
            report.dropped << name;
        } catch (const db::Error &e) {
            report.refused << name + QStringLiteral(": ") + e.message();
        }
    }
    // The file's tables are read only when an index is missing (a file the template
    // made has them all, and its start does not pay for the read).
    std::optional<db::Catalogue> data;
    for (const TemplateTable &t : templateTables()) {
        for (const QString &st : t.otherSql) {
            const auto m = nameRe.match(st);
            if (!m.hasMatch() || have.contains(m.captured(2).toLower()))
                continue;
            if (!data)
                data = db::Schema::readCatalogue(cnn);
            if (!data->table(bareName(m.captured(3))))
                continue;
            try {
                cnn.exec(st);
                report.added << m.captured(2);
            } catch (const db::Error &e) {
                report.refused << m.captured(2) + QStringLiteral(": ") + e.message();
            }
        }
    }
    return report;
}

int CompareDataFileStructure(const db::Catalogue &data, const db::Catalogue &templ)
{
    if (data.tables.size() > templ.tables.size())
        return 1;
    if (data.tables.size() < templ.tables.size())
        return 2;
    for (const auto &t : data.tables) {
        const db::TableInfo *tt = templ.table(t.name);
        if (!tt)
            return 1;
        if (t.columns.size() > tt->columns.size())
            return 1;
        if (t.columns.size() < tt->columns.size())
            return 2;
        for (const auto &c : t.columns)
            if (!tt->column(c.name))
                return 1;
    }
    return 0;
}

int CompareDataFileStructure(db::Connection &dataFile)
{
    return CompareDataFileStructure(db::Schema::readCatalogue(dataFile), db::Schema::templateCatalogue());
}

namespace {

// The tables and columns of a file; none when it cannot be opened or read.
db::Catalogue catalogueOf(const db::ConnectionInfo &info)
{
    try {
        db::Connection cnn = db::Connection::open(info);
        return db::Schema::readCatalogue(cnn);
    } catch (const db::Error &) {
        return {};
    }
}

} // namespace

int CompareDataFileStructure(const db::ConnectionInfo &dataFile)
{
    return CompareDataFileStructure(catalogueOf(dataFile), db::Schema::templateCatalogue());
}

int CompareDataFileStructure(const db::ConnectionInfo &dataFile, const db::ConnectionInfo &templateFile)
{
    return CompareDataFileStructure(catalogueOf(dataFile), catalogueOf(templateFile));
}

MissingStructure findMissingStructure(const db::Catalogue &data, const db::Catalogue &templ)
{
    MissingStructure m;
    for (const auto &tt : templ.tables) {
        const db::TableInfo *t = data.table(tt.name);
        if (!t) {
            m.tables << tt.name;
            continue;
        }
        for (const auto &c : tt.columns)
            if (!t->column(c.name))
                m.columns.emplace_back(t->name, c.name);
    }
    return m;
}

QStringList tablesMissingFor(db::Connection &cnn, const QString &statement)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    const db::Catalogue &templ = db::Schema::templateCatalogue();
    std::optional<db::Catalogue> file;
    QStringList missing;
    for (auto m = word.globalMatch(statement); m.hasNext();) {
        const db::TableInfo *t = templ.table(m.next().captured(0));
        if (!t || missing.contains(t->name))
            continue;
        if (!file)
            file = db::Schema::readCatalogue(cnn);
        if (!file->table(t->name))
            missing << t->name;
    }
    return missing;
}

UpgradeResult upgradeStructureInPlace(const db::ConnectionInfo &info, const QDateTime &when)
{
    ToolStep step{QStringLiteral("the data file could not be opened to bring its structure up to date")};
    UpgradeResult r;
    try {
        return info.backend == db::Backend::SQLite ? upgradeSqlite(info, when, step, r) : upgradePostgres(info, when, step, r);
    } catch (const db::Error &e) {
        r.outcome = UpgradeResult::Failed;
        r.message = toolFailureWords(info, step, &e, kUpgradeAgain);
        r.added = {};
        return r;
    }
}

namespace {

// Whether the structure upgrade of another program holds the data file now.
bool anotherUpgradeHolds(const db::ConnectionInfo &info)
{
    try {
        const std::optional<QString> by = db::Schema::toolHolding(info);
        return by && by->startsWith(kUpgradeName);
    } catch (const db::Error &) {
        return false;
    }
}

const QString kOpeningMark = QStringLiteral("opening");

// Whether another program of this version is opening the embedded data file now
// (OpeningUnderWay): a look of its opening, not a program that works in the file, may be
// what has it open.
bool anotherOpeningUnderWay(const db::ConnectionInfo &info)
{
    return info.backend == db::Backend::SQLite
           && platform::RunMark::elsewhere(QFileInfo(info.path).absolutePath(), kOpeningMark, info.path);
}

// The longest wait for another program's upgrade: a hold ends with its program, and an
// upgrade of the largest file is done well within it.
constexpr qint64 kLongestUpgradeWaitMs = 10 * 60 * 1000;

// Whether the data file lacks what the template has, as read now. Throws db::Error.
bool lacksStructure(const db::ConnectionInfo &info)
{
    db::Connection cnn = db::Connection::open(info);
    return !findMissingStructure(db::Schema::readCatalogue(cnn), db::Schema::templateCatalogue()).isEmpty();
}

enum class Structure { Whole, Lacking, Unknown };

// The data file's structure as read now; Unknown when it cannot be read (held, busy).
Structure structureNow(const db::ConnectionInfo &info)
{
    try {
        return lacksStructure(info) ? Structure::Lacking : Structure::Whole;
    } catch (const db::Error &) {
        return Structure::Unknown;
    }
}

bool wholeOnceNoUpgradeHolds(const db::ConnectionInfo &info);

} // namespace

void setUpgradeMomentHook(UpgradeMomentHook hook) { momentHook() = std::move(hook); }

bool WaitForAnotherUpgrade(const db::ConnectionInfo &info)
{
    if (!anotherUpgradeHolds(info))
        return false;
    WaitCursor wait;
    QElapsedTimer waited;
    waited.start();
    while (anotherUpgradeHolds(info) && waited.elapsed() < kLongestUpgradeWaitMs)
        QThread::msleep(100);
    return !anotherUpgradeHolds(info);
}

namespace {

// Whether the data file has its whole structure, looked at once no structure upgrade of
// another program holds it (each upgrade that takes it meanwhile is waited for).
bool wholeOnceNoUpgradeHolds(const db::ConnectionInfo &info)
{
    for (;;) {
        WaitForAnotherUpgrade(info);
        const Structure now = structureNow(info);
        if (now != Structure::Unknown || !WaitForAnotherUpgrade(info))
            return now == Structure::Whole;
    }
}

} // namespace

OpeningUnderWay::OpeningUnderWay(const db::ConnectionInfo &info)
{
    if (info.backend == db::Backend::SQLite)
        mark_ = std::make_unique<platform::RunMark>(QFileInfo(info.path).absolutePath(), kOpeningMark, info.path);
}

OpeningUnderWay::~OpeningUnderWay() = default;

QString anotherUpgradeWords()
{
    return QStringLiteral("Another program opening this data file at the same moment has brought its structure up to "
                          "date: nothing was copied here, and the data file opens as that program left it.");
}

QString structureQuestion(const db::ConnectionInfo &dataFile)
{
    const QString copy = safetyCopyShape(dataFile);
    return QStringLiteral("Copy Data ???\rAre You Sure ?\r\r"
                          "This data file was made by an earlier version of the program: it lacks tables or columns "
                          "that this version uses.\r"
                          "Yes: a dated safety copy of the data file is made first (%1); then its structure is brought "
                          "up to date. Every row is kept.\r"
                          "No: the data file opens with its old structure, and the screens and lists that need the "
                          "newer tables or columns say so. The question comes again when the data file is next opened.")
        .arg(copy);
}

UpgradeResult UpgradeDataFileStructure(const db::ConnectionInfo &info)
{
    UpgradeResult r;
    // An empty or foreign file is never taken for an old data file to fill in.
    QString reason;
    // Another program that opens the file at the same moment may be upgrading it: its
    // upgrade is waited for, and the file looked at again as it then is.
    for (;;) {
        try {
            reason = db::Schema::unusableReason(info);
        } catch (const db::DataFileHeld &e) {
            if (WaitForAnotherUpgrade(info))
                continue;
            reason = e.message();
        } catch (const db::Error &e) {
            reason = e.message();
        }
        if (!reason.isEmpty()) {
            r.outcome = UpgradeResult::Failed;
            r.message = reason;
            return r;
        }
        try {
            if (!lacksStructure(info))
                return r;
        } catch (const db::DataFileHeld &) {
            if (WaitForAnotherUpgrade(info))
                continue;
            r.outcome = UpgradeResult::Failed;
            return r;
        } catch (const db::Error &) {
            // A file that cannot be read is reported by the opening that follows.
            r.outcome = UpgradeResult::Failed;
            return r;
        }
        break;
    }
    // The question comes on its own as the file opens, while the clerk may be typing
    // his name for the login: no letter or Enter of his answers it.
    if (!ui::Msg::unaskedQuestion(structureQuestion(info))) {
        r.outcome = UpgradeResult::Declined;
        return r;
    }
    {
        WaitCursor wait;
        // Refused because another program opening the file at the same moment is upgrading
        // it (or, on SQLite, looks at its structure for a moment): that upgrade is waited
        // for, and once the file has its structure nothing is left to do; else tried again
        // for a while (on SQLite; a busy desktop can take some seconds over that look)
        // while another opening is under way. Refused twice with no other opening under
        // way after either refusal, the file is held by a program that works in it (or
        // by another tool, or a program of an earlier version): no wait outlasts that,
        // and the refusal is said at once.
        const qint64 tryForMs = info.backend == db::Backend::SQLite ? 15000 : 0;
        QElapsedTimer trying;
        trying.start();
        bool heldAfterLastRefusal = false;
        const auto upToDateNow = [&r] {
            const QStringList removed = r.removedWorkCopies;
            r = UpgradeResult{};
            r.removedWorkCopies = removed;
        };
        for (int tried = 0;;) {
            r = upgradeStructureInPlace(info);
            if (r.outcome != UpgradeResult::InUse)
                break;
            const bool waited = WaitForAnotherUpgrade(info);
            upgradeMoment(UpgradeMoment::RefusedLooksAgain);
            // A look that is refused (another program's upgrade took the file meanwhile,
            // or it is busy for a moment) leaves the refusal to the next try.
            const Structure now = structureNow(info);
            upgradeMoment(UpgradeMoment::RefusedLooked);
            if (now == Structure::Whole) {
                upToDateNow();
                break;
            }
            if (waited || (now == Structure::Unknown && WaitForAnotherUpgrade(info)))
                continue;
            const bool held = !anotherOpeningUnderWay(info);
            if (held && heldAfterLastRefusal)
                break;
            heldAfterLastRefusal = held;
            if (++tried > 1 && trying.elapsed() > tryForMs)
                break;
            QThread::msleep(200);
        }
        // The refusal is said only of a file that still lacks its structure: another
        // program opening it at the same moment may have brought it up to date (and opened
        // it) since this one last looked.
        if (r.outcome == UpgradeResult::InUse && wholeOnceNoUpgradeHolds(info))
            upToDateNow();
    }
    QStringList after;
    if (!r.removedWorkCopies.isEmpty())
        after << removedWorkCopiesWords(r.removedWorkCopies);
    if (const QString earlier = earlierLeftoversNoticeOnce(programFolder()); !earlier.isEmpty())
        after << earlier;
    switch (r.outcome) {
    case UpgradeResult::UpToDate:
        // Another program opening the file at the same moment brought it up to date (this
        // one waited for it, or found it done): this one copied nothing.
        ui::Msg::information((QStringList{anotherUpgradeWords()} + after).join(QLatin1Char('\r')));
        break;
    case UpgradeResult::Upgraded: {
        QStringList words{QStringLiteral("Copy Data Successfully !!!")};
        if (!r.safetyCopy.isEmpty()) {
            words << safetyCopyWords(info, r.safetyCopy);
            if (const QString kept = keptCopiesWords(info); !kept.isEmpty())
                words << kept;
        }
        ui::Msg::information((words + after).join(QLatin1Char('\r')));
        break;
    }
    case UpgradeResult::InUse:
    case UpgradeResult::NoRoom:
        ui::Msg::information(
            (QStringList{r.outcome == UpgradeResult::InUse
                             ? QStringLiteral("The structure of the data file was not brought up to date: %1.").arg(r.message)
                             : r.message,
                         QStringLiteral("The data file opens with its old structure, and the question comes again when "
                                        "it is next opened.")}
             + after)
                .join(QLatin1Char('\r')));
        break;
    case UpgradeResult::Failed:
        ui::Msg::error((QStringList{QStringLiteral("The structure of the data file could not be brought up to date."),
                                    r.message}
                        + after)
                           .join(QLatin1Char('\n')));
        break;
    case UpgradeResult::Declined:
        break;
    }
    return r;
}

QString CommonFieldList(const QString &destTable, const QString &sourceTable, db::Connection &source,
                        db::Connection &dest, const QString &exclude)
{
    QStringList excluded;
    for (const QString &e : exclude.split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluded << e.trimmed().toUpper();
    QStringList out;
    try {
        auto d = dest.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tableRef(destTable)));
        auto s = source.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tableRef(sourceTable)));
        QSet<QString> sourceNames;
        for (int i = 0; i < s.fieldCount(); ++i)
            sourceNames.insert(s.fieldName(i).toUpper());
        for (int i = 0; i < d.fieldCount(); ++i) {
            const QString name = d.fieldName(i);
            const QString upper = name.trimmed().toUpper();
            if (excluded.contains(upper) || !sourceNames.contains(upper))
                continue;
            out << (upper == QLatin1String("NO") ? QLatin1Char('[') + name + QLatin1Char(']') : name);
        }
    } catch (const db::Error &) {
        return {};
    }
    return out.join(QLatin1Char(','));
}

RowCopyReport CopyTableRowsToFile(const db::ConnectionInfo &sourceInfo, const db::ConnectionInfo &destInfo)
{
    db::Connection source = db::Connection::open(sourceInfo);
    db::Connection dest = db::Connection::open(destInfo);
    return CopyTableRowsToFile(source, dest);
}

namespace {

// The rows of one table copied one statement a row, inside the caller's transaction: a
// row that the destination refuses is left out, counted in *refused (the first reason in
// *firstReason), and the others go in. A full disk or a lost connection is thrown. The
// rows copied.
qint64 copyRowsLeavingOutRefused(db::Connection &source, db::Connection &dest, const db::TableInfo &st,
                                 const db::TableInfo &dt, qint64 *refused, QString *firstReason)
{
    QStringList cols;
    for (const db::ColumnInfo &c : dt.columns)
        if (st.column(c.name))
            cols << tableRef(c.name);
    const QString list = cols.join(QStringLiteral(", "));
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tableRef(dt.name), list, marks.join(QStringLiteral(", ")));
    auto rs = source.query(QStringLiteral("SELECT %1 FROM %2").arg(list, tableRef(st.name)));
    qint64 copied = 0;
    db::Params values(size_t(cols.size()));
    while (rs.next()) {
        for (int i = 0; i < int(cols.size()); ++i)
            values[size_t(i)] = db::Param::fromVariant(rs.value(i));
        try {
            dest.exec(insert, values);
            ++copied;
        } catch (const db::DiskFull &) {
            throw; // no row's fault: the table is undone, and the copy stops
        } catch (const db::ConnectionLost &) {
            throw;
        } catch (const db::Error &e) {
            if ((*refused)++ == 0)
                *firstReason = e.message();
        }
    }
    return copied;
}

bool sharesAColumn(const db::TableInfo &st, const db::TableInfo &dt)
{
    return std::any_of(dt.columns.begin(), dt.columns.end(), [&](const db::ColumnInfo &c) { return st.column(c.name); });
}

} // namespace

RowCopyReport CopyTableRowsToFile(db::Connection &source, db::Connection &dest,
                                  const std::function<void(const QString &table, int done, int tables)> &eachTable)
{
    RowCopyReport report;
    const db::Catalogue destCat = db::Schema::readCatalogue(dest);
    QStringList copiedTables;
    const db::Catalogue sourceCat = db::Schema::readCatalogue(source);
    int done = 0;
    for (const db::TableInfo &st : sourceCat.tables) {
        const db::TableInfo *dt = destCat.table(st.name);
        if (eachTable)
            eachTable(st.name, done, int(sourceCat.tables.size()));
        ++done;
        if (!dt)
            continue;
        try {
            db::Transaction tx(dest);
            dest.exec(QStringLiteral("DELETE FROM ") + tableRef(dt->name));
            if (dt->name.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0 || !sharesAColumn(st, *dt)) {
                tx.commit();
                continue;
            }
            qint64 refused = 0;
            QString firstReason;
            try {
                // The table's rows in one batch (prepared, many rows a statement): the
                // way that takes no round trip per row.
                report.rows += CopyTableRows(source, dest, st, *dt);
            } catch (const db::DiskFull &) {
                throw; // no row's fault: the table is undone, and the copy stops
            } catch (const db::ConnectionLost &) {
                throw;
            } catch (const db::Error &) {
                // A row the table refuses undid the batch: the rows go again one at a
                // time, so that only the refused ones are left out, and are counted.
                report.rows += copyRowsLeavingOutRefused(source, dest, st, *dt, &refused, &firstReason);
            }
            tx.commit();
            ++report.tables;
            copiedTables << dt->name;
            if (refused > 0) {
                report.refusedRows += refused;
                report.problems << QStringLiteral("%1: %2 row(s) refused (%3)").arg(dt->name).arg(refused).arg(firstReason);
                report.tablesNotWhole << dt->name;
            }
        } catch (const db::DiskFull &) {
            throw;
        } catch (const db::ConnectionLost &) {
            throw;
        } catch (const db::Error &e) {
            report.problems << QStringLiteral("%1: not copied (%2)").arg(dt->name, e.message());
            report.tablesNotWhole << dt->name;
        }
    }
    // Keys numbered by the database go on after the highest copied one.
    ResumeNumberedKeys(dest, copiedTables);
    return report;
}

qint64 CopyTableRows(db::Connection &source, db::Connection &dest, const db::TableInfo &st, const db::TableInfo &dt,
                     const QString &where, const db::Params &params)
{
    QStringList cols;
    for (const db::ColumnInfo &c : dt.columns)
        if (st.column(c.name))
            cols << tableRef(c.name);
    if (cols.isEmpty())
        return 0;
    // A receipt that comes without its mark (from a file that keeps none, or one whose
    // receipts were not marked yet) takes the one its number and stamp give, as the file's
    // own receipts take it at the first opening (db/DocumentMarks.h): the copy keeps its
    // identity, and the data file takes it as no earlier release's receipt.
    int markAt = -1, numberAt = -1, stampAt = -1;
    if (dt.name.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0 && dt.column(QStringLiteral("Docmark"))) {
        if (!st.column(QStringLiteral("Docmark")))
            cols << tableRef(QStringLiteral("Docmark"));
        const auto is = [&](int i, const char *column) {
            return cols.at(i).compare(tableRef(QString::fromLatin1(column)), Qt::CaseInsensitive) == 0;
        };
        for (int i = 0; i < int(cols.size()); ++i) {
            if (is(i, "Docmark"))
                markAt = i;
            else if (is(i, "Sno"))
                numberAt = i;
            else if (is(i, "Changestamp"))
                stampAt = i;
        }
        if (numberAt < 0)
            markAt = -1;
    }
    const QString list = cols.join(QStringLiteral(", "));
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    QStringList read = cols;
    if (markAt >= 0 && !st.column(QStringLiteral("Docmark")))
        read[markAt] = QStringLiteral("NULL");
    QString select = QStringLiteral("SELECT %1 FROM %2").arg(read.join(QStringLiteral(", ")), tableRef(st.name));
    if (!where.isEmpty())
        select += QLatin1Char(' ') + where;
    if (markAt < 0 && params.empty() && source.backend() == db::Backend::PostgreSQL
        && dest.backend() == db::Backend::PostgreSQL) {
        // From one database of the server into another: the server's own copy, the rows
        // streamed across. A refused row undoes it alone (its own savepoint), and the
        // rows then go through the batch below, which takes what its parameters take
        // (a whole number for a figure with decimals) or refuses as it refuses.
        db::Transaction tx(dest);
        try {
            if (const std::optional<qint64> copied =
                    dest.copyRowsFrom(source, select, QStringLiteral("%1 (%2)").arg(tableRef(dt.name), list))) {
                tx.commit();
                return *copied;
            }
        } catch (const db::DiskFull &) {
            throw;
        } catch (const db::ConnectionLost &) {
            throw;
        } catch (const db::Error &) {
        }
    }
    auto rs = source.query(select, params);
    if (rs.rowCount() == 0)
        return 0;
    db::Batch rows(dest, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tableRef(dt.name), list, marks.join(QStringLiteral(", "))));
    db::Params values(size_t(cols.size()));
    while (rs.next()) {
        for (int i = 0; i < int(cols.size()); ++i)
            values[size_t(i)] = db::Param::fromVariant(rs.value(i));
        if (markAt >= 0 && (rs.isNull(markAt) || rs.text(markAt).trimmed().isEmpty()))
            values[size_t(markAt)] =
                db::Param(db::legacyDocumentMark(rs.integer(numberAt), stampAt < 0 ? 0 : rs.integer(stampAt)));
        rows.add(values);
    }
    return rows.finish();
}

void ResumeNumberedKeys(db::Connection &dest, const QStringList &tables)
{
    if (dest.backend() != db::Backend::PostgreSQL || tables.isEmpty())
        return;
    QSet<QString> wanted;
    for (const QString &t : tables)
        wanted.insert(t.toLower());
    auto idents = dest.query(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                            "WHERE table_schema = current_schema() AND is_identity = 'YES'"));
    while (idents.next()) {
        const QString table = idents.text(0), col = idents.text(1);
        if (!wanted.contains(table.toLower()))
            continue;
        dest.query(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) FROM %2")
                       .arg(tableRef(col), tableRef(table)),
                   {table, col});
    }
}

} // namespace raridi::common
