// The SMS gateway settings window: a save replaces the one row, a failed save keeps
// the old row, the password is never put into a box and is stored sealed, and a blank
// password box keeps the stored password.

#include "MessagesFixture.h"

#include "messages/FrmSMSSetting.h"
#include "messages/ModSMSSetting.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::messages;
using raridi::test::find;

namespace {

class SmsSettingsTest : public test::MessagesTest {
protected:
    // Opens the window, runs `drive` on it, and closes it.
    void withWindow(const std::function<void(FrmSMSSetting *)> &drive)
    {
        FrmSMSSetting w;
        test::showWindow(&w);
        drive(&w);
        w.close();
    }
    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    QStringList rows()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT ProviderURL, Username, SenderId, SMSAfterDbill, SMSAfterFeeReciept, "
                                             "SMSAfterAdmission FROM SMSSetting"));
        while (rs.next()) {
            QStringList f;
            for (int i = 0; i < 6; ++i)
                f << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    QString storedPassword() { return cnn().scalar(QStringLiteral("SELECT Password FROM SMSSetting")).toString(); }
};

TEST_F(SmsSettingsTest, TwoSavesLeaveOneRowAndThePasswordStaysSealed)
{
    withWindow([&](FrmSMSSetting *w) {
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
        retype(find<QLineEdit>(w, "Text1"), QStringLiteral(" http://gw.example/send "));
        retype(find<QLineEdit>(w, "Text2"), QStringLiteral("school"));
        retype(find<QLineEdit>(w, "Text3"), QStringLiteral("s3cret&pw"));
        retype(find<QLineEdit>(w, "Text4"), QStringLiteral("RARIDI"));
        test::click(find<QCheckBox>(w, "Check2"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_TRUE(find<QLineEdit>(w, "Text3")->text().isEmpty());
    });
    EXPECT_EQ(rows(), QStringList{"http://gw.example/send|school|RARIDI|0|1|0"});
    EXPECT_FALSE(storedPassword().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(openSmsPassword(storedPassword()), std::optional<QString>(QStringLiteral("s3cret&pw")));
    // Opened again: Modify, every box but the password filled; the blank password
    // box keeps the stored password, and the user name cleared is stored as Null.
    withWindow([&](FrmSMSSetting *w) {
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
        EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "school");
        for (QLineEdit *box : w->findChildren<QLineEdit *>())
            EXPECT_FALSE(box->text().contains(QStringLiteral("s3cret"))) << box->objectName().toStdString();
        retype(find<QLineEdit>(w, "Text2"), QString());
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    });
    EXPECT_EQ(rows(), QStringList{"http://gw.example/send|<null>|RARIDI|0|1|0"});
    EXPECT_EQ(openSmsPassword(storedPassword()), std::optional<QString>(QStringLiteral("s3cret&pw")));
    EXPECT_EQ(auditRows(), (QStringList{"SMS Setting|1|Created", "SMS Setting|1|Modified"}));
    // Delete empties the table and the window.
    withWindow([&](FrmSMSSetting *w) {
        msgs->yes();
        test::click(find<QPushButton>(w, "Command3"));
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
        EXPECT_TRUE(find<QLineEdit>(w, "Text1")->text().isEmpty());
    });
    EXPECT_EQ(rows(), QStringList{});
}

TEST_F(SmsSettingsTest, AFailedSaveKeepsTheOldRow)
{
    SmsSettings old;
    old.providerUrl = QStringLiteral("http://old.example/");
    old.senderId = QStringLiteral("OLD");
    // A password no sealed value can hold by chance (the server's refusal may quote the
    // row, its sealed password with it).
    const QString password = QStringLiteral("Old!Secret#42");
    saveSmsSettings(cnn(), old, password);
    // The new row cannot be added: the old one must survive.
    if (backend() == db::Backend::SQLite)
        cnn().execScript(QStringLiteral("CREATE TRIGGER no_new_sms BEFORE INSERT ON SMSSetting "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    else
        cnn().execScript(QStringLiteral("ALTER TABLE SMSSetting ADD CONSTRAINT no_fail CHECK "
                                        "(SenderId IS NULL OR SenderId <> 'FAILS') NOT VALID"));
    withWindow([&](FrmSMSSetting *w) {
        retype(find<QLineEdit>(w, "Text4"), QStringLiteral("FAILS"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    });
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts()[1].startsWith(QStringLiteral("SMS Setting Not Saved ???")));
    EXPECT_FALSE(msgs->texts()[1].contains(password));
    EXPECT_EQ(rows(), QStringList{"http://old.example/|<null>|OLD|0|0|0"});
    EXPECT_EQ(auditRows(), QStringList{"SMS Setting|1|Created"});
}

TEST_F(SmsSettingsTest, AStoredPasswordFromAnotherKeyCannotBeOpened)
{
    EXPECT_EQ(openSmsPassword(QStringLiteral("bm90IGEgc2VhbGVkIHZhbHVlIGF0IGFsbCwgbm90IGF0IGFsbA==")), std::nullopt);
    EXPECT_EQ(openSmsPassword(QStringLiteral("short")), std::nullopt);
    EXPECT_NE(sealSmsPassword(QStringLiteral("x")), sealSmsPassword(QStringLiteral("x"))); // a fresh nonce each time
}

} // namespace
