// Deleting an admission: the refusals, what goes and what stays, the recycle-bin copy
// and the numbers that are never handed out again.
#include "StudentsFixture.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "students/ModSAttendance.h"
#include "tools/Vq_ModDeleRec.h"
#include "support/BooksCheck.h"

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

// Builds one fully stored admission, number 12 on account 345, and runs checks and deletes against
// it, comparing table counts, ledger lines, audit rows and the screen afterwards. Most tests take
// their screen from admitTwelve, which saves through the real admission path and then reopens the
// number, so a delete starts from a stored record and not a new one. Refusals are proved twice
// where both calls are made: checkAdmissionDelete gives the reason in advance, and
// DeleteAdmissionRecord must give the same one by itself. The later tests carry the flow on into
// the recycle bin's restore and into attendance sheets saved between the question and the delete.
class AdmissionDelete : public StudentsTest {
protected:
    // Admission 12 with account 345, a fee demand, documents, a bill, a photo and the
    // cash line that a payment at admission would have posted.
    AdmissionScreen admitTwelve()
    {
        AdmissionScreen s = openNew();
        ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("12"));
        fill(s);
        // Replaces the account number of the new screen with a fixed one, so the tests can look
        // for Pcode 345 in Party and in the ledger.
        s.accountCode = 345;
        s.documents = {{"BIRTH CERTIFICATE", 1}};
        s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(500), 501, Money()}};
        s.photo = QByteArray("photo");
        s.photoFlag = true;
        s.billEntry = {QStringLiteral("3"), QStringLiteral("01/03/2024"), QString(), QString(), QStringLiteral("80"),
                       {}, 0, {}, 0};
        // Has to run before the save: it takes the bill typed into billEntry onto the screen's
        // list, and an empty result means the entry was not refused.
        EXPECT_FALSE(AddOpeningBalanceLine(common::Cnn(), s).has_value());
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
        // Written by hand after the save, on account 1 but under the admission's voucher number
        // FEE12. It lets a test see whether the delete clears lines by voucher and not just by the
        // student's own account.
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) "
                                  "VALUES ('SFEE12', '2024-06-15', 'FEE12', 1, 10000, 0, 'Admission Fee')"));
        cnn().exec(QStringLiteral("INSERT INTO Userlog (Rectype, Recno, Action) VALUES ('Other', '1', 'Created')"));
        // Number 12 is stored by now, so entering it again turns the screen from a new admission
        // into the existing one. Without this step isNew would not be false, as the delete tests
        // need.
        ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("12"));
        return s;
    }
    // Tells whether the data file has the table with these columns. The condition 1 = 0 returns no
    // rows, so the query only has to resolve the names; a db::Error is taken to mean that one of
    // them is missing.
    bool hasTable(const QString &table, const QString &columns)
    {
        try {
            cnn().query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns, table));
            return true;
        } catch (const db::Error &) {
            return false;
        }
    }
};

