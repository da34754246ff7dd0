// Saving an admission: the rows a new admission writes, what a change keeps, the fee
// totals, a save that fails half-way, two desktops, and money already received.
#include "StudentsFixture.h"
#include "support/LedgerLines.h"

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

// Runs whole admission saves against a test database and reads the rows back with plain SQL, so a
// result is judged by what is stored as well as by what the screen shows. One AdmissionScreen
// carries the state: openNew or OpenAdmissionView prepares it, the test edits its fields, and
// SaveAdmissionRecord checks it, writes the rows and changes that same object. After a new
// admission the screen stands on the next number, after a change it stays on the stored one. A
// test that needs the number just saved must therefore take it before the save.
class AdmissionSave : public StudentsTest {};

// The arguments run fee head, then charge in paise, while FeeLine itself takes the charge before
// the head. The last member, the money paid, is left at zero, so line("TUITION FEE", 501, 150075)
// is an unpaid charge of 1500.75 on account 501.
FeeLine line(const char *name, qint64 fee, qint64 paise)
{
    return {QString::fromLatin1(name), Money::fromPaise(paise), fee, Money()};
}

// Follows one new admission into the tables it touches and then checks the screen the save hands
// back. Several boxes are filled with values that change on the way in, such as padded text, a
// tick stored as Y and a ward type stored as a letter, so the conversions are covered too.
TEST_F(AdmissionSave, NewAdmissionWritesItsWholeRecordSet)
{
    AdmissionScreen s = openNew();
    EXPECT_EQ(s.admissionNo, QStringLiteral("1"));
    EXPECT_EQ(s.accountCode, 504); // after the fee heads
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(s.sessionName, QStringLiteral("2024-25"));
    EXPECT_EQ(s.mediumName, QStringLiteral("ENGLISH"));
    EXPECT_EQ(s.admissionDate, QStringLiteral("15/06/2024"));
    EXPECT_EQ(s.registrationNo, QStringLiteral("1/2024"));
    // The number and the account code are held separately because they do not move together:
    // opening the screen again takes another admission number and keeps the same code.
    EXPECT_EQ(reservations(), (QStringList{"Admission1|DESK-A", "Party504|DESK-A"}));

    fill(s);
    // The spaces around the address are deliberate. Both the Admission row and the Party row must
    // come back trimmed.
    s.address1 = QStringLiteral("  LAITUMKHRAH ");
    s.cityCode = 7;
    s.cityName = QStringLiteral("SHILLONG");
    s.stateCode = 3;
    s.stateName = QStringLiteral("MEGHALAYA");
    s.phone = QStringLiteral("2501234");
    s.mobile = QStringLiteral("9876543210");
    s.bcg = true;
    s.wardType = WardType::Staff;
    s.fatherIncome = Money::fromRupees(120000);
    s.motherIncome = Money::fromRupees(30000);
    s.totalIncome = Money::fromRupees(150000);
    // The codes are out of order (2, then 1) so that the query by Lineno below can tell the order
    // on the screen from the order of the codes.
    s.documents = {{"TRANSFER CERTIFICATE", 2}, {"BIRTH CERTIFICATE", 1}};
    s.feeLines = {line("TUITION FEE", 501, 150075), line("ADMISSION FEE", 502, 50000)};
    // The length covers the one byte \x89 and the nine characters after it.
    s.photo = QByteArray("\x89PNG-bytes", 10);
    s.photoFlag = true;
    ASSERT_EQ(confirmationText(s), QStringLiteral("Accept  !!!\rAre you Sure ?"));

    // The save changes s, so from here on admission 1 can only be checked through the database:
    // the screen already describes admission 2.
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    EXPECT_TRUE(o.created);

    auto a = cnn().query(QStringLiteral("SELECT * FROM Admission WHERE Admissionno = 1"));
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.text("Studentname"), QStringLiteral("ASHA"));
    EXPECT_EQ(a.date("Admissiondate"), Date(2024, 6, 15));
    EXPECT_EQ(a.text("Registrationno"), QStringLiteral("1/2024"));
    EXPECT_EQ(a.integer("Session"), 1);
    EXPECT_EQ(a.integer("Pcode"), 504);
    EXPECT_EQ(a.integer("Rollno"), 5);
    EXPECT_EQ(a.text("Address1"), QStringLiteral("LAITUMKHRAH"));
    EXPECT_EQ(a.integer("City"), 7);
    EXPECT_EQ(a.date("DOB"), Date(2018, 3, 2));
    EXPECT_EQ(a.text("Sex"), QStringLiteral("M"));
    EXPECT_EQ(a.text("BCG"), QStringLiteral("Y"));
    EXPECT_EQ(a.text("OPV"), QStringLiteral("N"));
    EXPECT_EQ(a.text("Wardtype"), QStringLiteral("S"));
    // The project type belongs to wards of type Project. This one is Staff, so the column holds 0.
    EXPECT_EQ(a.integer("Projecttype"), 0);
    // A text box left empty is stored as null, not as an empty string.
    EXPECT_TRUE(a.isNull("Phone2"));
    EXPECT_EQ(a.text("Mobile"), QStringLiteral("9876543210"));
    EXPECT_EQ(a.money("TotalAnnualincome"), Money::fromRupees(150000));
    EXPECT_EQ(a.integer("Transfer"), 0);

    EXPECT_EQ(column(QStringLiteral("SELECT Document FROM Documentdetail WHERE Admissionno = 1 ORDER BY Lineno")),
              (QStringList{"2", "1"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Fee || ':' || Charge || ':' || Paid FROM AdmissionFeedetail "
                                    "WHERE Admissionno = 1 ORDER BY Lineno")),
              (QStringList{"501:150075:0", "502:50000:0"}));
    // The demand keeps the odd paise apart: 150075 + 50000 = 200075 in total, less no discount is
    // the gross, of which 200000 is the net amount and 75 the round-off.
    EXPECT_EQ(column(QStringLiteral("SELECT Nitems || ':' || Total || ':' || Discount || ':' || Gross || ':' || "
                                    "NetAmount || ':' || Roundoff || ':' || Paid FROM Admissionfee")),
              (QStringList{"2:200075:0:200075:200000:75:0"}));
    // The account gets its own copy of the pupil's name and address. City and state are stored
    // here by name, while the Admission row holds the city as code 7.
    EXPECT_EQ(column(QStringLiteral("SELECT Pname || '|' || Address1 || '|' || Acctype || '|' || City || '|' || State || "
                                    "'|' || Phone FROM Party WHERE Pcode = 504")),
              (QStringList{"ASHA|LAITUMKHRAH|2|SHILLONG|MEGHALAYA|2501234"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Spic")), (QStringList{"1"}));
    // The ledger takes the net amount of the demand, 200000 paise or 2000.00, and not the total
    // with its 75 paise.
    EXPECT_EQ(ledger(), (QStringList{"FEE1|SFEE1|504|0.00|2000.00|Admission Fee|CLERK"}));
    EXPECT_EQ(auditRows(), (QStringList{"Admission|1|Created"}));

    // The screen moved on to the next number, keeping date, session and medium.
    EXPECT_EQ(s.admissionNo, QStringLiteral("2"));
    EXPECT_TRUE(s.isNew);
    // Code 504 now belongs to a stored account, so the next admission has a new code reserved
    // along with its new number.
    EXPECT_EQ(s.accountCode, 505);
    EXPECT_EQ(s.sessionName, QStringLiteral("2024-25"));
    EXPECT_EQ(s.admissionDate, QStringLiteral("15/06/2024"));
    EXPECT_TRUE(s.className.isEmpty());
    EXPECT_TRUE(s.feeLines.empty());
    // The focus in the outcome also counts when the save succeeds: it says where the clerk goes
    // on. Date, session and medium are kept, so the class is the first box left to fill.
    EXPECT_EQ(o.refusal.focus, AdmissionField::ClassName);
    EXPECT_EQ(reservations(), (QStringList{"Admission2|DESK-A", "Party505|DESK-A"}));
    // Pressing Accept again stops at the class.
    const AdmissionOutcome again = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(again.refusal.message, QStringLiteral("Please Enter Class Name ???"));
}

TEST_F(AdmissionSave, OpeningANewAdmissionAgainTakesTheNextNumber)
{
    AdmissionScreen s = openNew();
    ASSERT_EQ(s.admissionNo, QStringLiteral("1"));
    // Opening again on the same screen gives number 1 back and takes 2. The list below shows one
    // admission number held, not two, and the account code unchanged.
    OpenNewAdmission(common::Cnn(), s);
    EXPECT_EQ(s.admissionNo, QStringLiteral("2"));
    EXPECT_EQ(reservations(), (QStringList{"Admission2|DESK-A", "Party504|DESK-A"}));
    // With an empty account code the save takes a code of its own.
    fill(s);
    // Closing gives up the holds but leaves the fields as they are, so the save that follows
    // starts with number 2 on the screen and nothing reserved for it.
    CloseAdmissionScreen(common::Cnn(), s);
    // Zero stands for no account code. The save then finds the next free one itself, which is 504
    // again because no Party row has used it yet.
    s.accountCode = 0;
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Pcode FROM Admission")), (QStringList{"504"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 504")), (QStringList{"ASHA"}));
    // The holds the save took went with it: only the next number's are left.
    EXPECT_EQ(reservations(), (QStringList{"Admission3|DESK-A", "Party505|DESK-A"}));
    // Another account is never taken over: a fee head's, or another student's.
    fill(s);
    // 501 is the account of the tuition fee. If the save accepted it, the pupil's name and address
    // would be written over the fee head, which the query on Party below rules out.
    s.accountCode = 501;
    AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.status, AdmissionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("A/c Code 501 Already Used ???"));
    EXPECT_EQ(column(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 501")), (QStringList{"TUITION FEE"}));
    fill(s);
    // With the code back at zero the same screen saves as admission 3, which gives the next step a
    // second stored pupil with an account of her own.
    s.accountCode = 0;
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("3"));
    ASSERT_FALSE(s.isNew);
    // 504 is the account of the first pupil. The check has to cover changes as well as new
    // admissions, or two pupils would share one ledger account.
    s.accountCode = 504;
    o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.refusal.message, QStringLiteral("A/c Code 504 Already Used ???"));
}

