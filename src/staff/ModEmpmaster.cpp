/*
 * Keeps employees with their qualification and experience lines, their photo and the ledger
 * account each one owns: saving, loading, deleting, listing, and the queries for the bio-data
 * print. A save is one transaction that takes a lock on names, checks the entry, takes the stored
 * row against the stamp its screen loaded, and only then writes the lines, the row, the account,
 * the photo, a new stamp and the log entry. Loading hands that stamp out with the entry, so it has
 * to travel back unchanged with the next save or delete. Deleting tests stamp and use first,
 * copies the rows to the bin, then removes them.
 */
#include "staff/ModEmpmaster.h"

#include "accounts/ModPartymaster.h"
#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/Date.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"
#include "platform/ComputerName.h"
#include "staff/EmployeePhoto.h"
#include "staff/StaffRecords.h"

namespace raridi::staff {

namespace {

// "Emp. No. 3 was changed or deleted on another desktop since this screen showed it: ..."
QString changedMeanwhile(qint64 number)
{
    return records::changedMeanwhile(QStringLiteral("Emp. No. %1").arg(number));
}

using E = EmployeeEntry;
// The employee's texts by their columns in Empmaster (read, and written where the box is
// not blank); the declaration apart.
const std::pair<QString E::*, const char *> kTextColumns[] = {
    {&E::name, "Empname"}, {&E::fatherName, "Fathername"}, {&E::gender, "Sex"},
    {&E::maritalStatus, "Maritalstatus"}, {&E::cAddress1, "Cadd1"}, {&E::cAddress2, "Cadd2"},
    {&E::cPin, "Cpin"}, {&E::cPhone, "Cphone"}, {&E::pAddress1, "Padd1"},
    {&E::pAddress2, "Padd2"}, {&E::pPin, "PPin"}, {&E::pPhone, "Pphone"},
    {&E::remarks, "remarks"}, {&E::bankAccount, "BankAcno"}, {&E::panNo, "Panno"},
    {&E::epfNo, "Epfno"}, {&E::esicNo, "ESIno"}, {&E::empCode, "Empcode"},
};
// The employee's master codes by their columns (empty for none).
const std::pair<QString E::*, const char *> kCodeColumns[] = {
    {&E::casteCode, "Caste"}, {&E::religionCode, "Religion"}, {&E::cCityCode, "Ccity"},
    {&E::cStateCode, "Cstate"}, {&E::pCityCode, "Pcity"}, {&E::pStateCode, "Pstate"},
};

// What the user log and the recycle bin call the document.
constexpr const char *kEmployeeAuditType = "Employee Appointment";
constexpr const char *kEmployeeBinLocation = "EMPLOYEE BIO-DATA";

// Saves of employees take turns: a row of the reservation table, written first in the
// save's transaction and removed before it commits, makes a second desktop's save
// wait until the first has committed, so that its name test sees the name just saved.
const char *const kNamesLock = "Empmaster*NAMES";

// Must run inside the save's transaction and before checkEmployee: a name tested before the lock
// is held could be saved by another desktop between the test and the commit.
void takeNamesLock(db::Connection &cnn)
{
    // Only a clash on the key is swallowed here; another database error leaves the function and
    // ends the save as Failed.
    try {
        cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(kNamesLock), QStringLiteral("Empmaster"), QStringLiteral("Empname"), QString(),
                  platform::computerName()});
    } catch (const db::UniqueViolation &) {
        // A row left behind by a save that never ended: the lock is taken over.
    }
}

// Called just before the commit, so a finished save leaves no lock row behind. A refused save
// returns without calling it, and its insert is never committed.
void dropNamesLock(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {QString::fromLatin1(kNamesLock)});
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The code in a text as a whole number; a fraction is cut off by the cast, so "12.7" gives 12.
// Callers treat 0 or less as no code.
qint64 codeOf(const QString &text)
{
    return qint64(db::val(text.trimmed()));
}

