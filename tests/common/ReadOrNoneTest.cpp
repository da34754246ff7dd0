// What a screen fills its boxes and lists from: a read that fails gives nothing and says
// so, so that an empty list is never taken for what the data file holds.

#include "common/ReadOrNone.h"

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace raridi;

namespace {

class ReadOrNoneTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        common::app().cnn = db::Connection::open(dataFile());
    }
    void TearDown() override
    {
        common::app().cnn.close();
        DbTest::TearDown();
    }
};

// The classes by name, through a statement that may name a field the table lacks (as a
// file that cannot be read fails every statement).
QStringList listClasses(db::Connection &cnn, const QString &field)
{
    QStringList out;
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM Class ORDER BY Classcode").arg(field));
    while (rs.next())
        out << rs.text(0);
    return out;
}

TEST_F(ReadOrNoneTest, AReadThatFailsSaysSoAndGivesNothing)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    test::MsgScript msgs;
    EXPECT_EQ(common::readOrNone(listClasses, QStringLiteral("Class")), QStringList{"NURSERY"});
    EXPECT_EQ(msgs.count(), 0) << "a read that works says nothing";

    EXPECT_EQ(common::readOrNone(listClasses, QStringLiteral("Nowhere")), QStringList());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.shown().first().kind, ui::MsgKind::Warning);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("The data file could not be read: "))) << msgs.last().toStdString();
    EXPECT_FALSE(msgs.last().contains(QStringLiteral("SELECT"))) << "the statement is not shown";
    EXPECT_TRUE(msgs.last().endsWith(
        QStringLiteral("\rWhat the screen shows is not read from it: do it again once the data file can be read.")))
        << msgs.last().toStdString();
}

// The list's wording, and the twins that give nothing at all where the read failed, so
// that a caller opens no list and takes no record for a new one; a read that returns
// nothing tells whether it went through.
TEST_F(ReadOrNoneTest, AListNotReadIsSaidAsSuchAndTheTwinsGiveNothingAtAll)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    test::MsgScript msgs;
    const QString listWords = QStringLiteral("The list could not be read: ");
    const QString dataWords = QStringLiteral("The data file could not be read: ");

    EXPECT_EQ(common::listOrNone(listClasses, QStringLiteral("Nowhere")), QStringList());
    EXPECT_TRUE(msgs.last().startsWith(listWords)) << msgs.last().toStdString();

    const std::optional<QStringList> read = common::listOrSay(listClasses, QStringLiteral("Class"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, QStringList{"NURSERY"});
    EXPECT_FALSE(common::listOrSay(listClasses, QStringLiteral("Nowhere")).has_value());
    EXPECT_TRUE(msgs.last().startsWith(listWords)) << msgs.last().toStdString();
    EXPECT_FALSE(common::readOrSay(listClasses, QStringLiteral("Nowhere")).has_value());
    EXPECT_TRUE(msgs.last().startsWith(dataWords)) << msgs.last().toStdString();

    QStringList filled;
    const auto fill = [&filled](db::Connection &c, const QString &field) { filled = listClasses(c, field); };
    EXPECT_TRUE(common::readOrNone(fill, QStringLiteral("Class")));
    EXPECT_EQ(filled, QStringList{"NURSERY"});
    EXPECT_FALSE(common::readOrNone(fill, QStringLiteral("Nowhere")));
    EXPECT_EQ(msgs.count(), 4) << "each read that failed said so, once";
}

} // namespace
