#include "ui/ProgramFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace raridi::ui {

namespace {

struct Face
{
    const char *family; // as the screens ask for it
    const char *face;   // the program's stand-in
};

constexpr Face kFaces[] = {
    {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},          {"MS Sans Serif", "DejaVu Sans"},
    // Families a few captions and buttons ask for that have no twin among the program's
    // faces: in the caption face rather than in whatever the desktop would pick.
    {"Comic Sans MS", "DejaVu Sans"},   {"Webdings", "DejaVu Sans"},
};

// Where Debian installs the stand-ins' files, and the files of each face.
struct FaceFiles
{
    const char *face;
    const char *folder;
    QStringList files;
};

const QList<FaceFiles> &faceFiles()
{
    static const QList<FaceFiles> files = {
        {"Liberation Sans", "/usr/share/fonts/truetype/liberation2",
         {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
          "LiberationSans-BoldItalic.ttf"}},
        {"Liberation Serif", "/usr/share/fonts/truetype/liberation2",
         {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
          "LiberationSerif-BoldItalic.ttf"}},
        {"Liberation Mono", "/usr/share/fonts/truetype/liberation2",
         {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
          "LiberationMono-BoldItalic.ttf"}},
        {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}},
    };
    return files;
}

// True once the face can be drawn: the desktop lists it, or its files were loaded.
bool makeKnown(const QString &face)
{
    if (QFontDatabase::hasFamily(face))
        return true;
    bool loaded = false;
    for (const FaceFiles &f : faceFiles()) {
        if (face != QLatin1String(f.face))
            continue;
        const QDir folder(QString::fromLatin1(f.folder));
        for (const QString &file : f.files)
            if (QFileInfo::exists(folder.filePath(file)))
                loaded |= QFontDatabase::addApplicationFont(folder.filePath(file)) >= 0;
    }
    return loaded;
}

} // namespace

QString programFaceFor(const QString &family)
{
    for (const Face &f : kFaces)
        if (family.compare(QLatin1String(f.family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.face);
    return {};
}

QString formCaptionFace()
{
    return programFaceFor(QStringLiteral("MS Sans Serif"));
}

QStringList programFaces()
{
    QStringList out;
    for (const Face &f : kFaces)
        if (!out.contains(QLatin1String(f.face)))
            out << QString::fromLatin1(f.face);
    return out;
}

void installProgramFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const Face &f : kFaces) {
        const QString face = QString::fromLatin1(f.face);
        // A family with a substitute is looked for under its substitute before the
        // desktop's own aliases are asked.
        if (makeKnown(face))
            QFont::insertSubstitution(QString::fromLatin1(f.family), face);
    }
}

} // namespace raridi::ui
