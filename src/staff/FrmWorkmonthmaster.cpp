#include "staff/FrmWorkmonthmaster.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "masters/PeriodBoxes.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;
using masters::EntryField;

namespace {
const masters::ListedMasterForm::Spec kWorkMonthSpec{
    "FrmWorkmonthmaster1", "WorkMonthForm", "  Raridi Work Month", "Raridi Employees Work Month", "Raridi Work Months",
    nullptr, nullptr, kWorkMonthMenuKey, "Workmonthno", "Workmonth", "Work_Month Not Saved ???",
    "Work_Month Not Deleted ???", false, true, "Work-Month No "};
} // namespace

WorkMonthForm::WorkMonthForm(Mode mode, QWidget *parent) : ListedMasterForm(mode, kWorkMonthSpec, parent)
{
    build();
}

void WorkMonthForm::build()
{
    const bool main = mode_ == MainMenu;
    buildWindow(main ? 13260 : 5475, 4500);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Raridi Work Month "));
    parts::placeTw(frame1, 60, 900, 5355, 2445);
    auto caption = [&](const char *text, int left, int top, int w) {
        parts::placeTw(parts::label(frame1, QString(), QString::fromLatin1(text)), left, top, w, 315);
    };
    caption("No.", 150, 300, 1100);
    caption("Name", 150, 690, 1100);
    caption("From Date", 150, 1080, 1100);
    caption("To Date", 2760, 1080, 1000);
    caption("Total Days", 150, 1470, 1100);
    caption("N.Sunday", 2760, 1470, 1000);
    caption("Holidays", 150, 1860, 1100);
    caption("Work Days", 2760, 1860, 1000);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1320, 300, 3855, 315);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 50);
    parts::placeTw(text2_, 1320, 690, 3855, 315);
    parts::upperCaseTyping(text2_);
    mask1_ = parts::periodDateBox(frame1, "MaskEdBox1", 1320, 1080);
    mask2_ = parts::periodDateBox(frame1, "MaskEdBox2", 3900, 1080);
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

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 3390, 5355, 855);
    const parts::EntryButtons buttons = parts::entryButtons(frame2, 270, 1575, 180);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    const parts::ListFrame list = parts::listFrame(this, main, {5460, 900, 7695, 3495, 2960, 3190});
    frame10_ = list.frame;
    grid_ = list.grid;
    label2_ = list.search;

    buildNumber(QStringLiteral("Text7"), QStringLiteral("Check3"));
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this] { return parts::toDateAcceptable(mask1_, mask2_, true); });
    connect(mask1_, &QLineEdit::textChanged, this, [this] { CountWorkMonthDays(); });
    connect(mask2_, &QLineEdit::textChanged, this, [this] { CountWorkMonthDays(); });
    connect(text5_, &QLineEdit::textChanged, this, [this] { recomputeWorkDays(); });
    connect(command2_, &QPushButton::clicked, this, &WorkMonthForm::SaveWorkMonth);
    finishBuild({text1_, text2_, mask1_, mask2_, text5_, command2_, command3_, command4_},
                {command2_, command3_, command4_});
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
    text2_->clear();
    parts::clearDateBox(mask1_);
    parts::clearDateBox(mask2_);
    for (QLineEdit *b : {text3_, text4_, text5_, text6_})
        b->clear();
    std::optional<WorkMonthRecord> m;
    try {
        m = findWorkMonthRecord(common::Cnn(), text1_->text());
    } catch (const std::exception &) {
    }
    if (m) {
        text2_->setText(m->name);
        if (!m->fromDate.isNull())
            mask1_->setText(m->fromDate.toString());
        if (!m->toDate.isNull())
            mask2_->setText(m->toDate.toString());
        // The stored counts, also when setting the dates counted meanwhile.
        text3_->setText(QString::number(m->totalDays));
        text4_->setText(QString::number(m->sundays));
        text5_->setText(QString::number(m->holidays));
        text6_->setText(QString::number(m->workingDays));
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void WorkMonthForm::ListWorkMonths()
{
    std::vector<QStringList> rows;
    try {
        rows = listWorkMonths(common::Cnn());
    } catch (const std::exception &) {
    }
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

void WorkMonthForm::ListWorkMonthsInPopup()
{
    ListWorkMonths();
    parts::popUpList(frame10_, grid_, label2_, {60, 840, 5355, 3435, 2900, 3130}, parts::ListCursor::AsFilled);
}

void WorkMonthForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: text2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: mask1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::ToDate: mask2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Opening: text5_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void WorkMonthForm::SaveWorkMonth()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const WorkMonthEntry entry{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), text5_->text(), isNew};
    runMasterSave([entry] { return checkWorkMonth(common::Cnn(), entry); },
                  [entry] { return staff::SaveWorkMonth(common::Cnn(), entry); });
}

masters::DeleteOutcome WorkMonthForm::deleteRecord()
{
    return staff::DeleteWorkMonth(common::Cnn(), text1_->text());
}

FrmWorkmonthmaster1::FrmWorkmonthmaster1(QWidget *parent) : WorkMonthForm(MainMenu, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmWorkmonthmaster1::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmWorkmonthmaster::FrmWorkmonthmaster(QWidget *parent)
    : masters::parts::ModalWindow(QStringLiteral("FrmWorkmonthmaster"), parent)
{
    setWindowTitle(QStringLiteral("  Raridi Work Month"));
    form_ = new WorkMonthForm(WorkMonthForm::Popup, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

void RunWorkMonthPopup(QWidget *parent)
{
    FrmWorkmonthmaster popup(parent);
    popup.exec();
}

} // namespace raridi::staff
