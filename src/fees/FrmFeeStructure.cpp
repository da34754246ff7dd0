/*
 * Keeps fee structures, each a numbered head with its fee lines, for one of two kinds fixed at
 * construction: monthly, with fee month and due date, or admission, without them. The number box
 * calls ShowStructure, which loads a structure and sets mode_ and shownStamp_; the save and the
 * delete rely on both. The lines live in feeLines_ and are redrawn into the grid, while item count
 * and total are kept in their two labels and moved with each line added or taken back. Accept
 * writes head and lines together, and the tree of structures on the left is rebuilt after a save
 * or a delete.
 */
#include "fees/FrmFeeStructure.h"
#include "fees/AmountKeys.h"
#include "fees/FeeLineGrid.h"
#include "fees/FeeMasterLists.h"
#include "fees/FeeWindow.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/Lookup.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/SaveStops.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

// Draws a white bar on a red disc, 16 by 16. The bar of 8 by 2 starts at (4, 7) because (16 - 8) /
// 2 = 4 and (16 - 2) / 2 = 7, which puts it in the middle.
QIcon redDisc()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(4, 7, 8, 2);
    return QIcon(pm);
}

// Turns the picture number of a tree node into an icon. A number without a case here, such as 0 or
// 2, gives an empty icon, so the node shows its text alone.
QIcon picture(int n)
{
    QStyle *s = QApplication::style();
    switch (n) {
    case 1: return redDisc();
    case 3: return s->standardIcon(QStyle::SP_DirClosedIcon);
    case 4: return s->standardIcon(QStyle::SP_DirOpenIcon);
    default: return {};
    }
}

} // namespace

// monthly_ is worked out once from the kind and must be set before build runs, since build decides
// by it which boxes exist at all.
FeeStructureForm::FeeStructureForm(StructureKind kind, QWidget *parent)
    : QWidget(parent), kind_(kind), monthly_(kind == StructureKind::Monthly)
{
    build();
}

// The two kinds have separate menu keys, so a user may hold the rights to one and not to the
// other.
QString FeeStructureForm::menuKey() const
{
    return QString::fromLatin1(monthly_ ? kClassFeeStructureMenuKey : kAdmissionFeeStructureMenuKey);
}

