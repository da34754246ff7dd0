/*
 * Runs the modal window behind all four kinds of pick list: it builds the controls of the kind,
 * shows rows_ in the grid, and turns keys and clicks into a search, a pick or a way out. Keys
 * reach handleKey through the event filter on the grid; typed text collects in label1_, is
 * searched in rows_, and render() copies the rows back to the grid. Data row r stands in grid row
 * r + 1, below the headings. Two flags steer the grid's signals: moving_ marks moves made by the
 * code, and unmatched_ means that no row is chosen yet. Every pick ends in leave(), which records
 * exit_ and code_.
 */
#include "picklists/PickWindow.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "ui/FlexGrid.h"
#include "ui/ProgramLook.h"
#include "ui/ReadFailed.h"
#include "ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace raridi::picklists {

namespace {

const QColor kMainBack(86, 158, 192);
const QColor kFrameworkBack(192, 192, 255);
const QColor kOrange(255, 192, 128);
const QColor kGreen(0, 255, 0);

QFont makeFont(const QString &family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A child widget does not paint its Window colour by itself; autoFillBackground makes it do so.
void setBack(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setFore(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A date as the database hands it to a list: shown dd/mm/yyyy.
QString displayText(const db::Recordset &rs, int i)
{
    if (rs.isNull(i))
        return QString();
    const QVariant v = rs.value(i);
    // Typed dates are handled before the text form; a date with a time loses its time here.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("dd/MM/yyyy");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString("dd/MM/yyyy");
    const QString t = rs.text(i);
    // Catches dates that arrive as text: "2024-03-05" and "2024-03-05 00:00:00" become 05/03/2024,
    // while a text with another time of day stays as it is.
    static const QRegularExpression iso("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T]00:00:00)?$");
    const auto m = iso.match(t);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // A text of the right shape that is no calendar day, such as 2024-02-30, is shown
        // unchanged.
        if (d.isValid())
            return d.toString("dd/MM/yyyy");
    }
    return t;
}

bool ctrlHeld(Qt::KeyboardModifiers m) { return m & Qt::ControlModifier; }

} // namespace

// Reads the whole result into memory as display texts, so later sorting and filtering work on what
// the clerk sees (dates as dd/mm/yyyy), not on the database values. A db::Error is reported in the
// result and does not leave this function.
QueryRows readQueryRows(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    QueryRows out;
    try {
        auto rs = cnn.query(sql, params);
        for (int i = 0; i < rs.fieldCount(); ++i)
            out.fields << rs.fieldName(i);
        while (rs.next()) {
            QStringList row;
            row.reserve(rs.fieldCount());
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << displayText(rs, i);
            out.rows.push_back(row);
        }
    } catch (const db::Error &e) {
        // Drops the fields and rows read before the error, so that half a list cannot pass for a
        // whole one.
        out = QueryRows();
        out.failed = true;
        out.why = e.message();
    }
    return out;
}

// One row of settings for each kind. The values are positional, so a field added or moved in
// PickBehaviour has to be followed in all four rows. Sizes are in twips and the constructor
// converts them.
PickBehaviour pickBehaviour(PickKind kind)
{
    using S = PickBehaviour::Strip;
    switch (kind) {
    case PickKind::Single:
        return {"FrmSelection", 4140, 4500, EdgeRule::MoveBySize, kOrange, false, false, false, true, S::None, 15};
    case PickKind::MultiColumn:
        return {"FrmMultiColSelection", 9870, 4635, EdgeRule::MoveBySize, kOrange, true, false, false, true,
                S::TotalAboveBelow, 15};
    case PickKind::FrameworkSingle:
        return {"VQ_FrmSelection", 3840, 4140, EdgeRule::AlignWithBox, kGreen, true, true, true, false,
                S::MoreRecords, 12};
    case PickKind::FrameworkMulti:
        return {"VQ_FrmMulticolSelection", 8010, 4590, EdgeRule::AlignWithBox, kGreen, true, true, false, false,
                S::CountsBelowAbove, 13};
    }
    return {};
}

// Moves the focus to the next or previous control that Tab could reach in the same window, walking
// Qt's circular focus chain. The focus stays where it is when no control qualifies.
void focusNeighbour(QWidget *from, bool forward)
{
    if (!from)
        return;
    QWidget *w = from;
    QWidget *top = from->window();
    // The walk ends when it comes round to its start; the count also ends it on a chain that does
    // not lead back there.
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        // isVisibleTo asks whether the control would show within its window, so the test also
        // holds while the window itself is not on screen. Controls with a focus proxy are passed
        // over.
        if (w->window() == top && w->isVisibleTo(top) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && w->focusProxy() == nullptr) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// Builds the controls for one kind from positions in twips, then connects the grid's signals. No
// rows are loaded here: setData comes next, because setColumnLayout skips columns the grid does
// not have and initialSearch sorts the rows that setData stored.
PickWindow::PickWindow(PickKind kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), kind_(kind), beh_(pickBehaviour(kind))
{
    setObjectName(beh_.formName);
    setModal(true);
    // This code stands when the window is closed without leave() having run; it equals the code
    // Esc gives for the same kind.
    code_ = kind == PickKind::FrameworkMulti ? -1 : 5;
    auto tx = [this](int t) { return ui::twipsToPixelsX(t, this); };
    auto ty = [this](int t) { return ui::twipsToPixelsY(t, this); };
    auto place = [&](QWidget *w, int l, int t, int wd, int h) { w->setGeometry(tx(l), ty(t), tx(wd), ty(h)); };
    setFixedSize(tx(beh_.widthTwips), ty(beh_.heightTwips));

    frame1_ = new QFrame(this);
    frame1_->setObjectName("Frame1");
    QWidget *holder = nullptr;
    // The grid starts without a parent; each case below has to give it one, which then places,
    // shows and deletes it.
    grid_ = new ui::FlexGrid(nullptr);
    grid_->setObjectName("MSHFlexGrid1");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    // The numbers are how refreshStrip and refreshDetailLine find their labels, and their meaning
    // depends on the kind: Label6 counts the rows above in the main multi-column list but those
    // below in the framework one.
    auto label = [&](int n, QWidget *parentWidget) {
        auto *l = new QLabel(parentWidget ? parentWidget : this);
        l->setObjectName(QString("Label%1").arg(n));
        labels_[n] = l;
        return l;
    };

    switch (kind) {
    case PickKind::Single:
    case PickKind::MultiColumn: {
        const bool multi = kind == PickKind::MultiColumn;
        setBack(this, kMainBack);
        setFont(makeFont("Arial", 9.75, true));
        place(frame1_, 0, -120, multi ? 9855 : 4155, multi ? 4515 : 4275);
        setBack(frame1_, kMainBack);
        holder = new QWidget(frame1_);
        holder->setObjectName("Picture1");
        place(holder, 60, 180, multi ? 9735 : 3975, multi ? 4275 : 4035);
        setBack(holder, kMainBack);
        grid_->setParent(holder);
        // For the single list the grid is wider than its holder (4335 against 3975 twips), so the
        // holder cuts off its right side.
        place(grid_, 0, 0, multi ? 9735 : 4335, multi ? 4275 : 4035);
        grid_->setBackColorFixed(QColor(0, 0, 64));
        grid_->setForeColorFixed(QColor(255, 255, 0));
        grid_->setBackColorBkg(kMainBack);
        grid_->setFont(makeFont("Arial", 9.75, true));
        if (multi) {
            grid_->setBackColorSel(QColor(192, 255, 255));
            grid_->setForeColorSel(QColor(0, 0, 64));
            auto *strip = new QFrame(this);
            strip->setObjectName("Shape1");
            place(strip, 0, 4380, 9915, 255);
            setBack(strip, Qt::black);
            const QFont stripFont = makeFont("Courier New", 12, true);
            struct L { int n, left; const char *text; };
            const L ls[] = {{2, 4440, "Total Records :"}, {3, 6720, "0"}, {4, 7740, "\u25B2"},
                            {6, 8040, "0"}, {5, 8760, "\u25BC"}, {7, 9060, "0"}};
            for (const auto &d : ls) {
                QLabel *l = label(d.n, this);
                l->setText(QString::fromUtf8(d.text));
                l->setFont(stripFont);
                setFore(l, QColor(255, 255, 0));
                place(l, d.left, 4380, d.n == 2 ? 2250 : 700, 270);
                l->raise();
            }
            place(label1_, 60, 4380, 900, 270);
            label1_->setFont(stripFont);
            setFore(label1_, QColor(255, 255, 0));
            // Label1 was created before the black strip and would be hidden behind it without
            // being raised.
            label1_->raise();
        } else {
            place(label1_, 60, 4200, 2235, 255);
            label1_->setFont(makeFont("Arial", 12, true));
            setFore(label1_, QColor(128, 0, 0));
        }
        break;
    }
    case PickKind::FrameworkSingle: {
        setBack(this, kFrameworkBack);
        setFont(makeFont("MS Sans Serif", 9.75, false));
        place(frame1_, 0, -60, 3860, 3915);
        setBack(frame1_, kFrameworkBack);
        holder = new QWidget(frame1_);
        holder->setObjectName("Picture1");
        place(holder, 60, 120, 3735, 3735);
        setBack(holder, QColor(255, 224, 192));
        grid_->setParent(holder);
        place(grid_, 0, 0, 4035, 3735);
        grid_->setBackColorFixed(QColor(0, 128, 128));
        grid_->setForeColorFixed(QColor(255, 255, 0));
        grid_->setBackColorBkg(kFrameworkBack);
        place(label1_, 0, 3840, 1635, 195);
        QLabel *arrow = label(2, this);
        arrow->setText(QString::fromUtf8("\u25BC"));
        arrow->setFont(makeFont("DejaVu Sans", 18, false));
        setFore(arrow, QColor(192, 0, 0));
        place(arrow, 1680, 3720, 435, 375);
        arrow->hide();
        QLabel *more = label(3, this);
        more->setText("10 MORE RECORDS");
        more->setFont(makeFont("Courier New", 9, true));
        setFore(more, QColor(192, 0, 0));
        place(more, 2100, 3840, 1755, 315);
        more->hide();
        break;
    }
    case PickKind::FrameworkMulti: {
        setBack(this, kFrameworkBack);
        auto *title = new QWidget(this);
        title->setObjectName("Picture1");
        place(title, 0, 0, 7995, 255);
        setBack(title, palette().color(QPalette::Highlight));
        QLabel *l10 = label(10, title);
        place(l10, 0, 0, 7935, 255);
        l10->setAlignment(Qt::AlignCenter);
        l10->setFont(makeFont("Arial", 9, true));
        setFore(l10, palette().color(QPalette::HighlightedText));
        place(frame1_, 0, 180, 7995, 4095);
        setBack(frame1_, kMainBack);
        grid_->setParent(frame1_);
        place(grid_, 60, 120, 7875, 3915);
        place(label1_, 60, 4320, 3315, 255);
        struct L { int n, left, top, width; const char *text; };
        const L ls[] = {{3, 3120, 4320, 2000, "NO OF RECORDS:"}, {8, 5220, 4320, 600, "0"},
                        {2, 5820, 4200, 400, "\u25BC"}, {6, 6300, 4320, 600, "0"},
                        {5, 6900, 4200, 400, "\u25B2"}, {7, 7320, 4320, 600, "0"}};
        for (const auto &d : ls) {
            QLabel *l = label(d.n, this);
            l->setText(QString::fromUtf8(d.text));
            place(l, d.left, d.top, d.width, d.n == 2 || d.n == 5 ? 375 : 255);
        }
        break;
    }
    }

    grid_->setFocusPolicy(Qt::StrongFocus);
    // The filter sees the grid's keys before the grid does; a key that handleKey answers with true
    // does not reach it.
    grid_->installEventFilter(this);
    // An invalid colour takes the mark off; this pattern is used throughout.
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] { markCurrent(QColor()); });
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this] {
        // The framework multi-column list is not marked on this signal but in SelChange. In
        // compact preview it writes the entered row's return value into the box instead.
        if (kind_ == PickKind::Single || kind_ == PickKind::MultiColumn || kind_ == PickKind::FrameworkSingle)
            markCurrent(beh_.highlight);
        if (kind_ == PickKind::FrameworkMulti && compact_ && fw.targetBox)
            fw.targetBox->setText(cellText(rows_, grid_->Row() - 1, fw.returnColumn));
    });
    connect(grid_, &ui::FlexGrid::SelChange, this, [this] {
        // The code's own moves are skipped. Otherwise, in the framework multi-column list, every
        // letter that finds a row would clear the typed text through this handler, and the next
        // letter would start a new search.
        if (moving_)
            return;
        if (kind_ == PickKind::FrameworkSingle)
            markCurrent(beh_.highlight);
        if (kind_ == PickKind::FrameworkMulti) {
            markCurrent(beh_.highlight);
            label1_->clear();
        }
    });
    connect(grid_, &ui::FlexGrid::GotFocus, this, [this] {
        common::HighlightActiveControl(this, grid_, 0);
        // The focus arrives when the window is shown; while no row is chosen it must not make the
        // first row look chosen.
        if ((kind_ == PickKind::FrameworkSingle || kind_ == PickKind::FrameworkMulti) && !unmatched_)
            markCurrent(beh_.highlight);
        if (kind_ == PickKind::FrameworkMulti) {
            label1_->clear();
            refreshDetailLine();
        }
    });
    connect(grid_, &ui::FlexGrid::RowColChange, this, [this] {
        // Only a move by the clerk counts as choosing a row. Moves made with moving_ set leave the
        // flag to the method that makes them.
        if (!moving_)
            setUnmatched(false); // the clerk moved to a row
        refreshStrip();
        if (kind_ == PickKind::FrameworkMulti)
            refreshDetailLine();
    });
    connect(grid_, &ui::FlexGrid::Click, this, [this] {
        if (unmatched_) { // a click on the row that stood current chooses it too
            setUnmatched(false);
            markCurrent(beh_.highlight);
        }
    });
    connect(grid_, &ui::FlexGrid::Scroll, this, &PickWindow::refreshStrip);
    connect(grid_, &ui::FlexGrid::DblClick, this, [this] {
        if (!beh_.doubleClickPicks)
            return;
        switch (kind_) {
        case PickKind::MultiColumn: pick(fw.returnColumn, PickExit::Chosen, 0); break;
        case PickKind::FrameworkMulti:
            // the result code stays as the opener left it (empty, read as 0)
            pick(0, PickExit::Chosen, 0);
            break;
        default: pick(0, PickExit::Chosen, 0); break;
        }
    });
}

