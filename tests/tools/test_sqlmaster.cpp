// The SQL Master window driven through its widgets.

#include "DataToolsFixture.h"

#include "common/AppState.h"
#include "support/Widgets.h"
#include "tools/VQ_frmSQLMaster.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;
using test::find;

namespace {

// Drives the SQL Master window through its own widgets and checks the outcome in the database, the
// message recorder and the audit rows. Each test starts with a freshly shown window whose number,
// work, SQL, accept and delete widgets are looked up by object name. A test fills the boxes,
// clicks a button, then reads back both the tables and what the window shows next. The widget
// pointers belong to the window, so they are usable only between SetUp and TearDown.
class SqlMaster : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the window would still be built.
        if (IsSkipped())
            return;
        w = std::make_unique<VQ_frmSQLMaster>();
        test::showWindow(w.get());
        no = find<QLineEdit>(w.get(), QStringLiteral("Text1"));
        work = find<QLineEdit>(w.get(), QStringLiteral("Text2"));
        sql = find<QPlainTextEdit>(w.get(), QStringLiteral("Text4"));
        accept = find<QPushButton>(w.get(), QStringLiteral("Command2"));
        del = find<QPushButton>(w.get(), QStringLiteral("Command1"));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down; after a skipped SetUp the pointer
        // is null and reset does nothing.
        w.reset();
        DataToolsTest::TearDown();
    }
    void saveStatement(const QString &number, const QString &workText, const QString &sqlText)
    {
        no->setText(number);
        test::typeInto(work, workText);
        test::typeInto(sql, sqlText);
        test::click(accept);
    }

    std::unique_ptr<VQ_frmSQLMaster> w;
    QLineEdit *no = nullptr;
    QLineEdit *work = nullptr;
    QPlainTextEdit *sql = nullptr;
    QPushButton *accept = nullptr;
    QPushButton *del = nullptr;
};

TEST_F(SqlMaster, OpensOnTheNextNumberReservedForThisDesktop)
{
    EXPECT_EQ(no->text(), QStringLiteral("1"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    EXPECT_FALSE(del->isEnabled());
    // Merely opening the window leaves one reservation row, before anything is saved.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE upper(Sno) = 'SQLMASTER1'")).toInt(), 1);
}

TEST_F(SqlMaster, SavesAStatementAndGoesOnToTheNextNumber)
{
    saveStatement(QStringLiteral("1"), QStringLiteral("fees of april"), QStringLiteral("select * from money"));
    EXPECT_EQ(msgs->count(), 0);
    // The lower-case input is expected back in capitals, for both the work and the SQL.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT SName FROM SQLMaster WHERE Sno = 1")).toString(), QStringLiteral("FEES OF APRIL"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Description FROM SQLMaster WHERE Sno = 1")).toString(),
              QStringLiteral("SELECT * FROM MONEY"));
    EXPECT_EQ(no->text(), QStringLiteral("2"));
    EXPECT_TRUE(work->text().isEmpty());
    EXPECT_EQ(auditRows(QStringLiteral("SQL Master"), QStringLiteral("Created")), 1);

    // Typing the saved number shows it; saving it again under its own name is allowed.
    no->setText(QStringLiteral("1"));
    EXPECT_EQ(work->text(), QStringLiteral("FEES OF APRIL"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    EXPECT_TRUE(del->isEnabled());
    test::typeInto(sql, QStringLiteral(" where sno > 5"));
    test::click(accept);
    EXPECT_EQ(msgs->count(), 0);
    // A first save moves on from 1 to 2, but a modification stays on its number.
    EXPECT_EQ(no->text(), QStringLiteral("1"));
    EXPECT_EQ(auditRows(QStringLiteral("SQL Master"), QStringLiteral("Modified")), 1);
}

TEST_F(SqlMaster, RefusesIncompleteStatements)
{
    // Written directly under number 9, so that number 3 with the same work is a duplicate and not
    // a modification.
    cnn().exec(QStringLiteral("INSERT INTO SQLMaster (Sno, SName, Description) VALUES (9, 'OLD WORK', 'SELECT 1')"));
    struct Case {
        const char *number;
        const char *work;
        const char *sql;
        const char *message;
    };
    // Each row breaks one rule and keeps the fields before it valid: "00" is filled in but zero,
    // two spaces count as no work, and "old work" clashes with OLD WORK despite its case.
    const Case cases[] = {
        {"", "A", "SELECT 1", "Please Enter No. !!!"},
        {"00", "A", "SELECT 1", "No. Cannot Be Zero ???"},
        {"3", "  ", "SELECT 1", "Please Enter SQL Work !!!"},
        {"3", "old work", "SELECT 1", "Duplicate Work Not Allowed ???"},
        {"3", "NEW WORK", "", "Please Enter SQL !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared so that a message left by the previous case cannot satisfy this one.
        msgs->clear();
        no->setText(QString::fromLatin1(c.number));
        work->setText(QString::fromLatin1(c.work));
        sql->setPlainText(QString::fromLatin1(c.sql));
        test::click(accept);
        EXPECT_EQ(msgs->last(), QString::fromLatin1(c.message));
    }
    // Only the row inserted above remains, so no refused case was stored.
    EXPECT_EQ(rows(QStringLiteral("SQLMaster")), 1);
}

TEST_F(SqlMaster, TheFourthEnterLeavesTheSqlBox)
{
    test::focus(sql);
    for (int i = 0; i < 3; ++i) {
        test::pressKey(sql, Qt::Key_Return);
        EXPECT_EQ(test::focused(), sql);
    }
    test::pressKey(sql, Qt::Key_Return);
    EXPECT_EQ(test::focused(), accept);
}

TEST_F(SqlMaster, DeleteKeepsTheStatementInTheRecycleBin)
{
    saveStatement(QStringLiteral("1"), QStringLiteral("dues"), QStringLiteral("select 2"));
    // The save moved the window on to 2; setting 1 again loads the statement, which enables the
    // delete button.
    no->setText(QStringLiteral("1"));
    msgs->yes();
    test::click(del);
    EXPECT_EQ(rows(QStringLiteral("SQLMaster")), 0);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Recno FROM DeleRec WHERE Rectype = 'SQL-MASTER'")).toString(),
              QStringLiteral("1"));
    // With the table empty again, the next number is back to 1.
    EXPECT_EQ(no->text(), QStringLiteral("1"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(auditRows(QStringLiteral("SQL Master"), QStringLiteral("Deleted")), 1);
}

TEST_F(SqlMaster, IsForAdministratorsOnly)
{
    // The group changes after SetUp has opened the window, so the refusal has to come at the
    // click; the fields are complete, leaving the group as the only reason.
    loginGroup(2);
    no->setText(QStringLiteral("1"));
    work->setText(QStringLiteral("A"));
    sql->setPlainText(QStringLiteral("SELECT 1"));
    test::click(accept);
    EXPECT_TRUE(msgs->last().contains(QStringLiteral("administrators only")));
    EXPECT_EQ(rows(QStringLiteral("SQLMaster")), 0);
}

} // namespace
