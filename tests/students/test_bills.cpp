// Opening-balance bills of new, stored and abandoned admissions.
#include "StudentsFixture.h"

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

TEST_F(OpeningBills, AStoredAdmissionsBillsAreWrittenAtOnce)
{
    const qint64 no = admit();
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(no));
    ASSERT_FALSE(add(s, "5", "01/03/2024", "", "120").has_value());
    ASSERT_FALSE(add(s, "6", "02/03/2024", "", "30").has_value());
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Openingbalance WHERE Admissionno = ? ORDER BY Sno"), {no}),
              (QStringList{"5", "6"}));
    EXPECT_EQ(auditRows(), (QStringList{QStringLiteral("Admission|%1|Created").arg(no),
                                        QStringLiteral("Admission|%1|Modified").arg(no),
                                        QStringLiteral("Admission|%1|Modified").arg(no)}));

    // Money received on another desktop after the show blocks the removal.
    db::Connection other = openSecond();
    other.exec(QStringLiteral("UPDATE Openingbalance SET Paid = 2500 WHERE Sno = 5"));
    auto r = RemoveOpeningBalanceLine(common::Cnn(), s, 0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, QStringLiteral("Cannot Remove ! Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
    EXPECT_EQ(s.bills[0].paid.paise(), 2500);
    EXPECT_EQ(billCount(s), 2);
    // A paid line as shown is refused before anything is read.
    r = RemoveOpeningBalanceLine(common::Cnn(), s, 0);
    ASSERT_TRUE(r.has_value());

    ASSERT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 1).has_value());
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Openingbalance WHERE Admissionno = ?"), {no}), (QStringList{"5"}));
    EXPECT_EQ(auditRows().size(), 4);
    EXPECT_FALSE(RemoveOpeningBalanceLine(common::Cnn(), s, 5).has_value()); // no such line

    // The same bill number stored meanwhile by another desktop is refused, not doubled.
    other.exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Type) "
                              "VALUES (9, '2024-03-01', ?, 0, 100, 'S')"),
               {no});
    r = add(s, "9", "01/03/2024", "", "1");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, QStringLiteral("Duplicate Bill No Not Allowed ???"));
    EXPECT_EQ(rows(QStringLiteral("Openingbalance"), QStringLiteral("Sno = 9")), 1);
    EXPECT_EQ(billCount(s), 1);
}

} // namespace
} // namespace raridi::test
