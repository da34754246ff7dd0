/*
 * Runs the entry of an employee's loan and its instalments around one schedule held in memory. The
 * boxes feed amounts, rate and interest into that schedule, Ok adds an instalment to it, Enter or
 * a double click in the grid takes one back, and the grid and totals are drawn from it. Accept is
 * enabled only while the schedule has rows, balances and the amounts can be read. Loading a loan
 * replaces the schedule under a loading flag, which keeps half-filled boxes from altering the
 * previous one. Saving passes the schedule by pointer with the header texts, and both saving and
 * deleting pass the stamp read at loading.
 */
#include "staff/FrmEmpLoan.h"

#include "accounts/FrmPartymaster.h"
#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/DocumentSave.h"
#include "masters/BoxTexts.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "settings/LookupBoxData.h"
#include "staff/EmployeePickList.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {

// "########0.00" of a typed amount; the text as it is when the box refuses it (no amount,
// or below zero), so that the clerk corrects what he typed.
QString amountText(const QString &t)
{
    // An empty box stays empty here and is not turned into an amount the clerk never typed.
    if (t.trimmed().isEmpty())
        return t;
    const auto m = common::readAmount(t);
    // For example, "1500" becomes "1500.00", while "-5" comes back as "-5" for the box's validator
    // to deal with.
    return m && !m->isNegative() ? m->toString() : t;
}

// The amount boxes a clerk types, with their captions.
const std::pair<const char *, const char *> kTypedAmountBoxes[] = {
    {"Text7", "Loan Amount"}, {"Text2", "Interest Rate"}, {"Text11", "Installment Amount"}, {"Text13", "Interest Amount"}};

// The loan's texts by the boxes that hold them.
using L = LoanEntry;
// entry() copies these boxes by this table. Number, date, mode and stamp are not in it because
// entry() sets them itself, and the instalments travel with the schedule.
const masters::BoxText<L> kEntryBoxes[] = {
    {"Text18", &L::employeeName}, {"Text3", &L::employeeNo}, {"Text9", &L::headName}, {"Text4", &L::headNo},
    {"Text7", &L::amount},        {"Text2", &L::rate},       {"Text15", &L::remarks},
};

} // namespace

