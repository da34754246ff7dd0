// The city master through its main-menu screen and its quick-add pop-up.

#include "MastersFixture.h"

#include "masters/FrmCitymaster.h"
#include "masters/QuickAdd.h"
#include "masters/RegisterMasters.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::masters;
using raridi::test::find;

namespace {

// Starts each test with two states, BIHAR as 1 and ASSAM as 2, adds no city, and registers the
// masters' screens so they can be opened by menu name. The helpers take the window as an argument
// where they can, so they serve the main-menu screen and the pop-up alike.
class CityMaster : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // A skipped base set-up returns to this point, so the state rows and the registration must
        // be left out here as well.
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR'), (2, 'ASSAM')"));
        registerMastersScreens(ui::ScreenRegistry::instance());
    }

    // Replaces the whole text by key presses, as a clerk would, so that handlers which react to
    // typing run too. Typing an empty string would send no key and leave the old text selected,
    // hence the Backspace.
    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // Types a state into the state box and presses Enter there.
    static void enterState(QWidget *w, const QString &state)
    {
        auto *box = find<QLineEdit>(w, "Text12");
        retype(box, state);
        test::pressKey(box, Qt::Key_Return);
    }
    // Gives the stored rows as "code|name|state code", ordered by code so they can be compared
    // directly. The last part is the number in City.State, so a city in BIHAR reads "1|PATNA|1".
    QStringList cities()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Citycode, City, State FROM City ORDER BY Citycode"));
        while (rs.next())
            out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
        return out;
    }
    // Reads the list as the clerk sees it, with the state's name in the third column. Row 0 is the
    // heading and is passed over; a row with no text comes out as "||".
    static QStringList gridRows(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
        return out;
    }
};

