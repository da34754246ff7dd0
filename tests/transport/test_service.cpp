// Students' bus services through the menu screen and the admission screen's window.

#include "TransportFixture.h"

#include "common/NumberReservation.h"
#include "common/StudentPhoto.h"
#include "db/TakeForChange.h"

#include "support/Widgets.h"
#include "students/ModStudentAdmission.h"
#include "transport/FrmBusService.h"
#include "transport/RegisterTransport.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::transport;
using raridi::test::find;

namespace {

const QString kServiceItem = QStringLiteral("mnuTransportServiceStart(0)");

// Fixture with three stops, two buses and two students. Tests either drive the screen's boxes or
// call the save and delete functions directly, then compare the stored rows through services().
class Services : public test::TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // Charges are stored in hundredths: 45000 is 450.00. GATE lies on the route of bus 1
        // alone, BAZAR on both routes and FAR on neither, which lets the bus list tests tell a
        // filtered list from a full one.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'GATE', 45000), (2, 'BAZAR', 30000), (3, 'FAR', 0);"
            "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (1, 'JH01', 40, 2), (2, 'JH02', 30, 1);"
            "INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (1, 1, 1), (1, 2, 2), (2, 1, 2);"
            "INSERT INTO Admission (Admissionno, Studentname) VALUES (10, 'ASHA'), (11, 'RAVI');"));
        // open() looks the screen up in this registry by its menu item, so the registration has to
        // come first.
        registerTransportScreens(ui::ScreenRegistry::instance());
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(kServiceItem);
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Fills the entry as the clerk would, each lookup resolved by its name.
    static void fill(QWidget *w, const char *student, const char *stop, const char *bus, const char *start,
                     const char *fee)
    {
        // setText replaces the whole content without key events, so an empty string blanks a box
        // left filled by an earlier call. The fee is set after the stop, so the amount passed in
        // is the one that stands even if the stop brought its own charge.
        auto set = [&](const char *name, const char *text) {
            auto *box = find<QLineEdit>(w, name);
            box->setText(QString::fromLatin1(text));
        };
        set("Text9", student);
        set("Text12", stop);
        set("Text4", bus);
        find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText(QString::fromLatin1(start));
        set("Text7", fee);
    }
    // Gives one string per stored service, its columns joined by bars in the order of the SELECT.
    // A service without an end date has an invalid QDate there, which prints as nothing:
    // "1|10|1|1|450.00|01/04/2024||1". The last column is 1 while the service runs and 0 once it
    // is stopped.
    QStringList services()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Admissionno, Busstop, Busserialno, Charge, Fromdate, Todate, "
                                             "Status FROM Busstudent ORDER BY Sno"));
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.money(4).toString(),
                               rs.date(5).qdate().toString(QStringLiteral("dd/MM/yyyy")),
                               rs.date(6).qdate().toString(QStringLiteral("dd/MM/yyyy")), rs.text(7)}
                       .join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(Services, ChecksThenStartStopAndRestart)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    auto *accept = find<QPushButton>(w, "Command2");
    auto *stopOption = find<QRadioButton>(w, "Option2");
    EXPECT_EQ(code->text(), "1");
    EXPECT_FALSE(stopOption->isEnabled()) << "only a stored service can be stopped";
    // One refused entry: the five texts to fill in, the exact message expected and the name of the
    // box that must then have the focus.
    struct Case {
        const char *student, *stop, *bus, *start, *fee, *message, *focus;
    };
    // Each row spoils one box and leaves the others valid, so the message can be blamed on that
    // box. 31/02/2024 has the right shape but is no calendar day, and the last three rows are
    // different spellings of a zero amount.
    const Case cases[] = {
        {"", "GATE", "JH01", "01/04/2024", "450", "Please Enter Student Name !!!", "Text9"},
        {"ASHA", "", "JH01", "01/04/2024", "450", "Please Enter Bus Stop Name !!!", "Text12"},
        {"ASHA", "GATE", "", "01/04/2024", "450", "Please Enter Bus No./Name !!!", "Text4"},
        {"ASHA", "GATE", "JH01", "", "450", "Please Enter Service Start Date !!!", "MaskEdBox2"},
        {"ASHA", "GATE", "JH01", "31/02/2024", "450", "Not A Valid date ???", "MaskEdBox2"},
        {"ASHA", "GATE", "JH01", "01/04/2024", "", "Please Enter Student Transport Fee !!!", "Text7"},
        {"ASHA", "GATE", "JH01", "01/04/2024", "0", "Transport Fee Cannot Be Zero !!!", "Text7"},
        {"ASHA", "GATE", "JH01", "01/04/2024", "00", "Transport Fee Cannot Be Zero !!!", "Text7"},
        {"ASHA", "GATE", "JH01", "01/04/2024", "0.00", "Transport Fee Cannot Be Zero !!!", "Text7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        fill(w, c.student, c.stop, c.bus, c.start, c.fee);
        // Messages of the previous case are dropped first, because the comparison below expects
        // exactly one text.
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, c.focus));
    }
    EXPECT_TRUE(services().isEmpty());

    fill(w, "ASHA", "GATE", "JH01", "01/04/2024", "450");
    msgs->clear();
    // The answer Yes is prepared before the click, since the whole save runs inside the click.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(services(), QStringList{"1|10|1|1|450.00|01/04/2024||1"});
    // After a save the screen moves on to the next free number, the highest stored plus one, here
    // 1 + 1 = 2.
    EXPECT_EQ(code->text(), "2");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(grid->TextMatrix(1, 2), "ASHA");
    EXPECT_EQ(grid->TextMatrix(1, 9), "450.00");

    // Stopped: an end date is needed.
    code->setText(QStringLiteral("1"));
    // Entering a stored number loads that service: the student's name comes back and the stop
    // option, disabled on a new entry, can be chosen.
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "ASHA");
    EXPECT_TRUE(stopOption->isEnabled());
    stopOption->setChecked(true);
    auto *end = find<ui::MaskedDateEdit>(w, "MaskEdBox3");
    // The end date is blanked explicitly so that the refusal depends on nothing the loaded service
    // or the option may have put there.
    end->setText(QString());
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter End Date ???"});
    EXPECT_EQ(test::focused(), end);
    end->setText(QStringLiteral("30/06/2024"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(services(), QStringList{"1|10|1|1|450.00|01/04/2024|30/06/2024|0"});
    // Restarted: the end date stays.
    code->setText(QStringLiteral("1"));
    find<QRadioButton>(w, "Option1")->setChecked(true);
    msgs->yes();
    test::click(accept);
    // Compared with the stopped row just the last column changes, from 0 back to 1.
    EXPECT_EQ(services(), QStringList{"1|10|1|1|450.00|01/04/2024|30/06/2024|1"});
    // One creation and two changes are logged. The nine refused entries and the stop without an
    // end date left no audit row.
    EXPECT_EQ(auditRows(), (QStringList{"Bus Service|1|Created", "Bus Service|1|Modified", "Bus Service|1|Modified"}));
}

// A cleared student box is refused, not saved under the code it held before; a number
// another desktop holds is refused on leaving the box and at Accept.
TEST_F(Services, StaleCodesAndHeldNumbersAreRefused)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    auto *student = find<QLineEdit>(w, "Text9");
    fill(w, "ASHA", "GATE", "JH01", "01/04/2024", "450");
    // resolve() turns the typed name into a code, which Text2 then shows. This gives the screen a
    // real code 10 to forget when the name is cleared next.
    ASSERT_TRUE(ui::LookupBox::of(student)->resolve());
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "10");
    student->clear();
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Student Name !!!"});

    // Plants a reservation as another desktop would hold it: the key is the table name followed by
    // the number, and the refusal quotes the desktop name from Cn.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn, Runid) VALUES ('Busstudent7', 'Busstudent', 'DESK-B', 'other-run')"));
    test::focus(code);
    // The box still shows 1, so without the selection the typed 7 would be added to it instead of
    // replacing it.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("7"));
    msgs->clear();
    test::pressKey(code, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Serial No 7 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), code);
    // The entry is now complete and valid, so the held number is the one reason left for Accept to
    // refuse.
    fill(w, "ASHA", "GATE", "JH01", "01/04/2024", "450");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Serial No 7 Reserved By DESK-B"});
    EXPECT_TRUE(services().isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
}

