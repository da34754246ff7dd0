// Demand bills: when periodic charges fall due, how a student's bill is built, and a
// run, a modify and deletions on the data file, on both backends.

#include "FeesFixture.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "fees/DemandBills.h"
#include "support/BooksCheck.h"
#include "support/LedgerLines.h"
#include "support/LooseFigures.h"
#include "platform/ComputerName.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

Date d(const char *text)
{
    return Date::parse(QString::fromLatin1(text));
}
Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text));
}

struct DueCase {
    const char *what;
    PeriodicHistory history;
    const char *billDate;
    std::optional<int> period;
    const char *unit;
    const char *serviceStart;
    bool due;
};

} // namespace

TEST(PeriodicFeeDue, FallsOnTheFirstOfTheMonthAfterOnePeriod)
{
    const PeriodicHistory none;
    const PeriodicHistory billed{d("05/04/2024"), false, {}};
    const PeriodicHistory inAdmission{{}, true, d("20/03/2024")};
    const PeriodicHistory billedAndInAdmission{d("05/04/2024"), true, d("20/01/2024")};
    const DueCase cases[] = {
        {"transport from 15/04, bill 30/04", none, "30/04/2024", 1, "M", "15/04/2024", false},
        {"transport from 15/04, bill 01/05", none, "01/05/2024", 1, "M", "15/04/2024", true},
        {"last bill 05/04, bill 20/04", billed, "20/04/2024", 1, "M", "15/01/2024", false},
        {"last bill 05/04, bill 02/05", billed, "02/05/2024", 1, "M", "15/01/2024", true},
        {"yearly card 10/06/2024, bill 31/05/2025", none, "31/05/2025", 1, "YYYY", "10/06/2024", false},
        {"yearly card 10/06/2024, bill 01/06/2025", none, "01/06/2025", 1, "YYYY", "10/06/2024", true},
        {"days: 40 days from 25/03 is 04/05", none, "30/04/2024", 40, "D", "25/03/2024", false},
        {"days: 40 days from 25/03, bill 01/05", none, "01/05/2024", 40, "D", "25/03/2024", true},
        {"empty unit: every bill", none, "16/04/2024", 1, "", "15/04/2024", true},
        {"unknown unit: every bill", none, "16/04/2024", 1, "W", "15/04/2024", true},
        {"no period length: every bill", none, "16/04/2024", std::nullopt, "M", "15/04/2024", true},
        {"no start date: every bill", none, "16/04/2024", 1, "M", "", true},
        {"head in the admission fee: from admission 20/03, bill 31/03", inAdmission, "31/03/2024", 1, "M", "15/06/2024", false},
        {"head in the admission fee: from admission 20/03, bill 01/04", inAdmission, "01/04/2024", 1, "M", "15/06/2024", true},
        {"the last bill wins over the admission fee", billedAndInAdmission, "20/04/2024", 1, "M", "", false},
        {"unit in lower case", none, "01/05/2024", 1, "m", "15/04/2024", true},
    };
    for (const DueCase &c : cases)
        EXPECT_EQ(IsPeriodicFeeDue(c.history, d(c.billDate), c.period, QString::fromLatin1(c.unit),
                                   Date::parseOrNull(QString::fromLatin1(c.serviceStart))),
                  c.due)
            << c.what;
}

TEST(FeeHeadDiscount, FollowsTheWardType)
{
    StandingDiscounts rows;
    rows.staffPlan[502] = {0, m("40.00")};
    rows.manual[501] = {25, Money()};
    rows.manual[503] = {0, m("15.00")};
    struct Case {
        const char *ward;
        qint64 head;
        const char *expected;
    } cases[] = {
        {"S", 502, "40.00"}, {"S", 501, "50.00"}, {"S", 503, "0.00"}, // plan row, else 10 % of tuition
        {"H", 501, "250.00"}, {"H", 502, "0.00"},  {"F", 501, "500.00"}, {"F", 503, "0.00"},
        {"M", 501, "125.00"}, {"M", 503, "15.00"}, {"M", 502, "0.00"},  {"G", 501, "0.00"}, {"P", 501, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFeeHeadDiscount(QString::fromLatin1(c.ward), c.head, m("500.00"), 501, 10, rows).toString(),
                  QString::fromLatin1(c.expected))
            << c.ward << " " << c.head;
}

namespace {

// A bill as "feeno:feeamt-discount=amount" lines and the totals.
QString describe(const BillDraft &b)
{
    QStringList parts;
    for (const BillLine &l : b.lines)
        parts << QStringLiteral("%1:%2-%3=%4").arg(l.feeno).arg(l.feeAmt.toString(), l.discount.toString(), l.amount.toString());
    return parts.join(QLatin1Char(' ')) + QStringLiteral(" | %1-%2=%3").arg(b.total.toString(), b.discount.toString(), b.gross.toString());
}

} // namespace

TEST(DemandBillBuilding, OneBillPerStudentFromItsSources)
{
    BillSettings s;
    s.transportHead = 510;
    s.hostelHead = 511;
    s.libraryHead = 512;
    s.tuitionHead = 501;
    s.staffWardPercent = 10;
    s.projectHead = 520;
    const std::vector<BillGridLine> grid = {{501, "TUITION", m("500.00"), {}, {}, {}},
                                            {502, "GAMES", m("0.00"), {}, {}, {}}};
    const Date billDate = d("01/05/2024");

    auto general = [] {
        StudentToBill st;
        st.admissionNo = 1;
        st.wardType = QStringLiteral("G");
        return st;
    };
    struct Case {
        const char *what;
        StudentToBill student;
        VehicleDiscount vehicle;
        const char *expected;
    };
    std::vector<Case> cases;
    cases.push_back({"a 0.00 line is left off", general(), {}, "501:500.00-0.00=500.00 | 500.00-0.00=500.00"});
    {
        StudentToBill st = general();
        st.wardType = QStringLiteral("F");
        cases.push_back({"a head discounted 100 % is left off, and so is the bill", st, {}, " | 0.00-0.00=0.00"});
    }
    {
        StudentToBill st = general();
        st.wardType = QStringLiteral("H");
        st.transport = TransportService{d("15/03/2024"), m("300.00")};
        cases.push_back({"vehicle 50 % of 300.00 whatever the standing discount", st, {true, 50},
                         "501:500.00-250.00=250.00 510:300.00-150.00=150.00 | 800.00-400.00=400.00"});
    }
    {
        StudentToBill st = general();
        st.wardType = QStringLiteral("M");
        st.discounts.manual[510] = {0, m("100.00")};
        st.transport = TransportService{d("15/03/2024"), m("300.00")};
        cases.push_back({"vehicle ticked without a percentage: the standing discount", st, {true, 0},
                         "501:500.00-0.00=500.00 510:300.00-100.00=200.00 | 800.00-100.00=700.00"});
    }
    {
        StudentToBill st = general();
        st.wardType = QStringLiteral("P");
        st.projectFee = m("900.00");
        st.transport = TransportService{d("15/03/2024"), m("300.00")};
        st.extraFees.push_back({530, m("50.00")});
        cases.push_back({"a project student with a plan amount: the project fee alone", st, {},
                         "520:900.00-0.00=900.00 | 900.00-0.00=900.00"});
        st.projectFee = Money();
        cases.push_back({"a project student without a plan amount: billed as any other", st, {},
                         "501:500.00-0.00=500.00 510:300.00-0.00=300.00 530:50.00-0.00=50.00 | 850.00-0.00=850.00"});
    }
    {
        StudentToBill st = general();
        st.extraFees.push_back({501, m("20.00")});
        st.extraFees.push_back({530, m("0.00")});
        cases.push_back({"extra fees: never merged, no test on the amount", st, {},
                         "501:500.00-0.00=500.00 501:20.00-0.00=20.00 530:0.00-0.00=0.00 | 520.00-0.00=520.00"});
    }
    {
        StudentToBill st = general();
        st.libraryCards.push_back({d("10/04/2023"), d("01/05/2024"), m("60.00"), 1, QStringLiteral("M")});
        st.libraryCards.push_back({d("10/03/2024"), d("31/03/2025"), m("40.00"), 1, QStringLiteral("M")});
        cases.push_back({"a card valid to the bill date itself is not charged; the next valid one is", st, {},
                         "501:500.00-0.00=500.00 512:40.00-0.00=40.00 | 540.00-0.00=540.00"});
    }
    {
        StudentToBill st = general();
        st.hostel = HostelService{d("20/04/2024"), m("1000.00"), 1, QString()};
        st.lastBillByHead[510] = d("05/04/2024");
        st.transport = TransportService{d("15/01/2024"), m("300.00")};
        cases.push_back({"hostel without a unit: every bill; transport billed 05/04 is due 01/05", st, {},
                         "501:500.00-0.00=500.00 510:300.00-0.00=300.00 511:1000.00-0.00=1000.00 | 1800.00-0.00=1800.00"});
    }
    for (const Case &c : cases) {
        const BillDraft b = buildDemandBill(s, c.student, grid, billDate, c.vehicle);
        EXPECT_EQ(describe(b), QString::fromLatin1(c.expected)) << c.what;
        EXPECT_EQ(b.gross, b.total - b.discount) << c.what;
    }
}

namespace raridi::test {

class DemandBillTest : public FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped() || !childRole().isEmpty())
            return;
        addClass(1, QStringLiteral("ONE"));
        addClass(2, QStringLiteral("TWO"));
        addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        addFeeMonth(2, QStringLiteral("MAY"), QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
        addFeeHead(501, QStringLiteral("TUITION"));
        addFeeHead(502, QStringLiteral("GAMES"));
        addFeeHead(530, QStringLiteral("EXAM"));
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
        addStudent(11, QStringLiteral("ASHA"), 1, 1011, QStringLiteral("G"));
        addStudent(12, QStringLiteral("BIJU"), 1, 1012, QStringLiteral("M"));
        addStudent(13, QStringLiteral("CHITRA"), 1, 1013, QStringLiteral("G"));
        addStudent(21, QStringLiteral("DEV"), 2, 1021, QStringLiteral("G"));
        // BIJU, a manual-discount ward, has 100.00 off the tuition fee.
        cnn().exec(QStringLiteral("INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (12, 501, 0, 10000)"));
    }

    void addStudent(qint64 no, const QString &name, qint64 cls, qint64 account, const QString &ward)
    {
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"), {account, name});
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Pcode, "
                                  "Wardtype, Admissiondate, Transfer) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 0)"),
                   {no, name, cls, no, account, ward, Date(2024, 4, 1)});
    }

    qint64 addExtraFee(qint64 sno, qint64 month, qint64 head, qint64 student, const QString &amount)
    {
        cnn().exec(QStringLiteral("INSERT INTO ExtraFees (Sno, Feemonthno, Pcode) VALUES (?, ?, ?)"), {sno, month, head});
        cnn().exec(QStringLiteral("INSERT INTO ExtraFeesdetail (Sno, Admissionno, Amount) VALUES (?, ?, ?)"),
                   {sno, student, Money::parse(amount)});
        return sno;
    }

    RunRequest request(qint64 cls = 1, qint64 month = 1)
    {
        RunRequest r;
        r.classCode = cls;
        r.feeMonth = month;
        r.feeMonthName = month == 1 ? QStringLiteral("APRIL") : QStringLiteral("MAY");
        r.billDate = month == 1 ? Date(2024, 4, 5) : Date(2024, 5, 5);
        r.lines = {{501, QStringLiteral("TUITION"), m("500.00"), {}, {}, {}}, {502, QStringLiteral("GAMES"), m("0.00"), {}, {}, {}}};
        return r;
    }

    RunOutcome run(const RunRequest &r, const std::vector<qint64> &students, const RunProgress &progress = {})
    {
        auto sources = loadRunSources(cnn(), students, r.classCode, r.feeMonth);
        return saveDemandBillRun(cnn(), readBillSettings(cnn()), r, sources, progress);
    }

    // Each bill as "sno|student|month|nitems|total|discount|gross|paid|ledger debit".
    QStringList bills()
    {
        return rows(QStringLiteral("SELECT b.Sno, b.Admissionno, b.Feemonth, b.Nitems, b.Total, b.Discount, b.Gross, b.Paid, "
                                   "(SELECT sum(v.Dramount) FROM Voucherdetail v WHERE v.Voucherno = 'MFee' || b.Sno "
                                   "AND v.Pcode = a.Pcode) FROM StudentFeestruct b LEFT JOIN Admission a "
                                   "ON a.Admissionno = b.Admissionno ORDER BY b.Sno"));
    }
    int holds() { return int(column(QStringLiteral("SELECT Sno FROM XXX WHERE Cn IS NOT NULL OR CL IS NOT NULL")).size()); }

    // Bill 1 changed to 6 April: tuition 500.00 less 50.00 and exam 30.00, with the paid
    // amounts as `b` was shown.
    static ModifyRequest aprilChange(const StoredBill &b)
    {
        ModifyRequest mod;
        mod.sno = 1;
        mod.billDate = Date(2024, 4, 6);
        mod.feeMonthName = QStringLiteral("APRIL");
        mod.lines = {{501, {}, m("500.00"), m("50.00"), m("450.00"), {}}, {530, {}, m("30.00"), {}, m("30.00"), {}}};
        mod.paidWhenShown = b.paid;
        for (const auto &l : b.lines)
            mod.linePaidWhenShown.push_back(l.paid);
        return mod;
    }

    // Runs `open`, which shows a saved bill modally: the bill screen shows bill `number`
    // of `student` under Modify; Reject closes it. False when no bill screen came.
    bool showsBillModally(const std::function<void()> &open, const QString &number, const QString &student);
};

