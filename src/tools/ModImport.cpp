#include "tools/ModImport.h"

#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/DocumentIdentity.h"
#include "common/NumberReservation.h"
#include "common/ProgramRelease.h"
#include "common/RecycleBin.h"
#include "common/StructureCheck.h"
#include "common/UserLog.h"
#include "db/DocumentMarks.h"
#include "db/Money.h"
#include "db/Schema.h"
#include "fees/ReceiptCore.h"
#include "picklists/Dialogs.h"
#include "platform/ComputerName.h"
#include "platform/RunLock.h"
#include "tools/ImportChecks.h"
#include "tools/ModDataVerification.h"
#include "tools/InGroups.h"
#include "tools/ModServices.h"
#include "tools/Vq_FrmCopyData.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace raridi::tools {

namespace {

const char *kImportRightKey = "mnuMreceipt(12)";

// Called at the import's named steps (tests save from another desktop there).
std::function<void(const QString &)> &stepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}
void step(const QString &name)
{
    if (stepHook())
        stepHook()(name);
}

QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// One table of both data files: the columns they share, in the open file's order, its key
// column (by which its rows are gathered) first. The columns compared between the files
// leave out the verification mark (VRF), which each file's own Data Verification writes,
// the adjustment voucher number (Fromno), which each file gives from its own series, the
// stamp of a document's last change (Changestamp), which each file's own saves draw, a
// receipt's bank-deposit voucher (Mno), a voucher of its own file that no import brings,
// and a document's identity (Docmark, Madein), which is judged apart, by its history.
struct SharedTable {
    QString name;
    QStringList columns; // bracketed
    std::vector<int> compared;
    int fromNo = -1;     // the column of the adjustment voucher number, if shared
    int depositNo = -1;  // the column of a receipt's bank-deposit voucher number (Mno), if shared
    int stamp = -1;      // the column of the stamp of the row's last change (Changestamp), if shared
    bool present = false;
    // The position of a column in `columns` (its name without brackets), or -1.
    int at(const char *column) const
    {
        const QString name = QLatin1Char('[') + QString::fromLatin1(column) + QLatin1Char(']');
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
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
    for (int i = 0; i < int(t.columns.size()); ++i) {
        if (t.columns.at(i).compare(QLatin1String("[Fromno]"), Qt::CaseInsensitive) == 0)
            t.fromNo = i;
        else if (t.columns.at(i).compare(QLatin1String("[Mno]"), Qt::CaseInsensitive) == 0)
            t.depositNo = i;
        else if (t.columns.at(i).compare(QLatin1String("[Changestamp]"), Qt::CaseInsensitive) == 0)
            t.stamp = i;
        else if (t.columns.at(i).compare(QLatin1String("[VRF]"), Qt::CaseInsensitive) != 0
                 && t.columns.at(i).compare(QLatin1String("[Docmark]"), Qt::CaseInsensitive) != 0
                 && t.columns.at(i).compare(QLatin1String("[Madein]"), Qt::CaseInsensitive) != 0)
            t.compared.push_back(i);
    }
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

// A receipt's compared text as a short digest, as its mark keeps it.
QString digestOf(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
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

// An item a receipt pays, told by its type: 'M' a demand bill, 'A' an admission fee, 'OM'
// a carried bill (last year's dues, or a joining pupil's opening dues: Openingbalance rows
// of type M, one a fee head, and OpFee), 'OS' a carried invoice (Openingbalance rows of
// type S). A carried item's number repeats across pupils: it is hers by her admission.
bool isCarried(const QString &type) { return type == QLatin1String("OM") || type == QLatin1String("OS"); }

// A fee-head row of a receipt: what it pays of which item (a carried invoice has no head).
struct HeadPayment {
    QString type;
    qint64 item = 0, student = 0, head = 0;
    Money adjust;
    // Spread over the heads here (PaidLimits::spread): the head's amount, and what it was
    // paid before this receipt.
    Money gross, paidBefore;
    bool spread = false;
};

// The amounts and paid amounts of the items a receipt pays, item by item and head by
// head: so that no receipt brought pays an item above its amount. Bills and admission
// fees are counted as the recount counts them (receipts and fee discounts); carried items
// as their rows hold them, which the receipts move.
class PaidLimits {
public:
    // The amount of an item's head, or of the whole item (head -1); paid amounts likewise,
    // each added to the whole item's too (a head of -1: to the whole item's only).
    void setAmount(const QString &type, qint64 item, qint64 student, qint64 head, Money amount)
    {
        amount_[key(type, item, student, head)] = amount;
    }
    void addAmount(const QString &type, qint64 item, qint64 student, qint64 head, Money amount)
    {
        Money &sum = amount_[key(type, item, student, head)];
        sum = plus(sum, amount);
    }
    void addPaid(const QString &type, qint64 item, qint64 student, qint64 head, Money paid)
    {
        for (const Key &k : keys(type, item, student, head)) {
            Money &sum = paid_[k];
            sum = plus(sum, paid);
        }
    }
    bool knows(const QString &type, qint64 item, qint64 student = 0) const
    {
        return amount_.contains(key(type, item, student, -1));
    }
    // The item's fee heads in the order its lines keep them, each once.
    void addHead(const QString &type, qint64 item, qint64 student, qint64 head)
    {
        std::vector<qint64> &heads = order_[key(type, item, student, -1)];
        if (std::find(heads.begin(), heads.end(), head) == heads.end())
            heads.push_back(head);
    }

    // An instalment taken at the other counter is spread there over the item's first
    // heads, as the receipt screen spreads a part payment; here those heads may be paid
    // already by this file's own instalments. `payments` with each item that it would pay
    // above a head's amount, but not above the item's, spread again over the heads still
    // owed here, in the item's order (as the screen spreads it); nothing when no item
    // needed it, or one cannot take it so (its heads not known here, or too little left).
    std::optional<std::vector<HeadPayment>> spread(const std::vector<HeadPayment> &payments) const
    {
        std::vector<HeadPayment> out;
        bool spreadOne = false;
        std::vector<Key> done;
        for (const HeadPayment &p : payments) {
            const Key item = key(p.type, p.item, p.student, -1);
            if (std::find(done.begin(), done.end(), item) != done.end())
                continue;
            done.push_back(item);
            std::vector<HeadPayment> ofItem;
            for (const HeadPayment &q : payments)
                if (key(q.type, q.item, q.student, -1) == item)
                    ofItem.push_back(q);
            if (overpaid(ofItem, {}).isEmpty()) {
                out.insert(out.end(), ofItem.begin(), ofItem.end());
                continue;
            }
            const auto heads = order_.constFind(item);
            if (heads == order_.cend() || p.head < 0)
                return std::nullopt;
            Money left;
            for (const HeadPayment &q : ofItem) {
                if (std::find(heads->begin(), heads->end(), q.head) == heads->end())
                    return std::nullopt;
                left = plus(left, q.adjust);
            }
            for (qint64 head : *heads) {
                if (left <= Money())
                    break;
                const Key k = key(p.type, p.item, p.student, head);
                const Money gross = amount_.value(k), paid = paid_.value(k);
                const Money room = gross - paid;
                if (room <= Money())
                    continue;
                const Money take = room < left ? room : left;
                HeadPayment h = p;
                h.head = head;
                h.adjust = take;
                h.gross = gross;
                h.paidBefore = paid;
                h.spread = true;
                out.push_back(h);
                left = left - take;
            }
            if (left > Money())
                return std::nullopt;
            spreadOne = true;
        }
        if (!spreadOne)
            return std::nullopt;
        return out;
    }

    // The first item or head that `payments` would pay above its amount, in words; empty
    // when none would.
    QString overpaid(const std::vector<HeadPayment> &payments, const QHash<qint64, QString> &headNames) const
    {
        QHash<Key, Money> added;
        for (const HeadPayment &p : payments)
            for (const Key &k : keys(p.type, p.item, p.student, p.head)) {
                Money &sum = added[k];
                sum = plus(sum, p.adjust);
            }
        for (const HeadPayment &p : payments) {
            for (qint64 head : {p.head, qint64(-1)}) {
                const Key k = key(p.type, p.item, p.student, head);
                const auto amount = amount_.constFind(k);
                if (amount == amount_.cend())
                    continue;
                const Money after = plus(paid_.value(k), added.value(k));
                if (after > *amount) {
                    const QString headWords = head < 0 ? QString()
                                                       : QLatin1Char(' ') + headNames.value(head, QString::number(head));
                    return QStringLiteral("%1%2 would be paid %3 of %4")
                        .arg(itemWords(p.type, p.item, p.student), headWords, after.toString(), amount->toString());
                }
            }
        }
        return {};
    }
    void pay(const std::vector<HeadPayment> &payments)
    {
        for (const HeadPayment &p : payments)
            addPaid(p.type, p.item, p.student, p.head, p.adjust);
    }
    static QString itemWords(const QString &type, qint64 item, qint64 student)
    {
        if (type == QLatin1String("A"))
            return QStringLiteral("admission fee %1").arg(item);
        if (type == QLatin1String("OM"))
            return QStringLiteral("carried bill %1 of admission %2").arg(item).arg(student);
        if (type == QLatin1String("OS"))
            return QStringLiteral("carried invoice %1 of admission %2").arg(item).arg(student);
        return QStringLiteral("bill %1").arg(item);
    }

private:
    // An item's head, or the whole item (head -1): a carried item is the pupil's own, the
    // other kinds are numbered through the file.
    struct Key {
        QString type;
        qint64 item = 0, student = 0, head = -1;
        bool operator==(const Key &o) const
        {
            return item == o.item && student == o.student && head == o.head && type == o.type;
        }
        friend size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.type, k.item, k.student, k.head); }
    };
    static Key key(const QString &type, qint64 item, qint64 student, qint64 head)
    {
        return {type, item, isCarried(type) ? student : 0, head < 0 ? -1 : head};
    }
    // The keys a paid amount adds to: its head's (when it has one) and its item's.
    static QVarLengthArray<Key, 2> keys(const QString &type, qint64 item, qint64 student, qint64 head)
    {
        QVarLengthArray<Key, 2> k{key(type, item, student, -1)};
        if (head >= 0)
            k.push_back(key(type, item, student, head));
        return k;
    }
    QHash<Key, Money> amount_, paid_;
    QHash<Key, std::vector<qint64>> order_;
};

// The tables the import reads and writes, as both files have them.
struct ImportTables {
    SharedTable money, items, heads, admissions, fees, feeLines, parties, bills, billLines, carried, carriedHeaders,
        carriedSales;
    bool recorded = false;  // ImportedReceipt here
    bool partyHere = false; // Party in both
    bool billsHere = false; // StudentFeestruct in both
    bool carriedHere = false; // Openingbalance in both

