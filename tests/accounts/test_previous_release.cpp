// A school that worked a year on the previous release (0.1.0) and closed it there, then
// upgrades: the data files that release's own saves and closing made (tests/data), opened
// here as the organisation list opens them (on PostgreSQL, brought into a data file of
// the server by Copy Records; and the databases that release made on a server, replayed
// from their plain dumps (tests/data/*.pgsql.qz) and brought up to date by the opening).
//
// The year 2024-25 (release-0.1.0-closed): classes I to V, each pupil admitted with an
// admission fee of 1000.00; April to July billed (TUITION FEE 500.00, COMPUTER FEE 100.00)
// for I to III; money receipts paying bills in part and in full; a journal voucher
// crediting PUPIL 3-1 (admission 7) with 600.00 against her April bill; LATE COMER
// (admission 16) admitted with an opening due (old bill 77 of 450.00 tuition) of which
// 150.00 was paid; two sale invoices to PUPIL 2-2 on credit. Closed there into 2025-26
// (release-0.1.0-next), which carried the bills, invoices and opening dues still owed as
// open items and every pupil's balance as her opening line.

#include "AccountsFixture.h"
#include "app/MainWindow.h"

#include "accounts/DocumentPostings.h"
#include "accounts/ModClosing.h"
#include "accounts/voucher/ModVoucher.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/ProgramRelease.h"
#include "db/Schema.h"
#include "db/TakeForChange.h"
#include "fees/ModSFeeReceipt.h"
#include "students/ModStudentAdmission.h"
#include "students/RegisterStudents.h"
#include "registers/FeeOutstanding.h"
#include "support/SchoolDay.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "tools/ModDataVerification.h"
#include "tools/ModServices.h"
#include "users/Rights.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

// A pupil as the files hold her: her ledger's balance and her open items (kind, number
// and what is still due), which agree but where the year left them apart.
struct PupilDues {
    qint64 admissionNo = 0, account = 0;
    Money ledger;
    QStringList items;
    Money due;
    QString text() const
    {
        return QStringLiteral("%1 ledger %2 due %3: %4").arg(admissionNo).arg(ledger.toString(), due.toString(), items.join(' '));
    }
};

std::vector<PupilDues> duesOf(db::Connection &y)
{
    std::vector<PupilDues> out;
    auto rs = y.query(QStringLiteral("SELECT a.Admissionno, a.Pcode, (SELECT COALESCE(SUM(COALESCE(v.Dramount, 0) - "
                                     "COALESCE(v.Cramount, 0)), 0) FROM Voucherdetail v WHERE v.Pcode = a.Pcode) "
                                     "FROM Admission a ORDER BY a.Admissionno"));
    while (rs.next()) {
        PupilDues p{rs.integer(0), rs.integer(1), rs.money(2), {}, {}};
        for (const fees::OpenItem &i : fees::ListStudentOpenItems(y, p.admissionNo, p.account)) {
            p.due += i.dues();
            p.items << QStringLiteral("%1%2:%3").arg(i.type).arg(i.number).arg(i.dues().toString());
        }
        out.push_back(std::move(p));
    }
    return out;
}

