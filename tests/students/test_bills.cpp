// Opening-balance bills of new, stored and abandoned admissions.
#include "StudentsFixture.h"

#include "accounts/Postings.h"
#include "accounts/daybooks/DayBookPages.h"
#include "fees/ModSFeeReceipt.h"
#include "registers/FeeOutstanding.h"
#include "support/SchoolDay.h"
#include "tools/ModDataVerification.h"
#include "support/BooksCheck.h"

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class OpeningBills : public StudentsTest {
protected:
    static std::optional<AdmissionRefusal> add(AdmissionScreen &s, const char *no, const char *date, const char *credit,
                                               const char *debit, const char *month = "", qint64 monthNo = 0,
                                               const char *fee = "", qint64 feeNo = 0)
    {
        s.billEntry = {QString::fromLatin1(no), QString::fromLatin1(date), QStringLiteral("  /  /    "),
                       QString::fromLatin1(credit), QString::fromLatin1(debit), QString::fromLatin1(month), monthNo,
                       QString::fromLatin1(fee), feeNo};
        return AddOpeningBalanceLine(common::Cnn(), s);
    }
    // A line of the opening-balance grid: a bill of MARCH's tuition fee when `bill`, else
    // an invoice, or a Cr amount alone when it has no Dr.
    struct GridLine {
        const char *no, *date, *credit, *debit;
        bool bill;
    };
    // A new pupil of class II-A admitted with her 500.00 admission fee and the lines.
    School::Pupil admitWith(const std::vector<GridLine> &lines)
    {
        AdmissionScreen s = openNew();
        fill(s);
        s.feeLines = {{QStringLiteral("ADMISSION FEE"), Money::fromRupees(500), 502, Money()}};
        for (const GridLine &l : lines) {
            const bool bill = l.bill && *l.debit;
            EXPECT_FALSE(add(s, l.no, l.date, l.credit, l.debit, bill ? "MARCH" : "", bill ? 12 : 0,
                             bill ? "TUITION FEE" : "", bill ? 501 : 0)
                             .has_value());
        }
        School::Pupil pupil;
        pupil.admissionNo = s.admissionNo.toLongLong();
        EXPECT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
        CloseAdmissionScreen(common::Cnn(), s);
        pupil.account =
            cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {pupil.admissionNo}).toLongLong();
        pupil.classCode = 2;
        pupil.sectionCode = 1;
        return pupil;
    }
    // Her ledger's balance, Dr less Cr.
    Money ledgerOf(const School::Pupil &pupil)
    {
        return Money::fromPaise(
            cnn().scalar(QStringLiteral("SELECT SUM(Dramount) - SUM(Cramount) FROM Voucherdetail WHERE Pcode = ?"),
                         {pupil.account})
                .toLongLong());
    }
    static QString labels(const AdmissionScreen &s)
    {
        return QStringLiteral("%1|%2|%3").arg(billCount(s)).arg(billCreditTotal(s).toString(), billDebitTotal(s).toString());
    }
};