// The bus list offers only the buses whose route passes the stop; a stop chosen from
// the list brings its charge, a list closed on an empty box leaves the fee alone.
// A bus service screen left standing over service N (desktop B) while desktop A deletes
// it and saves another student's service under the number it is offered again (the
// highest plus one): B's Accept and B's Delete are refused in words, and the other
// student's service stands as saved (the demand bills charge it).
TEST_F(Services, AStaleScreenNeverWritesOverTheServiceSavedUnderItsNumberAgain)
{
    // Tells which number a new service would get. The reservation is released at once, so asking
    // does not use the number up and a later call can return the same one. A failed reservation
    // shows up as "0".
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Busstudent"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("Busstudent"), QString::number(n), cnn());
        return QString::number(n);
    };
    // Builds an entry without the screen, so the codes and names its lookups would supply are
    // passed in together. The stamp is not set here; a correction must add the one it loaded.
    const auto entry = [](const QString &number, const char *student, const char *stop, const char *stopName,
                          const char *bus, const char *busName, const char *fee) {
        ServiceEntry e;
        e.number = number;
        e.admissionNo = QString::fromLatin1(student);
        e.stopCode = QString::fromLatin1(stop);
        e.stopName = QString::fromLatin1(stopName);
        e.busCode = QString::fromLatin1(bus);
        e.busName = QString::fromLatin1(busName);
        e.charge = QString::fromLatin1(fee);
        e.fromDate = QStringLiteral("01/04/2024");
        return e;
    };
    const QString number = offer();
    // The last argument is true for a new service and false for a correction of a stored one.
    ASSERT_EQ(saveService(cnn(), entry(number, "10", "1", "GATE", "1", "JH01", "450"), true).status,
              masters::SaveOutcome::Saved);
    // The second connection plays desktop B. What it loads must be read before the deletion below,
    // because the point is that B goes on holding the stamp of a service that is gone.
    db::Connection b = openSecond();
    const std::optional<ServiceRecord> shownOnB = findService(b, number);
    ASSERT_TRUE(shownOnB);
    EXPECT_GT(shownOnB->stamp, 0) << "a saved service bears a stamp";
    ASSERT_EQ(deleteService(cnn(), number, findService(cnn(), number)->stamp).status, masters::DeleteOutcome::Deleted);
    // If another number were offered, the old and new service would not collide and the rest of
    // the test would prove nothing.
    ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
    ASSERT_EQ(saveService(cnn(), entry(number, "11", "2", "BAZAR", "2", "JH02", "300"), true).status,
              masters::SaveOutcome::Saved);
    const QString told = db::changedOnAnotherDesktop(QStringLiteral("Bus Service %1").arg(number));
    // The row that must survive both attempts is the second student's: student 11, stop 2, bus 2,
    // 300.00.
    const QStringList stands{number + QStringLiteral("|11|2|2|300.00|01/04/2024||1")};
    // B's Accept: a rupee less on what it loaded.
    ServiceEntry corrected = entry(number, "10", "1", "GATE", "1", "JH01", "449");
    // The number matches a stored service again, but this stamp belongs to the deleted one. The
    // stamp is what tells the two apart.
    corrected.stamp = shownOnB->stamp;
    const masters::SaveOutcome accepted = saveService(b, corrected, false);
    EXPECT_EQ(accepted.status, masters::SaveOutcome::Refused);
    EXPECT_EQ(accepted.refusal.message, told);
    EXPECT_EQ(services(), stands);
    // A stale deletion is reported with the status InUse, so the message is what distinguishes it
    // from a service that is really in use.
    const masters::DeleteOutcome deleted = deleteService(b, number, shownOnB->stamp);
    EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(deleted.message, told);
    EXPECT_EQ(services(), stands);
    // A screen showing the new service corrects it.
    ServiceEntry again = entry(number, "11", "2", "BAZAR", "2", "JH02", "299");
    // Same connection and same number, but with a freshly read stamp: the save now goes through,
    // which shows that the refusals came from the stamp and not from the second desktop.
    again.stamp = findService(b, number)->stamp;
    EXPECT_EQ(saveService(b, again, false).status, masters::SaveOutcome::Saved);
}

