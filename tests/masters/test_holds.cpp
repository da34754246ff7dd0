// The number a master window holds goes when the window closes, however it is shown:
// every window of the masters' menu items is opened in a working area smaller than
// itself (so that it scrolls inside its window, as on a small display), and each one
// that holds a number must give it up when its window is closed.

#include "MastersFixture.h"

#include "masters/ModCitymaster.h"
#include "masters/RegisterMasters.h"
#include "platform/RunLock.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace raridi;

namespace {

class MasterHolds : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped())
            return;
        registerMastersScreens(ui::ScreenRegistry::instance());
    }
    void afterScreensClosed() override { ui::ScreenRegistry::instance().setMdiArea(nullptr); }

    // The holds of this run of the program.
    QStringList heldHere() { return column(QStringLiteral("SELECT Sno FROM XXX WHERE Runid = ?"), {platform::runId()}); }
};

TEST_F(MasterHolds, ClosingAnyWindowGivesUpTheNumberItHolds)
{
    QMdiArea area;
    area.resize(560, 360);
    area.show();
    test::settle();
    auto &reg = ui::ScreenRegistry::instance();
    reg.setMdiArea(&area);

    QStringList holders;
    for (const QString &key : reg.keys()) {
        SCOPED_TRACE(key.toStdString());
        QStringList whileOpen;
        // A modal window runs inside its opening: it is looked at and closed from here.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                whileOpen = heldHere();
                modal->close();
            }
        });
        poll.start();
        QPointer<QWidget> w = reg.open(key);
        poll.stop();
        if (w)
            whileOpen = heldHere();
        if (!whileOpen.isEmpty())
            holders << key;
        // Closed as the close box of its window closes it.
        reg.close(key);
        test::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(heldHere(), QStringList{}) << "held while open: " << whileOpen.join(QLatin1Char(',')).toStdString();
    }
    // The windows that hold numbers include the Class and City masters.
    EXPECT_TRUE(holders.contains(QStringLiteral("mnuStudentMastercreation(0)"))) << holders.join(' ').toStdString();
    EXPECT_TRUE(holders.contains(QString::fromLatin1(masters::kCityMenuKey))) << holders.join(' ').toStdString();
    EXPECT_GE(holders.size(), 10) << holders.join(' ').toStdString();
}

} // namespace
