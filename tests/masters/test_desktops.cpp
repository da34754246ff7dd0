// Several desktops on one data file: a new entry never replaces what another desktop
// stored, names stay unique when desktops save at once, and a data file that cannot
// be written says so instead of asking for a number.

#include "MastersFixture.h"

#include "common/DataFile.h"
#include "common/NumberReservation.h"
#include "masters/MasterCatalogue.h"
#include "masters/ModCitymaster.h"
#include "masters/ModMasterEntry.h"
#include "masters/ModSholidays.h"
#include "masters/VQ_ModNMaster.h"
#include "masters/RegisterMasters.h"
#include "platform/ComputerName.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::masters;
using raridi::test::find;

namespace {

constexpr int kDesktops = 8;
constexpr int kEntriesEach = 15;
constexpr int kSharedNames = 6;

class Desktops : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped())
            return;
        registerMastersScreens(ui::ScreenRegistry::instance());
    }
    void TearDown() override
    {
        // The child test skips itself in a normal run: its connection goes all the same.
        if (IsSkipped())
            common::app().cnn.close();
        MastersTest::TearDown();
    }

    static MasterSpec classSpec() { return MasterSpec::of(*findMasterByTable(QStringLiteral("Class"))); }
};

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// The number box shows a free number; meanwhile another desktop stores an entry under
// it. Accept must refuse, not turn the new entry into a change of the stored one.
TEST_F(Desktops, ANewEntryNeverReplacesAStoredOne)
{
    QPointer<QWidget> w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *accept = find<QPushButton>(w, "Command2");
    ASSERT_EQ(code->text(), "1");
    ASSERT_EQ(accept->text(), "&Accept");

    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'STORED ELSEWHERE')"));
    test::typeInto(name, QStringLiteral("mine"));
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"No 1 Already Saved ???"});
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class")), QStringList{"STORED ELSEWHERE"});
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(test::focused(), code);
    EXPECT_EQ(name->text(), "MINE") << "what the clerk typed stays";

    // A number shown as an existing entry is still modified as before.
    test::focus(code);
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("1"));
    ASSERT_EQ(accept->text(), "&Modify");
    test::focus(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("changed"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class")), QStringList{"CHANGED"}) << msgs->texts().join(" | ").toStdString();
}

// The same refusal comes from the save itself when the row is committed between the
// window's check and its write, and for a name stored meanwhile.
TEST_F(Desktops, TheSaveChecksInsideItsTransaction)
{
    const MasterSpec spec = classSpec();
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'THIRD')"));
    struct Case {
        const char *what;
        const char *code;
        const char *name;
        bool isNew;
        SaveOutcome::Status status;
        const char *message;
    };
    const Case cases[] = {
        {"new entry on a stored number", "3", "OTHER", true, SaveOutcome::Refused, "No 3 Already Saved ???"},
        {"stored name, other case and blanks", "4", "  third ", true, SaveOutcome::Refused, "Duplicate Name Not Allowed"},
        {"change of the stored entry", "3", "THIRD CLASS", false, SaveOutcome::Saved, ""},
        {"a free number", "4", "FOURTH", true, SaveOutcome::Saved, ""},
    };
    for (const auto &c : cases) {
        const SaveOutcome out = saveMasterEntry(common::Cnn(), spec, QString::fromLatin1(c.code),
                                                QString::fromLatin1(c.name), c.isNew);
        EXPECT_EQ(out.status, c.status) << c.what << " " << out.error.toStdString();
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.message)) << c.what;
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode")),
              (QStringList{"THIRD CLASS", "FOURTH"}));
    // The database keeps names unique even where no check runs first.
    EXPECT_THROW(cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (9, ' fourth')")),
                 db::UniqueViolation);
}

