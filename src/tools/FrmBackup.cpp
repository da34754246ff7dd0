/*
 * Shows two folder lists over one shared file-system model, the source fixed to the home folder
 * and the destination free, and runs the backup once the user confirms. The constructor builds
 * both sides with one lambda and then fills them. Choosing a place moves the root of its list,
 * choosing a destination folder writes its path into the text box, and runBackup takes the
 * destination from that box alone. After a confirmed run the dialog is accepted whether the copy
 * succeeded or not.
 */
#include "tools/FrmBackup.h"
#include "tools/ToolProgress.h"

#include "common/DataFile.h"
#include "common/FocusHighlight.h"
#include "tools/ModBackup.h"
#include "tools/ToolWindowParts.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace raridi::tools {

FrmBackup::FrmBackup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral(" Backup "));
    model_ = new QFileSystemModel(this);
    // The lists show the home folder and with it the open data file: its icons come by
    // name (see ui/FileDialogs.h), before anything is listed.
    model_->setIconProvider(ui::FileDialogs::fileListIcons());
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model cover all drives, so one model serves both lists wherever
    // they start.
    model_->setRootPath(QString());

    auto *lay = new QVBoxLayout(this);
    addHeading(lay, QStringLiteral("Software & Database Backup"), QStringLiteral("Label3"));

    // Hands its three widgets back through the pointer references. The suffix ends the object
    // names and decides whether a chosen folder is written to the text box.
    auto makeSide = [&](const QString &caption, const QString &suffix, QComboBox *&drive, QTreeView *&dir,
                        QLineEdit *&text) {
        auto *box = new QGroupBox(caption);
        box->setObjectName(QStringLiteral("Frame") + suffix);
        auto *v = new QVBoxLayout(box);
        drive = new QComboBox;
        drive->setObjectName(QStringLiteral("Drive") + suffix);
        for (const QString &place : backupPlaces())
            drive->addItem(QDir::toNativeSeparators(place), place);
        dir = new QTreeView;
        dir->setObjectName(QStringLiteral("Dir") + suffix);
        dir->setModel(model_);
        for (int c = 1; c < model_->columnCount(); ++c)
            dir->hideColumn(c);
        dir->header()->hide();
        text = new QLineEdit;
        text->setObjectName(QStringLiteral("Text") + suffix);
        v->addWidget(drive);
        v->addWidget(dir, 1);
        v->addWidget(text);
        // Copies of the pointers for the handlers below, which outlive this call and its reference
        // parameters.
        QLineEdit *t = text;
        QTreeView *view = dir;
        // The activated signal comes from a choice by the user, so setCurrentIndex further down
        // does not move the list by itself.
        connect(drive, &QComboBox::activated, this, [this, view, drive](int i) {
            showFolderList(view, drive->itemData(i).toString(), QString());
        });
        // The selection model exists once setModel has run, so this connection has to follow it.
        // The source side gets none: its box keeps the home folder.
        if (suffix == QLatin1String("2"))
            connect(dir->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this, t](const QModelIndex &idx) { t->setText(QDir::toNativeSeparators(model_->filePath(idx))); });
        return box;
    };
    auto *sides = new QHBoxLayout;
    sides->addWidget(makeSide(QStringLiteral(" Backup Source "), QStringLiteral("1"), drive1_, dir1_, text1_));
    sides->addWidget(makeSide(QStringLiteral(" Backup Destination "), QStringLiteral("2"), drive2_, dir2_, text2_));
    lay->addLayout(sides, 1);
    text1_->setReadOnly(true);
    drive1_->hide(); // the source is always the home folder
    text1_->setToolTip(QStringLiteral("Backup Source | The home folder: data file, organisation list, layouts and pictures"));
    text2_->setToolTip(QStringLiteral("Backup Destination | The backup goes into its folder Backup"));

    backup_ = toolButton(QStringLiteral("&Backup"), QStringLiteral("Command5"));
    reject_ = toolButton(QStringLiteral("&Reject"), QStringLiteral("Command4"));
    addButtonRow(lay, {backup_, reject_}, this);
    backup_->setDefault(true); // Enter in the destination box starts the backup
    connect(backup_, &QPushButton::clicked, this, &FrmBackup::runBackup);
    connect(reject_, &QPushButton::clicked, this, &QDialog::reject);

    // The source is the home folder and nothing else: its list shows what goes into the
    // copy. The destination list starts in the remembered destination, else in the
    // user's home folder; the place list above it reaches the other drives.
    const QString home = common::programFolder();
    showFolderList(dir1_, home, QString());
    text1_->setText(QDir::toNativeSeparators(home));
    const QString dest = rememberedBackupDestination();
    // A remembered folder that is gone changes just the starting point of the list; the text box
    // still gets the remembered path.
    const QString start = !dest.trimmed().isEmpty() && QDir(dest).exists() ? QDir::cleanPath(dest) : QDir::homePath();
    // A start folder outside the known places is put in front, so that findData below finds an
    // entry instead of giving -1.
    if (drive2_->findData(start) < 0)
        drive2_->insertItem(0, QDir::toNativeSeparators(start), start);
    drive2_->setCurrentIndex(drive2_->findData(start));
    showFolderList(dir2_, start, QString());
    text2_->setText(dest);
    common::attachFocusHighlight(this);
    resize(900, 560);
    text2_->setFocus();
}

// The user's home folder comes first; the volumes and drives follow, each skipped when its path is
// listed already.
QStringList FrmBackup::backupPlaces()
{
    QStringList places{QDir::homePath()};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !places.contains(v.rootPath()))
            places << v.rootPath();
    for (const QFileInfo &d : QDir::drives())
        if (!places.contains(d.absoluteFilePath()))
            places << d.absoluteFilePath();
    return places;
}

void FrmBackup::showFolderList(QTreeView *view, const QString &root, const QString &current)
{
    const QModelIndex top = model_->index(root);
    // A path the model does not know leaves the list as it was; an invalid root index would show
    // the model's top level instead.
    if (!top.isValid())
        return;
    view->setRootIndex(top);
    const QModelIndex idx = current.isEmpty() ? QModelIndex() : model_->index(current);
    if (idx.isValid()) {
        view->setCurrentIndex(idx);
        view->scrollTo(idx);
    }
}

bool FrmBackup::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == backup_ || watched == reject_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape on a button returns to the destination box, and the event stops here.
        text2_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmBackup::keyPressEvent(QKeyEvent *event)
{
    // Esc closes nothing: Reject leaves the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // The other keys keep QDialog's handling, such as Enter pressing the default button.
    QDialog::keyPressEvent(event);
}

void FrmBackup::runBackup()
{
    if (!ui::Msg::question(QStringLiteral("Backup !!!\rAre you Sure ?")))
        return;
    const QString dest = text2_->text().trimmed();
    // Stored before the copy starts, so the destination is remembered even when the backup fails.
    rememberBackupDestination(dest);
    setEnabled(false);
    BackupResult r;
    const BackupRequest request = currentBackupRequest(dest);
    // The result is filled through a reference and read straight after, so runShowingSteps must
    // not return before the work is done.
    runShowingSteps(QStringLiteral("Backup"), [&](const StepShown &) { r = BackupProgramFolder(request); });
    setEnabled(true);
    if (r.ok) {
        lastFolder_ = r.folder;
        ui::Msg::information(QStringLiteral("Backup Done In %1").arg(QDir::toNativeSeparators(r.folder)));
    } else {
        ui::Msg::error(QStringLiteral("Backup Not Done: %1 ???").arg(r.message));
    }
    accept();
}

} // namespace raridi::tools
