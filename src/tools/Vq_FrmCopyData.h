#pragma once
// The "Copy Data" window of Copy Records: the other data file's tables, one per line;
// Space or a click selects or deselects the current table (typing a table's name moves
// to it and selects nothing). Accept names the selected tables and asks once whether
// their rows are to be replaced; Yes closes the window with them, No leaves it open.

#include "db/Connection.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;

namespace raridi::ui {
class TickList;
}

namespace raridi::tools {

class Vq_FrmCopyData : public QDialog {
    Q_OBJECT
public:
    explicit Vq_FrmCopyData(QWidget *parent = nullptr);

    void setTables(const QStringList &tables);
    // The other data file, as the question names it.
    void setSource(const QString &from) { from_ = from; }
    // The selected tables in list order.
    QStringList selectedTables() const;
    // The answer: "5" after Accept, "0" after Reject, empty when closed otherwise.
    QString answer() const;

    // Fills the window, shows it modally; the selected tables after Accept (and Yes to
    // its question), else none.
    static QStringList choose(const QStringList &tables, const QString &from, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void acceptTables();

    ui::TickList *list1_;
    QString from_;
    QPushButton *accept_;
    QPushButton *reject_;
    QLineEdit *text1_;
};

// PostgreSQL: the organisation list, to choose the data file whose rows Copy Records
// takes; the chosen data file's name, or empty. With `pickedFile` the window also
// offers "&Data File...", the picker of a data file on the disk (a backup's copy, a
// safety copy when `safetyCopy` is given): the path picked there comes back in
// *pickedFile (the name is then empty). With `safetyCopy` the list also offers, below
// each organisation, the safety copies kept of its data file (the databases
// <database>_<ddmmyyhhmmss>_old): the one chosen comes back in *safetyCopy (empty when
// an organisation itself is chosen), with its organisation's name as the answer.
QString chooseOrganisationDataFile(QWidget *parent = nullptr, QString *pickedFile = nullptr,
                                   QString *safetyCopy = nullptr);

// The picker of a data file on the disk, captioned `caption`, in the home folder: the
// file's path, or empty. It shows the data files (*.db); with `safetyCopiesToo` at first
// the safety copies that the tools kept beside them too (*.OLD), for a tool that only
// reads the file it picks.
QString pickDataFilePath(QWidget *parent, const QString &caption, bool safetyCopiesToo = false);

// The other data file a tool reads its rows from: one picked from the disk under SQLite
// (a data file, a backup's copy or a safety copy), one from the organisation list under
// PostgreSQL (an organisation, or a safety copy of one), or there too a file picked from
// the disk (the SQLite copy that a backup made); nothing when the clerk cancels. A file
// picked from the disk is opened for reading only (db::ConnectionInfo::readOnly), so
// that nothing is written into it.
std::optional<db::ConnectionInfo> chooseSourceDataFile(QWidget *parent, const QString &caption);

} // namespace raridi::tools