// Makes the widgets, then the number box, key router and lookups that refer to them, and reads
// data last. In the admission kind the month boxes and the due date are never made and their
// pointers stay null, so code that uses them must test monthly_ first.
void FeeStructureForm::build()
{
    const QString title =
        monthly_ ? QStringLiteral("Monthly Fee Structure") : QStringLiteral("Admission Fee Structure");
    // Laid out to fit the working area of a maximised main window at 1366x768 under the
    // school's name band: the entry rows are close, and the lines grid short.
    const int width = 13260;
    header_ = parts::steelBlueFormWithHeader(
        this, monthly_ ? QStringLiteral("FrmClassfeestruct") : QStringLiteral("FrmAdmfeestruct"), title, title, width,
        7260);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 0, 720, 4455, 6460);
    tree_ = new QTreeWidget(frame1);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    parts::placeTw(tree_, 60, 180, 4335, 6220);

    auto *entry = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(entry, 4560, 720, 8580, 1720);
    auto label = [&](const char *text, int left, int top) {
        parts::placeTw(parts::label(entry, QString(), QString::fromLatin1(text)), left, top, 1300, 315);
    };
    label("Serial No.", 150, 150);
    text1_ = parts::entryBox(entry, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1500, 150, 1200, 315);
    label("Class", 150, 530);
    pickBoxWithAdd(entry, {&class_.name, "Text18", 1500, 530, 2700, &class_.add, "Command5", 4230, 515,
                           "Click Here To Add New Class"});
    if (monthly_) {
        label("Due Date", 4700, 150);
        mask1_ = new ui::MaskedDateEdit(entry);
        mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
        // The date box is not made by parts::entryBox like its neighbours, so it gets the entry
        // colour by hand.
        QPalette p = mask1_->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        mask1_->setPalette(p);
        parts::placeTw(mask1_, 5900, 150, 1300, 315);
        label("Fee Month", 4700, 530);
        pickBoxWithAdd(entry, {&month_.name, "Text19", 5900, 530, 2200, &month_.add, "Command8", 8130, 515,
                               "Click Here To Add New Fee Month"});
    }
    label("Particulars", 150, 910);
    pickBoxWithAdd(entry, {&head_.name, "Text20", 1500, 910, 5500, &head_.add, "Command6", 7030, 895,
                           "Click Here To Add New Fee Account Under 'Cash In Hand' Group"});
    label("Amount", 150, 1290);
    text6_ = parts::entryBox(entry, QStringLiteral("Text6"));
    text6_->setAlignment(Qt::AlignRight);
    parts::placeTw(text6_, 1500, 1290, 1500, 315);
    command1_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 3150, 1260, 1000, 375);

    lines_ = new ui::FlexGrid(this);
    lines_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(lines_, 4560, 2500, 8580, 3200);
    auto *l10 = new QLabel(QStringLiteral("No. Of Items :  "), this);
    parts::placeTw(l10, 4560, 5760, 1400, 300);
    label10_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(label10_, 5960, 5760, 800, 300);
    auto *l21 = new QLabel(QStringLiteral("Grand Total :"), this);
    parts::placeTw(l21, 9600, 5760, 1300, 300);
    label21_ = parts::label(this, QStringLiteral("Label21"), QStringLiteral("0.00"));
    label21_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(label21_, 10900, 5760, 2200, 300);
    auto *lr = new QLabel(QStringLiteral("Remarks"), this);
    parts::placeTw(lr, 4560, 6130, 1200, 315);
    text2_ = parts::entryBox(this, QStringLiteral("Text2"));
    parts::placeTw(text2_, 5800, 6130, 7340, 315);
    parts::upperCaseTyping(text2_);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 4560, 6520, 8580, 660);
    parts::buttonRow(frame2,
                     {{&buttons_.accept, "Command2", "&Accept"},
                      {&buttons_.remove, "Command3", "&Delete"},
                      {&buttons_.reject, "Command4", "&Reject"}},
                     {1200, 140, 1635, 375, 1635 + 1000});

    parts::pickList(this, {&pick_.frame, &pick_.grid, &pick_.search, "Label2"},
                    {6480, 960, 6675, 6200, 6555, 5780, 5960, 5415, 195});

    text9_ = parts::hiddenBox(this, QStringLiteral("Text9"));
    text9_->setText(QStringLiteral("0"));
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));
    parts::hiddenBoxes(this, {{&class_.code, "Text5"}, {&head_.code, "Text13"}, {&text8_, "Text8"}});
    if (monthly_)
        month_.code = parts::hiddenBox(this, QStringLiteral("Text7"));

    parts::buttonRoles(
        {{command1_, users::Role::Ok}, {buttons_.accept, users::Role::Save}, {buttons_.remove, users::Role::Delete}});
    // month_.add is null in the admission kind, hence the test in the loop.
    for (QPushButton *b : {class_.add, head_.add, month_.add})
        if (b)
            users::registerButtonRole(b, users::Role::QuickAdd);

    // The number box works on the Sno column of this kind's own table, so monthly and admission
    // structures are numbered apart and the same number can exist in both.
    const QString table = monthly_ ? QStringLiteral("Classfeestruct") : QStringLiteral("Admfeestruct");
    number_ = new parts::RecordNumberBox(this, text1_, text9_, check3_, QStringLiteral("Sno"), table);
    number_->heldPrefix = monthly_ ? QStringLiteral("Serial No. ") : QStringLiteral("Serial No ");
    // Showing a number always ends in ShowStructure, whichever way the number box came to it, so
    // clearing and loading are written in one place.
    number_->onShow = [this] { ShowStructure(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    // This is the walking order. In the monthly kind the month comes before the due date, although
    // the due date stands higher on the screen, and focusAfterChoice of the class and month
    // lookups follows the same order. The lines grid is not in the walk; Esc in Particulars leads
    // to it.
    QList<QWidget *> fields{text1_, class_.name, class_.add};
    if (monthly_)
        fields << month_.name << month_.add << mask1_;
    fields << head_.name << head_.add << text6_ << command1_ << text2_ << buttons_.accept << buttons_.remove
           << buttons_.reject;
    keys_->setFields(fields);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, text1_);
    // Reject must work with a wrong entry still in a box, so it does not run the validators.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // Esc jumps from the number over class and month to Particulars. The typed number has to be
    // held first; if that is refused the cursor stays. The structure is then shown before the
    // jump, so that the lines added next belong to the number in the box.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->holdTypedNumberOrSay())
            return;
        number_->showIfTyped();
        head_.name->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListStructures(); });

    auto classCfg = classLookup();
    classCfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("master"), QStringLiteral("Class"), QStringLiteral("Classcode"),
                                 QStringLiteral("Class"), QStringLiteral("Class"));
    // The admission kind has no month box, so the choice of a class leads straight to Particulars
    // there.
    classCfg.focusAfterChoice = monthly_ ? static_cast<QWidget *>(month_.name) : static_cast<QWidget *>(head_.name);
    lookUp(class_, classCfg, keys_);
    class_.lookup->setQuickAddTabStopWhenEmpty(true);
    // Left empty, the structure is the one of every class without its own (class 0).
    class_.lookup->setOptional(true);
    // resolve must come first: it settles the class code for the typed name, and duplicateRefused
    // compares that code. When resolve fails, the duplicate test is not run.
    keys_->setValidator(class_.name, [this] { return class_.lookup->resolve() && !duplicateRefused(class_.name); });
    if (monthly_) {
        auto monthCfg = feeMonthLookup();
        monthCfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("feemonth"));
        monthCfg.focusAfterChoice = mask1_;
        lookUp(month_, monthCfg, keys_);
        month_.lookup->setQuickAddTabStopWhenEmpty(true);
        month_.lookup->setOptional(true); // stored as fee month 0
        keys_->setValidator(month_.name, [this] { return month_.lookup->resolve() && !duplicateRefused(month_.name); });
        // A validator that returns false keeps the cursor in the box, so a due date outside the
        // financial year cannot be left by the normal walk.
        keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    }
    // The account group is read from Text8 when the list asks for it; Text8 itself is filled
    // further down.
    auto headCfg = accounts::partyLookup(accounts::groupPartyNamesSql(), QStringLiteral("RARIDI FEE LIST"), nullptr,
                                         [this] { return db::Params{db::val(text8_->text())}; });
    headCfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("ledger"));
    headCfg.focusAfterChoice = text6_;
    lookUp(head_, headCfg, keys_);
    head_.lookup->setQuickAddTabStopWhenEmpty(true);
    keys_->onKey(head_.name, Qt::Key_Escape, [this] { escapeFromParticulars(); });
    keys_->onKey(text2_, Qt::Key_Escape, [this] { escapeFromRemarks(); });
    // Enter on Ok adds the line (the walk Particulars, Amount, Ok ends there); Esc goes
    // back to Particulars.
    keys_->setButtons({command1_}, head_.name);
    keys_->setLineOk(command1_, {head_.name, text6_});
    if (monthly_)
        masters::attachNarrationNoteKeys(text2_, QStringLiteral("ClassFeeStruct"), QStringLiteral("remarks"),
                                         QStringLiteral("Classfeestruct"));
    else
        masters::attachNarrationNoteKeys(text2_, QStringLiteral("AdmFeeStruct"), QStringLiteral("Remarks"),
                                         QStringLiteral("Admfeestruct"));

    keepAmountBox(text6_);
    keys_->setValidator(text6_, [this] { return common::acceptAmountBox(text6_, QStringLiteral("Amount")); });
    // Particulars lies before the grid and Remarks after it; the action on a line takes it back
    // for editing, as the double click does.
    gridKeys_ = new LineGridKeys(lines_, {{head_.name}, text2_, [this] { TakeBackFeeLine(); }}, this);
    // The form listens to the list's grid to hide the list when it loses the focus, see
    // eventFilter.
    pick_.grid->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &FeeStructureForm::AddFeeLine);
    connect(buttons_.accept, &QPushButton::clicked, this, &FeeStructureForm::SaveStructure);
    connect(buttons_.remove, &QPushButton::clicked, this, &FeeStructureForm::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &FeeStructureForm::rejectClicked);
    connect(lines_, &ui::FlexGrid::DblClick, this, &FeeStructureForm::TakeBackFeeLine);

    parts::paintCurrentCellOnEnter(pick_.grid);
    parts::paintCurrentCellOnEnter(lines_);
    // The list is no stop for the Tab key. It gets the focus by a click or from ListStructures,
    // which sets it in code.
    pick_.grid->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(pick_.grid, text1_, pick_.search, pick_.frame);

    // A monthly structure starts at the class, with the serial number already offered; an
    // admission structure starts at the number itself.
    focusWhenShown(this, monthly_ ? class_.name : text1_);
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());

    common::readOrNone([this](db::Connection &cnn) { text8_->setText(common::FeeHeadGroupSetting(cnn).toString()); });
    resetLineGrid();
    number_->offerNextNumber();
    // With no number to offer, the form still needs the state of a new structure: empty lines,
    // zero totals, the New mode and, for the monthly kind, today as due date. ShowStructure gives
    // all of that for a blank number.
    if (text1_->text().isEmpty())
        ShowStructure();
    FillStructureTree();
}

