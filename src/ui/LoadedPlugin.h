#pragma once
// A plug-in's interface as the program's side of it holds it: loaded by the plug-in
// loader on first use and kept for the run, null while the plug-in is missing, and
// forgotten again for the tests that load it anew.

#include "platform/PluginLoader.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

namespace raridi::ui {

template <class Interface>
class LoadedPlugin {
public:
    // `onLoad` runs once on the interface as it is first loaded.
    explicit LoadedPlugin(QString name, std::function<void(Interface *)> onLoad = {})
        : name_(std::move(name)), onLoad_(std::move(onLoad))
    {
    }

    Interface *get()
    {
        if (!tried_) {
            tried_ = true;
            root_ = platform::loadPlugin(name_);
            iface_ = qobject_cast<Interface *>(root_.data());
            if (iface_ && onLoad_)
                onLoad_(iface_);
        }
        // The plug-in's root object lives as long as the library; should it go, so do
        // the calls.
        return root_ ? iface_ : nullptr;
    }

    void forget()
    {
        tried_ = false;
        root_ = nullptr;
        iface_ = nullptr;
    }

private:
    QString name_;
    std::function<void(Interface *)> onLoad_;
    bool tried_ = false;
    QPointer<QObject> root_;
    Interface *iface_ = nullptr;
};

} // namespace raridi::ui
