// Service records: the salary formulas, the lines' totals and relabelling, the save,
// load, delete and restore of a record, and the record in force at a date.

#include "StaffFixture.h"

#include "staff/ModEmpStatus.h"
#include "staff/SalaryFormula.h"
#include "tools/Vq_ModDeleRec.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {

// Amounts are built from text, so a case can carry hundredths such as "0.05" or a negative such as
// "-0.05" without writing a floating point literal.
Money rs(const char *text)
{
    return Money::parse(QString::fromLatin1(text));
}

// The head name stays unset here, so a name like "BASIC PAY" found after a save and load must have
// come from the account row with the same Pcode, not from the test's own input.
SalaryLine line(qint64 pcode, const char *type, const char *amount, const char *formula = "", bool daily = false)
{
    SalaryLine l;
    l.pcode = pcode;
    l.type = QString::fromLatin1(type);
    l.amount = rs(amount);
    l.formula = QString::fromLatin1(formula);
    l.daily = daily;
    return l;
}

// An evaluation without a result becomes the text "wrong", which lets one expected column hold
// both amounts and refusals.
QString result(const std::optional<Money> &m)
{
    return m ? m->toString() : QStringLiteral("wrong");
}

} // namespace

// The table pins where rounding happens. A result is rounded once, at the end, to two decimals
// with halves going away from zero: 0.05/2 = 0.025 gives 0.03, and -0.025 gives -0.03. A constant
// is rounded as it is read, so 0.125 counts as 0.13 and 10000*0.13 gives 1300.00.
TEST(SalaryFormula, EvaluatesOverTheLinesExactly)
{
    // R1 is 10000 and R2 is 500 in these cases. Labels count from 1 and carry no leading zero, so
    // R0, R01 and R3 name no line and the formula has no result.
    const std::vector<Money> two = {rs("10000"), rs("500")};
    std::vector<Money> twelve;
    // The amounts run from 100 to 1200, so each label's value is its number times 100: R12+R1 is
    // 1200+100 = 1300, and R11+100 is 1100+100 = 1200.
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(Money::fromRupees(i * 100));
    // The last case multiplies a constant of 38 nines by one of 11 nines. The product must come
    // back as no result, never as a wrapped figure, while 12345678.91*100000 still has to come out
    // exact.
    const struct {
        std::vector<Money> amounts;
        const char *formula;
        const char *expected;
    } cases[] = {
        {two, "R1*10%", "1000.00"},
        {two, "(R1+R2)/2", "5250.00"},
        {two, "R1-R2*2", "9000.00"},
        {two, "R2-R1", "-9500.00"},
        {two, "R1*0.125", "1300.00"},     // the constant counts as 0.13
        {two, "5%", "0.05"},
        {two, "R1 * 10 %", "1000.00"},
        {two, "-R2+ +R1", "9500.00"},
        {two, "R3", "wrong"},
        {two, "R12", "wrong"},
        {two, "R0", "wrong"},
        {two, "R01", "wrong"},
        {two, "r1", "wrong"},
        {two, "R1/0", "wrong"},
        {two, "R1/(R2-500)", "wrong"},
        {two, "R1+", "wrong"},
        {two, "(R1", "wrong"},
        {two, "R1*(2", "wrong"},
        {two, "R1)", "wrong"},
        {two, "R1 R2", "wrong"},
        {two, "R1^2", "wrong"},
        {two, "1.2.3", "1.20"},
        {two, ".", "0.00"},
        {twelve, "R12+R1", "1300.00"},    // all digits of a reference
        {twelve, "R11+100", "1200.00"},
        {{rs("1001.00")}, "R1*0.5%", "5.01"}, // 5.005 exactly; binary floating point gives 5.00
        {{rs("0.05")}, "R1/2", "0.03"},
        {{rs("-0.05")}, "R1/2", "-0.03"},
        {{rs("100")}, "R1/3*3", "100.00"},  // fractions, not decimals cut short
        {{rs("12345678.91")}, "R1*100000", "1234567891000.00"},
        {two, "99999999999999999999999999999999999999*99999999999", "wrong"},
    };
    // The formula is added to the failure text because the compared strings alone, such as
    // "wrong", would not tell which case broke.
    for (const auto &c : cases)
        EXPECT_EQ(result(EvaluateSalaryFormula(c.amounts, QString::fromLatin1(c.formula))),
                  QString::fromLatin1(c.expected))
            << c.formula;
}

