// Showing an admission, the admission list, the proposed roll and registration
// numbers, the photo, the documents list and the fee lines.
#include "StudentsFixture.h"
#include "support/BooksCheck.h"

#include <QBuffer>
#include <QImage>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

// Checks what the admission screen functions put on an AdmissionScreen by writing rows with plain
// SQL, calling the function and comparing fields. Because the rows bypass the save, they can hold
// states a test needs, such as null dates, unknown codes or totals that disagree with their lines.
// Most tests carry one screen through several calls, so a later expectation depends on what the
// earlier calls left there. Money columns hold paise, and the same amounts are shown as rupees
// with two decimals.
class AdmissionShow : public StudentsTest {
protected:
    // Both extras are spliced straight into the SQL, so each must start with a comma and list its
    // columns and literal values in the same order. The account code is 900 plus the number, so
    // admission 20 gets 920. Every other column is left unset.
    void insertAdmission(qint64 no, const QString &extraFields = {}, const QString &extraValues = {})
    {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode%1) VALUES (?, 'STORED', ?%2)")
                       .arg(extraFields, extraValues),
                   {no, 900 + no});
    }
};

TEST_F(AdmissionShow, ANewNumberWithStoredBillsShowsThemAndReservesAnAccount)
{
    // Credits of 10000 and 5050 paise give the 150.50 expected below. There are only bills for
    // number 8 and no Admission row, so the screen must treat it as new and still show them.
    // Ordering by bill number would put 2 before 4, the opposite of what is expected.
    cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Cramount, Dramount, Feemonth, "
                              "Feeno, Type, Paid) VALUES (4, NULL, 8, 0, 10000, 0, 0, 501, 'S', 0), "
                              "(2, '2024-03-01', 8, 0, 5050, 0, 0, 0, 'S', 2500)"));
    AdmissionScreen s = openNew();
    ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("8"));
    EXPECT_TRUE(s.isNew);
    EXPECT_GT(s.accountCode, 0);
    ASSERT_EQ(billCount(s), 2);
    EXPECT_EQ(billCreditTotal(s).toString(), QStringLiteral("150.50"));
    EXPECT_EQ(billDebitTotal(s).toString(), QStringLiteral("0.00"));
    // A bill without a date comes first and still counts; names are looked up.
    EXPECT_EQ(s.bills[0].billNo, 4);
    EXPECT_TRUE(s.bills[0].billDate.isNull());
    EXPECT_EQ(s.bills[0].feeName, QStringLiteral("TUITION FEE"));
    EXPECT_EQ(s.bills[1].paid.paise(), 2500);
    EXPECT_TRUE(s.bills[1].stored);
    // Two reservations are held for the desk, one on the admission number and one on the account
    // code.
    EXPECT_EQ(reservations(), (QStringList{"Admission8|DESK-A", QStringLiteral("Party%1|DESK-A").arg(s.accountCode)}));

    // An empty number: a new admission keeping session, medium and date.
    ChangeAdmissionNo(common::Cnn(), s, QString());
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(billCount(s), 0);
    EXPECT_EQ(s.sessionName, QStringLiteral("2024-25"));
    EXPECT_EQ(s.mediumName, QStringLiteral("ENGLISH"));
    EXPECT_EQ(s.admissionDate, QStringLiteral("15/06/2024"));
    // Clearing the number gives up the hold on admission 8 but keeps the account, so the same code
    // serves whichever number is entered next.
    EXPECT_EQ(reservations(), (QStringList{QStringLiteral("Party%1|DESK-A").arg(s.accountCode)}));
}

