// Enter and Up arrow moving between the fields of an entry screen, and the text
// selected when a field gets the focus: calfmt's KeyF, KeyB and TextSelect, attached
// to a screen by one call.

#include "helpers/calfmt/Calfmt.h"
#include "helpers/calfmt/EntryKeys.h"
#include "support/Widgets.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace raridi;
using namespace raridi::test;

namespace {

// A small entry screen: its tab order is the order of creation.
struct EntryForm {
    // Owns the form and, through Qt's parent links, every field below; the raw pointers are valid
    // only while it lives.
    std::unique_ptr<QWidget> form{new QWidget};
    QLineEdit *text1 = nullptr;
    ui::MaskedDateEdit *date1 = nullptr;
    QCheckBox *check1 = nullptr;
    QComboBox *combo1 = nullptr;
    QLineEdit *text3 = nullptr;
    QPushButton *command1 = nullptr;

    // The starting texts matter: tests expect exactly these to be selected. The combo box is
    // editable so that it has a line edit whose selection can be read, and it shows its first
    // item. The window is shown last, with all fields in place, because a field can only take the
    // focus in a visible window.
    EntryForm()
    {
        auto *layout = new QVBoxLayout(form.get());
        text1 = new QLineEdit(QStringLiteral("ASHA KUMARI"), form.get());
        text1->setObjectName(QStringLiteral("Text1"));
        date1 = new ui::MaskedDateEdit(form.get());
        date1->setObjectName(QStringLiteral("MaskEdBox1"));
        date1->setText(QStringLiteral("01/04/2024"));
        check1 = new QCheckBox(QStringLiteral("Transfer"), form.get());
        check1->setObjectName(QStringLiteral("Check1"));
        combo1 = new QComboBox(form.get());
        combo1->setObjectName(QStringLiteral("Combo1"));
        combo1->setEditable(true);
        combo1->addItems({QStringLiteral("CLASS V 5"), QStringLiteral("CLASS VI 6")});
        text3 = new QLineEdit(QStringLiteral("12345"), form.get());
        text3->setObjectName(QStringLiteral("Text3"));
        command1 = new QPushButton(QStringLiteral("&Accept"), form.get());
        command1->setObjectName(QStringLiteral("Command1"));
        for (QWidget *w : std::initializer_list<QWidget *>{text1, date1, check1, combo1, text3, command1})
            layout->addWidget(w);
        showWindow(form.get());
    }
};

// The tests need the real plug-in, so one that did not load fails here with a clear message and
// not later at some key press.
class EntryKeys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(calfmt::available()) << "the calfmt plug-in did not load"; }
};

TEST_F(EntryKeys, EnterMovesToTheNextFieldOnceTheKeyIsHandled)
{
    EntryForm f;
    calfmt::attachEntryKeys(f.form.get());
    focus(f.text1);

    pressKey(f.text1, Qt::Key_Return);
    // The Tab is queued: whatever the key's handling does next still sees the old focus.
    EXPECT_EQ(focused(), f.text1);
    settle();
    EXPECT_EQ(focused(), f.date1);

    // Starts from the date box that the first Enter reached; each key press goes to whichever
    // field has the focus, so one wrong step would make the later ones fail too.
    const QList<QWidget *> chain = {f.check1, f.combo1, f.text3, f.command1};
    for (QWidget *next : chain) {
        pressKey(Qt::Key_Enter); // the keypad's Enter counts as well
        settle();
        EXPECT_EQ(focused(), next) << qPrintable(next->objectName());
    }
}

