// The masters an admission names beyond her session, medium, class and section (her city,
// caste, blood group, parents' qualifications, the documents she gave, the fee heads of
// her fee lines ...): one deleted on another desktop since the screen listed it is refused
// at the save in words that name it, the keyboard sent to its box, and nothing of her is
// written. And the pupil herself: kept while her library card, a book issue, an attendance
// sheet, a promotion or a transfer names her, and named by none of those once deleted.

#include "StudentsFixture.h"

#include "library/ModAuthorPublisher.h"
#include "library/ModLibraryMem.h"
#include "stock/sale/ModSale.h"
#include "support/DocumentMeet.h"
#include "students/ModSAttendance.h"
#include "students/ModStudentAdmission.h"
#include "students/ModStudentPromotion.h"
#include "students/ModTransferout.h"

#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

// Adds the library's references to the students' fixture; the refusals that name a library card or
// a book issue depend on them.
class AdmissionMasters : public StudentsTest {
protected:
    void SetUp() override
    {
        // Must come first: the base SetUp empties the references, so a registration made before it
        // would be lost.
        StudentsTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked again
        // here before anything else is done.
        if (IsSkipped())
            return;
        // The library's uses of the pupil, as the program registers them with its screens.
        library::registerLibraryReferences();
    }
};

// Each case inserts a master, opens a screen, chooses the master on it and deletes the row before
// saving, so the screen still holds a code and a name that the data file no longer has. The save
// must notice this by itself, and it must name the right master and the right box.
TEST_F(AdmissionMasters, AMasterDeletedSinceTheScreenListedItTakesNoPupil)
{
    // One line per kind of master. The codes 90 and 91 are used by none of the fixture's rows, so
    // inserting and deleting them leaves the seeded masters alone.
    const struct {
        const char *row;    // the master row the screen listed (code 90)
        const char *remove; // its deletion on another desktop
        // Puts the master's code and name on the screen after fill(), so that the deleted master
        // is the one thing that differs from an admission that admit() can save.
        std::function<void(AdmissionScreen &)> choose;
        const char *refusal;
        AdmissionField box;
    } cases[] = {
        {"INSERT INTO City (Citycode, City) VALUES (90, 'GAYA')", "DELETE FROM City WHERE Citycode = 90",
         [](AdmissionScreen &s) {
             s.cityCode = 90;
             s.cityName = QStringLiteral("GAYA");
         },
         "City GAYA was deleted on another desktop meanwhile ???", AdmissionField::City},
        {"INSERT INTO Caste (CasteCode, Caste) VALUES (90, 'GENERAL')", "DELETE FROM Caste WHERE CasteCode = 90",
         [](AdmissionScreen &s) {
             s.casteCode = 90;
             s.casteName = QStringLiteral("GENERAL");
         },
         "Caste GENERAL was deleted on another desktop meanwhile ???", AdmissionField::Caste},
        {"INSERT INTO Religion (ReligionCode, Religion) VALUES (90, 'JAIN')", "DELETE FROM Religion WHERE ReligionCode = 90",
         [](AdmissionScreen &s) {
             s.religionCode = 90;
             s.religionName = QStringLiteral("JAIN");
         },
         "Religion JAIN was deleted on another desktop meanwhile ???", AdmissionField::Religion},
        {"INSERT INTO Bloodgroup (Bloodgroupno, Bloodgroup) VALUES (90, 'O+')", "DELETE FROM Bloodgroup WHERE Bloodgroupno = 90",
         [](AdmissionScreen &s) {
             s.bloodGroupCode = 90;
             s.bloodGroupName = QStringLiteral("O+");
         },
         "Blood Group O+ was deleted on another desktop meanwhile ???", AdmissionField::BloodGroup},
        {"INSERT INTO Qualification (QualificationCode, Qualification) VALUES (90, 'B.SC.')",
         "DELETE FROM Qualification WHERE QualificationCode = 90",
         [](AdmissionScreen &s) {
             // The refusal says just "Qualification" and not whose, so the expected focus is what
             // ties it to the mother's box.
             s.motherQualificationCode = 90;
             s.motherQualificationName = QStringLiteral("B.SC.");
         },
         "Qualification B.SC. was deleted on another desktop meanwhile ???", AdmissionField::MotherQualification},
        {"INSERT INTO ProjectType (Sno, Sname) VALUES (90, 'SPORTS')", "DELETE FROM ProjectType WHERE Sno = 90",
         [](AdmissionScreen &s) {
             s.wardType = WardType::Project;
             s.projectTypeCode = 90;
             s.projectTypeName = QStringLiteral("SPORTS");
         },
         "Project Type SPORTS was deleted on another desktop meanwhile ???", AdmissionField::ProjectType},
        {"INSERT INTO Document (Documentno, Document) VALUES (90, 'MIGRATION CERTIFICATE')",
         "DELETE FROM Document WHERE Documentno = 90",
         [](AdmissionScreen &s) { s.documents = {{QStringLiteral("MIGRATION CERTIFICATE"), 90}}; },
         "Document MIGRATION CERTIFICATE was deleted on another desktop meanwhile ???", AdmissionField::DocumentName},
        {"INSERT INTO Party (Pcode, Pname, Acctype) VALUES (90, 'SPORTS FEE', 6)", "DELETE FROM Party WHERE Pcode = 90",
         [](AdmissionScreen &s) { s.feeLines = {{QStringLiteral("SPORTS FEE"), Money::fromRupees(100), 90, Money()}}; },
         "Fee Head SPORTS FEE was deleted on another desktop meanwhile ???", AdmissionField::FeeName},
        {"INSERT INTO Party (Pcode, Pname, Acctype) VALUES (91, 'LATE FEE', 6)", "DELETE FROM Party WHERE Pcode = 91",
         [](AdmissionScreen &s) {
             // The bill's month, 12, is the one seeded by the fixture, so the missing fee head 91
             // is the single cause for a refusal.
             OpeningBill b;
             b.billNo = 1;
             b.billDate = Date(2024, 3, 1);
             b.debit = Money::fromRupees(100);
             b.feeMonthName = QStringLiteral("MARCH");
             b.feeMonth = 12;
             b.feeName = QStringLiteral("LATE FEE");
             b.feeNo = 91;
             s.bills = {b};
         },
         "Fee Head LATE FEE was deleted on another desktop meanwhile ???", AdmissionField::BillNo},
        {"INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (90, 'APRIL')", "DELETE FROM FeeMonth WHERE FeeMonthno = 90",
         [](AdmissionScreen &s) {
             // The reverse of the bill above: fee head 501 is seeded and month 90 is the row
             // deleted. Both cases expect the focus on the bill number, so the message is what
             // tells them apart.
             OpeningBill b;
             b.billNo = 1;
             b.billDate = Date(2024, 3, 1);
             b.debit = Money::fromRupees(100);
             b.feeMonthName = QStringLiteral("APRIL");
             b.feeMonth = 90;
             b.feeName = QStringLiteral("TUITION FEE");
             b.feeNo = 501;
             s.bills = {b};
         },
         "Fee Month APRIL was deleted on another desktop meanwhile ???", AdmissionField::BillNo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        cnn().exec(QString::fromLatin1(c.row));
        // The screen opens while the master still exists; its deletion comes after the choice and
        // before the save, which is the order the refusal is about.
        AdmissionScreen s = openNew();
        fill(s);
        c.choose(s);
        cnn().exec(QString::fromLatin1(c.remove));
        const AdmissionOutcome out = SaveAdmissionRecord(cnn(), s);
        EXPECT_EQ(out.status, AdmissionOutcome::Refused);
        // Compares the whole text, so the master's kind and the name chosen on the screen both
        // have to appear in it.
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(out.refusal.focus, c.box);
        CloseAdmissionScreen(common::Cnn(), s);
        // The counts need no condition because this test saves no pupil: the four tables must be
        // empty after each case. Rows left by one case would also make the cases after it fail.
        EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
        EXPECT_EQ(rows(QStringLiteral("Documentdetail")), 0);
        EXPECT_EQ(rows(QStringLiteral("AdmissionFeedetail")), 0);
        EXPECT_EQ(rows(QStringLiteral("Openingbalance")), 0);
    }
}

// Her library card and the books lent to her keep the pupil: her deletion is refused in
// words that name them, and she stays with her account.
TEST_F(AdmissionMasters, APupilIsKeptWhileHerCardOrLoansNameHer)
{
    // Each row makes one other table name the pupil. The rows are written by plain SQL, so no
    // card, loan, sheet, promotion or transfer has to be saved through its own screen.
    const struct {
        const char *row; // "%1": her number
        const char *refusal;
    } cases[] = {
        {"INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES (%1, %1, 0, 1, 'YYYY')",
         "Student Admission In Use By Library Member Record, Delete Not Allowed ???"},
        {"INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (%1, '2024-06-10', 0, %1, 1)",
         "Student Admission In Use By Book Issue Record, Delete Not Allowed ???"},
        {"INSERT INTO SAttendancedetail (Sno, Admissionno, Attendance) VALUES (%1, %1, 'P')",
         "Student Admission In Use By Student Attendance Record, Delete Not Allowed ???"},
        {"INSERT INTO Promotiondetail (Sno, Admissionno, Rollno, PrevRollno) VALUES (%1, %1, 1, 1)",
         "Student Admission In Use By Promotion Record, Delete Not Allowed ???"},
        {"INSERT INTO [Transfer] (Transferno, Admissionno, Transfertype) VALUES (%1, %1, 'TRANSFER OUT')",
         "Student Admission In Use By Transfer Out Record, Delete Not Allowed ???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        // A new pupil for each case: the one before is kept together with the row that names her,
        // and that row must not be the reason for the next refusal.
        const qint64 number = admit();
        // arg() replaces each "%1" in the text, so for pupil 3 the library row becomes VALUES (3,
        // 3, 0, 1, 'YYYY'), with card number and admission number alike.
        cnn().exec(QString::fromLatin1(c.row).arg(number));
        AdmissionScreen s = openNew();
        // The opened screen carries the number meant for a new admission; it is overwritten so
        // that the deletion acts on the pupil just admitted.
        s.admissionNo = QString::number(number);
        const AdmissionOutcome out = DeleteAdmissionRecord(cnn(), s);
        CloseAdmissionScreen(common::Cnn(), s);
        EXPECT_EQ(out.status, AdmissionOutcome::Refused);
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = ?"), {number}).toInt(), 1);
        // The join counts her account through her own Pcode. It gives 0 if either the admission or
        // the party row is gone, so a refusal that had already removed the account would show
        // here.
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Party p JOIN Admission a ON a.Pcode = p.Pcode "
                                              "WHERE a.Admissionno = ?"),
                               {number})
                      .toInt(),
                  1);
    }
}

