// The salary sheet's fill and computation on the data file: the heads, one row per
// employee from the record in force, instalments on the month's edges, credited days,
// the rounding of per-day pay; and the save's refusals and postings on two desktops.

#include "SalaryFixture.h"

#include "accounts/Postings.h"
#include "staff/ModEmpWork.h"
#include "support/BooksCheck.h"
#include "support/LedgerLines.h"

#include <gtest/gtest.h>
#include <thread>

using namespace raridi;
using namespace raridi::staff;

namespace {

// Exercises the salary sheet without its screen: a month is read and filled into a model, rows are
// marked or given other credited days, and the model is saved and the tables read back. Marks
// decide which rows a save pays, and a change of days counts only after the row is recomputed, so
// the tests keep that order. Amounts are compared as rupee text in the model and as whole paise in
// the tables: 2769.24 is stored as 276924. Expected values rest on the employees, months and
// accounts that the fixture sets up.
class SalaryComputation : public test::SalaryTest {
protected:
    // The month has to exist in the fixture's data, since the result of ReadSalaryMonth is
    // dereferenced without a test.
    SalarySheetModel fill(qint64 month) { return FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), month)); }
    // The reference returned points into the sheet's own rows, so it holds only while that sheet
    // lives and its rows are not added to or removed. An unknown name throws and so ends the test
    // with that name in the report.
    static const SalaryRow &row(const SalarySheetModel &s, const char *name)
    {
        for (const SalaryRow &r : s.rows)
            if (r.name == QLatin1String(name))
                return r;
        throw std::runtime_error(name);
    }
    static QString pay(const SalarySheetModel &s, const SalaryRow &r, qint64 head, const char *type = "E")
    {
        // The head has to be a column of the sheet, because the index goes into the cells as it
        // is; a test in doubt about a head asserts headIndex first. A head and its type together
        // pick the column. A cell that is not present gives "-", which keeps "this employee has no
        // such head" apart from a pay of 0.00.
        const int h = s.headIndex(head, QString::fromLatin1(type));
        return r.cells[size_t(h)].present ? r.cells[size_t(h)].amount.toString() : QStringLiteral("-");
    }
};

TEST_F(SalaryComputation, OneRowPerEmployeeInForceWithInstalmentsAndCreditedDays)
{
    const SalarySheetModel s = fill(1);
    QStringList heads;
    for (const SalaryHead &h : s.heads)
        heads << h.shortName + QLatin1Char('/') + h.type;
    EXPECT_EQ(heads, QStringList({"BASIC/E", "HRA/E", "PF/D", "LOAN/D"}));
    QStringList names;
    for (const SalaryRow &r : s.rows)
        names << r.name;
    // Newest record first; CHAND left, DEEPA's record starts after the first day.
    EXPECT_EQ(names, QStringList({"AMIT", "BINA", "ESHA", "FARAH"}));
    const SalaryRow &amit = row(s, "AMIT");
    EXPECT_EQ(amit.statusNo, 2);
    EXPECT_EQ(daysText(amit.wdays), "26");
    EXPECT_EQ(daysText(*amit.crdays), "24"); // the later of two attendance sheets
    // 3000.00 over 26 working days is 115.384..., kept as 115.38. The rounding happens here, once,
    // and the rounded figure is what the days are multiplied by.
    EXPECT_EQ(amit.cells[0].perDay.toString(), "115.38");
    // Two days short of 26: 3000.00 - 2 x 115.38 = 2769.24. Multiplying 24 x 115.38 would give
    // 2769.12 instead.
    EXPECT_EQ(pay(s, amit, 501), "2769.24");
    EXPECT_EQ(pay(s, amit, 502), "-");
    EXPECT_EQ(pay(s, amit, 503, "D"), "200.00");
    EXPECT_EQ(pay(s, amit, 504, "D"), "750.00"); // two loans, on June's first and last day
    // Earnings less deductions: 2769.24 - 200.00 - 750.00.
    EXPECT_EQ(amit.net.toString(), "1819.24");
    const SalaryRow &bina = row(s, "BINA");
    EXPECT_TRUE(bina.department.isEmpty());
    EXPECT_EQ(bina.designation, "TEACHER");
    EXPECT_FALSE(bina.crdays.has_value());
    EXPECT_EQ(bina.cells[0].perDay.toString(), "100.00"); // by the month's 30 days
    // With no attendance the fill pays in full, 3000.00 + 500.00. That differs from days cleared
    // by hand, which a recompute treats as none credited.
    EXPECT_EQ(bina.net.toString(), "3500.00");
}

