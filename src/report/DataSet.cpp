// Binding a layout to its tables, and building its records: the join of the tables, the
// record filter, the sort and the group breaks.

#include "report/Engine.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace raridi::report::detail {

namespace {

// Gives the first table of that name, without regard to case, or -1. The position doubles as the
// index into the tables, fed, money and joined lists of Bound.
int findTable(const Layout &l, const QString &name)
{
    for (int i = 0; i < l.tables.size(); ++i)
        if (l.tables.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Equality key of a join or link: numbers (also numbers held as text) by value, texts
// without regard to case, as the database compares them. Null matches nothing.
QString numberKey(double d)
{
    // A whole number prints as its integer (what 17 significant digits print of it)
    // without a double's slow printing.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0 && std::signbit(d)))
        return QStringLiteral("n:") + QString::number(qint64(d));
    // Seventeen significant digits tell any two different doubles apart, so fractions match only
    // when they are exactly equal.
    return QStringLiteral("n:") + QString::number(d, 'g', 17);
}

// The prefix keeps the kinds apart, so a text never equals a date that prints alike. A number 5,
// an amount of 5.00 and the text " 005 " all become "n:5", while "A5" becomes "t:a5". An empty
// result stands for Null, and the callers must skip it.
QString joinKey(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Number:
    case Value::Type::Money:
    case Value::Type::Bool:
        return numberKey(v.toDouble());
    case Value::Type::Text: {
        QString t = v.toVariant().toString().trimmed();
        bool ok = false;
        double d = t.toDouble(&ok);
        if (ok)
            return numberKey(d);
        // A blank text yields "t:" and not an empty key, so blanks match each other while Null
        // matches nothing.
        return QStringLiteral("t:") + t.toLower();
    }
    case Value::Type::Date:
    case Value::Type::DateTime:
    case Value::Type::Time:
        // This form carries no milliseconds, so two times within the same second are equal.
        return QStringLiteral("d:") + v.toDateTime().toString(Qt::ISODate);
    case Value::Type::Bytes:
        return QStringLiteral("b:") + QString::fromLatin1(v.toBytes().toHex());
    }
    return {};
}

} // namespace

// Gives the row of a table that a record uses, or -1 for none. The record number may lie outside
// the data, as when there are no records at all.
int DataSet::rowOf(int record, int table) const
{
    if (table < 0 || table >= T)
        return -1;
    if (record < 0 || record >= count()) {
        // A joined table has a row only through a record. A table without a link isn't tied to any
        // record, so its first row can still be read when the data set is empty.
        if (b->joined[size_t(table)])
            return -1;
        return b->tables[size_t(table)].rows.isEmpty() ? -1 : 0;
    }
    // The rows are stored flat, T entries per record: with three tables, record 2 and table 1 is
    // entry 7.
    return rows[size_t(record) * size_t(T) + size_t(table)];
}

// Finds "Table.Column" or a bare column name. True means the name is acceptable, not that it has
// data: `table` and `column` can still be -1, and fieldValue then gives an empty value.
bool Bound::resolveField(const QString &ref, int &table, int &column, bool &isMoney) const
{
    table = -1;
    column = -1;
    isMoney = false;
    QString r = ref.trimmed();
    int dot = int(r.indexOf(QLatin1Char('.')));
    if (dot > 0) {
        int t = findTable(*layout, r.left(dot).trimmed());
        if (t < 0)
            return false;
        table = t;
        // The column can't be checked without the table's data, so the name is accepted with
        // column -1.
        if (!fed[size_t(t)])
            return true; // a table the runner did not feed prints nothing
        int c = tables[size_t(t)].columnIndex(r.mid(dot + 1).trimmed());
        if (c < 0)
            return false;
        column = c;
        isMoney = money[size_t(t)][size_t(c)];
        return true;
    }
    // A bare name goes to the first fed table, in layout order, that has such a column; a later
    // table with the same column needs the qualified form.
    bool anyUnfed = false;
    for (size_t t = 0; t < tables.size(); ++t) {
        if (!fed[t]) {
            anyUnfed = true;
            continue;
        }
        int c = tables[t].columnIndex(r);
        if (c >= 0) {
            table = int(t);
            column = c;
            isMoney = money[t][size_t(c)];
            return true;
        }
    }
    // The column may belong to a table that was not fed, so it is reported as unknown only when
    // every table could be searched. Here `table` stays -1, which is why callers that need a table
    // test for that too.
    return anyUnfed;
}

// Binds the names of a parsed tree to this layout: fields to table positions, aggregate
// calls to their group level. Problems are reported, never thrown.
static void bindNode(const NodePtr &n, const Bound &b, State &st, const QString &what)
{
    if (!n)
        return;
    // Children come first, because the money flag of a node is worked out from the flags of its
    // arguments. A null argument, such as a missing else branch, returns at once above.
    for (const NodePtr &a : n->args)
        bindNode(a, b, st, what);
    switch (n->kind) {
    case Node::Kind::Field: {
        bool money = false;
        if (!b.resolveField(n->name, n->table, n->column, money))
            st.problem(QStringLiteral("%1: unknown field {%2}").arg(what, n->name));
        n->money = money;
        break;
    }
    case Node::Kind::FormulaRef: {
        bool found = false;
        for (auto it = b.layout->formulas.begin(); it != b.layout->formulas.end(); ++it)
            if (it.key().compare(n->name, Qt::CaseInsensitive) == 0)
                found = true;
        if (!found)
            st.problem(QStringLiteral("%1: unknown formula {@%2}").arg(what, n->name));
        // Takes the flag from the formula's tree as compiled so far; one that isn't there yet
        // leaves the flag unset, which is why bindLayout compiles the formulas twice.
        if (NodePtr t = b.formulas.value(n->name.toLower()))
            n->money = t->money;
        break;
    }
    case Node::Kind::Call: {
        if (!formula::isAggregateFunction(n->name))
            break;
        const QString fn = n->name;
        if (n->args.empty() || n->args.size() > 2) {
            st.problem(QStringLiteral("%1: %2 takes a field and an optional group").arg(what, fn));
            break;
        }
        // The parser delivers an aggregate as an ordinary call. From here on it is an Aggregate
        // node with operation, level and running flag filled in.
        n->kind = Node::Kind::Aggregate;
        n->running = fn.startsWith(QLatin1String("running"));
        // Cuts the seven letters of "running", so "runningcount" becomes a running Count. A name
        // that matches none of the others below ends up as Sum.
        QString base = n->running ? fn.mid(7) : fn;
        n->agg = base == QLatin1String("count")           ? Node::Agg::Count
                 : base == QLatin1String("min")           ? Node::Agg::Min
                 : base == QLatin1String("max")           ? Node::Agg::Max
                 : base == QLatin1String("avg") || base == QLatin1String("average") ? Node::Agg::Avg
                 : base == QLatin1String("distinctcount") ? Node::Agg::DistinctCount
                                                          : Node::Agg::Sum;
        n->level = -1;
        if (n->args.size() == 2) {
            const Node &g = *n->args[1];
            const QList<Group> &groups = b.layout->groups;
            // Levels from 0 up are groups, -1 is the whole report and -2 the page, so "not found"
            // needs a value outside all of these.
            int level = -100;
            // "report" and "page" are tested before the group names, so a group bearing one of
            // these names can only be reached by its number or its field.
            if (g.kind == Node::Kind::Literal && g.literal.type() == Value::Type::Text) {
                QString t = g.literal.toVariant().toString();
                if (t.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0)
                    level = -1;
                else if (t.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0)
                    level = -2;
                else
                    for (int i = 0; i < groups.size(); ++i)
                        if (groups.at(i).name.compare(t, Qt::CaseInsensitive) == 0)
                            level = i;
            } else if (g.kind == Node::Kind::Literal && g.literal.type() == Value::Type::Number) {
                // Groups are counted from 1 in a layout and from 0 here: a 2 gives level 1.
                int k = int(g.literal.toDouble());
                if (k >= 1 && k <= groups.size())
                    level = k - 1;
            } else {
                // Any other argument is taken as the group's own field, compared as normalised
                // text, so spelling differences that normalise removes don't matter.
                for (int i = 0; i < groups.size(); ++i)
                    if (formula::normalise(groups.at(i).field) == g.source)
                        level = i;
            }
            if (level == -100) {
                st.problem(QStringLiteral("%1: %2 names a group the layout does not have").arg(what, fn));
                // Falls back to the whole report, so the node stays usable and binding can go on
                // to collect further problems.
                level = -1;
            }
            n->level = level;
            // The group argument has done its work once the level is known; what remains is the
            // value to aggregate.
            n->args.resize(1);
        }
        // A count of amounts is a plain number, so Count and DistinctCount don't pass the flag on.
        n->money = n->args[0]->money && (n->agg == Node::Agg::Sum || n->agg == Node::Agg::Min
                                          || n->agg == Node::Agg::Max || n->agg == Node::Agg::Avg);
        break;
    }
    case Node::Kind::Unary:
        n->money = n->name == QLatin1String("-") && n->args[0]->money;
        break;
    case Node::Kind::Binary:
        // An amount plus or minus a plain number is still an amount.
        if (n->name == QLatin1String("+") || n->name == QLatin1String("-"))
            n->money = n->args[0]->money || n->args[1]->money;
        else if (n->name == QLatin1String("*") || n->name == QLatin1String("/"))
            n->money = n->args[0]->money != n->args[1]->money && n->args[0]->money;
        break;
    case Node::Kind::If:
        // Both branches must hold amounts; a missing else branch doesn't take the flag away.
        n->money = n->args[1] && n->args[1]->money && (!n->args[2] || n->args[2]->money);
        break;
    default:
        break;
    }
}

// Returns null for a blank text and also for one that doesn't parse, the latter with a problem
// noted. Callers treat both as absent, so a record filter with a syntax error filters nothing.
NodePtr Bound::compile(const QString &text, const QString &what, State &st) const
{
    if (text.trimmed().isEmpty())
        return {};
    formula::ParseResult r = formula::parse(text);
    QString where = subName.isEmpty() ? what : QStringLiteral("sub-report %1, %2").arg(subName, what);
    if (!r.ok()) {
        st.problem(QStringLiteral("%1: %2").arg(where, r.error));
        return {};
    }
    bindNode(r.root, *this, st, where);
    return r.root;
}

// Builds by hand the same Aggregate node that bindNode makes from a call, so a summary object and
// a written aggregate are evaluated alike.
static NodePtr summaryNode(Bound &b, const Section &s, const ReportObject &o, State &st)
{
    QString what = QStringLiteral("object %1").arg(o.name);
    NodePtr arg = b.compile(o.expression, what, st);
    if (!arg)
        return {};
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Aggregate;
    n->args = {arg};
    n->running = o.running;
    switch (o.operation) {
    case SummaryOp::Sum: n->agg = Node::Agg::Sum; break;
    case SummaryOp::Count: n->agg = Node::Agg::Count; break;
    case SummaryOp::Min: n->agg = Node::Agg::Min; break;
    case SummaryOp::Max: n->agg = Node::Agg::Max; break;
    case SummaryOp::Avg: n->agg = Node::Agg::Avg; break;
    case SummaryOp::DistinctCount: n->agg = Node::Agg::DistinctCount; break;
    }
    const int groups = int(b.layout->groups.size());
    const bool groupSection = s.type == SectionType::GroupHeader || s.type == SectionType::GroupFooter;
    QString scope = o.scope.trimmed().toLower();
    int level = -1;
    // Without a scope the section decides: group sections total their own group, page sections the
    // page, and the rest the whole report.
    if (scope.isEmpty()) {
        if (groupSection)
            level = s.group - 1;
        else if (s.type == SectionType::PageHeader || s.type == SectionType::PageFooter)
            level = -2;
    } else if (scope == QLatin1String("report")) {
        level = -1;
    } else if (scope == QLatin1String("page")) {
        level = -2;
    } else if (scope == QLatin1String("group")) {
        // Outside a group section this means the innermost group; in a layout without groups that
        // works out as -1, the whole report.
        level = groupSection ? s.group - 1 : groups - 1;
    } else if (scope.startsWith(QLatin1String("group:"))) {
        QString g = o.scope.trimmed().mid(6).trimmed();
        bool isNumber = false;
        int k = g.toInt(&isNumber);
        level = -100;
        // "group:2" gives level 1. A scope that reads as a number is never looked up as a name.
        if (isNumber && k >= 1 && k <= groups)
            level = k - 1;
        for (int i = 0; !isNumber && i < groups; ++i)
            if (b.layout->groups.at(i).name.compare(g, Qt::CaseInsensitive) == 0)
                level = i;
    } else {
        level = -100;
    }
    // The second test catches a section whose group number lies beyond the groups of the layout.
    if (level == -100 || level >= groups) {
        st.problem(QStringLiteral("%1: scope \"%2\" names no group of the layout").arg(what, o.scope));
        level = -1;
    }
    n->level = level;
    n->money = arg->money && n->agg != Node::Agg::Count && n->agg != Node::Agg::DistinctCount;
    return n;
}

// The result keeps pointers to the layout and to its sections and objects, so the layout must stay
// in place and unchanged for as long as the Bound is used. Problems go to `st`, and binding
// carries on past them.
std::unique_ptr<Bound> bindLayout(const Layout &layout, const std::vector<DataTable> &tables,
                                  const std::map<QString, std::vector<DataTable>> &subTables,
                                  const Bound *parent, const QString &subName, State &st)
{
    auto b = std::make_unique<Bound>();
    b->layout = &layout;
    b->parent = parent;
    b->subName = subName;
    const size_t n = size_t(layout.tables.size());
    b->tables.resize(n);
    b->fed.assign(n, false);
    b->money.resize(n);
    b->joined.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
        // Data is matched to the layout's tables by position, not by name. Tables beyond those
        // supplied stay unfed, and surplus data is ignored.
        if (i < tables.size()) {
            b->tables[i] = tables[i];
            b->fed[i] = true;
        }
        const DataTable &t = b->tables[i];
        b->money[i].assign(size_t(t.columns.size()), false);
        for (int c = 0; c < t.columns.size(); ++c) {
            bool m = t.isMoney(t.columns.at(c));
            // The layout can add to the money columns the data declares, but can't take one away.
            for (const QString &lm : layout.tables.at(int(i)).moneyColumns)
                if (lm.compare(t.columns.at(c), Qt::CaseInsensitive) == 0)
                    m = true;
            b->money[i][size_t(c)] = m;
        }
    }
    const QString where = subName.isEmpty() ? QString() : QStringLiteral("sub-report %1, ").arg(subName);

