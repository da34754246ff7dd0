// Library member cards through the card window that the admission screen opens.

#include "LibraryFixture.h"

#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "support/LooseFigures.h"
#include "library/FrmLibraryMem.h"
#include "library/ModLibraryMem.h"
#include "ui/MaskedDateEdit.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;
using raridi::test::find;

namespace {

// Covers the member card from two sides: through the real window, opened by open() and checked
// against the table with cards(), and through the find, save and delete functions called straight
// on a connection. The expected dates and student numbers are written out as constants, so they
// rest on the day and the pupils set up here.
class MemberCards : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip in the base SetUp() ends only that function, so it has to be asked for again
        // here; otherwise the script below would still run for a test whose body is not going to.
        if (IsSkipped())
            return;
        // A new card takes its issue date from today, so the expected 10/06/2024 holds on whatever
        // day the tests are run.
        Date::setToday(Date(2024, 6, 10));
        // The pupils whose admission screens open the card window.
        cnn().execScript(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname) VALUES (5, 'ASHA'), (6, 'BINU'), "
                                        "(8, 'DEEPA')"));
    }
    void TearDown() override
    {
        // The pinned day is not part of the fixture object and would outlive this test. TearDown()
        // also runs after a skipped SetUp(), when no day was pinned.
        Date::setToday(Date());
        LibraryTest::TearDown();
    }
    QStringList cards()
    {
        // Each row becomes one text. Joining with || gives NULL as soon as one part is NULL, so a
        // missing due date is turned into an empty text to keep the rest of the row readable. The
        // fee comes out in paise: 250 rupees read 25000.
        return column(QStringLiteral("SELECT Cardno || '|' || Admissionno || '|' || Issuedate || '|' || Validupto || '|' "
                                     "|| Libraryfee || '|' || FeeForPeriod || '|' || Periodtype || '|' || "
                                     "COALESCE(CAST(Duedate AS VARCHAR(10)), '') FROM Library ORDER BY Cardno"));
    }
    // Opens the card window of the student and lets `drive` work it.
    students::ServiceRecord open(const QString &student, const std::function<void(QWidget *)> &drive)
    {
        students::ServiceRecord kept;
        // The opener returns only when the window has closed, so `kept` is filled after `drive`
        // has done its work. The drives in this file therefore end in a save, or in Command4 with
        // a yes made ready beforehand.
        withModal([&] { kept = OpenStudentLibraryCard(student, nullptr); }, drive);
        return kept;
    }
    // Enters the fee, the number of periods and the period word, but no dates: a test that means
    // to save sets the valid-up-to date in MaskEdBox2 itself. The word is given in mixed cases on
    // purpose; a card saved with "month" shows "Month" when opened again.
    static void fill(QWidget *w, const QString &fee, const QString &units, const QString &period)
    {
        test::typeInto(find<QLineEdit>(w, "Text3"), fee);
        test::typeInto(find<QLineEdit>(w, "Text7"), units);
        auto *combo = find<QComboBox>(w, "Combo1");
        test::focus(combo);
        combo->setEditText(period);
    }
};

