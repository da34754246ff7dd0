/*
 * Runs the opening stock screen: an entry row whose Ok stores a line at once, above a grid of the
 * stored lines. The lists keep the code of the row they name in hidden boxes, and the checks and
 * the store call read those codes and texts through entry(). A change of the hidden product code
 * fills in the product's rates, and a change of a figure works out the amount and the net rate
 * again. Stored lines reach the grid through appendLine, which also keeps the stamp that a later
 * removal hands back. Removing a line puts its values into the entry row, so a correction is a
 * removal followed by Ok.
 */
#include "stock/FrmOpstock.h"

#include "common/AppState.h"
#include "common/Combo.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/MasterWindowParts.h"
#include "stock/FrmProductmaster.h"
#include "stock/ModProductmaster.h"
#include "stock/NetRate.h"
#include "stock/common/StockScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace raridi::stock {

namespace parts = masters::parts;

namespace {

// The stock type box's items and their codes.
const char *const kStockTypeItems[] = {"For Sale", "For Library", "For Others"};

// The grid's columns in order; the headings and widths in layoutGrid and the cells in appendLine
// are listed by position and must follow it. The columns from cPno on carry the product number,
// the line number and the stock type code, and removal finds its line through cSno.
enum Col { cName, cType, cQty, cRate, cMrp, cTax, cDisc, cAmount, cPno, cSno, cStock, kCols };

} // namespace

// The controls come first, because ListOpeningStock writes to the grid and the count label that
// build() makes.
FrmOpstock::FrmOpstock(QWidget *parent) : QWidget(parent)
{
    build();
    ListOpeningStock();
}

