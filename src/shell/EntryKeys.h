#pragma once
// Key handling of the organisation master's boxes: Enter moves to the next control
// and Up arrow to the previous one; small letters a to z become capitals as they are
// typed; the short-name box lets in only letters, digits, "-", "(" and ")".

#include <QObject>

class QWidget;

namespace raridi::shell {

class EntryKeys : public QObject {
    Q_OBJECT
public:
    enum Flag { Move = 1, Capitals = 2, CodeOnly = 4, UpMoves = 8 };
    explicit EntryKeys(QObject *parent) : QObject(parent) {}
    void attach(QWidget *w, int flags);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace raridi::shell