    ImportTables(const db::Catalogue &src, const db::Catalogue &dest)
    {
        const auto shared = [&](const char *t, const char *key, const char *exclude = nullptr) {
            return sharedTable(src, dest, QString::fromLatin1(t), QString::fromLatin1(key),
                               exclude ? QString::fromLatin1(exclude) : QString());
        };
        money = shared("Money", "Sno");
        items = shared("Moneydetail", "Sno");
        heads = shared("Moneydetail1", "Sno");
        admissions = shared("Admission", "Admissionno");
        fees = shared("Admissionfee", "Admissionno");
        feeLines = shared("AdmissionFeedetail", "Admissionno", "Lineno");
        parties = shared("Party", "Pcode");
        bills = shared("StudentFeestruct", "Sno");
        billLines = shared("StudentFeestructdetail", "Sno", "Lineid");
        carried = shared("Openingbalance", "Admissionno");
        carriedHeaders = shared("OpFee", "Admissionno");
        carriedSales = shared("OpSale", "Sno");
        recorded = dest.table(QStringLiteral("ImportedReceipt")) != nullptr;
        partyHere = parties.present;
        billsHere = bills.present && src.table(QStringLiteral("StudentFeestruct"))->column(QStringLiteral("Feemonth"))
                    && dest.table(QStringLiteral("StudentFeestruct"))->column(QStringLiteral("Feemonth"));
        carriedHere = carried.present;
    }
};

// A receipt as the clerk is told of it: number, date, pupil, amount.
struct ReceiptFacts {
    Date date;
    qint64 admissionNo = 0, account = 0;
    Money amount;
    QString pupil;
};

QString receiptWords(qint64 sno, const ReceiptFacts &f)
{
    return QStringLiteral("Receipt %1 of %2, %3 (admission %4), %5")
        .arg(sno)
        .arg(f.date.toString(), f.pupil.trimmed().isEmpty() ? QStringLiteral("no name") : shortenedForWords(f.pupil))
        .arg(f.admissionNo)
        .arg(f.amount.toString());
}

// What the clerk does with a payment of that file that cannot come under its number here
// (this file has another receipt of that number): taken again in that file first, so that
// it gets a new number there (never the one its deletion would free), and only then
// deleted there, so that the pupil's payment stands once in each file.
QString retakeWords()
{
    return QStringLiteral("take this payment again in that file first (Fees > Money Receipt: it gets a new number there), "
                          "then delete this receipt there, then import the period again");
}

// Why a receipt cannot come under a number this file has for a receipt of its own (`f`,
// as it stands here), or that a desktop here holds, with what to do.
QString ownReceiptWords(qint64 sno, const ReceiptFacts &f)
{
    return QStringLiteral("this file has another receipt under that number (%1): two payments under one number: ")
               .arg(receiptWords(sno, f))
           + retakeWords();
}
QString heldReceiptWords()
{
    return QStringLiteral("a desktop here holds that receipt number for a receipt it is entering: import the period again "
                          "once that receipt is saved or given up; if it is saved under that number, ")
           + retakeWords();
}

// A bill as it stands in one file: its pupil and fee month.
struct BillFacts {
    qint64 admissionNo = 0, feeMonth = 0;
};

// What the import reads of the other file, in one moment of it.
struct SourceRange {
    Rows moneyRows, itemRows, headRows;
    std::vector<qint64> receipts;                     // in number order
    QHash<qint64, ReceiptFacts> facts;                // receipt -> its number's words
    QHash<qint64, std::vector<HeadPayment>> payments; // receipt -> its fee-head rows of the items it pays
    QHash<qint64, QList<qint64>> billsNamed;          // receipt -> the bills its items name
    QHash<qint64, QList<std::pair<QString, qint64>>> carriedNamed; // receipt -> the carried items it pays
    QHash<qint64, QList<qint64>> postedAccounts; // receipt -> the accounts its ledger lines name (0: none)
    QHash<qint64, QString> digests;   // receipt -> its compared text's digest
    // Each receipt's identity there (its mark and stamp), and what that file's history
    // holds of them; that file's own identity.
    QHash<qint64, common::DocumentVersion> versions;
    common::DocumentTrails trails;
    QString fileId;
    bool marked = false; // that file keeps the marks (an earlier release's: given from number and stamp)
    QStringList periodMarks() const
    {
        QStringList out;
        for (const common::DocumentVersion &v : versions)
            out << v.mark;
        return out;
    }
    QList<qint64> periodReceipts() const { return QList<qint64>(receipts.begin(), receipts.end()); }
};

// The other file's receipts of the period, with their items and fee-head rows.
SourceRange readSourceRange(db::Connection &source, const db::Catalogue &srcCat, const ImportTables &t, const Date &from,
                            const Date &to)
{
    SourceRange s;
    const QString period = QStringLiteral("Sdate >= ? AND Sdate <= ?");
    const QString ofPeriod = QStringLiteral("Sno IN (SELECT Sno FROM [Money] WHERE Sdate >= ? AND Sdate <= ?)");
    readInto(s.moneyRows, source, t.money, period, {from, to});
    readInto(s.itemRows, source, t.items, ofPeriod, {from, to});
    readInto(s.headRows, source, t.heads, ofPeriod, {from, to});
    for (const auto &kv : s.moneyRows)
        s.digests.insert(kv.first, digestOf(receiptText(kv.first, s.moneyRows, s.itemRows, s.headRows)));
    {
        const int mark = t.money.at("Docmark"), madeIn = t.money.at("Madein");
        s.marked = mark >= 0;
        for (const auto &[sno, rows] : s.moneyRows) {
            if (rows.empty())
                continue;
            const db::Params &v = rows.front().values;
            const auto text = [&](int i) {
                return i < 0 || v[std::size_t(i)].kind() == db::Param::Kind::Null ? QString() : v[std::size_t(i)].toText().trimmed();
            };
            const qint64 stamp = text(t.money.stamp).toLongLong();
            QString m = text(mark);
            if (m.isEmpty())
                m = db::legacyDocumentMark(sno, stamp);
            s.versions.insert(sno, {m, stamp, text(madeIn)});
        }
        s.trails = common::ReadDocumentTrails(source, s.periodMarks());
        s.fileId = common::ReadDataFileIdentity(source);
    }
    {
        const bool named = srcCat.table(QStringLiteral("Admission")) != nullptr;
        const bool amount = srcCat.table(QStringLiteral("Money"))->column(QStringLiteral("Amount")) != nullptr;
        const bool account = srcCat.table(QStringLiteral("Money"))->column(QStringLiteral("Pcode")) != nullptr;
        auto rs = source.query(QStringLiteral("SELECT m.Sno, m.Admissionno, m.Sdate, %1, %2, %3 FROM [Money] m %4 "
                                              "WHERE m.Sdate >= ? AND m.Sdate <= ? ORDER BY m.Sno")
                                   .arg(amount ? QStringLiteral("m.Amount") : QStringLiteral("0"),
                                        account ? QStringLiteral("m.Pcode") : QStringLiteral("0"),
                                        named ? QStringLiteral("a.Studentname") : QStringLiteral("NULL"),
                                        named ? QStringLiteral("LEFT JOIN Admission a ON a.Admissionno = m.Admissionno")
                                              : QString()),
                               {from, to});
        while (rs.next()) {
            const qint64 sno = rs.integer(0);
            s.receipts.push_back(sno);
            s.facts.insert(sno, {rs.date(2), rs.integer(1), rs.integer(4), rs.money(3), rs.text(5)});
        }
    }
    if (t.heads.present && srcCat.table(QStringLiteral("Moneydetail1"))->column(QStringLiteral("Adjust"))) {
        auto rs = source.query(QStringLiteral("SELECT Sno, upper(trim(Type)), Tono, Feeno, Adjust FROM Moneydetail1 WHERE ")
                                   + ofPeriod
                                   + QStringLiteral(" AND upper(trim(Type)) IN ('M', 'A', 'OM', 'OS') AND Tono IS NOT NULL"),
                               {from, to});
        while (rs.next()) {
            const qint64 sno = rs.integer(0);
            const QString type = rs.text(1);
            const qint64 head = type == QLatin1String("OS") || rs.isNull(3) ? -1 : rs.integer(3);
            HeadPayment p;
            p.type = type;
            p.item = rs.integer(2);
            p.student = isCarried(type) ? s.facts.value(sno).admissionNo : 0;
            p.head = head;
            p.adjust = rs.money(4);
            s.payments[sno].push_back(p);
        }
    }
    // The accounts its ledger lines name, as the receipts' posting rule names them: the
    // pupil's account for the voucher's credit, each fee head (0: the cash account)
    // for a debit; only fee-head rows with an amount and an adjustment voucher post.
    if (t.heads.present && t.items.present && srcCat.table(QStringLiteral("Moneydetail1"))->column(QStringLiteral("Adjust"))
        && srcCat.table(QStringLiteral("Moneydetail1"))->column(QStringLiteral("Fromno"))
        && srcCat.table(QStringLiteral("Money"))->column(QStringLiteral("Pcode"))) {
        auto rs = source.query(QStringLiteral("SELECT DISTINCT d1.Sno, COALESCE(m.Pcode, 0), COALESCE(d1.Feeno, 0) FROM "
                                              "Moneydetail1 d1 JOIN [Money] m ON m.Sno = d1.Sno WHERE m.Sdate >= ? AND "
                                              "m.Sdate <= ? AND d1.Adjust > 0 AND d1.Fromno IS NOT NULL AND EXISTS (SELECT 1 "
                                              "FROM Moneydetail d WHERE d.Sno = d1.Sno AND d.Tono = d1.Tono AND d.Type = d1.Type)"),
                               {from, to});
        while (rs.next()) {
            QList<qint64> &named = s.postedAccounts[rs.integer(0)];
            for (qint64 a : {rs.integer(1), rs.integer(2) == 0 ? accounts::kCashAccount : rs.integer(2)})
                if (!named.contains(a))
                    named << a;
        }
    }
    // A late fine paid: its lines name the pupil's account and the fine's.
    if (t.items.present && srcCat.table(QStringLiteral("Moneydetail"))->column(QStringLiteral("LatefinePaid"))
        && srcCat.table(QStringLiteral("Moneydetail"))->column(QStringLiteral("LateFineAccount"))
        && srcCat.table(QStringLiteral("Moneydetail"))->column(QStringLiteral("Fromno"))
        && srcCat.table(QStringLiteral("Money"))->column(QStringLiteral("Pcode"))) {
        auto rs = source.query(QStringLiteral("SELECT DISTINCT d.Sno, COALESCE(m.Pcode, 0), COALESCE(d.LateFineAccount, 0) "
                                              "FROM Moneydetail d JOIN [Money] m ON m.Sno = d.Sno WHERE m.Sdate >= ? AND "
                                              "m.Sdate <= ? AND d.LatefinePaid > 0 AND d.Fromno IS NOT NULL"),
                               {from, to});
        while (rs.next()) {
            QList<qint64> &named = s.postedAccounts[rs.integer(0)];
            for (qint64 a : {rs.integer(1), rs.integer(2)})
                if (!named.contains(a))
                    named << a;
        }
    }
    if (t.items.present) {
        auto rs = source.query(QStringLiteral("SELECT Sno, upper(trim(Type)), Tono FROM Moneydetail WHERE ") + ofPeriod
                                   + QStringLiteral(" AND upper(trim(Type)) IN ('M', 'OM', 'OS') AND Tono IS NOT NULL"),
                               {from, to});
        while (rs.next()) {
            if (rs.text(1) == QLatin1String("M"))
                s.billsNamed[rs.integer(0)] << rs.integer(2);
            else
                s.carriedNamed[rs.integer(0)] << std::make_pair(rs.text(1), rs.integer(2));
        }
    }
    return s;
}

// The highest adjustment voucher number of `prefix` that this file has: on a ledger line,
// on a receipt's row, or held by a desktop.
qint64 highestVoucherNumber(db::Connection &cnn, const QString &prefix)
{
    qint64 top = qint64(common::HighestPrefixedNumber(prefix, QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn));
    const auto higher = [&](const QString &column, const QString &table, const QString &start) {
        const QVariant v = cnn.scalar(
            QStringLiteral("SELECT MAX(val(substr(trim(%1), %2))) FROM %3 WHERE upper(substr(trim(%1), 1, %4)) = upper(?)")
                .arg(column)
                .arg(start.size() + 1)
                .arg(table)
                .arg(start.size()),
            {start});
        if (v.isValid() && !v.isNull())
            top = std::max(top, qint64(v.toDouble()));
    };
    for (const char *table : {"Moneydetail", "Moneydetail1", "[Money]"})
        higher(QStringLiteral("Fromno"), QString::fromLatin1(table), prefix);
    higher(QStringLiteral("Sno"), QStringLiteral("XXX"), QStringLiteral("Voucherdetail") + prefix);
    return top;
}

// The prefix of an adjustment voucher number (its text without the trailing digits;
// "MADJ" for a number of digits alone).
QString voucherPrefix(const QString &number)
{
    QString prefix = number.trimmed();
    while (!prefix.isEmpty() && prefix.back().isDigit())
        prefix.chop(1);
    return prefix.isEmpty() ? QStringLiteral("MADJ") : prefix;
}

// The numbers the import is to write, held for this run (named by the desktop and the
// run, as a screen's hold of the number it shows) in short transactions of their own
// before its long write begins: the receipt numbers of the period that no receipt here
// has, and for each adjustment voucher prefix as many numbers of this file's series as
// the receipts that may come have vouchers. Another desktop's reservation passes over
// them (common::FirstUnheldNumber), so that its save never comes to a number that the
// import's uncommitted rows have, and never waits for the import. A number another
// desktop holds or has saved under is not held, and its receipt is left out as before.
// The holds go when the import has ended, committed or not.
class ImportHolds {
public:
    explicit ImportHolds(db::Connection &cnn) : cnn_(cnn) {}
    ImportHolds(const ImportHolds &) = delete;
    ImportHolds &operator=(const ImportHolds &) = delete;
    ~ImportHolds() { giveUp(); }

    // The receipt numbers that no hold and no receipt has.
    void holdReceipts(const QList<qint64> &numbers)
    {
        const QString table = QStringLiteral("Money"); // the receipts' holds, as the screens write them
        std::vector<std::pair<QString, QString>> wanted;
        for (qint64 n : sortedUnique(numbers))
            wanted.push_back({table + QString::number(n), QString::number(n)});
        hold(table, QStringLiteral("Sno"), wanted,
             QStringLiteral("NOT EXISTS (SELECT 1 FROM [Money] m WHERE m.Sno = CAST(v.column2 AS BIGINT))"),
             [&](const QStringList &numbers, QSet<QString> &taken) {
                 inGroups(numbers, [&](const QString &list, const db::Params &params) {
                     db::Params p;
                     for (const db::Param &v : params)
                         p.push_back(db::Param(qint64(v.toText().toLongLong())));
                     auto rs = cnn_.query(QStringLiteral("SELECT Sno FROM [Money] WHERE Sno IN ") + list, p);
                     while (rs.next())
                         taken.insert(QString::number(rs.integer(0)));
                 });
             });
    }

    // `count` adjustment voucher numbers of `prefix`, the next free ones of this file's
    // series (above the highest that a ledger line, a receipt or a hold has).
    void holdVouchers(const QString &prefix, int count)
    {
        const QString table = QStringLiteral("Voucherdetail");
        std::vector<QString> &held = vouchers_[prefix.toUpper()];
        qint64 next = highestVoucherNumber(cnn_, prefix);
        // A number another desktop held or posted meanwhile is passed over: a few rounds
        // at most, each for what the last one could not hold.
        for (int round = 0; int(held.size()) < count && round < 20; ++round) {
            std::vector<std::pair<QString, QString>> wanted;
            for (int i = int(held.size()); i < count; ++i) {
                const QString n = prefix + QString::number(++next);
                wanted.push_back({table + n, n});
            }
            const QSet<QString> got = hold(
                table, QStringLiteral("Voucherno"), wanted,
                QStringLiteral("NOT EXISTS (SELECT 1 FROM Voucherdetail d WHERE upper(trim(d.Voucherno)) = upper(trim(v.column2)))"),
                [&](const QStringList &numbers, QSet<QString> &taken) {
                    QStringList upper;
                    for (const QString &n : numbers)
                        upper << n.toUpper();
                    inGroups(upper, [&](const QString &list, const db::Params &params) {
                        auto rs = cnn_.query(QStringLiteral("SELECT DISTINCT %1 FROM Voucherdetail WHERE %1 IN ")
                                                 .arg(accounts::referenceSql(QStringLiteral("Voucherno")))
                                                 + list,
                                             params);
                        while (rs.next())
                            taken.insert(rs.text(0));
                    });
                });
            for (const auto &[key, n] : wanted)
                if (got.contains(key.toUpper()))
                    held.push_back(n);
        }
    }

    // The adjustment voucher numbers held for a prefix (upper case), in their order.
    const std::vector<QString> &vouchers(const QString &prefixKey) const
    {
        static const std::vector<QString> none;
        const auto it = vouchers_.constFind(prefixKey);
        return it == vouchers_.cend() ? none : *it;
    }

    // Whether a hold's key (upper case, no blanks) is the import's own.
    bool owns(const QString &key) const { return keys_.contains(key); }

    // The holds given up, in one transaction (one that cannot go stays until this
    // desktop's ended holds are cleared: its number is only passed over).
    void giveUp()
    {
        vouchers_.clear();
        try {
            drop(QStringList(keys_.begin(), keys_.end()));
        } catch (const db::Error &) {
        }
        keys_.clear();
    }

private:
    // Holds each of `wanted` (key, number) where no hold has its key and `free` (over
    // the row v of the number, v.column2) holds: a group a statement, all in one short
    // transaction (a desktop's hold of one of them waits for its commit, a moment). The
    // holds there are read once, before: a statement that looked for each key among the
    // holds would go through the whole table for each, the server's count of its rows
    // being that of before the import. A key held at that moment by another desktop is
    // left to it. Then the numbers are looked for again in statements of their own
    // (`stored`: the numbers of a group that a row now has), as a save's hold is looked
    // at, and those a desktop saved under while the holds were written are given up.
    // Returns the keys (upper case) held. (A database server's: on SQLite nothing is held.)
    QSet<QString> hold(const QString &table, const QString &column, const std::vector<std::pair<QString, QString>> &wanted,
                       const QString &free, const std::function<void(const QStringList &, QSet<QString> &)> &stored)
    {
        QSet<QString> heldThere;
        {
            auto rs = cnn_.query(QStringLiteral("SELECT upper(Sno) FROM XXX"));
            while (rs.next())
                heldThere.insert(rs.text(0));
        }
        std::vector<std::pair<QString, QString>> free_;
        QStringList keys, numbers;
        for (const auto &[key, n] : wanted)
            if (!heldThere.contains(key.toUpper())) {
                free_.push_back({key, n});
                keys << key.toUpper();
                numbers << n;
            }
        QSet<QString> ours;
        db::retrying(cnn_, [&] {
            ours.clear();
            db::Transaction tx(cnn_);
            for (std::size_t at = 0; at < free_.size(); at += std::size_t(kItemsAStatement)) {
                const std::size_t end = std::min(free_.size(), at + std::size_t(kItemsAStatement));
                QStringList rows;
                db::Params p{table, column, platform::computerName(), platform::runId()};
                for (std::size_t i = at; i < end; ++i) {
                    rows << QStringLiteral("(?, ?)");
                    p.push_back(free_[i].first);
                    p.push_back(free_[i].second);
                }
                // Any conflict is a hold another desktop has: a desktop's hold of the same
                // number committed as this row is written meets the key's own index, which a
                // conflict named by the case-blind index alone would not pass over on PostgreSQL.
                auto rs = cnn_.query(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) SELECT v.column1, ?, "
                                                    "?, v.column2, ?, ? FROM (VALUES %1) AS v WHERE %2 ON CONFLICT DO NOTHING "
                                                    "RETURNING upper(Sno)")
                                         .arg(rows.join(QStringLiteral(", ")), free),
                                     p);
                while (rs.next())
                    ours.insert(rs.text(0));
            }
            tx.commit();
        });
        // Handed out as a screen's holds are, so that no reservation of this run takes one
        // for a hold whose answer was lost.
        for (const QString &k : std::as_const(ours))
            common::NoteHoldHandedOut(cnn_, k);
        keys_.unite(ours);
        // Saved under meanwhile (a desktop that saved and gave its hold up while the hold
        // was being written is seen only now): given up again.
        QSet<QString> taken;
        stored(numbers, taken);
        QSet<QString> got;
        QStringList passedOver;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!ours.contains(keys.at(i)))
                continue;
            if (taken.contains(numbers.at(i).toUpper()))
                passedOver << keys.at(i);
            else
                got.insert(keys.at(i));
        }
        drop(passedOver);
        return got;
    }

    // This run's holds of `keys` given up, in one transaction.
    void drop(const QStringList &keys)
    {
        if (keys.isEmpty())
            return;
        db::retrying(cnn_, [&] {
            db::Transaction tx(cnn_);
            inGroups(keys, [&](const QString &list, const db::Params &params) {
                db::Params q{platform::runId()};
                q.insert(q.end(), params.begin(), params.end());
                cnn_.exec(QStringLiteral("DELETE FROM XXX WHERE Runid = ? AND upper(Sno) IN ") + list, q);
            });
            tx.commit();
        });
        for (const QString &k : keys)
            keys_.remove(k);
        common::NoteHoldsGivenUp(cnn_, keys);
    }

    db::Connection &cnn_;
    QSet<QString> keys_;                          // the holds written, upper case
    QHash<QString, std::vector<QString>> vouchers_; // prefix (upper case) -> the numbers held, in order
};

