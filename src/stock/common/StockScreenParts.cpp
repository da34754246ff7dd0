/*
 * Builds the widgets the stock screens have in common and runs the behaviour behind them: serials
 * held for this desktop, the arithmetic of the totals area and the routing of line grid events.
 * Positions and sizes are handed in as twips and applied through placeTw. A serial is reserved
 * into its box, with a second box recording the one held, and is released before another typed one
 * takes its place. In the totals area a box's textChanged starts the next computation, so the
 * order in which boxes are filled matters and a counter silences the chain while a header is
 * loaded.
 */
#include "stock/common/StockScreenParts.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"

#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/MasterWindowParts.h"
#include "stock/ModProductmaster.h"
#include "stock/NetRate.h"
#include "stock/purchase/InvoiceCore.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"
#include "ui/Units.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace raridi::stock {

namespace parts = masters::parts;

void setupStockForm(QWidget *form, int widthTw, int heightTw)
{
    parts::sizeTw(form, widthTw, heightTw);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    form->setPalette(pal);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // steel blue would not show when the form sits in another window.
    form->setAutoFillBackground(true);
}

QWidget *titleBand(QWidget *form, int widthTw, int heightTw)
{
    auto *band = new QWidget(form);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, Qt::black);
    band->setPalette(bp);
    parts::placeTw(band, 0, 0, widthTw, heightTw);
    return band;
}

QLabel *bandWord(QWidget *band, const QString &name, const QString &text, int top, const QString &style)
{
    auto *t = new QLabel(text, band);
    t->setObjectName(name);
    t->setStyleSheet(style);
    parts::placeTw(t, 120, top, 1200, 300);
    return t;
}

void bandWords(QWidget *band, const QString &style, const std::pair<QString, int> &first,
               const std::pair<QString, int> &second)
{
    bandWord(band, QStringLiteral("Text3"), first.first, first.second, style);
    bandWord(band, QStringLiteral("Text4"), second.first, second.second, style);
}

// A box whose figure the product lacks keeps its earlier text, so a caller moving from one product
// to another clears the boxes first if old rates must not remain. A code that reads as zero or
// less ends before any lookup.
void showProductRates(const QString &productCode, QLineEdit *rate, QLineEdit *tax, QLineEdit *disc)
{
    if (db::val(productCode) <= 0)
        return;
    std::optional<ProductRecord> p = common::readOrNone(findProduct, productCode);
    if (!p)
        return;
    if (p->purchaseRate)
        rate->setText(moneyText(*p->purchaseRate));
    if (p->taxPercent)
        tax->setText(percentText(*p->taxPercent));
    if (p->discPercent)
        disc->setText(percentText(*p->discPercent));
}

QLabel *bandTitle(QWidget *band, const QString &name, const QString &text, int left, int top, int width,
                  int height)
{
    auto *title = new QLabel(text, band);
    title->setObjectName(name);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: white;"));
    parts::placeTw(title, left, top, width, height);
    return title;
}

QLabel *captionAt(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = parts::label(parent, QString(), text);
    parts::placeTw(l, left, top, width, 240);
    return l;
}

QLineEdit *boxAt(QWidget *parent, const QString &name, int left, int top, int width, bool rightAligned)
{
    auto *b = parts::entryBox(parent, name);
    if (rightAligned)
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(b, left, top, width, 315);
    return b;
}

// The step of 1600 leaves a gap of 100 between buttons: from `left` 120 they start at 120, 1720,
// 3320 and so on.
void placeButtonRow(const QList<QPushButton *> &buttons, int left, int top)
{
    for (QPushButton *b : buttons) {
        parts::placeTw(b, left, top, 1500, 420);
        left += 1600;
    }
}

// Grid and search text are children of the frame, so hiding or showing the frame takes them along.
// Both are inset by 60 on each side: a width of 3000 gives them 2880.
PickPanel makePickPanel(QWidget *parent, const QString &frameName, const QString &gridName,
                        const QString &searchName, int left, int top, int width, int height, int gridHeight,
                        int searchTop)
{
    PickPanel p;
    p.frame = parts::frame(parent, frameName, QString());
    p.grid = new ui::FlexGrid(p.frame);
    p.grid->setObjectName(gridName);
    p.search = parts::label(p.frame, searchName, QString());
    p.search->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(p.frame, left, top, width, height);
    parts::placeTw(p.grid, 60, 120, width - 120, gridHeight);
    parts::placeTw(p.search, 60, searchTop, width - 120, 240);
    p.frame->hide();
    return p;
}

