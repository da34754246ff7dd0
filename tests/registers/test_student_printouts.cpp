// The special reports' tables on the small school of StudentPrintoutsFixture.h, on both
// backends: the collection register's fee columns, the dues list's and the ledgers'
// conditions and linked tables, the receipts per item, the monthly report column by
// column with its boundaries and fan-out cases, ties between the tables and the rows
// they sum, and a PDF of each layout.

#include "support/BooksCheck.h"
#include "StudentPrintoutsFixture.h"

#include "output/ClsRaridi.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "registers/StudentPrintouts.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

class StudentPrintouts : public test::StudentPrintoutsTest {
protected:
    void setFeeColumns(const QList<qint64> &codes)
    {
        for (int n = 1; n <= 20; ++n)
            cnn().exec(QStringLiteral("UPDATE Raridi SET Fee%1 = ?").arg(n), {codes.value(n - 1)});
    }
    static StudentCondition classes(QList<qint64> codes, std::optional<QList<qint64>> sections = std::nullopt)
    {
        const auto list = [](const QList<qint64> &c) { return picklists::inValues(db::Params(c.begin(), c.end())); };
        return classSectionCondition(list(codes), sections ? std::optional(list(*sections)) : std::nullopt);
    }
    FeeMonthChoice may() { return *readFeeMonth(cnn(), 2); }
};

QStringList feeCells(const report::DataTable &t, int row, int upTo = 6)
{
    QStringList out;
    for (int n = 1; n <= upTo; ++n)
        out << t.cell(row, t.columnIndex(QStringLiteral("Fee%1").arg(n))).toString();
    return out;
}

TEST_F(StudentPrintouts, CollectionRegisterFeeColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const auto tables = collectionRegisterTables(cnn(), Date(2024, 5, 1), Date(2024, 5, 31));
    ASSERT_EQ(tables.size(), 8);
    EXPECT_EQ(column(tables[0], "Sno"), (QStringList{"1", "2", "3", "5"}));
    const report::DataTable &fees = tables[1];
    EXPECT_EQ(fees.columns.size(), 21);
    EXPECT_EQ(column(fees, "Sno"), (QStringList{"1", "2", "3", "5"}));
    // Fee1 tuition, Fee2 unset, Fee3 transport, Fee4 negative: zeros, Fee5 tuition again.
    EXPECT_EQ(feeCells(fees, 0), (QStringList{"120000", "0", "30000", "0", "120000", "0"}));
    EXPECT_EQ(feeCells(fees, 1), (QStringList{"50000", "0", "0", "0", "50000", "0"})) << "admission head: no column";
    EXPECT_EQ(feeCells(fees, 2), (QStringList{"10000", "0", "0", "0", "10000", "0"})) << "two items summed";
    EXPECT_EQ(feeCells(fees, 3), (QStringList{"0", "0", "20000", "0", "0", "0"}));
    // The students of the receipts only; the heads' names in the seventh table, the
    // period chosen in the eighth.
    QStringList students = column(tables[2], "Admissionno");
    std::sort(students.begin(), students.end());
    EXPECT_EQ(students, (QStringList{"1", "2", "5", "8"}));
    EXPECT_EQ(feeCells(tables[6], 0, 5), (QStringList{"TUITION FEE", "", "TRANSPORT FEE", "", "TUITION FEE"}));
    EXPECT_EQ(cells(tables[7], 0, {"Fromdate", "Todate"}), "2024-05-01|2024-05-31");

    // One day; a head only in Fee3; nothing set.
    setFeeColumns({0, 0, 501});
    const auto day = collectionRegisterTables(cnn(), Date(2024, 5, 3), Date(2024, 5, 3));
    EXPECT_EQ(column(day[0], "Sno"), QStringList{"1"});
    EXPECT_EQ(feeCells(day[1], 0, 20), (QStringList{"0", "0", "120000"} + QStringList(17, "0")));
    setFeeColumns({});
    const auto none = collectionRegisterTables(cnn(), Date(2024, 5, 1), Date(2024, 5, 31));
    for (int r = 0; r < none[1].rows.size(); ++r)
        EXPECT_EQ(feeCells(none[1], r, 20), QStringList(20, "0"));
}

