/*
 * Lists the demand bills of a chosen class and fee month in a grid and deletes the ones ticked
 * there. A change in either hidden code box refills the grid, which also drops the ticks. The tick
 * lives in the grid itself, as the text 0 or 1 in column 7; the check mark and the red cells
 * merely show it. The delete reads that column together with the bill number in column 1, then
 * lists the bills afresh.
 */
#include "fees/FrmDelmultidemandbill.h"
#include "fees/FeeWindow.h"
#include "fees/FeeMasterLists.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "fees/DemandBills.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

const QString kChooseTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");

QString shortDate(const Date &d)
{
    return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy"));
}

} // namespace

FrmDelmultidemandbill::FrmDelmultidemandbill(QWidget *parent) : QWidget(parent)
{
    const int width = 12600;
    steelBlueFeeWindow(this, QStringLiteral("FrmDelmultidemandbill"), QStringLiteral("Multi-Demand Bill Deleting"), width, 7600);

    auto *top = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(top, 60, 720, width - 120, 600);
    parts::placeTw(parts::label(top, QStringLiteral("Label5"), QStringLiteral("Class/Course Name")), 120, 180, 1800, 315);
    auto choiceBox = [&](const char *name, int left) {
        QLineEdit *box = parts::entryBox(top, QString::fromLatin1(name));
        box->setToolTip(kChooseTip);
        parts::placeTw(box, left, 180, 3000, 315);
        parts::upperCaseTyping(box);
        return box;
    };
    class_.name = choiceBox("Text2", 1950);
    parts::placeTw(parts::label(top, QStringLiteral("Label1"), QStringLiteral("Fee Month")), 5300, 180, 1100, 315);
    month_.name = choiceBox("Text3", 6450);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1380, width - 120, 5300);

    auto *buttons = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(buttons, 60, 6740, width - 120, 760);
    command3_ = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command3_, 3500, 220, 1635, 375);
    parts::placeTw(command4_, 6500, 220, 1635, 375);

    // Creates the hidden boxes behind the two code pointers, so it has to come before the look-ups
    // and the connections below, which use them.
    parts::hiddenBoxes(this, {{&class_.code, "Text1"}, {&month_.code, "Text4"}});
    check1_ = parts::hiddenCheck(this, QStringLiteral("Check1"));
    parts::hiddenCheck(this, QStringLiteral("Check2"));
    users::registerButtonRole(command3_, users::Role::Delete);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({class_.name, month_.name, grid_, command3_, command4_});
    auto classCfg = classLookup();
    classCfg.focusAfterChoice = month_.name;
    lookUp(class_, classCfg, keys_);
    auto monthCfg = feeMonthLookup();
    monthCfg.focusAfterChoice = grid_;
    lookUp(month_, monthCfg, keys_);
    keys_->setValidator(class_.name, [this] { return class_.lookup->resolve(); });
    keys_->setValidator(month_.name, [this] { return month_.lookup->resolve(); });
    keys_->setCausesValidation(command4_, false); // Reject leaves whatever the boxes hold
    connect(class_.code, &QLineEdit::textChanged, this, &FrmDelmultidemandbill::ListDemandBillsForDeletion);
    connect(month_.code, &QLineEdit::textChanged, this, &FrmDelmultidemandbill::ListDemandBillsForDeletion);
    connect(command3_, &QPushButton::clicked, this, &FrmDelmultidemandbill::DeleteMarkedDemandBills);
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });
    // Every key reaches the screen before its control: Esc asks first.
    for (QWidget *w : {static_cast<QWidget *>(class_.name), static_cast<QWidget *>(month_.name), static_cast<QWidget *>(grid_),
                       static_cast<QWidget *>(command3_), static_cast<QWidget *>(command4_)})
        w->installEventFilter(this);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kMultiDemandBillDeleteMenuKey));
    // The connections above answer changes of a code box and none has happened yet, so this first
    // call gives the grid its columns and headings.
    ListDemandBillsForDeletion();
}

