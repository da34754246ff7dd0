// Every kind of document that keeps a stamp of its last change, driven from its screen as
// the clerk opens it from the main window's menu: saved, then corrected and saved again
// twice in a row from the same screen (each must go through: the screen keeps the stamp
// its own save left), then corrected once more while another desktop saves a correction
// of its own between the load and the Accept (refused in the shared words, nothing of
// the stale screen written). The kinds share one data file, in order: a later kind's
// rows build on the documents and masters of the earlier ones (the receipt's pupil DEVI,
// the employees AMIT and RAVI KUMAR).

#include "EntryAccepts.h"
#include "app/YearAtTheMainWindow.h"
#include "support/ClerkFixture.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "db/TakeForChange.h"
#include "shell/FrmMainRaridi.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

struct StampedKind;

class StampedSaves : public YearAtTheMainWindow {
protected:
    // The kind's rows, its screen opened from its menu item and a new document typed and
    // saved there: the screen, or null when it did not open or nothing was saved (the
    // test has failed then).
    QWidget *savedNew(const StampedKind &k);

    void SetUp() override
    {
        YearAtTheMainWindow::SetUp();
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
        cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    }
};

// An entry of EntryAccepts.h, by its menu item: its rows and its typing.
EntryAccept entryOf(const char *menu)
{
    for (const EntryAccept &e : entryAccepts())
        if (QLatin1String(e.menu) == QLatin1String(menu))
            return e;
    ADD_FAILURE() << "no entry for " << menu;
    return {};
}

void pressAccept(QWidget *screen)
{
    click(find<QPushButton>(screen, QStringLiteral("Command2")));
    settle();
}

// The entry of EntryAccepts.h typed and accepted (Yes), its print question, if it asks
// one, answered No.
std::function<void(QWidget *, MsgScript &)> typedAndAccepted(const char *menu, bool asksToPrint = false)
{
    return [menu, asksToPrint](QWidget *w, MsgScript &msgs) {
        entryOf(menu).fill(w, msgs);
        msgs.yes();
        if (asksToPrint)
            msgs.no();
        pressAccept(w);
    };
}

// What a kind's corrections type into its box (a box of figures takes figures), and what
// the other desktop's correction leaves stored.
struct Typed {
    const char *first, *second, *stale, *otherDesk;
};
constexpr Typed kWords{"FIRST CORRECTION", "SECOND CORRECTION", "STALE CORRECTION", "OTHER DESK"};

// Each box given its text and Enter (a look-up box takes what it finds), then Accept
// (Yes).
std::function<void(QWidget *, MsgScript &)> enteredAndAccepted(std::vector<std::pair<const char *, const char *>> boxes)
{
    return [boxes](QWidget *w, MsgScript &msgs) {
        for (const auto &[name, text] : boxes)
            enterBox(w, name, text);
        msgs.yes();
        pressAccept(w);
    };
}

struct StampedKind {
    // The document as the shared refusal names it; a text with "Another Desktop" is the
    // refusal itself (an invoice's own words of an invoice changed on another desktop).
    const char *what;
    const char *menu;
    std::function<void(db::Connection &)> rows;
    // Types a new document and saves it, answering the questions the save asks.
    std::function<void(QWidget *, MsgScript &)> saveNew;
    const char *number; // the saved document's number, typed into Text1 to show it again
    const char *box;    // the box each correction retypes
    const char *stored; // what that box is stored as
    const char *otherDesk; // another desktop's correction of the same document
    // A further write of the same screen beside its first correction (a book added to a
    // return after it, a receipt's fee head window accepted again; a line added to an
    // invoice or a timetable before it), and what it stores; none for a kind without one.
    std::function<void(QWidget *, MsgScript &)> further = {};
    const char *furtherStored = nullptr;
    QStringList furtherShows = {};
    // How the number shows the document: typed (the box looks it up as it changes), put
    // whole as a pick from the list puts it (a number that begins with its type's
    // prefix), typed and then Esc (a screen that looks it up only on Esc), or not at all
    // (a screen that lists its stored lines, each taken back from the list to be
    // corrected).
    enum class Shown { Typed, Put, ThenEsc, Listed } shown = Shown::Typed;
    // Accept moves the screen on to a new document (an invoice, a timetable, a bus
    // service): it is shown again for the next correction, and the further write, if any,
    // comes before the first correction (a line added, a save of its own).
    bool acceptMovesOn = false;
    Typed typed = kWords;
    bool asksToPrintEachSave = false; // a correction saved asks to print it too (answered No)
    // Types a correction where the box is no line box (a grid's cell); none: into `box`.
    std::function<void(QWidget *, const char *)> correct = {};
    // Where Accept is no button of the screen: the correction typed into a window the
    // screen opens and accepted there, or a listed line taken back, retyped and stored
    // again; `correct` then types nothing. None: Accept pressed after `correct`.
    std::function<void(QWidget *, const char *)> accept = {};
    // The document as the refusal names it, read before the stale correction, where the
    // data file's key numbers it (a line stored again takes the next number the key
    // gives); none: `what`.
    std::function<QString(db::Connection &)> whatNow = {};
};

// A sale's item row: the product through its look-up, its first lot, the quantity, Ok.
void saleLine(QWidget *w, const char *product, const char *qty)
{
    enterBox(w, "Text33", product);
    auto *lots = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid4"));
    lots->setCurrentCell(1, 1);
    pressKey(lots, Qt::Key_Return);
    settle();
    retypeBox(w, "Text2", qty);
    click(find<QPushButton>(w, QStringLiteral("Command1")));
    settle();
}

// A purchase's item row filled through its look-ups, then Ok: a line saved at once.
void invoiceLine(QWidget *w, const char *product, const char *stockType, const char *qty)
{
    enterBox(w, "Text31", product);
    enterBox(w, "Text32", stockType);
    retypeBox(w, "Text2", qty);
    retypeBox(w, "Text25", "150");
    click(find<QPushButton>(w, QStringLiteral("Command1")));
    settle();
}