// Each case starts from a screen that would save and spoils one field, so the message and the
// focus can be put down to that field alone. The dates show the edges: 01/04/2025 is one day past
// the year that ends on 31/03/2025, and 31/02/2024 has the right shape but is no day of the
// calendar.
TEST_F(AdmissionSave, ChecksRefuseInTheirOrderAndWriteNothing)
{
    struct Case {
        const char *what;
        // Every lambda has a type of its own, so std::function is what lets the rows of the table
        // share one struct.
        std::function<void(AdmissionScreen &)> change;
        const char *message;
        AdmissionField focus;
    };
    const std::vector<Case> cases = {
        {"no number", [](AdmissionScreen &s) { s.admissionNo = QStringLiteral("  "); }, "Please Enter Admission No. ???",
         AdmissionField::AdmissionNo},
        {"zero", [](AdmissionScreen &s) { s.admissionNo = QStringLiteral("0"); }, "Admission No. Cannot Be Zero !!!",
         AdmissionField::AdmissionNo},
        {"negative", [](AdmissionScreen &s) { s.admissionNo = QStringLiteral("-4"); },
         "Please Enter A Valid Admission No. ???", AdmissionField::AdmissionNo},
        {"fraction", [](AdmissionScreen &s) { s.admissionNo = QStringLiteral("1.5"); },
         "Please Enter A Valid Admission No. ???", AdmissionField::AdmissionNo},
        {"no date", [](AdmissionScreen &s) { s.admissionDate = QStringLiteral("  /  /    "); },
         "Please Enter Admission Date !!!", AdmissionField::AdmissionDate},
        {"bad date", [](AdmissionScreen &s) { s.admissionDate = QStringLiteral("31/02/2024"); }, "Not A Valid date ???",
         AdmissionField::AdmissionDate},
        {"outside the year", [](AdmissionScreen &s) { s.admissionDate = QStringLiteral("01/04/2025"); },
         "Date Must Be Between 01/04/2024 And 31/03/2025 ???", AdmissionField::AdmissionDate},
        {"no registration", [](AdmissionScreen &s) { s.registrationNo.clear(); }, "Please Enter Registration No. ???",
         AdmissionField::RegistrationNo},
        {"no session", [](AdmissionScreen &s) { s.sessionName = QStringLiteral(" "); }, "Please Enter Session Name ???",
         AdmissionField::Session},
        {"no medium", [](AdmissionScreen &s) { s.mediumName.clear(); }, "Please Enter Language Medium ???",
         AdmissionField::Medium},
        {"no class", [](AdmissionScreen &s) { s.className.clear(); }, "Please Enter Class Name ???",
         AdmissionField::ClassName},
        {"no roll", [](AdmissionScreen &s) { s.rollNo.clear(); }, "Please Enter Roll No. ???", AdmissionField::RollNo},
        {"roll 0", [](AdmissionScreen &s) { s.rollNo = QStringLiteral("0"); }, "Please Enter A Valid Roll No. ???",
         AdmissionField::RollNo},
        {"roll text", [](AdmissionScreen &s) { s.rollNo = QStringLiteral("3rd"); }, "Please Enter A Valid Roll No. ???",
         AdmissionField::RollNo},
        {"no name", [](AdmissionScreen &s) { s.studentName.clear(); }, "Please Enter Student Name ???",
         AdmissionField::StudentName},
        {"bad birth date", [](AdmissionScreen &s) { s.dateOfBirth = QStringLiteral("30/02/2018"); },
         "Not A Valid date ???", AdmissionField::DateOfBirth},
        {"no sex", [](AdmissionScreen &s) { s.gender.clear(); }, "Please Enter Sex ???", AdmissionField::Gender},
        {"no father", [](AdmissionScreen &s) { s.fatherName.clear(); }, "Please Enter Father Name ???",
         AdmissionField::FatherName},
    };
    for (const Case &c : cases) {
        // Names the case in any failure message of this round, since all the cases run through the
        // same lines.
        SCOPED_TRACE(c.what);
        AdmissionScreen s = openNew();
        fill(s);
        c.change(s);
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Refused);
        EXPECT_EQ(o.refusal.message, QString::fromLatin1(c.message));
        EXPECT_EQ(o.refusal.focus, c.focus);
        // A refused save leaves the screen open with its reservations, so each round closes its
        // own before the next one opens.
        CloseAdmissionScreen(common::Cnn(), s);
    }
    // Checked once after all the cases: if any one of them had written a row before it was
    // refused, it would still be here.
    EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
    // The save does not ask for the date of birth.
    AdmissionScreen s = openNew();
    fill(s);
    // This is an empty date mask. A blank birth date passes, while a date that is filled in must
    // be a real one, as the case with 30/02/2018 shows.
    s.dateOfBirth = QStringLiteral("  /  /    ");
    EXPECT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
}

