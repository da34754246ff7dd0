#include "tools/ModImport.h"

#include "accounts/Postings.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StructureCheck.h"
#include "common/UserLog.h"
#include "db/Money.h"
#include "db/Schema.h"
#include "picklists/Dialogs.h"
#include "tools/ModDataVerification.h"
#include "tools/InGroups.h"
#include "tools/ModServices.h"
#include "tools/Vq_FrmCopyData.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>

namespace raridi::tools {

namespace {

const char *kImportRightKey = "mnuMreceipt(12)";

QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// One table of both data files: the columns they share, in the open file's order, its key
// column (by which its rows are gathered) first. The columns compared between the files
// leave out the verification mark (VRF), which each file's own Data Verification writes.
struct SharedTable {
    QString name;
    QStringList columns; // bracketed
    std::vector<int> compared;
    bool present = false;
};

// `exclude`: a column the open file numbers itself (a line's own number), never copied.
SharedTable sharedTable(const db::Catalogue &src, const db::Catalogue &dest, const QString &table, const QString &key,
                        const QString &exclude = {})
{
    SharedTable t;
    t.name = table;
    const db::TableInfo *st = src.table(table);
    const db::TableInfo *dt = dest.table(table);
    if (!st || !dt || !st->column(key) || !dt->column(key))
        return t;
    t.present = true;
    t.name = dt->name;
    t.columns << ref(dt->column(key)->name);
    for (const db::ColumnInfo &c : dt->columns) {
        if (c.name.compare(key, Qt::CaseInsensitive) == 0 || !st->column(c.name)
            || (!exclude.isEmpty() && c.name.compare(exclude, Qt::CaseInsensitive) == 0))
            continue;
        t.columns << ref(c.name);
    }
    for (int i = 0; i < int(t.columns.size()); ++i)
        if (t.columns.at(i).compare(QLatin1String("[VRF]"), Qt::CaseInsensitive) != 0)
            t.compared.push_back(i);
    return t;
}

// A row of a shared table: its values as they are written, and as they are compared.
struct Row {
    db::Params values;
    QString text;
};
using Rows = std::map<qint64, std::vector<Row>>; // by the key column

void readInto(Rows &out, db::Connection &cnn, const SharedTable &t, const QString &where, const db::Params &params)
{
    if (!t.present)
        return;
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.columns.join(QStringLiteral(", ")), ref(t.name), where),
                        params);
    const int n = int(t.columns.size());
    QStringList parts;
    while (rs.next()) {
        Row r;
        r.values.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            r.values.push_back(db::Param::fromVariant(rs.value(i)));
        parts.clear();
        for (int i : t.compared)
            parts << (rs.isNull(i) ? QStringLiteral("\x01") : rs.value(i).toString());
        r.text = parts.join(QChar(0x1f));
        out[rs.integer(0)].push_back(std::move(r));
    }
}

// The rows of `t` whose `column` is one of `numbers`.
Rows rowsOf(db::Connection &cnn, const SharedTable &t, const QString &column, const QList<qint64> &numbers)
{
    Rows out;
    inGroups(sortedUnique(numbers), [&](const QString &list, const db::Params &params) {
        readInto(out, cnn, t, QStringLiteral("%1 IN %2").arg(column, list), params);
    });
    return out;
}

// What `select` (a statement ending in "IN ", its list added) gives for `numbers`, row by row.
template <typename Each>
void eachRowOf(db::Connection &cnn, const QString &select, const QList<qint64> &numbers, Each each,
               const QString &tail = {})
{
    inGroups(sortedUnique(numbers), [&](const QString &list, const db::Params &params) {
        auto rs = cnn.query(select + list + tail, params);
        while (rs.next())
            each(rs);
    });
}

