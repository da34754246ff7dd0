// The criteria window: option lists, ticks, type-ahead, narrowing, remembered choices,
// and what a report does with the answer.
#include "PickTest.h"
#include "picklists/Criteria.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QLabel>

using namespace raridi;
using namespace raridi::picklists;
using namespace raridi::test;

namespace {

// The characters of column 0 in the window's grids: boxes go with Mode 1, where each row is ticked
// by itself, circles with Mode 2, where one row at a time is chosen. Column 1 holds the same state
// as 1 or 0.
const QString kBoxEmpty = QString::fromUtf8("\u2610");
const QString kBoxTicked = QString::fromUtf8("\u2611");
const QString kCircleEmpty = QString::fromUtf8("\u25CB");
const QString kCircleFilled = QString::fromUtf8("\u25C9");

// Adds classes, sections and students to the connection of PickFixture. The codes 1 to 5 follow
// the order of the class names, so a list ordered by Classcode has class n in row n, and the tests
// pick classes that way. Class 4 has an apostrophe in its name and no section.
class CriteriaWindow : public PickFixture {
protected:
    void SetUp() override
    {
        PickFixture::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript("CREATE TABLE TClass (Classcode INTEGER, Class VARCHAR(50));"
                         "CREATE TABLE TSection (Sectioncode INTEGER, Section VARCHAR(20), Classcode INTEGER);"
                         "CREATE TABLE TStudent (Name VARCHAR(50), Class VARCHAR(50), Classcode INTEGER)");
        const char *classes[] = {"NURSERY", "CLASS I", "CLASS II", "ST. MARY'S", "CLASS IV"};
        for (int i = 0; i < 5; ++i)
            cnn().exec("INSERT INTO TClass (Classcode, Class) VALUES (?, ?)", {i + 1, QString(classes[i])});
        // A braced list is evaluated from left to right, so code++ has taken effect when the name
        // is built: the first section has code 1 and the name SEC 1-2. The seven rows are one each
        // for classes 1 and 2, two for class 3 and three for class 5.
        int code = 1;
        for (int c : {1, 2, 3, 3, 5, 5, 5})
            cnn().exec("INSERT INTO TSection (Sectioncode, Section, Classcode) VALUES (?, ?, ?)",
                       {code++, QString("SEC %1-%2").arg(c).arg(code), c});
        cnn().exec("INSERT INTO TStudent VALUES ('ANNA', 'ST. MARY''S', 4)");
        cnn().exec("INSERT INTO TStudent VALUES ('BABLU', 'CLASS I', 2)");
    }
    // Joins the picture of each row to its 1 or 0, so that one comparison fails if the two
    // disagree. Row 0 is the heading.
    static QStringList ticks(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + g->TextMatrix(r, 1);
        return out;
    }
    // Column 2 is the first column of the source and column 3 the second, because the picture and
    // the tick take columns 0 and 1.
    static QStringList texts(ui::FlexGrid *g, int col = 2)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
    static CriteriaParams classesAndSections()
    {
        CriteriaParams p;
        p.Source1 = "Select Class, Classcode From TClass Order By Classcode";
        p.Headers1 = "CLASS,CODE";
        p.Widths1 = "3500,1";
        p.Mode1 = 1;
        // The part after :: is the link by which ticks in the first list narrow this one. The
        // class code has no heading here, but it is in column 3.
        p.Source2 = "Select Section, Classcode From TSection Order By Sectioncode::1=1";
        p.Headers2 = "SECTION";
        p.Mode2 = 1;
        return p;
    }
};

} // namespace

