/*
 * Draws a fee window's gathered lines into a FlexGrid and handles the keys that move between that
 * grid and the entry boxes. drawLineGrid rebuilds the whole grid on each call, with row 0 for the
 * headings. LineGridKeys filters the key presses of the grid and entry boxes and consumes the ones
 * it acts on, so those widgets do not see them.
 */
#include "fees/FeeLineGrid.h"

#include "ui/FlexGrid.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace raridi::fees {

void drawLineGrid(ui::FlexGrid *grid, const std::vector<LineColumn> &columns, const std::vector<QStringList> &lines)
{
    const QSignalBlocker quiet(grid);
    const int cols = int(columns.size());
    grid->Clear();
    // One row more than the lines, for the headings: 3 lines make 4 rows, and lines[0] is drawn in
    // row 1.
    grid->setRows(int(lines.size()) + 1);
    grid->setCols(cols);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        grid->setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].heading));
        grid->setColWidth(c, columns[size_t(c)].widthTw);
        grid->setColAlignment(c, columns[size_t(c)].alignment);
        grid->setColAlignmentFixed(c, 1);
    }
    // A line with fewer cells than columns leaves the rest blank, and cells beyond the last column
    // are not drawn.
    for (size_t i = 0; i < lines.size(); ++i)
        for (int c = 0; c < cols && c < lines[i].size(); ++c)
            grid->setTextMatrix(int(i) + 1, c, lines[i][c]);
}

LineGridKeys::LineGridKeys(ui::FlexGrid *grid, Stops stops, QObject *parent)
    : QObject(parent), grid_(grid), stops_(std::move(stops))
{
    for (QWidget *w : stops_.entry)
        w->installEventFilter(this);
    grid_->installEventFilter(this);
}

void LineGridKeys::toFirstLine()
{
    if (grid_->Rows() <= 1)
        return;
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(1, 0);
}

bool LineGridKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool ctrlA = k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
    if (watched == grid_) {
        // front() needs at least one entry box in the stops.
        if (ctrlA) {
            stops_.entry.front()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            stops_.afterGrid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            stops_.takeBack();
            return true;
        }
    } else if (ctrlA && std::find(stops_.entry.begin(), stops_.entry.end(), watched) != stops_.entry.end()) {
        // The key is consumed even when the grid has no line, so Ctrl+A does not select the text
        // of an entry box.
        toFirstLine();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace raridi::fees
