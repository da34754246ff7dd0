// The framework's look-ups by code and name, the changed flag and the key filters.
#include "PickTest.h"
#include "picklists/FrameworkEntry.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace raridi;
using namespace raridi::picklists;
using namespace raridi::test;

namespace {

// The five TGroup rows overlap on purpose: '12' is the Sno of ADMIN but also the name of record 3,
// and record 3 has the Code '7A', so a look-up that matches the wrong column gives a visibly
// different answer.
class Lookups : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one must stop
        // itself before it uses the connection.
        if (IsSkipped())
            return;
        cnn().execScript("CREATE TABLE TGroup (Sno INTEGER, GroupName VARCHAR(50), Alias VARCHAR(20), Code VARCHAR(10));"
                         "INSERT INTO TGroup VALUES (12, 'ADMIN', 'ADM', '12');"
                         "INSERT INTO TGroup VALUES (5, 'X', NULL, '5');"
                         "INSERT INTO TGroup VALUES (3, '12', NULL, '7A');"
                         "INSERT INTO TGroup VALUES (8, 'HALL', NULL, '8');"
                         "INSERT INTO TGroup VALUES (9, 'O''NEIL', NULL, '9')");
    }
};

} // namespace

TEST_F(Lookups, ResolveCodeOrName)
{
    struct Case {
        const char *entry;
        const char *alternate;
        bool result;
        const char *name; // the entry box afterwards
        const char *code; // the code box afterwards (starts "old")
    };
    // The entry "12" fits both Sno 12 and the name of record 3, and the number wins. "ADM" is
    // found only when the Alias column is passed as the alternate. "7" fails although a Code '7A'
    // exists, because the code column here is Sno.
    const Case cases[] = {
        {"12", "", true, "ADMIN", "12"},     // by number first
        {"admin", "", true, "ADMIN", "12"},  // by name, any case, shown as stored
        {"o'neil", "", true, "O'NEIL", "9"}, // a quote is a character
        {"   ", "", true, "   ", "old"},     // blank: nothing changes
        {"NOBODY", "", false, "NOBODY", "old"},
        {"ADM", "", false, "ADM", "old"},
        {"ADM", "Alias", true, "ADMIN", "12"},
        {"7", "", false, "7", "old"},
    };
    for (const auto &c : cases) {
        // Both boxes are new for each case, and "old" in the code box shows whether a failed or
        // blank look-up left it alone.
        QLineEdit entry, code;
        entry.setText(c.entry);
        code.setText("old");
        EXPECT_EQ(ResolveCodeOrName(&entry, &code, "Sno", "GroupName", "TGroup", cnn(), c.alternate), c.result)
            << c.entry;
        EXPECT_EQ(entry.text(), c.name) << c.entry;
        EXPECT_EQ(code.text(), c.code) << c.entry;
    }
    // A name made of digits is found by name when no record has that number.
    cnn().exec("DELETE FROM TGroup WHERE Sno = 12");
    QLineEdit entry, code;
    entry.setText("12");
    EXPECT_TRUE(ResolveCodeOrName(&entry, &code, "Sno", "GroupName", "TGroup", cnn()));
    EXPECT_EQ(code.text(), "3");
}

TEST_F(Lookups, NamesNumbersAndKeys)
{
    // The expected "12" is a name, that of record 3, and not a number.
    EXPECT_EQ(LookupNameByCode("GroupName", "Code", "7", "TGroup", cnn()).toString(), "12"); // 7A reads as 7
    // A code without a record gives an invalid value, which a caller can tell apart from a name
    // that was found.
    EXPECT_FALSE(LookupNameByCode("GroupName", "Sno", "99", "TGroup", cnn()).isValid());

    struct Dup {
        const char *current;
        const char *name;
        bool duplicate;
    };
    // The current code leaves a record out of its own check: X belongs to record 5, so it is free
    // for 5 but taken for 6. A blank current code, as for a record not yet saved, leaves nobody
    // out, and "x" shows that case is ignored.
    const Dup dups[] = {{"5", "X", false}, {"6", "X", true}, {"", "x", true}, {"5", "Y", false}};
    for (const auto &d : dups)
        EXPECT_EQ(IsDuplicateName("Sno", "GroupName", "TGroup", d.current, d.name, cnn()), d.duplicate)
            << d.current << " " << d.name;

    struct Known {
        const char *text;
        bool known;
    };
    // Blank text passes without a match. Otherwise the whole name must match in any case, so a
    // trailing blank or a missing letter makes it unknown.
    const Known known[] = {{"", true}, {"  ", true}, {"HALL", true}, {"hall", true}, {"HALL ", false}, {"HAL", false}};
    for (const auto &k : known)
        EXPECT_EQ(IsKnownValueOrBlank(k.text, "GroupName", "TGroup", cnn()), k.known) << "[" << k.text << "]";

    // This makes six rows, two of them with Sno 12. Keys that are zero, empty, negative or not
    // numeric must leave all six in place, while the key 12 must take away just one of the pair.
    cnn().exec("INSERT INTO TGroup VALUES (12, 'SECOND', NULL, '12')");
    for (const char *key : {"0", "", "-3", "ABC"}) {
        DeleteRecordByKey(key, "Sno", "TGroup", cnn());
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM TGroup").toInt(), 6) << key;
    }
    DeleteRecordByKey("12", "Sno", "TGroup", cnn());
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM TGroup WHERE Sno = 12").toInt(), 1); // only the first found
}

