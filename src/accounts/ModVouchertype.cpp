/*
 * Keeps voucher types as one Vchtype row plus a list of account groups per side, and reads them
 * back for the type screen, the menu and voucher entry. A save runs in one transaction: it takes
 * the name turn, runs checkVoucherType, takes the stored row, rewrites both group lists, fills the
 * type's fields, stamps the row and writes the audit line. A delete compares the stamp, looks for
 * uses and copies the type to the recycle bin before it removes any group or type row. The stamp
 * that findVoucherType returns links the two halves: handed back with a save or delete, it shows
 * whether another desktop wrote in between.
 */
#include "accounts/ModVouchertype.h"

#include "accounts/NameSaveTurn.h"
#include "common/Lookup.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"

#include <QRegularExpression>

namespace raridi::accounts {

namespace {

// Saves of voucher types take turns: the name test of the second desktop sees the name
// the first has just saved.
constexpr NameSaveTurn kNamesTurn{"Vchtype", "Vchname"};

// Accepts one to nine digits, with a decimal point only when nothing but zeros follows: "12",
// "12." and "12.00" pass, while "12.5", "-3" and a ten-digit number fail. A zero passes the
// pattern and is then turned down unless zeroAllowed is set.
bool isWholeNumber(const QString &text, bool zeroAllowed)
{
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}(\\.0*)?$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return false;
    return zeroAllowed || db::val(t) > 0;
}

// Groups 4 and 7 come out as '4' , '7' in ascending Lineno order, the reverse of what
// voucherTypeGroups gives. The table name goes into the SQL text itself, so it has to be a fixed
// name from the code; only the type number is bound as a parameter.
QString groupList(db::Connection &cnn, const QString &table, const QString &typeNumber)
{
    QStringList out;
    auto rs = cnn.query(QStringLiteral("SELECT Account FROM %1 WHERE Sno = ? ORDER BY Lineno").arg(table),
                        {db::val(typeNumber.trimmed())});
    while (rs.next())
        out << QLatin1Char('\'') + rs.text(0) + QLatin1Char('\'');
    return out.join(QStringLiteral(" , "));
}

// True when the stored type of that serial has the key already (case and blanks aside).
bool keepsStoredShortcut(db::Connection &cnn, const QString &shortcut, const QString &serial)
{
    // With no row under the serial the value is invalid and the answer is false, so a type not yet
    // stored cannot count as keeping its key.
    const QVariant stored =
        cnn.scalar(QStringLiteral("SELECT Shortcut FROM Vchtype WHERE Sno = ?"), {qint64(db::val(serial.trimmed()))});
    return stored.isValid() && stored.toString().trimmed().toUpper() == shortcut.trimmed().toUpper();
}

} // namespace

QStringList entryTypeNames()
{
    return {QStringLiteral("Cr"), QStringLiteral("Dr"), QStringLiteral("Cr/Dr Both")};
}

int entryTypeCode(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    const QStringList names = entryTypeNames();
    // The code is the position in entryTypeNames() plus one: "cr/dr both" is found at index 2 and
    // gives 3. The order of that list therefore has to match the VoucherEntryType values, which
    // are also what Vchtype.Type stores.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].toUpper() == t)
            return i + 1;
    return 0;
}

const QStringList &shortcutKeyNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = [] {
        QStringList n;
        // 22 letters: C, V, X and Z are left out, the keys edit boxes commonly use for copy,
        // paste, cut and undo.
        for (QChar c : QStringLiteral("ABDEFGHIJKLMNOPQRSTUWY"))
            n << QStringLiteral("Ctrl+") + c;
        for (char c = 'A'; c <= 'Z'; ++c)
            n << QStringLiteral("Shift+") + QLatin1Char(c);
        // 23 letters: A, D and R are left out here.
        for (QChar c : QStringLiteral("BCEFGHIJKLMNOPQSTUVWXYZ"))
            n << QStringLiteral("Alt+") + c;
        // F2 and F4 are not offered alone, though the loop below offers them with Alt, Ctrl or
        // Shift. The total is 22 + 26 + 23 + 10 + 36 = 117.
        for (int f : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12})
            n << QStringLiteral("F%1").arg(f);
        for (const char *mod : {"Alt+", "Ctrl+", "Shift+"})
            for (int f = 1; f <= 12; ++f)
                n << QString::fromLatin1(mod) + QStringLiteral("F%1").arg(f);
        return n;
    }();
    return names;
}

