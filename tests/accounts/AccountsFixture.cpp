#include "AccountsFixture.h"

#include "accounts/RegisterAccounts.h"
#include "common/References.h"
#include "common/StartupHooks.h"
#include "masters/RegisterMasters.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCoreApplication>

namespace raridi::test {

void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AccountsTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    ready_ = true;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    users::OperatorRights::current().reset();
    common::resetReferences();
    common::hooks::resetAll();
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().pickReturn.clear();
    common::app().cnn = openSecond();
    msgs = std::make_unique<MsgScript>();
    registerMastersScreens(ui::ScreenRegistry::instance());
    accounts::registerAccountsScreens(ui::ScreenRegistry::instance());
    if (!childRole().isEmpty()) // a second process on the parent test's data file
        return;
    // The rows the program gives every new data file.
    {
        db::Transaction tx(cnn());
        common::hooks::runNewDataFileSteps(cnn());
        tx.commit();
    }
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    Date::setToday(Date(2024, 6, 15));
}

void AccountsTest::TearDown()
{
    if (ready_) {
        ready_ = false;
        closeAllScreens();
        msgs.reset();
        Date::setToday(Date());
        common::resetReferences();
        common::hooks::resetAll();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
    }
    DbTest::TearDown();
}

QStringList AccountsTest::column(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

QStringList AccountsTest::ledger()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Voucherno, Mno, Pcode, Cramount, Dramount, Remarks, Username, Purchase, Mdate "
                                         "FROM Voucherdetail ORDER BY Detailno"));
    while (rs.next()) {
        QStringList f;
        f << rs.text(0) << rs.text(1) << rs.text(2) << rs.money(3).toString() << rs.money(4).toString() << rs.text(5)
          << rs.text(6) << rs.text(7);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

QStringList AccountsTest::auditRows()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
    return out;
}

void AccountsTest::withhold(const std::vector<Withheld> &rights)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    std::vector<users::WithheldRight> rows;
    for (const Withheld &w : rights)
        rows.push_back({2, QString::fromLatin1(w.menu), w.index, QString::fromLatin1(w.right)});
    std::sort(rows.begin(), rows.end(),
              [](const users::WithheldRight &a, const users::WithheldRight &b) { return a.menuName < b.menuName; });
    users::OperatorRights::current().load(op, rows);
    cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                              "VALUES (2, 'CLERK', 2, 0, 0, 1)"));
}

} // namespace raridi::test
