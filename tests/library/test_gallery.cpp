// Pictures of the library's windows with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "LibraryFixture.h"

#include "library/FrmAddressMaster.h"
#include "library/FrmLibraryMem.h"
#include "support/Gallery.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

class LibraryGallery : public test::LibraryTest {};

TEST_F(LibraryGallery, Windows)
{
    msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
    cnn().execScript(QStringLiteral(
        "INSERT INTO Author (Authorno, Authorname, City, Mobile) VALUES (1, 'PREMCHAND', 'VARANASI', '9830011111'), "
        "(2, 'RABINDRANATH TAGORE', 'KOLKATA', ''), (3, 'R K NARAYAN', 'MYSORE', '');"
        "INSERT INTO Publisher (Publisherno, Publishername, City) VALUES (1, 'RUPA', 'NEW DELHI'), (2, 'PENGUIN', 'GURGAON');"
        "INSERT INTO Library (Cardno, Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, Periodtype, Duedate) "
        "VALUES (1, 5, '2024-06-10', '2025-03-31', 15000, 1, 'M', '2024-07-10')"));
    for (const char *key : {"mnuLibMastercreation(1)", "mnuLibMastercreation(2)"}) {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(key));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("library_") + w->objectName()).isEmpty());
    }
    FrmAuthormaster author;
    author.show();
    EXPECT_FALSE(test::saveScreenshot(&author, QStringLiteral("library_frmAuthormaster")).isEmpty());
    author.close();
    FrmPublishermaster publisher;
    publisher.show();
    EXPECT_FALSE(test::saveScreenshot(&publisher, QStringLiteral("library_frmPublishermaster")).isEmpty());
    publisher.close();
    FrmLibraryMem card(QStringLiteral("5"));
    card.show();
    EXPECT_FALSE(test::saveScreenshot(&card, QStringLiteral("library_FrmLibraryMem")).isEmpty());
    card.close();
    test::closeAllScreens();
}

} // namespace
