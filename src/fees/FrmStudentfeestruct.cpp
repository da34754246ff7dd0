/*
 * Runs the entry screen for monthly demand bills: one set of fee lines is billed to the ticked
 * students of a class, or one stored bill is loaded, changed, printed or deleted. Choosing month
 * and class fills the fee lines and the student grid, and Accept hands both to the billing
 * functions. The hidden check2_ separates the two modes: set when a stored bill is loaded, cleared
 * for a new entry. feeLines_ is the working copy from which the line grid is redrawn, shown_ keeps
 * the bill as last read, and heldNumber_ keeps the serial number reserved for the next new bill.
 */
#include "fees/FrmStudentfeestruct.h"
#include "fees/FeeWindow.h"
#include "fees/FeeMasterLists.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/Lookup.h"
#include "common/LoadTabStops.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/NumberReservation.h"
#include "fees/ModClassfeestruct.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/ScreenBuilders.h"
#include "settings/LookupBoxData.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ProgressWindows.h"
#include "ui/SaveStep.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include "common/PickGrid.h"
#include <QDialog>
#include <QVBoxLayout>
#include "ui/ScreenRegistry.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <initializer_list>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

// The same key opens the screen, applies its rights and names it to the save step, so the rights
// checked at Accept, Delete and Print Preview are those of the screen that was opened.
const QString kMenuKey = QString::fromLatin1(kDemandBillMenuKey);
// Reserving and releasing a serial number both pass this name; if they differed, a number would be
// given back under another table than the one it was taken for.
const QString kTable = QStringLiteral("Studentfeestruct");

const QColor kTickedBack(255, 0, 0);

// A check that stops the entry: its message, then the focus on its box.
void refuse(const QString &msg, QWidget *focus)
{
    ui::Msg::information(msg);
    focus->setFocus(Qt::OtherFocusReason);
}

// Checks of the entry in their order: the first that fails is refused; true when none does.
struct EntryCheck {
    // Already worked out when passes() starts: an initializer list evaluates the conditions up
    // front, so each must be possible to evaluate even when an earlier check has failed.
    bool fails;
    const char *message;
    QWidget *box;
};
bool passes(std::initializer_list<EntryCheck> checks)
{
    for (const EntryCheck &c : checks)
        if (c.fails) {
            refuse(QString::fromLatin1(c.message), c.box);
            return false;
        }
    return true;
}

} // namespace

// A bill number above zero opens that stored bill and reserves nothing; otherwise a serial number
// is reserved for a new entry. build() comes first because both paths write into its boxes.
// newBill() can follow reserveNumber() since it leaves the serial number box alone.
FrmStudentfeestruct::FrmStudentfeestruct(QWidget *parent, qint64 billNo) : QWidget(parent)
{
    build();
    if (billNo > 0) {
        text1_->setText(QString::number(billNo));
        LoadDemandBill();
    } else {
        reserveNumber();
        newBill();
    }
}