TEST_F(SalaryComputation, AHeadMissingFromTheAccountsOrNoLongerNamedKeepsItsColumn)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The record line goes to BINA's record, number 3, and no account 599 exists yet. 10000 paise
    // is the 100.00 that lifts her net from 3500.00 to 3600.00.
    cnn().exec("INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) VALUES (3, 3, 599, 'E', 10000, 0)");
    SalarySheetModel s = fill(1);
    // Asserted, not expected, because the next line uses the index. With no account to give a
    // name, the head's number stands in as its short name.
    ASSERT_GE(s.headIndex(599, QStringLiteral("E")), 0);
    EXPECT_EQ(s.heads[size_t(s.headIndex(599, QStringLiteral("E")))].shortName, "599");
    EXPECT_EQ(row(s, "BINA").net.toString(), "3600.00");
    for (SalaryRow &r : s.rows)
        r.marked = r.name == QLatin1String("BINA");
    // Its pay has no account to go to: the sheet is refused in words, and nothing of it stays.
    const SalarySaveOutcome refused = SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &s});
    EXPECT_EQ(refused.status, SalarySaveOutcome::Failed);
    EXPECT_TRUE(refused.error.contains(QLatin1String("names account 599, which does not exist: it is not saved")))
        << refused.error.toStdString();
    EXPECT_FALSE(ShowSalarySheet(cnn(), 1).exists);
    EXPECT_EQ(column("SELECT COUNT(*) FROM Voucherdetail"), QStringList{"0"});
    // Saved once the head is an account, which then goes from the accounts and the line
    // from the record: the stored sheet still shows what it paid.
    cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (599, NULL, 12)");
    // The same model and the same sheet number go in again, which works only if the refused save
    // left nothing behind under number 1.
    ASSERT_EQ(SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &s}).status, SalarySaveOutcome::Saved);
    cnn().exec("DELETE FROM Party WHERE Pcode = 599");
    cnn().exec("DELETE FROM EmpStatusdetail WHERE Pcode = 599");
    // Both sources of the head are gone by now, so its column and its 100.00 can come only from
    // what the save stored. Only BINA was marked, hence one row.
    const StoredSalarySheet stored = ShowSalarySheet(cnn(), 1);
    ASSERT_TRUE(stored.exists);
    ASSERT_EQ(stored.sheet.rows.size(), 1u);
    EXPECT_EQ(pay(stored.sheet, stored.sheet.rows[0], 599), "100.00");
    EXPECT_EQ(stored.sheet.rows[0].net.toString(), "3600.00");
    EXPECT_EQ(stored.total.toString(), "3600.00");
}

// The pay is the full amount less the per-day pay for each working day not credited, never the
// per-day pay times the days. That way all days credited gives exactly 3000.00 and the rounding
// shows only in the cut: with none credited, 3000.00 - 26 x 115.38 leaves 0.12.
TEST_F(SalaryComputation, PerDayPayIsRoundedToPaiseAndCutPerDayNotCredited)
{
    SalarySheetModel june = fill(1);
    SalarySheetModel six = fill(2);
    struct Case {
        const char *what;
        SalarySheetModel *sheet;
        const char *employee;
        const char *crdays; // "" none
        const char *pay;
    };
    // Days above the working days add to the pay: 27 gives 3000.00 + 115.38. BINA's day is worth a
    // thirtieth, 100.00, but her cut still counts from 26 working days, so none credited leaves
    // 3000.00 - 2600.00 = 400.00. FARAH's 1000.00 / 6 rounds up to 166.67, and six of those
    // overshoot by 0.02. The cases share one row, so each recompute has to start from the full
    // amount and not from the pay the case before it left.
    const Case cases[] = {
        {"working days, 24 credited", &june, "AMIT", "24", "2769.24"},
        {"working days, 27 credited", &june, "AMIT", "27", "3115.38"},
        {"working days, all credited", &june, "AMIT", "26", "3000.00"},
        {"working days, none credited", &june, "AMIT", "0", "0.12"},
        {"working days, empty", &june, "AMIT", "", "0.12"},
        {"half days", &june, "AMIT", "25.5", "2942.31"},
        {"month's days, 24 credited", &june, "BINA", "24", "2800.00"},
        {"month's days, none credited", &june, "BINA", "0", "400.00"},
        {"1000.00 over 6 days, none credited", &six, "FARAH", "0", "-0.02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (SalaryRow &r : c.sheet->rows) {
            if (r.name != QLatin1String(c.employee))
                continue;
            bool ok = true;
            // Empty text parses well and gives no value, which the recompute then pays like 0
            // days.
            r.crdays = parseDays(QString::fromLatin1(c.crdays), &ok);
            ASSERT_TRUE(ok);
            RecomputeSalaryRow(r);
            EXPECT_EQ(pay(*c.sheet, r, 501), c.pay);
        }
    }
}

