/*
 * Reads, checks, saves, deletes and lists the accounts of Party, and works with the ledger's
 * opening line that belongs to an account. A save takes the names turn, runs checkAccount on the
 * typed texts, writes the row and then posts the opening line from the same two amounts; its write
 * step parses those texts without testing them again, so the check must come first. A delete
 * passes its refusals before it removes the row and the opening line in one transaction.
 * StoreAccountValues writes a row without these checks and posts no opening line.
 */
#include "accounts/ModPartymaster.h"

#include "accounts/LedgerLines.h"
#include "accounts/cashbooks/CashKept.h"
#include "accounts/NameSaveTurn.h"
#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"

#include <QRegularExpression>

namespace raridi::accounts {

namespace {

// The account as its screen showed it ("Party No. 3"), for the save's and the delete's guard.
masters::StampedRow accountRow(const QString &numberText, std::optional<qint64> shownStamp)
{
    return masters::stampedRow(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Party"), numberText,
                               shownStamp);
}

// Saves of accounts take turns, so that a second desktop's name test sees the name just
// saved.
constexpr NameSaveTurn kNamesTurn{"Party", "Pname"};

bool isBlankDate(const QString &text)
{
    return Date::isBlankMask(text);
}

// The first day of the financial year (an empty date when the file has none).
Date financialYearStart(db::Connection &cnn)
{
    // Rows without a first day are skipped, and the earliest day wins when Dt has several.
    auto rs = cnn.query(QStringLiteral("SELECT Fromyear FROM Dt WHERE Fromyear IS NOT NULL ORDER BY Fromyear"));
    return rs.next() ? rs.date(0) : Date();
}

// The particulars from the record's columns `first` on, in the order they are declared.
void readParticulars(const db::Recordset &rs, int first, AccountParticulars &into)
{
    // The columns are matched by position alone: a query that uses this must select Pname, Sname,
    // the two address lines, City, State, Phone and Mobile side by side in this order, or the
    // texts land in the wrong fields.
    int column = first;
    for (QString *field : {&into.name, &into.shortName, &into.address1, &into.address2, &into.city, &into.state,
                           &into.phone, &into.mobile})
        *field = rs.text(column++);
}

// The text must have passed isOpeningAmount: the parse result is dereferenced without a test. A
// blank box gives Money().
Money openingOf(const QString &text)
{
    return text.trimmed().isEmpty() ? Money() : *Money::tryParse(text.trimmed());
}

} // namespace

std::optional<AccountRecord> findAccount(db::Connection &cnn, qint64 code)
{
    // The LEFT JOIN keeps an account whose group is not in AccountGroup, so it can still be
    // opened, saved and deleted. A row that was never stamped reads as stamp 0.
    auto rs = cnn.query(QStringLiteral("SELECT Party.Pcode, Pname, Sname, Address1, Address2, City, State, Phone, Mobile, "
                                       "Acctype, Creationdate, Cropening, Dropening, AccountGroup.Groupname, COALESCE(Party.Changestamp, 0) "
                                       "FROM Party LEFT JOIN AccountGroup ON Party.Acctype = AccountGroup.Groupno "
                                       "WHERE Party.Pcode = ?"),
                        {code});
    if (!rs.next())
        return std::nullopt;
    AccountRecord a;
    a.code = rs.integer(0);
    readParticulars(rs, 1, a);
    // Columns 9 to 14 of the SELECT, again by position: a column added to the query before them
    // moves both start numbers.
    masters::readFieldsFrom(rs, 9, a.group, a.creationDate, a.creditOpening, a.debitOpening, a.groupName, a.stamp);
    return a;
}

std::optional<qint64> parseAccountNumber(const QString &text)
{
    return masters::parseMasterCode(text);
}

// Blank is allowed. Otherwise an optional minus, 1 to 13 digits and at most two decimals: "1500",
// "-20.5" and "1500." pass, while ".50", "1,500" and "12.345" are refused.
bool isOpeningAmount(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,13}(\\.\\d{0,2})?$"));
    const QString t = text.trimmed();
    return t.isEmpty() || amount.match(t).hasMatch();
}

// The account's own row does not count, so account 12 can be saved again under its name. If
// account 15 is stored as "RAVI STORES", saving account 12 as "Ravi Stores" is a duplicate, since
// both sides are compared in upper case.
bool IsDuplicateAccountName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Party WHERE upper(Pname) = upper(?)"), {name.trimmed()});
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    // Names stored with blanks around them (written by older screens).
    return common::NameHeldByAnother(cnn, QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Pname"), name,
                                     numberText);
}

