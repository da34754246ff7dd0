/*
 * Edits one list of fee discounts, a student's or the staff one, as Owner decides at construction.
 * The lines live in lines_ and the grid is a drawing of them, so a change goes into lines_ first
 * and showLines follows. Ok moves a line from the entry boxes into the list; Enter or a double
 * click in the grid takes one out again, held in heldBack_ until Ok adds it. Accept and Delete act
 * on the stored list as a whole and hand over shownMark_, which reload read together with the
 * lines. The student's number in Text1 must be set before reload reads it.
 */
#include "fees/FrmFeeDiscountmaster.h"
#include "common/ReadOrNone.h"
#include "fees/AmountKeys.h"
#include "fees/FeeLineGrid.h"
#include "fees/FeeMasterLists.h"
#include "fees/FeeWindow.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/Lookup.h"
#include "common/RecordNavigation.h"
#include "fees/ModStaffDismaster.h"
#include "fees/ModalFeeWindow.h"
#include "masters/SaveStops.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "students/ModStudentAdmission.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

// Goes through Money so that a percent is shown in the same form as an amount. 33.333 comes out as
// 33.33, and AddFeeDiscountLine reads that text back to get the value it keeps.
QString amountText(double v)
{
    return Money::fromDouble(v).toString();
}

} // namespace