    // The driving table and the joins reachable from it.
    b->driver = 0;
    // An unknown detail table leaves the first table as the driver.
    if (!layout.detailTable.isEmpty()) {
        int d = findTable(layout, layout.detailTable);
        if (d < 0)
            st.problem(where + QStringLiteral("detail table %1 is not a table of the layout").arg(layout.detailTable));
        else
            b->driver = d;
    }
    if (n > 0)
        b->joined[size_t(b->driver)] = true;
    std::vector<bool> used(size_t(layout.links.size()), false);
    // Repeats until a pass adds nothing, because links may be listed in any order. With driver A
    // and the links B-C, A-B, the first pass can join only B and the second joins C. The joins
    // thus stand in an order where each one starts from a table already reached.
    for (bool progress = true; progress;) {
        progress = false;
        for (int i = 0; i < layout.links.size(); ++i) {
            if (used[size_t(i)])
                continue;
            const TableLink &l = layout.links.at(i);
            int ft = -1, fc = -1, tt = -1, tc = -1;
            bool m = false;
            // A side whose table was not fed resolves with column -1: it matches nothing.
            bool okFrom = b->resolveField(l.from, ft, fc, m) && ft >= 0;
            bool okTo = b->resolveField(l.to, tt, tc, m) && tt >= 0;
            // Marked as used so that the check after the loop doesn't report it a second time.
            if (!okFrom || !okTo) {
                used[size_t(i)] = true;
                st.problem(where + QStringLiteral("link %1 -> %2 names an unknown field").arg(l.from, l.to));
                continue;
            }
            if (b->joined[size_t(ft)] && !b->joined[size_t(tt)]) {
                b->joins.push_back({ft, fc, tt, tc, l.inner});
                b->joined[size_t(tt)] = true;
            } else if (b->joined[size_t(tt)] && !b->joined[size_t(ft)]) {
                // The link was written the other way round, so its ends are swapped: a join always
                // leads from a reached table to a new one.
                b->joins.push_back({tt, tc, ft, fc, l.inner});
                b->joined[size_t(ft)] = true;
            } else {
                continue;
            }
            used[size_t(i)] = true;
            progress = true;
        }
    }
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i])
            st.problem(where + QStringLiteral("link %1 -> %2 does not reach the detail table")
                                   .arg(layout.links.at(int(i)).from, layout.links.at(int(i)).to));

    // Formulas first, so that references can see whether they hold amounts.
    for (auto it = layout.formulas.begin(); it != layout.formulas.end(); ++it)
        b->formulas.insert(it.key().toLower(), b->compile(it.value(), QStringLiteral("formula @%1").arg(it.key()), st));
    // The second pass overwrites the entries of the first. A formula that refers to one listed
    // after it found nothing in the first pass; now it finds that tree and its money flag.
    for (auto it = layout.formulas.begin(); it != layout.formulas.end(); ++it)
        b->formulas.insert(it.key().toLower(), b->compile(it.value(), QStringLiteral("formula @%1").arg(it.key()), st));

    b->filter = b->compile(layout.recordFilter, QStringLiteral("record filter"), st);
    for (int g = 0; g < layout.groups.size(); ++g) {
        NodePtr f = b->compile(layout.groups.at(g).field, QStringLiteral("group %1").arg(g + 1), st);
        // Added even when null, so that the position in groupFields stays equal to the group's
        // level.
        b->groupFields.push_back(f);
        // Group keys go in ahead of the sort fields, outermost first, so that records of one group
        // lie together. A group in original order adds no key and simply breaks wherever its value
        // changes.
        if (f && layout.groups.at(g).sort != Group::Sort::Original)
            b->sortKeys.emplace_back(f, layout.groups.at(g).sort == Group::Sort::Descending);
    }
    for (const SortField &s : layout.sort)
        if (NodePtr k = b->compile(s.field, QStringLiteral("sort field"), st))
            b->sortKeys.emplace_back(k, s.descending);

    for (const Section &s : layout.sections) {
        // The section's address is the key here, as the object's address is in the maps below; a
        // copy of a section or object would not be found.
        if (NodePtr c = b->compile(s.suppressIf, QStringLiteral("section %1").arg(s.name), st))
            b->sectionSuppress.insert(&s, c);
        for (const ReportObject &o : s.objects) {
            const QString what = QStringLiteral("object %1").arg(o.name);
            if (NodePtr c = b->compile(o.suppressIf, what, st))
                b->objectSuppress.insert(&o, c);
            switch (o.kind) {
            case ObjectKind::Field:
            case ObjectKind::Formula:
            case ObjectKind::Picture:
                if (NodePtr c = b->compile(o.expression, what, st))
                    b->objectExpr.insert(&o, c);
                break;
            case ObjectKind::Summary:
                if (NodePtr c = summaryNode(*b, s, o, st))
                    b->objectExpr.insert(&o, c);
                break;
            case ObjectKind::Subreport: {
                const Layout *subLayout = layout.subreport(o.subreport);
                if (!subLayout) {
                    st.problem(where + QStringLiteral("%1: no sub-report named %2").arg(what, o.subreport));
                    break;
                }
                QString key = o.subreport.toLower();
                // A sub-report used by several objects is bound once and shared; only the links
                // are kept per object.
                if (!b->subs.count(key)) {
                    // The key is in lower case, so the names in `subTables` must be too. The whole
                    // map is handed down, which lets a sub-report inside a sub-report find its
                    // data in the same way.
                    auto it = subTables.find(key);
                    static const std::vector<DataTable> none;
                    // The parent pointer stays good after the return, since moving the unique_ptr
                    // doesn't move the Bound it owns.
                    b->subs[key] = bindLayout(*subLayout, it != subTables.end() ? it->second : none, subTables,
                                              b.get(), subLayout->name, st);
                }
                const Bound &sub = *b->subs[key];
                std::vector<NodePtr> values;
                std::vector<std::pair<int, int>> fields;
                for (const SubreportLink &l : o.links) {
                    int t = -1, c = -1;
                    bool m = false;
                    if (!sub.resolveField(l.subField, t, c, m) || t < 0)
                        st.problem(where + QStringLiteral("%1: link field %2 is not a field of sub-report %3")
                                               .arg(what, l.subField, o.subreport));
                    // Field i pairs with value i, so an unresolved field is still added as a
                    // placeholder. The field side belongs to the sub-report's tables and the value
                    // side, compiled next, to this layout.
                    fields.emplace_back(t, c);
                    values.push_back(b->compile(l.mainValue, what + QStringLiteral(" link"), st));
                }
                b->linkValues.insert(&o, values);
                b->linkFields.insert(&o, fields);
                break;
            }
            default:
                break;
            }
        }
    }
    return b;
}

