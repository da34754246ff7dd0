#pragma once
// The look-ups the transport windows share: the bus stops by name, and the add buttons
// beside the stop and bus boxes.

#include "ui/LookupBox.h"

#include <functional>

namespace raridi::transport {

// The add button of a transport master's box (the bus stop's, the bus's): the master's
// pop-up window of `kind`, which hands nothing back, so that the box keeps its text.
std::function<QString(QLineEdit *)> addInPopup(const QString &kind);

// A bus stop box: the stops matched by number or name and listed by name ("BUS-STOPS
// LIST"), a choice moving on to `focusAfterChoice`; its add button opens the stop's pop-up.
ui::LookupBoxConfig busStopLookup(QWidget *focusAfterChoice);

} // namespace raridi::transport
