#include "ui/MaskedDateEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace raridi::ui {

namespace {
constexpr QChar kBlank = QLatin1Char('_');

// The forms' mask notation -> Qt's input mask (blank shown as "_").
QString toQtMask(const QString &mask)
{
    if (mask.isEmpty())
        return {};
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString out;
    for (QChar ch : mask) {
        switch (ch.unicode()) {
        case '#': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case '?': out += QLatin1Char('A'); break;
        case 'A': out += QLatin1Char('N'); break;
        case '&': out += QLatin1Char('X'); break;
        case 'C': out += QLatin1Char('x'); break;
        case '>': out += QLatin1Char('>'); break;
        case '<': out += QLatin1Char('<'); break;
        default:
            if (qtSpecial.contains(ch))
                out += QLatin1Char('\\');
            out += ch;
            break;
        }
    }
    return out + QLatin1Char(';') + kBlank;
}

bool isPlaceholder(QChar ch)
{
    return QStringLiteral("#9?A&C").contains(ch);
}
} // namespace

MaskedDateEdit::MaskedDateEdit(QWidget *parent) : QLineEdit(parent)
{
    setMask(QString::fromLatin1(DateMask));
}

QString MaskedDateEdit::Mask() const
{
    return m_mask;
}

void MaskedDateEdit::setMask(const QString &mask)
{
    m_mask = mask;
    setInputMask(toQtMask(mask));
}

QString MaskedDateEdit::Text() const
{
    if (m_mask.isEmpty())
        return QLineEdit::text();
    // The shown text has "_" in every place not typed; the places are the mask's
    // placeholders (case signs take no place).
    const QString shown = displayText();
    QString out = shown;
    int pos = 0;
    for (QChar ch : m_mask) {
        if (ch == QLatin1Char('>') || ch == QLatin1Char('<'))
            continue;
        if (pos >= out.size())
            break;
        if (isPlaceholder(ch) && out[pos] == kBlank)
            out[pos] = QLatin1Char(' ');
        ++pos;
    }
    return out;
}

void MaskedDateEdit::setText(const QString &text)
{
    if (m_mask.isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    QString t = text;
    bool blank = true;
    int pos = 0;
    for (QChar ch : m_mask) {
        if (ch == QLatin1Char('>') || ch == QLatin1Char('<'))
            continue;
        if (pos < t.size() && isPlaceholder(ch) && t[pos] != QLatin1Char(' ') && t[pos] != kBlank)
            blank = false;
        ++pos;
    }
    if (t.trimmed().isEmpty() || blank) {
        QLineEdit::setText(QString());
        return;
    }
    if (m_mask == QLatin1String(DateMask)) {
        static const QRegularExpression shortDate(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})\\s*$"));
        const auto m = shortDate.match(t);
        if (m.hasMatch())
            t = QStringLiteral("%1/%2/%3").arg(m.captured(1), 2, QLatin1Char('0')).arg(m.captured(2), 2, QLatin1Char('0')).arg(m.captured(3));
    }
    QLineEdit::setText(t);
}

bool MaskedDateEdit::takesCharacter(QChar ch) const
{
    // The first place at or after the cursor (or the start of the selection); the
    // separators in between are skipped as typing skips them.
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    int pos = 0;
    for (QChar m : m_mask) {
        if (m == QLatin1Char('>') || m == QLatin1Char('<'))
            continue;
        if (pos++ < from || !isPlaceholder(m))
            continue;
        switch (m.unicode()) {
        case '#': return ch.isDigit();
        case '9': return ch.isDigit() || ch == QLatin1Char(' ');
        case '?': return ch.isLetter();
        case 'A': return ch.isLetterOrNumber();
        default: return true;
        }
    }
    return false; // past the last place
}

void MaskedDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const bool typed = !m_mask.isEmpty() && t.size() == 1 && t.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && !takesCharacter(t.at(0))) {
        event->accept(); // refused: nothing changes
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool MaskedDateEdit::isBlank() const
{
    return QLineEdit::text().remove(QRegularExpression(QStringLiteral("[/:.\\-, ]"))).isEmpty();
}

bool MaskedDateEdit::isComplete() const
{
    if (m_mask.isEmpty())
        return !QLineEdit::text().isEmpty();
    return hasAcceptableInput() && !displayText().contains(kBlank);
}

QDate MaskedDateEdit::date() const
{
    if (!isComplete())
        return {};
    return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

void MaskedDateEdit::setDate(const QDate &d)
{
    setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

} // namespace raridi::ui
