#include "StaffFixture.h"

#include "accounts/RegisterAccounts.h"
#include "common/References.h"
#include "common/StartupHooks.h"
#include "masters/RegisterMasters.h"
#include "output/PrintableForms.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "staff/ModEmpmaster.h"
#include "staff/RegisterStaff.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCoreApplication>
#include <QImage>

namespace raridi::test {

namespace {
void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

void StaffTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    ready_ = true;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    users::OperatorRights::current().reset();
    common::resetReferences();
    common::hooks::resetAll();
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().pickReturn.clear();
    common::app().cnn = openSecond();
    msgs = std::make_unique<MsgScript>();
    registerMastersScreens(ui::ScreenRegistry::instance());
    accounts::registerAccountsScreens(ui::ScreenRegistry::instance());
    staff::registerStaffScreens(ui::ScreenRegistry::instance());
    {
        db::Transaction tx(cnn());
        common::hooks::runNewDataFileSteps(cnn());
        tx.commit();
    }
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    cnn().execScript(QStringLiteral(
        "INSERT INTO Religion (ReligionCode, Religion) VALUES (1, 'HINDU'), (2, 'Muslim'), (3, 'SIKH');"
        "INSERT INTO Caste (CasteCode, Caste) VALUES (1, 'GENERAL'), (2, 'OBC');"
        "INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR'), (2, 'DELHI');"
        "INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1), (2, 'Gaya', 1), (3, 'NEW DELHI', 2);"
        "INSERT INTO Qualification (QualificationCode, Qualification) VALUES (1, 'B.A.'), (2, 'M.A.'), (3, 'B.ED.');"
        "INSERT INTO Experience (Experienceno, Experiencename) VALUES (1, 'TEACHING'), (2, 'OFFICE');"
        "UPDATE Raridi SET Employeeaccno = 7"));
    Date::setToday(Date(2024, 6, 15));
}

void StaffTest::TearDown()
{
    if (ready_) {
        ready_ = false;
        closeAllScreens();
        msgs.reset();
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

QStringList StaffTest::column(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next())
        out << rs.text(0);
    return out;
}

QStringList StaffTest::rows(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << rs.text(i);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

QStringList StaffTest::auditRows()
{
    return rows(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
}

void StaffTest::withhold(const std::vector<Withheld> &rights)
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

QWidget *StaffTest::openScreen()
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(staff::kEmployeeMenuKey));
    if (w)
        showWindow(w);
    return w;
}

QString StaffTest::writeJpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    const QString path = tempDir() + QStringLiteral("/photo%1x%2.jpg").arg(w).arg(h);
    img.save(path, "JPG");
    return path;
}

} // namespace raridi::test
