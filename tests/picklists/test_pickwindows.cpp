// The four pick windows driven by their keys: the two families and their differences.
#include "PickTest.h"
#include "picklists/PickLists.h"
#include "support/ScreenSteps.h"

#include <QLabel>
#include <QScreen>

using namespace raridi;
using namespace raridi::picklists;
using namespace raridi::test;

namespace {

// The colour of the current cell tells the families apart: orange in the main lists, green in the
// framework's. Orange also serves below as the sign that a row has really been chosen and is not
// merely current.
const QColor kOrange(255, 192, 128);
const QColor kGreen(0, 255, 0);
// Ordered by code, which is the order of insertion: KOLKATA, RANCHI, RAIPUR. Sorted by name,
// RAIPUR comes before RANCHI, so the tests can see whether a window has sorted its rows or kept
// the query's order.
const QString kCitySql = "Select City As B From TCity Order By Citycode";

class PickWindows : public PickFixture {
protected:
    void SetUp() override
    {
        PickFixture::SetUp();
        if (IsSkipped())
            return;
        cnn().exec("CREATE TABLE TCity (Citycode INTEGER, City VARCHAR(50), State VARCHAR(50))");
        addCities({"KOLKATA", "RANCHI", "RAIPUR"});
    }
    void addCities(const QStringList &names)
    {
        for (const QString &n : names) {
            // The code is the row count plus one, so codes run on from 1 in the order the names
            // are added. This stays free of duplicates because the tests empty the table rather
            // than delete single rows.
            const int code = cnn().scalar("SELECT COUNT(*) FROM TCity").toInt() + 1;
            cnn().exec("INSERT INTO TCity (Citycode, City, State) VALUES (?, ?, ?)", {code, n, "STATE " + n});
        }
    }

    // Opens the list of one kind from Text1 with Text2 as the next control.
    PickResult open(const QString &kind)
    {
        // The kind is also the name by which onModal waits for the window, so the strings must
        // match on both sides. A kind not named in these branches falls through to the paged
        // multi-column list.
        if (kind == "FrmSelection")
            return ShowPickList(text1, kCitySql, "CITY LIST", text2);
        if (kind == "FrmMultiColSelection")
            return ShowMultiColumnPickList(text1, "Select City, Citycode, State From TCity", text2, "CITY,CODE,STATE",
                                           "3000,1000,2000", "1,7,1", 0, 0);
        if (kind == "VQ_FrmSelection")
            return ShowPagedPickList(text1, kCitySql, "CITY LIST", common::Cnn(), text2);
        // No return column is set here, and the city still comes back in the box, so the first
        // column is what a caller gets by default.
        PagedMultiColumnPick a;
        a.TargetBox = text1;
        a.ListQuery = "Select City, Citycode, State From TCity";
        a.NextControl = text2;
        a.Headers = "CITY,CODE,STATE";
        a.ListTitle = "LIST OF CITIES";
        return ShowPagedMultiColumnPickList(a);
    }
};

const char *const kKinds[] = {"FrmSelection", "FrmMultiColSelection", "VQ_FrmSelection", "VQ_FrmMulticolSelection"};

} // namespace

