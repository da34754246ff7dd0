#include "helpers/calfmt/plugin/Class1.h"

#include "common/AmountInWords.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <cmath>
#include <optional>

namespace raridi::calfmt {

namespace {

const QString kTitle = QStringLiteral("calfmt");

// The text of a line edit as it shows: with an input mask, blanks where nothing was
// typed ("  /  /    " for an empty date box).
QString shownText(const QLineEdit *box)
{
    const QString mask = box->inputMask();
    if (mask.isEmpty())
        return box->text();
    QChar blank = QLatin1Char(' ');
    const qsizetype semi = mask.lastIndexOf(QLatin1Char(';'));
    if (semi >= 0 && semi + 1 < mask.size())
        blank = mask.at(semi + 1);
    QString t = box->displayText();
    if (blank != QLatin1Char(' '))
        t.replace(blank, QLatin1Char(' '));
    return t;
}

// The text of a control; false when it has none that can be read.
bool readText(const QObject *o, QString *out)
{
    if (!o)
        return false;
    if (auto *box = qobject_cast<const QLineEdit *>(o)) {
        *out = shownText(box);
        return true;
    }
    if (auto *combo = qobject_cast<const QComboBox *>(o)) {
        *out = combo->lineEdit() ? shownText(combo->lineEdit()) : combo->currentText();
        return true;
    }
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(o)) {
        *out = spin->text();
        return true;
    }
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(o)) {
        *out = edit->toPlainText();
        return true;
    }
    if (auto *edit = qobject_cast<const QTextEdit *>(o)) {
        *out = edit->toPlainText();
        return true;
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(o)) {
        *out = button->text();
        return true;
    }
    if (auto *label = qobject_cast<const QLabel *>(o)) {
        *out = label->text();
        return true;
    }
    const QVariant v = o->property("text");
    if (v.isValid() && v.canConvert<QString>()) {
        *out = v.toString();
        return true;
    }
    return false;
}

// A field of a recordset row by its name, in any letter case.
QVariant rowField(const QVariantMap &row, const QString &name)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// A date as a database row holds it: a date value, ISO text, or text as typed.
std::optional<Date> asDate(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().isValid() ? std::optional<Date>(Date(v.toDate())) : std::nullopt;
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional<Date>(Date(v.toDateTime().date())) : std::nullopt;
    const QString text = v.toString().trimmed();
    try {
        const Date iso = Date::fromIso(text);
        if (!iso.isNull())
            return iso;
    } catch (const ParseError &) {
    }
    return Date::tryParse(text);
}

// Queues a Tab (or Shift+Tab) for whichever control has the focus when the queue is
// worked off, after the caller's key handler has returned.
void queueTab(bool backwards)
{
    if (!qApp)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [backwards] {
            QWidget *w = QApplication::focusWidget();
            if (!w)
                return;
            const int key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
            const Qt::KeyboardModifiers mods = backwards ? Qt::ShiftModifier : Qt::NoModifier;
            QKeyEvent press(QEvent::KeyPress, key, mods);
            QApplication::sendEvent(w, &press);
            if (QWidget *now = QApplication::focusWidget()) {
                QKeyEvent release(QEvent::KeyRelease, key, mods);
                QApplication::sendEvent(now, &release);
            }
        },
        Qt::QueuedConnection);
}

// A plain name of a database or schema: letters, digits and '_', not starting with a
// digit. Anything else never reaches a statement.
bool isPlainName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// A text that is wholly a decimal number, blanks around it allowed.
std::optional<double> wholeNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

struct AccountTable {
    const char *table;
    const char *field;
    const char *message;
};

