#pragma once
// Shared by the grid window tests: where the built plug-in is, a register-like window
// with known contents, and a look inside the library's windows.

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QLabel;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::test {

// The folder the build puts the plug-ins in.
QString builtPluginFolder();
// The library is looked for there again and loaded on the next call.
void useBuiltGridwin();

// While it lives the plug-in cannot be found (an empty folder is searched) and the
// program's side has forgotten its instance.
class GridwinMissing {
public:
    GridwinMissing();
    ~GridwinMissing();
    GridwinMissing(const GridwinMissing &) = delete;
    GridwinMissing &operator=(const GridwinMissing &) = delete;

private:
    QTemporaryDir empty_;
};

// A register window as the registers fill it: the title strip Picture2 holding Label4,
// the grid MSHFlexGrid1 under it. laidOut: the window arranges them with a layout;
// otherwise they are placed by hand.
struct RegisterWindow {
    std::unique_ptr<QWidget> window;
    ui::FlexGrid *grid = nullptr;
    QWidget *picture2 = nullptr;
    QLabel *label4 = nullptr;
};
RegisterWindow makeRegisterWindow(bool laidOut = false);

// The fee register of the tests: a heading row and six rows, the third of them blank.
//   Student Name | Class | Fees Due | Received | Remarks
//   Amit Kumar   | V-A   | 1200.00  | 1000.00  | Part paid
//   Bina Devi    | V-B   | 1500.00  | 1500.00  |
//   (blank)
//   Chetan Rao   | VI-A  | 900.00   |          | New
//   Deepa Singh  | VI-B  | 1100.50  | 1100.50  | Paid
//   TOTAL        |       | 4700.50  | 3600.50  |
// FixedRows 1, FixedCols 0, current cell (1, 0).
void fillFeeRegister(ui::FlexGrid *g);

// A numbered grid: cell (r, c) reads "R<r>C<c>", except every cell of row 3 up to
// column 1 and cell (7, 2), which are blank; row 0 holds "Head<c>".
void fillNumbered(ui::FlexGrid *g, int rows, int cols, int fixedRows, int fixedCols);

// Deletes the windows that have closed (they go once the event loop is reached).
void deleteClosed();

// A pane of a split window (0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right).
ui::FlexGrid *splitPane(QWidget *split, int i);

} // namespace raridi::test
