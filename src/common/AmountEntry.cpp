/*
 * Turns the text of entry boxes into figures and words the reasons for refusing them. The read
 * functions work on plain text and answer an empty optional, with the reason in *why, when they
 * refuse; the shown functions wrap them and turn a refusal into zero. On top of these,
 * amountOfBox, countOfBox and marksOfBox go through figureOfBox, which shows the message and moves
 * the focus, while acceptBox only shows it and answers false. amountRefusal and
 * documentDateRefusal touch no box and just return a text.
 */
#include "common/AmountEntry.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "db/Connection.h"
#include "ui/Msg.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace raridi::common {

std::optional<Money> readAmount(const QString &text, QString *why)
{
    // Blank is answered before the parser sees it, so an empty box is a success with 0.00; whether
    // zero will do is a separate question, put to amountRefusal.
    if (text.trimmed().isEmpty())
        return Money();
    try {
        const Money m = Money::parse(text);
        // Both limits are inclusive: 9999999999.99 passes and 10000000000.00 is refused, and the
        // same holds below zero.
        if (m > kLargestAmount || m < -kLargestAmount) {
            if (why)
                *why = QStringLiteral("The amount \"%1\" is too large.").arg(text.trimmed());
            return std::nullopt;
        }
        return m;
    } catch (const ParseError &e) {
        if (why)
            *why = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

Money shownAmount(const QString &text)
{
    return readAmount(text).value_or(Money());
}

std::optional<double> readQuantity(const QString &text, QString *why)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // Both digit runs are optional, so that "5." and ".5" match; a lone sign or point matches too,
    // and is refused below because both captures are then empty.
    static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?$"));
    const auto m = form.match(t);
    const QString whole = m.hasMatch() ? m.captured(1) : QString();
    const QString decimals = m.hasMatch() ? m.captured(2) : QString();
    // "-.5" has no whole digits but one decimal and passes; "1.2345" has four decimals and is
    // refused.
    if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty()) || decimals.size() > kQuantityDecimals ||
        whole.size() > 9) {
        if (why)
            *why = QStringLiteral("\"%1\" is not a valid quantity.").arg(t);
        return std::nullopt;
    }
    return t.toDouble();
}

double shownQuantity(const QString &text)
{
    return readQuantity(text).value_or(0.0);
}

std::optional<qint64> readCount(const QString &text, QString *why)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression form(QStringLiteral("^[0-9]+$"));
    if (!form.match(t).hasMatch()) {
        if (why)
            *why = QStringLiteral("\"%1\" is not a whole number.").arg(t);
        return std::nullopt;
    }
    // Leading zeros are dropped before the length is judged, so "0000000012" counts as two digits
    // and reads as 12. The loop leaves the last digit, so "000" becomes "0".
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > kCountDigits) {
        if (why)
            *why = QStringLiteral("The number \"%1\" is too large.").arg(t);
        return std::nullopt;
    }
    return digits.toLongLong();
}

qint64 shownCount(const QString &text)
{
    return readCount(text).value_or(0);
}

std::optional<double> readMarks(const QString &text, QString *why, bool allowNegative)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    static const QRegularExpression form(QStringLiteral("^(-?)([0-9]*)(?:\\.([0-9]*))?$"));
    const auto m = form.match(t);
    const bool negative = m.hasMatch() && !m.captured(1).isEmpty();
    const QString whole = m.hasMatch() ? m.captured(2) : QString();
    const QString decimals = m.hasMatch() ? m.captured(3) : QString();
    // The sign is judged on the text and not on the value, so "-0" is refused as well unless
    // allowNegative is set.
    if (!m.hasMatch() || (negative && !allowNegative) || (whole.isEmpty() && decimals.isEmpty())
        || decimals.size() > kMarksDecimals || whole.size() > kMarksDigits) {
        if (why)
            *why = QStringLiteral("\"%1\" is not a valid number.").arg(t);
        return std::nullopt;
    }
    return t.toDouble();
}

