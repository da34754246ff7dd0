#pragma once
// The backup window, shown after every login and by Utility > Backup: the source (the
// home folder) and the destination, chosen by place and folder lists or typed; the
// destination list starts at the remembered destination, else the user's home folder. Backup asks, remembers the
// destination on this desktop, makes the copy (see ModBackup.h) and says where it went;
// Reject goes on without one. Either way the window closes and the start-up goes on.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;
class QFileSystemModel;

namespace raridi::tools {

class FrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit FrmBackup(QWidget *parent = nullptr);

    // The finished backup folder of the last Backup (empty when none was made).
    QString lastBackupFolder() const { return lastFolder_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void runBackup();
    // The home folder, the mounted drives and the drive letters: the places the lists
    // start from.
    static QStringList backupPlaces();
    // Shows the folders under `root` in the list, `current` (when given) chosen.
    void showFolderList(QTreeView *view, const QString &root, const QString &current);

    QComboBox *drive1_;
    QTreeView *dir1_;
    QLineEdit *text1_;
    QComboBox *drive2_;
    QTreeView *dir2_;
    QLineEdit *text2_;
    QPushButton *backup_;
    QPushButton *reject_;
    QFileSystemModel *model_;
    QString lastFolder_;
};

} // namespace raridi::tools