// Leaves the bare heading row. The row count is 2 while the heading is made a fixed row and drops
// to 1 afterwards. The third column holds the fee number in a width of 1, so it is there but not
// readable.
void FeeStructureForm::resetLineGrid()
{
    const QSignalBlocker quiet(lines_);
    lines_->Clear();
    lines_->setRows(2);
    lines_->setCols(3);
    const char *headings[3] = {"PARTICULARS", "AMOUNT", "Feeno"};
    const int widths[3] = {6100, 1800, 1};
    for (int c = 0; c < 3; ++c) {
        lines_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        lines_->setColWidth(c, widths[c]);
        lines_->setColAlignment(c, c == 1 ? 7 : 1);
        lines_->setColAlignmentFixed(c, 1);
    }
    lines_->setFixedCols(0);
    lines_->setFixedRows(1);
    lines_->setRows(1);
}

// Row 0 is the heading and feeLines_[i] goes to row i + 1, so three lines make four rows.
// TakeBackFeeLine turns the row back into an index by the same rule.
void FeeStructureForm::fillLineGrid()
{
    resetLineGrid();
    // resetLineGrid releases its own signal block when it returns, so the filling needs one of its
    // own.
    const QSignalBlocker quiet(lines_);
    lines_->setRows(int(feeLines_.size()) + 1);
    for (size_t i = 0; i < feeLines_.size(); ++i) {
        const int r = int(i) + 1;
        lines_->setTextMatrix(r, 0, feeLines_[i].particulars);
        lines_->setTextMatrix(r, 1, feeLines_[i].amount.toString());
        lines_->setTextMatrix(r, 2, QString::number(feeLines_[i].feeno));
    }
}