TEST(CriteriaOptionLists, MarkersAndTheCursorRow)
{
    struct Case {
        const char *source;
        QStringList texts;
        QStringList ticks;
        int cursor;
    };
    // |SL| ticks its row and |CURP| puts the cursor there; a cursor of 0 means that no item asked
    // for it. Blanks before a marker and at the end of an item go, but a blank after the marker
    // stays, as in " X". One marker is read per item, so in the third case |CURP| remains text and
    // moves nothing. With two |CURP| items the later one wins. An empty item keeps its row, while
    // an empty list gives no rows.
    const Case cases[] = {
        {"|SL|CONTINUED,|CURP|NOT CONTINUED,STOPPED", {"CONTINUED", "NOT CONTINUED", "STOPPED"}, {"1", "0", "0"}, 2},
        {"  |SL| X  ,Y", {" X", "Y"}, {"1", "0"}, 0},
        {"|SL||CURP|Z", {"|CURP|Z"}, {"1"}, 0},
        {"|CURP|A,|CURP|B,C", {"A", "B", "C"}, {"0", "0", "0"}, 2},
        {"A,,B", {"A", "", "B"}, {"0", "0", "0"}, 0},
        {"", {}, {}, 0},
    };
    for (const auto &c : cases) {
        const CriteriaGrid g = fillFromOptionList(c.source, 1);
        QStringList texts, ticks;
        for (int r = 1; r < g.Rows(); ++r) {
            texts << g.TextMatrix(r, 2);
            ticks << g.TextMatrix(r, 1);
        }
        EXPECT_EQ(texts, c.texts) << c.source;
        EXPECT_EQ(ticks, c.ticks) << c.source;
        EXPECT_EQ(g.cursorRow, c.cursor) << c.source;
    }
}

TEST(CriteriaOptionLists, TickListsGoBackByPosition)
{
    CriteriaGrid g = fillFromOptionList("A,B,C", 1);
    // The list is longer than the grid: its first three entries go to rows 1 to 3 and the last two
    // are dropped.
    ApplySavedTicks(g, "1,0,1,1,1");
    EXPECT_EQ(GetGridTickList(g), "1,0,1");
    // A shorter list changes just the rows it reaches. Row 1 is set to 0, and row 3 keeps its tick
    // from the call before, which gives 0,0,1.
    ApplySavedTicks(g, "0");
    EXPECT_EQ(GetGridTickList(g), "0,0,1");
    EXPECT_EQ(GetGridTickList(fillFromOptionList("", 1)), "");
    EXPECT_EQ(g.chosenValues(), (QStringList{"C"}));
    ApplySavedTicks(g, "0,0,0");
    EXPECT_EQ(g.chosenValues(), (QStringList{"A", "B", "C"})); // nothing ticked: every row
}

