// The report runner from a form number and a query list to paper (a PDF), the print
// style logic behind the master and the option window, on both backends.

#include "common/AppState.h"
#include "common/Lookup.h"
#include "common/StudentPhoto.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "output/ClsRaridi.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/ReportDesigner.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "output/PaperSizes.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "platform/ComputerName.h"
#include "platform/Shell.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QImage>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::output;

namespace {

// The output file is given as "-", so the text comes back on standard output and no file is left
// in the temporary folder. The default mode keeps boxes that stand side by side on one line of
// text. A caller passes "-raw" to get the words in the order of the PDF's content, which parts
// neighbouring texts in other places.
QString pdfText(const QString &pdf, const QString &mode = QStringLiteral("-layout"))
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {mode, pdf, QStringLiteral("-")});
    // The output is read after the process has ended, so that it is whole; thirty seconds bound
    // the wait.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sample tables at a school's real volume: every amount of the layout's money
// columns (and every amount written as text, with its Dr or Cr) of seven figures and
// more, the names of persons and accounts 40 characters long, registration numbers of
// 10 characters.
QList<report::DataTable> atVolume(QList<report::DataTable> tables, const report::Layout &layout)
{
    // These names are compared whole and without regard to case: PNAME is taken for Pname, but
    // Busstopno is not taken for Busstop.
    static const QStringList names = {"Studentname", "Fathername", "Mothername", "Empname", "Party", "Pname",
                                      "Authorname", "Publishername", "ExaminerName", "Busstop"};
    static const QStringList numbers = {"Registrationno", "Regno", "RegdNo"};
    // The anchors demand that the whole text is one amount: "1500.00 Dr" gives the parts 1500 and
    // " Dr", and "0.00" gives 0 with no mark. A date, a receipt number or an amount inside a
    // sentence does not match and is left to the tests that come after.
    static const QRegularExpression textAmount(QStringLiteral("^(\\d+)\\.\\d\\d( Dr| Cr)?$"));
    auto listed = [](const QStringList &list, const QString &column) {
        return std::any_of(list.begin(), list.end(),
                           [&](const QString &n) { return n.compare(column, Qt::CaseInsensitive) == 0; });
    };
    // A table and its entry in the layout belong together by position, not by name. A table beyond
    // the end of the layout's list still has the money columns that it brings itself.
    for (int t = 0; t < tables.size(); ++t) {
        // The list came in by value, so writing through this reference changes a copy. The
        // caller's tables keep the sample data.
        report::DataTable &table = tables[t];
        // The money columns are put together from three places: the table itself, the layout's
        // table at the same position, and the table at that position in each subreport. Without
        // the last, a column that is money in a subreport alone would be tried there with its
        // short sample figures.
        QStringList money = table.moneyColumns;
        if (t < int(layout.tables.size()))
            money += layout.tables[size_t(t)].moneyColumns;
        for (const report::Layout &sub : layout.subreports)
            if (t < int(sub.tables.size()))
                money += sub.tables[size_t(t)].moneyColumns;
        for (int c = 0; c < table.columns.size(); ++c) {
            const QString &column = table.columns.at(c);
            const bool isMoney = listed(money, column), isName = listed(names, column), isNumber = listed(numbers, column);
            for (QVariantList &row : table.rows) {
                // A row may be shorter than the list of columns, and a null has to stay null, so
                // that a cell that is empty on the sample page is empty at volume too.
                if (c >= row.size() || row.at(c).isNull())
                    continue;
                QVariant &v = row[c];
                if (isMoney) {
                    // Amounts are stored in hundredths: 150000, which is 1500.00, becomes
                    // 1500000089, which is 15000000.89. The text branch below turns "1500.00 Dr"
                    // into "15000000.89 Dr", so both forms of one amount still agree. Zero stays
                    // zero, and a negative amount moves away from zero: -50 becomes -500089, where
                    // adding 89 would give -499911.
                    v = qint64(std::llround(v.toDouble())) * 10000 + (v.toDouble() < 0 ? -89 : v.toDouble() > 0 ? 89 : 0);
                } else if (v.typeId() == QMetaType::QString) {
                    // An amount is tried first, then a name, then a number, and a blank text stays
                    // blank. The added words are 40 characters long with their leading space, so a
                    // name that is not blank is filled and cut to exactly 40: ASHA becomes "ASHA
                    // VENKATARAMANA SUBRAHMANYAM BHATTACH". The registration number is the same in
                    // all rows, since its length is what is tried.
                    QString text = v.toString();
                    if (const auto m = textAmount.match(text); m.hasMatch())
                        v = QStringLiteral("%1.89%2").arg(m.captured(1).toLongLong() * 10000).arg(m.captured(2));
                    else if (isName && !text.trimmed().isEmpty())
                        v = (text.trimmed() + QStringLiteral(" VENKATARAMANA SUBRAHMANYAM BHATTACHARYA")).left(40);
                    else if (isNumber && !text.trimmed().isEmpty())
                        v = QStringLiteral("RS100/2024");
                }
            }
        }
    }
    return tables;
}

// The dates, amounts and numbers of a printout's text: each run of digits and the marks
// inside figures (". , / : -"), without a mark at either end.
QSet<QString> figuresOf(const QString &text)
{
    QSet<QString> out;
    // The middle class demands one digit at least, so a lone dash or full stop is no figure.
    // Dates, times and amounts stay in one piece: "10/04/2024" and "1,500.00" are one figure each.
    // The result is a set, so a figure printed twice counts once.
    static const QRegularExpression run(QStringLiteral("[0-9.,/:-]*[0-9][0-9.,/:-]*"));
    for (auto it = run.globalMatch(text); it.hasNext();) {
        QString f = it.next().captured();
        // Marks at the ends belong to the sentence and not to the figure: "3430012." gives
        // 3430012. A minus sign goes the same way, so "-5.00" is compared as 5.00. The run holds a
        // digit, so the trimming stops before the text is empty.
        while (!f.isEmpty() && !f.front().isDigit())
            f.remove(0, 1);
        while (!f.isEmpty() && !f.back().isDigit())
            f.chop(1);
        out.insert(f);
    }
    return out;
}

// The figures that touch on a PDF's pages, as "left|right": two words on one line that
// meet with a digit on each side and less than a blank between them, and words that
// hold two amounts run together ("0.00250000000.89").
QStringList touchingFigures(const QString &pdf)
{
    // With -bbox the tool writes an element for each word with its four edges in points, measured
    // from the top left of the page. Plain text would not tell how far apart two words stand.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    struct Word {
        double left, top, right, bottom;
        QString text;
    };
    // One pattern walks through pages and words in the order of the output. A page tag fills none
    // of the five groups, while a word fills them, the fifth perhaps with an empty text. That
    // difference tells the two apart in the loop below.
    static const QRegularExpression pageOrWord(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Right after the two decimals of the first amount a third digit must follow, and later
    // another point with two digits. "0.00250000000.89" matches from "0.002" on, while "1500.00"
    // and a date such as "10.06.2024" do not.
    static const QRegularExpression twoAmounts(QStringLiteral("\\d\\.\\d\\d\\d[0-9,]*\\.\\d\\d"));
    QStringList out;
    std::vector<Word> words;
    auto checkPage = [&] {
        // The two loops take each pair of words in both orders, so it does not matter which one
        // the tool wrote first. The test below then keeps the order in which b does not begin to
        // the left of a.
        for (const Word &a : words)
            for (const Word &b : words) {
                const double height = std::min(a.bottom - a.top, b.bottom - b.top);
                // Words on different lines share no height and get a negative value here, so the
                // one comparison with half of the smaller height drops them. Words of different
                // font sizes that stand on one line can still pass as neighbours.
                const double shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                if (&a == &b || b.left < a.left || shared < height / 2 || a.text.isEmpty() || b.text.isEmpty()
                    || !a.text.back().isDigit() || !b.text.front().isDigit())
                    continue;
                // A blank is about a quarter of a line's height.
                if (b.left - a.right < height / 5)
                    out << a.text + QLatin1Char('|') + b.text;
            }
        // The edges are measured anew on each page, so words of one page must not be compared with
        // those of the next.
        words.clear();
    };
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A page tag ends the page before it; at the first tag the list is still empty and the
        // check finds nothing. Group 1 is asked besides group 5 because a word element may have an
        // empty text and is a word all the same.
        if (m.captured(5).isNull() && m.captured(1).isNull()) {
            checkPage();
            continue;
        }
        const QString text = m.captured(5);
        // Two amounts that the tool took for one word have no gap to measure, so they are found by
        // their shape. The word joins the list too, because it may also touch its neighbour.
        if (twoAmounts.match(text).hasMatch())
            out << text;
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), text});
    }
    // No page tag follows the last page, so its words are still waiting to be checked here.
    checkPage();
    return out;
}

// The figures of `from` that `in` lacks, leaving out the page numbers of a printout of
// `pages` pages (the two printouts break their pages in other places).
QStringList figuresMissing(const QSet<QString> &from, const QSet<QString> &in, int pages)
{
    // The comparison goes one way. A caller that wants both the lost figures and the invented ones
    // calls it twice, with the two sets changed round and the page count of the printout that
    // `from` was read from.
    QStringList out;
    for (const QString &f : from) {
        bool whole = false;
        // toInt sets `whole` for a plain integer alone. In a printout of 3 pages a missing "2"
        // passes as a page number, while "2.00", "2/5" and "2024" are reported. A real count of 1
        // to 3 is passed over in the same way, as nothing in the text tells it from a page number.
        const int n = f.toInt(&whole);
        if (!in.contains(f) && !(whole && n >= 1 && n <= pages))
            out << f;
    }
    // A QSet has no fixed order; sorting gives the same failure message on each run.
    out.sort();
    return out;
}

// Gives each test a school record, the shipped layouts in a Reports folder and print style 5 as
// the default of the master list. Two seams are replaced so that a whole run needs nobody at the
// screen: the printer writes the PDF named in `pdf`, and the modal runner answers the windows.
// Tests change style 5 by SQL to get text mode, another layout or another paper.
class RunnerTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the connection and the temporary folder used below are its
        // work. A skip inside it ends the base's SetUp alone, so this one has to ask and leave;
        // otherwise it would go on to use a connection that may not be there.
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // The program's folder is moved into the temporary one. The tests look for text files
        // directly in it and for layouts in its Reports folder, so nothing is written beside the
        // real program.
        common::app().appPath = tempDir();
        folder = tempDir() + QStringLiteral("/Reports");
        installDefaultLayouts(folder);
        cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES (?, ?)",
                   {QStringLiteral("SUNRISE PUBLIC SCHOOL"), QStringLiteral("Ranchi")});
        // The printable forms every data file gets when the program opens it; a clerk
        // has added the style PLAIN LIST to the master list and made it its default.
        addMissingPrintableForms(cnn());
        // The number is looked up by the form's name and not written down here, because it is
        // given when the forms are added on the line above. The assertion that follows stops the
        // test if the form was not found, since style 5 and the runs all hang on this number.
        listForm = common::GetPrintFormNo(QString::fromLatin1(kMasterListForm), cnn()).toLongLong();
        ASSERT_GT(listForm, 0);
        // A page style, with DosPrinting 0. Its file name is in small letters although the
        // installed file is MASTERLIST.json, so the ordinary runs also show that a layout is found
        // without regard to case.
        cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, Paperorientation, "
                   "Papersize, Leftmargin) VALUES (5, 'PLAIN LIST', ?, 'masterlist', 0, 1, 'A4', 0.5)",
                   {listForm});
        // The default can be set once the style's row exists. The tests that go through the option
        // window choose no style there, so this is the one they print with.
        saveFormDefaultPrintStyle(cnn(), listForm, 5);
        pdf = tempDir() + QStringLiteral("/out.pdf");
        // The lambda reads `pdf` when a printer is asked for, not now, so a test can send the
        // output elsewhere by assigning `pdf` after SetUp. It holds `this` and must therefore be
        // taken away before the fixture is gone.
        setPrinterProvider([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
    }
    void TearDown() override
    {
        // Both seams outlive the test. The provider points into this fixture and would reach into
        // a destroyed object if a later test asked for a printer, so they are emptied before the
        // base class clears up.
        setPrinterProvider({});
        setModalRunner({});
        DbTest::TearDown();
    }
    // The option window answers with a click on one of its buttons.
    void answerWith(const char *button)
    {
        // The pointer is captured and not the text, so `button` has to live as long as the runner;
        // the callers pass literals. In these tests Command1 leads to the designer, Command2 to
        // the preview, Command3 to the printer and Command4 rejects. The name must belong to a
        // button of the window, because it is clicked without a test for null.
        setModalRunner([button](QDialog &d) {
            if (auto *opt = qobject_cast<FrmPrintoption *>(&d)) {
                opt->findChild<QPushButton *>(QString::fromLatin1(button))->click();
                // The click has already settled the window's result, and this hands it back as the
                // window's own modal loop would have done.
                return int(d.result());
            }
            return 0;   // any other window: closed at once
        });
    }
    // The "::" parts the list into statements, and each one gives a table. The tables meet the
    // layout by position, so the school's record has to stay first and the list second. In a union
    // the column names come from the first Select, which is why the second one gives values alone.
    const QString queries = QStringLiteral(
        "Select * From MFBHF::Select 10 As Code, 'Ravi Kumar' As Name Union All Select 11, 'Sita Devi'");
    QString folder, pdf;
    qint64 listForm = 0;
};

} // namespace

