// Bulk SMS against a fake gateway on the loopback address: the request's query with
// awkward values, the replies that count as taken or refused, failures (HTTP 500, a
// refused connection, a time-out), a second Send while one runs, and the password in
// no message. Then the student list: who is listed and which numbers are collected.

#include "MessagesFixture.h"

#include "messages/ModSMSSetting.h"
#include "messages/ModSendSMS.h"
#include "messages/ModSmsRecipients.h"
#include "messages/Vq_FrmSendSMS.h"
#include "picklists/Criteria.h"
#include "platform/HttpGet.h"
#include "support/BooksCheck.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::messages;
using raridi::test::find;

namespace {

// A gateway on 127.0.0.1: records each request's target and answers with the status
// and body given (or not at all).
class FakeGateway : public QObject {
public:
    int status = 200;
    QByteArray body = "OK";
    // When false the request is still recorded but gets no reply, which lets the sender run into
    // its time-out.
    bool answer = true;
    bool cutOff = false; // the connection closes before the body announced has come
    // Path and query of each request, still percent-encoded, in order of arrival; its size tells
    // how many requests came.
    QList<QByteArray> targets;

    FakeGateway()
    {
        // Port 0 lets the system pick a free port, so url() has to ask the server which one it
        // got.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may come in pieces; the bytes are gathered for each socket until
                    // the blank line that ends the headers. A GET has nothing after it.
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    // From "GET /send?to=1 HTTP/1.1" the second word, "/send?to=1", is kept.
                    const QByteArray line = buffer[s].left(buffer[s].indexOf("\r\n"));
                    targets << line.split(' ').value(1);
                    if (!answer)
                        return;
                    const QByteArray reason = status == 200 ? "OK" : "Error";
                    // With cutOff a body "OK" is announced as 102 bytes and only 2 are sent, so
                    // the client sees the connection close too early.
                    const qsizetype announced = body.size() + (cutOff ? 100 : 0);
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Length: " +
                             QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + body);
                    // Qt sends what is still waiting to be written before it closes, so the reply
                    // is not lost.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/send").arg(server.serverPort()); }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> buffer;
};

// Opens the SMS window over settings saved by the test and sends to the fake gateway, which runs
// in the same thread; requests therefore move only while the event loop runs. The list tests put
// students in first and then use the grid or call the list functions directly. The network report
// and the time-out are set for the whole program, so TearDown puts them back.
class SendSms : public test::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        if (IsSkipped())
            return;
        // Makes the result independent of whether the test machine has a network.
        platform::setNetworkReportedForTests([] { return true; });
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            // The window goes first, while the settings it runs under and the data file are still
            // in place.
            window.reset();
            platform::setNetworkReportedForTests({});
            // Undoes the 300 ms set by the time-out test, which would make later sends fail too
            // early.
            setSmsRequestTimeoutMs(60000);
        }
        MessagesTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<Vq_FrmSendSMS>();
        test::showWindow(window.get());
    }
    // Send, and wait for the outcome's message (or until `ms` passed).
    void sendAndWait(int ms = 5000)
    {
        // A send records two messages, the question and the outcome, so with 3 recorded before the
        // click the wait ends at 5. If the time passes first it just returns, and the caller's
        // check of the last message fails.
        const int before = int(msgs->texts().size());
        msgs->yes();
        test::click(find<QPushButton>(window.get(), "Command1"));
        QElapsedTimer t;
        t.start();
        // qWait keeps the event loop going, which both the request and the gateway need.
        while (int(msgs->texts().size()) < before + 2 && t.elapsed() < ms)
            QTest::qWait(10);
    }
    // last() may not be called on an empty list, hence the empty string.
    QString lastMessage() { return msgs->texts().isEmpty() ? QString() : msgs->texts().last(); }
    void students()
    {
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'I'), (2, 'II')"));
        struct S {
            int no;
            const char *name;
            int cls;
            const char *mobile;
            int transfer;
        };
        // Each name says what the row tests. The mobiles of NINE and ELEVEN have the wrong length;
        // "98765-4321" has ten characters but is no number; LEFT is marked as transferred; class 9
        // does not exist.
        const S rows[] = {{1, "NINE", 1, "987654321", 0},     {2, "TEN", 1, "9876543210", 0},
                          {3, "ELEVEN", 1, "98765432101", 0}, {4, "ZERO", 1, "0987654321", 0},
                          {5, "DASH", 2, "98765-4321", 0},    {6, "LEFT", 2, "9123456789", 1},
                          {7, "NOCLASS", 9, "9000000007", 0}};
        // Pcode is 100 plus the admission number, so TEN is 102, ZERO 104 and LEFT 106; the ledger
        // lines of the dues test rely on this.
        for (const S &s : rows)
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Mobile, Transfer, "
                                      "Pcode) VALUES (?, ?, ?, ?, ?, ?)"),
                       {s.no, QString::fromLatin1(s.name), s.cls, QString::fromLatin1(s.mobile), s.transfer, 100 + s.no});
    }
    QStringList listed()
    {
        auto *g = find<ui::FlexGrid>(window.get(), "MSHFlexGrid1");
        QStringList out;
        // Skips the heading row; column 1 holds the name.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1);
        return out;
    }

    std::unique_ptr<Vq_FrmSendSMS> window;
};

