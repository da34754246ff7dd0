/*
 * Judges whether the receipts of another data file can be taken into the open one, and puts each
 * refusal in words for the clerk. The small refusal functions look at the file and its tables;
 * checkImportedReceipts then reads the period's rows raw, collects pupils, bills, admission fees
 * and carried bills from both files, and gives each receipt the first fault found. Values stay
 * QVariants until wholeOf or dateOf has tested them, because SQLite lets a column hold another
 * kind of value than it declares. The statements written here are all SELECTs.
 */
#include "tools/ImportChecks.h"

#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "db/Money.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptCore.h"
#include "tools/InGroups.h"
#include "tools/ModServices.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

namespace raridi::tools {

namespace {

// The square brackets let a name that SQL would read as a keyword still stand for a table or
// column.
QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// At most 18 digits, so a match fits a qint64, whose largest value has 19. " -042 " matches;
// "4.0", "1e3" and a blank do not.
const QRegularExpression &wholeNumber()
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d{1,18}\\s*$"));
    return re;
}

// A value as the clerk is told of it: its text, shortened; "nothing" for NULL.
QString valueWords(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("nothing");
    return QLatin1Char('\'') + shortenedForWords(v.toString(), 30) + QLatin1Char('\'');
}

// A whole number of the other file (an integer, or its text), or nothing.
std::optional<qint64> wholeOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return v.toLongLong();
    case QMetaType::ULongLong:
        // Above the largest qint64 the conversion would wrap round to a negative number, so such a
        // value counts as no whole number.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return v.toLongLong();
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Double: {
        // 12.0 gives 12 and 12.5 nothing. NaN fails because it differs from its own floor,
        // infinity because of the bound, and within the bound the cast to qint64 is defined.
        const double d = v.toDouble();
        if (d != std::floor(d) || std::abs(d) > 9.0e17)
            return std::nullopt;
        return qint64(d);
    }
    default:
        break;
    }
    // Every other kind of value goes by its text, so a number stored as "12" is still 12 while
    // "twelve" is nothing.
    const QString text = v.toString();
    if (!wholeNumber().match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A date of the other file: a date, or ISO text (yyyy-mm-dd) of a real day.
std::optional<Date> dateOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? std::optional<Date>(Date(v.toDate())) : std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional<Date>(Date(v.toDateTime().date())) : std::nullopt;
    const QString text = v.toString().trimmed();
    // The pattern settles the form and fromString the calendar: 2023-02-30 matches the pattern but
    // is no real day, so it gives nothing.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!iso.match(text).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return Date(d);
}

// The columns of `table` that both files have, each with its kind here.
struct Columns {
    // The two lists run in parallel: kinds.at(i) belongs to names.at(i). Since select() lists the
    // names in the same order, the position is also the index into RawRow::values.
    QStringList names;
    QStringList kinds;
    // Letter case does not matter. A result of -1 means the two files do not share the column;
    // test for it before the column is named in a condition.
    int at(const char *name) const
    {
        for (int i = 0; i < int(names.size()); ++i)
            if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString select() const
    {
        QStringList out;
        for (const QString &n : names)
            out << ref(n);
        return out.join(QStringLiteral(", "));
    }
};

// Goes through this file's columns in their order and keeps those the other file has too, so a
// column that one file lacks is neither read nor judged. When either file lacks the table the
// result is empty, and at() then gives -1 for every name.
Columns sharedColumns(const db::Catalogue &src, const db::Catalogue &dest, const QString &table)
{
    Columns c;
    const db::TableInfo *st = src.table(table);
    const db::TableInfo *dt = dest.table(table);
    if (!st || !dt)
        return c;
    for (const db::ColumnInfo &col : dt->columns)
        if (const db::ColumnInfo *theirs = st->column(col.name)) {
            c.names << theirs->name; // (as that file names it, for the words)
            c.kinds << col.kind;
        }
    return c;
}

// A row read raw, by its columns.
struct RawRow {
    // In the order of the Columns the row was read with; at() must be given that same object, or
    // it fetches the value of another column.
    std::vector<QVariant> values;
    const QVariant &at(const Columns &c, const char *name) const
    {
        // A column not shared reads as an invalid QVariant, which wholeOf and dateOf turn into
        // nothing. It is static because the method returns a reference.
        static const QVariant none;
        const int i = c.at(name);
        return i < 0 ? none : values[std::size_t(i)];
    }
};

// The first value of `row` that does not fit its column here, in words; empty when all fit.
QString rowMisfit(const Columns &c, const RawRow &row, const QString &what)
{
    // Stops at the first misfit in column order. With `what` as "its", a Mop of 14 characters for
    // a varchar(10) column would read "its Mop is 14 characters long, of at most 10".
    for (int i = 0; i < int(c.names.size()); ++i)
        if (const QString why = importValueMisfit(row.values[std::size_t(i)], c.kinds.at(i)); !why.isEmpty())
            return QStringLiteral("%1 %2 %3").arg(what, c.names.at(i), why);
    return {};
}

// Fetches the values without converting them to the expected type, so a wrong kind of value
// reaches the checks as it is stored. `where` goes into the statement as it stands, with its
// values in params.
std::vector<RawRow> readRaw(db::Connection &cnn, const Columns &c, const QString &table, const QString &where,
                            const db::Params &params)
{
    std::vector<RawRow> out;
    // With no shared column the SELECT would have nothing to list, so no query is run.
    if (c.names.isEmpty())
        return out;
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.select(), ref(table), where), params);
    while (rs.next()) {
        RawRow r;
        r.values.reserve(std::size_t(c.names.size()));
        for (int i = 0; i < int(c.names.size()); ++i)
            r.values.push_back(rs.value(i));
        out.push_back(std::move(r));
    }
    return out;
}

// What `select` (ending in "IN ") gives for `numbers`, row by row.
template <typename Each>
void eachOf(db::Connection &cnn, const QString &select, const QList<qint64> &numbers, Each each)
{
    // The query runs once for each group of numbers, so `each` must not count on one order over
    // all rows. Duplicates are taken out first, or a number in two groups would deliver its rows
    // twice.
    inGroups(sortedUnique(numbers), [&](const QString &list, const db::Params &params) {
        auto rs = cnn.query(select + list, params);
        while (rs.next())
            each(rs);
    });
}

// False when the table itself is missing as well. Asked before the columns are named in SQL, so a
// file without them skips the query instead of failing on it.
bool hasColumns(const db::Catalogue &cat, const char *table, std::initializer_list<const char *> columns)
{
    const db::TableInfo *t = cat.table(QString::fromLatin1(table));
    if (!t)
        return false;
    for (const char *c : columns)
        if (!t->column(QString::fromLatin1(c)))
            return false;
    return true;
}

// Amount words: the paise as money, or the file's own text.
QString amountWords(const QVariant &v)
{
    // A whole number is taken as paise, 12345 being 123 rupees and 45 paise. Anything else is
    // quoted as stored, so the clerk can recognise it in the other file.
    if (const auto n = wholeOf(v))
        return Money::fromPaise(*n).toString();
    return valueWords(v);
}

// What the clerk does with a receipt the other file holds wrongly.
QString correctThere()
{
    // Joined behind texts that end in a colon and a blank, hence the small first letter and no
    // full stop.
    return QStringLiteral("correct it in that file (Fees > Money Receipt, Modify), then import the period again");
}

// A bill, an admission fee or a carried bill, with its fee heads: as this file holds it
// when it does, else as that file does.
struct ItemHeads {
    // The admission the document belongs to; judge compares a bill's with the pupil of the
    // receipt.
    qint64 pupil = 0;
    // The accounts its lines name. A set is enough, since the only question asked is whether a
    // head is among them.
    QSet<qint64> heads;
};