TEST_F(RunnerTest, PrintFeedsTheLayoutByPositionAndWritesTheRows)
{
    // Command3 is the button that the runner reports as PrintAction::Print.
    answerWith("Command3");
    test::MsgScript msgs;
    const RunOutcome r = RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn());
    EXPECT_EQ(r.action, PrintAction::Print);
    EXPECT_TRUE(r.printed) << r.error.toStdString();
    // A print that succeeds is silent: a message box here would hold up the clerk after each
    // report.
    EXPECT_EQ(msgs.count(), 0);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("SUNRISE PUBLIC SCHOOL")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ravi Kumar")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sita Devi")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total Records")));
    // The total counts the two rows of the second statement and leaves out the school's record.
    // The pattern allows any number of blanks, because the text reading fills the gap between the
    // two boxes with them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Total Records\\s+2")).match(text).hasMatch()) << text.toStdString();
}

// A printer that cannot be opened (here a PDF printer whose folder is not there) is said
// in sentences, each beginning with a capital, whether the report goes to it from the
// option window's Print or from the preview's Print button.
TEST_F(RunnerTest, APrinterThatCannotBeOpenedIsSaidInSentences)
{
    // The printer provider reads `pdf` at the time of printing, so this late assignment takes
    // effect. The folder is never made, and so the PDF file cannot be opened for writing.
    pdf = tempDir() + QStringLiteral("/no such folder/out.pdf");
    // Both sentences come in one message, parted by a carriage return. Comparing the whole list of
    // messages also shows that no second message follows the first.
    const QString said = QStringLiteral("The report was not printed.\rThe printer cannot be opened.");
    {
        SCOPED_TRACE("the option window's Print");
        answerWith("Command3");
        test::MsgScript msgs;
        EXPECT_FALSE(RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn()).printed);
        EXPECT_EQ(msgs.texts(), QStringList{said});
    }
    {
        SCOPED_TRACE("the preview's Print");
        QString path, err;
        // The viewer is built by hand here, so the steps that the runner takes otherwise are
        // written out: open the layout, feed it the tables, then show it. The assertion has to
        // come before the feeding, which dereferences the report.
        auto rep = openLayout(cnn(), QStringLiteral("MASTERLIST"), &err, &path);
        ASSERT_TRUE(rep) << err.toStdString();
        feedReport(*rep, runQueryList(cnn(), queries));
        FrmCRviewer v(*rep, path);
        v.setMode(FrmCRviewer::Mode::ViewerOnly);
        test::showWindow(&v);
        // The script is set up after the window is shown and right before the click, so the
        // messages it collects are those of the Print button.
        test::MsgScript msgs;
        test::click(v.CmdPrint);
        EXPECT_EQ(msgs.texts(), QStringList{said});
    }
    // Neither of the two ways may leave a file behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

// Goes through three runs that end without paper, changing style 5 between them: the clerk
// rejects, the layout is missing, and the layout's name is no plain file name.
TEST_F(RunnerTest, RejectRunsNothingAndAMissingLayoutIsReportedBeforeAnything)
{
    // Command4 is the rejecting button; the absent PDF below shows that nothing went to the
    // printer.
    answerWith("Command4");
    test::MsgScript msgs;
    EXPECT_EQ(RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn()).action, PrintAction::Reject);
    EXPECT_FALSE(QFile::exists(pdf));

    // Text mode is switched on together with the missing layout to show the order of the steps:
    // the layout has to be found before a text file is begun, or a stray .txt would remain in the
    // folder. The last two checks of this part look for exactly that.
    cnn().exec("UPDATE PrintFiledetail SET ReportFilename = 'NOSUCH', DosPrinting = 1 WHERE Sno = 5");
    answerWith("Command2");
    const RunOutcome r = RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn());
    // The same words go to the caller in the outcome and to the clerk in a message, so both are
    // compared.
    EXPECT_EQ(r.error, QStringLiteral("layout not found: NOSUCH"));
    EXPECT_EQ(msgs.last(), QStringLiteral("layout not found: NOSUCH"));
    EXPECT_TRUE(r.textFile.isEmpty());
    EXPECT_TRUE(QDir(tempDir()).entryList({QStringLiteral("*.txt")}).isEmpty());

    // A layout name from data that is not a plain file name is never looked up.
    cnn().exec("UPDATE PrintFiledetail SET ReportFilename = '../Reports/MASTERLIST' WHERE Sno = 5");
    // Read from the Reports folder, this path leads back to the installed MASTERLIST layout. The
    // refusal therefore comes from the form of the name and not from an absent file.
    EXPECT_FALSE(RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn()).printed);
}

// With DosPrinting 1 the same form, layout and statements become a text file that is handed to the
// desktop, and the default PDF printer has no part in it.
TEST_F(RunnerTest, TextModeWritesThePaginatedFileOfThisDesktop)
{
    cnn().exec("UPDATE PrintFiledetail SET DosPrinting = 1, Linesperpage = 30, CharPerinch = 10 WHERE Sno = 5");
    answerWith("Command2");
    // The recorder stands in for the desktop's way of opening a file, so no program starts during
    // the test. Its list must hold the one text file, opened once.
    platform::ShellRecorder shell;
    const RunOutcome r = RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn());
    ASSERT_FALSE(r.textFile.isEmpty());
    // Just the beginning of the name is compared here, because the form's number and the desktop's
    // name follow it. The test after this one checks the full names.
    EXPECT_TRUE(r.textFile.startsWith(tempDir() + QStringLiteral("/LIST")));
    QFile f(r.textFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Sita Devi"))) << text.toStdString();
    EXPECT_EQ(shell.opened(), QStringList({r.textFile}));
}

// A form's text file is named by its report code, its number and the desktop, each part
// kept apart from the next: a code that ends in a date (the cash book of a period) or in
// a number never runs into the form's number, nor the number into a desktop whose name
// begins with a digit. A code or a desktop's name from data that is no plain file name
// never makes a path: the code is "REPORT", and the desktop is left out.
TEST_F(RunnerTest, EachPartOfATextFilesNameStandsApart)
{
    cnn().exec("UPDATE PrintFiledetail SET DosPrinting = 1, Linesperpage = 30, CharPerinch = 10 WHERE Sno = 5");
    // The form's number comes from the data file, so the expected names are put together with it
    // and not written out.
    const QString n = QString::number(listForm);
    // The first three cases are names that would run together without the underscores. In the
    // others a slash spoils one part: in the code it replaces the whole code with REPORT, and in
    // the desktop's name it drops that part along with its underscore. For a form numbered 12 the
    // last case gives LIST_12.txt.
    const struct Case {
        const char *code, *desktop;
        QString file;
    } cases[] = {
        {"CASH BOOK FROM 01-04-2024 To 31-03-2025", "vm", "CASH BOOK FROM 01-04-2024 To 31-03-2025_" + n + "_vm.txt"},
        {"FEE LEDGER 2024", "2NDDESK", "FEE LEDGER 2024_" + n + "_2NDDESK.txt"},
        {"LIST", "OFFICE1", "LIST_" + n + "_OFFICE1.txt"},
        {"LEDGER OF A/B TRADERS", "OFFICE1", "REPORT_" + n + "_OFFICE1.txt"},
        {"../LIST", "OFFICE1", "REPORT_" + n + "_OFFICE1.txt"},
        {"LIST", "OFFICE/1", "LIST_" + n + ".txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.desktop);
        // The name has to be set before the run, as the runner puts it into the file's name while
        // it works.
        platform::setComputerName(QString::fromLatin1(c.desktop));
        answerWith("Command2");
        platform::ShellRecorder shell;
        const RunOutcome r = RunPrintFormReport(QString::fromLatin1(c.code), listForm, queries, {}, cnn());
        // The full path is compared and not the file name alone, so the "../LIST" case also shows
        // that the file stays in the program's folder. Standard strings make a failure readable.
        EXPECT_EQ(r.textFile.toStdString(), (tempDir() + QLatin1Char('/') + c.file).toStdString()) << r.error.toStdString();
        EXPECT_TRUE(QFile::exists(tempDir() + QLatin1Char('/') + c.file));
        EXPECT_EQ(shell.opened(), QStringList({r.textFile}));
    }
    // The last case's desktop name must not stay behind, since another test here builds its file
    // name from computerName().
    platform::setComputerName(QString());
}

// A register as wide as a landscape A4 sheet at 15 characters an inch (some 170
// columns): a line per row, its last words at the sheet's right edge.
const char *kWideRegisterLayout = R"({
  "format": "raridi-report-layout", "version": 1, "title": "Wide register",
  "page": {"paper": 9, "orientation": 2, "margins": {"left": 360, "right": 360, "top": 720, "bottom": 720}},
  "font": {"family": "DejaVu Sans Mono", "size": 8},
  "tables": [{"name": "Row"}],
  "sections": [
    {"name": "Da", "type": "detail", "height": 240, "objects": [
      {"name": "Code1", "kind": "field", "x": 0, "y": 0, "width": 1440, "height": 240, "field": "{Row.Code}"},
      {"name": "Name1", "kind": "field", "x": 1800, "y": 0, "width": 4000, "height": 240, "field": "{Row.Name}"},
      {"name": "End1", "kind": "text", "x": 14400, "y": 0, "width": 1800, "height": 240, "text": "END OF LINE", "align": "right"}]}]})";

