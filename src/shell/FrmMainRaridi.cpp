/*
 * Runs the program's main window: the menu, the toolbar strip, the working area for the screens,
 * the clock and the scrolling line. The constructor only builds and wires the widgets; load() then
 * fills them from the data file, installs the hooks that point back at this window and starts the
 * timers. Clicks on menu entries and toolbar buttons end in a handler of this window, in the
 * opener of a voucher or notice type, or in the screen registry. The scrolling line's state lives
 * in scroll_, and the labels merely mirror it. closeEvent() asks the screens first, and unload()
 * then undoes once what load() set up.
 */
#include "shell/FrmMainRaridi.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "shell/FrmRegInfo.h"
#include "shell/ModMainRaridi.h"
#include "picklists/Dialogs.h"
#include "ui/Msg.h"
#include "ui/ProgramLook.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenSwitch.h"
#include "ui/UnsavedEntry.h"
#include "ui/Units.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace raridi::shell {

namespace {

using common::MenuItemDef;
using common::MenuKind;
using common::MenuTree;

// The entries of the window's own handlers.
const char *const kScrollItems[] = {"mnuScrollSoutstanding", "mnuScrollCreditors", "mnuScrollDebtors",
                                    "mnuscrollRaridiInfo", "mnuScrollPoweredby"};

// mnuscrollRaridiInfo is not among these: buildMenu binds it to the screen registry, although
// handOver clears its tick together with the others.
bool isOwnEntry(const QString &name)
{
    return name == QLatin1String("mnuQuit") || name == QLatin1String("mnuScrollSoutstanding")
        || name == QLatin1String("mnuScrollCreditors") || name == QLatin1String("mnuScrollDebtors")
        || name == QLatin1String("mnuScrollPoweredby");
}

// The toolbar, top to bottom: button, picture text, what it runs (a screen registry
// key) and the menu entry whose rights it meets (empty: none).
struct ToolButtonDef {
    const char *name;
    const char *text;
    const char *key;
    const char *rightsItem;
    int rightsIndex;
};

// Where the key is a menu entry's, as "mnuMreceipt(1)", the button takes the same path as that
// entry; a key such as "ChooseDayBook" goes straight to the registry. Option21 has an empty key,
// which keeps it disabled. An empty rights entry means toolbarClicked makes no test of its own.
const ToolButtonDef kToolbar[] = {
    {"Option15", "F2 : Admission", "mnuAdmission(0)", "mnuAdmission", 0},
    {"Option4", "F3 : Fee Struct", "mnuMreceipt(1)", "mnuMreceipt", 1},
    {"Option18", "F4 : F.. Receipt", "mnuMreceipt(0)", "mnuMreceipt", 0},
    {"Option9", "F5 : Voucher", "mnumultivoucher(0)", "mnumultivoucher", 0},
    {"Option1", "F6 : A/c Master", "mnuAccountmastercreation(0)", "mnuAccountmastercreation", 0},
    {"Option3", "F7 : A/c Status", "ChooseAccountStatus", "", 0},
    {"Option19", "F2 : Day Book", "ChooseDayBook", "", 0},
    {"Option12", "F6 : Employee", "ChooseEmployeeScreen", "", 0},
    {"Option20", "F4 : Syllabus", "ChooseSyllabusScreen", "", 0},
    {"Option8", "F7 : Time-Table", "mnuTimetable(0)", "mnuTimetable", 0},
    {"Option10", "F8 : Library", "ChooseLibraryScreen", "", 0},
    {"Option14", "F9 : Exams", "ChooseExamScreen", "", 0},
    {"Option7", "F3 : Stock", "ChooseStockReport", "", 0},
    {"Option2", "F5 : Vch. Type", "mnuAccountmastercreation(2)", "mnuAccountmastercreation", 2},
    {"Option13", "F8 : Purchase", "mnuPurchase(0)", "mnuPurchase", 0},
    {"Option16", "F9 : Sale", "mnusale(0)", "mnusale", 0},
    {"Option17", "F10 : Reports", "FrmReports", "", 0},
    {"Option11", "F11 : Utility", "ChooseUtilityTask", "", 0},
    {"Option22", "F12 : Result", "ChooseResultScreen", "", 0},
    {"Option21", "F1 : Help", "", "", 0},
    {"Option5", "Raridi Info\u2026..", "FrmRaridiInfo", "", 0},
    {"Option6", "About Company", "FRMAQRB", "", 0},
};

// The result points into the static table, so it stays valid for the whole run; null means that no
// such button is defined.
const ToolButtonDef *toolDef(const QString &name)
{
    for (const auto &d : kToolbar)
        if (name == QLatin1String(d.name))
            return &d;
    return nullptr;
}

QString key(const QString &name, int index) { return MenuTree::key(name, index); }

// A voucher or notice type item: its caption and Tag to the type's opener. A screen
// that cannot start is reported and opens nothing.
void runTypeOpen(const common::hooks::TypeMenuOpen &open, const QAction *item)
{
    // This runs inside a slot, and an exception must not travel from there through Qt's event
    // loop, so it ends here as a message.
    try {
        open(item->text(), item->property("Tag").toString());
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The screen could not be opened.\n") + QString::fromUtf8(e.what()));
    }
}

} // namespace

