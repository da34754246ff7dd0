#pragma once
// The main window: the menu tree, the toolbar of quick buttons, the clock, the school
// name lines, the financial year and the operator, the front-picture panel in the
// working area and the scrolling information line along the bottom.

#include "shell/FrmRegInfo.h"
#include "shell/ModScrolling.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

namespace raridi::ui {
class ScreenSwitch;
}

namespace raridi::shell {


class FrmMainRaridi : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMainRaridi(QWidget *parent = nullptr);
    ~FrmMainRaridi() override;

    // The load: fills the window for the open data file and the logged-in operator.
    // `orgList` (the organisation list) is put away. Call before show().
    void load(QWidget *orgList = nullptr);

    // The live menu entry (a member added at start-up included); null when none.
    QAction *menuAction(const QString &controlName, int index = 0) const;
    QMdiArea *mdiArea() const { return mdi_; }
    FrmRegInfo *frontPanel() const { return front_; }
    // The front-picture panel, made (at the top left of the working area) when it is
    // not there.
    FrmRegInfo *ensureFrontPanel();
    QToolButton *toolButton(const QString &objectName) const;
    const ScrollLine &scrollLine() const { return scroll_; }

    // Runs a menu entry as its click does, also when the entry is hidden: the
    // window's own entries here, the voucher and notice types through their hooks,
    // every other entry through the screen registry under its key
    // "<controlName>(<index>)" (the area that built the screen binds it there, and
    // the registry applies the operator's rights). A separator, a sub-menu or an
    // index that no entry has does nothing.
    void menuClick(const QString &controlName, int index = 0);

    // The handlers of the item arrays, by member index, and of the multi voucher.
    void mnuAdmission_Click(int index) { menuClick(QStringLiteral("mnuAdmission"), index); }
    void mnuStudentMastercreation_Click(int index) { menuClick(QStringLiteral("mnuStudentMastercreation"), index); }
    void mnuMreceipt_Click(int index) { menuClick(QStringLiteral("mnuMreceipt"), index); }
    void mnuFeeMasterCreation_Click(int index) { menuClick(QStringLiteral("mnuFeeMasterCreation"), index); }
    void mnuEmployeemenu_Click(int index) { menuClick(QStringLiteral("mnuEmployeemenu"), index); }
    void mnuEmpMastercreation_Click(int index) { menuClick(QStringLiteral("mnuEmpMastercreation"), index); }
    void mnuLibMastercreation_Click(int index) { menuClick(QStringLiteral("mnuLibMastercreation"), index); }
    void mnuHostalMasterCreation_Click(int index) { menuClick(QStringLiteral("mnuHostalMasterCreation"), index); }
    void mnuTransportMasterCreation_Click(int index)
    {
        menuClick(QStringLiteral("mnuTransportMasterCreation"), index);
    }
    void mnuRegularTestR_Click(int index) { menuClick(QStringLiteral("mnuRegularTestR"), index); }
    void mnuExammastercreation_Click(int index) { menuClick(QStringLiteral("mnuExammastercreation"), index); }
    void mnuMiscmasterCreation_Click(int index) { menuClick(QStringLiteral("mnuMiscmasterCreation"), index); }
    void mnuAccountmastercreation_Click(int index) { menuClick(QStringLiteral("mnuAccountmastercreation"), index); }
    void mnuservicesmenu_Click(int index) { menuClick(QStringLiteral("mnuservicesmenu"), index); }
    void mnumultivoucher_Click() { menuClick(QStringLiteral("mnumultivoucher")); }

    // Menu handlers of the window's own entries.
    void mnuQuit_Click();
    void ShowStudentDuesLine();
    void ShowTodayTimetableLine();
    void ShowVacantPeriodsLine();
    void ShowCreditsLine();
    void ChooseUtilityTask();
    // One tick of the scrolling line's timer (Timer2).
    void scrollTimerTick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildTypeList(const QString &arrayName);
    // A type saved or deleted: the list again, with the operator's rights.
    void rebuildTypeList(const QString &arrayName);
    void buildToolbar(QWidget *strip);
    void buildToolbarKeys();
    void fitFrontPanel();
    void toolbarClicked(QToolButton *b);
    void runOwnEntry(const QString &controlName);
    void applyScroll(LineResult r, const QString &ownItem);
    void handOver(const QString &text, const QString &ownItem);
    void showScroll();
    void clockTick();
    void unload();

    QMdiArea *mdi_ = nullptr;
    QPointer<FrmRegInfo> front_;
    QPointer<ui::ScreenSwitch> switch_;
    QHash<QString, QAction *> actions_; // key "<name>(<index>)"
    QHash<QString, QToolButton *> buttons_;
    QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr, *label4_ = nullptr;
    QLabel *label7_ = nullptr, *label8_ = nullptr, *label9_ = nullptr, *label24_ = nullptr;
    QWidget *picture1_ = nullptr, *picture2_ = nullptr, *picture3_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QDateEdit *dtPicker1_ = nullptr;
    QCheckBox *chkQuickToolbar_ = nullptr;
    QTimer *timer1_ = nullptr, *timer2_ = nullptr;
    ScrollLine scroll_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

} // namespace raridi::shell