// A text-mode print style in landscape, printed through the option window's Print: the
// printer is given landscape sheets, and the register's lines stand across the sheet at
// the style's 15 characters an inch, or near it (on portrait sheets the same lines would
// be drawn at some 21 an inch, at under 6 points). The program's own preview prints so too.
TEST_F(RunnerTest, ALandscapeTextStylePrintsOnLandscapeSheets)
{
    // A layout is found by the base name of its file in the Reports folder, so writing
    // WIDEREG.json is all that the style's ReportFilename WIDEREG needs. The file is closed before
    // the run so that its text is on the disk when it is read.
    QFile f(folder + QStringLiteral("/WIDEREG.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kWideRegisterLayout);
    f.close();
    // Style 5 is turned into a text style that is landscape (orientation 2), at 15 characters an
    // inch. Both blocks below print with it and measure the PDF that comes out.
    cnn().exec("UPDATE PrintFiledetail SET ReportFilename = 'WIDEREG', DosPrinting = 1, Paperorientation = 2, "
               "Linesperpage = 60, CharPerinch = 15 WHERE Sno = 5");
    const QString rows = QStringLiteral("Select 10 As Code, 'Ravi Kumar' As Name Union All Select 11, 'Sita Devi'");
    // The sheet's size in points and the width one character takes on it, in inches.
    auto sheet = [this](QSizeF *size, double *charWidth) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // An assertion inside a lambda leaves the lambda alone, and the test goes on. The size
        // then stays at QSizeF's invalid -1 by -1 and the width at 0, so the caller's comparisons
        // fail as well and do not pass on values that were never measured.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // The first page tag is the one found, so the size is that of the first sheet.
        const auto page = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""))
                              .match(html);
        ASSERT_TRUE(page.hasMatch()) << html.toStdString();
        *size = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
        // The %1 takes the word that is looked for, and the two groups take its left and right
        // edges. The heights are matched but not kept.
        const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>%1<"));
        const auto end = QRegularExpression(word.pattern().arg(QStringLiteral("END"))).match(html);
        const auto line = QRegularExpression(word.pattern().arg(QStringLiteral("LINE"))).match(html);
        // From the left edge of END to the right edge of LINE there are eleven characters, blanks
        // included. At 15 an inch they take 52.8 points, or 0.0667 inch for one character;
        // squeezed to 21 an inch they take 37.7 points, or 0.0476 inch.
        ASSERT_TRUE(end.hasMatch() && line.hasMatch()) << html.toStdString();
        *charWidth = (line.captured(2).toDouble() - end.captured(1).toDouble()) / 11 / 72; // "END OF LINE"
    };
    {
        SCOPED_TRACE("Print");
        answerWith("Command3");
        test::MsgScript msgs;
        const RunOutcome r = RunPrintFormReport(QStringLiteral("WIDE"), listForm, rows, {}, cnn());
        ASSERT_TRUE(r.printed) << r.error.toStdString();
        EXPECT_EQ(msgs.count(), 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
        QSizeF size;
        double charWidth = 0;
        sheet(&size, &charWidth);
        EXPECT_GT(size.width(), size.height()) << "a sheet of " << size.width() << " x " << size.height() << " points";
        // The limit is 0.0633 inch a character, so up to about 15.8 characters an inch still
        // passes. That leaves room for the rounding of the font, while the 21 an inch of a
        // portrait sheet fails.
        EXPECT_GT(charWidth, 0.95 / 15) << 1 / charWidth << " characters an inch";
    }
    {
        SCOPED_TRACE("the program's own preview");
        // The PDF of the first block goes away first, so the sheet measured below can only come
        // from the preview's Print button.
        QFile::remove(pdf);
        test::MsgScript msgs;
        msgs.yes();
        // Two windows come up in turn, and one runner answers both. The option window gets its
        // Command2; the next one is known by its CmdPrint button, which is clicked before the
        // window closes. Asking for the button by name spares the test from knowing the class of
        // the preview window.
        setModalRunner([](QDialog &d) {
            if (auto *opt = qobject_cast<FrmPrintoption *>(&d)) {
                opt->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
                return int(d.result());
            }
            if (auto *preview = d.findChild<QPushButton *>(QStringLiteral("CmdPrint")))
                preview->click();
            return 0;
        });
        // Built with false, the recorder plays a desktop on which no program opens the text file.
        // The run then ends in the program's own preview, the window whose Print button the runner
        // above clicks.
        platform::ShellRecorder noProgram(false);
        ASSERT_TRUE(RunPrintFormReport(QStringLiteral("WIDE"), listForm, rows, {}, cnn()).printed);
        QSizeF size;
        double charWidth = 0;
        sheet(&size, &charWidth);
        EXPECT_GT(size.width(), size.height()) << "a sheet of " << size.width() << " x " << size.height() << " points";
        EXPECT_GT(charWidth, 0.95 / 15) << 1 / charWidth << " characters an inch";
    }
}

// Opens the layout and fills in the print choice by hand, so what the paper settings do to the
// report can be checked as numbers without a window or a printer.
TEST_F(RunnerTest, PaperOfTheStyleReachesTheReport)
{
    // EXACT HEIGHT: records of the counted statements times the detail height.
    auto rep = openLayout(cnn(), QStringLiteral("MASTERLIST"), nullptr);
    ASSERT_TRUE(rep);
    PrintChoice c;
    c.paperCode = PaperExactHeight;
    c.pageHeight = 2;
    c.pageWidth = 8;
    c.leftMargin = 0.5;
    c.rightMargin = 0;
    c.orientation = 2;
    const auto tables = runQueryList(cnn(), queries);
    // The text "0,1" names the counted tables by position. The first has the school's one row and
    // the second has two, which makes 3 records.
    const qint64 total = recordTotal(tables, QStringLiteral("0,1"));
    EXPECT_EQ(total, 3);
    // A right margin of 0 in the choice leaves the layout's own margin in force, so that margin is
    // noted before the paper is applied and compared afterwards.
    const int right = rep->pageSetup().rightMargin;
    applyPaper(*rep, c, total);
    // EXACT HEIGHT is a choice of this program and no real paper, so the report is given 256, the
    // code that the name CUSTOM has, and the computed height and width along with it.
    EXPECT_EQ(rep->pageSetup().paperCode, 256);
    // Worked out, 3 times 280 is 840, divided by 5.5 is 152.7, and with 520 added it is 672.7,
    // rounded to 673. The 5.5 makes the division a floating point one, so the value is rounded
    // once, at the end.
    EXPECT_EQ(rep->pageSetup().userHeight, qRound(3 * 280 / 5.5 + 520));
    EXPECT_EQ(rep->pageSetup().userWidth, 2080);
    // Half an inch at 1440 twips an inch is 720.
    EXPECT_EQ(rep->pageSetup().leftMargin, 720);
    EXPECT_EQ(rep->pageSetup().rightMargin, right);
    EXPECT_EQ(rep->pageSetup().orientation, 2);
}

// Takes style 6 through its whole life: created, copied under a taken name, changed and deleted,
// with the audit rows counted on the way.
TEST_F(RunnerTest, StyleSaveWritesItsAuditRowInTheSameTransaction)
{
    StyleEntry e{QStringLiteral("6"), QStringLiteral("wide list"), QStringLiteral("MASTER LIST"),
                 QString::number(listForm), QStringLiteral("MASTERLIST"), true};
    // An entry that may be saved comes back with an empty message. The check and the save are
    // separate calls, and a caller has to make the check first.
    EXPECT_TRUE(checkStyleEntry(cnn(), e).message.isEmpty());
    // The answer tells whether the style is new. It is true here, and false further down when the
    // same number is saved again; that false is no failure, as the reloaded style shows.
    EXPECT_TRUE(savePrintStyle(cnn(), e));
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Userlog WHERE Rectype = 'Print File Detail' AND Recno = '6' "
                           "AND Action = 'Created'").toInt(), 1);
    // Same name in another case for another number: refused.
    StyleEntry dup = e;
    // The number has to differ, because under number 6 the entry would be the style itself and its
    // own name no duplicate. The name differs in case and by a blank at its end, and neither makes
    // it a new name.
    dup.number = QStringLiteral("7");
    dup.name = QStringLiteral("WIDE LIST ");
    EXPECT_EQ(checkStyleEntry(cnn(), dup).message, QStringLiteral("Duplicate Name Not Allowed !!!"));
    // Numbers travel as the text that the clerk types, so an empty field and a zero are told apart
    // and have a message each.
    const struct { QString number; QString msg; } cases[] = {
        {QString(), QStringLiteral("Please Enter Serial No. !!!")},
        {QStringLiteral("0"), QStringLiteral("Serial No. Cannot be Zero")},
    };
    for (const auto &c : cases) {
        StyleEntry x = e;
        x.number = c.number;
        EXPECT_EQ(checkStyleEntry(cnn(), x).message, c.msg);
    }
    // Modifying keeps the paper settings of the style.
    cnn().exec("UPDATE PrintFiledetail SET Papersize = 'LEGAL' WHERE Sno = 6");
    // The entry says nothing about the paper, which was set straight in the table on the line
    // above. Saving must change what the entry carries and leave the rest of the row; writing the
    // row anew would lose LEGAL.
    e.reportFile = QStringLiteral("PRINTSTYLES");
    EXPECT_FALSE(savePrintStyle(cnn(), e));
    auto s = loadPrintStyle(cnn(), 6);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->paperSize, QStringLiteral("LEGAL"));
    EXPECT_EQ(s->reportFilename, QStringLiteral("PRINTSTYLES"));
    EXPECT_TRUE(deletePrintStyle(cnn(), 6));
    EXPECT_FALSE(deletePrintStyle(cnn(), 6));
    // One row each for the creation, the change and the deletion. The second deletion found no
    // style, answered false and wrote nothing.
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Userlog WHERE Recno = '6'").toInt(), 3);
}

// Adds one file with an extension in capitals and one that is no layout, then compares the whole
// list with the expected one.
TEST_F(RunnerTest, ReportFolderListsLayoutsWithoutRegardToCase)
{
    // Each unnamed QFile makes an empty file and closes it at the end of the statement. The file
    // being empty is no obstacle, as the list goes by file names and does not read the layouts.
    QFile(folder + QStringLiteral("/extra.JSON")).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    // The folder holds the shipped layouts besides the one added here.
    QStringList names{QStringLiteral("EXTRA")};
    // The expected names are taken from the list of shipped layouts, so a newly shipped one needs
    // no change in this test.
    for (const QString &file : defaultLayoutFiles())
        names << QFileInfo(file).completeBaseName().toUpper();
    names.sort();
    // The answer is one text: names in capitals, without extension, sorted and joined by commas.
    // Comparing it whole also shows that notes.txt is not in it.
    EXPECT_EQ(ListReportFiles(cnn()), names.join(QLatin1Char(',')));
    EXPECT_TRUE(names.contains(QStringLiteral("MASTERLIST")));
    EXPECT_TRUE(ReportFileExists(cnn(), QStringLiteral("masterlist")));
    // An empty name has to be answered with false, because a style may have no layout named.
    EXPECT_FALSE(ReportFileExists(cnn(), QString()));
}

// Uses no fixture, since looking up a paper size needs neither a data file nor a folder.
TEST(PaperSizes, NamesAndCodes)
{
    // An unknown name has to be told apart from DEFAULT, whose code is 0, and so the answer is an
    // optional. Blanks around a name are ignored but capitals count: "  A4  " is 9, and "a4" is
    // unknown.
    const struct { const char *name; std::optional<int> code; } cases[] = {
        {"A4", 9}, {"  A4  ", 9}, {"DEFAULT", 0}, {"CUSTOM", 256}, {"EXACT HEIGHT", -1}, {"A4 SMALL", 10},
        {"a4", std::nullopt}, {"10X14", std::nullopt}, {"", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(paperSizeCode(QString::fromLatin1(c.name)), c.code) << c.name;
    // A4 SMALL has the code 10 and is still absent from the list of names. A name that is not in
    // the list can therefore be a valid one, and paperSizeCode is what decides.
    EXPECT_EQ(paperSizeNames().size(), 43);
    EXPECT_FALSE(paperSizeNames().contains(QStringLiteral("A4 SMALL")));
}

// Runs the designer twice with the same edit, first closed without saving and then with Save
// Design. The layout file is compared byte by byte to see which run touched it.
TEST_F(RunnerTest, DesignerRoadReplacesTheLayoutOnlyWithASavedDesign)
{
    // Grants all output rights for the length of this test. The check is shared by the whole
    // process, so the last line of the test takes it away again.
    setOutputRightsCheck([](OutputRight) { return true; });
    const QString layout = folder + QStringLiteral("/MASTERLIST.json");
    // A file that cannot be read gives an empty array. That differs from the bytes of a shipped
    // layout, so a layout that has vanished fails the comparison too.
    auto contents = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray original = contents(layout);
    // A saved design left over from an earlier run is not this window's: it is never
    // put over the layout.
    QFile stale(tempDir() + QStringLiteral("/VQ_TEMPREPORT.RPT"));
    // The leftover holds "{}", which no shipped layout equals. Had the run put it over the layout,
    // the comparison after the first run would show it.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("{}");
    stale.close();

    // Designer, an edit, closed without Save Design: the layout stays.
    bool save = false;
    int viewers = 0;
    // The runner takes `save` and `viewers` by reference, so the same one serves both runs:
    // setting `save` to true later is all that the second run changes.
    setModalRunner([&](QDialog &d) {
        if (auto *opt = qobject_cast<FrmPrintoption *>(&d)) {
            opt->Command1->click();   // Designer
            return int(d.result());
        }
        auto *v = qobject_cast<FrmCRviewer *>(&d);
        if (!v)
            return 0;
        ++viewers;
        EXPECT_EQ(v->mode(), FrmCRviewer::Mode::Designer);
        // The object is selected first, because the property is set on the selected object. The
        // edit is made in both runs, so in the first one there is a change that could wrongly
        // reach the layout.
        v->CRDesignerCtrl1->selectObject(QStringLiteral("FText"));
        v->CRDesignerCtrl1->setSelectedProperty(QStringLiteral("text"), QStringLiteral("Records"));
        if (save)
            v->Command2->click();   // Save Design
        return 0;
    });
    EXPECT_EQ(RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn()).action, PrintAction::Designer);
    // Without this count the test could pass with no designer window at all, since a layout that
    // nobody opened is unchanged too.
    EXPECT_EQ(viewers, 1);
    EXPECT_EQ(contents(layout), original);
    // The leftover also stays where it was: a run without a saved design does not tidy up files
    // that it did not make.
    EXPECT_TRUE(QFile::exists(stale.fileName()));

    // With Save Design the layout holds the design after the window has closed, the
    // former layout is kept and the temporary file is gone.
    save = true;
    RunPrintFormReport(QStringLiteral("LIST"), listForm, queries, {}, cnn());
    // The layout is read again from the disk, so the new text proves that the file itself was
    // replaced and not just the report in memory.
    auto rep = report::Report::open(layout);
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->layout().object(QStringLiteral("FText"))->text, QStringLiteral("Records"));
    // A name filter ignores case unless QDir::CaseSensitive is given, so this pattern also covers
    // the old VQ_TEMPREPORT.RPT, which the saving run has replaced or removed.
    EXPECT_TRUE(QDir(tempDir()).entryList({QStringLiteral("vq_tempreport*")}, QDir::Files).isEmpty());
    const QStringList kept = QDir(folder + QStringLiteral("/LayoutBackup")).entryList(QDir::Files);
    // Exactly one file is kept. The first run saved nothing and therefore made no backup; a second
    // file here would mean that it did.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(contents(folder + QStringLiteral("/LayoutBackup/") + kept.first()), original);
    setOutputRightsCheck({});
}

