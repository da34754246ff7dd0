/*
 * Builds a book's window from a BookSetup and lets the user change its day, open a line's
 * document, print and export. showRange() has the setup's function compute a page, and showPage()
 * moves it into page_ and fills the labels and grids from it. Printing, exporting and drilling
 * down all read page_, so they work on what is shown. The constructor fixes the layout and puts
 * one event filter on the window and its widgets, through which Ctrl+D, Escape and Enter arrive.
 * Large pages that were replaced are freed on another thread, tracked by dropped_.
 */
#include "accounts/cashbooks/BookWindow.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/VoucherRef.h"
#include "masters/MasterWindowParts.h"
#include "output/WindowMenu.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

const QColor kWindowBack(86, 158, 192);
const QColor kCaption(128, 0, 0);
const QColor kLabelText(128, 0, 128);
const QColor kTitleBoxBack(170, 182, 208);
const QColor kCurrentCell(255, 192, 128);

// Works on a copy of the widget's palette, so the other roles keep their colours when one is
// changed.
void paint(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

QLabel *bookLabel(QWidget *parent, const QString &name, const QString &text, bool amount)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(amount ? 16 : 14);
    f.setBold(true);
    l->setFont(f);
    paint(l, QPalette::WindowText, kLabelText);
    l->setAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

} // namespace

