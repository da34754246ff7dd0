// The report-formula library on a data file: a student's dues before a date, names for
// codes, readable ledger references and the receipts behind them, and the connection
// that the program hands it and takes back.

#include "QrbFixture.h"
#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "platform/ComputerName.h"
#include "support/BooksCheck.h"
#include "support/MsgScript.h"

#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace raridi;
using namespace raridi::test;

namespace {

class Qrb : public QrbData {};

TEST_F(Qrb, StudentDuesAreWhatWasOwedBeforeTheDate)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const struct {
        qint64 admno;
        Date date;
        qint64 paise;
    } cases[] = {
        {12, Date(2024, 3, 31), 0},              // no lines yet
        {12, Date(2024, 4, 10), 0},              // a bill dated on the day itself is not counted
        {12, Date(2024, 4, 11), 150000},
        {12, Date(2024, 4, 21), 50000},          // less the receipt
        {12, Date(2024, 6, 1), 200000},
        {40000, Date(2024, 5, 1), 200000},       // admission numbers beyond 32767
        {2147483647, Date(2024, 5, 1), 75000},
        {7, Date(2024, 5, 1), 0},                // in credit: never below 0
        {8, Date(2024, 5, 1), 0},                // debits and credits equal
        {9, Date(2024, 5, 1), 123457},           // to the paisa
        {13, Date(2024, 5, 1), 0},               // no such student
        {999, Date(2024, 5, 1), 0},              // an account number is no admission number
    };
    for (const auto &c : cases)
        EXPECT_EQ(CRUFLVQFN::StudentDues(c.admno, c.date).paise(), c.paise)
            << c.admno << " before " << qPrintable(c.date.toString());
    EXPECT_EQ(CRUFLVQFN::StudentDues(12, Date()).paise(), 0);
}

TEST_F(Qrb, CodeStrGivesAFieldForACode)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The printable forms as every data file gets them.
    output::addMissingPrintableForms(cnn());
    const qint64 listForm = common::GetPrintFormNo(QString::fromLatin1(output::kMasterListForm), cnn()).toLongLong();
    ASSERT_GT(listForm, 0);
    const struct {
        const char *field, *key;
        qint64 code;
        const char *table, *result;
    } cases[] = {
        {"Displayname", "Formno", listForm, "PrintForms", "MASTER LIST"}, // the print-style screen's call
        {"Studentname", "Admissionno", 40000, "Admission", "ROHIT VERMA"},
        {"Pcode", "Admissionno", 40000, "Admission", "502"},        // a number as its text
        {"[Session]", "Admissionno", 12, "Admission", "3"},
        {"Studentname", "Admissionno", 2147483647, "Admission", ""}, // the field is null
        {"Studentname", "Admissionno", 13, "Admission", ""},          // no row
        {"Studentname", "Admissionno", 12, "NoSuchTable", ""},
        // Names are names: anything else never reaches a statement.
        {"Studentname FROM Admission; DELETE FROM Admission --", "Admissionno", 12, "Admission", ""},
        {"Studentname", "Admissionno", 12, "Admission WHERE 1 = 1 --", ""},
        {"Studentname", "Admissionno) OR (1 = 1", 12, "Admission", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CRUFLVQFN::CodeStr(QLatin1String(c.field), QLatin1String(c.key), c.code, QLatin1String(c.table)),
                  QString::fromLatin1(c.result))
            << c.field << " / " << c.table;
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Admission")).toInt(), 6);
}

TEST_F(Qrb, LedgerReferencesAsTheReportsShowThem)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const struct {
        const char *mno, *shown;
    } cases[] = {
        {"  SMFee12  ", "DBILL::12"}, {"sfee7", "ADM::7"},    {"opbal5", "opbal5"},  {"OPBAL5", "OPBAL::5"},
        {"PURCHASE", "PUR::"},        {"SPURCHASE17", "PUR::17"}, // the supplier line of a purchase
        {"SSale9", "SALE::9"},        {"ESALARY4", "ESAL::4"},  {" SFDis3 ", "SFDis3"}, {"V123", "V123"},
        {"", ""},                     {"SMAdj1", "RCP::7"},     {"SAAdj99", "RCP::"}, // no receipt carries it
    };
    for (const auto &c : cases)
        EXPECT_EQ(CRUFLVQFN::VCHREFNO(QLatin1String(c.mno)), QString::fromLatin1(c.shown)) << '"' << c.mno << '"';

    EXPECT_EQ(CRUFLVQFN::FeeReceiptNo(QStringLiteral("SMAdj1")), QStringLiteral("7"));
    EXPECT_EQ(CRUFLVQFN::FeeReceiptNo(QStringLiteral("SMAdj5")), QStringLiteral("9")); // two items, one receipt
    EXPECT_EQ(CRUFLVQFN::FeeReceiptNo(QStringLiteral("SMAdj77")), QString());
}

