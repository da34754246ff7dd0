/*
 * Lists the entries of the recycle bin and restores or deletes those that are ticked. Both views,
 * all entries or those for a location and period, end in fillGrid, which rebuilds the grid with
 * nothing ticked. The ticks live in the grid itself: one column shows the mark, another holds 1 or
 * 0, and tickedEntries reads the latter together with the entry number. Restore and Delete each
 * check the operator's right, ask once, act on the ticked entries and then list again by the
 * chosen view. While the grid is refilled, listing_ stops the highlighting of its current cell.
 */
#include "tools/Vq_FrmRecycleBin.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace raridi::tools {

namespace {

// Column 0 shows whether a row is ticked.
const QString kUnticked = QStringLiteral("\u2610");
const QString kTicked = QStringLiteral("\u2611");
constexpr int kColMark = 0;
// Grid columns count from 0 and follow the order of the cells in fillGrid, shifted by one for the
// mark: the entry number is cell 4 and so column 5, the tick is cell 5 and so column 6.
constexpr int kColSno = 5;
constexpr int kColSel = 6;
// ToggleRecycleBinMark works with these key numbers, not Qt's; keyCodeOf translates.
constexpr int kKeySpace = 32;
constexpr int kKeyF3 = 114;
// Measures in this window are in twips, 1440 to the inch, so the panel is 3600 / 1440 = 2.5 inches
// wide.
constexpr int kPanelWidthTw = 3600;

QColor highlightGreen() { return ui::vbColor(0x00FF00); }

// The position is relative to the parent of the widget, as setGeometry takes it.
void placeTw(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    placeTw(l, left, top, width, 255);
    return l;
}

// Gives 0 for a key with no number here, which marks nothing.
int keyCodeOf(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Space:
        return kKeySpace;
    case Qt::Key_F3:
        return kKeyF3;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        // Below this limit a Qt key code is the character itself, with letters as capitals. The R
        // key therefore gives 82 and is not mistaken for F3, whose number 114 is that of a small
        // r.
        return e->key() < 0x01000000 ? e->key() : 0;
    }
}

} // namespace

// The order matters: build() connects the signals, the dates are then filled in, and checking the
// button last raises the signal that lists the entries for the first time.
Vq_FrmRecycleBin::Vq_FrmRecycleBin(QWidget *parent) : QWidget(parent)
{
    build();
    InitRecycleBinDates();
    view_.allItems->setChecked(true); // lists every entry
}