// Saves an admission with its boxes full, empties them and saves again. An emptied box can do one
// of three things: keep the stored value (second address line, pincode, identity mark, caste),
// store null (phones, health and previous school texts) or store 0 (the codes for blood group,
// physical status and nature). A change to the save that treats all boxes alike will break here.
TEST_F(AdmissionSave, ModifyKeepsNullsOrZeroesEachFieldAsItsBoxSays)
{
    // The masters the first save names, as their screens stored them.
    cnn().execScript(QStringLiteral("INSERT INTO Caste (CasteCode, Caste) VALUES (5, 'OBC');"
                                    "INSERT INTO Bloodgroup (Bloodgroupno, Bloodgroup) VALUES (4, 'B+');"
                                    "INSERT INTO Physicalstatus (Sno, Sname) VALUES (2, 'FIT');"
                                    "INSERT INTO Nature (Sno, Sname) VALUES (1, 'DAY');"
                                    "INSERT INTO Religion (ReligionCode, Religion) VALUES (5, 'HINDU');"
                                    "INSERT INTO ProjectType (Sno, Sname) VALUES (6, 'SCIENCE');"));
    AdmissionScreen s = openNew();
    fill(s);
    s.address2 = QStringLiteral("NEAR POST OFFICE");
    s.pincode = QStringLiteral("793003");
    s.idMark = QStringLiteral("MOLE ON CHIN");
    s.casteCode = 5;
    s.casteName = QStringLiteral("OBC");
    s.officePhone = QStringLiteral("2222");
    s.mobile = QStringLiteral("9999999999");
    s.allergy = QStringLiteral("DUST");
    s.history = QStringLiteral("NONE");
    s.previousClass = QStringLiteral("I");
    s.tcNo = QStringLiteral("TC-9");
    s.previousSchool = QStringLiteral("ST MARY");
    s.bloodGroupCode = 4;
    s.bloodGroupName = QStringLiteral("B+");
    s.physicalStatusCode = 2;
    s.physicalStatusName = QStringLiteral("FIT");
    s.natureCode = 1;
    s.natureName = QStringLiteral("DAY");
    s.religionCode = 5;
    s.wardType = WardType::Project;
    s.projectTypeCode = 6;
    // Taken before the save, which moves the screen on to the next number.
    const QString no = s.admissionNo;
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);

    // Loads the stored admission into the screen and clears isNew, which turns the next save, and
    // the question asked before it, from an entry into a change.
    ChangeAdmissionNo(common::Cnn(), s, no);
    ASSERT_FALSE(s.isNew);
    EXPECT_EQ(confirmationText(s), QStringLiteral("Modify  !!!\rAre you Sure ?"));
    // Only the names are emptied for blood group, physical status and nature, not their codes. The
    // stored codes must still become 0, so it is the empty name box that decides.
    for (QString *box : {&s.address2, &s.pincode, &s.idMark, &s.officePhone, &s.mobile, &s.allergy, &s.history,
                         &s.previousClass, &s.tcNo, &s.previousSchool, &s.bloodGroupName, &s.physicalStatusName,
                         &s.natureName, &s.casteName})
        box->clear();
    s.casteCode = 9; // a code without its name box keeps the stored caste
    // Unlike the caste, the religion has its code stored as it stands: 0 replaces the stored 5.
    s.religionCode = 0;
    s.gender = QStringLiteral("female");
    // The project type code is not touched here, yet Projecttype must come back as 0, because the
    // code counts only while the ward type is Project.
    s.wardType = WardType::General;
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    EXPECT_FALSE(o.created);
    // After a change the clerk goes back to the admission number, not to the class as after a new
    // admission.
    EXPECT_EQ(o.refusal.focus, AdmissionField::AdmissionNo);

    auto a = cnn().query(QStringLiteral("SELECT * FROM Admission WHERE Admissionno = ?"), {no.toLongLong()});
    ASSERT_TRUE(a.next());
    struct Expect {
        const char *field;
        const char *value; // nullptr: null
    };
    // Codes are compared as text too, so one table serves the text and the number columns. The
    // null pointer sets a stored null apart from a stored "0".
    for (const Expect &e : std::vector<Expect>{{"Address2", "NEAR POST OFFICE"},
                                                {"Pincode", "793003"},
                                                {"Idmark", "MOLE ON CHIN"},
                                                {"Castecode", "5"},
                                                {"Relogioncode", "0"},
                                                {"Phone2", nullptr},
                                                {"Mobile", nullptr},
                                                {"ALLERGYFROM", nullptr},
                                                {"HISTORYOFDISORDER", nullptr},
                                                {"Previousclass", nullptr},
                                                {"Tcno", nullptr},
                                                {"Previousschool", nullptr},
                                                {"Bloodgroup", "0"},
                                                {"Physicalstatus", "0"},
                                                {"Nature", "0"},
                                                {"Sex", "F"},
                                                {"Wardtype", "G"},
                                                {"Projecttype", "0"}}) {
        SCOPED_TRACE(e.field);
        // A null has to be asked for with isNull. Comparing texts would not make plain whether the
        // column is null or empty.
        if (e.value)
            EXPECT_EQ(a.text(QString::fromLatin1(e.field)), QString::fromLatin1(e.value));
        else
            EXPECT_TRUE(a.isNull(QString::fromLatin1(e.field)));
    }
    EXPECT_EQ(auditRows(), (QStringList{"Admission|1|Created", "Admission|1|Modified"}));
    EXPECT_EQ(ledger().size(), 1); // the line is rewritten, not added
    EXPECT_EQ(s.admissionNo, no); // the screen keeps showing the admission
    EXPECT_FALSE(s.isNew);
}