TEST_F(AdmissionDelete, AdmissionTwelveWithAccount345)
{
    AdmissionScreen s = admitTwelve();
    ASSERT_FALSE(s.isNew);
    ASSERT_EQ(s.accountCode, 345);
    const bool discounts = hasTable(QStringLiteral("FeeDiscountmaster"), QStringLiteral("Admissionno, Feeno"));
    // The discount row is added only where its table exists, and the same flag later decides
    // whether the recycle-bin copy must hold it.
    if (discounts)
        cnn().exec(QStringLiteral("INSERT INTO FeeDiscountmaster (Admissionno, Feeno) VALUES (12, 501)"));
    const qint64 binBefore = rows(QStringLiteral("DeleRec"));

    EXPECT_FALSE(checkAdmissionDelete(common::Cnn(), s).has_value());
    const AdmissionOutcome o = DeleteAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();

    for (const char *table : {"Documentdetail", "AdmissionFeedetail", "Admissionfee", "Admission"})
        EXPECT_EQ(rows(QString::fromLatin1(table), QStringLiteral("Admissionno = 12")), 0) << table;
    if (discounts) {
        EXPECT_EQ(rows(QStringLiteral("FeeDiscountmaster"), QStringLiteral("Admissionno = 12")), 0);
    }
    EXPECT_EQ(rows(QStringLiteral("Party"), QStringLiteral("Pcode = 345")), 0);
    EXPECT_TRUE(ledger().isEmpty()); // the student's line and the cash line
    EXPECT_EQ(auditRows().last(), QStringLiteral("Admission|12|Deleted"));
    // The opening bill and the photo outlive the admission under number 12. This is why that
    // number must stay closed to later students.
    EXPECT_EQ(rows(QStringLiteral("Openingbalance"), QStringLiteral("Admissionno = 12")), 1);
    EXPECT_EQ(rows(QStringLiteral("Spic"), QStringLiteral("Sno = '12'")), 1);

    ASSERT_EQ(rows(QStringLiteral("DeleRec")), binBefore + 1);
    // Exactly one entry was just added to the bin, so the highest Sno is taken as the one this
    // delete wrote.
    const qint64 sno = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    const std::optional<common::RecycleEntry> entry = common::readRecycleEntry(cnn(), sno);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->location, QStringLiteral("STUDENT ADMISSION"));
    EXPECT_EQ(entry->recordNo, QStringLiteral("12"));
    ASSERT_EQ(entry->master.rows.size(), 1u);
    QStringList held;
    // Each detail table becomes a name and row count, such as Party:1. Comparing the whole list
    // also fixes the order of the tables in the copy, with the account last.
    for (const common::RecycleTable &t : entry->details)
        held << t.table + QLatin1Char(':') + QString::number(t.rows.size());
    QStringList expected{"Documentdetail:1", "AdmissionFeedetail:1", "Admissionfee:1"};
    if (discounts)
        expected << QStringLiteral("FeeDiscountmaster:1");
    expected << QStringLiteral("Party:1");
    EXPECT_EQ(held, expected);
    const common::RecycleTable &party = entry->details.back();
    // The column is found by name, ignoring case, so the check depends neither on column order nor
    // on how the database spells it. A missing column leaves -1, which the assertion stops before
    // it is used as an index.
    int pcode = -1;
    for (int i = 0; i < party.fields.size(); ++i)
        if (party.fields[i].compare(QStringLiteral("Pcode"), Qt::CaseInsensitive) == 0)
            pcode = i;
    ASSERT_GE(pcode, 0);
    EXPECT_EQ(party.rows[0].at(pcode), QStringLiteral("345"));

    // The numbers the bill and photo stay under never pass to a new student.
    QString holder;
    // No Admission row holds 12 any more, yet the reservation must still fail. The holder text
    // shows that the number is refused as a deleted one and not as one in use.
    EXPECT_FALSE(common::ReserveEnteredNumber(QStringLiteral("Admissionno"), QStringLiteral("Admission"),
                                              QStringLiteral("12"), &holder, cnn()));
    EXPECT_EQ(holder, QStringLiteral("(DELETED)"));
    EXPECT_FALSE(common::ReserveEnteredNumber(QStringLiteral("Pcode"), QStringLiteral("Party"), QStringLiteral("345"),
                                              &holder, cnn()));
    // The screen shows the next new number.
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(s.admissionNo, QStringLiteral("13")); // after the number its bill and photo stay under
    EXPECT_NE(s.accountCode, 345);
    // The kept bill still exists in storage, but the screen has moved on to a new student and must
    // not show it.
    EXPECT_EQ(billCount(s), 0);
}

TEST_F(AdmissionDelete, AFailingRecycleBinCopyDeletesNothing)
{
    AdmissionScreen s = admitTwelve();
    const QStringList ledgerBefore = ledger();
    const QStringList auditBefore = auditRows();
    // The probe is called with the name of each step and throws at the recycle one, standing in
    // for a copy that cannot be written.
    setSaveStepProbe([](const QString &step) {
        if (step == QLatin1String("recycle"))
            throw db::Error(QStringLiteral("recycle bin full"));
    });
    const AdmissionOutcome o = DeleteAdmissionRecord(common::Cnn(), s);
    // Cleared straight after the call, before any expectation, so the throwing probe cannot reach
    // a later save or delete.
    setSaveStepProbe({});
    EXPECT_EQ(o.status, AdmissionOutcome::Failed);
    // The error's own text follows the fixed heading after a carriage return, so the clerk sees
    // the cause as well.
    EXPECT_EQ(o.refusal.message, QStringLiteral("Admission Not Deleted ???\rrecycle bin full"));
    // Every count is still 1, so a failed copy leaves no table partly deleted, whichever order the
    // steps ran in.
    for (const char *table : {"Documentdetail", "AdmissionFeedetail", "Admissionfee", "Admission"})
        EXPECT_EQ(rows(QString::fromLatin1(table), QStringLiteral("Admissionno = 12")), 1) << table;
    EXPECT_EQ(rows(QStringLiteral("Party"), QStringLiteral("Pcode = 345")), 1);
    EXPECT_EQ(ledger(), ledgerBefore);
    EXPECT_EQ(auditRows(), auditBefore);
    // The screen stays on the stored admission after the failure; only a completed delete moves it
    // to a new number.
    EXPECT_EQ(s.admissionNo, QStringLiteral("12"));
    EXPECT_FALSE(s.isNew);
}