// The setup parameter is moved into setup_ first, so everything below must read setup_ and not
// setup.
BookWindow::BookWindow(BookSetup setup, QWidget *parent) : QWidget(parent), setup_(std::move(setup))
{
    setObjectName(setup_.formName);
    setWindowTitle(setup_.titleWord1 + QLatin1Char(' ') + setup_.titleWord2);
    // Closing deletes the window, so a pointer to it is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    paint(this, QPalette::Window, kWindowBack);
    const int widthTw = 13260;
    // The whole window under the school's name band of a maximised main window on a
    // 1366x768 display under a title bar.
    const int heightTw = 7140;
    // The two balance frames, and the lists between them.
    const int balanceHeight = 525;
    const int openingTop = 780;
    // Heights are in twips and leave out the menu: 7140 - 525 - 15 puts the closing frame at 6600.
    // The menu's height is added where the parts are placed.
    const int closingTop = heightTw - balanceHeight - 15;

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    // The bar must stay inside the window on every platform, since its height is measured below
    // and shifts the whole layout down.
    menuBar->setNativeMenuBar(false);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Mnufile"));
    auto add = [&](const QString &name, const QString &caption, std::function<void()> slot) {
        output::addMenuItem(this, file, actions_, name, caption, QKeySequence(), std::move(slot));
    };
    add(QStringLiteral("mnuPreview"), QStringLiteral("Print Preview"), [this] { printPreview(); });
    file->addSeparator();
    // The export item carries the name Mnucancel, and action() finds items by these names and not
    // by their captions.
    add(QStringLiteral("Mnucancel"), QStringLiteral("Export To Excel"), [this] { exportToExcel(); });
    file->addSeparator();
    add(QStringLiteral("mnuexit"), QStringLiteral("Exit"), [this] { exitScreen(); });
    const int menuHeight = menuBar->sizeHint().height();
    const int menuTw = ui::pixelsToTwipsY(menuHeight, this);
    parts::sizeTw(this, widthTw, heightTw + menuTw);
    menuBar->setGeometry(0, 0, ui::twipsToPixelsX(widthTw, this), menuHeight);

    // The banner.
    auto *banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setAutoFillBackground(true);
    paint(banner, QPalette::Window, QColor(0, 0, 64));
    parts::placeTw(banner, 0, menuTw, 13275, 796);
    auto titleBox = [&](const QString &name, const QString &text, double pt, int top, int width, int height) {
        auto *l = new QLabel(text, banner);
        l->setObjectName(name);
        l->setAutoFillBackground(true);
        paint(l, QPalette::Window, kTitleBoxBack);
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(pt);
        f.setBold(true);
        l->setFont(f);
        parts::placeTw(l, 60, top, width, height);
    };
    titleBox(QStringLiteral("Text3"), setup_.titleWord1, 17, 0, 2115, 420);
    titleBox(QStringLiteral("Text4"), setup_.titleWord2, 13, 420, 1995, 330);
    auto dateBox = [&](const QString &name, int left) {
        auto *box = new ui::MaskedDateEdit(banner);
        box->setObjectName(name);
        box->setMask(QStringLiteral("##/##/####"));
        box->setReadOnly(true); // it shows the day; Ctrl+D changes it
        box->setFocusPolicy(Qt::ClickFocus);
        parts::placeTw(box, left, 60, 1335, 375);
        return box;
    };
    MaskEdBox1 = dateBox(QStringLiteral("MaskEdBox1"), 2280);
    // The second date box is made for period books only, so it has to be tested before use, as
    // showPage() does.
    if (setup_.period)
        MaskEdBox2 = dateBox(QStringLiteral("MaskEdBox2"), 3680);
    Label11 = new QLabel(banner);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignCenter);
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(14);
        f.setBold(true);
        Label11->setFont(f);
    }
    paint(Label11, QPalette::WindowText, QColor(255, 255, 0));
    parts::placeTw(Label11, 5100, 120, 4000, 405);
    auto *label1 = new QLabel(setup_.label1, banner);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(16);
        f.setBold(true);
        label1->setFont(f);
    }
    paint(label1, QPalette::WindowText, Qt::white);
    // The label is placed before the title is measured, because the fitting loop compares the text
    // with the width this call gives.
    parts::placeTw(label1, 9000, 0, 3975, 375);
    // A desktop without the title's face draws it wider: the size steps down until
    // the title fits its place.
    while (label1->font().pointSizeF() > 8
           && QFontMetrics(label1->font()).horizontalAdvance(setup_.label1) > label1->contentsRect().width()) {
        // From 16 points the size falls by half a point at a time, sixteen steps at most. At 8 the
        // loop ends, even if the title is still too wide.
        QFont f = label1->font();
        f.setPointSizeF(f.pointSizeF() - 0.5);
        label1->setFont(f);
    }
    auto *rule = new QFrame(banner);
    rule->setObjectName(QStringLiteral("Image1"));
    rule->setFrameShape(QFrame::HLine);
    paint(rule, QPalette::WindowText, Qt::white);
    parts::placeTw(rule, 9600, 380, 3375, 60);
    auto *label3 = new QLabel(QStringLiteral("Brinor Raridi Veraduvozo"), banner);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paint(label3, QPalette::WindowText, Qt::white);
    parts::placeTw(label3, 9360, 440, 3615, 330);

    // The frame and its labels are made even when the book shows no balances, and are then only
    // hidden. That is why showPage() can set the balance texts without a test.
    auto balanceFrame = [&](const QString &frame, const QString &captionName, const QString &caption,
                            const QString &valueName, int top, QLabel **value) {
        auto *f = new QFrame(this);
        f->setObjectName(frame);
        f->setFrameShape(QFrame::Box);
        parts::placeTw(f, 60, menuTw + top, 13155, balanceHeight);
        auto *c = bookLabel(f, captionName, caption, false);
        parts::placeTw(c, 180, 45, 8115, 435);
        *value = bookLabel(f, valueName, QStringLiteral("0.00 Cr"), true);
        parts::placeTw(*value, 8400, 45, 4455, 435);
        f->setVisible(setup_.showBalances);
    };
    balanceFrame(QStringLiteral("Frame1"), QStringLiteral("Label2"), setup_.openingCaption, QStringLiteral("Label4"), openingTop,
                 &Label4);
    balanceFrame(QStringLiteral("Frame2"), QStringLiteral("Label5"), setup_.closingCaption, QStringLiteral("Label6"), closingTop,
                 &Label6);

    // The lists: side by side (or stacked), between the two balance frames.
    const int listTop = menuTw + openingTop + balanceHeight + 15;
    // With the opening frame at 780 the lists start 1320 below the menu, which leaves 6600 - 15 -
    // 1320 = 5265 twips for them.
    const int listHeight = closingTop - 15 - (listTop - menuTw);
    // Builds one list: a titled box holding the grid, with the total's caption and amount below
    // it. Each call appends to gridFrames_, totalCaptions_ and totals_, and showPage() reads these
    // by the grid's number, so the calls must run in the order of grid().
    auto listFrame = [&](int index, const QString &frame, const QString &gridName, const QString &capName,
                         const QString &totalName, int left, int top, int width, int height) {
        auto *box = new QGroupBox(this);
        box->setObjectName(frame);
        paint(box, QPalette::WindowText, kCaption);
        box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
        parts::placeTw(box, left, top, width, height);
        auto *g = new ui::FlexGrid(box);
        g->setObjectName(gridName);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        g->setFont(f);
        // 240 twips are left above the grid for the box's title and 480 below it for the line of
        // the total.
        parts::placeTw(g, 60, 240, width - 120, height - 240 - 480);
        auto *cap = bookLabel(box, capName, QString(), false);
        parts::placeTw(cap, 120, height - 460, width / 2, 400);
        auto *total = bookLabel(box, totalName, QStringLiteral("0.00"), true);
        parts::placeTw(total, width / 2, height - 460, width / 2 - 240, 400);
        gridFrames_ << box;
        totalCaptions_ << cap;
        totals_ << total;
        // Without tab stops a grid still takes the focus by mouse, which keeps Enter and the cell
        // marker working there.
        if (!setup_.gridTabStops)
            g->setFocusPolicy(Qt::ClickFocus);
        wireGrid(g);
        Q_UNUSED(index);
        return g;
    };
    // A third list decides the layout before stacked is looked at. The upper pair gets two thirds
    // of the height, 3510 of 5265 twips, and the lower list the other 1755.
    if (setup_.thirdGrid) {
        const int top = listHeight * 2 / 3;
        MSHFlexGrid1 = listFrame(0, QStringLiteral("Frame3"), QStringLiteral("MSHFlexGrid1"), QStringLiteral("Label7"),
                                 QStringLiteral("Label8"), 60, listTop, 6555, top);
        MSHFlexGrid2 = listFrame(1, QStringLiteral("Frame7"), QStringLiteral("MSHFlexGrid2"), QStringLiteral("Label9"),
                                 QStringLiteral("Label10"), 6600, listTop, 6615, top);
        MSHFlexGrid3 = listFrame(2, QStringLiteral("Frame4"), QStringLiteral("MSHFlexGrid3"), QStringLiteral("Label12"),
                                 QStringLiteral("Label13"), 60, listTop + top, 13155, listHeight - top);
    } else if (setup_.stacked) {
        // The halves are whole numbers, 2632 and 2633 of 5265, as the second list takes what the
        // first leaves over.
        const int h = listHeight / 2;
        MSHFlexGrid1 = listFrame(0, QStringLiteral("Frame3"), QStringLiteral("MSHFlexGrid1"), QStringLiteral("Label7"),
                                 QStringLiteral("Label8"), 60, listTop, 13155, h);
        MSHFlexGrid2 = listFrame(1, QStringLiteral("Frame7"), QStringLiteral("MSHFlexGrid2"), QStringLiteral("Label9"),
                                 QStringLiteral("Label10"), 60, listTop + h, 13155, listHeight - h);
    } else {
        MSHFlexGrid1 = listFrame(0, QStringLiteral("Frame3"), QStringLiteral("MSHFlexGrid1"), QStringLiteral("Label7"),
                                 QStringLiteral("Label8"), 60, listTop, 6615, listHeight);
        MSHFlexGrid2 = listFrame(1, QStringLiteral("Frame7"), QStringLiteral("MSHFlexGrid2"), QStringLiteral("Label9"),
                                 QStringLiteral("Label10"), 6660, listTop, 6555, listHeight);
    }
    Label8 = totals_.at(0);
    Label10 = totals_.at(1);

    common::attachFocusHighlight(this);
    // This has to come after all the widgets are built: one added later would not pass its keys
    // through eventFilter(). findChildren() does not return the window itself, hence the separate
    // call after the loop.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

