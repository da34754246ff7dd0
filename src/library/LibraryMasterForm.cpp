/*
 * Fills in the listed-master hooks for the library's forms: both ways of listing read the rows
 * afresh through the subclass's fillGrid, and a refusal moves the focus to the box it names.
 */
#include "library/LibraryMasterForm.h"

#include <QLineEdit>

namespace raridi::library {

namespace parts = masters::parts;

void LibraryMasterForm::listRecords()
{
    fillGrid();
}

void LibraryMasterForm::listInPopup()
{
    fillGrid();
    parts::popUpList(frame10_, grid_, label2_, popupList_, parts::ListCursor::SortedByName);
}

void LibraryMasterForm::noteSaved()
{
    if (entryMode_ == ui::EntryMode::Stored)
        showRecord();
}

// Without an opening box the focus stays where it is.
void LibraryMasterForm::focusField(masters::EntryField f)
{
    if (f == masters::EntryField::Code)
        text1_->setFocus(Qt::OtherFocusReason);
    else if (f == masters::EntryField::Name)
        text2_->setFocus(Qt::OtherFocusReason);
    else if (f == masters::EntryField::Opening && openingBox_)
        openingBox_->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::library