// Numbers the group instances and notes where each starts. For two levels and the records (A,1),
// (A,2), (B,2), the outer starts are 0 and 2 and the inner starts 0, 1 and 2: the last record
// opens a new inner group although its inner value is unchanged. Only neighbours are compared, so
// a value that returns later starts another instance.
static void computeGroups(DataSet &ds, State &st)
{
    const Bound &b = *ds.b;
    const int G = int(b.groupFields.size());
    const int count = ds.count();
    ds.groupInst.assign(size_t(G), std::vector<int>(static_cast<size_t>(count), 0));
    ds.groupStart.assign(size_t(G), {});
    // The lists already have one entry per level, so callers can index them even when there are no
    // records.
    if (!G || !count)
        return;
    std::vector<std::vector<Value>> vals(size_t(G), std::vector<Value>(static_cast<size_t>(count)));
    Env env;
    env.ds = &ds;
    env.st = &st;
    for (int g = 0; g < G; ++g) {
        if (!b.groupFields[size_t(g)])
            continue;
        for (int r = 0; r < count; ++r) {
            env.record = r;
            vals[size_t(g)][size_t(r)] = eval(*b.groupFields[size_t(g)], env);
        }
    }
    for (int r = 0; r < count; ++r) {
        // The outermost level that breaks at this record, or G when none does; that level and all
        // inside it start anew.
        int changed = G;
        if (r == 0) {
            changed = 0;
        } else {
            for (int g = 0; g < G; ++g)
                if (!sameValue(vals[size_t(g)][size_t(r)], vals[size_t(g)][size_t(r - 1)])) {
                    changed = g;
                    break;
                }
        }
        for (int g = 0; g < G; ++g) {
            if (g >= changed)
                ds.groupStart[size_t(g)].push_back(r);
            ds.groupInst[size_t(g)][size_t(r)] = int(ds.groupStart[size_t(g)].size()) - 1;
        }
    }
}

