// Pictures of the notice, letter, reminder and SMS screens with some data in them,
// under ${RARIDI_BUILD_DIR}/screens.

#include "MessagesFixture.h"

#include "common/StartupHooks.h"
#include "messages/FrmNotice.h"
#include "messages/FrmNoticeType.h"
#include "messages/FrmRMSG.h"
#include "messages/FrmSMSSetting.h"
#include "messages/ModSMSSetting.h"
#include "messages/Vq_FrmSendSMS.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::messages;
using raridi::test::find;

namespace {

// Puts a few rows into the test's own data file, then shows the messages windows one after another
// and saves a picture of each. The fixture's rows serve both tests, so the numbers and names used
// there must match what is inserted here. A test passes when each picture was written; what the
// picture shows is left to the eye. The reminder pop-up is modal, so its picture is taken from a
// handler set up before the window is called.
class MessagesGallery : public test::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for again here
        // before the connection is used.
        if (IsSkipped())
            return;
        // Takes the place of the message script the base fixture set up, so it has to come after
        // the base SetUp.
        msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
        // Sno 1 and this name are what the Windows test passes to OpenNotice and types into the
        // type window.
        cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno, Header, Matter, Footer) VALUES "
                                  "(1, 'TRANSFER CERTIFICATE', 'TC', 1, 'TRANSFER CERTIFICATE', ?, 'PRINCIPAL')"),
                   {QStringLiteral("This is to certify that the student named below was a bonafide student of this "
                                   "school and has left it on the date given.")});
        cnn().exec(QStringLiteral("INSERT INTO LetterMaster (Sno, Sname, Subject, Para1) VALUES "
                                  "(1, 'FEE REMINDER', 'Fees of the second term', 'Dear parent,')"));
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'I'), (2, 'II')"));
        cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City) VALUES (1, 'RANCHI')"));
        const char *names[] = {"ANITA KUMARI", "RAVI SHANKAR", "MOHAN LAL", "SITA DEVI"};
        // Gives admission numbers 1 to 4, classes 1, 2, 1, 2 and mobiles 9876543210 to 9876543213.
        // The mobiles must have ten characters, or the students would not be listed in the SMS
        // window.
        for (int i = 0; i < 4; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, City, Mobile, "
                                      "Fathername) VALUES (?, ?, ?, 1, ?, 'R. PRASAD')"),
                       {i + 1, QString::fromLatin1(names[i]), 1 + i % 2, QStringLiteral("98765432%1").arg(10 + i)});
        SmsSettings s;
        s.providerUrl = QStringLiteral("https://sms.example.in/api/send");
        s.userName = QStringLiteral("sunrise");
        s.senderId = QStringLiteral("SUNRSE");
        saveSmsSettings(cnn(), s, QStringLiteral("secret"));
    }
};

TEST_F(MessagesGallery, Windows)
{
    // The unique_ptr owns the window, so closing it further down must not delete it as well.
    std::unique_ptr<QWidget> types(createNoticeTypeWindow());
    test::showWindow(types.get());
    find<QLineEdit>(types.get(), "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(types.get(), QStringLiteral("messages_FrmNoticeType")).isEmpty());

    std::unique_ptr<QWidget> letters(createLetterMasterWindow());
    test::showWindow(letters.get());
    find<QLineEdit>(letters.get(), "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(letters.get(), QStringLiteral("messages_FrmLetterMaster")).isEmpty());

    FrmNotice notice;
    // The key carries the type's Sno in brackets, here 1 for the type inserted in SetUp.
    notice.OpenNotice(QStringLiteral("TRANSFER CERTIFICATE"), QStringLiteral("MNOTICE(1)"));
    test::showWindow(&notice);
    EXPECT_FALSE(test::saveScreenshot(&notice, QStringLiteral("messages_FrmNotice")).isEmpty());

    FrmRMSG reminder;
    test::showWindow(&reminder);
    EXPECT_FALSE(test::saveScreenshot(&reminder, QStringLiteral("messages_FrmRMSG")).isEmpty());

    FrmSMSSetting settings;
    test::showWindow(&settings);
    EXPECT_FALSE(test::saveScreenshot(&settings, QStringLiteral("messages_FrmSMSSetting")).isEmpty());

    Vq_FrmSendSMS send;
    test::showWindow(&send);
    auto *grid = find<ui::FlexGrid>(&send, "MSHFlexGrid1");
    test::focus(grid);
    // Row 0 is the heading, so this is the second student; Space then ticks the row for the
    // picture.
    grid->setCurrentCell(2, 1);
    test::pressKey(grid, Qt::Key_Space);
    EXPECT_FALSE(test::saveScreenshot(&send, QStringLiteral("messages_Vq_FrmSendSMS")).isEmpty());
    types->close();
    letters->close();
    notice.close();
    reminder.close();
}

TEST_F(MessagesGallery, RemindersAfterLogin)
{
    // Both dates count from today, because the pop-up lists only today to ten days ahead; fixed
    // dates would drop out of it.
    cnn().exec(QStringLiteral("INSERT INTO RemMessage (Sno, Msgdate, MSGType, MSG) VALUES "
                              "(1, ?, 'H', 'SCHOOL CLOSED FOR DIWALI'), (2, ?, 'S', 'SPECIAL ASSEMBLY ON SPORTS DAY')"),
               {Date::today(), Date::today().addDays(4)});
    bool shot = false;
    // Must be set before ShowTodaysReminders, which does not return while the modal window is up.
    test::whenModal(QStringLiteral("FrmRemmessage"), [&](QWidget *w) {
        shot = !test::saveScreenshot(w, QStringLiteral("messages_FrmRemmessage")).isEmpty();
        // Escape closes the pop-up and so lets the call below return.
        test::pressKey(find<QWidget>(w, "MSHFlexGrid1"), Qt::Key_Escape);
    });
    ShowTodaysReminders(nullptr);
    // Stays false when the pop-up never came up, so this checks both the window and its picture.
    EXPECT_TRUE(shot);
}

} // namespace