// What the open file holds of the period's receipts, read in the import's transaction.
struct HereReceipts {
    QSet<QString> reservations;             // XXX, upper-case
    Rows money, items, heads;               // the receipts here of the period, and those under the other's numbers
    QHash<qint64, ReceiptFacts> facts;
    // Each of them by its identity (mark and stamp); what this file's history holds of
    // them and of the other's receipts (a receipt deleted here is known by its mark, from
    // the history, or from the recycle bin for a deletion from before the history was kept).
    QHash<qint64, common::DocumentVersion> versions;
    QHash<QString, qint64> byMark;          // mark -> the receipt here that bears it
    common::DocumentTrails trails;
    QString fileId;                         // this file's identity
    // What the other file's history holds of this file's receipts it has no copy of in the
    // period, and where it holds them (any date).
    common::DocumentTrails theirTrails;
    QHash<QString, std::pair<qint64, common::DocumentVersion>> theirs;
    // Receipts that stand as this file holds them, a later version than that file's copy
    // (corrected here since), and those changed apart in both files (named in `kept`).
    QSet<qint64> correctedHere, changedInBoth;
    QStringList kept;
    bool holds(qint64 sno) const { return money.find(sno) != money.end(); }
    QString digest(qint64 sno) const { return digestOf(receiptText(sno, money, items, heads)); }
    common::DocumentTrail trail(const QString &mark) const { return trails.value(mark); }
    bool reserved(const char *table, qint64 n) const
    {
        return reservations.contains(QString::fromLatin1(table).toUpper() + QString::number(n));
    }
};

// The receipt's version as its row holds it (an unmarked row of an earlier release: the
// mark its number and stamp give).
common::DocumentVersion versionOf(const SharedTable &money, qint64 sno, const Row &row)
{
    const auto text = [&](int i) {
        return i < 0 || row.values[std::size_t(i)].kind() == db::Param::Kind::Null ? QString()
                                                                                     : row.values[std::size_t(i)].toText().trimmed();
    };
    const qint64 stamp = text(money.stamp).toLongLong();
    QString mark = text(money.at("Docmark"));
    if (mark.isEmpty())
        mark = db::legacyDocumentMark(sno, stamp);
    return {mark, stamp, text(money.at("Madein"))};
}

HereReceipts readHere(db::Connection &source, db::Connection &dest, const db::Catalogue &destCat, const ImportTables &t,
                      const SourceRange &s, const Date &from, const Date &to, const ImportHolds &holds)
{
    HereReceipts h;
    {
        // (the import's own holds are no desktop's)
        auto rs = dest.query(QStringLiteral("SELECT upper(trim(Sno)) FROM XXX"));
        while (rs.next())
            if (!holds.owns(rs.text(0)))
                h.reservations.insert(rs.text(0));
    }
    h.fileId = common::DataFileIdentityOf(dest);
    readInto(h.money, dest, t.money, QStringLiteral("Sdate >= ? AND Sdate <= ?"), {from, to});
    for (auto &[n, rows] : rowsOf(dest, t.money, QStringLiteral("Sno"), s.periodReceipts()))
        h.money[n] = rows;
    QList<qint64> numbers;
    QStringList marks = s.periodMarks(), oursOnly;
    const QSet<QString> theirMarks(marks.begin(), marks.end());
    for (const auto &kv : h.money) {
        numbers << kv.first;
        if (kv.second.empty())
            continue;
        const common::DocumentVersion v = versionOf(t.money, kv.first, kv.second.front());
        h.versions.insert(kv.first, v);
        h.byMark.insert(v.mark, kv.first);
        marks << v.mark;
        if (!theirMarks.contains(v.mark))
            oursOnly << v.mark;
    }
    h.trails = common::ReadDocumentTrails(dest, marks);
    // Of this file's receipts that file has no copy of in the period: what its history
    // holds of them, and its copy wherever it is dated.
    h.theirTrails = common::ReadDocumentTrails(source, oursOnly);
    h.theirs = common::ReceiptsByMark(source, oursOnly);
    h.items = rowsOf(dest, t.items, QStringLiteral("Sno"), numbers);
    h.heads = rowsOf(dest, t.heads, QStringLiteral("Sno"), numbers);
    eachRowOf(dest,
              QStringLiteral("SELECT m.Sno, m.Admissionno, m.Sdate, m.Amount, m.Pcode, a.Studentname FROM [Money] m "
                             "LEFT JOIN Admission a ON a.Admissionno = m.Admissionno WHERE m.Sno IN "),
              numbers, [&](const db::Recordset &rs) {
                  h.facts.insert(rs.integer(0), {rs.date(2), rs.integer(1), rs.integer(4), rs.money(3), rs.text(5)});
              });
    // A deletion here from before the history was kept is a fact the recycle bin keeps:
    // the other's receipts this file neither holds nor knows, looked for there by their
    // number, each known by the mark its stored row gives.
    QSet<qint64> absent;
    for (qint64 sno : s.receipts)
        if (!h.holds(sno) && !h.trails.contains(s.versions.value(sno).mark))
            absent.insert(sno);
    if (!absent.isEmpty() && destCat.table(QStringLiteral("DeleRec"))) {
        std::vector<std::pair<qint64, qint64>> entries; // (bin entry, receipt)
        auto rs = dest.query(QStringLiteral("SELECT Sno, Recno FROM DeleRec WHERE upper(trim(MTBL)) IN ('[MONEY]', 'MONEY')"));
        while (rs.next()) {
            bool whole = false;
            const qint64 n = rs.text(1).trimmed().toLongLong(&whole);
            if (whole && absent.contains(n))
                entries.emplace_back(rs.integer(0), n);
        }
        for (const auto &[entry, n] : entries) {
            const std::optional<common::RecycleEntry> e = common::readRecycleEntry(dest, entry);
            if (!e || e->master.rows.empty())
                continue;
            const common::DocumentVersion kept = common::RecycledVersion(*e);
            common::DocumentTrail &trail = h.trails[kept.mark];
            trail.deleted = true;
            if (kept.stamp != 0)
                trail.stamps.insert(kept.stamp);
        }
    }
    return h;
}

// A receipt an earlier release brought never added what it paid to its carried items, so
// that taking it back can take from them what this file's own receipts paid: after a
// take-back, each carried item it paid (a carried bill's row of a fee head and its
// header, a carried invoice's row and its header) is paid no less than the receipts left
// here pay on it. (What it was paid besides, before the year, stays.)
template <typename Carried>
void keepCarriedPaidOfTheReceiptsLeft(db::Connection &dest, const ImportTables &t, const std::vector<Carried> &heads,
                                      const std::vector<Carried> &items)
{
    if (heads.empty() && items.empty())
        return;
    // Each row of a carried bill's fee head, or of a carried invoice, and its receipts' sum.
    const QString rowSum = QStringLiteral(
        "(SELECT COALESCE(SUM(r.Adjust), 0) FROM Moneydetail1 r INNER JOIN [Money] m ON m.Sno = r.Sno WHERE "
        "upper(trim(r.Type)) = ? AND r.Tono = Openingbalance.Sno AND m.Admissionno = ? AND (? < 0 OR r.Feeno = ?))");
    {
        db::Batch batch(dest, QStringLiteral("UPDATE Openingbalance SET Paid = %1 WHERE upper(trim(Type)) = ? AND Sno = ? AND "
                                             "Admissionno = ? AND (? < 0 OR Feeno = ?) AND COALESCE(Paid, 0) < %1")
                                  .arg(rowSum));
        for (const Carried &c : heads) {
            if (c.type != QLatin1String("OM"))
                continue;
            const db::Param type = QStringLiteral("OM");
            batch.add({type, c.admissionNo, c.head, c.head, QStringLiteral("M"), c.item, c.admissionNo, c.head, c.head, type,
                       c.admissionNo, c.head, c.head});
        }
        batch.finish();
    }
    // A carried invoice's rows (one, or one a head) take its receipts' sum as the receipts'
    // write-back fills them: in head order, each up to what it owed at the year's start (all
    // it owes, in a file that does not keep that apart), the last taking what is more.
    {
        const bool keepsCarried = db::Schema::hasColumn(dest, QStringLiteral("Openingbalance"), QStringLiteral("Carriedpaid"));
        const QString share = fees::carriedInvoiceRowShare(keepsCarried);
        db::Batch batch(dest, QStringLiteral("UPDATE Openingbalance SET Paid = %1 WHERE upper(trim(Type)) = 'S' AND Sno = ? AND "
                                             "Admissionno = ? AND COALESCE(Paid, 0) < %1")
                                  .arg(share));
        for (const Carried &c : heads)
            if (c.type == QLatin1String("OS"))
                batch.add({c.item, c.admissionNo});
        batch.finish();
    }
    // Each header: a carried bill's (OpFee, by the pupil) or invoice's (OpSale, by her
    // account), and its receipts' items' sum.
    const auto header = [&](const QString &table, const QString &type, const QString &by, const QString &pupil) {
        if (!(table == QLatin1String("OpFee") ? t.carriedHeaders : t.carriedSales).present)
            return;
        const QString sum = QStringLiteral("(SELECT COALESCE(SUM(d.Adjust), 0) FROM Moneydetail d INNER JOIN [Money] m ON "
                                           "m.Sno = d.Sno WHERE upper(trim(d.Type)) = '%1' AND d.Tono = %2.Sno AND m.%3 = %2.%3)")
                                .arg(type, table, by);
        db::Batch batch(dest, QStringLiteral("UPDATE %1 SET Paid = %2 WHERE Sno = ? AND %3 = ? AND COALESCE(Paid, 0) < %2")
                                  .arg(table, sum, by));
        for (const Carried &c : items)
            if (c.type == type)
                batch.add({c.item, pupil == QLatin1String("account") ? c.account : c.admissionNo});
        batch.finish();
    };
    header(QStringLiteral("OpFee"), QStringLiteral("OM"), QStringLiteral("Admissionno"), QStringLiteral("admission"));
    header(QStringLiteral("OpSale"), QStringLiteral("OS"), QStringLiteral("Pcode"), QStringLiteral("account"));
}

// The receipts the import brought from that file before that it no longer holds in the
// period, or holds changed: each taken back as a deletion takes a receipt back (the paid
// amounts of its items, its ledger lines, its rows). Lines of this file's other receipts
// under the same adjustment numbers (an earlier release posted what it brought under the
// other file's numbers) are posted again from their own rows.
struct TakenBack {
    QList<qint64> receipts;
    // What they paid of bills, admission fees and sale invoices, taken back from those
    // under the import's hold of the paid amounts (their paid amounts are not what the
    // import judges by), so that a desktop saving on one of them meanwhile is not held up
    // for the import's whole run. Carried items' paid, which the judging reads, is taken
    // back at once.
    fees::PaidTakeBack paidLater;
    QSet<qint64> replaced; // changed there: brought again, if they may come
    QList<qint64> repost;  // this file's receipts whose lines are written again
    // Receipts that both files hold alike under two stamps (changed alike in both): this
    // file's copy takes that file's stamp, one version in both.
    std::vector<common::BroughtDocument> alike;
};

// A receipt here against that file's copy of it (the same mark): by their histories.
common::Versions versionsOf(qint64 n, const SourceRange &s, const HereReceipts &here)
{
    const common::DocumentVersion ours = here.versions.value(n), theirs = s.versions.value(n);
    const common::Versions v = common::CompareVersions(ours.stamp, here.trail(ours.mark), theirs.stamp,
                                                       s.trails.value(theirs.mark));
    // Two copies alike in all their rows are one version, whatever their stamps.
    if (v != common::Versions::Same && here.digest(n) == s.digests.value(n))
        return common::Versions::Same;
    return v;
}

