#pragma once
// FileDialogs: the only way the program asks the user for a file or folder name.
//
//   QString f = FileDialogs::getSaveFileName(this, "Save Report", dir, "Text File(*.TXT)");
//
// Each call returns the chosen path, or an empty text when the user cancels. Tests
// replace the dialogs by a handler (tests/support/MsgScript.h has a scripted one).
//
// No file list of the program opens a file to learn its type or icon: the dialogs
// here and every other list of files and folders (the backup window's) take their
// icons and types from fileListIcons(), which goes by a file's name and kind alone.
// A list shows the home folder, and so its data files, their -wal and -shm; a file
// opened and closed outside SQLite drops every lock that this program's connections
// hold on it, and the next program to close the data file would then take itself for
// its last user and remove the -wal that this program still writes into.

#include <QString>
#include <functional>

class QAbstractFileIconProvider;
class QWidget;

namespace raridi::ui {

enum class FileDialogKind { Open, Save, Directory };

struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString dir;
    QString filter;
};

class FileDialogs
{
public:
    static QString getOpenFileName(QWidget *parent, const QString &caption = {}, const QString &dir = {},
                                   const QString &filter = {});
    static QString getSaveFileName(QWidget *parent, const QString &caption = {}, const QString &dir = {},
                                   const QString &filter = {});
    static QString getExistingDirectory(QWidget *parent, const QString &caption = {}, const QString &dir = {});

    // A filter written as the forms write it, description and pattern joined by "|"
    // ("Text File(*.TXT)|*.TXT|All Files|*.*"), in the dialogs' notation
    // ("Text File(*.TXT) (*.TXT);;All Files (*.*)"). Patterns joined by ";" become
    // one pattern list. A filter without "|" is returned unchanged.
    static QString filterFromPipes(const QString &pipes);

    // The icons and type names of the program's file lists: a folder, a drive or a
    // file (its type named after its suffix), known without opening it.
    static QAbstractFileIconProvider *fileListIcons();

    // Replaces the real dialogs; returns the handler installed before (empty: the real
    // dialogs); an empty function goes back to them.
    using Handler = std::function<QString(const FileDialogRequest &)>;
    static Handler setHandler(Handler h);
    static bool hasHandler();
};

} // namespace raridi::ui