TEST_F(Services, StopAndBusLists)
{
    QWidget *w = open();
    auto *stop = find<QLineEdit>(w, "Text12");
    auto *bus = find<QLineEdit>(w, "Text4");
    auto *fee = find<QLineEdit>(w, "Text7");
    // 123.00 is the charge of no stop, so a fee that was overwritten would be noticed.
    fee->setText(QStringLiteral("123.00"));
    test::focus(stop);
    // The key press does not return until the list is closed, so the second function has to work
    // the list while it is open.
    withModal([&] { test::pressKey(stop, Qt::Key_Return); },
              [&](QWidget *list) { test::pressKey(list->findChild<ui::FlexGrid *>(), Qt::Key_Escape); });
    EXPECT_EQ(fee->text(), "123.00") << "a cancelled list on an empty box";
    QStringList offered;
    withModal([&] { test::pressKey(stop, Qt::Key_Return); },
              [&](QWidget *list) {
                  auto *g = list->findChild<ui::FlexGrid *>();
                  // Row 0 holds the headings; the data starts at row 1.
                  for (int r = 1; r < g->Rows(); ++r)
                      offered << g->TextMatrix(r, 0);
                  // Over a blank box the list stands on no line: Down stands on BAZAR, the first.
                  test::pressKey(g, Qt::Key_Down);
                  test::pressKey(g, Qt::Key_Return);
              });
    // The stops come by name, not by number (that would be GATE, BAZAR, FAR). FAR is offered
    // although no bus goes there.
    EXPECT_EQ(offered, (QStringList{"BAZAR", "FAR", "GATE"}));
    EXPECT_EQ(stop->text(), "BAZAR");
    // The charge of 30000 hundredths has replaced the 123.00.
    EXPECT_EQ(fee->text(), "300.00");
    QStringList buses;
    test::focus(bus);
    withModal([&] { test::pressKey(bus, Qt::Key_Return); },
              [&](QWidget *list) {
                  auto *g = list->findChild<ui::FlexGrid *>();
                  for (int r = 1; r < g->Rows(); ++r)
                      buses << g->TextMatrix(r, 0);
                  test::pressKey(g, Qt::Key_Escape);
              });
    // BAZAR is the chosen stop and lies on both routes.
    EXPECT_EQ(buses, (QStringList{"JH01", "JH02"}));
    stop->setText(QStringLiteral("GATE"));
    // Setting the text alone does not settle which stop code is meant; resolving it makes GATE the
    // stop the next bus list is filtered by.
    ASSERT_TRUE(ui::LookupBox::of(stop)->resolve());
    // The list is filled by appending, so the two buses of the first round must go before the
    // second.
    buses.clear();
    withModal([&] { test::pressKey(bus, Qt::Key_Return); },
              [&](QWidget *list) {
                  auto *g = list->findChild<ui::FlexGrid *>();
                  for (int r = 1; r < g->Rows(); ++r)
                      buses << g->TextMatrix(r, 0);
                  test::pressKey(g, Qt::Key_Escape);
              });
    EXPECT_EQ(buses, QStringList{"JH01"});
}

