#include "picklists/RegisterPicklists.h"

#include "picklists/Samples.h"
#include "ui/ScreenRegistry.h"

#include <QWidget>

namespace raridi::picklists {

void registerPicklistsScreens(ui::ScreenRegistry &registry)
{
    struct Entry {
        const char *key;
        const char *title;
        QWidget *(*make)();
    };
    const Entry entries[] = {
        {"FrmSelection", "Pick list", &samples::pickList},
        {"FrmMultiColSelection", "Multi-column pick list", &samples::multiColumnPickList},
        {"VQ_FrmSelection", "Pick list (framework)", &samples::pagedPickList},
        {"VQ_FrmMulticolSelection", "Multi-column pick list (framework)", &samples::pagedMultiColumnPickList},
        {"FrmDatedialog", "DATE PERIOD SELECTION", &samples::datePeriodDialog},
        {"SOPT", "Report options", &samples::reportOptions},
        {"Frmaskdailydate", "Enter Date", &samples::singleDateDialog},
        {"FrmAskoption", "Pick a task", &samples::taskPicker},
        {"Frmprogress", "PLEASE WAIT !!! SEARCHING RECORDS ......", &samples::progressWindow},
        {"VQ_FrmCusparty", "Select The Range", &samples::criteriaWindow},
    };
    for (const auto &e : entries) {
        auto make = e.make;
        registry.registerScreen(e.key, e.title, [make] { return make(); });
    }
}

} // namespace raridi::picklists