// One table pins where the families differ: the colour of the current cell, what a
// double-click and Tab do, and where the focus goes.
TEST_F(PickWindows, TheFamiliesDifferAsDesigned)
{
    struct Case {
        const char *kind;
        const char *action;
        const char *box;   // Text1 afterwards
        const char *focus; // focused control afterwards
        // False means that the window stayed open after the action and the test closed it with
        // Esc. The box and focus expected in such a case are therefore those left by Esc.
        bool closedByAction;
    };
    // The list opens on RAIPUR in row 2, while the double-click goes to row 3. RANCHI in the box
    // thus shows that the clicked row was taken and not the one that was current before.
    const Case cases[] = {
        {"FrmSelection", "Enter", "RAIPUR", "Text2", true},
        {"FrmSelection", "Esc", "RA", "Text1", true},
        {"FrmSelection", "Tab", "RA", "Text1", false},
        {"FrmSelection", "ShiftTab", "RA", "Text1", false},
        {"FrmSelection", "DoubleClick", "RA", "Text1", false},
        {"FrmMultiColSelection", "Enter", "RAIPUR", "Text2", true},
        {"FrmMultiColSelection", "Esc", "RA", "Text1", true},
        {"FrmMultiColSelection", "Tab", "RA", "Text1", false},
        {"FrmMultiColSelection", "DoubleClick", "RANCHI", "Text2", true},
        {"VQ_FrmSelection", "Enter", "RAIPUR", "Text2", true},
        {"VQ_FrmSelection", "Esc", "RA", "Text1", true},
        {"VQ_FrmSelection", "Tab", "RA", "Text2", true},
        {"VQ_FrmSelection", "ShiftTab", "RA", "Text0", true},
        {"VQ_FrmSelection", "DoubleClick", "RANCHI", "Text2", true},
        {"VQ_FrmMulticolSelection", "Enter", "RAIPUR", "Text2", true},
        {"VQ_FrmMulticolSelection", "Esc", "RA", "Text1", true},
        {"VQ_FrmMulticolSelection", "Tab", "RA", "Text2", true},
        {"VQ_FrmMulticolSelection", "ShiftTab", "RA", "Text0", true},
        {"VQ_FrmMulticolSelection", "DoubleClick", "RANCHI", "Text2", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.action);
        const QString kind = c.kind;
        const bool framework = kind.startsWith("VQ_");
        text1->setText("RA");
        // All cases share one box, and an earlier one may have picked a city in it. Emptying the
        // remembered pick lets the box text alone decide the opening row.
        setRememberedPick(text1, {});
        focus(text1);
        bool stillOpen = false;
        // The handler has to be in place before the list is opened, since open() comes back only
        // once the window has closed.
        onModal(
            [&](QWidget *w) {
                ui::FlexGrid *g = gridOf(w);
                EXPECT_EQ(g->TextMatrix(0, 0), kind.contains("Multi") ? "CITY" : "CITY LIST");
                // opened sorted, on the first row that begins with the box's text
                EXPECT_EQ(g->TextMatrix(1, 0), "KOLKATA");
                EXPECT_EQ(currentText(g, 0), "RAIPUR");
                EXPECT_EQ(g->CellBackColor(), framework ? kGreen : kOrange);
                const QString a = c.action;
                if (a == "Enter")
                    QTest::keyClick(g, Qt::Key_Return);
                else if (a == "Esc")
                    QTest::keyClick(g, Qt::Key_Escape);
                else if (a == "Tab")
                    QTest::keyClick(g, Qt::Key_Tab);
                else if (a == "ShiftTab")
                    QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
                else
                    clickCell(g, 3, 0, true);
                // Visibility is noted before the closing Esc, which would otherwise hide the
                // difference. Without that Esc a window that ignored the action would stay up and
                // open() would not return.
                stillOpen = w->isVisible();
                if (stillOpen)
                    QTest::keyClick(g, Qt::Key_Escape);
            },
            c.kind);
        open(kind);
        settle();
        EXPECT_EQ(stillOpen, !c.closedByAction);
        EXPECT_EQ(text1->text(), c.box);
        // An assertion, not an expectation, because the next line reads through this pointer.
        ASSERT_TRUE(host->focusWidget());
        EXPECT_EQ(host->focusWidget()->objectName(), c.focus);
    }
}

TEST_F(PickWindows, PlacementOverTheBoxAndAtTheScreenEdges)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char *kind;
        bool alignsWithBox; // framework: right/bottom edges meet the box's
    };
    const Case cases[] = {{"FrmSelection", false}, {"FrmMultiColSelection", false}, {"VQ_FrmSelection", true},
                          {"VQ_FrmMulticolSelection", true}};
    for (const auto &c : cases) {
        for (const bool atEdge : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (atEdge ? " at the edge" : " in the corner"));
            // The far position leaves only 200 by 120 pixels between the host's corner and the end
            // of the screen, so that a list opened over the box does not fit.
            host->move(atEdge ? QPoint(screen.right() - 200, screen.bottom() - 120) : QPoint(0, 0));
            settle();
            // The box is measured in screen coordinates, and only after the host has moved,
            // because the window's frame is measured in them too.
            const QRect box(text1->mapToGlobal(QPoint(0, 0)), text1->size());
            QRect window;
            onModal([&](QWidget *w) {
                // The frame is read while the window is still open, before the Esc that ends it.
                window = w->frameGeometry();
                QTest::keyClick(gridOf(w), Qt::Key_Escape);
            }, c.kind);
            open(c.kind);
            if (!atEdge) {
                EXPECT_EQ(window.topLeft(), box.topLeft());
            } else if (c.alignsWithBox) {
                // Position plus size is compared rather than QRect::right(), which gives the last
                // pixel inside the rectangle and so lies one less.
                EXPECT_EQ(window.x() + window.width(), box.x() + box.width());
                EXPECT_EQ(window.y() + window.height(), box.y() + box.height());
            } else {
                // The main lists move by their whole size, so the window ends where the box begins
                // and leaves it uncovered, whereas the framework's lists go on covering it.
                EXPECT_EQ(window.x(), box.x() - window.width());
                EXPECT_EQ(window.y(), box.y() - window.height());
            }
        }
    }
}

