#include "fees/FrmFeemonthmaster.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "masters/FindGridRowByPrefix.h"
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

FeeMonthForm::FeeMonthForm(Mode mode, QWidget *parent) : QWidget(parent), mode_(mode)
{
    build();
}

void FeeMonthForm::build()
{
    const bool main = mode_ == MainMenu;
    setObjectName(main ? QStringLiteral("FrmFeemonthmaster1") : QStringLiteral("FeeMonthForm"));
    setWindowTitle(QStringLiteral("  Raridi Work Month"));
    const int width = main ? 13260 : 5475;
    parts::sizeTw(this, width, main ? 4500 : 3900);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, main ? QStringLiteral("Raridi Fee Month") : QStringLiteral("Raridi Fee Months"));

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
    auto dateBox = [&](const char *name, int left, int top) {
        auto *m = new ui::MaskedDateEdit(frame1);
        m->setObjectName(QString::fromLatin1(name));
        parts::placeTw(m, left, top, 1275, 315);
        QPalette p = m->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        m->setPalette(p);
        return m;
    };
    mask1_ = dateBox("MaskEdBox1", 1320, 1080);
    parts::placeTw(parts::label(frame1, QString(), QStringLiteral("To Date")), 2760, 1080, 1000, 315);
    mask2_ = dateBox("MaskEdBox2", 3900, 1080);
    mask3_ = dateBox("MaskEdBox3", 1320, 1470);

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

    text7_ = parts::hiddenBox(this, QStringLiteral("Text7"));
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, text7_, check3_, QStringLiteral("FeeMonthno"),
                                         QStringLiteral("FeeMonth"));
    number_->heldPrefix = QStringLiteral("Work-Month No ");
    number_->onShow = [this] { ShowFeeMonth(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2_, mask1_, mask2_, mask3_, command2_, command3_, command4_});
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this] { return toDateAcceptable(); });
    keys_->setValidator(mask3_, [this] { return !common::IsDateOutsideFinYear(mask3_); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { number_->escape(text2_, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == MainMenu)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            ListFeeMonths();
    });

    if (main)
        connect(text2_, &QLineEdit::textChanged, this, [this](const QString &t) { masters::FindGridRowByPrefix(grid_, t); });
    connect(command2_, &QPushButton::clicked, this, &FeeMonthForm::SaveFeeMonth);
    connect(command3_, &QPushButton::clicked, this, &FeeMonthForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &FeeMonthForm::rejectClicked);

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);

    const QString key = QString::fromLatin1(kFeeMonthMenuKey);
    if (main)
        users::ApplyFormRights(this, key);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(key), key);
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowFeeMonth();
    if (main)
        FillFeeMonthList();
}

void FeeMonthForm::clearDate(ui::MaskedDateEdit *box)
{
    box->setMask(QString());
    box->setText(QString());
    box->setMask(QString::fromLatin1(ui::MaskedDateEdit::DateMask));
}

bool FeeMonthForm::toDateAcceptable()
{
    if (common::IsDateOutsideFinYear(mask2_))
        return false;
    const QDate from = mask1_->date();
    const QDate to = mask2_->date();
    if (from.isValid() && to.isValid() && from <= to)
        return true;
    ui::Msg::information(QStringLiteral("To Date Must Be Greater Than From Date ???"));
    return false;
}

void FeeMonthForm::ShowFeeMonth()
{
    text2_->clear();
    clearDate(mask1_);
    clearDate(mask2_);
    clearDate(mask3_);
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
        command2_->setText(QStringLiteral("&Modify"));
    } else {
        command2_->setText(QStringLiteral("&Accept"));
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
    const bool isNew = command2_->text() == QLatin1String("&Accept");
    const QString key = QString::fromLatin1(kFeeMonthMenuKey);
    FeeMonthEntry entry{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), mask3_->Text(), isNew};
    masters::parts::SaveSteps steps;
    steps.check = [&] { return checkFeeMonth(common::Cnn(), entry); };
    // A new month from the pop-up is the "+" button's business.
    steps.allowed = [&] {
        return (mode_ == Popup && isNew) || users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify);
    };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] { return fees::SaveFeeMonth(common::Cnn(), entry); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Fee-Month Not Saved ???");
    if (!parts::runSave(steps))
        return;
    lastSavedName_ = entry.name.trimmed();
    common::app().pickReturn = lastSavedName_;
    if (mode_ == MainMenu)
        FillFeeMonthList();
    parts::afterSave(isNew, number_, text1_, text2_);
}

void FeeMonthForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kFeeMonthMenuKey)))
        DeleteFeeMonth();
}

void FeeMonthForm::DeleteFeeMonth()
{
    const DeleteOutcome out = fees::DeleteFeeMonth(common::Cnn(), text1_->text());
    parts::finishDelete(out, number_, text1_, QStringLiteral("Fee-Month Not Deleted ???"), [this] {
        if (mode_ == MainMenu)
            FillFeeMonthList();
    });
}

void FeeMonthForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void FeeMonthForm::windowClosing()
{
    number_->windowClosing();
}

void FeeMonthForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!text2_->hasFocus() && !text1_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

bool FeeMonthForm::eventFilter(QObject *watched, QEvent *event)
{
    // The list stays on the main-menu screen; the pop-up's list hides on Enter and Esc.
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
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