TEST_F(OpeningBills, ANewAdmissionsBillsWaitForAccept)
{
    AdmissionScreen s = openNew();
    fill(s);
    ASSERT_FALSE(add(s, "1", "01/03/2024", "", "100").has_value());
    ASSERT_FALSE(add(s, "2", "05/03/2024", "", "250.5", "MARCH", 12, "TUITION FEE", 501).has_value());
    ASSERT_FALSE(add(s, "3", "09/03/2024", "50", "").has_value());
    EXPECT_EQ(labels(s), QStringLiteral("3|50.00|350.50"));
    EXPECT_EQ(s.bills[1].type(), QStringLiteral("M"));
    EXPECT_EQ(s.bills[0].type(), QStringLiteral("S"));
    EXPECT_TRUE(s.billEntry.billNo.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("Openingbalance")), 0);

    ASSERT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 1).has_value());
    EXPECT_EQ(labels(s), QStringLiteral("2|50.00|100.00"));
    EXPECT_EQ(s.billEntry.billNo, QStringLiteral("2"));
    EXPECT_EQ(s.billEntry.billDate, QStringLiteral("05/03/2024"));
    EXPECT_EQ(s.billEntry.debit, QStringLiteral("250.50"));
    EXPECT_EQ(s.billEntry.feeNo, 501);
    // "Ok" at once puts it back.
    ASSERT_FALSE(AddOpeningBalanceLine(common::Cnn(), s).has_value());
    EXPECT_EQ(labels(s), QStringLiteral("3|50.00|350.50"));

    // Leaving the number behind leaves no bill under it.
    const QString first = s.admissionNo;
    ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("40"));
    ChangeAdmissionNo(common::Cnn(), s, first);
    EXPECT_EQ(billCount(s), 0);
    EXPECT_EQ(rows(QStringLiteral("Openingbalance")), 0);

    // Accept writes them with the student's account.
    fill(s);
    ASSERT_FALSE(add(s, "7", "01/03/2024", "", "100").has_value());
    ASSERT_FALSE(add(s, "8", "02/03/2024", "", "75", "MARCH", 12, "TUITION FEE", 501).has_value());
    const qint64 account = s.accountCode;
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno || '|' || Pcode || '|' || Dramount || '|' || Type || '|' || Feemonth || '|' "
                                    "|| Feeno || '|' || Paid FROM Openingbalance WHERE Admissionno = ? ORDER BY Sno"),
                     {first.toLongLong()}),
              (QStringList{QStringLiteral("7|%1|10000|S|0|0|0").arg(account),
                           QStringLiteral("8|%1|7500|M|12|501|0").arg(account)}));
    ChangeAdmissionNo(common::Cnn(), s, first);
    EXPECT_EQ(labels(s), QStringLiteral("2|0.00|175.00"));
    EXPECT_TRUE(s.bills[0].stored);
}

TEST_F(OpeningBills, ChecksOfTheBillLine)
{
    AdmissionScreen s = openNew();
    fill(s);
    ASSERT_FALSE(add(s, "7", "01/03/2024", "", "10").has_value());
    struct Case {
        const char *no, *date, *credit, *debit;
        const char *message;
        AdmissionField focus;
    };
    for (const Case &c : std::vector<Case>{
             {" ", "01/03/2024", "", "10", "Please Enter Bill No ???", AdmissionField::BillNo},
             {"1.5", "01/03/2024", "", "10", "Please Enter A Valid Bill No ???", AdmissionField::BillNo},
             {"2", "  /  /    ", "", "10", "Please Enter Bill Date ???", AdmissionField::BillDate},
             {"2", "31/02/2024", "", "10", "Not A Valid Date ???", AdmissionField::BillDate},
             {"2", "01/03/2024", "", "", "Please Enter Cr Amount Or Dr Amount ???", AdmissionField::BillCredit},
             {"2", "01/03/2024", "0", "0.00", "Please Enter Cr Amount Or Dr Amount ???", AdmissionField::BillCredit},
             {"07", "01/03/2024", "", "10", "Duplicate Bill No Not Allowed ???", AdmissionField::BillNo},
         }) {
        SCOPED_TRACE(c.message);
        auto r = add(s, c.no, c.date, c.credit, c.debit);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, QString::fromLatin1(c.message));
        EXPECT_EQ(r->focus, c.focus);
    }
    EXPECT_EQ(billCount(s), 1);
    // A negative amount is an amount; the date of birth is demanded.
    EXPECT_FALSE(add(s, "3", "01/03/2024", "-5", "").has_value());
    s.dateOfBirth = QStringLiteral("  /  /    ");
    auto r = add(s, "4", "01/03/2024", "", "5");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, QStringLiteral("Please Enter Date Of Birth !!!"));
}

