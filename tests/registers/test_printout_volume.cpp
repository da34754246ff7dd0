// The daily collection register of a month at a school's real volume, on both
// backends: ten fee heads with long names, students with 40-character names and
// 10-digit numbers, head totals of seven figures. Printed to a PDF: no text clipped,
// no two words printed over each other (pdftotext -bbox), the title with the period
// chosen, every head's name, figure and total whole.

#include "StudentPrintoutsFixture.h"

#include "output/ReportRunner.h"
#include "support/BooksCheck.h"
#include "support/MsgScript.h"

#include "output/PrintStyles.h"
#include "registers/StudentPrintouts.h"
#include "report/Report.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

// A word of `pdftotext -bbox`, in points.
struct Word {
    int page;
    double x0, y0, x1, y1;
    QString text;
};

std::vector<Word> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Pairs of words on one page whose boxes overlap (printed over each other).
QStringList overprinted(const std::vector<Word> &words)
{
    QStringList out;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const Word &a = words[i], &b = words[j];
            if (a.page != b.page)
                continue;
            const double dx = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double dy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (dx > 0.3 && dy > 0.3)
                out << QStringLiteral("%1 / %2 (page %3)").arg(a.text, b.text).arg(a.page);
        }
    return out;
}

class PrintoutVolume : public test::StudentPrintoutsTest {
protected:
    static constexpr const char *kHeads[10] = {
        "ADMISSION AND REGISTRATION FEE", "COMPUTER LABORATORY FEE", "TRANSPORT AND CONVEYANCE FEE",
        "SCIENCE PRACTICAL FEE",          "LIBRARY AND READING ROOM FEE", "GAMES AND SPORTS FEE",
        "EXAMINATION FEE",                "DEVELOPMENT FUND",        "SMART CLASS FEE",
        "TUITION FEE"};
    static constexpr const char *kName = "VENKATARAMANA SUBRAHMANYAM BHATTACHARYAA";   // 40

    void SetUp() override
    {
        StudentPrintoutsTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        for (int h = 0; h < 10; ++h) {
            cnn().exec("INSERT INTO Party (Pcode, Pname, Cropening, Dropening) VALUES (?, ?, 0, 0)",
                       {601 + h, QString::fromLatin1(kHeads[h])});
            cnn().exec(QStringLiteral("UPDATE Raridi SET Fee%1 = ?").arg(h + 1), {601 + h});
        }
        cnn().exec("UPDATE Raridi SET Fee11 = 0, Fee12 = 0, Fee13 = 0, Fee14 = 0, Fee15 = 0, Fee16 = 0, Fee17 = 0, "
                   "Fee18 = 0, Fee19 = 0, Fee20 = 0");
        for (int s = 1; s <= 3; ++s)
            admit({1000000000 + s, kName, 2, 1});
        // Three receipts on each of two days, 4,00,000.00 a head each: head totals of
        // 24,00,000.00, receipts of 40,00,000.00.
        qint64 sno = 2000000000;
        for (const Date &day : {Date(2024, 5, 6), Date(2024, 5, 27)})
            for (int s = 1; s <= 3; ++s) {
                ++sno;
                cnn().exec("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Amount) VALUES (?, ?, ?, 2, ?)",
                           {sno, day, 1000000000 + s, Money::fromPaise(400000000)});
                for (int h = 0; h < 10; ++h)
                    cnn().exec("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, 1, 'M', ?, ?)",
                               {sno, 601 + h, Money::fromPaise(40000000)});
            }
    }
};

