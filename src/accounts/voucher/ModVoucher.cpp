/*
 * Reads, checks, saves, deletes, lists and prints vouchers, and matches the keyboard shortcuts of
 * their types. A save first makes sure the voucher belongs to no receipt, then in one transaction
 * takes the stored voucher, checks the entry, writes the header, and replaces the lines with fresh
 * postings; contention with another desktop runs it all again. Deletion takes the voucher in the
 * same way, copies it to the recycle bin and retires its number. Numbers are matched without
 * regard to case, after which the stored spelling serves as the key.
 */
#include "accounts/voucher/ModVoucher.h"

#include "accounts/PartyLookup.h"
#include "accounts/PaymentModes.h"
#include "accounts/Postings.h"
#include "accounts/cashbooks/CashKept.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/RowReading.h"
#include "output/PrintableForms.h"
#include "picklists/FrameworkNumbering.h"

namespace raridi::accounts {

namespace {

// Besides naming the table, this is the name under which voucher numbers are reserved, released
// and retired, so these calls must all use the same one.
const QString kVoucherTable = QStringLiteral("Voucher");

// Reads by column name and so expects the columns of kTypeFields. A missing counter account
// becomes 0, which the check refuses for the one-sided types. The prefix is trimmed because
// numberAfterPrefix compares it with the start of a trimmed number.
VoucherTypeInfo readType(db::Recordset &rs)
{
    VoucherTypeInfo t;
    t.sno = rs.integer("Sno");
    t.name = rs.text("Vchname");
    t.entryType = int(rs.integer("Type"));
    t.prefix = rs.text("Prefix").trimmed();
    t.startNo = rs.integer("Startno");
    t.counterAccount = rs.isNull("Optype") ? 0 : rs.integer("Optype");
    t.shortcut = rs.isNull("Shortcut") ? QString() : rs.text("Shortcut");
    return t;
}

// Ends in a space so that a WHERE clause can follow directly.
const char *const kTypeFields = "SELECT Sno, Vchname, Type, Prefix, Startno, Optype, Shortcut FROM Vchtype ";

// Blank text is stored as NULL rather than as an empty string, and other text without its outer
// spaces.
db::Param textOrNull(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? db::Param() : db::Param(t);
}
db::Param dateOrNull(const QString &dateText)
{
    if (Date::isBlankMask(dateText) || dateText.trimmed().isEmpty())
        return db::Param();
    return db::Param(Date::parseOrNull(dateText));
}

// An untouched date mask counts as blank, just as empty text does.
bool blankDate(const QString &t)
{
    return t.trimmed().isEmpty() || Date::isBlankMask(t);
}

// The whole number after the type's prefix, 0 when the number is not the prefix
// followed by digits.
qint64 numberAfterPrefix(const QString &number, const QString &prefix)
{
    const QString n = number.trimmed();
    // The prefix matches in either case, in line with the lookups by upper(Mno).
    if (!n.startsWith(prefix, Qt::CaseInsensitive))
        return 0;
    const QString rest = n.mid(prefix.size());
    // Fifteen digits always fit a qint64, so the conversion at the end cannot overflow.
    if (rest.isEmpty() || rest.size() > 15)
        return 0;
    for (QChar c : rest)
        if (!c.isDigit())
            return 0;
    // A leading zero would let one number be written in several ways. With the prefix PV, "PV12"
    // gives 12 and "pv7" gives 7, while "PV012" and "PV" give 0.
    if (rest.startsWith(QLatin1Char('0')))
        return 0;
    return rest.toLongLong();
}

// Gives the number as it is spelled in the table, or an empty string when there is none. Typing
// "pv12" finds a stored "PV12"; the later statements compare with a plain "Mno = ?" and would miss
// the row with the typed spelling.
QString storedNumber(db::Connection &cnn, const QString &number)
{
    auto rs = cnn.query(QStringLiteral("SELECT Mno FROM Voucher WHERE upper(Mno) = upper(?)"), {number.trimmed()});
    return rs.next() ? rs.text(0) : QString();
}

// The stored voucher of the number taken for a correction or a deletion, before its lines
// are read: a second desktop on the same voucher waits here until the first has ended.
// Its stored number; empty when none is stored, and then `gone` holds the refusal of a
// voucher deleted meanwhile (its number retired by the deletion), or stays empty for a
// number never saved.
// With `shownStamp` (the stamp its screen loaded), only that voucher: one corrected on
// another desktop since is refused in the shared words (`gone`).
QString takeStoredVoucher(db::Connection &cnn, const QString &number, QString &gone,
                          std::optional<qint64> shownStamp = std::nullopt)
{
    gone.clear();
    const QString key = storedNumber(cnn, number);
    // A number that is not stored counts as gone without asking for the row; otherwise the row is
    // taken and its stamp compared with the one shown.
    const db::Taken taken = key.isEmpty() ? db::Taken::Gone
                                          : db::takeShown(cnn, kVoucherTable, QStringLiteral("Mno"), QStringLiteral("Mno = ?"),
                                                          {key}, shownStamp);
    if (taken == db::Taken::AsShown)
        return key;
    if (taken == db::Taken::Changed) {
        gone = db::changedOnAnotherDesktop(QStringLiteral("Voucher No. %1").arg(key));
        return {};
    }
    // Deletion leaves a retired entry for the number, and this is how a deleted voucher is told
    // from one never saved.
    const bool retired =
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE upper(trim(Sno)) = upper(?) AND CL = ?"),
                   {picklists::reservationKey(kVoucherTable, number.trimmed()), QString(picklists::RetiredHolder)})
            .toLongLong() > 0;
    // A key found a moment ago whose row could no longer be taken was deleted in between, so this
    // counts as deleted even without a retired entry.
    if (retired || !key.isEmpty())
        gone = QStringLiteral("Voucher %1 was deleted on another desktop meanwhile ???").arg(key.isEmpty() ? number.trimmed() : key);
    return {};
}

// Returns the first fault found, or nothing when the entry may be saved. It runs twice: on its own
// for the screen, and inside the save's transaction, where the type and the accounts are also
// taken for use. The checks on the entry alone come first, so an incomplete voucher is refused
// without a query.
std::optional<VoucherRefusal> checkInside(db::Connection &cnn, const VoucherEntry &e,
                                          std::optional<VoucherTypeInfo> *typeOut)
{
    using F = VoucherField;
    if (e.number.isEmpty())
        return VoucherRefusal{QStringLiteral("Please Enter Voucher No."), F::Number};
    if (blankDate(e.dateText))
        return VoucherRefusal{QStringLiteral("Please Enter Voucher Date"), F::Date};
    if (e.typeName.isEmpty())
        return VoucherRefusal{QStringLiteral("Please Enter/Select Voucher Type"), F::TypeName};
    // The last value asks the screen to clear the type name, as the text does not stand for a
    // chosen type.
    if (e.typeNumber.isEmpty())
        return VoucherRefusal{QStringLiteral("Please Enter/Select Voucher Type"), F::TypeName, true};
    if (e.mop.isEmpty())
        return VoucherRefusal{QStringLiteral("Please Select Mode Of Payment !!!"), F::Mop};
    if (e.lines.empty())
        return VoucherRefusal{QStringLiteral("Please Enter Voucherdetail !!!"), F::Party};
    for (const VoucherLine &l : e.lines) {
        const QString side = l.side.trimmed().toUpper();
        if (side != QLatin1String("CR") && side != QLatin1String("DR"))
            return VoucherRefusal{QStringLiteral("Please Select Cr/Dr !!!"), F::Lines};
        // A line carries one amount, on its side, of at least 0.01; the other side is nil.
        const bool credit = side == QLatin1String("CR");
        // The side decides which amount counts: a CR line with a credit of 500 is judged by the
        // 500, while a CR line with only a debit is refused for having no amount.
        const Money amount = credit ? l.cr : l.dr, other = credit ? l.dr : l.cr;
        if (amount.isZero())
            return VoucherRefusal{QStringLiteral("Please Enter Amount !!!"), F::Lines};
        QString why = common::amountRefusal(amount);
        if (why.isEmpty())
            why = common::amountRefusal(other, true);
        if (!why.isEmpty())
            return VoucherRefusal{why, F::Lines};
    }
    if (const QString why = common::amountRefusal(e.mopAmount, true); !why.isEmpty())
        return VoucherRefusal{why, F::Mop};
    const auto type = findVoucherTypeInfo(cnn, e.typeNumber);
    // Hands the type to the save, which needs its number, entry type and counter account and so
    // does not read it again.
    if (typeOut)
        *typeOut = type;
    if (!type) {
        // Inside the save: the type the screen listed was deleted meanwhile.
        if (cnn.inTransaction())
            return VoucherRefusal{common::masterGoneMessage(QStringLiteral("Voucher Type"), e.typeName), F::TypeName};
        return VoucherRefusal{QStringLiteral("Please Enter/Select Voucher Type"), F::TypeName};
    }
    // The number has to carry this type's prefix and a positive number after it, so a number made
    // for another prefix is refused once the type is changed.
    if (numberAfterPrefix(e.number, type->prefix) <= 0)
        return VoucherRefusal{QStringLiteral("Please Enter A Valid Voucher No. ???"), F::Number};
    QString why = common::finYearRefusal(e.dateText, cnn);
    if (!why.isEmpty())
        return VoucherRefusal{why, F::Date};
    why = common::finYearRefusal(e.mopDateText, cnn);
    if (!why.isEmpty())
        return VoucherRefusal{why, F::MopDate};
    // The clearing date may be blank, and only has to be a real date: unlike the voucher and
    // payment dates it is not held against the financial year, as a cheque may clear after the
    // year's end.
    if (!blankDate(e.clearDateText) && !Date::tryParse(e.clearDateText))
        return VoucherRefusal{QStringLiteral("Not A Valid date ???"), F::ClearDate};
    // Only type 3 is entered on both sides and can fail to balance: a credit of 500 against debits
    // of 300 and 200 passes, against 300 alone it is refused. The one-sided types are balanced by
    // the postings to their counter account.
    if (type->entryType == 3) {
        Money cr, dr;
        for (const VoucherLine &l : e.lines) {
            cr += l.cr;
            dr += l.dr;
        }
        if (cr != dr)
            return VoucherRefusal{QStringLiteral("Debit And Credit Totals Must Be Equal ???"), F::Party};
    }
    // Without an existing counter account the save could not write the opposite posting, and the
    // voucher would stand on one side only.
    if ((type->entryType == 1 || type->entryType == 2) &&
        (type->counterAccount <= 0 || !partyExists(cnn, type->counterAccount)))
        return VoucherRefusal{QStringLiteral("Voucher Type Has No Opposite Account ???"), F::TypeName};
    // Inside the save each account is taken as a master the voucher names (an account
    // deleted at this moment waits, or is found gone).
    for (const VoucherLine &l : e.lines)
        if (!(cnn.inTransaction() ? common::takeMasterForUse(cnn, QStringLiteral("Party"), QStringLiteral("Pcode"), l.pcode)
                                  : partyExists(cnn, l.pcode)))
            return VoucherRefusal{QStringLiteral("Party %1 Not Found ???").arg(l.party.trimmed()), F::Lines};
    return std::nullopt;
}

} // namespace

