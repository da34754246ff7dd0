// The account ledger statement on plain rows: the three members side by side, the
// PARTICULARS wording and the particulars of the three kinds of account.

#include "support/BooksCheck.h"
#include "AccountsFixture.h"

#include "accounts/ledgers/AccountLedger.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using accounts::LedgerKind;

// One hand-written ledger line as plain literals, so a whole account fits in a brace list. The
// amounts are rupee texts that go through Money::parse, so "123456.5" is a valid entry.
struct Line {
    const char *date; // yyyy-mm-dd
    const char *mno;
    const char *dr;
    const char *cr;
    // Left empty, the line is stored with a default db::Param instead of an empty text, which is
    // how the cases without remarks reach the wording by payment mode.
    const char *remarks = "";
};

// Joins writing and reading on the fixture's connection: addLine puts raw rows into Voucherdetail,
// and statement() reads them back through the same three steps that turn an account into display
// rows. No voucher is saved on the way, so a test decides exactly which rows exist.
class LedgerStatement : public AccountsTest {
protected:
    // Writes the one number to both Mno and Voucherno and adds no Voucher row. Lines added this
    // way are therefore worded as cash unless a test inserts the voucher itself: a debit of 100 on
    // a party reads PAYMENT BY CASH.
    void addLine(qint64 pcode, const Line &l)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(l.mno), Date::fromIso(QString::fromLatin1(l.date)), QString::fromLatin1(l.mno),
                    pcode, Money::parse(QString::fromLatin1(l.dr)), Money::parse(QString::fromLatin1(l.cr)),
                    *l.remarks ? db::Param(QString::fromLatin1(l.remarks)) : db::Param()});
    }
    // The statement as "cell|cell|...|cell" rows, the summary row marked with "*".
    QStringList statement(LedgerKind kind, const QString &code)
    {
        // The code and kind must be the same in both reads: the lines and the mode context
        // describe one account, and the builder words the lines by that context.
        const auto lines = accounts::readLedgerLines(cnn(), code, kind);
        const auto st = accounts::buildLedgerStatement(kind, lines, accounts::modeContext(cnn(), code, kind));
        QStringList out;
        // summaryRow counts from 1, as grid rows do below a heading row 0, while st.rows counts
        // from 0. With two lines the summary is st.rows[3] and summaryRow is 4; without a summary
        // no row gets the star.
        for (int i = 0; i < int(st.rows.size()); ++i)
            out << (i + 1 == st.summaryRow ? QStringLiteral("*") : QString()) + st.rows[i].join(QLatin1Char('|'));
        return out;
    }
};

// Five bars join six empty cells: date, number, particulars, two amounts and balance. It closes
// each expected statement of the first table and also stands between the last line and the
// summary.
const QString kBlank = QStringLiteral("|||||");