// The widgets come first, then the key router and the fee lookup that refer to them, then the
// rights. No discount lines are read here: the window starts with an empty grid, and
// LoadFeeDiscounts or LoadStaffDiscounts fills it afterwards.
FrmFeeDiscountmaster::FrmFeeDiscountmaster(Owner owner, QWidget *parent) : QWidget(parent), owner_(owner)
{
    const bool staff = owner_ == Owner::Staff;
    const int width = 7260;
    header_ = parts::steelBlueFormWithHeader(
        this, staff ? QStringLiteral("FrmStaffDismaster") : QStringLiteral("FrmFeeDiscountmaster"),
        staff ? QStringLiteral("  Staff Discount Master") : QStringLiteral("  Discount Master"),
        staff ? QStringLiteral("Staff Fee Discount Master") : QStringLiteral("Fee Wise Discount Master"), width,
        staff ? 5370 : 5325);

    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entry, 60, 960, 7095, 795);
    parts::placeTw(parts::label(entry, QStringLiteral("Label14_6"), QStringLiteral("Fee Name")), 60, 150, 3000, 255);
    parts::placeTw(parts::label(entry, QStringLiteral("Label14_9"), QStringLiteral("Dis. %")), 3960, 150, 1215, 255);
    parts::placeTw(parts::label(entry, QStringLiteral("Label14_0"), QStringLiteral("Dis. Amt")), 5220, 150, 1215, 255);
    fee_.name = parts::entryBox(entry, QStringLiteral("Text3"));
    fee_.name->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(fee_.name, 60, 420, 3435, 315);
    fee_.add = parts::button(entry, QStringLiteral("Command6"), QStringLiteral("+"));
    fee_.add->setToolTip(QStringLiteral("Click Here To Add New Fee Account Under 'Cash In Hand' Group"));
    parts::placeTw(fee_.add, 3540, 420, 375, 315);
    text5_ = parts::entryBox(entry, QStringLiteral("Text5"), 10);
    parts::placeTw(text5_, 3960, 420, 1215, 315);
    text6_ = parts::entryBox(entry, QStringLiteral("Text6"), 10);
    parts::placeTw(text6_, 5220, 420, 1215, 315);
    for (QLineEdit *b : {text5_, text6_})
        b->setAlignment(Qt::AlignRight);
    command1_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 6480, 240, 555, 495);

    auto *gridFrame = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(gridFrame, 60, 1620, 7095, 2895);
    grid_ = new ui::FlexGrid(gridFrame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 6975, 2655);

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 4500, 7095, 735);
    parts::buttonRow(
        buttons,
        {{&command2_, "Command2", "&Accept"}, {&command3_, "Command3", "&Delete"}, {&command4_, "Command4", "&Reject"}},
        {120, 240, 1695, 375, 2580});
    parts::hiddenBoxes(this, {{&text1_, "Text1"}, {&fee_.code, "Text4"}, {&text7_, "Text7"}});

    parts::buttonRoles({{command1_, users::Role::Ok}, {command2_, users::Role::Save}, {command3_, users::Role::Delete},
                        {fee_.add, users::Role::QuickAdd}});

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({fee_.name, fee_.add, text5_, text6_, command1_, grid_, command2_, command3_, command4_});
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({command1_, command2_, command3_, command4_}, fee_.name);
    // Enter on Ok with the line blank goes on past the discounts, to Accept.
    keys_->setLineOk(command1_, {fee_.name, text5_, text6_}, command2_);
    // Reject skips the validators, so a half-typed fee name cannot hold the user in the window.
    keys_->setCausesValidation(command4_, false);

    // The account group is taken from Text7 when the lookup asks for its parameters, not now. That
    // is why Text7 may still be empty here and is filled near the end of the constructor.
    ui::LookupBoxConfig cfg = accounts::partyLookup(accounts::groupPartyNamesSql(), QStringLiteral("RARIDI FEE LIST"),
                                                    nullptr, [this] { return db::Params{qint64(db::val(text7_->text()))}; });
    cfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("ledger"));
    cfg.focusAfterChoice = text5_;
    lookUp(fee_, cfg, keys_);
    fee_.lookup->setUpperCase(true);
    fee_.lookup->setQuickAddTabStopWhenEmpty(true);
    keys_->setValidator(fee_.name, [this] { return fee_.lookup->resolve(); });
    // Esc leaves the fee name upwards out of the entry row, but a name that does not resolve keeps
    // the cursor. With lines in the list it goes to the first of them, with none to Reject.
    keys_->onKey(fee_.name, Qt::Key_Escape, [this] {
        if (!fee_.lookup->resolve())
            return;
        if (lines_.empty())
            command4_->setFocus(Qt::OtherFocusReason);
        else
            gridKeys_->toFirstLine();
    });

    keepAmountBox(text5_, AmountShown::Percent);
    keepAmountBox(text6_);
    // Ties the grid's keys to this window: the fee name box before the grid, Accept after it, and
    // EditFeeDiscountLine as the action on a line, the same one the double click runs.
    gridKeys_ = new LineGridKeys(grid_, {{fee_.name}, command2_, [this] { EditFeeDiscountLine(); }}, this);
    connect(command1_, &QPushButton::clicked, this, &FrmFeeDiscountmaster::AddFeeDiscountLine);
    connect(command2_, &QPushButton::clicked, this, &FrmFeeDiscountmaster::SaveFeeDiscounts);
    connect(command3_, &QPushButton::clicked, this, &FrmFeeDiscountmaster::DeleteFeeDiscounts);
    // closeWindow is looked up at the click, not when this connection is made, so the code that
    // opens the window can set it after construction.
    connect(command4_, &QPushButton::clicked, this, [this] { parts::closeConfirmed(closeWindow); });
    connect(grid_, &ui::FlexGrid::DblClick, this, &FrmFeeDiscountmaster::EditFeeDiscountLine);
    parts::paintCurrentCellOnEnter(grid_);

    focusWhenShown(this, fee_.name);
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // If the setting cannot be read, Text7 stays as it is and the window still opens.
    common::readOrNone([this](db::Connection &cnn) { text7_->setText(common::FeeHeadGroupSetting(cnn).toString()); });
    showLines();
}

// The student's discounts go by the rights of the admission screen; the staff list has a key of
// its own. The same key serves the form's rights, the quick add, the save and the delete, so the
// four cannot drift apart.
QString FrmFeeDiscountmaster::menuKey() const
{
    return QString::fromLatin1(owner_ == Owner::Staff ? kStaffDiscountMenuKey : students::kAdmissionMenuKey);
}

// The number goes into Text1 first because reload, the save and the delete all take it from there.
void FrmFeeDiscountmaster::LoadFeeDiscounts(const QString &admissionNo)
{
    text1_->setText(admissionNo);
    reload();
}

