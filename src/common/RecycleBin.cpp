/*
 * Copies a record and its detail rows into one DeleRec row as text, and reads that text back into
 * tables, fields and rows for a restore. SaveToRecycleBin and readRecycleEntry must agree on the
 * separators, the escaping and the order of the parallel lists, since a detail table is matched to
 * its fields, rows and key by position alone. Beside this, four registries hold what a restore
 * needs for a table: its steps, first steps, key words and named masters. They share one mutex and
 * are keyed by the table's name without brackets and in small letters.
 */
#include "common/RecycleBin.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "db/Schema.h"

#include <QHash>
#include <QMetaType>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <mutex>

namespace raridi::common {

namespace {

// Values, rows and sections are told apart by these marks. Each contains a bar, which
// recycleValueText takes out of the values, so stored data cannot form a mark. Changing a mark
// makes entries already in the bin unreadable.
const QString kValueSep = QStringLiteral("|P|M|S|");
const QString kRowEnd = QStringLiteral("|D|N|D|");
const QString kSectionSep = QStringLiteral("|D|Y|N|O|D|E|");

// Takes off one pair of brackets and the blanks around the name, so that [Bill] and Bill count as
// the same table.
QString bare(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2).trimmed();
    return n;
}

// Column names as the schema spells them (PostgreSQL reports them in small letters),
// so that an entry reads the same whichever backend stored it.
QString schemaSpelling(const QString &table, const QString &column)
{
    // Loaded at the first call and kept for the life of the program. A table or column it does not
    // know keeps the spelling the data file reported.
    static const db::Catalogue tmpl = db::Schema::templateCatalogue();
    if (const db::TableInfo *t = tmpl.table(bare(table)))
        if (const db::ColumnInfo *c = t->column(column))
            return c->name;
    return column;
}


// One table's copy: the field names joined by commas, the rows as marked text, and whether a row
// was found.
struct Block {
    QString fields;
    QString rows;
    bool any = false;
};

// All columns of the rows of `table` whose `field` equals the key, as a field list and
// a row block.
Block copyRows(db::Connection &cnn, const QString &table, const QString &field, const QString &key, int keyType)
{
    // The table and field become part of the SQL text; the key is bound, as text or number by
    // keyType.
    Block b;
    db::Recordset rs = cnn.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, field),
                                 {recycleKeyParam(key, keyType)});
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << schemaSpelling(table, rs.fieldName(i));
    while (rs.next()) {
        b.any = true;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            if (i > 0)
                b.rows += kValueSep;
            // A null writes nothing, but its separator is already there, so later values keep
            // their positions. A row of 5, null and A|B becomes 5|P|M|S||P|M|S|A\pB|D|N|D|. Null
            // and empty text look the same in the copy.
            if (rs.isNull(i))
                continue;
            const QVariant v = rs.value(i);
            // Bytes are written as hex digits, which need no escaping.
            if (v.typeId() == QMetaType::QByteArray)
                b.rows += QString::fromLatin1(v.toByteArray().toHex());
            else
                b.rows += recycleValueText(rs.text(i));
        }
        b.rows += kRowEnd;
    }
    // The field list stays empty when no row was found; SaveToRecycleBin takes that as the sign
    // that the record is not stored.
    if (b.any)
        b.fields = names.join(QLatin1Char(','));
    return b;
}

db::Param textOrNull(const QString &s)
{
    return s.trimmed().isEmpty() ? db::Param() : db::Param(s);
}

// Splitting an empty text would give a list of one empty name, hence the separate case.
QStringList splitList(const QString &s)
{
    return s.isEmpty() ? QStringList() : s.split(QLatin1Char(','));
}

// Guards all four registries below, not just the steps. It is not recursive, so no function may
// call another locking one while holding it.
std::mutex stepsMutex;
QHash<QString, RestoreStepWithNote> &steps()
{
    static QHash<QString, RestoreStepWithNote> s;
    return s;
}

} // namespace

// Key type 0 binds the text unchanged; other types bind a number. A whole value is bound as an
// integer and the rest as a double: 12 goes in as 12, and 12.5 as 12.5.
db::Param recycleKeyParam(const QString &key, int keyType)
{
    if (keyType == 0)
        return db::Param(key);
    const double v = db::val(key);
    if (v == double(qint64(v)))
        return db::Param(qint64(v));
    return db::Param(v);
}