// The boxes are created first, then the router and number helper that refer to them, then the
// signals, and last the first loan is shown. A box used through box() must exist by the time its
// line runs, and the number helper needs its callbacks before it offers a number.
FrmEmpLoan::FrmEmpLoan(QWidget *parent) : DocumentEntryScreen(parent, kLoanMenuKey)
{
    QWidget *header = staffWindow(this, {.form = QStringLiteral("FrmEmpLoan"), .title = QStringLiteral("Loan/Advances"),
                                         .widthTw = 13800, .heightTw = 8200, .titleName = QStringLiteral("Label70"),
                                         .titleWidthTw = 10600});
    stripCaption(header, QStringLiteral("Raridi"), QStringLiteral("Text5"), 120, 100, 1200);
    stripCaption(header, QStringLiteral("Employees"), QStringLiteral("Text6"), 1300, 100, 1200);

    // Loan header.
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 640, 13680, 1200);
    captionTw(frame1, QStringLiteral("Loan Serial No"), 120, 180, 1300, 300);
    text1_ = entryBoxTw(frame1, "Text1", 1440, 160, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    captionTw(frame1, QStringLiteral("Serial Date"), 2800, 180, 1000, 300);
    date_ = new ui::MaskedDateEdit(frame1);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date_, 3820, 160, 1400, 315);
    captionTw(frame1, QStringLiteral("Employee Name"), 5400, 180, 1500, 300);
    QLineEdit *text18 = capitalsBox(frame1, "Text18", 6920, 160, 4000);
    captionTw(frame1, QStringLiteral("Loan/Adv Type"), 120, 640, 1300, 300);
    QLineEdit *text9 = capitalsBox(frame1, "Text9", 1440, 620, 3400);
    auto *command5 = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    parts::placeTw(command5, 4880, 620, 360, 315);
    captionTw(frame1, QStringLiteral("Loan Amount"), 5400, 640, 1300, 300);
    QLineEdit *text7 = entryBoxTw(frame1, "Text7", 6720, 620, 1600);
    captionTw(frame1, QStringLiteral("Interest Rate"), 8500, 640, 1200, 300);
    QLineEdit *text2 = entryBoxTw(frame1, "Text2", 9720, 620, 1000);
    for (QLineEdit *b : {text7, text2}) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }
    parts::hiddenBox(this, QStringLiteral("Text3"));
    parts::hiddenBox(this, QStringLiteral("Text4"));
    parts::hiddenBox(this, QStringLiteral("Text8"))->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));

    // Instalment entry row.
    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral("Loan/Advance Adjustment Detail"));
    parts::placeTw(frame3, 60, 1900, 13680, 800);
    captionTw(frame3, QStringLiteral("Installment No."), 120, 330, 1400, 300);
    QLineEdit *text10 = entryBoxTw(frame3, "Text10", 1540, 310, 700);
    common::installKeyFilter(text10, &common::FilterAmountKey);
    captionTw(frame3, QStringLiteral("Inst. Month"), 2400, 330, 1000, 300);
    month_ = parts::entryBox(frame3, QStringLiteral("MaskEdBox2"));
    // With this mask an empty box still returns its slash as text, so a plain isEmpty() test never
    // holds for it; see the validator of this box below.
    month_->setInputMask(QStringLiteral("99/9999"));
    parts::placeTw(month_, 3420, 310, 1000, 315);
    captionTw(frame3, QStringLiteral("Installment Amount"), 4550, 330, 1900, 300);
    QLineEdit *text11 = entryBoxTw(frame3, "Text11", 6470, 310, 1300);
    text11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    common::installKeyFilter(text11, &common::FilterAmountKey);
    captionTw(frame3, QStringLiteral("Narration"), 7900, 330, 900, 300);
    QLineEdit *text12 = capitalsBox(frame3, "Text12", 8820, 310, 3500);
    QPushButton *command8 = parts::button(frame3, QStringLiteral("Command8"), QStringLiteral("&Ok"));
    parts::placeTw(command8, 12420, 290, 1100, 375);

    instalments_.grid = new ui::FlexGrid(this);
    instalments_.grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(instalments_.grid, 60, 2760, 13680, 2700);
    // Enter and Escape on the grid are caught in eventFilter(), which sees them before the grid
    // does.
    instalments_.grid->installEventFilter(this);
    connect(instalments_.grid, &ui::FlexGrid::DblClick, this, &FrmEmpLoan::EditLoanInstalment);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(footer, 6000, 5480, 7700, 360);
    auto footLabel = [footer](const char *name, const QString &text, int left, int width, const char *colour) {
        auto *l = parts::label(footer, QString::fromLatin1(name), text);
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QString::fromLatin1(colour)));
        parts::placeTw(l, left, 30, width, 300);
        return l;
    };
    footLabel("Label9", QStringLiteral("No. Of Installments : "), 0, 2100, "white");
    instalments_.count = footLabel("Label10", QStringLiteral("0"), 2100, 800, "yellow");
    footLabel("Label1", QStringLiteral("Total Amount : "), 3200, 1600, "white");
    instalments_.total = footLabel("Label2", QStringLiteral("0.00"), 4800, 1600, "yellow");

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 5880, 13680, 560);
    captionTw(frame2, QStringLiteral("Interest Amount"), 120, 160, 1700, 300);
    QLineEdit *text13 = entryBoxTw(frame2, "Text13", 1840, 140, 1500);
    captionTw(frame2, QStringLiteral("Net Recovery Amount"), 3500, 160, 2100, 300);
    QLineEdit *text14 = entryBoxTw(frame2, "Text14", 5620, 140, 1500);
    // Computed by showNetRecovery(), so the clerk can look at it but not type in it.
    text14->setReadOnly(true);
    for (QLineEdit *b : {text13, text14}) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }
    equalInterest_ = new QCheckBox(QStringLiteral("Add Interest Amount Equally To All Installments"), frame2);
    equalInterest_->setObjectName(QStringLiteral("Check1"));
    parts::placeTw(equalInterest_, 7300, 140, 5000, 315);
    captionTw(this, QStringLiteral("Remarks"), 120, 6520, 900, 300);
    QLineEdit *text15 = capitalsBox(this, "Text15", 1040, 6500, 12600, 250);

    print_ = buildButtons({.parent = this, .frameTw = QRect(60, 6960, 9200, 640), .printName = "Command9",
                           .lefts = {120, 2370, 4620, 6870}, .topTw = 160, .widthTw = 2000});
    // The state before any loan is shown. Later updateAccept() applies the rights and then holds
    // Accept back while the loan is incomplete.
    for (QPushButton *b : {command2_, print_, command3_})
        b->setEnabled(false);
    users::registerButtonRole(command5, users::Role::QuickAdd);

    buildList(this, QRect(60, 840, 13680, 6000), 150, 5500, QStringLiteral("Label3"), 5700, 6000);
    // The list frame spans 840 to 6840 and so lies over the header, the instalments and the
    // remarks. It stays hidden until F2 in the number box calls ListEmployeeLoans().
    frame10_->hide();

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, date_, text18, text9, text7, text2, text10, month_, text11, text12, command8});
    // Enter on this grid edits an instalment and Escape moves on to the interest check box, both
    // in eventFilter(), so the grid joins the router with NoMove.
    keys_->addField(instalments_.grid, ui::KeyRouter::NoMove);
    keys_->addField(text13);
    keys_->addField(text14);
    keys_->addField(equalInterest_);
    keys_->addField(text15);
    for (QPushButton *b : {command2_, print_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(grid3_, ui::KeyRouter::NoMove);
    keys_->setButtons({command2_, print_, command3_, command4_}, text1_);
    // Leaving for Reject skips the validators, so an entry with an unreadable amount can still be
    // abandoned.
    keys_->setCausesValidation(command4_, false);
    // Enter on Ok with no instalment typed goes on past the instalments.
    keys_->setLineOk(command8, {text10, month_, text11, text12}, text13);
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_->Text()); });
    keys_->setValidator(month_, [this] {
        // The slash of the mask is removed before the test: an untouched box gives "/", becomes
        // empty and may be left. Anything typed must be a month that parseMonth() can read.
        QString t = month_->text();
        return t.remove(QLatin1Char('/')).trimmed().isEmpty() || !parseMonth(month_->text()).isNull();
    });

    number_ = new parts::RecordNumberBox(this, text1_, box("Text8"), check3, QStringLiteral("Sno"), QStringLiteral("EmpLoan"));
    number_->heldPrefix = QStringLiteral("Loan Serial No ");
    number_->onShow = [this] { ShowEmployeeLoan(); };
    // Accept is worked out again after a key in the number box, since the rights and the schedule
    // test must hold for what is on screen now.
    number_->afterKey = [this] { updateAccept(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // A shortcut from the number straight to the instalments. The number has to be held first;
    // when that fails, nothing is loaded and the focus does not move. After that the loan is shown
    // if a number was typed, and the cursor skips the header boxes.
    keys_->onKey(text1_, Qt::Key_Escape, [this, text10] {
        if (!number_->holdTypedNumberOrSay())
            return;
        number_->showIfTyped();
        text10->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListEmployeeLoans(); });
    keys_->onKey(command8, Qt::Key_Escape, [text10] { text10->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(text15, Qt::Key_Escape, [this] {
        (command2_->isEnabled() ? command2_ : command4_)->setFocus(Qt::OtherFocusReason);
    });

    new ui::LookupBox(text18, box("Text3"), employeeLookup(text9), keys_, nullptr);
    {
        ui::LookupBoxConfig cfg =
            accounts::partyLookup(QStringLiteral("Select Pname As B From Party Where City = 'D' order By Pname"),
                                  QStringLiteral("LOAN/ADVANCE HEAD LIST"), text7);
        // A new head: the ledger account window with its City preset "D", so that the
        // head list offers it.
        cfg.quickAdd = [this](QLineEdit *) {
            // The popup lives on the stack and exec() blocks until it closes, so its last saved
            // name is read while it still exists. That name is what the lookup gets back.
            accounts::FrmPartymaster popup(window());
            // The search runs among the popup's children, so it does not meet this window's own
            // Text5, which is a caption. If the popup has no such box, it opens without the
            // preset.
            if (auto *city = popup.findChild<QLineEdit *>(QStringLiteral("Text5")))
                city->setText(QStringLiteral("D"));
            popup.exec();
            return popup.lastSavedName();
        };
        auto *lb = new ui::LookupBox(text9, box("Text4"), cfg, keys_, command5);
        lb->setQuickAddTabStopWhenEmpty(true);
    }

    masters::attachNarrationNoteKeys(text12, QStringLiteral("FrmEmpLoan"), QStringLiteral("Narration"),
                                     QStringLiteral("EmpLoanDetail"));
    masters::attachNarrationNoteKeys(text15, QStringLiteral("FrmEmpLoan"), QStringLiteral("Remarks"), QStringLiteral("EmpLoan"));
    // These three boxes feed the schedule at every change, so the net recovery and Accept follow
    // the typing. The instalment amount Text11 is left out because it counts only once Ok adds it.
    connect(text7, &QLineEdit::textChanged, this, [this] { amountsChanged(); });
    connect(text2, &QLineEdit::textChanged, this, [this] { amountsChanged(); });
    connect(text13, &QLineEdit::textChanged, this, [this] { amountsChanged(); });
    // Formatting waits until the box is left, as rewriting the text during typing would move the
    // cursor. Signals are blocked because the value stays the same and amountsChanged() has
    // already taken it.
    for (QLineEdit *b : {text7, text2, text11, text13})
        connect(b, &QLineEdit::editingFinished, this, [b] {
            const QSignalBlocker quiet(b);
            b->setText(amountText(b->text()));
        });
    // An amount box that holds no amount keeps the focus as the clerk leaves it.
    for (const auto &typed : kTypedAmountBoxes)
        keys_->setValidator(box(typed.first), [this, name = typed.first, caption = typed.second] {
            return common::acceptNamedAmountBox(box(name), QString::fromLatin1(caption));
        });
    connect(equalInterest_, &QCheckBox::toggled, this, [this](bool on) {
        // ShowEmployeeLoan() sets this check box while the schedule of the previous loan is still
        // in place; without the test that schedule would be spread again and drawn.
        if (loading_)
            return;
        schedule_.spread = on;
        // Called for unticking as well as ticking, so that the rows follow the new setting both
        // ways. The other callers need it only while the spread is on.
        schedule_.applySpread();
        showSchedule();
    });
    connect(command8, &QPushButton::clicked, this, &FrmEmpLoan::AddLoanInstalment);
    connectEntryButtons([this] { SaveEmployeeLoan(); }, [this] { DeleteEmployeeLoan(); });

    common::attachFocusHighlight(this);
    date_->setText(Date::today().toString());
    number_->offerNextNumber();
    // When no number is offered the box stays empty, and this call sets up the empty new loan, its
    // mode and the grid headings.
    if (text1_->text().isEmpty())
        ShowEmployeeLoan();
    openOnEmployeeBox(text18, {text1_, date_});
}

// The schedule in the grid, the totals and the amounts derived from it.
void FrmEmpLoan::showSchedule()
{
    // The grid is rebuilt from the schedule at each call, never patched, so a row always matches
    // its place in the schedule. Its signals are blocked while the rows are half written.
    const QSignalBlocker quiet(instalments_.grid);
    instalments_.grid->Clear();
    instalments_.grid->setFixedCols(0);
    // The fixed row is given up before the row count changes and set again at the end, when it is
    // known whether there is a row besides the heading.
    instalments_.grid->setFixedRows(0);
    instalments_.grid->setCols(6);
    instalments_.grid->setRows(1 + int(schedule_.rows.size()));
    // Columns 4 and 5, principal and interest, are one unit wide: they carry their values in the
    // grid without being readable on screen.
    const struct {
        const char *heading;
        int width, align;
    } cols[6] = {{"Installment No", 1700, 1}, {"Inst Month", 1250, 1}, {"Inst Amount", 2000, 7},
                 {"Narration", 7200, 1},      {"Amount", 1, 1},         {"Interest", 1, 1}};
    for (int c = 0; c < 6; ++c) {
        instalments_.grid->setColWidth(c, cols[c].width);
        instalments_.grid->setColAlignment(c, cols[c].align);
        instalments_.grid->setColAlignmentFixed(c, 1);
        instalments_.grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].heading));
    }
    for (size_t i = 0; i < schedule_.rows.size(); ++i) {
        const LoanInstalment &r = schedule_.rows[i];
        // Row 0 is the heading, so index 0 goes to row 1 and three instalments fill rows 1 to 3 of
        // four. EditLoanInstalment() takes the 1 off again.
        const int row = int(i) + 1;
        instalments_.grid->setTextMatrix(row, 0, QString::number(r.number));
        instalments_.grid->setTextMatrix(row, 1, monthText(r.month));
        instalments_.grid->setTextMatrix(row, 2, r.amount.toString());
        instalments_.grid->setTextMatrix(row, 3, r.narration);
        instalments_.grid->setTextMatrix(row, 4, r.principal.toString());
        instalments_.grid->setTextMatrix(row, 5, r.interest.toString());
    }
    // Fixed only when an instalment follows, so the grid is never made up of fixed rows alone.
    if (instalments_.grid->Rows() > 1)
        instalments_.grid->setFixedRows(1);
    instalments_.count->setText(QString::number(schedule_.rows.size()));
    instalments_.total->setText(schedule_.instalmentTotal().toString());
    {
        QLineEdit *t13 = box("Text13");
        // While the clerk is in the interest box his text is left alone; replacing a half-typed
        // "12" would disturb the cursor. Otherwise the schedule's interest is written with signals
        // blocked, so that it does not come back through amountsChanged() as if typed.
        if (!t13->hasFocus()) {
            const QSignalBlocker q(t13);
            t13->setText(schedule_.interestTotal.toString());
        }
    }
    showNetRecovery();
    updateAccept();
}

