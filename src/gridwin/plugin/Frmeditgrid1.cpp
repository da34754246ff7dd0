#include "Frmeditgrid1.h"

#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace raridi::gridwin {

namespace {

// The key code a form's key handler would see, or 0 for a key the editor leaves to
// the box.
int formKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: return 0;
    }
}

int shiftMask(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

// The rows on screen from TopRow down (less the fixed rows when there are more).
int pageRows(const ui::FlexGrid *g)
{
    int count = 0;
    for (int r = g->TopRow(); r >= 0 && r < g->Rows() && g->RowIsVisible(r); ++r)
        ++count;
    if (count > g->FixedRows())
        count -= g->FixedRows();
    return count;
}

} // namespace

bool HandleCellEditorKey(Frmeditgrid1 *editor, int shift, int keyCode, int editCol, int editRow,
                         ui::FlexGrid *grid, int navOrder)
{
    if (!grid)
        return false;
    const int FR = grid->FixedRows(), FC = grid->FixedCols();
    const int R = grid->Rows(), C = grid->Cols();
    const bool ctrl = shift == 2;
    int row = editRow, col = editCol;
    auto acrossRow = [&] {
        if (col < C - 1) {
            ++col;
        } else if (row < R - 1) {
            col = FC;
            ++row;
        }
    };
    switch (keyCode) {
    case 37: // Left
        if (ctrl)
            col = FC;
        else if (col > FC)
            --col;
        break;
    case 36: // Home
        col = FC;
        break;
    case 35: // End
        col = C - 1;
        break;
    case 39: // Right
        if (ctrl)
            col = C - 1;
        else if (col < C - 1)
            ++col;
        break;
    case 38: // Up
        if (ctrl)
            row = FR;
        else if (row > FR)
            --row;
        break;
    case 40: // Down
        if (ctrl)
            row = R - 1;
        else if (row < R - 1)
            ++row;
        break;
    case 13: // Enter
        if (navOrder == 0) {
            acrossRow();
        } else if (row < R - 1) {
            ++row;
        } else if (col < C - 1) {
            row = FR;
            ++col;
        }
        break;
    case 9: // Tab, whatever the order and Shift
        acrossRow();
        break;
    case 34: { // PageDown
        const int page = pageRows(grid);
        row = row + page < R - 1 ? row + page : R - 1;
        break;
    }
    case 33: { // PageUp
        const int page = pageRows(grid);
        row = row - page >= FR ? row - page : FR;
        break;
    }
    case 27: // Esc: the text the cell had goes back into the box (and the cell)
        if (editor)
            editor->textBox()->setText(editor->startText());
        return true;
    default:
        return false;
    }
    if ((row != editRow || col != editCol) && row >= 0 && col >= 0 && row < R && col < C) {
        grid->setCol(col);
        grid->setRow(row);
    }
    return true;
}

Frmeditgrid1::Frmeditgrid1(ui::FlexGrid *grid, int navOrder)
    : QFrame(grid), m_grid(grid), m_navOrder(navOrder)
{
    setObjectName(QStringLiteral("Frmeditgrid1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFrame(false);
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_loading && m_grid)
            m_grid->setTextMatrix(m_editRow, m_editCol, t);
    });
    if (m_grid) {
        m_editCol = m_grid->Col();
        m_editRow = m_grid->Row();
    }
    hide();
}

Frmeditgrid1::~Frmeditgrid1() = default;

void Frmeditgrid1::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    const int fw = frameWidth();
    const int x = std::max(fw, ui::twipsToPixelsX(30, this));
    m_text->setGeometry(x, fw, std::max(0, width() - 2 * x), std::max(0, height() - 2 * fw));
}

void Frmeditgrid1::takeLook()
{
    ui::FlexGrid *g = m_grid;
    const int code = g->ColAlignment(m_editCol);
    if (code >= 0 && code <= 2)
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    else if (code == 3 || code == 4)
        m_text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (code >= 6 && code <= 8)
        m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = m_text->font();
    f.setBold(g->CellFontBold());
    f.setItalic(g->CellFontItalic());
    if (!g->CellFontName().isEmpty())
        f.setFamily(g->CellFontName());
    if (g->CellFontSize() > 0)
        f.setPointSizeF(g->CellFontSize());
    f.setStrikeOut(g->CellFontStrikeThrough());
    f.setUnderline(g->CellFontUnderline());
    m_text->setFont(f);
    QPalette pal = m_text->palette();
    if (g->CellForeColor().isValid())
        pal.setColor(QPalette::Text, g->CellForeColor());
    if (g->CellBackColor().isValid())
        pal.setColor(QPalette::Base, g->CellBackColor());
    m_text->setPalette(pal);
}

