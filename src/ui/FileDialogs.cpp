#include "ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace raridi::ui {

namespace {
FileDialogs::Handler &handler()
{
    static FileDialogs::Handler h;
    return h;
}

// Qt's own provider asks the MIME database for a file's type and icon, which reads
// the file when its name does not tell (a data file's -wal and -shm): this one goes
// by the name and the kind that the file's status gives.
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(QAbstractFileIconProvider::Drive);
        return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Drive");
        if (info.isDir())
            return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
    }
};

// A dialog of Qt's own (a desktop's dialog would look its files up by itself) with the
// program's file-list icons, set before it lists a folder.
QString runDialog(QWidget *parent, FileDialogKind kind, const QString &caption, const QString &dir,
                  const QString &filter)
{
    QFileDialog d(parent, caption);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setIconProvider(FileDialogs::fileListIcons());
    switch (kind) {
    case FileDialogKind::Open:
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Directory:
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!filter.isEmpty())
        d.setNameFilter(filter);
    const QFileInfo start(dir);
    if (!dir.isEmpty() && start.isDir()) {
        d.setDirectory(dir);
    } else if (!dir.isEmpty()) {
        d.setDirectory(start.absolutePath());
        d.selectFile(start.fileName());
    }
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles().value(0);
}
} // namespace

QAbstractFileIconProvider *FileDialogs::fileListIcons()
{
    static NameOnlyIcons icons;
    return &icons;
}

FileDialogs::Handler FileDialogs::setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

bool FileDialogs::hasHandler()
{
    return bool(handler());
}

QString FileDialogs::filterFromPipes(const QString &pipes)
{
    if (!pipes.contains(QLatin1Char('|')))
        return pipes;
    const QStringList parts = pipes.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed());
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    if (handler())
        return handler()({FileDialogKind::Open, caption, dir, filter});
    return runDialog(parent, FileDialogKind::Open, caption, dir, filter);
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    if (handler())
        return handler()({FileDialogKind::Save, caption, dir, filter});
    return runDialog(parent, FileDialogKind::Save, caption, dir, filter);
}

QString FileDialogs::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (handler())
        return handler()({FileDialogKind::Directory, caption, dir, {}});
    return runDialog(parent, FileDialogKind::Directory, caption, dir, {});
}

} // namespace raridi::ui