TEST_F(DemandBillTest, ARunWritesOneBillPerStudentWithItsLedgerLineAndAuditRow)
{
    addExtraFee(1, 0, 530, 11, QStringLiteral("25.00")); // every month
    addExtraFee(2, 2, 530, 13, QStringLiteral("40.00")); // May only
    const RunOutcome out = run(request(), {11, 12, 13});
    EXPECT_TRUE(out.error.isEmpty()) << qPrintable(out.error);
    ASSERT_EQ(out.billNumbers, (std::vector<qint64>{1, 2, 3}));
    // Amounts are kept in paise: 50000 is 500.00.
    EXPECT_EQ(bills(), (QStringList{"1|11|1|2|52500|0|52500|0|52500", "2|12|1|1|50000|10000|40000|0|40000",
                                    "3|13|1|1|50000|0|50000|0|50000"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, FeeAmt, Amount, Paid FROM StudentFeestructdetail WHERE Sno = 1 ORDER BY Lineid")),
              (QStringList{"501|50000|50000|0", "530|2500|2500|0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Remarks FROM Voucherdetail WHERE Voucherno = 'MFee1'")),
              QStringList{"FEE FOR MONTH APRIL"});
    EXPECT_EQ(auditRows(), (QStringList{"Student Demand Bill|1|Created", "Student Demand Bill|2|Created",
                                        "Student Demand Bill|3|Created"}));
    EXPECT_EQ(holds(), 0);

    // Numbers go on across months and classes; the month-0 extra fee comes back.
    const RunOutcome may = run(request(1, 2), {11, 13});
    EXPECT_EQ(may.billNumbers, (std::vector<qint64>{4, 5}));
    EXPECT_EQ(column(QStringLiteral("SELECT Gross FROM StudentFeestruct WHERE Feemonth = 2 ORDER BY Sno")),
              (QStringList{"52500", "54000"}));
}

TEST_F(DemandBillTest, AStudentBilledMeanwhileIsRolledBackAloneAndNamed)
{
    leaveBooksUnchecked("another desktop's bills are written and deleted here by hand, without their ledger lines");
    // Another desktop billed BIJU for April a moment ago.
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross) "
                              "VALUES (7, ?, 12, 1, 1, 1, 100)"),
               {Date(2024, 4, 2)});
    const RunOutcome out = run(request(), {11, 12, 13});
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(out.alreadyBilled, QStringList{"BIJU"});
    EXPECT_EQ(out.billedStudents, (std::vector<qint64>{11, 13}));
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestruct WHERE Admissionno = 12")), QStringList{"1"});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM Voucherdetail WHERE Pcode = 1012")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestructdetail WHERE Sno NOT IN (SELECT Sno FROM StudentFeestruct)")),
              QStringList{"0"});
    EXPECT_EQ(holds(), 0);
    // The number this desktop held was stored meanwhile by another writer: the run takes
    // the next free one and leaves no hold behind.
    RunRequest may = request(1, 2);
    may.firstNumber = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Studentfeestruct"), cnn());
    ASSERT_TRUE(may.firstNumber);
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Gross) "
                              "VALUES (?, ?, 21, 2, 2, 1, 100)"),
               {*may.firstNumber, Date(2024, 5, 2)});
    const RunOutcome mayOut = run(may, {11});
    EXPECT_EQ(mayOut.billNumbers, std::vector<qint64>{*may.firstNumber + 1});
    EXPECT_EQ(holds(), 0);
    cnn().exec(QStringLiteral("DELETE FROM StudentFeestruct WHERE Feemonth = 2"));
    cnn().exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Sno NOT IN (SELECT Sno FROM StudentFeestruct)"));

    // The unbilled list no longer offers anyone of April.
    EXPECT_TRUE(ListUnbilledStudents(cnn(), 1, 1).empty());
    EXPECT_EQ(ListUnbilledStudents(cnn(), 1, 2).size(), 3u);
}

TEST_F(DemandBillTest, CancelStopsAfterTheCurrentBillAndLeavesNoHold)
{
    RunRequest r = request();
    r.firstNumber = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Studentfeestruct"), cnn());
    ASSERT_TRUE(r.firstNumber);
    const RunOutcome out = run(r, {11, 12, 13}, [](int done, int, int) { return done < 1; });
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.standing(), 1);
    EXPECT_EQ(bills().size(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestructdetail")), QStringList{"1"});
    EXPECT_EQ(holds(), 0);

    // A student with no line gets no bill, no ledger line, no audit row.
    RunRequest zero = request(2, 1);
    zero.lines = {{502, QStringLiteral("GAMES"), m("0.00"), {}, {}, {}}};
    const RunOutcome none = run(zero, {21});
    EXPECT_EQ(none.noLines, std::vector<qint64>{21});
    EXPECT_EQ(bills().size(), 1);
    EXPECT_EQ(auditRows().size(), 1);
    EXPECT_EQ(holds(), 0);
}

TEST_F(DemandBillTest, ModifyRewritesTheLinesAndRefusesAGoneOrChangedBill)
{
    leaveBooksUnchecked("a bill is paid and deleted by hand, as another desktop would meanwhile, without its ledger lines");
    RunRequest r = request();
    r.dueDate = Date(2024, 4, 20);
    run(r, {11});
    StoredBill b = loadDemandBill(cnn(), 1);
    ASSERT_TRUE(b.found);
    EXPECT_EQ(b.studentName, QStringLiteral("ASHA"));
    ASSERT_EQ(b.lines.size(), 1u);

    ModifyRequest mod = aprilChange(b);

    // A receipt settled part of the bill after it was shown.
    cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Paid = 10000 WHERE Sno = 1"));
    cnn().exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = 10000 WHERE Sno = 1"));
    BillOutcome refused = modifyDemandBill(cnn(), mod);
    EXPECT_EQ(refused.status, BillOutcome::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("Demand Bill Changed On Another Desktop ???"));

    // Shown again, the modify keeps the paid amounts and the due date, and posts the Gross.
    b = loadDemandBill(cnn(), 1);
    mod.paidWhenShown = b.paid;
    mod.linePaidWhenShown = {b.lines[0].paid};
    mod.lines[0].paid = b.lines[0].paid;
    EXPECT_EQ(modifyDemandBill(cnn(), mod).status, BillOutcome::Done);
    EXPECT_EQ(bills(), QStringList{"1|11|1|2|53000|5000|48000|10000|48000"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Duedate, Sdate FROM StudentFeestruct")), QStringList{"2024-04-20|2024-04-06"});
    EXPECT_EQ(column(QStringLiteral("SELECT Remarks FROM Voucherdetail WHERE Voucherno = 'MFee1'")),
              QStringList{"FEE FOR MONTH APRIL"});
    EXPECT_EQ(auditRows().last(), QStringLiteral("Student Demand Bill|1|Modified"));

    cnn().exec(QStringLiteral("DELETE FROM StudentFeestruct"));
    refused = modifyDemandBill(cnn(), mod);
    EXPECT_EQ(refused.status, BillOutcome::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("Demand Bill No 1 Not Found ???"));
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestruct")), QStringList{"0"});
}

// The bills' ledger lines as stored, every column: a run of two students, then one
// bill modified and the other deleted. The table pins what a demand bill posts.
TEST_F(DemandBillTest, StoresItsLedgerLinesColumnByColumn)
{
    run(request(), {11, 12});
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"MFee1|SMFee1|2024-04-05|1011|50000|0|FEE FOR MONTH APRIL|CLERK|0|DR|0|-||0|0",
                                                           "MFee2|SMFee2|2024-04-05|1012|40000|0|FEE FOR MONTH APRIL|CLERK|0|DR|0|-||0|0"}));
    ASSERT_EQ(modifyDemandBill(cnn(), aprilChange(loadDemandBill(cnn(), 1))).status, BillOutcome::Done);
    ASSERT_EQ(deleteDemandBill(cnn(), 2).status, BillOutcome::Done);
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"MFee1|SMFee1|2024-04-06|1011|48000|0|FEE FOR MONTH APRIL|CLERK|0|DR|0|-||0|0"}));
}

