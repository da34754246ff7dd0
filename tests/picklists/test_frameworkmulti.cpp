// The framework's multi-column list: result codes, remembered state, filter, re-read,
// preview, hot keys, code sort and the detail line.
#include "PickTest.h"
#include "picklists/PickLists.h"

#include <QDialogButtonBox>
#include <QLabel>

using namespace raridi;
using namespace raridi::picklists;
using namespace raridi::test;

namespace {

const QColor kGreen(0, 255, 0);

class FrameworkMulti : public PickFixture {
protected:
    void SetUp() override
    {
        PickFixture::SetUp();
        if (IsSkipped())
            return;
        cnn().exec("CREATE TABLE TSql (Sno INTEGER, Sname VARCHAR(50), Description VARCHAR(100), Code VARCHAR(10))");
        add(1, "KOLKATA", "east", "A9");
        add(2, "RANCHI", "hills", "A10");
        add(3, "RAIPUR", "plain", "B2");
        add(4, "O'BRIEN", "quote", "C1");
    }
    void add(int no, const QString &name, const QString &d, const QString &code)
    {
        cnn().exec("INSERT INTO TSql (Sno, Sname, Description, Code) VALUES (?, ?, ?, ?)", {no, name, d, code});
    }
    PagedMultiColumnPick args()
    {
        PagedMultiColumnPick a;
        a.TargetBox = text1;
        a.ListQuery = "Select Sno, Sname, Description, Code From TSql";
        a.NextControl = text2;
        a.Headers = "NO,EQUIPMENT NAME,DESCRIPTION,CODE";
        a.Widths = "1000,3000,3000,1000";
        a.Alignments = "1,1,1,1";
        a.SearchColumn = 1;
        a.ReturnColumn = 0;
        a.ListTitle = "LIST OF EQUIPMENTS";
        return a;
    }
    // Answers the F2 prompt that the next key opens.
    static void answerFilterPrompt(const QString &answer)
    {
        onModal([answer](QWidget *prompt) {
            auto *box = find<QLineEdit>(prompt, "Text1");
            box->setText(answer);
            find<QDialogButtonBox>(prompt, "")->button(QDialogButtonBox::Ok)->click();
        }, "FilterPrompt");
    }
    static QStringList column(ui::FlexGrid *g, int c)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
};

} // namespace

TEST_F(FrameworkMulti, ResultCodesAndWhatTheBoxReceives)
{
    struct Case {
        const char *what;
        int key;
        Qt::KeyboardModifiers mods;
        int returnColumn;
        bool insertTarget;
        const char *hotKeys;
        int code;          // -99: the key does nothing (Esc follows)
        const char *box;   // Text1 afterwards (opened on "RA": RAIPUR is current)
        const char *focus;
        const char *hotKey;
    };
    const Case cases[] = {
        {"Enter returns the return column", Qt::Key_Return, Qt::NoModifier, 2, false, "", 0, "plain", "Text2", ""},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 0, false, "", -1, "RA", "Text1", ""},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 0, false, "", 30, "RA", "Text2", ""},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0, false, "", 25, "RA", "Text0", ""},
        {"Insert without a target", Qt::Key_Insert, Qt::NoModifier, 0, false, "", -99, "RA", "Text1", ""},
        {"Insert with a target hands back column 0", Qt::Key_Insert, Qt::NoModifier, 2, true, "", 10, "3", "Text3", ""},
        {"Ctrl+D listed", Qt::Key_D, Qt::ControlModifier, 2, false, "^d,{F11}", 20, "3", "Text1", "^d"},
        {"F11 listed", Qt::Key_F11, Qt::NoModifier, 0, false, "^d,{F11}", 20, "3", "Text1", "{F11}"},
        {"Shift+F11 counts as F11", Qt::Key_F11, Qt::ShiftModifier, 0, false, "{F11}", 20, "3", "Text1", "{F11}"},
        {"Ctrl+Alt+D counts as Ctrl+D", Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, 0, false, "^d", 20, "3", "Text1", "^d"},
        {"F12 listed", Qt::Key_F12, Qt::NoModifier, 0, false, "^e,{F12}", 20, "3", "Text1", "{F12}"},
        {"Ctrl+E not listed", Qt::Key_E, Qt::ControlModifier, 0, false, "^d,{F11}", -99, "RA", "Text1", ""},
        {"a listed item with a blank never matches", Qt::Key_F12, Qt::NoModifier, 0, false, "^d, {F12}", -99, "RA", "Text1", ""},
        {"a listed item in capitals never matches", Qt::Key_D, Qt::ControlModifier, 0, false, "^D", -99, "RA", "Text1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        text1->setText("RA");
        setRememberedPick(text1, {});
        focus(text1);
        PagedMultiColumnPick a = args();
        a.ReturnColumn = c.returnColumn;
        a.InsertTarget = c.insertTarget ? text3 : nullptr;
        a.HotKeys = c.hotKeys;
        QString called;
        a.onHotKey = [&](const QString &k) { called = k; };
        bool stayed = false;
        onModal([&](QWidget *w) {
            ui::FlexGrid *g = gridOf(w);
            EXPECT_EQ(currentText(g, 1), "RAIPUR");
            QTest::keyClick(g, Qt::Key(c.key), c.mods);
            stayed = w->isVisible();
            if (stayed)
                QTest::keyClick(g, Qt::Key_Escape);
        }, "VQ_FrmMulticolSelection");
        const PickResult r = ShowPagedMultiColumnPickList(a);
        settle();
        EXPECT_EQ(stayed, c.code == -99);
        if (c.code != -99) {
            EXPECT_EQ(r.code, c.code);
        }
        EXPECT_EQ(text1->text(), c.box);
        ASSERT_TRUE(host->focusWidget());
        EXPECT_EQ(host->focusWidget()->objectName(), c.focus);
        EXPECT_EQ(called, c.hotKey);
    }
}

