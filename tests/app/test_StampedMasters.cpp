// The masters a clerk corrects on a Modify screen that keep a stamp of their last change,
// each opened from its menu item in the main window over a stored entry: corrected twice in
// a row from the same screen (both go through: the screen keeps the stamp its own save
// left, or shows the entry anew where Accept moves it on), then corrected once more while
// another desktop saves a correction of its own between the showing and the Accept
// (refused in the shared words, nothing of the stale screen written). Their Delete likewise
// deletes only the entry as the screen showed it or as its own save left it.

#include "EntryAccepts.h"
#include "app/YearAtTheMainWindow.h"
#include "support/ClerkFixture.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "db/TakeForChange.h"
#include "messages/FrmNotice.h"
#include "shell/FrmMainRaridi.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

struct StampedMaster;

class StampedMasters : public YearAtTheMainWindow {
protected:
    // Shows the stored entry on `screen`, corrects it twice in a row, then once while
    // `other` saves a correction of its own under the screen's question.
    void correctTwiceThenBesideAnother(QWidget *screen, const StampedMaster &k, db::Connection &other);
    // Shows the stored entry and corrects it, deletes it while `other` saves a correction
    // of its own under the Delete question, then corrects it again and deletes it.
    void deleteBesideAnotherThenAfterOwnSave(QWidget *screen, const StampedMaster &k, db::Connection &other);
    // Each kind of the table, its rows stored, opened from its menu item: `steps` run on
    // its screen (inside it, for one its menu item runs as a modal window).
    void onEachKind(const std::function<void(QWidget *screen, const StampedMaster &k)> &steps);
};

struct StampedMaster {
    const char *what; // the entry as the shared refusal names it
    const char *menu;
    const char *rows;      // the stored entry (and what it names), unless an earlier kind made it
    const char *number;    // its number, typed into Text1 to show it
    const char *box;       // the box each correction retypes
    const char *stored;    // what that box is stored as
    const char *otherDesk; // another desktop's correction of the same entry
    // Accept moves the screen on to a new entry: the stored one is shown again before each
    // correction.
    bool acceptMovesOn = false;
    bool modal = false; // its menu item runs it as a modal window
    // The number put whole into its box, as a pick from its list puts it (a number that
    // begins with its type's prefix, which the box's keys do not type).
    bool numberPut = false;
    bool deleteAsksTwice = false; // its Delete asks "Are you Sure ?" a second time
};