// The date check for new admissions would refuse 10/04/2021, as it lies before the year that
// begins on 01/04/2024. A stored pupil must get past that check as long as her date is unchanged.
TEST_F(AdmissionSave, AStudentAdmittedInAnEarlierYearCanBeChanged)
{
    // The row is written directly because the save does not accept a new admission dated in an
    // earlier year.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, [Session], "
                              "Lmedium, Classcode, Sectioncode, Rollno, Sex, Fathername, Pcode) VALUES "
                              "(7, '2021-04-10', 'OLD BOY', 'R7', 1, 1, 2, 1, 3, 'M', 'DAD', 950)"));
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QStringLiteral("7"));
    ASSERT_FALSE(s.isNew);
    ASSERT_EQ(s.admissionDate, QStringLiteral("10/04/2021"));
    s.mobile = QStringLiteral("9000000000");
    AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Mobile FROM Admission WHERE Admissionno = 7")), (QStringList{"9000000000"}));
    // Her date stands: another, of an earlier year or of this one (whose save would post
    // her carried admission fee again), is refused and nothing is written.
    for (const char *typed : {"11/04/2021", "15/04/2024"}) {
        SCOPED_TRACE(typed);
        // The same screen is used again: it still shows admission 7 after the save above.
        // 15/04/2024 lies inside the current year, so an ordinary range check would let it
        // through, and only the rule on the earlier year stops it.
        s.admissionDate = QString::fromLatin1(typed);
        o = SaveAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Refused);
        EXPECT_EQ(o.refusal.message,
                  QStringLiteral("This pupil was admitted in an earlier year, on 10/04/2021: her admission fee was carried "
                                 "in her opening balance, so her admission date cannot be changed here.\rPut the date back "
                                 "as it was to save the admission."));
        EXPECT_EQ(o.refusal.focus, AdmissionField::AdmissionDate);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Admissiondate FROM Admission WHERE Admissionno = 7")), (QStringList{"2021-04-10"}));
    // Neither the accepted save nor the refused ones may post a line for this pupil.
    EXPECT_EQ(ledger(), QStringList());
}

