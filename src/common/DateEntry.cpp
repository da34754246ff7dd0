/*
 * Reads the text of masked date boxes, checks it against a year held in the data file and fills in
 * the parts left blank. The box routines first turn the box into text with maskedText, so the
 * blank character of its mask no longer matters to the checks after it. finYearRefusal finds the
 * words of a refusal without showing them, and IsDateOutsideFinYear shows them. The limits are
 * read at each call, except that IsDateInCompanyYear also leaves the Company dates in the shared
 * app state.
 */
#include "common/DateEntry.h"

#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"

#include <QLineEdit>

namespace raridi::common {

namespace {

// A Qt input mask may end in ";" and its blank character: "99/99/9999;_" gives '_'. Without that
// ending, or with nothing after the ";", Qt's own default holds, a space.
QChar blankCharOf(const QLineEdit *box)
{
    const QString mask = box->inputMask();
    const qsizetype semi = mask.lastIndexOf(QLatin1Char(';'));
    return semi >= 0 && semi + 1 < mask.size() ? mask.at(semi + 1) : QLatin1Char(' ');
}

QString withoutBlanks(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('_'));
    return t;
}

// The slashes do not count as typing: "__/__/____", "//" and "" are all empty, while "1_/__/____"
// is not.
bool isEmptyDate(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t == QLatin1String(kEmptyDateText) || withoutBlanks(t).remove(QLatin1Char('/')).isEmpty();
}

// Blanks are dropped before the parsing, so "1_/03/2024" is tried as "1/03/2024". Nothing is
// answered both for no text and for text that is no date; callers that must tell these apart ask
// isEmptyDate or IsMaskedBoxBlank first.
std::optional<Date> dateOf(const QString &text)
{
    const QString t = withoutBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    return Date::tryParse(t);
}

// One part of a masked date (characters from..from+len-1), blanks removed, as a
// number; 0 when blank or not a number.
int partOf(const QString &text, int from, int len)
{
    bool ok = false;
    const int v = withoutBlanks(text.mid(from, len)).toInt(&ok);
    return ok && v > 0 ? v : 0;
}

} // namespace

QString maskedText(const QLineEdit *box)
{
    if (!box)
        return {};
    if (auto *masked = qobject_cast<const ui::MaskedDateEdit *>(box))
        return masked->Text();
    if (box->inputMask().isEmpty())
        return box->text();
    QString t = box->displayText();
    const QChar blank = blankCharOf(box);
    // The shown text bears the mask's blank character; spaces in its place keep each part at its
    // position, which completeMaskedDate counts on.
    if (blank != QLatin1Char(' '))
        t.replace(blank, QLatin1Char(' '));
    return t;
}

std::optional<FinancialYear> readFinancialYear(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
    if (rs.next())
        return FinancialYear{rs.date(0), rs.date(1)};
    return std::nullopt;
}

QString finYearRefusal(const QString &dateText, db::Connection &cnn)
{
    if (isEmptyDate(dateText))
        return {};
    const auto d = dateOf(dateText);
    if (!d)
        return QStringLiteral("Not A Valid date ???");
    const auto year = readFinancialYear(cnn);
    // Without a row both limits are null dates, which the test below refuses. The first and the
    // last day themselves are inside the year.
    const Date first = year ? year->first : Date();
    const Date last = year ? year->last : Date();
    // Without a year (or with a limit missing) no date can be placed in it.
    if (first.isNull() || last.isNull() || *d < first || *d > last)
        return QStringLiteral("Date Must Be Between ") + first.toString() + QStringLiteral(" And ")
            + last.toString() + QStringLiteral(" ???");
    return {};
}

bool IsDateOutsideFinYear(const QString &dateText, db::Connection &cnn)
{
    QString refusal;
    try {
        refusal = finYearRefusal(dateText, cnn);
    } catch (const db::Error &e) {
        // The year could not be read: that is said, and the date is not refused for it
        // (the save reads the year again and refuses nothing it could not read either).
        ui::tellDataNotRead(ui::readFailureReason(e));
        return false;
    }
    if (refusal.isEmpty())
        return false;
    ui::Msg::information(refusal);
    return true;
}

bool IsDateOutsideFinYear(QLineEdit *box, db::Connection &cnn)
{
    return IsDateOutsideFinYear(maskedText(box), cnn);
}