// A pupil deleted on another desktop since an attendance sheet, a promotion's list or a
// transfer screen listed her: the save is refused in words that name her and writes
// nothing, neither the document nor any line of it.
TEST_F(AdmissionMasters, APupilDeletedSinceAScreenListedHerIsNamedByNoDocument)
{
    // The fixture seeds class 2 alone. Without class 3 the promotion below would name a missing
    // class, and the refusal could then be about that and not about the pupil.
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III')"));
    // Each case wraps the save of one kind of document in a function with a common form, so the
    // loop can treat the three alike. The function takes the pupil's number and name as a screen
    // would have kept them.
    const struct {
        const char *kind;
        std::function<QString(qint64 pupil, const QString &name)> save; // the refusal, empty when saved
        std::vector<const char *> tables;                                // written by a save
    } cases[] = {
        {"attendance",
         [this](qint64 pupil, const QString &name) {
             // Everything on the sheet but the pupil is valid: class 2 and section 1 are seeded
             // and both dates are the fixture's today. The deleted pupil is thus left as the cause
             // for a refusal.
             AttendanceSheet a;
             a.number = QStringLiteral("1");
             a.serialDate = a.attendanceDate = QStringLiteral("15/06/2024");
             a.className = QStringLiteral("II");
             a.classCode = QStringLiteral("2");
             a.sectionCode = QStringLiteral("1");
             a.rows = {{name, QString::number(pupil), QString(), QString(), QString(), QStringLiteral("P")}};
             return SaveAttendanceSheet(cnn(), a, true).refusal.message;
         },
         {"SAttendance", "SAttendancedetail"}},
        {"promotion",
         [this](qint64 pupil, const QString &name) {
             // A promotion from class 2 to class 3 within section 1, with the pupil as its single,
             // ticked student.
             PromotionEntry e;
             e.number = QStringLiteral("1");
             e.date = QStringLiteral("15/06/2024");
             e.fromClassName = QStringLiteral("II");
             e.fromClassCode = QStringLiteral("2");
             e.fromSectionCode = e.toSectionCode = QStringLiteral("1");
             e.toClassName = QStringLiteral("III");
             e.toClassCode = QStringLiteral("3");
             PromotionStudent st;
             st.name = name;
             st.admissionNo = QString::number(pupil);
             st.rollNo = QStringLiteral("1");
             st.ticked = true;
             e.students = {st};
             return SavePromotion(cnn(), e, true).refusal.message;
         },
         {"Promotion", "Promotiondetail"}},
        {"transfer",
         [this](qint64 pupil, const QString &name) {
             // A transfer has no list of pupils: she is named in the entry itself, and so one
             // table is checked for it instead of two.
             TransferEntry e;
             e.number = QStringLiteral("1");
             e.date = QStringLiteral("20/06/2024");
             e.admissionNo = QString::number(pupil);
             e.studentName = name;
             e.type = QStringLiteral("TRANSFER OUT");
             e.reason = QStringLiteral("SHIFTING");
             return SaveTransferRecord(cnn(), e, true).refusal.message;
         },
         {"[Transfer]"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const qint64 pupil = admit(QStringLiteral("NEHA"));
        AdmissionScreen s = openNew();
        s.admissionNo = QString::number(pupil);
        // An assertion that stops the test, because with the pupil still stored the saves below
        // would have no reason to be refused.
        ASSERT_EQ(DeleteAdmissionRecord(cnn(), s).status, AdmissionOutcome::Done);
        CloseAdmissionScreen(common::Cnn(), s);
        // Number and name are those from before the deletion. The expected words are the same for
        // the three documents, since what is missing is the same pupil.
        EXPECT_EQ(c.save(pupil, QStringLiteral("NEHA")),
                  QStringLiteral("Student NEHA was deleted on another desktop meanwhile ???"));
        // No document is saved in this test, so each table must be empty as a whole. For
        // attendance and promotion both the heading and the lines are counted, so a heading
        // written before the refusal would be found.
        for (const char *t : c.tables)
            EXPECT_EQ(rows(QString::fromLatin1(t)), 0) << t;
    }
}

// The pupil deleted on one desktop while another sells to her account, saves her library
// card or marks her on an attendance sheet (the first holding its transaction open until the second has begun and waits for
// it): the deletion that comes second finds the sale's ledger lines, the card or the sheet
// and keeps her; the save that comes second finds her gone and writes nothing.
TEST_F(AdmissionMasters, APupilIsNeverSoldToOrGivenACardWhileSheIsDeleted)
{
    enum Step { Sell, GiveCard, MarkAttendance, DeletePupil };
    // One meeting of two steps, with what the second is told and what is left of the pupil. She
    // stays stored when the deletion comes second and is gone when it comes first.
    struct Case {
        Step first, second;
        const char *secondRefusal; // "%1": her account; nullptr: refused in any words
        bool pupilStored;
    };
    const Case cases[] = {
        {Sell, DeletePupil, "Party Account In Use By Ledger Record, Delete Not Allowed ???", true},
        {GiveCard, DeletePupil, "Student Admission In Use By Library Member Record, Delete Not Allowed ???", true},
        {MarkAttendance, DeletePupil, "Student Admission In Use By Student Attendance Record, Delete Not Allowed ???", true},
        {DeletePupil, Sell, nullptr, false},
        {DeletePupil, GiveCard, nullptr, false},
        {DeletePupil, MarkAttendance, nullptr, false},
    };
    cnn().execScript(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'BLUE PEN', 1);"));
    db::Connection other = openSecond();
    // Raised once per case and used as card number, sheet number, sale serial and day of the
    // attendance date, so that no document of one case collides with that of another.
    qint64 card = 0;
    for (const Case &c : cases) {
        // The case's position in the array, 0 to 5, worked out from its address; the refusal
        // cannot serve as the label because it may be null.
        SCOPED_TRACE(int(&c - cases));
        const qint64 pupil = admit(QStringLiteral("NEHA"));
        // Read before the steps run, because a sale names her account and not her admission
        // number, and after a deletion there would be no row to read it from.
        const qint64 account =
            cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {pupil}).toLongLong();
        // A new lot of 10 pieces for each case, so that an earlier sale cannot leave this one
        // short of stock.
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty, Netrate, mrp) VALUES (1, 1, 10, ?, ?)"),
                   {Money::fromRupees(10), Money::fromRupees(10)});
        // The insert does not give a Sno, so the highest one is taken as that of the lot just
        // added.
        const qint64 lot = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM Stock")).toLongLong();
        ++card;
        // Builds a step that can be run later on whichever connection it is handed. The results of
        // four different operations are brought into one ChangeOutcome: whether it succeeded, and
        // the text that explains why not.
        const auto step = [&](Step s) {
            // The kind of step is captured by value, because the parameter is gone once the outer
            // function has returned. The rest is captured by reference and lives until the end of
            // this case.
            return [&, s](db::Connection &on) -> ChangeOutcome {
                if (s == DeletePupil) {
                    AdmissionScreen screen;
                    // The number alone is set, on a screen that was not opened, so the step needs
                    // no opening or closing around the deletion.
                    screen.admissionNo = QString::number(pupil);
                    const AdmissionOutcome out = DeleteAdmissionRecord(on, screen);
                    return {out.status == AdmissionOutcome::Done, out.refusal.message};
                }
                if (s == MarkAttendance) {
                    AttendanceSheet a;
                    a.number = QString::number(card);
                    a.serialDate = QStringLiteral("15/06/2024");
                    // Pads the day to two digits: with card at 3 the date is 03/06/2024. The
                    // highest value, 6, still lies before the fixture's today, 15/06/2024.
                    a.attendanceDate = QStringLiteral("%1/06/2024").arg(card, 2, 10, QLatin1Char('0'));
                    a.className = QStringLiteral("II");
                    a.classCode = QStringLiteral("2");
                    a.sectionCode = QStringLiteral("1");
                    a.rows = {{QStringLiteral("NEHA"), QString::number(pupil), QString(), QString(), QString(),
                               QStringLiteral("P")}};
                    const AttendanceOutcome out = SaveAttendanceSheet(on, a, true);
                    // A failure may be told as a refusal or as an error, so the two texts are
                    // joined and neither is lost.
                    return {out.status == AttendanceOutcome::Saved, out.refusal.message + out.error};
                }
                if (s == GiveCard) {
                    // The values are given by position, so they have to keep the order of the
                    // fields in CardEntry; the first two are the card number and the pupil's
                    // number.
                    const library::CardEntry e{QString::number(card), QString::number(pupil), QStringLiteral("10/06/2024"),
                                               QStringLiteral("31/03/2025"), QString(), QStringLiteral("100"),
                                               QStringLiteral("1"), QStringLiteral("month")};
                    const library::CardSaveOutcome out = library::saveLibraryCard(on, e, true);
                    return {out.status == library::CardSaveOutcome::Saved, out.refusal.message + out.error};
                }
                // What is left is Sell. It names the buyer by her account, so in this case it is
                // the account's ledger lines that must stop the deletion.
                stock::SaleScreenState st;
                st.serialText = QString::number(card);
                st.dateText = QStringLiteral("15/06/2024");
                st.buyerName = QStringLiteral("NEHA");
                st.buyer = account;
                stock::SaleLineEntry e;
                e.productName = QStringLiteral("BLUE PEN");
                e.product = 1;
                // The line draws on the lot made for this case. The figures agree with each other:
                // 1 piece at 12 makes 12, and the net rate of 10 is that of the lot.
                e.stockNo = lot;
                e.qty = QStringLiteral("1");
                e.rate = QStringLiteral("12");
                e.amount = QStringLiteral("12");
                e.netRate = QStringLiteral("10");
                e.position = 1;
                const stock::SaleOutcome out = stock::addSaleLine(on, st, e);
                return {out.status == stock::SaleOutcome::Done, out.refusal.message + out.error};
            };
        };
        // The two steps get their connections from this call, which is why a step takes its
        // connection as a parameter and does not use cnn().
        expectOutcome(meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, account);
        // Counted by number, because pupils of the same name from earlier cases may still be
        // stored.
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = ?"), {pupil}).toInt(),
                  c.pupilStored ? 1 : 0);
        // No sale, ledger line or card on a pupil or account that is not stored.
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT 'sale ' || Sno FROM Sale s WHERE NOT EXISTS (SELECT 1 FROM Party p WHERE p.Pcode = s.Pcode) "
                      "UNION ALL SELECT 'line ' || Voucherno FROM Voucherdetail d WHERE NOT EXISTS (SELECT 1 FROM Party p "
                      "WHERE p.Pcode = d.Pcode) UNION ALL SELECT 'card ' || Cardno FROM Library l WHERE NOT EXISTS "
                      "(SELECT 1 FROM Admission a WHERE a.Admissionno = l.Admissionno) UNION ALL SELECT 'attendance ' || "
                      "Sno FROM SAttendancedetail d WHERE NOT EXISTS (SELECT 1 FROM Admission a WHERE a.Admissionno = "
                      "d.Admissionno)")),
                  QStringList{});
    }
}

} // namespace
} // namespace raridi::test

