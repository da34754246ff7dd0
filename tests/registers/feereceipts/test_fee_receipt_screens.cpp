// The sixteen items of Fee Receipt Reports as a clerk opens them from the main window,
// the date dialog (and the option window of the class-wise details) scripted: the title
// and the grid as built; Esc, Reject and an empty class master opening nothing; two runs
// two windows; the classes and sections ticked; Print to PDF and Export read back, a
// fee head coded 102 printing with every column; a withheld right; a failing query.
// The gallery's pictures of four of them.

#include "FeeReceiptFixture.h"
#include "ScreenSteps.h"

#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "output/RegisterOutput.h"
#include "registers/RegisterFrame.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"
#include "shell/FrmMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/RightsTree.h"
#include "output/TextPrint.h"
#include "common/ExportExcel.h"
#include "db/Money.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <QDialog>

namespace raridi::test {
namespace {

using namespace registers::feereceipts;

class FeeReceiptScreens : public MenuScreensTest<FeeReceiptTest> {
protected:
    void SetUp() override
    {
        FeeReceiptTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        appPath_ = common::app().appPath;
        common::app().appPath = tempDir(); // the text print's file goes here
        openMainWindow();
    }
    void TearDown() override
    {
        registers::setFrameReadStepHook({});
        if (!IsSkipped())
            common::app().appPath = appPath_;
        MenuScreensTest::TearDown();
    }

    static QList<output::FrmRaridiRegister *> registers() { return registerWindows(); }

    struct Options {
        bool shown = false;           // the option window came up
        QStringList classes, sections; // ticked by their text
        bool accept = true;
    };
    // Runs an item with the dates typed (an empty `from`: Esc) and, for the class-wise
    // details, the option window answered; the new window, or null.
    output::FrmRaridiRegister *run(int item, const QString &from = QStringLiteral("01/05/2024"),
                                   const QString &to = QStringLiteral("31/05/2024"), Options *options = nullptr)
    {
        answerPeriod(from, to);
        if (options) {
            OptionAnswer a;
            for (const auto &[n, texts] : {std::pair{1, options->classes}, std::pair{2, options->sections}})
                for (const QString &t : texts)
                    a.ticks.emplace_back(n, t);
            a.accept = options->accept;
            a.look = [options](QWidget *) { options->shown = true; };
            answerOptions(*msgs, a);
        }
        return openRegister(kFeeReceiptMenu, item);
    }

    // The grid as compact texts (as FeeReceiptTest::texts): bold from the cells, yellow
    // from column 0; and its headings.
    static QStringList gridTexts(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            bool bold = false;
            for (int c = 0; c < g->Cols(); ++c) {
                cells << g->TextMatrix(r, c);
                g->setCurrentCell(r, c);
                bold = bold || (!cells.last().isEmpty() && g->CellFontBold());
            }
            g->setCurrentCell(r, 0);
            const bool yellow = g->CellBackColor() == ui::vbColor(0x00FFFF);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            if (cells.isEmpty()) {
                out << QStringLiteral("~");
                continue;
            }
            out << (bold ? QStringLiteral("B ") : yellow ? QStringLiteral("Y ") : QString()) + cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The rows the register builds for May, as the compact texts (blank rows "~").
    QStringList built(int item)
    {
        const FeeReceiptRegister &r = *feeReceiptRegister(item);
        ReceiptCriteria c{Date(2024, 5, 1), Date(2024, 5, 31), {1, 2, 3}, {}};
        QStringList out = texts(buildFeeReceiptRegister(r, readFeeReceiptData(cnn(), r, c)).listedRows());
        for (QString &t : out)
            if (t.isEmpty())
                t = QStringLiteral("~");
        return out;
    }

    QString appPath_;
};

TEST_F(FeeReceiptScreens, EveryItemFromItsMenu)
{
    const QMap<int, const char *> pictures{{0, "FrmRaridiRegister_FeeReceiptDateBill"},
                                           {3, "FrmRaridiRegister_FeeReceiptClassHead"},
                                           {13, "FrmRaridiRegister_FeeReceiptBillDetail"},
                                           {18, "FrmRaridiRegister_FeeReceiptClassBillColumns"}};
    for (const FeeReceiptRegister &r : feeReceiptRegisters()) {
        SCOPED_TRACE(r.operation);
        Options none;
        output::FrmRaridiRegister *w = run(r.item, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"),
                                           r.asksClasses ? &none : nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(none.shown, r.asksClasses);
        EXPECT_EQ(w->title(), r.detail ? "Fee Receipt Detail From 01/05/24 To 31/05/24"
                                       : "Fee Receipt Summary From 01/05/24 To 31/05/24");
        ui::FlexGrid *g = w->MSHFlexGrid1;
        EXPECT_EQ(g->FixedRows(), 1);
        EXPECT_EQ(g->FixedCols(), 0);
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 1);
        EXPECT_EQ(gridTexts(g), built(r.item)) << "the grid shows the rows as built, bold and yellow cells too";
        EXPECT_EQ(gridHeadings(g).first(), QString::fromLatin1(r.columns.front().heading));
        if (pictures.contains(r.item))
            saveScreenshot(w, QString::fromLatin1(pictures.value(r.item)));
        w->close();
        settle();
    }
}

TEST_F(FeeReceiptScreens, EscRejectAndNoClassOpenNothing)
{
    EXPECT_EQ(run(1, QString()), nullptr) << "Esc in the date dialog";
    Options reject;
    reject.accept = false;
    EXPECT_EQ(run(14, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), &reject), nullptr);
    EXPECT_TRUE(reject.shown);
    Options again;
    again.accept = false;
    EXPECT_EQ(run(18, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), &again), nullptr);
    // Without a class in the class master the option window offers nothing to run on.
    cnn().exec(QStringLiteral("DELETE FROM Class"));
    Options empty;
    EXPECT_EQ(run(14, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), &empty), nullptr);
    EXPECT_TRUE(registers().isEmpty());
}

