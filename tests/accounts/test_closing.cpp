// Closing the financial year: the window as a clerk uses it, the refusals, the new
// year's data file made from the template with every carried item, failures that leave
// nothing behind, and two desktops closing at once.

#include "AccountsFixture.h"

#include "accounts/DocumentPostings.h"
#include "accounts/FrmClosing.h"
#include "accounts/ModClosing.h"
#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "accounts/cashbooks/BookPrint.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/DayBooks.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/ProgramRelease.h"
#include "common/UserLog.h"
#include "common/NumberReservation.h"
#include "common/OneTimeChanges.h"
#include "common/StartupHooks.h"
#include "db/Schema.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "library/ModBookIssue.h"
#include "library/ModBookReturn.h"
#include "students/ModStudentAdmission.h"
#include "platform/Files.h"
#include "registers/FeeOutstanding.h"
#include "support/BooksCheck.h"
#include "support/FullDisk.h"
#include "support/MsgScript.h"
#include "support/SchoolDay.h"
#include "support/Widgets.h"
#include "tools/ModDataVerification.h"
#include "ui/MaskedDateEdit.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <thread>
#include <random>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

#ifdef RARIDI_ACCOUNTS_BENCHDATA
#include "BenchData.h"
#include "accounts/pl/ModBalanceSheet.h"
#endif

namespace raridi::test {
namespace {

using namespace accounts;

const QString kOpenYear = QStringLiteral("OPENYEAR");

// A value as the expectations write it: dates dd/mm/yyyy, NULL "-", numbers shortest.
QString cellText(const db::Recordset &rs, int i)
{
    if (rs.isNull(i))
        return QStringLiteral("-");
    const QVariant v = rs.value(i);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble());
    QString t = rs.text(i);
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)$"));
    if (auto m = iso.match(t); m.hasMatch())
        return m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
    return t;
}

QStringList rowsOf(db::Connection &c, const QString &sql)
{
    QStringList out;
    auto rs = c.query(sql);
    while (rs.next()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << cellText(rs, i);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// Every table of a data file, each as a hash of its sorted rows.
QMap<QString, QByteArray> rowHashes(db::Connection &c)
{
    QMap<QString, QByteArray> out;
    for (const db::TableInfo &t : db::Schema::readCatalogue(c).tables) {
        // The cash books' kept days are what the books read from the ledger, kept again
        // by any book that reads the year (the closing's carried cash among them).
        if (t.name.compare(QLatin1String("CashBookKept"), Qt::CaseInsensitive) == 0
            || t.name.compare(QLatin1String("CashBookDay"), Qt::CaseInsensitive) == 0)
            continue;
        QStringList rows = rowsOf(c, QStringLiteral("SELECT * FROM [%1]").arg(t.name));
        rows.sort();
        out.insert(t.name.toLower(), QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(),
                                                             QCryptographicHash::Sha256));
    }
    return out;
}

class Closing : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        becomeAdministrator();
        common::app().dataFile = kOpenYear;
        if (!childRole().isEmpty())
            return;
        main_ = makeDataFile(QStringLiteral("orgmain"));
        db::Connection m = db::Connection::open(main_);
        m.exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile, Fromyear, Toyear) VALUES "
                              "('1', 'NORTH SCHOOL', 'OPENYEAR', ?, ?), ('7', 'SOUTH SCHOOL', 'SOUTH', ?, ?)"),
               {Date(2024, 4, 1), Date(2025, 3, 31), Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("UPDATE Raridi SET Raridiname = 'NORTH SCHOOL', Branchname = 'NORTH', "
                                  "Address1 = 'MAIN ROAD', City = 'PUNE', Fax = '', Principal = 'A. RAO'"));
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            setClosingStepSeam({});
            for (const QString &name : made_)
                try {
                    db::Schema::dropDataFile(target(name));
                } catch (const db::Error &) {
                }
            common::app().dataFile.clear();
        }
        AccountsTest::TearDown();
    }

    static void becomeAdministrator()
    {
        users::OperatorSettings op;
        op.found = true;
        op.userName = QStringLiteral("ADMINISTRATOR");
        op.group = 1;
        users::OperatorRights::current().load(op, {});
        common::app().currentUser = QStringLiteral("ADMINISTRATOR");
    }

    // Where a new year's data file of this test goes (the parent's folder for a child).
    db::ConnectionInfo target(const QString &name) const
    {
        if (onPostgres())
            return db::ConnectionInfo::postgres(testServer(), dataFile().database + QStringLiteral("_y_") + name.toLower());
        const QString folder = QFileInfo(dataFile().path).absolutePath();
        return db::ConnectionInfo::sqlite(platform::pathNoCase(folder, name + QStringLiteral(".db")));
    }

    ClosingPlace place()
    {
        ClosingPlace p;
        p.dataFile = [this](const QString &name) {
            made_ << name;
            return target(name);
        };
        p.main = main_;
        p.openDataFile = kOpenYear;
        return p;
    }

    ClosingResult close(const QString &name, ClosingOptions options = {}, const QString &from = QStringLiteral("01/04/2025"),
                        const QString &to = QStringLiteral("31/03/2026"))
    {
        ClosingResult r;
        aloneWithTheYear([&] { r = CloseFinancialYear(dataFile(), ClosingRequest{name, from, to, options}, place()); });
        return r;
    }

    // The year "NEXT" that close() made, closed in its turn into "THIRD".
    ClosingResult closeNextYear()
    {
        ClosingResult r;
        aloneWithTheYear([&] {
            r = CloseFinancialYear(target(QStringLiteral("NEXT")),
                                   ClosingRequest{QStringLiteral("THIRD"), QStringLiteral("01/04/2026"),
                                                  QStringLiteral("31/03/2027"), {}},
                                   place());
        });
        return r;
    }

    // The closing keeps the year to itself: the test's own connection is closed around
    // `run`, and the program's as the window closes it, then both are opened again.
    void aloneWithTheYear(const std::function<void()> &run)
    {
        cnn().close();
        const common::SuspendedDataFile open = common::SuspendDataFile();
        run();
        ASSERT_TRUE(common::ResumeDataFile(open));
        cnn() = db::Connection::open(dataFile());
    }

    QStringList masterRows()
    {
        db::Connection m = db::Connection::open(main_);
        return rowsOf(m, QStringLiteral("SELECT Compno, Name, Datafile, Fromyear, Toyear, Address1, City, Fax, Principal "
                                        "FROM Master ORDER BY Compno"));
    }

    bool exists(const QString &name) { return db::Schema::dataFileExists(target(name)); }

    void line(qint64 account, qint64 creditRupees, qint64 debitRupees, const QString &ref = QString())
    {
        const QString no = ref.isEmpty() ? QStringLiteral("V%1").arg(++lines_) : ref;
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, Dramount, Remarks) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 'LINE')"),
                   {no, no, Date(2024, 5, 1), account, Money::fromRupees(creditRupees), Money::fromRupees(debitRupees)});
    }

    // A year holding every case the closing must tell apart.
    void addYear()
    {
        auto exec = [&](const QString &sql) { cnn().exec(sql); };
        cnn().exec(QStringLiteral("UPDATE Party SET Dropening = 444 WHERE Pcode = 1"));
        cnn().exec(QStringLiteral("UPDATE Party SET Dropening = 5000 WHERE Pcode = 2"));
        exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening) VALUES "
                            "(10, 'STUDENT A', 2, 1111, 0), (11, 'STUDENT B', 2, 0, 0), (12, 'STUDENT C', 2, 9900, 0), "
                            "(20, 'SUPPLIER', 5, 0, 2222), (21, 'BANK', 4, 0, 0), (22, 'TUITION FEE', 6, 12300, 0), "
                            "(23, 'LAB FEE', 6, 0, 0), (30, 'TEACHER', 3, 0, 333), (31, 'DRIVER', 12, 0, 0), "
                            "(40, 'PETTY CASH', 11, 700, 0)"));
        line(10, 0, 600, QStringLiteral("OPBAL10")); // last year's opening line counts
        line(10, 2000, 2000);
        line(11, 700, 0);
        line(11, 0, 400);
        line(20, 400, 0);
        line(20, 300, 0);
        line(20, 0, 200);
        line(21, 0, 1000);
        line(22, 5000, 0);
        line(30, 900, 0);
        line(31, 0, 100);
        line(1, 0, 5000);
        line(1, 1200, 0);
        line(40, 0, 200);

        exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Transfer) VALUES "
                            "(501, 'ASHA', 10, 0), (502, 'RAVI', 11, 1), (503, 'MINA', 12, 0)"));
        exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'TEACHER', 0), (2, 'DRIVER', 1)"));
        // Bills: 1 unpaid and named by no receipt, 2 part paid (three lines, one paid in
        // full), 3 paid, 4 without lines, 5 without a student, 6 of a student who left.
        exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross, "
                            "Paid, Duedate, Remarks) VALUES "
                            "(1, '2024-04-01', 501, 3, 1, 1, 150000, 0, '2024-04-10', 'APRIL'), "
                            "(2, '2024-05-01', 501, 3, 2, 3, 150000, 100000, NULL, NULL), "
                            "(3, '2024-04-01', 503, 4, 1, 1, 150000, 150000, NULL, NULL), "
                            "(4, '2024-05-01', 503, 4, 2, 0, 80000, 0, NULL, NULL), "
                            "(5, '2024-04-01', 999, 4, 1, 1, 70000, 0, NULL, NULL), "
                            "(6, '2024-04-01', 502, 5, 1, 1, 40000, 10000, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES "
                            "(1, 22, 150000, 0), (2, 22, 50000, 50000), (2, 23, 60000, 30000), (2, 22, 40000, 20000), "
                            "(3, 22, 150000, 150000), (5, 22, 70000, 0), (6, 23, 40000, 10000)"));
        exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (1, 2, 'M', 150000)"));
        exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Payable, Paid, remarks) VALUES "
                            "(1, '2024-06-01', 10, 2, 85000, 50000, 'BOOKS'), (2, '2024-06-02', 11, 1, 30000, 30000, NULL)"));
        exec(QStringLiteral("INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (77, '2023-06-01', 10, 9000, 0)"));
        exec(QStringLiteral("INSERT INTO OpFee (Sno, Admissionno, Gross, Paid) VALUES (66, 501, 5000, 0)"));
        exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Netrate, mrp, Qty) VALUES (100, 1, 1000, 1200, 4), "
                            "(100, 1, 1250, 1500, 6), (101, 2, 500, 600, 0), (102, 3, 300, 400, -2)"));
        exec(QStringLiteral("INSERT INTO Prodstockopening (Pno1, Stock, Qty, PRate, Netrate, mrp) VALUES (100, 1, 10, 900, 1000, 1200)"));
        exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Remarks) VALUES "
                            "(1, '2025-03-01', 5, 501, 'TERM'), (2, '2025-03-02', 6, 503, NULL)"));
        exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return, Returndate) VALUES "
                            "(1, 201, 1, '2025-03-10', 0, NULL), (1, 202, 2, NULL, 0, NULL), "
                            "(1, 203, 1, '2025-03-10', 1, '2025-03-05'), (2, 204, 1, '2025-03-12', 1, '2025-03-06')"));
        exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Admissionno, Pcode, Cramount) VALUES (1, 501, 10, 500)"));
        exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (1, 'DIWALI', '2024-11-01', '2024-11-03', 3)"));
        exec(QStringLiteral("INSERT INTO Timetable (Sno, Sdate, Class, Nitem) VALUES (1, '2024-04-01', 3, 0)"));
        exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES "
                            "('Product5', 'Product', 'Pno1', '5', '(DELETED)'), ('Product6', 'Product', 'Pno1', '6', 'DESK-B')"));
        common::WriteUserLog(cnn(), QStringLiteral("Party"), 10, QString::fromLatin1(common::UserLogAction::Created));
    }

    // The new year's file as the expectations list it.
    QMap<QString, QStringList> newYear(const QString &name)
    {
        db::Connection y = db::Connection::open(target(name));
        QMap<QString, QStringList> t;
        t[QStringLiteral("ledger")] = rowsOf(y, QStringLiteral("SELECT Voucherno, Mno, Pcode, Cramount, Dramount, Mdate, Remarks, "
                                                               "Username FROM Voucherdetail ORDER BY Voucherno"));
        t[QStringLiteral("openings")] = rowsOf(y, QStringLiteral("SELECT Pcode, Cropening, Dropening FROM Party ORDER BY Pcode"));
        t[QStringLiteral("OpFee")] = rowsOf(y, QStringLiteral("SELECT Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross, "
                                                              "Duedate, Remarks, Paid FROM OpFee ORDER BY Sno"));
        t[QStringLiteral("OpFeedetail")] = rowsOf(y, QStringLiteral("SELECT Sno, Feeno, Amount, Paid FROM OpFeedetail "
                                                                    "ORDER BY Sno, Amount"));
        t[QStringLiteral("OpSale")] = rowsOf(y, QStringLiteral("SELECT Sno, Pcode, Nitem, Payable, Paid, Remarks FROM OpSale ORDER BY Sno"));
        t[QStringLiteral("Stock")] = rowsOf(y, QStringLiteral("SELECT Pno1, Stock, Netrate, mrp, Qty FROM Stock ORDER BY Pno1, Netrate"));
        t[QStringLiteral("Prodstockopening")] = rowsOf(y, QStringLiteral("SELECT Pno1, Stock, Qty, PRate, Netrate, mrp, Taxper, Gross "
                                                                         "FROM Prodstockopening ORDER BY Pno1, Netrate, Qty"));
        t[QStringLiteral("OpLibIsuue")] = rowsOf(y, QStringLiteral("SELECT Issueno, Issuedate, Cardno, Admissionno, Pno1, Qty, "
                                                                   "Return, Duedate, Returndate, Remarks FROM OpLibIsuue "
                                                                   "ORDER BY Issueno, Pno1"));
        t[QStringLiteral("Openingbalance")] =
            rowsOf(y, QStringLiteral("SELECT Sno, Sdate, duedate, Admissionno, Pcode, Cramount, Dramount, Feemonth, Feeno, "
                                     "Type, Paid FROM Openingbalance ORDER BY Admissionno, Sno, Feeno"));
        t[QStringLiteral("Issues")] =
            rowsOf(y, QStringLiteral("SELECT i.Issueno, i.Issuedate, i.Cardno, i.Admissionno, i.Noofbooks, i.Remarks, d.Pno1, "
                                     "d.Qty, d.Duedate, d.Return, d.Returndate FROM BookIssue i LEFT JOIN BookIssuedetail d "
                                     "ON d.Issueno = i.Issueno ORDER BY i.Issueno, d.Pno1"));
        const char *const kept[][2] = {
            {"Admission", "Admissionno FROM Admission"},
            {"Empmaster", "Empno FROM Empmaster"},
            {"XXX", "Sno FROM XXX"},
            {"Userlog", "Rectype || '/' || Recno || '/' || Action FROM Userlog"},
            {"Dt", "Fromyear || '/' || Toyear FROM Dt"},
            {"Bills", "COUNT(*) FROM StudentFeestruct"},
            {"Lines", "COUNT(*) FROM Voucherdetail WHERE Remarks <> 'OPENING BALANCE'"},
            {"Sales", "COUNT(*) FROM Sale"},
            {"Receipts", "COUNT(*) FROM Moneydetail"},
            {"Holiday", "COUNT(*) FROM Holiday"},
            {"Timetable", "COUNT(*) FROM Timetable"},
            {"Raridi", "Raridiname || '/' || Branchname FROM Raridi"},
        };
        for (const auto &k : kept)
            for (const QString &v : rowsOf(y, QStringLiteral("SELECT ") + QString::fromLatin1(k[1])))
                t[QStringLiteral("kept")] << QString::fromLatin1(k[0]) + QLatin1Char('|') + v;
        std::sort(t[QStringLiteral("kept")].begin(), t[QStringLiteral("kept")].end());
        return t;
    }

    db::ConnectionInfo main_;
    QStringList made_;
    int lines_ = 0;
};

// ---- the new year takes what the closing carried -------------------------------------

// A pupil's dues of every kind carried, then paid in the new year through the money
// receipt's own routines, in part and in full; a carried book taken back at Book Return.
void addAdmissionAndMay(db::Connection &c);