// Takes the headings and rows of a freshly read list and puts the grid on the first data row,
// keeping its column if that column still exists. This move is not covered by moving_, so it can
// end the unmatched state; initialSearch settles that state afterwards.
void PickWindow::setData(const QStringList &headings, const Rows &rows)
{
    headings_ = headings;
    rows_ = rows;
    if (rows_.empty())
        rows_.push_back(QStringList()); // one blank data row, as an empty list shows
    render();
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    grid_->setCurrentCell(1, std::clamp(grid_->Col(), 0, std::max(0, grid_->Cols() - 1)));
    refreshStrip();
}

// Writes headings and rows to the grid; called after each change in the order or content of rows_.
// It writes texts only, so callers take the mark off first, or the colour would stay on the grid
// cell while another row moves under it.
void PickWindow::render()
{
    // The widest of headings and rows decides the column count, with at least one column. Shorter
    // rows show blanks in the rest.
    const int cols = std::max<int>(1, std::max<int>(int(headings_.size()), [&] {
        int n = 0;
        for (const auto &r : rows_)
            n = std::max<int>(n, int(r.size()));
        return n;
    }()));
    const bool redraw = grid_->Redraw();
    grid_->setRedraw(false);
    grid_->setCols(cols);
    grid_->setRows(int(rows_.size()) + 1);
    for (int c = 0; c < cols; ++c)
        grid_->setTextMatrix(0, c, headings_.value(c));
    for (int r = 0; r < int(rows_.size()); ++r)
        for (int c = 0; c < cols; ++c)
            grid_->setTextMatrix(r + 1, c, rows_[size_t(r)].value(c));
    // Goes back to the earlier setting, so a caller that had switched drawing off still has it
    // off.
    grid_->setRedraw(redraw);
}

