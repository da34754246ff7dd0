#pragma once
// The ledger lines as stored, for the tables of expected lines that pin what each
// document posts: every column of Voucherdetail but Detailno, so that a change in any
// of them (a swapped amount, a lost operator, a blank around a reference) shows.

#include "db/Connection.h"

#include <QStringList>

namespace raridi::test {

// Every ledger line, in the order added, as
// "Voucherno|Mno|Mdate|Pcode|Dramount|Cramount|Remarks|Username|Purchase|Type|Vchtype|VchPos|Billtype|Billno|Sale";
// a Null is "-", a date "yyyy-mm-dd", an amount its whole paise.
QStringList storedLedgerLines(db::Connection &cnn);

} // namespace raridi::test