TEST_F(StudentPrintouts, DuesListConditions)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Case {
        const char *what;
        StudentCondition students;
        QStringList items; // Sno/Feemonth
        QStringList owing;
    };
    const Case cases[] = {
        {"every class, any section: unpaid bills and admission fees; no class row, no record never",
         classes({1, 2, 3}), {"102/1", "103/2", "104/2", "2/0"}, {"2", "5", "8"}},
        {"a section", classes({1, 2, 3}, QList<qint64>{1}), {"102/1", "104/2", "2/0"}, {"2", "8"}},
        {"a class by the student's present record", classes({2}), {"103/2"}, {"5"}},
        {"a class without dues", classes({1}, QList<qint64>{2}), {}, {}},
    };
    for (const Case &c : cases) {
        const auto tables = duesListTables(cnn(), c.students);
        ASSERT_EQ(tables.size(), 6) << c.what;
        QStringList items;
        for (int r = 0; r < tables[0].rows.size(); ++r)
            items << cells(tables[0], r, {"Sno", "Feemonth"}).replace('|', '/');
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, c.items) << c.what;
        EXPECT_EQ(column(tables[1], "Admissionno"), c.owing) << c.what;
    }
    const auto all = duesListTables(cnn(), classes({1, 2, 3}));
    EXPECT_EQ(all[0].columns.size(), 7);
    // The admission fee's row: its number, date as bill date and due date, month 0.
    for (int r = 0; r < all[0].rows.size(); ++r) {
        if (all[0].cell(r, all[0].columnIndex("Feemonth")).toLongLong() == 0) {
            EXPECT_EQ(cells(all[0], r, {"Sno", "Admissionno", "Gross", "Paid"}), "2|2|50000|20000");
        }
    }
    // Tie: the list's dues are the unpaid balance of its bills and admission fees.
    EXPECT_EQ(sum(all[0], "Gross") - sum(all[0], "Paid"), 100000 + 120000 + 80000 + 30000);
}

TEST_F(StudentPrintouts, LedgersItemsReceiptsAndServices)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const auto tables = feeLedgerTables(cnn(), classes({1}), false);
    ASSERT_EQ(tables.size(), 8);
    QStringList items;
    for (int r = 0; r < tables[0].rows.size(); ++r)
        items << cells(tables[0], r, {"Type", "Sno", "Classcode", "Gross"});
    std::sort(items.begin(), items.end());
    // Every bill of V's present students, paid or not; an admission-fee row each, empty
    // amounts without an Admissionfee row.
    EXPECT_EQ(items, (QStringList{"A|1|1|50000", "A|2|1|50000", "A|3|1|null", "A|4|1|null", "A|7|1|null",
                                  "M|101|1|150000", "M|102|1|150000", "M|107|1|30000"}));
    EXPECT_EQ(tables[0].columns.size(), 13);
    // Receipts per item: the earliest receipt (6, dated before 2) and the sum of both.
    const report::DataTable &rcp = tables[6];
    QStringList receipts;
    for (int r = 0; r < rcp.rows.size(); ++r)
        receipts << cells(rcp, r, {"Tono", "Type", "Rcpno", "RcpAmt"});
    EXPECT_EQ(receipts, (QStringList{"2|A|2|20000", "101|M|1|150000", "102|M|6|60000", "107|M|4|30000"}));
    EXPECT_EQ(QDate(rcp.cell(2, rcp.columnIndex("Rcpdate")).toDate()), QDate(2024, 4, 25));
    // Running services of the students taken: ASHA's two, MINA's, OLD's; RAVI's stopped one not.
    QStringList services = column(tables[7], "Sno");
    std::sort(services.begin(), services.end());
    EXPECT_EQ(services, (QStringList{"1", "2", "4", "5"}));

    // Student-wise: the chosen student's items, lines and heads.
    const auto one = feeLedgerTables(cnn(), studentListCondition(picklists::inValues({2})), true);
    ASSERT_EQ(one.size(), 10);
    EXPECT_EQ(one[0].rows.size(), 2);
    QStringList lines;
    for (int r = 0; r < one[8].rows.size(); ++r)
        lines << cells(one[8], r, {"Type", "Sno", "Feeno", "Amount"});
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QStringList{"A|2|504|50000", "M|102|501|120000", "M|102|502|30000"}));
    QStringList heads = column(one[9], "Pcode");
    std::sort(heads.begin(), heads.end());
    EXPECT_EQ(heads, (QStringList{"501", "502", "504"}));
    // Nothing ticked: every student (the items of all eight, a bill without a record never).
    const auto all = feeLedgerTables(cnn(), studentListCondition(std::nullopt), true);
    EXPECT_FALSE(column(all[0], "Sno").contains("106"));
    // Tie: RcpAmt is what the receipts applied to the items.
    EXPECT_EQ(sum(all[6], "RcpAmt"),
              cnn().scalar(QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail WHERE Type IN ('M', 'A') AND Tono <> 106"))
                  .toLongLong());
}