// Makes the controls, then the key routing, then the signal connections and event filters, since
// each later part takes pointers made by an earlier one. The grid's headings are laid out last.
void FrmOpstock::build()
{
    setObjectName(QStringLiteral("FrmOpstock"));
    setWindowTitle(QStringLiteral("  Opening Stock"));
    const int width = 13740;
    setupStockForm(this, width, 7140);

    QWidget *band = titleBand(this, width, 796);
    bandWords(band, QStringLiteral("background-color: rgb(170, 182, 208); color: black; font-weight: bold;"),
              {QStringLiteral("Opening"), 90}, {QStringLiteral("Stock"), 400});
    bandTitle(band, QStringLiteral("Label1"), QStringLiteral("Opening Stock Entry / Modify"), 1500, 150, width - 1700,
              500);

    // Captions start at 900 and are 240 high, so they end at 1140, where the boxes of the entry
    // row begin.
    auto caption = [&](const QString &text, int left, int w) {
        auto *l = parts::label(this, QString(), text);
        parts::placeTw(l, left, 900, w, 240);
    };
    // The lists can be typed into; NoInsert keeps Enter from adding a typed text as a new item,
    // which Qt would otherwise do.
    auto combo = [&](const QString &name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    const int top = 1140, h = 315;
    caption(QStringLiteral("TYPE"), 60, 900);
    row_.type.list = combo(QStringLiteral("Combo4"));
    row_.type.list->addItem(QStringLiteral("Book"), 1);
    row_.type.list->addItem(QStringLiteral("Item"), 2);
    // Qt makes the first item added to an empty list the current one, so the box would open
    // showing "Book". The text is blanked to leave the choice to the clerk, and the drop-down on
    // entry in eventFilter also depends on an empty text.
    row_.type.list->setEditText(QString());
    parts::placeTw(row_.type.list, 60, top, 900, h);
    caption(QStringLiteral("Particulars"), 1000, 4200);
    row_.product.list = combo(QStringLiteral("Combo1"));
    parts::placeTw(row_.product.list, 1000, top, 4200, h);
    auto *quickAddButton = parts::button(this, QStringLiteral("Command6"), QStringLiteral("+"));
    quickAddButton->setToolTip(QStringLiteral("Click Here To Add New Product"));
    parts::placeTw(quickAddButton, 5220, top - 15, 375, h + 30);
    caption(QStringLiteral("STOCK TYPE"), 5640, 1500);
    row_.stockType.list = combo(QStringLiteral("Combo3"));
    // The item data is the stock type code, one more than the index: "For Library" at index 1 has
    // code 2. RemoveOpeningStockLine turns it back by subtracting 1.
    for (int i = 0; i < 3; ++i)
        row_.stockType.list->addItem(QString::fromLatin1(kStockTypeItems[i]), i + 1);
    row_.stockType.list->setEditText(QString());
    parts::placeTw(row_.stockType.list, 5640, top, 1500, h);
    auto box = [&](const QString &name, const QString &cap, int left, int w) {
        caption(cap, left, w);
        auto *b = parts::entryBox(this, name);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        parts::placeTw(b, left, top, w, h);
        return b;
    };
    row_.typed.qty = box(QStringLiteral("Text2"), QStringLiteral("Qty"), 7180, 800);
    row_.typed.purchaseRate = box(QStringLiteral("Text5"), QStringLiteral("P. Rate"), 8020, 1000);
    row_.typed.mrp = box(QStringLiteral("Text25"), QStringLiteral("S. Rate"), 9060, 1000);
    row_.typed.taxPercent = box(QStringLiteral("Text6"), QStringLiteral("Tax%"), 10100, 700);
    row_.typed.discPercent = box(QStringLiteral("Text7"), QStringLiteral("Disc%"), 10840, 700);
    row_.amount = box(QStringLiteral("Text8"), QStringLiteral("Amount"), 11580, 1200);
    // The amount is worked out, not asked for, so Tab passes it by; a click still reaches it.
    row_.amount->setFocusPolicy(Qt::ClickFocus);
    auto *ok = parts::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok, 12840, top - 30, 780, h + 60);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1620, width - 120, 4800);

    auto *label9 = parts::label(this, QStringLiteral("Label9"), QStringLiteral("No. Of Items : "));
    parts::placeTw(label9, 120, 6600, 1500, 300);
    count_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(count_, 1620, 6600, 1200, 300);
    reject_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(reject_, width - 1700, 6540, 1575, 375);

    // Hidden boxes, but not mere storage: the product number's textChanged signal is what fills
    // the rates, so writing to that box has effects.
    row_.netRate = parts::hiddenBox(this, QStringLiteral("Text1"));
    row_.product.code = parts::hiddenBox(this, QStringLiteral("Text10"));
    row_.stockType.code = parts::hiddenBox(this, QStringLiteral("Text12"));
    row_.type.code = parts::hiddenBox(this, QStringLiteral("Text13"));

    users::registerButtonRole(quickAddButton, users::Role::QuickAdd);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({row_.type.list, row_.product.list, row_.stockType.list, row_.typed.qty, row_.typed.purchaseRate,
                      row_.typed.mrp, row_.typed.taxPercent, row_.typed.discPercent, ok, reject_});
    for (QComboBox *c : {row_.type.list, row_.product.list, row_.stockType.list})
        keys_->setNavigation(c, ui::KeyRouter::EnterMoves);
    keys_->addField(quickAddButton, ui::KeyRouter::NoMove);
    keys_->setButtons({ok, reject_, quickAddButton}, row_.product.list);
    // Reject does not cause validation, so a half-typed product or stock type does not have to be
    // put right before leaving the screen.
    keys_->setCausesValidation(reject_, false);
    // Enter on Ok with the line blank goes on to Reject.
    keys_->setLineOk(ok, {row_.type.list, row_.product.list, row_.stockType.list, row_.typed.qty,
                          row_.typed.purchaseRate, row_.typed.mrp, row_.typed.taxPercent, row_.typed.discPercent},
                     reject_);
    keys_->setValidator(row_.type.list, [this] { return common::MatchComboTextOrSay(row_.type, QStringLiteral("Type")); });
    keys_->setValidator(row_.product.list,
                        [this] { return common::MatchComboTextOrSay(row_.product, QStringLiteral("Product")); });
    keys_->setValidator(row_.stockType.list,
                        [this] { return common::MatchComboTextOrSay(row_.stockType, QStringLiteral("Stock Type")); });
    // Enter over a blank product means that no more lines are to come, so it leads to Reject; with
    // a text it moves on along the entry row.
    keys_->onKey(row_.product.list, Qt::Key_Return, [this] {
        if (row_.product.list->currentText().trimmed().isEmpty())
            reject_->setFocus(Qt::OtherFocusReason);
        else
            keys_->focusNext(row_.product.list);
    });
    // Enter in Disc% goes on to Ok (the amount is not a stop).
    for (QLineEdit *b :
         {row_.typed.qty, row_.typed.purchaseRate, row_.typed.mrp, row_.typed.taxPercent, row_.typed.discPercent})
        common::installKeyFilter(b, common::FilterAmountKey);

    // S. Rate is not among these boxes: typing there does not start a new calculation of the
    // amount and net rate.
    for (QLineEdit *b : {row_.typed.qty, row_.typed.purchaseRate, row_.typed.taxPercent, row_.typed.discPercent})
        connect(b, &QLineEdit::textChanged, this, &FrmOpstock::recompute);
    // Fires whenever the number's text changes, whether from a match in the list, an emptied box
    // or a removed line put back. Code that writes this box must either want the product's rates
    // filled in or block the signal.
    connect(row_.product.code, &QLineEdit::textChanged, this, &FrmOpstock::fillProductRates);
    // An emptied box names nothing any more: its code goes too (a line never keeps
    // a stock type or product the clerk took away).
    connect(row_.product.list, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            row_.product.code->clear();
    });
    connect(row_.stockType.list, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            row_.stockType.code->clear();
    });
    connect(ok, &QPushButton::clicked, this, &FrmOpstock::AddOpeningStockLine);
    connect(reject_, &QPushButton::clicked, this, &FrmOpstock::rejectClicked);
    connect(quickAddButton, &QPushButton::clicked, this, &FrmOpstock::quickAdd);

    for (QComboBox *c : {row_.type.list, row_.product.list, row_.stockType.list})
        c->installEventFilter(this);
    // Tab does not stop at the grid; it is entered by a click or by Ctrl+A from the product box.
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);
    // Mouse events over the cells arrive at the viewport and key presses at the grid itself, so
    // both are watched.
    grid_->viewport()->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);

    common::attachFocusHighlight(this);
    layoutGrid();
}