// The bus, library and hostel windows of a pupil admitted in an earlier year keep her service
// and leave her fee lines as they stand (her admission fee was carried in her opening balance),
// so that the admission saves; a pupil of this year gets the service's fee line.
TEST_F(AdmissionSave, AServiceWindowAddsNoFeeLineForAPupilOfAnEarlierYear)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (640, 'BUS FEE', 6)"));
    // Makes account 640 the transport fee head, which serviceFeeHead has to find below for the bus
    // service.
    cnn().exec(QStringLiteral("UPDATE Raridi SET TransportFeeno = 640"));
    // The two pupils differ in the point that matters: 7 was admitted in 2021, and 8 on
    // 12/04/2024, inside the current year.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, [Session], "
                              "Lmedium, Classcode, Sectioncode, Rollno, Sex, Fathername, Pcode) VALUES "
                              "(7, '2021-04-10', 'OLD BOY', 'R7', 1, 1, 2, 1, 3, 'M', 'DAD', 950), "
                              "(8, '2024-04-12', 'NEW GIRL', 'R8', 1, 1, 2, 1, 4, 'F', 'DAD', 951)"));
    struct Case {
        const char *admission;
        size_t feeLines; // after the bus window kept service 3 at 300.00
    };
    for (const Case &c : {Case{"7", 0}, Case{"8", 1}}) {
        SCOPED_TRACE(c.admission);
        AdmissionScreen s;
        OpenAdmissionView(common::Cnn(), s, QString::fromLatin1(c.admission));
        ASSERT_FALSE(s.isNew);
        // The result is empty for both pupils. For pupil 7 the missing fee line is no refusal, so
        // the window can keep the service without stopping the clerk.
        const auto refused = ApplyServiceFeeLine(common::Cnn(), s, serviceFeeHead(common::Cnn(), ServiceKind::Bus),
                                                 ServiceRecord(3, Money::fromRupees(300)));
        EXPECT_FALSE(refused.has_value()) << refused->message.toStdString();
        EXPECT_EQ(s.feeLines.size(), c.feeLines);
        // The save is the real proof: the screen the service window leaves behind must still be
        // accepted.
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        EXPECT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    }
}

