#pragma once
// The date box of the entry screens: a masked date box on the entry yellow of their text
// boxes.

#include "ui/ScreenWidgetsFwd.h"

#include <QString>

class QWidget;

namespace raridi::masters::parts {

// A date box named `name` on `parent`, placed at `left`, `top` (`width` x `height` twips)
// on the entry yellow.
ui::MaskedDateEdit *entryDateBox(QWidget *parent, const QString &name, int left, int top, int width,
                                 int height = 315);

} // namespace raridi::masters::parts
