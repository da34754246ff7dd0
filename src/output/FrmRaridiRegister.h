#pragma once
// FrmRaridiRegister: the window in which registers show their results. A register
// creates a new window, fills its grid MSHFlexGrid1 and its title Label4, and shows it:
//
//   auto *w = new FrmRaridiRegister;          // deletes itself when closed
//   w->MSHFlexGrid1->setRows(n); ...          // grid, widths, alignments, formats
//   w->setTitle("Admission Register From 01/04/24 To 31/03/25");
//   w->showRegister();                        // in the main window, without blocking
//
// The window prints the grid as text, exports it, inserts, removes, moves and sorts
// rows and columns, sets the grid's font (Format > Font, through the font window, shown
// by output::runModal), marks columns for printing (Ctrl + left click) and opens the split,
// freeze, edit and chart views of the grid window library when that is installed
// (setRegisterGridServices).

#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class QStatusBar;
class QTimer;
class QToolButton;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

// The grid window library's calls that the register window makes; ids are texts,
// empty when no window was opened. Unset members are skipped.
struct RegisterGridServices {
    std::function<QString(ui::FlexGrid *)> showSplit;
    std::function<void(const QString &)> hideSplit;
    std::function<void(ui::FlexGrid *)> freeze;
    std::function<void(ui::FlexGrid *)> unfreeze;
    std::function<QString(ui::FlexGrid *)> showEdit;
    std::function<void(const QString &)> hideEdit;
    std::function<QString(ui::FlexGrid *, QWidget *container)> showChart;
    std::function<void(const QString &)> hideChart;
    std::function<void(const ui::FlexGrid &)> crossTabSave;   // the Save button
};
void setRegisterGridServices(RegisterGridServices services);

// The heading of text printouts: the two school-name lines joined by "::". Default:
// the first two header lines of MFBHF.
void setPrintHeadingProvider(std::function<QString()> provider);
QString printHeading();

class FrmRaridiRegister : public QWidget {
    Q_OBJECT
public:
    explicit FrmRaridiRegister(QWidget *parent = nullptr);
    ~FrmRaridiRegister() override;

    void setTitle(const QString &title);
    QString title() const;
    // Shows the window at the top left of the main window's work area, filling it,
    // without blocking; the grid has the keyboard.
    void showRegister();
    // Exit and Esc: "Quit  !!!" / "Are you Sure ?"; Yes closes the window and its frame.
    void quit();

    // Toolbar buttons and menu items by key ("Print", "Export", "Split", "InsertCol" ...).
    void clickButton(const QString &key);
    void chooseItem(const QString &key);
    QAction *item(const QString &key) const;
    // The column mark (Ctrl + left click on a column).
    void toggleColumnMark(int col);
    void refreshStatus();

    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QLabel *Label4 = nullptr;
    QWidget *Picture2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void endFreeze();
    void formatItem(const QString &key);
    // Format > Font: the font window, and the grid's font (its headings' too) as chosen.
    void chooseGridFont();
    void windowItem(QAction *a);
    QList<QLabel *> panels_;
    QHash<QString, QToolButton *> buttons_;
    QHash<QString, QAction *> items_;
    bool closing_ = false;
};

} // namespace raridi::output
