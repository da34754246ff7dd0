#pragma once
// What the operator screen and the operator group screen do alike: their command
// buttons' colours, the delete and reject questions, the number-held message, showing
// a number again after a delete, and the menu rights read again after a save.
// Internal to the users area.

#include <QString>
#include <initializer_list>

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

// The message when another desktop holds the typed number.
void showNumberHeldBy(const QString &holder);

// Shows the record of the number again (the box's text set anew) and moves on.
void reshowNumber(QLineEdit *number, QWidget *next);

// The main window's menu follows the rights at once (open screens stay open and
// check every action against the new rights).
void reloadRunningMenuRights();

} // namespace raridi::users