TEST_F(CriteriaWindow, OpensOnTheCursorRowAndTicksWithTheKeys)
{
    CriteriaParams p;
    p.Source1 = "|SL|ONE,|CURP|TWO,THREE,FOUR";
    p.IsList1 = 1;
    p.Mode1 = 1;
    p.Source2 = "|CURP|ALL,PENDING,RETURNED";
    p.IsList2 = 1;
    p.Mode2 = 2;
    QStringList seen;
    // The steps must be queued before ShowCriteriaWindow(), which does not return until the window
    // closes. They run inside that call, so they can capture the test's locals by reference and
    // leave results there for the checks after it.
    onModal([&](QWidget *w) {
        ui::FlexGrid *g1 = gridOf(w, "MSHFlexGrid1");
        ui::FlexGrid *g2 = gridOf(w, "MSHFlexGrid2");
        EXPECT_EQ(g1->Row(), 2);
        EXPECT_EQ(g1->Col(), 2);
        EXPECT_EQ(g1->RowHeight(0), 1);
        EXPECT_EQ(ticks(g1), (QStringList{kBoxTicked + "1", kBoxEmpty + "0", kBoxEmpty + "0", kBoxEmpty + "0"}));
        struct Key { int key; Qt::KeyboardModifiers mods; const char *after; };
        // Each line starts from the state the one before it left, so the order counts. The grid
        // opens with 1,0,0,0 and the cursor on row 2: Space turns that row on and off again,
        // Shift+F3 reverses all rows to 0,1,1,1, Alt+F3 does nothing, Ctrl+F3 clears all and plain
        // F3 ticks all.
        const Key keys[] = {
            {Qt::Key_Space, Qt::NoModifier, "1,1,0,0"},
            {Qt::Key_Space, Qt::NoModifier, "1,0,0,0"},
            {Qt::Key_F3, Qt::ShiftModifier, "0,1,1,1"},
            {Qt::Key_F3, Qt::AltModifier, "0,1,1,1"},
            {Qt::Key_F3, Qt::ControlModifier, "0,0,0,0"},
            {Qt::Key_F3, Qt::NoModifier, "1,1,1,1"},
        };
        for (const auto &k : keys) {
            QTest::keyClick(g1, Qt::Key(k.key), k.mods);
            QStringList t;
            for (int r = 1; r < g1->Rows(); ++r)
                t << g1->TextMatrix(r, 1);
            EXPECT_EQ(t.join(','), k.after) << k.key << " " << int(k.mods);
            EXPECT_EQ(g1->CellBackColor(), QColor(0, 255, 0));
        }
        // option circles: one dot; F3 changes nothing
        QTest::keyClick(g2, Qt::Key_Space);
        QTest::keyClick(g2, Qt::Key_Down);
        QTest::keyClick(g2, Qt::Key_Space);
        // A second Space on a filled circle leaves it filled, where in a list of boxes it would
        // clear the tick. Row 1 was chosen first, so the result also shows that choosing row 2
        // empties row 1.
        QTest::keyClick(g2, Qt::Key_Space);
        QTest::keyClick(g2, Qt::Key_F3);
        seen = ticks(g2);
        find<QPushButton>(w, "Command1")->click();
    }, "VQ_FrmCusparty");
    const CriteriaResult r = ShowCriteriaWindow(p);
    ASSERT_TRUE(r);
    EXPECT_EQ(seen, (QStringList{kCircleEmpty + "0", kCircleFilled + "1", kCircleEmpty + "0"}));
    EXPECT_EQ(r.grid(2).tickedPosition(), 2); // PENDING
    EXPECT_EQ(r.grid(1).chosenValues().size(), 4);
}

TEST_F(CriteriaWindow, RejectLeavesEveryGridEmpty)
{
    onModal([&](QWidget *w) { find<QPushButton>(w, "Command2")->click(); }, "VQ_FrmCusparty");
    const CriteriaResult r = ShowCriteriaWindow(classesAndSections());
    EXPECT_FALSE(r);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(r.grid(n).Rows(), 1);
}

TEST_F(CriteriaWindow, NarrowingFollowsTheTicksOfTheGridBefore)
{
    QStringList afterTick, afterNone, empty;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g1 = gridOf(w, "MSHFlexGrid1");
        ui::FlexGrid *g2 = gridOf(w, "MSHFlexGrid2");
        EXPECT_EQ(g2->Rows(), 8); // every section to begin with
        g1->setCurrentCell(3, 2);
        QTest::keyClick(g1, Qt::Key_Space); // class code 3
        g1->setCurrentCell(5, 2);
        QTest::keyClick(g1, Qt::Key_Space); // class code 5
        // The second list is refilled as soon as a tick changes. Class 3 brings two sections and
        // class 5 three, hence 3,3,5,5,5.
        afterTick = texts(g2, 3);
        QTest::keyClick(g1, Qt::Key_F3, Qt::ControlModifier); // none ticked: all classes
        afterNone = texts(g2, 3);
        // Ctrl+F3 has cleared the two earlier ticks, so class 4 is now the only one ticked.
        // Without that step the sections of classes 3 and 5 would still be listed.
        g1->setCurrentCell(4, 2);
        QTest::keyClick(g1, Qt::Key_Space); // a class without sections
        empty << QString::number(g2->Rows());
        find<QPushButton>(w, "Command1")->click();
    }, "VQ_FrmCusparty");
    const CriteriaResult r = ShowCriteriaWindow(classesAndSections());
    EXPECT_EQ(afterTick, (QStringList{"3", "3", "5", "5", "5"}));
    EXPECT_EQ(afterNone.size(), 7);
    EXPECT_EQ(empty, (QStringList{"1"})); // an empty grid, no stale row to tick
    EXPECT_EQ(r.grid(2).Rows(), 1);
    EXPECT_EQ(r.grid(2).chosenRows().size(), 0u);
}

