/*
 * Compares the figures that a school's database keeps in more than one place and returns one line
 * of text for each disagreement. booksFaults runs the checks in turn against the connection it is
 * given: cash adds up the cash book in memory, while the others are SQL queries that select only
 * the rows that disagree, which collect reads through texts and labels with the rule's name. The
 * checks only read, and append to one shared list, so an empty result means that none of them
 * found a difference. Apart from this, a process-wide flag records that the books are to be left
 * unchecked; booksFaults does not look at it, so its caller has to ask.
 */
#include "support/BooksCheck.h"

#include "accounts/cashbooks/CashBook.h"

#include <map>
#include <string>

namespace raridi::test {

namespace {

std::string uncheckedWhy;
// Stays set until checkBooksAgain clears it, so it carries over from whoever set it to whatever
// runs next.
bool unchecked = false;

// A pupil's account: the account an admission names.
const char *const kPupilAccounts = "(SELECT a.Pcode FROM Admission a WHERE a.Pcode IS NOT NULL)";

// A line of a document's own posting, not an entered voucher's: voucher type 0, its Mno
// the reference ("OPBAL...") or "S" and the reference; a late fine's ("L" and the
// reference) debits and credits the pupil alike and is left out.
QString documentLine(const QString &v)
{
    // `v` is the alias that the surrounding query gives Voucherdetail. A line with Voucherno
    // "mfee12 " passes with Mno "MFEE12" or "SMFEE12", but not with "LMFEE12". A missing voucher
    // type counts as 0, while a NULL Mno makes both comparisons NULL and drops the line. The outer
    // brackets let the text be joined to other conditions with AND.
    return QStringLiteral("(COALESCE(%1.Vchtype, 0) = 0 AND (upper(trim(%1.Mno)) = 'S' || upper(trim(%1.Voucherno)) "
                          "OR upper(trim(%1.Mno)) = upper(trim(%1.Voucherno))))")
        .arg(v);
}

// The one text column of the rows of `sql`.
QStringList texts(db::Connection &cnn, const QString &sql, const db::Params &params = {})
{
    QStringList out;
    for (auto rs = cnn.query(sql, params); rs.next();)
        out << rs.text(0);
    return out;
}

// The rows of `sql`, each as "rule: " and its one text column.
void collect(db::Connection &cnn, const QString &rule, const QString &sql, QStringList &faults)
{
    // A query given to this must return the faults themselves, already worded, since each row
    // becomes a fault without further test.
    for (const QString &row : texts(cnn, sql))
        faults << rule + QStringLiteral(": ") + row;
}

// The money: the cash book's credits of each account in the student group (what the
// book takes as received from pupils) against the account's receipts and its sales'
// payments at the counter.
void cash(db::Connection &cnn, QStringList &faults)
{
    // One account's two totals, which should agree, and the cash book's lines as text, kept only
    // to explain a difference.
    struct Sums {
        Money book, documents;
        QStringList lines;
    };
    // Keyed by account, and filled from either side: an account known only to the book or only to
    // the documents still gets an entry and is compared. The map shares its name with the accounts
    // namespace, which works because a name before :: is looked up only among namespaces and
    // types.
    std::map<qint64, Sums> accounts;
    // The dates are set wide apart so that the book is taken whole, as the query on the documents
    // below has no date limit either.
    for (const accounts::CashLine &l : accounts::cashLines(cnn, {Date(1900, 1, 1), Date(2200, 1, 1)})) {
        // The documents' query below is held to the student group as well. Both sides must cover
        // the same accounts, or widening one alone would report differences that are not there.
        if (l.kind != accounts::CashLine::Kind::Student)
            continue;
        Sums &s = accounts[l.partyCode];
        s.book += l.received;
        s.lines << QStringLiteral("%1 %2 %3").arg(l.date.toIso(), l.source.trimmed(), l.received.toString());
    }
    // UNION ALL matters here: a plain UNION would merge two receipts of 500 from one account into
    // a single row and lose 500 from the sum. The group is found through Party's account type, not
    // through Admission as in the later checks.
    auto rs = cnn.query(QStringLiteral("SELECT Pcode, SUM(Amount) FROM (SELECT Pcode, COALESCE(Amount, 0) AS Amount FROM [Money] "
                                       "UNION ALL SELECT Pcode, COALESCE(CurPaid, 0) FROM Sale) t "
                                       "WHERE Pcode IN (SELECT Pcode FROM Party WHERE Acctype = (SELECT MIN(StudentAccno) FROM Raridi)) "
                                       "GROUP BY Pcode"));
    while (rs.next())
        accounts[rs.integer(0)].documents += rs.money(1);
    // The three texts go into one arg call, so a percent sign and digit inside a book line's
    // source is not taken for a placeholder.
    for (const auto &[account, s] : accounts)
        if (s.book != s.documents)
            faults << QStringLiteral("cash: account %1: the cash book takes %2 received, its receipts and sales at the counter "
                                     "%3 (the book's lines: %4)")
                          .arg(account)
                          .arg(s.book.toString(), s.documents.toString(), s.lines.join(QStringLiteral(", ")));
}

} // namespace

// The text of `why` is copied, so it need not outlive the call, but it must not be null.
void leaveBooksUnchecked(const char *why)
{
    unchecked = true;
    uncheckedWhy = why;
}

bool booksLeftUnchecked() { return unchecked; }

void checkBooksAgain()
{
    unchecked = false;
    uncheckedWhy.clear();
}

// The checks run in a fixed order: cash, ledger, paid, lines, gone, numbers. Amounts in the SQL
// checks are worded in paise, as the columns hold them, while the cash check words them through
// Money.
QStringList booksFaults(db::Connection &cnn)
{
    QStringList faults;
    cash(cnn, faults);

    // Pasted into the queries as text, which suits a constant subquery; a value such as an account
    // number is bound as a parameter instead.
    const QString pupils = QString::fromLatin1(kPupilAccounts);
    // Marks where the ledger check's faults begin. The cash faults before it are worded
    // differently, and the loop further down picks the account number out of the text by position,
    // so it must start here and run before another check appends.
    const qsizetype beforeLedger = faults.size();
    // An admission of this year's: one of an earlier year brought her fee, paid or not, in
    // her opening balance, and its paid amount counts last year's receipts.
    const QString thisYears = QStringLiteral("CASE WHEN a.Admissiondate < (SELECT MIN(Fromyear) FROM Dt) THEN 1 ELSE 0 END = 0");
    // Her open items: what each document still asks of her, less an advance she brought.
    collect(cnn, QStringLiteral("ledger"),
            QStringLiteral("SELECT 'account ' || t.Pcode || ': ledger ' || SUM(t.ledger) || ', open items ' || SUM(t.owed) || ' (paise)' "
                           "FROM (SELECT v.Pcode, COALESCE(v.Dramount, 0) - COALESCE(v.Cramount, 0) AS ledger, 0 AS owed "
                           " FROM Voucherdetail v WHERE COALESCE(v.Vchtype, 0) = 0 "
                           "UNION ALL SELECT a.Pcode, 0, COALESCE(b.Gross, 0) - COALESCE(b.Paid, 0) FROM StudentFeestruct b "
                           " JOIN Admission a ON a.Admissionno = b.Admissionno "
                           "UNION ALL SELECT a.Pcode, 0, COALESCE(f.NetAmount, 0) - COALESCE(f.Paid, 0) FROM Admissionfee f "
                           " JOIN Admission a ON a.Admissionno = f.Admissionno "
                           "UNION ALL SELECT a.Pcode, 0, COALESCE(o.Dramount, 0) - COALESCE(o.Cramount, 0) - COALESCE(o.Paid, 0) "
                           " FROM Openingbalance o JOIN Admission a ON a.Admissionno = o.Admissionno "
                           "UNION ALL SELECT s.Pcode, 0, COALESCE(s.Payable, 0) - COALESCE(s.Paid, 0) FROM Sale s "
                           ") t WHERE t.Pcode IN %1 GROUP BY t.Pcode HAVING SUM(t.ledger) <> SUM(t.owed) ORDER BY t.Pcode")
                .arg(pupils),
            faults);

    // A pupil whose ledger is not her open items: her ledger by reference, to tell where.
    for (qsizetype i = beforeLedger; i < faults.size() && i < beforeLedger + 3; ++i) {
        // The fault reads "ledger: account 412: ledger 5000, ...". Split at spaces, part 2 is
        // "412:", and chopping the colon leaves 412. Changing the wording of the ledger query or
        // the prefix added by collect breaks this.
        const qint64 account = faults[i].section(QLatin1Char(' '), 2, 2).chopped(1).toLongLong();
        // Unlike the check itself, which sums voucher type 0 only, this lists entered vouchers too
        // and marks them, since one of them may account for the difference. Lines without a
        // voucher number are gathered under "-".
        const QStringList lines =
            texts(cnn,
                  QStringLiteral("SELECT COALESCE(upper(trim(Voucherno)), '-') || ' ' || SUM(COALESCE(Dramount, 0)) || ' Dr ' "
                                 "|| SUM(COALESCE(Cramount, 0)) || ' Cr' || CASE WHEN MAX(COALESCE(Vchtype, 0)) <> 0 "
                                 "THEN ' (an entered voucher)' ELSE '' END FROM Voucherdetail WHERE Pcode = ? "
                                 "GROUP BY upper(trim(Voucherno)) ORDER BY 1"),
                  {account});
        // Only the first three ledger faults get this detail, which keeps a long list readable.
        faults[i] += QStringLiteral("; her ledger: ") + lines.join(QStringLiteral(", "));
    }

    // The receipts' fee-head rows and discount lines of receipts and entries still there.
    const QString taken = QStringLiteral(
        "(SELECT d.Type, d.Tono, d.Feeno, d.Adjust AS amount, m.Admissionno FROM Moneydetail1 d JOIN [Money] m ON m.Sno = d.Sno "
        " WHERE d.Adjust IS NOT NULL "
        "UNION ALL SELECT 'M', x.Billno, x.Feeno, x.Disamt, e.Admissionno FROM StudentFeeDisdetail x "
        " JOIN StudentFeeDis e ON e.Sno = x.Sno WHERE x.Disamt IS NOT NULL)");
    // Both sides are stacked under a label and summed, so the label must be spelled alike in both
    // halves. Demand bill 12 with Paid 5000 agrees with rows of 3000 and 2000, discounts included.
    // A sale's counter payment is subtracted, as no receipt row carries it. An opening bill not
    // marked as posted and without a Carriedpaid raises `unknown`, which skips its whole group.
    // The year's condition stands on both halves of the admission fee, and counts a NULL admission
    // date as this year's.
    collect(cnn, QStringLiteral("paid"),
            QStringLiteral(
                "SELECT t.what || ': paid ' || SUM(t.paid) || ', its receipts and discounts ' || SUM(t.taken) || ' (paise)' FROM ("
                "SELECT 'demand bill ' || b.Sno AS what, COALESCE(b.Paid, 0) AS paid, 0 AS taken, 0 AS unknown FROM StudentFeestruct b "
                "UNION ALL SELECT 'demand bill ' || k.Tono, 0, k.amount, 0 FROM %1 k WHERE k.Type = 'M' "
                "UNION ALL SELECT 'demand bill ' || l.Sno || ' head ' || l.Feeno, COALESCE(l.Paid, 0), 0, 0 "
                " FROM StudentFeestructdetail l "
                "UNION ALL SELECT 'demand bill ' || k.Tono || ' head ' || k.Feeno, 0, k.amount, 0 FROM %1 k "
                " WHERE k.Type = 'M' AND k.Feeno IS NOT NULL "
                "UNION ALL SELECT 'admission fee ' || f.Admissionno, COALESCE(f.Paid, 0), 0, 0 "
                " FROM Admissionfee f JOIN Admission a ON a.Admissionno = f.Admissionno WHERE %2 "
                "UNION ALL SELECT 'admission fee ' || k.Tono, 0, k.amount, 0 FROM %1 k "
                " JOIN Admission a ON a.Admissionno = k.Tono WHERE k.Type = 'A' AND %2 "
                "UNION ALL SELECT 'opening bill ' || upper(o.Type) || ' ' || o.Sno || ' of admission ' || o.Admissionno, "
                " COALESCE(o.Paid, 0) - COALESCE(o.Carriedpaid, 0), 0, "
                " CASE WHEN COALESCE(o.Posted, 0) <> 1 AND o.Carriedpaid IS NULL THEN 1 ELSE 0 END FROM Openingbalance o "
                "UNION ALL SELECT 'opening bill ' || substr(k.Type, 2, 1) || ' ' || k.Tono || ' of admission ' || k.Admissionno, "
                " 0, k.amount, 0 FROM %1 k WHERE k.Type IN ('OM', 'OS') "
                "UNION ALL SELECT 'sale invoice ' || s.Sno, COALESCE(s.Paid, 0) - COALESCE(s.CurPaid, 0), 0, 0 FROM Sale s "
                "UNION ALL SELECT 'sale invoice ' || k.Tono, 0, k.amount, 0 FROM %1 k WHERE k.Type = 'S' "
                ") t WHERE t.what IS NOT NULL GROUP BY t.what HAVING SUM(t.unknown) = 0 AND SUM(t.paid) <> SUM(t.taken) ORDER BY 1")
                .arg(taken, thisYears),
            faults);

    // Each document's lines on her account, once: what the document posts against what
    // the ledger holds under its reference (a reference of hers with no document counts
    // as one that posts nothing; the library's fines, "LIB", debit and credit her alike).
    collect(cnn, QStringLiteral("lines"),
            QStringLiteral(
                "SELECT t.ref || ' on account ' || t.Pcode || ': the ledger ' || SUM(t.ldr) || ' Dr ' || SUM(t.lcr) || ' Cr, "
                "the document ' || SUM(t.ddr) || ' Dr ' || SUM(t.dcr) || ' Cr (paise)' FROM ("
                "SELECT upper(trim(v.Voucherno)) AS ref, v.Pcode, COALESCE(v.Dramount, 0) AS ldr, COALESCE(v.Cramount, 0) AS lcr, "
                " 0 AS ddr, 0 AS dcr FROM Voucherdetail v WHERE v.Pcode IN %1 AND %2 "
                "UNION ALL SELECT 'MFEE' || b.Sno, a.Pcode, 0, 0, COALESCE(b.Gross, 0), 0 FROM StudentFeestruct b "
                " JOIN Admission a ON a.Admissionno = b.Admissionno "
                "UNION ALL SELECT 'FEE' || a.Admissionno, a.Pcode, 0, 0, COALESCE((SELECT SUM(f.NetAmount) FROM Admissionfee f "
                " WHERE f.Admissionno = a.Admissionno), 0), 0 FROM Admission a WHERE %3 "
                "UNION ALL SELECT 'FDIS' || e.Sno, a.Pcode, 0, 0, 0, COALESCE(e.Totaldiscount, 0) FROM StudentFeeDis e "
                " JOIN Admission a ON a.Admissionno = e.Admissionno "
                "UNION ALL SELECT 'OPDUE' || o.Admissionno, a.Pcode, 0, 0, COALESCE(o.Dramount, 0), COALESCE(o.Cramount, 0) "
                " FROM Openingbalance o JOIN Admission a ON a.Admissionno = o.Admissionno WHERE o.Posted = 1 "
                "UNION ALL SELECT 'OPDUE' || o.Admissionno, a.Pcode, 0, 0, COALESCE(o.Cramount, 0), COALESCE(o.Dramount, 0) "
                " FROM Openingtakenout o JOIN Admission a ON a.Admissionno = o.Admissionno "
                "UNION ALL SELECT 'SALE' || s.Sno, s.Pcode, 0, 0, COALESCE(s.Payable, 0), COALESCE(s.CurPaid, 0) FROM Sale s "
                "UNION ALL SELECT 'OPBAL' || p.Pcode, p.Pcode, 0, 0, COALESCE(p.Dropening, 0), COALESCE(p.Cropening, 0) "
                " FROM Party p "
                "UNION ALL SELECT upper(trim(d.Fromno)), m.Pcode, 0, 0, 0, d.Adjust FROM Moneydetail1 d "
                " JOIN [Money] m ON m.Sno = d.Sno WHERE d.Adjust > 0 AND d.Fromno IS NOT NULL "
                ") t WHERE t.Pcode IN %1 GROUP BY t.ref, t.Pcode "
                "HAVING (SUM(t.ldr) <> SUM(t.ddr) OR SUM(t.lcr) <> SUM(t.dcr)) "
                "AND NOT (substr(t.ref, 1, 3) = 'LIB' AND SUM(t.ldr) = SUM(t.lcr) AND SUM(t.ddr) = 0 AND SUM(t.dcr) = 0) ORDER BY 1")
                .arg(pupils, documentLine(QStringLiteral("v")), thisYears),
            faults);

    // Looks for rows whose parent row no longer exists; the checks above join to the parent and so
    // pass many of these by. NOT IN is never true once its list holds a NULL, hence the IS NOT
    // NULL in the Party subqueries. COALESCE in the wording keeps one NULL column from turning the
    // whole text into NULL.
    collect(cnn, QStringLiteral("gone"),
            QStringLiteral(
                "SELECT 'receipt item ' || COALESCE(Type, '-') || ' ' || COALESCE(Tono, 0) || ' of receipt ' || Sno || ', which is gone' "
                " FROM Moneydetail WHERE Sno NOT IN (SELECT Sno FROM [Money]) "
                "UNION ALL SELECT 'fee-head row ' || COALESCE(Type, '-') || ' ' || COALESCE(Tono, 0) || ' head ' || COALESCE(Feeno, 0) "
                " || ' of receipt ' || Sno || ', which is gone' FROM Moneydetail1 WHERE Sno NOT IN (SELECT Sno FROM [Money]) "
                "UNION ALL SELECT 'receipt ' || COALESCE(d.Sno, 0) || ' pays demand bill ' || d.Tono || ', which is gone' FROM Moneydetail d "
                " WHERE d.Type = 'M' AND d.Tono NOT IN (SELECT Sno FROM StudentFeestruct) "
                "UNION ALL SELECT 'receipt ' || COALESCE(d.Sno, 0) || ' pays the admission fee of ' || d.Tono || ', which is gone' "
                " FROM Moneydetail d WHERE d.Type = 'A' AND d.Tono NOT IN (SELECT Admissionno FROM Admissionfee) "
                "UNION ALL SELECT 'receipt ' || Sno || ' of account ' || COALESCE(Pcode, 0) || ', which is gone' FROM [Money] "
                " WHERE Pcode NOT IN (SELECT Pcode FROM Party WHERE Pcode IS NOT NULL) "
                "UNION ALL SELECT 'line ' || Lineid || ' of demand bill ' || Sno || ', which is gone' FROM StudentFeestructdetail "
                " WHERE Sno NOT IN (SELECT Sno FROM StudentFeestruct) "
                "UNION ALL SELECT 'demand bill ' || Sno || ' of admission ' || Admissionno || ', which is gone' "
                " FROM StudentFeestruct WHERE Admissionno NOT IN (SELECT Admissionno FROM Admission) "
                "UNION ALL SELECT 'admission fee of ' || Admissionno || ', whose admission is gone' FROM Admissionfee "
                " WHERE Admissionno NOT IN (SELECT Admissionno FROM Admission) "
                "UNION ALL SELECT 'fee line ' || Lineno || ' of admission ' || Admissionno || ', whose fee is gone' "
                " FROM AdmissionFeedetail WHERE Admissionno NOT IN (SELECT Admissionno FROM Admissionfee) "
                "UNION ALL SELECT 'line ' || Lineid || ' of discount entry ' || Sno || ', which is gone' FROM StudentFeeDisdetail "
                " WHERE Sno NOT IN (SELECT Sno FROM StudentFeeDis) "
                "UNION ALL SELECT 'ledger line ' || Detailno || ' (' || COALESCE(Voucherno, '') || ') of account ' "
                " || COALESCE(Pcode, 0) || ', which is gone' FROM Voucherdetail WHERE Pcode NOT IN (SELECT Pcode FROM Party WHERE Pcode IS NOT NULL) "
                "ORDER BY 1"),
            faults);

    // One voucher may stand on several fee-head rows of the same receipt: rows on receipts 7 and 7
    // give equal MIN and MAX and pass, rows on 7 and 9 are reported. With three receipts only the
    // lowest and highest are named. Rows of vanished receipts are left to the check before.
    collect(cnn, QStringLiteral("numbers"),
            QStringLiteral("SELECT 'adjustment voucher ' || upper(trim(Fromno)) || ' is on receipts ' || MIN(Sno) || ' and ' || MAX(Sno) "
                           "FROM Moneydetail1 WHERE Fromno IS NOT NULL AND Sno IN (SELECT Sno FROM [Money]) "
                           "GROUP BY upper(trim(Fromno)) HAVING MIN(Sno) <> MAX(Sno) ORDER BY 1"),
            faults);
    return faults;
}

} // namespace raridi::test
