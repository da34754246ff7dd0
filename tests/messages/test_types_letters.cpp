// Notice types and letters through their windows: the checks in their order as a
// table of cases, what is stored (trimmed, Null for blank texts, start number 0 as 1),
// delete with its recycle-bin copy and audit row, and the notice menu in name order
// with its rights keyed by each type's number.

#include "MessagesFixture.h"

#include "messages/FrmNoticeType.h"
#include "messages/ModNoticeType.h"
#include "common/NumberReservation.h"
#include "messages/RegisterMessages.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"
#include "users/RightsTree.h"
#include "common/StartupHooks.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::messages;
using raridi::test::find;

namespace {

// Both master windows use the same object names for the number, the name and the accept button, so
// one fixture drives either. A test calls open() first: until then number, name and accept are
// null and box() has no window to search.
class TextMasters : public test::MessagesTest {
protected:
    // True opens the notice types, false the letters. The window offers its next number as it
    // opens, so a row that should count towards it must be inserted before this call: with 7
    // stored, the box shows 8.
    void open(bool types)
    {
        window.reset(types ? createNoticeTypeWindow() : createLetterMasterWindow());
        test::showWindow(window.get());
        number = find<QLineEdit>(window.get(), "Text1");
        name = find<QLineEdit>(window.get(), "Text2");
        accept = find<QPushButton>(window.get(), "Command2");
    }
    // The window is destroyed here, ahead of the base fixture's teardown. Left to the unique_ptr
    // it would live until the fixture object itself is destroyed, which is after TearDown has run.
    void TearDown() override
    {
        if (window)
            window->close();
        window.reset();
        MessagesTest::TearDown();
    }
    // Replaces a box's text by key events, so the window reacts as it does to a user typing. An
    // empty text leaves the box blank. Line edits and plain text edits share no base class with
    // selectAll(), hence the two casts.
    static void retype(QWidget *box, const QString &text)
    {
        test::focus(box);
        if (auto *l = qobject_cast<QLineEdit *>(box)) {
            l->selectAll();
            QTest::keyClick(l, Qt::Key_Backspace);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(box)) {
            p->selectAll();
            QTest::keyClick(p, Qt::Key_Backspace);
        }
        if (!text.isEmpty())
            QTest::keyClicks(box, text);
    }
    QWidget *box(const char *n) { return find<QWidget>(window.get(), QString::fromLatin1(n)); }
    // Gives each row as one string, with SQL Null spelled "<null>" so that it cannot pass for an
    // empty text. The order by Sno keeps comparisons with a whole list stable.
    QStringList typeRows()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Sname, Prefix, Startno, Header, Matter, Footer FROM NoticeType ORDER BY Sno"));
        while (rs.next()) {
            QStringList f;
            for (int i = 0; i < 7; ++i)
                f << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }

