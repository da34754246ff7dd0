#pragma once
// ReportFrame: the frame of the profit and loss and balance sheet windows. A header band
// (Label1 heading, Label2 product caption, the "Raridi" and "Account" boxes Text3 and
// Text4, a picture Image1), a title band Picture2 with the report title Label3, the grid
// MSHFlexGrid1 and the menu "&Report": Print (Ctrl+P), Export To Excel (Ctrl+M), &Quit.
//   - Esc anywhere asks "Exit  !!!" / "Are you Sure ?"; Yes closes the window;
//   - Print hands the grid, Label3 and the school-name heading to the text printout,
//     Export To Excel the grid and the export title when it has two rows or more;
//     both need the Print right of the menu item that opened the chain of windows;
//   - the focus highlight of the program, cleared when the window closes.

#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <QWidget>
#include <functional>

class QAction;

namespace raridi::picklists {
class ProgressWindow;
}

namespace raridi::accounts {

struct ReportFrameSetup {
    QString formName;      // "FrmPlAccount"
    QString heading;       // "Profit And Loss Detail"
    QString exportItem;    // "mnuexpexcel" or "mnuexptoexcel"
    // The work area of a maximised main window on a 1366x768 display, under a window
    // manager's title bar and below the school's name band, holds the window whole with
    // its own title bar; the grid scrolls.
    static constexpr int kFitHeightTw = 7200;
    int widthTw = 17000;
    int heightTw = kFitHeightTw;
};

class ReportFrame : public QWidget {
    Q_OBJECT
public:
    explicit ReportFrame(const ReportFrameSetup &setup, QWidget *parent = nullptr);
    ~ReportFrame() override;

    // The menu item whose Print right Print and Export meet ("mnuplacc(0)").
    void setChainKey(const QString &key) { chainKey_ = key; }
    QString chainKey() const { return chainKey_; }

    void print();
    void exportToExcel();
    void quit();
    QAction *action(const QString &name) const;

    // Shows a query's failure: "<title> Not Shown: <reason> ???"; the grid keeps its rows.
    static void notShown(const QString &title, const QString &reason);
    // Runs `build` with the progress window up. A failing one closes the progress window,
    // is shown as notShown(title, ...) and gives false.
    static bool runShown(const QString &title, const std::function<void(picklists::ProgressWindow &)> &build);

    // What the windows on the frame set: the heading, the title, the header band's two
    // caption boxes and the grid.
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Text3 = nullptr;
    QLabel *Text4 = nullptr;
    ui::FlexGrid *MSHFlexGrid1 = nullptr;

protected:
    virtual QString exportTitle() const;
    // Places the grid from `topTw` down to `bottomTw` (twips, 0: the window's foot).
    void placeGrid(int topTw, int bottomTw = 0);
    int bandsBottomTw() const { return bandsBottomTw_; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    ui::KeyRouter *keys_ = nullptr;

private:
    ReportFrameSetup setup_;
    QString chainKey_;
    QList<QAction *> actions_;
    int bandsBottomTw_ = 0;
    bool closing_ = false;
};

} // namespace raridi::accounts