// The city and the holiday periods: a new entry on a number stored meanwhile is
// refused and changes nothing; the stored entry itself is still changed. A note
// another desktop saved meanwhile is a duplicate, and the database refuses a second
// copy of a name or note that slips past every check.
TEST_F(Desktops, CityHolidaysAndNotesRefuseWhatIsStoredMeanwhile)
{
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR')"));
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (4, 'PATNA', 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (2, 'HOLI', ?, ?, 2)"),
               {Date(2024, 10, 1), Date(2024, 10, 2)});
    auto &c = common::Cnn();
    struct Case {
        const char *what;
        std::function<SaveOutcome()> save;
        SaveOutcome::Status status;
        const char *message;
    };
    const Case cases[] = {
        {"new city on a stored number", [&] { return saveCity(c, "4", "GAYA", "BIHAR", 1, true); },
         SaveOutcome::Refused, "No 4 Already Saved ???"},
        {"a change of the stored city", [&] { return saveCity(c, "4", "PATNA CITY", "BIHAR", 1, false); },
         SaveOutcome::Saved, ""},
        {"new holiday period on a stored number",
         [&] { return saveHoliday(c, "2", "01/12/2024", "02/12/2024", "WINTER", true); }, SaveOutcome::Refused,
         "No 2 Already Saved ???"},
        {"a change of the stored period",
         [&] { return saveHoliday(c, "2", "01/12/2024", "02/12/2024", "WINTER", false); }, SaveOutcome::Saved, ""},
    };
    for (const auto &cs : cases) {
        const SaveOutcome out = cs.save();
        EXPECT_EQ(out.status, cs.status) << cs.what << " " << out.error.toStdString();
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(cs.message)) << cs.what;
    }
    EXPECT_EQ(column(QStringLiteral("SELECT City FROM City")), QStringList{"PATNA CITY"});
    EXPECT_EQ(column(QStringLiteral("SELECT Remarks FROM Holiday")), QStringList{"WINTER"});

    const QString form = QStringLiteral("FrmTest"), field = QStringLiteral("Text1");
    ASSERT_TRUE(addNarrationNote(c, form, field, QStringLiteral("PAID IN CASH")).added);
    const NoteAddOutcome again = addNarrationNote(c, form, field, QStringLiteral(" paid in cash "));
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.check, NoteCheck::Duplicate);
    EXPECT_THROW(cnn().exec(QStringLiteral("INSERT INTO NMaster (Sno, Ndetail, FName, LName) VALUES (99, 'Paid in cash', ?, ?)"),
                            {form, field}),
                 db::UniqueViolation);
    EXPECT_THROW(cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (9, 'patna city ', 1)")),
                 db::UniqueViolation);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "no hold is left behind";
}

// A data file this program cannot write: one message that says so, and a typed
// number refused with the reason rather than "Reserved By " and a blank name.
TEST_F(Desktops, AReadOnlyDataFileIsToldOnce)
{
    common::resetReservationNotice();
    common::Cnn().execScript(onPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                          : QStringLiteral("PRAGMA query_only = 1"));
    auto &reg = ui::ScreenRegistry::instance();
    QPointer<QWidget> w = reg.open(QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    EXPECT_TRUE(code->text().isEmpty());
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().startsWith("The data file cannot be written")) << msgs->last().toStdString();

    msgs->clear();
    test::focus(code);
    QTest::keyClicks(code, QStringLiteral("5"));
    test::pressKey(code, Qt::Key_Escape);
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().startsWith("No 5 cannot be reserved: the data file cannot be written"))
        << msgs->last().toStdString();
    EXPECT_FALSE(msgs->saw("Reserved By"));

    // Another master in the same run: no second notice.
    msgs->clear();
    QPointer<QWidget> w2 = reg.open(QStringLiteral("mnuStudentMastercreation(5)"));
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// The server goes away while the clerk deletes a class (a delete, as a save, is one
// transaction from its first statement): the reconnect question comes at once, then
// (after No) the delete says it failed and the class stays; once the server is back the
// clerk deletes again, answers Yes, and the class is gone.
TEST_F(Desktops, ALostServerIsAskedAboutBeforeTheWorkSaysItFailed)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no connection to lose";
    const db::ReconnectQuestion before = db::setReconnectQuestion({});
    common::installReconnectQuestion();
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    auto &reg = ui::ScreenRegistry::instance();
    QPointer<QWidget> w = reg.open(QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    test::focus(code);
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("1"));
    test::pressKey(code, Qt::Key_Escape);
    ASSERT_EQ(find<QLineEdit>(w, "Text2")->text(), "NURSERY");
    // The server ends the program's session, as a restarted server does.
    const qint64 pid = common::Cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ASSERT_TRUE(cnn().scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool());

    msgs->clear();
    msgs->yes().no();
    test::click(find<QPushButton>(w, "Command3"));
    const QStringList declined = msgs->texts();
    ASSERT_EQ(declined.size(), 3) << declined.join(" | ").toStdString();
    EXPECT_EQ(declined[0], "Delete  !!!\rAre you Sure ?");
    EXPECT_TRUE(declined[1].startsWith(QLatin1String("The connection to the database server was lost."))) << declined[1].toStdString();
    EXPECT_TRUE(declined[1].endsWith(QLatin1String("\rReconnect?"))) << declined[1].toStdString();
    EXPECT_TRUE(declined[2].startsWith(QLatin1String("Entry Not Deleted ???"))) << declined[2].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Class")), 1);

    msgs->clear();
    msgs->yes().yes();
    test::click(find<QPushButton>(w, "Command3"));
    const QStringList agreed = msgs->texts();
    ASSERT_EQ(agreed.size(), 2) << agreed.join(" | ").toStdString();
    EXPECT_TRUE(agreed[1].endsWith(QLatin1String("\rReconnect?"))) << agreed[1].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Class")), 0);
    db::setReconnectQuestion(before);
}