const StampedMaster kMasters[] = {
    {"Party No. 900", "mnuAccountmastercreation(0)",
     "INSERT INTO Party (Pcode, Pname, Address1, Acctype, Cropening, Dropening) "
     "VALUES (900, 'CITY STATIONERS', 'MAIN ROAD', 5, 0, 0)",
     "900", "Text3", "SELECT upper(Address1) FROM Party WHERE Pcode = 900",
     "UPDATE Party SET Address1 = 'OTHER DESK', Acctype = 8 WHERE Pcode = 900"},
    {"Voucher Type 40", "mnuAccountmastercreation(2)",
     "INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype) VALUES (40, 'PETTY CASH', 2, 'PTY', 1, 1);"
     "INSERT INTO Vchdrdetail (Sno, Account) VALUES (40, 8)",
     "40", "Text2", "SELECT upper(Vchname) FROM Vchtype WHERE Sno = 40",
     "UPDATE Vchtype SET Vchname = 'OTHER DESK', Prefix = 'OTH' WHERE Sno = 40", true},
    {"Fee Structure No 3", "mnuMreceipt(6)",
     "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (910, 'TUITION FEE', 6);"
     "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
     "INSERT INTO Classfeestruct (Sno, Class, Feemonth, Nitems, Gross, Remarks) VALUES (3, 1, 0, 1, 50000, 'AS AGREED');"
     "INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (3, 910, 50000)",
     "3", "Text2", "SELECT upper(Remarks) FROM Classfeestruct WHERE Sno = 3",
     "UPDATE Classfeestruct SET Remarks = 'OTHER DESK', Gross = 90000 WHERE Sno = 3"},
    {"Fee Structure No 4", "mnuMreceipt(7)",
     "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (911, 'ADMISSION FEE', 6);"
     "INSERT INTO Admfeestruct (Sno, Class, Nitems, Gross, Remarks) VALUES (4, 0, 1, 100000, 'AS AGREED');"
     "INSERT INTO Admfeestructdetail (Sno, Feeno, Amount) VALUES (4, 911, 100000)",
     "4", "Text2", "SELECT upper(Remarks) FROM Admfeestruct WHERE Sno = 4",
     "UPDATE Admfeestruct SET Remarks = 'OTHER DESK', Gross = 90000 WHERE Sno = 4"},
    {"Product No. 5", "mnuStockMasterCreation(0)",
     "INSERT INTO Product (Pno1, Pname, PRate, Type) VALUES (5, 'CHALK BOX', 2500, 1)",
     "5", "Text2", "SELECT upper(Pname) FROM Product WHERE Pno1 = 5",
     "UPDATE Product SET Pname = 'OTHER DESK', PRate = 9900 WHERE Pno1 = 5", true, true},
    // The code-and-name masters, one window for all.
    {"Account Group No. 30", "mnuAccountmastercreation(1)",
     "INSERT INTO AccountGroup (Groupno, Groupname) VALUES (30, 'PREPAID EXPENSES')",
     "30", "Text2", "SELECT upper(Groupname) FROM AccountGroup WHERE Groupno = 30",
     "UPDATE AccountGroup SET Groupname = 'OTHER DESK' WHERE Groupno = 30"},
    {"Class No. 7", "mnuStudentMastercreation(0)", "INSERT INTO Class (Classcode, Class) VALUES (7, 'VII')",
     "7", "Text2", "SELECT upper(Class) FROM Class WHERE Classcode = 7",
     "UPDATE Class SET Class = 'OTHER DESK' WHERE Classcode = 7"},
    {"City No. 8", "mnuStudentMastercreation(4)",
     "INSERT INTO State (StateCode, State) VALUES (1, 'KERALA');"
     "INSERT INTO City (Citycode, City, State) VALUES (8, 'KOCHI', 1)",
     "8", "Text2", "SELECT upper(City) FROM City WHERE Citycode = 8",
     "UPDATE City SET City = 'OTHER DESK' WHERE Citycode = 8"},
    {"Bus Stop No. 6", "mnuTransportMasterCreation(1)",
     "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (6, 'MARKET', 30000)",
     "6", "Text2", "SELECT upper(Busstop) FROM Busstop WHERE Busstopno = 6",
     "UPDATE Busstop SET Busstop = 'OTHER DESK', Charge = 45000 WHERE Busstopno = 6"},
    {"Room No. 2", "mnuHostalMasterCreation(1)",
     "INSERT INTO Hostal (Hostalno, Hostalname, RoomCharges) VALUES (1, 'TAGORE HOUSE', 500000);"
     "INSERT INTO Room (Roomno, Roomname, Hostalno, Location, Charge) VALUES (2, 'R-2', 1, 'FIRST FLOOR', 500000)",
     "2", "Text2", "SELECT upper(Roomname) FROM Room WHERE Roomno = 2",
     "UPDATE Room SET Roomname = 'OTHER DESK', Charge = 650000 WHERE Roomno = 2"},
    {"Hostal No. 1", "mnuHostalMasterCreation(0)", "", "1", "Text2",
     "SELECT upper(Hostalname) FROM Hostal WHERE Hostalno = 1",
     "UPDATE Hostal SET Hostalname = 'OTHER DESK', RoomCharges = 650000 WHERE Hostalno = 1"},
    {"Fee Month No. 4", "mnuFeeMasterCreation(1)",
     "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (4, 'JULY', '2024-07-01', '2024-07-31')",
     "4", "Text2", "SELECT upper(FeeMonthname) FROM FeeMonth WHERE FeeMonthno = 4",
     "UPDATE FeeMonth SET FeeMonthname = 'OTHER DESK', Todate = '2024-07-30' WHERE FeeMonthno = 4"},
    {"Work Month No. 2", "mnuEmpMastercreation(3)",
     "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, Workingdays) "
     "VALUES (2, 'JUNE', '2024-06-01', '2024-06-30', 30, 5, 0, 25)",
     "2", "Text2", "SELECT upper(Workmonth) FROM Workmonth WHERE Workmonthno = 2",
     "UPDATE Workmonth SET Workmonth = 'OTHER DESK', Holidays = 1, Workingdays = 24 WHERE Workmonthno = 2"},
    {"Book No. 3", "mnuLibMastercreation(0)",
     "INSERT INTO Product (Pno1, Pname, Type) VALUES (31, 'GODAN', 2);"
     "INSERT INTO Bookmaster (Bookserialno, Title, Pno1) VALUES (3, 'GODAN', 31)",
     "3", "Text3", "SELECT upper(Isbnno) FROM Bookmaster WHERE Bookserialno = 3",
     "UPDATE Bookmaster SET Isbnno = 'OTHER DESK', edition = 'SECOND' WHERE Bookserialno = 3"},
    {"Author No. 4", "mnuLibMastercreation(1)", "INSERT INTO Author (Authorno, Authorname) VALUES (4, 'PREMCHAND')",
     "4", "Text2", "SELECT upper(Authorname) FROM Author WHERE Authorno = 4",
     "UPDATE Author SET Authorname = 'OTHER DESK', City = 'VARANASI' WHERE Authorno = 4"},
    {"Holiday No. 5", "mnusholidays(0)",
     "INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (5, 'ONAM', '2024-09-14', '2024-09-16', 3)",
     "5", "Text2", "SELECT upper(Remarks) FROM Holiday WHERE Sno = 5",
     "UPDATE Holiday SET Remarks = 'OTHER DESK', Todate = '2024-09-17', Totaldays = 4 WHERE Sno = 5", true, true},
    // (on the bus stop above)
    {"Bus No. 2", "mnuTransportMasterCreation(0)",
     "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (2, 'KL-07-1234', 40, 1);"
     "INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (2, 1, 6)",
     "2", "Text2", "SELECT upper(Busno) FROM Busmaster WHERE Busserialno = 2",
     "UPDATE Busmaster SET Busno = 'OTHER DESK', Seats = 52 WHERE Busserialno = 2", true},
    // The exam masters (exam timings, class periods and questions: test_StampedExams.cpp).
    {"Exam No. 3", "mnuExammastercreation(0)",
     "INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (1, 'TERM');"
     "INSERT INTO Exam (Examno, Examname, Examgroupno, Shortname, Wtgper) VALUES (3, 'HALF YEARLY', 1, 'HY', 40)",
     "3", "Text2", "SELECT upper(Examname) FROM Exam WHERE Examno = 3",
     "UPDATE Exam SET Examname = 'OTHER DESK', Wtgper = 60 WHERE Examno = 3"},
    {"Grade No. 2", "mnuExammastercreation(7)",
     "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection) "
     "VALUES (2, 'A1', 91, 100, 10, 0, 0)",
     "2", "Text2", "SELECT upper(Gradename) FROM Grade WHERE Gradeno = 2",
     "UPDATE Grade SET Gradename = 'OTHER DESK', Mingradeper = 81 WHERE Gradeno = 2"},
    {"Descriptive Indicator No. 3", "mnuExammastercreation(9)",
     "INSERT INTO DIndicator (DIndicatorno, DIndicatorname, gradepoint) VALUES (3, 'READS FLUENTLY', 4)",
     "3", "Text2", "SELECT upper(DIndicatorname) FROM DIndicator WHERE DIndicatorno = 3",
     "UPDATE DIndicator SET DIndicatorname = 'OTHER DESK', gradepoint = 3 WHERE DIndicatorno = 3"},
    {"Regular Test No. 4", "mnuExammastercreation(11)",
     "INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (4, 'UNIT TEST 1', 3)",
     "4", "Text2", "SELECT upper(RegularTestName) FROM RegularTest WHERE RegularTestno = 4",
     "UPDATE RegularTest SET RegularTestName = 'OTHER DESK' WHERE RegularTestno = 4"},
    {"Subject No. 5", "mnuExammastercreation(3)",
     "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection, Nonteaching) VALUES (5, 'SCIENCE', 0, 0, 0);"
     "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (5, 3, 80, 27, 40)",
     "5", "Text2", "SELECT upper(Subname) FROM Subject WHERE Subcode = 5",
     "UPDATE Subject SET Subname = 'OTHER DESK', Remarks = 'THEORY' WHERE Subcode = 5", true},
    // Masters (deletes as shown): a publisher, on the author's window of its own menu item.
    {"Publisher No. 6", "mnuLibMastercreation(2)", "INSERT INTO Publisher (Publisherno, Publishername) VALUES (6, 'RAJKAMAL')",
     "6", "Text2", "SELECT upper(Publishername) FROM Publisher WHERE Publisherno = 6",
     "UPDATE Publisher SET Publishername = 'OTHER DESK', City = 'DELHI' WHERE Publisherno = 6"},
    // Staff and messages: the attendance types, the notice types, the letters and the
    // reminder messages (a reminder's text box retyped).
    {"Attendance Type No. 50", "mnuEmpMastercreation(0)",
     "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES (50, 'L', 'SICK LEAVE', 'SL', 1)",
     "50", "Text2", "SELECT upper(Attendancetype) FROM AttendanceType WHERE Sno = 50",
     "UPDATE AttendanceType SET Attendancetype = 'OTHER DESK', CountDays = 0.5 WHERE Sno = 50"},
    {"Notice/Certificate-Type No. 6", "mnuMiscmasterCreation(1)",
     "INSERT INTO NoticeType (Sno, Sname, Prefix, Startno) VALUES (6, 'TRANSFER CERTIFICATE', 'TC', 1)",
     "6", "Text2", "SELECT upper(Sname) FROM NoticeType WHERE Sno = 6",
     "UPDATE NoticeType SET Sname = 'OTHER DESK', Prefix = 'OD' WHERE Sno = 6"},
    {"Letter No. 7", "mnuMiscmasterCreation(2)",
     "INSERT INTO LetterMaster (Sno, Sname, Subject) VALUES (7, 'FEE REMINDER', 'FEES DUE')",
     "7", "Text2", "SELECT upper(Sname) FROM LetterMaster WHERE Sno = 7",
     "UPDATE LetterMaster SET Sname = 'OTHER DESK', Para1 = 'PLEASE PAY' WHERE Sno = 7"},
    {"Reminder Message No. 8", "mnuremmessage(0)",
     "INSERT INTO RemMessage (Sno, Msgdate, MSGType, MSG) VALUES (8, '2024-06-20', 'R', 'PTA MEETING')",
     "8", "Text2", "SELECT upper(MSG) FROM RemMessage WHERE Sno = 8",
     "UPDATE RemMessage SET MSG = 'OTHER DESK', Msgdate = '2024-06-21' WHERE Sno = 8", false, true, false, true},
};