// Finds a type by its number, given as text. Blank text or an unknown number gives no type, which
// the callers have to handle.
std::optional<VoucherTypeInfo> findVoucherTypeInfo(db::Connection &cnn, const QString &typeNumber)
{
    const QString t = typeNumber.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Inside a save, the type is taken as the master the voucher names: its deletion waits.
    auto rs = cnn.query(QString::fromLatin1(kTypeFields) + QStringLiteral("WHERE Sno = ?") + common::forShare(cnn),
                        {qint64(db::val(t))});
    if (!rs.next())
        return std::nullopt;
    return readType(rs);
}

// Finds a type by its name, ignoring case and outer spaces. If several types share the name, the
// first row returned is taken.
std::optional<VoucherTypeInfo> findVoucherTypeByName(db::Connection &cnn, const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    auto rs = cnn.query(QString::fromLatin1(kTypeFields) + QStringLiteral("WHERE upper(trim(Vchname)) = upper(?)"), {t});
    if (!rs.next())
        return std::nullopt;
    return readType(rs);
}

// Types without a name are left out, and types of the same name keep a steady order by their
// number.
std::vector<VoucherTypeInfo> voucherTypesByName(db::Connection &cnn)
{
    std::vector<VoucherTypeInfo> out;
    auto rs = cnn.query(QString::fromLatin1(kTypeFields) +
                        QStringLiteral("WHERE Vchname IS NOT NULL AND trim(Vchname) <> '' ORDER BY Vchname, Sno"));
    while (rs.next())
        out.push_back(readType(rs));
    return out;
}

