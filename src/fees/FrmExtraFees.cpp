/*
 * Enters, shows, lists, prints and deletes extra fees, where one fee head is charged for a fee
 * month to a grid of students with an amount for each. The serial number drives the window:
 * ShowExtraFee loads the stored fee of that number or sets up a new one, and mode_ remembers
 * which. A new fee refills its grid when month or head changes, while a stored one keeps its own
 * students. Saving reads the grid twice, first to check the amounts and then to build the entry,
 * and a stored fee is saved or deleted with the stamp read when it was shown.
 */
#include "fees/FrmExtraFees.h"
#include "fees/FeeWindow.h"
#include "fees/FeeMasterLists.h"
#include "fees/ExtraFeePrint.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/Lookup.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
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
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

const QString kMenu = QString::fromLatin1(kExtraFeesMenuKey);
// Column of the Amount in the student grid. setGrid and eventFilter write the same column as a
// plain 5, so a change of the layout has to reach all of them.
constexpr int kAmountCol = 5;

} // namespace

FrmExtraFees::FrmExtraFees(QWidget *parent) : QWidget(parent)
{
    const int width = 13400;
    steelBlueFeeWindow(this, QStringLiteral("FrmExtraFees"), QStringLiteral("Monthly Extra Fee Detail"), width, 7600);

    auto *top = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(top, 60, 720, width - 120, 1000);
    auto label = [&](const char *text, int left, int topTw, int w) {
        parts::placeTw(parts::label(top, QString(), QString::fromLatin1(text)), left, topTw, w, 315);
    };
    label("Serial No.", 120, 160, 1100);
    text1_ = parts::entryBox(top, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1250, 160, 1100, 315);
    label("S. Date", 2600, 160, 800);
    mask1_ = new ui::MaskedDateEdit(top);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 3400, 160, 1300, 315);
    label("Fee Month", 120, 580, 1100);
    // Fills month_.name and month_.add through their addresses, so whatever uses either pointer
    // has to come after this call.
    pickBoxWithAdd(top, {&month_.name, "Text2", 1250, 580, 2800, &month_.add, "Command1", 4080, 565});
    parts::upperCaseTyping(month_.name);
    label("Fee Name", 4800, 580, 1000);
    pickBoxWithAdd(top, {&head_.name, "Text5", 5850, 580, 3800, &head_.add, "Command7", 9680, 565});
    parts::upperCaseTyping(head_.name);
    auto *hint = parts::label(top, QString(), QStringLiteral("F3 In The Grid: Hostel Students"));
    parts::placeTw(hint, 10200, 580, 3000, 315);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1780, width - 120, 4900);

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 6740, width - 120, 760);
    command2_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command3_ = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    command5_ = parts::button(buttons, QStringLiteral("Command5"), QStringLiteral("&Print Preview"));
    int x = 1200;
    // Places the buttons from left to right in this order, 2900 apart: 1200, 4100, 7000 and 9900.
    // Print Preview therefore stands before Reject, although it is created after it.
    for (QPushButton *b : {command2_, command3_, command5_, command4_}) {
        parts::placeTw(b, x, 220, 1635, 375);
        x += 2900;
    }

    // The list of saved extra fees (F2 in the serial number box).
    parts::pickList(this, {&frame10_, &list_, &label2_, "Label2"},
                    {4620, 780, 8595, 5900, 8475, 5300, 5520, 6000, 300});
    // Takes the list out of the Tab order; ListExtraFees gives it the focus when it opens.
    list_->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_, text1_, label2_, frame10_);

    // The code boxes have to exist before the look-ups and the textChanged connections below, and
    // Text15 and Check3 before the number box that is handed them.
    parts::hiddenBoxes(this, {{&month_.code, "Text6"}, {&head_.code, "Text7"}, {&text15_, "Text15"}});
    parts::hiddenChecks(this, {{&check1_, "Check1"}, {&typed_, "Check3"}});
    parts::buttonRoles({{command2_, users::Role::Save}, {command3_, users::Role::Delete},
                        {command5_, users::Role::Print}, {month_.add, users::Role::QuickAdd},
                        {head_.add, users::Role::QuickAdd}});

    // The number box calls back into the window: onShow loads the record of the number, and
    // afterKey applies the user's rights to the controls again. Both are set before
    // offerNextNumber is called at the end of the constructor.
    number_ = new parts::RecordNumberBox(this, text1_, text15_, typed_, QStringLiteral("Sno"), QStringLiteral("ExtraFees"));
    number_->heldPrefix = QStringLiteral("S.No ");
    number_->onShow = [this] { ShowExtraFee(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, month_.name, month_.add, head_.name, head_.add, grid_, command2_, command3_,
                      command5_, command4_});
    keys_->setButtons({command2_, command3_, command5_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // Esc leaves the number for the grid, or for Reject when the grid has no student. If the typed
    // number cannot be held, the focus stays in the box and nothing is loaded.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->holdTypedNumberOrSay())
            return;
        number_->showIfTyped();
        (grid_->Rows() > 1 ? static_cast<QWidget *>(grid_) : command4_)->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListExtraFees(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });

    auto monthCfg = feeMonthLookup();
    monthCfg.quickAdd = quickAddButton(kMenu, QStringLiteral("feemonth"));
    monthCfg.focusAfterChoice = head_.name;
    lookUp(month_, monthCfg, keys_);
    month_.lookup->setQuickAddTabStopWhenEmpty(true);
    month_.lookup->setOptional(true); // left empty, the fee is charged in every fee month
    // The fee head group goes in through a lambda that reads feeGroup_ when the list asks for it.
    // Its value is read from the settings further down, so a copy taken here would be too early.
    auto headCfg = accounts::partyLookup(accounts::groupPartyNamesSql(), QStringLiteral("RARIDI FEE LIST"), nullptr,
                                         [this] { return db::Params{feeGroup_}; });
    headCfg.quickAdd = quickAddButton(kMenu, QStringLiteral("ledger"));
    headCfg.focusAfterChoice = grid_;
    lookUp(head_, headCfg, keys_);
    head_.lookup->setQuickAddTabStopWhenEmpty(true);
    keys_->setValidator(month_.name, [this] { return month_.lookup->resolve(); });
    keys_->setValidator(head_.name, [this] { return head_.lookup->resolve(); });
    // An unsaved extra fee offers the students not yet charged for its month and head.
    auto refilter = [this] {
        // A new fee is listed from the start when its month or head changes, and amounts already
        // typed go with the old rows. A stored fee is left alone, as a refill would replace its
        // students and amounts.
        if (!saved())
            FillExtraFeeStudentGrid();
    };
    connect(month_.code, &QLineEdit::textChanged, this, refilter);
    connect(head_.code, &QLineEdit::textChanged, this, refilter);
    // Emptying the month's name also empties its code. Otherwise a month that looks blank would
    // still be saved under the code chosen before, and not for every month.
    connect(month_.name, &QLineEdit::textChanged, this, [this] {
        if (month_.name->text().trimmed().isEmpty())
            month_.code->clear();
    });

    // Typing into the Amount column is handled in this window's eventFilter, key by key.
    grid_->installEventFilter(this);
    connect(command2_, &QPushButton::clicked, this, &FrmExtraFees::SaveExtraFee);
    connect(command3_, &QPushButton::clicked, this, &FrmExtraFees::DeleteExtraFee);
    // The saved extra fee's students, amounts and total, through the print option window.
    connect(command5_, &QPushButton::clicked, this, [this] { PrintExtraFee(qint64(db::val(text1_->text()))); });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, kMenu);
    common::readOrNone(
        [this](db::Connection &cnn) { feeGroup_ = qint64(db::val(common::FeeHeadGroupSetting(cnn).toString())); });
    mask1_->setText(Date::today().toString());
    number_->offerNextNumber();
    // When no number was offered the window still needs its grid columns, its student rows and its
    // entry mode, and ShowExtraFee sets them.
    if (text1_->text().isEmpty())
        ShowExtraFee();
}