std::vector<GroupItem> voucherTypeGroups(db::Connection &cnn, qint64 sno, bool creditSide)
{
    // The LEFT JOIN keeps a group whose AccountGroup row is gone, so the type still shows that it
    // holds the number and a later save does not lose it unseen.
    return masters::readRows<GroupItem>(
        cnn.query(QStringLiteral("SELECT d.Account, g.Groupname FROM %1 d LEFT JOIN AccountGroup g "
                                 "ON d.Account = g.Groupno WHERE d.Sno = ? ORDER BY d.Lineno DESC")
                      .arg(creditSide ? QStringLiteral("Vchcrdetail") : QStringLiteral("Vchdrdetail")),
                  {sno}),
        [&](db::Recordset &rs) -> GroupItem {
            return {rs.integer(0), rs.text(1)};
        });
}

std::optional<VoucherTypeRecord> findVoucherType(db::Connection &cnn, qint64 sno)
{
    // The type with its stamp and its groups in one moment: groups saved between two reads
    // never come under another save's stamp.
    std::optional<db::ReadSnapshot> moment;
    // A caller already inside a transaction reads within that one; a snapshot of its own is opened
    // only when there is none. It lives until the function returns, so it also covers the two
    // group reads below.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto rs = cnn.query(QStringLiteral("SELECT v.Sno, v.Vchname, v.Type, v.Prefix, v.Startno, v.Optype, v.Shortcut, "
                                       "p.Pname, COALESCE(v.Changestamp, 0) FROM Vchtype v LEFT JOIN Party p "
                                       "ON v.Optype = p.Pcode WHERE v.Sno = ?"),
                        {sno});
    if (!rs.next())
        return std::nullopt;
    VoucherTypeRecord r;
    masters::readFields(rs, r.sno, r.name, r.type, r.prefix);
    // A stored NULL becomes an empty text, which keeps "nothing entered" apart from a stored 0.
    r.startNo = rs.isNull(4) ? QString() : rs.text(4);
    r.oppositeAccount = rs.isNull(5) ? QString() : rs.text(5);
    // Reads on from column 6, so the order of the variables has to follow the SELECT: Shortcut,
    // Pname, then the stamp, where COALESCE turns a missing one into 0.
    masters::readFieldsFrom(rs, 6, r.shortcut, r.oppositeName, r.stamp);
    r.credit = voucherTypeGroups(cnn, sno, true);
    r.debit = voucherTypeGroups(cnn, sno, false);
    return r;
}

bool IsDuplicateVoucherTypeName(db::Connection &cnn, const QString &name, const QString &serial)
{
    return common::NameHeldByAnother(cnn, QStringLiteral("Vchtype"), QStringLiteral("Sno"), QStringLiteral("Vchname"), name,
                                     serial);
}

QString VoucherTypeHoldingShortcut(db::Connection &cnn, const QString &shortcut, const QString &serial)
{
    const QString key = shortcut.trimmed();
    if (key.isEmpty())
        return {};
    // The type's own serial is excluded, so a type does not collide with itself. When several
    // others hold the key, the one with the lowest serial is named.
    auto rs = cnn.query(QStringLiteral("SELECT Vchname, Sno FROM Vchtype WHERE upper(trim(Shortcut)) = upper(?) "
                                       "AND Sno <> ? ORDER BY Sno"),
                        {key, qint64(db::val(serial.trimmed()))});
    if (!rs.next())
        return {};
    const QString name = rs.text(0).trimmed();
    // Callers read an empty result as "key is free", so a holder with a blank name is reported by
    // its number instead, such as "Serial No. 7".
    return name.isEmpty() ? QStringLiteral("Serial No. %1").arg(rs.text(1)) : name;
}

bool HasVoucherTypeAccounts(const VoucherTypeEntry &e)
{
    // Only the side the entry type calls for is looked at: a "Cr" type passes with one credit
    // group whatever its debit list holds, while "Cr/Dr Both" needs a group on each side. An
    // unknown entry type fails.
    switch (entryTypeCode(e.entryType)) {
    case EntryCr: return !e.credit.empty();
    case EntryDr: return !e.debit.empty();
    case EntryBoth: return !e.credit.empty() && !e.debit.empty();
    default: return false;
    }
}

