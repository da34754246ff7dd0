/*
 * Keeps the project fee plan as a list of lines in memory and writes it back whole on Accept.
 * FillProjectFeePlanGrid reads the stored lines into rows_ together with their mark; adding a
 * line, or taking one back into the entry boxes, changes rows_ and redraws the grid through
 * showRows. A line being corrected sits in heldBack_, outside rows_, until it is added again or
 * another line is taken back. SaveProjectFeePlan and DeleteProjectFeePlan hand over shownMark_, so
 * the stored plan can be compared with the one shown here.
 */
#include "fees/FrmProjectFeePlan.h"
#include "common/ReadOrNone.h"
#include "fees/AmountKeys.h"
#include "fees/FeeLineGrid.h"
#include "fees/FeeMasterLists.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/RecordNavigation.h"
#include "fees/FeeStructures.h"
#include "fees/FeeWindow.h"
#include "fees/ModalFeeWindow.h"
#include "masters/SaveStops.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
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

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

// Returns the configuration by value instead of attaching it, because build() still sets
// focusAfterChoice on it before lookUp connects the boxes. The quick-add button works on the same
// table and fields as the list, under this window's menu key.
ui::LookupBoxConfig lookup(const QString &nameField, const QString &codeField, const QString &table, const QString &listSql,
                           const QString &title, const QString &quickTitle)
{
    ui::LookupBoxConfig cfg = masterLookup(nameField, codeField, table, listSql, title);
    cfg.quickAdd = quickAddButton(QString::fromLatin1(kProjectFeePlanMenuKey), QStringLiteral("master"), quickTitle,
                                  codeField, nameField, table);
    return cfg;
}

QString key()
{
    return QString::fromLatin1(kProjectFeePlanMenuKey);
}

} // namespace

FrmProjectFeePlan::FrmProjectFeePlan(QWidget *parent) : QWidget(parent)
{
    build();
}

void FrmProjectFeePlan::build()
{
    const int width = 8520;
    header_ =
        parts::steelBlueFormWithHeader(this, QStringLiteral("FrmProjectFeePlan"), QStringLiteral("  Project Fee Plan"),
                                       QStringLiteral("Project Student Fee Plan"), width, 7200);

    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entry, 60, 780, 8400, 1020);
    const char *captions[3] = {"Project Type", "Class Name", "Amount"};
    // The same three left edges serve the captions here and the boxes below them, so a column is
    // moved by changing both.
    const int lefts[3] = {120, 3420, 6360};
    for (int i = 0; i < 3; ++i)
        parts::placeTw(parts::label(entry, QStringLiteral("Label14_%1").arg(i), QString::fromLatin1(captions[i])), lefts[i], 150,
                       1500, 285);
    pickBoxWithAdd(entry, {&type_.name, "Text8", 120, 480, 2800, &type_.add, "Command5", 2950, 465,
                           "Click Here To Add New Project Type"});
    pickBoxWithAdd(entry, {&class_.name, "Text3", 3420, 480, 2400, &class_.add, "Command6", 5850, 465,
                           "Click Here To Add New Class"});
    text5_ = parts::entryBox(entry, QStringLiteral("Text5"));
    text5_->setAlignment(Qt::AlignRight);
    parts::placeTw(text5_, 6360, 480, 1100, 315);
    command1_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 7500, 450, 800, 375);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1860, 8400, 4260);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 6180, 8400, 900);
    parts::buttonRow(frame2,
                     {{&buttons_.accept, "Command2", "&Accept"},
                      {&buttons_.remove, "Command3", "&Delete"},
                      {&buttons_.reject, "Command4", "&Reject"}},
                     {900, 270, 1635, 375, 1635 + 900});
    // These hidden boxes carry the codes that belong to the names in view; AddProjectFeeRow reads
    // them when a line goes into the plan.
    parts::hiddenBoxes(this, {{&type_.code, "Text6"}, {&class_.code, "Text4"}});

    parts::buttonRoles({{command1_, users::Role::Ok},
                        {buttons_.accept, users::Role::Save},
                        {buttons_.remove, users::Role::Delete},
                        {type_.add, users::Role::QuickAdd},
                        {class_.add, users::Role::QuickAdd}});

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({type_.name, type_.add, class_.name, class_.add, text5_, command1_, buttons_.accept,
                      buttons_.remove, buttons_.reject});
    keys_->setButtons({command1_, buttons_.accept, buttons_.remove, buttons_.reject}, class_.name);
    // Reject is exempt from the box checks, so a half-typed amount does not hold back an operator
    // who wants to close the window.
    keys_->setCausesValidation(buttons_.reject, false);
    // Enter on Ok with the line blank goes on past the plan, to Accept.
    keys_->setLineOk(command1_, {type_.name, class_.name, text5_}, buttons_.accept);
    keys_->setValidator(text5_, [this] { return common::acceptAmountBox(text5_, QStringLiteral("Amount")); });
    auto typeCfg = lookup(QStringLiteral("Sname"), QStringLiteral("Sno"), QStringLiteral("ProjectType"),
                          QStringLiteral("Select Sname As B From ProjectType order By Sname"),
                          QStringLiteral("PROJECT-TYPE LIST"), QStringLiteral("Project Type"));
    // After a choice the focus goes straight to the next box of the line, type to class and class
    // to amount, passing over the "+" buttons.
    typeCfg.focusAfterChoice = class_.name;
    lookUp(type_, typeCfg, keys_);
    type_.lookup->setQuickAddTabStopWhenEmpty(true);
    auto classCfg = lookup(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                           QStringLiteral("Select Class As B From Class order By Classcode"), QStringLiteral("CLASS LIST"),
                           QStringLiteral("Class"));
    classCfg.focusAfterChoice = text5_;
    lookUp(class_, classCfg, keys_);
    class_.lookup->setQuickAddTabStopWhenEmpty(true);
    // Escape leaves the entry line for the plan: to its first line, or to Reject while the plan is
    // empty. A name that does not resolve keeps the focus. gridKeys_ is created further down,
    // which works because the lambda reads the member when the key is pressed, not here.
    for (QLineEdit *box : {type_.name, class_.name})
        keys_->onKey(box, Qt::Key_Escape, [this, box] {
            if (!LookupBoxResolves(box))
                return;
            if (rows_.empty())
                buttons_.reject->setFocus(Qt::OtherFocusReason);
            else
                gridKeys_->toFirstLine();
        });

    keepAmountBox(text5_);
    // The callback is the method a double click on the grid also runs, so both ways of taking a
    // line back treat heldBack_ alike.
    gridKeys_ = new LineGridKeys(grid_, {{type_.name, class_.name}, buttons_.accept, [this] { EditProjectFeeRow(); }},
                                 this);
    connect(command1_, &QPushButton::clicked, this, &FrmProjectFeePlan::AddProjectFeeRow);
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmProjectFeePlan::SaveProjectFeePlan);
    connect(buttons_.remove, &QPushButton::clicked, this, &FrmProjectFeePlan::DeleteProjectFeePlan);
    connect(buttons_.reject, &QPushButton::clicked, this, [this] { parts::closeConfirmed(closeWindow); });
    connect(grid_, &ui::FlexGrid::DblClick, this, &FrmProjectFeePlan::EditProjectFeeRow);
    parts::paintCurrentCellOnEnter(grid_);

    focusWhenShown(this, type_.name);
    common::attachFocusHighlight(this);
    // Needs the buttons built and their roles given by buttonRoles above, so it stays near the end
    // of build().
    users::ApplyFormRights(this, key());
    FillProjectFeePlanGrid();
}

