/*
 * Adds note picking and note keeping to a text box by means of an event filter. The filter sees a
 * key before the box does, translates it, reads the selection and calls HandleNarrationNoteKeys,
 * which either runs the picking dialog and rewrites the box's text or saves a note.
 */
#include "masters/NarrationNoteKeys.h"

#include "common/GridSearch.h"
#include "common/PickGrid.h"
#include "masters/MasterWindowParts.h"
#include "masters/VQ_Formnmaster.h"
#include "masters/VQ_ModNMaster.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace raridi::masters {

namespace {

// A line edit reports no selection start when nothing is selected, so its caret is asked for
// separately; a text cursor without a selection has both ends at the caret. A widget of another
// type leaves 0 and 0.
void selectionOf(QWidget *box, int *start, int *length)
{
    *start = 0;
    *length = 0;
    if (auto *e = qobject_cast<QLineEdit *>(box)) {
        if (e->hasSelectedText()) {
            *start = e->selectionStart();
            *length = int(e->selectedText().size());
        } else {
            *start = e->cursorPosition();
        }
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(box)) {
        const QTextCursor c = p->textCursor();
        *start = c.selectionStart();
        *length = c.selectionEnd() - c.selectionStart();
    } else if (auto *t = qobject_cast<QTextEdit *>(box)) {
        const QTextCursor c = t->textCursor();
        *start = c.selectionStart();
        *length = c.selectionEnd() - c.selectionStart();
    }
}

// Owned by the box it watches, so it lives as long as the box and needs no deleting.
class NoteKeys : public QObject {
public:
    NoteKeys(QWidget *box, QString screen, QString field, QString table)
        : QObject(box), screen_(std::move(screen)), field_(std::move(field)), table_(std::move(table))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *e = static_cast<QKeyEvent *>(event);
        const int code = e->key() == Qt::Key_F2 ? 113 : e->key() == Qt::Key_Insert ? 45 : 0;
        if (code == 0)
            return false;
        auto *box = qobject_cast<QWidget *>(watched);
        int start = 0, length = 0;
        selectionOf(box, &start, &length);
        HandleNarrationNoteKeys(parts::shiftState(e), code, screen_, box, start, length, field_, table_);
        return false;
    }

private:
    QString screen_, field_, table_;
};

} // namespace

void HandleNarrationNoteKeys(int shiftState, int keyCode, const QString &screenName, QWidget *box, int selStart,
                             int selLength, const QString &fieldName, const QString &tableName)
{
    if (!box)
        return;
    if (keyCode == 113) {
        // The dialog runs its own event loop, in which the box may be destroyed; the guarded
        // pointer then turns null and the text is dropped.
        QPointer<QWidget> target(box);
        QString chosen;
        {
            VQ_Formnmaster notes(box->window());
            // Shift alone: Shift+Ctrl arrives as 3 and goes to the notes list instead.
            if (shiftState == 1) {
                notes.setValueListMode(true);
                notes.ListDistinctFieldValues(tableName, fieldName);
            } else {
                notes.ListNarrationNotes(shiftState, screenName, box->objectName());
            }
            common::SearchActiveGridByPrefix(notes.list(), common::controlText(box));
            if (notes.exec() == QDialog::Accepted)
                chosen = notes.chosenText();
        }
        if (!target || chosen.trimmed().isEmpty())
            return;
        // The selection is cut out and the note put in its place: with "closed for rain", start 11
        // and length 4, the note "repairs" gives "closed for repairs". Length 0 cuts nothing and
        // inserts at the caret.
        const QString text = common::controlText(target);
        const QString before = text.left(selStart);
        const QString after = text.mid(selStart + selLength);
        common::setControlText(target, before + chosen + after);
        return;
    }
    if (keyCode == 45) {
        // Insert with a modifier is left to the box, where Shift+Insert usually pastes and
        // Ctrl+Insert copies.
        if (shiftState != 0)
            return;
        const QString text = common::controlText(box);
        if (text.trimmed().isEmpty())
            return;
        const QString note = (selLength != 0 ? text.mid(selStart, selLength) : text).trimmed();
        SaveNarrationNote(screenName, box->objectName(), note);
    }
}

void attachNarrationNoteKeys(QWidget *box, const QString &screenName, const QString &fieldName,
                             const QString &tableName)
{
    // A second call for the same box would add a second filter, and each key would be handled
    // twice.
    if (box)
        box->installEventFilter(new NoteKeys(box, screenName, fieldName, tableName));
}

} // namespace raridi::masters
