/*
 * Puts the layouts built into the program as Qt resources into a report folder, and swaps an
 * untouched older text for the current one by comparing SHA-256 sums. Filling gaps and replacing
 * both write through installLayout, and both carry on with the other files after one fails. Edited
 * layouts take a separate path: designs are registered in one process-wide list, files of the
 * folder are matched against it by name and detail table, and the settings store remembers which
 * were told of. Registration has to come before telling, or nothing matches.
 */
#include "output/DefaultLayouts.h"

#include "platform/Files.h"
#include "platform/Settings.h"
#include "ui/Msg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <stdexcept>
#include <vector>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found in
// the global namespace. The call registers resources that sit in a static library, so it comes
// before the first read below ":/output".
static void initOutputLayouts() { Q_INIT_RESOURCE(output_layouts); }

namespace raridi::output {

namespace {
const char *kPrefix = ":/output/layouts";
} // namespace

QString earlierTextKey(const QString &file, const QByteArray &sha256Hex)
{
    // Both the list and the lookup are put in capitals, so neither the case of a file name nor
    // that of the hex digits matters: "MASTERLIST.json" with a sum starting "ab12" becomes
    // "MASTERLIST.JSON", a tab, then "AB12" and the rest.
    return (file + QLatin1Char('\t') + QString::fromLatin1(sha256Hex)).toUpper();
}

QSet<QString> earlierShippedTexts()
{
    initOutputLayouts();
    QSet<QString> out;
    QFile f(QStringLiteral(":/output/EarlierLayouts.tsv"));
    // Without the list the set is empty, and then no layout counts as an earlier text and none is
    // replaced.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Trimming drops a carriage return at the line's end; the tab between name and sum is
        // inside the row and stays, as the key needs it.
        const QByteArray row = line.trimmed();
        if (!row.isEmpty())
            out.insert(QString::fromLatin1(row).toUpper());
    }
    return out;
}

namespace {
// Whether the file holds, byte for byte, a text of `name` that an earlier version of
// the program installed: never edited since, it is no layout of the school's own.
bool earlierShippedText(const QSet<QString> &earlier, const QString &name, const QString &path)
{
    QFile f(path);
    // A file that cannot be read counts as edited, so it is left alone.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray sum = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    return earlier.contains(earlierTextKey(name, sum));
}
} // namespace

QStringList defaultLayoutFiles()
{
    initOutputLayouts();
    return QDir(QString::fromLatin1(kPrefix)).entryList(QDir::Files, QDir::Name);
}

namespace {

// The shipped text of the layout `file` written to `target`.
bool installLayout(const QString &file, const QString &target)
{
    QFile src(QString::fromLatin1(kPrefix) + QLatin1Char('/') + file);
    // The target is touched only once the resource is open, so an unknown name leaves an existing
    // layout as it was. Both callers take the name from defaultLayoutFiles(), which has registered
    // the resources by then.
    return src.open(QIODevice::ReadOnly) && platform::writePrivateFile(target, src.readAll());
}

} // namespace

QStringList installDefaultLayouts(const QString &reportFolder, QString *error)
{
    QStringList written;
    if (!QDir().mkpath(reportFolder)) {
        if (error)
            *error = QStringLiteral("The report folder %1 cannot be made.").arg(reportFolder);
        return written;
    }
    for (const QString &f : defaultLayoutFiles()) {
        // A file whose name differs only in case fills the place: with "masterlist.JSON" there, no
        // second "MASTERLIST.json" is put beside it.
        if (platform::findFileNoCase(reportFolder, f))
            continue;
        const QString target = reportFolder + QLatin1Char('/') + f;
        if (!installLayout(f, target)) {
            // A later failure overwrites the text of an earlier one, so *error names the last file
            // that failed while the returned list still holds those written.
            if (error)
                *error = QStringLiteral("%1 could not be installed.").arg(f);
            continue;
        }
        written << target;
    }
    return written;
}

QStringList replaceEarlierLayouts(const QString &reportFolder, QString *error)
{
    return replaceEarlierLayouts(reportFolder, earlierShippedTexts(), error);
}