// The first refusal ends the check, so the order decides which message the operator sees. The
// number, name, group and amounts are tested on the text alone; the date and the duplicate name
// need the database and come after them. Within a save the name test runs while the names turn is
// held.
std::optional<Refusal> checkAccount(db::Connection &cnn, const AccountEntry &e)
{
    if (auto refusal = masters::checkNumberText(e.number, {QStringLiteral("Please Enter Party No. !!!"),
                                                           QStringLiteral("Party No. Cannot be Zero ???"),
                                                           QStringLiteral("Please Enter A Valid Party No. !!!")}))
        return refusal;
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Party Name !!!"), EntryField::Name};
    if (e.groupName.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter/Select Account Type !!!"), EntryField::Group};
    for (const QString &t : {e.creditOpening, e.debitOpening})
        if (!isOpeningAmount(t))
            return Refusal{QStringLiteral("Please Enter A Valid Amount !!!"), EntryField::Opening};
    // A blank date is no error: the save then picks the date of the opening line itself.
    if (!isBlankDate(e.creationDate)) {
        const QString refusal = common::finYearRefusal(e.creationDate, cnn);
        if (!refusal.isEmpty())
            return Refusal{refusal, EntryField::Date, true};
    }
    if (IsDuplicateAccountName(cnn, e.name, e.number))
        return Refusal{QStringLiteral("Duplicate Party Name Not Allowed ???"), EntryField::Name};
    return std::nullopt;
}

// The first function passed to saveWithAudit may refuse, the second writes and tells whether the
// account was created. Without asNew, a number that has no row yet is still inserted.
SaveOutcome SaveAccountRecord(db::Connection &cnn, const AccountEntry &e, bool asNew)
{
    return masters::saveWithAudit(
        cnn, QString::fromLatin1(kAccountAuditType), e.number,
        [&]() -> std::optional<Refusal> {
            // Taken before the check: two desktops saving the same new name could otherwise both
            // pass the name test before either had written its row.
            kNamesTurn.take(cnn);
            if (auto refusal = checkAccount(cnn, e))
                return refusal;
            const qint64 code = *parseAccountNumber(e.number);
            // A new account must not overwrite one that took the number since the screen was
            // filled: if number 40 was free then and has a row now, the save is refused instead of
            // becoming an update.
            if (asNew && findAccount(cnn, code))
                return Refusal{QStringLiteral("Party No. %1 Was Saved Meanwhile On Another Desktop ???").arg(code),
                               EntryField::Code};
            return std::nullopt;
        },
        [&] {
            const qint64 code = *parseAccountNumber(e.number);
            // Read before anything is written, because it decides between insert and update,
            // supplies the old creation date below and gives the return value.
            const std::optional<AccountRecord> stored = findAccount(cnn, code);
            // Unlike the address boxes below, the two amounts are written even when blank, so
            // clearing a box replaces the stored amount.
            const Money credit = openingOf(e.creditOpening);
            const Money debit = openingOf(e.debitOpening);
            // Called while Party still holds the old group; after the write below the old group
            // could no longer be read there.
            accountGroupChanging(cnn, code, qint64(db::val(e.groupCode)));
            if (!stored)
                cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening) VALUES (?, ?, ?, ?, ?)"),
                         {code, e.name.trimmed(), qint64(db::val(e.groupCode)), credit, debit});
            else
                cnn.exec(QStringLiteral("UPDATE Party SET Pname = ?, Acctype = ?, Cropening = ?, Dropening = ? WHERE Pcode = ?"),
                         {e.name.trimmed(), qint64(db::val(e.groupCode)), credit, debit, code});
            // Boxes left blank keep what is stored.
            const std::pair<const char *, QString> optional[] = {
                {"Address1", e.address1}, {"Address2", e.address2}, {"City", e.city},       {"State", e.state},
                {"Phone", e.phone},       {"Mobile", e.mobile},     {"Sname", e.shortName},
            };
            // The column names come from the fixed list above; the typed text is bound as a value.
            for (const auto &[field, text] : optional)
                if (!text.trimmed().isEmpty())
                    cnn.exec(QStringLiteral("UPDATE Party SET %1 = ? WHERE Pcode = ?").arg(QString::fromLatin1(field)),
                             {text.trimmed(), code});
            // The opening line's date is the typed one, else the stored creation date, else the
            // first day of the financial year. The last is used for the posting alone and is not
            // stored in Creationdate.
            Date date = Date::parseOrNull(e.creationDate);
            if (!date.isNull())
                cnn.exec(QStringLiteral("UPDATE Party SET Creationdate = ? WHERE Pcode = ?"), {date, code});
            else if (stored && !stored->creationDate.isNull())
                date = stored->creationDate;
            else
                date = financialYearStart(cnn);
            PostOpeningBalance(cnn, code, credit, debit, date);
            // The turn is given back after the last write of the save.
            kNamesTurn.drop(cnn);
            return !stored.has_value();
        },
        accountRow(e.number, asNew ? std::nullopt : e.stamp));
}