TEST_F(AdmissionDelete, AChangeOfAnAdmissionDeletedMeanwhileIsRefused)
{
    // Two screens hold the same admission. This one goes stale when the other deletes it, and
    // still has isNew false, so its save is a change and not a new admission.
    AdmissionScreen kept = admitTwelve();
    AdmissionScreen other;
    OpenAdmissionView(common::Cnn(), other, QStringLiteral("12"));
    ASSERT_EQ(DeleteAdmissionRecord(common::Cnn(), other).status, AdmissionOutcome::Done);
    kept.studentName = QStringLiteral("CHANGED");
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), kept);
    EXPECT_EQ(o.status, AdmissionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Admission No. 12 Not Found ???"));
    // The refused change must not bring the pupil back by inserting her row again, nor recreate
    // her account.
    EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
    EXPECT_EQ(rows(QStringLiteral("Party"), QStringLiteral("Pcode = 345")), 0);
}

TEST_F(AdmissionDelete, ReceiptsOrDemandBillsRefuseTheDelete)
{
    const bool money = hasTable(QStringLiteral("[Money]"), QStringLiteral("Sno, Admissionno"));
    const bool bills = hasTable(QStringLiteral("StudentFeestruct"), QStringLiteral("Sno, Admissionno"));
    AdmissionScreen s = admitTwelve();
    // Without the receipt and bill tables there is nothing to refuse for.
    EXPECT_FALSE(AdmissionHasMoneyReceipts(cnn(), QStringLiteral("12")) && !money);
    // This fails only if bills are reported while their table is absent. Where the table exists it
    // passes whatever the answer, so the real check is left to the cases below.
    EXPECT_FALSE(AdmissionHasDemandBills(cnn(), QStringLiteral("12")) && !bills);
    if (!money || !bills)
        GTEST_SKIP() << "the receipt and demand bill tables are not in this build's data file";

    struct Case {
        const char *insert;
        const char *message;
    };
    for (const Case &c : std::vector<Case>{
             {"INSERT INTO StudentFeestruct (Sno, Admissionno) VALUES (1, 12)",
              "Cannot Remove ! Demand Bills Exists ???\rFirst Remove All Demand Bills"},
             {"INSERT INTO [Money] (Sno, Admissionno) VALUES (1, 12)",
              "Cannot Remove ! Money Transaction Exists ???\rFirst Remove All Money Receipts !!!"}}) {
        SCOPED_TRACE(c.message);
        // Rows are not removed between cases. The second case therefore runs with the demand bill
        // still stored and expects the money message, which shows that receipts are reported ahead
        // of bills.
        cnn().exec(QString::fromLatin1(c.insert));
        auto r = checkAdmissionDelete(common::Cnn(), s);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, QString::fromLatin1(c.message));
        EXPECT_EQ(r->focus, AdmissionField::AdmissionNo);
        const AdmissionOutcome o = DeleteAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Refused);
        EXPECT_EQ(o.refusal.message, QString::fromLatin1(c.message));
        EXPECT_EQ(rows(QStringLiteral("Admission")), 1);
    }
}

// Any ledger line on the student's account besides the admission fee's own refuses the
// delete, with the account master's refusal: the account goes with the admission.
TEST_F(AdmissionDelete, OtherLedgerLinesOnTheStudentsAccountRefuseTheDelete)
{
    leaveBooksUnchecked("her account's other ledger lines are written by hand, of no document");
    AdmissionScreen s = admitTwelve();
    struct Case {
        const char *name;
        const char *line; // Voucherno, Pcode, Dramount, Cramount
    };
    // Each text is spliced into the INSERT as its first four values. The last case matters most:
    // FEE13 is an admission fee too, but only this admission's own FEE12 is exempt, so the voucher
    // number must match in full.
    const Case cases[] = {
        {"a voucher's credit", "'JV7', 345, 0, 100000"},
        {"a sale's debit", "'SALE3', 345, 30000, 0"},
        {"a line of another admission fee", "'FEE13', 345, 100, 0"},
    };
    const QString refusal = QStringLiteral("Party Account In Use By Ledger Record, Delete Not Allowed ???");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Pcode, Dramount, Cramount, Mdate) VALUES (%1, "
                                  "'2024-06-15')")
                       .arg(QString::fromLatin1(c.line)));
        const auto r = checkAdmissionDelete(common::Cnn(), s);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, refusal);
        EXPECT_EQ(r->focus, AdmissionField::AdmissionNo);
        const AdmissionOutcome o = DeleteAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Refused);
        EXPECT_EQ(o.refusal.message, refusal);
        EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = 12")), 1);
        EXPECT_EQ(rows(QStringLiteral("Party"), QStringLiteral("Pcode = 345")), 1);
        // A refusal must also leave no copy in the recycle bin, or a restore could offer a pupil
        // who was never deleted.
        EXPECT_EQ(rows(QStringLiteral("DeleRec")), 0);
        // Keeps only the lines of FEE12, so a line left from one case cannot cause the refusal
        // expected in the next.
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno <> 'FEE12'"));
    }
    // The admission fee's own line (and the cash line on account 1) do not hold it.
    EXPECT_FALSE(checkAdmissionDelete(common::Cnn(), s).has_value());
}