// Where an account may still be in use, in the order searched.
constexpr std::array<AccountTable, 25> kAccountTables{{
    {"sale", "pcode", "Record Exist In Sale !!! Can Not Delete."},
    {"transferout", "pcode", "Record Exist In Transfer Out !!! Can Not Delete."},
    {"replaceout", "pcode", "Record Exist In Replacement Out !!! Can Not Delete."},
    {"sample", "pcode", "Record Exist In Sale !!! Can Not Delete."},
    {"debit", "pcode", "Record Exist In Return To Supplier !!! Can Not Delete."},
    {"breakage", "pcode", "Record Exist In Breakage !!! Can Not Delete."},
    {"pack", "pcode", "Record Exist In Packing Slip / Challan !!! Can Not Delete."},
    {"purchase", "pcode", "Record Exist In Purcahse !!! Can Not Delete."},
    {"transferin", "pcode", "Record Exist In Transfer In !!! Can Not Delete."},
    {"replacein", "pcode", "Record Exist In Replacement In !!! Can Not Delete."},
    {"credit", "pcode", "Record Exist In Credit !!! Can Not Delete."},
    {"challan", "pcode", "Record Exist In Challan !!! Can Not Delete."},
    {"companyorder", "pcode", "Record Exist In Order Form !!! Can Not Delete."},
    {"companyscheme", "pcode", "Record Exist In Scheme Circular !!! Can Not Delete."},
    {"[order]", "pcode", "Record Exist In Breakage !!! Can Not Delete."},
    {"inventory", "pcode", "Record Exist In Inventory !!! Can Not Delete."},
    {"moneydetail", "pcode", "Record Exist In Money Receipt !!! Can Not Delete."},
    {"voucherdetail", "pcode", "Record Exist In Voucher !!! Can Not Delete."},
    {"journaldetail", "pcode", "Record Exist In Journal !!! Can Not Delete."},
    {"meeting", "pcode", "Record Exist In Meeting !!! Can Not Delete."},
    {"partyshare", "pcode", "Record Exist In Party Sharing !!! Can Not Delete."},
    {"wholesale", "pcode", "Record Exist In Whole Sale !!! Can Not Delete."},
    {"taxplan", "account", "Record Exist In Tax Plan !!! Can Not Delete."},
    {"discount", "partycode", "Record Exist In Discount !!! Can Not Delete."},
    {"partysharedetail", "partycode", "Record Exist In Party Share !!! Can Not Delete."},
}};

// An account number as a whole number, from a number or a text that is one.
std::optional<qint64> accountNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    double d = 0;
    if (v.metaType().id() == QMetaType::QString) {
        const auto n = wholeNumber(v.toString());
        if (!n)
            return std::nullopt;
        d = *n;
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

} // namespace

void Class1::message(const QString &text)
{
    if (host_.message)
        host_.message(text, kTitle);
}

void Class1::TextSelect(QWidget *target)
{
    if (auto *box = qobject_cast<QLineEdit *>(target)) {
        const qsizetype n = shownText(box).size();
        if (n > 0)
            box->setSelection(0, int(n));
    } else if (auto *combo = qobject_cast<QComboBox *>(target)) {
        if (QLineEdit *box = combo->lineEdit()) {
            const qsizetype n = box->text().size();
            if (n > 0)
                box->setSelection(0, int(n));
        }
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(target)) {
        if (!spin->text().isEmpty())
            spin->selectAll();
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(target)) {
        if (!edit->toPlainText().isEmpty())
            edit->selectAll();
    } else if (auto *edit = qobject_cast<QTextEdit *>(target)) {
        if (!edit->toPlainText().isEmpty())
            edit->selectAll();
    }
}

QString Class1::DateFormat(QWidget *target)
{
    QString text;
    if (!readText(target, &text))
        return {};
    const auto d = Date::tryParse(text);
    return d ? d->toString() : QString();
}

QVariant Class1::CREV(const QVariant &target)
{
    QString text;
    if (target.metaType().id() == QMetaType::QObjectStar) {
        if (!readText(target.value<QObject *>(), &text))
            return {};
    } else if (target.canConvert<QString>()) {
        text = target.toString();
    } else {
        return {};
    }
    if (text.isEmpty())
        return {};
    qsizetype start = text.size();
    while (start > 0 && text.at(start - 1) >= QLatin1Char('0') && text.at(start - 1) <= QLatin1Char('9'))
        --start;
    return QVariant(db::val(QStringView(text).mid(start)));
}

QString Class1::RupeesInWords(double &c)
{
    if (std::isnan(c))
        return {};
    c = std::floor(c);
    // Beyond 64-bit paise there is nothing to word.
    if (!(c > 0) || c >= 9.0e16)
        return {};
    return wholeRupeesInWords(QString::number(qint64(c)));
}

