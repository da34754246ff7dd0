#include "staff/FrmWorkmonthmaster.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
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

namespace raridi::staff {

namespace parts = masters::parts;
using masters::EntryField;

WorkMonthForm::WorkMonthForm(Mode mode, QWidget *parent) : QWidget(parent), mode_(mode) { build(); }

void WorkMonthForm::build() {
    const bool main = mode_ == MainMenu;
    setObjectName(main ? QStringLiteral("FrmWorkmonthmaster1") : QStringLiteral("WorkMonthForm"));
    setWindowTitle(QStringLiteral("  Raridi Work Month"));
    const int width = main ? 13260 : 5475;
    parts::sizeTw(this, width, 4500);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_,
                          main ? QStringLiteral("Raridi Employees Work Month") : QStringLiteral("Raridi Work Months"));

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
    mask2_ = dateBox("MaskEdBox2", 3900, 1080);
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

    text7_ = parts::hiddenBox(this, QStringLiteral("Text7"));
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, text7_, check3_, QStringLiteral("Workmonthno"),
                                         QStringLiteral("Workmonth"));
    number_->heldPrefix = QStringLiteral("Work-Month No ");
    number_->onShow = [this] { LoadWorkMonth(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2_, mask1_, mask2_, text5_, command2_, command3_, command4_});
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this] { return toDateAcceptable(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { number_->escape(text2_, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == MainMenu)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            ListWorkMonthsInPopup();
    });

    if (main)
        connect(text2_, &QLineEdit::textChanged, this,
                [this](const QString &t) { masters::FindGridRowByPrefix(grid_, t); });
    connect(mask1_, &QLineEdit::textChanged, this, [this] { CountWorkMonthDays(); });
    connect(mask2_, &QLineEdit::textChanged, this, [this] { CountWorkMonthDays(); });
    connect(text5_, &QLineEdit::textChanged, this, [this] { recomputeWorkDays(); });
    connect(command2_, &QPushButton::clicked, this, &WorkMonthForm::SaveWorkMonth);
    connect(command3_, &QPushButton::clicked, this, &WorkMonthForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &WorkMonthForm::rejectClicked);

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);

    const QString key = QString::fromLatin1(kWorkMonthMenuKey);
    if (main)
        users::ApplyFormRights(this, key);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(key), key);
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        LoadWorkMonth();
    if (main)
        ListWorkMonths();
}

void WorkMonthForm::clearDate(ui::MaskedDateEdit *box) {
    box->setMask(QString());
    box->setText(QString());
    box->setMask(QString::fromLatin1(ui::MaskedDateEdit::DateMask));
}

bool WorkMonthForm::toDateAcceptable() {
    if (common::IsDateOutsideFinYear(mask2_))
        return false;
    const QDate from = mask1_->date();
    const QDate to = mask2_->date();
    if (!from.isValid() || !to.isValid() || from <= to)
        return true;
    ui::Msg::information(QStringLiteral("To Date Must Be Greater Than From Date ???"));
    return false;
}

void WorkMonthForm::CountWorkMonthDays() {
    const QDate from = mask1_->date();
    const QDate to = mask2_->date();
    if (!from.isValid() || !to.isValid())
        return;
    const DayCount c = staff::CountWorkMonthDays(Date(from), Date(to));
    text3_->setText(QString::number(c.total));
    text4_->setText(QString::number(c.sundays));
    recomputeWorkDays();
}

void WorkMonthForm::recomputeWorkDays() {
    text6_->setText(QString::number(common::shownCount(text3_->text()) - common::shownCount(text4_->text()) -
                                    common::shownCount(text5_->text())));
}

void WorkMonthForm::LoadWorkMonth() {
    text2_->clear();
    clearDate(mask1_);
    clearDate(mask2_);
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
        command2_->setText(QStringLiteral("&Modify"));
    } else {
        command2_->setText(QStringLiteral("&Accept"));
    }
    users::ApplyRightsToFormControls(this);
}

void WorkMonthForm::ListWorkMonths() {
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

void WorkMonthForm::ListWorkMonthsInPopup() {
    ListWorkMonths();
    parts::popUpList(frame10_, grid_, label2_, {60, 840, 5355, 3435, 2900, 3130}, parts::ListCursor::AsFilled);
}

void WorkMonthForm::focusField(EntryField f) {
    switch (f) {
    case EntryField::Code:
        text1_->setFocus(Qt::OtherFocusReason);
        break;
    case EntryField::Name:
        text2_->setFocus(Qt::OtherFocusReason);
        break;
    case EntryField::FromDate:
        mask1_->setFocus(Qt::OtherFocusReason);
        break;
    case EntryField::ToDate:
        mask2_->setFocus(Qt::OtherFocusReason);
        break;
    case EntryField::Opening:
        text5_->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void WorkMonthForm::SaveWorkMonth() {
    const bool isNew = command2_->text() == QLatin1String("&Accept");
    const QString key = QString::fromLatin1(kWorkMonthMenuKey);
    WorkMonthEntry entry{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), text5_->text(), isNew};
    parts::SaveSteps steps;
    steps.check = [&] { return checkWorkMonth(common::Cnn(), entry); };
    // A new work month from the pop-up is the "+" button's business.
    steps.allowed = [&] {
        return (mode_ == Popup && isNew) || users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify);
    };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] { return staff::SaveWorkMonth(common::Cnn(), entry); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Work_Month Not Saved ???");
    if (!parts::runSave(steps))
        return;
    if (mode_ == MainMenu)
        ListWorkMonths();
    parts::afterSave(isNew, number_, text1_, text2_);
}

void WorkMonthForm::deleteClicked() {
    if (parts::deleteConfirmed(QString::fromLatin1(kWorkMonthMenuKey)))
        DeleteWorkMonth();
}

void WorkMonthForm::DeleteWorkMonth() {
    const auto out = staff::DeleteWorkMonth(common::Cnn(), text1_->text());
    parts::finishDelete(out, number_, text1_, QStringLiteral("Work_Month Not Deleted ???"), [this] {
        if (mode_ == MainMenu)
            ListWorkMonths();
    });
}

void WorkMonthForm::rejectClicked() { parts::closeConfirmed(closeWindow); }

void WorkMonthForm::windowClosing() { number_->windowClosing(); }

void WorkMonthForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!text2_->hasFocus() && !text1_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

bool WorkMonthForm::eventFilter(QObject *watched, QEvent *event) {
    // The list stays on the main-menu screen; the pop-up's list hides on Enter and Esc.
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
}

FrmWorkmonthmaster1::FrmWorkmonthmaster1(QWidget *parent) : WorkMonthForm(MainMenu, parent) {
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmWorkmonthmaster1::closeEvent(QCloseEvent *event) {
    windowClosing();
    event->accept();
}

FrmWorkmonthmaster::FrmWorkmonthmaster(QWidget *parent)
    : masters::parts::ModalWindow(QStringLiteral("FrmWorkmonthmaster"), parent) {
    setWindowTitle(QStringLiteral("  Raridi Work Month"));
    form_ = new WorkMonthForm(WorkMonthForm::Popup, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

void RunWorkMonthPopup(QWidget *parent) {
    FrmWorkmonthmaster popup(parent);
    popup.exec();
}

} // namespace raridi::staff