TEST(EntryKeys, ChangedFlag)
{
    struct Case {
        QChar key;
        bool ticks;
    };
    // Letters, digits and some punctuation tick the flag; the blank, the control keys, the
    // brackets and quote listed here, and the accented letter do not.
    const Case cases[] = {{'a', true},  {'Z', true},  {'7', true},   {'0', true},   {',', true},
                          {'\'', true}, {'~', true},  {' ', false},  {'\b', false}, {'\r', false},
                          {QChar(27), false}, {'\t', false}, {'[', false}, {'"', false}, {'<', false},
                          {QChar(0xE9), false}};
    for (const auto &c : cases) {
        QCheckBox flag;
        MarkEntryChanged(c.key, &flag);
        EXPECT_EQ(flag.checkState() == Qt::Checked, c.ticks) << int(c.key.unicode());
        // The second function works on the same box, so for a ticking key this shows that the tick
        // survives, and for the others that neither function sets it.
        MarkEntryChangedByKey(c.key, &flag);
        EXPECT_EQ(flag.checkState() == Qt::Checked, c.ticks) << int(c.key.unicode());
    }
    QCheckBox flag;
    MarkEntryChanged('A', &flag);
    MarkEntryChanged(' ', &flag);
    EXPECT_EQ(flag.checkState(), Qt::Checked); // stays ticked
}

TEST(EntryKeys, ConfirmRejectChanges)
{
    struct Case {
        Qt::CheckState flag;
        int answer; // -1 no question
        bool mayClose;
    };
    // Only a full tick counts as a change: a partly checked box closes without a question, just
    // like an unticked one. With a tick, No (0) keeps the window open and Yes (1) lets it close.
    const Case cases[] = {{Qt::Unchecked, -1, true}, {Qt::PartiallyChecked, -1, true}, {Qt::Checked, 0, false},
                          {Qt::Checked, 1, true}};
    for (const auto &c : cases) {
        MsgScript msgs;
        // The answer has to be scripted before the call, because the question is put inside
        // ConfirmRejectChanges.
        if (c.answer >= 0)
            msgs.answer(c.answer == 1);
        QCheckBox box;
        box.setTristate(true);
        box.setCheckState(c.flag);
        EXPECT_EQ(ConfirmRejectChanges(&box), c.mayClose);
        // The whole list of texts is compared, so a second question, or one asked when nothing
        // changed, fails too.
        EXPECT_EQ(msgs.texts(), c.answer >= 0 ? QStringList{"Reject ???\rAre You Sure ?"} : QStringList{});
    }
}

TEST(EntryKeys, StatementBoxLosesOnlyTrailingWhiteSpace)
{
    struct Case {
        const char *text;
        const char *after;
    };
    // Only the end is cut: line breaks, tabs and blanks go, while leading blanks and a final "["
    // stay. Text made of blanks alone becomes empty.
    const Case cases[] = {
        {"Select * From Party order by pname\r\n\r\n", "Select * From Party order by pname"},
        {"Select * From Party Where Dr > 0 \t ", "Select * From Party Where Dr > 0"},
        {"ABC[", "ABC["},
        {"  Select 1", "  Select 1"},
        {"   ", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(trimTrailingWhiteSpace(c.text), c.after) << c.text;
        QPlainTextEdit box;
        box.setPlainText(c.text);
        TrimInvalidTrailingChars(&box);
        // QPlainTextEdit hands back its line breaks as a single \n, so the expected text is
        // brought to the same form before comparing.
        EXPECT_EQ(box.toPlainText(), QString(c.after).replace("\r\n", "\n")) << c.text;
    }
    // The apostrophe is swallowed by returning 0; the other two quote characters come back
    // unchanged.
    EXPECT_EQ(BlockApostropheKey('\''), 0);
    EXPECT_EQ(BlockApostropheKey('"'), '"');
    EXPECT_EQ(BlockApostropheKey('`'), '`');
}
