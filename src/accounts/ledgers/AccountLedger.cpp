/*
 * Reads an account's voucher lines, turns them into a ledger statement and shows it in a grid or
 * hands it to a print as tables. The lines are fetched, sorted, rid of duplicates and given their
 * references first; the statement is then built from them without further reading, apart from the
 * account's mode context, which is queried in between. What differs between student, party and
 * employee ledgers sits in one member table that the steps consult: column order, sorting, the
 * side of a zero balance, the wait window. The statement keeps its heading apart from its rows, so
 * a row's grid number is its index plus one. The rest reads the particulars shown beside a ledger
 * and resolves voucher sources to references, adjustments through their money receipts.
 */
#include "accounts/ledgers/AccountLedger.h"

#include "accounts/PaymentModes.h"
#include "common/AppState.h"
#include "common/VoucherRef.h"
#include "db/Connection.h"
#include "masters/RowReading.h"
#include "output/GroupedList.h"
#include "picklists/Criteria.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace raridi::accounts {

namespace {

const int kWidths[6] = {1300, 1500, 4500, 1600, 1600, 2000};
const int kAlign[6] = {1, 1, 1, 7, 7, 7}; // left / right, centred vertically

// Blanks around the source are ignored, but the prefix must be in capitals.
bool isOpeningBalance(const QString &source)
{
    return source.trimmed().startsWith(QLatin1String("OPBAL"));
}

// The row count includes the heading row, so a caller passes its body rows plus one. The heading
// is written while no row is fixed, and row 0 becomes the fixed one at the end.
void layoutGrid(ui::FlexGrid &grid, const QStringList &headings, int rows)
{
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(rows);
    grid.setCols(6);
    for (int c = 0; c < 6; ++c) {
        grid.setTextMatrix(0, c, headings.value(c));
        grid.setColWidth(c, kWidths[c]);
        grid.setColAlignment(c, kAlign[c]);
        grid.setColAlignmentFixed(c, 1);
    }
    grid.setFixedCols(0);
    grid.setFixedRows(1);
}

// Lays the grid out with one body row and then cuts it back to the heading alone.
void setupEmpty(ui::FlexGrid &grid, const QStringList &headings)
{
    layoutGrid(grid, headings, 2);
    grid.setRows(1);
}

} // namespace

const LedgerMember &ledgerMember(LedgerKind kind)
{
    // Indexed by the number of the kind, so the rows must stand in the order of the enum's values.
    static const LedgerMember members[3] = {
        {LedgerKind::Student, QStringLiteral("BILL/VCH NO."), false, true, ZeroSide::Cr, false, true, true},
        {LedgerKind::Party, QStringLiteral("REF NO"), true, false, ZeroSide::Dr, true, false, true},
        {LedgerKind::Employee, QStringLiteral("REF NO"), true, false, ZeroSide::Cr, false, false, false},
    };
    return members[int(kind)];
}

// The two amount headings follow creditFirst, as do the cells in buildLedgerStatement; the two
// must change together or amounts would stand under the wrong heading.
QStringList ledgerHeadings(LedgerKind kind)
{
    const LedgerMember &m = ledgerMember(kind);
    const QString dr = QStringLiteral("DR AMOUNT");
    const QString cr = QStringLiteral("CR AMOUNT");
    return {QStringLiteral("DATE"), m.referenceHeading, QStringLiteral("PARTICULARS"), m.creditFirst ? cr : dr,
            m.creditFirst ? dr : cr, QStringLiteral("BALANCE")};
}

// Debit stands first here. The employee grid starts with these headings and gets those of
// ledgerHeadings, credit first, once a statement is shown.
QStringList loadLayoutHeadings()
{
    return {QStringLiteral("DATE"), QStringLiteral("REF NO"), QStringLiteral("PARTICULARS"), QStringLiteral("DR AMOUNT"),
            QStringLiteral("CR AMOUNT"), QStringLiteral("BALANCE")};
}