// A box of a screen emptied and typed anew, as the clerk types over it.
void retype(QWidget *w, const char *name, const QString &text)
{
    auto *box = find<QLineEdit>(w, name);
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QStringList textsOf(const std::vector<PupilDues> &dues)
{
    QStringList out;
    for (const PupilDues &p : dues)
        out << p.text();
    return out;
}

// Data and Account Verification run on the year, `check` after each.
void verifiedAsItIs(db::Connection &y, const std::function<void()> &check)
{
    for (const char *tool : {"Data Verification", "Account Verification"}) {
        SCOPED_TRACE(tool);
        const tools::VerifyResult v = QLatin1String(tool) == QLatin1String("Data Verification") ? tools::verifyReceiptData(y)
                                                                                                 : tools::verifyAccountData(y);
        ASSERT_TRUE(v.ok) << v.message.toStdString();
        check();
    }
}

// LATE COMER's opening due (old bill 77, 450.00 of which she paid 150.00), which the
// previous release entered at her admission and never posted, carried by its closing as
// an open item of 300.00 beside a carried balance of 150.00 Cr: the first opening here
// that can mark the row posts its 450.00 on the year's first day and names her.
const QString kLateComerPutRight =
    QStringLiteral("A year closing of an earlier release carried the opening dues entered at these pupils' admissions "
                   "last year, which that release never posted to their ledgers. Their ledgers were put right (the dues "
                   "posted on the year's first day):\rLATE COMER  16: opening dues 450.00");

class PreviousRelease : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        users::OperatorSettings op;
        op.found = true;
        op.userName = QStringLiteral("ADMINISTRATOR");
        op.group = 1;
        users::OperatorRights::current().load(op, {});
        common::app().currentUser = QStringLiteral("ADMINISTRATOR");
        office_ = tempDir() + QStringLiteral("/office");
        QDir().mkpath(office_);
        common::app().appPath = office_;
        platform::InstallConfig cfg;
        if (onPostgres()) {
            cfg.setBackend(platform::Backend::Postgres);
            for (const QString &part : testServer().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString key = part.section(QLatin1Char('='), 0, 0), value = part.section(QLatin1Char('='), 1);
                if (key == QLatin1String("host"))
                    cfg.setHost(value);
                else if (key == QLatin1String("port"))
                    cfg.setPort(value.toInt());
                else if (key == QLatin1String("user"))
                    cfg.setUser(value);
            }
        }
        common::setInstallConfig(cfg);
        students::installEarlierOpeningDuesStep();
        accounts::installCarriedItemsStep();
    }
    void afterScreensClosed() override
    {
        delete main_.data();
        common::CloseDataFile();
        for (const QString &name : made_) {
            const db::ConnectionInfo file = common::dataFileInfo(name);
            for (const QString &copy : common::safetyCopiesOf(file))
                db::Schema::dropDataFile(onPostgres() ? db::ConnectionInfo::postgres(file.server, copy)
                                                      : db::ConnectionInfo::sqlite(copy));
            db::Schema::dropDataFile(file);
        }
        common::resetInstallConfig();
        common::app().appPath.clear();
        AccountsTest::afterScreensClosed();
    }

    // The previous release's file `which` ("closed", "next") as the organisation's data
    // file `name`, opened as the organisation list opens it, and what the opening said.
    // On SQLite the file itself, whose structure the clerk lets the opening bring up to
    // date; on PostgreSQL a new data file into which Copy Records brought every table of
    // it, as a school moving to the server brings its file.
    // `before`: what a desktop of that release did to its file before this release opened
    // it (its own SQL), on the file as that release left it.
    QStringList open(const char *which, const QString &name, const std::function<void(db::Connection &)> &before = {})
    {
        made_ << name;
        if (onPostgres() && serversOwn_)
            return openServersOwn(which, name);
        QFile in(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/data/release-0.1.0-%1.db.qz")
                     .arg(QLatin1String(which)));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << in.fileName().toStdString();
        const db::ConnectionInfo file = common::dataFileInfo(name);
        const db::ConnectionInfo earlier =
            onPostgres() ? db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/earlier-%1.db").arg(QLatin1String(which)))
                         : file;
        QFile out(earlier.path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << out.fileName().toStdString();
        out.write(qUncompress(in.readAll()));
        out.close();
        if (before) {
            db::Connection e = db::Connection::open(earlier);
            before(e);
        }
        msgs->clear();
        if (onPostgres()) {
            db::Schema::createDataFile(file);
            QStringList tables;
            {
                db::Connection source = db::Connection::open(earlier);
                tables = tools::copyableTables(source);
            }
            const tools::ToolOutcome copied = tools::copyRecords(earlier, file, tables, QDateTime::currentDateTime());
            EXPECT_EQ(copied.result, tools::ToolOutcome::Done) << copied.message.toStdString();
        } else {
            msgs->yes(); // "Copy Data ???"
        }
        EXPECT_TRUE(common::OpenDataFile(name)) << msgs->texts().join('\n').toStdString();
        QStringList said = msgs->texts();
        msgs->clear();
        return said;
    }

    // The previous release's own database `which` of the server, replayed from its dump
    // into a new database of the test server under the data file's name, then opened as
    // the organisation list opens it, the clerk letting the opening bring its structure
    // up to date (which first makes its safety copy).
    QStringList openServersOwn(const char *which, const QString &name)
    {
        QFile in(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/data/release-0.1.0-%1.pgsql.qz")
                     .arg(QLatin1String(which)));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << in.fileName().toStdString();
        const db::ConnectionInfo file = common::dataFileInfo(name);
        {
            db::Connection admin = db::Connection::open(db::ConnectionInfo::postgres(file.server, QStringLiteral("postgres")));
            admin.execScript(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(file.database));
        }
        {
            db::Connection earlier = db::Connection::open(file);
            earlier.execScript(QString::fromUtf8(qUncompress(in.readAll())));
        }
        EXPECT_TRUE(common::safetyCopiesOf(file).isEmpty());
        return openAgain(name, true);
    }

    // The data file `name` opened again as the organisation list opens it, the clerk
    // answering the structure question with `bringUpToDate` (none: it is not asked);
    // what it said.
    QStringList openAgain(const QString &name, std::optional<bool> bringUpToDate)
    {
        common::CloseDataFile();
        const db::ConnectionInfo file = common::dataFileInfo(name);
        const qsizetype copies = common::safetyCopiesOf(file).size();
        msgs->clear();
        if (bringUpToDate)
            msgs->answer(*bringUpToDate); // "Copy Data ???"
        EXPECT_TRUE(common::OpenDataFile(name)) << msgs->texts().join('\n').toStdString();
        EXPECT_EQ(common::safetyCopiesOf(file).size(), copies + (bringUpToDate.value_or(false) ? 1 : 0));
        QStringList said = msgs->texts();
        msgs->clear();
        return said;
    }

    // A cash receipt on the pupil's open item, through the money receipt's save.
    void pay(const PupilDues &p, qint64 number, const QString &type, qint64 item, qint64 rupees)
    {
        School school;
        school.day = Date(2025, 4, 10);
        const School::Pupil pupil{p.admissionNo, p.account, 0, 0, 0, QString()};
        const auto r = takeMoneyReceipt(common::Cnn(), school, pupil, number, Money::fromRupees(rupees), OpenItemKey{type, item});
        ASSERT_TRUE(r.has_value()) << type.toStdString() << item;
    }

    void theNextYearOpensWholeVerifiesAsItIsAndClosesWithWhatIsOwed();
    void theEarlierReleasesRowsAreStampedAtTheOpening();
    void theClosedYearOpensAsItWasClosedAndVerifiesAsItIs();

    QString office_;
    QStringList made_;
    QPointer<shell::FrmMainRaridi> main_;
    bool serversOwn_ = false;
};

// On PostgreSQL, the previous release's own databases of the server rather than its
// files brought there by Copy Records: the structure upgrade a school with a server goes
// through. On SQLite, PreviousRelease itself opens the release's own files.
class PreviousReleaseOnServer : public PreviousRelease {
protected:
    void SetUp() override
    {
        PreviousRelease::SetUp();
        if (IsSkipped())
            return;
        if (!onPostgres())
            GTEST_SKIP() << "the previous release's own databases of a server";
        serversOwn_ = true;
    }
};

// The pupils of the next year as the previous release's closing left them.
const QStringList kCarried = {
    "1 ledger 2550.00 due 2550.00: OM4:350.00 OM19:600.00 A1:1000.00 OM22:600.00",
    "2 ledger 2950.00 due 2950.00: OM2:150.00 OM5:600.00 OM20:600.00 A2:1000.00 OM23:600.00",
    "3 ledger 3200.00 due 3200.00: OM3:400.00 OM6:600.00 OM21:600.00 A3:1000.00 OM24:600.00",
    "4 ledger 0.00 due 0.00: ",
    "5 ledger 3336.00 due 3336.00: OM8:400.00 OM11:600.00 OM26:600.00 OS1:36.00 OS2:100.00 A5:1000.00 OM29:600.00",
    "6 ledger 3200.00 due 3200.00: OM9:400.00 OM12:600.00 OM27:600.00 A6:1000.00 OM30:600.00",
    // April's bill settled by the voucher is still carried.
    "7 ledger 2800.00 due 3400.00: OM13:600.00 OM16:600.00 OM31:600.00 A7:1000.00 OM34:600.00",
    "8 ledger 3400.00 due 3400.00: OM14:600.00 OM17:600.00 OM32:600.00 A8:1000.00 OM35:600.00",
    "9 ledger 3400.00 due 3400.00: OM15:600.00 OM18:600.00 OM33:600.00 A9:1000.00 OM36:600.00",
    "10 ledger 1000.00 due 1000.00: A10:1000.00",
    "11 ledger 1000.00 due 1000.00: A11:1000.00",
    "12 ledger 1000.00 due 1000.00: A12:1000.00",
    "13 ledger 1000.00 due 1000.00: A13:1000.00",
    "14 ledger 1000.00 due 1000.00: A14:1000.00",
    "16 ledger 300.00 due 300.00: OM77:300.00",
};