// Escapes the backslash, the bar and the comma, so that a|b,c is stored as a\pb\cc. The comma
// matters for the detail keys, which are joined by commas; the backslash must be doubled, or a
// value that really holds \p would come back as a bar.
QString recycleValueText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('|'))
            out += QLatin1String("\\p");
        else if (c == QLatin1Char(','))
            out += QLatin1String("\\c");
        else
            out += c;
    }
    return out;
}

QString recycleValueFromText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only the three known escapes are turned back; another backslash, or one at the very end,
        // stays as it is. Both characters are passed over together, so an escaped backslash
        // followed by p gives \p and not a bar.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text[i + 1];
            if (n == QLatin1Char('\\') || n == QLatin1Char('p') || n == QLatin1Char('c')) {
                out += n == QLatin1Char('p') ? QLatin1Char('|') : n == QLatin1Char('c') ? QLatin1Char(',') : n;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::vector<QStringList> splitRecycleRows(const QString &block)
{
    std::vector<QStringList> rows;
    for (const QString &row : block.split(kRowEnd)) {
        // Each row ends with a mark, so the split leaves an empty piece after the last one,
        // dropped here.
        if (row.trimmed().isEmpty())
            continue;
        QStringList values;
        // Split first, then unescape: the other way round, a bar inside a value could be taken for
        // part of a separator.
        for (const QString &v : row.split(kValueSep))
            values << recycleValueFromText(v);
        rows.push_back(values);
    }
    return rows;
}

// Call it before the rows are deleted, as it copies what the tables hold at that moment. It begins
// and commits no transaction itself, and a failing query or insert is left to the caller, who must
// then not go on to delete.
void SaveToRecycleBin(db::Connection &cnn, const RecycleCopy &copy)
{
    if (copy.masterTable.trimmed().isEmpty())
        return;
    const Block master = copyRows(cnn, copy.masterTable.trimmed(), copy.numberField.trimmed(), copy.recordNo,
                                  copy.numberType);
    if (master.fields.trimmed().isEmpty())
        return; // nothing of the record is stored, so nothing of it is there to delete

    // These lists grow by one entry for each detail, also for one with a blank table name or no
    // rows, so that position k means the same detail in all of them.
    QStringList tables, keyFields, keyTypes, keyValues, fieldSections, rowSections;
    bool anyDetail = false;
    bool anyOwnKey = false;
    for (const RecycleDetailTable &d : copy.details) {
        tables << d.table.trimmed();
        keyFields << d.keyField.trimmed();
        keyTypes << QString::number(d.keyType);
        keyValues << recycleValueText(d.keyValue);
        anyOwnKey = anyOwnKey || !d.keyValue.isEmpty();
        Block b;
        // A detail without a key of its own is looked up by the record's number. The empty key is
        // stored as such, and is given back empty by readRecycleEntry.
        if (!d.table.trimmed().isEmpty())
            b = copyRows(cnn, d.table.trimmed(), d.keyField.trimmed(),
                         d.keyValue.isEmpty() ? copy.recordNo : d.keyValue, d.keyType);
        anyDetail = anyDetail || b.any;
        fieldSections << b.fields;
        rowSections << b.rows;
    }
    const QString dtbl = tables.join(QLatin1Char(','));
    const QString dkeys = copy.details.empty() ? QString() : keyFields.join(QLatin1Char(','));
    const QString dtypes = keyTypes.join(QLatin1Char(','));
    const QString dvalues = keyValues.join(QLatin1Char(','));
    // The time is stored to the second; the milliseconds are dropped.
    const QTime now = QTime::currentTime();
    // The values follow the order of the columns named here, so a column added to one list needs
    // its value at the same place in the other. The detail fields and rows are null when no detail
    // had a row, and the detail keys are null when none had its own.
    cnn.exec(QStringLiteral("INSERT INTO DeleRec (Sdate, Stime, Delby, Rectype, Recno, RecnoFld, RecnoFldtype, "
                            "MTBL, MFLD, MFLDVAL, DTBL, DFLD, DFLDVAL, DTBLNOFLD, DTBLNOFLDType, DTBLKEYVAL) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {Date::today(), QTime(now.hour(), now.minute(), now.second()),
              textOrNull(app().currentUser.trimmed()), copy.location.trimmed().toUpper(), copy.recordNo,
              copy.numberField.trimmed(), copy.numberType, copy.masterTable.trimmed(), master.fields, master.rows,
              copy.details.empty() ? db::Param() : db::Param(dtbl),
              anyDetail ? db::Param(fieldSections.join(kSectionSep)) : db::Param(),
              anyDetail ? db::Param(rowSections.join(kSectionSep)) : db::Param(), textOrNull(dkeys),
              copy.details.empty() ? db::Param() : db::Param(dtypes),
              anyOwnKey ? db::Param(dvalues) : db::Param()});
}

// Gives nothing when no entry has this number. The list of detail tables sets how many details are
// read; the other lists may be shorter, and what they lack gets a default.
std::optional<RecycleEntry> readRecycleEntry(db::Connection &cnn, qint64 sno)
{
    db::Recordset rs = cnn.query(QStringLiteral("SELECT * FROM DeleRec WHERE Sno = ?"), {sno});
    if (!rs.next())
        return std::nullopt;
    RecycleEntry e;
    e.sno = rs.integer("Sno");
    e.location = rs.text("Rectype");
    e.recordNo = rs.isNull("Recno") ? QStringLiteral("0") : rs.text("Recno");
    e.deletedBy = rs.text("Delby");
    e.master.table = rs.text("MTBL").trimmed();
    e.master.keyField = rs.text("RecnoFld").trimmed();
    // Only a stored 0 means a text key. A null counts as a number, as a missing detail key type
    // does below.
    e.master.keyType = rs.isNull("RecnoFldtype") || rs.integer("RecnoFldtype") != 0 ? 1 : 0;
    e.master.fields = splitList(rs.text("MFLD").trimmed());
    e.master.rows = splitRecycleRows(rs.text("MFLDVAL"));

    const QStringList tables = splitList(rs.text("DTBL"));
    // The sections are split with empty ones kept, so a detail without rows does not shift those
    // after it. An empty column gives one empty section, and later details then find none and stay
    // without fields or rows.
    const QStringList fieldSections = rs.text("DFLD").split(kSectionSep);
    const QStringList rowSections = rs.text("DFLDVAL").split(kSectionSep);
    const QStringList keyFields = splitList(rs.text("DTBLNOFLD"));
    const QStringList keyTypes = splitList(rs.text("DTBLNOFLDType"));
    const QStringList keyValues = splitList(rs.text("DTBLKEYVAL"));
    for (qsizetype k = 0; k < tables.size(); ++k) {
        RecycleTable t;
        t.table = tables[k].trimmed();
        t.keyField = k < keyFields.size() ? keyFields[k].trimmed() : QString();
        t.keyType = k < keyTypes.size() && db::val(keyTypes[k]) == 0 ? 0 : 1;
        t.keyValue = k < keyValues.size() ? recycleValueFromText(keyValues[k]) : QString();
        if (k < fieldSections.size())
            t.fields = splitList(fieldSections[k].trimmed());
        if (k < rowSections.size())
            t.rows = splitRecycleRows(rowSections[k]);
        e.details.push_back(std::move(t));
    }
    return e;
}

// Wraps a step that has nothing to say as one that returns an empty note. An empty step is passed
// on unwrapped, because a wrapper around it would look like a set step and throw when called.
void addRestoreStep(const QString &masterTable, RestoreStep step)
{
    // An empty step takes the table's step away.
    if (!step)
        return addRestoreStepWithNote(masterTable, {});
    addRestoreStepWithNote(masterTable, [step = std::move(step)](db::Connection &cnn, const RecycleEntry &entry) {
        step(cnn, entry);
        return QString();
    });
}

// A later step for the same table replaces the earlier one. An empty function may be stored, and
// looking it up gives the same result as a table that was never registered.
void addRestoreStepWithNote(const QString &masterTable, RestoreStepWithNote step)
{
    std::lock_guard lock(stepsMutex);
    steps().insert(bare(masterTable).toLower(), std::move(step));
}

namespace {
QHash<QString, QString> &keyNames()
{
    static QHash<QString, QString> names;
    return names;
}
QHash<QString, RestoreFirstStep> &firstSteps()
{
    static QHash<QString, RestoreFirstStep> s;
    return s;
}
} // namespace

void addRestoreFirstStep(const QString &masterTable, RestoreFirstStep step)
{
    std::lock_guard lock(stepsMutex);
    firstSteps().insert(bare(masterTable).toLower(), std::move(step));
}

// Returns a copy, so the caller runs the step after the lock is released and the step may use the
// registries itself. Empty when the table has none.
RestoreFirstStep restoreFirstStepFor(const QString &masterTable)
{
    std::lock_guard lock(stepsMutex);
    return firstSteps().value(bare(masterTable).toLower());
}

void addRestoreKeyName(const QString &table, const QString &words)
{
    std::lock_guard lock(stepsMutex);
    keyNames().insert(bare(table).toLower(), words);
}

// An empty text means that no words were registered for the table.
QString restoreKeyNameFor(const QString &table)
{
    std::lock_guard lock(stepsMutex);
    return keyNames().value(bare(table).toLower());
}

namespace {
// For each master table, the fields in its entries that hold codes of other master tables.
QHash<QString, std::vector<RestoredMaster>> &restoredMasters()
{
    static QHash<QString, std::vector<RestoredMaster>> m;
    return m;
}
} // namespace

void addRestoreMasters(const QString &masterTable, std::vector<RestoredMaster> masters)
{
    std::lock_guard lock(stepsMutex);
    restoredMasters().insert(bare(masterTable).toLower(), std::move(masters));
}

// Lists the master rows whose codes occur in the entry, each once, in the order the fields were
// registered, looking in the main table before the details. It reads only the entry and does not
// check whether those rows still exist.
std::vector<NamedMaster> mastersNamedBy(const RecycleEntry &entry)
{
    std::vector<RestoredMaster> wanted;
    {
        // The lock is held just for copying the list, not while the rows are searched.
        std::lock_guard lock(stepsMutex);
        wanted = restoredMasters().value(bare(entry.master.table).toLower());
    }
    std::vector<NamedMaster> out;
    QSet<QString> seen;
    for (const RestoredMaster &m : wanted) {
        const auto each = [&](const RecycleTable &t) {
            if (bare(t.table).compare(bare(m.table), Qt::CaseInsensitive) != 0)
                return;
            // The name must match as a whole, apart from case and surrounding blanks; escaping
            // makes its characters count literally. A table copied without rows has no fields and
            // is passed over here.
            const qsizetype at = t.fields.indexOf(QRegularExpression(
                QStringLiteral("^\\s*%1\\s*$").arg(QRegularExpression::escape(m.field)),
                QRegularExpression::CaseInsensitiveOption));
            if (at < 0)
                return;
            for (const QStringList &row : t.rows) {
                bool whole = false;
                // A missing, empty or non-whole value, zero and negative numbers name no master
                // row. Codes are compared as numbers, so 12 and 012 from two rows give one result,
                // with the title of the field that was met first.
                const qint64 code = at < row.size() ? row[at].trimmed().toLongLong(&whole) : 0;
                const QString key = bare(m.masterTable).toLower() + QLatin1Char('|') + QString::number(code);
                if (!whole || code <= 0 || seen.contains(key))
                    continue;
                seen.insert(key);
                out.push_back({m.masterTable, m.codeField, code, m.title, QString::number(code)});
            }
        };
        each(entry.master);
        for (const RecycleTable &d : entry.details)
            each(d);
    }
    return out;
}

RestoreStepWithNote restoreStepWithNoteFor(const QString &masterTable)
{
    std::lock_guard lock(stepsMutex);
    return steps().value(bare(masterTable).toLower());
}

// Runs the same registered step and drops its note. The emptiness is checked before wrapping, so a
// caller can still test whether the table has a step.
RestoreStep restoreStepFor(const QString &masterTable)
{
    RestoreStepWithNote step = restoreStepWithNoteFor(masterTable);
    if (!step)
        return {};
    return [step = std::move(step)](db::Connection &cnn, const RecycleEntry &entry) { step(cnn, entry); };
}

} // namespace raridi::common