TEST_F(SendSms, TheQueryCarriesEveryValueIntact)
{
    FakeGateway gw;
    SmsSettings s;
    s.providerUrl = gw.url();
    // "&", "=" and "?" have a meaning in a query and would split or cut the value if they were
    // sent as they are.
    s.userName = QStringLiteral("a b&c=d?");
    s.senderId = QStringLiteral("SCH OOL");
    saveSmsSettings(cnn(), s, QStringLiteral("p&w=?ä"));
    open();
    // Text3 opens empty although a password is stored; the request below carries it all the same.
    EXPECT_TRUE(find<QLineEdit>(window.get(), "Text3")->text().isEmpty());
    find<QPlainTextEdit>(window.get(), "Text6")->setPlainText(QStringLiteral("9876543210,0987654321"));
    find<QPlainTextEdit>(window.get(), "Text5")->setPlainText(QStringLiteral("Fee due\nPay & smile = ? ₹100"));
    sendAndWait();
    ASSERT_EQ(gw.targets.size(), 1);
    // The target has no host, so one is put in front to make a full URL. The query is split while
    // still encoded and each value decoded afterwards; decoding first would turn a "%26" inside a
    // value into a separator. QUrlQuery leaves "+" alone, so a blank has to arrive as "%20".
    const QUrlQuery q(QUrl::fromEncoded("http://x" + gw.targets[0]).query(QUrl::FullyEncoded));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), "a b&c=d?");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), "p&w=?ä");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("sender"), QUrl::FullyDecoded), "SCH OOL");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded), "9876543210,0987654321");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded), "Fee due\nPay & smile = ? ₹100");
    EXPECT_EQ(lastMessage(), "Send Successfully");
    // Goes through every message recorded, the question before sending included.
    for (const QString &m : msgs->texts())
        EXPECT_FALSE(m.contains(QStringLiteral("p&w"))) << m.toStdString();
}

