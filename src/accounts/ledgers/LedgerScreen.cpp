#include "accounts/ledgers/LedgerScreen.h"

#include "accounts/ledgers/AccountLedger.h"
#include "accounts/WindowColours.h"
#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/VoucherRef.h"
#include "db/Date.h"
#include "masters/MasterWindowParts.h"
#include "output/ReportRunner.h"
#include "ui/FlexGrid.h"
#include "ui/FocusEntry.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

const quint32 kLookupBack = 0x400040;
const quint32 kBoxText = 0x00FFFF;
const quint32 kLabelBack = 0xC0E0FF;
const quint32 kLabelText = 0x400040;
const quint32 kOkFocused = 0x0040C0;
const quint32 kOkDesign = 0x00C000;
const quint32 kCurrentCell = 0x80C0FF;

void paint(QWidget *w, QPalette::ColorRole role, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(role, ui::vbColor(bgr));
    w->setPalette(p);
}

} // namespace

QLineEdit *ledgerLookupBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    paint(box, QPalette::Base, kLookupBack);
    paint(box, QPalette::Text, kBoxText);
    box->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    return box;
}

QLineEdit *ledgerDisplayBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    paint(box, QPalette::Base, 0x000000);
    paint(box, QPalette::Text, kBoxText);
    return box;
}

QLabel *ledgerLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setAutoFillBackground(true);
    paint(l, QPalette::Window, kLabelBack);
    paint(l, QPalette::WindowText, kLabelText);
    l->setStyleSheet(QStringLiteral("font-weight:bold; padding-left:3px;"));
    return l;
}