TEST_F(Qrb, LookupsGiveNothingWithoutAConnection)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const auto lookups = [] {
        return QStringList{QString::number(CRUFLVQFN::StudentDues(12, Date(2024, 6, 1)).paise()),
                           CRUFLVQFN::CodeStr("Studentname", "Admissionno", 12, "Admission"),
                           CRUFLVQFN::VCHREFNO("SMAdj1"), CRUFLVQFN::FeeReceiptNo("SMAdj1"),
                           CRUFLVQFN::VCHREFNO("SMFee12")};
    };
    const QStringList none = {"0", "", "RCP::", "", "DBILL::12"}; // the text rules need no data
    const QStringList all = {"200000", "ASHA KUMARI", "RCP::7", "7", "DBILL::12"};
    EXPECT_EQ(lookups(), all);

    EXPECT_EQ(CRUFLVQFN::CloseCon(), 0);
    EXPECT_FALSE(CRUFLVQFN::isConnected());
    EXPECT_EQ(lookups(), none);
    EXPECT_EQ(CRUFLVQFN::CloseCon(), 0); // closing twice is harmless

    EXPECT_EQ(CRUFLVQFN::ConString(dataFile()), QString());
    EXPECT_EQ(lookups(), all);

    // A data file that cannot be opened leaves the library without a connection until
    // a later one opens.
    const db::ConnectionInfo missing = onPostgres()
        ? db::ConnectionInfo::postgres(dataFile().server, QStringLiteral("raridi_no_such_file_%1").arg(::getpid()))
        : db::ConnectionInfo::sqlite(QDir(tempDir()).filePath(QStringLiteral("nowhere/none.db")));
    EXPECT_EQ(CRUFLVQFN::ConString(missing), QString());
    EXPECT_FALSE(CRUFLVQFN::isConnected());
    EXPECT_EQ(lookups(), none);
    CRUFLVQFN::ConString(dataFile());
    EXPECT_EQ(lookups(), all);
}

// The program hands the library each data file it opens and takes it back before the
// file closes.
class QrbDataFileHooks : public QrbData {
protected:
    void SetUp() override
    {
        QrbData::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        CRUFLVQFN::CloseCon();
        name_ = QStringLiteral("Hooks%1").arg(::getpid());
        makeOpenableDataFile(tempDir(), onPostgres(), name_);
        CRUFLVQFN::installDataFileHooks();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            dropOpenableDataFile(name_);
        QrbData::TearDown();
    }
    QString name_;
};

TEST_F(QrbDataFileHooks, OpeningADataFileConnectsTheLibraryAndClosingItLetsGo)
{
    MsgScript msgs(MsgScript::Lenient);
    EXPECT_FALSE(CRUFLVQFN::isConnected());
    ASSERT_TRUE(common::OpenDataFile(name_)) << qPrintable(msgs.texts().join('\n'));
    EXPECT_TRUE(CRUFLVQFN::isConnected());
    common::Cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (41, 'NEHA SINHA', 601)"));
    common::Cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount) VALUES ('SMFee9', ?, 601, ?)"),
                       {Date(2024, 4, 1), Money::fromRupees(900)});
    EXPECT_EQ(CRUFLVQFN::StudentDues(41, Date(2024, 5, 1)), Money::fromRupees(900)); // the file just opened
    EXPECT_EQ(CRUFLVQFN::StudentDues(12, Date(2024, 6, 1)), Money());               // not the test's own file

    common::CloseDataFile();
    EXPECT_FALSE(CRUFLVQFN::isConnected());
    EXPECT_EQ(CRUFLVQFN::StudentDues(41, Date(2024, 5, 1)), Money());
}

// Every session a desktop has on the data file, the library's included, goes by the
// desktop's name that raridi.ini gives (not the machine's host name): a whole-file tool
// refused on another desktop names that desktop alone.
TEST_F(QrbDataFileHooks, TheLibrarysSessionGoesByTheDesktopsName)
{
    if (!onPostgres())
        GTEST_SKIP() << "an embedded file's openings are named by their marks, not by sessions";
    MsgScript msgs(MsgScript::Lenient);
    const QString desk = QStringLiteral("DESK-%1").arg(::getpid());
    ASSERT_NE(desk, platform::hostComputerName());
    platform::setComputerName(desk);
    ASSERT_TRUE(common::OpenDataFile(name_)) << qPrintable(msgs.texts().join('\n'));
    ASSERT_TRUE(CRUFLVQFN::isConnected());
    QStringList named;
    auto rs = common::Cnn().query(QStringLiteral("SELECT DISTINCT split_part(application_name, ' ', 2) FROM "
                                                 "pg_stat_activity WHERE datname = current_database()"));
    while (rs.next())
        named << rs.text(0);
    EXPECT_EQ(named, QStringList{desk});
    platform::setComputerName(QStringLiteral("DESK-OTHER"));
    QString refusal;
    EXPECT_FALSE(common::holdDataFile(common::Cnn().info(), db::FileHold::Session::Keep, QStringLiteral("Repair Database"),
                                      name_, &refusal));
    EXPECT_EQ(refusal.toStdString(),
              (name_ + QStringLiteral(" is open on another desktop (%1): close it there first").arg(desk)).toStdString());
    platform::setComputerName(QString());
    common::CloseDataFile();
}

} // namespace
