#pragma once
// The table browser (Services > Open Table): the tables of the open data file, or of
// another one chosen with Open, on the left; the rows of the chosen table on the
// right, changed in place. A changed row is written when the clerk leaves it (or
// chooses another table, or closes the window); a refused write says why and keeps
// the edit on screen. Typing in the table list jumps to the first table whose name
// begins with the letters typed.

#include "db/Connection.h"
#include "tools/ModOpenTable.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace raridi::tools {

class Vq_FrmOpenTable : public QWidget {
    Q_OBJECT
public:
    explicit Vq_FrmOpenTable(QWidget *parent = nullptr);

    // Shows the tables of a data file (the open one at first).
    bool openFile(const db::ConnectionInfo &info);
    // Shows a table of the file; false when a pending row could not be written.
    bool showTable(const QString &name);
    // Writes the pending row, if any; false (after saying why) when it was refused.
    bool writePendingRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseFile();
    void searchPrefix();
    void fillGrid();

    QTableWidget *list_;
    QTableWidget *grid_;
    QLabel *label1_;
    QLabel *label2_;
    QLineEdit *text1_;
    // The data connection of the run for the open data file, a connection of its own
    // for another one (so that the tools that replace the open file find it free).
    db::Connection &cnn();
    std::optional<db::Connection> other_;
    bool onOpenFile_ = false;
    bool hasFile_ = false;
    BrowsedTable table_;
    int dirtyRow_ = -1;
    bool filling_ = false;
    bool returning_ = false;
};

} // namespace raridi::tools