// A date box's digits typed over what it shows.
void typeDate(QWidget *screen, const char *name, const char *digits)
{
    auto *d = find<QLineEdit>(screen, QString::fromLatin1(name));
    focus(d);
    d->selectAll();
    QTest::keyClick(d, Qt::Key_Backspace);
    d->setCursorPosition(0);
    QTest::keyClicks(d, QString::fromLatin1(digits));
}

// June's sheet (of the work month's screens) with AMIT's row marked by Space in
// `markColumn`, accepted.
std::function<void(QWidget *, MsgScript &)> juneSheetOfAmit(int markColumn)
{
    return [markColumn](QWidget *w, MsgScript &msgs) {
        enterBox(w, "Text9", "JUNE 2024");
        auto *sheet = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid1"));
        sheet->setCurrentCell(1, markColumn);
        focus(sheet);
        QTest::keyClick(sheet, Qt::Key_Space);
        msgs.yes();
        pressAccept(w);
    };
}

// The amount of DEVI's line of an extra fee, typed into its cell, then Enter.
void typeExtraFee(QWidget *screen, const char *amount)
{
    auto *pupils = find<ui::FlexGrid>(screen, QStringLiteral("MSHFlexGrid1"));
    focus(pupils);
    for (int r = 1; r < pupils->Rows(); ++r)
        if (pupils->TextMatrix(r, 0) == QLatin1String("DEVI"))
            pupils->setCurrentCell(r, 5);
    QTest::keyClicks(pupils, QString::fromLatin1(amount));
    pressKey(pupils, Qt::Key_Return);
    settle();
}

// A correction typed over the box: a date box takes its digits.
void retypeCorrection(QWidget *screen, const char *name, const char *text)
{
    if (QLatin1String(name).startsWith(QLatin1String("MaskEdBox")))
        typeDate(screen, name, text);
    else
        retypeBox(screen, name, text);
}

// A look-up box given its text and resolved, as leaving it does.
void lookUp(QWidget *screen, const char *name, const char *text)
{
    auto *box = find<QLineEdit>(screen, QString::fromLatin1(name));
    focus(box);
    box->setText(QString::fromLatin1(text));
    ASSERT_TRUE(ui::LookupBox::of(box)->resolve()) << name << " " << text;
}

// A list box's text typed over what it shows (a look-up of the opening stock's row).
void retypeList(QWidget *screen, const char *name, const char *text)
{
    auto *list = find<QComboBox>(screen, QString::fromLatin1(name));
    focus(list);
    closePopups();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list, QString::fromLatin1(text));
}

// The opening stock's first listed line taken back with Enter (its question answered as
// the script says); when it came back into the entry row, its quantity retyped and Ok
// stores it again.
void openingLineRetyped(QWidget *screen, const char *qty)
{
    auto *lines = find<ui::FlexGrid>(screen, QStringLiteral("MSHFlexGrid1"));
    focus(lines);
    lines->setCurrentCell(1, 0);
    pressKey(lines, Qt::Key_Return);
    settle();
    if (find<QLineEdit>(screen, QStringLiteral("Text2"))->text().isEmpty())
        return; // not taken back (refused)
    retypeBox(screen, "Text2", qty);
    click(find<QPushButton>(screen, QStringLiteral("Command1")));
    settle();
}

// The admission screen's library button: the pupil's member card window, its fee
// retyped and accepted (the question as the script says); a window left open by a
// refusal is closed.
void libraryCardFeeAccepted(QWidget *screen, const char *fee)
{
    whenModal(QStringLiteral("FrmLibraryMem"), [fee](QWidget *card) {
        retypeBox(card, "Text3", fee);
        click(find<QPushButton>(card, QStringLiteral("Command2")));
        settle();
        if (card->isVisible())
            qobject_cast<QDialog *>(card)->reject();
    });
    click(find<QPushButton>(screen, QStringLiteral("Command24")));
    settle();
}

// The serial dates a sheet's corrections type (ddmmyyyy), each read back as a number of
// those digits (day(Sdate) * 1000000 + month(Sdate) * 10000 + year(Sdate)).
constexpr Typed kSheetDates{"10062024", "11062024", "12062024", "1062024"};