// One long run in which each step builds on the rows and messages of the step before: two saves,
// two refusals, a change, a city without a state, then the deletes. Moving a step changes the
// numbers expected later.
TEST_F(CityMaster, MainMenuScreenKeepsCitiesWithTheirStates)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(4)"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "  City");
    EXPECT_EQ(find<QLabel>(w, "Label7")->text(), "City Master Creation");
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *state = find<QLineEdit>(w, "Text12");
    auto *accept = find<QPushButton>(w, "Command2");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_EQ(gridRows(grid), QStringList{"||"}) << "no city: the heading and one empty row";

    // A state by name, Enter: its code is found and the focus goes on to Accept.
    test::typeInto(name, QStringLiteral("patna"));
    enterState(w, QStringLiteral("bihar"));
    EXPECT_EQ(state->text(), "BIHAR");
    EXPECT_EQ(test::focused(), accept);
    // The answer is lined up before the click, because the question is asked while the click is
    // still being handled.
    msgs->yes();
    test::click(accept);
    // A state by its code.
    test::typeInto(name, QStringLiteral("gaya"));
    enterState(w, QStringLiteral("2"));
    EXPECT_EQ(state->text(), "ASSAM");
    msgs->yes();
    test::click(accept);
    // Both ways of entering a state end in the same kind of row: the name "bihar" is stored as 1
    // and the code "2" as 2. The names typed in small letters are stored in capitals.
    EXPECT_EQ(cities(), (QStringList{"1|PATNA|1", "2|GAYA|2"}));
    EXPECT_EQ(code->text(), "3");
    QStringList listed = gridRows(grid);
    // Sorting puts the rows in code order, so this check does not depend on the order of the list;
    // the order by name is checked further down.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"1|PATNA|BIHAR", "2|GAYA|ASSAM"}));

    // Refusals: the same name in another state, no state.
    msgs->clear();
    // PATNA is stored under BIHAR and is now tried under ASSAM. The refusal shows that a city name
    // must be unique across states and whatever its case.
    retype(name, QStringLiteral("Patna"));
    enterState(w, QStringLiteral("assam"));
    test::click(accept);
    retype(name, QStringLiteral("ranchi"));
    state->clear();
    test::click(accept);
    // No answer was lined up for these two clicks: the texts are the refusals alone, so both come
    // before the question whether to save.
    EXPECT_EQ(msgs->texts(), (QStringList{"Duplicate City Name Not Allowed", "Please Enter Sate Name !!!"}));
    EXPECT_EQ(test::focused(), state);

    // Changing only the state of a city.
    retype(code, QStringLiteral("1"));
    // Typing a stored number loads its entry and turns the button from Accept to Modify; the name
    // is left as loaded and only the state is replaced.
    EXPECT_EQ(name->text(), "PATNA");
    EXPECT_EQ(state->text(), "BIHAR");
    EXPECT_EQ(accept->text(), "&Modify");
    enterState(w, QStringLiteral("assam"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    EXPECT_EQ(cities(), (QStringList{"1|PATNA|2", "2|GAYA|2"}));

    // A city whose state has no row is left out of the list.
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (9, 'GHOST', 77)"));
    // The row was put in by SQL behind the screen's back, so the list has to be filled again by
    // hand. State 77 does not exist, which leaves GHOST out of it.
    qobject_cast<CityForm *>(w)->ListCities();
    EXPECT_EQ(gridRows(grid), (QStringList{"2|GAYA|ASSAM", "1|PATNA|ASSAM"})) << "listed by name";
    // The city missing from the list can still be reached by its number; its state box stays empty
    // because 77 has no name to show.
    retype(code, QStringLiteral("9"));
    EXPECT_EQ(name->text(), "GHOST");
    EXPECT_TRUE(state->text().isEmpty());

    // Delete: refused while a record keeps the city; else kept in the recycle bin first.
    useCode(QStringLiteral("City"), QStringLiteral("Citycode"), 1);
    // Only code 1 was entered as used, so the same button must refuse city 1 and delete city 2.
    retype(code, QStringLiteral("1"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->last(), "City In Use By Test Use Record, Delete Not Allowed ???");
    retype(code, QStringLiteral("2"));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(cities(), (QStringList{"1|PATNA|2", "9|GHOST|77"}));
    EXPECT_EQ(recycled(), QStringList{"City|2|CITY MASTER"});
    // The deleted city's number stands in the box again, now for a new entry, although 9 is stored
    // too.
    EXPECT_EQ(code->text(), "2");
    EXPECT_EQ(accept->text(), "&Accept");
    // GHOST has no line here since it never went through the screen, and neither the refused saves
    // nor the refused delete left one.
    EXPECT_EQ(auditRows(), (QStringList{"City|1|Created", "City|2|Created", "City|1|Modified", "City|2|Deleted"}));
}

// The copy for the recycle bin is part of the delete: when the bin cannot take it, the
// city stays, nothing is audited and the clerk is told.
TEST_F(CityMaster, ACityTheRecycleBinCannotKeepIsNotDeleted)
{
    // Inserted by SQL rather than through the screen, so no audit row exists beforehand and the
    // check for an empty audit below speaks for the delete alone.
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (5, 'PATNA', 1)"));
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(4)"));
    ASSERT_NE(w, nullptr);
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("5"));
    // Renaming the table makes the copy to the bin fail in the middle of the delete. This comes
    // after the city is loaded, so that nothing but the delete meets the missing table.
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRec RENAME TO DeleRecAway"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    // The table gets its name back before the checks, which look at the bin again.
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRecAway RENAME TO DeleRec"));
    EXPECT_EQ(cities(), QStringList{"5|PATNA|1"});
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_TRUE(recycled().isEmpty());
    EXPECT_EQ(msgs->texts().size(), 2) << msgs->texts().join(" / ").toStdString(); // the question, then why
}

TEST_F(CityMaster, AStateThatCitiesUseIsNotDeleted)
{
    // The city row itself is the use here, with state 1 in its State column; no extra table is
    // needed as with useCode.
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1)"));
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(5)"));
    ASSERT_NE(w, nullptr);
    find<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->last(), "State In Use By City Record, Delete Not Allowed ???");
    // Both states from the set-up are still there, so the refusal came without removing anything.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM State")), 2);
}

