/*
 * Prepares the monthly salary sheet: choosing a work month computes a row per employee into
 * sheet_, and the grid only displays that model. Typing credited days or marking rows changes the
 * model first and then redraws the row and the totals, so the save hands over sheet_ and never
 * reads the grid back. ShowSalarySheet loads the number in Text1, stored or new, and sets the
 * mode, the month boxes and shownStamp_, which a later save or delete passes on. Text2 starts the
 * computation through its change signal, so code that sets it for another purpose holds its
 * signals back first.
 */
#include "staff/FrmEmpWork.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/CalledWindow.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "staff/ModEmpmaster.h"
#include "staff/ModMonthlyEmpAttendance.h"
#include "staff/MonthSheetScreen.h"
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

// Head k owns columns 6 + 4k to 9 + 4k: the first head starts at column 6, the third at column 14.
constexpr int kFirstHead = 6;
constexpr int kCrDays = 5;

} // namespace

FrmEmpWork::FrmEmpWork(int mode, qint64 number, QWidget *parent) : MonthSheetScreen(parent, kSalaryMenuKey), openMode_(mode)
{
    buildHead({.objectName = QStringLiteral("FrmEmpWork"), .title = QStringLiteral("Employee Salary Preperation"),
               .widthTw = 12960, .titleWidthTw = 9800, .date = {QStringLiteral("Date of Preperation"), 2400, 1800, 4260},
               .month = {5800, 7220, 10260, QStringLiteral("+")}});
    buildGrid();

    QWidget *footer = buildFooter(6760, 6100);
    footerLabel(footer, QStringLiteral("Label3"), QStringLiteral("Total Cr Amount :  "), false, 0, 1900);
    label2_ = footerLabel(footer, QStringLiteral("Label2"), QStringLiteral("0.00"), true, 1900, 1500);
    footerLabel(footer, QStringLiteral("Label9"), QStringLiteral("No. Of Items : "), false, 3500, 1600);
    label10_ = footerLabel(footer, QStringLiteral("Label10"), QStringLiteral("0"), true, 5100, 900);

    command1_ = buildButtons({.parent = this, .frameTw = QRect(60, 6240, 6600, 640), .printName = "Command1",
                              .lefts = {120, 1740, 3360, 4980}, .topTw = 160, .widthTw = 1500, .printRight = true});
    command2_->setEnabled(false);
    command3_->setEnabled(false);
    users::registerButtonRole(command6_, users::Role::QuickAdd);

    buildList(this, QRect(2000, 720, 8835, 5400), 150, 4900, QStringLiteral("Label4"), 5100, 6000);
    frame10_->hide();

    routeKeys();
    numberSerial({.key = QStringLiteral("Sno"),
                  .table = QStringLiteral("EmpWork"),
                  .heldPrefix = QStringLiteral("Emp-Work No "),
                  .show = [this] { ShowSalarySheet(); },
                  .list = [this] { ListSalarySheets(); }});
    number_->afterKey = [this] { users::ApplyFormRights(this, menuKey()); };

    new ui::LookupBox(text9_, box("Text2"), workMonthLookup(grid1_), keys_, nullptr);
    // Text2 receives the number of the month picked in Text9, and its change computes the sheet.
    // The two tests keep the saved rows of a stored sheet from being replaced by a fresh
    // computation.
    connect(box("Text2"), &QLineEdit::textChanged, this, [this] {
        if (!check4_->isChecked() && mode_ == ui::EntryMode::New)
            FillSalarySheet();
    });
    connect(command6_, &QPushButton::clicked, this, [this] {
        if (!quickAddWorkMonth(window()))
            return; // the box keeps any text
        text9_->setFocus(Qt::OtherFocusReason);
    });

    connect(command1_, &QPushButton::clicked, this, &FrmEmpWork::PrintPreview);
    connectEntryButtons([this] { SaveSalarySheet(); }, [this] { DeleteSalarySheet(); }, [this] { close(); });

    common::attachFocusHighlight(this);
    // The heads are laid out before a number is set, so the grid has its headings whatever the
    // number then brings.
    SetSalaryGrid();
    date_->setText(Date::today().toString());
    if (openMode_ >= 1) {
        text1_->setText(QString::number(number));
    } else {
        number_->offerNextNumber();
        // When no number could be offered, Text1 stays empty; the sheet is then shown from here,
        // so that the mode, the rights and the heads are still set.
        if (text1_->text().isEmpty())
            ShowSalarySheet();
    }
    text9_->setFocus(Qt::OtherFocusReason);
}