// The next year opens with every carried bill, invoice and admission fee an open item of
// the money receipt at what is owed; Data and Account Verification change none of them
// nor any pupil's ledger (the admission fees of last year's pupils stand in their opening
// balances, paid or not); receipts pay them in part and in full; and this release's
// closing carries exactly what is owed.
void PreviousRelease::theNextYearOpensWholeVerifiesAsItIsAndClosesWithWhatIsOwed()
{
    const QStringList said = open("next", QStringLiteral("NEXT"));
    db::Connection &y = common::Cnn();
    EXPECT_TRUE(said.contains(kLateComerPutRight)) << said.join('\n').toStdString();
    // The pupil whose April bill the voucher settled is named at once, as the guide says.
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last(), QStringLiteral(
                           "Last year's carried dues are now open items of the Money Receipt. The carried dues of these "
                           "pupils are more than their ledger owes (settled earlier, perhaps by a journal voucher):\r"
                           "PUPIL 3-1  7: carried 2400.00, ledger owes 1800.00\rBefore taking their receipts, delete the "
                           "voucher that settled such dues and take them by a Money Receipt instead (the guide: Accounts, "
                           "Carried dues settled by a voucher)."));
    EXPECT_EQ(common::newerReleaseOf(y, QStringLiteral("0.1.0")), common::programRelease());
    EXPECT_EQ(textsOf(duesOf(y)), kCarried);

    ASSERT_NO_FATAL_FAILURE(verifiedAsItIs(y, [&] { EXPECT_EQ(textsOf(duesOf(y)), kCarried); }));

    Date::setToday(Date(2025, 4, 10));
    const std::vector<PupilDues> before = duesOf(y);
    const auto pupil = [&](qint64 admission) {
        return *std::find_if(before.begin(), before.end(), [&](const PupilDues &p) { return p.admissionNo == admission; });
    };
    struct Payment {
        qint64 admission;
        const char *type;
        qint64 item;
        qint64 rupees;
    };
    const Payment payments[] = {
        {1, "OM", 4, 100}, {1, "OM", 4, 250}, {1, "A", 1, 1000}, {5, "OS", 1, 36}, {5, "OS", 2, 40}, {16, "OM", 77, 300},
    };
    qint64 number = 0;
    for (const Payment &p : payments)
        ASSERT_NO_FATAL_FAILURE(pay(pupil(p.admission), ++number, QString::fromLatin1(p.type), p.item, p.rupees));
    QStringList paid = kCarried;
    paid[0] = "1 ledger 1200.00 due 1200.00: OM19:600.00 OM22:600.00";
    paid[4] = "5 ledger 3260.00 due 3260.00: OM8:400.00 OM11:600.00 OM26:600.00 OS2:60.00 A5:1000.00 OM29:600.00";
    paid[14] = "16 ledger 0.00 due 0.00: ";
    EXPECT_EQ(textsOf(duesOf(y)), paid);
    ASSERT_NO_FATAL_FAILURE(verifiedAsItIs(y, [&] { EXPECT_EQ(textsOf(duesOf(y)), paid); }));

    // Opened again, it names nobody: the clerk has the names.
    common::CloseDataFile();
    msgs->clear();
    ASSERT_TRUE(common::OpenDataFile(QStringLiteral("NEXT")));
    EXPECT_EQ(msgs->texts(), QStringList());
    db::Connection &again = common::Cnn();
    EXPECT_EQ(textsOf(duesOf(again)), paid);

    // This release closes the year: each pupil's open items and balance carried as they stand.
    const db::ConnectionInfo main = makeDataFile(QStringLiteral("orgmain"));
    {
        db::Connection m = db::Connection::open(main);
        m.exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile, Fromyear, Toyear) VALUES ('1', 'NORTH SCHOOL', "
                              "'NEXT', ?, ?)"),
               {Date(2025, 4, 1), Date(2026, 3, 31)});
    }
    accounts::ClosingPlace place;
    place.dataFile = [](const QString &name) { return common::dataFileInfo(name); };
    place.main = main;
    place.openDataFile = QStringLiteral("NEXT");
    common::app().dataFile = QStringLiteral("NEXT");
    accounts::ClosingResult closed;
    {
        const common::SuspendedDataFile suspended = common::SuspendDataFile();
        closed = accounts::CloseFinancialYear(common::dataFileInfo(QStringLiteral("NEXT")),
                                              accounts::ClosingRequest{QStringLiteral("THIRD"), QStringLiteral("01/04/2026"),
                                                                       QStringLiteral("31/03/2027"), {}},
                                              place);
        ASSERT_TRUE(common::ResumeDataFile(suspended));
    }
    ASSERT_TRUE(closed.closed) << closed.reason.toStdString();
    db::Connection third = db::Connection::open(common::dataFileInfo(QStringLiteral("THIRD")));
    EXPECT_EQ(textsOf(duesOf(third)), paid); // each carried again under its number
    third.close();
    made_ << QStringLiteral("THIRD");
}

TEST_F(PreviousRelease, TheNextYearOpensWholeVerifiesAsItIsAndClosesWithWhatIsOwed)
{
    theNextYearOpensWholeVerifiesAsItIsAndClosesWithWhatIsOwed();
}

TEST_F(PreviousReleaseOnServer, TheNextYearOpensWholeVerifiesAsItIsAndClosesWithWhatIsOwed)
{
    theNextYearOpensWholeVerifiesAsItIsAndClosesWithWhatIsOwed();
}