// The receipts here that the other file holds as a later version (corrected there since
// this file's copy: taken back, and brought again), or deleted there as this file holds
// it (a copy brought here: taken back); a receipt corrected here since, and one changed
// apart in both files, stands as this file holds it (the latter named).
TakenBack takeBackChanged(db::Connection &dest, const ImportTables &t, const SourceRange &s, HereReceipts &here)
{
    TakenBack b;
    for (const auto &kv : here.money) {
        const qint64 n = kv.first;
        const common::DocumentVersion ours = here.versions.value(n);
        if (ours.isNull())
            continue;
        const bool there = s.versions.contains(n) && s.versions.value(n).mark == ours.mark;
        if (there) {
            switch (versionsOf(n, s, here)) {
            case common::Versions::Same:
                if (const common::DocumentVersion theirs = s.versions.value(n); theirs.stamp != ours.stamp) {
                    b.alike.push_back({ours.mark, n, theirs.stamp});
                }
                break;
            case common::Versions::TheirsLater:
                b.receipts << n;
                b.replaced.insert(n);
                break;
            case common::Versions::OursLater:
                here.correctedHere.insert(n);
                break;
            case common::Versions::Apart:
                here.changedInBoth.insert(n);
                here.kept << receiptWords(n, s.facts.value(n))
                                 + QStringLiteral(": corrected in both files since they parted (this file holds it as %1): "
                                                  "this file keeps it as corrected here. Compare the two, and correct the "
                                                  "one that is wrong (Fees > Money Receipt, Modify) so that both hold it "
                                                  "alike; never take it again")
                                       .arg(here.facts.value(n).amount.toString());
                break;
            }
            continue;
        }
        // That file has no copy of it in the period: deleted there, as this file holds
        // it, takes back a copy brought here; a receipt made here, or corrected here
        // since, stands.
        // (That file's receipt of this number, if any, is another one, judged by its own
        // mark: a number its deletion freed, given to the next receipt there.)
        const common::DocumentTrail theirTrail = here.theirTrails.value(ours.mark);
        if (!theirTrail.deleted || here.theirs.contains(ours.mark) || !here.trail(ours.mark).brought)
            continue;
        if (theirTrail.knows(ours.stamp)) {
            b.receipts << n;
        } else {
            here.changedInBoth.insert(n);
            here.kept << receiptWords(n, here.facts.value(n))
                             + QStringLiteral(": corrected here since it was imported, and deleted in that file since: this "
                                              "file keeps it as corrected here. If it was deleted there as taken in error, "
                                              "delete it here too (Fees > Money Receipt)");
        }
    }
    if (b.receipts.isEmpty())
        return b;
    QStringList references;
    const auto noteReferences = [&](const char *table) {
        eachRowOf(dest,
                  QStringLiteral("SELECT DISTINCT upper(trim(Fromno)) FROM %1 WHERE Fromno IS NOT NULL AND Sno IN ")
                      .arg(QString::fromLatin1(table)),
                  b.receipts, [&](const db::Recordset &rs) { references << rs.text(0); });
    };
    if (t.items.present)
        noteReferences("Moneydetail");
    if (t.heads.present)
        noteReferences("Moneydetail1");
    if (t.money.fromNo >= 0)
        noteReferences("[Money]");
    references.removeAll(QString());
    references.removeDuplicates();
    // The carried items they paid, whose paid amounts the take-back lowers.
    struct Carried {
        QString type;
        qint64 item = 0, admissionNo = 0, account = 0, head = 0;
    };
    std::vector<Carried> carriedHeads, carriedItems;
    if (t.carriedHere) {
        const auto collect = [&](const QString &select, std::vector<Carried> &out) {
            eachRowOf(dest, select, b.receipts, [&](const db::Recordset &rs) {
                out.push_back({rs.text(0), rs.integer(1), rs.integer(2), rs.integer(3), rs.integer(4)});
            });
        };
        if (t.heads.present)
            collect(QStringLiteral("SELECT DISTINCT upper(trim(d.Type)), d.Tono, m.Admissionno, m.Pcode, COALESCE(d.Feeno, 0) "
                                   "FROM Moneydetail1 d INNER JOIN [Money] m ON m.Sno = d.Sno WHERE upper(trim(d.Type)) IN "
                                   "('OM', 'OS') AND d.Sno IN "),
                    carriedHeads);
        if (t.items.present)
            collect(QStringLiteral("SELECT DISTINCT upper(trim(d.Type)), d.Tono, m.Admissionno, m.Pcode, 0 FROM Moneydetail d "
                                   "INNER JOIN [Money] m ON m.Sno = d.Sno WHERE upper(trim(d.Type)) IN ('OM', 'OS') AND d.Sno IN "),
                    carriedItems);
    }
    for (qint64 n : b.receipts) {
        const ReceiptFacts f = here.facts.value(n);
        const fees::PaidTakeBack paid = fees::ReadPaidTakeBack(dest, n, f.admissionNo, f.account);
        fees::PaidTakeBack now;
        for (const fees::PaidTakeBack::Head &h : paid.heads)
            (isCarried(h.doc.type) ? now : b.paidLater).heads.push_back(h);
        for (const fees::PaidTakeBack::Item &i : paid.items)
            (isCarried(i.doc.type) ? now : b.paidLater).items.push_back(i);
        fees::TakeBackPaid(dest, now);
    }
    for (const QString &reference : std::as_const(references))
        accounts::removeReference(dest, reference);
    deleteRows(dest, QStringLiteral("Moneydetail1"), QStringLiteral("Sno"), b.receipts);
    deleteRows(dest, QStringLiteral("Moneydetail"), QStringLiteral("Sno"), b.receipts);
    deleteRows(dest, QStringLiteral("Money"), QStringLiteral("Sno"), b.receipts);
    if (t.recorded)
        deleteRows(dest, QStringLiteral("ImportedReceipt"), QStringLiteral("Sno"), b.receipts);
    keepCarriedPaidOfTheReceiptsLeft(dest, t, carriedHeads, carriedItems);
    for (qint64 n : b.receipts) {
        here.money.erase(n);
        here.items.erase(n);
        here.heads.erase(n);
        here.byMark.remove(here.versions.value(n).mark);
        here.versions.remove(n);
    }
    QSet<qint64> repost;
    for (qsizetype at = 0; at < references.size(); at += kItemsAStatement) {
        const QStringList group = references.mid(at, kItemsAStatement);
        QStringList marks;
        db::Params params;
        for (const QString &r : group) {
            marks << QStringLiteral("?");
            params.push_back(r);
        }
        for (const char *table : {"Moneydetail1", "Moneydetail"}) {
            auto rs = dest.query(QStringLiteral("SELECT DISTINCT Sno FROM %1 WHERE upper(trim(Fromno)) IN (%2)")
                                     .arg(QString::fromLatin1(table), marks.join(QStringLiteral(", "))),
                                 params);
            while (rs.next())
                repost.insert(rs.integer(0));
        }
    }
    b.repost = QList<qint64>(repost.begin(), repost.end());
    return b;
}

// What the receipts of the other file paid of its carried items (the pupils'), by item and
// head (a carried invoice's head -1): taken off what that file's rows hold, it gives them
// as they were carried, before any receipt paid them.
QString carriedKey(const QString &type, qint64 item, qint64 student, qint64 head)
{
    return QStringLiteral("%1:%2:%3:%4").arg(type).arg(item).arg(student).arg(head);
}

struct CarriedPaid {
    QString type;
    qint64 item = 0, student = 0, head = 0;
    Money paid;
};

std::vector<CarriedPaid> carriedPaidByReceipts(db::Connection &source, const QList<qint64> &pupils)
{
    std::vector<CarriedPaid> out;
    eachRowOf(source,
              QStringLiteral("SELECT upper(trim(d.Type)), d.Tono, m.Admissionno, CASE WHEN upper(trim(d.Type)) = 'OS' THEN -1 "
                             "ELSE d.Feeno END, SUM(d.Adjust) FROM Moneydetail1 d INNER JOIN [Money] m ON m.Sno = d.Sno "
                             "WHERE upper(trim(d.Type)) IN ('OM', 'OS') AND m.Admissionno IN "),
              pupils,
              [&](const db::Recordset &rs) {
                  out.push_back({rs.text(0), rs.integer(1), rs.integer(2), rs.integer(3), rs.money(4)});
              },
              QStringLiteral(" GROUP BY upper(trim(d.Type)), d.Tono, m.Admissionno, CASE WHEN upper(trim(d.Type)) = 'OS' "
                             "THEN -1 ELSE d.Feeno END"));
    return out;
}

// The amounts and paid amounts of what the period's receipts pay: here, or in the other
// file for an item that comes along (bills and admission fees; a pupil's carried items
// when she comes along, as that file carried them, before any receipt of it paid them).
// `headNames`: the fee heads' names here, for the refusals' words.
PaidLimits readPaidLimits(db::Connection &source, const db::Catalogue &srcCat, db::Connection &dest,
                          const db::Catalogue &destCat, const ImportTables &t, const SourceRange &s,
                          const QList<qint64> &hereStudents, const QList<qint64> &broughtStudents,
                          QHash<qint64, QString> &headNames)
{
    PaidLimits limits;
    QList<qint64> paidBills, paidFees;
    for (qint64 n : s.receipts)
        for (const HeadPayment &p : s.payments.value(n)) {
            if (p.type == QLatin1String("M"))
                paidBills << p.item;
            else if (p.type == QLatin1String("A"))
                paidFees << p.item;
        }
    if (t.partyHere) {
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
                    limits.setAmount(type, rs.integer(0), 0, head, rs.money(2));
                else
                    limits.addPaid(type, rs.integer(0), 0, head, rs.money(2));
            },
            QString::fromLatin1(sum.group));
    };
    const auto itemsOf = [&](const char *type) { return *type == 'M' ? paidBills : paidFees; };
    for (const Sum &sum : kAmounts)
        read(dest, destCat, sum, itemsOf(sum.type), true);
    // A bill or admission fee not here comes along from the other file.
    QList<qint64> billsFromThere, feesThere;
    for (qint64 b : paidBills)
        if (!limits.knows(QStringLiteral("M"), b))
            billsFromThere << b;
    for (qint64 f : paidFees)
        if (!limits.knows(QStringLiteral("A"), f))
            feesThere << f;
    for (const Sum &sum : kAmounts)
        read(source, srcCat, sum, *sum.type == 'M' ? billsFromThere : feesThere, true);
    // Each bill's and admission fee's heads in the order of its lines, where it is read.
    const auto readOrder = [&](db::Connection &cnn, const db::Catalogue &cat, const char *type, const QList<qint64> &items) {
        const bool bill = *type == 'M';
        const db::TableInfo *lines = cat.table(QString::fromLatin1(bill ? "StudentFeestructdetail" : "AdmissionFeedetail"));
        const QString order = QString::fromLatin1(bill ? "Lineid" : "Lineno");
        if (!lines || !lines->column(order))
            return;
        eachRowOf(
            cnn,
            bill ? QStringLiteral("SELECT Sno, Feeno FROM StudentFeestructdetail WHERE Feeno IS NOT NULL AND Sno IN ")
                 : QStringLiteral("SELECT Admissionno, Fee FROM AdmissionFeedetail WHERE Fee IS NOT NULL AND Admissionno IN "),
            items,
            [&](const db::Recordset &rs) { limits.addHead(QString::fromLatin1(type), rs.integer(0), 0, rs.integer(1)); },
            bill ? QStringLiteral(" ORDER BY Sno, Lineid") : QStringLiteral(" ORDER BY Admissionno, Lineno"));
    };
    {
        QList<qint64> billsHereRead, feesHereRead;
        for (qint64 b : paidBills)
            if (!billsFromThere.contains(b))
                billsHereRead << b;
        for (qint64 f : paidFees)
            if (!feesThere.contains(f))
                feesHereRead << f;
        readOrder(dest, destCat, "M", billsHereRead);
        readOrder(source, srcCat, "M", billsFromThere);
        readOrder(dest, destCat, "A", feesHereRead);
        readOrder(source, srcCat, "A", feesThere);
    }
    for (const Sum &sum : kPaid)
        read(dest, destCat, sum, itemsOf(sum.type), false);
    // Carried items: the rows of the pupils here, or of a pupil who comes along (as that
    // file carried them, before any receipt of it paid them).
    if (t.carriedHere) {
        const auto readCarried = [&](db::Connection &cnn, const QList<qint64> &pupils, const std::vector<CarriedPaid> &byReceipts) {
            QHash<QString, Money> paidAfter;
            for (const CarriedPaid &c : byReceipts)
                paidAfter.insert(carriedKey(c.type, c.item, c.student, c.head), c.paid);
            // A carried invoice may be kept in rows of several heads: what its receipts paid
            // is taken off the rows' sum, once.
            struct Invoice {
                qint64 item = 0, student = 0;
                Money paid;
            };
            std::map<QString, Invoice> invoices;
            eachRowOf(cnn,
                      QStringLiteral("SELECT upper(trim(Type)), Sno, Admissionno, Feeno, Dramount, Paid FROM Openingbalance "
                                     "WHERE upper(trim(Type)) IN ('M', 'S') AND Admissionno IN "),
                      pupils,
                      [&](const db::Recordset &rs) {
                          const QString type = rs.text(0) == QLatin1String("M") ? QStringLiteral("OM") : QStringLiteral("OS");
                          const qint64 item = rs.integer(1), student = rs.integer(2);
                          const qint64 head = type == QLatin1String("OM") ? rs.integer(3) : -1;
                          if (head >= 0) {
                              limits.addAmount(type, item, student, head, rs.money(4));
                              limits.addHead(type, item, student, head);
                          }
                          limits.addAmount(type, item, student, -1, rs.money(4));
                          if (head < 0) {
                              Invoice &i = invoices[carriedKey(type, item, student, head)];
                              i.item = item;
                              i.student = student;
                              i.paid = plus(i.paid, rs.money(5));
                              return;
                          }
                          Money paid = rs.money(5) - paidAfter.value(carriedKey(type, item, student, head));
                          if (paid.isNegative())
                              paid = Money();
                          limits.addPaid(type, item, student, head, paid);
                      },
                      QStringLiteral(" ORDER BY Admissionno, Sno, Feeno"));
            for (const auto &[k, i] : invoices) {
                Money paid = i.paid - paidAfter.value(k);
                if (paid.isNegative())
                    paid = Money();
                limits.addPaid(QStringLiteral("OS"), i.item, i.student, -1, paid);
            }
        };
        readCarried(dest, hereStudents, {});
        readCarried(source, broughtStudents, carriedPaidByReceipts(source, broughtStudents));
        // What a pupil's opening credits (an advance, what she paid before) pay on her
        // carried items is paid on them, as the receipt's save counts it.
        const auto readCredits = [&](db::Connection &cnn, const db::Catalogue &cat, const QList<qint64> &pupils) {
            const db::TableInfo *rows = cat.table(QStringLiteral("Openingbalance"));
            if (!rows || !rows->column(QStringLiteral("Cramount")) || !rows->column(QStringLiteral("Sdate")))
                return;
            std::vector<fees::SourceDocument> bills;
            eachRowOf(cnn,
                      QStringLiteral("SELECT s.Kind, s.Sno, s.Admissionno, s.Paidbefore FROM ")
                          + fees::openingCreditSharesSql(false) + QStringLiteral(" s WHERE s.Paidbefore > 0 AND s.Admissionno IN "),
                      pupils, [&](const db::Recordset &rs) {
                          if (rs.text(0) == QLatin1String("S"))
                              limits.addPaid(QStringLiteral("OS"), rs.integer(1), rs.integer(2), -1, rs.money(3));
                          else
                              bills.push_back({QStringLiteral("OM"), rs.integer(1), rs.integer(2), 0});
                      });
            for (const fees::SourceDocument &b : bills)
                for (const auto &[head, share] : fees::openingCreditOnHeads(cnn, b))
                    limits.addPaid(b.type, b.number, b.admissionNo, head, share);
        };
        readCredits(dest, destCat, hereStudents);
        readCredits(source, srcCat, broughtStudents);
    }
    return limits;
}

// How the period's receipts were judged: those that come, with the students, accounts
// and bills they bring, and those that stay out, each in words.
struct Judged {
    QList<qint64> receipts, admissions, partiesBrought;
    QSet<qint64> billsKept; // the bills named by receipts here or brought
    QHash<qint64, BillFacts> billsThere; // the other file's bills the receipts name, by number
    QSet<qint64> billsHere;              // those of the numbers stored here
    QHash<QPair<qint64, qint64>, qint64> monthBilledHere; // (pupil, fee month) -> the bill here, or brought
    QHash<qint64, QString> monthNames;
    QStringList leftOut, refused;
    // The receipts judged by the amounts and paid amounts of what they pay (brought, spread
    // or refused), and not left out before.
    QList<qint64> weighed;
    // What the receipts were judged by: the amounts and paid amounts as read, before any
    // receipt brought paid them, and the pupils whose carried items they were read for.
    PaidLimits limitsRead;
    QList<qint64> hereStudents, broughtStudents;
    // Receipts brought with an instalment spread again over the heads still owed here:
    // their fee-head rows as they are written.
    QHash<qint64, std::vector<HeadPayment>> spread;
    const std::vector<HeadPayment> &paymentsOf(const SourceRange &s, qint64 sno) const
    {
        static const std::vector<HeadPayment> none;
        if (const auto it = spread.constFind(sno); it != spread.cend())
            return *it;
        if (const auto it = s.payments.constFind(sno); it != s.payments.cend())
            return *it;
        return none;
    }
};

