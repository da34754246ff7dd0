/*
 * Lets a clerk enter, change and delete the discounts on one student's open bill lines. A number
 * in the serial box leads to ShowStudentFeeDiscount, which loads the stored entry or prepares a
 * new one; picking a student changes the hidden admission number, and that lists the student's
 * open lines. The grid text is the working copy: gridKey edits the discount column, refreshTotal
 * adds it up, and saving reads the rows back from the cells. The stamp taken when an entry is
 * loaded goes along with a later save or delete of it.
 */
#include "fees/FrmSFeediscount.h"
#include "fees/FeeLookups.h"
#include "fees/FeeMasterLists.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/FocusEntry.h"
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
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

const QString kMenu = QString::fromLatin1(kFeeDiscountEntryMenuKey);
// Columns count from 0, and this is the one the clerk types into. The others are addressed by
// plain numbers: 4 dues, 6 bill number, 7 fee month number, 8 fee number. The headings and cells
// in fillGrid and the reads in SaveStudentFeeDiscount must therefore keep the same order.
constexpr int kDiscountCol = 5;

} // namespace

FrmSFeediscount::FrmSFeediscount(QWidget *parent) : QWidget(parent)
{
    const int width = 13000;
    parts::steelBlueFormWithHeader(this, QStringLiteral("frmSFeediscount"), QStringLiteral("  "),
                                   QStringLiteral("Students Fees Discount"), width, 7500);

    auto *top = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(top, 60, 720, width - 120, 920);
    auto label = [&](QWidget *parentWidget, const char *text, int left, int topTw, int w) {
        parts::placeTw(parts::label(parentWidget, QString(), QString::fromLatin1(text)), left, topTw, w, 315);
    };
    label(top, "Serial No.", 120, 160, 1200);
    text1_ = parts::entryBox(top, QStringLiteral("Text1"));
    text1_->setToolTip(QStringLiteral("'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For Next "
                                      "Record , 'F2' For All Records List View"));
    parts::placeTw(text1_, 1550, 160, 1200, 315);
    label(top, "Serial Date", 3000, 160, 1100);
    mask1_ = new ui::MaskedDateEdit(top);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 4150, 160, 1300, 315);
    label(top, "Student Name", 120, 580, 1400);
    text12_ = parts::entryBox(top, QStringLiteral("Text12"));
    text12_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(text12_, 1550, 580, 5000, 315);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1680, width - 120, 4100);

    auto *totals = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(totals, 60, 5820, width - 120, 880);
    auto *label9 = parts::label(totals, QStringLiteral("Label9"), QStringLiteral("Total Discount : "));
    parts::placeTw(label9, 8400, 80, 2000, 315);
    label10_ = parts::label(totals, QStringLiteral("Label10"), QStringLiteral("0.00"));
    label10_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(label10_, 10400, 80, 2200, 315);
    label(totals, "Remarks", 120, 460, 1000);
    text2_ = parts::entryBox(totals, QStringLiteral("Text2"));
    parts::placeTw(text2_, 1550, 460, 11050, 315);
    parts::upperCaseTyping(text2_);

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 6740, width - 120, 700);
    parts::buttonRow(
        buttons,
        {{&command2_, "Command2", "&Accept"}, {&command3_, "Command3", "&Delete"}, {&command4_, "Command4", "&Reject"}},
        {2200, 190, 1635, 375, 3000});

    // These hidden controls hold screen state. Text10 is the admission number behind the student
    // name, Check1 is set while an entry is being loaded, and Check4 is set once typing has begun
    // in the current discount cell.
    parts::hiddenBoxes(this, {{&text10_, "Text10"}, {&text11_, "Text11"}});
    parts::hiddenChecks(this, {{&check1_, "Check1"}, {&check2_, "Check2"}, {&check4_, "Check4"}});
    parts::buttonRoles({{command2_, users::Role::Save}, {command3_, users::Role::Delete}});

    number_ = new parts::RecordNumberBox(this, text1_, text11_, check2_, QStringLiteral("Sno"), QStringLiteral("StudentFeeDis"));
    number_->heldPrefix = QStringLiteral("No: ");
    // The number box decides when a number is to be shown; this callback then loads whatever
    // stands in Text1 at that moment.
    number_->onShow = [this] { ShowStudentFeeDiscount(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, text12_, grid_, text2_, command2_, command3_, command4_});
    // The router leaves focus in the grid alone, because gridKey has its own way out: Escape, or
    // Enter on the last row, goes to Remarks.
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    // Reject skips the field validators. Otherwise a wrong number or a date outside the financial
    // year would keep the clerk from leaving the screen.
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // Escape in the serial box first tries to hold the typed number, and the entry is shown only
    // when that succeeded.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (number_->holdTypedNumberOrSay())
            number_->showIfTyped();
    });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });

    ui::LookupBoxConfig cfg;
    cfg.find = codeAndNameFinder(QStringLiteral("Studentname"), QStringLiteral("Admissionno"), QStringLiteral("Admission"),
                                       QStringLiteral("Registrationno"));
    cfg.openList = [](QLineEdit *box, QWidget *next) { openStudentList(box, next, admittedStudentsList()); };
    cfg.focusAfterChoice = text12_;
    studentBox_ = new ui::LookupBox(text12_, text10_, cfg, keys_);
    studentBox_->setUpperCase(true);
    keys_->setValidator(text12_, [this] { return studentBox_->resolve(); });
    // Listens to the admission number and not to the name, so the lines are fetched once the
    // lookup has settled on a student. While Check1 is set the change comes from
    // ShowStudentFeeDiscount, and listing then would overwrite the stored lines with the open
    // ones.
    connect(text10_, &QLineEdit::textChanged, this, [this] {
        if (!check1_->isChecked())
            ListOpenBillLinesForDiscount();
    });

    // The filter hands each key press to gridKey before the grid sees it; gridKey returning true
    // stops the key there.
    grid_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    connect(grid_, &ui::FlexGrid::CellTextSelected, this, [this] { check4_->setChecked(false); });
    // Leaving a discount cell ends the typing and rewrites the text in the standard amount form.
    // Empty text and text that is no amount, such as a lone minus sign, stay as typed. The total
    // isn't recomputed, since gridKey did that at each change.
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] {
        check4_->setChecked(false);
        const int r = grid_->Row();
        if (r >= 1 && grid_->Col() == kDiscountCol) {
            const QString t = grid_->TextMatrix(r, kDiscountCol).trimmed();
            if (!t.isEmpty() && Money::tryParse(t))
                grid_->setTextMatrix(r, kDiscountCol, common::shownAmount(t).toString());
        }
    });
    connect(command2_, &QPushButton::clicked, this, &FrmSFeediscount::SaveStudentFeeDiscount);
    connect(command3_, &QPushButton::clicked, this, &FrmSFeediscount::DeleteStudentFeeDiscount);
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (!parts::areYouSure(QStringLiteral("Reject")))
            return;
        // The modal window sets closeWindow to close itself; a screen opened from the menu has
        // none and is closed through the registry.
        if (closeWindow)
            closeWindow();
        else
            ui::ScreenRegistry::closeScreen(this);
    });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, kMenu);
    mask1_->setText(Date::today().toString());
    // Comes after the controls are built, because filling the grid also writes the total into
    // Label10.
    SetFeeDiscountGrid();
}

