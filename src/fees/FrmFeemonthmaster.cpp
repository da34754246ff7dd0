#include "fees/FrmFeemonthmaster.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/ReadOrNone.h"
#include "masters/PeriodBoxes.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"

#include <QLineEdit>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {
const masters::ListedMasterForm::Spec kFeeMonthSpec{
    "FrmFeemonthmaster1", "FeeMonthForm", "  Raridi Work Month", "Raridi Fee Month", "Raridi Fee Months", nullptr,
    nullptr, kFeeMonthMenuKey, "FeeMonthno", "FeeMonth", "Fee-Month Not Saved ???", "Fee-Month Not Deleted ???",
    false, true, "Work-Month No "};
} // namespace

FeeMonthForm::FeeMonthForm(Mode mode, QWidget *parent) : PeriodMasterForm(mode, kFeeMonthSpec, parent)
{
    // The window as the work months have it, less high in the pop-up, with a Due Date.
    const Layout layout{" Raridi Fee Month ", " Raridi Work Month ", 3900, 2055, 30, false,
                        {5460, 900, 7695, 3435, 2900, 3130}, {60, 840, 5355, 3000, 2480, 2710}};
    const auto dueDate = [this](QGroupBox *frame1) -> QList<QWidget *> {
        caption(frame1, "Due Date", 150, 1470, 1100);
        mask3_ = parts::periodDateBox(frame1, "MaskEdBox3", 1320, 1470);
        return {mask3_};
    };
    const auto dueDateInYear = [this] {
        keys_->setValidator(mask3_, [this] { return !common::IsDateOutsideFinYear(mask3_); });
    };
    buildPeriodWindow(layout, {dueDate, dueDateInYear, [this] { SaveFeeMonth(); }, EntryField::Date});
}

void FeeMonthForm::ShowFeeMonth()
{
    clearPeriod();
    parts::clearDateBox(mask3_);
    std::optional<FeeMonthRecord> m = common::readOrNone(findFeeMonth, text1_->text());
    if (m) {
        showPeriod(m->name, m->fromDate, m->toDate);
        if (!m->dueDate.isNull())
            mask3_->setText(m->dueDate.toString());
    }
    showStamp(m ? std::optional<qint64>(m->stamp) : std::nullopt);
    periodShown(m.has_value());
}

void FeeMonthForm::FillFeeMonthList()
{
    std::vector<QStringList> cells;
    common::listOrNone([&](db::Connection &cnn) {
        for (const FeeMonthRow &r : listFeeMonths(cnn))
            cells.push_back({r.number, r.name, r.fromDate, r.toDate});
    });
    parts::fillList(grid_, label2_, {{"No.", 700}, {"FeeMonth", 2000}, {"From Date", 1100}, {"To Date", 1100}},
                    cells);
}

void FeeMonthForm::SaveFeeMonth()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const FeeMonthEntry entry{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), mask3_->Text(), isNew,
                              stampShown()};
    runMasterSave([entry] { return checkFeeMonth(common::Cnn(), entry); },
                  [entry] { return fees::SaveFeeMonth(common::Cnn(), entry); });
}

void FeeMonthForm::noteSaved()
{
    common::app().pickReturn = lastSavedName_;
}

masters::DeleteOutcome FeeMonthForm::deleteRecord()
{
    return fees::DeleteFeeMonth(common::Cnn(), text1_->text(), shownStamp_);
}

QString RunFeeMonthPopup(QWidget *parent)
{
    FrmFeemonthmaster popup(parent);
    popup.exec();
    return popup.lastSavedName();
}

} // namespace raridi::fees