// Empties the grid down to its heading row. It serves both the first layout and every reload, so
// the rows listed after it start at row 1.
void FrmOpstock::layoutGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(1);
    grid_->setCols(kCols);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    const char *headings[kCols] = {"Particulars", "Stock Type", "Qty", "P.Rate", "M.R.P", "Tax%",
                                   "Dis%",        "Amount",     "Pno1", "Sno",  "Stock"};
    // The last three columns are given a width of 1, which keeps their values in the row without
    // showing them to the clerk.
    const int widths[kCols] = {5600, 1600, 700, 900, 900, 700, 700, 1500, 1, 1, 1};
    for (int c = 0; c < kCols; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid_->setColWidth(c, widths[c]);
        // Particulars and Stock Type share one alignment and the figures from Qty to Amount
        // another; the carrying columns keep the default.
        if (c < cPno)
            grid_->setColAlignment(c, c <= cType ? 1 : 7);
        grid_->setColAlignmentFixed(c, 1);
    }
}

// Adds one stored line below the last row. Rows() counts the heading, so with an empty list it is
// 1 and the first line lands in row 1.
void FrmOpstock::appendLine(const OpeningLine &l)
{
    // Kept by line number, not by row, because removing a row moves the ones below it up.
    shownStamps_[l.sno] = l.stamp;
    // Stops the build when a column is added or dropped without looking at the cells below; it
    // does not notice a change in their order.
    static_assert(kCols == 11);
    setGridRow(grid_, grid_->Rows(),
               {l.productName, l.stockTypeName, qtyText(l.qty), moneyText(l.purchaseRate), moneyText(l.mrp),
                percentText(l.taxPercent), percentText(l.discPercent), moneyText(l.amount),
                QString::number(l.product), QString::number(l.sno), QString::number(l.stockType)});
}

// The heading row is not an item: a grid of 4 rows shows 3.
void FrmOpstock::updateCount()
{
    count_->setText(QString::number(grid_->Rows() - 1));
}

// Reads the stored lines and rebuilds the grid from them. Signals are held back while rows come
// and go, and the count is written once at the end.
void FrmOpstock::ListOpeningStock()
{
    std::vector<OpeningLine> lines = common::listOrNone(listOpeningStock);
    const QSignalBlocker quiet(grid_);
    layoutGrid();
    // The old stamps go before the new lines are added, so no stamp is left for a line that the
    // list no longer shows.
    shownStamps_.clear();
    for (const OpeningLine &l : lines)
        appendLine(l);
    updateCount();
}

// The entry row as typed, unconverted; reading the figures is left to the functions that take it.
// The values are matched to the struct by position. The product goes in by name and number, the
// stock type by its code alone, so the code must agree with the text before this is used for
// storing.
OpeningEntry FrmOpstock::entry() const
{
    return {row_.product.list->currentText(), row_.product.code->text(),       row_.stockType.code->text(),
            row_.typed.qty->text(),           row_.typed.purchaseRate->text(), row_.typed.mrp->text(),
            row_.typed.taxPercent->text(),    row_.typed.discPercent->text()};
}

// Shows the amount and the hidden net rate together. When the figures cannot be read both are
// blanked, so no result of earlier figures stays beside a half-typed one.
void FrmOpstock::recompute()
{
    const OpeningFigures f = computeOpeningFigures(entry());
    row_.netRate->setText(f.read ? moneyText(f.netRate) : QString());
    row_.amount->setText(f.read ? moneyText(f.amount) : QString());
}

