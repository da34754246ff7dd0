/*
 * Lets the clerk divide the amount received for one receipt item over its fee heads and settle the
 * item's late fine, all in memory. The opener fills the window from a staged item or from the
 * database, runs it modally and hands back the item built on Accept. The amount box and the grid's
 * Adjust column are kept in step both ways: typing an amount spreads it over the rows, and typing
 * in a row sums the rows back into the box. Accept reads everything again from the boxes and the
 * grid, so these hold the state while the window is open.
 */
#include "fees/frmFeeheadAdjust.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "fees/ModSFeeReceipt.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

// The columns up to ColAdjust are for the clerk to see; those after it carry keys and are made one
// unit wide. ColFeeno is read back on Accept to identify the head, so the order here must match
// the headings and widths in SetFeeHeadAdjustGrid.
enum Col { ColName = 0, ColAmount, ColPaid, ColDues, ColAdjust, ColSno, ColTono, ColType, ColFeeno, ColCount };

} // namespace

FrmFeeheadAdjust::FrmFeeheadAdjust(QWidget *parent) : QDialog(parent)
{
    build();
}

void FrmFeeheadAdjust::build()
{
    parts::steelBlueForm(this, QStringLiteral("frmFeeheadAdjust"), QStringLiteral("  Fee Head Adjust"), 10200, 6600);

    auto *item = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(item, 60, 60, 10080, 1500);
    auto label = [](QWidget *p, const char *text, int l, int t, int w = 1300) {
        parts::placeTw(parts::label(p, QString(), QString::fromLatin1(text)), l, t, w, 315);
    };
    auto box = [](QWidget *p, const char *name, int l, int t, bool typed) {
        QLineEdit *b = parts::entryBox(p, QString::fromLatin1(name));
        parts::placeTw(b, l, t, 1600, 315);
        // A box that is not typed in takes focus by mouse only, so its text can be selected and
        // copied while Tab passes it by.
        if (!typed) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::ClickFocus);
        }
        b->setAlignment(Qt::AlignRight);
        return b;
    };
    label(item, "Bill No.", 120, 150);
    text1_ = box(item, "Text1", 1450, 150, false);
    text1_->setAlignment(Qt::AlignLeft);
    label(item, "Bill Amount", 3500, 150);
    text3_ = box(item, "Text3", 4830, 150, false);
    label(item, "Dues Amount", 120, 570);
    text5_ = box(item, "Text5", 1450, 570, false);
    label(item, "Paid Amount", 3500, 570);
    text4_ = box(item, "Text4", 4830, 570, false);
    label(item, "Adjust Amount", 120, 990);
    text6_ = box(item, "Text6", 1450, 990, true);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1620, 10080, 2700);

    frame3_ = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(frame3_, 60, 4380, 10080, 1000);
    const char *heads[7] = {"Due Date", "Due Days", "Late Fine@", "For Days", "L. Fine Amt", "Excuse Amt", "Paid Amt"};
    // The step of 1420 matches the left edges of the boxes below: the fourth heading, i = 3,
    // stands at 120 + 3 x 1420 = 4380, where Text14 is placed.
    for (int i = 0; i < 7; ++i)
        label(frame3_, heads[i], 120 + i * 1420, 150, 1400);
    mask2_ = new ui::MaskedDateEdit(frame3_);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    mask2_->setFocusPolicy(Qt::ClickFocus);
    parts::placeTw(mask2_, 120, 500, 1350, 315);
    text12_ = box(frame3_, "Text12", 1540, 500, false);
    text13_ = box(frame3_, "Text13", 2960, 500, false);
    text14_ = box(frame3_, "Text14", 4380, 500, false);
    text15_ = box(frame3_, "Text15", 5800, 500, true);
    text16_ = box(frame3_, "Text16", 7220, 500, true);
    text17_ = box(frame3_, "Text17", 8640, 500, true);
    // box() makes every box 1600 wide, which is more than the 1420 step of this row, so they are
    // narrowed to 1350 to keep neighbours from overlapping.
    for (QLineEdit *b : {text12_, text13_, text14_, text15_, text16_, text17_})
        b->resize(ui::twipsToPixelsX(1350, b), b->height());
    // Stays hidden until lateFineChanged finds a fine above zero.
    frame3_->hide();

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 5440, 10080, 800);
    command1_ = parts::button(buttons, QStringLiteral("Command1"), QStringLiteral("&Accept"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command1_, 3000, 200, 1500, 375);
    parts::placeTw(command4_, 5200, 200, 1500, 375);

    // These boxes hold state and are not shown: Text18 keeps the late fine's account between
    // showLateFine and Accept, Text19 the way the window was closed ("0" accepted, "5" rejected).
    // Check1 is set while a grid cell is being typed in.
    parts::hiddenBoxes(this, {{&text18_, "Text18"}, {&text19_, "Text19"}});
    check1_ = parts::hiddenCheck(this, QStringLiteral("Check1"));

    for (QLineEdit *b : {text6_, text15_, text16_, text17_})
        common::installKeyFilter(b, &common::FilterAmountKey);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text6_, grid_, text15_, text16_, text17_, command1_, command4_});
    keys_->setButtons({command1_, command4_}, grid_);
    // Reject has to be reachable while a box still holds something that is not an amount, so going
    // to it does not run the validators.
    keys_->setCausesValidation(command4_, false);

    // textEdited fires for the clerk's typing but not for setText. That is what stops a loop: the
    // grid writes its sum into this box with setText, and with textChanged that sum would be
    // spread again over the heads the clerk is setting by hand.
    connect(text6_, &QLineEdit::textEdited, this, [this] { SpreadFeeHeadAdjustAmount(common::shownAmount(text6_->text())); });
    const std::pair<QLineEdit *, const char *> amountBoxes[] = {
        {text6_, "Adjust Amount"}, {text15_, "L. Fine Amt"}, {text16_, "Excuse Amt"}, {text17_, "Paid Amt"}};
    for (const auto &[b, caption] : amountBoxes)
        keys_->setValidator(b, [b, caption] { return common::acceptAmountBox(b, QString::fromLatin1(caption)); });
    // textChanged also fires for setText, so filling these boxes from code recalculates the paid
    // amount as well. showLateFine has to allow for that.
    connect(text15_, &QLineEdit::textChanged, this, [this] { lateFineChanged(); });
    connect(text16_, &QLineEdit::textChanged, this,
            [this] { text17_->setText((common::shownAmount(text15_->text()) - common::shownAmount(text16_->text())).toString()); });

    connect(grid_, &ui::FlexGrid::KeyPress, this, [this](int k) { gridKey(k); });
    connect(grid_, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (grid_->Col() != ColAdjust || grid_->Row() < 1)
            return;
        if (key == Qt::Key_Delete) {
            grid_->setTextMatrix(grid_->Row(), ColAdjust, QString());
            text6_->setText(SumFeeHeadAdjust());
        }
    });
    // Runs when a cell becomes the current one: it ends the typing in the old cell, checks that
    // cell, then colours the new one.
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this] {
        check1_->setChecked(false);
        // The Adjust cell just left is checked against its dues; the clerk goes back to it.
        if (!checking_ && lastCol_ == ColAdjust && lastRow_ >= 1 && lastRow_ < grid_->Rows()
            && (grid_->Row() != lastRow_ || grid_->Col() != lastCol_)) {
            const int row = lastRow_;
            // A readable amount is written back in the form Money gives it before it is compared;
            // an unreadable one stays as typed, so the clerk sees what was refused.
            if (const auto typed = common::readAmount(grid_->TextMatrix(row, ColAdjust)))
                grid_->setTextMatrix(row, ColAdjust, typed->toString());
            if (!checkCell(row, true)) {
                // Moving back can bring this handler up again. checking_ keeps that second run
                // from checking the cell and showing the message once more.
                checking_ = true;
                grid_->setRow(row);
                grid_->setCol(ColAdjust);
                checking_ = false;
            }
        }
        if (grid_->Row() >= 1)
            paintCell(grid_->Row(), grid_->Col(), true);
        // Taken from the grid and not from the cell first entered, so after a move back the
        // refused cell is remembered and is checked again at the next attempt to leave it.
        lastRow_ = grid_->Row();
        lastCol_ = grid_->Col();
    });
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] {
        if (grid_->Row() >= 1)
            paintCell(grid_->Row(), grid_->Col(), false);
    });
    // After coming back to the grid, the first key starts the cell afresh instead of adding to the
    // old text.
    connect(grid_, &ui::FlexGrid::LostFocus, this, [this] { check1_->setChecked(false); });
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Accept")))
            SaveFeeHeadAdjust();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        // result_ is not touched on this path, so nothing typed in the window reaches the caller.
        if (parts::areYouSure(QStringLiteral("Reject"))) {
            text19_->setText(QStringLiteral("5"));
            reject();
        }
    });
    common::attachFocusHighlight(this);
    users::registerButtonRole(command1_, users::Role::Save);
    SetFeeHeadAdjustGrid();
}