void FrmEmpWork::SetSalaryGrid()
{
    // With no heads the grid still has a valid shape: 6 + 0 + 3 = 9 columns.
    sheet_.heads = common::readOrNone(SalaryHeads);
    sheet_.rows.clear();
    showSheet();
}

// Lays the grid out for the model's heads and shows its rows.
void FrmEmpWork::showSheet()
{
    // Signals stay off until the layout is complete, because the steps below move the current cell
    // about and no slot should see a half-built grid.
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    grid1_->setFixedRows(0);
    grid1_->setFixedCols(0);
    const int n = int(sheet_.heads.size());
    // Six leading columns, four per head and three at the end. With three heads that is 21
    // columns: Net Salary in 18, the service record number in 19 and the mark in 20.
    grid1_->setCols(kFirstHead + 4 * n + 3);
    grid1_->setRows(1 + int(sheet_.rows.size()));
    const struct {
        const char *heading;
        int width, align;
    } fixed[6] = {{"", 300, 4}, {"Employee Name", 3000, 1}, {"Department", 1, 1},
                  {"Designation", 2500, 1}, {"W.Days", 850, 7}, {"Cr.Days", 850, 7}};
    for (int c = 0; c < 6; ++c) {
        grid1_->setColWidth(c, fixed[c].width);
        grid1_->setColAlignment(c, fixed[c].align);
        grid1_->setColAlignmentFixed(c, 1);
        grid1_->setTextMatrix(0, c, QString::fromLatin1(fixed[c].heading));
        grid1_->setColData(c, 0);
    }
    for (int k = 0; k < n; ++k) {
        const int j = kFirstHead + 4 * k;
        grid1_->setColWidth(j, 1000);
        grid1_->setColAlignment(j, 7);
        grid1_->setColAlignmentFixed(j, 1);
        grid1_->setTextMatrix(0, j, sheet_.heads[size_t(k)].shortName);
        // Only the pay column carries the head's account; the three columns behind it are tagged
        // 0, so the tag tells a pay column from its helpers.
        grid1_->setColData(j, int(sheet_.heads[size_t(k)].pcode));
        const char *hidden[3] = {"TP", "DC", "NA"};
        for (int h = 0; h < 3; ++h) {
            grid1_->setColWidth(j + 1 + h, 1);
            grid1_->setTextMatrix(0, j + 1 + h, QString::fromLatin1(hidden[h]));
            grid1_->setColData(j + 1 + h, 0);
        }
    }
    // The closing columns are counted from the right end, because their position moves with the
    // number of heads.
    const int net = grid1_->Cols() - 3;
    grid1_->setColWidth(net, 1500);
    grid1_->setColAlignment(net, 7);
    grid1_->setColAlignmentFixed(net, 1);
    grid1_->setTextMatrix(0, net, QStringLiteral("Net Salary"));
    grid1_->setColWidth(net + 1, 1);
    grid1_->setColWidth(net + 2, 1);
    // Colouring goes through the current cell, so this loop leaves it on the last heading; the
    // first employee's row gets it back below.
    for (int c = 0; c < grid1_->Cols(); ++c) {
        grid1_->setRow(0);
        grid1_->setCol(c);
        grid1_->setCellBackColor(grid1_->BackColorFixed());
        grid1_->setCellForeColor(grid1_->ForeColorFixed());
    }
    for (int i = 0; i < int(sheet_.rows.size()); ++i)
        showRow(i);
    // The heading is fixed only when a data row lies beneath it. The current cell then starts on
    // the first row's credited days, ready for typing.
    if (grid1_->Rows() > 1) {
        grid1_->setFixedRows(1);
        grid1_->setFixedCols(2);
        grid1_->setCurrentCell(1, kCrDays);
    }
    showTotals();
}

