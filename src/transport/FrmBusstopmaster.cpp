/*
 * Runs the bus-stop entry window, which adds a charge to the number and name of the listed master
 * form. ShowBusStopRecord() fills the boxes for the number in text1_ and sets the entry mode and
 * the stamp. SaveBusStopRecord() relies on both to tell a new stop from a correction, so a stop
 * must be shown before it is saved or deleted.
 */
#include "transport/FrmBusstopmaster.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/FindGridRowByPrefix.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::transport {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

namespace {
const masters::ListedMasterForm::Spec kBusstopSpec{
    "FrmBusstopmaster1", "BusstopForm", "  Bus-Stop", "Bus-Stop Master Creation", "Bus-Stop Master", " Bus-Stop ",
    "Charge", kBusstopMenuKey, "Busstopno", "Busstop", "Busstop Not Saved ???", "Busstop Not Deleted ???", true};
} // namespace

BusstopForm::BusstopForm(Mode mode, QWidget *parent) : ListedMasterForm(mode, kBusstopSpec, parent)
{
    build();
}

void BusstopForm::build()
{
    // The charge box is made inside the callback because it belongs in the frame that buildFrame()
    // sets up; the validator and the key order below need it to exist.
    buildFrame([this] {
        text12_ = parts::entryBox(frame1_, QStringLiteral("Text12"));
        text12_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        parts::placeTw(text12_, boxLeft_, kThirdTop, 1500, 315);
        common::installKeyFilter(text12_, &common::FilterAmountKey);
    });
    // The charge: a valid amount is written with two decimals as the box is left; what
    // is no amount is refused there and keeps the focus.
    keys_->setValidator(text12_, [this] {
        // The text is rewritten first and judged afterwards, so acceptAmountBox() sees the charge
        // in its final form.
        text12_->setText(chargeText(text12_->text()));
        return common::acceptAmountBox(text12_, QStringLiteral("Charge"));
    });
    connect(command2_, &QPushButton::clicked, this, &BusstopForm::SaveBusStopRecord);
    finishBuild({text1_, text2_, text12_, command2_, command3_, command4_}, {command2_, command3_, command4_});
}

// Both boxes are emptied before the search, so a number without a stop shows a blank new entry.
void BusstopForm::ShowBusStopRecord()
{
    text2_->clear();
    text12_->clear();
    std::optional<BusstopRecord> stop = common::readOrNone(findBusstop, text1_->text());
    showStamp(stop ? std::optional<qint64>(stop->stamp) : std::nullopt);
    if (stop) {
        text2_->setText(stop->name);
        text12_->setText(stop->charge.toString());
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

// Fills the list for both windows; the callers differ in the widths they pass, such as 4500 for
// the name on the menu screen and 2000 in the narrower pop-up.
void BusstopForm::fillGrid(int w0, int w1, int w2)
{
    std::vector<QStringList> cells;
    common::listOrNone([&](db::Connection &cnn) {
        for (const BusstopRow &r : listBusstops(cnn))
            cells.push_back({r.number, r.name, r.charge});
    });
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

// Opening, the shared name for an amount field, means the charge here.
void BusstopForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: text2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Opening: text12_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

// The mode and the three texts are read once and copied into both steps, so the check and the save
// work on the same values even if a box changes in between.
void BusstopForm::SaveBusStopRecord()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const QString number = text1_->text();
    const QString name = text2_->text();
    const QString charge = text12_->text();
    // The stamp is taken when the step is made, not when it runs, and so belongs to the same
    // moment as the copied texts.
    runMasterSave([=] { return checkBusstop(common::Cnn(), number, name, charge, isNew); },
                  [=, shown = stampShown()] { return saveBusstop(common::Cnn(), number, name, charge, isNew, shown); });
}

masters::DeleteOutcome BusstopForm::deleteRecord()
{
    return deleteBusstop(common::Cnn(), text1_->text(), shownStamp_);
}

} // namespace raridi::transport