// What is here of the students and bills the period's receipts need, and what the other
// file says of them.
struct Needs {
    QHash<qint64, QString> studentsHere; // admission -> name
    QList<qint64> broughtStudents;       // the receipts' students not here
    QHash<qint64, qint64> accountOf;     // the other's student -> ledger account
    QHash<qint64, QString> theirNames, ourNames; // ledger accounts' names there and here
    QHash<qint64, QList<qint64>> hereBillsNamed; // receipt here -> the bills its items name
    QHash<qint64, BillFacts> billsHereFacts;
    QSet<qint64> accountsHere; // of those the receipts' ledger lines name
};

Needs readNeeds(db::Connection &source, db::Connection &dest, const db::Catalogue &destCat, const ImportTables &t,
                const SourceRange &s, const HereReceipts &here, Judged &j)
{
    Needs n;
    QList<qint64> students;
    for (qint64 sno : s.receipts)
        students << s.facts.value(sno).admissionNo;
    eachRowOf(dest, QStringLiteral("SELECT Admissionno, Studentname FROM Admission WHERE Admissionno IN "), students,
              [&](const db::Recordset &rs) { n.studentsHere.insert(rs.integer(0), rs.text(1).trimmed()); });
    n.broughtStudents = [&] {
        QList<qint64> out;
        for (qint64 a : sortedUnique(students))
            if (!n.studentsHere.contains(a))
                out << a;
        return out;
    }();
    if (t.partyHere) {
        eachRowOf(source,
                  QStringLiteral("SELECT a.Admissionno, a.Pcode, p.Pname FROM Admission a LEFT JOIN Party p "
                                 "ON p.Pcode = a.Pcode WHERE a.Admissionno IN "),
                  students, [&](const db::Recordset &rs) {
                      n.accountOf.insert(rs.integer(0), rs.integer(1));
                      if (!rs.isNull(2))
                          n.theirNames.insert(rs.integer(1), rs.text(2));
                  });
        eachRowOf(dest, QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode IN "), n.accountOf.values(),
                  [&](const db::Recordset &rs) { n.ourNames.insert(rs.integer(0), rs.text(1)); });
    }
    if (t.partyHere) {
        QList<qint64> named;
        for (const QList<qint64> &ofReceipt : std::as_const(s.postedAccounts))
            named << ofReceipt;
        eachRowOf(dest, QStringLiteral("SELECT Pcode FROM Party WHERE Pcode IN "), named,
                  [&](const db::Recordset &rs) { n.accountsHere.insert(rs.integer(0)); });
    }
    // The bills the receipts name (those here and those brought), in both files.
    QList<qint64> billsWanted;
    for (qint64 sno : s.receipts)
        billsWanted << s.billsNamed.value(sno);
    if (t.items.present) {
        QList<qint64> hereNumbers;
        for (const auto &kv : here.money)
            hereNumbers << kv.first;
        eachRowOf(dest, QStringLiteral("SELECT Sno, Tono FROM Moneydetail WHERE Type = 'M' AND Tono IS NOT NULL AND Sno IN "),
                  hereNumbers, [&](const db::Recordset &rs) { n.hereBillsNamed[rs.integer(0)] << rs.integer(1); });
    }
    for (const auto &bills : std::as_const(n.hereBillsNamed))
        billsWanted << bills;
    QHash<QPair<qint64, qint64>, qint64> &monthBilledHere = j.monthBilledHere;
    if (t.billsHere) {
        eachRowOf(dest, QStringLiteral("SELECT Sno, Admissionno, Feemonth FROM StudentFeestruct WHERE Sno IN "), billsWanted,
                  [&](const db::Recordset &rs) {
                      j.billsHere.insert(rs.integer(0));
                      n.billsHereFacts.insert(rs.integer(0), {rs.integer(1), rs.integer(2)});
                  });
        eachRowOf(source, QStringLiteral("SELECT Sno, Admissionno, Feemonth FROM StudentFeestruct WHERE Sno IN "), billsWanted,
                  [&](const db::Recordset &rs) { j.billsThere.insert(rs.integer(0), {rs.integer(1), rs.integer(2)}); });
        QList<qint64> pupils;
        for (const BillFacts &f : std::as_const(j.billsThere))
            pupils << f.admissionNo;
        eachRowOf(dest, QStringLiteral("SELECT Sno, Admissionno, Feemonth FROM StudentFeestruct WHERE Admissionno IN "), pupils,
                  [&](const db::Recordset &rs) { monthBilledHere.insert({rs.integer(1), rs.integer(2)}, rs.integer(0)); });
    }
    QHash<qint64, QString> &monthNames = j.monthNames;
    if (destCat.table(QStringLiteral("FeeMonth"))) {
        auto rs = dest.query(QStringLiteral("SELECT FeeMonthno, FeeMonthname FROM FeeMonth"));
        while (rs.next())
            monthNames.insert(rs.integer(0), rs.text(1).trimmed());
    }
    return n;
}

// Each receipt of the period judged in turn, on what this file holds and what the
// receipts judged before it bring.
Judged judgeReceipts(db::Connection &source, const db::Catalogue &srcCat, db::Connection &dest, const db::Catalogue &destCat,
                     const ImportTables &t, const SourceRange &s, const HereReceipts &here, const QSet<qint64> &replaced,
                     const ReceiptChecks &checks, const QSet<qint64> &contested, ImportResult &r)
{
    Judged j;
    Needs n = readNeeds(source, dest, destCat, t, s, here, j);
    const auto &studentsHere = n.studentsHere;
    const auto &accountOf = n.accountOf;
    const auto &theirNames = n.theirNames;
    auto &ourNames = n.ourNames;
    const auto &hereBillsNamed = n.hereBillsNamed;
    const auto &billsHereFacts = n.billsHereFacts;
    const QHash<qint64, QString> &monthNames = j.monthNames;
    QHash<QPair<qint64, qint64>, qint64> &monthBilledHere = j.monthBilledHere;
    const auto monthWords = [&](qint64 m) { return monthNames.value(m, QStringLiteral("fee month %1").arg(m)); };
    QHash<qint64, QString> headNames; // the fee heads' accounts, by their names here
    j.hereStudents = studentsHere.keys();
    j.broughtStudents = n.broughtStudents;
    PaidLimits limits = readPaidLimits(source, srcCat, dest, destCat, t, s, j.hereStudents, j.broughtStudents, headNames);
    j.limitsRead = limits;

    // Each receipt of the period judged in turn.
    r.kept = here.kept;
    QSet<qint64> studentsNow(studentsHere.keyBegin(), studentsHere.keyEnd());
    QSet<qint64> failedChecks;
    // What the screens would refuse of a receipt (ImportChecks) never comes: named once.
    const auto failsChecks = [&](qint64 sno) {
        const auto bad = checks.leftOut.constFind(sno);
        if (bad == checks.leftOut.cend())
            return false;
        if (!failedChecks.contains(sno))
            j.leftOut << *bad;
        failedChecks.insert(sno);
        return true;
    };
    for (qint64 sno : s.receipts) {
        // A number that is no receipt's identity there is judged by nothing else.
        if (checks.unnumbered.contains(sno) && failsChecks(sno))
            continue;
        const ReceiptFacts &facts = s.facts[sno];
        const qint64 admissionNo = facts.admissionNo;
        const auto leave = [&](const QString &why) { j.leftOut << receiptWords(sno, facts) + QStringLiteral(": ") + why; };
        const auto keep = [&](const QString &why) { r.kept << receiptWords(sno, facts) + QStringLiteral(": ") + why; };
        // A receipt is one receipt in both files only by its mark (the identity it was
        // given where it was made, carried with every copy), never by its number, which a
        // deletion frees for the next receipt, nor by what that file says of where it came
        // from: this file's own history decides what it held and deleted.
        const common::DocumentVersion theirVersion = s.versions.value(sno);
        const common::DocumentTrail ourTrail = here.trail(theirVersion.mark);
        if (here.holds(sno)) {
            if (here.versions.value(sno).mark == theirVersion.mark) {
                if (here.correctedHere.contains(sno))
                    ++(ourTrail.brought ? r.correctedHere : r.alreadyHere);
                else if (!here.changedInBoth.contains(sno))
                    ++(ourTrail.brought ? r.unchanged : r.alreadyHere);
            } else if (const auto f = here.facts.constFind(sno); f != here.facts.cend()) {
                if (here.digest(sno) == s.digests.value(sno)) // two saves alike in all but the file that made them
                    leave(QStringLiteral("this file has another receipt under that number, alike in all but the counter "
                                         "that took it (%1): if the pupil paid once, delete it in that file; if twice, ")
                              .arg(receiptWords(sno, *f))
                          + retakeWords());
                else
                    leave(ownReceiptWords(sno, *f));
            } else {
                leave(QStringLiteral("this file has another receipt under that number: ") + retakeWords());
            }
            for (qint64 b : hereBillsNamed.value(sno))
                j.billsKept.insert(b);
            continue;
        }
        if (here.byMark.contains(theirVersion.mark)) {
            ++r.alreadyHere; // (held here under another number)
            continue;
        }
        // Deleted here: never brought back from a copy.
        if (ourTrail.deleted && !replaced.contains(sno)) {
            if (!ourTrail.knows(theirVersion.stamp))
                keep(QStringLiteral("deleted here, and corrected in that file since: it stays deleted here. If it was "
                                    "deleted here in error, restore it from the Recycle Bin (Utility > Recycle Bin) and "
                                    "import the period again (the correction then comes); if not, delete it in that file "
                                    "too"));
            else
                r.stayDeletedWords << receiptWords(sno, facts);
            continue;
        }
        if (here.reserved("Money", sno)) {
            leave(heldReceiptWords());
            continue;
        }
        // A student or bill number another desktop only holds is not stored here,
        // and cannot be brought along under that number: the receipt would pay
        // into a student or bill that is not there.
        const bool studentHere = studentsNow.contains(admissionNo);
        if (!studentHere && here.reserved("Admission", admissionNo)) {
            leave(QStringLiteral("a desktop here holds admission number %1 for an admission it is entering: import the period "
                                 "again once that admission is saved or given up")
                      .arg(admissionNo));
            continue;
        }
        if (const auto ours = studentsHere.constFind(admissionNo);
            ours != studentsHere.cend() && !facts.pupil.trimmed().isEmpty()
            && ours->compare(facts.pupil.trimmed(), Qt::CaseInsensitive) != 0) {
            leave(QStringLiteral("admission %1 is %2 here: the two files admitted two pupils under one number. Take the "
                                 "payment in one file only: take it again here on the pupil it is for, and delete it in that "
                                 "file (admit each new pupil at one counter only)")
                      .arg(admissionNo)
                      .arg(*ours));
            continue;
        }
        QString billWhy;
        for (qint64 b : s.billsNamed.value(sno)) {
            const auto there = j.billsThere.constFind(b);
            if (j.billsHere.contains(b)) {
                const BillFacts ours = billsHereFacts.value(b);
                if (there != j.billsThere.cend() && (ours.admissionNo != there->admissionNo || ours.feeMonth != there->feeMonth))
                    billWhy = QStringLiteral("bill %1 here is admission %2's of %3, not admission %4's of %5")
                                  .arg(b)
                                  .arg(ours.admissionNo)
                                  .arg(monthWords(ours.feeMonth))
                                  .arg(there->admissionNo)
                                  .arg(monthWords(there->feeMonth));
            } else if (t.billsHere && here.reserved("StudentFeestruct", b)) {
                billWhy = QStringLiteral("a desktop here holds bill number %1 for a bill it is entering: import the period "
                                         "again once that bill is saved or given up")
                              .arg(b);
            } else if (there != j.billsThere.cend()) {
                const auto own = monthBilledHere.constFind({there->admissionNo, there->feeMonth});
                if (own != monthBilledHere.cend() && *own != b)
                    billWhy = QStringLiteral("its bill %1 (admission %2, %3) cannot come along: this file has its own bill "
                                             "%4 of that pupil for that month")
                                  .arg(b)
                                  .arg(there->admissionNo)
                                  .arg(monthWords(there->feeMonth))
                                  .arg(*own);
            }
            if (!billWhy.isEmpty())
                break;
        }
        if (!billWhy.isEmpty()) {
            if (!billWhy.contains(QLatin1String("a desktop here holds")))
                billWhy += QStringLiteral(". Take the payment in one file only: take it again here on that pupil's bill here, "
                                          "and delete it in that file (bill each month at one counter only)");
            leave(billWhy);
            continue;
        }
        QString carriedWhy;
        for (const auto &[type, item] : s.carriedNamed.value(sno))
            if (!limits.knows(type, item, admissionNo)) {
                carriedWhy = QStringLiteral("its %1 is not in this file: enter those dues here as that file carries them "
                                            "(the admission's opening balance grid, or the year closing), then import the "
                                            "period again")
                                 .arg(PaidLimits::itemWords(type, item, admissionNo));
                break;
            }
        if (!carriedWhy.isEmpty()) {
            leave(carriedWhy);
            continue;
        }
        bool copyParty = false;
        const qint64 pcode = accountOf.value(admissionNo);
        if (!studentHere && t.partyHere && pcode > 0) {
            if (!ourNames.contains(pcode)) {
                copyParty = theirNames.contains(pcode);
            } else if (ourNames.value(pcode).trimmed().compare(theirNames.value(pcode).trimmed(), Qt::CaseInsensitive) != 0) {
                leave(QStringLiteral("its pupil's ledger account %1 is %2's here: the two files gave one account number to two "
                                     "accounts. Take the payment in one file only: admit the pupil here, take it again here, "
                                     "and delete it in that file")
                          .arg(pcode)
                          .arg(ourNames.value(pcode).trimmed()));
                continue;
            }
        }
        // Its ledger lines name accounts of this file only (its pupil's, when she comes
        // along, comes with her): a receipt stored here and not posted would leave the
        // books short of it, so it stays out until the account is made.
        if (t.partyHere) {
            QString accountWhy;
            for (qint64 a : s.postedAccounts.value(sno))
                if (!n.accountsHere.contains(a) && !(copyParty && a == pcode) && !j.partiesBrought.contains(a)) {
                    accountWhy = a > 0 ? QStringLiteral("its ledger lines would name account %1, which this file does not "
                                                        "have: make the account again in the Account Master under that "
                                                        "number, then import the period again")
                                             .arg(a)
                                       : QStringLiteral("its ledger lines would name no account: give the receipt its "
                                                        "pupil's account in that file, then import the period again");
                    break;
                }
            if (!accountWhy.isEmpty()) {
                leave(accountWhy);
                continue;
            }
        }
        if (failsChecks(sno))
            continue;
        // Never an item paid above its amount: an instalment that a head here cannot take
        // is spread over the heads still owed, and a receipt the item itself cannot take
        // is refused.
        std::vector<HeadPayment> pays = s.payments.value(sno);
        j.weighed << sno;
        if (const QString why = limits.overpaid(pays, headNames); !why.isEmpty()) {
            if (std::optional<std::vector<HeadPayment>> spread = limits.spread(pays)) {
                pays = std::move(*spread);
                j.spread.insert(sno, pays);
            } else {
                std::vector<HeadPayment> whole = pays;
                for (HeadPayment &p : whole)
                    p.head = -1;
                const QString item = limits.overpaid(whole, headNames);
                j.refused << QStringLiteral("Receipt %1: %2: ").arg(sno).arg(item.isEmpty() ? why : item)
                                 + QStringLiteral("the receipts of both files together would pay more than it owes. Look at its "
                                                  "receipts here and in that file, delete or correct the one taken in error "
                                                  "in the file that took it (Fees > Money Receipt), then import the period "
                                                  "again");
                continue;
            }
        }
        // One that desktops here kept paying into while the import ran, run after run,
        // waits for the next import (the import holds nothing against them meanwhile).
        if (contested.contains(sno)) {
            leave(QStringLiteral("desktops here took receipts on what it pays while the import ran, again and again: import "
                                 "the period again once they have stopped"));
            continue;
        }
        limits.pay(pays);
        if (!studentHere && admissionNo > 0 && t.admissions.present) {
            j.admissions << admissionNo;
            studentsNow.insert(admissionNo); // (brought with this receipt)
            if (copyParty) {
                j.partiesBrought << pcode;
                ourNames.insert(pcode, theirNames.value(pcode));
            }
        }
        j.receipts << sno;
        if (replaced.contains(sno))
            ++r.replaced;
        else
            ++r.imported;
        for (qint64 b : s.billsNamed.value(sno)) {
            j.billsKept.insert(b);
            if (const auto there = j.billsThere.constFind(b); there != j.billsThere.cend() && !j.billsHere.contains(b))
                monthBilledHere.insert({there->admissionNo, there->feeMonth}, b);
        }
    }
    j.leftOut << checks.undated;
    return j;
}