// Takes plain digits with blanks around them: " 007 " gives 7, while "", "-5", "1.0" and a number
// too large for 64 bits give nothing. Callers treat nothing as "no account" and run no query for
// it.
std::optional<qint64> ledgerAccountCode(const QString &codeText)
{
    const QString t = codeText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Text that names no account gives an empty list, not an error; a failing query throws through to
// the caller.
std::vector<LedgerLine> readLedgerLines(db::Connection &cnn, const QString &codeText, LedgerKind kind)
{
    std::vector<LedgerLine> lines;
    const auto code = ledgerAccountCode(codeText);
    if (!code)
        return lines;
    const LedgerMember &m = ledgerMember(kind);
    // One statement: the lines by the account's index, the voucher found by its number
    // without regard to case (the index on upper(Mno)); then the adjustments' receipts
    // in one more. The lines are put in order here: an ORDER BY would have the engine
    // sort the whole rows, where the account's index gives them by date only.
    const QString sql = QStringLiteral("SELECT ") + ledgerLineColumns(QStringLiteral("D"))
        + QStringLiteral(", V.Mno AS VchMno, V.Mop, V.Mopno FROM Voucherdetail D "
                         "LEFT JOIN Voucher V ON upper(V.Mno) = upper(D.Mno) WHERE D.Pcode = ?");
    auto rs = cnn.query(sql, {*code});
    // The voucher's columns follow those of the line, so this is the index of V.Mno. It holds as
    // long as ledgerLineColumns and its count agree.
    constexpr int v = kLedgerLineColumnCount;
    std::vector<LedgerLine> read;
    read.reserve(size_t(rs.rowCount()));
    while (rs.next()) {
        LedgerLine l = ledgerLineFromRow(rs);
        // The left join leaves the number null where no voucher matches; modeText words such a
        // line as cash.
        l.hasVoucher = !rs.isNull(v);
        masters::readFieldsFrom(rs, v + 1, l.mop, l.mopNo);
        read.push_back(std::move(l));
    }
    // The member's order: by date, then (students) by credit, then as added; a line met
    // by several vouchers of its number once.
    std::vector<int> order(read.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Sorts indexes instead of the lines themselves. The last comparison, by position read, leaves
    // no two entries equal, so the result is the same on each run although std::sort is not
    // stable.
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        const LedgerLine &a = read[size_t(x)];
        const LedgerLine &b = read[size_t(y)];
        if (a.date != b.date)
            return a.date < b.date;
        if (m.sortByCredit && a.credit != b.credit)
            return a.credit < b.credit;
        if (a.lineNo != b.lineNo)
            return a.lineNo < b.lineNo;
        return x < y;
    });
    lines.reserve(read.size());
    for (int i : order) {
        // Copies of a line made by the join agree in date, credit and line number, so they stand
        // next to each other and comparing with the last line kept is enough. The copy read first
        // stays.
        if (!lines.empty() && lines.back().lineNo == read[size_t(i)].lineNo)
            continue;
        lines.push_back(std::move(read[size_t(i)]));
    }
    // The numbers are gathered first so that one lookup serves all adjustment lines, instead of
    // one per line.
    QStringList fromNos;
    for (const LedgerLine &l : lines)
        if (isAdjustmentSource(l.source.trimmed()))
            fromNos << adjustmentFromNo(l.source);
    const QHash<QString, qint64> receipts = adjustmentReceipts(cnn, fromNos);
    QHash<QString, QString> known; // the reference of each other source, worked out once
    for (LedgerLine &l : lines) {
        const QString trimmed = l.source.trimmed();
        if (isAdjustmentSource(trimmed)) {
            // The -1 stands for "no receipt found"; the reference then ends after its "::".
            l.reference = ledgerDisplayReference(trimmed, receipts.value(adjustmentFromNo(l.source), -1), cnn);
            continue;
        }
        auto it = known.constFind(trimmed);
        if (it == known.constEnd())
            it = known.insert(trimmed, common::SourceToVoucherRef(trimmed, cnn));
        l.reference = it.value();
    }
    // Comes last, when the order is settled and the duplicates are gone, since a running balance
    // depends on both.
    runBalances(lines);
    return lines;
}

// Gathers what the wording of payment modes needs to know of the account: whether it is the cash
// account, which is the one with code 1, and whether it belongs to the bank group.
ModeContext modeContext(db::Connection &cnn, const QString &codeText, LedgerKind kind)
{
    ModeContext ctx;
    const auto code = ledgerAccountCode(codeText);
    ctx.cashAccount = code && *code == 1;
    // The employee wording passes a fixed false for the bank side, so the query is spared.
    if (kind == LedgerKind::Employee || !code)
        return ctx;
    qint64 bankGroup = 0;
    qint64 group = 0;
    // Both values come as subqueries of one row, so a missing setting or party leaves a null in
    // its place and does not lose the other value.
    auto rs = cnn.query(QStringLiteral("SELECT (SELECT Bankaccno FROM Raridi LIMIT 1), "
                                       "(SELECT Acctype FROM Party WHERE Pcode = ?)"),
                        {*code});
    if (rs.next()) {
        bankGroup = rs.integer(0);
        group = rs.integer(1);
    }
    // An account without a group is never a bank account, whatever the setting holds.
    ctx.bankSide = bankGroup > 0 && group == bankGroup;
    return ctx;
}

