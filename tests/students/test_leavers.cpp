// The numbers of pupils who are gone: a pupil who left is dropped from Admission by the
// year closing, a removed one by the delete, yet rows of theirs stay under the number in
// other tables. A new pupil is numbered after every number still on file and never takes
// a gone pupil's number, offered or typed.
#include "StudentsFixture.h"
#include "support/BooksCheck.h"

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class LeaverNumbers : public StudentsTest {};

TEST_F(LeaverNumbers, ANewPupilTakesANumberAfterEveryNumberOnFileAndNoneOfAGonePupilsRows)
{
    leaveBooksUnchecked("a leaver's rows are written by hand and his admission deleted by hand");
    struct Case {
        const char *kept;   // what of his stays under his number
        const char *words;  // as the refusal names it
        const char *sql;    // the row, under number ?
    };
    const Case cases[] = {
        {"admission fee", "admission fee", "INSERT INTO Admissionfee (Admissionno, Nitems, Total, NetAmount, Paid) VALUES (?, 1, 243200, 243200, 0)"},
        {"bus place", "bus place", "INSERT INTO Busstudent (Sno, Admissionno, Busstop, Charge) VALUES (1, ?, 1, 120000)"},
        {"fee discount", "fee discount", "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper) VALUES (?, 501, 100)"},
        {"library card", "library card", "INSERT INTO Library (Cardno, Admissionno) VALUES (9, ?)"},
        {"carried bill", "bills carried from last year", "INSERT INTO OpFee (Sno, Admissionno, Gross, Paid) VALUES (6, ?, 1488750, 0)"},
        {"photo", "photo", "INSERT INTO Spic (Sno) VALUES (CAST(? AS VARCHAR(20)))"},
        {"old dues on his account", "opening balance bills",
         "INSERT INTO Openingbalance (Sno, Admissionno, Pcode, Cramount, Dramount, Type, Paid) "
         "SELECT 3, Admissionno, Pcode, 0, 49900, 'S', 0 FROM Admission WHERE Admissionno = ?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kept);
        const qint64 kept = admit(QStringLiteral("ASHA"));
        const qint64 gone = admit(QStringLiteral("RAVI"));
        ASSERT_EQ(gone, kept + 1);
        cnn().exec(QString::fromLatin1(c.sql), {gone});
        // Gone from Admission, as the closing drops a pupil who left.
        cnn().exec(QStringLiteral("DELETE FROM Admission WHERE Admissionno = ?"), {gone});
        const QString table = QString::fromLatin1(c.sql).section(QLatin1Char(' '), 2, 2);
        const QStringList keptRows = column(QStringLiteral("SELECT COUNT(*) FROM ") + table);

        // Offered: the number after his.
        AdmissionScreen s = openNew();
        EXPECT_EQ(s.admissionNo, QString::number(gone + 1));
        EXPECT_TRUE(s.feeLines.empty());

        // Typed: refused in words, not held; the save refused too, writing nothing.
        QString holder;
        EXPECT_FALSE(ChangeAdmissionNo(common::Cnn(), s, QString::number(gone), &holder));
        const QString refusal = QStringLiteral("Admission No. %1 belongs to a pupil who left or was removed: his %2 stand "
                                               "under it. A new pupil takes another number ???")
                                    .arg(gone)
                                    .arg(QString::fromLatin1(c.words));
        EXPECT_EQ(s.numberRefusal, refusal);
        EXPECT_EQ(rows(QStringLiteral("XXX"), QStringLiteral("Sno = ?"), {QStringLiteral("Admission%1").arg(gone)}), 0);
        fill(s);
        s.studentName = QStringLiteral("NEHA");
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Refused);
        EXPECT_EQ(o.refusal.message, refusal);
        EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {gone}), 0);
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ") + table), keptRows);

        // The number offered again is saved as the new pupil's, with none of his rows.
        ChangeAdmissionNo(common::Cnn(), s, QString::number(gone + 1));
        fill(s);
        s.studentName = QStringLiteral("NEHA");
        ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done) << s.numberRefusal.toStdString();
        EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ? AND Studentname = 'NEHA'"), {gone + 1}), 1);
        CloseAdmissionScreen(common::Cnn(), s);
    }
}

// A number retired by a delete counts as on file: the next pupil is numbered after it,
// though nothing else stands under it and lower numbers are free.
TEST_F(LeaverNumbers, ARetiredNumberAboveTheRestIsNeverOfferedAgainNorAnyBelowIt)
{
    AdmissionScreen s = openNew();
    ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("40"));
    fill(s);
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    CloseAdmissionScreen(common::Cnn(), s);
    AdmissionScreen d;
    OpenAdmissionView(common::Cnn(), d, QStringLiteral("40"));
    ASSERT_EQ(DeleteAdmissionRecord(common::Cnn(), d).status, AdmissionOutcome::Done);
    EXPECT_EQ(d.admissionNo, QStringLiteral("41"));
}

} // namespace
} // namespace raridi::test