TEST_F(OpeningBills, AStoredAdmissionsBillsAreWrittenByItsSave)
{
    leaveBooksUnchecked("her stored opening bill is written by hand, part paid by no receipt");
    const qint64 no = admit();
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    ASSERT_FALSE(add(s, "5", "01/03/2024", "", "120").has_value());
    ASSERT_FALSE(add(s, "6", "02/03/2024", "", "30").has_value());
    EXPECT_EQ(rows(QStringLiteral("Openingbalance")), 0);
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Openingbalance WHERE Admissionno = ? ORDER BY Sno"), {no}),
              (QStringList{"5", "6"}));
    EXPECT_EQ(auditRows(), (QStringList{QStringLiteral("Admission|%1|Created").arg(no),
                                        QStringLiteral("Admission|%1|Modified").arg(no)}));

    // Money received on another desktop after the show blocks the removal at the save.
    db::Connection other = openSecond();
    ASSERT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 0).has_value());
    s.billEntry = BillEntry(); // its bill number cleared: the line goes with the save
    other.exec(QStringLiteral("UPDATE Openingbalance SET Paid = 2500 WHERE Sno = 5"));
    AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Cannot Save ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
    EXPECT_EQ(o.refusal.focus, AdmissionField::BillNo);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Openingbalance WHERE Admissionno = ? ORDER BY Sno"), {no}),
              (QStringList{"5", "6"}));
    // Shown again, the paid line is refused before anything is taken up.
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    auto r = RemoveOpeningBalanceLine(common::Cnn(), s, 0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, QStringLiteral("Cannot Remove ! Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
    EXPECT_EQ(billCount(s), 2);
    EXPECT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 5).has_value()); // no such line

    // The same bill number stored meanwhile by another desktop is refused, not doubled.
    other.exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Type) "
                              "VALUES (9, '2024-03-01', ?, 0, 100, 'S')"),
               {no});
    ASSERT_FALSE(add(s, "9", "01/03/2024", "", "1").has_value());
    o = SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Duplicate Bill No Not Allowed ???"));
    EXPECT_EQ(rows(QStringLiteral("Openingbalance"), QStringLiteral("Sno = 9")), 1);
}

// A carried bill of two heads stands as two lines under one number: renumbered line by line,
// the second head takes the number the first was given, and the save writes both under it as
// one bill (nothing taken out, nothing added). Another bill's number is still refused.
TEST_F(OpeningBills, ABillOfTwoHeadsIsRenumberedAsOneBill)
{
    const qint64 no = admit();
    const qint64 account = cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {no}).toLongLong();
    for (const auto &[head, paise] : {std::pair{501, 40000}, std::pair{502, 10000}})
        cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, "
                                  "Type, Paid, Posted) VALUES (19, '2024-03-10', ?, ?, ?, 0, ?, 'M', 0, 0)"),
                   {no, account, paise, head});
    cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Type, Paid, Posted) "
                              "VALUES (30, '2024-03-11', ?, ?, 5000, 'S', 0, 0)"),
               {no, account});
    // The carried dues stand in her opening balance, as the closing carries them.
    cnn().exec(QStringLiteral("UPDATE Party SET Dropening = 55000 WHERE Pcode = ?"), {account});
    accounts::PostOpeningBalance(cnn(), account, Money(), Money::fromPaise(55000), Date(2024, 4, 1));
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    const auto lineOf = [&](qint64 billNo, qint64 head) {
        for (size_t i = 0; i < s.bills.size(); ++i)
            if (s.bills[i].billNo == billNo && s.bills[i].feeNo == head)
                return int(i);
        return -1;
    };
    const auto renumber = [&](qint64 billNo, qint64 head, const char *to) {
        const int line = lineOf(billNo, head);
        EXPECT_GE(line, 0);
        EXPECT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, line).has_value());
        s.billEntry.billNo = QString::fromLatin1(to);
        return AddOpeningBalanceLine(common::Cnn(), s);
    };
    EXPECT_FALSE(renumber(19, 501, "901").has_value());
    EXPECT_FALSE(renumber(19, 502, "901").has_value()) << "the bill's second head refused the number its first took";
    // Bill 30 is another bill: it may not take 901.
    const auto refused = renumber(30, 0, "901");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, QStringLiteral("Duplicate Bill No Not Allowed ???"));
    s.billEntry.billNo = QStringLiteral("30");
    ASSERT_FALSE(AddOpeningBalanceLine(common::Cnn(), s).has_value());
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    ASSERT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Sno || '|' || Feeno || '|' || Dramount FROM Openingbalance WHERE Admissionno = ? "
                                    "ORDER BY Sno, Feeno"),
                     {no}),
              (QStringList{QStringLiteral("30|0|5000"), QStringLiteral("901|501|40000"), QStringLiteral("901|502|10000")}));
    EXPECT_EQ(rows(QStringLiteral("Openingtakenout")), 0);
}