// The state pop-up from the city screen's "+": the state saved there comes into the
// state box; one deleted again in the pop-up before it closed leaves the box empty.
TEST_F(CityMaster, AddStateButtonOpensTheStatePopupAndTakesItsName)
{
    // The stateBox text is what the city screen's state box must hold once the pop-up has closed.
    struct Case {
        const char *what;
        bool deletedAgain;
        const char *stateBox;
    };
    const Case cases[] = {
        {"saved", false, "KERALA"},
        {"saved, then deleted", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the pass before left. A leftover KOCHI in state 3 would block the delete of
        // that state in the second pass, and a leftover KERALA would take number 3, which the
        // pop-up is expected to offer.
        cnn().exec(QStringLiteral("DELETE FROM City"));
        cnn().exec(QStringLiteral("DELETE FROM State WHERE StateCode > 2"));
        QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(4)"));
        ASSERT_NE(w, nullptr);
        auto *state = find<QLineEdit>(w, "Text12");
        // The box starts with a valid state, so an empty box after the second case shows that the
        // old text was really cleared and not just never filled.
        retype(state, QStringLiteral("bihar"));
        // The first function opens the pop-up and comes back only when it has closed; the second
        // works inside it meanwhile. The checks on the state box must therefore stand after this
        // call.
        withModal([&] { test::click(find<QPushButton>(w, "Command5")); },
                  [&](QWidget *popup) {
                      EXPECT_EQ(popup->windowTitle(), " State");
                      EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "3");
                      test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("kerala"));
                      msgs->yes();
                      test::click(find<QPushButton>(popup, "Command2"));
                      if (c.deletedAgain) {
                          // The save has moved the pop-up on to a new entry, so number 3 is typed
                          // again to load KERALA before it can be deleted.
                          retype(find<QLineEdit>(popup, "Text1"), QStringLiteral("3"));
                          ASSERT_EQ(find<QLineEdit>(popup, "Text2")->text(), QStringLiteral("KERALA"));
                          msgs->yes();
                          test::click(find<QPushButton>(popup, "Command3"));
                      }
                      // Leaving by this button asks a question first and needs a Yes, unlike
                      // closing the window directly.
                      msgs->yes();
                      test::click(find<QPushButton>(popup, "Command4"));
                  });
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM State WHERE State = 'KERALA'")), c.deletedAgain ? 0 : 1);
        EXPECT_EQ(state->text(), QString::fromLatin1(c.stateBox));
        // Only the saved state can be used further: a city entered with it must be stored with the
        // new code 3.
        if (!c.deletedAgain) {
            test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("kochi"));
            enterState(w, QStringLiteral("kerala"));
            msgs->yes();
            test::click(find<QPushButton>(w, "Command2"));
            EXPECT_EQ(cities(), QStringList{"1|KOCHI|3"});
        }
        // The screen is closed before the next pass clears the tables and opens it again; the
        // widget pointers of this pass are not used after this.
        ui::ScreenRegistry::instance().close(QStringLiteral("mnuStudentMastercreation(4)"));
        test::settle();
    }
}

