#pragma once
// The program's side of the plug-in VQCOMMDLL (class ClsVqCommon): one instance,
// loaded on the first call and kept for the run.
//
//   const QString id = gridwin::VQ_ShowSplitWnd(MSHFlexGrid1);
//   ...
//   gridwin::VQ_HideSplitWnd(id);
//
// When the plug-in cannot be loaded every call does nothing and gives the empty result
// ("" or nothing), and the program goes on.
//
// The plug-in is found by the program's plug-in loader (platform/PluginLoader.h): in
// the folders of the environment variable RARIDI_PLUGIN_DIR (separated like PATH),
// <program folder>/../plugins and <program folder>/plugins, in this order; the file is
// VQCOMMDLL or libVQCOMMDLL with the platform's library suffix.

#include "gridwin/ClsVqCommonInterface.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::gridwin {

// ---- loading ---------------------------------------------------------------------
// The instance of the run; null when the plug-in is missing (looked for once).
ClsVqCommonInterface *instance();
bool available();
// The folders searched, in order; setPluginSearchPath replaces them (an empty list
// goes back to the default). The helper plug-ins are looked for in the same folders.
QStringList pluginSearchPath();
void setPluginSearchPath(const QStringList &folders);
// Forgets the instance (and that it was missing), so that the next call looks again
// (tests, after changing the search path). The library stays loaded.
void resetForTests();

// ---- the methods, as the register window calls them ---------------------------------
QString VQ_ShowSplitWnd(ui::FlexGrid *P_Tgt, QWidget *P_Container = nullptr, int P_Type = 0);
QString VQ_HideSplitWnd(const QString &P_Hwnd);
void VQ_TransferGriddata(ui::FlexGrid *P_Sgrid, ui::FlexGrid *P_Tgrid);
void VQ_RefreshSplitWnd(ui::FlexGrid *P_Tgt);
QString Vq_ShowGridEditWnd(ui::FlexGrid *P_Tgt, int P_NavOrder = 0);
QString VQ_HideGridEditWnd(const QString &P_Hwnd);
QString Vq_FreezGridWnd(ui::FlexGrid *P_Tgt);
QString Vq_UnFreezGridWnd(ui::FlexGrid *P_Tgt);
void Vq_ShowProgressWnd(int P_MaxPrg, int P_CurrPrg, const QString &P_Caption = QString());
void Vq_SetProgress(const QString &P_Msg = QString(), int P_MaxPrg = 0, int P_CurrPrg = 0);
void Vq_HideProgressWnd();
QString VQ_HideWnd(const QString &P_Hwnd);
QString VQ_ShowChartWindow(ui::FlexGrid *P_Tgt, QWidget *P_Container = nullptr, int P_Type = 0);
void HideChartWnd(const QString &P_Hwnd);
// The library's window of that id (null when none, or when the plug-in is missing).
QWidget *windowById(const QString &id);

} // namespace raridi::gridwin