// Expansion works on the text of the formula and calculates nothing. Trailing zeros are dropped
// (1500, 1234.5) and a percent sign turns into "/100".
TEST(SalaryFormula, ExpandsReferencesAsPlainAmounts)
{
    const std::vector<Money> amounts = {rs("1500"), rs("1234.5"), rs("-9500")};
    // A negative amount is put in with its own sign and no brackets, so "-R3" with R3 at -9500
    // becomes "--9500".
    EXPECT_EQ(ExpandFormulaReferences(amounts, "R1+R2-R3*10%"), "1500+1234.5--9500*10/100");
    // With three amounts, R4 is past the end, R01 has a leading zero and r1 is in lower case. None
    // is a reference, so the text comes back unchanged.
    EXPECT_EQ(ExpandFormulaReferences(amounts, "R4+R01+r1"), "R4+R01+r1");
}

// Deductions are held as positive amounts and subtracted for the net, which may fall below zero:
// 100 earned and 400 deducted gives -300.00.
TEST(SalaryLines, TotalsAreExactSums)
{
    // The third case would show up drift in the hundredths: 99999.99 + 0.01 + 250000.10 =
    // 350000.10, less 0.11 leaves 349999.99. In the fourth, the empty type and the lower-case
    // "deduction" both count as earnings, 10 + 5 = 15.
    const struct {
        std::vector<SalaryLine> lines;
        const char *earnings, *deductions, *net;
    } cases[] = {
        {{line(1, "EARNING", "1500"), line(2, "DEDUCTION", "200")}, "1500.00", "200.00", "1300.00"},
        {{line(1, "EARNING", "100"), line(2, "DEDUCTION", "400")}, "100.00", "400.00", "-300.00"},
        {{line(1, "EARNING", "99999.99"), line(2, "EARNING", "0.01"), line(3, "EARNING", "250000.10"),
          line(4, "DEDUCTION", "0.11")},
         "350000.10", "0.11", "349999.99"},
        {{line(1, "", "10"), line(2, "deduction", "5")}, "15.00", "0.00", "15.00"}, // only "DEDUCTION" deducts
        {{}, "0.00", "0.00", "0.00"},
    };
    for (const auto &c : cases) {
        const SalaryTotals t = salaryTotals(c.lines);
        EXPECT_EQ(t.earnings.toString(), c.earnings);
        EXPECT_EQ(t.deductions.toString(), c.deductions);
        EXPECT_EQ(t.net.toString(), c.net);
    }
}

// A label is a line's position, not a lasting name. Taking a line out moves the ones below it up
// by one, so formulas that name them must change in the same step or they would point at other
// lines.
TEST(SalaryLines, TakingOutALineRelabelsTheLinesBelow)
{
    std::vector<SalaryLine> lines = {line(1, "EARNING", "1000"), line(2, "EARNING", "200"),
                                     line(3, "EARNING", "300"), line(4, "DEDUCTION", "30", "R3*10%"),
                                     line(5, "EARNING", "1500", "R1+R4+R12")};
    // Named by a formula: refused, nothing changes.
    for (int row : {1, 3, 4})
        EXPECT_FALSE(takeOutSalaryLine(lines, row)) << row;
    EXPECT_EQ(lines.size(), 5u);

    // Rows are counted from 1 here, while the vector is indexed from 0. The call shortens the
    // vector in place and hands back the line it removed.
    auto out = takeOutSalaryLine(lines, 2);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->amount.toString(), "200.00");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].formula, "R2*10%");
    // R1 lies above the removed row and stays, while R4 becomes R3 and R12 becomes R11.
    EXPECT_EQ(lines[3].formula, "R1+R3+R11"); // every reference below moves up
    // The amount still fits after relabelling, since 10% of the same 300 line is 30.
    EXPECT_EQ(lines[2].amount.toString(), "30.00");
    // After the change R2 is named by the third line. R4 is named by none, because the old R4 is
    // now written R3.
    EXPECT_TRUE(IsSalaryLineReferenced(lines, 2));
    EXPECT_FALSE(IsSalaryLineReferenced(lines, 4));

    // A line naming itself cannot be taken out; R1 does not match inside R12.
    std::vector<SalaryLine> self = {line(1, "EARNING", "5", "R1"), line(2, "EARNING", "1")};
    // A line's own formula counts as a reference to it, so the refusal applies even when no other
    // line names it.
    EXPECT_FALSE(takeOutSalaryLine(self, 1));
    EXPECT_TRUE(FormulaRefersTo("R2+R1", "R1"));
    EXPECT_FALSE(FormulaRefersTo("R12+5", "R1"));

    // The line taken out keeps naming the same lines when it is put back.
    std::vector<SalaryLine> back = {line(1, "EARNING", "100"), line(2, "EARNING", "10"),
                                    line(3, "EARNING", "50"), line(4, "EARNING", "5", "R3*10%")};
    // The removed line is the last one and nothing below it moves, so its formula comes back as it
    // was.
    auto moved = takeOutSalaryLine(back, 4);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->formula, "R3*10%");
    // With the formula line already gone, nothing names row 2 and it can leave. The line held in
    // "moved" is outside the vector by now, so this second removal does not relabel it.
    auto second = takeOutSalaryLine(back, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(back.size(), 2u);
}

