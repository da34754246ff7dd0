#pragma once
// Vq_FrmRecycleBin: the records deleted from the screens (table DeleRec), listed all or
// by location and date period; ticked with Space, F3 or a click in the first column;
// written back to their tables (Re&Store) or removed for good (&Delete).
//
// Restoring needs the Entry right of the Utility menu's "Recycle Bin" item, removing
// its Delete right; each is checked when the button is used.

#include "tools/Vq_ModDeleRec.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class MaskedDateEdit;
} // namespace raridi::ui

namespace raridi::tools {

inline constexpr const char *kRecycleBinMenuKey = "mnuRecycleBin(0)";

class Vq_FrmRecycleBin : public QWidget
{
    Q_OBJECT

public:
    explicit Vq_FrmRecycleBin(QWidget *parent = nullptr);

    // Both date boxes to today.
    void InitRecycleBinDates();
    // The list by the location and the period of the criteria frame.
    void ListRecycleBinEntries();
    // Every entry.
    void ListAllRecycleBinEntries();
    // Space (32) ticks or unticks the current row, F3 (114) all rows; every key puts
    // the current cell back, painted, and gives the grid the focus.
    void ToggleRecycleBinMark(int keyCode);
    // The buttons' work: restore or remove the ticked entries, then list again.
    void RestoreRecycleBinEntries();
    void PurgeRecycleBinEntries();

    // The Sno of every ticked row, in the grid's order.
    std::vector<qint64> tickedEntries() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void build();
    void fillGrid(const std::vector<RecycleListRow> &rows, bool fullList);
    void listByChosenView();
    void setMark(int row, bool ticked);
    void paintCurrent(bool on);
    bool hasDataRows() const;
    void pickLocation();
    void gridClicked();
    void locationEnter();
    void dateEnter(ui::MaskedDateEdit *box);

    QFrame *Picture1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *Text1 = nullptr;
    ui::MaskedDateEdit *MaskEdBox1 = nullptr;
    ui::MaskedDateEdit *MaskEdBox2 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QPushButton *Command6 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;
    QCheckBox *Check1 = nullptr;
    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QFrame *Frame12 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label4 = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    bool allTicked_ = false;
    bool listing_ = false;
};

} // namespace raridi::tools