// Empties the grid down to its heading row. It runs at the end of build and again at the start of
// fill, so rows from an earlier fill do not remain. Signals are blocked because the cell handlers
// would otherwise run on a half-built grid.
void FrmFeeheadAdjust::SetFeeHeadAdjustGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(ColCount);
    const char *headings[ColCount] = {"Fee Name", "Amount", "Paid", "Dues", "Adjust", "Sno", "Tono", "Type", "Feeno"};
    const int widths[ColCount] = {3000, 1200, 1200, 1200, 1200, 1, 1, 1, 1};
    for (int c = 0; c < ColCount; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignmentFixed(c, 1);
        if (c <= ColAdjust)
            grid_->setColAlignment(c, c <= ColAmount ? 1 : 7);
    }
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    // Two rows stand while the heading row is fixed; cutting back to one makes addHeadRow put the
    // first head in row 1.
    grid_->setRows(1);
}

// Appends one head below the last row. The key columns come from request_, so fill must store the
// request before it adds rows.
void FrmFeeheadAdjust::addHeadRow(const ItemHead &h)
{
    const QSignalBlocker quiet(grid_);
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    grid_->setTextMatrix(r, ColName, h.name);
    grid_->setTextMatrix(r, ColAmount, h.gross.toString());
    grid_->setTextMatrix(r, ColPaid, h.paid.toString());
    grid_->setTextMatrix(r, ColDues, h.dues.toString());
    grid_->setTextMatrix(r, ColAdjust, h.adjust.toString());
    grid_->setTextMatrix(r, ColSno, QString::number(request_.receiptNo));
    grid_->setTextMatrix(r, ColTono, QString::number(request_.item.number));
    grid_->setTextMatrix(r, ColType, request_.item.type);
    grid_->setTextMatrix(r, ColFeeno, QString::number(h.feeHead));
}

