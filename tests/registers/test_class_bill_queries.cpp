// The monthly class demand bills read from a small school on both backends: the
// chosen bills by fee month, present class and section names (no section chosen: none
// asked), their order, a bill without lines and a line of no head, and the previous
// dues from the student's own ledger lines dated before the bill.

#include "support/BooksCheck.h"
#include "ClassBillSheetDump.h"
#include "RegistersFixture.h"

#include "common/AmountInWords.h"
#include "fees/bills/ModFeebillHF.h"
#include "registers/ClassBillSheet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

class ClassBills : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        school();
        feeMasters();
        const QDate day(2024, 4, 10);
        bill({1, 1, 1, 1, {{101, "250"}, {103, "75.25"}}, day, day});
        bill({2, 2, 1, 1, {{101, "300"}}, day, day});
        bill({3, 3, 1, 1, {{101, "200"}}, day, day});        // MINA: no section
        bill({4, 5, 1, 1, {{101, "100"}}, day, day});        // ODD: billed in V, now VI B
        bill({5, 8, 3, 1, {{104, "50"}}, day, day});         // KIM: O'NEIL
        bill({6, 1, 1, 2, {{101, "250"}}, day, QDate(2024, 5, 10)});
        bill({7, 6, 99, 1, {{101, "10"}}, day, day});        // GHOST: no class row
        bill({8, 7, 1, 1, {}, day, day});                    // NOSEX: no line
        bill({9, 4, 1, 1, {{999, "60"}}, day, day});         // OLD: a line of no head
        // ASHA's account: 140.50 - 50 and 10 (no credit written) before the 10th, 999 on it.
        giveAccount(1, 5001);
        ledger(5001, QDate(2024, 4, 9), "140.50", "50");
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mdate, Pcode, Dramount, Cramount) VALUES (?, ?, ?, NULL)"),
                   {QDate(2024, 4, 1), 5001, rs("10")});
        ledger(5001, QDate(2024, 4, 10), "999", "0");
        // RAVI paid in advance; MINA's only line is on the bill date.
        giveAccount(2, 5002);
        ledger(5002, QDate(2024, 4, 1), "0", "300");
        giveAccount(3, 5003);
        ledger(5003, QDate(2024, 4, 10), "75", "0");
    }

    static QList<qint64> bills(const std::vector<ClassBillRecord> &recs)
    {
        QList<qint64> out;
        for (const ClassBillRecord &r : recs)
            if (out.isEmpty() || out.last() != r.sno)
                out << r.sno;
        return out;
    }
    static const ClassBillRecord *first(const std::vector<ClassBillRecord> &recs, qint64 sno)
    {
        for (const ClassBillRecord &r : recs)
            if (r.sno == sno)
                return &r;
        return nullptr;
    }
    const QStringList allMonths{"APRIL", "MAY", "AUGUST", ""};
    const QStringList allClasses{"V", "VI", "O'NEIL"};
};

TEST_F(ClassBills, ChosenByNamesOfThePresentClassInTheSheetsOrder)
{
    const struct {
        const char *what;
        MonthClassCriteria criteria;
        QList<qint64> bills;
    } cases[] = {
        {"everything; no section chosen takes MINA without one",
         {allMonths, allClasses, std::nullopt},
         {5, 3, 1, 2, 9, 8, 4, 6}},
        {"section A", {allMonths, allClasses, QStringList{"A"}}, {5, 1, 2, 9, 8, 6}},
        {"sections A and B", {allMonths, allClasses, QStringList{"A", "B"}}, {5, 1, 2, 9, 8, 4, 6}},
        {"a class with an apostrophe", {allMonths, {"O'NEIL"}, std::nullopt}, {5}},
        {"ODD by his present class", {allMonths, {"VI"}, std::nullopt}, {4}},
        {"one month", {{"MAY"}, allClasses, std::nullopt}, {6}},
        {"no class at all: nothing", {allMonths, {}, std::nullopt}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bills(readClassBills(cnn(), c.criteria)), c.bills) << c.what;

    const auto recs = readClassBills(cnn(), {allMonths, allClasses, std::nullopt});
    const ClassBillRecord *odd = first(recs, 4);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->group.className, QStringLiteral("VI"));
    EXPECT_EQ(odd->group.sectionName, QStringLiteral("B"));
    const ClassBillRecord *mina = first(recs, 3);
    ASSERT_TRUE(mina);
    EXPECT_EQ(mina->group.sectionCode, 0);
    EXPECT_EQ(mina->group.sectionName, QString());
    // A bill without lines is one record without head or amount; a line of no head has
    // its amount and no name.
    const ClassBillRecord *nosex = first(recs, 8);
    ASSERT_TRUE(nosex);
    EXPECT_FALSE(nosex->amount.has_value());
    EXPECT_EQ(nosex->party, QString());
    const ClassBillRecord *old = first(recs, 9);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->amount, rs("60"));
    EXPECT_EQ(old->party, QString());
    // ASHA's lines by head name.
    QStringList asha;
    for (const ClassBillRecord &r : recs)
        if (r.sno == 1)
            asha << r.party + QLatin1Char(' ') + (r.amount ? r.amount->toString() : QString());
    EXPECT_EQ(asha, (QStringList{"ANNUAL CHARGES 75.25", "TUITION FEE 250.00"}));
}