// The adjustment voucher numbers of this file's own series given to what the import
// brings: the other file numbers its vouchers from MADJ1 as this one does, so that a
// number brought as it stands there would be another receipt's here. They are those the
// import held before its write (ImportHolds), in their order. Should more be wanted than
// were held, the next follow the highest a ledger line, a receipt's row or a desktop's
// hold has, and are taken by the rule of the numbers (common::TakeKeyInSave) a group at a
// time: each is held in XXX where no hold and no ledger line has it, a group a statement,
// and the holds go again before the commit (the transaction keeps the numbers from
// another desktop's reservation until its end, as a save's own hold does). A number that
// another desktop held or posted meanwhile is passed over for the next free one.
class VoucherNumbers {
public:
    VoucherNumbers(db::Connection &cnn, const ImportHolds &held) : cnn_(cnn), held_(held) {}

    // The next number of the prefix of `theirs` (its text without the trailing digits):
    // one the import held before its write, else one for now, which take() makes this
    // file's.
    QString propose(const QString &theirs)
    {
        const QString prefix = voucherPrefix(theirs);
        const QString k = prefix.toUpper();
        const std::vector<QString> &held = held_.vouchers(k);
        if (std::size_t &at = usedHeld_[k]; at < held.size())
            return held[at++];
        if (!last_.contains(k)) {
            last_.insert(k, highest(prefix));
            prefixOf_.insert(k, prefix);
        }
        const QString n = prefix + QString::number(++last_[k]);
        proposed_.push_back({k, n});
        return n;
    }

    // Takes every number proposed; the proposals it could not take come back replaced
    // (proposed -> taken).
    QHash<QString, QString> take()
    {
        QHash<QString, QString> replaced;
        if (proposed_.empty())
            return replaced;
        // (The holds' keys are written without blanks around them: each is found by the
        // key's own index, however many this batch holds.)
        const QString table = QStringLiteral("Voucherdetail");
        QStringList keys;
        bool held = true;
        try {
            // A group of numbers a statement: each held where no hold and no ledger line has it.
            for (std::size_t at = 0; at < proposed_.size(); at += std::size_t(kItemsAStatement)) {
                const std::size_t end = std::min(proposed_.size(), at + std::size_t(kItemsAStatement));
                QStringList rows;
                db::Params p{table, QStringLiteral("Voucherno"), platform::computerName(), platform::runId()};
                for (std::size_t i = at; i < end; ++i) {
                    const QString key = table + proposed_[i].second;
                    keys << key.toUpper();
                    rows << QStringLiteral("(?, ?)");
                    p.push_back(key);
                    p.push_back(proposed_[i].second);
                }
                cnn_.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) SELECT v.column1, ?, ?, "
                                         "v.column2, ?, ? FROM (VALUES %1) AS v WHERE NOT EXISTS (SELECT 1 FROM XXX x WHERE "
                                         "upper(x.Sno) = upper(v.column1)) AND NOT EXISTS (SELECT 1 FROM Voucherdetail d "
                                         "WHERE upper(trim(d.Voucherno)) = upper(trim(v.column2)))")
                              .arg(rows.join(QStringLiteral(", "))),
                          p);
            }
        } catch (const db::UniqueViolation &) {
            held = false; // another desktop held one at that moment: each taken by itself (the
                          // groups held before are given up below)
        }
        QSet<QString> mine;
        if (held) {
            inGroups(keys, [&](const QString &list, const db::Params &params) {
                db::Params p{platform::runId()};
                p.insert(p.end(), params.begin(), params.end());
                auto rs = cnn_.query(QStringLiteral("SELECT upper(Sno) FROM XXX WHERE Runid = ? AND upper(Sno) IN ") + list, p);
                while (rs.next())
                    mine.insert(rs.text(0));
            });
            // Looked for again in a statement of its own, as a save's hold is: a desktop
            // that posted a number and gave up its hold while the hold was being written
            // here is seen only now. Such a number is passed over.
            QStringList numbers;
            for (const auto &kv : proposed_)
                numbers << kv.second.toUpper();
            inGroups(numbers, [&](const QString &list, const db::Params &params) {
                auto rs = cnn_.query(QStringLiteral("SELECT DISTINCT %1 FROM Voucherdetail WHERE %1 IN ")
                                         .arg(accounts::referenceSql(QStringLiteral("Voucherno")))
                                         + list,
                                     params);
                while (rs.next())
                    mine.remove((table + rs.text(0)).toUpper());
            });
        }
        inGroups(keys, [&](const QString &list, const db::Params &params) {
            db::Params p{platform::runId()};
            p.insert(p.end(), params.begin(), params.end());
            cnn_.exec(QStringLiteral("DELETE FROM XXX WHERE Runid = ? AND upper(Sno) IN ") + list, p);
        });
        for (const auto &[k, n] : proposed_) {
            if (held && mine.contains((table + n).toUpper()))
                continue;
            if (held || !common::TakeKeyInSave(cnn_, QStringLiteral("Voucherno"), table, n)) {
                QString other;
                do
                    other = prefixOf_.value(k) + QString::number(++last_[k]);
                while (!common::TakeKeyInSave(cnn_, QStringLiteral("Voucherno"), table, other));
                replaced.insert(n, other);
            }
        }
        proposed_.clear();
        return replaced;
    }

private:
    qint64 highest(const QString &prefix) { return highestVoucherNumber(cnn_, prefix); }

    db::Connection &cnn_;
    const ImportHolds &held_;
    QHash<QString, std::size_t> usedHeld_;
    QHash<QString, qint64> last_;
    QHash<QString, QString> prefixOf_;
    std::vector<std::pair<QString, QString>> proposed_;
};

// A receipt's fee-head rows of each item spread again over the heads still owed here
// (Judged::spread): one row a head, made from the item's first row.
void spreadHeadRows(const SharedTable &heads, std::vector<Row> &rows, const std::vector<HeadPayment> &payments)
{
    const int type = heads.at("Type"), item = heads.at("Tono"), head = heads.at("Feeno"), adjust = heads.at("Adjust");
    if (type < 0 || item < 0 || head < 0 || adjust < 0)
        return;
    const int gross = heads.at("Gross"), paid = heads.at("Paid"), dues = heads.at("Dues");
    const auto itemOf = [&](const Row &r) {
        return std::make_pair(r.values[std::size_t(type)].toText().trimmed().toUpper(),
                              qint64(std::llround(db::val(r.values[std::size_t(item)].toText()))));
    };
    std::vector<std::pair<QString, qint64>> spreadItems;
    for (const HeadPayment &p : payments)
        if (p.spread && std::find(spreadItems.begin(), spreadItems.end(), std::make_pair(p.type, p.item)) == spreadItems.end())
            spreadItems.emplace_back(p.type, p.item);
    for (const auto &it : spreadItems) {
        const auto first = std::find_if(rows.begin(), rows.end(), [&](const Row &r) { return itemOf(r) == it; });
        if (first == rows.end())
            continue;
        const Row model = *first;
        std::erase_if(rows, [&](const Row &r) { return itemOf(r) == it; });
        for (const HeadPayment &p : payments) {
            if (!p.spread || p.type != it.first || p.item != it.second)
                continue;
            Row r = model;
            r.values[std::size_t(head)] = db::Param(p.head);
            r.values[std::size_t(adjust)] = db::Param(p.adjust);
            if (gross >= 0)
                r.values[std::size_t(gross)] = db::Param(p.gross);
            if (paid >= 0)
                r.values[std::size_t(paid)] = db::Param(p.paidBefore);
            if (dues >= 0)
                r.values[std::size_t(dues)] = db::Param(p.gross - p.paidBefore);
            rows.push_back(std::move(r));
        }
    }
}

// The marks of receipts brought, or found as brought: where each came from, and its
// digests (as that file holds it, as this file holds it), where the file keeps them.
void writeMarks(db::Connection &dest, const db::Catalogue &destCat, const ImportTables &t, const SourceRange &s,
                const QList<qint64> &receipts, const QString &origin)
{
    if (!t.recorded || receipts.isEmpty())
        return;
    const db::TableInfo *marks = destCat.table(QStringLiteral("ImportedReceipt"));
    const bool digests = marks && marks->column(QStringLiteral("Sourcedigest")) && marks->column(QStringLiteral("Copydigest"));
    Rows money = rowsOf(dest, t.money, QStringLiteral("Sno"), receipts);
    const Rows items = rowsOf(dest, t.items, QStringLiteral("Sno"), receipts);
    const Rows heads = rowsOf(dest, t.heads, QStringLiteral("Sno"), receipts);
    deleteRows(dest, QStringLiteral("ImportedReceipt"), QStringLiteral("Sno"), receipts);
    db::Batch batch(dest, digests ? QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source, Sourcedigest, Copydigest) "
                                                   "VALUES (?, ?, ?, ?)")
                                  : QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source) VALUES (?, ?)"));
    for (qint64 n : sortedUnique(receipts)) {
        if (!digests) {
            batch.add({n, origin});
            continue;
        }
        batch.add({n, origin, s.digests.value(n), digestOf(receiptText(n, money, items, heads))});
    }
    batch.finish();
}

// Which of `numbers` this file has taken since the import read it, each with why its
// receipt cannot come: a receipt a desktop here saved under it (committed: read by a
// statement of its own), or a hold of it for a receipt a desktop is entering.
QHash<qint64, QString> receiptNumbersTakenHere(db::Connection &dest, const QList<qint64> &numbers, const ImportHolds &own)
{
    QHash<qint64, QString> taken;
    eachRowOf(dest,
              QStringLiteral("SELECT m.Sno, m.Admissionno, m.Sdate, m.Amount, a.Studentname FROM [Money] m "
                             "LEFT JOIN Admission a ON a.Admissionno = m.Admissionno WHERE m.Sno IN "),
              numbers, [&](const db::Recordset &rs) {
                  ReceiptFacts f;
                  f.admissionNo = rs.integer(1);
                  f.date = rs.date(2);
                  f.amount = rs.money(3);
                  f.pupil = rs.isNull(4) ? QString() : rs.text(4);
                  taken.insert(rs.integer(0), ownReceiptWords(rs.integer(0), f));
              });
    QSet<QString> holds;
    {
        auto rs = dest.query(QStringLiteral("SELECT upper(trim(Sno)) FROM XXX"));
        while (rs.next())
            if (!own.owns(rs.text(0)))
                holds.insert(rs.text(0));
    }
    for (qint64 n : numbers)
        if (!taken.contains(n) && holds.contains(QStringLiteral("MONEY") + QString::number(n)))
            taken.insert(n, heldReceiptWords());
    return taken;
}

// The receipts brought, with their items and fee-head rows (an instalment spread again
// where the judging spread it), each under adjustment voucher numbers of this file's own
// series, and the mark of where they came from. The import
// read this file's receipt numbers at its start, unheld: a desktop here may have saved a
// receipt under one of their numbers since, or be saving one as they are written (a
// database server waits for that save's end). Such a receipt is left out, in
// `takenHere` with why; the others are brought, and returned.
QList<qint64> bringReceipts(db::Connection &dest, const db::Catalogue &destCat, const ImportTables &t, const SourceRange &s,
                            const Judged &j, const QString &origin, const ImportHolds &holds, QHash<qint64, QString> &takenHere)
{
    QList<qint64> coming = sortedUnique(j.receipts);
    const auto leaveOut = [&](const QHash<qint64, QString> &taken) {
        for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
            takenHere.insert(it.key(), it.value());
            coming.removeAll(it.key());
        }
    };
    if (!coming.isEmpty())
        leaveOut(receiptNumbersTakenHere(dest, coming, holds));
    if (coming.isEmpty())
        return {};
    VoucherNumbers numbers(dest, holds);
    Rows money, items, heads;
    for (qint64 sno : std::as_const(coming)) {
        QHash<QString, QString> given; // the other's number -> ours, for this receipt's rows
        const auto copy = [&](const SharedTable &table, const Rows &from, Rows &to) {
            const auto it = from.find(sno);
            if (it == from.end())
                return;
            std::vector<Row> rows = it->second;
            // The bank-deposit voucher stays the other file's: the receipt here names none
            // (its deletion here would take this file's voucher of that number).
            if (table.depositNo >= 0)
                for (Row &row : rows)
                    row.values[std::size_t(table.depositNo)] = db::Param();
            if (table.fromNo >= 0)
                for (Row &row : rows) {
                    db::Param &v = row.values[std::size_t(table.fromNo)];
                    const QString theirs = v.kind() == db::Param::Kind::Null ? QString() : v.toText().trimmed();
                    if (theirs.isEmpty())
                        continue;
                    const QString k = theirs.toUpper();
                    if (!given.contains(k))
                        given.insert(k, numbers.propose(theirs));
                    v = db::Param(given.value(k));
                }
            to[sno] = std::move(rows);
        };
        // In the order the receipt's own save numbers them: its items first.
        copy(t.items, s.itemRows, items);
        copy(t.heads, s.headRows, heads);
        copy(t.money, s.moneyRows, money);
        if (const auto spread = j.spread.constFind(sno); spread != j.spread.cend() && heads.count(sno))
            spreadHeadRows(t.heads, heads[sno], *spread);
    }
    step(QStringLiteral("voucher numbers chosen"));
    // The numbers made this file's; one that another desktop took meanwhile gives way
    // to the next free one.
    if (const QHash<QString, QString> replaced = numbers.take(); !replaced.isEmpty()) {
        const auto renumber = [&](const SharedTable &table, Rows &rows) {
            if (table.fromNo < 0)
                return;
            for (auto &kv : rows)
                for (Row &row : kv.second) {
                    db::Param &v = row.values[std::size_t(table.fromNo)];
                    if (v.kind() == db::Param::Kind::Null)
                        continue;
                    if (const auto it = replaced.constFind(v.toText()); it != replaced.cend())
                        v = db::Param(*it);
                }
        };
        renumber(t.money, money);
        renumber(t.items, items);
        renumber(t.heads, heads);
    }
    // Each receipt comes with its mark, also from a file that keeps none (the one its
    // number and stamp give): the data file refuses a receipt inserted with no mark and no
    // file it was made in (an earlier release's desktop) after a receipt brought here.
    SharedTable marked = t.money;
    if (destCat.table(QStringLiteral("Money")) && destCat.table(QStringLiteral("Money"))->column(QStringLiteral("Docmark"))) {
        int at = marked.at("Docmark");
        if (at < 0) {
            marked.columns << QStringLiteral("[Docmark]");
            at = int(marked.columns.size()) - 1;
        }
        for (auto &[sno, rows] : money)
            for (Row &row : rows) {
                if (int(row.values.size()) <= at)
                    row.values.resize(std::size_t(at) + 1);
                if (row.values[std::size_t(at)].kind() == db::Param::Kind::Null)
                    row.values[std::size_t(at)] = db::Param(s.versions.value(sno).mark);
            }
    }
    // The receipts' own rows first: a number a desktop here saved a receipt under since
    // the look above refuses its row (the batch is undone whole, the import goes on), and
    // its receipt is left out.
    for (;;) {
        try {
            insertRows(dest, marked, money, coming);
            break;
        } catch (const db::UniqueViolation &) {
            const QHash<qint64, QString> taken = receiptNumbersTakenHere(dest, coming, holds);
            if (taken.isEmpty())
                throw;
            leaveOut(taken);
        }
    }
    insertRows(dest, t.items, items, coming);
    insertRows(dest, t.heads, heads, coming);
    writeMarks(dest, destCat, t, s, coming, origin);
    step(QStringLiteral("receipts written"));
    return coming;
}


