/*
 * Opens and fills the stock list window. ChooseStockReport turns a pick into a StockList and hands
 * it to OpenStockList, which checks the rights, gets the window from ScreenRegistry and calls
 * showList. showList reads the rows anew on each call and rebuilds the grid from nothing, so
 * switching lists leaves no cells of the last one. Print and export read no data themselves: they
 * take what the grid and Label1 hold at that moment, so showList must have run first.
 */
#include "stock/FrmStockStatus.h"

#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "masters/MasterWindowParts.h"
#include "output/FrmRaridiRegister.h"
#include "output/TextPrint.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QVBoxLayout>

namespace raridi::stock {

namespace parts = masters::parts;

namespace {

bool mayPrint()
{
    return users::checkRight(QString::fromLatin1(kOpeningStockMenuKey), users::Role::Print);
}

} // namespace

FrmStockStatus::FrmStockStatus(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmStockStatus"));
    setWindowTitle(QStringLiteral("  Stock Status"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MenuBar"));
    QMenu *report = menu->addMenu(QStringLiteral("&Report"));
    report->setObjectName(QStringLiteral("mnuReport"));
    QAction *preview = report->addAction(QStringLiteral("Print"));
    preview->setObjectName(QStringLiteral("mnuPreview"));
    preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    preview->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    report->addSeparator();
    QAction *excel = report->addAction(QStringLiteral("Export To Excel"));
    excel->setObjectName(QStringLiteral("mnuexpexcel"));
    excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    excel->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    report->addSeparator();
    QAction *quitAction = report->addAction(QStringLiteral("&Quit"));
    quitAction->setObjectName(QStringLiteral("mnuQuit"));
    // A shortcut with WidgetWithChildrenShortcut works only while focus is in a widget that owns
    // the action or in one of its children. Adding both actions to the window lets Ctrl+P and
    // Ctrl+M work from the grid, not just from the menu.
    addActions({preview, excel});
    connect(preview, &QAction::triggered, this, &FrmStockStatus::print);
    connect(excel, &QAction::triggered, this, &FrmStockStatus::exportToExcel);
    connect(quitAction, &QAction::triggered, this, [this] { ui::ScreenRegistry::closeScreen(this); });
    v->setMenuBar(menu);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Picture1"));
    // A plain child widget does not paint its palette's Window colour unless this is set; the
    // white title would lose its black ground.
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, Qt::black);
    band->setPalette(bp);
    band->setFixedHeight(60);
    auto *h = new QHBoxLayout(band);
    auto *words = new QVBoxLayout;
    for (const auto &[name, text] : {std::pair{"Text3", "Raridi"}, std::pair{"Text4", "Stock"}}) {
        auto *t = new QLabel(QString::fromLatin1(text), band);
        t->setObjectName(QString::fromLatin1(name));
        t->setFixedWidth(90);
        t->setStyleSheet(QStringLiteral("background-color: rgb(170, 182, 208); color: black; font-weight: bold;"));
        words->addWidget(t);
    }
    h->addLayout(words);
    label1_ = new QLabel(band);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont tf = label1_->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    label1_->setFont(tf);
    label1_->setStyleSheet(QStringLiteral("color: white;"));
    h->addWidget(label1_, 1);
    auto *image = new QFrame(band);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFixedSize(40, 40);
    image->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 0);"));
    h->addWidget(image);
    v->addWidget(band);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grid_, 1);
    resize(960, 560);
    common::attachFocusHighlight(this);
}