// A box with no lookup attached counts as resolved; otherwise the lookup itself tries to complete
// the text and its answer is passed on.
bool FrmProjectFeePlan::LookupBoxResolves(QLineEdit *box)
{
    ui::LookupBox *lb = ui::LookupBox::of(box);
    return !lb || lb->resolve();
}

// Redraws the grid from rows_ in the same order, so grid line n is rows_[n - 1]; EditProjectFeeRow
// relies on that. The two codes go into columns one unit wide and are not meant to be read on
// screen.
void FrmProjectFeePlan::showRows()
{
    std::vector<QStringList> cells;
    for (const ProjectFeeRow &r : rows_)
        cells.push_back({r.projectTypeName, r.className, r.amount.toString(), QString::number(r.classCode),
                         QString::number(r.projectType)});
    drawLineGrid(grid_,
                 {{"Project Type", 2800, 1}, {"Class Name", 3900, 1}, {"Fee Amt", 1300, 7}, {"Classcode", 1, 7},
                  {"ProjectType", 1, 7}},
                 cells);
}

// Everything is emptied before the read, so a plan that cannot be read leaves an empty grid and no
// mark. heldBack_ goes too: it belonged to the earlier list and would otherwise be pushed into the
// new one by the next EditProjectFeeRow.
void FrmProjectFeePlan::FillProjectFeePlanGrid()
{
    rows_.clear();
    heldBack_.reset();
    shownMark_.reset();
    common::readOrNone([this](db::Connection &cnn) {
        auto shown = showProjectFeePlan(cnn);
        // Lines and mark come from one call and are stored together, since the mark is meaningful
        // only for the lines it was read with.
        rows_ = std::move(shown.first);
        shownMark_ = shown.second;
    });
    showRows();
}