// One story in five openings, each resting on the rows the earlier ones left, so the steps cannot
// be reordered. What the opener returns describes the student's stored card after the window
// closes, with number 0 when there is none.
TEST_F(MemberCards, NewStoredDuplicateAndHeld)
{
    // A student without a card: the next number, today's dates, the student kept.
    students::ServiceRecord kept = open(QStringLiteral("5"), [&](QWidget *w) {
        EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
        EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "5");
        EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox1")->Text(), "10/06/2024");
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
        find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText(QStringLiteral("31/03/2025"));
        fill(w, QStringLiteral("250"), QStringLiteral("2"), QStringLiteral("month"));
        // Two months from the issue date 10/06/2024 give 10/08/2024. The window shows it before
        // anything is saved.
        EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox3")->Text(), "10/08/2024");
        // The answer is set before the click, because the question comes up while the click is
        // still being handled.
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_FALSE(w->isVisible()) << "a save closes the window";
    });
    EXPECT_EQ(kept.number, 1);
    EXPECT_EQ(kept.charge, Money::fromRupees(250));
    // In the table the fee is 25000 paise, the word has become the code M, and the due date is the
    // one the window worked out.
    EXPECT_EQ(cards(), QStringList{"1|5|2024-06-10|2025-03-31|25000|2|M|2024-08-10"});

    // The stored card opens with its values; the student's own card is modified.
    kept = open(QStringLiteral("5"), [&](QWidget *w) {
        EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
        EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "250.00");
        EXPECT_EQ(find<QComboBox>(w, "Combo1")->currentText(), "Month");
        EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox3")->Text(), "10/08/2024") << "the stored next fee date";
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
        auto *fee = find<QLineEdit>(w, "Text3");
        fee->clear();
        test::typeInto(fee, QStringLiteral("300"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    });
    EXPECT_EQ(kept.charge, Money::fromRupees(300));

    // A second card for the same student is refused; a number held elsewhere too.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES ('Library3', 'Library', "
                              "'Cardno', '3', 'DESK-B')"));
    msgs->clear();
    kept = open(QStringLiteral("6"), [&](QWidget *w) {
        auto *number = find<QLineEdit>(w, "Text1");
        // With card 1 saved the next number is 2. The hold on 3 does not push the offer up to 4,
        // since it is counted from the saved cards.
        EXPECT_EQ(number->text(), "2");
        retype(number, QStringLiteral("3"));
        test::pressKey(number, Qt::Key_Tab);
        EXPECT_EQ(msgs->last(), "Lib Card No 3 Reserved By DESK-B");
        retype(number, QStringLiteral("2"));
        EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "6") << "a free number is the opener's student's";
        msgs->yes();
        test::click(find<QPushButton>(w, "Command4"));
    });
    EXPECT_EQ(kept.number, 0) << "student 6 has no card";
    // Student 5 typing a free number: a second card of the student.
    kept = open(QStringLiteral("5"), [&](QWidget *w) {
        // Student 5 opens on card 1; typing the free number 2 turns the window to a new card for
        // the same student, which is the way to reach the duplicate check.
        retype(find<QLineEdit>(w, "Text1"), QStringLiteral("2"));
        fill(w, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("Year"));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        // The whole list of messages is compared, so this also shows that the refusal comes
        // without a question being asked first.
        EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Library Member Not Allowed !!!"});
        msgs->yes();
        test::click(find<QPushButton>(w, "Command4"));
    });
    // The result is the stored card 1, not the number 2 last standing in the window.
    EXPECT_EQ(kept.number, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Library")), 1);

    // Delete keeps a copy in the recycle bin; the window stays on the number.
    kept = open(QStringLiteral("5"), [&](QWidget *w) {
        msgs->yes();
        test::click(find<QPushButton>(w, "Command3"));
        // The deleted card's number counts as free again, so the button goes back from &Modify to
        // &Accept.
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
        EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
        msgs->yes();
        test::click(find<QPushButton>(w, "Command4"));
    });
    EXPECT_EQ(kept.number, 0);
    EXPECT_EQ(recycled(), QStringList{"Library|1|LIBRARY MEMBER"});
    // One entry for each change that went through; the refused second card leaves no trace here.
    EXPECT_EQ(auditRows(), (QStringList{"Library Member|1|Created", "Library Member|1|Modified",
                                        "Library Member|1|Deleted"}));
    // The windows must have given back the numbers they held. DESK-B's row was put in by hand and
    // is left out of the count.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE Cn <> 'DESK-B'")), 0);
}

