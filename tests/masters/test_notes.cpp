// Narration notes: adding them with Insert, picking them with F2, and editing,
// deleting and undoing them in the notes window, each on the note its row carries.

#include "MastersFixture.h"

#include "masters/NarrationNoteKeys.h"
#include "masters/VQ_Formnmaster.h"
#include "masters/VQ_ModNMaster.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::masters;
using raridi::test::find;

namespace {

// Drives the narration notes through real key presses and checks the outcome in three places: the
// NMaster table, the messages shown and the text of the box. SetUp builds a screen with two boxes
// that carry the note keys, and note() and notes() write and read NMaster directly, past the
// window under test. pick() opens the notes window from a box and runs a test's steps on its grid
// while the window is up; edit() is one such step. Answers to questions are set on msgs before the
// key that raises them, and msgs is cleared between steps so that each check sees just its own
// messages.
class Notes : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so without this check
        // the widgets would still be built for a test that will not run.
        if (IsSkipped())
            return;
        screen = std::make_unique<QWidget>();
        screen->setObjectName(QStringLiteral("FrmVoucher"));
        auto *lay = new QVBoxLayout(screen.get());
        box = new QLineEdit(screen.get());
        // The object name is what a stored note carries as LName: the attach calls below pass no
        // box name, yet the rows read back hold Text11 and Text12.
        box->setObjectName(QStringLiteral("Text11"));
        other = new QLineEdit(screen.get());
        other->setObjectName(QStringLiteral("Text12"));
        lay->addWidget(box);
        lay->addWidget(other);
        // Both boxes get the same screen name, so their notes differ in LName alone. Remarks and
        // Holiday are the field and table whose stored values Shift+F2 lists.
        attachNarrationNoteKeys(box, QStringLiteral("FrmVoucher"), QStringLiteral("Remarks"), QStringLiteral("Holiday"));
        attachNarrationNoteKeys(other, QStringLiteral("FrmVoucher"), QStringLiteral("Remarks"), QStringLiteral("Holiday"));
        test::showWindow(screen.get());
    }
    void TearDown() override
    {
        // The boxes with their key handling go before the base fixture is taken down. After a skip
        // the pointer is still null and reset does nothing.
        screen.reset();
        MastersTest::TearDown();
    }

    void note(int sno, const QString &text, const QString &fname, const QString &lname)
    {
        // The test picks Sno itself, so it knows in advance which number each row of the grid and
        // of the table must carry.
        cnn().exec(QStringLiteral("INSERT INTO NMaster (Sno, Ndetail, FName, LName) VALUES (?, ?, ?, ?)"),
                   {sno, text, fname, lname});
    }
    QStringList notes()
    {
        // Each note becomes one string, such as 2|SAME|FrmVoucher|Text12, so a single comparison
        // covers text and owner. Rows come in Sno order, which is why notes()[1] is the note with
        // the second lowest number.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Ndetail, FName, LName FROM NMaster ORDER BY Sno"));
        while (rs.next())
            out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2) + QLatin1Char('|') + rs.text(3);
        return out;
    }
    // Presses F2 (with modifiers) in the box and works the notes window.
    void pick(QLineEdit *b, Qt::KeyboardModifiers mods, const std::function<void(VQ_Formnmaster *, ui::FlexGrid *)> &drive)
    {
        test::focus(b);
        // The first function presses the key that opens the modal window; the second receives that
        // window and works it.
        withModal([&] { QTest::keyClick(b, Qt::Key_F2, mods); },
                  [&](QWidget *modal) {
                      auto *win = qobject_cast<VQ_Formnmaster *>(modal);
                      // ASSERT leaves only this inner function. Drive is then not called with a
                      // null window, but the test itself goes on after pick().
                      ASSERT_NE(win, nullptr);
                      drive(win, find<ui::FlexGrid>(win, "MSHFlexGrid1"));
                  });
    }
    static void edit(ui::FlexGrid *grid, VQ_Formnmaster *win, const QString &text)
    {
        // F3 opens the editor on the current row, so the caller must make the wanted row current
        // first.
        test::pressKey(grid, Qt::Key_F3);
        auto *editor = find<QLineEdit>(win, "Text2");
        EXPECT_TRUE(editor->isVisible());
        // The editor opens with the old text in it. Selecting all and pressing Backspace empties
        // it, so the typed text replaces the note instead of being added to it.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        // Return asks for the text to be stored, but a refused text leaves the editor open.
        // Callers therefore check win->editing() themselves.
        test::pressKey(editor, Qt::Key_Return);
    }

    // Owns the two boxes below through Qt's parent link; they are plain pointers and must not be
    // deleted or used once the screen is gone.
    std::unique_ptr<QWidget> screen;
    QLineEdit *box = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(Notes, InsertKeepsTheTextOrItsSelectionAfterTheChecks)
{
    // The longest text that is accepted; one more letter makes the 81 that is refused.
    const QString eighty(80, QLatin1Char('A'));
    struct Case {
        QString text;
        // A length of 0 stands for no selection, and the start is then the caret position.
        int selStart, selLength;
        bool answerYes;
        QStringList messages; // after the question
        bool added;
    };
    // The cases share one table and depend on their order: the second is a duplicate only because
    // the first has stored PAID BY CHEQUE, trimmed of its outer blanks. From position 4, three
    // characters of FEE FOR APRIL give FOR; from position 3, two characters of FEE  OF MAY are
    // both blanks.
    const Case cases[] = {
        {QStringLiteral("  PAID BY CHEQUE  "), 0, 0, true, {}, true},
        {QStringLiteral("paid by cheque"), 0, 0, true, {"Duplicate Ndetail Not Allowed ???"}, false}, // case ignored
        {QStringLiteral("FEE FOR APRIL"), 4, 3, true, {}, true},                                       // the selection only
        {QStringLiteral("FEE  OF MAY"), 3, 2, true, {"Please Enter Ndetail ??? "}, false},             // a blank selection
        {eighty, 0, 0, true, {}, true},
        {eighty + QLatin1Char('B'), 0, 0, true,
         {"Ndetail Cannot be more than 80 Characters ???\r\nNo. Of Characters Entered : 81"}, false},
        {QStringLiteral("ANSWERED NO"), 0, 0, false, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        msgs->clear();
        // Counted anew for each case, since the accepted ones before it have made the table grow.
        const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM NMaster"));
        box->setText(c.text);
        box->setSelection(c.selStart, c.selLength);
        if (c.selLength == 0)
            box->setCursorPosition(c.selStart);
        // The question comes up while the key press is being handled, so its answer has to be
        // ready beforehand.
        msgs->answer(c.answerYes);
        test::pressKey(box, Qt::Key_Insert);
        // The question comes first in every case, even where the text is then refused; answering
        // No ends it with no check message.
        EXPECT_EQ(msgs->texts(), QStringList{"Accept ???\rAre You Sure ?"} + c.messages);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM NMaster")), before + (c.added ? 1 : 0));
        EXPECT_EQ(box->text(), c.text) << "the box itself is not changed";
    }
    // Three of the seven cases are stored. The order also shows that a later note gets a higher
    // Sno.
    EXPECT_EQ(column(QStringLiteral("SELECT Ndetail FROM NMaster ORDER BY Sno")),
              (QStringList{"PAID BY CHEQUE", "FOR", eighty}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "each number's hold is released";

    // The same text for another box is a note of its own; a box of blanks does nothing.
    msgs->clear();
    other->setText(QStringLiteral("PAID BY CHEQUE"));
    msgs->yes();
    test::pressKey(other, Qt::Key_Insert);
    other->setText(QStringLiteral("    "));
    test::pressKey(other, Qt::Key_Insert);
    // Two presses but one question: the press on the box of blanks stops before asking.
    EXPECT_EQ(msgs->texts(), QStringList{"Accept ???\rAre You Sure ?"});
    EXPECT_EQ(column(QStringLiteral("SELECT LName FROM NMaster WHERE Ndetail = 'PAID BY CHEQUE' ORDER BY Sno")),
              (QStringList{"Text11", "Text12"}));
}

TEST_F(Notes, F2PutsTheChosenNoteAtTheCaretOrOverTheSelection)
{
    // Notes 1 and 2 belong to this box. Note 3 has the same box name on another screen, so it
    // would slip into the list if LName alone were compared. Note 2 ends in a blank to show that
    // stored blanks reach the box.
    note(1, QStringLiteral("BY CASH"), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    note(2, QStringLiteral("BY CHEQUE "), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    note(3, QStringLiteral("ELSEWHERE"), QStringLiteral("FrmOther"), QStringLiteral("Text11"));
    struct Case {
        const char *text;
        int selStart, selLength;
        const char *typed; // search text typed in the list
        bool enter;
        const char *result;
    };
    // In the second case the caret at 5 splits the text into "PAID " and " NOW", and BY CASH goes
    // between them. In the third the two characters from 5 are XX, which the note replaces.
    const Case cases[] = {
        {"PAID ", 5, 0, "BY CH", true, "PAID BY CHEQUE "},  // at the end, the stored blanks kept
        {"PAID  NOW", 5, 0, "BY CA", true, "PAID BY CASH NOW"}, // inside: the rest follows
        {"PAID XX NOW", 5, 2, "BY CA", true, "PAID BY CASH NOW"}, // the selection replaced
        {"KEEP", 4, 0, "BY CA", false, "KEEP"},              // Esc: no choice
        {"", 0, 0, "", true, "BY CASH"},                      // empty box: row 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        box->setText(QString::fromLatin1(c.text));
        if (c.selLength)
            box->setSelection(c.selStart, c.selLength);
        else
            box->setCursorPosition(c.selStart);
        pick(box, Qt::NoModifier, [&](VQ_Formnmaster *win, ui::FlexGrid *grid) {
            // The heading counts as a row: 1 plus the two notes of this box.
            EXPECT_EQ(grid->Rows(), 3) << "only this box's notes";
            // Typing in the list moves to the first note that begins with the text: BY CH passes
            // over BY CASH and stops at BY CHEQUE.
            QTest::keyClicks(grid, QString::fromLatin1(c.typed));
            if (c.enter)
                test::pressKey(grid, Qt::Key_Return);
            else
                test::pressKey(grid, Qt::Key_Escape);
            EXPECT_FALSE(win->isVisible());
        });
        EXPECT_EQ(box->text(), QString::fromLatin1(c.result));
    }
    // Alt+F2 lists every note, Ctrl+F2 those of the screen.
    pick(box, Qt::AltModifier, [](VQ_Formnmaster *, ui::FlexGrid *grid) { EXPECT_EQ(grid->Rows(), 4); });
    // The heading plus notes 1 and 2. Note 3, of FrmOther, is counted only under Alt, which gives
    // 4.
    pick(box, Qt::ControlModifier, [](VQ_Formnmaster *, ui::FlexGrid *grid) { EXPECT_EQ(grid->Rows(), 3); });
}

TEST_F(Notes, EditUndoAndDeleteActOnTheNoteOfTheRowEvenWhenTextsRepeat)
{
    // One text under two boxes: the all-notes list shows it twice.
    note(1, QStringLiteral("SAME"), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    note(2, QStringLiteral("SAME"), QStringLiteral("FrmVoucher"), QStringLiteral("Text12"));
    pick(box, Qt::AltModifier, [&](VQ_Formnmaster *win, ui::FlexGrid *grid) {
        ASSERT_EQ(grid->Rows(), 3);
        // RowData holds the note's Sno. The two texts are equal, so the list shows no difference
        // between them and only this number tells which row is note 2. As the rows are 1 and 2, 3
        // - secondRow is the other one.
        const int secondRow = grid->RowData(1) == 2 ? 1 : 2;
        grid->setCurrentCell(secondRow, 0);
        edit(grid, win, QStringLiteral("SECOND BOX"));
        EXPECT_FALSE(win->editing());
        EXPECT_EQ(grid->TextMatrix(secondRow, 0), "SECOND BOX");
        // F4 brings the text back, a second F4 the edit again.
        test::pressKey(grid, Qt::Key_F4);
        EXPECT_EQ(grid->TextMatrix(secondRow, 0), "SAME");
        // The undo is written to the table as well as to the grid, and note 1 with the same text
        // stays untouched.
        EXPECT_EQ(notes(), (QStringList{"1|SAME|FrmVoucher|Text11", "2|SAME|FrmVoucher|Text12"}));
        test::pressKey(grid, Qt::Key_F4);
        EXPECT_EQ(notes(), (QStringList{"1|SAME|FrmVoucher|Text11", "2|SECOND BOX|FrmVoucher|Text12"}));
        // The other row has no edit to undo.
        grid->setCurrentCell(3 - secondRow, 0);
        msgs->clear();
        test::pressKey(grid, Qt::Key_F4);
        EXPECT_EQ(msgs->texts(), QStringList{"Not Any Previous Edit Exists For Undo ???"});
        // Delete answered No keeps the note and its undo.
        grid->setCurrentCell(secondRow, 0);
        msgs->no();
        test::pressKey(grid, Qt::Key_Delete);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM NMaster")), 2);
        msgs->clear();
        test::pressKey(grid, Qt::Key_F4);
        EXPECT_EQ(msgs->count(), 0) << "the undo is still there";
        // The stored text was SECOND BOX before this F4, so getting SAME back proves that the
        // refused delete left the history in place.
        EXPECT_EQ(notes()[1], "2|SAME|FrmVoucher|Text12");
        // Yes deletes that note and its undo history.
        msgs->yes();
        // The current row is still that of note 2, and the last F4 made its text equal to note 1's
        // again. A delete by text would hit both; one by number removes just this one.
        test::pressKey(grid, Qt::Key_Delete);
        EXPECT_EQ(notes(), QStringList{"1|SAME|FrmVoucher|Text11"});
        EXPECT_EQ(grid->Rows(), 2);
        test::pressKey(grid, Qt::Key_Escape);
    });
    // The key of a note's history is its Sno, FName and LName run together: 2, FrmVoucher and
    // Text12.
    EXPECT_FALSE(readNoteHistory(QStringLiteral("2FrmVoucherText12")).saved);
}

TEST_F(Notes, TheEditorRefusesLongTextsAndDeletesOnAnEmptyText)
{
    note(1, QStringLiteral("ONE"), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    note(2, QStringLiteral("TWO"), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    pick(box, Qt::NoModifier, [&](VQ_Formnmaster *win, ui::FlexGrid *grid) {
        auto *editor = find<QLineEdit>(win, "Text2");
        grid->setCurrentCell(2, 0);
        test::pressKey(grid, Qt::Key_F3);
        // The editor lies over the cell being edited.
        const QRect cell(grid->mapTo(win, grid->cellRect(2, 0).topLeft()), grid->cellRect(2, 0).size());
        const QRect frame = find<QWidget>(win, "Picture3")->geometry();
        // A difference of up to 2 pixels is allowed. The cell was mapped into window coordinates
        // above so that both positions share one origin.
        EXPECT_LE(std::abs(frame.top() - cell.top()), 2) << frame.top() << " over " << cell.top();
        EXPECT_LE(std::abs(frame.left() - cell.left()), 2);
        EXPECT_EQ(editor->text(), "TWO");
        // Escape in the editor closes the editor only; the list stays open and is used again
        // below.
        test::pressKey(editor, Qt::Key_Escape);
        EXPECT_FALSE(win->editing());
        grid->setCurrentCell(1, 0);
        msgs->clear();
        // The Return at the end of edit() is refused here, so the editor is still open on row 1
        // for the steps that follow.
        edit(grid, win, QString(81, QLatin1Char('X')));
        EXPECT_EQ(msgs->texts(),
                  QStringList{"Ndetail Cannot be more than 80 Characters\r\nNo. Of Characters Entered : 81"});
        EXPECT_TRUE(win->editing()) << "the editor stays open";
        // Down moves the editor to the next note, dropping what was typed.
        test::pressKey(editor, Qt::Key_Down);
        // The editor now shows note 2. The 81 letters typed over note 1 are not stored, as the
        // last check still finds ONE.
        EXPECT_EQ(editor->text(), "TWO");
        test::pressKey(editor, Qt::Key_Down);
        EXPECT_EQ(editor->text(), "TWO") << "no row below the last";
        // Blanks only are a text; an emptied editor asks to delete.
        editor->setText(QStringLiteral("   "));
        test::pressKey(editor, Qt::Key_Return);
        // The window stores the three blanks as typed, whereas Insert trims the text and refuses a
        // blank one.
        EXPECT_EQ(notes()[1], "2|   |FrmVoucher|Text11");
        test::pressKey(grid, Qt::Key_F3);
        editor->clear();
        msgs->clear();
        msgs->yes();
        test::pressKey(editor, Qt::Key_Return);
        // The question quotes the stored text, so one blank of the wording and the three blanks of
        // the note follow the colon.
        EXPECT_EQ(msgs->texts(), QStringList{"Would You Like To Delete ???\r\nNdetail :    \r\nAre You Sure ?"});
        EXPECT_EQ(notes(), QStringList{"1|ONE|FrmVoucher|Text11"});
        test::pressKey(grid, Qt::Key_Escape);
    });
}

TEST_F(Notes, ValueListOffersStoredValuesAndNoNoteKeys)
{
    // DIWALI is stored twice, so that a list of different values can be told from a list of
    // records.
    cnn().exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks) VALUES (1, 'DIWALI'), (2, 'HOLI'), (3, 'DIWALI')"));
    box->clear();
    pick(box, Qt::ShiftModifier, [&](VQ_Formnmaster *win, ui::FlexGrid *grid) {
        EXPECT_TRUE(win->valueListMode());
        // The heading plus DIWALI and HOLI.
        ASSERT_EQ(grid->Rows(), 3) << "each value once";
        EXPECT_EQ(grid->TextMatrix(1, 0), "DIWALI");
        test::pressKey(grid, Qt::Key_F3);
        // These values belong to other records, so F3 opens no editor and Delete asks nothing in
        // this mode.
        EXPECT_FALSE(win->editing());
        test::pressKey(grid, Qt::Key_Delete);
        EXPECT_EQ(msgs->count(), 0);
        // A small h finds HOLI: the search ignores case.
        QTest::keyClicks(grid, QStringLiteral("h"));
        test::pressKey(grid, Qt::Key_Return);
    });
    EXPECT_EQ(box->text(), "HOLI");
}

// The notes window opens with the focus in its list; the left mouse button held on a
// note shows where it belongs; F1 shows the instruction pages.
TEST_F(Notes, TheListShowsANotesOriginAndTheInstructions)
{
    note(1, QStringLiteral("BY CASH"), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    note(2, QStringLiteral("BY DRAFT"), QStringLiteral("FrmReceipt"), QStringLiteral("Text4"));
    pick(box, Qt::AltModifier, [&](VQ_Formnmaster *win, ui::FlexGrid *grid) {
        EXPECT_EQ(win->focusWidget(), grid) << "the window shows with the focus on the list";
        auto *origin = find<QLineEdit>(win, "Text3");
        EXPECT_FALSE(origin->isVisible());
        // A point 20 pixels into the first column and halfway down row 2, in coordinates of the
        // viewport, which is the widget the mouse events are sent to.
        const QPoint second(grid->columnViewportPosition(0) + 20, grid->rowViewportPosition(2) + grid->rowHeight(2) / 2);
        // Press and release are sent apart because the origin shows only while the button is held.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, second);
        EXPECT_TRUE(origin->isVisible());
        EXPECT_EQ(origin->text(), "Origin : FrmReceipt And Text4");
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, second);
        EXPECT_FALSE(origin->isVisible());

        // F1: page 1 first; Next and Previous walk the four pages and stop at the ends.
        auto *panel = find<QWidget>(win, "Picture1");
        auto *page = find<QLabel>(win, "Label4");
        auto *next = find<QLabel>(win, "Label5");
        auto *previous = find<QLabel>(win, "Label6");
        test::pressKey(grid, Qt::Key_F1);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(page->text(), "1");
        // The page widgets are numbered from 0 and the label from 1, so page 1 is Picture2_0 and
        // page 4 is Picture2_3.
        EXPECT_TRUE(find<QWidget>(win, "Picture2_0")->isVisible());
        EXPECT_FALSE(previous->isEnabled());
        // Three clicks lead from page 1 to page 4; the fourth must change nothing.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(page->text(), "4");
        EXPECT_TRUE(find<QWidget>(win, "Picture2_3")->isVisible());
        EXPECT_FALSE(find<QWidget>(win, "Picture2_2")->isVisible());
        EXPECT_FALSE(next->isEnabled());
        QTest::mouseClick(previous, Qt::LeftButton);
        EXPECT_EQ(page->text(), "3");
        EXPECT_TRUE(next->isEnabled() && previous->isEnabled());
        // The focus has to stay on the list, where the window's keys are pressed.
        EXPECT_EQ(win->focusWidget(), grid);
        QTest::mouseClick(find<QLabel>(win, "Label7"), Qt::LeftButton);
        // Closing the instructions leaves the window open, so Escape is still needed to end it.
        EXPECT_FALSE(panel->isVisible());
        test::pressKey(grid, Qt::Key_Escape);
    });
}

// Modifier combinations of the note keys, and the value list of a long-text field.
TEST_F(Notes, OtherModifiersAndLongTextValues)
{
    note(1, QStringLiteral("BY CASH"), QStringLiteral("FrmVoucher"), QStringLiteral("Text11"));
    // Ctrl+Shift+F2 lists nothing; Enter on it returns no choice.
    box->setText(QStringLiteral("KEEP"));
    pick(box, Qt::ControlModifier | Qt::ShiftModifier, [](VQ_Formnmaster *, ui::FlexGrid *grid) {
        // A list with nothing in it still has one blank row under the heading, which is why Enter
        // has a row to act on and must not take it as a choice.
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_TRUE(grid->TextMatrix(1, 0).isEmpty());
        test::pressKey(grid, Qt::Key_Return);
    });
    EXPECT_EQ(box->text(), "KEEP");
    // Insert with Shift, Ctrl or Alt keeps no note and asks nothing.
    msgs->clear();
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        test::pressKey(box, Qt::Key_Insert, m);
    EXPECT_EQ(msgs->count(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM NMaster")), 1);

    // A long-text field shows each stored value as often as it is stored.
    cnn().execScript(QStringLiteral("CREATE TABLE TstLetters (Sno INTEGER, Matter TEXT, Subject VARCHAR(30))"));
    cnn().exec(QStringLiteral("INSERT INTO TstLetters (Sno, Matter, Subject) VALUES (1, 'DEAR SIR', 'FEE'), "
                              "(2, 'DEAR SIR', 'FEE'), (3, 'RESPECTED', NULL)"));
    QStringList values = listDistinctFieldValues(cnn(), QStringLiteral("TstLetters"), QStringLiteral("Matter"));
    // The TEXT field keeps both DEAR SIR entries, while the VARCHAR field below gives FEE once for
    // two records and leaves out the NULL.
    EXPECT_EQ(values, (QStringList{"DEAR SIR", "DEAR SIR", "RESPECTED"}));
    values = listDistinctFieldValues(cnn(), QStringLiteral("TstLetters"), QStringLiteral("Subject"));
    EXPECT_EQ(values, QStringList{"FEE"});
    // A field the table lacks gives an empty list, not an error.
    EXPECT_TRUE(listDistinctFieldValues(cnn(), QStringLiteral("TstLetters"), QStringLiteral("NoSuchField")).isEmpty());
}

} // namespace