QStringList replaceEarlierLayouts(const QString &reportFolder, const QSet<QString> &earlier, QString *error)
{
    // Looked at on every opening, whatever a mark of an earlier opening says: a report
    // folder brought back from a backup, or copied over this one, holds the earlier texts
    // again, and an unedited earlier text is never the school's own.
    QStringList written;
    if (!QFileInfo(reportFolder).isDir())
        return written;
    for (const QString &f : defaultLayoutFiles()) {
        const auto there = platform::findFileNoCase(reportFolder, f);
        // The sum is looked up under the shipped name, whatever the spelling on disk, and the new
        // text goes to the path that was found, so the file keeps its own spelling.
        if (!there || !earlierShippedText(earlier, f, *there))
            continue;
        if (!installLayout(f, *there)) {
            if (error)
                *error = QStringLiteral("%1 could not be replaced by the current layout.").arg(QDir::toNativeSeparators(*there));
            continue;
        }
        written << *there;
    }
    return written;
}

namespace {

std::vector<EarlierLayoutDesign> &designs()
{
    // Built at the first call, so a registration made while other static objects are still being
    // set up finds the list ready.
    static std::vector<EarlierLayoutDesign> d;
    return d;
}

// Where the settings store keeps that a layout file was told of.
const QString kToldSection = QStringLiteral("Earlier Layouts Told");

// The key is the hash of the absolute path, 40 hex digits whatever the path holds. A layout moved
// or renamed gets another key and is told of again.
QString toldKey(const QString &path)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The pointer leads into the vector of designs() and is good only until the next registration or
// clearing.
const EarlierLayoutDesign *designOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    // Text that is no JSON object gives an empty detail table here rather than an error.
    const QString detail = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("detailTable")).toString();
    const QString base = QFileInfo(path).completeBaseName();
    for (const EarlierLayoutDesign &d : designs())
        if (base.compare(d.layout, Qt::CaseInsensitive) == 0 && detail.compare(d.detailTable, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

} // namespace

void registerEarlierLayoutDesign(const EarlierLayoutDesign &design)
{
    auto &d = designs();
    // One design is kept for each layout name, compared without case; registering the name again
    // replaces the former entry.
    auto it = std::find_if(d.begin(), d.end(), [&](const EarlierLayoutDesign &e) {
        return e.layout.compare(design.layout, Qt::CaseInsensitive) == 0;
    });
    if (it != d.end())
        *it = design;
    else
        d.push_back(design);
}

void forgetEarlierLayoutDesigns() { designs().clear(); }

QStringList layoutsOfEarlierDesigns(const QString &reportFolder)
{
    QStringList out;
    for (const EarlierLayoutDesign &d : designs())
        if (const auto there = platform::findFileNoCase(reportFolder, d.layout + QStringLiteral(".json")))
            if (designOf(*there))
                out << *there;
    return out;
}

QString tellOfEarlierLayoutDesigns(const QString &reportFolder)
{
    QStringList told;
    QStringList said;
    for (const QString &path : layoutsOfEarlierDesigns(reportFolder)) {
        if (!platform::Settings::get(kToldSection, toldKey(path)).isEmpty())
            continue;
        const EarlierLayoutDesign *d = designOf(path);
        const QString file = QFileInfo(path).fileName();
        // The four texts go in with a single arg() call, so a "%1" inside a file name or
        // description is not taken for a place to fill.
        said << QStringLiteral("%1, the layout of %2, is an earlier one that was edited here: it is kept as it is, and "
                               "prints %3. The current layout prints %4.")
                    .arg(file, d->what, d->earlierPrints, d->currentPrints);
        told << path;
    }
    if (said.isEmpty())
        return {};
    const QString text = said.join(QLatin1Char('\r'))
                         + QStringLiteral("\rTo print with the current layout, rename or remove the file in %1: the "
                                          "current one is put there at the next opening.")
                               .arg(QDir::toNativeSeparators(reportFolder));
    ui::Msg::information(text);
    // Marked only after the message was shown: if the program ends before that, the files are told
    // of at the next call.
    for (const QString &path : told)
        platform::Settings::set(kToldSection, toldKey(path), QStringLiteral("TOLD"));
    return text;
}

} // namespace raridi::output