// Opened over an empty box or a name not in the list, the list stands on no row: no way
// out that takes a row (Enter, Insert, a hot key) takes one, the box keeps what was typed
// and no hot key is worked on a row the clerk did not choose, nor is a row remembered (Tab).
// The first Down stands on the first row, which Enter then takes.
TEST_F(FrameworkMulti, NoWayOutTakesARowTheClerkDidNotChoose)
{
    struct Key {
        const char *what;
        int key;
        Qt::KeyboardModifiers mods;
    };
    const Key keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                        {"Insert", Qt::Key_Insert, Qt::NoModifier},
                        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier},
                        {"Tab", Qt::Key_Tab, Qt::NoModifier}};
    for (const char *typed : {"", "ZZ"}) {
        for (const Key &k : keys) {
            SCOPED_TRACE(std::string("'") + typed + "' " + k.what);
            text1->setText(QString::fromLatin1(typed));
            setRememberedPick(text1, {});
            focus(text1);
            PagedMultiColumnPick a = args();
            a.InsertTarget = text3;
            a.HotKeys = "^d";
            QString called;
            a.onHotKey = [&](const QString &hot) { called = hot; };
            bool marked = true;
            onModal([&](QWidget *w) {
                ui::FlexGrid *g = gridOf(w);
                marked = g->CellBackColor() == kGreen;
                QTest::keyClick(g, Qt::Key(k.key), k.mods);
            }, "VQ_FrmMulticolSelection");
            const PickResult r = ShowPagedMultiColumnPickList(a);
            settle();
            EXPECT_FALSE(marked) << "a row looks current";
            EXPECT_EQ(text1->text(), QString::fromLatin1(typed));
            EXPECT_TRUE(r.value.isEmpty());
            EXPECT_TRUE(r.row.isEmpty());
            EXPECT_TRUE(called.isEmpty()) << "the hot key was worked";
            EXPECT_TRUE(rememberedPick(text1).value.isEmpty()) << "a row was remembered";
        }
        text1->setText(QString::fromLatin1(typed));
        onModal([&](QWidget *w) {
            ui::FlexGrid *g = gridOf(w);
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        }, "VQ_FrmMulticolSelection");
        EXPECT_EQ(ShowPagedMultiColumnPickList(args()).code, 0);
        EXPECT_EQ(text1->text(), "1"); // KOLKATA, the first by name
    }
}

TEST_F(FrameworkMulti, DoubleClickHandsBackColumnZero)
{
    text1->clear();
    PagedMultiColumnPick a = args();
    a.ReturnColumn = 2;
    onModal([&](QWidget *w) { clickCell(gridOf(w), 2, 1, true); }, "VQ_FrmMulticolSelection");
    const PickResult r = ShowPagedMultiColumnPickList(a);
    EXPECT_EQ(r.code, 0);
    // sorted by name: KOLKATA, O'BRIEN, RAIPUR, RANCHI; row 2 is O'BRIEN, number 4
    EXPECT_EQ(text1->text(), "4");
    EXPECT_EQ(r.row.value(2), "quote");
}

