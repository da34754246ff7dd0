// A data file that cannot be read where a screen reads it (a table gone from it: every
// statement on that table fails, as they all do on a file that cannot be read): the
// screen opened as a clerk opens it, from its menu item, says that its list or record
// could not be read, and shows no rows, no window and no record as if that were what the
// data file holds.

#include "EntryAccepts.h"
#include "NumberedScreens.h"
#include "app/MainWindow.h"
#include "support/BooksCheck.h"
#include "support/ClerkFixture.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "output/FrmRaridiRegister.h"
#include "shell/FrmMainRaridi.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

class ReadFailures : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 10));
        common::app().appPath = tempDir();
        cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group]) VALUES (5, 'CLERK', 1)"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Classcode, Sectioncode, "
                                  "Rollno, Transfer) VALUES (11, ?, 'ASHA', 1, 1, 1, 0)"),
                   {Date(2024, 4, 1)});
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = showMainWindow();
    }
    void afterScreensClosed() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<output::FrmRaridiRegister *>(w))
                w->close();
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    // The menu item chosen as the clerk chooses it; the screen it opened, if any.
    QWidget *choose(const QString &key)
    {
        return chooseMenuItem(main_, key);
    }

    // A table of the data file that can no longer be read.
    void drop(const char *table) { cnn().exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(table))); }

    static bool listShown(QWidget *screen)
    {
        for (QWidget *f : screen->findChildren<QWidget *>(QStringLiteral("Frame10")))
            if (f->isVisible())
                return true;
        return false;
    }
    static bool registerShown()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<output::FrmRaridiRegister *>(w) && w->isVisible())
                return true;
        return false;
    }

    QPointer<shell::FrmMainRaridi> main_;
};

const QString kListNotRead = QStringLiteral("The list could not be read: ");
const QString kDataNotRead = QStringLiteral("The data file could not be read: ");
// What an Accept says that takes the number of a new entry whose number could not be read.
QString numberTaken(const QString &number)
{
    return QStringLiteral("The new entry takes No %1: no number could be read for it before.\rAccept it again to save it.")
        .arg(number);
}

// A document screen's F2 list (the lists that the screens build themselves, and the one
// that the document screens share) says that it could not be read and does not open; the
// keyboard stays in the number box.
TEST_F(ReadFailures, AnF2ListThatCouldNotBeReadSaysSoAndDoesNotOpen)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    const struct {
        const char *menu;
        const char *table;
    } cases[] = {
        {"mnuMreceipt(3)", "StudentFeestruct"}, // the demand bill
        {"mnuMreceipt(0)", "Money"},            // the fee/money receipt
        {"mnuAdmission(0)", "Documentdetail"},  // the admission
        {"mnuAdmission(1)", "Transfer"},        // the transfer out: a document screen
        {"mnusale(0)", "Sale"},
        {"mnuEmployeemenu(0)", "Empmaster"},    // the employee: a document screen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menu);
        QWidget *screen = choose(QString::fromLatin1(c.menu));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
        focus(number);
        if (QLatin1String(c.menu) == QLatin1String("mnuAdmission(0)"))
            drop("Admission"); // its list reads the admissions; the screen's look-ups the rest
        else
            drop(c.table);
        msgs->clear();
        pressKey(number, Qt::Key_F2);
        settle();
        EXPECT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        EXPECT_TRUE(msgs->last().startsWith(kListNotRead)) << msgs->last().toStdString();
        EXPECT_FALSE(listShown(screen)) << "a list of no documents was shown";
        EXPECT_EQ(focused(), number);
        closeAllScreens();
    }
}

// A stored record that could not be read whole is said, and not shown without what could
// not be read (an admission without its fee lines, which its next Accept would write so).
TEST_F(ReadFailures, AnAdmissionThatCouldNotBeReadWholeIsNotShown)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    QWidget *screen = choose(QStringLiteral("mnuAdmission(0)"));
    ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
    auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
    auto *name = find<QLineEdit>(screen, QStringLiteral("Text5"));
    drop("AdmissionFeedetail");
    msgs->clear();
    focus(number);
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, QStringLiteral("11"));
    settle();
    ASSERT_GE(msgs->count(), 1);
    for (const QString &said : msgs->texts())
        EXPECT_TRUE(said.startsWith(kDataNotRead)) << said.toStdString();
    EXPECT_NE(name->text(), QStringLiteral("ASHA")) << "the admission was shown without its fee lines";
}

