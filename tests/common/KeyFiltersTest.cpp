// The fixed-word completers, the key filters and flags, the text splitters and the
// tidy-up of long texts, each checked against its table of cases.

#include "common/KeyFilters.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi::common;

namespace {

// Feeds tables of typed texts and key codes to the input helpers and compares both the answer and
// what is left behind in the box, the key or the flag. Cases that need widgets build new ones
// inside the loop, so no case sees the result of another, and a failure prints the input that
// caused it. Two tests go further and install a filter on a real line edit, because the path of a
// key event through the box and its parent cannot be seen by calling the filter function alone.
struct CompleteCase {
    FixedWords list;
    const char *typed;
    bool answer;
    const char *boxAfter;
};

TEST(Completers, WriteTheWholeWordOrAnswerFalse)
{
    // Blanks around a word are ignored, so " F " becomes FEMALE, but a wholly blank box answers
    // true and keeps its blanks. A refused text also stays as typed. Letter case counts ("f" is
    // refused), and so do surplus letters: FEMALEX and CHEQUES match nothing. Where words share a
    // beginning, the shorter text has a fixed winner: "C" gives CASH, and "CH" is needed for
    // CHEQUE.
    const CompleteCase cases[] = {
        {FixedWords::Gender, " F ", true, "FEMALE"},
        {FixedWords::Gender, "f", false, "f"},
        {FixedWords::Gender, "M", true, "MALE"},
        {FixedWords::Gender, "MALE", true, "MALE"},
        {FixedWords::Gender, "FEMALEX", false, "FEMALEX"},
        {FixedWords::Gender, "   ", true, "   "},
        {FixedWords::Gender, "", true, ""},
        {FixedWords::Marital, "U", true, "UNMARRIED"},
        {FixedWords::Marital, "MAR", true, "MARRIED"},
        {FixedWords::EarnDeduct, "D", true, "DEDUCTION"},
        {FixedWords::EarnDeduct, "EARN", true, "EARNING"},
        {FixedWords::CrDr, "Cr", true, "CR"},
        {FixedWords::CrDr, "D", true, "DR"},
        {FixedWords::CrDr, "cr", false, "cr"},
        {FixedWords::CrDr, "dr", false, "dr"},
        {FixedWords::BookItem, "I", true, "ITEM"},
        {FixedWords::BookItem, "B", true, "BOOK"},
        {FixedWords::LeavingType, "S", true, "RARIDI LEAVING"},
        {FixedWords::LeavingType, "SU", true, "SUSPENDED"},
        {FixedWords::LeavingType, "RARIDI", true, "RARIDI LEAVING"},
        {FixedWords::LeavingType, "TRANSFER O", true, "TRANSFER OUT"},
        {FixedWords::LeavingType, "E", true, "EXPELLED OUT"},
        {FixedWords::LeavingType, "X", false, "X"},
        {FixedWords::PayMode, "C", true, "CASH"},
        {FixedWords::PayMode, "CH", true, "CHEQUE"},
        {FixedWords::PayMode, "DD", true, "DRAFT"},
        {FixedWords::PayMode, "E", true, "ECS"},
        {FixedWords::PayMode, "Q", false, "Q"},
        {FixedWords::PayMode, "CHEQUES", false, "CHEQUES"},
    };
    for (const auto &c : cases) {
        QLineEdit box;
        box.setText(QString::fromLatin1(c.typed));
        bool answer = false;
        switch (c.list) {
        case FixedWords::Gender: answer = CompleteGenderText(&box); break;
        case FixedWords::Marital: answer = CompleteMaritalText(&box); break;
        case FixedWords::EarnDeduct: answer = CompleteEarnDeductText(&box); break;
        case FixedWords::CrDr: answer = CompleteCrDrText(&box); break;
        case FixedWords::BookItem: answer = CompleteBookItemText(&box); break;
        case FixedWords::LeavingType: answer = CompleteLeavingTypeText(&box); break;
        case FixedWords::PayMode: answer = CompletePayModeText(&box); break;
        // No row uses this list: its completer fills a second box as well and has its own test
        // below.
        case FixedWords::StockType: break;
        }
        EXPECT_EQ(answer, c.answer) << c.typed;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.boxAfter)) << c.typed;
    }
}