// Writes model row `index` to grid row index + 1, since grid row 0 is the heading. It draws from
// the model alone, so the model has to be up to date before the call.
void FrmEmpWork::showRow(int index)
{
    const SalaryRow &r = sheet_.rows[size_t(index)];
    const int row = index + 1;
    const QSignalBlocker quiet(grid1_);
    grid1_->setRowData(row, int(r.empno));
    grid1_->setTextMatrix(row, 1, r.name);
    grid1_->setTextMatrix(row, 2, r.department);
    grid1_->setTextMatrix(row, 3, r.designation);
    grid1_->setTextMatrix(row, 4, daysText(r.wdays));
    // Days that were not entered show as a blank and not as 0, so the two remain distinct on the
    // screen.
    grid1_->setTextMatrix(row, kCrDays, r.crdays ? daysText(*r.crdays) : QString());
    // The loop ends at the shorter of the two lists, so a row with fewer cells than there are
    // heads is not read past its end. A cell that is not present blanks all four columns of its
    // head.
    for (size_t k = 0; k < sheet_.heads.size() && k < r.cells.size(); ++k) {
        const int j = kFirstHead + 4 * int(k);
        const SalaryCell &c = r.cells[k];
        grid1_->setTextMatrix(row, j, c.present ? c.amount.toString() : QString());
        grid1_->setTextMatrix(row, j + 1, c.present ? c.type : QString());
        grid1_->setTextMatrix(row, j + 2, !c.present ? QString() : c.perDay.isZero() ? QStringLiteral("0") : c.perDay.toString());
        grid1_->setTextMatrix(row, j + 3, c.present ? c.full.toString() : QString());
    }
    grid1_->setTextMatrix(row, grid1_->Cols() - 3, r.net.toString());
    grid1_->setTextMatrix(row, grid1_->Cols() - 2, QString::number(r.statusNo));
    paintRowMark(grid1_, row, r.marked);
}

// Counts and sums the marked rows only. Whatever changes a mark or a net amount has to call this
// afterwards.
void FrmEmpWork::showTotals()
{
    label10_->setText(QString::number(sheet_.markedCount()));
    label2_->setText(sheet_.markedTotal().toString());
}

void FrmEmpWork::setMonthBoxes(const std::optional<SalaryMonth> &m)
{
    for (const char *name : {"Text5", "Text6", "Text8", "MaskEdBox2", "MaskEdBox3"})
        box(name)->clear();
    // Without a month the limit is 0, so gridKey turns a typed 5 into 0 until a month is set.
    limitDays_ = 0;
    if (!m)
        return;
    limitDays_ = m->totalDays;
    box("Text5")->setText(QString::number(m->totalDays));
    box("Text6")->setText(QString::number(m->offDays));
    box("Text8")->setText(QString::number(m->workingDays()));
    box("MaskEdBox2")->setText(m->from.toString());
    box("MaskEdBox3")->setText(m->to.toString());
}

void FrmEmpWork::FillSalarySheet()
{
    // Empty or non-numeric text converts to 0, so clearing Text2 computes nothing and leaves the
    // sheet as it is.
    const qint64 number = box("Text2")->text().trimmed().toLongLong();
    if (number <= 0)
        return;
    std::optional<SalaryMonth> month;
    try {
        month = ReadSalaryMonth(common::Cnn(), number);
        if (!month)
            return;
        setMonthBoxes(month);
        // Each fill starts afresh: a row per employee, however often the month changes.
        sheet_ = staff::FillSalarySheet(common::Cnn(), *month);
    } catch (const db::Error &err) {
        ui::Msg::information(QStringLiteral("Salary Sheet Not Filled ???\n") + err.message());
        return;
    }
    // Clearing the flag makes the next toggle of all rows mark them, whatever was marked on the
    // previous sheet.
    check3_->setChecked(false);
    showSheet();
}

// Flips the mark in the model, paints it and sums again. Grid row r is model row r - 1, and the
// heading is refused. Check3 is left alone, so it records the last toggle of all rows and not the
// state of each row.
void FrmEmpWork::ToggleSalaryRow()
{
    const int r = grid1_->Row();
    if (r < 1 || r > int(sheet_.rows.size()))
        return;
    SalaryRow &row = sheet_.rows[size_t(r - 1)];
    row.marked = !row.marked;
    paintRowMark(grid1_, r, row.marked);
    showTotals();
}

void FrmEmpWork::ToggleAllSalaryRows()
{
    // The direction comes from Check3 and not from the rows: with the flag clear, rows already
    // marked by hand stay marked and the others join them.
    const bool on = !check3_->isChecked();
    for (size_t i = 0; i < sheet_.rows.size(); ++i) {
        sheet_.rows[i].marked = on;
        paintRowMark(grid1_, int(i) + 1, on);
    }
    check3_->setChecked(on);
    showTotals();
}