// A bill whose ledger line would go to no account (the pupil's account gone from the
// accounts, or none on her admission) is refused whole: its modify says so and leaves the
// bill, its lines and its ledger line as they were; a run bills her not and names her.
TEST_F(DemandBillTest, ABillOfNoAccountIsRefusedWholeWithItsWords)
{
    leaveBooksUnchecked("its pupil's account is deleted by hand under her ledger lines");
    run(request(), {11});
    const QStringList bill = rows(QStringLiteral("SELECT Sdate, Gross FROM StudentFeestruct"));
    const QStringList lines = rows(QStringLiteral("SELECT Feeno, FeeAmt, Amount FROM StudentFeestructdetail ORDER BY Lineid"));
    const QStringList ledger = test::storedLedgerLines(cnn());
    ASSERT_EQ(ledger.size(), 1);
    cnn().exec(QStringLiteral("DELETE FROM Party WHERE Pcode = 1011"));
    const BillOutcome modified = modifyDemandBill(cnn(), aprilChange(loadDemandBill(cnn(), 1)));
    EXPECT_EQ(modified.status, BillOutcome::Failed);
    EXPECT_EQ(modified.message, QStringLiteral("The ledger line of MFee1 names account 1011, which does not exist: it is not saved."));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sdate, Gross FROM StudentFeestruct")), bill);
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, FeeAmt, Amount FROM StudentFeestructdetail ORDER BY Lineid")), lines);
    EXPECT_EQ(test::storedLedgerLines(cnn()), ledger);

    cnn().exec(QStringLiteral("UPDATE Admission SET Pcode = NULL WHERE Admissionno = 13"));
    const RunOutcome out = run(request(), {12, 13});
    EXPECT_EQ(out.billedStudents, std::vector<qint64>{12});
    EXPECT_EQ(out.movedMeanwhile, QStringList{"CHITRA has no ledger account: not billed"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Admissionno = 13")), QStringList{"0"});
}

TEST_F(DemandBillTest, DeletionIsHeldByAReceiptOrAPaymentAndKeepsARecycleCopy)
{
    leaveBooksUnchecked("the receipt that holds a bill is a receipt item written by hand, of no receipt");
    run(request(), {11, 12, 13});
    const QString held = QStringLiteral("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!");
    struct Case {
        const char *what;
        const char *type; // a receipt item naming bill 1, or none
        bool paid;        // a discount entry settled part of bill 1
        bool deleted;
    } cases[] = {
        {"a receipt item M holds it", "M", false, false},
        {"a discount entry holds it", nullptr, true, false},
        {"an admission-fee item of the same number does not", "A", false, true},
    };
    for (const Case &c : cases) {
        cnn().exec(QStringLiteral("DELETE FROM Moneydetail"));
        cnn().exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = ? WHERE Sno = 1"), {Money::fromPaise(c.paid ? 100 : 0)});
        if (c.type)
            cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type) VALUES (9, 1, ?)"), {QString::fromLatin1(c.type)});
        const BillOutcome out = deleteDemandBill(cnn(), 1);
        EXPECT_EQ(out.status, c.deleted ? BillOutcome::Done : BillOutcome::Refused) << c.what;
        if (!c.deleted) {
            EXPECT_EQ(out.message, held) << c.what;
        }
        EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestruct WHERE Sno = 1")),
                  QStringList{c.deleted ? "0" : "1"})
            << c.what;
        EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM Voucherdetail WHERE Voucherno = 'MFee1'")),
                  QStringList{c.deleted ? "0" : "1"})
            << c.what;
    }
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestructdetail WHERE Sno = 1")), QStringList{"0"});
    EXPECT_EQ(recycled(), QStringList{"StudentFeestruct|1|STUDENT DEMAND BILL"});
    EXPECT_EQ(auditRows().last(), QStringLiteral("Student Demand Bill|1|Deleted"));

    // A bill whose student is gone still loses its ledger line.
    cnn().exec(QStringLiteral("DELETE FROM Admission WHERE Admissionno = 12"));
    EXPECT_EQ(deleteDemandBill(cnn(), 2).status, BillOutcome::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM Voucherdetail WHERE Voucherno = 'MFee2'")), QStringList{"0"});
    EXPECT_EQ(deleteDemandBill(cnn(), 2).message, QStringLiteral("Demand Bill No 2 Not Found ???"));
}

TEST_F(DemandBillTest, BulkDeletionSkipsHeldBillsAndNamesThem)
{
    leaveBooksUnchecked("the receipt that holds a bill is a receipt item written by hand, of no receipt");
    run(request(), {11, 12, 13});
    run(request(2, 1), {21});
    const auto list = listBillsForDeletion(cnn(), 1, 1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].studentName, QStringLiteral("ASHA"));
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type) VALUES (9, 2, 'M')"));
    const BulkDeleteOutcome out = deleteDemandBills(cnn(), {1, 2, 3});
    EXPECT_EQ(out.deleted, (std::vector<qint64>{1, 3}));
    EXPECT_EQ(out.held, std::vector<qint64>{2});
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM StudentFeestruct ORDER BY Sno")), (QStringList{"2", "4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Voucherno FROM Voucherdetail ORDER BY Voucherno")), (QStringList{"MFee2", "MFee4"}));
    EXPECT_EQ(recycled().size(), 2);
}

// Two desktops billing one class and month at once: one bill and one ledger line per
// student, whichever desktop wrote it.
TEST_F(DemandBillTest, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        return; // run by the test below, as another desktop
    platform::setComputerName(QStringLiteral("DESK-") + role);
    // Both desktops saw every student unbilled before either wrote a bill.
    const RunOutcome out = run(request(), {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    std::printf("RUN %d %d %s\n", out.standing(), int(out.alreadyBilled.size()), qPrintable(out.error));
}

TEST_F(DemandBillTest, TwoDesktopsBillingOneClassAtOnceBillEachStudentOnce)
{
    if (!childRole().isEmpty())
        return;
    for (qint64 no = 14; no <= 20; ++no)
        addStudent(no, QStringLiteral("S%1").arg(no), 1, 1000 + no, QStringLiteral("G"));
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char *role : {"B", "C"})
        children.push_back(startChild(QStringLiteral("DemandBillTest.Child"), QString::fromLatin1(role)));
    int standing = 0;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out);
        for (const QString &line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("RUN "))) {
                const QStringList f = line.split(QLatin1Char(' '));
                standing += f.value(1).toInt();
                EXPECT_EQ(f.value(1).toInt() + f.value(2).toInt(), 10) << qPrintable(line);
            }
    }
    EXPECT_EQ(standing, 10);
    EXPECT_EQ(column(QStringLiteral("SELECT count(DISTINCT Admissionno) FROM StudentFeestruct")), QStringList{"10"});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestruct")), QStringList{"10"});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM Voucherdetail WHERE Voucherno LIKE 'MFee%'")), QStringList{"10"});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestructdetail")), QStringList{"10"});
    EXPECT_EQ(holds(), 0);
}

} // namespace raridi::test

#include "common/DataFile.h"
#include "common/MenuTree.h"
#include "fees/FrmStudentfeestruct.h"
#include "shell/FrmMainRaridi.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/PrintStyles.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace raridi::test {

// Calls `shown` as a progress window is shown.
class OnProgressShown : public QObject {
public:
    explicit OnProgressShown(std::function<void(QProgressDialog *)> shown) : shown_(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *bar = qobject_cast<QProgressDialog *>(o))
                shown_(bar);
        return false;
    }

private:
    std::function<void(QProgressDialog *)> shown_;
};

class DemandBillScreen : public DemandBillTest {
protected:
    void SetUp() override
    {
        DemandBillTest::SetUp();
        if (IsSkipped() || !childRole().isEmpty())
            return;
        Date::setToday(Date(2024, 4, 5));
        // April's structure of class ONE: tuition 500.00, games 0 is not kept; a due date.
        cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) VALUES (1, 1, 1, ?, 1, 50000)"),
                   {Date(2024, 4, 15)});
        cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (1, 501, 50000)"));
        cnn().exec(QStringLiteral("UPDATE Party SET Acctype = '7' WHERE Pcode IN (501, 502, 530)"));
        cnn().exec(QStringLiteral("UPDATE Raridi SET FeeHeadaccno = 7"));
        w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kDemandBillMenuKey));
        ASSERT_NE(w, nullptr);
        showWindow(w);
        number = find<QLineEdit>(w, "Text1");
        month = find<QLineEdit>(w, "Text19");
        klass = find<QLineEdit>(w, "Text18");
        due = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
        students = find<ui::FlexGrid>(w, "MSHFlexGrid2");
        lines = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        head = find<QLineEdit>(w, "Text20");
        fee = find<QLineEdit>(w, "Text23");
        discount = find<QLineEdit>(w, "Text24");
        amount = find<QLineEdit>(w, "Text6");
        ok = find<QPushButton>(w, "Command1");
        accept = find<QPushButton>(w, "Command2");
        del = find<QPushButton>(w, "Command3");
        total = find<QLabel>(w, "Label21");
    }
    void TearDown() override
    {
        Date::setToday(Date());
        DemandBillTest::TearDown();
    }
    void choose(const QString &m, const QString &c)
    {
        retype(month, m);
        retype(klass, c);
        focus(due);
    }
    QStringList studentRows()
    {
        QStringList out;
        for (int r = 1; r < students->Rows(); ++r)
            out << students->TextMatrix(r, 1) + QLatin1Char('|') + students->TextMatrix(r, 7);
        return out;
    }
    QStringList lineRows()
    {
        QStringList out;
        for (int r = 1; r < lines->Rows(); ++r)
            out << QStringList{lines->TextMatrix(r, 0), lines->TextMatrix(r, 1), lines->TextMatrix(r, 2),
                               lines->TextMatrix(r, 3)}
                       .join(QLatin1Char('|'));
        return out;
    }

    QWidget *w = nullptr;
    QLineEdit *number = nullptr, *month = nullptr, *klass = nullptr, *head = nullptr, *fee = nullptr, *discount = nullptr,
              *amount = nullptr;
    ui::MaskedDateEdit *due = nullptr;
    ui::FlexGrid *students = nullptr, *lines = nullptr;
    QPushButton *ok = nullptr, *accept = nullptr, *del = nullptr;
    QLabel *total = nullptr;
};