// Each row must hold at least as many cells as there are headings, and `widths` one entry per
// heading, as they are indexed without a check. Signals stay blocked throughout, so a handler of
// the grid's own signals sees neither the half-built grid nor the move to row 1.
void fillListGrid(ui::FlexGrid *grid, const ListColumns &cols, const std::vector<QStringList> &rows)
{
    const int n = int(cols.headings.size());
    const QSignalBlocker quiet(grid);
    grid->Clear();
    grid->setRows(0);
    grid->setCols(0);
    // One row for the headings and at least one below, so that row 1 exists to be made current: 0
    // rows give 2, 3 rows give 4.
    grid->setRows(int(std::max<size_t>(rows.size(), 1)) + 1);
    grid->setCols(n);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < n; ++c) {
        grid->setTextMatrix(0, c, cols.headings[c]);
        grid->setColWidth(c, cols.widths[c]);
        // `alignments` may be shorter than the headings; the columns past its end are treated like
        // -1.
        if (c < cols.alignments.size() && cols.alignments[c] >= 0)
            grid->setColAlignment(c, cols.alignments[c]);
        if (cols.headingsLeft)
            grid->setColAlignmentFixed(c, 1);
    }
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < n; ++c)
            grid->setTextMatrix(int(i) + 1, c, rows[i][c]);
    grid->setCurrentCell(1, 1);
}

void showPickPanel(QWidget *frame, ui::FlexGrid *grid)
{
    frame->show();
    // The frame is a sibling of the screen's other widgets and would otherwise open beneath those
    // created after it.
    frame->raise();
    parts::paintCurrentCell(grid, parts::kCellOrange);
    grid->setFocus(Qt::OtherFocusReason);
}

void layoutLineGrid(ui::FlexGrid *grid, const QStringList &headings, const QList<int> &widths, int lastShown,
                    int leftColumns)
{
    const int n = int(headings.size());
    const QSignalBlocker quiet(grid);
    grid->Clear();
    grid->setRows(1);
    grid->setCols(n);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < n; ++c) {
        grid->setTextMatrix(0, c, headings[c]);
        grid->setColWidth(c, widths[c]);
        if (c <= lastShown) {
            // With `leftColumns` 3 and `lastShown` 8, columns 0 to 2 get 1 and columns 3 to 8 get
            // 7; from 9 on only heading and width are set.
            grid->setColAlignment(c, c < leftColumns ? 1 : 7);
            grid->setColAlignmentFixed(c, 1);
        }
    }
}

void setGridRow(ui::FlexGrid *grid, int row, const QStringList &cells)
{
    // Only rows are added: writing row 5 into a grid of 3 rows makes it 6, with rows 3 and 4 left
    // blank. The columns must already be laid out.
    if (row >= grid->Rows())
        grid->setRows(row + 1);
    for (int c = 0; c < int(cells.size()); ++c)
        grid->setTextMatrix(row, c, cells[c]);
}

void attachSerialKeys(ui::KeyRouter *keys, QLineEdit *serialBox, const QString &table, QWidget *form)
{
    auto key = [serialBox, table, form](int code) {
        return [serialBox, table, form, code] {
            // Each key press works on its own copy of the code, so nothing the call does to `k`
            // carries over to the next press.
            int k = code;
            common::HandleRecordNumberKeys(k, serialBox, QStringLiteral("Sno"), table, form);
        };
    };
    keys->setRecordKeys(serialBox, key(45), key(33), key(34));
}

// An empty result does not say why; the callers here ask lastReservationFailure for that straight
// afterwards.
std::optional<qint64> reserveNextSerial(const QString &table)
{
    return common::ReserveNextNumber(QStringLiteral("Sno"), table);
}

// False covers two cases. After a failure other than NotRead the serial box keeps its text and
// nothing is left pending; after NotRead the box is emptied and a later attempt is registered.
bool offerNextSerial(const QString &table, QLineEdit *serialBox, QLineEdit *heldBox)
{
    if (const std::optional<qint64> n = reserveNextSerial(table)) {
        serialBox->setText(QString::number(*n));
        return true;
    }
    common::tellReservationFailure();
    if (common::lastReservationFailure() != common::ReservationFailure::NotRead)
        return false;
    // No serial in place of one that could not be read: not the invoice the box held
    // before (one just saved, or deleted), which the next Accept would take for it.
    serialBox->setText(QString());
    // The callback runs later, when this call's arguments are gone, so it holds its own copy of
    // the table name and a QPointer that turns null if the held box is destroyed first.
    ui::takeNumberAtAccept(serialBox, [table, heldBox = QPointer<QLineEdit>(heldBox)]() -> ui::NumberTaken {
        if (const std::optional<qint64> n = reserveNextSerial(table)) {
            if (heldBox)
                heldBox->setText(QString::number(*n)); // given up as the serial box moves on
            return {QString::number(*n), {}};
        }
        // The reason travels back in the result here and is not told on the spot; other failures
        // are told below and return an empty result.
        if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
            return {{}, common::lastReservationError()};
        common::tellReservationFailure();
        return {};
    });
    return false;
}

