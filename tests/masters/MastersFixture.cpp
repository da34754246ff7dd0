/*
 * Adds a financial year to ClerkTest's data and gives derived tests a row count and a way to make
 * a master's code count as used.
 */
#include "MastersFixture.h"

#include "common/References.h"

namespace raridi::test {

void MastersTest::SetUp()
{
    ClerkTest::SetUp();
    // A skip raised in the base set-up returns only from there, so the insert below must be held
    // back here.
    if (IsSkipped())
        return;
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
}

qint64 MastersTest::count(const QString &sql, const db::Params &params)
{
    return cnn().scalar(sql, params).toLongLong();
}

void MastersTest::useCode(const QString &masterTable, const QString &codeField, qint64 code)
{
    try {
        cnn().execScript(QStringLiteral("CREATE TABLE TstUse (Code INTEGER)"));
    } catch (const db::Error &) {
        // made by an earlier call
    }
    cnn().exec(QStringLiteral("INSERT INTO TstUse (Code) VALUES (?)"), {code});
    common::addReference(masterTable, codeField, QStringLiteral("TstUse"), QStringLiteral("Code"),
                         QStringLiteral("Test Use"));
}

} // namespace raridi::test