// Loads the window in one of two ways. Heads staged earlier are shown exactly as they were left,
// with their amount and fine. Otherwise the heads are read from the item's source and the
// requested amount is spread over them. The grid is filled before the focus rules at the end,
// which depend on whether it has rows.
void FrmFeeheadAdjust::fill(const FeeHeadAdjustRequest &request, db::Connection &cnn)
{
    request_ = request;
    SetFeeHeadAdjustGrid();
    text1_->setText(QString::number(request.item.number));
    text3_->setText(request.item.gross.toString());
    text4_->setText(request.item.paid.toString());
    text5_->setText(request.item.dues.toString());
    // A staged item without heads takes the other branch: its heads are read and spread afresh,
    // but its staged late fine is still preferred to the computed one.
    if (request.staged && !request.staged->heads.empty()) {
        text6_->setText(request.staged->adjust.toString());
        for (const ItemHead &h : request.staged->heads)
            addHeadRow(h);
        showLateFine(request.staged->lateFine);
    } else {
        text6_->setText(request.amount.toString());
        std::vector<ItemHead> heads;
        common::readOrNone([&](db::Connection &) {
            heads = SourceItemHeads(cnn, {request.item.type, request.item.number, request.admissionNo, request.account});
        });
        // The fees:: is needed: inside this class the plain name finds the member function with
        // one parameter, which hides the free function. The free one writes each head's share into
        // its adjust field.
        fees::SpreadFeeHeadAdjustAmount(heads, request.amount);
        for (const ItemHead &h : heads)
            addHeadRow(h);
        std::optional<ItemLateFine> fine;
        common::readOrNone([&](db::Connection &) {
            fine = ComputeItemLateFine(cnn, request.item.type, request.item.number, request.admissionNo, request.receiptDate);
        });
        // What was already staged wins over a new calculation, so an excuse or a part payment
        // entered before is not lost. With neither, the fine boxes are left alone and the frame
        // stays hidden.
        if (request.staged)
            showLateFine(request.staged->lateFine);
        else if (fine)
            showLateFine(*fine);
    }
    if (grid_->Rows() > 1) {
        const QSignalBlocker quiet(grid_);
        grid_->setRow(1);
        grid_->setCol(ColAdjust);
        // With signals blocked EnterCell does not set these, so they are set by hand. Otherwise
        // the first Adjust cell could be left without its check.
        lastRow_ = 1;
        lastCol_ = ColAdjust;
        keys_->setNavigation(grid_, ui::KeyRouter::EnterAndUp);
        grid_->setFocusPolicy(Qt::StrongFocus);
    } else {
        // An empty grid has no cell to type in, so it is taken out of the focus order.
        grid_->setFocusPolicy(Qt::NoFocus);
    }
    text6_->setFocus(Qt::OtherFocusReason);
    // With the text selected, the first key replaces the proposed amount.
    text6_->selectAll();
}