// Applies comma lists by position; words beyond the last column are ignored. In widths and
// alignments a word that is no number keeps what the column has: with "1200,,1" column 1 keeps the
// default width.
void PickWindow::setColumnLayout(const QString &headers, const QString &widths, const QString &alignments,
                                 int defaultWidth)
{
    for (int c = 0; c < grid_->Cols(); ++c) {
        if (defaultWidth > 0)
            grid_->setColWidth(c, defaultWidth);
        grid_->setColAlignmentFixed(c, 1);
    }
    if (!headers.trimmed().isEmpty()) {
        const QStringList h = headers.split(',');
        // Headings are taken word by word without trimming, and an empty word blanks its column's
        // heading. Only a list that is blank as a whole leaves the headings alone.
        for (int i = 0; i < h.size() && i < grid_->Cols(); ++i)
            setHeading(i, h[i]);
    }
    if (!widths.trimmed().isEmpty()) {
        const QStringList w = widths.split(',');
        for (int i = 0; i < w.size() && i < grid_->Cols(); ++i) {
            bool ok = false;
            const double v = w[i].trimmed().toDouble(&ok);
            if (ok)
                grid_->setColWidth(i, int(std::lround(v)));
        }
    }
    if (!alignments.trimmed().isEmpty()) {
        const QStringList a = alignments.split(',');
        for (int i = 0; i < a.size() && i < grid_->Cols(); ++i) {
            bool ok = false;
            const int v = a[i].trimmed().toInt(&ok);
            if (ok)
                grid_->setColAlignment(i, v);
        }
    }
}