// The name of a master row by its code; empty when there is none.
QString nameByCode(db::Connection &cnn, const char *nameField, const char *codeField, const char *table, qint64 code)
{
    // Codes start at 1, so 0 or less is answered without a query. An empty code text arrives here
    // as 0, since toLongLong gives 0 for it.
    if (code <= 0)
        return QString();
    // Table and field names cannot be bound as parameters, so they are put into the text; the
    // callers pass literals. Only the code is bound, as a double because val() yields a number to
    // compare with.
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE val(%3) = ?")
                            .arg(QString::fromLatin1(nameField), QString::fromLatin1(table), QString::fromLatin1(codeField)),
                        {double(code)});
    return rs.next() ? rs.text(0) : QString();
}

// A null column becomes an empty text and not "0". SaveEmployee skips empty codes, so a code that
// was never set is still null after loading and saving again.
QString codeText(const db::Recordset &rs, const char *field)
{
    return rs.isNull(QString::fromLatin1(field)) ? QString() : QString::number(rs.integer(QString::fromLatin1(field)));
}

} // namespace

// Gives nothing for a text that is no acceptable number. Check the result before using it, as
// checkEmployee does on behalf of SaveEmployee.
std::optional<qint64> parseEmployeeNumber(const QString &text)
{
    return masters::parseMasterCode(text);
}

// Two decimals, so "67.5" becomes "67.50"; loadEmployee writes stored marks in the same form.
QString formatMarks(const QString &text)
{
    return QString::number(db::val(text.trimmed()), 'f', 2);
}

// Compares names without regard to case or outer spaces: " Abc " typed for number 7 clashes with
// "ABC" stored under number 5. The row with the entry's own number does not count, otherwise a
// stored employee could never be saved again under an unchanged name.
bool IsDuplicateEmployeeName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Empno FROM Empmaster WHERE upper(trim(Empname)) = upper(?)"),
                        {name.trimmed()});
    // Goes through the matches until one has another number, because the first match may be the
    // employee's own row.
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// Gives the first refusal found, with the field to focus, or nothing when the entry may be saved.
// The number is tested before the name because the duplicate test needs it to recognise the
// employee's own row. SaveEmployee relies on this having passed when it parses the number and the
// birth date.
std::optional<EmployeeRefusal> checkEmployee(db::Connection &cnn, const EmployeeEntry &e)
{
    using F = EmployeeField;
    if (blank(e.number))
        return EmployeeRefusal{QStringLiteral("Please enter Emp. No. ???"), F::Number};
    if (!parseEmployeeNumber(e.number))
        return EmployeeRefusal{QStringLiteral("Please Enter A Valid Emp. No. ???"), F::Number};
    if (blank(e.name))
        return EmployeeRefusal{QStringLiteral("Please Enter Emp. Name ???"), F::Name};
    if (IsDuplicateEmployeeName(cnn, e.name, e.number))
        return EmployeeRefusal{QStringLiteral("Duplicate Employee Name Not Allowed ???"), F::Name};
    if (Date::isBlankMask(e.joiningDate))
        return EmployeeRefusal{QStringLiteral("Please Enter Joining Date ???"), F::None};
    {
        // An empty text means the date is accepted; otherwise the text is itself the message to
        // show.
        const QString refusal = common::finYearRefusal(e.joiningDate, cnn);
        if (!refusal.isEmpty())
            return EmployeeRefusal{refusal, F::JoiningDate};
    }
    if (Date::isBlankMask(e.birthDate))
        return EmployeeRefusal{QStringLiteral("Please Enter Date Of Birth ???"), F::BirthDate};
    // Parsed from the trimmed text, the same text SaveEmployee later hands to Date::parse.
    if (!Date::tryParse(e.birthDate.trimmed()))
        return EmployeeRefusal{QStringLiteral("Not A Valid date ???"), F::BirthDate};
    if (blank(e.gender))
        return EmployeeRefusal{QStringLiteral("Please Enter Gender ???"), F::Gender};
    if (blank(e.religionName))
        return EmployeeRefusal{QStringLiteral("Please Enter Religion ???"), F::Religion};
    if (blank(e.casteName))
        return EmployeeRefusal{QStringLiteral("Please Enter Caste ???"), F::Caste};
    if (blank(e.maritalStatus))
        return EmployeeRefusal{QStringLiteral("Please Enter Marital Status ???"), F::Marital};
    // Addresses, city, state, phone and the bank and tax numbers are not tested. They may be
    // blank, and the save then leaves the stored values as they are.
    return std::nullopt;
}