// Mode 0 or no bill number goes to the registered screen. Any other mode with a bill number shows
// that bill in a modal dialog, and the call returns when the dialog ends. The screen is a child of
// the dialog, so it is destroyed with it on return.
void OpenDemandBillCreation(QWidget *parent, qint64 billNo, int mode)
{
    if (mode == 0 || billNo <= 0) {
        ui::ScreenRegistry::instance().open(kMenuKey);
        return;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Monthly Demand Bill Creation"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new FrmStudentfeestruct(&dialog, billNo);
    layout->addWidget(screen);
    if (const QWidget *canvas = screen->findChild<QWidget *>(QStringLiteral("Canvas"))) {
        // The dialog takes the canvas size, but at most nine tenths of the free screen in each
        // direction: a free area of 1366 x 728 gives a limit of 1229 x 655. With no screen known,
        // the canvas size itself is the limit.
        const QSize room = dialog.screen() ? dialog.screen()->availableSize() * 9 / 10 : canvas->size();
        dialog.resize(canvas->size().boundedTo(room));
    }
    dialog.exec();
}

FrmStudentfeestruct::~FrmStudentfeestruct() = default;

// Creates the widgets first and wires them afterwards. The hidden code boxes have to exist before
// lookUp() takes the month, class and fee head pairs, and the button roles are registered before
// ApplyFormRights() goes over the form.
void FrmStudentfeestruct::build()
{
    // Laid out to the front panel of a 1366x768 display: every box and button in view
    // without scrolling. The students on the left, the fee lines and buttons on the right.
    const int width = 13080;
    QWidget *canvas = scrollingFeeWindow(this, QStringLiteral("FrmStudentfeestruct"),
                                         QStringLiteral("Monthly Demand Bill Creation"), width, 7200,
                                         ui::vbColor(parts::kSteelBlue));

    auto *top = parts::frame(canvas, QStringLiteral("Frame1"), QString());
    parts::placeTw(top, 60, 720, width - 120, 820);
    auto label = [](QWidget *parent, const char *text, int left, int topTw, int w = 1100) {
        parts::placeTw(parts::label(parent, QString(), QString::fromLatin1(text)), left, topTw, w, 315);
    };
    label(top, "Serial No.", 120, 120, 1000);
    text1_ = parts::entryBox(top, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1120, 120, 1000, 315);
    label(top, "Date", 2240, 120, 500);
    mask1_ = new ui::MaskedDateEdit(top);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 2740, 120, 1250, 315);
    label(top, "Fee Month", 4110, 120, 1000);
    month_.name = parts::entryBox(top, QStringLiteral("Text19"));
    parts::placeTw(month_.name, 5110, 120, 2000, 315);
    label(top, "Class", 7230, 120, 600);
    class_.name = parts::entryBox(top, QStringLiteral("Text18"));
    parts::placeTw(class_.name, 7830, 120, 2000, 315);
    label(top, "Due Date", 9950, 120, 900);
    mask2_ = new ui::MaskedDateEdit(top);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(mask2_, 10850, 120, 1250, 315);
    auto *hint = parts::label(top, QString(), QStringLiteral("Space / Double Click: Tick Student   F3: Tick All"));
    parts::placeTw(hint, 120, 470, 5800, 300);

    // With width 13080 the right-hand column is 13080 - 60 - 6220 = 6800 wide. The student grid
    // beside it starts at 60 and is 6100 wide, so it ends at 6160 and leaves a gap of 60.
    const int left = 6220, right = width - 60 - left; // the right-hand column
    students_ = new ui::FlexGrid(canvas);
    students_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(students_, 60, 1580, left - 120, 5540);

    auto *entry = parts::frame(canvas, QStringLiteral("Frame3"), QString());
    parts::placeTw(entry, left, 1580, right, 940);
    label(entry, "Particulars", 120, 110);
    head_.name = parts::entryBox(entry, QStringLiteral("Text20"));
    parts::placeTw(head_.name, 1250, 110, 4400, 315);
    head_.add = parts::button(entry, QStringLiteral("Command6"), QStringLiteral("+"));
    head_.add->setToolTip(QStringLiteral("Click Here To Add New Fee Account Under 'Cash In Hand' Group"));
    parts::placeTw(head_.add, 5660, 110, 315, 315);
    label(entry, "Fee Amt", 120, 520, 800);
    text3_ = parts::entryBox(entry, QStringLiteral("Text23"));
    text3_->setAlignment(Qt::AlignRight);
    parts::placeTw(text3_, 920, 520, 1000, 315);
    label(entry, "Discount", 2000, 520, 800);
    text4_ = parts::entryBox(entry, QStringLiteral("Text24"));
    text4_->setAlignment(Qt::AlignRight);
    parts::placeTw(text4_, 2800, 520, 1000, 315);
    label(entry, "Amount", 3900, 520, 700);
    text6_ = parts::entryBox(entry, QStringLiteral("Text6"));
    text6_->setAlignment(Qt::AlignRight);
    // The amount is worked out from the fee and the discount by amountNow below, so the box takes
    // no typing and no focus.
    text6_->setReadOnly(true);
    text6_->setFocusPolicy(Qt::NoFocus);
    parts::placeTw(text6_, 4600, 520, 1050, 315);
    command1_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 5760, 490, 900, 375);

    lines_ = new ui::FlexGrid(canvas);
    lines_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(lines_, left, 2560, right, 3180);
    label(canvas, "No. Of Items : ", left, 5780, 1500);
    label10_ = parts::label(canvas, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(label10_, left + 1530, 5780, 700, 300);
    auto *gt = new QLabel(QStringLiteral("Grand Total :"), canvas);
    parts::placeTw(gt, left + 2600, 5780, 1300, 300);
    label21_ = parts::label(canvas, QStringLiteral("Label21"), QStringLiteral("0.00"));
    label21_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(label21_, left + 3900, 5780, right - 3960, 300);
    label(canvas, "Remarks", left, 6140, 900);
    text2_ = parts::entryBox(canvas, QStringLiteral("Text2"));
    parts::placeTw(text2_, left + 940, 6140, right - 940, 315);
    parts::upperCaseTyping(text2_);
    // The vehicle discount and its percentage go into the request of a new run. Modifying a stored
    // bill sends its lines as they stand, without these two.
    check4_ = new QCheckBox(QStringLiteral("Vehical Fee Discount"), top);
    check4_->setObjectName(QStringLiteral("Check4"));
    parts::placeTw(check4_, 7230, 470, 2400, 315);
    text25_ = parts::entryBox(top, QStringLiteral("Text25"));
    text25_->setAlignment(Qt::AlignRight);
    parts::placeTw(text25_, 9700, 470, 700, 315);
    label(top, "%", 10450, 470, 300);

    auto *buttons = parts::frame(canvas, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, left, 6520, right, 600);
    parts::buttonRow(buttons,
                     {{&command2_, "Command2", "&Accept"},
                      {&command5_, "Command5", "&Print Preview"},
                      {&command3_, "Command3", "&Delete"},
                      {&command4_, "Command4", "&Reject"}},
                     {150, 110, 1550, 375, 1630});

    parts::pickList(canvas, {&frame10_, &list_, &label2_, "Label2"},
                    {300, 1200, width - 600, 5900, width - 720, 5300, 5520, 6000, 300});
    // The Hide event of this frame tells the screen that the pick list was closed, whether or not
    // a bill was chosen; eventFilter() handles it.
    frame10_->installEventFilter(this);
    list_->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_, text1_, label2_, frame10_);
    // While the pick list is in use, the first change of the serial number is taken as the choice
    // made in it. At other times a typed number changes nothing until Escape loads it. The load is
    // put off to the event loop, so the code that wrote the number finishes before
    // LoadDemandBill() rewrites the screen.
    connect(text1_, &QLineEdit::textChanged, this, [this] {
        if (!listing_)
            return;
        // Cleared before the load because LoadDemandBill() can write to this same box, and that
        // write must not start a second load.
        listing_ = false;
        QTimer::singleShot(0, this, [this] {
            LoadDemandBill();
            text1_->setFocus(Qt::OtherFocusReason);
        });
    });

    // The codes belong to the names shown in the month, class and fee head boxes; the refresh
    // methods treat an empty month or class code as no choice made. text8_ holds the number of
    // ticked students as text.
    parts::hiddenBoxes(this,
                       {{&month_.code, "Text7"}, {&class_.code, "Text5"}, {&text8_, "Text8"}, {&head_.code, "Text13"}});
    // check1_ remembers whether the last F3 ticked or cleared the students. check2_ is the
    // stored-bill flag that Accept, Delete, loading and the month and class refresh look at.
    parts::hiddenChecks(this, {{&check1_, "Check1"}, {&check2_, "Check2"}});

    parts::buttonRoles({{command2_, users::Role::Save}, {command3_, users::Role::Delete},
                        {command5_, users::Role::Print}});

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, month_.name, class_.name, mask2_, students_, head_.name, text3_, text4_, command1_,
                      text2_, command2_, command5_, command3_, command4_});
    // The number and date: no tab stops until the fee month box has the focus.
    common::holdTabStopsUntilFocus({text1_, mask1_}, {month_.name});
    keys_->setButtons({command2_, command5_, command3_, command4_}, text1_);
    keys_->setLineOk(command1_, {head_.name, text3_, text4_});
    // Reject is exempt from validation, so a box whose content is refused does not stand between
    // the clerk and giving up the entry.
    keys_->setCausesValidation(command4_, false);
    keys_->onKey(text1_, Qt::Key_Escape, [this] { LoadDemandBill(); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListDemandBills(); });

    auto monthCfg = feeMonthLookup(FeeMonthListOrder::ByNumber);
    monthCfg.focusAfterChoice = class_.name;
    lookUp(month_, monthCfg, keys_);
    auto classCfg = classLookup();
    classCfg.focusAfterChoice = mask2_;
    lookUp(class_, classCfg, keys_);
    // The fee group is passed as a function and not as a value, because settings_ is read at the
    // end of build(), after this lookup is set up. Copying the group here would freeze it before
    // the settings are known.
    auto headCfg = accounts::partyLookup(accounts::groupPartyNamesSql(), QStringLiteral("RARIDI FEE LIST"), nullptr,
                                         [this] { return db::Params{settings_.feeGroup}; });
    headCfg.focusAfterChoice = text3_;
    headCfg.quickAdd = settings::ledgerQuickAdd();
    lookUp(head_, headCfg, keys_);
    head_.lookup->setQuickAddTabStopWhenEmpty(true);
    users::registerButtonRole(head_.add, users::Role::QuickAdd);
    masters::attachNarrationNoteKeys(text2_, objectName(), QStringLiteral("Remarks"), QStringLiteral("StudentFeeStruct"));
    keys_->setValidator(month_.name, [this] { return month_.lookup->resolve(); });
    keys_->setValidator(class_.name, [this] { return class_.lookup->resolve(); });
    // For a new entry, resolving month or class rebuilds both grids: lines added by hand and ticks
    // already set are replaced. With a stored bill on the screen check2_ is set and its lines and
    // student stay, so its month or class can be resolved without losing what was billed.
    for (ui::LookupBox *box : {month_.lookup, class_.lookup})
        connect(box, &ui::LookupBox::resolved, this, [this] {
            if (!check2_->isChecked()) {
                FillFeeLinesFromStructure();
                ListUnbilledStudents();
            }
        });
    // The line's amount follows the fee and the discount as they are typed; while either
    // box holds no amount the line has none.
    auto amountNow = [this] {
        // For example, a fee of 1500 and a discount of 200 show 1300. Blanking the result when
        // either text is unreadable keeps an old amount from standing beside a new fee.
        const auto fee = common::readAmount(text3_->text()), discount = common::readAmount(text4_->text());
        text6_->setText(fee && discount ? (*fee - *discount).toString() : QString());
    };
    connect(text3_, &QLineEdit::textChanged, this, amountNow);
    connect(text4_, &QLineEdit::textChanged, this, amountNow);
    // The fee, the discount and the vehicle discount percentage are checked as the clerk
    // leaves them: what is no amount keeps the focus in its box.
    keys_->setValidator(text3_, [this] { return common::acceptAmountBox(text3_, QStringLiteral("Fee Amt")); });
    keys_->setValidator(text4_, [this] { return common::acceptAmountBox(text4_, QStringLiteral("Discount")); });
    keys_->setValidator(text25_, [this] { return common::acceptQuantityBox(text25_, check4_->text()); });

    connect(students_, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            ToggleStudentTick(students_->Row());
        else if (key == Qt::Key_F3)
            ToggleAllStudentTicks();
    });
    connect(students_, &ui::FlexGrid::DblClick, this, [this] { ToggleStudentTick(students_->Row()); });
    connect(command1_, &QPushButton::clicked, this, &FrmStudentfeestruct::AddFeeLine);
    connect(lines_, &ui::FlexGrid::DblClick, this, &FrmStudentfeestruct::RemoveFeeLine);
    connect(lines_, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            RemoveFeeLine();
    });
    connect(command2_, &QPushButton::clicked, this, &FrmStudentfeestruct::SaveDemandBills);
    connect(command3_, &QPushButton::clicked, this, &FrmStudentfeestruct::DeleteDemandBill);
    connect(command5_, &QPushButton::clicked, this, &FrmStudentfeestruct::PreviewShownBill);
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (!parts::areYouSure(QStringLiteral("Reject")))
            return;
        // Inside OpenDemandBillCreation() the parent is the dialog, and rejecting it ends its
        // exec(). As a registered screen there is no such parent, and the registry closes it.
        if (auto *d = qobject_cast<QDialog *>(parentWidget()))
            d->reject();
        else
            ui::ScreenRegistry::closeScreen(this);
    });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, kMenuKey);
    settings_ = common::readOrNone(readBillSettings);
}

