#pragma once
// Opening a file, folder or address with the desktop's default application
// (a spreadsheet export, a text-print file, a folder of layouts).
//
// Tests never launch applications: they install a handler (ShellRecorder) that
// records what would be opened. As a second guard, under the "offscreen" and
// "minimal" platforms nothing is launched either: the request is only recorded in
// lastOpened().

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace raridi::platform {

// Opens a local file or folder. True when the desktop accepted the request.
bool openWithDesktop(const QString &path);
// Opens an address (a local file URL or a web address).
bool openUrlWithDesktop(const QUrl &url);

// Replaces the launching of applications: the handler receives every request and
// answers for it. An empty handler restores the desktop.
using OpenHandler = std::function<bool(const QUrl &)>;
void setOpenHandler(OpenHandler handler);

// The requests that were recorded instead of launched while no handler was set on a
// headless platform, oldest first.
QStringList lastOpened();
void clearLastOpened();

// For tests: while it lives, every request is recorded here and answered with
// `answer`; the handler in place before comes back when it ends.
class ShellRecorder {
public:
    explicit ShellRecorder(bool answer = true);
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    // Local files as paths, other addresses as their text.
    QStringList opened() const { return opened_; }

private:
    QStringList opened_;
    OpenHandler previous_;
};

} // namespace raridi::platform
