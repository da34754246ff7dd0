#pragma once
// The register window's split, freeze, edit and chart items through the grid windows
// library. The register window (output/FrmRaridiRegister) makes its Window menu calls
// through the services it is given; this fills them with the library's calls:
//
//   output::RegisterGridServices services;
//   gridwin::fillRegisterGridServices(services);
//   services.crossTabSave = ...;                  // the register's other service
//   output::setRegisterGridServices(services);
//
// Split opens the split view over the grid (no container, type 0), Edit the cell
// editor (navigation order 0), Chart the chart strip with the register's title strip
// Picture2 as container (type 0); the hide calls close them by the ids the show calls
// gave. Without the plug-in every call does nothing and the ids are empty.
//
// Only the program's start-up includes this (it joins two areas); the library itself
// does not depend on the register window.

#include "gridwin/VqCommon.h"
#include "output/FrmRaridiRegister.h"

namespace raridi::gridwin {

inline void fillRegisterGridServices(output::RegisterGridServices &s)
{
    s.showSplit = [](ui::FlexGrid *grid) { return VQ_ShowSplitWnd(grid, nullptr, 0); };
    s.hideSplit = [](const QString &id) { VQ_HideSplitWnd(id); };
    s.freeze = [](ui::FlexGrid *grid) { Vq_FreezGridWnd(grid); };
    s.unfreeze = [](ui::FlexGrid *grid) { Vq_UnFreezGridWnd(grid); };
    s.showEdit = [](ui::FlexGrid *grid) { return Vq_ShowGridEditWnd(grid, 0); };
    s.hideEdit = [](const QString &id) { VQ_HideGridEditWnd(id); };
    s.showChart = [](ui::FlexGrid *grid, QWidget *container) { return VQ_ShowChartWindow(grid, container, 0); };
    s.hideChart = [](const QString &id) { HideChartWnd(id); };
}

} // namespace raridi::gridwin