TEST(SalaryLines, FormulaLinesAreEvaluatedAgainInOrderOfUse)
{
    std::vector<SalaryLine> lines = {line(1, "EARNING", "2000"), line(2, "EARNING", "1", "R3+R1"),
                                     line(3, "EARNING", "1", "R1*10%")};
    // The amounts are replaced in the vector itself: R3 becomes 10% of 2000 = 200, then R2 becomes
    // 200 + 2000 = 2200.
    EXPECT_TRUE(recomputeFormulaLines(lines));
    EXPECT_EQ(lines[2].amount.toString(), "200.00");
    EXPECT_EQ(lines[1].amount.toString(), "2200.00");
}

namespace {

// These tests work on a database set up by the base fixture. They save records through
// SaveServiceRecord, then read the tables directly as well as through the load functions, so a
// mistake made alike in saving and loading still shows.
class ServiceRecords : public test::StaffTest {
protected:
    // The base set-up has to run first because it provides the connection. A skip raised there
    // ends just that function, so without the check this one would carry on and use a connection
    // that may not be there.
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        // These are the master rows that the numbers in a record point to. Designation 9 and
        // employee 9 are left out on purpose of the cases that need a number with no master row.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT'), (2, 'TEMPORARY');"
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC'), (2, 'OFFICE');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER'), (2, 'CLERK');"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'BASIC PAY', 9), (502, 'H.R.A.', 9), (503, 'P.F.', 9);"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0), (2, 'SITA DEVI', 0)"));
    }

    // The entry is complete and passes the checks, so a test changes just what it is about. Its
    // net is 10000 + 1000 - 1200 = 9800. The employee name stays RAM KUMAR even when another
    // employee number is given.
    static ServiceEntry entry(const char *number, const char *date = "01/04/2024", const char *emp = "1")
    {
        ServiceEntry e;
        e.number = QString::fromLatin1(number);
        e.fromDate = QString::fromLatin1(date);
        e.employeeNo = QString::fromLatin1(emp);
        e.employeeName = QStringLiteral("RAM KUMAR");
        e.typeNo = QStringLiteral("1");
        e.typeName = QStringLiteral("PERMANENT");
        e.departmentNo = QStringLiteral("1");
        e.departmentName = QStringLiteral("ACADEMIC");
        e.designationNo = QStringLiteral("1");
        e.designationName = QStringLiteral("TEACHER");
        // The stated amounts agree with the formulas, 10% and 12% of 10000, so evaluating them
        // again during a save leaves the totals as they are.
        e.lines = {line(501, "EARNING", "10000", "", true), line(502, "EARNING", "1000", "R1*10%"),
                   line(503, "DEDUCTION", "1200", "R1*12%")};
        e.remarks = QStringLiteral("  first posting ");
        return e;
    }
};

} // namespace