TEST_F(CriteriaWindow, ALinkThatCannotActNarrowsNothing)
{
    // No class has all seven sections, so a link that did act would bring the count below 8, which
    // is the heading and every section.
    for (const char *link : {"0=1", "1=0", "1", "x=y"}) {
        CriteriaParams p = classesAndSections();
        p.Source2 = QString("Select Section, Classcode From TSection::") + link;
        int rows = 0;
        onModal([&](QWidget *w) {
            ui::FlexGrid *g1 = gridOf(w, "MSHFlexGrid1");
            QTest::keyClick(g1, Qt::Key_Space);
            rows = gridOf(w, "MSHFlexGrid2")->Rows();
            find<QPushButton>(w, "Command1")->click();
        }, "VQ_FrmCusparty");
        ShowCriteriaWindow(p);
        EXPECT_EQ(rows, 8) << link;
    }
}

TEST_F(CriteriaWindow, AClassWithAnApostropheReachesTheReportIntact)
{
    onModal([&](QWidget *w) {
        ui::FlexGrid *g1 = gridOf(w, "MSHFlexGrid1");
        QTest::keyClicks(g1, "st."); // (a blank would tick as well as search)
        EXPECT_EQ(currentText(g1, 2), "ST. MARY'S");
        QTest::keyClick(g1, Qt::Key_Space);
        find<QPushButton>(w, "Command1")->click();
    }, "VQ_FrmCusparty");
    const CriteriaResult r = ShowCriteriaWindow(classesAndSections());
    ASSERT_TRUE(r);
    // inTexts() puts a ? into the SQL and the value into params, so the apostrophe of ST. MARY'S
    // stays out of the statement. The two belong together and must go into the same query.
    const InList byName = r.grid(1).inTexts(2);
    EXPECT_EQ(byName.sql, "IN (?)");
    auto rs = cnn().query("SELECT Name FROM TStudent WHERE Class " + byName.sql, byName.params);
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text(0), "ANNA");
    EXPECT_FALSE(rs.next());
    const InList byCode = r.grid(1).inNumbers(3);
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM TStudent WHERE Classcode " + byCode.sql, byCode.params).toInt(), 1);
}

TEST_F(CriteriaWindow, TypeAheadAndFocusMoves)
{
    CriteriaParams p = classesAndSections();
    p.Source2.clear();
    p.Mode2 = 0;
    p.Source3 = "A,B";
    p.IsList3 = 1;
    p.Mode3 = 1;
    p.AskPrompt = "ATTENDANCE DATE";
    p.CheckCaption = "STUDENTS NOT IN RARIDI CURRENTLY";
    QStringList seen;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g1 = gridOf(w, "MSHFlexGrid1");
        auto *label = find<QLabel>(w, "Label5");
        QTest::keyClicks(g1, "cla");
        seen << currentText(g1, 2) << label->text();
        QTest::keyClicks(g1, "ss i");
        seen << label->text() << currentText(g1, 2);
        QTest::keyClick(g1, Qt::Key_Backspace);
        seen << label->text();
        // No class begins with CLASS Q, so the cursor stays on the last row that matched.
        QTest::keyClicks(g1, "q");
        seen << currentText(g1, 2);
        // The search text is at most seven characters long here, CLASS Q, so eight strokes also
        // send a Backspace to an empty search.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(g1, Qt::Key_Backspace);
        // The source orders by code, with NURSERY first. Typing has sorted the rows by their text,
        // and they stay sorted when the search is empty again, so row n no longer means class n.
        seen << texts(g1).join('|');
        // Esc moves on to the next shown grid, Enter from the last grid to the asked value
        QTest::keyClick(g1, Qt::Key_Escape);
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        seen << QApplication::focusWidget()->objectName();
        auto *text1 = find<QLineEdit>(w, "Text1");
        QTest::keyClicks(text1, "abc1");
        QTest::keyClick(text1, Qt::Key_Return);
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // nothing on a button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }, "VQ_FrmCusparty");
    const CriteriaResult r = ShowCriteriaWindow(p);
    ASSERT_TRUE(r);
    EXPECT_EQ(seen, (QStringList{"CLASS I", "CLA", "CLASS I", "CLASS I", "CLASS ", "CLASS I",
                                 "CLASS I|CLASS II|CLASS IV|NURSERY|ST. MARY'S", "MSHFlexGrid3", "Text1",
                                 "Check1", "Command1"}));
    EXPECT_EQ(r.text, "ABC1");
    EXPECT_TRUE(r.checked);
}