std::string joined(const QStringList &texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// A box retyped: a one-line box, or a text box (a reminder's message) by the same keys.
void retypeCorrection(QWidget *screen, const char *name, const char *text)
{
    if (auto *t = screen->findChild<QPlainTextEdit *>(QString::fromLatin1(name))) {
        focus(t);
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, QString::fromLatin1(text));
        return;
    }
    retypeBox(screen, name, text);
}

void pressAccept(QWidget *screen)
{
    click(find<QPushButton>(screen, QStringLiteral("Command2")));
    settle();
}

void StampedMasters::correctTwiceThenBesideAnother(QWidget *screen, const StampedMaster &k, db::Connection &other)
{
    const QString stored = QString::fromLatin1(k.stored);
    const QPointer<QWidget> open = screen; // each step on the screen still open
    const auto show = [&] {
        if (k.numberPut)
            find<QLineEdit>(screen, QStringLiteral("Text1"))->setText(QString::fromLatin1(k.number));
        else
            retypeBox(screen, "Text1", k.number);
        settle();
    };
    show();
    for (const char *correction : {"FIRST CORRECTION", "SECOND CORRECTION"}) {
        SCOPED_TRACE(correction);
        msgs->clear();
        ASSERT_TRUE(open) << joined(msgs->texts());
        if (k.acceptMovesOn && QLatin1String(correction) != QLatin1String("FIRST CORRECTION"))
            show();
        retypeCorrection(screen, k.box, correction);
        msgs->yes();
        pressAccept(screen);
        EXPECT_EQ(joined(column(stored)), correction) << joined(msgs->texts());
        EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
        EXPECT_EQ(msgs->answersLeft(), 0) << joined(msgs->texts());
    }

    // Another desktop corrects it while this screen's question is up: the Accept is
    // refused in the shared words and writes nothing.
    msgs->clear();
    ASSERT_TRUE(open) << joined(msgs->texts());
    if (k.acceptMovesOn)
        show();
    retypeCorrection(screen, k.box, "STALE CORRECTION");
    QStringList audit;
    msgs->answer(true, [&] {
        other.exec(QString::fromLatin1(k.otherDesk));
        audit = auditRows();
    });
    pressAccept(screen);
    EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what)))) << joined(msgs->texts());
    EXPECT_EQ(joined(column(stored)), "OTHER DESK");
    EXPECT_EQ(joined(auditRows()), joined(audit)) << "nothing of the stale screen is written";
    msgs->clear();
}