// The choices of a register's criteria window, of a combo and of the recycle bin: a list
// that could not be read says so, and no window, register or list of nothing opens for it.
TEST_F(ReadFailures, ChoicesAndBinThatCouldNotBeReadSaySoAndOpenNothing)
{
    {
        SCOPED_TRACE("the criteria window of the class-wise bus students");
        drop("Class");
        msgs->clear();
        // A criteria window that comes up is seen and rejected (it has no close box).
        bool seen = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&seen] {
            if (QWidget *m = QApplication::activeModalWidget(); m && m->objectName() == QLatin1String("VQ_FrmCusparty")) {
                seen = true;
                click(find<QPushButton>(m, QStringLiteral("Command2")));
            }
        });
        watch.start();
        choose(QStringLiteral("mnuBusStudentReport(1)"));
        watch.stop();
        EXPECT_FALSE(seen) << "a criteria window without its classes";
        EXPECT_FALSE(registerShown());
        ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        EXPECT_TRUE(msgs->last().startsWith(kListNotRead)) << msgs->last().toStdString();
    }
    {
        SCOPED_TRACE("the account groups of the voucher type, read as the keyboard enters its combo");
        QWidget *screen = choose(QStringLiteral("mnuAccountmastercreation(2)"));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        drop("AccountGroup");
        auto *groups = find<QComboBox>(screen, QStringLiteral("Combo4"));
        msgs->clear();
        for (int i = 0; i < 2; ++i) { // in, out and in again: the same reason is told once
            focus(groups);
            focus(find<QLineEdit>(screen, QStringLiteral("Text2")));
        }
        ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        EXPECT_TRUE(msgs->last().startsWith(kListNotRead)) << msgs->last().toStdString();
        closeAllScreens();
    }
    {
        SCOPED_TRACE("the recycle bin");
        drop("DeleRec");
        msgs->clear();
        QWidget *bin = choose(QStringLiteral("mnuRecycleBin(0)"));
        ASSERT_NE(bin, nullptr);
        ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        EXPECT_TRUE(msgs->last().startsWith(kListNotRead)) << msgs->last().toStdString();
        closeAllScreens();
    }
}

// An entry screen's Accept whose checks cannot read the data file (a table they read is
// gone from it) refuses nothing the clerk typed: no date is refused for a year that could
// not be read, no state as missing, no name as another's. It says that the data file
// could not be read, asks nothing and saves nothing, and every box keeps what was typed.
// Each screen on a data file of its own: the table gone is gone for good.
class AcceptReadFailures : public ReadFailures, public ::testing::WithParamInterface<size_t> {};

TEST_P(AcceptReadFailures, AnAcceptWhoseChecksCouldNotReadRefusesNothingTyped)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    const EntryAccept c = entryAccepts().at(GetParam());
    SCOPED_TRACE(c.screen);
    common::hooks::runNewDataFileSteps(cnn()); // the starter rows that a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    if (c.rows)
        c.rows(cnn());
    QWidget *screen = choose(QString::fromLatin1(c.menu));
    ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
    c.fill(screen, *msgs);
    const QStringList typed = boxTexts(screen);
    ASSERT_EQ(msgs->count(), 0) << msgs->texts().join(" | ").toStdString();
    drop(c.readByChecks);
    click(find<QPushButton>(screen, QStringLiteral("Command2")));
    settle();
    ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs->last().startsWith(kDataNotRead)) << msgs->last().toStdString();
    EXPECT_TRUE(msgs->last().contains(QLatin1String("nothing typed is refused"))) << msgs->last().toStdString();
    EXPECT_EQ(boxTexts(screen), typed);
    try {
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(c.saved)).toInt(), 0);
    } catch (const db::Error &) {
        // the table that it would be saved in is the one gone
    }
    msgs->clear();
    if (c.asksToRejectAtClose)
        msgs->yes();
    closeAllScreens();
}

