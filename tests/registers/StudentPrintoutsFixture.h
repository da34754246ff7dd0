#pragma once
// The special reports' school: RegistersFixture.h's students with a financial year,
// two fee months, fee heads, demand bills, admission fees, money receipts and bus
// services, chosen so that each printout's conditions and boundaries show:
//
//   heads 501 TUITION, 502 TRANSPORT, 503 PUPIL, 504 ADMISSION; settings: transport
//   502, tuition 501, pupil 503; fee columns Fee1 501, Fee3 502, Fee4 -5, Fee5 501.
//   months 1 APRIL 2024, 2 MAY 2024.
//   bills 101 ASHA Apr paid; 102 RAVI Apr 1500 of which 500 paid; 103 ODD May dated
//   31/05 unpaid; 104 KIM May Paid never written; 105 GHOST (no class row) May;
//   106 student 99 (no record) Apr dated 06/05; 107 ASHA May transport, paid.
//   admission fees: ASHA paid, RAVI 500 of which 200 paid.
//   receipts 1 (03/05 ASHA), 2 (04/05 RAVI, written under class VI), 3 (10/05 KIM,
//   two items with a tuition line each), 4 (20/04 ASHA), 5 (31/05 ODD), 6 (25/04 RAVI,
//   the earlier receipt of bill 102 though numbered later).
//   classes listed VI, V, O'NEIL (Corder); class 4 "OLD CLASS" not listed.

#include "RegistersFixture.h"

#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "output/DefaultLayouts.h"
#include "output/PrintStyles.h"
#include "report/DataTable.h"

#include <QDir>
#include <QProcess>