class CarriedItems : public Closing {
protected:
    // Asha (admission 501, account 10) owes at the closing: bill 1 of April (1000.00
    // tuition of which 500.00 paid, 500.00 lab), old bill 9 entered at her admission
    // (300.00 lab, outside the ledger) and sale invoice 4 (870.00); book 201 (one copy)
    // is out on her card 5 under issue 3.
    void addDues()
    {
        cnn().execScript(QStringLiteral(
            "UPDATE Raridi SET CashAccno = 1, MAdjprefix = '';"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (10, 'ASHA', 2), (22, 'TUITION FEE', 6), (23, 'LAB FEE', 6);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer) VALUES (501, 'ASHA', 10, 3, 0);"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross, Paid) VALUES "
            "  (1, '2024-04-01', 501, 3, 1, 2, 150000, 50000);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (1, 22, 100000, 50000), (1, 23, 50000, 0);"
            "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid) VALUES "
            "  (9, '2024-03-01', 501, 10, 30000, 0, 23, 'M', 0);"
            "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Payable, Paid) VALUES (4, '2024-06-01', 10, 1, 87000, 0);"
            "INSERT INTO Product (Pno1, Pname) VALUES (201, 'ATLAS');"
            "INSERT INTO Stock (Pno1, Stock, Qty) VALUES (201, 2, 1);"
            "INSERT INTO Library (Cardno, Admissionno) VALUES (5, 501);"
            "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (3, '2025-03-01', 5, 501, 1);"
            "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES (3, 201, 1, '2025-03-15', 0);"));
        line(10, 0, 1500, QStringLiteral("FEE-BILL1"));
        line(10, 500, 0, QStringLiteral("RCPT1"));
        line(10, 0, 870, QStringLiteral("SALE4"));
    }

    // addDues and addAdmissionAndMay, each in her ledger: old bill 9 entered at her
    // admission posted there, May's and June's bills (700.00) posted.
    void addBookedDues()
    {
        addDues();
        addAdmissionAndMay(cnn());
        cnn().execScript(QStringLiteral("UPDATE Openingbalance SET Posted = 1 WHERE Sno = 9;"));
        students::postOpeningDues(cnn(), 501, 10, Date(2024, 4, 1));
        line(10, 0, 700, QStringLiteral("FEE-BILL2"));
    }

    // Her ledger's balance (Dr less Cr), and what her open items owe.
    static Money ledgerOf(db::Connection &y)
    {
        return Money::fromPaise(
            y.scalar(QStringLiteral("SELECT SUM(Dramount) - SUM(Cramount) FROM Voucherdetail WHERE Pcode = 10")).toLongLong());
    }
    static Money owedBy(db::Connection &y)
    {
        Money dues;
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(y, 501, 10))
            dues += i.dues();
        return dues;
    }

    static QStringList openItems(db::Connection &y)
    {
        QStringList out;
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(y, 501, 10))
            out << QStringLiteral("%1 %2 %3 %4/%5").arg(i.type).arg(i.number).arg(i.particulars, i.gross.toString(),
                                                                                  i.paid.toString());
        return out;
    }

    // The year closed into "NEXT", which is then the program's data file on 10/04/2025.
    void openNextYear()
    {
        const ClosingResult closed = close(QStringLiteral("NEXT"));
        ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
        Date::setToday(Date(2025, 4, 10));
        common::Cnn() = db::Connection::open(target(QStringLiteral("NEXT")));
    }
    // "NEXT" closed in its turn: "THIRD" opens with `cash` in hand.
    void expectThirdYearOpensWith(const QString &cash)
    {
        common::Cnn() = db::Connection();
        const ClosingResult third = closeNextYear();
        ASSERT_TRUE(third.closed) << third.reason.toStdString();
        db::Connection t = db::Connection::open(target(QStringLiteral("THIRD")));
        EXPECT_EQ(DailyCashBook(t, Date(2026, 4, 1), false).openingText(), cash);
    }
    // A pupil's ledger balance (debit less credit) and what her open items owe.
    static Money ledgerOf(db::Connection &c, qint64 account)
    {
        return Money::fromPaise(c.scalar(QStringLiteral("SELECT COALESCE(SUM(Dramount), 0) - COALESCE(SUM(Cramount), 0) "
                                                        "FROM Voucherdetail WHERE Pcode = ?"),
                                         {account})
                                    .toLongLong());
    }
    static Money owedBy(db::Connection &c, qint64 admissionNo, qint64 account)
    {
        Money dues;
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(c, admissionNo, account))
            dues += i.dues();
        return dues;
    }

    // A cash receipt of `amount` on the pupil's open item, spread over its heads as the
    // screen spreads it.
    static void pay(db::Connection &y, qint64 receiptNo, const QString &type, qint64 number, Money amount)
    {
        const auto open = fees::ListStudentOpenItems(y, 501, 10);
        const auto it = std::find_if(open.begin(), open.end(),
                                     [&](const fees::OpenItem &i) { return i.type == type && i.number == number; });
        ASSERT_NE(it, open.end()) << type.toStdString() << number;
        const School::Pupil asha{501, 10, 3, 0, 0, QStringLiteral("ASHA")};
        fees::ReceiptItem item = receiptItemOf(y, *it, asha, amount);
        const auto voucher = fees::ReserveAdjustmentVoucherNo(y, fees::adjustmentPrefix(type, QString()));
        ASSERT_TRUE(voucher.has_value());
        item.voucherNo = *voucher;
        fees::MoneyReceipt r = cashReceiptOf(asha, receiptNo, Date(2025, 4, 10), item);
        fees::SaveMoneyReceipt(y, r, fees::ReceiptSave::New);
        accounts::releaseReference(y, *voucher);
    }
};

TEST_F(CarriedItems, EachKindIsPaidOrReturnedInTheNewYear)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addDues();
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));

    EXPECT_EQ(openItems(y), (QStringList{"OM 9  300.00/0.00", "OM 1 OP.BAL- FEE OF APRIL 1500.00/500.00",
                                         "OS 4 INVOICE - 4 870.00/0.00"}));
    // Sales Outstanding lists the carried invoice.
    {
        QStringList unpaid;
        for (const registers::UnpaidInvoice &i : registers::readSalesOutstanding(y))
            unpaid << QStringLiteral("%1 %2 %3").arg(i.admissionNo).arg(i.sno).arg((i.payable - i.paid).toString());
        EXPECT_EQ(unpaid, QStringList{"501 4 870.00"});
    }
    // The monthly fee receipt takes none of them, and says where they are taken.
    const fees::DueFeeLines monthly = fees::CollectDueFeeLines(y, 501, Date(2025, 4, 1), Date(2025, 4, 30));
    EXPECT_EQ(monthly.error, QString());
    EXPECT_EQ(monthly.earlierDues, Money::fromRupees(2170));
    EXPECT_EQ(fees::earlierDuesWords(monthly.earlierDues),
              QStringLiteral("Earlier Dues 2170.00 (Opening Balance, Carried From Last Year) Are Taken In Fee/Money Receipt !!!"));
    // The new year's first bill comes after the carried one.
    EXPECT_EQ(common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Studentfeestruct"), y), 2);

    auto paidOf = [&](const QString &sql) { return Money::fromPaise(y.scalar(sql).toLongLong()); };
    auto ledger = [&] {
        return Money::fromPaise(
            y.scalar(QStringLiteral("SELECT SUM(Dramount) - SUM(Cramount) FROM Voucherdetail WHERE Pcode = 10")).toLongLong());
    };
    EXPECT_EQ(ledger(), Money::fromRupees(1870)); // her debt carried: 1000.00 of bill 1 and the invoice
    struct Case {
        const char *type;
        qint64 number;
        qint64 rupees;
        const char *header;   // the carried row's Paid (empty: an admission's bill has none)
        qint64 headerPaid;    // rupees
        const char *lines;    // the opening-balance rows' Paid, by head (the lab fee is paid first, by name)
        QStringList lineWant;
        qint64 ledgerAfter;   // rupees Dr
    };
    const Case cases[] = {
        {"OM", 1, 600, "SELECT Paid FROM OpFee WHERE Sno = 1", 1100,
         "SELECT Paid FROM Openingbalance WHERE Sno = 1 AND Type = 'M' ORDER BY Feeno", {"60000", "50000"}, 1270},
        {"OM", 1, 400, "SELECT Paid FROM OpFee WHERE Sno = 1", 1500,
         "SELECT Paid FROM Openingbalance WHERE Sno = 1 AND Type = 'M' ORDER BY Feeno", {"100000", "50000"}, 870},
        {"OS", 4, 470, "SELECT Paid FROM OpSale WHERE Sno = 4", 470,
         "SELECT Paid FROM Openingbalance WHERE Sno = 4 AND Type = 'S'", {"47000"}, 400},
        {"OS", 4, 400, "SELECT Paid FROM OpSale WHERE Sno = 4", 870,
         "SELECT Paid FROM Openingbalance WHERE Sno = 4 AND Type = 'S'", {"87000"}, 0},
        {"OM", 9, 100, "", 0, "SELECT Paid FROM Openingbalance WHERE Sno = 9", {"10000"}, -100},
        {"OM", 9, 200, "", 0, "SELECT Paid FROM Openingbalance WHERE Sno = 9", {"30000"}, -300},
    };
    qint64 receipt = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(c.type)).arg(c.number).arg(c.rupees).toStdString());
        ASSERT_NO_FATAL_FAILURE(pay(y, ++receipt, QString::fromLatin1(c.type), c.number, Money::fromRupees(c.rupees)));
        if (*c.header) {
            EXPECT_EQ(paidOf(QString::fromLatin1(c.header)), Money::fromRupees(c.headerPaid));
        }
        EXPECT_EQ(rowsOf(y, QString::fromLatin1(c.lines)), c.lineWant);
        EXPECT_EQ(ledger(), Money::fromRupees(c.ledgerAfter));
    }
    EXPECT_EQ(openItems(y), QStringList());

    // The book out is counted out at Book Issue and taken back at Book Return.
    EXPECT_TRUE(library::availabilityRefusal(y, 201, QStringLiteral("ATLAS"), 1, 0).has_value());
    const auto loans = library::pendingLoans(y, 5);
    ASSERT_EQ(loans.size(), 1u);
    EXPECT_EQ(loans[0].issueNo, 3);
    EXPECT_EQ(loans[0].pno1, 201);
    library::ReturnLineEntry back;
    back.returnNoText = QStringLiteral("1");
    back.returnDate = Date(2025, 4, 10);
    back.cardNo = 5;
    back.pno1 = 201;
    EXPECT_EQ(library::addBookReturnLine(y, back).status, library::ReturnOutcome::Done);
    EXPECT_TRUE(library::pendingLoans(y, 5).empty());
    EXPECT_FALSE(library::availabilityRefusal(y, 201, QStringLiteral("ATLAS"), 1, 0).has_value());
    EXPECT_EQ(common::ReserveNextNumber(QStringLiteral("Issueno"), QStringLiteral("BookIssue"), y), 4);
}

// Old bill 9 entered at her admission in this release stands in her ledger (the
// admission's "OPDUE" line): the closing carries it once, in her opening balance and as
// her open item, and her new year's ledger owes what her open items owe, before and after
// a receipt on it and after Account Verification.
TEST_F(CarriedItems, AnOpeningDuePostedAtAdmissionIsCarriedOnce)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addDues();
    cnn().exec(QStringLiteral("UPDATE Openingbalance SET Posted = 1 WHERE Sno = 9"));
    students::postOpeningDues(cnn(), 501, 10, Date(2024, 4, 1));
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));
    const auto ledger = [&] { return ledgerOf(y); };
    const auto open = [&] { return owedBy(y); };
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Voucherno || '|' || Dramount FROM Voucherdetail WHERE Pcode = 10")),
              QStringList{"OPBAL10|217000"});
    // Carried on as a due posted in its own year (Posted 2): no late fine, no posting of its own.
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Sno || '|' || Posted FROM Openingbalance WHERE Sno = 9")), QStringList{"9|2"});
    EXPECT_EQ(ledger(), open());
    ASSERT_NO_FATAL_FAILURE(pay(y, 1, QStringLiteral("OM"), 9, Money::fromRupees(100)));
    EXPECT_EQ(ledger(), Money::fromRupees(2070));
    EXPECT_EQ(open(), Money::fromRupees(2070));
    const tools::VerifyResult v = tools::verifyAccountData(y);
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(ledger(), Money::fromRupees(2070));
}

// Last year's pupils, admitted with their admission fees through the admission's save
// (one paid in full, some in part, the others not at all), keep them in the new year as
// the closing carried them: in their opening balances and in the fees' paid amounts.
// Account Verification posts none of them again nor counts their paid amounts from this
// year's receipts alone, and a pupil's admission saved again posts no fee line; a
// receipt on a carried fee pays it.
TEST_F(CarriedItems, LastYearsAdmissionFeesStayAsCarriedThroughVerificationAndTheAdmissionsSave)
{
    SchoolSize size;
    size.perClass = 2;
    const School school = makeSchool(cnn(), size);
    ASSERT_FALSE(HasFailure());
    const School::Pupil &full = school.pupils[4]; // of class III, whom makeSchool took no receipt of
    ASSERT_TRUE(takeMoneyReceipt(cnn(), school, full, 900, Money::fromRupees(1000), OpenItemKey{"A", full.admissionNo}));
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));
    const auto fees = [&] {
        return rowsOf(y, QStringLiteral(
            "SELECT a.Admissionno, f.NetAmount, f.Paid, (SELECT SUM(l.Paid) FROM AdmissionFeedetail l "
            "WHERE l.Admissionno = a.Admissionno), (SELECT SUM(COALESCE(v.Dramount, 0) - COALESCE(v.Cramount, 0)) "
            "FROM Voucherdetail v WHERE v.Pcode = a.Pcode) FROM Admission a JOIN Admissionfee f ON f.Admissionno = a.Admissionno "
            "ORDER BY a.Admissionno"));
    };
    const QStringList carried = fees();
    ASSERT_EQ(carried.size(), int(school.pupils.size()));
    const auto feeOf = [](const QStringList &rows, qint64 admission) {
        for (const QString &r : rows)
            if (r.section(QLatin1Char('|'), 0, 0).toLongLong() == admission)
                return r.section(QLatin1Char('|'), 1, 3);
        return QString();
    };
    EXPECT_EQ(feeOf(carried, full.admissionNo), QStringLiteral("100000|100000|100000"));

    const tools::VerifyResult v = tools::verifyAccountData(y);
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(fees(), carried);

    common::Cnn() = db::Connection::open(target(QStringLiteral("NEXT")));
    students::AdmissionScreen s;
    students::OpenAdmissionView(common::Cnn(), s, QString::number(full.admissionNo));
    ASSERT_FALSE(s.isNew);
    s.address1 = QStringLiteral("NEW ROAD");
    const students::AdmissionOutcome saved = students::SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(saved.status, students::AdmissionOutcome::Done) << saved.refusal.message.toStdString();
    students::CloseAdmissionScreen(common::Cnn(), s);
    common::Cnn().close();
    EXPECT_EQ(fees(), carried);

    // A receipt on a carried fee still owed pays it, and verification keeps what it paid.
    const School::Pupil &owing = school.pupils[5];
    School nextYear = school;
    nextYear.day = Date(2025, 4, 10);
    Date::setToday(nextYear.day);
    ASSERT_TRUE(takeMoneyReceipt(y, nextYear, owing, 1, Money::fromRupees(400), OpenItemKey{"A", owing.admissionNo}));
    const QStringList paid = fees();
    EXPECT_EQ(feeOf(paid, owing.admissionNo), QStringLiteral("100000|40000|40000"));
    ASSERT_TRUE(tools::verifyAccountData(y).ok);
    EXPECT_EQ(fees(), paid);
}

// A year closed by an earlier release holds its carried items in OpFee, OpFeedetail,
// OpSale and OpLibIsuue only; its opening makes them open items once, beside the new
// year's own bill 1 and issue 3 that took carried numbers.
TEST_F(CarriedItems, AYearClosedEarlierGetsItsOpenItemsOnceAtItsOpening)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (10, 'ASHA', 2), (22, 'TUITION FEE', 6);"
        "INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer) VALUES (501, 'ASHA', 10, 3, 0);"
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL');"
        "INSERT INTO OpFee (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (1, '2024-04-01', 501, 1, 150000, 50000), "
        "  (2, '2024-05-01', 501, 1, 10000, 10000);"
        "INSERT INTO OpFeedetail (Sno, Feeno, Amount, Paid) VALUES (1, 22, 100000, 50000), (1, 22, 50000, 0), "
        "  (2, 22, 10000, 10000);"
        "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (4, '2024-06-01', 10, 87000, 0);"
        "INSERT INTO OpLibIsuue (Issueno, Issuedate, Cardno, Admissionno, Pno1, Qty, Return, Duedate) VALUES "
        "  (3, '2025-03-01', 5, 501, 201, 1, 0, '2025-03-15'), (3, '2025-03-01', 5, 501, 202, 1, 1, NULL);"
        "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (1, '2025-04-01', 501, 1, 20000, 0);"
        "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (1, 22, 20000, 0);"
        "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (3, '2025-04-02', 7, 501, 1);"
        "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Return) VALUES (3, 300, 1, 0);"));
    const CarriedItemsUpgrade made = UpgradeCarriedItems(cnn());
    EXPECT_EQ(made.rows, 3); // bill 1's head, invoice 4 and the book out
    EXPECT_EQ(rowsOf(cnn(), QStringLiteral("SELECT Sno, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid "
                                           "FROM Openingbalance ORDER BY Type, Sno")),
              (QStringList{"1|501|10|150000|1|22|M|50000", "4|501|10|87000|0|0|S|0"}));
    EXPECT_EQ(rowsOf(cnn(), QStringLiteral("SELECT i.Issueno, i.Issuedate, i.Cardno, d.Pno1, d.Return FROM BookIssue i "
                                           "INNER JOIN BookIssuedetail d ON d.Issueno = i.Issueno ORDER BY i.Issueno")),
              (QStringList{"3|02/04/2025|7|300|0", "4|01/03/2025|5|201|0"}));
    QStringList items;
    for (const fees::OpenItem &i : fees::ListStudentOpenItems(cnn(), 501, 10))
        items << QStringLiteral("%1 %2 %3").arg(i.type).arg(i.number).arg(i.dues().toString());
    EXPECT_EQ(items, (QStringList{"OM 1 1000.00", "OS 4 870.00", "M 1 200.00"}));

    // Opened again, here or on another desktop: nothing more.
    EXPECT_EQ(UpgradeCarriedItems(cnn()).rows, 0);
    db::Connection other = openSecond();
    EXPECT_EQ(UpgradeCarriedItems(other).rows, 0);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Openingbalance")).toInt(), 2);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail")).toInt(), 2);
}

