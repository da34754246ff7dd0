#pragma once
// What the operator screen and the operator group screen do alike: their command
// buttons' colours, the delete and reject questions, the number-held message, showing
// a number again after a delete, and the menu rights read again after a save.
// Internal to the users area.

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace raridi::users {

// A command button turns orange with the focus and light green without it.
void paintCommandButtonFocus(QObject *o, QEvent *e, std::initializer_list<QPushButton *> buttons);

// "Delete  !!!" asked; true on Yes.
bool confirmDeleteEntry();
// Whether the screen may close: unchanged (the changed flag clear), or "Reject ???"
// answered Yes.
bool confirmRejectEntry(const QCheckBox *changed);

// The message when another desktop holds the typed number `number`; with no holder, why
// its hold could not be written (a full disk named as a save names it).
void showNumberHeldBy(const QString &holder, const QString &number);

// The next number, held by `reserve` (nothing when it could not be, the reason noted as
// common/NumberReservation's last failure), into the number box. When none can be held
// that is said; a number that could not be read leaves the box empty (never the number it
// held, a record just saved), and the next Accept takes one afresh, held in `held`.
void offerNextNumber(QLineEdit *number, QLineEdit *held, const std::function<std::optional<qint64>()> &reserve);

// Shows the record of the number again (the box's text set anew) and moves on.
void reshowNumber(QLineEdit *number, QWidget *next);

// The main window's menu follows the rights at once (open screens stay open and
// check every action against the new rights).
void reloadRunningMenuRights();

} // namespace raridi::users