// Writes the purchase rate, tax and discount of the product; S. Rate is not handed over and stays
// as it was. Anything the clerk typed in the other three before choosing the product may be
// replaced.
void FrmOpstock::fillProductRates()
{
    showProductRates(row_.product.code->text(), row_.typed.purchaseRate, row_.typed.taxPercent, row_.typed.discPercent);
}

// Turns the field named by a refusal into its box, so the checks need to know nothing about
// widgets.
void FrmOpstock::focusField(OpeningField f)
{
    ui::focusMapped(f, {{OpeningField::Product, row_.product.list},
                        {OpeningField::StockType, row_.stockType.list},
                        {OpeningField::Qty, row_.typed.qty},
                        {OpeningField::PurchaseRate, row_.typed.purchaseRate},
                        {OpeningField::Mrp, row_.typed.mrp},
                        {OpeningField::Tax, row_.typed.taxPercent},
                        {OpeningField::Disc, row_.typed.discPercent}});
}

// Stores the entry row as a new line. The names are matched first, since this brings the hidden
// codes into step with the texts, and entry() then passes those codes on. The right is asked after
// the checks and before anything is written. Each early return leaves the entry row as typed, for
// the clerk to correct.
void FrmOpstock::AddOpeningStockLine()
{
    // The texts typed must name a product and a stock type of the lists.
    if (!common::MatchComboTextOrSay(row_.product, QStringLiteral("Product"))) {
        focusField(OpeningField::Product);
        return;
    }
    if (!common::MatchComboTextOrSay(row_.stockType, QStringLiteral("Stock Type"))) {
        focusField(OpeningField::StockType);
        return;
    }
    if (auto refusal = checkOpeningEntry(entry())) {
        ui::Msg::information(refusal->message);
        focusField(refusal->focus);
        return;
    }
    if (!users::checkFormRight(this, users::Role::Entry))
        return;
    const ui::ReadWatch watch;
    const OpeningOutcome out = addOpeningLine(common::Cnn(), entry());
    // The store call can still refuse an entry that passed the check above; such a refusal names a
    // field and is handled the same way. A failure has no field to go to, so it is only told.
    if (out.status == OpeningOutcome::Refused) {
        ui::Msg::information(out.refusal.message);
        focusField(out.refusal.focus);
        return;
    }
    if (out.status == OpeningOutcome::Failed) {
        watch.tellFailure(QStringLiteral("Opening Stock Not Saved:"), QStringLiteral("Opening Stock Not Saved:\r") + out.error);
        return;
    }
    // The row is built from the line handed back, not from the typed texts, because it carries the
    // line number and stamp that a removal needs.
    appendLine(out.line);
    updateCount();
    // The type stays; the rest of the entry row empties.
    {
        // The product chosen again fills its rates again.
        const QSignalBlocker q1(row_.product.code);
        // Emptying this text runs the handler that clears the product number, so the block has to
        // be in place before it. The number must end up blank: setting a box to the text it
        // already holds sends no textChanged, and the same product chosen twice running would not
        // fill its rates.
        row_.product.list->setEditText(QString());
        row_.product.code->clear();
    }
    row_.stockType.list->setEditText(QString());
    // The amount and net rate come after the typed figures, because emptying a filled figure runs
    // recompute, which writes to both.
    for (QLineEdit *b : {row_.typed.qty, row_.typed.mrp, row_.typed.purchaseRate, row_.typed.taxPercent,
                         row_.typed.discPercent, row_.amount, row_.netRate, row_.stockType.code})
        b->clear();
    row_.product.list->setFocus(Qt::OtherFocusReason);
}

