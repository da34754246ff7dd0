#include "fees/FrmLateFinePlan.h"
#include "fees/AmountKeys.h"
#include "fees/FeeLookups.h"
#include "fees/FeeWindow.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/Lookup.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "fees/ModLateFinePlan.h"
#include "fees/ModalFeeWindow.h"
#include "masters/SaveStops.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

QString key()
{
    return QString::fromLatin1(kLateFinePlanMenuKey);
}

// A typed amount in the program's form; a text that is no amount stays as typed, for
// the save to refuse.
QString moneyText(const QString &text)
{
    const auto m = common::readAmount(text);
    return m ? m->toString() : text;
}

const QString kPlanItems = QStringLiteral("FEE-LATE FINE,LIBRARY-LATE FINE");

} // namespace

FrmLateFinePlan::FrmLateFinePlan(QWidget *parent) : QWidget(parent)
{
    const int width = 5685;
    header_ = parts::steelBlueFormWithHeader(this, QStringLiteral("FrmLateFinePlan"),
                                             QStringLiteral(" Plan For Late Fine (Fee/Library)"),
                                             QStringLiteral("Plan For Late Fine"), width, 3945);

    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entry, 60, 720, 5535, 2115);
    auto label = [&](int index, const char *caption, int left, int top) {
        parts::placeTw(parts::label(entry, QStringLiteral("Label14_%1").arg(index), QString::fromLatin1(caption)), left, top,
                       1300, 285);
    };
    auto box = [&](const char *name, int left, int top, int w) {
        QLineEdit *b = parts::entryBox(entry, QString::fromLatin1(name));
        parts::placeTw(b, left, top, w, 315);
        return b;
    };
    label(0, "Plan For", 240, 390);
    text1_ = box("Text1", 1320, 360, 3555);
    text1_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::upperCaseTyping(text1_);
    label(1, "Account", 240, 810);
    text4_ = box("Text4", 1320, 780, 3555);
    text4_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    command5_ = parts::button(entry, QStringLiteral("Command5"), QStringLiteral("+"));
    command5_->setToolTip(QStringLiteral("Click Here To Add New Account"));
    parts::placeTw(command5_, 4980, 765, 375, 345);
    label(2, "Fine/ Day", 240, 1230);
    text2_ = box("Text2", 1320, 1200, 1035);
    label(3, "Period (Days)", 2520, 1230);
    text3_ = box("Text3", 3840, 1200, 1035);
    label(4, "Max Fine", 240, 1650);
    text5_ = box("Text5", 1320, 1620, 1035);
    label(5, "Period (Days)", 2520, 1650);
    text6_ = box("Text6", 3840, 1620, 1035);
    for (QLineEdit *b : {text2_, text3_, text5_, text6_})
        b->setAlignment(Qt::AlignRight);

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 2940, 5535, 915);
    parts::buttonRow(
        buttons,
        {{&command2_, "Command2", "&Accept"}, {&command3_, "Command3", "&Delete"}, {&command4_, "Command4", "&Reject"}},
        {180, 270, 1335, 375, 1920});
    parts::hiddenBoxes(this, {{&text7_, "Text7"}, {&text8_, "Text8"}});

    parts::buttonRoles({{command2_, users::Role::Save}, {command3_, users::Role::Delete},
                        {command5_, users::Role::QuickAdd}});

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text4_, command5_, text2_, text3_, text5_, text6_, command2_, command3_, command4_});
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);

    // The plan box: Enter completes or opens the choice list, Esc goes to Reject
    // (blank) or Accept (completed), leaving it needs a plan name.
    keys_->onKey(text1_, Qt::Key_Return, [this] {
        if (text1_->text().trimmed().isEmpty() || !completePlanBox())
            openPlanList();
        else
            keys_->focusNext(text1_);
    });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (text1_->text().trimmed().isEmpty())
            command4_->setFocus(Qt::OtherFocusReason);
        else if (completePlanBox())
            command2_->setFocus(Qt::OtherFocusReason);
    });
    keys_->setLookup(text1_, [this] { openPlanList(); });
    keys_->setValidator(text1_, [this] { return completePlanBox(); });
    connect(text1_, &QLineEdit::textChanged, this, &FrmLateFinePlan::ShowLateFinePlan);

    ui::LookupBoxConfig cfg = accounts::partyLookup(accounts::groupPartyNamesSql(), QStringLiteral("ACCOUNT LIST"),
                                                    nullptr, [this] { return db::Params{qint64(db::val(text8_->text()))}; });
    cfg.quickAdd = quickAddButton(key(), QStringLiteral("ledger"));
    cfg.focusAfterChoice = text2_;
    accountBox_ = new ui::LookupBox(text4_, text7_, cfg, keys_, command5_);
    accountBox_->setUpperCase(true);
    accountBox_->setQuickAddTabStopWhenEmpty(true);
    keys_->setValidator(text4_, [this] { return accountBox_->resolve(); });

    for (QLineEdit *b : {text2_, text3_, text5_, text6_})
        b->installEventFilter(this);
    connect(command2_, &QPushButton::clicked, this, &FrmLateFinePlan::SaveLateFinePlan);
    connect(command3_, &QPushButton::clicked, this, &FrmLateFinePlan::DeleteLateFinePlan);
    connect(command4_, &QPushButton::clicked, this, [this] { parts::closeConfirmed(closeWindow); });

    focusWhenShown(this, text1_);
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, key());
    common::readOrNone([this](db::Connection &cnn) { text8_->setText(common::FeeHeadGroupSetting(cnn).toString()); });
}

