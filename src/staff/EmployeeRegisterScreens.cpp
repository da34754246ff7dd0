// The menu items of the employee registers: the questions, the progress window and the
// register window.

#include "staff/EmployeeRegisters.h"

#include "common/AppState.h"
#include "output/FrmRaridiRegister.h"
#include "picklists/Criteria.h"
#include "picklists/Dialogs.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <functional>

namespace raridi::staff {

namespace {

// A new register window for the item, filled hidden and shown; Print and Export follow
// the item's Print right.
void showSheet(const RegisterSheet &sheet, const char *menuKey)
{
    // The window is filled and its rights applied while it is hidden, so the operator never sees
    // it half filled or with buttons the rights take away.
    auto *w = new output::FrmRaridiRegister;
    w->hide();
    renderRegisterSheet(*w, sheet);
    users::ApplyFormRights(w, QString::fromLatin1(menuKey));
    w->showRegister();
}

void notShown(const QString &title, const std::exception &e)
{
    QString reason;
    if (const auto *dbe = dynamic_cast<const db::Error *>(&e))
        reason = dbe->message();
    else
        reason = QString::fromUtf8(e.what());
    ui::Msg::warning(title + QStringLiteral(" Not Shown: ") + reason + QStringLiteral(" ???"));
}

// The period registers: the date period, one query, the window.
void periodRegister(const QString &title, const char *menuKey,
                    const std::function<RegisterSheet(db::Connection &, const Date &, const Date &)> &build)
{
    // A dismissed dialog gives no period, and the item ends without a message.
    const auto period = picklists::ShowDatePeriodDialog();
    if (!period)
        return;
    RegisterSheet sheet;
    try {
        // Reading and building both happen in here, before a window exists, so a failure in either
        // shows the warning and leaves no empty register behind.
        sheet = build(common::Cnn(), period->from, period->to);
    } catch (const std::exception &e) {
        notShown(title, e);
        return;
    }
    showSheet(sheet, menuKey);
}

// Employees and work months for the salary registers, numbers carried in hidden columns.
picklists::CriteriaParams salaryCriteria()
{
    picklists::CriteriaParams p;
    // The number must stay the second column, in this query and in the one for the work months:
    // chosenNumbers reads it from the same grid column for both. Width 1 keeps it out of sight.
    // Ordering by number after the name gives employees of the same name a fixed order.
    p.Source1 = QStringLiteral("Select Empname, Empno From Empmaster Order By Empname, Empno");
    p.Headers1 = QStringLiteral("EMPLOYEE NAME,EMPNO");
    p.Widths1 = QStringLiteral("3500,1");
    p.Aligns1 = QStringLiteral("1,1");
    p.Mode1 = 1;
    p.FitGrids = 1;
    p.Source2 = QStringLiteral("Select Workmonth, Workmonthno From Workmonth Order By Fromdate, Workmonthno");
    p.Headers2 = QStringLiteral("WORK-MONTH,WORKMONTHNO");
    p.Widths2 = QStringLiteral("3500,1");
    p.Aligns2 = QStringLiteral("1,1");
    p.Mode2 = 1;
    return p;
}

QList<qint64> chosenNumbers(const picklists::CriteriaGrid &grid)
{
    QList<qint64> out;
    for (int r : grid.chosenRows()) {
        // Column 3 of the grid holds the number, the second column of the source query. Rows with
        // a blank there are skipped, as they would otherwise count as number 0.
        const QString v = grid.TextMatrix(r, 3).trimmed();
        if (!v.isEmpty())
            out << qint64(db::val(v));
    }
    return out;
}

void salaryRegister(const QString &title, const char *menuKey,
                    const std::function<RegisterSheet(std::vector<SalaryRegisterLine>)> &build)
{
    // The order is fixed: the questions, then reading and building under the progress window, then
    // the register. `build` is the only part in which the two salary registers differ, apart from
    // title and menu key.
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(salaryCriteria());
    if (!answer)
        return;
    picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
    // A double, so that 100 / steps stays exact for a count that does not divide 100; step 6 shows
    // as 60.
    constexpr double steps = 10;
    progress.setValue(100 / steps * 1);
    // Grid 1 holds the employees and grid 2 the work months, as salaryCriteria sets them; swapping
    // them would pass month numbers as employee numbers.
    const QList<qint64> empnos = chosenNumbers(answer.grid(1));
    progress.setValue(100 / steps * 2);
    const QList<qint64> monthnos = chosenNumbers(answer.grid(2));
    progress.setValue(100 / steps * 3);
    RegisterSheet sheet;
    try {
        auto lines = readSalaryLines(common::Cnn(), empnos, monthnos);
        progress.setValue(100 / steps * 6);
        // The lines are moved, not copied, and are not used again here.
        sheet = build(std::move(lines));
    } catch (const std::exception &e) {
        // Closed before the warning, so the progress window does not stand beside the message box.
        progress.close();
        notShown(title, e);
        return;
    }
    progress.setValue(100 / steps * 9);
    progress.setValue(100);
    progress.close();
    showSheet(sheet, menuKey);
}

} // namespace

void ShowAppointmentRegister()
{
    periodRegister(QStringLiteral("Appointment Register"), kAppointmentRegisterKey,
                   [](db::Connection &cnn, const Date &from, const Date &to) {
                       // The same two dates go to the reader and to the builder, so the sheet is
                       // built for the period that was read.
                       return buildAppointmentRegister(readAppointments(cnn, from, to), from, to);
                   });
}

void ShowEmployeeDropOutRegister()
{
    periodRegister(QStringLiteral("Drop-Out Register"), kDropOutRegisterKey,
                   [](db::Connection &cnn, const Date &from, const Date &to) {
                       return buildDropOutRegister(readDropOuts(cnn, from, to), from, to);
                   });
}

void ShowEmployeeSalarySheet()
{
    // The title serves only the warning on failure; the menu key decides the rights on the
    // finished window.
    salaryRegister(QStringLiteral("EMPLOYEE SALARY SHEET"), kSalaryRegisterIKey, buildSalaryRegisterI);
}

void ShowEmployeeMonthlySalarySheet()
{
    salaryRegister(QStringLiteral("EMPLOYEE MONTHLY SALARY SHEET"), kSalaryRegisterIIKey, buildSalaryRegisterII);
}

void ShowEmployeeAttendanceRegister()
{
    const QString title = QStringLiteral("Daily Employee Attendance Register");
    std::vector<Date> year;
    try {
        auto rs = common::Cnn().query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        // With no row in Dt the year stays empty, and the criteria window is then given an empty
        // list of months.
        if (rs.next())
            year = financialYearMonths(rs.date(0), rs.date(1));
    } catch (const std::exception &e) {
        notShown(title, e);
        return;
    }
    QStringList names;
    for (const Date &m : year)
        names << englishMonthName(m);
    picklists::CriteriaParams p;
    // The months go in as a comma-separated list in the order of `year`, not as a query, which
    // IsList1 says. The rows chosen below are turned back into dates by position, so this order
    // must not change in between.
    p.Source1 = names.join(QLatin1Char(','));
    p.IsList1 = 1;
    p.Headers1 = QStringLiteral("SELECT");
    p.Widths1 = QStringLiteral("3500");
    p.Aligns1 = QStringLiteral("1");
    p.Mode1 = 1;
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(p);
    if (!answer)
        return;
    picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
    constexpr double steps = 10;
    std::vector<Date> months;
    const auto &grid = answer.grid(1);
    progress.setValue(100 / steps * 2);
    // Grid rows count from 1 and the vector from 0: row 1 is year[0], row 12 is year[11]. A row
    // outside the year is left out rather than read past the end.
    for (int r : grid.chosenRows())
        if (r >= 1 && r <= int(year.size()))
            months.push_back(year[size_t(r - 1)]);
    progress.setValue(100 / steps * 3);
    RegisterSheet sheet;
    try {
        const auto types = readAttendanceTypes(common::Cnn());
        progress.setValue(100 / steps * 6);
        progress.setValue(100 / steps * 7);
        // Attendance and holidays are read for the same months, so the builder gets both for one
        // span. As with the other registers, an error in a reader or in the builder ends the item
        // before a window is made.
        auto lines = readDailyAttendance(common::Cnn(), months);
        const auto holidays = readHolidays(common::Cnn(), months);
        progress.setValue(100 / steps * 8);
        sheet = buildAttendanceRegister(types, std::move(lines), holidays);
        progress.setValue(100 / steps * 9);
    } catch (const std::exception &e) {
        progress.close();
        notShown(title, e);
        return;
    }
    progress.setValue(100);
    progress.close();
    showSheet(sheet, kAttendanceRegisterKey);
}

void registerEmployeeRegisters(ui::ScreenRegistry &registry)
{
    struct Item {
        const char *key;
        const char *title;
        void (*run)();
    };
    // Each key is the one its function also passes on for the rights, so a menu item and its Print
    // right stay together. A new register needs the same key in both places.
    const Item items[] = {
        {kAppointmentRegisterKey, "Appointment Register", ShowAppointmentRegister},
        {kDropOutRegisterKey, "Drop Out Register", ShowEmployeeDropOutRegister},
        {kAttendanceRegisterKey, "Daily Attendance Register", ShowEmployeeAttendanceRegister},
        {kSalaryRegisterIKey, "Salary Register I", ShowEmployeeSalarySheet},
        {kSalaryRegisterIIKey, "Salary Register II", ShowEmployeeMonthlySalarySheet},
    };
    // Each run opens a window of its own; the registry keeps none.
    for (const Item &i : items)
        registry.registerScreen(QString::fromLatin1(i.key), QString::fromLatin1(i.title), [run = i.run]() -> QWidget * {
            // The function pointer is copied into the lambda because `items` is gone once the
            // registration returns. Null goes back because the run has already shown its own
            // window, or none when the operator cancelled or the reading failed.
            run();
            return nullptr;
        });
}

} // namespace raridi::staff
