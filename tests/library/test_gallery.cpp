// Pictures of the library's windows with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "LibraryFixture.h"

#include "library/FrmAddressMaster.h"
#include "library/FrmBookmaster.h"
#include "library/FrmLibBookIssue.h"
#include "ui/LookupBox.h"
#include "library/FrmLibraryMem.h"
#include "support/Gallery.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

// Fills the library tables with a few matching rows, shows each window and saves a picture of it,
// failing when saveScreenshot gives back an empty result. Windows reached by a menu key are opened
// through the screen registry and stay open until the end; the others are made as local objects
// and closed one after the other. The rows are added in stages, each before the windows that show
// them.
class LibraryGallery : public test::LibraryTest {};

TEST_F(LibraryGallery, Windows)
{
    // Replaces the fixture's message script before the first window opens, so the lenient one is
    // in force for each picture.
    msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
    // Card 1 belongs to admission 5, whose student row is added only further down, ahead of the
    // issue and return windows.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Author (Authorno, Authorname, City, Mobile) VALUES (1, 'PREMCHAND', 'VARANASI', '9830011111'), "
        "(2, 'RABINDRANATH TAGORE', 'KOLKATA', ''), (3, 'R K NARAYAN', 'MYSORE', '');"
        "INSERT INTO Publisher (Publisherno, Publishername, City) VALUES (1, 'RUPA', 'NEW DELHI'), (2, 'PENGUIN', 'GURGAON');"
        "INSERT INTO Library (Cardno, Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, Periodtype, Duedate) "
        "VALUES (1, 5, '2024-06-10', '2025-03-31', 15000, 1, 'M', '2024-07-10')"));
    // Book 1 is recommended for group 2 and then group 1, so its list reads TEACHERS before CLASS
    // V. Prices are in hundredths: 22500 is 225.00.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Recomended (Recomendedno, Recomended) VALUES (1, 'CLASS V'), (2, 'TEACHERS');"
        "INSERT INTO Category (Categoryno, Category) VALUES (1, 'NOVEL');"
        "INSERT INTO Bookmaster (Bookserialno, Title, Isbnno, Authorno, Publisherno, Category, edition, Noofpages, price, Pno1) "
        "VALUES (1, 'GODAN', '978-81-7167', 1, 1, 1, 'FIRST', 312, 22500, 21), "
        "(2, 'GITANJALI', '978-93-5009', 2, 2, 1, 'THIRD', 180, 15000, 22);"
        "INSERT INTO BookRecomended (Bookserialno, Lineno, RecomendedFor) VALUES (1, 1, 2), (1, 2, 1)"));
    for (const char *key : {"mnuLibMastercreation(0)", "mnuLibMastercreation(1)", "mnuLibMastercreation(2)"}) {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(key));
        // Stops the test here, since the next line reads the window's object name for the
        // picture's file name.
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("library_") + w->objectName()).isEmpty());
    }
    // Takes the window the loop left open instead of opening another one.
    if (QWidget *books = ui::ScreenRegistry::instance().openInstance(QStringLiteral("mnuLibMastercreation(0)"))) {
        // Book 1 is the one with a recommended list. The picture's name ends in 1 to keep it apart
        // from library_frmBookmaster, saved further down.
        test::find<QLineEdit>(books, "Text1")->setText(QStringLiteral("1"));
        EXPECT_FALSE(test::saveScreenshot(books, QStringLiteral("library_frmBookmaster1")).isEmpty());
    }
    // Product 22 is GITANJALI, lent on card 1 and not yet returned, which gives the return window
    // a pending line to show.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Admission (Admissionno, Studentname, Fathername, Mothername, Registrationno, Rollno) VALUES "
        "(5, 'ASHA KUMARI', 'RAMESH PRASAD', 'SITA DEVI', 'R-101', 4);"
        "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (1, '2024-06-01', 1, 5, 1);"
        "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES (1, 22, 1, '2024-06-15', 0);"));
    if (QWidget *issue = ui::ScreenRegistry::instance().open(QStringLiteral("mnuLibissue(0)"))) {
        auto *card = test::find<QLineEdit>(issue, "Text12");
        card->setText(QStringLiteral("1"));
        // Setting the text does not choose a row by itself; resolve() looks the card up, and the
        // picture must come after it.
        ui::LookupBox::of(card)->resolve();
        // GODAN is the book not on loan in these rows.
        test::find<QLineEdit>(issue, "Text9")->setText(QStringLiteral("GODAN"));
        ui::LookupBox::of(test::find<QLineEdit>(issue, "Text9"))->resolve();
        EXPECT_FALSE(test::saveScreenshot(issue, QStringLiteral("library_FrmLibBookIssue")).isEmpty());
    }
    if (QWidget *ret = ui::ScreenRegistry::instance().open(QStringLiteral("mnuReturn(0)"))) {
        auto *card = test::find<QLineEdit>(ret, "Text12");
        card->setText(QStringLiteral("1"));
        // With the card resolved, the pending loan of issue 1 belongs to the member shown.
        ui::LookupBox::of(card)->resolve();
        EXPECT_FALSE(test::saveScreenshot(ret, QStringLiteral("library_FrmLibBookReturn")).isEmpty());
    }
    FrmBookmaster book;
    book.show();
    // Called once the window is shown and before the picture, so that the list is in it.
    book.form()->ListBooksInPopup();
    EXPECT_FALSE(test::saveScreenshot(&book, QStringLiteral("library_frmBookmaster")).isEmpty());
    // Closed before the next one is shown, so one local window is open at a time.
    book.close();
    FrmAuthormaster author;
    author.show();
    EXPECT_FALSE(test::saveScreenshot(&author, QStringLiteral("library_frmAuthormaster")).isEmpty());
    author.close();
    FrmPublishermaster publisher;
    publisher.show();
    EXPECT_FALSE(test::saveScreenshot(&publisher, QStringLiteral("library_frmPublishermaster")).isEmpty());
    publisher.close();
    // 5 is the admission number of the seeded student; the card itself has number 1.
    FrmLibraryMem card(QStringLiteral("5"));
    card.show();
    EXPECT_FALSE(test::saveScreenshot(&card, QStringLiteral("library_FrmLibraryMem")).isEmpty());
    card.close();
    // Closes the windows opened by menu key, which would otherwise outlast this test and its data.
    test::closeAllScreens();
}

} // namespace
