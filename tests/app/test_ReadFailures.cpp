// A data file that cannot be read where a screen reads it (a table gone from it: every
// statement on that table fails, as they all do on a file that cannot be read): the
// screen opened as a clerk opens it, from its menu item, says that its list or record
// could not be read, and shows no rows, no window and no record as if that were what the
// data file holds.

#include "EntryAccepts.h"
#include "app/MainWindow.h"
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

// A document screen's F2 list (the lists that the screens build themselves, and the one
// that the document screens share) says that it could not be read and does not open; the
// keyboard stays in the number box.
TEST_F(ReadFailures, AnF2ListThatCouldNotBeReadSaysSoAndDoesNotOpen)
{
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

INSTANTIATE_TEST_SUITE_P(EntryScreens, AcceptReadFailures, ::testing::Range<size_t>(0, entryAccepts().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             std::string name;
                             for (const char ch : std::string(entryAccepts().at(info.param).menu))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

// The school's settings that could not be read are said so, and no screen of emptied
// boxes opens for them: they are not what the data file holds, and its Accept would save
// them so.
TEST_F(ReadFailures, SettingsThatCouldNotBeReadSaySo)
{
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
