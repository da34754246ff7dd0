#include "tools/ModOpenTable.h"

#include "common/UserLog.h"
#include "db/Date.h"
#include "db/Money.h"

namespace raridi::tools {

namespace {

QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

QString shown(const db::Recordset &rs, int i, const QString &kind)
{
    if (rs.isNull(i))
        return {};
    if (kind == QLatin1String("amount"))
        return rs.money(i).toString();
    if (kind == QLatin1String("blob"))
        return QStringLiteral("<%1 bytes>").arg(rs.blob(i).size());
    return rs.text(i);
}

db::Param typed(const QString &text, const db::ColumnInfo &col)
{
    const QString t = text.trimmed();
    const QString &k = col.kind;
    if (k == QLatin1String("text") || k.startsWith(QLatin1String("varchar")))
        return text;
    if (t.isEmpty())
        return db::Param::null();
    try {
        if (k == QLatin1String("integer") || k == QLatin1String("bigint") || k == QLatin1String("smallint")) {
            bool ok = false;
            const qlonglong v = t.toLongLong(&ok);
            if (!ok)
                throw std::invalid_argument("not a whole number");
            return v;
        }
        if (k == QLatin1String("double")) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok)
                throw std::invalid_argument("not a number");
            return v;
        }
        if (k == QLatin1String("amount"))
            return Money::parse(t);
        if (k == QLatin1String("date"))
            return Date::fromIso(t);
    } catch (const std::exception &) {
        throw db::Error(QStringLiteral("\"%1\" is not a value for %2 (%3)").arg(text, col.name, k));
    }
    return text;
}

} // namespace

QStringList browsableTables(db::Connection &cnn)
{
    QStringList out;
    for (const db::TableInfo &t : db::Schema::readCatalogue(cnn).tables)
        out << t.name.toUpper();
    return out;
}

BrowsedTable loadBrowsedTable(db::Connection &cnn, const QString &table)
{
    BrowsedTable b;
    const db::Catalogue cat = db::Schema::readCatalogue(cnn);
    const db::TableInfo *t = cat.table(table);
    if (!t)
        throw db::Error(QStringLiteral("%1 is not a table of the data file").arg(table));
    b.name = t->name;
    b.columns = t->columns;
    QStringList cols;
    for (const db::ColumnInfo &c : b.columns)
        cols << ref(c.name);
    QString keySelect;
    if (cnn.backend() == db::Backend::SQLite) {
        keySelect = QStringLiteral("rowid");
    } else {
        auto rs = cnn.query(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                           "AND a.attnum = ANY(i.indkey) WHERE i.indisprimary AND i.indrelid = "
                                           "(SELECT oid FROM pg_class WHERE relname = ? AND relnamespace = "
                                           "(SELECT oid FROM pg_namespace WHERE nspname = current_schema()))"),
                            {b.name.toLower()});
        while (rs.next())
            b.keyColumns << rs.text(0);
        b.readOnly = b.keyColumns.isEmpty();
        QStringList k;
        for (const QString &c : b.keyColumns)
            k << ref(c);
        keySelect = k.isEmpty() ? QStringLiteral("NULL") : k.join(QStringLiteral(", "));
    }
    const int nKeys = cnn.backend() == db::Backend::SQLite ? 1 : std::max<int>(1, int(b.keyColumns.size()));
    auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY 1").arg(keySelect, cols.join(QStringLiteral(", ")), ref(b.name)));
    while (rs.next()) {
        if (nKeys == 1) {
            b.keys.push_back(rs.value(0));
        } else {
            QVariantList k;
            for (int i = 0; i < nKeys; ++i)
                k << rs.value(i);
            b.keys.push_back(k);
        }
        QStringList row;
        for (int i = 0; i < int(b.columns.size()); ++i)
            row << shown(rs, nKeys + i, b.columns[size_t(i)].kind);
        b.rows.push_back(row);
    }
    return b;
}

void saveBrowsedRow(db::Connection &cnn, BrowsedTable &table, int row, const QStringList &texts)
{
    if (table.readOnly)
        throw db::Error(QStringLiteral("%1 has no key, so its rows cannot be changed here").arg(table.name));
    if (row < 0 || row >= int(table.rows.size()))
        return;
    QStringList sets;
    db::Params params;
    for (int i = 0; i < int(table.columns.size()) && i < texts.size(); ++i) {
        if (texts[i] == table.rows[size_t(row)][i])
            continue;
        if (table.columns[size_t(i)].kind == QLatin1String("blob"))
            throw db::Error(QStringLiteral("%1 holds a picture or file and cannot be typed").arg(table.columns[size_t(i)].name));
        sets << ref(table.columns[size_t(i)].name) + QStringLiteral(" = ?");
        params.push_back(typed(texts[i], table.columns[size_t(i)]));
    }
    if (sets.isEmpty())
        return;
    QStringList where;
    QString recNo;
    if (cnn.backend() == db::Backend::SQLite) {
        where << QStringLiteral("rowid = ?");
        params.push_back(db::Param::fromVariant(table.keys[size_t(row)]));
        recNo = table.keys[size_t(row)].toString();
    } else {
        const QVariant key = table.keys[size_t(row)];
        const QVariantList values = table.keyColumns.size() == 1 ? QVariantList{key} : key.toList();
        QStringList shownKey;
        for (int i = 0; i < table.keyColumns.size(); ++i) {
            where << ref(table.keyColumns[i]) + QStringLiteral(" = ?");
            params.push_back(db::Param::fromVariant(values.value(i)));
            shownKey << values.value(i).toString();
        }
        recNo = shownKey.join(QLatin1Char('/'));
    }
    db::Transaction tx(cnn);
    const qint64 n = cnn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(ref(table.name), sets.join(QStringLiteral(", ")),
                                                                             where.join(QStringLiteral(" AND "))),
                              params);
    if (n != 1)
        throw db::Error(QStringLiteral("the row is no longer in %1").arg(table.name));
    common::WriteUserLog(cnn, QStringLiteral("Open Table ") + table.name.toUpper(), recNo.left(80), QStringLiteral("Modified"));
    tx.commit();
    // Show what is stored now.
    table.rows[size_t(row)] = texts;
}

} // namespace raridi::tools
