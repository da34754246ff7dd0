// The issue-return register: the period's loans by status, both period ends included.

#include "LibraryFixture.h"

#include "library/ModIssueRegister.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

class IssueRegister : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'V');"
            "INSERT INTO Category (Categoryno, Category) VALUES (1, 'NOVEL');"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Rollno) VALUES (5, 'ASHA', 1, 7);"
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'GODAN', 2), (2, 'GITANJALI', 2);"
            "INSERT INTO Bookmaster (Bookserialno, Pno1, Title, Category) VALUES (10, 1, 'GODAN', 1), (11, 2, 'GITANJALI', 0)"));
        // Issues on the period's first day, its last day, and one day either side.
        const Date days[] = {Date(2024, 3, 31), Date(2024, 4, 1), Date(2024, 4, 30), Date(2024, 5, 1)};
        int n = 0;
        for (const Date &d : days) {
            ++n;
            cnn().exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (?, ?, 1, 5, 1)"),
                       {n, d});
            const bool back = n % 2 == 0;
            cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return, Returndate) "
                                      "VALUES (?, ?, 1, ?, ?, ?)"),
                       {n, 1 + n % 2, d.addDays(14), back ? 1 : 0, back ? db::Param(d.addDays(3)) : db::Param()});
        }
    }
};

TEST_F(IssueRegister, StatusesAtThePeriodEnds)
{
    struct Case {
        LoanStatus status;
        QStringList issues;
    };
    const Case cases[] = {
        {LoanStatus::All, {"2", "3"}},
        {LoanStatus::Pending, {"3"}},
        {LoanStatus::Returned, {"2"}},
    };
    for (const Case &c : cases) {
        QStringList issues;
        for (const QStringList &row : issueReturnRegister(cnn(), Date(2024, 4, 1), Date(2024, 4, 30), c.status))
            issues << row[0];
        EXPECT_EQ(issues, c.issues) << int(c.status);
    }
    const auto rows = issueReturnRegister(cnn(), Date(2024, 4, 1), Date(2024, 4, 30), LoanStatus::All);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"2", "01/04/24", "10", "GODAN", "NOVEL", "ASHA", "V", "7", "15/04/24", "04/04/24"}));
    EXPECT_EQ(rows[1][3], "GITANJALI");
    EXPECT_EQ(rows[1][4], "") << "no category";
    EXPECT_EQ(rows[1][9], "") << "not back yet";
}

} // namespace