    // Owns the widgets that the three pointers below refer to; they are valid only while this
    // window lives, and open() finds them again for each new one.
    std::unique_ptr<QWidget> window;
    QLineEdit *number = nullptr;
    QLineEdit *name = nullptr;
    QPushButton *accept = nullptr;
};

TEST_F(TextMasters, NoticeTypeChecksComeInTheirOrder)
{
    // This row serves twice: it makes 8 the offered number, and its name is the one the duplicate
    // case runs into.
    cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno) VALUES (7, 'TRANSFER CERT', 'TC', 1)"));
    open(true);
    EXPECT_EQ(number->text(), "8");
    struct Case {
        const char *no, *name, *prefix, *start;
        const char *message;
    };
    // Each case spoils one box and leaves the others acceptable. "00" must be refused as zero just
    // like "0", and " transfer cert " must match the stored TRANSFER CERT in spite of its spaces
    // and small letters.
    const Case cases[] = {
        {"", "A", "P", "1", "Please Enter No. !!!"},
        {"0", "A", "P", "1", "No. Cannot be Zero ???"},
        {"00", "A", "P", "1", "No. Cannot be Zero ???"},
        {"1.5", "A", "P", "1", "Please Enter A Valid No !!!"},
        {"8", "  ", "P", "1", "Please Enter Notice/Certificate-Type Name ???"},
        {"8", " transfer cert ", "P", "1", "Duplicate Notice/Certificate-Type Name Not Allowed ???"},
        {"8", "BONAFIDE", "  ", "1", "Please Enter Prefix ???"},
        {"8", "BONAFIDE", "BC", "", "Please Enter Start No. !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        retype(number, QString::fromLatin1(c.no));
        retype(name, QString::fromLatin1(c.name));
        retype(box("Text10"), QString::fromLatin1(c.prefix));
        retype(box("Text5"), QString::fromLatin1(c.start));
        // Cleared for each case, so the comparison below sees this click's messages alone. An
        // exact match also shows that a refused entry never gets as far as the "Are you Sure"
        // question.
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    }
    // None of the refused entries wrote anything: the row inserted at the start is still the only
    // one.
    EXPECT_EQ(typeRows(), QStringList{"7|TRANSFER CERT|TC|1|<null>|<null>|<null>"});
}

TEST_F(TextMasters, NoticeTypeIsStoredTrimmedWithStartOneAndNulls)
{
    open(true);
    EXPECT_EQ(number->text(), "1");
    retype(name, QStringLiteral(" bonafide "));
    // Capitals are applied while typing, but the outer spaces stay in the box; they are gone only
    // in the stored row checked below.
    EXPECT_EQ(name->text(), " BONAFIDE ");
    retype(box("Text10"), QStringLiteral("bc"));
    retype(box("Text5"), QStringLiteral("0"));
    retype(box("Text8"), QStringLiteral("  This is to certify  "));
    // The answer is set up before the click, because the question is asked while the click is
    // being handled.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // The start number typed as 0 is stored as 1, the matter is trimmed but keeps its small
    // letters, and the untouched header and footer become Null.
    EXPECT_EQ(typeRows(), QStringList{"1|BONAFIDE|BC|1|<null>|This is to certify|<null>"});
    EXPECT_EQ(auditRows(), QStringList{"Notice/Certificate-Type|1|Created"});
    EXPECT_EQ(number->text(), "2");
    // Shown again, modified under its own name, and deleted.
    retype(number, QStringLiteral("1"));
    // Typing a stored number loads its row and switches the button from Accept to Modify. The save
    // that follows keeps the name BONAFIDE, so the duplicate check must not count the row being
    // modified.
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_EQ(name->text(), "BONAFIDE");
    retype(box("Text7"), QStringLiteral("HEAD"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(typeRows(), QStringList{"1|BONAFIDE|BC|1|HEAD|This is to certify|<null>"});
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command3"));
    EXPECT_EQ(typeRows(), QStringList{});
    EXPECT_EQ(recycled(), QStringList{"NoticeType|1|NOTICE/CERTIFICATES TYPE"});
    EXPECT_EQ(auditRows(), (QStringList{"Notice/Certificate-Type|1|Created", "Notice/Certificate-Type|1|Modified",
                                        "Notice/Certificate-Type|1|Deleted"}));
    // With the table empty again the numbering restarts at 1, and the window is back to entering a
    // new type.
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(TextMasters, ANewTypeWhoseNumberWasSavedMeanwhileIsRefused)
{
    open(true);
    retype(name, QStringLiteral("BONAFIDE"));
    retype(box("Text10"), QStringLiteral("BC"));
    retype(box("Text5"), QStringLiteral("1"));
    // Inserted only after the window has offered 1 and the boxes are filled, so the window still
    // takes 1 for a new number. Retyping the number now would load this row for modifying instead.
    cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno) VALUES (1, 'OTHER', 'O', 1)"));
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{common::alreadySavedMessage("1")});
    // The other row must come through untouched, neither overwritten nor joined by a second one.
    EXPECT_EQ(typeRows(), QStringList{"1|OTHER|O|1|<null>|<null>|<null>"});
}

TEST_F(TextMasters, LetterChecksAndBlankTextsStoredAsNull)
{
    cnn().exec(QStringLiteral("INSERT INTO LetterMaster (Sno, Sname) VALUES (3, 'FEE REMINDER')"));
    open(false);
    EXPECT_EQ(number->text(), "4");
    struct Case {
        const char *no, *name, *message;
    };
    const Case cases[] = {
        {"", "A", "Please Enter No. !!!"},
        {"0", "A", "No. Cannot be Zero ???"},
        {"1.5", "A", "Please Enter A Valid No !!!"},
        {"4", " ", "Please Enter Letter Name ???"},
        {"4", "fee reminder ", "Duplicate Letter Name Not Allowed ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        retype(number, QString::fromLatin1(c.no));
        retype(name, QString::fromLatin1(c.name));
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    }
    retype(number, QStringLiteral("4"));
    retype(name, QStringLiteral("WELCOME"));
    retype(box("Text7"), QStringLiteral(" Dear parent "));
    msgs->yes();
    test::click(accept);
    // The whole expected row is in the WHERE clause, so the count is 1 only if every column
    // matches: Para1 trimmed with its case kept, and each text left blank stored as Null.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LetterMaster WHERE Sno = 4 AND Sname = 'WELCOME' AND "
                                   "Para1 = 'Dear parent' AND Subject IS NULL AND Para2 IS NULL AND Para3 IS NULL "
                                   "AND Footer IS NULL")),
              1);
    EXPECT_EQ(auditRows(), QStringList{"Letter Master|4|Created"});
    // Typing 3 brings up FEE REMINDER, so the delete applies to that letter and WELCOME, number 4,
    // remains.
    retype(number, QStringLiteral("3"));
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command3"));
    EXPECT_EQ(recycled(), QStringList{"LetterMaster|3|LETTER MASTER"});
    EXPECT_EQ(column(QStringLiteral("SELECT Sname FROM LetterMaster ORDER BY Sno")), QStringList{"WELCOME"});
}