// Takes the next serial number into heldNumber_ and shows it; returns false when none was
// obtained. It does not release a number already held, so it is meant to be called when the old
// one is spent or there was none. atAccept changes the words used when the number could not be
// read.
bool FrmStudentfeestruct::reserveNumber(bool atAccept)
{
    heldNumber_ = 0;
    if (auto n = common::ReserveNextNumber(QStringLiteral("Sno"), kTable, common::Cnn()))
        heldNumber_ = *n;
    // A number that could not be read is said as such, and none is offered in its place;
    // at the Accept nothing is saved then.
    if (!heldNumber_) {
        if (atAccept && common::lastReservationFailure() == common::ReservationFailure::NotRead)
            ui::tellChecksNotRead(common::lastReservationError());
        else
            common::tellReservationFailure();
    }
    // An empty box marks a failed reservation. SaveDemandBills() looks for that emptiness when it
    // decides whether to try again at Accept.
    text1_->setText(heldNumber_ ? QString::number(heldNumber_) : QString());
    return heldNumber_ != 0;
}

// Gives an unused number back. Zero means none is held, so calling this twice releases once.
void FrmStudentfeestruct::releaseNumber()
{
    if (heldNumber_)
        common::ReleaseReservation(kTable, QString::number(heldNumber_), common::Cnn());
    heldNumber_ = 0;
}

// Closing the window without saving must not keep the reserved number taken.
void FrmStudentfeestruct::closeEvent(QCloseEvent *event)
{
    releaseNumber();
    QWidget::closeEvent(event);
}

