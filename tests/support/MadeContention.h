#pragma once
// Contention made on purpose (PostgreSQL): the first `times` rows that a statement writes
// into `table` (where `when`, a condition on NEW, holds) make the server undo the writing
// transaction as it does when it meets another desktop's transaction: a serialization
// failure (SQLSTATE 40001) or a deadlock (40P01). The rows after them go through. The
// save under test meets exactly that many, whatever the timing; made() tells how many
// it met. Nothing on SQLite, where one desktop writes at a time. With Moment::Commit the
// failure comes at the writing transaction's commit instead (a trigger deferred to the
// commit), as when the server finds at the end that the transaction cannot stand.
//
//   test::MadeContention made(cnn(), QStringLiteral("Voucherdetail"), 2);
//   ...save...  // runs again twice, then saves once
//   EXPECT_EQ(made.made(), 2);

#include "db/Connection.h"

#include <QString>

namespace raridi::test {

class MadeContention {
public:
    enum class Kind { SerializationFailure, Deadlock };
    enum class Moment { Write, Commit };

    MadeContention(db::Connection &cnn, const QString &table, int times, Kind kind = Kind::SerializationFailure,
                   const QString &when = QStringLiteral("TRUE"), Moment moment = Moment::Write)
        : cnn_(cnn), table_(table)
    {
        if (cnn.backend() != db::Backend::PostgreSQL)
            return;
        const QString code = kind == Kind::Deadlock ? QStringLiteral("deadlock_detected")
                                                    : QStringLiteral("serialization_failure");
        cnn.execScript(QStringLiteral("CREATE SEQUENCE made_contention; "
                                      "CREATE FUNCTION made_contention() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF %1 THEN IF nextval('made_contention') <= %2 THEN "
                                      "RAISE EXCEPTION 'made on purpose' USING ERRCODE = '%3'; END IF; END IF; "
                                      "RETURN NEW; END $$; "
                                      "%5 made_contention %6 INSERT ON %4 %7FOR EACH ROW "
                                      "EXECUTE FUNCTION made_contention()")
                           .arg(when)
                           .arg(times)
                           .arg(code, table.toLower(),
                                moment == Moment::Commit ? QStringLiteral("CREATE CONSTRAINT TRIGGER")
                                                         : QStringLiteral("CREATE TRIGGER"),
                                moment == Moment::Commit ? QStringLiteral("AFTER") : QStringLiteral("BEFORE"),
                                moment == Moment::Commit ? QStringLiteral("DEFERRABLE INITIALLY DEFERRED ")
                                                         : QString()));
        made_ = true;
    }
    ~MadeContention()
    {
        if (!made_)
            return;
        try {
            cnn_.execScript(QStringLiteral("DROP TRIGGER made_contention ON %1; DROP FUNCTION made_contention(); "
                                           "DROP SEQUENCE made_contention")
                                .arg(table_.toLower()));
        } catch (const db::Error &) {
        }
    }
    MadeContention(const MadeContention &) = delete;
    MadeContention &operator=(const MadeContention &) = delete;

    // How many writes met it so far (the failures made, and those let through after them).
    qint64 made() const
    {
        if (!made_)
            return 0;
        auto rs = cnn_.query(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM made_contention"));
        return rs.next() ? rs.integer(0) : 0;
    }

private:
    db::Connection &cnn_;
    QString table_;
    bool made_ = false;
};

} // namespace raridi::test
