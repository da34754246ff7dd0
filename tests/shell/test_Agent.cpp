// Where the assistant character stands, and what its numbers name.
#include "shell/ModAgent.h"

#include <gtest/gtest.h>

using namespace raridi::shell;

TEST(Assistant, Positions)
{
    // The expected right and bottom edges are left + width and top + height, 401 and 350.
    // QRect::right() and bottom() return one less, 400 and 349.
    const QRect window(100, 200, 301, 150); // L 100, T 200, R 401, B 350
    const QSize size(40, 50);
    // Only position 7 depends on the screen, as its centre: (1280 - 40) / 2 = 620 and (1024 - 50)
    // / 2 = 487.
    const QSize screen(1280, 1024);
    struct Case {
        // Numbers outside 0 to 9, here 10 and -1, put the character at the origin.
        int position;
        QPoint at;
    };
    // CX = 100 + 150.5 - 20 = 230.5 -> 230 (half to even)
    const Case cases[] = {
        {0, {230, 250}}, {1, {230, 200}}, {2, {100, 200}}, {3, {401, 200}}, {4, {100, 350}},
        {5, {401, 350}}, {6, {230, 350}}, {7, {620, 487}}, {8, {230, 300}}, {9, {230, 150}},
        {10, {0, 0}},    {-1, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(assistantPosition(c.position, window, size, screen), c.at);
    }
    // Halves to the even number both ways: 231.5 -> 232.
    EXPECT_EQ(assistantPosition(2, QRect(0, 0, 10, 10), size, screen), QPoint(0, 0));
    EXPECT_EQ(assistantPosition(1, QRect(101, 0, 301, 10), size, screen).x(), 232);
}

// A number without a name gives an empty string: 12 follows the last character checked, and 0
// comes before the animations.
TEST(Assistant, Names)
{
    EXPECT_EQ(characterName(1), QStringLiteral("CLIP"));
    EXPECT_EQ(characterName(11), QStringLiteral("LOGO"));
    EXPECT_TRUE(characterName(12).isEmpty());
    EXPECT_EQ(animationName(4), QStringLiteral("LookDown"));
    EXPECT_EQ(animationName(5), QStringLiteral("Searching"));
    EXPECT_EQ(animationName(10), QStringLiteral("Goodbye"));
    EXPECT_EQ(animationName(11), QStringLiteral("GetAttention"));
    EXPECT_EQ(animationName(23), QStringLiteral("Greeting"));
    EXPECT_TRUE(animationName(0).isEmpty());
}