// Resets the screen to an empty new entry dated today. The serial number box and heldNumber_ are
// left alone, so a caller that comes from a stored bill has to write the held number back itself.
// The vehicle discount box and percentage also keep their values.
void FrmStudentfeestruct::newBill()
{
    shown_ = StoredBill();
    check2_->setChecked(false);
    ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    for (QLineEdit *b :
         {month_.name, month_.code, class_.name, class_.code, head_.name, head_.code, text3_, text4_, text6_, text2_})
        b->clear();
    mask1_->setText(Date::today().toString());
    mask2_->setText(QString());
    feeLines_.clear();
    setupStudentGrid();
    showLines();
    users::ApplyRightsToFormControls(this);
}

// Leaves the grid with its heading row alone, so Rows() == 1 means no student. Columns 6 to 10 are
// one unit wide and carry data instead of text to read: admission number, tick flag, account, ward
// type and project fee. Accept reads columns 6 and 7 back, so their positions must match the rows
// written by ListUnbilledStudents() and LoadDemandBill().
void FrmStudentfeestruct::setupStudentGrid()
{
    // Clearing and resizing would otherwise send the grid's signals while its rows are half built.
    const QSignalBlocker quiet(students_);
    students_->Clear();
    students_->setRows(2);
    students_->setCols(11);
    const char *headings[11] = {"", "Student Name", "Father Name", "Regn. No.", "Section", "Roll No.", "", "", "", "", ""};
    const int widths[11] = {400, 2500, 2000, 1000, 700, 700, 1, 1, 1, 1, 1};
    for (int c = 0; c < 11; ++c) {
        students_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        students_->setColWidth(c, widths[c]);
    }
    students_->setFixedCols(0);
    students_->setFixedRows(1);
    students_->setRows(1);
    // The count and the tick-all state describe the rows just removed, so they are reset together
    // with them.
    text8_->setText(QStringLiteral("0"));
    check1_->setChecked(false);
}

// Columns 4 and 5 carry the fee number and the amount paid. They are copies: saving and removing
// work from feeLines_, not from these cells.
void FrmStudentfeestruct::setupLineGrid()
{
    const QSignalBlocker quiet(lines_);
    lines_->Clear();
    lines_->setRows(2);
    lines_->setCols(6);
    const char *headings[6] = {"PARTICULARS", "FEE AMT", "DISCOUNT", "AMOUNT", "", ""};
    const int widths[6] = {3300, 1100, 1100, 1200, 1, 1};
    for (int c = 0; c < 6; ++c) {
        lines_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        lines_->setColWidth(c, widths[c]);
        lines_->setColAlignment(c, c >= 1 && c <= 3 ? 7 : 1);
    }
    lines_->setFixedCols(0);
    lines_->setFixedRows(1);
    lines_->setRows(1);
}

// Redraws the grid, the item count and the grand total from feeLines_, and has to be called after
// each change to that list. Line i is put in row i + 1, which RemoveFeeLine() relies on to find it
// again. Lines of 1500 less 200 and 300 less 0 fill rows 1 and 2 and give 2 items and a total of
// 1600, as the net amounts are added.
void FrmStudentfeestruct::showLines()
{
    setupLineGrid();
    const QSignalBlocker quiet(lines_);
    lines_->setRows(int(feeLines_.size()) + 1);
    Money total;
    for (size_t i = 0; i < feeLines_.size(); ++i) {
        const BillGridLine &l = feeLines_[i];
        const int r = int(i) + 1;
        lines_->setTextMatrix(r, 0, l.particulars);
        lines_->setTextMatrix(r, 1, l.feeAmt.toString());
        lines_->setTextMatrix(r, 2, l.discount.toString());
        lines_->setTextMatrix(r, 3, l.amount.toString());
        lines_->setTextMatrix(r, 4, QString::number(l.feeno));
        lines_->setTextMatrix(r, 5, l.paid.toString());
        total = total + l.amount;
    }
    label21_->setText(total.toString());
    label10_->setText(QString::number(feeLines_.size()));
}

std::vector<BillGridLine> FrmStudentfeestruct::gridLines() const
{
    return feeLines_;
}

// Replaces the fee lines with those of the class for the month. The list is emptied first, so a
// missing code or a failed read leaves no lines from the previous class. Each line starts with no
// discount and nothing paid, which makes its amount equal to its fee.
void FrmStudentfeestruct::FillFeeLinesFromStructure()
{
    feeLines_.clear();
    if (!class_.code->text().isEmpty() && !month_.code->text().isEmpty()) {
        common::readOrNone([&](db::Connection &cnn) {
            const StructureLines s = ReadClassFeeStructureLines(cnn, qint64(db::val(class_.code->text())),
                                                                qint64(db::val(month_.code->text())),
                                                                FallbackOrder::DemandBill);
            for (const FeeLine &l : s.lines)
                feeLines_.push_back({l.feeno, l.particulars, l.amount, Money(), l.amount, Money()});
            // The due date box is overwritten when the structure carries a date; otherwise
            // whatever is in it stays.
            if (s.found && !s.dueDate.isNull())
                mask2_->setText(s.dueDate.toString());
        });
    }
    showLines();
}

// Offers the students of the class not yet billed for the month, with no ticks. The reset comes
// before the test of the codes, so clearing the class or month also clears the old list and its
// tick count.
void FrmStudentfeestruct::ListUnbilledStudents()
{
    setupStudentGrid();
    if (class_.code->text().isEmpty() || month_.code->text().isEmpty())
        return;
    // The namespace is spelled out because this method has the same name as the function that
    // reads the list and would hide it.
    std::vector<UnbilledStudent> list = common::listOrNone(fees::ListUnbilledStudents, qint64(db::val(class_.code->text())),
                                                           qint64(db::val(month_.code->text())));
    const QSignalBlocker quiet(students_);
    students_->setRows(int(list.size()) + 1);
    for (size_t i = 0; i < list.size(); ++i) {
        const UnbilledStudent &s = list[i];
        const int r = int(i) + 1;
        // One cell for each of the 11 columns, in the order set by setupStudentGrid(). The empty
        // first cell and the "0" in column 7 both say not ticked.
        const QStringList cells{QString(), s.name, s.fatherName, s.registrationNo, s.section, s.rollNo,
                                QString::number(s.admissionNo), QStringLiteral("0"), QString::number(s.account), s.wardType,
                                s.projectFee.toString()};
        for (int c = 0; c < cells.size(); ++c)
            students_->setTextMatrix(r, c, cells[c]);
    }
    // Puts the current row on the first student so that Space has a row to tick. An empty list has
    // no row 1 to go to.
    if (!list.empty())
        students_->setCurrentCell(1, 1);
}