// Returns the first failure only, with the control to focus. The tests that need nothing but the
// entry come first and those that query the table last, so the queries can rely on a valid serial.
std::optional<VoucherTypeRefusal> checkVoucherType(db::Connection &cnn, const VoucherTypeEntry &e)
{
    using F = VoucherTypeField;
    const QString serial = e.serial.trimmed();
    if (serial.isEmpty())
        return VoucherTypeRefusal{QStringLiteral("Please Enter Serial No. !!!"), F::Serial};
    // This looser pattern exists to tell a zero from a malformed number: "0" and "0.00" get the
    // zero message, while "0.5" and "abc" fall through to the next test and are called not valid.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$"));
    if (number.match(serial).hasMatch() && db::val(serial) == 0)
        return VoucherTypeRefusal{QStringLiteral("Serial No. Cannot be Zero ???"), F::Serial};
    if (!isWholeNumber(serial, false))
        return VoucherTypeRefusal{QStringLiteral("Please Enter A Valid Serial No. !!!"), F::Serial};
    if (e.entryType.trimmed().isEmpty())
        return VoucherTypeRefusal{QStringLiteral("Please Enter/Select Voucher Type !!!"), F::EntryType};
    // Text that names no entry type gets the same message as a blank box, but the last flag,
    // clearEntryType, is set as well.
    if (entryTypeCode(e.entryType) == 0)
        return VoucherTypeRefusal{QStringLiteral("Please Enter/Select Voucher Type !!!"), F::EntryType, false, true};
    if (e.name.trimmed().isEmpty())
        return VoucherTypeRefusal{QStringLiteral("Please Enter Voucher Name !!!"), F::Name};
    if (e.startNo.trimmed().isEmpty())
        return VoucherTypeRefusal{QStringLiteral("Please Enter Start No. !!!"), F::StartNo};
    // Unlike the serial, a start number of 0 is accepted.
    if (!isWholeNumber(e.startNo, true))
        return VoucherTypeRefusal{QStringLiteral("Please Enter A Valid Start No. !!!"), F::StartNo};
    if (e.prefix.trimmed().isEmpty())
        return VoucherTypeRefusal{QStringLiteral("Please Enter 3 Characters Prefix !!!"), F::Prefix};
    if (!HasVoucherTypeAccounts(e))
        return VoucherTypeRefusal{QStringLiteral("Please Enter Voucher Accounts Detail"), F::Groups, true};
    // A credit-entry or debit-entry voucher balances against its opposite account.
    if (entryTypeCode(e.entryType) != EntryBoth && db::val(e.oppositeAccount.trimmed()) <= 0)
        return VoucherTypeRefusal{QStringLiteral("Please Select Opposite Account ???"), F::Opposite};
    if (IsDuplicateVoucherTypeName(cnn, e.name, serial))
        return VoucherTypeRefusal{QStringLiteral("Duplicate Voucher Name Not Allowed ???"), F::Name};
    // Voucher entry starts the first type that has the pressed key: a key given to two
    // types would start one of them only. Only a key the save gives the type anew is
    // refused: a stored type that keeps its key is saved with it, also where an older data
    // file gave that key to another type as well.
    if (const QString other = VoucherTypeHoldingShortcut(cnn, e.shortcut, serial);
        !other.isEmpty() && (e.asNew || !keepsStoredShortcut(cnn, e.shortcut, serial)))
        return VoucherTypeRefusal{
            QStringLiteral("Shortcut Key %1 Already Given To %2 ???").arg(e.shortcut.trimmed(), other), F::Shortcut};
    return std::nullopt;
}