const StampedKind kKinds[] = {
    {"Voucher No. CRV1", "mnumultivoucher(0)", entryOf("mnumultivoucher(0)").rows, typedAndAccepted("mnumultivoucher(0)", true),
     "CRV1", "Text11", "SELECT upper(Narration) FROM Voucher WHERE Mno = 'CRV1'",
     "UPDATE Voucher SET Narration = 'OTHER DESK', mopamount = 0 WHERE Mno = 'CRV1'", {}, nullptr, {}, StampedKind::Shown::Put},
    {"Admission No. 1", "mnuAdmission(0)", entryOf("mnuAdmission(0)").rows, typedAndAccepted("mnuAdmission(0)"),
     "1", "Text10", "SELECT upper(Fathername) FROM Admission WHERE Admissionno = 1",
     "UPDATE Admission SET Fathername = 'OTHER DESK' WHERE Admissionno = 1"},
    {"Loan No. 1", "mnuEmployeemenu(11)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Party (Pcode, Pname, Sname, Acctype, City) VALUES (504, 'STAFF LOAN', 'LOAN', 9, 'D'), "
             "(601, 'AMIT', '', 7, NULL);"
             "INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (1, 'AMIT', 601, 0)"));
     },
     [](QWidget *w, MsgScript &msgs) { // 2,500.00 without interest in one instalment, with a remark
         enterBox(w, "Text18", "AMIT");
         enterBox(w, "Text9", "STAFF LOAN");
         retypeBox(w, "Text7", "2500");
         retypeBox(w, "Text2", "0");
         retypeBox(w, "Text10", "1");
         retypeBox(w, "MaskEdBox2", "072024");
         retypeBox(w, "Text11", "2500");
         click(find<QPushButton>(w, QStringLiteral("Command8")));
         settle();
         retypeBox(w, "Text15", "FESTIVAL ADVANCE");
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text15", "SELECT upper(Remarks) FROM EmpLoan WHERE Sno = 1",
     "UPDATE EmpLoan SET Remarks = 'OTHER DESK', Amount = 100000 WHERE Sno = 1"},
    {"Book Return 1", "mnuReturn(0)",
     [](db::Connection &cnn) { // two books lent to RAVI KUMAR, due after today
         cnn.execScript(QStringLiteral(
             "INSERT INTO Party (Pcode, Pname) VALUES (701, 'RAVI KUMAR');"
             "INSERT INTO Admission (Admissionno, Studentname, Fathername, Pcode) VALUES (5, 'RAVI KUMAR', 'MOHAN', 701);"
             "INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES (1, 5, 0, 1, 'YYYY');"
             "INSERT INTO Product (Pno1, Pname, Type) VALUES (11, 'GODAN', 2), (12, 'GITANJALI', 2);"
             "INSERT INTO Bookmaster (Bookserialno, Title, Pno1) VALUES (1, 'GODAN', 11), (2, 'GITANJALI', 12);"
             "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (1, '2024-06-01', 1, 5, 2);"
             "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES "
             "(1, 11, 1, '2024-06-30', 0), (1, 12, 1, '2024-06-30', 0)"));
     },
     [](QWidget *w, MsgScript &msgs) { // GODAN returned, then Accept
         lookUp(w, "Text12", "1");
         lookUp(w, "Text16", "GODAN");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text17", "SELECT upper(Remarks) FROM BookReturn WHERE Returnno = 1",
     "UPDATE BookReturn SET Remarks = 'OTHER DESK', Discount = 0 WHERE Returnno = 1",
     [](QWidget *w, MsgScript &) { // GITANJALI added to the stored return
         lookUp(w, "Text16", "GITANJALI");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
     },
     "SELECT Pno1 || '|' || Return FROM BookIssuedetail ORDER BY Pno1", {"11|1", "12|1"}},
    {"Book Issue 2", "mnuLibissue(0)",
     [](db::Connection &cnn) { // library copies of the two books (after the return's issue No. 1)
         cnn.exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty) VALUES (11, 2, 3), (12, 2, 3)"));
     },
     [](QWidget *w, MsgScript &msgs) { // GODAN lent on card 1
         lookUp(w, "Text12", "1");
         lookUp(w, "Text9", "GODAN");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "2", "Text17", "SELECT upper(Remarks) FROM BookIssue WHERE Issueno = 2",
     "UPDATE BookIssue SET Remarks = 'OTHER DESK' WHERE Issueno = 2"},
    {"Purchase Changed On Another Desktop ???", "mnuPurchase(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Product (Pno1, Pname, PRate, Taxper, Discper, Type) VALUES (1, 'BLUE PEN', 10000, 0, 0, 1), "
             "(2, 'DUSTER', 4000, 0, 0, 1);"
             "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (40, 'SUPPLY HOUSE', 1)"));
     },
     [](QWidget *w, MsgScript &msgs) { // three pens from the supply house
         enterBox(w, "Text30", "SUPPLY HOUSE");
         invoiceLine(w, "BLUE PEN", "SALE", "3");
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text24", "SELECT upper(remarks) FROM Purchase WHERE Sno = 1",
     "UPDATE Purchase SET remarks = 'OTHER DESK', Freight = 500 WHERE Sno = 1",
     [](QWidget *w, MsgScript &) { invoiceLine(w, "DUSTER", "OTHERS", "2"); },
     "SELECT Pno1 FROM Purchasedetail WHERE Sno = 1 ORDER BY ProductPos", {"1", "2"}, {}, true},
    {"Sale Changed On Another Desktop ???", "mnusale(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Party (Pcode, Pname, Acctype) SELECT 800, 'ASHA VERMA', StudentAccno FROM Raridi;"
             "INSERT INTO Product (Pno1, Pname, PRate, Taxper, Discper, Type) VALUES (21, 'CRAYONS', 3000, 0, 0, 1), "
             "(22, 'SCALE', 1000, 0, 0, 1);"
             "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (121, 21, 1, 3500, 2500, 50), "
             "(122, 22, 1, 1200, 800, 50)"));
     },
     [](QWidget *w, MsgScript &msgs) { // two boxes of crayons to ASHA VERMA
         enterBox(w, "Text32", "ASHA VERMA");
         saleLine(w, "CRAYONS", "2");
         msgs.yes().no(); // Accept, and no print preview
         pressAccept(w);
     },
     "1", "Text24", "SELECT upper(remarks) FROM Sale WHERE Sno = 1",
     "UPDATE Sale SET remarks = 'OTHER DESK', Freight = 500 WHERE Sno = 1",
     [](QWidget *w, MsgScript &) { saleLine(w, "SCALE", "1"); },
     "SELECT Pno1 FROM Saledetail WHERE Sno = 1 ORDER BY ProductPos", {"21", "22"}, {}, true},
    // After the loan's AMIT (No. 1): the next employee is No. 2.
    {"Emp. No. 2", "mnuEmployeemenu(0)", entryOf("mnuEmployeemenu(0)").rows, typedAndAccepted("mnuEmployeemenu(0)"),
     "2", "Text13", "SELECT upper(Fathername) FROM Empmaster WHERE Empno = 2",
     "UPDATE Empmaster SET Fathername = 'OTHER DESK' WHERE Empno = 2"},
    {"Receipt 1", "mnuMreceipt(0)", entryOf("mnuMreceipt(0)").rows, typedAndAccepted("mnuMreceipt(0)", true),
     "1", "Text17", "SELECT upper(Remarks) FROM [Money] WHERE Sno = 1",
     "UPDATE [Money] SET Remarks = 'OTHER DESK' WHERE Sno = 1",
     [](QWidget *w, MsgScript &msgs) { // her admission fee's window opened again on the stored receipt and accepted as it stands
         auto *dues = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid2"));
         focus(dues);
         dues->setRow(1);
         dues->setCol(5);
         whenModal(QStringLiteral("frmFeeheadAdjust"),
                   [](QWidget *m) { click(find<QPushButton>(m, QStringLiteral("Command1"))); });
         msgs.yes(); // the window's Accept
         pressKey(dues, Qt::Key_F3);
         settle();
     },
     "SELECT Tono || '|' || Adjust FROM Moneydetail WHERE Sno = 1", {"31|30000"}},
    {"Fee Discount 1", "mnuMreceipt(10)",
     [](db::Connection &cnn) { // the receipt's DEVI owes April's tuition, posted to her account
         cnn.execScript(QStringLiteral(
             "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (540, 'TUITION FEE', '5');"
             "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (1, 'APRIL', '2024-04-01', '2024-04-30');"
             "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (7, '2024-04-05', 31, 1, 50000, 0);"
             "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (7, 540, 50000, 0);"
             "INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount) VALUES ('SMFEE7', '2024-04-05', 'MFEE7', 1031, 50000)"));
     },
     enteredAndAccepted({{"Text12", "DEVI"}}), // the whole of her dues taken off, as the screen proposes
     "1", "Text2", "SELECT upper(Remarks) FROM StudentFeeDis WHERE Sno = 1",
     "UPDATE StudentFeeDis SET Remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Demand Bill 8", "mnuMreceipt(3)",
     [](db::Connection &cnn) { // DEVI's class I (and II, which the promotion takes her to)
         cnn.execScript(QStringLiteral(
             "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (2, 'MAY', '2024-05-01', '2024-05-31');"
             "INSERT INTO Class (Classcode, Class) VALUES (1, 'I'), (2, 'II')"));
     },
     [](QWidget *w, MsgScript &msgs) { // May's tuition for DEVI's class, typed as a line; every pupil ticked
         retypeBox(w, "Text19", "MAY");
         retypeBox(w, "Text18", "I");
         focus(find<QWidget>(w, QStringLiteral("MaskEdBox2")));
         retypeBox(w, "Text20", "TUITION FEE");
         retypeBox(w, "Text23", "500");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         auto *pupils = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid2"));
         focus(pupils);
         pressKey(pupils, Qt::Key_F3);
         msgs.yes().no(); // Accept; no preview of the new bills
         pressAccept(w);
     },
     "8", "Text2", "SELECT upper(Remarks) FROM StudentFeestruct WHERE Sno = 8",
     "UPDATE StudentFeestruct SET Remarks = 'OTHER DESK' WHERE Sno = 8", {}, nullptr, {}, StampedKind::Shown::ThenEsc},
    {"Receipt 2", "mnuMreceipt(1)", {},
     [](QWidget *w, MsgScript &msgs) { // DEVI pays May's bill, as the screen proposes
         enterBox(w, "Text12", "DEVI");
         for (const auto &[name, date] : {std::pair{"MaskEdBox2", "01/05/2024"}, std::pair{"MaskEdBox3", "31/05/2024"}}) {
             auto *box = find<QLineEdit>(w, QString::fromLatin1(name));
             focus(box);
             box->setText(QString::fromLatin1(date));
             pressKey(box, Qt::Key_Return);
             settle();
         }
         msgs.yes().no(); // Accept; no print
         pressAccept(w);
     },
     "2", "Text2", "SELECT upper(Remarks) FROM [Money] WHERE Sno = 2",
     "UPDATE [Money] SET Remarks = 'OTHER DESK' WHERE Sno = 2", {}, nullptr, {}, {}, false, kWords, true},
    {"Extra Fee 1", "mnuMreceipt(8)", {},
     [](QWidget *w, MsgScript &msgs) { // May's tuition charged to DEVI once more: 100.00
         retypeBox(w, "Text2", "MAY");
         retypeBox(w, "Text5", "TUITION FEE");
         typeExtraFee(w, "100");
         msgs.yes();
         pressAccept(w);
     },
     "1", "MSHFlexGrid1", "SELECT Amount / 100 FROM ExtraFeesdetail WHERE Sno = 1",
     "UPDATE ExtraFeesdetail SET Amount = 99900 WHERE Sno = 1; UPDATE ExtraFees SET TotalAmt = 99900 WHERE Sno = 1", {},
     nullptr, {}, StampedKind::Shown::ThenEsc, false, {"110", "120", "130", "999"}, false, typeExtraFee},
    {"Hostal Allotment 1", "mnuHostalallotment(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Hostal (Hostalno, Hostalname, RoomCharges) VALUES (1, 'BOYS', 0);"
             "INSERT INTO Room (Roomno, Roomname, Hostalno, Charge) VALUES (1, 'A', 1, 120000), (2, 'B', 1, 130000)"));
     },
     enteredAndAccepted({{"Text12", "DEVI"}, {"Text13", "BOYS"}, {"Text14", "A"}}), // DEVI in room A
     "1", "Text15", "SELECT upper(remarks) FROM Hostalstudent WHERE Sno = 1",
     "UPDATE Hostalstudent SET remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Room/Bed Transfer 1", "mnuRoomtransfer(0)", {},
     enteredAndAccepted({{"Text12", "DEVI"}, {"Text13", "BOYS"}, {"Text14", "B"}}), // DEVI moved to room B
     "1", "Text15", "SELECT upper(remarks) FROM RoomTransfer WHERE Sno = 1",
     "UPDATE RoomTransfer SET remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Hostal Release 1", "mnuDeparture(0)", {},
     [](QWidget *w, MsgScript &msgs) { // DEVI leaves the hostel
         enterBox(w, "Text12", "DEVI");
         retypeBox(w, "Text5", "COURSE OVER");
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text15", "SELECT upper(remarks) FROM Roomdischarge WHERE Sno = 1",
     "UPDATE Roomdischarge SET remarks = 'OTHER DESK' WHERE Sno = 1"},
    // The staff records of RAVI KUMAR, the employee kind's Emp. No. 2.
    {"Leave Plan No 1", "mnuEmployeemenu(5)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Emptype (Sno, Sname) VALUES (71, 'PERMANENT');"
             "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES (91, 'L', 'CASUAL LEAVE', 'CL', 1)"));
     },
     [](QWidget *w, MsgScript &msgs) { // 10 days of casual leave a year for the permanent staff
         enterBox(w, "Text8", "PERMANENT");
         enterBox(w, "Text9", "CASUAL LEAVE");
         retypeBox(w, "Text2", "10");
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT CAST(Validdays AS INTEGER) FROM LeavePlan WHERE Sno = 1",
     "UPDATE LeavePlan SET Validdays = 20 WHERE Sno = 1", {}, nullptr, {}, {}, false, {"11", "12", "13", "20"}},
    {"Status No 1", "mnuEmployeemenu(1)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Department (Departmentno, Department) VALUES (71, 'ACADEMIC');"
             "INSERT INTO Designation (Designationno, Designation) VALUES (71, 'TEACHER');"
             "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (505, 'BASIC PAY', 9)"));
     },
     [](QWidget *w, MsgScript &msgs) { // a permanent teacher on 10,000.00 from the year's start
         enterBox(w, "Text18", "RAVI KUMAR");
         enterBox(w, "Text19", "PERMANENT");
         enterBox(w, "Text20", "ACADEMIC");
         enterBox(w, "Text21", "TEACHER");
         enterBox(w, "Text22", "BASIC PAY");
         enterBox(w, "Text23", "E");
         retypeBox(w, "Text5", "10000");
         click(find<QPushButton>(w, QStringLiteral("Command8")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text9", "SELECT upper(Remarks) FROM EmpStatus WHERE Sno = 1",
     "UPDATE EmpStatus SET Remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Leave Sanction No 1", "mnuEmployeemenu(4)", {},
     [](QWidget *w, MsgScript &msgs) { // two days of casual leave in July
         enterBox(w, "Text18", "RAVI KUMAR");
         enterBox(w, "Text12", "CASUAL LEAVE");
         typeDate(w, "MaskEdBox2", "01072024");
         typeDate(w, "MaskEdBox3", "02072024");
         retypeBox(w, "Text2", "PRINCIPAL");
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT upper(Approvedby) FROM LeaveSanction WHERE Sno = 1",
     "UPDATE LeaveSanction SET Approvedby = 'OTHER DESK' WHERE Sno = 1"},
    {"Drop-Out No 1", "mnuEmployeemenu(2)",
     [](db::Connection &cnn) { cnn.exec(QStringLiteral("INSERT INTO Dropouttype (Sno, Sname) VALUES (71, 'RESIGNED')")); },
     enteredAndAccepted({{"Text18", "RAVI KUMAR"}, {"Text9", "RESIGNED"}, {"Text7", "HIGHER STUDIES"}}), // he resigns
     "1", "Text7", "SELECT upper(Reason) FROM EmpDropout WHERE Sno = 1",
     "UPDATE EmpDropout SET Reason = 'OTHER DESK' WHERE Sno = 1"},
    {"Promotion No 1", "mnuAdmission(2)", {},
     [](QWidget *w, MsgScript &msgs) { // the receipt's DEVI moved on from I A to II A
         enterBox(w, "Text15", "I");
         enterBox(w, "Text16", "A");
         enterBox(w, "Text17", "II");
         enterBox(w, "Text18", "A");
         auto *pupils = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid2"));
         pupils->setCurrentCell(1, 1);
         pressKey(pupils, Qt::Key_Space);
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT upper(Remarks) FROM Promotion WHERE Sno = 1",
     "UPDATE Promotion SET Remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Transfer No 1", "mnuAdmission(1)", {},
     [](QWidget *w, MsgScript &msgs) { // the admission kind's GITA leaves for another school
         enterBox(w, "Text12", "GITA");
         enterBox(w, "Text23", "T");
         retypeBox(w, "Text22", "UKG");
         retypeBox(w, "Text5", "CBSE");
         retypeBox(w, "Text17", "SHIFTING");
         msgs.yes().no(); // Accept; no certificate preview
         pressAccept(w);
     },
     "1", "Text17", "SELECT upper(Reason) FROM [Transfer] WHERE Transferno = 1",
     "UPDATE [Transfer] SET Reason = 'OTHER DESK' WHERE Transferno = 1"},
    {"Syllabus No 1", "mnusyllabus(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral("INSERT INTO SyllabusTitle (Sno, Sname) VALUES (1, 'SCIENCE');"
                                       "INSERT INTO SyllabusMonth (Sno, Sname) VALUES (1, 'APRIL')"));
     },
     [](QWidget *w, MsgScript &msgs) { // class I's science for April
         enterBox(w, "Text18", "I");
         enterBox(w, "Text9", "SCIENCE");
         enterBox(w, "Text10", "APRIL");
         retypeBox(w, "Text6", "PLANTS");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT upper(Remarks) FROM Classsyllabus WHERE Sno = 1",
     "UPDATE Classsyllabus SET Remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Book List No 1", "MnuBookList(0)", {},
     [](QWidget *w, MsgScript &msgs) { // the library's GODAN on class I's list
         enterBox(w, "Text18", "I");
         enterBox(w, "Text9", "GODAN");
         retypeBox(w, "Text6", "150");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT upper(Remarks) FROM ClassBook WHERE Sno = 1",
     "UPDATE ClassBook SET Remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Exam Schedule No 1", "mnuExamSchedule(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
             "INSERT INTO Subject (Subcode, Subname) VALUES (3, 'SCIENCE');"
             "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
             "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]')"));
     },
     [](QWidget *w, MsgScript &msgs) { // class I's half-yearly science paper in September
         retypeBox(w, "Text14", "HALF YEARLY");
         retypeBox(w, "Text15", "2024-25");
         retypeBox(w, "Text16", "I");
         typeDate(w, "MaskEdBox2", "10092024");
         typeDate(w, "MaskEdBox3", "20092024");
         retypeBox(w, "Text17", "SCIENCE");
         typeDate(w, "MaskEdBox4", "12092024");
         retypeBox(w, "Text18", "1"); // the timing by its number
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT upper(Remarks) FROM ExamSchedule WHERE Sno = 1",
     "UPDATE ExamSchedule SET Remarks = 'OTHER DESK' WHERE Sno = 1"},
    {"Time-Table No 1", "mnuTimetable(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
             "VALUES (1, '1ST', '08:00:00', '08:40:00', '1ST[ 08:00 AM - 08:40 AM ]'), "
             "(2, '2ND', '08:40:00', '09:20:00', '2ND[ 08:40 AM - 09:20 AM ]')"));
     },
     [](QWidget *w, MsgScript &msgs) { // class I A's first period on Mondays: science with AMIT (stored at Ok)
         enterBox(w, "Text15", "I");
         enterBox(w, "Text16", "A");
         typeDate(w, "MaskEdBox2", "01042024");
         typeDate(w, "MaskEdBox3", "30062024");
         enterBox(w, "Text12", "MONDAY");
         enterBox(w, "Text13", "1");
         enterBox(w, "Text14", "SCIENCE");
         enterBox(w, "Text17", "AMIT");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "MaskEdBox1", "SELECT day(Sdate) * 1000000 + month(Sdate) * 10000 + year(Sdate) FROM Timetable WHERE Sno = 1",
     "UPDATE Timetable SET Sdate = '2024-06-01' WHERE Sno = 1",
     [](QWidget *w, MsgScript &) { // the second period added to the stored timetable (stored at Ok)
         enterBox(w, "Text12", "MONDAY");
         enterBox(w, "Text13", "2");
         enterBox(w, "Text14", "SCIENCE");
         enterBox(w, "Text17", "AMIT");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
     },
     "SELECT [Period] FROM Timetabledetail WHERE Sno = 1 ORDER BY [Period]", {"1", "2"}, {}, true, kSheetDates},
    {"Bus Service 1", "mnuTransportServiceStart(0)",
     [](db::Connection &cnn) {
         cnn.execScript(QStringLiteral(
             "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'GATE', 45000);"
             "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (1, 'JH01', 40, 1);"
             "INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (1, 1, 1)"));
     },
     [](QWidget *w, MsgScript &msgs) { // DEVI on bus JH01 from the gate, from June on
         enterBox(w, "Text9", "DEVI");
         enterBox(w, "Text12", "GATE");
         enterBox(w, "Text4", "JH01");
         find<QLineEdit>(w, QStringLiteral("MaskEdBox2"))->setText(QStringLiteral("01/06/2024"));
         retypeBox(w, "Text7", "450");
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text7", "SELECT Charge / 100 FROM Busstudent WHERE Sno = 1",
     "UPDATE Busstudent SET Charge = 99900 WHERE Sno = 1", {}, nullptr, {}, {}, true, {"460", "470", "480", "999"}},
    {"Serial No. 1", "mnuExamResult(0)",
     [](db::Connection &cnn) { // the schedule's science paper out of 100
         cnn.exec(QStringLiteral("INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (3, 1, 100, 33, 0)"));
     },
     // class II's half-yearly science marks (DEVI, promoted there), none typed yet
     enteredAndAccepted({{"Text24", "2024-25"}, {"Text23", "HALF YEARLY"}, {"Text25", "II"}, {"Text27", "SCIENCE"}}),
     "1", "Text2", "SELECT upper(Remarks) FROM Result WHERE Resultno = 1",
     "UPDATE Result SET Remarks = 'OTHER DESK' WHERE Resultno = 1"},
    {"Serial No. 1", "mnuRegularTestR(0)",
     [](db::Connection &cnn) { cnn.exec(QStringLiteral("INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (1, 'WEEKLY TEST')")); },
     [](QWidget *w, MsgScript &msgs) { // DEVI's 45 of 50 in class II A's weekly science test
         enterBox(w, "Text23", "WEEKLY TEST");
         enterBox(w, "Text24", "2024-25");
         enterBox(w, "Text25", "II");
         enterBox(w, "Text26", "A");
         enterBox(w, "Text27", "SCIENCE");
         retypeBox(w, "Text14", "50");
         retypeBox(w, "Text12", "17");
         enterBox(w, "Text15", "31");
         retypeBox(w, "Text19", "45");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "Text2", "SELECT upper(Remarks) FROM TestResult WHERE TestResultno = 1",
     "UPDATE TestResult SET Remarks = 'OTHER DESK' WHERE TestResultno = 1"},
    // The sheets keep no words of the clerk's: each correction retypes the sheet's date.
    {"S.Attendance No 1", "mnuAdmission(3)", {},
     [](QWidget *w, MsgScript &msgs) { // class II A today, every pupil present
         enterBox(w, "Text15", "II");
         enterBox(w, "Text16", "A");
         msgs.yes();
         pressAccept(w);
     },
     "1", "MaskEdBox1", "SELECT day(Sdate) * 1000000 + month(Sdate) * 10000 + year(Sdate) FROM SAttendance WHERE Sno = 1",
     "UPDATE SAttendance SET Sdate = '2024-06-01' WHERE Sno = 1", {}, nullptr, {}, {}, false,
     kSheetDates},
    {"Attendance No 1", "mnuEmployeemenu(7)",
     [](db::Connection &cnn) { // AMIT (the loan's), a teacher since April
         cnn.execScript(QStringLiteral(
             "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES (1, 'P', 'PRESENT', 'P', 1);"
             "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Emptype, Department, Designation) VALUES "
             "(2, '2024-04-01', 1, 71, 71, 71)"));
     },
     [](QWidget *w, MsgScript &msgs) { // AMIT present today
         enterBox(w, "Text18", "AMIT");
         enterBox(w, "Text9", "PRESENT");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
         msgs.yes();
         pressAccept(w);
     },
     "1", "MaskEdBox1", "SELECT day(Sdate) * 1000000 + month(Sdate) * 10000 + year(Sdate) FROM Empattendance WHERE Sno = 1",
     "UPDATE Empattendance SET Sdate = '2024-06-01' WHERE Sno = 1", {}, nullptr, {}, {}, false, kSheetDates},
    {"Monthly Attendance No 1", "mnuEmployeemenu(8)",
     [](db::Connection &cnn) {
         cnn.exec(QStringLiteral("INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays) "
                                 "VALUES (1, 'JUNE 2024', '2024-06-01', '2024-06-30', 30, 5, 1)"));
     },
     juneSheetOfAmit(1), // his attendance
     "1", "MaskEdBox1",
     "SELECT day(Sdate) * 1000000 + month(Sdate) * 10000 + year(Sdate) FROM EmpMonthlyAttendance WHERE Sno = 1",
     "UPDATE EmpMonthlyAttendance SET Sdate = '2024-06-01' WHERE Sno = 1", {}, nullptr, {}, {}, false, kSheetDates},
    {"Emp-Work No. 1", "mnuEmployeemenu(10)",
     [](db::Connection &cnn) { // AMIT's basic pay of 10,000.00 on his service record; June's working days
         cnn.execScript(QStringLiteral(
             "INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) VALUES (2, 1, 505, 'E', 1000000, 0);"
             "UPDATE Workmonth SET Workingdays = 24 WHERE Workmonthno = 1"));
     },
     juneSheetOfAmit(5), // his salary
     "1", "MaskEdBox1", "SELECT day(Sdate) * 1000000 + month(Sdate) * 10000 + year(Sdate) FROM EmpWork WHERE Sno = 1",
     "UPDATE EmpWork SET Sdate = '2024-06-01' WHERE Sno = 1", {}, nullptr, {}, {}, false, kSheetDates},
    // Stock and library: an opening stock line (corrected by taking it back from the list
    // and storing it again) and a pupil's library member card (its window opened from the
    // admission screen for each correction).
    {"Opening Stock Line", "mnuOpStock(0)", {},
     [](QWidget *w, MsgScript &) { // ten of the purchase's blue pens for sale
         retypeList(w, "Combo1", "BLUE PEN");
         retypeList(w, "Combo3", "For Sale");
         retypeBox(w, "Text2", "10");
         retypeBox(w, "Text25", "20");
         click(find<QPushButton>(w, QStringLiteral("Command1")));
         settle();
     },
     "", "Text2", "SELECT CAST(Qty AS INTEGER) FROM Prodstockopening", "UPDATE Prodstockopening SET Qty = 20", {}, nullptr,
     {}, StampedKind::Shown::Listed, false, {"11", "12", "13", "20"}, false, [](QWidget *, const char *) {},
     openingLineRetyped,
     [](db::Connection &cnn) {
         return QStringLiteral("Opening Stock Line %1").arg(cnn.scalar(QStringLiteral("SELECT Sno FROM Prodstockopening")).toLongLong());
     }},
    {"Lib Card 2", "mnuAdmission(0)", {},
     [](QWidget *w, MsgScript &msgs) { // the receipt's DEVI a member for a year at 100.00
         retypeBox(w, "Text1", "31");
         settle();
         whenModal(QStringLiteral("FrmLibraryMem"), [&msgs](QWidget *card) {
             retypeBox(card, "Text3", "100");
             retypeBox(card, "Text7", "1");
             find<QComboBox>(card, QStringLiteral("Combo1"))->setCurrentIndex(0);
             msgs.yes();
             click(find<QPushButton>(card, QStringLiteral("Command2")));
             settle();
         });
         click(find<QPushButton>(w, QStringLiteral("Command24")));
         settle();
     },
     "31", "Text3", "SELECT Libraryfee / 100 FROM Library WHERE Admissionno = 31",
     "UPDATE Library SET Libraryfee = 99900 WHERE Admissionno = 31", {}, nullptr, {}, {}, false,
     {"110", "120", "130", "999"}, false, [](QWidget *, const char *) {}, libraryCardFeeAccepted},
};

QWidget *StampedSaves::savedNew(const StampedKind &k)
{
    if (k.rows)
        k.rows(cnn());
    QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(k.menu));
    EXPECT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
    if (!screen)
        return nullptr;
    msgs->clear();
    k.saveNew(screen, *msgs);
    const bool saved = column(QString::fromLatin1(k.stored)).size() == 1;
    EXPECT_TRUE(saved) << "saved: " << msgs->texts().join(" | ").toStdString();
    EXPECT_EQ(msgs->answersLeft(), 0) << msgs->texts().join(" | ").toStdString();
    return saved ? screen : nullptr;
}