TEST_F(AdmissionShow, AStoredAdmissionShowsItsOwnValuesEmptyOnesIncluded)
{
    // This admission is shown first only to fill the session, medium and date, so that anything
    // carried over to number 20 would be noticed.
    const qint64 a = admit(QStringLiteral("FIRST"));
    // The letters are lower case on purpose: they must match no known value and fall back to
    // empty, false or General. Caste 99 tests a code that has no name to show.
    insertAdmission(20, QStringLiteral(", Sex, BCG, Wardtype, Bloodgroup, Castecode, Classcode"),
                    QStringLiteral(", 'm', 'y', 'p', 0, 99, 2"));
    // Written as 2, 77, 1, so that sorting by number would move 77 away from the middle and fail
    // the checks below.
    cnn().exec(QStringLiteral("INSERT INTO Documentdetail (Admissionno, Document) VALUES (20, 2), (20, 77), (20, 1)"));

    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(a));
    ASSERT_FALSE(s.isNew);
    EXPECT_EQ(s.sessionName, QStringLiteral("2024-25"));
    EXPECT_EQ(s.idMark, QString());
    ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("20"));
    EXPECT_FALSE(s.isNew);
    EXPECT_EQ(s.accountCode, 920);
    // The session, medium and date of the admission shown before do not stay.
    EXPECT_TRUE(s.sessionName.isEmpty());
    EXPECT_EQ(s.sessionCode, 0);
    EXPECT_TRUE(s.mediumName.isEmpty());
    EXPECT_TRUE(s.admissionDate.isEmpty());
    // Letters compare exactly; a code without its master row shows no name.
    EXPECT_TRUE(s.gender.isEmpty());
    EXPECT_FALSE(s.bcg);
    EXPECT_EQ(s.wardType, WardType::General);
    EXPECT_EQ(s.bloodGroupCode, 0);
    EXPECT_TRUE(s.bloodGroupName.isEmpty());
    EXPECT_EQ(s.casteCode, 99);
    EXPECT_TRUE(s.casteName.isEmpty());
    EXPECT_EQ(s.className, QStringLiteral("II"));
    // Documents in the order written, a missing one with its code.
    ASSERT_EQ(s.documents.size(), 3u);
    EXPECT_EQ(s.documents[0].name, QStringLiteral("TRANSFER CERTIFICATE"));
    EXPECT_EQ(s.documents[1].name, QString());
    EXPECT_EQ(s.documents[1].documentNo, 77);
    // No demand: the totals are empty.
    EXPECT_TRUE(s.feeLines.empty());
    EXPECT_EQ(s.feeTotals.total.toString(), QStringLiteral("0.00"));
    // No photo: the flag stays clear; services of tables not installed show 0.
    EXPECT_FALSE(s.photoFlag);
    EXPECT_EQ(s.busServiceNo, 0);
    EXPECT_EQ(s.libraryCardNo, 0);
    EXPECT_EQ(s.hostelAllotmentNo, 0);
    // A stored admission without a registration number gets the proposal.
    EXPECT_EQ(s.registrationNo, QStringLiteral("20/2024"));
}

TEST_F(AdmissionShow, StoredTotalsAreShownAsStored)
{
    leaveBooksUnchecked("its stored fee is written by hand, posted to no ledger");
    insertAdmission(30);
    // Fee 503 is written before 501, and the first line shown must be 503's, so the lines are not
    // sorted by fee number.
    cnn().exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (30, 503, 20000, 0), "
                              "(30, 501, 100000, 2500)"));
    // These totals contradict the two lines on purpose. Adding the lines up would give 2 items and
    // 120000 paise, so seeing 5 and 99999 proves that showing an admission does not recalculate.
    cnn().exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, Nitems, Total, Discount, Gross, NetAmount, Roundoff, "
                              "Paid) VALUES (30, 5, 99999, 100, 99899, 99800, 99, 0)"));
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QStringLiteral("30"));
    ASSERT_EQ(s.feeLines.size(), 2u);
    EXPECT_EQ(s.feeLines[0].feeName, QStringLiteral("COMPUTER FEE"));
    EXPECT_EQ(s.feeLines[1].paid.paise(), 2500);
    EXPECT_EQ(s.feeTotals.items, 5);
    EXPECT_EQ(s.feeTotals.total.paise(), 99999);
    EXPECT_EQ(s.feeTotals.netAmount.paise(), 99800);
}