// Creates the widgets, then the key handling, then the signal connections. Rights, focus highlight
// and event filters come last, because they are applied to the finished window.
void Vq_FrmRecycleBin::build()
{
    setObjectName(QStringLiteral("Vq_FrmRecycleBin"));
    setWindowTitle(QStringLiteral(" Recycle Bin"));
    // resizeEvent uses the panel and the grid, which do not exist yet. This is possible because Qt
    // holds back the resize event of a hidden window until it is shown.
    resize(ui::twipsToPixelsX(kPanelWidthTw + 14700, this), ui::twipsToPixelsY(7000, this));

    view_.panel = new QFrame(this);
    view_.panel->setObjectName(QStringLiteral("Picture1"));
    view_.panel->setFrameShape(QFrame::Panel);
    view_.panel->setFrameShadow(QFrame::Raised);

    view_.allItems = new QRadioButton(QStringLiteral("View All Items"), view_.panel);
    view_.allItems->setObjectName(QStringLiteral("Option1"));
    placeTw(view_.allItems, 120, 120, 3300, 300);
    view_.byCriteria = new QRadioButton(QStringLiteral("View Items As Per Creteria"), view_.panel);
    view_.byCriteria->setObjectName(QStringLiteral("Option2"));
    placeTw(view_.byCriteria, 120, 450, 3300, 300);

    criteria_.frame = new QGroupBox(view_.panel);
    criteria_.frame->setObjectName(QStringLiteral("Frame1"));
    placeTw(criteria_.frame, 60, 840, 3480, 2400);
    label(criteria_.frame, QStringLiteral("Label1"), QStringLiteral("For Location"), 120, 180, 3000);
    criteria_.location = new QLineEdit(criteria_.frame);
    criteria_.location->setObjectName(QStringLiteral("Text1"));
    criteria_.location->setToolTip(QStringLiteral("For Location | <'Enter> or <Double Click>  Open List of Location For Selection"));
    placeTw(criteria_.location, 120, 450, 3240, 315);
    label(criteria_.frame, QStringLiteral("Label2"), QStringLiteral("From Date"), 120, 900, 1500);
    label(criteria_.frame, QStringLiteral("Label3"), QStringLiteral("To Date"), 1800, 900, 1500);
    criteria_.from = new ui::MaskedDateEdit(criteria_.frame);
    criteria_.from->setObjectName(QStringLiteral("MaskEdBox1"));
    criteria_.from->setToolTip(QStringLiteral("From Date | Enter From Date In 'dd/MM/yyyy' Format"));
    placeTw(criteria_.from, 120, 1170, 1260, 315);
    criteria_.to = new ui::MaskedDateEdit(criteria_.frame);
    criteria_.to->setObjectName(QStringLiteral("MaskEdBox2"));
    criteria_.to->setToolTip(QStringLiteral("To Date | Enter To Date In 'dd/MM/yyyy' Format"));
    placeTw(criteria_.to, 1800, 1170, 1260, 315);
    auto *fromPicker = new QDateEdit(criteria_.frame);
    fromPicker->setObjectName(QStringLiteral("DTPicker1"));
    auto *toPicker = new QDateEdit(criteria_.frame);
    toPicker->setObjectName(QStringLiteral("DTPicker2"));
    // Click-only focus keeps the pickers out of the Tab order, where the masked boxes take the
    // dates. Today's date is set before dateChanged is connected further down, so this starts no
    // listing.
    for (QDateEdit *p : {fromPicker, toPicker}) {
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        p->setDate(QDate::currentDate());
        p->setFocusPolicy(Qt::ClickFocus);
    }
    placeTw(fromPicker, 120, 1560, 1500, 315);
    placeTw(toPicker, 1800, 1560, 1500, 315);
    criteria_.ok = new QPushButton(QStringLiteral("Ok"), criteria_.frame);
    criteria_.ok->setObjectName(QStringLiteral("Command6"));
    criteria_.ok->setToolTip(QStringLiteral("Ok | Search Recycle Bin For Given Location And Date Period"));
    placeTw(criteria_.ok, 2280, 1950, 1080, 345);

    view_.commands = new QGroupBox(view_.panel);
    view_.commands->setObjectName(QStringLiteral("Frame3"));
    auto *restore = new QPushButton(QStringLiteral("Re&Store"), view_.commands);
    restore->setObjectName(QStringLiteral("Command2"));
    restore->setToolTip(QStringLiteral("Restore | <Enter> or <Click> or <ALT+S>: Restore Selected"));
    auto *remove = new QPushButton(QStringLiteral("&Delete"), view_.commands);
    remove->setObjectName(QStringLiteral("Command1"));
    remove->setToolTip(QStringLiteral("Delete | <Enter> or <Click> or <ALT+D>: Delete Selected"));
    auto *reject = new QPushButton(QStringLiteral("&Reject"), view_.commands);
    reject->setObjectName(QStringLiteral("Command3"));
    reject->setToolTip(QStringLiteral("Reject | <Enter> or <Click> or <ALT+R>: Close recycle Bin"));
    // The tops come out at 180, 660 and 1140 twips. The last button ends at 1540, inside the frame
    // height of 1700 that resizeEvent gives.
    int y = 180;
    for (QPushButton *b : {restore, remove, reject}) {
        placeTw(b, 240, y, 3000, 400);
        y += 480;
    }
    // A hidden flag for "something was typed here": eventFilter passes it to MarkEntryChanged, and
    // closeEvent hands it to ConfirmRejectChanges.
    changed_ = new QCheckBox(view_.commands);
    changed_->setObjectName(QStringLiteral("Check1"));
    changed_->hide();
    picklists::WatchChangedFlag(this, changed_);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid_->setToolTip(
        QStringLiteral("List of Recycle Bin | <Spacebar> or <CLick>: Single Selection, <F3>: Select/Deselect All"));
    grid_->setFocusPolicy(Qt::StrongFocus);

    // The type-ahead search of the list: typed letters collect in Label4.
    auto *search = new QFrame(this);
    search->setObjectName(QStringLiteral("Frame12"));
    auto *searchText = new QLineEdit(search);
    searchText->setObjectName(QStringLiteral("Text2"));
    auto *searchLabel = new QLabel(search);
    searchLabel->setObjectName(QStringLiteral("Label4"));
    search->hide();

    // The roles are the same ones that the Restore and Delete handlers check again before they
    // act. They are registered before ApplyFormRights is called for the window.
    users::registerButtonRole(restore, users::Role::Entry);
    users::registerButtonRole(remove, users::Role::Delete);

    keys_ = new ui::KeyRouter(this);
    // The two date pickers are left out, in keeping with their click-only focus.
    keys_->setFields({view_.allItems, view_.byCriteria, criteria_.location, criteria_.from, criteria_.to, criteria_.ok,
                      restore, remove, reject});
    keys_->setButtons({criteria_.ok, restore, remove, reject}, criteria_.from);
    // Reject must be reachable from a box whose content is not valid, or a half-typed date would
    // hold the clerk in the window.
    keys_->setCausesValidation(reject, false);
    keys_->onKey(criteria_.location, Qt::Key_Return, [this] { locationEnter(); });
    keys_->setLookup(criteria_.location, [this] { pickLocation(); });
    // No location is every location: left empty by its list, Enter goes on to the dates.
    keys_->setOptionalBox(criteria_.location, true);
    keys_->onKey(criteria_.from, Qt::Key_Return, [this] { dateEnter(criteria_.from); });
    keys_->onKey(criteria_.to, Qt::Key_Return, [this] { dateEnter(criteria_.to); });
    // Escape leads from the criteria to the list, at its first entry, and when the list is empty
    // straight to Reject. Row 0 is the heading, so the first entry is row 1.
    keys_->onKey(criteria_.from, Qt::Key_Escape, [this, reject] {
        if (hasDataRows()) {
            grid_->setFocus(Qt::OtherFocusReason);
            grid_->setCurrentCell(1, 1);
        } else {
            reject->setFocus(Qt::OtherFocusReason);
        }
    });
    keys_->setValidator(criteria_.location, [this] {
        try {
            return picklists::IsKnownValueOrBlank(criteria_.location->text().trimmed(), QStringLiteral("Rectype"),
                                                  QStringLiteral("DeleRec"), common::Cnn());
        } catch (const db::Error &) {
            return true; // an unreadable bin keeps nobody in the box
        }
    });
    keys_->setValidator(criteria_.from, [this] { return common::IsDateInCompanyYear(criteria_.from, 1); });
    keys_->setValidator(criteria_.to, [this] { return common::IsDateInCompanyYear(criteria_.to, 1); });
    common::installKeyFilter(criteria_.from, common::FilterAmountKey);
    common::installKeyFilter(criteria_.to, common::FilterAmountKey);

    // The frame is disabled here as well as in the next handler. When the window opens, byCriteria
    // was never checked, so its toggled signal does not fire and the frame would stay enabled. On
    // a later switch both signals fire, but only the button that went on lists the entries.
    connect(view_.allItems, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            criteria_.frame->setEnabled(false);
            ListAllRecycleBinEntries();
        }
    });
    connect(view_.byCriteria, &QRadioButton::toggled, this, [this](bool on) {
        criteria_.frame->setEnabled(on);
        if (on)
            ListRecycleBinEntries();
    });
    // Capitals are forced as the clerk types. setText does not raise textEdited, so this does not
    // call itself, but it does move the cursor to the end; the saved position keeps typing in the
    // middle of the text possible.
    connect(criteria_.location, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int pos = criteria_.location->cursorPosition();
            criteria_.location->setText(upper);
            criteria_.location->setCursorPosition(pos);
        }
    });
    // textChanged also fires when code sets the text, so the list follows each change of the
    // location, however it is made.
    connect(criteria_.location, &QLineEdit::textChanged, this, [this] { ListRecycleBinEntries(); });
    // A date from the picker is copied to the masked box, which is where the criteria are read,
    // and listed at once. A date typed in the masked box waits for Ok or the next listing.
    connect(fromPicker, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        criteria_.from->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        ListRecycleBinEntries();
    });
    connect(toPicker, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        criteria_.to->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        ListRecycleBinEntries();
    });
    connect(criteria_.ok, &QPushButton::clicked, this, [this] { ListRecycleBinEntries(); });
    connect(restore, &QPushButton::clicked, this, [this] { RestoreRecycleBinEntries(); });
    connect(remove, &QPushButton::clicked, this, [this] { PurgeRecycleBinEntries(); });
    connect(reject, &QPushButton::clicked, this, [this] { ui::ScreenRegistry::closeScreen(this); });

    // ToggleRecycleBinMark runs for every key and ends by giving the grid the focus. The move to
    // Restore on Escape must therefore come after it, or it would be undone.
    connect(grid_, &ui::FlexGrid::KeyDown, this, [this, restore](int key, Qt::KeyboardModifiers) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        ToggleRecycleBinMark(keyCodeOf(&e));
        if (key == Qt::Key_Escape)
            restore->setFocus(Qt::OtherFocusReason);
    });
    // Enter, Space and Escape are kept out of the type-ahead search; Space, for one, already ticks
    // the row.
    connect(grid_, &ui::FlexGrid::KeyPress, this, [this, searchText, searchLabel, search](int ascii) {
        if (ascii == common::kKeyEnter || ascii == kKeySpace || ascii == common::kKeyEsc)
            return;
        common::HandleActiveGridKey(this, searchText, searchLabel, ascii, search);
    });
    connect(grid_, &ui::FlexGrid::Click, this, [this] { gridClicked(); });
    // Arriving in a new cell starts a fresh search and paints the cell; LeaveCell takes the colour
    // off again. The two must stay paired, or old cells would keep the highlight.
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this, searchLabel] {
        searchLabel->clear();
        paintCurrent(true);
    });
    connect(grid_, &ui::FlexGrid::RowColChange, this, [searchLabel] { searchLabel->clear(); });
    connect(grid_, &ui::FlexGrid::SelChange, this, [this] { paintCurrent(true); });
    connect(grid_, &ui::FlexGrid::GotFocus, this, [this] { paintCurrent(true); });
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] { paintCurrent(false); });
    connect(grid_, &ui::FlexGrid::LostFocus, this, [this] { paintCurrent(false); });

    users::ApplyFormRights(this, QString::fromLatin1(kRecycleBinMenuKey));
    common::attachFocusHighlight(this);
    // Typing anywhere in the window marks it changed (ticking rows does not).
    installEventFilter(this);
    // This reaches the children that exist now, at any depth. A widget added after this loop would
    // not be watched for typing.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Keys are only noted and then passed on. Arrows and function keys carry no text and so do not
