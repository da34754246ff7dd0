// A new organisation's data file starts with the accounts and groups the postings and
// the year closing need.

#include "AccountsFixture.h"

#include "accounts/StarterRows.h"
#include "accounts/voucher/ModVoucher.h"
#include "common/Lookup.h"
#include "common/StartupHooks.h"
#include "platform/Home.h"
#include "shell/DataFiles.h"
#include "shell/ModOrgMaster.h"

#include <gtest/gtest.h>

using namespace raridi;

namespace {

class NewDataFile : public test::AccountsTest {};

TEST_F(NewDataFile, ANewOrganisationStartsWithCashSaleAndTheGroupChart)
{
    if (onPostgres())
        GTEST_SKIP() << "the organisation master's own files are SQLite in a test home";
    const QString home = tempDir() + QStringLiteral("/home");
    platform::ensureHomeFolders(home);
    auto files = shell::installationDataFiles(home);
    files->openMain();
    shell::OrgMaster master(*files);
    shell::Organisation org;
    org.number = QStringLiteral("1");
    org.fromText = QStringLiteral("01/04/2024");
    org.toText = QStringLiteral("31/03/2025");
    org.name = QStringLiteral("SUNRISE PUBLIC SCHOOL");
    org.shortName = QStringLiteral("SUN2024");
    master.save(org, QStringLiteral("secret"));

    db::Connection made = files->open(org.shortName);
    auto rows = [&](const QString &sql) {
        QStringList out;
        auto rs = made.query(sql);
        while (rs.next()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << rs.text(i);
            out << f.join(QLatin1Char('|'));
        }
        return out;
    };
    EXPECT_EQ(rows("SELECT Pcode, Pname, Acctype FROM Party ORDER BY Pcode"), (QStringList{"1|CASH|11", "2|SALE|6"}));
    QStringList chart;
    for (const accounts::StarterGroup &g : accounts::starterGroups())
        chart << QString::number(g.number) + QLatin1Char('|') + QString::fromLatin1(g.name);
    EXPECT_EQ(rows("SELECT Groupno, Groupname FROM AccountGroup ORDER BY Groupno"), chart);
    EXPECT_EQ(rows("SELECT Groupname FROM AccountGroup WHERE Groupno IN (2, 3, 6, 11, 12) ORDER BY Groupno"),
              (QStringList{"STUDENTS", "EMPLOYEES", "FEE HEADS AND INCOME", "CASH IN HAND", "OTHER STAFF"}));
    EXPECT_EQ(rows("SELECT Raridiname, StudentAccno, CashAccno, FeeHeadaccno, Employeeaccno, Bankaccno, PurAccno, "
                   "Expenseaccno, Liabilityaccno, Salaryaccno FROM Raridi"),
              QStringList{"SUNRISE PUBLIC SCHOOL|2|11|6|3|4|7|8|9|10"});
    // The settings' cash group is the cash account's own group.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Raridi r JOIN Party p ON p.Acctype = r.CashAccno WHERE p.Pcode = 1"),
              QStringList{"1"});
    // The fee screens offer the fee heads' group; a data file made before that setting
    // keeps its fee heads in the settings' "Cash" group.
    EXPECT_EQ(common::FeeHeadGroupSetting(made).toLongLong(), 6);
    made.exec(QStringLiteral("UPDATE Raridi SET FeeHeadaccno = NULL, CashAccno = 15"));
    EXPECT_EQ(common::FeeHeadGroupSetting(made).toLongLong(), 15);
    made.exec(QStringLiteral("UPDATE Raridi SET FeeHeadaccno = 6, CashAccno = 11"));

    // Running the steps again (a data file that has them) adds nothing.
    {
        db::Transaction tx(made);
        common::hooks::runNewDataFileSteps(made);
        tx.commit();
    }
    EXPECT_EQ(rows("SELECT Pcode, Pname, Acctype FROM Party ORDER BY Pcode"), (QStringList{"1|CASH|11", "2|SALE|6"}));
    EXPECT_EQ(rows("SELECT Groupno, Groupname FROM AccountGroup ORDER BY Groupno"), chart);
}

} // namespace

namespace {

// The voucher types a school starts with, as the voucher screen reads them: the
// entry type, the counter account of a one-sided type and the groups of each side.
TEST_F(NewDataFile, ANewDataFileStartsWithTheSchoolsVoucherTypes)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT v.Sno, v.Vchname, v.Type, v.Prefix, v.Startno, p.Pname, p.Acctype "
                                  "FROM Vchtype v LEFT JOIN Party p ON p.Pcode = v.Optype ORDER BY v.Sno")),
              (QStringList{"1|CASH RECEIPT|1|CRV|1|CASH|11", "2|CASH PAYMENT|2|CPV|1|CASH|11",
                                  "3|BANK RECEIPT|3|BRV|1||", "4|BANK PAYMENT|3|BPV|1||", "5|JOURNAL|3|JNL|1||",
                                  "6|CONTRA|3|CON|1||"}));
    auto groups = [this](const char *table, int sno) {
        return column(QStringLiteral("SELECT Account FROM %1 WHERE Sno = ? ORDER BY Account").arg(QString::fromLatin1(table)),
                      {sno});
    };
    const QStringList others = {"1", "2", "3", "5", "6", "7", "8", "9", "10", "12", "13", "14"};
    EXPECT_EQ(groups("Vchcrdetail", 1), others);   // a cash receipt credits anyone but cash and bank
    EXPECT_TRUE(groups("Vchdrdetail", 1).isEmpty());
    EXPECT_EQ(groups("Vchdrdetail", 2), others);
    EXPECT_EQ(groups("Vchdrdetail", 3), QStringList{"4"}); // money into the bank
    EXPECT_EQ(groups("Vchcrdetail", 4), QStringList{"4"});
    EXPECT_EQ(groups("Vchcrdetail", 6), (QStringList{"4", "11"}));
    EXPECT_EQ(groups("Vchdrdetail", 6), (QStringList{"4", "11"}));
    // Every group a type names is in the starter chart.
    EXPECT_TRUE(column(QStringLiteral("SELECT Account FROM Vchcrdetail WHERE Account NOT IN (SELECT Groupno FROM AccountGroup) "
                                      "UNION SELECT Account FROM Vchdrdetail WHERE Account NOT IN "
                                      "(SELECT Groupno FROM AccountGroup)"))
                    .isEmpty());

    // A cash receipt saved under the starter type posts its counter-line on CASH.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (20, 'TUITION FEE', 6)"));
    accounts::VoucherEntry e;
    e.number = QStringLiteral("CRV1");
    e.dateText = QStringLiteral("15/06/2024");
    e.typeName = QStringLiteral("CASH RECEIPT");
    e.typeNumber = QStringLiteral("1");
    e.mop = QStringLiteral("CASH");
    e.lines = {{QStringLiteral("CR"), QStringLiteral("TUITION FEE"), 20, Money::fromRupees(500), Money()}};
    const auto out = accounts::saveVoucherRecord(cnn(), e);
    ASSERT_EQ(out.status, accounts::VoucherSaveOutcome::Saved) << out.refusal.message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Pcode, Type, Cramount, Dramount FROM Voucherdetail WHERE Mno = 'CRV1' ORDER BY Pcode")),
              (QStringList{"1|DR|0|50000", "20|CR|50000|0"}));

    // A data file that has types of its own gets none of these.
    cnn().exec(QStringLiteral("DELETE FROM Vchtype WHERE Sno > 1"));
    accounts::writeStarterVoucherTypes(cnn());
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Vchtype")), QStringList{"1"});
}

} // namespace