void StampedMasters::onEachKind(const std::function<void(QWidget *screen, const StampedMaster &k)> &steps)
{
    for (const StampedMaster &k : kMasters) {
        SCOPED_TRACE(k.menu);
        if (*k.rows)
            cnn().execScript(QString::fromLatin1(k.rows));
        msgs->clear();
        if (k.modal) { // its menu item runs it as a modal window: the steps run inside it
            bool ran = false;
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                steps(modal, k);
                ran = true;
                qobject_cast<QDialog *>(modal)->reject();
            });
            chooseMenuItem(main_, QString::fromLatin1(k.menu));
            EXPECT_TRUE(ran);
        } else {
            QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(k.menu));
            ASSERT_NE(screen, nullptr) << joined(msgs->texts());
            steps(screen, k);
        }
        closeAllScreens();
        msgs->clear();
    }
}

TEST_F(StampedMasters, EachIsCorrectedTwiceInARowAndNeverOverAnotherDesktopsCorrection)
{
    db::Connection other = openSecond();
    onEachKind([&](QWidget *screen, const StampedMaster &k) { correctTwiceThenBesideAnother(screen, k, other); });
}

// ---- Delete ---------------------------------------------------------------------------
//
// The kinds whose Delete takes only the entry its screen showed (by their menu items): the
// entry another desktop corrected since is refused in the shared words and nothing is
// deleted; the screen's own save just before does not stand in the way.
// (masters, transport, hostel, library, accounts, stock, fee and work months)
const char *const kDeletedAsShown[] = {
    "mnuAccountmastercreation(0)",   "mnuAccountmastercreation(2)",  "mnuMreceipt(6)",
    "mnuMreceipt(7)",                "mnuStockMasterCreation(0)",    "mnuAccountmastercreation(1)",
    "mnuStudentMastercreation(0)",   "mnuStudentMastercreation(4)",  "mnuTransportMasterCreation(1)",
    "mnuHostalMasterCreation(1)",    "mnuHostalMasterCreation(0)",   "mnuFeeMasterCreation(1)",
    "mnuEmpMastercreation(3)",       "mnuLibMastercreation(0)",      "mnuLibMastercreation(1)",
    "mnusholidays(0)",               "mnuTransportMasterCreation(0)", "mnuLibMastercreation(2)",
    "mnuEmpMastercreation(0)",       "mnuMiscmasterCreation(1)",     "mnuMiscmasterCreation(2)",
    "mnuremmessage(0)",
};

