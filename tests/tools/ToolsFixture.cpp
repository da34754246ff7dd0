/*
 * Prepares each tools test by pointing process-wide state at the test: computer name, settings
 * path, current operator and the program's data connection. The windows work through that shared
 * connection, while the query helpers read through the fixture's own, so they see only what has
 * been committed. Teardown undoes the state in an order that keeps the connection open until the
 * screens are gone.
 */
#include "ToolsFixture.h"

#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <algorithm>

namespace raridi::test {

void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    // Objects released with deleteLater() may otherwise outlive this call, because processing
    // events outside a running event loop does not necessarily deliver their deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ToolsTest::SetUp()
{
    DbTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it must be tested again here.
    if (IsSkipped())
        return;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    users::OperatorRights::current().reset();
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().cnn = openSecond();
    msgs = std::make_unique<MsgScript>();
}

void ToolsTest::TearDown()
{
    if (!IsSkipped()) {
        closeAllScreens();
        msgs.reset();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        common::app().currentUser.clear();
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
    }
    DbTest::TearDown();
}

QStringList ToolsTest::column(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

qint64 ToolsTest::count(const QString &sql, const db::Params &params)
{
    // toLongLong() turns a NULL or non-numeric value into 0.
    return cnn().scalar(sql, params).toLongLong();
}

QStringList ToolsTest::auditRows()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
    return out;
}

void ToolsTest::withhold(const std::vector<Withheld> &rights)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    // Must equal the group number in the rows built below.
    op.group = 2;
    std::vector<users::WithheldRight> rows;
    for (const Withheld &w : rights)
        rows.push_back({2, QString::fromLatin1(w.menu), w.index, QString::fromLatin1(w.right)});
    // Orders by menu name only; rows of one menu keep no guaranteed order, as std::sort is not
    // stable.
    std::sort(rows.begin(), rows.end(),
              [](const users::WithheldRight &a, const users::WithheldRight &b) { return a.menuName < b.menuName; });
    users::OperatorRights::current().load(op, rows);
}

} // namespace raridi::test