FrmMainRaridi::FrmMainRaridi(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMainRaridi"));
    setWindowTitle(QStringLiteral("Brinor Raridi Veraduvozo"));
    // An accepted close also deletes the window. The destructor then calls unload() a second time,
    // which returns at once because unloaded_ is set.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ui::programIcon());
    // Opened maximised; this is the size it comes back to, within a 1366x768 desktop
    // less its task bar and title bar.
    resize(1280, 690);

    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Top panel: school name lines, day, date, clock and operator.
    picture1_ = new QFrame(central);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setStyleSheet(QStringLiteral("#Picture1 { background-color: rgb(0,64,128); } QLabel { color: white; }"));
    // A narrow band: the working area below it keeps the room the screens need.
    auto *top = new QHBoxLayout(picture1_);
    top->setContentsMargins(8, 2, 8, 2);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    label4_ = new QLabel(picture1_);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: rgb(255,255,0);"));
    label8_ = new QLabel(picture1_);
    label8_->setObjectName(QStringLiteral("Label8"));
    label8_->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));
    label9_ = new QLabel(picture1_);
    label9_->setObjectName(QStringLiteral("Label9"));
    names->addWidget(label4_);
    names->addWidget(label8_);
    names->addWidget(label9_);
    top->addLayout(names, 1);
    auto *when = new QVBoxLayout;
    when->setSpacing(0);
    label1_ = new QLabel(picture1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label24_ = new QLabel(picture1_);
    label24_->setObjectName(QStringLiteral("Label24"));
    label7_ = new QLabel(picture1_);
    label7_->setObjectName(QStringLiteral("Label7"));
    QFont clock(QStringLiteral("Courier New"));
    clock.setStyleHint(QFont::Monospace);
    clock.setBold(true);
    clock.setPointSizeF(9.75);
    label7_->setFont(clock);
    label7_->setAlignment(Qt::AlignCenter);
    for (QLabel *l : {label1_, label24_, label7_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        when->addWidget(l);
    }
    // The loop above has just right-aligned all three labels; this puts the clock back in the
    // centre, so it has to come after the loop.
    label7_->setAlignment(Qt::AlignCenter);
    top->addLayout(when);
    v->addWidget(picture1_);

    // Working area and the toolbar strip on its right.
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(30, 60, 90));
    // The viewport's resizes reach eventFilter, which fits the front panel to the new working
    // area.
    mdi_->viewport()->installEventFilter(this);
    middle->addWidget(mdi_, 1);
    // The toolbar strip scrolls when the window is too low for all its buttons.
    auto *toolbarScroll = new QScrollArea(central);
    toolbarScroll->setObjectName(QStringLiteral("Picture2Scroll"));
    ui::takeNoKeyboardByClick(toolbarScroll); // its buttons take the clicks
    toolbarScroll->setFrameShape(QFrame::NoFrame);
    toolbarScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolbarScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    toolbarScroll->setWidgetResizable(true);
    // A twip is 1/1440 inch, so at 96 dots per inch 2040 twips make a strip 136 pixels wide.
    toolbarScroll->setFixedWidth(ui::twipsToPixelsX(2040, this));
    picture2_ = new QFrame;
    picture2_->setObjectName(QStringLiteral("Picture2"));
    buildToolbar(picture2_);
    toolbarScroll->setWidget(picture2_);
    middle->addWidget(toolbarScroll);
    v->addLayout(middle, 1);

    // The scrolling line.
    picture3_ = new QFrame(central);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    picture3_->setStyleSheet(QStringLiteral("#Picture3 { background-color: black; }"));
    auto *bottom = new QHBoxLayout(picture3_);
    bottom->setContentsMargins(2, 2, 2, 2);
    label2_ = new QLabel(picture3_);
    label2_->setObjectName(QStringLiteral("Label2"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    mono.setPointSizeF(14.25);
    label2_->setFont(mono);
    label2_->setStyleSheet(QStringLiteral("color: rgb(255,255,0);"));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain text keeps a "<" in a name or message from being read as markup.
    label2_->setTextFormat(Qt::PlainText);
    label2_->setMinimumWidth(1);
    // With the width ignored, a long line is cut at the label's edge; otherwise the label's size
    // hint would push the whole window wider.
    label2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(label2_, 1);
    label3_ = new QLabel(picture3_);
    label3_->setObjectName(QStringLiteral("Label3"));
    // It is in no layout and stays hidden; showScroll copies scroll_.label3 into it.
    label3_->hide();
    v->addWidget(picture3_);

    // Hidden controls that other areas read: the weekday, today's date and the
    // logged-in operator's settings.
    auto *hidden = new QFrame(central);
    hidden->setObjectName(QStringLiteral("Frame1"));
    hidden->hide();
    auto *hl = new QHBoxLayout(hidden);
    text1_ = new QLineEdit(hidden);
    text1_->setObjectName(QStringLiteral("Text1"));
    dtPicker1_ = new QDateEdit(hidden);
    dtPicker1_->setObjectName(QStringLiteral("DTPicker1"));
    auto *dt3 = new QDateEdit(hidden);
    dt3->setObjectName(QStringLiteral("DTPicker3"));
    auto *rcp = new QLineEdit(hidden);
    rcp->setObjectName(QStringLiteral("TxtRcpstartno"));
    auto *adj = new QLineEdit(hidden);
    adj->setObjectName(QStringLiteral("TxtAdjprefix"));
    auto *c1 = new QCheckBox(hidden);
    c1->setObjectName(QStringLiteral("Chkempindaybook"));
    auto *c2 = new QCheckBox(hidden);
    c2->setObjectName(QStringLiteral("Chkdisablehiddenkeys"));
    chkQuickToolbar_ = new QCheckBox(hidden);
    chkQuickToolbar_->setObjectName(QStringLiteral("ChkdisableQuicktoolbar"));
    // The controls are of different classes, so the list's type is spelled out; it cannot be
    // deduced from mixed pointer types.
    for (QWidget *w : std::initializer_list<QWidget *>{text1_, dtPicker1_, dt3, rcp, adj, c1, c2, chkQuickToolbar_})
        hl->addWidget(w);
    v->addWidget(hidden);
    // Ticking the box disables the whole strip. Unticking it brings back just the buttons that
    // lead somewhere: those whose key is bound in the registry, and ChooseUtilityTask, which this
    // window runs itself and which therefore passes without a registry entry.
    connect(chkQuickToolbar_, &QCheckBox::toggled, this, [this](bool off) {
        for (QToolButton *b : std::as_const(buttons_)) {
            const ToolButtonDef *d = toolDef(b->objectName());
            const bool bound = d && *d->key
                && (QLatin1String(d->key) == QLatin1String("ChooseUtilityTask")
                    || ui::ScreenRegistry::instance().isBound(QString::fromLatin1(d->key)));
            b->setEnabled(!off && bound);
        }
    });

    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("MainStatusbar"));

    buildMenu();
    // Looks its buttons up in buttons_, so buildToolbar must have run before.
    buildToolbarKeys();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // One shot at a time: clockTick works out the wait for the next second anew and starts the
    // timer again.
    timer1_->setSingleShot(true);
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &FrmMainRaridi::clockTick);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(200);
    connect(timer2_, &QTimer::timeout, this, &FrmMainRaridi::scrollTimerTick);
}

