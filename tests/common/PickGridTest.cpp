// In-screen pick grids driven with keys as a clerk uses them, the pick form hand-back,
// and the column and row tidying of register grids.

#include "common/PickGrid.h"

#include "common/AppState.h"
#include "common/GridSearch.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// A screen with a text box and, under it, the pick frame: search label and grid.
struct PickScreen {
    // The form is a member by value and owns the box and frame, and the frame owns the label and
    // grid, so nothing here is deleted by hand. The members must stay in this order, because each
    // one is built with a parent declared before it.
    QWidget form;
    QLineEdit *box = new QLineEdit(&form);
    QFrame *frame = new QFrame(&form);
    QLabel *label = new QLabel(frame);
    ui::FlexGrid *grid = new ui::FlexGrid(frame);

    // Column 0 holds codes, column 1 names; the rows are given as (code, name).
    explicit PickScreen(const std::vector<std::pair<QString, QString>> &rows,
                        PickGridKind kind = PickGridKind::Form, bool dblClick = false)
    {
        box->setObjectName("Text1");
        frame->setObjectName("Frame1");
        label->setObjectName("Label1");
        grid->setObjectName("MSHFlexGrid1");
        auto *lay = new QVBoxLayout(&form);
        lay->addWidget(box);
        lay->addWidget(frame);
        auto *inner = new QVBoxLayout(frame);
        inner->addWidget(label);
        inner->addWidget(grid);
        grid->setCols(2);
        // One row more than the data, for the heading: entry i of the list lands in grid row i +
        // 1, so the first record is row 1.
        grid->setRows(int(rows.size()) + 1);
        grid->setFixedRows(1);
        grid->setTextMatrix(0, 0, "CODE");
        grid->setTextMatrix(0, 1, "NAME");
        for (size_t i = 0; i < rows.size(); ++i) {
            grid->setTextMatrix(int(i) + 1, 0, rows[i].first);
            grid->setTextMatrix(int(i) + 1, 1, rows[i].second);
        }
        // The keys are attached once the cells are filled, and the frame stays open until a test
        // closes it.
        AttachPickGrid(grid, box, label, frame, kind, dblClick);
        form.resize(400, 400);
        // The form is really shown and made active because the tests ask isVisible and hasFocus,
        // and a widget in an inactive window never reports focus.
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        grid->setCurrentCell(1, 1); // the search runs on the name column
        grid->setFocus();
    }
    // Sends one key press and release for each letter, so typing "ca" runs two searches, first on
    // C and then on CA.
    void type(const QString &text) { QTest::keyClicks(grid, text); }
    void key(Qt::Key k) { QTest::keyClick(grid, k); }
    QString name(int r) const { return grid->TextMatrix(r, 1); }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << name(r);
        return out;
    }
    // The rows whose name cell carries a background colour of its own.
    std::vector<std::pair<int, QColor>> marked() const
    {
        // Looks at all cells, the heading row and the code column included, and adds one entry per
        // coloured cell. A result of size 1 therefore means a single coloured cell in the whole
        // grid.
        std::vector<std::pair<int, QColor>> out;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                if (const QVariant v = grid->model()->index(r, c).data(Qt::BackgroundRole); v.isValid())
                    out.emplace_back(r, qvariant_cast<QBrush>(v).color());
        return out;
    }
};

// Out of name order on purpose: a search that sorts moves Aman to row 1, Bus 1 to row 2 and Cab 2
// to row 3, so the row numbers below show whether the sort took place.
const std::vector<std::pair<QString, QString>> kBuses{{"3", "Cab 2"}, {"1", "Aman"}, {"2", "Bus 1"}};

