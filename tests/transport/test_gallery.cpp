// Pictures of the transport screens with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "TransportFixture.h"

#include "support/Gallery.h"
#include "support/Widgets.h"
#include "transport/FrmBusService.h"
#include "transport/FrmBusmaster.h"
#include "transport/FrmBusstopmaster.h"
#include "transport/RegisterTransport.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::transport;
using raridi::test::find;

namespace {

// Fills the stops and buses that the pictures show. The number of Busdetail rows agrees with Nstop
// for both buses: bus 1 calls at stops 1, 4 and 3, bus 2 at stops 2 and 5.
class TransportGallery : public test::TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'MAIN GATE', 30000), (2, 'BAZAR', 35000), "
            "(3, 'RAILWAY STATION', 45000), (4, 'KANKE ROAD', 40000), (5, 'LALPUR', 32500);"
            "INSERT INTO Busmaster (Busserialno, Busno, Dlno, Seats, Nstop) VALUES (1, 'JH01 A 1234', 'DL-7781', 40, 3), "
            "(2, 'JH01 B 5678', 'DL-9902', 32, 2);"
            "INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (1, 1, 1), (1, 2, 4), (1, 3, 3), (2, 1, 2), (2, 2, 5);"));
        // Replaces the message script set up by the base fixture with a lenient one, since this
        // test compares no message texts.
        msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
        registerTransportScreens(ui::ScreenRegistry::instance());
    }
};

TEST_F(TransportGallery, Windows)
{
    auto &reg = ui::ScreenRegistry::instance();
    QWidget *stops = reg.open(QStringLiteral("mnuTransportMasterCreation(1)"));
    ASSERT_NE(stops, nullptr);
    // The typed letter is never saved; it only gives the picture a name box in use.
    test::typeInto(find<QLineEdit>(stops, "Text2"), QStringLiteral("k"));
    // An empty result means no picture was written. EXPECT lets the remaining pictures go on,
    // while a screen that did not open stops the test, as its pointer is used next.
    EXPECT_FALSE(test::saveScreenshot(stops, QStringLiteral("transport_FrmBusstopmaster1")).isEmpty());

    QWidget *buses = reg.open(QStringLiteral("mnuTransportMasterCreation(0)"));
    ASSERT_NE(buses, nullptr);
    find<QLineEdit>(buses, "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(buses, QStringLiteral("transport_frmBusmaster1")).isEmpty());
    // The pop-up windows live on the stack, so they are closed here and destroyed at the end of
    // the test, unlike the screens opened through the registry.
    FrmBusmaster busPopup;
    busPopup.show();
    busPopup.form()->ListBusesOnF2();
    EXPECT_FALSE(test::saveScreenshot(&busPopup, QStringLiteral("transport_frmBusmaster")).isEmpty());
    busPopup.close();

    // Students and services are added only now, as the service screens are the first to need them.
    // Each charge matches that of its stop: stop 4 costs 40000, which is 400.00.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno) VALUES "
        "(1, 'ASHA KUMARI', 'RAMESH PRASAD', 'R-101', 4), (2, 'RAVI SHANKAR', 'MOHAN LAL', 'R-102', 9);"
        "INSERT INTO Busstudent (Sno, Admissionno, Busstop, Busserialno, Charge, Fromdate, Status) VALUES "
        "(1, 1, 4, 1, 40000, '2024-04-01', 1), (2, 2, 5, 2, 32500, '2024-04-05', 1);"));
    QWidget *service = reg.open(QStringLiteral("mnuTransportServiceStart(0)"));
    ASSERT_NE(service, nullptr);
    find<QLineEdit>(service, "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(service, QStringLiteral("transport_FrmBusService1")).isEmpty());
    FrmBusService window;
    // The form is filled before the window is shown, so the picture already has the data of RAVI
    // SHANKAR, whose admission and service are both number 2.
    window.form()->startFor(2);
    window.show();
    EXPECT_FALSE(test::saveScreenshot(&window, QStringLiteral("transport_FrmBusService")).isEmpty());
    window.close();

    FrmBusstopmaster popup;
    popup.show();
    popup.form()->ListBusStopsOnF2();
    EXPECT_FALSE(test::saveScreenshot(&popup, QStringLiteral("transport_FrmBusstopmaster")).isEmpty());
    popup.close();
}

} // namespace