// Takes the grid's current line out of the stored stock and turns it back into an entry. The grid
// and the entry row are not touched until the removal is reported done, so a refused right, a "no"
// or a failure changes nothing on the screen.
void FrmOpstock::RemoveOpeningStockLine()
{
    const int r = grid_->Row();
    // Row 0 is the heading. With an empty list Rows() is 1, so no row number passes this test.
    if (r < 1 || r >= grid_->Rows())
        return;
    if (!users::checkFormRight(this, users::Role::Delete))
        return;
    if (!ui::Msg::question(QStringLiteral("Remove  !!!\rAre you Sure ?")))
        return;
    // The line is identified by the number in its carrying column. The stamp it was shown with
    // goes along, or no stamp when none was kept for that number.
    const qint64 sno = grid_->TextMatrix(r, cSno).toLongLong();
    const auto shown = shownStamps_.find(sno);
    const OpeningOutcome out =
        removeOpeningLine(common::Cnn(), sno, shown != shownStamps_.end() ? std::optional<qint64>(shown->second) : std::nullopt);
    if (out.status != OpeningOutcome::Done) {
        ui::Msg::error(QStringLiteral("Opening Stock Not Removed:\r") + out.error);
        return;
    }
    grid_->RemoveItem(r);
    updateCount();
    // The line's own values back into the entry row, ready to be added again.
    const OpeningLine &l = out.line;
    // The number is written before the figures: it sets off fillProductRates, which puts in the
    // product's present rates, and the line's own rates below must have the last word.
    row_.product.code->setText(QString::number(l.product));
    row_.product.list->setEditText(l.productName);
    // Code 2 gives index 1, "For Library". A code outside 1 to 3 has no item and would read beyond
    // the table.
    if (l.stockType >= 1 && l.stockType <= 3)
        row_.stockType.list->setEditText(QString::fromLatin1(kStockTypeItems[l.stockType - 1]));
    row_.stockType.code->setText(QString::number(l.stockType));
    row_.typed.qty->setText(qtyText(l.qty));
    row_.typed.purchaseRate->setText(moneyText(l.purchaseRate));
    row_.typed.mrp->setText(moneyText(l.mrp));
    row_.typed.taxPercent->setText(percentText(l.taxPercent));
    row_.typed.discPercent->setText(percentText(l.discPercent));
    // Called outright because a box that already held the same text sends no textChanged, so the
    // calculation cannot be left to the signals.
    recompute();
    row_.typed.qty->setFocus(Qt::OtherFocusReason);
}

// Adds a product without leaving the screen. Type "Book" opens the book window; another type, or
// none, opens the product master. Both give back the name saved.
void FrmOpstock::quickAdd()
{
    if (!ui::quickAddAllowed(true))
        return;
    QString name;
    if (row_.type.list->currentText() == QLatin1String("Book")) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("book");
        r.parent = window();
        name = ui::runQuickAddWindow(r);
    } else {
        name = RunProductMaster(window(), true);
    }
    // The list is read again before the name is taken, since a product added a moment ago is not
    // yet among its items.
    common::RefreshComboFromTable(row_.product.list, QStringLiteral("Pname"), QStringLiteral("Pno1"),
                                  QStringLiteral("Product"));
    // The refreshed list holds the products that are there; one deleted again in the
    // window is not taken.
    ui::takeQuickAddName(row_.product.list, name,
                         [this](const QString &) { return common::MatchComboText(row_.product); });
}

void FrmOpstock::rejectClicked()
{
    rejectScreen(this);
}

void FrmOpstock::closeEvent(QCloseEvent *event)
{
    // Drops the highlight before the window goes, so it does not stay tied to a control of a
    // closed screen.
    common::ClearActiveControlHighlight();
    event->accept();
}

// Handles what the key router does not: refreshing and opening lists on entry, capitals in the
// product box, and the grid's keys and double click. Returning true keeps the event from the
// widget.
bool FrmOpstock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Reading the products on every entry shows those added in other windows meanwhile.
        if (watched == row_.product.list)
            common::RefreshComboFromTable(row_.product.list, QStringLiteral("Pname"), QStringLiteral("Pno1"),
                                          QStringLiteral("Product"));
        // When a drop-down closes, Qt gives the focus back with the popup reason; without this
        // test a list closed with no choice would open again at once.
        if (watched == row_.type.list && row_.type.list->currentText().isEmpty()
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            common::DropDownComboOnEntry(row_.type.list);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        const bool ctrlA = e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier);
        // Ctrl+A moves between the product box and the first line of the grid. It is swallowed
        // even when there are no lines, so it never selects the box's text.
        if (watched == row_.product.list && ctrlA) {
            if (grid_->Rows() > 1) {
                grid_->setCurrentCell(1, 0);
                grid_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        // The capital is inserted at the cursor in place of the typed letter, "a" becoming "A";
        // returning true keeps the small one from being typed as well. Ctrl chords are let
        // through.
        if (watched == row_.product.list && !e->text().isEmpty() && e->text().at(0).isLower()
            && !(e->modifiers() & Qt::ControlModifier)) {
            row_.product.list->lineEdit()->insert(e->text().toUpper());
            return true;
        }
        if (watched == grid_) {
            if (ctrlA) {
                row_.product.list->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (e->key() == Qt::Key_Escape) {
                reject_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                RemoveOpeningStockLine();
                return true;
            }
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const int r = grid_->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        // RemoveOpeningStockLine works on the current row, so the row under the mouse is made
        // current first. The column is raised to at least 0 for a grid that has no current column
        // yet.
        if (r >= 1)
            grid_->setCurrentCell(r, std::max(grid_->Col(), 0));
        RemoveOpeningStockLine();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::stock