void PickWindow::setHeading(int c, const QString &text)
{
    if (c < 0 || c >= grid_->Cols())
        return;
    // headings_ has to follow the grid because render() writes it back after a sort; a heading set
    // in the grid alone would be lost then.
    while (headings_.size() <= c)
        headings_ << QString();
    headings_[c] = text;
    grid_->setTextMatrix(0, c, text);
}

void PickWindow::setCurrentColumn(int column)
{
    // Goes to the first data row of the column, or of column 0 when the number is out of range,
    // without counting as a choice by the clerk.
    moving_ = true;
    grid_->setCurrentCell(1, column >= 0 && column < grid_->Cols() ? column : 0);
    moving_ = false;
}

// Uses the fixed size given in the constructor and the box's position on the screen, so the box
// must already be laid out and shown where it belongs.
void PickWindow::placeOver(QWidget *box)
{
    if (!box)
        return;
    // The list of the box: Alt+letter in it works the buttons of the box's screen.
    ui::standsAsListOf(this, box, [this] { leave(PickExit::Cancelled, kind_ == PickKind::FrameworkMulti ? -1 : 5); });
    // The edges are those of the screen the box is on, so on a second monitor the list stays
    // beside its box. The whole screen counts, including any area a task bar covers.
    QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(placePickWindow(boxRect, size(), area, beh_.edge));
}

void PickWindow::markCurrent(const QColor &color)
{
    // The heading row is not coloured, should the grid stand on it.
    if (grid_->Row() < grid_->FixedRows())
        return;
    const int fill = grid_->FillStyle();
    // The fill style is set for this one call, so that the colour goes to the current cell, and
    // then put back.
    grid_->setFillStyle(0);
    grid_->setCellBackColor(color);
    grid_->setFillStyle(fill);
}

// Makes a data row current in the present column: gotoRow(4, true) goes to grid row 5 and scrolls
// it to the top. A number outside the rows, such as the -1 of a failed search, changes nothing.
void PickWindow::gotoRow(int dataRow, bool top)
{
    if (dataRow < 0 || dataRow >= int(rows_.size()))
        return;
    moving_ = true;
    if (top)
        grid_->setTopRow(dataRow + 1);
    grid_->setCurrentCell(dataRow + 1, grid_->Col());
    moving_ = false;
}

// Puts the list in its opening order and on the row that the box's text names. It needs the rows
// from setData and decides whether the window starts with a row chosen.
void PickWindow::initialSearch(const QString &text, int column)
{
    if (column < 0 || column >= grid_->Cols())
        column = 0;
    moving_ = true;
    grid_->setCurrentCell(1, column);
    moving_ = false;
    markCurrent(QColor());
    int found = -1;
    switch (kind_) {
    case PickKind::Single:
    case PickKind::MultiColumn:
        // The search is run for a blank text too, because it is what sorts the rows; only its
        // answer, row 0, is dropped afterwards.
        found = searchGridByPrefix(rows_, column, text);
        if (text.trimmed().isEmpty())
            found = -1; // an empty box names no row
        break;
    case PickKind::FrameworkSingle:
        // Only this kind takes the box's text over as typed text; in the others typing starts from
        // what label1_ already holds.
        label1_->setText(text);
        if (text.trimmed().isEmpty()) {
            chooseNoRow(); // in the order of its statement, on no row
            return;
        }
        found = searchActiveGridByPrefix(rows_, column, text);
        break;
    case PickKind::FrameworkMulti:
        // This sort is not noted in sortState_, so the first typed letter sorts the column again,
        // by the order that sortGridAndFindPrefix chooses for it.
        found = searchActiveGridByPrefix(rows_, column, text);
        if (text.trimmed().isEmpty())
            found = -1; // an empty box names no row
        break;
    }
    render();
    if (found >= 0) {
        gotoRow(found, true);
        markCurrent(beh_.highlight);
    }
    // The list stands on the row the box names; over an empty box, or a name not in the
    // list, it stands on no row, so that Enter takes nothing and the box's own check runs.
    setUnmatched(found < 0 && choosesNoneUnmatched());
}

// Leaves the grid where it stands but with nothing chosen. In an empty list the blank row remains
// the choice.
void PickWindow::chooseNoRow()
{
    markCurrent(QColor());
    setUnmatched(choosesNoneUnmatched());
}

