// What the fee receipt registers read: the receipts, their items and fee-head lines in
// one moment of the data file, with the names of the heads and classes they show.

#include "picklists/Criteria.h"
#include "registers/RegisterFrame.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"
#include "registers/feereceipts/ReceiptSql.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <numeric>

namespace raridi::registers::feereceipts {

namespace {

std::optional<qint64> optionalInteger(const db::Recordset &rs, int field)
{
    return rs.isNull(field) ? std::nullopt : std::optional<qint64>(rs.integer(field));
}

// The named accounts among the codes: a head whose account is gone, or has no name, is
// left out (its lines are unheaded).
QHash<qint64, output::PivotHead> readHeads(db::Connection &cnn, const QSet<qint64> &codes)
{
    QHash<qint64, output::PivotHead> out;
    if (codes.isEmpty())
        return out;
    QList<qint64> list(codes.begin(), codes.end());
    std::sort(list.begin(), list.end());
    const picklists::InList in = picklists::inValues(db::Params(list.begin(), list.end()));
    auto rs = cnn.query(QStringLiteral("SELECT Pcode, Pname, Sname FROM Party WHERE Pname IS NOT NULL AND Pcode ") + in.sql,
                        in.params);
    while (rs.next())
        out.insert(rs.integer(0), {rs.integer(0), rs.text(1), rs.text(2)});
    return out;
}

QHash<qint64, QString> readClasses(db::Connection &cnn)
{
    QHash<qint64, QString> out;
    auto rs = cnn.query(QStringLiteral("SELECT Classcode, Class FROM Class"));
    while (rs.next())
        out.insert(rs.integer(0), rs.text(1));
    return out;
}

void readReceipts(db::Connection &cnn, const ReceiptCriteria &c, ReceiptData &out)
{
    ReceiptQuery q(c.from, c.to);
    q.student().items();
    const QString columns = QStringLiteral(
        "m.Sno, m.Sdate, a.Studentname, a.Admissionno, a.Registrationno, c.Class, se.[Section], a.Rollno, m.Mop, "
        "m.Mopno, m.Mopdate, m.Mopbank, m.Remarks");
    auto rs = cnn.query(q.select(columns + QStringLiteral(", SUM(d.Adjust) AS Gross"),
                                 QStringLiteral("GROUP BY ") + columns + QStringLiteral(" ORDER BY m.Sdate, m.Sno")),
                        q.params());
    while (rs.next()) {
        ReceiptRow r;
        r.sno = rs.integer(0);
        r.sdate = rs.date(1);
        r.student = rs.text(2);
        r.admissionNo = optionalInteger(rs, 3);
        r.regNo = rs.text(4);
        r.className = rs.text(5);
        r.sectionName = rs.text(6);
        r.rollNo = rs.text(7);
        r.mop = rs.text(8);
        r.mopNo = rs.text(9);
        r.mopDate = rs.date(10);
        r.mopBank = rs.text(11);
        r.remarks = rs.text(12);
        if (!rs.isNull(13))
            r.gross = rs.money(13);
        out.receipts.push_back(std::move(r));
    }
}

void readSums(db::Connection &cnn, const ReceiptCriteria &c, ReceiptData &out)
{
    ReceiptQuery q(c.from, c.to);
    q.lines();
    auto rs = cnn.query(q.select(QStringLiteral("m.Sdate, m.Classcode, l.Feeno, SUM(l.Adjust), COUNT(l.Sno)"),
                                 QStringLiteral("GROUP BY m.Sdate, m.Classcode, l.Feeno")),
                        q.params());
    QSet<qint64> codes;
    while (rs.next()) {
        ReceiptSum s;
        s.sdate = rs.date(0);
        s.classCode = optionalInteger(rs, 1);
        s.feeNo = optionalInteger(rs, 2);
        s.amount = rs.money(3);
        s.lines = int(rs.integer(4));
        if (s.feeNo && s.lines > 0)
            codes.insert(*s.feeNo);
        out.sums.push_back(s);
    }
    frameReadStep();
    out.heads = readHeads(cnn, codes);
    out.classes = readClasses(cnn);
}

void readLines(db::Connection &cnn, const FeeReceiptRegister &r, const ReceiptCriteria &c, ReceiptData &out)
{
    ReceiptQuery q(c.from, c.to);
    q.student().lines();
    if (r.asksClasses) {
        const picklists::InList classes = picklists::inValues(db::Params(c.classes.begin(), c.classes.end()));
        q.where(QStringLiteral("a.Classcode ") + classes.sql, classes.params);
        if (!c.sections.isEmpty()) {
            const picklists::InList sections = picklists::inValues(db::Params(c.sections.begin(), c.sections.end()));
            q.where(QStringLiteral("a.Sectioncode ") + sections.sql, sections.params);
        }
    }
    auto rs = cnn.query(q.select(QStringLiteral(
                            "m.Sno, m.Sdate, a.Studentname, a.Admissionno, a.Registrationno, c.Class, se.[Section], "
                            "a.Rollno, a.Classcode, a.Sectioncode, d.Sno, d.Tono, d.Type, d.Todate, d.Remarks, l.Sno, "
                            "l.Feeno, l.Adjust")),
                        q.params());
    QSet<qint64> codes;
    while (rs.next()) {
        ReceiptLine l;
        l.sno = rs.integer(0);
        l.sdate = rs.date(1);
        l.student = rs.text(2);
        l.admissionNo = optionalInteger(rs, 3);
        l.regNo = rs.text(4);
        l.className = rs.text(5);
        l.sectionName = rs.text(6);
        l.rollNo = rs.text(7);
        l.classCode = rs.integer(8);
        l.sectionCode = rs.integer(9);
        l.hasItem = !rs.isNull(10);
        l.tono = rs.integer(11);
        l.type = rs.text(12);
        l.todate = rs.date(13);
        l.feeMonth = rs.text(14);
        l.hasLine = !rs.isNull(15);
        l.feeNo = optionalInteger(rs, 16);
        l.amount = rs.money(17);
        if (l.hasLine && l.feeNo)
            codes.insert(*l.feeNo);
        out.lines.push_back(std::move(l));
    }
    frameReadStep();
    if (r.shape == ReceiptShape::HeadColumns) {
        // The columns: every head of the range's lines, whatever classes were chosen.
        ReceiptQuery h(c.from, c.to);
        h.lines();
        h.where(QStringLiteral("l.Sno IS NOT NULL"));
        auto hs = cnn.query(h.select(QStringLiteral("DISTINCT l.Feeno")), h.params());
        while (hs.next()) {
            // A line without a head code is unheaded: a code no account has stands for it.
            const qint64 code = hs.isNull(0) ? std::numeric_limits<qint64>::min() : hs.integer(0);
            out.rangeHeads << code;
            if (!hs.isNull(0))
                codes.insert(code);
        }
    }
    out.heads = readHeads(cnn, codes);
}

// The registers' order: class (by code) and section (by name, then code) where they
// are chosen, date, receipt, the item's period date (none first), the item, the fee
// head's name (none first) and code.
void sortLines(const FeeReceiptRegister &r, ReceiptData &data)
{
    const bool byClass = r.outer == ReceiptKey::ClassSection;
    std::vector<QString> names(data.lines.size());
    std::vector<char> named(data.lines.size(), 0);
    for (size_t i = 0; i < data.lines.size(); ++i) {
        const ReceiptLine &l = data.lines[i];
        if (!l.hasLine || !l.feeNo)
            continue;
        const auto it = data.heads.constFind(*l.feeNo);
        if (it != data.heads.cend()) {
            names[i] = it->name;
            named[i] = 1;
        }
    }
    std::vector<size_t> order(data.lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    auto cmp = [&](size_t ia, size_t ib) {
        const ReceiptLine &a = data.lines[ia], &b = data.lines[ib];
        if (byClass) {
            if (a.classCode != b.classCode)
                return a.classCode < b.classCode;
            if (const int s = QString::compare(a.sectionName, b.sectionName, Qt::CaseSensitive))
                return s < 0;
            if (a.sectionCode != b.sectionCode)
                return a.sectionCode < b.sectionCode;
        }
        if (a.sdate != b.sdate)
            return a.sdate < b.sdate;
        if (a.sno != b.sno)
            return a.sno < b.sno;
        if (a.todate != b.todate)
            return a.todate < b.todate; // an empty date is the least
        if (a.tono != b.tono)
            return a.tono < b.tono;
        if (const int t = QString::compare(a.type, b.type, Qt::CaseSensitive))
            return t < 0;
        if (named[ia] != named[ib])
            return !named[ia];
        if (const int n = QString::compare(names[ia], names[ib], Qt::CaseSensitive))
            return n < 0;
        const qint64 fa = a.feeNo.value_or(std::numeric_limits<qint64>::min());
        const qint64 fb = b.feeNo.value_or(std::numeric_limits<qint64>::min());
        if (fa != fb)
            return fa < fb;
        return a.amount < b.amount;
    };
    std::sort(order.begin(), order.end(), cmp);
    std::vector<ReceiptLine> sorted;
    sorted.reserve(data.lines.size());
    for (size_t i : order)
        sorted.push_back(std::move(data.lines[i]));
    data.lines = std::move(sorted);
}

} // namespace

ReceiptData readFeeReceiptData(db::Connection &cnn, const FeeReceiptRegister &r, const ReceiptCriteria &c)
{
    ReceiptData out;
    // The receipts, their lines, the heads and classes of one moment (the caller's, when
    // it holds one already).
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    switch (r.shape) {
    case ReceiptShape::BoundList: readReceipts(cnn, c, out); break;
    case ReceiptShape::CrossTab: readSums(cnn, c, out); break;
    case ReceiptShape::HeadsInRows:
        if (r.detail)
            readLines(cnn, r, c, out);
        else
            readSums(cnn, c, out);
        break;
    case ReceiptShape::HeadColumns: readLines(cnn, r, c, out); break;
    }
    sortLines(r, out);
    return out;
}

int mainRowCount(const FeeReceiptRegister &r, const ReceiptData &data)
{
    switch (r.shape) {
    case ReceiptShape::BoundList: return int(data.receipts.size());
    case ReceiptShape::CrossTab: return int(data.sums.size());
    case ReceiptShape::HeadsInRows: return int(r.detail ? data.lines.size() : data.sums.size());
    case ReceiptShape::HeadColumns: break;
    }
    return int(data.lines.size());
}

} // namespace raridi::registers::feereceipts
