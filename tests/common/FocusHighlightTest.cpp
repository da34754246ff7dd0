// The focused control's highlight, the colour given back to the control before it,
// and the status bar text.

#include "common/FocusHighlight.h"

#include "common/AppState.h"
#include "ui/MaskedDateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Paints controls of a small form through HighlightActiveControl and checks which one is coloured,
// whose colour comes back and what the status bar reads. The focused control and the status bar
// are reached through app(), which outlives a test, so SetUp and TearDown clear that state around
// each one. Four tests pass the control and mode by hand; the last attaches the form and lets real
// focus changes drive the same painting.
class Highlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearActiveControlHighlight();
        form.setWindowTitle(QStringLiteral("Exam Master"));
        auto *layout = new QVBoxLayout(&form);
        // The casts give the braced list one element type, without which the loop would not
        // compile. addWidget also makes the form the parent, so the form deletes these controls.
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(date),
                           static_cast<QWidget *>(button), static_cast<QWidget *>(grid)})
            layout->addWidget(w);
        a->setText(QStringLiteral("alpha"));
        a->setToolTip(QStringLiteral("Exam name"));
        b->setText(QStringLiteral("beta"));
        panel1->setObjectName(QStringLiteral("Panel1"));
        bar.addWidget(panel1);
        app().appStatusBar = &bar;
    }
    void TearDown() override
    {
        ClearActiveControlHighlight();
        // The bar is a member and dies with the fixture, so the shared pointer must not outlast
        // it.
        app().appStatusBar = nullptr;
    }

    QWidget form;
    QLineEdit *a = new QLineEdit;
    QLineEdit *b = new QLineEdit;
    ui::MaskedDateEdit *date = new ui::MaskedDateEdit;
    QPushButton *button = new QPushButton(QStringLiteral("Accept"));
    QTableWidget *grid = new QTableWidget(2, 2);
    QStatusBar bar;
    QLabel *panel1 = new QLabel;
};

TEST_F(Highlight, MovesFromControlToControlGivingColoursBack)
{
    // Read before the first highlight, for afterwards the palette may hold the painted colour.
    const QColor aOwn = controlBackColor(a), buttonOwn = controlBackColor(button), gridOwn = controlBackColor(grid);

    HighlightActiveControl(&form, a, 0);
    EXPECT_EQ(controlBackColor(a), kEntryHighlight);
    EXPECT_EQ(a->selectedText(), QStringLiteral("alpha"));
    EXPECT_EQ(panel1->text(), QStringLiteral("Exam name | Exam Master"));

    HighlightActiveControl(&form, b, 1); // mode 1: painted, text not selected
    EXPECT_EQ(controlBackColor(a), aOwn);
    EXPECT_EQ(controlBackColor(b), kEntryHighlight);
    EXPECT_FALSE(b->hasSelectedText());
    // b has no tool tip, so the part before the separator is empty while the separator stays.
    EXPECT_EQ(panel1->text(), QStringLiteral(" | Exam Master"));

    HighlightActiveControl(&form, button, 0);
    EXPECT_EQ(controlBackColor(button), kButtonHighlight);
    HighlightActiveControl(&form, grid, 0); // a grid keeps its colours
    // Moving on to a control that is not painted itself must still restore the one before it.
    EXPECT_EQ(controlBackColor(button), buttonOwn);
    EXPECT_EQ(controlBackColor(grid), gridOwn);
    EXPECT_EQ(panel1->text(), QStringLiteral(" | Exam Master"));

    HighlightActiveControl(&form, date, 0); // a masked box: painted as the other kinds
    EXPECT_EQ(controlBackColor(date), kEntryHighlight);
}

TEST_F(Highlight, SameControlTwiceRemembersItsOwnColour)
{
    const QColor own = controlBackColor(a);
    HighlightActiveControl(&form, a, 0);
    // a is already painted here; taking its colour afresh would remember kEntryHighlight as its
    // own, and the last check would fail.
    HighlightActiveControl(&form, a, 0); // after a message box, say
    HighlightActiveControl(&form, b, 0);
    EXPECT_EQ(controlBackColor(a), own);
}

TEST_F(Highlight, ModeTwoPaintsOnlyButtons)
{
    const QColor own = controlBackColor(a);
    HighlightActiveControl(&form, a, 2);
    EXPECT_EQ(controlBackColor(a), own);
    EXPECT_FALSE(a->hasSelectedText());
    HighlightActiveControl(&form, button, 2);
    EXPECT_EQ(controlBackColor(button), kButtonHighlight);
}

TEST_F(Highlight, UnloadForgetsTheControlWithoutRestoringIt)
{
    HighlightActiveControl(&form, a, 0);
    ClearActiveControlHighlight();
    EXPECT_EQ(panel1->text(), QString());
    EXPECT_TRUE(app().focusControl.isNull());
    HighlightActiveControl(&form, b, 0);
    EXPECT_EQ(controlBackColor(a), kEntryHighlight); // nothing was given back
}

TEST_F(Highlight, AttachedFormFollowsTheFocus)
{
    const QColor aOwn = controlBackColor(a);
    attachFocusHighlight(&form);
    // The mode of an attached control travels as a property; a has none and behaves as in mode 0,
    // its text selected.
    b->setProperty(kHighlightModeProperty, 1);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus is settled in the active window, so without activation the checks below would fail for
    // a reason unrelated to the highlight.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    a->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(controlBackColor(a), kEntryHighlight);
    EXPECT_EQ(a->selectedText(), QStringLiteral("alpha"));

    b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(controlBackColor(a), aOwn);
    EXPECT_EQ(controlBackColor(b), kEntryHighlight);

    // Closing the attached form has the effect of ClearActiveControlHighlight: panel emptied,
    // control forgotten.
    form.close();
    EXPECT_EQ(panel1->text(), QString());
    EXPECT_TRUE(app().focusControl.isNull());
}

} // namespace