TEST_F(FeeReceiptScreens, TwoRunsTwoWindowsAndThePicks)
{
    output::FrmRaridiRegister *first = run(13, QStringLiteral("06/05/2024"), QStringLiteral("06/05/2024"));
    output::FrmRaridiRegister *second = run(13);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->title(), "Fee Receipt Detail From 06/05/24 To 06/05/24");
    EXPECT_EQ(gridTexts(first->MSHFlexGrid1),
              (QStringList{"7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|TUITION FEE|10.00", "~"}))
        << "the earlier window keeps its rows";
    EXPECT_EQ(registers().size(), 2);

    // Class V, section A ticked: its group alone; class V, no section: its students
    // without a section too.
    Options va{false, {QStringLiteral("V")}, {QStringLiteral("A")}, true};
    output::FrmRaridiRegister *w = run(14, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), &va);
    ASSERT_NE(w, nullptr);
    const QStringList rows = gridTexts(w->MSHFlexGrid1);
    EXPECT_EQ(rows.mid(0, 2), (QStringList{"~", "Y V A"}));
    EXPECT_EQ(rows.last(2), (QStringList{"B CLASS TOTAL||||||NO OF BILLS : 4||1660.00", "~"}));
    Options v{false, {QStringLiteral("V")}, {}, true};
    w = run(18, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), &v);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gridTexts(w->MSHFlexGrid1).mid(0, 3),
              (QStringList{"~", "Y V ", "MINA|3|02/05/24|3|R-3|3|FEE OF MAY|77.00|0.00|0.00|23.00|0.00|0.00|100.00"}));
}