namespace {

QByteArray solidPng(const QColor &c)
{
    // With one colour all over the picture, a single pixel of the printed frame tells whose photo
    // it is. PNG loses nothing, so the colour can be compared exactly.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// An admission form: per student a group header GH1a with the admission number and a
// photo frame, one inch high.
const char *kAdmissionLayout = R"({
  "format": "raridi-report-layout", "version": 1, "title": "Admission",
  "page": {"paper": 9, "orientation": 1, "margins": {"left": 720, "right": 720, "top": 720, "bottom": 720}},
  "tables": [{"name": "Student"}], "groups": [{"field": "{Student.Admissionno}"}],
  "sections": [
    {"name": "GH1a", "type": "groupHeader", "group": 1, "height": 1440, "objects": [
      {"name": "Picture1", "kind": "picture", "x": 0, "y": 0, "width": 1440, "height": 1440, "stretch": true},
      {"name": "Admissionno1", "kind": "field", "x": 2000, "y": 200, "width": 1440, "height": 300, "field": "{Student.Admissionno}"},
      {"name": "Name1", "kind": "field", "x": 3600, "y": 200, "width": 2880, "height": 300, "field": "{Student.Name}"}]},
    {"name": "Da", "type": "detail", "height": 0, "objects": []}]})";

} // namespace

TEST_F(RunnerTest, AdmissionFormsCarryEachStudentsOwnPhoto)
{
    QFile f(folder + QStringLiteral("/ADMTEST.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kAdmissionLayout);
    f.close();
    // Student 2, who stands between the two with photos, gets none on purpose. A photo carried
    // over from the group before would show as red in the second frame.
    ASSERT_TRUE(common::SaveStudentPhotoBytes(QStringLiteral("1"), solidPng(Qt::red), cnn()));
    ASSERT_TRUE(common::SaveStudentPhotoBytes(QStringLiteral("3"), solidPng(Qt::blue), cnn()));
    const QString students = QStringLiteral(
        "Select 1 As Admissionno, 'Asha' As Name Union All Select 2, 'Rohit' Union All Select 3, 'Sneha'");

    // Each group header gets its own student's photo; a student without one leaves the
    // frame as the layout has it (empty).
    auto rep = openLayout(cnn(), QStringLiteral("ADMTEST"), nullptr);
    ASSERT_TRUE(rep);
    // The handler is attached before the data is fed and the page drawn, so it is in place for the
    // first group header. The object stays in scope to the end of the test and so outlives the
    // drawing.
    ClsRaridi photos(cnn());
    photos.attach(*rep);
    feedReport(*rep, runQueryList(cnn(), students));
    const QImage page = rep->pageImage(0, 72);   // 20 twips a pixel
    // The margin of 720 twips is 36 pixels, and half of the 1440 twip frame is another 36, so the
    // first centre lies at 72, 72. Each group header is 72 pixels high: the second centre is at y
    // 144 and the third at 216.
    auto photoCentre = [&page](int student) { return page.pixelColor(72, 72 + 72 * (student - 1)); };
    EXPECT_EQ(photoCentre(1), QColor(Qt::red));
    EXPECT_EQ(photoCentre(2), QColor(Qt::white));
    EXPECT_EQ(photoCentre(3), QColor(Qt::blue));
    // Drawing the photos must not leave a picture file behind in the program's folder.
    EXPECT_TRUE(QDir(tempDir()).entryList({QStringLiteral("SAA.WMF")}).isEmpty());

    // The runner attaches the handler for the report code "ADM" only (case counts).
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, Paperorientation, Papersize) "
               "VALUES (20, 'ADMISSION', ?, 'ADMTEST', 0, 1, 'A4')", {listForm});
    // RunFormReportWithStyle is given the form and no style number, so the form's default decides.
    // Style 20 has to replace style 5 there for the ADMTEST layout to be used.
    saveFormDefaultPrintStyle(cnn(), listForm, 20);
    auto imagesIn = [this, &students](const QString &code) {
        PrintChoice print;
        print.action = PrintAction::Print;
        const QString out = tempDir() + QStringLiteral("/adm-") + code + QStringLiteral(".pdf");
        // The run shows no option window: the choice is handed in ready made, and the last
        // argument names the PDF. Each code gets a file of its own to count images in.
        const RunOutcome r = RunFormReportWithStyle(code, listForm, students, {}, cnn(), print, out);
        EXPECT_TRUE(r.printed) << r.error.toStdString();
        QProcess p;
        // The tool lists the pictures embedded in the PDF, one to a line. The two heading lines
        // are taken off below, so an output with no lines at all would give -2 and cannot pass for
        // the 0 expected of the second code.
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out});
        p.waitForFinished(30000);
        // Two heading lines, then one line per image.
        return int(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
    };
    // Three students give two pictures, because student 2 has no photo. With the code in small
    // letters the form still prints, with its frames empty.
    EXPECT_EQ(imagesIn(QStringLiteral("ADM")), 2);
    EXPECT_EQ(imagesIn(QStringLiteral("adm")), 0);
}

