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

enum Col { cName, cType, cQty, cRate, cMrp, cTax, cDisc, cAmount, cPno, cSno, cStock, kCols };

} // namespace

FrmOpstock::FrmOpstock(QWidget *parent) : QWidget(parent)
{
    build();
    ListOpeningStock();
}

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

    auto caption = [&](const QString &text, int left, int w) {
        auto *l = parts::label(this, QString(), text);
        parts::placeTw(l, left, 900, w, 240);
    };
    auto combo = [&](const QString &name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    const int top = 1140, h = 315;
    caption(QStringLiteral("TYPE"), 60, 900);
    combo4_ = combo(QStringLiteral("Combo4"));
    combo4_->addItem(QStringLiteral("Book"), 1);
    combo4_->addItem(QStringLiteral("Item"), 2);
    combo4_->setEditText(QString());
    parts::placeTw(combo4_, 60, top, 900, h);
    caption(QStringLiteral("Particulars"), 1000, 4200);
    combo1_ = combo(QStringLiteral("Combo1"));
    parts::placeTw(combo1_, 1000, top, 4200, h);
    command6_ = parts::button(this, QStringLiteral("Command6"), QStringLiteral("+"));
    command6_->setToolTip(QStringLiteral("Click Here To Add New Product"));
    parts::placeTw(command6_, 5220, top - 15, 375, h + 30);
    caption(QStringLiteral("STOCK TYPE"), 5640, 1500);
    combo3_ = combo(QStringLiteral("Combo3"));
    for (int i = 0; i < 3; ++i)
        combo3_->addItem(QString::fromLatin1(kStockTypeItems[i]), i + 1);
    combo3_->setEditText(QString());
    parts::placeTw(combo3_, 5640, top, 1500, h);
    auto box = [&](const QString &name, const QString &cap, int left, int w) {
        caption(cap, left, w);
        auto *b = parts::entryBox(this, name);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        parts::placeTw(b, left, top, w, h);
        return b;
    };
    text2_ = box(QStringLiteral("Text2"), QStringLiteral("Qty"), 7180, 800);
    text5_ = box(QStringLiteral("Text5"), QStringLiteral("P. Rate"), 8020, 1000);
    text25_ = box(QStringLiteral("Text25"), QStringLiteral("S. Rate"), 9060, 1000);
    text6_ = box(QStringLiteral("Text6"), QStringLiteral("Tax%"), 10100, 700);
    text7_ = box(QStringLiteral("Text7"), QStringLiteral("Disc%"), 10840, 700);
    text8_ = box(QStringLiteral("Text8"), QStringLiteral("Amount"), 11580, 1200);
    text8_->setFocusPolicy(Qt::ClickFocus);
    command1_ = parts::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 12840, top - 30, 780, h + 60);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 1620, width - 120, 4800);

    auto *label9 = parts::label(this, QStringLiteral("Label9"), QStringLiteral("No. Of Items : "));
    parts::placeTw(label9, 120, 6600, 1500, 300);
    label10_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(label10_, 1620, 6600, 1200, 300);
    command4_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command4_, width - 1700, 6540, 1575, 375);

    text1_ = parts::hiddenBox(this, QStringLiteral("Text1"));
    text10_ = parts::hiddenBox(this, QStringLiteral("Text10"));
    text12_ = parts::hiddenBox(this, QStringLiteral("Text12"));
    text13_ = parts::hiddenBox(this, QStringLiteral("Text13"));

    users::registerButtonRole(command6_, users::Role::QuickAdd);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({combo4_, combo1_, combo3_, text2_, text5_, text25_, text6_, text7_, command1_, command4_});
    for (QComboBox *c : {combo4_, combo1_, combo3_})
        keys_->setNavigation(c, ui::KeyRouter::EnterMoves);
    keys_->addField(command6_, ui::KeyRouter::NoMove);
    keys_->setButtons({command1_, command4_, command6_}, combo1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(combo4_, [this] { return common::MatchComboText(combo4_, text13_); });
    keys_->setValidator(combo1_, [this] { return common::MatchComboText(combo1_, text10_); });
    keys_->setValidator(combo3_, [this] { return common::MatchComboText(combo3_, text12_); });
    keys_->onKey(combo1_, Qt::Key_Return, [this] {
        if (combo1_->currentText().trimmed().isEmpty())
            command4_->setFocus(Qt::OtherFocusReason);
        else
            keys_->focusNext(combo1_);
    });
    // Enter in Disc% goes on to Ok (the amount is not a stop).
    for (QLineEdit *b : {text2_, text5_, text25_, text6_, text7_})
        common::installKeyFilter(b, common::FilterAmountKey);

    for (QLineEdit *b : {text2_, text5_, text6_, text7_})
        connect(b, &QLineEdit::textChanged, this, &FrmOpstock::recompute);
    connect(text10_, &QLineEdit::textChanged, this, &FrmOpstock::fillProductRates);
    // An emptied box names nothing any more: its code goes too (a line never keeps
    // a stock type or product the clerk took away).
    connect(combo1_, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            text10_->clear();
    });
    connect(combo3_, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            text12_->clear();
    });
    connect(command1_, &QPushButton::clicked, this, &FrmOpstock::AddOpeningStockLine);
    connect(command4_, &QPushButton::clicked, this, &FrmOpstock::rejectClicked);
    connect(command6_, &QPushButton::clicked, this, &FrmOpstock::quickAdd);

    for (QComboBox *c : {combo4_, combo1_, combo3_})
        c->installEventFilter(this);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);

    common::attachFocusHighlight(this);
    layoutGrid();
}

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
    const int widths[kCols] = {5600, 1600, 700, 900, 900, 700, 700, 1500, 1, 1, 1};
    for (int c = 0; c < kCols; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid_->setColWidth(c, widths[c]);
        if (c < cPno)
            grid_->setColAlignment(c, c <= cType ? 1 : 7);
        grid_->setColAlignmentFixed(c, 1);
    }
}