// a + b, held at the largest amount a row may reach (the sums of a spoiled file's rows never
// overflow).
Money plusAtMost(Money a, Money b)
{
    // Both addends are clamped before they are added, so the result stays within twice the bound.
    // A running total passed in again is first cut back to the bound, which keeps a long row of
    // huge values from growing it further.
    const qint64 most = common::kLargestAmount.paise() * 1000;
    return Money::fromPaise(std::clamp(a.paise(), -most, most) + std::clamp(b.paise(), -most, most));
}

// A number of the Raridi settings row (the account groups), 0 when the file has none.
qint64 settingOf(db::Connection &cnn, const db::Catalogue &cat, const char *column)
{
    // With no row in the table MAX yields NULL, which reads as 0. The checks that use a group
    // leave that condition out when the group is not above 0.
    if (!hasColumns(cat, "Raridi", {column}))
        return 0;
    return cnn.scalar(QStringLiteral("SELECT MAX(%1) FROM Raridi").arg(QLatin1String(column))).toLongLong();
}

// The rows a pupil the open file lacks brings with her (her admission fee and its lines,
// her carried and opening dues and their headers, her carried invoices), checked as the
// admission screen checks what a clerk types and as its save writes them: each value fits
// its column, her own admission and account on every row, fee heads and fee months this
// school has, amounts not below 0 and within the largest, that add up as the save adds
// them, and dates. By her admission number: the first thing wrong, in words.
QHash<qint64, QString> broughtPupilMisfits(db::Connection &source, const db::Catalogue &srcCat, db::Connection &dest,
                                           const db::Catalogue &destCat, const std::map<qint64, RawRow> &pupilThere,
                                           const Columns &pupils)
{
    QHash<qint64, QString> out;
    // No pupil would be brought, so the queries below are not run.
    if (pupilThere.empty())
        return out;
    QList<qint64> admissions, accounts;
    QHash<qint64, qint64> accountOf; // admission -> her account there
    for (const auto &[admission, row] : pupilThere) {
        admissions << admission;
        // A missing or unreadable account becomes 0. It is kept in the map but not looked up, and
        // the account check below reports it.
        const qint64 account = wholeOf(row.at(pupils, "Pcode")).value_or(0);
        accountOf.insert(admission, account);
        if (account > 0)
            accounts << account;
    }
    // Keeps the first fault of each admission. The order of the blocks below, from account and
    // admission date through admission fee and opening dues to bill headers and invoices,
    // therefore decides which fault the clerk reads.
    const auto fault = [&](qint64 admission, const QString &why) {
        if (!out.contains(admission))
            out.insert(admission, why);
    };
    // An unreadable amount becomes zero here. The chains below therefore ask rowMisfit before they
    // compare amounts, so that the clerk is told of the bad value and not of a zero that is not
    // there.
    const auto money = [](const RawRow &r, const Columns &c, const char *name) {
        return Money::fromPaise(wholeOf(r.at(c, name)).value_or(0));
    };
    const auto rowsBy = [&](const char *table, const char *column, const QList<qint64> &numbers, const Columns &c) {
        std::vector<RawRow> rows;
        // A column the files do not share gives no rows, so the pupils then count as having none
        // in that table.
        if (c.at(column) < 0)
            return rows;
        inGroups(sortedUnique(numbers), [&](const QString &list, const db::Params &params) {
            for (RawRow &r : readRaw(source, c, QString::fromLatin1(table), QLatin1String(column) + QStringLiteral(" IN ") + list,
                                     params))
                rows.push_back(std::move(r));
        });
        return rows;
    };

    // What this school has: its fee heads (the accounts of the fee-head group), its fee
    // months, and the accounts of its pupils and of the other file's.
    const qint64 feeGroup = common::FeeHeadGroupSetting(dest).toLongLong();
    // A result of 0 means the setting is not known; isFeeHead and isAccountOfSale then do without
    // the test against pupils' accounts.
    const qint64 pupilGroupHere = settingOf(dest, destCat, "StudentAccno");
    // The groups no pupil's account is of, in each file: its fee heads' and its cash's.
    const QSet<qint64> notPupilsHere{feeGroup, settingOf(dest, destCat, "CashAccno")};
    // Each file's groups come from its own settings, since one number may stand for different
    // groups in the two files. A 0 in these sets matches nothing, because the check below first
    // asks for a group above 0.
    const QSet<qint64> notPupilsThere{common::FeeHeadGroupSetting(source).toLongLong(), settingOf(source, srcCat, "CashAccno")};
    QHash<qint64, qint64> groupHere; // account -> its group here
    QSet<qint64> monthsHere;
    {
        // An account without a group is entered with 0. It counts as on file, but it is no fee
        // head as soon as a fee-head group is set.
        auto rs = dest.query(QStringLiteral("SELECT Pcode, COALESCE(Acctype, 0) FROM Party"));
        while (rs.next())
            groupHere.insert(rs.integer(0), rs.integer(1));
    }
    // Without this table the set stays empty, and an opening row that names a month other than 0
    // is then refused.
    if (hasColumns(destCat, "FeeMonth", {"FeeMonthno"})) {
        auto rs = dest.query(QStringLiteral("SELECT FeeMonthno FROM FeeMonth"));
        while (rs.next())
            monthsHere.insert(rs.integer(0));
    }
    QHash<qint64, qint64> groupThere;
    eachOf(source, QStringLiteral("SELECT Pcode, COALESCE(Acctype, 0) FROM Party WHERE Pcode IN "), accounts,
           [&](const db::Recordset &rs) { groupThere.insert(rs.integer(0), rs.integer(1)); });
    QHash<qint64, QList<qint64>> holdersOf; // account -> the admissions of either file that name it
    // Asking both files finds an account shared between two pupils there as well as one that a
    // pupil here already holds.
    for (db::Connection *cnn : {&source, &dest})
        eachOf(*cnn, QStringLiteral("SELECT Pcode, Admissionno FROM Admission WHERE Pcode IN "), accounts,
               [&](const db::Recordset &rs) { holdersOf[rs.integer(0)] << rs.integer(1); });
    // On file here, not the cash, in the fee-head group if one is set, and outside the pupils'
    // group if one is set. With neither group set, any account of this file except the cash
    // passes.
    const auto isFeeHead = [&](qint64 head) {
        const auto g = groupHere.constFind(head);
        return g != groupHere.cend() && head != accounts::kCashAccount && (feeGroup <= 0 || *g == feeGroup)
               && (pupilGroupHere <= 0 || *g != pupilGroupHere);
    };

    // (A carried invoice's row names the account of what was sold, or none.)
    const auto isAccountOfSale = [&](qint64 head) {
        // Looser than isFeeHead: the fee-head group is not asked for, so income from goods sold
        // passes, while the cash and, when their group is known, the pupils' accounts do not.
        const auto g = groupHere.constFind(head);
        return g != groupHere.cend() && head != accounts::kCashAccount && (pupilGroupHere <= 0 || *g != pupilGroupHere);
    };

    // Her account: her own, a pupil's account of either file.
    for (const qint64 admission : std::as_const(admissions)) {
        const qint64 account = accountOf.value(admission);
        // Without an account there is nothing to compare, so the checks of holder and group are
        // passed over.
        if (account <= 0) {
            fault(admission, QStringLiteral("she has no ledger account there"));
            continue;
        }
        // Her own row in the other file is among the holders, so only a different admission number
        // counts as sharing.
        for (const qint64 other : holdersOf.value(account))
            if (other != admission) {
                fault(admission, QStringLiteral("her ledger account %1 is admission %2's too").arg(account).arg(other));
                break;
            }
        // (A pupil's account may be of an earlier group of pupils: the school's setting
        // can change. Never of its fee heads' or its cash's.)
        const bool here = groupHere.contains(account);
        // When this file has an account of that number, its group here decides; otherwise the
        // group there does. A group of 0, not known, does not count against her.
        const qint64 group = here ? groupHere.value(account) : groupThere.value(account, 0);
        if (account == accounts::kCashAccount || (group > 0 && (here ? notPupilsHere : notPupilsThere).contains(group)))
            fault(admission, QStringLiteral("her ledger account %1 is no pupil's account %2")
                                 .arg(account)
                                 .arg(here ? QStringLiteral("here") : QStringLiteral("there")));
        // importValueMisfit lets NULL pass, so the missing date needs the separate isNull test.
        if (const QString why = importValueMisfit(pupilThere.at(admission).at(pupils, "Admissiondate"), QStringLiteral("date"));
            pupilThere.at(admission).at(pupils, "Admissiondate").isNull() || !why.isEmpty())
            fault(admission, QStringLiteral("her admission date cannot be read"));
    }

    // Her admission fee: its lines each of a fee head here, once, above 0, paid no more
    // than they charge; the demand their total, less its discount, cut to whole rupees.
    const Columns fee = sharedColumns(srcCat, destCat, QStringLiteral("Admissionfee"));
    const Columns feeLine = sharedColumns(srcCat, destCat, QStringLiteral("AdmissionFeedetail"));
    std::map<qint64, std::vector<RawRow>> linesOf;
    // Grouped by admission, so that each pupil's lines can be checked against one another and
    // summed for her demand.
    for (RawRow &r : rowsBy("AdmissionFeedetail", "Admissionno", admissions, feeLine))
        linesOf[wholeOf(r.at(feeLine, "Admissionno")).value_or(0)].push_back(std::move(r));
    std::map<qint64, std::vector<RawRow>> feesOf;
    for (RawRow &r : rowsBy("Admissionfee", "Admissionno", admissions, fee))
        feesOf[wholeOf(r.at(fee, "Admissionno")).value_or(0)].push_back(std::move(r));
    for (const qint64 admission : std::as_const(admissions)) {
        Money total;
        QSet<qint64> heads;
        for (const RawRow &l : linesOf[admission]) {
            const qint64 head = wholeOf(l.at(feeLine, "Fee")).value_or(0);
            const Money charge = money(l, feeLine, "Charge"), paid = money(l, feeLine, "Paid");
            // From the form of the value to its meaning: a row that fits, a fee head, no second
            // line of that head, a charge within the limits, and a payment from zero up to the
            // charge. Each line yields one fault at most.
            if (const QString why = rowMisfit(feeLine, l, QStringLiteral("her admission fee line's")); !why.isEmpty())
                fault(admission, why);
            else if (!isFeeHead(head))
                fault(admission, QStringLiteral("her admission fee line of account %1 names no fee head of this school").arg(head));
            else if (heads.contains(head))
                fault(admission, QStringLiteral("her admission fee has two lines of account %1").arg(head));
            else if (!common::amountRefusal(charge).isEmpty())
                fault(admission, QStringLiteral("her admission fee line of account %1 charges %2").arg(head).arg(charge.toString()));
            else if (paid < Money() || paid > charge)
                fault(admission, QStringLiteral("her admission fee line of account %1 is paid %2 of %3")
                                     .arg(head)
                                     .arg(paid.toString(), charge.toString()));
            // Head and charge are taken even from a faulty line. Its pupil has her fault by then,
            // so a total that goes wrong because of it changes nothing in what is reported.
            heads.insert(head);
            total = plusAtMost(total, charge);
        }
        const std::vector<RawRow> &demands = feesOf[admission];
        // No demand is accepted as long as no lines are left over; the opposite case, a demand
        // without lines, is refused further down.
        if (demands.empty()) {
            if (!linesOf[admission].empty())
                fault(admission, QStringLiteral("her admission fee lines have no admission fee"));
            continue;
        }
        const RawRow &d = demands.front();
        if (const QString why = rowMisfit(fee, d, QStringLiteral("her admission fee's")); !why.isEmpty()) {
            fault(admission, why);
            continue;
        }
        if (linesOf[admission].empty()) {
            fault(admission, QStringLiteral("her admission fee has no lines"));
            continue;
        }
        // (What she owes is its net amount: that is what her ledger and her receipts take.)
        const Money discount = money(d, fee, "Discount"), gross = total - discount;
        // Lines of 1500.00 and 250.75 less a discount of 100.00 leave 1650.75, so the net amount
        // has to be 1650.00. The paise are dropped, not rounded.
        const Money net = Money::fromRupees(gross.rupees()), paid = money(d, fee, "Paid");
        // A second demand row for the same admission fails here too, whatever its amounts are.
        if (demands.size() > 1 || discount < Money() || discount > total || money(d, fee, "NetAmount") != net)
            fault(admission, QStringLiteral("her admission fee (net %1) is not what its lines charge (%2) less its discount")
                                 .arg(money(d, fee, "NetAmount").toString(), total.toString()));
        else if (paid < Money() || paid > net)
            fault(admission, QStringLiteral("her admission fee is paid %1 of %2").arg(paid.toString(), net.toString()));
    }

    // Her carried and opening dues: each row of her account, a bill number above 0, a
    // date, a Cr or Dr amount, paid no more than it owes, of a fee head and fee month here;
    // each carried bill's header of what its rows owe.
    const Columns carried = sharedColumns(srcCat, destCat, QStringLiteral("Openingbalance"));
    // The pair keeps bills apart when two pupils have carried bills of the same number.
    std::map<std::pair<qint64, qint64>, Money> billOwes; // (admission, bill) -> its rows' Dr amounts
    for (const RawRow &o : rowsBy("Openingbalance", "Admissionno", admissions, carried)) {
        const qint64 admission = wholeOf(o.at(carried, "Admissionno")).value_or(0);
        const std::optional<qint64> bill = wholeOf(o.at(carried, "Sno"));
        const QString type = o.at(carried, "Type").toString().trimmed().toUpper();
        const qint64 head = wholeOf(o.at(carried, "Feeno")).value_or(0);
        const qint64 month = wholeOf(o.at(carried, "Feemonth")).value_or(0);
        const Money credit = money(o, carried, "Cramount"), debit = money(o, carried, "Dramount"),
                    paid = money(o, carried, "Paid");
        const QString which = QStringLiteral("her opening bill %1").arg(shortenedForWords(o.at(carried, "Sno").toString(), 20));
        // Later tests lean on earlier ones: by the time the head is looked at the type is M or S,
        // so the second branch there means S. One of Cr and Dr may be zero, not both. Payments are
        // measured against the Dr amount, so a row with just a credit must show nothing paid. A
        // head or month of 0 names none and passes.
        if (const QString why = rowMisfit(carried, o, which + QStringLiteral("'s")); !why.isEmpty())
            fault(admission, why);
        else if (!bill || *bill <= 0)
            fault(admission, which + QStringLiteral(" has no bill number above 0"));
        else if (wholeOf(o.at(carried, "Pcode")).value_or(0) != accountOf.value(admission))
            fault(admission, which + QStringLiteral(" is on account %1, not hers (%2)")
                                         .arg(valueWords(o.at(carried, "Pcode")))
                                         .arg(accountOf.value(admission)));
        else if (type != QLatin1String("M") && type != QLatin1String("S"))
            fault(admission, which + QStringLiteral(" is of no kind (%1)").arg(valueWords(o.at(carried, "Type"))));
        else if (o.at(carried, "Sdate").isNull())
            fault(admission, which + QStringLiteral(" has no date"));
        else if (!common::amountRefusal(credit, true).isEmpty() || !common::amountRefusal(debit, true).isEmpty()
                 || (credit.isZero() && debit.isZero()))
            fault(admission, which + QStringLiteral(" owes %1 Dr, %2 Cr").arg(debit.toString(), credit.toString()));
        else if (paid < Money() || paid > debit)
            fault(admission, which + QStringLiteral(" is paid %1 of %2").arg(paid.toString(), debit.toString()));
        else if (head != 0 && (type == QLatin1String("M") ? !isFeeHead(head) : !isAccountOfSale(head)))
            fault(admission, which + QStringLiteral(" names account %1, which is no fee head of this school").arg(head));
        else if (month != 0 && !monthsHere.contains(month))
            fault(admission, which + QStringLiteral(" names fee month %1, which this school does not have").arg(month));
        // The sums cover M rows and their Dr amounts, which is what the OpFee headers are compared
        // with. A row without a readable number has no bill to add to.
        if (bill && type == QLatin1String("M"))
            billOwes[{admission, *bill}] = plusAtMost(billOwes[{admission, *bill}], debit);
    }
    const Columns header = sharedColumns(srcCat, destCat, QStringLiteral("OpFee"));
    for (const RawRow &h : rowsBy("OpFee", "Admissionno", admissions, header)) {
        const qint64 admission = wholeOf(h.at(header, "Admissionno")).value_or(0);
        const qint64 bill = wholeOf(h.at(header, "Sno")).value_or(0);
        const Money gross = money(h, header, "Gross"), paid = money(h, header, "Paid");
        const QString which = QStringLiteral("her carried bill %1").arg(shortenedForWords(h.at(header, "Sno").toString(), 20));
        // The gross must equal the sum of the bill's rows to the paisa: rows of 700.00 and 300.00
        // need a header of 1000.00. A header with no M row fails as well, and its lines are then
        // shown as zero.
        if (const QString why = rowMisfit(header, h, which + QStringLiteral("'s")); !why.isEmpty())
            fault(admission, why);
        else if (const auto owes = billOwes.find({admission, bill}); owes == billOwes.end() || owes->second != gross)
            fault(admission, which + QStringLiteral(" owes %1, its lines %2")
                                         .arg(gross.toString(), owes == billOwes.end() ? Money().toString()
                                                                                        : owes->second.toString()));
        else if (paid < Money() || paid > gross)
            fault(admission, which + QStringLiteral(" is paid %1 of %2").arg(paid.toString(), gross.toString()));
    }
    // Her carried invoices, by her account.
    const Columns sale = sharedColumns(srcCat, destCat, QStringLiteral("OpSale"));
    // Invoices are found by account, so the map is turned round to lead back to the admission. Two
    // brought pupils on one account would overwrite each other here, but the check of the holders
    // has given both a fault already.
    QHash<qint64, qint64> admissionOf; // account -> the brought pupil
    for (auto it = accountOf.cbegin(); it != accountOf.cend(); ++it)
        admissionOf.insert(it.value(), it.key());
    for (const RawRow &v : rowsBy("OpSale", "Pcode", accounts, sale)) {
        const qint64 admission = admissionOf.value(wholeOf(v.at(sale, "Pcode")).value_or(0));
        const Money payable = money(v, sale, "Payable"), paid = money(v, sale, "Paid");
        const QString which = QStringLiteral("her carried invoice %1").arg(shortenedForWords(v.at(sale, "Sno").toString(), 20));
        // A payable of zero is accepted, and then the paid amount has to be zero as well.
        if (const QString why = rowMisfit(sale, v, which + QStringLiteral("'s")); !why.isEmpty())
            fault(admission, why);
        else if (wholeOf(v.at(sale, "Sno")).value_or(0) <= 0)
            fault(admission, which + QStringLiteral(" has no number above 0"));
        else if (!common::amountRefusal(payable, true).isEmpty() || paid < Money() || paid > payable)
            fault(admission, which + QStringLiteral(" is paid %1 of %2").arg(paid.toString(), payable.toString()));
    }
    return out;
}

} // namespace

