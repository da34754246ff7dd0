#include "accounts/cashbooks/CashKept.h"

#include "accounts/Postings.h"

namespace raridi::accounts {

namespace {

// Runs a write to the kept row; a data file without the kept tables (one whose
// structure was not brought up to date) keeps nothing, so has nothing to move back.
template <class Write>
void writeKept(db::Connection &cnn, Write write)
{
    try {
        write();
    } catch (const db::Error &) {
        bool present = true;
        try {
            cnn.query(QStringLiteral("SELECT COUNT(*) FROM CashBookKept"));
        } catch (const db::Error &) {
            present = false;
        }
        if (present)
            throw;
    }
}

} // namespace

void cashChangedFrom(db::Connection &cnn, const Date &day)
{
    if (day.isNull())
        return;
    // The row is written also when Upto stays: the write holds it until the writer's
    // transaction ends (see the header).
    writeKept(cnn, [&] {
        cnn.exec(QStringLiteral("UPDATE CashBookKept SET Upto = CASE WHEN Upto > ? THEN ? ELSE Upto END WHERE Keptno = 1"),
                 {day, day});
    });
}

void cashChangedForReference(db::Connection &cnn, const QString &reference, const Date &day)
{
    // The earlier of `day` and the reference's first line, found by the update itself:
    // one statement (one round trip to a server). With neither, Upto stays.
    static const QString first = QStringLiteral("(SELECT MIN(d) FROM (SELECT MIN(Mdate) AS d FROM Voucherdetail WHERE ")
                                 + referenceMatch(QStringLiteral("Voucherno")) + QStringLiteral(" OR ")
                                 + referenceMatch(QStringLiteral("Mno")) + QStringLiteral(" UNION ALL SELECT ? AS d) f)");
    const db::Param from = day.isNull() ? db::Param() : db::Param(day);
    writeKept(cnn, [&] {
        cnn.exec(QStringLiteral("UPDATE CashBookKept SET Upto = CASE WHEN Upto > %1 THEN %1 ELSE Upto END WHERE Keptno = 1")
                     .arg(first),
                 {reference, reference, from, reference, reference, from});
    });
}

void cashKeptDropped(db::Connection &cnn)
{
    writeKept(cnn, [&] { cnn.exec(QStringLiteral("UPDATE CashBookKept SET Upto = NULL WHERE Keptno = 1")); });
}

void accountGroupChanging(db::Connection &cnn, qint64 account, const db::Param &group)
{
    auto rs = cnn.query(QStringLiteral("SELECT Acctype FROM Party WHERE Pcode = ?"), {account});
    const bool had = rs.next();
    const bool same = had && (rs.isNull(0) ? group.kind() == db::Param::Kind::Null
                                           : group.kind() != db::Param::Kind::Null && rs.text(0) == group.toText());
    if (same)
        return;
    if (cnn.query(QStringLiteral("SELECT 1 FROM Voucherdetail WHERE Pcode = ?"), {account}).next())
        cashKeptDropped(cnn);
}

} // namespace raridi::accounts
