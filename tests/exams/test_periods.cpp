// The class periods through their two windows: the checks of a save with the times
// and names, a period used by a timetable, the pop-up handing its period to the
// timetable's period box, and the F2 list.

#include "TimetableFixture.h"

#include "exams/FrmPeriodmaster.h"
#include "exams/ModPeriodmaster.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Drives the period windows over the three periods the base set-up stores, numbered 1 to 3. The
// tests rely on those numbers and times, so a change to the stored periods changes the expected
// next number, the clashes and the row counts below.
class Periods : public test::TimetableTest {
protected:
    QWidget *openPeriods() { return open(exams::kPeriodMenuKey); }
    // The boxes typed, Accept (answered Yes); what the clerk was told.
    QStringList save(QWidget *w, const QString &number, const QString &name, const QString &from, const QString &to,
                     bool asked = true)
    {
        // Times are typed as bare digits with AM or PM, as in "1000AM"; the box supplies the colon
        // and the blank, giving 10:00 AM.
        fill(w, {{"Text1", number}, {"Text2", name}, {"MaskEdBox1", from}, {"MaskEdBox2", to}});
        // Drops what earlier saves were told, so the returned list holds this save's messages
        // alone.
        msgs->clear();
        // A save refused by a check never reaches the question, so the caller passes false and no
        // Yes is queued for it.
        if (asked)
            msgs->yes();
        accept(w);
        return msgs->texts();
    }
};

// One window and one database serve the whole test, so the order matters: periods 4, 5, 6 and 7
// are each stored on the way and can clash with what is tried after them.
TEST_F(Periods, TheChecksOfASave)
{
    QWidget *w = openPeriods();
    ASSERT_NE(w, nullptr);
    // Periods 1 to 3 are stored, so the window offers 4 and, as that is a new number, its button
    // reads Accept.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "4");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text2"));
    // Hides the fixture's accept() inside this test body. The saves are not affected, because they
    // go through save(), which still calls the method.
    const QString accept = QStringLiteral("Accept  !!!\rAre you Sure ?");
    // Stored: 1ST 08:00-08:40, 2ND 08:40-09:20, 3RD 09:20-10:00.
    const struct {
        // Times that only touch do not clash: 10:00 to 10:40 starts as 3RD ends and is stored,
        // while 08:35 to 09:20 takes the last five minutes of 1ST and all of 2ND and is refused.
        // Equal times pass, since 12:00 is not less than 12:00. An impossible hour such as 25:00
        // gets the message about the order of the times, not one of its own.
        const char *what;
        const char *number, *name, *from, *to;
        const char *message; // "" saved
    } cases[] = {
        {"no number", "", "4TH", "1000AM", "1040AM", "Please Enter Period No. !!!"},
        {"zero", "0", "4TH", "1000AM", "1040AM", "Period No. Cannot be Zero"},
        {"zeros", "00", "4TH", "1000AM", "1040AM", "Period No. Cannot be Zero"},
        {"no name", "4", " ", "1000AM", "1040AM", "Please Enter Period Name !!!"},
        {"a name of another period", "4", "1st", "1000AM", "1040AM", "Duplicate Period Name Not Allowed"},
        {"no from time", "4", "4TH", "", "1040AM", "Please Enter From Time ???"},
        {"no to time", "4", "4TH", "1000AM", "", "Please Enter To Time ???"},
        {"to before from", "4", "4TH", "1040AM", "1000AM", "To Time Cannot Be Less Than From Time ???"},
        {"an impossible time", "4", "4TH", "2500AM", "1040AM", "To Time Cannot Be Less Than From Time ???"},
        {"inside 2ND", "4", "4TH", "0835AM", "0920AM", "Duplicate Period Timing Not Allowed ???"},
        {"touching 3RD", "4", "4TH", "1000AM", "1040AM", ""},
        {"touching 1ST before it", "5", "0TH", "0720AM", "0800AM", ""},
        {"equal times", "6", "LNC", "1200PM", "1200PM", ""},
    };
    for (const auto &c : cases) {
        // An empty expected message marks a save that should go through, and only then is a Yes
        // queued.
        const QStringList said = save(w, QString::fromLatin1(c.number), QString::fromLatin1(c.name),
                                      QString::fromLatin1(c.from), QString::fromLatin1(c.to), !*c.message);
        if (*c.message)
            EXPECT_EQ(said, QStringList{QString::fromLatin1(c.message)}) << c.what;
        else
            EXPECT_EQ(said, QStringList{accept}) << c.what;
    }
    // Exactly three rows past number 3 show that the refused cases stored nothing. Pname is put
    // together from the name and both times.
    EXPECT_EQ(rows(QStringLiteral("SELECT Periodno, [Period], Pname FROM [Period] WHERE Periodno > 3 ORDER BY Periodno")),
              (QStringList{"4|4TH|4TH[ 10:00 AM - 10:40 AM ]", "5|0TH|0TH[ 07:20 AM - 08:00 AM ]",
                           "6|LNC|LNC[ 12:00 PM - 12:00 PM ]"}));
    // The full list is compared, so a refused save that left an audit row would fail here.
    EXPECT_EQ(auditRows(), (QStringList{"Period|4|Created", "Period|5|Created", "Period|6|Created"}));
    // A short period between two sampling instants of the other is still found.
    EXPECT_EQ(save(w, QStringLiteral("7"), QStringLiteral("SHT"), QStringLiteral("1101AM"), QStringLiteral("1104AM")),
              QStringList{accept});
    // Period 7 now holds 11:01 to 11:04, and 11:00 to 11:04 encloses it. Neither of the new
    // period's ends falls strictly inside the stored one, so a check of the end points alone could
    // miss the clash.
    EXPECT_EQ(save(w, QStringLiteral("8"), QStringLiteral("LNG"), QStringLiteral("1100AM"), QStringLiteral("1104AM"), false),
              QStringList{"Duplicate Period Timing Not Allowed ???"});
    // A stored period renamed keeps its own times.
    EXPECT_EQ(save(w, QStringLiteral("2"), QStringLiteral("2nd"), QStringLiteral("0840AM"), QStringLiteral("0920AM")),
              QStringList{"Modify  !!!\rAre you Sure ?"});
    // The save of 08:40 to 09:20 passed although period 2 already holds those times, so a period
    // is not compared with itself.
    EXPECT_EQ(auditRows().last(), QStringLiteral("Period|2|Modified"));
    test::saveScreenshot(w, QStringLiteral("FrmPeriodmaster1"));
}