// Covers a window destroyed without a close. The child widgets still exist while this body runs,
// so unload() can use the timers, the panel and the status bar.
FrmMainRaridi::~FrmMainRaridi() { unload(); }

// Builds the menu bar in one pass over the menu tree. d.parent is the position of the parent in
// the same list, so a parent must stand before its children, and separators and commands need one;
// otherwise parentMenu is null when it is used.
void FrmMainRaridi::buildMenu()
{
    const auto &items = MenuTree::items();
    QHash<int, QMenu *> menus;
    auto &registry = ui::ScreenRegistry::instance();
    for (int pos = 0; pos < int(items.size()); ++pos) {
        const MenuItemDef &d = items[pos];
        QMenu *parentMenu = d.parent < 0 ? nullptr : menus.value(d.parent);
        QAction *a = nullptr;
        if (d.kind == MenuKind::Menu || d.kind == MenuKind::SubMenu) {
            QMenu *m = d.parent < 0 ? menuBar()->addMenu(d.caption) : parentMenu->addMenu(d.caption);
            m->setObjectName(d.controlName);
            menus.insert(pos, m);
            a = m->menuAction();
        } else if (d.kind == MenuKind::Separator) {
            a = parentMenu->addSeparator();
        } else {
            a = parentMenu->addAction(d.caption);
        }
        // Members of an array share one control name, so they are named by their key, which
        // includes the index.
        a->setObjectName(d.isArrayMember() ? d.key() : d.controlName);
        // These properties are what other code goes by: menuAction compares controlName and
        // menuIndex, and runTypeOpen passes Tag on to the opener.
        a->setProperty("controlName", d.controlName);
        a->setProperty("menuIndex", d.rightsIndex());
        a->setProperty("helpContextId", d.helpContextId);
        a->setProperty("menuPos", pos);
        a->setProperty("Tag", QString());
        a->setVisible(d.visibleAtStart());
        actions_.insert(d.key(), a);
        // Menus, sub-menus and separators are stored in actions_ like the rest but get no click
        // handler.
        if (d.kind != MenuKind::Command)
            continue;
        if (d.flags & common::MenuTypeList)
            continue; // built at the load
        if (isOwnEntry(d.controlName)) {
            if (d.controlName.startsWith(QLatin1String("mnuScroll"))) {
                a->setCheckable(true);
                a->setChecked(d.flags & common::MenuChecked);
            }
            const QString name = d.controlName;
            connect(a, &QAction::triggered, this, [this, name, a] {
                // Qt flips a checkable action before it sends triggered. Flipping it back leaves
                // the ticks as they were until handOver sets them, so a line that finds nothing
                // does not move the tick.
                if (a->isCheckable())
                    a->setChecked(!a->isChecked()); // the builder sets the tick
                runOwnEntry(name);
            });
            continue;
        }
        if (d.controlName == QLatin1String("mnuscrollRaridiInfo"))
            a->setCheckable(true);
        registry.bindAction(a, d.key());
    }
}