// Two desktops opening a year closed earlier at the same moment make its open items once:
// one makes them, the other finds them made (or its opening's step gives way, and the
// opening goes on).
TEST_F(CarriedItems, TwoDesktopsOpeningAtOnceMakeTheOpenItemsOnce)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral(
        "INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer) VALUES (501, 'ASHA', 10, 3, 0);"
        "INSERT INTO OpFee (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (1, '2024-04-01', 501, 1, 150000, 0);"
        "INSERT INTO OpFeedetail (Sno, Feeno, Amount, Paid) VALUES (1, 22, 100000, 0), (1, 23, 50000, 0);"
        "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (4, '2024-06-01', 10, 87000, 0);"
        "INSERT INTO OpLibIsuue (Issueno, Issuedate, Cardno, Admissionno, Pno1, Qty, Return) VALUES "
        "  (3, '2025-03-01', 5, 501, 201, 1, 0);"));
    std::atomic<int> ready{0};
    struct Desk {
        int made = 0;
        bool gaveWay = false;
    };
    Desk desks[2];
    std::vector<std::thread> threads;
    for (Desk &d : desks)
        threads.emplace_back([&, desk = &d] {
            db::Connection c = openSecond();
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            try {
                desk->made = UpgradeCarriedItems(c).rows;
            } catch (const db::Error &) {
                desk->gaveWay = true; // as runDataFileSteps takes a step that failed
            }
        });
    for (std::thread &t : threads)
        t.join();
    // One made them all, the other found them made or gave way.
    EXPECT_EQ((QList<int>{desks[0].made, desks[1].made}), desks[0].made ? (QList<int>{4, 0}) : (QList<int>{0, 4}));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Openingbalance")).toInt(), 3);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssue")).toInt(), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail")).toInt(), 1);
}

// A year that the earlier release closed after this one had opened the closing year: its
// closing copied that year's marks along, the one of the carried items among them, and
// left the carried bills in OpFee and OpFeedetail only. Each opening makes the missing
// open items whatever the marks say, and names the pupils whose carried dues their
// ledger no longer owes (settled by a journal voucher); the next opening makes nothing.
TEST_F(CarriedItems, AYearClosedByTheEarlierReleaseWithTheMarkCopiedGetsItsOpenItemsAtItsOpening)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (10, 'ASHA', 2), (11, 'RAVI', 2), (12, 'MINA', 2), "
        "  (22, 'TUITION FEE', 6);"
        "INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer) VALUES (501, 'ASHA', 10, 3, 0), "
        "  (502, 'RAVI', 11, 3, 0), (503, 'MINA', 12, 3, 0);"
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL');"
        "INSERT INTO OpFee (Sno, Sdate, Admissionno, Classcode, Feemonth, Gross, Paid) VALUES "
        "  (1, '2024-04-01', 501, 3, 1, 150000, 50000), (2, '2024-04-01', 502, 3, 1, 30000, 0), "
        "  (3, '2024-04-01', 503, 3, 1, 40000, 0);"
        "INSERT INTO OpFeedetail (Sno, Feeno, Amount, Paid) VALUES (1, 22, 150000, 50000), (2, 22, 30000, 0), "
        "  (3, 22, 40000, 0);"
        "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Gross, Paid) VALUES "
        "  (4, '2025-04-01', 503, 3, 1, 20000, 0);"
        "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (4, 22, 20000, 0);"));
    cnn().exec(QStringLiteral("INSERT INTO Onetimechange (Changename, Changedon, Rowschanged) VALUES (?, ?, 0)"),
               {QString::fromLatin1(kCarriedItemsChange), QDateTime::currentDateTime()});
    line(10, 0, 1000, QStringLiteral("OPBAL10"));
    line(11, 0, 300, QStringLiteral("OPBAL11"));
    line(11, 300, 0, QStringLiteral("JV1")); // Ravi's carried bill settled by a journal voucher
    line(12, 0, 400, QStringLiteral("OPBAL12"));
    line(12, 0, 200, QStringLiteral("FEE-BILL4")); // Mina's ledger owes this year's bill too

    MsgScript seen(MsgScript::Lenient);
    installCarriedItemsStep();
    EXPECT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
    EXPECT_EQ(seen.texts(),
              QStringList{QStringLiteral(
                  "Last year's carried dues are now open items of the Money Receipt. The carried dues of these pupils "
                  "are more than their ledger owes (settled earlier, perhaps by a journal voucher):\rRAVI  502: carried "
                  "300.00, ledger owes 0.00\rBefore taking their receipts, delete the voucher that settled such dues and "
                  "take them by a Money Receipt instead (the guide: Accounts, Carried dues settled by a voucher).")});
    const struct {
        qint64 admissionNo, account;
        QStringList items;
    } pupils[] = {
        {501, 10, {"OM 1 1000.00"}},
        {502, 11, {"OM 2 300.00"}},
        {503, 12, {"OM 3 400.00", "M 4 200.00"}},
    };
    for (const auto &p : pupils) {
        QStringList items;
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(cnn(), p.admissionNo, p.account))
            items << QStringLiteral("%1 %2 %3").arg(i.type).arg(i.number).arg(i.dues().toString());
        EXPECT_EQ(items, p.items) << p.admissionNo;
    }
    // Fee Outstanding Summary [Month/Class Wise] lists what the receipts take.
    QStringList listed;
    for (const registers::OutstandingBill &b : registers::readOutstandingByMonthClass(cnn(), {3}, {1}))
        listed << QStringLiteral("%1 %2").arg(b.sno).arg((b.gross - b.paid.value_or(Money())).toString());
    EXPECT_EQ(listed, (QStringList{"1 1000.00", "3 400.00", "4 200.00", "2 300.00"}));

    // Opened again: nothing more is made, nobody is named again.
    EXPECT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
    EXPECT_EQ(seen.texts().size(), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Openingbalance")).toInt(), 3);
}

// Asha's admission as the admission screen saves it (its header's boxes filled), and two
// more bills to carry, unpaid: 2 of May (400.00 tuition, 100.00 lab) and 3 of June (200.00
// tuition).
void addAdmissionAndMay(db::Connection &c)
{
    c.execScript(QStringLiteral(
        "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
        "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH');"
        "INSERT INTO Class (Classcode, Class) VALUES (3, 'III');"
        "UPDATE Admission SET Admissiondate = '2024-04-01', Registrationno = 'R501', [Session] = 1, Lmedium = 1, "
        "  Rollno = 1, DOB = '2016-05-05', Sex = 'F', Fathername = 'RAM' WHERE Admissionno = 501;"
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (2, 'MAY'), (3, 'JUNE');"
        "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross, Paid) VALUES "
        "  (2, '2024-05-01', 501, 3, 2, 2, 50000, 0), (3, '2024-06-01', 501, 3, 3, 1, 20000, 0);"
        "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (2, 22, 40000, 0), (2, 23, 10000, 0), "
        "  (3, 22, 20000, 0);"));
}

// The opening-balance grid of the admission screen, as its keys work it: a line taken up
// (Enter), its bill number changed or cleared, and put back (Ok).
struct OpeningGrid {
    db::Connection &cnn;
    students::AdmissionScreen s;
    OpeningGrid(db::Connection &c, qint64 admissionNo) : cnn(c) { students::OpenAdmissionView(cnn, s, QString::number(admissionNo)); }
    int lineOf(qint64 billNo, qint64 feeNo = -1) const
    {
        for (size_t i = 0; i < s.bills.size(); ++i)
            if (s.bills[i].billNo == billNo && (feeNo < 0 || s.bills[i].feeNo == feeNo))
                return int(i);
        return -1;
    }
    // Every line of the bill (or its one head) under `to`; 0 takes them out.
    ::testing::AssertionResult renumber(qint64 from, qint64 to, qint64 feeNo = -1)
    {
        for (int line = lineOf(from, feeNo); line >= 0; line = lineOf(from, feeNo)) {
            if (auto r = students::RemoveOpeningBalanceLine(cnn, s, line))
                return ::testing::AssertionFailure() << "take up " << from << ": " << r->message.toStdString();
            if (to == 0) {
                s.billEntry = students::BillEntry();
                continue;
            }
            s.billEntry.billNo = QString::number(to);
            if (auto r = students::AddOpeningBalanceLine(cnn, s))
                return ::testing::AssertionFailure() << "put back " << to << ": " << r->message.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    // A line of a Cr amount alone (an advance) under `billNo`, dated the year's first day.
    ::testing::AssertionResult advance(const char *billNo, const char *credit)
    {
        s.billEntry = {QString::fromLatin1(billNo), QStringLiteral("01/04/2025"), QStringLiteral("  /  /    "),
                       QString::fromLatin1(credit), QString(), QString(), 0, QString(), 0};
        if (auto r = students::AddOpeningBalanceLine(cnn, s))
            return ::testing::AssertionFailure() << "advance " << billNo << ": " << r->message.toStdString();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult save()
    {
        const students::AdmissionOutcome o = students::SaveAdmissionRecord(cnn, s);
        if (o.status != students::AdmissionOutcome::Done)
            return ::testing::AssertionFailure() << o.refusal.message.toStdString();
        return ::testing::AssertionSuccess();
    }
};

// The pupils' open-item rows and the year's book issues, as the clerk left them.
QStringList clerksRows(db::Connection &y)
{
    QStringList rows = rowsOf(y, QStringLiteral("SELECT Admissionno, Type, Sno, Feeno, Dramount, Cramount, Paid, Posted "
                                                "FROM Openingbalance ORDER BY Admissionno, Type, Sno, Feeno"));
    rows << rowsOf(y, QStringLiteral("SELECT i.Issueno, i.Cardno, d.Pno1, d.Qty, d.Return FROM BookIssue i INNER JOIN "
                                     "BookIssuedetail d ON d.Issueno = i.Issueno ORDER BY i.Issueno, d.Pno1"));
    return rows;
}

// What the clerk does to the carried items of the new year stands at every later opening,
// on this desktop and another: the carried invoice 4 renumbered 904 on the admission
// screen, the heads of carried bill 2 renumbered 902 and 903, carried bill 3 taken out, and the
// carried book issue deleted on Book Issue. The opening makes none of them again, the
// book is not owed again, and her open items owe what her ledger owes. The old bill 9
// entered at her admission takes no late fine in the new year, as it took none before.
TEST_F(CarriedItems, WhatTheClerkDidToTheCarriedItemsStandsAtTheNextOpenings)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addBookedDues();
    cnn().execScript(QStringLiteral(
        "INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
        "  VALUES ('FEE-LATE FINE', 'F', 23, 100, 1000, 0, 0);"));
    EXPECT_FALSE(fees::ComputeItemLateFine(cnn(), QStringLiteral("OM"), 9, 501, Date(2025, 3, 1)).has_value());
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    Date::setToday(Date(2025, 4, 10));
    common::Cnn() = db::Connection::open(target(QStringLiteral("NEXT")));
    db::Connection &y = common::Cnn();
    EXPECT_FALSE(fees::ComputeItemLateFine(y, QStringLiteral("OM"), 9, 501, Date(2025, 4, 10)).has_value());
    {
        OpeningGrid grid(y, 501);
        ASSERT_TRUE(grid.renumber(4, 904));
        ASSERT_TRUE(grid.renumber(2, 902, 22));
        ASSERT_TRUE(grid.renumber(2, 903, 23));
        ASSERT_TRUE(grid.renumber(3, 0));
        ASSERT_TRUE(grid.save());
        students::CloseAdmissionScreen(y, grid.s);
    }
    const masters::DeleteOutcome deleted = library::deleteBookIssue(y, QStringLiteral("3"));
    ASSERT_EQ(deleted.status, masters::DeleteOutcome::Deleted) << deleted.message.toStdString();
    const QStringList left = clerksRows(y);
    ASSERT_EQ(left, (QStringList{"501|M|1|22|100000|0|50000|0", "501|M|1|23|50000|0|0|0", "501|M|9|23|30000|0|0|2",
                                 "501|M|902|22|40000|0|0|0", "501|M|903|23|10000|0|0|0", "501|S|904|0|87000|0|0|0"}));
    const auto ledger = [&] { return ledgerOf(y); };
    const auto owed = [&] { return owedBy(y); };
    const Money ledgerBefore = ledger();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        db::Connection desk = db::Connection::open(target(QStringLiteral("NEXT")));
        EXPECT_EQ(UpgradeCarriedItems(desk).rows, 0);
        EXPECT_EQ(clerksRows(y), left);
        EXPECT_FALSE(library::availabilityRefusal(y, 201, QStringLiteral("ATLAS"), 1, 0).has_value());
        EXPECT_EQ(ledger(), ledgerBefore);
    }
    // Bill 1's 1,000.00, old bill 9, bills 902 and 903 and invoice 904: each once; her
    // ledger took carried bill 3 off with her open item, and Account Verification writes
    // the same lines again.
    EXPECT_EQ(owed(), Money::fromRupees(1000 + 300 + 500 + 870));
    EXPECT_EQ(ledger(), owed());
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Voucherno || '|' || Cramount || '|' || Mdate || '|' || Remarks FROM Voucherdetail "
                                       "WHERE Remarks LIKE 'CARRIED BILL%'")),
              QStringList{"OPDUE501|20000|2025-04-01|CARRIED BILL NO. 3 TAKEN OUT"});
    const tools::VerifyResult v = tools::verifyAccountData(y);
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(ledger(), owed());
}

// In a year with no receipts, a carried bill taken out on the admission screen's
// opening-balance grid and an advance (a Cr amount) entered there credit the pupil
// without money: no cash book lists them as received, the cash in hand stays what the
// closing carried, on the day's book, the period's, the inflow and outflow book and the
// printed book, and the next year opens with that cash. Her open items owe what her
// ledger owes, in this year and the next.
TEST_F(CarriedItems, ACarriedLineTakenOutAndAnAdvanceOnTheGridAreNoCash)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addDues();
    addAdmissionAndMay(cnn());
    // Old bill 9 posted as her admission's save posts it, bill 2 posted as billed.
    cnn().exec(QStringLiteral("UPDATE Openingbalance SET Posted = 1 WHERE Sno = 9"));
    students::postOpeningDues(cnn(), 501, 10, Date(2024, 4, 1));
    line(10, 0, 700, QStringLiteral("FEE-BILL2"));
    ASSERT_NO_FATAL_FAILURE(openNextYear());
    db::Connection &y = common::Cnn();
    const Date first(2025, 4, 1), last(2026, 3, 31);
    const QString carried = DailyCashBook(y, first, false).openingText();
    ASSERT_EQ(carried, QStringLiteral("500.00 Dr")); // her 500.00 received in the closing year
    {
        OpeningGrid grid(y, 501);
        ASSERT_TRUE(grid.renumber(3, 0));
        ASSERT_TRUE(grid.advance("950", "150"));
        ASSERT_TRUE(grid.save());
        students::CloseAdmissionScreen(y, grid.s);
    }
    // Both credits stand on her account, dated the year's first day.
    ASSERT_EQ(rowsOf(y, QStringLiteral("SELECT Cramount || '|' || Mdate || '|' || Remarks FROM Voucherdetail "
                                       "WHERE Voucherno = 'OPDUE501' AND Cramount <> 0 ORDER BY Cramount")),
              (QStringList{"15000|2025-04-01|OPENING BALANCE BILL NO. 950", "20000|2025-04-01|CARRIED BILL NO. 3 TAKEN OUT"}));
    struct Book {
        const char *name;
        std::function<BookPage()> read;
        QString inHand; // as the book writes the cash the year began with
    };
    const Book books[] = {
        {"day", [&] { return DailyCashBook(y, first, false); }, carried},
        {"day, employees together", [&] { return DailyCashBook(y, first, true); }, carried},
        {"period", [&] { return PeriodCashBook(y, first, last); }, carried},
        // Money held is on the credit side of the inflow and outflow book.
        {"inflow and outflow", [&] { return InflowOutflowBook(y, first); }, QStringLiteral("500.00 Cr")},
    };
    for (const Book &b : books) {
        SCOPED_TRACE(b.name);
        const BookPage page = b.read();
        ASSERT_TRUE(page.ok()) << page.failure.toStdString();
        for (const BookRow &row : page.grids[0].rows)
            EXPECT_FALSE(row.cells.join(QLatin1Char('|')).contains(QLatin1String("ASHA"))) << row.cells.join('|').toStdString();
        EXPECT_EQ(page.grids[0].total, Money());
        EXPECT_EQ(page.openingText(), b.inHand);
        EXPECT_EQ(page.closingText(), b.inHand);
    }
    {
        const BookPage day = DailyCashBook(y, first, false);
        const BookPrintJob job = cashBookPrintJob(day);
        auto printed = y.query(job.statements.at(0), job.params.at(0));
        Money total;
        while (printed.next())
            total += printed.money(3);
        EXPECT_EQ(total, Money());
    }
    for (const CashLine &l : cashLines(y, {first, last.addDays(1)}))
        EXPECT_NE(l.partyCode, 10) << l.source.toStdString();
    // Her ledger took both off, and so did her open items: the advance is paid on her
    // oldest old bill.
    const Money owed = Money::fromRupees(1000 + 300 + 500 + 870 - 150);
    EXPECT_EQ(owedBy(y, 501, 10), owed);
    EXPECT_EQ(ledgerOf(y, 10), owed);
    // Closed again: the next year opens with the cash the year began with, and carries
    // the advance with the bills it is set against.
    ASSERT_NO_FATAL_FAILURE(expectThirdYearOpensWith(carried));
    db::Connection t = db::Connection::open(target(QStringLiteral("THIRD")));
    EXPECT_EQ(owedBy(t, 501, 10), owed);
    EXPECT_EQ(ledgerOf(t, 10), owed);
}