// LATE COMER's carried opening due paid in part in the new year on a desktop of the
// previous release before this release first opened the year (its receipt, items and
// ledger lines as that release writes them): the opening posts the due and keeps what was
// paid on it before the year apart from the year's receipt, so that her ledger and her
// open item agree, and Data and Account Verification, which count the item's paid amount
// again from those, leave them so.
TEST_F(PreviousRelease, ACarriedOpeningDuePaidOnTheEarlierReleaseBeforeTheOpeningIsPostedWithWhatWasPaid)
{
    const QStringList said = open("next", QStringLiteral("NEXT"), [](db::Connection &e) {
        e.execScript(QStringLiteral(
            "INSERT INTO [Money] (Sno, Sdate, Pcode, Classcode, Sectioncode, Admissionno, Mop, Mopamount, Amount, Payable, "
            "  Balance, Adjustable, Bankdeposit, Bankaccno, Vchtype, Username) VALUES (1, '2025-04-05', 9102, 0, 0, 16, "
            "  'C', 0, 10000, 30000, 20000, 10000, 0, 0, 0, 'ADMINISTRATOR');"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, pcode, Remarks, Gross, Paid, Dues, Adjust, VRF) VALUES "
            "  (1, 77, 'OM', 'MADJ1', 9102, 'OP.BAL- FEE OF APRIL', 45000, 15000, 30000, 10000, 0);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Gross, Paid, Dues, Adjust, Fromno, VRF) VALUES "
            "  (1, 77, 'OM', 7101, 45000, 15000, 30000, 10000, 'MADJ1', 0);"
            "UPDATE Openingbalance SET Paid = Paid + 10000 WHERE Admissionno = 16 AND Sno = 77;"
            "INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Billtype, Billno, Remarks) VALUES "
            "  ('MADJ1', 'SMADJ1', '2025-04-05', 9102, 0, 10000, 'OM', 77, 'Payment By Cash'), "
            "  ('MADJ1', 'SMADJ1', '2025-04-05', 7101, 10000, 0, 'OM', 77, '');"));
    });
    EXPECT_TRUE(said.contains(kLateComerPutRight)) << said.join('\n').toStdString();
    db::Connection &y = common::Cnn();
    const auto lateComer = [&] {
        const std::vector<PupilDues> dues = duesOf(y);
        return std::find_if(dues.begin(), dues.end(), [](const PupilDues &p) { return p.admissionNo == 16; })->text();
    };
    const QString paidInPart = QStringLiteral("16 ledger 200.00 due 200.00: OM77:200.00");
    EXPECT_EQ(lateComer(), paidInPart);
    verifiedAsItIs(y, [&] { EXPECT_EQ(lateComer(), paidInPart); });
}

// The closed year itself, opened here to look back at it: its bills, invoices, admission
// fees and old bills open items at what is owed, every pupil's ledger owing the same (but
// where the year's voucher left them apart): LATE COMER's opening due, which the previous
// release entered at her admission outside her ledger, is posted there now. Nobody is
// named, and Data and Account Verification change nothing; opened again, nothing more
// is posted.
void PreviousRelease::theClosedYearOpensAsItWasClosedAndVerifiesAsItIs()
{
    const QStringList said = open("closed", QStringLiteral("CLOSED"));
    EXPECT_EQ(said.size(), onPostgres() && !serversOwn_ ? 0 : 2) << said.join('\n').toStdString(); // the upgrade's question and outcome
    db::Connection &y = common::Cnn();
    const QStringList closedYear = {
        "1 ledger 2550.00 due 2550.00: M4:350.00 M19:600.00 A1:1000.00 M22:600.00",
        "2 ledger 2950.00 due 2950.00: M2:150.00 M5:600.00 M20:600.00 A2:1000.00 M23:600.00",
        "3 ledger 3200.00 due 3200.00: M3:400.00 M6:600.00 M21:600.00 A3:1000.00 M24:600.00",
        "4 ledger 0.00 due 0.00: ",
        "5 ledger 3336.00 due 3336.00: M8:400.00 M11:600.00 M26:600.00 S1:36.00 S2:100.00 A5:1000.00 M29:600.00",
        "6 ledger 3200.00 due 3200.00: M9:400.00 M12:600.00 M27:600.00 A6:1000.00 M30:600.00",
        // April's bill settled by the voucher, which paid no bill.
        "7 ledger 2800.00 due 3400.00: M13:600.00 M16:600.00 M31:600.00 A7:1000.00 M34:600.00",
        "8 ledger 3400.00 due 3400.00: M14:600.00 M17:600.00 M32:600.00 A8:1000.00 M35:600.00",
        "9 ledger 3400.00 due 3400.00: M15:600.00 M18:600.00 M33:600.00 A9:1000.00 M36:600.00",
        "10 ledger 1000.00 due 1000.00: A10:1000.00",
        "11 ledger 1000.00 due 1000.00: A11:1000.00",
        "12 ledger 1000.00 due 1000.00: A12:1000.00",
        "13 ledger 1000.00 due 1000.00: A13:1000.00",
        "14 ledger 1000.00 due 1000.00: A14:1000.00",
        "16 ledger 300.00 due 300.00: OM77:300.00",
    };
    const auto texts = [](const std::vector<PupilDues> &dues) {
        QStringList out;
        for (const PupilDues &p : dues)
            out << p.text();
        return out;
    };
    EXPECT_EQ(texts(duesOf(y)), closedYear);
    EXPECT_EQ(y.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'OPDUE16' AND Pcode = 9102 "
                                      "AND Dramount = 45000")).toInt(), 1);
    ASSERT_NO_FATAL_FAILURE(verifiedAsItIs(y, [&] { EXPECT_EQ(texts(duesOf(y)), closedYear); }));
    common::CloseDataFile();
    ASSERT_TRUE(common::OpenDataFile(QStringLiteral("CLOSED")));
    EXPECT_EQ(texts(duesOf(common::Cnn())), closedYear);
}

TEST_F(PreviousRelease, TheClosedYearOpensAsItWasClosedAndVerifiesAsItIs)
{
    theClosedYearOpensAsItWasClosedAndVerifiesAsItIs();
}