bool deletedAsShown(const StampedMaster &k)
{
    return std::any_of(std::begin(kDeletedAsShown), std::end(kDeletedAsShown),
                       [&](const char *menu) { return QLatin1String(menu) == QLatin1String(k.menu); });
}

void pressDelete(QWidget *screen)
{
    click(find<QPushButton>(screen, QStringLiteral("Command3")));
    settle();
}

void StampedMasters::deleteBesideAnotherThenAfterOwnSave(QWidget *screen, const StampedMaster &k, db::Connection &other)
{
    const QString stored = QString::fromLatin1(k.stored);
    const QPointer<QWidget> open = screen;
    const auto show = [&] {
        retypeBox(screen, "Text1", k.number);
        settle();
    };
    // The screen's own correction, then its Delete while another desktop corrects the entry.
    const auto correct = [&](const char *correction) {
        show();
        retypeCorrection(screen, k.box, correction);
        msgs->yes();
        pressAccept(screen);
        ASSERT_EQ(joined(column(stored)), correction) << joined(msgs->texts());
        if (k.acceptMovesOn)
            show();
    };
    ASSERT_NO_FATAL_FAILURE(correct("OWN CORRECTION"));
    ASSERT_TRUE(open) << joined(msgs->texts());
    msgs->clear();
    QStringList audit, bin;
    msgs->answer(true, [&] {
        other.exec(QString::fromLatin1(k.otherDesk));
        audit = auditRows();
        bin = recycled();
    });
    if (k.deleteAsksTwice)
        msgs->yes();
    pressDelete(screen);
    EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what)))) << joined(msgs->texts());
    ASSERT_EQ(joined(column(stored)), "OTHER DESK") << "the stale screen deletes nothing";
    EXPECT_EQ(joined(auditRows()), joined(audit));
    EXPECT_EQ(joined(recycled()), joined(bin));

    // Shown again and corrected: its Delete right after its own save goes through.
    ASSERT_TRUE(open) << joined(msgs->texts());
    msgs->clear();
    ASSERT_NO_FATAL_FAILURE(correct("LAST CORRECTION"));
    msgs->yes();
    if (k.deleteAsksTwice)
        msgs->yes();
    pressDelete(screen);
    EXPECT_TRUE(column(stored).isEmpty()) << joined(msgs->texts());
    EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
    EXPECT_EQ(msgs->answersLeft(), 0) << joined(msgs->texts());
    msgs->clear();
}