BookWindow::~BookWindow()
{
    // Waiting on a future that was never given a task is undefined, so valid() is asked first. The
    // wait keeps the freeing thread from outliving the window.
    if (dropped_.valid())
        dropped_.wait();
}

// The third list exists in the three-list layout only, so callers that run over all the numbers
// test the result for null.
ui::FlexGrid *BookWindow::grid(int index) const
{
    switch (index) {
    case 0: return MSHFlexGrid1;
    case 1: return MSHFlexGrid2;
    case 2: return MSHFlexGrid3;
    default: return nullptr;
    }
}

QAction *BookWindow::action(const QString &name) const { return output::menuItem(actions_, name); }

// A double click is connected for every book, and drillDown() itself decides whether the book
// allows it. The marker's four signals are connected only when the setup wants a marker, so the
// other books never have a cell coloured.
void BookWindow::wireGrid(ui::FlexGrid *g)
{
    connect(g, &ui::FlexGrid::DblClick, this, [this, g] { drillDown(g); });
    if (!setup_.cellMarker)
        return;
    connect(g, &ui::FlexGrid::EnterCell, this, [this, g] { paintCell(g, true); });
    connect(g, &ui::FlexGrid::LeaveCell, this, [this, g] { paintCell(g, false); });
    connect(g, &ui::FlexGrid::GotFocus, this, [this, g] { paintCell(g, true); });
    connect(g, &ui::FlexGrid::LostFocus, this, [this, g] { paintCell(g, false); });
}

