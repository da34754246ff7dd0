#pragma once
// Msg: the only way the program shows a message box or asks for a line of text.
//
//   Msg::information("Record Saved !!!");
//   if (Msg::question("Delete  !!!\rAre you Sure ?")) ...
//   Msg::error("Please Enter Form Name !!!");
//
// The title defaults to the application's display name. A carriage return in a text
// breaks the line, as "\n" does. A told text of more lines than a box holds (20), or a
// list of three lines or more with a line wider than a box line, comes whole in a box
// whose text scrolls, each line on one line as far as the display is wide.
//
// Tests replace the boxes by a handler (Msg::setHandler; tests/support/MsgScript.h
// gives a scripted one) that records every box and answers it; nothing is shown then.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace raridi::ui {

enum class MsgKind {
    Information, // OK button, information icon
    Warning,     // OK button, exclamation icon
    Error,       // OK button, critical icon
    Question,    // Yes and No buttons, question icon
    Input,       // a line of text with OK and Cancel
};

// One box as the program asked for it.
struct MsgRequest
{
    MsgKind kind = MsgKind::Information;
    QString text;
    QString title;           // already defaulted to the application's name
    bool defaultYes = true;  // Question: which button Enter presses
    QString defaultText;     // Input: the text the box starts with
    bool unasked = false;    // Question: it came on its own (Msg::unaskedQuestion)
};

// The user's answer: yes for a Question (false is No), text for an Input (empty when
// cancelled). Ignored for the OK-only kinds.
struct MsgAnswer
{
    bool yes = false;
    QString text;
};

class Msg
{
public:
    static void information(const QString &text, const QString &title = {});
    static void warning(const QString &text, const QString &title = {});
    static void error(const QString &text, const QString &title = {});
    // Yes -> true, No (or closing the box) -> false.
    static bool question(const QString &text, const QString &title = {}, bool defaultYes = true);
    // A question that comes on its own, not after a key the clerk pressed for it (the
    // structure check as a data file opens, while the clerk may be typing his name
    // into the login): no letter typed and no Enter answers it, and Esc does not close
    // it. Only Alt+Y or Alt+N, Tab to a button and then Enter or Space, or a click do.
    // Yes -> true.
    static bool unaskedQuestion(const QString &text, const QString &title = {});
    // A line of text; empty when the user cancels (as an empty answer).
    static QString input(const QString &prompt, const QString &title = {}, const QString &defaultText = {});

    // The window the boxes are centred on (the main window); null: the active window.
    static void setParentWindow(QWidget *w);

    // Replaces the real boxes. Returns the handler that was installed before (empty
    // when the real boxes were in use); pass an empty function to go back to them.
    using Handler = std::function<MsgAnswer(const MsgRequest &)>;
    static Handler setHandler(Handler h);
    static bool hasHandler();
    // The box itself, whatever handler is installed: for a handler that lets some
    // boxes through to the clerk's keys (a test of the box's keys).
    static MsgAnswer showBox(const MsgRequest &req);

    // The text as a box shows it: carriage returns become line breaks.
    static QString displayText(const QString &text);

private:
    static MsgAnswer show(const MsgRequest &req);
};

// A heading and the reason under it, as a box shows them: "The report was not
// printed.\rThe printer cannot be opened." The reason, which a lower layer words to
// follow a colon ("the printer cannot be opened"), begins with a capital on its own line
// and ends with a full stop. Empty reason: the heading alone.
QString headedReason(const QString &heading, const QString &reason);

// A long list named in a box, cut: its first `atMost` lines show where to look, then "and
// 12 more". A list that short or shorter comes whole.
QStringList firstNamed(const QStringList &lines, qsizetype atMost = 15);

} // namespace raridi::ui