TEST_F(StampedMasters, EachDeletesOnlyTheEntryItsScreenShowed)
{
    db::Connection other = openSecond();
    onEachKind([&](QWidget *screen, const StampedMaster &k) {
        if (deletedAsShown(k))
            deleteBesideAnotherThenAfterOwnSave(screen, k, other);
    });
}

// ---- New or stored, as the screen showed it ----------------------------------------------
//
// The hostel, room and bus master screens save a new entry or a correction as the screen
// showed it, whatever the data file holds at Accept: a new entry whose number another
// desktop saved meanwhile is refused as already saved (the other entry stands), and a stored
// entry another desktop deleted meanwhile is refused in the shared words, not made again.
struct ShownMaster {
    const char *menu;
    const char *rows;          // a stored entry (and what it names)
    const char *number;        // its number
    const char *what;          // as the shared refusal names it
    const char *newNumber;     // a number no entry has
    std::function<void(QWidget *)> fillNew; // types a new entry that its checks let through
    const char *otherSaves;    // another desktop's entry of the new number
    const char *name;          // the stored name of the entry of a number (the parameter)
    const char *otherDeletes;  // another desktop's deletion of the stored entry
};

void addRouteStop(QWidget *screen, const char *stop)
{
    enterBox(screen, "Text12", stop);
    click(find<QPushButton>(screen, QStringLiteral("Command6")));
    settle();
}