// The student list: twelve columns in name order; the chosen student's name, details
// and photo.
TEST_F(Services, StudentListAndPhoto)
{
    // By admission date the student numbered 11 would come before 10, so the expected order cannot
    // come from the dates. The added student has no date and is left out of the list, where by
    // name she would stand first.
    cnn().execScript(QStringLiteral(
        "UPDATE Admission SET Admissiondate = '2024-04-01', Fathername = 'MOHAN', Registrationno = 'R-11' "
        "WHERE Admissionno = 11;"
        "UPDATE Admission SET Admissiondate = '2024-04-02' WHERE Admissionno = 10;"
        "INSERT INTO Admission (Admissionno, Studentname) VALUES (12, 'AARTI');")); // no admission date
    // The picture is drawn and encoded as PNG in memory, so the test needs no image file.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    ASSERT_TRUE(common::SaveStudentPhotoBytes(QStringLiteral("11"), png, cnn()));
    QWidget *w = open();
    auto *student = find<QLineEdit>(w, "Text9");
    auto *photo = find<QLabel>(w, "Image2");
    test::focus(student);
    QStringList headings, names;
    withModal([&] { test::pressKey(student, Qt::Key_Return); },
              [&](QWidget *list) {
                  EXPECT_EQ(list->objectName(), "FrmMultiColSelection");
                  auto *g = list->findChild<ui::FlexGrid *>();
                  for (int c = 0; c < g->Cols(); ++c)
                      headings << g->TextMatrix(0, c);
                  for (int r = 1; r < g->Rows(); ++r)
                      names << g->TextMatrix(r, 3);
                  // The row is found by name rather than by a fixed position, and Return then
                  // takes the current row.
                  for (int r = 1; r < g->Rows(); ++r)
                      if (g->TextMatrix(r, 3) == QLatin1String("RAVI"))
                          g->setRow(r);
                  test::pressKey(g, Qt::Key_Return);
              });
    EXPECT_EQ(headings, (QStringList{"ADM NO", "ADM DATE", "REGD NO", "STUDENT NAME", "CLASS", "SECTION", "ROLL NO",
                                     "FATHER NAME", "CITY", "STATE", "SESSION", "MEDIUM"}));
    EXPECT_EQ(names, (QStringList{"ASHA", "RAVI"}));
    EXPECT_EQ(student->text(), "RAVI");
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "11");
    EXPECT_EQ(w->focusWidget(), find<QWidget>(w, "Text12"));
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "MOHAN");
    EXPECT_EQ(find<QLabel>(w, "Label11")->text(), "R-11");
    EXPECT_FALSE(photo->pixmap().isNull());
    // Another student without a photo clears it.
    student->setText(QStringLiteral("ASHA"));
    ASSERT_TRUE(ui::LookupBox::of(student)->resolve());
    // Student 10 has neither a photo nor a father's name, so an empty picture and label show that
    // the details of the student before were cleared.
    EXPECT_TRUE(photo->pixmap().isNull());
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "");
}