bool IsMaskedBoxBlank(const QLineEdit *box, int mode)
{
    if (!box)
        return true;
    const QString dateMask = QString::fromLatin1(ui::MaskedDateEdit::DateMask);
    if (auto *masked = qobject_cast<const ui::MaskedDateEdit *>(box)) {
        // The text that an untouched box of that mask shows.
        ui::MaskedDateEdit probe;
        // A probe box given the same mask shows what an untouched box would, so the comparison
        // follows the widget's own way of drawing blanks. A box with another mask than `mode`
        // names does not match it.
        probe.setMask(mode == 1 ? QStringLiteral("##:## >??") : dateMask);
        return masked->Text() == probe.Text();
    }
    // The empty text of the same mask, with the box's own blank character.
    QLineEdit probe;
    const QString mask = mode == 1 ? QStringLiteral("99:99 >aa") : QStringLiteral("99/99/9999");
    // The probe must have the box's own blank character: otherwise an untouched "__/__/____" would
    // differ from "  /  /    " and count as filled.
    probe.setInputMask(mask + QLatin1Char(';') + blankCharOf(box));
    const QString shown = box->inputMask().isEmpty() ? box->text() : box->displayText();
    return shown == probe.displayText();
}

bool IsDateInCompanyYear(QLineEdit *box, int mode, db::Connection &cnn)
{
    if (IsMaskedBoxBlank(box, 0))
        return true;
    const auto d = dateOf(maskedText(box));
    if (!d) {
        ui::Msg::information(QStringLiteral("Not A Valid Date ???"));
        return false;
    }
    // Modes other than 1 end here: the date need only be valid, and neither the Company table nor
    // the app state is touched.
    if (mode != 1)
        return true;
    try {
        auto rs = cnn.query(QStringLiteral("SELECT YearFrom, Yearto FROM Company"));
        if (!rs.next())
            return true;
        const Date from = rs.date(0), to = rs.date(1);
        // The app state takes each limit that is there before the date is judged, so a refused
        // date leaves them set too. A missing limit leaves its old value and does not bound the
        // date on that side.
        if (!from.isNull())
            app().fromDate = from;
        if (!to.isNull())
            app().toDate = to;
        if ((!from.isNull() && *d < from) || (!to.isNull() && *d > to)) {
            ui::Msg::information(QStringLiteral("                  PLEASE !!!\rDate In Range of Financial Year."));
            return false;
        }
    } catch (const db::Error &) {
        // No Company table: every valid date passes.
    }
    return true;
}

// The parts are taken by position: day at 0, month at 3, year at 6. For example "31/02/24" becomes
// year 2024, then 1 February, then 30 days on: "02/03/2024". Month 13 of 2024 is January 2025 in
// the same way.
QString completeMaskedDate(const QString &dateText, const Date &reference)
{
    if (isEmptyDate(dateText))
        return dateText;
    QString t = dateText;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    int day = partOf(t, 0, 2), month = partOf(t, 3, 2), year = partOf(t, 6, 4);
    // The count of digits decides, not the value: "24" is widened to 2024 and "30" to 1930, but
    // "0024" has four digits and stays year 24.
    const QString yearDigits = withoutBlanks(t.mid(6, 4));
    if (year > 0 && yearDigits.size() <= 2)
        year += year >= 30 ? 1900 : 2000;
    const Date ref = reference.isNull() ? Date::today() : reference;
    if (day == 0)
        day = ref.day();
    if (month == 0)
        month = ref.month();
    if (year == 0)
        year = ref.year();
    // Day and month beyond their range carry on, as the calendar does.
    const QDate built = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return Date(built).toString();
}

void CompleteMaskedDate(QLineEdit *box, const QLineEdit *referenceBox, int mode)
{
    if (!box)
        return;
    const QString text = maskedText(box);
    if (isEmptyDate(text))
        return;
    Date reference = Date::today();
    if (mode == 1 && referenceBox) {
        // A reference box that is blank or holds no valid date leaves today as the reference.
        if (auto d = dateOf(maskedText(referenceBox)))
            reference = *d;
    }
    const QString completed = completeMaskedDate(text, reference);
    if (auto *masked = qobject_cast<ui::MaskedDateEdit *>(box))
        masked->setText(completed);
    else
        box->setText(completed);
}

QString GetFinancialYearText(db::Connection &cnn)
{
    const auto year = readFinancialYear(cnn);
    if (!year || year->first.isNull())
        return {};
    // A start on 01/01/2009 gives "2008 - 2009", as does one on 01/04/2008: a year that starts in
    // January to March is counted with the April before it.
    const int month = year->first.month();
    const int y = year->first.year();
    return month <= 3 ? QStringLiteral("%1 - %2").arg(y - 1).arg(y) : QStringLiteral("%1 - %2").arg(y).arg(y + 1);
}

} // namespace raridi::common
