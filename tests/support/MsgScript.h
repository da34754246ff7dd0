#pragma once
// Scripted message boxes and file dialogs for tests.
//
//   MsgScript msgs;                 // installed until it goes out of scope
//   msgs.yes().no();                // answers for the next two questions, in order
//   click(deleteButton);
//   EXPECT_EQ(msgs.texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
//
// Every box is recorded (kind, text, title). Information, warning and error boxes need
// no answer. A question or input box finds its answer in the queue; when the queue is
// empty, or holds the wrong kind of answer, the test fails (strict script) and the box
// is answered No / empty. Answers left over when the script ends fail the test too.
// A lenient script answers every question No and every input empty, without failing.

#include "ui/FileDialogs.h"
#include "ui/Msg.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace raridi::test {

class MsgScript
{
public:
    enum Mode { Strict, Lenient };
    explicit MsgScript(Mode mode = Strict);
    ~MsgScript();
    MsgScript(const MsgScript &) = delete;
    MsgScript &operator=(const MsgScript &) = delete;

    MsgScript &yes();
    MsgScript &no();
    MsgScript &answer(bool yes);
    // The answer given once `meanwhile` has run (what happens while the question is up).
    MsgScript &answer(bool yes, std::function<void()> meanwhile);
    MsgScript &input(const QString &text); // the text typed into an input box
    MsgScript &cancelInput();              // the input box cancelled (empty answer)

    struct Shown
    {
        ui::MsgKind kind;
        QString text;
        QString title;
        bool defaultYes = true; // a question: which button Enter presses
    };
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    // Some box's text contains the part.
    bool saw(const QString &part) const;
    int count() const { return int(m_shown.size()); }
    // The last box's text (empty when none was shown).
    QString last() const;
    int answersLeft() const { return int(m_answers.size()); }
    void clear() { m_shown.clear(); }
    // Runs as each box comes up, while it stands (what the screen shows beneath it).
    void whileShown(std::function<void(const Shown &)> look) { m_look = std::move(look); }

private:
    struct Answer
    {
        bool isInput;
        bool yes;
        QString text;
        std::function<void()> meanwhile = {};
    };
    ui::MsgAnswer handle(const ui::MsgRequest &r);

    Mode m_mode;
    std::deque<Answer> m_answers;
    QList<Shown> m_shown;
    std::function<void(const Shown &)> m_look;
    ui::Msg::Handler m_previous;
};

class FileDialogScript
{
public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript &) = delete;
    FileDialogScript &operator=(const FileDialogScript &) = delete;

    // The path the next dialog returns; cancel() makes it return empty.
    FileDialogScript &answer(const QString &path);
    FileDialogScript &cancel();

    const QList<ui::FileDialogRequest> &requests() const { return m_requests; }
    int answersLeft() const { return int(m_answers.size()); }

private:
    std::deque<QString> m_answers;
    QList<ui::FileDialogRequest> m_requests;
    ui::FileDialogs::Handler m_previous;
};

} // namespace raridi::test