// The roll number an admission takes: one the clerk typed is kept when no other pupil of
// the class and section has it and refused, naming that pupil, when one has; a proposed
// one moves on to the next free one. A pupil who has left holds hers for nobody. A stored
// pupil who keeps her class, section and roll number saves, even beside another under the
// same number (an older data file's).
TEST_F(AdmissionSave, ARollNumberIsKeptRefusedOrMovedOnWithinItsClassAndSection)
{
    // The section exists so that one case can use roll number 3 outside the section where it is
    // taken.
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B')"));
    // Two pupils share class 2, section 1 and roll number 3. The save would refuse to create such
    // a pair, so it is written directly.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, [Session], "
                              "Lmedium, Classcode, Sectioncode, Rollno, Sex, Fathername, Pcode) VALUES "
                              "(7, '2024-04-10', 'OLD BOY', 'R7', 1, 1, 2, 1, 3, 'M', 'DAD', 950), "
                              "(8, '2024-04-10', 'TWIN', 'R8', 1, 1, 2, 1, 3, 'M', 'DAD', 951)"));
    // A pupil who has left keeps her number in the books, for nobody.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (6, 'LEFT', 2, 1, 20, 1)"));
    struct Case {
        const char *roll;
        bool typed;
        qint64 section;
        const char *refusal; // empty: saved under `stored`
        const char *stored;
    };
    // The cases build on each other and must stay in this order. The second stores roll number 4,
    // so the proposed 3 in the fourth finds 3 and 4 taken and becomes 5. The proposed 4 in the
    // fifth finds 4 and 5 taken and becomes 6. The typed 20 is free, because the pupil who has it
    // has left.
    const Case cases[] = {
        {"3", true, 1, "Roll No. 3 Already Given To OLD BOY (Adm No. 7) ???", ""},
        {"4", true, 1, "", "4"},
        {"3", true, 2, "", "3"},  // another section's number
        {"3", false, 1, "", "5"}, // proposed: the next free one
        {"4", false, 1, "", "6"},
        {"20", true, 1, "", "20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.roll) + (c.typed ? " typed" : " proposed") + " in section " + std::to_string(c.section));
        AdmissionScreen s = openNew();
        fill(s);
        s.sectionCode = c.section;
        s.sectionName = c.section == 1 ? QStringLiteral("A") : QStringLiteral("B");
        s.rollNo = QString::fromLatin1(c.roll);
        // The flag decides what happens when the number is taken: a typed number is refused, a
        // proposed one is moved on without a message.
        s.rollNoTyped = c.typed;
        // Kept because a successful save puts the next number on the screen, and the row is looked
        // up by this one.
        const QString number = s.admissionNo;
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        // Tests the first character, so an empty string means that the save is expected to
        // succeed.
        if (*c.refusal) {
            EXPECT_EQ(o.status, AdmissionOutcome::Refused);
            EXPECT_EQ(o.refusal.message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(o.refusal.focus, AdmissionField::RollNo);
            EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {number.toLongLong()}), 0);
        } else {
            ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
            EXPECT_EQ(column(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {number.toLongLong()}),
                      QStringList{QString::fromLatin1(c.stored)});
        }
        CloseAdmissionScreen(common::Cnn(), s);
    }

    // The twin keeps her number as she is; given one another pupil has, she is refused.
    AdmissionScreen twin;
    OpenAdmissionView(common::Cnn(), twin, QStringLiteral("8"));
    ASSERT_FALSE(twin.isNew);
    twin.mobile = QStringLiteral("9000000000");
    AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), twin);
    ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    // Now the number differs from the stored one, so the check applies to her as well. 4 belongs
    // to admission 9, saved by the second case above.
    twin.rollNo = QStringLiteral("4");
    twin.rollNoTyped = true;
    o = SaveAdmissionRecord(common::Cnn(), twin);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Roll No. 4 Already Given To ASHA (Adm No. 9) ???"));
    // The refused save leaves the row as the earlier one wrote it: roll number 3 and the new
    // mobile number.
    EXPECT_EQ(column(QStringLiteral("SELECT Rollno || '|' || Mobile FROM Admission WHERE Admissionno = 8")),
              QStringList{"3|9000000000"});
    // No hold on a roll number may outlast the saves, whether they succeeded or were refused.
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Sno LIKE 'ROLLNO%'")), QStringList());
}

// Gross is total less discount. The net amount is the gross cut to whole rupees towards zero, and
// the round-off is the remainder with the sign of the gross, so net and round-off add up to the
// gross again.
TEST_F(AdmissionSave, FeeTotalsInPaise)
{
    struct Case {
        qint64 total, discount, gross, net, roundOff;
    };
    // 123499 becomes 123400 with 99 over: the paise are cut off, not rounded to the nearest rupee.
    // With 10000 less 19950 the gross is -9950, which becomes -9900 with -50 over; rounding down
    // would give -10000 instead.
    for (const Case &c : std::vector<Case>{{150075, 10000, 140075, 140000, 75},
                                           {10000, 19950, -9950, -9900, -50},
                                           {123499, 0, 123499, 123400, 99},
                                           {-1250, 0, -1250, -1200, -50},
                                           {1234567891, 0, 1234567891, 1234567800, 91}}) {
        SCOPED_TRACE(c.total);
        FeeTotals t;
        t.total = Money::fromPaise(c.total);
        t.discount = Money::fromPaise(c.discount);
        TotalAdmissionFees(t);
        EXPECT_EQ(t.gross.paise(), c.gross);
        EXPECT_EQ(t.netAmount.paise(), c.net);
        EXPECT_EQ(t.roundOff.paise(), c.roundOff);
    }
    // Through the save: lines above a lakh are summed exactly, and the stored discount
    // of a shown demand is kept.
    const qint64 no = admit(QStringLiteral("RICH"), {line("TUITION FEE", 501, 12345678), line("ADMISSION FEE", 502, 1)});
    // 12345678 + 1 = 12345679 paise. The single paisa shows whether the sum is exact: losing it
    // would leave a round-off of 78.
    EXPECT_EQ(column(QStringLiteral("SELECT Total || ':' || NetAmount || ':' || Roundoff FROM Admissionfee")),
              (QStringList{"12345679:12345600:79"}));
    // One arg call fills both places, as Qt replaces every occurrence of the same marker.
    EXPECT_EQ(ledger(), (QStringList{QStringLiteral("FEE%1|SFEE%1|504|0.00|123456.00|Admission Fee|CLERK").arg(no)}));
    // The discount is set straight in the stored demand. The save works out the totals anew from
    // the fee lines, so it has to carry this figure over from what was shown: 12345679 - 19950 =
    // 12325729, net 12325700, round-off 29.
    cnn().exec(QStringLiteral("UPDATE Admissionfee SET Discount = 19950"));
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    EXPECT_EQ(s.feeTotals.discount.paise(), 19950);
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Gross || ':' || NetAmount || ':' || Roundoff FROM Admissionfee")),
              (QStringList{"12325729:12325700:29"}));
}

