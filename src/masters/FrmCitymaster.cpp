#include "masters/FrmCitymaster.h"

#include "common/FocusHighlight.h"
#include "common/RecordNavigation.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/LookupBox.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::masters {

CityForm::CityForm(Mode mode, QWidget *parent) : QWidget(parent), mode_(mode)
{
    build();
}

void CityForm::build()
{
    const bool main = mode_ == MainMenu;
    setObjectName(main ? QStringLiteral("FrmCitymaster1") : QStringLiteral("CityForm"));
    const int width = main ? 13260 : 5220;
    parts::sizeTw(this, width, main ? 9285 : 3555);
    setWindowTitle(QStringLiteral("  City"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, main ? QStringLiteral("City Master Creation") : QStringLiteral("City Master"));

    const int frameW = main ? 5295 : 5100;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" City "));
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
    auto *l3 = parts::label(frame1, QString(), QStringLiteral("State"));
    parts::placeTw(l3, 150, 1230, 800, 315);
    text12_ = parts::entryBox(frame1, QStringLiteral("Text12"));
    parts::placeTw(text12_, boxLeft, 1230, boxW - 420, 315);
    text12_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::upperCaseTyping(text12_);
    command5_ = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    command5_->setToolTip(QStringLiteral("Click Here To Add New State"));
    parts::placeTw(command5_, boxLeft + boxW - 360, 1215, 360, 345);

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

    text5_ = parts::hiddenBox(this, QStringLiteral("Text5"));
    text6_ = parts::hiddenBox(this, QStringLiteral("Text6"));
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    // The add-state button follows the City item's rights on the main-menu screen; on
    // the pop-up only "No Master Creation" bars it.
    if (main)
        users::registerButtonRole(command5_, users::Role::QuickAdd);
    else
        command5_->setEnabled(users::hasRight(QString(), users::Role::QuickAdd));

    number_ = new parts::RecordNumberBox(this, text1_, text6_, check2_, QStringLiteral("Citycode"),
                                         QStringLiteral("City"));
    number_->onShow = [this] { ShowCity(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2_, text12_, command5_, command2_, command3_, command4_});
    keys_->setButtons({command5_, command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->setValidator(text12_, [this] { return stateBoxFound(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { number_->escape(text2_, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == MainMenu)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            ListCitiesInPopup();
    });
    keys_->onKey(text12_, Qt::Key_Return, [this] { stateEnter(); });
    keys_->onKey(text12_, Qt::Key_F2, [this] {
        pickState();
        stateBoxFound();
    });
    text12_->installEventFilter(this); // double-click

    connect(text12_, &QLineEdit::textChanged, this, [this](const QString &t) {
        command5_->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    });
    if (main)
        connect(text2_, &QLineEdit::textChanged, this, [this](const QString &t) { FindGridRowByPrefix(grid_, t); });
    connect(command5_, &QPushButton::clicked, this, &CityForm::addState);
    connect(command2_, &QPushButton::clicked, this, &CityForm::SaveCity);
    connect(command3_, &QPushButton::clicked, this, &CityForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &CityForm::rejectClicked);

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);

    applyRights();
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowCity();
    if (main)
        ListCities();
}

void CityForm::applyRights()
{
    const QString key = QString::fromLatin1(kCityMenuKey);
    if (mode_ == MainMenu)
        users::ApplyFormRights(this, key);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(key), key);
}

void CityForm::ShowCity()
{
    text2_->clear();
    text12_->clear();
    text5_->clear();
    std::optional<CityRecord> city;
    try {
        city = findCity(common::Cnn(), text1_->text());
    } catch (const std::exception &) {
    }
    if (city) {
        text2_->setText(city->name);
        text5_->setText(QString::number(city->stateCode));
        if (city->stateCode > 0)
            text12_->setText(city->stateName);
        command2_->setText(QStringLiteral("&Modify"));
    } else {
        command2_->setText(QStringLiteral("&Accept"));
    }
    users::ApplyRightsToFormControls(this);
}

void CityForm::fillGrid(int w0, int w1, int w2)
{
    std::vector<QStringList> cells;
    try {
        for (const CityRow &r : listCities(common::Cnn()))
            cells.push_back({r.code, r.name, r.stateName});
    } catch (const std::exception &) {
    }
    parts::fillList(grid_, label2_, {{"No.", w0}, {"City Name", w1}, {"State Name", w2, 2, 2}}, cells);
}

void CityForm::ListCities()
{
    fillGrid(1000, 3000, 3000);
}

void CityForm::ListCitiesInPopup()
{
    fillGrid(700, 1850, 1850);
    parts::popUpList(frame10_, grid_, label2_, {60, 860, 5055, 2655, 2150, 2370}, parts::ListCursor::SortedByName);
}

void CityForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: text2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::State: text12_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void CityForm::SaveCity()
{
    const bool isNew = command2_->text() == QLatin1String("&Accept");
    const QString key = QString::fromLatin1(kCityMenuKey);
    const QString number = text1_->text();
    const QString name = text2_->text();
    parts::SaveSteps steps;
    steps.check = [&]() -> std::optional<Refusal> {
        if (auto refusal = checkCity(common::Cnn(), number, name, text12_->text(), isNew))
            return refusal;
        // The state named must exist: its code is what the city keeps.
        if (!stateBoxFound())
            return Refusal{QStringLiteral("Please Enter Sate Name !!!"), EntryField::State};
        return std::nullopt;
    };
    // The City item's rights, however the window was reached; a new city from the
    // pop-up also meets "No Master Creation".
    steps.allowed = [&] {
        if (!users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        return !(mode_ == Popup && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] {
        return saveCity(common::Cnn(), number, name, text12_->text(), qint64(db::val(text5_->text())), isNew);
    };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("City Not Saved ???");
    if (!parts::runSave(steps))
        return;
    lastSavedCode_ = QString::number(*parseMasterCode(number));
    lastSavedName_ = name.trimmed();
    if (mode_ == MainMenu)
        ListCities();
    parts::afterSave(isNew, number_, text1_, text2_);
}

void CityForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kCityMenuKey)))
        DeleteCity();
}