// Creates the row when the number is unknown, then fills it. Blank texts leave the column as it
// is, but the group is written whatever its value. Returns true when the row was created.
bool StoreAccountValues(db::Connection &cnn, const AccountValues &v)
{
    const bool created = !findAccount(cnn, v.code).has_value();
    if (created)
        cnn.exec(QStringLiteral("INSERT INTO Party (Pcode) VALUES (?)"), {v.code});
    const std::pair<const char *, QString> fields[] = {
        {"Pname", v.name}, {"Address1", v.address1}, {"Address2", v.address2},
        {"City", v.city},  {"State", v.state},       {"Phone", v.phone},
    };
    for (const auto &[field, text] : fields)
        if (!text.trimmed().isEmpty())
            cnn.exec(QStringLiteral("UPDATE Party SET %1 = ? WHERE Pcode = ?").arg(QString::fromLatin1(field)),
                     {text.trimmed(), v.code});
    // As in the save, this comes before Acctype is changed.
    accountGroupChanging(cnn, v.code, v.group);
    cnn.exec(QStringLiteral("UPDATE Party SET Acctype = ? WHERE Pcode = ?"), {v.group, v.code});
    return created;
}

DeleteOutcome DeleteAccountRecord(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const QString number = numberText.trimmed();
    const qint64 code = qint64(db::val(number));
    return masters::deleteInTransaction<DeleteOutcome>(cnn, [&](DeleteOutcome &out) {
        // The account first (as its screen showed it), then its lines: a save posting to it
        // at this moment is waited for.
        if (auto why = masters::refusalUnlessAsShown(cnn, accountRow(numberText, shownStamp))) {
            out = {DeleteOutcome::InUse, *why};
            return false;
        }
        // The row is taken first and then looked up, so the tests below work on an account held
        // for this delete.
        if (!common::takeMasterForDelete(cnn, QStringLiteral("Party"), QStringLiteral("Pcode"), code)
            || !findAccount(cnn, code)) {
            // Nothing to keep: a stray opening line of the number still goes.
            RemoveOpeningBalance(cnn, code);
            out.status = DeleteOutcome::NotFound;
            return true;
        }
        const QString title = QStringLiteral("Party Account");
        // The program's own postings use these two accounts by number, so they are refused even
        // when they have no lines.
        if (code == kCashAccount || code == kSaleAccount) {
            out.status = DeleteOutcome::InUse;
            out.message = common::inUseMessage(title, {QStringLiteral("Party"), QStringLiteral("Pcode"), QString(),
                                                       QString(), QStringLiteral("Automatic Posting")});
            return false;
        }
        // The account's own opening line is left out of this test, since it is removed with the
        // account below. An account with just that line can be deleted.
        if (hasLinesBesides(cnn, code, openingReference(code))) {
            out.status = DeleteOutcome::InUse;
            out.message = common::inUseMessage(title, {QStringLiteral("Party"), QStringLiteral("Pcode"),
                                                       QStringLiteral("Voucherdetail"), QStringLiteral("Pcode"),
                                                       QStringLiteral("Ledger")});
            return false;
        }
        if (auto use = common::findUse(cnn, QStringLiteral("Party"), code)) {
            out.status = DeleteOutcome::InUse;
            out.message = common::inUseMessage(title, *use);
            return false;
        }
        common::RecycleCopy copy;
        copy.location = QString::fromLatin1(kAccountBinLocation);
        copy.recordNo = number;
        copy.numberField = QStringLiteral("Pcode");
        copy.numberType = 1;
        copy.masterTable = QStringLiteral("Party");
        // The copy must be made while the row still exists, so it comes before the DELETE.
        common::SaveToRecycleBin(cnn, copy);
        cnn.exec(QStringLiteral("DELETE FROM Party WHERE Pcode = ?"), {code});
        RemoveOpeningBalance(cnn, code);
        common::WriteUserLog(cnn, QString::fromLatin1(kAccountAuditType), number, common::UserLogAction::Deleted);
        out.status = DeleteOutcome::Deleted;
        return true;
    });
}

// Posts the opening line again from the amounts stored in Party, with the same fallback date as a
// save. A number without an account is passed over.
void restoreOpeningBalance(db::Connection &cnn, qint64 code)
{
    const std::optional<AccountRecord> a = findAccount(cnn, code);
    if (!a)
        return;
    const Date date = a->creationDate.isNull() ? financialYearStart(cnn) : a->creationDate;
    PostOpeningBalance(cnn, code, a->creditOpening, a->debitOpening, date);
}

std::vector<AccountRow> listAccounts(db::Connection &cnn, bool byName)
{
    // The INNER JOIN leaves out accounts whose group is not in AccountGroup, although findAccount
    // still finds them by number. Without byName the list runs by group name, then by name within
    // the group.
    return masters::readRows<AccountRow>(
        cnn.query(QStringLiteral("SELECT Party.Pcode, Pname, Address1, Address2, City, State, Phone, Mobile, "
                                 "AccountGroup.Groupname FROM Party INNER JOIN AccountGroup "
                                 "ON Party.Acctype = AccountGroup.Groupno ORDER BY ") +
                  (byName ? QStringLiteral("Pname") : QStringLiteral("AccountGroup.Groupname, Pname"))),
        [&](db::Recordset &rs) -> AccountRow {
            return {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4),
                    rs.text(5), rs.text(6), rs.text(7), rs.text(8)};
        });
}

} // namespace raridi::accounts
