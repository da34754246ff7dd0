/*
 * Prepares each accounts test on top of ClerkTest: screens registered, starter rows written, a
 * financial year added and today held at 15/06/2024. The hooks and today's date outlast a single
 * test, so afterScreensClosed puts both back.
 */
#include "AccountsFixture.h"

#include "accounts/RegisterAccounts.h"
#include "common/StartupHooks.h"
#include "masters/RegisterMasters.h"
#include "ui/ScreenRegistry.h"

namespace raridi::test {

void AccountsTest::SetUp()
{
    ClerkTest::SetUp();
    if (IsSkipped())
        return;
    // Clears hooks left by an earlier test. This has to come before the registrations, as the
    // new-data-file steps below run from what is registered.
    common::hooks::resetAll();
    registerMastersScreens(ui::ScreenRegistry::instance());
    accounts::registerAccountsScreens(ui::ScreenRegistry::instance());
    // The parent test has already written the starter rows and the year to the shared file; a
    // second run would add them twice.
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

void AccountsTest::afterScreensClosed()
{
    Date::setToday(Date());
    common::hooks::resetAll();
}

void AccountsTest::deleteStarterVoucherTypes()
{
    for (const char *table : {"Vchcrdetail", "Vchdrdetail", "Vchtype"})
        cnn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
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

} // namespace raridi::test