// A correction typed as the kind types it, and its Accept pressed as the kind presses it.
void corrected(QWidget *screen, const StampedKind &k, const char *text)
{
    k.correct ? k.correct(screen, text) : retypeCorrection(screen, k.box, text);
}
void accepted(QWidget *screen, const StampedKind &k, const char *text)
{
    k.accept ? k.accept(screen, text) : pressAccept(screen);
}

// The stored document shown on its screen by its number, as the kind shows it.
void show(QWidget *screen, const StampedKind &k)
{
    if (k.shown == StampedKind::Shown::Listed)
        return;
    if (k.shown == StampedKind::Shown::Put)
        find<QLineEdit>(screen, QStringLiteral("Text1"))->setText(QString::fromLatin1(k.number));
    else
        retypeBox(screen, "Text1", k.number);
    if (k.shown == StampedKind::Shown::ThenEsc)
        pressKey(find<QLineEdit>(screen, QStringLiteral("Text1")), Qt::Key_Escape);
    settle();
}

// The kinds whose screen deletes the document it shows, by their words above, each with
// the questions its Delete asks (answered Yes).
struct DeletedAfterItsCorrection {
    const char *what;
    int questions;
};
const DeletedAfterItsCorrection kDeletedAfterCorrection[] = {
    {"Voucher No. CRV1", 1},     {"Admission No. 1", 1},     {"Loan No. 1", 1},
    {"Book Return 1", 1},        {"Book Issue 2", 1},        {"Purchase Changed On Another Desktop ???", 1},
    {"Sale Changed On Another Desktop ???", 1},              {"Emp. No. 2", 1},
    {"Leave Plan No 1", 1},      {"Status No 1", 1},         {"Leave Sanction No 1", 1},
    {"Drop-Out No 1", 1},        {"Promotion No 1", 1},      {"Transfer No 1", 1},
    {"S.Attendance No 1", 1},    {"Attendance No 1", 1},     {"Monthly Attendance No 1", 1},
    {"Emp-Work No. 1", 1},
};