// Every line of a bill is a record of its own, two lines of one head too, in the order
// of the heads' names (a line without a head code first), then as entered; each record
// carries the bill's particulars and dues.
TEST_F(ClassBills, EachLineOfABillIsARecordInTheOrderOfItsHeads)
{
    const QDate day(2024, 5, 10);
    bill({10, 2, 1, 2, {{101, "40"}, {103, "5"}, {101, "60"}}, day, day});
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (?, NULL, ?, 0)"),
               {10, rs("7")});
    QStringList ravi;
    for (const ClassBillRecord &r : readClassBills(cnn(), {{"MAY"}, allClasses, std::nullopt}))
        if (r.sno == 10)
            ravi << r.party + QLatin1Char(' ') + (r.amount ? r.amount->toString() : QString()) + QLatin1Char(' ') +
                        r.studentName + QLatin1Char(' ') + r.group.monthName + QLatin1Char(' ') +
                        (r.dues ? r.dues->toString() : QStringLiteral("-"));
    EXPECT_EQ(ravi, (QStringList{" 7.00 RAVI MAY -300.00", "ANNUAL CHARGES 5.00 RAVI MAY -300.00",
                                 "TUITION FEE 40.00 RAVI MAY -300.00", "TUITION FEE 60.00 RAVI MAY -300.00"}));
}

TEST_F(ClassBills, DuesCountTheStudentsLinesBeforeTheBillDate)
{
    const auto recs = readClassBills(cnn(), {allMonths, allClasses, std::nullopt});
    auto dues = [&](qint64 sno) {
        const ClassBillRecord *r = first(recs, sno);
        return r && r->dues ? r->dues->toString() : QStringLiteral("none");
    };
    EXPECT_EQ(dues(1), "100.50") << "the line on the bill date is out, the day before in, an empty credit adds nothing";
    EXPECT_EQ(dues(6), "1099.50") << "May's bill counts the line of 10 April";
    EXPECT_EQ(dues(2), "-300.00");
    EXPECT_EQ(dues(3), "none") << "only a line on the bill date";
    EXPECT_EQ(dues(5), "none") << "no account";
    for (const ClassBillRecord &r : recs)
        if (r.sno == 1) {
            EXPECT_EQ(r.dues, rs("100.50")) << "every line of a bill carries its dues";
        }

    // On the sheet: 100.50 + 250.00 + 75.25; paid in advance or nothing before: no dues row.
    const ClassBillSheet sheet = buildClassBillSheet(classBillOptions(1, false, {}), recs);
    const QStringList rows = test::dumpSheet(sheet);
    EXPECT_EQ(rows.filter(QStringLiteral("PREVIOUS DUESES")),
              (QStringList{"999999 M |   PREVIOUS DUESES>>100.50", "999999 M |   PREVIOUS DUESES>>1099.50"}));
    const int total = int(rows.indexOf(QStringLiteral("999999 M |   TOTAL>>425.75")));
    ASSERT_GT(total, 0);
    // The words, longer than the slot's 49 characters, on two rows of it.
    EXPECT_EQ(common::AmountInWords(rs("425.75")), " Four Hundreds Twenty Five Rupees Seventy Five Paise Only");
    EXPECT_EQ(rows.value(total + 2), QStringLiteral("9999994 A4 M | Four Hundreds Twenty Five Rupees Seventy Five"));
    EXPECT_EQ(rows.value(total + 3), QStringLiteral("9999994 A4 M | Paise Only"));
    EXPECT_TRUE(rows.contains(QStringLiteral("999999 M |   TOTAL>>300.00"))) << "RAVI: no dues added";
    // NOSEX's bill: a line of two blanks and no amount, a total of nothing.
    EXPECT_TRUE(rows.contains(QStringLiteral("999999 M |   >>")));
    EXPECT_TRUE(rows.contains(QStringLiteral("999999 M |   TOTAL>>0.00")));
}

} // namespace