TEST_F(PickWindows, MainListTypeAheadAndBackspace)
{
    text1->clear();
    QStringList seen;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        auto *label = find<QLabel>(w, "Label1");
        EXPECT_EQ(currentText(g, 0), "KOLKATA"); // blank box: on row 1, none chosen
        EXPECT_NE(g->CellBackColor(), kOrange);
        // Small letters are typed but the label shows RAN: the search text is kept in capitals.
        QTest::keyClicks(g, "ran");
        seen << currentText(g, 0) << label->text();
        // Back to RA, and the search finds the first match again: RAIPUR, which sorts before
        // RANCHI. The two further Backspaces empty the text, and the list returns to its top row.
        QTest::keyClick(g, Qt::Key_Backspace);
        seen << currentText(g, 0);
        QTest::keyClick(g, Qt::Key_Backspace);
        QTest::keyClick(g, Qt::Key_Backspace);
        seen << currentText(g, 0);
        // No city begins with X. KOLKATA stays current but without the orange, so being current
        // and being chosen are separate states.
        QTest::keyClicks(g, "X");
        seen << currentText(g, 0) << (g->CellBackColor() == kOrange ? "marked" : "unmarked");
        QTest::keyClick(g, Qt::Key_Escape);
    }, "FrmSelection");
    const PickResult r = ShowPickList(text1, kCitySql, "CITY LIST", text2);
    EXPECT_FALSE(r);
    // The code left by Esc is 5, and the result itself tests as false.
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(seen, (QStringList{"RANCHI", "RAN", "RAIPUR", "KOLKATA", "KOLKATA", "unmarked"}));
}

TEST_F(PickWindows, SeveralWordsAndAnEmptyList)
{
    addCities({"NEW DELHI", "NEW YORK"});
    QStringList seen;
    text1->clear();
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        // The keys go in one at a time so that the row is noted after each. The blank has to join
        // the search text: if it began a new search, the D after it would match no city.
        for (const char *t : {"N", "E", "W", " ", "D"}) {
            QTest::keyClicks(g, t);
            seen << currentText(g, 0);
        }
        QTest::keyClick(g, Qt::Key_Return);
    }, "FrmSelection");
    ShowPickList(text1, kCitySql, "CITY LIST", text2);
    EXPECT_EQ(seen, (QStringList{"NEW DELHI", "NEW DELHI", "NEW DELHI", "NEW DELHI", "NEW DELHI"}));
    EXPECT_EQ(text1->text(), "NEW DELHI");

    // An empty result: the title and one blank row; Enter empties the box.
    text1->setText("OLD");
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        // The two rows are the title and one blank row, so row 1 exists even when the query
        // returns nothing.
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(g->TextMatrix(0, 0), "CITY LIST");
        QTest::keyClick(g, Qt::Key_Return);
    }, "FrmSelection");
    ShowPickList(text1, "Select City As B From TCity Where City = ?", "CITY LIST", text2, {QString("NOWHERE")});
    EXPECT_EQ(text1->text(), "");
}

TEST_F(PickWindows, FixedChoiceLists)
{
    struct Case {
        const char *items;
        const char *box;
        QStringList shown;
        const char *current;
        const char *taken; // the box after Enter
    };
    // The items are sorted, so MALE,FEMALE is shown with FEMALE first. CH passes over CASH and
    // stops at CHEQUE. The empty item between two commas is kept as a row of its own, and sorts to
    // the top.
    const Case cases[] = {
        {"CASH,CHEQUE,DRAFT,ECS", "CH", {"CASH", "CHEQUE", "DRAFT", "ECS"}, "CHEQUE", "CHEQUE"},
        {"MALE,FEMALE", "FE", {"FEMALE", "MALE"}, "FEMALE", "FEMALE"},
        // a blank box: the list stands on its top with none chosen, and Enter takes none
        {"MALE,FEMALE", "", {"FEMALE", "MALE"}, "FEMALE", ""},
        {"A,,B", "", {"", "A", "B"}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items);
        text1->setText(c.box);
        QStringList shown;
        QString current;
        onModal([&](QWidget *w) {
            ui::FlexGrid *g = gridOf(w);
            // Row 0 holds the title, so the choices begin at row 1.
            for (int r = 1; r < g->Rows(); ++r)
                shown << g->TextMatrix(r, 0);
            current = currentText(g, 0);
            QTest::keyClick(g, Qt::Key_Return);
        }, "FrmSelection");
        ShowFixedChoiceList(text1, c.items, "MODE OF PAYMENTS", text2);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(text1->text(), c.taken);
    }
}