namespace {

// The words of a mode for one family: "<verb> BY <MODE>" and, for numbered modes,
// " (NO-" with or without a blank, the number in capitals and " )".
QString modeText(const LedgerLine &line, const QString &verb, bool tightCheque)
{
    if (!line.hasVoucher)
        return verb + QStringLiteral(" BY CASH");
    // A mode must be a single capital letter known to paymentModeName; a voucher with any other
    // mode gives an empty text, not a cash one.
    const QString code = line.mop;
    if (code.size() != 1 || code != code.toUpper())
        return {};
    const QString mode = paymentModeName(code);
    if (mode.isEmpty())
        return {};
    // Cash has no number, so the bracket is left out.
    if (code == QLatin1String("C"))
        return verb + QStringLiteral(" BY ") + mode;
    // With the number "ab12" the tight form ends in "(NO-AB12 )" and the other in "(NO- AB12 )".
    // Just mode H on the withdraw and receipt side takes the tight one.
    const bool tight = tightCheque && code == QLatin1String("H");
    return verb + QStringLiteral(" BY ") + mode + (tight ? QStringLiteral(" (NO-") : QStringLiteral(" (NO- "))
        + line.mopNo.toUpper() + QStringLiteral(" )");
}

} // namespace

QString DepositPaymentModeText(const LedgerLine &line, bool bankSide)
{
    return modeText(line, bankSide ? QStringLiteral("DEPOSIT") : QStringLiteral("PAYMENT"), false);
}

QString WithdrawReceiptModeText(const LedgerLine &line, bool bankSide)
{
    return modeText(line, bankSide ? QStringLiteral("WITHDRAW") : QStringLiteral("RECEIPT"), true);
}

// Chooses the words of the particulars column. The cases are tried in order and the first that
// applies wins; a line with none of them gets an empty text.
QString ledgerParticulars(LedgerKind kind, const LedgerLine &line, const ModeContext &ctx)
{
    switch (kind) {
    case LedgerKind::Student:
        return line.remarks.toUpper();
    case LedgerKind::Party:
        // A party's remarks go before everything else, then the invoice, and the payment mode is
        // worked out only when neither is there.
        if (!line.remarks.isEmpty())
            return line.remarks.toUpper();
        if (line.purchase)
            return QStringLiteral("PURCHASE BY INVOICE ") + line.voucherNo.toUpper();
        if (line.sale)
            return QStringLiteral("SALE BY INVOICE ") + line.voucherNo.toUpper();
        // The cash account sees a movement from the other side. A debit without a voucher reads
        // "PAYMENT BY CASH" on an ordinary account but "RECEIPT BY CASH" on account 1, and credits
        // the reverse; on an account of the bank group the words are DEPOSIT and WITHDRAW.
        if (line.debit.paise() > 0)
            return ctx.cashAccount ? WithdrawReceiptModeText(line, ctx.bankSide) : DepositPaymentModeText(line, ctx.bankSide);
        if (line.credit.paise() > 0)
            return ctx.cashAccount ? DepositPaymentModeText(line, ctx.bankSide) : WithdrawReceiptModeText(line, ctx.bankSide);
        return {};
    case LedgerKind::Employee:
        // A debit is worded by its mode even when it has remarks; remarks count for credits alone
        // and, unlike the other two kinds, keep their case.
        if (line.debit.paise() > 0)
            return DepositPaymentModeText(line, false);
        if (line.credit.paise() > 0 && !line.remarks.isEmpty())
            return line.remarks;
        if (line.credit.paise() > 0)
            return WithdrawReceiptModeText(line, false);
        return {};
    }
    return {};
}

