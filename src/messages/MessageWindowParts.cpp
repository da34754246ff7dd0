// The entry buttons and the letter boxes of the messages windows.
#include "messages/MessageWindowParts.h"

#include "ui/Units.h"

#include <QPlainTextEdit>

namespace raridi::messages {

namespace parts = masters::parts;

parts::EntryButtons entryButtonRow(QWidget *parent, const parts::RowPlace &place)
{
    parts::EntryButtons b;
    parts::buttonRow(parent,
                     {{&b.accept, "Command2", "&Accept"}, {&b.remove, "Command3", "&Delete"}, {&b.reject, "Command4", "&Reject"}},
                     place);
    return b;
}

QPlainTextEdit *letterBox(QWidget *parent, const QString &name, int max)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
    box->setPalette(p);
    if (max > 0)
        keepAtMost(box, max);
    return box;
}

void keepAtMost(QPlainTextEdit *box, int max)
{
    // The box is also the connection's context, so Qt drops the lambda together with the box and
    // the captured pointer does not outlive it.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max] {
        const QString t = box->toPlainText();
        if (t.size() <= max)
            return;
        // setPlainText emits textChanged itself; with signals blocked the cut does not run this
        // lambda a second time.
        const QSignalBlocker quiet(box);
        box->setPlainText(t.left(max));
        // Replacing the whole text puts the cursor at the start, so it is moved for typing to go
        // on. With max 5, "abcdefg" becomes "abcde" with the cursor after the e.
        box->moveCursor(QTextCursor::End);
    });
}

} // namespace raridi::messages