// The words of a whole number written as digits (no sign, no leading zero), group by
// group from the left: the number of digits still to be written decides the group.
// Lakhs always take " Lakhs", even a single lakh; the thousands take " Thousands"
// when their group has two digits (amounts of five digits and more) and " Thousand"
// only in four-digit amounts; the hundreds take " Hundred" whatever their count; a
// group of zeros writes nothing. Amounts of more than nine digits word the digits
// before the last seven as a number of crores.
QString Class1::wholeRupeesInWords(const QString &digits)
{
    const auto digit = [&digits](int i) { return digits.at(i).digitValue(); };
    const auto pair = [&digits](int i) { return digits.mid(i, 2).toInt(); };
    // The words of a group of two digits: the number itself up to 19, else its tens
    // and its unit.
    const auto pairWords = [this](int v) {
        if (v <= 0)
            return QString();
        if (v <= 19)
            return conv(v);
        return conv(v / 10 * 10) + conv(v % 10);
    };
    QString words;
    int i = 0;
    int left = int(digits.size());
    if (left > 9) {
        words += wholeRupeesInWords(digits.left(left - 7)) + QStringLiteral(" Crores");
        i = left - 7;
        left = 7;
    }
    if (left == 9) {
        words += pairWords(pair(i)) + QStringLiteral(" Crores");
        i += 2;
        left = 7;
    }
    if (left == 8) {
        words += conv(digit(i)) + QStringLiteral(" Crore");
        i += 1;
        left = 7;
    }
    if (left == 7) {
        if (const int v = pair(i))
            words += pairWords(v) + QStringLiteral(" Lakhs");
        i += 2;
        left = 5;
    }
    if (left == 6) {
        if (const int d = digit(i))
            words += conv(d) + QStringLiteral(" Lakhs");
        i += 1;
        left = 5;
    }
    if (left == 5) {
        if (const int v = pair(i))
            words += pairWords(v) + QStringLiteral(" Thousands");
        i += 2;
        left = 3;
    }
    if (left == 4) {
        if (const int d = digit(i))
            words += conv(d) + QStringLiteral(" Thousand");
        i += 1;
        left = 3;
    }
    if (left == 3) {
        if (const int d = digit(i))
            words += conv(d) + QStringLiteral(" Hundred");
        i += 1;
        left = 2;
    }
    if (left == 2)
        words += pairWords(pair(i));
    else if (left == 1)
        words += conv(digit(i));
    return words;
}

QString Class1::conv(int f)
{
    if ((f >= 1 && f <= 20) || (f >= 30 && f <= 90 && f % 10 == 0))
        return common::TwoDigitWords(qint64(f));
    return {};
}

int Class1::checkFinancialYear(QWidget *target, const QVariantMap *row, int marginDays, const QString &line2)
{
    QString text;
    bool inside = false;
    if (target && row && readText(target, &text)) {
        const auto d = Date::tryParse(text);
        const auto from = asDate(rowField(*row, QStringLiteral("yearfrom")));
        const auto to = asDate(rowField(*row, QStringLiteral("yearto")));
        if (d && from && to)
            inside = !(*d < from->addDays(-marginDays)) && !(*d > to->addDays(marginDays));
    }
    if (inside)
        return 0;
    message(QStringLiteral("               PLEASE !!!\r") + line2);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    return 1;
}

int Class1::DateCheck(QWidget *target, const QVariantMap *Mytable1000)
{
    return checkFinancialYear(target, Mytable1000, 0, QStringLiteral("Date In Range Of Financial Year."));
}

int Class1::DateCheckExtra(QWidget *target, const QVariantMap *Mytable1000)
{
    return checkFinancialYear(target, Mytable1000, 30, QStringLiteral("Date Beyond Range Of Financial Year."));
}