TEST_F(PreviousReleaseOnServer, TheClosedYearOpensAsItWasClosedAndVerifiesAsItIs)
{
    theClosedYearOpensAsItWasClosedAndVerifiesAsItIs();
}

// A school that answers No to the structure question keeps the previous release's
// structure, whose Programrelease (empty there) keeps the release that opened it: the
// pupils whose carried dues are more than their ledger are named once, at the first
// opening by this release, whatever the answer; neither a later opening with the old
// structure nor the one that brings it up to date names them again.
TEST_F(PreviousRelease, TheCarriedDuesBeyondTheLedgerAreNamedOnceWhateverTheStructureQuestionsAnswer)
{
    serversOwn_ = true; // on PostgreSQL, the release's own database of the server
    const QString name = QStringLiteral("NEXT");
    made_ << name;
    const db::ConnectionInfo file = common::dataFileInfo(name);
    const QString naming = QStringLiteral("Last year's carried dues are now open items of the Money Receipt.");
    const auto named = [&](const QStringList &said) {
        return std::count_if(said.begin(), said.end(), [&](const QString &s) { return s.startsWith(naming); });
    };
    if (onPostgres()) {
        QFile in(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/data/release-0.1.0-next.pgsql.qz"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        {
            db::Connection admin = db::Connection::open(db::ConnectionInfo::postgres(file.server, QStringLiteral("postgres")));
            admin.execScript(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(file.database));
        }
        db::Connection earlier = db::Connection::open(file);
        earlier.execScript(QString::fromUtf8(qUncompress(in.readAll())));
    } else {
        QFile in(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/data/release-0.1.0-next.db.qz"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(file.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(qUncompress(in.readAll()));
    }
    struct Opening {
        bool bringUpToDate;
        bool names;
    };
    for (const Opening o : {Opening{false, true}, Opening{false, false}, Opening{true, false}}) {
        SCOPED_TRACE(o.bringUpToDate ? "brought up to date" : "kept as it was");
        const QStringList said = openAgain(name, o.bringUpToDate);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.first().startsWith(QStringLiteral("Copy Data ???"))) << said.join('\n').toStdString();
        EXPECT_EQ(named(said), o.names ? 1 : 0) << said.join('\n').toStdString();
        // Kept as it was, LATE COMER's carried row cannot be marked posted: her ledger stays
        // apart from her open item, and she is named beside PUPIL 3-1; brought up to date,
        // her ledger is put right and she is named for that.
        if (o.names) {
            EXPECT_TRUE(said.last().contains(QStringLiteral("\rPUPIL 3-1  7: carried 2400.00, ledger owes 1800.00\r"
                                                            "LATE COMER  16: carried 300.00, ledger owes -150.00\r")))
                << said.join('\n').toStdString();
        }
        EXPECT_EQ(said.contains(kLateComerPutRight), o.bringUpToDate) << said.join('\n').toStdString();
        EXPECT_EQ(common::newerReleaseOf(common::Cnn(), QStringLiteral("0.1.0")), common::programRelease());
        QStringList dues = kCarried;
        if (!o.bringUpToDate)
            dues.last() = QStringLiteral("16 ledger -150.00 due 300.00: OM77:300.00");
        EXPECT_EQ(textsOf(duesOf(common::Cnn())), dues);
    }
    EXPECT_EQ(openAgain(name, std::nullopt), QStringList());
    EXPECT_EQ(textsOf(duesOf(common::Cnn())), kCarried);
}

