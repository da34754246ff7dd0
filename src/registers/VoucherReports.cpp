/*
 * Builds three reports on vouchers and the pick lists offered for two of them: inflow and outflow
 * per account and day, voucher lines grouped by type, date or account, and an account summary with
 * opening and closing balances. Each report has two halves: a read function queries the database
 * into plain rows, and a build function turns those rows into a grid without needing a connection.
 * The build functions do not sort, so groups and running balances depend on the order in which the
 * read functions return the rows. Account groups set in the settings decide which side of an entry
 * counts as in or out, and a setting of 0 switches its rule off.
 */
#include "registers/VoucherReports.h"

#include "masters/RowReading.h"
#include "accounts/LedgerText.h"
#include "common/Lookup.h"
#include "picklists/Criteria.h"
#include "registers/FeeReceiptReports.h"
#include "registers/ListTypes.h"

#include <algorithm>

namespace raridi::registers {

namespace {

QString code(qint64 c) { return QString::number(c); }

// "<amount> Dr" when the debits are more, else "<amount> Cr" (equal: "0.00 Cr").
QString balance(Money dr, Money cr) { return accounts::balanceText(dr, cr, accounts::ZeroSide::Cr); }

// A name made up of spaces counts as missing too, so a heading or a list entry is never blank:
// account 42 without a name shows as 42.
QString nameOrCode(const QString &name, qint64 c) { return name.trimmed().isEmpty() ? code(c) : name; }

// Keeps a null amount apart from a zero one: in the voucher details the first prints as an empty
// cell and the second as an amount.
std::optional<Money> optionalMoney(db::Recordset &rs, int i)
{
    return rs.isNull(i) ? std::nullopt : std::optional<Money>(rs.money(i));
}

} // namespace

// An empty setting, or one that is not a whole number, gives 0, which the reports take as no group
// set.
qint64 raridiGroup(db::Connection &cnn, const QString &field)
{
    bool ok = false;
    const qint64 v = common::GetRaridiField(field, cnn).toString().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// ---- Inflow-outflow summary ----

FlowSettings readFlowSettings(db::Connection &cnn)
{
    FlowSettings s;
    s.student = raridiGroup(cnn, QStringLiteral("StudentAccno"));
    s.purchase = raridiGroup(cnn, QStringLiteral("PurAccno"));
    s.employee = raridiGroup(cnn, QStringLiteral("Employeeaccno"));
    s.cash = raridiGroup(cnn, QStringLiteral("CashAccno"));
    return s;
}

std::vector<FlowDay> readInflowOutflow(db::Connection &cnn, const FlowSettings &settings, const Date &from,
                                       const Date &to)
{
    // Which accounts are shown and how, by their group: the cash group but the cash
    // account with its debits in (kind A), the employee group with its debits out and
    // nothing in (kind C), every other group but the student, cash, purchase and
    // employee ones with its credits in and its debits out (kind B). An account of no
    // existing group is never shown. A setting of 0 names no group.
    struct Account {
        QString name, group;
        bool a = false, b = false, c = false;
    };
    // Both queries below should see the data at one moment, so that an account's group and its
    // lines agree. The object has to stay in scope until the second read is done.
    db::ReadSnapshot moment(cnn);
    QHash<qint64, Account> accounts;
    auto ps = cnn.query(QStringLiteral("SELECT p.Pcode, p.Pname, p.Acctype, g.Groupname FROM Party p "
                                       "INNER JOIN AccountGroup g ON g.Groupno = p.Acctype"));
    while (ps.next()) {
        const qint64 pcode = ps.integer(0), group = ps.integer(2);
        Account acc{ps.text(1), ps.text(3)};
        // Account 1 is the cash account itself. It is kept out here, and the cash setting keeps
        // its group out of kind B below, so its lines do not appear beside those of the other
        // accounts.
        acc.a = settings.cash != 0 && group == settings.cash && pcode != 1;
        acc.b = true;
        // Kind B survives only if the group differs from each setting that is set. With student 3,
        // cash 5, purchase 0 and employee 7, an account of group 9 is of kind B, those of groups
        // 3, 5 and 7 are not, and the purchase setting excludes nothing.
        for (qint64 g : {settings.student, settings.cash, settings.purchase, settings.employee})
            acc.b = acc.b && (g == 0 || group != g);
        acc.c = settings.employee != 0 && group == settings.employee;
        if (acc.a || acc.b || acc.c)
            accounts.insert(pcode, acc);
    }
    // Each shown account's lines of the period summed per day, by its code.
    struct Day {
        qint64 pcode;
        Date mdate;
        Money dr, cr;
    };
    std::vector<Day> days;
    // Positions are stored and not pointers, because a push_back may move the elements of days.
    QHash<QPair<qint64, qint64>, size_t> at; // (account, day) -> its sums
    auto ls = cnn.query(QStringLiteral("SELECT v.Pcode, v.Mdate, v.Dramount, v.Cramount FROM Voucherdetail v "
                                       "WHERE v.Mdate BETWEEN ? AND ?"),
                        {from, to});
    while (ls.next()) {
        const qint64 pcode = ls.integer(0);
        if (!accounts.contains(pcode))
            continue;
        const Date d = ls.date(1);
        const QPair<qint64, qint64> key(pcode, d.qdate().toJulianDay());
        auto it = at.constFind(key);
        if (it == at.cend()) {
            // The size before the push_back is the position the new element will have, so these
            // two statements must keep their order.
            it = at.insert(key, days.size());
            days.push_back({pcode, d, Money(), Money()});
        }
        days[*it].dr += ls.money(2);
        days[*it].cr += ls.money(3);
    }
    // By group name, account name and code, day; an account of two kinds (the cash and
    // the employee group set alike) gives a row of each.
    std::vector<FlowDay> out;
    out.reserve(days.size());
    for (const Day &d : days) {
        // Each day belongs to an account that passed the contains test above, so the operator
        // finds it and does not insert an empty one.
        const Account &acc = accounts[d.pcode];
        // The kinds differ in which side counts as in. A debit of 900 is 900 in for kind A and 900
        // out for kinds B and C; a credit of 900 is out for A, in for B and left out for C.
        if (acc.a)
            out.push_back({d.pcode, acc.name, acc.group, d.mdate, d.dr, d.cr});
        if (acc.b)
            out.push_back({d.pcode, acc.name, acc.group, d.mdate, d.cr, d.dr});
        if (acc.c)
            out.push_back({d.pcode, acc.name, acc.group, d.mdate, Money(), d.dr});
    }
    // The sort is stable because an account of kinds A and C has two rows for one day that compare
    // equal, and this keeps the A row first. The code is compared after the name, so that the days
    // of two accounts with the same name do not mix.
    std::stable_sort(out.begin(), out.end(), [](const FlowDay &x, const FlowDay &y) {
        if (x.group != y.group)
            return x.group < y.group;
        if (x.account != y.account)
            return x.account < y.account;
        if (x.pcode != y.pcode)
            return x.pcode < y.pcode;
        return x.mdate < y.mdate;
    });
    return out;
}

output::ReportList buildInflowOutflow(const std::vector<FlowDay> &days, const RecordStep &recordStep)
{
    output::ReportFrame frame;
    frame.SetUpReportGrid({{QStringLiteral("DATE / ACCOUNT NAME"), 4000, 1, 1, 0},
                           {QStringLiteral("INFLOW"), 3000, 7, 7, 0},
                           {QStringLiteral("OUTFLOW"), 3000, 7, 7, 0},
                           {QStringLiteral("BALANCE"), 3500, 7, 7, 0}});
    std::vector<ListRecord> records;
    for (size_t i = 0; i < days.size(); ++i) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        const FlowDay &d = days[i];
        if (d.inflow.isZero() && d.outflow.isZero())
            continue; // a day of nothing shows no row and opens no account
        ListRecord r;
        r.keys = {code(d.pcode)};
        // The outflow is passed as the debit side and the inflow as the credit side, so a day with
        // 500 in and 200 out shows a Cr balance.
        r.cells << longDate(d.mdate, true) << d.inflow.toString() << d.outflow.toString()
                << balance(d.outflow, d.inflow);
        // Inflow at 0 and outflow at 1, matching the order of totalColumns below and the positions
        // that balanceOf reads.
        r.amounts = {d.inflow, d.outflow};
        // The position in days, not in records: the two differ as soon as a day of nothing has
        // been skipped. The heading function needs it to find the account's name.
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    output::GroupedListSpec spec;
    spec.totalColumns = {1, 2};
    // The balance is a text and cannot be added up, so total rows work it out anew from their
    // summed amounts. The account totals and the grand total share this function.
    auto balanceOf = [](ListRow &row) { row.cells[3] = balance(row.amounts[1], row.amounts[0]); };
    GroupLevel account;
    // Holding days by reference is enough, since the list is built before this function returns.
    account.heading = [&days](const ListRecord &r) { return QStringList{days[size_t(r.tag)].account}; };
    account.headingColour = RowColour::WhiteOnBlueFirstCell;
    account.total = {QStringLiteral("ACCOUNT TOTAL"), RowColour::YellowRed};
    account.blankBetween = true;
    account.adjust = [balanceOf](ListRow &row, const ListRecord &) { balanceOf(row); };
    spec.levels = {account};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedOnBlack};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.adjustGrand = balanceOf;
    spec.columns = frame.columns();
    frame.appendRows(std::move(output::buildGroupedList(spec, records).rows));
    return std::move(frame).FinishReportGrid({1, 1});
}

// ---- Voucher details ----

bool isListedLine(const VoucherLine &line)
{
    // Entry type 1 lists the credit lines of a voucher and type 2 the debit lines, so the opposite
    // entry stays out. A voucher of type 1 with CR 500 and DR 500 gives one row, and the totals
    // add that 500 on the credit side alone. Any other type lists both sides. Spaces and letter
    // case in the stored side do not matter.
    const QString side = line.side.trimmed().toUpper();
    if (line.entryType == 1)
        return side == QLatin1String("CR");
    if (line.entryType == 2)
        return side == QLatin1String("DR");
    return true;
}

// The letters are compared exactly; any other value, an empty one included, leaves the MOP cell
// blank.
QString mopWord(const QString &mop)
{
    if (mop == QLatin1String("C"))
        return QStringLiteral("CASH");
    if (mop == QLatin1String("H"))
        return QStringLiteral("CHEQUE");
    if (mop == QLatin1String("D"))
        return QStringLiteral("DRAFT");
    if (mop == QLatin1String("O"))
        return QStringLiteral("OTHER");
    return QString();
}

// There are two fallbacks: type 7 shows as "TYPE 7" when its row is gone, and as "7" when the row
// is there but has no name.
QString typeCaption(const VoucherLine &line)
{
    if (!line.typeRow)
        return QStringLiteral("TYPE ") + code(line.typeNo);
    return nameOrCode(line.typeName, line.typeNo);
}

namespace {

// Those whose type row is gone first, then by name and number.
const char *kTypeOrder = "CASE WHEN t.Sno IS NULL THEN 0 ELSE 1 END, COALESCE(t.Vchname, ''), v.Vchtype";
// A line whose account row is gone sorts under an empty name and then by its code. The aliases p
// and d, like t and v in the type order, are those of the query in readVoucherLines and have to
// change together with it.
const char *kAccountOrder = "COALESCE(p.Pname, ''), d.Pcode";

// For a grouped report the order begins with what the group key is made of, so the lines of a
// group arrive together. With any other start, buildVoucherDetail would open several headings for
// one group.
QString voucherOrder(VoucherReport report)
{
    const QString type = QString::fromLatin1(kTypeOrder), account = QString::fromLatin1(kAccountOrder);
    switch (report) {
    case VoucherReport::ByType:
    case VoucherReport::ChosenTypes: return type + QStringLiteral(", v.Mdate, v.Mno, ") + account;
    case VoucherReport::ByDate: return QStringLiteral("v.Mdate, ") + type + QStringLiteral(", v.Mno, ") + account;
    case VoucherReport::Period: return QStringLiteral("v.Mdate, v.Mno, ") + type + QStringLiteral(", ") + account;
    case VoucherReport::ChosenAccounts: break;
    }
    return account + QStringLiteral(", v.Mdate, v.Mno, ") + type;
}

// The report's columns: its own first ones, then the amounts and the payment's.
struct VoucherLayout {
    QList<ListColumn> columns;
    // The index of CR AMOUNT, which equals the number of columns the report puts before it. DR
    // AMOUNT is taken to be the next one.
    int crCol = 3;
    bool grouped = true;
    int fixedCols = 0;
};
VoucherLayout layoutOf(VoucherReport report)
{
    auto col = [](const char *h, int w, int align = 1) { return ListColumn{QString::fromLatin1(h), w, align, 1, 0}; };
    VoucherLayout l;
    switch (report) {
    case VoucherReport::ByType:
        l.columns = {col("VCH TYPE / VCH NO", 3000), col("VCH DATE", 1500), col("ACCOUNT NAME", 3500)};
        break;
    case VoucherReport::ByDate: l.columns = {col("VCH NO", 1500), col("VCH TYPE", 3000), col("ACCOUNT NAME", 3500)}; break;
    case VoucherReport::Period:
        l.columns = {col("VCH NO", 1500), col("VCH DATE", 1500), col("VCH TYPE", 2500), col("ACCOUNT NAME", 3500)};
        // This report has four columns of its own, not three. With the default of 3 its grand
        // total would stand one column too far left, the credits under ACCOUNT NAME.
        l.crCol = 4;
        l.grouped = false;
        l.fixedCols = 1;
        break;
    case VoucherReport::ChosenTypes:
        l.columns = {col("VCH TYPE / VCH NO", 3000), col("VCH DATE", 1300), col("ACCOUNT NAME", 3700)};
        break;
    case VoucherReport::ChosenAccounts:
        l.columns = {col("ACCOUNT / VCH NO", 3000), col("VCH DATE", 1300), col("VCH TYPE", 3000)};
        break;
    }
    // These eight columns end every layout, and lineCells appends its last eight values in the
    // same order.
    l.columns << col("CR AMOUNT", 1500, 7) << col("DR AMOUNT", 1500, 7) << col("MOP", 1000) << col("MOP NO", 1500)
              << col("MOP DATE", 1200) << col("MOP BANK", 3000) << col("CLEAR DATE", 1200) << col("NARRATION", 8000);
    return l;
}

// The first cells must follow the columns that layoutOf gives for the same report; a column
// changed there has to be changed here too.
QStringList lineCells(VoucherReport report, const VoucherLine &l)
{
    QStringList c;
    switch (report) {
    case VoucherReport::ByType:
    case VoucherReport::ChosenTypes: c << l.mno << l.mdate.toString() << l.account; break;
    case VoucherReport::ByDate: c << l.mno << typeCaption(l) << l.account; break;
    case VoucherReport::Period: c << l.mno << l.mdate.toString() << typeCaption(l) << l.account; break;
    case VoucherReport::ChosenAccounts: c << l.mno << l.mdate.toString() << typeCaption(l); break;
    }
    auto shortDate = [](const Date &d) { return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy")); };
    c << (l.cr ? l.cr->toString() : QString()) << (l.dr ? l.dr->toString() : QString()) << mopWord(l.mop) << l.mopno
      << shortDate(l.mopdate) << l.mopbank << shortDate(l.cleardate) << l.narration;
    return c;
}

// The group a line falls in, and its heading.
QString groupKey(VoucherReport report, const VoucherLine &l)
{
    // The keys use numbers and not names, so two types or two accounts of one name each get their
    // own heading. The letter in front tells whether the type's row still exists. Period has no
    // groups, and its empty key is not looked at.
    switch (report) {
    case VoucherReport::ByType:
    case VoucherReport::ChosenTypes: return (l.typeRow ? QStringLiteral("T") : QStringLiteral("X")) + code(l.typeNo);
    case VoucherReport::ByDate: return l.mdate.toIso();
    case VoucherReport::ChosenAccounts: return code(l.pcode);
    case VoucherReport::Period: break;
    }
    return QString();
}
QString groupCaption(VoucherReport report, const VoucherLine &l)
{
    switch (report) {
    case VoucherReport::ByType:
    case VoucherReport::ChosenTypes: return typeCaption(l);
    case VoucherReport::ByDate: return l.mdate.toString();
    case VoucherReport::ChosenAccounts: return nameOrCode(l.account, l.pcode);
    case VoucherReport::Period: break;
    }
    return QString();
}

} // namespace

std::vector<VoucherLine> readVoucherLines(db::Connection &cnn, VoucherReport report, const Date &from, const Date &to,
                                          const QList<qint64> &chosen)
{
    // The chosen codes matter only to the two Chosen reports, where an empty list matches no line;
    // the other reports ignore them.
    const picklists::InList in = picklists::inValues(db::Params(chosen.begin(), chosen.end()));
    db::Params params{from, to};
    QString filter;
    if (report == VoucherReport::ChosenTypes)
        filter = QStringLiteral(" AND v.Vchtype ") + in.sql;
    else if (report == VoucherReport::ChosenAccounts)
        filter = QStringLiteral(" AND d.Pcode ") + in.sql;
    // The codes go after the two dates because the filter follows the BETWEEN in the SQL.
    if (!filter.isEmpty())
        params.insert(params.end(), in.params.begin(), in.params.end());
    // The inner join leaves out a voucher without detail lines, while the left joins keep a line
    // whose type or account row is gone. Detailno comes last and settles the order of lines that
    // are equal in everything before it.
    auto rs = cnn.query(
        QStringLiteral("SELECT v.Mno, v.Mdate, v.Vchtype, t.Sno, t.Vchname, t.Type, d.Pcode, p.Pcode, p.Pname, "
                       "d.Cramount, d.Dramount, d.Type, v.Mop, v.Mopno, v.mopdate, v.mopbank, v.cleardate, v.Narration "
                       "FROM Voucher v INNER JOIN Voucherdetail d ON d.Mno = v.Mno "
                       "LEFT JOIN Vchtype t ON t.Sno = v.Vchtype LEFT JOIN Party p ON p.Pcode = d.Pcode "
                       "WHERE v.Mdate BETWEEN ? AND ?") +
            filter + QStringLiteral(" ORDER BY ") + voucherOrder(report) + QStringLiteral(", d.Detailno"),
        params);
    std::vector<VoucherLine> out;
    while (rs.next()) {
        VoucherLine l;
        masters::readFields(rs, l.mno, l.mdate, l.typeNo);
        // The key of the joined table tells whether the row was found at all, which a null name
        // could not tell. The account is tested in the same way through p.Pcode.
        l.typeRow = !rs.isNull(3);
        l.typeName = rs.text(4);
        if (l.typeRow && !rs.isNull(5))
            l.entryType = rs.integer(5);
        l.pcode = rs.integer(6);
        l.account = rs.isNull(7) ? QString() : rs.text(8);
        l.cr = optionalMoney(rs, 9);
        l.dr = optionalMoney(rs, 10);
        // Reads seven neighbouring fields starting at index 11, so these arguments must stay in
        // the order in which the SELECT list ends.
        masters::readFieldsFrom(rs, 11, l.side, l.mop, l.mopno, l.mopdate, l.mopbank, l.cleardate, l.narration);
        out.push_back(std::move(l));
    }
    return out;
}

// Writes headings, lines and totals in a single pass. If one type lists credits of 100 and 250 and
// the next a single one of 50, the first gets a TOTAL of 350, the second gets none because its one
// line already says it, and the GRAND TOTAL is 400.
output::ReportList buildVoucherDetail(VoucherReport report, const std::vector<VoucherLine> &lines,
                                      const RecordStep &recordStep)
{
    const VoucherLayout layout = layoutOf(report);
    output::ReportFrame f;
    f.SetUpReportGrid(layout.columns, layout.grouped);
    const int cr = layout.crCol, dr = layout.crCol + 1;
    Money groupCr, groupDr, grandCr, grandDr;
    int groupLines = 0, groups = 0, listed = 0;
    QString prevKey;
    auto totalRow = [&](const QString &caption, Money c, Money d, bool grand) {
        const int r = f.AppendReportRow();
        f.setCell(r, 0, caption);
        f.setCell(r, cr, c.toString());
        f.setCell(r, dr, d.toString());
        if (grand)
            f.MarkGrandTotalRow(r);
        else
            f.MarkTotalRow(r);
    };
    for (const VoucherLine &l : lines) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        if (layout.grouped) {
            const QString key = groupKey(report, l);
            // The test on groups lets the first line open a group even if its key were empty, as
            // prevKey is at the start.
            if (groups == 0 || key != prevKey) {
                // The group that ends: its TOTAL after two or more lines, a blank row
                // after one or more (a group that listed nothing has neither).
                if (groupLines >= 2)
                    totalRow(QStringLiteral("TOTAL"), groupCr, groupDr, false);
                if (groupLines >= 1)
                    f.AppendReportRow();
                const int h = f.AppendReportRow();
                f.setCell(h, 0, groupCaption(report, l));
                f.MarkGroupHeadingCell(h);
                groupLines = 0;
                groupCr = groupDr = Money();
                ++groups;
            }
            prevKey = key;
        }
        // This test comes after the heading, so a group whose lines are all left out still shows
        // its heading and counts as a group for the grand total.
        if (!isListedLine(l))
            continue;
        f.AppendReportRow(lineCells(report, l));
        // The totals add the amounts as shown (an amount without a value adds nothing).
        const Money c = l.cr.value_or(Money()), d = l.dr.value_or(Money());
        groupCr += c;
        groupDr += d;
        grandCr += c;
        grandDr += d;
        ++groupLines;
        ++listed;
    }
    // Within the loop a group is closed when the next one begins, so the last group gets its total
    // here.
    if (layout.grouped && groupLines >= 2)
        totalRow(QStringLiteral("TOTAL"), groupCr, groupDr, false);
    // A grouped report needs a second heading for a grand total, the ungrouped one a second listed
    // line.
    if (layout.grouped ? groups > 1 : listed >= 2) {
        f.AppendReportRow();
        totalRow(QStringLiteral("GRAND TOTAL"), grandCr, grandDr, true);
    }
    return std::move(f).FinishReportGrid({layout.fixedCols, layout.fixedCols});
}

picklists::OptionList voucherTypesOffered(db::Connection &cnn, const Date &from, const Date &to)
{
    picklists::OptionList list;
    list.visible = true;
    // DISTINCT is in an inner query so that the outer one can sort by expressions that are not in
    // its select list. The joins and the period are those of readVoucherLines, so a type is
    // offered only if it has a line in the period; one whose row is gone is offered by its number.
    auto rs = cnn.query(QStringLiteral("SELECT * FROM (SELECT DISTINCT v.Vchtype AS Vchtype, t.Sno AS Sno, "
                                       "t.Vchname AS Vchname FROM Voucher v INNER JOIN Voucherdetail d ON d.Mno = v.Mno "
                                       "LEFT JOIN Vchtype t ON t.Sno = v.Vchtype WHERE v.Mdate BETWEEN ? AND ?) x "
                                       "ORDER BY CASE WHEN Sno IS NULL THEN 0 ELSE 1 END, COALESCE(Vchname, ''), Vchtype"),
                        {from, to});
    while (rs.next())
        list.items << picklists::OptionItem{nameOrCode(rs.isNull(1) ? QString() : rs.text(2), rs.integer(0)),
                                            rs.integer(0)};
    return list;
}

picklists::OptionList voucherAccountsOffered(db::Connection &cnn, const Date &from, const Date &to)
{
    picklists::OptionList list;
    list.visible = true;
    // Takes the accounts from the detail lines, so one whose Party row is gone is still offered,
    // by its code. The cash account, code 1, is left out.
    auto rs = cnn.query(QStringLiteral("SELECT * FROM (SELECT DISTINCT d.Pcode AS Pcode, p.Pname AS Pname FROM Voucher v "
                                       "INNER JOIN Voucherdetail d ON d.Mno = v.Mno "
                                       "LEFT JOIN Party p ON p.Pcode = d.Pcode "
                                       "WHERE v.Mdate BETWEEN ? AND ? AND d.Pcode <> 1) x "
                                       "ORDER BY COALESCE(Pname, ''), Pcode"),
                        {from, to});
    while (rs.next())
        list.items << picklists::OptionItem{nameOrCode(rs.text(1), rs.integer(0)), rs.integer(0)};
    return list;
}

// ---- Account summary ----

AccountSummaryData readAccountSummary(db::Connection &cnn, const QList<qint64> &accounts, const Date &from,
                                      const Date &to, qint64 cashGroup)
{
    AccountSummaryData out;
    const picklists::InList in = picklists::inValues(db::Params(accounts.begin(), accounts.end()));
    db::ReadSnapshot moment(cnn); // the openings and the days of one moment
    // The account codes come before the dates, as the question marks do in the query that uses
    // these values.
    db::Params params = in.params;
    params.push_back(from);
    params.push_back(to);
    // The cash group's accounts show their debits as credits and their credits as debits.
    auto exchanged = [cashGroup](qint64 group) { return cashGroup != 0 && group == cashGroup; };
    // The chosen accounts (by name, code), then their lines summed per day, found by
    // account and date, put in the accounts' order here.
    struct Account {
        qint64 pcode;
        QString name;
        bool cash;
    };
    std::vector<Account> chosen;
    // This map answers two questions: its value tells whether an account's sides are exchanged,
    // and the presence of a key tells that the account was chosen and has a Party row.
    QHash<qint64, bool> cash;
    auto as = cnn.query(QStringLiteral("SELECT Pcode, Pname, Acctype FROM Party WHERE Pcode ") + in.sql, in.params);
    while (as.next()) {
        chosen.push_back({as.integer(0), as.text(1), exchanged(as.integer(2))});
        cash.insert(as.integer(0), chosen.back().cash);
    }
    std::sort(chosen.begin(), chosen.end(), [](const Account &a, const Account &b) {
        return a.name != b.name ? a.name < b.name : a.pcode < b.pcode;
    });
    // A few accounts: their lines summed per day by the database, found by account and
    // date. Many: the period's lines read once and summed here (looking each account up
    // by the index would visit nearly every line of the period one by one).
    QHash<qint64, std::vector<AccountDay>> days;
    // Adds a line to the account's last day or starts a new day, so the lines of one account must
    // arrive with equal dates together. One query gives a single row per day and the other is
    // sorted by date. For an account of the cash group, a debit of 800 and a credit of 300 are
    // stored as 800 Cr and 300 Dr.
    auto add = [&](qint64 pcode, const Date &mdate, Money debit, Money credit) {
        const bool x = cash.value(pcode, false);
        std::vector<AccountDay> &list = days[pcode];
        if (list.empty() || list.back().mdate != mdate)
            list.push_back({pcode, QString(), mdate, Money(), Money()});
        list.back().cr += x ? debit : credit;
        list.back().dr += x ? credit : debit;
    };
    // Both ways have to give the same days. With 50 codes the database still does the sums; with
    // 51 the whole period is read.
    if (accounts.size() <= 50) {
        auto ds = cnn.query(QStringLiteral("SELECT v.Pcode, v.Mdate, SUM(v.Dramount), SUM(v.Cramount) FROM Voucherdetail v "
                                           "WHERE v.Pcode ") +
                                in.sql + QStringLiteral(" AND v.Mdate BETWEEN ? AND ? GROUP BY v.Pcode, v.Mdate"),
                            params);
        while (ds.next())
            add(ds.integer(0), ds.date(1), ds.money(2), ds.money(3));
    } else {
        auto ls = cnn.query(QStringLiteral("SELECT v.Pcode, v.Mdate, v.Dramount, v.Cramount FROM Voucherdetail v "
                                           "WHERE v.Mdate BETWEEN ? AND ? ORDER BY v.Mdate"),
                            {from, to});
        while (ls.next()) {
            const qint64 pcode = ls.integer(0);
            if (cash.contains(pcode))
                add(pcode, ls.date(1), ls.money(2), ls.money(3));
        }
    }
    // Going through chosen gives the result its order, since a QHash has none. It also drops a
    // code without a Party row, whose lines the grouped query may have returned.
    for (const Account &a : chosen) {
        auto it = days.find(a.pcode);
        if (it == days.end())
            continue;
        // The grouped query promises no order, and the running balance is wrong unless the days
        // follow one another by date.
        std::sort(it->begin(), it->end(), [](const AccountDay &x, const AccountDay &y) { return x.mdate < y.mdate; });
        for (AccountDay &d : *it) {
            d.account = a.name;
            out.days.push_back(std::move(d));
        }
    }
    // The opening takes the lines strictly before the first day, because that day's own lines are
    // already in days and would count twice. The sides are exchanged as they are for the days, so
    // the balance carries on without a break.
    db::Params op = in.params;
    op.push_back(from);
    auto os = cnn.query(QStringLiteral("SELECT v.Pcode, SUM(v.Dramount), SUM(v.Cramount) FROM Voucherdetail v "
                                       "WHERE v.Pcode ") +
                            in.sql + QStringLiteral(" AND v.Mdate < ? GROUP BY v.Pcode"),
                        op);
    while (os.next()) {
        const qint64 pcode = os.integer(0);
        const Money debit = os.money(1), credit = os.money(2);
        const bool x = cash.value(pcode, false);
        out.openings.insert(pcode, {x ? debit : credit, x ? credit : debit});
    }
    return out;
}

// Carries a running balance through the days of each account. An opening of 500 Cr and 200 Dr
// stands at 300 on the Cr side; a day with 100 Cr and 50 Dr closes at 350 Cr, and the next day
// shown opens with that figure.
output::ReportList buildAccountSummary(const AccountSummaryData &data, const RecordStep &recordStep)
{
    output::ReportFrame f;
    f.SetUpReportGrid({{QStringLiteral("DATE / ACCOUNT NAME"), 4500, 1, 1, 0},
                       {QStringLiteral("OPENING"), 2500, 7, 7, 0},
                       {QStringLiteral("CR AMOUNT"), 2000, 7, 7, 0},
                       {QStringLiteral("DR AMOUNT"), 2000, 7, 7, 0},
                       {QStringLiteral("CLOSING"), 2500, 7, 7, 0}});
    // Tells whether an account has been started. The starting value of prev could not do so, since
    // 0 may also be a code.
    bool open = false;
    qint64 prev = 0;
    int dayRows = 0;
    Money runCr, runDr, periodCr, periodDr;
    QString opening;
    // Reads the sums of the account just finished, so it has to run before they are reset for the
    // next one. After a single day it writes nothing, because that row already shows the same
    // opening, amounts and closing.
    auto summary = [&] {
        if (dayRows <= 1)
            return;
        const int r = f.AppendReportRow();
        f.setCell(r, 0, QStringLiteral("ACCOUNT SUMMARY"));
        f.setCell(r, 1, opening);
        f.setCell(r, 2, periodCr.toString());
        f.setCell(r, 3, periodDr.toString());
        f.setCell(r, 4, balance(runDr, runCr));
        f.MarkSubTotalRow(r);
    };
    for (const AccountDay &d : data.days) {
        if (recordStep)
            recordStep(); // the progress, before the record is handled
        if (d.cr.isZero() && d.dr.isZero())
            continue; // a day of nothing shows no row and opens no account
        if (!open || d.pcode != prev) {
            summary();
            if (dayRows >= 1)
                f.AppendReportRow();
            const int h = f.AppendReportRow();
            f.setCell(h, 0, nameOrCode(d.account, d.pcode));
            f.MarkGroupHeadingCell(h);
            dayRows = 0;
            periodCr = periodDr = Money();
            // Each side of the opening counts from 0: a side below 0 is taken as 0.
            const AccountOpening o = data.openings.value(d.pcode);
            runCr = o.cr > Money() ? o.cr : Money();
            runDr = o.dr > Money() ? o.dr : Money();
            opening = balance(runDr, runCr);
            open = true;
        }
        prev = d.pcode;
        // The opening is turned into text before the day's amounts are added and the closing
        // after, so the additions have to stay between the two.
        QStringList cells{longDate(d.mdate, true), balance(runDr, runCr), d.cr.toString(), d.dr.toString()};
        runCr += d.cr;
        runDr += d.dr;
        periodCr += d.cr;
        periodDr += d.dr;
        cells << balance(runDr, runCr);
        f.AppendReportRow(std::move(cells));
        ++dayRows;
    }
    // No later account follows to close the last one, so its summary is written here. With no days
    // at all, dayRows is 0 and nothing is added.
    summary();
    return std::move(f).FinishReportGrid({1, 1});
}

picklists::OptionList accountSummaryAccounts(db::Connection &cnn, const Date &from, const Date &to)
{
    picklists::OptionList list;
    list.visible = true;
    // EXISTS gives an account once, however many lines it has in the period. The list starts from
    // Party, as readAccountSummary does, so an account whose row is gone is not offered.
    auto rs = cnn.query(QStringLiteral("SELECT p.Pcode, p.Pname FROM Party p WHERE p.Pcode <> 1 AND EXISTS "
                                       "(SELECT 1 FROM Voucherdetail v WHERE v.Pcode = p.Pcode AND v.Mdate BETWEEN ? AND ?) "
                                       "ORDER BY COALESCE(p.Pname, ''), p.Pcode"),
                        {from, to});
    while (rs.next())
        list.items << picklists::OptionItem{nameOrCode(rs.text(1), rs.integer(0)), rs.integer(0)};
    return list;
}

} // namespace raridi::registers
