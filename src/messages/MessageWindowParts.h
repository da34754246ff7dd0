#pragma once
// What the notice, letter, reminder and message windows build alike: the row of Accept,
// Delete and Reject, and the multi-line boxes of a letter's texts.

#include "masters/HeaderCaptionWords.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace raridi::messages {

// The Accept, Delete and Reject buttons (Command2, Command3, Command4) made on `parent`
// in a row at `place`.
masters::parts::EntryButtons entryButtonRow(QWidget *parent, const masters::parts::RowPlace &place);

// A multi-line box on `parent` named `name` on the entry yellow, its scroll bar always
// shown, keeping at most `max` characters (0: no limit).
QPlainTextEdit *letterBox(QWidget *parent, const QString &name, int max);

// `box` keeps at most `max` characters however the text came in (typed or pasted): the
// rest is cut and the cursor put at the end.
void keepAtMost(QPlainTextEdit *box, int max);

} // namespace raridi::messages
