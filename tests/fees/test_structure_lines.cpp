// The routine with which demand bills and the monthly fee receipt read a class's fee
// lines for a fee month: the two fallback orders over the four levels of structures,
// fee heads that the ledger no longer keeps, and the order the lines were written in.

#include "FeesFixture.h"

#include "fees/ModClassfeestruct.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

// Runs the readers of stored fee structures, monthly and admission, against rows that the tests
// insert themselves. For the monthly reader, a header and its lines are written with structure(),
// the class and month are read back, and describe() flattens the answer into one string that a
// case compares with a literal. The cases of that test share one database, so the tables are
// emptied between them. Fee heads must be in the ledger first, since a line whose head is missing
// is dropped.
class StructureLines : public test::FeesTest {
protected:
    // A structure of class c and month m with lines "feeno:amount".
    void structure(qint64 sno, qint64 c, qint64 m, const QStringList &lines, const QString &due = QString())
    {
        cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) VALUES (?, ?, ?, ?, ?, 0)"),
                   {sno, c, m, Date::parseOrNull(due), qint64(lines.size())});
        for (const QString &l : lines) {
            // The amount goes through Money::parse and so is in rupees: "1:900" reads back as
            // 900.00. Rows go in as listed, which the written-order case depends on.
            const QStringList p = l.split(QLatin1Char(':'));
            cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, ?)"),
                       {sno, p[0].toLongLong(), Money::parse(p[1])});
        }
    }
    // The full name is needed because the fixture class hides the namespace's StructureLines.
    static QString describe(const raridi::fees::StructureLines &r)
    {
        if (!r.found)
            return QStringLiteral("none");
        QStringList parts{QStringLiteral("(%1,%2)").arg(r.classCode).arg(r.feeMonth)};
        for (const FeeLine &l : r.lines)
            parts << QStringLiteral("%1=%2").arg(l.particulars, l.amount.toString());
        // A due date shows up only when set, so a case that expects none also proves that it stays
        // null.
        if (!r.dueDate.isNull())
            parts << r.dueDate.toString();
        return parts.join(QLatin1Char(' '));
    }
};

TEST_F(StructureLines, EachReaderKeepsItsOrderOfFallbacks)
{
    addFeeHead(1, QStringLiteral("TUITION"));
    addFeeHead(2, QStringLiteral("COMPUTER"));
    addFeeHead(3, QStringLiteral("GAMES"));
    // Class 5, fee month 7.
    struct Case {
        const char *what;
        // A function, so that the rows go in when the loop reaches the case and not while the
        // table of cases is built.
        std::function<void()> stored;
        const char *bill;    // what a demand bill takes
        const char *receipt; // what the monthly fee receipt takes
    };
    const Case cases[] = {
        {"the class's own structure for the month",
         [&] {
             structure(1, 5, 7, {"1:900"}, QStringLiteral("10/07/2024"));
             structure(2, 0, 7, {"2:100"});
             structure(3, 5, 0, {"3:50"});
             structure(4, 0, 0, {"1:1"});
         },
         "(5,7) TUITION=900.00 10/07/2024", "(5,7) TUITION=900.00 10/07/2024"},
        {"any class's for the month and the class's for any month",
         [&] {
             // With (0,7) and (5,0) both stored, the bill keeps the month and the receipt keeps
             // the class.
             structure(2, 0, 7, {"2:100"});
             structure(3, 5, 0, {"3:50"});
             structure(4, 0, 0, {"1:1"});
         },
         "(0,7) COMPUTER=100.00", "(5,0) GAMES=50.00"},
        {"only the structure of any class and any month", [&] { structure(4, 0, 0, {"1:1"}); }, "(0,0) TUITION=1.00",
         "(0,0) TUITION=1.00"},
        {"another class's and another month's do not count",
         [&] {
             structure(5, 6, 7, {"1:900"});
             structure(6, 5, 8, {"1:900"});
         },
         "none", "none"},
        {"a fee head the ledger no longer keeps is left out, the others stay in written order",
         [&] { structure(1, 5, 7, {"3:30", "99:10", "1:900", "2:-20"}); },
         "(5,7) GAMES=30.00 TUITION=900.00 COMPUTER=-20.00", "(5,7) GAMES=30.00 TUITION=900.00 COMPUTER=-20.00"},
        {"a level whose only head is gone gives way to the next",
         [&] {
             // Head 99 is not in the ledger, so level (5,7) has no line left and (0,0) answers.
             structure(1, 5, 7, {"99:10"});
             structure(4, 0, 0, {"2:5"});
         },
         "(0,0) COMPUTER=5.00", "(0,0) COMPUTER=5.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cnn().exec(QStringLiteral("DELETE FROM Classfeestructdetail"));
        cnn().exec(QStringLiteral("DELETE FROM Classfeestruct"));
        c.stored();
        EXPECT_EQ(describe(ReadClassFeeStructureLines(cnn(), 5, 7, FallbackOrder::DemandBill)), QString::fromLatin1(c.bill));
        EXPECT_EQ(describe(ReadClassFeeStructureLines(cnn(), 5, 7, FallbackOrder::MonthlyReceipt)),
                  QString::fromLatin1(c.receipt));
    }
}

TEST_F(StructureLines, AdmissionLinesComeFromTheClassElseFromEveryClass)
{
    addFeeHead(1, QStringLiteral("ADMISSION"));
    addFeeHead(2, QStringLiteral("CAUTION"));
    cnn().exec(QStringLiteral("INSERT INTO Admfeestruct (Sno, Class, Nitems, Gross) VALUES (1, 0, 1, 0), (2, 5, 2, 0)"));
    // The raw integers are paise: 200000 is expected as 2000 rupees and 100 as 100 paise. Head 2
    // is written before head 1 and must come back first.
    cnn().exec(QStringLiteral("INSERT INTO Admfeestructdetail (Sno, Feeno, Amount) VALUES (1, 1, 100), (2, 2, 50000), (2, 1, 200000)"));
    auto five = ReadAdmissionFeeStructureLines(cnn(), 5);
    ASSERT_TRUE(five.found);
    ASSERT_EQ(five.lines.size(), 2u);
    EXPECT_EQ(five.lines[0].particulars, "CAUTION");
    EXPECT_EQ(five.lines[1].amount, Money::fromRupees(2000));
    auto six = ReadAdmissionFeeStructureLines(cnn(), 6);
    ASSERT_TRUE(six.found);
    EXPECT_EQ(six.classCode, 0);
    ASSERT_EQ(six.lines.size(), 1u);
    EXPECT_EQ(six.lines[0].amount, Money::fromPaise(100));
}

} // namespace
