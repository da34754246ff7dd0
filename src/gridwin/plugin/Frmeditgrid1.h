#pragma once
// Frmeditgrid1: the in-place cell editor, a small window with one borderless text box
// laid over the current cell of a caller's grid.
//
// Every change of the box's text goes straight into the cell (there is no separate
// commit). The arrow, Home, End, Enter, Tab and page keys move the grid's current cell
// (HandleCellEditorKey) and Esc puts back the text the cell had when the editor took
// it. The editor follows the grid's current cell wherever it goes (keys, clicks,
// scrolling, code): it takes the new cell's text, font, colours and alignment, and
// hides itself while its cell is scrolled out of view. Closing it sets the grid's
// HighLight back to 1 (always).

#include "ui/FlexGrid.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QFrame>
#include <QPointer>

namespace raridi::gridwin {

class Frmeditgrid1 : public QFrame
{
    Q_OBJECT

public:
    // grid = EditGrid; its current cell becomes EditRow, EditCol. The window is a child
    // of the grid and starts with its write-back off.
    Frmeditgrid1(ui::FlexGrid *grid, int navOrder);
    ~Frmeditgrid1() override;

    ui::FlexGrid *grid() const { return m_grid; }
    QLineEdit *textBox() const { return m_text; } // Text1
    int editRow() const { return m_editRow; }
    int editCol() const { return m_editCol; }
    int navOrder() const { return m_navOrder; }
    // The text the cell had when the editor took it (Text1's Tag).
    QString startText() const { return m_startText; }
    bool writeBack() const { return !m_loading; }      // Check2 = 0
    bool hiddenOutOfView() const { return m_outOfView; } // Check1 = 1

    // The opening's part: place over the cell, take its look and text, focus the box,
    // switch the grid's highlight off, then start writing back and following.
    void open();
    // Keeps the editor over the grid's current cell (taking a new cell when it changed).
    void follow();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void loadCell(bool inView);
    void takeLook();
    void moveOverCurrentCell();
    void scheduleFollow();
    void unload();

    QPointer<ui::FlexGrid> m_grid;
    QLineEdit *m_text = nullptr;
    int m_editRow = 0;
    int m_editCol = 0;
    int m_navOrder = 0;
    QString m_startText;
    bool m_loading = true;    // write-back off
    bool m_outOfView = false;
    bool m_following = false;
    bool m_followPending = false;
    bool m_unloaded = false;
};

// Moves the grid's current cell for a key pressed in the editor (key codes and shift
// mask as the keyboard gives them to forms: Left 37, Up 38, Right 39, Down 40, Home 36,
// End 35, PageUp 33, PageDown 34, Tab 9, Enter 13, Esc 27; Shift 1, Ctrl 2, Alt 4).
// True when the key was one of these (it is then not typed into the box).
bool HandleCellEditorKey(Frmeditgrid1 *editor, int shift, int keyCode, int editCol, int editRow,
                         ui::FlexGrid *grid, int navOrder);

} // namespace raridi::gridwin