TEST_F(DemandBillScreen, NewBillsArePreviewedRightAfterTheRun)
{
    common::app().appPath = tempDir() + QStringLiteral("/home");
    QDir().mkpath(common::app().appPath);
    output::installDefaultLayouts(output::reportFolder(cnn()));
    choose(QStringLiteral("april"), QStringLiteral("one"));
    focus(students);
    pressKey(students, Qt::Key_F3);
    int pages = 0;
    whenModal(QStringLiteral("FrmCRviewer"), [&](QWidget *v) {
        pages = static_cast<output::FrmCRviewer *>(v)->pageCount();
        v->close();
    });
    msgs->clear();
    msgs->yes().yes();
    click(accept);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestruct")), QStringList{"3"});
    EXPECT_EQ(msgs->texts(), (QStringList{"Accept  !!!\rAre you Sure ?", "Show Print Preview  !!!\rAre you Sure ?"}));
    EXPECT_EQ(pages, 1); // three short bills on one page
    EXPECT_EQ(number->text(), QStringLiteral("4"));
}

// A pupil of the list moved to another class on another desktop before Accept: the others
// are billed, and the clerk reads at the end who was not billed and why; the class and
// month stay with the pupils still unbilled listed again (none).
TEST_F(DemandBillScreen, APupilMovedMeanwhileIsNamedAtTheEndOfTheRun)
{
    choose(QStringLiteral("april"), QStringLiteral("one"));
    focus(students);
    pressKey(students, Qt::Key_F3);
    ASSERT_EQ(studentRows(), (QStringList{"ASHA|1", "BIJU|1", "CHITRA|1"}));
    db::Connection other = openSecond();
    other.exec(QStringLiteral("UPDATE Admission SET Classcode = 2 WHERE Admissionno = 12"));
    msgs->clear();
    msgs->yes().no();
    click(accept);
    EXPECT_EQ(msgs->texts(), (QStringList{"Accept  !!!\rAre you Sure ?", "2 Demand Bill(s) Saved\rBIJU moved to TWO meanwhile: not billed",
                                          "Show Print Preview  !!!\rAre you Sure ?"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Admissionno FROM StudentFeestruct ORDER BY Admissionno")), (QStringList{"11", "13"}));
    EXPECT_EQ(klass->text(), QStringLiteral("ONE"));
    EXPECT_EQ(studentRows(), QStringList());
}

// A bill chosen from the F2 list is shown by a step that follows the choice, once the
// list has gone; when the server has gone meanwhile and the clerk declines to connect
// again, that step ends with the one message that says what was lost, as an action of
// the clerk does, and the screen goes on with what it had.
TEST_F(DemandBillScreen, AChoiceFromTheListThatMeetsADeclinedReconnectEndsWithOneMessage)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no connection to lose";
    ASSERT_EQ(run(request(), {11}).standing(), 1);
    focus(number);
    pressKey(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->TextMatrix(1, 2), QStringLiteral("ASHA"));
    const db::ReconnectQuestion before = db::setReconnectQuestion({});
    common::installReconnectQuestion();
    const qint64 pid = common::Cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ASSERT_TRUE(cnn().scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool());
    msgs->clear();
    msgs->no();
    pressKey(list, Qt::Key_Return);
    settle();
    const QStringList shown = msgs->texts();
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith(QLatin1String("The connection to the database server was lost."))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
    EXPECT_FALSE(shown[1].endsWith(QLatin1String("\rReconnect?"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(QLatin1String("The connection to the database server was lost."))) << shown[1].toStdString();
    EXPECT_FALSE(list->isVisible());
    db::setReconnectQuestion(before);
}

// The month and class boxes walked unchanged (Enter, Tab), or their lists closed with Esc,
// leave the lines and the ticks the clerk gave as they are; another month draws them again.
TEST_F(DemandBillScreen, TheMonthAndClassWalkedUnchangedKeepTheLinesAndTicks)
{
    choose(QStringLiteral("april"), QStringLiteral("one"));
    retype(head, QStringLiteral("exam"));
    retype(fee, QStringLiteral("60"));
    click(ok);
    ASSERT_EQ(lineRows(), (QStringList{"TUITION|500.00|0.00|500.00", "EXAM|60.00|0.00|60.00"}));
    focus(students);
    students->setCurrentCell(1, 1);
    pressKey(students, Qt::Key_Space);
    const QStringList ticked{"ASHA|1", "BIJU|0", "CHITRA|0"};
    ASSERT_EQ(studentRows(), ticked);

    for (QLineEdit *b : {month, klass}) {
        SCOPED_TRACE(b->objectName().toStdString());
        focus(b);
        pressKey(b, Qt::Key_Return);
        settle();
        EXPECT_NE(focused(), b) << "Enter on a named box goes on";
        EXPECT_EQ(lineRows(), (QStringList{"TUITION|500.00|0.00|500.00", "EXAM|60.00|0.00|60.00"}));
        EXPECT_EQ(studentRows(), ticked);
        focus(b);
        pressKey(b, Qt::Key_Tab);
        settle();
        EXPECT_EQ(lineRows().size(), 2);
        EXPECT_EQ(studentRows(), ticked);
    }

    msgs->yes().no();
    click(accept);
    EXPECT_EQ(column(QStringLiteral("SELECT Admissionno FROM StudentFeestruct")), QStringList{"11"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Total FROM StudentFeestruct")), QStringList{"56000"});
}

TEST_F(DemandBillScreen, AClerkBillsTicksStudentsAndTheNextNumberFollows)
{
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    choose(QStringLiteral("april"), QStringLiteral("one"));
    EXPECT_EQ(lineRows(), QStringList{"TUITION|500.00|0.00|500.00"});
    EXPECT_EQ(due->Text(), QStringLiteral("15/04/2024"));
    EXPECT_EQ(studentRows(), (QStringList{"ASHA|0", "BIJU|0", "CHITRA|0"}));

    // A line: the amount is the fee less the discount; a line without a fee head is refused.
    retype(fee, QStringLiteral("10"));
    msgs->clear();
    click(ok);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Particulars Name ???"});
    retype(head, QStringLiteral("exam"));
    retype(fee, QStringLiteral("60"));
    retype(discount, QStringLiteral("10"));
    EXPECT_EQ(amount->text(), QStringLiteral("50.00"));
    click(ok);
    EXPECT_EQ(lineRows(), (QStringList{"TUITION|500.00|0.00|500.00", "EXAM|60.00|10.00|50.00"}));
    EXPECT_EQ(total->text(), QStringLiteral("550.00"));
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), QStringLiteral("2"));
    // The fee head's "+" is a tab stop only while the head box is blank.
    auto *plus = find<QPushButton>(w, "Command6");
    EXPECT_TRUE(plus->focusPolicy() & Qt::TabFocus);
    retype(head, QStringLiteral("exam"));
    EXPECT_FALSE(plus->focusPolicy() & Qt::TabFocus);
    retype(head, QString());

    // Nobody ticked: refused. F3 ticks all, Space unticks the current one.
    msgs->clear();
    click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Select Student ???"});
    focus(students);
    pressKey(students, Qt::Key_F3);
    students->setCurrentCell(2, 1);
    pressKey(students, Qt::Key_Space);
    EXPECT_EQ(studentRows(), (QStringList{"ASHA|1", "BIJU|0", "CHITRA|1"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text8")->text(), QStringLiteral("2"));

    // New bills take each student's own standing discount, not the one typed on a line.
    // The preview offered after the run is declined.
    msgs->clear();
    msgs->yes().no();
    click(accept);
    EXPECT_EQ(msgs->texts().value(1), QStringLiteral("Show Print Preview  !!!\rAre you Sure ?"));
    EXPECT_EQ(column(QStringLiteral("SELECT Admissionno FROM StudentFeestruct ORDER BY Sno")), (QStringList{"11", "13"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Total, Discount, Gross, Duedate FROM StudentFeestruct ORDER BY Sno")),
              (QStringList{"1|56000|0|56000|2024-04-15", "2|56000|0|56000|2024-04-15"}));
    EXPECT_EQ(number->text(), QStringLiteral("3"));
    EXPECT_EQ(holds(), 1); // the screen holds the next number, and only it

    // BIJU alone is offered for April now.
    choose(QStringLiteral("APRIL"), QStringLiteral("ONE"));
    EXPECT_EQ(studentRows(), QStringList{"BIJU|0"});

    // F2 lists the bills, newest first; Enter shows the one chosen under Modify.
    focus(number);
    pressKey(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->TextMatrix(1, 0) + QLatin1Char('|') + list->TextMatrix(1, 2), QStringLiteral("2|CHITRA"));
    pressKey(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(studentRows(), QStringList{"CHITRA|1"});
    EXPECT_EQ(lineRows(), (QStringList{"TUITION|500.00|0.00|500.00", "EXAM|60.00|0.00|60.00"}));
    // A line paid against cannot be taken back; an unpaid one comes back into the boxes.
    cnn().exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = 100 WHERE Sno = 2 AND Feeno = 501"));
    retype(number, QStringLiteral("2"));
    pressKey(number, Qt::Key_Escape);
    msgs->clear();
    lines->setCurrentCell(1, 0);
    focus(lines);
    pressKey(lines, Qt::Key_Return);
    EXPECT_EQ(msgs->texts(), QStringList{"Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"});
    lines->setCurrentCell(2, 0);
    focus(lines);
    pressKey(lines, Qt::Key_Return);
    EXPECT_EQ(lineRows(), QStringList{"TUITION|500.00|0.00|500.00"});
    EXPECT_EQ(head->text() + QLatin1Char('|') + fee->text(), QStringLiteral("EXAM|60.00"));
    EXPECT_EQ(total->text(), QStringLiteral("500.00"));

    // Paid against, the bill cannot be deleted; cleared, it goes.
    msgs->clear();
    click(del);
    EXPECT_EQ(msgs->texts(), QStringList{"Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!"});
    cnn().exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = 0"));
    msgs->clear();
    msgs->yes();
    click(del);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM StudentFeestruct")), QStringList{"1"});
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));

    w->close();
    settle();
    EXPECT_EQ(holds(), 0);
}

// Keys and clicks that reach the run's progress window while it works (posted to it as a
// clerk's typed-ahead keys reach it, after its first or second bill): Enter and Space
// never stop the run; Cancel, by Esc or a click, asks first, No by default, and No goes
// on with the run.
TEST_F(DemandBillScreen, KeysReachingTheRunsProgressWindowStopItOnlyWhenTheClerkSaysSo)
{
    enum Touch { EnterAndSpace, Esc, Click };
    struct Case {
        const char *name;
        Touch touch;
        int atBill;          // the bills done when it reaches the window
        std::optional<bool> stop; // the answer to the question; none: no question
        QStringList billed;
    };
    const QString stopQuestion = QStringLiteral("Stop the run? 2 bills are saved; the others are not made.");
    const std::vector<Case> cases{
        {"Enter and Space typed ahead", EnterAndSpace, 1, std::nullopt, {"11", "12", "13"}},
        {"Esc, then No", Esc, 2, false, {"11", "12", "13"}},
        {"Esc, then Yes", Esc, 2, true, {"11", "12"}},
        {"a click on Cancel, then No", Click, 2, false, {"11", "12", "13"}},
        {"a click on Cancel, then Yes", Click, 2, true, {"11", "12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec(QStringLiteral("DELETE FROM StudentFeestructdetail"));
        cnn().exec(QStringLiteral("DELETE FROM StudentFeestruct"));
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno LIKE 'MFee%'"));
        choose(QStringLiteral("april"), QStringLiteral("one"));
        focus(students);
        pressKey(students, Qt::Key_F3);
        ASSERT_EQ(studentRows(), (QStringList{"ASHA|1", "BIJU|1", "CHITRA|1"}));

        // The window is found as it stands; its bar tells when the bills are done.
        bool touched = false;
        auto touch = [&](QProgressDialog *bar) {
            touched = true;
            switch (c.touch) {
            case EnterAndSpace:
                for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                    QWidget *to = bar->focusWidget() ? bar->focusWidget() : bar;
                    for (QWidget *at : {to, static_cast<QWidget *>(bar)}) {
                        QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Space ? " " : "\r"));
                        QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, k == Qt::Key_Space ? " " : "\r"));
                    }
                }
                break;
            case Esc:
                QTest::keyClick(bar, Qt::Key_Escape);
                break;
            case Click:
                QTest::mouseClick(bar->findChild<QPushButton *>(), Qt::LeftButton);
                break;
            }
        };
        OnProgressShown watch([&](QProgressDialog *bar) {
            QObject::connect(bar->findChild<QProgressBar *>(), &QProgressBar::valueChanged, bar, [&, bar](int v) {
                if (v == c.atBill && !touched)
                    touch(bar);
            });
        });
        msgs->clear();
        msgs->yes();
        if (c.stop)
            msgs->answer(*c.stop);
        msgs->no(); // no preview
        click(accept);
        settle();
        EXPECT_TRUE(touched);
        EXPECT_EQ(column(QStringLiteral("SELECT Admissionno FROM StudentFeestruct ORDER BY Admissionno")), c.billed);
        QStringList expected{QStringLiteral("Accept  !!!\rAre you Sure ?")};
        if (c.stop)
            expected << stopQuestion;
        if (c.stop.value_or(false))
            expected << QStringLiteral("2 Demand Bill(s) Saved\rCancelled");
        expected << QStringLiteral("Show Print Preview  !!!\rAre you Sure ?");
        EXPECT_EQ(msgs->texts(), expected);
        for (const auto &shown : msgs->shown()) {
            if (shown.text == stopQuestion) {
                EXPECT_FALSE(shown.defaultYes) << "No by default";
            }
        }
        EXPECT_EQ(msgs->answersLeft(), 0);
    }
}

} // namespace raridi::test

#include "fees/FrmDelmultidemandbill.h"

namespace raridi::test {

TEST_F(DemandBillTest, TheBulkDeletionScreenDeletesTheTickedBillsOfAClassAndMonth)
{
    leaveBooksUnchecked("the receipt that holds a bill is a receipt item written by hand, of no receipt");
    run(request(), {11, 12, 13});
    run(request(1, 2), {11});
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type) VALUES (9, 2, 'M')"));
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kMultiDemandBillDeleteMenuKey));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    retype(find<QLineEdit>(w, "Text2"), QStringLiteral("one"));
    retype(find<QLineEdit>(w, "Text3"), QStringLiteral("april"));
    focus(grid);
    QStringList listed;
    for (int r = 1; r < grid->Rows(); ++r)
        listed << grid->TextMatrix(r, 1) + QLatin1Char('|') + grid->TextMatrix(r, 3) + QLatin1Char('|') + grid->TextMatrix(r, 5);
    EXPECT_EQ(listed, (QStringList{"1|ASHA|500.00", "2|BIJU|400.00", "3|CHITRA|500.00"}));

    // F3 ticks all, Space unticks CHITRA's; a No at the question changes nothing.
    pressKey(grid, Qt::Key_F3);
    grid->setCurrentCell(3, 1);
    pressKey(grid, Qt::Key_Space);
    auto *del = find<QPushButton>(w, "Command3");
    msgs->no();
    click(del);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM StudentFeestruct")), QStringList{"4"});
    msgs->clear();
    msgs->yes();
    click(del);
    EXPECT_TRUE(msgs->saw(QStringLiteral("Bill No. 2"))) << qPrintable(msgs->last());
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM StudentFeestruct ORDER BY Sno")), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Voucherno FROM Voucherdetail ORDER BY Voucherno")),
              (QStringList{"MFee2", "MFee3", "MFee4"}));
    EXPECT_EQ(auditRows().last(), QStringLiteral("Student Demand Bill|1|Deleted"));
    EXPECT_EQ(grid->Rows(), 3); // the two bills left, unticked
    EXPECT_EQ(grid->TextMatrix(1, 7), QStringLiteral("0"));
}

} // namespace raridi::test