bool PickWindow::choosesNoneUnmatched() const
{
    // An empty list (one blank row) is no list to choose from: Enter empties the box.
    return std::any_of(rows_.begin(), rows_.end(), [](const QStringList &row) {
        // Rows whose cells are all blank count as nothing to choose, so a list made of such rows
        // behaves like an empty one.
        return std::any_of(row.begin(), row.end(), [](const QString &cell) { return !cell.trimmed().isEmpty(); });
    });
}

void PickWindow::setUnmatched(bool on)
{
    // Needed for more than speed: a second call with true would save the focus mark already
    // switched off, and the original setting could not come back.
    if (on == unmatched_)
        return;
    unmatched_ = on;
    // No row looks current while none is chosen: the grid's focus mark stays off until the
    // clerk moves to a row.
    if (on) {
        focusRectKept_ = grid_->FocusRect();
        grid_->setFocusRect(0);
    } else {
        grid_->setFocusRect(focusRectKept_);
    }
}

// Gives the cells of the chosen row, or an empty list when none is chosen, in line with the empty
// value that pick() hands back then.
QStringList PickWindow::currentRowCells() const
{
    if (unmatched_)
        return QStringList(); // no row chosen
    const int r = grid_->Row() - 1;
    return r >= 0 && r < int(rows_.size()) ? rows_[size_t(r)] : QStringList();
}

// Takes the value from the current row and closes the window. A return column the grid does not
// have falls back to column 0: column 5 of a three-column list gives the first cell. A cell
// missing from a short row gives an empty text.
void PickWindow::pick(int column, PickExit exit, int code)
{
    const int r = grid_->Row() - 1;
    QString value = cellText(rows_, r, column);
    if (column >= grid_->Cols()) // a return column beyond the last: column 0
        value = cellText(rows_, r, 0);
    // Every way out that takes a row (Enter, Insert, a hot key) takes none while none is
    // chosen: the box keeps what was typed.
    chosen_ = unmatched_ ? QString() : value;
    leave(exit, code);
}

// Records how the window was left before accept() or reject() ends the dialog, since the outcome
// is read after that. Tab and Shift+Tab go through reject() like Esc, so the dialog's own result
// does not tell them apart; exit_ and code_ do.
void PickWindow::leave(PickExit exit, int code)
{
    exit_ = exit;
    code_ = code;
    if (exit == PickExit::Cancelled && kind_ == PickKind::FrameworkMulti)
        chosen_.clear();
    if (exit == PickExit::Chosen || exit == PickExit::Insert || exit == PickExit::HotKey)
        accept();
    else
        reject();
}

// accept() and reject() both come through here, so the highlight set when the grid got the focus
// is removed on either way out.
void PickWindow::done(int r)
{
    QDialog::done(r);
    common::ClearActiveControlHighlight();
}

void PickWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the system without a key of the list: the same as Esc.
    exit_ = PickExit::Cancelled;
    QDialog::closeEvent(event);
}

// The focus goes to the grid because the key handling hangs on the grid's events alone. This also
// runs the GotFocus handler, which marks the chosen cell.
void PickWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    grid_->setFocus(Qt::OtherFocusReason);
    refreshStrip();
}

bool PickWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress)
            return handleKey(static_cast<QKeyEvent *>(event));
        // Accepting the override tells Qt to deliver these keys as ordinary key presses, so
        // handleKey gets them before any shortcut can take them.
        if (event->type() == QEvent::ShortcutOverride) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                event->accept();
                return true;
            }
        }
        // Runs on each key release, but a query follows only when the row differs from the one
        // last shown.
        if (event->type() == QEvent::KeyRelease && kind_ == PickKind::FrameworkMulti)
            refreshDetailLine();
    }
    return QDialog::eventFilter(watched, event);
}

bool PickWindow::handleKey(QKeyEvent *e)
{
    // Every list alike: opened over an empty box or a name not in the list, it stands on
    // its first row with none chosen. The first key that moves up or down (or to the top)
    // chooses that first row; Enter before it takes none and closes the list, the box
    // keeping what was typed for its own check.
    if (unmatched_ && !(e->modifiers() & Qt::AltModifier)) {
        switch (e->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Home:
        case Qt::Key_PageUp:
            setUnmatched(false);
            markCurrent(beh_.highlight);
            if (kind_ == PickKind::FrameworkMulti)
                refreshDetailLine();
            // The key ends here. Passed on, Down would choose the first row and then move the grid
            // to the second.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            leave(PickExit::Cancelled, kind_ == PickKind::FrameworkMulti ? -1 : 5);
            return true;
        // Other keys go on to the handler of the kind. Page Down or End move the grid itself, and
        // RowColChange then ends the unmatched state.
        default: break;
        }
    }
    switch (kind_) {
    case PickKind::Single:
    case PickKind::MultiColumn: return handleMainKey(e);
    case PickKind::FrameworkSingle: return handleFrameworkSingleKey(e);
    case PickKind::FrameworkMulti: return handleFrameworkMultiKey(e);
    }
    return false;
}

namespace {
// The character a key types, or a null QChar (keys with Ctrl or Alt type nothing).
QChar typedChar(const QKeyEvent *e)
{
    // Shift is allowed, so capitals and shifted signs count as typing.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QChar();
    const QString t = e->text();
    // Return, Esc and the like can carry a control character as their text; isPrint keeps those
    // out of the search.
    if (t.size() == 1 && t[0].isPrint())
        return t[0];
    return QChar();
}
} // namespace