// The mode changes only in ShowStudentFeeDiscount, so this tells whether the entry last shown was
// found in the store, not whether the screen has unsaved typing.
bool FrmSFeediscount::saved() const
{
    return mode_ == ui::EntryMode::Stored;
}

void FrmSFeediscount::setSerialNo(const QString &number)
{
    text1_->setText(number);
}

void FrmSFeediscount::offerNextNumber()
{
    number_->offerNextNumber();
}

void FrmSFeediscount::SetFeeDiscountGrid()
{
    fillGrid({}, false);
}

// Rebuilds the whole grid, heading row included. Three lines give 4 rows; no lines give 2 rows
// when a blank row is wanted and 1 otherwise. The blank row has no bill number, and that is how
// saving recognises and skips it.
void FrmSFeediscount::fillGrid(const std::vector<FeeDiscountEntryLine> &lines, bool blankRowWhenEmpty)
{
    // Without the blocker, clearing and refilling could run the LeaveCell handler, which reads and
    // rewrites cells in the middle of the rebuild.
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setCols(9);
    grid_->setRows(int(lines.size()) + (lines.empty() && blankRowWhenEmpty ? 2 : 1));
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    const char *headings[9] = {"FEE-MONTH", "PARTICULARS", "AMOUNT", "PAID", "DUES", "DISCOUNT", "BILLNO", "FEEMONTHNO", "FEENO"};
    // The last three columns are one unit wide, which hides them in practice, yet they must stay:
    // saving takes the bill, fee month and fee numbers from their text.
    const int widths[9] = {2500, 4000, 1500, 1500, 1500, 1500, 1, 1, 1};
    for (int c = 0; c < 9; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, c >= 2 && c <= 5 ? 7 : 1);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const FeeDiscountEntryLine &l = lines[i];
        const int r = int(i) + 1;
        const QStringList cells{l.feeMonthName, l.feeName, l.amount.toString(), l.paid.toString(), l.dues.toString(),
                                l.discount.toString(), QString::number(l.billNo), QString::number(l.feeMonth),
                                QString::number(l.feeNo)};
        for (int c = 0; c < 9; ++c)
            grid_->setTextMatrix(r, c, cells[c]);
    }
    grid_->setMergeCells(lines.empty() ? 0 : 1);
    grid_->setMergeCol(0, !lines.empty());
    refreshTotal();
}

