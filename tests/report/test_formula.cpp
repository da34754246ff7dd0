// The formula language: operators, amounts kept exact, the engine's functions, totals
// per group and report, running totals, and functions registered from outside.

#include "report/Report.h"

#include <gtest/gtest.h>

using namespace raridi::report;

namespace {

// Loop refers to itself on purpose, for the fault cases. Every fixture carries it, so a formula
// with a cycle must do no harm until something evaluates it.
Layout formulaLayout()
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    l.groups = {Group{QString(), QStringLiteral("{T.Grp}"), Group::Sort::Ascending, false}};
    l.formulas.insert(QStringLiteral("Double"), QStringLiteral("{T.Qty} * 2"));
    l.formulas.insert(QStringLiteral("Loop"), QStringLiteral("{@Loop} + 1"));
    return l;
}

// After the sort, record 1 is Asha, 2 Rohit and 3 Sneha; the cases use these positions, not the
// row order here. Changing a value shifts many results: Qty sums to 7 in group A, 5 in B and 12
// overall. Amt is in whole paise, so 125050 is 1,250.50.
DataTable formulaTable()
{
    // Rows come in the order B, A, A: the group sort puts Asha and Rohit first.
    return DataTable({"Name", "Grp", "Qty", "Amt", "Dt", "Code", "Nul"},
                     {{"Sneha", "B", 5, qint64(100), QDate(2024, 6, 30), "", QVariant()},
                      {"Asha Kumari", "A", 3, qint64(125050), QDate(2024, 4, 5), "05", QVariant()},
                      {"Rohit", "A", 4, qint64(20000), QDate(2024, 5, 1), "7x", QVariant()}},
                     {"Amt"});
}

class FormulaFixture {
public:
    FormulaFixture() : report(formulaLayout())
    {
        report.setTables({formulaTable()});
        report.setReportCode(QStringLiteral("ADM"));
        // Fixed, so that the PrintDate case gives 15/06/2024 on whatever day the tests run.
        report.setPrintDate(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
        // Shows what a registered function receives: an amount arrives in rupees, not paise, so
        // Asha's 125050 reads as 1250.5 and comes back as "1250.50".
        report.registerFunction(QStringLiteral("InWords"), [](const QVariantList &a) {
            return QVariant(QString::number(a.value(0).toDouble(), 'f', 2));
        });
    }
    Report report;
};

// The type of `expected` selects the comparison, so it matters as much as the value: paise(6)
// demands an exact amount, while num(6) takes any result that converts to 6.
struct Case {
    const char *formula;
    int record;
    QVariant expected;   // qint64: an amount in paise; double: a number; invalid: null
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would show as raw bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.formula << " @" << c.record;
}

class FormulaTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaTest, Evaluates)
{
    FormulaFixture f;
    const Case &c = GetParam();
    QString error;
    QVariant v = f.report.evaluate(QString::fromUtf8(c.formula), c.record, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    switch (c.expected.typeId()) {
    case QMetaType::LongLong:
        // The type is checked first to catch an amount that went through floating point: a double
        // of 126050.0 has the right value and must still fail.
        ASSERT_EQ(v.typeId(), QMetaType::LongLong) << "an amount must stay exact: " << v.toString().toStdString();
        EXPECT_EQ(v.toLongLong(), c.expected.toLongLong());
        break;
    case QMetaType::Double:
        ASSERT_TRUE(v.canConvert<double>()) << v.toString().toStdString();
        EXPECT_NEAR(v.toDouble(), c.expected.toDouble(), 1e-9) << v.toString().toStdString();
        break;
    case QMetaType::UnknownType:
        EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
        break;
    default:
        EXPECT_EQ(v, c.expected) << v.toString().toStdString();
    }
}

const QVariant Null;
QVariant paise(qint64 p) { return QVariant(p); }
QVariant num(double d) { return QVariant(d); }
QVariant text(const char *s) { return QVariant(QString::fromUtf8(s)); }

// Some cases tell two readings apart: 10 - 2 - 3 is 5 from the left but 11 from the right. The if
// cases use records 1 and 2 because their Qty, 3 and 4, lie on either side of the test.
INSTANTIATE_TEST_SUITE_P(
    Operators, FormulaTest,
    ::testing::Values(Case{"{T.Qty} * 2", 1, num(6)}, Case{"2 + 3 * 4", 1, num(14)}, Case{"(2 + 3) * 4", 1, num(20)},
                      Case{"-2 * 3", 1, num(-6)}, Case{"10 - 2 - 3", 1, num(5)}, Case{"7 mod 3", 1, num(1)},
                      Case{"not (1 > 2) and true", 1, QVariant(true)}, Case{"1 > 2 or 'b' > 'a'", 1, QVariant(true)},
                      Case{"{T.Name} + ' (' + {T.Grp} + ')'", 1, text("Asha Kumari (A)")},
                      Case{"if {T.Qty} > 3 then 'many' else 'few'", 1, text("few")},
                      Case{"if {T.Qty} > 3 then 'many' else 'few'", 2, text("many")},
                      Case{"IIF({T.Qty} = 3, 'three', 'other')", 1, text("three")},
                      // Texts compared with numbers read their leading number.
                      Case{"{T.Code} = 5", 1, QVariant(true)}, Case{"{T.Code} = 7", 2, QVariant(true)},
                      Case{"Val({T.Code}) + 1", 1, num(6)}));

// A plain number added to an amount counts as rupees: 125050 + 10 x 100 = 126050. Division by a
// number rounds to a whole paisa (41683.33 gives 41683), while an amount over an amount is a bare
// ratio. Division by zero gives null without an error. Round works on rupees, so 1,250.50 becomes
// 1,251.00.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormulaTest,
    ::testing::Values(Case{"{T.Amt} + 10", 1, paise(126050)}, Case{"{T.Amt} * {T.Qty}", 1, paise(375150)},
                      Case{"{T.Amt} / 3", 1, paise(41683)}, Case{"{T.Amt} / 0", 1, Null},
                      Case{"{T.Amt} / {T.Amt}", 1, num(1)}, Case{"Round({T.Amt}, 0)", 1, paise(125100)},
                      Case{"Abs(-{T.Amt})", 1, paise(125050)},
                      Case{"'Rs. ' & ToText({T.Amt}, '##,##,##0.00')", 1, text("Rs. 1,250.50")},
                      Case{"InWords({T.Amt})", 1, text("1250.50")}));

