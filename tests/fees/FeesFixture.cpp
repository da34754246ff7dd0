#include "FeesFixture.h"

#include "common/References.h"
#include "fees/RegisterFees.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace raridi::test {

void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FeesTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    users::OperatorRights::current().reset();
    common::resetReferences();
    fees::registerFeesScreens(ui::ScreenRegistry::instance());
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().pickReturn.clear();
    common::app().cnn = openSecond();
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    msgs = std::make_unique<MsgScript>();
}

void FeesTest::TearDown()
{
    if (!IsSkipped()) {
        closeAllScreens();
        msgs.reset();
        common::resetReferences();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
    }
    DbTest::TearDown();
}

QStringList FeesTest::column(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

QStringList FeesTest::rows(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.text(i);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList FeesTest::auditRows()
{
    return rows(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
}

QStringList FeesTest::recycled()
{
    return rows(QStringLiteral("SELECT MTBL, Recno, Rectype FROM DeleRec ORDER BY Sno"));
}

void FeesTest::withhold(const std::vector<Withheld> &rights)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    std::vector<users::WithheldRight> rows;
    for (const Withheld &w : rights)
        rows.push_back({2, QString::fromLatin1(w.menu), w.index, QString::fromLatin1(w.right)});
    std::sort(rows.begin(), rows.end(),
              [](const users::WithheldRight &a, const users::WithheldRight &b) { return a.menuName < b.menuName; });
    users::OperatorRights::current().load(op, rows);
    cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                              "VALUES (2, 'CLERK', 2, 0, 0, 1)"));
}

void FeesTest::addClass(qint64 code, const QString &name)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {code, name});
}

void FeesTest::addFeeMonth(qint64 no, const QString &name, const QString &from, const QString &to, const QString &due)
{
    cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) VALUES (?, ?, ?, ?, ?)"),
               {no, name, Date::parse(from), Date::parse(to), Date::parseOrNull(due)});
}

void FeesTest::addFeeHead(qint64 pcode, const QString &name)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (?, ?)"), {pcode, name});
}

void FeesTest::addProjectType(qint64 sno, const QString &name)
{
    cnn().exec(QStringLiteral("INSERT INTO ProjectType (Sno, Sname) VALUES (?, ?)"), {sno, name});
}

void FeesTest::withModal(const std::function<void()> &open, const std::function<void(QWidget *)> &drive)
{
    bool driven = false;
    QTimer poll;
    poll.setInterval(1);
    int turns = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++turns > 20000) {
                poll.stop();
                ADD_FAILURE() << "no modal window came up";
            }
            return;
        }
        poll.stop();
        driven = true;
        drive(modal);
        if (modal && modal->isVisible())
            modal->close();
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(driven) << "the modal window was never driven";
}

void FeesTest::retype(QLineEdit *box, const QString &text)
{
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace raridi::test
