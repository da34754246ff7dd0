#pragma once

// The keys an amount box of the fee windows takes: digits, "." and "-", and the control keys
// (backspace, Enter, cursor movement).

#include <QChar>
#include <QKeyEvent>
#include <QString>

namespace raridi::fees {

// Whether the key press must not reach an amount box.
inline bool keyRefusedByAmount(const QKeyEvent *k)
{
    const QString t = k->text();
    const bool control = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                         t.isEmpty() || t.at(0).category() == QChar::Other_Control;
    return !control && !QStringLiteral("0123456789.-").contains(t);
}

} // namespace raridi::fees
