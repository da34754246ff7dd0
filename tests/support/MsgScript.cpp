/*
 * Puts scripted handlers in place of the program's message boxes and file dialogs for as long as
 * the script objects live. Each request is recorded first and then, if it needs an answer, served
 * from the front of a queue that the test filled beforehand. Mismatches are reported as test
 * failures without stopping the run, and the caller gets a default answer.
 */
#include "MsgScript.h"

#include <gtest/gtest.h>

namespace raridi::test {

namespace {
const char *kindName(ui::MsgKind k)
{
    switch (k) {
    case ui::MsgKind::Information: return "information";
    case ui::MsgKind::Warning: return "warning";
    case ui::MsgKind::Error: return "error";
    case ui::MsgKind::Question: return "question";
    case ui::MsgKind::Input: return "input";
    }
    return "?";
}
} // namespace

MsgScript::MsgScript(Mode mode) : m_mode(mode)
{
    // The handler captures this, so it must not outlive the object. Scripts that overlap have to
    // end in reverse order, because each puts back the handler it found.
    m_previous = ui::Msg::setHandler([this](const ui::MsgRequest &r) { return handle(r); });
}

MsgScript::~MsgScript()
{
    ui::Msg::setHandler(std::move(m_previous));
    if (m_mode == Strict && !m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " scripted answer(s) were never asked for";
}

MsgScript &MsgScript::yes() { return answer(true); }
MsgScript &MsgScript::no() { return answer(false); }

MsgScript &MsgScript::answer(bool yes)
{
    m_answers.push_back({false, yes, {}});
    return *this;
}

MsgScript &MsgScript::answer(bool yes, std::function<void()> meanwhile)
{
    m_answers.push_back({false, yes, {}, std::move(meanwhile)});
    return *this;
}

MsgScript &MsgScript::input(const QString &text)
{
    m_answers.push_back({true, false, text});
    return *this;
}

MsgScript &MsgScript::cancelInput()
{
    // Queued as an empty text, so the caller gets the same answer as for an input box confirmed
    // with nothing typed.
    return input(QString());
}

QStringList MsgScript::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

bool MsgScript::saw(const QString &part) const
{
    for (const Shown &s : m_shown)
        if (s.text.contains(part))
            return true;
    return false;
}

QString MsgScript::last() const
{
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

ui::MsgAnswer MsgScript::handle(const ui::MsgRequest &r)
{
    // Recorded before any answer is looked up, so a box without a scripted answer still appears in
    // texts().
    m_shown.append({r.kind, r.text, r.title, r.defaultYes});
    if (m_look)
        m_look(m_shown.last());
    ui::MsgAnswer a;
    const bool needsAnswer = r.kind == ui::MsgKind::Question || r.kind == ui::MsgKind::Input;
    if (!needsAnswer)
        return a;
    const bool wantInput = r.kind == ui::MsgKind::Input;
    if (m_answers.empty()) {
        if (m_mode == Strict)
            ADD_FAILURE() << "unexpected " << kindName(r.kind) << " box (no scripted answer left): \""
                          << r.text.toStdString() << "\"";
        return a;
    }
    // Copied and removed before meanwhile runs, so that boxes coming up during it take the answers
    // after this one.
    const Answer next = m_answers.front();
    m_answers.pop_front();
    // The wrong kind of answer is used up all the same, and the next box meets the one after it.
    if (next.isInput != wantInput) {
        if (m_mode == Strict)
            ADD_FAILURE() << "the " << kindName(r.kind) << " box \"" << r.text.toStdString()
                          << "\" met a scripted answer for " << (next.isInput ? "an input" : "a question") << " box";
        return a;
    }
    if (next.meanwhile)
        next.meanwhile();
    a.yes = next.yes;
    a.text = next.text;
    return a;
}

FileDialogScript::FileDialogScript()
{
    m_previous = ui::FileDialogs::setHandler([this](const ui::FileDialogRequest &r) {
        m_requests.append(r);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog (no scripted answer left): \"" << r.caption.toStdString() << "\"";
            return QString();
        }
        const QString path = m_answers.front();
        m_answers.pop_front();
        return path;
    });
}

FileDialogScript::~FileDialogScript()
{
    ui::FileDialogs::setHandler(std::move(m_previous));
    // There is no lenient mode here: a leftover path fails the test, as does a dialog that finds
    // the queue empty.
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " scripted file dialog answer(s) were never asked for";
}

FileDialogScript &FileDialogScript::answer(const QString &path)
{
    m_answers.push_back(path);
    return *this;
}

FileDialogScript &FileDialogScript::cancel()
{
    return answer(QString());
}

} // namespace raridi::test
