#pragma once

// The keys an amount box of the fee windows takes: digits, "." and "-", and the control keys
// (backspace, Enter, cursor movement); and what the box shows once the clerk leaves it.

#include <QChar>
#include <QKeyEvent>
#include <QString>

class QLineEdit;

namespace raridi::fees {

// Whether the key press must not reach an amount box.
inline bool keyRefusedByAmount(const QKeyEvent *k)
{
    const QString t = k->text();
    const bool control = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                         t.isEmpty() || t.at(0).category() == QChar::Other_Control;
    return !control && !QStringLiteral("0123456789.-").contains(t);
}

// An amount box of a fee window: only the keys above reach it, and on leaving it an amount
// that reads is shown in the program's form (a percentage with two decimals); anything else
// stays as typed, for the box's check to refuse.
enum class AmountShown { Amount, Percent };
void keepAmountBox(QLineEdit *box, AmountShown shown = AmountShown::Amount);

} // namespace raridi::fees
