/*
 * Puts the program's process-wide state into a known form before each screen test and clears it
 * afterwards. SetUp points that state at the test's own folder and at a second connection, which
 * the windows use, while the query helpers read through cnn(). What the helpers return is
 * therefore what the windows have stored, not what they hold in memory. TearDown undoes the set-up
 * with the screens first, since they use the rest.
 */
#include "support/ClerkFixture.h"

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
#include <algorithm>

namespace raridi::test {

void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    // Widgets released with deleteLater() go only when their DeferredDelete event is delivered; a
    // null receiver delivers it for all of them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ClerkTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    // Set before the rest, so that TearDown also cleans up a SetUp that stops part way.
    ready_ = true;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    common::app().appPath = tempDir(); // the home folder, where the text prints go
    users::OperatorRights::current().reset();
    common::resetReferences();
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().pickReturn.clear();
    common::app().cnn = openSecond();
    msgs = std::make_unique<MsgScript>();
}

void ClerkTest::TearDown()
{
    if (ready_) {
        ready_ = false;
        // The screens close while their connection and the message script still exist.
        closeAllScreens();
        msgs.reset();
        afterScreensClosed();
        common::resetReferences();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
        common::app().appPath.clear();
    }
    DbTest::TearDown();
}

QStringList ClerkTest::column(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

// A row with the fields 3, A and B comes back as "3|A|B"; a "|" inside a value is not escaped.
QStringList ClerkTest::rows(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.text(i);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ClerkTest::auditRows()
{
    return rows(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
}

QStringList ClerkTest::recycled()
{
    return rows(QStringLiteral("SELECT MTBL, Recno, Rectype FROM DeleRec ORDER BY Sno"));
}

// The number 2 ties the parts together: the operator's group, each withheld right and the stored
// row must all carry the same group.
void ClerkTest::withhold(const std::vector<Withheld> &rights)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    std::vector<users::WithheldRight> withheld;
    for (const Withheld &w : rights)
        withheld.push_back({2, QString::fromLatin1(w.menu), w.index, QString::fromLatin1(w.right)});
    std::sort(withheld.begin(), withheld.end(),
              [](const users::WithheldRight &a, const users::WithheldRight &b) { return a.menuName < b.menuName; });
    users::OperatorRights::current().load(op, withheld);
    cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                              "VALUES (2, 'CLERK', 2, 0, 0, 1)"));
}

void ClerkTest::withModal(const std::function<void()> &open, const std::function<void(QWidget *)> &drive)
{
    // Waits for the modal window on every turn of the event loop (the opener may run
    // other events before it shows the window), then drives it once.
    bool driven = false;
    QTimer poll;
    poll.setInterval(1);
    int turns = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The pointer turns null if `drive` gets the window destroyed, so the check after it does
        // not touch a dead widget.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++turns > 20000) {
                poll.stop();
                ADD_FAILURE() << "no modal window came up";
            }
            return;
        }
        // Stopped before driving, because `drive` may run the event loop itself and a further tick
        // would drive the window again.
        poll.stop();
        driven = true;
        drive(modal);
        if (modal && modal->isVisible())
            modal->close();
    });
    poll.start();
    // Blocks in the modal window's own event loop, where the timer goes on firing; if it returns
    // with no window shown, `driven` is still false and the test fails.
    open();
    poll.stop();
    EXPECT_TRUE(driven) << "the modal window was never driven";
}

} // namespace raridi::test
