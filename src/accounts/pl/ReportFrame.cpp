/*
 * Lays out one fixed report window and gives it printing, export and closing. The constructor
 * stacks menu bar, header band, title band and grid from the top down in twips, so each offset
 * builds on the measured menu height. It installs the event filter last, once the widgets to be
 * watched exist. The windows built on the frame fill the labels and the grid and can move the grid
 * with placeGrid. Print and export both start from the chain key, and quit and the event filter
 * share closing_, which stops the Esc question once the window is going.
 */
#include "accounts/pl/ReportFrame.h"

#include "accounts/WindowColours.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "masters/MasterWindowParts.h"
#include "output/FrmRaridiRegister.h"
#include "output/ReportStep.h"
#include "output/TextPrint.h"
#include "output/WindowMenu.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {
void paint(QWidget *w, QPalette::ColorRole role, quint32 bgr)
{
    QPalette p = w->palette();
    // A plain child widget does not paint its palette background unless autoFillBackground is set,
    // so the colour needs both calls.
    p.setColor(role, ui::vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

ReportFrame::ReportFrame(const ReportFrameSetup &setup, QWidget *parent) : QWidget(parent), setup_(setup)
{
    setObjectName(setup.formName);
    // The title bar names the report (the window has no caption of its own otherwise,
    // and the task list and the Window menu would show an empty entry).
    setWindowTitle(setup.heading);
    // The window deletes itself after closing, so a pointer kept to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    paint(this, QPalette::Window, kAccountsWindowBlue);
    parts::sizeTw(this, setup.widthTw, setup.heightTw);

    auto *menus = new QMenuBar(this);
    // Keeps the bar inside the window on platforms with a global menu bar; the bands below are
    // placed under its height.
    menus->setNativeMenuBar(false);
    QMenu *report = menus->addMenu(QStringLiteral("&Report"));
    report->setObjectName(QStringLiteral("mnuReport"));
    output::addMenuItem(this, report, actions_, QStringLiteral("mnuPreview"), QStringLiteral("Print"),
                        QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    report->addSeparator();
    output::addMenuItem(this, report, actions_, setup.exportItem, QStringLiteral("Export To Excel"),
                        QKeySequence(Qt::CTRL | Qt::Key_M), [this] { exportToExcel(); });
    report->addSeparator();
    output::addMenuItem(this, report, actions_, QStringLiteral("mnuQuit"), QStringLiteral("&Quit"), QKeySequence(),
                        [this] { quit(); });
    // No layout manages the bar, so its height is asked for after the menu is added and then
    // turned into twips for the bands.
    const int menuHeight = menus->sizeHint().height();
    menus->setGeometry(0, 0, ui::twipsToPixelsX(setup.widthTw, this), menuHeight);
    const int menuTw = ui::pixelsToTwipsY(menuHeight, this);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Picture1"));
    paint(band, QPalette::Window, 0x400000);
    parts::placeTw(band, 0, menuTw, setup.widthTw, 700);
    auto box = [&](const QString &name, const QString &text, int left, quint32 back) {
        auto *l = new QLabel(text, band);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        paint(l, QPalette::Window, back);
        l->setStyleSheet(QStringLiteral("color:#FFFF00; font:italic bold 16pt;"));
        // Each box is 1500 wide: the first runs from 700 to 2200, and the second starts at 2260,
        // leaving a gap of 60.
        parts::placeTw(l, left, 80, 1500, 540);
        return l;
    };
    auto *icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    parts::placeTw(icon, 60, 80, 600, 540);
    Text3 = box(QStringLiteral("Text3"), QStringLiteral("Raridi"), 700, 0x800000);
    Text4 = box(QStringLiteral("Text4"), QStringLiteral("Account"), 2260, 0x008000);
    Label1 = new QLabel(setup.heading, band);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color:white; font:bold 15pt;"));
    // With a width of 17000 the label runs from 4000 to 16880, which leaves 120 free at the right
    // edge.
    parts::placeTw(Label1, 4000, 30, setup.widthTw - 4120, 400);
    auto *product = new QLabel(QStringLiteral("Raridi School Office : Accounts"), band);
    product->setObjectName(QStringLiteral("Label2"));
    product->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    product->setStyleSheet(QStringLiteral("color:#FFFF80; font:bold 10pt;"));
    parts::placeTw(product, 4000, 420, setup.widthTw - 4120, 260);

    auto *titleBand = new QWidget(this);
    titleBand->setObjectName(QStringLiteral("Picture2"));
    paint(titleBand, QPalette::Window, 0x804000);
    parts::placeTw(titleBand, 0, menuTw + 700, setup.widthTw, 420);
    Label3 = new QLabel(titleBand);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color:white; font:bold 11pt;"));
    parts::placeTw(Label3, 120, 40, setup.widthTw - 240, 340);
    // The two bands are 700 and 420 high, 1120 together; changing either height means changing
    // this sum.
    bandsBottomTw_ = menuTw + 1120;

    MSHFlexGrid1 = new ui::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    keys_ = new ui::KeyRouter(this);
    placeGrid(bandsBottomTw_ + 60);
    common::attachFocusHighlight(this);
    // Only widgets that exist by now are covered. Those a derived constructor adds later do not
    // carry this filter unless it is installed on them there.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

ReportFrame::~ReportFrame() = default;

void ReportFrame::placeGrid(int topTw, int bottomTw)
{
    // With the default height of 7200 and no bottom given, the grid ends at 7140; from a top of
    // 1500 it is then 5640 high.
    const int bottom = bottomTw > 0 ? bottomTw : setup_.heightTw - 60;
    parts::placeTw(MSHFlexGrid1, 60, topTw, setup_.widthTw - 120, bottom - topTw);
}

QAction *ReportFrame::action(const QString &name) const { return output::menuItem(actions_, name); }

QString ReportFrame::exportTitle() const { return Label3->text(); }

void ReportFrame::print()
{
    if (!chainKey_.isEmpty() && !users::checkRight(chainKey_, users::Role::Print))
        return;
    output::PrintGridAsText(*MSHFlexGrid1, Label3->text(), output::printHeading(), this);
}

void ReportFrame::exportToExcel()
{
    // Tested before the wait cursor is set, so a refusal leaves no override cursor behind.
    if (!chainKey_.isEmpty() && !users::checkRight(chainKey_, users::Role::Print))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (MSHFlexGrid1->Rows() >= 2)
        common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1), exportTitle());
    QApplication::restoreOverrideCursor();
}

void ReportFrame::quit()
{
    // Set before the screen closes and not set back, so a key arriving during the closing does not
    // ask again.
    closing_ = true;
    ui::ScreenRegistry::closeScreen(this);
}

void ReportFrame::notShown(const QString &title, const QString &reason)
{
    output::notShown(title, reason);
}

bool ReportFrame::runShown(const QString &title, const std::function<void(picklists::ProgressWindow &)> &build)
{
    return output::runShown(title, build);
}

bool ReportFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!closing_ && output::escapeAsks(this, watched, event, QStringLiteral("Exit  !!!\rAre you Sure ?"), [this] { quit(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ReportFrame::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar comes here without passing through quit, so the highlight is
    // cleared here for both ways.
    common::ClearActiveControlHighlight();
    event->accept();
}

} // namespace raridi::accounts
