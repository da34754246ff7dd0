// A year of demand bills for the outstanding and demand bill reports (BenchData.h).

#include "BenchData.h"
#include "common/AppState.h"
#include "fees/DemandBills.h"
#include "fees/ModClassfeestruct.h"

namespace raridi::bench {

bool runDemandBills(db::Connection &cnn, const SchoolData &school, int months, QString *error)
{
    const fees::BillSettings settings = fees::readBillSettings(cnn);
    for (qint64 cls : school.classes) {
        std::vector<qint64> students;
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM Admission WHERE Classcode = ? ORDER BY Admissionno"),
                            {cls});
        while (rs.next())
            students.push_back(rs.integer(0));
        for (int month = 1; month <= months; ++month) {
            fees::RunRequest r;
            r.classCode = cls;
            r.feeMonth = month;
            r.feeMonthName = cnn.scalar(QStringLiteral("SELECT Feemonthname FROM Feemonth WHERE Feemonthno = ?"), {month})
                                 .toString();
            r.billDate = Date(2024, 4, 5).addMonths(month - 1);
            r.dueDate = r.billDate.addDays(10);
            const fees::StructureLines s =
                fees::ReadClassFeeStructureLines(cnn, cls, month, fees::FallbackOrder::DemandBill);
            for (const fees::FeeLine &l : s.lines)
                r.lines.push_back({l.feeno, l.particulars, l.amount, {}, {}, {}});
            // The run's transactions per student inside one of the run's own: the same
            // bills, the data file written once per run.
            db::Transaction tx(cnn);
            const fees::RunOutcome out =
                fees::saveDemandBillRun(cnn, settings, r, fees::loadRunSources(cnn, students, cls, month));
            if (!out.error.isEmpty()) {
                if (error)
                    *error = out.error;
                return false;
            }
            tx.commit();
        }
    }
    return true;
}

bool makeBilledYear(db::Connection &cnn, SchoolData &school, int months, QString *error)
{
    makeFeeMonths(cnn, months);
    makeMonthlyStructures(cnn, school);
    if (!runDemandBills(cnn, school, months, error))
        return false;
    // Payments as the receipts leave them on the lines and bills: a third paid in full,
    // a third in part, a line over-paid here and there, a bill without Paid.
    db::Transaction tx(cnn);
    cnn.execScript(QStringLiteral(
        "UPDATE StudentFeestructdetail SET Paid = Amount WHERE MOD(Sno, 3) = 0;"
        "UPDATE StudentFeestructdetail SET Paid = Amount / 2 WHERE MOD(Sno, 3) = 1;"
        "UPDATE StudentFeestructdetail SET Paid = Amount + 1000 WHERE MOD(Sno, 7) = 2 AND MOD(Lineid, 5) = 0;"
        "UPDATE StudentFeestruct SET Paid = (SELECT COALESCE(SUM(d.Paid), 0) FROM StudentFeestructdetail d "
        "  WHERE d.Sno = StudentFeestruct.Sno);"
        "UPDATE StudentFeestruct SET Paid = NULL WHERE MOD(Sno, 50) = 7;"
        // Every tenth student owes a bill from the year before.
        "INSERT INTO OpFee (Sno, Sdate, Duedate, Admissionno, Classcode, Feemonth, Gross, Paid) "
        "  SELECT Sno + 1000000, Sdate, Duedate, Admissionno, Classcode, Feemonth, Gross, Gross / 4 "
        "  FROM StudentFeestruct WHERE MOD(Admissionno, 10) = 0 AND Feemonth = 1;"
        // ... and the pupil's open item of it, as the closing writes it (one head).
        "INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid) "
        "  SELECT f.Sno, f.Sdate, f.Duedate, f.Admissionno, a.Pcode, f.Gross, f.Feemonth, 0, 'M', f.Paid "
        "  FROM OpFee f LEFT JOIN Admission a ON a.Admissionno = f.Admissionno;"));
    // An invoice to every fifth student, a third of them paid.
    cnn.exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) SELECT Admissionno, ?, Pcode, "
                            "50000 + Admissionno, MOD(Admissionno, 3) * 25000 FROM Admission WHERE MOD(Admissionno, 5) = 0"),
             {Date(2024, 5, 2)});
    tx.commit();
    return true;
}

} // namespace raridi::bench
