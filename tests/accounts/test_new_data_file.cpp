// A new organisation's data file starts with the accounts and groups the postings and
// the year closing need.

#include "AccountsFixture.h"

#include "accounts/StarterRows.h"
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