// A card window left standing over card N (desktop B) while desktop A deletes it and
// saves another student's card under the number it is offered again (the highest plus
// one): B's Accept and B's Delete are refused in words, and the other student's card
// stands with its fee.
TEST_F(MemberCards, AStaleWindowNeverWritesOverTheCardSavedUnderItsNumberAgain)
{
    // Asks which number comes next without keeping it: the reservation is released at once. If
    // none can be made, the answer is "0".
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Cardno"), QStringLiteral("Library"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("Library"), QString::number(n), cnn());
        return QString::number(n);
    };
    // Number, student and fee vary; the other values are fixed. The stamp is not filled in here,
    // so a change to a stored card has to set it afterwards.
    const auto entry = [](const QString &number, const char *student, const char *fee) {
        return CardEntry{number, QString::fromLatin1(student), QStringLiteral("10/06/2024"), QStringLiteral("31/03/2025"),
                         QString(), QString::fromLatin1(fee), QStringLiteral("1"), QStringLiteral("month")};
    };
    const QString number = offer();
    ASSERT_EQ(saveLibraryCard(cnn(), entry(number, "5", "250"), true).status, CardSaveOutcome::Saved);
    db::Connection b = openSecond();
    // Read before desktop A deletes the card, so it keeps the stamp of the first card while the
    // table moves on.
    const std::optional<LibraryCard> shownOnB = findLibraryCard(b, number.toLongLong());
    ASSERT_TRUE(shownOnB);
    EXPECT_GT(shownOnB->stamp, 0) << "a saved card bears a stamp";
    ASSERT_EQ(deleteLibraryCard(cnn(), number, findLibraryCard(cnn(), number.toLongLong())->stamp).status,
              masters::DeleteOutcome::Deleted);
    ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
    ASSERT_EQ(saveLibraryCard(cnn(), entry(number, "6", "100"), true).status, CardSaveOutcome::Saved);
    const QString told = db::changedOnAnotherDesktop(QStringLiteral("Lib Card %1").arg(number));
    // Student 6's fee of 100 rupees is stored as 10000 paise.
    const QString stands = number + QStringLiteral("|6|10000");
    const auto card = [&] { return column(QStringLiteral("SELECT Cardno || '|' || Admissionno || '|' || Libraryfee FROM Library")); };
    CardEntry corrected = entry(number, "5", "249");
    // The number exists again by now, so looking it up by number alone would succeed and give
    // student 6's card to student 5 at 24900 paise. The old stamp is what tells the two cards
    // apart.
    corrected.stamp = shownOnB->stamp;
    const CardSaveOutcome accepted = saveLibraryCard(b, corrected, false);
    EXPECT_EQ(accepted.status, CardSaveOutcome::Refused);
    EXPECT_EQ(accepted.refusal.message, told);
    EXPECT_EQ(card(), QStringList{stands});
    const masters::DeleteOutcome deleted = deleteLibraryCard(b, number, shownOnB->stamp);
    // For a delete the stale card is reported as InUse, so the message is what tells the caller
    // the reason.
    EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(deleted.message, told);
    EXPECT_EQ(card(), QStringList{stands});
}

