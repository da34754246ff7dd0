// The previews of a stored document as a clerk asks for them from the screen that the
// main window's menu item opens: a preview that cannot be shown (its layout gone from the
// report folder, edited so that it cannot be read or so that it shows nothing, one of
// its statements failing, no document on the screen) opens no viewer and says why; the
// shipped layout shows the document.

#include "app/MainWindow.h"
#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "accounts/StarterRows.h"
#include "accounts/cashbooks/BookWindow.h"
#include "accounts/daybooks/DayBookScreens.h"
#include "accounts/ledgers/LedgerScreen.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "db/Money.h"
#include "db/Connection.h"
#include "fees/DemandBills.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "report/ReportPreview.h"
#include "shell/FrmMainRaridi.h"
#include "support/Gallery.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <tuple>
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

    // A day with a few purchases, and a supplier's long year: some hundred and fifty pages
    // of his ledger, forty-four lines to a page.
    void addSuppliersLongYear()
    {
        output::addMissingPrintableForms(cnn()); // as every data file opened gets them
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Address1) VALUES (401, 'CITY STATIONERS', 7, "
                                  "'PLOT 14, INDUSTRIAL ESTATE, SATPUR')"));
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (402, 'BOOK HOUSE', 7)"));
        {
            db::Transaction tx(cnn());
            int sno = 0;
            for (const auto &[pcode, day, amount] : {std::tuple{401, Date(2024, 6, 10), 100000}, {401, Date(2024, 6, 10), 50000},
                                                     {402, Date(2024, 6, 10), 7000}, {402, Date(2024, 6, 1), 30000}}) {
                ++sno;
                cnn().exec(QStringLiteral("INSERT INTO Purchase (Sno, Sdate, Pcode, Payable) VALUES (?, ?, ?, ?)"),
                           {sno, day, pcode, Money::fromPaise(amount)});
                cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, Vchtype, "
                                          "Purchase) VALUES (?, ?, ?, ?, 0, ?, 0, 1)"),
                           {QStringLiteral("SPURCHASE%1").arg(sno), QString::number(sno), day, pcode, Money::fromPaise(amount)});
            }
            for (int i = 1; i <= 6650; ++i)
                cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, Vchtype, "
                                          "Remarks) VALUES (?, ?, ?, 401, ?, 0, 0, 'STATIONERY')"),
                           {QString::number(1000 + i), QString::number(1000 + i), Date(2024, 4, 1).addDays(i % 360),
                            Money::fromPaise(1000 + i)});
            tx.commit();
        }
    }

    // The supplier's account typed into the Accounts Ledger, "&Ok", then Report > Print
    // Preview.
    static void printSuppliersLedger(QWidget *screen)
    {
        auto *ledger = qobject_cast<accounts::LedgerScreen *>(screen);
        auto *box = find<QLineEdit>(ledger, QStringLiteral("Text11"));
        focus(box);
        box->selectAll();
        typeInto(box, QStringLiteral("CITY STATIONERS"));
        pressKey(box, Qt::Key_Return);
        settle();
        pressKey(ledger->Command1, Qt::Key_Return);
        settle();
        ledger->action(QStringLiteral("Mnusave"))->trigger();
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

// Print Preview as the clerk asks for it from the screen a menu item opens: the Purchase
// Book of a day with a few purchases, and the Accounts Ledger of a supplier's long year
// (some hundred and fifty pages, drawn as they come into view). Each viewer opens on
// page 1 with the whole page in view, the school's name and the title at its top and
// its footer at its foot: as it opens, once the desktop has maximised it on 1366x768,
// after the clerk made it smaller, and when the window is opened again after the clerk
// went to the last page and zoomed in. Fit Page shows the page the clerk is on whole.
TEST_F(Previews, EveryPreviewOpensOnItsFirstPageWhole)
{
    addSuppliersLongYear();

    const struct {
        const char *what;
        const char *menu;
        int leastPages;
        std::function<void(QWidget *)> preview; // Print Preview on the screen the menu item opened
    } cases[] = {
        {"the purchase book", accounts::kPurchaseBookKey, 1,
         [](QWidget *screen) { qobject_cast<accounts::BookWindow *>(screen)->action(QStringLiteral("mnuPreview"))->trigger(); }},
        {"a long account's ledger", accounts::kPartyLedgerMenuKey, 150, printSuppliersLedger},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = choose(QString::fromLatin1(c.menu));
        ASSERT_NE(screen, nullptr);
        int viewers = 0, pages = 0;
        output::setModalRunner([&](QDialog &d) {
            if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                opt->Command2->click(); // Preview
                return int(d.result());
            }
            auto *v = qobject_cast<output::FrmCRviewer *>(&d);
            if (!v) {
                ADD_FAILURE() << "a window other than the preview: " << d.metaObject()->className();
                return int(QDialog::Rejected);
            }
            ++viewers;
            pages = v->pageCount();
            auto keys = [v](std::initializer_list<int> keys) {
                focus(v->CRViewer91);
                for (int k : keys)
                    pressKey(focused(), Qt::Key(k));
            };
            const struct {
                const char *when;
                std::function<void()> step;
                int page; // the page then whole in view
            } steps[] = {
                {"opened", [v] { showWindow(v); }, 1},
                {"maximised on 1366x768", [v] { v->resize(kMaximisedMainWindow); }, 1},
                {"made smaller", [v] { v->resize(1000, 560); }, 1},
                {"Fit Width, two pages on, Fit Page",
                 [&] {
                     click(v->CmdFitWidth);
                     keys({Qt::Key_PageDown, Qt::Key_PageDown});
                     click(v->CmdFitPage);
                 },
                 std::min(3, pages)},
                {"opened again after End and Zoom In",
                 [&] {
                     keys({Qt::Key_End, Qt::Key_Plus});
                     settle();
                     EXPECT_EQ(v->currentPage(), pages);
                     v->hide();
                     settle();
                     v->resize(kMaximisedMainWindow);
                     showWindow(v);
                 },
                 1},
            };
            for (const auto &s : steps) {
                s.step();
                settle();
                report::ReportPreview *p = v->CRViewer91;
                EXPECT_EQ(v->currentPage(), s.page) << s.when;
                EXPECT_EQ(v->LblPage->text().toStdString(), QStringLiteral("Page %1 of %2").arg(s.page).arg(pages).toStdString())
                    << s.when;
                const QRect page = p->pageRect(s.page), view = p->viewport()->rect();
                EXPECT_TRUE(view.contains(page)) << s.when << ": page " << s.page << " stands at (" << page.x() << ", "
                                                 << page.y() << ") " << page.width() << "x" << page.height()
                                                 << " in a view of " << view.width() << "x" << view.height();
                // The whole page as large as the view holds it, not a stamp of it.
                EXPECT_TRUE(page.height() >= view.height() - 40 || page.width() >= view.width() - 40) << s.when;
            }
            saveScreenshot(v, QStringLiteral("preview-") + QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-')));
            return int(QDialog::Rejected);
        });
        c.preview(screen);
        settle();
        output::setModalRunner({});
        EXPECT_EQ(viewers, 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_GE(pages, c.leastPages);
        closeAllScreens();
    }
}

// The clerk's place in a preview: the Accounts Ledger of a supplier's long year, its
// print window's Preview (or its Designer, then View Report), on a window of 1366x768.
// Fit Width shows the page the clerk is on from its top: the school's name, the title
// and the headings stand in view, on the first page and two pages on. A preview shown
// again after the Designer (Designer, View Report) keeps the page and the zoom it was
// left at; opened again, it opens on page 1 whole.
TEST_F(Previews, APreviewKeepsTheClerksPlace)
{
    addSuppliersLongYear();
    using Step = std::function<void(output::FrmCRviewer *)>;
    const Step fitWidth = [](output::FrmCRviewer *v) { click(v->CmdFitWidth); };
    const Step twoPagesOn = [](output::FrmCRviewer *v) {
        focus(v->CRViewer91);
        pressKey(v->CRViewer91, Qt::Key_PageDown);
        pressKey(v->CRViewer91, Qt::Key_PageDown);
    };
    const Step zoomIn = [](output::FrmCRviewer *v) { click(v->CmdZoomIn); };
    const Step designerAndBack = [](output::FrmCRviewer *v) {
        click(v->Command1); // Designer
        settle();
        ASSERT_EQ(v->mode(), output::FrmCRviewer::Mode::Designer);
        click(v->Command3); // View Report
    };
    const Step viewReport = [](output::FrmCRviewer *v) { click(v->Command3); };
    const Step openedAgain = [](output::FrmCRviewer *v) {
        v->hide();
        settle();
        showWindow(v);
    };
    const struct {
        const char *what;
        bool designer;          // the print window's Designer, not its Preview
        std::vector<Step> steps;
        int page;               // the page then shown
        bool fromTop;           // shown from its top, as wide as the view (else whole)
        bool zoomKept;          // at the zoom it had before the last step
    } cases[] = {
        {"Fit Width", false, {fitWidth}, 1, true, false},
        {"two pages on, Fit Width", false, {twoPagesOn, fitWidth}, 3, true, false},
        {"Fit Width, two pages on, Designer, View Report", true, {viewReport, fitWidth, twoPagesOn, designerAndBack}, 3,
         true, true},
        {"two pages on, Zoom In, Designer, View Report", true, {viewReport, twoPagesOn, zoomIn, designerAndBack}, 3,
         false, true},
        {"two pages on, Zoom In, opened again", false, {twoPagesOn, zoomIn, openedAgain}, 1, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = choose(QString::fromLatin1(accounts::kPartyLedgerMenuKey));
        ASSERT_NE(screen, nullptr);
        int viewers = 0;
        output::setModalRunner([&](QDialog &d) {
            if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                click(c.designer ? opt->Command1 : opt->Command2); // Designer, or Preview
                return int(d.result());
            }
            auto *v = qobject_cast<output::FrmCRviewer *>(&d);
            if (!v)
                return int(QDialog::Rejected);
            ++viewers;
            showWindow(v);
            v->resize(kMaximisedMainWindow);
            settle();
            report::ReportPreview *p = v->CRViewer91;
            qreal zoom = p->zoomFactor();
            for (const Step &step : c.steps) {
                zoom = p->zoomFactor();
                step(v);
                settle();
            }
            EXPECT_EQ(v->currentPage(), c.page);
            EXPECT_EQ(v->LblPage->text(), QStringLiteral("Page %1 of %2").arg(c.page).arg(v->pageCount()));
            const QRect page = p->pageRect(c.page), view = p->viewport()->rect();
            if (c.fromTop) {
                EXPECT_TRUE(view.contains(QPoint(page.center().x(), page.top())))
                    << "the top of page " << c.page << " stands at " << page.y() << " in a view of " << view.height();
                EXPECT_GE(page.width(), view.width() - 40);
            } else if (!c.zoomKept) {
                EXPECT_TRUE(view.contains(page)) << "page " << c.page << " not whole in view";
            }
            if (c.zoomKept) {
                EXPECT_DOUBLE_EQ(p->zoomFactor(), zoom);
            }
            return int(QDialog::Rejected);
        });
        printSuppliersLedger(screen);
        settle();
        output::setModalRunner({});
        EXPECT_EQ(viewers, 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
        closeAllScreens();
    }
}

} // namespace