// Tests whether the loan amount, rate and interest can be read, not their sign: a negative amount
// passes here. AddLoanInstalment() and the save also call rateAndInterestRead(), which refuses a
// negative rate or interest.
bool FrmEmpLoan::typedAmountsRead() const
{
    for (const char *name : {"Text7", "Text2", "Text13"})
        if (!common::readAmount(box(name)->text()))
            return false;
    return true;
}

bool FrmEmpLoan::rateAndInterestRead()
{
    // Neither the rate nor the interest amount may be negative.
    return common::amountOfBox(box("Text2"), QStringLiteral("Interest Rate"))
           && common::amountOfBox(box("Text13"), QStringLiteral("Interest Amount"));
}

// The net recovery: none while a box it follows from holds no amount.
void FrmEmpLoan::showNetRecovery()
{
    box("Text14")->setText(typedAmountsRead() ? schedule_.netRecovery().toString() : QString());
}

// The loan amount, rate or interest amount typed: the net recovery follows.
void FrmEmpLoan::amountsChanged()
{
    // During loading the boxes are filled one after the other while schedule_ still belongs to the
    // previous loan, so a change signalled then must not reach it.
    if (loading_)
        return;
    // A box that holds no amount changes nothing: Ok and Accept refuse it.
    if (typedAmountsRead()) {
        // The optionals are dereferenced without a test because typedAmountsRead() has just read
        // the same three boxes. Another box added here must be added there as well.
        schedule_.loanAmount = *common::readAmount(box("Text7")->text());
        // The rate is kept as a whole number of hundredths: "12.50" is read as an amount and
        // stored as 1250. ShowEmployeeLoan() reverses this with Money::fromPaise(1250), so the two
        // must change together.
        schedule_.rate = common::readAmount(box("Text2")->text())->paise();
        schedule_.interestTotal = *common::readAmount(box("Text13")->text());
        // The share of interest in each instalment depends on the interest amount, so it is worked
        // out again after a change while the spread is on.
        if (schedule_.spread)
            schedule_.applySpread();
    }
    showNetRecovery();
    instalments_.total->setText(schedule_.instalmentTotal().toString());
    updateAccept();
}