// Each case breaks one field of an otherwise valid entry, so the message and the field to focus
// belong to that check. A name of blanks counts as missing, and so does a date mask with no
// digits, while 31/02/2024 is filled in but is no date.
TEST_F(ServiceRecords, ChecksRefuseInOrder)
{
    const struct {
        void (*change)(ServiceEntry &);
        const char *message;
        ServiceField focus;
    } cases[] = {
        {[](ServiceEntry &e) { e.number.clear(); }, "Please Enter Serial No. ???", ServiceField::Number},
        {[](ServiceEntry &e) { e.number = "0"; }, "Please Enter A Valid Serial No. !!!", ServiceField::Number},
        {[](ServiceEntry &e) { e.number = "2.5"; }, "Please Enter A Valid Serial No. !!!", ServiceField::Number},
        {[](ServiceEntry &e) { e.fromDate = "  /  /    "; }, "Please Enter Effected From Date ???", ServiceField::Date},
        {[](ServiceEntry &e) { e.fromDate = "31/02/2024"; }, "Not A Valid date ???", ServiceField::Date},
        {[](ServiceEntry &e) { e.employeeName = " "; }, "Please Enter Employee Name ???", ServiceField::Employee},
        {[](ServiceEntry &e) { e.typeName.clear(); }, "Please Enter Employee Type ???", ServiceField::Type},
        {[](ServiceEntry &e) { e.departmentName.clear(); }, "Please Enter Department ???", ServiceField::Department},
        {[](ServiceEntry &e) { e.designationName.clear(); }, "Please Enter Designation ???", ServiceField::Designation},
        {[](ServiceEntry &e) { e.lines.clear(); }, "Please Enter Salary Details ???", ServiceField::Head},
    };
    for (const auto &c : cases) {
        // A new entry is made for each case, otherwise the fields broken earlier would stay broken
        // and an earlier check would answer first.
        ServiceEntry e = entry("1");
        c.change(e);
        const ServiceSaveOutcome out = SaveServiceRecord(cnn(), e, true);
        EXPECT_EQ(out.status, ServiceSaveOutcome::Refused) << c.message;
        EXPECT_EQ(out.refusal.message, c.message);
        EXPECT_EQ(out.refusal.focus, c.focus) << c.message;
    }
    // A refusal must leave no trace: no header, no lines and no audit row, even after ten
    // attempts.
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatus"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatusdetail"), QStringList({"0"}));
    EXPECT_TRUE(auditRows().isEmpty());
}

