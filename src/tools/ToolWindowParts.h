#pragma once
// The parts the tool windows build alike: the bold heading across the top, the framed SQL
// box, and the buttons at the foot that take Enter and pass their keys to the window.

#include <QString>
#include <initializer_list>

class QLabel;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace raridi::tools {

// The window's heading: `text` bold, four points larger, centred, added to `lay`.
QLabel *addHeading(QVBoxLayout *lay, const QString &text, const QString &name);

// The " SQL " frame with its text box `name` (Tab leaves the box), stretched into `lay`.
QPlainTextEdit *addSqlFrame(QVBoxLayout *lay, const QString &name, const QString &tip);

// A button named `name`; `tip` where the window gives one.
QPushButton *toolButton(const QString &caption, const QString &name, const QString &tip = QString());

// The buttons right-aligned in a row under `lay`, in the order given: each takes Enter
// and sends its keys through `keys`.
void addButtonRow(QVBoxLayout *lay, std::initializer_list<QPushButton *> buttons, QObject *keys);

} // namespace raridi::tools