// A pupil of last year, whose admission fee the closing carried in her opening balance,
// on the Student Admission screen of the new year, opened from its menu item: her stored
// admission date passes as it stands (Enter through Adm. Date, Alt+M) and her other
// entries are saved; a date of this year typed over it is refused at the box and at the
// save, which would post her admission fee a second time; a changed fee line is refused,
// which would leave her admission's open item apart from her ledger. Her date, fee and
// ledger stay as they were.
TEST_F(PreviousRelease, ACarriedPupilIsModifiedOnTheAdmissionScreenWithHerDateAndFeeAsCarried)
{
    open("next", QStringLiteral("NEXT"));
    Date::setToday(Date(2025, 4, 10));
    db::Connection &y = common::Cnn();
    // Her admission: date, mobile, fee lines, and the lines of her account by reference.
    const auto stands = [&] {
        auto a = y.query(QStringLiteral("SELECT Admissiondate, COALESCE(Mobile, '') FROM Admission WHERE Admissionno = 1"));
        QStringList out = {a.next() ? a.date(0).toString() + QLatin1Char('|') + a.text(1) : QString()};
        auto rs = y.query(QStringLiteral("SELECT f.NetAmount, d.Charge FROM Admissionfee f INNER JOIN AdmissionFeedetail d "
                                         "ON d.Admissionno = f.Admissionno WHERE f.Admissionno = 1"));
        while (rs.next())
            out << rs.money(0).toString() + QLatin1Char('/') + rs.money(1).toString();
        auto lines = y.query(QStringLiteral("SELECT v.Voucherno, COUNT(*) FROM Voucherdetail v INNER JOIN Admission a "
                                            "ON a.Pcode = v.Pcode WHERE a.Admissionno = 1 GROUP BY v.Voucherno ORDER BY v.Voucherno"));
        while (lines.next())
            out << lines.text(0) + QLatin1Char(':') + lines.text(1);
        return out;
    };
    const QStringList stored = stands();
    ASSERT_EQ(stored.mid(1, 1), QStringList({"1000.00/1000.00"})) << stored.join(' ').toStdString();
    ASSERT_FALSE(stored.join(' ').contains(QStringLiteral("FEE1:"))) << stored.join(' ').toStdString();

    students::registerStudentsScreens(ui::ScreenRegistry::instance());
    main_ = showMainWindow();
    QWidget *w = chooseMenuItem(main_, QString::fromLatin1(students::kAdmissionMenuKey));
    ASSERT_TRUE(w);
    w = w->window();
    auto *date = find<QWidget>(w, "MaskEdBox1");
    auto *mobile = find<QLineEdit>(w, "Text76");

    // Loaded, the keyboard in Adm. Date: her date passes as it stands.
    msgs->clear();
    retype(w, "Text1", QStringLiteral("1"));
    pressKey(focused(), Qt::Key_Return);
    ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    ASSERT_EQ(focused(), date);
    pressKey(date, Qt::Key_Return);
    EXPECT_EQ(msgs->texts(), QStringList());
    EXPECT_NE(focused(), date);

    // Another mobile number, saved with Alt+M from Adm. Date.
    mobile->setText(QStringLiteral("9000000000"));
    focus(date);
    msgs->clear();
    msgs->yes();
    pressKey(date, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    QStringList changed = stored;
    changed[0] = stored[0].section(QLatin1Char('|'), 0, 0) + QStringLiteral("|9000000000");
    EXPECT_EQ(stands(), changed);
    EXPECT_EQ(textsOf(duesOf(y)), kCarried);

    // A date of this year typed over hers: refused at the box, then at Modify.
    const QString refusal = QStringLiteral("This pupil was admitted in an earlier year, on %1: her admission fee was carried "
                                           "in her opening balance, so her admission date cannot be changed here.\rPut the "
                                           "date back as it was to save the admission.");
    retype(w, "Text1", QStringLiteral("1"));
    pressKey(focused(), Qt::Key_Return);
    ASSERT_EQ(focused(), date);
    auto her = y.query(QStringLiteral("SELECT Admissiondate FROM Admission WHERE Admissionno = 1"));
    ASSERT_TRUE(her.next());
    const Date herDate = her.date(0);
    QTest::keyClick(date, Qt::Key_Home);
    QTest::keyClicks(date, QStringLiteral("15042025"));
    msgs->clear();
    pressKey(date, Qt::Key_Return);
    settle();
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_EQ(msgs->texts().last(), refusal.arg(herDate.toString()));
    EXPECT_EQ(focused(), date);
    msgs->clear();
    click(find<QPushButton>(w, "Command2"));
    settle();
    EXPECT_EQ(msgs->texts(), QStringList({refusal.arg(herDate.toString())}));
    EXPECT_EQ(focused(), date);
    EXPECT_EQ(stands(), changed);
    EXPECT_EQ(textsOf(duesOf(y)), kCarried);
    // Her date typed back: it passes.
    QTest::keyClick(date, Qt::Key_Home);
    QTest::keyClicks(date, herDate.toString().remove(QLatin1Char('/')));
    msgs->clear();
    pressKey(date, Qt::Key_Return);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList());
    EXPECT_NE(focused(), date);

    // Her admission fee's line taken back and saved at another charge: refused.
    retype(w, "Text1", QStringLiteral("1"));
    pressKey(focused(), Qt::Key_Return);
    ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(g->TextMatrix(1, 1), "1000.00");
    g->setCurrentCell(1, 0);
    focus(g);
    pressKey(g, Qt::Key_Return);
    ASSERT_EQ(find<QLineEdit>(w, "Text17")->text(), "1000.00");
    retype(w, "Text17", QStringLiteral("1200"));
    click(find<QPushButton>(w, "Command22"));
    ASSERT_EQ(g->TextMatrix(1, 1), "1200.00");
    msgs->clear();
    msgs->yes();
    click(find<QPushButton>(w, "Command2"));
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_EQ(msgs->texts().last(),
              "This pupil was admitted in an earlier year: her admission fee was carried in her opening balance, so its "
              "fee lines and discount cannot be changed here.\rPut the fee lines back as they were to save the admission.");
    EXPECT_EQ(stands(), changed);
    EXPECT_EQ(textsOf(duesOf(y)), kCarried);
}

