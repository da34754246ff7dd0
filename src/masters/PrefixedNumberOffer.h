#pragma once
// The number box of a document numbered after its type's prefix (vouchers, notices): the
// next number offered, and a number put in again.

#include "common/PrefixedNumberBox.h"
#include "ui/SaveStep.h"

class QLineEdit;

namespace raridi::masters::parts {

// The next free number after the box's prefix (counting from its start number), held for
// this desktop, into the box; when none can be held, the reservation's failure is told.
void offerNextPrefixedNumber(const common::PrefixedNumberBox &box);
// The next free number after the box's prefix, held for this desktop, for an Accept that
// takes the number of a new document that has none (ui::takeNumberAtAccept); a number that
// could not be read gives why, a hold that could not be written is told.
ui::NumberTaken takeNextPrefixedNumber(const common::PrefixedNumberBox &box);

// Empties the number box and puts the same number back, so that the change handling runs
// for both changes (a deleted document's number becomes a new entry again).
void retypeNumber(QLineEdit *box);

} // namespace raridi::masters::parts