// The two labels are the form's only store of count and total: AddFeeLine and TakeBackFeeLine read
// them back, add or subtract one line and write them again. A change to feeLines_ without a call
// here would leave them out of step.
void FeeStructureForm::setTotals(int items, const Money &total)
{
    label10_->setText(QString::number(items));
    label21_->setText(total.toString());
}

// Empties the form and fills it from the number in Text1. It serves a stored number, a new one and
// a blank one alike; s.stored decides which state the form takes.
void FeeStructureForm::ShowStructure()
{
    feeLines_.clear();
    // A line held from the previous structure must be forgotten, or the next TakeBackFeeLine would
    // push it into this one.
    heldBack_.reset();
    for (QLineEdit *b : {class_.code, class_.name, head_.name, text6_, head_.code, text2_})
        b->clear();
    if (monthly_) {
        month_.code->clear();
        month_.name->clear();
    }
    setTotals(0, Money());
    FeeStructure s = common::readOrNone(loadFeeStructure, kind_, text1_->text());
    feeLines_ = s.lines;
    // A new structure has no stamp. For a stored one the stamp goes along with the next save or
    // delete.
    shownStamp_ = s.stored ? std::optional<qint64>(s.stamp) : std::nullopt;
    fillLineGrid();
    if (monthly_) {
        // A new structure proposes today; a stored one shows its own due date, or none.
        if (!s.stored)
            mask1_->setText(Date::today().toString());
        else
            mask1_->setText(s.dueDate.isNull() ? QString() : s.dueDate.toString());
    }
    if (s.stored) {
        // The code is shown even when it is 0, but the name box then stays blank, which is how the
        // form shows a structure for every class. The month below follows the same rule.
        class_.code->setText(QString::number(s.classCode));
        if (s.classCode > 0)
            class_.name->setText(s.className);
        if (monthly_) {
            month_.code->setText(QString::number(s.feeMonth));
            if (s.feeMonth > 0)
                month_.name->setText(s.feeMonthName);
        }
        // Count and total come from the stored head and are not added up from the lines.
        setTotals(s.nitems, s.gross);
        text2_->setText(s.remarks);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, buttons_.accept);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, buttons_.accept);
    }
    // The mode has just been set and may differ from the one before, so the rights on the controls
    // are worked out again.
    users::ApplyRightsToFormControls(this);
}

