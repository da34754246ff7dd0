// Student fee discount entries driven through their screen: the open bill lines
// proposed, the DISCOUNT column typed as a clerk types it, an entry saved, changed and
// deleted with the bills' Paid, the student's ledger line (no cash line) and the audit
// rows, and what another desktop did in between.

#include "FeesFixture.h"

#include "common/AppState.h"
#include "common/VoucherRef.h"
#include "fees/FrmSFeediscount.h"
#include "fees/ModSFeeDis.h"
#include "support/LedgerLines.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "support/BooksCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

// Each test drives one real window against the seeded bill: openWindow builds it and looks up its
// widgets, chooseStudent and typeInCell play the clerk, and the small query helpers read back what
// reached the tables. Amounts are stored in hundredths and shown with two decimals, so 30000 in a
// table is 300.00 on the screen.
class FeeDiscountEntries : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so without this check the
        // seeding below would still run.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' bills are written by hand, part paid by no receipt and posted to no ledger");
        addFeeHead(10, QStringLiteral("TUITION FEE"));
        addFeeHead(11, QStringLiteral("COMPUTER FEE"));
        addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname) VALUES (500, 'ASHA KUMARI');"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate, Registrationno) VALUES "
            "  (1, 'ASHA KUMARI', 500, '2024-04-02', 'R-1');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (7, '2024-04-05', 1, 1, 50000, 5000);"
            "INSERT INTO StudentFeestructdetail (Lineid, Sno, Feeno, Amount, Paid) VALUES "
            "  (1, 7, 10, 30000, 0), (2, 7, 11, 20000, 5000);"));
    }
    void TearDown() override
    {
        // The window goes first, while what the base class set up still stands. The widget
        // pointers dangle from here on, which does no harm because googletest builds a new fixture
        // object for each test.
        window.reset();
        FeesTest::TearDown();
    }
    // Called by the tests and not by SetUp, so that a test can arrange things first, as the ledger
    // test does when it fixes today's date. Nothing below may be used before this call, since the
    // widget pointers are null until then.
    void openWindow()
    {
        window = std::make_unique<FrmSFeediscount>();
        window->offerNextNumber();
        test::showWindow(window.get());
        serial = find<QLineEdit>(window.get(), "Text1");
        student = find<QLineEdit>(window.get(), "Text12");
        grid = find<ui::FlexGrid>(window.get(), "MSHFlexGrid1");
        total = find<QLabel>(window.get(), "Label10");
        accept = find<QPushButton>(window.get(), "Command2");
        del = find<QPushButton>(window.get(), "Command3");
    }
    // The text may be a name in any case or a registration number. Return is what makes the window
    // look the student up and fill the grid.
    void chooseStudent(const QString &text)
    {
        test::focus(student);
        retype(student, text);
        test::pressKey(student, Qt::Key_Return);
    }
    // Keys typed into a DISCOUNT cell, as the clerk enters it.
    void typeInCell(int row, const QString &keys)
    {
        grid->setFocus();
        // Column 5 holds the discount and column 4 the dues. No Return is sent at the end, so the
        // cell stays in editing and a test can go on typing into it or press Return itself.
        grid->setCurrentCell(row, 5);
        for (QChar c : keys)
            QTest::keyClick(grid, c.toLatin1());
    }
    // Gives one "dues/discount" string for each bill line, such as "150.00/150.00". Row 0 is the
    // header and is left out.
    QStringList discounts()
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 4) + QLatin1Char('/') + grid->TextMatrix(r, 5);
        return out;
    }
    QStringList paid() { return column(QStringLiteral("SELECT Paid FROM StudentFeestructdetail ORDER BY Lineid")); }
    // value(0) yields an empty string when the bill is missing, so the comparison fails cleanly
    // where an index would assert.
    QString billPaid() { return column(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 7")).value(0); }
    // Reads the whole table without a filter, so an unexpected cash line would show up in the
    // comparison too.
    QStringList ledger()
    {
        return rows(QStringLiteral("SELECT Mno, Voucherno, Pcode, Cramount, Remarks FROM Voucherdetail ORDER BY Detailno"));
    }

    // Owns the window. The pointers below belong to its widgets and hold only as long as it does.
    std::unique_ptr<FrmSFeediscount> window;
    QLineEdit *serial = nullptr, *student = nullptr;
    ui::FlexGrid *grid = nullptr;
    QLabel *total = nullptr;
    QPushButton *accept = nullptr, *del = nullptr;
};

TEST_F(FeeDiscountEntries, TheDiscountColumnIsTypedUpToTheDues)
{
    openWindow();
    EXPECT_EQ(serial->text(), "1");
    chooseStudent(QStringLiteral("asha kumari"));
    EXPECT_EQ(student->text(), "ASHA KUMARI");
    // The proposal is the full dues of each line: 30000 - 0 gives 300.00 and 20000 - 5000 gives
    // 150.00, together 450.00.
    EXPECT_EQ(discounts(), QStringList({"300.00/300.00", "150.00/150.00"}));
    EXPECT_EQ(total->text(), "450.00");

    typeInCell(1, QStringLiteral("2"));
    EXPECT_EQ(grid->TextMatrix(1, 5), "2"); // the first key replaces the proposal
    QTest::keyClick(grid, '0');
    QTest::keyClick(grid, '0');
    EXPECT_EQ(grid->TextMatrix(1, 5), "200");
    // The total follows each key without waiting for Return: 200.00 + 150.00.
    EXPECT_EQ(total->text(), "350.00");
    QTest::keyClick(grid, 'x'); // dropped
    EXPECT_EQ(grid->TextMatrix(1, 5), "200");
    QTest::keyClick(grid, Qt::Key_Return);
    // Return ends the edit: the cell gets its two decimals and the cursor moves down to the next
    // bill line.
    EXPECT_EQ(grid->TextMatrix(1, 5), "200.00");
    EXPECT_EQ(grid->Row(), 2);

    msgs->clear();
    // 4 and 40 fit in the dues of 300.00, and the third key makes 400 and is refused at once, with
    // no Return. The cell is emptied, so only the 150.00 of the second line is left in the total.
    typeInCell(1, QStringLiteral("400"));
    EXPECT_EQ(msgs->texts(), QStringList{"Discount Cannot be More Than Dues !!!"});
    EXPECT_EQ(grid->TextMatrix(1, 5), "");
    EXPECT_EQ(total->text(), "150.00");

    typeInCell(1, QStringLiteral("-5"));
    EXPECT_EQ(total->text(), "145.00");
    grid->setCurrentCell(2, 5);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(total->text(), "-5.00");
}

TEST_F(FeeDiscountEntries, AnEntryIsSavedChangedAndDeletedWithTheBillsAndTheLedger)
{
    openWindow();
    chooseStudent(QStringLiteral("R-1")); // by registration number
    // A zero discount takes the computer fee out of the entry, which is why a single detail row is
    // expected after the save.
    typeInCell(2, QStringLiteral("0"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(total->text(), "300.00");
    msgs->clear();
    // The answer has to be lined up before the click, because the question comes up while the
    // click is still being handled.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // Paid and Dues are stored as they stood before this discount, 0 and 30000, although the bill
    // line itself is at 30000 once the save is done.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Billno, Feemonth, Feeno, Amount, Paid, Dues, Disamt FROM StudentFeeDisdetail")),
              QStringList{"1|7|1|10|30000|0|30000|30000"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Admissionno, Totaldiscount, Remarks FROM StudentFeeDis")), QStringList{"1|1|30000|"});
    // A discount counts as payment on the bill: the line goes from 0 to 30000 and the bill from
    // 5000 to 35000.
    EXPECT_EQ(paid(), QStringList({"30000", "5000"}));
    EXPECT_EQ(billPaid(), "35000");
    // The student's credit alone: a discount moves no cash.
    EXPECT_EQ(ledger(), QStringList{"SFDIS1|FDIS1|500|30000|BY FEE DISCOUNT"});
    EXPECT_EQ(auditRows(), QStringList{"Fee Discount|1|Created"});
    EXPECT_EQ(serial->text(), "2"); // the next new entry

    // The ledger line's reference opens the entry, modally, as stored.
    EXPECT_EQ(common::SourceToVoucherRef(QStringLiteral("SFDIS1"), cnn()), "DIS::1");
    // The first function opens the document and the second inspects the modal window while it is
    // up.
    withModal([] { EXPECT_TRUE(common::OpenVoucherRefDocument(nullptr, QStringLiteral("DIS::1"))); },
              [](QWidget *modal) {
                  EXPECT_EQ(modal->objectName(), "frmSFeediscount");
                  EXPECT_EQ(find<QPushButton>(modal, "Command2")->text(), "&Modify");
                  EXPECT_EQ(find<QLineEdit>(modal, "Text12")->text(), "ASHA KUMARI");
                  EXPECT_EQ(find<QLabel>(modal, "Label10")->text(), "300.00");
                  EXPECT_EQ(find<ui::FlexGrid>(modal, "MSHFlexGrid1")->TextMatrix(1, 5), "300.00");
              });

    // Shown again and changed to 200.
    retype(serial, QStringLiteral("1"));
    EXPECT_EQ(accept->text(), "&Modify");
    // Only the stored line comes back. Its dues still read 300.00 although the bill line is now
    // fully paid, so the entry's own discount is not held against it and can be changed up to the
    // full amount.
    EXPECT_EQ(discounts(), QStringList{"300.00/300.00"});
    typeInCell(1, QStringLiteral("200"));
    msgs->yes();
    test::click(accept);
    // A change replaces the old discount and does not add to it: 30000 - 30000 + 20000 gives 20000
    // on the line, and 35000 - 30000 + 20000 gives 25000 on the bill.
    EXPECT_EQ(paid(), QStringList({"20000", "5000"}));
    EXPECT_EQ(billPaid(), "25000");
    EXPECT_EQ(rows(QStringLiteral("SELECT Disamt FROM StudentFeeDisdetail")), QStringList{"20000"});
    EXPECT_EQ(ledger(), QStringList{"SFDIS1|FDIS1|500|20000|BY FEE DISCOUNT"});
    EXPECT_EQ(auditRows().last(), "Fee Discount|1|Modified");

    // Deleted: the bills as before the first save, nothing left behind.
    msgs->yes();
    test::click(del);
    // Deleting takes back the changed amount, not the first one: 20000 - 20000 on the line and
    // 25000 - 20000 on the bill. The 5000 paid before stays.
    EXPECT_EQ(paid(), QStringList({"0", "5000"}));
    EXPECT_EQ(billPaid(), "5000");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM StudentFeeDisdetail")), QStringList{"0"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM StudentFeeDis")), QStringList{"0"});
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(auditRows().last(), "Fee Discount|1|Deleted");
    EXPECT_EQ(serial->text(), "1");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_EQ(recycled(), QStringList{"StudentFeeDis|1|FEE DISCOUNT ENTRY"}) << "the entry's copy, as every document keeps";
}

// The discount's ledger line as stored, every column, after a save and a change: the
// table that pins what a discount posts.
TEST_F(FeeDiscountEntries, StoresItsLedgerLineColumnByColumn)
{
    // Today is fixed before the window opens, so that the stored date is known. The destructor of
    // the local object below undoes it however the test body ends, and later tests do not inherit
    // the date.
    Date::setToday(Date(2024, 4, 20));
    struct TodayBack {
        ~TodayBack() { Date::setToday(Date()); }
    } todayBack;
    openWindow();
    chooseStudent(QStringLiteral("R-1"));
    typeInCell(2, QStringLiteral("0"));
    QTest::keyClick(grid, Qt::Key_Return);
    msgs->yes();
    test::click(accept);
    retype(serial, QStringLiteral("1"));
    typeInCell(1, QStringLiteral("200"));
    msgs->yes();
    test::click(accept);
    // One line with 20000 is expected: the change must leave neither the first 30000 nor a second
    // line behind.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"FDIS1|SFDIS1|2024-04-20|500|0|20000|BY FEE DISCOUNT|CLERK|0|CR|0|-||0|0"}));
}

// The window keeps the dues it read when the student was chosen, so the save has to compare with
// the tables as they are at that moment. Direct SQL plays the other desktop.
TEST_F(FeeDiscountEntries, WhatAnotherDesktopDidMeanwhileIsRefused)
{
    openWindow();
    chooseStudent(QStringLiteral("ASHA KUMARI"));
    // Another desktop's receipt settles 250.00 of the tuition line meanwhile: 300.00 no
    // longer fits in its dues.
    cnn().exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = 25000 WHERE Lineid = 1"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    // The refusal comes after the question: the dues are read again once the clerk has said yes,
    // and only 30000 - 25000, that is 50.00, is left for the proposed 300.00.
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?", "Discount Cannot be More Than Dues !!!"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM StudentFeeDis")), QStringList{"0"});
    EXPECT_EQ(paid(), QStringList({"25000", "5000"}));
    // The UPDATE above touched the line alone, so an unchanged 5000 here shows that the refused
    // save added nothing to the bill.
    EXPECT_EQ(billPaid(), "5000");
    EXPECT_TRUE(ledger().isEmpty());

    // Another desktop saved an entry under this number: the new entry is refused, not
    // turned into a change of that one.
    cnn().exec(QStringLiteral("INSERT INTO StudentFeeDis (Sno, Sdate, Admissionno, Totaldiscount) VALUES (1, '2024-04-20', 1, 0)"));
    // 50.00 is exactly what is left on the line and the second line's 150.00 still fits, so the
    // dues cannot be the reason for this refusal and only the taken number can.
    typeInCell(1, QStringLiteral("50"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    // The question and one refusal; the wording of the refusal is left open.
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM StudentFeeDisdetail")), QStringList{"0"});
    EXPECT_EQ(paid(), QStringList({"25000", "5000"}));
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_F(FeeDiscountEntries, RefusalsBeforeTheQuestion)
{
    openWindow();
    // The order of the checks shows in the rows: no student is ever chosen, yet the first three
    // rows complain about the serial or the date. Only a valid serial and date bring up the
    // missing student.
    struct Case {
        const char *serial;
        const char *date;
        const char *message;
    } cases[] = {
        {"", "10/04/2024", "Please Enter Serial No. ???"},
        {"0", "10/04/2024", "Serial No. Cannot Be Zero !!!"},
        {"5", "  /  /    ", "Please Enter Serial Date !!!"},
        {"5", "10/04/2024", "Please Enter Student Name ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        retype(serial, QString::fromLatin1(c.serial));
        find<ui::MaskedDateEdit>(window.get(), "MaskEdBox1")->setText(QString::fromLatin1(c.date));
        msgs->clear();
        test::click(accept);
        // Exactly one message means that the "Are you Sure" question was not reached, which is why
        // no answer is lined up.
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace
