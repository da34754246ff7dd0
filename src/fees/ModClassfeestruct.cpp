/*
 * Reads the stored fee structures of a StructureKind in three shapes: a flat list, a tree for
 * display, and the lines that apply to a class. The tree and both line readers get their fee lines
 * from linesOf, so a line whose fee head has no Party row is absent from all of them. Code 0 in
 * Class or Feemonth stands for any class or any month: the list leaves its name blank, the tree
 * labels it as each class or month, and the readers fall back to it. Nothing here writes to the
 * database.
 */
#include "fees/ModClassfeestruct.h"

#include <QSet>

namespace raridi::fees {

namespace {

QString money(const Money &m)
{
    return m.toString();
}

// One joined fee line. sno tells apart the lines of several structures that share a class and
// month.
struct LineRow {
    qint64 sno;
    qint64 pcode;
    QString pname;
    Money amount;
};

// The lines (with a Party row) of the structures of one class and month.
std::vector<LineRow> linesOf(db::Connection &cnn, StructureKind kind, qint64 classCode, qint64 feeMonth)
{
    std::vector<LineRow> out;
    const bool monthly = kind == StructureKind::Monthly;
    const QString sql = monthly
        ? QStringLiteral("SELECT d.Sno, p.Pcode, p.Pname, d.Amount FROM Classfeestructdetail d "
                         "INNER JOIN Classfeestruct h ON h.Sno = d.Sno INNER JOIN Party p ON p.Pcode = d.Feeno "
                         "WHERE h.Class = ? AND h.Feemonth = ? ORDER BY d.Sno, d.Lineid")
        : QStringLiteral("SELECT d.Sno, p.Pcode, p.Pname, d.Amount FROM Admfeestructdetail d "
                         "INNER JOIN Admfeestruct h ON h.Sno = d.Sno INNER JOIN Party p ON p.Pcode = d.Feeno "
                         "WHERE h.Class = ? ORDER BY d.Sno, d.Lineid");
    // The admission query has a single placeholder, so feeMonth is not bound and its value has no
    // effect there. The number of bound values must follow the SQL chosen above.
    auto rs = monthly ? cnn.query(sql, {classCode, feeMonth}) : cnn.query(sql, {classCode});
    while (rs.next())
        out.push_back({rs.integer(0), rs.integer(1), rs.text(2), rs.money(3)});
    return out;
}

} // namespace

std::vector<FeeStructureRow> listFeeStructures(db::Connection &cnn, StructureKind kind)
{
    std::vector<FeeStructureRow> rows;
    if (kind == StructureKind::Monthly) {
        // The LEFT JOINs keep a structure whose class or month row is gone; it is listed with an
        // empty name. Code 0 is blanked by the > 0 tests below, even if the joined table holds a
        // row 0.
        auto rs = cnn.query(QStringLiteral(
            "SELECT h.Sno, c.Class, m.FeeMonthname, h.Gross, h.Duedate, h.Nitems, h.Class, h.Feemonth FROM Classfeestruct h "
            "LEFT JOIN Class c ON c.Classcode = h.Class LEFT JOIN FeeMonth m ON m.FeeMonthno = h.Feemonth "
            "WHERE h.Duedate IS NOT NULL ORDER BY h.Sno"));
        while (rs.next())
            rows.push_back({rs.text(0), rs.integer(6) > 0 ? rs.text(1) : QString(), rs.integer(7) > 0 ? rs.text(2) : QString(),
                            money(rs.money(3)), rs.date(4).toString(), rs.text(5)});
    } else {
        auto rs = cnn.query(QStringLiteral("SELECT h.Sno, c.Class, h.Gross, h.Nitems, h.Class FROM Admfeestruct h "
                                           "LEFT JOIN Class c ON c.Classcode = h.Class ORDER BY h.Sno"));
        while (rs.next())
            rows.push_back({rs.text(0), rs.integer(4) > 0 ? rs.text(1) : QString(), QString(), money(rs.money(2)),
                            QString(), rs.text(3)});
    }
    return rows;
}

// Nodes are appended parent first: a month, then a class, then that class's lines. Keys grow by
// level, for example "M4", then "M4|T7", then "M4|T7|F31|12" for fee head 31 of structure 12.
// Admission classes have an empty parent and so are top nodes, with keys such as "|T7".
std::vector<TreeNode> buildFeeStructureTree(db::Connection &cnn, StructureKind kind)
{
    std::vector<TreeNode> nodes;
    QSet<QString> keys;
    // Refuses a key that is already in the tree and tells the caller, who then skips the children
    // as well.
    auto add = [&](TreeNode n) {
        if (keys.contains(n.key))
            return false;
        keys.insert(n.key);
        nodes.push_back(std::move(n));
        return true;
    };
    // The classes of one month (or of the admission structures) with their lines.
    auto addClasses = [&](const QString &parent, qint64 month) {
        const bool monthly = kind == StructureKind::Monthly;
        auto rs = monthly
            ? cnn.query(QStringLiteral("SELECT h.Class, c.Class, h.Gross, c.Classcode FROM Classfeestruct h "
                                       "LEFT JOIN Class c ON c.Classcode = h.Class WHERE h.Feemonth = ? ORDER BY h.Class, h.Sno"),
                        {month})
            : cnn.query(QStringLiteral("SELECT h.Class, c.Class, h.Gross, c.Classcode FROM Admfeestruct h "
                                       "LEFT JOIN Class c ON c.Classcode = h.Class ORDER BY h.Class, h.Sno"));
        struct ClassRow {
            qint64 code;
            QString name;
            Money gross;
        };
        // The class rows are collected before any lines are read, so the line queries run after
        // this result has been read to its end.
        std::vector<ClassRow> classes;
        while (rs.next()) {
            // A class that the Class table no longer keeps is shown as its own code, not
            // as the structure of every class.
            const qint64 stored = rs.integer(0);
            const bool known = !rs.isNull(3) && stored > 0;
            QString name = known ? rs.text(1) : (stored == 0 ? QString() : QStringLiteral("CLASS %1").arg(stored));
            classes.push_back({stored, name, rs.money(2)});
        }
        for (const ClassRow &c : classes) {
            const QString key = parent + QStringLiteral("|T%1").arg(c.code);
            const QString label = c.code == 0 ? (monthly ? QStringLiteral("EACH-CLASS") : QStringLiteral("EACH CLASS")) : c.name;
            // Two structures of the same class and month give the same key, so only the lower
            // number makes a node and its Gross is the total shown. linesOf reads by class and
            // month, so the lines of both already hang under that node, and skipping the second
            // loses none.
            if (!add({key, parent, label + QStringLiteral(" [ Total : ") + money(c.gross) + QStringLiteral(" ]"), 3, 4,
                      !monthly}))
                continue;
            for (const LineRow &l : linesOf(cnn, kind, c.code, month))
                add({key + QStringLiteral("|F%1|%2").arg(l.pcode).arg(l.sno), key,
                     l.pname + QStringLiteral(" = ") + money(l.amount), 1, monthly ? 4 : 1, false});
        }
    };
    if (kind == StructureKind::Admission) {
        addClasses(QString(), 0);
        // Top nodes are the classes: drop the empty parent.
        return nodes;
    }
    // Month 0 comes first, then known months by start date, then months without a FeeMonth row.
    // The due date filter only picks the months: addClasses does not repeat it, so a structure
    // without a due date still appears under a month that another structure brought in.
    auto rs = cnn.query(QStringLiteral(
        "SELECT h.Feemonth, m.FeeMonthname, h.Duedate, m.FeeMonthno FROM Classfeestruct h "
        "LEFT JOIN FeeMonth m ON m.FeeMonthno = h.Feemonth WHERE h.Duedate IS NOT NULL "
        "ORDER BY CASE WHEN h.Feemonth = 0 THEN 0 WHEN m.FeeMonthno IS NULL THEN 2 ELSE 1 END, m.Fromdate, h.Feemonth, h.Sno"));
    struct MonthRow {
        qint64 no;
        QString name;
        Date due;
    };
    std::vector<MonthRow> months;
    while (rs.next()) {
        const qint64 stored = rs.integer(0);
        const bool known = !rs.isNull(3) && stored > 0;
        // A month that FeeMonth no longer keeps is shown under its own number.
        months.push_back({stored, known ? rs.text(1) : (stored == 0 ? QString() : QStringLiteral("MONTH %1").arg(stored)),
                          rs.date(2)});
    }
    for (const MonthRow &m : months) {
        const QString key = QStringLiteral("M%1").arg(m.no);
        const QString label = m.no == 0 ? QStringLiteral("EACH-MONTH") : m.name;
        // The query gives one row per structure, so a month can recur. The first row, with the
        // lowest number, supplies the due date in the label, and later ones are skipped because
        // addClasses has already added all classes of the month.
        if (!add({key, QString(), label + QStringLiteral(" [ Due Date : ") + m.due.toString() + QStringLiteral(" ]"), 3, 4, true}))
            continue;
        addClasses(key, m.no);
    }
    return nodes;
}

StructureLines ReadClassFeeStructureLines(db::Connection &cnn, qint64 classCode, qint64 feeMonth, FallbackOrder order)
{
    // For class 5 and month 3 a demand bill tries (5,3), (0,3), (5,0), (0,0), while the monthly
    // receipt tries (5,3), (5,0), (0,3), (0,0).
    const std::pair<qint64, qint64> levels[4] = {
        {classCode, feeMonth},
        order == FallbackOrder::DemandBill ? std::pair<qint64, qint64>{0, feeMonth} : std::pair<qint64, qint64>{classCode, 0},
        order == FallbackOrder::DemandBill ? std::pair<qint64, qint64>{classCode, 0} : std::pair<qint64, qint64>{0, feeMonth},
        {0, 0}};
    for (const auto &[c, m] : levels) {
        auto rs = cnn.query(QStringLiteral("SELECT Sno, Duedate FROM Classfeestruct WHERE Class = ? AND Feemonth = ? ORDER BY Sno"),
                            {c, m});
        if (!rs.next())
            continue;
        StructureLines out;
        out.sno = rs.integer(0);
        out.dueDate = rs.date(1);
        // linesOf returns the lines of every structure at this level; only those of the lowest
        // number, read just above, are taken.
        for (const LineRow &l : linesOf(cnn, StructureKind::Monthly, c, m))
            if (l.sno == out.sno)
                out.lines.push_back({l.pcode, l.pname, l.amount});
        // A structure without usable lines does not stop the search: the next level is tried. If
        // no level has lines, the result has found false.
        if (out.lines.empty())
            continue;
        out.found = true;
        out.classCode = c;
        out.feeMonth = m;
        return out;
    }
    return {};
}

// Tries the class itself, then class 0. The month passed to linesOf is a filler, as admission
// structures have none. classCode in the result tells which of the two supplied the lines.
StructureLines ReadAdmissionFeeStructureLines(db::Connection &cnn, qint64 classCode)
{
    for (qint64 c : {classCode, qint64(0)}) {
        StructureLines out;
        for (const LineRow &l : linesOf(cnn, StructureKind::Admission, c, 0)) {
            out.sno = l.sno;
            out.lines.push_back({l.pcode, l.pname, l.amount});
        }
        if (out.lines.empty())
            continue;
        out.found = true;
        out.classCode = c;
        return out;
    }
    return {};
}

} // namespace raridi::fees