// Taking out the last fee line removes the demand and its details, but the ledger line stays and
// is rewritten with an amount of 0.00.
TEST_F(AdmissionSave, WithoutFeeLinesNoDemandAndADebitOfNothing)
{
    const qint64 no = admit(QStringLiteral("ASHA"), {line("TUITION FEE", 501, 50000)});
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    s.feeLines.clear();
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_EQ(rows(QStringLiteral("Admissionfee")), 0);
    EXPECT_EQ(rows(QStringLiteral("AdmissionFeedetail")), 0);
    EXPECT_EQ(ledger(), (QStringList{QStringLiteral("FEE%1|SFEE%1|504|0.00|0.00|Admission Fee|CLERK").arg(no)}));
}

// The save is made to fail at two of its steps, and either way the database must look as if it had
// never begun. The numbers stay reserved and the screen stays filled, so the clerk can try again
// without typing anything twice.
TEST_F(AdmissionSave, AFailingSaveLeavesNoRowAndKeepsTheReservations)
{
    for (const char *step : {"ledger", "photo"}) {
        SCOPED_TRACE(step);
        AdmissionScreen s = openNew();
        fill(s);
        s.documents = {{"BIRTH CERTIFICATE", 1}};
        s.feeLines = {line("TUITION FEE", 501, 50000)};
        s.photo = QByteArray("picture");
        s.photoFlag = true;
        // The bill, like the documents, the fee line and the photo above, gives the save something
        // to write in its own table. Without it the check for zero rows in Openingbalance would
        // prove nothing.
        s.bills.push_back({7, Date(2024, 3, 1), Date(), Money(), Money::fromRupees(100), {}, {}, 0, 0, Money(), false});
        const QString step_ = QString::fromLatin1(step);
        // The save reports each step by name, and the probe throws at the chosen one. The step
        // name is captured by value, so the stored function does not depend on a local variable.
        setSaveStepProbe([step_](const QString &at) {
            if (at == step_)
                throw db::Error(QStringLiteral("disk full"));
        });
        // A copy to compare with, since the save is free to change s.
        const AdmissionScreen before = s;
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        // The probe is removed before anything is checked, as it would otherwise make the retry at
        // the end of this round fail as well.
        setSaveStepProbe({});
        // An error thrown by the database comes back as Failed with its text on the second line of
        // the message. Refused is kept for what the checks turn down.
        EXPECT_EQ(o.status, AdmissionOutcome::Failed);
        EXPECT_EQ(o.refusal.message, QStringLiteral("Admission Not Saved ???\rdisk full"));
        for (const char *table : {"Admission", "Admissionfee", "AdmissionFeedetail", "Documentdetail", "Openingbalance",
                                  "Voucherdetail", "Userlog", "Spic"})
            EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
        // Asks for this round's own account code, because Party already holds the fee heads and is
        // not emptied between the rounds.
        EXPECT_EQ(rows(QStringLiteral("Party"), QStringLiteral("Pcode = ?"), {s.accountCode}), 0);
        EXPECT_EQ(reservations(), (QStringList{QStringLiteral("Admission%1|DESK-A").arg(s.admissionNo),
                                               QStringLiteral("Party%1|DESK-A").arg(s.accountCode)}));
        EXPECT_EQ(s.admissionNo, before.admissionNo);
        EXPECT_EQ(s.studentName, before.studentName);
        EXPECT_EQ(s.bills.size(), 1u);
        EXPECT_TRUE(s.isNew);
        // Once the fault is gone the same screen saves.
        EXPECT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
        // The retry has filled the tables, and the next round expects to find them empty.
        cnn().exec(QStringLiteral("DELETE FROM Openingbalance"));
        cnn().exec(QStringLiteral("DELETE FROM Spic"));
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
        cnn().exec(QStringLiteral("DELETE FROM Userlog"));
        cnn().exec(QStringLiteral("DELETE FROM Documentdetail"));
        cnn().exec(QStringLiteral("DELETE FROM AdmissionFeedetail"));
        cnn().exec(QStringLiteral("DELETE FROM Admissionfee"));
        cnn().exec(QStringLiteral("DELETE FROM Admission"));
        // The retry moved the screen on to a new number with its own holds. They are given up
        // here, before the table of holds is emptied.
        CloseAdmissionScreen(common::Cnn(), s);
        cnn().exec(QStringLiteral("DELETE FROM XXX"));
    }
}