TEST_F(StudentPrintouts, MonthlyReportColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const auto tables = monthlyReportTables(cnn(), may());
    ASSERT_EQ(tables.size(), 8);
    const report::DataTable &t14 = tables[0];
    ASSERT_EQ(t14.rows.size(), 1);
    EXPECT_EQ(cells(t14, 0, t14.columns),
              // receipts 1..5 of May; 4 defaulters before 31/05 (103 dated on it is not), 3 of May's
              // bills; their dues; transport received; 6 students (ODD admitted on 31/05, OLD gone).
              "MAY 2024|1|5|251000|4|3|300000|330000|50000|6");
    const report::DataTable &t11 = tables[1];
    QStringList strength;
    for (int r = 0; r < t11.rows.size(); ++r)
        strength << cells(t11, r, t11.columns);
    EXPECT_EQ(strength, (QStringList{"MAY 2024|VI|0|0|0|0|0", "MAY 2024|V|0|2|1|0|0", "MAY 2024|O'NEIL|0|0|0|0|1"}));
    const report::DataTable &t12 = tables[2];
    QStringList tuition;
    for (int r = 0; r < t12.rows.size(); ++r)
        tuition << cells(t12, r, t12.columns);
    // RAVI's receipt counts under his class V (staff) and adds to VI, where it was written;
    // KIM's receipt of two items with a tuition line each counts 2; V's rate from its
    // lowest structure.
    EXPECT_EQ(tuition, (QStringList{"MAY 2024|VI|0|0|0|0|0|null|50000", "MAY 2024|V|0|1|1|0|0|120000|120000",
                                    "MAY 2024|O'NEIL|0|0|0|0|2|null|10000"}));
    const report::DataTable &t17 = tables[3];
    EXPECT_EQ(cells(t17, 0, t17.columns), "MAY 2024|VI|0|0|0|0|0|null|1000") << "ward X: no column";
    const report::DataTable &t13 = tables[4];
    QStringList transport;
    for (int r = 0; r < t13.rows.size(); ++r)
        transport << cells(t13, r, t13.columns);
    EXPECT_EQ(transport, (QStringList{"MAY 2024|30000|1|1|30000|30000", "MAY 2024|45000|1|1|20000|20000"}));
    const report::DataTable &t15 = tables[5];
    ASSERT_EQ(t15.rows.size(), 1);
    EXPECT_EQ(feeCells(t15, 0), (QStringList{"180000", "0", "50000", "0", "180000", "0"}));
    EXPECT_EQ(t15.columns.size(), 21);

    // Ties: the fee columns are the month's head lines; Table13 the month's transport
    // bill lines of students with a service.
    EXPECT_EQ(t15.cell(0, t15.columnIndex("Fee1")).toLongLong(),
              cnn().scalar(QStringLiteral("SELECT SUM(D1.Adjust) FROM Moneydetail1 D1 JOIN [Money] M ON M.Sno = D1.Sno "
                                          "WHERE D1.Feeno = 501 AND M.Sdate BETWEEN '2024-05-01' AND '2024-05-31'"))
                  .toLongLong());
    EXPECT_EQ(sum(t13, "Amount"), 30000 + 20000);

    // April: receipts 4 and 6; nothing of May's bills.
    const auto april = monthlyReportTables(cnn(), *readFeeMonth(cnn(), 1));
    EXPECT_EQ(cells(april[0], 0, {"Fromreceiptno", "Toreceiptno", "TotalfeeAmt", "noofdefaultersCurrent", "BusfeeAmt"}),
              "4|6|40000|2|30000");
    // April's transport lines: ASHA under her April service, RAVI under his stopped one.
    ASSERT_EQ(april[4].rows.size(), 1);
    EXPECT_EQ(cells(april[4], 0, april[4].columns), "APRIL 2024|45000|2|1|60000|30000");
    EXPECT_FALSE(readFeeMonth(cnn(), 9).has_value());
}