TEST_F(CriteriaWindow, ClickInThePictureColumn)
{
    onModal([&](QWidget *w) {
        ui::FlexGrid *g1 = gridOf(w, "MSHFlexGrid1");
        clickCell(g1, 0, 0); // the heading: select all
        EXPECT_EQ(texts(g1, 1).join(','), "1,1,1,1,1");
        clickCell(g1, 2, 0); // a row: untick it
        // Had this click counted as a tick, row 3 would be off as well and the list would read
        // 1,0,0,1,1.
        clickCell(g1, 3, 2); // a data cell: nothing
        find<QPushButton>(w, "Command1")->click();
    }, "VQ_FrmCusparty");
    const CriteriaResult r = ShowCriteriaWindow(classesAndSections());
    EXPECT_EQ(GetGridTickList(r.grid(1)), "1,0,1,1,1");
    EXPECT_EQ(r.grid(2).Rows(), 1 + 6); // narrowed to the ticked classes 1, 3, 4, 5: 1 + 2 + 0 + 3 sections
}

TEST_F(CriteriaWindow, RemembersTheChoiceOfAReport)
{
    CriteriaParams p;
    p.Source1 = "A,B,C";
    p.IsList1 = 1;
    p.Mode1 = 1;
    p.AskPrompt = "BILLS";
    p.CheckCaption = "WITH HEADER";
    p.ReportName = "FEE REGISTER";
    p.ReportNo = 7;
    p.KeepGrid1 = 1;
    p.KeepText = 1;
    p.KeepCheck = 1;
    // Gives one string per stored row, so a second row for the same report name and number would
    // show up as a second string.
    auto stored = [&] {
        auto rs = cnn().query("SELECT Grid1, Textvalue, Checkbox FROM Cusparty WHERE ReportName = ? AND cuspartyno = ?",
                              {p.ReportName, p.ReportNo});
        QStringList out;
        while (rs.next())
            out << rs.text(0) + "|" + rs.text(1) + "|" + rs.text(2);
        return out;
    };
    // First run: nothing remembered yet.
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        EXPECT_EQ(texts(g, 1).join(','), "0,0,0");
        QTest::keyClick(g, Qt::Key_Space);
        g->setCurrentCell(3, 2);
        QTest::keyClick(g, Qt::Key_Space);
        QTest::keyClicks(find<QLineEdit>(w, "Text1"), "2");
        find<QCheckBox>(w, "Check1")->setChecked(true);
        find<QPushButton>(w, "Command1")->click();
    }, "VQ_FrmCusparty");
    ShowCriteriaWindow(p);
    EXPECT_EQ(stored(), (QStringList{"1,0,1|2|1"}));

    // Second run: restored; changed and rejected, the stored row stays.
    QStringList restored;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        restored << texts(g, 1).join(',') << find<QLineEdit>(w, "Text1")->text()
                 << (find<QCheckBox>(w, "Check1")->isChecked() ? "on" : "off");
        QTest::keyClick(g, Qt::Key_F3);
        find<QPushButton>(w, "Command2")->click();
    }, "VQ_FrmCusparty");
    ShowCriteriaWindow(p);
    EXPECT_EQ(restored, (QStringList{"1,0,1", "2", "on"}));
    EXPECT_EQ(stored(), (QStringList{"1,0,1|2|1"}));

    // Keep flags of -1 count for nothing: neither restored nor saved.
    CriteriaParams q = p;
    // q names the same report as p, whose stored row holds 1,0,1. If -1 were taken for true, the
    // window would open with those ticks, and accepting it after F3 would store 1,1,1.
    q.KeepGrid1 = q.KeepText = q.KeepCheck = -1;
    onModal([&](QWidget *w) {
        restored = {texts(gridOf(w), 1).join(',')};
        QTest::keyClick(gridOf(w), Qt::Key_F3);
        find<QPushButton>(w, "Command1")->click();
    }, "VQ_FrmCusparty");
    ShowCriteriaWindow(q);
    EXPECT_EQ(restored, (QStringList{"0,0,0"}));
    EXPECT_EQ(stored(), (QStringList{"1,0,1|2|1"}));
}