// Text positions count from 1: Mid from 6 starts at the K of Kumari. Dates move in days, so 5
// April + 30 is 5 May. A null counts as 0 in a sum but makes a product null. At record 2,
// {@Double} + 1 is 4 * 2 + 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    Functions, FormulaTest,
    ::testing::Values(Case{"Trim('  a  b  ')", 1, text("a  b")}, Case{"Left({T.Name}, 4)", 1, text("Asha")},
                      Case{"Mid({T.Name}, 6, 3)", 1, text("Kum")}, Case{"Right({T.Name}, 3)", 1, text("ari")},
                      Case{"Len({T.Name})", 1, num(11)}, Case{"ProperCase('ASHA KUMARI')", 1, text("Asha Kumari")},
                      Case{"Replace({T.Name}, 'Kumari', 'K.')", 1, text("Asha K.")},
                      Case{"ToText({T.Dt} + 30, 'dd/MM/yyyy')", 1, text("05/05/2024")},
                      Case{"{T.Dt} - Date(2024, 4, 1)", 1, num(4)},
                      Case{"Year({T.Dt}) * 100 + Month({T.Dt})", 1, num(202404)},
                      Case{"MonthName({T.Dt})", 1, text("April")}, Case{"Round(2.345, 2)", 1, num(2.35)},
                      Case{"IsNull({T.Nul})", 1, QVariant(true)}, Case{"{T.Nul} + 5", 1, num(5)},
                      Case{"{T.Nul} * 5", 1, Null}, Case{"{@Double} + 1", 2, num(9)},
                      Case{"RecordNumber", 3, num(3)}, Case{"GroupNumber", 3, num(2)},
                      Case{"ReportCode", 1, text("ADM")}, Case{"ToText(PrintDate)", 1, text("15/06/2024")}));

