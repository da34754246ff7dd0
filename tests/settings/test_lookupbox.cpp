// The lookup box: how a typed name or code resolves, what an empty box keeps, the
// pick list on Enter and the quick-add.

#include "SettingsFixture.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "db/Connection.h"
#include "settings/LookupBoxData.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

using namespace raridi;

namespace {

class LookupBoxTest : public test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (IsSkipped())
            return;
        // A group named by another group's code, and one named by a number no row has.
        cnn().exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (20, '3'), (21, '99')"));
        window = std::make_unique<QWidget>();
        auto *v = new QVBoxLayout(window.get());
        name = new QLineEdit(window.get());
        code = new QLineEdit(window.get());
        code->hide();
        next = new QLineEdit(window.get());
        add = new QPushButton(QStringLiteral("+"), window.get());
        v->addWidget(name);
        v->addWidget(add);
        v->addWidget(next);
        keys = new ui::KeyRouter(window.get());
        keys->setFields({name, next});
        cfg = settings::tableLookup({QStringLiteral("AccountGroup"), QStringLiteral("Groupno"),
                                     QStringLiteral("Groupname"),
                                     QStringLiteral("Select Groupname As B From AccountGroup order By Groupname"),
                                     QStringLiteral("ACCOUNT-GROUP LIST")},
                                    next);
        cfg.openList = [this](QLineEdit *, QWidget *) { ++listsOpened; };
        cfg.quickAdd = settings::masterQuickAdd(QStringLiteral("Account Group"), QStringLiteral("Groupno"),
                                                QStringLiteral("Groupname"), QStringLiteral("AccountGroup"));
        box = new ui::LookupBox(name, code, cfg, keys, add);
    }
    void TearDown() override
    {
        window.reset();
        SettingsTest::TearDown();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *name = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *next = nullptr;
    QPushButton *add = nullptr;
    ui::KeyRouter *keys = nullptr;
    ui::LookupBoxConfig cfg;
    ui::LookupBox *box = nullptr;
    int listsOpened = 0;
};

TEST_F(LookupBoxTest, ResolvesTypedTextAsSpecifiedTable)
{
    struct Case {
        const char *typed;
        bool resolves;
        const char *nameAfter;
        const char *codeAfter;
    };
    // The code box starts at "7" (a code shown earlier) in every case.
    const Case cases[] = {
        {"CASH IN HAND", true, "CASH IN HAND", "2"},     // exact name
        {"  cash in hand ", true, "CASH IN HAND", "2"},  // letter case and blanks do not matter
        {"5", true, "EXPENSES", "5"},                    // a code brings up its name
        {"3", true, "SUPPLIERS", "3"},                   // a code wins over a row named "3"
        {"99", true, "99", "21"},                        // a number that is no code is looked up as a name
        {"NO SUCH GROUP", false, "NO SUCH GROUP", "7"},  // unknown: nothing changes
        {"RECEIPT", false, "RECEIPT", "7"},              // a voucher type is no account group
        {"", true, "", "7"},                             // empty: resolves, the old code stays
        {"   ", true, "   ", "7"},                       // blank: the same
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        code->setText(QStringLiteral("7"));
        name->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->resolve(), c.resolves);
        EXPECT_EQ(name->text(), QString::fromLatin1(c.nameAfter));
        EXPECT_EQ(code->text(), QString::fromLatin1(c.codeAfter));
    }
}

TEST_F(LookupBoxTest, EnterMovesOnWhenResolvedAndOpensTheListOtherwise)
{
    test::typeInto(name, QStringLiteral("banks"));
    EXPECT_EQ(name->text(), QStringLiteral("BANKS")) << "letters become capitals as typed";
    test::pressKey(name, Qt::Key_Return);
    EXPECT_EQ(code->text(), QStringLiteral("6"));
    EXPECT_EQ(test::focused(), next);
    EXPECT_EQ(listsOpened, 0);

    name->clear();
    test::focus(name);
    test::pressKey(name, Qt::Key_Return);
    EXPECT_EQ(listsOpened, 1) << "Enter in an empty box opens the list";
    EXPECT_EQ(code->text(), QStringLiteral("6")) << "an emptied name keeps the code";

    test::typeInto(name, QStringLiteral("BAN"));
    test::pressKey(name, Qt::Key_Return);
    EXPECT_EQ(listsOpened, 2) << "an unknown name opens the list";
    EXPECT_EQ(test::focused(), name);
}