void FrmStockStatus::showList(StockList list)
{
    StockListData d;
    // Set before the read, because a throwing readStockList leaves d untouched: the window then
    // shows the right title over an empty grid instead of the previous list's rows.
    d.title = stockListTitle(list);
    try {
        d = readStockList(common::Cnn(), list);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The stock could not be read:\r") + QString::fromUtf8(e.what()));
    }
    label1_->setText(d.title);
    const int cols = list == StockList::Items ? 4 : 10;
    // Holds back the grid's own signals until the method returns, so the refill and the
    // setCurrentCell below reach no listener half done.
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    // One heading row plus at least one body row, so that row 1 exists for setCurrentCell below.
    // 25 records give 26 rows; an empty or failed list gives 2, the second blank.
    grid_->setRows(int(std::max<size_t>(d.rows.size(), 1)) + 1);
    grid_->setCols(cols);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    for (size_t r = 0; r < d.rows.size(); ++r)
        for (int c = 0; c < cols && c < d.rows[r].size(); ++c)
            grid_->setTextMatrix(int(r) + 1, c, d.rows[r][c]);
    // Widths and right must have an entry for each heading, as they are indexed without a check.
    // After a failed read headings is empty, so the loop does not run.
    for (int c = 0; c < cols && c < d.headings.size(); ++c) {
        grid_->setTextMatrix(0, c, d.headings[c]);
        grid_->setColWidth(c, d.widths[size_t(c)]);
        grid_->setColAlignment(c, d.right[size_t(c)] ? 7 : 1);
        grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setCurrentCell(1, 0);
    grid_->setFocus(Qt::OtherFocusReason);
}

// The right is tested here and in exportToExcel rather than by disabling the menu items, so each
// call, from menu, shortcut or other code, passes the check.
void FrmStockStatus::print()
{
    if (!mayPrint())
        return;
    output::PrintGridAsText(*grid_, label1_->text(), output::printHeading(), this);
}

void FrmStockStatus::exportToExcel()
{
    if (!mayPrint())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (grid_->Rows() >= 2)
        common::ExportGridToExcel(common::GridCells(*grid_), label1_->text());
    QApplication::restoreOverrideCursor();
}

void FrmStockStatus::keyPressEvent(QKeyEvent *event)
{
    // Esc is used up whatever the answer, so a "no" does not travel on to the parent widget.
    if (event->key() == Qt::Key_Escape) {
        if (ui::Msg::question(QStringLiteral("Exit  !!!\rAre you Sure ?")))
            ui::ScreenRegistry::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmStockStatus::closeEvent(QCloseEvent *event)
{
    common::ClearActiveControlHighlight();
    event->accept();
}

// The right is checked before the registry is asked, so a refused operator gets a message and no
// window. The cast also gives null when the registry returns nothing or another kind of screen, so
// callers must test the result.
FrmStockStatus *OpenStockList(StockList list)
{
    if (!users::OperatorRights::current().mayUse(QStringLiteral("mnuOpStock"), 0)) {
        ui::Msg::information(users::refusalText(users::Role::Open));
        return nullptr;
    }
    auto *w = qobject_cast<FrmStockStatus *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(kStockListKey)));
    if (w)
        w->showList(list);
    return w;
}

void ChooseStockReport(QWidget *parent)
{
    if (!users::OperatorRights::current().mayUse(QStringLiteral("mnuOpStock"), 0)) {
        ui::Msg::information(users::refusalText(users::Role::Open));
        return;
    }
    // The order here must match the cases of the switch below, which goes by position: picking the
    // second entry gives index 1 and opens BooksForSale, and the fourth, index 3, falls to
    // default.
    const QStringList items{stockListChoice(StockList::LibraryBooks), stockListChoice(StockList::BooksForSale),
                            stockListChoice(StockList::Items), QStringLiteral("OPENING STOCK")};
    const picklists::TaskChoice choice = picklists::ShowTaskPicker(items, 2855, parent);
    if (!choice)
        return; // Esc: nothing
    switch (choice.index) {
    case 0: OpenStockList(StockList::LibraryBooks); break;
    case 1: OpenStockList(StockList::BooksForSale); break;
    case 2: OpenStockList(StockList::Items); break;
    default: ui::ScreenRegistry::instance().open(QString::fromLatin1(kOpeningStockMenuKey)); break;
    }
}

} // namespace raridi::stock
