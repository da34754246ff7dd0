#pragma once
// The transport tests stand on the masters' fixture: a data file from the program's
// template, a clerk logged in, message boxes scripted.

#include "MastersFixture.h"

namespace raridi::test {
class TransportTest : public MastersTest {};
} // namespace raridi::test
