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
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace raridi::output {

namespace {

constexpr int kWidthTw = 13260;
constexpr int kHeightTw = 8640;

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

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
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    paint(this, 0xC09E56);
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    setFont(f);

    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    QMenu *report = menuBar->addMenu(QStringLiteral("&Report"));
    report->setObjectName(QStringLiteral("mnuReport"));
    addMenuItem(this, report, actions_, QStringLiteral("mnuPreview"), QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { print(); });
    report->addSeparator();
    addMenuItem(this, report, actions_, setup.exportItem, QStringLiteral("Export To Excel"), QKeySequence(Qt::CTRL | Qt::Key_M),
                [this] { exportToExcel(); });
    report->addSeparator();
    addMenuItem(this, report, actions_, QStringLiteral("mnuQuit"), QStringLiteral("&Quit"), QKeySequence(), [this] { quit(); });
    const int menuPx = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, ui::twipsToPixelsX(kWidthTw, this), menuPx);
    const int menuTw = ui::pixelsToTwipsY(menuPx, this);
    const int height = kHeightTw + menuTw;
    setFixedSize(ui::twipsToPixelsX(kWidthTw, this), ui::twipsToPixelsY(height, this));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    paint(Picture1, 0x400000);
    place(Picture1, 0, menuTw, kWidthTw, 796);
    auto box = [&](const QString &name, const QString &text, int left, quint32 back) {
        auto *l = new QLabel(text, Picture1);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        paint(l, back);
        l->setStyleSheet(QStringLiteral("color:#FFFF00; font: bold italic 16pt \"Times New Roman\";"));
        place(l, left, 100, 1500, 560);
        return l;
    };
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    place(Image1, 60, 100, 600, 560);
    Text3 = box(QStringLiteral("Text3"), QStringLiteral("Raridi"), 700, 0x800000);
    Text4 = box(QStringLiteral("Text4"), QStringLiteral("Account"), 2260, 0x008000);
    Label1 = new QLabel(setup.heading, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color:white; font: bold 16pt \"Times New Roman\";"));
    place(Label1, 4000, 40, kWidthTw - 4120, 430);
    Label2 = new QLabel(QStringLiteral("Brinor Raridi Veraduvozo"), Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setStyleSheet(QStringLiteral("color:#FFFF80; font: bold 10pt;"));
    place(Label2, 4000, 480, kWidthTw - 4120, 280);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    paint(Picture2, 0x804000);
    place(Picture2, 0, menuTw + 780, kWidthTw, 375);
    Label3 = new QLabel(Picture2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color:#FFFF00; font: bold 13pt \"Arial\";"));
    place(Label3, 120, 20, kWidthTw - 240, 340);

    const bool legends = !setup.legend1.isEmpty();
    const int gridTop = menuTw + 1180;
    const int gridBottom = legends ? height - 620 : height - 40;
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 0, gridTop, kWidthTw - 45, gridBottom - gridTop);
    MSHFlexGrid1 = new ui::FlexGrid(Frame1);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    place(MSHFlexGrid1, 60, 120, kWidthTw - 165, gridBottom - gridTop - 180);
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
    if (legends) {
        auto legend = [&](const QString &name, const QString &text, int top) {
            auto *l = new QLabel(text, this);
            l->setObjectName(name);
            l->setStyleSheet(QStringLiteral("color:#800000; font: bold 10pt \"Courier New\";"));
            place(l, 120, top, kWidthTw - 240, 270);
            return l;
        };
        Label4 = legend(QStringLiteral("Label4"), setup.legend1, height - 600);
        Label5 = legend(QStringLiteral("Label5"), setup.legend2, height - 310);
    }
    keys_ = new ui::KeyRouter(this);
    common::attachFocusHighlight(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

RegisterWindow::~RegisterWindow()
{
    if (!closed_ && onClose_) {
        closed_ = true;
        onClose_();
    }
}

void RegisterWindow::showView(RegisterView view, const QString &title)
{
    view_ = std::move(view);
    renderRegister(*MSHFlexGrid1, view_);
    Label3->setText(title);
}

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
    if (setup_.printCheck && !setup_.printCheck())
        return;
    PrintGridAsText(*MSHFlexGrid1, Label3->text(), printHeading(), this);
}

void RegisterWindow::exportToExcel()
{
    if (setup_.printCheck && !setup_.printCheck())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (MSHFlexGrid1->Rows() > 1)
        common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1), setup_.exportPrefix + Label3->text());
    QApplication::restoreOverrideCursor();
}

void RegisterWindow::quit()
{
    closing_ = true;
    ui::ScreenRegistry::closeScreen(this);
}

bool RegisterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!closing_ && escapeAsks(this, watched, event, QStringLiteral("Exit  !!!\rAre you Sure ?"), [this] { quit(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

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