TEST_F(TextMasters, F2ListsNumbersAndNamesAndEnterTakesTheNumber)
{
    cnn().exec(QStringLiteral("INSERT INTO LetterMaster (Sno, Sname) VALUES (3, 'FEE REMINDER'), (5, 'WELCOME')"));
    open(false);
    test::focus(number);
    test::pressKey(number, Qt::Key_F2);
    auto *grid = find<QWidget>(window.get(), "MSHFlexGrid3");
    EXPECT_TRUE(grid->isVisible());
    // One step down moves from letter 3 to letter 5. Enter then does more than fill in the number:
    // the letter's name is loaded and the button turns to Modify.
    test::pressKey(grid, Qt::Key_Down);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(number->text(), "5");
    EXPECT_EQ(name->text(), "WELCOME");
    EXPECT_EQ(accept->text(), "&Modify");
}

TEST_F(TextMasters, TheNoticeMenuIsInNameOrderWithRightsKeyedByNumber)
{
    // Number order and name order differ on purpose, so an index taken from the menu position
    // would show up. Type 3 has a blank name and gets no menu item, which leaves two items from
    // three rows.
    cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno) VALUES "
                              "(1, 'TRANSFER CERT', 'TC', 1), (2, 'BONAFIDE', 'BC', 1), (3, '  ', 'X', 1)"));
    auto menu = BuildNoticeMenu(cnn());
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, "BONAFIDE");
    EXPECT_EQ(menu[0].rightsIndex, 2);
    EXPECT_EQ(menu[1].caption, "TRANSFER CERT");
    EXPECT_EQ(menu[1].rightsIndex, 1);
    // "AAA" comes first in the menu, and the items keep their rights indexes.
    cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno) VALUES (4, 'AAA', 'A', 1)"));
    menu = BuildNoticeMenu(cnn());
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].caption, "AAA");
    EXPECT_EQ(menu[0].rightsIndex, 4);
    EXPECT_EQ(menu[2].caption, "TRANSFER CERT");
    EXPECT_EQ(menu[2].rightsIndex, 1);
    // Withholds the right for type 1, TRANSFER CERT, which now stands last of three in the menu.
    // Type 4, at the top, must keep its Delete right.
    withhold({{"MNOTICE", 1, "Delete"}});
    EXPECT_FALSE(users::hasRight(QStringLiteral("MNOTICE(1)"), users::Role::Delete));
    EXPECT_TRUE(users::hasRight(QStringLiteral("MNOTICE(4)"), users::Role::Delete));
    // The rights window lists each type under its own number.
    registerMessagesScreens(ui::ScreenRegistry::instance());
    QStringList members;
    for (const auto &e : users::currentMainMenu())
        if (e.controlName == QLatin1String("MNOTICE"))
            members << QStringLiteral("%1=%2").arg(e.caption).arg(e.index);
    // The hooks are shared by the whole process, so they are reset before other tests run; the
    // menu entries have been copied into members by then.
    common::hooks::resetAll();
    EXPECT_EQ(members, (QStringList{"AAA=4", "BONAFIDE=2", "TRANSFER CERT=1"}));
}

} // namespace