QString boxRefusal(const QString &caption, const QString &why)
{
    const QString name = caption.trimmed();
    // Both values go in with one arg call, so a "%1" or "%2" that the clerk typed and that is
    // quoted in the reason is not taken for a placeholder.
    return name.isEmpty() ? why : QStringLiteral("%1: %2").arg(name, why);
}

namespace {

template <typename Reader>
auto figureOfBox(QLineEdit *box, const QString &caption, Reader read) -> decltype(read(QString(), nullptr))
{
    QString why;
    // A null box is read as blank text, which the readers answer with zero, so it gives a figure
    // and no message.
    auto figure = read(box ? box->text() : QString(), &why);
    if (!figure) {
        ui::Msg::information(boxRefusal(caption, why));
        if (box)
            box->setFocus(Qt::OtherFocusReason);
    }
    return figure;
}

} // namespace

std::optional<Money> amountOfBox(QLineEdit *box, const QString &caption, bool allowNegative)
{
    return figureOfBox(box, caption, [allowNegative](const QString &t, QString *why) -> std::optional<Money> {
        const auto m = readAmount(t, why);
        // readAmount has already enforced the size limit, so for a figure below zero amountRefusal
        // can only reach its negative message here.
        if (m && !allowNegative && m->isNegative()) {
            if (why)
                *why = amountRefusal(*m, true, false);
            return std::nullopt;
        }
        return m;
    });
}

std::optional<qint64> countOfBox(QLineEdit *box, const QString &caption)
{
    return figureOfBox(box, caption, [](const QString &t, QString *why) { return readCount(t, why); });
}

std::optional<double> marksOfBox(QLineEdit *box, const QString &caption, bool allowNegative)
{
    return figureOfBox(box, caption,
                       [allowNegative](const QString &t, QString *why) { return readMarks(t, why, allowNegative); });
}

namespace {

bool acceptBox(QLineEdit *box, const QString &caption, const QString &message, bool amount)
{
    if (!box)
        return true;
    QString why;
    if (amount) {
        if (auto m = readAmount(box->text(), &why)) {
            // A blank box stays blank instead of turning into "0.00". The text is set only when it
            // differs, since setText moves the cursor and clears the undo history.
            if (!box->text().trimmed().isEmpty() && box->text() != m->toString())
                box->setText(m->toString());
            return true;
        }
    } else if (readQuantity(box->text(), &why)) {
        if (box->text() != box->text().trimmed())
            box->setText(box->text().trimmed());
        return true;
    }
    ui::Msg::information(boxRefusal(caption, message.isEmpty() ? why : message));
    return false;
}

} // namespace

bool acceptAmountBox(QLineEdit *box, const QString &caption, const QString &message)
{
    return acceptBox(box, caption, message, true);
}

bool acceptQuantityBox(QLineEdit *box, const QString &caption, const QString &message)
{
    return acceptBox(box, caption, message, false);
}

bool acceptNamedAmountBox(QLineEdit *box, const QString &caption, bool allowNegative)
{
    if (!box)
        return true;
    const auto m = amountOfBox(box, caption, allowNegative);
    // A refusal needs nothing more here, for amountOfBox has then shown the message and set the
    // focus.
    if (m && !box->text().trimmed().isEmpty() && box->text() != m->toString())
        box->setText(m->toString());
    return m.has_value();
}

QString amountRefusal(Money amount, bool allowZero, bool allowNegative)
{
    // The size is tested first, so a huge negative amount gets the "More Than" message even where
    // negative amounts are not allowed.
    if (amount > kLargestAmount || amount < -kLargestAmount)
        return QStringLiteral("Amount Cannot Be More Than %1 ???").arg(kLargestAmount.toString());
    if (amount.isNegative() && !allowNegative)
        return QStringLiteral("Amount Cannot Be Negative ???");
    if (amount.isZero() && !allowZero)
        return QStringLiteral("Amount Cannot Be Zero ???");
    return {};
}

QString documentDateRefusal(const Date &date, db::Connection &cnn)
{
    if (date.isNull())
        return QStringLiteral("Please Enter Date ???");
    return finYearRefusal(date.toString(), cnn);
}

} // namespace raridi::common