// One table over the three members: order, sides, the summary row, the empty rows.
TEST_F(LedgerStatement, MembersDifferInOrderSidesAndSummary)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Case {
        const char *name;
        std::vector<Line> lines;
        const char *code;
        LedgerKind kind;
        QStringList rows;
    };
    // Both lines share a date, so only the member's own rule orders them. The student ledger runs
    // 500.00 Dr, then 300.00 Dr; the party ledger keeps V1 first and runs 200.00 Cr, then 300.00
    // Dr. The closing balance is the same either way.
    const std::vector<Line> tie = {{"2024-06-01", "V1", "0", "200"}, {"2024-06-01", "V2", "500", "0"}};
    // Debit and credit cancel out, which leaves the side of a zero balance to the member: Cr for
    // student and employee, Dr for party. The second line's running balance must show that side as
    // well as the summary.
    const std::vector<Line> even = {{"2024-06-01", "V1", "100", "0"}, {"2024-06-02", "V2", "0", "100"}};
    // The stored number SMFEE312 is shown as DBILL::312 and the remarks come out in capitals. A
    // single line gets no summary, only the closing empty row.
    const std::vector<Line> one = {{"2024-06-03", "SMFEE312", "750", "0", "june fee"}};
    // The opening balance is dated between the other two, so moving it changes the running
    // balances. Party takes it first: 100 Dr, 60 Dr, 50 Dr. Student goes by date: 40 Cr, 60 Dr, 50
    // Dr. Both close at 50 Dr.
    const std::vector<Line> opening = {{"2024-05-01", "V1", "0", "40"}, {"2024-06-01", "OPBAL45", "100", "0"},
                                       {"2024-07-01", "V3", "0", "10"}};
    // The fourth cell is the debit for a student but the credit for a party or an employee, so the
    // same line of 750 debit reads 750.00|0.00 in one and 0.00|750.00 in the other.
    const std::vector<Case> cases = {
        {"tie, student: debit first (credit 0 sorts first)", tie, "45", LedgerKind::Student,
         {"01/06/2024|V2||500.00|0.00|500.00 Dr", "01/06/2024|V1||0.00|200.00|300.00 Dr", kBlank,
          "*||ACCOUNT SUMMARRY|500.00|200.00|300.00 Dr", kBlank}},
        {"tie, party: as entered, credit column first", tie, "45", LedgerKind::Party,
         {"01/06/2024|V1|RECEIPT BY CASH|200.00|0.00|200.00 Cr", "01/06/2024|V2|PAYMENT BY CASH|0.00|500.00|300.00 Dr", kBlank,
          "*||ACCOUNT SUMMARRY|200.00|500.00|300.00 Dr", kBlank}},
        {"tie, employee", tie, "45", LedgerKind::Employee,
         {"01/06/2024|V1|RECEIPT BY CASH|200.00|0.00|200.00 Cr", "01/06/2024|V2|PAYMENT BY CASH|0.00|500.00|300.00 Dr",
          kBlank, "*||ACCOUNT SUMMARRY|200.00|500.00|300.00 Dr", kBlank}},
        {"balanced, student: 0.00 Cr", even, "45", LedgerKind::Student,
         {"01/06/2024|V1||100.00|0.00|100.00 Dr", "02/06/2024|V2||0.00|100.00|0.00 Cr", kBlank,
          "*||ACCOUNT SUMMARRY|100.00|100.00|0.00 Cr", kBlank}},
        {"balanced, party: 0.00 Dr", even, "45", LedgerKind::Party,
         {"01/06/2024|V1|PAYMENT BY CASH|0.00|100.00|100.00 Dr", "02/06/2024|V2|RECEIPT BY CASH|100.00|0.00|0.00 Dr", kBlank,
          "*||ACCOUNT SUMMARRY|100.00|100.00|0.00 Dr", kBlank}},
        {"balanced, employee: 0.00 Cr", even, "45", LedgerKind::Employee,
         {"01/06/2024|V1|PAYMENT BY CASH|0.00|100.00|100.00 Dr", "02/06/2024|V2|RECEIPT BY CASH|100.00|0.00|0.00 Cr", kBlank,
          "*||ACCOUNT SUMMARRY|100.00|100.00|0.00 Cr", kBlank}},
        {"one line: no summary", one, "45", LedgerKind::Student, {"03/06/2024|DBILL::312|JUNE FEE|750.00|0.00|750.00 Dr", kBlank}},
        {"one line, party", one, "45", LedgerKind::Party, {"03/06/2024|DBILL::312|JUNE FEE|0.00|750.00|750.00 Dr", kBlank}},
        {"no line", {}, "45", LedgerKind::Student, {kBlank}},
        {"\"07\" is account 7", one, "07", LedgerKind::Student, {"03/06/2024|DBILL::312|JUNE FEE|750.00|0.00|750.00 Dr", kBlank}},
        {"a code that is no whole number", tie, "45A", LedgerKind::Party, {kBlank}},
        {"an empty code", tie, "", LedgerKind::Employee, {kBlank}},
        {"party: the opening balance first, the balance runs as shown", opening, "45", LedgerKind::Party,
         {"01/06/2024|OPBAL::45|PAYMENT BY CASH|0.00|100.00|100.00 Dr", "01/05/2024|V1|RECEIPT BY CASH|40.00|0.00|60.00 Dr",
          "01/07/2024|V3|RECEIPT BY CASH|10.00|0.00|50.00 Dr", kBlank, "*||ACCOUNT SUMMARRY|50.00|100.00|50.00 Dr", kBlank}},
        {"student: the opening balance stays at its date", opening, "45", LedgerKind::Student,
         {"01/05/2024|V1||0.00|40.00|40.00 Cr", "01/06/2024|OPBAL::45||100.00|0.00|60.00 Dr",
          "01/07/2024|V3||0.00|10.00|50.00 Dr", kBlank, "*||ACCOUNT SUMMARRY|100.00|50.00|50.00 Dr", kBlank}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table and mostly the same account, so lines left from the case
        // before would join the next statement and change its order and totals.
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
        // Only "07" posts to account 7; the others post to 45, including "45A" and the empty code.
        // Those two must come out empty although 45 has lines, which shows that "45A" is not cut
        // down to 45.
        for (const Line &l : c.lines)
            addLine(QString::fromLatin1(c.code) == QLatin1String("07") ? 7 : 45, l);
        EXPECT_EQ(statement(c.kind, QString::fromLatin1(c.code)), c.rows);
    }
}

