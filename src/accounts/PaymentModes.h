#pragma once
// The modes of payment of a voucher: the one-letter code kept in Voucher.mop and the
// word the screens and printouts show for it. Voucher entry writes the codes; the
// ledgers and books read them back.

#include <QString>

#include <array>

namespace raridi::accounts {

struct PaymentMode {
    QChar code;   // Voucher.mop
    QString name; // as shown and typed
};

inline const std::array<PaymentMode, 5> &paymentModes()
{
    static const std::array<PaymentMode, 5> modes{{
        {QChar('C'), QStringLiteral("CASH")},
        {QChar('H'), QStringLiteral("CHEQUE")},
        {QChar('D'), QStringLiteral("DRAFT")},
        {QChar('E'), QStringLiteral("ECS")},
        {QChar('O'), QStringLiteral("OTHER")},
    }};
    return modes;
}

// The word for a stored code ("H" -> "CHEQUE"); empty for an unknown, empty or Null code.
// The code matches without regard to case and blanks around it.
inline QString paymentModeName(const QString &code)
{
    const QString c = code.trimmed().toUpper();
    if (c.size() != 1)
        return {};
    for (const auto &m : paymentModes())
        if (m.code == c.at(0))
            return m.name;
    return {};
}

// The code for a mode's word ("CHEQUE" -> "H"); empty for any other text. The word
// matches without regard to case and blanks around it.
inline QString paymentModeCode(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    for (const auto &m : paymentModes())
        if (m.name == n)
            return QString(m.code);
    return {};
}

} // namespace raridi::accounts
