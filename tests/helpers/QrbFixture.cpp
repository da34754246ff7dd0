/*
 * Fills a fresh test database with students, ledger lines and receipt items, then connects the
 * report-formula library to the same data file, and closes that connection again before the base
 * class cleans up. Two free functions separately build and drop a data file that the program can
 * open by name through its own settings. They work on process-wide state (home folder, install
 * configuration, open and close hooks), so each make needs its drop.
 */
#include "QrbFixture.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "platform/InstallConfig.h"

namespace raridi::test {

void QrbData::SetUp()
{
    DbTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it is checked here before the
    // database is touched.
    if (IsSkipped())
        return;
    ASSERT_TRUE(CRUFLVQFN::available()) << "the CRUFLVQFN plug-in did not load";
    // Ends a connection an earlier test may have left, so that ConString below starts from none.
    CRUFLVQFN::CloseCon();

    // The admission numbers include 2147483647, the largest signed 32-bit value, and the student
    // who has it gets a NULL name.
    const struct {
        qint64 admno;
        const char *name;
        int pcode;
        int session;
    } students[] = {{12, "ASHA KUMARI", 501, 3}, {40000, "ROHIT VERMA", 502, 3}, {2147483647, nullptr, 503, 3},
                    {7, "KIRAN DEVI", 504, 3},   {8, "AMAN GUPTA", 505, 3},   {9, "PRIYA SOREN", 506, 3}};
    for (const auto &s : students)
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, [Session]) VALUES (?, ?, ?, ?)"),
                   {s.admno, s.name ? db::Param(s.name) : db::Param(), s.pcode, s.session});

    // Amounts are whole paise: 123457 is 1234.57. Account 501 comes to 1500 - 1000 + 1500 =
    // 2000.00 in debit, and 504 to 500 - 800, which is 300.00 in credit.
    const struct {
        const char *mno;
        Date date;
        int pcode;
        qint64 dr, cr; // paise
    } lines[] = {
        {"SMFee1", Date(2024, 4, 10), 501, 150000, 0}, {"SMAdj1", Date(2024, 4, 20), 501, 0, 100000},
        {"SMFee2", Date(2024, 5, 10), 501, 150000, 0}, {"SMFee3", Date(2024, 4, 10), 502, 200000, 0},
        {"SFee4", Date(2024, 4, 1), 503, 75000, 0},    {"OPBAL504", Date(2024, 4, 1), 504, 50000, 0},
        {"SMAdj2", Date(2024, 4, 2), 504, 0, 80000},   {"SMFee5", Date(2024, 4, 1), 505, 150000, 0},
        {"SMAdj3", Date(2024, 4, 2), 505, 0, 150000},  {"SMFee6", Date(2024, 4, 1), 506, 123457, 0},
        {"SMFee7", Date(2024, 4, 1), 999, 990000, 0}, // an account that is no student's
    };
    for (const auto &l : lines)
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) VALUES (?, ?, ?, ?, ?)"),
                   {l.mno, l.date, l.pcode, Money::fromPaise(l.dr), Money::fromPaise(l.cr)});

    // Receipt 9 has MAdj5 twice, differing only in Tono, so one reference is reached through two
    // items.
    const struct {
        int sno;
        const char *fromno;
        int tono;
    } items[] = {{7, "MAdj1", 1}, {9, "MAdj5", 2}, {9, "MAdj5", 3}};
    for (const auto &i : items)
        cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno, Tono, Type) VALUES (?, ?, ?, 'M')"),
                   {i.sno, i.fromno, i.tono});

    // The library connects only after all the rows are in.
    CRUFLVQFN::ConString(dataFile());
    ASSERT_TRUE(CRUFLVQFN::isConnected());
}

void QrbData::TearDown()
{
    // The library's own connection must be gone before the data file is removed.
    CRUFLVQFN::CloseCon();
    DbTest::TearDown();
}

void makeOpenableDataFile(const QString &home, bool postgres, const QString &name)
{
    common::app().appPath = home;
    platform::InstallConfig cfg;
    if (postgres) {
        cfg.setBackend(platform::Backend::Postgres);
        // The server string is a blank-separated list of key=value parts. The value is all that
        // follows the first '=', and keys other than host, port and user are passed over.
        for (const QString &part : testServer().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString key = part.section(QLatin1Char('='), 0, 0), value = part.section(QLatin1Char('='), 1);
            if (key == QLatin1String("host"))
                cfg.setHost(value);
            else if (key == QLatin1String("port"))
                cfg.setPort(value.toInt());
            else if (key == QLatin1String("user"))
                cfg.setUser(value);
        }
    }
    common::setInstallConfig(cfg);
    // Dropping first removes what an interrupted run may have left under this name.
    db::Schema::dropDataFile(common::dataFileInfo(name));
    db::Schema::createDataFile(common::dataFileInfo(name));
}

// Undoes makeOpenableDataFile: the file is closed before it is dropped, and the configuration is
// reset only after the drop, so that the file is looked up under the settings it was created with.
void dropOpenableDataFile(const QString &name)
{
    common::CloseDataFile();
    common::setDataFileOpenedHook({});
    common::setDataFileClosingHook({});
    db::Schema::dropDataFile(common::dataFileInfo(name));
    common::resetInstallConfig();
    common::app().appPath.clear();
}

} // namespace raridi::test