// Rights come first and the conditions after them only take Accept away. In the reverse order,
// applying the rights could enable Accept again over an unbalanced schedule, and a user without
// the right could gain it if the conditions enabled the button.
void FrmEmpLoan::updateAccept()
{
    users::ApplyFormRights(this, menuKey());
    print_->setEnabled(false); // a loan has no print
    if (schedule_.rows.empty() || !schedule_.balanced() || !typedAmountsRead())
        command2_->setEnabled(false);
}

// Moves the typed line into the schedule. Header, then rate and interest, then the line itself are
// checked, and the first refusal ends the method with the schedule unchanged and the typed line
// still in its boxes.
void FrmEmpLoan::AddLoanInstalment()
{
    const LoanEntry e = entry();
    if (auto r = checkLoanHeader(e)) {
        ui::Msg::information(r->message);
        focusField(r->focus);
        return;
    }
    if (!rateAndInterestRead())
        return;
    QLineEdit *text10 = box("Text10");
    QLineEdit *text11 = box("Text11");
    if (auto r = checkInstalment(schedule_, text10->text(), month_->text(), text11->text())) {
        ui::Msg::information(r->message);
        // Where the refusal names a limit, that amount replaces the typed one, ready for the clerk
        // to press Ok again.
        if (r->limit)
            text11->setText(r->limit->toString());
        QWidget *refused =
            r->field == InstalmentRefusal::Number ? text10 : r->field == InstalmentRefusal::Month ? month_ : text11;
        // A duplicate is reported to the router, which handles the focus for that case; other
        // refusals simply return the cursor to the box at fault.
        if (r->duplicate)
            keys_->lineRefusedAsDuplicate(refused);
        else
            refused->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reading the amount without a test relies on checkInstalment() having refused any text that
    // is no amount. The line boxes are emptied only after this, since add() takes its values from
    // them.
    schedule_.add(text10->text().trimmed().toLongLong(), parseMonth(month_->text()), *common::readAmount(text11->text()),
                  box("Text12")->text().trimmed());
    showSchedule();
    text10->clear();
    text11->clear();
    box("Text12")->clear();
    month_->clear();
    text10->setFocus(Qt::OtherFocusReason);
}

// Takes the chosen instalment out of the schedule and puts it in the entry boxes, replacing what
// is there. Until Ok adds it again the loan is without it, and updateAccept(), reached through
// showSchedule(), judges the remaining rows.
void FrmEmpLoan::EditLoanInstalment()
{
    const int r = instalments_.grid->Row();
    // Row 0 is the heading, and a grid without instalments has no other row, so both cases end
    // here. With three instalments, rows 1 to 3 are accepted and become indexes 0 to 2.
    if (r < 1 || r > int(schedule_.rows.size()))
        return;
    const LoanInstalment back = schedule_.takeBack(r - 1);
    // One instalment fewer means a different share for those that remain. The line taken back is
    // held by value in "back", so this does not alter it.
    if (schedule_.spread)
        schedule_.applySpread();
    box("Text10")->setText(QString::number(back.number));
    month_->setText(monthText(back.month));
    // The principal goes back, not the full instalment amount. Interest is kept apart in the
    // schedule, and offering the amount with it included would count the interest twice once the
    // line is added again.
    box("Text11")->setText(back.principal.toString());
    box("Text12")->setText(back.narration);
    showSchedule();
    box("Text10")->setFocus(Qt::OtherFocusReason);
}

LoanEntry FrmEmpLoan::entry() const
{
    LoanEntry e;
    e.number = text1_->text();
    e.date = date_->Text();
    masters::readBoxTexts(this, e, kEntryBoxes);
    e.isNew = mode_ == ui::EntryMode::New;
    // The entry points at this screen's own schedule and does not copy it, so it must be used
    // while the screen exists and sees later changes to the schedule.
    e.schedule = &schedule_;
    // A new loan has no stored state to compare with, so its stamp is left at the default.
    if (!e.isNew)
        e.stamp = shownStamp_;
    return e;
}

void FrmEmpLoan::focusField(LoanField f)
{
    // Date and grid are not line edits and are handled separately below. A field with no match
    // leaves the focus unchanged.
    const char *name = f == LoanField::Number     ? "Text1"
                       : f == LoanField::Employee ? "Text18"
                       : f == LoanField::Head     ? "Text9"
                       : f == LoanField::Amount   ? "Text7"
                       : f == LoanField::Rate     ? "Text2"
                                                  : nullptr;
    if (f == LoanField::Date)
        date_->setFocus(Qt::OtherFocusReason);
    else if (f == LoanField::Grid)
        instalments_.grid->setFocus(Qt::OtherFocusReason);
    else if (name)
        box(name)->setFocus(Qt::OtherFocusReason);
}

void FrmEmpLoan::SaveEmployeeLoan()
{
    // The qualified name is needed: inside this class the plain name means the member function,
    // not the storage function. The last option adds the rate and interest check to the shared
    // save routine.
    saveEntry(entry(), checkLoan, staff::SaveEmployeeLoan, [this](const LoanRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text18"), .notSaved = QStringLiteral("Loan Not Saved ???"),
               // The screen goes on over the loan it saved: its stamp is the one kept now.
               .saved = [this](const LoanSaveOutcome &out) { shownStamp_ = out.stamp; },
               .failed = [](const QString &why) { return QStringLiteral("Loan Not Saved: %1 ???").arg(why); },
               .told = [this] { return rateAndInterestRead(); }});
}

void FrmEmpLoan::DeleteEmployeeLoan()
{
    const qint64 number = text1_->text().trimmed().toLongLong();
    // An empty or non-numeric number box converts to 0, so there is nothing to delete and no
    // message appears.
    if (number <= 0)
        return;
    // The stamp tells the storage function which state of the loan the clerk was looking at. A
    // loan in use or changed since then returns him to the number box with the reason, and any
    // other failure shows its error and leaves the focus alone.
    const LoanDeleteOutcome out = staff::DeleteEmployeeLoan(common::Cnn(), number, shownStamp_);
    if (out.status == LoanDeleteOutcome::InUse || out.status == LoanDeleteOutcome::Changed) {
        ui::Msg::information(out.error);
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (out.status == LoanDeleteOutcome::Failed) {
        ui::Msg::information(QStringLiteral("Loan Not Deleted: %1 ???").arg(out.error));
        return;
    }
    // Reached only when none of the refusals above applied; the number is then taken anew, so that
    // the screen no longer stands on the loan just deleted.
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

// Loads the loan of the number in Text1, or sets up a new one when there is none. The flag goes up
// before the first box changes and comes down once boxes and schedule agree; the grid, totals and
// Accept are brought up to date after that.
void FrmEmpLoan::ShowEmployeeLoan()
{
    loading_ = true;
    // Text7 is missing from this list on purpose of the new-loan branch below, which reads the
    // loan amount still in it.
    clearQuietly(this, {"Text18", "Text3", "Text9", "Text4", "Text2", "Text13", "Text14", "Text15", "Text10", "Text11",
                        "Text12"});
    month_->clear();
    equalInterest_->setChecked(false);
    StoredLoan stored;
    const qint64 number = text1_->text().trimmed().toLongLong();
    common::readOrNone([&](db::Connection &cnn) {
        // Zero, an empty box or a failed read leaves "stored" as it was created, and the screen
        // goes on as for a new loan.
        if (number > 0)
            stored = staff::ShowEmployeeLoan(cnn, number);
    });
    if (stored.exists) {
        if (!stored.date.isNull())
            date_->setText(stored.date.toString());
        // An employee or head number that is not positive leaves both the name and its hidden
        // number empty, so the two never disagree.
        if (stored.empno > 0) {
            box("Text18")->setText(stored.employeeName);
            box("Text3")->setText(QString::number(stored.empno));
        }
        if (stored.pcode > 0) {
            box("Text9")->setText(stored.headName);
            box("Text4")->setText(QString::number(stored.pcode));
        }
        box("Text7")->setText(stored.schedule.loanAmount.toString());
        box("Text2")->setText(Money::fromPaise(stored.schedule.rate).toString());
        box("Text15")->setText(stored.remarks);
        equalInterest_->setChecked(stored.schedule.spread);
        // Set after the boxes, which is why their signals had to be ignored. The interest amount
        // and net recovery are not filled here because showSchedule() writes them from this
        // schedule.
        schedule_ = stored.schedule;
    } else {
        // A new loan keeps the amount shown.
        schedule_ = LoanSchedule();
        // An unreadable amount is skipped, and the loan amount keeps the default of the fresh
        // schedule.
        if (const auto amount = common::readAmount(box("Text7")->text()))
            schedule_.loanAmount = *amount;
    }
    shownStamp_ = stored.stamp;
    loading_ = false;
    setMode(stored.exists ? ui::EntryMode::Stored : ui::EntryMode::New);
    // Comes after the mode is set and the flag is down. It ends in updateAccept(), so the rights
    // and the schedule test have the last word on Accept.
    showSchedule();
}

void FrmEmpLoan::ListEmployeeLoans()
{
    // The ten headings must stay in the order of the values that staff::ListEmployeeLoans()
    // returns, since a row carries no column names.
    fillList({{"S.No.", 1000}, {"S.Date", 2000}, {"Employee Name", 3000}, {"Loan/Adv Type", 2000},
              {"Loan Amt", 1500, 7}, {"Int%", 1000, 7}, {"Int Amt", 1500, 7}, {"Net Amt", 1500, 7},
              {"Installment", 1500, 7}, {"Remarks", 5000}},
             [] { return staff::ListEmployeeLoans(common::Cnn()); });
    showList(0, false);
}

// Keys for the list are tried first, then those of the instalment grid. Returning true ends the
// event here, so Enter on an instalment opens it for editing and does nothing further in the grid.
bool FrmEmpLoan::eventFilter(QObject *watched, QEvent *event) {
    if (listKey(watched, event))
        return true;
    if (watched == instalments_.grid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Qt reports the main Enter key and the one on the number pad as different keys, so both
        // are tested.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditLoanInstalment();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            equalInterest_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::staff