void FrmOpstock::appendLine(const OpeningLine &l)
{
    static_assert(kCols == 11);
    setGridRow(grid_, grid_->Rows(),
               {l.productName, l.stockTypeName, qtyText(l.qty), moneyText(l.purchaseRate), moneyText(l.mrp),
                percentText(l.taxPercent), percentText(l.discPercent), moneyText(l.amount),
                QString::number(l.product), QString::number(l.sno), QString::number(l.stockType)});
}

void FrmOpstock::updateCount()
{
    label10_->setText(QString::number(grid_->Rows() - 1));
}

void FrmOpstock::ListOpeningStock()
{
    std::vector<OpeningLine> lines = common::readOrNone(listOpeningStock);
    const QSignalBlocker quiet(grid_);
    layoutGrid();
    for (const OpeningLine &l : lines)
        appendLine(l);
    updateCount();
}

OpeningEntry FrmOpstock::entry() const
{
    return {combo1_->currentText(), text10_->text(), text12_->text(), text2_->text(), text5_->text(),
            text25_->text(),        text6_->text(),  text7_->text()};
}

void FrmOpstock::recompute()
{
    const OpeningFigures f = computeOpeningFigures(entry());
    text1_->setText(f.read ? moneyText(f.netRate) : QString());
    text8_->setText(f.read ? moneyText(f.amount) : QString());
}

void FrmOpstock::fillProductRates()
{
    showProductRates(text10_->text(), text5_, text6_, text7_);
}

void FrmOpstock::focusField(OpeningField f)
{
    ui::focusMapped(f, {{OpeningField::Product, combo1_}, {OpeningField::StockType, combo3_},
                        {OpeningField::Qty, text2_}, {OpeningField::PurchaseRate, text5_}, {OpeningField::Mrp, text25_},
                        {OpeningField::Tax, text6_}, {OpeningField::Disc, text7_}});
}