// A carried bill of last year's pupil on the opening-balance grid of the Student Admission
// screen, opened from its menu item: a head's new Dr amount is refused, as her dues were
// carried in her opening balance; a head given another bill number and a head taken out
// (its bill number cleared) are saved as the clerk left them. Her ledger and her open
// items agree after the refusal and the new number. A due added for her is dated the
// year's first day, not her admission of last year, so that the year's Students
// Outstandings Summary [Class Wise] reads her account as her ledger does.
TEST_F(PreviousRelease, ACarriedPupilsOpeningBalanceOnTheAdmissionScreen)
{
    open("next", QStringLiteral("NEXT"));
    Date::setToday(Date(2025, 4, 10));
    db::Connection &y = common::Cnn();
    const auto pupil1 = [&] { return duesOf(y).front(); };
    const auto rowsOf19 = [&] {
        QStringList out;
        auto rs = y.query(QStringLiteral("SELECT Sno, Feeno, Dramount, COALESCE(Posted, 0) FROM Openingbalance "
                                         "WHERE Admissionno = 1 AND Sno IN (19, 919) ORDER BY Feeno"));
        while (rs.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(rs.text(0), rs.text(1), rs.money(2).toString(), rs.text(3));
        return out;
    };
    ASSERT_EQ(pupil1().text(), kCarried.front());
    const QStringList carried = rowsOf19();
    ASSERT_EQ(carried.size(), 2) << carried.join(' ').toStdString();

    students::registerStudentsScreens(ui::ScreenRegistry::instance());
    main_ = showMainWindow();
    QWidget *w = chooseMenuItem(main_, QString::fromLatin1(students::kAdmissionMenuKey));
    ASSERT_TRUE(w);
    w = w->window();
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    // Her admission shown, the grid's first line of bill 19 taken up.
    const auto takeUp19 = [&] {
        retype(w, "Text1", QStringLiteral("1"));
        if (!find<QWidget>(w, "Picture4")->isVisible())
            click(find<QPushButton>(w, "Command29"));
        int row = 0;
        for (int r = 1; r < grid->Rows() && !row; ++r)
            if (grid->TextMatrix(r, 0) == QLatin1String("19"))
                row = r;
        ASSERT_GT(row, 0);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, 0);
        pressKey(grid, Qt::Key_Return);
        ASSERT_EQ(find<QLineEdit>(w, "Text62")->text(), "19");
    };
    const auto save = [&] {
        msgs->clear();
        msgs->yes();
        click(find<QPushButton>(w, "Command2"));
        settle();
    };

    // A new Dr amount: refused, nothing written.
    ASSERT_NO_FATAL_FAILURE(takeUp19());
    retype(w, "Text65", QStringLiteral("1"));
    click(find<QPushButton>(w, "Command26"));
    save();
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_EQ(msgs->texts().last(),
              "Bill No. 19 was carried from an earlier year: its dues were carried in her opening balance, so its Cr and "
              "Dr amounts cannot be changed here.\rPut the amounts back as they were to save the admission.");
    EXPECT_EQ(rowsOf19(), carried);
    EXPECT_EQ(pupil1().text(), kCarried.front());

    // Another number: saved, her ledger and open items as they were.
    ASSERT_NO_FATAL_FAILURE(takeUp19());
    retype(w, "Text62", QStringLiteral("919"));
    click(find<QPushButton>(w, "Command26"));
    save();
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    const QStringList renumbered = rowsOf19();
    EXPECT_EQ(renumbered.size(), 2);
    EXPECT_EQ(renumbered.filter(QStringLiteral("919|")).size(), 1) << renumbered.join(' ').toStdString();
    PupilDues p = pupil1();
    EXPECT_EQ(p.ledger, p.due) << p.text().toStdString();
    EXPECT_EQ(p.due, Money::fromRupees(2550)) << p.text().toStdString();

    // Taken out: gone from her open items, and from her ledger with them (its dues taken
    // off her opening balance on the year's first day).
    ASSERT_NO_FATAL_FAILURE(takeUp19());
    const Money out = Money::parse(find<QLineEdit>(w, "Text65")->text());
    retype(w, "Text62", QString());
    save();
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rowsOf19().size(), 1) << rowsOf19().join(' ').toStdString();
    p = pupil1();
    EXPECT_EQ(p.due, Money::fromRupees(2550) - out) << p.text().toStdString();
    EXPECT_EQ(p.ledger, p.due) << p.text().toStdString();
    const auto takenOut = [&] {
        auto rs = y.query(QStringLiteral("SELECT Mdate, Cramount FROM Voucherdetail WHERE Voucherno = 'OPDUE1' "
                                         "AND Remarks = 'CARRIED BILL NO. 19 TAKEN OUT'"));
        QStringList lines;
        while (rs.next())
            lines << rs.date(0).toString() + QLatin1Char(' ') + rs.money(1).toString();
        return lines;
    };
    EXPECT_EQ(takenOut(), QStringList{Date(2025, 4, 1).toString() + QLatin1Char(' ') + out.toString()});

    // A due of 200.00 added: in her ledger and open items on the year's first day, and in
    // the year's register of balances as in her ledger.
    const Money before = pupil1().ledger;
    retype(w, "Text1", QStringLiteral("1"));
    retype(w, "Text62", QStringLiteral("950"));
    auto *billDate = find<ui::MaskedDateEdit>(w, "MaskEdBox3");
    focus(billDate);
    billDate->selectAll();
    QTest::keyClick(billDate, Qt::Key_Backspace);
    billDate->setCursorPosition(0);
    QTest::keyClicks(billDate, QStringLiteral("10032025"));
    retype(w, "Text65", QStringLiteral("200"));
    click(find<QPushButton>(w, "Command26"));
    save();
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    p = pupil1();
    EXPECT_EQ(p.ledger, before + Money::fromRupees(200)) << p.text().toStdString();
    EXPECT_TRUE(p.items.contains(QStringLiteral("OM950:200.00")) || p.items.contains(QStringLiteral("OS950:200.00")))
        << p.text().toStdString();
    auto line = y.query(QStringLiteral("SELECT Mdate, Dramount FROM Voucherdetail WHERE Voucherno = 'OPDUE1' "
                                       "AND Remarks LIKE 'OPENING BALANCE%'"));
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.date(0), Date(2025, 4, 1));
    EXPECT_EQ(line.money(1), Money::fromRupees(200));
    EXPECT_FALSE(line.next());
    const qint64 klass = y.scalar(QStringLiteral("SELECT Classcode FROM Admission WHERE Admissionno = 1")).toLongLong();
    const std::vector<registers::StudentBalance> year =
        registers::readStudentBalances(y, {klass}, Date(2025, 4, 1), Date(2026, 3, 31));
    const auto her = std::find_if(year.begin(), year.end(), [](const registers::StudentBalance &b) { return b.admissionNo == 1; });
    ASSERT_NE(her, year.end());
    EXPECT_EQ(her->dr - her->cr, p.ledger);
    // Account Verification writes the same line again.
    const tools::VerifyResult v = tools::verifyAccountData(y);
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(pupil1().text(), p.text());
    auto again = y.query(QStringLiteral("SELECT Mdate FROM Voucherdetail WHERE Voucherno = 'OPDUE1' "
                                        "AND Remarks LIKE 'OPENING BALANCE%'"));
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.date(0), Date(2025, 4, 1));
    EXPECT_EQ(takenOut(), QStringList{Date(2025, 4, 1).toString() + QLatin1Char(' ') + out.toString()});
}