LedgerScreen::LedgerScreen(const LedgerScreenSetup &setup, QWidget *parent) : QWidget(parent), setup_(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    paint(this, QPalette::Window, kAccountsWindowBlue);
    parts::sizeTw(this, setup.widthTw, setup.heightTw);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    menuBar->setNativeMenuBar(false);
    QMenu *file = menuBar->addMenu(QStringLiteral("&Report"));
    file->setObjectName(QStringLiteral("Mnufile"));
    auto add = [&](const QString &name, const QString &caption, const QKeySequence &keys, void (LedgerScreen::*slot)()) {
        QAction *a = file->addAction(caption);
        a->setObjectName(name);
        if (setup_.menuShortcuts && !keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        actions_ << a;
    };
    add(QStringLiteral("Mnusave"), QStringLiteral("Print Preview"), QKeySequence(Qt::CTRL | Qt::Key_P), &LedgerScreen::printPreview);
    file->addSeparator();
    add(QStringLiteral("Mnucancel"), QStringLiteral("Export To Excel"), QKeySequence(Qt::CTRL | Qt::Key_M),
        &LedgerScreen::exportToExcel);
    file->addSeparator();
    add(QStringLiteral("mnuexit"), QStringLiteral("Exit"), QKeySequence(), &LedgerScreen::exitScreen);
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, ui::twipsToPixelsX(setup.widthTw, this), menuHeight);
    const int menuTw = ui::pixelsToTwipsY(menuHeight, this);

    // The header strip.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    paint(Picture1, QPalette::Window, 0x400000);
    parts::placeTw(Picture1, 0, menuTw, setup.widthTw, 700);
    auto word = [&](const QString &name, const QString &text, int left) {
        auto *l = new QLabel(text, Picture1);
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("color:#FFFF00; font:italic bold 18pt;"));
        parts::placeTw(l, left, 60, 1800, 560);
    };
    word(QStringLiteral("Text3"), QStringLiteral("Raridi"), 120);
    word(QStringLiteral("Text4"), QStringLiteral("Account"), 1500);
    Label3 = new QLabel(QStringLiteral("Ledger Statement"), Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color:#C0C0FF; font:italic 10pt;"));
    parts::placeTw(Label3, 3400, 380, 2400, 300);
    Label1 = new QLabel(setup.title, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color:white; font:bold 15pt;"));
    parts::placeTw(Label1, 5600, 30, setup.widthTw - 5720, 400);
    Label2 = new QLabel(Date::today().format(QStringLiteral("dd MMMM yyyy")), Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setStyleSheet(QStringLiteral("color:#FFFF80; font:bold 10pt;"));
    parts::placeTw(Label2, 5600, 420, setup.widthTw - 5720, 260);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    parts::placeTw(Frame1, 60, menuTw + 740, setup.widthTw - 120, setup.entryHeightTw);

    Command1 = new QPushButton(QStringLiteral("&Ok"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    paint(Command1, QPalette::Button, kOkDesign);
    Command1->setAutoFillBackground(true);
    connect(Command1, &QPushButton::clicked, this, &LedgerScreen::build);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    MSHFlexGrid1 = new ui::FlexGrid(Frame2);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setProperty(kSummaryRowProperty, -1);
    auto *gl = new QVBoxLayout(Frame2);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(MSHFlexGrid1);

    keys_ = new ui::KeyRouter(this);
}

LedgerScreen::~LedgerScreen() = default;

void LedgerScreen::finishSetup(int gridTopTw)
{
    const int menuTw = ui::pixelsToTwipsY(menuBar->height(), this);
    const int top = gridTopTw >= 0 ? gridTopTw : menuTw + 740 + setup_.entryHeightTw + 60;
    parts::placeTw(Frame2, 60, top, setup_.widthTw - 120, setup_.heightTw - top - 60);

    connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this, &LedgerScreen::drillDown);
    keys_->onKey(MSHFlexGrid1, Qt::Key_Return, [this] { drillDown(); });
    connect(MSHFlexGrid1, &ui::FlexGrid::EnterCell, this, [this] { paintGridCell(true); });
    connect(MSHFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { paintGridCell(false); });
    connect(MSHFlexGrid1, &ui::FlexGrid::GotFocus, this, [this] { paintGridCell(true); });
    connect(MSHFlexGrid1, &ui::FlexGrid::LostFocus, this, [this] { paintGridCell(false); });

    if (setup_.focusHighlight) {
        common::attachFocusHighlight(this);
    } else {
        // No highlight: the boxes select their text, "&Ok" changes its colour itself.
        Command1->installEventFilter(this);
        for (QLineEdit *box : findChildren<QLineEdit *>())
            box->installEventFilter(this);
    }
    watchKeys(this);
    setupGrid();
}

void LedgerScreen::watchKeys(QWidget *root)
{
    for (QWidget *w : root->findChildren<QWidget *>())
        w->installEventFilter(this);
}

QAction *LedgerScreen::action(const QString &name) const
{
    for (QAction *a : actions_)
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void LedgerScreen::build() { fillLedger(); }

void LedgerScreen::accountChanged() { setupGrid(); }

void LedgerScreen::drillDown()
{
    auto *g = MSHFlexGrid1;
    const int r = g->Row();
    const int c = g->Col();
    const QString reference = g->TextMatrix(r, setup_.referenceColumn).trimmed();
    if (r < 1 || reference.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    common::OpenVoucherRefDocument(this, reference);
    fillLedger();
    if (g->Rows() > r)
        g->setCurrentCell(r, c);
    else
        g->setCurrentCell(1, 2);
    g->setFocus(Qt::OtherFocusReason);
    QApplication::restoreOverrideCursor();
}

QString LedgerScreen::printStatements() const
{
    QStringList list = {QStringLiteral("Select * From Voucher"), QStringLiteral("Select * From Voucherdetail Where Pcode = ?"),
                        QStringLiteral("Select * From MFBHF"), QStringLiteral("Select * From Party")};
    list << extraPrintStatements();
    return list.join(QStringLiteral("::"));
}

std::vector<db::Params> LedgerScreen::printParams() const
{
    std::vector<db::Params> params(2);
    if (const auto code = ledgerAccountCode(accountCode()))
        params[1] = {*code};
    return params;
}

QList<report::DataTable> LedgerScreen::printTables() const
{
    db::Connection &cnn = common::Cnn();
    const LedgerStatement statement = readLedgerStatement(cnn, ledgerKind(), accountCode());
    QList<report::DataTable> tables = output::runQueryList(cnn, printStatements(), nullptr, printParams());
    const qint64 account = ledgerAccountCode(accountCode()).value_or(0);
    tables << ledgerPrintTables(ledgerKind(), statement, account);
    // The heading's account, also when it has no lines.
    tables << ledgerAccountTable(cnn, ledgerKind(), account);
    return tables;
}

void LedgerScreen::printPreview()
{
    const auto code = ledgerAccountCode(accountCode());
    if (!code || *code <= 0)
        return;
    if (!users::checkRight(setup_.menuKey, users::Role::Print))
        return;
    if (printStatements().isEmpty())
        return;
    QList<report::DataTable> tables;
    try {
        tables = printTables();
    } catch (const std::exception &e) {
        // No print of a ledger that could not be read: it would show no lines as if
        // the account had none.
        ui::Msg::error(ledgerReadFailure(QString::fromUtf8(e.what())));
        return;
    }
    output::RunPrintFormReport(QStringLiteral("SAC"), setup_.formno, tables, QString(), common::Cnn());
}

void LedgerScreen::exportToExcel()
{
    if (!users::checkRight(setup_.menuKey, users::Role::Print))
        return;
    if (setup_.exportNeedsRows && MSHFlexGrid1->Rows() < 2)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1), exportTitle());
    QApplication::restoreOverrideCursor();
}

void LedgerScreen::exitScreen() { ui::ScreenRegistry::closeScreen(this); }

void LedgerScreen::paintGridCell(bool current)
{
    auto *g = MSHFlexGrid1;
    if (g->Rows() < 1 || g->Row() < g->FixedRows())
        return;
    if (g->Row() == g->property(kSummaryRowProperty).toInt())
        return; // the summary row keeps its yellow and red
    const int fill = g->FillStyle();
    g->setFillStyle(0);
    g->setCellBackColor(current ? ui::vbColor(kCurrentCell) : QColor());
    g->setFillStyle(fill);
}

bool LedgerScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Escape && !closing_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window()) {
            if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?"))) {
                closing_ = true;
                ui::ScreenRegistry::closeScreen(this);
            } else if (watched == Command1) {
                if (QWidget *first = firstLookupBox())
                    first->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    if (!setup_.focusHighlight) {
        if (event->type() == QEvent::FocusIn) {
            if (watched == Command1)
                paint(Command1, QPalette::Button, kOkFocused);
            else if (auto *box = qobject_cast<QLineEdit *>(watched))
                ui::selectWholeTextOnEntry(box, static_cast<QFocusEvent *>(event));
        } else if (event->type() == QEvent::FocusOut && watched == Command1) {
            paint(Command1, QPalette::Button, kOkDesign);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LedgerScreen::closeEvent(QCloseEvent *event)
{
    if (setup_.focusHighlight)
        common::ClearActiveControlHighlight();
    event->accept();
}

} // namespace raridi::accounts