// Works from the lines and the context alone, without the database. An empty input gives a single
// blank row, so a statement has at least one row; showLedgerStatement relies on that.
LedgerStatement buildLedgerStatement(LedgerKind kind, const std::vector<LedgerLine> &input, const ModeContext &ctx)
{
    const LedgerMember &m = ledgerMember(kind);
    LedgerStatement st;
    st.headings = ledgerHeadings(kind);
    // The party's opening-balance line stands first, and the balance runs in the order
    // shown (the lines themselves stay as they are: only their order is kept).
    std::vector<const LedgerLine *> order;
    order.reserve(input.size());
    for (const LedgerLine &l : input)
        order.push_back(&l);
    // The partition is stable, so the lines behind the opening balance keep the order they were
    // read in.
    if (m.openingBalanceFirst)
        std::stable_partition(order.begin(), order.end(), [](const LedgerLine *l) { return isOpeningBalance(l->source); });
    st.rows.reserve(order.size() + 3);
    Money running;
    // The texts of amounts and dates are written once and shared by the rows that show them.
    output::AmountTexts amounts;
    Date day;
    QString dayText;
    bool anyDay = false;
    for (const LedgerLine *l : order) {
        // A null amount shows as an empty cell, which keeps it apart from a stored zero.
        const QString dr = l->debitNull ? QString() : amounts(l->debit);
        const QString cr = l->creditNull ? QString() : amounts(l->credit);
        // The flag is needed for the first line: its date might equal that of a default Date, and
        // the text would then stay empty.
        if (!anyDay || l->date != day) {
            day = l->date;
            dayText = day.toString();
            anyDay = true;
        }
        st.debitTotal = st.debitTotal + l->debit;
        st.creditTotal = st.creditTotal + l->credit;
        // Debit minus credit, run afresh in the order shown: a debit of 500 and then a credit of
        // 200 leave 500 and then 300 on the debit side. At zero the member's zeroSide decides the
        // side named.
        running = running + l->debit - l->credit;
        st.rows.push_back({dayText, l->reference, ledgerParticulars(kind, *l, ctx), m.creditFirst ? cr : dr,
                           m.creditFirst ? dr : cr, balanceText(running, m.zeroSide)});
        ++st.lineCount;
    }
    const QStringList blank(6);
    st.rows.push_back(blank);
    // A single line is its own total, so the summary appears from two lines on.
    if (st.lineCount > 1) {
        const QString drTotal = st.debitTotal.toString();
        const QString crTotal = st.creditTotal.toString();
        st.rows.push_back({QString(), QString(), QStringLiteral("ACCOUNT SUMMARRY"), m.creditFirst ? crTotal : drTotal,
                           m.creditFirst ? drTotal : crTotal, balanceText(st.debitTotal, st.creditTotal, m.zeroSide)});
        // Taken after the summary is added, so the size is its grid number: three lines, a blank
        // and the summary make 5, which is index 4 in rows. Taking it earlier would mark the blank
        // row.
        st.summaryRow = int(st.rows.size()); // grid rows count from the heading row
        st.rows.push_back(blank);
    }
    return st;
}

// The callback, which may be empty, runs once the lines are in and before the mode context is
// queried; FillLedger moves its progress bar there. Exceptions of either read pass through.
LedgerStatement readLedgerStatement(db::Connection &cnn, LedgerKind kind, const QString &codeText,
                                    const std::function<void()> &linesRead)
{
    const std::vector<LedgerLine> lines = readLedgerLines(cnn, codeText, kind);
    if (linesRead)
        linesRead();
    return buildLedgerStatement(kind, lines, modeContext(cnn, codeText, kind));
}

// Splits a finished statement into the print's two tables. The amounts go into fixed debit and
// credit columns, whichever of them the window shows first.
QList<report::DataTable> ledgerPrintTables(LedgerKind kind, const LedgerStatement &st, qint64 account)
{
    const LedgerMember &m = ledgerMember(kind);
    // The statement's cells in its member's column order: date, reference, particulars,
    // the two amounts (credit first for the party and employee members), balance.
    const int dr = m.creditFirst ? 4 : 3;
    const int cr = m.creditFirst ? 3 : 4;
    report::DataTable lines({QStringLiteral("Pcode"), QStringLiteral("Lineno"), QStringLiteral("Mdate"),
                             QStringLiteral("Refno"), QStringLiteral("Particulars"), QStringLiteral("Dramount"),
                             QStringLiteral("Cramount"), QStringLiteral("Balance")},
                            {});
    lines.name = QStringLiteral("Ledger");
    lines.rows.reserve(st.lineCount);
    // The account's lines are the first lineCount rows; the blank rows and the summary behind them
    // are not printed as lines.
    for (int i = 0; i < st.lineCount && i < int(st.rows.size()); ++i) {
        const QStringList &r = st.rows[size_t(i)];
        lines.rows.append({account, i + 1, r.value(0), r.value(1), r.value(2), r.value(dr), r.value(cr), r.value(5)});
    }
    report::DataTable summary({QStringLiteral("Drtotal"), QStringLiteral("Crtotal"), QStringLiteral("Closing")}, {});
    summary.name = QStringLiteral("Ledgersummary");
    // A statement of fewer than two lines has no summary row, and the second table then stays
    // without rows.
    if (st.summaryRow > 0 && st.summaryRow <= int(st.rows.size())) {
        const QStringList &r = st.rows[size_t(st.summaryRow - 1)]; // grid rows count from the heading row
        summary.rows.append({r.value(dr), r.value(cr), r.value(5)});
    }
    return {lines, summary};
}