// Each kind saved in its turn, as the clerk saves it (the later kinds build on the
// earlier ones); then, the later kinds first (they name the earlier ones' documents),
// each kind whose screen deletes what it shows is shown, corrected and at once deleted
// from the same screen, one desktop alone: the Delete goes through, never refused as
// changed on another desktop (the screen keeps the stamp its own correction left).
TEST_F(StampedSaves, EachKindIsDeletedFromItsScreenRightAfterItsOwnCorrection)
{
    for (const StampedKind &k : kKinds) {
        SCOPED_TRACE(k.menu);
        ASSERT_NE(savedNew(k), nullptr);
        closeAllScreens();
        msgs->clear();
    }
    size_t tried = 0;
    for (auto k = std::rbegin(kKinds); k != std::rend(kKinds); ++k) {
        const auto deleted = std::find_if(std::begin(kDeletedAfterCorrection), std::end(kDeletedAfterCorrection),
                                          [&](const DeletedAfterItsCorrection &d) { return QLatin1String(d.what) == QLatin1String(k->what); });
        if (deleted == std::end(kDeletedAfterCorrection))
            continue;
        SCOPED_TRACE(k->what);
        ++tried;
        QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(k->menu));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        msgs->clear();
        show(screen, *k);
        if (k->acceptMovesOn && k->further)
            k->further(screen, *msgs);
        corrected(screen, *k, k->typed.first);
        msgs->yes();
        if (k->asksToPrintEachSave)
            msgs->no();
        accepted(screen, *k, k->typed.first);
        const QString stored = QString::fromLatin1(k->stored);
        EXPECT_EQ(column(stored), QStringList{QString::fromLatin1(k->typed.first)}) << msgs->texts().join(" | ").toStdString();
        if (k->acceptMovesOn)
            show(screen, *k);
        msgs->clear();
        for (int q = 0; q < deleted->questions; ++q)
            msgs->yes();
        click(find<QPushButton>(screen, QStringLiteral("Command3")));
        settle();
        EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << msgs->texts().join(" | ").toStdString();
        EXPECT_EQ(column(stored), QStringList{}) << msgs->texts().join(" | ").toStdString();
        EXPECT_EQ(msgs->answersLeft(), 0) << msgs->texts().join(" | ").toStdString();
        closeAllScreens();
        msgs->clear();
    }
    EXPECT_EQ(tried, std::size(kDeletedAfterCorrection)) << "a kind of the table is named as no kind above";
}