// An SQLite file is named without its folder. Any other database loses the seven characters of the
// prefix and is put in capitals, so raridi_main is shown as MAIN.
QString importSourceWords(const db::ConnectionInfo &source)
{
    if (source.backend == db::Backend::SQLite)
        return QStringLiteral("The data file %1").arg(QFileInfo(source.path).fileName());
    QString name = source.database;
    if (name.startsWith(QLatin1String("raridi_"), Qt::CaseInsensitive))
        name = name.mid(7);
    return QStringLiteral("The data file %1").arg(name.toUpper());
}

db::ConnectionInfo importSourceInfo(const db::ConnectionInfo &source)
{
    db::ConnectionInfo info = source;
    // The flag is set on the copy, so the caller's own connection details stay as they were; other
    // backends come back unchanged.
    if (info.backend == db::Backend::SQLite)
        info.readOnly = true;
    return info;
}

QString importSourceRefusal(const db::ConnectionInfo &source, const db::ConnectionInfo &here)
{
    const QString file = importSourceWords(source);
    // Comes before the tests on the file, so a clerk who picks the open data file is told just
    // that.
    if (sameDataFile(source, here))
        return QStringLiteral("%1 is the data file open here: receipts are imported from another counter's data file. "
                              "Choose that file")
            .arg(file);
    // The tests below need a file on disk, so a database on a server passes here without a
    // refusal.
    if (source.backend != db::Backend::SQLite)
        return {};
    const QFileInfo info(source.path);
    if (!info.exists() || !info.isFile())
        return QStringLiteral("%1 is not there any more: choose the file again").arg(file);
    // Asked before the format, so that an empty file gets words of its own.
    if (info.size() == 0)
        return QStringLiteral("%1 is empty: it is no data file of this program. Choose the counter's data file").arg(file);
    if (!db::Schema::isSqliteDatabase(source.path))
        return QStringLiteral("%1 is no data file of this program. Choose the counter's data file").arg(file);
    return {};
}

