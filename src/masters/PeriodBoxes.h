#pragma once
// The date boxes of the period masters (fee months, work months): a yellow date box
// placed in twips, emptied down to its blank mask, and the check that a period's To
// date is not before its From date.

#include "ui/ScreenWidgetsFwd.h"

#include <QString>

namespace raridi::masters::parts {

// A date box named `name` on `parent` at (left, top), 1275 x 315 twips.
ui::MaskedDateEdit *periodDateBox(QWidget *parent, const char *name, int left, int top);
// The box emptied: no text under the date mask.
void clearDateBox(ui::MaskedDateEdit *box);
// The To date as it is left: inside the financial year, and not before the From date
// ("To Date Must Be Greater Than From Date ???"). `blankPasses`: a From or To date not
// (yet) a date passes.
bool toDateAcceptable(ui::MaskedDateEdit *from, ui::MaskedDateEdit *to, bool blankPasses);

} // namespace raridi::masters::parts
