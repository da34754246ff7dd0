// Dates typed into masked boxes: checked against the financial year of table Dt
// (and the recycle bin's table Company), completed, and the year's heading text.

#include "common/DateEntry.h"

#include "support/TestDb.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Records the message boxes of a test and answers them.
class Messages {
public:
    Messages()
    {
        // The handler captures this object and writes to its texts, so the object must outlive its
        // use as handler. It answers true with no text, and keeps the handler it replaced so that
        // the destructor can put it back.
        previous_ = ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            texts << r.text;
            return ui::MsgAnswer{true, {}};
        });
    }
    ~Messages() { ui::Msg::setHandler(previous_); }
    QStringList texts;

private:
    ui::Msg::Handler previous_;
};

class DateEntry : public test::DbTest {
protected:
    // Empties Dt before inserting, so exactly one financial year is in force however often a test
    // calls this.
    void setYear(const Date &from, const Date &to)
    {
        cnn().exec(QStringLiteral("DELETE FROM Dt"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {from, to});
    }
};

TEST_F(DateEntry, FinancialYearLimitsBelongToTheYear)
{
    setYear(Date(2024, 4, 1), Date(2025, 3, 31));
    const QString outside = QStringLiteral("Date Must Be Between 01/04/2024 And 31/03/2025 ???");
    struct Case {
        const char *text;
        QString refusal;
    };
    // Two spellings of an empty mask pass. Both limits belong to the year, while the day before
    // and the day after are refused. 31/02/2025 would lie inside the year but does not exist, and
    // a date without its year is reported as invalid, not as out of range.
    const Case cases[] = {
        {"  /  /    ", {}},           {"__/__/____", {}},
        {"01/04/2024", {}},           {"31/03/2025", {}},       {"15/10/2024", {}},
        {"31/03/2024", outside},      {"01/04/2025", outside},
        {"31/02/2025", QStringLiteral("Not A Valid date ???")},
        {"12/03/    ", QStringLiteral("Not A Valid date ???")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(finYearRefusal(QString::fromLatin1(c.text), cnn()), c.refusal) << c.text;

    // Through a box: the message is shown and the date refused.
    Messages msgs;
    ui::MaskedDateEdit box;
    box.setText(QStringLiteral("01/04/2025"));
    EXPECT_TRUE(IsDateOutsideFinYear(&box, cnn()));
    box.setText(QString());
    EXPECT_FALSE(IsDateOutsideFinYear(&box, cnn()));
    box.setText(QStringLiteral("02/04/2024"));
    EXPECT_FALSE(IsDateOutsideFinYear(&box, cnn()));
    // Three checks leave one message: the blank box and 02/04/2024 pass silently.
    EXPECT_EQ(msgs.texts, QStringList{outside});
}

TEST_F(DateEntry, WithoutAYearEveryDateIsRefused)
{
    cnn().exec(QStringLiteral("DELETE FROM Dt"));
    // With no row in Dt both limits print as empty text, hence the double spaces. A blank entry
    // still passes, because there is no date to compare.
    EXPECT_EQ(finYearRefusal(QStringLiteral("01/04/2024"), cnn()), QStringLiteral("Date Must Be Between  And  ???"));
    EXPECT_EQ(finYearRefusal(QStringLiteral("  /  /    "), cnn()), QString());
    EXPECT_EQ(GetFinancialYearText(cnn()), QString());
}

TEST_F(DateEntry, FinancialYearText)
{
    struct Case {
        Date from;
        const char *text;
    };
    // The heading follows an April to March year: January and March 2009 still belong to 2008 -
    // 2009, December 2024 to 2024 - 2025.
    const Case cases[] = {{Date(2008, 4, 1), "2008 - 2009"}, {Date(2009, 1, 1), "2008 - 2009"},
                          {Date(2009, 3, 31), "2008 - 2009"}, {Date(2024, 12, 1), "2024 - 2025"}};
    for (const auto &c : cases) {
        // Toyear is one day short of a year later. From 31/03/2009 it is 30/03/2010, and the text
        // is still 2008 - 2009, so the heading depends on the start date.
        setYear(c.from, c.from.addYears(1).addDays(-1));
        EXPECT_EQ(GetFinancialYearText(cnn()), QString::fromLatin1(c.text)) << qPrintable(c.from.toString());
    }
}

TEST_F(DateEntry, CompanyYearCheckOfTheRecycleBin)
{
    Messages msgs;
    ui::MaskedDateEdit box;
    EXPECT_TRUE(IsDateInCompanyYear(&box, 1, cnn())); // empty box
    box.setText(QStringLiteral("31/02/2024"));
    EXPECT_FALSE(IsDateInCompanyYear(&box, 1, cnn()));
    box.setText(QStringLiteral("15/05/2030"));
    EXPECT_TRUE(IsDateInCompanyYear(&box, 1, cnn())); // no Company row: any valid date
    // Only the invalid date left a message. Its wording has a capital D in Date, unlike the
    // refusal from finYearRefusal, so the two texts are not interchangeable.
    ASSERT_EQ(msgs.texts, QStringList{QStringLiteral("Not A Valid Date ???")});

    cnn().exec(QStringLiteral("INSERT INTO Company (YearFrom, Yearto) VALUES (?, ?)"),
               {Date(2024, 4, 1), Date(2025, 3, 31)});
    // The box still holds 15/05/2030, which passed while Company was empty. Clearing the list
    // leaves only the range message for the next comparison.
    msgs.texts.clear();
    EXPECT_FALSE(IsDateInCompanyYear(&box, 1, cnn()));
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("                  PLEASE !!!\rDate In Range of Financial Year.")});
    // The year read from Company is expected in the application state even though the date was
    // refused.
    EXPECT_EQ(app().fromDate, Date(2024, 4, 1));
    EXPECT_EQ(app().toDate, Date(2025, 3, 31));
    EXPECT_TRUE(IsDateInCompanyYear(&box, 0, cnn())); // mode 0: only a valid date
    box.setText(QStringLiteral("31/03/2025"));
    EXPECT_TRUE(IsDateInCompanyYear(&box, 1, cnn()));
}

TEST(MaskedDate, BlankUntilOneDigitIsTyped)
{
    ui::MaskedDateEdit box;
    EXPECT_TRUE(IsMaskedBoxBlank(&box, 0));
    QTest::keyClicks(&box, QStringLiteral("1"));
    EXPECT_FALSE(IsMaskedBoxBlank(&box, 0));
    EXPECT_EQ(box.Mask(), QString::fromLatin1(ui::MaskedDateEdit::DateMask));

    ui::MaskedDateEdit time;
    // A time mask is checked with second argument 1, the date masks with 0.
    time.setMask(QStringLiteral("##:## >??"));
    EXPECT_TRUE(IsMaskedBoxBlank(&time, 1));
    QLineEdit plain;
    // The part after the semicolon makes the underscore the blank character. The slashes stay in
    // an untouched box, so blankness cannot be judged by an empty text.
    plain.setInputMask(QStringLiteral("99/99/9999;_"));
    EXPECT_TRUE(IsMaskedBoxBlank(&plain, 0));
    plain.setText(QStringLiteral("12"));
    EXPECT_FALSE(IsMaskedBoxBlank(&plain, 0));
}

TEST(MaskedDate, CompletesFromTheReferenceDate)
{
    const Date ref(2024, 6, 15);
    struct Case {
        const char *typed;
        const char *completed;
    };
    // Missing or zero parts come from 15/06/2024. Overflow rolls forward: 31 April becomes
    // 01/05/2024 and month 13 becomes January 2025. Two-digit years give 2025 for 25 and 1999 for
    // 99, and a wholly blank mask is returned as it came.
    const Case cases[] = {
        {"05/  /    ", "05/06/2024"}, {"05/08/    ", "05/08/2024"}, {"31/04/    ", "01/05/2024"},
        {"05/13/2024", "05/01/2025"}, {"05/08/25  ", "05/08/2025"}, {"05/08/99  ", "05/08/1999"},
        {"00/00/0000", "15/06/2024"}, {"  /08/2023", "15/08/2023"}, {"__/__/____", "__/__/____"},
        {"  /  /    ", "  /  /    "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(completeMaskedDate(QString::fromLatin1(c.typed), ref), QString::fromLatin1(c.completed)) << c.typed;

    // The box form: mode 0 takes the missing parts from today, mode 1 from the reference box.
    ui::MaskedDateEdit box, reference;
    reference.setText(QStringLiteral("20/11/2023"));
    QTest::keyClicks(&box, QStringLiteral("07"));
    CompleteMaskedDate(&box, &reference, 1);
    EXPECT_EQ(box.Text(), QStringLiteral("07/11/2023"));
    box.setText(QString());
    // Keys go in at the cursor, so it must be at the start for 0703 to fill day and month.
    box.home(false);
    QTest::keyClicks(&box, QStringLiteral("0703"));
    // Mode 0 works without a reference box, so null is accepted here.
    CompleteMaskedDate(&box, nullptr, 0);
    EXPECT_EQ(box.Text(), QStringLiteral("07/03/%1").arg(QDate::currentDate().year()));
    box.setText(QString());
    CompleteMaskedDate(&box, nullptr, 0);
    EXPECT_TRUE(box.isBlank());
}

} // namespace
