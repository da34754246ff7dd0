// The data-file tools on a school year's data file on SQLite: account verification
// over a ledger of about 300,000 lines (goal: under 10 s) and the backup of that file
// (goal: under 3 s).
//
// The year: 4,000 students, each with an admission fee and twelve monthly demand bills
// of four fee heads, each bill settled by its own receipt, and entered vouchers. The
// tables the template does not have yet are made here as their screens will make them.

#include "common/AppState.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "tools/ModBackup.h"
#include "tools/ModDataVerification.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace raridi;

namespace {

constexpr int kStudents = 4000;
constexpr int kMonths = 12;
constexpr int kHeads = 4;
constexpr int kVoucherLines = 8000;

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

db::ConnectionInfo yearFile()
{
    static const db::ConnectionInfo info = [] {
        const db::ConnectionInfo i = db::ConnectionInfo::sqlite(tempDir().filePath(QStringLiteral("YEAR2026.db")));
        db::Schema::createDataFile(i);
        db::Connection c = db::Connection::open(i);
        c.execScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Party (Pcode INTEGER PRIMARY KEY, Pname VARCHAR(100), Acctype INTEGER, "
            "  Cropening amount DEFAULT 0, Dropening amount DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS Voucher (Mno VARCHAR(50) PRIMARY KEY, Mdate DATE);"
            "CREATE TABLE IF NOT EXISTS [Money] (Sno INTEGER PRIMARY KEY, Sdate DATE, Admissionno INTEGER, Pcode INTEGER);"
            "CREATE TABLE IF NOT EXISTS Moneydetail1 (Sno INTEGER, Tono INTEGER, Type VARCHAR(2), Feeno INTEGER, "
            "  Adjust amount DEFAULT 0, Fromno VARCHAR(50), VRF INTEGER DEFAULT 0);"
            "CREATE INDEX IF NOT EXISTS Moneydetail1_Sno ON Moneydetail1 (Sno);"
            "CREATE INDEX IF NOT EXISTS Moneydetail1_Tono ON Moneydetail1 (Tono, Type);"
            "CREATE TABLE IF NOT EXISTS FeeMonth (FeeMonthno INTEGER PRIMARY KEY, FeeMonthname VARCHAR(20));"
            "CREATE TABLE IF NOT EXISTS StudentFeestruct (Sno INTEGER PRIMARY KEY, Sdate DATE, Admissionno INTEGER, "
            "  Feemonth INTEGER, Gross amount DEFAULT 0, Paid amount DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS StudentFeestructdetail (Sno INTEGER, Feeno INTEGER, Amount amount DEFAULT 0, "
            "  Paid amount DEFAULT 0);"
            "CREATE INDEX IF NOT EXISTS StudentFeestructdetail_Sno ON StudentFeestructdetail (Sno, Feeno);"
            "CREATE TABLE IF NOT EXISTS StudentFeeDis (Sno INTEGER PRIMARY KEY, Sdate DATE, Admissionno INTEGER, "
            "  Totaldiscount amount DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS StudentFeeDisdetail (Sno INTEGER, Billno INTEGER, Feeno INTEGER, Disamt amount DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS Admissionfee (Admissionno INTEGER PRIMARY KEY, NetAmount amount DEFAULT 0, "
            "  Paid amount DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS AdmissionFeedetail (Admissionno INTEGER, Fee INTEGER, Charge amount DEFAULT 0, "
            "  Paid amount DEFAULT 0);"
            "CREATE INDEX IF NOT EXISTS AdmissionFeedetail_No ON AdmissionFeedetail (Admissionno);"
            "CREATE TABLE IF NOT EXISTS Purchase (Sno INTEGER PRIMARY KEY, Sdate DATE, Pcode INTEGER, Payable amount DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS Sale (Sno INTEGER PRIMARY KEY, Sdate DATE, Pcode INTEGER, Payable amount DEFAULT 0, "
            "  CurPaid amount DEFAULT 0, Paid amount DEFAULT 0)"));
        db::Transaction tx(c);
        for (int m = 1; m <= kMonths; ++m)
            c.exec(QStringLiteral("INSERT INTO FeeMonth VALUES (?, ?)"), {m, QStringLiteral("MONTH %1").arg(m)});
        int bill = 0;
        for (int s = 1; s <= kStudents; ++s) {
            const int pcode = 1000 + s;
            c.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"), {pcode, QStringLiteral("STUDENT %1").arg(s)});
            c.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (?, ?, ?, ?)"),
                   {s, QStringLiteral("STUDENT %1").arg(s), pcode, Date(2026, 4, 1)});
            c.exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, NetAmount) VALUES (?, 500000)"), {s});
            c.exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge) VALUES (?, 103, 500000)"), {s});
            for (int m = 1; m <= kMonths; ++m) {
                ++bill;
                const Date day = Date(2026, 4, 5).addDays(30 * (m - 1));
                c.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross) VALUES (?, ?, ?, ?, 200000)"),
                       {bill, day, s, m});
                c.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (?, ?, ?, ?)"),
                       {bill, day.addDays(3), s, pcode});
                const QString adj = QStringLiteral("MADJ%1").arg(bill);
                c.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (?, ?, 'M', ?, 200000)"),
                       {bill, bill, adj});
                for (int h = 1; h <= kHeads; ++h) {
                    c.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, 50000)"),
                           {bill, 100 + h});
                    c.exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) "
                                          "VALUES (?, ?, 'M', ?, 50000, ?)"),
                           {bill, bill, 100 + h, adj});
                }
            }
        }
        for (int v = 1; v <= kVoucherLines / 2; ++v) {
            const QString mno = QStringLiteral("V%1").arg(v);
            c.exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate) VALUES (?, ?)"), {mno, Date(2026, 6, 1)});
            c.exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount, Type) "
                                  "VALUES (?, ?, 5, 10000, 0, 'DR'), (?, ?, 1, 0, 10000, 'CR')"),
                   {mno, mno, mno, mno});
        }
        tx.commit();
        // The documents' ledger lines, as their screens post them.
        const tools::VerifyResult r = tools::verifyAccountData(c);
        if (!r.ok)
            std::fprintf(stderr, "the year could not be posted: %s\n", qPrintable(r.message));
        std::fprintf(stderr, "ledger lines: %lld\n", c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
        return i;
    }();
    return info;
}

void BM_AccountVerification(benchmark::State &state)
{
    const db::ConnectionInfo info = yearFile();
    db::Connection c = db::Connection::open(info);
    for (auto _ : state) {
        const tools::VerifyResult r = tools::verifyAccountData(c);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
    state.counters["lines"] = double(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
}

void BM_Backup(benchmark::State &state)
{
    const db::ConnectionInfo info = yearFile();
    common::app().cnn = db::Connection::open(info);
    tools::BackupRequest req;
    req.programFolder = tempDir().path();
    req.dataFile = info;
    req.dataFileName = QStringLiteral("YEAR2026");
    req.destination = tempDir().filePath(QStringLiteral("usb"));
    QDir().mkpath(req.destination);
    int minute = 0;
    for (auto _ : state) {
        const tools::BackupResult r = tools::BackupProgramFolder(req, QDateTime(QDate(2026, 12, 17), QTime(10, minute++ % 60)));
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
    common::app().cnn.close();
}

} // namespace

BENCHMARK(BM_AccountVerification)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
