/*
 * Turns the text of invoice boxes into checked figures and works out an invoice's totals. Serial
 * text goes through leadingText, whose result leadingNumber converts and serialOf cuts to a whole
 * number, while line figures are read strictly by the amount and quantity readers. The two check
 * functions stop at the first failure, so the order of their tests decides which message and focus
 * the user gets; an empty optional means that the tests passed. No state is kept between calls,
 * and the connection is handed on to the financial year check.
 */
#include "stock/purchase/InvoiceCore.h"

#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "stock/NetRate.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <cmath>

namespace raridi::stock {

namespace {

// The leading number's text: sign, digits and at most one point ("" when none).
QString leadingText(const QString &text)
{
    const QString t = text.trimmed();
    QString out;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        out += t[i++];
    bool point = false;
    bool digit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            out += c;
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
    }
    // This test comes before the tidying below, so that "-" or "." gives an empty text and not a
    // lone sign.
    if (!digit)
        return QString();
    // "12." becomes "12" here, and the next step turns ".5" into "0.5" and "-.5" into "-0.5".
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1String("-.")) || out.startsWith(QLatin1String("+.")))
        out.insert(out.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return out;
}

} // namespace

double leadingNumber(const QString &text)
{
    const QString t = leadingText(text);
    return t.isEmpty() ? 0.0 : t.toDouble();
}

std::optional<LineFigureRefusal> checkLineFigures(const LineFigures &f, const QString &rateMessage,
                                                  const QString &qtyMessage)
{
    using R = LineFigureRefusal;
    if (f.rate.trimmed().isEmpty() || !common::readAmount(f.rate))
        return R{R::Rate, rateMessage};
    const auto qty = common::readQuantity(f.qty);
    if (f.qty.trimmed().isEmpty() || !qty || *qty <= 0)
        return R{R::Qty, qtyMessage};
    QString why;
    for (const QString *m : {&f.mrp, &f.amount}) {
        const auto value = common::readAmount(*m, &why);
        if (!value)
            return R{R::Rate, why};
        // Nil may stand (goods given free), a negative or a too large figure not.
        why = common::amountRefusal(*value, true);
        // An empty text from amountRefusal means that the value is accepted.
        if (!why.isEmpty())
            return R{R::Rate, why};
    }
    for (const QString *p : {&f.taxPercent, &f.discPercent})
        if (!common::readQuantity(*p, &why))
            return R{R::Rate, why};
    return std::nullopt;
}

qint64 serialOf(const QString &text)
{
    // floor goes down, not toward zero: "12.7" gives 12 but "-0.5" gives -1, which callers testing
    // for a serial of 0 or less still refuse.
    return qint64(std::floor(leadingNumber(text)));
}

InvoiceTotals computeInvoiceTotals(const InvoiceCharges &c)
{
    InvoiceTotals t;
    t.gross = c.total + c.productTax + c.freight + c.otherAdj - c.productDiscount - c.cashDiscount;
    // With a total of 1000.00, tax 50.00, freight 20.75 and a product discount of 30.00, gross is
    // 1040.75, payable 1040.00 and roundoff 0.75. Payable plus roundoff gives gross again.
    t.payable = Money::fromRupees(t.gross.rupees());
    t.roundoff = t.gross - t.payable;
    return t;
}

Money cashDiscountOf(Money base, double percent)
{
    return percentOf(base, percent);
}

bool setBoxText(QLineEdit *box, const QString &text)
{
    if (!box || box->text() == text)
        return false;
    box->setText(text);
    return true;
}

std::optional<HeaderRefusal> checkInvoiceHeader(const QString &serial, const QString &dateText,
                                                const QString &partyName, const QString &partyMessage,
                                                db::Connection &cnn)
{
    if (serial.trimmed().isEmpty())
        return HeaderRefusal{QStringLiteral("Please Enter Serial No. ???"), HeaderField::Serial};
    // A fraction is refused with the same words as zero, so "12.5" stops here and serialOf has
    // nothing to cut off, while "12abc" passes as 12.
    if (leadingNumber(serial) <= 0 || leadingNumber(serial) != std::floor(leadingNumber(serial)))
        return HeaderRefusal{QStringLiteral("Purchase Serial No. Cannot be Zero !!!"), HeaderField::Serial};
    if (Date::isBlankMask(dateText))
        return HeaderRefusal{QStringLiteral("Please Enter Serial Date ???"), HeaderField::Date};
    if (const QString why = common::finYearRefusal(dateText, cnn); !why.isEmpty())
        return HeaderRefusal{why, HeaderField::Date};
    if (partyName.trimmed().isEmpty())
        return HeaderRefusal{partyMessage, HeaderField::Party};
    return std::nullopt;
}

bool isTakeBackRow(const ui::FlexGrid *grid, int row, int productCol)
{
    if (!grid || row < 1 || row >= grid->Rows())
        return false;
    return !(grid->TextMatrix(row, 0).trimmed().isEmpty() && grid->TextMatrix(row, productCol).trimmed().isEmpty());
}

} // namespace raridi::stock
