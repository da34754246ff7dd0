#include "StaffFixture.h"

#include "accounts/RegisterAccounts.h"
#include "common/StartupHooks.h"
#include "masters/RegisterMasters.h"
#include "output/PrintableForms.h"
#include "staff/ModEmpmaster.h"
#include "staff/RegisterStaff.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QImage>

namespace raridi::test {

void StaffTest::SetUp()
{
    ClerkTest::SetUp();
    if (IsSkipped())
        return;
    common::hooks::resetAll();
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

void StaffTest::afterScreensClosed()
{
    Date::setToday(Date());
    common::hooks::resetAll();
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
