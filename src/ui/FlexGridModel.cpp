#include "ui/FlexGridModel.h"

namespace raridi::ui {

// Whole text a number (blanks around it and thousands commas ignored)?
bool flexReadNumber(const QString &text, double *value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

} // namespace raridi::ui