// The first page of every layout that ships with the program, on sample data, as a
// PNG under ${RARIDI_BUILD_DIR}/reports for the gallery. A new shipped layout needs its
// sample statements here. Then every page of each at a school's real volume (the
// same data with seven-figure amounts, 40-character names, 10-character numbers):
// no text is clipped at its box, but for the layout rules listed, and no figure comes
// within a blank of its neighbour; the PDF of the page shows no two figures touching,
// on the sample data and at volume. And each printed by
// a text-mode style at 10 and at 17 characters per inch, on the sample data and at
// volume: the text holds every date, amount and number that the page shows, whole,
// and no figure the page does not show (two figures run together, or one cut); a form
// that does not fit is not printed, and the clerk is told at what pitch it fits,
// where it then prints whole.
TEST_F(RunnerTest, EveryShippedLayoutPrintsOnSampleData)
{
    cnn().exec("UPDATE MFBHF SET Header3 = ?", {QStringLiteral("Affiliated to CBSE, No. 3430012")});
    // Several samples select from Caste, among them MASTERLIST, EXAMSCHEDULE and RESULT, so these
    // three rows become their detail lines. The employee added further down has caste 2.
    cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (1, 'GENERAL')");
    cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (2, 'OBC')");
    cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (3, 'SC')");
    cnn().exec("INSERT INTO Notice (Sno, Sdate, Type, Header, Matter, Footer) VALUES ('TC11', ?, 1, 'TRANSFER CERTIFICATE', ?, 'PRINCIPAL')",
               {Date(2024, 6, 5), QStringLiteral("This is to certify that the student named below has left the school.")});
    // The text style of this test. Its layout name and its pitch are rewritten for each layout and
    // pass, so all the shipped layouts are printed through this one style of the master list form.
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting) VALUES (6, 'LIST TEXT', ?, 'MASTERLIST', 1)",
               {listForm});
    // A class timetable of two lines, for the three timetable layouts.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO [Period] (Periodno, [Period], Pname) VALUES (1, '1ST', '1ST[ 08:00 AM - 08:40 AM ]');"
        "INSERT INTO [Period] (Periodno, [Period], Pname) VALUES (2, '2ND', '2ND[ 08:40 AM - 09:20 AM ]');"
        "INSERT INTO Subject (Subcode, Subname) VALUES (1, 'ENGLISH');"
        "INSERT INTO Subject (Subcode, Subname) VALUES (2, 'MATHS');"
        "INSERT INTO Timetable (Sno, Sdate, Class, [Section], Fdate, Tdate, Nitem) "
        "VALUES (1, '2024-04-01', 1, 1, '2024-04-01', '2024-06-30', 2);"
        "INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) VALUES (1, 2, 1, 1, 1);"
        "INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) VALUES (1, 2, 2, 2, 1);"));
    // The three timetable layouts share these nine statements, in the order of their tables. A
    // statement put in between would move the later tables away from their places in all three.
    const QString timetables = QStringLiteral(
        "Select * From Timetable::Select * From Timetabledetail::Select * From Empmaster::Select * From Class::"
        "Select * From [Section]::Select * From [Period]::Select * From Daymaster::Select * From Subject::"
        "Select * From MFBHF");
    // The keys are the base names of the layout files in capitals, as the loop below makes them. A
    // value has one statement for each table, in the layout's order; a table that a layout uses
    // twice is selected twice, as City is for EMPBIODATA. Amounts that are numbers count
    // hundredths and amounts that are texts are ready to print: the ledger samples have 150000 in
    // one table and '1500.00' in another.
    const QMap<QString, QString> samples = {
        {QStringLiteral("TIMETABLE"), timetables},
        {QStringLiteral("CLASSTIMETABLE"), timetables},
        {QStringLiteral("TEACHERTIMETABLE"), timetables},
        {QStringLiteral("MASTERLIST"),
         QStringLiteral("Select * From MFBHF::Select Castecode As Code, Caste As Name From Caste order By Caste")},
        {QStringLiteral("NOTICE"),
         QStringLiteral("Select * From Notice::Select * From Noticetype::Select * From MFBHF")},
        {QStringLiteral("HOSTELSLIP"),
         QStringLiteral("Select 'ROOM/BED TRANSFER' As Title, 3 As Sno, '20/06/2024' As Sdate, 'ASHA' As Studentname::"
                        "Select 'Student Name' As Caption, 'ASHA' As Value Union All Select 'To Room/Bed', 'B'::"
                        "Select * From MFBHF")},
        {QStringLiteral("PRINTSTYLES"),
         QStringLiteral("Select * From MFBHF::Select * From PrintFiledetail::Select * From PrintForms")},
        {QStringLiteral("ADMISSION"),
         QStringLiteral("Select * From Admission::Select * From Admissionfee::Select * From Admissionfeedetail::"
                        "Select * From Party::Select * From Documentdetail::Select * From Document::"
                        "Select * From MFBHF::Select * From Library::Select * From Busstudent::Select * From Hostalstudent")},
        {QStringLiteral("PURCHASE"),
         QStringLiteral("Select * From MFBHF::"
                        "Select 12 As Sno, '2024-06-15' As Sdate, 'SUPPLY HOUSE' As Pname, 'STATION ROAD' As Address1, "
                        "'NASHIK' As City, 90000 As Total, 3750 As Producttax, 3000 As ProductDiscount, 0 As Cashdiscount, "
                        "0 As Freight, 0 As Otheradj, 50 As Roundoff, 90700 As Payable, 'BY HAND' As remarks::"
                        "Select 'BLUE PEN' As Pname, 3 As Qty, 10000 As Rate, 15000 As mrp, 3750 As Tax, "
                        "3000 As Discount, 30000 As Amount")},
        {QStringLiteral("SALE"),
         QStringLiteral("Select 25 As Sno, '2024-06-15' As Sdate, 500 As Pcode, 12000 As Total, 600 As Producttax, "
                        "1200 As ProductDiscount, 0 As Cashdiscount, 400 As Freight, 0 As Otheradj, 0 As Roundoff, "
                        "11800 As Payable, 5000 As Paid, 5000 As CurPaid, 'BY HAND' As remarks::"
                        "Select 'EXERCISE BOOK' As Pname, 4 As Qty, 3000 As Rate, 3500 As MRP, 600 As Tax, "
                        "1200 As Discount, 12000 As Amount::"
                        "Select 2 As Pno1, 'EXERCISE BOOK' As Pname::Select 500 As Pcode, 'ASHA VERMA' As Pname::"
                        "Select 11 As Admissionno, 'ASHA VERMA' As Studentname, 3 As Classcode, 1 As Sectioncode, 500 As Pcode::"
                        "Select 3 As Classcode, 'VII' As Class::Select 1 As Sectioncode, 'ROSE' As Sectionname::"
                        "Select * From MFBHF")},
        {QStringLiteral("EMPBIODATA"),
         QStringLiteral("Select * From Empmaster::Select * From Religion::Select * From Caste::Select * From City::"
                        "Select * From State::Select * From City::Select * From State::"
                        "Select * From EmpQualificationdetail::Select * From Qualification::"
                        "Select * From EmpExperiencedetail::Select * From Experience::Select * From MFBHF")},
        {QStringLiteral("SERVICERECORD"),
         QStringLiteral("Select 1 As Sno, '2024-04-01' As Fromdate, 1 As Empno, 1 As Emptype, 1 As Department, "
                        "1 As Designation, 1100000 As SalaryEarnigs, 120000 As SalaryDeductions, 980000 As NetSalary::"
                        "Select 1 As Sno, 1 As RecPos, 501 As Pcode, 'E' As Type, '' As Formula, 1000000 As Amount "
                        "Union All Select 1, 2, 502, 'E', 'R1*10%', 100000 "
                        "Union All Select 1, 3, 503, 'D', '', 120000::"
                        "Select 501 As Pcode, 'BASIC PAY' As Pname Union All Select 502, 'H.R.A.' "
                        "Union All Select 503, 'P.F.'::Select * From Empmaster::"
                        "Select 1 As Designationno, 'TEACHER' As Designation::"
                        "Select 1 As Departmentno, 'ACADEMIC' As Department::Select 1 As Sno, 'PERMANENT' As Sname::"
                        "Select * From MFBHF")},
        {QStringLiteral("SALARYSHEET"),
         QStringLiteral("Select 1 As Sno, '2024-06-30' As Sdate, 1 As Workmonth, 1 As Nitem, 250000 As Total::"
                        "Select 1 As Sno, 1 As Empno, 1 As Statusno, 26 As Wdays, 24 As Crdays, 501 As Pcode, "
                        "276924 As Amount, 'E' As Type, 11538 As Amtperday, 300000 As NetAmount "
                        "Union All Select 1, 1, 1, 26, 24, 503, 26924, 'D', 0, 26924::"
                        "Select 1 As Workmonthno, 'JUNE 2024' As Workmonth::"
                        "Select 501 As Pcode, 'BASIC PAY' As Pname Union All Select 503, 'P.F.'::"
                        "Select * From Empmaster::Select 1 As Sno, 1 As Department, 1 As Designation::"
                        "Select * From MFBHF::Select 1 As Departmentno, 'ACADEMIC' As Department::"
                        "Select 1 As Designationno, 'TEACHER' As Designation")},
        // Demand bills: form 11's, the single bill preview's and the bill sheet's
        // (earlier dues in the class sheet's shape); identity cards.
        {QStringLiteral("DBILL"), QStringLiteral("Select 7 As Sno, '2024-07-01' As Sdate, 101 As Admissionno, 1 As Classcode, 4 As Feemonth, '2024-07-"
                        "10' As Duedate, 2 As Nitems, 100000 As Total, 0 As Discount, 100000 As Gross, 0 As Paid, 20000 As Op"
                        "dues, 50000 As Admdues::Select 7 As Sno, 1 As Lineid, 11 As Feeno, 80000 As FeeAmt, 0 As FeeDiscount"
                        ", 80000 As Amount, 0 As Paid Union All Select 7, 2, 12, 20000, 0, 20000, 0::Select 11 As Pcode, 'TUI"
                        "TION FEE' As Pname Union All Select 12, 'COMPUTER FEE'::Select * From MFBHF::Select 4 As FeeMonthno,"
                        " 'JULY 2024' As FeeMonthname::Select 101 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM PRASAD' "
                        "As Fathername, 1 As Sectioncode, 3 As Rollno, 50000 As Dues1, 20000 As Dues2::Select 1 As Classcode,"
                        " 'VI' As Class::Select 1 As Sectioncode, 'A' As [Section]::Select 7 As Sno, 101 As Admissionno, '202"
                        "4-07-01' As Sdate, 1 As Classcode, 4 As Feemonth, 85000 As Dues, 10 As MinFineday, 40 As MaxFineday,"
                        " 500 As MinFineCharge, 10000 As MaxFineCharge, 30 As MaxFineChargeForDays")},
        {QStringLiteral("RPTDEMANDBILL"), QStringLiteral("Select 7 As Sno, '2024-07-01' As Sdate, 101 As Admissionno, 1 As Classcode, 4 As Feemonth, '2024-07-"
                        "10' As Duedate, 2 As Nitems, 100000 As Total, 0 As Discount, 100000 As Gross, 0 As Paid, 20000 As Op"
                        "dues, 50000 As Admdues::Select 7 As Sno, 1 As Lineid, 11 As Feeno, 80000 As FeeAmt, 0 As FeeDiscount"
                        ", 80000 As Amount, 0 As Paid Union All Select 7, 2, 12, 20000, 0, 20000, 0::Select 11 As Pcode, 'TUI"
                        "TION FEE' As Pname Union All Select 12, 'COMPUTER FEE'::Select * From MFBHF::Select 4 As FeeMonthno,"
                        " 'JULY 2024' As FeeMonthname::Select 101 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM PRASAD' "
                        "As Fathername, 1 As Sectioncode, 3 As Rollno, 50000 As Dues1, 20000 As Dues2::Select 1 As Classcode,"
                        " 'VI' As Class::Select 1 As Sectioncode, 'A' As [Section]::Select 101 As Admissionno, 185000 As Dues"
                        "::Select 7 As Sno, 101 As Admissionno, '2024-07-01' As Sdate, 1 As Classcode, 4 As Feemonth, 85000 A"
                        "s Dues, 10 As MinFineday, 40 As MaxFineday, 500 As MinFineCharge, 10000 As MaxFineCharge, 30 As MaxF"
                        "ineChargeForDays")},
        {QStringLiteral("RPTDBILL"), QStringLiteral("Select 7 As Sno, '2024-07-01' As Sdate, 101 As Admissionno, 1 As Classcode, 4 As Feemonth, '2024-07-"
                        "10' As Duedate, 2 As Nitems, 100000 As Total, 0 As Discount, 100000 As Gross, 0 As Paid, 20000 As Op"
                        "dues, 50000 As Admdues::Select 7 As Sno, 1 As Lineid, 11 As Feeno, 80000 As FeeAmt, 0 As FeeDiscount"
                        ", 80000 As Amount, 0 As Paid Union All Select 7, 2, 12, 20000, 0, 20000, 0::Select 11 As Pcode, 'TUI"
                        "TION FEE' As Pname Union All Select 12, 'COMPUTER FEE'::Select * From MFBHF::Select 4 As FeeMonthno,"
                        " 'JULY 2024' As FeeMonthname::Select 101 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM PRASAD' "
                        "As Fathername, 1 As Sectioncode, 3 As Rollno, 50000 As Dues1, 20000 As Dues2::Select 1 As Classcode,"
                        " 'VI' As Class::Select 1 As Sectioncode, 'A' As [Section]::Select 101 As Admissionno, '2024-07-01' A"
                        "s Sdate, 1 As Classcode, 4 As Feemonth, 85000 As Dues::Select 7 As Sno, 101 As Admissionno, '2024-07"
                        "-01' As Sdate, 1 As Classcode, 4 As Feemonth, 85000 As Dues, 10 As MinFineday, 40 As MaxFineday, 500"
                        " As MinFineCharge, 10000 As MaxFineCharge, 30 As MaxFineChargeForDays")},
        {QStringLiteral("EXTRAFEE"),
         QStringLiteral("Select 3 As Sno, '10/04/2024' As Sdate, 'APRIL' As Feemonth, 'EXAM FEE' As Feename, 2 As Nitems, "
                        "22550 As Total::Select 'ASHA KUMARI' As Studentname, 'VI A' As Class, '3' As Rollno, 15000 As Amount "
                        "Union All Select 'DEV', 'VII A', '1', 7550::Select * From MFBHF")},
        {QStringLiteral("IDCARD"), QStringLiteral("Select 101 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM PRASAD' As Fathername, 1 As Classcode,"
                        " 1 As Sectioncode, 3 As Rollno, '2012-05-14' As DOB, 'WARD 4' As Address1, 'PATNA' As Address2, '943"
                        "0000001' As Phone::Select 1 As Classcode, 'VI' As Class::Select 1 As Sectioncode, 'A' As [Section]::"
                        "Select * From MFBHF")},
        {QStringLiteral("RPTSLC"),
         QStringLiteral("Select 12 As Transferno, '2024-06-20' As Transferdate, 1 As Admissionno, 'RARIDI LEAVING' As Transfertype, '2024-07-31' As Uptodate, '2024' As Examyear, 'CLASS VIII' As Prevexam, 'FIRST' As Examgrade, 'CBSE' As Boardname, 'ENGLISH HINDI MATHS' As Subject1, 'SCIENCE' As Subject2, 'GOOD' As [Character], 'A' As Othersgrade, 'CRICKET' As Otheractivity1, 'MUSIC' As Otheractivity2, '' As Otheractivity3, 'SHIFTING' As Reason::Select 1 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM KUMAR' As Fathername, 'SITA DEVI' As Mothername, 'MAIN ROAD' As Address1, '' As Address2, 7 As City, 3 As State, '2019-04-01' As Admissiondate, '2012-03-02' As DOB, '1/2019' As Registrationno::Select 7 As Citycode, 'SHILLONG' As City, 3 As State::Select 3 As Statecode, 'MEGHALAYA' As State::Select * From MFBHF::Select 3 As Statecode, 'MEGHALAYA' As State")},
        {QStringLiteral("RPTTC"),
         QStringLiteral("Select 12 As Transferno, '2024-06-20' As Transferdate, 1 As Admissionno, 'TRANSFER OUT' As Transfertype, '2024-07-31' As Uptodate, '2024' As Examyear, 'CLASS VIII' As Prevexam, 'FIRST' As Examgrade, 'CBSE' As Boardname, 'ENGLISH HINDI MATHS' As Subject1, 'SCIENCE' As Subject2, 'GOOD' As [Character], 'A' As Othersgrade, 'CRICKET' As Otheractivity1, 'MUSIC' As Otheractivity2, '' As Otheractivity3, 'SHIFTING' As Reason::Select 1 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM KUMAR' As Fathername, 'SITA DEVI' As Mothername, 'MAIN ROAD' As Address1, '' As Address2, 7 As City, 3 As State, '2019-04-01' As Admissiondate, '2012-03-02' As DOB, '1/2019' As Registrationno::Select 7 As Citycode, 'SHILLONG' As City, 3 As State::Select 3 As Statecode, 'MEGHALAYA' As State::Select * From MFBHF::Select 3 As Statecode, 'MEGHALAYA' As State")},
        {QStringLiteral("TCRECORD"),
         QStringLiteral("Select 12 As Transferno, '2024-06-20' As Transferdate, 1 As Admissionno, 'SUSPENDED' As Transfertype, '2024-07-31' As Uptodate, '2024' As Examyear, 'CLASS VIII' As Prevexam, 'FIRST' As Examgrade, 'CBSE' As Boardname, 'ENGLISH HINDI MATHS' As Subject1, 'SCIENCE' As Subject2, 'GOOD' As [Character], 'A' As Othersgrade, 'CRICKET' As Otheractivity1, 'MUSIC' As Otheractivity2, '' As Otheractivity3, 'SHIFTING' As Reason::Select 1 As Admissionno, 'ASHA KUMARI' As Studentname, 'RAM KUMAR' As Fathername, 'SITA DEVI' As Mothername, 'MAIN ROAD' As Address1, '' As Address2, 7 As City, 3 As State, '2019-04-01' As Admissiondate, '2012-03-02' As DOB, '1/2019' As Registrationno::Select 7 As Citycode, 'SHILLONG' As City, 3 As State::Select 3 As Statecode, 'MEGHALAYA' As State::Select * From MFBHF::Select 3 As Statecode, 'MEGHALAYA' As State")},
        {QStringLiteral("PRM"),
         QStringLiteral("Select 1 As Sno, '2024-06-15' As Sdate, 2 As Fromclass, 1 As FromSection, 3 As ToClass, "
                        "1 As ToSection, 2 As Nitems, 'ANNUAL' As Remarks::Select 1 As Sno, 1 As Admissionno, "
                        "12 As Rollno, 1 As PrevRollno Union All Select 1, 2, 3, 2::Select 2 As Classcode, 'II' As Class::"
                        "Select 1 As Sectioncode, 'A' As [Section]::Select 3 As Classcode, 'III' As Class::"
                        "Select 1 As Sectioncode, 'A' As [Section]::Select 1 As Admissionno, 'ASHA' As Studentname "
                        "Union All Select 2, 'RAVI'::Select * From MFBHF")},
        {QStringLiteral("SATT"),
         QStringLiteral("Select 1 As Sno, '2024-06-15' As Sdate, '2024-06-20' As Attendancedate, 2 As Classcode, "
                        "1 As Sectioncode, 2 As Nitem::Select 1 As Sno, 1 As Admissionno, 'P' As Attendance "
                        "Union All Select 1, 2, 'A'::Select 2 As Classcode, 'II' As Class::"
                        "Select 1 As Sectioncode, 'A' As [Section]::Select * From City::Select * From State::"
                        "Select 1 As Admissionno, 'ASHA' As Studentname, 4 As Rollno, 'RAM' As Fathername "
                        "Union All Select 2, 'RAVI', 5, 'SHYAM'::Select * From MFBHF")},
        {QStringLiteral("RCP"),
         QStringLiteral("Select 25 As Sno, '2024-05-02' As Sdate, 1 As Admissionno, 501 As Pcode, 1 As Classcode, "
                        "1 As Sectioncode, 'H' As Mop, '004512' As Mopno, 'STATE BANK' As Mopbank, 60000 As Amount, "
                        "60000 As Adjustable, NULL As Fromdate, NULL As Todate, 'ADVANCE' As Remarks::"
                        "Select 25 As Sno, 7 As Tono, 'M' As Type, '2024-04-05' As Todate, 'FEE OF APRIL' As Remarks, "
                        "50000 As Dues, 50000 As Adjust, 2000 As LatefinePaid "
                        "Union All Select 25, 1, 'A', '2024-04-02', 'ADMISSION FEE', 30000, 10000, 0::"
                        "Select 25 As Sno, 11 As Feeno, 40000 As Adjust Union All Select 25, 12, 20000::"
                        "Select 11 As Pcode, 'TUITION FEE' As Pname Union All Select 12, 'COMPUTER FEE'::"
                        "Select 1 As Admissionno, 'ASHA KUMARI' As Studentname::Select 1 As Classcode, 'NURSERY' As Class::"
                        "Select 1 As Sectioncode, 'A' As Section::Select * From MFBHF::"
                        "Select 25 As Sno, 40000 As TUITION, 20000 As COMPUTER")},
        {QStringLiteral("LIBISSUE"),
         QStringLiteral("Select 7 As Issueno, '2024-06-10' As Issuedate, 1 As Cardno, 'HANDLE WITH CARE' As Remarks, "
                        "2 As Noofbooks, 5 As Admissionno, 'ASHA' As Studentname, 'MOHAN' As Fathername, 4 As Rollno, "
                        "'V' As Class, 'A' As Sectionname, 1 As Lineid, 1 As Qty, '2024-06-24' As Duedate, "
                        "'GODAN' As Title, 'PREMCHAND' As Authorname Union All Select 7, '2024-06-10', 1, "
                        "'HANDLE WITH CARE', 2, 5, 'ASHA', 'MOHAN', 4, 'V', 'A', 2, 1, '2024-06-25', 'GITANJALI', "
                        "'TAGORE'::Select * From MFBHF")},
        {QStringLiteral("LIBRETURN"),
         QStringLiteral("Select 3 As Returnno, '2024-08-05' As Returndate, 1 As Cardno, 1050 As FineAmount, "
                        "50 As Discount, 1000 As Payable, 1000 As Paid, 5 As Admissionno, 'ASHA' As Studentname, "
                        "'MOHAN' As Fathername, 4 As Rollno, 'V' As Class, 'A' As Sectionname, 7 As Issueno, "
                        "'2024-07-01' As Issuedate, '2024-08-01' As Duedate, 4 As Latedays, 200 As Latefineper, "
                        "800 As LateFine, 700 As NetFine, 'GODAN' As Title Union All Select 3, '2024-08-05', 1, 1050, "
                        "50, 1000, 1000, 5, 'ASHA', 'MOHAN', 4, 'V', 'A', 8, '2024-07-10', '2024-08-03', 2.5, 300, "
                        "750, 350, 'GITANJALI'::Select * From MFBHF")},
        {QStringLiteral("BUSLIST"),
         QStringLiteral("Select 1 As Busserialno, 'JH01 A 1234' As Busno, 501 As Driver, 'DL-1' As Dlno, 40 As Seats, "
                        "2 As Nstop::Select 1 As Busstopno, 'MAIN GATE' As Busstop, 30000 As Charge Union All "
                        "Select 2, 'BAZAR', 35000::Select 501 As Pcode, 'RAMU' As Pname::Select * From MFBHF::"
                        "Select 1 As Busserialno, 1 As Seqno, 2 As Busstop Union All Select 1, 2, 1")},
        {QStringLiteral("MONTHLYATT"),
         QStringLiteral("Select 1 As Sno, '2024-06-30' As Sdate, 1 As Workmonth, 1 As Nitem::"
                        "Select 1 As Sno, 1 As Empno, 1 As Department, 1 As Designation, 30 As Tdays, 5 As Sdays, "
                        "1 As Hdays, 24 As Wdays, 1 As Attendance, 22 As Dvalue, 23.5 As Crdays "
                        "Union All Select 1, 1, 1, 1, 30, 5, 1, 24, 2, 3, 23.5::"
                        "Select 1 As Workmonthno, 'JUNE 2024' As Workmonth::"
                        "Select 1 As Sno, 'PRESENT' As Attendancetype, 'P' As Sname Union All Select 2, 'HALF DAY', 'HD'::"
                        "Select * From Empmaster::Select * From MFBHF::Select 1 As Departmentno, 'ACADEMIC' As Department::"
                        "Select 1 As Designationno, 'TEACHER' As Designation")},
        // The ledgers: the statements' tables, then the statement's lines and summary as the
        // screen shows them (a reference's "::" is joined from two texts, the list being
        // parted at "::").
        {QStringLiteral("SAC"),
         QStringLiteral("Select * From Voucher::"
                        "Select 1 As Detailno, '2024-04-10' As Mdate, 'SMFEE1' As Mno, 101 As Pcode, 150000 As Dramount, "
                        "0 As Cramount, 'APRIL FEE' As Remarks Union All Select 2, '2024-05-10', 'VCH7', 101, 0, 100000, 'CASH PAID'::"
                        "Select * From MFBHF::Select 101 As Pcode, 'ASHA RAO' As Pname::"
                        "Select 101 As Pcode, 'ASHA RAO' As Studentname, 'K RAO' As Fathername, 'R-11' As Registrationno, "
                        "4 As Rollno, 3 As Classcode, 2 As Sectioncode::Select 3 As Classcode, 'III' As Class::"
                        "Select 2 As Sectioncode, 'B' As Section::"
                        "Select 101 As Pcode, 1 As Lineno, '10/04/2024' As Mdate, 'DBILL:' || ':1' As Refno, "
                        "'FEE FOR MONTH APRIL' As Particulars, '1500.00' As Dramount, '0.00' As Cramount, "
                        "'1500.00 Dr' As Balance Union All Select 101, 2, '10/05/2024', 'RCP:' || ':7', 'PAID IN CASH AT THE OFFICE', "
                        "'0.00', '1000.00', '500.00 Dr'::"
                        "Select '1500.00' As Drtotal, '1000.00' As Crtotal, '500.00 Dr' As Closing")},
        {QStringLiteral("SACPARTY"),
         QStringLiteral("Select * From Voucher::"
                        "Select 1 As Detailno, '2024-04-10' As Mdate, 'SPURCHASE4' As Mno, 401 As Pcode, 0 As Dramount, "
                        "250000 As Cramount, 'STATIONERY' As Remarks Union All Select 2, '2024-05-10', 'PV/7', 401, 250000, 0, ''::"
                        "Select * From MFBHF::Select 401 As Pcode, 'CITY STATIONERS' As Pname, 'SHOP 4' As Address1, "
                        "'PUNE' As City::"
                        "Select 401 As Pcode, 1 As Lineno, '10/04/2024' As Mdate, 'PUR:' || ':4' As Refno, "
                        "'STATIONERY' As Particulars, '0.00' As Dramount, '2500.00' As Cramount, '2500.00 Cr' As Balance "
                        "Union All Select 401, 2, '10/05/2024', 'PV/7', 'PAYMENT BY CHEQUE (NO- 456789 )', '2500.00', "
                        "'0.00', '0.00 Dr'::"
                        "Select '2500.00' As Drtotal, '2500.00' As Crtotal, '0.00 Dr' As Closing")},
        {QStringLiteral("SACEMP"),
         QStringLiteral("Select * From Voucher::"
                        "Select 1 As Detailno, '2024-04-30' As Mdate, 'ESALARY4' As Mno, 301 As Pcode, 0 As Dramount, "
                        "2500000 As Cramount, 'Salary of April' As Remarks Union All Select 2, '2024-05-02', 'PV/9', 301, 2500000, 0, ''::"
                        "Select * From MFBHF::Select 301 As Pcode, 'MEENA IYER' As Pname::Select * From Empmaster::"
                        "Select 1 As Departmentno, 'ACCOUNTS' As Department::Select 1 As Designationno, 'CLERK' As Designation::"
                        "Select 301 As Pcode, 1 As Lineno, '30/04/2024' As Mdate, 'ESAL:' || ':4' As Refno, "
                        "'Salary of April' As Particulars, '0.00' As Dramount, '25000.00' As Cramount, '25000.00 Cr' As Balance "
                        "Union All Select 301, 2, '02/05/2024', 'PV/9', 'PAYMENT BY CASH', '25000.00', '0.00', '0.00 Cr'::"
                        "Select '25000.00' As Drtotal, '25000.00' As Crtotal, '0.00 Cr' As Closing")},
        {QStringLiteral("CASHBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'SMADJ10' As Mno, 'RAMAN KUMAR' As Party, 20000 As Amount, '' As Month::"
                        "Select '2024-06-14' As Mdate, '31' As Mno, 'CITY STATIONERS' As Party, 40000 As Amount, '' As Month::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '1200.00 Dr' As Obal, '1000.00 Dr' As Cbal, "
                        "20000 As TColl, 40000 As TPaid, '' As Month")},
        {QStringLiteral("CASHBOOKP"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'SMADJ10' As Mno, 'RAMAN KUMAR' As Party, 20000 As Amount, "
                        "'CASH BOOK FROM 01/06/2024 To 30/06/2024' As Month::"
                        "Select '2024-06-14' As Mdate, '31' As Mno, 'CITY STATIONERS' As Party, 40000 As Amount, "
                        "'CASH BOOK FROM 01/06/2024 To 30/06/2024' As Month::Select * From MFBHF::"
                        "Select '2024-06-01' As Mdate, '1200.00 Dr' As Obal, '1000.00 Dr' As Cbal, 20000 As TColl, "
                        "40000 As TPaid, 'CASH BOOK FROM 01/06/2024 To 30/06/2024' As Month")},
        {QStringLiteral("FLOWBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, ' 11' As Mno, 'PETTY CASH' As Party, 2500 As Amount, '' As Narration::"
                        "Select '2024-06-14' As Mdate, '5' As Mno, '[31] CITY STATIONERS' As Party, 40000 As Amount, "
                        "'STATIONERY' As Narration::Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, "
                        "'575.00 Cr' As Cbal, 2500 As TColl, 40000 As TPaid, '' As Month")},
        {QStringLiteral("EXPBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'ELECTRICITY' As Party, 'JUNE BILL' As remarks, '36' As Mno, 7000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'ELECTRICITY' As Party, 'JUNE BILL' As remarks, '36' As Mno, 7000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '100.00 Dr' As Obal, '170.00 Dr' As Cbal, "
                        "0 As TColl, 7000 As TPaid, '' As Month::Select 'ELECTRICITY' As Studentname, 17000 As Gross")},
        {QStringLiteral("MFEEBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'BILL:;3' As Mno, 50000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'RCP:;11' As Mno, 50000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, '1550.00 Cr' As Cbal, "
                        "50000 As TColl, 10000 As TPaid, '' As Month::"
                        "Select 'RAMAN KUMAR  1' As Studentname, 'R1' As Regno, 'I' As Class, 'A' As Section, '5' As Rollno, "
                        "'MAY' As Feemonth, 50000 As Gross, 0 As Paid")},
        {QStringLiteral("ADMBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'II' As Mno, 50000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'RCP:;12' As Mno, 50000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, '1550.00 Cr' As Cbal, "
                        "50000 As TColl, 10000 As TPaid, '' As Month::"
                        "Select 'RAMAN KUMAR  1' As Studentname, 'R1' As Regno, 'I' As Class, 'A' As Section, '5' As Rollno, "
                        "'MAY' As Feemonth, 50000 As Gross, 0 As Paid")},
        {QStringLiteral("SALEBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'INV:;1' As Mno, 50000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'RCP:;11' As Mno, 50000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, '1550.00 Cr' As Cbal, "
                        "50000 As TColl, 10000 As TPaid, '' As Month::"
                        "Select 'RAMAN KUMAR  1' As Studentname, 'R1' As Regno, 'I' As Class, 'A' As Section, '5' As Rollno, "
                        "'MAY' As Feemonth, 50000 As Gross, 0 As Paid")},
        {QStringLiteral("PURBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'PUR:;10' As Mno, 50000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, '40' As Mno, 50000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, '1550.00 Cr' As Cbal, "
                        "50000 As TColl, 10000 As TPaid, '' As Month::"
                        "Select 'RAMAN KUMAR  1' As Studentname, 'R1' As Regno, 'I' As Class, 'A' As Section, '5' As Rollno, "
                        "'MAY' As Feemonth, 50000 As Gross, 0 As Paid")},
        {QStringLiteral("EMPBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, 'ESALARY6' As Mno, 50000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'RAMAN KUMAR  1' As Party, '50' As Mno, 50000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, '1550.00 Cr' As Cbal, "
                        "50000 As TColl, 10000 As TPaid, '' As Month::"
                        "Select 'RAMAN KUMAR  1' As Studentname, 'R1' As Regno, 'I' As Class, 'A' As Section, '5' As Rollno, "
                        "'MAY' As Feemonth, 50000 As Gross, 0 As Paid")},
        {QStringLiteral("SFEEBOOK"),
         QStringLiteral("Select '2024-06-14' As Mdate, 'TUITION FEE' As Party, 2000 As Amount::"
                        "Select '2024-06-14' As Mdate, 'TUITION FEE' As Party, 50000 As Amount::"
                        "Select * From MFBHF::Select '2024-06-14' As Mdate, '900.00 Cr' As Obal, '1550.00 Cr' As Cbal, "
                        "50000 As TColl, 10000 As TPaid, '' As Month::"
                        "Select 201 As Pcode, 'TUITION FEE' As Party, 90000 As Cramount, 2000 As Dramount::"
                        "Select 201 As Pcode, 'TUITION FEE' As Pname")},
        {QStringLiteral("COLL"),
         QStringLiteral("Select 71 As Sno, '2024-06-14' As Sdate, 1 As Admissionno, 1 As Classcode, 60000 As Amount::"
                        "Select * From MFBHF::Select * From MFBHF::"
                        "Select 1 As Admissionno, 'RAMAN KUMAR' As Studentname, 1 As Classcode::"
                        "Select 1 As Classcode, 'I' As Class::Select * From MFBHF::Select * From MFBHF::"
                        "Select * From MFBHF::Select * From MFBHF")},
        {QStringLiteral("EXAMSCHEDULE"),
         QStringLiteral("Select * From MFBHF::Select '2024-25' As SessionName, 'ANNUAL' As ExamName, 'I' As ClassName, "
                        "'10/09/2024 To 20/09/2024' As Period::Select Caste As Subject, '10/09/2024' As ExamDate, "
                        "'I[ 09:00 AM - 12:00 PM ]' As Timing From Caste")},
        {QStringLiteral("RESULT"),
         QStringLiteral("Select * From MFBHF::Select 4 As Sno, '2024-09-01' As SheetDate, '2024-25' As SessionName, "
                        "'ANNUAL' As ExamName, 'I' As ClassName, 'A' As SectionName, 'ENGLISH' As SubjectName, "
                        "100 As FullMarks, 33 As PassMarks, 'R SHARMA' As ExaminerName, '' As Remarks::"
                        "Select 1 As RollNo, Caste As StudentName, 'R1' As RegdNo, 78.5 As Marks, 'B1' As Grade, "
                        "'' As Remarks From Caste")},
        {QStringLiteral("VCH"),
         QStringLiteral("Select 'JV1' As Mno, '2024-06-15' As Mdate, 'JOURNAL' As Vchname, 'CHEQUE' As Mopname, "
                        "'445566' As Mopno, 'STATE BANK' As mopbank, 125000 As mopamount, 125000 As Total, "
                        "'RENT OF JUNE' As Narration::"
                        "Select 'DR' As Type, 'RENT' As Pname, 0 As Cramount, 125000 As Dramount "
                        "Union All Select 'CR', 'CITY BANK', 125000, 0::"
                        "Select * From Party::Select * From Vchtype::Select * From MFBHF")},
        {QStringLiteral("CCE"),
         QStringLiteral("Select 1 As Resultno::Select 1 As Admissionno, 'RAMAN KUMAR' As Studentname, "
                        "'MOHAN KUMAR' As Fathername, 3 As Rollno, 1 As Classcode, 1 As Sectioncode::"
                        "Select 1 As Classcode, 'I' As Class::Select 1 As Sectioncode, 'A' As [Section]::"
                        "Select 1 As Sessionno, '2024-25' As [Session]::Select 1 As Subcode::Select 1 As Subgroupno::"
                        "Select 1 As Subsectionno::Select * From Party::Select * From MFBHF::Select 1 As Classcode::"
                        "Select 1 As Admissionno, 1 As Sessionno, 0 As Rowno, 1 As Merged, "
                        "'CONTINUOUS AND COMPREHENSIVE EVALUATION' As Line, '' As C0, '' As C1, '' As C2, '' As C3, '' As C4, '' As C5, '' As C6, '' As C7, '' As C8, '' As C9, '' As C10, '' As C11, '' As C12, '' As C13, '' As C14, '' As C15, "
                        "'' As B1, '' As B2, '' As B3, '' As B4, '' As B5, 0 As J1, 0 As J2 "
                        "Union All Select 1, 1, 1, 0, '', ' ENGLISH', '8', '9', '17', '25', '42', '', '7', '10', '17', '28', '45', '', '87', 'A2', '87.00', '', '', '', '', '', 0, 0 "
                        "Union All Select 1, 1, 2, 2, '', ' THINKING', 'A', '', 'WORKS WELL WITH OTHERS', '', '', '', '', '', ' ', '.', '', '', '-', '', '', "
                        "'A', 'WORKS WELL WITH OTHERS', ' ', '.', '-', 0, 0")},
        {QStringLiteral("SYLLABUS"),
         QStringLiteral("Select 1 As Sno, 1 As Classcode, 1 As Titleno, 2 As noofitems, '' As Remarks, 1 As ClassNo, "
                        "0 As total, 1 As IsSyllabus::Select 1 As Sno, 1 As Lineno, 1 As Syllabusmonthno, "
                        "'NOUNS' As Syllabus, 1 As Code, 0 As Price::Select 1 As Classcode, 'I' As Class::"
                        "Select 1 As Bookserialno, 'READER' As Title::Select 1 As Authorno::Select 1 As Publisherno::"
                        "Select 1 As Categoryno::Select * From MFBHF::Select 1 As Sno, 'APRIL' As Sname::"
                        "Select 1 As Sno, 'SCIENCE' As Sname")},
        {QStringLiteral("CLASSBOOKLISTS"),
         QStringLiteral("Select 1 As Sno, 1 As Class, '' As Remarks, 11250 As total, 2 As noofitems::"
                        "Select 1 As Sno, 1 As Lineno, 1 As Bookserialno, 1250 As Price::"
                        "Select 1 As Classcode, 'I' As Class::"
                        "Select 1 As Bookserialno, 'READER' As Title, 1 As Authorno, 1 As Publisherno::"
                        "Select 1 As Authorno, 'R K NARAYAN' As Authorname::"
                        "Select 1 As Publisherno, 'NCERT' As Publishername::Select 1 As Categoryno::Select * From MFBHF")},
        {QStringLiteral("TESTRESULT"),
         QStringLiteral("Select * From MFBHF::Select 4 As Sno, '2024-09-01' As SheetDate, '2024-25' As SessionName, "
                        "'WEEKLY TEST' As TestName, 'I' As ClassName, 'A' As SectionName, 'ENGLISH' As SubjectName, "
                        "25 As FullMarks, 9 As PassMarks, '' As Remarks::"
                        "Select 1 As RollNo, Caste As StudentName, 'R1' As RegdNo, 18.5 As Marks From Caste")},
        // The student registers' special reports.
        {QStringLiteral("ADMREGISTER"),
         QStringLiteral("Select * From Admission::Select * From Class::Select * From Class::Select * From Occupation::Select * From MFBHF")},
        {QStringLiteral("COLLREG"),
         QStringLiteral("Select 71 As Sno, '2024-06-14' As Sdate, 1 As Admissionno, 1 As Classcode, 1 As Sectioncode, "
                        "104000 As Amount Union All Select 72, '2024-06-14', 2, 1, 1, 104000::"
                        "Select 71 As Sno, 10400 As Fee1, 10400 As Fee2, 10400 As Fee3, 10400 As Fee4, 10400 As Fee5, 10400 As Fee6, 10400 As Fee7, 10400 As Fee8, 10400 As Fee9, 10400 As Fee10, 0 As Fee11, 0 As Fee12, 0 As Fee13, 0 As Fee14, 0 As Fee15, 0 As Fee16, 0 As Fee17, 0 As Fee18, 0 As Fee19, 0 As Fee20 "
                        "Union All Select 72, 10400, 10400, 10400, 10400, 10400, 10400, 10400, 10400, 10400, 10400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0::"
                        "Select 1 As Admissionno, 'RAMAN KUMAR' As Studentname Union All Select 2, 'SITA KUMARI'::"
                        "Select 1 As Classcode, 'I' As Class::Select * From [Section]::Select * From MFBHF::"
                        "Select 'HEAD 1' As Fee1, 'HEAD 2' As Fee2, 'HEAD 3' As Fee3, 'HEAD 4' As Fee4, 'HEAD 5' As Fee5, 'HEAD 6' As Fee6, 'HEAD 7' As Fee7, 'HEAD 8' As Fee8, 'HEAD 9' As Fee9, 'HEAD 10' As Fee10, 'HEAD 11' As Fee11, 'HEAD 12' As Fee12, 'HEAD 13' As Fee13, 'HEAD 14' As Fee14, 'HEAD 15' As Fee15, 'HEAD 16' As Fee16, 'HEAD 17' As Fee17, 'HEAD 18' As Fee18, 'HEAD 19' As Fee19, 'HEAD 20' As Fee20")},
        {QStringLiteral("DUESLIST"),
         QStringLiteral("Select 1 As Sno, '2024-04-01' As Sdate, 1 As Admissionno, 1 As Feemonth, 150000 As Gross, 50000 As Paid, '2024-04-10' As Duedate::Select * From Admission::Select * From Class::Select * From [Section]::Select * From FeeMonth::Select * From MFBHF")},
        {QStringLiteral("FEELEDGER"),
         QStringLiteral("Select 1 As Sno, '2024-04-01' As Sdate, 1 As Admissionno, 1 As Classcode, 1 As Feemonth, 2 As Nitems, 150000 As Gross, '2024-04-10' As Duedate, '' As Remarks, 50000 As Paid, 150000 As Total, 0 As Discount, 'M' As Type::Select * From FeeMonth::Select * From Admission::Select * From Class::Select * From [Section]::Select * From MFBHF::Select 1 As Tono, 'M' As Type, 7 As Rcpno, '2024-04-20' As Rcpdate, 50000 As RcpAmt::Select * From Busstudent")},
        {QStringLiteral("FEELEDGERS"),
         QStringLiteral("Select 1 As Sno, '2024-04-01' As Sdate, 1 As Admissionno, 1 As Classcode, 1 As Feemonth, 2 As Nitems, 150000 As Gross, '2024-04-10' As Duedate, '' As Remarks, 50000 As Paid, 150000 As Total, 0 As Discount, 'M' As Type::Select * From FeeMonth::Select * From Admission::Select * From Class::Select * From [Section]::Select * From MFBHF::Select 1 As Tono, 'M' As Type, 7 As Rcpno, '2024-04-20' As Rcpdate, 50000 As RcpAmt::Select * From Busstudent::Select 1 As Sno, 501 As Feeno, 150000 As Amount, 50000 As Paid, 'M' As Type::Select * From Party")},
        {QStringLiteral("MONTHLYREPORT"),
         QStringLiteral("Select 'MAY 2024' As Month, 1 As Fromreceiptno, 5 As Toreceiptno, 251000 As TotalfeeAmt, 4 As noofdefaulters, 3 As noofdefaultersCurrent, 300000 As currentdueses, 330000 As Totaldueses, 50000 As BusfeeAmt, 6 As Totalstrength::Select 'MAY 2024' As Month, 'I' As Class, 0 As Project, 2 As General, 1 As Staff, 0 As Fullfree, 0 As Halffree::Select 'MAY 2024' As Month, 'I' As Class, 0 As Project, 2 As General, 1 As Staff, 0 As Fullfree, 0 As Halffree, 120000 As Rate2, 120000 As Total::Select 'MAY 2024' As Month, 'I' As Class, 0 As Project, 2 As General, 1 As Staff, 0 As Fullfree, 0 As Halffree, 1000 As Rate2, 1000 As Total::Select 'MAY 2024' As Month, 30000 As Rate, 1 As noofstudents, 1 As noofpaidstudents, 30000 As Amount, 30000 As Paidamt::Select 'MAY 2024' As Month, 0 As Fee1, 0 As Fee2, 0 As Fee3, 0 As Fee4, 0 As Fee5, 0 As Fee6, 0 As Fee7, 0 As Fee8, 0 As Fee9, 0 As Fee10, 0 As Fee11, 0 As Fee12, 0 As Fee13, 0 As Fee14, 0 As Fee15, 0 As Fee16, 0 As Fee17, 0 As Fee18, 0 As Fee19, 0 As Fee20::Select * From MFBHF::Select * From Raridi")},
    };
    // Adding the employee after the map is built does no harm, since the map holds statements that
    // are run later, in the loop. The salary, service record and attendance samples refer to
    // employee number 1, which is this row.
    cnn().exec("INSERT INTO Empmaster (Empno, Empname, Caste, Joiningdate) VALUES (1, 'RAM KUMAR', 2, ?)",
               {Date(2024, 5, 1)});
    cnn().exec("INSERT INTO EmpQualificationdetail (Empno, Qualificationno, Universityname, Passingyear, Marksper) "
               "VALUES (1, 0, 'MAGADH UNIVERSITY', '1998', 72.5)");
    // The rules of layouts that cut a long text to their box, with the reason.
    const QMap<QString, QSet<QString>> shrinks = {
    };
    // The amount in words of the bills comes from the report formula functions.
    CRUFLVQFN::registerReportFunctions();
    // The pictures go to the reports folder and not to the temporary one, so that they are still
    // there for the gallery after the test.
    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QStringList shipped = defaultLayoutFiles();
    // With an empty list the loop would not run once, and the test would pass without having
    // looked at a layout.
    ASSERT_FALSE(shipped.isEmpty());
    // The text prints go through the master list's text-mode style.
    cnn().exec("UPDATE PrintFiledetail SET Linesperpage = 60 WHERE Sno = 6");
    // Takes the place of style 5 as the form's default, so the runs below, which open no option
    // window, print as text.
    saveFormDefaultPrintStyle(cnn(), listForm, 6);
    for (const QString &file : shipped) {
        const QString name = QFileInfo(file).completeBaseName().toUpper();
        SCOPED_TRACE(name.toStdString());
        // This stops the whole test and not just this layout, because the steps below cannot do
        // without data. The message names the layout that needs an entry in the map.
        ASSERT_TRUE(samples.contains(name)) << "no sample data for the shipped layout " << name.toStdString();
        QString err;
        auto rep = openLayout(cnn(), name, &err);
        ASSERT_TRUE(rep) << err.toStdString();
        // The layout's faults come back as a list of texts. Comparing it with an empty list prints
        // them when the check fails.
        EXPECT_EQ(rep->layout().validate(), QStringList());
        QStringList problems;
        // Errors in the statements are collected and checked by themselves. A mistyped column in a
        // sample is then reported as such and not as an odd page later on.
        feedReport(*rep, runQueryList(cnn(), samples.value(name), &problems));
        EXPECT_EQ(problems, QStringList());
        ASSERT_GE(rep->pageCount(), 1);
        const QImage page = rep->pageImage(0, 96);
        EXPECT_FALSE(page.isNull());
        EXPECT_TRUE(page.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        // Asked after the page has been drawn, so that problems met while drawing are in the list
        // too.
        EXPECT_EQ(rep->problems(), QStringList());

        rep->discardData();
        // The statements are run again and their rows enlarged. The layout goes along because it
        // tells which columns are money. The result is kept, as the text prints further down need
        // the same tables.
        const QList<report::DataTable> volume = atVolume(runQueryList(cnn(), samples.value(name)), rep->layout());
        feedReport(*rep, volume);
        rep->watchClippedTexts(true);
        // Drawing the pages is what finds the clipped texts, so the watch is switched on first and
        // all the pages are drawn. The pictures themselves are thrown away, and 24 dots an inch
        // are enough.
        for (int i = 0; i < rep->pageCount(); ++i)
            rep->pageImage(i, 24);
        // A layout without an entry in `shrinks` gets an empty set, so any clipped text in it is a
        // failure. An exception is entered under the layout's name in capitals with the name of
        // the object. ADD_FAILURE lets the loop go on, so one run lists all the clipped texts of a
        // layout.
        for (const report::ClippedText &c : rep->clippedTexts())
            if (!shrinks.value(name).contains(c.object))
                ADD_FAILURE() << name.toStdString() << ": " << c.section.toStdString() << "/" << c.object.toStdString()
                              << " page " << c.page << " clips \"" << c.text.toStdString() << "\"";
        EXPECT_EQ(rep->problems(), QStringList());

        // Points the text style at the layout of this round; the form and its number stay the same
        // throughout.
        cnn().exec("UPDATE PrintFiledetail SET ReportFilename = ? WHERE Sno = 6", {name});
        // Two sets of data at two pitches make four text prints for each layout, and one more
        // wherever a pitch is refused and the advised one is tried.
        for (const bool atScale : {false, true}) {
            const QList<report::DataTable> tables = atScale ? volume : runQueryList(cnn(), samples.value(name));
            // What the page output shows.
            rep->watchClippedTexts(false);
            // The report still holds the data of the step before, so it is fed again. The page and
            // the text must come from the same tables, or their figures could not be compared.
            feedReport(*rep, tables);
            const QString pagePdf = tempDir() + QStringLiteral("/page.pdf");
            ASSERT_TRUE(rep->writePdf(pagePdf));
            // The two readings of the PDF part the texts of neighbouring boxes in other
            // places (one joins "4 / 3", the other two amounts that close): the page's
            // figures are those both find, and a text's figure is the page's when either does.
            // At volume as on the sample data, no two figures touch on the page.
            EXPECT_EQ(touchingFigures(pagePdf).join(QLatin1Char(' ')).toStdString(), "")
                << (atScale ? "at volume" : "sample data");
            // The raw reading follows the PDF's content and the other one the places on the page,
            // so a pair of boxes joined by one is often parted by the other.
            const QSet<QString> raw = figuresOf(pdfText(pagePdf, QStringLiteral("-raw")));
            const QSet<QString> laid = figuresOf(pdfText(pagePdf));
            // QSet's intersect and unite change the set they are called on, hence the copies. The
            // common figures are the ones the text must have; the figures of either reading are
            // the ones it may have. Demanding all of them would fault the text for a pair that one
            // reading alone has joined.
            const QSet<QString> onPage = QSet<QString>(raw).intersect(laid);
            const QSet<QString> anyOnPage = QSet<QString>(raw).unite(laid);
            const int pdfPages = rep->pageCount();
            // Prints the current tables at one pitch and fills one of its two results: `told` when
            // the runner refuses, and `text` when it prints. The caller has to look at `told`
            // first, as `text` is left alone after a refusal.
            auto printAsText = [&](double cpi, QString *text, QStringList *told) {
                SCOPED_TRACE(cpi);
                cnn().exec("UPDATE PrintFiledetail SET CharPerinch = ? WHERE Sno = 6", {cpi});
                // The name follows the rule of code, form number and desktop joined by
                // underscores. It is built here because a refused run has to be checked for a file
                // that is not there. A file of the pitch before would have the same name, so it is
                // removed first.
                const QString file = tempDir() + QLatin1Char('/') + name + QLatin1Char('_') + QString::number(listForm)
                                     + QLatin1Char('_') + platform::computerName() + QStringLiteral(".txt");
                QFile::remove(file);
                PrintChoice preview;
                preview.action = PrintAction::Preview;
                platform::ShellRecorder shell;
                // Whether a message comes up depends on the layout and the pitch, so no answer is
                // laid down beforehand; the messages are collected and judged below.
                test::MsgScript msgs(test::MsgScript::Lenient);
                // The tables are handed over and not the statements, so the text is made from the
                // very rows that went into the PDF. That is also the one way to print the enlarged
                // rows, which no statement gives.
                const RunOutcome r = RunFormReportWithStyle(name, listForm, tables, {}, cnn(), preview);
                *told = msgs.texts();
                // A refusal has to be complete: not printed, no file written and nothing opened on
                // the desktop. A file with figures cut off could be taken for a good one.
                if (!told->isEmpty()) {
                    EXPECT_FALSE(r.printed);
                    EXPECT_FALSE(QFile::exists(file)) << "written though it does not fit";
                    EXPECT_EQ(shell.opened(), QStringList());
                    return;
                }
                EXPECT_TRUE(r.printed) << r.error.toStdString();
                QFile f(r.textFile);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << r.textFile.toStdString();
                *text = QString::fromLocal8Bit(f.readAll());
            };
            // At 10 characters an inch a line has fewer columns and wide forms may be refused,
            // while at 17 there are more columns and a wrong spacing would let figures run
            // together.
            for (const double cpi : {10.0, 17.0}) {
                SCOPED_TRACE(atScale ? "at volume" : "sample data");
                QString text;
                QStringList told;
                printAsText(cpi, &text, &told);
                if (!told.isEmpty()) {
                    // "MASTER LIST does not fit at 10 characters per inch: ...\rIt fits at 17 ..."
                    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
                    // The message speaks of MASTER LIST for all the layouts, since that is the
                    // form they are printed through. The %1 takes the pitch that was tried, and \1
                    // demands that the pitch named as fitting and the one to be set are the same
                    // number.
                    const QRegularExpression fits(QStringLiteral(
                        "^MASTER LIST does not fit at %1 characters per inch: its dates, amounts or numbers would be "
                        "cut\\.\rIt fits at (\\d+) characters per inch: set Char Per Inch to \\1 in the print options, and tick "
                        "\"Save As Default Print Style Setting\" to keep it for later prints\\.$")
                                                      .arg(cpi));
                    const auto m = fits.match(told.first());
                    ASSERT_TRUE(m.hasMatch()) << told.first().toStdString();
                    const double pitch = m.captured(1).toDouble();
                    // More characters an inch mean more columns on the same sheet, so a form that
                    // did not fit can be helped by a higher pitch and not by a lower one.
                    EXPECT_GT(pitch, cpi);
                    told.clear();
                    // The advice is put to the test by following it: at the pitch named, the form
                    // has to print without a message. The comparison below then uses this text.
                    printAsText(pitch, &text, &told);
                    ASSERT_EQ(told, QStringList()) << "told it fits at " << pitch;
                }
                const QSet<QString> inText = figuresOf(text);
                // Form feeds part the pages, so two of them make three pages. The number is the
                // limit up to which plain numbers pass as page numbers of the text.
                const int textPages = int(text.count(QLatin1Char('\f'))) + 1;
                // A figure that is cut shows up in both checks: if 1500.00 came out as 500.00,
                // then 1500.00 is missing here and 500.00 is unknown to the page in the check
                // below. Page numbers of the PDF are left out, as the text breaks its pages
                // elsewhere.
                EXPECT_EQ(figuresMissing(onPage, inText, pdfPages).join(QLatin1Char(' ')).toStdString(), "")
                    << "lost or cut in the text:\n" << text.toStdString();
                // The other way round, with the wider set of the page's figures and the page count
                // of the text. Two amounts that ran together make one figure that neither reading
                // of the page has, and it is reported here.
                EXPECT_EQ(figuresMissing(inText, anyOnPage, textPages).join(QLatin1Char(' ')).toStdString(), "")
                    << "run together or cut:\n" << text.toStdString();
            }
        }
    }
    // The counterpart of the registration before the loop. It comes after the last print, since
    // the bills need the functions for their amounts in words in the PDF and in the text alike.
    CRUFLVQFN::unregisterReportFunctions();
}