// Returns true when the class, or class and month, already has a structure under another number;
// the validators turn that round to keep the cursor in the box. With number 12 on the screen, its
// own pair is no duplicate, while the same pair under number 9 is. The admission kind compares
// with month 0.
bool FeeStructureForm::duplicateRefused(QLineEdit *box)
{
    // The boxes test a pair once both name it; a blank box is the save's business,
    // which counts it as 0 (every class, every month).
    if (class_.name->text().trimmed().isEmpty() || (monthly_ && month_.name->text().trimmed().isEmpty()))
        return false;
    const qint64 classCode = qint64(db::val(class_.code->text()));
    const qint64 month = monthly_ ? qint64(db::val(month_.code->text())) : 0;
    bool other = false;
    // If the query fails, other stays false and the user can go on typing. This test is a help at
    // the box and does not stop the entry on a database error.
    try {
        other = hasOtherFeeStructure(common::Cnn(), kind_, classCode, month, text1_->text());
    } catch (const std::exception &) {
    }
    if (!other)
        return false;
    ui::Msg::information(QStringLiteral("Duplicate Month Fee Structure Not Allowed ???"));
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

// The field names are shared with other screens and do not match the labels here: Opening stands
// for the amount and Group for the class. Date leads to a null pointer in the admission kind.
QWidget *FeeStructureForm::fieldBox(EntryField f) const
{
    return ui::mappedBox(f, {{EntryField::Code, text1_},
                             {EntryField::Name, head_.name},
                             {EntryField::Opening, text6_},
                             {EntryField::Group, class_.name},
                             {EntryField::Date, mask1_}});
}

// A field that has no box in this kind is passed over and the focus stays where it is.
void FeeStructureForm::focusField(EntryField f)
{
    if (QWidget *w = fieldBox(f))
        w->setFocus(Qt::OtherFocusReason);
}

// Adds the line in the entry boxes to the list in memory; nothing is stored before Accept. The
// right is asked already here, and it depends on the mode: Save for a new structure, Modify for a
// stored one.
void FeeStructureForm::AddFeeLine()
{
    if (!users::checkRight(menuKey(), mode_ == ui::EntryMode::New ? users::Role::Save : users::Role::Modify))
        return;
    // The head must be the one the box resolved: a name typed after the look-up ran.
    if (!head_.name->text().trimmed().isEmpty() && !head_.lookup->resolve())
        head_.code->clear();
    // feeLines_ goes along for the duplicate test. A line taken back is no longer in it, so it can
    // be added again under its own head. A duplicate is reported to the key router, other refusals
    // just move the cursor.
    if (auto r = checkFeeLine(text1_->text(), head_.name->text(), head_.code->text(), text6_->text(), feeLines_)) {
        ui::Msg::information(r->message);
        if (r->duplicate)
            keys_->lineRefusedAsDuplicate(fieldBox(r->focus));
        else
            focusField(r->focus);
        return;
    }
    // The amount is used without a test of its own and relies on checkFeeLine having passed the
    // same text just before.
    const FeeLine line{qint64(db::val(head_.code->text())), head_.name->text(), *common::readAmount(text6_->text())};
    feeLines_.push_back(line);
    // The held line is dropped here because the line in the boxes has taken its place. Kept, it
    // would be added a second time by the next TakeBackFeeLine.
    heldBack_.reset();
    fillLineGrid();
    // Moves the totals on by one line: 3 items and 1500.00 become 4 items and 1750.00 for a line
    // of 250.00.
    setTotals(int(db::val(label10_->text())) + 1, shownTotal() + line.amount);
    for (QLineEdit *b : {head_.name, head_.code, text6_})
        b->clear();
    head_.name->setFocus(Qt::OtherFocusReason);
}

// Reads the total back from its label, so it is the figure the user sees, including the stored
// gross ShowStructure put there.
Money FeeStructureForm::shownTotal() const
{
    return common::shownAmount(label21_->text());
}

// Takes the chosen line out of the list into the entry boxes. Example: of A, B, C the line B is
// held, so the grid shows A, C. Taking row 2 now first appends B, giving A, C, B, and then removes
// C, which leaves A, B. The count goes from 2 to 3 and back to 2.
void FeeStructureForm::TakeBackFeeLine()
{
    const int row = lines_->Row();
    // Row 0 is the heading, so the valid rows run from 1 to the number of lines.
    if (row < 1 || row > int(feeLines_.size()))
        return;
    // A line still held in the entry boxes goes back to the grid first, so that taking
    // back a second line does not lose the first.
    if (heldBack_) {
        // Appending at the end leaves the rows before it where they were, so the row read above
        // still names the line the user chose. The line goes back as it was taken out; what was
        // typed over it in the boxes is not kept.
        feeLines_.push_back(*heldBack_);
        setTotals(int(db::val(label10_->text())) + 1, shownTotal() + heldBack_->amount);
        heldBack_.reset();
    }
    // A copy is needed, because the line is used after the erase has removed it from the list.
    const FeeLine line = feeLines_[size_t(row - 1)];
    feeLines_.erase(feeLines_.begin() + (row - 1));
    heldBack_ = line;
    head_.name->setText(line.particulars);
    text6_->setText(line.amount.toString());
    // The code is set after the name, so it is the line's own code that stays in the box whatever
    // the change of name set off.
    head_.code->setText(QString::number(line.feeno));
    setTotals(int(db::val(label10_->text())) - 1, shownTotal() - line.amount);
    fillLineGrid();
    head_.name->setFocus(Qt::OtherFocusReason);
}

// Gathers the form into an entry and lets runEntrySave run the steps. The functions passed to it
// borrow the local values by reference, so they are valid only until this method returns and must
// not be kept for later.
void FeeStructureForm::SaveStructure()
{
    // Taken once for the whole save: ShowStructure, which runs after a stored structure is saved,
    // sets mode_ again.
    const bool isNew = mode_ == ui::EntryMode::New;
    FeeStructureEntry entry;
    entry.number = text1_->text();
    // The name decides, not the code: with the name blank the class is 0, even if a code is still
    // in its hidden box. The month works the same way.
    entry.classCode = class_.name->text().trimmed().isEmpty() ? 0 : qint64(db::val(class_.code->text()));
    if (monthly_) {
        entry.feeMonth = month_.name->text().trimmed().isEmpty() ? 0 : qint64(db::val(month_.code->text()));
        entry.dueDate = mask1_->Text();
    }
    entry.remarks = text2_->text();
    entry.lines = feeLines_;
    entry.isNew = isNew;
    // The stamp goes with a stored structure only, where it tells which state of the record the
    // user had on the screen.
    entry.stamp = isNew ? std::nullopt : shownStamp_;
    const auto focus = [this](EntryField f) { focusField(f); };
    const auto refusal = [&focus](const QString &message, EntryField field) {
        return parts::refusalStop(Refusal{message, field, true}, focus);
    };
    const QString notSaved = monthly_ ? QStringLiteral("Monthly Fee Structure Not Saved ???")
                                      : QStringLiteral("Admission Fee Structure Not Saved ???");
    // The check stops on a blank number, on 0 and on a structure without lines. A blank class or
    // month is no reason to stop, since it has the meaning of every class or every month.
    parts::runEntrySave({
        .menuKey = menuKey(),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            if (text1_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Serial No. ???"), EntryField::Code);
            if (text1_->text().trimmed() == QLatin1String("0"))
                return refusal(QStringLiteral("Serial No. Cannot Be Zero !!!"), EntryField::Code);
            if (feeLines_.empty())
                return refusal(QStringLiteral("Please Enter Fee Detail ???"), EntryField::Name);
            return std::nullopt;
        },
        .save =
            [&] {
                // keepingStamp carries the stamp of the save over into shownStamp_, so it does not
                // stay at the state before.
                return parts::outcomeStop(masters::keepingStamp(saveFeeStructure(common::Cnn(), kind_, entry), shownStamp_),
                                          notSaved, focus);
            },
        .saved = [&] {
            // The tree is rebuilt after either kind of save. A changed structure is then loaded
            // again, so the form shows what was stored; a new one is not, and afterSave is told
            // which case it was.
            FillStructureTree();
            if (!isNew)
                ShowStructure();
            parts::afterSave(isNew, number_, text1_, class_.name);
        },
        .notSaved = notSaved,
    });
}

// The right is tested before the question, so a user without it is not asked to confirm something
// that will be refused.
void FeeStructureForm::deleteClicked()
{
    if (!users::checkRight(menuKey(), users::Role::Delete))
        return;
    if (parts::areYouSure(QStringLiteral("Delete")))
        DeleteStructure();
}

// Tests the right itself, so it also holds for a caller that does not come through the button. The
// confirmation is left to deleteClicked.
void FeeStructureForm::DeleteStructure()
{
    if (!users::checkRight(menuKey(), users::Role::Delete))
        return;
    const DeleteOutcome out = deleteFeeStructure(common::Cnn(), kind_, text1_->text(), shownStamp_);
    // When the delete does not go through, the form and the tree stay as they are.
    if (!parts::deleteWentThrough(out, text1_,
                                  monthly_ ? QStringLiteral("Monthly Fee Structure Not Deleted ???")
                                           : QStringLiteral("Admission Fee Structure Not Deleted ???")))
        return;
    FillStructureTree();
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FeeStructureForm::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")))
        ui::ScreenRegistry::closeScreen(this);
}

// Fills the list of stored structures and opens it over the form. The monthly kind has two columns
// more, month and due date, so cells, headings and widths are each chosen by kind and must keep
// the same order.
void FeeStructureForm::ListStructures()
{
    pick_.search->clear();
    const int cols = monthly_ ? 6 : 4;
    {
        // Filling, sorting and choosing a row would each set off the grid's signals; they stay
        // silent until the list is complete.
        const QSignalBlocker quiet(pick_.grid);
        pick_.grid->Clear();
        // One row remains below the heading even when nothing is stored, so the cell (1, 1) chosen
        // at the end exists.
        pick_.grid->setRows(2);
        pick_.grid->setCols(cols);
        pick_.grid->setFixedRows(1);
        pick_.grid->setFixedCols(0);
        std::vector<FeeStructureRow> rows = common::listOrNone(listFeeStructures, kind_);
        if (!rows.empty()) {
            pick_.grid->setRows(int(rows.size()) + 1);
            for (size_t i = 0; i < rows.size(); ++i) {
                const int r = int(i) + 1;
                const FeeStructureRow &s = rows[i];
                const QStringList cells = monthly_ ? QStringList{s.sno, s.className, s.feeMonthName, s.gross, s.dueDate, s.items}
                                                   : QStringList{s.sno, s.className, s.gross, s.items};
                for (int c = 0; c < cols; ++c)
                    pick_.grid->setTextMatrix(r, c, cells[c]);
            }
        }
        const QStringList headings = monthly_
            ? QStringList{QStringLiteral("S.No."), QStringLiteral("Class"), QStringLiteral("Fee Month"), QStringLiteral("Gross"),
                          QStringLiteral("Due Date"), QStringLiteral("Items")}
            : QStringList{QStringLiteral("S.No."), QStringLiteral("Class"), QStringLiteral("Gross"), QStringLiteral("Items")};
        const std::vector<int> widths = monthly_ ? std::vector<int>{700, 2000, 2000, 1200, 1200, 700}
                                                 : std::vector<int>{700, 2000, 1200, 700};
        for (int c = 0; c < cols; ++c) {
            pick_.grid->setTextMatrix(0, c, headings[c]);
            pick_.grid->setColWidth(c, widths[size_t(c)]);
            pick_.grid->setColAlignment(c, headings[c] == QLatin1String("Gross") ? 7 : 1);
            pick_.grid->setColAlignmentFixed(c, 1);
        }
        pick_.grid->setCol(1);
        // Two rows are the heading and at most one structure, which needs no sorting. From three
        // rows on, the range from row 1 to the last is selected in column 1, the class, and sorted
        // by it; the heading stays outside the range.
        if (pick_.grid->Rows() > 2) {
            pick_.grid->setRow(1);
            pick_.grid->setRowSel(pick_.grid->Rows() - 1);
            pick_.grid->setColSel(1);
            pick_.grid->setSort(1);
        }
        pick_.grid->setCurrentCell(1, 1);
    }
    // The frame must be visible before its grid can take the focus, and raised because it lies
    // over other parts of the form.
    pick_.frame->show();
    pick_.frame->raise();
    // The grid's signals were off while the first row was chosen, so its cell is painted here by
    // hand.
    parts::paintCurrentCell(pick_.grid, parts::kCellOrange);
    pick_.grid->setFocus(Qt::OtherFocusReason);
}

// Builds the tree in two passes: first all items, then their open or closed state, because the
// number of children is not known until each node is in place. A node must come after its parent
// in the list.
void FeeStructureForm::FillStructureTree()
{
    tree_->clear();
    std::vector<TreeNode> nodes = common::listOrNone(buildFeeStructureTree, kind_);
    QHash<QString, QTreeWidgetItem *> items;
    for (const TreeNode &n : nodes) {
        // A parent key that is not in the table yet gives null, and the node then lands at the top
        // level.
        QTreeWidgetItem *parent = n.parentKey.isEmpty() ? nullptr : items.value(n.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, n.picture);
        item->setData(0, Qt::UserRole + 2, n.expandedPicture);
        item->setIcon(0, picture(n.picture));
        items.insert(n.key, item);
    }
    for (const TreeNode &n : nodes) {
        QTreeWidgetItem *item = items.value(n.key);
        item->setExpanded(n.expanded);
        // The picture for an open node is used only where there is something to open. With
        // pictures 3 and 4, an expanded node with children shows the open folder and one without
        // children keeps the closed one.
        if (n.expanded && item->childCount() > 0)
            item->setIcon(0, picture(n.expandedPicture));
    }
}

// A name that does not resolve keeps the cursor; a blank one may be left. With lines in the list
// Esc goes to the first of them, otherwise on to Remarks.
void FeeStructureForm::escapeFromParticulars()
{
    if (!head_.name->text().trimmed().isEmpty() && !head_.lookup->resolve())
        return;
    if (!feeLines_.empty())
        gridKeys_->toFirstLine();
    else
        text2_->setFocus(Qt::OtherFocusReason);
}

// Accept is offered only when there are lines, since SaveStructure refuses a structure without
// them. With none, the way leads to Reject.
void FeeStructureForm::escapeFromRemarks()
{
    if (!feeLines_.empty())
        buttons_.accept->setFocus(Qt::OtherFocusReason);
    else
        buttons_.reject->setFocus(Qt::OtherFocusReason);
}

// Passes the closing on to the number box once, however often it is called. The flag is set before
// the call, so a second call arriving during it also returns at once.
void FeeStructureForm::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    number_->windowClosing();
}

// Closing is not questioned here; the question belongs to the Reject button.
void FeeStructureForm::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

// Hides the list when its grid loses the focus. It stays open while a modal window is up, because
// the focus then went to a message and not to another box. The event is passed on in every case,
// so the grid still handles its own loss of focus.
bool FeeStructureForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == pick_.grid) {
        if (!pick_.grid->hasFocus() && QApplication::activeModalWidget() == nullptr)
            pick_.frame->hide();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::fees