// Gives exactly one row in a layout shared by the three kinds. Columns that a kind does not fill
// stay null, and an account without a record gives a row with just its code.
report::DataTable ledgerAccountTable(db::Connection &cnn, LedgerKind kind, qint64 account)
{
    const QStringList columns = {QStringLiteral("Pcode"),      QStringLiteral("Name"),       QStringLiteral("Fathername"),
                                 QStringLiteral("Registrationno"), QStringLiteral("Rollno"), QStringLiteral("Class"),
                                 QStringLiteral("Section"),    QStringLiteral("Address1"),   QStringLiteral("City"),
                                 QStringLiteral("Empcode"),    QStringLiteral("Department"), QStringLiteral("Designation")};
    report::DataTable t(columns, {});
    t.name = QStringLiteral("Ledgeraccount");
    QVariantList row(columns.size());
    row[0] = account;
    // Each member's columns in the table's order, from its own rows.
    QString sql;
    // The table column for each column selected, in the same order: a party's third column, City,
    // goes to 8. A change to a SELECT needs the same change here.
    QList<int> into;
    switch (kind) {
    case LedgerKind::Student:
        sql = QStringLiteral("SELECT A.Studentname, A.Fathername, A.Registrationno, A.Rollno, C.Class, S.[Section] "
                             "FROM Admission A LEFT JOIN Class C ON C.Classcode = A.Classcode "
                             "LEFT JOIN [Section] S ON S.Sectioncode = A.Sectioncode "
                             "WHERE A.Pcode = ? ORDER BY A.Admissionno");
        into = {1, 2, 3, 4, 5, 6};
        break;
    case LedgerKind::Party:
        sql = QStringLiteral("SELECT Pname, Address1, City FROM Party WHERE Pcode = ?");
        into = {1, 7, 8};
        break;
    case LedgerKind::Employee:
        sql = QStringLiteral("SELECT E.Empname, E.Fathername, E.Empcode, D.Department, G.Designation FROM Empmaster E "
                             "LEFT JOIN Department D ON D.Departmentno = E.Department "
                             "LEFT JOIN Designation G ON G.Designationno = E.Designation "
                             "WHERE E.Pcode = ? ORDER BY E.Empno");
        into = {1, 2, 9, 10, 11};
        break;
    }
    auto rs = cnn.query(sql, {account});
    // Where several records share the account, the first in the query's order is taken, which is
    // the lowest admission or employee number.
    if (rs.next())
        for (int i = 0; i < into.size(); ++i)
            row[into.at(i)] = rs.value(i);
    t.rows.append(row);
    return t;
}

QColor ledgerSummaryBackColor() { return QColor(255, 255, 0); }
QColor ledgerSummaryForeColor() { return QColor(255, 0, 0); }

void SetupStudentLedgerGrid(ui::FlexGrid &grid) { setupEmpty(grid, ledgerHeadings(LedgerKind::Student)); }
void SetupMultiStudentLedgerGrid(ui::FlexGrid &grid) { setupEmpty(grid, ledgerHeadings(LedgerKind::Student)); }
void SetupEmployeeLedgerGrid(ui::FlexGrid &grid) { setupEmpty(grid, loadLayoutHeadings()); }

// Replaces the whole content of the grid. The current cell is noted before the layout clears it,
// and the redraw state found is put back at the end, so a caller that had switched redrawing off
// keeps it off.
void showLedgerStatement(ui::FlexGrid &grid, LedgerKind kind, const LedgerStatement &st)
{
    const LedgerMember &m = ledgerMember(kind);
    const int keepRow = grid.Row();
    const int keepCol = grid.Col();
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    layoutGrid(grid, st.headings, int(st.rows.size()) + 1);
    grid.setProperty(kSummaryRowProperty, st.summaryRow);
    // The rows go over whole; the summary row takes its colours as the row's own.
    grid.setRowTexts(1, QList<QStringList>(st.rows.begin(), st.rows.end()));
    if (st.summaryRow > 0)
        grid.setRowColors(st.summaryRow, ledgerSummaryForeColor(), ledgerSummaryBackColor());
    if (m.currentCellOnFirstLine)
        grid.setCurrentCell(1, 2);
    else
        grid.setCurrentCell(qBound(1, keepRow, grid.Rows() - 1), qBound(0, keepCol, 5));
    grid.setRedraw(redraw);
}