bool PickWindow::handleMainKey(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: leave(PickExit::Cancelled, 5); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick(kind_ == PickKind::MultiColumn ? fw.returnColumn : 0, PickExit::Chosen, 0);
        return true;
    case Qt::Key_Backspace: typeAhead(QChar(), true); return true;
    case Qt::Key_Tab:
    // Tab does not close a main list. It is answered here so that Qt does not move the focus off
    // the grid.
    case Qt::Key_Backtab: return true;
    default: break;
    }
    const QChar c = typedChar(e);
    if (!c.isNull()) {
        typeAhead(c, false);
        return true;
    }
    return false;
}

bool PickWindow::handleFrameworkSingleKey(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: leave(PickExit::Cancelled, 5); return true;
    case Qt::Key_Backtab: leave(PickExit::BackTab, 10); return true;
    // Shift+Tab may come as Backtab or as Tab with Shift held; both forms give the same exit and
    // code.
    case Qt::Key_Tab:
        if (e->modifiers() & Qt::ShiftModifier)
            leave(PickExit::BackTab, 10);
        else
            leave(PickExit::Tab, 15);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: pick(0, PickExit::Chosen, 0); return true;
    case Qt::Key_Backspace: typeAhead(QChar(), true); return true;
    default: break;
    }
    const QChar c = typedChar(e);
    if (!c.isNull()) {
        // Every typed letter sorts the whole list and draws it again, hence the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        typeAhead(c, false);
        QApplication::restoreOverrideCursor();
        return true;
    }
    return false;
}

// Handles the keys of the framework multi-column list, special keys first and typed letters last.
// True means the key is used up, even where it did nothing; false leaves it to the grid.
bool PickWindow::handleFrameworkMultiKey(QKeyEvent *e)
{
    const int key = e->key();
    // Drops flags such as the keypad's, so that the exact comparisons for F2 below hold.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Esc
    if (key == Qt::Key_Escape) {
        // In compact preview the first Esc only brings back the full window; the next one closes
        // the list.
        if (compact_)
            leaveCompact();
        else
            leave(PickExit::Cancelled, -1);
        return true;
    }
    // the column filter and its removal
    if (key == Qt::Key_F2) {
        if (mods == Qt::NoModifier)
            columnFilter();
        else if (mods == Qt::AltModifier)
            removeFilter();
        return true;
    }
    if (key == Qt::Key_F3) {
        requeryAfterAdd();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (mods & Qt::AltModifier)) {
        if (fw.preview) {
            previewMove(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Insert) {
        // Insert and the hot keys hand back column 0, whereas Enter hands back returnColumn.
        // Without a target the key is swallowed.
        if (fw.insertTargetGiven)
            pick(0, PickExit::Insert, 10);
        return true;
    }
    QString hot;
    if (ctrlHeld(mods) && key == Qt::Key_D)
        hot = "^d";
    else if (ctrlHeld(mods) && key == Qt::Key_E)
        hot = "^e";
    else if (ctrlHeld(mods) && key == Qt::Key_F)
        hot = "^f";
    else if (key == Qt::Key_F11)
        hot = "{F11}";
    else if (key == Qt::Key_F12)
        hot = "{F12}";
    if (!hot.isEmpty()) {
        // The names are compared exactly, without trimming: in "^d, ^e" the second word begins
        // with a blank and does not match. A hot key that the caller did not ask for is swallowed
        // below.
        if (!fw.hotKeys.trimmed().isEmpty() && fw.hotKeys.split(',').contains(hot)) {
            // Set before pick(), which already ends the dialog.
            hotKey_ = hot;
            pick(0, PickExit::HotKey, 20);
        }
        return true;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier))) {
        leave(PickExit::BackTab, 25);
        return true;
    }
    if (key == Qt::Key_Tab) {
        leave(PickExit::Tab, 30);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pick(fw.returnColumn, PickExit::Chosen, 0);
        return true;
    }
    if (key == Qt::Key_Backspace) {
        typeAhead(QChar(), true);
        return true;
    }
    const QChar c = typedChar(e);
    if (!c.isNull()) {
        typeAhead(c, false);
        return true;
    }
    return false;
}

// Adds a letter to the text in label1_ or takes one off, then searches in the grid's current
// column. Backspace trims before it cuts, so "NEW " becomes "NE": the trailing blank goes together
// with the letter.
void PickWindow::typeAhead(QChar c, bool backspace)
{
    QString text = label1_->text();
    const int col = grid_->Col();
    switch (kind_) {
    case PickKind::Single:
    case PickKind::MultiColumn: {
        if (backspace) {
            const QString t = text.trimmed();
            if (!t.isEmpty())
                text = t.left(t.size() - 1);
        } else {
            text = (text + c).toUpper();
        }
        label1_->setText(text);
        search(text);
        return;
    }
    case PickKind::FrameworkSingle: {
        if (backspace) {
            const QString t = text.trimmed();
            // With nothing left to remove, the list keeps its order and its row; the main lists
            // sort and search again in this case.
            if (t.isEmpty())
                return;
            // The text may have come from the box in small letters, so it is raised here as well.
            text = t.left(t.size() - 1).toUpper();
        } else {
            text = (text + c).toUpper();
        }
        label1_->setText(text);
        search(text);
        return;
    }
    case PickKind::FrameworkMulti: {
        if (backspace) {
            const QString t = text.trimmed();
            if (!t.isEmpty())
                text = t.left(t.size() - 1).toUpper();
        } else {
            text = (text + c).toUpper();
        }
        // sortGridAndFindPrefix treats only a truly empty text as no text, so a text of blanks is
        // emptied first.
        if (text.trimmed().isEmpty())
            text.clear();
        label1_->setText(text);
        markCurrent(QColor());
        // A changed sortedColumn is the sign that the rows were sorted, and only then do the
        // grid's texts have to be written again.
        const int before = sortState_.sortedColumn;
        const int found = sortGridAndFindPrefix(rows_, sortState_, text, searchFromCurrent_, grid_->Row() - 1, col,
                                                fw.codeSortColumn, fw.codeSortDescending);
        if (sortState_.sortedColumn != before || text.isEmpty())
            render();
        if (text.isEmpty() && choosesNoneUnmatched()) {
            // Every letter taken back: on the top again with no row chosen.
            gotoRow(0, true);
            setUnmatched(true);
            refreshDetailLine();
        } else if (found >= 0) {
            gotoRow(found, true);
            markCurrent(beh_.highlight);
            setUnmatched(false);
        }
        // This takes effect with the next key, not this one: after a Backspace to "A" the
        // following C looks for "AC" from the current row down. Any other key sets it back to the
        // top.
        searchFromCurrent_ = backspace && !text.isEmpty();
        refreshStrip();
        return;
    }
    }
}