TEST_F(PrintoutVolume, CollectionRegisterOfAMonthPrintsEveryFigureWhole)
{
    const auto tables = collectionRegisterTables(cnn(), Date(2024, 5, 1), Date(2024, 5, 31));
    QString error;
    auto rep = report::Report::open(output::reportFolder(cnn()) + QStringLiteral("/COLLREG.json"), &error);
    ASSERT_TRUE(rep) << error.toStdString();
    rep->setTables(tables);
    rep->watchClippedTexts(true);
    const QString pdf = reportsDir() + QStringLiteral("/COLLREG-volume.pdf");
    ASSERT_TRUE(rep->writePdf(pdf, &error)) << error.toStdString();
    EXPECT_EQ(rep->problems(), QStringList());
    for (const report::ClippedText &c : rep->clippedTexts())
        ADD_FAILURE() << "clipped: " << c.object.toStdString() << " page " << c.page << ": " << c.text.toStdString();

    const std::vector<Word> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    const QStringList over = overprinted(words);
    EXPECT_TRUE(over.isEmpty()) << over.join(QStringLiteral("; ")).toStdString();
    auto count = [&](const QString &t) {
        return std::count_if(words.begin(), words.end(), [&](const Word &w) { return w.text == t; });
    };
    // The title gives the period chosen, not the first receipt's date (03/05).
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("DAILY COLLECTION REGISTER FROM 01/05/2024 TO 31/05/2024"))) << text.toStdString();
    // Each head's name whole, word by word, on every page's heading.
    for (const char *head : kHeads)
        for (const QString &w : QString::fromLatin1(head).split(QLatin1Char(' ')))
            EXPECT_GE(count(w), 1) << w.toStdString();
    // The receipts' figures, the two days' totals and the month's total of every head.
    EXPECT_EQ(count(QStringLiteral("400000.00")), 60);
    EXPECT_EQ(count(QStringLiteral("1200000.00")), 20);
    EXPECT_EQ(count(QStringLiteral("2400000.00")), 10);
    EXPECT_EQ(count(QStringLiteral("4000000.00")), 6);
    EXPECT_EQ(count(QStringLiteral("2000000006")), 1);
    EXPECT_GE(count(QStringLiteral("1000000003")), 2);
    for (const QString &w : QString::fromLatin1(kName).split(QLatin1Char(' ')))
        EXPECT_GE(count(w), 6) << w.toStdString();
}

