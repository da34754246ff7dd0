// Authors and publishers through their main-menu screens and their quick-add pop-ups.

#include "LibraryFixture.h"

#include "library/FrmAddressMaster.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;
using raridi::test::find;

namespace {

// Runs the same three tests twice, once for authors and once for publishers, by typing and
// clicking in the real screens and then reading the table back. The parameter is the table's name;
// master() picks the matching record of field names, label and menu key, from which the queries
// and the expected messages are built. Inserts made straight through cnn() play the other desktop
// or set up stored records, while rows() gives the stored state each test compares. Answers to
// message boxes are scripted through msgs before the click that asks, since the box comes up
// inside that click.
class AddressMasters : public test::LibraryTest, public ::testing::WithParamInterface<const char *> {
protected:
    QString table() const { return QString::fromLatin1(GetParam()); }
    // A parameter other than "Author" falls to the publisher's record, so a third value in the
    // suite would need its own branch here.
    const AddressMaster &master() const { return table() == "Author" ? authorMaster() : publisherMaster(); }
    QStringList rows()
    {
        // COALESCE keeps a row with no city or mobile readable: joining NULL with || gives NULL
        // and the whole row would be lost. A record without a city reads "2|TAGORE||98300".
        return column(QStringLiteral("SELECT %1 || '|' || %2 || '|' || COALESCE(City, '') || '|' || COALESCE(Mobile, '') "
                                     "FROM %3 ORDER BY %1")
                          .arg(master().numberField, master().nameField, master().table));
    }
};

TEST_P(AddressMasters, MainMenuScreenSavesChecksAndDeletes)
{
    QWidget *w = ui::ScreenRegistry::instance().open(master().menuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), table() == "Author" ? "frmAuthormaster1" : "frmPublishermaster1");
    EXPECT_EQ(find<QLabel>(w, "Label7")->text(), table() + " Master Creation");
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *city = find<QLineEdit>(w, "Text5");
    auto *mobile = find<QLineEdit>(w, "Text8");
    auto *accept = find<QPushButton>(w, "Command2");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_EQ(grid->Rows(), 2) << "heading over one empty row";

    // Typed in small letters with blanks around it, the name must be stored as PREMCHAND, while
    // the city stays as typed.
    test::typeInto(name, QStringLiteral("  premchand "));
    test::typeInto(city, QStringLiteral("varanasi"));
    msgs->yes();
    test::click(accept);
    // A save leaves the screen ready for the next new record: number 2 offered, boxes empty,
    // cursor in the name.
    EXPECT_EQ(code->text(), "2") << "the next free number";
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(test::focused(), name);
    test::typeInto(name, QStringLiteral("tagore"));
    test::typeInto(mobile, QStringLiteral("98300"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(rows(), (QStringList{"1|PREMCHAND|varanasi|", "2|TAGORE||98300"}));
    // Row 0 of the grid is the heading, so record 1 stands in row 1; column 7 shows the mobile.
    EXPECT_EQ(grid->TextMatrix(1, 1), "PREMCHAND");
    EXPECT_EQ(grid->TextMatrix(2, 7), "98300");

    // The checks, in order, none reaching the question.
    const QString label = master().label;
    struct Case {
        const char *number;
        const char *name;
        QString message;
    };
    // Number faults carry the good name "X" so that only the number can be refused. "00" shows
    // that zero is judged by value and not by its text, and "Tagore" meets the stored TAGORE, so
    // letter case does not get a duplicate through.
    const Case cases[] = {
        {"", "X", QStringLiteral("Please Enter %1 No. !!!").arg(label)},
        {"0", "X", QStringLiteral("%1 No. Cannot be Zero ???").arg(label)},
        {"00", "X", QStringLiteral("%1 No. Cannot be Zero ???").arg(label)},
        {"-3", "X", QStringLiteral("Please Enter A Valid No !!!")},
        {"1.5", "X", QStringLiteral("Please Enter A Valid No !!!")},
        {"3", "", QStringLiteral("Please Enter %1 Name !!!").arg(label)},
        {"3", "Tagore", QStringLiteral("Duplicate %1 Name Not Allowed ???").arg(label)},
    };
    for (const Case &c : cases) {
        msgs->clear();
        // setText fills the box without key presses, so the message under test comes from the
        // click on Accept.
        code->setText(QString::fromLatin1(c.number));
        name->setText(QString::fromLatin1(c.name));
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{c.message}) << c.number << "/" << c.name;
    }

    // Its own name passes; an empty city keeps the stored one.
    msgs->clear();
    // Typing a stored number is enough to load its record and turn the button to Modify.
    retype(code, QStringLiteral("1"));
    EXPECT_EQ(name->text(), "PREMCHAND");
    EXPECT_EQ(city->text(), "varanasi") << "only the name is put in capitals";
    EXPECT_EQ(accept->text(), "&Modify");
    city->clear();
    test::typeInto(mobile, QStringLiteral("111"));
    msgs->yes();
    test::click(accept);
    // The question is the only message, so the duplicate check leaves out the record being
    // changed.
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    EXPECT_EQ(rows(), (QStringList{"1|PREMCHAND|varanasi|111", "2|TAGORE||98300"}));
    EXPECT_EQ(city->text(), "varanasi");

    // Delete: refused while a book names the record; else copied to the bin first.
    cnn().exec(QStringLiteral("INSERT INTO Bookmaster (Bookserialno, Pno1, Title, %1) VALUES (1, 1, 'GODAN', 1)")
                   .arg(master().numberField));
    // Record 1 is still on the screen after the Modify, so this delete is aimed at the one the
    // book names. Two messages come: one before the refusal, then the refusal itself.
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->last().contains("Delete Not Allowed")) << msgs->last().toStdString();
    retype(code, QStringLiteral("2"));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(rows(), QStringList{"1|PREMCHAND|varanasi|111"});
    EXPECT_EQ(recycled(), QStringList{table() + "|2|" + master().recycleType});
    EXPECT_EQ(accept->text(), "&Accept");
    // Four rows for two creations, one change and one deletion: the refused entries and the
    // refused delete leave no trace in the audit.
    EXPECT_EQ(auditRows(), (QStringList{label + "|1|Created", label + "|2|Created", label + "|1|Modified",
                                        label + "|2|Deleted"}));
    // The screens must be closed before the count, because an open one may still hold the number
    // it offers.
    test::closeAllScreens();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "no number left held";
}