// One typed letter sorts the whole grid by the current column, puts the letter in the label as a
// capital and goes to the first name that begins with it. Backspace takes the last letter off the
// label and searches with what is left.
TEST(PickGrid, TypingSortsAndFindsAndBackspaceSearchesAgain)
{
    PickScreen s(kBuses);
    s.type("b");
    EXPECT_EQ(s.names(), (QStringList{"Aman", "Bus 1", "Cab 2"}));
    EXPECT_EQ(s.label->text(), "B");
    EXPECT_EQ(s.grid->Row(), 2);
    const auto marks = s.marked();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].first, 2);
    EXPECT_EQ(marks[0].second, ui::vbColor(0x80C0FF));

    s.type("u");
    EXPECT_EQ(s.label->text(), "BU");
    // Bus 1 matches both B and BU, so the row stays at 2 while the label grows and shrinks.
    EXPECT_EQ(s.grid->Row(), 2);
    s.key(Qt::Key_Backspace);
    EXPECT_EQ(s.label->text(), "B");
    EXPECT_EQ(s.grid->Row(), 2);
    EXPECT_TRUE(s.frame->isVisible());
}

// The names run from NAME 000 to NAME 099. The first that begins with "name 03" is NAME 030, which
// is entry 30 and so row 31. TopRow shows that the row is brought to the top edge, not just into
// view.
TEST(PickGrid, FoundRowOfALongListIsScrolledToTheTop)
{
    std::vector<std::pair<QString, QString>> rows;
    // Padding to three digits makes text order the same as number order, so the sort leaves entry
    // i in row i + 1.
    for (int i = 0; i < 100; ++i)
        rows.emplace_back(QString::number(i), QStringLiteral("NAME %1").arg(i, 3, 10, QChar('0')));
    PickScreen s(rows);
    s.type("name 03");
    EXPECT_EQ(s.grid->Row(), 31);
    EXPECT_EQ(s.grid->TopRow(), 31);
    EXPECT_EQ(s.name(31), "NAME 030");
}

// The sort takes place even when nothing is found, and the cursor keeps its row number, not its
// record: row 3 held Bus 1 before the key and holds Cab 2 after it.
TEST(PickGrid, NoMatchKeepsTheRowNumberAndMarksNothing)
{
    PickScreen s(kBuses);
    s.grid->setCurrentCell(3, 1);
    s.type("z");
    EXPECT_EQ(s.names(), (QStringList{"Aman", "Bus 1", "Cab 2"}));
    EXPECT_EQ(s.grid->Row(), 3);
    EXPECT_TRUE(s.marked().empty());
}

// With the Form kind, Backspace on an empty label is still a search, with an empty text: it sorts
// the rows, which brings Aman from row 2 to row 1, and takes the first of them.
TEST(PickGrid, BackspaceOnAnEmptyLabelGoesBackToTheFirstRow)
{
    PickScreen s(kBuses);
    s.grid->setCurrentCell(3, 1);
    s.key(Qt::Key_Backspace);
    EXPECT_EQ(s.grid->Row(), 1);
    EXPECT_EQ(s.name(1), "Aman");

    // The framework lists' twin does nothing then.
    PickScreen a(kBuses, PickGridKind::Active);
    a.grid->setCurrentCell(3, 1);
    a.key(Qt::Key_Backspace);
    EXPECT_EQ(a.grid->Row(), 3);
    EXPECT_EQ(a.names(), (QStringList{"Cab 2", "Aman", "Bus 1"})); // not even sorted
}

// The found row decides what is handed back: CA finds Cab 2, and its code replaces the old text of
// the box. The frame is then hidden and the focus goes back to the box, ready for the next key.
TEST(PickGrid, EnterCopiesColumnZeroAndClosesTheFrame)
{
    PickScreen s(kBuses);
    s.box->setText("old");
    s.type("ca");
    s.key(Qt::Key_Return);
    EXPECT_EQ(s.box->text(), "3"); // the code of Cab 2, though the search ran on names
    EXPECT_FALSE(s.frame->isVisible());
    EXPECT_TRUE(s.box->hasFocus());
}

// Esc closes the frame and returns the focus as Enter does, but writes nothing to the box. Closing
// does not empty the label either, so AM is still there.
TEST(PickGrid, EscLeavesTheTextBoxAndTheTypedText)
{
    PickScreen s(kBuses);
    s.box->setText("old");
    s.type("am");
    s.key(Qt::Key_Escape);
    EXPECT_EQ(s.box->text(), "old");
    EXPECT_FALSE(s.frame->isVisible());
    EXPECT_TRUE(s.box->hasFocus());
    EXPECT_EQ(s.label->text(), "AM");
}

