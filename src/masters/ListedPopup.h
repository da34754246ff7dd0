#pragma once
// The quick-add pop-up of a listed master (masters/ListedMasterForm): the screen's form,
// made for the pop-up, in a modal window named `name`, which Reject or the close box
// closes (the number held is given up then). A screen's pop-up class derives from it
// under the screen's own name; `formArgs` go to the form before its mode and parent.

#include "masters/ListedMasterForm.h"

#include <utility>

namespace raridi::masters {

template <class Form>
class ListedPopup : public parts::ModalWindow {
public:
    template <class... FormArgs>
    ListedPopup(const QString &name, QWidget *parent, FormArgs &&...formArgs) : parts::ModalWindow(name, parent)
    {
        form_ = new Form(std::forward<FormArgs>(formArgs)..., Form::Popup, this);
        form_->placeInPopup(this);
    }
    Form *form() const { return form_; }
    QString lastSavedCode() const { return form_->lastSavedCode(); }
    QString lastSavedName() const { return form_->lastSavedName(); }

private:
    Form *form_ = nullptr;
};

} // namespace raridi::masters
