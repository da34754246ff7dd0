/*
 * Hashes and checks operator passwords, and converts those still stored in clear. One prefix test
 * tells the two kinds apart for both jobs: a row in clear matches no typed password until it is
 * converted, and a converted row is skipped on the next run.
 */
#include "users/Passwords.h"

#include "common/OperatorSeed.h"
#include "db/Connection.h"

#include <vector>

namespace raridi::users {

QString hashPassword(const QString &typed)
{
    return common::hashOperatorPassword(typed.trimmed());
}

bool isPasswordHash(const QString &stored)
{
    return stored.trimmed().startsWith(QLatin1String("$argon2"));
}

bool passwordMatches(const QString &stored, const QString &typed)
{
    if (!isPasswordHash(stored))
        return false;
    return common::verifyOperatorPassword(stored, typed.trimmed());
}

namespace {

struct ClearRow {
    qint64 key;
    QString password;
};

// The rows of `table` whose password is stored in clear (NULL passwords stay NULL:
// they never match).
std::vector<ClearRow> clearRows(db::Connection &cnn, const QString &table, const QString &keyField)
{
    // The rows are collected in full before the caller updates any, so the table is not changed
    // under an open query.
    std::vector<ClearRow> out;
    auto rs = cnn.query(QStringLiteral("SELECT %1 AS K, Password FROM %2 WHERE Password IS NOT NULL")
                            .arg(keyField, table));
    while (rs.next()) {
        const QString pw = rs.text("Password");
        if (!isPasswordHash(pw))
            out.push_back({rs.integer("K"), pw});
    }
    return out;
}

bool tableExists(db::Connection &cnn, const QString &table)
{
    db::Transaction probe(cnn); // a refused probe rolls back to its savepoint only
    try {
        // The condition matches no row, so the count does not matter, only whether the statement
        // runs.
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0").arg(table));
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

int convertClearPasswords(db::Connection &cnn)
{
    db::Transaction tx(cnn);
    int changed = 0;
    // Placeholders cannot stand for table or column names, so these are spliced into the SQL text
    // and must stay fixed names. A missing optional table is skipped, while a missing Operator
    // table makes the whole conversion fail.
    const struct {
        const char *table;
        const char *key;
        bool optional;
    } tables[] = {{"Operator", "Sno", false}, {"[user]", "Userno", true}};
    for (const auto &t : tables) {
        const QString table = QString::fromLatin1(t.table);
        if (t.optional && !tableExists(cnn, table))
            continue;
        for (const ClearRow &r : clearRows(cnn, table, QString::fromLatin1(t.key))) {
            // Adds up the rows that the updates report as changed, over both tables.
            changed += int(cnn.exec(QStringLiteral("UPDATE %1 SET Password = ? WHERE %2 = ?")
                                        .arg(table, QString::fromLatin1(t.key)),
                                    {hashPassword(r.password), r.key}));
        }
    }
    tx.commit();
    return changed;
}

} // namespace raridi::users