void holdTypedSerial(const QString &table, QLineEdit *serialBox, QLineEdit *heldBox)
{
    // The old serial is released first, while `heldBox` still names it.
    releaseHeldSerial(table, serialBox, heldBox);
    try {
        common::ReserveEnteredNumber(QStringLiteral("Sno"), table, serialBox);
    } catch (const std::exception &) {
    }
}

// Exceptions end here so that a failed release does not stop what follows it, such as the new
// reservation in holdTypedSerial.
void releaseHeldSerial(const QString &table, QLineEdit *serialBox, QLineEdit *heldBox)
{
    try {
        common::ReleaseReservedNumber(table, serialBox, heldBox);
    } catch (const std::exception &) {
    }
}

void showSerialIn(ui::MaskedDateEdit *date, QLineEdit *serialBox, const QString &serial,
                  const std::function<void()> &reload)
{
    // Set before the serial, so that loading the invoice can replace today's date with the stored
    // one.
    date->setText(Date::today().toString());
    // Setting a QLineEdit to the text it already holds emits no textChanged, so nothing would
    // load; `reload` stands in for the signal. With "25" in the box, a serial of " 25 " is trimmed
    // and takes this branch.
    if (serialBox->text() == serial.trimmed())
        reload();
    else
        serialBox->setText(serial.trimmed());
    serialBox->setFocus(Qt::OtherFocusReason);
}

bool confirmDelete(QWidget *form)
{
    // The question is asked only once the right is granted.
    return users::checkFormRight(form, users::Role::Delete) && parts::areYouSure(QStringLiteral("Delete"));
}

void rejectScreen(QWidget *form)
{
    parts::closeConfirmed([form] { ui::ScreenRegistry::closeScreen(form); });
}

// Call this once per area, since a second call would connect the boxes again. The lambdas hold
// `this`, so the area must live as long as `context`.
void InvoiceTotalsArea::attach(const TotalsBoxes &boxes, QObject *context)
{
    static_cast<TotalsBoxes &>(*this) = boxes;
    for (QLineEdit *b : {cashDiscountOn, cashPercent})
        QObject::connect(b, &QLineEdit::textChanged, context, [this] { recomputeCashDiscount(); });
    // `gross` is watched although recomputeTotals writes it. That computation takes nothing from
    // `gross`, so a repeated run arrives at the same text, which emits no further signal.
    for (QLineEdit *b : {total, productTax, productDiscount, cashDiscount, freight, otherAdj, gross})
        QObject::connect(b, &QLineEdit::textChanged, context, [this] { recomputeTotals(); });
}

void InvoiceTotalsArea::recomputeCashDiscount()
{
    if (quiet_)
        return;
    // The totals are not computed here; `cashDiscount` is among the boxes that attach connects to
    // recomputeTotals.
    setBoxText(cashDiscount, moneyText(cashDiscountOf(money(cashDiscountOn), number(cashPercent))));
}

void InvoiceTotalsArea::recomputeTotals()
{
    // While a header is being filled in, the boxes mix old and new figures; show calls this once
    // the Quiet scope has ended.
    if (quiet_)
        return;
    const InvoiceTotals t = computeInvoiceTotals(
        {money(total), money(productTax), money(productDiscount), money(cashDiscount), money(freight), money(otherAdj)});
    setBoxText(gross, moneyText(t.gross));
    setBoxText(payable, moneyText(t.payable));
    setBoxText(roundoff, moneyText(t.roundoff));
}

