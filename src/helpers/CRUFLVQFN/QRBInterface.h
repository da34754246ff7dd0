#pragma once
// The interface of QRB, the report formula functions of the plug-in CRUFLVQFN.
//
// Report layouts call these functions from their formulas; the program sets and closes
// the connection through which the data lookups read the open data file (see
// Qrb.h, which loads the plug-in and does nothing when it is missing). The plug-in
// keeps one connection of its own, opened from the ConnectionInfo that ConString hands
// it; nothing else crosses between the program and the plug-in. No exception leaves a
// method: a lookup that cannot be made gives its fall-back value.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <QtPlugin>

namespace raridi::CRUFLVQFN {

class QRBInterface {
public:
    virtual ~QRBInterface() = default;

    // What the student (by admission number, any 32-bit value) owed before Pdate: the
    // debits less the credits of the student's own ledger lines dated before it; never
    // below 0. 0 when nothing can be read.
    virtual Money StudentDues(qint64 Admno, const Date &Pdate) = 0;
    // The field Strfield of the row of table Tbl whose field Intfield, taken as a
    // number, equals IntValue; "" when there is none, it is null, or a name is not a
    // plain name of a table or field.
    virtual QString CodeStr(const QString &Strfield, const QString &Intfield, qint64 IntValue,
                            const QString &Tbl) = 0;
    // A ledger line's reference as the reports show it ("DBILL::12"); see
    // common/VoucherRef.h. A fee discount reference ("SFDIS3") comes back as stored.
    virtual QString VCHREFNO(const QString &P_Mno) = 0;
    // The money receipt that settled the adjustment a ledger reference names; "" when none.
    virtual QString FeeReceiptNo(const QString &P_Mno) = 0;
    // An amount in words (common/AmountInWords.h), rounded to paise.
    virtual QString InWords(double rp) = 0;
    // The words of a number written "1" to "99" exactly; "" for any other text.
    virtual QString Convert(const QString &T) = 0;
    // Every run of blanks shortened to one blank.
    virtual QString SuperTrim(const QString &txt) = 0;
    // Replaces the connection by one opened on the data file (closed when it cannot be
    // opened). Always returns "".
    virtual QString ConString(const db::ConnectionInfo &P_cnnStr) = 0;
    // Closes the connection; always 0.
    virtual int CloseCon() = 0;
    // Whether the connection is open (for the program's checks and tests).
    virtual bool isConnected() const = 0;
};

} // namespace raridi::CRUFLVQFN

#define RARIDI_CRUFLVQFN_QRB_IID "org.raridi.CRUFLVQFN.QRB/1.0"
Q_DECLARE_INTERFACE(raridi::CRUFLVQFN::QRBInterface, RARIDI_CRUFLVQFN_QRB_IID)