// The screen shows the fees as they were when it was opened, so its paid amounts can be out of
// date. The save must go by the stored ones, or taking out a line that looks unpaid would lose the
// receipt.
TEST_F(AdmissionSave, MoneyReceivedMeanwhileIsNeverDropped)
{
    const qint64 no = admit(QStringLiteral("ASHA"), {line("TUITION FEE", 501, 100000), line("COMPUTER FEE", 503, 20000)});
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    ASSERT_EQ(s.feeLines.size(), 2u);

    // Another desktop's receipt pays the tuition fee after the screen showed it.
    db::Connection other = openSecond();
    other.exec(QStringLiteral("UPDATE AdmissionFeedetail SET Paid = 40000 WHERE Fee = 501"));
    // A receipt adds to the fee line and to the demand as a whole, so both are set to the same
    // 40000.
    other.exec(QStringLiteral("UPDATE Admissionfee SET Paid = 40000"));

    // The screen still shows the line unpaid: it can be taken out, but not saved so.
    ASSERT_FALSE(RemoveAdmissionFeeLine(s, 0).has_value());
    // The line for fee 501 is gone from the screen but has 40000 against it in the table, and that
    // is what the save has to notice.
    AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.status, AdmissionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Cannot Save ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
    // Nor with no line at all.
    s.feeLines.clear();
    // An empty list takes the path that removes the whole demand, so this case needs the same
    // guard.
    EXPECT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Refused);
    EXPECT_EQ(column(QStringLiteral("SELECT Fee || ':' || Paid FROM AdmissionFeedetail ORDER BY Lineno")),
              (QStringList{"501:40000", "503:0"}));

    // Shown again, the paid line cannot be removed and Ctrl+D cannot replace it; a
    // change of its charge keeps the money on its fee head and on the demand.
    ShowAdmissionRecord(common::Cnn(), s);
    // Showing the record again brings in the stored payment. From now on the screen itself can
    // refuse, before any save.
    EXPECT_EQ(s.feeLines[0].paid.paise(), 40000);
    auto r = RemoveAdmissionFeeLine(s, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QStringLiteral("Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
    // Loading the fees of the class replaces the whole list, paid lines included, so it is refused
    // like a removal.
    r = LoadClassAdmissionFees(common::Cnn(), s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QStringLiteral("Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
    ASSERT_FALSE(RemoveAdmissionFeeLine(s, 1).has_value()); // the unpaid line goes
    EXPECT_TRUE(RemoveAdmissionFeeLine(s, 0).has_value());
    // The new line has nothing paid and takes the place of the unpaid one, so the head 503 goes
    // from 20000 to 25000. The 40000 on 501 must come through the rewriting of the lines.
    s.feeLines.push_back(line("COMPUTER FEE", 503, 25000));
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Fee || ':' || Charge || ':' || Paid FROM AdmissionFeedetail ORDER BY Lineno")),
              (QStringList{"501:100000:40000", "503:25000:0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Admissionfee")), (QStringList{"40000"}));

    // Two lines of one fee head are refused.
    s.feeLines.push_back(line("TUITION FEE (II)", 501, 100));
    o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Duplicate Fee Name Not Allowed ???"));
}

// The right is checked at the save and depends on what the save would do: Entry for a new
// admission, Modify for a stored one.
TEST_F(AdmissionSave, EachActionNeedsItsRight)
{
    const qint64 no = admit();
    withhold({QStringLiteral("Entry")});
    // Opening a new admission works without the right to enter one; only the save is refused.
    AdmissionScreen s = openNew();
    fill(s);
    AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.status, AdmissionOutcome::Refused);
    EXPECT_FALSE(o.refusal.message.isEmpty());
    // Entry withheld, a stored admission may still be changed.
    ChangeAdmissionNo(common::Cnn(), s, QString::number(no));
    EXPECT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);

    withhold({QStringLiteral("Modify"), QStringLiteral("Delete")});
    // The same screen and the same admission saved a moment ago, so the refusal comes from the
    // withheld right alone.
    o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.status, AdmissionOutcome::Refused);
    // A bill goes on the screen; the save that would write it is refused.
    s.billEntry = {QStringLiteral("1"), QStringLiteral("01/03/2024"), QString(), QString(), QStringLiteral("10"), {}, 0, {}, 0};
    // Adding a bill changes the screen and not the database, so it needs no right of its own.
    EXPECT_FALSE(AddOpeningBalanceLine(common::Cnn(), s).has_value());
    EXPECT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Refused);
    EXPECT_EQ(rows(QStringLiteral("Openingbalance")), 0);
    EXPECT_TRUE(checkAdmissionDelete(common::Cnn(), s).has_value());
    // The delete checks the right itself and does not rely on checkAdmissionDelete having been
    // called first.
    EXPECT_EQ(DeleteAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Refused);
    EXPECT_EQ(rows(QStringLiteral("Admission")), 1);
}

} // namespace
} // namespace raridi::test

namespace raridi::test {
namespace {

// The admission's ledger line as stored, every column: the table that pins what an
// admission posts.
TEST_F(AdmissionSave, StoresItsLedgerLineColumnByColumn)
{
    // The charges add up to 200075 paise, so the stored line shows whether the net amount or the
    // total was posted.
    admit(QStringLiteral("ASHA"), {line("TUITION FEE", 501, 150075), line("ADMISSION FEE", 502, 50000)});
    // Amounts appear here in paise as stored: 200000 is the net amount, with the 75 paise of
    // round-off left out. The date is that of the admission, 15/06/2024. A change in any column of
    // the posting shows up in this one string.
    EXPECT_EQ(storedLedgerLines(cnn()), (QStringList{"FEE1|SFEE1|2024-06-15|504|200000|0|Admission Fee|CLERK|0|DR|0|-||0|0"}));
}

} // namespace
} // namespace raridi::test