// A number another desktop holds is refused when the clerk types it; one saved by
// another desktop meanwhile refuses the new entry, and a name saved meanwhile in other
// letters refuses it too.
TEST_P(AddressMasters, TwoDesktopsOneNumberAndOneName)
{
    QWidget *w = ui::ScreenRegistry::instance().open(master().menuKey);
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *accept = find<QPushButton>(w, "Command2");
    // The screen has taken number 1 before the other desktop's row is written, otherwise it would
    // have offered 2 and the clash would not arise.
    ASSERT_EQ(code->text(), "1");
    // The other desktop saves number 1 and the name "ORWELL" while this one types.
    cnn().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, 'ORWELL')")
                   .arg(master().table, master().numberField, master().nameField));
    test::typeInto(name, QStringLiteral("huxley"));
    // No answer is scripted, as the refusal must come before any question; the row of ORWELL has
    // to stay as it was.
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"No 1 Already Saved ???"});
    EXPECT_EQ(rows(), QStringList{"1|ORWELL||"});
    // Number 7 is free, so the name alone can be the reason for this refusal.
    retype(code, QStringLiteral("7"));
    test::typeInto(name, QStringLiteral("orwell"));
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Duplicate %1 Name Not Allowed ???").arg(master().label)});
    test::closeAllScreens();
}

// The pop-up of the book screens: its list on F2, sorted by name; it hands back the
// last name it saved, trimmed.
TEST_P(AddressMasters, PopupHandsBackTheLastSavedName)
{
    // The numbers run against the alphabet, so AUSTEN in the first row of the list proves the
    // order by name and not by number.
    cnn().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, 'ZOLA'), (2, 'AUSTEN')")
                   .arg(master().table, master().numberField, master().nameField));
    QString handed;
    // The first function opens the pop-up and returns only when it closes; the second works it
    // meanwhile, so `handed` may be read only after withModal.
    withModal(
        [&] {
            handed = ui::runQuickAddWindow(ui::QuickAddRequest{table().toLower(), {}, {}, {}, {}, nullptr});
        },
        [&](QWidget *popup) {
            EXPECT_EQ(popup->objectName(), table() == "Author" ? "frmAuthormaster" : "frmPublishermaster");
            auto *frame = find<QWidget>(popup, "Frame10");
            auto *grid = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
            auto *code = find<QLineEdit>(popup, "Text1");
            EXPECT_FALSE(frame->isVisible());
            test::focus(code);
            test::pressKey(code, Qt::Key_F2);
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(grid->TextMatrix(1, 1), "AUSTEN");
            test::pressKey(grid, Qt::Key_Escape);
            // Number 3 follows the two stored ones; after the save the box moves on to 4.
            retype(code, QStringLiteral("3"));
            test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral(" hardy  "));
            msgs->yes();
            test::click(find<QPushButton>(popup, "Command2"));
            EXPECT_EQ(code->text(), "4");
            msgs->yes();
            test::click(find<QPushButton>(popup, "Command4"));
        });
    // The name comes back as stored, in capitals too: " hardy  " gives HARDY.
    EXPECT_EQ(handed, "HARDY");
    EXPECT_EQ(rows(), (QStringList{"1|ZOLA||", "2|AUSTEN||", "3|HARDY||"}));
    // The number 4 offered after the save must be given up when the pop-up closes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// The values serve as table names, as parts of the expected captions and, in small letters, as the
// pop-up's key, so their spelling matters.
INSTANTIATE_TEST_SUITE_P(Library, AddressMasters, ::testing::Values("Author", "Publisher"));

} // namespace