// Writes the whole employee in one transaction. A refusal returns before the commit with its
// message and field, a database error ends as Failed with its text, and only Saved means that the
// stamp and account code in the result are stored.
EmployeeSaveOutcome SaveEmployee(db::Connection &cnn, const EmployeeEntry &e, bool asNew)
{
    EmployeeSaveOutcome out;
    // Stays 0 unless this save reserves a new account number itself; only then is there a hold to
    // release at the end.
    qint64 freshCode = 0;
    try {
        db::Transaction tx(cnn);
        takeNamesLock(cnn);
        // The test runs while the names lock is held, so the answer about duplicates still holds
        // at the commit.
        if (auto refusal = checkEmployee(cnn, e)) {
            out.status = EmployeeSaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        // Dereferenced without a test because checkEmployee has already refused a number that does
        // not parse.
        const qint64 number = *parseEmployeeNumber(e.number);
        const QString numberText = QString::number(number);
        // A stored employee is taken before anything of him is read, and only as the
        // screen loaded him: one saved on another desktop since is refused.
        if (!asNew
            && db::takeShown(cnn, QStringLiteral("Empmaster"), QStringLiteral("Empno"), QStringLiteral("Empno = ?"), {number},
                             e.stamp)
                   == db::Taken::Changed) {
            out.status = EmployeeSaveOutcome::Refused;
            out.refusal = {changedMeanwhile(number), EmployeeField::Number};
            return out;
        }
        // Two facts in one: no value means there is no employee row, while a value of 0 or less
        // means the row exists but has no account yet. The first decides between created and
        // modified, the second whether an account must be chosen.
        std::optional<qint64> storedAccount;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Empmaster WHERE Empno = ?"), {number});
            if (rs.next())
                storedAccount = rs.integer(0);
        }
        // A new employee must not write over a stored one, so an existing row is refused first.
        // The number is then reserved, and if someone else holds it the refusal names the holder.
        if (asNew) {
            if (storedAccount) {
                out.status = EmployeeSaveOutcome::Refused;
                out.refusal = {QStringLiteral("Emp. No. %1 Already Saved ???").arg(number), EmployeeField::Number};
                return out;
            }
            QString holder;
            if (!common::ReserveEnteredNumber(QStringLiteral("Empno"), QStringLiteral("Empmaster"), numberText, &holder,
                                              cnn)) {
                out.status = EmployeeSaveOutcome::Refused;
                out.refusal = {common::reservationRefusal(QStringLiteral("Employee No "), numberText, holder),
                               EmployeeField::Number};
                return out;
            }
        }
        // Taken from the missing row, not from asNew, since it decides whether a row has to be
        // inserted before the updates below can find one.
        const bool created = !storedAccount.has_value();

        // The lines, replaced as a whole, in the grid's order.
        cnn.exec(QStringLiteral("DELETE FROM EmpQualificationdetail WHERE Empno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM EmpExperiencedetail WHERE Empno = ?"), {number});
        // Unlike the boxes of the row below, the lines do not keep their old state: a grid emptied
        // on the screen leaves the employee with no lines.
        for (const QualificationLine &l : e.qualifications)
            cnn.exec(QStringLiteral("INSERT INTO EmpQualificationdetail (Empno, Qualificationno, Universityname, "
                                    "Passingyear, Marksper) VALUES (?, ?, ?, ?, ?)"),
                     {number, codeOf(l.code), l.university, l.passingYear, db::val(l.marks.trimmed())});
        for (const ExperienceLine &l : e.experiences)
            cnn.exec(QStringLiteral("INSERT INTO EmpExperiencedetail (Empno, Experienceno, WorkingPlace, Workingperiod) "
                                    "VALUES (?, ?, ?, ?)"),
                     {number, codeOf(l.code), l.place, l.period});

        // The employee's row: blank boxes keep what is stored.
        if (created)
            cnn.exec(QStringLiteral("INSERT INTO Empmaster (Empno) VALUES (?)"), {number});
        // One update per filled box, with column names from the fixed table above and the value
        // bound. Emptying a box on the screen therefore does not clear its column.
        for (const auto &[field, column] : kTextColumns)
            if (!blank(e.*field))
                cnn.exec(QStringLiteral("UPDATE Empmaster SET %1 = ? WHERE Empno = ?").arg(QString::fromLatin1(column)),
                         {(e.*field).trimmed(), number});
        // Tests for an empty text only, so a code of "0" is written as 0, which nameByCode later
        // shows as no name.
        for (const auto &[field, column] : kCodeColumns)
            if (!(e.*field).isEmpty())
                cnn.exec(QStringLiteral("UPDATE Empmaster SET %1 = ? WHERE Empno = ?").arg(QString::fromLatin1(column)),
                         {codeOf(e.*field), number});
        const std::pair<const char *, QString> dates[] = {{"Joiningdate", e.joiningDate}, {"Birthdate", e.birthDate}};
        for (const auto &[field, text] : dates)
            if (!Date::isBlankMask(text))
                cnn.exec(QStringLiteral("UPDATE Empmaster SET %1 = ? WHERE Empno = ?").arg(QString::fromLatin1(field)),
                         {Date::parse(text.trimmed()), number});
        // The exception to the rule for blank boxes: the declaration is written on each save, and
        // a blank one becomes null, so it can be cleared.
        cnn.exec(QStringLiteral("UPDATE Empmaster SET Declaration = ? WHERE Empno = ?"),
                 {blank(e.declaration) ? db::Param::null() : db::Param(e.declaration.trimmed()), number});

        // The employee's own account: a stored employee's, else the screen's code when
        // no account has it, else a fresh one. No other account is ever written.
        qint64 account = storedAccount.value_or(0);
        // Example: with account 120 stored, 120 is kept whatever the screen says. With none stored
        // and 150 on the screen, 150 is taken if no account has it; if one does, the next free
        // number is reserved, so the other account is not overwritten.
        if (account <= 0) {
            const qint64 screenCode = codeOf(e.accountCode);
            if (screenCode > 0 && !accounts::findAccount(cnn, screenCode)) {
                account = screenCode;
            } else {
                const std::optional<qint64> next = common::ReserveNextNumber(QStringLiteral("Pcode"), QStringLiteral("Party"), cnn);
                // Thrown so that the catch below ends the save as Failed: without a number the
                // employee would be left without an account.
                if (!next)
                    throw db::Error(common::lastReservationError());
                account = freshCode = *next;
            }
            // Reached only when the account was chosen just now; a stored account number is never
            // replaced.
            cnn.exec(QStringLiteral("UPDATE Empmaster SET Pcode = ? WHERE Empno = ?"), {account, number});
        }
        // The account follows the employee on each save: same name, and the address, city, state
        // and phone of the first address set (the fields beginning with c), not the second.
        accounts::AccountValues values;
        values.code = account;
        values.name = e.name;
        values.address1 = e.cAddress1;
        values.address2 = e.cAddress2;
        // An empty code stays empty instead of turning into "0"; other texts are brought to plain
        // digits, so " 12 " becomes "12".
        values.city = e.cCityCode.isEmpty() ? QString() : QString::number(codeOf(e.cCityCode));
        values.state = e.cStateCode.isEmpty() ? QString() : QString::number(codeOf(e.cStateCode));
        values.phone = e.cPhone;
        values.group = codeOf(e.accountGroup);
        accounts::StoreAccountValues(cnn, values);

        // Without the flag or without bytes the stored photo is not touched, so a save never
        // removes one.
        if (e.photoFlag && !e.photo.isEmpty())
            SaveEmployeePhotoBytes(numberText, e.photo, cnn);
        // The new stamp goes back to the caller, who needs it for a further save from the same
        // screen: the stamp loaded earlier no longer matches the row.
        out.stamp = db::stampChange(cnn, QStringLiteral("Empmaster"), QStringLiteral("Empno = ?"), {number});

        common::WriteUserLog(cnn, QString::fromLatin1(kEmployeeAuditType), e.number,
                             created ? common::UserLogAction::Created : common::UserLogAction::Modified);
        dropNamesLock(cnn);
        tx.commit();
        out.status = EmployeeSaveOutcome::Saved;
        out.created = created;
        out.accountCode = account;
    } catch (const db::Error &err) {
        out.status = EmployeeSaveOutcome::Failed;
        out.error = err.message();
        return out;
    }
    // The fresh code is an account now: its hold is no longer needed.
    if (freshCode > 0) {
        // The employee is already committed here, so a failure to release the hold is ignored and
        // the outcome stays Saved.
        try {
            common::ReleaseReservation(QStringLiteral("Party"), QString::number(freshCode), cnn);
        } catch (const db::Error &) {
        }
    }
    return out;
}