TEST_F(SendSms, EveryOutcomeIsTold)
{
    FakeGateway gw;
    SmsSettings s;
    s.providerUrl = gw.url();
    // The window is opened once and used for all cases, so each outcome has to replace the one
    // before.
    saveSmsSettings(cnn(), s, QStringLiteral("secretpw"));
    open();
    // The label shows every outcome, a failure after a success too.
    struct Case {
        int status;
        const char *body;
        bool cutOff;
        const char *outcome;
    };
    // With status 200 the body decides: one starting with "0" is a refusal and is shown trimmed
    // after "ERROR". With status 500 the body is not looked at, so "0:oops" does not appear.
    const Case cases[] = {
        {200, "  0:no credit ", false, "ERROR0:no credit"},
        {200, "OK", false, "Send Successfully"},
        {500, "0:oops", false, "Send Failed: HTTP 500 ???"},
        {200, "OK", false, "Send Successfully"},
        // A reply that breaks off in its body was not taken.
        {200, "OK", true, "Send Failed: Connection closed by the server ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outcome);
        // The gateway reads these when it answers, so they can change between two sends.
        gw.status = c.status;
        gw.body = c.body;
        gw.cutOff = c.cutOff;
        sendAndWait();
        EXPECT_EQ(lastMessage(), QString::fromLatin1(c.outcome));
        EXPECT_EQ(find<QLabel>(window.get(), "Label2")->text(), QString::fromLatin1(c.outcome));
    }
    // A refused connection: nothing listens on the port any more.
    const QString url = gw.url();
    // The address is taken before this, because a closed server no longer reports its port.
    gw.server.close();
    find<QLineEdit>(window.get(), "Text1")->setText(url);
    sendAndWait();
    EXPECT_EQ(lastMessage(), "Send Failed: Connection refused ???");
    EXPECT_EQ(find<QLabel>(window.get(), "Label2")->text(), "Send Failed: Connection refused ???");
    for (const QString &m : msgs->texts())
        EXPECT_FALSE(m.contains(QStringLiteral("secretpw"))) << m.toStdString();
}

TEST_F(SendSms, ATimeOutFailsAndASecondSendWaits)
{
    FakeGateway gw;
    gw.answer = false;
    SmsSettings s;
    s.providerUrl = gw.url();
    saveSmsSettings(cnn(), s, QStringLiteral("pw"));
    // Short enough for the test to wait out, and set before the send that it must apply to.
    setSmsRequestTimeoutMs(300);
    open();
    msgs->yes();
    // Clicked directly and not through sendAndWait(), since the state has to be looked at while
    // the request is still open.
    test::click(find<QPushButton>(window.get(), "Command1"));
    // The click returns with the request still running; the outcome comes later through the event
    // loop.
    EXPECT_TRUE(window->requestRunning());
    EXPECT_FALSE(find<QPushButton>(window.get(), "Command1")->isEnabled());
    // The key's Send while one runs starts nothing.
    window->SendSmsToTickedNumbers();
    QElapsedTimer t;
    t.start();
    // Capped at 5 seconds, so a request that never ends fails the checks below and does not hang
    // the run.
    while (window->requestRunning() && t.elapsed() < 5000)
        QTest::qWait(10);
    // Gives a second request, had one been started, time to reach the gateway and be counted.
    QTest::qWait(50);
    EXPECT_EQ(gw.targets.size(), 1);
    EXPECT_EQ(lastMessage(), "Send Failed: Time-out ???");
    // After a failure the button must be usable again.
    EXPECT_TRUE(find<QPushButton>(window.get(), "Command1")->isEnabled());
}

TEST_F(SendSms, NoNetworkSendsNothing)
{
    FakeGateway gw;
    SmsSettings s;
    s.providerUrl = gw.url();
    saveSmsSettings(cnn(), s, QString());
    // Replaces the report SetUp installed, which says that there is a network.
    platform::setNetworkReportedForTests([] { return false; });
    open();
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command1"));
    // Time for a request to arrive after all, so that the empty list of targets proves something.
    QTest::qWait(50);
    EXPECT_EQ(lastMessage(), "Please Connect To Internet ???");
    EXPECT_TRUE(gw.targets.isEmpty());
}

TEST_F(SendSms, TheNumbersComeFromTheTickedRowsInGridOrder)
{
    students();
    open();
    // Ten characters only: NINE and ELEVEN are not listed; DASH, LEFT and the student
    // without a class are.
    EXPECT_EQ(listed(), (QStringList{"TEN", "ZERO", "DASH", "LEFT", "NOCLASS"}));
    auto *grid = find<ui::FlexGrid>(window.get(), "MSHFlexGrid1");
    auto *numbers = find<QPlainTextEdit>(window.get(), "Text6");
    // Row 3 (DASH: skipped as no number), then row 2 (ZERO), then row 1 (TEN).
    test::focus(grid);
    // Ticked from the bottom up, while the numbers come out from the top down: the grid's order
    // counts, not the order of ticking.
    for (int r : {3, 2, 1}) {
        // The cell is set before each key, as Space leaves the current cell in column 0.
        grid->setCurrentCell(r, 2);
        test::pressKey(grid, Qt::Key_Space);
    }
    EXPECT_EQ(numbers->toPlainText(), "9876543210,0987654321");
    EXPECT_EQ(grid->Col(), 0);
    // F3 ticks all, F3 again unticks all.
    test::pressKey(grid, Qt::Key_F3);
    // Five rows are ticked but four numbers collected, as DASH is passed over here too.
    EXPECT_EQ(numbers->toPlainText(), "9876543210,0987654321,9123456789,9000000007");
    test::pressKey(grid, Qt::Key_F3);
    EXPECT_EQ(numbers->toPlainText(), "");
}

TEST_F(SendSms, ClassDuesAndAbsenteeLists)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    students();
    // Dues: TEN owes 0.01, ZERO is square, LEFT is in credit.
    cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Pcode, Dramount, Cramount) VALUES "
                              "(102, 1001, 1000), (104, 500, 500), (106, 0, 300)"));
    auto cls = QStringList{QStringLiteral("I"), QStringLiteral("II")};
    auto names = [](const std::vector<RecipientRow> &rows) {
        QStringList out;
        for (const auto &r : rows)
            out << r.name;
        return out;
    };
    // 1001 less 1000 leaves the smallest amount there is, and that counts as owing; 0 and a credit
    // do not. With any status allowed, LEFT is out because of the credit and not because of the
    // transfer.
    EXPECT_EQ(names(listRecipientsWithDues(cnn(), cls, StudentStatus::Any)), QStringList{"TEN"});
    EXPECT_EQ(names(listRecipientsByClass(cnn(), cls, StudentStatus::Continued)),
              (QStringList{"TEN", "ZERO", "DASH"}));
    // DASH is in class II too, but is continued and so left out.
    EXPECT_EQ(names(listRecipientsByClass(cnn(), {QStringLiteral("II")}, StudentStatus::NotContinued)),
              QStringList{"LEFT"});
    // Dates as typed.
    EXPECT_EQ(parseAttendanceDate(QStringLiteral("5/8/2024")), std::optional<Date>(Date(2024, 8, 5)));
    // Has the right form but is no day of the calendar, so there is no value.
    EXPECT_EQ(parseAttendanceDate(QStringLiteral("31/02/2024")), std::nullopt);
    // Absentees: without attendance tables every continued student of the classes.
    if (!hasTable(cnn(), QStringLiteral("SAttendance")))
        EXPECT_EQ(names(listAbsentRecipients(cnn(), cls, Date(2024, 8, 5))), (QStringList{"TEN", "ZERO", "DASH"}));
    else {
        // The sheet's date must be the day asked for below, or its "P" would not count.
        cnn().exec(QStringLiteral("INSERT INTO SAttendance (Sno, Attendancedate) VALUES (1, ?)"), {Date(2024, 8, 5)});
        // A "P" on a sheet of that day keeps the student out, whatever the sheet's class.
        cnn().exec(QStringLiteral("INSERT INTO SAttendancedetail (Sno, Admissionno, Attendance) VALUES (1, 2, 'P'), (1, 4, 'A')"));
        // ZERO is marked "A" and DASH has no line at all; both count as absent, since only a "P"
        // takes a student out.
        EXPECT_EQ(names(listAbsentRecipients(cnn(), cls, Date(2024, 8, 5))), (QStringList{"ZERO", "DASH"}));
    }
    if (hasTable(cnn(), QStringLiteral("Busstudent"))) {
        cnn().exec(QStringLiteral("INSERT INTO Busstop (Busstopno, Busstop) VALUES (1, 'GATE')"));
        cnn().exec(QStringLiteral("INSERT INTO Busmaster (Busserialno, Busno) VALUES (1, 'JH01')"));
        // The same student has two bus rows and is listed twice; the list does not merge them.
        cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Busstop, Busserialno) VALUES (1, 2, 1, 1), (2, 2, 1, 1)"));
        EXPECT_EQ(names(listRecipientsByBus(cnn(), {QStringLiteral("GATE")}, {QStringLiteral("JH01")})),
                  (QStringList{"TEN", "TEN"}));
    } else {
        // Without the bus tables the answer is an empty list, not an error.
        EXPECT_TRUE(listRecipientsByBus(cnn(), {QStringLiteral("GATE")}, {QStringLiteral("JH01")}).empty());
    }
}