// Puts a late fine into the boxes. Writing Text15 and Text16 sets off their handlers, which
// recalculate Text17, so the order of the steps below matters.
void FrmFeeheadAdjust::showLateFine(const ItemLateFine &f)
{
    if (!f.dueDate.isNull())
        mask2_->setText(f.dueDate.toString());
    text18_->setText(QString::number(f.account));
    text12_->setText(QString::number(f.dueDays));
    text13_->setText(f.rate.toString());
    if (!f.period.isEmpty())
        text14_->setText(f.period);
    // Without a fine or a payment the boxes are emptied and not filled with zeros, which also
    // makes lateFineChanged hide the frame.
    if (f.amount > Money() || f.paid > Money()) {
        text15_->setText(f.amount.toString());
        text16_->setText(f.excuse.toString());
        text17_->setText(f.paid.toString());
    } else {
        text15_->clear();
        text16_->clear();
        text17_->clear();
    }
    // Called directly too, because Qt sends no textChanged when the new text equals the old, and
    // the frame must still be shown or hidden.
    lateFineChanged();
    // The call above has set the paid amount to fine less excuse, so the real one is put back.
    // With a fine of 50, an excuse of 10 and 25 paid, Text17 would show 40 without this line.
    text17_->setText(f.amount > Money() || f.paid > Money() ? f.paid.toString() : QString());
}

// Proposes the full remainder as paid: a fine of 100 with 30 excused gives 70. Any change of the
// fine or the excuse overwrites a paid amount typed before. The frame is hidden at a fine of zero
// or less, but Accept reads its boxes even then.
void FrmFeeheadAdjust::lateFineChanged()
{
    frame3_->setVisible(common::shownAmount(text15_->text()) > Money());
    text17_->setText((common::shownAmount(text15_->text()) - common::shownAmount(text16_->text())).toString());
    // Two empty boxes mean no fine at all, so the paid box is emptied too and does not show a
    // zero.
    if (text15_->text().isEmpty() && text16_->text().isEmpty())
        text17_->clear();
}

// Spreads the amount over the rows again at every edit of the amount box, replacing whatever stood
// in the Adjust column. The heads are rebuilt with their dues alone, which is all the spreading
// gets to work with. The result goes back by position, heads[r - 1] to row r, so the list must
// keep the order of the rows.
void FrmFeeheadAdjust::SpreadFeeHeadAdjustAmount(Money amount)
{
    std::vector<ItemHead> heads;
    for (int r = 1; r < grid_->Rows(); ++r) {
        ItemHead h;
        h.dues = common::shownAmount(grid_->TextMatrix(r, ColDues));
        heads.push_back(h);
    }
    fees::SpreadFeeHeadAdjustAmount(heads, amount);
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->setTextMatrix(r, ColAdjust, heads[size_t(r - 1)].adjust.toString());
}

// Row 0 is the heading, so the sum starts at row 1; a grid without heads gives the text of a zero
// amount.
QString FrmFeeheadAdjust::SumFeeHeadAdjust() const
{
    Money total;
    for (int r = 1; r < grid_->Rows(); ++r)
        total += common::shownAmount(grid_->TextMatrix(r, ColAdjust));
    return total.toString();
}