// Returning true swallows the key, so the control that has the focus never sees it; keys not
// handled here go on to that control as usual.
bool FrmDelmultidemandbill::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        if (ui::Msg::question(QStringLiteral("Exit  !!!\rAre you Sure ?"))) {
            ui::ScreenRegistry::closeScreen(this);
            return true;
        }
        // Esc answered with No steps the focus on: from the grid to Reject, from Delete or Reject
        // back to the class box. In the class and month boxes it stays where it is.
        if (watched == grid_)
            command4_->setFocus(Qt::OtherFocusReason);
        else if (watched == command3_ || watched == command4_)
            class_.name->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == grid_) {
        if (key == Qt::Key_Space) {
            MarkDemandBillForDeletion();
            return true;
        }
        if (key == Qt::Key_F3) {
            MarkAllDemandBillsForDeletion();
            return true;
        }
        // Enter ends the ticking and moves to Delete without pressing it; the deletion still takes
        // a press of that button and its confirmation.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            command3_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmDelmultidemandbill::closeEvent(QCloseEvent *event)
{
    common::ClearActiveControlHighlight();
    event->accept();
}

void FrmDelmultidemandbill::ListDemandBillsForDeletion()
{
    // Keeps the grid's signals quiet while its rows, columns and current cell are rebuilt.
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(9);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    std::vector<BillRow> bills =
        common::listOrNone(listBillsForDeletion, qint64(db::val(class_.code->text())), qint64(db::val(month_.code->text())));
    const char *headings[9] = {"", "Bill No.", "Bill Date", "Student Name", "Roll No.", "Bill Amt", "Duedate", "", ""};
    // Columns 7 (tick) and 8 (account) have no heading and a width of 1: they carry data with the
    // row and are not meant to be read on the screen.
    const int widths[9] = {500, 1500, 1500, 4000, 1000, 2000, 1500, 1, 1};
    for (int c = 0; c < 9; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, c == 5 ? 7 : 1);
    }
    // One heading row plus the bills: 3 bills give 4 rows, with bills[0] in row 1. With no bills
    // just the heading is left, and the loops elsewhere that start at row 1 do nothing.
    grid_->setRows(int(bills.size()) + 1);
    for (size_t i = 0; i < bills.size(); ++i) {
        const BillRow &b = bills[i];
        const int r = int(i) + 1;
        // The order must match the headings above and the column numbers used by the other
        // methods: 1 is the bill number, 7 the tick, 8 the account. A bill starts unticked, with
        // 0.
        const QStringList cells{QString(), QString::number(b.sno), shortDate(b.sdate), b.studentName, b.rollNo,
                                b.gross.toString(), shortDate(b.dueDate), QStringLiteral("0"), QString::number(b.account)};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setTextMatrix(r, c, cells[c]);
    }
    if (!bills.empty())
        grid_->setCurrentCell(1, 1);
}

// Sets the tick's value, its mark and the row's colours together, so that what is seen agrees with
// what the delete reads. Colouring goes through the grid's current cell and leaves it on the last
// column, so both callers set the current cell again afterwards.
void FrmDelmultidemandbill::paintTick(int row, bool on)
{
    grid_->setTextMatrix(row, 7, on ? QStringLiteral("1") : QStringLiteral("0"));
    grid_->setTextMatrix(row, 0, on ? QStringLiteral("\u2714") : QString());
    for (int c = 1; c < grid_->Cols(); ++c) {
        grid_->setRow(row);
        grid_->setCol(c);
        grid_->setCellBackColor(on ? QColor(255, 0, 0) : QColor(Qt::white));
        grid_->setCellForeColor(on ? QColor(Qt::white) : QColor(Qt::black));
    }
}

void FrmDelmultidemandbill::MarkDemandBillForDeletion()
{
    // The heading, a row outside the grid and a row without a bill number cannot be ticked.
    const int row = grid_->Row();
    if (row < 1 || row >= grid_->Rows() || grid_->TextMatrix(row, 1).isEmpty())
        return;
    // Turns the tick over: a row holding 0 is ticked, one holding 1 is cleared.
    paintTick(row, grid_->TextMatrix(row, 7) == QLatin1String("0"));
    grid_->setCurrentCell(row, 0);
}

// Check1 decides the direction for the whole list, whatever the single rows hold. With it off and
// 2 of 5 bills ticked by Space, F3 ticks all 5 and sets it on; the next F3 clears all 5, including
// those ticked by hand.
void FrmDelmultidemandbill::MarkAllDemandBillsForDeletion()
{
    const bool on = !check1_->isChecked();
    for (int r = 1; r < grid_->Rows(); ++r)
        if (!grid_->TextMatrix(r, 1).isEmpty())
            paintTick(r, on);
    check1_->setChecked(on);
    if (grid_->Rows() > 1)
        grid_->setCurrentCell(1, 0);
}

void FrmDelmultidemandbill::DeleteMarkedDemandBills()
{
    if (!parts::deleteConfirmed(QString::fromLatin1(kMultiDemandBillDeleteMenuKey)))
        return;
    // Gathers the bill numbers before anything is deleted, so the deletion works from this list
    // and not from the grid.
    std::vector<qint64> ticked;
    for (int r = 1; r < grid_->Rows(); ++r)
        if (db::val(grid_->TextMatrix(r, 7)) > 0)
            ticked.push_back(qint64(db::val(grid_->TextMatrix(r, 1))));
    const BulkDeleteOutcome out = deleteDemandBills(common::Cnn(), ticked);
    // Held bills and an error are tested separately, since one run can bring both; the user then
    // gets two messages, the held bills first.
    if (!out.held.empty()) {
        QStringList nos;
        for (qint64 n : out.held)
            nos << QString::number(n);
        ui::Msg::information(QStringLiteral("Cannot Remove ! Bill Receipts Exists ???\rBill No. ") + nos.join(QStringLiteral(", ")));
    }
    if (!out.error.isEmpty())
        ui::Msg::error(QString::number(out.deleted.size()) + QStringLiteral(" Demand Bill(s) Deleted\rStopped: ") + out.error);
    // Runs after a full, a partial or a stopped deletion alike, so the grid shows what is stored
    // now; bills that were left come back unticked.
    ListDemandBillsForDeletion();
}

} // namespace raridi::fees
