/*
 * Brings the program's shared state (computer name, settings path, operator rights, references,
 * current user, connection) to a known start for a test and clears it afterwards. TearDown closes
 * the screens first, while the scripted messages and the connection still exist, and ends with the
 * database fixture. The small readers turn query results into string lists that a test can compare
 * whole. The remaining helpers prepare a withheld right, a code in use, or a modal window driven
 * from inside its own event loop.
 */
#include "TransportFixture.h"

#include "common/References.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace raridi::test {

void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    // Objects passed to deleteLater are not destroyed by ordinary event processing here, so their
    // delete events are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TransportTest::SetUp()
{
    DbTest::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be asked for again here.
    if (IsSkipped())
        return;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    users::OperatorRights::current().reset();
    common::resetReferences();
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().pickReturn.clear();
    common::app().cnn = openSecond();
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    msgs = std::make_unique<MsgScript>();
}

void TransportTest::TearDown()
{
    // TearDown runs for a skipped test too, and then none of this state was set.
    if (!IsSkipped()) {
        closeAllScreens();
        msgs.reset();
        common::resetReferences();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
    }
    DbTest::TearDown();
}

QStringList TransportTest::column(const QString &sql, const db::Params &params)
{
    QStringList out;
    // Only the first column is kept, in the order the SQL gives; no rows make an empty list.
    auto rs = cnn().query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

// Entries read table|number|type in Sno order, for example "Busmaster|1|BUS MASTER".
QStringList TransportTest::recycled()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT MTBL, Recno, Rectype FROM DeleRec ORDER BY Sno"));
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
    return out;
}

QStringList TransportTest::auditRows()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
    return out;
}

qint64 TransportTest::count(const QString &sql, const db::Params &params)
{
    return cnn().scalar(sql, params).toLongLong();
}

void TransportTest::withhold(const std::vector<Withheld> &rights)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    std::vector<users::WithheldRight> rows;
    // The 2 in each row has to match op.group above, which ties the rows to the clerk.
    for (const Withheld &w : rights)
        rows.push_back({2, QString::fromLatin1(w.menu), w.index, QString::fromLatin1(w.right)});
    std::sort(rows.begin(), rows.end(),
              [](const users::WithheldRight &a, const users::WithheldRight &b) { return a.menuName < b.menuName; });
    users::OperatorRights::current().load(op, rows);
    // The operator's own row, which the rights read afresh ("No Master Creation").
    cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                              "VALUES (2, 'CLERK', 2, 0, 0, 1)"));
}

void TransportTest::useCode(const QString &masterTable, const QString &codeField, qint64 code)
{
    try {
        // Any database error is taken as "table exists"; if the table is really absent, the INSERT
        // below fails instead.
        cnn().execScript(QStringLiteral("CREATE TABLE TstUse (Code INTEGER)"));
    } catch (const db::Error &) {
        // made by an earlier call
    }
    cnn().exec(QStringLiteral("INSERT INTO TstUse (Code) VALUES (?)"), {code});
    common::addReference(masterTable, codeField, QStringLiteral("TstUse"), QStringLiteral("Code"),
                         QStringLiteral("Test Use"));
}

void TransportTest::withModal(const std::function<void()> &open, const std::function<void(QWidget *)> &drive)
{
    // Waits for the modal window on every turn of the event loop (the opener may run
    // other events before it shows the window), then drives it once.
    bool driven = false;
    QTimer poll;
    poll.setInterval(1);
    int turns = 0;
    // open() normally blocks in the modal window's own event loop, so the driving has to come from
    // a timer that fires inside it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            // At one millisecond a turn this gives the window at least about 20 seconds.
            if (++turns > 20000) {
                poll.stop();
                ADD_FAILURE() << "no modal window came up";
            }
            return;
        }
        // Stopped before driving, because drive may run the event loop and another tick would
        // drive the window a second time.
        poll.stop();
        driven = true;
        drive(modal);
        // The QPointer is null if drive destroyed the window; one still visible is closed so that
        // open() can return.
        if (modal && modal->isVisible())
            modal->close();
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(driven) << "the modal window was never driven";
}

} // namespace raridi::test
