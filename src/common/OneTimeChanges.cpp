#include "common/OneTimeChanges.h"

#include "db/Connection.h"
#include "db/Schema.h"
#include "platform/Files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace raridi::common {

namespace {

const QString kMarks = QStringLiteral("Onetimechange");

bool marked(db::Connection &cnn, const QString &name)
{
    return cnn.query(QStringLiteral("SELECT Changename FROM Onetimechange WHERE Changename = ?"), {name}).next();
}

} // namespace

QString oneTimeChangeName(const QString &what, QByteArrayList entries)
{
    for (QByteArray &e : entries)
        e = e.trimmed();
    std::sort(entries.begin(), entries.end());
    const QByteArray sum = QCryptographicHash::hash(entries.join('\n'), QCryptographicHash::Sha256).toHex();
    return what.trimmed() + QLatin1Char(' ') + QString::fromLatin1(sum.left(16));
}

bool keepsOneTimeChanges(db::Connection &cnn)
{
    return db::Schema::hasColumn(cnn, kMarks, QStringLiteral("Changename"));
}

bool oneTimeChangeDone(db::Connection &cnn, const QString &name)
{
    return keepsOneTimeChanges(cnn) && marked(cnn, name);
}

std::optional<int> runOneTimeChange(db::Connection &cnn, const QString &name,
                                    const std::function<int(db::Connection &)> &change)
{
    // Most openings find the mark: they only read.
    if (!keepsOneTimeChanges(cnn) || marked(cnn, name))
        return std::nullopt;
    db::Transaction tx(cnn);
    // Another desktop may have made the change since the look above.
    if (marked(cnn, name))
        return std::nullopt;
    const int changed = change(cnn);
    try {
        cnn.exec(QStringLiteral("INSERT INTO Onetimechange (Changename, Changedon, Rowschanged) VALUES (?, ?, ?)"),
                 {name, QDateTime::currentDateTime(), changed});
    } catch (const db::UniqueViolation &) {
        // Made and marked by another desktop meanwhile (PostgreSQL: read committed lets
        // both look before either marks): this one's work goes with the transaction.
        return std::nullopt;
    }
    tx.commit();
    return changed;
}

namespace {

QString folderMarksPath(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kFolderMarksFile));
}

// The folder's marks file as it stands (empty when there is none yet).
QByteArray folderMarks(const QString &folder)
{
    QFile f(folderMarksPath(folder));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool folderMarked(const QByteArray &marks, const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    for (const QByteArray &line : marks.split('\n'))
        if (line.split('\t').value(0).trimmed() == wanted)
            return true;
    return false;
}

} // namespace

bool oneTimeFolderChangeDone(const QString &folder, const QString &name)
{
    return folderMarked(folderMarks(folder), name);
}

std::optional<int> runOneTimeFolderChange(const QString &folder, const QString &name, const std::function<int()> &change)
{
    // Most openings find the mark: they only read.
    if (!QFileInfo(folder).isDir() || oneTimeFolderChangeDone(folder, name))
        return std::nullopt;
    const int changed = change();
    // Read again: another program of this folder may have kept a mark meanwhile.
    QByteArray marks = folderMarks(folder);
    if (folderMarked(marks, name))
        return changed;
    if (!marks.isEmpty() && !marks.endsWith('\n'))
        marks += '\n';
    marks += name.toUtf8() + '\t' + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\t'
             + QByteArray::number(changed) + '\n';
    if (QString why; !platform::writePrivateFile(folderMarksPath(folder), marks, &why))
        throw std::runtime_error(QStringLiteral("The mark of the change could not be kept: %1.").arg(why).toStdString());
    return changed;
}

} // namespace raridi::common