TEST_F(AdmissionShow, ListIsInDateOrderAndLeavesUndatedOut)
{
    // The dates tell the possible orders apart: by number it would be 1, 2, 3, and by the
    // day-first text it would be 3, 1, 2. Only real date order gives 1, 3, 2.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Admissiondate, Classcode, Sectioncode, "
                              "Rollno, City) VALUES (1, 'A', '2023-04-05', 2, 1, 3, 7), (2, 'B', '2024-03-12', 2, 9, 1, 0), "
                              "(3, 'C', '2023-06-01', 0, 0, NULL, 0), (4, 'D', NULL, 2, 1, 2, 7)"));
    std::vector<AdmissionListRow> list = ListAdmissions(cnn());
    QStringList order;
    for (const AdmissionListRow &r : list)
        order << r.admissionNo;
    EXPECT_EQ(order, (QStringList{"1", "3", "2"}));
    EXPECT_EQ(list[0].admissionDate, QStringLiteral("05/04/2023"));
    EXPECT_EQ(list[0].className, QStringLiteral("II"));
    EXPECT_EQ(list[0].sectionName, QStringLiteral("A"));
    EXPECT_EQ(list[0].cityName, QStringLiteral("SHILLONG"));
    EXPECT_EQ(list[0].stateName, QString()); // the student's state code is 0
    // Admission 2 has section 9, which gives an empty name; the row must still be listed.
    EXPECT_EQ(list[2].sectionName, QString());
}

TEST_F(AdmissionShow, NextRollNumberAndRegistrationNumber)
{
    // Class 2, section 1 has rolls 1, 2 and 7, so the next is 8: the highest plus one, not the
    // first gap (3) or the count plus one (4). Roll 40 in another section and 50 in another class
    // must not count.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Classcode, Sectioncode, Rollno) VALUES "
                              "(1, 2, 1, 1), (2, 2, 1, 2), (3, 2, 1, 7), (4, 2, 2, 40), (5, 3, 1, 50)"));
    EXPECT_EQ(SetNextRollNo(cnn(), 2, 1), 8);
    // With no students in the class the numbering starts at 1.
    EXPECT_EQ(SetNextRollNo(cnn(), 4, 1), 1);
    // The class's students without a section (the section box left empty at Accept, or
    // moved to no section by a promotion) count for section 0.
    EXPECT_EQ(SetNextRollNo(cnn(), 2, 0), 1);
    // One student has a null section and one has section 0; together they give 4 + 1 = 5.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Classcode, Sectioncode, Rollno) VALUES "
                              "(6, 2, NULL, 3), (7, 2, 0, 4)"));
    EXPECT_EQ(SetNextRollNo(cnn(), 2, 0), 5);
    // Only the null-section student with roll 3 is left, so the answer 4 shows that null counts on
    // its own and not just beside a stored 0.
    cnn().exec(QStringLiteral("DELETE FROM Admission WHERE Admissionno = 7"));
    EXPECT_EQ(SetNextRollNo(cnn(), 2, 0), 4);
    EXPECT_EQ(SetNextRollNo(cnn(), 2, 1), 8);

    // The prefix stays in force for the rest of this test, which is why number 44 at the end also
    // starts with ABC.
    cnn().exec(QStringLiteral("UPDATE Raridi SET Regprefix = 'ABC'"));
    AdmissionScreen s;
    s.admissionNo = QStringLiteral("12");
    s.admissionDate = QStringLiteral("15/06/2023");
    SetDefaultRegistrationNo(cnn(), s);
    EXPECT_EQ(s.registrationNo, QStringLiteral("ABC12/2023"));
    // This is the date box's empty mask, not an empty string. It must count as no date, and the
    // year then becomes 2024 instead of the 2023 used above.
    s.admissionDate = QStringLiteral("  /  /    ");
    SetDefaultRegistrationNo(cnn(), s);
    EXPECT_EQ(s.registrationNo, QStringLiteral("ABC12/2024"));

    // A stored admission keeps its registration number when shown; a new number gets
    // the proposal.
    const qint64 no = admit();
    cnn().exec(QStringLiteral("UPDATE Admission SET Registrationno = 'OLD-7'"));
    AdmissionScreen v;
    OpenAdmissionView(common::Cnn(), v, QString::number(no));
    EXPECT_EQ(v.registrationNo, QStringLiteral("OLD-7"));
    // Number 44 has no stored row, so the OLD-7 still on the screen must give way to the proposal.
    ChangeAdmissionNo(common::Cnn(), v, QStringLiteral("44"));
    EXPECT_EQ(v.registrationNo, QStringLiteral("ABC44/2024"));
}