TEST_F(StampedSaves, EachKindIsCorrectedTwiceInARowAndNeverOverAnotherDesktopsCorrection)
{
    db::Connection other = openSecond();
    for (const StampedKind &k : kKinds) {
        SCOPED_TRACE(k.menu);
        QWidget *screen = savedNew(k);
        ASSERT_NE(screen, nullptr);
        const QString stored = QString::fromLatin1(k.stored);

        const auto showAgain = [&] { show(screen, k); };
        // Shown again, then corrected twice from the same screen without showing it anew
        // (an invoice, which Accept leaves, after a line added first).
        showAgain();
        for (const char *correction : {k.typed.first, k.typed.second}) {
            SCOPED_TRACE(correction);
            const bool first = correction == k.typed.first;
            msgs->clear();
            if (k.acceptMovesOn && !first)
                showAgain();
            if (k.acceptMovesOn && first && k.further)
                k.further(screen, *msgs);
            corrected(screen, k, correction);
            msgs->yes();
            if (k.asksToPrintEachSave)
                msgs->no();
            accepted(screen, k, correction);
            EXPECT_EQ(column(stored), QStringList{QString::fromLatin1(correction)}) << msgs->texts().join(" | ").toStdString();
            EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << msgs->texts().join(" | ").toStdString();
            EXPECT_EQ(msgs->answersLeft(), 0);
            if (k.further && first) {
                msgs->clear();
                if (!k.acceptMovesOn)
                    k.further(screen, *msgs);
                EXPECT_EQ(column(QString::fromLatin1(k.furtherStored)), k.furtherShows)
                    << msgs->texts().join(" | ").toStdString();
                EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << msgs->texts().join(" | ").toStdString();
            }
        }

        // Another desktop corrects it while this screen's question is up: the Accept is
        // refused in the shared words and writes nothing.
        msgs->clear();
        if (k.acceptMovesOn)
            showAgain();
        corrected(screen, k, k.typed.stale);
        const QString what = k.whatNow ? k.whatNow(cnn()) : QString::fromLatin1(k.what);
        QStringList audit;
        msgs->answer(true, [&] {
            other.execScript(QString::fromLatin1(k.otherDesk));
            audit = auditRows();
        });
        accepted(screen, k, k.typed.stale);
        // (after the screen's own "... Not Saved: ", where it says so)
        const bool ownWords = what.contains(QLatin1String("Another Desktop"));
        EXPECT_TRUE(msgs->last().endsWith(ownWords ? what : db::changedOnAnotherDesktop(what)))
            << msgs->texts().join(" | ").toStdString();
        EXPECT_EQ(column(stored), QStringList{QString::fromLatin1(k.typed.otherDesk)});
        EXPECT_EQ(auditRows(), audit) << "nothing of the stale screen is written";
        msgs->clear();
        closeAllScreens();
        msgs->clear();
    }
}

} // namespace