TEST_F(CityMaster, PopupListsOnF2AndHandsNothingBack)
{
    // Numbers and names run in opposite orders, so DHANBAD in the first row proves sorting by
    // name: by code it would be RANCHI.
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'RANCHI', 1), (2, 'DHANBAD', 1)"));
    QWidget host;
    auto *lay = new QVBoxLayout(&host);
    // The text is a marker: if the pop-up wrote anything back into the box, "OLD" would be gone.
    auto *cityBox = new QLineEdit(QStringLiteral("OLD"), &host);
    lay->addWidget(cityBox);
    test::showWindow(&host);
    QuickAddResult result;
    // The result is set only when the pop-up has closed, so it is declared outside and checked
    // afterwards.
    withModal([&] { result = OpenCityQuickAdd(cityBox); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->objectName(), "FrmCitymaster");
                  EXPECT_EQ(find<QLabel>(popup, "Label7")->text(), "City Master");
                  auto *frame = find<QWidget>(popup, "Frame10");
                  auto *grid = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
                  auto *code = find<QLineEdit>(popup, "Text1");
                  EXPECT_FALSE(frame->isVisible()) << "the pop-up's list waits for F2";
                  test::focus(code);
                  test::pressKey(code, Qt::Key_F2);
                  EXPECT_TRUE(frame->isVisible());
                  EXPECT_EQ(grid->TextMatrix(1, 1), "DHANBAD") << "sorted by name";
                  EXPECT_EQ(test::focused(), grid);
                  // Enter on the first row loads that city into the boxes, hides the list again
                  // and leaves the pop-up open.
                  test::pressKey(grid, Qt::Key_Return);
                  EXPECT_FALSE(frame->isVisible());
                  EXPECT_EQ(code->text(), "2");
                  EXPECT_EQ(find<QLineEdit>(popup, "Text2")->text(), "DHANBAD");
                  // A new city; the pop-up stays open for another.
                  code->setText(QStringLiteral("5"));
                  // Number 5 was set over the loaded DHANBAD, which makes this a new entry and not
                  // a change of city 2.
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("bokaro"));
                  enterState(popup, QStringLiteral("bihar"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  EXPECT_TRUE(popup->isVisible());
                  // The box goes on to 6 after saving 5, although 3 and 4 are unused.
                  EXPECT_EQ(code->text(), "6");
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    EXPECT_EQ(cityBox->text(), "OLD") << "the city pop-up hands nothing back";
    // The saved city is reported only through the result, as 5 and BOKARO; the box that was passed
    // in is left alone.
    EXPECT_EQ(result.code, "5");
    EXPECT_EQ(result.name, "BOKARO");
    EXPECT_EQ(cities(), (QStringList{"1|RANCHI|1", "2|DHANBAD|1", "5|BOKARO|1"}));
    // Table XXX keeps the numbers held by desktops. The pop-up closed while showing 6, which was
    // never saved, and no hold may remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

TEST_F(CityMaster, PopupAppliesTheCityItemsModifyAndDeleteRights)
{
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'RANCHI', 1)"));
    // The rights belong to menu item 4, the same item the city screen is opened by, and must be
    // withheld before the pop-up opens.
    withhold({{"mnuStudentMastercreation", 4, "Modify"}, {"mnuStudentMastercreation", 4, "Delete"}});
    QWidget host;
    auto *lay = new QVBoxLayout(&host);
    auto *cityBox = new QLineEdit(&host);
    lay->addWidget(cityBox);
    test::showWindow(&host);
    withModal([&] { OpenCityQuickAdd(cityBox); },
              [&](QWidget *popup) {
                  auto *accept = find<QPushButton>(popup, "Command2");
                  // The button is still Accept for a new entry, which needs neither of the
                  // withheld rights. Once city 1 is loaded it becomes Modify and is disabled,
                  // together with Delete.
                  EXPECT_TRUE(accept->isEnabled());
                  EXPECT_TRUE(find<QPushButton>(popup, "Command5")->isEnabled());
                  find<QLineEdit>(popup, "Text1")->setText(QStringLiteral("1"));
                  EXPECT_EQ(accept->text(), "&Modify");
                  EXPECT_FALSE(accept->isEnabled());
                  EXPECT_FALSE(find<QPushButton>(popup, "Command3")->isEnabled());
                  popup->close();
              });
}

// The "+" button of a city lookup box reaches the city pop-up through the "city"
// quick-add kind; the pop-up hands nothing back, so the box keeps its text and gets
// the focus, and the new city is then picked in it.
TEST_F(CityMaster, LookupBoxPlusButtonOpensTheCityPopup)
{
    // The plus button below knows the pop-up only by this kind, so the kind has to be registered
    // before the rest makes sense.
    ASSERT_TRUE(ui::hasQuickAddWindow(QStringLiteral("city")));
    QWidget screen;
    auto *lay = new QVBoxLayout(&screen);
    auto *cityBox = new QLineEdit(&screen);
    auto *codeBox = new QLineEdit(&screen);
    // The code box stays hidden: it only carries the code that belongs to the name in the city
    // box.
    codeBox->hide();
    auto *plus = new QPushButton(QStringLiteral("+"), &screen);
    lay->addWidget(cityBox);
    lay->addWidget(plus);
    ui::LookupBoxConfig cfg;
    // Matches a whole name in any case, so "siwan" finds SIWAN and gives back its code and stored
    // spelling; an empty optional means that no such city exists.
    cfg.find = [this](const QString &text) -> std::optional<ui::LookupMatch> {
        auto rs = cnn().query(QStringLiteral("SELECT Citycode, City FROM City WHERE upper(City) = upper(?)"), {text});
        if (!rs.next())
            return std::nullopt;
        return ui::LookupMatch{rs.text(0), rs.text(1)};
    };
    cfg.quickAdd = [](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("city");
        r.parent = box->window();
        return ui::runQuickAddWindow(r);
    };
    // No variable keeps the lookup box, because LookupBox::of finds it later from the line edit.
    new ui::LookupBox(cityBox, codeBox, cfg, nullptr, plus);
    test::showWindow(&screen);
    withModal([&] { test::click(plus); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->objectName(), "FrmCitymaster");
                  EXPECT_EQ(popup->windowTitle(), "  City");
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("siwan"));
                  enterState(popup, QStringLiteral("bihar"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  popup->close(); // the close box asks nothing
              });
    EXPECT_EQ(cities(), QStringList{"1|SIWAN|1"});
    EXPECT_TRUE(cityBox->text().isEmpty()) << "the city pop-up hands nothing back";
    // Asks the window for its own focus widget, which holds even when the window is not the active
    // one.
    EXPECT_EQ(screen.focusWidget(), cityBox);
    // The new city is picked in the box.
    cityBox->setText(QStringLiteral("siwan"));
    // Setting the text alone does not pick the city; resolve runs the find function above, which
    // fills the code box with 1.
    ASSERT_TRUE(ui::LookupBox::of(cityBox)->resolve());
    EXPECT_EQ(codeBox->text(), "1");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// A state the State table lacks: Enter opens the "STATE LIST" pick list, Esc there
// leaves the box as it was, and the box cannot be left until a state is found.
TEST_F(CityMaster, AnUnknownStateOpensTheStateListAndKeepsTheFocus)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(4)"));
    ASSERT_NE(w, nullptr);
    auto *state = find<QLineEdit>(w, "Text12");
    retype(state, QStringLiteral("goa"));
    withModal([&] { test::pressKey(state, Qt::Key_Return); },
              [&](QWidget *list) {
                  auto *grid = list->findChild<ui::FlexGrid *>();
                  // A failed ASSERT leaves only this inner function, so the checks after the
                  // pop-up still run.
                  ASSERT_NE(grid, nullptr);
                  EXPECT_EQ(grid->TextMatrix(0, 0), "STATE LIST");
                  test::pressKey(grid, Qt::Key_Escape);
              });
    EXPECT_EQ(state->text(), "GOA");
    EXPECT_EQ(w->focusWidget(), state);
    test::focus(state);
    test::pressKey(state, Qt::Key_Up); // leaving towards the name box is refused
    test::settle();
    EXPECT_EQ(w->focusWidget(), state);
    // Text5 carries the code of the state that was found. GOA has none, so it must be empty, while
    // ASSAM below brings 2 into it.
    EXPECT_TRUE(find<QLineEdit>(w, "Text5")->text().isEmpty());
    // A known state by name is taken with its code, and Enter moves on.
    retype(state, QStringLiteral("assam"));
    test::pressKey(state, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), "2");
    EXPECT_NE(w->focusWidget(), state);
}

} // namespace