// Sets the tick of one row and its colours. Column 7 is what Accept reads; the mark in column 0
// and the red row are for the eye. The count in text8_ is not touched here, so each caller has to
// keep it in step.
void FrmStudentfeestruct::paintTick(int row, bool on)
{
    students_->setTextMatrix(row, 7, on ? QStringLiteral("1") : QStringLiteral("0"));
    students_->setTextMatrix(row, 0, on ? QStringLiteral("\u2714") : QString());
    // Colours apply to the current cell, so the loop has to move it across the row. The clerk's
    // position is remembered and put back, or each tick would leave the cursor in the last column.
    const int keepRow = students_->Row(), keepCol = students_->Col();
    for (int c = 0; c < students_->Cols(); ++c) {
        students_->setRow(row);
        students_->setCol(c);
        students_->setCellBackColor(on ? kTickedBack : QColor(Qt::white));
        students_->setCellForeColor(on ? QColor(Qt::white) : QColor(Qt::black));
    }
    students_->setRow(keepRow);
    students_->setCol(keepCol);
}

// Row 0 is the heading and is refused, as is a row past the end, which also covers an empty grid.
// The count moves by one with the tick: with 3 students ticked, clearing one gives 2.
void FrmStudentfeestruct::ToggleStudentTick(int row)
{
    if (row < 1 || row >= students_->Rows())
        return;
    const bool on = students_->TextMatrix(row, 7) != QLatin1String("1");
    paintTick(row, on);
    text8_->setText(QString::number(qint64(db::val(text8_->text())) + (on ? 1 : -1)));
}

// The direction comes from check1_, not from the rows. After F3 has ticked 30 students and one is
// cleared by hand, the next F3 clears the other 29. The count is made afresh instead of adjusted,
// since rows already in the wanted state must not be counted twice.
void FrmStudentfeestruct::ToggleAllStudentTicks()
{
    const bool on = !check1_->isChecked();
    int count = 0;
    for (int r = 1; r < students_->Rows(); ++r) {
        paintTick(r, on);
        count += on ? 1 : 0;
    }
    text8_->setText(QString::number(count));
    check1_->setChecked(on);
}

bool FrmStudentfeestruct::serialNumberGiven() const
{
    const QString serial = text1_->text().trimmed();
    return passes({{serial.isEmpty(), "Please Enter Serial No. ???", text1_},
                   {serial == QLatin1String("0"), "Serial No. Cannot Be Zero !!!", text1_}});
}

// Looks at the names typed, not at the hidden codes; turning a name into its code is the work of
// the validators set in build().
bool FrmStudentfeestruct::classAndMonthGiven() const
{
    return passes({{class_.name->text().trimmed().isEmpty(), "Please Enter Class Name ???", class_.name},
                   {month_.name->text().trimmed().isEmpty(), "Please Enter Fee Month ???", month_.name}});
}