#include "fees/ExtraFees.h"
#include "students/ModStudentAdmission.h"

namespace raridi::test {

TEST_F(DemandBillTest, ExtraFeesChargeAStudentOncePerMonthAndHead)
{
    auto entry = [](qint64 sno, qint64 month, qint64 head, std::vector<std::pair<qint64, const char *>> charges) {
        ExtraFeeEntry e;
        e.sno = sno;
        e.sdate = Date(2024, 4, 10 - int(sno));
        e.feeMonth = month;
        e.feeHead = head;
        for (auto &[no, amt] : charges) {
            ExtraFeeStudent st;
            st.admissionNo = no;
            st.amount = Money::parseOrZero(QString::fromLatin1(amt));
            e.rows.push_back(st);
        }
        return e;
    };
    // A negative amount, or one beyond the largest, is refused and nothing is written.
    for (const char *amount : {"-4", "10000000000"}) {
        const ExtraFeeOutcome refused = saveExtraFee(cnn(), entry(1, 1, 530, {{11, "12.5"}, {13, amount}}));
        EXPECT_EQ(refused.status, ExtraFeeOutcome::Refused) << amount;
        EXPECT_EQ(refused.message, QString::fromLatin1(amount[0] == '-' ? "Amount Cannot Be Negative ???"
                                                                       : "Amount Cannot Be More Than 9999999999.99 ???"));
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM ExtraFees")), QStringList());
    // Amounts of 0 or blank are not written.
    ExtraFeeOutcome out = saveExtraFee(cnn(), entry(1, 1, 530, {{11, "12.5"}, {12, "0"}, {21, ""}}));
    EXPECT_EQ(out.status, ExtraFeeOutcome::Saved) << qPrintable(out.message);
    EXPECT_TRUE(out.created);
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Feemonthno, Pcode, Nitems, TotalAmt FROM ExtraFees")), QStringList{"1|1|530|1|1250"});

    // The students offered for the month and head leave ASHA out; another head offers her.
    QStringList offered;
    for (const auto &s : listChargeableStudents(cnn(), 1, 530, false))
        offered << s.name;
    EXPECT_EQ(offered, (QStringList{"BIJU", "CHITRA", "DEV"}));
    EXPECT_EQ(listChargeableStudents(cnn(), 1, 502, false).size(), 4u);

    struct Case {
        const char *what;
        ExtraFeeEntry e;
        ExtraFeeOutcome::Status status;
        const char *message;
    } cases[] = {
        {"a second charge of ASHA for April's exam fee", entry(2, 1, 530, {{11, "5"}}), ExtraFeeOutcome::Refused,
         "ASHA Already Charged For This Fee Month And Fee Name ???"},
        {"another month is another charge", entry(2, 2, 530, {{11, "5"}}), ExtraFeeOutcome::Saved, ""},
        {"a new entry under a saved number", entry(1, 2, 502, {{12, "5"}}), ExtraFeeOutcome::Refused, "No 1 Already Saved ???"},
    };
    for (Case &c : cases) {
        const ExtraFeeOutcome o = saveExtraFee(cnn(), c.e);
        EXPECT_EQ(o.status, c.status) << c.what;
        EXPECT_EQ(o.message, QString::fromLatin1(c.message)) << c.what;
    }

    // A modify rewrites the charged students; the audit says so.
    ExtraFeeEntry mod = entry(1, 1, 530, {{11, "15"}, {12, "20"}});
    mod.isNew = false;
    EXPECT_EQ(saveExtraFee(cnn(), mod).status, ExtraFeeOutcome::Saved);
    const ExtraFee x = loadExtraFee(cnn(), 1);
    ASSERT_TRUE(x.stored);
    EXPECT_EQ(x.feeName, QStringLiteral("EXAM"));
    ASSERT_EQ(x.students.size(), 2u);
    EXPECT_EQ(x.students[1].name + QLatin1Char('=') + x.students[1].amount.toString(), QStringLiteral("BIJU=20.00"));
    EXPECT_EQ(column(QStringLiteral("SELECT TotalAmt FROM ExtraFees WHERE Sno = 1")), QStringList{"3500"});

    // Listed by date: number 2 is dated before number 1.
    QStringList listed;
    for (const auto &r : listExtraFees(cnn()))
        listed << QString::number(r.sno);
    EXPECT_EQ(listed, (QStringList{"2", "1"}));

    EXPECT_EQ(deleteExtraFee(cnn(), 1).status, ExtraFeeOutcome::Saved);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM ExtraFeesdetail WHERE Sno = 1")), QStringList{"0"});
    EXPECT_EQ(recycled(), QStringList{"ExtraFees|1|EXTRA-FEES DETAIL"});
    EXPECT_EQ(auditRows(), (QStringList{"Extra Fees|1|Created", "Extra Fees|2|Created", "Extra Fees|1|Modified",
                                        "Extra Fees|1|Deleted"}));
}

} // namespace raridi::test

#include "fees/FrmExtraFees.h"

namespace raridi::test {

TEST_F(DemandBillTest, TheExtraFeeScreenChargesTypedAmountsAndKeepsASavedOnesStudents)
{
    Date::setToday(Date(2024, 4, 10));
    cnn().exec(QStringLiteral("UPDATE Party SET Acctype = '7' WHERE Pcode IN (501, 502, 530)"));
    cnn().exec(QStringLiteral("UPDATE Raridi SET FeeHeadaccno = 7"));
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kExtraFeesMenuKey));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    auto *number = find<QLineEdit>(w, "Text1");
    auto *month = find<QLineEdit>(w, "Text2");
    auto *feeName = find<QLineEdit>(w, "Text5");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    auto *accept = find<QPushButton>(w, "Command2");
    auto names = [&] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0) + QLatin1Char('=') + grid->TextMatrix(r, 5);
        return out;
    };
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    retype(month, QStringLiteral("april"));
    retype(feeName, QStringLiteral("exam"));
    focus(grid);
    EXPECT_EQ(names(), (QStringList{"ASHA=", "BIJU=", "CHITRA=", "DEV="}));
    grid->setCurrentCell(1, 5);
    QTest::keyClicks(grid, QStringLiteral("12x.5"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(names().first(), QStringLiteral("ASHA=12.50"));
    msgs->yes();
    click(accept);
    EXPECT_EQ(rows(QStringLiteral("SELECT h.Sno, h.Feemonthno, h.Pcode, d.Admissionno, d.Amount FROM ExtraFees h "
                                  "INNER JOIN ExtraFeesdetail d ON d.Sno = h.Sno")),
              QStringList{"1|1|530|11|1250"});
    EXPECT_EQ(number->text(), QStringLiteral("2"));

    // The next extra fee of April's exam fee no longer offers ASHA.
    retype(month, QStringLiteral("APRIL"));
    retype(feeName, QStringLiteral("EXAM"));
    focus(grid);
    EXPECT_EQ(names(), (QStringList{"BIJU=", "CHITRA=", "DEV="}));

    // The saved one shows its own student under Modify, and F3 keeps her.
    retype(number, QStringLiteral("1"));
    pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(names(), QStringList{"ASHA=12.50"});
    focus(grid);
    pressKey(grid, Qt::Key_F3);
    EXPECT_EQ(names().first(), QStringLiteral("ASHA=12.50"));

    // F2 lists the saved extra fees; Enter on one shows it.
    retype(number, QStringLiteral("2"));
    pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    focus(number);
    pressKey(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->Rows(), 2);
    EXPECT_EQ(QStringList({list->TextMatrix(1, 0), list->TextMatrix(1, 1), list->TextMatrix(1, 2), list->TextMatrix(1, 3)})
                  .join(QLatin1Char('|')),
              QStringLiteral("1|10/04/2024|APRIL|EXAM"));
    pressKey(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(names(), QStringList{"ASHA=12.50"});
    Date::setToday(Date());
}

} // namespace raridi::test

namespace raridi::test {

bool DemandBillTest::showsBillModally(const std::function<void()> &open, const QString &number, const QString &student)
{
    bool shown = false;
    withModal(open, [&](QWidget *modal) {
        auto *screen = modal->findChild<FrmStudentfeestruct *>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(find<QLineEdit>(screen, "Text1")->text(), number);
        EXPECT_EQ(find<QPushButton>(screen, "Command2")->text(), QStringLiteral("&Modify"));
        EXPECT_EQ(find<ui::FlexGrid>(screen, "MSHFlexGrid2")->TextMatrix(1, 1), student);
        shown = true;
        msgs->yes();
        click(find<QPushButton>(screen, "Command4"));
    });
    return shown;
}

TEST_F(DemandBillTest, OpenedForOneBillTheScreenIsModalAndShowsIt)
{
    run(request(), {11, 12});
    EXPECT_TRUE(showsBillModally([] { OpenDemandBillCreation(nullptr, 2, 1); }, QStringLiteral("2"), QStringLiteral("BIJU")));
    EXPECT_EQ(holds(), 0);
}

} // namespace raridi::test

namespace raridi::test {

// A run whose fee no amount column can hold, or dated outside the year, is refused
// before any bill: nothing is written, no number stays held.
TEST_F(DemandBillTest, ARunWithAnEnormousFeeOrOutsideTheYearWritesNothing)
{
    RunRequest enormous = request();
    enormous.lines[0].feeAmt = Money::fromPaise(4'611'686'018'427'387'903);
    RunRequest early = request();
    early.billDate = Date(2024, 3, 31);
    struct Case {
        const char *what;
        RunRequest r;
        const char *message;
    };
    const Case cases[] = {
        {"an enormous fee", enormous, "Amount Cannot Be More Than 9999999999.99 ???"},
        {"before the year", early, "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutcome out = run(c.r, {11, 12, 13});
        EXPECT_EQ(out.error, QString::fromLatin1(c.message));
        EXPECT_EQ(out.standing(), 0);
    }
    EXPECT_TRUE(bills().isEmpty());
    EXPECT_EQ(holds(), 0);
}

} // namespace raridi::test

#include "common/Lookup.h"
#include "fees/ExtraFeePrint.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "users/Rights.h"

namespace raridi::test {

// The extra fee screen's Print Preview: a saved extra fee prints its students, their
// amounts and the total through its own form; a number not saved, or an operator
// without the print right, gets nothing printed.
TEST_F(DemandBillTest, TheExtraFeePrintoutListsItsStudentsAmountsAndTotal)
{
    common::app().appPath = tempDir();
    output::installDefaultLayouts(output::reportFolder(cnn()));
    output::addMissingPrintableForms(cnn());
    cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES ('SUNRISE PUBLIC SCHOOL')"));
    ExtraFeeEntry e;
    e.sno = 1;
    e.sdate = Date(2024, 4, 10);
    e.feeMonth = 1;
    e.feeHead = 530;
    for (auto [no, amount] : {std::pair<qint64, qint64>{11, 15000}, {21, 7550}}) {
        ExtraFeeStudent st;
        st.admissionNo = no;
        st.amount = Money::fromPaise(amount);
        e.rows.push_back(st);
    }
    ASSERT_EQ(saveExtraFee(cnn(), e).status, ExtraFeeOutcome::Saved);

    const QString key = QString::fromLatin1(kExtraFeesMenuKey);
    QWidget *w = ui::ScreenRegistry::instance().open(key);
    ASSERT_NE(w, nullptr);
    showWindow(w);
    auto *preview = find<QPushButton>(w, "Command5");
    EXPECT_EQ(preview->text(), "&Print Preview");
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    click(preview);
    EXPECT_EQ(msgs->last(), "Extra Fee No 2 Not Saved ???");

    const qint64 formno = common::GetPrintFormNo(QString::fromLatin1(kExtraFeePrintForm), cnn()).toLongLong();
    EXPECT_GE(formno, 901);
    const auto tables = extraFeePrintTables(cnn(), 1);
    ASSERT_EQ(tables.size(), 3);
    EXPECT_TRUE(extraFeePrintTables(cnn(), 2).isEmpty());
    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/EXTRAFEE.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const output::RunOutcome out =
        output::RunFormReportWithStyle(QString::fromLatin1(kExtraFeePrintForm), formno, tables, QString(), cnn(), print, pdf);
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *part : {"SUNRISE PUBLIC SCHOOL", "MONTHLY EXTRA FEE DETAIL", "10/04/2024", "APRIL", "EXAM", "ASHA", "DEV",
                             "150.00", "75.50", "225.50"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();

    // Without the item's Print right the screen still opens, its print button is off,
    // and the printout refuses however reached.
    ui::ScreenRegistry::instance().close(key);
    settle();
    withhold({{"mnuMreceipt", 8, "Print"}});
    w = ui::ScreenRegistry::instance().open(key);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(find<QPushButton>(w, "Command5")->isEnabled());
    msgs->clear();
    PrintExtraFee(1);
    EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(users::Role::Print)});
}

} // namespace raridi::test

#include "accounts/ledgers/LedgerScreens.h"

namespace raridi::test {

// A monthly bill's line in the student's ledger ("MFee" posting, shown "DBILL::2"):
// a double-click shows that bill on the bill screen, modally; an operator who may not
// use the bill screen is refused and nothing opens.
TEST_F(DemandBillTest, ABillsLedgerLineOpensTheBill)
{
    run(request(), {11, 12});
    ASSERT_EQ(column(QStringLiteral("SELECT Mno FROM Voucherdetail WHERE Pcode = 1012")), QStringList{"SMFee2"});
    auto &reg = ui::ScreenRegistry::instance();
    accounts::registerLedgerScreens(reg);
    ASSERT_TRUE(reg.hasDocumentOpener(QStringLiteral("DBILL")));
    EXPECT_EQ(reg.documentScreenKey(QStringLiteral("DBILL")), QString::fromLatin1(kDemandBillMenuKey));
    QWidget *w = reg.open(QString::fromLatin1(accounts::kStudentLedgerMenuKey));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    auto *name = find<QLineEdit>(w, "Text11");
    retype(name, QStringLiteral("BIJU"));
    pressKey(name, Qt::Key_Return);
    settle();
    ASSERT_EQ(find<QLineEdit>(w, "Text5")->text(), "1012");
    click(find<QPushButton>(w, "Command1"));
    settle();
    auto *ledger = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    int line = -1;
    for (int r = 1; r < ledger->Rows(); ++r)
        if (ledger->TextMatrix(r, 1) == QLatin1String("DBILL::2"))
            line = r;
    ASSERT_GT(line, 0);
    auto doubleClick = [&] {
        const QPoint p = ledger->cellRect(line, 2).center();
        QWidget *target = ledger->childAt(p) ? ledger->childAt(p) : ledger;
        const QPoint local = target->mapFrom(ledger, p);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
    };
    EXPECT_TRUE(showsBillModally(doubleClick, QStringLiteral("2"), QStringLiteral("BIJU")));
    EXPECT_FALSE(msgs->saw(QStringLiteral("Document Not Found")));
    EXPECT_EQ(holds(), 0);

    // The bill screen withheld: the opening is refused with the menu's words.
    withhold({{"mnuMreceipt", 3, "Open"}});
    // The program's guard of every opening (the users area installs it).
    reg.setOpenGuard([](const QString &key) { return users::checkRight(key, users::Role::Open); });
    msgs->clear();
    doubleClick();
    settle();
    reg.setOpenGuard({});
    EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(users::Role::Open)});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace raridi::test

namespace raridi::test {

// The fee and discount of a line and the vehicle discount percentage are read strictly:
// a text that is no amount is refused with the program's words as the box is left, the
// focus stays in it and nothing is added or saved; it is never read as 0.00 or as the
// number it begins with.
TEST_F(DemandBillScreen, TheLineAndVehicleBoxesRefuseWhatIsNoAmount)
{
    choose(QStringLiteral("april"), QStringLiteral("one"));
    retype(head, QStringLiteral("exam"));
    retype(fee, QStringLiteral("60"));
    retype(discount, QStringLiteral("10"));
    struct Case {
        QLineEdit *box;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {fee, "1,500.00", "Fee Amt: \"1,500.00\" is not a valid amount."},
        {fee, "1e5", "Fee Amt: \"1e5\" is not a valid amount."},
        {fee, "12-5", "Fee Amt: \"12-5\" is not a valid amount."},
        {fee, "2abc", "Fee Amt: \"2abc\" is not a valid amount."},
        {fee, "", "Please Enter Particulars Charge ???"},
        {discount, "2abc", "Discount: \"2abc\" is not a valid amount."},
        {discount, "1,500.00", "Discount: \"1,500.00\" is not a valid amount."},
        {discount, "12-5", "Discount: \"12-5\" is not a valid amount."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toStdString()) + " " + c.text);
        retype(c.box, QString::fromLatin1(c.text));
        msgs->clear();
        click(ok);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(focused(), c.box);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(lineRows(), QStringList{"TUITION|500.00|0.00|500.00"});
        if (*c.text) {
            EXPECT_EQ(amount->text(), QString()); // no line amount from a text that is no amount
        }
        retype(c.box, QString::fromLatin1(c.box == fee ? "60" : "10"));
    }
    msgs->clear();
    retype(fee, QStringLiteral("1500.5"));
    retype(discount, QStringLiteral("0.5"));
    EXPECT_EQ(amount->text(), QStringLiteral("1500.00"));
    click(ok);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(lineRows(), (QStringList{"TUITION|500.00|0.00|500.00", "EXAM|1500.50|0.50|1500.00"}));
}

// The vehicle discount percentage is read as strictly; ASHA comes by bus for 300.00 a
// month, and 50 per cent of it is taken off her bill.
TEST_F(DemandBillTest, TheVehicleDiscountPercentageRefusesWhatIsNoAmount)
{
    Date::setToday(Date(2024, 4, 5));
    cnn().exec(QStringLiteral("UPDATE Party SET Acctype = '7' WHERE Pcode IN (501, 502, 530)"));
    addFeeHead(540, QStringLiteral("TRANSPORT"));
    // The school's settings: fee heads of group 7, transport billed under TRANSPORT.
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, FeeHeadaccno, TransportFeeno) VALUES (1, 7, 540)"));
    cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Fromdate, Charge, Status) VALUES (1, 11, ?, 30000, 1)"),
               {Date(2024, 3, 1)});
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kDemandBillMenuKey));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    auto *students = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    auto *accept = find<QPushButton>(w, "Command2");
    retype(find<QLineEdit>(w, "Text19"), QStringLiteral("april"));
    retype(find<QLineEdit>(w, "Text18"), QStringLiteral("one"));
    focus(students);
    students->setCurrentCell(1, 1);
    pressKey(students, Qt::Key_Space); // ASHA
    click(find<QCheckBox>(w, "Check4"));
    auto *percent = find<QLineEdit>(w, "Text25");
    for (const char *bad : {"1,500.00", "1e5", "12-5", "2abc"}) {
        SCOPED_TRACE(bad);
        retype(percent, QString::fromLatin1(bad));
        msgs->clear();
        click(accept);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Vehical Fee Discount: \"%1\" is not a valid quantity.").arg(QString::fromLatin1(bad))});
        EXPECT_EQ(focused(), percent);
        EXPECT_TRUE(bills().isEmpty());
    }
    retype(percent, QStringLiteral("50"));
    msgs->clear();
    msgs->yes().no();
    click(accept);
    EXPECT_EQ(msgs->texts().value(0), QStringLiteral("Accept  !!!\rAre you Sure ?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT d.Feeno, d.FeeAmt, d.FeeDiscount, d.Amount FROM StudentFeestructdetail d "
                                  "INNER JOIN StudentFeestruct b ON b.Sno = d.Sno WHERE b.Admissionno = 11 ORDER BY d.Feeno")),
              QStringList{"540|30000|15000|15000"});
    Date::setToday(Date());
}