void CityForm::DeleteCity()
{
    const DeleteOutcome out = deleteCity(common::Cnn(), text1_->text());
    parts::finishDelete(out, number_, text1_, QStringLiteral("City Not Deleted ???"), [this] {
        if (mode_ == MainMenu)
            ListCities();
    });
}

void CityForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

bool CityForm::stateBoxFound()
{
    try {
        return common::FillCodeAndNameBoxes(text12_, text5_, QStringLiteral("State"), QStringLiteral("Statecode"),
                                            QStringLiteral("State"));
    } catch (const std::exception &) {
        return false;
    }
}

void CityForm::pickState()
{
    picklists::ShowPickList(text12_, QStringLiteral("Select State As B From State order By State"),
                            QStringLiteral("STATE LIST"), command2_);
}

void CityForm::stateEnter()
{
    bool found = !text12_->text().trimmed().isEmpty() && stateBoxFound();
    if (!found) {
        pickState();
        found = stateBoxFound();
    }
    if (found)
        keys_->focusNext(text12_);
}

void CityForm::addState()
{
    if (!ui::quickAddAllowed(true))
        return;
    OpenQuickMasterEntry(text12_, QStringLiteral("State"), QStringLiteral("StateCode"), QStringLiteral("State"),
                         QStringLiteral("State"));
}

void CityForm::windowClosing()
{
    number_->windowClosing();
}

void CityForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!text2_->hasFocus() && !text1_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

bool CityForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text12_ && event->type() == QEvent::MouseButtonDblClick) {
        pickState();
        stateBoxFound();
        return true;
    }
    // The list stays on the main-menu screen; the pop-up's list hides on Enter and Esc.
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the two windows ---------------------------------------------------------------

FrmCitymaster1::FrmCitymaster1(QWidget *parent) : CityForm(MainMenu, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmCitymaster1::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmCitymaster::FrmCitymaster(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmCitymaster"), parent)
{
    form_ = new CityForm(CityForm::Popup, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::masters
