#include "transport/FrmBusstopmaster.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "masters/FindGridRowByPrefix.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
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

namespace raridi::transport {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

BusstopForm::BusstopForm(Mode mode, QWidget *parent) : QWidget(parent), mode_(mode)
{
    build();
}

void BusstopForm::build()
{
    const bool main = mode_ == MainMenu;
    setObjectName(main ? QStringLiteral("FrmBusstopmaster1") : QStringLiteral("BusstopForm"));
    const int width = main ? 13260 : 5220;
    parts::sizeTw(this, width, main ? 9285 : 3555);
    setWindowTitle(QStringLiteral("  Bus-Stop"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, main ? QStringLiteral("Bus-Stop Master Creation") : QStringLiteral("Bus-Stop Master"));

    const int frameW = main ? 5295 : 5100;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Bus-Stop "));
    parts::placeTw(frame1, 60, 840, frameW, 1740);
    const int boxLeft = 1000;
    const int boxW = frameW - boxLeft - 180;
    auto *l1 = parts::label(frame1, QStringLiteral("Label14"), QStringLiteral("No."));
    parts::placeTw(l1, 150, 330, 800, 315);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, boxLeft, 330, 1200, 315);
    auto *l2 = parts::label(frame1, QString(), QStringLiteral("Name"));
    parts::placeTw(l2, 150, 780, 800, 315);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 30);
    parts::placeTw(text2_, boxLeft, 780, boxW, 315);
    parts::upperCaseTyping(text2_);
    auto *l3 = parts::label(frame1, QString(), QStringLiteral("Charge"));
    parts::placeTw(l3, 150, 1230, 800, 315);
    text12_ = parts::entryBox(frame1, QStringLiteral("Text12"));
    text12_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(text12_, boxLeft, 1230, 1500, 315);
    common::installKeyFilter(text12_, &common::FilterAmountKey);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 2640, frameW, main ? 915 : 855);
    const int bw = main ? 1635 : 1500;
    const parts::EntryButtons buttons = parts::entryButtons(frame2, 300, bw, (frameW - 3 * bw) / 4);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    const parts::ListFrame list = parts::listFrame(this, main, {5520, 840, 7635, 2715, 2200, 2430});
    frame10_ = list.frame;
    grid_ = list.grid;
    label2_ = list.search;

    text6_ = parts::hiddenBox(this, QStringLiteral("Text6"));
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, text6_, check2_, QStringLiteral("Busstopno"),
                                         QStringLiteral("Busstop"));
    number_->onShow = [this] { ShowBusStopRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2_, text12_, command2_, command3_, command4_});
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // The charge: a valid amount is written with two decimals as the box is left; what
    // is no amount is refused there and keeps the focus.
    keys_->setValidator(text12_, [this] {
        text12_->setText(chargeText(text12_->text()));
        return common::acceptAmountBox(text12_);
    });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { number_->escape(text2_, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == MainMenu)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            ListBusStopsOnF2();
    });

    if (main)
        connect(text2_, &QLineEdit::textChanged, this, [this](const QString &t) { masters::FindGridRowByPrefix(grid_, t); });
    connect(command2_, &QPushButton::clicked, this, &BusstopForm::SaveBusStopRecord);
    connect(command3_, &QPushButton::clicked, this, &BusstopForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &BusstopForm::rejectClicked);

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);

    applyRights();
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowBusStopRecord();
    if (main)
        ListBusStops();
}

void BusstopForm::applyRights()
{
    const QString key = QString::fromLatin1(kBusstopMenuKey);
    if (mode_ == MainMenu)
        users::ApplyFormRights(this, key);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(key), key);
}

void BusstopForm::ShowBusStopRecord()
{
    text2_->clear();
    text12_->clear();
    std::optional<BusstopRecord> stop;
    try {
        stop = findBusstop(common::Cnn(), text1_->text());
    } catch (const std::exception &) {
    }
    if (stop) {
        text2_->setText(stop->name);
        text12_->setText(stop->charge.toString());
        command2_->setText(QStringLiteral("&Modify"));
    } else {
        command2_->setText(QStringLiteral("&Accept"));
    }
    users::ApplyRightsToFormControls(this);
}

void BusstopForm::fillGrid(int w0, int w1, int w2)
{
    std::vector<QStringList> cells;
    try {
        for (const BusstopRow &r : listBusstops(common::Cnn()))
            cells.push_back({r.number, r.name, r.charge});
    } catch (const std::exception &) {
    }
    parts::fillList(grid_, label2_, {{"No.", w0}, {"Busstop Name", w1}, {"Charge", w2, 7, 1}}, cells);
}

void BusstopForm::ListBusStops()
{
    fillGrid(1000, 4500, 1500);
}

void BusstopForm::ListBusStopsOnF2()
{
    fillGrid(800, 2000, 1500);
    parts::popUpList(frame10_, grid_, label2_, {60, 860, 5055, 2655, 2150, 2370}, parts::ListCursor::SortedByName);
}

void BusstopForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: text2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Opening: text12_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void BusstopForm::SaveBusStopRecord()
{
    const bool isNew = command2_->text() == QLatin1String("&Accept");
    const QString key = QString::fromLatin1(kBusstopMenuKey);
    const QString number = text1_->text();
    const QString name = text2_->text();
    const QString charge = text12_->text();
    // A new number must still be held for this desktop.
    if (isNew && masters::parseMasterCode(number) && !number_->holdTypedNumberOrSay()) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    parts::SaveSteps steps;
    steps.check = [&] { return checkBusstop(common::Cnn(), number, name, charge, isNew); };
    steps.allowed = [&] {
        if (!users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        return !(mode_ == Popup && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] { return saveBusstop(common::Cnn(), number, name, charge, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Busstop Not Saved ???");
    if (!parts::runSave(steps))
        return;
    if (mode_ == MainMenu)
        ListBusStops();
    parts::afterSave(isNew, number_, text1_, text2_);
}

void BusstopForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kBusstopMenuKey)))
        DeleteBusStopRecord();
}

void BusstopForm::DeleteBusStopRecord()
{
    const masters::DeleteOutcome out = deleteBusstop(common::Cnn(), text1_->text());
    parts::finishDelete(out, number_, text1_, QStringLiteral("Busstop Not Deleted ???"), [this] {
        if (mode_ == MainMenu)
            ListBusStops();
    });
}

void BusstopForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void BusstopForm::windowClosing()
{
    number_->windowClosing();
}

void BusstopForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!text2_->hasFocus() && !text1_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

bool BusstopForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the two windows ---------------------------------------------------------------

FrmBusstopmaster1::FrmBusstopmaster1(QWidget *parent) : BusstopForm(MainMenu, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmBusstopmaster1::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmBusstopmaster::FrmBusstopmaster(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmBusstopmaster"), parent)
{
    form_ = new BusstopForm(BusstopForm::Popup, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::transport