TEST_F(FrameworkMulti, TheBoxRemembersItsRowQueryAndFilter)
{
    text1->clear();
    // A plain choice: the next opening is on the chosen row.
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        QTest::keyClicks(g, "RAN");
        QTest::keyClick(g, Qt::Key_Return);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(args());
    EXPECT_EQ(text1->text(), "2");
    EXPECT_EQ(rememberedPick(text1).value, "RANCHI");

    // F2 on the name column with a quote in the answer: the quote is a character.
    QStringList rows;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        EXPECT_EQ(currentText(g, 1), "RANCHI");
        answerFilterPrompt("o'b");
        QTest::keyClick(g, Qt::Key_F2);
        rows = column(g, 1);
        EXPECT_EQ(g->Col(), 1);
        EXPECT_EQ(find<QLabel>(w, "Label8")->text(), "1");
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(args());
    EXPECT_EQ(rows, (QStringList{"O'BRIEN"}));
    EXPECT_FALSE(rememberedPick(text1).filter.isEmpty());

    // Reopened: still filtered. Two terms then widen it; Alt+F2 removes the filter.
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        rows = column(g, 1);
        answerFilterPrompt("K:RAI");
        QTest::keyClick(g, Qt::Key_F2);
        rows << "|" << column(g, 1);
        QTest::keyClick(g, Qt::Key_F2, Qt::AltModifier);
        rows << "|" << QString::number(g->Rows() - 1);
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(args());
    EXPECT_EQ(rows, (QStringList{"O'BRIEN", "|", "KOLKATA", "RAIPUR", "|", "4"}));
    EXPECT_TRUE(rememberedPick(text1).filter.isEmpty());
    EXPECT_TRUE(rememberedPick(text1).query.isEmpty());
}

TEST_F(FrameworkMulti, AlternateListAndReReadAfterAdding)
{
    text1->clear();
    PagedMultiColumnPick a = args();
    a.AlternateQuery = "Select Sno, Sname, Description, Code From TSql Where Sno > 2";
    a.AddForm = [this] { add(5, "PATNA", "river", "D7"); };
    int afterAlt = 0, afterAlt2 = 0, afterAdd = 0;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        QTest::keyClick(g, Qt::Key_F2, Qt::AltModifier); // the alternate list, remembered
        afterAlt = g->Rows() - 1;
        QTest::keyClick(g, Qt::Key_F2, Qt::AltModifier); // listed again and forgotten
        afterAlt2 = g->Rows() - 1;
        QTest::keyClick(g, Qt::Key_F3); // the add window, then the list read again
        afterAdd = g->Rows() - 1;
        QTest::keyClick(g, Qt::Key_F2, Qt::ShiftModifier); // nothing
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(a);
    EXPECT_EQ(afterAlt, 2);
    EXPECT_EQ(afterAlt2, 2);
    EXPECT_EQ(afterAdd, 3); // the query in force is the alternate one
    EXPECT_TRUE(rememberedPick(text1).query.isEmpty());
}

TEST_F(FrameworkMulti, CompactPreviewWritesTheBoxAsTheClerkMoves)
{
    text1->clear();
    PagedMultiColumnPick a = args();
    a.PreviewMode = 1;
    a.ReturnColumn = 1;
    QStringList seen;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        const int normal = w->height();
        QTest::keyClick(g, Qt::Key_Up, Qt::AltModifier); // on row 1: nothing moves, still previewed
        seen << text1->text();
        QTest::keyClick(g, Qt::Key_Down, Qt::AltModifier);
        seen << text1->text();
        EXPECT_LT(w->height(), normal);
        QTest::keyClick(g, Qt::Key_Escape); // back to normal size, still open
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->height(), normal);
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    const PickResult r = ShowPagedMultiColumnPickList(a);
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(seen, (QStringList{"KOLKATA", "O'BRIEN"}));
    EXPECT_EQ(text1->text(), "O'BRIEN"); // the box keeps the last previewed value
}