TEST_F(FeeReceiptScreens, PrintToPdfAndExportReadBack)
{
    output::FrmRaridiRegister *w = run(17);
    ASSERT_NE(w, nullptr);
    const QString pdf = tempDir() + QStringLiteral("/receipts.pdf");
    const QString title = printToPdf(*msgs, pdf, [w] { w->clickButton(QStringLiteral("Print")); });
    EXPECT_EQ(title, "Fee Receipt Detail From 01/05/24 To 31/05/24");
    const QString printed = pdfText(pdf);
    // Every column prints, the fee head coded 102 (BUS-A) among them.
    for (const char *t : {"Fee Receipt Detail From 01/05/24 To 31/05/24", "RCP NO", "STUDENT NAME", "V/S FEE MONTH", "ANNL",
                          "BUS-A", "SALE", "TUITION FEE", "TOTAL", "ASHA", "1234567.50", "GRAND TOTAL", "1236327.50"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(t))) << t;

    w->clickButton(QStringLiteral("Export"));
    const QString strings = exported();
    ASSERT_FALSE(strings.isEmpty()) << "no workbook exported";
    for (const char *t : {"Fee Receipt Detail From 01/05/24 To 31/05/24", "BUS-A", "FEE OF MAY", "BILL TOTAL", "GRAND TOTAL"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;
}

TEST_F(FeeReceiptScreens, WithheldPrintLeavesTheRegisterToViewOnly)
{
    // The rights tree offers the register's Print right alone.
    const users::RightsTree tree = users::RightsTree::buildFromMainMenu();
    int item = -1;
    for (int i = 0; i < tree.size() && item < 0; ++i)
        if (tree.node(i).tag == QStringLiteral("mnuFreceiptRpt|:|13") && tree.node(i).text != QLatin1String("Print"))
            item = i;
    ASSERT_GE(item, 0);
    QStringList rights;
    for (int n : tree.children(item))
        rights << tree.node(n).text;
    EXPECT_EQ(rights, QStringList{"Print"});

    // Withheld, the clerk opens and reads the register, but neither prints, previews,
    // saves nor exports it, by the buttons or by their keys.
    withhold({{kFeeReceiptMenu, 13, "Print"}});
    output::FrmRaridiRegister *w = run(13);
    ASSERT_NE(w, nullptr) << "the register opens to be read";
    EXPECT_TRUE(w->isVisible());
    EXPECT_GT(w->MSHFlexGrid1->Rows(), 2);
    ModalWatch printDialog(QStringLiteral("FrmRPrintDialog"));
    FileDialogScript files;
    msgs->clear();
    for (const char *b : {"Print", "Save", "Export"})
        w->clickButton(QString::fromLatin1(b));
    output::PrintGridAsText(*w->MSHFlexGrid1, w->title(), QString(), w);
    output::PreviewGridAsText(*w->MSHFlexGrid1, w->title(), QString(), w);
    settle();
    printDialog.stop();
    EXPECT_EQ(msgs->texts(), QStringList(5, QStringLiteral("You Have No Right To Print Here ???")));
    EXPECT_FALSE(printDialog.seen());
    EXPECT_TRUE(files.requests().isEmpty()) << "Save asks for no file";
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(output::textPrintFile()));
    EXPECT_TRUE(main_->menuAction(QString::fromLatin1(kFeeReceiptMenu), 17)->isEnabled())
        << "the other registers stay open to him";
}

TEST_F(FeeReceiptScreens, ExportedAmountsAreNumbersThatSumToTheGrandTotal)
{
    output::FrmRaridiRegister *w = run(17);
    ASSERT_NE(w, nullptr);
    ui::FlexGrid *g = w->MSHFlexGrid1;
    w->clickButton(QStringLiteral("Export"));
    const std::map<QString, WorkbookCell> sheet = exportedCells(exportFolder());
    ASSERT_FALSE(sheet.empty()) << "no workbook exported";
    auto at = [&sheet](int gridRow, int col) {
        const auto it = sheet.find(cellRef(gridRow + 3, col + 1)); // the grid from A3
        return it == sheet.end() ? WorkbookCell() : it->second;
    };
    int grandRow = -1, totalCol = -1;
    for (int c = 0; c < g->Cols(); ++c)
        if (g->TextMatrix(0, c) == QLatin1String("TOTAL"))
            totalCol = c;
    ASSERT_GE(totalCol, 0);
    for (int r = 1; r < g->Rows(); ++r) {
        for (int c = 0; c < g->Cols(); ++c)
            if (g->TextMatrix(r, c).contains(QLatin1String("GRAND TOTAL")))
                grandRow = r;
        // Each cell as the grid shows it: amounts as numbers with two decimals, the rest
        // (names, dates, bill texts) as texts.
        for (int c = 0; c < g->Cols(); ++c) {
            const QString t = g->TextMatrix(r, c);
            if (t.isEmpty())
                continue;
            const WorkbookCell cell = at(r, c);
            static const QRegularExpression amount(QStringLiteral("^(-?[1-9]\\d*|-?0)\\.\\d\\d$"));
            if (amount.match(t).hasMatch() && g->ColAlignment(c) == 7) {
                EXPECT_TRUE(cell.number) << r << "," << c << " " << t.toStdString();
                EXPECT_EQ(Money::parse(cell.text), Money::parse(t)) << r << "," << c;
                EXPECT_EQ(cell.format, "0.00") << r << "," << c;
            } else if (t.contains(QRegularExpression(QStringLiteral("[A-Za-z/]")))) {
                EXPECT_FALSE(cell.number) << r << "," << c << " " << t.toStdString();
                EXPECT_EQ(cell.text, t) << r << "," << c;
            }
        }
    }
    ASSERT_GT(grandRow, 0);
    // SUM over the receipts' rows (the total rows left out) gives the grid's total.
    Money sum;
    for (int r = 1; r < grandRow; ++r) {
        bool totalRow = false;
        for (int c = 0; c < g->Cols(); ++c)
            totalRow = totalRow || g->TextMatrix(r, c).contains(QLatin1String("TOTAL"));
        g->setCurrentCell(r, totalCol);
        if (totalRow || g->CellFontBold() || g->TextMatrix(r, totalCol).isEmpty())
            continue;
        const WorkbookCell cell = at(r, totalCol);
        ASSERT_TRUE(cell.number) << r;
        sum = sum + Money::parse(cell.text);
    }
    EXPECT_EQ(sum, Money::parse(g->TextMatrix(grandRow, totalCol)));
    EXPECT_EQ(sum, Money::parse(at(grandRow, totalCol).text));
}

TEST_F(FeeReceiptScreens, DatesAndAmountsShowWhole)
{
    for (int item : {13, 17}) {
        output::FrmRaridiRegister *w = run(item);
        ASSERT_NE(w, nullptr) << item;
        settle();
        EXPECT_EQ(cutCells(w->MSHFlexGrid1), QStringList()) << item;
    }
}

// The lines below a receipt's first: each with its own head and amount, however many
// lines of other receipts or heads show the same amount or head; the longest amount on
// such a line widens its column as on a receipt's first.
TEST_F(FeeReceiptScreens, LinesBelowAReceiptsFirstShowTheirOwnHeadAndAmount)
{
    receipt({10, QDate(2024, 5, 20), 2, 1, {{"M", 101, "FEE OF JULY", QDate(2024, 7, 1), {{101, "300"}, {102, "300"}, {103, "300"}, {104, "77"}}}}});
    receipt({11, QDate(2024, 5, 20), 3, 1,
             {{"M", 111, "FEE OF JULY", QDate(2024, 7, 1), {{101, "300"}, {102, "77"}, {999, "300"}, {104, "98765432.10"}}}}});
    const QMap<int, QStringList> expected{
        {13, {"10|20/05/24|RAVI|2|R-2|V A|2|FEE OF JULY|ANNUAL CHARGES|300.00", "||||||||BUS|300.00", "||||||||BUS|77.00",
              "||||||||TUITION FEE|300.00", "B TOTAL|||||||||977.00", "11|20/05/24|MINA|3|R-3|V |3|FEE OF JULY||300.00",
              "||||||||BUS|77.00", "||||||||BUS|98765432.10", "||||||||TUITION FEE|300.00", "B TOTAL|||||||||98766109.10", "~",
              "B GRAND TOTAL|||||||NO OF BILLS : 2||98767086.10", "~"}},
        {12, {"~", "Y 20/05/2024", "RAVI|2|R-2|V A|2|10|FEE OF JULY|ANNUAL CHARGES|300.00", "|||||||BUS|300.00",
              "|||||||BUS|77.00", "|||||||TUITION FEE|300.00", "B BILL TOTAL||||||||977.00", "MINA|3|R-3|V |3|11|FEE OF JULY||300.00",
              "|||||||BUS|77.00", "|||||||BUS|98765432.10", "|||||||TUITION FEE|300.00", "B BILL TOTAL||||||||98766109.10",
              "B DAY TOTAL||||||||98767086.10", "~"}},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        output::FrmRaridiRegister *w = run(it.key(), QStringLiteral("20/05/2024"), QStringLiteral("20/05/2024"));
        ASSERT_NE(w, nullptr) << it.key();
        settle();
        EXPECT_EQ(gridTexts(w->MSHFlexGrid1), it.value()) << it.key();
        EXPECT_EQ(cutCells(w->MSHFlexGrid1), QStringList()) << it.key();
    }
}

TEST_F(FeeReceiptScreens, AFailingQuerySaysSoAndOpensNothing)
{
    registers::setFrameReadStepHook([] { common::Cnn().query(QStringLiteral("SELECT Nosuchfield FROM [Money]")); });
    msgs->clear();
    EXPECT_EQ(run(5), nullptr);
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().startsWith("Fee Receipt Summary From 01/05/24 To 31/05/24 Not Shown: ")) << msgs->last().toStdString();
    EXPECT_TRUE(msgs->last().endsWith(" ???"));
    registers::setFrameReadStepHook({});
    EXPECT_NE(run(5), nullptr) << "the next run reads again";
}

} // namespace
} // namespace raridi::test