// The rows written into the open file in one batch, in the key's order.
void insertRows(db::Connection &dest, const SharedTable &t, const Rows &rows, const QList<qint64> &keys)
{
    if (!t.present || keys.isEmpty())
        return;
    QStringList marks;
    for (qsizetype i = 0; i < t.columns.size(); ++i)
        marks << QStringLiteral("?");
    db::Batch batch(dest, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(ref(t.name), t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (qint64 key : sortedUnique(keys)) {
        const auto it = rows.find(key);
        if (it == rows.end())
            continue;
        for (const Row &r : it->second)
            batch.add(r.values);
    }
    batch.finish();
}

void deleteRows(db::Connection &dest, const QString &table, const QString &column, const QList<qint64> &numbers)
{
    inGroups(sortedUnique(numbers), [&](const QString &list, const db::Params &params) {
        dest.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN %3").arg(ref(table), column, list), params);
    });
}

// A receipt as compared between the files: its row, its items and its fee-head rows.
QString receiptText(qint64 sno, const Rows &money, const Rows &items, const Rows &heads)
{
    QStringList parts;
    for (const Rows *rows : {&money, &items, &heads}) {
        QStringList texts;
        if (const auto it = rows->find(sno); it != rows->end())
            for (const Row &r : it->second)
                texts << r.text;
        texts.sort();
        parts << texts.join(QChar(0x1e));
    }
    return parts.join(QChar(0x1d));
}

// The other data file as the import names it: its name in the organisation list, in
// capitals (the file's name without its folder, or the database's without "raridi_").
QString sourceName(const db::ConnectionInfo &info)
{
    if (info.backend == db::Backend::SQLite)
        return QFileInfo(info.path).completeBaseName().toUpper();
    QString name = info.database;
    if (name.startsWith(QLatin1String("raridi_"), Qt::CaseInsensitive))
        name = name.mid(7);
    return name.toUpper();
}

// a + b, or the largest amount when it would not fit (an amount no item reaches).
Money plus(Money a, Money b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a.paise(), b.paise(), &sum))
        return Money::fromPaise(b.isNegative() ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
    return Money::fromPaise(sum);
}

// A fee-head row of a receipt: what it pays of which item.
struct HeadPayment {
    QString type; // 'M' bill, 'A' admission fee
    qint64 item = 0, head = 0;
    Money adjust;
};

// The paid amounts of the bills and admission fees a receipt pays, as the recount counts
// them (receipts and fee discounts), and their amounts, item by item and head by head: so
// that no receipt brought pays an item above its amount.
class PaidLimits {
public:
    // The amount of an item's head, or of the whole item (head -1); paid amounts likewise,
    // each added to the whole item's too (a head of -1: to the whole item's only).
    void setAmount(const QString &type, qint64 item, qint64 head, Money amount) { amount_[key(type, item, head)] = amount; }
    void addPaid(const QString &type, qint64 item, qint64 head, Money paid)
    {
        for (const QString &k : keys(type, item, head)) {
            Money &sum = paid_[k];
            sum = plus(sum, paid);
        }
    }
    bool knows(const QString &type, qint64 item) const { return amount_.contains(key(type, item, -1)); }

    // The first item or head that `payments` would pay above its amount, in words; empty
    // when none would.
    QString overpaid(const std::vector<HeadPayment> &payments, const QHash<qint64, QString> &headNames) const
    {
        QHash<QString, Money> added;
        for (const HeadPayment &p : payments)
            for (const QString &k : keys(p.type, p.item, p.head)) {
                Money &sum = added[k];
                sum = plus(sum, p.adjust);
            }
        for (const HeadPayment &p : payments) {
            for (qint64 head : {p.head, qint64(-1)}) {
                const QString k = key(p.type, p.item, head);
                const auto amount = amount_.constFind(k);
                if (amount == amount_.cend())
                    continue;
                const Money after = plus(paid_.value(k), added.value(k));
                if (after > *amount) {
                    const QString what = p.type == QLatin1String("A") ? QStringLiteral("admission fee %1").arg(p.item)
                                                                      : QStringLiteral("bill %1").arg(p.item);
                    const QString headWords = head < 0 ? QString()
                                                       : QLatin1Char(' ') + headNames.value(head, QString::number(head));
                    return QStringLiteral("%1%2 would be paid %3 of %4").arg(what, headWords, after.toString(), amount->toString());
                }
            }
        }
        return {};
    }
    void pay(const std::vector<HeadPayment> &payments)
    {
        for (const HeadPayment &p : payments)
            addPaid(p.type, p.item, p.head, p.adjust);
    }

private:
    static QString key(const QString &type, qint64 item, qint64 head)
    {
        return head < 0 ? QStringLiteral("%1:%2").arg(type).arg(item) : QStringLiteral("%1:%2:%3").arg(type).arg(item).arg(head);
    }
    // The keys a paid amount adds to: its head's (when it has one) and its item's.
    static QStringList keys(const QString &type, qint64 item, qint64 head)
    {
        QStringList k{key(type, item, -1)};
        if (head >= 0)
            k << key(type, item, head);
        return k;
    }
    QHash<QString, Money> amount_, paid_;
};

// What the import reads of the other file, in one moment of it.
struct SourceRange {
    SharedTable money, items, heads, admissions, fees, feeLines, parties, bills, billLines;
    Rows moneyRows, itemRows, headRows;
    std::vector<qint64> receipts;            // in number order
    QHash<qint64, qint64> studentOf;         // receipt -> admission number
    QHash<qint64, std::vector<HeadPayment>> payments; // receipt -> its fee-head rows of bills and admission fees
    QHash<qint64, QList<qint64>> billsNamed; // receipt -> the bills its items name
};

} // namespace