// Checks the entry from the serial number to the net amount, stops at the first refusal with the
// focus on the box concerned, and otherwise appends the line to feeLines_ and redraws. Nothing is
// written to the database until Accept. The fee and discount texts remain for the next line, while
// the head and the shown amount are cleared.
void FrmStudentfeestruct::AddFeeLine()
{
    if (!serialNumberGiven())
        return;
    if (Date::isBlankMask(mask1_->Text()))
        return refuse(QStringLiteral("Please Enter Due Date !!!"), mask1_);
    if (!classAndMonthGiven())
        return;
    // A line needs a fee head that is an account: a name that resolves to none is refused.
    if (head_.name->text().trimmed().isEmpty() || !head_.lookup->resolve() || db::val(head_.code->text()) <= 0)
        return refuse(QStringLiteral("Please Enter Particulars Name ???"), head_.name);
    // Heads are compared by name without regard to case or outer spaces, so "tuition fee " is
    // refused when "TUITION FEE" is already listed.
    const QString name = head_.name->text().trimmed().toUpper();
    for (const BillGridLine &l : feeLines_)
        if (l.particulars.trimmed().toUpper() == name) {
            ui::Msg::information(QStringLiteral("Duplicate Particulars Not Allowed ???"));
            keys_->lineRefusedAsDuplicate(head_.name);
            return;
        }
    if (text3_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Particulars Charge ???"), text3_);
    // readAmount() puts its reason here, and that text becomes the message of the refusal.
    QString why;
    const auto typedFee = common::readAmount(text3_->text(), &why);
    if (!typedFee)
        return refuse(why, text3_);
    const auto typedDiscount = common::readAmount(text4_->text(), &why);
    if (!typedDiscount)
        return refuse(why, text4_);
    const Money fee = *typedFee, discount = *typedDiscount;
    // The net amount is tested, not the fee: 500 less a discount of 500 is refused although a fee
    // was typed.
    if ((fee - discount).isZero())
        return refuse(QStringLiteral("Particulars Charge Cannot Be Zero ???"), text3_);
    // The last value is the amount paid. It is zero for a new line, which is why RemoveFeeLine()
    // lets the line be taken out again.
    feeLines_.push_back({qint64(db::val(head_.code->text())), head_.name->text(), fee, discount, fee - discount, Money()});
    showLines();
    for (QLineEdit *b : {head_.name, head_.code, text6_})
        b->clear();
    head_.name->setFocus(Qt::OtherFocusReason);
}

bool FrmStudentfeestruct::eventFilter(QObject *watched, QEvent *event)
{
    // The flag is cleared one turn of the event loop later. If the frame is hidden just before the
    // chosen number is written to text1_, the change still finds listing_ set and loads the bill;
    // if nothing was chosen, later typing is no longer mistaken for a choice.
    if (watched == frame10_ && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { listing_ = false; });
    return QWidget::eventFilter(watched, event);
}

// Fills and opens the pick list of stored bills, newest date first and highest number first within
// a date. Admission is an inner join, so a bill needs its student record to be listed. Class,
// section and month are left joins, so a bill missing one of them still appears.
void FrmStudentfeestruct::ListDemandBills()
{
    // A list that could not be read says so and does not open.
    const std::optional<std::vector<QStringList>> bills = common::listOrSay([](db::Connection &cnn) {
        std::vector<QStringList> read;
        auto rs = cnn.query(QStringLiteral(
            "SELECT b.Sno, b.Sdate, a.Studentname, a.Admissionno, c.Class, s.[Section], m.FeeMonthname, b.Gross, b.Duedate, "
            "b.Nitems FROM StudentFeestruct b INNER JOIN Admission a ON a.Admissionno = b.Admissionno "
            "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
            "LEFT JOIN FeeMonth m ON m.FeeMonthno = b.Feemonth WHERE b.Sdate IS NOT NULL ORDER BY b.Sdate DESC, b.Sno DESC"));
        while (rs.next())
            read.push_back({rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                            rs.money(7).toString(), rs.date(8).toString(), rs.text(9)});
        return read;
    });
    if (!bills)
        return;
    label2_->clear();
    const QSignalBlocker quiet(list_);
    list_->Clear();
    // Two rows from the start mean that row 1 exists even without bills, so the cursor can be
    // placed there below.
    list_->setRows(2);
    list_->setCols(10);
    list_->setFixedRows(1);
    list_->setFixedCols(0);
    const char *headings[10] = {"Bill No.", "Date", "Student Name", "Adm. No.", "Class", "Section", "Fee Month", "Amount",
                                "Due Date", "Items"};
    const int widths[10] = {900, 1200, 2800, 900, 1200, 900, 1400, 1300, 1200, 700};
    for (int c = 0; c < 10; ++c) {
        list_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        list_->setColWidth(c, widths[c]);
        list_->setColAlignment(c, c == 7 ? 7 : 1);
    }
    int r = 1;
    for (const QStringList &cells : *bills) {
        list_->setRows(r + 1);
        for (int c = 0; c < 10; ++c)
            list_->setTextMatrix(r, c, cells[c]);
        ++r;
    }
    // Set after the grid is filled and before the list can be used, so that the next change of the
    // serial number counts as a choice.
    listing_ = true;
    frame10_->show();
    frame10_->raise();
    list_->setCurrentCell(1, 0);
    list_->setFocus(Qt::OtherFocusReason);
}

// Takes a line out of the list and puts it back into the entry boxes, so a line is corrected by
// removing it, changing it and pressing Ok. If it is not added again it is gone from the entry. A
// line with something paid on it stays.
void FrmStudentfeestruct::RemoveFeeLine()
{
    const int row = lines_->Row();
    if (row < 1 || row > int(feeLines_.size()))
        return;
    // A copy and not a reference, because the element is erased further down.
    const BillGridLine line = feeLines_[size_t(row - 1)];
    if (!line.paid.isZero()) {
        ui::Msg::information(QStringLiteral("Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"));
        head_.name->setFocus(Qt::OtherFocusReason);
        return;
    }
    {
        // The code box is written without its change signal, so nothing listening to it reacts
        // while name and code are being restored together.
        const QSignalBlocker quiet(head_.code);
        head_.name->setText(line.particulars);
        head_.code->setText(QString::number(line.feeno));
    }
    // Writing the fee and the discount triggers amountNow, which fills the amount box, so it is
    // not set here.
    text3_->setText(line.feeAmt.toString());
    text4_->setText(line.discount.toString());
    feeLines_.erase(feeLines_.begin() + (row - 1));
    showLines();
    head_.name->setFocus(Qt::OtherFocusReason);
}

// Accept for both modes, given to ui::runSaveStep() as a set of functions. They capture the local
// variables by reference, which works because the step runs inside this call. With a stored bill
// shown it saves the changes to that bill; otherwise it creates one bill for each ticked student
// it can bill and then prepares the screen for the next run.
void FrmStudentfeestruct::SaveDemandBills()
{
    const bool modify = check2_->isChecked();
    // Filled by the check and dereferenced by the save, so the save depends on the check having
    // passed.
    std::optional<double> vehiclePercent;
    // The run (a new entry): what it was asked and what it did.
    RunRequest req;
    RunOutcome out;
    // Tells the code after the step whether a run was started at all. It stays false for a
    // modification and for an entry that was refused.
    bool ran = false;

    ui::SaveStepParts steps;
    steps.screen = kMenuKey;
    steps.question = modify ? QStringLiteral("Modify") : QStringLiteral("Accept");
    steps.quietWithoutWords = true; // the checks that tell their refusal themselves
    steps.beforeChecks = [&] {
        if (!users::checkRight(kMenuKey, modify ? users::Role::Modify : users::Role::Save))
            return false;
        // The number the screen could not reserve before (the data file could not be
        // written then, as after a run the server's stop cut) is reserved now.
        if (!modify && !heldNumber_ && text1_->text().trimmed().isEmpty() && !reserveNumber(true)
            && common::lastReservationFailure() == common::ReservationFailure::NotRead)
            return false; // said: the data file could not be read, nothing saved
        // Any other failed reservation leaves the serial number box empty, and this check refuses
        // it.
        return serialNumberGiven();
    };
    steps.check = [&]() -> std::optional<ui::SaveStop> {
        // The box is captured by value because the focus function is called after this lambda has
        // returned.
        const auto stop = [](const QString &words, QWidget *box) {
            return ui::SaveStop{words, ui::SaveStop::Icon::Information, [box] { box->setFocus(Qt::OtherFocusReason); }};
        };
        if (Date::parseOrNull(mask1_->Text()).isNull())
            return stop(QStringLiteral("Please Enter Due Date !!!"), mask1_);
        // The check has already shown its message, so an empty stop ends the save without a second
        // one.
        if (!classAndMonthGiven())
            return ui::SaveStop{};
        // A stored bill already has its student, so the tick count matters for a new run alone.
        if (!modify && db::val(text8_->text()) <= 0)
            return stop(QStringLiteral("Please Select Student ???"), students_);
        QString why;
        // The percentage must be readable even when the vehicle discount is not ticked, because
        // the run's request takes it in both cases.
        vehiclePercent = common::readQuantity(text25_->text(), &why);
        if (!vehiclePercent)
            return stop(why, text25_);
        return std::nullopt;
    };
    // The entry as the words about a save whose commit's answer was lost name it: the bill
    // shown, or the run of the month for the class; a run names the bill whose commit was
    // cut, with the bills it had saved before it.
    steps.entry = [&] {
        if (modify)
            return QStringLiteral("Demand Bill %1 (%2)").arg(shown_.sno).arg(shown_.studentName);
        return QStringLiteral("Demand Bill Run %1 (%2)").arg(month_.name->text().trimmed(), class_.name->text().trimmed());
    };
    // Read after the save, when out holds the result of the run. If 12 bills stood when the commit
    // of the next was cut, the words name that next bill and say "12 Demand Bill(s) Saved".
    if (!modify)
        steps.cutEntry = [&] {
            ui::CutEntry cut;
            if (out.cut)
                cut.entry = QStringLiteral("Demand Bill %1 (%2)").arg(out.cut->sno).arg(out.cut->name);
            cut.savedBefore = QString::number(out.standing()) + QStringLiteral(" Demand Bill(s) Saved");
            return cut;
        };
    steps.notSaved = QStringLiteral("Demand Bill Not Saved ???");
    steps.save = [&]() -> std::optional<ui::SaveStop> {
        const Date billDate = Date::parseOrNull(mask1_->Text());
        if (modify) {
            ModifyRequest m;
            // The number comes from the bill loaded and not from the box, so typing another number
            // before Accept does not send these changes to a different bill.
            m.sno = shown_.sno;
            m.billDate = billDate;
            m.dueDate = Date::parseOrNull(mask2_->Text());
            m.remarks = text2_->text();
            m.feeMonthName = month_.name->text();
            m.lines = feeLines_;
            // The paid amounts and the stamp are those read when the bill was loaded, taken from
            // shown_ because feeLines_ may have been edited since. The paid amounts per line
            // follow the order of shown_.lines, which need not be that of m.lines.
            m.paidWhenShown = shown_.paid;
            m.stampWhenShown = shown_.stamp;
            for (const StoredBillLine &l : shown_.lines)
                m.linePaidWhenShown.push_back(l.paid);
            const BillOutcome mod = modifyDemandBill(common::Cnn(), m);
            // When the change was not done, its message is given and the bill is loaded again, so
            // the edits on the screen give way to what is stored.
            if (mod.status != BillOutcome::Done)
                return ui::SaveStop{mod.message, ui::SaveStop::Icon::Information, [this] { LoadDemandBill(); }};
            return std::nullopt;
        }
        // Collects the admission numbers of the rows flagged "1", in grid order. The flag is read
        // instead of the mark in column 0, which is decoration.
        std::vector<qint64> ticked;
        for (int r = 1; r < students_->Rows(); ++r)
            if (students_->TextMatrix(r, 7) == QLatin1String("1"))
                ticked.push_back(qint64(db::val(students_->TextMatrix(r, 6))));
        req.classCode = qint64(db::val(class_.code->text()));
        req.feeMonth = qint64(db::val(month_.code->text()));
        req.feeMonthName = month_.name->text();
        req.billDate = billDate;
        req.dueDate = Date::parseOrNull(mask2_->Text());
        req.remarks = text2_->text();
        req.lines = feeLines_;
        req.vehicle = {check4_->isChecked(), *vehiclePercent};
        // The reserved number is handed over when the box still shows it. With 251 held and 251 in
        // the box the run gets 251 as its first number; with 300 typed over it firstNumber is not
        // set, and the number stays held by the screen.
        if (heldNumber_ && qint64(db::val(text1_->text())) == heldNumber_)
            req.firstNumber = heldNumber_;

        // Standing before the first bill: a question its save asks comes above it.
        // A Cancel asks first, saying how many bills stand.
        int savedSoFar = 0;
        ui::RunProgress progress(QStringLiteral("Creating Demand Bills ..."), int(ticked.size()), this, [&](int) {
            return savedSoFar == 1 ? QStringLiteral("Stop the run? 1 bill is saved; the others are not made.")
                                   : QStringLiteral("Stop the run? %1 bills are saved; the others are not made.").arg(savedSoFar);
        });
        progress.setObjectName(QStringLiteral("DemandBillProgress"));
        // Set before the work starts, so a run that fails with an exception still gets a new
        // number and a fresh student list afterwards.
        ran = true;
        try {
            const auto sources = loadRunSources(common::Cnn(), ticked, req.classCode, req.feeMonth);
            out = saveDemandBillRun(common::Cnn(), settings_, req, sources, [&](int done, int, int saved) {
                savedSoFar = saved;
                return progress.step(done);
            });
        } catch (const std::exception &e) {
            // An exception skips the assignment to out, so the error text is added to the outcome
            // as it was before the run.
            out.error = QString::fromUtf8(e.what());
        }
        // Closed before the messages that follow, so the progress window does not stand among
        // them.
        progress.close();
        if (req.firstNumber)
            heldNumber_ = 0; // used by the run, or given up by it
        const QString standing = QString::number(out.standing()) + QStringLiteral(" Demand Bill(s) Saved");
        // The two lists of students left out are told first, whatever ended the run. Error and
        // cancellation follow as stops that carry the count of bills standing, so the clerk learns
        // that the earlier bills were kept.
        if (!out.alreadyBilled.isEmpty())
            ui::Msg::information(QStringLiteral("Already Billed For This Month On Another Desktop: ")
                                 + out.alreadyBilled.join(QStringLiteral(", ")));
        if (!out.movedMeanwhile.isEmpty())
            ui::Msg::information(standing + QLatin1Char('\r') + out.movedMeanwhile.join(QLatin1Char('\r')));
        if (!out.error.isEmpty())
            return ui::SaveStop{standing + QStringLiteral("\rStopped: ") + out.error, ui::SaveStop::Icon::Error, {}};
        if (out.cancelled)
            return ui::SaveStop{standing + QStringLiteral("\rCancelled"), ui::SaveStop::Icon::Information, {}};
        if (!out.alreadyBilled.isEmpty() || !out.movedMeanwhile.isEmpty())
            return ui::SaveStop{}; // said above; the students not billed are offered again
        return std::nullopt;
    };
    steps.saved = [&] {
        if (!modify)
            return;
        try {
            // Read again so that the next Accept on this bill sends the stamp and paid amounts as
            // they are after this save, not those from before it.
            shown_ = loadDemandBill(common::Cnn(), shown_.sno);
        } catch (const std::exception &) {
        }
        text1_->setFocus(Qt::OtherFocusReason);
    };
    const bool saved = ui::runSaveStep(steps);
    // Everything below belongs to a run; a modification keeps its bill on the screen.
    if (!ran)
        return;
    // Asked whenever bills stand, even after an error or a cancellation. The request still holds
    // the month and class that were billed, whatever the boxes contain by now.
    if (out.standing() > 0 && ui::Msg::question(QStringLiteral("Show Print Preview  !!!\rAre you Sure ?")))
        PreviewDemandBill(out.billedStudents, req.feeMonth, req.classCode);
    // Comes before newBill(), which does not touch the number. It is also done after an incomplete
    // run, as the clerk may press Accept again for the remaining students.
    reserveNumber();
    if (saved) {
        newBill();
        month_.name->setFocus(Qt::OtherFocusReason);
    } else {
        // Class, month and lines stay; the students not billed are offered again.
        ListUnbilledStudents();
    }
}

// Takes the student from row 1 of the grid. Loading a stored bill leaves exactly one student row,
// so that row is the bill's own student; a grid with its heading alone gives 0 and an empty list.
void FrmStudentfeestruct::PreviewShownBill()
{
    if (!users::checkRight(kMenuKey, users::Role::Print))
        return;
    const qint64 admissionNo = students_->Rows() > 1 ? qint64(db::val(students_->TextMatrix(1, 6))) : 0;
    if (!ui::Msg::question(QStringLiteral("Print Preview  !!!\rAre you Sure ?")))
        return;
    // No student on the screen is said, as any preview that cannot be shown is.
    PreviewDemandBill(admissionNo > 0 ? std::vector<qint64>{admissionNo} : std::vector<qint64>{},
                      qint64(db::val(month_.code->text())), qint64(db::val(class_.code->text())));
}

// Shows the stored bill whose number is in the box. The held number is not released meanwhile, so
// a clerk who looks at old bills comes back to the same new number.
void FrmStudentfeestruct::LoadDemandBill()
{
    const qint64 sno = qint64(db::val(text1_->text()));
    StoredBill b;
    // A bill that could not be read is said, and the screen is not made ready for a new
    // bill under its number as if it were not there.
    if (sno > 0 && !common::readOrNone([&](db::Connection &cnn) { b = loadDemandBill(cnn, sno); }))
        return;
    if (!b.found) {
        // With 251 held, typing an unknown 900 goes back to an empty entry numbered 251. Typing
        // 251 itself during a new entry clears nothing and just moves on to the date, so work
        // already entered is kept. Coming from a stored bill always resets, because its lines must
        // not pass into a new one.
        if (check2_->isChecked() || (sno != heldNumber_ && heldNumber_)) {
            newBill();
            text1_->setText(QString::number(heldNumber_));
        }
        mask1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    shown_ = b;
    // Has to be set before month and class are written: if a lookup resolves because of those
    // writes, check2_ keeps it from replacing the bill's lines with the class structure.
    check2_->setChecked(true);
    ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    mask1_->setText(b.sdate.toString());
    mask2_->setText(b.dueDate.toString());
    month_.name->setText(b.feeMonthName);
    month_.code->setText(QString::number(b.feeMonth));
    class_.name->setText(b.className);
    class_.code->setText(QString::number(b.classCode));
    text2_->setText(b.remarks);
    setupStudentGrid();
    students_->setRows(2);
    // The same columns as in ListUnbilledStudents(), with the student already flagged as ticked.
    // Father's name, registration, section, roll number, ward type and project fee are left blank
    // here.
    const QStringList cells{QStringLiteral("\u2714"), b.studentName, {}, {}, {}, {}, QString::number(b.admissionNo),
                            QStringLiteral("1"), QString::number(b.account), {}, {}};
    for (int c = 0; c < cells.size(); ++c)
        students_->setTextMatrix(1, c, cells[c]);
    text8_->setText(QStringLiteral("1"));
    feeLines_.clear();
    // The paid amount travels with each line, so RemoveFeeLine() can refuse to take out a line
    // that a receipt was made against.
    for (const StoredBillLine &l : b.lines)
        feeLines_.push_back({l.feeno, l.particulars, l.feeAmt, l.discount, l.amount, l.paid});
    showLines();
    users::ApplyRightsToFormControls(this);
    mask1_->setFocus(Qt::OtherFocusReason);
}

// Works on a stored bill that has been loaded; with a new entry on the screen it ends without a
// word. Payments are looked at before the confirmation is asked, so the clerk is not asked about a
// bill that is held by its receipts.
void FrmStudentfeestruct::DeleteDemandBill()
{
    if (!users::checkRight(kMenuKey, users::Role::Delete))
        return;
    const qint64 sno = qint64(db::val(text1_->text()));
    if (!check2_->isChecked() || sno <= 0)
        return;
    try {
        // Held by a receipt item or by anything paid on it (a discount entry).
        const StoredBill now = loadDemandBill(common::Cnn(), sno);
        bool paid = !now.paid.isZero();
        for (const StoredBillLine &l : now.lines)
            paid = paid || !l.paid.isZero();
        if (paid || BillHasReceipts(common::Cnn(), sno)) {
            ui::Msg::information(QStringLiteral("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!"));
            text1_->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const std::exception &) {
    }
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    // Only the bill this screen shows (a bill deleted meanwhile and another pupil's billed
    // under its number is not deleted from here).
    const BillOutcome out =
        deleteDemandBill(common::Cnn(), sno, shown_.found && shown_.sno == sno ? std::optional<qint64>(shown_.stamp) : std::nullopt);
    if (out.status != BillOutcome::Done) {
        ui::Msg::information(out.message);
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // newBill() leaves the deleted bill's number in the box, so the held number is written back
    // after it.
    newBill();
    text1_->setText(QString::number(heldNumber_));
    text1_->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::fees
