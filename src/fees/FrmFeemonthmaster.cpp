#include "fees/FrmFeemonthmaster.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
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

namespace raridi::fees {

namespace parts = masters::parts;

namespace {
const masters::ListedMasterForm::Spec kFeeMonthSpec{
    "FrmFeemonthmaster1", "FeeMonthForm", "  Raridi Work Month", "Raridi Fee Month", "Raridi Fee Months", nullptr,
    nullptr, kFeeMonthMenuKey, "FeeMonthno", "FeeMonth", "Fee-Month Not Saved ???", "Fee-Month Not Deleted ???",
    false, true, "Work-Month No "};
} // namespace

FeeMonthForm::FeeMonthForm(Mode mode, QWidget *parent) : ListedMasterForm(mode, kFeeMonthSpec, parent)
{
    build();
}

void FeeMonthForm::build()
{
    const bool main = mode_ == MainMenu;
    buildWindow(main ? 13260 : 5475, main ? 4500 : 3900);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"),
                                main ? QStringLiteral(" Raridi Fee Month ") : QStringLiteral(" Raridi Work Month "));
    parts::placeTw(frame1, 60, 900, 5355, 2055);
    const char *captions[4] = {"No.", "Name", "From Date", "Due Date"};
    const int tops[4] = {300, 690, 1080, 1470};
    for (int i = 0; i < 4; ++i)
        parts::placeTw(parts::label(frame1, QString(), QString::fromLatin1(captions[i])), 150, tops[i], 1100, 315);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1320, 300, 3855, 315);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 30);
    parts::placeTw(text2_, 1320, 690, 3855, 315);
    parts::upperCaseTyping(text2_);
    mask1_ = parts::periodDateBox(frame1, "MaskEdBox1", 1320, 1080);
    parts::placeTw(parts::label(frame1, QString(), QStringLiteral("To Date")), 2760, 1080, 1000, 315);
    mask2_ = parts::periodDateBox(frame1, "MaskEdBox2", 3900, 1080);
    mask3_ = parts::periodDateBox(frame1, "MaskEdBox3", 1320, 1470);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 3000, 5355, 855);
    const parts::EntryButtons buttons = parts::entryButtons(frame2, 270, 1575, 180);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    const parts::ListFrame list = parts::listFrame(this, main, {5460, 900, 7695, 3435, 2900, 3130});
    frame10_ = list.frame;
    grid_ = list.grid;
    label2_ = list.search;

    buildNumber(QStringLiteral("Text7"), QStringLiteral("Check3"));
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this] { return parts::toDateAcceptable(mask1_, mask2_, false); });
    keys_->setValidator(mask3_, [this] { return !common::IsDateOutsideFinYear(mask3_); });
    connect(command2_, &QPushButton::clicked, this, &FeeMonthForm::SaveFeeMonth);
    finishBuild({text1_, text2_, mask1_, mask2_, mask3_, command2_, command3_, command4_},
                {command2_, command3_, command4_});
}

void FeeMonthForm::ShowFeeMonth()
{
    text2_->clear();
    parts::clearDateBox(mask1_);
    parts::clearDateBox(mask2_);
    parts::clearDateBox(mask3_);
    std::optional<FeeMonthRecord> m;
    try {
        m = findFeeMonth(common::Cnn(), text1_->text());
    } catch (const std::exception &) {
    }
    if (m) {
        if (!m->name.isEmpty())
            text2_->setText(m->name);
        if (!m->fromDate.isNull())
            mask1_->setText(m->fromDate.toString());
        if (!m->toDate.isNull())
            mask2_->setText(m->toDate.toString());
        if (!m->dueDate.isNull())
            mask3_->setText(m->dueDate.toString());
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void FeeMonthForm::FillFeeMonthList()
{
    std::vector<QStringList> cells;
    try {
        for (const FeeMonthRow &r : listFeeMonths(common::Cnn()))
            cells.push_back({r.number, r.name, r.fromDate, r.toDate});
    } catch (const std::exception &) {
    }
    parts::fillList(grid_, label2_, {{"No.", 700}, {"FeeMonth", 2000}, {"From Date", 1100}, {"To Date", 1100}},
                    cells);
}

void FeeMonthForm::ListFeeMonths()
{
    FillFeeMonthList();
    parts::popUpList(frame10_, grid_, label2_, {60, 840, 5355, 3000, 2480, 2710}, parts::ListCursor::AsFilled);
}

void FeeMonthForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: text2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: mask1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::ToDate: mask2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Date: mask3_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void FeeMonthForm::SaveFeeMonth()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const FeeMonthEntry entry{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), mask3_->Text(), isNew};
    runMasterSave([entry] { return checkFeeMonth(common::Cnn(), entry); },
                  [entry] { return fees::SaveFeeMonth(common::Cnn(), entry); });
}

void FeeMonthForm::noteSaved()
{
    common::app().pickReturn = lastSavedName_;
}

masters::DeleteOutcome FeeMonthForm::deleteRecord()
{
    return fees::DeleteFeeMonth(common::Cnn(), text1_->text());
}

FrmFeemonthmaster1::FrmFeemonthmaster1(QWidget *parent) : FeeMonthForm(MainMenu, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmFeemonthmaster1::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmFeemonthmaster::FrmFeemonthmaster(QWidget *parent)
    : masters::parts::ModalWindow(QStringLiteral("FrmFeemonthmaster"), parent)
{
    setWindowTitle(QStringLiteral("  Raridi Work Month"));
    form_ = new FeeMonthForm(FeeMonthForm::Popup, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

QString RunFeeMonthPopup(QWidget *parent)
{
    FrmFeemonthmaster popup(parent);
    popup.exec();
    return popup.lastSavedName();
}

} // namespace raridi::fees
