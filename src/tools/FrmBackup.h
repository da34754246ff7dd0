#pragma once
// The backup window shown after every login: the source (the home folder) and the
// destination, chosen by drive and folder lists or typed. Backup asks, remembers the
// destination on this desktop and makes the copy (see ModBackup.h); Reject goes on
// without one. Either way the window closes and the start-up goes on.

#include <QDialog>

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

private:
    void runBackup();
    void pointFolderList(QTreeView *view, const QString &path);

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