// The search of the three lists that sort on every key. The mark comes off before the rows change
// places and is set again on the row found; when nothing is found the grid keeps its place without
// a mark.
void PickWindow::search(const QString &text)
{
    const int col = grid_->Col();
    markCurrent(QColor());
    int found = -1;
    if (kind_ == PickKind::FrameworkSingle)
        found = searchActiveGridByPrefix(rows_, col, text);
    else
        found = searchGridByPrefix(rows_, col, text);
    render();
    if (text.trimmed().isEmpty() && choosesNoneUnmatched()) {
        // Every letter taken back: the list stands on its top again with no row chosen.
        gotoRow(0, true);
        setUnmatched(true);
        refreshStrip();
        return;
    }
    if (found >= 0) {
        gotoRow(found, true);
        markCurrent(beh_.highlight);
        setUnmatched(false);
    }
    refreshStrip();
}

// Counts the rows in view, above and below from the top row. It runs on each scroll and row
// change.
void PickWindow::refreshStrip()
{
    const int total = grid_->Rows() - 1;
    const int top = grid_->TopRow();
    auto setNumber = [](QLabel *l, int v) {
        if (!l)
            return;
        // Below the end the difference turns negative and is shown as 0.
        const QString t = QString::number(std::max(0, v));
        if (l->text() != t)
            l->setText(t);
    };
    switch (beh_.strip) {
    case PickBehaviour::Strip::None: break;
    case PickBehaviour::Strip::TotalAboveBelow:
        setNumber(labels_[3], total);
        setNumber(labels_[6], top - 1);
        // Fifteen rows fit in this window: of 40 rows with row 1 on top, 40 - 1 - 14 = 25 lie
        // below.
        setNumber(labels_[7], total - top - 14);
        break;
    case PickBehaviour::Strip::MoreRecords:
        // set once when the list opens; see the opener
        break;
    case PickBehaviour::Strip::CountsBelowAbove:
        setNumber(labels_[8], total);
        setNumber(labels_[7], top - 1);
        // Thirteen rows fit here: of 40 rows with row 1 on top, 40 - 13 = 27 lie below.
        setNumber(labels_[6], total - (top + 12));
        break;
    }
}

// ---- the framework multi-column window's own keys ------------------------------------

bool PickWindow::rereadList(const QString &query, const ColumnFilter &filter, bool keepMarks)
{
    db::Connection &cnn = fw.cnn ? *fw.cnn : common::Cnn();
    const int col = grid_->Col();
    // the column layout as it stands
    std::vector<int> widths, aligns;
    // The caller's headings are kept, since the query itself would only offer its field names.
    const QStringList heads = headings_;
    for (int c = 0; c < grid_->Cols(); ++c) {
        widths.push_back(grid_->ColWidth(c));
        aligns.push_back(grid_->ColAlignment(c));
    }
    QueryRows q = readQueryRows(cnn, query);
    // Tested before anything is changed, so a failed read needs no undoing.
    if (q.failed) {
        // The rows shown stay as they were, and the filter with them.
        ui::tellListNotRead(q.why);
        grid_->setFocus();
        return false;
    }
    Rows kept;
    if (!filter.isEmpty()) {
        // The field name is escaped and anchored, so a name containing brackets or points is
        // matched literally and as a whole, in capitals or small letters.
        const int fieldIndex = int(q.fields.indexOf(QRegularExpression(
            "^" + QRegularExpression::escape(filter.field) + "$", QRegularExpression::CaseInsensitiveOption)));
        for (auto &r : q.rows)
            if (fieldIndex < 0 || filter.matches(r.value(fieldIndex)))
                kept.push_back(r);
    } else {
        kept = std::move(q.rows);
    }
    if (!q.fields.isEmpty())
        fields_ = q.fields;
    markCurrent(QColor());
    headings_ = heads;
    rows_ = kept;
    if (rows_.empty())
        rows_.push_back(QStringList());
    render();
    // Widths and alignments are put back after render(), which sets the column count and may have
    // changed it.
    for (int c = 0; c < grid_->Cols() && c < int(widths.size()); ++c) {
        grid_->setColWidth(c, widths[size_t(c)]);
        grid_->setColAlignment(c, aligns[size_t(c)]);
        grid_->setColAlignmentFixed(c, 1);
    }
    if (!keepMarks)
        sortState_ = FrameworkSortState();
    moving_ = true;
    grid_->setCurrentCell(1, std::min(col, grid_->Cols() - 1));
    grid_->setTopRow(1);
    moving_ = false;
    // Read again, the list stands on no row: a row is taken only once the clerk moves to it.
    chooseNoRow();
    // True only for an empty list, where the blank row counts as chosen.
    if (!unmatched_)
        markCurrent(beh_.highlight);
    refreshDetailLine();
    grid_->setFocus();
    refreshStrip();
    return true;
}

