/*
 * Passes the register window's grid and chart calls on to the loaded plug-in object and gives an
 * empty result when there is none. The calls share one loader object, reached through instance(),
 * which they ask anew each time instead of keeping the pointer. So a change of search path
 * followed by resetForTests() takes effect on the next call.
 */
#include "gridwin/VqCommon.h"

#include "platform/PluginLoader.h"
#include "ui/LoadedPlugin.h"


namespace raridi::gridwin {

namespace {

const QString kPluginName = QStringLiteral("VQCOMMDLL");

// Built on the first call, not at program start. It reads kPluginName, so the first call must come
// after this unit's own globals are set up.
ui::LoadedPlugin<ClsVqCommonInterface> &plugin()
{
    static ui::LoadedPlugin<ClsVqCommonInterface> p(kPluginName);
    return p;
}

} // namespace

QStringList pluginSearchPath()
{
    return platform::pluginSearchPath();
}

void setPluginSearchPath(const QStringList &folders)
{
    platform::setPluginSearchPath(folders);
}

ClsVqCommonInterface *instance()
{
    return plugin().get();
}

// Asking goes through instance(), so this may itself be the call that loads the plug-in.
bool available()
{
    return instance() != nullptr;
}

void resetForTests()
{
    plugin().forget();
}

QString VQ_ShowSplitWnd(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type)
{
    auto *c = instance();
    return c ? c->VQ_ShowSplitWnd(P_Tgt, P_Container, P_Type) : QString();
}

// The result is empty with or without the plug-in, so a caller can assign it straight to the
// variable that held the id.
QString VQ_HideSplitWnd(const QString &P_Hwnd)
{
    auto *c = instance();
    return c ? c->VQ_HideSplitWnd(P_Hwnd) : QString();
}

void VQ_TransferGriddata(ui::FlexGrid *P_Sgrid, ui::FlexGrid *P_Tgrid)
{
    if (auto *c = instance())
        c->VQ_TransferGriddata(P_Sgrid, P_Tgrid);
}

void VQ_RefreshSplitWnd(ui::FlexGrid *P_Tgt)
{
    if (auto *c = instance())
        c->VQ_RefreshSplitWnd(P_Tgt);
}

QString Vq_ShowGridEditWnd(ui::FlexGrid *P_Tgt, int P_NavOrder)
{
    auto *c = instance();
    return c ? c->Vq_ShowGridEditWnd(P_Tgt, P_NavOrder) : QString();
}

QString VQ_HideGridEditWnd(const QString &P_Hwnd)
{
    auto *c = instance();
    return c ? c->VQ_HideGridEditWnd(P_Hwnd) : QString();
}

QString Vq_FreezGridWnd(ui::FlexGrid *P_Tgt)
{
    auto *c = instance();
    return c ? c->Vq_FreezGridWnd(P_Tgt) : QString();
}

// An empty result has two meanings here: the plug-in is missing, or the grid was not frozen.
QString Vq_UnFreezGridWnd(ui::FlexGrid *P_Tgt)
{
    auto *c = instance();
    return c ? c->Vq_UnFreezGridWnd(P_Tgt) : QString();
}

void Vq_ShowProgressWnd(int P_MaxPrg, int P_CurrPrg, const QString &P_Caption)
{
    if (auto *c = instance())
        c->Vq_ShowProgressWnd(P_MaxPrg, P_CurrPrg, P_Caption);
}

void Vq_SetProgress(const QString &P_Msg, int P_MaxPrg, int P_CurrPrg)
{
    if (auto *c = instance())
        c->Vq_SetProgress(P_Msg, P_MaxPrg, P_CurrPrg);
}

void Vq_HideProgressWnd()
{
    if (auto *c = instance())
        c->Vq_HideProgressWnd();
}

QString VQ_HideWnd(const QString &P_Hwnd)
{
    auto *c = instance();
    return c ? c->VQ_HideWnd(P_Hwnd) : QString();
}

QString VQ_ShowChartWindow(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type)
{
    auto *c = instance();
    return c ? c->VQ_ShowChartWindow(P_Tgt, P_Container, P_Type) : QString();
}

void HideChartWnd(const QString &P_Hwnd)
{
    if (auto *c = instance())
        c->HideChartWnd(P_Hwnd);
}

// Null also covers a missing plug-in, so it does not prove that the window was closed.
QWidget *windowById(const QString &id)
{
    auto *c = instance();
    return c ? c->windowById(id) : nullptr;
}

} // namespace raridi::gridwin