TEST_F(PickWindows, MultiColumnReturnColumnStripAndColumnSearch)
{
    QStringList names;
    // The numbers are padded to three digits so that text order and number order agree. These
    // cities get the codes 4 to 100, because three cities are there already.
    for (int i = 1; i <= 97; ++i)
        names << QString("CITY %1").arg(i, 3, 10, QChar('0'));
    addCities(names); // 100 rows in all
    text1->clear();
    QStringList strip;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        auto label = [&](const char *n) { return find<QLabel>(w, n)->text(); };
        // The three labels give the rows in all, the rows above the view and the rows below it. At
        // first 100 - 0 - 85 leaves 15 in view; with row 20 on top, 19 are above and 100 - 19 - 66
        // is again 15.
        strip << label("Label3") << label("Label6") << label("Label7");
        g->setTopRow(20);
        settle();
        strip << label("Label3") << label("Label6") << label("Label7");
        // Right arrow to the code column, then typing sorts and searches that column.
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClicks(g, "99");
        EXPECT_EQ(currentText(g, 1), "99");
        QTest::keyClick(g, Qt::Key_Return);
    }, "FrmMultiColSelection");
    // The last argument is the return column, here the code. The box gets "99", while the result
    // carries the whole row: code 99 is three past the number in the name, hence CITY 096.
    const PickResult r = ShowMultiColumnPickList(text1, "Select City, Citycode From TCity", text2, "CITY,CODE",
                                                 "3000,1", "1,7", 0, 1);
    EXPECT_EQ(strip, (QStringList{"100", "0", "85", "100", "19", "66"}));
    EXPECT_EQ(text1->text(), "99"); // the return column
    EXPECT_EQ(r.row.value(0), "CITY 096");
}

TEST_F(PickWindows, FrameworkSingleListContinuesTheBoxTextAndCountsMoreRecords)
{
    struct Case {
        int extra; // cities added to the three
        bool shown;
        const char *count;
    };
    // The label counts the rows beyond the first twelve. Three cities and 9 more make 12, so it
    // stays hidden; 13 rows give 1, and 100 rows give 88.
    const Case cases[] = {{9, false, ""}, {10, true, "1 MORE RECORDS"}, {97, true, "88 MORE RECORDS"}};
    for (const auto &c : cases) {
        cnn().exec("DELETE FROM TCity");
        addCities({"KOLKATA", "RANCHI", "RAIPUR"});
        QStringList more;
        for (int i = 0; i < c.extra; ++i)
            more << QString("Z%1").arg(i);
        addCities(more);
        // The blanks and small letters are part of the test. The search trims them and the typed n
        // continues the text to RAN, while the box itself must come back from Esc with its blanks
        // intact.
        text1->setText("  ra ");
        QString afterN, afterBack;
        bool countShown = false;
        QString count;
        onModal([&](QWidget *w) {
            ui::FlexGrid *g = gridOf(w);
            countShown = find<QLabel>(w, "Label3")->isVisible();
            count = find<QLabel>(w, "Label3")->text();
            QTest::keyClicks(g, "n");
            afterN = currentText(g, 0);
            QTest::keyClick(g, Qt::Key_Backspace);
            afterBack = currentText(g, 0);
            QTest::keyClick(g, Qt::Key_Escape);
        }, "VQ_FrmSelection");
        ShowPagedPickList(text1, kCitySql, "CITY LIST", common::Cnn(), text2);
        EXPECT_EQ(afterN, "RANCHI");
        EXPECT_EQ(afterBack, "RAIPUR");
        EXPECT_EQ(countShown, c.shown) << c.extra;
        // The text is compared only where the label is visible; what a hidden label holds is left
        // open.
        if (c.shown) {
            EXPECT_EQ(count, c.count);
        }
        EXPECT_EQ(text1->text(), "  ra ");
    }
}