// The admission screen's window: a new service for the student, the stored one next
// time; a delete keeps the window on the same student.
TEST_F(Services, AdmissionWindowThroughItsOpener)
{
    QWidget host;
    test::showWindow(&host);
    // Opens the window for student 10, lets drive work it, and returns the record the opener hands
    // back once the window is closed. drive must therefore close the window, by saving or
    // directly.
    auto run = [&](const std::function<void(QWidget *)> &drive) {
        students::ServiceRecord kept;
        withModal([&] { kept = OpenStudentBusService(QStringLiteral("10"), &host); },
                  drive);
        return kept;
    };
    students::ServiceRecord kept = run([&](QWidget *win) {
        EXPECT_EQ(win->objectName(), "FrmBusService");
        EXPECT_EQ(find<QLineEdit>(win, "Text1")->text(), "1");
        EXPECT_EQ(find<QLineEdit>(win, "Text2")->text(), "10");
        EXPECT_FALSE(find<QRadioButton>(win, "Option2")->isEnabled());
        // The name box gets an empty text, yet the service is stored for student 10: here the
        // student comes from the number given to the opener, already shown in Text2.
        fill(win, "", "GATE", "JH01", "01/04/2024", "450");
        msgs->yes();
        test::click(find<QPushButton>(win, "Command2"));
        EXPECT_FALSE(win->isVisible()) << "a save closes the window";
    });
    // The opener reports the service as saved, so number and charge agree with the stored row.
    EXPECT_EQ(kept.number, 1);
    EXPECT_EQ(kept.charge.toString(), "450.00");
    EXPECT_EQ(services(), QStringList{"1|10|1|1|450.00|01/04/2024||1"});

    kept = run([&](QWidget *win) {
        EXPECT_EQ(find<QLineEdit>(win, "Text1")->text(), "1");
        EXPECT_EQ(find<QLineEdit>(win, "Text12")->text(), "GATE");
        // 40 is the number of seats stored for bus JH01.
        EXPECT_EQ(find<QLabel>(win, "Label13")->text(), "40");
        EXPECT_EQ(find<QLabel>(win, "Label15")->text(), "1");
        msgs->yes();
        test::click(find<QPushButton>(win, "Command3"));
        // After the deletion nothing is stored, so 1 is the next number again. The student stays
        // and the stop is blank, ready for a new entry.
        EXPECT_EQ(find<QLineEdit>(win, "Text1")->text(), "1");
        EXPECT_EQ(find<QLineEdit>(win, "Text2")->text(), "10");
        EXPECT_TRUE(find<QLineEdit>(win, "Text12")->text().isEmpty());
        // Unlike a save, a deletion leaves the window open, so it has to be closed here for the
        // opener to return.
        win->close();
    });
    // Number 0 tells the caller that the student has no service.
    EXPECT_EQ(kept.number, 0);
    EXPECT_TRUE(services().isEmpty());
    EXPECT_EQ(recycled(), QStringList{"Busstudent|1|BUS SERVICE"});
    // XXX holds the number reservations. The window took one for the new entry after the deletion,
    // and closing it must give that back.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

} // namespace

#include <QClipboard>