// Steps run in a fixed order: join, filter, sort, group. Groups come last because their record
// numbers refer to the final order. The result points to `b`, which must outlive it.
std::shared_ptr<DataSet> buildDataSet(const Bound &b, State &st)
{
    auto ds = std::make_shared<DataSet>();
    ds->b = &b;
    ds->T = int(b.tables.size());
    const int T = ds->T;
    // The table count is tested first, since without tables the driver index refers to nothing.
    if (T == 0 || !b.fed[size_t(b.driver)]) {
        computeGroups(*ds, st);
        return ds;
    }
    std::vector<std::vector<int>> recs;
    const DataTable &driver = b.tables[size_t(b.driver)];
    recs.reserve(size_t(driver.rows.size()));
    for (int i = 0; i < driver.rows.size(); ++i) {
        // A record is one row number per table. Linked tables start at -1 until their join fills
        // them in, and tables without a link stay on their first row in every record.
        std::vector<int> rec(size_t(T), -1);
        for (int t = 0; t < T; ++t)
            if (!b.joined[size_t(t)] && !b.tables[size_t(t)].rows.isEmpty())
                rec[size_t(t)] = 0;
        rec[size_t(b.driver)] = i;
        recs.push_back(std::move(rec));
    }
    for (const Bound::Join &j : b.joins) {
        const DataTable &to = b.tables[size_t(j.toTable)];
        // Indexing the target by key makes a join one pass over each side instead of comparing
        // every pair. The rows under a key keep the table's own order.
        QHash<QString, QList<int>> index;
        const bool toMoney = j.toCol >= 0 && b.money[size_t(j.toTable)][size_t(j.toCol)];
        for (int r = 0; r < to.rows.size(); ++r) {
            QString k = joinKey(Value::fromVariant(to.cell(r, j.toCol), toMoney));
            if (!k.isEmpty())
                index[k].append(r);
        }
        const DataTable &from = b.tables[size_t(j.fromTable)];
        const bool fromMoney = j.fromCol >= 0 && b.money[size_t(j.fromTable)][size_t(j.fromCol)];
        std::vector<std::vector<int>> next;
        next.reserve(recs.size());
        for (auto &rec : recs) {
            int fr = rec[size_t(j.fromTable)];
            QList<int> matches;
            // A row of -1 comes from an earlier join that found nothing; it can't match further on
            // either.
            if (fr >= 0) {
                QString k = joinKey(Value::fromVariant(from.cell(fr, j.fromCol), fromMoney));
                if (!k.isEmpty())
                    matches = index.value(k);
            }
            if (matches.isEmpty()) {
                // An outer link keeps the record with -1 for this table, so its fields print
                // empty; an inner link drops the record.
                if (!j.inner)
                    next.push_back(rec);
                continue;
            }
            // One record per match: three matching rows turn one record into three, all with the
            // same rows in the tables joined before.
            for (int m : matches) {
                std::vector<int> copy = rec;
                copy[size_t(j.toTable)] = m;
                next.push_back(std::move(copy));
            }
        }
        recs = std::move(next);
    }
    ds->rows.reserve(recs.size() * size_t(T));
    for (const auto &rec : recs)
        ds->rows.insert(ds->rows.end(), rec.begin(), rec.end());

    Env env;
    env.ds = ds.get();
    env.st = &st;
    if (b.filter) {
        std::vector<int> kept;
        for (int r = 0; r < ds->count(); ++r) {
            env.record = r;
            if (eval(*b.filter, env).toBool())
                kept.insert(kept.end(), ds->rows.begin() + ptrdiff_t(r) * T, ds->rows.begin() + ptrdiff_t(r + 1) * T);
        }
        ds->rows = std::move(kept);
        // The records have been renumbered, so anything cached while evaluating the filter refers
        // to the old numbers.
        ds->cache.clear();
    }
    if (!b.sortKeys.empty() && ds->count() > 1) {
        const int count = ds->count();
        // Keys are evaluated once per record before sorting, not again in each comparison.
        std::vector<std::vector<Value>> keys(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            env.record = r;
            for (const auto &k : b.sortKeys)
                keys[size_t(r)].push_back(eval(*k.first, env));
        }
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // The first key that differs decides. Records equal in all keys keep the order they were
        // joined in, which is the reason for a stable sort.
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            for (size_t k = 0; k < b.sortKeys.size(); ++k) {
                int c = compareValues(keys[size_t(x)][k], keys[size_t(y)][k]);
                if (c != 0)
                    return b.sortKeys[k].second ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<int> sorted;
        sorted.reserve(ds->rows.size());
        for (int r : order)
            sorted.insert(sorted.end(), ds->rows.begin() + ptrdiff_t(r) * T, ds->rows.begin() + ptrdiff_t(r + 1) * T);
        ds->rows = std::move(sorted);
        ds->cache.clear();
    }
    computeGroups(*ds, st);
    return ds;
}

// Joins the values of a link into one key for lookup. It is empty when a value is null and also
// when there are no values at all.
QString linkKey(const std::vector<Value> &values)
{
    QString key;
    for (const Value &v : values) {
        QString k = joinKey(v);
        if (k.isEmpty())
            return {};   // a null link value matches nothing
        // The separator marks where each value ends, so the texts of two neighbouring values can't
        // run together into the key of another pair.
        key += k + QChar(0x1f);
    }
    return key;
}

QString linkKey(const DataSet &ds, int record, const std::vector<std::pair<int, int>> &fields)
{
    std::vector<Value> values;
    for (const auto &f : fields)
        values.push_back(fieldValue(ds, record, f.first, f.second));
    return linkKey(values);
}

// Lists the records under each link key in their existing order, so one pass over the base serves
// every lookup. Records with a null link field are not listed.
QHash<QString, std::vector<int>> linkIndex(const DataSet &base, const std::vector<std::pair<int, int>> &fields)
{
    QHash<QString, std::vector<int>> index;
    for (int r = 0; r < base.count(); ++r) {
        QString k = linkKey(base, r, fields);
        if (!k.isEmpty())
            index[k].push_back(r);
    }
    return index;
}

// Copies the chosen records in the order given, without filtering or sorting again, as the base
// has been through both. Groups are worked out anew because the record numbers and neighbours
// differ. Each number must be a valid record of the base.
std::shared_ptr<DataSet> subsetDataSet(const DataSet &base, const std::vector<int> &records, State &st)
{
    auto ds = std::make_shared<DataSet>();
    ds->b = base.b;
    ds->T = base.T;
    ds->rows.reserve(records.size() * size_t(base.T));
    for (int r : records)
        ds->rows.insert(ds->rows.end(), base.rows.begin() + ptrdiff_t(r) * base.T,
                        base.rows.begin() + ptrdiff_t(r + 1) * base.T);
    computeGroups(*ds, st);
    return ds;
}

Value fieldValue(const DataSet &ds, int record, int table, int column)
{
    if (table < 0 || column < 0)
        return {};
    // For a record outside the data this can still give the first row of a table without a link,
    // so its fields have a value in an empty report.
    int row = ds.rowOf(record, table);
    if (row < 0)
        return {};
    const Bound &b = *ds.b;
    return Value::fromVariant(b.tables[size_t(table)].cell(row, column), b.money[size_t(table)][size_t(column)]);
}

} // namespace raridi::report::detail
