#include "output/FrmDailyRegister.h"

#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/PickGrid.h"
#include "output/FrmRaridiRegister.h"
#include "output/TextPrint.h"
#include "output/WindowMenu.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace raridi::output {

namespace {

QHash<QString, std::function<void(const Date &)>> &kindPrints()
{
    static QHash<QString, std::function<void(const Date &)>> prints;
    return prints;
}

void paint(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

} // namespace

void setDailyRegisterPrint(const QString &kind, std::function<void(const Date &day)> print)
{
    if (print)
        kindPrints().insert(kind, std::move(print));
    else
        kindPrints().remove(kind);
}

QString FrmDailyRegister::registryKey() { return QStringLiteral("FrmDailyRegister"); }

FrmDailyRegister *FrmDailyRegister::shared(bool open)
{
    auto &reg = ui::ScreenRegistry::instance();
    if (!open)
        return qobject_cast<FrmDailyRegister *>(reg.openInstance(registryKey()));
    if (!reg.isBound(registryKey()))
        reg.registerScreen(registryKey(), QStringLiteral("Daily Register"), [] { return new FrmDailyRegister; });
    return qobject_cast<FrmDailyRegister *>(reg.open(registryKey()));
}

FrmDailyRegister::FrmDailyRegister(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmDailyRegister"));
    setWindowTitle(QStringLiteral("Daily Register"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    paint(this, QPalette::Window, QColor(86, 158, 192));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    menuBar->setNativeMenuBar(false);
    root->setMenuBar(menuBar); // always in view, above the bands
    QMenu *menu = menuBar->addMenu(QStringLiteral("&Report"));
    menu->setObjectName(QStringLiteral("Mnufile"));
    auto add = [&](const QString &name, const QString &caption, const QKeySequence &keys, std::function<void()> slot) {
        addMenuItem(this, menu, actions_, name, caption, keys, std::move(slot));
    };
    add(QStringLiteral("mnuPreview"), QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printRegister(); });
    menu->addSeparator();
    add(QStringLiteral("Mnucancel"), QStringLiteral("Export To Excel"), QKeySequence(Qt::CTRL | Qt::Key_M),
        [this] { exportRegister(); });
    add(QStringLiteral("mnuResetcolwidth"), QStringLiteral("Reset Col Width"), QKeySequence(), [this] { resetColumnWidths(); });
    menu->addSeparator();
    add(QStringLiteral("mnuexit"), QStringLiteral("Exit"), QKeySequence(), [this] { ui::ScreenRegistry::closeScreen(this); });

    // The band: the two boxes at the left, the day in the middle, the names at the right,
    // whatever the window's width.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setAutoFillBackground(true);
    paint(band, QPalette::Window, QColor(0, 0, 64));
    band->setFixedHeight(ui::twipsToPixelsY(800, this));
    root->addWidget(band);
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(ui::twipsToPixelsX(60, this), 0, ui::twipsToPixelsX(120, this), 0);
    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, ui::twipsToPixelsY(40, this));
    boxes->setSpacing(0);
    bandRow->addLayout(boxes);
    auto titleBox = [&](const QString &name, const QString &text, double pt, int h) {
        auto *l = new QLabel(text, band);
        l->setObjectName(name);
        l->setAutoFillBackground(true);
        paint(l, QPalette::Window, QColor(170, 182, 208));
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(pt);
        f.setBold(true);
        l->setFont(f);
        l->setFixedSize(ui::twipsToPixelsX(2400, this), ui::twipsToPixelsY(h, this));
        boxes->addWidget(l);
    };
    titleBox(QStringLiteral("Text3"), QStringLiteral("Raridi"), 16, 420);
    titleBox(QStringLiteral("Text4"), QStringLiteral("Daily Register"), 12, 330);
    Label2 = new QLabel(band);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(14);
        f.setBold(true);
        Label2->setFont(f);
    }
    paint(Label2, QPalette::WindowText, QColor(255, 255, 0));
    Label2->setText(Date::today().format(QStringLiteral("dd MMMM yyyy")));
    bandRow->addWidget(Label2, 1);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    bandRow->addLayout(names);
    auto *label1 = new QLabel(QStringLiteral("Daily Raridi Register"), band);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(16);
        f.setBold(true);
        label1->setFont(f);
    }
    paint(label1, QPalette::WindowText, Qt::white);
    names->addWidget(label1);
    auto *label3 = new QLabel(QStringLiteral("Brinor Raridi Veraduvozo"), band);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paint(label3, QPalette::WindowText, Qt::white);
    names->addWidget(label3);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture2"));
    strip->setAutoFillBackground(true);
    paint(strip, QPalette::Window, QColor(0, 0, 96));
    strip->setFixedHeight(ui::twipsToPixelsY(495, this));
    root->addWidget(strip);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(ui::twipsToPixelsX(75, this), 0, ui::twipsToPixelsX(75, this), 0);
    Label4 = new QLabel(strip);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(15);
        f.setBold(true);
        Label4->setFont(f);
    }
    paint(Label4, QPalette::WindowText, QColor(255, 255, 0));
    stripRow->addWidget(Label4);

    // The grid takes the rest of the window.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame3"));
    root->addWidget(frame, 1);
    MSHFlexGrid1 = new ui::FlexGrid(frame);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9);
        f.setBold(true);
        MSHFlexGrid1->setFont(f);
    }
    auto *gl = new QVBoxLayout(frame);
    gl->setContentsMargins(1, 1, 1, 1);
    gl->addWidget(MSHFlexGrid1);
    // The designed size where nothing else decides it; in the main window the register
    // fills the working area.
    resize(ui::twipsToPixelsX(13245, this), ui::twipsToPixelsY(9315, this) + menuBar->sizeHint().height());
    ui::ScreenRegistry::setFillsWorkArea(this);

    // Outside the visible area.
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(MSHFlexGrid1->font());
    Label6->hide();

    common::attachFocusHighlight(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

FrmDailyRegister::~FrmDailyRegister() = default;

void FrmDailyRegister::setRegister(const QString &kind, const Date &day, const QString &dayCaption, const QString &title,
                                   std::function<bool()> printAllowed)
{
    kind_ = kind;
    day_ = day;
    printAllowed_ = std::move(printAllowed);
    Label2->setText(dayCaption);
    Label4->setText(title);
    ui::ScreenRegistry::focusBack(MSHFlexGrid1); // filled: the keyboard in the register
}

QString FrmDailyRegister::title() const { return Label4->text(); }

QAction *FrmDailyRegister::action(const QString &name) const { return menuItem(actions_, name); }

void FrmDailyRegister::changeDay()
{
    if (!kind_.isEmpty())
        picklists::ShowSingleDateDialog(kind_, window());
}

void FrmDailyRegister::printRegister()
{
    if (printAllowed_ && !printAllowed_())
        return;
    // An empty day prints nothing, whichever way its kind prints.
    if (!nothingToPrint(*MSHFlexGrid1)) {
        if (const auto print = kindPrints().value(kind_))
            print(day_);
        else
            PrintGridAsText(*MSHFlexGrid1, Label4->text(), printHeading(), this);
    }
    ui::ScreenRegistry::focusBack(MSHFlexGrid1);
}

QString FrmDailyRegister::exportRegister()
{
    if (printAllowed_ && !printAllowed_())
        return QString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString file = common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1),
                                                   Label4->text() + QStringLiteral(" [ ") + Label2->text() + QStringLiteral(" ]"));
    QApplication::restoreOverrideCursor();
    ui::ScreenRegistry::focusBack(MSHFlexGrid1);
    return file;
}

void FrmDailyRegister::resetColumnWidths() { common::AutoFitGridColumns(MSHFlexGrid1, Label6); }

bool FrmDailyRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == window()) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_D && (ke->modifiers() & Qt::ControlModifier)) {
            changeDay();
            return true;
        }
        if (!closing_ && escapeAsks(this, watched, event, QStringLiteral("Reject  !!!\rAre you Sure ?"), [this] {
                closing_ = true;
                ui::ScreenRegistry::closeScreen(this);
            }))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmDailyRegister::closeEvent(QCloseEvent *event)
{
    common::ClearActiveControlHighlight();
    event->accept();
}

} // namespace raridi::output