TEST_F(SalaryComputation, ANegativePayIsPostedOnTheOtherSideAndTheLinesBalance)
{
    SalarySheetModel six = fill(2);
    // Zero days bring FARAH to -0.02, the smallest case of a pay below nothing. The other rows are
    // recomputed too but stay unmarked and are not saved.
    for (SalaryRow &r : six.rows) {
        r.marked = r.name == QLatin1String("FARAH");
        r.crdays = 0;
        RecomputeSalaryRow(r);
    }
    const SalarySaveOutcome out =
        SaveSalarySheet(cnn(), {"1", "06/07/2024", "SIX DAYS", "2", true, &six});
    ASSERT_EQ(out.status, SalarySaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
    // A positive pay debits the head and credits the employee. Here the sides swap and the amounts
    // stay positive: 501 is credited 2 paise and FARAH's account 606 debited 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pcode, Dramount, Cramount, Mno, Remarks, Username IS NULL FROM Voucherdetail "
                                  "WHERE Voucherno = 'ESALARY1' ORDER BY Pcode")),
              QStringList({"501|0|2|ESALARY1|SALARY OF SIX DAYS|1", "606|2|0|ESALARY1|SALARY OF SIX DAYS|1"}));
    // The sheet's own total keeps the sign that the ledger lines express by side.
    EXPECT_EQ(rows(QStringLiteral("SELECT Nitem, Total FROM EmpWork")), QStringList{"1|-2"});
}

TEST_F(SalaryComputation, TwoDesktopsPayingOneEmployeeSaveOneSheet)
{
    SalarySheetModel a = fill(1);
    SalarySheetModel b = fill(1);
    for (SalaryRow &r : a.rows)
        r.marked = r.name == QLatin1String("AMIT");
    for (SalaryRow &r : b.rows)
        r.marked = r.name == QLatin1String("AMIT") || r.name == QLatin1String("BINA");
    // Each thread gets a connection of its own, as two desktops would have, and a model of its
    // own, so they meet only in the database.
    db::Connection one = openSecond();
    db::Connection two = openSecond();
    SalarySaveOutcome ra, rb;
    // The sheet numbers differ, so the clash can come only from AMIT standing in both sheets for
    // the same month.
    std::thread ta([&] { ra = SaveSalarySheet(one, {"1", "30/06/2024", "JUNE 2024", "1", true, &a}); });
    std::thread tb([&] { rb = SaveSalarySheet(two, {"2", "30/06/2024", "JUNE 2024", "1", true, &b}); });
    // Both threads write their outcome into this function's variables, so both must have ended
    // before these are read.
    ta.join();
    tb.join();
    // Either desktop may win. Two saved would pay AMIT twice, and none saved would mean that they
    // blocked each other.
    EXPECT_EQ(int(ra.status == SalarySaveOutcome::Saved) + int(rb.status == SalarySaveOutcome::Saved), 1)
        << ra.error.toStdString() << rb.error.toStdString();
    const SalarySaveOutcome &refused = ra.status == SalarySaveOutcome::Refused ? ra : rb;
    // The message ends in the winner's sheet number, 1 or 2 by chance, so only the text before it
    // is compared.
    EXPECT_TRUE(refused.refusal.message.startsWith("AMIT Already Paid For JUNE 2024 On Sheet No. "))
        << refused.refusal.message.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM EmpWork")), QStringList{"1"});
    // One sheet posts several lines, so its references are counted and not its lines. BINA is
    // refused along with AMIT if the second sheet loses.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(DISTINCT Voucherno) FROM Voucherdetail WHERE Voucherno LIKE 'ESALARY%'")),
              QStringList{"1"});
    one.close();
    two.close();
}