ImportResult importReceipts(const db::ConnectionInfo &sourceInfo, db::Connection &dest, const Date &from, const Date &to)
{
    ImportResult r;
    if (sameDataFile(sourceInfo, dest.info())) {
        r.ok = true; // nothing to import from the file itself
        return r;
    }
    try {
        db::Connection source = db::Connection::open(sourceInfo);
        // The other file is read in one moment: a receipt saved or corrected there
        // meanwhile comes with its own items and bills, or not at all.
        db::ReadSnapshot moment(source);
        // Each file's catalogue read once for the whole import.
        const db::Catalogue srcCat = db::Schema::readCatalogue(source);
        const db::Catalogue destCat = db::Schema::readCatalogue(dest);
        auto both = [&](const char *t) { return srcCat.table(QString::fromLatin1(t)) && destCat.table(QString::fromLatin1(t)); };
        if (!both("Money")) {
            r.ok = true;
            return r;
        }
        const QString origin = sourceName(sourceInfo);
        const bool recorded = destCat.table(QStringLiteral("ImportedReceipt")) != nullptr;
        const bool partyHere = both("Party");
        const bool billsHere = both("StudentFeestruct");

        SourceRange s;
        const auto shared = [&](const char *t, const char *key, const char *exclude = nullptr) {
            return sharedTable(srcCat, destCat, QString::fromLatin1(t), QString::fromLatin1(key),
                               exclude ? QString::fromLatin1(exclude) : QString());
        };
        s.money = shared("Money", "Sno");
        s.items = shared("Moneydetail", "Sno");
        s.heads = shared("Moneydetail1", "Sno");
        s.admissions = shared("Admission", "Admissionno");
        s.fees = shared("Admissionfee", "Admissionno");
        s.feeLines = shared("AdmissionFeedetail", "Admissionno", "Lineno");
        s.parties = shared("Party", "Pcode");
        s.bills = shared("StudentFeestruct", "Sno");
        s.billLines = shared("StudentFeestructdetail", "Sno", "Lineid");

        // The period's receipts of the other file, with their items and fee-head rows.
        const QString period = QStringLiteral("Sdate >= ? AND Sdate <= ?");
        const QString ofPeriod = QStringLiteral("Sno IN (SELECT Sno FROM [Money] WHERE Sdate >= ? AND Sdate <= ?)");
        readInto(s.moneyRows, source, s.money, period, {from, to});
        readInto(s.itemRows, source, s.items, ofPeriod, {from, to});
        readInto(s.headRows, source, s.heads, ofPeriod, {from, to});
        {
            auto rs = source.query(QStringLiteral("SELECT Sno, Admissionno FROM [Money] WHERE Sdate >= ? AND Sdate <= ? ORDER BY Sno"),
                                   {from, to});
            while (rs.next()) {
                s.receipts.push_back(rs.integer(0));
                s.studentOf.insert(rs.integer(0), rs.integer(1));
            }
        }
        if (s.heads.present && srcCat.table(QStringLiteral("Moneydetail1"))->column(QStringLiteral("Adjust"))) {
            auto rs = source.query(QStringLiteral("SELECT Sno, Type, Tono, Feeno, Adjust FROM Moneydetail1 WHERE ") + ofPeriod
                                       + QStringLiteral(" AND Type IN ('M', 'A') AND Tono IS NOT NULL"),
                                   {from, to});
            while (rs.next())
                s.payments[rs.integer(0)].push_back(
                    {rs.text(1).trimmed().toUpper(), rs.integer(2), rs.isNull(3) ? -1 : rs.integer(3), rs.money(4)});
        }
        if (s.items.present) {
            auto rs = source.query(QStringLiteral("SELECT Sno, Tono FROM Moneydetail WHERE ") + ofPeriod
                                       + QStringLiteral(" AND Type = 'M' AND Tono IS NOT NULL"),
                                   {from, to});
            while (rs.next())
                s.billsNamed[rs.integer(0)] << rs.integer(1);
        }
        QList<qint64> periodReceipts(s.receipts.begin(), s.receipts.end());

        // The import as one transaction, run again from its start when it met another
        // desktop's save.
        db::retrying(dest, [&] {
            r = ImportResult();
            db::Transaction tx(dest);
            // The paid amounts judged here stay as read until the recount writes them.
            holdPaidTables(dest, &destCat);

            QSet<QString> reservations;
            {
                auto rs = dest.query(QStringLiteral("SELECT upper(trim(Sno)) FROM XXX"));
                while (rs.next())
                    reservations.insert(rs.text(0));
            }
            const auto reserved = [&](const char *table, qint64 n) {
                return reservations.contains(QString::fromLatin1(table).toUpper() + QString::number(n));
            };
            QSet<qint64> mine; // the receipts here that this import brought from that file
            if (recorded) {
                auto rs = dest.query(QStringLiteral("SELECT Sno FROM ImportedReceipt WHERE Source = ?"), {origin});
                while (rs.next())
                    mine.insert(rs.integer(0));
            }

            // The receipts here of the period, and those under the numbers of the other's.
            Rows hereMoney;
            readInto(hereMoney, dest, s.money, period, {from, to});
            {
                const Rows byNumber = rowsOf(dest, s.money, QStringLiteral("Sno"), periodReceipts);
                for (const auto &[n, rows] : byNumber)
                    hereMoney[n] = rows;
            }
            QList<qint64> hereNumbers;
            for (const auto &kv : hereMoney)
                hereNumbers << kv.first;
            const Rows hereItems = rowsOf(dest, s.items, QStringLiteral("Sno"), hereNumbers);
            const Rows hereHeads = rowsOf(dest, s.heads, QStringLiteral("Sno"), hereNumbers);

            // Taken back: the receipts this import brought from that file that it no
            // longer holds in the period, or holds changed.
            QList<qint64> takenBack;
            QSet<qint64> replaced;
            for (const auto &kv : hereMoney) {
                const qint64 n = kv.first;
                if (!mine.contains(n))
                    continue;
                if (s.moneyRows.find(n) == s.moneyRows.end()) {
                    takenBack << n; // (of the period: the others here are under the other's numbers)
                } else if (receiptText(n, hereMoney, hereItems, hereHeads)
                           != receiptText(n, s.moneyRows, s.itemRows, s.headRows)) {
                    takenBack << n;
                    replaced.insert(n);
                }
            }
            if (!takenBack.isEmpty()) {
                // Their ledger lines go with them.
                QStringList references;
                if (s.items.present)
                    eachRowOf(dest, QStringLiteral("SELECT DISTINCT Fromno FROM Moneydetail WHERE Fromno IS NOT NULL AND Sno IN "),
                              takenBack, [&](const db::Recordset &rs) { references << rs.text(0); });
                references.removeDuplicates();
                for (const QString &reference : references)
                    accounts::removeReference(dest, reference);
                deleteRows(dest, QStringLiteral("Moneydetail1"), QStringLiteral("Sno"), takenBack);
                deleteRows(dest, QStringLiteral("Moneydetail"), QStringLiteral("Sno"), takenBack);
                deleteRows(dest, QStringLiteral("Money"), QStringLiteral("Sno"), takenBack);
                deleteRows(dest, QStringLiteral("ImportedReceipt"), QStringLiteral("Sno"), takenBack);
            }
            const QSet<qint64> gone(takenBack.begin(), takenBack.end());

            // What is here of the students and bills the period's receipts need.
            QList<qint64> students;
            for (qint64 n : s.receipts)
                students << s.studentOf.value(n);
            QSet<qint64> studentsHere;
            eachRowOf(dest, QStringLiteral("SELECT Admissionno FROM Admission WHERE Admissionno IN "), students,
                      [&](const db::Recordset &rs) { studentsHere.insert(rs.integer(0)); });
            QHash<qint64, qint64> accountOf; // the other's student -> ledger account
            QHash<qint64, QString> theirNames, ourNames;
            if (partyHere) {
                eachRowOf(source,
                          QStringLiteral("SELECT a.Admissionno, a.Pcode, p.Pname FROM Admission a LEFT JOIN Party p "
                                         "ON p.Pcode = a.Pcode WHERE a.Admissionno IN "),
                          students, [&](const db::Recordset &rs) {
                              accountOf.insert(rs.integer(0), rs.integer(1));
                              if (!rs.isNull(2))
                                  theirNames.insert(rs.integer(1), rs.text(2));
                          });
                eachRowOf(dest, QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode IN "), accountOf.values(),
                          [&](const db::Recordset &rs) { ourNames.insert(rs.integer(0), rs.text(1)); });
            }
            QList<qint64> billsWanted;
            for (qint64 n : s.receipts)
                billsWanted << s.billsNamed.value(n);
            // The bills the receipts here name (kept or not), as the others' do.
            QHash<qint64, QList<qint64>> hereBillsNamed;
            if (s.items.present)
                eachRowOf(dest, QStringLiteral("SELECT Sno, Tono FROM Moneydetail WHERE Type = 'M' AND Tono IS NOT NULL AND Sno IN "),
                          hereNumbers, [&](const db::Recordset &rs) {
                              if (!gone.contains(rs.integer(0)))
                                  hereBillsNamed[rs.integer(0)] << rs.integer(1);
                          });
            for (const auto &bills : std::as_const(hereBillsNamed))
                billsWanted << bills;
            QSet<qint64> billsHereSet;
            if (billsHere)
                eachRowOf(dest, QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Sno IN "), billsWanted,
                          [&](const db::Recordset &rs) { billsHereSet.insert(rs.integer(0)); });

            // The amounts and paid amounts of what the period's receipts pay: here, or in
            // the other file for a bill or admission fee that comes along.
            PaidLimits limits;
            QList<qint64> paidBills, paidFees;
            for (qint64 n : s.receipts)
                for (const HeadPayment &p : s.payments.value(n))
                    (p.type == QLatin1String("M") ? paidBills : paidFees) << p.item;
            QHash<qint64, QString> headNames; // the fee heads' accounts, by their names here
            if (partyHere) {
                QList<qint64> heads;
                for (qint64 n : s.receipts)
                    for (const HeadPayment &p : s.payments.value(n))
                        heads << p.head;
                eachRowOf(dest, QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode IN "), heads,
                          [&](const db::Recordset &rs) { headNames.insert(rs.integer(0), rs.text(1).trimmed()); });
            }
            // Each sum read for the items of its kind: amounts from the bills' and admission
            // fees' headers (no head) and lines, paid amounts from the receipts' fee-head rows
            // and the fee discounts here.
            struct Sum {
                const char *table;
                const char *select; // up to its IN list: item, head, sum
                const char *group;
                const char *type;
            };
            static const Sum kAmounts[] = {
                {"StudentFeestruct", "SELECT Sno, NULL, Gross FROM StudentFeestruct WHERE Sno IN ", "", "M"},
                {"StudentFeestructdetail", "SELECT Sno, Feeno, SUM(Amount) FROM StudentFeestructdetail WHERE Sno IN ",
                 " GROUP BY Sno, Feeno", "M"},
                {"Admissionfee", "SELECT Admissionno, NULL, SUM(NetAmount) FROM Admissionfee WHERE Admissionno IN ",
                 " GROUP BY Admissionno", "A"},
                {"AdmissionFeedetail", "SELECT Admissionno, Fee, SUM(Charge) FROM AdmissionFeedetail WHERE Admissionno IN ",
                 " GROUP BY Admissionno, Fee", "A"},
            };
            static const Sum kPaid[] = {
                {"Moneydetail1", "SELECT Tono, Feeno, SUM(Adjust) FROM Moneydetail1 WHERE Type = 'M' AND Tono IN ",
                 " GROUP BY Tono, Feeno", "M"},
                {"Moneydetail1", "SELECT Tono, Feeno, SUM(Adjust) FROM Moneydetail1 WHERE Type = 'A' AND Tono IN ",
                 " GROUP BY Tono, Feeno", "A"},
                {"StudentFeeDisdetail", "SELECT Billno, Feeno, SUM(Disamt) FROM StudentFeeDisdetail WHERE Billno IN ",
                 " GROUP BY Billno, Feeno", "M"},
            };
            const auto read = [&](db::Connection &cnn, const db::Catalogue &cat, const Sum &sum, const QList<qint64> &items,
                                  bool amount) {
                if (!cat.table(QString::fromLatin1(sum.table)))
                    return;
                const QString type = QString::fromLatin1(sum.type);
                eachRowOf(
                    cnn, QString::fromLatin1(sum.select), items,
                    [&](const db::Recordset &rs) {
                        const qint64 head = rs.isNull(1) ? -1 : rs.integer(1);
                        if (amount)
                            limits.setAmount(type, rs.integer(0), head, rs.money(2));
                        else
                            limits.addPaid(type, rs.integer(0), head, rs.money(2));
                    },
                    QString::fromLatin1(sum.group));
            };
            const auto itemsOf = [&](const char *type) { return *type == 'M' ? paidBills : paidFees; };
            for (const Sum &sum : kAmounts)
                read(dest, destCat, sum, itemsOf(sum.type), true);
            // A bill or admission fee not here comes along from the other file.
            QList<qint64> billsThere, feesThere;
            for (qint64 b : paidBills)
                if (!limits.knows(QStringLiteral("M"), b))
                    billsThere << b;
            for (qint64 f : paidFees)
                if (!limits.knows(QStringLiteral("A"), f))
                    feesThere << f;
            for (const Sum &sum : kAmounts)
                read(source, srcCat, sum, *sum.type == 'M' ? billsThere : feesThere, true);
            for (const Sum &sum : kPaid)
                read(dest, destCat, sum, itemsOf(sum.type), false);

            // Each receipt of the period judged in turn.
            QList<qint64> receipts, admissions, bills;
            QList<qint64> partiesBrought;
            QSet<qint64> billsKept; // the bills named by receipts here or brought
            QStringList refusedWords;
            for (qint64 sno : s.receipts) {
                const qint64 admissionNo = s.studentOf.value(sno);
                const bool present = hereMoney.find(sno) != hereMoney.end() && !gone.contains(sno);
                if (present) {
                    if (mine.contains(sno))
                        ++r.unchanged;
                    else
                        ++r.leftOut;
                    for (qint64 b : hereBillsNamed.value(sno))
                        billsKept.insert(b);
                    continue;
                }
                if (reserved("Money", sno)) {
                    ++r.leftOut;
                    continue;
                }
                // A student or bill number another desktop only holds is not stored here,
                // and cannot be brought along under that number: the receipt would pay
                // into a student or bill that is not there.
                const bool studentHere = studentsHere.contains(admissionNo);
                const QList<qint64> named = s.billsNamed.value(sno);
                const bool billHeld = std::any_of(named.begin(), named.end(), [&](qint64 b) {
                    return billsHere && !billsHereSet.contains(b) && reserved("StudentFeestruct", b);
                });
                if ((!studentHere && reserved("Admission", admissionNo)) || billHeld) {
                    ++r.leftOut;
                    continue;
                }
                bool copyParty = false;
                const qint64 pcode = accountOf.value(admissionNo);
                if (!studentHere && partyHere && pcode > 0) {
                    if (!ourNames.contains(pcode)) {
                        copyParty = theirNames.contains(pcode);
                    } else if (ourNames.value(pcode).trimmed().compare(theirNames.value(pcode).trimmed(), Qt::CaseInsensitive) != 0) {
                        ++r.leftOut; // that account number is another's here
                        continue;
                    }
                }
                // Never a bill or admission fee paid above its amount: the receipt is refused.
                const std::vector<HeadPayment> pays = s.payments.value(sno);
                if (const QString why = limits.overpaid(pays, headNames); !why.isEmpty()) {
                    refusedWords << QStringLiteral("Receipt %1: %2").arg(sno).arg(why);
                    continue;
                }
                limits.pay(pays);
                if (!studentHere && admissionNo > 0 && s.admissions.present) {
                    admissions << admissionNo;
                    studentsHere.insert(admissionNo); // (brought with this receipt)
                    if (copyParty) {
                        partiesBrought << pcode;
                        ourNames.insert(pcode, theirNames.value(pcode));
                    }
                }
                receipts << sno;
                if (replaced.contains(sno))
                    ++r.replaced;
                else
                    ++r.imported;
                for (qint64 b : named)
                    billsKept.insert(b);
            }
            r.refused = refusedWords;
            // (a changed one refused or left out now stays taken back)
            r.takenBack = int(takenBack.size()) - r.replaced;

            // The students brought along: their admission, fee and fee lines, and their account.
            if (!admissions.isEmpty()) {
                const Rows there = rowsOf(source, s.admissions, QStringLiteral("Admissionno"), admissions);
                QList<qint64> found;
                for (const auto &kv : there)
                    found << kv.first;
                insertRows(dest, s.admissions, there, found);
                insertRows(dest, s.fees, rowsOf(source, s.fees, QStringLiteral("Admissionno"), found), found);
                insertRows(dest, s.feeLines, rowsOf(source, s.feeLines, QStringLiteral("Admissionno"), found), found);
                insertRows(dest, s.parties, rowsOf(source, s.parties, QStringLiteral("Pcode"), partiesBrought), partiesBrought);
                admissions = found;
                r.students = int(found.size());
            }
            // The receipts with their items and fee-head rows, and the mark of where they came from.
            insertRows(dest, s.money, s.moneyRows, receipts);
            insertRows(dest, s.items, s.itemRows, receipts);
            insertRows(dest, s.heads, s.headRows, receipts);
            if (recorded && !receipts.isEmpty()) {
                deleteRows(dest, QStringLiteral("ImportedReceipt"), QStringLiteral("Sno"), receipts);
                db::Batch marks(dest, QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source) VALUES (?, ?)"));
                for (qint64 n : receipts)
                    marks.add({n, origin});
                marks.finish();
            }
            // The demand bills their bill items name, when this file lacks them.
            if (billsHere) {
                QList<qint64> wanted;
                for (qint64 b : billsKept)
                    if (!billsHereSet.contains(b) && !reserved("StudentFeestruct", b))
                        wanted << b;
                const Rows there = rowsOf(source, s.bills, QStringLiteral("Sno"), wanted);
                for (const auto &kv : there)
                    bills << kv.first;
                insertRows(dest, s.bills, there, bills);
                insertRows(dest, s.billLines, rowsOf(source, s.billLines, QStringLiteral("Sno"), bills), bills);
                r.bills = int(bills.size());
            }
            if (!receipts.isEmpty() || !bills.isEmpty() || !takenBack.isEmpty()) {
                postDocuments(dest, receipts, admissions, bills, nullptr, &destCat);
                recountPaidAmounts(dest, nullptr, &destCat);
            }
            common::WriteUserLog(dest, QStringLiteral("Import Fee/Money Receipt"), QString::number(r.imported + r.replaced),
                                 QStringLiteral("Done"));
            tx.commit();
        });
    } catch (const db::Error &e) {
        r = ImportResult();
        r.message = e.message();
        return r;
    }
    r.ok = true;
    return r;
}

