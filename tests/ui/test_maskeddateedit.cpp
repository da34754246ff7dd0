// MaskedDateEdit: typed digits fill the dd/mm/yyyy places, and Text() reads the box
// the way the screens compare it ("  /  /    " when empty).

#include "support/Widgets.h"

#include "ui/MaskedDateEdit.h"

#include <QTest>
#include <gtest/gtest.h>

using raridi::ui::MaskedDateEdit;

TEST(MaskedDateEdit, EmptyBoxShowsTheMaskAndReadsBlank)
{
    MaskedDateEdit box;
    EXPECT_EQ(box.Mask(), "##/##/####");
    EXPECT_EQ(box.displayText(), "__/__/____");
    EXPECT_EQ(box.Text(), "  /  /    ");
    EXPECT_EQ(box.Text(), MaskedDateEdit::BlankDate);
    EXPECT_TRUE(box.isBlank());
    EXPECT_FALSE(box.isComplete());
    EXPECT_FALSE(box.date().isValid());
}

TEST(MaskedDateEdit, TypedDigitsFillThePlacesAndSkipTheSeparators)
{
    QWidget form;
    auto *box = new MaskedDateEdit(&form);
    raridi::test::focus(box);
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("1203"));
    EXPECT_EQ(box->Text(), "12/03/    ");
    EXPECT_FALSE(box->isBlank());
    EXPECT_FALSE(box->isComplete());
    QTest::keyClicks(box, QStringLiteral("x2024")); // a letter is refused
    EXPECT_EQ(box->Text(), "12/03/2024");
    EXPECT_TRUE(box->isComplete());
    EXPECT_EQ(box->date(), QDate(2024, 3, 12));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), "12/03/202 ") << "the other digits stay where they were";
    EXPECT_FALSE(box->date().isValid());
}

// A box whose date is selected (as the focus highlight selects it) keeps the date when
// a clerk types a name into it by mistake; a digit still replaces it.
TEST(MaskedDateEdit, ALetterTypedOverTheSelectedDateLeavesTheDate)
{
    QWidget form;
    auto *box = new MaskedDateEdit(&form);
    box->setText(QStringLiteral("12/03/2024"));
    raridi::test::focus(box);
    for (const char *typed : {"TUITION", " ", "/", "-"}) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        EXPECT_EQ(box->Text(), "12/03/2024") << "typed \"" << typed << "\"";
    }
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("0"));
    EXPECT_EQ(box->Text(), "0 /  /    ");
}

TEST(MaskedDateEdit, SetTextNormalisesWhatTheProgramWrites)
{
    struct Case {
        const char *what;
        QString in, text;
        bool blank, complete;
    } cases[] = {
        {"a full date", "15/08/2024", "15/08/2024", false, true},
        {"one-digit day and month are padded", "1/2/2024", "01/02/2024", false, true},
        {"the blank mask text", "  /  /    ", "  /  /    ", true, false},
        {"the shown empty mask", "__/__/____", "  /  /    ", true, false},
        {"nothing", "", "  /  /    ", true, false},
        {"a half date", "12/03/    ", "12/03/    ", false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        MaskedDateEdit box;
        box.setText(QStringLiteral("09/09/1999")); // something to replace
        box.setText(k.in);
        EXPECT_EQ(box.Text(), k.text);
        EXPECT_EQ(box.isBlank(), k.blank);
        EXPECT_EQ(box.isComplete(), k.complete);
    }
}

TEST(MaskedDateEdit, DatesThatDoNotExistAreNotDates)
{
    MaskedDateEdit box;
    box.setText(QStringLiteral("31/02/2024"));
    EXPECT_TRUE(box.isComplete());
    EXPECT_FALSE(box.date().isValid());
    box.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(box.Text(), "29/02/2024");
    box.setDate(QDate());
    EXPECT_TRUE(box.isBlank());
}

TEST(MaskedDateEdit, RemovingAndRestoringTheMaskEmptiesTheBox)
{
    // How screens empty a date box: mask off, text empty, mask on again.
    MaskedDateEdit box;
    box.setText(QStringLiteral("15/08/2024"));
    box.setMask(QString());
    box.setText(QString());
    box.setMask(QString::fromLatin1(MaskedDateEdit::DateMask));
    EXPECT_EQ(box.Text(), "  /  /    ");
    box.setMask(QString());
    box.setText(QStringLiteral("free text"));
    EXPECT_EQ(box.Text(), "free text");
}