QString ledgerReadFailure(const QString &reason)
{
    return QStringLiteral("Ledger Cannot Be Read: ") + reason + QStringLiteral(" ???");
}

// Reads and shows a ledger, and returns false after telling the user when the read failed. The
// grid is refilled in both cases, so the lines of the account shown before never stay under a new
// code.
bool FillLedger(LedgerKind kind, const QString &codeText, ui::FlexGrid &grid, db::Connection &cnn)
{
    const LedgerMember &m = ledgerMember(kind);
    // The wait window never takes the focus from where the clerk is.
    QPointer<QWidget> focus = QApplication::focusWidget();
    std::unique_ptr<picklists::ProgressWindow> progress;
    if (m.showProgress) {
        progress = std::make_unique<picklists::ProgressWindow>(QString(), grid.window());
        if (QWidget *pw = progress->window()) {
            // The window is hidden first so that the attribute is set by the time it is shown
            // again.
            pw->hide();
            pw->setAttribute(Qt::WA_ShowWithoutActivating);
            pw->show();
        }
        progress->setValue(25);
    }
    LedgerStatement st;
    QString failure;
    try {
        // Called within this statement, so the reference to the local progress pointer stays
        // valid.
        st = readLedgerStatement(cnn, kind, codeText, [&progress] {
            if (progress)
                progress->setValue(60);
        });
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (progress)
        progress->setValue(90);
    if (!failure.isEmpty()) {
        // A failed read still leaves a proper empty ledger: the kind's headings and the one blank
        // row that placing the current cell needs.
        st = LedgerStatement{};
        st.headings = ledgerHeadings(kind);
        st.rows.push_back(QStringList(6));
    }
    showLedgerStatement(grid, kind, st);
    // Closed before the focus is given back and before any message, so that the wait window covers
    // neither.
    progress.reset();
    if (focus && m.showProgress) {
        // The wait window came and went: the clerk's window is active again, its control
        // focused.
        focus->window()->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    if (!failure.isEmpty()) {
        ui::Msg::error(ledgerReadFailure(failure));
        return false;
    }
    return true;
}

bool FillStudentLedger(const QString &codeText, ui::FlexGrid &grid)
{
    return FillLedger(LedgerKind::Student, codeText, grid, common::Cnn());
}

bool FillPartyLedger(const QString &codeText, ui::FlexGrid &grid)
{
    return FillLedger(LedgerKind::Party, codeText, grid, common::Cnn());
}

bool FillEmployeeLedger(const QString &codeText, ui::FlexGrid &grid)
{
    return FillLedger(LedgerKind::Employee, codeText, grid, common::Cnn());
}

// ---- particulars ------------------------------------------------------------------

namespace {

// The particulars of the account typed as `codeText` from the first record `sql` reads
// (its marks the account's code, then `more`), put in by `read`; found only where the
// text names an account and a record is read.
template <class Particulars, class Read>
Particulars readParticularsOf(db::Connection &cnn, const QString &codeText, const QString &sql, const db::Params &more,
                              Read read)
{
    Particulars p;
    const auto code = ledgerAccountCode(codeText);
    if (!code)
        return p;
    // The account's code is bound first, so the query must have its mark ahead of the others, as
    // the employee query has Pcode before Fromdate.
    db::Params params{*code};
    params.insert(params.end(), more.begin(), more.end());
    auto rs = cnn.query(sql, params);
    if (!rs.next())
        return p;
    p.found = true;
    read(rs, p);
    return p;
}

} // namespace

// The class and section are joined loosely, so a student without either is still found. With
// several admissions on the account the lowest admission number counts. The fields are read by
// position, in the order of the SELECT.
StudentParticulars readStudentParticulars(db::Connection &cnn, const QString &codeText)
{
    return readParticularsOf<StudentParticulars>(
        cnn, codeText,
        QStringLiteral("SELECT A.Studentname, A.Fathername, A.Registrationno, A.Rollno, C.Class, S.[Section], "
                       "A.Classcode, A.Sectioncode FROM Admission A "
                       "LEFT JOIN Class C ON C.Classcode = A.Classcode "
                       "LEFT JOIN [Section] S ON S.Sectioncode = A.Sectioncode "
                       "WHERE A.Pcode = ? ORDER BY A.Admissionno"),
        {}, [](const db::Recordset &rs, StudentParticulars &p) {
            masters::readFields(rs, p.studentName, p.fatherName, p.registrationNo, p.rollNo, p.className,
                                p.sectionName, p.classCode, p.sectionCode);
        });
}

// The group is joined strictly: a party whose Acctype matches no account group comes back as not
// found.
PartyParticulars readPartyParticulars(db::Connection &cnn, const QString &codeText)
{
    return readParticularsOf<PartyParticulars>(
        cnn, codeText,
        QStringLiteral("SELECT P.Address1, P.Address2, P.City, P.State, G.Groupname FROM Party P "
                       "INNER JOIN AccountGroup G ON P.Acctype = G.Groupno WHERE P.Pcode = ?"),
        {}, [](const db::Recordset &rs, PartyParticulars &p) {
            const QString a1 = rs.text(0);
            const QString a2 = rs.text(1);
            // The comma appears between two filled lines only; with one of them empty the other
            // stands alone.
            p.address = !a1.isEmpty() && !a2.isEmpty() ? a1 + QStringLiteral(", ") + a2 : (a1.isEmpty() ? a2 : a1);
            masters::readFieldsFrom(rs, 2, p.city, p.state, p.groupName);
        });
}

// Reads the status in force on the day asked for: with statuses from 1 April and 1 July, 15 May
// gives the April one. Of two from the same day the higher Sno wins. An employee without a status
// by that day is not found.
EmployeeParticulars readEmployeeParticulars(db::Connection &cnn, const QString &codeText, const Date &asOf)
{
    return readParticularsOf<EmployeeParticulars>(
        cnn, codeText,
        QStringLiteral("SELECT E.Fathername, D.Department, G.Designation FROM EmpStatus S "
                       "INNER JOIN Empmaster E ON E.Empno = S.Empno "
                       "LEFT JOIN Department D ON D.Departmentno = S.Department "
                       "LEFT JOIN Designation G ON G.Designationno = S.Designation "
                       "WHERE E.Pcode = ? AND S.Fromdate <= ? "
                       "ORDER BY S.Fromdate DESC, S.Sno DESC, E.Empno"),
        {asOf}, [](const db::Recordset &rs, EmployeeParticulars &p) {
            masters::readFields(rs, p.fatherName, p.department, p.designation);
        });
}

// Gives one reference per source, in the order of the input and with repeats kept, so a caller can
// match them by index. The first pass gathers the adjustments for a single lookup, the second
// writes the references.
QStringList ledgerDisplayReferences(db::Connection &cnn, const QStringList &sources)
{
    QStringList adjustments;
    QSet<QString> seen;
    for (const QString &source : sources) {
        const QString trimmed = source.trimmed();
        if (isAdjustmentSource(trimmed)) {
            const QString from = trimmed.mid(1);
            if (!from.isEmpty() && !seen.contains(from)) {
                seen.insert(from);
                adjustments << from;
            }
        }
    }
    const QHash<QString, qint64> receipts = adjustmentReceipts(cnn, adjustments);
    QStringList out;
    out.reserve(sources.size());
    // Remembers the references worked out so far, since each new source costs a call that may read
    // the database.
    QHash<QString, QString> known;
    for (const QString &source : sources) {
        const QString trimmed = source.trimmed();
        if (isAdjustmentSource(trimmed)) {
            const auto receipt = receipts.constFind(trimmed.mid(1));
            out << QLatin1String(common::DocKind::MoneyReceipt) + QLatin1String("::")
                       + (receipt == receipts.cend() ? QString() : QString::number(*receipt));
            continue;
        }
        auto it = known.constFind(trimmed);
        if (it == known.constEnd())
            it = known.insert(trimmed, common::SourceToVoucherRef(trimmed, cnn));
        out << it.value();
    }
    return out;
}

// Expects text already trimmed and looks at its first five characters, in any case: "smadj12" is
// an adjustment, "SMAD" is not.
bool isAdjustmentSource(const QString &trimmed)
{
    if (trimmed.size() < 5)
        return false;
    const QStringView head = QStringView(trimmed).left(5);
    // Most sources are told apart by their plain letters; any other letter is compared
    // as the case-blind comparison has it.
    bool plain = true;
    for (QChar c : head)
        plain = plain && c.unicode() < 0x80;
    if (plain) {
        // Clearing this bit makes a small letter a capital. No character but the letter itself,
        // small or capital, ends up as that capital, so the test lets nothing else through.
        const auto up = [&head](int i) { return char(head[i].unicode() & ~0x20); };
        return up(0) == 'S' && (up(1) == 'A' || up(1) == 'M' || up(1) == 'S') && up(2) == 'A' && up(3) == 'D' && up(4) == 'J';
    }
    // Reached when a letter lies outside ASCII; case folding can still match one, such as the long
    // s for "S".
    for (QLatin1StringView kind : {QLatin1StringView("SAADJ"), QLatin1StringView("SMADJ"), QLatin1StringView("SSADJ")})
        if (head.compare(kind, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Strips the blanks and drops the first letter, which leaves the number the money details carry: "
// SMADJ12 " gives "MADJ12". Text of one character or none gives an empty view. The result points
// into the source, which must outlive it.
QStringView adjustmentFromNoIn(QStringView source)
{
    // trim() in SQL takes blanks only, not other white space.
    qsizetype from = 0, to = source.size();
    while (from < to && source.at(from) == u' ')
        ++from;
    while (to > from && source.at(to - 1) == u' ')
        --to;
    return to - from > 1 ? source.sliced(from + 1, to - from - 1) : QStringView();
}

QString adjustmentFromNo(const QString &source)
{
    const QStringView fromNo = adjustmentFromNoIn(source);
    return fromNo.isEmpty() ? QString() : fromNo.toString();
}

// Fills in the receipts of the keys the caller has put in, with -1 meaning none found; it adds no
// keys. The keys are views, so the texts behind them must live through the call.
void findAdjustmentReceipts(db::Connection &cnn, QHash<QStringView, qint64> &receipts)
{
    if (receipts.isEmpty())
        return;
    // Past a few hundred texts one pass over the index costs less than a search for each.
    constexpr qsizetype kSearched = 1000;
    db::Recordset rs;
    if (receipts.size() > kSearched) {
        // The pass reads the index alone; the lowest of each text's items is kept below.
        rs = cnn.query(QStringLiteral("SELECT Fromno, Sno FROM Moneydetail WHERE Fromno IS NOT NULL AND Sno IS NOT NULL"));
    } else {
        db::Params texts;
        texts.reserve(size_t(receipts.size()));
        for (auto it = receipts.cbegin(); it != receipts.cend(); ++it)
            texts.emplace_back(it.key().toString());
        const picklists::InList in = picklists::inValues(texts);
        rs = cnn.query(QStringLiteral("SELECT Fromno, MIN(Sno) FROM Moneydetail WHERE Fromno ") + in.sql
                           + QStringLiteral(" GROUP BY Fromno"),
                       in.params);
    }
    while (rs.next()) {
        if (rs.isNull(1))
            continue;
        const auto it = receipts.find(QStringView(rs.text(0)));
        // The full pass also meets numbers nobody asked for; they are skipped here.
        if (it == receipts.end())
            continue;
        const qint64 receipt = rs.integer(1);
        // Keeps the lowest receipt in either case: 40 followed by 12 leaves 12. The grouped query
        // already gives the lowest, the full pass relies on this test.
        if (*it < 0 || receipt < *it)
            *it = receipt;
    }
}

// Repeated numbers fall together as keys. The result holds just those with a receipt, so callers
// must supply their own value for a missing one. The views point into fromNos, which outlives them
// here.
QHash<QString, qint64> adjustmentReceipts(db::Connection &cnn, const QStringList &fromNos)
{
    QHash<QStringView, qint64> found;
    found.reserve(fromNos.size());
    for (const QString &f : fromNos)
        found.insert(f, -1);
    findAdjustmentReceipts(cnn, found);
    QHash<QString, qint64> out;
    out.reserve(found.size());
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (*it >= 0)
            out.insert(it.key().toString(), *it);
    return out;
}

// The receipt matters for adjustments alone, and a negative one leaves the part after "::" empty.
// Other sources are resolved by SourceToVoucherRef.
QString ledgerDisplayReference(const QString &source, qint64 receipt, db::Connection &cnn)
{
    const QString trimmed = source.trimmed();
    if (isAdjustmentSource(trimmed)) {
        QString ref = QLatin1String(common::DocKind::MoneyReceipt) + QLatin1String("::");
        if (receipt >= 0)
            ref += QString::number(receipt);
        return ref;
    }
    return common::SourceToVoucherRef(trimmed, cnn);
}

} // namespace raridi::accounts