// A page shown before of at least this many rows is let go on a thread of its own.
constexpr size_t kDroppedAside = 4096;

// Returns true only when a new page is on the screen. If the computing fails, the page shown
// before stays in page_ and in the grids, and the user has already been told.
bool BookWindow::showRange(const Date &first, const Date &last)
{
    if (!setup_.compute)
        return false;
    BookPage page;
    {
        // The wait window while the book is read (a year's book takes a moment).
        picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption), window());
        progress.setValue(100.0 / 3);
        // Override cursors are stacked, so this one must be restored exactly once; drillDown() may
        // have set its own around this call. The block's end also removes the progress window
        // before a warning can appear.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        page = setup_.compute(first, last);
        QApplication::restoreOverrideCursor();
        progress.setValue(200.0 / 3);
    }
    if (!page.ok()) {
        ui::Msg::warning(setup_.bookTitle + QStringLiteral(" Not Shown: ") + page.failure + QStringLiteral(" ???"));
        return false;
    }
    showPage(std::move(page));
    return true;
}

void BookWindow::showPage(BookPage book)
{
    // The grids share the rows' texts with the page they show: the page shown before is
    // kept until the grids have let its rows go, so that their memory goes with it, on
    // its own thread.
    if (dropped_.valid())
        dropped_.wait();
    // The new page goes into page_ before any grid is filled, and the old one lives on in before
    // until the grids have been refilled.
    BookPage before = std::exchange(page_, std::move(book));
    const BookPage &page = page_;
    Label11->setText(page.dayCaption());
    MaskEdBox1->setText(page.first.toString());
    if (MaskEdBox2)
        MaskEdBox2->setText(page.last.toString());
    Label4->setText(page.openingText());
    Label6->setText(page.closingText());
    for (int i = 0; i < 3; ++i) {
        ui::FlexGrid *g = grid(i);
        if (!g)
            continue;
        if (i < int(page.grids.size())) {
            const BookGrid &b = page.grids[size_t(i)];
            gridFrames_.at(i)->setTitle(b.caption);
            totalCaptions_.at(i)->setText(b.totalCaption);
            totals_.at(i)->setText(b.total.toString());
            // A grid without a caption for its total shows no total at all, so its amount is
            // hidden as well.
            totalCaptions_.at(i)->setVisible(!b.totalCaption.isEmpty());
            totals_.at(i)->setVisible(!b.totalCaption.isEmpty());
            showBookGrid(*g, b);
        }
    }
    // Rows of all the grids count together: 3000 and 1200 make 4200 and go to the thread, while a
    // page of 4095 rows is freed here when the function returns.
    size_t rows = 0;
    for (const BookGrid &g : before.grids)
        rows += g.rows.size();
    // launch::async is needed, as the default policy may put the work off until someone waits.
    // Moving the page into gone, a local of the task, frees its rows when the task's body ends, on
    // that thread, and moving out of the capture is what needs mutable.
    if (rows >= kDroppedAside)
        dropped_ = std::async(std::launch::async, [before = std::move(before)]() mutable { BookPage gone = std::move(before); });
}

// The result of showRange() is not looked at, because it gives its own warning and leaves the old
// book in place.
void BookWindow::changeDay()
{
    if (setup_.period) {
        // A cancelled window changes nothing: the book stays as it is.
        if (auto period = picklists::ShowDatePeriodDialog(window()))
            showRange(period->from, period->to);
        return;
    }
    // The routine of the tag refills this window.
    picklists::ShowSingleDateDialog(setup_.callerTag, window());
}

