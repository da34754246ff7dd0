#pragma once
// The texts that a figure box (an amount, a count, marks, days) never reads by its leading
// digits, and the message that names the box when a save meets one of them. Screen tests
// drive each through the box and check the message and that nothing was saved.

#include <QString>
#include <QStringList>

namespace raridi::test {

enum class Figure { Amount, Count, Marks };

inline const char *const kLooseTexts[] = {"1,500.00", "1e5", "12-5", "2abc", "-2", "99999999999999999"};

// "Seats: \"2abc\" is not a whole number."
inline QString looseTextMessage(Figure figure, const QString &caption, const QString &text)
{
    QString why;
    const bool seventeenDigits = text.size() == 17 && !text.contains(QLatin1Char(','));
    switch (figure) {
    case Figure::Amount:
        if (text == QLatin1String("-2"))
            why = QStringLiteral("Amount Cannot Be Negative ???");
        else if (seventeenDigits)
            why = QStringLiteral("The amount \"%1\" is too large.").arg(text);
        else
            why = QStringLiteral("\"%1\" is not a valid amount.").arg(text);
        break;
    case Figure::Count:
        why = seventeenDigits ? QStringLiteral("The number \"%1\" is too large.").arg(text)
                              : QStringLiteral("\"%1\" is not a whole number.").arg(text);
        break;
    case Figure::Marks: why = QStringLiteral("\"%1\" is not a valid number.").arg(text); break;
    }
    return caption + QStringLiteral(": ") + why;
}

} // namespace raridi::test
