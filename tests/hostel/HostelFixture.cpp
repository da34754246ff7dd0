/*
 * Gives each hostel test a known starting point and takes it down again afterwards. SetUp lets
 * DbTest go first, resets the process-wide state, registers the hostel screens, and then stores
 * the sample rows on which the tests' expected numbers rest. TearDown undoes this only when SetUp
 * got past its skip check, and it closes the screens before the shared connection. The rows()
 * helper turns a query result into plain strings, so a test can compare a whole result in one
 * expectation.
 */
#include "HostelFixture.h"

#include "common/AppState.h"
#include "common/References.h"
#include "common/StartupHooks.h"
#include "hostel/RegisterHostel.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCoreApplication>

namespace raridi::test {

void HostelTest::SetUp()
{
    DbTest::SetUp();
    // A skipped test leaves ready_ false, so TearDown goes straight to the base class.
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
    hostel::registerHostelScreens(ui::ScreenRegistry::instance());
    {
        db::Transaction tx(cnn());
        common::hooks::runNewDataFileSteps(cnn());
        tx.commit();
    }
    // Charges are whole hundredths: room B's 130000 shows as 1300.00.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Admission (Admissionno, Studentname, Admissiondate, Registrationno) VALUES "
        "(101, 'ASHA', '2024-04-01', 'R101'), (102, 'BINU', '2024-04-01', 'R102'), (103, 'CHARU', '2024-04-01', 'R103');"
        "INSERT INTO Hostal (Hostalno, Hostalname, RoomCharges) VALUES (1, 'BOYS', 1000), (2, 'GIRLS', 2000);"
        "INSERT INTO Room (Roomno, Roomname, Hostalno, Location, Charge) VALUES (1, 'A', 1, 'FIRST', 120000), "
        "(2, 'B', 1, 'FIRST', 130000), (3, 'C', 1, 'SECOND', 140000), (4, 'D', 1, 'SECOND', 150000), "
        "(5, 'G', 2, 'GROUND', 200000)"));
    Date::setToday(Date(2024, 6, 15));
}

void HostelTest::TearDown()
{
    if (ready_) {
        ready_ = false;
        auto &reg = ui::ScreenRegistry::instance();
        for (const QString &k : reg.keys())
            reg.close(k);
        settle();
        // Widgets released with deleteLater are destroyed here, while the message script and the
        // shared connection still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

QStringList HostelTest::rows(const QString &sql, const db::Params &params)
{
    // A row with the fields 1, 2 and 0 becomes "1|2|0"; no rows give an empty list.
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << rs.text(i);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace raridi::test