// Each receipt brought keeps its identity here: its mark (that file's, or for a file of an
// earlier release that keeps none, the one its number and stamp give, as this file gives
// its own from before the marks), the stamp it came with and its history in that file,
// with its coming from there.
void carryIdentities(db::Connection &source, db::Connection &dest, const ImportTables &t, const SourceRange &s,
                     const HereReceipts &here, const QList<qint64> &brought, const QString &origin)
{
    if (brought.isEmpty() || !common::KeepsIdentities(dest))
        return;
    std::vector<common::BroughtDocument> docs;
    QStringList marks;
    for (qint64 sno : brought) {
        const common::DocumentVersion v = s.versions.value(sno);
        const common::DocumentTrail before = here.trail(v.mark);
        docs.push_back({v.mark, sno, v.stamp, !before.brought && !before.stamps.isEmpty()});
        marks << v.mark;
    }
    if (t.money.at("Docmark") < 0) {
        db::Batch batch(dest, QStringLiteral("UPDATE [Money] SET Docmark = ? WHERE Sno = ?"));
        for (const common::BroughtDocument &d : docs)
            batch.add({d.mark, d.number});
        batch.finish();
    }
    common::RecordBrought(dest, common::ReadHistoryRows(source, marks), docs, s.fileId.isEmpty() ? origin : s.fileId);
    // A receipt this file held before, brought again as corrected there, stays one of this
    // file's own series where it was (the numbering follows the receipts not brought).
    QList<qint64> heldBefore;
    for (const common::BroughtDocument &d : docs)
        if (d.heldBefore)
            heldBefore << d.number;
    if (t.recorded && !heldBefore.isEmpty())
        deleteRows(dest, QStringLiteral("ImportedReceipt"), QStringLiteral("Sno"), heldBefore);
}

// The students brought along: their admission, fee and fee lines, their carried items (as
// that file carried them, before its receipts paid them) and their account, whose opening
// balance is posted as Account Verification posts it.
QList<qint64> bringStudents(db::Connection &source, db::Connection &dest, const ImportTables &t, const Judged &j)
{
    if (j.admissions.isEmpty())
        return {};
    const Rows there = rowsOf(source, t.admissions, QStringLiteral("Admissionno"), j.admissions);
    QList<qint64> found;
    for (const auto &kv : there)
        found << kv.first;
    insertRows(dest, t.admissions, there, found);
    insertRows(dest, t.fees, rowsOf(source, t.fees, QStringLiteral("Admissionno"), found), found);
    insertRows(dest, t.feeLines, rowsOf(source, t.feeLines, QStringLiteral("Admissionno"), found), found);
    insertRows(dest, t.parties, rowsOf(source, t.parties, QStringLiteral("Pcode"), j.partiesBrought), j.partiesBrought);
    if (t.carried.present) {
        insertRows(dest, t.carried, rowsOf(source, t.carried, QStringLiteral("Admissionno"), found), found);
        db::Batch lines(dest, QStringLiteral("UPDATE Openingbalance SET Paid = CASE WHEN COALESCE(Paid, 0) > ? THEN "
                                             "COALESCE(Paid, 0) - ? ELSE 0 END WHERE upper(trim(Type)) = 'M' AND Sno = ? "
                                             "AND Admissionno = ? AND Feeno = ?"));
        std::vector<CarriedPaid> invoices;
        for (const CarriedPaid &c : carriedPaidByReceipts(source, found)) {
            if (c.type == QLatin1String("OM"))
                lines.add({c.paid, c.paid, c.item, c.student, c.head});
            else
                invoices.push_back(c);
        }
        lines.finish();
        // A carried invoice's rows, of one head or several, lowered as a receipt's deletion
        // lowers them: the last row first.
        for (const CarriedPaid &c : invoices)
            fees::TakeBackSourceLinePaid(dest, {c.type, c.item, c.student, 0}, 0, c.paid, fees::PaidMove::TakeBack);
    }
    if (t.carriedHeaders.present) {
        insertRows(dest, t.carriedHeaders, rowsOf(source, t.carriedHeaders, QStringLiteral("Admissionno"), found), found);
        db::Batch headers(dest, QStringLiteral("UPDATE OpFee SET Paid = CASE WHEN COALESCE(Paid, 0) > ? THEN "
                                               "COALESCE(Paid, 0) - ? ELSE 0 END WHERE Sno = ? AND Admissionno = ?"));
        eachRowOf(
            source,
            QStringLiteral("SELECT d.Tono, m.Admissionno, SUM(d.Adjust) FROM Moneydetail d INNER JOIN [Money] m ON m.Sno = d.Sno "
                           "WHERE upper(trim(d.Type)) = 'OM' AND m.Admissionno IN "),
            found, [&](const db::Recordset &rs) { headers.add({rs.money(2), rs.money(2), rs.integer(0), rs.integer(1)}); },
            QStringLiteral(" GROUP BY d.Tono, m.Admissionno"));
        headers.finish();
    }
    // Her carried sale invoices (OpSale, by her account), as that file carried them,
    // before its receipts paid them; one this file has under her account and number stays.
    if (t.carriedSales.present && t.partyHere) {
        QList<qint64> accountsOf;
        eachRowOf(source, QStringLiteral("SELECT Pcode FROM Admission WHERE Pcode IS NOT NULL AND Admissionno IN "), found,
                  [&](const db::Recordset &rs) { accountsOf << rs.integer(0); });
        QSet<QPair<qint64, qint64>> here;
        eachRowOf(dest, QStringLiteral("SELECT Sno, Pcode FROM OpSale WHERE Pcode IN "), accountsOf,
                  [&](const db::Recordset &rs) { here.insert({rs.integer(0), rs.integer(1)}); });
        Rows sales = rowsOf(source, t.carriedSales, QStringLiteral("Pcode"), accountsOf);
        const int pcodeAt = int(t.carriedSales.columns.indexOf(QStringLiteral("[Pcode]")));
        QList<qint64> numbers;
        for (auto &[sno, rows] : sales) {
            if (pcodeAt >= 0)
                std::erase_if(rows, [&](const Row &row) {
                    return here.contains({sno, std::llround(db::val(row.values[std::size_t(pcodeAt)].toText()))});
                });
            if (!rows.empty())
                numbers << sno;
        }
        insertRows(dest, t.carriedSales, sales, numbers);
        db::Batch paid(dest, QStringLiteral("UPDATE OpSale SET Paid = CASE WHEN COALESCE(Paid, 0) > ? THEN "
                                            "COALESCE(Paid, 0) - ? ELSE 0 END WHERE Sno = ? AND Pcode = ?"));
        eachRowOf(
            source,
            QStringLiteral("SELECT d.Tono, m.Pcode, SUM(d.Adjust) FROM Moneydetail d INNER JOIN [Money] m ON m.Sno = d.Sno "
                           "WHERE upper(trim(d.Type)) = 'OS' AND m.Admissionno IN "),
            found,
            [&](const db::Recordset &rs) {
                if (!here.contains({rs.integer(0), rs.integer(1)}))
                    paid.add({rs.money(2), rs.money(2), rs.integer(0), rs.integer(1)});
            },
            QStringLiteral(" GROUP BY d.Tono, m.Pcode"));
        paid.finish();
    }
    // The opening balances of the accounts brought.
    if (t.partyHere && !j.partiesBrought.isEmpty()) {
        std::vector<accounts::DocumentPosting> openings;
        eachRowOf(dest,
                  QStringLiteral("SELECT p.Pcode, COALESCE(p.Cropening, 0), COALESCE(p.Dropening, 0), "
                                 "COALESCE(p.Creationdate, (SELECT MIN(Fromyear) FROM Dt)) FROM Party p "
                                 "WHERE (COALESCE(p.Cropening, 0) <> 0 OR COALESCE(p.Dropening, 0) <> 0) AND p.Pcode IN "),
                  j.partiesBrought, [&](const db::Recordset &rs) {
                      openings.push_back(accounts::openingBalancePosting(rs.integer(0), rs.money(1), rs.money(2), rs.date(3)));
                  });
        for (const accounts::DocumentPosting &p : openings)
            accounts::postDocument(dest, p);
    }
    // The opening dues entered at a brought pupil's admission (Openingbalance.Posted), in her
    // ledger as her admission's save posts them (with any carried line taken out here).
    if (t.carried.present && t.admissions.present) {
        struct Dues {
            qint64 account = 0;
            Date date;
            std::vector<accounts::OpeningDue> lines;
        };
        std::map<qint64, Dues> byAdmission;
        const bool takenOutKept = db::Schema::hasColumn(dest, QStringLiteral("Openingtakenout"), QStringLiteral("Dramount"));
        eachRowOf(dest,
                  QStringLiteral("SELECT o.Admissionno, a.Pcode, ") + accounts::openingDuesDateSql(QStringLiteral("a.Admissiondate"))
                      + QStringLiteral(", o.Sno, o.Debit, o.Credit, o.Takenout FROM ") + accounts::openingDuesRowsSql(takenOutKept)
                      + QStringLiteral(" o INNER JOIN Admission a ON a.Admissionno = o.Admissionno WHERE o.Admissionno IN "),
                  found, [&](const db::Recordset &rs) {
                      Dues &d = byAdmission[rs.integer(0)];
                      d.account = rs.integer(1);
                      d.date = rs.date(2);
                      d.lines.push_back({rs.integer(3), rs.money(4), rs.money(5), rs.integer(6) == 1});
                  },
                  accounts::openingDuesOrder(QStringLiteral("o")));
        for (const auto &[admission, d] : byAdmission)
            accounts::postDocument(dest, accounts::openingDuesPosting(admission, d.account, d.date, d.lines));
    }
    return found;
}

// The demand bills the receipts' bill items name, when this file lacks them, with their
// lines (the lines' own numbers are this file's). A bill of a pupil and month this file
// has its own bill for never comes: it is named.
QList<qint64> bringBills(db::Connection &source, db::Connection &dest, const ImportTables &t, const Judged &j,
                         const HereReceipts &here, QStringList &notBrought)
{
    if (!t.billsHere)
        return {};
    QList<qint64> wanted;
    for (qint64 b : j.billsKept) {
        if (j.billsHere.contains(b) || here.reserved("StudentFeestruct", b))
            continue;
        if (const auto there = j.billsThere.constFind(b); there != j.billsThere.cend()) {
            const qint64 own = j.monthBilledHere.value({there->admissionNo, there->feeMonth});
            if (own != 0 && own != b) {
                notBrought << QStringLiteral("Bill %1 (admission %2, %3): this file has its own bill %4 of that pupil for "
                                             "that month, and the receipts here that name bill %1 pay no bill here. Correct "
                                             "them onto bill %4 here (Fees > Money Receipt, Modify), or delete the bill made in "
                                             "error in the file that made it, then import the period again")
                                  .arg(b)
                                  .arg(there->admissionNo)
                                  .arg(j.monthNames.value(there->feeMonth, QStringLiteral("fee month %1").arg(there->feeMonth)))
                                  .arg(own);
                continue;
            }
        }
        wanted << b;
    }
    std::sort(notBrought.begin(), notBrought.end());
    const Rows there = rowsOf(source, t.bills, QStringLiteral("Sno"), wanted);
    QList<qint64> bills;
    for (const auto &kv : there)
        bills << kv.first;
    insertRows(dest, t.bills, there, bills);
    insertRows(dest, t.billLines, rowsOf(source, t.billLines, QStringLiteral("Sno"), bills), bills);
    return bills;
}

// The carried items the receipts brought pay: their rows' paid amounts moved as a
// receipt's save moves them (fees::TakeBackSourceLinePaid, fees::UpdateSourceDocumentPaid).
void payCarriedItems(db::Connection &dest, const ImportTables &t, const QList<qint64> &receipts)
{
    if (!t.carriedHere || receipts.isEmpty())
        return;
    struct Paying {
        qint64 receipt = 0;
        fees::SourceDocument doc;
        qint64 head = 0;
        Money adjust;
    };
    std::vector<Paying> heads, items;
    const auto collect = [&](const QString &select, std::vector<Paying> &out, bool byHead) {
        eachRowOf(dest, select, receipts, [&](const db::Recordset &rs) {
            out.push_back({rs.integer(0), {rs.text(1), rs.integer(2), rs.integer(5), rs.integer(6)}, byHead ? rs.integer(3) : 0,
                           rs.money(4)});
        });
    };
    collect(QStringLiteral("SELECT d.Sno, upper(trim(d.Type)), d.Tono, d.Feeno, d.Adjust, m.Admissionno, m.Pcode "
                           "FROM Moneydetail1 d INNER JOIN [Money] m ON m.Sno = d.Sno WHERE upper(trim(d.Type)) IN ('OM', 'OS') "
                           "AND d.Adjust > 0 AND d.Sno IN "),
            heads, true);
    collect(QStringLiteral("SELECT d.Sno, upper(trim(d.Type)), d.Tono, 0, d.Adjust, m.Admissionno, m.Pcode "
                           "FROM Moneydetail d INNER JOIN [Money] m ON m.Sno = d.Sno WHERE upper(trim(d.Type)) IN ('OM', 'OS') "
                           "AND d.Adjust > 0 AND d.Sno IN "),
            items, false);
    for (const Paying &p : heads) {
        try {
            fees::TakeBackSourceLinePaid(dest, p.doc, p.head, p.adjust, fees::PaidMove::Add);
        } catch (const fees::DuesExceeded &e) {
            throw db::Error(QStringLiteral("Receipt %1: %2: %3")
                                .arg(p.receipt)
                                .arg(PaidLimits::itemWords(p.doc.type, p.doc.number, p.doc.admissionNo), QString::fromUtf8(e.what())));
        }
    }
    for (const Paying &p : items)
        fees::UpdateSourceDocumentPaid(dest, p.doc, p.adjust, fees::PaidMove::Add);
}