TEST(Completers, StockTypeWritesItsCodeToo)
{
    struct Case {
        const char *typed;
        bool answer;
        const char *word;
        const char *code;
    };
    const Case cases[] = {{"O", true, "OTHERS", "3"}, {"SA", true, "SALE", "1"}, {"LIB", true, "LIBRARY", "2"},
                          {"Z", false, "Z", "9"}, {" ", true, " ", "9"}};
    for (const auto &c : cases) {
        QLineEdit box, code;
        box.setText(QString::fromLatin1(c.typed));
        // No word in the table has the code 9, so a 9 found afterwards shows that the code box was
        // not written. That must hold for the refused "Z" and also for the blank text, which
        // answers true.
        code.setText(QStringLiteral("9"));
        EXPECT_EQ(CompleteStockTypeText(&box, &code), c.answer) << c.typed;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.word)) << c.typed;
        EXPECT_EQ(code.text(), QString::fromLatin1(c.code)) << c.typed;
    }
}

TEST(KeyFilters, KeepTheirSetAndRefuseTheRest)
{
    struct Case {
        int key;
        bool amount; // kept by FilterAmountKey
        bool code;   // kept by FilterCodeKey
    };
    // Both filters keep digits, minus, backspace (8) and Enter (13). The point belongs to amounts
    // only, letters and brackets to codes only. Values outside the character range, such as 300
    // and -1, are refused like any other key.
    const Case cases[] = {{'7', true, true},  {'.', true, false}, {'-', true, true},  {8, true, true},
                          {13, true, true},   {'a', false, true}, {'Z', false, true}, {'(', false, true},
                          {')', false, true}, {'+', false, false}, {' ', false, false}, {',', false, false},
                          {300, false, false}, {-1, false, false}, {0, false, false}};
    for (const auto &c : cases) {
        int k = c.key;
        // The filter returns its verdict and also writes it into k, a refused key becoming 0.
        // Hence k is set again before the next filter; otherwise that one would be handed the 0 of
        // a refusal.
        EXPECT_EQ(FilterAmountKey(k), c.amount ? c.key : 0) << c.key;
        EXPECT_EQ(k, c.amount ? c.key : 0) << c.key;
        k = c.key;
        EXPECT_EQ(FilterAmountKeyAlt(k), c.amount ? c.key : 0) << c.key;
        k = c.key;
        EXPECT_EQ(FilterCodeKey(k), c.code ? c.key : 0) << c.key;
        EXPECT_EQ(k, c.code ? c.key : 0) << c.key;
    }
}

