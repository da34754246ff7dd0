// Evaluation of bound formulas: operators, the engine's functions, totals per group,
// page and report, running totals, and the functions registered from outside.
//
// Nulls: + and - treat a null side as absent (the other side is the result), *, / and
// comparisons of numbers with null give null or order null first; & and texts treat
// null as empty text. Division by zero gives null.

#include "report/Engine.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace raridi::report::detail {

namespace {

qint64 roundHalfAway(double v)
{
    return qint64(v < 0 ? std::ceil(v - 0.5 - 1e-9) : std::floor(v + 0.5 + 1e-9));
}

bool isDateLike(const Value &v)
{
    return v.type() == Value::Type::Date || v.type() == Value::Type::DateTime;
}

// Moves a date by whole days and keeps its type, so a DateTime keeps its time of day. The day
// count is floored, not truncated: 1.5 adds one day, -0.5 goes back one.
Value addDays(const Value &d, double days)
{
    qint64 n = qint64(std::floor(days));
    if (d.type() == Value::Type::Date)
        return Value::date(d.toDate().addDays(n));
    return Value::dateTime(d.toDateTime().addDays(n));
}

// Applies one arithmetic operator, the operand types deciding the result type. The order of the
// tests matters: text comes before null, null before dates, dates before money, and plain numbers
// take what is left. An operator not known here gives null.
Value arith(const QString &op, const Value &a, const Value &b)
{
    using T = Value::Type;
    if (op == QLatin1String("+")) {
        // Tested before the nulls, so text plus null is still a text and not the bare other
        // operand.
        if (a.type() == T::Text || b.type() == T::Text)
            return Value::text(a.toText() + b.toText());
        if (a.isNull())
            return b;
        if (b.isNull())
            return a;
        if (isDateLike(a) && b.isNumeric())
            return addDays(a, b.toDouble());
        if (isDateLike(b) && a.isNumeric())
            return addDays(b, a.toDouble());
        // Sums of money are made in whole paise, which keeps them exact; going through doubles
        // could drift over many additions.
        if (a.type() == T::Money || b.type() == T::Money)
            return Value::money(a.paise() + b.paise());
        return Value::number(a.toDouble() + b.toDouble());
    }
    if (op == QLatin1String("-")) {
        if (b.isNull())
            return a;
        // The difference of two dates is a number of calendar days, positive when the left one is
        // later: 10 March minus 7 March is 3. Times of day are dropped by toDate.
        if (isDateLike(a) && isDateLike(b))
            return Value::number(double(b.toDate().daysTo(a.toDate())));
        if (isDateLike(a) && b.isNumeric())
            return addDays(a, -b.toDouble());
        // An absent left side counts as zero, so the right side comes back negated, and money
        // stays money.
        if (a.isNull()) {
            if (b.type() == T::Money)
                return Value::money(-b.paise());
            return Value::number(-b.toDouble());
        }
        if (a.type() == T::Money || b.type() == T::Money)
            return Value::money(a.paise() - b.paise());
        return Value::number(a.toDouble() - b.toDouble());
    }
    // From here on a null on either side makes the result null. Plus and minus have returned by
    // now, since they treat a null side as absent.
    if (a.isNull() || b.isNull())
        return {};
    if (op == QLatin1String("*")) {
        // Money times a plain factor is money again, rounded to a whole paisa. Money times money
        // matches neither test and falls through to a plain number.
        if (a.type() == T::Money && b.type() != T::Money)
            return Value::money(roundHalfAway(double(a.paise()) * b.toDouble()));
        if (b.type() == T::Money && a.type() != T::Money)
            return Value::money(roundHalfAway(double(b.paise()) * a.toDouble()));
        return Value::number(a.toDouble() * b.toDouble());
    }
    if (op == QLatin1String("/")) {
        double d = b.toDouble();
        if (d == 0)
            return {};
        // Money divided by a number stays money, while money divided by money is a ratio and so a
        // plain number.
        if (a.type() == T::Money && b.type() != T::Money)
            return Value::money(roundHalfAway(double(a.paise()) / d));
        return Value::number(a.toDouble() / d);
    }
    if (op == QLatin1String("mod")) {
        double d = b.toDouble();
        if (d == 0)
            return {};
        // The result of fmod takes the sign of the left side: -7 mod 3 is -1, not 2.
        return Value::number(std::fmod(a.toDouble(), d));
    }
    return {};
}

// Comparison with the coercions a layout expects: a number against text compares the
// text's leading number; a date against text reads the text as a date.
int compareForFormula(const Value &a, const Value &b)
{
    using T = Value::Type;
    // The operands keep their places in each of these calls, with just the text one converted.
    // Swapping them would turn the sign of the result, and the ordering operators in eval depend
    // on that sign.
    if (a.isNumeric() && b.type() == T::Text)
        return compareValues(a, Value::number(b.toDouble()));
    if (b.isNumeric() && a.type() == T::Text)
        return compareValues(Value::number(a.toDouble()), b);
    if (isDateLike(a) && b.type() == T::Text)
        return compareValues(a, Value::dateTime(b.toDateTime()));
    if (isDateLike(b) && a.type() == T::Text)
        return compareValues(Value::dateTime(a.toDateTime()), b);
    return compareValues(a, b);
}

QString textOf(const Value &v)
{
    return v.type() == Value::Type::Text ? v.toVariant().toString() : v.toText();
}

// Rounds a value to a number of decimals, halves away from zero. Money stays money and is rounded
// in integers; other values go through doubles. Negative digits round to tens, hundreds and so on.
Value roundValue(const Value &v, int digits)
{
    if (v.isNull())
        return {};
    if (v.type() == Value::Type::Money) {
        // Money holds two decimals, so asking for two or more changes nothing.
        if (digits >= 2)
            return v;
        // The unit is the rounding step in paise: 100 for digits 0, 10 for digits 1, 1000 for
        // digits -1. With digits 0, 12350 paise gives (12350 + 50) / 100 = 124, hence 12400.
        qint64 unit = 1;
        for (int i = digits; i < 2; ++i)
            unit *= 10;
        qint64 p = v.paise();
        // Integer division truncates toward zero, so a negative amount is turned positive, rounded
        // and turned back. That makes -12350 round to -12400, the mirror of the positive case.
        qint64 q = p < 0 ? -((-p + unit / 2) / unit) : (p + unit / 2) / unit;
        return Value::money(q * unit);
    }
    double f = std::pow(10.0, digits);
    double x = v.toDouble() * f;
    double r = x < 0 ? std::ceil(x - 0.5 - 1e-9) : std::floor(x + 0.5 + 1e-9);
    return Value::number(r / f);
}

// Collects the values of one total, one add per record, and gives the total on request. The result
// method changes no state, so a running total can ask for it after each record and go on adding.
// The operation must be set before the first add.
struct Acc {
    Node::Agg op;
    // Tells that the total is one of money, so that a sum which met no value can still come out as
    // zero money and not as the plain number 0.
    bool money = false;
    qint64 paise = 0;
    double num = 0;
    bool anyNumber = false, anyMoney = false;
    long count = 0;
    // Null stands for no value yet, which works because add drops nulls before they get here.
    Value best;
    std::vector<Value> all;