// The staff list belongs to no admission number, so Text1 plays no part in it.
void FrmFeeDiscountmaster::LoadStaffDiscounts()
{
    reload();
}

// Everything is emptied before the read, so a read that fails leaves an empty list without a mark,
// and not the lines of the student shown before. Lines and mark are taken from one result and so
// describe the same state of the stored list.
void FrmFeeDiscountmaster::reload()
{
    lines_.clear();
    heldBack_.reset();
    shownMark_.reset();
    common::readOrNone([&](db::Connection &cnn) {
        const ShownDiscounts shown = owner_ == Owner::Staff ? showStaffDiscounts(cnn)
                                                            : showFeeDiscounts(cnn, qint64(db::val(text1_->text())));
        lines_ = shown.first;
        shownMark_ = shown.second;
    });
    showLines();
}

// Row 0 is the heading and row n shows lines_[n - 1]; EditFeeDiscountLine counts on that order.
// The fee number sits in a last column one unit wide, out of the user's sight.
void FrmFeeDiscountmaster::showLines()
{
    std::vector<QStringList> cells;
    for (const FeeDiscountLine &l : lines_)
        cells.push_back({l.feeName, amountText(l.percent), l.amount.toString(), QString::number(l.feeNo)});
    drawLineGrid(grid_, {{"Fee Name", 3900, 1}, {"Dis. %", 1200, 7}, {"Dis Amt", 1250, 7}, {"Fee No", 1, 1}}, cells);
}

// Returns true when the action must stop, after telling the user why. The staff list has no
// admission number to test and is let through at once.
bool FrmFeeDiscountmaster::admissionRefused()
{
    if (owner_ == Owner::Staff)
        return false;
    if (text1_->text().isEmpty()) {
        ui::Msg::warning(QStringLiteral("Please Enter Admission No !!!"));
        return true;
    }
    if (text1_->text() == QLatin1String("0")) {
        ui::Msg::warning(QStringLiteral("A Cannot be Zero"));
        return true;
    }
    return false;
}