void FrmProjectFeePlan::AddProjectFeeRow()
{
    if (!users::checkRight(key(), users::Role::Entry))
        return;
    if (type_.name->text().trimmed().isEmpty()) {
        ui::Msg::warning(QStringLiteral("Please Enter Project-Type !!!"));
        type_.name->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (class_.name->text().trimmed().isEmpty()) {
        ui::Msg::warning(QStringLiteral("Please Enter Class Name !!!"));
        class_.name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Names are compared, not codes. A line taken back for correction has already left rows_, so
    // entering it again with the same type and class is not refused as a duplicate of itself.
    if (IsDuplicateProjectFeeRow(rows_, type_.name->text(), class_.name->text())) {
        ui::Msg::warning(QStringLiteral("Duplicate Fee Name Not Allowed !!!"));
        keys_->lineRefusedAsDuplicate(class_.name);
        return;
    }
    QString why;
    const auto typed = common::readAmount(text5_->text(), &why);
    if (!typed) {
        ui::Msg::information(why);
        text5_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Money amount = *typed;
    // A zero that reads well as an amount gets its own message; unreadable text was refused just
    // above with the reader's own words.
    if (amount.isZero()) {
        ui::Msg::information(QStringLiteral("Please Enter Project Fee Amt ???"));
        text5_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The class code comes before the project type code, as in ProjectFeeRow. Both are qint64, so
    // swapping them would compile and store them crossed.
    rows_.push_back({type_.name->text(), class_.name->text(), amount, qint64(db::val(class_.code->text())),
                     qint64(db::val(type_.code->text()))});
    // The corrected line now stands in for the one taken back. Were heldBack_ kept, the next line
    // taken back would push the old version into the plan as well.
    heldBack_.reset();
    showRows();
    for (QLineEdit *b : {class_.name, text5_, class_.code, type_.name, type_.code})
        b->clear();
    type_.name->setFocus(Qt::OtherFocusReason);
}

void FrmProjectFeePlan::EditProjectFeeRow()
{
    const int row = grid_->Row();
    if (row < 1 || row > int(rows_.size()))
        return;
    // A row still held in the entry boxes goes back to the plan first, so that taking
    // back a second row does not drop the first from the plan.
    if (heldBack_) {
        rows_.push_back(*heldBack_);
        heldBack_.reset();
    }
    // A copy, because the erase on the next line would invalidate a reference into rows_.
    const ProjectFeeRow r = rows_[size_t(row - 1)];
    rows_.erase(rows_.begin() + (row - 1));
    heldBack_ = r;
    type_.name->setText(r.projectTypeName);
    class_.name->setText(r.className);
    text5_->setText(r.amount.toString());
    class_.code->setText(QString::number(r.classCode));
    type_.code->setText(QString::number(r.projectType));
    showRows();
    type_.name->setFocus(Qt::OtherFocusReason);
}

// askRight is off because afterRight puts the rights questions itself. shownMark_ goes into the
// save and through keepingStamp, so a second Accept is compared with this window's own last save.
// No step follows a save: rows_ and the grid already show what was stored.
void FrmProjectFeePlan::SaveProjectFeePlan()
{
    // The plan is saved whole: the Entry right, and the Modify right too once a plan is
    // stored; "Accept" is the question either way.
    parts::runEntrySave({
        .menuKey = key(),
        .mode = ui::EntryMode::New,
        .check = {},
        .save = [this] {
            // A row taken back and not put in again leaves the plan: that is how a row is removed.
            return parts::outcomeStop(
                masters::keepingStamp(fees::SaveProjectFeePlan(common::Cnn(), rows_, shownMark_), shownMark_),
                QStringLiteral("Project Fee Plan Not Saved ???"), {});
        },
        .saved = {},
        .notSaved = QStringLiteral("Project Fee Plan Not Saved ???"),
        .askRight = false,
        .afterRight = [] {
            // Looked up at each Accept rather than remembered: the first Accept of a new plan
            // needs Entry, and the next one, with that plan now stored, needs Modify as well.
            bool stored = false;
            try {
                stored = projectFeePlanStored(common::Cnn());
            } catch (const std::exception &) {
            }
            return users::checkRight(key(), users::Role::Entry) &&
                   (!stored || users::checkRight(key(), users::Role::Modify));
        },
    });
}

// Passes the mark of the plan as shown. If the deletion does not go through, rows_ and the grid
// stay as they are; if it does, the plan is read again, which also renews shownMark_.
void FrmProjectFeePlan::DeleteProjectFeePlan()
{
    if (!parts::deleteConfirmed(key()))
        return;
    const masters::DeleteOutcome out = fees::DeleteProjectFeePlan(common::Cnn(), shownMark_);
    if (!parts::deleteWentThrough(out, type_.name, QStringLiteral("Project Fee Plan Not Deleted ???")))
        return;
    FillProjectFeePlanGrid();
}

void ShowProjectFeePlanWindow(QWidget *parent)
{
    runModalFeeWindow<FrmProjectFeePlan>(QStringLiteral("FrmProjectFeePlanWindow"),
                                         QStringLiteral("  Project Fee Plan"), parent);
}

} // namespace raridi::fees