void PickWindow::columnFilter()
{
    const int col = grid_->Col();
    common::app().gridCol = col;
    // The prompt starts with the text of the current cell, so the clerk can filter on what is
    // shown there.
    const QString start = cellText(rows_, grid_->Row() - 1, col);
    if (fw.listQuery.trimmed().isEmpty())
        return;
    const QString field = fields_.value(col);
    QString answer = start;
    // Without a prompt function the filter counts as cancelled.
    const bool ok = askFilter ? askFilter(answer) : false;
    if (!ok)
        return;
    const ColumnFilter filter = BuildLikeFilterFromPrompt(field, answer);
    if (filter.isEmpty())
        return;
    // The full list is read again, so a new filter replaces an earlier one and does not narrow its
    // result.
    if (!rereadList(fw.listQuery, filter, false))
        return;
    // Remembered only after the read succeeded; otherwise the old filter still describes the rows
    // on show.
    fw.filterState.query = fw.listQuery;
    fw.filterState.filter = filter.toText();
}

// Chooses the query to go back to: the remembered one if a query or filter is remembered, else the
// alternate query, else the present list query. The new state is prepared in a copy and stored
// only once the rows are read.
void PickWindow::removeFilter()
{
    common::app().gridCol = grid_->Col();
    QString base;
    RememberedPick state = fw.filterState;
    if (!fw.filterState.query.trimmed().isEmpty() || !fw.filterState.filter.trimmed().isEmpty()) {
        base = fw.filterState.query;
        state.query.clear();
        state.filter.clear();
    } else if (!fw.alternateQuery.trimmed().isEmpty()) {
        base = fw.alternateQuery;
        state.query = fw.alternateQuery;
        state.filter.clear();
    } else {
        base = fw.listQuery;
    }
    if (base.trimmed().isEmpty())
        return;
    // A list that could not be read again keeps its rows and its filter.
    if (!rereadList(base, ColumnFilter(), false))
        return;
    fw.filterState = state;
    // From here on F2 and F3 work on the query that is now shown.
    fw.listQuery = base;
}

void PickWindow::requeryAfterAdd()
{
    if (fw.listQuery.trimmed().isEmpty())
        return;
    // The rows are read after the form returns, so a record added there is in the list. Without a
    // form F3 simply reads the list again.
    if (fw.addForm)
        fw.addForm();
    rereadList(fw.listQuery, ColumnFilter(), true);
}

// Shows the next or previous row in a small window and writes its value into the box at once. The
// first call shrinks the window and moves it to the caller's place.
void PickWindow::previewMove(int step)
{
    auto px = [this](int t) { return ui::twipsToPixelsY(t, this); };
    if (!compact_) {
        // Taken before the move below; leaveCompact goes back to this position.
        savedPos_ = pos();
        setFixedHeight(px(1340));
        frame1_->setFixedHeight(px(1100));
        grid_->setFixedHeight(px(900));
        compact_ = true;
        grid_->setTopRow(std::max(1, grid_->Row()));
        move(fw.parentTopLeft);
    }
    const int r = grid_->Row();
    // With no row chosen, the first step previews the row the list stands on.
    const int to = unmatched_ ? r : r + step;
    if (unmatched_) {
        setUnmatched(false);
        markCurrent(beh_.highlight);
    }
    // At either end the grid stays put: Up on row 1 gives 0 and is refused, and the box gets the
    // value of row 1 again.
    if (to >= 1 && to <= grid_->Rows() - 1) {
        markCurrent(QColor());
        moving_ = true;
        grid_->setCurrentCell(to, grid_->Col());
        moving_ = false;
        markCurrent(beh_.highlight);
        grid_->setTopRow(to);
    }
    if (fw.targetBox)
        fw.targetBox->setText(cellText(rows_, grid_->Row() - 1, fw.returnColumn));
}

void PickWindow::leaveCompact()
{
    auto py = [this](int t) { return ui::twipsToPixelsY(t, this); };
    move(savedPos_);
    setFixedHeight(py(beh_.heightTwips));
    // These two heights repeat those the constructor gives the frame and the grid, and have to
    // change together with them.
    frame1_->setFixedHeight(py(4095));
    grid_->setFixedHeight(py(3915));
    compact_ = false;
    move(savedPos_);
}

// Shows the detail line of the chosen row in Label3. detailRow_ holds the grid row last queried,
// so that repeated calls for one row cost no query.
void PickWindow::refreshDetailLine()
{
    if (fw.detailQuery.trimmed().isEmpty())
        return;
    if (unmatched_) { // no row chosen: no row's detail line
        if (detailRow_ >= 0)
            labels_[3]->clear();
        // Forgetting the row makes the next chosen row be queried even if it is the same one.
        detailRow_ = -1;
        return;
    }
    const int r = grid_->Row();
    if (r == detailRow_)
        return;
    db::Connection &cnn = fw.cnn ? *fw.cnn : common::Cnn();
    try {
        labels_[3]->setText(BuildRowDetailLine(fw.detailQuery, cellText(rows_, r - 1, fw.detailKeyColumn), cnn));
    } catch (const db::Error &e) {
        // A failed query is only logged, and the row still counts as done below, so the query is
        // not repeated with every key release on it.
        qWarning("detail line query failed: %s", qPrintable(e.message()));
    }
    // The record counts and arrows share the bottom line with Label3 and give way to the detail
    // text.
    for (int n : {2, 8, 7, 6, 5})
        if (labels_[n])
            labels_[n]->hide();
    detailRow_ = r;
}

} // namespace raridi::picklists
