// The student registers of Student > Misc Reports - Student: the admission, transfer
// and promotion registers of a date period (a new window each run) and the attendance
// register (one window, refilled by each completed run).

#include "registers/AttendanceRegister.h"
#include "registers/PeriodRegisters.h"
#include "registers/RegisterScreens.h"

#include "common/AppState.h"
#include "common/PickGrid.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "picklists/Dialogs.h"
#include "staff/EmployeeRegisters.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace raridi::registers {

// The chosen dates go both into the title and into the query, so the heading names the same period
// as the rows.
output::FrmRaridiRegister *ShowPeriodRegister(PeriodRegister which)
{
    // Esc in the date dialog ends the run: no register of stale dates.
    const auto period = picklists::ShowDatePeriodDialog();
    if (!period)
        return nullptr;
    const QString title = periodRegisterTitle(which, period->from, period->to);
    PeriodList list;
    const bool shown = output::runShown(title, [&](picklists::ProgressWindow &progress) {
        progress.setValue(50);
        // Reading and building are one step: if the read throws, list stays empty and is never
        // shown, because the function returns when shown is false.
        list = buildPeriodRegister(which, readPeriodRegister(common::Cnn(), which, period->from, period->to));
        progress.setValue(100);
    });
    if (!shown)
        return nullptr;
    return output::showRegisterList(title, list.columns, list.rows, QString::fromLatin1(periodRegisterKey(which)));
}

void ShowAdmissionRegister() { ShowPeriodRegister(PeriodRegister::Admission); }
void ShowTransferRegister() { ShowPeriodRegister(PeriodRegister::Transfer); }
void ShowPromotionRegister() { ShowPeriodRegister(PeriodRegister::Promotion); }

namespace {

// Holds the one attendance window between runs. A QPointer turns null by itself when the window is
// destroyed, so a later run makes a new one instead of using a dead pointer. It is returned by
// reference so that ShowStudentAttendanceRegister can store into it.
QPointer<output::FrmRaridiRegister> &attendanceWindow()
{
    static QPointer<output::FrmRaridiRegister> w;
    return w;
}

// The window's frame in the main window's work area, or the window itself.
QWidget *frameOf(QWidget *w)
{
    // The cast gives null for a missing parent as well as for a parent of another type, so a
    // window outside the work area is its own frame.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub;
    return w;
}

} // namespace

output::FrmRaridiRegister *AttendanceRegisterWindow()
{
    return attendanceWindow().data();
}

// Asks for months, classes and sections, reads and builds the register, and only then touches the
// shared window, so that a rejected or failed run cannot disturb the register on screen.
output::FrmRaridiRegister *ShowStudentAttendanceRegister()
{
    const QString title = QString::fromLatin1(kAttendanceRegisterTitle);
    // Kept outside the try block because the chosen months are looked up in it after the option
    // window closes. Without a row in Dt it stays empty and no month can be offered.
    std::vector<Date> year;
    picklists::ReportOptions options;
    try {
        db::Connection &cnn = common::Cnn();
        auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        if (rs.next())
            year = staff::financialYearMonths(rs.date(0), rs.date(1));
        // Each month's data is its index in year, not its calendar number. If the first entry is
        // April, ticking it brings back 0, and year[0] restores the full date with its year.
        for (size_t i = 0; i < year.size(); ++i)
            options.List1.items << picklists::OptionItem{staff::englishMonthName(year[i]), qint64(i)};
        options.List2 = picklists::optionListFromQuery(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode"));
        options.List3 = picklists::optionListFromQuery(
            cnn, QStringLiteral("SELECT [Section], Sectioncode FROM [Section] ORDER BY Sectioncode"));
    } catch (const std::exception &e) {
        output::notShown(title, e);
        return nullptr;
    }
    options.List1.visible = options.List2.visible = options.List3.visible = true;
    const picklists::ReportOptionsResult answer = picklists::ShowReportOptions(options);
    // Reject (or no month, no class) ends the run; an earlier register stays as it was.
    if (!answer || answer.List1.items.isEmpty() || answer.List2.items.isEmpty())
        return nullptr;
    AttendanceCriteria criteria;
    // The indexes are checked against year before use, so a value outside it is dropped instead of
    // being read past the end.
    for (qint64 i : answer.List1.chosenData())
        if (i >= 0 && i < qint64(year.size()))
            criteria.months.push_back(year[size_t(i)]);
    criteria.classes = answer.List2.chosenData();
    // The ticks are tested first so that, with no section ticked, criteria.sections is left as it
    // began.
    if (answer.List3.ticked.contains(true))
        criteria.sections = answer.List3.chosenData();

    AttendanceList list;
    const bool shown = output::runShown(title, [&](picklists::ProgressWindow &progress) {
        // The bar moves in twelfths: about 58 before the reads, 67 before the build and 75 after
        // it.
        progress.setValue(100.0 / 12 * 7);
        const auto students = readStudentAttendance(common::Cnn(), criteria);
        // The holidays are read for the same months as the attendance, so the builder gets two
        // matching sets.
        const auto holidays = staff::readHolidays(common::Cnn(), criteria.months);
        progress.setValue(100.0 / 12 * 8);
        list = buildStudentAttendanceRegister(students, holidays);
        progress.setValue(100.0 / 12 * 9);
    });
    if (!shown)
        return nullptr;

    // This must stay a reference: the assignment below then fills the shared holder, and the next
    // run finds the window.
    QPointer<output::FrmRaridiRegister> &w = attendanceWindow();
    // Noted before the window is created, since w is no longer null afterwards and the choice
    // between first showing and bringing back depends on it.
    const bool fresh = !w;
    if (fresh)
        w = new output::FrmRaridiRegister;
    // The frame is hidden while the grid is refilled and its columns resized, so the half-changed
    // register is not seen.
    frameOf(w)->hide();
    fillAttendanceGrid(*w->MSHFlexGrid1, list);
    QLabel measure;
    common::AutoFitGridColumns(w->MSHFlexGrid1, &measure);
    w->setTitle(title);
    users::ApplyFormRights(w, QString::fromLatin1(kAttendanceRegisterKey));
    if (fresh) {
        w->showRegister();
    } else {
        QWidget *frame = frameOf(w);
        // Both are shown because a child hidden on its own stays hidden when its frame appears,
        // and the frame was hidden above.
        w->show();
        frame->show();
        frame->raise();
        // Inside the work area, raising alone does not make the subwindow the active one, so that
        // is asked of the area itself.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frame))
            if (QMdiArea *mdi = sub->mdiArea())
                mdi->setActiveSubWindow(sub);
        w->refreshStatus();
    }
    return w;
}

} // namespace raridi::registers