QString importCatalogueRefusal(const db::ConnectionInfo &source, const db::Catalogue &srcCat)
{
    QStringList missing;
    // Gathers the missing tables into one message. The columns of Money are looked at once all
    // four tables are there, since without the table that question has no meaning.
    for (const char *t : {"Money", "Moneydetail", "Moneydetail1", "Admission"})
        if (!srcCat.table(QString::fromLatin1(t)))
            missing << QString::fromLatin1(t);
    if (missing.isEmpty() && !hasColumns(srcCat, "Money", {"Sno", "Sdate", "Admissionno", "Amount"}))
        missing << QStringLiteral("the columns of Money");
    if (missing.isEmpty())
        return {};
    return QStringLiteral("%1 is no data file of this program: it has no table %2 of receipts. Choose the counter's data "
                          "file")
        .arg(importSourceWords(source), missing.join(QStringLiteral(", ")));
}

QString importUnreadableWords(const db::ConnectionInfo &source, const db::Error &e)
{
    // The driver's own text goes to the log, while the clerk reads which file it was and what to
    // do next.
    qWarning("raridi: the import could not read the other data file: %s", qUtf8Printable(e.message()));
    return QStringLiteral("%1 could not be read as a data file of this program. Choose the counter's data file, or a "
                          "copy of it")
        .arg(importSourceWords(source));
}

QString shortenedForWords(const QString &text, int most)
{
    // simplified() folds line breaks and runs of blanks, so a stored value cannot break the
    // message into several lines.
    const QString t = text.simplified();
    if (t.size() <= most)
        return t;
    // The count is that of the text as stored. A plain value of 200 characters with `most` at 30
    // gives its first 30 characters and "... (200 characters)", so the result may be longer than
    // `most`.
    return t.left(most) + QStringLiteral("... (%1 characters)").arg(text.size());
}

