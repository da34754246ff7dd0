// The admission screen's library button opens the student's member card; the card's
// fee comes back into the admission's fee lines.

#include "StudentsFixture.h"

#include "library/RegisterLibrary.h"
#include "students/FrmAdmission.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

// Drives the admission window and the library card window together through their widgets, with the
// message boxes answered by a script. A saved student is recalled by number, the card is filled in
// from inside the modal callback, and the result is checked both in the Library table and in the
// admission's fee grid.
class LibraryCardButton : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be checked
        // here.
        if (IsSkipped())
            return;
        library::registerLibraryScreens(ui::ScreenRegistry::instance());
    }
    void TearDown() override
    {
        // The registration outlives the fixture, so the library entry is emptied for tests that
        // run later.
        students::registerAdmissionServiceWindow(students::AdmissionService::Library, {});
        StudentsTest::TearDown();
    }
    MsgScript msgs;
};

TEST_F(LibraryCardButton, CardMadeFromTheAdmissionPutsItsFeeInTheFeeLines)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (506, 'LIBRARY FEE', 6)"));
    // Points the library fee at account 506, whose name the new fee line must show.
    cnn().exec(QStringLiteral("UPDATE Raridi SET LibraryFeeno = 506"));
    const qint64 student = admit(QStringLiteral("ASHA"));
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuAdmission(0)"));
    ASSERT_TRUE(w);
    showWindow(w);
    auto *number = find<QLineEdit>(w, "Text1");
    focus(number);
    number->selectAll();
    QTest::keyClicks(number, QString::number(student));
    auto *library = find<QPushButton>(w, "Command24");
    ASSERT_TRUE(library->isEnabled());
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    const int linesBefore = g->Rows();

    // Set before the click, because the card is filled in while that click is still being handled.
    whenModal(QStringLiteral("FrmLibraryMem"), [&](QWidget *card) {
        EXPECT_EQ(find<QLineEdit>(card, "Text2")->text(), QString::number(student));
        typeInto(find<QLineEdit>(card, "Text3"), QStringLiteral("150"));
        typeInto(find<QLineEdit>(card, "Text7"), QStringLiteral("1"));
        auto *combo = find<QComboBox>(card, "Combo1");
        focus(combo);
        combo->setEditText(QStringLiteral("Month"));
        msgs.yes();
        click(find<QPushButton>(card, "Command2"));
    });
    click(library);
    settle();
    // The 150 rupees typed are stored as 15000 paise, while the grid shows 150.00.
    EXPECT_EQ(column(QStringLiteral("SELECT Cardno || '|' || Admissionno || '|' || Libraryfee FROM Library")),
              QStringList{QStringLiteral("1|%1|15000").arg(student)});
    ASSERT_EQ(g->Rows(), linesBefore + 1);
    EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0) + "|" + g->TextMatrix(g->Rows() - 1, 1), "LIBRARY FEE|150.00");
}

} // namespace
} // namespace raridi::test
