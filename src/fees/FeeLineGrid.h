#pragma once
// The lines grid of the fee windows that gather lines before they store them (the discount
// masters, the project fee plan, the fee structures): the window's lines drawn under a
// heading row, and the keys between the entry boxes and the grid. Ctrl+A in an entry box
// goes to the first line and in the grid back to the first entry box; Enter on a line
// takes it back into the entry boxes; Esc leaves the grid for the window's next stop.

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::fees {

struct LineColumn {
    const char *heading;
    int widthTw;
    int alignment; // the cells' FlexGrid alignment (the headings are left-aligned)
};

// Draws one row a line (its cells in column order) under the headings: one fixed row, no
// fixed column, the grid's signals held while it is drawn.
void drawLineGrid(ui::FlexGrid *grid, const std::vector<LineColumn> &columns, const std::vector<QStringList> &lines);

class LineGridKeys : public QObject {
public:
    struct Stops {
        std::vector<QWidget *> entry;   // Ctrl+A in any goes to the first line; the grid's Ctrl+A to the first
        QWidget *afterGrid = nullptr;   // Esc in the grid
        std::function<void()> takeBack; // Enter on a line
    };
    LineGridKeys(ui::FlexGrid *grid, Stops stops, QObject *parent);

    // The grid and its first line take the focus, when it has a line.
    void toFirstLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::FlexGrid *grid_;
    Stops stops_;
};

} // namespace raridi::fees