void FrmMainRaridi::runOwnEntry(const QString &name)
{
    if (name == QLatin1String("mnuQuit"))
        mnuQuit_Click();
    else if (name == QLatin1String("mnuScrollSoutstanding"))
        ShowStudentDuesLine();
    else if (name == QLatin1String("mnuScrollCreditors"))
        ShowTodayTimetableLine();
    else if (name == QLatin1String("mnuScrollDebtors"))
        ShowVacantPeriodsLine();
    else if (name == QLatin1String("mnuScrollPoweredby"))
        ShowCreditsLine();
}

// Does in code what a click on the entry does, and toolbarClicked uses it too. An unknown entry, a
// separator and a sub-menu do nothing; type items go to their opener, the window's own entries to
// runOwnEntry and the others to the registry.
void FrmMainRaridi::menuClick(const QString &controlName, int index)
{
    const int pos = MenuTree::find(controlName, index);
    const MenuItemDef *d = pos >= 0 ? &MenuTree::items()[pos] : nullptr;
    QAction *live = menuAction(controlName, index); // members added at the load too
    if (!d && !live)
        return;
    if (d && d->kind != MenuKind::Command)
        return; // a separator or a sub-menu
    const QString name = d ? d->controlName : live->property("controlName").toString();
    // Without d the item is a type member added by buildTypeList, which the menu tree does not
    // know; live is then set, as the first test has ensured.
    if (!d || (d->flags & common::MenuTypeList)) {
        // A voucher or notice type: its caption and Tag go to the type's opener.
        if (auto open = common::hooks::typeMenuOpen(name); open && live)
            runTypeOpen(open, live);
        return;
    }
    if (isOwnEntry(name)) {
        runOwnEntry(name);
        return;
    }
    ui::ScreenRegistry::instance().open(d->key());
}

// Fills a list of voucher or notice types from its fill hook. The first type takes over the
// designed member 0, and the others become new actions behind it: with three types, member 0 is
// relabelled and members 1 and 2 are inserted. Without types, member 0 keeps its present caption.
void FrmMainRaridi::buildTypeList(const QString &arrayName)
{
    QAction *first = actions_.value(key(arrayName, 0));
    if (!first)
        return;
    auto fill = common::hooks::typeMenuFill(arrayName);
    auto open = common::hooks::typeMenuOpen(arrayName);
    std::vector<common::hooks::TypeMenuEntry> entries;
    if (fill) {
        try {
            entries = fill();
        } catch (const std::exception &) {
            // A fill that fails counts as an empty list, so the rest of the window still loads.
            entries.clear();
        }
    }
    QMenu *menu = nullptr;
    // An action does not know its menu directly; the first QMenu among the objects it was added to
    // is the one the new members join.
    for (QObject *o : first->associatedObjects())
        if ((menu = qobject_cast<QMenu *>(o)))
            break;
    QList<QAction *> members{first};
    if (!entries.empty()) {
        first->setText(entries[0].caption);
        first->setProperty("Tag", entries[0].tag);
        if (entries[0].rightsIndex >= 0)
            first->setProperty("menuIndex", entries[0].rightsIndex);
    }
    // Members 1, 2, ... right after member 0.
    QAction *before = nullptr;
    if (menu) {
        const auto all = menu->actions();
        const int at = all.indexOf(first);
        // The action that follows member 0, or null when member 0 is last. Inserting before null
        // appends, and inserting one after the other before the same action keeps the types in
        // order.
        before = at >= 0 && at + 1 < all.size() ? all[at + 1] : nullptr;
    }
    for (size_t i = 1; i < entries.size() && menu; ++i) {
        auto *a = new QAction(entries[i].caption, menu);
        a->setObjectName(key(arrayName, int(i)));
        a->setProperty("controlName", first->property("controlName"));
        // A negative rightsIndex means that the type names none; its place in the list is used
        // instead.
        a->setProperty("menuIndex", entries[i].rightsIndex >= 0 ? entries[i].rightsIndex : int(i));
        a->setProperty("helpContextId", first->property("helpContextId"));
        // There is no position in the menu tree to point to.
        a->setProperty("menuPos", -1);
        a->setProperty("Tag", entries[i].tag);
        menu->insertAction(before, a);
        actions_.insert(key(arrayName, int(i)), a);
        members << a;
    }
    for (QAction *a : members) {
        // Without an opener the items stay visible but cannot be chosen.
        a->setEnabled(bool(open));
        // The connection has this window as its receiver, which is what lets rebuildTypeList cut
        // it again for member 0.
        if (open)
            connect(a, &QAction::triggered, this, [a, open] { runTypeOpen(open, a); });
    }
}