#ifdef RARIDI_ACCOUNTS_BENCHDATA
// The same on the benchmarks' generator's year, closed: in the new year, before any
// receipt, a few pupils' unpaid carried bills taken out on the grid, and an advance
// entered for a few others. The cash books keep the cash the closing carried, the next
// closing carries it on, and each pupil's ledger and open items move together.
TEST_F(CarriedItems, OnTheGeneratorsYearTakeOutsAndAdvancesAreNoCash)
{
    bench::SchoolYear year;
    QString error;
    ASSERT_TRUE(bench::makeSchoolYear(cnn(), year, {48, 4, 0, 2}, &error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(openNextYear());
    db::Connection &y = common::Cnn();
    const Date first(2025, 4, 1), last(2026, 3, 31);
    const QString carried = DailyCashBook(y, first, false).openingText();
    // Pupils whose carried bills are unpaid, each with her account.
    std::vector<std::pair<qint64, qint64>> pupils;
    {
        auto rs = y.query(QStringLiteral("SELECT o.Admissionno, MIN(a.Pcode) FROM Openingbalance o JOIN Admission a "
                                         "ON a.Admissionno = o.Admissionno GROUP BY o.Admissionno "
                                         "HAVING SUM(COALESCE(o.Paid, 0)) = 0 ORDER BY o.Admissionno"));
        while (rs.next() && pupils.size() < 5)
            pupils.emplace_back(rs.integer(0), rs.integer(1));
    }
    ASSERT_FALSE(pupils.empty());
    const auto apart = [&](qint64 admissionNo, qint64 account) { return ledgerOf(y, account) - owedBy(y, admissionNo, account); };
    Money takenOut;
    for (size_t p = 0; p < pupils.size(); ++p) {
        const auto [admissionNo, account] = pupils[p];
        SCOPED_TRACE(admissionNo);
        const Money before = apart(admissionNo, account);
        OpeningGrid grid(y, admissionNo);
        ASSERT_FALSE(grid.s.bills.empty());
        if (p % 2 == 0) { // her first carried bill taken out
            const qint64 bill = grid.s.bills.front().billNo;
            for (const auto &b : grid.s.bills)
                if (b.billNo == bill)
                    takenOut += b.debit;
            ASSERT_TRUE(grid.renumber(bill, 0));
        } else { // an advance of 100.00, which her carried bills take
            ASSERT_TRUE(grid.advance("990", "100"));
        }
        ASSERT_TRUE(grid.save());
        students::CloseAdmissionScreen(y, grid.s);
        EXPECT_EQ(apart(admissionNo, account), before);
    }
    ASSERT_GT(takenOut, Money());
    // The fee outstanding registers list each bill as her open items owe it, the advances
    // taken off the carried bills they pay.
    {
        QStringList owed;
        auto rs = y.query(QStringLiteral("SELECT Admissionno, Pcode FROM Admission"));
        while (rs.next())
            for (const fees::OpenItem &i : fees::ListStudentOpenItems(y, rs.integer(0), rs.integer(1)))
                if (i.type == QLatin1String("OM") || i.type == QLatin1String("M"))
                    owed << QStringLiteral("%1/%2:%3").arg(rs.integer(0)).arg(i.number).arg(i.dues().toString());
        owed.sort();
        QList<qint64> classes, months;
        for (auto c = y.query(QStringLiteral("SELECT Classcode FROM Class")); c.next();)
            classes << c.integer(0);
        for (auto m = y.query(QStringLiteral("SELECT Feemonthno FROM Feemonth")); m.next();)
            months << m.integer(0);
        const auto listed = [](const std::vector<registers::OutstandingBill> &bills) {
            QStringList out;
            for (const registers::OutstandingBill &b : bills)
                out << QStringLiteral("%1/%2:%3")
                           .arg(b.student.section(QLatin1Char(' '), -1))
                           .arg(b.sno)
                           .arg((b.gross - b.paid.value_or(Money())).toString());
            out.sort();
            return out;
        };
        EXPECT_EQ(listed(registers::readOutstandingByMonth(y, months)), owed);
        EXPECT_EQ(listed(registers::readOutstandingByMonthClass(y, classes, months)), owed);
    }
    // A receipt of a paisa more than an advance left due on a carried bill or invoice it
    // paid in part is refused, in the words of an over-payment, for what is left.
    for (size_t p = 1; p < pupils.size(); p += 2) {
        const auto [admissionNo, account] = pupils[p];
        SCOPED_TRACE(admissionNo);
        const std::vector<fees::OpenItem> items = fees::ListStudentOpenItems(y, admissionNo, account);
        const auto oldest = std::find_if(items.begin(), items.end(), [](const fees::OpenItem &i) { return i.paidBefore > Money(); });
        ASSERT_NE(oldest, items.end());
        School::Pupil pupil;
        pupil.admissionNo = admissionNo;
        pupil.account = account;
        pupil.classCode = y.scalar(QStringLiteral("SELECT Classcode FROM Admission WHERE Admissionno = ?"), {admissionNo}).toLongLong();
        // A bill's head the advance paid on; an invoice's money goes to the sale account.
        const fees::SourceDocument doc{oldest->type, oldest->number, admissionNo, account};
        qint64 head = accounts::kSaleAccount;
        if (oldest->type == QLatin1String("OM")) {
            const auto shares = fees::openingCreditOnHeads(y, doc);
            const auto paidOn = std::find_if(shares.begin(), shares.end(), [](const auto &h) { return h.second > Money(); });
            ASSERT_NE(paidOn, shares.end());
            head = paidOn->first;
        }
        const Money due = fees::SourceHeadDues(y, doc, head);
        fees::ReceiptItem item = fees::receiptItemFrom(*oldest);
        item.adjust = due + Money::fromPaise(1);
        item.heads = {{head, QString(), Money(), Money(), due, item.adjust}};
        const std::optional<QString> voucher = fees::ReserveAdjustmentVoucherNo(y, fees::adjustmentPrefix(item.type, QString()));
        ASSERT_TRUE(voucher.has_value());
        item.voucherNo = *voucher;
        fees::MoneyReceipt r = cashReceiptOf(pupil, 900000 + admissionNo, first, item);
        QString refused;
        try {
            fees::SaveMoneyReceipt(y, r, fees::ReceiptSave::New);
        } catch (const fees::ReceiptRefused &e) {
            refused = QString::fromUtf8(e.what());
        }
        accounts::releaseReference(y, *voucher);
        EXPECT_EQ(refused, oldest->particulars + QStringLiteral(": Adjust Amount Cannot Be More Than %1 ???").arg(due.toString()));
    }
    for (const BookPage &page : {DailyCashBook(y, first, false), PeriodCashBook(y, first, last)}) {
        ASSERT_TRUE(page.ok()) << page.failure.toStdString();
        EXPECT_EQ(page.grids[0].total, Money());
        EXPECT_EQ(page.openingText(), carried);
        EXPECT_EQ(page.closingText(), carried);
    }
    ASSERT_NO_FATAL_FAILURE(expectThirdYearOpensWith(carried));
}
#endif

// A desktop of the previous release beside this one on the new year, after the clerk
// renumbered carried invoice 4 as 904 and took carried bill 3 out here. It plays what
// that release runs (its SQL, or its rule of the opening dues): its opening makes an
// open item of every carried bill or invoice that has no row of its number, and its
// admission save (of her unchanged, say) posts her opening dues again from the rows
// entered at admission alone. The data file leaves the carried lines out; the lost
// take-out line is put back at the next opening here, and the pupil named. Its Account
// Verification and the other tools are refused it (this release's number is newer).
TEST_F(CarriedItems, WhatTheClerkDidStandsBesideAPreviousReleasesDesktop)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addBookedDues();
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    Date::setToday(Date(2025, 4, 10));
    common::Cnn() = db::Connection::open(target(QStringLiteral("NEXT")));
    db::Connection &y = common::Cnn();
    ASSERT_TRUE(common::recordOpeningRelease(y).has_value());
    {
        OpeningGrid grid(y, 501);
        ASSERT_TRUE(grid.renumber(4, 904));
        ASSERT_TRUE(grid.renumber(3, 0));
        ASSERT_TRUE(grid.save());
        students::CloseAdmissionScreen(y, grid.s);
    }
    const QStringList left = clerksRows(y);
    const auto ledger = [&] { return ledgerOf(y); };
    const auto owed = [&] { return owedBy(y); };
    ASSERT_EQ(ledger(), owed());
    const Money ledgerBefore = ledger();
    struct OlderDesk {
        const char *what;
        std::function<void()> run;
        std::vector<qint64> named; // at the next opening here
    };
    const OlderDesk desks[] = {
        {"its opening makes the carried items it finds without open items",
         [&] {
             y.execScript(QStringLiteral(
                 "INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, Dramount, Feemonth, Feeno, "
                 "Type, Paid, Carriedpaid) SELECT f.Sno, MIN(f.Sdate), MIN(f.Duedate), f.Admissionno, "
                 "COALESCE(MAX(a.Pcode), 0), 0, CAST(SUM(COALESCE(d.Amount, 0)) AS BIGINT), COALESCE(MAX(f.Feemonth), 0), "
                 "COALESCE(d.Feeno, 0), 'M', CAST(SUM(COALESCE(d.Paid, 0)) AS BIGINT), CAST(SUM(COALESCE(d.Paid, 0)) AS "
                 "BIGINT) FROM OpFee f INNER JOIN OpFeedetail d ON d.Sno = f.Sno LEFT JOIN Admission a ON a.Admissionno = "
                 "f.Admissionno WHERE COALESCE(f.Gross, 0) > COALESCE(f.Paid, 0) AND NOT EXISTS (SELECT 1 FROM "
                 "Openingbalance o WHERE o.Admissionno = f.Admissionno AND o.Sno = f.Sno AND upper(o.Type) = 'M') "
                 "GROUP BY f.Admissionno, f.Sno, COALESCE(d.Feeno, 0);"
                 "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Cramount, Dramount, Feemonth, Feeno, Type, "
                 "Paid, Carriedpaid) SELECT s.Sno, MIN(s.Sdate), a.Admissionno, s.Pcode, 0, CAST(SUM(COALESCE(s.Payable, 0)) "
                 "AS BIGINT), 0, 0, 'S', CAST(SUM(COALESCE(s.Paid, 0)) AS BIGINT), CAST(SUM(COALESCE(s.Paid, 0)) AS BIGINT) "
                 "FROM OpSale s INNER JOIN Admission a ON a.Pcode = s.Pcode WHERE COALESCE(s.Payable, 0) > "
                 "COALESCE(s.Paid, 0) AND NOT EXISTS (SELECT 1 FROM Openingbalance o WHERE o.Admissionno = a.Admissionno "
                 "AND o.Sno = s.Sno AND upper(o.Type) = 'S') GROUP BY a.Admissionno, s.Sno, s.Pcode;"));
         },
         {}},
        {"its admission save posts her opening dues from the rows entered at admission",
         [&] {
             std::vector<accounts::OpeningDue> dues;
             auto rs = y.query(QStringLiteral("SELECT Sno, COALESCE(Dramount, 0), COALESCE(Cramount, 0) FROM Openingbalance "
                                              "WHERE Admissionno = 501 AND Posted = 1 ORDER BY Sno, Type, Feeno"));
             while (rs.next())
                 dues.push_back({rs.integer(0), rs.money(1), rs.money(2)});
             db::Transaction tx(y);
             accounts::postDocument(y, accounts::openingDuesPosting(501, 10, Date(2024, 4, 1), dues));
             tx.commit();
         },
         {501}},
    };
    for (const OlderDesk &d : desks) {
        SCOPED_TRACE(d.what);
        d.run();
        EXPECT_EQ(clerksRows(y), left) << "the carried items stay as the clerk left them";
        db::Connection desk = db::Connection::open(target(QStringLiteral("NEXT")));
        EXPECT_EQ(UpgradeCarriedItems(desk).rows, 0);
        std::vector<qint64> named;
        for (const students::TakenOutPutRight &p : students::PutTakenOutLinesRight(desk))
            named.push_back(p.admissionNo);
        EXPECT_EQ(named, d.named);
        EXPECT_EQ(clerksRows(y), left);
        EXPECT_EQ(ledger(), ledgerBefore);
        EXPECT_EQ(ledger(), owed());
        EXPECT_TRUE(students::PutTakenOutLinesRight(desk).empty()) << "put right once";
    }
    for (const char *tool : {"Account Verification", "Data Verification", "Close Financial Year"})
        EXPECT_FALSE(common::olderReleaseRefusal(y, QString::fromLatin1(tool), QStringLiteral("0.2.0")).isEmpty()) << tool;
}

// A year that this release's previous round closed or opened holds its carried rows
// without marks. Where its carried items were made (every writer made them all at once),
// what the clerk did to them meanwhile stands at its first opening here and after; a year
// none of whose carried items were made gets them (CarriedItems.AYearClosedEarlier...).
TEST_F(CarriedItems, ARoundEarlierYearsCarriedRowsAreMarkedAsTheyStand)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addDues();
    addAdmissionAndMay(cnn());
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    common::Cnn() = db::Connection::open(target(QStringLiteral("NEXT")));
    db::Connection &y = common::Cnn();
    {
        OpeningGrid grid(y, 501);
        ASSERT_TRUE(grid.renumber(4, 904));
        ASSERT_TRUE(grid.renumber(3, 0));
        ASSERT_TRUE(grid.save());
        students::CloseAdmissionScreen(y, grid.s);
    }
    ASSERT_EQ(library::deleteBookIssue(y, QStringLiteral("3")).status, masters::DeleteOutcome::Deleted);
    // As the previous round's closing left it: no marks.
    y.execScript(QStringLiteral("UPDATE OpFee SET Openitem = NULL; UPDATE OpSale SET Openitem = NULL; "
                                "UPDATE OpLibIsuue SET Openitem = NULL;"));
    y.exec(QStringLiteral("DELETE FROM Onetimechange WHERE Changename = ?"), {QString::fromLatin1(kCarriedItemsMarked)});
    const QStringList left = clerksRows(y);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        db::Connection desk = db::Connection::open(target(QStringLiteral("NEXT")));
        EXPECT_EQ(UpgradeCarriedItems(desk).rows, 0);
        EXPECT_EQ(clerksRows(y), left);
    }
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Sno, Openitem FROM OpFee ORDER BY Sno")), (QStringList{"1|1", "2|1", "3|1"}));
    EXPECT_TRUE(common::oneTimeChangeDone(y, QString::fromLatin1(kCarriedItemsMarked)));
}