void Class1::ExportToExcel(GridSnapshot &tar)
{
    const auto text = [&tar](int r, int c) -> QString {
        if (r < 0 || c < 0 || size_t(r) >= tar.texts.size() || c >= tar.texts[size_t(r)].size())
            return {};
        return tar.texts[size_t(r)].at(c);
    };

    // Rows: the selection when several rows are selected (none when it runs upwards),
    // otherwise every data row.
    std::vector<int> rows;
    if (tar.row == tar.rowSel) {
        for (int r = 1; r < tar.rows; ++r)
            rows.push_back(r);
    } else {
        for (int r = tar.row; r <= tar.rowSel && r < tar.rows; ++r)
            if (r >= 0)
                rows.push_back(r);
    }

    // Columns: the fixed ones, then those marked red in row 1; with none marked, every
    // column once.
    std::vector<int> cols;
    for (int c = 0; c < tar.fixedCols && c < tar.cols; ++c)
        cols.push_back(c);
    bool marked = false;
    for (int c = 0; c < tar.cols; ++c) {
        if (size_t(c) < tar.markedRed.size() && tar.markedRed[size_t(c)]) {
            cols.push_back(c);
            marked = true;
        }
    }
    if (!marked)
        for (int c = tar.fixedCols > 0 ? tar.fixedCols : 0; c < tar.cols; ++c)
            cols.push_back(c);

    std::vector<QStringList> sheet;
    QStringList headings;
    for (int c : cols)
        headings << text(0, c);
    sheet.push_back(headings);
    for (int r : rows) {
        QStringList line;
        for (int c : cols)
            line << text(r, c);
        sheet.push_back(line);
    }
    if (host_.writeWorkbook)
        host_.writeWorkbook(sheet, tar.title);

    // The grid is left on the heading of the last column written.
    if (!cols.empty()) {
        tar.row = 0;
        tar.col = cols.back();
        tar.rowSel = 0;
    }
}

bool Class1::IsMaskDateBlank(QWidget *target)
{
    QString text;
    if (!readText(target, &text))
        return false;
    const QString t = text.trimmed();
    return t.size() == 4 && !(db::val(QStringView(t).mid(1, 2)) > 0);
}

bool Class1::IsMaskDateBlankExp(QWidget *target)
{
    QString text;
    if (!readText(target, &text))
        return false;
    return text.trimmed().size() == 1;
}

int Class1::FindAccountP(QVariant &Pno, const RowCounter &Db, const QString &FILE)
{
    const auto account = accountNumber(Pno);
    if (account)
        Pno = QString::number(*account);
    const QString file = FILE.trimmed();
    const bool fileOk = file.isEmpty() || isPlainName(file);
    const QString prefix = file.isEmpty() ? QString() : file + QLatin1Char('.');

    for (size_t i = 0; i < kAccountTables.size(); ++i) {
        const AccountTable &t = kAccountTables[i];
        qint64 found = -1;
        if (account && fileOk && Db) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1%2 WHERE %3 = ?")
                                    .arg(prefix, QLatin1String(t.table), QLatin1String(t.field));
            found = Db(sql, *account);
        }
        // A first table that cannot be searched keeps the account: better refuse a
        // deletion than lose the documents behind it. Later ones are passed over.
        if (found < 0 && i == 0) {
            message(QLatin1String(t.message));
            return 1;
        }
        if (found >= 1) {
            message(QLatin1String(t.message));
            return 1;
        }
    }
    return 0;
}

void Class1::KeyF(int &k)
{
    if (k == 13)
        queueTab(false);
}

void Class1::KeyB(int &k)
{
    if (k == 38)
        queueTab(true);
}

bool Class1::NumericCheck(QWidget *target, double Num1, double Num2)
{
    QString text;
    if (!readText(target, &text))
        return true;
    if (const auto v = wholeNumber(text))
        return *v < Num1 || *v > Num2;
    return !text.trimmed().isEmpty();
}

void Class1::DateClear(QWidget *target)
{
    if (auto *box = qobject_cast<QLineEdit *>(target))
        box->clear(); // a masked box keeps its mask and shows it empty
}

QVariant Class1::ComboSelect(QWidget *target)
{
    QString text;
    if (!readText(target, &text) || text.isEmpty())
        return {};
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    return QVariant(db::val(QStringView(text).mid(blank + 1)));
}

} // namespace raridi::calfmt
