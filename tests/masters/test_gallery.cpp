// Pictures of the master windows with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "MastersFixture.h"

#include "masters/FrmCitymaster.h"
#include "masters/FrmMasterEntry.h"
#include "masters/FrmSholidays.h"
#include "masters/RegisterMasters.h"
#include "masters/VQ_Formnmaster.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::masters;
using raridi::test::find;

namespace {

// Saves pictures of the master windows filled with sample rows, then checks that the same screens
// open without a data file. The fixture adds its rows after the base set-up and registers the
// screens, so the picture test can open them from the registry by menu key; the quick-add pop-up
// and the narration notes are built directly. The second test uses no fixture: it closes the
// shared connection, registers the screens itself and walks every key. In both tests a modal
// window has to be handled while its opening call is still running.
class MastersGallery : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // A skip in the base set-up only returns from that function, so it is checked again here
        // before the connection is used.
        if (IsSkipped())
            return;
        // City rows point at State rows by code: DHANBAD has 2, which is JHARKHAND.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY'), (2, 'LKG'), (3, 'UKG'), (4, 'I'), (5, 'II'), "
            "(6, 'III'), (7, 'IV'), (8, 'V');"
            "INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR'), (2, 'JHARKHAND'), (3, 'WEST BENGAL');"
            "INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1), (2, 'RANCHI', 2), (3, 'KOLKATA', 3), "
            "(4, 'DHANBAD', 2), (5, 'GAYA', 1);"
            "INSERT INTO NMaster (Sno, Ndetail, FName, LName) VALUES (1, 'PAID BY CHEQUE', 'FrmVoucher', 'Text11'), "
            "(2, 'PAID IN CASH', 'FrmVoucher', 'Text11'), (3, 'BEING FEE RECEIVED FOR APRIL', 'FrmVoucher', 'Text11')"));
        // Totaldays counts both end dates: 20 May to 30 June is 12 + 30 = 42 days, and 31 October
        // to 2 November is 3.
        cnn().exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES "
                                  "(1, 'SUMMER VACATION', ?, ?, 42), (2, 'DUSSEHRA', ?, ?, 5), (3, 'DIWALI', ?, ?, 3)"),
                   {Date(2024, 5, 20), Date(2024, 6, 30), Date(2024, 10, 9), Date(2024, 10, 13), Date(2024, 10, 31),
                    Date(2024, 11, 2)});
        msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
        registerMastersScreens(ui::ScreenRegistry::instance());
    }
};

TEST_F(MastersGallery, Windows)
{
    auto &reg = ui::ScreenRegistry::instance();
    QWidget *generic = reg.open(QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_NE(generic, nullptr);
    // UKG is the only sample class that begins with U, so the search has a single name to find.
    test::typeInto(find<QLineEdit>(generic, "Text2"), QStringLiteral("u"));
    EXPECT_FALSE(test::saveScreenshot(generic, QStringLiteral("masters_FrmMasterEntry_Class")).isEmpty());

    QWidget *city = reg.open(QStringLiteral("mnuStudentMastercreation(4)"));
    ASSERT_NE(city, nullptr);
    test::typeInto(find<QLineEdit>(city, "Text2"), QStringLiteral("r"));
    EXPECT_FALSE(test::saveScreenshot(city, QStringLiteral("masters_FrmCitymaster1")).isEmpty());

    // The holidays window as the menu shows it (modally).
    withModal([&] { reg.open(QStringLiteral("mnusholidays(0)")); },
              [&](QWidget *holidays) {
                  find<QLineEdit>(holidays, "Text1")->setText(QStringLiteral("1"));
                  EXPECT_FALSE(test::saveScreenshot(holidays, QStringLiteral("masters_FrmSholidays")).isEmpty());
                  // The window arrives as a plain QWidget, so the form is looked up among its
                  // children to reach its list call.
                  holidays->findChild<FrmSholidays *>()->ListHolidays();
                  EXPECT_FALSE(test::saveScreenshot(holidays, QStringLiteral("masters_FrmSholidays_list")).isEmpty());
              });

    FrmMasterEntry1 popup;
    popup.form()->setUp({QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"), QStringLiteral("Class")},
                        QStringLiteral("mnuStudentMastercreation(0)"));
    popup.show();
    EXPECT_FALSE(test::saveScreenshot(&popup, QStringLiteral("masters_FrmMasterEntry1_Class")).isEmpty());
    popup.close();

    VQ_Formnmaster notes;
    // Both names must match FName and LName of the NMaster rows added in the set-up.
    notes.ListNarrationNotes(0, QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    notes.show();
    EXPECT_FALSE(test::saveScreenshot(&notes, QStringLiteral("masters_VQ_Formnmaster")).isEmpty());
    notes.ShowInstructions();
    EXPECT_FALSE(test::saveScreenshot(&notes, QStringLiteral("masters_VQ_Formnmaster_help")).isEmpty());
    notes.close();
}

} // namespace

namespace {

// The program's gallery opens every registered screen before any data file is open.
TEST(MastersWithoutDataFile, EveryRegisteredWindowOpensAndCloses)
{
    common::app().cnn.close();
    test::MsgScript lenient(test::MsgScript::Lenient);
    auto &reg = ui::ScreenRegistry::instance();
    // Registration is repeated because this test cannot count on the gallery fixture having run
    // before it.
    registerMastersScreens(reg);
    for (const QString &key : reg.keys()) {
        SCOPED_TRACE(key.toStdString());
        // A modal window (the holidays) is looked at while it is up, then closed.
        QString number = QStringLiteral("<none>");
        QTimer closer;
        closer.setInterval(5);
        // Ticks arrive only while events are processed, as in a modal window's own loop inside the
        // open call. The timer repeats, so a tick that comes before the window is up does no harm.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                number = find<QLineEdit>(modal, "Text1")->text();
                modal->close();
            }
        });
        closer.start();
        QWidget *w = reg.open(key);
        closer.stop();
        // A window still there after the call is read here; for a modal one that returned null,
        // the timer's reading stands.
        if (w) {
            number = find<QLineEdit>(w, "Text1")->text();
            reg.close(key);
        }
        EXPECT_TRUE(number.isEmpty()) << "no number without a data file: " << number.toStdString();
    }
    test::closeAllScreens();
}

} // namespace
