#pragma once
// The messages screens are tested on the masters' fixture: a data file of its own for
// each test, the operator "CLERK" on desktop "DESK-A", scripted message boxes.

#include "MastersFixture.h"

namespace raridi::test {
class MessagesTest : public MastersTest {};
} // namespace raridi::test