    void add(const Value &v)
    {
        // Nulls are left out before the count goes up, so Count counts non-null values and Avg
        // divides by them alone: 4, null and 8 average to 6.
        if (v.isNull())
            return;
        ++count;
        switch (op) {
        case Node::Agg::Sum:
        case Node::Agg::Avg:
            // Money and plain numbers are summed apart. The money sum stays exact in paise, and
            // the two are joined only in result, if both kinds turned up.
            if (v.type() == Value::Type::Money) {
                anyMoney = true;
                paise += v.paise();
            } else {
                anyNumber = true;
                num += v.toDouble();
            }
            break;
        case Node::Agg::Min:
            if (best.isNull() || compareValues(v, best) < 0)
                best = v;
            break;
        case Node::Agg::Max:
            if (best.isNull() || compareValues(v, best) > 0)
                best = v;
            break;
        case Node::Agg::DistinctCount:
            all.push_back(v);
            break;
        case Node::Agg::Count:
            break;
        }
    }

    Value result() const
    {
        switch (op) {
        case Node::Agg::Sum:
            // One plain number among the values makes the whole sum a plain number, with the paise
            // turned into units: 15050 paise and 2 give 152.5.
            if (anyNumber)
                return Value::number(num + double(paise) / 100.0);
            if (anyMoney || money)
                return Value::money(paise);
            return Value::number(0);
        case Node::Agg::Avg:
            if (count == 0)
                return {};
            if (anyNumber)
                return Value::number((num + double(paise) / 100.0) / double(count));
            // With a count above zero and no plain number seen, the values were all money, so the
            // average is money too, rounded to a paisa: 100 and 101 paise give 101.
            return Value::money(roundHalfAway(double(paise) / double(count)));
        case Node::Agg::Count:
            return Value::number(double(count));
        case Node::Agg::Min:
        case Node::Agg::Max:
            return best;
        case Node::Agg::DistinctCount: {
            // Sorts a copy, since equal values must be neighbours for the loop to count them by
            // comparing each with the one before. Values 3, 1, 3 sort to 1, 3, 3 and count as 2.
            std::vector<Value> v = all;
            std::sort(v.begin(), v.end(), [](const Value &x, const Value &y) { return compareValues(x, y) < 0; });
            long n = 0;
            for (size_t i = 0; i < v.size(); ++i)
                if (i == 0 || !sameValue(v[i], v[i - 1]))
                    ++n;
            return Value::number(double(n));
        }
        }
        return {};
    }
};

// Evaluates the node's argument for the records from and to, both included, and totals the
// results. The node must have an argument; evalAggregate sees to that.
Value aggregateRange(const Node &n, const Env &env, int from, int to)
{
    Acc acc;
    acc.op = n.agg;
    acc.money = n.money;
    // The record is moved in a copy, so the caller's environment still points to its own record
    // afterwards. The copy also carries the formula depth and the page along.
    Env e = env;
    for (int r = from; r <= to; ++r) {
        e.record = r;
        acc.add(eval(*n.args[0], e));
    }
    return acc.result();
}

// The total over no records: zero for sums and counts, null for Avg, Min and Max.
Value emptyAggregate(const Node &n)
{
    Acc acc;
    acc.op = n.agg;
    acc.money = n.money;
    return acc.result();
}

// Finds the records a total covers and computes it. Level -1 is the whole report, -2 the current
// page, and 0 or more a group level. Report, group and running totals are computed once and kept
// in the data set per node; page totals are computed anew at each call.
Value evalAggregate(const Node &n, Env &env)
{
    const DataSet &ds = *env.ds;
    const int count = ds.count();
    if (count == 0 || n.args.empty())
        return emptyAggregate(n);
    // The record may lie outside the data, for example before the first one; it is brought to the
    // nearest existing record so that the lookups below stay in range.
    int record = qBound(0, env.record, count - 1);
    int level = n.level;
    // A group level this data set does not have becomes a total over all its records.
    if (level >= int(ds.groupInst.size()))
        level = -1;
    if (level == -2) {
        // The page's first and last are record numbers of the main data, so in another data set a
        // page total turns into a total over all of that set.
        if (!ds.isMain)
            level = -1;
        else if (!env.page || env.page->first < 0)
            return emptyAggregate(n);
        else {
            // A running page total stops at the current record. On a page with records 10 to 19,
            // record 12 totals 10 to 12; a record before the page's first gives the empty total.
            int last = n.running ? qMin(record, env.page->last) : env.page->last;
            if (last < env.page->first)
                return emptyAggregate(n);
            return aggregateRange(n, env, env.page->first, last);
        }
    }
    // Entries are found by the node's address, so two equal expressions in different places keep
    // separate totals, and a node must stay where it is while the cache is in use.
    AggCache &c = ds.cache[&n];
    if (n.running) {
        // The first request fills the running totals for all records in one pass; later requests
        // just look up their record, in any order.
        if (!c.haveRunning) {
            c.running.resize(size_t(count));
            Acc acc;
            acc.op = n.agg;
            acc.money = n.money;
            Env e = env;
            for (int r = 0; r < count; ++r) {
                // The total starts again where the group instance changes from one record to the
                // next. With instances 0, 0, 1 and values 5, 7, 4 the running sums are 5, 12, 4.
                if (level >= 0 && r > 0 && ds.groupInst[size_t(level)][size_t(r)] != ds.groupInst[size_t(level)][size_t(r - 1)]) {
                    acc = Acc();
                    acc.op = n.agg;
                    acc.money = n.money;
                }
                e.record = r;
                acc.add(eval(*n.args[0], e));
                c.running[size_t(r)] = acc.result();
            }
            c.haveRunning = true;
        }
        return c.running[size_t(record)];
    }
    if (level == -1) {
        if (!c.haveReport) {
            c.report = aggregateRange(n, env, 0, count - 1);
            c.haveReport = true;
        }
        return c.report;
    }
    const int inst = ds.groupInst[size_t(level)][size_t(record)];
    const auto &starts = ds.groupStart[size_t(level)];
    // Makes one empty slot per group instance; each is filled when a record of that instance first
    // asks for it.
    if (c.perInstance.size() != starts.size())
        c.perInstance.assign(starts.size(), std::nullopt);
    if (!c.perInstance[size_t(inst)]) {
        int from = starts[size_t(inst)];
        // An instance ends just before the next one starts, and the last ends with the data. With
        // starts 0, 4, 9 and 12 records, instance 1 covers 4 to 8 and instance 2 covers 9 to 11.
        int to = size_t(inst) + 1 < starts.size() ? starts[size_t(inst) + 1] - 1 : count - 1;
        c.perInstance[size_t(inst)] = aggregateRange(n, env, from, to);
    }
    return *c.perInstance[size_t(inst)];
}

// Lowers the whole text, then raises each letter that starts the text or follows a non-letter.
// Digits and apostrophes count as non-letters: "o'brien 2nd" becomes "O'Brien 2Nd".
QString properCase(const QString &s)
{
    QString out = s.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (c.isLetter()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

// Runs a built-in function chosen by name. Names are compared exactly, in lower case. A wrong
// number of arguments still counts as handled: the problem is noted, the result is null, and eval
// looks no further for a function of that name.
Value callBuiltin(const Node &n, Env &env, bool &handled)
{
    handled = true;
    const QString &f = n.name;
    const size_t argc = n.args.size();
    // Arguments are evaluated when asked for, not beforehand, and an absent one reads as null.
    // Each call evaluates again, so the functions below keep a value they need twice.
    auto arg = [&](size_t i) -> Value { return i < argc && n.args[i] ? eval(*n.args[i], env) : Value(); };
    auto need = [&](size_t lo, size_t hi) {
        if (argc < lo || argc > hi) {
            env.st->problem(QStringLiteral("%1: wrong number of arguments").arg(f));
            return false;
        }
        return true;
    };

    if (f == QLatin1String("iif")) {
        if (!need(3, 3))
            return {};
        // Only the chosen branch is evaluated, so a problem in the other one is not reported.
        return arg(0).toBool() ? arg(1) : arg(2);
    }
    if (f == QLatin1String("pagecontinues")) {
        // A page that goes on with what the page before it ended with: x of the record
        // the page starts with (a page header's) equals x of the record the page before
        // ended with, neither null.
        if (!need(1, 1))
            return {};
        // Both records must exist in the main data, since the page's record numbers refer to it.
        // Otherwise the answer is false, not null.
        if (!env.page || env.page->previousLast < 0 || !env.ds || !env.ds->isMain || env.record < 0
            || env.record >= env.ds->count() || env.page->previousLast >= env.ds->count())
            return Value::boolean(false);
        const Value here = arg(0);
        Env before = env;
        before.record = env.page->previousLast;
        const Value there = eval(*n.args[0], before);
        return Value::boolean(!here.isNull() && !there.isNull() && compareForFormula(here, there) == 0);
    }
    if (f == QLatin1String("totext") || f == QLatin1String("cstr")) {
        if (!need(1, 2))
            return {};
        Value v = arg(0);
        return Value::text(formatValue(v, argc > 1 ? textOf(arg(1)) : QString()));
    }
    if (f == QLatin1String("trim") || f == QLatin1String("ltrim") || f == QLatin1String("rtrim")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        if (v.isNull())
            return {};
        QString s = textOf(v);
        if (f == QLatin1String("trim"))
            return Value::text(s.trimmed());
        if (f == QLatin1String("ltrim")) {
            int i = 0;
            while (i < s.size() && s.at(i).isSpace())
                ++i;
            return Value::text(s.mid(i));
        }
        int j = int(s.size());
        while (j > 0 && s.at(j - 1).isSpace())
            --j;
        return Value::text(s.left(j));
    }
    if (f == QLatin1String("uppercase") || f == QLatin1String("ucase")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        return v.isNull() ? v : Value::text(textOf(v).toUpper());
    }
    if (f == QLatin1String("lowercase") || f == QLatin1String("lcase")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        return v.isNull() ? v : Value::text(textOf(v).toLower());
    }
    if (f == QLatin1String("propercase")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        return v.isNull() ? v : Value::text(properCase(textOf(v)));
    }
    if (f == QLatin1String("left") || f == QLatin1String("right")) {
        if (!need(2, 2))
            return {};
        Value v = arg(0);
        if (v.isNull())
            return {};
        // A negative length counts as 0; one longer than the text gives the whole text.
        int k = qMax(0, int(arg(1).toDouble()));
        QString s = textOf(v);
        return Value::text(f == QLatin1String("left") ? s.left(k) : s.right(k));
    }
    if (f == QLatin1String("mid")) {
        if (!need(2, 3))
            return {};
        Value v = arg(0);
        if (v.isNull())
            return {};
        // Positions count from 1, and a start below 1 is taken as 1. With "ABCDE", start 2 and
        // length 3 give "BCD".
        int start = qMax(1, int(arg(1).toDouble()));
        QString s = textOf(v);
        if (argc == 3)
            return Value::text(s.mid(start - 1, qMax(0, int(arg(2).toDouble()))));
        return Value::text(s.mid(start - 1));
    }
    if (f == QLatin1String("len") || f == QLatin1String("length")) {
        if (!need(1, 1))
            return {};
        return Value::number(double(textOf(arg(0)).size()));
    }
    if (f == QLatin1String("replace")) {
        if (!need(3, 3))
            return {};
        Value v = arg(0);
        if (v.isNull())
            return {};
        QString find = textOf(arg(1));
        // An empty search text would match between all characters and scatter the replacement
        // through the text, so the text is returned unchanged.
        if (find.isEmpty())
            return Value::text(textOf(v));
        return Value::text(textOf(v).replace(find, textOf(arg(2))));
    }
    if (f == QLatin1String("space")) {
        if (!need(1, 1))
            return {};
        // The length is held between 0 and 10000, so a stray large number in a formula cannot
        // build a huge text.
        return Value::text(QString(qBound(0, int(arg(0).toDouble()), 10000), QLatin1Char(' ')));
    }
    if (f == QLatin1String("chr")) {
        if (!need(1, 1))
            return {};
        return Value::text(QString(QChar(char16_t(qBound(0, int(arg(0).toDouble()), 0xFFFF)))));
    }
    if (f == QLatin1String("instr")) {
        if (!need(2, 2))
            return {};
        // Positions count from 1, and indexOf gives -1 when nothing is found, so adding 1 makes
        // that 0. Upper and lower case are told apart.
        return Value::number(double(textOf(arg(0)).indexOf(textOf(arg(1))) + 1));
    }
    if (f == QLatin1String("val")) {
        if (!need(1, 1))
            return {};
        return Value::number(arg(0).toDouble());
    }
    if (f == QLatin1String("tonumber")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        if (v.type() == Value::Type::Money)
            return Value::number(v.toDouble());
        // Null stays null here, whereas val always gives a number.
        return v.isNull() ? v : Value::number(v.toDouble());
    }
    if (f == QLatin1String("round")) {
        if (!need(1, 2))
            return {};
        return roundValue(arg(0), argc > 1 ? int(arg(1).toDouble()) : 0);
    }
    if (f == QLatin1String("truncate") || f == QLatin1String("int")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        if (v.isNull())
            return {};
        double d = v.toDouble();
        // The two differ below zero: -2.5 becomes -3 with int and -2 with truncate.
        double r = f == QLatin1String("int") ? std::floor(d) : std::trunc(d);
        // Money drops its paise and stays money: 12.75 becomes 12, stored as 1200 paise.
        if (v.type() == Value::Type::Money)
            return Value::money(qint64(r) * 100);
        return Value::number(r);
    }
    if (f == QLatin1String("abs")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        if (v.type() == Value::Type::Money)
            return Value::money(v.paise() < 0 ? -v.paise() : v.paise());
        return v.isNull() ? v : Value::number(std::fabs(v.toDouble()));
    }
    if (f == QLatin1String("isnull")) {
        if (!need(1, 1))
            return {};
        return Value::boolean(arg(0).isNull());
    }
    if (f == QLatin1String("date")) {
        if (!need(1, 3))
            return {};
        if (argc == 3)
            return Value::date(QDate(int(arg(0).toDouble()), int(arg(1).toDouble()), int(arg(2).toDouble())));
        if (argc == 1)
            return Value::date(arg(0).toDate());
        // Two arguments pass the count check above but name no date, so they get a problem message
        // of their own.
        env.st->problem(QStringLiteral("date: give a date, or the year, month and day"));
        return {};
    }
    if (f == QLatin1String("year") || f == QLatin1String("month") || f == QLatin1String("day")) {
        if (!need(1, 1))
            return {};
        QDate d = arg(0).toDate();
        if (!d.isValid())
            return {};
        return Value::number(f == QLatin1String("year") ? d.year() : f == QLatin1String("month") ? d.month() : d.day());
    }
    if (f == QLatin1String("monthname")) {
        if (!need(1, 1))
            return {};
        Value v = arg(0);
        // Takes either a date or a month number from 1 to 12; any other number gives null. The
        // name is English whatever the system's language.
        int m = isDateLike(v) ? v.toDate().month() : int(v.toDouble());
        if (m < 1 || m > 12)
            return {};
        return Value::text(QLocale(QLocale::English).monthName(m));
    }
    if (f == QLatin1String("currentdate")) {
        // The date comes from the report's print time and not from the clock, so it agrees with
        // the printdate special field.
        return Value::date(env.st->printDate.date());
    }
    handled = false;
    return {};
}

} // namespace

// Computes the value of a formula node for the environment's record and page, calling itself for
// the parts. The environment is passed by reference: formula depth is counted in it and put back,
// and code needing another record works on a copy.
Value eval(const Node &n, Env &env)
{
    switch (n.kind) {
    case Node::Kind::Literal:
        return n.literal;
    case Node::Kind::Field:
        return fieldValue(*env.ds, env.record, n.table, n.column);
    case Node::Kind::FormulaRef: {
        NodePtr t = env.ds->b->formulas.value(n.name.toLower());
        if (!t)
            return {};
        // Depth counts the formula references now being followed. A chain that goes round would
        // never end, so it is cut here with a problem and a null. A very long chain without a loop
        // meets the same limit.
        if (env.depth > 40) {
            env.st->problem(QStringLiteral("formula @%1 refers to itself").arg(n.name));
            return {};
        }
        // Raised only around the nested evaluation, so formulas used side by side do not add up;
        // only nesting does.
        ++env.depth;
        Value v = eval(*t, env);
        --env.depth;
        return v;
    }
    case Node::Kind::Special: {
        const QString &s = n.name;
        // Without a page at hand the number is 1 and the page count 0.
        if (s == QLatin1String("pagenumber"))
            return Value::number(env.page ? env.page->number : 1);
        if (s == QLatin1String("totalpagecount"))
            return Value::number(env.page ? env.page->total : 0);
        if (s == QLatin1String("printdate") || s == QLatin1String("currentdate"))
            return Value::date(env.st->printDate.date());
        if (s == QLatin1String("printtime"))
            return Value::time(env.st->printDate.time());
        // Records count from 0 inside and from 1 on paper; outside the data the number is 0.
        if (s == QLatin1String("recordnumber"))
            return Value::number(env.record >= 0 && env.record < env.ds->count() ? env.record + 1 : 0);
        if (s == QLatin1String("groupnumber")) {
            if (env.ds->groupInst.empty() || env.record < 0 || env.record >= env.ds->count())
                return Value::number(0);
            // Takes the last group level in the list and turns its instance index, counted from 0,
            // into a number from 1.
            return Value::number(env.ds->groupInst.back()[size_t(env.record)] + 1);
        }
        if (s == QLatin1String("reporttitle"))
            return Value::text(env.st->title);
        if (s == QLatin1String("reportcode"))
            return Value::text(env.st->reportCode);
        if (s == QLatin1String("inrepeatedgroupheader"))
            return Value::boolean(env.repeated);
        return {};
    }
    case Node::Kind::Unary: {
        Value a = eval(*n.args[0], env);
        if (n.name == QLatin1String("not"))
            return Value::boolean(!a.toBool());
        if (a.isNull())
            return {};
        if (a.type() == Value::Type::Money)
            return Value::money(-a.paise());
        return Value::number(-a.toDouble());
    }
    case Node::Kind::Binary: {
        const QString &op = n.name;
        if (op == QLatin1String("and")) {
            // The right side is evaluated only if the left one is true, so a formula can guard it
            // with a test on the left. The or below stops likewise at a true left side.
            if (!eval(*n.args[0], env).toBool())
                return Value::boolean(false);
            return Value::boolean(eval(*n.args[1], env).toBool());
        }
        if (op == QLatin1String("or")) {
            if (eval(*n.args[0], env).toBool())
                return Value::boolean(true);
            return Value::boolean(eval(*n.args[1], env).toBool());
        }
        Value a = eval(*n.args[0], env);
        Value b = eval(*n.args[1], env);
        // Joins as text whatever the types, unlike plus, which adds when neither side is text.
        if (op == QLatin1String("&"))
            return Value::text(textOf(a) + textOf(b));
        if (op == QLatin1String("="))
            return Value::boolean(compareForFormula(a, b) == 0);
        if (op == QLatin1String("<>"))
            return Value::boolean(compareForFormula(a, b) != 0);
        if (op == QLatin1String("<"))
            return Value::boolean(compareForFormula(a, b) < 0);
        if (op == QLatin1String("<="))
            return Value::boolean(compareForFormula(a, b) <= 0);
        if (op == QLatin1String(">"))
            return Value::boolean(compareForFormula(a, b) > 0);
        if (op == QLatin1String(">="))
            return Value::boolean(compareForFormula(a, b) >= 0);
        // Plus is left out because arith joins texts with it. For the other operators "12 kg" * 2
        // is computed as 12 * 2. A null side stays null, so arith still applies its null rules.
        if ((a.type() == Value::Type::Text || b.type() == Value::Type::Text) && op != QLatin1String("+")) {
            // Text in arithmetic: its leading number, as the database's val() reads it.
            Value x = a.type() == Value::Type::Text ? Value::number(a.toDouble()) : a;
            Value y = b.type() == Value::Type::Text ? Value::number(b.toDouble()) : b;
            return arith(op, x, y);
        }
        return arith(op, a, b);
    }
    // The node has three argument places, of which the second and third may be empty; an empty
    // branch gives null. Only the branch taken is evaluated.
    case Node::Kind::If: {
        if (eval(*n.args[0], env).toBool())
            return n.args[1] ? eval(*n.args[1], env) : Value();
        return n.args[2] ? eval(*n.args[2], env) : Value();
    }
    case Node::Kind::Aggregate:
        return evalAggregate(n, env);
    case Node::Kind::Call: {
        bool handled = false;
        Value v = callBuiltin(n, env, handled);
        if (handled)
            return v;
        // Built-in functions come first, then those given to this report, then those registered
        // for the program, so a report can replace a registered function but not a built-in one.
        ReportFunction fn = env.st->functions.value(n.name);
        if (!fn)
            fn = registeredFunction(n.name);
        if (!fn) {
            env.st->problem(QStringLiteral("unknown function %1").arg(n.name));
            return {};
        }
        // An outside function gets plain variants, so its arguments are all evaluated first, in
        // order, even those it does not use.
        QVariantList args;
        for (const NodePtr &a : n.args)
            args << eval(*a, env).toVariant();
        return Value::fromVariant(fn(args));
    }
    }
    return {};
}

} // namespace raridi::report::detail