QString voucherAmountText(Money m)
{
    return m.toString();
}

// The check for the screen. Run outside a transaction it only looks whether the type and accounts
// exist and holds none of them, which is why the save checks once more.
std::optional<VoucherRefusal> checkVoucherEntry(db::Connection &cnn, const VoucherEntry &e)
{
    return checkInside(cnn, e, nullptr);
}

namespace {

// One run of the save's transaction; one that met another desktop's save (Contention) is
// left to saveVoucherRecord to run again.
VoucherSaveOutcome saveVoucherRecordOnce(db::Connection &cnn, const VoucherEntry &e)
{
    // Built anew on each run, so that nothing of an earlier attempt is left in the result when the
    // transaction is repeated.
    VoucherSaveOutcome out;
    const QString number = e.number.trimmed();
    // Refusals inside the transaction return through this before tx.commit() is reached, so none
    // of the run's writes are committed.
    auto refuse = [&](VoucherRefusal r) {
        out.status = VoucherSaveOutcome::Refused;
        out.refusal = std::move(r);
        return out;
    };
    // A voucher that belongs to a receipt is not corrected here. The test applies to stored
    // vouchers only.
    if (!e.asNew) {
        const QString receipt = depositReceiptOf(cnn, number);
        if (!receipt.isEmpty())
            return refuse({QStringLiteral("Voucher No. %1 Belongs To Receipt No. %2 ???").arg(number, receipt),
                           VoucherField::Number});
    }
    try {
        db::Transaction tx(cnn);
        std::optional<VoucherTypeInfo> type;
        // An empty code, from a payment mode that has none, is stored as NULL in a new voucher,
        // while a correction keeps the stored mode through COALESCE.
        const QString mopCode = paymentModeCode(e.mop);
        // For a new voucher the typed number becomes the key; for a correction it is replaced
        // below by the stored spelling.
        QString key = number;
        if (!e.asNew) {
            // The stored voucher first: a second desktop correcting or deleting it waits
            // here, and a voucher deleted meanwhile is never written again in part.
            QString gone;
            key = takeStoredVoucher(cnn, number, gone, e.stamp);
            if (key.isEmpty())
                return refuse({gone.isEmpty() ? QStringLiteral("Voucher No. %1 Not Found ???").arg(number) : gone,
                               VoucherField::Number});
        }
        // Comes after the stored voucher is taken, so the checks and the writes see the same
        // state, and a voucher deleted meanwhile is reported as such before any fault in its
        // fields.
        if (auto r = checkInside(cnn, e, &type))
            return refuse(*r);
        if (e.asNew) {
            // A new number is guarded three times: it must not be stored, it must not be held by
            // someone else, and the insert itself may still meet a row saved in the meantime.
            if (!storedNumber(cnn, number).isEmpty())
                return refuse({QStringLiteral("Voucher No. %1 Already Saved ???").arg(number), VoucherField::Number});
            QString holder;
            if (!common::ReserveEnteredKey(QStringLiteral("Mno"), kVoucherTable, number, &holder, cnn)) {
                return refuse({common::reservationRefusal(QStringLiteral("Voucher No "), number, holder),
                               VoucherField::Number});
            }
            try {
                // The number of items counts the entered lines, not the postings: two lines of a
                // type 1 voucher store 2, although four postings are written.
                cnn.exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Mop, Mopno, mopdate, mopbank, mopamount, "
                                        "cleardate, Vchtype, Narration, noitem, Username) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {number, Date::parse(e.dateText), mopCode.isEmpty() ? db::Param() : db::Param(mopCode),
                          textOrNull(e.mopNo), dateOrNull(e.mopDateText), textOrNull(e.mopBank), e.mopAmount,
                          dateOrNull(e.clearDateText), type->sno, textOrNull(e.narration), qint64(e.lines.size()),
                          common::app().currentUser});
            } catch (const db::UniqueViolation &) {
                // Another desktop stored the number after the test above. The transaction is ended
                // at once, and the user gets the same message as from that test.
                tx.rollback();
                return refuse({QStringLiteral("Voucher No. %1 Already Saved ???").arg(number), VoucherField::Number});
            }
            // A header makes the lines of its number voucher lines: the cash books read them again.
            cashChangedForReference(cnn, number, Date::parse(e.dateText));
        } else {
            // The number itself is never changed by a correction. The row is found by its stored
            // spelling, not the typed one.
            cnn.exec(QStringLiteral("UPDATE Voucher SET Mdate = ?, Mop = COALESCE(?, Mop), Mopno = ?, mopdate = ?, "
                                    "mopbank = ?, mopamount = ?, cleardate = ?, Vchtype = ?, Narration = ?, noitem = ?, "
                                    "Username = ? WHERE Mno = ?"),
                     {Date::parse(e.dateText), mopCode.isEmpty() ? db::Param() : db::Param(mopCode),
                      textOrNull(e.mopNo), dateOrNull(e.mopDateText), textOrNull(e.mopBank), e.mopAmount,
                      dateOrNull(e.clearDateText), type->sno, textOrNull(e.narration), qint64(e.lines.size()),
                      common::app().currentUser, key});
        }
        // The new stamp marks this change for other desktops, and goes back to the screen so that
        // it can save again.
        const qint64 stamp = db::stampChange(cnn, kVoucherTable, QStringLiteral("Mno = ?"), {key});
        // Lines are not compared or updated one by one: those stored under the number are removed
        // and the whole set is written again. This holds for a new voucher too, so lines already
        // under its number do not mix with the new ones.
        removeVoucherLines(cnn, key);
        {
            const Date date = Date::parse(e.dateText);
            std::vector<Posting> lines;
            qint64 pos = 0;
            // Takes the position by reference, so it writes the value pos has at the time of the
            // call.
            const auto line = [&](qint64 account, const QString &side, Money debit, Money credit) {
                lines.push_back({.account = account, .reference = key, .date = date, .debit = debit, .credit = credit,
                                 .kind = PostingKind::Voucher, .side = side, .voucherType = type->sno, .position = pos});
            };
            for (const VoucherLine &l : e.lines) {
                // Positions start at 1, and a line and its counter posting share one. In a type 1
                // voucher a first line of CR 500 gives the party a credit of 500 and the counter
                // account a debit of 500, both at position 1; the swapped amounts in the second
                // call make the sides meet.
                ++pos;
                line(l.pcode, l.side.trimmed().toUpper(), l.dr, l.cr);
                // The type's counter account takes the other side of a one-sided type's line.
                if ((type->entryType == 1 || type->entryType == 2) && type->counterAccount > 0)
                    line(type->counterAccount, type->entryType == 1 ? QStringLiteral("DR") : QStringLiteral("CR"), l.cr,
                         l.dr);
            }
            // All postings are handed over together, once the list is complete.
            add(cnn, lines);
        }
        // The log entry and the release of the number use the same connection before the commit,
        // so they belong to the save they describe.
        common::WriteUserLog(cnn, QString::fromLatin1(kVoucherAuditType), key,
                             e.asNew ? common::UserLogAction::Created : common::UserLogAction::Modified);
        common::ReleaseReservation(kVoucherTable, key, cnn);
        tx.commit();
        // Set only after the commit, so that an error in the commit itself is still reported as a
        // failure.
        out.status = VoucherSaveOutcome::Saved;
        out.created = e.asNew;
        out.stamp = stamp;
    } catch (const db::Contention &) {
        // Has to stand before the general handler, which would turn the contention into a plain
        // failure and keep saveVoucherRecord from running the save again.
        throw;
    } catch (const std::exception &ex) {
        out.status = VoucherSaveOutcome::Failed;
        out.error = QString::fromUtf8(ex.what());
    }
    return out;
}

} // namespace