// The register printed by a text-mode style at 10 characters per inch is refused, the
// clerk told the pitch at which it fits and how to keep that pitch; printed there, the
// headings show every word of every head's name whole and apart from its neighbours
// (none broken inside a word, none run into the next), and so does the class name.
// With the long heads above and seven-figure amounts; with a school's own short heads
// and four-figure amounts; and on a short day, the long heads over three-figure amounts
// (the figures fit at 10, the heads' words do not); in the class NURSERY; and all at
// 12 characters per inch, where the heads have 8 characters a column.
TEST_F(PrintoutVolume, CollectionRegisterHeadingsPrintWholeAtThePitchThatFits)
{
    cnn().exec("UPDATE Class SET Class = 'NURSERY' WHERE Classcode = 2");
    const char *ownHeads[10] = {"ADMISSION FEE", "TUITION FEE",     "SPORTS",      "EXAMINATION FEE", "DEVELOPMENT",
                                "ACTIVITY",      "SMART CLASS FEE", "LIBRARY FEE", "COMPUTER FEE",    "TRANSPORT FEE"};
    const struct {
        const char *what;
        const char *const *heads;
        qint64 headPaise, receiptPaise;   // a receipt's amount for each head, and its amount
        Date from, to;
        bool classAt12;                   // the class whole at 12 characters per inch too
        const char *why;                  // what the refusal says would be cut
    } cases[] = {
        {"long heads", kHeads, 40000000, 400000000, Date(2024, 5, 1), Date(2024, 5, 31), false,
         "its dates, amounts or numbers would be cut"},
        {"the school's own heads", ownHeads, 123456, 1234560, Date(2024, 5, 1), Date(2024, 5, 31), true,
         "its dates, amounts or numbers would be cut"},
        {"a short day", kHeads, 25000, 250000, Date(2024, 5, 15), Date(2024, 5, 15), true,
         "the words of its headings would be cut"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.from == c.to) {
            // The day's three receipts, of a pupil of NURSERY, numbered as a school's are.
            for (qint64 sno = 101; sno <= 103; ++sno) {
                cnn().exec("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Amount) VALUES (?, ?, 5, 2, ?)",
                           {sno, c.from, Money::fromPaise(c.receiptPaise)});
                for (int h = 0; h < 10; ++h)
                    cnn().exec("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, 1, 'M', ?, ?)",
                               {sno, 601 + h, Money::fromPaise(c.headPaise)});
            }
        }
        QStringList captions{"RCP NO", "ADM NO", "STUDENT NAME", "CLASS", "AMOUNT"};
        for (int h = 0; h < 10; ++h) {
            captions << QString::fromLatin1(c.heads[h]);
            cnn().exec("UPDATE Party SET Pname = ? WHERE Pcode = ?", {QString::fromLatin1(c.heads[h]), 601 + h});
        }
        cnn().exec("UPDATE Moneydetail1 SET Adjust = ? WHERE Sno > 2000000000 AND Feeno BETWEEN 601 AND 610",
                   {Money::fromPaise(c.headPaise)});
        cnn().exec("UPDATE [Money] SET Amount = ? WHERE Sno > 2000000000", {Money::fromPaise(c.receiptPaise)});
        const auto tables = collectionRegisterTables(cnn(), c.from, c.to);
        QString error;
        auto rep = report::Report::open(output::reportFolder(cnn()) + QStringLiteral("/COLLREG.json"), &error);
        ASSERT_TRUE(rep) << error.toStdString();
        rep->setTables(tables);

        report::TextExportOptions options;
        options.charsPerInch = 10;
        QString refusal;
        {
            test::MsgScript msgs(test::MsgScript::Lenient);
            ASSERT_FALSE(output::textOfForm(*rep, QStringLiteral("DAILY COLLECTION REGISTER"), options, &refusal))
                << rep->toText(options).toStdString();
        }
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("DAILY COLLECTION REGISTER does not fit at 10 characters per inch: ")
                                       + QString::fromLatin1(c.why) + QLatin1Char('.')))
            << refusal.toStdString();
        const QRegularExpression fits(QStringLiteral(
            "\rIt fits at (\\d+) characters per inch: set Char Per Inch to \\1 in the print options, and tick "
            "\"Save As Default Print Style Setting\" to keep it for later prints\\.$"));
        const auto m = fits.match(refusal);
        ASSERT_TRUE(m.hasMatch()) << refusal.toStdString();
        options.charsPerInch = m.captured(1).toDouble();
        const auto text = output::textOfForm(*rep, QStringLiteral("DAILY COLLECTION REGISTER"), options);
        ASSERT_TRUE(text) << "refused at " << options.charsPerInch;

        QStringList expected;
        for (const QString &h : captions)
            expected << h.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        expected.sort();
        auto expectWholeHeadings = [&](const QString &text, double pitch, bool classToo) {
            // The headings: the lines between the title and the rule under them, on the first page.
            const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\f")));
            const qsizetype title = lines.indexOf(QRegularExpression(QStringLiteral(".*DAILY COLLECTION REGISTER FROM.*")));
            const qsizetype rule = lines.indexOf(QRegularExpression(QStringLiteral("-{20,}")), title);
            ASSERT_GT(title, 0);
            ASSERT_GT(rule, title);
            QStringList shown;
            for (qsizetype i = title + 1; i < rule; ++i)
                shown << lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            shown.sort();
            EXPECT_EQ(shown, expected) << "at " << pitch << " characters per inch:\n"
                                       << lines.mid(title, rule - title + 1).join(QLatin1Char('\n')).toStdString();
            // The class prints whole on every row of its students.
            if (!classToo)
                return;
            const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            EXPECT_GE(words.count(QStringLiteral("NURSERY")), c.from == c.to ? 3 : 7) << "at " << pitch;
            EXPECT_FALSE(words.contains(QStringLiteral("NURSE"))) << "at " << pitch;
        };
        expectWholeHeadings(*text, options.charsPerInch, true);
        // And at 12 characters per inch, where the head columns are 8 characters wide
        // (the class too beside four-figure amounts; seven figures leave it no room).
        options.charsPerInch = 12;
        expectWholeHeadings(rep->toText(options), 12, c.classAt12);
    }
}

} // namespace
