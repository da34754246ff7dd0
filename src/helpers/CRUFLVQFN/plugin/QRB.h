#pragma once
// The plug-in CRUFLVQFN: class QRB, the functions that report formulas call, reading
// the open data file through a connection of its own (see QRBInterface.h).

#include "helpers/CRUFLVQFN/QRBInterface.h"

#include <QObject>

namespace raridi::CRUFLVQFN {

class QRB : public QObject, public QRBInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RARIDI_CRUFLVQFN_QRB_IID)
    Q_INTERFACES(raridi::CRUFLVQFN::QRBInterface)

public:
    explicit QRB(QObject *parent = nullptr) : QObject(parent) {}

    Money StudentDues(qint64 Admno, const Date &Pdate) override;
    QString CodeStr(const QString &Strfield, const QString &Intfield, qint64 IntValue,
                    const QString &Tbl) override;
    QString VCHREFNO(const QString &P_Mno) override;
    QString FeeReceiptNo(const QString &P_Mno) override;
    QString InWords(double rp) override;
    QString Convert(const QString &T) override;
    QString SuperTrim(const QString &txt) override;
    QString ConString(const db::ConnectionInfo &P_cnnStr) override;
    int CloseCon() override;
    bool isConnected() const override { return cnn_.isOpen(); }

private:
    db::Connection cnn_; // the library's own connection; closed until ConString
};

} // namespace raridi::CRUFLVQFN