// Meant to run inside a Quiet scope: otherwise setting the base would compute a discount from the
// new base and the old percent. A null `percent` leaves that box as it is.
void InvoiceTotalsArea::showCharges(Money t, Money tax, Money disc, Money on, Money cash, Money freight_,
                                    Money other, const QString *percent)
{
    total->setText(moneyText(t));
    productTax->setText(moneyText(tax));
    productDiscount->setText(moneyText(disc));
    cashDiscountOn->setText(moneyText(on));
    if (percent)
        cashPercent->setText(*percent);
    cashDiscount->setText(moneyText(cash));
    freight->setText(moneyText(freight_));
    otherAdj->setText(moneyText(other));
}

// Must follow recomputeTotals, which writes the same two boxes. Neither is watched in attach, so
// these writes start no computation; `gross` keeps its computed figure.
void InvoiceTotalsArea::showStoredEnd(Money round, Money pay)
{
    // The stored rounding and payable stand as stored.
    roundoff->setText(moneyText(round));
    payable->setText(moneyText(pay));
}

// Gives a figure without any word on whether the text was a proper amount; refusedBox is the check
// for that and belongs before read.
Money InvoiceTotalsArea::money(const QLineEdit *b)
{
    return common::shownAmount(b->text());
}

double InvoiceTotalsArea::number(const QLineEdit *b)
{
    return common::shownQuantity(b->text());
}

// Amounts are checked before the percent, so if both freight and the percent are unreadable,
// freight is returned. Boxes that are null are skipped, and the product totals and computed boxes
// are not checked.
QLineEdit *InvoiceTotalsArea::refusedBox(QString *why) const
{
    for (QLineEdit *b : {cashDiscountOn, cashDiscount, freight, otherAdj})
        if (b && !common::readAmount(b->text(), why))
            return b;
    if (cashPercent && !common::readQuantity(cashPercent->text(), why))
        return cashPercent;
    return nullptr;
}

// Quantity 3 at rate 12.50 gives 37.50. The signal also fires when the program sets either box, so
// an amount that should stand as stored must be written after both.
void connectLineAmount(QObject *context, QLineEdit *qty, QLineEdit *rate, QLineEdit *amount)
{
    auto recompute = [qty, rate, amount] {
        setBoxText(amount, moneyText(lineAmount(common::shownQuantity(qty->text()), common::shownAmount(rate->text()), 0, 0)));
    };
    QObject::connect(qty, &QLineEdit::textChanged, context, recompute);
    QObject::connect(rate, &QLineEdit::textChanged, context, recompute);
}

// The event is only looked at, not consumed, so the caller's event filter still passes it on.
void formatBoxOnLeave(QObject *watched, QEvent *event, const QList<QLineEdit *> &percentBoxes,
                      const QList<QLineEdit *> &moneyBoxes)
{
    if (event->type() != QEvent::FocusOut)
        return;
    const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
        return;
    auto *b = qobject_cast<QLineEdit *>(watched);
    if (!b)
        return;
    // A text that is no number stays as typed, for the Ok or the save to refuse.
    if (percentBoxes.contains(b)) {
        if (const auto p = common::readQuantity(b->text()))
            setBoxText(b, percentText(*p));
    } else if (moneyBoxes.contains(b)) {
        if (const auto m = common::readAmount(b->text()))
            setBoxText(b, moneyText(*m));
    }
}

void focusFirstLineOr(ui::FlexGrid *grid, QWidget *otherwise)
{
    // Row 0 is the heading, so a grid without lines has one row.
    if (grid->Rows() > 1) {
        grid->setCurrentCell(1, 0);
        grid->setFocus(Qt::OtherFocusReason);
        parts::paintCurrentCell(grid, parts::kCellOrange);
    } else if (otherwise) {
        otherwise->setFocus(Qt::OtherFocusReason);
    }
}

// Key presses arrive at the grid itself but mouse events at its viewport, so the caller's event
// filter has to be installed on both.
bool routeLineGridEvent(QObject *watched, QEvent *event, ui::FlexGrid *grid, QWidget *itemBox,
                        QWidget *totalsBox, const std::function<void()> &takeBack)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        // Taken before the grid sees it, as Ctrl+A would otherwise select all cells in a Qt item
        // view.
        if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
            itemBox->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            totalsBox->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            takeBack();
            return true;
        }
    }
    if (watched == grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const int r = grid->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        // rowAt gives -1 below the last line and 0 on the heading; such a double-click is used up
        // without taking anything back.
        if (r < 1)
            return true;
        // The take-back works on the grid's current row, so the clicked line is made current
        // first. A negative column, when no cell is current, becomes 0.
        grid->setCurrentCell(r, std::max(grid->Col(), 0));
        takeBack();
        return true;
    }
    return false;
}

} // namespace raridi::stock