namespace {
// The stored type taken for a change before its groups are read, as the screen showed it
// when it gives the stamp it loaded (db::takeShown).
db::Taken takeVoucherType(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    return db::takeShown(cnn, QStringLiteral("Vchtype"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {sno}, shownStamp);
}
} // namespace

VoucherTypeSaveOutcome SaveVoucherTypeRecord(db::Connection &cnn, const VoucherTypeEntry &e)
{
    VoucherTypeSaveOutcome out;
    try {
        db::Transaction tx(cnn);
        // Taken before the checks: the duplicate-name test inside checkVoucherType is only
        // reliable while no other desktop is between its own test and its commit.
        kNamesTurn.take(cnn);
        if (auto refusal = checkVoucherType(cnn, e)) {
            out.status = VoucherTypeSaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        const qint64 sno = qint64(db::val(e.serial.trimmed()));
        // A stored type is taken before its groups are read or written: a second desktop
        // on the same type waits here; one deleted meanwhile is not made again in part.
        const bool seen = cnn.scalar(QStringLiteral("SELECT Sno FROM Vchtype WHERE Sno = ?"), {sno}).isValid();
        // An entry marked asNew has no shown row to compare with, so a stamp it may carry is
        // ignored.
        const std::optional<qint64> shown = e.asNew ? std::nullopt : e.stamp;
        // Gone stands for two cases here, a serial that had no row at all and a row that vanished
        // between the read above and the take. The separate flag seen tells them apart: the first
        // may lead to an insert, the second is refused below.
        const db::Taken taken = seen ? takeVoucherType(cnn, sno, shown) : db::Taken::Gone;
        const bool exists = taken != db::Taken::Gone;
        // The type this screen showed was saved or deleted on another desktop since.
        if (taken == db::Taken::Changed || (!seen && shown)) {
            out.status = VoucherTypeSaveOutcome::Refused;
            out.refusal = {db::changedOnAnotherDesktop(QStringLiteral("Voucher Type %1").arg(sno)), VoucherTypeField::Serial};
            return out;
        }
        if (seen && !exists) {
            out.status = VoucherTypeSaveOutcome::Refused;
            out.refusal = {QStringLiteral("Voucher Type %1 was deleted on another desktop meanwhile ???").arg(sno),
                           VoucherTypeField::Serial};
            return out;
        }
        // Without this test a new type entered as serial 5 would overwrite a type 5 that another
        // desktop stored after the screen opened.
        if (exists && e.asNew) {
            out.status = VoucherTypeSaveOutcome::Refused;
            out.refusal = {QStringLiteral("Serial No. %1 Was Saved Meanwhile On Another Desktop ???").arg(sno),
                           VoucherTypeField::Serial};
            return out;
        }
        // Both lists are replaced whole, whatever the entry type, so a group missing from the
        // entry is dropped from the stored type. Unlike the text boxes, an empty list does not
        // keep what is stored.
        for (const auto &[table, items] : {std::pair{QStringLiteral("Vchcrdetail"), &e.credit},
                                           std::pair{QStringLiteral("Vchdrdetail"), &e.debit}}) {
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(table), {sno});
            for (const GroupItem &g : *items)
                cnn.exec(QStringLiteral("INSERT INTO %1 (Sno, Account) VALUES (?, ?)").arg(table), {sno, g.group});
        }
        // The new row starts with its serial alone; the updates below fill in the rest, so new and
        // stored types share one path.
        if (!exists)
            cnn.exec(QStringLiteral("INSERT INTO Vchtype (Sno) VALUES (?)"), {sno});
        // Boxes left blank keep what is stored.
        auto set = [&](const char *field, const QString &text, const db::Param &value) {
            if (!text.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE Vchtype SET %1 = ? WHERE Sno = ?").arg(QString::fromLatin1(field)),
                         {value, sno});
        };
        set("Vchname", e.name, e.name.trimmed());
        set("Type", e.entryType, entryTypeCode(e.entryType));
        set("Startno", e.startNo, qint64(db::val(e.startNo.trimmed())));
        set("Prefix", e.prefix, e.prefix.trimmed());
        set("Optype", e.oppositeAccount, qint64(db::val(e.oppositeAccount.trimmed())));
        set("Shortcut", e.shortcut, e.shortcut.trimmed());
        // Stamped in the same transaction as the changes and handed back, so that the screen can
        // save again without being taken for an outdated one.
        out.stamp = db::stampChange(cnn, QStringLiteral("Vchtype"), QStringLiteral("Sno = ?"), {sno});
        common::WriteUserLog(cnn, QString::fromLatin1(kVoucherTypeAuditType), e.serial.trimmed(),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        // The lock row has to go before the commit, as part of the same transaction; committed
        // with it, the row would stay in the table.
        kNamesTurn.drop(cnn);
        tx.commit();
        // Set only once the commit has gone through. If it throws, the status becomes Failed even
        // though out.stamp may already be filled, so the stamp counts only with Saved.
        out.status = VoucherTypeSaveOutcome::Saved;
        out.created = !exists;
    } catch (const db::Error &err) {
        out.status = VoucherTypeSaveOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

DeleteOutcome DeleteVoucherTypeRecord(db::Connection &cnn, const QString &serialText, std::optional<qint64> shownStamp)
{
    const QString serial = serialText.trimmed();
    const qint64 sno = qint64(db::val(serial));
    // The function passed in returns false where the delete is refused and true where rows were
    // removed, which includes the NotFound case with its stray group rows.
    return masters::deleteInTransaction<DeleteOutcome>(cnn, [&](DeleteOutcome &out) {
        // The stored type first, as its screen showed it, then its groups: a second desktop
        // on the same type waits here.
        if (auto why = masters::refusalUnlessAsShown(
                cnn, masters::StampedRow{QStringLiteral("Vchtype"), QStringLiteral("Sno"), sno,
                                         QStringLiteral("Voucher Type %1").arg(sno), shownStamp})) {
            out = {DeleteOutcome::InUse, *why};
            return false;
        }
        // No stamp is passed this time because the comparison was made just above; what remains to
        // learn is whether the row exists.
        const bool exists = takeVoucherType(cnn, sno, std::nullopt) == db::Taken::AsShown;
        if (!exists) {
            // Stray group rows of a number without a type go too.
            cnn.exec(QStringLiteral("DELETE FROM Vchcrdetail WHERE Sno = ?"), {sno});
            cnn.exec(QStringLiteral("DELETE FROM Vchdrdetail WHERE Sno = ?"), {sno});
            out.status = DeleteOutcome::NotFound;
            return true;
        }
        // Tested before anything is copied or removed, so a type in use leaves no entry in the
        // recycle bin.
        if (auto use = common::findUse(cnn, QStringLiteral("Vchtype"), sno)) {
            out.status = DeleteOutcome::InUse;
            out.message = common::inUseMessage(QStringLiteral("Voucher Type"), *use);
            return false;
        }
        common::RecycleCopy copy;
        copy.location = QString::fromLatin1(kVoucherTypeBinLocation);
        copy.recordNo = serial;
        copy.numberField = QStringLiteral("Sno");
        copy.numberType = 1;
        copy.masterTable = QStringLiteral("Vchtype");
        // Naming both group tables as details makes the lists part of the copy. The copy has to be
        // made before the deletes below, while the rows are still there to be read.
        copy.details = {{QStringLiteral("Vchcrdetail"), QStringLiteral("Sno"), 1, {}},
                        {QStringLiteral("Vchdrdetail"), QStringLiteral("Sno"), 1, {}}};
        common::SaveToRecycleBin(cnn, copy);
        cnn.exec(QStringLiteral("DELETE FROM Vchcrdetail WHERE Sno = ?"), {sno});
        cnn.exec(QStringLiteral("DELETE FROM Vchdrdetail WHERE Sno = ?"), {sno});
        cnn.exec(QStringLiteral("DELETE FROM Vchtype WHERE Sno = ?"), {sno});
        common::WriteUserLog(cnn, QString::fromLatin1(kVoucherTypeAuditType), serial, common::UserLogAction::Delete);
        out.status = DeleteOutcome::Deleted;
        return true;
    });
}

std::vector<VoucherTypeRow> listVoucherTypes(db::Connection &cnn)
{
    std::vector<VoucherTypeRow> rows;
    const QStringList names = entryTypeNames();
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Vchname, Prefix, Type FROM Vchtype ORDER BY Vchname, Sno"));
    while (rs.next()) {
        // A stored type outside 1 to 3 shows as an empty text; without the range test a 0 would
        // index the list at -1.
        const int type = int(rs.integer(3));
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), type >= 1 && type <= 3 ? names[type - 1] : QString()});
    }
    return rows;
}

std::vector<common::hooks::TypeMenuEntry> voucherTypeMenu(db::Connection &cnn)
{
    std::vector<common::hooks::TypeMenuEntry> items;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Vchname FROM Vchtype ORDER BY Vchname, Sno"));
    // A type with a blank name is left out, as its menu item would have no caption; it still
    // appears in listVoucherTypes.
    while (rs.next())
        if (!rs.text(1).trimmed().isEmpty())
            items.push_back({rs.text(1), rs.text(0)});
    return items;
}

QString GetVoucherTypeCrAccounts(db::Connection &cnn, const QString &typeNumber)
{
    return groupList(cnn, QStringLiteral("Vchcrdetail"), typeNumber);
}

QString GetVoucherTypeDrAccounts(db::Connection &cnn, const QString &typeNumber)
{
    return groupList(cnn, QStringLiteral("Vchdrdetail"), typeNumber);
}

} // namespace raridi::accounts