void FrmOpstock::AddOpeningStockLine()
{
    // The texts typed must name a product and a stock type of the lists.
    if (!common::MatchComboText(combo1_, text10_)) {
        focusField(OpeningField::Product);
        return;
    }
    if (!common::MatchComboText(combo3_, text12_)) {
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
    const OpeningOutcome out = addOpeningLine(common::Cnn(), entry());
    if (out.status == OpeningOutcome::Refused) {
        ui::Msg::information(out.refusal.message);
        focusField(out.refusal.focus);
        return;
    }
    if (out.status == OpeningOutcome::Failed) {
        ui::Msg::error(QStringLiteral("Opening Stock Not Saved:\r") + out.error);
        return;
    }
    appendLine(out.line);
    updateCount();
    // The type stays; the rest of the entry row empties.
    {
        // The product chosen again fills its rates again.
        const QSignalBlocker q1(text10_);
        combo1_->setEditText(QString());
        text10_->clear();
    }
    combo3_->setEditText(QString());
    for (QLineEdit *b : {text2_, text25_, text5_, text6_, text7_, text8_, text1_, text12_})
        b->clear();
    combo1_->setFocus(Qt::OtherFocusReason);
}

void FrmOpstock::RemoveOpeningStockLine()
{
    const int r = grid_->Row();
    if (r < 1 || r >= grid_->Rows())
        return;
    if (!users::checkFormRight(this, users::Role::Delete))
        return;
    if (!ui::Msg::question(QStringLiteral("Remove  !!!\rAre you Sure ?")))
        return;
    const qint64 sno = grid_->TextMatrix(r, cSno).toLongLong();
    const OpeningOutcome out = removeOpeningLine(common::Cnn(), sno);
    if (out.status != OpeningOutcome::Done) {
        ui::Msg::error(QStringLiteral("Opening Stock Not Removed:\r") + out.error);
        return;
    }
    grid_->RemoveItem(r);
    updateCount();
    // The line's own values back into the entry row, ready to be added again.
    const OpeningLine &l = out.line;
    text10_->setText(QString::number(l.product));
    combo1_->setEditText(l.productName);
    if (l.stockType >= 1 && l.stockType <= 3)
        combo3_->setEditText(QString::fromLatin1(kStockTypeItems[l.stockType - 1]));
    text12_->setText(QString::number(l.stockType));
    text2_->setText(qtyText(l.qty));
    text5_->setText(moneyText(l.purchaseRate));
    text25_->setText(moneyText(l.mrp));
    text6_->setText(percentText(l.taxPercent));
    text7_->setText(percentText(l.discPercent));
    recompute();
    text2_->setFocus(Qt::OtherFocusReason);
}

void FrmOpstock::quickAdd()
{
    if (!ui::quickAddAllowed(true))
        return;
    QString name;
    if (combo4_->currentText() == QLatin1String("Book")) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("book");
        r.parent = window();
        name = ui::runQuickAddWindow(r);
    } else {
        name = RunProductMaster(window(), true);
    }
    common::RefreshComboFromTable(combo1_, QStringLiteral("Pname"), QStringLiteral("Pno1"), QStringLiteral("Product"));
    if (!name.trimmed().isEmpty()) {
        combo1_->setEditText(name.trimmed());
        common::MatchComboText(combo1_, text10_);
    }
    combo1_->setFocus(Qt::OtherFocusReason);
}

void FrmOpstock::rejectClicked()
{
    rejectScreen(this);
}

void FrmOpstock::closeEvent(QCloseEvent *event)
{
    common::ClearActiveControlHighlight();
    event->accept();
}

bool FrmOpstock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == combo1_)
            common::RefreshComboFromTable(combo1_, QStringLiteral("Pname"), QStringLiteral("Pno1"),
                                          QStringLiteral("Product"));
        if (watched == combo4_ && combo4_->currentText().isEmpty()
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            common::DropDownCombo(combo4_);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        const bool ctrlA = e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier);
        if (watched == combo1_ && ctrlA) {
            if (grid_->Rows() > 1) {
                grid_->setCurrentCell(1, 0);
                grid_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        if (watched == combo1_ && !e->text().isEmpty() && e->text().at(0).isLower() && !(e->modifiers() & Qt::ControlModifier)) {
            combo1_->lineEdit()->insert(e->text().toUpper());
            return true;
        }
        if (watched == grid_) {
            if (ctrlA) {
                combo1_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (e->key() == Qt::Key_Escape) {
                command4_->setFocus(Qt::OtherFocusReason);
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
        if (r >= 1)
            grid_->setCurrentCell(r, std::max(grid_->Col(), 0));
        RemoveOpeningStockLine();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::stock