TEST_F(AdmissionShow, PhotoIsStretchedToTheBoxOrRefused)
{
    // The 4:3 shape differs from the box's, so stretching can be told from scaling: keeping the
    // proportions at a width of 137 would give a height of about 103, not 125.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");

    AdmissionScreen s;
    // An empty result means success; a refusal comes back as a value carrying its message.
    EXPECT_FALSE(BrowseStudentPhoto(s, jpeg, 96).has_value());
    EXPECT_TRUE(s.photoFlag);
    QImage stored;
    // Loading strictly as PNG shows that the picture is converted, since the input was a JPEG.
    ASSERT_TRUE(stored.loadFromData(s.photo, "PNG"));
    EXPECT_EQ(stored.size(), QSize(137, 125)); // 2055 x 1875 twips at 96 dots an inch

    // A refusal must change nothing: the fresh screen stays without a photo, and the one that
    // already has a picture keeps exactly these bytes.
    const QByteArray before = s.photo;
    AdmissionScreen fresh;
    for (const QByteArray &bad : {QByteArray(), QByteArray("not a picture")}) {
        auto r = BrowseStudentPhoto(fresh, bad, 96);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, QStringLiteral("Not A Valid Picture File ???"));
        EXPECT_FALSE(fresh.photoFlag);
        EXPECT_TRUE(fresh.photo.isEmpty());
        EXPECT_FALSE(BrowseStudentPhoto(s, bad, 96) == std::nullopt);
        EXPECT_EQ(s.photo, before);
    }

    // Saved with the admission, shown again with the flag ticked.
    AdmissionScreen n = openNew();
    fill(n);
    ASSERT_FALSE(BrowseStudentPhoto(n, jpeg, 96).has_value());
    // Copied before the save, because a successful save moves the screen on to the next number.
    const QString no = n.admissionNo;
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), n).status, AdmissionOutcome::Done);
    EXPECT_FALSE(n.photoFlag); // the next number starts without a photo
    ChangeAdmissionNo(common::Cnn(), n, no);
    EXPECT_TRUE(n.photoFlag);
    EXPECT_TRUE(stored.loadFromData(n.photo));
}