const ShownMaster kShownMasters[] = {
    {"mnuHostalMasterCreation(0)", "INSERT INTO Hostal (Hostalno, Hostalname, RoomCharges) VALUES (1, 'TAGORE HOUSE', 500000)",
     "1", "Hostal No. 1", "3", [](QWidget *w) { retypeBox(w, "Text2", "NEHRU HOUSE"); },
     "INSERT INTO Hostal (Hostalno, Hostalname) VALUES (3, 'OTHER DESK')", "SELECT Hostalname FROM Hostal WHERE Hostalno = ?",
     "DELETE FROM Hostal WHERE Hostalno = 1"},
    {"mnuHostalMasterCreation(1)",
     "INSERT INTO Hostal (Hostalno, Hostalname, RoomCharges) VALUES (5, 'GANDHI HOUSE', 500000);"
     "INSERT INTO Room (Roomno, Roomname, Hostalno, Location, Charge) VALUES (2, 'R-2', 5, 'FIRST FLOOR', 500000)",
     "2", "Room No. 2", "4",
     [](QWidget *w) {
         retypeBox(w, "Text2", "R-4");
         enterBox(w, "Text9", "GANDHI HOUSE");
     },
     "INSERT INTO Room (Roomno, Roomname, Hostalno, Charge) VALUES (4, 'OTHER DESK', 5, 100)",
     "SELECT Roomname FROM Room WHERE Roomno = ?", "DELETE FROM Room WHERE Roomno = 2"},
    {"mnuTransportMasterCreation(0)",
     "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (6, 'MARKET', 30000);"
     "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (2, 'KL-07-1234', 40, 1);"
     "INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (2, 1, 6)",
     "2", "Bus No. 2", "3",
     [](QWidget *w) {
         retypeBox(w, "Text2", "KL-07-5678");
         retypeBox(w, "Text4", "30");
         addRouteStop(w, "MARKET");
     },
     "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (3, 'OTHER DESK', 20, 0)",
     "SELECT Busno FROM Busmaster WHERE Busserialno = ?",
     "DELETE FROM Busdetail WHERE Busserialno = 2; DELETE FROM Busmaster WHERE Busserialno = 2"},
};

TEST_F(StampedMasters, HostelRoomAndBusSaveAsTheScreenShowedTheEntry)
{
    db::Connection other = openSecond();
    for (const ShownMaster &k : kShownMasters) {
        SCOPED_TRACE(k.menu);
        cnn().execScript(QString::fromLatin1(k.rows));
        msgs->clear();
        QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(k.menu));
        ASSERT_NE(screen, nullptr) << joined(msgs->texts());
        const auto nameOf = [&](const char *number) { return joined(column(QString::fromLatin1(k.name), {qint64(QByteArray(number).toLongLong())})); };

        // A new entry shown; another desktop saves its number before the Accept.
        retypeBox(screen, "Text1", k.newNumber);
        settle();
        k.fillNew(screen);
        other.execScript(QString::fromLatin1(k.otherSaves));
        QStringList audit = auditRows();
        pressAccept(screen); // refused before its question
        EXPECT_EQ(msgs->last().toStdString(), common::alreadySavedMessage(QString::fromLatin1(k.newNumber)).toStdString())
            << joined(msgs->texts());
        EXPECT_EQ(nameOf(k.newNumber), "OTHER DESK") << joined(msgs->texts());
        EXPECT_EQ(joined(auditRows()), joined(audit));

        // The stored entry shown; another desktop deletes it before the Accept.
        msgs->clear();
        retypeBox(screen, "Text1", k.number);
        settle();
        retypeBox(screen, "Text2", "STALE CORRECTION");
        other.execScript(QString::fromLatin1(k.otherDeletes));
        audit = auditRows();
        msgs->yes();
        pressAccept(screen);
        EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what)))) << joined(msgs->texts());
        EXPECT_EQ(nameOf(k.number), "") << "the deleted entry is not made again";
        EXPECT_EQ(joined(auditRows()), joined(audit));
        EXPECT_EQ(msgs->answersLeft(), 0) << joined(msgs->texts());
        msgs->clear();
        closeAllScreens();
        msgs->clear();
    }
}

