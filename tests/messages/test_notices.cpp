// Notices through their window: numbering by the type's prefix and start number, two
// desktops, the prefixed record keys, a long prefix with a long serial, saving with
// the print after the commit, delete, and the print of form 34 to a PDF.

#include "MessagesFixture.h"

#include "common/NumberReservation.h"
#include "messages/FrmNotice.h"
#include "messages/ModNotice.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Widgets.h"
#include "ui/MaskedDateEdit.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::messages;
using raridi::test::find;

namespace {

// Drives the notice window as an operator would and then reads the tables to see what was stored.
// Each test opens the window for one of two types made in SetUp; the window proposes the next
// number and holds it in table XXX, and Accept, Delete and the paging keys work from that number.
// The window and its number box are shared by the tests through the fixture, and open() must run
// before either is used. The print test goes round the window and runs the report on rows of its
// own.
class Notices : public test::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        if (IsSkipped())
            return;
        // The first type starts at 100 and has no footer, the second has a six-letter prefix and
        // starts at 0. The missing footer must reach the saved notice as NULL.
        cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno, Header, Matter, Footer) VALUES "
                                  "(1, 'TRANSFER CERT', 'TC', 100, 'TRANSFER CERTIFICATE', 'This is to certify', NULL), "
                                  "(2, 'BONAFIDE', 'BONAFI', 0, NULL, NULL, NULL)"));
    }
    void TearDown() override
    {
        // The window works on the fixture's data file, so it is closed and destroyed before the
        // base TearDown. A skipped test has no window.
        if (window)
            window->close();
        window.reset();
        MessagesTest::TearDown();
    }
    void open(const QString &type, int typeNo)
    {
        // A window already there is used again; a test that wants a fresh one resets it first.
        if (!window)
            window = std::make_unique<FrmNotice>();
        window->OpenNotice(type, QStringLiteral("MNOTICE(%1)").arg(typeNo));
        test::showWindow(window.get());
        number = find<QLineEdit>(window.get(), "Text1");
    }
    // Both ends are included, and the type is always 1. Serials are not padded, so 1 to 10 gives
    // TC1 to TC10, where text order and number order differ.
    void addNotices(const QString &prefix, int from, int to)
    {
        for (int i = from; i <= to; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Notice (Sno, Sdate, Type, Matter) VALUES (?, ?, 1, 'x')"),
                       {prefix + QString::number(i), Date(2024, 5, 1)});
    }

    std::unique_ptr<FrmNotice> window;
    // Belongs to the window: it dangles after window.reset() until the next open() sets it again.
    QLineEdit *number = nullptr;
};

TEST_F(Notices, NumbersFollowThePrefixAndTheHighestSerial)
{
    open(QStringLiteral("TRANSFER CERT"), 1);
    // No notice is stored yet, so the type's start number 100 is used.
    EXPECT_EQ(number->text(), "TC100");
    EXPECT_EQ(find<QLineEdit>(window.get(), "Text5")->text(), "TRANSFER CERT");
    EXPECT_EQ(find<QPlainTextEdit>(window.get(), "Text8")->toPlainText(), "This is to certify");
    // Another desktop's next number is the following one.
    qint64 start = 100;
    // Nothing is in Notice at this point; only the window's hold on TC100 moves the result on to
    // TC101.
    EXPECT_EQ(common::ReserveNextPrefixedNumber(QStringLiteral("TC"), QStringLiteral("Sno"), QStringLiteral("Notice"),
                                                start, cnn()),
              std::optional<QString>(QStringLiteral("TC101")));
    window->close();
    window.reset();
    // Drops the holds on TC100 and TC101, so that the next number depends on the stored notices
    // alone.
    cnn().exec(QStringLiteral("DELETE FROM XXX"));
    addNotices(QStringLiteral("TC"), 1, 10);
    open(QStringLiteral("TRANSFER CERT"), 1);
    // The highest stored serial is 10, so 11 follows; the start number 100 no longer counts once
    // the prefix has notices.
    EXPECT_EQ(number->text(), "TC11");
    // PageUp walks back by length, then text: TC10, TC9; PageDown forward again.
    test::focus(number);
    test::pressKey(number, Qt::Key_PageUp);
    EXPECT_EQ(number->text(), "TC10");
    // By text alone TC1 would come just before TC10; comparing the length first makes it TC9.
    test::pressKey(number, Qt::Key_PageUp);
    EXPECT_EQ(number->text(), "TC9");
    // The caption tells a stored notice from a new one, for which it is "&Accept".
    EXPECT_EQ(find<QPushButton>(window.get(), "Command2")->text(), "&Modify");
    test::pressKey(number, Qt::Key_PageDown);
    EXPECT_EQ(number->text(), "TC10");
}

TEST_F(Notices, ASixLetterPrefixTakesASixDigitSerial)
{
    cnn().exec(QStringLiteral("INSERT INTO Notice (Sno, Sdate, Type, Matter) VALUES ('BONAFI123456', ?, 2, 'x')"),
               {Date(2024, 5, 1)});
    open(QStringLiteral("BONAFIDE"), 2);
    // The twelve characters split into prefix BONAFI and serial 123456, and the serial goes up by
    // one.
    EXPECT_EQ(number->text(), "BONAFI123457");
    // Backspace stops at the prefix; letters are not taken.
    test::focus(number);
    // Puts the cursor at the end with nothing selected, so that each Backspace takes one
    // character.
    number->end(false);
    // Nine presses for six digits: the last three fall on the prefix and must do nothing.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(number->text(), "BONAFI");
    QTest::keyClicks(number, QStringLiteral("x7"));
    EXPECT_EQ(number->text(), "BONAFI7");
}

