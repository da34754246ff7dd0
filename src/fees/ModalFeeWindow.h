#pragma once
// A fee screen opened over another window in a modal window of its own (the discount
// masters, the late fine and project fee plans): the window named and titled, the
// screen filling it, its Reject or the close box ending it, the focus highlight
// cleared as it closes.

#include "common/FocusHighlight.h"
#include "masters/MasterWindowParts.h"

#include <QString>
#include <functional>

class QWidget;

namespace raridi::fees {

// Makes the screen `Form` on the window, lets `ready` fill it, and runs the window.
template <class Form>
void runModalFeeWindow(const QString &windowName, const QString &title, QWidget *parent,
                       const std::function<void(Form &)> &ready = {})
{
    masters::parts::ModalWindow host(windowName, parent);
    host.setWindowTitle(title);
    auto *form = new Form(&host);
    host.setForm(form, [] { common::ClearActiveControlHighlight(); });
    form->closeWindow = [&host] { host.reject(); };
    if (ready)
        ready(*form);
    host.exec();
}

} // namespace raridi::fees
