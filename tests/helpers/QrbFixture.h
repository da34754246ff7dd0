#pragma once
// A small data file with students, their demand bills and receipts posted to the
// ledger, and the receipt items that the adjustments settled; the report-formula
// library connected to it.
//
//   student    adm. no       account  ledger lines (date, debit, credit, reference)
//   Asha       12            501      10/04/2024 Dr 1500.00 SMFee1; 20/04 Cr 1000.00 SMAdj1;
//                                      10/05 Dr 1500.00 SMFee2
//   Rohit      40000         502      10/04/2024 Dr 2000.00 SMFee3
//   (no name)  2147483647    503      01/04/2024 Dr 750.00 SFee4
//   Kiran      7             504      01/04 Dr 500.00; 02/04 Cr 800.00 (in credit)
//   Aman       8             505      01/04 Dr 1500.00; 02/04 Cr 1500.00 (settled)
//   Priya      9             506      01/04 Dr 1234.57
//   receipt items: receipt 7 settled MAdj1; receipt 9 settled MAdj5 (two items)

#include "support/TestDb.h"

namespace raridi::test {

class QrbData : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A data file that the program opens as it opens an organisation's (common::
// OpenDataFile(name)): raridi.ini points at the test's backend, the home folder is
// `home`. drop() takes it away again, with the settings.
void makeOpenableDataFile(const QString &home, bool postgres, const QString &name);
void dropOpenableDataFile(const QString &name);

} // namespace raridi::test