TEST_F(Periods, ANumberHeldElsewhereIsRefusedOnLeavingAndAtAccept)
{
    // Stands for another computer holding number 4. The row must be in place before the window
    // opens, because the window then passes over 4 and offers 5.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('[Period]4', '[Period]', 'Periodno', '4', 'DESK-B', 'RUN-B')"));
    QWidget *w = openPeriods();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "5");
    msgs->clear();
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("4"));
    // Tab makes the box check its number; the refusal names the holder and puts the focus back.
    QTest::keyClick(find<QLineEdit>(w, "Text1"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"No 4 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text1"));
    // Accept as its access key presses it, the focus left in the number box.
    find<QLineEdit>(w, "Text2")->setText(QStringLiteral("4TH"));
    // The text is set directly, so it is written in the box's finished form, and the focus does
    // not move out of the number box.
    find<QLineEdit>(w, "MaskEdBox1")->setText(QStringLiteral("10:00 AM"));
    find<QLineEdit>(w, "MaskEdBox2")->setText(QStringLiteral("10:40 AM"));
    msgs->clear();
    // No Yes is queued: the held number is refused before the question is asked, and the count
    // below stays at the three stored periods.
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList{"No 4 Reserved By DESK-B"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Period]")), 3);
}

TEST_F(Periods, AUsedPeriodStaysAndADeletedOneComesBackChecked)
{
    // Stores a timetable that uses period 1, which is what makes the deletes below fail.
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 1, 1, 1}});
    EXPECT_EQ(exams::deletePeriod(cnn(), QStringLiteral("1")).status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Period] WHERE Periodno = 1")), 1);
    QWidget *w = openPeriods();
    ASSERT_NE(w, nullptr);
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("1"));
    msgs->clear();
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    // The first text is the question and the second the refusal. The size has to be asserted,
    // because the next line reads the second entry.
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts()[1].contains(QStringLiteral("Time-Table"))) << msgs->texts()[1].toStdString();
    // Period 3 is free: deleted into the bin; a period over its times meanwhile keeps it
    // from coming back.
    ASSERT_EQ(exams::deletePeriod(cnn(), QStringLiteral("3")).status, masters::DeleteOutcome::Deleted);
    EXPECT_EQ(recycled(), QStringList{"[Period]|3|CLASS-PERIOD"});
    // The newest bin entry has the highest Sno, so this picks the period deleted just above.
    const qint64 bin = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    // 09:30 to 09:50 lies inside the 09:20 to 10:00 that period 3 held, so the restore that
    // follows would make two periods overlap.
    ASSERT_EQ(exams::savePeriod(cnn(), {QStringLiteral("9"), QStringLiteral("NEW"), QStringLiteral("09:30 AM"),
                                        QStringLiteral("09:50 AM")},
                                true)
                  .status,
              exams::ExamSaveOutcome::Saved);
    EXPECT_NE(tools::restoreRecycleEntry(cnn(), bin).status, tools::RestoreOutcome::Restored);
    // Plain SQL frees the times without going through deletePeriod(). The same bin number is then
    // tried again, so the refused restore must have left its entry in the bin.
    cnn().exec(QStringLiteral("DELETE FROM [Period] WHERE Periodno = 9"));
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Period] WHERE Periodno = 3")), 1);
}