bool FrmExtraFees::saved() const
{
    return mode_ == ui::EntryMode::Stored;
}

// Writes the students into the grid. With keepRows they are added below the rows already there,
// which stay untouched with the amounts typed in them; without it the grid is cleared and its
// columns and headings are built again.
void FrmExtraFees::setGrid(const std::vector<ExtraFeeStudent> &rows, bool keepRows)
{
    const QSignalBlocker quiet(grid_);
    int first = 1;
    if (keepRows) {
        // Rows() counts the heading, so it is also the index of the next free row: a heading and 4
        // students give 5, and 2 more students go to rows 5 and 6 of 7.
        first = grid_->Rows();
    } else {
        grid_->Clear();
        grid_->setRows(2);
        grid_->setCols(7);
        grid_->setFixedRows(1);
        grid_->setFixedCols(0);
        const char *headings[7] = {"Student Name", "Class", "Roll No.", "Father Name", "Reg. No.", "Amount", "Admno"};
        // The last column, the admission number, has no real width: it ties a row to its student
        // for the save and for the F3 filter.
        const int widths[7] = {3500, 1800, 850, 3500, 1500, 1500, 1};
        for (int c = 0; c < 7; ++c) {
            grid_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
            grid_->setColWidth(c, widths[c]);
            grid_->setColAlignment(c, c == 5 ? 7 : 1);
        }
    }
    grid_->setRows(first + int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // An amount that is not above zero is shown as an empty cell.
        const ExtraFeeStudent &s = rows[i];
        const int r = first + int(i);
        const QStringList cells{s.name, s.classSection, s.rollNo, s.fatherName, s.registrationNo,
                                s.amount > Money() ? s.amount.toString() : QString(), QString::number(s.admissionNo)};
        for (int c = 0; c < 7; ++c)
            grid_->setTextMatrix(r, c, cells[c]);
    }
    // A fresh grid starts on the first student's amount, ready for typing. Added rows leave the
    // current cell where the user had it.
    if (grid_->Rows() > 1 && !keepRows)
        grid_->setCurrentCell(1, 5);
    // Check1 tells that an amount is being typed. Off, as here, the next digit replaces the cell's
    // text; on, it is added to it.
    check1_->setChecked(false);
}