// Repeats the whole transaction when it met another desktop's save. Once the repeats are given up,
// the contention comes back as an ordinary failure with its message, so callers need not catch it.
VoucherSaveOutcome saveVoucherRecord(db::Connection &cnn, const VoucherEntry &e)
{
    try {
        return db::retrying(cnn, [&] { return saveVoucherRecordOnce(cnn, e); });
    } catch (const db::Contention &c) {
        VoucherSaveOutcome out;
        out.status = VoucherSaveOutcome::Failed;
        out.error = c.message();
        return out;
    }
}

// Gives the header with its stored spelling of the number, or nothing for a blank or unknown
// number. Missing texts become empty strings and a missing item count 0.
std::optional<VoucherHeader> readVoucherHeader(db::Connection &cnn, const QString &number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    // The fields below are read by position, so the order of the columns matters. A voucher
    // without a change stamp reads as 0, the value the screen also sends when it holds none.
    auto rs = cnn.query(QStringLiteral("SELECT Mno, Mdate, Vchtype, Mop, Mopno, mopdate, mopbank, mopamount, cleardate, "
                                       "Narration, noitem, COALESCE(Changestamp, 0) FROM Voucher WHERE upper(Mno) = upper(?)"),
                        {n});
    if (!rs.next())
        return std::nullopt;
    VoucherHeader h;
    masters::readFields(rs, h.number, h.date, h.type);
    h.mop = rs.isNull(3) ? QString() : paymentModeName(rs.text(3));
    h.mopNo = rs.isNull(4) ? QString() : rs.text(4);
    h.mopDate = rs.date(5);
    h.mopBank = rs.isNull(6) ? QString() : rs.text(6);
    if (!rs.isNull(7))
        h.mopAmount = rs.money(7);
    h.clearDate = rs.date(8);
    h.narration = rs.isNull(9) ? QString() : rs.text(9);
    h.noitem = rs.isNull(10) ? 0 : rs.integer(10);
    h.stamp = rs.integer(11);
    return h;
}