// Two desktops on one pupil's opening-balance grid: the first takes out her carried bill 19,
// or renumbers it; the second, still showing bill 19 as it was, takes it out or corrects it.
// Its save writes nothing and says the screen is out of date, in the words of every stale
// screen: never told saved while nothing changed, nor told of a receipt that does not exist.
TEST_F(OpeningBills, AStaleGridIsRefusedAsAStaleScreen)
{
    const qint64 no = admit();
    const qint64 account = cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {no}).toLongLong();
    struct Case {
        const char *what;
        const char *firstNumber; // the first desktop's change of bill 19: "" takes it out
        const char *staleNumber; // the second desktop's
    };
    const Case cases[] = {{"taken out on both", "", ""}, {"renumbered, then corrected", "901", "19"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cnn().exec(QStringLiteral("DELETE FROM Openingbalance WHERE Admissionno = ?"), {no});
        cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Type, Paid, Posted) "
                                  "VALUES (19, '2024-03-10', ?, ?, 40000, 'S', 0, 1)"),
                   {no, account});
        AdmissionScreen first, stale;
        OpenAdmissionView(common::Cnn(), first, QString::number(no));
        OpenAdmissionView(common::Cnn(), stale, QString::number(no));
        const auto change = [](AdmissionScreen &s, const char *to) {
            EXPECT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 0).has_value());
            if (*to) {
                s.billEntry.billNo = QString::fromLatin1(to);
                s.billEntry.billDate = QStringLiteral("12/03/2024");
                EXPECT_FALSE(AddOpeningBalanceLine(common::Cnn(), s).has_value());
            } else {
                s.billEntry = BillEntry();
            }
        };
        change(first, c.firstNumber);
        ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), first).status, AdmissionOutcome::Done);
        const QStringList stored = column(QStringLiteral("SELECT Sno || '|' || Sdate FROM Openingbalance WHERE Admissionno = ?"), {no});
        change(stale, c.staleNumber);
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), stale);
        EXPECT_EQ(o.status, AdmissionOutcome::Refused);
        EXPECT_EQ(o.refusal.message,
                  QStringLiteral("Admission No. %1 was changed or deleted on another desktop since this screen showed it: show "
                                 "it again ???")
                      .arg(no));
        EXPECT_EQ(column(QStringLiteral("SELECT Sno || '|' || Sdate FROM Openingbalance WHERE Admissionno = ?"), {no}), stored);
    }
}

// An opening due entered at admission stands in the pupil's ledger as it stands in her open
// items: posted with the save, moved by a correction, kept by account verification, gone
// with the admission; a bill the closing carried in (its money in her opening balance)
// posts nothing of its own.
TEST_F(OpeningBills, AnOpeningDueEnteredAtAdmissionHasItsLedgerLine)
{
    AdmissionScreen s = openNew();
    fill(s);
    s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(500), 501, Money()}};
    const qint64 no = s.admissionNo.toLongLong();
    ASSERT_FALSE(add(s, "1", "01/03/2024", "", "750").has_value());
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    const qint64 account = cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {no}).toLongLong();
    const QString ref = QStringLiteral("OPDUE%1").arg(no);
    const auto dues = [&] {
        return column(QStringLiteral("SELECT Voucherno || '|' || Mno || '|' || Pcode || '|' || Dramount || '|' || Cramount "
                                     "|| '|' || Remarks || '|' || Mdate FROM Voucherdetail WHERE Voucherno LIKE 'OPDUE%' "
                                     "ORDER BY Detailno"));
    };
    const QString line = QStringLiteral("%1|S%1|%2|%3|%4|OPENING BALANCE BILL NO. %5|%6");
    EXPECT_EQ(dues(), (QStringList{line.arg(ref).arg(account).arg(75000).arg(0).arg(1).arg(QStringLiteral("2024-06-15"))}));

    // Corrected and a credit added, on another admission date: the lines follow.
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    ASSERT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 0).has_value());
    s.billEntry.debit = QStringLiteral("700");
    ASSERT_FALSE(AddOpeningBalanceLine(common::Cnn(), s).has_value());
    ASSERT_FALSE(add(s, "2", "02/03/2024", "50", "").has_value());
    s.admissionDate = QStringLiteral("10/06/2024");
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    const QStringList corrected{line.arg(ref).arg(account).arg(70000).arg(0).arg(1).arg(QStringLiteral("2024-06-10")),
                                line.arg(ref).arg(account).arg(0).arg(5000).arg(2).arg(QStringLiteral("2024-06-10"))};
    EXPECT_EQ(dues(), corrected);
    // Her ledger owes what her fee and open items owe.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT SUM(Dramount) - SUM(Cramount) FROM Voucherdetail WHERE Pcode = ?"), {account})
                  .toLongLong(),
              50000 + 70000 - 5000);

    // A bill carried in by the closing beside them posts nothing, also when verified.
    cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid) "
                              "VALUES (40, '2024-03-10', ?, ?, 40000, 0, 501, 'M', 0)"),
               {no, account});
    const tools::VerifyResult v = tools::verifyAccountData(cnn());
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(dues(), corrected);
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno LIKE 'OPDUE%'"));
    ASSERT_TRUE(tools::verifyAccountData(cnn()).ok);
    EXPECT_EQ(dues(), corrected);
    // Data verification, which deletes the lines of no document, knows them as hers.
    const tools::VerifyResult data = tools::verifyReceiptData(cnn());
    ASSERT_TRUE(data.ok) << data.message.toStdString();
    EXPECT_EQ(dues(), corrected);

    // The delete is not refused for them, and takes them with her account.
    cnn().exec(QStringLiteral("DELETE FROM Openingbalance WHERE Sno = 40"));
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    EXPECT_FALSE(checkAdmissionDelete(common::Cnn(), s).has_value());
    ASSERT_EQ(DeleteAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    EXPECT_TRUE(dues().isEmpty());
    ASSERT_TRUE(tools::verifyAccountData(cnn()).ok);
    EXPECT_TRUE(dues().isEmpty());
}

