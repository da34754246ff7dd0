#pragma once
// ClsVqCommon: the plug-in's one class, the grid and chart windows behind
// ClsVqCommonInterface. The program keeps one instance (the plug-in's root object) for
// the run. The windows it opens are known by ids handed out here; everything else the
// windows need travels with them.

#include "gridwin/ClsVqCommonInterface.h"

#include <QMap>
#include <QObject>
#include <QPointer>

namespace raridi::gridwin {

class Frmprogress;

class ClsVqCommon : public QObject, public ClsVqCommonInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RARIDI_GRIDWIN_CLSVQCOMMON_IID)
    Q_INTERFACES(raridi::gridwin::ClsVqCommonInterface)

public:
    ClsVqCommon();
    ~ClsVqCommon() override;

    QString VQ_ShowSplitWnd(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type) override;
    QString VQ_HideSplitWnd(const QString &P_Hwnd) override;
    void VQ_TransferGriddata(ui::FlexGrid *P_Sgrid, ui::FlexGrid *P_Tgrid) override;
    void VQ_RefreshSplitWnd(ui::FlexGrid *P_Tgt) override;
    QString Vq_ShowGridEditWnd(ui::FlexGrid *P_Tgt, int P_NavOrder) override;
    QString VQ_HideGridEditWnd(const QString &P_Hwnd) override;
    QString Vq_FreezGridWnd(ui::FlexGrid *P_Tgt) override;
    QString Vq_UnFreezGridWnd(ui::FlexGrid *P_Tgt) override;
    void Vq_ShowProgressWnd(int P_MaxPrg, int P_CurrPrg, const QString &P_Caption) override;
    void Vq_SetProgress(const QString &P_Msg, int P_MaxPrg, int P_CurrPrg) override;
    void Vq_HideProgressWnd() override;
    QString VQ_HideWnd(const QString &P_Hwnd) override;
    QString VQ_ShowChartWindow(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type) override;
    void HideChartWnd(const QString &P_Hwnd) override;
    QWidget *windowById(const QString &id) override;

private:
    QString remember(QWidget *w);
    QWidget *find(const QString &id) const;
    QString closeById(const QString &id);
    void setProgress(int maxPrg, int currPrg);

    QMap<qint64, QPointer<QWidget>> m_windows;
    qint64 m_nextId = 1;
    QPointer<Frmprogress> m_progress;
    bool m_progressShown = false; // ProgressShown
};

} // namespace raridi::gridwin