TEST_F(SalaryComputation, TheStaffLedgerLineIsRewrittenPerAccountAndRemovedPerReference)
{
    // A staff line: Mno the reference itself, no operator, rewritten per account.
    const auto post = [this](accounts::Posting p) {
        p.kind = accounts::PostingKind::Own;
        accounts::post(cnn(), p, accounts::LineMatch::Account);
    };
    const QString amit = QStringLiteral("PAID TO AMIT");
    post({.account = 504, .reference = QStringLiteral("ELOAN1"), .date = Date(2024, 5, 10),
          .debit = Money::fromRupees(1000), .credit = Money(), .remarks = amit});
    post({.account = 1, .reference = QStringLiteral("ELOAN1"), .date = Date(2024, 5, 10), .debit = Money(),
          .credit = Money::fromRupees(1000), .remarks = amit});
    // The blanks around the reference are dropped before the match, so this rewrites the 504 line
    // of ELOAN1 from 1000 to 900 rupees and adds no third line. The line of account 1 keeps its
    // 1000, as each post touches one account only.
    post({.account = 504, .reference = QStringLiteral(" ELOAN1 "), .date = Date(2024, 5, 11),
          .debit = Money::fromRupees(900), .credit = Money(), .remarks = amit});
    // A reference that begins with the other one: a match by prefix would lose this line when
    // ELOAN1 is removed.
    post({.account = 504, .reference = QStringLiteral("ELOAN12"), .date = Date(2024, 5, 11), .debit = Money::fromRupees(5),
          .credit = Money(), .remarks = QStringLiteral("PAID TO BINA")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Voucherno, Mno, Pcode, Dramount, Cramount FROM Voucherdetail ORDER BY Detailno")),
              QStringList({"ELOAN1|ELOAN1|504|90000|0", "ELOAN1|ELOAN1|1|0|100000", "ELOAN12|ELOAN12|504|500|0"}));
    // Removal goes by the whole reference and takes the lines of both its accounts.
    accounts::removeReference(cnn(), QStringLiteral("ELOAN1"));
    EXPECT_EQ(column(QStringLiteral("SELECT Voucherno FROM Voucherdetail")), QStringList{"ELOAN12"});
}

} // namespace

namespace {

// The sheet's ledger lines as stored, every column: the heads' lines and each
// employee's net, a deduction among them. The table pins what a salary sheet posts.
TEST_F(SalaryComputation, StoresItsLedgerLinesColumnByColumn)
{
    SalarySheetModel june = fill(1);
    for (SalaryRow &r : june.rows)
        r.marked = r.name == QLatin1String("AMIT") || r.name == QLatin1String("BINA");
    const SalarySaveOutcome out = SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &june});
    ASSERT_EQ(out.status, SalarySaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
    // The head lines come first, employee by employee and not summed per head, so 501 appears
    // twice; the net lines follow. AMIT has no 502 and gets no line for it. Debits 276924 + 300000
    // + 50000 equal credits 20000 + 75000 + 181924 + 350000, both 626924.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"ESALARY1|ESALARY1|2024-06-30|501|276924|0|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0",
                                                           "ESALARY1|ESALARY1|2024-06-30|503|0|20000|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0",
                                                           "ESALARY1|ESALARY1|2024-06-30|504|0|75000|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0",
                                                           "ESALARY1|ESALARY1|2024-06-30|501|300000|0|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0",
                                                           "ESALARY1|ESALARY1|2024-06-30|502|50000|0|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0",
                                                           "ESALARY1|ESALARY1|2024-06-30|601|0|181924|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0",
                                                           "ESALARY1|ESALARY1|2024-06-30|602|0|350000|SALARY OF JUNE 2024|-|0|-|0|-|R|1|0"}));
}

} // namespace