// A student's extra fee is read strictly: Enter on a text that is no amount says so and
// keeps the cell; Accept refuses it before it asks, and nothing is saved.
TEST_F(DemandBillTest, TheExtraFeeAmountsRefuseWhatIsNoAmount)
{
    Date::setToday(Date(2024, 4, 10));
    cnn().exec(QStringLiteral("UPDATE Party SET Acctype = '7' WHERE Pcode IN (501, 502, 530)"));
    cnn().exec(QStringLiteral("UPDATE Raridi SET FeeHeadaccno = 7"));
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kExtraFeesMenuKey));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    auto *accept = find<QPushButton>(w, "Command2");
    retype(find<QLineEdit>(w, "Text2"), QStringLiteral("april"));
    retype(find<QLineEdit>(w, "Text5"), QStringLiteral("exam"));
    focus(grid);
    // The cell takes digits, "." and "-" only: letters, commas and "e" never reach it.
    struct Case {
        const char *typed;
        const char *cell;
        const char *message; // on Enter; none: taken
    };
    const Case cases[] = {
        {"12-5", "12-5", "\"12-5\" is not a valid amount."},
        {"1.5.0", "1.5.0", "\"1.5.0\" is not a valid amount."},
        {"-", "-", "\"-\" is not a valid amount."},
        {"2abc", "2", nullptr},
        {"1,500.00", "1500.00", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setCurrentCell(1, 5);
        QTest::keyClicks(grid, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->TextMatrix(1, 5), QString::fromLatin1(c.cell));
        msgs->clear();
        pressKey(grid, Qt::Key_Return);
        settle();
        if (c.message) {
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(grid->Row(), 1); // the cell stays current, as typed
            EXPECT_EQ(grid->TextMatrix(1, 5), QString::fromLatin1(c.cell));
        } else {
            EXPECT_TRUE(msgs->texts().isEmpty());
            EXPECT_EQ(grid->Row(), 2);
        }
    }
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("1500.00"));

    // A bad amount left in a cell (the clerk moved on with the arrows): Accept refuses it
    // and shows the cell.
    grid->setCurrentCell(3, 5);
    QTest::keyClicks(grid, QStringLiteral("12-5"));
    focus(accept);
    msgs->clear();
    click(accept);
    settle();
    EXPECT_EQ(msgs->texts(),
              QStringList{QStringLiteral("Amount of %1: \"12-5\" is not a valid amount.").arg(grid->TextMatrix(3, 0).trimmed())});
    EXPECT_EQ(focused(), grid);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM ExtraFees")), QStringList{"0"});

    // Each loose text pasted into the cell: the student's amount named, the cell current,
    // nothing saved.
    const QString student = QStringLiteral("Amount of ") + grid->TextMatrix(3, 0).trimmed();
    for (const char *text : kLooseTexts) {
        SCOPED_TRACE(text);
        grid->setTextMatrix(3, 5, QString::fromLatin1(text));
        focus(accept);
        msgs->clear();
        click(accept);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList{looseTextMessage(Figure::Amount, student, QString::fromLatin1(text))});
        EXPECT_EQ(focused(), grid);
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Col(), 5);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM ExtraFees")), QStringList{"0"});
    grid->setTextMatrix(3, 5, QStringLiteral("12-5"));

    // Corrected to 1500.5, the two students' amounts are saved.
    QTest::keyClicks(grid, QStringLiteral("1500.5"));
    pressKey(grid, Qt::Key_Return);
    msgs->clear();
    msgs->yes();
    click(accept);
    EXPECT_EQ(rows(QStringLiteral("SELECT d.Admissionno, d.Amount FROM ExtraFeesdetail d ORDER BY d.Admissionno")),
              (QStringList{"11|150000", "13|150050"}));
    Date::setToday(Date());
}

} // namespace raridi::test