QString importOutcomeWords(const ImportResult &r)
{
    QStringList lines{QStringLiteral("%1 Data Imported Successfully !!!").arg(r.imported + r.replaced)};
    if (r.replaced > 0 || r.takenBack > 0)
        lines << QStringLiteral("Of the receipts imported from that data file before: %1 changed there since, imported again "
                                "as they now stand; %2 taken back here, that file no longer holding them as they were. "
                                "Their bills' paid amounts were counted again.")
                     .arg(r.replaced)
                     .arg(r.takenBack);
    if (r.leftOut > 0)
        lines << QStringLiteral("%1 receipt(s) left out: their number is already used or held here, their student's or "
                                "bill's number is held here by another desktop, or the student's account number belongs "
                                "to another name.")
                     .arg(r.leftOut);
    if (!r.refused.isEmpty())
        lines << QStringLiteral("%1 receipt(s) refused, for they would pay a bill above its amount here (nothing of them "
                                "was imported):")
                     .arg(r.refused.size())
              << r.refused;
    return lines.join(QLatin1Char('\n'));
}

void ImportReceiptsFromDataFile(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kImportRightKey), users::Role::Entry))
        return;
    const auto period = picklists::ShowDatePeriodDialog(parent);
    if (!period)
        return;
    db::Connection &dest = common::Cnn();
    const std::optional<db::ConnectionInfo> chosen = chooseSourceDataFile(parent, QStringLiteral("Import Fee/Money Receipt"));
    if (!chosen)
        return;
    const db::ConnectionInfo &source = *chosen;
    ImportResult r;
    {
        picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption), parent);
        progress.setValue(10);
        r = importReceipts(source, dest, period->from, period->to);
        progress.setValue(100);
    }
    if (!r.ok) {
        ui::Msg::error(QStringLiteral("Import Not Done: %1 ???\nNothing was imported.").arg(r.message));
        return;
    }
    ui::Msg::information(importOutcomeWords(r));
}

} // namespace raridi::tools