// Plain totals cover the whole report even at record 1; naming a group limits them to the group of
// the record asked about. Running totals stop at the record (3 + 4 = 7 at record 2) and, with a
// group, start again at its first record. The average amount, 145150 / 3, is rounded to 48383
// paise.
INSTANTIATE_TEST_SUITE_P(
    Totals, FormulaTest,
    ::testing::Values(Case{"Sum({T.Amt})", 1, paise(145150)}, Case{"Sum({T.Qty}, {T.Grp})", 1, num(7)},
                      Case{"Sum({T.Qty}, {T.Grp})", 3, num(5)}, Case{"Sum({T.Qty}, 'report')", 3, num(12)},
                      Case{"Count({T.Name}, {T.Grp})", 3, num(1)}, Case{"RunningSum({T.Qty})", 2, num(7)},
                      Case{"RunningSum({T.Qty}, {T.Grp})", 3, num(5)}, Case{"RunningCount({T.Name})", 3, num(3)},
                      Case{"DistinctCount({T.Grp})", 1, num(2)}, Case{"Avg({T.Qty})", 1, num(4)},
                      Case{"Avg({T.Amt})", 1, paise(48383)}, Case{"Max({T.Name})", 1, text("Sneha")},
                      Case{"Min({T.Dt})", 1, QVariant(QDate(2024, 4, 5))},
                      // The first record in order is Asha's: the group sort ran.
                      Case{"{T.Name}", 1, text("Asha Kumari")}));

struct ErrorCase {
    const char *formula;
    const char *message;
};

class FormulaErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormulaErrorTest, ReportsTheFault)
{
    FormulaFixture f;
    QString error;
    f.report.evaluate(QString::fromUtf8(GetParam().formula), 1, &error);
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
}

// {T.Name} is a real field, but no group is built on it, so a total by it must fail rather than
// fall back to the whole report. In the last case the formula is complete after 2, and the 3 left
// over is the fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, FormulaErrorTest,
    ::testing::Values(ErrorCase{"1 +", "at position"}, ErrorCase{"'abc", "text not closed"},
                      ErrorCase{"{T.Nope}", "unknown field {T.Nope}"}, ErrorCase{"Foo(1)", "unknown function foo"},
                      ErrorCase{"Sum({T.Qty}, {T.Name})", "names a group the layout does not have"},
                      ErrorCase{"{@Missing}", "unknown formula {@Missing}"},
                      ErrorCase{"{@Loop}", "refers to itself"}, ErrorCase{"Left('x')", "wrong number of arguments"},
                      ErrorCase{"if 1 then 2 3", "unexpected"}));

TEST(FormulaRegistry, PluginFunctionsAndReportOverrides)
{
    // This registry belongs to the process, so the function outlives the test unless removed. The
    // checks here are EXPECT, which carry on after a failure, so the clean-up below is still
    // reached.
    registerFunction(QStringLiteral("SuperTrim"), [](const QVariantList &a) {
        return QVariant(a.value(0).toString().simplified());
    });
    FormulaFixture f;
    EXPECT_EQ(f.report.evaluate(QStringLiteral("supertrim('  a   b ')")).toString(), QStringLiteral("a b"));
    // A report's own function wins over the process-wide one; a built-in cannot be replaced.
    f.report.registerFunction(QStringLiteral("SUPERTRIM"), [](const QVariantList &) { return QVariant(QStringLiteral("mine")); });
    registerFunction(QStringLiteral("Trim"), [](const QVariantList &) { return QVariant(QStringLiteral("hijacked")); });
    EXPECT_EQ(f.report.evaluate(QStringLiteral("SuperTrim('x')")).toString(), QStringLiteral("mine"));
    EXPECT_EQ(f.report.evaluate(QStringLiteral("Trim(' x ')")).toString(), QStringLiteral("x"));
    unregisterFunction(QStringLiteral("SuperTrim"));
    unregisterFunction(QStringLiteral("Trim"));
    EXPECT_FALSE(isFunctionRegistered(QStringLiteral("supertrim")));
}

TEST(FormulaParse, KeepsTheSourceForGroupMatching)
{
    auto r = formula::parse(QStringLiteral("Sum( {Fee.Amount} , { Fee.Class } )"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.root->args.size(), 2u);
    // Blanks inside the braces do not count: { Fee.Class } keeps the same source as the normalised
    // {Fee.Class}, so the two spellings can be matched as text.
    EXPECT_EQ(r.root->args[1]->source, formula::normalise(QStringLiteral("{Fee.Class}")));
    EXPECT_FALSE(formula::parse(QString()).ok());
    EXPECT_FALSE(formula::parse(QStringLiteral("{}")).ok());
}

} // namespace
