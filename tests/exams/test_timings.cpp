// Exam timings: no two timings share a stretch of the day, also when two desktops
// save at the same moment; times are kept as times of day whatever the desktop's
// language.

#include "ExamsFixture.h"

#include "exams/ModExamMasters.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace raridi;
using raridi::test::find;

namespace {

// Checks the timing rules at three levels: the text parsing alone, checkTiming against stored
// rows, and saveTiming and the window writing to ExTime. Each test plants or saves rows through
// cnn() and compares what comes back, with refusals told by their message. The two-desktop test
// opens further connections to the same data and runs them on threads, and its last checks read
// the table once both threads are joined.
class ExamTimings : public test::ExamsTest {
protected:
    // Both texts must parse, as the results are dereferenced unchecked. The name goes into ExTime
    // and Tname alike, while a save through the window puts the name with its span into Tname.
    void addTiming(int no, const char *name, const char *from, const char *to)
    {
        cnn().exec(QStringLiteral("INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) VALUES (?, ?, ?, ?, ?)"),
                   {no, name, *exams::parseTimeText(QString::fromLatin1(from)),
                    *exams::parseTimeText(QString::fromLatin1(to)), name});
    }
};

TEST_F(ExamTimings, TimeBoxesReadTheirTextAlone)
{
    // Hour 12 wraps: 12:00 AM is 00:00 and 12:05 PM stays 12:05. Hour 00 with PM is taken as 12,
    // so 00:15 PM gives 12:15, but hour 13 with PM is no time, nor is a text without AM or PM.
    const struct {
        const char *text;
        const char *time; // "" when it is no time
    } cases[] = {
        {"09:30 AM", "09:30"}, {"12:00 AM", "00:00"}, {"12:05 PM", "12:05"}, {"00:15 PM", "12:15"},
        {"11:59 pm", "23:59"}, {"13:00 PM", ""},      {"10:60 AM", ""},      {"10:30 XM", ""},
        {"  :     ", ""},      {"10:30", ""},
    };
    for (const auto &c : cases) {
        const auto t = exams::parseTimeText(QString::fromLatin1(c.text));
        // Text that is no time gives a null QString here, which compares equal to the empty
        // expected text.
        EXPECT_EQ(t ? t->toString(QStringLiteral("hh:mm")) : QString(), QString::fromLatin1(c.time)) << c.text;
    }
    // The same blank mask is no time in the table above; this call tells a box left empty from one
    // filled in wrongly.
    EXPECT_TRUE(exams::isBlankTimeText(QStringLiteral("  :     ")));
    // The blanks around the name are dropped before the span is joined to it.
    EXPECT_EQ(exams::timingDisplayText(QStringLiteral(" I "), QTime(9, 0), QTime(12, 0)), "I[ 09:00 AM - 12:00 PM ]");
}

// The overlap rule: another timing is in the way when the new span starts before it
// ends and it starts before the new span ends; spans that only touch pass.
TEST_F(ExamTimings, OverlapsAreRefusedTouchingSpansPass)
{
    // Worked case, "three minutes shared": 08:00 is before the stored end 10:00, and the stored
    // start 09:00 is before 09:03, so it is refused. With an end of 09:00 the second comparison
    // would fail and the span would pass.
    const struct {
        const char *what;
        const char *stored[2];
        const char *from;
        const char *to;
        bool refused;
    } cases[] = {
        {"ends when the other begins", {"10:00 AM", "11:00 AM"}, "09:00 AM", "10:00 AM", false},
        {"begins when the other ends", {"08:00 AM", "09:00 AM"}, "09:00 AM", "10:00 AM", false},
        {"the same span", {"09:00 AM", "10:00 AM"}, "09:00 AM", "10:00 AM", true},
        {"inside the other", {"09:00 AM", "12:00 PM"}, "10:00 AM", "10:30 AM", true},
        {"encloses the other", {"10:00 AM", "10:30 AM"}, "09:00 AM", "12:00 PM", true},
        {"a short one wholly inside", {"09:01 AM", "09:04 AM"}, "09:00 AM", "09:20 AM", true},
        {"three minutes shared", {"09:00 AM", "10:00 AM"}, "08:00 AM", "09:03 AM", true},
        {"a single instant strictly inside", {"09:00 AM", "10:00 AM"}, "09:30 AM", "09:30 AM", true},
        {"a single instant at the start", {"09:00 AM", "10:00 AM"}, "09:00 AM", "09:00 AM", false},
        {"beside a single-instant timing", {"09:30 AM", "09:30 AM"}, "09:00 AM", "10:00 AM", false},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that the one stored span alone decides the outcome.
        cnn().exec(QStringLiteral("DELETE FROM ExTime"));
        addTiming(1, "I", c.stored[0], c.stored[1]);
        const exams::TimingEntry e{QStringLiteral("2"), QStringLiteral("II"), QString::fromLatin1(c.from),
                                   QString::fromLatin1(c.to)};
        // Number 2 is not in the table and goes with true; the check further down uses the stored
        // number 1 and goes with false.
        const auto refusal = exams::checkTiming(cnn(), e, true);
        EXPECT_EQ(refusal ? refusal->message : QString(),
                  c.refused ? QStringLiteral("Duplicate ExTime Timing Not Allowed ???") : QString())
            << c.what;
        // The timing's own stored span never counts against it.
        const exams::TimingEntry own{QStringLiteral("1"), QStringLiteral("I"), QString::fromLatin1(c.from),
                                     QString::fromLatin1(c.to)};
        EXPECT_FALSE(exams::checkTiming(cnn(), own, false).has_value()) << c.what;
    }
}

// Two desktops save overlapping timings at the same moment: one is saved, the other
// refused, whichever comes first.
TEST_F(ExamTimings, TwoDesktopsCannotBothSaveOverlappingTimings)
{
    // How the threads interleave differs from run to run, so the race is repeated, each time from
    // an empty table.
    for (int round = 0; round < 4; ++round) {
        cnn().exec(QStringLiteral("DELETE FROM ExTime"));
        // Each thread gets a connection of its own, as two desktops would have; cnn() is left for
        // the checks.
        db::Connection a = openSecond();
        db::Connection b = openSecond();
        std::atomic<int> ready{0};
        exams::ExamSaveOutcome outA, outB;
        // Each thread counts itself in and spins until the other has too, so the saves start
        // nearly together. Without the wait the first could finish before the second thread
        // exists, and nothing would be contested.
        auto run = [&ready](db::Connection &c, const exams::TimingEntry &e, exams::ExamSaveOutcome &out) {
            ++ready;
            while (ready.load() < 2) {
            }
            out = exams::saveTiming(c, e, true);
        };
        // The spans 09:00 to 11:00 and 10:00 to 12:00 share an hour, so the two cannot both stand.
        std::thread ta(run, std::ref(a),
                       exams::TimingEntry{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("09:00 AM"),
                                          QStringLiteral("11:00 AM")},
                       std::ref(outA));
        std::thread tb(run, std::ref(b),
                       exams::TimingEntry{QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("10:00 AM"),
                                          QStringLiteral("12:00 PM")},
                       std::ref(outB));
        // Both joins come before outA and outB are read, since the threads write them.
        ta.join();
        tb.join();
        const int saved = (outA.status == exams::ExamSaveOutcome::Saved) + (outB.status == exams::ExamSaveOutcome::Saved);
        EXPECT_EQ(saved, 1) << "round " << round << ": " << outA.error.toStdString() << " / " << outB.error.toStdString();
        // The outcome that was not saved, whichever thread it came from; the next checks want a
        // refusal with the overlap message, not an error.
        const exams::ExamSaveOutcome &lost = outA.status == exams::ExamSaveOutcome::Saved ? outB : outA;
        EXPECT_EQ(lost.status, exams::ExamSaveOutcome::Refused) << "round " << round << ": " << lost.error.toStdString();
        EXPECT_EQ(lost.refusal.message, "Duplicate ExTime Timing Not Allowed ???") << "round " << round;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExTime")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE Sno = 'ExTime*TIMINGS'")), 0)
            << "the turn is given back";
    }
}