TEST_F(PickWindows, FrameworkSingleListKeepsTheQueryOrderForABlankBox)
{
    text1->clear();
    QStringList order;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        for (int r = 1; r < g->Rows(); ++r)
            order << g->TextMatrix(r, 0);
        QTest::keyClicks(g, "k");
        // Row 1 is read a second time, after the key. The first three entries are the opening
        // order, where a sorted list would have shown RAIPUR before RANCHI.
        order << g->TextMatrix(1, 0);
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmSelection");
    ShowPagedPickList(text1, kCitySql, "CITY LIST", common::Cnn(), text2);
    EXPECT_EQ(order, (QStringList{"KOLKATA", "RANCHI", "RAIPUR", "KOLKATA"}));
}

// A name that is not in the list (KOTA) once took the first city at Enter. The list
// opens on it, Enter picks nothing and the box keeps the name for its own check; a row
// the clerk moves to is picked as before.
TEST_F(PickWindows, EnterOnANameNotInTheListKeepsTheName)
{
    for (const char *kind : {"FrmSelection", "FrmMultiColSelection"}) {
        SCOPED_TRACE(kind);
        text1->setText("KOTA");
        onModal([&](QWidget *w) { QTest::keyClick(gridOf(w), Qt::Key_Return); }, kind);
        EXPECT_FALSE(open(QString::fromLatin1(kind)));
        EXPECT_EQ(text1->text(), "KOTA");

        onModal([&](QWidget *w) {
            ui::FlexGrid *g = gridOf(w);
            // Moving with the arrow is what turns the current row into a choice. The checks do not
            // fix which city is taken, only that the name has gone and the box is not empty.
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        }, kind);
        EXPECT_TRUE(open(QString::fromLatin1(kind)));
        EXPECT_NE(text1->text(), "KOTA");
        EXPECT_FALSE(text1->text().isEmpty());
    }
}

// A list whose statement fails (here one that names a field the table lacks, as a file
// that cannot be read fails every statement) is not opened empty as if no row were
// there: each of the four windows says that the list could not be read, with the engine's
// words, and stays shut; the box keeps its text and the keyboard, as after Esc.
TEST_F(PickWindows, AListWhoseRowsCannotBeReadSaysSoAndOpensNoWindow)
{
    const QString failing = "Select Nowhere From TCity";
    for (const char *kind : kKinds) {
        SCOPED_TRACE(kind);
        text1->setText("RA");
        setRememberedPick(text1, {});
        focus(text1);
        MsgScript msgs;
        ModalWatch watch(QString::fromLatin1(kind));
        PickResult r;
        const QString k = QString::fromLatin1(kind);
        // The windows are called directly because open() has working queries of its own.
        if (k == "FrmSelection") {
            r = ShowPickList(text1, failing, "CITY LIST", text2);
        } else if (k == "FrmMultiColSelection") {
            r = ShowMultiColumnPickList(text1, failing, text2, "CITY", "3000", "1", 0, 0);
        } else if (k == "VQ_FrmSelection") {
            r = ShowPagedPickList(text1, failing, "CITY LIST", common::Cnn(), text2);
        } else {
            PagedMultiColumnPick a;
            a.TargetBox = text1;
            a.ListQuery = failing;
            a.NextControl = text2;
            a.Headers = "CITY";
            r = ShowPagedMultiColumnPickList(a);
        }
        settle();
        // The watch is stopped only after settle(), so a window that appeared while the pending
        // events ran would be seen too.
        watch.stop();
        EXPECT_FALSE(watch.seen()) << "a list was shown";
        // The `unread` flag lets a caller tell a failed statement from a list closed without a
        // pick, as neither counts as chosen.
        EXPECT_TRUE(r.unread);
        EXPECT_FALSE(r.chosen());
        ASSERT_EQ(msgs.count(), 1);
        // Only the beginning and the end are fixed. The middle is the engine's own wording, which
        // differs from one database to another.
        EXPECT_TRUE(msgs.last().startsWith("The list could not be read: ")) << msgs.last().toStdString();
        EXPECT_TRUE(msgs.last().endsWith(
            "\rIts rows are not shown: open the list again once the data file can be read."))
            << msgs.last().toStdString();
        EXPECT_EQ(msgs.shown().first().kind, ui::MsgKind::Warning);
        EXPECT_EQ(text1->text(), "RA");
        ASSERT_TRUE(host->focusWidget());
        EXPECT_EQ(host->focusWidget()->objectName(), "Text1");
    }
}