// Fills an entry that can be handed back to SaveEmployee. Test found first: without an employee
// row it is false, and the fields of the row are not filled.
EmployeeRecord loadEmployee(db::Connection &cnn, const QString &numberText)
{
    EmployeeRecord r;
    const double number = db::val(numberText.trimmed());
    // His row (with its stamp) and his lines in one moment: lines saved between two reads
    // never come under another save's stamp.
    std::optional<db::ReadSnapshot> moment;
    // Inside a caller's transaction no snapshot of its own is opened; the reads then belong to
    // that transaction.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    {
        auto rs = cnn.query(QStringLiteral("SELECT Qualificationno, Universityname, Passingyear, Marksper "
                                           "FROM EmpQualificationdetail WHERE Empno = ? ORDER BY Lineno"),
                            {number});
        while (rs.next()) {
            QualificationLine l;
            l.code = QString::number(rs.integer(0));
            l.university = rs.text(1);
            l.passingYear = rs.text(2);
            l.marks = QString::number(rs.number(3), 'f', 2);
            r.entry.qualifications.push_back(l);
        }
        // Only the code is stored with a line; the name is looked up for display and stays empty
        // when the master row is gone.
        for (QualificationLine &l : r.entry.qualifications)
            l.name = nameByCode(cnn, "Qualification", "QualificationCode", "Qualification", l.code.toLongLong());
    }
    {
        auto rs = cnn.query(QStringLiteral("SELECT Experienceno, WorkingPlace, Workingperiod "
                                           "FROM EmpExperiencedetail WHERE Empno = ? ORDER BY Lineno"),
                            {number});
        while (rs.next()) {
            ExperienceLine l;
            l.code = QString::number(rs.integer(0));
            l.place = rs.text(1);
            l.period = rs.text(2);
            r.entry.experiences.push_back(l);
        }
        for (ExperienceLine &l : r.entry.experiences)
            l.name = nameByCode(cnn, "Experiencename", "Experienceno", "Experience", l.code.toLongLong());
    }
    auto rs = cnn.query(QStringLiteral("SELECT * FROM Empmaster WHERE Empno = ?"), {number});
    if (!rs.next())
        return r;
    r.found = true;
    EmployeeEntry &e = r.entry;
    e.number = numberText;
    const qint64 pcode = rs.integer(QStringLiteral("Pcode"));
    // No account shows as an empty text. SaveEmployee reads that as no screen code and, if none is
    // stored either, reserves a fresh one.
    e.accountCode = pcode > 0 ? QString::number(pcode) : QString();
    e.joiningDate = rs.date(QStringLiteral("Joiningdate")).toString();
    e.birthDate = rs.date(QStringLiteral("Birthdate")).toString();
    for (const auto &[field, column] : kTextColumns)
        e.*field = rs.text(column);
    for (const auto &[field, column] : kCodeColumns)
        e.*field = codeText(rs, column);
    e.declaration = rs.text(QStringLiteral("Declaration"));
    // A row without a stamp gives 0, so the entry still carries a definite value for the save to
    // compare with.
    e.stamp = rs.isNull(QStringLiteral("Changestamp")) ? 0 : rs.integer(QStringLiteral("Changestamp"));
    e.casteName = nameByCode(cnn, "Caste", "CasteCode", "Caste", e.casteCode.toLongLong());
    e.religionName = nameByCode(cnn, "Religion", "ReligionCode", "Religion", e.religionCode.toLongLong());
    e.cCityName = nameByCode(cnn, "City", "Citycode", "City", e.cCityCode.toLongLong());
    e.cStateName = nameByCode(cnn, "State", "StateCode", "State", e.cStateCode.toLongLong());
    e.pCityName = nameByCode(cnn, "City", "Citycode", "City", e.pCityCode.toLongLong());
    e.pStateName = nameByCode(cnn, "State", "StateCode", "State", e.pStateCode.toLongLong());
    // The flag is set only together with the bytes, so saving the loaded entry unchanged writes
    // the same photo again.
    if (auto photo = LoadEmployeePhotoBytes(numberText, cnn)) {
        e.photo = *photo;
        e.photoFlag = true;
    }
    return r;
}