// Edits the Adjust cell directly, since the keys arrive here as character codes. After each
// accepted key the sum goes into the amount box, so the two agree while the clerk works in the
// grid.
void FrmFeeheadAdjust::gridKey(int keyAscii)
{
    int key = keyAscii;
    common::FilterAmountKey(key);
    // The filter works on the copy, and a key it turned into 0 ends here. Enter (13) changes no
    // text either.
    if (grid_->Col() != ColAdjust || grid_->Row() < 1 || key == 0 || key == 13)
        return;
    const int r = grid_->Row();
    // Backspace (8) takes off the last character: "250" becomes "25".
    if (key == 8) {
        const QString t = grid_->TextMatrix(r, ColAdjust).trimmed();
        if (!t.isEmpty())
            grid_->setTextMatrix(r, ColAdjust, t.left(t.size() - 1));
    } else {
        const QString ch{QChar(key)};
        // The first key in a cell replaces its content and the following ones are added. On a cell
        // showing 250, the keys 7 and 5 give "7" and then "75".
        if (!check1_->isChecked()) {
            grid_->setTextMatrix(r, ColAdjust, ch);
            check1_->setChecked(true);
        } else {
            grid_->setTextMatrix(r, ColAdjust, grid_->TextMatrix(r, ColAdjust) + ch);
        }
    }
    text6_->setText(SumFeeHeadAdjust());
}

// A cell passes when it reads as an amount and is not above the row's dues: with dues of 300, 300
// passes and 301 does not. With tell false it stays silent, for Accept, which words its own
// messages.
bool FrmFeeheadAdjust::checkCell(int row, bool tell)
{
    QString why;
    if (!common::readAmount(grid_->TextMatrix(row, ColAdjust), &why)) {
        if (tell)
            ui::Msg::information(why);
        return false;
    }
    const Money dues = common::shownAmount(grid_->TextMatrix(row, ColDues));
    if (common::shownAmount(grid_->TextMatrix(row, ColAdjust)) > dues) {
        if (tell)
            ui::Msg::information(QStringLiteral("Adjust Amount Cannot Be More Than ") + dues.toString() + QStringLiteral(" ???"));
        return false;
    }
    return true;
}

// The grid colours its current cell, so the position is moved to the wanted cell and put back
// afterwards. Signals must be blocked meanwhile, because the enter and leave handlers call this
// method themselves. The range check lets callers pass a cell that is no longer in the grid.
void FrmFeeheadAdjust::paintCell(int row, int col, bool current)
{
    if (row < 1 || row >= grid_->Rows() || col < 0 || col >= grid_->Cols())
        return;
    const QSignalBlocker quiet(grid_);
    const int r0 = grid_->Row(), c0 = grid_->Col();
    grid_->setRow(row);
    grid_->setCol(col);
    grid_->setCellBackColor(current ? ui::vbColor(parts::kCellOrange) : palette().color(QPalette::Base));
    grid_->setRow(r0);
    grid_->setCol(c0);
}

bool FrmFeeheadAdjust::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