// Runs when the types have changed, through the handler set in load(). It takes the list back to
// its designed state, fills it again and then applies the operator's rights, since the new members
// have not met them yet.
void FrmMainRaridi::rebuildTypeList(const QString &arrayName)
{
    QAction *first = actions_.value(key(arrayName, 0));
    if (!first)
        return;
    // Members are numbered without gaps, so the first missing number ends the loop: with members 1
    // to 3 it stops at 4. take() removes the entry from actions_ before the action is deleted, so
    // no dead pointer stays behind.
    for (int i = 1; QAction *a = actions_.take(key(arrayName, i)); ++i)
        delete a;
    // Member 0 survives the rebuild, and buildTypeList connects it again; without this cut one
    // click would open the screen twice.
    disconnect(first, &QAction::triggered, this, nullptr);
    // Member 0 as designed, so that a list left without types shows the design caption.
    for (const MenuItemDef &d : MenuTree::items()) {
        if (d.key() != key(arrayName, 0))
            continue;
        first->setText(d.caption);
        first->setProperty("menuIndex", d.rightsIndex());
        break;
    }
    first->setProperty("Tag", QString());
    first->setProperty("designSaved", false); // the rights remember it afresh
    // Shown again first; the hooks run below decide anew what this operator sees.
    first->setVisible(true);
    buildTypeList(arrayName);
    try {
        common::hooks::runMenuHooks(this);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The operator's rights could not be applied.\n") + QString::fromStdString(e.what()));
    }
}

// Called from the constructor before chkQuickToolbar_ exists. That is enough because the box is
// first read when a button is clicked; the enabled states are set later, in load().
void FrmMainRaridi::buildToolbar(QWidget *strip)
{
    auto *v = new QVBoxLayout(strip);
    v->setContentsMargins(2, 3, 2, 3);
    v->setSpacing(1);
    for (const auto &d : kToolbar) {
        auto *b = new QToolButton(strip);
        b->setObjectName(QString::fromLatin1(d.name));
        // UTF-8 because one caption holds an ellipsis character; the names and keys are plain
        // ASCII.
        b->setText(QString::fromUtf8(d.text));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // 405 twips high where the window has room, down to the text's height where not.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // At 96 dots per inch 405 twips are 27 pixels. With text 16 high a button may then shrink
        // to 22 and grow to 27.
        b->setMinimumHeight(std::min(b->fontMetrics().height() + 6, ui::twipsToPixelsY(405, this)));
        b->setMaximumHeight(ui::twipsToPixelsY(405, this));
        b->setStyleSheet(QStringLiteral(
            "QToolButton { background-color: rgb(0,64,128); color: white; font-weight: bold; text-align: left; "
            "border: 1px outset rgb(120,160,200); padding-left: 6px; }"
            "QToolButton:checked { background-color: rgb(192,64,0); border-style: inset; }"
            "QToolButton:disabled { color: rgb(130,150,170); }"));
        connect(b, &QToolButton::clicked, this, [this, b] { toolbarClicked(b); });
        buttons_.insert(b->objectName(), b);
        v->addWidget(b);
    }
    // Spare height gathers below the last button instead of spreading between them.
    v->addStretch();
}

void FrmMainRaridi::buildToolbarKeys()
{
    // The key a button's picture names works where no other button names it (F2 to F9
    // stand on two buttons each and stay unbound); the school settings, whose button
    // names no key, take Ctrl+I. A disabled button's key does nothing; a screen that
    // uses one of these keys itself keeps it.
    const struct {
        QKeySequence key;
        const char *button;
    } keys[] = {
        {QKeySequence(Qt::Key_F10), "Option17"},
        {QKeySequence(Qt::Key_F11), "Option11"},
        {QKeySequence(Qt::Key_F12), "Option22"},
        {QKeySequence(Qt::CTRL | Qt::Key_I), "Option5"},
    };
    for (const auto &k : keys) {
        QToolButton *b = buttons_.value(QLatin1String(k.button));
        if (!b)
            continue;
        auto *sc = new QShortcut(k.key, this);
        sc->setObjectName(QStringLiteral("Key") + QLatin1String(k.button));
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, [this, b] {
            // A key press does not pass through the button, and toolbarClicked makes no test of
            // the enabled state, so it is tested here.
            if (b->isEnabled())
                toolbarClicked(b);
        });
        b->setToolTip(k.key.toString(QKeySequence::NativeText));
    }
}