// The credited days of a row as the cell now reads: the row is computed again.
void FrmEmpWork::takeCrDays(int row, const QString &text)
{
    // The row must lie between 1 and the number of model rows; gridKey checks this before calling.
    SalaryRow &r = sheet_.rows[size_t(row - 1)];
    bool ok = true;
    r.crdays = parseDays(text, &ok);
    // Text that cannot be read counts as days not entered, and the row is computed on that
    // footing.
    if (!ok)
        r.crdays.reset();
    RecomputeSalaryRow(r);
    showRow(row - 1);
    // showRow has just written the days in the form daysText gives them. The typed text goes back
    // over it, so the next key continues from exactly what the user sees.
    grid1_->setTextMatrix(row, kCrDays, text);
    showTotals();
}

// Builds the text of the credited days key by key and hands it to takeCrDays, so the pay follows
// each keystroke. Keys on other columns or on the heading are ignored.
void FrmEmpWork::gridKey(QKeyEvent *k)
{
    const int r = grid1_->Row(), c = grid1_->Col();
    if (c != kCrDays || r < 1 || r > int(sheet_.rows.size()))
        return;
    QString t = grid1_->TextMatrix(r, c).trimmed();
    // Backspace and Delete skip the limit test below, because shortening the text cannot raise the
    // number.
    if (k->key() == Qt::Key_Backspace) {
        t.chop(1);
    } else if (k->key() == Qt::Key_Delete) {
        t.clear();
    } else if (!k->text().isEmpty()) {
        const QChar ch = k->text().at(0);
        if (ch == QLatin1Char('-')) {
            ui::Msg::information(QStringLiteral("Cr. Days Cannot Be Less Than 0 ???"));
            return;
        }
        if (!ch.isDigit() && ch != QLatin1Char('.'))
            return;
        // Check2 tells whether typing in the cell has begun. On a cell showing 30, a first 2
        // replaces the text with 2, and a following 5 makes 25.
        t = check2_->isChecked() ? t + ch : QString(ch);
        check2_->setChecked(true);
        bool ok = true;
        const auto days = parseDays(t, &ok);
        // A key that would make the text unreadable is dropped, and the cell keeps what it had.
        if (!ok)
            return;
        // Days are compared in hundredths. In a month of 30 days the limit is 3000; typing 5 after
        // 3 gives 35, which is 3500, so the message appears and the cell takes 30.
        if (days && *days > limitDays_ * 100) {
            ui::Msg::information(QStringLiteral("Cr. Days Cannot Be More Than %1 ???").arg(limitDays_));
            t = QString::number(limitDays_);
        }
    } else {
        return;
    }
    takeCrDays(r, t);
}

// The list's keys are tried first. Then key presses on the grid go to the handling shared by the
// marked sheets, which gets this screen's own actions: marking a row or all rows, typing into the
// credited days and moving on to the buttons.
bool FrmEmpWork::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    if (watched == grid1_ && event->type() == QEvent::KeyPress)
        return markedSheetKey(static_cast<QKeyEvent *>(event),
                              {.toggleRow = [this] { ToggleSalaryRow(); },
                               .toggleAll = [this] { ToggleAllSalaryRows(); },
                               .atEntryCell = [this] { return grid1_->Col() == kCrDays; },
                               .type = [this](QKeyEvent *k) { gridKey(k); },
                               .accept = command2_,
                               .buttons = {command2_, command1_, command3_, command4_},
                               .acceptOnlyEnabled = true});
    return QWidget::eventFilter(watched, event);
}

void FrmEmpWork::focusField(SalaryField f)
{
    QWidget *w = f == SalaryField::Number      ? static_cast<QWidget *>(text1_)
                 : f == SalaryField::Date      ? static_cast<QWidget *>(date_)
                 : f == SalaryField::WorkMonth ? static_cast<QWidget *>(text9_)
                 : f == SalaryField::Grid      ? static_cast<QWidget *>(grid1_)
                                               : nullptr;
    // A refusal that names none of these fields leaves the focus where it is.
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void FrmEmpWork::SaveSalarySheet()
{
    // The entry points at sheet_ and does not copy it, so the model has to stay unchanged while
    // the save runs. A new sheet has no stamp; a stored one passes the stamp it was loaded with.
    const SalarySheetEntry e{text1_->text(), date_->Text(), text9_->text(), box("Text2")->text(), isNew(), &sheet_,
                             isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)};
    saveEntry(e, checkSalarySheet, staff::SaveSalarySheet, [this](const SalaryRefusal &r) { focusField(r.focus); },
              {.nameBox = text9_, .notSaved = QStringLiteral("Salary Sheet Not Saved ???"),
               // The screen goes on over the sheet it saved: its stamp is the one kept now.
               .saved = [this](const SalarySaveOutcome &out) { shownStamp_ = out.stamp; },
               .failed = [](const QString &why) { return QStringLiteral("Salary Sheet Not Saved: %1 ???").arg(why); }});
}