// The carried rows of a school of four pupils changed at random, as clerks change them on
// the admission screen and Book Issue, with an opening (another desktop's) after each
// change; halfway the year is closed and the next one worked on the same way. Each pupil
// comes in with two carried bills (one of two heads, the first head half paid by a receipt
// of the year before), a carried invoice, an old bill entered at her admission and a book
// out, her ledger posted by the documents' saves. A change is one of: a head or a whole
// bill or invoice renumbered, a head or a whole bill taken out, a due added or corrected, a
// carried book issue deleted; a line with money received on it is refused, as the screen
// refuses it. The test keeps its own account of what each change did to her rows (a save
// that wrote nothing, or wrote what was not asked, is told apart from what was asked), and
// every opening leaves every pupil's open-item rows, her lines taken out and the year's
// issues as that account has them, a year whose rows have lost their marks (as an earlier
// build left them) among them; the year's books hold (support/BooksCheck.h: her ledger her
// open items, the cash book only the money documents'), and the cash in hand is what the
// year before handed on, as no money is taken in the year. The closing carries what the
// clerks left. The sequence comes from a seed (RARIDI_TEST_SEED, else a random one), named
// with any failure.
TEST_F(CarriedItems, RandomChangesOfTheCarriedRowsStandAtEveryOpening)
{
    const quint64 seed = qEnvironmentVariableIsSet("RARIDI_TEST_SEED")
                             ? qEnvironmentVariable("RARIDI_TEST_SEED").toULongLong()
                             : quint64(std::random_device{}());
    SCOPED_TRACE(QStringLiteral("RARIDI_TEST_SEED=%1").arg(seed).toStdString());
    std::mt19937_64 random(seed);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };

    const qint64 pupils[] = {501, 502, 503, 504};
    cnn().execScript(QStringLiteral(
        "UPDATE Raridi SET CashAccno = 1, MAdjprefix = '';"
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (22, 'TUITION FEE', 6), (23, 'LAB FEE', 6);"
        "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
        "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH');"
        "INSERT INTO Class (Classcode, Class) VALUES (3, 'III');"
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL'), (2, 'MAY');"));
    for (size_t i = 0; i < std::size(pupils); ++i) {
        const qint64 no = pupils[i], account = 10 + qint64(i), bill = 10 * qint64(i + 1);
        const db::Params p{no, account, bill, qint64(i + 1)};
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, 'PUPIL', 2)"), {account});
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer, Admissiondate, "
                                  "Registrationno, [Session], Lmedium, Rollno, DOB, Sex, Fathername) VALUES (?, 'PUPIL', ?, 3, "
                                  "0, '2024-04-01', 'R' || CAST(? AS VARCHAR(10)), 1, 1, ?, '2016-05-05', 'F', 'RAM')"),
                   {no, account, no, qint64(i + 1)});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross, "
                                  "Paid) VALUES (?, '2024-04-01', ?, 3, 1, 2, 60000, 0), (?, '2024-05-01', ?, 3, 2, 1, "
                                  "30000, 0)"),
                   {bill, no, bill + 1, no});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (?, 22, 40000, 0), "
                                  "(?, 23, 20000, 0), (?, 22, 30000, 0)"),
                   {bill, bill, bill + 1});
        accounts::postDocument(cnn(), accounts::demandBillPosting(bill, account, Date(2024, 4, 1), Money::fromRupees(600),
                                                                  QStringLiteral("APRIL")));
        accounts::postDocument(cnn(), accounts::demandBillPosting(bill + 1, account, Date(2024, 5, 1), Money::fromRupees(300),
                                                                  QStringLiteral("MAY")));
        cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Payable, Paid) VALUES (?, '2024-06-01', ?, 1, "
                                  "45000, 0)"),
                   {bill + 5, account});
        accounts::postDocument(cnn(), accounts::salePosting(bill + 5, account, Date(2024, 6, 1), Money::fromRupees(450), Money()));
        cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, "
                                  "Paid, Posted) VALUES (?, '2024-03-01', ?, ?, 25000, 0, 0, 'S', 0, 1)"),
                   {bill + 7, no, account});
        cnn().exec(QStringLiteral("INSERT INTO Product (Pno1, Pname) VALUES (?, 'ATLAS ' || CAST(? AS VARCHAR(10)))"),
                   {200 + qint64(i), qint64(i)});
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty) VALUES (?, 1, 1)"), {200 + qint64(i)});
        cnn().exec(QStringLiteral("INSERT INTO Library (Cardno, Admissionno) VALUES (?, ?)"), {5 + qint64(i), no});
        cnn().exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES "
                                  "(?, '2025-03-01', ?, ?, 1)"),
                   {qint64(i + 1), 5 + qint64(i), no});
        cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES "
                                  "(?, ?, 1, '2025-03-15', 0)"),
                   {qint64(i + 1), 200 + qint64(i)});
        students::postOpeningDues(cnn(), no, account, Date(2024, 4, 1));
        // Half of the April bill's tuition paid in cash: the year hands on 200.00 a pupil.
        const School::Pupil pupil{no, account, 3, 0, 0, QStringLiteral("PUPIL")};
        const auto open = fees::ListStudentOpenItems(cnn(), no, account);
        const auto april = std::find_if(open.begin(), open.end(),
                                        [&](const fees::OpenItem &o) { return o.type == QLatin1String("M") && o.number == bill; });
        ASSERT_NE(april, open.end());
        fees::ReceiptItem item = receiptItemOf(cnn(), *april, pupil, Money::fromRupees(200));
        for (fees::ItemHead &h : item.heads)
            h.adjust = h.feeHead == 22 ? Money::fromRupees(200) : Money();
        const auto voucher = fees::ReserveAdjustmentVoucherNo(cnn(), fees::adjustmentPrefix(item.type, QString()));
        ASSERT_TRUE(voucher.has_value());
        item.voucherNo = *voucher;
        fees::MoneyReceipt r = cashReceiptOf(pupil, qint64(i + 1), Date(2024, 4, 20), item);
        fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
        accounts::releaseReference(cnn(), *voucher);
    }
    const Money handedOn = Money::fromRupees(200 * qint64(std::size(pupils)));
    const ClosingResult closed = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();

    qint64 fresh = 900; // the numbers the clerks give
    QStringList done;   // what was done, named with a failure
    const auto work = [&](const QString &year, const Date &today, int rounds, bool stripMarks) {
        Date::setToday(today);
        common::Cnn() = db::Connection::open(target(year));
        db::Connection &y = common::Cnn();
        const int strip = stripMarks ? pick(3) : -1;
        // What each pupil's ledger owes beside her open items, as the receipt screen lists
        // them: nothing, at the start, after every change and opening, and after Account
        // Verification.
        const auto gaps = [&] {
            QStringList out;
            for (size_t i = 0; i < std::size(pupils); ++i) {
                const qint64 account = 10 + qint64(i);
                Money owed;
                for (const fees::OpenItem &item : fees::ListStudentOpenItems(y, pupils[i], account))
                    owed += item.dues();
                const Money ledger = Money::fromPaise(
                    y.scalar(QStringLiteral("SELECT COALESCE(SUM(Dramount), 0) - COALESCE(SUM(Cramount), 0) FROM Voucherdetail "
                                            "WHERE Pcode = ?"),
                             {account})
                        .toLongLong());
                out << QStringLiteral("%1: %2").arg(pupils[i]).arg((ledger - owed).toString());
            }
            return out;
        };
        QStringList gapsAtStart;
        for (const qint64 pupil : pupils)
            gapsAtStart << QStringLiteral("%1: 0.00").arg(pupil);

        // The test's own account of the year's rows: as the year began, then as each
        // change it made would leave them. A pupil's open-item rows by
        // "Admissionno|Type|Sno|Feeno", each as clerksRows gives it; her lines taken out
        // as Openingtakenout holds them; the carried book issues still there.
        QMap<QString, QStringList> rows;
        for (const QString &row : rowsOf(y, QStringLiteral("SELECT Admissionno, Type, Sno, Feeno, Dramount, Cramount, Paid, "
                                                           "Posted FROM Openingbalance")))
            rows.insert(row.section(QLatin1Char('|'), 0, 3), row.split(QLatin1Char('|')));
        QStringList takenOut = rowsOf(y, QStringLiteral("SELECT Admissionno, Sno, Type, Feeno, Cramount, Dramount FROM "
                                                        "Openingtakenout"));
        QStringList issues = rowsOf(y, QStringLiteral("SELECT i.Issueno, i.Cardno, d.Pno1, d.Qty, d.Return FROM BookIssue i "
                                                      "INNER JOIN BookIssuedetail d ON d.Issueno = i.Issueno"));
        const auto keyOf = [](qint64 pupil, const QString &type, qint64 number, qint64 feeNo) {
            return QStringLiteral("%1|%2|%3|%4").arg(pupil).arg(type).arg(number).arg(feeNo);
        };
        // Her rows of bill `number` (of head `feeNo`, or all): put under `to`, or taken out (0).
        const auto moved = [&](qint64 pupil, qint64 number, qint64 feeNo, qint64 to) {
            for (auto it = rows.begin(); it != rows.end();) {
                const QStringList r = it.value();
                if (r[0].toLongLong() != pupil || r[2].toLongLong() != number || (feeNo >= 0 && r[3].toLongLong() != feeNo)) {
                    ++it;
                    continue;
                }
                it = rows.erase(it);
                if (to == 0 && r[7] == QLatin1String("1")) {
                    // A due entered at her admission goes; a carried line is kept as taken out.
                } else if (to == 0) {
                    takenOut << QStringList{r[0], r[2], r[1], r[3], r[5], r[4]}.join(QLatin1Char('|'));
                } else {
                    QStringList put = r;
                    put[2] = QString::number(to);
                    rows.insert(keyOf(pupil, r[1], to, r[3].toLongLong()), put);
                }
            }
        };
        const auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        const auto expected = [&] {
            QStringList out;
            for (const QStringList &r : rows)
                out << r.join(QLatin1Char('|'));
            return QStringList{sorted(out).join(QLatin1Char(',')), sorted(takenOut).join(QLatin1Char(',')),
                               sorted(issues).join(QLatin1Char(','))};
        };
        const auto stored = [&] {
            return QStringList{
                sorted(rowsOf(y, QStringLiteral("SELECT Admissionno, Type, Sno, Feeno, Dramount, Cramount, Paid, Posted FROM "
                                                "Openingbalance")))
                    .join(QLatin1Char(',')),
                sorted(rowsOf(y, QStringLiteral("SELECT Admissionno, Sno, Type, Feeno, Cramount, Dramount FROM Openingtakenout")))
                    .join(QLatin1Char(',')),
                sorted(rowsOf(y, QStringLiteral("SELECT i.Issueno, i.Cardno, d.Pno1, d.Qty, d.Return FROM BookIssue i INNER JOIN "
                                                "BookIssuedetail d ON d.Issueno = i.Issueno")))
                    .join(QLatin1Char(','))};
        };
        // The year's books, and its cash: what the year before handed on, nothing taken in
        // (a carried line taken out, or an advance on the grid, is no cash).
        const auto books = [&] {
            QStringList out = booksFaults(y);
            const Money cash = accounts::cashInHandBefore(y, Date(2200, 1, 1));
            if (cash != handedOn)
                out << QStringLiteral("cash in hand %1, handed on %2").arg(cash.toString(), handedOn.toString());
            return out;
        };
        EXPECT_EQ(gaps(), gapsAtStart);
        EXPECT_EQ(books(), QStringList());
        for (int round = 0; round < rounds && !HasFatalFailure(); ++round) {
            const qint64 pupil = pupils[pick(int(std::size(pupils)))];
            OpeningGrid grid(y, pupil);
            const int action = pick(6);
            if (action == 5) {
                // Her carried book issue deleted on Book Issue, when it is still there.
                auto issue = y.query(QStringLiteral("SELECT Issueno FROM BookIssue WHERE Admissionno = ?"), {pupil});
                if (issue.next()) {
                    const qint64 number = issue.integer(0);
                    done << QStringLiteral("%1 delete issue %2").arg(pupil).arg(number);
                    ASSERT_EQ(library::deleteBookIssue(y, QString::number(number)).status, masters::DeleteOutcome::Deleted);
                    issues.erase(std::remove_if(issues.begin(), issues.end(),
                                                [&](const QString &r) { return r.section(QLatin1Char('|'), 0, 0).toLongLong() == number; }),
                                 issues.end());
                }
            } else if (action == 4 || grid.s.bills.empty()) {
                // A due added, or one added this year corrected.
                const auto added = std::find_if(grid.s.bills.begin(), grid.s.bills.end(),
                                                [](const students::OpeningBill &b) { return b.billNo >= 900 && b.posted; });
                if (added != grid.s.bills.end() && pick(2) == 0) {
                    const qint64 number = added->billNo;
                    ASSERT_FALSE(students::RemoveOpeningBalanceLine(y, grid.s, int(added - grid.s.bills.begin())));
                    grid.s.billEntry.debit = QString::number(100 + pick(400));
                    done << QStringLiteral("%1 correct %2 to %3").arg(pupil).arg(number).arg(grid.s.billEntry.debit);
                    const qint64 debit = Money::fromRupees(grid.s.billEntry.debit.toLongLong()).paise();
                    ASSERT_FALSE(students::AddOpeningBalanceLine(y, grid.s));
                    rows[keyOf(pupil, QStringLiteral("S"), number, 0)][4] = QString::number(debit);
                } else {
                    grid.s.billEntry = {};
                    grid.s.billEntry.billNo = QString::number(++fresh);
                    grid.s.billEntry.billDate = today.toString();
                    grid.s.billEntry.dueDate = QStringLiteral("  /  /    ");
                    grid.s.billEntry.debit = QString::number(50 + pick(200));
                    done << QStringLiteral("%1 add %2").arg(pupil).arg(fresh);
                    const qint64 debit = Money::fromRupees(grid.s.billEntry.debit.toLongLong()).paise();
                    ASSERT_FALSE(students::AddOpeningBalanceLine(y, grid.s));
                    // An old invoice of hers (no fee month, no head), entered at admission.
                    rows.insert(keyOf(pupil, QStringLiteral("S"), fresh, 0),
                                {QString::number(pupil), QStringLiteral("S"), QString::number(fresh), QStringLiteral("0"),
                                 QString::number(debit), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
                }
                ASSERT_TRUE(grid.save());
            } else {
                // A line, its bill's other heads with it or not, renumbered or taken out.
                const students::OpeningBill line = grid.s.bills[size_t(pick(int(grid.s.bills.size())))];
                const bool wholeBill = pick(2) == 0;
                const qint64 to = action < 2 ? ++fresh : 0;
                done << QStringLiteral("%1 %2 %3%4 to %5")
                            .arg(pupil)
                            .arg(wholeBill ? QStringLiteral("bill") : QStringLiteral("head"))
                            .arg(line.billNo)
                            .arg(wholeBill ? QString() : QStringLiteral("/") + QString::number(line.feeNo))
                            .arg(to);
                const bool paidOn = std::any_of(grid.s.bills.begin(), grid.s.bills.end(), [&](const students::OpeningBill &b) {
                    return b.billNo == line.billNo && (wholeBill || b.feeNo == line.feeNo) && b.paid > Money();
                });
                // Two heads of one bill cannot both go under one new number: each its own.
                std::vector<std::pair<qint64, qint64>> heads; // each head's new number
                const auto result = wholeBill && to != 0 ? [&] {
                    for (int i = grid.lineOf(line.billNo); i >= 0; i = grid.lineOf(line.billNo)) {
                        const qint64 feeNo = grid.s.bills[size_t(i)].feeNo;
                        const qint64 number = i == grid.lineOf(line.billNo, line.feeNo) ? to : ++fresh;
                        heads.emplace_back(feeNo, number);
                        if (auto r = grid.renumber(line.billNo, number, feeNo); !r)
                            return r;
                    }
                    return ::testing::AssertionSuccess();
                }()
                                                          : grid.renumber(line.billNo, to, wholeBill ? -1 : line.feeNo);
                if (paidOn) {
                    EXPECT_FALSE(result) << done.join(QStringLiteral("; ")).toStdString();
                    continue; // refused: the screen is left unsaved
                }
                ASSERT_TRUE(result) << done.join(QStringLiteral("; ")).toStdString();
                ASSERT_TRUE(grid.save()) << done.join(QStringLiteral("; ")).toStdString();
                if (heads.empty())
                    moved(pupil, line.billNo, wholeBill ? -1 : line.feeNo, to);
                for (const auto &[feeNo, number] : heads)
                    moved(pupil, line.billNo, feeNo, number);
            }
            students::CloseAdmissionScreen(y, grid.s);
            if (round == strip) {
                // As an earlier build's closing or opening left the year: its rows unmarked.
                y.execScript(QStringLiteral("UPDATE OpFee SET Openitem = NULL; UPDATE OpSale SET Openitem = NULL; "
                                            "UPDATE OpLibIsuue SET Openitem = NULL;"));
                y.exec(QStringLiteral("DELETE FROM Onetimechange WHERE Changename = ?"),
                       {QString::fromLatin1(kCarriedItemsMarked)});
                done << QStringLiteral("marks gone");
            }
            ASSERT_EQ(stored(), expected()) << done.join(QStringLiteral("; ")).toStdString();
            db::Connection desk = db::Connection::open(target(year));
            UpgradeCarriedItems(desk);
            ASSERT_EQ(stored(), expected()) << done.join(QStringLiteral("; ")).toStdString();
            ASSERT_EQ(gaps(), gapsAtStart) << done.join(QStringLiteral("; ")).toStdString();
            ASSERT_EQ(books(), QStringList()) << done.join(QStringLiteral("; ")).toStdString();
        }
        if (!HasFatalFailure()) {
            const tools::VerifyResult v = tools::verifyAccountData(y);
            ASSERT_TRUE(v.ok) << v.message.toStdString();
            EXPECT_EQ(stored(), expected()) << done.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(gaps(), gapsAtStart) << done.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(books(), QStringList()) << done.join(QStringLiteral("; ")).toStdString();
        }
        common::Cnn().close();
    };
    work(QStringLiteral("NEXT"), Date(2025, 4, 10), 16, true);
    ASSERT_FALSE(HasFatalFailure());

    // The next year carries what the clerks left still owed, each a row as it stood (a due
    // entered at admission, posted in its year, carried as one: Posted 2), and the books out.
    QStringList carried;
    {
        db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));
        carried = rowsOf(y, QStringLiteral("SELECT Admissionno, Type, Sno, Feeno, Dramount, Cramount, Paid, "
                                           "CASE WHEN COALESCE(Posted, 0) = 0 THEN 0 ELSE 2 END FROM Openingbalance "
                                           "ORDER BY Admissionno, Type, Sno, Feeno"));
        carried << rowsOf(y, QStringLiteral("SELECT d.Pno1 FROM BookIssuedetail d ORDER BY d.Pno1"));
    }
    const ClosingResult second = closeNextYear();
    ASSERT_TRUE(second.closed) << second.reason.toStdString();
    {
        db::Connection y = db::Connection::open(target(QStringLiteral("THIRD")));
        QStringList third = rowsOf(y, QStringLiteral("SELECT Admissionno, Type, Sno, Feeno, Dramount, Cramount, Paid, Posted "
                                                     "FROM Openingbalance ORDER BY Admissionno, Type, Sno, Feeno"));
        third << rowsOf(y, QStringLiteral("SELECT d.Pno1 FROM BookIssuedetail d ORDER BY d.Pno1"));
        EXPECT_EQ(third, carried) << done.join(QStringLiteral("; ")).toStdString();
    }
    work(QStringLiteral("THIRD"), Date(2026, 4, 10), 10, false);
}