// The Form kind leaves out the leading blanks of a cell when it compares, so B finds "  Bus 9",
// yet the cell text itself is unchanged. The Active kind compares the cell as it stands and finds
// nothing for B.
TEST(PickGrid, FormSetTrimsCellsActiveSetDoesNot)
{
    const std::vector<std::pair<QString, QString>> rows{{"1", "  Bus 9"}, {"2", "Van"}};
    PickScreen form(rows);
    form.type("b");
    EXPECT_EQ(form.name(form.grid->Row()), "  Bus 9");
    EXPECT_FALSE(form.marked().empty());

    PickScreen active(rows, PickGridKind::Active);
    active.type("b");
    EXPECT_TRUE(active.marked().empty());
    // Takes the B off the label first; without this the next letter would make BV, which matches
    // no row.
    active.key(Qt::Key_Backspace);
    active.type("v");
    ASSERT_EQ(active.marked().size(), 1u);
    // The two kinds mark the found cell in different colours, so a change to one colour must not
    // reach the other.
    EXPECT_EQ(active.marked()[0].second, ui::vbColor(0x00FF00));
    // A search text with blanks around it matches nothing.
    EXPECT_EQ(SearchGridByPrefix(form.grid, " Van"), -1);
    // The search functions return the grid row they found, or -1 for none, and can be called
    // without any key being typed.
    EXPECT_EQ(SearchGridByPrefix(form.grid, "Va"), 2);
}

// The blank has to reach both the label and the comparison. NEW DELHI fits "NEW " while NEWTON
// does not, and NEWT passes over NEW DELHI to reach NEWTON. Both kinds must agree on this.
TEST(PickGrid, ATypedBlankBelongsToTheSearchText)
{
    const std::vector<std::pair<QString, QString>> rows{{"1", "NEWTON"}, {"2", "NEW DELHI"}, {"3", "DELHI"}};
    for (const PickGridKind kind : {PickGridKind::Form, PickGridKind::Active}) {
        PickScreen s(rows, kind);
        s.type("new ");
        EXPECT_EQ(s.label->text(), "NEW ");
        EXPECT_EQ(s.name(s.grid->Row()), "NEW DELHI");
        const auto marks = s.marked();
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].first, s.grid->Row());

        EXPECT_EQ(s.name(SearchPickGrid(s.grid, "NEWT", kind)), "NEWTON");
        EXPECT_EQ(SearchPickGrid(s.grid, "NEW Y", kind), -1);
        EXPECT_EQ(SearchPickGrid(s.grid, "NEWTON ", kind), -1); // the blank is not in the cell
    }
}

TEST(PickGrid, EmptySearchSortsNumbersAsNumbersAndTakesTheFirstRow)
{
    PickScreen s({{"10", "x"}, {"9", "y"}, {"100", "z"}});
    // The column of the current cell is the one sorted and searched, so this moves the search from
    // names to codes. Sorted as text the codes would stand as 10, 100, 9; as numbers they stand as
    // 9, 10, 100.
    s.grid->setCurrentCell(2, 0);
    EXPECT_EQ(SearchGridByPrefix(s.grid, ""), 1);
    EXPECT_EQ(s.grid->TextMatrix(1, 0), "9");
    EXPECT_EQ(s.grid->TextMatrix(2, 0), "10");
    EXPECT_EQ(s.grid->TextMatrix(3, 0), "100");
    EXPECT_EQ(s.grid->TextMatrix(0, 0), "CODE"); // the heading row never moves
    EXPECT_EQ(s.grid->Row(), 1);
}