// Gives the lines as the user entered them. For a one-sided type only its own side is read, which
// drops the postings to the counter account: a type 1 voucher of three lines has six rows, and its
// three CR rows come back. Any entry type other than 1, 2 or 3 gives no lines.
std::vector<VoucherLine> readVoucherLines(db::Connection &cnn, const QString &number, const QString &entryType,
                                          bool renumber)
{
    std::vector<VoucherLine> out;
    const QString et = entryType.trimmed();
    QString filter;
    if (et == QLatin1String("1"))
        filter = QStringLiteral(" AND d.Type = 'CR'");
    else if (et == QLatin1String("2"))
        filter = QStringLiteral(" AND d.Type = 'DR'");
    else if (et != QLatin1String("3"))
        return out;
    // Lines may be stored under a number that has no header; the typed number is then used as it
    // stands.
    QString key = storedNumber(cnn, number);
    if (key.isEmpty())
        key = number.trimmed();
    if (key.isEmpty())
        return out;
    struct Move {
        qint64 from, to;
    };
    std::vector<Move> moves;
    auto rs = cnn.query(QStringLiteral("SELECT d.Type, d.Pcode, p.Pname, d.Cramount, d.Dramount, d.VchPos "
                                       "FROM Voucherdetail d LEFT JOIN Party p ON p.Pcode = d.Pcode "
                                       "WHERE d.Mno = ?") +
                            filter + QStringLiteral(" ORDER BY d.VchPos, d.Detailno"),
                        {key});
    while (rs.next()) {
        VoucherLine l;
        l.side = rs.isNull(0) ? QString() : rs.text(0);
        l.pcode = rs.integer(1);
        l.party = rs.isNull(2) ? QString() : rs.text(2);
        l.cr = rs.money(3);
        l.dr = rs.money(4);
        out.push_back(l);
        // The place in the list, from 1, is the position the line should have. Stored positions 1,
        // 3 and 4 give the moves 3 to 2 and 4 to 3; lines with no position are not moved.
        const qint64 row = qint64(out.size());
        if (!rs.isNull(5) && rs.integer(5) != row)
            moves.push_back({rs.integer(5), row});
    }
    // The moves wait until the whole result has been read, so the rows are not changed while they
    // are being walked. Each move is tried on its own, and one that fails does not stop the rest.
    if (renumber)
        for (const Move &m : moves) {
            try {
                RenumberVoucherLine(cnn, key, m.from, m.to);
            } catch (const db::Error &) {
                // The position stays as stored; the screen shows the line all the same.
            }
        }
    return out;
}