TEST_F(EntryKeys, UpArrowMovesBackWithOrWithoutShiftAndDownDoesNot)
{
    EntryForm f;
    calfmt::attachEntryKeys(f.form.get());
    // Starts in the third field, which leaves room for two moves back: one with plain Up, one with
    // Shift and Up.
    focus(f.check1);

    pressKey(f.check1, Qt::Key_Up);
    settle();
    EXPECT_EQ(focused(), f.date1);

    pressKey(f.date1, Qt::Key_Up, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(focused(), f.text1);

    // Down has to leave the focus in the first field, although there is a next field it could go
    // to.
    pressKey(f.text1, Qt::Key_Down);
    settle();
    EXPECT_EQ(focused(), f.text1);
}

TEST_F(EntryKeys, OnlyEnterAndUpArrowQueueAMove)
{
    EntryForm f;
    // attachEntryKeys is not called here: KeyF and KeyB get the key codes directly, and the focus
    // shows whether they queued a move.
    focus(f.text3);
    for (int key : {65, 9, 27, 40}) {
        // A copy is passed, so that it can be compared with the original code afterwards.
        int k = key;
        calfmt::KeyF(k);
        calfmt::KeyB(k);
        settle();
        EXPECT_EQ(k, key);
        EXPECT_EQ(focused(), f.text3) << key;
    }
    int enter = 13;
    calfmt::KeyF(enter);
    EXPECT_EQ(enter, 13); // the caller's character code is left as it was
    settle();
    EXPECT_EQ(focused(), f.command1);

    // The Enter before this left the focus on the button, so one step back has to return it to
    // text3.
    int up = 38;
    calfmt::KeyB(up);
    EXPECT_EQ(up, 38);
    settle();
    EXPECT_EQ(focused(), f.text3);
}

TEST_F(EntryKeys, TextSelectSelectsTheWholeTextAndLeavesAnEmptyBoxAlone)
{
    EntryForm f;
    f.text1->setText(QStringLiteral("abc"));
    // The caret is put inside the text to show that the selection covers all of it, not just the
    // part after the caret.
    f.text1->setCursorPosition(1);
    calfmt::TextSelect(f.text1);
    EXPECT_EQ(f.text1->selectionStart(), 0);
    EXPECT_EQ(f.text1->selectedText(), QStringLiteral("abc"));

    f.text3->clear();
    f.text3->setCursorPosition(0);
    calfmt::TextSelect(f.text3);
    EXPECT_FALSE(f.text3->hasSelectedText());
    EXPECT_EQ(f.text3->cursorPosition(), 0);

    // For a combo box the selection is made in its inner line edit, and covers the text of the
    // current item.
    calfmt::TextSelect(f.combo1);
    EXPECT_EQ(f.combo1->lineEdit()->selectedText(), QStringLiteral("CLASS V 5"));
}

TEST_F(EntryKeys, AFieldReachedByKeyOrClickHasItsTextSelected)
{
    EntryForm f;
    calfmt::attachEntryKeys(f.form.get());
    // Focus set from code is only the starting point; what is tested is the selection after a key
    // press and after a click.
    focus(f.text1);
    pressKey(f.text1, Qt::Key_Return);
    settle();
    ASSERT_EQ(focused(), f.date1);
    EXPECT_EQ(f.date1->selectedText(), QStringLiteral("01/04/2024"));

    // A click puts the caret where it lands; the selection comes after it.
    click(f.text3, Qt::LeftButton, Qt::NoModifier, QPoint(4, f.text3->height() / 2));
    settle();
    ASSERT_EQ(focused(), f.text3);
    EXPECT_EQ(f.text3->selectedText(), QStringLiteral("12345"));
}

TEST_F(EntryKeys, TheScreensRouterStillKeepsTheFocusAndOwnKeysWin)
{
    EntryForm f;
    auto *router = new ui::KeyRouter(f.form.get());
    bool dateOk = false;
    // The validator reads `dateOk` by reference each time, so setting the variable later is enough
    // to let the focus go.
    router->setValidator(f.date1, [&] { return dateOk; });
    // A second router on the same form could bypass the validators of the first, so the call has
    // to hand back the one already there.
    ASSERT_EQ(calfmt::attachEntryKeys(f.form.get()), router); // the screen's own router

    focus(f.date1);
    pressKey(f.date1, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), f.date1); // refused by the screen's check
    dateOk = true;
    pressKey(f.date1, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), f.check1);

    int lookups = 0;
    // A handler for the field's own Return takes the place of the move: it runs once and the focus
    // stays in text3.
    router->onKey(f.text3, Qt::Key_Return, [&] { ++lookups; });
    focus(f.text3);
    pressKey(f.text3, Qt::Key_Return);
    settle();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(focused(), f.text3);
}

} // namespace