TEST_F(AdmissionShow, DocumentsGoInBelowTheSelectedLine)
{
    AdmissionScreen s;
    struct Step {
        const char *name;
        qint64 no;
        int selected;
        const char *refusal;
        QStringList after;
    };
    // The steps build on each other, as the list is kept between them. With nothing selected (-1)
    // a document goes to the top; otherwise it goes just below the selection, so C with 1 selected
    // lands at index 2 and D with 0 selected at index 1. A refused step leaves the list as it was.
    const std::vector<Step> steps = {
        {"  ", 0, -1, "Please Enter Document Name ???", {}},
        {"A", 1, -1, nullptr, {"A"}},
        {"B", 2, -1, nullptr, {"B", "A"}},
        {"C", 3, 1, nullptr, {"B", "A", "C"}},
        {"D", 4, 0, nullptr, {"B", "D", "A", "C"}},
        {"d", 4, 0, "Duplicate Document Not Allowed ???", {"B", "D", "A", "C"}},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.name);
        s.documentEntry = {QString::fromLatin1(st.name), st.no};
        s.selectedDocument = st.selected;
        auto r = AddSubmittedDocument(s);
        if (st.refusal) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->message, QString::fromLatin1(st.refusal));
        } else {
            EXPECT_FALSE(r.has_value());
            EXPECT_TRUE(s.documentEntry.name.isEmpty());
        }
        QStringList names;
        for (const SubmittedDocument &d : s.documents)
            names << d.name;
        EXPECT_EQ(names, st.after);
    }
    // Sent up for editing and put back unchanged: the same number again.
    s.selectedDocument = 2;
    // Editing takes the line out of the list, leaving B, D, C. That is why adding A again is not
    // refused as a duplicate; it then lands at the top, not in its old place.
    EditDocumentLine(s);
    EXPECT_EQ(s.documentEntry.name, QStringLiteral("A"));
    EXPECT_EQ(s.documentEntry.documentNo, 1);
    EXPECT_EQ(s.documents.size(), 3u);
    EXPECT_FALSE(AddSubmittedDocument(s).has_value());
    EXPECT_EQ(s.documents[0].name, QStringLiteral("A"));
    EXPECT_EQ(s.documents[0].documentNo, 1);
}

TEST_F(AdmissionShow, FeeLinesAddAndComeBack)
{
    AdmissionScreen s = openNew();
    // The fee lines are refused without a date of birth, so the screen has to be filled in first.
    fill(s);
    struct Step {
        const char *name;
        qint64 fee;
        const char *charge;
        const char *refusal;
        const char *total;
    };
    // The total runs on through the steps: 1500.75, plus 0, minus 0.75 is 1500.00, and 12.345 is
    // rounded to 12.35 to give 1512.35. An empty charge is refused while blanks pass as 0.
    // Duplicates are caught by name regardless of case, even with fee number 0, and a fee number
    // of 0 is otherwise accepted.
    const std::vector<Step> steps = {
        {"", 0, "10", "Please Enter Fee Name ???", "0.00"},
        {"TUITION FEE", 501, "", "Please Enter Fee Charge ???", "0.00"},
        {"TUITION FEE", 501, "1500.75", nullptr, "1500.75"},
        {"tuition fee", 0, "5", "Duplicate Fee Name Not Allowed ???", "1500.75"},
        {"TUITION FEE ", 501, "5", "Duplicate Fee Name Not Allowed ???", "1500.75"}, // same fee head
        {"COMPUTER FEE", 503, "   ", nullptr, "1500.75"},                           // blanks: a charge of 0
        {"ADMISSION FEE", 0, "-0.75", nullptr, "1500.00"},
        {"LAB FEE", 0, "12.345", nullptr, "1512.35"},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.name);
        s.feeEntry = {QString::fromLatin1(st.name), st.fee, QString::fromLatin1(st.charge)};
        auto r = AddAdmissionFeeLine(common::Cnn(), s);
        if (st.refusal) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->message, QString::fromLatin1(st.refusal));
        } else {
            // The message is only evaluated when the check fails, and then r does hold a value.
            EXPECT_FALSE(r.has_value()) << r->message.toStdString();
        }
        EXPECT_EQ(s.feeTotals.total.toString(), QString::fromLatin1(st.total));
        EXPECT_EQ(s.feeTotals.items, int(s.feeLines.size()));
    }
    // The net amount is in whole rupees, and the paise taken off are kept as the round-off:
    // 1512.35 - 0.35 = 1512.00.
    EXPECT_EQ(s.feeTotals.netAmount.toString(), QStringLiteral("1512.00"));
    EXPECT_EQ(s.feeTotals.roundOff.toString(), QStringLiteral("0.35"));
    // The line goes back into the boxes; the lines below move up.
    ASSERT_FALSE(RemoveAdmissionFeeLine(s, 1).has_value());
    EXPECT_EQ(s.feeEntry.feeName, QStringLiteral("COMPUTER FEE"));
    EXPECT_EQ(s.feeEntry.feeNo, 503);
    // The charge was typed as blanks but comes back as the stored amount, formatted.
    EXPECT_EQ(s.feeEntry.charge, QStringLiteral("0.00"));
    EXPECT_EQ(s.feeLines[1].feeName, QStringLiteral("ADMISSION FEE"));
    EXPECT_FALSE(RemoveAdmissionFeeLine(s, 7).has_value()); // no such line: nothing
    EXPECT_EQ(s.feeLines.size(), 3u);
    // The fee lines demand a date of birth, the save does not.
    s.dateOfBirth = QStringLiteral("  /  /    ");
    // COMPUTER FEE was removed above and so is no duplicate; the missing date of birth is the only
    // reason left to refuse it.
    s.feeEntry = {QStringLiteral("COMPUTER FEE"), 503, QStringLiteral("1")};
    auto r = AddAdmissionFeeLine(common::Cnn(), s);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, QStringLiteral("Please Enter Date Of Birth !!!"));
    EXPECT_EQ(r->focus, AdmissionField::DateOfBirth);
}