// Checks the entry and builds the accepted item in result_. Every refusal shows its message, puts
// the focus where the correction belongs and returns with the window still open and result_
// unchanged. Readability is tested before any value is used, then the heads, their total, and last
// the late fine.
void FrmFeeheadAdjust::SaveFeeHeadAdjust()
{
    if (!users::checkRight(QString::fromLatin1(kMoneyReceiptMenuKey), users::Role::Entry))
        return;
    auto refuseAt = [this](const QString &msg, QWidget *focus) {
        ui::Msg::information(msg);
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    };
    // What the clerk typed must be amounts before anything is read from it.
    for (QLineEdit *b : {text6_, text15_, text16_, text17_}) {
        QString why;
        if (!common::readAmount(b->text(), &why))
            return refuseAt(why, b);
    }
    for (int r = 1; r < grid_->Rows(); ++r) {
        if (!checkCell(r, false)) {
            QString why;
            // checkCell fails for two reasons, and just the unreadable text is reported here. A
            // cell above its dues passes on to the loop below, which has the message for it.
            if (!common::readAmount(grid_->TextMatrix(r, ColAdjust), &why)) {
                checking_ = true;
                grid_->setRow(r);
                grid_->setCol(ColAdjust);
                checking_ = false;
                return refuseAt(why, grid_);
            }
        }
    }
    // Starts as a copy of the requested item, so whatever the window does not edit is handed back
    // as it came. Heads, amount and late fine are replaced.
    ReceiptItem out = request_.item;
    out.adjust = common::shownAmount(text6_->text());
    out.heads.clear();
    Money total;
    for (int r = 1; r < grid_->Rows(); ++r) {
        ItemHead h;
        h.feeHead = qint64(db::val(grid_->TextMatrix(r, ColFeeno)));
        h.name = grid_->TextMatrix(r, ColName);
        h.gross = common::shownAmount(grid_->TextMatrix(r, ColAmount));
        h.paid = common::shownAmount(grid_->TextMatrix(r, ColPaid));
        h.dues = common::shownAmount(grid_->TextMatrix(r, ColDues));
        h.adjust = common::shownAmount(grid_->TextMatrix(r, ColAdjust));
        if (h.adjust.isNegative() || out.adjust.isNegative()) {
            refuseAt(QStringLiteral("Adjust Amount Cannot Be Negative ???"), text6_);
            return;
        }
        if (h.adjust > h.dues) {
            checking_ = true;
            grid_->setRow(r);
            grid_->setCol(ColAdjust);
            checking_ = false;
            refuseAt(QStringLiteral("Adjust Amount Cannot Be More Than ") + h.dues.toString() + QStringLiteral(" ???"), grid_);
            return;
        }
        total += h.adjust;
        out.heads.push_back(h);
    }
    // The same test inside the loop is not reached when the grid has no heads, so it is repeated
    // here.
    if (out.adjust.isNegative()) {
        refuseAt(QStringLiteral("Adjust Amount Cannot Be Negative ???"), text6_);
        return;
    }
    // The match must be exact: heads of 300 and 200 are accepted with an amount of 500 and no
    // other. Without any heads the total is zero, so only a zero amount gets past this point.
    if (total != out.adjust) {
        refuseAt(QStringLiteral("Adjust Amount Must Equal Fee Head Total ???"), text6_);
        return;
    }
    // A zero amount clears the item: its heads and its late fine go with it.
    if (out.adjust.isZero()) {
        out.heads.clear();
        out.lateFine = ItemLateFine();
        result_ = out;
        text19_->setText(QStringLiteral("0"));
        accept();
        return;
    }
    // The reference writes straight into out. The fine is reset first, so nothing of the requested
    // item's old fine survives beside the values from the boxes.
    ItemLateFine &f = out.lateFine;
    f = ItemLateFine();
    f.dueDate = Date::parseOrNull(mask2_->Text());
    f.account = qint64(db::val(text18_->text()));
    f.dueDays = common::shownCount(text12_->text()); // written by the opener, never typed
    f.rate = common::shownAmount(text13_->text());
    f.period = text14_->text().trimmed();
    f.amount = common::shownAmount(text15_->text());
    f.excuse = common::shownAmount(text16_->text());
    f.paid = common::shownAmount(text17_->text());
    if (f.excuse > f.amount) {
        refuseAt(QStringLiteral("Excuse Amount Cannot Be More Than Late Fine ???"), text16_);
        return;
    }
    if (f.amount.isNegative() || f.excuse.isNegative() || f.paid.isNegative()) {
        refuseAt(QStringLiteral("Late Fine Cannot Be Negative ???"), text15_);
        return;
    }
    // A paid amount above the remainder is lowered without a message: a fine of 100 with 30
    // excused and 90 typed gives 70, while 50 typed stays 50. The checks above have ensured that
    // the remainder is not negative.
    if (f.paid > f.amount - f.excuse)
        f.paid = f.amount - f.excuse;
    // Only the heads that receive money are kept with the item.
    std::vector<ItemHead> kept;
    for (const ItemHead &h : out.heads)
        if (h.adjust > Money())
            kept.push_back(h);
    out.heads = kept;
    result_ = out;
    text19_->setText(QStringLiteral("0"));
    accept();
}

// exec() blocks until the window closes, and the result is copied out before the window, a local
// object, is destroyed. result_ is assigned just where Accept succeeds, so the caller can tell a
// rejected window by its empty result.
std::optional<ReceiptItem> OpenFeeHeadAdjust(QWidget *parent, const FeeHeadAdjustRequest &request)
{
    FrmFeeheadAdjust window(parent);
    window.fill(request, common::Cnn());
    window.exec();
    return window.result();
}

} // namespace raridi::fees
