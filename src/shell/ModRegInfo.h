#pragma once
// The front-picture panel's browsing: the files of the folder Front of the home
// folder, the position of the picture shown, and whether an arrow changed it.

#include <QString>
#include <QStringList>

namespace raridi::shell {

class FrontPictures {
public:
    // Lists the files of appPath/Front (nothing when the folder is missing).
    explicit FrontPictures(const QString &appPath);

    const QStringList &files() const { return files_; }
    int position() const { return position_; }
    bool changed() const { return changed_; }
    bool previousEnabled() const { return position_ > 1; }

    // One step forward or back: the path of the picture to show, or empty when there
    // is no file at the new place (the position then goes back). A returned path
    // marks the panel as changed.
    QString next();
    QString previous();

    // The picture written at close, and read at the next start.
    QString savedPicturePath() const;

private:
    QString step(int delta);
    QString appPath_;
    QStringList files_;
    int position_ = 0;
    bool changed_ = false;
};

} // namespace raridi::shell