bool FrmLateFinePlan::completePlanBox()
{
    QString t = text1_->text();
    if (!CompleteLateFinePlanName(t))
        return false;
    if (t != text1_->text())
        text1_->setText(t);
    return true;
}

void FrmLateFinePlan::openPlanList()
{
    try {
        picklists::ShowFixedChoiceList(text1_, kPlanItems, QStringLiteral("LATE FINE FOR"), text1_);
    } catch (const std::exception &) {
    }
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmLateFinePlan::ShowLateFinePlan()
{
    for (QLineEdit *b : {text2_, text3_, text5_, text6_, text7_, text4_}) {
        const QSignalBlocker quiet(b);
        b->clear();
    }
    std::optional<LateFinePlan> plan;
    shownMark_.reset();
    common::readOrNone([&](db::Connection &cnn) {
        auto shown = showLateFinePlan(cnn, text1_->text());
        plan = std::move(shown.first);
        shownMark_ = shown.second;
    });
    if (plan) {
        text7_->setText(QString::number(plan->account));
        text4_->setText(plan->accountName);
        text2_->setText(plan->finePerDay.toString());
        text3_->setText(QString::number(plan->finePerDayPeriod));
        text5_->setText(plan->maxFine.toString());
        text6_->setText(QString::number(plan->maxFinePeriod));
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void FrmLateFinePlan::SaveLateFinePlan()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    auto refuse = [this](const QString &message) {
        ui::Msg::warning(message);
        text1_->setFocus(Qt::OtherFocusReason);
    };
    if (text1_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Plan Name ???"));
    if (text4_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Account Name For Plan ???"));
    // Every figure read whole: a box that holds none is named and nothing is saved.
    const auto finePerDay = common::amountOfBox(text2_, QStringLiteral("Fine/ Day"));
    if (!finePerDay)
        return;
    const auto finePerDayPeriod = common::countOfBox(text3_, QStringLiteral("Period (Days)"));
    if (!finePerDayPeriod)
        return;
    const auto maxFine = common::amountOfBox(text5_, QStringLiteral("Max Fine"));
    if (!maxFine)
        return;
    const auto maxFinePeriod = common::countOfBox(text6_, QStringLiteral("Period (Days)"));
    if (!maxFinePeriod)
        return;
    LateFinePlan plan;
    plan.name = text1_->text();
    plan.account = qint64(db::val(text7_->text()));
    plan.finePerDay = *finePerDay;
    plan.finePerDayPeriod = *finePerDayPeriod;
    plan.maxFine = *maxFine;
    plan.maxFinePeriod = *maxFinePeriod;
    parts::runEntrySave({
        .menuKey = key(),
        .mode = mode_,
        .check = {},
        .save = [&] {
            return parts::outcomeStop(
                masters::keepingStamp(fees::SaveLateFinePlan(common::Cnn(), plan, shownMark_), shownMark_),
                QStringLiteral("Late Fine Plan Not Saved ???"),
                [this](masters::EntryField) { text1_->setFocus(Qt::OtherFocusReason); });
        },
        .saved = [&] {
            if (isNew)
                text1_->clear();
            text1_->setFocus(Qt::OtherFocusReason);
        },
        .notSaved = QStringLiteral("Late Fine Plan Not Saved ???"),
    });
}

void FrmLateFinePlan::DeleteLateFinePlan()
{
    if (!parts::deleteConfirmed(key()))
        return;
    const masters::DeleteOutcome out = fees::DeleteLateFinePlan(common::Cnn(), text1_->text(), shownMark_);
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Late Fine Plan Not Deleted ???")))
        return;
    const QString name = text1_->text();
    text1_->clear();
    text1_->setText(name);
    text1_->setFocus(Qt::OtherFocusReason);
}

bool FrmLateFinePlan::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QLineEdit *>(watched);
    if (b && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (keyRefusedByAmount(k))
            return true;
    } else if (event->type() == QEvent::FocusOut && (watched == text2_ || watched == text5_)) {
        b->setText(moneyText(b->text()));
    }
    return QWidget::eventFilter(watched, event);
}

void ShowLateFinePlanWindow(QWidget *parent)
{
    runModalFeeWindow<FrmLateFinePlan>(QStringLiteral("FrmLateFinePlanWindow"),
                                       QStringLiteral(" Plan For Late Fine (Fee/Library)"), parent);
}

} // namespace raridi::fees