// The tests run in the order of the boxes and the first that fails stops the rest and puts the
// cursor in its box. lines_ is not touched until all have passed. A line may carry a percent, an
// amount or both: 10 with 0 is taken, 0 with 0 is refused.
void FrmFeeDiscountmaster::AddFeeDiscountLine()
{
    if (admissionRefused())
        return;
    auto refuse = [](const QString &message, QLineEdit *focus, bool information = false) {
        if (information)
            ui::Msg::information(message);
        else
            ui::Msg::warning(message);
        focus->setFocus(Qt::OtherFocusReason);
    };
    if (fee_.name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Fee Name !!!"), fee_.name);
    // A line taken back for editing has left lines_ already, so it does not count as its own
    // duplicate and can be added again under the same name.
    if (IsFeeDiscountLineDuplicate(lines_, fee_.name->text())) {
        ui::Msg::warning(QStringLiteral("Duplicate Fee Name Not Allowed !!!"));
        keys_->lineRefusedAsDuplicate(fee_.name);
        return;
    }
    QString why;
    const auto typedPercent = common::readQuantity(text5_->text(), &why);
    if (!typedPercent)
        return refuse(why, text5_);
    const auto typedAmount = common::readAmount(text6_->text(), &why);
    if (!typedAmount)
        return refuse(why, text6_);
    const double percent = *typedPercent;
    const Money amount = *typedAmount;
    if (percent == 0 && amount.isZero())
        return refuse(QStringLiteral("Please Enter Dis %/Dis Amt ???"), text5_, true);
    // The grid shows both with two decimals; the list keeps what the grid shows.
    lines_.push_back({fee_.name->text(), db::val(amountText(percent)), amount, qint64(db::val(fee_.code->text()))});
    // The line has its place in the list again, so the next one may be taken back.
    heldBack_.reset();
    showLines();
    // The hidden code is cleared along with the visible boxes; left behind, it could end up on the
    // next line.
    for (QLineEdit *b : {fee_.name, text5_, text6_, fee_.code})
        b->clear();
    fee_.name->setFocus(Qt::OtherFocusReason);
}

// Moves a line out of the list into the entry boxes, where Ok adds it again at the end of the
// list. It therefore changes its place even when nothing in it was altered.
void FrmFeeDiscountmaster::EditFeeDiscountLine()
{
    const int row = grid_->Row();
    // Row 0 is the heading. With three lines the rows 1 to 3 are valid, and row 2 stands for
    // lines_[1].
    if (row < 1 || row > int(lines_.size()))
        return;
    // One line at a time in the entry boxes: a second take-back would drop the first.
    if (heldBack_) {
        ui::Msg::information(QStringLiteral("Please Add The Line Being Edited First ???"));
        fee_.name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // This must be a copy: the erase on the next line would leave a reference pointing at another
    // line or past the end.
    const FeeDiscountLine l = lines_[size_t(row - 1)];
    lines_.erase(lines_.begin() + (row - 1));
    heldBack_ = l;
    {
        // The code box stays silent while the name and the code are put back, so nothing that
        // listens to it takes this for a new choice. The code is set after the name, so it is the
        // stored one that remains.
        const QSignalBlocker quiet(fee_.code);
        fee_.name->setText(l.feeName);
        fee_.code->setText(QString::number(l.feeNo));
    }
    text5_->setText(amountText(l.percent));
    text6_->setText(l.amount.toString());
    showLines();
    fee_.name->setFocus(Qt::OtherFocusReason);
}

// An empty list is refused by the check, so emptying the grid and pressing Accept does not clear
// the stored discounts; that is what Delete is for.
void FrmFeeDiscountmaster::SaveFeeDiscounts()
{
    if (admissionRefused())
        return;
    // The list is always saved whole: Save is the right asked, "Accept" the question.
    parts::runEntrySave({
        .menuKey = menuKey(),
        .mode = ui::EntryMode::New,
        .check = [this]() -> std::optional<parts::SaveStop> {
            if (!lines_.empty())
                return std::nullopt;
            return parts::SaveStop{QStringLiteral("Please Enter Discount Detail ???"), parts::SaveStop::Icon::Information,
                                   [this] { fee_.name->setFocus(Qt::OtherFocusReason); }};
        },
        .save = [this] {
            const masters::SaveOutcome out =
                owner_ == Owner::Staff
                    ? fees::SaveStaffDiscounts(common::Cnn(), lines_, shownMark_)
                    : fees::SaveFeeDiscounts(common::Cnn(), qint64(db::val(text1_->text())), lines_, shownMark_);
            // keepingStamp brings shownMark_ up to the state this save left, so a second Accept in
            // the same window is measured against its own last save and not against the list first
            // loaded.
            return parts::outcomeStop(masters::keepingStamp(out, shownMark_),
                                      QStringLiteral("Discount Detail Not Saved ???"), {});
        },
        .saved = {},
        .notSaved = QStringLiteral("Discount Detail Not Saved ???"),
    });
}

// Deletes the whole stored list, whatever row is selected in the grid. When it does not go
// through, the lines stay as they are; when it does, reload shows what is stored now.
void FrmFeeDiscountmaster::DeleteFeeDiscounts()
{
    if (!parts::deleteConfirmed(menuKey()))
        return;
    const masters::DeleteOutcome out =
        owner_ == Owner::Staff ? fees::DeleteStaffDiscounts(common::Cnn(), shownMark_)
                               : fees::DeleteFeeDiscounts(common::Cnn(), qint64(db::val(text1_->text())), shownMark_);
    if (!parts::deleteWentThrough(out, fee_.name, QStringLiteral("Discount Detail Not Deleted ???")))
        return;
    reload();
}

// The filling function borrows admissionNo by reference, which holds because this call does not
// return before the window has closed.
void OpenStudentFeeDiscountMaster(const QString &admissionNo, QWidget *parent)
{
    runModalFeeWindow<FrmFeeDiscountmaster>(QStringLiteral("FrmFeeDiscountmasterWindow"),
                                            QStringLiteral("  Discount Master"), parent,
                                            [&](FrmFeeDiscountmaster &form) { form.LoadFeeDiscounts(admissionNo); });
}

} // namespace raridi::fees
