#pragma once
// What the library's masters (authors, publishers, books) add to the listed-master part
// alike: the list beside the entry (or on F2 in the pop-up, sorted on names, at the
// form's place), the stored record shown again after it is modified, and the focus on
// a refused number, name or opening box.

#include "masters/ListedMasterForm.h"

namespace raridi::library {

class LibraryMasterForm : public masters::ListedMasterForm {
    Q_OBJECT
protected:
    LibraryMasterForm(Mode mode, const Spec &spec, const masters::parts::ListPlace &popupList, QWidget *parent)
        : ListedMasterForm(mode, spec, parent), popupList_(popupList)
    {
    }

    // The list's rows, read and drawn.
    virtual void fillGrid() = 0;

    void listRecords() override;
    void listInPopup() override;
    void noteSaved() override;
    void focusField(masters::EntryField f) override;

    QLineEdit *openingBox_ = nullptr; // the box of a refused opening figure, where the form has one

private:
    const masters::parts::ListPlace popupList_;
};

} // namespace raridi::library
