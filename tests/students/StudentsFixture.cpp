/*
 * Puts the process-wide state of the program into a known condition around each students' test and
 * fills the data file with the few masters an admission needs. SetUp works in a fixed order: the
 * base class's data file first, then resets, then screen registration, then rows. TearDown takes
 * the state down again before the base class finishes. The query helpers turn rows into plain
 * texts that a test can compare as a list. The screen helpers open, fill and save an admission, or
 * drive a shown window through its keyboard.
 */
#include "StudentsFixture.h"

#include "accounts/RegisterAccounts.h"
#include "common/References.h"
#include "common/StartupHooks.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "students/RegisterStudents.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace raridi::test {

using namespace students;

void StudentsTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    // Set after the skip check, so that TearDown resets the state below just for a test that
    // reached this point.
    ready_ = true;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    users::OperatorRights::current().reset();
    // References and hooks are emptied before the screens register, so that whatever a
    // registration adds is kept and nothing is left over from an earlier test.
    common::resetReferences();
    common::hooks::resetAll();
    common::app().currentUser = QStringLiteral("CLERK");
    // The application state gets a connection of its own besides the test's cnn(); TearDown has to
    // close it before the base class finishes.
    common::app().cnn = openSecond();
    accounts::registerAccountsScreens(ui::ScreenRegistry::instance());
    students::registerStudentsScreens(ui::ScreenRegistry::instance());
    Date::setToday(Date(2024, 6, 15));
    // The rows below use fixed keys, so inserting them again into the parent's data file would
    // clash or double them. ready_ is already true here, so TearDown still resets this process.
    if (!childRole().isEmpty()) // another desktop on the parent test's data file
        return;
    {
        // The inner block ends the transaction object before the inserts below run on the same
        // connection.
        db::Transaction tx(cnn());
        common::hooks::runNewDataFileSteps(cnn());
        tx.commit();
    }
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    cnn().exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25')"));
    cnn().exec(QStringLiteral("INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH')"));
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (2, 'II')"));
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (3, 'MEGHALAYA')"));
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (7, 'SHILLONG', 3)"));
    cnn().exec(QStringLiteral("INSERT INTO Document (Documentno, Document) VALUES (1, 'BIRTH CERTIFICATE'), "
                              "(2, 'TRANSFER CERTIFICATE')"));
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'TUITION FEE', 6), "
                              "(502, 'ADMISSION FEE', 6), (503, 'COMPUTER FEE', 6)"));
    // The fee month the tests' opening-balance bills name.
    cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (12, 'MARCH', ?, ?)"),
               {Date(2025, 3, 1), Date(2025, 3, 31)});
    // fill() sets neither session nor medium; the defaults here point at the rows numbered 1
    // inserted above. An UPDATE adds no row, so the settings row must already be there from the
    // new data file steps.
    cnn().exec(QStringLiteral("UPDATE Raridi SET DefaultSession = 1, Defaultlmedium = 1"));
    // Set again so that the test starts on this day whatever the steps above did to it.
    Date::setToday(Date(2024, 6, 15));
}

void StudentsTest::TearDown()
{
    if (ready_) {
        ready_ = false;
        // An empty probe replaces the one a test may have installed, which would otherwise still
        // be called by saves in the next test.
        students::setSaveStepProbe({});
        ui::ScreenRegistry::instance().clear();
        Date::setToday(Date());
        common::resetReferences();
        common::hooks::resetAll();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
    }
    DbTest::TearDown();
}

QStringList StudentsTest::column(const QString &sql, const db::Params &params) { return column(cnn(), sql, params); }

// Reads the first selected column alone, so a test that wants several values joins them in its
// SQL. No rows give an empty list, which the tests compare with QStringList{}.
QStringList StudentsTest::column(db::Connection &c, const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = c.query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

QStringList StudentsTest::ledger()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Voucherno, Mno, Pcode, Cramount, Dramount, Remarks, Username, Mdate "
                                         "FROM Voucherdetail ORDER BY Detailno"));
    // The amounts pass through Money, so the expected lines are written in Money's text form and
    // not in the form the column stores.
    while (rs.next())
        out << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.money(3).toString(), rs.money(4).toString(),
                           rs.text(5), rs.text(6)}
                   .join(QLatin1Char('|'));
    return out;
}

QStringList StudentsTest::auditRows()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
    return out;
}

QStringList StudentsTest::reservations()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Sno, Cn FROM XXX ORDER BY Sno"));
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1);
    return out;
}

qint64 StudentsTest::rows(const QString &table, const QString &where, const db::Params &params)
{
    // Table and condition are pasted into the SQL as they stand, so a name that needs brackets
    // must bring them, as "[Transfer]" does; values go through params. An empty condition counts
    // the whole table.
    return cnn()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                params)
        .toLongLong();
}

AdmissionScreen StudentsTest::openNew()
{
    AdmissionScreen s;
    OpenNewAdmission(common::Cnn(), s);
    return s;
}

void StudentsTest::fill(AdmissionScreen &s)
{
    s.classCode = 2;
    s.className = QStringLiteral("II");
    s.sectionCode = 1;
    s.sectionName = QStringLiteral("A");
    s.rollNo = QStringLiteral("5");
    s.studentName = QStringLiteral("ASHA");
    s.gender = QStringLiteral("MALE");
    s.fatherName = QStringLiteral("RAM");
    s.dateOfBirth = QStringLiteral("02/03/2018");
}

qint64 StudentsTest::admit(const QString &name, const std::vector<FeeLine> &lines)
{
    AdmissionScreen s = openNew();
    fill(s);
    s.studentName = name;
    s.feeLines = lines;
    // The number is already on the screen when it opens, and is read here before the save and the
    // close can touch the screen.
    const qint64 number = s.admissionNo.toLongLong();
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    // A function that returns a value cannot use ASSERT_EQ, so a refused save is reported with its
    // message and the screen is still closed.
    EXPECT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
    CloseAdmissionScreen(common::Cnn(), s);
    return number;
}

void StudentsTest::withhold(const QStringList &rights)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    std::vector<users::WithheldRight> rowsOut;
    // The leading 2 repeats op.group, which ties each withheld right to the operator loaded with
    // it. An empty list loads an operator from whom nothing is withheld.
    for (const QString &r : rights)
        rowsOut.push_back({2, QStringLiteral("mnuAdmission"), 0, r});
    users::OperatorRights::current().load(op, rowsOut);
}

QWidget *StudentsTest::openMenuScreen(const char *menuKey)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(menuKey));
    if (w)
        showWindow(w);
    return w;
}

void StudentsTest::retype(QWidget *w, const char *name, const QString &text)
{
    auto *box = find<QLineEdit>(w, name);
    focus(box);
    box->selectAll();
    // Backspace removes the selected text by itself, so an empty text leaves the box cleared. Real
    // key events pass through the box's own key handling, which setText() would bypass.
    QTest::keyClick(box, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(box, text);
}

void StudentsTest::enter(QWidget *w, const char *name, const QString &text)
{
    retype(w, name, text);
    pressKey(find<QLineEdit>(w, name), Qt::Key_Return);
}

} // namespace raridi::test