TEST_F(Notices, ANewNoticeIsSavedThenPrintedAndDeletedToTheBin)
{
    open(QStringLiteral("TRANSFER CERT"), 1);
    auto *date = find<ui::MaskedDateEdit>(window.get(), "MaskEdBox1");
    // Day first: this is 5 June 2024.
    date->setText(QStringLiteral("05/06/2024"));
    auto *matter = find<QPlainTextEdit>(window.get(), "Text8");
    auto *accept = find<QPushButton>(window.get(), "Command2");
    // The matter is required.
    matter->clear();
    // The type's matter was filled in on opening, hence the clear above. The refusal comes before
    // the save question, so no answer is scripted and one message is recorded.
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Description ???"});
    // The blanks at both ends must be gone in the stored row.
    matter->setPlainText(QStringLiteral("  Ravi has left the school.  "));
    msgs->clear();
    // The answer has to be waiting before the click, since the question comes up inside it.
    msgs->yes();
    bool printAsked = false;
    test::whenModal(QStringLiteral("FrmPrintoption"), [&](QWidget *w) {
        // The notice is stored before the print window comes up.
        printAsked = count(QStringLiteral("SELECT COUNT(*) FROM Notice WHERE Sno = 'TC100'")) == 1;
        // Closing the print window without a choice ends its modal loop, and the click on Accept
        // goes on to its end.
        w->close();
    });
    test::click(accept);
    EXPECT_TRUE(printAsked);
    // In SQL a NULL in a || chain makes the whole result NULL, so the empty footer is checked on
    // its own below.
    EXPECT_EQ(column(QStringLiteral("SELECT Sno || '|' || Type || '|' || Header || '|' || Matter FROM Notice")),
              QStringList{"TC100|1|TRANSFER CERTIFICATE|Ravi has left the school."});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Notice WHERE Footer IS NULL")), 1);
    EXPECT_EQ(auditRows(), QStringList{"Notice/Certificate|TC100|Created"});
    // After a save the window stands on the next new notice: the matter is emptied, but the date
    // is kept for the next entry.
    EXPECT_EQ(number->text(), "TC101");
    EXPECT_TRUE(matter->toPlainText().isEmpty());
    EXPECT_EQ(date->Text(), "05/06/2024");
    // Back to TC100 and delete it.
    test::focus(number);
    // From the unsaved TC101 the step back leads to the highest stored notice.
    test::pressKey(number, Qt::Key_PageUp);
    EXPECT_EQ(number->text(), "TC100");
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Notice")), 0);
    EXPECT_EQ(recycled(), QStringList{"Notice|TC100|NOTICE/CERTIFICATES"});
    // With no notice left, numbering falls back to the start number 100 and the window is ready
    // for a new entry.
    EXPECT_EQ(number->text(), "TC100");
    EXPECT_EQ(accept->text(), "&Accept");
}

TEST_F(Notices, TheNoticePrintsToPdfWithTheSchoolLines)
{
    // Points the program at the test's own folder, where the layouts are installed under Reports.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    // Registered before addMissingPrintableForms, so that the notice form is among those it can
    // add.
    registerNoticePrintForm();
    output::addMissingPrintableForms(cnn());
    // Leaves one heading row, so the school line looked for in the PDF can only be the one
    // inserted next.
    cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES ('SUNRISE PUBLIC SCHOOL')"));
    // TC8 is there to show that the report takes the one notice asked for and not the whole table.
    cnn().exec(QStringLiteral("INSERT INTO Notice (Sno, Sdate, Type, Header, Matter) VALUES "
                              "('TC7', ?, 1, 'TRANSFER CERTIFICATE', 'Ravi has left the school.'), "
                              "('TC8', ?, 1, 'OTHER', 'Someone else entirely.')"),
               {Date(2024, 6, 5), Date(2024, 6, 6)});
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const QString pdf = tempDir() + QStringLiteral("/notice.pdf");
    const auto r = output::RunFormReportWithStyle(QStringLiteral("NOT"), kNoticePrintForm, noticePrintQueries(), {},
                                                  cnn(), choice, pdf, noticePrintParams(QStringLiteral("TC7")));
    // Stops here on failure, because the checks below need the PDF.
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // Needs pdftotext on the machine; "-" sends the text to standard output. Without the tool the
    // text is empty and the checks for the expected lines fail.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("SUNRISE PUBLIC SCHOOL"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ravi has left the school."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("05/06/2024"))) << text.toStdString();
    // Means something only together with the checks above, as an empty text would pass it too.
    EXPECT_FALSE(text.contains(QStringLiteral("Someone else"))) << text.toStdString();
}

} // namespace

namespace {

// A new notice whose number another desktop holds is refused at Accept.
TEST_F(Notices, ANumberHeldByAnotherDesktopIsRefusedAtAccept)
{
    // Opening puts a hold on TC100 into XXX, under the table name and number joined together; the
    // update below hands that row to the other desktop.
    open(QStringLiteral("TRANSFER CERT"), 1);
    EXPECT_EQ(number->text(), "TC100");
    // Another desktop holds TC100 (this one's hold given up meanwhile).
    cnn().exec(QStringLiteral("UPDATE XXX SET Cn = 'DESK-B', Runid = 'other-run' WHERE upper(Sno) = 'NOTICETC100'"));
    find<ui::MaskedDateEdit>(window.get(), "MaskEdBox1")->setText(QStringLiteral("05/06/2024"));
    test::click(find<QPushButton>(window.get(), "Command2"));
    // The type's matter and the date are filled in, so the hold is the one thing left to refuse,
    // and it does so before any save question.
    EXPECT_EQ(msgs->texts(), QStringList{"Serial No TC100 Reserved By DESK-B"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Notice")), 0);
}

} // namespace