TEST_F(CriteriaWindow, FittingTheGrids)
{
    auto twips = [&](QWidget *g) {
        return QRect(ui::pixelsToTwipsX(g->x(), g), ui::pixelsToTwipsY(g->y(), g), ui::pixelsToTwipsX(g->width(), g),
                     ui::pixelsToTwipsY(g->height(), g));
    };
    // Pixels are whole, so a place turned back into twips can be slightly off. At 96 dots per inch
    // a pixel is 1440 / 96 = 15 twips, the margin allowed here.
    auto near = [](QRect a, QRect b) {
        return std::abs(a.x() - b.x()) <= 15 && std::abs(a.y() - b.y()) <= 15 && std::abs(a.width() - b.width()) <= 15
            && std::abs(a.height() - b.height()) <= 15;
    };
    struct Case {
        std::vector<int> grids;
        std::vector<QRect> places;
    };
    // Grids 1 and 2 stand side by side, with 3 and 4 below them. Two widths of 3975 and a gap of
    // 45 make 7995; heights of 2895 and 1755 and the same gap make 4695. Grid 1 takes the free
    // room when its neighbours are not shown, but {2, 4} stays in the right half, and in {1, 2, 3}
    // grid 3 keeps half the width although grid 4 is not there.
    const Case cases[] = {
        {{1}, {QRect(60, 360, 7995, 4695)}},
        {{1, 2}, {QRect(60, 360, 3975, 4695), QRect(4080, 360, 3975, 4695)}},
        {{1, 3}, {QRect(60, 360, 7995, 2895), QRect(60, 3300, 7995, 1755)}},
        {{2, 4}, {QRect(4080, 360, 3975, 2895), QRect(4080, 3300, 3975, 1755)}},
        {{1, 2, 3}, {QRect(60, 360, 3975, 2895), QRect(4080, 360, 3975, 2895), QRect(60, 3300, 3975, 1755)}},
    };
    for (const auto &c : cases) {
        CriteriaParams p;
        p.FitGrids = 1;
        for (int n : c.grids) {
            QString *src[] = {&p.Source1, &p.Source2, &p.Source3, &p.Source4};
            int *isList[] = {&p.IsList1, &p.IsList2, &p.IsList3, &p.IsList4};
            int *mode[] = {&p.Mode1, &p.Mode2, &p.Mode3, &p.Mode4};
            *src[n - 1] = "X,Y";
            *isList[n - 1] = 1;
            *mode[n - 1] = 1;
        }
        std::vector<QRect> places;
        onModal([&](QWidget *w) {
            for (int n : c.grids)
                places.push_back(twips(gridOf(w, QString("MSHFlexGrid%1").arg(n))));
            find<QPushButton>(w, "Command1")->click();
        }, "VQ_FrmCusparty");
        ShowCriteriaWindow(p);
        // Stops the test on a wrong count, as the loop below reads both lists by the same index.
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_TRUE(near(places[i], c.places[i])) << "grids " << c.grids.size() << " #" << i;
    }
}