namespace {

// The transport fee is read strictly: what is no amount is refused with the program's
// words, the focus stays in the box and nothing is saved; it is never read as the number
// it begins with.
TEST_F(Services, TheFeeRefusesWhatIsNoAmount)
{
    QWidget *w = open();
    auto *accept = find<QPushButton>(w, "Command2");
    fill(w, "ASHA", "GATE", "JH01", "01/04/2024", "");
    auto *fee = find<QLineEdit>(w, "Text7");
    // Each text starts with digits a lenient reader would accept: "12-5" could pass as 12, "2abc"
    // as 2 and "1,500.00" as 1.
    const struct {
        const char *text;
        bool pasted; // the box takes digits, "." and "-" from the keyboard
    } cases[] = {{"12-5", false}, {"1e5", true}, {"2abc", true}, {"1,500.00", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        test::focus(fee);
        fee->selectAll();
        fee->del();
        if (c.pasted) {
            // Letters and commas would be dropped if typed, so these texts enter by the clipboard.
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            fee->paste();
        } else {
            QTest::keyClicks(fee, QString::fromLatin1(c.text));
        }
        // Makes sure the text arrived unchanged; otherwise the refusal below would be about some
        // other text.
        ASSERT_EQ(fee->text(), QString::fromLatin1(c.text));
        msgs->clear();
        test::click(accept);
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Fee Charge: \"%1\" is not a valid amount.").arg(QString::fromLatin1(c.text))});
        EXPECT_EQ(test::focused(), fee);
        EXPECT_TRUE(services().isEmpty());
    }
    fee->clear();
    // The other boxes have kept their values through the refusals, so a proper amount is enough to
    // save. A single decimal is read as tenths: 1500.5 is stored as 1500.50.
    QTest::keyClicks(fee, QStringLiteral("1500.5"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(services(), QStringList{"1|10|1|1|1500.50|01/04/2024||1"});
}

// The pupil beside her bus service: a service saved for her keeps her, her deletion refused
// in words that name it; once she is deleted (since the screen listed her), a service for
// her is refused in words that name her and nothing is written.
TEST_F(Services, APupilIsKeptByHerServiceAndADeletedOneIsGivenNone)
{
    // Deletes a student through the admission code itself, so its own check for services in use is
    // what gets tested. Just the number is filled in.
    const auto deletePupil = [&](qint64 pupil) {
        students::AdmissionScreen screen;
        screen.admissionNo = QString::number(pupil);
        return students::DeleteAdmissionRecord(cnn(), screen);
    };
    // The cases share one database and depend on their order. The first leaves service 1 for
    // student 10; the second writes nothing, so the same single row "1|10" is expected after both.
    const struct {
        qint64 pupil;
        const char *name;
        bool deletedFirst;
        const char *refusal; // of the save, else of the deletion after it
        const char *stored;  // the services then stored
    } cases[] = {
        {10, "ASHA", false, "Student Admission In Use By Bus Service Record, Delete Not Allowed ???", "1|10"},
        {11, "RAVI", true, "Student RAVI was deleted on another desktop meanwhile ???", "1|10"},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deletedFirst) {
            ASSERT_EQ(deletePupil(c.pupil).status, students::AdmissionOutcome::Done);
        }
        ServiceEntry e;
        // Gives 1 and then 2, so the second save cannot be refused for a number already taken.
        e.number = QString::number(++number);
        e.admissionNo = QString::number(c.pupil);
        // The student's row is gone in the second case, but the refusal must still name the
        // student, so the entry carries the name along with the number.
        e.studentName = QString::fromLatin1(c.name);
        e.stopCode = QStringLiteral("1");
        e.stopName = QStringLiteral("GATE");
        e.busCode = QStringLiteral("1");
        e.busName = QStringLiteral("JH01");
        e.charge = QStringLiteral("450");
        e.fromDate = QStringLiteral("01/04/2024");
        const masters::SaveOutcome saved = saveService(cnn(), e, true);
        if (c.deletedFirst) {
            EXPECT_EQ(saved.status, masters::SaveOutcome::Refused);
            EXPECT_EQ(saved.refusal.message, QString::fromLatin1(c.refusal));
        } else {
            // The deletion below can be refused for the right reason only if the service was
            // really stored, so a failed save ends the test here.
            ASSERT_EQ(saved.status, masters::SaveOutcome::Saved) << saved.refusal.message.toStdString();
            const students::AdmissionOutcome out = deletePupil(c.pupil);
            EXPECT_EQ(out.status, students::AdmissionOutcome::Refused);
            EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.refusal));
            // A refusal in words is not enough: the student's row must still be there.
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = ?"), {c.pupil}).toInt(), 1);
        }
        EXPECT_EQ(column(QStringLiteral("SELECT Sno || '|' || Admissionno FROM Busstudent ORDER BY Sno")),
                  QStringList{QString::fromLatin1(c.stored)});
    }
}

} // namespace