void RenumberVoucherLine(db::Connection &cnn, const QString &number, qint64 from, qint64 to)
{
    moveVoucherLines(cnn, number, from, to);
}

// Removes a header only if its item count is 0 or missing and no line is stored under it; a
// voucher with either sign of content stays. Returns true when a row was deleted.
bool RemoveEmptyVoucher(db::Connection &cnn, const QString &number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return false;
    return cnn.exec(QStringLiteral("DELETE FROM Voucher WHERE upper(Mno) = upper(?) AND COALESCE(noitem, 0) = 0 "
                                   "AND NOT EXISTS (SELECT 1 FROM Voucherdetail d WHERE d.Mno = Voucher.Mno)"),
                    {n}) > 0;
}

// Gives the number of the receipt that made use of this voucher number, or an empty string when
// there is none. Saving a correction and deleting both stop on a non-empty answer.
QString depositReceiptOf(db::Connection &cnn, const QString &number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return {};
    try {
        db::Transaction probe(cnn); // a savepoint: a data file without receipts fails only here
        auto rs = cnn.query(QStringLiteral("SELECT Sno FROM [Money] WHERE upper(Mno) = upper(?)"), {n});
        const QString sno = rs.next() ? rs.text(0) : QString();
        probe.commit();
        return sno;
    } catch (const db::Error &) {
        return {};
    }
}