// count as typing. A double click in the location box is swallowed, since it opens the location
// list instead.
bool Vq_FrmRecycleBin::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(e)->text();
        if (typed.size() == 1)
            picklists::MarkEntryChanged(typed[0], changed_);
    } else if (e->type() == QEvent::MouseButtonDblClick && o == criteria_.location) {
        pickLocation();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// The panel keeps its width and the grid takes the rest, never less than 0. The button frame hangs
// from the bottom edge: at the starting height of 7000 twips its top is 7000 - 1700 - 100 = 5200,
// clear of the criteria frame, which ends at 840 + 2400 = 3240.
void Vq_FrmRecycleBin::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int panel = ui::twipsToPixelsX(kPanelWidthTw, this);
    view_.panel->setGeometry(0, 0, panel, height());
    grid_->setGeometry(panel, 0, std::max(0, width() - panel), height());
    const int frameHeight = ui::twipsToPixelsY(1700, this);
    view_.commands->setGeometry(ui::twipsToPixelsX(60, this), height() - frameHeight - ui::twipsToPixelsY(100, this),
                        panel - ui::twipsToPixelsX(120, this), frameHeight);
}

// When ConfirmRejectChanges returns false the window stays open with everything in it.
void Vq_FrmRecycleBin::closeEvent(QCloseEvent *e)
{
    if (!picklists::ConfirmRejectChanges(changed_)) {
        e->ignore();
        return;
    }
    common::ClearActiveControlHighlight();
    QWidget::closeEvent(e);
}