// The receipts brought that what another desktop saved since the judging leaves paying
// an item above its amount (a head of it, or the whole), or an item no longer here: read
// again now that the paid tables are held, what the receipts brought pay of bills and
// admission fees (their rows are in) taken off, carried items read before the receipts
// brought move them, and each receipt brought paying again in its order. A desktop's
// receipt, fee discount or bill that leaves room for what the receipts brought pay
// overtakes nothing: their rows are right as written.
QList<qint64> overtakenReceipts(db::Connection &source, const db::Catalogue &srcCat, db::Connection &dest,
                                const db::Catalogue &destCat, const ImportTables &t, const SourceRange &s, const Judged &j,
                                const QList<qint64> &brought)
{
    QHash<qint64, QString> headNames;
    PaidLimits now = readPaidLimits(source, srcCat, dest, destCat, t, s, j.hereStudents, j.broughtStudents, headNames);
    for (qint64 sno : brought)
        for (const HeadPayment &p : j.paymentsOf(s, sno))
            if (!isCarried(p.type))
                now.addPaid(p.type, p.item, p.student, p.head, -p.adjust);
    const QSet<qint64> came(brought.begin(), brought.end());
    QList<qint64> out;
    for (qint64 sno : j.receipts) {
        if (!came.contains(sno))
            continue;
        const std::vector<HeadPayment> &pays = j.paymentsOf(s, sno);
        const bool gone = std::any_of(pays.begin(), pays.end(), [&](const HeadPayment &p) {
            return j.limitsRead.knows(p.type, p.item, p.student) && !now.knows(p.type, p.item, p.student);
        });
        if (gone || !now.overpaid(pays, headNames).isEmpty()) {
            out << sno;
            continue;
        }
        now.pay(pays);
    }
    return out;
}

// What the recount after the import counts again: the documents that the receipts it
// brought pay (as their rows here name them), those that the receipts it took back paid
// (their pupils' carried items too), and the bills and pupils it brought along. Every
// other paid amount stands as it was: nothing of the import paid into it.
PaidScope paidScopeOf(db::Connection &dest, const QList<qint64> &brought, const TakenBack &back, const HereReceipts &here,
                      const QList<qint64> &bills, const QList<qint64> &admissions)
{
    PaidScope scope;
    // So many receipts that their documents would be counted whole anyway: not looked up
    // (reading the items just written, one group after another, costs more than the count).
    if (brought.size() + bills.size() + admissions.size() > kPaidScopeNamedAtMost) {
        scope.whole = true;
        return scope;
    }
    const auto item = [&](const QString &type, qint64 number, qint64 pupil, qint64 account) {
        if (type == QLatin1String("M"))
            scope.bills << number;
        else if (type == QLatin1String("A"))
            scope.admissionFees << number;
        else if (type == QLatin1String("S"))
            scope.sales << number;
        else if (isCarried(type)) {
            scope.pupils << pupil;
            scope.accounts << account;
        }
    };
    for (const char *table : {"Moneydetail", "Moneydetail1"})
        eachRowOf(dest,
                  QStringLiteral("SELECT DISTINCT upper(trim(d.Type)), d.Tono, m.Admissionno, m.Pcode FROM %1 d INNER JOIN "
                                 "[Money] m ON m.Sno = d.Sno WHERE d.Tono IS NOT NULL AND d.Sno IN ")
                      .arg(QString::fromLatin1(table)),
                  brought, [&](const db::Recordset &rs) { item(rs.text(0), rs.integer(1), rs.integer(2), rs.integer(3)); });
    for (const fees::PaidTakeBack::Head &h : back.paidLater.heads)
        item(h.doc.type.trimmed().toUpper(), h.doc.number, h.doc.admissionNo, h.doc.account);
    for (const fees::PaidTakeBack::Item &i : back.paidLater.items)
        item(i.doc.type.trimmed().toUpper(), i.doc.number, i.doc.admissionNo, i.doc.account);
    for (qint64 n : back.receipts) {
        const ReceiptFacts f = here.facts.value(n);
        scope.pupils << f.admissionNo;
        scope.accounts << f.account;
    }
    scope.bills << bills;
    scope.admissionFees << admissions;
    scope.pupils << admissions;
    eachRowOf(dest, QStringLiteral("SELECT Pcode FROM Admission WHERE Pcode IS NOT NULL AND Admissionno IN "), admissions,
              [&](const db::Recordset &rs) { scope.accounts << rs.integer(0); });
    for (QList<qint64> *numbers : {&scope.bills, &scope.admissionFees, &scope.sales, &scope.pupils, &scope.accounts})
        *numbers = sortedUnique(*numbers);
    return scope;
}

// What the import may write held before its write (ImportHolds): the numbers of the
// period's receipts that no receipt here has, and the adjustment voucher numbers of the
// period's receipts there: one of this file's series for each voucher number a receipt
// has there.
void holdNumbersToWrite(const ImportTables &t, const SourceRange &s, ImportHolds &holds)
{
    if (s.receipts.empty())
        return;
    holds.holdReceipts(s.periodReceipts());
    QList<qint64> coming;
    for (qint64 sno : s.receipts)
        if (holds.owns(QStringLiteral("MONEY") + QString::number(sno)))
            coming << sno;
    // A receipt this file holds already may come again (corrected there since): which do is
    // judged later, by their identity, so the vouchers of every receipt of the period are
    // held. A voucher number past the holds is numbered as a desk numbers it.
    for (qint64 sno : s.receipts)
        coming << sno;
    std::map<QString, std::pair<QString, int>> wanted; // prefix (upper case) -> the prefix, how many
    for (qint64 sno : sortedUnique(coming)) {
        QHash<QString, QString> numbers; // upper case -> as written there
        for (const auto &[table, rows] : {std::pair{&t.money, &s.moneyRows}, {&t.items, &s.itemRows}, {&t.heads, &s.headRows}}) {
            if (table->fromNo < 0)
                continue;
            const auto it = rows->find(sno);
            if (it == rows->end())
                continue;
            for (const Row &row : it->second) {
                const db::Param &v = row.values[std::size_t(table->fromNo)];
                const QString n = v.kind() == db::Param::Kind::Null ? QString() : v.toText().trimmed();
                if (!n.isEmpty())
                    numbers.insert(n.toUpper(), n);
            }
        }
        for (const QString &n : std::as_const(numbers)) {
            const QString prefix = voucherPrefix(n);
            auto &w = wanted[prefix.toUpper()];
            w.first = prefix;
            ++w.second;
        }
    }
    for (const auto &[key, w] : wanted)
        holds.holdVouchers(w.first, w.second);
}

} // namespace

// How many runs another desktop's save may overtake (leaving a receipt they brought
// paying above what is owed) before the receipts so overtaken are left out of the next.
constexpr int kOvertakenRuns = 3;

void setImportStepHook(std::function<void(const QString &step)> hook) { stepHook() = std::move(hook); }

ImportResult importReceipts(const db::ConnectionInfo &sourceInfo, db::Connection &dest, const Date &from, const Date &to)
{
    ImportResult r;
    // A file that is this one, or no data file of this program, is refused in words.
    if (const QString why = importSourceRefusal(sourceInfo, dest.info()); !why.isEmpty()) {
        r.message = why;
        return r;
    }
    try {
        // The other file is only read: a SQLite file for reading only, its journal mode
        // and its bytes as they were (a write-protected pen drive, a safety copy).
        db::Connection source;
        std::optional<db::ReadSnapshot> moment;
        db::Catalogue srcCat;
        try {
            source = db::Connection::open(importSourceInfo(sourceInfo));
            // The other file is read in one moment: a receipt saved or corrected there
            // meanwhile comes with its own items and bills, or not at all.
            moment.emplace(source);
            srcCat = db::Schema::readCatalogue(source);
        } catch (const db::Error &e) {
            r.message = importUnreadableWords(sourceInfo, e);
            return r;
        }
        if (const QString why = importCatalogueRefusal(sourceInfo, srcCat); !why.isEmpty()) {
            r.message = why;
            return r;
        }
        // Each file's catalogue read once for the whole import.
        const db::Catalogue destCat = db::Schema::readCatalogue(dest);
        if (!destCat.table(QStringLiteral("Money"))) {
            r.ok = true;
            return r;
        }
        const QString origin = sourceName(sourceInfo);
        const ImportTables t(srcCat, destCat);
        const SourceRange s = readSourceRange(source, srcCat, t, from, to);
        const ReceiptChecks checks = checkImportedReceipts(source, srcCat, dest, destCat, from, to);
        // On a database server, the numbers it is to write held first, in one short
        // transaction of their own, so that no desktop's save meets its uncommitted rows;
        // given up when it has ended. (An SQLite file is the import's transaction's alone
        // while it writes: another desktop's save waits for its end, and then sees its
        // rows.)
        step(QStringLiteral("holding numbers"));
        ImportHolds holds(dest);
        if (dest.backend() == db::Backend::PostgreSQL)
            holdNumbersToWrite(t, s, holds);

        // The import as one transaction, run again from its start when it met another
        // desktop's save, as Account Verification is (retryingAsATool: a desktop hung
        // inside a save is waited out until the server ends its session). Each run reads,
        // judges, brings and posts before the paid tables are held, so that the desktops'
        // receipts are saved meanwhile; once they are held (for the last step only), the
        // amounts and paid amounts the receipts were judged by are read again, and a run
        // that another desktop's save overtook (a receipt brought left paying above what
        // is owed) is run again the same way, on what that save left. No run holds them
        // from its start, which would keep every desktop's receipt waiting for the whole
        // run: after kOvertakenRuns such runs, the receipts overtaken are left out of the
        // next, so that a busy office cannot keep the import from ending.
        int overtaken = 0;
        QSet<qint64> contested; // receipts brought that a desktop's save overtook, in any run
        retryingAsATool(dest, [&] {
            r = ImportResult();
            db::Transaction tx(dest);
            HereReceipts here = readHere(source, dest, destCat, t, s, from, to, holds);
            const TakenBack back = takeBackChanged(dest, t, s, here);
            common::AdoptAlikeVersions(dest, back.alike);
            const Judged j = judgeReceipts(source, srcCat, dest, destCat, t, s, here, back.replaced, checks,
                                           overtaken >= kOvertakenRuns ? contested : QSet<qint64>(), r);
            r.refused = j.refused;
            r.leftOutWords = j.leftOut;
            step(QStringLiteral("judged"));
            const QList<qint64> admissions = bringStudents(source, dest, t, j);
            r.students = int(admissions.size());
            QHash<qint64, QString> takenHere;
            const QList<qint64> brought = bringReceipts(dest, destCat, t, s, j, origin, holds, takenHere);
            carryIdentities(source, dest, t, s, here, brought, origin);
            QList<qint64> takenNumbers = takenHere.keys();
            std::sort(takenNumbers.begin(), takenNumbers.end());
            for (qint64 sno : std::as_const(takenNumbers)) {
                r.leftOutWords << receiptWords(sno, s.facts.value(sno)) + QStringLiteral(": ") + takenHere.value(sno);
                --(back.replaced.contains(sno) ? r.replaced : r.imported);
            }
            r.leftOut = int(r.leftOutWords.size());
            // (a changed one refused or left out now stays taken back)
            r.takenBack = int(back.receipts.size()) - r.replaced;
            const QList<qint64> bills = bringBills(source, dest, t, j, here, r.billsLeftOut);
            r.bills = int(bills.size());
            const bool changed = !brought.isEmpty() || !bills.isEmpty() || !back.receipts.isEmpty();
            if (changed)
                postDocuments(dest, brought + back.repost, admissions, bills, nullptr, &destCat, &r.unposted);
            // The paid amounts judged by stay as read until the recount writes them. (An
            // SQLite file is the transaction's alone from its start: nothing overtakes it.)
            if (dest.backend() == db::Backend::PostgreSQL) {
                holdPaidTables(dest, &destCat);
                if (const QList<qint64> over = overtakenReceipts(source, srcCat, dest, destCat, t, s, j, brought);
                    !over.isEmpty()) {
                    ++overtaken;
                    contested.unite(QSet<qint64>(over.begin(), over.end()));
                    throw db::Contention(QStringLiteral("a receipt, fee discount or bill saved meanwhile left a receipt the "
                                                        "import brought paying above what is owed"));
                }
            }
            fees::TakeBackPaid(dest, back.paidLater);
            payCarriedItems(dest, t, brought);
            if (changed)
                recountPaidAmounts(dest, paidScopeOf(dest, brought, back, here, bills, admissions), nullptr, &destCat);
            common::WriteUserLog(dest, QStringLiteral("Import Fee/Money Receipt"), QString::number(r.imported + r.replaced),
                                 QStringLiteral("Done"));
            tx.commit();
        });
        holds.giveUp();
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
        lines << QStringLiteral("Of the receipts both files held: %1 changed there since, imported again as they now "
                                "stand; %2 taken back here, that file having deleted them as this file held them. Their "
                                "bills' paid amounts were counted again.")
                     .arg(r.replaced)
                     .arg(r.takenBack);
    if (r.correctedHere > 0)
        lines << QStringLiteral("%1 receipt(s) imported from that data file before and corrected here since stay as corrected "
                                "here.")
                     .arg(r.correctedHere);
    if (!r.stayDeletedWords.isEmpty())
        lines << QStringLiteral("%1 receipt(s) of that data file were held here and deleted here since: they stay deleted "
                                "here. Where that file should not hold one either, delete it there too (Fees > Money "
                                "Receipt):")
                     .arg(r.stayDeletedWords.size())
              << r.stayDeletedWords;
    if (!r.kept.isEmpty())
        lines << QStringLiteral("%1 receipt(s) that data file holds otherwise are kept as this file holds them, nothing of "
                                "that file's copy imported:")
                     .arg(r.kept.size())
              << r.kept;
    if (!r.leftOutWords.isEmpty())
        lines << QStringLiteral("%1 receipt(s) left out, nothing of them imported:").arg(r.leftOutWords.size()) << r.leftOutWords;
    if (!r.refused.isEmpty())
        lines << QStringLiteral("%1 receipt(s) refused, for they would pay an item above its amount here (nothing of them "
                                "was imported):")
                     .arg(r.refused.size())
              << r.refused;
    if (!r.billsLeftOut.isEmpty())
        lines << QStringLiteral("%1 bill(s) not brought:").arg(r.billsLeftOut.size()) << r.billsLeftOut;
    if (!r.unposted.isEmpty())
        lines << QStringLiteral("%1 document(s) imported or brought along were not posted, as they name an account that "
                                "does not exist:")
                     .arg(r.unposted.size())
              << r.unposted
              << QStringLiteral("They are stored, but have no ledger lines. Make the account again in the Account Master "
                                "under that number, or correct the document, then run Account Verification.");
    return lines.join(QLatin1Char('\n'));
}

void ImportReceiptsFromDataFile(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kImportRightKey), users::Role::Entry))
        return;
    // A desktop of an older release than the data file's imports by rules the newer one
    // has mended (it would bring back what was deleted here): it is kept from it.
    if (const QString older = common::olderReleaseRefusal(common::Cnn(), QStringLiteral("Import Fee/Money Receipt"));
        !older.isEmpty()) {
        ui::Msg::information(older);
        return;
    }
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