// Deletes the voucher with its lines in one transaction. A stamp that no longer matches refuses
// the deletion, so a voucher corrected elsewhere is not removed unseen.
VoucherDeleteOutcome deleteVoucherRecord(db::Connection &cnn, const QString &number, std::optional<qint64> shownStamp)
{
    VoucherDeleteOutcome out;
    const QString n = number.trimmed();
    const QString receipt = depositReceiptOf(cnn, n);
    if (!receipt.isEmpty()) {
        out.status = VoucherDeleteOutcome::Refused;
        out.message = QStringLiteral("Voucher No. %1 Belongs To Receipt No. %2 ???").arg(n, receipt);
        return out;
    }
    try {
        db::Transaction tx(cnn);
        // The stored voucher first, then its lines: a second desktop deleting or
        // correcting it waits here, then finds what this deletion left.
        QString gone;
        const QString key = n.isEmpty() ? QString() : takeStoredVoucher(cnn, n, gone, shownStamp);
        // Without a message the number was never stored, which is reported as NotFound rather than
        // as a refusal.
        if (key.isEmpty()) {
            out.status = gone.isEmpty() ? VoucherDeleteOutcome::NotFound : VoucherDeleteOutcome::Refused;
            out.message = gone;
            return out;
        }
        // The copy has to be made while the header and its lines are still stored, so it comes
        // before both deletions.
        common::SaveToRecycleBin(cnn, common::RecycleCopy{QStringLiteral("VOUCHER"),
                                                          key,
                                                          QStringLiteral("Mno"),
                                                          0,
                                                          kVoucherTable,
                                                          {common::RecycleDetailTable{QStringLiteral("Voucherdetail"),
                                                                                      QStringLiteral("Mno"), 0, {}}}});
        removeVoucherLines(cnn, key);
        cnn.exec(QStringLiteral("DELETE FROM Voucher WHERE Mno = ?"), {key});
        common::WriteUserLog(cnn, QString::fromLatin1(kVoucherAuditType), key, common::UserLogAction::Delete);
        // Marks the number as used and deleted; takeStoredVoucher looks for this mark to tell
        // another desktop that the voucher was deleted.
        picklists::RetireNumber(key, QStringLiteral("Mno"), kVoucherTable, cnn);
        tx.commit();
        out.status = VoucherDeleteOutcome::Deleted;
    } catch (const std::exception &ex) {
        out.status = VoucherDeleteOutcome::Failed;
        out.message = QString::fromUtf8(ex.what());
    }
    return out;
}

// Lists the dated vouchers of one type, oldest first; a blank type number gives an empty list.
// Within a day the shorter number comes first, so PV9 stands before PV10, which plain text order
// would reverse.
std::vector<VoucherListRow> listVouchers(db::Connection &cnn, const QString &typeNumber)
{
    std::vector<VoucherListRow> out;
    const QString t = typeNumber.trimmed();
    if (t.isEmpty())
        return out;
    auto rs = cnn.query(QStringLiteral("SELECT v.Mno, v.Mdate, v.Mop, v.Mopno, v.mopbank, v.mopdate, v.cleardate, "
                                       "t.Vchname FROM Voucher v LEFT JOIN Vchtype t ON t.Sno = v.Vchtype "
                                       "WHERE v.Vchtype = ? AND v.Mdate IS NOT NULL "
                                       "ORDER BY v.Mdate, length(v.Mno), v.Mno"),
                        {qint64(db::val(t))});
    while (rs.next()) {
        VoucherListRow r;
        r.number = rs.text(0);
        r.date = rs.date(1).toString();
        r.mop = rs.isNull(2) ? QString() : paymentModeName(rs.text(2));
        r.mopNo = rs.isNull(3) ? QString() : rs.text(3);
        r.mopBank = rs.isNull(4) ? QString() : rs.text(4);
        r.mopDate = rs.date(5).toString();
        r.clearDate = rs.date(6).toString();
        r.typeName = rs.isNull(7) ? QString() : rs.text(7);
        out.push_back(r);
    }
    return out;
}