// The previous release kept no change stamps: its rows have none. The opening here stamps
// every row of every stamped table and gives the file the triggers by which that release's
// own SQL, naming no stamp, moves them too (a desktop of it still at work on the file
// during the upgrade): a screen here over a document that desktop changed is refused.
void PreviousRelease::theEarlierReleasesRowsAreStampedAtTheOpening()
{
    open("closed", QStringLiteral("CLOSED"));
    db::Connection &y = common::Cnn();
    qint64 stamped = 0;
    for (const db::TableInfo &t : db::Schema::templateCatalogue().tables) {
        if (!t.column(QStringLiteral("Changestamp")))
            continue;
        SCOPED_TRACE(t.name.toStdString());
        const QString table = QLatin1Char('[') + t.name + QLatin1Char(']');
        EXPECT_EQ(y.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Changestamp IS NULL").arg(table)).toLongLong(), 0);
        stamped += y.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }
    EXPECT_GT(stamped, 0);
    EXPECT_TRUE(db::keepStampsMoving(y).made.isEmpty()) << "made once";
    EXPECT_GT(y.scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong(), 0);
    // That release's correction of a bill, as its SQL writes it.
    const qint64 bill = y.scalar(QStringLiteral("SELECT MIN(Sno) FROM StudentFeestruct")).toLongLong();
    const qint64 before = y.scalar(QStringLiteral("SELECT Changestamp FROM StudentFeestruct WHERE Sno = ?"), {bill}).toLongLong();
    y.exec(QStringLiteral("UPDATE StudentFeestruct SET Remarks = 'CORRECTED' WHERE Sno = ?"), {bill});
    EXPECT_NE(y.scalar(QStringLiteral("SELECT Changestamp FROM StudentFeestruct WHERE Sno = ?"), {bill}).toLongLong(), before);
}

TEST_F(PreviousRelease, TheEarlierReleasesRowsAreStampedAtTheOpening)
{
    theEarlierReleasesRowsAreStampedAtTheOpening();
}

TEST_F(PreviousReleaseOnServer, TheEarlierReleasesRowsAreStampedAtTheOpening)
{
    theEarlierReleasesRowsAreStampedAtTheOpening();
}

// PUPIL 3-1, named at the first opening of the year the previous release closed: her April
// bill, settled last year by a journal voucher (a fee concession), is carried as owed,
// 600.00 more than her ledger. That voucher is in the closed year, so the guide's way in the
// open year is a receipt on the carried bill, which marks it paid, and a journal voucher of
// the same day that debits her the receipt's 600.00 again against the fee heads the
// receipt's ledger lines name: her open items and her ledger then agree, every account's
// balance is as it was, Account Verification changes nothing, and no opening names her
// again.
TEST_F(PreviousRelease, APupilWhoseCarriedBillAVoucherSettledIsClearedInTheOpenYear)
{
    open("next", QStringLiteral("NEXT"));
    db::Connection &y = common::Cnn();
    Date::setToday(Date(2025, 4, 10));
    const std::vector<PupilDues> before = duesOf(y);
    const PupilDues pupil7 = *std::find_if(before.begin(), before.end(), [](const PupilDues &p) { return p.admissionNo == 7; });
    ASSERT_EQ(pupil7.text(), kCarried[6]);
    const auto balances = [&] {
        QStringList out;
        for (auto rs = y.query(QStringLiteral("SELECT Pcode, SUM(COALESCE(Dramount, 0) - COALESCE(Cramount, 0)) FROM Voucherdetail "
                                              "GROUP BY Pcode HAVING SUM(COALESCE(Dramount, 0) - COALESCE(Cramount, 0)) <> 0 ORDER BY Pcode"));
             rs.next();)
            out << rs.text(0) + QLatin1Char(':') + rs.money(1).toString();
        return out;
    };
    const QStringList balancesBefore = balances();

    ASSERT_NO_FATAL_FAILURE(pay(pupil7, 1, QStringLiteral("OM"), 13, 600));
    accounts::VoucherEntry jv;
    jv.number = QStringLiteral("JNL1");
    jv.dateText = QStringLiteral("10/04/2025");
    jv.typeName = QStringLiteral("JOURNAL");
    jv.typeNumber = y.scalar(QStringLiteral("SELECT Sno FROM Vchtype WHERE upper(Vchname) = 'JOURNAL'")).toString();
    ASSERT_FALSE(jv.typeNumber.isEmpty());
    jv.mop = QStringLiteral("CASH");
    jv.narration = QStringLiteral("APRIL BILL SETTLED BY VOUCHER LAST YEAR");
    jv.lines = {{QStringLiteral("DR"), QStringLiteral("PUPIL 3-1"), pupil7.account, Money(), Money::fromRupees(600)}};
    // The fee heads the receipt's lines debited, as her ledger shows them.
    for (auto rs = y.query(QStringLiteral("SELECT v.Pcode, p.Pname, v.Dramount FROM Voucherdetail v JOIN Party p ON p.Pcode = v.Pcode "
                                          "WHERE v.Mdate = ? AND v.Pcode <> ? AND v.Dramount > 0 ORDER BY v.Pcode"),
                           {Date(2025, 4, 10), pupil7.account});
         rs.next();)
        jv.lines.push_back({QStringLiteral("CR"), rs.text(1), rs.integer(0), rs.money(2), Money()});
    ASSERT_EQ(jv.lines.size(), 3u) << "TUITION FEE and COMPUTER FEE";
    const auto saved = accounts::saveVoucherRecord(y, jv);
    ASSERT_EQ(saved.status, accounts::VoucherSaveOutcome::Saved) << saved.error.toStdString() << saved.refusal.message.toStdString();

    QStringList cleared = kCarried;
    cleared[6] = "7 ledger 2800.00 due 2800.00: OM16:600.00 OM31:600.00 A7:1000.00 OM34:600.00";
    EXPECT_EQ(textsOf(duesOf(y)), cleared);
    EXPECT_EQ(balances(), balancesBefore) << "every account as it was";
    const tools::VerifyResult v = tools::verifyAccountData(y);
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(textsOf(duesOf(y)), cleared);
    EXPECT_EQ(balances(), balancesBefore);
    EXPECT_EQ(openAgain(QStringLiteral("NEXT"), std::nullopt), QStringList());
}
// A desktop of the previous release saving a continuing pupil's admission unchanged posts
// her admission fee again ("FEE" and her number, dated her admission), which the closing
// had carried in her opening balance: her ledger owes 1,000.00 more than her open items.
// Account Verification takes that line away (no admission of an earlier year posts one)
// and leaves the rest of the year as it stands.
TEST_F(PreviousRelease, AccountVerificationTakesAwayTheAdmissionFeeAnEarlierReleasePostedAgain)
{
    open("next", QStringLiteral("NEXT"));
    db::Connection &y = common::Cnn();
    auto rs = y.query(QStringLiteral("SELECT Pcode, Admissiondate FROM Admission WHERE Admissionno = 8"));
    ASSERT_TRUE(rs.next());
    {
        db::Transaction tx(y);
        accounts::postDocument(y, accounts::admissionFeePosting(8, rs.integer(0), rs.date(1), Money::fromRupees(1000)));
        tx.commit();
    }
    QStringList twice = kCarried;
    twice[7] = "8 ledger 4400.00 due 3400.00: OM14:600.00 OM17:600.00 OM32:600.00 A8:1000.00 OM35:600.00";
    ASSERT_EQ(textsOf(duesOf(y)), twice);
    const tools::VerifyResult v = tools::verifyAccountData(y);
    ASSERT_TRUE(v.ok) << v.message.toStdString();
    EXPECT_EQ(textsOf(duesOf(y)), kCarried);
}

} // namespace
} // namespace raridi::test
