#pragma once
// The colours the accounts windows share.

#include <QtGlobal>

namespace raridi::accounts {

// The ground of the accounts windows (the voucher entry and its list, the ledgers, the
// profit and loss and balance sheet frames): red 86, green 158, blue 192, as a BGR value.
inline constexpr quint32 kAccountsWindowBlue = 0xC09E56;

} // namespace raridi::accounts