TEST_F(LookupBoxTest, FocusStaysUntilTheNameResolves)
{
    // Each way out, Tab and a click, is refused in words.
    test::MsgScript msgs;
    test::typeInto(name, QStringLiteral("NOT A GROUP"));
    test::pressKey(name, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), name);
    test::click(next);
    test::settle();
    EXPECT_EQ(test::focused(), name);
    EXPECT_EQ(code->text(), QString());
    const QString told = ui::notListedText(QString(), QStringLiteral("NOT A GROUP"));
    EXPECT_EQ(msgs.texts(), (QStringList{told, told}));

    name->setText(QStringLiteral("salary"));
    test::click(next);
    test::settle();
    EXPECT_EQ(test::focused(), next);
    EXPECT_EQ(name->text(), QStringLiteral("SALARY"));
    EXPECT_EQ(code->text(), QStringLiteral("8"));
}

// A text that cannot be looked up (the search's statement fails, as every statement does
// on a data file that cannot be read) is not taken for a name no row has: the box says
// so with the engine's words, keeps the text and its code, opens no list and keeps the
// keyboard; whether the search takes the failure quietly or lets it through.
TEST_F(LookupBoxTest, ATextThatCannotBeLookedUpIsSaidSoAndNotTakenForNotFound)
{
    struct Case {
        const char *what;
        std::function<std::optional<ui::LookupMatch>(const QString &)> find;
        const char *why;
    };
    const Case cases[] = {
        {"a search that takes the failure quietly",
         settings::tableLookup({QStringLiteral("AccountGroup"), QStringLiteral("Groupno"), QStringLiteral("Nowhere"),
                                QStringLiteral("Select Groupname As B From AccountGroup"), QStringLiteral("LIST")},
                               next)
             .find,
         nullptr},
        {"a search that throws",
         [](const QString &) -> std::optional<ui::LookupMatch> {
             throw db::Error(QStringLiteral("the data file is gone"), QStringLiteral("SELECT ..."));
         },
         "the data file is gone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        auto *v = new QVBoxLayout(&w);
        auto *nameBox = new QLineEdit(&w);
        auto *codeBox = new QLineEdit(&w);
        codeBox->hide();
        auto *after = new QLineEdit(&w);
        v->addWidget(nameBox);
        v->addWidget(after);
        auto *router = new ui::KeyRouter(&w);
        router->setFields({nameBox, after});
        ui::LookupBoxConfig failing;
        failing.find = c.find;
        int opened = 0;
        failing.openList = [&opened](QLineEdit *, QWidget *) { ++opened; };
        new ui::LookupBox(nameBox, codeBox, failing, router);
        codeBox->setText(QStringLiteral("7"));
        test::showWindow(&w);
        test::typeInto(nameBox, QStringLiteral("CASH"));
        test::MsgScript msgs;
        test::pressKey(nameBox, Qt::Key_Return);
        test::settle();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.shown().first().kind, ui::MsgKind::Warning);
        EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("\"CASH\" could not be looked up: "))) << msgs.last().toStdString();
        if (c.why) {
            EXPECT_TRUE(msgs.last().contains(QString::fromLatin1(c.why))) << msgs.last().toStdString();
        }
        EXPECT_FALSE(msgs.last().contains(QStringLiteral("SELECT"))) << "the statement is not shown";
        EXPECT_TRUE(msgs.last().endsWith(
            QStringLiteral("\rIt is neither found nor missing: press Enter in the box again once the data file can be read.")))
            << msgs.last().toStdString();
        EXPECT_EQ(opened, 0) << "no list over a look-up that could not read";
        EXPECT_EQ(nameBox->text(), QStringLiteral("CASH"));
        EXPECT_EQ(codeBox->text(), QStringLiteral("7"));
        EXPECT_EQ(test::focused(), nameBox);
    }
}