TEST(PickGrid, ActiveSetEnterAndDoubleClick)
{
    PickScreen s(kBuses, PickGridKind::Active, true);
    s.box->setText("old");
    s.type("b");
    // The cell is measured after typing, because the search may sort and scroll the grid. The
    // click goes to the viewport, the child widget that receives the mouse in a Qt item view.
    const QRect cell = s.grid->cellRect(2, 1);
    QTest::mouseDClick(s.grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(s.box->text(), s.grid->TextMatrix(s.grid->Row(), 0));
    EXPECT_FALSE(s.frame->isVisible());
}

// The handler is given the form but no grid: it takes the form's focus widget as the grid. The
// check on focusWidget comes first because the calls below mean nothing without it.
TEST(PickGrid, HandlerFindsTheGridAsTheFormsFocusedControl)
{
    PickScreen s(kBuses);
    ASSERT_EQ(s.form.focusWidget(), s.grid);
    HandlePickGridKey('c', &s.form, s.box, s.label, s.frame);
    EXPECT_EQ(s.name(s.grid->Row()), "Cab 2");
    HandlePickGridKey(kKeyEnter, &s.form, s.box, s.label, s.frame);
    EXPECT_EQ(s.box->text(), "3");
}

TEST(ShowPickForm, HandsBackTheChosenValueAndAlwaysFocusesTheTarget)
{
    QWidget screen;
    auto *target = new QLineEdit("kept", &screen);
    auto *other = new QLineEdit(&screen);
    auto *lay = new QVBoxLayout(&screen);
    lay->addWidget(target);
    lay->addWidget(other);
    screen.show();
    screen.activateWindow();
    (void)QTest::qWaitForWindowActive(&screen);

    struct Case {
        const char *answer;
        const char *text;
    } cases[] = {{"   ", "kept"}, {"", "kept"}, {" ROOM 4 ", " ROOM 4 "}};
    // The target is not reset between rounds, so the answer that changes its text has to come
    // last. Blank and empty answers leave "kept", while " ROOM 4 " is taken with its blanks.
    for (const Case &c : cases) {
        // Moves the focus away, so that finding it on the target afterwards is the work of
        // ShowPickForm.
        other->setFocus();
        QDialog dlg(&screen);
        dlg.move(33, 44);
        app().pickReturn = "stale";
        // ShowPickForm does not return until the dialog closes, so the answer is queued beforehand
        // and given once the dialog's event loop runs. The captured references are still valid
        // then, as the call is still in progress.
        QTimer::singleShot(0, &dlg, [&] {
            EXPECT_TRUE(app().pickReturn.isEmpty()); // emptied before the window opens
            app().pickReturn = c.answer;
            dlg.accept();
        });
        ShowPickForm(&dlg, target, 0);
        EXPECT_EQ(target->text(), c.text) << c.answer;
        EXPECT_EQ(screen.focusWidget(), target);
        EXPECT_EQ(dlg.pos(), QPoint(33, 44)); // top 0 leaves the window where it is
    }
}

TEST(GridLayoutHelpers, AutoFitSizesColumnsToTheirWidestTextAndRowsToRowZero)
{
    ui::FlexGrid grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(0, 0, "A VERY LONG HEADING");
    grid.setTextMatrix(1, 0, "short");
    grid.setTextMatrix(0, 1, "X");
    grid.setTextMatrix(2, 1, "a much longer cell text");
    // Far wider than the text needs, to show that fitting also narrows a column. The widest text
    // is in the heading for column 0 and in the last row for column 1.
    grid.setColWidth(1, 100000);
    QLabel measure;
    AutoFitGridColumns(&grid, &measure);

    QLabel probe;
    probe.setFont(grid.font());
    // Works out the expected width independently: the text's width in a label with the grid's
    // font, turned into twips, plus a margin of 150.
    auto wanted = [&](const QString &t) {
        probe.setText(t);
        probe.adjustSize();
        return ui::pixelsToTwipsX(probe.width(), &grid) + 150;
    };
    EXPECT_EQ(grid.ColWidth(0), wanted("A VERY LONG HEADING"));
    EXPECT_EQ(grid.ColWidth(1), wanted("a much longer cell text")); // shrank from 100000

    grid.setRowHeight(0, 600);
    // Row 2 starts lower than row 0 and must grow to 600, so row 0 sets the height.
    grid.setRowHeight(2, 200);
    EqualizeGridRowHeights(&grid);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid.RowHeight(r), 600) << r;
}

} // namespace