// Under a German default locale the boxes still read AM and PM, the database holds
// times of day without a date, and the window shows them back as typed.
TEST_F(ExamTimings, TimesAreKeptWithoutADateWhateverTheLanguage)
{
    // A default-constructed QLocale takes the present default, so this copy must be made before
    // setDefault.
    const QLocale before;
    // Set before the window opens, so its boxes are built and filled under the German default.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QWidget *w = open(exams::kTimingMenuKey);
    ASSERT_NE(w, nullptr);
    // The colon and the space are left out, as the box's mask supplies them: 0215pm is stored as
    // 14:15:00. The name typed in small letters is stored in capitals.
    fill(w, {{"Text2", "iii"}, {"MaskEdBox1", "0215pm"}, {"MaskEdBox2", "0445pm"}});
    msgs->yes();
    accept(w);
    QLocale::setDefault(before);
    EXPECT_EQ(rows(QStringLiteral("SELECT ExTime, FromTime, ToTime, Tname FROM ExTime")),
              QStringList{"III|14:15:00|16:45:00|III[ 02:15 PM - 04:45 PM ]"});
    // Retyping the number calls the saved timing back, so the boxes show what was stored and not
    // what was left from typing.
    retype(find<QLineEdit>(w, "Text1"), QString());
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox1")->displayText(), "02:15 PM");
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox2")->displayText(), "04:45 PM");
    // A stored timing is on show at this point, and still the button does not turn to a modify
    // caption.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept") << "the timing window's caption never changes";
}

} // namespace