// The pupil who paid 700.00 of her 750.00 opening due, her 500.00 admission fee still
// open: her ledger owes what her open items owe, whichever kind of old bill she brought,
// also where the grid holds a Cr amount beside it: what she paid before on the bill's own
// line, or an advance on a line of its own. Her ledger takes it off, and so does her old
// bill, item and fee heads alike.
TEST_F(OpeningBills, AReceiptOnAnOpeningDueLeavesHerLedgerAsHerOpenItems)
{
    struct Kind {
        const char *kind, *month, *fee;
        qint64 monthNo, feeNo;
    };
    struct Credit {
        const char *name;
        const char *onTheLine, *advance; // the bill's own Cr amount; a line of Cr alone
    };
    const Credit credits[] = {{"none", "", nullptr}, {"on the line", "100", nullptr}, {"an advance", "", "100"}};
    const Kind kinds[] = {{"OM", "MARCH", "TUITION FEE", 12, 501}, {"OS", "", "", 0, 0}};
    for (size_t k = 0; k < std::size(credits) * std::size(kinds); ++k) {
        const Credit &cr = credits[k / std::size(kinds)];
        const Kind &c = kinds[k % std::size(kinds)];
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(cr.name);
        const Money credit = Money::fromRupees(QString::fromLatin1(cr.onTheLine).toInt()
                                               + (cr.advance ? QString::fromLatin1(cr.advance).toInt() : 0));
        AdmissionScreen s = openNew();
        fill(s);
        s.feeLines = {{QStringLiteral("ADMISSION FEE"), Money::fromRupees(500), 502, Money()}};
        ASSERT_FALSE(add(s, "3", "01/03/2024", cr.onTheLine, "750", c.month, c.monthNo, c.fee, c.feeNo).has_value());
        if (cr.advance) {
            ASSERT_FALSE(add(s, "4", "02/03/2024", cr.advance, "").has_value());
        }
        const qint64 no = s.admissionNo.toLongLong();
        ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
        CloseAdmissionScreen(common::Cnn(), s);
        School::Pupil pupil;
        pupil.admissionNo = no;
        pupil.account = cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {no}).toLongLong();
        pupil.classCode = 2;
        pupil.sectionCode = 1;
        const auto open = [&] {
            Money dues;
            for (const fees::OpenItem &i : fees::ListStudentOpenItems(cnn(), no, pupil.account))
                dues += i.dues();
            return dues;
        };
        const auto ledger = [&] {
            return Money::fromPaise(cnn().scalar(QStringLiteral("SELECT SUM(Dramount) - SUM(Cramount) FROM Voucherdetail "
                                                                "WHERE Pcode = ?"),
                                                 {pupil.account})
                                        .toLongLong());
        };
        EXPECT_EQ(ledger(), open());
        const std::vector<fees::OpenItem> items = fees::ListStudentOpenItems(cnn(), no, pupil.account);
        const auto due = std::find_if(items.begin(), items.end(), [&](const fees::OpenItem &i) {
            return i.type == QLatin1String(c.kind);
        });
        ASSERT_NE(due, items.end());
        EXPECT_EQ(due->dues(), Money::fromRupees(750) - credit);
        // The Monthly Fee Receipt names what her old items owe as they owe it.
        EXPECT_EQ(fees::openingItemsDues(cnn(), no), due->dues());
        if (QLatin1String(c.kind) == QLatin1String("OM")) {
            const auto heads = fees::SourceItemHeads(cnn(), {QStringLiteral("OM"), 3, no, pupil.account});
            ASSERT_EQ(heads.size(), 1u);
            EXPECT_EQ(heads[0].dues, due->dues());
        }
        fees::ReceiptItem item = receiptItemOf(cnn(), *due, pupil, Money::fromRupees(700) - credit);
        const std::optional<QString> voucher =
            fees::ReserveAdjustmentVoucherNo(cnn(), fees::adjustmentPrefix(item.type, QString()));
        ASSERT_TRUE(voucher.has_value());
        item.voucherNo = *voucher;
        fees::MoneyReceipt r = cashReceiptOf(pupil, no, Date(2024, 6, 15), item);
        fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
        accounts::releaseReference(cnn(), *voucher);
        EXPECT_EQ(open(), Money::fromRupees(550));
        EXPECT_EQ(ledger(), Money::fromRupees(550));
    }
}