#include "support/DocumentMeet.h"

namespace raridi::test {

namespace {

// An extra fee of one student and amount, new or a correction of a stored one.
ExtraFeeEntry oneCharge(qint64 sno, qint64 month, qint64 head, qint64 student, const char *amount, bool isNew)
{
    ExtraFeeEntry e;
    e.sno = sno;
    e.sdate = Date(2024, 5, 2);
    e.feeMonth = month;
    e.feeHead = head;
    e.isNew = isNew;
    ExtraFeeStudent st;
    st.admissionNo = student;
    st.amount = Money::parse(QString::fromLatin1(amount));
    e.rows.push_back(st);
    return e;
}

test::ChangeOutcome outcomeOf(const ExtraFeeOutcome &out)
{
    return {out.status == ExtraFeeOutcome::Saved, out.message};
}

} // namespace

// Two desktops charging one pupil the same extra fee for one month at the same moment:
// the second waits for the first and is refused, so that the month's bill asks it once.
// A correction of an extra fee deleted since its screen showed it never makes it again,
// nor one whose fee head is gone.
TEST_F(DemandBillTest, AnExtraFeeIsChargedOnceAtOnceAndNotMadeAgainAfterItsDeletion)
{
    db::Connection other = openSecond();
    const test::ChangeOutcome second = test::meetOnOneDocument(
        cnn(), other, [&](db::Connection &c) { return outcomeOf(saveExtraFee(c, oneCharge(1, 2, 530, 11, "50.00", true))); },
        [&](db::Connection &c) { return outcomeOf(saveExtraFee(c, oneCharge(2, 2, 530, 11, "50.00", true))); });
    test::expectOutcome(second, "ASHA Already Charged For This Fee Month And Fee Name ???", 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT h.Sno, d.Admissionno, d.Amount FROM ExtraFees h JOIN ExtraFeesdetail d "
                                  "ON d.Sno = h.Sno ORDER BY h.Sno")),
              QStringList{"1|11|5000"});

    const struct {
        const char *what;
        qint64 sno, head;
        const char *refusal;
    } cases[] = {
        {"deleted since the screen showed it", 3, 530, "Extra Fees 3 was deleted on another desktop meanwhile ???"},
        {"its fee head deleted meanwhile", 4, 599, "Fee Head 599 was deleted on another desktop meanwhile ???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(saveExtraFee(cnn(), oneCharge(c.sno, 1, 530, 12, "20.00", true)).status, ExtraFeeOutcome::Saved);
        if (c.head == 530) {
            ASSERT_EQ(deleteExtraFee(cnn(), c.sno).status, ExtraFeeOutcome::Saved);
        } else {
            // The screen listed a fee head that another desktop has deleted since.
            addFeeHead(c.head, QStringLiteral("SPORTS"));
            cnn().exec(QStringLiteral("DELETE FROM Party WHERE Pcode = ?"), {c.head});
        }
        const ExtraFeeOutcome out = saveExtraFee(cnn(), oneCharge(c.sno, 1, c.head, 12, "25.00", false));
        EXPECT_EQ(out.status, ExtraFeeOutcome::Refused);
        EXPECT_EQ(out.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Pcode, TotalAmt FROM ExtraFees WHERE Sno = ?"), {c.sno}),
                  c.head == 530 ? QStringList{} : QStringList{QStringLiteral("%1|530|2000").arg(c.sno)});
    }
}