// Refuses when the employee was changed since shown, is named by other records, or has ledger
// lines besides the opening balance. Otherwise the employee, the lines, the photo and the account
// go together. Without a shownStamp the test for changes is left out.
DeleteOutcome DeleteEmployee(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const std::optional<qint64> parsed = parseEmployeeNumber(numberText);
    // A text that is no employee number cannot name a stored one, so no transaction is started.
    if (!parsed)
        return {DeleteOutcome::NotFound, {}};
    const qint64 number = *parsed;
    // Returns true only after the last step; each false comes with its reason already set in out,
    // and before anything has been deleted.
    const auto steps = [&](DeleteOutcome &out) {
        // The employee first, then what names him: a loan or a service record saved at this
        // moment on another desktop is waited for and found.
        if (!common::takeMasterForDelete(cnn, QStringLiteral("Empmaster"), QStringLiteral("Empno"), number)) {
            out.status = DeleteOutcome::NotFound;
            return false;
        }
        // Reported with the status InUse, as there are no separate words for it here; the message
        // tells the two cases apart.
        if (shownStamp
            && db::takeAsShown(cnn, QStringLiteral("Empmaster"), QStringLiteral("Empno"), QStringLiteral("Empno = ?"), {number},
                               *shownStamp)
                   == db::Taken::Changed) {
            out.status = DeleteOutcome::InUse;
            out.message = changedMeanwhile(number);
            return false;
        }
        std::optional<qint64> account;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Empmaster WHERE Empno = ?"), {number});
            if (rs.next())
                account = rs.integer(0);
        }
        if (!account) {
            out.status = DeleteOutcome::NotFound;
            return false;
        }
        const QString title = QStringLiteral("Employee");
        // The tables that can name an employee are those listed in registerEmployeeData. A new
        // table with an employee number has to be added there, or its rows would not stop a
        // deletion.
        if (auto use = common::findUse(cnn, QStringLiteral("Empmaster"), number)) {
            out.status = DeleteOutcome::InUse;
            out.message = common::inUseMessage(title, *use);
            return false;
        }
        if (*account > 0) {
            // The account is about to be deleted too, so postings on it block the employee. The
            // opening balance is excepted because it is removed along with the account further
            // down.
            if (accounts::hasLinesBesides(cnn, *account, accounts::openingReference(*account))) {
                out.status = DeleteOutcome::InUse;
                out.message = common::inUseMessage(title, {QStringLiteral("Empmaster"), QStringLiteral("Pcode"),
                                                           QStringLiteral("Voucherdetail"), QStringLiteral("Pcode"),
                                                           QStringLiteral("Ledger")});
                return false;
            }
        }
        // The copy holds table names and keys, not the rows themselves, so it has to be saved
        // while the rows still exist, before the first DELETE.
        common::RecycleCopy copy;
        copy.location = QString::fromLatin1(kEmployeeBinLocation);
        copy.recordNo = QString::number(number);
        copy.numberField = QStringLiteral("Empno");
        copy.numberType = 1;
        copy.masterTable = QStringLiteral("Empmaster");
        // Party is keyed by the account number and not by the employee's, so its entry carries
        // that number itself.
        copy.details = {{QStringLiteral("EmpQualificationdetail"), QStringLiteral("Empno"), 1, QString()},
                        {QStringLiteral("EmpExperiencedetail"), QStringLiteral("Empno"), 1, QString()},
                        {QStringLiteral("Party"), QStringLiteral("Pcode"), 1, QString::number(*account)},
                        {QStringLiteral("Empic"), QStringLiteral("empno"), 1, QString()}};
        common::SaveToRecycleBin(cnn, copy);
        cnn.exec(QStringLiteral("DELETE FROM EmpQualificationdetail WHERE Empno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM EmpExperiencedetail WHERE Empno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM Empic WHERE empno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM Empmaster WHERE Empno = ?"), {number});
        // An employee without an account has nothing in Party to remove and no code to hold back.
        if (*account > 0) {
            cnn.exec(QStringLiteral("DELETE FROM Party WHERE Pcode = ?"), {*account});
            accounts::RemoveOpeningBalance(cnn, *account);
            // The code stays the deleted employee's while the bin keeps him: no new
            // account takes it.
            const QString key = QStringLiteral("Party%1").arg(*account);
            // Account 150 is held under the key "Party150". An older row with that key, such as
            // one from a reservation, is removed first so that the insert does not clash with it.
            cnn.exec(QStringLiteral("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?)"), {key});
            cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES (?, ?, ?, ?, ?)"),
                     {key, QStringLiteral("Party"), QStringLiteral("Pcode"), QString::number(*account),
                      QStringLiteral("(DELETED)")});
        }
        // Written on the same connection before the steps end, so the log entry belongs to the
        // same transaction as the deletion.
        common::WriteUserLog(cnn, QString::fromLatin1(kEmployeeAuditType), numberText.trimmed(),
                             common::UserLogAction::Deleted);
        out.status = DeleteOutcome::Deleted;
        return true;
    };
    return masters::deleteInTransaction<DeleteOutcome>(cnn, steps);
}