// ---- eight desktops at once ----------------------------------------------------------

// One desktop, started by EightDesktopsLoseAndDuplicateNothing: every desktop reports
// the same name (one machine), as the master window does it: a number reserved, the
// entry saved as new, the hold given up; then the names every desktop tries at once.
TEST_F(Desktops, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of Desktops.EightDesktopsLoseAndDuplicateNothing";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    const MasterSpec spec = classSpec();
    auto &cnn = common::Cnn();
    auto saveNew = [&](const QString &name) {
        const auto n = common::ReserveNextNumber(spec.codeField, spec.table, cnn);
        if (!n) {
            printf("FAILED reserve %s\n", qPrintable(common::lastReservationError()));
            return;
        }
        const SaveOutcome out = saveMasterEntry(cnn, spec, QString::number(*n), name, true);
        common::ReleaseReservation(spec.table, QString::number(*n), cnn);
        if (out.status == SaveOutcome::Saved)
            printf("SAVED %lld %s\n", static_cast<long long>(*n), qPrintable(name));
        else if (out.status == SaveOutcome::Refused)
            printf("REFUSED %lld %s|%s\n", static_cast<long long>(*n), qPrintable(name), qPrintable(out.refusal.message));
        else
            printf("FAILED %lld %s|%s\n", static_cast<long long>(*n), qPrintable(name), qPrintable(out.error));
    };
    for (int i = 0; i < kEntriesEach; ++i) {
        saveNew(QStringLiteral("D%1-%2").arg(role).arg(i));
        if (i % 3 == 2)
            saveNew(QStringLiteral("SHARED %1").arg((i / 3) % kSharedNames));
    }
    for (int k = 0; k < kSharedNames; ++k)
        saveNew(QStringLiteral("SHARED %1").arg(k));
    fflush(stdout);
}

TEST_F(Desktops, EightDesktopsLoseAndDuplicateNothing)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kDesktops; ++i)
        children.push_back(startChild(QStringLiteral("Desktops.Child"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    for (int i = 1; i <= kDesktops; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);

    QMap<qint64, QString> saved;        // number -> name, as the desktops were told
    QMap<QString, int> sharedSaves;     // shared name -> saves reported
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("FAILED")))
                ADD_FAILURE() << qPrintable(line);
            if (line.startsWith(QLatin1String("REFUSED"))) {
                EXPECT_TRUE(line.section(QLatin1Char(' '), 2).startsWith(QLatin1String("SHARED ")))
                    << "only a name another desktop saved is refused: " << qPrintable(line);
                EXPECT_TRUE(line.endsWith(QLatin1String("|Duplicate Name Not Allowed"))) << qPrintable(line);
            }
            if (!line.startsWith(QLatin1String("SAVED ")))
                continue;
            const qint64 n = line.section(QLatin1Char(' '), 1, 1).toLongLong();
            const QString name = line.section(QLatin1Char(' '), 2);
            EXPECT_FALSE(saved.contains(n)) << "number " << n << " saved as " << qPrintable(saved.value(n))
                                            << " and as " << qPrintable(name);
            saved.insert(n, name);
            if (name.startsWith(QLatin1String("SHARED ")))
                ++sharedSaves[name];
        }
    }
    // Every entry a desktop was told is saved is stored under its number, unchanged,
    // and nothing else is stored.
    QMap<qint64, QString> stored;
    auto rs = cnn().query(QStringLiteral("SELECT Classcode, Class FROM Class"));
    while (rs.next())
        stored.insert(rs.integer(0), rs.text(1));
    EXPECT_EQ(stored, saved);
    for (int i = 1; i <= kDesktops; ++i)
        for (int e = 0; e < kEntriesEach; ++e)
            EXPECT_TRUE(stored.values().contains(QStringLiteral("D%1-%2").arg(i).arg(e))) << i << "-" << e;
    for (int k = 0; k < kSharedNames; ++k)
        EXPECT_EQ(sharedSaves.value(QStringLiteral("SHARED %1").arg(k)), 1) << "SHARED " << k;
    // Every hold was given up by the desktop that took it.
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Tblname = 'Class'")), QStringList{});
}

} // namespace