// Both ends of the period start at today, so the first listing by criteria covers a single day.
void Vq_FrmRecycleBin::InitRecycleBinDates()
{
    const QString today = Date::today().toString();
    criteria_.from->setText(today);
    criteria_.to->setText(today);
}

void Vq_FrmRecycleBin::ListRecycleBinEntries()
{
    RecycleListCriteria c;
    c.location = criteria_.location->text().trimmed();
    // A box that is blank or holds no date sets no bound.
    c.from = Date(criteria_.from->date());
    c.to = Date(criteria_.to->date());
    std::vector<RecycleListRow> rows = common::listOrNone(readRecycleBinList, c);
    fillGrid(rows, false);
}

void Vq_FrmRecycleBin::ListAllRecycleBinEntries()
{
    std::vector<RecycleListRow> rows = common::listOrNone(readAllRecycleBinEntries);
    fillGrid(rows, true);
}

// Used after a restore or a delete, so that the clerk returns to the same view with the handled
// entries read afresh.
void Vq_FrmRecycleBin::listByChosenView()
{
    if (view_.byCriteria->isChecked())
        ListRecycleBinEntries();
    else
        ListAllRecycleBinEntries();
}

// Rebuilds the whole grid from the rows. fullList changes nothing but the widths of the location
// and "deleted by" columns.
void Vq_FrmRecycleBin::fillGrid(const std::vector<RecycleListRow> &rows, bool fullList)
{
    ui::FlexGrid *g = grid_;
    // Set until the end, because filling the grid and choosing its first cell can raise the
    // signals that call paintCurrent.
    listing_ = true;
    g->setRedraw(false);
    g->Clear();
    g->setRows(2);
    g->setCols(7);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // A new list starts with nothing ticked, so the next F3 ticks all.
    allTicked_ = false;
    // An empty list keeps only the heading row, and hasDataRows relies on exactly that.
    if (rows.empty()) {
        g->setRows(1);
    } else {
        g->setRows(int(rows.size()) + 1);
        for (int r = 0; r < int(rows.size()); ++r) {
            const RecycleListRow &e = rows[size_t(r)];
            // The order must match the headings and the column constants. Entry r goes to grid row
            // r + 1 and cell c to column c + 1, past the heading row and the mark column. The last
            // cell is the tick, off at first.
            const QString cells[] = {e.recordNo, e.location, e.deletedAt, e.deletedBy, QString::number(e.sno),
                                     QStringLiteral("0")};
            for (int c = 0; c < 6; ++c)
                g->setTextMatrix(r + 1, c + 1, cells[c]);
        }
    }
    const char *headings[] = {"", "NAME", "ORIGINAL LOCATION", "DATE DELETED", "DELETED BY", "RCLNO", "SEL"};
    // The entry number and the tick get a width of 1, which puts them out of the clerk's sight
    // while the code can still read them.
    const int widths[] = {250, 2000, fullList ? 4000 : 3500, 2500, fullList ? 2600 : 3000, 1, 1};
    for (int c = 0; c < 7; ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, 1);
        g->setColAlignmentFixed(c, 1);
    }
    g->setColAlignment(kColMark, 4);
    g->setColAlignmentFixed(kColMark, 4);
    if (!rows.empty()) {
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, kColMark, kUnticked);
        g->setCurrentCell(1, 1);
    }
    g->setRedraw(true);
    listing_ = false;
}