// An admission back from the recycle bin comes with its admission-fee line and the line
// of her opening due: the rows, the account and the ledger are as before the delete.
TEST_F(AdmissionDelete, ARestoredAdmissionPostsItsAdmissionFeeAgain)
{
    AdmissionScreen s = admitTwelve();
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Pcode = 1")); // the fixture's own cash line
    const QStringList ledgerBefore = ledger();
    // The two lines left are the admission fee and the opening due, both posted by the save
    // itself.
    ASSERT_EQ(ledgerBefore.size(), 2);
    // Gives the row count of each admission table and the name on account 345. Reading the name by
    // that code means the account must return under its old number.
    auto snapshot = [&] {
        QStringList out;
        for (const char *table : {"Admission", "Admissionfee", "AdmissionFeedetail", "Documentdetail"})
            out << QString::fromLatin1(table) + QLatin1Char(':')
                       + QString::number(rows(QString::fromLatin1(table), QStringLiteral("Admissionno = 12")));
        out << cnn().scalar(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 345")).toString();
        return out;
    };
    const QStringList before = snapshot();
    ASSERT_EQ(DeleteAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    // The ledger must be seen empty here; otherwise the equal ledger at the end could come from
    // lines the delete had left behind.
    ASSERT_TRUE(ledger().isEmpty());
    const qint64 sno = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    const tools::RestoreOutcome r = tools::restoreRecycleEntry(cnn(), sno);
    ASSERT_EQ(r.status, tools::RestoreOutcome::Restored) << r.message.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ledger(), ledgerBefore);
}

// The question named the sheets that mark her; another desktop marks her on one more
// before the clerk's Yes reaches the delete: the delete is refused in words and takes
// nothing, for the clerk agreed to lose only what she was told; asked again (the sheets
// as they now stand) she is deleted with all of them.
TEST_F(AdmissionDelete, APupilMarkedOnAnotherSheetAfterTheQuestionIsNotDeleted)
{
    const qint64 neha = admit(QStringLiteral("NEHA"));
    // Saves one attendance sheet for class 2, section 1, dated by its number: sheet 1 falls on
    // 17/06/2024 and sheet 2 on 18/06/2024. The pupils are read afresh at each call.
    const auto mark = [&](int sheet) {
        AttendanceSheet a;
        a.number = QString::number(sheet);
        a.serialDate = a.attendanceDate = QStringLiteral("%1/06/2024").arg(16 + sheet);
        a.className = QStringLiteral("II");
        a.classCode = QStringLiteral("2");
        a.sectionCode = QStringLiteral("1");
        a.rows = FillAttendanceStudents(cnn(), 2, 1);
        ASSERT_EQ(SaveAttendanceSheet(cnn(), a, true).status, AttendanceOutcome::Saved);
    };
    mark(1);
    // Taken between the two marks, so it holds sheet 1 alone, as the clerk's question would have
    // named it.
    const PupilSheetLines named = pupilSheetLines(cnn(), neha);
    EXPECT_EQ(named.attendance, std::vector<qint64>{1});
    mark(2); // on another desktop, meanwhile
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(neha));
    // The screen was opened after the second mark, so it is not out of date itself. The refusal
    // comes from comparing the sheets passed in, {1}, with those now stored, {1, 2}.
    const AdmissionOutcome refused = DeleteAdmissionRecord(common::Cnn(), s, named);
    EXPECT_EQ(refused.status, AdmissionOutcome::Refused);
    EXPECT_EQ(refused.refusal.message,
              QStringLiteral("Student NEHA was marked on a sheet on another desktop meanwhile: delete her again ???"));
    EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {neha}), 1);
    EXPECT_EQ(rows(QStringLiteral("SAttendancedetail"), QStringLiteral("Admissionno = ?"), {neha}), 2);

    OpenAdmissionView(common::Cnn(), s, QString::number(neha));
    // The sheets are read again in the call itself, so the list matches what is stored and the
    // delete goes through.
    EXPECT_EQ(DeleteAdmissionRecord(common::Cnn(), s, pupilSheetLines(cnn(), neha)).status, AdmissionOutcome::Done);
    EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {neha}), 0);
    EXPECT_EQ(rows(QStringLiteral("SAttendancedetail")), 0);
    // The sheets themselves remain. Only her lines go, and since she was the only pupil on them,
    // each sheet's item count must fall to 0.
    EXPECT_EQ(column(QStringLiteral("SELECT Nitem FROM SAttendance ORDER BY Sno")), QStringList({"0", "0"}));
}

} // namespace
} // namespace raridi::test