TEST_F(MemberCards, NextFeeDate)
{
    struct Case {
        Date issue;
        int units;
        const char *word;
        Date next;
    };
    // 31 January plus one month is cut back to 28 February, ten days from 25 December run into the
    // next year, and "Week" is not a known period, which gives an empty date instead of a guess.
    const Case cases[] = {
        {Date(2026, 6, 15), 2, "Year", Date(2028, 6, 15)},
        {Date(2026, 1, 31), 1, "Month", Date(2026, 2, 28)},
        {Date(2026, 12, 25), 10, "Day", Date(2027, 1, 4)},
        {Date(2026, 12, 25), 10, "Week", Date()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nextFeeDate(c.issue, c.units, QString::fromLatin1(c.word)), c.next) << c.word;
    // In the window: the next fee date follows the issue date too.
    open(QStringLiteral("8"), [&](QWidget *w) {
        fill(w, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("MONTH"));
        // The period was entered while the issue date was still 10/06/2024. Changing the issue
        // date alone must work the next fee date out again: one month from 31/01/2026 is
        // 28/02/2026.
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("31/01/2026"));
        EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox3")->Text(), "28/02/2026");
        // An impossible issue date is refused.
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("31/02/2026"));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->texts().size(), 1);
        msgs->yes();
        test::click(find<QPushButton>(w, "Command4"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Library")), 0);
}

} // namespace

namespace {

// The card's fee is read strictly: a text that is no amount is refused with the card's
// own words as the box is left, the focus stays in it and no card is saved; it is never
// cut to the number it begins with.
TEST_F(MemberCards, TheFeeRefusesWhatIsNoAmount)
{
    students::ServiceRecord kept = open(QStringLiteral("5"), [&](QWidget *w) {
        // The other boxes get good values first, so that the fee is the one thing left to refuse.
        find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText(QStringLiteral("31/03/2025"));
        test::typeInto(find<QLineEdit>(w, "Text7"), QStringLiteral("1"));
        auto *combo = find<QComboBox>(w, "Combo1");
        test::focus(combo);
        combo->setEditText(QStringLiteral("Year"));
        auto *fee = find<QLineEdit>(w, "Text3");
        // Read only up to the first odd character, "12-5" would pass as 12 and "2abc" as 2. An
        // empty box has wording of its own, since nothing was entered rather than something wrong.
        const struct {
            const char *text, *message;
        } cases[] = {
            {"1,500.00", "Fee Charge: Please Enter A Valid Library Fee !!!"},
            {"1e5", "Fee Charge: Please Enter A Valid Library Fee !!!"},
            {"12-5", "Fee Charge: Please Enter A Valid Library Fee !!!"},
            {"2abc", "Fee Charge: Please Enter A Valid Library Fee !!!"},
            {"", "Please Enter Library Fee !!!"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            test::focus(fee);
            fee->clear();
            test::typeInto(fee, QString::fromLatin1(c.text));
            msgs->clear();
            test::click(find<QPushButton>(w, "Command2"));
            // Lets waiting events run before the focus is looked at, as the move back to the box
            // may come after the click itself.
            test::settle();
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(fee->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(test::focused(), fee);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Library")), 0);
        }
        fee->clear();
        test::typeInto(fee, QStringLiteral("1500.5"));
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    });
    // After five refusals the same window still saves: 1500.5 rupees are 150050 paise.
    EXPECT_EQ(kept.charge, Money::fromPaise(150050));
    EXPECT_EQ(column(QStringLiteral("SELECT Libraryfee FROM Library")), QStringList{"150050"});
}

TEST_F(MemberCards, ThePeriodUnitsAreReadWholeOrRefusedByName)
{
    open(QStringLiteral("5"), [&](QWidget *w) {
        find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText(QStringLiteral("31/03/2025"));
        test::typeInto(find<QLineEdit>(w, "Text3"), QStringLiteral("100"));
        auto *combo = find<QComboBox>(w, "Combo1");
        test::focus(combo);
        combo->setEditText(QStringLiteral("Year"));
        auto *units = find<QLineEdit>(w, "Text7");
        // The texts and the expected wording come from shared test helpers; the box gives only its
        // kind, a count, and its caption.
        for (const char *text : test::kLooseTexts) {
            SCOPED_TRACE(text);
            // setText() puts the text in without key presses, so a filter on keys cannot keep it
            // out and the check at saving has to.
            units->setText(QString::fromLatin1(text));
            msgs->clear();
            test::click(find<QPushButton>(w, "Command2"));
            test::settle();
            EXPECT_EQ(msgs->texts(), QStringList{test::looseTextMessage(test::Figure::Count, QStringLiteral("For Period"),
                                                                        QString::fromLatin1(text))});
            EXPECT_EQ(test::focused(), units);
        }
        // An empty box is a missing entry, so it gets its own message and not the one for an
        // unreadable number.
        units->clear();
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{"Please Fee For Period !!!"});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Library")), 0);
        units->setText(QStringLiteral("2"));
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    });
    EXPECT_EQ(column(QStringLiteral("SELECT FeeForPeriod FROM Library")), QStringList{"2"});
}

} // namespace