// Adds up the cell text below the heading, so discounts of 200 and 50 show 250. Code that changes
// a discount cell has to call this afterwards, as nothing else keeps the label in step.
void FrmSFeediscount::refreshTotal()
{
    Money t;
    for (int r = 1; r < grid_->Rows(); ++r)
        t += common::shownAmount(grid_->TextMatrix(r, kDiscountCol));
    label10_->setText(t.toString());
}

// Replaces all rows, including discounts already typed, whenever the admission number changes
// outside a load. A student without open lines gets the blank row.
void FrmSFeediscount::ListOpenBillLinesForDiscount()
{
    std::vector<FeeDiscountEntryLine> lines =
        common::listOrNone(fees::ListOpenBillLinesForDiscount, qint64(db::val(text10_->text())));
    fillGrid(lines, true);
}

void FrmSFeediscount::ShowStudentFeeDiscount()
{
    // Must be set before the admission number is filled in below and cleared only after it, or the
    // open bill lines would replace the stored ones.
    check1_->setChecked(true);
    SetFeeDiscountGrid();
    for (QLineEdit *b : {text10_, text12_, text2_}) {
        const QSignalBlocker quiet(b);
        b->clear();
    }
    StoredFeeDiscount x = common::readOrNone(loadStudentFeeDiscount, qint64(db::val(text1_->text())));
    // Kept for the next save or delete, which hand it back with the entry so that it can be
    // compared with the stored one.
    shownStamp_ = x.stamp;
    if (x.stored) {
        if (!x.lines.empty())
            fillGrid(x.lines, false);
        // For a number that isn't stored, the date already on the screen stays.
        if (!x.sdate.isNull())
            mask1_->setText(x.sdate.toString());
        text10_->setText(QString::number(x.admissionNo));
        if (x.admissionNo > 0) {
            const QSignalBlocker quiet(text12_);
            text12_->setText(x.studentName);
        }
        // The stored total replaces the sum that fillGrid has just worked out from the lines.
        label10_->setText(x.total.toString());
        text2_->setText(x.remarks);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    }
    check1_->setChecked(false);
    users::ApplyRightsToFormControls(this);
}