QToolButton *FrmMainRaridi::toolButton(const QString &objectName) const { return buttons_.value(objectName); }

// Finds a designed entry through the menu tree. Members added by buildTypeList are not in the tree
// and are found by their properties, ignoring case and outer blanks in the name. The number
// compared there is menuIndex, which is the type's rights index if it gave one.
QAction *FrmMainRaridi::menuAction(const QString &controlName, int index) const
{
    const int pos = MenuTree::find(controlName, index);
    if (pos >= 0)
        return actions_.value(MenuTree::items()[pos].key());
    for (QAction *a : actions_)
        if (a->property("menuIndex").toInt() == index
            && a->property("controlName").toString().compare(controlName.trimmed(), Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void FrmMainRaridi::toolbarClicked(QToolButton *b)
{
    // One option group: pressing a button releases the others.
    for (QToolButton *o : std::as_const(buttons_))
        if (o != b)
            o->setChecked(false);
    // A shortcut arrives here without the button having been pressed, and a click may have toggled
    // it off; both end with it down.
    b->setChecked(true);
    const ToolButtonDef *d = toolDef(b->objectName());
    // Option8 stays down after its screen has opened, until another button is pressed; the others
    // come up again on every way out of this method.
    const bool keepPressed = b->objectName() == QLatin1String("Option8");
    auto release = [b, keepPressed] {
        if (!keepPressed)
            b->setChecked(false);
    };
    if (!d || !*d->key || chkQuickToolbar_->isChecked()) {
        release();
        return;
    }
    if (*d->rightsItem && !common::hooks::mayUse(QString::fromLatin1(d->rightsItem), d->rightsIndex)) {
        ui::Msg::information(QStringLiteral("You Have No Right To Open This Screen ???"));
        release();
        return;
    }
    const bool hourglass = b->objectName() == QLatin1String("Option1") || b->objectName() == QLatin1String("Option12");
    // Override cursors form a stack, so this one has to be matched by the restore below, under the
    // same condition.
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString key = QString::fromLatin1(d->key);
    QString item;
    int index = 0;
    // Three routes: the window's own task list, a menu entry, or a registry screen.
    // "mnuMreceipt(1)" splits into item mnuMreceipt and index 1 and goes through menuClick; a key
    // the menu tree does not know is opened by the registry.
    if (key == QLatin1String("ChooseUtilityTask"))
        ChooseUtilityTask();
    else if (MenuTree::parseKey(key, &item, &index) && MenuTree::find(item, index) >= 0)
        menuClick(item, index); // exactly as the menu entry's click
    else
        ui::ScreenRegistry::instance().open(key);
    if (hourglass)
        QApplication::restoreOverrideCursor();
    release();
}

// Called once the window is built. The order matters: the type lists must exist before the rights
// are applied to them, and the front panel before screens are offered to it. Everything that hands
// out this window or its parts is taken back in unload().
void FrmMainRaridi::load(QWidget *orgList)
{
    auto &state = common::app();
    // From here on unload() has something to undo, and closeEvent asks about unsaved entries.
    loaded_ = true;
    // 1. The status bar for the focus highlight.
    state.appStatusBar = statusBar();
    // 2. The organisation list goes (it is deleted once the event loop runs again,
    // when this window is on screen).
    if (orgList) {
        orgList->hide();
        orgList->deleteLater();
    }
    // 3 to 11. Day, date, school name lines, financial year, operator.
    label4_->clear();
    label8_->clear();
    label9_->clear();
    const Date today = Date::today();
    dtPicker1_->setDate(today.qdate());
    MainCaptions c;
    // Without an open data file the weekday, the date and the operator's name are still shown,
    // while the school lines stay empty.
    if (state.cnn.isOpen())
        c = loadMainCaptions(state.cnn, today, state.currentUser);
    else {
        const int wd = weekdayNumber(today);
        c.text1 = QString::number(wd);
        c.label1 = weekdayName(wd);
        c.label24 = longDateText(today);
        c.label9 = QStringLiteral("USER : ") + state.currentUser;
    }
    text1_->setText(c.text1);
    if (!c.label1.isEmpty())
        label1_->setText(c.label1);
    label24_->setText(c.label24);
    label4_->setText(c.label4);
    label8_->setText(c.label8);
    label9_->setText(c.label9);
    picture1_->setVisible(c.picture1Visible);
    // 12, 13. Voucher types and notice types.
    buildTypeList(QStringLiteral("MVCH"));
    buildTypeList(QStringLiteral("MNOTICE"));
    common::hooks::setTypeMenuChangedHandler([this](const QString &arrayName) { rebuildTypeList(arrayName); });
    // 14. The operator's rights.
    try {
        common::hooks::runMenuHooks(this);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The operator's rights could not be applied.\n") + QString::fromStdString(e.what()));
    }
    // Toolbar buttons whose screens are not built stay disabled.
    emit chkQuickToolbar_->toggled(chkQuickToolbar_->isChecked());
    // 15. The front-picture panel at the top left of the working area.
    ensureFrontPanel();
    // The answer tells the caller whether the panel took the screen in; without a panel it is
    // false.
    common::hooks::setDocumentHost([this](QWidget *screen) {
        FrmRegInfo *panel = ensureFrontPanel();
        return panel && panel->hostScreen(screen);
    });
    ui::ScreenRegistry::instance().setMdiArea(mdi_);
    // Ctrl+Tab goes over every screen, those the front panel holds among them.
    if (!switch_)
        switch_ = new ui::ScreenSwitch(mdi_, this);
    // 16, 17. The scrolling line: empty, then the credits.
    scroll_ = emptyScrollLine();
    showScroll();
    ShowCreditsLine();
    // The clock and the scrolling line run from now on.
    clockTick();
    timer2_->start();
}

// Gives the front panel and makes it when there is none. After unload() no new one is made, so a
// late call cannot bring back a panel in a window that is going.
FrmRegInfo *FrmMainRaridi::ensureFrontPanel()
{
    if (front_ || unloaded_)
        return front_;
    front_ = new FrmRegInfo(common::app().appPath);
    QMdiSubWindow *sub = mdi_->addSubWindow(front_, Qt::FramelessWindowHint);
    ui::takeNoKeyboardByClick(sub);
    sub->setObjectName(QStringLiteral("FrmRegInfoWindow"));
    sub->resize(front_->sizeHint());
    fitFrontPanel();
    sub->move(0, 0);
    front_->loadSavedPicture();
    sub->show();
    return front_;
}

void FrmMainRaridi::fitFrontPanel()
{
    // The panel keeps its size where the working area has room, and shrinks with it
    // where not.
    QMdiSubWindow *sub = front_ ? ui::ScreenRegistry::subWindowOf(front_) : nullptr;
    // An area without width or height is skipped, so the panel is not squeezed to nothing. Width
    // and height are limited separately: a panel of 900x600 in an area of 800x700 becomes 800x600.
    if (sub && mdi_->viewport()->width() > 0 && mdi_->viewport()->height() > 0)
        sub->resize(front_->sizeHint().boundedTo(mdi_->viewport()->size()));
}

// It merely listens: the event still goes on to the base class and to the viewport itself.
bool FrmMainRaridi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize)
        fitFrontPanel();
    return QMainWindow::eventFilter(watched, event);
}

void FrmMainRaridi::clockTick()
{
    const QTime now = QTime::currentTime();
    label7_->setText(clockText(now));
    // The next tick just after the next whole second.
    timer1_->start(1000 - now.msec() + 5);
}

// Moves the line on in scroll_ and then copies the result to the labels; the labels are not read
// back.
void FrmMainRaridi::scrollTimerTick()
{
    scrollTick(scroll_);
    showScroll();
}

void FrmMainRaridi::showScroll()
{
    label2_->setText(scroll_.label2Caption);
    label2_->setProperty("Tag", scroll_.label2Tag);
    label3_->setText(scroll_.label3);
    picture3_->setProperty("Tag", scroll_.picture3Tag);
}

// Gives the scrolling line a new text and moves the tick to the entry it came from, so that of the
// five at most one is ticked. setChecked() does not send triggered, so no entry's handler runs
// from here.
void FrmMainRaridi::handOver(const QString &text, const QString &ownItem)
{
    handOverText(scroll_, text);
    for (const char *item : kScrollItems)
        if (QAction *a = menuAction(QString::fromLatin1(item)))
            a->setChecked(QLatin1String(item) == ownItem);
    showScroll();
}

// A text replaces the line. When nothing was found, the message is shown and the old line runs on
// with its tick; with another outcome nothing happens.
void FrmMainRaridi::applyScroll(LineResult r, const QString &ownItem)
{
    if (r.outcome == LineOutcome::Text)
        handOver(r.text, ownItem);
    else if (r.outcome == LineOutcome::NothingFound)
        ui::Msg::information(r.message);
}

// Like the two below, it needs the data file; without an open connection the entry does nothing
// and the running line stays.
void FrmMainRaridi::ShowStudentDuesLine()
{
    if (common::Cnn().isOpen())
        applyScroll(studentDuesLine(common::Cnn()), QStringLiteral("mnuScrollSoutstanding"));
}

void FrmMainRaridi::ShowTodayTimetableLine()
{
    if (common::Cnn().isOpen())
        applyScroll(todayTimetableLine(common::Cnn(), Date::today()), QStringLiteral("mnuScrollCreditors"));
}

void FrmMainRaridi::ShowVacantPeriodsLine()
{
    if (common::Cnn().isOpen())
        applyScroll(vacantPeriodsLine(common::Cnn(), Date::today()), QStringLiteral("mnuScrollDebtors"));
}

// Needs no data, so load() can show it even when the data file is not open.
void FrmMainRaridi::ShowCreditsLine() { handOver(creditsLine(), QStringLiteral("mnuScrollPoweredby")); }

// Lets the user pick a task and opens the screen of the menu entry behind it. The toolbar button
// names no rights entry, so the rights are tested here for the chosen task: "STUDENTS ATTENDANCE"
// needs those of mnuAdmission, index 3.
void FrmMainRaridi::ChooseUtilityTask()
{
    struct Task {
        const char *item;
        const char *name; // the menu entry whose screen opens, and whose rights it meets
        int index;
    };
    static const Task tasks[] = {
        {"RARIDI HOLIDAYS", "mnusholidays", 0},
        {"STUDENTS ATTENDANCE", "mnuAdmission", 3},
        {"USERLOG DETAIL", "mnuuserlog", 0},
        {"RUN SQL COMMAND", "mnuservicesmenu", 4},
    };
    // Both lists are filled in the order of tasks, since the picker's index is used to look the
    // task up again.
    QStringList items;
    QList<bool> built; // a task whose screen is not built is shown disabled, as its menu item is
    for (const Task &t : tasks) {
        items << QString::fromLatin1(t.item);
        built << ui::ScreenRegistry::instance().isBound(key(QString::fromLatin1(t.name), t.index));
    }
    const picklists::TaskChoice choice = picklists::ShowTaskPicker(items, 2850, this, built);
    if (!choice)
        return; // Esc: nothing
    const Task &t = tasks[choice.index];
    const QString name = QString::fromLatin1(t.name);
    if (!common::hooks::mayUse(name, t.index)) {
        ui::Msg::information(QStringLiteral("You Have No Right To Open This Screen ???"));
        return;
    }
    ui::ScreenRegistry::instance().open(key(name, t.index));
}

// A yes goes through close() and so through closeEvent, which can still keep the window open.
void FrmMainRaridi::mnuQuit_Click()
{
    if (ui::Msg::question(QStringLiteral("Quit KDT  !!!\rAre you Sure ?")))
        close();
}

// Reached from closeEvent and again from the destructor; unloaded_ lets the work run once.
void FrmMainRaridi::unload()
{
    if (unloaded_ || !loaded_)
        return; // a window that never loaded opened nothing
    unloaded_ = true;
    // The handler holds a pointer to this window and must not outlive it.
    common::hooks::setTypeMenuChangedHandler({});
    timer1_->stop();
    timer2_->stop();
    // 1. The report-formula library's connection (and whatever else the areas close).
    try {
        // A failing hook must not stop the steps after it, above all closing the data file, nor
        // throw out of the destructor, which would end the program.
        common::hooks::runShutdownHooks();
    } catch (const std::exception &) {
    }
    // 2. The data connection.
    common::CloseDataFile();
    // 3. The front-picture panel, which keeps the picture shown last.
    common::hooks::setDocumentHost({});
    if (front_) {
        front_->unload();
        delete front_.data();
    }
    // The shared pointer is cleared only while it is still this window's status bar; one set by
    // another window is left alone.
    if (common::app().appStatusBar == statusBar())
        common::app().appStatusBar = nullptr;
}

// Closes in three stages: ask about unsaved entries, close the screens, then unload. The first two
// can call the close off; a window that was never loaded skips both refusals.
void FrmMainRaridi::closeEvent(QCloseEvent *event)
{
    // An entry typed and not saved is not thrown away unasked, however the window is
    // closed (its close box, Alt+F4, Quit): each screen that holds one asks its own
    // Reject question first, and No keeps the program open with the screen as it was.
    if (loaded_ && !unloaded_ && !ui::mayThrowAwayEntries(this)) {
        event->ignore();
        return;
    }
    // The screens go with the window, then what the window opened is closed. A screen
    // that refuses to close (its own closing failed and said why) keeps the program open.
    if (front_)
        front_->closeHostedScreens();
    mdi_->closeAllSubWindows();
    const auto left = mdi_->subWindowList();
    // The front panel itself does not count as a refusal, because unload() removes it, but a
    // screen still inside it does. Sub-windows that are closed yet still listed are told apart by
    // not being visible.
    const bool refused = (front_ && !front_->hostedScreens().isEmpty())
                         || std::any_of(left.begin(), left.end(),
                                        [this](QMdiSubWindow *sub) {
                                            return sub->isVisible() && (!front_ || sub->widget() != front_);
                                        });
    if (loaded_ && !unloaded_ && refused) {
        // The window and its data connection stay as they were, though screens that agreed to
        // close are already gone.
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

} // namespace raridi::shell