void Frmeditgrid1::moveOverCurrentCell()
{
    const QRect r = m_grid->cellRect(m_grid->Row(), m_grid->Col());
    if (r.isValid())
        setGeometry(r);
}

void Frmeditgrid1::open()
{
    ui::FlexGrid *g = m_grid;
    if (!g)
        return;
    moveOverCurrentCell();
    // Alignment, font and colours of the cell; the box starts with the cell's text,
    // which is not written back.
    takeLook();
    m_startText = g->Text();
    m_text->setText(m_startText);
    show();
    raise();
    m_text->setFocus();
    g->setHighLight(0);
    m_loading = false;

    // From now on the editor follows the grid's current cell.
    connect(g, &ui::FlexGrid::RowColChange, this, &Frmeditgrid1::follow);
    connect(g, &ui::FlexGrid::Scroll, this, &Frmeditgrid1::follow);
    QAbstractItemModel *m = g->model();
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                     &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(m, sig, this, &Frmeditgrid1::scheduleFollow);
    connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, &Frmeditgrid1::scheduleFollow);
    connect(g->verticalHeader(), &QHeaderView::sectionResized, this, &Frmeditgrid1::scheduleFollow);
    g->installEventFilter(this);
    follow();
}

void Frmeditgrid1::loadCell(bool inView)
{
    ui::FlexGrid *g = m_grid;
    m_loading = true;
    m_text->setText(QString());
    m_editCol = g->Col();
    m_editRow = g->Row();
    takeLook();
    if (inView && g->CellBackColor().isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, g->CellBackColor());
        setPalette(pal);
    }
    m_startText = g->Text();
    m_text->setText(m_startText);
    if (inView)
        m_text->setFocus();
    m_loading = false;
}

void Frmeditgrid1::follow()
{
    ui::FlexGrid *g = m_grid;
    if (!g || m_unloaded || m_following)
        return;
    m_following = true;
    m_followPending = false;
    for (int pass = 0; pass < 2; ++pass) {
        const bool inView = g->RowIsVisible(m_editRow) && g->ColIsVisible(m_editCol);
        const bool moved = g->Row() != m_editRow || g->Col() != m_editCol;
        if (inView) {
            if (moved)
                loadCell(true);
            if (m_outOfView) {
                show();
                raise();
                m_outOfView = false;
                // Back over its cell: the typing goes to the box again, unless the user
                // has gone to another control meanwhile.
                QWidget *f = QApplication::focusWidget();
                if (!f || f == g)
                    m_text->setFocus();
            }
            moveOverCurrentCell();
            break;
        }
        if (moved)
            loadCell(false);
        hide();
        m_outOfView = true;
        // A new cell that is in view is taken over at once.
        if (!moved)
            break;
    }
    m_following = false;
}

void Frmeditgrid1::scheduleFollow()
{
    if (m_followPending || m_unloaded)
        return;
    m_followPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_followPending)
            follow();
    });
}

bool Frmeditgrid1::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_grid.data()) {
        if (e->type() == QEvent::Resize)
            scheduleFollow();
        return false;
    }
    if (o != m_text)
        return QFrame::eventFilter(o, e);
    if (e->type() == QEvent::ShortcutOverride) {
        // The moving keys belong to the editor, not to the window's shortcuts.
        auto *k = static_cast<QKeyEvent *>(e);
        if (formKeyCode(k->key()) != 0) {
            e->accept();
            return true;
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    const int code = formKeyCode(k->key());
    if (code == 0 || !m_grid)
        return false;
    m_following = true; // the move is followed once it is complete
    const bool handled = HandleCellEditorKey(this, shiftMask(k->modifiers()), code, m_editCol, m_editRow,
                                             m_grid, m_navOrder);
    m_following = false;
    if (handled && code != 27 && m_grid) {
        m_grid->ensureCellVisible(m_grid->Row(), m_grid->Col());
        follow();
    }
    return handled;
}

void Frmeditgrid1::closeEvent(QCloseEvent *e)
{
    setProperty("raridiClosed", true);
    unload();
    QFrame::closeEvent(e);
}

void Frmeditgrid1::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (ui::FlexGrid *g = m_grid) {
        disconnect(g, nullptr, this, nullptr);
        disconnect(g->model(), nullptr, this, nullptr);
        g->removeEventFilter(this);
        g->setHighLight(1);
    }
}

} // namespace raridi::gridwin