// The timetable's period "+": the pop-up saves two periods; the last one goes into the
// period box. F2 in the pop-up lists every period.
TEST_F(Periods, ThePopUpHandsItsPeriodToTheTimetable)
{
    QWidget *t = openTimetable();
    ASSERT_NE(t, nullptr);
    QStringList listed;
    // The steps are set up before the "+" is clicked, because that click does not return until the
    // pop-up closes. They run while it is open and fill the list that is checked afterwards.
    test::whenModal(QStringLiteral("FrmPeriodmaster"), [&](QWidget *p) {
        test::saveScreenshot(p, QStringLiteral("FrmPeriodmaster"));
        // 5TH starts at 10:40, just as 4TH ends, so the second save does not clash with the first.
        // Each save needs its own Yes.
        for (const auto &[n, name, from, to] : {std::tuple{"4", "4TH", "1000AM", "1040AM"},
                                                std::tuple{"5", "5TH", "1040AM", "1120AM"}}) {
            fill(p, {{"Text1", n}, {"Text2", name}, {"MaskEdBox1", from}, {"MaskEdBox2", to}});
            msgs->yes();
            find<QPushButton>(p, "Command2")->click();
            test::settle();
        }
        auto *number = find<QLineEdit>(p, "Text1");
        number->setFocus();
        QTest::keyClick(number, Qt::Key_F2);
        test::settle();
        EXPECT_TRUE(find<QGroupBox>(p, "Frame10")->isVisible());
        // Keeps the first two columns, so a row is compared as "1|1ST" and its times are left out.
        for (const QString &row : gridRows(find<ui::FlexGrid>(p, "MSHFlexGrid3")))
            listed << row.section(QLatin1Char('|'), 0, 1);
        QTest::keyClick(find<ui::FlexGrid>(p, "MSHFlexGrid3"), Qt::Key_Escape);
        // Answers the question that closing asks; the pop-up has to close for the timetable's
        // click to return.
        msgs->yes();
        find<QPushButton>(p, "Command4")->click();
    });
    find<QPushButton>(t, "Command7")->click();
    test::settle();
    EXPECT_EQ(listed, (QStringList{"1|1ST", "2|2ND", "3|3RD", "4|4TH", "5|5TH"}));
    // The box shows the period's full name with its times and the code box its number. Both belong
    // to period 5, the last saved, and not to 4.
    EXPECT_EQ(find<QLineEdit>(t, "Text13")->text(), "5TH[ 10:40 AM - 11:20 AM ]");
    EXPECT_EQ(find<QLineEdit>(t, "Text7")->text(), "5");
    // The timetable window is still open and may hold a number of its own, so only reservations
    // with PERIOD in their key are counted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE upper(Sno) LIKE ?"), {QStringLiteral("%PERIOD%")}), 0)
        << "the pop-up gave its number back";
}

} // namespace