// A bus place billed while the school's settings name no transport fee account would make
// a line of no fee head that no receipt could pay: the run is refused before any bill, in
// words that name the setting.
TEST_F(DemandBillTest, ABusPlaceIsNotBilledWhileTheSettingsNameNoTransportFeeAccount)
{
    cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Fromdate, Charge, Status) VALUES (1, 12, ?, 30000, 1)"),
               {Date(2024, 3, 1)});
    const RunOutcome refused = run(request(), {11, 12, 13});
    EXPECT_EQ(refused.error, QStringLiteral("No Transport Fee Account In School Settings: The Bus Place Of BIJU Cannot Be "
                                            "Billed ???"));
    EXPECT_EQ(refused.standing(), 0);
    EXPECT_TRUE(bills().isEmpty());
    EXPECT_EQ(holds(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno FROM StudentFeestructdetail WHERE COALESCE(Feeno, 0) <= 0")), QStringList{});
}

} // namespace raridi::test

namespace raridi::test {

// Demand Bill Creation opened from its menu item in the main window, the clerk's way.
class DemandBillFromMenu : public DemandBillTest {
protected:
    void SetUp() override
    {
        DemandBillTest::SetUp();
        if (IsSkipped() || !childRole().isEmpty())
            return;
        Date::setToday(Date(2024, 4, 5));
        // April's structure of class ONE: tuition 500.00.
        cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) VALUES (1, 1, 1, ?, 1, 50000)"),
                   {Date(2024, 4, 15)});
        cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (1, 501, 50000)"));
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        main_ = new shell::FrmMainRaridi;
        main_->load();
        main_->resize(kMaximisedMainWindow);
        main_->show();
        main_->activateWindow();
        settle();
        QString name;
        int index = 0;
        QAction *item = common::MenuTree::parseKey(QString::fromLatin1(kDemandBillMenuKey), &name, &index)
                            ? main_->menuAction(name, index)
                            : nullptr;
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        settle();
        w = QApplication::activeWindow();
        auto *number = w ? w->findChild<QLineEdit *>(QStringLiteral("Text1")) : nullptr;
        ASSERT_NE(number, nullptr) << "Demand Bill Creation did not open";
        w = number->window();
        month = find<QLineEdit>(w, "Text19");
        klass = find<QLineEdit>(w, "Text18");
        lines = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    }
    void afterScreensClosed() override
    {
        delete main_.data();
        Date::setToday(Date());
        DemandBillTest::afterScreensClosed();
    }
    QStringList lineRows()
    {
        QStringList out;
        for (int r = 1; r < lines->Rows(); ++r)
            if (!lines->TextMatrix(r, 0).isEmpty())
                out << lines->TextMatrix(r, 0) + QLatin1Char('|') + lines->TextMatrix(r, 1);
        return out;
    }

    QPointer<shell::FrmMainRaridi> main_;
    QWidget *w = nullptr;
    QLineEdit *month = nullptr, *klass = nullptr;
    ui::FlexGrid *lines = nullptr;
};

// The clerk types into Fee Month or Class, drops the box's list (Enter) and presses Enter at
// once: the list stands on the line the box names and Enter takes it; over an empty box or
// a name not in the list it stands on none, and Enter takes nothing (never the first line):
// the box keeps what was typed, the keyboard stays in it and no bill lines fill in.
TEST_F(DemandBillFromMenu, EnterInADroppedListTakesTheTypedLineOrNone)
{
    struct Case {
        const char *what;
        bool classBox; // else the month box (the class then blank)
        const char *typed;
        const char *kept;
        QStringList lines;
    };
    const QStringList tuition{"TUITION|500.00"};
    const Case cases[] = {
        {"a blank month", false, "", "", {}},
        {"a month not in the list", false, "JUNE", "JUNE", {}},
        {"the start of a month", false, "ma", "MAY", {}},
        {"a blank class, April chosen", true, "", "", {}},
        {"a class not in the list", true, "NINE", "NINE", {}},
        {"the start of a class, April chosen", true, "o", "ONE", tuition},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        klass->clear();
        month->clear();
        if (c.classBox)
            retype(month, QStringLiteral("april"));
        QLineEdit *box = c.classBox ? klass : month;
        focus(box);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        bool listShown = false;
        whenModal(QStringLiteral("FrmSelection"), [&](QWidget *list) {
            listShown = true;
            pressKey(focused() ? focused() : list, Qt::Key_Return);
        });
        pressKey(box, Qt::Key_Return); // a name not found, or none: the list drops
        settle();
        EXPECT_TRUE(listShown);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(lineRows(), c.lines);
        if (QString::fromLatin1(c.kept) != QString::fromLatin1(c.typed).toUpper())
            continue; // a line taken: the keyboard goes on
        EXPECT_EQ(focused(), box) << "nothing taken: the keyboard stays in the box";
        msgs->clear();
    }
}

} // namespace raridi::test

namespace raridi::test {

// F2 in Fee Month and in Class opens the box's list, as Enter in an empty box does and as F2
// does on every look-up box; a month taken from it (Down, Enter) goes into the box. Before,
// F2 there did nothing.
TEST_F(DemandBillFromMenu, F2OpensTheListOfFeeMonthAndOfClass)
{
    for (QLineEdit *box : {month, klass}) {
        SCOPED_TRACE(box->objectName().toStdString());
        focus(box);
        box->clear();
        QString title;
        whenModal(QStringLiteral("FrmSelection"), [&](QWidget *list) {
            if (auto *grid = list->findChild<ui::FlexGrid *>())
                title = grid->TextMatrix(0, 0);
            pressKey(focused() ? focused() : list, Qt::Key_Down);
            pressKey(focused() ? focused() : list, Qt::Key_Return);
        });
        pressKey(box, Qt::Key_F2);
        settle();
        EXPECT_EQ(title, QString::fromLatin1(box == month ? "FEE MONTH LIST" : "CLASS LIST"));
        EXPECT_FALSE(box->text().isEmpty()) << "the line chosen is not in the box";
    }
}

// A pupil beside the extra fees that charge her: an entry saved with her charge keeps her,
// her deletion refused in words that name it; once she is deleted (since the screen listed
// her), an entry charging her is refused in words that name her and nothing is written.
TEST_F(DemandBillTest, AnExtraFeeKeepsItsPupilAndChargesNoDeletedOne)
{
    const auto deletePupil = [&](qint64 pupil) {
        students::AdmissionScreen screen;
        screen.admissionNo = QString::number(pupil);
        return students::DeleteAdmissionRecord(cnn(), screen);
    };
    const struct {
        qint64 pupil;
        const char *name;
        bool deletedFirst;
        const char *refusal; // of the save, else of the deletion after it
    } cases[] = {
        {13, "CHITRA", false, "Student Admission In Use By Monthly Extra Fees Record, Delete Not Allowed ???"},
        {21, "DEV", true, "Student DEV was deleted on another desktop meanwhile ???"},
    };
    qint64 sno = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deletedFirst) {
            const students::AdmissionOutcome gone = deletePupil(c.pupil);
            ASSERT_EQ(gone.status, students::AdmissionOutcome::Done) << gone.refusal.message.toStdString();
        }
        ExtraFeeEntry e;
        e.sno = ++sno;
        e.sdate = Date(2024, 4, 10);
        e.feeMonth = 1;
        e.feeHead = 530;
        ExtraFeeStudent st;
        st.admissionNo = c.pupil;
        st.name = QString::fromLatin1(c.name);
        st.amount = Money::fromRupees(50);
        e.rows = {st};
        const ExtraFeeOutcome saved = saveExtraFee(cnn(), e);
        if (c.deletedFirst) {
            EXPECT_EQ(saved.status, ExtraFeeOutcome::Refused);
            EXPECT_EQ(saved.message, QString::fromLatin1(c.refusal));
        } else {
            ASSERT_EQ(saved.status, ExtraFeeOutcome::Saved) << saved.message.toStdString();
            const students::AdmissionOutcome out = deletePupil(c.pupil);
            EXPECT_EQ(out.status, students::AdmissionOutcome::Refused);
            EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.refusal));
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT d.Sno || '|' || d.Admissionno FROM ExtraFeesdetail d ORDER BY d.Sno")),
                  QStringList{"1|13"});
        EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM ExtraFees")), QStringList{"1"});
    }
}

} // namespace raridi::test