// "07" finds the lines kept under 7; amounts show without separators; a year of amounts
// above a lakh sums to the paisa.
TEST_F(LedgerStatement, AmountsAreExactAndCodesAreNumbers)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // One decimal in, two out, and no grouping of the digits: 123456.5 must show as 123456.50.
    addLine(7, {"2024-04-01", "V1", "123456.5", "0"});
    EXPECT_EQ(statement(LedgerKind::Student, QStringLiteral("07")).first(), "01/04/2024|V1||123456.50|0.00|123456.50 Dr");
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
    // One line a day from 1 April 2024 to 31 March 2025, so no two lines tie and the order is
    // settled by date alone. Amounts ending in .01 and .99 have no exact binary fraction, so a sum
    // kept in floating point could drift. The credit falls on odd i, which gives 182 of the 365
    // days.
    Date d(2024, 4, 1);
    for (int i = 0; i < 365; ++i, d = d.addDays(1))
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) VALUES ('V', ?, 7, ?, ?)"),
                   {d, Money::parse(QStringLiteral("100000.01")), Money::parse(i % 2 ? QStringLiteral("99999.99") : QStringLiteral("0"))});
    const QStringList rows = statement(LedgerKind::Student, QStringLiteral("7"));
    // 365 lines, an empty row, the summary and the closing empty row make 368. It has to be an
    // ASSERT, because the checks below index into the list and would run past the end of a shorter
    // one.
    ASSERT_EQ(rows.size(), 365 + 3);
    // 365 x 100000.01 = 36500003.65 debit; 182 x 99999.99 = 18199998.18 credit.
    EXPECT_EQ(rows.at(365 + 1), "*||ACCOUNT SUMMARRY|36500003.65|18199998.18|18300005.47 Dr");
    // Index 364 is the last line. Its running balance, added up line by line, must agree with the
    // summary's balance, which is the difference of the two totals.
    EXPECT_TRUE(rows.at(364).endsWith(QLatin1String("|18300005.47 Dr"))) << rows.at(364).toStdString();
}

// The references of adjustments are found in one query; a line's reference is what the
// drill-down opens.
TEST_F(LedgerStatement, ReferencesOfAdjustmentsAndDocuments)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The ledger number carries an S in front that Fromno lacks: SMADJ5 finds MADJ5 and so gives
    // RCP::88. AADJ9 has two rows, and the lower Sno, 86, is the one expected.
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno, Type) VALUES (88, 'MADJ5', 'A'), (87, 'AADJ9', 'A'), (86, 'AADJ9', 'A')"));
    addLine(45, {"2024-06-01", "SMADJ5", "0", "10"});
    addLine(45, {"2024-06-02", "SAADJ9", "0", "10"});
    addLine(45, {"2024-06-03", "SSADJ404", "0", "10"});
    addLine(45, {"2024-06-04", " PV/17 ", "0", "10"});
    addLine(45, {"2024-06-05", "SPURCHASE3", "10", "0"});
    QStringList refs;
    // Reads the lines themselves instead of the statement, since the reference is a field of the
    // line. The dates rise by a day, so the references come back in the order added. SSADJ404 has
    // no Moneydetail row and keeps a bare "RCP::", while the blanks around PV/17 are trimmed.
    for (const auto &l : accounts::readLedgerLines(cnn(), QStringLiteral("45"), LedgerKind::Party))
        refs << l.reference;
    EXPECT_EQ(refs, QStringList({"RCP::88", "RCP::86", "RCP::", "PV/17", "PUR::3"}));
}

