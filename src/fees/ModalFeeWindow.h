#pragma once
// A fee screen opened over another window in a modal window of its own (the discount
// masters, the late fine and project fee plans): the window named and titled, the
// screen filling it, its Reject or the close box ending it, the focus highlight
// cleared as it closes.

#include "common/FocusHighlight.h"
#include "masters/MasterWindowParts.h"

#include <QString>
#include <functional>
#include <optional>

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

// Where a modal fee window's save stopped: a refusal shown with the exclamation icon (then
// `refusalFocus`), a failure with the error icon after `notSaved`; nothing once saved.
inline std::optional<masters::parts::SaveStop> saveStopOf(const masters::SaveOutcome &out, const QString &notSaved,
                                                          std::function<void()> refusalFocus = {})
{
    using Stop = masters::parts::SaveStop;
    if (out.status == masters::SaveOutcome::Refused)
        return Stop{out.refusal.message, Stop::Icon::Warning, std::move(refusalFocus)};
    if (out.status == masters::SaveOutcome::Failed)
        return Stop{notSaved + QLatin1Char('\r') + out.error, Stop::Icon::Error, {}};
    return std::nullopt;
}

} // namespace raridi::fees