namespace {

// F2, like Enter and a double-click, opens the state list in the state box; the row
// chosen there fills the box and its code.
TEST_F(CityMaster, F2AndADoubleClickOpenTheStateList)
{
    enum class Way { F2, DoubleClick };
    for (const Way way : {Way::F2, Way::DoubleClick}) {
        SCOPED_TRACE(way == Way::F2 ? "F2" : "double-click");
        QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(4)"));
        ASSERT_NE(w, nullptr);
        auto *state = find<QLineEdit>(w, "Text12");
        // Only part of a name is typed, so the full name ASSAM in the box afterwards must come
        // from the list.
        retype(state, QStringLiteral("ass"));
        QString chosen;
        withModal(
            [&] {
                if (way == Way::F2)
                    test::pressKey(state, Qt::Key_F2);
                else
                    test::doubleClick(state);
            },
            [&](QWidget *list) {
                auto *grid = list->findChild<ui::FlexGrid *>();
                ASSERT_NE(grid, nullptr);
                EXPECT_EQ(grid->TextMatrix(0, 0), "STATE LIST");
                // The name is read before Enter is pressed, since that key closes the list and the
                // grid must not be used afterwards.
                chosen = grid->TextMatrix(grid->Row(), 0);
                test::pressKey(grid, Qt::Key_Return);
            });
        EXPECT_EQ(chosen, "ASSAM");
        EXPECT_EQ(state->text(), chosen);
        EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), "2");
        // Closing the screen lets the double-click pass begin from a newly opened screen, not from
        // the state chosen with F2.
        ui::ScreenRegistry::instance().close(QStringLiteral("mnuStudentMastercreation(4)"));
        test::settle();
    }
}

} // namespace