QString voucherPrintQueries()
{
    // The header with its type's name, the mode of payment's word and the voucher's
    // total (its debits: every voucher balances); the lines with their accounts' names.
    QString mopWord = QStringLiteral("CASE upper(v.Mop)");
    // The words for the payment modes are built into the query from the program's own list, so a
    // mode added there appears in print without a change here. An unknown or missing code prints
    // as blank.
    for (const auto &m : paymentModes())
        mopWord += QStringLiteral(" WHEN '%1' THEN '%2'").arg(m.code).arg(m.name);
    mopWord += QStringLiteral(" ELSE '' END");
    // Five statements joined by "::". The first three have one placeholder each for the number,
    // the last two have none, and voucherPrintParams must match them in number and order.
    return QStringLiteral("Select v.*, (Select t.Vchname From Vchtype t Where t.Sno = v.Vchtype) As Vchname, ") + mopWord +
           QStringLiteral(" As Mopname, (Select COALESCE(sum(d.Dramount), 0) From Voucherdetail d Where d.Mno = v.Mno) "
                          "As Total From Voucher v Where upper(v.Mno) = upper(?)"
                          "::Select d.*, p.Pname From Voucherdetail d Left Join Party p On p.Pcode = d.Pcode "
                          "Where upper(d.Mno) = upper(?) Order By d.VchPos, d.Detailno"
                          "::Select * From Party Where Pcode In (Select Pcode From Voucherdetail "
                          "Where upper(Mno) = upper(?))"
                          "::Select * From Vchtype"
                          "::Select * From MFBHF");
}

// One parameter list per statement of voucherPrintQueries, the empty ones included, so that the
// positions stay in step.
std::vector<db::Params> voucherPrintParams(const QString &number)
{
    const QString n = number.trimmed();
    return {db::Params{n}, db::Params{n}, db::Params{n}, {}, {}};
}

void registerVoucherPrintForm()
{
    output::PrintableForm f;
    // The same form number is passed by PrintVoucher, and this links the print request to the
    // layout registered here.
    f.formno = int(kVoucherPrintForm);
    f.formname = QStringLiteral("VOUCHER");
    f.displayName = QStringLiteral("VOUCHER");
    f.style.name = QStringLiteral("VOUCHER");
    f.style.layout = QStringLiteral("VCH");
    output::registerPrintableForm(f);
}

// Splits at the last plus into modifier and key, so "Ctrl+F5" gives "Ctrl" and "F5". An empty
// shortcut gives two empty parts, which match no key.
VoucherShortcut splitVoucherShortcut(const QString &shortcut)
{
    if (shortcut.isEmpty())
        return {};
    return {common::TextBeforeLastPlus(shortcut), common::TextAfterLastPlus(shortcut)};
}

// Names a key in the spelling used by the shortcut table, or gives an empty string when the key
// cannot be a shortcut. Without a modifier only the function keys, Del, Home and End count, so
// that ordinary typing of letters never opens a voucher type.
QString shortcutKeyName(int keyCode, bool plain)
{
    // Codes 112 to 123 are F1 to F12: 112 - 111 gives F1, 123 - 111 gives F12.
    if (keyCode >= 112 && keyCode <= 123)
        return QStringLiteral("F%1").arg(keyCode - 111);
    switch (keyCode) {
    case 46: return QStringLiteral("Del");
    case 36: return QStringLiteral("Home");
    case 35: return QStringLiteral("End");
    default: break;
    }
    if (plain)
        return {};
    if (keyCode >= 65 && keyCode <= 90)
        return QString(QChar(keyCode));
    if (keyCode == 45)
        return QStringLiteral("Insert");
    return {};
}

// Gives the index of the first entry whose modifier and key both match exactly, or -1. An empty
// modifier stands for a plain key press: code 65 then has no name and gives -1 at once, while with
// "Ctrl" it looks for "A".
int findVoucherShortcut(const std::vector<VoucherShortcut> &table, const QString &modifier, int keyCode)
{
    const QString name = shortcutKeyName(keyCode, modifier.isEmpty());
    if (name.isEmpty())
        return -1;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].modifier == modifier && table[i].key == name)
            return int(i);
    return -1;
}

} // namespace raridi::accounts