// PARTICULARS of the party and employee members, and the mode texts, as a table.
TEST_F(LedgerStatement, ParticularsAndModeTexts)
{
    // What ledgerParticulars takes in, given directly, so the wording is tested without stored
    // rows. The fields come from three places: cash and bank go into the context, the rest into
    // the line, and kind picks the member.
    struct Case {
        const char *name;
        LedgerKind kind;
        bool cash, bank;   // the account
        bool voucher;      // a Voucher row carries the line's number
        const char *mop;
        const char *dr, *cr;
        const char *remarks;
        bool purchase;
        const char *expected;
    };
    // The verb depends on account and side. A debit is PAYMENT on an ordinary account, DEPOSIT on
    // a bank and RECEIPT on the cash account; a credit is RECEIPT, WITHDRAW and PAYMENT. The texts
    // are compared whole, so the blanks count: a cheque credit has none after "NO-", while the
    // draft, ECS and other texts have one.
    const std::vector<Case> cases = {
        {"other, cash debit", LedgerKind::Party, false, false, true, "C", "5", "0", "", false, "PAYMENT BY CASH"},
        {"other, cheque debit", LedgerKind::Party, false, false, true, "H", "5", "0", "", false, "PAYMENT BY CHEQUE (NO- CH12A )"},
        {"bank, cheque credit: no blank after NO-", LedgerKind::Party, false, true, true, "H", "0", "5", "", false,
         "WITHDRAW BY CHEQUE (NO-CH12A )"},
        {"other, cheque credit", LedgerKind::Party, false, false, true, "H", "0", "5", "", false, "RECEIPT BY CHEQUE (NO-CH12A )"},
        {"bank, draft debit", LedgerKind::Party, false, true, true, "D", "5", "0", "", false, "DEPOSIT BY DRAFT (NO- CH12A )"},
        {"other, ECS credit", LedgerKind::Party, false, false, true, "E", "0", "5", "", false, "RECEIPT BY ECS (NO- CH12A )"},
        {"bank, other mode credit", LedgerKind::Party, false, true, true, "O", "0", "5", "", false,
         "WITHDRAW BY OTHER (NO- CH12A )"},
        {"unknown mode", LedgerKind::Party, false, false, true, "X", "5", "0", "", false, ""},
        {"cash account, debit", LedgerKind::Party, true, false, true, "C", "5", "0", "", false, "RECEIPT BY CASH"},
        {"cash account, credit", LedgerKind::Party, true, false, true, "C", "0", "5", "", false, "PAYMENT BY CASH"},
        {"no voucher row, credit", LedgerKind::Party, false, false, false, "", "0", "5", "", false, "RECEIPT BY CASH"},
        {"no voucher row, bank debit", LedgerKind::Party, false, true, false, "", "5", "0", "", false, "DEPOSIT BY CASH"},
        {"remarks over the purchase flag", LedgerKind::Party, false, false, true, "C", "0", "5", "stationery", true,
         "STATIONERY"},
        {"purchase flag", LedgerKind::Party, false, false, true, "C", "0", "5", "", true, "PURCHASE BY INVOICE INV/9A"},
        {"both amounts zero", LedgerKind::Party, false, false, true, "C", "0", "0", "", false, ""},
        {"employee credit remarks as stored", LedgerKind::Employee, false, false, true, "C", "0", "5", "Salary of June", false,
         "Salary of June"},
        {"employee debit: the payment text, remarks or not", LedgerKind::Employee, false, false, true, "H", "5", "0", "advance",
         false, "PAYMENT BY CHEQUE (NO- CH12A )"},
        {"employee credit without remarks", LedgerKind::Employee, false, false, false, "", "0", "5", "", false,
         "RECEIPT BY CASH"},
        {"student: remarks in capitals", LedgerKind::Student, false, false, true, "H", "5", "0", "june fee", false, "JUNE FEE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        accounts::LedgerLine l;
        // False means the mode is not known from a voucher, and the line is then worded as cash.
        // That differs from a voucher with an unknown mode such as "X", which gives an empty text.
        l.hasVoucher = c.voucher;
        l.mop = QString::fromLatin1(c.mop);
        // Given in small letters to show that the wording puts it in capitals. It is set for cash
        // lines too, where the number must not appear in the text.
        l.mopNo = QStringLiteral("ch12a");
        l.debit = Money::parse(QString::fromLatin1(c.dr));
        l.credit = Money::parse(QString::fromLatin1(c.cr));
        l.remarks = QString::fromLatin1(c.remarks);
        l.purchase = c.purchase;
        // Only the purchase wording uses this number, as "PURCHASE BY INVOICE INV/9A". Remarks win
        // over that wording, and that wording wins over the payment mode.
        l.voucherNo = QStringLiteral("inv/9a");
        accounts::ModeContext ctx;
        ctx.cashAccount = c.cash;
        ctx.bankSide = c.bank;
        EXPECT_EQ(accounts::ledgerParticulars(c.kind, l, ctx), QString::fromLatin1(c.expected));
    }
}

// The bank side comes from the school's bank group; an account without a group, or a
// school without a bank group, is never on the bank side. The voucher is found by its
// number whatever the case.
TEST_F(LedgerStatement, BankSideAndVoucherFromTheData)
{
    // Account 30 belongs to group 4, the group that Bankaccno names, and account 31 to none. The
    // two get identical lines below, so a difference in wording can only come from the group.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (30, 'STATE BANK', 4), (31, 'NO GROUP', NULL)"));
    // Stored as pv/1 while the lines say PV/1. A lookup that minded the case would find no voucher
    // and word both lines as cash.
    cnn().exec(QStringLiteral("INSERT INTO Voucher (Mno, Mop, Mopno) VALUES ('pv/1', 'H', '556')"));
    addLine(30, {"2024-06-01", "PV/1", "0", "50"});
    addLine(31, {"2024-06-01", "PV/1", "0", "50"});
    EXPECT_EQ(statement(LedgerKind::Party, QStringLiteral("30")).first(),
              "01/06/2024|PV/1|WITHDRAW BY CHEQUE (NO-556 )|50.00|0.00|50.00 Cr");
    EXPECT_EQ(statement(LedgerKind::Party, QStringLiteral("31")).first(),
              "01/06/2024|PV/1|RECEIPT BY CHEQUE (NO-556 )|50.00|0.00|50.00 Cr");
    // Takes the bank group out of the settings and leaves account 30 as it was. The same line then
    // changes from WITHDRAW to RECEIPT, so the bank side is read from the settings and not from a
    // fixed group number.
    cnn().exec(QStringLiteral("UPDATE Raridi SET Bankaccno = NULL"));
    EXPECT_EQ(statement(LedgerKind::Party, QStringLiteral("30")).first(),
              "01/06/2024|PV/1|RECEIPT BY CHEQUE (NO-556 )|50.00|0.00|50.00 Cr");
    // An employee's account is worded as one outside the bank group.
    EXPECT_EQ(statement(LedgerKind::Employee, QStringLiteral("30")).first(),
              "01/06/2024|PV/1|RECEIPT BY CHEQUE (NO-556 )|50.00|0.00|50.00 Cr");
}

// The grid as the statement leaves it: headings, colours of the summary row only, the
// current cell.
TEST_F(LedgerStatement, GridShowsTheStatement)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addLine(45, {"2024-06-01", "V1", "100", "0"});
    addLine(45, {"2024-06-02", "V2", "0", "30"});
    ui::FlexGrid grid;
    // Sets headings that differ from the party's: column 3 says DR AMOUNT here and CR AMOUNT after
    // the party fill, which shows that the fill writes its own headings over those of another
    // member.
    accounts::SetupEmployeeLedgerGrid(grid);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 3), "DR AMOUNT");
    ASSERT_TRUE(accounts::FillPartyLedger(QStringLiteral("45"), grid));
    EXPECT_EQ(grid.TextMatrix(0, 3), "CR AMOUNT");
    // The heading, two lines, an empty row, the summary and the closing empty row. The summary is
    // therefore grid row 4, the row whose colours are checked below.
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
    for (int c = 0; c < 6; ++c) {
        // The colour getters answer for the current cell, so the cell has to be set before they
        // are read. Row 2 is the ordinary line V2 and serves as the contrast.
        grid.setCurrentCell(4, c);
        EXPECT_EQ(grid.CellBackColor(), QColor(255, 255, 0));
        EXPECT_EQ(grid.CellForeColor(), QColor(255, 0, 0));
        grid.setCurrentCell(2, c);
        EXPECT_NE(grid.CellBackColor(), QColor(255, 255, 0));
    }
    EXPECT_EQ(grid.ColWidth(2), 4500);
    EXPECT_EQ(grid.ColAlignment(5), 7);
    EXPECT_EQ(grid.ColAlignmentFixed(5), 1);
    // A second fill leaves no colour behind on a shorter ledger.
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Mno = 'V2'"));
    ASSERT_TRUE(accounts::FillPartyLedger(QStringLiteral("45"), grid));
    // The heading, the line V1 and the closing empty row. One line alone has no summary, so the
    // grid must shrink from six rows to three.
    EXPECT_EQ(grid.Rows(), 3);
    grid.setCurrentCell(2, 2);
    EXPECT_NE(grid.CellBackColor(), QColor(255, 255, 0));
}