bool Vq_FrmRecycleBin::hasDataRows() const
{
    return grid_->Rows() > 1;
}

// The mark and the number behind it are changed together here, so what the clerk sees is what
// Restore and Delete act on. allTicked_ is left to the caller.
void Vq_FrmRecycleBin::setMark(int row, bool ticked)
{
    grid_->setTextMatrix(row, kColMark, ticked ? kTicked : kUnticked);
    grid_->setTextMatrix(row, kColSel, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

// Headings and the mark column are never painted. Switching off puts back the window's base
// colour.
void Vq_FrmRecycleBin::paintCurrent(bool on)
{
    ui::FlexGrid *g = grid_;
    if (listing_ || g->Row() < 1 || g->Col() < 1 || !hasDataRows())
        return;
    g->setCellBackColor(on ? highlightGreen() : palette().color(QPalette::Base));
}

// Space flips the current row: a 0 becomes 1 and a 1 becomes 0. F3 goes by its own last action and
// not by the rows: with two of five rows ticked by Space, the first F3 ticks all five and the next
// clears all five.
void Vq_FrmRecycleBin::ToggleRecycleBinMark(int keyCode)
{
    ui::FlexGrid *g = grid_;
    const int row = g->Row();
    const int col = g->Col();
    if (keyCode == kKeySpace && hasDataRows() && row >= 1)
        setMark(row, db::val(g->TextMatrix(row, kColSel)) == 0);
    if (keyCode == kKeyF3 && hasDataRows()) {
        const bool tick = !allTicked_;
        for (int r = 1; r < g->Rows(); ++r)
            setMark(r, tick);
        allTicked_ = tick;
    }
    if (hasDataRows()) {
        // Raised to at least 1, so that after a click in the mark column (0) the current cell is
        // one that paintCurrent can highlight.
        g->setCurrentCell(std::max(row, 1), std::max(col, 1));
        paintCurrent(true);
    }
    g->setFocus(Qt::OtherFocusReason);
}

// Only clicks in the mark column tick anything. The heading there works like F3. On an entry the
// clicked row is made current first, because Space acts on the current row.
void Vq_FrmRecycleBin::gridClicked()
{
    ui::FlexGrid *g = grid_;
    if (!hasDataRows() || g->MouseCol() != kColMark)
        return;
    if (g->MouseRow() == 0) {
        ToggleRecycleBinMark(kKeyF3);
    } else if (g->MouseRow() > 0) {
        g->setRow(g->MouseRow());
        ToggleRecycleBinMark(kKeySpace);
    }
}

// Returns the entry numbers in list order, starting below the heading; a grid with only the
// heading gives none.
std::vector<qint64> Vq_FrmRecycleBin::tickedEntries() const
{
    std::vector<qint64> out;
    for (int r = 1; r < grid_->Rows(); ++r)
        if (db::val(grid_->TextMatrix(r, kColSel)) > 0)
            out.push_back(qint64(db::val(grid_->TextMatrix(r, kColSno))));
    return out;
}

void Vq_FrmRecycleBin::RestoreRecycleBinEntries()
{
    if (!users::checkRight(QString::fromLatin1(kRecycleBinMenuKey), users::Role::Entry))
        return;
    if (!ui::Msg::question(QStringLiteral("Restore ???\rAre You Sure ?")))
        return;
    // The ticked numbers are collected once, before the first restore. Each entry is restored by
    // its own call, and one that comes back with a message does not stop those after it.
    for (qint64 sno : tickedEntries()) {
        const RestoreOutcome out = restoreRecycleEntry(common::Cnn(), sno);
        if (!out.message.isEmpty())
            ui::Msg::information(out.message);
    }
    listByChosenView();
}

// Unlike Restore, this passes all ticked entries in a single call. With nothing ticked the call is
// skipped. The list is read again even after an error, so the screen shows what the bin really
// holds.
void Vq_FrmRecycleBin::PurgeRecycleBinEntries()
{
    if (!users::checkRight(QString::fromLatin1(kRecycleBinMenuKey), users::Role::Delete))
        return;
    if (!ui::Msg::question(QStringLiteral("Delete ???\rAre You Sure ?")))
        return;
    const std::vector<qint64> ticked = tickedEntries();
    if (!ticked.empty()) {
        try {
            purgeRecycleEntries(common::Cnn(), ticked);
        } catch (const db::Error &e) {
            ui::Msg::error(QStringLiteral("The Entries Were Not Deleted: %1 ???").arg(e.message()));
        }
    }
    listByChosenView();
}

// The double click arrives through the event filter, so the check that the criteria are in use is
// made here. In the view of all items the location cannot be picked.
void Vq_FrmRecycleBin::pickLocation()
{
    if (!criteria_.frame->isEnabled())
        return;
    picklists::ShowPagedPickList(criteria_.location, recycleLocationListQuery(), QStringLiteral("LOCATION LIST"), common::Cnn(),
                                 criteria_.ok);
}

// A blank or unknown location opens the list, and a known one moves on. Blank needs its own test
// because IsKnownValueOrBlank accepts it. If the bin cannot be read, known stays false and the
// list is opened, whereas the validator of the same box lets the clerk leave.
void Vq_FrmRecycleBin::locationEnter()
{
    bool known = false;
    try {
        known = picklists::IsKnownValueOrBlank(criteria_.location->text().trimmed(), QStringLiteral("Rectype"),
                                               QStringLiteral("DeleRec"), common::Cnn());
    } catch (const db::Error &) {
    }
    if (criteria_.location->text().trimmed().isEmpty() || !known)
        pickLocation();
    else
        keys_->focusNext(criteria_.location);
}

// The date is completed before the focus moves, so that the check made on leaving the box sees the
// whole date.
void Vq_FrmRecycleBin::dateEnter(ui::MaskedDateEdit *box)
{
    common::CompleteMaskedDate(box);
    keys_->focusNext(box);
}

} // namespace raridi::tools
