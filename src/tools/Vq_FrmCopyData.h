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
// offers "&Data File...", the picker of a data file on the disk (a backup's copy):
// the path picked there comes back in *pickedFile (the name is then empty).
QString chooseOrganisationDataFile(QWidget *parent = nullptr, QString *pickedFile = nullptr);

// The picker of a data file on the disk, captioned `caption`: the file's path, or empty.
QString pickDataFilePath(QWidget *parent, const QString &caption);

// The other data file a tool reads its rows from: one picked from the disk under SQLite,
// one from the organisation list under PostgreSQL, or there too a file picked from the
// disk (the SQLite copy that a backup made); nothing when the clerk cancels.
std::optional<db::ConnectionInfo> chooseSourceDataFile(QWidget *parent, const QString &caption);

} // namespace raridi::tools