// Two closings in a row. The first year holds a bill entered at the pupil's admission
// under the number of one of her demand bills, and an old invoice under the number of
// one of her sale invoices (as a year whose bills an earlier release numbered beside the
// carried ones holds them): the new year keeps each pair two open items,
// and a receipt of the bill moves its carried header no further than the bill. After the
// second closing the bill carried twice (in no OpFee any more) is still listed by Fee
// Outstanding Summary [Month/Class Wise], as her open items owe it.
TEST_F(CarriedItems, TwoClosingsInARowKeepEveryCarriedBillApartAndListed)
{
    raridi::test::leaveBooksUnchecked("its year's documents and ledger lines are written by hand, not through their saves");
    addDues();
    cnn().execScript(QStringLiteral(
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (2, 'MAY');"
        "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross, Paid) VALUES "
        "  (5, '2024-05-01', 501, 3, 2, 1, 40000, 0);"
        "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (5, 22, 40000, 0);"
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid) VALUES "
        "  (5, '2024-03-15', 501, 10, 20000, 2, 22, 'M', 0), (4, '2024-02-01', 501, 10, 10000, 0, 0, 'S', 0);"));
    line(10, 0, 400, QStringLiteral("FEE-BILL5"));
    const ClosingResult first = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(first.closed) << first.reason.toStdString();
    auto listed = [](db::Connection &y) {
        QStringList out;
        for (const registers::OutstandingBill &b : registers::readOutstandingByMonthClass(y, {3}, {1, 2}))
            out << QStringLiteral("%1 %2/%3").arg(b.sno).arg(b.gross.toString(), b.paid.value_or(Money()).toString());
        return out;
    };
    {
        db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));
        // The old invoice 4 and sale invoice 4 stay apart too.
        EXPECT_EQ(openItems(y), (QStringList{"OS 5 INVOICE - 5 100.00/0.00", "OM 9  300.00/0.00",
                                             "OM 10 OP.BAL- FEE OF MAY 200.00/0.00",
                                             "OM 1 OP.BAL- FEE OF APRIL 1500.00/500.00",
                                             "OM 5 OP.BAL- FEE OF MAY 400.00/0.00", "OS 4 INVOICE - 4 870.00/0.00"}));
        EXPECT_EQ(listed(y), (QStringList{"1 1500.00/500.00", "10 200.00/0.00", "5 400.00/0.00"}));
        ASSERT_NO_FATAL_FAILURE(pay(y, 1, QStringLiteral("OM"), 5, Money::fromRupees(400)));
        ASSERT_NO_FATAL_FAILURE(pay(y, 2, QStringLiteral("OM"), 1, Money::fromRupees(200)));
        EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Sno, Gross, Paid FROM OpFee ORDER BY Sno")),
                  (QStringList{"1|150000|70000", "5|40000|40000"}));
    }

    const ClosingResult second = closeNextYear();
    ASSERT_TRUE(second.closed) << second.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("THIRD")));
    EXPECT_EQ(y.scalar(QStringLiteral("SELECT COUNT(*) FROM OpFee")).toInt(), 0); // the second year billed nothing
    EXPECT_EQ(openItems(y), (QStringList{"OS 5 INVOICE - 5 100.00/0.00", "OM 9  300.00/0.00",
                                         "OM 10 OP.BAL- FEE OF MAY 200.00/0.00",
                                         "OM 1 OP.BAL- FEE OF APRIL 1500.00/700.00", "OS 4 INVOICE - 4 870.00/0.00"}));
    EXPECT_EQ(listed(y), (QStringList{"1 1500.00/700.00", "10 200.00/0.00"}));
}

// ---- the window ------------------------------------------------------------------------

TEST_F(Closing, WindowProposesTheNextYearAndMovesAsAClerkTypes)
{
    struct Proposal {
        Date from, to;
        const char *next3, *next4;
    };
    const Proposal proposals[] = {
        {Date(2008, 4, 1), Date(2009, 3, 31), "01/04/2009", "31/03/2010"},
        {Date(2009, 1, 1), Date(2009, 12, 31), "01/01/2010", "31/12/2010"},
        {Date(2009, 4, 1), Date(2009, 9, 30), "01/10/2009", "31/03/2010"},
    };
    for (const Proposal &p : proposals) {
        cnn().exec(QStringLiteral("UPDATE Dt SET Fromyear = ?, Toyear = ?"), {p.from, p.to});
        FrmClosing w(nullptr, place());
        SCOPED_TRACE(p.next3);
        EXPECT_EQ(find<QLineEdit>(&w, QStringLiteral("Text1"))->text(), QStringLiteral("NORTH"));
        EXPECT_EQ(find<ui::MaskedDateEdit>(&w, QStringLiteral("MaskEdBox1"))->Text(), p.from.toString());
        EXPECT_EQ(find<ui::MaskedDateEdit>(&w, QStringLiteral("MaskEdBox2"))->Text(), p.to.toString());
        EXPECT_EQ(find<ui::MaskedDateEdit>(&w, QStringLiteral("MaskEdBox3"))->Text(), QString::fromLatin1(p.next3));
        EXPECT_EQ(find<ui::MaskedDateEdit>(&w, QStringLiteral("MaskEdBox4"))->Text(), QString::fromLatin1(p.next4));
        EXPECT_TRUE(find<QLineEdit>(&w, QStringLiteral("Text2"))->text().isEmpty());
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(find<QCheckBox>(&w, QStringLiteral("Check%1").arg(i))->isChecked()) << i;
    }
    // Months are counted, not days.
    auto odd = proposeNextYear(Date(2008, 4, 15), Date(2009, 3, 1));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->from, Date(2009, 3, 2));
    EXPECT_EQ(odd->to, Date(2010, 2, 28));

    FrmClosing w(nullptr, place());
    showWindow(&w);
    auto *text2 = find<QLineEdit>(&w, QStringLiteral("Text2"));
    typeInto(text2, QStringLiteral("no rth/.-10"));
    EXPECT_EQ(text2->text(), QStringLiteral("NORTH-10"));
    // Enter goes down the fields, Up back.
    const char *order[] = {"MaskEdBox3", "MaskEdBox4", "Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Command2"};
    for (const char *name : order) {
        pressKey(Qt::Key_Return);
        EXPECT_EQ(focused(), find<QWidget>(&w, QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(find<QCheckBox>(&w, QStringLiteral("Check6"))->isChecked()) << "Enter moved on, it did not untick";
    focus(find<QWidget>(&w, QStringLiteral("Check1")));
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(), find<QWidget>(&w, QStringLiteral("MaskEdBox4")));
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(), text2);
    // Esc on either button goes back to the new branch name; elsewhere it closes nothing.
    for (const char *button : {"Command2", "Command4"}) {
        focus(find<QWidget>(&w, QString::fromLatin1(button)));
        pressKey(Qt::Key_Escape);
        EXPECT_EQ(focused(), text2) << button;
    }
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Reject: No keeps the window and what was typed; Yes closes it, writing nothing.
    msgs->no();
    click(find<QPushButton>(&w, QStringLiteral("Command4")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(text2->text(), QStringLiteral("NORTH-10"));
    msgs->yes();
    click(find<QPushButton>(&w, QStringLiteral("Command4")));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(msgs->texts(), QStringList({QStringLiteral("Reject  !!!\rAre you Sure ?"), QStringLiteral("Reject  !!!\rAre you Sure ?")}));
    EXPECT_FALSE(exists(QStringLiteral("NORTH-10")));
    EXPECT_EQ(masterRows().size(), 2);
}

TEST_F(Closing, RefusalsSayWhyPutTheCursorOnTheBoxAndMakeNothing)
{
    struct Case {
        const char *name, *from, *to;
        const char *message, *box;
        bool clerk = false;
        bool paste = false;
    };
    const Case cases[] = {
        {"   ", "01/04/2025", "31/03/2026", "Please Enter Branch Name ???", "Text2"},
        {"NEXT", "  /  /    ", "31/03/2026", "Please Enter From Date ???", "MaskEdBox3"},
        {"NEXT", "01/04/2025", "  /  /    ", "Please Enter To Date ???", "MaskEdBox4"},
        {"NEXT", "31/02/2025", "31/03/2026", "Not A Valid date ???", "MaskEdBox3"},
        {"NEXT", "01/04/2025", "32/03/2026", "Not A Valid date ???", "MaskEdBox4"},
        {"NEXT", "01/04/2026", "31/03/2026", "From Date Must Not Be After To Date ???", "MaskEdBox3"},
        {"A/B", "01/04/2025", "31/03/2026", "Short Name May Hold Only Letters, Digits, ( ) And - ???", "Text2", false, true},
        {"MAIN", "01/04/2025", "31/03/2026", "Short Name MAIN Is Reserved By The Program ???", "Text2"},
        {"openyear", "01/04/2025", "31/03/2026", "A Data File Named openyear Exists Already ???", "Text2", false, true},
        {"SOUTH", "01/04/2025", "31/03/2026", "Duplicate Short Name Not Allowed ???", "Text2"},
        {"NEXT", "01/04/2025", "31/03/2026", "Close Financial Year is for administrators only (an operator of group 1) ???",
         "Text2", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        if (c.clerk)
            withhold({});
        else
            becomeAdministrator();
        FrmClosing w(nullptr, place());
        showWindow(&w);
        auto *text2 = find<QLineEdit>(&w, QStringLiteral("Text2"));
        if (c.paste)
            text2->setText(QString::fromLatin1(c.name)); // pasted: the key filter never saw it
        else
            typeInto(text2, QString::fromLatin1(c.name));
        find<ui::MaskedDateEdit>(&w, QStringLiteral("MaskEdBox3"))->setText(QString::fromLatin1(c.from));
        find<ui::MaskedDateEdit>(&w, QStringLiteral("MaskEdBox4"))->setText(QString::fromLatin1(c.to));
        focus(find<QWidget>(&w, QStringLiteral("Command2")));
        msgs->clear();
        pressKey(Qt::Key_Return);
        EXPECT_EQ(msgs->texts(), QStringList({QString::fromLatin1(c.message)}));
        EXPECT_TRUE(w.isVisible());
        if (!c.clerk) {
            EXPECT_EQ(focused(), find<QWidget>(&w, QString::fromLatin1(c.box)));
        }
    }
    EXPECT_FALSE(exists(QStringLiteral("NEXT")));
    EXPECT_EQ(masterRows().size(), 2);
    // The box holds 20 characters; a longer name given to the run is refused as well.
    const auto longName = checkClosing({QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), "01/04/2025", "31/03/2026", {}}, place());
    ASSERT_TRUE(longName);
    EXPECT_EQ(longName->message, QStringLiteral("Short Name May Hold At Most 20 Characters ???"));
}

TEST_F(Closing, AGroupTwoClerkCannotOpenTheWindow)
{
    withhold({});
    OpenYearClosing(nullptr);
    EXPECT_EQ(msgs->texts(),
              QStringList({QStringLiteral("Close Financial Year is for administrators only (an operator of group 1) ???")}));
    // An administrator without the Entry right of the menu entry is refused too.
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("BOSS");
    op.group = 1;
    users::OperatorRights::current().load(op, {{2, QStringLiteral("mnuFyearclosing"), 0, QStringLiteral("Entry")}});
    msgs->clear();
    OpenYearClosing(nullptr);
    EXPECT_EQ(msgs->count(), 1);
    EXPECT_NE(msgs->last(), QStringLiteral("Close Financial Year is for administrators only (an operator of group 1) ???"));
}

// ---- the new year's file ----------------------------------------------------------------

TEST_F(Closing, AcceptClosesTheYearIntoANewFileAndTheOrganisationList)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const auto before = rowHashes(cnn());
    FrmClosing w(nullptr, place());
    showWindow(&w);
    typeInto(find<QLineEdit>(&w, QStringLiteral("Text2")), QStringLiteral("north-10"));
    msgs->yes();
    cnn().close(); // (the window closes the program's own connection around the run)
    click(find<QPushButton>(&w, QStringLiteral("Command2")));
    cnn() = db::Connection::open(dataFile());
    EXPECT_TRUE(common::Cnn().isOpen()) << "the open year was not opened again";
    EXPECT_EQ(common::app().dataFile, kOpenYear);
    EXPECT_EQ(msgs->texts(), QStringList({QStringLiteral("Accept  !!!\rAre you Sure ?"),
                                          QStringLiteral("Current Financial Year Has Been Closed Successfully !!!")}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(exists(QStringLiteral("NORTH-10")));
    // Compno the highest + 1; the settings of the closing year; an empty Fax not set.
    EXPECT_EQ(masterRows(), QStringList({QStringLiteral("1|NORTH SCHOOL|OPENYEAR|01/04/2024|31/03/2025|-|-|-|-"),
                                         QStringLiteral("7|SOUTH SCHOOL|SOUTH|01/04/2024|31/03/2025|-|-|-|-"),
                                         QStringLiteral("8|NORTH SCHOOL|NORTH-10|01/04/2025|31/03/2026|MAIN ROAD|PUNE|-|A. RAO")}));
    EXPECT_EQ(rowHashes(cnn()), before) << "the closing year was written";
    // A second closing from the same year under another name makes a second year.
    ASSERT_TRUE(close(QStringLiteral("NORTH-11")).closed);
    EXPECT_EQ(masterRows().size(), 4);
}

TEST_F(Closing, EachOptionCarriesItsOwnRows)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const auto before = rowHashes(cnn());
    const QString opening = QStringLiteral("01/04/2025");
    auto op = [&](const char *acc, const char *cr, const char *dr) {
        return QStringLiteral("OPBAL%1|OPBAL%1|%1|%2|%3|%4|OPENING BALANCE|-").arg(QString::fromLatin1(acc),
                                                                                   QString::fromLatin1(cr),
                                                                                   QString::fromLatin1(dr), opening);
    };
    // What each option adds to, or changes in, the year closed with no option.
    using Table = QMap<QString, QStringList>;
    QMap<QString, QString> baseOpenings{{"1", "0|444"},   {"2", "0|5000"},  {"10", "1111|0"}, {"11", "0|0"},
                                        {"12", "9900|0"}, {"20", "0|2222"}, {"21", "0|0"},    {"22", "12300|0"},
                                        {"23", "0|0"},    {"30", "0|333"},  {"31", "0|0"},    {"40", "700|0"}};
    struct Adds {
        QStringList ledger;
        QMap<QString, QString> openings;
        Table tables; // replaces the table's rows
    };
    const Table none{
        {"OpFee", {}},
        {"OpFeedetail", {}},
        {"OpSale", {"77|10|0|9000|0|-"}},
        {"Stock", {"100|1|1000|1200|4", "100|1|1250|1500|6", "101|2|500|600|0", "102|3|300|400|-2"}},
        {"Prodstockopening", {"100|1|10|900|1000|1200|-|-"}},
        {"OpLibIsuue", {}},
        {"Openingbalance", {}},
        {"Issues", {}},
    };
    const Adds students{{op("10", "0", "60000"), op("11", "30000", "0")},
                        {{"10", "0|60000"}, {"11", "30000|0"}, {"12", "0|0"}},
                        {{"OpFee",
                          {"1|01/04/2024|501|3|1|1|150000|10/04/2024|APRIL|0", "2|01/05/2024|501|3|2|3|150000|-|-|100000",
                           "6|01/04/2024|502|5|1|1|40000|-|-|10000"}},
                         {"OpFeedetail", {"1|22|150000|0", "2|22|40000|20000", "2|22|50000|50000", "2|23|60000|30000",
                                          "6|23|40000|10000"}},
                         {"OpSale", {"1|10|2|85000|50000|BOOKS", "77|10|0|9000|0|-"}},
                         // Each carried bill's heads and the pupil's carried invoice as her open
                         // items; the admission's credit of 500.00 owes nothing and goes.
                         {"Openingbalance",
                          {"1|01/04/2024|10/04/2024|501|10|0|150000|1|22|M|0", "1|01/06/2024|-|501|10|0|85000|0|0|S|50000",
                           "2|01/05/2024|-|501|10|0|90000|2|22|M|70000", "2|01/05/2024|-|501|10|0|60000|2|23|M|30000",
                           "6|01/04/2024|-|502|11|0|40000|1|23|M|10000"}}}};
    const Adds parties{{op("20", "50000", "0"), op("21", "0", "100000")}, {{"20", "50000|0"}, {"21", "0|100000"}}, {}};
    const Adds stock{{}, {},
                     {{"Stock", {"100|1|1000|1200|4", "100|1|1250|1500|6", "102|3|300|400|-2"}},
                      {"Prodstockopening", {"100|1|4|-|1000|1200|-|-", "100|1|6|-|1250|1500|-|-", "102|3|-2|-|300|400|-|-"}}}};
    const Adds employees{{op("30", "90000", "0"), op("31", "0", "10000")}, {{"30", "90000|0"}, {"31", "0|10000"}}, {}};
    const Adds library{{}, {},
                       {{"OpLibIsuue", {"1|01/03/2025|5|501|201|1|0|10/03/2025|-|TERM", "1|01/03/2025|5|501|202|2|0|-|-|TERM"}},
                        // The books still out as the new year's issue under its number.
                        {"Issues", {"1|01/03/2025|5|501|2|TERM|201|1|10/03/2025|0|-", "1|01/03/2025|5|501|2|TERM|202|2|-|0|-"}}}};
    // The cash book's cash in hand: the students' receipts (2000.00 and 700.00) and the
    // other documents' lines on the cash group (5000.00 and 200.00 in, 1200.00 out).
    const Adds cash{{op("1", "0", "670000")}, {{"1", "0|670000"}}, {}};

    struct Case {
        const char *name;
        ClosingOptions options;
        std::vector<const Adds *> adds;
    };
    const ClosingOptions off = ClosingOptions::none();
    auto only = [&](bool ClosingOptions::*flag) {
        ClosingOptions o = off;
        o.*flag = true;
        return o;
    };
    const Case cases[] = {
        {"ALL", ClosingOptions{}, {&students, &parties, &stock, &employees, &library, &cash}},
        {"NONE", off, {}},
        {"DUES", only(&ClosingOptions::studentDues), {&students}},
        {"PARTIES", only(&ClosingOptions::partyBalances), {&parties}},
        {"STOCK", only(&ClosingOptions::stock), {&stock}},
        {"STAFF", only(&ClosingOptions::employeeBalances), {&employees}},
        {"BOOKS", only(&ClosingOptions::libraryIssues), {&library}},
        {"CASH", only(&ClosingOptions::cash), {&cash}},
    };
    const QStringList kept{
        "Admission|501", "Admission|503", "Bills|0", "Dt|2025-04-01/2026-03-31", "Empmaster|1", "Holiday|0",
        "Lines|0", "Raridi|NORTH SCHOOL/NORTH", "Receipts|0", "Sales|0", "Timetable|0",
        "Userlog|Year Closing/%1/Created", "XXX|Admission502", "XXX|Product5"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const ClosingResult r = close(name, c.options);
        ASSERT_TRUE(r.closed) << r.reason.toStdString();
        Table want = none;
        QMap<QString, QString> openings = baseOpenings;
        QStringList ledger;
        for (const Adds *a : c.adds) {
            ledger << a->ledger;
            for (auto it = a->openings.begin(); it != a->openings.end(); ++it)
                openings[it.key()] = it.value();
            for (auto it = a->tables.begin(); it != a->tables.end(); ++it)
                want[it.key()] = it.value();
        }
        ledger.sort();
        want[QStringLiteral("ledger")] = ledger;
        QStringList o;
        for (const char *code : {"1", "2", "10", "11", "12", "20", "21", "22", "23", "30", "31", "40"})
            o << QString::fromLatin1(code) + QLatin1Char('|') + openings.value(QString::fromLatin1(code));
        want[QStringLiteral("openings")] = o;
        QStringList k = kept;
        k.replaceInStrings(QStringLiteral("%1"), name);
        want[QStringLiteral("kept")] = k;
        Table got = newYear(name);
        for (auto it = want.begin(); it != want.end(); ++it) {
            QStringList g = got.value(it.key()), w = it.value();
            g.sort();
            w.sort();
            EXPECT_EQ(g, w) << it.key().toStdString();
        }
    }
    EXPECT_EQ(rowHashes(cnn()), before) << "the closing year was written";
}

// The new year opens with the cash in hand that the closing year's cash book shows at
// the end of its last day, Dr or Cr, after documents of every kind: fee and money
// receipts, a sale paid at the counter, a discount, a demand bill, a salary sheet and
// entered vouchers; a student's credit carried in is no cash of the new year.
// The pupils who left are not carried, yet their numbers stay given, whether rows of
// theirs stay under them (a carried bill, a bus place) or none do: the new year's first
// admission is numbered after them all, and a leaver's number typed in is refused.
TEST_F(Closing, TheNewYearNumbersItsAdmissionsAfterThePupilsWhoLeft)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear(); // 502 left, his bill carried
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Transfer) VALUES "
                              "(504, 'GOPAL', 13, 1), (505, 'SITA', 14, 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Busstop, Charge) VALUES (1, 504, 1, 120000)"));
    const ClosingResult r = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(r.closed) << r.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Admissionno FROM Admission ORDER BY Admissionno")),
              (QStringList{"501", "503"}));
    students::AdmissionScreen s;
    students::OpenNewAdmission(y, s);
    EXPECT_EQ(s.admissionNo, QStringLiteral("506"));
    for (const char *gone : {"502", "504", "505"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(students::ChangeAdmissionNo(y, s, QString::fromLatin1(gone)));
        EXPECT_TRUE(s.numberRefusal.startsWith(QStringLiteral("Admission No. %1 belongs to a pupil who left").arg(gone)))
            << s.numberRefusal.toStdString();
    }
    students::CloseAdmissionScreen(y, s);
}