TEST_F(SendSms, AnInvalidAbsenteeDateIsRefusedAndChangesNothing)
{
    students();
    open();
    auto *grid = find<ui::FlexGrid>(window.get(), "MSHFlexGrid1");
    // Set before F5, because the key press does not return until the criteria window is closed.
    test::whenModal(QStringLiteral("VQ_FrmCusparty"), [](QWidget *w) {
        auto *box = find<QLineEdit>(w, "Text1");
        box->setText(QStringLiteral("31/02/2024"));
        test::click(find<QPushButton>(w, "Command1"));
    });
    test::focus(grid);
    test::pressKey(grid, Qt::Key_F5);
    EXPECT_EQ(msgs->texts(), QStringList{"Not A Valid date ???"});
    // All five are still listed, so the refused date left the grid unfilled by any new list.
    EXPECT_EQ(listed(), (QStringList{"TEN", "ZERO", "DASH", "LEFT", "NOCLASS"}));
}

} // namespace

namespace {

// F2 lists the ticked classes (here none ticked: every class, continued students);
// rejecting the criteria window leaves the list, its ticks and the numbers as they were.
TEST_F(SendSms, TheClassListAndARejectedCriteriaWindow)
{
    students();
    open();
    auto *grid = find<ui::FlexGrid>(window.get(), "MSHFlexGrid1");
    auto *numbers = find<QPlainTextEdit>(window.get(), "Text6");
    test::focus(grid);
    // One row is ticked first, so there is a tick and a number that the rejected window could
    // wrongly clear.
    grid->setCurrentCell(1, 1);
    test::pressKey(grid, Qt::Key_Space);
    EXPECT_EQ(numbers->toPlainText(), "9876543210");
    test::whenModal(QStringLiteral("VQ_FrmCusparty"),
                    [](QWidget *w) { test::click(find<QPushButton>(w, "Command2")); });
    test::pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(listed(), (QStringList{"TEN", "ZERO", "DASH", "LEFT", "NOCLASS"}));
    // Column 6 keeps the tick as "1"; after a fresh listing this row would have to be ticked
    // again.
    EXPECT_EQ(grid->TextMatrix(1, 6), "1");
    EXPECT_EQ(numbers->toPlainText(), "9876543210");
    // Accepted with the defaults: continued students of every class; the numbers stay
    // until the next Space or F3.
    test::whenModal(QStringLiteral("VQ_FrmCusparty"),
                    [](QWidget *w) { test::click(find<QPushButton>(w, "Command1")); });
    test::focus(grid);
    test::pressKey(grid, Qt::Key_F2);
    // LEFT goes because of the transfer, and NOCLASS because class 9 is not in the table: "every
    // class" means every class that exists.
    EXPECT_EQ(listed(), (QStringList{"TEN", "ZERO", "DASH"}));
    EXPECT_EQ(numbers->toPlainText(), "9876543210");
}

} // namespace