TEST_F(StudentPrintouts, AdmissionRegisterTablesAndChosenCodes)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const auto all = admissionRegisterTables(cnn(), {});
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0].rows.size(), 8) << "every student, transferred and without a class row too";
    const auto chosen = admissionRegisterTables(cnn(), {"O'NEIL", "VI"});
    EXPECT_EQ(column(chosen[0], "Admissionno"), (QStringList{"5", "8"}));

    // The criteria grid: ticked rows, else every row or no condition.
    picklists::CriteriaGrid g;
    g.mode = 1;
    g.rows = {{"0", "V", "1"}, {"0", "VI", "07"}, {"0", "X", "12A"}};
    EXPECT_EQ(ReadChosenCodes(g, 3, WhenNoneTicked::EveryRow)->params.size(), 3u);
    EXPECT_FALSE(ReadChosenCodes(g, 3, WhenNoneTicked::NoCondition).has_value());
    g.setTicked(2, true);
    g.setTicked(3, true);
    const auto codes = ReadChosenCodes(g, 3, WhenNoneTicked::NoCondition);
    ASSERT_TRUE(codes.has_value());
    ASSERT_EQ(codes->params.size(), 2u);
    EXPECT_EQ(codes->params[0].integer(), 7);
    EXPECT_EQ(codes->params[1].integer(), 12);
}

TEST_F(StudentPrintouts, EachLayoutPrintsToPdf)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    registerSpecialReportForms();
    output::addMissingPrintableForms(cnn());
    cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'RANCHI')"));
    output::PrintChoice choice;
    choice.action = output::PrintAction::Preview;
    struct Print {
        const char *code;
        int form;
        QList<report::DataTable> tables;
        const char *pdf;
        QStringList texts;
    };
    const Print prints[] = {
        {"COLL", kCollectionRegisterForm, collectionRegisterTables(cnn(), Date(2024, 5, 1), Date(2024, 5, 31)), "COLLREG",
         {"DAILY COLLECTION REGISTER FROM 01/05/2024 TO 31/05/2024", "TRANSPORT", "1200.00", "2510.00", "DAY TOTAL"}},
        {"FLD", kStudentDuesListForm, duesListTables(cnn(), classes({1, 2, 3})), "DUESLIST",
         {"STUDENT DUES LIST", "RAVI", "ADMISSION FEE", "1000.00", "3300.00"}},
        {"FLD", kFeeLedgerClassWiseForm, feeLedgerTables(cnn(), classes({1}), false), "FEELEDGER",
         {"FEE LEDGER - CLASS WISE", "ASHA", "APRIL 2024", "600.00", "25/04/2024"}},
        {"FLD", kFeeLedgerStudentWiseForm, feeLedgerTables(cnn(), studentListCondition(picklists::inValues({2})), true),
         "FEELEDGERS", {"FEE LEDGER - STUDENT WISE", "RAVI", "TUITION FEE", "ADMISSION FEE"}},
        {"FLD", kMonthlyReportForm, monthlyReportTables(cnn(), may()), "MONTHLYREPORT",
         {"MONTHLY REPORT FOR MAY 2024", "O'NEIL", "2510.00", "1800.00", "TRANSPORT BY CHARGE"}},
    };
    for (const Print &p : prints) {
        const QString pdf = reportsDir() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(p.pdf));
        const auto out = output::RunFormReportWithStyle(QString::fromLatin1(p.code), p.form, p.tables, QString(), cnn(),
                                                        choice, pdf);
        ASSERT_TRUE(out.printed) << p.pdf << " " << out.error.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("SUNRISE PUBLIC SCHOOL")) << p.pdf;
        for (const QString &t : p.texts)
            EXPECT_TRUE(text.contains(t)) << p.pdf << ": " << t.toStdString();
    }
}

} // namespace
