#pragma once
// The interface of ClsVqCommon, the grid and chart windows of the plug-in VQCOMMDLL.
//
// The program reaches the plug-in only through this interface (gridwin/VqCommon.h loads
// it and does nothing when it is missing). The methods keep their order: 1
// VQ_ShowSplitWnd ... 14 HideChartWnd, then windowById.
//
// The caller hands over its grid (a ui::FlexGrid) and, where a method takes one, a
// container widget; the library's windows become child widgets of the caller's window
// (the split view over the grid, the chart strip under it, the cell editor inside the
// grid) and work on the caller's grid directly. A window is known to the caller by its
// id: a decimal number as text, "" for no window. Ids are never reused during a run;
// an id whose window has closed stands for nothing.
//
// No method reports an error or throws: a step that cannot be done is left out and the
// method goes on. A null grid gives the empty result.

#include <QString>
#include <QtPlugin>

class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::gridwin {

class ClsVqCommonInterface
{
public:
    virtual ~ClsVqCommonInterface() = default;

    // 1. Lays a four-pane copy of the grid over it, split at its current cell (a frozen
    //    grid is unfrozen first); the id of the split window. P_Type 0: the grid sits
    //    directly in its window and P_Container is not used; otherwise the grid sits in
    //    P_Container and the split window is placed in P_Container's parent.
    virtual QString VQ_ShowSplitWnd(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type) = 0;
    // 2. Closes the window of that id (any window of the library); always "".
    virtual QString VQ_HideSplitWnd(const QString &P_Hwnd) = 0;
    // 3. Gives the target the source's Rows, Cols, FixedRows and FixedCols, and every
    //    cell whose trimmed text differs the source's text. Nothing else is touched.
    virtual void VQ_TransferGriddata(ui::FlexGrid *P_Sgrid, ui::FlexGrid *P_Tgrid) = 0;
    // 4. Copies the grid once more into its open split window(s).
    virtual void VQ_RefreshSplitWnd(ui::FlexGrid *P_Tgt) = 0;
    // 5. Lays the in-place cell editor over the grid's current cell; its id. P_NavOrder
    //    0: Enter moves across the row; any other value: down the column.
    virtual QString Vq_ShowGridEditWnd(ui::FlexGrid *P_Tgt, int P_NavOrder) = 0;
    // 6. As 2.
    virtual QString VQ_HideGridEditWnd(const QString &P_Hwnd) = 0;
    // 7. Freezes the grid at its current cell; "Unfreez Grid".
    virtual QString Vq_FreezGridWnd(ui::FlexGrid *P_Tgt) = 0;
    // 8. Undoes the freeze; "Freez Grid", or "" when the grid was not frozen.
    virtual QString Vq_UnFreezGridWnd(ui::FlexGrid *P_Tgt) = 0;
    // 9. Shows the progress window (caption P_Caption when not blank) at
    //    100 / P_MaxPrg * P_CurrPrg percent.
    virtual void Vq_ShowProgressWnd(int P_MaxPrg, int P_CurrPrg, const QString &P_Caption) = 0;
    // 10. Moves the bar of the window that 9 opened (P_Msg is not used).
    virtual void Vq_SetProgress(const QString &P_Msg, int P_MaxPrg, int P_CurrPrg) = 0;
    // 11. Closes the window that 9 opened.
    virtual void Vq_HideProgressWnd() = 0;
    // 12. As 2.
    virtual QString VQ_HideWnd(const QString &P_Hwnd) = 0;
    // 13. Adds a chart strip of the grid's numeric columns under the grid, which is made
    //     shorter by the strip's height; the strip's id, or "" when the grid has no
    //     numeric column (the grid is then left as it was). P_Container and P_Type as 1.
    virtual QString VQ_ShowChartWindow(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type) = 0;
    // 14. Asks the chart strip of that id to close; closing gives the grid its height
    //     back.
    virtual void HideChartWnd(const QString &P_Hwnd) = 0;

    // The window an id stands for; null for a blank or unknown id or a closed window.
    // (A caller may watch its destroyed() signal; tests look inside it.)
    virtual QWidget *windowById(const QString &id) = 0;
};

} // namespace raridi::gridwin

#define RARIDI_GRIDWIN_CLSVQCOMMON_IID "org.raridi.VQCOMMDLL.ClsVqCommon/1.0"
Q_DECLARE_INTERFACE(raridi::gridwin::ClsVqCommonInterface, RARIDI_GRIDWIN_CLSVQCOMMON_IID)