// A failing query is said, never shown as an empty ledger.
TEST_F(LedgerStatement, FailureIsSaid)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    ui::FlexGrid grid;
    // Without this table the ledger query itself fails, although account 45 has no lines here. An
    // account that is merely empty would give a fill that succeeds.
    cnn().exec(QStringLiteral("DROP TABLE Voucher"));
    // Drops whatever was said earlier, so the count of one below belongs to the fill alone.
    msgs->clear();
    EXPECT_FALSE(accounts::FillStudentLedger(QStringLiteral("45"), grid));
    // Stops the test if nothing was said, because last() needs a list with at least one entry.
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().startsWith(QLatin1String("Ledger Cannot Be Read: "))) << msgs->last().toStdString();
    EXPECT_TRUE(msgs->last().endsWith(QLatin1String(" ???")));
    // The headings are in place even though the fill failed, so the grid is not left bare.
    EXPECT_EQ(grid.TextMatrix(0, 1), "BILL/VCH NO.");
}

// Particulars of the three kinds of account.
TEST_F(LedgerStatement, Particulars)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III')"));
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B')"));
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
                              "Sectioncode, Pcode) VALUES (1, 'ASHA RAO', 'K RAO', 'R-11', 4, 3, 2, 101)"));
    // "0101" must find account 101: the code is taken as a number, and it is matched with Pcode,
    // not with the admission number 1.
    const auto s = accounts::readStudentParticulars(cnn(), QStringLiteral("0101"));
    EXPECT_TRUE(s.found);
    // The eight values all differ, so two fields read in the wrong order would show up. Codes and
    // names are both checked: class 3 is III, section 2 is B.
    EXPECT_EQ(QStringList({s.studentName, s.fatherName, s.registrationNo, s.rollNo, s.className, s.sectionName, s.classCode,
                           s.sectionCode}),
              QStringList({"ASHA RAO", "K RAO", "R-11", "4", "III", "B", "3", "2"}));

    // The three accounts cover the address and the group. An empty second address line leaves
    // "SHOP 4" without a trailing comma, two filled ones join as "L1, L2", and group 99 of account
    // 51 has no name, so that account counts as not found.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Address1, Address2, City, State) VALUES "
                              "(50, 'SUPPLIER', 5, 'SHOP 4', '', 'PUNE', 'MH'), (51, 'LOOSE', 99, 'X', 'Y', 'A', 'B'), "
                              "(52, 'BOTH', 5, 'L1', 'L2', '', '')"));
    const auto p = accounts::readPartyParticulars(cnn(), QStringLiteral("50"));
    EXPECT_EQ(QStringList({p.groupName, p.address, p.city, p.state}), QStringList({"SUPPLIERS", "SHOP 4", "PUNE", "MH"}));
    EXPECT_EQ(accounts::readPartyParticulars(cnn(), QStringLiteral("52")).address, "L1, L2");
    EXPECT_FALSE(accounts::readPartyParticulars(cnn(), QStringLiteral("51")).found);

    cnn().exec(QStringLiteral("INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACCOUNTS'), (2, 'SCIENCE')"));
    cnn().exec(QStringLiteral("INSERT INTO Designation (Designationno, Designation) VALUES (1, 'CLERK'), (2, 'TEACHER')"));
    cnn().exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empname, Fathername, Pcode) VALUES (1, 'MEENA', 'S IYER', 200)"));
    // Three records of one employee, each holding from its date until the next begins. The second
    // and third are a day apart, so being off by one day picks the wrong department.
    cnn().exec(QStringLiteral("INSERT INTO EmpStatus (Sno, Empno, Fromdate, Department, Designation) VALUES "
                              "(1, 1, '2024-01-01', 1, 1), (2, 1, '2024-06-15', 2, 2), (3, 1, '2024-06-16', 1, 2)"));
    // Today (15/06/2024) the record from today holds; tomorrow's does not yet.
    auto e = accounts::readEmployeeParticulars(cnn(), QStringLiteral("200"), Date(2024, 6, 15));
    EXPECT_EQ(QStringList({e.fatherName, e.department, e.designation}), QStringList({"S IYER", "SCIENCE", "TEACHER"}));
    // The third record takes over on its own first day: the department goes back to ACCOUNTS,
    // which tells it apart from the second record's SCIENCE.
    e = accounts::readEmployeeParticulars(cnn(), QStringLiteral("200"), Date(2024, 6, 16));
    EXPECT_EQ(e.department, "ACCOUNTS");
    // The employee exists, but the first record starts on 1 January 2024. A date before it has no
    // record that holds, and the particulars then count as not found.
    EXPECT_FALSE(accounts::readEmployeeParticulars(cnn(), QStringLiteral("200"), Date(2023, 12, 31)).found);
}

} // namespace
} // namespace raridi::test