void BookWindow::drillDown(ui::FlexGrid *g)
{
    if (!setup_.drillDown)
        return;
    const int index = g == MSHFlexGrid1 ? 0 : g == MSHFlexGrid2 ? 1 : 2;
    // Row 0 of the grid is its header, so grid row 5 belongs to rows[4] of the page.
    const int r = g->Row();
    if (r < 1 || index >= int(page_.grids.size()))
        return;
    const BookGrid &book = page_.grids[size_t(index)];
    if (r - 1 >= int(book.rows.size()))
        return; // the empty row
    // The reference is copied into a text of its own. The page that book refers to is replaced by
    // showRange() below, so book must not be used after that call.
    const QString reference = book.rows[size_t(r - 1)].reference.trimmed();
    if (reference.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    common::OpenVoucherRefDocument(this, reference);
    // The book is read again so that the list shows the ledger as it stands after the call above.
    // Both dates are passed as references into page_ itself, so showRange() must be done with them
    // before showPage() replaces the page.
    if (!showRange(page_.first, page_.last)) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // The user returns to the same row if it still exists. If row 12 was open and the grid now has
    // 10 rows, header included, row 1 is chosen.
    g->setCurrentCell(g->Rows() > r ? r : 1, g->Col());
    g->setFocus(Qt::OtherFocusReason);
    QApplication::restoreOverrideCursor();
}

// The print gets the page as it is shown, without computing it again. A book whose setup has no
// print function does nothing here.
void BookWindow::printPreview()
{
    if (!users::checkRight(setup_.menuKey, users::Role::Print))
        return;
    if (setup_.print)
        setup_.print(page_);
}

// Exporting asks for the same right as printing. The result is the text the export function
// returns, or an empty one when the right is missing or the page has fewer than two grids.
QString BookWindow::exportToExcel()
{
    if (!users::checkRight(setup_.menuKey, users::Role::Print))
        return QString();
    if (page_.grids.size() < 2)
        return QString();
    const BookGrid &a = page_.grids[0];
    const BookGrid &b = page_.grids[1];
    const bool third = page_.grids.size() > 2;
    const common::GridCells none;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This form takes the first grid's total only; the other one below carries the totals of both.
    // Each branch restores the cursor before it returns.
    if (setup_.exportTwoGrids) {
        const QString file = common::ExportTwoGridsToExcel(
            common::GridCells(bookGridCells(a)), common::GridCells(bookGridCells(b)), a.exportTitle, b.exportTitle,
            a.totalCaption, a.total.toString(), setup_.openingCaption + QStringLiteral("   ") + page_.openingText(),
            setup_.closingCaption + QStringLiteral("   ") + page_.closingText(), setup_.exportTitle + page_.dayCaption());
        QApplication::restoreOverrideCursor();
        return file;
    }
    // When the page has no third grid, its place is filled with empty cells, an empty title and
    // the count 0.
    const QString file = common::ExportThreeGridsToExcel(
        common::GridCells(bookGridCells(a)), common::GridCells(bookGridCells(b)), a.exportTitle, b.exportTitle,
        a.totalCaption, b.totalCaption, a.total.toString(), b.total.toString(),
        setup_.openingCaption + QStringLiteral("   ") + page_.openingText(),
        setup_.closingCaption + QStringLiteral("   ") + page_.closingText(), setup_.exportTitle + page_.dayCaption(),
        third ? common::GridCells(bookGridCells(page_.grids[2])) : none, third ? page_.grids[2].exportTitle : QString(),
        third ? 1 : 0);
    QApplication::restoreOverrideCursor();
    return file;
}

void BookWindow::exitScreen() { ui::ScreenRegistry::closeScreen(this); }

// Works on whatever cell is current in the grid, so on leaving it relies on the signal coming
// while the left cell is still the current one. A grid with only its header is passed over.
void BookWindow::paintCell(ui::FlexGrid *g, bool current)
{
    if (g->Rows() < 2 || g->Row() < 1)
        return;
    const int fill = g->FillStyle();
    // The colour is set under fill style 0, and the grid's own style is put back afterwards, so
    // marking a cell does not change how later fills behave.
    g->setFillStyle(0);
    // An invalid colour takes the marker's colour off again.
    g->setCellBackColor(current ? kCurrentCell : QColor());
    g->setFillStyle(fill);
}

// Sees each key before the widget it is meant for. Keys of another top-level window, such as a
// dialog, do not pass the window() test and go on as usual.
bool BookWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == window()) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_D && (ke->modifiers() & Qt::ControlModifier)) {
            changeDay();
            // The key must end here. If it went on unused, Qt would offer it to the parent
            // widgets, which have the same filter, and the date dialog could open again.
            return true;
        }
        // closing_ is set before the screen closes, so another Escape arriving meanwhile does not
        // ask the question a second time.
        if (!closing_ && output::escapeAsks(this, watched, event, QStringLiteral("Reject  !!!\rAre you Sure ?"), [this] {
                closing_ = true;
                ui::ScreenRegistry::closeScreen(this);
            }))
            return true;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // The focus may be on the grid or on a widget inside it, so both count. Enter anywhere
            // else is left to the widget that has it.
            for (int i = 0; i < 3; ++i)
                if (grid(i) && (watched == grid(i) || grid(i)->isAncestorOf(static_cast<QWidget *>(watched)))) {
                    drillDown(grid(i));
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The close is always accepted; the question about leaving belongs to the Escape key alone. The
// highlight is cleared first, while the window's widgets still exist.
void BookWindow::closeEvent(QCloseEvent *event)
{
    common::ClearActiveControlHighlight();
    event->accept();
}

} // namespace raridi::accounts