void FrmEmpWork::DeleteSalarySheet()
{
    const qint64 number = text1_->text().trimmed().toLongLong();
    if (number <= 0)
        return;
    // The stamp tells the delete which state of the sheet the user was looking at. Changed is
    // answered with its own message and a return to the number; any other failure leaves the focus
    // alone.
    const SalaryDeleteOutcome out = staff::DeleteSalarySheet(common::Cnn(), number, shownStamp_);
    if (out.status == SalaryDeleteOutcome::Changed) {
        ui::Msg::information(out.error);
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (out.status == SalaryDeleteOutcome::Failed) {
        ui::Msg::information(QStringLiteral("Salary Sheet Not Deleted: %1 ???").arg(out.error));
        return;
    }
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the whole window for the number in Text1. The boxes are emptied first, then the sheet
// is read, shown and given its month, and the mode and rights come last because they depend on
// whether the sheet exists.
void FrmEmpWork::ShowSalarySheet()
{
    {
        // Without the blocker, clearing Text2 would run its change slot in the middle of loading.
        const QSignalBlocker quiet(box("Text2"));
        box("Text2")->clear();
        const QSignalBlocker quiet9(text9_);
        text9_->clear();
    }
    setMonthBoxes(std::nullopt);
    check3_->setChecked(false);
    check4_->setChecked(false);
    StoredSalarySheet stored;
    const qint64 number = text1_->text().trimmed().toLongLong();
    // Zero or an empty number reads only the heads, which gives an empty grid with the right
    // columns.
    common::readOrNone([&](db::Connection &cnn) {
        if (number > 0)
            stored = staff::ShowSalarySheet(cnn, number);
        else
            stored.sheet.heads = SalaryHeads(cnn);
    });
    sheet_ = stored.sheet;
    shownStamp_ = stored.stamp;
    check4_->setChecked(!sheet_.rows.empty());
    showSheet();
    if (stored.exists) {
        if (!stored.date.isNull())
            date_->setText(stored.date.toString());
        common::readOrNone([&](db::Connection &cnn) {
            // A stored sheet keeps its month: its day counts and limit come from it.
            setMonthBoxes(ReadSalaryMonth(cnn, stored.workMonth));
        });
        {
            // The mode may still be New from the sheet shown before, as it is set further down.
            // Holding the signal back keeps the stored rows from being computed again.
            const QSignalBlocker quiet(box("Text2"));
            box("Text2")->setText(QString::number(stored.workMonth));
        }
        {
            const QSignalBlocker quiet(text9_);
            text9_->setText(stored.workMonthName);
            // The name was set with signals off, so the lookup box is asked to match it now.
            if (auto *lb = ui::LookupBox::of(text9_))
                lb->resolve();
        }
        // showSheet has already written totals taken from the marked rows; the figures saved with
        // the sheet replace them, so this has to come after it.
        label10_->setText(QString::number(stored.nitem));
        label2_->setText(stored.total.toString());
    }
    // The month of a stored sheet is fixed, because its rows were computed for that month.
    text9_->setReadOnly(stored.exists);
    setMode(stored.exists ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyFormRights(this, menuKey());
    // This comes after the rights are applied, so that the rights cannot enable the button again.
    if (stored.exists)
        command6_->setEnabled(false);
}

void FrmEmpWork::ListSalarySheets()
{
    // Each row of the query has to bring its values in the order of these headings.
    fillList(
        {{"S.No.", 1000}, {"S.Date", 2000}, {"Work Month", 2000}, {"No. Of Items", 2000}, {"Total Amount", 2000, 7}},
        [] { return staff::ListSalarySheets(common::Cnn()); });
    parts::placeTw(frame10_, 2000, 720, 8835, 5400);
    showList(0, false);
}

void FrmEmpWork::PrintPreview()
{
    printSheet(QString::fromLatin1(kSalarySheetReportCode), qint64(kSalarySheetFormNo),
               salarySheetQueryList(), salarySheetQueryParams);
}

void OpenSalarySheetWindow(qint64 number, QWidget *caller)
{
    // Mode 1 puts the given number in Text1 and does not offer the next free one. A number with no
    // stored sheet would appear as a new sheet under that number.
    auto *screen = new FrmEmpWork(1, number);
    masters::makeCalledWindow(screen);
    masters::runBelowCaller(screen, caller);
}

} // namespace raridi::staff