// Sorted by name. An employee without a joining date does not appear in the list, though
// loadEmployee still finds him by number.
std::vector<EmployeeListRow> listEmployees(db::Connection &cnn)
{
    return masters::readRows<EmployeeListRow>(
        cnn.query(QStringLiteral("SELECT Empno, Joiningdate, Empname, Fathername, Sex, Maritalstatus FROM Empmaster "
                                 "WHERE Joiningdate IS NOT NULL ORDER BY Empname")),
        [](const db::Recordset &rs) {
            // Fields are read by position, so the order here must follow the column order of the
            // SELECT.
            return EmployeeListRow{rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5)};
        });
}

// The number is put into the text as digits made from an integer, so nothing needs to be bound.
// City and State are asked for twice because an employee has two addresses, each with its own city
// and state code.
QString biodataQueryList(qint64 number)
{
    const QString n = QString::number(number);
    const QStringList statements = {
        QStringLiteral("Select * From Empmaster Where Empno = %1").arg(n),
        QStringLiteral("Select * From Religion"),
        QStringLiteral("Select * From Caste"),
        QStringLiteral("Select * From City"),
        QStringLiteral("Select * From State"),
        QStringLiteral("Select * From City"),
        QStringLiteral("Select * From State"),
        QStringLiteral("Select * From EmpQualificationdetail Where Empno = %1 Order By Lineno").arg(n),
        QStringLiteral("Select * From Qualification"),
        QStringLiteral("Select * From EmpExperiencedetail Where Empno = %1 Order By Lineno").arg(n),
        QStringLiteral("Select * From Experience"),
        QStringLiteral("Select * From MFBHF"),
    };
    // The separator must not occur inside a statement, or the list would split in the wrong place.
    return statements.join(QStringLiteral("::"));
}

