#pragma once
// The number box of a document numbered after its type's prefix (vouchers, notices):
// the keys it takes as they are pressed and the record keys of their release.

#include <QString>

class QCheckBox;
class QEvent;
class QLineEdit;

namespace raridi::common {

struct PrefixedNumberBox {
    QLineEdit *number = nullptr; // the box: the prefix, then the number
    QLineEdit *prefix = nullptr; // the type's prefix
    QLineEdit *start = nullptr;  // the type's start number
    QCheckBox *typed = nullptr;  // set as digits are typed
    QString keyColumn;
    QString table;
    // Backspace over a selection removes it even where it reaches into the prefix.
    bool backspaceOverSelection = false;
};

// Called from the screen's event filter for the box's events; true where the key is
// taken. A press: Delete taken; Backspace goes no further than the prefix; only digits,
// "." and "-" are typed, each noted in the typed flag. A release of Insert, PageUp or
// PageDown (not repeated) puts the next reserved, the previous or the next saved number
// into the box. A number that a check refuses and sends back to the box to be corrected
// stands selected after its prefix (ui::keepLeadWhenCorrected): the digits typed again
// replace it, and the prefix stays.
bool prefixedNumberKey(QEvent *event, const PrefixedNumberBox &box);

} // namespace raridi::common
