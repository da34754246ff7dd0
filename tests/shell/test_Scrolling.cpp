// The scrolling line's step arithmetic.
#include "shell/ModScrolling.h"

#include <gtest/gtest.h>

using namespace raridi::shell;

namespace {

// Runs the line for `ticks` ticks after a hand-over and returns it.
ScrollLine after(const QString &text, int ticks)
{
    ScrollLine l;
    handOverText(l, text);
    for (int i = 0; i < ticks; ++i)
        scrollTick(l);
    return l;
}

QString blanks(int n) { return QString(n, ' '); }

} // namespace

TEST(ScrollLine, HandOverSetsTheCycle)
{
    ScrollLine l;
    l.label2Tag = QStringLiteral("57");
    l.label2Caption = QStringLiteral("old");
    handOverText(l, QStringLiteral("  AB  "));
    EXPECT_EQ(l.label3, QStringLiteral("  AB  ") + blanks(95));
    EXPECT_EQ(l.picture3Tag, QStringLiteral("97")); // trimmed length 2 + 95
    EXPECT_EQ(l.label2Tag, QStringLiteral("0"));
    EXPECT_TRUE(l.label2Caption.isEmpty());
}

TEST(ScrollLine, TicksOfAShortText)
{
    const QString text = QStringLiteral("ABCDEFGHIJ"); // L = 10, one cycle = 105 ticks
    const QString line = text + blanks(95);
    struct Case {
        int tick;
        QString caption;
        QString tag;
    };
    const Case cases[] = {
        {1, QStringLiteral("A"), QStringLiteral("1")},
        {10, text, QStringLiteral("10")},
        {11, text + blanks(1), QStringLiteral("11")},    // blanks start pushing it left
        {93, line.left(93), QStringLiteral("93")},
        {94, line.left(93), QStringLiteral("94")},       // stands still for one tick
        {95, line.mid(1, 93), QStringLiteral("95")},
        {103, line.mid(9, 93), QStringLiteral("103")},   // "J" at the left edge
        {104, blanks(93), QStringLiteral("104")},        // L + 94: the text has left
        {105, blanks(93), QStringLiteral("0")},          // L + 95: last tick of the cycle
        {106, QStringLiteral("A"), QStringLiteral("1")}, // and again from the start
        {210, blanks(93), QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tick);
        const ScrollLine l = after(text, c.tick);
        EXPECT_EQ(l.label2Caption, c.caption);
        EXPECT_EQ(l.label2Tag, c.tag);
    }
}

TEST(ScrollLine, TicksOfALongText)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QChar('a' + i % 26);
    const QString line = text + blanks(95);
    struct Case {
        int tick;
        QString caption;
    };
    const Case cases[] = {
        {93, line.left(93)}, {94, line.left(93)}, {95, line.mid(1, 93)},
        {200, line.mid(106, 93)}, {294, line.mid(200, 93)}, {295, line.mid(201, 93)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tick);
        EXPECT_EQ(after(text, c.tick).label2Caption, c.caption);
    }
    EXPECT_EQ(after(text, 295).label2Tag, QStringLiteral("0"));
    EXPECT_EQ(after(text, 296).label2Caption, QStringLiteral("a"));
}

TEST(ScrollLine, OddTags)
{
    // A step that is not a number counts as 0; one with a number in front counts as it.
    ScrollLine l = emptyScrollLine();
    l.label3 = QStringLiteral("XYZ") + blanks(95);
    l.label2Tag = QStringLiteral("abc");
    scrollTick(l);
    EXPECT_EQ(l.label2Caption, QStringLiteral("X"));
    EXPECT_EQ(l.label2Tag, QStringLiteral("1"));
    l.label2Tag = QStringLiteral(" 2x");
    scrollTick(l);
    EXPECT_EQ(l.label2Caption, QStringLiteral("XYZ"));

    // Without a last step the position never meets it: it keeps growing.
    l.picture3Tag.clear();
    l.label2Tag = QStringLiteral("300");
    scrollTick(l);
    EXPECT_EQ(l.label2Tag, QStringLiteral("301"));
    EXPECT_TRUE(l.label2Caption.isEmpty());
}

TEST(ScrollLine, TheEmptyLineCyclesOnBlanks)
{
    ScrollLine l = emptyScrollLine();
    for (int i = 0; i < 95; ++i)
        scrollTick(l);
    EXPECT_EQ(l.label2Tag, QStringLiteral("0"));
    EXPECT_EQ(l.label2Caption.trimmed(), QString());
}