TEST_F(AdmissionShow, ClassFeesComeFromTheStructure)
{
    AdmissionScreen s = openNew();
    fill(s);
    // A leftover line and a discount are planted to show that loading replaces the lines but keeps
    // the discount.
    s.feeLines = {{QStringLiteral("OLD"), Money::fromRupees(5), 0, Money()}};
    s.feeTotals.discount = Money::fromRupees(1);
    // Without structure tables, or without a structure, the grid is emptied.
    ASSERT_FALSE(LoadClassAdmissionFees(common::Cnn(), s).has_value());
    EXPECT_TRUE(s.feeLines.empty());
    EXPECT_EQ(s.feeTotals.total.toString(), QStringLiteral("0.00"));
    EXPECT_EQ(s.feeTotals.discount.toString(), QStringLiteral("1.00"));
    try {
        // The condition matches no rows, so these queries only find out whether the tables and
        // columns exist. If either throws, the test is skipped from here on, with the checks above
        // already made.
        cnn().query(QStringLiteral("SELECT Sno, Class FROM Admfeestruct WHERE 1 = 0"));
        cnn().query(QStringLiteral("SELECT Sno, Feeno, Amount FROM Admfeestructdetail WHERE 1 = 0"));
    } catch (const db::Error &) {
        GTEST_SKIP() << "the admission fee structures are not in this build's data file";
    }
    // Structure 1 belongs to class 0, which serves as the fallback; structure 2 belongs to class
    // 2. Their fees do not overlap, so the lines show which one was used.
    cnn().exec(QStringLiteral("INSERT INTO Admfeestruct (Sno, Class) VALUES (1, 0), (2, 2)"));
    cnn().exec(QStringLiteral("INSERT INTO Admfeestructdetail (Sno, Feeno, Amount) VALUES (1, 502, 99900), "
                              "(2, 501, 150000), (2, 503, 25050)"));
    ASSERT_FALSE(LoadClassAdmissionFees(common::Cnn(), s).has_value());
    EXPECT_EQ(s.feeLines.size(), 2u);
    EXPECT_EQ(s.feeTotals.total.toString(), QStringLiteral("1750.50"));
    // 1750.50 less the discount of 1.00 is 1749.50, and the half rupee is rounded down.
    EXPECT_EQ(s.feeTotals.netAmount.toString(), QStringLiteral("1749.00"));
    s.classCode = 5; // no structure of its own: class 0's
    ASSERT_FALSE(LoadClassAdmissionFees(common::Cnn(), s).has_value());
    ASSERT_EQ(s.feeLines.size(), 1u);
    EXPECT_EQ(s.feeLines[0].feeName, QStringLiteral("ADMISSION FEE"));
}

} // namespace
} // namespace raridi::test