namespace raridi::test {
namespace {

// NEHA, marked with RAVI on a sheet of II-A, is deleted with her line (the clerk agreed)
// on one desktop while another corrects that sheet, the first holding its transaction
// open until the second has begun and waits for it. The deletion that comes second waits
// for the correction and takes her line off the sheet as corrected; the correction that
// comes second is refused, for its screen showed her line. Either way RAVI's mark stands
// as saved and nothing names her.
TEST_F(AdmissionMasters, APupilDeletedWithHerLineBesideACorrectionOfHerSheetLeavesNothingNamingHer)
{
    enum Step { Correct, DeletePupil };
    // The two orders of the same meeting. RAVI's mark tells whether the correction was written:
    // "A" when it came first, "P" as first saved when it was refused.
    const struct {
        Step first, second;
        const char *secondRefusal; // "%1": the sheet
        const char *raviMark;      // as it stands after both
    } cases[] = {
        {Correct, DeletePupil, "", "A"},
        {DeletePupil, Correct,
         "S.Attendance No %1 was changed or deleted on another desktop since this screen showed it: show it again ???",
         "P"},
    };
    db::Connection other = openSecond();
    // Raised before use, so the sheets are 1 and 2. It also fills the "%1" of the refusal and
    // picks the sheet's rows in the checks below.
    int sheet = 0;
    for (const auto &c : cases) {
        ++sheet;
        SCOPED_TRACE(sheet);
        const qint64 ravi = admit(QStringLiteral("RAVI")), neha = admit(QStringLiteral("NEHA"));
        AttendanceSheet a;
        a.number = QString::number(sheet);
        // Gives each sheet a day of its own: 11/06/2024 for the first and 12/06/2024 for the
        // second.
        a.serialDate = a.attendanceDate = QStringLiteral("%1/06/2024").arg(10 + sheet);
        a.className = QStringLiteral("II");
        a.classCode = QStringLiteral("2");
        a.sectionCode = QStringLiteral("1");
        // RAVI has to stay first, because the correction below changes the mark in rows[0].
        a.rows = {{QStringLiteral("RAVI"), QString::number(ravi), QString(), QString(), QString(), QStringLiteral("P")},
                  {QStringLiteral("NEHA"), QString::number(neha), QString(), QString(), QString(), QStringLiteral("P")}};
        const AttendanceOutcome saved = SaveAttendanceSheet(cnn(), a, true);
        // Stops the test if there is no sheet, since the stamp and the agreed lines used below
        // come from it.
        ASSERT_EQ(saved.status, AttendanceOutcome::Saved);
        // The lines that name her, read before the two steps meet. Handing them to the deletion is
        // what lets it go through; without them, the earlier test expects an attendance line to
        // refuse it.
        const PupilSheetLines agreed = pupilSheetLines(cnn(), neha);
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) -> ChangeOutcome {
                if (s == DeletePupil) {
                    AdmissionScreen screen;
                    OpenAdmissionView(on, screen, QString::number(neha));
                    const AdmissionOutcome out = DeleteAdmissionRecord(on, screen, agreed);
                    return {out.status == AdmissionOutcome::Done, out.refusal.message};
                }
                // Works on a copy, so the sheet keeps what the screen first showed. NEHA's line is
                // still in it, so writing this sheet after her deletion would name her again.
                AttendanceSheet corrected = a;
                // The stamp from the first save tells which state of the sheet the screen showed.
                // If the deletion has changed the sheet since then, the correction is refused.
                corrected.stamp = saved.stamp;
                corrected.rows[0].mark = QStringLiteral("A");
                // The false marks a change to a stored sheet, where the first save of the same
                // sheet passed true.
                const AttendanceOutcome out = SaveAttendanceSheet(on, corrected, false);
                return {out.status == AttendanceOutcome::Saved, out.refusal.message + out.error};
            };
        };
        // The sheet number goes into the expected text, so the second case looks for "S.Attendance
        // No 2 was changed or deleted".
        expectOutcome(meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, sheet);
        // She is gone in both orders, whichever step came first.
        EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {neha}), 0);
        // Number and mark are joined into one text, so if RAVI's number were 3 the first case
        // would expect "3A". The list has one entry, which also proves that NEHA's line is off the
        // sheet.
        EXPECT_EQ(column(QStringLiteral("SELECT Admissionno || Attendance FROM SAttendancedetail WHERE Sno = ?"), {sheet}),
                  QStringList{QString::number(ravi) + QString::fromLatin1(c.raviMark)});
        // The sheet was saved with two lines, so its stored count has to fall to 1 together with
        // the removal of hers.
        EXPECT_EQ(column(QStringLiteral("SELECT Nitem FROM SAttendance WHERE Sno = ?"), {sheet}), QStringList{"1"});
        // Looks through the lines of both sheets and not just this one, so a line put back on an
        // earlier sheet would be found too.
        EXPECT_EQ(column(QStringLiteral("SELECT 'attendance ' || Sno FROM SAttendancedetail d WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Admission a WHERE a.Admissionno = d.Admissionno)")),
                  QStringList{});
    }
}

} // namespace
} // namespace raridi::test
