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
class QFrame;
class QGroupBox;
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

    // The left panel: which entries are listed, and the command buttons at its foot.
    struct ViewPanel {
        QFrame *panel = nullptr;             // Picture1
        QRadioButton *allItems = nullptr;    // Option1
        QRadioButton *byCriteria = nullptr;  // Option2
        QGroupBox *commands = nullptr;       // Frame3: Re&Store, &Delete, &Reject
    } view_;
    // The criteria of a chosen list: the location and the period.
    struct Criteria {
        QGroupBox *frame = nullptr;          // Frame1
        QLineEdit *location = nullptr;       // Text1
        ui::MaskedDateEdit *from = nullptr;  // MaskEdBox1
        ui::MaskedDateEdit *to = nullptr;    // MaskEdBox2
        QPushButton *ok = nullptr;           // Command6, lists by the criteria
    } criteria_;
    ui::FlexGrid *grid_ = nullptr;   // MSHFlexGrid1, the entries
    QCheckBox *changed_ = nullptr;   // Check1, ticked by typing
    ui::KeyRouter *keys_ = nullptr;
    bool allTicked_ = false;
    bool listing_ = false;
};

} // namespace raridi::tools