// The same entries, their checks passed and the Accept question up when the table that the
// checks read goes (renamed away): the save, which reads it again inside its transaction,
// says after the screen's words that it is not saved that the data file could not be read
// and that nothing is saved, not the engine's words alone; every box keeps what was typed.
TEST_P(AcceptReadFailures, ASaveWhoseChecksInsideItCouldNotReadSaysSo)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const EntryAccept c = entryAccepts().at(GetParam());
    SCOPED_TRACE(c.screen);
    common::hooks::runNewDataFileSteps(cnn());
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    if (c.rows)
        c.rows(cnn());
    QWidget *screen = choose(QString::fromLatin1(c.menu));
    ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
    c.fill(screen, *msgs);
    const QStringList typed = boxTexts(screen);
    const QString table = QString::fromLatin1(c.readByChecks);
    msgs->clear();
    msgs->answer(true, [&] { cnn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(table)); });
    click(find<QPushButton>(screen, QStringLiteral("Command2")));
    settle();
    cnn().exec(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(table));
    ASSERT_EQ(msgs->count(), 2) << msgs->texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs->last().contains(QLatin1Char('\r') + kDataNotRead)) << msgs->last().toStdString();
    EXPECT_TRUE(msgs->last().endsWith(QLatin1String("\rNothing is saved: the entry stays on the screen; accept it again "
                                                    "once the data file can be read.")))
        << msgs->last().toStdString();
    EXPECT_EQ(boxTexts(screen), typed);
    EXPECT_EQ(cnn().scalar(QString::fromLatin1(c.saved)).toInt(), 0);
    msgs->clear();
    if (c.asksToRejectAtClose)
        msgs->yes();
    closeAllScreens();
}

INSTANTIATE_TEST_SUITE_P(EntryScreens, AcceptReadFailures, ::testing::Range<size_t>(0, entryAccepts().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return testNameOfMenu(entryAccepts().at(info.param).menu);
                         });


// A screen that proposes the next number, opened while its table cannot be read (the
// table renamed away, as a table gone from the file): no number is proposed in its place
// (no 1, no number of another), and that the data file could not be read is said. Its
// Accept then saves nothing, refuses nothing as saved already and says that the data
// file could not be read; once the table can be read again, the Accept takes the next
// number afresh and says so, still saving nothing. Each screen on a data file of its own.
class NumberReadFailures : public ReadFailures, public ::testing::WithParamInterface<size_t> {};

TEST_P(NumberReadFailures, ANumberThatCouldNotBeReadIsNotProposedAndItsAcceptTakesOneAfresh)
{
    const NumberedScreen c = numberedScreens().at(GetParam());
    SCOPED_TRACE(c.menu);
    common::hooks::runNewDataFileSteps(cnn()); // the starter rows that a new organisation gets
    const QString table = QString::fromLatin1(c.table);
    const QString gone = QString(table).remove(QLatin1Char('[')).remove(QLatin1Char(']')) + QStringLiteral("_gone");
    const QString next = QString::number(
        cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(QString::fromLatin1(c.column), table))
            .toLongLong());
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    const int before = cnn().scalar(stored).toInt();
    const auto said = [this](const char *words) {
        for (const QString &t : msgs->texts())
            if (t.contains(QLatin1String(words)))
                return true;
        return false;
    };

    cnn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, gone));
    QWidget *screen = choose(QString::fromLatin1(c.menu));
    ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
    auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
    EXPECT_EQ(number->text().toStdString(), "") << "a number was proposed for one that could not be read";
    bool toldNotRead = false;
    for (const QString &t : msgs->texts())
        toldNotRead = toldNotRead || (t.startsWith(kDataNotRead) && t.contains(QLatin1String("No number is offered")));
    EXPECT_TRUE(toldNotRead) << msgs->texts().join(" | ").toStdString();
    EXPECT_FALSE(said("cannot be written")) << msgs->texts().join(" | ").toStdString();

    auto *accept = find<QPushButton>(screen, QStringLiteral("Command2"));
    msgs->clear();
    click(accept);
    settle();
    EXPECT_FALSE(said("Already Saved")) << msgs->texts().join(" | ").toStdString();
    ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs->last().startsWith(kDataNotRead)) << msgs->last().toStdString();
    EXPECT_EQ(number->text().toStdString(), "");

    cnn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(gone, table));
    msgs->clear();
    click(accept);
    settle();
    if (c.goesOn) {
        EXPECT_FALSE(said("Already Saved")) << msgs->texts().join(" | ").toStdString();
        EXPECT_FALSE(said("could not be read")) << msgs->texts().join(" | ").toStdString();
    } else {
        EXPECT_EQ(msgs->texts().join(" | ").toStdString(), numberTaken(next).toStdString());
    }
    EXPECT_EQ(number->text(), next);
    EXPECT_EQ(cnn().scalar(stored).toInt(), before) << "the Accept that took the number saved";
    msgs->clear();
    closeAllScreens();
}