// Returns words that continue a sentence begun by the caller. Most start with the quoted value,
// the one on length starts with "is", and rowMisfit puts the column's name in front of either.
QString importValueMisfit(const QVariant &value, const QString &kind)
{
    // NULL fits every kind here; a caller that needs the value has to test for NULL itself, as
    // judge does for the date and the amount.
    if (!value.isValid() || value.isNull())
        return {};
    const QString k = kind.toLower();
    if (k == QLatin1String("integer") || k == QLatin1String("bigint") || k == QLatin1String("smallint")
        || k == QLatin1String("amount")) {
        // Amounts are kept as whole paise, so a stored 12.5 is no amount, while 1250 is.
        const auto n = wholeOf(value);
        if (!n)
            return k == QLatin1String("amount") ? QStringLiteral("%1 is no amount").arg(valueWords(value))
                                                : QStringLiteral("%1 is not a whole number").arg(valueWords(value));
        // An integer column is held to 32 bits and a smallint to 16: 3000000000 fits a bigint or
        // an amount but is too large for an integer.
        if (k == QLatin1String("integer") && (*n > std::numeric_limits<qint32>::max() || *n < std::numeric_limits<qint32>::min()))
            return QStringLiteral("%1 is too large a number").arg(valueWords(value));
        if (k == QLatin1String("smallint") && (*n > 32767 || *n < -32768))
            return QStringLiteral("%1 is too large a number").arg(valueWords(value));
        return {};
    }
    if (k == QLatin1String("double")) {
        // Goes by the text of the value, so a number stored as text passes if it can be read as
        // one.
        bool ok = false;
        value.toString().toDouble(&ok);
        return ok ? QString() : QStringLiteral("%1 is not a number").arg(valueWords(value));
    }
    if (k == QLatin1String("date"))
        return dateOf(value) ? QString() : QStringLiteral("%1 cannot be read as a date").arg(valueWords(value));
    static const QRegularExpression varchar(QStringLiteral("^varchar\\((\\d+)\\)$"));
    // The kind was put in small letters above, which the pattern relies on. varchar(30) gives a
    // width of 30.
    if (const auto m = varchar.match(k); m.hasMatch()) {
        const int width = m.captured(1).toInt();
        // QString counts UTF-16 units, so a character outside the basic plane takes two of them.
        const qsizetype length = value.toString().size();
        if (length > width)
            return QStringLiteral("is %1 characters long, of at most %2").arg(length).arg(width);
    }
    // Reached by text that is short enough and by any kind not named above; neither is refused.
    return {};
}

