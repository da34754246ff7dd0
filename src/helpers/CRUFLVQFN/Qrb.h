#pragma once
// The program's side of the plug-in CRUFLVQFN (class QRB): one instance, loaded on
// first use and kept for the run.
//
//   CRUFLVQFN::install();   // at start-up: report functions and the data-file hooks
//
// install() offers the functions to every report layout's formulas under their own
// names, StudentDues({Admission.Admissionno}, {Bill.Billdate}), CodeStr(...),
// VCHREFNO({Voucherdetail.Mno}), FeeReceiptNo(...), InWords({Money.Amount}),
// Convert("94"), SuperTrim(...), and hands the library the data file each time one is
// opened (ConString) and takes it away before it closes (CloseCon).
//
// When the plug-in cannot be loaded every call does nothing: lookups give 0 or "",
// the report functions print nothing, and the program goes on.

#include "helpers/CRUFLVQFN/QRBInterface.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace raridi::CRUFLVQFN {

// The instance of the run; null when the plug-in is missing (looked for once).
QRBInterface *instance();
bool available();
// Forgets the instance (and that it was missing), so that the next call looks again
// (tests, after changing helpers::setPluginSearchPath). The library stays loaded.
void resetForTests();

// ---- the methods, as the program calls them ----------------------------------------
Money StudentDues(qint64 Admno, const Date &Pdate);
QString CodeStr(const QString &Strfield, const QString &Intfield, qint64 IntValue, const QString &Tbl);
QString VCHREFNO(const QString &P_Mno);
QString FeeReceiptNo(const QString &P_Mno);
QString InWords(double rp);
QString Convert(const QString &T);
QString SuperTrim(const QString &txt);
QString ConString(const db::ConnectionInfo &P_cnnStr);
int CloseCon();
// Whether the library's connection is open (false without the plug-in).
bool isConnected();

// ---- wiring --------------------------------------------------------------------------
// The names under which formulas call the functions.
QStringList reportFunctionNames();
// Registers them with the report engine (report/Formula.h). Arguments that do not fit
// (a missing admission number, text where a date belongs) give a null result.
void registerReportFunctions();
void unregisterReportFunctions();
// ConString when a data file has been opened, CloseCon before it is closed
// (common/DataFile.h).
void installDataFileHooks();
// Both of the above.
void install();

} // namespace raridi::CRUFLVQFN