// A notice, under its type's item of the notice menu (made again once the type is stored,
// as saving a type makes it), its matter retyped.
TEST_F(StampedMasters, ANoticeIsCorrectedTwiceInARowAndNeverOverAnotherDesktopsCorrection)
{
    db::Connection other = openSecond();
    const StampedMaster notice{
        "Notice No. TC1", "MNOTICE(0)",
        "INSERT INTO NoticeType (Sno, Sname, Prefix, Startno) VALUES (1, 'TRANSFER CERTIFICATE', 'TC', 1);"
        "INSERT INTO Notice (Sno, Sdate, Type, Matter) VALUES ('TC1', '2024-06-10', 1, 'LEFT THE SCHOOL')",
        "TC1", "Text8", "SELECT upper(Matter) FROM Notice WHERE Sno = 'TC1'",
        "UPDATE Notice SET Matter = 'OTHER DESK', Sdate = '2024-06-11' WHERE Sno = 'TC1'", false, false, true};
    cnn().execScript(QString::fromLatin1(notice.rows));
    common::hooks::typeMenuChanged(QStringLiteral("MNOTICE"));
    msgs->clear();
    chooseMenuItem(main_, QString::fromLatin1(notice.menu));
    QWidget *screen = ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(messages::kNoticeScreenKey));
    ASSERT_NE(screen, nullptr) << joined(msgs->texts());
    correctTwiceThenBesideAnother(screen, notice, other);

    // Its Delete, still over the notice as it stood before the other desktop's correction,
    // is refused in the same words and deletes nothing; shown again, it is deleted.
    const QString stored = QString::fromLatin1(notice.stored);
    msgs->yes();
    click(find<QPushButton>(screen, QStringLiteral("Command3")));
    settle();
    EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(notice.what)))) << joined(msgs->texts());
    EXPECT_EQ(joined(column(stored)), "OTHER DESK");
    msgs->clear();
    auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
    number->clear();
    number->setText(QStringLiteral("TC1"));
    settle();
    msgs->yes();
    click(find<QPushButton>(screen, QStringLiteral("Command3")));
    settle();
    EXPECT_EQ(column(stored), QStringList{}) << joined(msgs->texts());
}

// The SMS gateway's settings, one row with no number: saved twice in a row from their
// window, then refused over settings another desktop saved since the window showed them,
// and deleted only as shown.
TEST_F(StampedMasters, TheSmsSettingIsSavedTwiceInARowAndNeverOverAnotherDesktops)
{
    db::Connection other = openSecond();
    const QString what = QStringLiteral("The SMS Setting");
    const auto stored = [&] { return joined(column(QStringLiteral("SELECT Username FROM SMSSetting"))); };
    bool ran = false;
    whenModal(QStringLiteral("FrmSMSSetting"), [&](QWidget *w) {
        retypeBox(w, "Text1", "HTTPS://SMS.EXAMPLE.IN/SEND");
        for (const char *user : {"FIRST", "SECOND"}) {
            SCOPED_TRACE(user);
            msgs->clear();
            retypeBox(w, "Text2", user);
            msgs->yes();
            pressAccept(w);
            EXPECT_EQ(stored(), user) << joined(msgs->texts());
            EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
        }
        other.exec(QStringLiteral("UPDATE SMSSetting SET Username = 'OTHER DESK'"));
        const QStringList audit = auditRows();
        msgs->clear();
        retypeBox(w, "Text2", "STALE");
        msgs->yes();
        pressAccept(w);
        EXPECT_TRUE(msgs->saw(db::changedOnAnotherDesktop(what))) << joined(msgs->texts());
        msgs->clear();
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command3")));
        settle();
        EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(what))) << joined(msgs->texts());
        EXPECT_EQ(stored(), "OTHER DESK") << "nothing of the stale window is written";
        EXPECT_EQ(joined(auditRows()), joined(audit));
        ran = true;
        qobject_cast<QDialog *>(w)->reject();
    });
    chooseMenuItem(main_, QStringLiteral("mnuSMSSetting(0)"));
    settle();
    EXPECT_TRUE(ran);
    closeAllScreens();
}

} // namespace
