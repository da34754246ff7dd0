#include "GridText.h"

#include "ui/FlexGrid.h"

#include <QRegularExpression>

namespace raridi::gridwin {

double leadingValue(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar ch : text)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            s.append(ch);
    int i = 0;
    const int n = int(s.size());
    QString num;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        num.append(s[i++]);
    bool digits = false, point = false;
    while (i < n) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            num.append(s[i++]);
            digits = true;
        } else if (s[i] == QLatin1Char('.') && !point) {
            num.append(s[i++]);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d')
                  || s[i] == QLatin1Char('D'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            exp.append(s[j++]);
        bool expDigits = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exp.append(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num.append(exp);
    }
    if (num.endsWith(QLatin1Char('.')))
        num.chop(1);
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

bool isNumericText(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d[\\d,]*\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    return !t.isEmpty() && re.match(t).hasMatch();
}

double chartValue(const QString &text)
{
    if (isNumericText(text)) {
        QString plain = text.trimmed();
        plain.remove(QLatin1Char(','));
        return leadingValue(plain);
    }
    return leadingValue(text);
}

bool IsGridRowBlank(const ui::FlexGrid *grid, int, int row)
{
    if (!grid)
        return true;
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->TextMatrix(row, c).trimmed().isEmpty())
            return false;
    return true;
}

bool IsGridColumnNumeric(const ui::FlexGrid *grid, int col)
{
    if (!grid)
        return false;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString t = grid->TextMatrix(r, col).trimmed();
        if (!t.isEmpty() && !isNumericText(t))
            return false;
    }
    return true;
}

} // namespace raridi::gridwin
