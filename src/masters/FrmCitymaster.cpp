#include "masters/FrmCitymaster.h"

#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/ReadFailed.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "ui/LookupBox.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::masters {

namespace {
const ListedMasterForm::Spec kCitySpec{"FrmCitymaster1", "CityForm", "  City", "City Master Creation", "City Master",
                                       " City ", "State", kCityMenuKey, "Citycode", "City", "City Not Saved ???",
                                       "City Not Deleted ???"};
} // namespace

CityForm::CityForm(Mode mode, QWidget *parent) : ListedMasterForm(mode, kCitySpec, parent)
{
    build();
}

void CityForm::build()
{
    const bool main = mode_ == MainMenu;
    buildFrame([this] {
        text12_ = parts::entryBox(frame1_, QStringLiteral("Text12"));
        parts::placeTw(text12_, boxLeft_, kThirdTop, boxW_ - 420, 315);
        text12_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
        parts::upperCaseTyping(text12_);
        command5_ = parts::button(frame1_, QStringLiteral("Command5"), QStringLiteral("+"));
        command5_->setToolTip(QStringLiteral("Click Here To Add New State"));
        parts::placeTw(command5_, boxLeft_ + boxW_ - 360, 1215, 360, 345);
    });
    text5_ = parts::hiddenBox(this, QStringLiteral("Text5"));

    // The add-state button follows the City item's rights on the main-menu screen; on
    // the pop-up only "No Master Creation" bars it.
    if (main)
        users::registerButtonRole(command5_, users::Role::QuickAdd);
    else
        command5_->setEnabled(users::hasRight(QString(), users::Role::QuickAdd));

    keys_->setValidator(text12_, [this] { return stateBoxFound(); });
    keys_->onKey(text12_, Qt::Key_Return, [this] { stateEnter(); });
    keys_->onKey(text12_, Qt::Key_F2, [this] {
        pickState();
        stateBoxFound();
    });
    text12_->installEventFilter(this); // double-click

    connect(text12_, &QLineEdit::textChanged, this, [this](const QString &t) {
        command5_->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    });
    connect(command5_, &QPushButton::clicked, this, &CityForm::addState);
    connect(command2_, &QPushButton::clicked, this, &CityForm::SaveCity);

    finishBuild({text1_, text2_, text12_, command5_, command2_, command3_, command4_},
                {command5_, command2_, command3_, command4_});
}

void CityForm::ShowCity()
{
    text2_->clear();
    text12_->clear();
    text5_->clear();
    std::optional<CityRecord> city = common::readOrNone(findCity, text1_->text());
    showStamp(city ? std::optional<qint64>(city->stamp) : std::nullopt);
    if (city) {
        text2_->setText(city->name);
        text5_->setText(QString::number(city->stateCode));
        if (city->stateCode > 0)
            text12_->setText(city->stateName);
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void CityForm::fillGrid(int w0, int w1, int w2)
{
    std::vector<QStringList> cells;
    for (const CityRow &r : common::listOrNone(listCities))
        cells.push_back({r.code, r.name, r.stateName});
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
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const QString number = text1_->text();
    const QString name = text2_->text();
    runMasterSave(
        [this, number, name, isNew]() -> std::optional<Refusal> {
            if (auto refusal = checkCity(common::Cnn(), number, name, text12_->text(), isNew))
                return refusal;
            // The state named must exist: its code is what the city keeps. One that could
            // not be looked up is not refused (the save says the file could not be read).
            if (!stateFound())
                return Refusal{QStringLiteral("Please Enter Sate Name !!!"), EntryField::State};
            return std::nullopt;
        },
        [this, number, name, isNew, shown = stampShown()] {
            return saveCity(common::Cnn(), number, name, text12_->text(), qint64(db::val(text5_->text())), isNew, shown);
        });
}

DeleteOutcome CityForm::deleteRecord()
{
    return deleteCity(common::Cnn(), text1_->text(), shownStamp_);
}

bool CityForm::stateFound()
{
    return common::FillCodeAndNameBoxes(text12_, text5_, QStringLiteral("State"), QStringLiteral("Statecode"),
                                        QStringLiteral("State"));
}

std::optional<bool> CityForm::stateLookedUp()
{
    try {
        return stateFound();
    } catch (const db::Error &e) {
        // Neither found nor missing: said, and the box keeps what was typed.
        ui::tellLookupNotRead(text12_->text(), ui::readFailureReason(e));
        return std::nullopt;
    }
}

bool CityForm::stateBoxFound() { return stateLookedUp().value_or(false); }

void CityForm::pickState()
{
    picklists::ShowPickList(text12_, QStringLiteral("Select State As B From State order By State"),
                            QStringLiteral("STATE LIST"), command2_);
}

void CityForm::stateEnter()
{
    bool found = false;
    if (!text12_->text().trimmed().isEmpty()) {
        const std::optional<bool> looked = stateLookedUp();
        if (!looked)
            return;
        found = *looked;
    }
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

bool CityForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text12_ && event->type() == QEvent::MouseButtonDblClick) {
        pickState();
        stateBoxFound();
        return true;
    }
    return ListedMasterForm::eventFilter(watched, event);
}

// ---- the two windows ---------------------------------------------------------------

} // namespace raridi::masters