TEST(KeyFilters, InstalledFilterSwallowsRefusedKeysOfABox)
{
    QLineEdit box;
    installKeyFilter(&box, FilterAmountKey);
    // The letters and the plus are dropped, leaving "12.5-". Each key is judged by itself, not by
    // its place, so a minus behind the digits gets through.
    QTest::keyClicks(&box, QStringLiteral("1a2.+5-x"));
    EXPECT_EQ(box.text(), QStringLiteral("12.5-"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Backspace has taken the minus, giving "12.5"; Left now puts the cursor before the 5, and
    // Delete removes it, giving "12.".
    QTest::keyClick(&box, Qt::Key_Left); // keys without a character pass
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("12."));
}

// Ctrl+A selects the number (a digit typed then replaces it), and Esc reaches the
// screen that holds the box, whose own Esc it is.
TEST(KeyFilters, InstalledFilterLeavesKeysThatTypeNothing)
{
    QWidget screen;
    // Qt passes a key press that a child does not accept on to its parent, so this count rises
    // only when neither the filter nor the box has consumed the Esc.
    struct EscCount : QObject {
        int escapes = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                ++escapes;
            // Counting must not swallow the event; false lets it go on to the screen.
            return false;
        }
    } count;
    screen.installEventFilter(&count);
    auto *box = new QLineEdit(&screen);
    installKeyFilter(box, FilterAmountKey);
    box->setText(QStringLiteral("3"));
    // Judged by its letter this press would be refused, as 'a' is no amount key; the filter has to
    // let the shortcut through.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("3"));
    // With the 3 selected the digit replaces it; had the selection failed, the box would not hold
    // a lone 2.
    QTest::keyClick(box, Qt::Key_2);
    EXPECT_EQ(box->text(), QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(count.escapes, 1) << "Esc stopped in the box";
}

TEST(FlagKeys, TickTheFlagOnTheirSetOnly)
{
    struct Case {
        int key;
        bool digitFlag;
        bool textFlag;
    };
    // The digit flag answers to digits and backspace. The text flag also takes Enter, letters,
    // comma, backslash and tilde, but not a blank, either quote mark, the bar or a value beyond
    // the characters.
    const Case cases[] = {{'5', true, true},  {8, true, true},    {13, false, true}, {'K', false, true},
                          {'k', false, true}, {',', false, true}, {' ', false, false}, {'\'', false, false},
                          {'"', false, false}, {'|', false, false}, {'\\', false, true}, {'~', false, true},
                          {500, false, false}};
    for (const auto &c : cases) {
        // New boxes for each row, since a tick is not taken back and would carry over into the
        // next case.
        QCheckBox digit, text;
        int key = c.key;
        FlagDigitKey(key, &digit);
        FlagTextKey(key, &text);
        EXPECT_EQ(digit.isChecked(), c.digitFlag) << c.key;
        EXPECT_EQ(text.isChecked(), c.textFlag) << c.key;
        // Unlike the filters, these functions leave the key as it was, even when the flag stays
        // clear.
        EXPECT_EQ(key, c.key);
    }
    QCheckBox ticked;
    ticked.setChecked(true);
    FlagDigitKey('x', &ticked); // never cleared
    EXPECT_TRUE(ticked.isChecked());
}

TEST(TextSplitters, CutAtTheLastSeparator)
{
    EXPECT_EQ(TextBeforeLastSpace(QStringLiteral("RAM KUMAR SINGH")), QStringLiteral("RAM KUMAR"));
    EXPECT_EQ(TextAfterLastSpace(QStringLiteral("RAM KUMAR SINGH")), QStringLiteral("SINGH"));
    // Without a space both halves are empty, so a single name is not returned by either function.
    EXPECT_TRUE(TextBeforeLastSpace(QStringLiteral("RAM")).isEmpty());
    EXPECT_TRUE(TextAfterLastSpace(QStringLiteral("RAM")).isEmpty());
    EXPECT_EQ(TextAfterLastPlus(QStringLiteral("A+B+C")), QStringLiteral("C"));
    EXPECT_EQ(TextBeforeLastPlus(QStringLiteral("A+B+C")), QStringLiteral("A+B"));
    // The plus splitter differs from the space one: with no plus, or with nothing behind the last
    // one, the whole text comes back, so "AB+" stays "AB+" instead of becoming empty.
    EXPECT_EQ(TextAfterLastPlus(QStringLiteral("ABC")), QStringLiteral("ABC"));
    EXPECT_EQ(TextAfterLastPlus(QStringLiteral("AB+")), QStringLiteral("AB+"));
    EXPECT_TRUE(TextBeforeLastPlus(QStringLiteral("ABC")).isEmpty());
}

TEST(StripTrailingInvalidChars, CutsOnlyFromTheEnd)
{
    struct Case {
        const char *text;
        const char *after;
    };
    // Characters go one after another from the end until one may stay: "a, b|\t \\" loses the
    // backslash, blank, tab and bar and stops at b, so the comma inside survives. A full stop, an
    // apostrophe and a closing bracket may end a text; a comma may not.
    const Case cases[] = {{"Dear Sir,\n", "Dear Sir"}, {"Ends here.", "Ends here."}, {"    ", ""},
                          {"a, b|\t \\", "a, b"}, {"x'", "x'"}, {"", ""}, {"note (1)  ", "note (1)"}};
    for (const auto &c : cases) {
        QLineEdit line;
        line.setText(QString::fromLatin1(c.text));
        StripTrailingInvalidChars(&line);
        EXPECT_EQ(line.text(), QString::fromLatin1(c.after)) << c.text;
        QPlainTextEdit multi;
        multi.setPlainText(QString::fromLatin1(c.text));
        StripTrailingInvalidChars(&multi);
        EXPECT_EQ(multi.toPlainText(), QString::fromLatin1(c.after)) << c.text;
    }
}

} // namespace