INSTANTIATE_TEST_SUITE_P(NumberedScreens, NumberReadFailures, ::testing::Range<size_t>(0, numberedScreens().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return testNameOfMenu(numberedScreens().at(info.param).menu);
                         });

// A document saved, the next number that the screen then offers could not be read (its
// table renamed away while the print question is up): the box stands empty, not on the
// number just saved, whose next Accept would refuse it as saved already, and that is said.
// The table readable again, the next Accept takes the next number afresh.
TEST_F(ReadFailures, ANextNumberThatCouldNotBeReadAfterASaveIsNotTheOneSaved)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const struct {
        const char *menu;
        const char *table; // of the numbers
    } cases[] = {{"mnumultivoucher(0)", "Voucher"}, {"mnuMreceipt(0)", "[Money]"}};
    common::hooks::runNewDataFileSteps(cnn());
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    // The number after `saved`: its trailing digits one up, its prefix kept.
    const auto after = [](const QString &saved) {
        qsizetype digits = saved.size();
        while (digits > 0 && saved.at(digits - 1).isDigit())
            --digits;
        return saved.left(digits) + QString::number(saved.mid(digits).toLongLong() + 1);
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.menu);
        const std::vector<EntryAccept> all = entryAccepts();
        const auto c = std::find_if(all.begin(), all.end(), [&](const EntryAccept &e) { return QLatin1String(e.menu) == QLatin1String(k.menu); });
        ASSERT_NE(c, all.end());
        if (c->rows)
            c->rows(cnn());
        QWidget *screen = choose(QString::fromLatin1(c->menu));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        c->fill(screen, *msgs);
        auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
        const QString saved = number->text();
        ASSERT_FALSE(saved.isEmpty());
        const QString table = QString::fromLatin1(k.table);
        const QString gone = QString(table).remove(QLatin1Char('[')).remove(QLatin1Char(']')) + QStringLiteral("_gone");
        msgs->clear();
        msgs->yes().answer(false, [&] { cnn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, gone)); });
        auto *accept = find<QPushButton>(screen, QStringLiteral("Command2"));
        click(accept);
        settle();
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(gone)).toInt(), 1) << "not saved";
        EXPECT_EQ(number->text().toStdString(), "") << "the number just saved stayed for the next entry";
        bool toldNotRead = false;
        for (const QString &t : msgs->texts())
            toldNotRead = toldNotRead || (t.startsWith(kDataNotRead) && t.contains(QLatin1String("No number is offered")));
        EXPECT_TRUE(toldNotRead) << msgs->texts().join(" | ").toStdString();

        cnn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(gone, table));
        msgs->clear();
        click(accept);
        settle();
        EXPECT_EQ(msgs->texts().join(" | ").toStdString(), numberTaken(after(saved)).toStdString());
        EXPECT_EQ(number->text(), after(saved));
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
        msgs->clear();
        closeAllScreens(); // nothing typed since the save: nothing asked
        EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(" | ").toStdString();
    }
}

// The school's settings that could not be read are said so, and no screen of emptied
// boxes opens for them: they are not what the data file holds, and its Accept would save
// them so.
TEST_F(ReadFailures, SettingsThatCouldNotBeReadSaySo)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    drop("Raridi");
    msgs->clear();
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmRaridiInfo")), nullptr)
        << "the settings screen opened with nothing read";
    ASSERT_GE(msgs->count(), 1);
    EXPECT_TRUE(msgs->saw(kDataNotRead)) << msgs->texts().join(" | ").toStdString();
}

} // namespace