// Offers the students for the month and head in the code boxes, without the limit to hostel
// students that the F3 filter asks for with its true.
void FrmExtraFees::FillExtraFeeStudentGrid()
{
    std::vector<ExtraFeeStudent> rows = common::listOrNone(listChargeableStudents, qint64(db::val(month_.code->text())),
                                                           qint64(db::val(head_.code->text())), false);
    setGrid(rows, false);
}

void FrmExtraFees::FilterExtraFeeStudentGrid()
{
    std::vector<ExtraFeeStudent> rows = common::listOrNone(listChargeableStudents, qint64(db::val(month_.code->text())),
                                                           qint64(db::val(head_.code->text())), true);
    // A saved extra fee keeps its own students; the hostel students not yet charged
    // come below them.
    if (saved()) {
        // Collects the admission numbers already in the grid, so that no student is entered twice
        // in one fee. With 101 and 102 in the grid and 102 and 107 offered, just 107 is added.
        QSet<qint64> there;
        for (int r = 1; r < grid_->Rows(); ++r)
            there.insert(qint64(db::val(grid_->TextMatrix(r, 6))));
        std::vector<ExtraFeeStudent> more;
        for (const ExtraFeeStudent &s : rows)
            if (!there.contains(s.admissionNo))
                more.push_back(s);
        setGrid(more, true);
    } else {
        setGrid(rows, false);
    }
}

// Fills the window for the number in Text1. The date box is written for a stored fee and otherwise
// keeps the date it shows.
void FrmExtraFees::ShowExtraFee()
{
    // Clearing the boxes with their signals on would start the refill once or more while mode_
    // still speaks of the record shown before.
    for (QLineEdit *b : {month_.name, head_.name, month_.code, head_.code})
        b->blockSignals(true);
    for (QLineEdit *b : {month_.name, head_.name, month_.code, head_.code})
        b->clear();
    for (QLineEdit *b : {month_.name, head_.name, month_.code, head_.code})
        b->blockSignals(false);
    ExtraFee x = common::readOrNone(loadExtraFee, qint64(db::val(text1_->text())));
    // Kept for SaveExtraFee and DeleteExtraFee, which hand it on when the fee is a stored one.
    shownStamp_ = x.stamp;
    if (x.stored) {
        // The mode has to change before the boxes are filled: their signals are on again, and
        // writing the codes would otherwise refill the grid as for a new fee.
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
        mask1_->setText(x.sdate.toString());
        month_.name->setText(x.feeMonthName);
        month_.code->setText(QString::number(x.feeMonth));
        head_.name->setText(x.feeName);
        head_.code->setText(QString::number(x.feeHead));
        setGrid(x.students, false);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
        FillExtraFeeStudentGrid();
    }
    users::ApplyRightsToFormControls(this);
}

