#pragma once
// The organisation list, the window the program starts on: every organisation and
// financial period of the organisation database, newest period first.
//   Enter     opens the chosen organisation's data file and goes on with the login
//   F2        changes the chosen organisation (organisation master)
//   Ctrl+F2   adds an organisation
//   Esc       asks and ends the program

#include <QWidget>
#include <functional>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::shell {

class DataFiles;

class FrmOrgList : public QWidget {
    Q_OBJECT
public:
    // `open` runs the start-up chain for the chosen data file (see Startup.h).
    using OpenHandler = std::function<void(const QString &datafile)>;
    FrmOrgList(DataFiles &files, OpenHandler open, QWidget *parent = nullptr);

    void LoadOrganisationList();
    void FormatOrganisationGrid();
    void OpenOrganisationMaster(int number);

    ui::FlexGrid *grid() const { return grid_; }
    // True when the current row is an organisation row (not the heading).
    bool hasCurrentOrganisation() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    DataFiles &files_;
    OpenHandler open_;
    ui::FlexGrid *grid_ = nullptr;
};

} // namespace raridi::shell
