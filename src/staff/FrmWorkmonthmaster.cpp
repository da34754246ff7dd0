#include "staff/FrmWorkmonthmaster.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/PeriodBoxes.h"
#include "ui/MaskedDateEdit.h"

#include <QLineEdit>

namespace raridi::staff {

namespace parts = masters::parts;
using masters::EntryField;

namespace {
const masters::ListedMasterForm::Spec kWorkMonthSpec{
    "FrmWorkmonthmaster1", "WorkMonthForm", "  Raridi Work Month", "Raridi Employees Work Month", "Raridi Work Months",
    nullptr, nullptr, kWorkMonthMenuKey, "Workmonthno", "Workmonth", "Work_Month Not Saved ???",
    "Work_Month Not Deleted ???", false, true, "Work-Month No "};
} // namespace

WorkMonthForm::WorkMonthForm(Mode mode, QWidget *parent) : PeriodMasterForm(mode, kWorkMonthSpec, parent)
{
    const Layout layout{" Raridi Work Month ", " Raridi Work Month ", 4500, 2445, 50, true,
                        {5460, 900, 7695, 3495, 2960, 3190}, {60, 840, 5355, 3435, 2900, 3130}};
    // The counts follow the dates and the holidays as they are typed.
    const auto countKeys = [this] {
        connect(mask1_, &QLineEdit::textChanged, this, [this] { CountWorkMonthDays(); });
        connect(mask2_, &QLineEdit::textChanged, this, [this] { CountWorkMonthDays(); });
        connect(text5_, &QLineEdit::textChanged, this, [this] { recomputeWorkDays(); });
    };
    buildPeriodWindow(layout, {[this](QGroupBox *frame1) { return buildCounts(frame1); }, countKeys,
                               [this] { SaveWorkMonth(); }, EntryField::Opening});
}

// The day counts below the dates: Total Days, N.Sunday and Work Days counted, Holidays typed.
QList<QWidget *> WorkMonthForm::buildCounts(QGroupBox *frame1)
{
    caption(frame1, "Total Days", 150, 1470, 1100);
    caption(frame1, "N.Sunday", 2760, 1470, 1000);
    caption(frame1, "Holidays", 150, 1860, 1100);
    caption(frame1, "Work Days", 2760, 1860, 1000);
    auto countBox = [&](const char *name, int left, int top, bool typed) {
        QLineEdit *b = parts::entryBox(frame1, QString::fromLatin1(name), 3);
        parts::placeTw(b, left, top, 1275, 315);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!typed) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return b;
    };
    text3_ = countBox("Text3", 1320, 1470, false);
    text4_ = countBox("Text4", 3900, 1470, false);
    text5_ = countBox("Text5", 1320, 1860, true);
    text6_ = countBox("Text6", 3900, 1860, false);
    // Holidays are whole days.
    common::installKeyFilter(text5_, [](int &key) {
        if (key == 8 || key == 13 || (key >= '0' && key <= '9'))
            return key;
        key = 0;
        return 0;
    });
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    return {text5_};
}

void WorkMonthForm::CountWorkMonthDays()
{
    const QDate from = mask1_->date();
    const QDate to = mask2_->date();
    if (!from.isValid() || !to.isValid())
        return;
    const DayCount c = staff::CountWorkMonthDays(Date(from), Date(to));
    text3_->setText(QString::number(c.total));
    text4_->setText(QString::number(c.sundays));
    recomputeWorkDays();
}

void WorkMonthForm::recomputeWorkDays()
{
    text6_->setText(QString::number(common::shownCount(text3_->text()) - common::shownCount(text4_->text())
                                    - common::shownCount(text5_->text())));
}

void WorkMonthForm::LoadWorkMonth()
{
    clearPeriod();
    for (QLineEdit *b : {text3_, text4_, text5_, text6_})
        b->clear();
    std::optional<WorkMonthRecord> m = common::readOrNone(findWorkMonthRecord, text1_->text());
    if (m) {
        showPeriod(m->name, m->fromDate, m->toDate);
        // The stored counts, also when setting the dates counted meanwhile.
        text3_->setText(QString::number(m->totalDays));
        text4_->setText(QString::number(m->sundays));
        text5_->setText(QString::number(m->holidays));
        text6_->setText(QString::number(m->workingDays));
    }
    showStamp(m ? std::optional<qint64>(m->stamp) : std::nullopt);
    periodShown(m.has_value());
}

void WorkMonthForm::ListWorkMonths()
{
    std::vector<QStringList> rows = common::listOrNone(listWorkMonths);
    parts::fillList(grid_, label2_,
                    {{"No.", 700},
                     {"Workmonth", 2000},
                     {"From Date", 1100},
                     {"To Date", 1100},
                     {"T.Days", 800},
                     {"N.Sunday", 1000},
                     {"H.Days", 800},
                     {"W.Days", 800}},
                    rows);
}

void WorkMonthForm::SaveWorkMonth()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const WorkMonthEntry entry{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), text5_->text(), isNew,
                               stampShown()};
    runMasterSave([entry] { return checkWorkMonth(common::Cnn(), entry); },
                  [entry] { return staff::SaveWorkMonth(common::Cnn(), entry); });
}

masters::DeleteOutcome WorkMonthForm::deleteRecord()
{
    return staff::DeleteWorkMonth(common::Cnn(), text1_->text(), shownStamp_);
}

void RunWorkMonthPopup(QWidget *parent)
{
    FrmWorkmonthmaster popup(parent);
    popup.exec();
}

} // namespace raridi::staff