// Fills the list of saved fees and then opens it over the window. If the reading fails the user
// gets the message and the list is not opened.
void FrmExtraFees::ListExtraFees()
{
    label2_->clear();
    const QSignalBlocker quiet(list_);
    list_->Clear();
    list_->setRows(2);
    list_->setCols(4);
    list_->setFixedRows(1);
    list_->setFixedCols(0);
    const char *headings[4] = {"S.No.", "S.Date", "Fee Month", "Fee Name"};
    const int widths[4] = {700, 1200, 2000, 2000};
    for (int c = 0; c < 4; ++c) {
        list_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        list_->setColWidth(c, widths[c]);
        list_->setColAlignment(c, c == 3 ? 7 : 1);
    }
    try {
        int r = 1;
        for (const ExtraFeeRow &x : listExtraFees(common::Cnn())) {
            // The grid grows by one row for each fee. With no fees the two rows set above remain,
            // so the current cell set below still has a row 1 to stand on.
            list_->setRows(r + 1);
            const QStringList cells{QString::number(x.sno), x.sdate.toString(), x.feeMonthName, x.feeName};
            for (int c = 0; c < 4; ++c)
                list_->setTextMatrix(r, c, cells[c]);
            ++r;
        }
    } catch (const std::exception &e) {
        ui::Msg::information(QStringLiteral("Extra Fees Not Listed ???\n") + QString::fromUtf8(e.what()));
        return;
    }
    frame10_->show();
    frame10_->raise();
    list_->setCurrentCell(1, 1);
    list_->setFocus(Qt::OtherFocusReason);
}