// One record goes through its whole life here, and each stage starts from what the previous one
// left in the tables. The steps can't be reordered on their own.
TEST_F(ServiceRecords, SaveLoadModifyDeleteAndRestore)
{
    ServiceEntry e = entry("1");
    e.lines[1].amount = rs("1"); // a stale amount: the save evaluates the formula again
    ServiceSaveOutcome out = SaveServiceRecord(cnn(), e, true);
    ASSERT_EQ(out.status, ServiceSaveOutcome::Saved) << out.error.toStdString();
    EXPECT_TRUE(out.created);
    EXPECT_EQ(rows("SELECT RecPos, Pcode, Type, Formula, Amount, Dailycalculation FROM EmpStatusdetail ORDER BY RecPos"),
              QStringList({"1|501|E||1000000|1", "2|502|E|R1*10%|100000|0", "3|503|D|R1*12%|120000|0"}));
    // The header repeats the line count and totals, so they must agree with the detail rows:
    // 1100000 - 120000 = 980000. The date is stored year first and the remarks lose their outer
    // blanks.
    EXPECT_EQ(rows("SELECT Sno, Fromdate, Empno, Emptype, Department, Designation, Dcbasis, nitems, SalaryEarnigs, "
                   "SalaryDeductions, NetSalary, Remarks FROM EmpStatus"),
              QStringList({"1|2024-04-01|1|1|1|1|T|3|1100000|120000|980000|first posting"}));
    EXPECT_EQ(auditRows(), QStringList({"Employee Status|1|Created"}));

    // The same number again as new: refused.
    out = SaveServiceRecord(cnn(), entry("1"), true);
    // The last argument says whether the record is meant as new. With true, a number already in
    // the table is refused instead of overwriting the stored record.
    EXPECT_EQ(out.status, ServiceSaveOutcome::Refused);
    EXPECT_EQ(out.refusal.message, "No 1 Already Saved ???");

    // Blanks around the number do not stop the record from being found.
    ServiceRecord r = LoadServiceRecord(cnn(), " 1 ");
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.entry.fromDate, "01/04/2024");
    EXPECT_EQ(r.entry.employeeName, "RAM KUMAR");
    EXPECT_EQ(r.entry.designationName, "TEACHER");
    EXPECT_EQ(r.totals.net.toString(), "9800.00");
    ASSERT_EQ(r.entry.lines.size(), 3u);
    // The entry was saved without head names, so this one comes from the account with Pcode 501.
    EXPECT_EQ(r.entry.lines[0].head, "BASIC PAY");
    EXPECT_TRUE(r.entry.lines[0].daily);
    // The stored letter D is turned back into the full word, which salaryTotals needs in order to
    // deduct the line.
    EXPECT_EQ(r.entry.lines[2].type, "DEDUCTION");
    EXPECT_EQ(r.entry.lines[2].formula, "R1*12%");

    // Modify: the first line can't leave while formulas name it; take out the second,
    // working days, blank remarks clear the stored ones.
    ServiceEntry m = r.entry;
    EXPECT_FALSE(takeOutSalaryLine(m.lines, 1));
    // R1*12% keeps its text, as the line it names lies above the one taken out.
    ASSERT_TRUE(takeOutSalaryLine(m.lines, 2));
    m.totalDays = false;
    m.remarks = QStringLiteral("   ");
    out = SaveServiceRecord(cnn(), m, false);
    ASSERT_EQ(out.status, ServiceSaveOutcome::Saved) << out.error.toStdString();
    EXPECT_FALSE(out.created);
    // The stored lines are replaced as a set: the H.R.A. row is gone and the positions run 1, 2
    // without a gap. A leftover row from the first save would appear here.
    EXPECT_EQ(rows("SELECT RecPos, Pcode, Formula FROM EmpStatusdetail ORDER BY RecPos"),
              QStringList({"1|501|", "2|503|R1*12%"}));
    // The net is now 10000 - 1200 = 8800. Blank remarks are stored as NULL, so the old text does
    // not survive the change, and W is the stored form of totalDays being false.
    EXPECT_EQ(rows("SELECT Dcbasis, nitems, SalaryEarnigs, NetSalary, Remarks IS NULL FROM EmpStatus"),
              QStringList({"W|2|1000000|880000|1"}));
    EXPECT_EQ(auditRows().last(), "Employee Status|1|Modified");

    // Delete: a copy in the bin first, then both tables; a number with no record deletes nothing.
    EXPECT_EQ(DeleteServiceRecord(cnn(), "7").status, masters::DeleteOutcome::NotFound);
    EXPECT_EQ(DeleteServiceRecord(cnn(), "1").status, masters::DeleteOutcome::Deleted);
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatus"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatusdetail"), QStringList({"0"}));
    EXPECT_EQ(auditRows().last(), "Employee Status|1|Deleted");
    // The bin entry has its own number, and restoring goes by that number, not by the record's.
    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'EMP. SERVICE-RECORD'");
    ASSERT_EQ(bin.size(), 1);
    const tools::RestoreOutcome restored = tools::restoreRecycleEntry(cnn(), bin.first().toLongLong());
    EXPECT_EQ(restored.status, tools::RestoreOutcome::Restored) << restored.message.toStdString();
    // The copy holds the record as it stood when deleted, after the modification, so two lines and
    // a net of 8800 come back rather than the first version.
    EXPECT_EQ(rows("SELECT RecPos, Pcode, Formula, Amount FROM EmpStatusdetail ORDER BY RecPos"),
              QStringList({"1|501||1000000", "2|503|R1*12%|120000"}));
    EXPECT_EQ(rows("SELECT Sno, Dcbasis, NetSalary FROM EmpStatus"), QStringList({"1|W|880000"}));
}

TEST_F(ServiceRecords, RelabelledFormulasNameTheSameLinesAfterReload)
{
    ServiceEntry e = entry("1");
    // The last line is 10% of R3, the 300 line. Once row 2 is taken out, the formula line itself
    // becomes row 3, so a formula left as R3*10% would name its own line.
    e.lines = {line(501, "EARNING", "1000"), line(502, "EARNING", "200"), line(503, "EARNING", "300"),
               line(502, "EARNING", "30", "R3*10%")};
    ASSERT_TRUE(takeOutSalaryLine(e.lines, 2));
    ASSERT_EQ(SaveServiceRecord(cnn(), e, true).status, ServiceSaveOutcome::Saved);
    const ServiceRecord r = LoadServiceRecord(cnn(), "1");
    ASSERT_EQ(r.entry.lines.size(), 3u);
    EXPECT_EQ(r.entry.lines[2].formula, "R2*10%");
    // The save evaluates formulas again, so 30.00 shows that R2 still leads to the 300 line. The
    // earnings are then 1000 + 300 + 30 = 1330.
    EXPECT_EQ(r.entry.lines[2].amount.toString(), "30.00");
    EXPECT_EQ(r.totals.earnings.toString(), "1330.00");
}

