// The previews of a stored document as a clerk asks for them from the screen that the
// main window's menu item opens: a preview that cannot be shown (its layout gone from the
// report folder, edited so that it cannot be read or so that it shows nothing, one of
// its statements failing, no document on the screen) opens no viewer and says why; the
// shipped layout shows the document.

#include "app/MainWindow.h"
#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "accounts/StarterRows.h"
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "fees/DemandBills.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "shell/FrmMainRaridi.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

class Previews : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 10));
        common::app().appPath = tempDir();
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        accounts::writeStarterRows(cnn());
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES ('SUNRISE PUBLIC SCHOOL')"));
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
        cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (1, 'APRIL', ?, ?)"),
                   {Date(2024, 4, 1), Date(2024, 4, 30)});
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (501, 'TUITION FEE')"));
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Classcode, Sectioncode, "
                                  "Rollno, Transfer) VALUES (11, ?, 'ASHA KUMARI', 1, 1, 1, 0)"),
                   {Date(2024, 4, 1)});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, Nitems, "
                                  "Total, Gross, Paid) VALUES (1, ?, 11, 1, 1, ?, 1, 50000, 50000, 0)"),
                   {Date(2024, 4, 2), Date(2024, 4, 10)});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Lineid, Feeno, FeeAmt, Amount, Paid) "
                                  "VALUES (1, 1, 501, 50000, 50000, 0)"));
        output::installDefaultLayouts(output::reportFolder(cnn()));
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = showMainWindow();
    }
    void afterScreensClosed() override
    {
        output::setModalRunner({});
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    // The screen of the menu item, chosen as the clerk chooses it.
    QWidget *choose(const QString &key)
    {
        return chooseMenuItem(main_, key);
    }

    // The layout file of the report folder, edited by `edit` (its JSON object).
    QString layoutFile(const char *name)
    {
        return output::reportFolder(cnn()) + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".json");
    }
    void editLayout(const char *name, const std::function<void(QJsonObject &)> &edit)
    {
        QFile f(layoutFile(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        edit(o);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
    }

    QPointer<shell::FrmMainRaridi> main_;
};

// Demand Bill Creation: bill 1 recalled by its number (typed, Esc), then Print Preview
// answered Yes. The shipped layout shows the bill; every preview that cannot be shown
// says why after the question, and no viewer opens. Print Preview with no bill on the
// screen says so too.
TEST_F(Previews, ADemandBillPreviewThatCannotBeShownSaysWhy)
{
    const QString question = QStringLiteral("Print Preview  !!!\rAre you Sure ?");
    const QString notShown = QStringLiteral("Demand Bill Preview Not Shown: ");
    const struct {
        const char *what;
        std::function<void()> prepare;
        bool recall;             // the bill recalled first
        bool shown;              // the viewer opens
        QString said;            // what the message after the question begins with
    } cases[] = {
        {"the shipped layout", [] {}, true, true, {}},
        {"no bill on the screen", [] {}, false, false, notShown + QStringLiteral("No Student Chosen ???")},
        {"a layout edited to show no record",
         [this] {
             editLayout("RPTDEMANDBILL", [](QJsonObject &o) { o[QStringLiteral("recordFilter")] = "{StudentFeestruct.Sno} < 0"; });
         },
         true, false, notShown + QStringLiteral("Its Layout RPTDEMANDBILL.json Shows None Of The 1 Records Given ???")},
        {"a layout edited so that it cannot be read",
         [this] {
             QFile f(layoutFile("RPTDEMANDBILL"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("{ \"format\": \"raridi-report-layout\", \"sections\": [ ");
         },
         true, false, layoutFile("RPTDEMANDBILL") + QStringLiteral(": not a layout")},
        {"the layout gone", [this] { ASSERT_TRUE(QFile::remove(layoutFile("RPTDEMANDBILL"))); }, true, false,
         QStringLiteral("layout not found: RPTDEMANDBILL")},
        {"a statement failing",
         [this] {
             output::installDefaultLayouts(output::reportFolder(cnn()));
             cnn().exec(QStringLiteral("DROP TABLE LateFinePlan"));
         },
         true, false, notShown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        QWidget *screen = choose(QString::fromLatin1(fees::kDemandBillMenuKey));
        ASSERT_NE(screen, nullptr);
        if (c.recall) {
            auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
            focus(number);
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("1"));
            pressKey(number, Qt::Key_Escape);
            settle();
            ASSERT_EQ(find<QPushButton>(screen, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"))
                << "bill 1 is not shown";
        }
        int viewers = 0, pages = 0;
        output::setModalRunner([&](QDialog &d) {
            if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
                ++viewers;
                pages = v->pageCount();
            }
            return int(QDialog::Rejected);
        });
        msgs->clear();
        msgs->yes();
        click(find<QPushButton>(screen, QStringLiteral("Command5")));
        settle();
        output::setModalRunner({});
        const QStringList said = msgs->texts();
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said.first(), question);
        EXPECT_EQ(viewers, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(said.size(), 1) << said.join(" | ").toStdString();
            EXPECT_EQ(pages, 1);
        } else {
            EXPECT_EQ(said.size(), 2) << "nothing said of the preview not shown";
            EXPECT_TRUE(said.value(1).startsWith(c.said)) << said.value(1).toStdString();
        }
        closeAllScreens();
    }
}

} // namespace