// Returns true when the key is used up and false when the grid should handle it itself, as with
// the arrows, which carry no text.
bool FrmSFeediscount::gridKey(QKeyEvent *k)
{
    const int r = grid_->Row();
    if (k->key() == Qt::Key_Escape) {
        text2_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (grid_->Col() != kDiscountCol || r < 1) {
        // Enter in any other column does nothing; arrows move between cells.
        return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || !k->text().isEmpty();
    }
    QString cell = grid_->TextMatrix(r, kDiscountCol);
    if (k->key() == Qt::Key_Delete) {
        grid_->setTextMatrix(r, kDiscountCol, QString());
        refreshTotal();
        return true;
    }
    if (k->key() == Qt::Key_Backspace) {
        cell = cell.trimmed();
        if (!cell.isEmpty()) {
            cell.chop(1);
            grid_->setTextMatrix(r, kDiscountCol, cell);
        }
        refreshTotal();
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // An empty or half-typed cell is turned into a proper amount here, before the cursor moves
        // down a row or, from the last row, on to Remarks.
        grid_->setTextMatrix(r, kDiscountCol, common::shownAmount(cell).toString());
        if (r + 1 < grid_->Rows()) {
            grid_->setCurrentCell(r + 1, kDiscountCol);
            check4_->setChecked(false);
        } else {
            text2_->setFocus(Qt::OtherFocusReason);
        }
        refreshTotal();
        return true;
    }
    const QString t = k->text();
    if (t.size() != 1 || !QStringLiteral("0123456789.-").contains(t))
        return !t.isEmpty(); // dropped: nothing changes
    // The first character replaces the old amount and later ones are added to it. With 500 in the
    // cell, typing 2 gives 2 and then 5 gives 25. Check4 is cleared on leaving the cell or on
    // coming back to the grid, so typing there starts afresh.
    grid_->setTextMatrix(r, kDiscountCol, check4_->isChecked() ? cell + t : t);
    check4_->setChecked(true);
    // The limit is tested after every character, with the new text already in the cell. With dues
    // of 500, the keys 6 and 0 pass, but the next 0 makes 600: the message appears and the cell is
    // emptied. A discount equal to the dues is allowed.
    if (common::shownAmount(grid_->TextMatrix(r, 4)) >= common::shownAmount(grid_->TextMatrix(r, kDiscountCol))) {
        refreshTotal();
        return true;
    }
    ui::Msg::information(QStringLiteral("Discount Cannot be More Than Dues !!!"));
    grid_->setTextMatrix(r, kDiscountCol, QString());
    ui::sendBackToCorrect(grid_);
    refreshTotal();
    return true;
}

bool FrmSFeediscount::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::FocusIn) {
            check4_->setChecked(false);
            // Coming into the grid moves the cursor to the discount column of the same row, so
            // typing works at once.
            if (grid_->Row() >= 1 && grid_->Col() != kDiscountCol)
                grid_->setCurrentCell(grid_->Row(), kDiscountCol);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSFeediscount::SaveStudentFeeDiscount()
{
    // Fixed before the save starts, since showing the entry again afterwards changes the mode that
    // saved() reads.
    const bool isNew = !saved();
    const auto refusal = [](const QString &msg, QWidget *focus) {
        return parts::SaveStop{msg, parts::SaveStop::Icon::Information, [focus] { focus->setFocus(Qt::OtherFocusReason); }};
    };
    // Shared by the steps below: the check fills in the number and date, and the save step adds
    // the rest, so the check has to run first.
    FeeDiscountEntry e;
    parts::runEntrySave({
        .menuKey = kMenu,
        .mode = isNew ? ui::EntryMode::New : ui::EntryMode::Stored,
        .check = [&]() -> std::optional<parts::SaveStop> {
            if (text1_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Serial No. ???"), text1_);
            if (text1_->text() == QLatin1String("0"))
                return refusal(QStringLiteral("Serial No. Cannot Be Zero !!!"), text1_);
            e.sno = qint64(db::val(text1_->text()));
            e.sdate = Date::parseOrNull(mask1_->Text());
            if (e.sdate.isNull())
                return refusal(QStringLiteral("Please Enter Serial Date !!!"), mask1_);
            if (text12_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Student Name ???"), text12_);
            // Catches what the comparison with "0" lets through, such as "00" or a negative
            // number.
            if (e.sno <= 0)
                return refusal(QStringLiteral("Serial No. Cannot Be Zero !!!"), text1_);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            e.admissionNo = qint64(db::val(text10_->text()));
            e.remarks = text2_->text();
            e.isNew = isNew;
            e.stamp = shownStamp_;
            for (int r = 1; r < grid_->Rows(); ++r) {
                if (grid_->TextMatrix(r, 6).trimmed().isEmpty())
                    continue; // the blank row of a student without open lines
                FeeDiscountEntryLine l;
                l.feeMonthName = grid_->TextMatrix(r, 0);
                l.feeName = grid_->TextMatrix(r, 1);
                l.amount = common::shownAmount(grid_->TextMatrix(r, 2));
                l.paid = common::shownAmount(grid_->TextMatrix(r, 3));
                l.dues = common::shownAmount(grid_->TextMatrix(r, 4));
                l.discount = common::shownAmount(grid_->TextMatrix(r, kDiscountCol));
                l.billNo = qint64(db::val(grid_->TextMatrix(r, 6)));
                l.feeMonth = qint64(db::val(grid_->TextMatrix(r, 7)));
                l.feeNo = qint64(db::val(grid_->TextMatrix(r, 8)));
                e.lines.push_back(l);
            }
            const FeeDiscountOutcome out = fees::SaveStudentFeeDiscount(common::Cnn(), e);
            if (out.status == FeeDiscountOutcome::Refused)
                return parts::SaveStop{out.message, parts::SaveStop::Icon::Information, [this, line = out.line] {
                                           if (line < 0)
                                               return;
                                           grid_->setFocus(Qt::OtherFocusReason);
                                           grid_->setCurrentCell(line + 1, kDiscountCol);
                                       }};
            if (out.status == FeeDiscountOutcome::Failed)
                return parts::SaveStop{QStringLiteral("Fee Discount Not Saved ???\r") + out.message,
                                       parts::SaveStop::Icon::Error, {}};
            return std::nullopt;
        },
        .saved = [&] {
            // A changed entry is loaded again, so the screen shows what was stored and holds its
            // current stamp for a further change.
            if (!isNew)
                ShowStudentFeeDiscount();
            parts::afterSave(isNew, number_, text1_, text12_);
        },
        .notSaved = QStringLiteral("Fee Discount Not Saved ???"),
    });
}

void FrmSFeediscount::DeleteStudentFeeDiscount()
{
    if (!parts::deleteConfirmed(kMenu))
        return;
    // The stamp is passed only when the screen shows a stored entry; for a new one there is none
    // to compare.
    const FeeDiscountOutcome out =
        fees::DeleteStudentFeeDiscount(common::Cnn(), qint64(db::val(text1_->text())), saved() ? std::optional<qint64>(shownStamp_) : std::nullopt);
    // Saved is also the status of a successful delete; a refusal and a failure both end in the
    // error message.
    if (out.status != FeeDiscountOutcome::Saved) {
        ui::Msg::error(QStringLiteral("Fee Discount Not Deleted ???\r") + out.message);
        return;
    }
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmSFeediscount::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The cursor starts in Student Name, as the serial number is normally filled in already. Focus
    // set on another field is left alone.
    if (!focusWidget() || focusWidget() == text1_)
        text12_->setFocus(Qt::OtherFocusReason);
}

void FrmSFeediscount::closeEvent(QCloseEvent *event)
{
    // Lets the number box finish with the number it holds before the window goes; the close itself
    // is then accepted unconditionally.
    number_->windowClosing();
    event->accept();
}

QWidget *OpenStudentFeeDiscount(const QString &number, QWidget *caller, int mode)
{
    if (mode >= 1) {
        auto *screen = new FrmSFeediscount;
        // The loop below ends on the destroyed signal. Without deletion on close the window would
        // only be hidden and this function would never return.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setWindowFlag(Qt::Window);
        screen->setWindowModality(Qt::ApplicationModal);
        users::ApplyFormRights(screen, kMenu);
        screen->setSerialNo(number.trimmed());
        const QPoint origin = caller ? caller->window()->geometry().topLeft() : QPoint();
        screen->move(origin.x(), origin.y() + ui::twipsToPixelsY(1120));
        screen->closeWindow = [screen] { screen->close(); };
        QEventLoop loop;
        QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
        screen->show();
        loop.exec();
        // The screen has been deleted by now, so there is no pointer to give back; only the hosted
        // screen below is returned.
        return nullptr;
    }
    auto *screen = new FrmSFeediscount;
    screen->offerNextNumber();
    common::hooks::hostDocumentScreen(screen);
    return screen;
}

} // namespace raridi::fees