TEST_F(LookupBoxTest, QuickAddHandsBackTheNewCode)
{
    QString askedTitle, askedTable;
    ui::registerQuickAddWindow(QStringLiteral("master"), [&](const ui::QuickAddRequest &r) {
        askedTitle = r.title;
        askedTable = r.table;
        common::Cnn().exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (30, 'DEPOSITS')"));
        return QStringLiteral("DEPOSITS");
    });
    code->setText(QStringLiteral("6"));
    name->setText(QStringLiteral("BANKS"));
    test::click(add);
    EXPECT_EQ(askedTitle, QStringLiteral("Account Group"));
    EXPECT_EQ(askedTable, QStringLiteral("AccountGroup"));
    EXPECT_EQ(name->text(), QStringLiteral("DEPOSITS"));
    EXPECT_EQ(code->text(), QStringLiteral("30"));
    EXPECT_EQ(test::focused(), name);

    // A window closed without saving empties the name box; the code box keeps its
    // code, as for any name box the clerk empties.
    ui::registerQuickAddWindow(QStringLiteral("master"), [](const ui::QuickAddRequest &) { return QString(); });
    test::click(add);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(code->text(), QStringLiteral("30"));
    EXPECT_EQ(test::focused(), name);
}

} // namespace

namespace {

// Two rows share a name: a search by that name finds the first. A text the box
// resolved itself keeps its code; only a changed text is searched again.
TEST(LookupBoxResolved, AResolvedTextKeepsItsCodeUntilItChanges)
{
    QStringList searched;
    ui::LookupBoxConfig twin;
    twin.find = [&searched](const QString &t) -> std::optional<ui::LookupMatch> {
        searched << t;
        if (t == QLatin1String("2"))
            return ui::LookupMatch{QStringLiteral("2"), QStringLiteral("R SHARMA")};
        if (t.toUpper() == QLatin1String("R SHARMA"))
            return ui::LookupMatch{QStringLiteral("1"), QStringLiteral("R SHARMA")};
        if (t.toUpper() == QLatin1String("K DAS"))
            return ui::LookupMatch{QStringLiteral("3"), QStringLiteral("K DAS")};
        return std::nullopt;
    };
    QWidget window;
    auto *name = new QLineEdit(&window);
    auto *code = new QLineEdit(&window);
    auto *box = new ui::LookupBox(name, code, twin);
    // The list hands back the second one's number.
    name->setText(QStringLiteral("2"));
    ASSERT_TRUE(box->resolve());
    EXPECT_EQ(name->text(), "R SHARMA");
    EXPECT_EQ(code->text(), "2");
    searched.clear();
    EXPECT_TRUE(box->resolve());
    EXPECT_EQ(code->text(), "2") << "left again: still the one picked";
    EXPECT_TRUE(searched.isEmpty());
    // A changed text is resolved anew.
    name->setText(QStringLiteral("k das"));
    EXPECT_TRUE(box->resolve());
    EXPECT_EQ(code->text(), "3");
    name->setText(QStringLiteral("R SHARMA"));
    EXPECT_TRUE(box->resolve());
    EXPECT_EQ(code->text(), "1");
    // A screen that wrote a stored record's name and code vouches for them.
    code->setText(QStringLiteral("2"));
    box->markResolved();
    searched.clear();
    EXPECT_TRUE(box->resolve());
    EXPECT_EQ(code->text(), "2");
    EXPECT_TRUE(searched.isEmpty());
    // A code changed behind the box's back: the name is searched again.
    code->setText(QStringLiteral("9"));
    EXPECT_TRUE(box->resolve());
    EXPECT_EQ(code->text(), "1");
}

} // namespace