// The fee months come into the new year with the year's own dates: each month of the closing
// year moves by the year, as the Fee Month master keeps them inside the year, and the month
// looked up by a day of the new year is the one of its name. A month the clerk had already
// dated in the next year keeps its dates, and so does one that would then share its days; a
// blank due date stays blank.
TEST_F(Closing, TheFeeMonthsComeIntoTheNewYearWithItsDates)
{
    if (cnn().exec(QStringLiteral("UPDATE Dt SET Fromyear = ?, Toyear = ?"), {Date(2024, 4, 1), Date(2025, 3, 31)}) == 0)
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) VALUES "
                              "(1, 'APRIL', ?, ?, ?), (2, 'FEBRUARY', ?, ?, NULL), (3, 'MARCH', ?, ?, ?), (4, 'MARCH 2026', ?, ?, ?)"),
               {Date(2024, 4, 1), Date(2024, 4, 30), Date(2024, 4, 10), Date(2025, 2, 1), Date(2025, 2, 28),
                Date(2025, 3, 1), Date(2025, 3, 31), Date(2025, 3, 10), Date(2026, 3, 1), Date(2026, 3, 31),
                Date(2026, 3, 15)});
    ASSERT_TRUE(close(QStringLiteral("NEXT")).closed);
    db::Connection next = db::Connection::open(target(QStringLiteral("NEXT")));
    QStringList months;
    auto rs = next.query(QStringLiteral("SELECT FeeMonthname, Fromdate, Todate, Duedate FROM FeeMonth ORDER BY FeeMonthno"));
    while (rs.next())
        months << QStringLiteral("%1 %2-%3 %4")
                      .arg(rs.text(0), rs.date(1).toIso(), rs.date(2).toIso(),
                           rs.isNull(3) ? QStringLiteral("-") : rs.date(3).toIso());
    EXPECT_EQ(months, QStringList({QStringLiteral("APRIL 2025-04-01-2025-04-30 2025-04-10"),
                                   QStringLiteral("FEBRUARY 2026-02-01-2026-02-28 -"),
                                   QStringLiteral("MARCH 2025-03-01-2025-03-31 2025-03-10"),
                                   QStringLiteral("MARCH 2026 2026-03-01-2026-03-31 2026-03-15")}));
    // The closing year keeps its own.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Fromdate FROM FeeMonth WHERE FeeMonthno = 1")).toString().left(10),
              QStringLiteral("2024-04-01"));
}

TEST_F(Closing, TheNewYearOpensWithTheLastDaysCashInHand)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (10, 'STUDENT A', 2), (11, 'STUDENT B', 2), "
                              "(20, 'SUPPLIER', 5), (22, 'TUITION FEE', 6), (30, 'TEACHER', 3), (81, 'ELECTRICITY', 8), "
                              "(101, 'BASIC PAY', 10), (13, 'STAFF LOAN', 13)"));
    auto voucher = [&](const QString &no, const Date &day, qint64 account, qint64 creditRupees, qint64 debitRupees) {
        cnn().exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype) VALUES (?, ?, 1)"), {no, day});
        const QString sql = QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Cramount, Dramount, Vchtype) "
                                           "VALUES (?, ?, ?, ?, ?, 1)");
        cnn().exec(sql, {no, day, account, Money::fromRupees(creditRupees), Money::fromRupees(debitRupees)});
        cnn().exec(sql, {no, day, kCashAccount, Money::fromRupees(debitRupees), Money::fromRupees(creditRupees)});
    };
    const Date may(2024, 5, 10), march(2025, 3, 31);
    struct Case {
        const char *name;
        qint64 openingCredit, openingDebit; // the closing year's own opening cash
        const char *inHand;
    };
    const Case cases[] = {{"INHAND", 0, 1000, "950.00 Dr"}, {"OVERPAID", 2500, 0, "2550.00 Cr"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
        cnn().exec(QStringLiteral("DELETE FROM Voucher"));
        {
            db::Transaction tx(cnn());
            PostOpeningBalance(cnn(), kCashAccount, Money::fromRupees(c.openingCredit), Money::fromRupees(c.openingDebit),
                               Date(2024, 4, 1));
            postWithCash(cnn(), {.account = 10, .reference = QStringLiteral("MFee1"), .date = may,
                                 .debit = Money::fromRupees(500), .credit = Money(), .remarks = QStringLiteral("BILL")});
            // A monthly fee receipt, a money receipt of an admission fee, an advance.
            postAdjustment(cnn(), 10, QStringLiteral("MADJ1"), may, Money::fromRupees(300), QStringLiteral("CASH"));
            post(cnn(), {.account = 22, .reference = QStringLiteral("MADJ1"), .date = may,
                         .debit = Money::fromRupees(300), .remarks = QString()}, LineMatch::Account);
            postAdjustment(cnn(), 10, QStringLiteral("AADJ2"), may, Money::fromRupees(200), QStringLiteral("CASH"));
            post(cnn(), {.account = 22, .reference = QStringLiteral("AADJ2"), .date = may,
                         .debit = Money::fromRupees(200), .remarks = QString()}, LineMatch::Account);
            postAdjustment(cnn(), 11, QStringLiteral("MADJ3"), march, Money::fromRupees(600), QStringLiteral("CASH"));
            post(cnn(), {.account = 22, .reference = QStringLiteral("MADJ3"), .date = march,
                         .debit = Money::fromRupees(600), .remarks = QString()}, LineMatch::Account);
            // A sale of 400.00 with 150.00 paid at the counter; a discount of 250.00.
            postWithCash(cnn(), {.account = 10, .reference = QStringLiteral("SALE1"), .date = may,
                                 .debit = Money::fromRupees(400), .credit = Money::fromRupees(150),
                                 .remarks = QStringLiteral("SALE")});
            postAdjustment(cnn(), 10, QStringLiteral("FDIS1"), may, Money::fromRupees(250), QStringLiteral("DISCOUNT"));
            // A salary sheet, then its payment, a supplier's refund and a bill paid.
            accounts::post(cnn(), {.account = 101, .reference = QStringLiteral("ESALARY1"), .date = march,
                                   .debit = Money::fromRupees(900), .credit = Money(), .remarks = QStringLiteral("PAY"),
                                   .kind = accounts::PostingKind::Own},
                           accounts::LineMatch::Account);
            accounts::post(cnn(), {.account = 30, .reference = QStringLiteral("ESALARY1"), .date = march,
                                   .debit = Money(), .credit = Money::fromRupees(900), .remarks = QStringLiteral("PAY"),
                                   .kind = accounts::PostingKind::Own},
                           accounts::LineMatch::Account);
            // A loan of 100.00 paid to the teacher in cash, as the loan's save posts it.
            for (const auto &[account, debit, credit] :
                 {std::tuple{qint64(13), Money::fromRupees(100), Money()}, std::tuple{kCashAccount, Money(), Money::fromRupees(100)}})
                accounts::post(cnn(), {.account = account, .reference = QStringLiteral("ELOAN1"), .date = march, .debit = debit,
                                       .credit = credit, .remarks = QStringLiteral("PAID TO TEACHER"),
                                       .kind = accounts::PostingKind::Own},
                               accounts::LineMatch::Account);
            voucher(QStringLiteral("P1"), march, 30, 0, 900);
            voucher(QStringLiteral("R1"), may, 20, 100, 0);
            voucher(QStringLiteral("P2"), Date(2024, 12, 1), 81, 0, 400);
            tx.commit();
        }
        const accounts::BookPage last = DailyCashBook(cnn(), march, false);
        ASSERT_TRUE(last.ok()) << last.failure.toStdString();
        EXPECT_EQ(last.closingText(), QString::fromLatin1(c.inHand));

        const QString name = QString::fromLatin1(c.name);
        const ClosingResult r = close(name);
        ASSERT_TRUE(r.closed) << r.reason.toStdString();
        db::Connection y = db::Connection::open(target(name));
        const accounts::BookPage first = DailyCashBook(y, Date(2025, 4, 1), false);
        ASSERT_TRUE(first.ok()) << first.failure.toStdString();
        EXPECT_EQ(first.openingText(), last.closingText());
        EXPECT_EQ(first.closingText(), last.closingText());
        EXPECT_EQ(PeriodCashBook(y, Date(2025, 4, 1), Date(2025, 4, 30)).openingText(), last.closingText());
        // Student B's advance is carried as his credit, not as cash once more.
        EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Cramount FROM Voucherdetail WHERE Pcode = 11")), QStringList{"60000"});
    }
}

TEST_F(Closing, AFailureAtAnyStepLeavesNothingBehind)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const auto before = rowHashes(cnn());
    const QStringList master = masterRows();
    const ClosingStep steps[] = {ClosingStep::Made,          ClosingStep::Copied,          ClosingStep::Dates,
                                 ClosingStep::Cleared,
                                 ClosingStep::StudentDues,   ClosingStep::PartyBalances,   ClosingStep::Stock,
                                 ClosingStep::EmployeeBalances, ClosingStep::LibraryIssues, ClosingStep::Cash,
                                 ClosingStep::Audited,       ClosingStep::Registered};
    for (ClosingStep failing : steps) {
        SCOPED_TRACE(int(failing));
        setClosingStepSeam([failing](ClosingStep s) {
            if (s == failing)
                throw db::Error(QStringLiteral("the disk is full"));
        });
        const ClosingResult r = close(QStringLiteral("FAILED"));
        EXPECT_FALSE(r.closed);
        EXPECT_EQ(r.reason, QStringLiteral("the disk is full"));
        EXPECT_FALSE(exists(QStringLiteral("FAILED")));
        EXPECT_EQ(masterRows(), master);
    }
    setClosingStepSeam({});
    // The organisation database refuses the Master row.
    {
        db::Connection m = db::Connection::open(main_);
        if (onPostgres())
            m.exec(QStringLiteral("ALTER TABLE Master ADD CONSTRAINT no_new_rows CHECK (Datafile <> 'REFUSED')"));
        else
            m.execScript(QStringLiteral("CREATE TRIGGER no_new_rows BEFORE INSERT ON Master WHEN NEW.Datafile = 'REFUSED' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // Seen through the window, open as the menu opens it (modal): the message, the
    // window kept with what was typed, until Reject.
    FrmClosing w(nullptr, place());
    bool up = false;
    whenModal(QStringLiteral("FrmClosing"), [&](QWidget *d) {
        auto *text2 = find<QLineEdit>(d, QStringLiteral("Text2"));
        typeInto(text2, QStringLiteral("REFUSED"));
        msgs->yes();
        click(find<QPushButton>(d, QStringLiteral("Command2")));
        settle();
        up = d->isVisible();
        EXPECT_EQ(text2->text(), QStringLiteral("REFUSED"));
        EXPECT_EQ(focused(), text2);
        // Still the modal window once this turn of events is over; then Reject.
        whenModal(QStringLiteral("FrmClosing"), [&](QWidget *again) {
            msgs->yes();
            click(find<QPushButton>(again, QStringLiteral("Command4")));
        }, 100);
    });
    cnn().close();
    w.exec();
    cnn() = db::Connection::open(dataFile());
    EXPECT_TRUE(up) << "the window closed after the failure";
    ASSERT_EQ(msgs->count(), 3);
    const QString failed = msgs->texts().at(1);
    EXPECT_TRUE(failed.startsWith(QStringLiteral("Financial Year Not Closed: "))) << failed.toStdString();
    EXPECT_TRUE(failed.endsWith(QStringLiteral(" ???")));
    EXPECT_FALSE(exists(QStringLiteral("REFUSED")));
    EXPECT_EQ(masterRows(), master);
    EXPECT_EQ(rowHashes(cnn()), before) << "the closing year was written";
}

// A disk that fills up under the closing (SQLite: the home folder's, as the new year is
// written; PostgreSQL: the server's, as the organisation list takes the new year) is said
// in plain words, with what to do, never the engine's; the new year's file goes again,
// and the closing year and the organisation list are as they were.
TEST_F(Closing, AFullDiskIsSaidPlainlyAndLeavesNothingBehind)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const auto before = rowHashes(cnn());
    const QStringList master = masterRows();
    const QString home = QFileInfo(dataFile().path).absolutePath();
    ClosingResult r;
    QString said;
    if (onPostgres()) {
        db::Connection m = db::Connection::open(main_);
        m.execScript(QStringLiteral(
            "CREATE FUNCTION test_full_disk() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device' USING ERRCODE = 'disk_full'; END $$; "
            "CREATE TRIGGER test_full_disk BEFORE INSERT ON master FOR EACH ROW EXECUTE FUNCTION test_full_disk()"));
        r = close(QStringLiteral("FULL"));
        // (The tests' server is reached through a socket of this computer.)
        said = QStringLiteral("The disk of the database server of this computer is full: ");
    } else {
        aloneWithTheYear([&] {
            test::FullDisk full(home, 64 * 1024);
            r = CloseFinancialYear(dataFile(), {QStringLiteral("FULL"), "01/04/2025", "31/03/2026", {}}, place());
        });
        said = QStringLiteral("The disk that holds the home folder %1 is full: ").arg(QDir::toNativeSeparators(home));
    }
    EXPECT_FALSE(r.closed);
    EXPECT_TRUE(r.reason.startsWith(said + QStringLiteral("the new year's data file could not be made.\rThe data file was "
                                                          "not changed.\rMake room on ")))
        << r.reason.toStdString();
    EXPECT_TRUE(r.reason.contains(QStringLiteral(" and close the year again: "))) << r.reason.toStdString();
    EXPECT_FALSE(r.reason.contains(QLatin1String("database or disk is full"))) << r.reason.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("FULL")));
    if (!onPostgres()) {
        EXPECT_EQ(QDir(home).entryList({QStringLiteral("FULL*")}, QDir::Files | QDir::Hidden), QStringList());
    }
    EXPECT_EQ(masterRows(), master);
    EXPECT_EQ(rowHashes(cnn()), before) << "the closing year was written";
}