// Edits the Amount column without an editor: characters go straight into the cell's text, and
// Enter checks it. F3 works from any column; other keys outside the Amount column, or on the
// heading, go on to the grid.
bool FrmExtraFees::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != grid_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const int r = grid_->Row();
    if (k->key() == Qt::Key_F3) {
        FilterExtraFeeStudentGrid();
        return true;
    }
    if (grid_->Col() != 5 || r < 1)
        return QWidget::eventFilter(watched, event);
    QString cell = grid_->TextMatrix(r, 5);
    if (k->key() == Qt::Key_Backspace) {
        // Removes the last character after trimming; an empty cell stays empty.
        cell = cell.trimmed();
        cell.chop(1);
        grid_->setTextMatrix(r, 5, cell);
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // A text that is no amount is refused and the cell stays current, as typed.
        QString why;
        const auto m = common::readAmount(cell, &why);
        if (!m) {
            ui::Msg::information(why);
            check1_->setChecked(false);
            return true;
        }
        // An amount above zero is written back in the program's own form. Zero or a negative
        // amount stays as it was typed.
        if (*m > Money())
            grid_->setTextMatrix(r, 5, m->toString());
        // Goes down to the next student's amount and ends the typing, so the first digit there
        // replaces what the cell holds. On the last row the cell stays current.
        if (r + 1 < grid_->Rows()) {
            grid_->setCurrentCell(r + 1, 5);
            check1_->setChecked(false);
        }
        return true;
    }
    const QString t = k->text();
    // Starting on a cell with 500, the keys 7 and 5 give 7 and then 75: the first replaces the old
    // text and sets Check1, the second is added. The characters are not checked as an amount until
    // Enter or the save.
    if (t.size() == 1 && (t[0].isDigit() || t == QLatin1String(".") || t == QLatin1String("-"))) {
        grid_->setTextMatrix(r, 5, check1_->isChecked() ? cell + t : t);
        check1_->setChecked(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmExtraFees::SaveExtraFee()
{
    // Taken once before the save, because ShowExtraFee sets mode_ again afterwards and the last
    // step still has to know whether the fee was new.
    const bool isNew = !saved();
    const auto stop = [](const QString &message, QWidget *focus) {
        return parts::SaveStop{message, parts::SaveStop::Icon::Information,
                               [focus] { focus->setFocus(Qt::OtherFocusReason); }};
    };
    // These three are filled by the check and used by the save step, so the check has to run first
    // and run through to its end.
    qint64 sno = 0;
    Date date;
    std::vector<Money> amounts;
    parts::runEntrySave({
        .menuKey = kMenu,
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // The first refusal ends the check and puts the focus on its box. The fee month is not
            // asked for, since an empty one charges the fee in every month.
            if (text1_->text().trimmed().isEmpty())
                return stop(QStringLiteral("Please Enter Serial No. ???"), text1_);
            sno = qint64(db::val(text1_->text()));
            if (sno == 0)
                return stop(QStringLiteral("Serial No. Cannot Be Zero !!!"), text1_);
            date = Date::parseOrNull(mask1_->Text());
            if (date.isNull())
                return stop(QStringLiteral("Please Enter Serial Date"), mask1_);
            if (head_.name->text().trimmed().isEmpty())
                return stop(QStringLiteral("Please Enter Fee Name"), head_.name);
            // One row is just the heading, so at least one student is needed.
            if (grid_->Rows() < 2)
                return stop(QStringLiteral("Please Enter Extra Fee Detail ???"), text1_);
            // Every student's amount is read strictly: the first that is no amount is
            // shown, and nothing is saved.
            for (int r = 1; r < grid_->Rows(); ++r) {
                QString why;
                const auto m = common::readAmount(grid_->TextMatrix(r, kAmountCol), &why);
                // The second test needs an amount, so it runs when the text could be read;
                // otherwise the reason given by the reading stands.
                if (m)
                    why = common::amountRefusal(*m, true);
                if (!why.isEmpty()) {
                    grid_->setCurrentCell(r, kAmountCol);
                    check1_->setChecked(false);
                    return stop(common::boxRefusal(QStringLiteral("Amount of ") + grid_->TextMatrix(r, 0).trimmed(), why),
                                grid_);
                }
                // Added in row order and without gaps, so the amount of grid row r is found at
                // index r - 1 when the entry is built.
                amounts.push_back(*m);
            }
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            ExtraFeeEntry e;
            e.sno = sno;
            e.sdate = date;
            e.feeMonth = qint64(db::val(month_.code->text()));
            e.feeHead = qint64(db::val(head_.code->text()));
            e.isNew = isNew;
            // A new fee has no stored record to compare with, so its entry goes without the shown
            // stamp.
            if (!isNew)
                e.stamp = shownStamp_;
            for (int r = 1; r < grid_->Rows(); ++r) {
                ExtraFeeStudent s;
                s.admissionNo = qint64(db::val(grid_->TextMatrix(r, 6)));
                s.name = grid_->TextMatrix(r, 0);
                s.amount = amounts[size_t(r - 1)];
                e.rows.push_back(s);
            }
            const ExtraFeeOutcome out = saveExtraFee(common::Cnn(), e);
            if (out.status != ExtraFeeOutcome::Saved)
                return parts::SaveStop{out.message, parts::SaveStop::Icon::Information, {}};
            return std::nullopt;
        },
        .saved = [&] {
            // Saving changed the stored fee, so it is read again: the window then holds the
            // present stamp, and a second save from it is not measured against the old one.
            if (!isNew)
                ShowExtraFee();
            parts::afterSave(isNew, number_, text1_, month_.name);
        },
        .notSaved = QStringLiteral("Extra Fee Not Saved ???"),
        .rightFirst = true,
    });
}

void FrmExtraFees::DeleteExtraFee()
{
    if (!parts::deleteConfirmed(kMenu))
        return;
    // The stamp goes along when a stored fee is shown. The outcome type is shared with the save,
    // so Saved here means that the deletion was carried out; with another status the window stays
    // as it is after the message.
    const ExtraFeeOutcome out =
        deleteExtraFee(common::Cnn(), qint64(db::val(text1_->text())), saved() ? std::optional<qint64>(shownStamp_) : std::nullopt);
    if (out.status != ExtraFeeOutcome::Saved) {
        ui::Msg::error(out.message);
        return;
    }
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmExtraFees::closeEvent(QCloseEvent *event)
{
    number_->windowClosing();
    event->accept();
}

} // namespace raridi::fees