namespace raridi::test {

class StudentPrintoutsTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
        home = tempDir() + QStringLiteral("/home");
        QDir().mkpath(home);
        common::app().appPath = home;
        output::installDefaultLayouts(output::reportFolder(cnn()));
        // The rows a new organisation gets (the settings row among them), then its year.
        accounts::writeStarterRows(cnn());
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Cropening, Dropening) VALUES (501, 'TUITION FEE', 0, 0), "
            "(502, 'TRANSPORT FEE', 0, 0), (503, 'PUPIL FEE', 0, 0), (504, 'ADMISSION FEE', 0, 0);"
            "UPDATE Raridi SET TransportFeeno = 502, TutionFeeAcc = 501, Pupilsfeeno = 503, Fee1 = 501, Fee2 = 0, "
            "Fee3 = 502, Fee4 = -5, Fee5 = 501, Fee6 = NULL, Fee7 = 0, Fee8 = 0, Fee9 = 0, Fee10 = 0, Fee11 = 0, "
            "Fee12 = 0, Fee13 = 0, Fee14 = 0, Fee15 = 0, Fee16 = 0, Fee17 = 0, Fee18 = 0, Fee19 = 0, Fee20 = 0;"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES "
            "(1, 'APRIL 2024', '2024-04-01', '2024-04-30'), (2, 'MAY 2024', '2024-05-01', '2024-05-31');"
            "UPDATE Class SET Corder = 2, Status = 0 WHERE Classcode = 1;"
            "UPDATE Class SET Corder = 1, Status = 0 WHERE Classcode = 2;"
            "UPDATE Class SET Corder = 3, Status = 0 WHERE Classcode = 3;"
            "INSERT INTO Class (Classcode, Class, Status, Corder) VALUES (4, 'OLD CLASS', 1, 0);"
            "UPDATE Admission SET Admissiondate = '2024-05-31' WHERE Admissionno = 5;"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, Nitems, Total, Discount, "
            "Gross, Paid, Remarks) VALUES "
            "(101, '2024-04-01', 1, 1, 1, '2024-04-10', 2, 150000, 0, 150000, 150000, ''), "
            "(102, '2024-04-01', 2, 1, 1, '2024-04-10', 2, 150000, 0, 150000, 50000, ''), "
            "(103, '2024-05-31', 5, 2, 2, '2024-06-10', 2, 120000, 0, 120000, 0, ''), "
            "(104, '2024-05-02', 8, 3, 2, '2024-05-10', 1, 80000, 0, 80000, NULL, ''), "
            "(105, '2024-05-05', 6, 99, 2, '2024-05-10', 1, 100000, 0, 100000, 0, ''), "
            "(106, '2024-05-06', 99, 1, 1, '2024-05-10', 1, 50000, 0, 50000, 0, ''), "
            "(107, '2024-05-01', 1, 1, 2, '2024-05-10', 1, 30000, 0, 30000, 30000, '');"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, Amount, Paid) VALUES "
            "(101, 501, 120000, 120000, 120000), (101, 502, 30000, 30000, 30000), (102, 501, 120000, 120000, 50000), "
            "(102, 502, 30000, 30000, 0), (103, 501, 100000, 100000, 0), (103, 502, 20000, 20000, 0), "
            "(104, 501, 80000, 80000, 0), (105, 501, 100000, 100000, 0), (106, 501, 50000, 50000, 0), "
            "(107, 502, 30000, 30000, 30000);"
            "INSERT INTO Admissionfee (Admissionno, Nitems, Total, Discount, Gross, NetAmount, Paid) VALUES "
            "(1, 1, 50000, 0, 50000, 50000, 50000), (2, 1, 50000, 0, 50000, 50000, 20000);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (1, 504, 50000, 50000), (2, 504, 50000, 20000);"
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Amount) VALUES "
            "(1, '2024-05-03', 1, 1, 150000), (2, '2024-05-04', 2, 2, 70000), (3, '2024-05-10', 8, 3, 10000), "
            "(4, '2024-04-20', 1, 1, 30000), (5, '2024-05-31', 5, 2, 21000), (6, '2024-04-25', 2, 1, 10000);"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (1, 101, 'M', 150000), (2, 102, 'M', 50000), "
            "(2, 2, 'A', 20000), (3, 104, 'M', 5000), (3, 8, 'OS', 5000), (4, 107, 'M', 30000), (5, 103, 'M', 21000), "
            "(6, 102, 'M', 10000);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (1, 101, 'M', 501, 120000), "
            "(1, 101, 'M', 502, 30000), (2, 102, 'M', 501, 50000), (2, 2, 'A', 504, 20000), (3, 104, 'M', 501, 5000), "
            "(3, 8, 'OS', 501, 5000), (4, 107, 'M', 502, 30000), (5, 103, 'M', 502, 20000), (5, 103, 'M', 503, 1000), "
            "(6, 102, 'M', 501, 10000);"
            "INSERT INTO Classfeestruct (Sno, Class, Feemonth) VALUES (1, 1, 1), (2, 1, 2);"
            "INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (2, 501, 130000), (1, 501, 120000);"
            // ASHA's second service starts in May at another charge: the one in force.
            "UPDATE Busstudent SET Charge = 30000, Fromdate = '2024-05-15' WHERE Sno = 2;"));
    }

    static QStringList column(const report::DataTable &t, const QString &name)
    {
        QStringList out;
        const int c = t.columnIndex(name);
        for (int r = 0; r < t.rows.size(); ++r)
            out << t.cell(r, c).toString();
        return out;
    }
    // The named cells of row r, joined by "|" ("null" for an empty one).
    static QString cells(const report::DataTable &t, int r, const QStringList &names)
    {
        QStringList out;
        for (const QString &n : names) {
            const QVariant v = t.cell(r, t.columnIndex(n));
            out << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        return out.join(QLatin1Char('|'));
    }
    static qint64 sum(const report::DataTable &t, const QString &name)
    {
        qint64 s = 0;
        const int c = t.columnIndex(name);
        for (int r = 0; r < t.rows.size(); ++r)
            s += t.cell(r, c).toLongLong();
        return s;
    }
    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString reportsDir()
    {
        const QString dir = reportsDir();
        QDir().mkpath(dir);
        return dir;
    }

    QString home;
};

} // namespace raridi::test