TEST_F(FrameworkMulti, CodeColumnSortsByItsTrailingNumber)
{
    text1->clear();
    for (const int descending : {0, 1}) {
        PagedMultiColumnPick a = args();
        a.SearchColumn = 3;
        a.CodeSortColumn = "3";
        a.CodeSortDescending = descending;
        a.NoPreSearch = 1;
        setRememberedPick(text1, {});
        QStringList order;
        onModal([&](QWidget *w) {
            ui::FlexGrid *g = gridOf(w);
            QTest::keyClicks(g, "Z"); // sorts the column, finds nothing
            order = column(g, 3);
            QTest::keyClick(g, Qt::Key_Escape);
        }, "VQ_FrmMulticolSelection");
        ShowPagedMultiColumnPickList(a);
        // keys: A9 91, A10 101, B2 21, C1 11
        EXPECT_EQ(order, descending ? QStringList({"A10", "A9", "B2", "C1"}) : QStringList({"C1", "B2", "A9", "A10"}));
    }
}

TEST_F(FrameworkMulti, DetailLineBindsTheKeyValue)
{
    // (field names as the backend gives them: PostgreSQL folds them to lower case)
    EXPECT_EQ(BuildRowDetailLine("Select Sno, Description, Code From TSql Where Sname = SP_CRVALUE", "O'BRIEN", cnn())
                  .toLower(),
              "description : quote   code : c1");
    EXPECT_EQ(BuildRowDetailLine("Select Sno, Code From TSql Where Sname = 'SP_CRVALUE' Or Code = SP_CRVALUE", "A9",
                                 cnn())
                  .toLower(),
              "code : a9");
    EXPECT_EQ(BuildRowDetailLine("Select Sno From TSql Where Sname = SP_CRVALUE", "KOLKATA", cnn()), "");
    EXPECT_EQ(BuildRowDetailLine("Select Sno, Code From TSql Where Sname = SP_CRVALUE", "x' OR '1'='1", cnn()), "");

    text1->setText("K"); // the list stands on KOLKATA, the row the box names
    PagedMultiColumnPick a = args();
    a.DetailQuery = "Select Sno, Description From TSql Where Sno = SP_CRVALUE";
    a.DetailKeyColumn = 0;
    QStringList lines;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        auto *line = find<QLabel>(w, "Label3");
        lines << line->text().toLower();
        QTest::keyClick(g, Qt::Key_Down);
        lines << line->text().toLower() << (find<QLabel>(w, "Label8")->isVisible() ? "count shown" : "count hidden");
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(a);
    EXPECT_EQ(lines, (QStringList{"description : east", "description : quote", "count hidden"}));
}

TEST_F(FrameworkMulti, RowsAboveAndBelow)
{
    for (int i = 5; i <= 30; ++i)
        add(i, QString("N%1").arg(i, 2, 10, QChar('0')), "", "");
    text1->clear();
    QStringList counts;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        auto text = [&](const char *n) { return find<QLabel>(w, n)->text(); };
        g->setTopRow(10);
        w->findChild<QWidget *>()->update();
        settle();
        counts << text("Label8") << text("Label7") << text("Label6");
        g->setTopRow(16);
        settle();
        counts << text("Label6");
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(args());
    EXPECT_EQ(counts, (QStringList{"30", "9", "8", "2"}));
}

// The list read again (F3 after the add window) when its rows can no longer be read: it
// says so and keeps the rows it showed, and the box remembers the list as it was.
TEST_F(FrameworkMulti, AListThatCannotBeReadAgainKeepsItsRowsAndSaysSo)
{
    text1->clear();
    PagedMultiColumnPick a = args();
    a.AddForm = [this] { cnn().exec("DROP TABLE TSql"); }; // every statement on it fails from now on
    QStringList before, after;
    MsgScript msgs;
    onModal([&](QWidget *w) {
        ui::FlexGrid *g = gridOf(w);
        before = column(g, 1);
        QTest::keyClick(g, Qt::Key_F3);
        after = column(g, 1);
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(g, Qt::Key_Escape);
    }, "VQ_FrmMulticolSelection");
    ShowPagedMultiColumnPickList(a);
    EXPECT_EQ(before.size(), 4);
    EXPECT_EQ(after, before);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().startsWith("The list could not be read: ")) << msgs.last().toStdString();
    EXPECT_TRUE(rememberedPick(text1).query.isEmpty());
}