// A desktop of an older release than the one that last opened the year (a newer desktop
// of the office has) closes no year: refused in plain words, nothing made, the year as it was.
TEST_F(Closing, ADesktopOlderThanTheYearsReleaseIsRefusedTheClosing)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const QStringList master = masterRows();
    ASSERT_EQ(common::recordOpeningRelease(cnn(), QStringLiteral("99.0.0")), QStringLiteral("99.0.0"));
    const ClosingResult r = close(QStringLiteral("NEXT"));
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.reason, common::olderReleaseWords(QStringLiteral("Close Financial Year"), QStringLiteral("99.0.0")));
    EXPECT_FALSE(exists(QStringLiteral("NEXT")));
    EXPECT_EQ(masterRows(), master);
}

// Another desktop that has the closing year open (it may be taking a receipt this
// moment) keeps the closing out, as it keeps Repair Database out: refused in the words
// that say who has it, before anything is made, from the run and through the window
// alike; the other desktop saves on, and once it has left the year closes with what it
// saved.
TEST_F(Closing, WhileAnotherDesktopHasTheYearOpenTheClosingIsRefused)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const QStringList master = masterRows();
    // (PostgreSQL names the other desktop by its session: this test's desktop, DESK-A.)
    const QString inUse = onPostgres() ? QStringLiteral("OPENYEAR is open on another desktop (DESK-A): close it there first")
                                       : QStringLiteral("OPENYEAR is open on another desktop: close it there first");
    {
        db::Connection desk2 = openSecond();
        const ClosingResult r = close(QStringLiteral("NEXT"));
        EXPECT_FALSE(r.closed);
        EXPECT_EQ(r.reason, inUse);

        FrmClosing w(nullptr, place());
        showWindow(&w);
        auto *text2 = find<QLineEdit>(&w, QStringLiteral("Text2"));
        typeInto(text2, QStringLiteral("NEXT"));
        msgs->clear();
        msgs->yes();
        cnn().close();
        click(find<QPushButton>(&w, QStringLiteral("Command2")));
        cnn() = db::Connection::open(dataFile());
        EXPECT_EQ(msgs->texts(), QStringList({QStringLiteral("Accept  !!!\rAre you Sure ?"),
                                              QStringLiteral("Financial Year Not Closed: ") + inUse + QStringLiteral(" ???")}));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(text2->text(), QStringLiteral("NEXT"));
        EXPECT_TRUE(common::Cnn().isOpen()) << "the open year was not opened again";
        EXPECT_FALSE(exists(QStringLiteral("NEXT")));
        EXPECT_EQ(masterRows(), master);

        // The other desktop was kept out of nothing: it pays bill 1 in full.
        db::Transaction tx(desk2);
        desk2.exec(QStringLiteral("UPDATE StudentFeestruct SET Paid = Gross WHERE Sno = 1"));
        desk2.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = Amount WHERE Sno = 1"));
        tx.commit();
    }
    const ClosingResult r = close(QStringLiteral("NEXT"));
    ASSERT_TRUE(r.closed) << r.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("NEXT")));
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Sno FROM OpFee ORDER BY Sno")), QStringList({"2", "6"}));
}

// From its check to its end the closing keeps the year to itself: a desktop that opens
// the organisation meanwhile is told why and saves nothing there, and a second closing
// of the same year started meanwhile on another desktop is refused, naming the first.
TEST_F(Closing, NoOtherDesktopComesInWhileTheYearCloses)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    bool looked = false;
    QString opened, second;
    setClosingStepSeam([&](ClosingStep s) {
        if (s != ClosingStep::Copied || looked)
            return;
        looked = true;
        try {
            db::Connection::open(dataFile());
            opened = QStringLiteral("opened");
        } catch (const db::DataFileHeld &e) {
            opened = e.message();
        }
        second = CloseFinancialYear(dataFile(), {QStringLiteral("SECOND"), "01/04/2025", "31/03/2026", {}}, place()).reason;
    });
    const ClosingResult r = close(QStringLiteral("FIRST"));
    ASSERT_TRUE(r.closed) << r.reason.toStdString();
    EXPECT_TRUE(opened.contains(QLatin1String("is being changed as a whole on another desktop (Close Financial Year on "
                                              "DESK-A)")))
        << opened.toStdString();
    EXPECT_EQ(second, QStringLiteral("OPENYEAR is being worked on by Close Financial Year on DESK-A: try again when it is done"));
    EXPECT_FALSE(exists(QStringLiteral("SECOND")));
    EXPECT_EQ(masterRows().size(), 3);
}

// Year Closing beside a school's day (support/SchoolDay.h: other desktops taking,
// correcting and deleting receipts, admitting, promoting and billing): refused in the
// words that say so each time it is tried while they work, and none of their saves is
// refused or lost for it; once they have gone, the new year carries exactly the dues that
// the closing year shows unpaid.
TEST_F(Closing, BesideASchoolsDayItIsRefusedAndClosesOnceTheDayIsOver)
{
    const test::School school = test::makeSchool(cnn());
    test::SchoolDay day(dataFile(), school, {.rounds = 100000, .limit = std::chrono::minutes(10)}); // until it is stopped
    day.start();
    constexpr int kRuns = 5;
    for (int run = 0; run < kRuns && day.running(); ++run) {
        SCOPED_TRACE(run);
        // Each try comes after five more of the desks' saves.
        EXPECT_TRUE(day.waitForSaves({}, 5 * (run + 1))) << "the desks stopped";
        const ClosingResult r = close(QStringLiteral("DAY%1").arg(run));
        EXPECT_FALSE(r.closed);
        EXPECT_TRUE(r.reason == QStringLiteral("OPENYEAR is open on another desktop: close it there first")
                    || r.reason == QStringLiteral("OPENYEAR is open on another desktop (DESK-A): close it there first"))
            << r.reason.toStdString();
        EXPECT_FALSE(exists(QStringLiteral("DAY%1").arg(run)));
    }
    EXPECT_TRUE(day.running()) << "the day ended before the closings did";
    const test::DayRecord &record = day.finish();
    EXPECT_GE(record.saves, 5 * kRuns);
    const QStringList faults = test::schoolMoneyFaults(cnn(), record);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(masterRows().size(), 2);

    const ClosingResult r = close(QStringLiteral("AFTER"));
    ASSERT_TRUE(r.closed) << r.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("AFTER")));
    const QString open = QStringLiteral("SELECT f.Sno, f.Gross, f.Paid FROM StudentFeestruct f WHERE f.Gross > f.Paid "
                                        "AND EXISTS (SELECT 1 FROM StudentFeestructdetail d WHERE d.Sno = f.Sno) ORDER BY f.Sno");
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Sno, Gross, Paid FROM OpFee ORDER BY Sno")), rowsOf(cnn(), open));
    EXPECT_FALSE(rowsOf(y, QStringLiteral("SELECT Sno FROM OpFee")).isEmpty());
}

// Two desktops closing two years of one home at once (this school's and another's) get
// two numbers in the organisation list.
TEST_F(Closing, TwoDesktopsClosingAtOnceGetTwoNumbers)
{
    const QString mainRef = onPostgres() ? main_.database : main_.path;
    const auto refOf = [&](const db::ConnectionInfo &f) { return onPostgres() ? f.database : f.path; };
    const db::ConnectionInfo years[] = {makeDataFile(QStringLiteral("yeara")), makeDataFile(QStringLiteral("yearb"))};
    auto a = startChild(QStringLiteral("Closing.Child"), QStringLiteral("A"),
                        {QStringLiteral("CLOSING_MAIN=") + mainRef, QStringLiteral("CLOSING_YEAR=") + refOf(years[0])});
    auto b = startChild(QStringLiteral("Closing.Child"), QStringLiteral("B"),
                        {QStringLiteral("CLOSING_MAIN=") + mainRef, QStringLiteral("CLOSING_YEAR=") + refOf(years[1])});
    made_ << QStringLiteral("TWO-A") << QStringLiteral("TWO-B");
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardOutput().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardOutput().toStdString();
    const QStringList rows = masterRows();
    ASSERT_EQ(rows.size(), 4);
    QStringList numbers;
    for (const QString &r : rows)
        numbers << r.section(QLatin1Char('|'), 0, 0);
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"1", "7", "8", "9"}));
}

TEST_F(Closing, Child)
{
    if (childRole().isEmpty())
        GTEST_SKIP() << "run by TwoDesktopsClosingAtOnceGetTwoNumbers and AYearThatAKilledClosingLeftGoesAtTheNextClosing";
    const QString mainRef = qEnvironmentVariable("CLOSING_MAIN");
    const QString yearRef = qEnvironmentVariable("CLOSING_YEAR");
    main_ = onPostgres() ? db::ConnectionInfo::postgres(testServer(), mainRef) : db::ConnectionInfo::sqlite(mainRef);
    const db::ConnectionInfo year =
        onPostgres() ? db::ConnectionInfo::postgres(testServer(), yearRef) : db::ConnectionInfo::sqlite(yearRef);
    ClosingPlace p;
    p.dataFile = [this](const QString &name) { return target(name); };
    p.main = main_;
    p.openDataFile = QStringLiteral("YEAR-") + childRole();
    // A closing killed at a step: the process ends there at once, as a killed program.
    const QString killAt = qEnvironmentVariable("CLOSING_KILL_AT");
    if (!killAt.isEmpty())
        setClosingStepSeam([step = killAt.toInt()](ClosingStep s) {
            if (int(s) == step)
                std::_Exit(3);
        });
    const QString name = qEnvironmentVariable("CLOSING_NAME", QStringLiteral("TWO-") + childRole());
    const ClosingResult r = CloseFinancialYear(year, {name, "01/04/2025", "31/03/2026", {}}, p);
    ASSERT_TRUE(r.closed) << r.reason.toStdString();
}

// A closing killed once the new year's file exists (before anything is written in it,
// in the middle of its writing, and as the organisation list takes it) leaves a year
// that is not in the list: the next closing under the name removes it and closes the
// year whole. A whole year of the name, in the list or not, is never removed.
TEST_F(Closing, AYearThatAKilledClosingLeftGoesAtTheNextClosing)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addYear();
    const QString mainRef = onPostgres() ? main_.database : main_.path;
    const QStringList master = masterRows();
    const ClosingStep kills[] = {ClosingStep::Made, ClosingStep::Copied, ClosingStep::Registered};
    for (ClosingStep kill : kills) {
        SCOPED_TRACE(int(kill));
        const QString name = QStringLiteral("HALF%1").arg(int(kill));
        made_ << name;
        const QStringList listed = masterRows();
        // The killed desktop closes a copy of the year of its own (this year is held by
        // this test's connection).
        const db::ConnectionInfo year = makeDataFile(QStringLiteral("killed%1").arg(int(kill)));
        auto child = startChild(QStringLiteral("Closing.Child"), QStringLiteral("K"),
                                {QStringLiteral("CLOSING_MAIN=") + mainRef,
                                 QStringLiteral("CLOSING_YEAR=") + (onPostgres() ? year.database : year.path),
                                 QStringLiteral("CLOSING_NAME=") + name,
                                 QStringLiteral("CLOSING_KILL_AT=%1").arg(int(kill))});
        ASSERT_TRUE(child->waitForFinished(120000));
        ASSERT_EQ(child->exitCode(), 3) << child->readAllStandardOutput().toStdString();
        ASSERT_TRUE(exists(name)) << "the killed closing left its year";
        EXPECT_EQ(masterRows(), listed);

        const ClosingResult r = close(name);
        ASSERT_TRUE(r.closed) << r.reason.toStdString();
        db::Connection y = db::Connection::open(target(name));
        EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Sno, Gross, Paid FROM OpFee ORDER BY Sno")),
                  (QStringList{"1|150000|0", "2|150000|100000", "6|40000|10000"}));
        y.close();
        // Now whole and in the list: refused, and kept.
        EXPECT_EQ(close(name).reason, QStringLiteral("A Data File Named %1 Exists Already ???").arg(name));
        EXPECT_TRUE(exists(name));
    }
    // A data file of the name that no closing marked is no closing's: refused, and kept.
    made_ << QStringLiteral("LOOSE");
    db::Schema::createDataFile(target(QStringLiteral("LOOSE")));
    EXPECT_EQ(close(QStringLiteral("LOOSE")).reason, QStringLiteral("A Data File Named LOOSE Exists Already ???"));
    EXPECT_TRUE(exists(QStringLiteral("LOOSE")));
    EXPECT_EQ(masterRows().size(), master.size() + 3);
}

#ifdef RARIDI_ACCOUNTS_BENCHDATA
// A generated year: every account's opening line in the new year is its closing balance
// in the trial balance by group (group 6 left; the cash account opens with the cash
// book's cash in hand, the rest of group 11 with nothing),
// the open items add up to the open bills and invoices, the opening stock is the stock.
TEST_F(Closing, AGeneratedYearOpensWithItsTrialBalance)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    QString error;
    ASSERT_TRUE(bench::makeVoucherYear(cnn(), 90, 40, &error)) << error.toStdString();
    cnn().exec(QStringLiteral("UPDATE Party SET Acctype = 2 + MOD(Pcode, 12) WHERE Pcode >= 9001"));
    for (int i = 1; i <= 30; ++i) {
        const qint64 gross = 100000 + 1000 * i, paid = (i % 3) * 40000 + i;
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (?, ?, ?)"),
                   {i, QStringLiteral("S%1").arg(i), 9001 + i});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) "
                                  "VALUES (?, ?, ?, 1, ?, ?)"),
                   {i, Date(2024, 4, 1).addDays(i), i, Money::fromPaise(gross), Money::fromPaise(std::min(gross, paid))});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (?, 9005, ?, ?)"),
                   {i, Money::fromPaise(gross), Money::fromPaise(std::min(gross, paid))});
        cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (?, ?, ?, ?, ?)"),
                   {i, Date(2024, 5, 1).addDays(i), 9001 + i, Money::fromPaise(5000 * (i % 4)), Money::fromPaise(2500 * (i % 3))});
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Netrate, mrp, Qty) VALUES (?, ?, ?, ?, ?)"),
                   {i, 1 + i % 3, Money::fromPaise(100 * i), Money::fromPaise(150 * i), double(i % 5) - 1.5 * (i % 2)});
    }
    const auto before = rowHashes(cnn());
    const QList<AccountSum> sums = accountSums(cnn());
    ASSERT_GT(sums.size(), 20);

    const ClosingResult r = close(QStringLiteral("GEN"));
    ASSERT_TRUE(r.closed) << r.reason.toStdString();
    db::Connection y = db::Connection::open(target(QStringLiteral("GEN")));

    QMap<qint64, QString> want;
    auto net = [](Money cr, Money dr) {
        return cr > dr ? QStringLiteral("%1|0").arg((cr - dr).paise()) : QStringLiteral("0|%1").arg((dr - cr).paise());
    };
    for (const AccountSum &a : sums)
        if (a.groupno != 11 && a.pcode != 1 && a.groupno != 6 && a.cr != a.dr)
            want.insert(a.pcode, net(a.cr, a.dr));
    const Money inHand = cashInHandBefore(cnn(), Date(2025, 4, 1));
    if (!inHand.isZero())
        want.insert(1, inHand.isNegative() ? net(-inHand, Money()) : net(Money(), inHand));
    QMap<qint64, QString> got;
    auto lines = y.query(QStringLiteral("SELECT Pcode, Cramount, Dramount, Voucherno FROM Voucherdetail"));
    while (lines.next()) {
        EXPECT_EQ(lines.text(3), QStringLiteral("OPBAL%1").arg(lines.integer(0)));
        got.insert(lines.integer(0), QStringLiteral("%1|%2").arg(lines.money(1).paise()).arg(lines.money(2).paise()));
    }
    EXPECT_EQ(got, want);
    // Each account's opening fields are its line's.
    auto fields = y.query(QStringLiteral("SELECT Pcode, Cropening, Dropening FROM Party WHERE Pcode IN "
                                         "(SELECT Pcode FROM Voucherdetail)"));
    while (fields.next())
        EXPECT_EQ(QStringLiteral("%1|%2").arg(fields.money(1).paise()).arg(fields.money(2).paise()), got.value(fields.integer(0)));

    const auto sum = [](db::Connection &c, const QString &sql) { return c.scalar(sql).toLongLong(); };
    EXPECT_EQ(sum(y, QStringLiteral("SELECT SUM(Gross - Paid) FROM OpFee")),
              sum(cnn(), QStringLiteral("SELECT SUM(Gross - Paid) FROM StudentFeestruct WHERE Gross > Paid")));
    EXPECT_EQ(sum(y, QStringLiteral("SELECT SUM(Payable - Paid) FROM OpSale")),
              sum(cnn(), QStringLiteral("SELECT SUM(Payable - Paid) FROM Sale WHERE Payable > Paid")));
    EXPECT_GT(sum(y, QStringLiteral("SELECT COUNT(*) FROM OpSale")), 0);
    EXPECT_EQ(rowsOf(y, QStringLiteral("SELECT Pno1, Stock, Qty, Netrate, mrp FROM Prodstockopening ORDER BY Pno1")),
              rowsOf(cnn(), QStringLiteral("SELECT Pno1, Stock, Qty, Netrate, mrp FROM Stock WHERE Qty <> 0 ORDER BY Pno1")));
    EXPECT_EQ(rowHashes(cnn()), before) << "the closing year was written";
}
#endif

} // namespace
} // namespace raridi::test
