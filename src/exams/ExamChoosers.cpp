// The toolbar's choosers of the exam tasks (F9) and the result tasks (F12).
#include "exams/ExamChoosers.h"

#include "common/StartupHooks.h"
#include "picklists/Dialogs.h"
#include "ui/ScreenRegistry.h"

#include <QMdiArea>
#include <QStringList>

#include <vector>

namespace raridi::exams {

namespace {
struct ChooserEntry {
    const char *text;
    const char *menuName; // "" opens nothing
    int index;
};

void runChooser(const std::vector<ChooserEntry> &entries)
{
    QStringList items;
    QList<bool> enabled; // an entry that opens nothing is shown greyed
    for (const ChooserEntry &e : entries) {
        items << QString::fromLatin1(e.text);
        enabled << (*e.menuName != 0);
    }
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    const picklists::TaskChoice choice =
        picklists::ShowTaskPicker(items, 2850, mdi ? mdi->window() : nullptr, enabled);
    if (!choice || choice.index < 0 || choice.index >= int(entries.size()))
        return; // Esc
    const ChooserEntry &e = entries[size_t(choice.index)];
    if (!*e.menuName)
        return;
    const QString name = QString::fromLatin1(e.menuName);
    if (!common::hooks::mayUse(name, e.index))
        return; // the operator does not see that menu item
    ui::ScreenRegistry::instance().open(name + QLatin1Char('(') + QString::number(e.index) + QLatin1Char(')'));
}
} // namespace

void ChooseExamScreen()
{
    runChooser({{"EXAM SCHEDULE CREATION", "mnuExamSchedule", 0},
                {"QUESTION PAPER CREATION", "", 0},
                {"QUESTION BANK", "mnuQuestionbank", 0},
                {"QUESTION PAPER PREVIEW", "", 0}});
}

void ChooseResultScreen()
{
    runChooser({{"EXAMS RESULT ENTRY", "mnuExamResult", 0},
                {"CLASS EXAM RESULT", "mnuExCrosslist", 0},
                {"STUDENT REPORT CARD", "mnuExamsReportcard", 0},
                {"RESULT GRADE MASTER", "mnuExammastercreation", 7}});
}

} // namespace raridi::exams