// Reads what it needs in bulk, then judges each receipt from memory, so the queries grow with the
// groups of numbers and not with every receipt. The result holds the refusals by receipt number,
// the numbers that do not stand for one proper receipt, and the receipts without a readable date.
// A receipt of the period that appears nowhere in it passed.
ReceiptChecks checkImportedReceipts(db::Connection &source, const db::Catalogue &srcCat, db::Connection &dest,
                                    const db::Catalogue &destCat, const Date &from, const Date &to)
{
    ReceiptChecks out;
    const Columns money = sharedColumns(srcCat, destCat, QStringLiteral("Money"));
    const Columns items = sharedColumns(srcCat, destCat, QStringLiteral("Moneydetail"));
    const Columns heads = sharedColumns(srcCat, destCat, QStringLiteral("Moneydetail1"));
    const Columns pupils = sharedColumns(srcCat, destCat, QStringLiteral("Admission"));
    const Columns parties = sharedColumns(srcCat, destCat, QStringLiteral("Party"));
    // Without these columns no receipt can be numbered, dated or tied to a pupil, so an empty
    // result here means that nothing was judged. importCatalogueRefusal asks the other file for
    // the same columns.
    if (money.at("Sno") < 0 || money.at("Sdate") < 0 || money.at("Admissionno") < 0)
        return out;
    // Both end days belong to the period.
    const QString period = QStringLiteral("Sdate >= ? AND Sdate <= ?");
    // Item and fee-head rows are chosen through their receipt's date, so the same two parameters
    // serve all three reads.
    const QString ofPeriod = QStringLiteral("Sno IN (SELECT Sno FROM [Money] WHERE Sdate >= ? AND Sdate <= ?)");
    const std::vector<RawRow> receipts = readRaw(source, money, QStringLiteral("Money"), period, {from, to});
    const std::vector<RawRow> itemRows =
        items.at("Sno") < 0 ? std::vector<RawRow>() : readRaw(source, items, QStringLiteral("Moneydetail"), ofPeriod, {from, to});
    const std::vector<RawRow> headRows =
        heads.at("Sno") < 0 ? std::vector<RawRow>() : readRaw(source, heads, QStringLiteral("Moneydetail1"), ofPeriod, {from, to});

    // The rows by the number the import keys them by (the leading number of its text).
    const auto keyOf = [](const QVariant &v) { return qint64(std::llround(db::val(v.toString()))); };
    // These hold pointers into the three vectors above, which must not change while the maps are
    // in use. A number stored as "12 A" falls under 12 and so shares a list with receipt 12; judge
    // then refuses both.
    std::map<qint64, std::vector<const RawRow *>> byNumber, itemsOf, headsOf;
    for (const RawRow &r : receipts)
        byNumber[keyOf(r.at(money, "Sno"))].push_back(&r);
    for (const RawRow &r : itemRows)
        itemsOf[keyOf(r.at(items, "Sno"))].push_back(&r);
    for (const RawRow &r : headRows)
        headsOf[keyOf(r.at(heads, "Sno"))].push_back(&r);

    // The pupils: those admitted here, with their accounts; the others as that file has them.
    QList<qint64> pupilNumbers;
    // A pupil number that cannot be read is passed over here, and judge names it when it comes to
    // the receipt.
    for (const RawRow &r : receipts)
        if (const auto n = wholeOf(r.at(money, "Admissionno")))
            pupilNumbers << *n;
    QHash<qint64, qint64> accountHere;
    // Being in the map means being admitted here. A NULL account is entered as 0, so such a pupil
    // still counts as present and is not looked for in the other file.
    eachOf(dest, QStringLiteral("SELECT Admissionno, Pcode FROM Admission WHERE Admissionno IN "), pupilNumbers,
           [&](const db::Recordset &rs) { accountHere.insert(rs.integer(0), rs.isNull(1) ? 0 : rs.integer(1)); });
    QList<qint64> broughtNumbers;
    for (qint64 n : std::as_const(pupilNumbers))
        if (!accountHere.contains(n))
            broughtNumbers << n;
    std::map<qint64, RawRow> pupilThere;
    QList<qint64> theirAccounts;
    if (pupils.at("Admissionno") >= 0)
        inGroups(sortedUnique(broughtNumbers), [&](const QString &list, const db::Params &params) {
            for (RawRow &r : readRaw(source, pupils, QStringLiteral("Admission"), QStringLiteral("Admissionno IN ") + list, params)) {
                // Read before the row is moved into the map below, which leaves `r` without its
                // values.
                if (const auto a = wholeOf(r.at(pupils, "Pcode")))
                    theirAccounts << *a;
                pupilThere[wholeOf(r.at(pupils, "Admissionno")).value_or(0)] = std::move(r);
            }
        });
    // An account not found there gets no entry, and judge then passes over the test of its row.
    std::map<qint64, RawRow> partyThere;
    if (parties.at("Pcode") >= 0)
        inGroups(sortedUnique(theirAccounts), [&](const QString &list, const db::Params &params) {
            for (RawRow &r : readRaw(source, parties, QStringLiteral("Party"), QStringLiteral("Pcode IN ") + list, params))
                partyThere[wholeOf(r.at(parties, "Pcode")).value_or(0)] = std::move(r);
        });
    // (Her rows read raw too: one that does not fit keeps her, and her receipts, out.)
    const QHash<qint64, QString> pupilMisfits = broughtPupilMisfits(source, srcCat, dest, destCat, pupilThere, pupils);
    // Without a Class table this set stays empty, so a pupil to be brought, or a receipt that
    // names a class, is then refused.
    QSet<qint64> classesHere;
    if (destCat.table(QStringLiteral("Class"))) {
        auto rs = dest.query(QStringLiteral("SELECT Classcode FROM Class"));
        while (rs.next())
            classesHere.insert(rs.integer(0));
    }
    QHash<qint64, QString> names; // the pupils' names in that file, for the words
    if (hasColumns(srcCat, "Admission", {"Admissionno", "Studentname"}))
        eachOf(source, QStringLiteral("SELECT Admissionno, Studentname FROM Admission WHERE Admissionno IN "), pupilNumbers,
               [&](const db::Recordset &rs) { names.insert(rs.integer(0), rs.text(1)); });

    // The items the receipts pay, with their fee heads: bills, admission fees and carried
    // bills, as this file holds them, else as that file does.
    QList<qint64> billNumbers, feePupils;
    for (const RawRow &r : itemRows) {
        const QString type = r.at(items, "Type").toString().trimmed().toUpper();
        const std::optional<qint64> no = wholeOf(r.at(items, "Tono"));
        if (!no)
            continue;
        // Bills and admission fees are looked up by the number the item names; carried bills are
        // read by pupil in readItems instead.
        if (type == QLatin1String("M"))
            billNumbers << *no;
        else if (type == QLatin1String("A"))
            feePupils << *no;
    }
    // Run once for each file with the same numbers but separate maps, so that judge can tell which
    // file holds a document and choose between them.
    const auto readItems = [&](db::Connection &cnn, const db::Catalogue &cat, std::map<qint64, ItemHeads> &bills,
                               std::map<qint64, ItemHeads> &fees, std::map<std::pair<qint64, qint64>, ItemHeads> &carried) {
        // A document of `numbers` (its pupil) with the fee heads of its lines.
        const auto documents = [&](const char *table, const char *key, const char *pupil, const char *lines,
                                   const char *head, const QList<qint64> &numbers, std::map<qint64, ItemHeads> &out) {
            if (!hasColumns(cat, table, {key, pupil}))
                return;
            // %1 stands in the pattern twice, so the key is both the first column read and the one
            // matched with the numbers.
            const QString select = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN ");
            eachOf(cnn, select.arg(QLatin1String(key), QLatin1String(pupil), QLatin1String(table)), numbers,
                   [&](const db::Recordset &rs) { out[rs.integer(0)].pupil = rs.integer(1); });
            // The documents were entered first; lines add their heads to an entry that exists, and
            // lines without a document are dropped.
            if (hasColumns(cat, lines, {key, head}))
                eachOf(cnn, select.arg(QLatin1String(key), QLatin1String(head), QLatin1String(lines)), numbers,
                       [&](const db::Recordset &rs) {
                           if (const auto d = out.find(rs.integer(0)); d != out.end())
                               d->second.heads.insert(rs.integer(1));
                       });
        };
        documents("StudentFeestruct", "Sno", "Admissionno", "StudentFeestructdetail", "Feeno", billNumbers, bills);
        // An admission fee has no number of its own: the admission number is both its key and its
        // pupil.
        documents("Admissionfee", "Admissionno", "Admissionno", "AdmissionFeedetail", "Fee", feePupils, fees);
        if (hasColumns(cat, "Openingbalance", {"Sno", "Admissionno", "Feeno", "Type"}))
            eachOf(cnn, QStringLiteral("SELECT Sno, Admissionno, Feeno FROM Openingbalance WHERE upper(trim(Type)) = 'M' AND "
                                       "Admissionno IN "),
                   pupilNumbers, [&](const db::Recordset &rs) {
                       // The key is bill number, then pupil, the other way round from billOwes
                       // above. Each row adds one head, so a bill of three rows ends with up to
                       // three.
                       ItemHeads &c = carried[{rs.integer(0), rs.integer(1)}];
                       c.pupil = rs.integer(1);
                       c.heads.insert(rs.integer(2));
                   });
    };
    std::map<qint64, ItemHeads> billsHere, billsThere, feesHere, feesThere;
    std::map<std::pair<qint64, qint64>, ItemHeads> carriedHere, carriedThere;
    readItems(dest, destCat, billsHere, feesHere, carriedHere);
    readItems(source, srcCat, billsThere, feesThere, carriedThere);
    // The bills that would come along (those this file lacks), each with the first of its
    // values that does not fit here, in words.
    QHash<qint64, QString> billMisfits;
    {
        QList<qint64> coming;
        // A bill that this file holds is not among them, so its row in the other file is not
        // tested for fit.
        for (qint64 b : std::as_const(billNumbers))
            if (!billsHere.count(b) && billsThere.count(b))
                coming << b;
        for (const char *table : {"StudentFeestruct", "StudentFeestructdetail"}) {
            const Columns c = sharedColumns(srcCat, destCat, QString::fromLatin1(table));
            if (c.at("Sno") < 0)
                continue;
            inGroups(sortedUnique(coming), [&](const QString &list, const db::Params &params) {
                for (const RawRow &r : readRaw(source, c, QString::fromLatin1(table), QStringLiteral("Sno IN ") + list, params)) {
                    const qint64 bill = wholeOf(r.at(c, "Sno")).value_or(0);
                    // The first misfit stays. The bill's own table is read before its lines, so a
                    // fault in the bill row is told ahead of one in a line.
                    if (!billMisfits.contains(bill))
                        if (const QString why = rowMisfit(c, r, QStringLiteral("its bill's")); !why.isEmpty())
                            billMisfits.insert(bill, why);
                }
            });
        }
    }
    // The accounts no fee head may be: the cash, and any pupil's account of either file.
    QList<qint64> headNumbers;
    for (const RawRow &r : headRows)
        if (const auto n = wholeOf(r.at(heads, "Feeno")))
            headNumbers << *n;
    QSet<qint64> pupilAccounts;
    // Asks just for the accounts the fee-head rows name, in both files, since a pupil of either
    // may own one of them.
    for (db::Connection *cnn : {&source, &dest})
        eachOf(*cnn, QStringLiteral("SELECT Pcode FROM Admission WHERE Pcode IN "), headNumbers,
               [&](const db::Recordset &rs) { pupilAccounts.insert(rs.integer(0)); });

    // With no year on record, or with one of its ends missing, judge leaves the test of the year
    // out.
    const std::optional<common::FinancialYear> year = common::readFinancialYear(dest);

    // Each receipt: the first thing wrong with it.
    const auto judge = [&](qint64 key, const std::vector<const RawRow *> &rows) -> QString {
        // There is at least one row, because a number enters byNumber together with its receipt.
        const RawRow &r = *rows.front();
        // Receipts under one number share their item rows, which cannot be told apart, so the
        // number is refused before any value is looked at.
        if (rows.size() > 1)
            return QStringLiteral("that file has %1 receipts under the number %2: delete the one taken in error there, take it "
                                  "again there under a number of its own, then import the period again")
                .arg(rows.size())
                .arg(key);
        // "12 A" is filed under 12 but is no whole number, so it is caught here even when it
        // stands alone under its number.
        const std::optional<qint64> number = wholeOf(r.at(money, "Sno"));
        if (!number || *number <= 0)
            return QStringLiteral("its receipt number is not a whole number above 0: delete it in that file and take it again "
                                  "there, then import the period again");
        if (const QString why = rowMisfit(money, r, QStringLiteral("its")); !why.isEmpty())
            return why + QStringLiteral(": ") + correctThere();
        // rowMisfit lets a NULL date pass, so this test has to stand before the next line takes
        // the value out of the optional.
        if (!dateOf(r.at(money, "Sdate")))
            return QStringLiteral("its date cannot be read: ") + correctThere();
        const Date date = *dateOf(r.at(money, "Sdate"));
        if (year && !year->first.isNull() && !year->last.isNull() && (date < year->first || date > year->last))
            return QStringLiteral("its date is not in this file's year (%1 to %2): import it into the data file of its year")
                .arg(year->first.toString(), year->last.toString());
        // A blank mode is accepted; a mode that is given must be one paymentModeName has a name
        // for.
        if (const QString mop = r.at(money, "Mop").toString().trimmed(); !mop.isEmpty() && fees::paymentModeName(mop).isEmpty())
            return QStringLiteral("its payment mode %1 is none of cash, cheque, draft or ECS: ").arg(valueWords(mop))
                   + correctThere();
        // Her pupil: admitted here, or brought whole.
        const qint64 pupil = wholeOf(r.at(money, "Admissionno")).value_or(0);
        if (pupil <= 0)
            return QStringLiteral("it names no pupil: ") + correctThere();
        qint64 account = 0;
        // For a pupil admitted here the account of this file counts, and her row in the other file
        // is not tested.
        if (const auto here = accountHere.constFind(pupil); here != accountHere.cend()) {
            account = *here;
        } else {
            const auto there = pupilThere.find(pupil);
            if (there == pupilThere.end())
                return QStringLiteral("its pupil, admission %1, is neither here nor in that file: ").arg(pupil) + correctThere();
            const RawRow &p = there->second;
            // She would be brought with her receipt, so her row, name, class, account and dues are
            // tested in turn, and one fault among them refuses the receipt.
            if (const QString why = rowMisfit(pupils, p, QStringLiteral("its pupil's")); !why.isEmpty())
                return why + QStringLiteral(": correct the admission in that file (Students > Admission, Modify), then "
                                            "import the period again");
            if (p.at(pupils, "Studentname").toString().trimmed().isEmpty())
                return QStringLiteral("its pupil, admission %1, has no name in that file: give her one there (Students > "
                                      "Admission, Modify), then import the period again")
                    .arg(pupil);
            // A missing class reads as 0 and has to exist here like any other. That is stricter
            // than the test of the receipt's own class below, where 0 passes.
            const qint64 cls = wholeOf(p.at(pupils, "Classcode")).value_or(0);
            if (!classesHere.contains(cls))
                return QStringLiteral("its pupil, admission %1, is in no class this school has (class %2): put her in a class "
                                      "of the school in that file (Students > Admission, Modify), or make the class here, "
                                      "then import the period again")
                    .arg(pupil)
                    .arg(cls);
            account = wholeOf(p.at(pupils, "Pcode")).value_or(0);
            if (const auto party = partyThere.find(account); party != partyThere.end())
                if (const QString why = rowMisfit(parties, party->second, QStringLiteral("its pupil's account")); !why.isEmpty())
                    return why + QStringLiteral(": correct the account in that file, then import the period again");
            if (const auto bad = pupilMisfits.constFind(pupil); bad != pupilMisfits.cend())
                return QStringLiteral("its pupil, admission %1, would come from that file, where %2: correct her admission "
                                      "there (Students > Admission, Modify: her fee lines and opening balance grid), then "
                                      "import the period again")
                    .arg(pupil)
                    .arg(*bad);
        }
        if (const qint64 cls = wholeOf(r.at(money, "Classcode")).value_or(0); cls != 0 && !classesHere.contains(cls))
            return QStringLiteral("it names class %1, which this school does not have: ").arg(cls) + correctThere();
        // Left out when the files do not share the column. A blank account reads as 0 and so
        // differs from a pupil's real account.
        if (money.at("Pcode") >= 0 && wholeOf(r.at(money, "Pcode")).value_or(0) != account)
            return QStringLiteral("its account %1 is not its pupil's own account (%2): ")
                       .arg(valueWords(r.at(money, "Pcode")))
                       .arg(account)
                   + correctThere();
        // Its items, each of her own, and their fee-head rows.
        const auto its = itemsOf.find(key);
        if (its == itemsOf.end() || its->second.empty())
            return QStringLiteral("it has no items (nothing it pays): delete it in that file and take it again there, then "
                                  "import the period again");
        Money itemsTotal;
        // Summed by kind and number, because one document may stand in several item rows; the
        // fee-head rows are compared with these sums.
        std::map<std::pair<QString, qint64>, Money> itemAdjust;
        for (const RawRow *item : its->second) {
            if (const QString why = rowMisfit(items, *item, QStringLiteral("an item's")); !why.isEmpty())
                return why + QStringLiteral(": ") + correctThere();
            const QString type = item->at(items, "Type").toString().trimmed().toUpper();
            const qint64 no = wholeOf(item->at(items, "Tono")).value_or(0);
            const Money adjust = Money::fromPaise(wholeOf(item->at(items, "Adjust")).value_or(0));
            if (!fees::isKnownItemType(type) || no <= 0)
                return QStringLiteral("an item of it (%1 %2) is of no kind a receipt pays: ")
                           .arg(valueWords(item->at(items, "Type")), valueWords(item->at(items, "Tono")))
                       + correctThere();
            // An item may pay nothing, but not an amount below zero or above the largest one.
            if (const QString why = common::amountRefusal(adjust, true); !why.isEmpty())
                return QStringLiteral("an item of it pays %1: ").arg(adjust.toString()) + correctThere();
            // A fine that is NULL, or whose column the files do not share, passes; the test
            // concerns a number below 0.
            for (const char *fine : {"LatefinePaid", "LatefineAmt", "LatefineExcuse"})
                if (const auto v = wholeOf(item->at(items, fine)); v && *v < 0)
                    return QStringLiteral("an item of it has a late fine below 0: ") + correctThere();
            if (type == QLatin1String("M")) {
                // As that file holds it (a bill of that number here that is another's is
                // named by the judging that follows), else as this file does.
                const auto there = billsThere.find(no);
                const ItemHeads *bill = there != billsThere.end() ? &there->second : nullptr;
                if (!bill)
                    if (const auto here = billsHere.find(no); here != billsHere.end())
                        bill = &here->second;
                if (!bill)
                    return QStringLiteral("it pays bill %1, which neither file has: ").arg(no) + correctThere();
                // Holds just the bills that would come along, so an item that pays a bill already
                // here does not stop at this test.
                if (const auto misfit = billMisfits.constFind(no); misfit != billMisfits.cend())
                    return QStringLiteral("%1 (bill %2): correct the bill in that file, then import the period again")
                        .arg(*misfit)
                        .arg(no);
                if (bill->pupil != pupil)
                    return QStringLiteral("it pays bill %1, which is admission %2's, not its pupil's: ")
                               .arg(no)
                               .arg(bill->pupil)
                           + correctThere();
            } else if (type == QLatin1String("A")) {
                // The admission fee goes by the admission number, so the number paid must be the
                // pupil's own.
                if (no != pupil)
                    return QStringLiteral("it pays the admission fee of admission %1, not its pupil's: ").arg(no) + correctThere();
                if (!feesHere.count(no) && !feesThere.count(no))
                    return QStringLiteral("it pays an admission fee of admission %1 that neither file has: ").arg(no)
                           + correctThere();
            }
            itemAdjust[{type, no}] = itemAdjust[{type, no}] + adjust;
            itemsTotal = itemsTotal + adjust;
            // Tested after each item. Since every item is within the largest amount itself, the
            // running sum stays within twice that amount and cannot overflow.
            if (itemsTotal > common::kLargestAmount)
                return QStringLiteral("its items pay more than the largest amount: ") + correctThere();
        }
        std::map<std::pair<QString, qint64>, Money> headsAdjust;
        if (const auto hs = headsOf.find(key); hs != headsOf.end())
            for (const RawRow *h : hs->second) {
                if (const QString why = rowMisfit(heads, *h, QStringLiteral("a fee-head row's")); !why.isEmpty())
                    return why + QStringLiteral(": ") + correctThere();
                const QString type = h->at(heads, "Type").toString().trimmed().toUpper();
                const qint64 no = wholeOf(h->at(heads, "Tono")).value_or(0);
                const qint64 head = wholeOf(h->at(heads, "Feeno")).value_or(0);
                const Money adjust = Money::fromPaise(wholeOf(h->at(heads, "Adjust")).value_or(0));
                // A fee-head row has to match an item in both kind and number; otherwise what it
                // pays would count towards no item.
                if (!itemAdjust.count({type, no}))
                    return QStringLiteral("a fee-head row of it (%1 %2) belongs to none of its items: ")
                               .arg(valueWords(h->at(heads, "Type")), valueWords(h->at(heads, "Tono")))
                           + correctThere();
                if (const QString why = common::amountRefusal(adjust, true); !why.isEmpty())
                    return QStringLiteral("a fee-head row of it pays %1: ").arg(adjust.toString()) + correctThere();
                const ItemHeads *of = nullptr;
                // Looks in the other file first and in this one next; null when neither has the
                // document. The key is left generic because the carried bills go by a pair and the
                // other two by a number.
                const auto either = [&](auto &there, auto &here, const auto &k) -> const ItemHeads * {
                    if (const auto it = there.find(k); it != there.end())
                        return &it->second;
                    if (const auto it = here.find(k); it != here.end())
                        return &it->second;
                    return nullptr;
                };
                if (type == QLatin1String("M"))
                    of = either(billsThere, billsHere, no);
                else if (type == QLatin1String("A"))
                    of = either(feesThere, feesHere, no);
                else if (type == QLatin1String("OM"))
                    of = either(carriedThere, carriedHere, std::make_pair(no, pupil));
                // When neither file has the document, or the kind is none of the three, there are
                // no known heads to compare with and the test is passed over.
                if (of && !of->heads.contains(head))
                    return QStringLiteral("a fee-head row of it names account %1, which is no fee head of %2 %3: ")
                               .arg(head)
                               .arg(type == QLatin1String("A") ? QStringLiteral("the admission fee of")
                                                               : type == QLatin1String("OM") ? QStringLiteral("carried bill")
                                                                                              : QStringLiteral("bill"))
                               .arg(no)
                           + correctThere();
                // A row that pays nothing passes this test. The pupil's own account is named
                // separately because it may be missing from the set of pupils' accounts found by
                // query.
                if (adjust > Money() && (head == accounts::kCashAccount || head == account || pupilAccounts.contains(head)))
                    return QStringLiteral("a fee-head row of it names account %1, which is %2, not a fee head: ")
                               .arg(head)
                               .arg(head == accounts::kCashAccount ? QStringLiteral("the cash") : QStringLiteral("a pupil's"))
                           + correctThere();
                headsAdjust[{type, no}] = headsAdjust[{type, no}] + adjust;
            }
        // Fee-head rows of 300.00 and 150.00 pay 450.00, so an item of 500.00 is refused. An item
        // without any such row compares with zero, and kinds that have no fee heads are not
        // compared.
        for (const auto &[item, adjust] : itemAdjust)
            if (fees::isFeeHeadItemType(item.first) && headsAdjust[item] != adjust)
                return QStringLiteral("its fee-head rows of %1 %2 pay %3, its item %4: ")
                           .arg(item.first)
                           .arg(item.second)
                           .arg(headsAdjust[item].toString(), adjust.toString())
                       + correctThere();
        // Its amounts, as the receipt's save takes them.
        const Money amount = Money::fromPaise(wholeOf(r.at(money, "Amount")).value_or(0));
        // NULL was read as zero above, so it is told apart here to get words of its own.
        if (r.at(money, "Amount").isNull())
            return QStringLiteral("it has no amount: ") + correctThere();
        if (const QString why = common::amountRefusal(amount); !why.isEmpty())
            return QStringLiteral("its amount %1 is not above 0 or is more than the largest amount: ")
                       .arg(amountWords(r.at(money, "Amount")))
                   + correctThere();
        // (The screen takes the pupil's balance off what her items take: the amount and
        // that balance then make up the adjusted amount, which is what the items pay.)
        const Money adjustable = Money::fromPaise(wholeOf(r.at(money, "Adjustable")).value_or(0));
        const Money balance = Money::fromPaise(wholeOf(r.at(money, "Balance")).value_or(0));
        // Items of 1000.00 allow an amount of 1000.00, or one of 800.00 with a balance of 200.00
        // and an adjusted amount of 1000.00. With that same balance and adjusted amount, 900.00 is
        // refused.
        if (amount != itemsTotal && (adjustable != itemsTotal || amount + balance != adjustable))
            return QStringLiteral("its amount %1 is not what its items pay (%2): ").arg(amount.toString(), itemsTotal.toString())
                   + correctThere();
        return {};
    };
    const auto words = [&](const RawRow &r, const QString &why) {
        const qint64 pupil = wholeOf(r.at(money, "Admissionno")).value_or(0);
        const QString name = names.value(pupil).trimmed();
        // The six texts go in with one call of arg, so a percent sign followed by a digit in a
        // name or a reason is not taken for another place to fill.
        return QStringLiteral("Receipt %1 of %2, %3 (admission %4), %5: %6")
            .arg(shortenedForWords(r.at(money, "Sno").toString(), 20),
                 dateOf(r.at(money, "Sdate")) ? dateOf(r.at(money, "Sdate"))->toString() : valueWords(r.at(money, "Sdate")),
                 name.isEmpty() ? QStringLiteral("no name") : shortenedForWords(name),
                 shortenedForWords(r.at(money, "Admissionno").toString(), 20), amountWords(r.at(money, "Amount")), why);
    };
    // The map hands the numbers over in rising order. An empty answer from judge means that no
    // fault was found.
    for (const auto &[key, rows] : byNumber) {
        const QString why = judge(key, rows);
        if (why.isEmpty())
            continue;
        QStringList &all = out.leftOut[key];
        // Each row under the number gets its own line with the same reason, so the clerk can see
        // which receipts collide.
        for (const RawRow *r : rows)
            all << words(*r, why);
        // The key does not stand for one proper receipt here: it is shared, unreadable as a
        // number, or not above 0. The tests run left to right, so the optional is read out only
        // after it is known to hold a value.
        if (rows.size() > 1 || !wholeOf(rows.front()->at(money, "Sno")) || *wholeOf(rows.front()->at(money, "Sno")) <= 0)
            out.unnumbered.insert(key);
    }

    // Receipts whose date cannot be read: in no period.
    {
        // Not negative, because the function returned early when the column is not shared.
        const int at = money.at("Sdate");
        auto rows = readRaw(source, money, QStringLiteral("Money"), QStringLiteral("Sdate IS NULL OR Sdate < ? OR Sdate > ?"),
                            {from, to});
        // The query also finds properly dated receipts of other periods; dateOf sifts those out.
        // An unreadable date that the database sorts between the two days is not among these rows,
        // and judge reports it.
        for (const RawRow &r : rows)
            if (!dateOf(r.values[std::size_t(at)]))
                out.undated << words(r, QStringLiteral("its date cannot be read, so it is in no period: give it its date "
                                                       "in that file (Fees > Money Receipt, Modify), then import its period"));
    }
    return out;
}

} // namespace raridi::tools