// A pupil's opening credits (an advance on a line of its own, or what she paid before on
// the bill's own line) pay her old bills oldest first. Each fee outstanding register
// lists an old bill as owing what her open items say it owes (in part, or not at all once
// settled), so that what they list of her is what her ledger holds; the day book's
// admission fee outstandings say what her open items do of her admission fee.
TEST_F(OpeningBills, TheOutstandingRegistersOweWhatHerOpenItemsOwe)
{
    const struct {
        const char *name;
        std::vector<GridLine> lines;
    } cases[] = {
        {"an advance paying part of a bill", {{"3", "01/03/2024", "", "750", true}, {"4", "02/03/2024", "150", "", false}}},
        {"an advance beyond the oldest bill",
         {{"5", "05/03/2024", "", "500", true}, {"3", "01/03/2024", "", "300", true}, {"6", "06/03/2024", "400", "", false}}},
        {"paid before on the bill's own line", {{"3", "01/03/2024", "100", "750", true}}},
        {"an invoice first, then a bill", {{"2", "01/02/2024", "", "100", false}, {"3", "01/03/2024", "", "750", true},
                                           {"4", "02/03/2024", "250", "", false}}},
        {"a bill settled whole", {{"3", "01/03/2024", "", "200", true}, {"4", "02/03/2024", "200", "", false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const School::Pupil pupil = admitWith(c.lines);
        ASSERT_GT(pupil.account, 0);
        QStringList owed; // her old bills' dues by number, as her open items have them ("3:600.00")
        Money open;
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(cnn(), pupil.admissionNo, pupil.account)) {
            if (i.type == QLatin1String("OM"))
                owed << QStringLiteral("%1:%2").arg(i.number).arg(i.dues().toString());
            open += i.dues();
        }
        owed.sort();
        EXPECT_EQ(ledgerOf(pupil), open);
        const QString her = registers::studentCaption(QStringLiteral("ASHA"), pupil.admissionNo);
        const auto listed = [&](const std::vector<registers::OutstandingBill> &bills) {
            QStringList out;
            for (const registers::OutstandingBill &b : bills)
                if (b.student == her)
                    out << QStringLiteral("%1:%2").arg(b.sno).arg((b.gross - b.paid.value_or(Money())).toString());
            out.sort();
            return out;
        };
        EXPECT_EQ(listed(registers::readOutstandingByMonth(cnn(), {12})), owed) << "Fee Outstandings Summary [ Month Wise ]";
        EXPECT_EQ(listed(registers::readOutstandingByMonthClass(cnn(), {2}, {12})), owed)
            << "Fee Outstanding Summary [Month/Class Wise]";
    }
    // The day book's admission fee outstandings, every pupil's, as their open items.
    Money admissionFees, listed;
    auto rs = cnn().query(QStringLiteral("SELECT Admissionno, Pcode FROM Admission"));
    while (rs.next())
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(cnn(), rs.integer(0), rs.integer(1)))
            if (i.type == QLatin1String("A"))
                admissionFees += i.dues();
    const accounts::DayBook book = accounts::AdmissionDayBook(cnn(), Date::today());
    for (const QVariantList &r : book.printOwing.rows)
        listed += Money::fromPaise(r[6].toLongLong() - r[7].toLongLong());
    EXPECT_EQ(listed, admissionFees);
    EXPECT_EQ(admissionFees, Money::fromRupees(500 * 5));
}

// What her opening credits paid on an old bill or invoice is no longer due on it: the
// receipt's save refuses a Paid above what is left, in the words of any over-payment,
// and writes nothing; what is left it takes.
TEST_F(OpeningBills, AReceiptTakesNoMoreThanHerCreditsLeaveDue)
{
    for (const bool bill : {true, false}) {
        SCOPED_TRACE(bill ? "an old bill" : "an old invoice");
        const School::Pupil pupil =
            admitWith({{"3", "01/03/2024", "", "750", bill}, {"4", "02/03/2024", "150", "", false}});
        ASSERT_GT(pupil.account, 0);
        const QString kind = QLatin1String(bill ? "OM" : "OS");
        const auto item = [&]() -> std::optional<fees::OpenItem> {
            for (const fees::OpenItem &i : fees::ListStudentOpenItems(cnn(), pupil.admissionNo, pupil.account))
                if (i.type == kind)
                    return i;
            return std::nullopt;
        };
        const std::optional<fees::OpenItem> due = item();
        ASSERT_TRUE(due.has_value());
        ASSERT_EQ(due->dues(), Money::fromRupees(600));
        const QStringList before = column(QStringLiteral("SELECT COALESCE(Paid, 0) FROM Openingbalance WHERE Admissionno = ? "
                                                         "ORDER BY Sno"),
                                          {pupil.admissionNo});
        const Money ledger = ledgerOf(pupil);
        const auto receipt = [&](Money paid) {
            fees::ReceiptItem i = receiptItemOf(cnn(), *due, pupil, Money::fromRupees(600));
            i.adjust = paid; // the whole bill, as a screen that read it before her credit would offer it
            i.heads.resize(1);
            i.heads[0].adjust = paid;
            const std::optional<QString> voucher = fees::ReserveAdjustmentVoucherNo(cnn(), fees::adjustmentPrefix(i.type, QString()));
            EXPECT_TRUE(voucher.has_value());
            i.voucherNo = voucher.value_or(QString());
            fees::MoneyReceipt r = cashReceiptOf(pupil, 100 + pupil.admissionNo, Date(2024, 6, 15), i);
            QString refused;
            try {
                fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
            } catch (const fees::ReceiptRefused &e) {
                refused = QString::fromUtf8(e.what());
            }
            accounts::releaseReference(cnn(), i.voucherNo);
            return refused;
        };
        EXPECT_EQ(receipt(Money::fromRupees(750)),
                  due->particulars + QStringLiteral(": Adjust Amount Cannot Be More Than 600.00 ???"));
        EXPECT_EQ(receipt(Money::fromPaise(60001)),
                  due->particulars + QStringLiteral(": Adjust Amount Cannot Be More Than 600.00 ???"));
        EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(Paid, 0) FROM Openingbalance WHERE Admissionno = ? ORDER BY Sno"),
                         {pupil.admissionNo}),
                  before);
        EXPECT_EQ(ledgerOf(pupil), ledger);
        EXPECT_EQ(receipt(Money::fromRupees(600)), QString());
        EXPECT_FALSE(item().has_value());
        EXPECT_EQ(ledgerOf(pupil), Money::fromRupees(500));
    }
}

} // namespace
} // namespace raridi::test
