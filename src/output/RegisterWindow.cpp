/*
 * Builds one register window from a setup value: menu, header band, title strip, grid and optional
 * key legends. The owner wires keys and a close hook and calls showView, which keeps the rows and
 * draws them, so that currentRow can lead from the grid's current row back to its data. The menu
 * items and Esc end in print, exportToExcel and quit. closing_ keeps Esc from asking again once
 * quit has begun, and closed_ lets the close hook run once, whether closeEvent or the destructor
 * comes first.
 */
#include "output/RegisterWindow.h"

#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "output/FrmRaridiRegister.h"
#include "output/TextPrint.h"
#include "output/WindowMenu.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace raridi::output {

namespace {

constexpr int kWidthTw = 13260;
constexpr int kHeightTw = 8640;

// Colours a widget through its palette; without autoFillBackground a plain child widget would let
// its parent's background show. The number has blue in its high byte, so 0xC09E56 is blue C0,
// green 9E and red 56.
void paint(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

RegisterWindow::RegisterWindow(const RegisterWindowSetup &setup, QWidget *parent) : QWidget(parent), setup_(setup)
{
    setObjectName(setup.formName);
    // Qt deletes the window after an accepted close, so a pointer held by the owner is dead from
    // then on.
    setAttribute(Qt::WA_DeleteOnClose);
    // The register's name in its title bar, as the other windows carry theirs.
    setWindowTitle(setup.heading.trimmed());
    paint(this, 0xC09E56);
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    setFont(f);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    menuBar = new QMenuBar(this);
    // Keeps the menu inside the window on platforms that would otherwise move it to a bar shared
    // by the whole desktop.
    menuBar->setNativeMenuBar(false);
    root->setMenuBar(menuBar); // always in view, above the bands
    QMenu *report = menuBar->addMenu(QStringLiteral("&Report"));
    report->setObjectName(QStringLiteral("mnuReport"));
    addMenuItem(this, report, actions_, QStringLiteral("mnuPreview"), QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { print(); });
    report->addSeparator();
    addMenuItem(this, report, actions_, setup.exportItem, QStringLiteral("Export To Excel"), QKeySequence(Qt::CTRL | Qt::Key_M),
                [this] { exportToExcel(); });
    report->addSeparator();
    addMenuItem(this, report, actions_, QStringLiteral("mnuQuit"), QStringLiteral("&Quit"), QKeySequence(), [this] { quit(); });

    // The header band: the picture and the two boxes at the left, the register's name and
    // the program's at the right, whatever the window's width.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    paint(Picture1, 0x400000);
    Picture1->setFixedHeight(ui::twipsToPixelsY(796, this));
    root->addWidget(Picture1);
    auto *band = new QHBoxLayout(Picture1);
    band->setContentsMargins(ui::twipsToPixelsX(60, this), ui::twipsToPixelsY(60, this), ui::twipsToPixelsX(120, this),
                             ui::twipsToPixelsY(40, this));
    band->setSpacing(ui::twipsToPixelsX(100, this));
    // Each call appends to the band, so the order of the calls is the order from left to right.
    // The style sheet sets only text colour and font and leaves the background to the palette.
    auto box = [&](const QString &name, const QString &text, quint32 back) {
        auto *l = new QLabel(text, Picture1);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        paint(l, back);
        l->setStyleSheet(QStringLiteral("color:#FFFF00; font: bold italic 16pt \"Times New Roman\";"));
        l->setFixedSize(ui::twipsToPixelsX(1500, this), ui::twipsToPixelsY(560, this));
        band->addWidget(l, 0, Qt::AlignVCenter);
        return l;
    };
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    Image1->setFixedSize(ui::twipsToPixelsX(600, this), ui::twipsToPixelsY(560, this));
    band->addWidget(Image1, 0, Qt::AlignVCenter);
    Text3 = box(QStringLiteral("Text3"), QStringLiteral("Raridi"), 0x800000);
    Text4 = box(QStringLiteral("Text4"), QStringLiteral("Account"), 0x008000);
    band->addStretch(1);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    band->addLayout(names);
    Label1 = new QLabel(setup.heading, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color:white; font: bold 16pt \"Times New Roman\";"));
    names->addWidget(Label1);
    Label2 = new QLabel(QStringLiteral("Brinor Raridi Veraduvozo"), Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setStyleSheet(QStringLiteral("color:#FFFF80; font: bold 10pt;"));
    names->addWidget(Label2);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    paint(Picture2, 0x804000);
    Picture2->setFixedHeight(ui::twipsToPixelsY(375, this));
    root->addWidget(Picture2);
    auto *strip = new QHBoxLayout(Picture2);
    strip->setContentsMargins(ui::twipsToPixelsX(120, this), 0, ui::twipsToPixelsX(120, this), 0);
    Label3 = new QLabel(Picture2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color:#FFFF00; font: bold 13pt \"Arial\";"));
    strip->addWidget(Label3);

    // The grid takes the rest of the window's height; the key legends stay under it.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    root->addWidget(Frame1, 1);
    auto *frame = new QVBoxLayout(Frame1);
    frame->setContentsMargins(ui::twipsToPixelsX(60, this), ui::twipsToPixelsY(120, this), ui::twipsToPixelsX(60, this),
                              ui::twipsToPixelsY(60, this));
    MSHFlexGrid1 = new ui::FlexGrid(Frame1);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    frame->addWidget(MSHFlexGrid1);
    // With no look given the grid keeps the settings it was created with. Normal and fixed cells
    // have separate fonts, so both are set.
    if (const auto &look = setup.gridLook) {
        QFont gf(QStringLiteral("Arial"));
        gf.setPointSizeF(look->fontPoints);
        gf.setBold(true);
        MSHFlexGrid1->setFont(gf);
        MSHFlexGrid1->setFontFixed(gf);
        MSHFlexGrid1->setBackColor(look->back);
        MSHFlexGrid1->setForeColor(look->fore);
        MSHFlexGrid1->setBackColorFixed(look->fixedBack);
        MSHFlexGrid1->setForeColorFixed(look->fixedFore);
        MSHFlexGrid1->setBackColorBkg(look->beyond);
    }
    // legend1 alone decides: when it is empty neither label is made, legend2 is ignored, and
    // Label4 and Label5 stay null.
    if (!setup.legend1.isEmpty()) {
        auto legend = [&](const QString &name, const QString &text) {
            auto *l = new QLabel(text, this);
            l->setObjectName(name);
            l->setStyleSheet(QStringLiteral("color:#800000; font: bold 10pt \"Courier New\";"));
            l->setContentsMargins(ui::twipsToPixelsX(120, this), 0, ui::twipsToPixelsX(120, this), 0);
            l->setFixedHeight(ui::twipsToPixelsY(290, this));
            root->addWidget(l);
            return l;
        };
        Label4 = legend(QStringLiteral("Label4"), setup.legend1);
        Label5 = legend(QStringLiteral("Label5"), setup.legend2);
    }
    // The designed size where nothing else decides it; in the main window a register
    // fills the working area.
    resize(ui::twipsToPixelsX(kWidthTw, this), ui::twipsToPixelsY(kHeightTw, this) + menuBar->sizeHint().height());
    ui::ScreenRegistry::setFillsWorkArea(this);
    keys_ = new ui::KeyRouter(this);
    common::attachFocusHighlight(this);
    // Filters every descendant that exists now, so Esc is seen here before the focused widget can
    // use it up. The loop has to follow the building of the children, since a widget made later
    // would not be covered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

// Covers a window that is deleted without a close event, for instance along with its parent.
// closed_ is set before the call, as in closeEvent, so a hook that leads back into closing does
// not run twice.
RegisterWindow::~RegisterWindow()
{
    if (!closed_ && onClose_) {
        closed_ = true;
        onClose_();
    }
}

// The view is stored first and drawn from the stored copy, so currentRow and the grid speak of the
// same rows. The title also reaches the printout and the spreadsheet, which read it from Label3.
void RegisterWindow::showView(RegisterView view, const QString &title)
{
    view_ = std::move(view);
    renderRegister(*MSHFlexGrid1, view_);
    Label3->setText(title);
}

// Grid row 0 is the heading, so with three view rows the grid rows 1 to 3 give view rows 0 to 2,
// and row 4 gives null. The pointer leads into view_ and must not be kept past the next showView.
const RegisterRow *RegisterWindow::currentRow() const
{
    const int r = MSHFlexGrid1->Row() - 1;
    if (r < 0 || r >= int(view_.rows.size()))
        return nullptr;
    return &view_.rows.at(size_t(r));
}

void RegisterWindow::onGridKey(int key, std::function<void()> callback) { keys_->onKey(MSHFlexGrid1, key, std::move(callback)); }

QAction *RegisterWindow::action(const QString &name) const { return menuItem(actions_, name); }

void RegisterWindow::print()
{
    // The print check comes before the look at the grid, so a refusal ends the matter there. A
    // setup without a check counts as permission. Focus goes back to the grid whether or not
    // anything was printed.
    if ((!setup_.printCheck || setup_.printCheck()) && !nothingToPrint(*MSHFlexGrid1))
        PrintGridAsText(*MSHFlexGrid1, Label3->text(), printHeading(), this);
    ui::ScreenRegistry::focusBack(MSHFlexGrid1);
}

void RegisterWindow::exportToExcel()
{
    if (setup_.printCheck && !setup_.printCheck())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rows counts the heading, so 1 means there is no data and nothing is exported. The prefix is
    // joined with no space added: "Sale " and "April" give "Sale April".
    if (MSHFlexGrid1->Rows() > 1)
        common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1), setup_.exportPrefix + Label3->text());
    QApplication::restoreOverrideCursor();
    ui::ScreenRegistry::focusBack(MSHFlexGrid1);
}

// The flag goes up before closeScreen, so a key event that arrives during the close cannot bring
// the question up again.
void RegisterWindow::quit()
{
    closing_ = true;
    ui::ScreenRegistry::closeScreen(this);
}

// Handles Esc for the window and for the children filtered in the constructor. Returning true
// swallows the event, so the widget it was meant for never sees it.
bool RegisterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!closing_ && escapeAsks(this, watched, event, QStringLiteral("Exit  !!!\rAre you Sure ?"), [this] { quit(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The hook runs while the window and its view are still whole. Deletion follows the accepted
// close, and closed_ then keeps the destructor from running the hook again.
void RegisterWindow::closeEvent(QCloseEvent *event)
{
    common::ClearActiveControlHighlight();
    if (!closed_ && onClose_) {
        closed_ = true;
        onClose_();
    }
    event->accept();
}

} // namespace raridi::output