void registerEmployeeData()
{
    // Each line gives the owning table and its key, then the table and column that refer to it,
    // then the words for the user. The column is not always Empno: the time table refers through
    // Teacher and results through Examiner. The last line runs the other way, with an employee as
    // the user of an account in Party.
    records::addReferences({
        {"Empmaster", "Empno", "EmpStatus", "Empno", "Service Record"},
        {"Empmaster", "Empno", "LeaveSanction", "Empno", "Leave Sanction"},
        {"Empmaster", "Empno", "EmpDropout", "Empno", "Employee Drop Out"},
        {"Empmaster", "Empno", "EmpAttendancedetail", "Empno", "Employee Attendance"},
        {"Empmaster", "Empno", "EmpMonthlyAttendancedetail", "Empno", "Employee Monthly Attendance"},
        {"Empmaster", "Empno", "EmpWorkdetail", "Empno", "Salary"},
        {"Empmaster", "Empno", "EmpLoan", "Empno", "Employee Loan"},
        {"Empmaster", "Empno", "Timetabledetail", "Teacher", "Time Table"},
        {"Empmaster", "Empno", "Result", "Examiner", "Result"},
        {"Party", "Pcode", "Empmaster", "Pcode", "Employee"},
    });

    records::registerNumberedForm(kBiodataFormNo, kBiodataReportCode, "EMPBIODATA");
}

} // namespace raridi::staff
