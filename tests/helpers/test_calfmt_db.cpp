// calfmt against a data file: whether an account is still used by documents before it
// is deleted, and a date checked against the year row of a recordset.

#include "helpers/calfmt/Calfmt.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "support/Widgets.h"
#include "ui/MaskedDateEdit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// The tables the account check searches, with the field that holds the account.
const char *const kTables[][2] = {
    {"sale", "pcode"},          {"transferout", "pcode"},  {"replaceout", "pcode"},   {"sample", "pcode"},
    {"debit", "pcode"},         {"breakage", "pcode"},     {"pack", "pcode"},         {"purchase", "pcode"},
    {"transferin", "pcode"},    {"replacein", "pcode"},    {"credit", "pcode"},       {"challan", "pcode"},
    {"companyorder", "pcode"},  {"companyscheme", "pcode"}, {"[order]", "pcode"},     {"inventory", "pcode"},
    {"moneydetail", "pcode"},   {"voucherdetail", "pcode"}, {"journaldetail", "pcode"}, {"meeting", "pcode"},
    {"partyshare", "pcode"},    {"wholesale", "pcode"},    {"taxplan", "account"},    {"discount", "partycode"},
    {"partysharedetail", "partycode"},
};

// The documents live in a database of their own, named to the check as FILE: an
// attached file on SQLite, a schema on PostgreSQL.
class AccountInUse : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(calfmt::available());
        if (onPostgres())
            cnn().exec(QStringLiteral("CREATE SCHEMA accdb"));
        else {
            // An empty file is an empty database to SQLite.
            const QString file = QDir(tempDir()).filePath(QStringLiteral("acc.db"));
            QFile(file).open(QIODevice::WriteOnly);
            cnn().exec(QStringLiteral("ATTACH DATABASE ? AS accdb"), {file});
        }
        for (const auto &t : kTables)
            cnn().exec(QStringLiteral("CREATE TABLE accdb.%1 (%2 INTEGER)").arg(QLatin1String(t[0]), QLatin1String(t[1])));
        use(QStringLiteral("voucherdetail"), 501);
        use(QStringLiteral("sale"), 502);
        use(QStringLiteral("purchase"), 502);
        use(QStringLiteral("[order]"), 503);
        use(QStringLiteral("taxplan"), 505);
    }
    void use(const QString &table, int account)
    {
        for (const auto &t : kTables)
            if (table == QLatin1String(t[0]))
                cnn().exec(QStringLiteral("INSERT INTO accdb.%1 (%2) VALUES (?)").arg(table, QLatin1String(t[1])), {account});
    }
};

TEST_F(AccountInUse, TheFirstTableThatUsesTheAccountIsNamed)
{
    const struct {
        QVariant account;
        int result;
        const char *message; // "" none
    } cases[] = {
        {501, 1, "Record Exist In Voucher !!! Can Not Delete."},
        {502, 1, "Record Exist In Sale !!! Can Not Delete."}, // also in purchase: only the first is said
        {503, 1, "Record Exist In Breakage !!! Can Not Delete."},
        {505, 1, "Record Exist In Tax Plan !!! Can Not Delete."},
        {504, 0, ""},
        {QStringLiteral(" 501 "), 1, "Record Exist In Voucher !!! Can Not Delete."},
    };
    for (const auto &c : cases) {
        MsgScript msgs;
        QVariant pno = c.account;
        EXPECT_EQ(calfmt::FindAccountP(pno, cnn(), QStringLiteral("accdb")), c.result) << c.account.toString().toStdString();
        EXPECT_EQ(msgs.texts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        if (msgs.count()) {
            EXPECT_EQ(msgs.shown().first().title, QStringLiteral("calfmt"));
        }
        // The caller's variable now holds the account number as plain text.
        EXPECT_EQ(pno.metaType().id(), QMetaType::QString);
        EXPECT_EQ(pno.toString(), c.account.toString().trimmed());
    }
}

TEST_F(AccountInUse, WhatCannotBeSearchedKeepsTheAccount)
{
    // A database name that is no plain name never reaches a statement.
    {
        MsgScript msgs;
        QVariant pno = 504;
        EXPECT_EQ(calfmt::FindAccountP(pno, cnn(), QStringLiteral("accdb.sale; DROP TABLE accdb.sale")), 1);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Record Exist In Sale !!! Can Not Delete.")});
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM accdb.sale")).toInt(), 1);
    }
    // Without the first table the account counts as used; a later table that is missing
    // is passed over.
    cnn().exec(QStringLiteral("DROP TABLE accdb.purchase"));
    {
        MsgScript msgs;
        QVariant pno = 504;
        EXPECT_EQ(calfmt::FindAccountP(pno, cnn(), QStringLiteral("accdb")), 0);
        EXPECT_EQ(msgs.count(), 0);
    }
    cnn().exec(QStringLiteral("DROP TABLE accdb.sale"));
    {
        MsgScript msgs;
        QVariant pno = 504;
        EXPECT_EQ(calfmt::FindAccountP(pno, cnn(), QStringLiteral("accdb")), 1);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Record Exist In Sale !!! Can Not Delete.")});
    }
}

class YearRow : public DbTest {};

TEST_F(YearRow, ADateIsCheckedAgainstTheCurrentRowOfARecordset)
{
    ASSERT_TRUE(calfmt::available());
    cnn().exec(QStringLiteral("INSERT INTO Company (YearFrom, Yearto) VALUES (?, ?)"),
               {Date(2005, 4, 1), Date(2006, 3, 31)});
    QWidget form;
    auto *box = new ui::MaskedDateEdit(&form);
    showWindow(&form);

    auto rs = cnn().query(QStringLiteral("SELECT YearFrom, Yearto FROM Company"));
    {
        MsgScript msgs; // before the first row: no current row
        box->setText(QStringLiteral("01/06/2005"));
        EXPECT_EQ(calfmt::DateCheck(box, rs), 1);
        EXPECT_EQ(msgs.count(), 1);
    }
    ASSERT_TRUE(rs.next());
    const struct {
        const char *date;
        int result;
    } cases[] = {{"01/04/2005", 0}, {"31/03/2006", 0}, {"31/03/2005", 1}, {"01/04/2006", 1}};
    for (const auto &c : cases) {
        MsgScript msgs;
        box->setText(QString::fromLatin1(c.date));
        EXPECT_EQ(calfmt::DateCheck(box, rs), c.result) << c.date;
        EXPECT_EQ(msgs.count(), c.result) << c.date;
    }
    MsgScript msgs;
    box->setText(QStringLiteral("30/04/2006"));
    EXPECT_EQ(calfmt::DateCheckExtra(box, rs), 0);
}

} // namespace