// The list runs by date, so record 2 of April comes before record 1 of July.
TEST_F(ServiceRecords, ListShowsRecordsWithAllTheirMasters)
{
    ASSERT_EQ(SaveServiceRecord(cnn(), entry("1", "01/07/2024"), true).status, ServiceSaveOutcome::Saved);
    ASSERT_EQ(SaveServiceRecord(cnn(), entry("2", "01/04/2024", "2"), true).status, ServiceSaveOutcome::Saved);
    // The designation name is still filled in, so the save accepts the record although number 9
    // has no master row. The list leaves such a record out.
    ServiceEntry orphan = entry("3");
    orphan.designationNo = "9";
    ASSERT_EQ(SaveServiceRecord(cnn(), orphan, true).status, ServiceSaveOutcome::Saved);
    QStringList shown;
    // SITA DEVI can only come from the employee master by number 2, since the saved entry carried
    // the name RAM KUMAR.
    for (const ServiceListRow &r : ShowServiceRecordList(cnn()))
        shown << r.number + "|" + r.fromDate + "|" + r.employee + "|" + r.net;
    EXPECT_EQ(shown, QStringList({"2|01/04/2024|SITA DEVI|9800.00", "1|01/07/2024|RAM KUMAR|9800.00"}));
}

TEST_F(ServiceRecords, RecordInForceIsTheLatestOnOrBeforeTheDate)
{
    // Employee 1 has records 1, 2, 3 and 5, and employee 2 has record 4. Records 2 and 3 share a
    // date, which sets up the tie.
    const char *records[][3] = {{"1", "01/04/2024", "1"}, {"2", "01/07/2024", "1"}, {"3", "01/07/2024", "1"},
                                {"4", "01/05/2024", "2"}, {"5", "01/09/2024", "1"}};
    for (const auto &r : records) {
        ServiceEntry e = entry(r[0], r[1], r[2]);
        e.designationNo = QString::fromLatin1(r[0]); // tells the records apart
        ASSERT_EQ(SaveServiceRecord(cnn(), e, true).status, ServiceSaveOutcome::Saved) << r[0];
    }
    // The dates sit on both sides of each change: on 30 June record 1 still holds, and on 1 July
    // the new one does. A record counts from its own date onwards, and before the first one there
    // is none.
    const struct {
        qint64 emp;
        Date date;
        qint64 expected; // 0: none
    } cases[] = {
        {1, Date(2024, 3, 31), 0},
        {1, Date(2024, 4, 1), 1},
        {1, Date(2024, 6, 30), 1},
        {1, Date(2024, 7, 1), 3},  // two of one date: the higher number
        {1, Date(2024, 8, 31), 3},
        {1, Date(2024, 9, 1), 5},
        {2, Date(2024, 4, 30), 0},
        {2, Date(2025, 1, 1), 4},
        {9, Date(2025, 1, 1), 0},
    };
    for (const auto &c : cases) {
        const auto r = RecordInForce(cnn(), c.emp, c.date);
        // Zero can stand for no record because a save refuses 0 as a serial number.
        EXPECT_EQ(r ? r->sno : 0, c.expected) << c.emp << " " << c.date.toString().toStdString();
        // The designation equals the record's number, so this shows that the other fields come
        // from the chosen record too. Without a record there is nothing to read.
        if (r) {
            EXPECT_EQ(r->designation, c.expected);
        }
    }
    // This gives one record for each employee who has one by that date, keyed by employee number.
    // On 1 July employee 1 is at record 3, and employee 2 is still at record 4 from 1 May.
    const auto all = RecordsInForce(cnn(), Date(2024, 7, 1));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at(1).sno, 3);
    EXPECT_EQ(all.at(2).sno, 4);
    EXPECT_EQ(all.at(2).netSalary.toString(), "9800.00");
}
